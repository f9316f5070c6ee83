// ShapeDrawing.h - the Quartz drawing sequence of a shape element given by its outline path: fill
// (plain, patterned in two layers, hit-test black), gradient fill, outline (pen, dashes, line pattern),
// transparency and soft shadow. Polygons and Bezier curves draw through it; the curve style differs in the
// ways noted below.
//
// | function / record                        | status                                                 |
// |------------------------------------------|--------------------------------------------------------|
// | WindowQuartzContext, GlyphsWithoutText   | built                                                  |
// | QuartzPortPoint                          | built                                                  |
// | ShapePortBounds                          | built                                                  |
// | QuickDrawShapeFill, QuickDrawShapeLine   | built                                                  |
// | PolyFrameRegion, QuickDrawPictoFill      | built                                                  |
// | DrawQuartzShape                          | built                                                  |
// | BeginQuartzEffects, DrawPictoInContext   | built                                                  |
// | StrokeLinePath                           | built                                                  |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

// The Quartz context of the window's drawing block, or one begun on the current port for one draw and
// flushed and ended when this goes out of scope. context is null when neither can be had.
struct WindowQuartzContext {
    CGContextRef context = nullptr;
    CGrafPtr port = nullptr;
    bool begun = false;
    explicit WindowQuartzContext(DocWindow window);
    ~WindowQuartzContext();
    WindowQuartzContext(const WindowQuartzContext&) = delete;
    WindowQuartzContext& operator=(const WindowQuartzContext&) = delete;
};

// Glyphs drawn into context while this lives stand for no text in a PDF: a picture drawn with a font's glyphs
// (a chart's symbols, a bullet) or a second drawing of text (its shadow), so that searching or copying the
// page's text finds each word once and no picture's characters.
struct GlyphsWithoutText {
    CGContextRef context;
    explicit GlyphsWithoutText(CGContextRef c);
    ~GlyphsWithoutText();
    GlyphsWithoutText(const GlyphsWithoutText&) = delete;
    GlyphsWithoutText& operator=(const GlyphsWithoutText&) = delete;
};

// The bounds of the current port; empty when there is none.
Rect ShapePortBounds();

// The large point (v, h) in the default space of a context on a port with the given bounds: the port's
// local (x, y) is (x - left, bottom - y), y up from the bottom of its pixels whatever the port's origin.
CGPoint QuartzPortPoint(DocWindow window, int32_t v, int32_t h, const Rect* portBounds);

// The transparency and soft shadow of an element on context (the caller's saved state): the element's alpha
// unless the window is mapping, then for a soft shadow the shadow and a transparency layer it falls from.
// Nothing in a hit test. True when the layer was begun: the caller ends it after drawing the element.
bool BeginQuartzEffects(DocWindow window, const ElementRec* element, CGContextRef context, bool hit);

// Strokes path on context as it is set up (pen, dash, the line colour); a line pattern (4 and above, not in a
// hit test) is stroked again over it in the pattern with the line's back colour.
void StrokeLinePath(CGContextRef context, const ElementRec* element, CGPathRef path, bool hit);

// Draws the element's pictograph fill into context (clipped by the caller), which stands as the window's
// drawing context while the pictograph's elements draw and is put back after.
void DrawPictoInContext(DocWindow window, ElementRec* e, CGContextRef context);

// Adds the element's outline to the context's current path (a new path begun by the builder). closeSubpath
// is set for the paths that are filled and clear for the outline's.
using ShapePathBuilder = void (*)(CGContextRef context, DocWindow window, const ElementRec* element,
                                  const Rect* portBounds, bool closeSubpath);

// kPolygon: round joins with a miter limit of 1.5; a fill pattern of 3 or less (and no pattern-fill switch,
// byte 15) fills and strokes the path at once in the fill colour; otherwise two layers, the background
// in colour index byte 4 (switch set) or byte 2 and the pattern over it.
// kCurve: no joins set; a fill pattern of 3 or less fills once; above 3 always two layers, the background
// in fill colour byte 2 and the pattern with colour byte 4; the gradient step runs in a saved state.
enum class ShapeStyle : uint8_t { kPolygon, kCurve };

// QuickDraw: paints the polygon with the black hit fill or the element's fill and fills its frame with
// the element's gradient, as the fill bits of its attributes ask.
void QuickDrawShapeFill(const ElementRec* element, PolyHandle polygon, bool hit);
// The region inside the polygon's frame, from its first point back to it (the caller disposes of it).
RgnHandle PolyFrameRegion(PolyHandle polygon);
// QuickDraw: when the element has a pictograph fill, draws it clipped to the polygon (a polygon of the
// shared buffer, which the pictograph's drawing reuses) and answers a copy of the polygon to go on with,
// which the caller disposes of (null when it could not be made); else answers the polygon itself.
PolyHandle QuickDrawPictoFill(DocWindow window, ElementRec* element, PolyHandle polygon, bool hit);

// QuickDraw: sets up the outline's line on the current port; false when there is none. A hit test frames
// every shape that has a line, in black.
bool QuickDrawShapeLine(const ElementRec* element, bool hit);

// Draws the element (the hit-test drawing when kElemFlagHitDrawing is set) in the current port: soft
// shadow (kind 3) and transparency around fill, gradient, pictograph and outline. The drop shadow and the outline
// echo are the caller's (ShadowCall, LFillCall). Answers 1.
int16_t DrawQuartzShape(DocWindow window, ElementRec* element, ShapePathBuilder build, ShapeStyle style);
