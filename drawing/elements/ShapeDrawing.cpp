// ShapeDrawing.cpp - the Quartz drawing sequence of outline-path shape elements.
#include "drawing/elements/ShapeDrawing.h"

#include "drawing/core/LargeCoords.h"
#include "drawing/core/graphics/Blends.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/core/graphics/Shadings.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/Pictographs.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/elements/Shadows.h"
#include "framework/WindowState.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/quartz/QDContext.h"

#include <algorithm>

namespace {


// The shape's line set up for the outline; false when it has none. A hit test strokes every line that
// has a pattern in black, a zero-width one too: the widened pen is its tolerance.
bool SetUpLine(const ElementRec* e, bool hit, CGContextRef c)
{
    // A real drawing leaves pattern, colour and the verdict to SetLinePat; an answer of 0 means
    // Outline strokes nothing.
    if (!hit)
        return SetLinePat(e, 0, c) != 0;
    // Pattern 1 counts as no line, so a shape without an outline can be hit only through its fill.
    if (e->attr.graphic.linePattern == 1)
        return false;
    SetLinePat(e, 1, c);
    // Set after SetLinePat, so black is the stroke colour in force whatever that call chose.
    CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
    return true;
}

// Paints the closed outline within its own saved state, so the fill set here does not reach the
// steps that follow. Painting a path empties it, which is why the builder runs once for each
// layer.
void Fill(CGContextRef c, DocWindow window, ElementRec* e, const Rect* port, ShapePathBuilder build,
          ShapeStyle style, uint8_t bits, bool hit)
{
    const GraphicElement& g = e->attr.graphic;
    CGContextSaveGState(c);
    const bool curve = style == ShapeStyle::kCurve;
    // Only polygons heed shadeLevels here: with fillPattern 3 and shadeLevels 1 a polygon is
    // painted in two layers, a curve with the same values in one.
    const bool patternSwitch = !curve && g.shadeLevels != 0;
    if (bits & kFillSimple)
        SetHiliteFill(c);
    else
        SetFillPat(&g, c);
    build(c, window, e, port, true);
    // A hit test takes the single pass whatever the pattern, since one solid covering is enough to
    // be hit.
    if (hit || (g.fillPattern <= 3 && !patternSwitch)) {
        // A polygon fills and strokes at once with the context's present line width: neighbouring
        // polygons of one colour leave no hairline gap between them.
        CGContextDrawPath(c, curve ? kCGPathFill : kCGPathFillStroke);
    } else {
        // The lower layer. With the switch the back colour replaces the fill set above and the
        // element's own fill goes on top; without it the fill set above is the lower layer and the
        // pattern follows.
        if (patternSwitch)
            SetBackColor(g.fillBackColor, 1.0f, 1.0f, c);
        CGContextFillPath(c);
        build(c, window, e, port, true);
        if (patternSwitch)
            SetFillPat(&g, c);
        else
            SetCGPattern(c, g.fillBackColor, g.fillPattern, kCGPatternTargetFill);
        CGContextFillPath(c);
    }
    CGContextRestoreGState(c);
}

void Outline(CGContextRef c, DocWindow window, ElementRec* e, const Rect* port, ShapePathBuilder build, bool hit)
{
    const GraphicElement& g = e->attr.graphic;
    // This runs before the save below, so its settings outlast Outline and are undone by the
    // restore at the end of DrawQuartzShape.
    if (!SetUpLine(e, hit, c))
        return;
    CGContextSaveGState(c);
    SetPen(window, e, hit, c);
    build(c, window, e, port, false);
    // A hit test strokes without dashes, so the gaps of a dashed line can be hit too.
    if (!hit && g.dashCode)
        SetCGDash(window, c, g.dashCode);
    // Pattern 3 gets the one stroke at the end. Pattern 4 and above is first stroked solid in the
    // line colour, then the path, emptied by that stroke, is built again for the pattern.
    if (!hit && g.linePattern > 3) {
        SetForeColor(g.lineColor, 1.0f, 1.0f, c);
        CGContextStrokePath(c);
        build(c, window, e, port, false);
        SetCGPattern(c, g.lineBackColor, g.linePattern, kCGPatternTargetStroke);
    }
    CGContextStrokePath(c);
    CGContextRestoreGState(c);
}

}  // namespace

Rect ShapePortBounds()
{
    GrafPtr port = nullptr;
    GetPort(&port);
    Rect r{};
    if (port)
        GetPortBounds(port, &r);
    return r;
}

void QuickDrawShapeFill(const ElementRec* e, PolyHandle poly, bool hit)
{
    const GraphicElement& g = e->attr.graphic;
    const uint8_t bits = GetFillBits(&g, hit);
    // The plain hit fill takes precedence over the element's own pattern, and a SetFillPat that
    // answers 0 leaves the polygon unpainted. The gradient below is tested separately and can be
    // added to either.
    if (bits & kFillSimple) {
        SetHiliteFill(nullptr);
        PaintPoly(poly);
    } else if ((bits & kFillPattern) && SetFillPat(&g, nullptr)) {
        PaintPoly(poly);
    }
    if (bits & kFillBlend) {
        if (RgnHandle region = PolyFrameRegion(poly)) {
            GradClip(region, (**poly).polyBBox, &g, 0, 0);
            DisposeRgn(region);
        }
    }
}

RgnHandle PolyFrameRegion(PolyHandle poly)
{
    // A polygon record starts with a 2-byte size and an 8-byte bounding box, then come 4-byte
    // points: a polySize of 30 gives (30 - 10) / 4 = 5 points.
    const int32_t n = ((**poly).polySize - 10) / int32_t(sizeof(Point));
    RgnHandle region = NewRgn();
    // A polygon without points answers the new region still empty, and a failed NewRgn answers
    // null, so callers test the result.
    if (!region || n < 1)
        return region;
    const Point first = (**poly).polyPoints[0];
    OpenRgn();
    MoveTo(first.h, first.v);
    for (int32_t i = 1; i < n; ++i) {
        // Each point is copied out through the handle afresh, so no pointer into the polygon is
        // held across the recording calls.
        const Point q = (**poly).polyPoints[i];
        LineTo(q.h, q.v);
    }
    // Goes back to the start even when the last point differs from the first, since the recorded
    // frame must be closed to enclose an area.
    LineTo(first.h, first.v);
    CloseRgn(region);
    return region;
}

PolyHandle QuickDrawPictoFill(DocWindow window, ElementRec* e, PolyHandle poly, bool hit)
{
    if (!(GetFillBits(&e->attr.graphic, hit) & kFillBlendHigh))
        return poly;
    // The region has to be taken while the polygon still exists, before TossPoly below.
    RgnHandle region = PolyFrameRegion(poly);
    // The pictograph's own polygons are built in the shared buffer: go on with a copy of this one.
    Handle copy = Handle(poly);
    // HandToHand replaces the handle in copy with a duplicate; on failure the variable would still
    // name the shared polygon, so it is cleared.
    if (HandToHand(&copy) != noErr)
        copy = nullptr;
    TossPoly();
    DrawPicto(window, e, region);
    return PolyHandle(copy);
}

bool QuickDrawShapeLine(const ElementRec* e, bool hit)
{
    if (!hit)
        return SetLinePat(e, 0, nullptr) != 0;
    if (e->attr.graphic.linePattern == 1)
        return false;
    SetLinePat(e, 1, nullptr);
    return true;
}

WindowQuartzContext::WindowQuartzContext(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    // A context the window already holds is only borrowed: begun stays false, and the destructor
    // neither flushes nor ends it.
    if (state && (**state).quartzContext) {
        context = (**state).quartzContext;
        return;
    }
    GrafPtr current = nullptr;
    GetPort(&current);
    port = current;
    if (port && QDBeginCGContext(port, &context) == noErr && context)
        begun = true;
    else
        context = nullptr;
}

WindowQuartzContext::~WindowQuartzContext()
{
    if (begun) {
        CGContextFlush(context);
        QDEndCGContext(port, &context);
    }
}

GlyphsWithoutText::GlyphsWithoutText(CGContextRef c) : context(c)
{
    // Built on first use and then kept, so later spans share one dictionary.
    static const CFDictionaryRef properties = [] {
        const void* keys[] = {kCGPDFTagPropertyActualText};
        const void* values[] = {CFSTR("")};
        return CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                                  &kCFTypeDictionaryValueCallBacks);
    }();
    CGPDFContextBeginTag(context, CGPDFTagTypeSpan, properties);
}

GlyphsWithoutText::~GlyphsWithoutText()
{
    CGPDFContextEndTag(context);
}

CGPoint QuartzPortPoint(DocWindow window, int32_t v, int32_t h, const Rect* port)
{
    double x, y;
    LargeToDoubleLocal(window, v, h, &x, &y);
    // With a port whose left is 10 and bottom 500, local (30, 480) becomes (20, 20).
    return CGPointMake(x - port->left, port->bottom - y);
}

bool BeginQuartzEffects(DocWindow window, const ElementRec* e, CGContextRef c, bool hit)
{
    if (hit)
        return false;
    const GraphicElement& g = e->attr.graphic;
    WStateHandle state = GetWindowState(window);
    // Transparency is a percentage held to 100: 25 gives alpha 0.75, while 130 gives 0 rather than
    // a negative alpha.
    if (!(state && (**state).mapping))
        CGContextSetAlpha(c, (100.0 - std::min<int>(g.transparency, 100)) / 100.0);
    if (g.shadowKind != kShadowSoft)
        return false;
    // The blur is counted from 100 in steps of ten: a shadowPattern of 102 gives 20.
    SetSoftShadow(window, c, g.shadowH, g.shadowV, (int(g.shadowPattern) - 100) * 10.0);
    // Fill and outline are gathered in the layer and composited as one, so the shadow falls from
    // the whole element and not from each part.
    CGContextBeginTransparencyLayer(c, nullptr);
    return true;
}

void StrokeLinePath(CGContextRef c, const ElementRec* e, CGPathRef path, bool hit)
{
    const uint8_t pattern = e->attr.graphic.linePattern;
    CGContextAddPath(c, path);
    if (!hit && pattern >= 4) {
        CGContextStrokePath(c);
        SetCGPattern(c, e->attr.graphic.lineBackColor, pattern, kCGPatternTargetStroke);
        // The first stroke emptied the context's path. The path object itself is untouched and can
        // be added again.
        CGContextAddPath(c, path);
    }
    CGContextStrokePath(c);
}

void DrawPictoInContext(DocWindow window, ElementRec* e, CGContextRef c)
{
    WStateHandle state = GetWindowState(window);
    CGContextRef before = state ? (**state).quartzContext : nullptr;
    if (state)
        (**state).quartzContext = c;
    DrawPicto(window, e, nullptr);
    // The state is looked up again after the pictograph has drawn instead of relying on the handle
    // fetched before it.
    if ((state = GetWindowState(window)))
        (**state).quartzContext = before;
}

int16_t DrawQuartzShape(DocWindow window, ElementRec* e, ShapePathBuilder build, ShapeStyle style)
{
    const bool hit = e->flags & kElemFlagHitDrawing;
    const GraphicElement& g = e->attr.graphic;
    // Declared ahead of all drawing so that its destructor runs last, after the final restore.
    WindowQuartzContext block(window);
    if (!block.context)
        return 1;
    CGContextRef c = block.context;
    const Rect port = ShapePortBounds();
    CGContextSaveGState(c);
    if (style == ShapeStyle::kPolygon) {
        CGContextSetLineJoin(c, kCGLineJoinRound);
        CGContextSetMiterLimit(c, 1.5);
    }
    const bool softShadow = BeginQuartzEffects(window, e, c, hit);

    const uint8_t bits = GetFillBits(&g, hit);
    if (bits & (kFillSimple | kFillPattern))
        Fill(c, window, e, &port, build, style, bits, hit);
    if (bits & kFillBlend) {
        CGContextSaveGState(c);
        // Builds the outline as the current path for the gradient, as the earlier fill has used up
        // its own.
        build(c, window, e, &port, true);
        CGGradClip(c, &g);
        CGContextRestoreGState(c);
    }
    if (bits & kFillBlendHigh) {
        // The pictograph's elements draw into this context, clipped to the outline, while it stands as the
        // window's drawing context.
        CGContextSaveGState(c);
        build(c, window, e, &port, true);
        // A clip can only be narrowed, so the saved state around it is what gives the outline
        // stroke its full area back.
        CGContextClip(c);
        DrawPictoInContext(window, e, c);
        CGContextRestoreGState(c);
    }
    Outline(c, window, e, &port, build, hit);

    // The layer is ended before the state it was begun in is restored, and after the outline, so
    // the shadow includes the line.
    if (softShadow)
        CGContextEndTransparencyLayer(c);
    CGContextRestoreGState(c);
    return 1;
}
