// ArcClass.h - arc elements (type 6): a piece of an ellipse given by its centre (the element's origin), two
// radii and a start and an end angle, drawn as an open arc or as a pie wedge with lines to the centre.
//
// | function / record                         | status                                               |
// |-------------------------------------------|------------------------------------------------------|
// | ArcClass                                  | built (pictograph fills on the Quartz path only)     |
// | EditArcClass                              | built                                                |
// | ArcEndPoint, SetArcBounds,                | built                                                |
// | SetArcElementBounds, MakeNiceAngles       |                                                      |
//
// Fields (drawing/core/ElementTable.h): typeData[kArcHRadius] and [kArcVRadius] are the radii (LCS,
// signed; drawing and bounds take their absolute values), typeData[kArcStartAngle] and [kArcEndAngle] the
// angles in 1/256 degree clockwise from twelve o'clock (92160 a full turn). The arc runs clockwise from
// the smaller to the larger of the two angles: an arc stored with its start above its end (counter-
// clockwise polar circles, spider arcs) covers the same angles as the pair in ascending order, and its
// drawing, bounds and hit test agree on that. Turns and angle edits put the pair in ascending order before
// they work clockwise on it. Flags: kElemFlagArcNoStartSide and kElemFlagArcNoEndSide drop the radius line
// at the smaller and the larger angle; an arc with neither is a pie wedge; kElemFlagHidden draws nothing.
#pragma once

#include "drawing/elements/ElementClass.h"

constexpr int32_t kArcFullTurn = 92160;   // 1/256 degree

int16_t ArcClass(int16_t message, DocWindow window, void* data);
// The tracked image while one end of an arc is dragged: kMsgSize moves the dragged angle, kMsgUsesInvalidation
// answers 0, everything else is the arc's.
int16_t EditArcClass(int16_t message, DocWindow window, void* data);

// The point of the ellipse of centre c and radii (rv, rh) at angle (1/256 degree clockwise from twelve
// o'clock): h = c.h + trunc(cos a x rh), v = c.v - trunc(sin a x rv), a the angle counter-clockwise from
// three o'clock.
void ArcEndPoint(int32_t angle, int32_t rv, int32_t rh, LargePointRec c, LargePointRec* out);
// The box of the arc (centre, both ends and the ellipse's extreme points the arc passes) as the element's
// bounds and defining rectangle; the whole ellipse's box for arcs of 270 degrees or more and for chart
// parts -3 and -73. The box always holds the centre.
void SetArcElementBounds(ElementRec* element);
void SetArcBounds(ElementTableHandle table, int16_t index);
// The normal form of the angles: start < end and a sweep of at most one turn, reading the pair clockwise
// from start to end (76800, 7680 becomes -15360, 7680); 0 and 92160 stay a full ellipse; equal angles
// become a full turn.
void MakeNiceAngles(ElementRec* element);
