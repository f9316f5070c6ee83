// ChartBuild.cpp - the chart build and the axis mapping, partners and crossings.
#include "chart/engine/ChartBuild.h"

#include "chart/derived/ErrorBars.h"
#include "chart/derived/ProcessData.h"
#include "chart/derived/Slick.h"
#include "chart/engine/AxisScaling.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartRevision.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Legends.h"
#include "chart/engine/LinkedTitles.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/Summations.h"
#include "chart/engine/TickLists.h"
#include "chart/objects/ChartObjects.h"
#include "chart/special/VectorGrids.h"
#include "chart/threed/ContourCharts.h"
#include "chart/threed/ContourFrame.h"
#include "chart/types2d/BinnedCharts.h"
#include "chart/types2d/Overlay.h"
#include "chart/types2d/SpiderAxes.h"
#include "core/SparseList.h"
#include "toolbox/memory/Handles.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

constexpr int16_t kAxisPart = -kPartAxis;

// Reads axis |axis|'s record (the default when it is not stored): the GetFormat status.
OSErr ReadAxis(int16_t axis, AxisRec* record)
{
    return GetFormat(kAxisPart, axis, 0, record, sizeof *record);
}

OSErr WriteAxis(int16_t axis, const AxisRec* record)
{
    // Writes the whole record back under the key ReadAxis uses, so a field changed between the two
    // calls replaces the stored one, while the others go back as they were read.
    return SetFormat(kAxisPart, axis, 0, record, sizeof *record);
}

// An axis that is neither stored nor has a default of its chart type (4009) is not there: nothing to map
// or cross.
bool AxisAbsent(OSErr status)
{
    // SetDisplayScaling uses this test and so leaves a defaulted axis alone. FixIntersect is less
    // strict: it skips only kChartErrNoDefault and works out a crossing for a defaulted axis too.
    return status == kChartDefaulted || status == kChartErrNoDefault;
}

// A format-list status as an error: the "not stored" answer (-1) is none.
OSErr ErrorOf(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

bool HasNoCrossings(int16_t type)
{
    switch (type) {
    case kChartTypePie: case 15: case kChartTypeStackedPie: case kChartTypeTimeLine: case kChartTypeOrg:
    case kChartTypeBullet: case kChartTypeMultiPie: case kChartTypeTable2: case kChartTypeSpider:
        return true;
    default:
        return false;
    }
}

bool NeedsNoMapping(int16_t type)
{
    // For these charts SetDisplayScaling returns before it looks at the plot frame, so a frame of
    // zero width or height is no error for them and their axis records keep the scale they hold.
    return type == kChartTypeOldTable || type == kChartTypeTable2 || type == kChartTypeBullet || type == kChartTypeOrg ||
           (theGeneral.flags & kGeneralFlag3D);
}

}  // namespace

OSErr SetDisplayScalingOnAnAxis(AxisRec* axis, int16_t axisNumber, int32_t width, int32_t height, int32_t left,
                                int32_t bottom)
{
    // Set before the axis is sorted into vertical or horizontal, so axes 5 and 6 also get their
    // number although they leave without a scale.
    axis->axisNumber = axisNumber;
    int32_t length;
    int32_t start;
    if (axisNumber == 1 || axisNumber == 2) {
        length = height;
        start = bottom;
    } else if (axisNumber == 3 || axisNumber == 4) {
        length = width;
        start = left;
    } else {
        return noErr;
    }
    const double alpha = axis->alpha.value;
    const double span = axis->omega.value - alpha;
    // The ends come from documents: an empty or unusable range cannot be mapped.
    if (span == 0 || !std::isfinite(span))
        return kChartErrCannotScale;
    // Example: top 1000 and bottom 5000 give a height of -4000. With alpha 0 and omega 100 the
    // scale is -40 and the offset 5000, so value 0 lands on 5000 (the bottom), 25 on 4000 and 100
    // on 1000 (the top). A reversed range, omega below alpha, only changes the sign of the scale.
    const double scale = double(length) / span;
    const double offset = double(start) - scale * alpha;
    // This also catches a scale that overflowed because the span is tiny: an infinite scale times
    // alpha is infinite, or NaN when alpha is 0, and either makes the offset not finite. Both
    // fields are stored only after this test, so a refused axis keeps its old mapping.
    if (!std::isfinite(offset))
        return kChartErrCannotScale;
    axis->displayScale.value = scale;
    axis->displayOffset.value = offset;
    return noErr;
}

OSErr SetDisplayScaling()
{
    if (NeedsNoMapping(theChartType))
        return noErr;
    OSErr status = noErr;
    switch (theChartType) {
    case kChartTypeXYZContourLine: case kChartTypeXYZContourFill: case kChartTypeContourLine:
    case kChartTypeContourFill: case kChartTypeIntensityScatter: case kChartTypePairedIntensityScatter:
        status = Square2DFrame();
        break;
    case kChartTypeVector: case kChartTypeRTVector:
        status = SquareVectorGrids();
        break;
    default:
        break;
    }
    if (status > 1)   // 1: the frame was reshaped
        return status;

    // Taken only after the squaring step above, which may have changed the plot frame; sizes read
    // earlier would map the axes to the old shape.
    const LargeRectRec& frame = theChart.plotFrame;
    const int32_t width = frame.right - frame.left;
    const int32_t height = frame.top - frame.bottom;
    if (width == 0 || height == 0)
        return kChartErrZeroFrame;
    for (int16_t number = 1; number <= 6; ++number) {
        AxisRec axis{};
        status = ReadAxis(number, &axis);
        if (AxisAbsent(status))
            continue;
        // After the absent cases have been skipped, a status other than noErr is a real list
        // error. Axes handled before it have already been written back with their new mapping.
        if (status != noErr)
            return status;
        status = SetDisplayScalingOnAnAxis(&axis, number, width, height, frame.left, frame.bottom);
        if (status != noErr)
            return status;
        status = ErrorOf(WriteAxis(number, &axis));
        if (status != noErr)
            return status;
    }
    return noErr;
}

void UserToLarge(double value, int32_t* coordinate, const AxisRec* axis)
{
    // The range tests below come before the cast because converting a double outside int32 is
    // undefined in C++. NaN needs its own test, since it fails each comparison and would otherwise
    // reach the cast.
    const double large = value * axis->displayScale.value + axis->displayOffset.value;
    // Values and scales come from documents: keep the conversion defined.
    if (std::isnan(large))
        *coordinate = 0;
    else if (large >= 2147483647.0)
        *coordinate = INT32_MAX;
    else if (large <= -2147483648.0)
        *coordinate = INT32_MIN;
    else
        *coordinate = int32_t(large);
}

void LargeToUser(double* value, int32_t coordinate, const AxisRec* axis)
{
    // The zero test avoids a division by zero for a record whose mapping was never set.
    const double scale = axis->displayScale.value;
    *value = scale == 0 ? axis->alpha.value : (double(coordinate) - axis->displayOffset.value) / scale;
}

double UserToUser(double value, int16_t from, int16_t to)
{
    AxisRec fromAxis{};
    AxisRec toAxis{};
    ReadAxis(from, &fromAxis);
    ReadAxis(to, &toAxis);
    int32_t large;
    // The value passes through a whole coordinate, so the result is only as fine as one coordinate
    // step. With scale 10 and offset 0 on the first axis, 2.57 becomes 25.7 and is cut to 25; a
    // second axis with scale 5 and offset 0 then answers 5, not 5.14.
    UserToLarge(value, &large, &fromAxis);
    double result;
    LargeToUser(&result, large, &toAxis);
    return result;
}

int16_t GetPrimaryOtherAxisID(int16_t axis)
{
    return (axis == 1 || axis == 2) ? 3 : 1;
}

OSErr GetNextAxisAndID(int16_t axis, int16_t fromOverlay, AxisRec* partner, int16_t* partnerNumber)
{
    const int16_t primary = GetPrimaryOtherAxisID(axis);
    // Relies on the numbering of the axes: the added axis follows its primary, so axes 1 and 2 may
    // get 4 instead of 3, and axes 3 and 4 may get 2 instead of 1.
    const int16_t added = int16_t(primary + 1);
    AxisRec own{};
    OSErr status = ErrorOf(ReadAxis(axis, &own));
    if (status != noErr)
        return status;
    bool useAdded;
    if (fromOverlay)
        useAdded = IsThereAnOverlay() && AmIAnOverlay() && IsAddAxis(added);
    else
        useAdded = (own.flags & kAxisFlagCrossAtValue) && (own.flags & kAxisFlagCrossOnAdded) && IsAddAxis(added);
    *partnerNumber = useAdded ? added : primary;
    *partner = AxisRec{};
    status = ErrorOf(ReadAxis(*partnerNumber, partner));
    // Set after the read, because the read fills the whole record, its number included.
    partner->axisNumber = *partnerNumber;
    return status;
}

OSErr GetNextAxis(int16_t axis, int16_t fromOverlay, AxisRec* partner)
{
    int16_t number;
    GetNextAxisAndID(axis, fromOverlay, partner, &number);
    return noErr;
}

double GetIntersectEverything(int16_t axis, int16_t fromOverlay, int16_t* crossNumber, AxisRec* cross,
                              int16_t* partnerNumber, AxisRec* partner)
{
    AxisRec own{};
    ReadAxis(axis, &own);
    own.axisNumber = axis;
    GetNextAxisAndID(axis, fromOverlay, partner, partnerNumber);
    partner->axisNumber = *partnerNumber;

    double value;
    // Without a crossing value of its own, the axis crosses at one end of its partner. An axis
    // flagged to cross at the end gets omega if it is a value axis or its partner is reversed; in
    // the other cases the answer is alpha.
    if (!(own.flags & kAxisFlagCrossAtValue)) {
        *crossNumber = *partnerNumber;
        *cross = *partner;
        const bool atEnd = own.flags & kAxisFlagCrossAtEnd;
        const bool valueAxis = own.flags & kAxisFlagValue;
        const bool partnerReversed = partner->flags & kAxisFlagReversed;
        value = ((atEnd && !valueAxis && partnerReversed) || (atEnd && valueAxis)) ? partner->omega.value
                                                                                  : partner->alpha.value;
    } else {
        // The added axis is taken here on the flag alone, while GetNextAxisAndID also asks whether
        // that axis is really added. The crossing axis and the partner can therefore differ.
        const int16_t primary = GetPrimaryOtherAxisID(axis);
        *crossNumber = (own.flags & kAxisFlagCrossOnAdded) ? int16_t(primary + 1) : primary;
        *cross = AxisRec{};
        ReadAxis(*crossNumber, cross);
        cross->axisNumber = *crossNumber;
        // Chooses which end of the crossing record holds the value. In the overlay pass the
        // partner decides, by being switched on and reversed; otherwise an added axis reads the
        // high end and the others the low end.
        bool high;
        if (AmIAnOverlay())
            high = partner->axisOn != 0 && (partner->flags & kAxisFlagReversed);
        else
            high = IsAddAxis(axis);
        value = high ? cross->breakEnd.value : cross->breakStart.value;
    }
    // The stored value is in the units of the crossing axis, but callers expect the partner's.
    // Example: axis 1 is flagged to cross on axis 4, which is not added; the partner is then 3 and
    // the value is carried over from axis 4 to axis 3.
    if (*crossNumber != *partnerNumber)
        value = UserToUser(value, *crossNumber, *partnerNumber);
    return value;
}

double GetIntersectValue(int16_t axis, int16_t fromOverlay)
{
    int16_t crossNumber;
    int16_t partnerNumber;
    AxisRec cross{};
    AxisRec partner{};
    return GetIntersectEverything(axis, fromOverlay, &crossNumber, &cross, &partnerNumber, &partner);
}

OSErr FixIntersect()
{
    if (HasNoCrossings(theChartType))
        return noErr;
    for (int16_t number = 1; number <= 4; ++number) {
        // Records are read afresh for each axis because axes share partners. Axis 1 may store its
        // crossing in the low end of axis 3 and axis 2 then its own in the high end of the same
        // record; a copy kept from before would undo the first write.
        AxisRec axis{};
        OSErr status = ReadAxis(number, &axis);
        if (status == kChartErrNoDefault)
            continue;
        if ((status = ErrorOf(status)) != noErr)
            return status;
        int16_t crossNumber;
        int16_t partnerNumber;
        AxisRec cross{};
        AxisRec partner{};
        // Called ahead of GetIntersectEverything, which finds the partner again but returns only a
        // number and so cannot report a failed read.
        status = GetNextAxisAndID(number, 0, &partner, &partnerNumber);
        if (status == kChartErrNoDefault)
            continue;
        if (status != noErr)
            return status;
        const double crossing =
            GetIntersectEverything(number, 0, &crossNumber, &cross, &partnerNumber, &partner);
        double target = crossing;
        // The axis is flagged to cross on an added axis that is not there. The value has already
        // been converted to the partner's units, so the flag is dropped to match where it is about
        // to be stored.
        if (crossNumber != partnerNumber && !IsAddAxis(crossNumber))
            axis.flags &= ~uint32_t(kAxisFlagCrossOnAdded);

        const double alpha = partner.alpha.value;
        const double omega = partner.omega.value;
        // The end flag is tested first and wins over a stored value. An axis with neither flag
        // crosses at alpha, and only a stored value goes through the clamping below.
        if (axis.flags & kAxisFlagCrossAtEnd) {
            target = omega;
        } else if (!(axis.flags & kAxisFlagCrossAtValue)) {
            target = alpha;
        } else if (std::isnan(target)) {
            target = alpha;   // a stored crossing that is no number crosses at the start
        } else if (omega > alpha) {
            if (target < alpha)
                target = alpha;
            else if (target > omega)
                target = omega;
        } else {
            // Reversed or empty range, where alpha is the upper limit. With alpha 100 and omega 0,
            // a target of 120 becomes 100 and one of -5 becomes 0.
            if (target > alpha)
                target = alpha;
            else if (target < omega)
                target = omega;
        }
        // Axes 1 and 3 keep their crossing in the partner's low end, 2 and 4 in its high end.
        if (number == 1 || number == 3)
            partner.breakStart.value = target;
        else
            partner.breakEnd.value = target;
        // An exact comparison is enough, because a target at the end or clamped to it was copied
        // from omega. In a range from 0 to 100 a crossing of 130 is clamped to 100 and sets the
        // flag, while 99.9 clears it.
        if (target == omega)
            axis.flags |= kAxisFlagFarSide;
        else
            axis.flags &= ~uint32_t(kAxisFlagFarSide);

        status = ErrorOf(WriteAxis(partnerNumber, &partner));
        // For axis 2 or 4 that is not an added axis only the partner is stored, so the flag
        // changes made above to its own record are not kept.
        if (status == noErr && (number == 1 || number == 3 || IsAddAxis(number)))
            status = ErrorOf(WriteAxis(number, &axis));
        if (status != noErr)
            return status;
    }
    return noErr;
}

OSErr ClearGatherDirty()
{
    if (!theGatherList)
        return kChartErrNoGatherHeader;
    // Gather entries are keyed by the negative of the chart number, so chart 5 is found under -5.
    const int32_t entry = GetItemOffset(theGatherList, 0, int16_t(-theChartID));
    if (entry == 0)
        return kChartErrNoGatherHeader;
    // The size asked for reaches just past the two bytes of the state field, which is all that is
    // read and written here.
    Ptr header = GetListItemPtr(theGatherList, entry, kGatherHeader, offsetof(GatherHeaderRec, state) + 2);
    if (!header)
        return kChartErrNoGatherHeader;
    uint16_t state;
    // Copied out and back as bytes, so the header pointer needs no particular alignment. The other
    // state bits are kept.
    std::memcpy(&state, header + offsetof(GatherHeaderRec, state), sizeof state);
    state &= uint16_t(~kGatherStateDirty);
    std::memcpy(header + offsetof(GatherHeaderRec, state), &state, sizeof state);
    return noErr;
}

int16_t Stop()
{
    return 0;
}

namespace {

// Step 5 of a cycle: the chart's entries and counts, the overlay state and the error-bar statistics.
OSErr SetUpCycle()
{
    // Each step runs only if those before it succeeded. MakeChart repeats the whole sequence when
    // derived data has just been made, since series and category counts can then differ.
    OSErr status = SetGatherOffset();
    if (status == noErr)
        status = SetChart();
    if (status == noErr) {
        // The list being replaced is this chart's own (the record just read holds it).
        theDataTypeList = theChart.dataTypeList;
        status = SetDataTypeList(theChartType);
    }
    if (status == noErr)
        status = SetLegendFrame();
    if (status == noErr)
        status = SetNumSeries();
    if (status == noErr)
        status = InitOverlayTemp();
    if (status == noErr)
        status = SetNumCategories();
    if (status == noErr)
        status = CheckContourData(theChartType);
    if (status == noErr)
        status = SetStandardThings();
    return status;
}

// Step 7: the first data pass, the axes' ranges, crossings, tick lists and mapping, and the dirty parts.
OSErr PrepareAxes(int16_t rebuild)
{
    OSErr status = DoPass1();
    if (status == noErr)
        status = MakeSpiderAxisFormats();
    if (status == noErr)
        status = DoAxisScaling(rebuild);
    // Must follow the scaling, because crossings are clamped to each partner's alpha and omega.
    // The mapping comes later still, as it is computed from the same two values.
    if (status == noErr)
        status = FixIntersect();
    if (status == noErr)
        status = SetTickList();
    if (status == noErr)
        status = SetDisplayScaling();
    if (status == noErr)
        status = SetLCSTickList();
    if (status == noErr)
        status = SetTheDirty(rebuild);
    // Reached only when each step above succeeded; a failed preparation leaves the mark as it was.
    if (status == noErr)
        theFirstTime = 1;
    return status;
}

bool OverlayBuiltApart()
{
    return IsThereAnOverlay() && !(sOv.flags & kOverlaySinglePass);
}

// Step 12: tick labels and axis titles in front, then the shown values (except where the builder placed
// them itself), the legend and the dirty marks.
OSErr FinishBuild()
{
    // The order of the numbers matters: each move goes past the ones before it, so part 42 ends up
    // behind 43, 69 and 44 in the list, and part 45, when moved below, comes after them all.
    for (int16_t part : {43, 69, 44, 42})
        MoveToLast(part);
    const bool qualityControl = theChartType >= kChartTypeQCVariable && theChartType <= kChartTypeQCUC;
    if (theChartType != kChartTypeLine && theChartType != kChartTypeStep && !qualityControl)
        MoveToLast(45);
    OSErr status = BuildLegend();
    // The dirty bit is cleared only once the legend is built, so a build that fails before this
    // point still counts as dirty.
    if (status == noErr)
        status = ClearGatherDirty();
    if (status == noErr)
        status = CleanDirtyItem();
    return status;
}

}  // namespace

OSErr BuildParts(ElementTableHandle* elements)
{
    // The lock state is saved here and put back after the build, so a handle that was already
    // locked on entry stays locked.
    const SignedByte tickState = theTickList ? HGetState(theTickList) : 0;
    theEHH = *elements;
    if (theEHH && *theEHH)
        (*theEHH)->listsOwned = 1;
    // Locked for the whole build so that pointers into the tick list stay valid while builders
    // allocate memory.
    if (theTickList)
        HLockHi(theTickList);

    // 1 only in the second pass of an overlay that is built apart; an overlay drawn in a single
    // pass with the base chart gives 0.
    const int16_t overlay = (AmIAnOverlay() && !(sOv.flags & kOverlaySinglePass)) ? 1 : 0;
    // The ogive's bin axis takes its label shift from the binning record on both builds, script or builder.
    if (theChartType == kChartTypeOgive)
        SyncOgiveBinAxis();
    OSErr status = BuildChartFromScript(theChartType, overlay);
    // The script's own status is not passed on: whatever made it fail, the builder runs and its
    // result counts. The type check keeps the index inside BuildFunctions.
    if (status != noErr) {
        // No script for the type, or the script did not finish: the type's own builder.
        const ChartBuildProc builder = IsChartType(theChartType) ? BuildFunctions[theChartType] : nullptr;
        status = builder ? builder() : OSErr(noErr);
    }

    if (theTickList)
        HSetState(theTickList, tickState);
    return status;
}

OSErr MakeChart(int16_t chartId, DocWindow window, const ChartListRec* chart, ElementTableHandle* elements,
                int16_t rebuild)
{
    // The lists, the chart number and the window are globals that the later steps work on, so they
    // are set before the first step is called.
    theGatherList = GetGatherList();
    if (!theGatherList)
        return kChartErrNoGatherList;
    theChartList = GetChartList();
    if (!theChartList)
        return kChartErrNoChartList;
    theChartID = chartId;
    theFormatList = chart->formatList;
    theDataTypeList = chart->dataTypeList;
    theChartWindow = window;

    OSErr status = ReviseChart(theFormatList, 0);
    if (status == noErr)
        status = InitOldDefPatColors();
    if (status == noErr)
        status = SetAxisTitles();
    if (status == noErr)
        status = SetGeneral();
    // A plain return is enough up to InitSlick, as nothing that the end of this function frees has
    // been made yet. After it, failures must leave through the loop and the clean-up below.
    if (status != noErr)
        return status;
    theChartType = theGeneral.chartType;
    // Part 1 comes from a document: its type indexes the chart-type tables.
    if (!IsChartType(theChartType))
        return kChartErrBadType;

    status = InitSlick(chartId, kSlickCellsInPlace);
    // A failed start is tried once more, and only the second result decides whether the build goes
    // on.
    if (status == noErr && ProcessDataNeedsStart()) {
        status = StartProcessData();
        if (status != noErr)
            status = StartProcessData();
    }
    bool cycle = status == noErr;
    while (cycle) {
        cycle = false;
        status = SetUpCycle();
        if (status != noErr)
            break;
        // Derived data that is requested but not yet started leaves nothing final to scale, so
        // this cycle skips the axes and the X sort. DoProcessData below then makes the data, and
        // the refresh test starts a new cycle that does prepare the axes.
        const bool waitForDerived = ProcessDataRequested() && !ProcessDataStarted();
        if (!waitForDerived) {
            status = PrepareAxes(rebuild);
            if (status != noErr)
                break;
            status = InitXSort();
        }
        // The passes: the base chart, then the overlay when it is built apart.
        while (status == noErr) {
            status = DoProcessData();
            if (status != noErr)
                break;
            if (MakeChartNeedsRefresh()) {
                // The derived data was just made: count and scale again over it.
                CleanXSort();
                // The next cycle sets up from the base chart, so an overlay that is current must
                // be switched out first.
                if (AmIAnOverlay())
                    SwitchOutOverlay();
                cycle = true;
                break;
            }
            status = BuildParts(elements);
            if (status != noErr)
                break;
            CleanXSort();
            // With an overlay built apart the loop runs twice: the base chart is built, the
            // overlay is switched in with its own X sort, its parts are built, and it is switched
            // out again. Other charts leave here after one round.
            if (!OverlayBuiltApart())
                break;
            if (AmIAnOverlay()) {
                SwitchOutOverlay();
                break;
            }
            status = SwitchInOverlay();
            if (status == noErr)
                status = InitXSort();
        }
    }
    if (status == noErr)
        status = FinishBuild();

    // An error can leave the loop with the X sort still in place or the overlay current; a
    // successful build has already dealt with both.
    if (status != noErr) {
        CleanXSort();
        if (AmIAnOverlay())
            SwitchOutOverlay();   // the base chart's type and general record come back
    }
    CleanStackedMax();
    DeleteSlick();
    CleanProcess();
    EndCellsInPlace();
    if (theTickList)
        DisposeHandle(theTickList);
    // Cleared because BuildParts and the clean-up above take a non-null handle to be a live tick
    // list.
    theTickList = nullptr;
    return status;
}

OSErr MakeOldChart(int16_t chartId, DocWindow window, ElementTableHandle* elements)
{
    // Either sign of the number names the same chart: -5 and 5 both rebuild chart 5.
    const int16_t id = chartId < 0 ? int16_t(-chartId) : chartId;
    Handle list = GetChartList();
    if (!list)
        return kChartErrNoChartList;
    ChartListRec chart{};
    OSErr status = GetListItem(list, 0, id, &chart, sizeof chart);
    if (status != noErr)
        return status;
    return MakeChart(id, window, &chart, elements, 1);
}

OSErr MakeNewChart(int16_t chartId, DocWindow window, const ChartListRec* record, ElementTableHandle* elements)
{
    Handle list = GetChartList();
    if (!list)
        return kChartErrNoChartList;
    ChartListRec existing{};
    // Reads the entry only to make sure it exists; its contents are not used, and a missing entry
    // stops the record from being stored.
    OSErr status = GetListItem(list, 0, chartId, &existing, sizeof existing);
    if (status == noErr)
        status = SetListItem(list, 0, chartId, record, sizeof *record);
    if (status == noErr)
        status = MakeChart(chartId, window, record, elements, 0);
    if (status != noErr) {
        // The build's error is the result unless the deletion fails as well, in which case that
        // later error replaces it.
        if (OSErr deleted = DeleteChartItem(chartId, list))
            status = deleted;
    }
    return status;
}
