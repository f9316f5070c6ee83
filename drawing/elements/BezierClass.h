// BezierClass.h - Bezier curves (type 2): smooth curves of cubic segments through anchor points, drawn on
// the Quartz path (with the closing segment of a closed curve) or the QuickDraw path (flattened, open),
// with anchor and control handles. Group resizes and turns treat every stored point as a vertex of the
// polygon class.
//
// | function / global                        | status                                             |
// |------------------------------------------|----------------------------------------------------|
// | BezierClass                              | built; pictograph fills wait for their service     |
// | makePath (curve form), HiliteCPts,       | built                                              |
// | CheckCPts, CoLinear, ReflectPoint,       |                                                    |
// | TossBezierPoint, BezierHit               |                                                    |
//
// The data handle holds three LargePointRec per anchor, relative to the element's origin: incoming
// control, anchor, outgoing control. Anchor j is point 3j + 1; segment j runs from point 3j + 1 through
// 3j + 2 and 3j + 3 to 3j + 4; a closed curve (kElemFlagClosed) adds the segment from the last anchor
// through its outgoing control and point 0 to point 1. Bounds: the box of all points; defining rectangle:
// the box of the flattened curve (SetBezierBounds), or of all points after a turn or group resize.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/elements/ElementClass.h"
#include "toolbox/quartz/CGContext.h"

// The control handles of anchor BezierHit are shown.
constexpr uint32_t kElemFlagShowControls = 0x4;

// The point index of the anchor whose control handles are shown (one for all curves); 0 when none.
extern int16_t BezierHit;

int16_t BezierClass(int16_t message, DocWindow window, void* data);

// Adds the curve to the context's current path (a new path): every segment flattened (80 pieces when
// printing or making a picture, else 40; the 40 are selected again afterwards), the closing segment when
// closed is set, the subpath closed when closeSubpath is set. Nothing with fewer than two anchors.
void makePath(CGContextRef context, DocWindow window, Handle points, int32_t originV, int32_t originH,
              const Rect* portBounds, bool closeSubpath, bool closed);

// Draws (erase 0) or erases the control handles of the anchor at point index a (points a - 1 and a + 1,
// plus the anchor (v, h)) and the tangent between them. Nothing when the anchor has no two controls.
void HiliteCPts(DocWindow window, Handle points, int16_t a, int32_t anchorV, int32_t anchorH, int16_t erase);
// -1 when the click lies on the handle of the incoming control of the anchor at point index a, 1 on the
// outgoing one's, else 0.
int16_t CheckCPts(DocWindow window, Handle points, int16_t a, int32_t anchorV, int32_t anchorH, int32_t clickV,
                  int32_t clickH);
// Moves the opposite control O onto the line through the moved control M and the anchor A, on the far side
// of A at its former distance (truncated toward zero); O stays when M is level with or plumb above A.
void CoLinear(const LargePointRec* anchor, const LargePointRec* moved, LargePointRec* opposite);
// out = 2 anchor - control.
void ReflectPoint(const LargePointRec* anchor, const LargePointRec* control, LargePointRec* out);
// Removes the anchor at point index a with its two controls from the curve of the edit record; nothing
// when the curve would keep fewer than two anchors. After a removal no control handles are shown.
void TossBezierPoint(DocWindow window, ElementEditRec* rec, int16_t a);
