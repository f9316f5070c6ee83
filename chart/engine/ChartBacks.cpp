// ChartBacks.cpp - plot background, its broken outline and the back planes.
#include "chart/engine/ChartBacks.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/PolarCharts.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/ArcClass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Builds the plot background as elements added to theEHH: a filled shape, its outline, the planes
// that join the plot frame to its depth-shifted copy, and the arc behind a polar chart. Styles
// come from part kPartBackPlane2, record 5 for the background and record 1 or 3 for a plane.
// BuildChartBack raises this flag around its BuildBack call and draws the outline as a separate
// polyline, one pair of axis segments at a time, so axis breaks leave gaps. Polyline and polygon
// points go into the currently open poly list item, which must be opened before points are added
// and closed before an element takes it.
int16_t OverrideBackgroundPen = 0;

namespace {

constexpr int16_t kBackSeries = 5;   // part -73's background record
constexpr int16_t kSpiderChart = 41;

OSErr ReadBackground(BoxRec* back)
{
    // Only a positive result counts as an error; a negative one is returned as 0, and the record
    // is used as GetFormat left it.
    const OSErr err = GetFormat(-kPartBackPlane2, kBackSeries, 0, back, sizeof *back);
    return err > 0 ? err : 0;
}

OSErr ReadAxisNumbered(int16_t axis, AxisRec* record)
{
    const OSErr err = GetFormat(-kPartAxis, axis, 0, record, sizeof *record);
    // Set after the read, which fills the whole record. GetBrokenAxisRecord does nothing for a
    // record without an axis number, so the break segments depend on this.
    record->axisNumber = axis;
    return err > 0 ? err : 0;
}

OSErr AddPoint(int32_t v, int32_t h)
{
    return AddPolyListItem(v, h) < 0 ? kChartErrNoMemory : 0;
}

}  // namespace

OSErr BuildBack()
{
    if (!(theGeneral.flags & kGeneralFlagPlotBack))
        return 0;
    LargeRectRec rect = theChart.plotFrame;
    BoxRec back;
    OSErr err = ReadBackground(&back);
    if (err != 0)
        return err;
    DepthRec depth;
    if ((err = ReadChartDepth(&depth)) != 0)
        return err;
    // The background stands at the far end of the depth, so the whole frame moves by the offsets;
    // without depth they are zero and the frame stays put.
    OffsetLRect(&rect, depth.h, depth.v);
    const int16_t type = theChartType == kSpiderChart ? kDrawingTypeOval : kDrawingTypeRect;
    const int16_t index = NewChartElement(type);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = back.graphic;
    // Replaces only the line pattern; the other attributes still come from the background record.
    if (OverrideBackgroundPen)
        e->attr.graphic.linePattern = 1;
    e->defRect = rect;
    SetRectBounds(theEHH, index);
    SetChartInfo(index, -kPartBackPlane2, kBackSeries, 0);
    return 0;
}

// Adds the filled shape first and the outline after it, so the outline follows it in the display
// list. Chart type 41 gets only the oval from BuildBack. Both axis records are read before
// anything is made, so a failed read leaves no element behind.
OSErr BuildChartBack()
{
    if (!(theGeneral.flags & kGeneralFlagPlotBack))
        return 0;
    if (theChartType == kSpiderChart)
        return BuildBack();
    AxisRec axis1, axis3;
    OSErr err = ReadAxisNumbered(1, &axis1);
    if (err == 0)
        err = ReadAxisNumbered(3, &axis3);
    if (err != 0)
        return err;
    OverrideBackgroundPen = 1;
    err = BuildBack();
    // Cleared before the error test, so a failed build cannot leave the override on for later
    // BuildBack calls.
    OverrideBackgroundPen = 0;
    if (err != 0)
        return err;
    BoxRec back;
    DepthRec depth;
    if ((err = ReadBackground(&back)) != 0 || (err = ReadChartDepth(&depth)) != 0)
        return err;
    LargeRectRec frame = theChart.plotFrame;
    OffsetLRect(&frame, depth.h, depth.v);

    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return kChartErrNoMemory;
    const int32_t item = OpenPolyListItem();
    err = item < 0 ? OSErr(kChartErrNoMemory) : BuildBackPlaneSegments(&axis1, &axis3, &back.graphic, &depth);
    // Closes the item even when a segment failed, so that later points do not land in it.
    if (item >= 0)
        ClosePolyListItem();
    if (err != 0) {
        DeleteAnElement(theEHH, index);
        return err;
    }
    GraphicElement outline = back.graphic;
    // The filled shape already carries the record's shadow setting, so the outline goes without
    // one.
    outline.shadowKind = 0;
    FinishPolyElement(index, item, outline, -kPartBackPlane2, kBackSeries);
    // FinishPolyElement has just set the defining rectangle to the bounds of the points; this
    // replaces it with the whole shifted frame.
    ElementAt(theEHH, index)->defRect = frame;
    return 0;
}

// Visits every pair of lower and upper segments; an unbroken axis counts as one segment. Both
// records are narrowed again for each pair because the edge points are computed through their
// current scaling. On return the records still hold the last pair's ranges, not the full axes.
OSErr BuildBackPlaneSegments(AxisRec* axis1, AxisRec* axis3, const GraphicElement* graphic, const DepthRec* depth)
{
    for (int16_t i = 0; i <= AxisBreakCount(axis1); ++i)
        for (int16_t j = 0; j <= AxisBreakCount(axis3); ++j) {
            OSErr err = GetBrokenAxisRecord(axis1, i);
            if (err == 0)
                err = GetBrokenAxisRecord(axis3, j);
            if (err == 0)
                err = BuildOneAxisBackPlaneSegments(axis1, axis3, i, j, graphic, depth);
            if (err != 0)
                return err;
        }
    return 0;
}

OSErr BuildOneAxisBackPlaneSegments(const AxisRec* axis1, const AxisRec* axis3, int16_t i, int16_t j,
                                    const GraphicElement*, const DepthRec* depth)
{
    const double a1 = axis1->alpha.value, o1 = axis1->omega.value;
    const double a3 = axis3->alpha.value, o3 = axis3->omega.value;
    // Each edge as (v value, h value) from, (v value, h value) to.
    struct Edge {
        bool owned;
        double v0, h0, v1, h1;
    };
    // An edge is drawn only where the segment touches the outside of the plot; sides facing a
    // break are left out. With axis 1 broken and axis 3 whole, pair (0,0) gives the alpha edge of
    // axis 1 and both axis 3 edges, and pair (1,0) gives the omega edge and both axis 3 edges: six
    // edges, twelve points. With no breaks, one pair gives all four.
    const Edge edges[] = {
        {i == 0, a1, a3, a1, o3},
        {i == AxisBreakCount(axis1), o1, a3, o1, o3},
        {j == 0, a1, a3, o1, a3},
        {j == AxisBreakCount(axis3), a1, o3, o1, o3},
    };
    for (const Edge& edge : edges) {
        if (!edge.owned)
            continue;
        OSErr err = AddBackPlanePoint(edge.v0, edge.h0, axis1, axis3, depth);
        if (err == 0)
            err = AddBackPlanePoint(edge.v1, edge.h1, axis1, axis3, depth);
        if (err != 0)
            return err;
    }
    return 0;
}

OSErr AddBackPlanePoint(double vValue, double hValue, const AxisRec* axis1, const AxisRec* axis3,
                        const DepthRec* depth)
{
    // Axis 1 supplies the vertical coordinate and axis 3 the horizontal one. The sum is made in 64
    // bits and then saturated, so a large stored depth cannot overflow.
    const int32_t v = SatLarge(int64_t(LargeOf(vValue, axis1)) + depth->v);
    const int32_t h = SatLarge(int64_t(LargeOf(hValue, axis3)) + depth->h);
    return AddPoint(v, h);
}

// ---- Back planes -----------------------------------------------------------------------------------------

OSErr BuildBackPlane2(int16_t axis)
{
    if (axis != 1 && axis != 3)
        return 0;
    BackPlane2Rec plane{};
    OSErr err = InitBackPlane2(&plane, axis);
    if (err == 0)
        err = CalcBackPlane2Poly(&plane);
    if (err == 0)
        err = DoBackPlane2Element(&plane);
    return err;
}

OSErr InitBackPlane2(BackPlane2Rec* plane, int16_t axis)
{
    plane->axis = axis;
    plane->element = -1;
    OSErr err = GetFormat(-kPartBackPlane2, axis, 0, &plane->plane, sizeof plane->plane);
    if (err <= 0)
        err = ReadAxisNumbered(1, &plane->axis1);
    if (err == 0)
        err = ReadAxisNumbered(3, &plane->axis3);
    if (err == 0) {
        // Reads the stored offsets directly, so they are not zeroed when kGeneralFlagDepth is
        // clear, as ReadChartDepth would do.
        err = GetFormat(kPartDepth, 0, 0, &plane->depth, sizeof plane->depth);
        err = err > 0 ? err : 0;
    }
    if (err != 0)
        return err;
    // Opened last, so a failed read above leaves no item open; CalcBackPlane2Poly closes it on
    // success and on error.
    plane->polyItem = OpenPolyListItem();
    return plane->polyItem < 0 ? kChartErrNoMemory : 0;
}

OSErr CalcBackPlane2Poly(BackPlane2Rec* plane)
{
    const LargeRectRec& frame = theChart.plotFrame;
    const int64_t dv = plane->depth.v, dh = plane->depth.h;
    const int64_t T = frame.top, L = frame.left, B = frame.bottom, W = int64_t(frame.right) - frame.left;
    int64_t points[5][2];   // (v, h)
    if (plane->axis == 1) {
        // Picks the edge whose shift by the depth leads into the frame. With top 100, left 0,
        // bottom 500, right 1000 and depth v -50, h 30, the bottom edge is used: (500,0),
        // (450,30), (450,1030), (500,1000), and the first point again to close the polygon.
        const int64_t e = dv > 0 ? T : B;
        const int64_t p[5][2] = {{e, L}, {e + dv, L + dh}, {e + dv, L + W + dh}, {e, L + W}, {e, L}};
        std::memcpy(points, p, sizeof points);
    } else {
        // The same choice sideways: a negative horizontal depth starts from the right edge, zero
        // or positive from the left. With the numbers above, x is 0 and the plane runs from
        // (500,0) to (450,30), (50,30) and (100,0).
        const int64_t x = dh < 0 ? L + W : L;
        const int64_t p[5][2] = {{B, x}, {B + dv, x + dh}, {T + dv, x + dh}, {T, x}, {B, x}};
        std::memcpy(points, p, sizeof points);
    }
    OSErr err = 0;
    for (const auto& p : points)
        if ((err = AddPoint(SatLarge(p[0]), SatLarge(p[1]))) != 0)
            break;
    ClosePolyListItem();
    return err;
}

OSErr DoBackPlane2Element(BackPlane2Rec* plane)
{
    plane->element = NewChartElement(kDrawingTypeCPoly);
    if (plane->element < 0)
        return kChartErrNoMemory;
    // The axis number serves as the series, matching the record the style was read from.
    FinishPolyElement(plane->element, plane->polyItem, plane->plane.graphic, -kPartBackPlane2, plane->axis);
    return 0;
}

OSErr BuildPolarBack(PolarBuildRec* state)
{
    if (!(theGeneral.flags & kGeneralFlagPlotBack))
        return 0;
    if (OSErr err = AdjustPolarGridsTicks(state); err != 0)
        return err;
    // Angles in 1/256 degree, saturated: a stored start angle of any size gives a sector.
    int64_t start = TruncLarge(256 * state->options.startAngle.value);
    // The sweep is the angle axis's range, with its sign set by the direction, added to the
    // already truncated start.
    int64_t end = TruncLarge(double(start) + 256 * (state->angleAxis.omega.value - state->angleAxis.alpha.value)
                                                 * state->direction);
    // Bring the smaller angle to at most 92159 and the larger to at least -92159, a whole turn at a time.
    const int64_t smaller = std::min(start, end), larger = std::max(start, end);
    // Both angles move by the same whole turns, so the sweep is unchanged. A start of 450 degrees
    // with a full sweep gives 115200 and 207360; the smaller is above 92159, so one turn of 92160
    // comes off, leaving 23040 and 115200.
    int64_t shift = 0;
    if (smaller > 92159)
        shift = -((smaller - 92159 + kArcFullTurn - 1) / kArcFullTurn) * kArcFullTurn;
    else if (larger < -92159)
        shift = ((-92159 - larger + kArcFullTurn - 1) / kArcFullTurn) * kArcFullTurn;
    start += shift;
    end += shift;
    // A sweep towards smaller angles ends below its start; swapping stores the same sector with
    // ascending angles.
    if (start > end)
        std::swap(start, end);

    BoxRec back;
    if (OSErr err = ReadBackground(&back); err != 0)
        return err;
    const int16_t index = NewChartElement(kDrawingTypeArc);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = back.graphic;
    e->origin = state->centre;
    e->typeData[kArcHRadius] = state->hRadius;
    e->typeData[kArcVRadius] = state->vRadius;
    e->typeData[kArcStartAngle] = SatLarge(start);
    e->typeData[kArcEndAngle] = SatLarge(end);
    // Added with OR, so flags already set on the new element are kept.
    e->flags |= state->circleFlags;
    SetChartInfo(index, -kPartBackPlane2, kBackSeries, 0);
    SetArcBounds(theEHH, index);
    return 0;
}
