// SpiderAxes.cpp - spider chart axis records, axis lines, spokes, radius circles and ticks.
#include "chart/types2d/SpiderAxes.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/TickLists.h"
#include "chart/types2d/SpiderCharts.h"
#include "core/ListErrors.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Keeps only positive statuses, which count as failures here. A negative one, such as that of a
// defaulted read, becomes 0 and the caller carries on with the record it has.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : 0;
}

OSErr AddPoint(LargePointRec p)
{
    // The list takes the vertical coordinate first. A negative result is reported as lack of
    // memory.
    return AddPolyListItem(p.v, p.h) < 0 ? kChartErrNoMemory : 0;
}

// Closes the open item and, when it holds points, makes its polyline element: 0 or 4022.
OSErr FinishPolyline(int32_t item, const GraphicElement& graphic, int16_t partId, int16_t series)
{
    // An item that received no points, such as the minor pass of an axis without minor ticks,
    // yields no element and counts as success.
    if (ClosePolyListItem() <= 0)
        return 0;
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return kChartErrNoMemory;
    FinishPolyElement(index, item, graphic, partId, series);
    return 0;
}

double Direction(const SpiderBuildRec* state)
{
    // The sign multiplies the angle step between spokes. In BuildSpiderCategoryGrids angle 0
    // points up and growing angles turn right, so 1.0 runs clockwise.
    return (state->options.flags & kSpiderCounterClockwise) ? -1.0 : 1.0;
}

// Radius circles of one pass (major or minor) at axis 1's ticks, last tick first.
OSErr RadiusPass(SpiderBuildRec* state, const GridTickRec& format, bool major, int16_t partId)
{
    int32_t count = 0;
    const int32_t offset = TickArrayAt(1, &count);
    if (offset == 0)
        return kListNoItem;
    // With ascending ticks this makes the largest circle first, and the smaller ones follow it in
    // the element list.
    for (int32_t n = count - 1; n >= 0; --n) {
        const TickEntryRec entry = TickAt(offset, n);
        // A non-zero kind marks a major tick and zero a minor one, so each pass takes only its own
        // entries.
        if ((entry.kind != 0) != major)
            continue;
        // Radii count from the axis's alpha, not from zero: with alpha 10, a tick at 30 and a
        // horizontal scale of 50, r is 20 and the half-width 1000. InitSpiderAxis must have filled
        // the axis first.
        const double r = entry.value.value - state->axis.alpha.value;
        // The absolute value keeps the rectangle upright for a tick below alpha. It is taken in 64
        // bits because the most negative 32-bit number has no positive 32-bit counterpart;
        // SatLarge then limits the result.
        const int32_t rh = SatLarge(std::abs(int64_t(TruncLarge(r * state->hScale))));
        const int32_t rv = SatLarge(std::abs(int64_t(TruncLarge(r * state->vScale))));
        const int16_t index = NewChartElement(kDrawingTypeOval);
        if (index < 0)
            return kChartErrNoMemory;
        ElementRec* e = ElementAt(theEHH, index);
        // Order is top, left, bottom, right around the centre. Unequal half-axes make the circle
        // an ellipse.
        e->defRect = LargeRectRec{SatLarge(int64_t(state->centre.v) - rv), SatLarge(int64_t(state->centre.h) - rh),
                                  SatLarge(int64_t(state->centre.v) + rv), SatLarge(int64_t(state->centre.h) + rh)};
        e->attr.graphic = format.graphic;
        SetRectBounds(theEHH, index);
        SetChartInfo(index, partId, 1, 0);
    }
    return 0;
}

// The ticks of one axis and one pass into the open item.
OSErr CalcTickEnds(SpiderBuildRec* state, const GridTickRec& format, int32_t length, bool major)
{
    // Relies on the category and axis that BuildSpiderTicks has just set up with InitSpiderAxis.
    // The vector from the centre to the axis's omega end gives the direction to which the ticks
    // stand at right angles.
    const double angle = SpiderAngle(state, state->category);
    LargePointRec end{};
    PolarToLCS(state, state->axis.omega.value, angle, &end);
    const double dx = double(end.h) - state->centre.h;
    const double dy = double(end.v) - state->centre.v;
    const double d = std::sqrt(dx * dx + dy * dy);
    const int16_t tickLength = int16_t(length);
    // Style bit 0x1 extends the tick to one side of the axis and 0x2 to the other, by way of the
    // negative length. A clear bit gives length 0, hence no offset, and that end of the tick lies
    // on the axis line.
    const LargePointRec outside =
        DoRadialTickOffset((format.style & 0x1) ? tickLength : 0, 1, d, dx, dy);
    const LargePointRec inside = DoRadialTickOffset((format.style & 0x2) ? -tickLength : 0, 1, d, dx, dy);
    // With a common axis the ticks of axis 1 are used for each spoke, but still placed along the
    // spoke's own angle.
    const int16_t axis = (state->options.flags & kSpiderCommonAxis) ? 1 : state->category;
    int32_t count = 0;
    const int32_t offset = TickArrayAt(axis, &count);
    if (offset == 0)
        return kListNoItem;
    for (int32_t n = 0; n < count; ++n) {
        const TickEntryRec entry = TickAt(offset, n);
        if ((entry.kind != 0) != major)
            continue;
        LargePointRec t{};
        PolarToLCS(state, entry.value.value, angle, &t);
        const LargePointRec a{SatLarge(int64_t(t.v) + outside.v), SatLarge(int64_t(t.h) + outside.h)};
        const LargePointRec b{SatLarge(int64_t(t.v) + inside.v), SatLarge(int64_t(t.h) + inside.h)};
        // On failure the item is left open here; BuildSpiderTicks closes it.
        if (OSErr err = AddPoint(a))
            return err;
        if (OSErr err = AddPoint(b))
            return err;
    }
    return 0;
}

}  // namespace

OSErr MakeSpiderAxisFormats()
{
    if (theChartType != kChartTypeSpider)
        return 0;
    for (int16_t i = 1; i <= theNumCategories; ++i) {
        AxisRec axis{};
        // A defaulted read is accepted, so the store below turns the defaults into a stored record
        // for that category.
        if (OSErr err = Positive(GetFormat(-kPartAxis, i, 0, &axis, sizeof axis)))
            return err;
        // Only zero is replaced; another value already chosen for the axis is kept.
        if (axis.axisOn == 0)
            axis.axisOn = 1;
        if (OSErr err = Positive(SetFormat(-kPartAxis, i, 0, &axis, sizeof axis)))
            return err;
    }
    return 0;
}

LargePointRec DoRadialTickOffset(int32_t length, int16_t direction, double d, double dx, double dy)
{
    // Written as a negated test so that NaN is caught as well. An axis whose end falls on the
    // centre has no direction, and its ticks get no offset.
    if (!(d > 0) || !std::isfinite(d))
        return LargePointRec{};
    const double k = length / d;
    // Turns the direction by a right angle and scales it to the length; the fields are vertical,
    // then horizontal. For dx 300, dy -400, d 500 and length 50, k is 0.1 and the offset is 30
    // down and 40 right. Another direction value gives the opposite side.
    if (direction == 1)
        return LargePointRec{TruncLarge(dx * k + 0.5), TruncLarge(-dy * k + 0.5)};
    return LargePointRec{TruncLarge(-dx * k + 0.5), TruncLarge(dy * k + 0.5)};
}

OSErr BuildSpiderAxes(SpiderBuildRec* state)
{
    if (state->options.flags & kSpiderNoAxes)
        return 0;
    for (int16_t i = 1; i <= theNumCategories; ++i) {
        // Must be set before InitSpiderAxis, which takes only the state and so learns from it
        // which axis to prepare.
        state->category = i;
        if (OSErr err = InitSpiderAxis(state))
            return err;
        state->lineStart = state->centre;
        PolarToLCS(state, state->axis.omega.value, SpiderAngle(state, i), &state->lineEnd);
        const int16_t index = NewChartElement(kDrawingTypeLine);
        if (index < 0)
            return kChartErrNoMemory;
        ElementRec* e = ElementAt(theEHH, index);
        // Holds the line's two end points, not a sorted box: for a spoke pointing up, the second
        // vertical value is smaller than the first.
        e->defRect = LargeRectRec{state->lineStart.v, state->lineStart.h, state->lineEnd.v, state->lineEnd.h};
        e->attr.graphic = state->axis.graphic;
        SetLineBounds(theEHH, index);
        SetChartInfo(index, -kPartAxis, i, 0);
    }
    // Leaves the category one past the last after a full run; an early return leaves it at the
    // category that failed.
    state->category = int16_t(theNumCategories + 1);
    return 0;
}

OSErr BuildSpiderCategoryGrids(SpiderBuildRec* state)
{
    if (!(state->options.flags & kSpiderCategoryGrids))
        return 0;
    GridTickRec format{};
    if (OSErr err = Positive(GetFormat(-kPartGridTick3, 3, 0, &format, sizeof format)))
        return err;
    const LargeRectRec frame = theChart.plotFrame;
    // Unit scales: radius 1 reaches the ellipse inscribed in the frame, whatever the axes' alphas.
    const double hScale = double((int64_t(frame.right) - frame.left) / 2);
    const double vScale = double((int64_t(frame.bottom) - frame.top) / 2);
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kChartErrNoMemory;
    const int16_t n = theNumCategories;
    for (int16_t i = 1; i <= n; ++i) {
        state->category = i;
        // The half step puts each line midway through its category's sector: with four categories
        // and a start angle of 0 the first clockwise line is at 45 degrees and the next at 135.
        // Without categories the loop does not run, so there is no division by zero.
        const double t = Direction(state) * 2 * kPi * (i - 0.5) / n + state->startAngle;
        const LargePointRec end{TruncLarge(-std::cos(t) * vScale + state->centre.v + 0.5),
                                TruncLarge(std::sin(t) * hScale + state->centre.h + 0.5)};
        // The centre is added again for each line, so one polyline element can carry all of them.
        OSErr err = AddPoint(state->centre);
        if (err == 0)
            err = AddPoint(end);
        if (err) {
            // The item must be closed before leaving, or the polygon list would be left with an
            // item open.
            ClosePolyListItem();
            return err;
        }
    }
    state->category = int16_t(n + 1);
    return FinishPolyline(item, format.graphic, -kPartGridTick3, 3);
}

OSErr BuildSpiderRadiusGrids(SpiderBuildRec* state)
{
    // The circles are measured on axis 1 alone, so its record and scales are loaded into the state
    // before either pass.
    state->category = 1;
    if (OSErr err = InitSpiderAxis(state))
        return err;
    GridTickRec major{}, minor{};
    if (OSErr err = Positive(GetFormat(-kPartGridTick3, 1, 0, &major, sizeof major)))
        return err;
    if (OSErr err = Positive(GetFormat(-kPartGridTick4, 1, 0, &minor, sizeof minor)))
        return err;
    if (int16_t stop = Stop())
        return stop;
    // Minor circles are made before major ones, so the major circles come later in the element
    // list.
    if (state->options.flags & kSpiderRadiusMinorGrids)
        if (OSErr err = RadiusPass(state, minor, false, -kPartGridTick4))
            return err;
    if (int16_t stop = Stop())
        return stop;
    if (state->options.flags & kSpiderRadiusMajorGrids)
        if (OSErr err = RadiusPass(state, major, true, -kPartGridTick3))
            return err;
    return 0;
}

OSErr BuildSpiderTicks(SpiderBuildRec* state)
{
    const int16_t flags = state->options.flags;
    if (flags & kSpiderNoAxes)
        return 0;
    for (int16_t i = 1; i <= theNumCategories; ++i) {
        if (int16_t stop = Stop())
            return stop;
        state->category = i;
        if (OSErr err = InitSpiderAxis(state))
            return err;
        // Indexed by pass: slot 0 holds the minor format and slot 1 the major one, although the
        // major is read first.
        GridTickRec formats[2]{};
        TickLengthRec lengths{};
        if (OSErr err = GetSpiderTickFormat(-kPartGridTick5, i, &formats[1], flags))
            return err;
        if (OSErr err = GetSpiderTickFormat(-kPartGridTick6, i, &formats[0], flags))
            return err;
        if (OSErr err = GetSpiderTickLengthFormat(i, &lengths, flags))
            return err;
        for (int pass = 0; pass < 2; ++pass) {   // minor, then major
            const GridTickRec& format = formats[pass];
            // With neither side asked for, both ends of each tick would coincide, so the pass is
            // skipped before an item is opened.
            if (!(format.style & 0x3))
                continue;
            const int32_t item = OpenPolyListItem();
            if (item < 0)
                return kChartErrNoMemory;
            const bool major = pass == 1;
            if (OSErr err = CalcTickEnds(state, format, major ? lengths.major : lengths.minor, major)) {
                ClosePolyListItem();
                return err;
            }
            // FinishPolyline closes the item itself, so its error path needs no close, unlike the
            // one above.
            if (OSErr err = FinishPolyline(item, format.graphic, major ? -kPartGridTick5 : -kPartGridTick6, i))
                return err;
        }
    }
    state->category = int16_t(theNumCategories + 1);
    return 0;
}
