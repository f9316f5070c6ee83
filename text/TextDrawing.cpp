// TextDrawing.cpp - drawing a laid-out text record: the lines that meet the area to draw, each measured again
// from its stored start, aligned and justified, and drawn piece by piece (a piece ends at a run boundary or
// after a tab) in one path for both drawing switches: glyphs through the window's 2D context, or a context
// opened on the current port for the drawing; erasing and the highlight through QuickDraw on the port.
// Text shadows, the outline and shadow faces, underline and bullet symbols are drawn here.
#include "text/TextEngine.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/elements/SymbolClass.h"
#include "drawing/editor/WindowUpdate.h"
#include "document/notebook/Notebook.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "text/BulletText.h"
#include "text/TextEnginePrivate.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/quartz/QDContext.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr uint8_t kTab = 9, kReturn = 13, kSpace = 32;

LargePointRec gPen{};   // where the last drawing with kTXFlagPenOnly left the pen

// An index at or past the last run answers the text length, so a caller may ask for index + 1 to
// find where any run ends. The start is the first four bytes of a FmtRecord.
int32_t RunStartOf(const TXRec& r, int32_t index)
{
    if (index >= r.formatCount)
        return r.textLength;
    int32_t start;
    std::memcpy(&start, *r.hFormats + sizeof(FmtRecord) * size_t(index), sizeof start);
    return start;
}

// The 2D context pieces draw into: the window's own when it holds one, else one begun on the current port
// for the rest of the drawing (ended by EndPieceDrawing).
struct PieceCanvas {
    CGContextRef context = nullptr;
    CGrafPtr port = nullptr;
    bool begun = false;
};
PieceCanvas gCanvas;
// Depth of nested TXDrawingScopes. The canvas is shared by all of them and ends only when the
// outermost closes.
int gCanvasDepth = 0;

// The window's own context is returned without being stored in gCanvas, so the flushing and ending
// code touches only a context begun here. With no port, or when beginning fails, the result is
// null and DrawPiece draws nothing.
CGContextRef PieceContext(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (state && (**state).quartzContext)
        return (**state).quartzContext;
    if (gCanvas.context)
        return gCanvas.context;
    GrafPtr port = nullptr;
    GetPort(&port);
    if (port && QDBeginCGContext(port, &gCanvas.context) == noErr && gCanvas.context) {
        // The port is kept because the context must be ended on the port it was begun on,
        // whichever port is current by then.
        gCanvas.port = port;
        gCanvas.begun = true;
        return gCanvas.context;
    }
    gCanvas.context = nullptr;
    return nullptr;
}

// Flushes what the pieces drew, so that QuickDraw may draw into the port next.
void FlushPieces()
{
    if (gCanvas.context)
        CGContextFlush(gCanvas.context);
}

}  // namespace

// Only counts. The context is opened by the first piece that needs one, so a scope that draws
// nothing costs nothing.
TXDrawingScope::TXDrawingScope()
{
    ++gCanvasDepth;
}

TXDrawingScope::~TXDrawingScope()
{
    // With two nested scopes the inner one takes the depth from 2 to 1 and leaves the context
    // open; the outer one reaches 0 and ends it. Resetting gCanvas makes the next drawing begin a
    // fresh context.
    if (--gCanvasDepth == 0 && gCanvas.begun) {
        CGContextFlush(gCanvas.context);
        QDEndCGContext(gCanvas.port, &gCanvas.context);
        gCanvas = PieceCanvas();
    }
}

void TXFlushDrawing()
{
    FlushPieces();
}

// ---- Colours -------------------------------------------------------------------------------------------------

void TXSetColor(TXWorkRec* work, int16_t index)
{
    // Only the index is stored; it becomes a real colour in SetContextColor, when a piece is
    // drawn.
    work->drawColor = index;
}

namespace {

void SetContextColor(CGContextRef c, int16_t index)
{
    if (GetCurrentNoteBook()) {
        // Glyphs are filled and outlines stroked: both take the colour (a fill left by whatever the context
        // drew before would show instead, white on an exported picture's paper).
        SetForeColor(index, 0, 0, c);
        // Colour index 1 can be swapped here: with ReplaceBlackColor at 5, index 1 gives 5 while
        // index 7 stays 7. A negative ReplaceBlackColor turns the swap off.
        SetBackColor(ReplaceBlackColor >= 0 && index == 1 ? ReplaceBlackColor : index, 0, 0, c);
        return;
    }
    // Without a current notebook the colour comes from the index's RGB value, its 16-bit
    // components scaled to 0 to 1.
    const RGBColor rgb = TXIndexRGB(index);
    CGContextSetRGBFillColor(c, rgb.red / 65535.0, rgb.green / 65535.0, rgb.blue / 65535.0, 1);
    CGContextSetRGBStrokeColor(c, rgb.red / 65535.0, rgb.green / 65535.0, rgb.blue / 65535.0, 1);
}

// Draws bytes [offset, offset + length) of the current line at pen (large coordinates, on the baseline) in
// colour: the glyphs, and the face's underline, outline or shadow. A run's shadow (asText false) is drawn as
// glyphs that stand for no text.
void DrawPiece(TXWorkRec* work, int32_t offset, int32_t length, LargePointRec pen, int16_t colour, bool asText = true)
{
    const DocWindow window = work->tx.window;
    CGContextRef c = PieceContext(window);
    // The length test also guards the index offset + length - 1 used on widths below.
    if (!c || length <= 0)
        return;
    // Held to the end of the function, so that it covers the glyph calls of every face.
    std::optional<GlyphsWithoutText> shadow;
    if (!asText)
        shadow.emplace(c);
    const int32_t lineStart = work->drawLineStart;
    // Advances are cumulative, in 1/256 point from the line's start: widths[i] is where byte i
    // ends, so a byte's left edge is its predecessor's advance. With advances 1536, 2816 and 4096
    // and a piece of two bytes at offset 1, before is 1536, the lefts are 0 and 5 points and the
    // width is 10.
    const int32_t before = offset > 0 ? work->widths[size_t(offset - 1)].advance : 0;
    std::vector<double> lefts(static_cast<size_t>(length));
    for (int32_t k = 0; k < length; ++k) {
        const int32_t at = offset + k;
        const int32_t left = at > 0 ? work->widths[size_t(at - 1)].advance : 0;
        lefts[size_t(k)] = double(left - before) / 256.0;
    }
    const double width = double(work->widths[size_t(offset + length - 1)].advance - before) / 256.0;
    const Rect port = ShapePortBounds();
    const CGPoint at = QuartzPortPoint(window, pen.v, pen.h, &port);
    const double scale = TXPixelsPerPoint(window);
    const uint8_t* bytes = work->textPtr + lineStart + offset;
    const uint8_t face = work->format.face;

    // The matrix, colour, text mode and line width set from here on last for this piece only; the
    // restore at the end undoes them.
    CGContextSaveGState(c);
    // Translate before scaling: the pen position is already in the context's units, while the
    // glyph offsets, stroke width and underline that follow are in points.
    CGContextTranslateCTM(c, at.x, at.y);
    CGContextScaleCTM(c, scale, scale);
    SetContextColor(c, colour);
    auto glyphs = [&](double dx, double dy) {
        DrawTextPiece(c, work->style, bytes, length, lefts.data(), dx, dy);
    };
    // The faces are tested in order, so a piece with both the shadow and outline bits gets the
    // shadow form. Underline is a separate test and combines with either.
    if (face & 0x10) {
        // Shadow face: a filled copy a point down and right, then the outline over it.
        {
            // The copy's marker ends with this block, so the outline drawn next is what stands for
            // the text.
            const GlyphsWithoutText copy(c);
            glyphs(1, -1);
        }
        CGContextSetTextDrawingMode(c, kCGTextStroke);
        CGContextSetLineWidth(c, 0.5);
        glyphs(0, 0);
    } else if (face & 0x08) {
        CGContextSetTextDrawingMode(c, kCGTextStroke);
        CGContextSetLineWidth(c, 0.5);
        glyphs(0, 0);
    } else {
        glyphs(0, 0);
    }
    if (face & 0x04) {
        double position = 1, thickness = 1;
        TextStyleUnderline(work->style, &position, &thickness);
        // The y axis points up from the baseline: position 1 and thickness 1 fill the band from -2
        // to -1. The width comes from the advances, so justified spaces are underlined in full.
        CGContextFillRect(c, CGRectMake(0, -position - thickness, width, thickness));
    }
    CGContextRestoreGState(c);
}

}  // namespace

// Converts two positions 100 points (25600 units) apart and divides their distance: 150 pixels
// gives 1.5. A distance of zero or less gives 1, so the context is never scaled by zero or
// mirrored.
double TXPixelsPerPoint(DocWindow window)
{
    double x0, y0, x1, y1;
    LargeToDoubleLocal(window, 0, 0, &x0, &y0);
    LargeToDoubleLocal(window, 0, 256 * 100, &x1, &y1);
    const double scale = (x1 - x0) / 100;
    return scale > 0 ? scale : 1;
}

// ---- Geometry ------------------------------------------------------------------------------------------------

void TXLineBound(const TXRec* r, int32_t line, LargeRectRec* out)
{
    // Sums are made in 64 bits and clamped at the end, so text far down the coordinate range
    // cannot wrap around.
    const int64_t top = r->destRect.top + TXTopOfLine(*r, line);
    const RuleRecord ruler = TXRulerHead(*r);
    out->top = TXClamp32(top);
    // The index lineCount is allowed and gives a rectangle of no height at the end of the text.
    out->bottom = TXClamp32(top + (line < r->lineCount ? TXStoredLine(*r, line).height : 0));
    out->left = TXClamp32(int64_t(r->destRect.left) + ruler.leftMargin);
    out->right = TXClamp32(int64_t(r->destRect.right) - ruler.rightMargin);
}

int32_t TXPointToLine(const TXRec* r, int32_t v)
{
    int64_t top;
    // Line tops are counted from the top of the text, so the rectangle's top is taken off first.
    return TXLineAtHeight(*r, int64_t(v) - r->destRect.top, &top);
}

void EraseLRect(DocWindow window, const LargeRectRec* r)
{
    Rect q;
    LargeRectToRect(window, r, &q);
    // Pieces still pending in the context must reach the port before the erase, or they would land
    // on top of it.
    FlushPieces();
    EraseRect(&q);
}

int16_t TXCalcUpdate(TXWorkRec* work, const LargeRectRec* area)
{
    LargeRectRec meet;
    // Returns 0 when the area misses the update rectangle; the caller must then leave the
    // visible-line fields alone, as they have not been set.
    if (!SectLRect(area, &LUpdateRect, &meet))
        return 0;
    return TXCalcVisLines(work, &meet);
}

int16_t TXCalcVisLines(TXWorkRec* work, const LargeRectRec* area)
{
    const TXRec& r = work->tx;
    // A length of 1 is the closing space alone, which shows nothing, except in bullet text, where
    // the empty paragraph still has its symbol.
    if (r.textLength <= 1 && !(r.flags & kTXFlagBullet))
        return 0;
    if (r.lineCount <= 0)
        return 0;
    int64_t firstTop;
    const int32_t first = TXLineAtHeight(r, int64_t(area->top) - r.destRect.top, &firstTop);
    firstTop += r.destRect.top;
    if (firstTop + TXStoredLine(r, first).height < area->top)
        return 0;   // every line ends above the area
    int32_t last = r.lineCount - 1;
    int64_t bottom = firstTop;
    for (int32_t i = first; i < r.lineCount; ++i) {
        bottom += TXStoredLine(r, i).height;
        if (bottom >= area->bottom) {
            last = i;
            break;
        }
    }
    work->visRect = {TXClamp32(firstTop), area->left, TXClamp32(bottom), area->right};
    work->firstVisLine = first;
    work->lastVisLine = last;
    work->line = TXStoredLine(r, first);
    return 1;
}

// Returns the line's left edge in large coordinates and sets spaceExtra as a second result. The
// line must be measured first, since lineWidth, indent, lineChars and visibleChars are read here.
int32_t TXCalcTextStart(TXWorkRec* work, bool forHitTesting)
{
    (void)forHitTesting;   // the Cairo path reads spaceExtra itself: hit-testing and drawing compute alike
    const TXRec& r = work->tx;
    const RuleRecord ruler = TXRulerHead(r);
    const int32_t lineStart = work->line.start;
    const bool paragraphStart = lineStart == 0 || TXByte(work, lineStart - 1) == kReturn;
    const int64_t right = int64_t(r.destRect.right) - ruler.rightMargin;
    const uint16_t align = r.flags & kTXFlagAlignMask;
    int64_t start;
    if (align == kTXFlagAlignRight) {
        start = right - work->lineWidth;
    } else {
        int64_t left = int64_t(r.destRect.left) + ruler.leftMargin, first = left + work->indent;
        BulletLevelRec level;
        if ((r.flags & kTXFlagBullet) && BulletLevelOf(r.hRuler, work->line.paragraph, &level, nullptr)) {
            // A bullet level's indents count from the rectangle's edge and replace the ruler's
            // left margin and first indent rather than adding to them.
            left = int64_t(r.destRect.left) + level.restIndent;
            first = int64_t(r.destRect.left) + level.firstIndent;
        }
        if (align == kTXFlagAlignCenter)
            start = left + (right - left - work->lineWidth) / 2;
        else
            start = paragraphStart ? first : left;
    }
    work->spaceExtra = 0;
    if (align == kTXFlagJustify) {
        int32_t spaces = 0;
        bool hasReturn = false;
        for (int32_t i = 0; i < work->lineChars; ++i) {
            const uint8_t c = TXByte(work, lineStart + i);
            // Spaces count only within the visible bytes, while a return is looked for in the
            // whole line.
            spaces += i < work->visibleChars && c == kSpace;
            hasReturn |= c == kReturn;
        }
        const bool lastLine = lineStart + work->lineChars >= r.textLength;
        // The slack is shared evenly: 2560 units over 4 spaces adds 640, or 2.5 points, to each. A
        // paragraph's last line keeps its natural width.
        if (spaces > 0 && !hasReturn && !lastLine)
            work->spaceExtra = TXClamp32((right - start - work->lineWidth) / spaces);
    }
    return TXClamp32(start);
}

// Rewrites the advances in place, so it may run only once per measurement; a second call would
// widen the spaces again.
void TXPadSpaces(TXWorkRec* work)
{
    int64_t extra = 0;
    const int32_t count = std::min<int32_t>(work->lineChars, int32_t(work->widths.size()));
    for (int32_t i = 0; i < count; ++i) {
        // The extra grows before the advance is written, so the space itself widens and all after
        // it moves along. For advances 1000, 1500 and 2500, with the space second and 640 extra,
        // the result is 1000, 2140 and 3140.
        if (TXByte(work, work->line.start + i) == kSpace)
            extra += work->spaceExtra;
        work->widths[size_t(i)].advance = TXClamp32(work->widths[size_t(i)].advance + extra);
    }
}

// The length returned includes the tab: a tab as third byte gives 3, so the next piece starts just
// after it. Without a tab the whole count is returned.
int32_t TXFindTab(TXWorkRec* work, int32_t offset, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (TXByte(work, work->line.start + offset + i) == kTab)
            return i + 1;
    return count;
}

// Returns the length of the piece at offset, or 0 at the line's end, which stops the loop in
// TXDrawLine. On return the work record holds the piece's format and colour, and position is its
// distance from the line's start.
int32_t TXNextRun(TXWorkRec* work, int32_t offset, int16_t* format, int32_t* position)
{
    const TXRec& r = work->tx;
    if (offset >= work->lineChars)
        return 0;
    int32_t left = RunStartOf(r, *format + 1) - work->line.start - offset;
    // A loop rather than a single step, so that runs of no length are passed over.
    while (left <= 0 && *format < r.formatCount - 1) {
        ++*format;
        TXSetFormat(work, *format);
        TXSetColor(work, work->format.color);
        left = RunStartOf(r, *format + 1) - work->line.start - offset;
    }
    // At least one byte is given even when the last run has none left, so a caller adding the
    // length to its offset always gets to the end. With the next run at 120, a line from 100 and
    // offset 15, left is 5.
    const int32_t rest = std::min(std::max(left, 1), work->lineChars - offset);
    *position = offset > 0 ? work->widths[size_t(offset - 1)].advance : 0;
    return TXFindTab(work, offset, rest);
}

// ---- Drawing ---------------------------------------------------------------------------------------------------

void atsuDrawTX(TXWorkRec* work, int32_t offset, int32_t length, LargePointRec pen)
{
    DrawPiece(work, offset, length, pen, work->drawColor);
}

void DrawTX(TXWorkRec* work, int32_t offset, int32_t length, LargePointRec pen)
{
    DrawPiece(work, offset, length, pen, (work->tx.flags & kTXFlagColorOne) ? int16_t(1) : work->drawColor);
}

LargePointRec TXPenPosition()
{
    return gPen;
}

// The caller loads the run in force at the line's start and sets lineRect.top; format moves on as
// runs are crossed. Measuring must come first, as the pieces use its advances.
void TXDrawLine(TXWorkRec* work, int16_t* format, int32_t lineHeight)
{
    (void)lineHeight;
    const TXRec& r = work->tx;
    const int32_t lineStart = work->line.start;
    const bool paragraphStart = lineStart == 0 || TXByte(work, lineStart - 1) == kReturn;
    // Must precede the justification test below, which reads the spaceExtra it sets.
    const int32_t x0 = TXCalcTextStart(work, false);
    int64_t y0 = int64_t(work->lineRect.top) + (work->line.ascent ? work->line.ascent : work->curAscent);
    if (TextStyleIsTwoByte(work->style)) {
        FontInfo info;
        TextStyleMetrics(work->style, &info);
        if (info.leading == 0)
            y0 += 512;
    }
    const bool endsWithReturn = work->lineChars > 0 && TXByte(work, lineStart + work->lineChars - 1) == kReturn;
    const bool lastLine = lineStart + work->lineChars >= r.textLength;
    if ((r.flags & kTXFlagAlignMask) == kTXFlagJustify && !endsWithReturn && !lastLine && work->spaceExtra)
        TXPadSpaces(work);
    else
        work->spaceExtra = 0;
    // Negative until the first piece supplies its run's ascent as the symbol's size. A line
    // without pieces leaves it so and gets no symbol.
    int32_t bulletSize = -1;
    int32_t offset = 0, position = 0;
    while (const int32_t length = TXNextRun(work, offset, format, &position)) {
        if (bulletSize < 0)
            bulletSize = work->curAscent;
        // Goes to zero or below for a piece wholly past the visible bytes; nothing is drawn then,
        // but the offset still advances. With offset 15, 20 visible bytes and a length of 8, five
        // are drawn.
        int32_t visible = std::min(length, work->visibleChars - offset);
        if (visible > 0 && TXByte(work, lineStart + offset + visible - 1) == kTab)
            --visible;   // a trailing tab is not drawn
        // A positive baseline shift raises the piece, as vertical coordinates grow downward.
        const LargePointRec pen{TXClamp32(y0 - work->format.baseline), TXClamp32(int64_t(x0) + position)};
        if (r.flags & kTXFlagPenOnly) {
            gPen = pen;
            Point local;
            LargeToLocal(r.window, pen.v, pen.h, &local);
            MoveTo(local.h, local.v);
            return;
        }
        if (visible > 0) {
            // Byte 3 switches the shadow on, byte 0 is its colour, and bytes 1 and 2 are signed
            // offsets right and down in whole points: 2 becomes 512 units. It is drawn before the
            // text so that the text covers it.
            if (work->format.shadow[3]) {
                const LargePointRec shadowPen{TXClamp32(int64_t(pen.v) + int8_t(work->format.shadow[2]) * 256),
                                              TXClamp32(int64_t(pen.h) + int8_t(work->format.shadow[1]) * 256)};
                DrawPiece(work, offset, visible, shadowPen, work->format.shadow[0], false);
            }
            atsuDrawTX(work, offset, visible, pen);
        }
        offset += length;
    }
    work->spaceExtra = 0;
    // Comes after the pieces because DrawBulletSymbol clears the work record's style, which they
    // need.
    if (paragraphStart && (r.flags & kTXFlagBullet) && bulletSize >= 0)
        DrawBulletSymbol(work, bulletSize, 0);
}

void TXDraw(TXHandle text, const LargeRectRec* area)
{
    if (!TXRecordIsSound(text) || (**text).textLength == 0)
        return;
    // Drawing works from this copy of the record, though its handles are still the text's own.
    const TXRec record = **text;
    const LargeRectRec drawArea = area ? *area : record.destRect;
    const DocWindow savedWindow = whatWindow;
    whatWindow = record.window;
    Recalcing = 1;
    const bool setUp = !(record.flags & kTXFlagSetUp) && record.window;
    if (setUp)
        SetupDrawing(record.window, 0);
    const Boolean prepared = record.window ? PrepareForQuartzDrawing(record.window) : false;
    const bool clip = !(record.flags & kTXFlagNoClip) && !IAmPrinting;
    RgnHandle savedClip = nullptr;
    CGContextRef windowContext = nullptr;
    {
        // The scope closes before the old clip is put back and the Quartz drawing is finished
        // below, so a context begun on the port is ended first.
        TXDrawingScope scope;
        TXWorkRec* work = TXNewWork();
        work->tx = record;
        {   // the text unlocked before the work record goes
            TXTextLock lock(work);
            if (TXCalcUpdate(work, &drawArea)) {
                if (clip) {
                    // Clipped to the area within the update rectangle and the port's clip, for QuickDraw and for the
                    // window's context alike (a context begun on the port takes the port's clip when it starts).
                    LargeRectRec meet;
                    SectLRect(&drawArea, &LUpdateRect, &meet);
                    Rect q;
                    LargeRectToRect(record.window, &meet, &q);
                    savedClip = NewRgn();
                    GetClip(savedClip);
                    RgnHandle limit = NewRgn();
                    RectRgn(limit, &q);
                    // Intersecting with the present clip means drawing can only narrow it, never
                    // reach outside what the caller allowed.
                    SectRgn(limit, savedClip, limit);
                    SetClip(limit);
                    if (WStateHandle state = GetWindowState(record.window); state && (**state).quartzContext) {
                        windowContext = (**state).quartzContext;
                        CGContextSaveGState(windowContext);
                        const Rect port = ShapePortBounds();
                        ClipCGContextToRegion(windowContext, &port, limit);
                    }
                    DisposeRgn(limit);
                }
                // Starts with no height at the top of the first visible line; the loop then moves
                // it down by each line's stored height.
                work->lineRect = {work->visRect.top, record.destRect.left, work->visRect.top, record.destRect.right};
                work->indent = TXRulerHead(record).firstIndent;
                if ((record.flags & kTXFlagActive) && record.caretOn) {
                    TXCaret(work, 1);
                    Recalcing = 0;
                }
                for (int32_t i = work->firstVisLine; i <= work->lastVisLine; ++i) {
                    TXMeasureStoredLine(work, i);
                    work->lineRect.bottom = TXClamp32(int64_t(work->lineRect.top) + work->line.height);
                    // Loaded afresh for each line, since the line before may have ended in another
                    // run or cleared the style with its bullet.
                    int16_t format = TXWhichFmt(text, work->line.start);
                    TXSetFormat(work, format);
                    TXSetColor(work, work->format.color);
                    TXDrawLine(work, &format, work->line.height);
                    if (record.flags & kTXFlagPenOnly)
                        break;
                    work->lineRect.top = work->lineRect.bottom;
                }
            }
        }
        TXDisposeWork(work);
    }
    if (windowContext)
        CGContextRestoreGState(windowContext);
    if (savedClip) {
        SetClip(savedClip);
        DisposeRgn(savedClip);
    }
    if (record.window)
        DoneWithQuartzDrawing(record.window, prepared);
    Recalcing = 0;
    whatWindow = savedWindow;
    if (setUp)
        CleanupDrawing();
}

// Measures a line with the present fonts but keeps the break the layout stored, so the drawn lines
// hold the same bytes as the laid-out ones.
void TXMeasureStoredLine(TXWorkRec* work, int32_t index)
{
    const TXRec& r = work->tx;
    const LnRecord line = TXStoredLine(r, index);
    // Valid for the last line too: the line table holds one record more than lineCount, and its
    // start ends the final line.
    const LnRecord next = TXStoredLine(r, index + 1);
    work->line = line;
    work->drawLineStart = line.start;
    // The width the layout gave the line: a paragraph's first line or another, at its paragraph's level.
    const RuleRecord ruler = TXRulerHead(r);
    const bool paragraphStart = line.start == 0 || TXByte(work, line.start - 1) == kReturn;
    const int64_t w = int64_t(r.destRect.right) - r.destRect.left;
    // For a width of 30000, margins of 1000 each and a first indent of 500, a first line gets
    // 27500 and the others 28000.
    int64_t wrap = w - ruler.leftMargin - ruler.rightMargin - (paragraphStart ? ruler.firstIndent : 0);
    work->indent = ruler.firstIndent;
    BulletLevelRec level;
    if ((r.flags & kTXFlagBullet) && BulletLevelOf(r.hRuler, line.paragraph, &level, nullptr)) {
        wrap = paragraphStart ? w - ruler.rightMargin - level.firstIndent : w - level.restIndent - ruler.rightMargin;
        work->indent = level.firstIndent;
    }
    // The run in force at the line's start.
    int32_t lo = 0, hi = r.formatCount;
    // Run lo starts at or before the line and hi after it or past the end. With runs at 0, 10 and
    // 25 and a line at 12, lo goes to 1 and hi to 2, giving run 1. Among runs with equal starts
    // the last wins.
    while (hi - lo > 1) {
        const int32_t mid = (lo + hi) / 2;
        if (RunStartOf(r, mid) <= line.start)
            lo = mid;
        else
            hi = mid;
    }
    int16_t format = int16_t(line.start >= r.textLength ? r.formatCount - 1 : lo);
    const int32_t stored = std::clamp(next.start - line.start, 0, r.textLength - line.start);
    TXMakeLine(work, line.start, &format, TXClamp32(wrap));
    // The stored line's bytes, whatever this machine's fonts make of it now: bytes past what was measured
    // stand at the line's measured end.
    if (int32_t(work->widths.size()) < stored) {
        const int32_t last = work->widths.empty() ? 0 : work->widths.back().advance;
        work->widths.resize(size_t(stored), TXCharMeasure{last, 0, 0, 0});
    }
    work->lineChars = work->visibleChars = stored;
    TXCalcAlignWidth(work, line.start, &work->visibleChars);
    // Assigned again after measuring, so that the stored height and ascent place the line.
    work->line = line;
}

// Draws the symbol through a temporary element on the stack, so nothing is added to the document.
// A line whose paragraph or level cannot be found gets no symbol.
void DrawBulletSymbol(TXWorkRec* work, int32_t size, int16_t inContext)
{
    const TXRec& r = work->tx;
    BulletParaRec paragraph;
    BulletLevelRec level;
    if (!BulletParagraphOf(r.hRuler, work->line.paragraph, &paragraph) || !BulletLevelOf(r.hRuler, work->line.paragraph, &level, nullptr))
        return;
    const BulletStyle& style = paragraph.style;
    if (style.font == kSymbolFontPicture)
        return;   // picture bullets are drawn by the text element, which holds the bullet pictures
    ElementRec e{};
    e.type = kDrawingTypeNSymbol;
    e.classProc = ProcedureID(NSymbolClass);
    const int64_t centreH = int64_t(work->lineRect.left) + level.bulletIndent;
    // The symbol's bottom lies a tenth of the ascent below the baseline: for a line at 10000 with
    // ascent 3000 it is 13300, and a size of 3000 puts the top at 10300.
    const int64_t bottom = int64_t(work->lineRect.top) + int64_t(work->line.ascent) * 110 / 100;
    // The right edge is the left plus size, not centre plus half, so an odd size keeps its full
    // width.
    e.bounds = {TXClamp32(bottom - size), TXClamp32(centreH - size / 2), TXClamp32(bottom), TXClamp32(centreH - size / 2 + size)};
    e.defRect = e.bounds;
    e.origin = {TXClamp32((int64_t(e.bounds.top) + e.bounds.bottom) / 2), TXClamp32((int64_t(e.bounds.left) + e.bounds.right) / 2)};
    TextElement& t = e.attr.text;
    t.font = style.font;   // -1 the bullet font, -3 the default symbol font: the symbol class's own codes
    t.size = int8_t(style.size);
    t.color = style.color;
    std::memcpy(reinterpret_cast<uint8_t*>(&t) + kSymbolByteCode, &style.character, sizeof style.character);
    if (style.font == kSymbolFontBuiltIn)
        e.flags |= 4;
    FlushPieces();
    QVSendMessage(e.classProc, inContext ? kMsgDrawInContext : kMsgDraw, r.window, &e);
    // The symbol's drawing leaves no format in force; TXSetFormat must run before the work record
    // draws text again, as TXDraw does for each line.
    work->formatIndex = -1;
    work->style = nullptr;
}
