// Pens.cpp - element pens, frame-centring corrections, line patterns and fills, fill flags, selection
// handles and Quartz polygons.
#include "drawing/core/graphics/Pens.h"

#include "drawing/core/HitTest.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/CMYKMode.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Blends.h"
#include "drawing/core/graphics/OffWorld.h"
#include "drawing/core/graphics/Patterns.h"
#include "toolbox/quartz/CGPattern.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <climits>

// Prepares pens, colours, patterns and fills for drawing elements, corrects shapes for the width
// of the pen, and paints selection handles. Most routines serve two systems: a non-null context
// takes Quartz calls, a null one sets the current QuickDraw port. SetFillPat and SetLinePat answer
// 0 when there is nothing to paint; otherwise they leave the colours set for the caller's next
// drawing call. Both divert to SetFractRGBFill for shaded symbols and to SetPatAndColor when
// Quartz is not available. Widths are in 1/256 point, and QDPen turns them into pixels for the
// QuickDraw side.
int32_t PictoScalePen(DocWindow window, int32_t width)
{
    WStateHandle s = GetWindowState(window);
    if (!s)
        return width;
    const LargeRectRec t = (**s).mapDest;
    const LargeRectRec src = (**s).mapSource;
    int64_t tw = int64_t(t.right) - t.left, th = int64_t(t.bottom) - t.top;
    int64_t sw = int64_t(src.right) - src.left, sh = int64_t(src.bottom) - src.top;
    if (tw == 0 || th == 0 || sw == 0 || sh == 0)   // an empty source cannot scale either
        return width;
    // The smaller of the two ratios wins, so a line never grows past the tighter direction. A
    // width of 256 mapped from 1000 x 1000 to 500 wide and 250 high gives 128 and 64, hence 64.
    // Multiplying before dividing keeps the fraction.
    return int32_t(std::min(width * tw / sw, width * th / sh));
}

// The QuickDraw pen size in pixels of a width, pictograph scaling applied; at least 1 when minOne or the
// width is positive.
static int32_t QDPen(DocWindow window, int32_t width, bool minOne)
{
    int32_t q;
    if (window) {
        WStateHandle s = GetWindowState(window);
        if (s && (**s).mapping)
            width = PictoScalePen(window, width);
        q = LCStoQD(window, width);
    } else {
        // Without a window there is no zoom, and 256 units make one pixel; 384 is cut to 1.
        q = width >> 8;
    }
    // A thin line must not vanish: a width of 128 comes out as 0 pixels here and is raised to 1. A
    // width of 0 stays 0 unless minOne asks for a pen.
    if ((minOne || width > 0) && q < 1)
        q = 1;
    return q;
}

void SetPen(DocWindow window, const ElementRec* element, bool widen, CGContextRef context)
{
    int32_t w = element->attr.graphic.penWidth;
    // Quartz keeps fractions that the QuickDraw pen would lose: a width of 512 at scale 3:2 gives
    // 3.0, or 7.0 when widened. A zero denominator counts as 1.
    if (context) {   // the line width in points: the QuickDraw pen is not wanted
        WStateHandle s = GetWindowState(window);
        int32_t scale = s ? (**s).scale : 0x00010001;
        CGFloat num = scale >> 16, den = scale & 0xFFFF;
        CGFloat lineWidth = w / 256.0 * num / (den ? den : 1);
        CGContextSetLineWidth(context, lineWidth + (widen ? 4.0 : 0.0));
        return;
    }
    // The upper limit leaves room for the 8 pixels of widening within 16 bits.
    const int32_t q = std::clamp<int32_t>(QDPen(window, w, false), 0, 32767 - 8);
    PenSize(int16_t(q + (widen ? 8 : 0)), int16_t(q + (widen ? 8 : 0)));
}

// The low 7 bits of blendKind are the kind and the top bit is ignored. A kind from 1 to 49
// replaces an ordinary pattern but adds nothing to an empty fill, while 50 and up is added to
// either. With pattern 3, kind 5 gives kFillBlend and kind 50 gives kFillPattern with
// kFillBlendHigh. The simple form reports any blend as kFillSimple, even over pattern 1.
uint8_t GetFillBits(const GraphicElement* graphic, bool simple)
{
    int t = graphic->blendKind & 0x7F;
    if (simple)
        return graphic->fillPattern == 1 && t == 0 ? kFillNone : kFillSimple;
    uint8_t bits = graphic->fillPattern == 1 ? kFillNone : kFillPattern;
    if (t != 0) {
        if (t >= 50)
            bits |= kFillBlendHigh;
        else if (bits == kFillPattern)
            bits = kFillBlend;
    }
    return bits;
}

// QuickDraw frames inside the rectangle, so it is grown until the pen straddles the original edge.
// Edges at 10 and 20 with a pen of 3 become 9 and 22, which paints pixels 9 to 11 and 19 to 21.
// The odd pixel goes to the right and bottom. Widening adds 2048, which is 8 points, before the
// zoom.
void RectAndPen(DocWindow window, Rect* rect, int32_t width, bool widen)
{
    int32_t q = QDPen(window, width + (widen ? 2048 : 0), true);
    int32_t h = q / 2;
    if (h == 0) {
        rect->right += 1;
        rect->bottom += 1;
        return;
    }
    rect->left -= h;
    rect->top -= h;
    rect->right += h + (q & 1);
    rect->bottom += h + (q & 1);
}

// The rectangle holds two end points, not an area, so all four values move the same way. The pen
// hangs below and to the right of its point; a pen of 5 pixels moves the line back by 2.
void LineAndPen(DocWindow window, Rect* line, int32_t width, bool widen)
{
    int32_t h = QDPen(window, width + (widen ? 2048 : 0), true) / 2;
    line->top -= h;
    line->left -= h;
    line->bottom -= h;
    line->right -= h;
}

// The same shift as LineAndPen for a single point, so points and lines drawn with one width stay
// aligned.
void PointAndPen(DocWindow window, Point* point, int32_t width, bool widen)
{
    int32_t h = QDPen(window, width + (widen ? 2048 : 0), true) / 2;
    point->v -= h;
    point->h -= h;
}

void SetHiliteFill(CGContextRef context)
{
    if (context) {
        CGContextSetRGBFillColor(context, 0, 0, 0, 1);
        CGContextSetRGBStrokeColor(context, 0, 0, 0, 1);
        return;
    }
    // With each bit of the pattern set, patOr paints every pixel under the pen. Mode, pattern and
    // colours stay set in the port on return.
    PenMode(patOr);
    Pattern black = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    PenPat(&black);
    ColorNormal(nullptr);
}

// The polygon's closed path; false when it has no points.
static bool PolyPath(CGContextRef context, PolyHandle polygon)
{
    if (!polygon || !*polygon || GetHandleSize(polygon) < 10)
        return false;
    // A polygon is 10 bytes of size and bounding box followed by 4-byte points, so a polySize of
    // 26 means 4 points. The next line also limits the count to what the handle really holds,
    // which keeps a wrong polySize from reading past the block.
    int n = ((**polygon).polySize - 10) / 4;
    n = std::min<int>(n, int((GetHandleSize(polygon) - 10) / 4));
    if (n < 1)
        return false;
    const Point* p = (**polygon).polyPoints;
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, p[0].h, p[0].v);
    for (int i = 1; i < n; ++i)
        CGContextAddLineToPoint(context, p[i].h, p[i].v);
    CGContextClosePath(context);
    return true;
}

void CGPaintPoly(CGContextRef context, PolyHandle polygon)
{
    if (PolyPath(context, polygon))
        CGContextFillPath(context);
}

void CGFramePoly(CGContextRef context, PolyHandle polygon)
{
    if (PolyPath(context, polygon))
        CGContextStrokePath(context);
}

// Stands in for two colours with one-bit patterns: each colour becomes a grey pattern, and the
// mask picks the fore one where its bits are set and the back one elsewhere. A mask row of F0 with
// rows AA and 11 gives A1.
void ColorToPattern(const RGBColor* fore, const RGBColor* back, const Pattern* mask)
{
    Pattern f, b, out;
    GetMyPat(RGBtoNTSCGray(fore), &f);
    GetMyPat(RGBtoNTSCGray(back), &b);
    for (int i = 0; i < 8; ++i)
        out.pat[i] = uint8_t((f.pat[i] & mask->pat[i]) | (b.pat[i] & ~mask->pat[i]));
    PenPat(&out);
}

// ---- Line patterns and fills ---------------------------------------------------------------------------

namespace {

constexpr uint8_t kFractionalFillFlag = 0x01;   // fill flags bit 0
constexpr Pattern kBlackPattern = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// SetPatAndColor adds the shaded-symbol fill once: that fill may itself come back through
// SetPatAndColor, which must not add it again (it would recurse without end).
int16_t gShadedFillDepth = 0;

// Sets the context's stroke (stroke true) or fill colour to a colour's plain values in the drawing space.
void SetPlainColor(CGContextRef context, const BlendColorRec& color, bool stroke)
{
    // Room for the larger case, four CMYK values and alpha; RGB uses the first four. Stored values
    // run to 10,000 for full strength, so 5,000 becomes 0.5.
    CGFloat c[5];
    if (DrawingInCMYK()) {
        for (int i = 0; i < 4; ++i)
            c[i] = color.value[kBlendCyan + i] / 10000.0;
        c[4] = 1.0;
    } else {
        for (int i = 0; i < 3; ++i)
            c[i] = color.value[kBlendRed + i] / 10000.0;
        c[3] = c[4] = 1.0;
    }
    // The space is set before the colour, because Quartz takes the number and meaning of the
    // components from the current space.
    CGColorSpaceRef space = GetInternalColorSpace();
    if (stroke) {
        CGContextSetStrokeColorSpace(context, space);
        CGContextSetStrokeColor(context, c);
    } else {
        CGContextSetFillColorSpace(context, space);
        CGContextSetFillColor(context, c);
    }
}

// A colour object of a colour index as SetForeColor and SetBackColor would set it (spot colours at full
// tint in a space of their own); the caller releases it.
CGColorRef CreateIndexColor(int16_t index)
{
    bool cmyk = DrawingInCMYK();
    CGFloat c[5];
    bool isSpot = false;
    char name[64] = {};
    GetColorData(index, cmyk, c, &isSpot, name);
    if (!isSpot)
        return CGColorCreate(GetInternalColorSpace(), c);
    // For a spot colour, c goes into making the space and the colour itself is just a tint in it.
    // The colour keeps the space alive, so the local reference can go at once.
    CGColorSpaceRef spot = MakeASpotSpace(name, cmyk, c);
    const CGFloat tint[2] = {1.0, 1.0};   // full tint, opaque
    CGColorRef color = CGColorCreate(spot, tint);
    CGColorSpaceRelease(spot);
    return color;
}

// One 8 x 8 pattern cell: the rows top first, bit 7 leftmost; set bits in fore, clear bits in back.
struct PatternCellRec {
    Pattern bits;
    // Both colours are references owned by the cell and are given up in ReleasePatternCell.
    CGColorRef fore;
    CGColorRef back;
};

// Lays down the back colour first, then paints each run of set bits as one rectangle: a row of 3C
// gives a single one from x 2, 4 wide.
void DrawPatternCell(void* info, CGContextRef c)
{
    const PatternCellRec* cell = static_cast<const PatternCellRec*>(info);
    CGContextSetFillColorWithColor(c, cell->back);
    CGContextFillRect(c, CGRectMake(0, 0, 8, 8));
    CGContextSetFillColorWithColor(c, cell->fore);
    for (int row = 0; row < 8; ++row) {
        const uint8_t bits = cell->bits.pat[row];
        const CGFloat y = 7 - row;   // pattern space grows upwards: the top row is the highest
        for (int x = 0; x < 8;) {
            if (!(bits & (0x80 >> x))) {
                ++x;
                continue;
            }
            int end = x;
            while (end < 8 && (bits & (0x80 >> end)))
                ++end;
            CGContextFillRect(c, CGRectMake(x, y, end - x, 1));
            x = end;
        }
    }
}

// Quartz calls this when the last reference to the pattern goes, which can be long after
// SetCGPattern has returned.
void ReleasePatternCell(void* info)
{
    PatternCellRec* cell = static_cast<PatternCellRec*>(info);
    CGColorRelease(cell->fore);
    CGColorRelease(cell->back);
    delete cell;
}

}  // namespace

// The fore colour is taken from the context's current stroke colour, so the colours must be set
// before this call, as SetPatAndColor does. The back colour comes as an index instead.
void SetCGPattern(CGContextRef context, int16_t back, int16_t pattern, int16_t target)
{
    if (!context)
        return;
    auto* cell = new PatternCellRec{};
    GetMyPat(pattern, &cell->bits);
    cell->fore = CGContextCopyStrokeColor(context);
    if (cell->fore && CGColorSpaceGetModel(CGColorGetColorSpace(cell->fore)) == kCGColorSpaceModelPattern) {
        CGColorRelease(cell->fore);   // a pattern cell cannot paint with a pattern: black instead
        cell->fore = nullptr;
    }
    if (!cell->fore) {
        const CGFloat black[5] = {0, 0, 0, 1, 1};   // RGB black, alpha 1; or CMYK K = 1, alpha 1
        cell->fore = CGColorCreate(GetInternalColorSpace(), black);
    }
    cell->back = CreateIndexColor(back);
    const CGPatternCallbacks callbacks = {0, DrawPatternCell, ReleasePatternCell};
    // Steps of 8 by 8 make the cells abut. The pattern is created as coloured, since the cell sets
    // its own colours; that is why the pattern space below has no base space and alpha is the
    // single component.
    CGPatternRef p = CGPatternCreate(cell, CGRectMake(0, 0, 8, 8), CGAffineTransformIdentity, 8, 8,
                                     kCGPatternTilingConstantSpacing, true, &callbacks);
    if (!p) {
        // No pattern took over the cell, so it is freed here; after a successful create the
        // release callback does that.
        ReleasePatternCell(cell);
        return;
    }
    CGColorSpaceRef space = CGColorSpaceCreatePattern(nullptr);
    const CGFloat alpha[1] = {1.0};
    if (target == kCGPatternTargetStroke) {
        CGContextSetStrokeColorSpace(context, space);
        CGContextSetStrokePattern(context, p, alpha);
    } else {
        CGContextSetFillColorSpace(context, space);
        CGContextSetFillPattern(context, p, alpha);
    }
    CGColorSpaceRelease(space);
    // The context holds its own reference while the pattern is its current colour, so the cell
    // outlives this call.
    CGPatternRelease(p);
}

// The order of the tests sets the precedence: no fill, then a fractional shade, then the pattern
// path without Quartz, then the shaded symbol. What remains is painted flat, so pattern 2 uses the
// back colour for both roles and other patterns use the fill colour.
int16_t SetFillPat(const GraphicElement* graphic, CGContextRef context)
{
    if (graphic->fillPattern == 1)
        return 0;
    if (graphic->fillFlags & kFractionalFillFlag) {
        SetFractRGBFill(graphic, context);
        return 1;
    }
    if (!IsQuartzAvailable())
        return SetPatAndColor(graphic->fillPattern, graphic->fillColor, graphic->fillBackColor, context);
    if (ReplaceBlackColor == kShadedSymbolMode) {
        SetFractRGBFill(&ShadedSymbolRec, context);
    } else if (graphic->fillPattern == 2) {
        SetForeAndBackColor(graphic->fillBackColor, graphic->fillBackColor, context);
    } else {
        SetForeAndBackColor(graphic->fillColor, graphic->fillColor, context);
        // Colour index 1 gives way to the replacement in the back colour only; the fore colour
        // stays as set above.
        if (ReplaceBlackColor >= 0 && graphic->fillColor == 1)
            SetBackColor(ReplaceBlackColor, 1.0f, 1.0f, context);
    }
    return 1;
}

int16_t SetPatAndColor(int16_t pattern, int16_t fore, int16_t back, CGContextRef context)
{
    if (pattern < 0)
        pattern = 3;
    if (pattern == 1)
        return 0;
    // Comes before the pattern because SetCGPattern reads the stroke colour that this leaves in
    // the context.
    SetForeAndBackColor(fore, back, context);
    if (context)
        SetCGPattern(context, back, pattern, kCGPatternTargetFill);
    else
        SetMyPat(pattern);
    // Runs last so that the shaded fill overrides the colours and pattern just set. If SetFillPat
    // comes back here, the depth is 1 and this step is skipped.
    if (ReplaceBlackColor == kShadedSymbolMode && gShadedFillDepth == 0) {
        ++gShadedFillDepth;
        SetFillPat(&ShadedSymbolRec, context);
        --gShadedFillDepth;
    }
    return 1;
}

int16_t SetLinePat(const ElementRec* element, int16_t hilite, CGContextRef context)
{
    if (hilite) {
        PenMode(patOr);
        PenPat(&kBlackPattern);
        ColorNormal(context);
        return 1;
    }
    const GraphicElement& g = element->attr.graphic;
    if (!IsQuartzAvailable())
        return SetPatAndColor(g.linePattern, g.lineColor, g.lineBackColor, context);
    if (g.linePattern == 1 || g.penWidth == 0)
        return 0;
    if (ReplaceBlackColor == kShadedSymbolMode) {
        SetFractRGBFill(&ShadedSymbolRec, context);
    } else if (g.linePattern == 2) {   // solid background: the line is drawn in its back colour
        SetForeAndBackColor(g.lineBackColor, g.lineColor, context);
    } else {
        // The line colour goes in as the fore colour; the branch above swaps the two for pattern
        // 2.
        SetForeAndBackColor(g.lineColor, g.lineBackColor, context);
    }
    return 1;
}

// The depth test mirrors the one in SetFractRGBFill: above 4 bits that routine uses one colour
// with the solid pattern 3, at 4 or fewer it shades with a pattern.
bool FillsInOpaqueStep(const GraphicElement* graphic)
{
    return graphic->fillPattern != 1 && (graphic->fillFlags & kFractionalFillFlag) && IsQuartzAvailable()
        && PixelDepth > 4;
}

// Paints one step of the blend from the fill colour to its back colour. shadeLevel counts from 1,
// so level 3 of 10 is step 2; level 0 gives step 0 and level 12 of 10 gives step 9.
void SetFractRGBFill(const GraphicElement* graphic, CGContextRef context)
{
    BlendRec blend{};
    BlendColorOf(graphic->fillColor, &blend.first);
    BlendColorOf(graphic->fillBackColor, &blend.second);
    blend.steps = graphic->shadeLevels;
    ComputeBlendIncrements(&blend);
    // A stored step past the last one (or 0) is taken as the nearest step that exists.
    int16_t k = int16_t(std::clamp<int>(graphic->shadeLevel - 1, 0, std::max(blend.steps - 1, 0)));
    const bool fewColors = PixelDepth <= 4;
    if (fewColors) {
        CalcAPatternFill(&blend, k);
    } else {
        CalcAColor(&blend, &blend.current, k);
        blend.secondCurrent = blend.current;
        blend.pattern = 3;
    }
    if (context) {
        SetPlainColor(context, blend.current, true);
        SetPlainColor(context, blend.secondCurrent, false);
    } else if (fewColors) {
        // With few colours the shade comes from the density of the pattern, so the port's colours
        // are plain black and white.
        RGBForeColor(&RGBblack);
        RGBBackColor(&RGBwhite);
    } else {
        RGBColor rgb;
        AColorToRGBColor(&blend.current, &rgb);
        RGBForeColor(&rgb);
        RGBBackColor(&rgb);
    }
    SetMyPat(blend.pattern);
}

// ---- Selection handles ---------------------------------------------------------------------------------

namespace {

int16_t Clamp16(int32_t v) { return int16_t(std::clamp<int32_t>(v, SHRT_MIN, SHRT_MAX)); }

// The Quartz rectangle of a local QuickDraw rectangle of port: y up from the pixel map's bottom edge.
// With the origin at (0, 0) this is MacRectToCGRect; another origin moves local coordinates but not the
// context's default space, so the port's bounds are subtracted.
CGRect HandleRect(const Rect& r, CGrafPtr port)
{
    Rect bounds = {0, 0, 0, 0};
    if (port)
        GetPortBounds(port, &bounds);
    // In a port with bounds 0, 0, 600, 800, a box from top 100 to bottom 108 gets y 492 and height
    // 8.
    return CGRectMake(r.left - bounds.left, bounds.bottom - r.bottom, r.right - r.left, r.bottom - r.top);
}

void PaintHandle(CGContextRef c, CGRect box, bool round)
{
    // Keeps the shadow, colours and line settings from leaking into later drawing. The current
    // path is not part of the saved state, so a path the caller was building is lost.
    CGContextSaveGState(c);
    if (CheckingHiliting) {
        CGContextSetRGBFillColor(c, 0, 0, 0, 1);
        CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
    } else {
        CGContextSetShadow(c, CGSizeMake(1.5, -1.5), 2.5);
        CGContextSetRGBFillColor(c, 1, 1, 1, 1);
        CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
        CGContextSetLineWidth(c, 1);
        CGContextSetLineJoin(c, kCGLineJoinMiter);
        CGContextSetMiterLimit(c, 10);
    }
    if (round) {
        CGContextBeginPath(c);
        CGContextAddEllipseInRect(c, box);
        CGContextDrawPath(c, kCGPathFillStroke);
    } else {
        // Smoothing is off for the square box so that its edges fall on whole pixels; the round
        // one keeps it.
        CGContextSetShouldAntialias(c, false);
        CGContextBeginPath(c);
        CGContextAddRect(c, box);
        CGContextDrawPath(c, kCGPathFillStroke);
        CGContextSetShouldAntialias(c, true);
    }
    CGContextRestoreGState(c);
}

}  // namespace

void DrawHandle(Point point, int16_t kind)
{
    if (MakingPicture || MakingImage)
        return;
    Rect r = {Clamp16(point.v - 4), Clamp16(point.h - 4), Clamp16(point.v + 4), Clamp16(point.h + 4)};
    // The basic handle is 8 pixels across; kind 7 makes it 12 and kind 8 makes it 10. Near the
    // 16-bit limits the clamp cuts the box short instead of letting it wrap round.
    const int16_t grow = kind == 7 ? 2 : kind == 8 ? 1 : 0;
    r = {Clamp16(r.top - grow), Clamp16(r.left - grow), Clamp16(r.bottom + grow), Clamp16(r.right + grow)};
    const bool round = kind == 3 || kind == 6;

    DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    // A context already open for the window is borrowed and left open. Otherwise one is begun on
    // the current port, and it must be flushed and ended here.
    CGContextRef context = state ? (**state).quartzContext : nullptr;
    CGrafPtr port = nullptr;
    bool begun = false;
    if (context) {
        port = (**state).quartzPort ? (**state).quartzPort : GetWindowPort(window);
    } else {
        GrafPtr current = nullptr;
        GetPort(&current);
        port = current;
        if (!port || QDBeginCGContext(port, &context) != noErr || !context)
            return;
        begun = true;
    }
    PaintHandle(context, HandleRect(r, port), round);
    if (begun) {
        CGContextFlush(context);
        QDEndCGContext(port, &context);
    }
}

// Restores nothing itself: it invalidates a 24-pixel square for the window's next update to
// redraw. The square is wider than the largest handle, 12 pixels, to take in the outline and
// shadow. While CheckingHiliting is set, the handle is painted first as well.
void EraseHandle(Point point, int16_t kind)
{
    if (MakingPicture || MakingImage)
        return;
    if (CheckingHiliting)
        DrawHandle(point, kind);
    DocWindow window = GetCurrentDocumentWindow();
    Rect r = {Clamp16(point.v - 12), Clamp16(point.h - 12), Clamp16(point.v + 12), Clamp16(point.h + 12)};
    InvalWindowRect(window, &r);   // nothing without a window
}
