// Shadows.h - drop shadows and the outline echo of drawing elements. Each is the element drawn a second
// time, by its own draw procedure, from a modified 128-byte copy on the stack: the element itself never
// changes. Draw procedures call ShadowCall or LShadowCall before drawing the element (drop shadows), and
// LFillCall after it (outline echo); text labels and symbols call TextShadowCall. Soft shadows on the Quartz
// path are set on the draw procedure's own context (SetSoftShadow), not drawn as a copy.
//
// | function                                        | status |
// |-------------------------------------------------|--------|
// | ShadowCall, LShadowCall, LFillCall, TextShadowCall | built |
// | SetSoftShadow                                   | built  |
// | DrawWithShadows                                 | built  |
//
// The shadow record of GraphicElement: shadowColor, shadowBackColor, shadowPattern (for soft shadows the blur
// plus 100), shadowH and shadowV (signed points, down and right positive), shadowKind (ShadowKind). Of
// TextElement: dropShadow[0] colour, [1] and [2] the offsets in points, [3] the kind (drop or soft).
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"

#include <cstdint>

enum ShadowKind : uint8_t {
    kShadowNone = 0,
    kShadowDrop = 1,
    kShadowEcho = 2,      // a thin line in the shadow colours along the middle of the outline, drawn after
    kShadowSoft = 3,      // a blurred Quartz shadow; drawn as a drop shadow on the QuickDraw path
    kShadowInCopy = 255,  // the copy that draws a shape's shadow: its draw procedure draws no shadow again
};

// Indexes into TextElement::dropShadow.
enum : int { kTextShadowColor = 0, kTextShadowH = 1, kTextShadowV = 2, kTextShadowKind = 3 };

// A draw handler: draws the element in the window, answers 1 (0 when the drawing was interrupted).
using ShadowDrawProc = int16_t (*)(DocWindow window, ElementRec* element);

// Every caller passes 1 as direct: element is the element itself, and draw receives the copy.

// The shadow of a filled shape (rectangles, ovals, arcs, polygons, curves, placed pictures, text objects):
// a filled shape's shadow is a block in the shadow colours without a line; a hollow one's is its outline in
// the shadow colours; a soft shadow drawn as a copy is a plain block in colour 4. The copy is offset by the
// shadow offsets (its defining rectangle too, except an arc's).
void ShadowCall(DocWindow window, ElementRec* element, ShadowDrawProc draw, int16_t direct);

// The shadow of a line, arrow line or polyline: nothing when the element has no line.
void LShadowCall(DocWindow window, ElementRec* element, ShadowDrawProc draw, int16_t direct);

// The outline echo: the element's line again, unfilled, in the shadow colours with a third of its pen width
// (integer division: a pen under 3 units gives width 0, which draws no line); nothing when it has no line.
void LFillCall(DocWindow window, ElementRec* element, ShadowDrawProc draw, int16_t direct);

// The shadow of a text label or symbol: the copy in the shadow colour, offset by the text shadow offsets.
void TextShadowCall(DocWindow window, ElementRec* element, ShadowDrawProc draw, int16_t direct);

// How DrawWithShadows draws a drop shadow: a line's (LShadowCall) in place of a filled shape's (ShadowCall);
// a soft shadow as a drop shadow too (the QuickDraw path, which has no blur).
enum ShadowedDrawFlags : uint8_t {
    kShadowsOfShape = 0,
    kShadowsOfLine = 1,
    kSoftShadowAsDrop = 2,
};

// The draw procedure of a shadowed element: its drop shadow first, under it (ShadowCall, or LShadowCall with
// kShadowsOfLine), then the element by draw, then its outline echo over it (LFillCall). The copies are drawn
// by this same procedure and carry no shadow of their own. The echo is left out when draw answers 0 (nothing
// could be drawn). Answers 1.
template <ShadowDrawProc draw, uint8_t flags>
int16_t DrawWithShadows(DocWindow window, ElementRec* element)
{
    const uint8_t shadow = element->attr.graphic.shadowKind;
    if (shadow == kShadowDrop || ((flags & kSoftShadowAsDrop) && shadow == kShadowSoft)) {
        if (flags & kShadowsOfLine)
            LShadowCall(window, element, DrawWithShadows<draw, flags>, 1);
        else
            ShadowCall(window, element, DrawWithShadows<draw, flags>, 1);
    }
    if (draw(window, element) && shadow == kShadowEcho)
        LFillCall(window, element, DrawWithShadows<draw, flags>, 1);
    return 1;
}

// Sets a soft shadow on context: offset (h x scale, v x -scale) in context units, where scale is 1 when
// printing and the window's zoom otherwise; a component that would lie strictly between -1 and 1 (but not
// 0) becomes -1 or 1, so that a shadow never vanishes at small zooms. The caller begins the transparency
// layer that the shadow falls from.
void SetSoftShadow(DocWindow window, CGContextRef context, int h, int v, CGFloat blur);
