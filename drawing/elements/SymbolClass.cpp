// SymbolClass.cpp - symbol elements: drawing a font character centred on a point, pictures drawn into a
// square, handles, fonts and attribute changes.
#include "drawing/elements/SymbolClass.h"

#include "drawing/elements/SymbolGlyphs.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "core/ResourceStrings.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/FontNumbers.h"
#include "drawing/core/FontRefs.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/Pictographs.h"
#include "drawing/editor/Selection.h"
#include "toolbox/fonts/Fonts.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/FastSymbols.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/elements/labels/LabelClass.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/QDContext.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Symbols use one fixed blur, unlike shapes, whose blur BeginQuartzEffects works out from the
// element.
constexpr double kSoftShadowBlur = 20;
// The change bits a symbol element accepts: text, transparency, drop shadow, pictograph settings,
// colour and the flag toggle; a character symbol only text, drop shadow and colour.
constexpr uint32_t kNSymbolChangeMask = 0x60A00420;
constexpr uint32_t kCharSymbolChangeMask = 0x40800400;

// The window's Quartz context, or one begun on the current port for one drawing; the port bounds the
// context's coordinates are counted in. A context begun here stands as the window's own while it lasts, so
// the glyph drawing inside the class's draw paints with the fill colour the class set on it.
struct SymbolContext {
    CGContextRef context = nullptr;
    // Set only when the window had no context of its own; it stays null when the context is
    // borrowed.
    CGrafPtr port = nullptr;
    Rect portBounds{};
    bool begun = false;
    // The window state this object wrote its context into, or null. Only the object that published
    // a context clears it.
    WStateHandle published = nullptr;
    explicit SymbolContext(DocWindow window)
    {
        WStateHandle state = GetWindowState(window);
        GrafPtr current = nullptr;
        GetPort(&current);
        // A nested SymbolContext, such as the one DrawSymbol makes inside Draw, ends here: it
        // finds the outer one's context and borrows it.
        if (state && (**state).quartzContext) {
            context = (**state).quartzContext;
            // The bounds must come from the port the context belongs to, which need not be the
            // current one; the current port serves only when the state names none.
            CGrafPtr statePort = (**state).quartzPort ? (**state).quartzPort : current;
            if (statePort)
                GetPortBounds(statePort, &portBounds);
            return;
        }
        port = current;
        if (!port)
            return;
        GetPortBounds(port, &portBounds);
        if (QDBeginCGContext(port, &context) == noErr && context)
            begun = true;
        else
            context = nullptr;
        if (begun && state) {
            published = state;
            (**state).quartzContext = context;
            (**state).quartzPort = port;
        }
    }
    ~SymbolContext()
    {
        // The window state is cleared before the context is ended, so it does not go on naming a
        // context that no longer exists.
        if (published) {
            (**published).quartzContext = nullptr;
            (**published).quartzPort = nullptr;
        }
        if (begun) {
            CGContextFlush(context);
            QDEndCGContext(port, &context);
        }
    }
    SymbolContext(const SymbolContext&) = delete;
    SymbolContext& operator=(const SymbolContext&) = delete;
};


double WindowScale(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 1.0;
    const WStateRec& s = **state;
    if (s.mapping) {
        // Under a mapping the scale is the ratio of heights: a source 200 high mapped to 100 gives
        // 0.5. A zero height on either side falls through to the window's own scale.
        const int32_t dest = s.mapDest.bottom - s.mapDest.top, source = s.mapSource.bottom - s.mapSource.top;
        if (dest != 0 && source != 0)
            return double(dest) / source;
    }
    // A scale of 3 over 2 gives 1.5, and a zero denominator counts as 1.
    return s.scaleDen ? double(s.scaleNum) / s.scaleDen : 1.0;
}

bool Mapping(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state && (**state).mapping;
}

// Fills the element's bounds with opaque black: what the hit world sees of a symbol.
void FillBoundsForHit(DocWindow window, const ElementRec* e)
{
    SymbolContext block(window);
    if (!block.context)
        return;
    CGContextRef c = block.context;
    // A copy is put in order, so the element's stored bounds stay as they are.
    LargeRectRec b = e->bounds;
    NormalLRect(&b);
    const LCGRect r = LargeRectToCGRect(window, &b, &block.portBounds);
    CGContextSaveGState(c);
    // The same port offset that DrawSymbol applies before placing its glyph.
    CGContextTranslateCTM(c, -block.portBounds.left, block.portBounds.top);
    CGContextSetRGBFillColor(c, 0, 0, 0, 1);
    CGContextFillRect(c, CGRectMake(r.origin.x, r.origin.y, r.width, r.height));
    CGContextRestoreGState(c);
}

int16_t Draw(DocWindow window, ElementRec* e)
{
    TextElement& symbol = e->attr.text;
    // The shadow is drawn first so that it lies beneath the symbol, with Draw itself passed as the
    // routine to draw it. The hit drawing has no shadow, so a shadow cannot be hit.
    if (SymbolByte(symbol, kSymbolByteShadowKind) == kShadowDrop && !(e->flags & kElemFlagHitDrawing))
        TextShadowCall(window, e, Draw, 1);
    if (e->flags & kElemFlagHitDrawing) {
        FillBoundsForHit(window, e);
        return 1;
    }
    // Without the symbol font every symbol is drawn as its built-in drawing, as CalcSymbolSize measures it.
    if ((SymbolByte(symbol, kSymbolByteFlags) & kSymbolDrawAsPicture) || UsePictoSymbols) {
        DrawPictoSym(window, e, 0);
        return 1;
    }
    SymbolContext block(window);
    if (!block.context)
        return 1;
    CGContextRef c = block.context;
    CGContextSaveGState(c);
    // In an intensity chart the fill comes from the symbol's shading and not from its plain
    // colour.
    if (DrawingIntensityChart()) {
        const GraphicElement blend = SymbolShadeBlend(symbol);
        SetFillPat(&blend, c);
    } else {
        SetBackColor(symbol.color, 1.0f, 1.0f, c);   // the context's fill colour
    }
    // Only the low byte of labelTextId is the character: 0x0141 draws character 0x41. The origin
    // is the point the glyph is centred on.
    DrawSymbol(window, uint8_t(symbol.labelTextId & 0xFF), e->origin.v, e->origin.h, &symbol);
    ColorNormal(c);
    CGContextRestoreGState(c);
    return 1;
}

int16_t Hilite(DocWindow window, ElementMsgRec* m)
{
    LargeRectRec b = m->element->bounds;
    NormalLRect(&b);
    Rect r;
    LargeRectToRect(window, &b, &r);
    // Two handles stand at mid-height, 3 pixels outside the sides: a rectangle from (10, 40) to
    // (30, 60), vertical first, gets them at (20, 37) and (20, 63).
    const int16_t middle = int16_t((r.top + r.bottom) / 2);
    const Point handles[] = {{middle, int16_t(r.left - 3)}, {middle, int16_t(r.right + 3)}};
    for (Point p : handles) {
        if (m->unhilite)
            EraseHandle(p, kHandleSquare);
        else
            DrawHandle(p, kHandleSquare);
    }
    return 1;
}

int16_t Collect(ElementLoopRec* loop)
{
    const TextElement& symbol = loop->element->attr.text;
    // The top bit of the style is dropped before the font is recorded: 0x81 is collected as 1.
    AddFontStyle(symbol.font, int16_t(symbol.style & 0x7F), symbol.size);
    return 1;
}

int16_t SetFont(ElementLoopRec* loop)
{
    TextElement& symbol = loop->element->attr.text;
    // A font without a match keeps its number, and the message still counts as handled.
    if (const FontRefRec* ref = MatchFont(symbol.font, textFontHandle))
        symbol.font = ref->installedNumber;
    return 1;
}

// Shared by both symbol classes, each with its own mask. A change of 0x420 passes whole through
// kNSymbolChangeMask, but only 0x400 of it through kCharSymbolChangeMask. The answer is 1 even
// when nothing is left to change.
int16_t SetAttributes(AttribChangeRec* change, uint32_t accepted)
{
    // Only the changes the class accepts: font, size and face never change this way.
    const AttribChangeMask mask = AttribChangeMask(change->mask & accepted);
    if (mask && change->target)
        SetTextInfo(&change->target->attr.text, &change->text, change->fontDescriptor, mask);
    return 1;
}

}  // namespace

bool DrawingIntensityChart()
{
    // A chart ID of -1 means no chart is current; it is tested first, so the chart type is not
    // consulted then. The answer depends on globals alone and applies to every symbol drawn
    // meanwhile.
    return theChartID != -1
        && (theGeneral.chartType == kChartTypeIntensityScatter
            || theGeneral.chartType == kChartTypePairedIntensityScatter);
}

GraphicElement SymbolShadeBlend(const TextElement& symbol)
{
    GraphicElement g{};
    g.fillPattern = 3;
    g.linePattern = 3;
    g.fillColor = SymbolByte(symbol, kSymbolByteColor);
    g.fillBackColor = SymbolByte(symbol, kSymbolByteShadeEnd);
    // The byte that otherwise holds the transparency serves here as the number of shade levels.
    // That is why DrawSymbol neither clamps it nor turns it into alpha while an intensity chart is
    // drawn.
    g.shadeLevels = SymbolByte(symbol, kSymbolByteTransparency);
    g.fillFlags = 1;
    g.shadeLevel = SymbolByte(symbol, kSymbolByteShade);
    return g;
}

void DrawSymbol(DocWindow window, uint8_t character, int32_t v, int32_t h, TextElement* symbol)
{
    SymbolContext block(window);
    if (!block.context)
        return;
    CGContextRef c = block.context;
    const double scale = WindowScale(window);
    int32_t centreV = 0, centreH = 0;
    // Also answers how far the glyph's centre lies from its drawing origin. Subtracting that below
    // puts the centre, not the origin, on (v, h).
    if (!PrepareSymbolGlyph(character, *symbol, c, scale, &centreV, &centreH))
        return;
    CGContextSaveGState(c);
    CGContextTranslateCTM(c, -block.portBounds.left, block.portBounds.top);
    const LCGPoint at = LargeToCGLocal(window, SubLCS(v, centreV), SubLCS(h, centreH), &block.portBounds);
    // The move comes before the scaling, so the position stays in unscaled context units and only
    // the glyph grows.
    CGContextTranslateCTM(c, at.x, at.y);
    CGContextScaleCTM(c, scale, scale);
    if (!DrawingIntensityChart()) {
        // Transparency is a percentage: anything above 100 is stored back as 100 (invisible).
        if (SymbolByte(*symbol, kSymbolByteTransparency) > 100)
            SetSymbolByte(symbol, kSymbolByteTransparency, 100);
        // A transparency of 30 gives alpha 0.7. While the window is mapping the context's alpha is
        // left as it is.
        if (!Mapping(window))
            CGContextSetAlpha(c, (100 - SymbolByte(*symbol, kSymbolByteTransparency)) / 100.0);
    }
    const bool soft = SymbolByte(*symbol, kSymbolByteShadowKind) == kShadowSoft;
    if (soft) {
        // The offsets are stored as bytes but read as signed: 0xFD is -3, a shadow to the other
        // side.
        SetSoftShadow(window, c, int8_t(SymbolByte(*symbol, kSymbolByteShadowH)),
                      int8_t(SymbolByte(*symbol, kSymbolByteShadowV)), kSoftShadowBlur);
        CGContextBeginTransparencyLayer(c, nullptr);
    }
    {
        const GlyphsWithoutText span(c);   // a picture: searching the page's text finds no symbols
        // It takes no arguments and relies on the PrepareSymbolGlyph call above, so no other glyph
        // may be prepared in between.
        ShowSymbolGlyph();
    }
    if (soft)
        CGContextEndTransparencyLayer(c);
    CGContextRestoreGState(c);
}

// Draws one symbol at many centres with a single glyph call. An answer of false means nothing was
// drawn and the run is left to the caller; true means the run is done with.
bool DrawSymbolRun(DocWindow window, TextElement* symbol, const LargePointRec centres[], int32_t count)
{
    // Pictures, shadows, styled characters and chart shading need the separate steps of Draw and
    // DrawSymbol, so a run with one of these is declined before a context is sought.
    if ((SymbolByte(*symbol, kSymbolByteFlags) & kSymbolDrawAsPicture) || SymbolByte(*symbol, kSymbolByteShadowKind)
        || symbol->style != 0 || DrawingIntensityChart())
        return false;
    const uint8_t character = uint8_t(symbol->labelTextId & 0xFF);
    UniChar unit = 0;
    if (!SymbolCharacterUnit(symbol->font, character, &unit))
        return false;
    SymbolContext block(window);
    if (!block.context)
        return true;   // nothing to draw into, as for a single symbol
    CGContextRef c = block.context;
    const double scale = WindowScale(window);
    int32_t centreV = 0, centreH = 0;
    if (!PrepareSymbolGlyph(character, *symbol, c, scale, &centreV, &centreH))
        return false;
    CGContextSaveGState(c);
    CGContextSelectFont(c, FontFamilyDrawingName(symbol->font).c_str(), symbol->size, kCGEncodingFontSpecific);
    CGGlyph glyph = 0;
    if (!CGContextGetGlyphsForCharacters(c, &unit, &glyph, 1)) {
        // The state was saved just above for the font, so this way out has to restore it too.
        CGContextRestoreGState(c);
        return false;
    }
    SetBackColor(symbol->color, 1.0f, 1.0f, c);   // the context's fill colour
    if (SymbolByte(*symbol, kSymbolByteTransparency) > 100)
        SetSymbolByte(symbol, kSymbolByteTransparency, 100);
    if (!Mapping(window))
        CGContextSetAlpha(c, (100 - SymbolByte(*symbol, kSymbolByteTransparency)) / 100.0);
    CGContextTranslateCTM(c, -block.portBounds.left, block.portBounds.top);
    CGContextScaleCTM(c, scale, scale);
    // A negative count gives no positions, and the loops below then do not run.
    std::vector<CGPoint> positions(size_t(std::max(count, 0)));
    if (Mapping(window) || IAmPrinting) {
        for (int32_t i = 0; i < count; ++i) {
            const LCGPoint at = LargeToCGLocal(window, centres[i].v - centreV, centres[i].h - centreH, &block.portBounds);
            // The context is already scaled, so positions are divided by the scale to land where
            // they should: 300 at scale 2 is stored as 150 and drawn at 300.
            positions[size_t(i)] = CGPoint{at.x / scale, at.y / scale};
        }
    } else {
        // Without a picture mapping or printing, context coordinates are an affine function of large ones:
        // three conversions give it for every centre.
        constexpr int32_t kStep = 1 << 16;
        // The origin and one step along each axis, all with the centre offset included, so it need
        // not be taken off each centre again.
        const LCGPoint o = LargeToCGLocal(window, -centreV, -centreH, &block.portBounds);
        const LCGPoint oh = LargeToCGLocal(window, -centreV, kStep - centreH, &block.portBounds);
        const LCGPoint ov = LargeToCGLocal(window, kStep - centreV, -centreH, &block.portBounds);
        // The change per large unit. If o.x is 10 and oh.x is 266, hx is 256 / 65536 = 1/256, and
        // a centre with h 2560 and v 0 lands at x = 20 before the division by the scale.
        const double hx = (oh.x - o.x) / kStep, hy = (oh.y - o.y) / kStep;
        const double vx = (ov.x - o.x) / kStep, vy = (ov.y - o.y) / kStep;
        for (int32_t i = 0; i < count; ++i) {
            const double h = centres[i].h, v = centres[i].v;
            positions[size_t(i)] = CGPoint{(o.x + h * hx + v * vx) / scale, (o.y + h * hy + v * vy) / scale};
        }
    }
    // The same glyph is repeated once for each position, because the call takes two arrays of
    // equal length.
    const std::vector<CGGlyph> glyphs(positions.size(), glyph);
    {
        const GlyphsWithoutText span(c);   // a picture: searching the page's text finds no symbols
        CGContextShowGlyphsAtPositions(c, glyphs.data(), positions.data(), positions.size());
    }
    ColorNormal(c);
    CGContextRestoreGState(c);
    return true;
}

// Turns a symbol into a graphic element with a picture fill. The copy keeps the bounds and the
// other fields; the symbol's text attributes are read from the source, and the finished graphic
// ones are stored at the end.
void PictoSymbolImage(const ElementRec* element, ElementRec* image)
{
    *image = *element;
    const TextElement& symbol = element->attr.text;
    const uint8_t flags = SymbolByte(symbol, kSymbolByteFlags);
    GraphicElement g{};
    g.fillPattern = 1;
    // Line pattern 1 is no line, so the picture gets no outline.
    g.linePattern = 1;
    g.fillFlags = 0x20;   // a pictograph fill
    if (flags & kSymbolPictograph) {
        // Stored kinds are offset by 128: kind 52 becomes 180, the value the other two branches
        // set directly.
        g.blendKind = uint8_t(SymbolByte(symbol, kSymbolBytePictoKind) + 128);
        g.shadeLevel = SymbolByte(symbol, kSymbolBytePictoNumber);
        g.shadeLevels = SymbolByte(symbol, kSymbolBytePictoFlags);
    } else if (flags & kSymbolPictureTable) {
        g.blendKind = 180;   // kind 52: proportional, centred
        g.shadeLevels = 0;
        image->subTable = element->subTable;
        image->flags |= kElemFlagSubTable;
    } else {
        g.fillFlags |= 0x04;   // a stored built-in drawing
        g.shadeLevel = uint8_t(symbol.labelTextId & 0xFF);
        g.blendKind = 180;
        g.shadeLevels = 0;
        if (!(flags & kSymbolKeepRect)) {
            // Squared on its longer side. A stored symbol's bounds can span more than the 32-bit range: the
            // sizes are taken in 64 bits and the grown sides held at the range's ends.
            LargeRectRec& b = image->bounds;
            const int64_t width = int64_t(b.right) - b.left, height = int64_t(b.bottom) - b.top;
            if (width > height) {
                // The shorter side grows by half the difference at each end: 300 wide and 100 high
                // moves top up and bottom down by 100. An odd difference leaves the sides one unit
                // apart.
                b.top = SaturateLCS(b.top - (width - height) / 2);
                b.bottom = SaturateLCS(b.bottom + (width - height) / 2);
            } else if (height > width) {
                b.left = SaturateLCS(b.left - (height - width) / 2);
                b.right = SaturateLCS(b.right + (height - width) / 2);
            }
            const int32_t w = SubLCS(b.right, b.left), h = SubLCS(b.bottom, b.top);
            // The margin is a larger share for larger symbols, with steps at 3584 and 6144 units.
            // A side of 2560 is inset by 2560 / 9 = 284 at each end and leaves 1992.
            const int32_t divisor = w <= 14 * 256 ? 9 : w <= 24 * 256 ? 8 : 7;
            InsetLRect(&b, w / divisor, h / divisor);
        }
    }
    image->attr.graphic = g;
}

void DrawPictoSym(DocWindow window, const ElementRec* element, int32_t /*ignored*/)
{
    // A sample drawn into the template floater while the current port is the floater's draws there.
    GrafPtr current = nullptr;
    GetPort(&current);
    if (TheTemplateFloater && window && current != GetWindowPort(window)
        && current == GetWindowPort(TheTemplateFloater))
        window = TheTemplateFloater;
    ElementRec image = *element;
    PictoSymbolImage(element, &image);
    // A global that DrawPicto's drawing is to see, so it must be set before that call; the
    // intensity chart's mode below overrides it and needs ShadedSymbolRec filled as well.
    ReplaceBlackColor = element->attr.text.color;
    if (DrawingIntensityChart()) {
        ReplaceBlackColor = kShadedSymbolMode;
        ShadedSymbolRec = SymbolShadeBlend(element->attr.text);
    }
    Rect r;
    // The clip is taken from the bounds before they are inset, so it reaches 256 large units
    // beyond the picture on each side.
    LargeRectToRect(window, &image.bounds, &r);
    RgnHandle clip = NewRgn();
    RectRgn(clip, &r);
    InsetLRect(&image.bounds, 256, 256);
    DrawPicto(window, &image, clip);
    // Back to -1 at once, or pictographs drawn later would take on this symbol's colour.
    ReplaceBlackColor = -1;
}

int16_t NSymbolClass(int16_t message, DocWindow window, void* data)
{
    // Every case reads data, so a message without any goes straight to ElementClass, as do the
    // messages not listed.
    if (data) {
        switch (message) {
        case kMsgSetAttributes:
            return SetAttributes(static_cast<AttribChangeRec*>(data), kNSymbolChangeMask);
        case kMsgDraw:
            return Draw(window, static_cast<ElementRec*>(data));
        case kMsgHilite:
            return Hilite(window, static_cast<ElementMsgRec*>(data));
        case kMsgCollect:
            return Collect(static_cast<ElementLoopRec*>(data));
        case kMsgSetFont:
            return SetFont(static_cast<ElementLoopRec*>(data));
        default:
            break;
        }
    }
    return ElementClass(message, window, data);
}

int16_t SymbolClass(int16_t message, DocWindow window, void* data)
{
    if (message == kMsgSetAttributes && data)
        return SetAttributes(static_cast<AttribChangeRec*>(data), kCharSymbolChangeMask);
    // Answered as handled without doing anything, so LabelClass does not get to see the message.
    if (message == kMsgSetGraphics)
        return 1;
    return LabelClass(message, window, data);
}
