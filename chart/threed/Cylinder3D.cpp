// Cylinder3D.cpp - cylinder columns of the 3-D column chart: an elliptic cylinder on the column's floor
// rectangle, drawn as Bezier outlines (the side between the two silhouette lines, the cap toward the viewer,
// grid arcs around its front). The arcs come from the pie charts' arc routine, worked in a pseudo plane
// where the ellipse's centre lands at 2^25 - 1 on both axes, each control point mapped back into 3-D
// before it is projected.
#include "chart/threed/Column3D.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ColumnFaces3D.h"
#include "chart/threed/Cylinder3D.h"
#include "chart/threed/Globals3d.h"
#include "chart/types2d/DrawSlice.h"
#include "core/FillHandle.h"
#include "core/ListErrors.h"
#include "drawing/core/PolyList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Turns one column of the 3-D chart into Bezier elements for its side, at most one cap and its
// grid arcs. Build3dCylinder finds the silhouette angles and sends each piece through
// Build3dCylinderStuff, which makes the arc, collects the outline points with a level of 0 or 1,
// and projects them into a polygon item that a new element refers to. The level stands for one of
// two heights, so one flat arc can serve both ends of the side. The eye, axis and 3-D option
// globals must be set before a build.
constexpr double kPi = 3.141592653589793;
constexpr double kPseudoCentre = 33554431;   // 2^25 - 1
constexpr int32_t kOvalBlocking = 160;

// Counts entries, including the header in entry 0, so an arc of n entries has n - 1 points.
int32_t ArcCount(Handle arc)
{
    return int32_t(GetHandleSize(arc) / int32_t(sizeof(LargePointRec)));
}

// Arc index i (0 to n) of the outline: the first and last points twice.
LargePointRec ArcPoint(Handle arc, int32_t i)
{
    // With 5 entries, indices 0 to 5 give entries 1, 1, 2, 3, 4, 4. Doubling the ends lets the
    // outline fall into threes, an anchor between its two control points; an end has no curve on
    // its outer side, so the anchor itself fills that place.
    const int32_t n = ArcCount(arc);
    const int32_t entry = i <= 0 ? 1 : i >= n ? n - 1 : i;
    LargePointRec p;
    std::memcpy(&p, *arc + entry * int32_t(sizeof p), sizeof p);
    return p;
}

OSErr AppendPoint(FillHandleRec* fill, const LargePointRec& p, int16_t level)
{
    const OvalPointRec r{p.h, p.v, level};
    return FillHandle(fill, &r, sizeof r) == noErr ? OSErr(noErr) : OSErr(kChartErrNoShape);
}

}  // namespace

OSErr ElipsHorizonAngles(const Point3dRec* centre, double rx, double ry, double* angle1, double* angle2)
{
    // In a parallel view the direction of sight is the same everywhere, so the silhouette points
    // lie half a turn apart and the centre does not matter.
    if (!PerspectiveOn) {
        *angle1 = std::atan(ry * (AxisFactors[6] / AxisFactors[2]) * std::tan(Options3d.rotation * kPi / 180) / -rx);
        *angle2 = *angle1 + kPi;
        return noErr;
    }
    // Divided by the radii the ellipse becomes a unit circle, and e is the eye's distance from its
    // centre. The tangent points lie acos(1 / e) to each side of the direction to the eye. An eye
    // 2 rx out along x gives d = -2, b = 0, e = 2, so -60 to 60 degrees. Inside the ellipse e is
    // below 1 and acos gives NaN, which Build3dCylinder tests for.
    const double d = (centre->x - userEye.x) / rx, b = (centre->y - userEye.y) / ry;
    const double e = std::sqrt(d * d + b * b);
    const double half = std::acos(1 / e);
    double mid = std::asin(-b / e);
    // asin covers just the half turn toward larger x; an eye on the other side needs the mirrored
    // angle.
    if (d > 0)
        mid = kPi - mid;
    *angle1 = mid - half;
    *angle2 = mid + half;
    return noErr;
}

// Scales x and y separately, so user units become integers fine enough for the arc routine: a
// centre at 10 with radius 2 gives 26843544 to 40265317. Angles go from radians to 1/256 degree, a
// quarter turn on, so 0 becomes 23040. MakeOvalPoly divides by the same scale to get back.
OSErr ScaleOvalUserToPseudoLCS(Point3dRec* scale, const Point3dRec* centre, LargeRectRec* rect, int32_t* start,
                               int32_t* end, double rx, double ry, double startAngle, double endAngle)
{
    *scale = Point3dRec{};
    scale->x = kPseudoCentre / centre->x;
    scale->y = kPseudoCentre / centre->y;
    rect->left = TruncLarge((centre->x - rx) * scale->x);
    rect->right = TruncLarge((centre->x + rx) * scale->x);
    rect->top = TruncLarge((centre->y - ry) * scale->y);
    rect->bottom = TruncLarge((centre->y + ry) * scale->y);
    *start = TruncLarge((startAngle * 57.29577951308232 + 90) * 256);
    *end = TruncLarge((endAngle * 57.29577951308232 + 90) * 256);
    return noErr;
}

OSErr StartOval(FillHandleRec* fill, Handle arc)
{
    const int32_t n = ArcCount(arc);
    for (int32_t i = 0; i <= n; ++i)
        if (AppendPoint(fill, ArcPoint(arc, i), 0))
            return kChartErrNoShape;
    return noErr;
}

// Adds the straight line between the levels at one end of the arc: at its last point going up, at
// its first coming back. The three points are the control before the new anchor, still on the old
// level, then the anchor and the control after it.
OSErr AppendStraightSide(FillHandleRec* fill, int16_t from, int16_t to, Handle arc)
{
    const LargePointRec p = from == 0 ? ArcPoint(arc, ArcCount(arc)) : ArcPoint(arc, 0);
    for (const int16_t level : {from, to, to})
        if (AppendPoint(fill, p, level))
            return kChartErrNoShape;
    return noErr;
}

OSErr ShiftAndAppendOval(FillHandleRec* fill, Handle arc)
{
    // Runs backwards, because the outline has just climbed at the arc's last point; going forwards
    // would cross the side.
    for (int32_t i = ArcCount(arc); i >= 0; --i)
        if (AppendPoint(fill, ArcPoint(arc, i), 1))
            return kChartErrNoShape;
    return noErr;
}

OSErr MakeOvalPoly(FillHandleRec* fill, const Point3dRec* scale, int32_t /*item: the open one*/, double centreZ,
                   double otherZ)
{
    const int32_t count = fill->used / int32_t(sizeof(OvalPointRec));
    for (int32_t i = 0; i < count; ++i) {
        OvalPointRec r;
        // Each point is copied out through the handle anew, so no pointer into it is held across
        // AddPolyListItem.
        std::memcpy(&r, *fill->handle + i * int32_t(sizeof r), sizeof r);
        Point3dRec p{};
        p.x = r.h / scale->x;
        p.y = r.v / scale->y;
        p.z = r.level == 0 ? centreZ : otherZ;
        LargePointRec q;
        User3dToLarge(&p, &q);
        if (AddPolyListItem(q.v, q.h) != 0)
            return kChartErrNoShape;
    }
    return noErr;
}

OSErr CreateBezierElement(const GraphicElement* graphic, const ChartInfoRec* tag, int32_t item)
{
    const int16_t index = NewChartElement(kDrawingTypeCBezier);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = *graphic;
    e->polyOffset = item;
    e->subTable = (*theEHH)->polyList;
    e->flags |= kElemFlagPolyList | kElemFlagDataPart;
    CSetPolyBounds(theEHH, index);
    // Fetched again, since the call before may have moved the element list. It also has to come
    // after the polygon fields are set, which the bounds are taken from.
    e = ElementAt(theEHH, index);
    e->partId = tag->partId;
    e->series = tag->series;
    e->category = tag->category;
    return noErr;
}

int16_t Build3dCylinderStuff(const Point3dRec* centre, double rx, double ry, const GraphicElement* graphic,
                             const ChartInfoRec* tag, double startAngle, double endAngle, double otherZ)
{
    Point3dRec scale;
    LargeRectRec rect;
    int32_t start, end;
    ScaleOvalUserToPseudoLCS(&scale, centre, &rect, &start, &end, rx, ry, startAngle, endAngle);
    Handle arc = CalcDrawSlice(&rect, start, end, 7680);
    if (!arc)
        return -1;
    FillHandleRec fill{};
    OSErr err = InitFillHandle(&fill, kOvalBlocking) ? OSErr(noErr) : OSErr(kChartErrNoShape);
    if (err == noErr && ArcCount(arc) < 2)
        err = kChartErrNoShape;   // a header and no point
    if (err == noErr)
        err = StartOval(&fill, arc);
    // Equal heights mean a cap or a grid arc, which is the arc alone. The exact comparison works
    // because callers pass the very same value for both.
    if (err == noErr && centre->z != otherZ) {
        err = AppendStraightSide(&fill, 0, 1, arc);
        if (err == noErr)
            err = ShiftAndAppendOval(&fill, arc);
        if (err == noErr)
            err = AppendStraightSide(&fill, 1, 0, arc);
    }
    int32_t item = -1;
    if (err == noErr) {
        item = OpenPolyListItem();
        err = item < 0 ? OSErr(kChartErrNoShape) : MakeOvalPoly(&fill, &scale, item, centre->z, otherZ);
    }
    // Here 0 means failure, the opposite of AddPolyListItem.
    if (err == noErr && ClosePolyListItem() != 0)
        err = CreateBezierElement(graphic, tag, item);
    DestroyFillHandle(&fill);
    DisposeHandle(arc);
    return err == noErr ? 0 : -1;
}

int16_t Build3dOvalElement(const Point3dRec* centre, double rx, double ry, const GraphicElement* graphic,
                           const ChartInfoRec* tag, double startAngle, double endAngle, double otherZ)
{
    return Build3dCylinderStuff(centre, rx, ry, graphic, tag, startAngle, endAngle, otherZ);
}

OSErr BuildCylinderGrids(const Point3dRec* centre, double value, double rx, double ry, double angle1, double angle2)
{
    const double base = centre->z;
    // A column below its base has value under base; the walk wants its limits in rising order, so
    // 0 and -3 become -3 to 0.
    const double lower = std::min(base, value), upper = std::max(base, value);
    return WalkColumnGrids(lower, upper, [&](double tick, const GraphicElement& graphic, const ChartInfoRec& tag) {
        Point3dRec at = *centre;
        at.z = tick;
        return Build3dOvalElement(&at, rx, ry, &graphic, &tag, angle1, angle2, tick) == 0 ? OSErr(noErr)
                                                                                           : OSErr(kListNoMemory);
    });
}

OSErr Build3dCylinder(ColumnCornerRec corners[8], int16_t seriesTag, int16_t categoryTag)
{
    double value = corners[4].point.z;
    const double base = corners[0].point.z;
    // Taken from the value before clipping, so that the clipping below cannot change which way the
    // column points.
    const bool negative = Options3d.origin.z > value;
    if (theGeneral.flags & kGeneralFlagClipBroken) {
        if (value > AxisZ.omega.value)
            value = AxisZ.omega.value;
        if (value < AxisZ.alpha.value)
            value = AxisZ.alpha.value;
    }
    Point3dRec centre{};
    // Corners 0 and 1 span the floor in x, corners 0 and 2 in y; the ellipse touches the middle of
    // each side.
    centre.x = (corners[0].point.x + corners[1].point.x) / 2;
    centre.y = (corners[0].point.y + corners[2].point.y) / 2;
    centre.z = base;
    const double rx = corners[0].point.x - centre.x, ry = corners[2].point.y - centre.y;
    double a1, a2;
    ElipsHorizonAngles(&centre, rx, ry, &a1, &a2);
    // An eye inside the cylinder (or a column of no width) has no silhouette to draw.
    if (!std::isfinite(a1) || !std::isfinite(a2))
        return noErr;

    const double e = userEye.z;
    // Bit 1 is the cap at the value, bit 2 the one at the base. For a column from 0 to 5, an eye
    // at height 8 sees the value end, one at -1 the base, and one at 3 neither.
    int16_t caps = 0;
    if (negative)
        caps = e > base ? 0x2 : value > e ? 0x1 : 0;
    else
        caps = base > e ? 0x2 : e > value ? 0x1 : 0;

    GraphicElement graphic{};
    if (OSErr err = GetFormat(-kPartBox11, seriesTag, categoryTag, &graphic, sizeof graphic); err > 0)
        return err;
    ChartInfoRec tag{int16_t(-kPartBox11), seriesTag, categoryTag};
    if (Build3dCylinderStuff(&centre, rx, ry, &graphic, &tag, a1, a2, value) != 0)
        return kListNoMemory;
    struct Cap {
        int16_t flag, part;
        double z;
    };
    for (const Cap cap : {Cap{0x1, int16_t(-kPartBox14), value}, Cap{0x2, int16_t(-kPartBox15), base}}) {
        if (!(caps & cap.flag))
            continue;
        // The cap's format record is longer than a graphic; only the graphic at its front is used.
        uint8_t record[32] = {};
        if (OSErr err = GetFormat(cap.part, seriesTag, categoryTag, record, sizeof record); err > 0)
            return err;
        std::memcpy(&graphic, record, sizeof graphic);
        tag.partId = cap.part;
        Point3dRec at = centre;
        at.z = cap.z;
        // A full turn from a1 closes the ellipse, and passing the cap's height twice leaves out
        // the straight sides.
        if (Build3dCylinderStuff(&at, rx, ry, &graphic, &tag, a1, a1 + 6.283185307179586, cap.z) != 0)
            return kListNoMemory;
    }
    return BuildCylinderGrids(&centre, value, rx, ry, a1, a2);
}
