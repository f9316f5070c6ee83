// ChartAxes.cpp - axis lines, axis breaks and the break marks.
#include "chart/engine/ChartAxes.h"

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/LineClass.h"
#include "framework/ClassMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The axis record of |axis| as the builders read it: 1 when it is stored and in use (its axis number set),
// 0 when it is absent or not in use, with *err holding a read error.
int16_t ReadAxisInUse(int16_t axis, AxisRec* record, OSErr* err)
{
    *err = GetFormat(-kPartAxis, axis, 0, record, sizeof *record);
    if (*err > 0)
        return 0;
    // A negative read result counts as "not stored": use becomes false and *err is cleared below,
    // so callers skip the axis without reporting an error.
    const bool use = *err == 0 && record->axisOn != 0;
    *err = 0;
    record->axisNumber = axis;
    return use ? 1 : 0;
}

// The axis record in use, its partner and the chart's depth: 1 to build; 0 with *err set (0 when the axis
// is absent or not in use).
int16_t ReadAxisAndPartner(int16_t axis, AxisRec* record, AxisRec* partner, DepthRec* depth, OSErr* err)
{
    if (!ReadAxisInUse(axis, record, err))
        return 0;
    GetNextAxis(axis, 0, partner);
    *err = ReadChartDepth(depth);
    // A depth error also answers 0, so callers must look at *err before they treat the axis as
    // absent.
    return *err == 0 ? 1 : 0;
}

// The depth shift LRectDepth gives an axis line, as a (v, h) offset.
LargePointRec AxisDepthShift(const AxisRec* axis, int16_t number, const AxisRec* partner, const DepthRec& depth)
{
    // Starts at zero because LRectDepth adds to the point it is given, and leaves it alone when no
    // shift applies.
    LargePointRec shift{};
    LRectDepth(&shift, axis, number, partner, &depth);
    return shift;
}

bool Between(double value, double a, double b)
{
    // Both orders of a and b are accepted, since alpha is above omega on a descending axis. The
    // ends count as inside, and a NaN value is outside.
    return (value >= a && value <= b) || (value >= b && value <= a);
}

// The line element of one axis between alpha and omega of |record|, at the crossing on |partner|.
OSErr MakeAxisLine(int16_t axis, const AxisRec& record, const AxisRec& partner, double crossing, bool depthShift,
                   const DepthRec& depth, int32_t* offsetH, int32_t* offsetV)
{
    const int16_t index = NewChartElement(kDrawingTypeLine);
    if (index < 0)
        return kChartErrNoMemory;
    LargeRectRec line;
    // Axes 1 and 2 take their vertical extent from their own scale and their horizontal place from
    // the partner's; axes 3 and 4 do the reverse. The top or left field holds the alpha end, so
    // the two ends are not sorted by position.
    if (axis <= 2) {
        line.top = LargeOf(record.alpha.value, &record);
        line.bottom = LargeOf(record.omega.value, &record);
        line.left = line.right = LargeOf(crossing, &partner);
    } else {
        line.left = LargeOf(record.alpha.value, &record);
        line.right = LargeOf(record.omega.value, &record);
        line.top = line.bottom = LargeOf(crossing, &partner);
    }
    if (depthShift) {
        const LargePointRec shift = AxisDepthShift(&record, axis, &partner, depth);
        OffsetLRect(&line, shift.h, shift.v);
    }
    ElementRec* e = ElementAt(theEHH, index);
    e->defRect = line;
    *offsetH = *offsetV = 0;
    // The offset is applied to the element's defRect, so that must be filled first, and the bounds
    // are computed after it. The distances go back to the caller because the break marks have to
    // move with the line.
    if (record.axisOffset != 0)
        AddAxisOffset(&record, &partner, crossing, index, offsetH, offsetV);
    SetLineBounds(theEHH, index);
    // The element pointer is fetched again after the calls that work on the table through its
    // handle, instead of relying on the earlier one.
    e = ElementAt(theEHH, index);
    e->attr.graphic = record.graphic;
    SetChartInfo(index, -kPartAxis, axis, 0);
    return 0;
}

// Appends one mark point and widens the bounds.
OSErr AddMarkPoint(int64_t v, int64_t h, LargeRectRec* bounds)
{
    // Callers compute in 64 bits, so a point pushed past the 32-bit range sticks at the limit
    // instead of wrapping to the other side.
    const int32_t pv = SatLarge(v);
    const int32_t ph = SatLarge(h);
    UnionPtLRect(pv, ph, bounds);
    return AddPolyListItem(pv, ph) < 0 ? kChartErrNoMemory : 0;
}

// Three separate segments zig-zagging across the axis line at P.
OSErr AddSquiggleBreakElement(int16_t axis, LargePointRec p, int32_t size, LargeRectRec* bounds)
{
    // Signs of the steps from one point to the next, in half sizes. For axes 1 and 2 the points
    // land at (v, h) = (0, 2), (-1, 1), (1, -1) and (0, -2) around P; for axes 3 and 4 the same
    // figure is made with v and h exchanged.
    static const int hsign[4] = {-2, 1, 2, 1};
    static const int vsign[4] = {0, -1, 2, -1};
    const int64_t half = size / 2;
    int64_t v = p.v;
    int64_t h = p.h;
    int64_t points[4][2];
    for (int k = 0; k < 4; ++k) {
        if (axis <= 2) {
            h -= hsign[k] * half;
            v += vsign[k] * half;
        } else {
            h += vsign[k] * half;
            v -= hsign[k] * half;
        }
        points[k][0] = v;
        points[k][1] = h;
    }
    // The inner points are added twice because each pair is a segment of its own: 0-1, 1-2 and
    // 2-3.
    for (int k : {0, 1, 1, 2, 2, 3})
        if (OSErr err = AddMarkPoint(points[k][0], points[k][1], bounds); err != 0)
            return err;
    return 0;
}

// One stroke across the axis line through P: straight (style 1) or diagonal (style 2).
OSErr AddSimpleBreakElement(int16_t axis, int16_t style, LargePointRec p, int32_t size, LargeRectRec* bounds)
{
    int64_t v = p.v;
    int64_t h = p.h;
    // Size times the cosine of 45 degrees, so a diagonal stroke is as long as a straight one: 1800
    // gives 1272 in each direction.
    const int64_t diagonal = int64_t(size * 0.707106781);
    // The steps accumulate: the first goes one size out from P, the second two sizes back, which
    // ends one size beyond P on the other side. A straight mark of size 1800 on axis 1 thus runs
    // from h - 1800 to h + 1800.
    for (int m : {1, -2}) {
        if (style == 1) {
            if (axis <= 2)
                h += -m * int64_t(size);
            else
                v += m * int64_t(size);
        } else if (style == 2) {
            // The signs do not depend on the axis, so diagonal marks slant the same way on all
            // four axes.
            h += -m * diagonal;
            v += m * diagonal;
        }
        if (OSErr err = AddMarkPoint(v, h, bounds); err != 0)
            return err;
    }
    return 0;
}

// The marks of every segment end at the break into the open poly item.
OSErr MakeBreakElements(int16_t axis, AxisRec* record, const AxisBreakRec& axisBreak, const AxisRec& partner,
                        LargePointRec depthShift, LargeRectRec* bounds, int32_t offsetH, int32_t offsetV)
{
    // Marks reach this far to each side of P, so half of markSize gives a straight stroke markSize
    // long: 4000 becomes 2000 each way. Sizes of 512 or less, zero and negative ones included, use
    // 1800.
    const int32_t size = axisBreak.markSize > 512 ? axisBreak.markSize / 2 : 1800;
    for (int16_t i = 0; i <= AxisBreakCount(record); ++i) {
        // Narrows the record to segment i, starting again from the stored axis, so the second pass
        // does not build on the range left by the first.
        if (OSErr err = GetBrokenAxisRecord(record, i); err != 0)
            return err;
        // Segment 0 meets the break at its omega end, segment 1 at its alpha end.
        const double value = i == 0 ? record->omega.value : record->alpha.value;
        const double across = (axis == 1 || axis == 3) ? partner.breakStart.value : partner.breakEnd.value;
        LargePointRec p;
        if (axis <= 2) {
            p.v = LargeOf(value, record);
            p.h = LargeOf(across, &partner);
        } else {
            p.h = LargeOf(value, record);
            p.v = LargeOf(across, &partner);
        }
        // The marks take the line's axis offset and the depth shift here, since they are computed
        // from the scales and not from the line element.
        p.h = SatLarge(int64_t(p.h) + offsetH + depthShift.h);
        p.v = SatLarge(int64_t(p.v) + offsetV + depthShift.v);
        // Bounds begin at the first mark's own point; uniting with an all-zero rectangle would
        // stretch them to the origin.
        if (i == 0)
            *bounds = LargeRectRec{p.v, p.h, p.v, p.h};
        const OSErr err = axisBreak.markStyle == 3 ? AddSquiggleBreakElement(axis, p, size, bounds)
                                                   : AddSimpleBreakElement(axis, axisBreak.markStyle, p, size, bounds);
        if (err != 0)
            return err;
    }
    return 0;
}

}  // namespace

OSErr ReadChartDepth(DepthRec* depth)
{
    *depth = DepthRec{};
    // Without the depth flag nothing is read and the depth stays zero, so shifts computed from it
    // do nothing.
    if (!(theGeneral.flags & kGeneralFlagDepth))
        return 0;
    const OSErr err = GetFormat(kPartDepth, 0, 0, depth, sizeof *depth);
    return err > 0 ? err : 0;
}

int16_t AxisBreakCount(const AxisRec* axis)
{
    // Any positive stored count is treated as one break. Loops running from 0 up to and including
    // this result therefore visit one segment on a whole axis and two on a broken one.
    return axis->breakCount > 0 ? 1 : 0;
}

int16_t NewChartElement(int16_t type)
{
    // The class procedure is looked up from the drawing type and handed to the new element.
    // Callers treat a negative index as out of memory.
    ProcPtr classProc{};
    ToolToClass(type, &classProc);
    return MakeNewElement(theChartWindow, theEHH, type, classProc);
}

void FinishPolyElement(int16_t index, int32_t item, const GraphicElement& graphic, int16_t partId, int16_t series)
{
    ElementRec* e = ElementAt(theEHH, index);
    // The item's offset has to be in the element before its bounds are computed from the poly
    // list.
    e->polyOffset = item;
    CSetPolyBounds(theEHH, index);
    e = ElementAt(theEHH, index);
    e->attr.graphic = graphic;
    e->subTable = (*theEHH)->polyList;
    e->flags |= kElemFlagPolyList;
    SetChartInfo(index, partId, series, 0);
}

int32_t SatLarge(int64_t value)
{
    // Lets callers add and subtract in 64 bits and narrow once: 2147483647 + 1 stays 2147483647,
    // where 32-bit arithmetic would overflow.
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

int32_t TruncLarge(double value)
{
    // Tested first because clamp passes a NaN through, and converting that to an integer is
    // undefined. Other values are limited and then cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(value))
        return 0;
    return int32_t(std::clamp(value, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

int32_t LargeOf(double value, const AxisRec* axis)
{
    // Zero is the answer if UserToLarge stores nothing.
    int32_t coordinate = 0;
    UserToLarge(value, &coordinate, axis);
    return coordinate;
}

// ---- Axis lines ------------------------------------------------------------------------------------------

OSErr BuildAxes()
{
    for (int16_t axis = 1; axis <= 4; ++axis) {
        AxisRec record, partner;
        DepthRec depth;
        OSErr err;
        // A 0 with err still 0 means an absent or unused axis, which is passed over; the remaining
        // axes are still built.
        if (!ReadAxisAndPartner(axis, &record, &partner, &depth, &err)) {
            if (err != 0)
                return err;
            continue;
        }
        const double crossing = GetIntersectValue(axis, 0);
        // An axis crossing at a set value stays at that value's position and is not moved by the
        // depth.
        const bool shift = (theGeneral.flags & kGeneralFlagDepth) && !(record.flags & kAxisFlagCrossAtValue);
        int32_t h, v;
        // The offsets in h and v are dropped, as this loop draws whole lines without break marks.
        if ((err = MakeAxisLine(axis, record, partner, crossing, shift, depth, &h, &v)) != 0)
            return err;
    }
    return 0;
}

OSErr BuildOneAxis(int16_t axis, int16_t argument)
{
    if (axis < 1 || axis > 4)
        return 0;
    AxisRec record, partner;
    DepthRec depth;
    OSErr err;
    if (!ReadAxisAndPartner(axis, &record, &partner, &depth, &err))
        return err;
    // Stacked chart types shift the axis with the depth even when it crosses at a set value,
    // unlike in BuildAxes.
    const bool shift = (theGeneral.flags & kGeneralFlagDepth)
                       && (!(record.flags & kAxisFlagCrossAtValue) || ItIsAStackedTypeChart(theChartType));
    // These keep the offsets of the last line made, for the break marks; they stay zero if no
    // segment is drawn.
    int32_t offsetH = 0, offsetV = 0;
    // Each segment of this axis is tried against each segment of the partner, because both scales
    // are needed to place a line.
    for (int16_t i = 0; i <= AxisBreakCount(&record); ++i) {
        if ((err = GetBrokenAxisRecord(&record, i)) != 0)
            return err;
        const double crossing = GetIntersectValue(axis, 0);
        for (int16_t j = 0; j <= AxisBreakCount(&partner); ++j) {
            if ((err = GetBrokenAxisRecord(&partner, j)) != 0)
                return err;
            // Draws in the partner segment that holds the crossing. With a partner from 0 to 100
            // broken at 40 to 60, the segments are 0-40 and 60-100: a crossing at 0 uses the
            // first, and one at 50 falls in the break and draws nothing.
            if (!Between(crossing, partner.alpha.value, partner.omega.value))
                continue;
            if ((err = MakeAxisLine(axis, record, partner, crossing, shift, depth, &offsetH, &offsetV)) != 0)
                return err;
        }
    }
    if (AxisBreakCount(&record))
        return BuildOneAxisBreak(axis, argument, offsetH, offsetV);
    return 0;
}

OSErr BuildOneAxisBreak(int16_t axis, int16_t, int32_t offsetH, int32_t offsetV)
{
    if (axis < 1 || axis > 4)
        return 0;
    AxisBreakRec axisBreak;
    // No readable break record, or mark style 0, means no marks; this is not an error, and the
    // line segments already built remain.
    if (GetFormat(-kPartAxisBreak, axis, 0, &axisBreak, sizeof axisBreak) != 0 || axisBreak.markStyle == 0)
        return 0;
    AxisRec record, partner;
    DepthRec depth;
    OSErr err;
    if (!ReadAxisAndPartner(axis, &record, &partner, &depth, &err))
        return err;
    LargePointRec shift{depth.v, depth.h};
    // The marks use the whole depth vector or none of it: it is dropped when its horizontal part
    // is negative on a vertical axis, or its vertical part is negative on a horizontal one.
    if ((ItIsANSAxis(axis) && depth.h < 0) || (ItIsAnEWAxis(axis) && depth.v < 0))
        shift = LargePointRec{};

    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return kChartErrNoMemory;
    const int32_t item = OpenPolyListItem();
    LargeRectRec bounds{};
    err = item < 0 ? OSErr(kChartErrNoMemory) : MakeBreakElements(axis, &record, axisBreak, partner, shift, &bounds,
                                                           offsetH, offsetV);
    // An opened item is closed even after a failed mark, so the poly list is not left open for the
    // next user.
    if (item >= 0)
        ClosePolyListItem();
    // The element was made before its points, so on failure it is removed again rather than left
    // in the table without a shape.
    if (err != 0) {
        DeleteAnElement(theEHH, index);
        return err;
    }
    FinishPolyElement(index, item, axisBreak.graphic, -kPartAxisBreak, axis);
    ElementAt(theEHH, index)->defRect = bounds;
    return 0;
}

// ---- Axis offset and depth -------------------------------------------------------------------------------

int16_t IsInAlphaHalf(const AxisRec*, const AxisRec* partner, int16_t, double value)
{
    const double a = partner->alpha.value;
    const double o = partner->omega.value;
    const double m = (a + o) / 2;
    // Compares with the middle of the partner's range, on the side where alpha lies. For 0 to 10
    // the values up to and including 5 qualify; for 10 to 0 it is those above 5, so the exact
    // middle counts as the alpha half on ascending axes alone.
    return ((a < o && value <= m) || (a >= o && value > m)) ? 1 : 0;
}

void GetAxisOffset(const AxisRec* axis, const AxisRec* partner, double crossing, int32_t* h, int32_t* v)
{
    *h = *v = 0;
    // Relies on the number in the record, so whoever reads the record must set it; outside 1 to 4
    // the offset stays zero.
    const int16_t number = axis->axisNumber;
    if (number < 1 || number > 4)
        return;
    const int32_t d = axis->axisOffset;
    // Far side means either the flag or a crossing in the partner's omega half. A positive offset
    // moves the line outward: with 300, axis 1 goes by h -300 when near and +300 when far, and
    // axis 3 by v +300 when near and -300 when far.
    const bool far = (axis->flags & kAxisFlagFarSide) || !IsInAlphaHalf(axis, partner, number, crossing);
    if (number <= 2)
        *h = far ? d : SatLarge(-int64_t(d));
    else
        *v = far ? SatLarge(-int64_t(d)) : d;
}

void AddAxisOffset(const AxisRec* axis, const AxisRec* partner, double crossing, int16_t index, int32_t* h,
                   int32_t* v)
{
    GetAxisOffset(axis, partner, crossing, h, v);
    // Moves defRect alone; the element's bounds must be computed afterwards, as MakeAxisLine does.
    OffsetLRect(&ElementAt(theEHH, index)->defRect, *h, *v);
}

namespace {

// Whether the axis's values run vertically on screen: 1 or 0; -1 for axes other than 1-4.
int16_t RunsNorthSouth(int16_t axis)
{
    if (axis < 1 || axis > 4)
        return -1;
    const bool switched = theGeneral.flags & kGeneralFlagAxesSwitched;
    // Switching the axes flips the answer: axis 1 is vertical normally and horizontal when
    // switched, and axis 3 the other way round.
    return (axis <= 2) != switched ? 1 : 0;
}

}  // namespace

int16_t ItIsANSAxis(int16_t axis)
{
    // Comparing with 1, and with 0 in the next function, makes both answer 0 for the -1 of an
    // invalid axis number.
    return RunsNorthSouth(axis) == 1 ? 1 : 0;
}

int16_t ItIsAnEWAxis(int16_t axis)
{
    return RunsNorthSouth(axis) == 0 ? 1 : 0;
}

void LRectDepth(LargePointRec* point, const AxisRec* axis, int16_t axisNumber, const AxisRec*,
                const DepthRec* depth)
{
    const bool far = axis->flags & kAxisFlagFarSide;
    bool add = false;
    // Near and far use opposite conditions, so for one depth a near and a far axis of the same
    // direction never both move. With h = 500, axis 1 stays when near and shifts when far.
    if (axisNumber == 1 || axisNumber == 2)
        add = far ? depth->h > 0 : depth->h <= 0;
    else if (axisNumber == 3 || axisNumber == 4)
        add = far ? depth->v <= 0 : depth->v > 0;
    // Both parts are added together, because the line moves along the depth direction and not just
    // sideways.
    if (add) {
        point->v = SatLarge(int64_t(point->v) + depth->v);
        point->h = SatLarge(int64_t(point->h) + depth->h);
    }
}

// ---- Breaks ----------------------------------------------------------------------------------------------

OSErr GetBrokenAxisRecord(AxisRec* axis, int16_t segment)
{
    // Kept aside because the read below overwrites the whole record, its number included.
    const int16_t number = axis->axisNumber;
    // An axis without a break returns with its record untouched, so callers can use this in a loop
    // without testing first.
    if (number == 0 || AxisBreakCount(axis) == 0)
        return 0;
    // Read anew because the caller's record may already be cut down to another segment; the range
    // must be the full one before it is split.
    OSErr err = GetFormat(-kPartAxis, number, 0, axis, sizeof *axis);
    if (err > 0)
        return err;
    axis->axisNumber = number;
    AxisBreakRec axisBreak;
    err = GetFormat(-kPartAxisBreak, number, 0, &axisBreak, sizeof axisBreak);
    if (err > 0)
        return err;
    if (err != 0)
        return 0;
    const LargeRectRec& frame = theChart.plotFrame;
    int32_t width = SatLarge(int64_t(frame.right) - frame.left);
    // Top minus bottom, so the height is negative where v grows downward; CalcAxisBreakRange
    // depends on this sign.
    int32_t height = SatLarge(int64_t(frame.top) - frame.bottom);
    int32_t originX, originY;
    CalcAxisBreakRange(segment, axis, &axisBreak, &width, &height, &originX, &originY);
    // The display scaling is redone for the segment's part of the frame; without it LargeOf would
    // place the narrowed range by the scaling of the whole axis.
    if ((err = SetDisplayScalingOnAnAxis(axis, number, width, height, originX, originY)) != 0)
        return err;
    const bool reversed = axis->flags & kAxisFlagReversed;
    // On a reversed axis the ends are exchanged, which makes breakStart the segment's lower value
    // and breakEnd its upper one.
    axis->breakStart.value = reversed ? axis->omega.value : axis->alpha.value;
    axis->breakEnd.value = reversed ? axis->alpha.value : axis->omega.value;
    return 0;
}

void CalcAxisBreakRange(int16_t segment, AxisRec* axis, const AxisBreakRec* axisBreak, int32_t* width,
                        int32_t* height, int32_t* originX, int32_t* originY)
{
    const int16_t ascending = axis->omega.value - axis->alpha.value > 0 ? 1 : 0;
    const double position = axisBreak->position.value;
    // The break position is a fraction of the frame, and a descending axis measures it from the
    // other end: 0.25 becomes 0.75.
    const double p = ascending ? position : 1 - position;
    // Each segment gives up half the gap. With width 10000, p 0.75 and gap 400, segment 0 is 7300
    // wide from the left and segment 1 is 2300 wide up to the right edge. The half is added to the
    // heights because they are negative, which shortens them too.
    const int32_t g = axisBreak->gap / 2;
    const LargeRectRec& frame = theChart.plotFrame;
    if (segment == 0) {
        axis->omega.value = GetAxisBreak(0, ascending, axis, axisBreak);
        *width = TruncLarge(*width * p - g);
        *height = TruncLarge(*height * p + g);
        *originX = frame.left;
        *originY = frame.bottom;
        return;
    }
    const bool log = axis->flags & kAxisFlagLog;
    if (axis->flags & kAxisFlagTime) {
        // These comparisons must come before the upper steps are copied in below, after which no
        // difference would be left to find. A differing step or count stops being automatic.
        if (axis->majorStep.value != axisBreak->upperMajor.value)
            axis->flags &= ~uint32_t(kAxisFlagAutoMajor);
        if (axis->minorCount != axisBreak->upperMinor)
            axis->flags &= ~uint32_t(kAxisFlagAutoMinor);
    }
    // Segment 1 may have its own major step: on a linear, ascending axis, when bit 0x1 is clear
    // and the stored step is not zero. Otherwise the axis's step is kept.
    if (!log && !(axisBreak->flags & 0x1) && axis->alpha.value < axis->omega.value && axisBreak->upperMajor.value != 0)
        axis->majorStep.value = axisBreak->upperMajor.value;
    if (!log && !(axisBreak->flags & 0x2))
        axis->minorCount = axisBreak->upperMinor;
    // Alpha changes last, since the direction test above and GetAxisBreak itself need the full
    // range.
    axis->alpha.value = GetAxisBreak(1, ascending, axis, axisBreak);
    *width = TruncLarge(*width * (1 - p) - g);
    *height = TruncLarge(*height * (1 - p) + g);
    *originX = SatLarge(int64_t(frame.right) - *width);
    *originY = SatLarge(int64_t(frame.top) - *height);
}

double GetAxisBreak(int16_t upper, int16_t ascending, const AxisRec* axis, const AxisBreakRec* axisBreak)
{
    const double lo = ascending ? axis->alpha.value : axis->omega.value;
    const double hi = ascending ? axis->omega.value : axis->alpha.value;
    const double span = hi - lo;
    // On a descending axis the break's ends swap roles. For 100 down to 0 with a break at 40 to
    // 60, segment 0 runs from 100 to 60 and segment 1 from 40 to 0.
    double bl = ascending ? axisBreak->breakLow.value : axisBreak->breakHigh.value;
    double bh = ascending ? axisBreak->breakHigh.value : axisBreak->breakLow.value;
    // Break ends are stored as plain values while a log axis's range is in decades, so 100 becomes
    // 2. Zero and negative ends have no logarithm and are left as they are.
    if (axis->flags & kAxisFlagLog) {
        if (bl > 0)
            bl = std::log10(bl);
        if (bh > 0)
            bh = std::log10(bh);
    }
    // A break end that does not lie within the range is replaced by a computed value; for 0 to 100
    // the two replacements are 49 and 51.
    if (!upper)
        return lo < bl ? bl : hi / 2 - span / 100;
    return bh < hi ? bh : hi / 2 + span / 100;
}

int16_t ExcludeValueFromBreak(double value, const AxisRec* axis)
{
    const double a = axis->alpha.value;
    const double o = axis->omega.value;
    // With an open alpha the value at alpha is excluded and the one at omega kept, in either
    // direction: for 0 to 10, 0 is out and 10 is in. Without the flag both ends are kept.
    if (axis->flags & kAxisFlagOpenAlpha)
        return ((o > a && (value <= a || value > o)) || (o <= a && (value < o || value >= a))) ? 1 : 0;
    return (value < std::min(a, o) || value > std::max(a, o)) ? 1 : 0;
}

uint32_t SaveAndSetClipFlag(const AxisRec* first, const AxisRec* second)
{
    // Returns the earlier state of this one bit, not the whole flag word, so a caller can put it
    // back. The flag is set here when either axis is broken and is not cleared otherwise.
    const uint32_t old = theGeneral.flags & kGeneralFlagClipBroken;
    if (AxisBreakCount(first) || AxisBreakCount(second))
        theGeneral.flags |= kGeneralFlagClipBroken;
    return old;
}

void SetUpBrokenClipRect(LargeRectRec* rect, const AxisRec* vertical, const AxisRec* horizontal)
{
    // With one broken axis the rectangle covers just the segments the records currently hold, so
    // both must be set to the wanted segment first. With none it is the whole plot frame.
    if (!AxisBreakCount(vertical) && !AxisBreakCount(horizontal)) {
        *rect = theChart.plotFrame;
        return;
    }
    rect->left = LargeOf(horizontal->alpha.value, horizontal);
    rect->right = LargeOf(horizontal->omega.value, horizontal);
    rect->bottom = LargeOf(vertical->alpha.value, vertical);
    rect->top = LargeOf(vertical->omega.value, vertical);
}

void ClearInvalidAxisBreak(AxisRec* axis)
{
    if (axis->breakCount <= 0)
        return;
    AxisBreakRec axisBreak;
    // If the break cannot be read the count is left alone, since there is nothing to judge it by.
    if (GetFormat(-kPartAxisBreak, axis->axisNumber, 0, &axisBreak, sizeof axisBreak) != 0)
        return;
    double low = axisBreak.breakLow.value;
    double high = axisBreak.breakHigh.value;
    if (axis->flags & kAxisFlagLog) {
        // A negative end has no place on a log axis, so the break is dropped before the logarithms
        // are taken.
        if (low < 0 || high < 0) {
            axis->breakCount = 0;
            return;
        }
        low = chLog10(low);
        high = chLog10(high);
    }
    const double alpha = axis->alpha.value;
    const double omega = axis->omega.value;
    // The break must lie within the range; touching an end is allowed. On a reversed axis omega is
    // the lower end. With 0 to 100, a break at 40 to 120 is dropped because 120 is above omega.
    const bool outside = (axis->flags & kAxisFlagReversed) ? (omega > low || high > alpha)
                                                            : (alpha > low || high > omega);
    if (outside)
        axis->breakCount = 0;
}

// ---- Dragging ------------------------------------------------------------------------------------------

int16_t DragAxis(DocWindow window, ElementTableHandle, ElementTableHandle parts, int16_t index, int32_t v, int32_t h,
                 int16_t, int16_t)
{
    // Axis lines of these chart types cannot be dragged.
    switch (theChartType) {
    case kChartTypeTimeLine:
    case kChartTypePolar:
    case kChartTypeTernary:
    case kChartTypeTernary2:
    case kChartTypeSpider: return 0;
    default: break;
    }
    if (!parts || !IsElementTable(parts) || index < 0 || index >= (*parts)->capacity)
        return 0;
    // Copied by value, so the later steps do not depend on the table entry staying in place while
    // the mouse is tracked.
    const ElementRec line = *ElementAt(parts, index);
    const int16_t axis = line.series;
    if (line.partId != -kPartAxis || axis < 1 || axis > 4)
        return 0;

    // Tracker modes: 2 keeps the mouse's horizontal (a horizontal line moves up and down), 3 its vertical.
    const uint8_t mode = axis == 3 || axis == 4 ? 2 : 3;
    TrackerRec t{};
    NewTrackerObject(&t);
    t.moving = 1;
    t.constraint = mode;
    t.anchor = LargePointRec{v, h};
    LargeToGrid(window, &t.anchor);
    t.image.type = kDrawingTypeLine;
    t.image.classProc = ProcedureID(LineClass);
    t.image.attr = line.attr;
    t.image.defRect = line.defRect;
    t.image.bounds = line.bounds;
    // Both rectangles start at the line's place, and the distance dragged is the difference
    // between currentRect and that place afterwards.
    t.startRect = t.currentRect = line.defRect;
    // When tracking reports nothing, the stored axis is left unchanged.
    if (!TrackMouse(window, &t))
        return 0;

    AxisRec record{};
    if (OSErr err = GetFormat(-kPartAxis, axis, 0, &record, sizeof record); err > 0)
        return err;
    record.axisNumber = axis;
    // Moving the line away from the middle of the plot frame lengthens the offset.
    const LargeRectRec& frame = theChart.plotFrame;
    // The sign follows GetAxisOffset, where a positive offset points outward. With the middle at
    // 5000, dragging a line from 1000 to 700 adds 300, and from 9000 to 9200 adds 200; a move
    // toward the middle subtracts.
    int64_t moved = 0;
    if (mode == 3) {
        const int64_t middle = (int64_t(frame.left) + frame.right) / 2;
        const int64_t from = line.defRect.left, to = t.currentRect.left;
        moved = middle < from ? to - from : from - to;
    } else {
        const int64_t middle = (int64_t(frame.top) + frame.bottom) / 2;
        const int64_t from = line.defRect.top, to = t.currentRect.top;
        moved = middle < from ? to - from : from - to;
    }
    // The distance adds to the offset already stored, since the line was drawn with that offset
    // applied.
    record.axisOffset = SatLarge(int64_t(record.axisOffset) + moved);
    if (OSErr err = SetFormat(-kPartAxis, axis, 0, &record, sizeof record); err > 0)
        return err;
    // The change is in the stored record; the line element itself is not moved here. Positive read
    // or write errors are returned through the same result.
    return 1;
}
