// PolarCharts.cpp - polar charts (type 22): build state, coordinate conversion, radius circles, angle spokes
// and ticks, radial axes and their ticks, and the type's table procedures.
//
// Invariants:
//  (1) Every conversion goes through UserToPolar; a radius axis with omega == alpha maps every radius to the
//      centre and every circle to radius 0: no division by the empty range.
//  (2) Tick entries are read through TickAt from the offsets InitPolarGridsTicks took; theTickList is not
//      changed during a build, so the offsets stay valid.
//  (3) A grid or tick item that closes with no points makes no element.
#include "chart/types2d/PolarCharts.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBacks.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/Symbols.h"
#include "chart/engine/TickLists.h"
#include "chart/types2d/Lines.h"
#include "chart/types2d/PolarLabels.h"
#include "chart/types2d/SpiderAxes.h"
#include "core/ListErrors.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/ArcClass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr uint32_t kCircleFlags = kElemFlagArcNoStartSide | kElemFlagArcNoEndSide;   // 0x1800

// Grid-tick style bits.
constexpr uint32_t kStyleOutside = 0x1;
constexpr uint32_t kStyleInside = 0x2;
constexpr uint32_t kStyleGrid = 0x8;

// Only a positive status from GetFormat counts as a failure here; zero and negative results both
// come back as noErr, so callers need just one test against noErr.
OSErr ReadRecord(int16_t partId, int16_t series, int16_t category, void* record, int32_t size)
{
    const OSErr err = GetFormat(partId, series, category, record, size);
    return err > 0 ? err : OSErr(noErr);
}

// (r - alpha) / (omega - alpha) of the radius axis; 0 for an empty range or a value that is not finite.
double RadiusFraction(const PolarBuildRec* state, double r)
{
    // The fraction is not clamped: a radius below alpha gives a negative value and one past omega
    // gives more than 1. With alpha 2 and omega 10, r = 4 gives 2 / 8 = 0.25.
    const double alpha = state->radiusAxis.alpha.value;
    const double range = state->radiusAxis.omega.value - alpha;
    if (range == 0 || !std::isfinite(range))
        return 0;
    const double f = (r - alpha) / range;
    return std::isfinite(f) ? f : 0;
}

// Bit 0 of kind separates major from minor entries. The passes compare this with their own
// majorPass, so one walk of the list picks up one sort only.
bool IsMajor(const TickEntryRec& entry)
{
    return (entry.kind & 0x1) != 0;
}

// The angle-axis value at which slot points: u = angle alpha - d x start angle lies straight up.
void SetSlots(PolarBuildRec* state)
{
    // Putting u into UserToPolar gives the screen angle d x (u - alpha) + start = 0, which is
    // straight up, because d x d is 1. The angle axis, the options and direction must therefore be
    // in the state before this runs.
    const double d = state->direction;
    const double u = state->angleAxis.alpha.value - d * state->options.startAngle.value;
    // The quarter turns are multiplied by d so that a slot keeps its screen side whichever way
    // angles grow. With alpha 0, start angle 90 and d = -1, u is 90, and the slots down, up, left
    // and right get the values 270, 90, 180 and 0.
    const double values[kPolarSlotCount] = {u - 180 * d, u, u - 90 * d, u + 90 * d, state->angleAxis.alpha.value,
                                            state->angleAxis.omega.value};
    for (int16_t i = 0; i < kPolarSlotCount; ++i) {
        // The low six option bits are laid out in slot order, so bit i selects slot i;
        // kPolarAxisRight, 0x008, is 1 << 3 and selects slot 3.
        state->slots[i].mask = uint32_t(1) << i;
        state->slots[i].value = values[i];
    }
}

LargePointRec Plus(LargePointRec a, LargePointRec b)
{
    // The sums are formed in 64 bits and then go through SatLarge, so adding a tick offset to a
    // point near the end of the coordinate range cannot overflow a 32-bit integer.
    return LargePointRec{SatLarge(int64_t(a.v) + b.v), SatLarge(int64_t(a.h) + b.h)};
}

OSErr AddPoint(LargePointRec p, int32_t* count)
{
    // The point list takes the vertical coordinate first. The count goes up only after a
    // successful append, since FinishItem relies on it to tell an empty item from a filled one.
    if (AddPolyListItem(p.v, p.h) < 0)
        return kChartErrNoMemory;
    ++*count;
    return noErr;
}

// Closes the open item and, when it holds points, makes its polyline element.
OSErr FinishItem(PolarBuildRec* state, int32_t count, int16_t series)
{
    // The item is closed before the count is tested, so an item without points does not stay open.
    // The element made afterwards takes its look, part id and points from current, partId and
    // polyItem, which the caller must have set for this pass.
    ClosePolyListItem();
    if (count == 0)
        return noErr;
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return kChartErrNoMemory;
    state->element = index;
    FinishPolyElement(index, state->polyItem, state->current.graphic, int16_t(-state->partId), series);
    return noErr;
}

OSErr OpenItem(PolarBuildRec* state)
{
    state->polyItem = OpenPolyListItem();
    return state->polyItem < 0 ? OSErr(kChartErrNoMemory) : OSErr(noErr);
}

// Whether the pass of the current item (grids pass, major pass, angle or radius items) is off.
bool SkipThisPolarItem(const PolarBuildRec* state)
{
    // The index follows the order of the format constants: 4 for the radius axis, 2 for ticks, 1
    // for major. A major radius tick gives 4 + 2 + 1 = 7, which is kPolarRadiusMajorTick. The
    // loops must set angleItems, gridsPass and majorPass before asking.
    const int base = state->angleItems ? 0 : 4;
    const int which = base + (state->gridsPass ? 0 : 2) + (state->majorPass ? 1 : 0);
    const uint32_t style = state->formats[which].style;
    if (state->gridsPass)
        return !(style & kStyleGrid);
    // A tick pass is dropped only when both side bits are clear; one of them is enough to build
    // the ticks.
    return !(style & (kStyleOutside | kStyleInside));
}

// One spoke (grids) or short spoke inward from the outer circle (ticks) at angle value a.
OSErr AddAngleGrid(PolarBuildRec* state, double a, int32_t* count)
{
    const double alpha = state->radiusAxis.alpha.value;
    const double omega = state->radiusAxis.omega.value;
    // A spoke runs from omega all the way in to alpha, the centre. For ticks the inner end is
    // replaced below.
    double inner = alpha;
    if (!state->gridsPass) {
        // Tick length is measured in radius values, one major step for a minor tick and two for a
        // major one. On a 0 to 10 axis with step 2, major ticks run from 10 to 6 and minor ones
        // from 10 to 8. The step's sign is dropped because the direction inward is decided on the
        // next line.
        const double step = std::fabs(state->radiusAxis.majorStep.value) * (state->majorPass ? 2 : 1);
        // The inner end is held at alpha, so a long step cannot push the tick through the centre
        // to the far side: omega 10 with step 6 would give -2 for a major tick and stops at 0.
        // When omega lies below alpha, inward means growing values, hence the second branch.
        inner = omega >= alpha ? std::max(alpha, omega - step) : std::min(alpha, omega + step);
    }
    LargePointRec outer{}, inside{};
    UserToPolar(state, omega, a, &outer);
    UserToPolar(state, inner, a, &inside);
    OSErr err = AddPoint(outer, count);
    if (err == noErr)
        err = AddPoint(inside, count);
    return err;
}

OSErr DoOneAngleItem(PolarBuildRec* state)
{
    // The style test comes before OpenItem, so a pass that is switched off leaves the point list
    // untouched.
    if (SkipThisPolarItem(state))
        return noErr;
    OSErr err = OpenItem(state);
    if (err != noErr)
        return err;
    // The radius offset of 4 is absent here because this function handles angle items only; the
    // index otherwise matches the one in SkipThisPolarItem.
    const int which = (state->gridsPass ? 0 : 2) + (state->majorPass ? 1 : 0);
    state->current = state->formats[which];
    state->partId = int16_t(state->gridsPass ? (state->majorPass ? 3 : 4) : (state->majorPass ? 5 : 6));
    int32_t count = 0;
    const int32_t n = state->angleTickCount;
    for (int32_t i = 0; i < n && err == noErr; ++i) {
        const TickEntryRec entry = TickAt(state->angleTicks, i);
        if (IsMajor(entry) != (state->majorPass != 0))
            continue;
        // The first and last entries answer to their own option bits, for ticks as well as spokes.
        // On a full 0 to 360 circle both point the same way, so setting both bits would build that
        // spoke twice. Minor entries at the ends are not affected.
        if (state->majorPass && i == 0 && !(state->options.flags & kPolarFirstSpoke))
            continue;
        if (state->majorPass && i == n - 1 && !(state->options.flags & kPolarLastSpoke))
            continue;
        err = AddAngleGrid(state, entry.value.value, &count);
    }
    if (err != noErr) {
        // The open item is closed on failure too, so that a later OpenPolyListItem does not find
        // this one still open. No element is made from the points collected so far.
        ClosePolyListItem();
        return err;
    }
    // All the spokes or ticks of one pass share a single element, tagged with series 1 for the
    // angle axis.
    return FinishItem(state, count, 1);
}

// The radial-axis ticks of one slot and pass.
OSErr DoOneRadiusTickItem(PolarBuildRec* state)
{
    if (SkipThisPolarItem(state))
        return noErr;
    OSErr err = OpenItem(state);
    if (err != noErr)
        return err;
    const GridTickRec& format = state->formats[state->majorPass ? kPolarRadiusMajorTick : kPolarRadiusMinorTick];
    const double slotValue = state->slots[state->slot].value;
    // CalcRadialTickOffsets: perpendicular to the axis (the spider's tick offset), to the side GetOutsideDir
    // names.
    LargePointRec outer{};
    // The outer end of the axis gives its direction on the screen. One direction serves all ticks
    // of the slot, so the two offsets are computed once and then added to each tick's position.
    UserToPolar(state, state->radiusAxis.omega.value, slotValue, &outer);
    const double dx = double(outer.h) - state->centre.h;
    const double dy = double(outer.v) - state->centre.v;
    const double l = std::sqrt(dx * dx + dy * dy);
    const int32_t length = state->majorPass ? state->radiusTickLength.major : state->radiusTickLength.minor;
    // The two sides are independent: a tick with both style bits crosses the axis, and a side
    // whose bit is clear gets length 0. Both lengths come from the tick-length record of axis 3.
    const int32_t outside = (format.style & kStyleOutside) ? length : 0;
    const int32_t inside = (format.style & kStyleInside) ? length : 0;
    // The same dir is used for both offsets; the inside one gets the negated length and so lands
    // on the opposite side of the axis.
    const int16_t dir = GetOutsideDir(state, state->slot);
    state->outsideOffset = DoRadialTickOffset(outside, dir, l, dx, dy);
    // -inside, computed wide: a stored length of INT32_MIN stays in range.
    state->insideOffset = DoRadialTickOffset(SatLarge(-int64_t(inside)), dir, l, dx, dy);

    state->current = format;
    state->partId = int16_t(state->majorPass ? 5 : 6);
    int32_t count = 0;
    for (int32_t i = 0; i < state->radiusTickCount && err == noErr; ++i) {
        const TickEntryRec entry = TickAt(state->radiusTicks, i);
        if (IsMajor(entry) != (state->majorPass != 0))
            continue;
        LargePointRec t{};
        // The slot's angle value is held fixed while the radius varies, which puts each tick's
        // base on the axis line that BuildPolarAxes draws for the same slot.
        UserToPolar(state, entry.value.value, slotValue, &t);
        err = AddPoint(Plus(t, state->outsideOffset), &count);
        if (err == noErr)
            err = AddPoint(Plus(t, state->insideOffset), &count);
    }
    if (err != noErr) {
        ClosePolyListItem();
        return err;
    }
    return FinishItem(state, count, 3);
}

// Default records.

bool SpecialColours()
{
    return (theGeneral.flags & kGeneralFlagSpecialColors) != 0;
}

OSErr DefaultPolarGridTick(FormatRequestRec* request, int16_t part)
{
    // Starting from a zeroed record leaves fields that no case sets at 0. The default graphic and
    // the special pen colour come first, so the cases below can override pattern and width without
    // losing the colour.
    GridTickRec record{};
    GetDefaultGraphic(&record.graphic, 0);
    if (SpecialColours())
        record.graphic.lineColor = kSpecialPenColor;
    record.shown = 1;
    switch (part) {
    case 3:
        record.graphic.fillPattern = 1;
        record.graphic.penWidth = 128;
        // Series 1 is the angle axis, so a new chart gets major circles but no spokes. Minor grids
        // are off for both axes, and ticks are on and point inward.
        record.style = request->series == 1 ? 0 : kStyleGrid;
        break;
    case 4:
        record.graphic.fillPattern = 1;
        record.graphic.linePattern = 3;
        record.graphic.penWidth = 64;
        record.style = 0;
        break;
    case 5:
        record.style = kStyleInside;
        record.graphic.penWidth = 128;
        break;
    default:
        record.style = kStyleInside;
        record.graphic.penWidth = 64;
        break;
    }
    return AnswerDefault(request, &record, sizeof record);
}

OSErr DefaultPolarAxis(FormatRequestRec* request)
{
    AxisRec record{};
    // Series 3 asks for the radius axis; any other series gets the angle axis defaults.
    const bool radius = request->series == 3;
    record.flags = (radius ? kAxisFlagRadial : kAxisFlagAngular) | kAxisFlagValue | kAxisFlagAutoAlpha
                   | kAxisFlagAutoOmega | kAxisFlagAutoMajor | kAxisFlagAutoMinor;
    // The defaults give a radius from 0 to 10 in steps of 2 and angles from 0 to 360 in steps of
    // 60. The automatic flags are set for both ends and both steps as well.
    record.omega.value = radius ? 10 : 360;
    record.alpha.value = 0;
    record.majorStep.value = radius ? 2 : 60;
    record.minorCount = int16_t(radius ? 4 : 6);
    record.axisOn = 1;
    GetDefaultGraphic(&record.graphic, 0);
    if (SpecialColours())
        record.graphic.lineColor = kSpecialPenColor;
    return AnswerDefault(request, &record, sizeof record);
}

}  // namespace

OSErr InitPolarGridsTicks(PolarBuildRec* state)
{
    *state = PolarBuildRec{};
    struct Read {
        int16_t partId, series;
        void* record;
        int32_t size;
    };
    // The records are read in table order and the first failure ends the function, leaving the
    // state partly filled. Angle records use series 1 and radius records series 3; the size must
    // match the field that each pointer names.
    const Read reads[] = {
        {-kPartAxis, 1, &state->angleAxis, sizeof state->angleAxis},
        {-kPartGridTick3, 1, &state->formats[kPolarAngleMajorGrid], sizeof(GridTickRec)},
        {-kPartGridTick4, 1, &state->formats[kPolarAngleMinorGrid], sizeof(GridTickRec)},
        {-kPartGridTick5, 1, &state->formats[kPolarAngleMajorTick], sizeof(GridTickRec)},
        {-kPartGridTick6, 1, &state->formats[kPolarAngleMinorTick], sizeof(GridTickRec)},
        {-kPartAxis, 3, &state->radiusAxis, sizeof state->radiusAxis},
        {-kPartGridTick3, 3, &state->formats[kPolarRadiusMajorGrid], sizeof(GridTickRec)},
        {-kPartGridTick4, 3, &state->formats[kPolarRadiusMinorGrid], sizeof(GridTickRec)},
        {-kPartGridTick5, 3, &state->formats[kPolarRadiusMajorTick], sizeof(GridTickRec)},
        {-kPartGridTick6, 3, &state->formats[kPolarRadiusMinorTick], sizeof(GridTickRec)},
        {kPartPolarOptions74, 0, &state->options, sizeof state->options},
        {-kPartShowValues70, 1, &state->angleLabel, kPolarLabelRecordSize},
        {-kPartShowValues70, 3, &state->radiusLabel, kPolarLabelRecordSize},
    };
    for (const Read& r : reads)
        if (OSErr err = ReadRecord(r.partId, r.series, 0, r.record, r.size); err != noErr)
            return err;
    // The axis numbers are set after the reads because ReadRecord writes over the whole axis
    // records.
    state->angleAxis.axisNumber = 1;
    state->radiusAxis.axisNumber = 3;

    state->angleTicks = TickArrayAt(1, &state->angleTickCount);
    state->radiusTicks = TickArrayAt(3, &state->radiusTickCount);
    // An offset of 0 means that the axis has no tick list. Both lists are required, even when
    // every grid and tick is switched off.
    if (state->angleTicks == 0 || state->radiusTicks == 0)
        return kListNoItem;

    // Without the clockwise bit the direction is -1. It has to be settled before SetSlots, which
    // multiplies by it.
    state->direction = int16_t((state->options.flags & kPolarClockwise) ? 1 : -1);
    SetSlots(state);
    if (OSErr err = ReadRecord(-kPartTickLength, 1, 0, &state->angleTickLength, sizeof state->angleTickLength))
        return err;
    return ReadRecord(-kPartTickLength, 3, 0, &state->radiusTickLength, sizeof state->radiusTickLength);
}

OSErr AdjustPolarGridsTicks(PolarBuildRec* state)
{
    const LargeRectRec& frame = theChart.plotFrame;
    // The differences and sums are widened to 64 bits because two valid 32-bit edges can overflow
    // when combined. Halves are truncated: left 100 and right 501 give a radius of 200 and a
    // centre at 300.
    state->hRadius = int32_t((int64_t(frame.right) - frame.left) / 2);
    state->vRadius = int32_t((int64_t(frame.bottom) - frame.top) / 2);
    state->centre.v = int32_t((int64_t(frame.top) + frame.bottom) / 2);
    state->centre.h = int32_t((int64_t(frame.left) + frame.right) / 2);
    state->circleCentre = state->centre;
    state->circleFlags = kCircleFlags;
    return noErr;
}

void UserToPolar(const PolarBuildRec* state, double r, double a, LargePointRec* point)
{
    // With alpha 0, start angle 90 and d = -1, value 0 gives 90 degrees, which points right, and
    // value 90 gives 0 degrees, straight up. The values are degrees, so they are converted before
    // the sine and cosine.
    const double t = (state->direction * (a - state->angleAxis.alpha.value) + state->options.startAngle.value)
                     / kDegreesPerRadian;
    // sin(t) x (r - alpha) x radius / (omega - alpha), in that order; an empty range gives the centre.
    const double alpha = state->radiusAxis.alpha.value;
    const double range = state->radiusAxis.omega.value - alpha;
    double h = 0, v = 0;
    if (range != 0 && std::isfinite(range)) {
        h = std::sin(t) * (r - alpha) * state->hRadius / range;
        // Vertical coordinates grow downward, so the cosine is negated to make angle 0 point up.
        // Horizontal and vertical radii are scaled separately, which turns circles into ellipses
        // when the frame is not square.
        v = -std::cos(t) * (r - alpha) * state->vRadius / range;
        // Both offsets are cleared when either one is not finite, so a bad value lands exactly on
        // the centre and not somewhere along one axis.
        if (!std::isfinite(h) || !std::isfinite(v))
            h = v = 0;
    }
    point->h = TruncLarge(h + state->centre.h + 0.5);
    point->v = TruncLarge(v + state->centre.v + 0.5);
}

void SetRadius(PolarBuildRec* state, double r)
{
    // The radii use the same fraction as UserToPolar, so a circle meets the spokes and axes at the
    // same radius value, apart from rounding. Halfway along the axis with hRadius 200 gives 100.
    const double f = RadiusFraction(state, r);
    state->circleHRadius = TruncLarge(f * state->hRadius);
    state->circleVRadius = TruncLarge(f * state->vRadius);
    state->startAngle = TruncLarge(256 * state->options.startAngle.value);
    // A start angle of 90 gives 23040. A full 360 degree range with d = -1 then ends at 23040 -
    // 92160 = -69120; the end is left below the start and not normalised, because the sign carries
    // the sweep direction.
    state->endAngle = TruncLarge(state->startAngle
                                 + 256 * (state->angleAxis.omega.value - state->angleAxis.alpha.value)
                                       * state->direction);
}

int16_t GetOutsideDir(const PolarBuildRec* state, int16_t slot)
{
    // Slots 0 to 3 are fixed on the screen and have fixed sides. Slots 4 and 5 lie on the two ends
    // of the angle range, so their sides are opposite to each other and swap when the direction
    // does.
    switch (slot) {
    case 0:
    case 3: return 1;
    case 1:
    case 2: return -1;
    case 4: return int16_t(state->direction == 1 ? -1 : 1);
    case 5: return int16_t(state->direction == 1 ? 1 : -1);
    default: return 0;
    }
}

OSErr DoPolarRadiusGridLoop(PolarBuildRec* state)
{
    // Minor circles are made before major ones, so the major circles come later in the display
    // list.
    for (int16_t major = 0; major <= 1; ++major) {
        const GridTickRec& format = state->formats[major ? kPolarRadiusMajorGrid : kPolarRadiusMinorGrid];
        if (!(format.style & kStyleGrid))
            continue;
        state->majorPass = major;
        state->current = format;
        state->partId = int16_t(major ? 3 : 4);
        // The list is walked from its last entry down to index 1; entry 0 makes no circle.
        for (int32_t i = state->radiusTickCount - 1; i >= 1; --i) {
            const TickEntryRec entry = TickAt(state->radiusTicks, i);
            if (IsMajor(entry) != (major != 0))
                continue;
            SetRadius(state, entry.value.value);
            // The tick index doubles as the category of the circle, both for looking up its own
            // format and for tagging the element. It is capped because categories are 16-bit.
            const int16_t category = int16_t(std::min<int32_t>(i, INT16_MAX));
            // A single circle may carry a format of its own; without one the axis's record is used.
            GridTickRec own = format;
            // GetFormat is called directly here, since a positive status only means falling back
            // to the axis's record and must not stop the build.
            if (GetFormat(int16_t(-state->partId), 3, category, &own, sizeof own) <= 0)
                state->current = own;
            const int16_t index = NewChartElement(kDrawingTypeArc);
            if (index < 0)
                return kChartErrNoMemory;
            state->element = index;
            // The element is looked up only after NewChartElement has made it. Its radii and
            // angles are stored before SetArcBounds, which works from the table entry.
            ElementRec* e = ElementAt(theEHH, index);
            e->attr.graphic = state->current.graphic;
            e->origin = state->circleCentre;
            e->typeData[kArcHRadius] = state->circleHRadius;
            e->typeData[kArcVRadius] = state->circleVRadius;
            e->typeData[kArcStartAngle] = state->startAngle;
            e->typeData[kArcEndAngle] = state->endAngle;
            e->flags |= state->circleFlags;
            SetChartInfo(index, int16_t(-state->partId), 3, category);
            SetArcBounds(theEHH, index);
            // Restoring the axis's record keeps one circle's own format from carrying over to the
            // next circle that has none.
            state->current = format;
        }
    }
    return noErr;
}

OSErr DoPolarAngleGridLoop(PolarBuildRec* state)
{
    // This flag makes SkipThisPolarItem look at the angle half of the formats.
    state->angleItems = 1;
    // Ticks are built before spokes, and within each the minor pass comes before the major one.
    for (int16_t grids = 0; grids <= 1; ++grids) {
        state->gridsPass = grids;
        for (int16_t major = 0; major <= 1; ++major) {
            state->majorPass = major;
            if (OSErr err = DoOneAngleItem(state); err != noErr)
                return err;
        }
    }
    state->gridsPass = 1;
    return noErr;
}

OSErr DoPolarRadiusTickLoop(PolarBuildRec* state)
{
    state->angleItems = 0;
    state->gridsPass = 0;
    for (int16_t slot = 0; slot < kPolarSlotCount; ++slot) {
        // Slots are independent option bits, so several axes can be on at once and each gets its
        // own set of ticks. With no bit set the loop builds nothing and still returns noErr.
        if (!(state->options.flags & state->slots[slot].mask))
            continue;
        state->slot = slot;
        for (int16_t major = 0; major <= 1; ++major) {
            state->majorPass = major;
            if (OSErr err = DoOneRadiusTickItem(state); err != noErr)
                return err;
        }
    }
    return noErr;
}

OSErr BuildPolarGridsTicks(PolarBuildRec* state, int16_t pass)
{
    state->gridsPass = pass;
    // Centre and radii are computed before either pass, because every conversion of a radius or
    // angle value depends on them.
    if (OSErr err = AdjustPolarGridsTicks(state); err != noErr)
        return err;
    // Pass 0 is kept apart so that the radial-axis ticks can be added after the circles and spokes
    // of pass 1.
    if (pass == 0)
        return DoPolarRadiusTickLoop(state);
    if (OSErr err = DoPolarRadiusGridLoop(state); err != noErr)
        return err;
    return DoPolarAngleGridLoop(state);
}

OSErr BuildPolarAxes(PolarBuildRec* state)
{
    for (int16_t slot = 0; slot < kPolarSlotCount; ++slot) {
        if (!(state->options.flags & state->slots[slot].mask))
            continue;
        state->slot = slot;
        const int16_t index = NewChartElement(kDrawingTypeLine);
        if (index < 0)
            return kChartErrNoMemory;
        state->element = index;
        LargePointRec from{}, to{};
        // Alpha maps to the centre and omega to the ellipse, so the line spans the whole radius.
        // This needs the centre and radii that AdjustPolarGridsTicks left in the state.
        UserToPolar(state, state->radiusAxis.alpha.value, state->slots[slot].value, &from);
        UserToPolar(state, state->radiusAxis.omega.value, state->slots[slot].value, &to);
        ElementRec* e = ElementAt(theEHH, index);
        e->attr.graphic = state->radiusAxis.graphic;
        // The rectangle holds the two end points, start in top and left, end in bottom and right,
        // and is not put in order. For an axis pointing up, the bottom value is smaller than the
        // top.
        e->defRect = LargeRectRec{from.v, from.h, to.v, to.h};
        SetRectBounds(theEHH, index);
        SetChartInfo(index, -kPartAxis, 3, 0);
    }
    return noErr;
}

OSErr BuildPolarChart()
{
    PolarBuildRec state{};
    OSErr err = InitPolarGridsTicks(&state);
    if (err != noErr)
        return err;
    if (!(theGeneral.flags & kGeneralFlagDataOnly)) {
        // The assignments are chained so that the first failure stops the remaining steps;
        // elements already made are left in the list. The grid passes come before BuildPolarAxes
        // because they set the geometry it uses.
        if ((err = BuildPolarBack(&state)) != noErr || (err = BuildPolarGridsTicks(&state, 1)) != noErr
            || (err = BuildPolarGridsTicks(&state, 0)) != noErr || (err = BuildPolarAxes(&state)) != noErr
            || (err = BuildPolarLabels(&state)) != noErr)
            return err;
    }
    // The data steps run in both cases, so a data-only chart still needs the records and tick
    // lists that InitPolarGridsTicks demands.
    if ((err = BuildLines(0)) != noErr || (err = BuildSymbols(0)) != noErr)
        return err;
    return BuildValues(0);
}

OSErr FormatPolarChart()
{
    struct PartEntry {
        int16_t partId, series;
        int32_t size;
    };
    static constexpr PartEntry kParts[] = {{1, 0, 58},    {-2, 3, 166}, {-2, 1, 166}, {-3, 3, 36},
                                           {-3, 1, 36},   {-5, 3, 36},  {-5, 1, 36},  {-6, 1, 36},
                                           {-6, 3, 36},   {-44, 1, 40}, {-44, 3, 40}};
    // A failing entry ends the loop, and the parts before it keep the format they were given.
    for (const PartEntry& p : kParts)
        if (OSErr err = InitPartFormat(p.partId, p.series, 0, p.size); err != noErr)
            return err;
    return noErr;
}

OSErr DefaultPolarParts(FormatRequestRec* request)
{
    // The id is widened before abs because negating the smallest 16-bit value would not fit in 16
    // bits; that value matches no case and goes to DefaultPart.
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    switch (part) {
    case kPartGeneral: {
        return DefaultGeneral(request, kChartTypePolar, kGeneralFlagHasX | kGeneralFlagShowBack);
    }
    case kPartAxis: return DefaultPolarAxis(request);
    case kPartGridTick3:
    case kPartGridTick4:
    case kPartGridTick5:
    case kPartGridTick6: return DefaultPolarGridTick(request, part);
    case kPartTickLength: {
        const TickLengthRec lengths{1536, 768, 512};
        return AnswerDefault(request, &lengths, sizeof lengths);
    }
    case kPartPolarOptions74: {
        PolarOptionsRec options{};
        // The clockwise bit is left out, so with the start angle of 90 the value 0 points right
        // and angles grow counter-clockwise. The right-hand radial axis then lies along angle 0.
        // Only the first spoke bit is set, as the last major tick of the default 0 to 360 range
        // has the same direction.
        options.flags = kPolarAxisRight | kPolarFirstSpoke;
        options.startAngle.value = 90;
        return AnswerDefault(request, &options, sizeof options);
    }
    default: return DefaultPart(request);
    }
}
