// Line3D.cpp - format procedures and part defaults of the 3-D line and ribbon charts (see the header).
#include "chart/threed/Line3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/threed/ChartElements3d.h"
#include "chart/threed/ColumnFaces3D.h"
#include "chart/threed/Frame3D.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/Parts3D.h"
#include "chart/threed/SeriesBands3D.h"
#include "chart/threed/ThreeDGeometry.h"
#include "chart/threed/TickListLooper.h"
#include "core/ListErrors.h"
#include "core/MemReserve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A positive status from GetFormat stops here, while a negative one goes on with what the cleared
// record holds. A negative result of Build3d4Poly becomes kListNoMemory.
OSErr Face(int16_t part, int16_t seriesIndex, int16_t category, const Point3dRec& a, const Point3dRec& b,
           const Point3dRec& c, const Point3dRec& d)
{
    AreaPartRec face{};
    if (OSErr err = GetFormat(part, seriesIndex, category, &face, sizeof face); err > 0)
        return err;
    const ChartInfoRec info{part, seriesIndex, category};
    return Build3d4Poly(&face.graphic, &info, &a, &b, &c, &d) < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
}

// Limits a value to the range of axis 5 when Clip3dSeries says the series are clipped, and
// otherwise returns it as it is. End faces take their top from here; the sloped faces are cut at
// the same limits in Build3dDepthLineSegment.
double Clamped(double v)
{
    // The axis record is packed: its ends are read by value.
    const double zMin = AxisZ.alpha.value, zMax = AxisZ.omega.value;
    return Clip3dSeries() ? std::clamp(v, zMin, zMax) : v;
}

// The series positions far from the eye first, from both sides.
template <typename Fn>
OSErr EachSeriesFarToNear(Fn fn)
{
    // Series position s fills the slot from s - 1 to s along Y, so the eye's y compares directly
    // with positions. With five series and the eye at y = 2.4 the order is 1, 2, then 5, 4, 3:
    // both runs end next to the eye, and nearer bands are painted over farther ones.
    const double e = userEye.y;
    int16_t s = 1;
    for (; s <= e && s <= theNumSeries; ++s)
        if (OSErr err = fn(s))
            return err;
    for (int16_t t = theNumSeries; t > e && t >= 1; --t)
        if (OSErr err = fn(t))
            return err;
    return noErr;
}

// The end face of a piece of slab at x with value v (already clamped), and its level lines.
OSErr EndFace(int16_t part, int16_t seriesIndex, int16_t category, double x, double v, double yFront, double yBack)
{
    const double base = Options3d.origin.z;
    if (OSErr err = Face(part, seriesIndex, category, Point3d(x, yBack, base), Point3d(x, yFront, base), Point3d(x, yFront, v),
                         Point3d(x, yBack, v)))
        return err;
    // The level lines run from front to back at constant x. Build3dLineGrids takes the value range
    // from its first two points and the line's ends from the first and fourth, so the order of
    // corners matters.
    const OSErr err = Build3dLineGrids(Point3d(x, yFront, base), Point3d(x, yFront, v), Point3d(x, yBack, v), Point3d(x, yBack, base), 0);
    return err < 0 ? OSErr(kListNoMemory) : err;
}

// Centres the slab in its slot, with an equal gap before and behind. For s = 1 and a depth of 0.1,
// yFront is 0.45 and yBack is 0.55.
void SlabDepth(const Line3DOptionsRec& options, int16_t s, double* yFront, double* yBack)
{
    const double d = options.depthFraction.value;
    *yFront = s - 1 + (1 - d) / 2;
    *yBack = s - (1 - d) / 2;
}

}  // namespace

// Build order is paint order: what the common front adds must come after the series. Negative
// statuses from the steps below leave here as kListNoMemory, so inner functions may return them
// raw.
OSErr Build3DLineChart()
{
    if (MemOK() != 0)
        return kListNoMemory;
    OSErr status = Build3dCommonBack();
    if (status == noErr)
        status = Build3dLines();
    if (status == noErr)
        status = Build3dCommonFront();
    if (status == noErr && MemOK() != 0)
        status = kListNoMemory;
    return status < 0 ? OSErr(kListNoMemory) : status;
}

OSErr Build3dLines()
{
    Line3DOptionsRec options{};
    if (OSErr err = GetFormat(kPartOptions3dLine, 0, 0, &options, sizeof options); err > 0)
        return err;
    // Depth 0 gives one flat polygon per series at the middle of its slot, s - 0.5; a nonzero
    // depth goes to the slab build instead.
    if (options.depthFraction.value != 0)
        return Build3dDepthLines();
    return EachSeriesFarToNear([](int16_t s) {
        const int16_t seriesIndex = GetSeriesIndex(s);
        AreaPartRec face{};
        if (OSErr err = GetFormat(-24, seriesIndex, 0, &face, sizeof face); err > 0)
            return err;
        const Point3dRec base = Point3d(Category3dX(1), s - 0.5, Options3d.origin.z);
        const ChartInfoRec info{-24, seriesIndex, 0};
        return Build3dSeriesDataPoly(s, &base, &face.graphic, &info, 1);
    });
}

OSErr Build3dDepthLines()
{
    return EachSeriesFarToNear([](int16_t s) { return Build3dDepthLine(s); });
}

OSErr Build3dDepthLine(int16_t series)
{
    Line3DOptionsRec options{};
    if (OSErr err = GetFormat(kPartOptions3dLine, 0, 0, &options, sizeof options); err > 0)
        return err;
    double yFront, yBack;
    SlabDepth(options, series, &yFront, &yBack);
    const double e = userEye.x;
    // Segments are painted toward the eye from both ends, segment k joining categories k and k +
    // 1. With six categories and the eye at x = 2.5 the order is 1, 2, then 5, 4, 3. A single
    // category gives no segments.
    int16_t k = 1;
    for (; k < e && k <= theNumCategories - 1; ++k)
        if (OSErr err = Build3dDepthLineSegment(series, k, yFront, yBack))
            return err;
    for (int16_t j = int16_t(theNumCategories - 1); j >= e && j >= 1; --j)
        if (OSErr err = Build3dDepthLineSegment(series, j, yFront, yBack))
            return err;
    const int16_t seriesIndex = GetSeriesIndex(series);
    const double base = Options3d.origin.z;
    const double x0 = Category3dX(1), x1 = Category3dX(theNumCategories);
    // The outer ends come after the segments because an end facing the eye lies in front of them.
    // The eye can be beyond at most one end, so at most one face is drawn, and none when it is
    // between them.
    for (const bool left : {true, false}) {
        const double x = left ? x0 : x1;
        if (left ? !(x0 > userEye.x) : !(userEye.x > x1))
            continue;
        DataCursorRec cursor;
        if (OSErr err = Start3dValues(&cursor, series))
            return err;
        double v;
        // A missing first or last value leaves no face at the chart's end; the segment beside the
        // gap closes the slab through EndFace.
        if (!Read3dValue(&cursor, left ? 1 : theNumCategories, &v))
            continue;
        v = Clamped(v);
        const int16_t part = left ? -26 : -25;
        AreaPartRec face{};
        if (OSErr err = GetFormat(part, seriesIndex, 0, &face, sizeof face); err > 0)
            return err;
        const ChartInfoRec info{part, seriesIndex, 0};
        const Point3dRec a = Point3d(x, yBack, base), b = Point3d(x, yFront, base), c = Point3d(x, yFront, v), d = Point3d(x, yBack, v);
        // A negative status is passed up unchanged and becomes kListNoMemory in Build3DLineChart.
        if (const int16_t made = Build3d4Poly(&face.graphic, &info, &a, &b, &c, &d); made < 0)
            return made;
        if (Build3dLineGrids(b, c, d, a, 0) < 0)
            return kListNoMemory;
    }
    // The long sides are painted last, over the segments they border. The front one shows when the
    // eye's y is below yFront, the back one when it is at or above yBack; with the eye between the
    // two planes neither is built.
    for (const bool front : {true, false}) {
        const double y = front ? yFront : yBack;
        if (front ? !(yFront > userEye.y) : !(userEye.y >= yBack))
            continue;
        const int16_t part = front ? -23 : -24;
        AreaPartRec face{};
        if (OSErr err = GetFormat(part, seriesIndex, 0, &face, sizeof face); err > 0)
            return err;
        const Point3dRec at = Point3d(x0, y, base);
        const ChartInfoRec info{part, seriesIndex, 0};
        if (OSErr err = Build3dSeriesDataPoly(series, &at, &face.graphic, &info, 1))
            return err;
    }
    return noErr;
}

// Collects the cases in the bits of f, then draws in a fixed order: the sloped face, the face at
// the origin's level, the lid at the axis maximum. Values equal to base count as above it.
OSErr Build3dDepthLineSegment(int16_t series, int16_t k, double yFront, double yBack)
{
    const double xL = Category3dX(k), xR = Category3dX(int16_t(k + 1));
    DataCursorRec cursor;
    if (OSErr err = Start3dValues(&cursor, series))
        return err;
    double vL = 0, vR = 0;
    const bool hasL = Read3dValue(&cursor, k, &vL);
    const bool hasR = Read3dValue(&cursor, int16_t(k + 1), &vR);
    const int16_t seriesIndex = GetSeriesIndex(series), key = Segment3dKey(k);
    const double base = Options3d.origin.z, zMin = AxisZ.alpha.value, zMax = AxisZ.omega.value;
    const bool clip = Clip3dSeries();
    uint32_t f = 0;
    if (hasL && vL >= base)
        f |= 0x4000;
    if (hasR && vR >= base)
        f |= 0x8000;
    // A gap cuts the slab open. If category 3 is missing, segment 2 closes the piece at category 2
    // when the eye is to its right, and segment 3 closes the next piece at category 4 when the eye
    // is to its left. Two missing values draw nothing.
    if (!hasR) {
        if (!hasL || xL >= userEye.x)
            return noErr;
        return EndFace(-25, seriesIndex, key, xL, Clamped(vL), yFront, yBack);
    }
    if (!hasL) {
        if (userEye.x >= xR)
            return noErr;
        return EndFace(-26, seriesIndex, key, xR, Clamped(vR), yFront, yBack);
    }
    if (clip) {
        if (vL > zMax)
            f |= 0x20000;
        if (vL < zMin)
            f |= 0x100000;
        if (vR > zMax)
            f |= 0x40000;
        if (vR < zMin)
            f |= 0x200000;
        // Both ends beyond the same limit replace the two single bits with one joint bit, so no
        // crossing is computed for an edge that does not meet that limit between its ends.
        if ((f & 0x60000) == 0x60000)
            f = (f & ~0x60000u) | 0x10000;
        if ((f & 0x300000) == 0x300000)
            f = (f & ~0x300000u) | 0x80000;
    }
    Point3dRec t1 = Point3d(xR, yFront, vR), t2 = Point3d(xL, yFront, vL), t3 = Point3d(xR, yBack, vR), t4 = Point3d(xL, yBack, vL);
    // The side is taken from the unclipped corners. Clipping later slides corners along the same
    // plane, so the answer still holds.
    const int16_t side = WhichSideOfPlane(&t4, &t2, &t1, 0);
    const double ez = userEye.z;
    const bool lUp = vL >= base, rUp = vR >= base;
    // Picks the visible part of the face at the origin's level: from below, the stretch under
    // values above base; from above, the stretch over values below it. With the eye exactly at
    // that level the face is edge-on and no bit is set.
    if (base > ez) {
        if (lUp && rUp)
            f |= 0x800;
        else if (rUp)
            f |= 0x2000;
        else if (lUp)
            f |= 0x1000;
    } else if (ez > base) {
        if (!lUp && !rUp)
            f |= 0x100;
        else if (rUp && !lUp)
            f |= 0x200;
        else if (lUp && !rUp)
            f |= 0x400;
    }
    if (side < 0 && (lUp || rUp))
        f |= 0x1;
    else if (side > 0 && (!lUp || !rUp))
        f |= 0x2;
    // The x where the value edge crosses a level is computed just for the cases that use it. The
    // mask 0x3600 holds the four cases with one end on either side of base.
    const double xBase = (f & 0x3600) ? CalcIntercept(vR, vL, xL, base) : 0;
    const double xMax = (f & 0x60000) ? CalcIntercept(vR, vL, xL, zMax) : 0;
    const double xMin = (f & 0x300000) ? CalcIntercept(vR, vL, xL, zMin) : 0;
    // Moves the left corners, t2 and t4, or the right ones, t1 and t3, to the crossing. With zMax
    // = 10, vL = 14 and vR = 6, the left corners go to the middle of the segment at height 10, and
    // the lid below covers the left half.
    if (f & 0x20000)
        t2 = Point3d(xMax, t2.y, zMax), t4 = Point3d(xMax, t4.y, zMax);
    if (f & 0x40000)
        t1 = Point3d(xMax, t1.y, zMax), t3 = Point3d(xMax, t3.y, zMax);
    if (f & 0x100000)
        t2 = Point3d(xMin, t2.y, zMin), t4 = Point3d(xMin, t4.y, zMin);
    if (f & 0x200000)
        t1 = Point3d(xMin, t1.y, zMin), t3 = Point3d(xMin, t3.y, zMin);
    // With both ends beyond the same limit, no part of the sloped face is left inside the range.
    if (f & 0x90000)
        f &= ~0x3u;
    if (f & 0x3) {
        const int16_t part = (f & 0x2) ? -61 : -27;
        if (OSErr err = Face(part, seriesIndex, key, t1, t2, t4, t3))
            return err;
        if (Build3dLineGrids(t1, t2, t4, t3, 1) < 0)
            return kListNoMemory;
    }
    if (f & 0x3F00) {
        Point3dRec b1 = Point3d(xL, yFront, base), b2 = Point3d(xR, yFront, base), b3 = Point3d(xL, yBack, base),
                   b4 = Point3d(xR, yBack, base);
        // Cuts the face at the crossing and keeps the side seen. With base 0, vL = -2, vR = 6 and
        // the eye above, bit 0x200 pulls the right corners back, leaving the left quarter of the
        // segment.
        if (f & (0x200 | 0x1000))
            b2.x = b4.x = xBase;
        if (f & (0x400 | 0x2000))
            b1.x = b3.x = xBase;
        if (OSErr err = Face((f & 0x700) ? -27 : -61, seriesIndex, key, b1, b2, b4, b3))
            return err;
    }
    if (f & 0x70000) {
        // When both ends are above the limit the corners still carry their raw values, so they are
        // brought down to zMax here. A lid over one end runs from that end to the crossing points
        // already stored in the corners.
        t1.z = t2.z = t3.z = t4.z = zMax;
        OSErr err = noErr;
        if (f & 0x10000)
            err = Face(-27, seriesIndex, key, t1, t2, t4, t3);
        else if (f & 0x20000)
            err = Face(-27, seriesIndex, key, Point3d(xL, yFront, zMax), Point3d(xL, yBack, zMax), t4, t2);
        else
            err = Face(-27, seriesIndex, key, Point3d(xR, yFront, zMax), Point3d(xR, yBack, zMax), t3, t1);
        if (err)
            return err;
    }
    return noErr;
}

// Each line lies at one tick value and joins the edge through p1 to the edge through p4. The third
// point is not used.
OSErr Build3dLineGrids(Point3dRec p1, Point3dRec p2, Point3dRec, Point3dRec p4, int16_t sloped)
{
    const double z1 = p1.z, z2 = p2.z;   // packed points: by value
    const double zLow = std::min(z1, z2), zHigh = std::max(z1, z2);
    return WalkColumnGrids(zLow, zHigh, [&](double value, const GraphicElement& graphic, const ChartInfoRec& tag) {
        Point3dRec a = p1, b = p4;
        a.z = b.z = value;
        if (sloped) {
            const double m = (p1.z - p2.z) / (p1.x - p2.x);
            if (!(m != 0) || !std::isfinite(m))
                return OSErr(noErr);   // a level face on a tick level: no single place for the line
            // Solves the edge's line for x at the tick value. With p1 at x = 3, z = 8 and p2 at x
            // = 2, z = 4 the slope is 4, and value 6 gives x = 2.5.
            a.x = b.x = (value - (p2.z - m * p2.x)) / m;
        }
        return Build3dLine(&a, &b, &tag, &graphic) < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
    });
}

// Line and ribbon charts need the same five records: the general one, axes 3, 1 and 5, and the 3-D
// options.
OSErr Format3DLineChart()
{
    return Default3dInitParts();
}

OSErr Format3DRibbonChart()
{
    return Default3dInitParts();
}

OSErr Default3DLineParts(FormatRequestRec* request)
{
    // The sign of the part number is dropped, so a negative request gets the same default as a
    // positive one.
    switch (std::abs(int32_t(request->partId))) {
    case kPartGeneral:
        return DefaultGeneral(request, kChartType3DLine, 0x102004);
    case kPartAxis:
        return Default3DAxis(request, 0x820000, 0x840008);   // the data on the ticks of axis 3
    case kPartOptions3dLine: {
        Line3DOptionsRec options{};
        // A tenth of the slot is not zero, so with this default Build3dLines takes the slab path.
        options.depthFraction.value = 0.1;
        return AnswerDefault(request, &options, sizeof options);
    }
    default: {
        const OSErr err = Default3DParts(request);
        // Part 50 has no default of its own here: a negative answer from the frame's defaults
        // counts as success, while for other parts it goes back to the caller.
        return std::abs(int32_t(request->partId)) == 50 && err < 0 ? OSErr(noErr) : err;
    }
    }
}

OSErr Default3DRibbonParts(FormatRequestRec* request)
{
    switch (std::abs(int32_t(request->partId))) {
    case kPartGeneral:
        return DefaultGeneral(request, kChartType3DRibbon, 0x2004);   // not clipped
    case kPartAxis:
        return Default3DAxis(request, 0x800000, 0x840008);   // the data between the ticks of axis 3
    case kPartOptions3dRibbon: {
        Ribbon3DOptionsRec options{};
        // Half of the slot, five times the depth of a line chart's slab.
        options.depthFraction.value = 0.5;
        options.ribbonThickness = 2560;   // 10 points
        return AnswerDefault(request, &options, sizeof options);
    }
    default:
        return Default3DParts(request);
    }
}
