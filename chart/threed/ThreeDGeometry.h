// ThreeDGeometry.h - geometry shared by the three-dimensional builders (moving points along the 3-D
// directions, where a point lies against the axis cube, whether screen polygons overlap, mirrored indexes of
// reversed axes), the depth pieces of the two-dimensional chart types and the turned labels of the special
// chart types.
//
// | function                                                      | status | built by |
// |---------------------------------------------------------------|--------|----------|
// | CalcIntercept, AddToLCSBound                                  | built  |          |
// | Offset3dPoint, SwitchDirection, Add3d, Subtract3d,            | built  |          |
// | GetChartVolumnCenter, Point3dVolumeFlags                      |        |          |
// | GetCategoryIndex, GetSeriesIndex                              | built  |          |
// | LineSegmentIntersect, IsToTheRight, IntersectPoly             | built  |          |
//
// Screen tests (LineSegmentIntersect, IsToTheRight) form their products as exact 64-bit integers of large
// coordinates; only a final quotient is a double.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"

#include <cstdint>

// The position at which the straight line through (c, b) and (c + 1, a) reaches the value d:
// c + (d - b) / (a - b). With a = b the result is an IEEE infinity or NaN; callers pass a != b.
double CalcIntercept(double a, double b, double c, double d);

// Moves point3d (user units) or largePoint (LCS, truncated toward zero) by distance along a negated
// Direction3d code: 3 or -5 +x, -8 -x; 1 or -6 +y, -9 -y; 5 or -7 +z, -10 -z; -1 up (v -= distance), -2 down,
// -3 left (h -= distance), -4 right. Any other code moves nothing. 1.
int16_t Offset3dPoint(Point3dRec* point3d, LargePointRec* largePoint, int16_t code, double distance);
// The opposite Direction3d code (1-2, 3-4, 5-8, 6-9, 7-10); 0 for any other value.
int16_t SwitchDirection(int16_t code);
// Coordinate-wise a + b and a - b into out; out.
Point3dRec* Add3d(Point3dRec* out, const Point3dRec* a, const Point3dRec* b);
Point3dRec* Subtract3d(Point3dRec* out, const Point3dRec* a, const Point3dRec* b);
// The centre of the axis cube. 0.
OSErr GetChartVolumnCenter(Point3dRec* out);
// Where a point lies against the axis ranges: 0x1 before the start of X, 0x2 past its end (0x4, 0x8 Y;
// 0x10, 0x20 Z); on a reversed axis before and past are taken along its direction. 0 inside.
int16_t Point3dVolumeFlags(const Point3dRec* point);
// Grows rect outward to include point. 0.
OSErr AddToLCSBound(LargeRectRec* rect, const LargePointRec* point);
// Category (or series) i as its data index: mirrored (count - i + 1) when X (or Y) is reversed.
int16_t GetCategoryIndex(int16_t i);
int16_t GetSeriesIndex(int16_t i);

// 1 when segment a-b meets segment c-d (touching ends included), else 0; parallel segments give 0.
int16_t LineSegmentIntersect(const LargePointRec* a, const LargePointRec* b, const LargePointRec* c,
                             const LargePointRec* d);
// 1 when p lies on or to the right of the directed line a to b on the screen (v downward), else 0.
int16_t IsToTheRight(const LargePointRec* a, const LargePointRec* b, const LargePointRec* p);
// 1 when the screen polygons p (n points) and q (m points) overlap: an edge of one crosses an edge of the
// other, or each holds the other's first point (on or right of every edge). Else 0.
int16_t IntersectPoly(const LargePointRec* p, int16_t n, const LargePointRec* q, int16_t m);
