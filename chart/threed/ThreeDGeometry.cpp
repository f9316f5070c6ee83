// ThreeDGeometry.cpp - geometry shared by the 3-D builders, the 2-D depth pieces and turned labels.
#include "chart/threed/ThreeDGeometry.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/threed/Globals3d.h"

#include <algorithm>

// Does the point arithmetic the 3-D builders share: moving points along coded directions, testing
// them against the axis ranges, mirroring indexes on reversed axes and deciding overlaps on the
// screen. The functions keep no state of their own, but the centre, volume and index functions
// read the global axes and counts, which must be set before. IntersectPoly rests on
// LineSegmentIntersect and IsToTheRight, which widen the coordinates before multiplying them.
double CalcIntercept(double a, double b, double c, double d)
{
    return (d - (b - (a - b) * c)) / (a - b);
}

// A code touches just one of the two points, so the pointer to the other may be null. The positive
// codes 1, 3 and 5 serve as axis numbers for Y, X and Z, which lets a caller pass an axis with a
// signed distance.
int16_t Offset3dPoint(Point3dRec* point3d, LargePointRec* largePoint, int16_t code, double distance)
{
    switch (code) {
    case 3: case -5: point3d->x += distance; break;
    case -8: point3d->x -= distance; break;
    case 1: case -6: point3d->y += distance; break;
    case -9: point3d->y -= distance; break;
    case 5: case -7: point3d->z += distance; break;
    case -10: point3d->z -= distance; break;
    case -1: largePoint->v = TruncLarge(largePoint->v - distance); break;
    case -2: largePoint->v = TruncLarge(largePoint->v + distance); break;
    case -3: largePoint->h = TruncLarge(largePoint->h - distance); break;
    case -4: largePoint->h = TruncLarge(largePoint->h + distance); break;
    default: break;
    }
    return 1;
}

int16_t SwitchDirection(int16_t code)
{
    switch (code) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    case 5: return 8;
    case 8: return 5;
    case 6: return 9;
    case 9: return 6;
    case 7: return 10;
    case 10: return 7;
    default: return 0;
    }
}

Point3dRec* Add3d(Point3dRec* out, const Point3dRec* a, const Point3dRec* b)
{
    // All three sums are taken before out is written, so out may be a or b.
    const double x = a->x + b->x, y = a->y + b->y, z = a->z + b->z;
    out->x = x, out->y = y, out->z = z;
    return out;
}

Point3dRec* Subtract3d(Point3dRec* out, const Point3dRec* a, const Point3dRec* b)
{
    const double x = a->x - b->x, y = a->y - b->y, z = a->z - b->z;
    out->x = x, out->y = y, out->z = z;
    return out;
}

OSErr GetChartVolumnCenter(Point3dRec* out)
{
    *out = Point3dRec{};
    out->x = (AxisX.alpha.value + AxisX.omega.value) / 2;
    out->y = (AxisY.alpha.value + AxisY.omega.value) / 2;
    out->z = (AxisZ.alpha.value + AxisZ.omega.value) / 2;
    return noErr;
}

namespace {

int16_t AxisFlags(double value, const AxisRec& axis, int16_t below, int16_t above)
{
    int16_t flags = 0;
    // A reversed axis starts at its larger value, so both comparisons flip: with alpha 10 and
    // omega 0, 12 lies before the start and -1 past the end. A value on a limit gets no flag.
    if (axis.flags & kAxisFlagReversed) {
        if (value > axis.alpha.value)
            flags |= below;
        if (value < axis.omega.value)
            flags |= above;
    } else {
        if (value < axis.alpha.value)
            flags |= below;
        if (value > axis.omega.value)
            flags |= above;
    }
    return flags;
}

}  // namespace

int16_t Point3dVolumeFlags(const Point3dRec* point)
{
    return int16_t(AxisFlags(point->x, AxisX, 0x1, 0x2) | AxisFlags(point->y, AxisY, 0x4, 0x8)
                   | AxisFlags(point->z, AxisZ, 0x10, 0x20));
}

OSErr AddToLCSBound(LargeRectRec* rect, const LargePointRec* point)
{
    // The caller seeds rect with a point or an inverted range; a zeroed rect would keep the origin
    // inside the bounds.
    rect->top = std::min(rect->top, point->v);
    rect->bottom = std::max(rect->bottom, point->v);
    rect->left = std::min(rect->left, point->h);
    rect->right = std::max(rect->right, point->h);
    return noErr;
}

int16_t GetCategoryIndex(int16_t i)
{
    // Indexes count from 1: of 5 categories, 1 becomes 5 and 5 becomes 1.
    return (AxisX.flags & kAxisFlagReversed) ? int16_t(theNumCategories - i + 1) : i;
}

int16_t GetSeriesIndex(int16_t i)
{
    return (AxisY.flags & kAxisFlagReversed) ? int16_t(theNumSeries - i + 1) : i;
}

int16_t LineSegmentIntersect(const LargePointRec* a, const LargePointRec* b, const LargePointRec* c,
                             const LargePointRec* d)
{
    const int64_t abH = int64_t(a->h) - b->h, abV = int64_t(a->v) - b->v;
    const int64_t dcH = int64_t(d->h) - c->h, dcV = int64_t(d->v) - c->v;
    const int64_t acH = int64_t(a->h) - c->h, acV = int64_t(a->v) - c->v;
    // Each difference fits 33 bits, each product 66: the sums are taken in 128 bits.
    const __int128 den = __int128(abH) * dcV - __int128(abV) * dcH;
    // Zero also covers overlapping segments on one line and segments of no length.
    if (den == 0)
        return 0;
    const __int128 tNum = __int128(acH) * dcV - __int128(acV) * dcH;
    const __int128 uNum = __int128(abH) * acV - __int128(abV) * acH;
    // The positions of the crossing along a-b and c-d. For (0,0)-(4,4) and (0,4)-(4,0) den is 32
    // and both numerators are 16, so t and u are 0.5 and the segments meet.
    const double t = double(tNum) / double(den), u = double(uNum) / double(den);
    return t >= 0 && t <= 1 && u >= 0 && u <= 1 ? 1 : 0;
}

int16_t IsToTheRight(const LargePointRec* a, const LargePointRec* b, const LargePointRec* p)
{
    const __int128 left = __int128(int64_t(b->h) - a->h) * (int64_t(p->v) - a->v);
    const __int128 right = __int128(int64_t(b->v) - a->v) * (int64_t(p->h) - a->h);
    // Equality counts as right, so a point on the line passes.
    return left >= right ? 1 : 0;
}

int16_t IntersectPoly(const LargePointRec* p, int16_t n, const LargePointRec* q, int16_t m)
{
    if (n <= 0 || m <= 0)
        return 0;
    for (int16_t i = 0; i < n; ++i)
        for (int16_t j = 0; j < m; ++j)
            if (LineSegmentIntersect(&p[i], &p[(i + 1) % n], &q[j], &q[(j + 1) % m]))
                return 1;
    // Without a crossing, the first points decide. Being right of every edge means inside only for
    // convex polygons running clockwise on the screen.
    for (int16_t j = 0; j < m; ++j)
        if (!IsToTheRight(&q[j], &q[(j + 1) % m], &p[0]))
            return 0;
    for (int16_t i = 0; i < n; ++i)
        if (!IsToTheRight(&p[i], &p[(i + 1) % n], &q[0]))
            return 0;
    return 1;
}
