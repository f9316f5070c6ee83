// ChartTypeChange.cpp - chart-type change and axis switching.
#include "chart/engine/ChartTypeChange.h"

#include "chart/engine/ChartFonts.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/objects/ChartObjects.h"
#include "chart/types2d/Overlay.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "framework/Utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace {

bool OneOf(int16_t type, std::initializer_list<int16_t> types)
{
    for (int16_t t : types)
        if (t == type)
            return true;
    return false;
}

bool InRange(int16_t type, int16_t low, int16_t high)
{
    // Both ends are included. The ranges used below rest on the numeric order of the chart type
    // constants, so a type inserted between two of them joins every range that spans it.
    return type >= low && type <= high;
}

// Horizontal bars.
bool IsHorizontalBar(int16_t type)
{
    return OneOf(type, {kChartTypeBar, kChartTypeStackedBar, kChartTypeBarSegmentation,
                        kChartTypeStackedBarSegmentation, kChartTypeFloatingBar, kChartTypeFloatingStackedBar});
}
// Vertical bars.
bool IsVerticalBar(int16_t type)
{
    return OneOf(type, {kChartTypeColumn, kChartTypeStackedColumn, kChartTypeColumnSegmentation,
                        kChartTypeStackedColumnSegmentation, kChartTypeCake, kChartTypeStackedCake,
                        kChartTypeFloatingColumn, kChartTypeFloatingStackedColumn});
}
// Line-like types: horizontal exactly when their axes are switched.
bool IsLineLike(int16_t type)
{
    return OneOf(type, {kChartTypeLine, kChartTypeArea, kChartTypeStep, kChartTypeOgive}) ||
           InRange(type, kChartTypeQCXBar, kChartTypeXYColumn);
}
// Decides both the stacked flag in FiddleGeneralBits and the removal of logarithmic axes in
// FiddleAxisBits; area charts count as stacked.
bool IsStackedType(int16_t type)
{
    return OneOf(type, {kChartTypeArea, kChartTypeStackedBar, kChartTypeStackedColumn,
                        kChartTypeStackedColumnSegmentation, kChartTypeStackedBarSegmentation, kChartTypeStackedCake,
                        kChartTypeFloatingStackedColumn, kChartTypeFloatingStackedBar});
}
bool IsPieType(int16_t type)
{
    return OneOf(type, {kChartTypePie, kChartTypeStackedPie, kChartTypeMultiPie});
}
bool IsBarPlacementType(int16_t type)
{
    return OneOf(type, {kChartTypeBar, kChartTypeColumn, kChartTypeStackedBar, kChartTypeStackedColumn}) ||
           InRange(type, kChartTypeColumnSegmentation, kChartTypeStackedBarSegmentation) ||
           InRange(type, kChartTypeCake, kChartTypeFloatingStackedBar);
}

// bit may hold several flags, which are then set or cleared together.
void SetFlag(uint32_t* flags, uint32_t bit, bool on)
{
    if (on)
        *flags |= bit;
    else
        *flags &= ~bit;
}

// Both ends and both steps of an axis. FiddleAxisBits sets the four together when an axis becomes
// a value axis and clears them together when it stops being one.
constexpr uint32_t kAxisAutoAll = kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor | kAxisFlagAutoMinor;

// 10 to the power of a fixed logarithmic end; kept finite so the record holds a number the scaling reads
// as a value (an end beyond the double range saturates).
double FromLogarithm(double x)
{
    // An end of 2 gives 100; an end of 400 overflows to infinity and is stored as the largest
    // double instead.
    const double v = std::pow(10.0, x);
    if (std::isinf(v))
        return v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    return v;
}

// Replaces the contents of list by those of source (the handle keeps its id). 0, or 4022 with list
// unchanged.
OSErr ReplaceListContents(Handle list, Handle source)
{
    const Size size = GetHandleSize(source);
    SetHandleSize(list, size);
    // Growing the handle can fail, so the size is checked before anything is copied. The handles
    // are dereferenced only after the resize, which may have moved the block.
    if (MemError() != noErr || GetHandleSize(list) != size)
        return kChartErrNoMemory;
    std::memcpy(*list, *source, static_cast<size_t>(size));
    return noErr;
}

// A copy of formatList with axes 1/3 and 2/4 exchanged; null when memory runs out.
Handle SwitchedCopy(Handle formatList)
{
    // Each call exchanges one pair of axes and returns a new list, so the first result is only a
    // stepping stone. It is disposed of whether or not the second call succeeds, and a null second
    // result goes straight to the caller.
    Handle first = CopySwitchedFormat(formatList, 1, 3);
    if (!first)
        return nullptr;
    Handle second = CopySwitchedFormat(first, 2, 4);
    DisposeHandle(first);
    return second;
}

// Puts the chart's old list record back (the change failed) and makes the chart current from it again.
void RollBack(int16_t chartId, const ChartListRec& old, Handle working)
{
    // The order matters: the old record goes back first, then theChartID is set to -1 so that
    // SetFormatGlobals does not take the chart as already current, and the working list is
    // disposed of last, when the globals no longer refer to it.
    SetListItem(theChartList, 0, chartId, &old, sizeof old);
    theChartID = -1;
    SetFormatGlobals(chartId);
    if (working != old.formatList)
        DisposeHandle(working);
}

}  // namespace

// Compares the orientation of the current chart, taken from theChartType and the general flags,
// with the one the new type needs. It therefore has to run while the globals still describe the
// old type.
int16_t DoAxesNeedSwitching(int16_t newType)
{
    const int16_t current = theChartType;
    const bool switched = (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
    if (IsHorizontalBar(newType)) {
        if (IsVerticalBar(current))
            return 1;
        // A line-like chart whose axes are switched already lies horizontally. Line to bar thus
        // needs a switch only when the flag is off, while bar to bar or pie to bar needs none.
        if (IsLineLike(current))
            return switched ? 0 : 1;
        return 0;
    }
    if (IsVerticalBar(newType) || IsLineLike(newType) || newType == kChartTypeColumnSegmentation) {
        if (IsHorizontalBar(current))
            return 1;
        // The reverse case: a line-like chart with switched axes has to be turned upright for a
        // column or another line-like type. Column to line stays as it is.
        if (IsLineLike(current))
            return switched ? 1 : 0;
    }
    return 0;
}

// Derives the general flags from the new type, then brings the script of the old type in line with
// them. The flags go only into theGeneral; ChangeChartType stores the record afterwards. Positive
// results are errors, negative ones count as success.
OSErr FiddleGeneralBits(int16_t newType)
{
    const int16_t t = newType;
    // Worked on in a local: the general record is packed, its flags need not be aligned. Stored back before
    // anything else may read the record.
    uint32_t flags = theGeneral.flags;
    SetFlag(&flags, kGeneralFlagSteps, OneOf(t, {kChartTypeStep, kChartTypeSurvival}));
    SetFlag(&flags, kGeneralFlagStacked, IsStackedType(t));
    // The depth flag is only ever taken away here: a type that allows depth keeps whatever the
    // chart had.
    if (!(OneOf(t, {kChartTypeBar, kChartTypeColumn, kChartTypeStackedBar, kChartTypeStackedColumn}) ||
          InRange(t, kChartTypeColumnSegmentation, kChartTypeStackedBarSegmentation) ||
          InRange(t, kChartTypeFloatingColumn, kChartTypeFloatingStackedBar)))
        flags &= ~uint32_t(kGeneralFlagDepth);
    SetFlag(
        &flags, kGeneralFlagLines,
        OneOf(t, {kChartTypeLine, kChartTypeStep, kChartTypeScatterLine, kChartTypeScatterLine1XnY, kChartTypeOgive}) ||
            InRange(t, kChartTypeQCXBar, kChartTypeSurvival));
    if (!(OneOf(t, {kChartTypeLine, kChartTypeScatter, kChartTypeStep, kChartTypeScatter1XnY, kChartTypeScatterLine,
                    kChartTypeScatterLine1XnY, kChartTypeOgive, kChartTypeIntensityScatter,
                    kChartTypePairedIntensityScatter}) ||
          InRange(t, kChartTypeQCXBar, kChartTypeQCUC))) {
        flags &= ~uint32_t(kGeneralFlagErrorBars);
        // GetFormat and SetFormat below may read the general record, so the cleared flag is
        // written out first and the local is loaded again after the loop.
        theGeneral.flags = flags;
        for (int16_t series = 1; series <= 6; ++series) {
            ErrorBarValueRec bar{};
            // A result of -1 means the series had no record and got the default. It is not an
            // error, and SetFormat then stores an explicit record with kind 0 for that series.
            OSErr err = GetFormat(-kPartErrorBarInfo, series, 0, &bar, sizeof bar);
            if (err > 0)
                return err;
            bar.kind = 0;
            err = SetFormat(-kPartErrorBarInfo, series, 0, &bar, sizeof bar);
            if (err > 0)
                return err;
        }
        flags = theGeneral.flags;
    }
    // The sense is inverted: the listed types draw symbols, so the flag is set for all the others.
    SetFlag(&flags, kGeneralFlagNoSymbols,
            !OneOf(t, {kChartTypeLine, kChartTypeScatter, kChartTypeHiLo, kChartTypeStep, kChartTypeRange,
                       kChartTypePolar, kChartTypeScatter1XnY, kChartTypeSpider, kChartTypeOgive, kChartTypeSurvival,
                       kChartTypeIntensityScatter, kChartTypePairedIntensityScatter}));
    SetFlag(
        &flags, kGeneralFlagHasX,
        OneOf(t, {kChartTypeScatter, kChartTypeHiLo, kChartType3DScatter, kChartTypeXYZContourFill, kChartTypeBubble,
                  kChartTypeTernary2, kChartTypeXYVector, kChartTypeWhisker, kChartTypeCandle, kChartTypeRTVector}) ||
            InRange(t, kChartTypeRange, kChartTypeTernary) ||
            InRange(t, kChartTypeSurvival, kChartTypeStackedBarSegmentation) ||
            InRange(t, kChartTypeFloatingColumn, kChartTypePairedIntensityScatter));
    SetFlag(&flags, kGeneralFlagHasZ,
            OneOf(t, {kChartType3DScatter, kChartTypeRange, kChartType3DScatterLine, kChartTypeXYZContourLine,
                      kChartTypeXYZSurfaceLine, kChartTypeXYZSurfaceFill, kChartTypeTernary, kChartTypeXYZContourFill,
                      kChartTypeBubble, kChartTypeWhisker, kChartTypeCandle, kChartTypeVolumeWhisker,
                      kChartTypeIntensityScatter, kChartTypePairedIntensityScatter}));
    SetFlag(&flags, kGeneralFlagWhiskerData, OneOf(t, {kChartTypeWhisker, kChartTypeCandle, kChartTypeVolumeWhisker}));
    SetFlag(&flags, kGeneralFlagVolume, t == kChartTypeVolumeWhisker);
    // Only set, never cleared: a chart that leaves one of these types keeps its legend off.
    if (OneOf(t, {kChartType3DWireFrame, kChartTypeXYZContourLine, kChartTypeXYZSurfaceLine, kChartTypeContourLine,
                  kChartTypeSurfaceLine, kChartTypeHistogram, kChartTypeBox, kChartTypePareto, kChartTypeSurvival}))
        flags |= kGeneralFlagNoLegend;
    SetFlag(&flags, kGeneralFlagSortX,
            OneOf(t, {kChartTypeScatterLine, kChartTypeScatterLine1XnY, kChartTypeXYColumn}));
    SetFlag(&flags, kGeneralFlagReverseLegend,
            OneOf(t, {kChartTypeBar, kChartTypeArea, kChartTypeStackedColumn, kChartTypeBarSegmentation}));
    SetFlag(&flags, kGeneralFlagGuideLines | kGeneralFlagSeriesSums, OneOf(t, {kChartTypeCake, kChartTypeStackedCake}));
    theGeneral.flags = flags;

    // The script of the type the chart still is follows the new switches.
    const int16_t scriptType = theGeneral.chartType;
    // theGeneral.chartType is still the old type because ChangeChartType assigns the new one only
    // after this call returns. The handle is a copy owned here and disposed of below.
    Handle script = GetChartScriptHandle(scriptType, 0, 1);
    if (!script)
        return 0;
    SaveScriptItem(flags, kGeneralFlagErrorBars, scriptType, 0, script, kScriptOpErrorBars);
    // The negative code turns the meaning round, because the flag says that there are no symbols.
    // With the flag set the entry gets -22 and is disabled; with it clear the entry gets 22 and
    // runs.
    SaveScriptItem(flags, kGeneralFlagNoSymbols, scriptType, 0, script, -kScriptOpSymbols);
    SaveScriptItem(flags, kGeneralFlagLines, scriptType, 0, script, kScriptOpLines);
    // Given a script, SaveScriptItem changes it only in place, so the three edits reach the format
    // list with this one store.
    const OSErr err = SetChartScriptHandle(script, scriptType, 0);
    DisposeHandle(script);
    return err > 0 ? err : OSErr(0);
}

// Adjusts the axis records in stuff, indexed by axis number, to the new type and then writes them
// to the format list. The general record must already hold the new type, as ChangeChartType
// arranges.
OSErr FiddleAxisBits(int16_t newType, ChartStuffRec* stuff, int16_t)
{
    const int16_t t = newType;
    // Every type but the pies needs axis 3, and a chart that was a pie may lack it. The record is
    // created and read into stuff so the steps below can treat it like the others.
    if (!IsPieType(t) && stuff->axes[3].axisOn == 0) {
        if (OSErr err = InitPartFormat(-kPartAxis, 3, 0, sizeof(AxisRec)))
            return err;
        AxisRec axis3{};
        const OSErr err = GetFormat(-kPartAxis, 3, 0, &axis3, sizeof axis3);
        if (err > 0)
            return err;
        stuff->axes[3] = axis3;
    }
    AxisRec& a1 = stuff->axes[1];
    AxisRec& a3 = stuff->axes[3];
    // Taken before any flag changes; the comparison further down needs the old state to see which
    // axes gained or lost the value role.
    const bool wasValue1 = (a1.flags & kAxisFlagValue) != 0;
    const bool wasValue3 = (a3.flags & kAxisFlagValue) != 0;

    // Types named in neither branch keep the tick placement they had. The same holds for axis 3
    // below.
    if (OneOf(t, {kChartTypeBar, kChartType3DColumn, kChartType3DLine, kChartType3DRibbon, kChartTypeStackedBar,
                  kChartTypeBarSegmentation, kChartTypeStackedBarSegmentation, kChartTypeFloatingBar,
                  kChartTypeFloatingStackedBar}))
        a1.flags &= ~uint32_t(kAxisFlagOnTicks);
    else if (t == kChartType3DWireFrame)
        a1.flags |= kAxisFlagOnTicks;
    if (OneOf(t, {kChartTypeColumn, kChartTypeLine, kChartType3DColumn, kChartTypeStep, kChartTypeStackedColumn,
                  kChartTypeStackedColumnSegmentation, kChartTypeCake, kChartTypeStackedCake, kChartTypeFloatingColumn,
                  kChartTypeFloatingStackedColumn}) ||
        InRange(t, kChartTypeQCXBar, kChartTypeColumnSegmentation))
        a3.flags &= ~uint32_t(kAxisFlagOnTicks);
    else if (OneOf(t, {kChartTypeArea, kChartType3DWireFrame, kChartTypeHiLo, kChartTypeRange, kChartTypeOgive}))
        a3.flags |= kAxisFlagOnTicks;

    if (OneOf(t, {kChartTypeColumn, kChartTypeStep, kChartTypeStackedColumn, kChartTypeOgive,
                  kChartTypeColumnSegmentation, kChartTypeStackedColumnSegmentation, kChartTypeCake,
                  kChartTypeStackedCake, kChartTypeFloatingColumn, kChartTypeFloatingStackedColumn}))
        a3.flags |= kAxisFlagOnTicksFixed;
    else if (OneOf(t, {kChartTypeLine, kChartTypeArea, kChartType3DLine, kChartType3DRibbon, kChartTypeHiLo,
                       kChartTypeRange}) ||
             InRange(t, kChartTypeQCXBar, kChartTypeQCUC))
        a3.flags &= ~uint32_t(kAxisFlagOnTicksFixed);
    if (IsHorizontalBar(t))
        a1.flags |= kAxisFlagOnTicksFixed;

    // Cleared for every type first, so that a chart leaving the polar type does not keep an
    // angular or radial axis.
    a1.flags &= ~uint32_t(kAxisFlagAngular | kAxisFlagRadial);
    a3.flags &= ~uint32_t(kAxisFlagAngular | kAxisFlagRadial);
    if (t == kChartTypePolar) {
        a3.flags |= kAxisFlagRadial;
        a1.flags |= kAxisFlagAngular;
    }

    // Horizontal bars have categories on axis 1 and values on axis 3, upright types the other way
    // round, and XY types have values on both. Types in none of the lists keep their flags.
    if (IsHorizontalBar(t)) {
        a1.flags &= ~uint32_t(kAxisFlagValue);
        a3.flags |= kAxisFlagValue;
    } else if (OneOf(t, {kChartTypeColumn, kChartTypeLine, kChartTypeArea, kChartTypeHiLo, kChartTypeStep,
                         kChartTypeRange, kChartTypeOgive, kChartTypeColumnSegmentation,
                         kChartTypeStackedColumnSegmentation, kChartTypeCake, kChartTypeStackedCake,
                         kChartTypeFloatingColumn, kChartTypeFloatingStackedColumn}) ||
               InRange(t, kChartTypeQCXBar, kChartTypeQCUC)) {
        a3.flags &= ~uint32_t(kAxisFlagValue);
        a1.flags |= kAxisFlagValue;
    } else if (OneOf(t, {kChartTypeScatter, kChartTypePolar, kChartTypeScatter1XnY, kChartTypeScatterLine,
                         kChartTypeScatterLine1XnY, kChartTypeSurvival, kChartTypeXYColumn, kChartTypeIntensityScatter,
                         kChartTypePairedIntensityScatter})) {
        a1.flags |= kAxisFlagValue;
        a3.flags |= kAxisFlagValue;
    }

    // An axis that has just become a value axis scales itself; one that has stopped being one keeps no
    // automatic flags and labels every category unless told otherwise.
    for (auto [axis, was] : {std::pair<AxisRec*, bool>{&a1, wasValue1}, {&a3, wasValue3}}) {
        // Scatter to column: axis 3 was a value axis and is none now, so its automatic flags go
        // and a label interval of 0 becomes 1. Column to scatter: axis 3 becomes a value axis and
        // gets all four automatic flags. An axis whose role stays the same is left alone.
        const bool is = (axis->flags & kAxisFlagValue) != 0;
        if (is && !was)
            axis->flags |= kAxisAutoAll;
        if (!is && was) {
            axis->flags &= ~kAxisAutoAll;
            if (axis->labelInterval == 0)
                axis->labelInterval = 1;
        }
    }

    // A stacked chart has no logarithmic value axis: fixed ends are turned back from their logarithms.
    if (IsStackedType(t)) {
        for (int16_t n = 1; n <= 6; ++n) {
            AxisRec& axis = stuff->axes[n];
            // Both flags must be set; an axis that is off, linear or not a value axis is passed
            // over.
            if (axis.axisOn == 0 || (axis.flags & (kAxisFlagLog | kAxisFlagValue)) != (kAxisFlagLog | kAxisFlagValue))
                continue;
            axis.flags &= ~uint32_t(kAxisFlagLog);
            // Only fixed ends are converted: fixed ends of 0 and 3 become 1 and 1000. The major
            // step goes back to automatic in either case.
            if (!(axis.flags & kAxisFlagAutoAlpha))
                axis.alpha.value = FromLogarithm(axis.alpha.value);
            if (!(axis.flags & kAxisFlagAutoOmega))
                axis.omega.value = FromLogarithm(axis.omega.value);
            axis.flags |= kAxisFlagAutoMajor;
        }
    }

    // Until here the flag changes exist only in stuff. SetFormat answers -1 when it had to create
    // the record, so only positive results stop the loop.
    for (int16_t n : {1, 3, 5}) {
        if (stuff->axes[n].axisOn == 0)
            continue;
        const OSErr err = SetFormat(-kPartAxis, n, 0, &stuff->axes[n], sizeof(AxisRec));
        if (err > 0)
            return err;
    }
    return 0;
}

OSErr FiddleOtherFormats(int16_t newType, int16_t oldType)
{
    if (IsBarPlacementType(newType)) {
        // Clearing first lets InitPartFormat build the record afresh for the new type. A record
        // that was not there to clear is no error.
        const OSErr cleared = ClearFormatItem(kPartBarPlacement72, 0);
        if (cleared != noErr && cleared != kListNoItem)
            return cleared;
        const int16_t savedType = theChartType;
        // InitPartFormat runs with the new type in theChartType. The old value is put back before
        // the result is tested, so an error return leaves the global as it was.
        theChartType = newType;
        const OSErr err = InitPartFormat(kPartBarPlacement72, 0, 0, sizeof(BarPlacementRec));
        theChartType = savedType;
        if (err > 0)
            return err;
    }

    // Grid records: a step chart drew its category grid differently; its records are made explicit, and
    // the charts that draw no category grid by default get one turned off.
    auto storeGrid = [](int16_t part, int16_t axis, bool clearDefaultedOnly) -> OSErr {
        // Reads the record or its default, clears style bit 0x8 and stores the result, so that the
        // chart has a record of its own afterwards. With clearDefaultedOnly the bit is cleared
        // only when the read supplied a default (-1); a record already stored keeps its style.
        GridTickRec grid{};
        const OSErr read = GetFormat(static_cast<int16_t>(-part), axis, 0, &grid, sizeof grid);
        if (read > 0)
            return read;
        if (!clearDefaultedOnly || read == kChartDefaulted)
            grid.style &= ~uint32_t(0x8);
        const OSErr err = SetFormat(static_cast<int16_t>(-part), axis, 0, &grid, sizeof grid);
        return err > 0 ? err : OSErr(0);
    };
    // Covers four records, two grid parts for axes 3 and 1, and leaves the styles that were stored
    // explicitly.
    if (oldType == kChartTypeStep) {
        for (int16_t part : {kPartGridTick3, kPartGridTick4})
            for (int16_t axis : {3, 1})
                if (OSErr err = storeGrid(part, axis, true))
                    return err;
    }
    // Here the bit is cleared even in a stored record, so the grid of axis 3 is turned off
    // whatever the chart had; a step chart gets the same for axis 1.
    if (OneOf(newType, {kChartTypeStep, kChartTypeHiLo, kChartTypeRange})) {
        if (OSErr err = storeGrid(kPartGridTick3, 3, false))
            return err;
        if (newType == kChartTypeStep)
            if (OSErr err = storeGrid(kPartGridTick3, 1, false))
                return err;
    }

    // Slices of a stacked pie are not exploded.
    if (oldType == kChartTypePie && newType == kChartTypeStackedPie) {
        const int32_t sub = GetItemOffset(theFormatList, 0, -kPartPieTopFace33);
        // The smallest 16-bit value, so the walk starts ahead of the slice keys; GetNextOffset
        // moves key on at each step.
        int16_t key = -32768;
        while (sub != 0 && GetNextOffset(theFormatList, sub, &key) != 0) {
            if (key <= 0)
                continue;   // a per-point sub-list, not a slice's record
            PieTopFaceRec face{};
            OSErr err = GetFormat(-kPartPieTopFace33, key, 0, &face, sizeof face);
            if (err > 0)
                return err;
            face.field32 = 0;
            face.explode = 0;
            err = SetFormat(-kPartPieTopFace33, key, 0, &face, sizeof face);
            if (err > 0)
                return err;
        }
    }

    if (IsThereAnOverlay()) {
        // The record is removed rather than adapted to the new type, and its absence is accepted.
        const OSErr err = ClearFormatItem(kPartOverlayInfo, 0);
        if (err != noErr && err != kListNoItem)
            return err;
    }
    return 0;
}

// Makes the change on a copy of the format list and disposes of the old list only when every step
// has succeeded. Until then RollBack can return the chart to its old state from the saved list
// record.
OSErr ChangeChartType(int16_t chartId, int16_t newType)
{
    // Checked before anything is touched, and before newType is used as an index into
    // FormatCharts.
    if (!IsChartType(newType))
        return kChartErrBadType;
    if (OSErr err = SetFormatGlobals(chartId))
        return err;
    const int16_t oldType = theChartType;
    ChartListRec old{};
    if (OSErr err = GetListItem(theChartList, 0, chartId, &old, sizeof old))
        return err;

    // SetFormatGlobals has to come first, since DoAxesNeedSwitching judges the chart that is
    // current. In both cases working is a separate list, so the edits below never reach
    // old.formatList.
    Handle working = DoAxesNeedSwitching(newType) ? SwitchedCopy(old.formatList) : CloneHandle(old.formatList);
    if (!working)
        return kChartErrNoMemory;
    Handle chartList = GetChartList();
    if (!chartList) {
        DisposeHandle(working);
        return kChartErrNoChartList;
    }
    // From here the format calls read and write the copy.
    theFormatList = working;

    // Runs before the type is changed because it updates the script of the type the chart still
    // has.
    OSErr status = FiddleGeneralBits(newType);
    if (status <= 0) {
        theChartType = newType;
        theGeneral.chartType = newType;
        GeneralRec general = theGeneral;
        status = SetFormat(kPartGeneral, 0, 0, &general, sizeof general);
    }
    // -1 from SetFormat only says that the record was created, so just positive values count as
    // failures up to this point.
    if (status > 0) {
        RollBack(chartId, old, working);
        return status;
    }

    ChartListRec changed = old;
    changed.formatList = working;
    // The chart list must refer to the copy before the format procedure and SetFormatGlobals run,
    // as both work on the chart as it is stored.
    if (OSErr err = SetListItem(theChartList, 0, chartId, &changed, sizeof changed)) {
        RollBack(chartId, old, working);
        return err;
    }
    theChart.formatList = working;

    // A type without a format procedure has a null entry and is simply skipped.
    if (ChartFormatProc format = FormatCharts[newType]) {
        status = format();
        if (status > 0) {
            RollBack(chartId, old, working);
            return status;
        }
    }

    // Forces a fresh load, so that the globals reflect what the format procedure left in the new
    // list.
    theChartID = -1;
    status = SetFormatGlobals(chartId);
    ChartStuffRec stuff{};
    if (status == 0 && !GetChartStuff(&stuff, chartId))
        status = kListNoItem;   // an axis record could not be read
    // From here each step runs only after a status of exactly 0, and any other value, negative
    // ones included, ends in RollBack.
    if (status == 0)
        status = FiddleAxisBits(newType, &stuff, oldType);
    if (status == 0)
        status = FiddleOtherFormats(newType, oldType);
    if (status == 0 && (newType == kChartTypePie || newType == kChartTypeStackedPie)) {
        LargeRectRec frame = theChart.plotFrame;
        // The frame is made square by giving it a height equal to its width: top 100, left 50 and
        // right 450 give bottom 500. The sum is done in 64 bits and clamped, since large 32-bit
        // coordinates could overflow.
        const int64_t bottom = int64_t(frame.top) + (int64_t(frame.right) - frame.left);
        frame.bottom = static_cast<int32_t>(std::clamp<int64_t>(bottom, INT32_MIN, INT32_MAX));
        status = SetPlotFrame(&frame);
    }
    if (status != 0) {
        RollBack(chartId, old, working);
        return status;
    }
    // The point of no return: the chart list now owns working, and the old list is no longer
    // needed for a rollback.
    DisposeHandle(old.formatList);
    return 0;
}

OSErr SwitchAxes()
{
    Handle copy = SwitchedCopy(theFormatList);
    if (!copy)
        return kChartErrNoMemory;
    // The contents are replaced inside the existing handle, so theFormatList and the chart's list
    // record stay valid without being stored again. When memory runs out the chart is unchanged.
    const OSErr err = ReplaceListContents(theFormatList, copy);
    DisposeHandle(copy);
    if (err != noErr)
        return err;
    // Runs last because it has to see the list with its axes already exchanged; its result is the
    // result of the switch.
    return FixOverlayBits();
}
