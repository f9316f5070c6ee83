// FilledLines.cpp - filled areas under the lines of line and step charts (see the header's status table).
//
// A series is read category by category; each value gets a clip state against the value-axis segment
// (inside, above its larger end, below its smaller end, missing, past the last category), and the pair
// (old state, new state) picks an action from the state table: start a run, follow the line, leave or
// re-enter the segment through its bound, or end the run down on the base. Clipping happens only while
// kGeneralFlagClipBroken is set (a broken axis); the bounds are the smaller and larger of the segment's
// alpha and omega, so a reversed broken axis clips like an upright one.
//
// Coordinates: category positions in category units (n - 0.5, n - 1 on ticks; steps span n - 1 to n) and
// values as plotted go through UserToLarge of the two axis records; the value is the vertical coordinate,
// the horizontal one when switched. With depth every point is moved by its series' front offsets.
#include "chart/types2d/FilledLines.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ThreeDGeometry.h"
#include "chart/types2d/LineDepth.h"
#include "chart/types2d/Lines.h"
#include "chart/types2d/Overlay.h"
#include "drawing/core/PolyList.h"

#include <algorithm>

namespace {

// The actions of the state table.
enum : int16_t {
    kActNone = 0,
    kActStartInside = 1,
    kActStartAbove = 2,
    kActStartBelow = 3,
    kActEndRun = 4,
    kActLeaveAbove = 5,
    kActLeaveBelow = 6,
    kActBelowToAbove = 7,
    kActAboveToBelow = 8,
    kActEnterFromAbove = 9,
    kActEnterFromBelow = 10,
    kActStayOutside = 11,
    kActStayInside = 12,
};

// The working state of one series' front polygons.
struct FrontRun {
    FilledLineRec* record;
    int16_t switched;
    bool step;
    bool onTicks;
    double low, high;           // the segment's value bounds
    int32_t base;               // large coordinate of the base along the value axis (depth not added)
    int32_t offsetV, offsetH;   // the series' front offsets
    double lastX;               // category coordinate of the last point added
    int32_t item;               // the open poly-list item, -1 when none
    FillHandleRec* list;
};

OSErr AddLarge(FrontRun* run, double x, int32_t valueLarge)
{
    const FilledLineRec* r = run->record;
    const int32_t categoryLarge = LargeOf(x, &r->categoryAxis);
    LargePointRec p =
        run->switched ? LargePointRec{categoryLarge, valueLarge} : LargePointRec{valueLarge, categoryLarge};
    p.v = SatLarge(int64_t(p.v) + run->offsetV);
    p.h = SatLarge(int64_t(p.h) + run->offsetH);
    run->lastX = x;
    return AddPolyListItem(p.v, p.h) != 0 ? OSErr(kChartErrNoMemory) : OSErr(noErr);
}

OSErr AddValue(FrontRun* run, double x, double value)
{
    return AddLarge(run, x, LargeOf(value, &run->record->valueAxis));
}

OSErr AddBase(FrontRun* run, double x)
{
    return AddLarge(run, x, run->base);
}

// The clip state of category n, with its value in *value for states 1-3.
int16_t NewState(FrontRun* run, int16_t n, double* value)
{
    if (n > theNumCategories)
        return kFillStateEnd;
    CellValueRec cell{};
    if (GetValue(&run->record->reader, n, &cell) != noErr)
        return kFillStateMissing;
    *value = cell.n.number;
    if (theGeneral.flags & kGeneralFlagClipBroken) {
        if (*value < run->low)
            return kFillStateBelow;
        if (*value > run->high)
            return kFillStateAbove;
    }
    return kFillStateInside;
}

// The value drawn for a state: the bound for the clamped states.
double Clamped(const FrontRun* run, int16_t state, double value)
{
    if (state == kFillStateAbove)
        return run->high;
    if (state == kFillStateBelow)
        return run->low;
    return value;
}

// Closes the run's polygon on the base below its last point and makes its element.
OSErr EndRun(FrontRun* run, const GraphicElement& graphic, int16_t series)
{
    OSErr status = AddBase(run, run->lastX);
    ClosePolyListItem();
    const int32_t item = run->item;
    run->item = -1;
    if (status != noErr)
        return status;
    const int16_t index = BuildFrontElement(graphic, item);
    if (index < 0)
        return kChartErrNoMemory;
    SetChartInfo(index, int16_t(-kPartArea24), series, 0);
    return FillIndexHandle(run->list, index);
}

// One action of a line chart at category n (previous value |previous| at n - 1).
OSErr LineAction(FrontRun* run, int16_t action, int16_t state, int16_t n, double value, double previous)
{
    const double x = n - (run->onTicks ? 1.0 : 0.5);
    const double px = x - 1;
    const double lo = run->low, hi = run->high;
    OSErr s = noErr;
    switch (action) {
    case kActStartInside:
    case kActStartAbove:
    case kActStartBelow:
        if ((s = AddBase(run, x)) == noErr)
            s = AddValue(run, x, Clamped(run, state, value));
        return s;
    case kActStayInside: return AddValue(run, x, value);
    case kActStayOutside: return AddValue(run, x, Clamped(run, state, value));
    case kActLeaveAbove:
    case kActLeaveBelow:
    case kActEnterFromAbove:
    case kActEnterFromBelow: {
        const double bound = (action == kActLeaveAbove || action == kActEnterFromAbove) ? hi : lo;
        if ((s = AddValue(run, CalcIntercept(value, previous, px, bound), bound)) != noErr)
            return s;
        return AddValue(run, x, (action == kActLeaveAbove || action == kActLeaveBelow) ? bound : value);
    }
    case kActBelowToAbove:
    case kActAboveToBelow: {
        const double first = action == kActBelowToAbove ? lo : hi;
        const double last = action == kActBelowToAbove ? hi : lo;
        if ((s = AddValue(run, CalcIntercept(value, previous, px, first), first)) != noErr
            || (s = AddValue(run, CalcIntercept(value, previous, px, last), last)) != noErr)
            return s;
        return AddValue(run, x, last);
    }
    default: return noErr;
    }
}

// One action of a step chart at category n: every value is a flat step across its category slot.
OSErr StepAction(FrontRun* run, int16_t action, int16_t state, int16_t n, double value)
{
    const bool starts = action == kActStartInside || action == kActStartAbove || action == kActStartBelow;
    double start = n - 1.0, end = n;
    if (run->onTicks) {
        // On ticks a run starts at its tick, later steps are centred on theirs, the last ends on the last tick.
        start = starts ? n - 1.0 : n - 1.5;
        end = n >= theNumCategories ? n - 1.0 : n - 0.5;
    }
    const double lo = run->low, hi = run->high;
    const double drawn = Clamped(run, state, value);
    OSErr s = noErr;
    switch (action) {
    case kActStartInside:
    case kActStartAbove:
    case kActStartBelow:
        if ((s = AddBase(run, start)) == noErr && (s = AddValue(run, start, drawn)) == noErr)
            s = AddValue(run, end, drawn);
        return s;
    case kActStayInside:
    case kActStayOutside:
        if ((s = AddValue(run, start, drawn)) == noErr)
            s = AddValue(run, end, drawn);
        return s;
    case kActLeaveAbove:
    case kActLeaveBelow:
    case kActEnterFromAbove:
    case kActEnterFromBelow: {
        const double bound = (action == kActLeaveAbove || action == kActEnterFromAbove) ? hi : lo;
        if ((s = AddValue(run, start, bound)) != noErr)
            return s;
        const bool enters = action == kActEnterFromAbove || action == kActEnterFromBelow;
        if (enters && (s = AddValue(run, start, value)) != noErr)
            return s;
        return AddValue(run, end, drawn);
    }
    case kActBelowToAbove:
    case kActAboveToBelow: {
        const double first = action == kActBelowToAbove ? lo : hi;
        const double last = action == kActBelowToAbove ? hi : lo;
        if ((s = AddValue(run, start, first)) == noErr && (s = AddValue(run, start, last)) == noErr)
            s = AddValue(run, end, last);
        return s;
    }
    default: return noErr;
    }
}

OSErr BuildFronts(FilledLineRec* record, int16_t switched, bool step)
{
    int16_t table[kFillStateTableSize];
    SetUpStateTable(table);
    OSErr status = noErr;
    if (record->depthOn && (status = FillDepthHandle(record)) != noErr)
        return status;
    FillHandleRec list{};
    DeleteIndexHandle();
    if (!MakeIndexHandle(&list))
        return kChartErrNoMemory;

    FrontRun run{};
    run.record = record;
    run.switched = switched ? 1 : 0;
    run.step = step;
    run.onTicks = (record->categoryAxis.flags & kAxisFlagOnTicks) != 0;
    // Copies: the axis record is packed.
    const double alpha = record->valueAxis.alpha.value, omega = record->valueAxis.omega.value;
    run.low = std::min(alpha, omega);
    run.high = std::max(alpha, omega);
    run.base = LargeOf(record->valueAxis.breakStart.value, &record->valueAxis);
    run.item = -1;
    run.list = &list;

    for (int16_t i = GetFirstSeries(); status == noErr && i <= GetLastSeries(); ++i) {
        const int16_t series = GetCorrectSeries(&record->seriesAxis, i);
        record->series = series;
        AreaRec area{};
        if ((status = GetFormat(int16_t(-kPartArea24), series, 0, &area, sizeof area)) > 0)
            break;
        if ((status = InitGetValue(&record->reader, kDataKindValues, series, &record->valueAxis)) != noErr)
            break;
        SeriesDepthRec depth{};
        if (record->depthOn)
            GetDepthOnSeries(series, &depth);
        record->band[0] = depth.frontH;
        record->band[1] = depth.backH;
        record->band[2] = depth.frontV;
        record->band[3] = depth.backV;
        run.offsetH = TruncLarge(depth.frontH);
        run.offsetV = TruncLarge(depth.frontV);

        int16_t old = kFillStateStart;
        double previous = 0;
        for (int32_t n = 1; status == noErr && old != kFillStateEnd; ++n) {
            double value = 0;
            const int16_t state = NewState(&run, int16_t(std::min<int32_t>(n, theNumCategories + 1)), &value);
            const int16_t action = table[old * 6 + state];
            if (action == kActStartInside || action == kActStartAbove || action == kActStartBelow) {
                run.item = OpenPolyListItem();
                if (run.item < 0) {
                    status = kChartErrNoMemory;
                    break;
                }
            }
            if (action == kActEndRun)
                status = EndRun(&run, area.graphic, series);
            else if (step)
                status = StepAction(&run, action, state, int16_t(n), value);
            else
                status = LineAction(&run, action, state, int16_t(n), value, previous);
            if (state >= kFillStateInside && state <= kFillStateBelow)
                previous = value;
            old = state;
        }
        if (run.item >= 0) {
            ClosePolyListItem();
            run.item = -1;
        }
    }
    if (status > 0 || status < 0) {
        DeleteIndexHandle();
        return status;
    }
    EndIndexHandle(&list);
    return noErr;
}

}  // namespace

void SetUpStateTable(int16_t table[kFillStateTableSize])
{
    static constexpr int16_t kTable[kFillStateTableSize] = {
        // new: start inside above below missing end
        0, 1, 2, 3, 0, 0,        // old start
        0, 12, 5, 6, 4, 4,       // old inside
        0, 9, 11, 8, 4, 4,       // old above
        0, 10, 7, 11, 4, 4,      // old below
        0, 1, 2, 3, 0, 0,        // old missing
    };
    std::copy(kTable, kTable + kFillStateTableSize, table);
}

int16_t BuildFrontElement(const GraphicElement& graphic, int32_t item)
{
    const int16_t index = NewChartElement(kDrawingTypeCPoly);
    if (index < 0)
        return -1;
    FinishPolyElement(index, item, graphic, int16_t(-kPartArea24), 0);
    ElementAt(theEHH, index)->flags |= kElemFlagClosed | kElemFlagPolyList;
    return index;
}

OSErr InitAxisInfo(FilledLineRec* record, int16_t switched)
{
    AxisRec horizontal{}, vertical{};
    const int16_t horizontalId = AxisID(3), verticalId = AxisID(1);
    OSErr status = GetFormat(int16_t(-kPartAxis), horizontalId, 0, &horizontal, sizeof horizontal);
    if (status != noErr)
        return status;
    if ((status = GetFormat(int16_t(-kPartAxis), verticalId, 0, &vertical, sizeof vertical)) != noErr)
        return status;
    horizontal.axisNumber = horizontalId;
    vertical.axisNumber = verticalId;
    record->valueAxis = switched ? horizontal : vertical;
    record->categoryAxis = switched ? vertical : horizontal;
    if ((status = GetFormat(int16_t(-kPartAxis), 5, 0, &record->seriesAxis, sizeof record->seriesAxis)) > 0)
        return status;
    record->seriesAxis.axisNumber = 5;
    return noErr;
}

OSErr InitDepthInfo(FilledLineRec* record, int16_t)
{
    record->depthOn = 0;
    record->depth = LargePointRec{};
    if (!(theGeneral.flags & kGeneralFlagDepth))
        return noErr;
    record->depthOn = 1;
    DepthRec depth{};
    const OSErr status = GetFormat(kPartDepth, 0, 0, &depth, sizeof depth);
    if (status > 0)
        return status;
    record->depth = LargePointRec{depth.v, depth.h};
    return noErr;
}

OSErr InitFilledLine(FilledLineRec* record, int16_t switched)
{
    *record = FilledLineRec{};
    OSErr status = InitAxisInfo(record, switched);
    if (status != noErr || (status = InitDepthInfo(record, switched)) != noErr)
        return status;
    BarPlacementRec placement{};
    if ((status = GetFormat(kPartBarPlacement72, 0, 0, &placement, sizeof placement)) > 0)
        return status;
    record->barGap = placement.barGap;
    record->categoryGap = placement.categoryGap;
    uint32_t options = 0;
    if ((status = GetFormat(GetLineOptionsID(), 0, 0, &options, sizeof options)) > 0)
        return status;
    record->lineOptions = int32_t(options);
    if (options & kLineOptionsFilled) {
        record->fillBase = 0;
    } else {
        const double crossing = GetIntersectValue(switched ? 1 : 3, 0);
        UserToLarge(crossing, &record->fillBase, &record->valueAxis);
    }
    return noErr;
}

OSErr BuildFrontPoly(FilledLineRec* record, int16_t switched)
{
    return BuildFronts(record, switched, false);
}

OSErr BuildStepFrontPoly(FilledLineRec* record, int16_t switched)
{
    return BuildFronts(record, switched, true);
}

OSErr BuildFilledLines(int16_t switched)
{
    uint32_t options = 0;
    OSErr status = GetFormat(GetLineOptionsID(), 0, 0, &options, sizeof options);
    if (status > 0)
        return status;
    if (!(options & kLineOptionsFilled))
        return noErr;
    switched = switched ? 1 : 0;
    FilledLineRec record{};
    if ((status = InitFilledLine(&record, switched)) != noErr)
        return status;
    const uint32_t clipWas = SaveAndSetClipFlag(&record.valueAxis, &record.categoryAxis);
    const bool step = theGeneral.chartType == kChartTypeStep;
    for (int16_t i = 0; status == noErr && i <= AxisBreakCount(&record.valueAxis); ++i) {
        if (const OSErr narrowed = GetBrokenAxisRecord(&record.valueAxis, i); narrowed > 0) {
            status = narrowed;
            break;
        }
        for (int16_t j = 0; status == noErr && j <= AxisBreakCount(&record.categoryAxis); ++j) {
            if (const OSErr narrowed = GetBrokenAxisRecord(&record.categoryAxis, j); narrowed > 0) {
                status = narrowed;
                break;
            }
            status = step ? BuildStepFrontPoly(&record, switched) : BuildFrontPoly(&record, switched);
            if (status == noErr && record.depthOn)
                status = BuildDepthPieces();
            // Without depth nothing consumes the front-element list: it is not kept past its segment pair.
            DeleteIndexHandle();
        }
    }
    if (!clipWas)
        theGeneral.flags &= ~uint32_t(kGeneralFlagClipBroken);
    return status;
}
