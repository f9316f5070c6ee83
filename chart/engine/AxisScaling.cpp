// AxisScaling.cpp - the scaling of the current chart's axes and the data ranges of its value axes.
#include "chart/engine/AxisScaling.h"

#include "chart/derived/DerivedData.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/DateAxes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Summations.h"
#include "chart/special/TernaryFrame.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/Overlay.h"
#include "core/SparseList.h"
#include "formula/DateRoutines.h"
#include "formula/NumericRoutines.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Trial steps in degrees, from coarse to fine, paired by index with MinorAngles. The automatic
// search starts at index kAngleFirst (30) and moves towards the end. The coarser entries before it
// serve DoMinor, which looks up a manual step here. Both tables must keep kAngleCount entries in
// the same order.
const double MajorAngles[11] = {360, 180, 120, 90, 60, 45, 30, 15, 10, 5, 1};
// Minor divisions for the major step at the same index: 45 degrees has 9 of 5 degrees each, 30 has
// 3 of 10 each.
const int16_t MinorAngles[11] = {4, 4, 4, 3, 6, 9, 3, 3, 5, 1, 1};

namespace {

constexpr double kNoMinimum = 1e300;    // a range start no data has lowered
constexpr double kNoMaximum = -1e300;
constexpr int16_t kAngleFirst = 6;      // 30 degrees
constexpr int16_t kAngleCount = 11;

// Tick-label part of an axis kind; grid and tick parts copied to a slave axis, in order.
constexpr int16_t kSlaveGridTickParts[4] = {-4, -3, -6, -5};

bool IsAngular(const AxisRec* axis)
{
    return axis->flags & kAxisFlagAngular;
}

bool Is3D()
{
    return theGeneral.flags & kGeneralFlag3D;
}

// The range starts inverted (minimum above maximum), so the first merged value replaces both ends.
// A range that nothing was merged into stays inverted, which is how InitScaleParam recognises a
// chart without data.
void StartRange(DataTypeEntryRec* range)
{
    range->baseMin.value = kNoMinimum;
    range->baseMax.value = kNoMaximum;
    range->baseMinPositive.value = kNoMinimum;
    range->overlayMin.value = kNoMinimum;
    range->overlayMax.value = kNoMaximum;
    range->overlayMinPositive.value = kNoMinimum;
}

// up(x) and down(x) of the scaling: the multiples of the current major step at or above, at or below x.
// NaN when the multiple's count does not fit 16 bits.
double Up(const ScaleParamRec* work, double x, int16_t* count = nullptr)
{
    int16_t n = 0;
    const double v = CloseCeiling(x, work->axis->majorStep.value, &n);
    if (count)
        *count = n;
    return v;
}
double Down(const ScaleParamRec* work, double x)
{
    int16_t n = 0;
    return CloseFloor(x, work->axis->majorStep.value, &n);
}

// The exponent of the first automatic step: the integer part of log10(range) (toward zero), plus one unless
// the logarithm is within IsClose of that integer. False when the range gives no finite exponent.
bool DecadeCount(double range, int32_t* n)
{
    // A range of 47 has logarithm 1.67, so n is 2 and the first step 100; a range of 100 is
    // exactly 2 and also starts at 100. Truncation goes toward zero, so 0.5 gives 1 and a first
    // step of 10. That is coarser than needed, but the later trials divide it down. A zero width
    // gives minus infinity and is refused here.
    const double x = std::log10(range);
    if (!std::isfinite(x))
        return false;
    const double k = std::trunc(x);
    *n = int32_t(IsClose(k, x) ? k : k + 1);
    return true;
}

// The live record's type of axis for the interval limit of an automatic step.
int16_t IntervalLimit(const ScaleParamRec* work)
{
    // The largest number of major intervals a trial may have. With 12, a full circle accepts 30
    // degrees (12 intervals) and refuses 15 (24 intervals), so 30 is the automatic step of a whole
    // angular axis.
    const AxisRec* axis = work->axis;
    if (IsAngular(axis))
        return 12;
    if (axis->flags & kAxisFlagRadial)
        return 5;
    if (work->axisNumber == 5 &&
        (theChartType == kChartTypeBubble || theChartType == kChartTypeXYVector ||
         theChartType == kChartTypeRTVector || ItIsASegmentationChart(theChartType)))
        return 2;
    return 10;
}

// A manual end or step read from a document that is not a number counts as automatic.
void AutomateUnusable(AxisRec* axis)
{
    // Runs before the ends are compared or used, so that a value that is not a number cannot enter
    // the effective range. The flags are set in the axis record itself, which ScaleOneAxis stores,
    // so the end or step stays automatic afterwards.
    if (NaNCheck(axis->alpha.value) != kNaNCheckFinite)
        axis->flags |= kAxisFlagAutoAlpha;
    if (NaNCheck(axis->omega.value) != kNaNCheckFinite)
        axis->flags |= kAxisFlagAutoOmega;
    if (NaNCheck(axis->majorStep.value) != kNaNCheckFinite)
        axis->flags |= kAxisFlagAutoMajor;
}

// The read of an axis's tick-label part, by its kind.
int16_t TickLabelPart(const AxisRec* axis)
{
    if (axis->flags & kAxisFlagValue)
        return -kPartTickLabel44;
    if (axis->flags & kAxisFlagSeries)
        return -kPartTickLabel69;
    return -kPartTickLabel43;
}

}  // namespace

// ---- the walk over the axes ----

OSErr DoAxisScaling(int16_t keepTime)
{
    constexpr int16_t kChartTypeNoAxes15 = 15;
    if (theChartType == kChartTypeNoAxes15 || theChartType == kChartTypeOrg || theChartType == kChartTypeBullet ||
        theChartType == kChartTypeTable2)
        return 0;   // these types have no axes
    if (theChartType != kChartTypeSpider) {
        if (OSErr status = PrepareAddAxes(); status > 0)
            return status;
        if (theChartType == kChartTypeTernary || theChartType == kChartTypeTernary2)
            GetTriAxisFormats();
    }
    if (GetItemOffset(theFormatList, 0, -kPartAxis) == 0)
        return 0;
    int16_t number = 0;
    for (;;) {
        // Scaling writes the records back, which may move the sub-list: find it again for every step.
        const int32_t axes = GetItemOffset(theFormatList, 0, -kPartAxis);
        if (axes == 0)
            return 0;
        // GetNextOffset moves number on to the next axis. Running out of items is the normal end
        // of the walk; another list error is passed to the caller.
        if (GetNextOffset(theFormatList, axes, &number) == 0)
            return ListError == kListNoItem ? 0 : ListError;
        if (int16_t stop = Stop())
            return stop;
        AxisRec axis;
        if (OSErr status = GetFormat(-kPartAxis, number, 0, &axis, sizeof axis))
            return status;
        if (axis.axisOn == 0)
            continue;
        // A spider chart has one axis per category, numbered like the categories, so the first
        // number past the category count ends the walk. DoSpiderScaling relies on this when it
        // uses the axis number as a category index.
        if (theChartType == kChartTypeSpider && number > theNumCategories)
            return 0;
        if (OSErr status = ScaleOneAxis(&axis, number, keepTime))
            return status;
    }
}

// Works on the caller's copy of the record and stores it only after success, so an axis that
// cannot be scaled leaves its stored record as it was.
OSErr ScaleOneAxis(AxisRec* axis, int16_t axisNumber, int16_t keepTime)
{
    OSErr status;
    if (axis->flags & kAxisFlagValue)
        status = ScaleValueAxis(axis, axisNumber, keepTime);
    else if (axis->flags & kAxisFlagSeries)
        status = ScaleSeriesAxis(axis);
    else
        status = ScaleCategoryAxis(axis);
    if (status != 0)
        return status;
    // Every category and series axis thins its grid lines, ticks and labels to its length, a labelled grid
    // line at most every 24 points: a long series keeps a readable axis, and a few categories (fewer than
    // one per 24 points) keep them all. (Thinning only the axes that carry kAxisFlagThinGrid, which no
    // chart type's default axis does, drew a label and a grid line for each of 20,000 categories.)
    if (!(axis->flags & kAxisFlagValue) && !Is3D())
        SetGridThinning(axis, axisNumber, (axis->flags & kAxisFlagSeries) ? GetNumSeries() : theNumCategories);
    return SetFormat(-kPartAxis, axisNumber, 0, axis, sizeof *axis);
}

// The range source is passed as a procedure: DoScale and its steps know nothing of where the data
// come from, and need just a filled work->range.
OSErr ScaleValueAxis(AxisRec* axis, int16_t axisNumber, int16_t keepTime)
{
    return DoScale(axis, axisNumber, keepTime, GetMaxMin);
}

namespace {

// Called after both ends are set, since reversal is expressed by swapping them. The step is 1
// because these axes count items, whatever their length; crowding is handled by SetGridThinning.
void FinishCountedAxis(AxisRec* axis)
{
    if ((axis->flags & kAxisFlagReversed) && !Is3D())
        {   // the ends are packed doubles: swapped through a local
            const double alpha = axis->alpha.value;
            axis->alpha.value = axis->omega.value;
            axis->omega.value = alpha;
        }
    axis->majorStep.value = 1;
}

}  // namespace

// With 5 series the axis runs 1 to 5 when it counts from one, otherwise 0 to 5, or 0 to 4 when the
// items sit on the ticks. A single series keeps 0 to 1 in that last case, because subtracting one
// would leave an axis of no width.
OSErr ScaleSeriesAxis(AxisRec* axis)
{
    if (axis->flags & kAxisFlagFromOne) {
        axis->alpha.value = 1;
        axis->omega.value = theNumSeries;
        axis->breakStart.value = 1;
    } else {
        axis->alpha.value = 0;
        axis->omega.value = theNumSeries;
        if ((axis->flags & kAxisFlagOnTicks) && theNumSeries > 1)
            axis->omega.value -= 1;
    }
    FinishCountedAxis(axis);
    return 0;
}

OSErr ScaleCategoryAxis(AxisRec* axis)
{
    const int16_t n = theNumCategories;
    if (axis->flags & kAxisFlagFromOne) {
        axis->alpha.value = 1;
        axis->omega.value = n;
        axis->breakStart.value = n;
    } else if (theChartType == kChartTypeHistogram || theChartType == kChartTypePareto) {
        // The tests are in order of precedence: the ogive bit gives n - 1 even when the bin flags
        // would give n. For n = 10 the axis ends at 9 or 10. A status of 0 or below means the
        // record was filled, so a failed read falls through to the next test.
        axis->alpha.value = 0;
        uint32_t ogive = 0;
        BinInfoRec bins{};
        if (GetFormat(kPartOgiveOptions, 0, 0, &ogive, sizeof ogive) <= 0 && (ogive & 0x2))
            axis->omega.value = n - 1;
        else if (GetFormat(kPartBinInfoRec, 0, 0, &bins, sizeof bins) <= 0 && (bins.binFlags & (0x10 | 0x4)))
            axis->omega.value = n;
        else
            axis->omega.value = n - 1;
    } else {
        axis->alpha.value = 0;
        axis->omega.value = n;
        if ((axis->flags & kAxisFlagOnTicks) && n > 1)
            axis->omega.value -= 1;
    }
    FinishCountedAxis(axis);
    return 0;
}

// The frame is measured in 1/256 point. 100 categories over 300 points (76800 units) give 614400 /
// 76800 - 1 = 7: the items are 3 points apart, and one in eight is 24 points from the next. 5
// categories give -1, which is clamped to 0, so nothing is thinned. The product is made in 64 bits
// because 20,000 categories times 6144 is close to the 32-bit limit and larger counts pass it.
void SetGridThinning(AxisRec* axis, int16_t axisNumber, int16_t count)
{
    const bool switched = theGeneral.flags & kGeneralFlagAxesSwitched;
    const bool eastWest = (axisNumber == 3 || axisNumber == 4) != switched;
    const LargeRectRec& frame = theChart.plotFrame;
    const int64_t length = eastWest ? int64_t(frame.right) - frame.left : int64_t(frame.bottom) - frame.top;
    const int64_t thinning = length > 0 ? int64_t(count) * 6144 / length - 1 : 0;   // 6144 = 24 points
    axis->gridThinning = int16_t(std::clamp<int64_t>(thinning, 0, 32767));
}

// ---- one value axis ----

OSErr DoScale(AxisRec* axis, int16_t axisNumber, int16_t keepTime, ScaleRangeProc rangeProc)
{
    // Scales one value axis in fixed order: data range, time check, trial steps, then reversal.
    // The trials work on unreversed ends throughout, and the swap comes last, so DoAlphaAuto and
    // DoOmegaAuto need not know about it.
    const bool reversed = (axis->flags & kAxisFlagReversed) && !Is3D();
    if (SlaveAdditionalAxis(axis, axisNumber))
        return 0;
    ScaleParamRec work{};
    if (OSErr status = InitScaleParam(axis, axisNumber, &work, rangeProc))
        return status;
    // With keepTime nonzero the axis keeps its present time flag; otherwise the format of the data
    // decides it anew. This must come before the flag is tested below.
    if (keepTime == 0)
        AdjustForTimeFormat(axis, axisNumber);

    if (axis->flags & kAxisFlagTime) {
        work.pendingError = ScaleTime(work.range.baseMin.value, work.range.baseMax.value, axis);
        if (axis->alpha.value == axis->omega.value)
            axis->omega.value += 1;   // one second
    } else {
        // An earlier scaling may have stored the ends swapped, as the end of this method does.
        // Taking manual ends from the unreversed copies keeps a second scaling from swapping them
        // back. This method refreshes those copies for automatic ends only, so a manual end must
        // already have its copy.
        if (reversed) {
            if (!(axis->flags & kAxisFlagAutoAlpha))
                axis->alpha = axis->unreversedAlpha;
            if (!(axis->flags & kAxisFlagAutoOmega))
                axis->omega = axis->unreversedOmega;
        }
        // Each pass tries a finer step until one is refused, and the last accepted one stands. For
        // data 0 to 47 the steps 100, 50, 20, 10 and 5 give 1, 1, 3, 5 and 10 intervals. Step 2
        // would need 24, above the limit of 10, so the axis becomes 0 to 50 by 5. The order
        // matters: the ends are multiples of the step, omega is measured from alpha, and the minor
        // count follows the step.
        do {
            OSErr status = 0;
            if (axis->flags & kAxisFlagAutoMajor)
                status = DoMajorAuto(&work);
            if (status == 0)
                status = (axis->flags & kAxisFlagAutoAlpha) ? DoAlphaAuto(&work) : DoAlphaManual(&work);
            if (status == 0)
                status = (axis->flags & kAxisFlagAutoOmega) ? DoOmegaAuto(&work) : DoOmegaManual(&work);
            if (status == 0 && (axis->flags & kAxisFlagAutoMinor))
                status = DoMinor(&work);
            if (status != 0)
                return status;
        } while (IsLastScale(&work) == 0);
    }

    if (work.pendingError != 0)
        return work.pendingError;
    // The range of a log axis was already turned into logarithms by GetMaxMin, so a step of 1 is
    // one unit of the logarithm. The ends keep the values found with the accepted trial's step.
    if (axis->flags & kAxisFlagLog)
        axis->majorStep.value = 1;
    // The copies are taken before the swap below, so that they hold the ends in their natural
    // order.
    if (axis->flags & kAxisFlagAutoAlpha)
        axis->unreversedAlpha = axis->alpha;
    if (axis->flags & kAxisFlagAutoOmega)
        axis->unreversedOmega = axis->omega;
    if (reversed && !(axis->flags & kAxisFlagKeepOrder))
        {   // the ends are packed doubles: swapped through a local
            const double alpha = axis->alpha.value;
            axis->alpha.value = axis->omega.value;
            axis->omega.value = alpha;
        }
    return 0;
}

// Lets axis 2 follow axis 1, or axis 4 follow axis 3, when the primary axis asks for it. It reads
// the primary's stored record, so the primary must have been scaled and written back first for its
// ends to be current. A result of 1 tells DoScale that the axis is finished; 0 means it is scaled
// from its own data, also when the primary cannot be read.
int16_t SlaveAdditionalAxis(AxisRec* axis, int16_t axisNumber)
{
    if (axisNumber != 2 && axisNumber != 4)
        return 0;
    if (theGeneral.flags & (kGeneralFlag3D | kGeneralFlagStackNonPositive))
        return 0;
    if (IsThereAnOverlay() || theChartType == kChartTypeTernary || theChartType == kChartTypeTernary2 ||
        theChartType == kChartTypeSpider)
        return 0;
    const int16_t primaryNumber = int16_t(axisNumber - 1);
    AxisRec primary;
    if (GetFormat(-kPartAxis, primaryNumber, 0, &primary, sizeof primary) > 0 ||
        !(primary.flags & kAxisFlagSlaveNext))
        return 0;

    // The selected bits are added, not replaced: a bit this axis already has stays set even if the
    // primary lacks it. The ends are copied as stored, including a swap already made for reversal,
    // so they are not swapped again.
    axis->flags |= primary.flags & 0x0DC94001u;
    axis->omega = primary.omega;
    axis->alpha = primary.alpha;
    axis->majorStep = primary.majorStep;
    axis->minorCount = primary.minorCount;
    axis->majorTimeUnit = primary.majorTimeUnit;
    axis->minorTimeUnit = primary.minorTimeUnit;
    axis->labelFormat = primary.labelFormat;
    axis->unreversedAlpha = primary.unreversedAlpha;
    axis->unreversedOmega = primary.unreversedOmega;
    axis->axisNumber = axisNumber;

    const int16_t labels = TickLabelPart(axis);
    // The primary's label settings are copied only while this axis has no stored ones of its own,
    // so explicit formatting survives. The primary's may themselves be defaults.
    TickLabelRec label;
    if (GetFormat(labels, axisNumber, 0, &label, sizeof label) == kChartDefaulted &&
        GetFormat(labels, primaryNumber, 0, &label, sizeof label) <= 0)
        SetFormat(labels, axisNumber, 0, &label, sizeof label);
    // Stricter than for the labels: the primary's record must be stored, not a default, and shown.
    // Otherwise this axis keeps its own default.
    for (int16_t part : kSlaveGridTickParts) {
        GridTickRec own, primaryRecord;
        if (GetFormat(part, axisNumber, 0, &own, sizeof own) == kChartDefaulted &&
            GetFormat(part, primaryNumber, 0, &primaryRecord, sizeof primaryRecord) == 0 &&
            primaryRecord.shown != 0)
            SetFormat(part, axisNumber, 0, &primaryRecord, sizeof primaryRecord);
    }
    return 1;
}

OSErr InitScaleParam(AxisRec* axis, int16_t axisNumber, ScaleParamRec* work, ScaleRangeProc rangeProc)
{
    AutomateUnusable(axis);
    work->axis = axis;
    work->axisNumber = axisNumber;
    work->pendingError = 0;
    work->tooMany = 0;
    work->pass = 0;
    work->stepDigit = 1;
    work->angleIndex = -1;
    // The restore point in case even the first trial is refused. It is taken after
    // AutomateUnusable, so restoring it does not lose the flags set there.
    work->saved = *axis;
    if (OSErr status = GetFormat(kPartOverlayInfo, 0, 0, &work->overlayInfo, sizeof work->overlayInfo); status > 0)
        return status;
    if (OSErr status = GetFormat(kPartOverlayGeneral, 0, 0, &work->overlayGeneral, sizeof work->overlayGeneral);
        status > 0)
        return status;
    // Two manual ends at the same value leave no span to divide. If either end is automatic, it
    // can still move away from the other.
    if (IsClose(axis->alpha.value, axis->omega.value) &&
        !(axis->flags & (kAxisFlagAutoAlpha | kAxisFlagAutoOmega)))
        return kChartErrCannotScale;
    StartRange(&work->range);
    if (OSErr status = rangeProc(work))
        return status;
    double minimum = work->range.baseMin.value;   // locals: the range's doubles are packed
    double maximum = work->range.baseMax.value;
    // This comes before the polar case: otherwise the 1e300 start values of an empty range would
    // be taken as the largest radius.
    if (minimum > maximum) {   // no data
        minimum = 0;
        maximum = 1;
    }
    // A polar axis shows distance from the centre, so the sign is dropped: data from -3 to 2 give
    // 0 to 3.
    if (theChartType == kChartTypePolar) {
        maximum = std::max(std::fabs(minimum), std::fabs(maximum));
        minimum = 0;
    }
    work->range.baseMin.value = minimum;
    work->range.baseMax.value = maximum;
    CalcEffMinMax(work);
    return 0;
}

// The range the automatic step and ends must cover. Data 20 to 80 become 0 to 80 unless the axis
// is free of zero, and a manual omega of 100 makes that 0 to 100. A manual end inside the data
// does not narrow it: omega 50 leaves effMax at 80, although the axis will still end at 50.
void CalcEffMinMax(ScaleParamRec* work)
{
    const AxisRec* axis = work->axis;
    double low = work->range.baseMin.value;
    double high = work->range.baseMax.value;
    auto take = [&low, &high](double v) {
        low = std::min(low, v);
        high = std::max(high, v);
    };
    if (!(axis->flags & kAxisFlagAutoAlpha))
        take(axis->alpha.value);
    if (!(axis->flags & kAxisFlagAutoOmega))
        take(axis->omega.value);
    if (!(axis->flags & kAxisFlagFreeOfZero))
        take(0);
    // A single value is widened to zero, so 7 gives 0 to 7 and -7 gives -7 to 0, while 0 itself
    // gives 0 to 1. DecadeCount needs a width above zero.
    if (low == high) {
        if (low == 0)
            high = 1;
        else if (low < 0)
            high = 0;
        else
            low = 0;
    }
    work->effMin = low;
    work->effMax = high;
}

// Decides from one cell: the first category of the first series or, on a spider chart, the value
// in the category of this axis. When that cell cannot be read the time flag stays as it was; when
// it can, the flag is either set or cleared.
void AdjustForTimeFormat(AxisRec* axis, int16_t axisNumber)
{
    const bool spider = theChartType == kChartTypeSpider;
    CategoryCursorRec cursor{};
    if (InitGetCategory(&cursor, spider ? int16_t(kDataKindValues) : GetAxisDataType(axisNumber), GetFirstSeries()))
        return;
    CellValueRec cell{};
    if (GetCategory(&cursor, spider ? axisNumber : int16_t(1), &cell) != 0)
        return;
    const bool dated = (cell.flags & kCellNumber) &&
                       ((cell.flags & kCellDate) || ((cell.flags & kCellFormatted) && (cell.n.format & 0x8000)));
    if (dated)
        axis->flags |= kAxisFlagTime;
    else
        axis->flags &= ~uint32_t(kAxisFlagTime);
}

// ---- the trial steps ----

OSErr DoMajorAuto(ScaleParamRec* work)
{
    AxisRec* axis = work->axis;
    if (IsAngular(axis)) {
        work->angleIndex = work->pass == 0 ? kAngleFirst : int16_t(work->angleIndex + 1);
        // Past the last angle the step is left unchanged, and IsLastScale refuses the trial by its
        // index and brings back the previous one.
        if (work->angleIndex < kAngleCount)
            axis->majorStep.value = MajorAngles[work->angleIndex];
        return 0;
    }
    if (work->pass == 0) {
        int32_t n = 0;
        if (!DecadeCount(work->effMax - work->effMin, &n) || n < -32768 || n > 32767) {
            axis->majorStep.value = std::nan("");   // the trial is refused: no step fits this range
            return 0;
        }
        axis->majorStep.value = TenPower(int16_t(n));
        work->stepDigit = 1;
        return 0;
    }
    // stepDigit is the leading digit of the current step and selects the divisor that keeps the
    // steps round: 100 / 2 = 50, 50 / 2.5 = 20, 20 / 2 = 10, and so on. DoMinor uses the same
    // digit, so the two must change together.
    switch (work->stepDigit) {
    case 1:
        axis->majorStep.value /= 2;
        work->stepDigit = 5;
        break;
    case 5:
        axis->majorStep.value /= 2.5;
        work->stepDigit = 2;
        break;
    default:
        axis->majorStep.value /= 2;
        work->stepDigit = 1;
        break;
    }
    return 0;
}

OSErr DoAlphaAuto(ScaleParamRec* work)
{
    AxisRec* axis = work->axis;
    const double m = work->effMin;
    const double M = work->effMax;
    const bool omegaAuto = axis->flags & kAxisFlagAutoOmega;
    // A manual omega equal to the low end of the range means the axis runs downward, so the
    // automatic alpha belongs at the high end. With omega 0, data up to 47 and step 10, alpha
    // becomes 50.
    const bool downward = !omegaAuto && axis->omega.value == m;
    double alpha;
    // Rounding is outward, away from the data, and is done on distances from zero with the sign
    // put back afterwards. With step 5, a minimum of -13 gives -Up(13) = -15 and a minimum of 23
    // gives Down(23) = 20. A minimum of 0 would come out as -0, hence the + 0.0 below.
    if (IsAngular(axis))
        alpha = 0;
    else if (!(axis->flags & kAxisFlagFreeOfZero))
        alpha = downward ? (M >= 0 ? Up(work, M) : -Down(work, -M)) : -Up(work, -m);
    else if (omegaAuto)
        alpha = m >= 0 ? Down(work, m) : -Up(work, -m);
    else if (downward)
        alpha = M < 0 ? -Down(work, -M) : Up(work, M);
    else
        alpha = m < 0 ? -Up(work, -m) : Down(work, m);
    axis->alpha.value = alpha + 0.0;   // never -0
    return 0;
}

// A manual end stays as it is; CalcEffMinMax has already included it in the range.
OSErr DoAlphaManual(ScaleParamRec*)
{
    return 0;
}

OSErr DoOmegaAuto(ScaleParamRec* work)
{
    AxisRec* axis = work->axis;
    const double alpha = axis->alpha.value;
    if (IsAngular(axis)) {
        axis->omega.value = alpha + Up(work, 360, &work->angleCount);
        return 0;
    }
    // Omega is measured from alpha, not from zero, so the span is a whole number of steps even if
    // a manual alpha is no multiple of the step: alpha 3, maximum 47 and step 10 give 3 + 50 = 53.
    // A manual alpha at the high end turns the axis downward, and omega is then found below it.
    const bool alphaAuto = axis->flags & kAxisFlagAutoAlpha;
    if (!alphaAuto && alpha == work->effMax)
        axis->omega.value = alpha - Up(work, alpha - work->effMin) + 0.0;   // downward axis
    else
        axis->omega.value = alpha + Up(work, work->effMax - alpha) + 0.0;
    return 0;
}

OSErr DoOmegaManual(ScaleParamRec*)
{
    return 0;
}

OSErr DoMinor(ScaleParamRec* work)
{
    AxisRec* axis = work->axis;
    if (IsAngular(axis)) {
        int16_t index = work->angleIndex;
        if (index < 0) {
            // A manual step chose no angle: take the table's entry for that step when it is one of them.
            const double step = axis->majorStep.value;   // a local: the record's double is packed
            const double* entry = std::find(MajorAngles, MajorAngles + kAngleCount, step);
            index = int16_t(entry - MajorAngles);
        }
        // A manual step that is not in the table gives index 11, one past the end, and the minor
        // count keeps its value.
        if (index >= 0 && index < kAngleCount)
            axis->minorCount = MinorAngles[index];
        return 0;
    }
    if (axis->flags & kAxisFlagLog)
        axis->minorCount = 9;
    else
        axis->minorCount = work->stepDigit == 2 ? 4 : 5;
    return 0;
}

// Judges the trial just made. It returns 1 to end the loop, with either a usable manual step or
// the last accepted automatic trial in the axis record, and 0 to try a finer step.
int16_t IsLastScale(ScaleParamRec* work)
{
    AxisRec* axis = work->axis;
    int16_t count = 0;
    const double span = CloseCeiling(std::fabs(axis->omega.value - axis->alpha.value), axis->majorStep.value, &count);
    // A count beyond 16 bits (or ends that are not numbers) makes a trial no axis can be drawn from.
    const bool unusable = !std::isfinite(span) || !std::isfinite(axis->alpha.value) ||
                          !std::isfinite(axis->omega.value) || !std::isfinite(axis->majorStep.value);
    axis->tickCount = int16_t(std::clamp<int32_t>(int32_t(count) * axis->minorCount, -32768, 32767));

    // A usable manual step is taken at once, without the interval limit: the user's step may give
    // more intervals than an automatic one. An unusable one goes on to the refusal below.
    if (!(axis->flags & kAxisFlagAutoMajor) && !unusable)
        return 1;
    // Each automatic trial divides the step; over a range of no width (or one near the smallest doubles) the
    // count never grows past the limit, so a step divided down to nothing ends the trials as too many.
    const bool noStep = !(std::fabs(axis->majorStep.value) > 0);
    work->tooMany = unusable || noStep || count > IntervalLimit(work) ? 1 : 0;
    // Besides too many intervals, a trial is refused when the angle table is used up or a log axis
    // would be divided more finely than one unit of the logarithm.
    const bool rejected = work->tooMany || (IsAngular(axis) && work->angleIndex >= kAngleCount) ||
                          ((axis->flags & kAxisFlagLog) && axis->majorStep.value < 1);
    if (rejected) {
        RestoreScale(work);
        // pass stays 0 until a trial has been accepted. A refusal at that point means there is no
        // earlier scale to fall back on, so it becomes an error instead of a result.
        if (work->pass == 0)
            work->pendingError = kChartErrCannotScale;
        return 1;
    }
    SaveScale(work);
    work->pass = 1;
    return 0;
}

// The whole record is saved, so that step, ends, minor count and tick count restored later all
// belong to the same trial.
void SaveScale(ScaleParamRec* work)
{
    work->saved = *work->axis;
}

void RestoreScale(ScaleParamRec* work)
{
    *work->axis = work->saved;
}

// The tests go from special to general, and the first match decides. A time line with x values
// swaps the usual roles: its north-south axes show the values and the others show x. A chart
// without x values, unless caught by an earlier test, shows values on every axis.
int16_t GetAxisDataType(int16_t axisNumber)
{
    const uint32_t flags = theGeneral.flags;
    if (flags & kGeneralFlagScatter) {
        if (ItIsANSAxis(axisNumber))
            return kDataKindX;
        return ItIsAnEWAxis(axisNumber) ? kDataKindValues : kDataKindZ;
    }
    if (ItIsASegmentationChart(theChartType))
        return axisNumber == 5 ? kDataKindX : kDataKindValues;
    if (!(flags & kGeneralFlagHasX))
        return kDataKindValues;
    if (!(flags & kGeneralFlagHasZ)) {
        const bool ns = ItIsANSAxis(axisNumber);
        const bool x = theChartType == kChartTypeTimeLine ? !ns : ns;
        return x ? kDataKindX : kDataKindValues;
    }
    if (axisNumber == 1 || axisNumber == 2)
        return kDataKindX;
    if (axisNumber == 5)
        return kDataKindZ;
    return kDataKindValues;   // axes 3 and 4, and the pseudo axes above 5
}

// ---- data ranges ----

OSErr GetMaxMin(ScaleParamRec* work)
{
    StartRange(&work->range);
    const int16_t axisNumber = work->axisNumber;
    const int16_t type = theChartType;
    DataTypeEntryRec item;
    // Adds the range of one data kind to the work range. A failed lookup returns before merging,
    // so the caller decides whether that kind was required.
    auto merge = [&](int16_t kind, int16_t source) -> OSErr {
        if (OSErr status = GetDataItem(kind, &item, axisNumber, source))
            return status;
        MergeMinMax(work, &item);
        return 0;
    };

    if (ItIsAFloatingChart(type)) {
        const int16_t s = WhichMax(axisNumber, &work->overlayInfo, &work->overlayGeneral);
        if (OSErr status = merge(kDataKindValues, s))
            return status;
        if (OSErr status = merge(kDataKindX, s))
            return status;
    } else if (type == kChartTypeSpider) {
        if (OSErr status = DoSpiderScaling(work))
            return status;
    } else if (type == kChartTypeHiLo || type == kChartTypeRange || type == kChartTypeXYVector ||
               type == kChartTypeWhisker || type == kChartTypeCandle || type == kChartTypeHistogram ||
               type == kChartTypeBox || type == kChartTypePareto || type == kChartTypeVolumeWhisker) {
        // Multi-value types show all their value sets on every axis.
        const bool volume = type == kChartTypeVolumeWhisker;
        const bool binned = type == kChartTypeHistogram || type == kChartTypePareto;
        if (type == kChartTypeXYVector) {
            StartRange(&work->range);
            if (OSErr status = merge(axisNumber <= 2 ? kDataKindX : kDataKindValues, 0))
                return status;
            if (OSErr status = DoXYVectorScaling(work, axisNumber))
                return status;
        } else {
            // A volume whisker chart splits its sets: axis 1 shows the first value set alone, and
            // its other axes show the remaining sets without it. The other types in this branch
            // merge every set on each axis.
            if (!volume || axisNumber == 1)
                if (OSErr status = merge(kDataKindValues, 0))
                    return status;
            if (!(volume && axisNumber == 1)) {
                if (OSErr status = GetDataItem(kDataKindX, &item, axisNumber, 0)) {
                    if (!binned)
                        return status;
                    item = DataTypeEntryRec{};   // no second value set: zero merged instead
                }
                MergeMinMax(work, &item);
                const bool z = type == kChartTypeRange || type == kChartTypeWhisker || type == kChartTypeCandle ||
                               type == kChartTypeBox || volume;
                if (z) {
                    if (OSErr status = merge(kDataKindZ, 0))
                        return status;
                    if (type != kChartTypeRange)
                        if (OSErr status = merge(kDataKindValues2, 0))
                            return status;
                }
                if (type == kChartTypeBox) {
                    if (OSErr status = merge(kDataKindValues3, 0))
                        return status;
                    merge(kDataKindValues4, 0);   // a box chart may lack it
                }
            }
        }
    } else {
        // The result is a set of bits, so an axis shared by base and overlay can merge more than
        // one source. Each bit that is set widens the range further.
        const int16_t s = WhichMax(axisNumber, &work->overlayInfo, &work->overlayGeneral);
        const int16_t kind = GetAxisDataType(axisNumber);
        if (s & kMaxOverlayStacked) {
            if (OSErr status = GetStackedMaxOverCategories(work, 1, &item))
                return status;
            MergeMinMax(work, &item);
        }
        if (s & kMaxBaseStacked) {
            if (OSErr status = GetStackedMaxOverCategories(work, 0, &item))
                return status;
            MergeMinMax(work, &item);
        }
        if (s & kMaxBaseValues)
            if (OSErr status = merge(kind, 0))
                return status;
        if (s & kMaxOverlayValues)
            if (OSErr status = merge(kind, kMaxOverlayValues))
                return status;
    }

    // Worked on in locals and stored back: the range's doubles are packed.
    double minimum = work->range.baseMin.value;
    double maximum = work->range.baseMax.value;
    // A logarithm needs a positive number, so the smallest positive value replaces the minimum:
    // data 0, 5 and 1000 are scaled from 5 to 1000. Without a positive value the range is made
    // inverted again, and InitScaleParam turns it into 0 to 1.
    if (work->axis->flags & kAxisFlagLog) {
        if (work->range.baseMinPositive.value >= kNoMinimum) {
            // Nothing a log axis can plot: the range of a chart without data.
            minimum = kNoMinimum;
            maximum = kNoMaximum;
        } else {
            minimum = work->range.baseMinPositive.value;
            Log10ByAxis(&minimum, work->axis);
            Log10ByAxis(&maximum, work->axis);
        }
    }
    if (minimum == 0 && maximum == 0)
        maximum = 1;
    work->range.baseMin.value = minimum;
    work->range.baseMax.value = maximum;
    return 0;
}

// Chooses which data an axis must cover. With an overlay, axes 2 and 4 belong to it, while axes 1
// and 3 cover the base and also the overlay, unless it has its own additional axis on that side.
// Another axis number then gets 0, and GetMaxMin merges nothing for it.
int16_t WhichMax(int16_t axisNumber, const OverlayInfoRec* overlayInfo, const GeneralRec* overlayGeneral)
{
    if (axisNumber == 5 && ItIsASegmentationChart(theChartType))
        return kMaxBaseValues;
    const int16_t base = (theGeneral.flags & kGeneralFlagStacked) ? kMaxBaseStacked : kMaxBaseValues;
    if (!IsThereAnOverlay())
        return base;
    const int16_t overlay = (overlayGeneral->flags & kGeneralFlagStacked) ? kMaxOverlayStacked : kMaxOverlayValues;
    switch (axisNumber) {
    case 2:
    case 4:
        return overlay;
    case 1:
        return int16_t(base | ((overlayInfo->flags & kOverlayAddAxis2) ? 0 : overlay));
    case 3:
        return int16_t(base | ((overlayInfo->flags & kOverlayAddAxis4) ? 0 : overlay));
    default:
        return 0;
    }
}

OSErr GetDataItem(int16_t kind, DataTypeEntryRec* item, int16_t /*axisNumber*/, int16_t source)
{
    *item = DataTypeEntryRec{};
    DataTypeEntryRec entry;
    if (OSErr status = GetListItem(theDataTypeList, 0, kind, &entry, sizeof entry))
        return status;
    const bool overlay = source == kMaxOverlayValues;
    // The overlay's extremes are put into the base fields, because MergeMinMax reads just those.
    // The caller need not know which source was used.
    item->baseMin = overlay ? entry.overlayMin : entry.baseMin;
    item->baseMax = overlay ? entry.overlayMax : entry.baseMax;
    item->baseMinPositive = overlay ? entry.overlayMinPositive : entry.baseMinPositive;
    return 0;
}

void MergeMinMax(ScaleParamRec* work, const DataTypeEntryRec* item)
{
    // The records are packed: their doubles are read into locals, never bound to references.
    DataTypeEntryRec& range = work->range;
    const double baseMin = range.baseMin.value, itemMin = item->baseMin.value;
    const double baseMax = range.baseMax.value, itemMax = item->baseMax.value;
    const double minPositive = range.baseMinPositive.value, itemMinPositive = item->baseMinPositive.value;
    range.baseMin.value = std::min(baseMin, itemMin);
    range.baseMax.value = std::max(baseMax, itemMax);
    range.baseMinPositive.value = std::min(minPositive, itemMinPositive);
}

OSErr GetStackedMaxOverCategories(ScaleParamRec* work, int16_t overlay, DataTypeEntryRec* item)
{
    const uint32_t flags = overlay ? work->overlayGeneral.flags : theGeneral.flags;
    const bool nonPositive = flags & kGeneralFlagStackNonPositive;
    *item = DataTypeEntryRec{};
    // Ordinary stacks rise from zero, so zero is their minimum. With non-positive stacking the
    // minimum is taken from the second half of the table instead.
    item->baseMin.value = nonPositive ? kNoMinimum : 0;
    item->baseMax.value = kNoMaximum;
    item->baseMinPositive.value = kNoMinimum;
    Handle table = nullptr;
    if (OSErr status = GetStackedMax2(&table, overlay))
        return status;
    if (table) {
        // The table holds the maxima of the categories, then their minima; read no further than it goes.
        const int32_t entries = GetHandleSize(table) / int32_t(sizeof(double));
        // For 3 categories the entries 0 to 2 are maxima and 3 to 5 minima. A shorter table
        // contributes what it has, and a missing one leaves the maximum at its start value. The
        // doubles are copied out bytewise, which needs no alignment of the block.
        for (int32_t c = 0; c < theNumCategories; ++c) {
            double value;
            if (c < entries) {
                std::memcpy(&value, *table + c * sizeof(double), sizeof value);
                const double sofar = item->baseMax.value;
                item->baseMax.value = std::max(sofar, value);
            }
            if (nonPositive && theNumCategories + c < entries) {
                std::memcpy(&value, *table + (theNumCategories + c) * sizeof(double), sizeof value);
                const double sofar = item->baseMin.value;
                item->baseMin.value = std::min(sofar, value);
            }
        }
    }
    const AxisRec* axis = work->axis;
    // With a manual alpha of 10 and a tallest stack of 40, the top lies at 50. This matters only
    // while omega is automatic, since a manual omega fixes the top itself.
    if (!(flags & kGeneralFlagStackFromZero) && !(axis->flags & kAxisFlagAutoAlpha) &&
        (axis->flags & kAxisFlagAutoOmega))
        item->baseMax.value += axis->alpha.value;   // the stacks rise from alpha
    return 0;
}

// Widens the range so that the vectors fit as well as their start points. GetMaxMin must already
// have merged the start points into the work range, because the first and third forms extend what
// is there.
OSErr DoXYVectorScaling(ScaleParamRec* work, int16_t axisNumber)
{
    VectorOptionsRec options{};
    if (OSErr status = GetFormat(kPartVectorOptions, 0, 0, &options, sizeof options); status > 0)
        return status;
    const bool switched = theGeneral.flags & kGeneralFlagAxesSwitched;
    const bool horizontal = axisNumber == (switched ? 1 : 3);
    DataTypeEntryRec z{}, values2{};
    if (OSErr status = GetListItem(theDataTypeList, 0, kDataKindZ, &z, sizeof z))
        return status;
    if (OSErr status = GetListItem(theDataTypeList, 0, kDataKindValues2, &values2, sizeof values2))
        return status;
    const DataTypeEntryRec& component = horizontal ? z : values2;
    double minimum = work->range.baseMin.value;   // locals: the range's doubles are packed
    double maximum = work->range.baseMax.value;
    switch (options.form) {
    case 1: {
        // The component is an offset from the start point, and its largest size widens the range.
        // With a size of 3, starts from 2 to 10 give 2 to 13, and starts from -4 to 6 give -7 to
        // 9.
        const double d = std::max(std::fabs(component.baseMin.value), std::fabs(component.baseMax.value));
        if (minimum > 0 && maximum > 0)
            maximum += d;
        else if (minimum < 0 && maximum < 0)
            minimum -= d;
        else
            minimum -= d, maximum += d;
        break;
    }
    case 2: {
        // Here the second set holds positions on the axis, not offsets, so it is merged like any
        // other data. The locals are then read again, since the store at the end would otherwise
        // undo the merge.
        DataTypeEntryRec item{};
        item.baseMin = component.baseMin;
        item.baseMax = component.baseMax;
        item.baseMinPositive = component.baseMinPositive;
        MergeMinMax(work, &item);
        minimum = work->range.baseMin.value;
        maximum = work->range.baseMax.value;
        break;
    }
    case 3: {
        // Uses the largest size of the z values for both directions and widens both sides by it.
        // An axis numbered 5 or above shows that size itself, from 0.
        const double d = std::max(std::fabs(z.baseMin.value), std::fabs(z.baseMax.value));
        if (axisNumber >= 5)
            minimum = 0, maximum = d;
        else
            minimum -= d, maximum += d;
        break;
    }
    default:
        break;
    }
    work->range.baseMin.value = minimum;
    work->range.baseMax.value = maximum;
    return 0;
}

// Reads the values of each series directly. With a common axis, every spoke gets the range of all
// categories, so the spokes can be compared; otherwise a spoke covers its own category alone.
OSErr DoSpiderScaling(ScaleParamRec* work)
{
    StartRange(&work->range);
    SpiderOptionsRec options{};
    if (OSErr status = GetFormat(kPartSpiderOptions, 0, 0, &options, sizeof options); status > 0)
        return status;
    const bool common = options.flags & 0x4;   // kSpiderCommonAxis
    const int16_t first = common ? int16_t(1) : work->axisNumber;
    const int16_t last = common ? theNumCategories : work->axisNumber;
    DataTypeEntryRec& range = work->range;
    for (int16_t category = first; category <= last; ++category) {
        for (int16_t series = 1; series <= theNumSeries; ++series) {
            DataCursorRec cursor{};
            if (OSErr status = InitGetValue(&cursor, kDataKindValues, series, work->axis))
                return status;
            CellValueRec cell{};
            // A cell without a usable value is skipped. If that happens for every cell, the range
            // stays inverted and is treated as a chart without data.
            if (GetRawValue(&cursor, category, &cell) != 0)
                continue;
            const double v = cell.n.number;
            const double low = range.baseMin.value, high = range.baseMax.value;
            range.baseMin.value = std::min(low, v);
            range.baseMax.value = std::max(high, v);
            if (v > 0) {
                const double lowPositive = range.baseMinPositive.value;
                range.baseMinPositive.value = std::min(lowPositive, v);
            }
        }
    }
    return 0;
}
