// PolyEditing.h - what the drawing editor gives the point-by-point element classes: the hit tests of
// selection handles, the shared scratch point handle through which chart polygons draw and hilite, and the
// rubber-line drags of a line end and of a vertex with its two edges.
//
// | function                          | status                                              | built by       |
// |-----------------------------------|-----------------------------------------------------|----------------|
// | CheckHandle, CheckPolyHandle      | built                                               |                |
// | PatchPoly, UnPatchPoly, tempHandle| built                                               |                |
// | DragLine, DragAngle, AngleClass   | built                                               |                |
#pragma once

#include "drawing/core/ElementTable.h"

// 1 when the large point tested, in window pixels, lies in the square from 7 pixels above and left of the
// handle's centre up to, not including, 7 pixels below and right of it.
uint8_t CheckHandle(DocWindow window, const LargePointRec* tested, const LargePointRec* centre);
// The 1-based index of the first point of the handle (LargePointRec offsets from the origin) whose handle
// lies under the mouse; 0 when none. With the Bezier flag only anchors (index 1 modulo 3) are tried.
int16_t CheckPolyHandle(DocWindow window, Handle points, int32_t originV, int32_t originH, int32_t mouseV,
                        int32_t mouseH, int16_t bezier);

// The scratch point handle of chart polygons: made empty on first use, sized for each use, shrunk to
// kTempHandleRest bytes after it. Between PatchPoly and UnPatchPoly no other polygon may use it.
extern Handle tempHandle;
constexpr int32_t kTempHandleRest = 48;
// Copies the points of the element's poly-list item (single form, at the element's item offset) into
// tempHandle and makes it the element's point handle: 1, or 0 when the item does not lie within the list
// or tempHandle cannot be sized (the element is left without points then).
int16_t PatchPoly(Handle polyList, ElementRec* element);
// Shrinks tempHandle back and clears the element's point handle.
void UnPatchPoly(ElementRec* element);

// The angle element (type 79), only ever the image of a tracking: the first end point is the defining
// rectangle's top-left, the vertex its bottom-right, the second end point typeData[0] (h) and [1] (v); all
// relative to the element's origin.
constexpr int16_t kDrawingTypeAngle = 79;
int16_t AngleClass(int16_t message, DocWindow window, void* data);

// Drags the end of a line from the fixed end (large units), without grid snapping: 1 when the mouse was
// released away from the click, and *end is then the dragged end. constraint: 0 free, 2 vertical moves
// only, 3 horizontal moves only.
int16_t DragLine(DocWindow window, int32_t fixedV, int32_t fixedH, LargePointRec* end, int32_t clickV,
                 int32_t clickH, int16_t constraint);
// Drags a vertex with rubber lines to its two neighbours, without grid snapping: 1 when the mouse was
// released away from the click, and *vertex is then the release point.
int16_t DragAngle(DocWindow window, int32_t prevV, int32_t prevH, int32_t nextV, int32_t nextH,
                  LargePointRec* vertex, int32_t clickV, int32_t clickH);
