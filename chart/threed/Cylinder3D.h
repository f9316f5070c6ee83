// Cylinder3D.h - the outlines of cylinder columns (Cylinder3D.cpp): the silhouette angles of a projected
// ellipse, and Bezier outline elements of its arcs at one height or swept between two.
//
// Outline points are kept as OvalPointRec in a fill handle while an outline is made: a point of the arc in
// the pseudo plane (x scaled by (2^25 - 1) / centre x, y by (2^25 - 1) / centre y) and its level (0 the
// centre's z, 1 the other z). A cap or grid outline of an arc of n entries (its header included) holds
// n + 1 points, a side outline 2 (n + 1) + 6: the lower arc, up one side, back along the upper arc, down.
#pragma once

#include "chart/threed/ChartElements3d.h"
#include "core/FillHandle.h"
#include "toolbox/Types.h"

#pragma pack(push, 2)
struct OvalPointRec {
    int32_t h;
    int32_t v;
    int16_t level;
};
static_assert(sizeof(OvalPointRec) == 10);
#pragma pack(pop)

// The parameter angles (radians) of the ellipse points where the silhouette lines of a cylinder of radii
// rx, ry about centre stand: parallel, from the rotation and the axis scales; in perspective, the tangent
// points seen from userEye. 0.
OSErr ElipsHorizonAngles(const Point3dRec* centre, double rx, double ry, double* angle1, double* angle2);
// The pseudo plane of the ellipse: its scales, its rectangle there, and the arc's ends as 1/256 degree from
// twelve o'clock. 0.
OSErr ScaleOvalUserToPseudoLCS(Point3dRec* scale, const Point3dRec* centre, LargeRectRec* rect, int32_t* start,
                               int32_t* end, double rx, double ry, double startAngle, double endAngle);
// One Bezier outline element (type 26) of the arc from startAngle to endAngle at centre's z, swept to
// otherZ when that differs: 0, or -1 when no arc, memory or element can be had. Build3dOvalElement is the
// same operation.
int16_t Build3dCylinderStuff(const Point3dRec* centre, double rx, double ry, const GraphicElement* graphic,
                             const ChartInfoRec* tag, double startAngle, double endAngle, double otherZ);
int16_t Build3dOvalElement(const Point3dRec* centre, double rx, double ry, const GraphicElement* graphic,
                           const ChartInfoRec* tag, double startAngle, double endAngle, double otherZ);
// The steps of an outline: 0 or 4017 (CreateBezierElement: 0 or 4022).
OSErr StartOval(FillHandleRec* fill, Handle arc);
OSErr AppendStraightSide(FillHandleRec* fill, int16_t from, int16_t to, Handle arc);
OSErr ShiftAndAppendOval(FillHandleRec* fill, Handle arc);
OSErr MakeOvalPoly(FillHandleRec* fill, const Point3dRec* scale, int32_t item, double centreZ, double otherZ);
OSErr CreateBezierElement(const GraphicElement* graphic, const ChartInfoRec* tag, int32_t item);
// Grid arcs around the front of a cylinder at the Z tick entries between its base and value: 0, a positive
// status, ListError or 2000.
OSErr BuildCylinderGrids(const Point3dRec* centre, double value, double rx, double ry, double angle1, double angle2);
