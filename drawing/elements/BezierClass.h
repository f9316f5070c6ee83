// BezierClass.h - Bezier curves (type 2): smooth curves of cubic segments through anchor points, drawn on
// the Quartz path (with the closing segment of a closed curve) or the QuickDraw path (flattened, open),
// with anchor and control handles. Group resizes and turns treat every stored point as a vertex of the
// polygon class.
//
// | function / global                        | status                                             |
// |------------------------------------------|----------------------------------------------------|
// | BezierClass                              | built                                              |
// | makePath (curve form), HiliteCPts,       | built                                              |
// | CheckCPts, CoLinear, ReflectPoint,       |                                                    |
// | TossBezierPoint, BezierHit               |                                                    |
// | TrackBezierClass, EditBezierClass,       | built                                              |
// | CreateBezier, CreateBezierElement,       |                                                    |
// | NewBezierPoint, TrackBezier, AnimateIt   |                                                    |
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

// The feedback while a new anchor's handle is dragged (image data: the previous anchor's three points and
// the new anchor's three) and while a point of an anchor is dragged (image data: seven points around the
// anchor, which is point 3; the tracker's point index names the dragged one, 2, 3 or 4).
int16_t TrackBezierClass(int16_t message, DocWindow window, void* data);
int16_t EditBezierClass(int16_t message, DocWindow window, void* data);

// Creation click by click. The first click (window pixels) places the first anchor and drags out its
// outgoing control; when the curve can be made, PolyMode becomes 2.
int16_t CreateBezier(DocWindow window, Point click);
// Makes the curve of one anchor (v, h) with its outgoing control (controlV, controlH), large units, in the
// window's table and remembers it as the curve under creation (none when it could not be made). 0.
int16_t CreateBezierElement(DocWindow window, int32_t v, int32_t h, int32_t controlV, int32_t controlH);
// Every later click while PolyMode is 2: within 8 pixels of the first anchor on both axes the curve is
// closed and the creation ends (the selection tool is chosen again); else a new anchor is placed at the
// click and its handle dragged out. An anchor that cannot be stored leaves the curve as it was. The
// double-click switch changes nothing.
void NewBezierPoint(DocWindow window, Point click, int16_t doubleClick);
// Drags the handle of the new anchor of the six points (page coordinates): the answer of the tracking.
int16_t TrackBezier(DocWindow window, Point click, Handle six);
// Drags point which (0 the anchor, -1 its incoming, 1 its outgoing control) of the anchor at point index a
// of the points (relative to (anchorV, anchorH)) from the click: 1 when something moved, the points then
// updated; the window of seven points around the anchor wraps across the ends of the curve.
int16_t AnimateIt(DocWindow window, Handle points, int32_t anchorV, int32_t anchorH, int16_t a, int16_t which,
                  int32_t clickV, int32_t clickH);
