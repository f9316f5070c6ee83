// ShapeClasses.h - the filled shapes of a drawing: rectangles (type 5), rounded rectangles (type 7, with
// the corner-editing class of their tracked image) and ovals (type 4). Each draws itself on the Quartz or
// the QuickDraw path and passes every message it does not handle to ElementClass.
//
// | function                                 | status                                             |
// |------------------------------------------|----------------------------------------------------|
// | RectClass, RRectClass, OvalClass         | built                                              |
// | isBackgroundObject, getInvisColor,       | built                                              |
// | DrawAnXAndSomeText, CGDrawAnXAndSomeText |                                                    |
// | EditRRectClass                           | built                                              |
// | MakeOvalPath, AddRoundRectPath           | built                                              |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGPath.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

int16_t RectClass(int16_t message, DocWindow window, void* data);
int16_t RRectClass(int16_t message, DocWindow window, void* data);
int16_t EditRRectClass(int16_t message, DocWindow window, void* data);
int16_t OvalClass(int16_t message, DocWindow window, void* data);

// 1 when the element is a page background: no tracking under way, the window shows a background drawing
// and all four edges of the bounds lie within 16 points of the page's edges.
int16_t isBackgroundObject(DocWindow window, const ElementRec* element);
// 1 when the fill cannot be seen: a solid fill (pattern 3) in pure white, or another pattern over back
// colour 0.
int16_t getInvisColor(const GraphicElement* graphic);
// The placeholder of an empty page background: a grey cross over the rectangle (unless textOnly) and the
// placeholder text ('STR#' 6060 item 13) centred, 18 points. QuickDraw in window pixels; Quartz in the
// port's coordinates (y up), the text bold and red 22 points above the rectangle's bottom.
void DrawAnXAndSomeText(DocWindow window, const Rect* rect, bool textOnly);
void CGDrawAnXAndSomeText(CGContextRef context, DocWindow window, CGRect rect, const Rect* portBounds,
                          bool textOnly);

// The unrotated ellipse inscribed in the element's defining rectangle, in the coordinates of a port with
// the given bounds (y up); null when the rectangle has neither width nor height. A rectangle of zero
// width (height) gives a vertical (horizontal) segment. The caller releases the path.
CGMutablePathRef MakeOvalPath(DocWindow window, const ElementRec* element, const Rect* portBounds);

// Adds a closed rounded rectangle to path: corner radius half the corner size (points), at most half the
// smaller side; a radius of 0 adds a plain rectangle.
void AddRoundRectPath(CGMutablePathRef path, CGRect rect, double cornerSize);
