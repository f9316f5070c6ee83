// PolyEditing.h - what the drawing editor gives the point-by-point element classes: the hit tests of
// selection handles, and the shared scratch point handle through which chart polygons draw and hilite.
//
// | function                          | status                                              | built by       |
// |-----------------------------------|-----------------------------------------------------|----------------|
// | CheckHandle, CheckPolyHandle      | built                                               |                |
// | PatchPoly, UnPatchPoly, tempHandle| built                                               |                |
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
