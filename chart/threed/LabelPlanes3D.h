// LabelPlanes3D.h - the planes projected labels of a 3-D chart lie in: a label is laid out flat in a local
// frame (large coordinates, vertical first, origin at its 3-D anchor), turned there, and each corner of its
// box is carried into a plane of the cube and projected, so the label is foreshortened like the walls.
//
// A plane is two Direction3d codes 5 to 10: right, the way the unturned text runs, and up, the way its top
// faces. A local point (v, h) stands for the anchor moved h along right and v against up, each length
// converted to user units along its own axis (the labels keep the scale of the chart's axes).
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | Base3dOrientation, GetNormalDirection, GetNormalAxis,     | built  |          |
// | OrientationZ, Auto3dTwist, Auto3dRotation,                |        |          |
// | RotateTheProjectedLabel, PerspectiviseALabel,             |        |          |
// | PerspectiviseAPoint                                       |        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

struct LabelPlaneRec {
    int16_t right;
    int16_t up;
};

// The starting plane of a tick line: right = direction, up = the axis's positive direction (+Y for 1, +X
// for 3, +Z for 5); any other axis leaves the plane.
void Base3dOrientation(LabelPlaneRec* plane, int16_t axis, const Point3dRec* anchor, int16_t direction);
// b turned a quarter turn about a (the normal of the plane (a, b)); 0 when a and b are parallel or either
// is not 5 to 10.
int16_t GetNormalDirection(int16_t a, int16_t b);
// The axis of that normal: 3 for +-X, 1 for +-Y, 5 for +-Z, 0 for none.
int16_t GetNormalAxis(int16_t a, int16_t b);
// How the eye-space depth changes when point moves 72 points along the plane's normal (negative: the normal
// points toward the viewer).
double OrientationZ(const LabelPlaneRec* plane, const Point3dRec* point);
// Chooses the twist of the base plane about its right direction whose normal faces the viewer most (flag
// 0x10: only 0 or 180; 0x20: only 90 or 270), writes that plane: the twist in degrees.
int16_t Auto3dTwist(LabelPlaneRec* plane, int16_t axis, const Point3dRec* anchor, int16_t direction,
                    uint32_t flags);
// The label's quarter turns in the plane that read upright on the screen: 0, 90, 180 or 270. alongAllowed
// 0 refuses the turns that run the text along the axis where another choice exists; mode 1 (titles)
// prefers those turns.
int16_t Auto3dRotation(const LabelPlaneRec* plane, int16_t axis, const Point3dRec* anchor, int16_t alongAllowed,
                       int16_t mode);
// Turns the laid-out label |index| of theEHH by rotation degrees about position (local frame): the status
// of turning it along a line.
OSErr RotateTheProjectedLabel(int16_t index, int16_t rotation, LargePointRec position);
// Carries the turned label's box into the plane at anchor and projects it; a corner behind the eye shrinks
// the label to a point. 0.
OSErr PerspectiviseALabel(int16_t index, const LabelPlaneRec* plane, const Point3dRec* anchor);
// Carries one local point into the plane and replaces it by its projection: 1 when the perspective is on
// and the point lies at or behind the eye, else 0.
int16_t PerspectiviseAPoint(const LabelPlaneRec* plane, const Point3dRec* anchor, LargePointRec* point);
