// ChartScripts.cpp - chart-script lookup and storage, running a script, and the editing the option dialogs
// do on a chart's stored copy. The built-in tables are in ChartScriptTables.cpp.
//
// Entries are read and written by value (memcpy) at 4 + 20 x index: builders called while a script runs may
// move memory, so no pointer into a script is kept across a call.
#include "chart/engine/ChartScripts.h"

#include "chart/derived/Curves.h"
#include "chart/derived/ErrorBars.h"
#include "chart/engine/AxisTitles.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBacks.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/LabelRotation.h"
#include "chart/engine/ShowValues.h"
#include "chartdialogs/DialogDriver.h"
#include "chart/engine/Symbols.h"
#include "chart/engine/TickLabels.h"
#include "chart/engine/TickLists.h"
#include "chart/special/Whiskers.h"
#include "chart/types2d/Areas.h"
#include "chart/types2d/Boxes.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/ChartTypes2D.h"
#include "chart/types2d/DropLines.h"
#include "chart/types2d/LineDepth.h"
#include "chart/types2d/LineOrder.h"
#include "chart/types2d/Lines.h"
#include "chart/types2d/SeriesBuilders.h"
#include "chart/types2d/XYBoxes.h"
#include "core/SparseList.h"
#include "framework/Utilities.h"
#include "toolbox/resources/ResourceFlippers.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The sub-list hangs directly under the root (parent 0) of the format list, and its items are
// keyed by ScriptKey.
constexpr int16_t kScriptListKey = -kPartChartScript;   // sub-list -319 of the format list

// Reads the count without any check, so the handle must be non-null and hold at least four bytes.
// Code that has not tested the handle goes through ScriptEntryCount instead.
int32_t RawCount(Handle script)
{
    int32_t count = 0;
    std::memcpy(&count, *script, sizeof count);
    return count;
}

// Changes the count alone. The block must already have been resized to fit, or HoldsScript rejects
// the script and it reads as empty.
void SetRawCount(Handle script, int32_t count)
{
    std::memcpy(*script, &count, sizeof count);
}

// A stored item or resource holds a script when its count is not negative and its entries fit its size.
bool HoldsScript(Handle h)
{
    if (!h)
        return false;
    const int64_t size = GetHandleSize(h);
    if (size < kScriptHeaderSize)
        return false;
    // Held in 64 bits so that a damaged, huge count cannot overflow when multiplied by the entry
    // size and then appear to fit.
    const int64_t count = RawCount(h);
    // The size may exceed what the count needs, because an end entry may follow without being
    // counted. Three entries need 4 + 20 x 3 = 64 bytes, and a block of 84 bytes with an end entry
    // passes too.
    return count >= 0 && kScriptHeaderSize + kScriptEntrySize * count <= size;
}

// A chart type can have both a main and an overlay script in the one sub-list; the offset keeps
// their keys apart.
int16_t ScriptKey(int16_t chartType, int16_t overlay)
{
    return int16_t(overlay ? chartType + kScriptOverlayKey : chartType);
}

// The sign of an entry's code is its on/off state: a disabled item stays in its place with the
// code negated. This strips the sign so that both states match. INT32_MIN has no positive
// counterpart, so it is mapped to INT32_MAX rather than passed to abs.
int32_t Magnitude(int32_t code)
{
    return code == INT32_MIN ? INT32_MAX : std::abs(code);
}

// The built-in table's entries up to its end entry, in a new handle.
Handle CopyBuiltInScript(int16_t chartType)
{
    const ChartScriptEntryRec* table = GetScriptEntryPtr(chartType);
    if (!table)
        return nullptr;
    // The scan has no other limit, so a built-in table must finish with an end entry. That entry
    // is neither counted nor copied.
    int32_t count = 0;
    while (table[count].op != kScriptOpEnd)
        ++count;
    Handle h = NewHandle(kScriptHeaderSize + kScriptEntrySize * count);
    if (!h)
        return nullptr;
    SetRawCount(h, count);
    std::memcpy(*h + kScriptHeaderSize, table, size_t(kScriptEntrySize) * count);
    return h;
}

// The 'CSCR' resource of the chart type, detached so that the caller owns it; null when there is none or
// its count does not fit its size.
Handle ResourceScript(int16_t chartType)
{
    Handle resource = GetResource(kChartScriptResType, chartType);
    if (!resource)
        return nullptr;
    // Until it is detached the handle belongs to the Resource Manager, and the caller's
    // DisposeHandle would be wrong for it.
    DetachResource(resource);
    // A handle that could not be detached still belongs to its resource file, so it is left alone
    // here, unlike the malformed one below.
    if (ResError() != noErr) {
        return nullptr;
    }
    if (!HoldsScript(resource)) {
        DisposeHandle(resource);
        return nullptr;
    }
    return resource;
}

// The script a "script or none" procedure works on: the caller's, or the chart's fetched (and saved) copy,
// which the procedure stores when it changes it and disposes of on every way out.
class WorkingScript {
public:
    // With no script given, both members hold the same fetched handle. If the lookup finds nothing
    // both are null, ScriptEntryCount gives 0 and the procedures' loops do not run.
    WorkingScript(Handle given, int16_t chartType, int16_t overlay)
        : script_(given ? given : GetChartScriptHandle(chartType, overlay, 1)),
          fetched_(given ? Handle() : script_), chartType_(chartType), overlay_(overlay)
    {
    }
    ~WorkingScript()
    {
        if (fetched_)
            DisposeHandle(fetched_);
    }
    // A copy would dispose of the same fetched handle a second time.
    WorkingScript(const WorkingScript&) = delete;
    WorkingScript& operator=(const WorkingScript&) = delete;

    Handle Script() const { return script_; }
    // The fetched copy, handed to ModifyScript, which stores and disposes of it.
    Handle Release()
    {
        // Clears the member so that the destructor does not dispose of the handle again. Script()
        // still returns the old value, which is dead once ModifyScript has run.
        return std::exchange(fetched_, Handle());
    }
    // Stores a changed fetched copy: its result, or 0 when the caller's script was changed in place.
    OSErr StoreIfFetched()
    {
        // Ownership stays here: the destructor disposes of the fetched handle after it has been
        // stored.
        return fetched_ ? SetChartScriptHandle(script_, chartType_, overlay_) : OSErr(noErr);
    }

private:
    // Must stay declared before fetched_, whose initializer reads it; members are initialized in
    // declaration order.
    Handle script_;
    Handle fetched_;
    int16_t chartType_;
    int16_t overlay_;
};

// Adapters from the per-axis procedures to the shape BuildChartAxisType calls.
OSErr TitleOfAxis(int16_t axis, int32_t)
{
    return BuildOneAxisTitle(axis);
}

// Grids and ticks share one builder, and its second argument selects between them: 1 here, 0 in
// TicksOfAxis.
OSErr GridsOfAxis(int16_t axis, int32_t)
{
    return BuildOneAxisGridsTicks(axis, 1);
}

OSErr TicksOfAxis(int16_t axis, int32_t)
{
    return BuildOneAxisGridsTicks(axis, 0);
}

OSErr LineOfAxis(int16_t axis, int32_t argument)
{
    return BuildOneAxis(axis, int16_t(argument));
}

// Arguments come from a stored script and may be out of range: 9 becomes 5 and -1 becomes 0.
int16_t ClampAxisIndex(int32_t argument)
{
    // The label rotation indexes a six-entry axis table with these.
    return std::clamp<int16_t>(int16_t(argument), 0, 5);
}

OSErr RunWhiskers(int16_t candle, int16_t box)
{
    // Zeroed first, so that the fields not set here reach the builder as zero.
    WhiskerBuildRec request{};
    request.candle = candle;
    request.box = box;
    return BuildWhiskers(&request);
}

OSErr RunDepthBackPlanes()
{
    BuildDepthRec depth{};
    OSErr status = InitBuildDepth(&depth);
    // A chart without depth leaves with noErr and draws no planes, so the entry may stand in a
    // script whether or not the chart has depth.
    if (status != noErr || !depth.hasDepth)
        return status;
    status = BuildBackPlane2(3);
    return status != noErr ? status : BuildBackPlane2(1);
}

// Codes 1-9 and 27 build the chart's frame, axes and their labels: skipped under kGeneralFlagNoAxes.
bool NeedsAxes(int32_t code)
{
    // Tests the signed code, which is enough because ScriptChart has already dropped disabled
    // entries. The range test relies on the codes from kScriptOpBack to kScriptOpRecalcPlotFrame
    // being consecutive.
    return (code >= kScriptOpBack && code <= kScriptOpRecalcPlotFrame) || code == kScriptOpDepthBackPlanes;
}

// The entry is the copy held by ScriptChart, not memory inside the script, so its arguments stay
// valid while a builder moves blocks. A code with no case counts as success and the run goes on.
OSErr RunEntry(const ChartScriptEntryRec& entry, int16_t switched, int16_t barFlag)
{
    switch (entry.op) {
    case kScriptOpBack: return BuildChartBack();
    case kScriptOpGrids: return BuildChartAxisType(GridsOfAxis, 0);
    case kScriptOpFrame: return BuildChartFrame();
    case kScriptOpAxisTitles: return BuildChartAxisType(TitleOfAxis, entry.args[0]);
    case kScriptOpTickLabels: return BuildAllTickLabels(barFlag);
    case kScriptOpTicks: return BuildChartAxisType(TicksOfAxis, 0);
    case kScriptOpAxes: return BuildChartAxisType(LineOfAxis, entry.args[0]);
    case kScriptOpRotateLabels: return RotateLabels(ClampAxisIndex(entry.args[0]), ClampAxisIndex(entry.args[1]));
    case kScriptOpRecalcPlotFrame: return RecalcPlotFrame();
    case kScriptOpBoxes: return BuildBoxes(barFlag);
    case kScriptOpFilledLines: return BuildFilledLines(switched);
    case kScriptOpLines: return BuildLines(switched);
    case kScriptOpCurve: return BuildCurve();
    case kScriptOpHighLowLines: return BuildHighLowLines(switched);
    case kScriptOpDropLines: return BuildDropLines(switched);
    case kScriptOpAreas: return BuildAreas(switched);
    case kScriptOpBubbles: return BuildBubbles();
    case kScriptOpWhiskers1: return RunWhiskers(1, 0);
    case kScriptOpWhiskers2: return RunWhiskers(0, 0);
    case kScriptOpWhiskers3: return RunWhiskers(0, 1);
    case kScriptOpXYBoxes: return BuildXYBoxes(barFlag);
    case kScriptOpSymbols: return BuildSymbols(switched);
    case kScriptOpErrorBars: return BuildErrorBars();
    case kScriptOpValues: return BuildValues(switched);
    case kScriptOpRearrangeLines: return RearrangeLineChart();
    case kScriptOpDepthCurves: AdjustCurveEBForDepth(); return noErr;
    case kScriptOpDepthBackPlanes: return RunDepthBackPlanes();
    case kScriptOpMoveToLast: MoveToLast(int16_t(entry.args[0])); return noErr;
    default: return noErr;
    }
}

}  // namespace

// ---- Script access -------------------------------------------------------------------------------------

int32_t ScriptEntryCount(Handle script)
{
    // The checked count: a null, short or damaged handle gives 0, so loops bounded by it never
    // touch the data.
    return HoldsScript(script) ? RawCount(script) : 0;
}

// Does not check its arguments: the script must be non-null and the index must lie inside the
// block. Index 3, for example, is read at byte 4 + 20 x 3 = 64.
ChartScriptEntryRec GetScriptEntry(Handle script, int32_t index)
{
    ChartScriptEntryRec entry{};
    std::memcpy(&entry, *script + kScriptHeaderSize + size_t(kScriptEntrySize) * index, sizeof entry);
    return entry;
}

// The index may equal the count when an end entry is being written, provided the block has already
// been grown to hold it.
void SetScriptEntry(Handle script, int32_t index, const ChartScriptEntryRec& entry)
{
    std::memcpy(*script + kScriptHeaderSize + size_t(kScriptEntrySize) * index, &entry, sizeof entry);
}

// ---- Lookup and storage ----------------------------------------------------------------------------------

Handle GetChartScriptHandle(int16_t chartType, int16_t overlay, int16_t save)
{
    // The search goes from the chart's stored copy to the resource and then to the built-in table.
    // Whatever is returned belongs to the caller, who disposes of it; a change reaches the chart
    // only through SetChartScriptHandle.
    const int16_t key = ScriptKey(chartType, overlay);
    if (theFormatList) {
        const int32_t sub = GetItemOffset(theFormatList, 0, kScriptListKey);
        if (sub != 0 && GetItemOffset(theFormatList, sub, key) != 0) {
            Handle stored = GetListItemHandle(theFormatList, sub, key);
            if (HoldsScript(stored))
                return stored;
            // A damaged stored script is passed over: the resource or built-in script takes its place.
            if (stored)
                DisposeHandle(stored);
        }
    }
    Handle script = ResourceScript(chartType);
    if (!script)
        script = CopyBuiltInScript(chartType);
    // Reached only when no usable stored copy exists, so saving never replaces a good one. With
    // save at 0 an overlay lookup returns the full script, not the reduced form made by
    // PrepOverlayScript.
    if (save && script) {
        if (overlay)
            PrepOverlayScript(script);
        // The result is not passed on: the caller still gets a usable script when it could not be
        // stored, for instance because there is no format list.
        SetChartScriptHandle(script, chartType, overlay);
    }
    return script;
}

OSErr SetChartScriptHandle(Handle script, int16_t chartType, int16_t overlay)
{
    if (!script || !theFormatList)
        return 1;
    int32_t sub = GetItemOffset(theFormatList, 0, kScriptListKey);
    // The first script stored for a chart creates the sub-list.
    if (sub == 0)
        sub = NewListItem(theFormatList, 0, kListKindBS, kScriptListKey);
    if (sub == 0)
        return 1;
    // A copy of the bytes: storing may move blocks.
    const Size size = GetHandleSize(script);
    std::vector<char> bytes(*script, *script + size);
    return SetListItem(theFormatList, sub, ScriptKey(chartType, overlay), bytes.data(), int32_t(size));
}

Handle GetOverlayChartScriptHandle(int16_t* chartType)
{
    // On this and the next early exit chartType is not written, so a caller must test the returned
    // handle before using it.
    if (!theFormatList)
        return nullptr;
    const int32_t sub = GetItemOffset(theFormatList, 0, kScriptListKey);
    if (sub == 0)
        return nullptr;
    Handle script = nullptr;
    int16_t id = 0;
    int16_t last = 0;
    // The walk starts from id 0, and GetNextOffset advances id to each item in turn.
    while (GetNextOffset(theFormatList, sub, &id) != 0) {
        last = id;
        // The lookup passes save as 0, so nothing is stored during the walk and the sub-list
        // offset stays good.
        if (id > kScriptOverlayKey && !script)
            script = GetChartScriptHandle(int16_t(id - kScriptOverlayKey), 1, 0);
    }
    if (chartType)
        *chartType = int16_t(last & kScriptOverlayKey ? last - kScriptOverlayKey : last);
    return script;
}

// ---- Creating parts and running ------------------------------------------------------------------------------

OSErr InitScript(Handle script)
{
    const int32_t count = ScriptEntryCount(script);
    for (int32_t i = 0; i < count; ++i) {
        const ChartScriptEntryRec entry = GetScriptEntry(script, i);
        if (entry.op != kScriptOpInitPart)
            continue;
        // A part entry carries the part id in args[0], two values passed through to InitPartFormat
        // in args[1] and args[2], and the record size in args[3].
        const int16_t partId = int16_t(entry.args[0]);
        const int32_t size = entry.args[3];
        // A stored script names the record size itself: only a size the part really has is made, so a
        // damaged entry cannot store a record of the wrong length.
        const int32_t fixed = FormatItemSize(int16_t(std::abs(partId)));
        // A part whose FormatItemSize is 0 has no fixed size to compare with, so any size from 1
        // to kFormatMaxRead is accepted. If the fixed size is 40, an entry asking for 36 is
        // skipped and the rest of the script goes on.
        if (size <= 0 || size > kFormatMaxRead || (fixed != 0 && size != fixed))
            continue;
        OSErr status = InitPartFormat(partId, int16_t(entry.args[1]), int16_t(entry.args[2]), size);
        if (status != noErr)
            return status;
    }
    return noErr;
}

OSErr InitChartFromScript(int16_t chartType, int16_t overlay)
{
    // Saving puts the script in the format list, so later edits and builds start from the same
    // stored copy.
    Handle script = GetChartScriptHandle(chartType, overlay, 1);
    if (!script)
        return 1;
    InitScript(script);
    DisposeHandle(script);
    return noErr;
}

OSErr BuildChartFromScript(int16_t chartType, int16_t overlay)
{
    Handle script = GetChartScriptHandle(chartType, overlay, 1);
    if (!script)
        return 1;
    // ScriptChart passes over the part entries, so this creates no parts; InitChartFromScript is
    // the call that does.
    OSErr status = ScriptChart(script);
    DisposeHandle(script);
    // The line depth bands live for one build, as they do for the line and step builders.
    DeleteDepthHandle();
    return status;
}

OSErr ScriptChart(Handle script)
{
    if (!script)
        return noErr;
    // The flags are read once, before any builder runs, so the whole script is drawn under the
    // same settings.
    const bool axesAllowed = (theGeneral.flags & kGeneralFlagNoAxes) == 0;
    const int16_t switched = (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 0;
    // Switched axes set the bar flag whatever the chart type is; otherwise it depends on the type
    // alone.
    const int16_t barFlag = switched || ItIsABarTypeChart(theChartType) ? 1 : 0;
    const int32_t count = ScriptEntryCount(script);
    // Bounded twice: entries added during the run are not executed, and if the script shrinks the
    // loop stops before reading past its new end.
    for (int32_t i = 0; i < count && i < ScriptEntryCount(script); ++i) {
        const ChartScriptEntryRec entry = GetScriptEntry(script, i);
        // Drops part entries, disabled items (their negated codes fall below the range) and codes
        // from kScriptOpNone upward.
        if (entry.op <= kScriptOpInitPart || entry.op >= kScriptOpNone)
            continue;
        if (!axesAllowed && NeedsAxes(entry.op))
            continue;
        OSErr status = RunEntry(entry, switched, barFlag);
        // The first failure ends the run; what was built before it stays.
        if (status != noErr)
            return status;
    }
    return noErr;
}

OSErr BuildChartAxisType(ChartAxisProc procedure, int32_t argument)
{
    // Only the axis id is carried from one turn to the next, which is why the sub-list may move in
    // between. A chart with no axes gives noErr.
    int16_t axis = 0;
    for (;;) {
        // Looked up afresh for every axis: the procedure may store parts and so move the sub-list.
        const int32_t sub = GetItemOffset(theFormatList, 0, -kPartAxis);
        if (sub == 0 || GetNextOffset(theFormatList, sub, &axis) == 0)
            return noErr;
        OSErr status = procedure(axis, argument);
        if (status != noErr)
            return status;
    }
}

// The same walk as BuildChartAxisType, written out because the label builder takes the bar flag
// before the axis and does not fit ChartAxisProc.
OSErr BuildAllTickLabels(int16_t barFlag)
{
    int16_t axis = 0;
    for (;;) {
        const int32_t sub = GetItemOffset(theFormatList, 0, -kPartAxis);
        if (sub == 0 || GetNextOffset(theFormatList, sub, &axis) == 0)
            return noErr;
        OSErr status = BuildOneAxisTickLabels(barFlag, axis);
        if (status != noErr)
            return status;
    }
}

OSErr BuildChartFrame()
{
    return noErr;
}

OSErr RecalcPlotFrame()
{
    return noErr;
}

// ---- Positions -----------------------------------------------------------------------------------------

bool IsADataItem(int32_t code)
{
    // The sign is ignored, so a disabled data item still marks where the data lies and layering
    // does not change when it is switched off.
    const int32_t m = Magnitude(code);
    return m >= kScriptOpBoxes && m <= kScriptOpSymbols;
}

bool IsABackgroundItem(int32_t code)
{
    const int32_t m = Magnitude(code);
    return m >= kScriptOpBack && m <= kScriptOpFrame;
}

// Index 0 never counts as a found position (0 means "not found"): scripts begin with part entries.
bool ScriptItemOnTopOfData(Handle script, int16_t chartType, int16_t overlay, int32_t code)
{
    // Entries run in index order, so a higher index is drawn later and lies on top. Walking
    // backwards, the first data item met is the topmost one, and the item is on top only if it was
    // seen before that. With lines at 5 and the grid at 7 the result is true; with the grid at 3
    // it is false.
    WorkingScript work(script, chartType, overlay);
    Handle s = work.Script();
    int32_t found = 0;
    for (int32_t i = ScriptEntryCount(s) - 1; i >= 0; --i) {
        const int32_t op = GetScriptEntry(s, i).op;
        // Compared with its sign, so a disabled item is not found and counts as not being on top.
        if (op == code)
            found = i;
        if (IsADataItem(op))
            return found > i;
    }
    return false;
}

bool GridOnTopOfData(Handle script, int16_t chartType, int16_t overlay)
{
    return ScriptItemOnTopOfData(script, chartType, overlay, kScriptOpGrids);
}

OSErr SetScriptItemOnTopOfData(Handle script, int16_t chartType, int16_t overlay, int32_t code)
{
    WorkingScript work(script, chartType, overlay);
    Handle s = work.Script();
    const int32_t count = ScriptEntryCount(s);
    int32_t item = 0;
    int32_t data = 0;
    for (int32_t i = count - 1; i >= 0; --i) {
        const int32_t op = GetScriptEntry(s, i).op;
        if (op == code)
            item = i;
        // Keeps the first hit of the backward walk, which is the last data item in the script.
        if (data == 0 && IsADataItem(op))
            data = i;
        if (item == 0 || data == 0 || item == data)
            continue;
        // Already in front of all the data: nothing is moved or stored.
        if (item > data)
            return noErr;
        // With the grid at 3, the last data item at 6 and nine entries, the target is 7; the
        // entries between move down one, leaving that data item at 5. When the data item is the
        // last entry, data + 1 would be out of range and MoveScriptItem would refuse it. The last
        // index does as well, since the data moves down below it.
        const int32_t target = std::min(data + 1, count - 1);
        OSErr status = ModifyScript(s, work.Release(), chartType, overlay, int16_t(item), int16_t(target));
        // The overlay is a script of its own, so its entries that move these two parts to the end
        // are switched along with the main script. The result is ignored because a chart without
        // an overlay script gives 1.
        if (!overlay)
            SynchOverlayMoveToLastItems(kPartGridTick4, kPartGridTick3, 1);
        return status;
    }
    return 1;
}

OSErr SetScriptItemBehindData(Handle script, int16_t chartType, int16_t overlay, int32_t code)
{
    WorkingScript work(script, chartType, overlay);
    Handle s = work.Script();
    const int32_t count = ScriptEntryCount(s);
    int32_t item = 0;
    int32_t data = 0;
    int32_t axes = 0;
    // Walks forwards, so data becomes the first data item, and going behind it means going behind
    // all the data.
    for (int32_t i = 0; i < count; ++i) {
        const int32_t op = GetScriptEntry(s, i).op;
        if (op == code)
            item = i;
        if (data == 0 && IsADataItem(op))
            data = i;
        if (Magnitude(op) == kScriptOpAxes)
            axes = i;
        if (item == 0 || data == 0 || item == data)
            continue;
        if (item < data)
            return noErr;
        // The grid goes behind the axes too when they come before it and the data.
        int32_t place = data;
        if (code == kScriptOpGrids && axes != 0 && axes < item && axes < data)
            place = axes;
        // With the first data item at 6 and the item at 9 the target is 4: entries 4 to 8 move up
        // one and the data ends at 7. The lower limit keeps a short script from giving a negative
        // index.
        const int32_t target = std::max(place - 2, int32_t(0));
        OSErr status = ModifyScript(s, work.Release(), chartType, overlay, int16_t(item), int16_t(target));
        if (!overlay)
            SynchOverlayMoveToLastItems(kPartGridTick4, kPartGridTick3, 0);
        return status;
    }
    return 1;
}

namespace {

// Moves the grid entry (code exactly 2) to the index of the first entry, walking backwards, that |other|
// accepts.
OSErr MoveGridTo(Handle script, int16_t chartType, int16_t overlay, bool (*other)(int32_t))
{
    WorkingScript work(script, chartType, overlay);
    Handle s = work.Script();
    int32_t grid = 0;
    int32_t place = 0;
    for (int32_t i = ScriptEntryCount(s) - 1; i >= 0; --i) {
        const int32_t op = GetScriptEntry(s, i).op;
        if (op == kScriptOpGrids)
            grid = i;
        if (place == 0 && other(op))
            place = i;
        if (grid != 0 && place != 0 && grid != place)
            return ModifyScript(s, work.Release(), chartType, overlay, int16_t(grid), int16_t(place));
    }
    // Without an enabled grid entry and an accepted entry at two different positions other than 0,
    // nothing is moved.
    return 1;
}

}  // namespace

OSErr SetGridOnTopOfData(Handle script, int16_t chartType, int16_t overlay)
{
    return MoveGridTo(script, chartType, overlay, IsADataItem);
}

OSErr SetGridBehindData(Handle script, int16_t chartType, int16_t overlay)
{
    return MoveGridTo(script, chartType, overlay, IsABackgroundItem);
}

// ---- Editing -------------------------------------------------------------------------------------------

OSErr SaveScriptItem(uint32_t flags, uint32_t mask, int16_t chartType, int16_t overlay, Handle script,
                     int32_t code)
{
    WorkingScript work(script, chartType, overlay);
    Handle s = work.Script();
    // Only the last matching entry is changed. A script without the item is left alone and gives
    // noErr.
    for (int32_t i = ScriptEntryCount(s) - 1; i >= 0; --i) {
        ChartScriptEntryRec entry = GetScriptEntry(s, i);
        if (Magnitude(entry.op) != Magnitude(code))
            continue;
        // Switches the item on or off by sign, in place, so its layer is kept. The code is
        // expected to be positive: for code 12, a set flag stores 12 and a clear one -12.
        entry.op = (flags & mask) ? code : -code;
        SetScriptEntry(s, i, entry);
        return work.StoreIfFetched();
    }
    return noErr;
}

OSErr SynchScriptItems(uint32_t flags, uint32_t mask, int32_t code, int16_t chartType, int16_t alsoOverlay)
{
    // The null script makes SaveScriptItem fetch, change and store the chart's own copy.
    OSErr status = SaveScriptItem(flags, mask, chartType, 0, nullptr, code);
    if (status != noErr || !alsoOverlay)
        return status;
    GeneralRec overlayGeneral{};
    status = GetFormat(kPartOverlayGeneral, 0, 0, &overlayGeneral, sizeof overlayGeneral);
    // Only a positive status from GetFormat or SetFormat is treated as a failure here; a negative
    // one lets the work go on.
    if (status > 0)
        return status;
    // Only the masked bits are copied, so the overlay keeps its other flags.
    if (flags & mask)
        overlayGeneral.flags |= mask;
    else
        overlayGeneral.flags &= ~mask;
    status = SaveScriptItem(overlayGeneral.flags, mask, overlayGeneral.chartType, 1, nullptr, code);
    if (status != noErr)
        return status;
    // Written last, so the overlay's flags are stored only after its script has been changed to
    // match.
    status = SetFormat(kPartOverlayGeneral, 0, 0, &overlayGeneral, sizeof overlayGeneral);
    return status > 0 ? status : OSErr(noErr);
}

OSErr MoveScriptItem(Handle script, int16_t from, int16_t to)
{
    if (from == to)
        return noErr;
    const int32_t count = ScriptEntryCount(script);
    // The count leaves out any end entry, so that entry can be neither moved nor displaced.
    if (from < 0 || to < 0 || from > count - 1 || to > count - 1)
        return 1;
    // Saved first, because the shifting below overwrites its slot. Moving 0 to 2 in A B C D gives
    // B C A D; moving 2 to 0 gives C A B D. The size and count do not change.
    const ChartScriptEntryRec moved = GetScriptEntry(script, from);
    if (from < to) {
        for (int32_t i = from; i < to; ++i)
            SetScriptEntry(script, i, GetScriptEntry(script, i + 1));
    } else {
        for (int32_t i = from; i > to; --i)
            SetScriptEntry(script, i, GetScriptEntry(script, i - 1));
    }
    SetScriptEntry(script, to, moved);
    return noErr;
}

// A non-null fetched is the same handle as script and is disposed of here even when the move
// fails, so the caller must not use either afterwards. With a null fetched the script is the
// caller's, is changed in place and is not stored.
OSErr ModifyScript(Handle script, Handle fetched, int16_t chartType, int16_t overlay, int16_t from, int16_t to)
{
    OSErr status = MoveScriptItem(script, from, to) != noErr ? OSErr(1) : OSErr(noErr);
    if (!fetched)
        return status;
    if (status == noErr)
        status = SetChartScriptHandle(script, chartType, overlay);
    DisposeHandle(fetched);
    return status;
}

OSErr ToggleScriptItem(Handle script, int32_t code, int32_t partId, int16_t enable)
{
    if (!script)
        return 1;
    const int32_t count = ScriptEntryCount(script);
    const int32_t magnitude = Magnitude(code);
    for (int32_t i = 0; i < count; ++i) {
        ChartScriptEntryRec entry = GetScriptEntry(script, i);
        if (entry.op == kScriptOpEnd)
            break;
        // The part id must match too, since a script can hold several entries with one code for
        // different parts. Every match is changed, not just the first.
        if (Magnitude(entry.op) != magnitude || entry.args[0] != partId)
            continue;
        entry.op = enable ? magnitude : -magnitude;
        SetScriptEntry(script, i, entry);
    }
    return noErr;
}

OSErr SynchOverlayMoveToLastItems(int16_t firstPartId, int16_t secondPartId, int16_t enable)
{
    int16_t chartType = 0;
    Handle script = GetOverlayChartScriptHandle(&chartType);
    if (!script)
        return 1;
    ToggleScriptItem(script, kScriptOpMoveToLast, firstPartId, enable);
    // A second part id of 0 means there is only one part to switch.
    if (secondPartId != 0)
        ToggleScriptItem(script, kScriptOpMoveToLast, secondPartId, enable);
    // The handle is a working copy, so the change counts only once it is stored back under the
    // overlay key.
    SetChartScriptHandle(script, chartType, 1);
    DisposeHandle(script);
    return noErr;
}

OSErr PrepOverlayScript(Handle script)
{
    if (!script)
        return 1;
    const int32_t count = ScriptEntryCount(script);
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        const ChartScriptEntryRec entry = GetScriptEntry(script, i);
        const int32_t m = Magnitude(entry.op);
        // Keeps the entries that draw the series, disabled ones included, and drops part, frame
        // and axis entries. Packing in place works because kept never passes i, so no unread entry
        // is overwritten.
        if (m >= kScriptOpBoxes && m <= kScriptOpValues)
            SetScriptEntry(script, kept++, entry);
    }
    // Shrinking (or keeping the size when nothing was dropped and the end entry was already there) cannot
    // fail; growing by the end entry can.
    SetHandleSize(script, kScriptHeaderSize + kScriptEntrySize * (kept + 1));
    if (MemError() != noErr)
        return 1;
    // Must come before AppendScript: the old count may no longer fit the shrunken block, and the
    // script would then read as empty. With 3 entries kept the block is 4 + 20 x 4 = 84 bytes.
    SetRawCount(script, kept);
    SetScriptEntry(script, kept, ChartScriptEntryRec{kScriptOpEnd, {0, 0, 0, 0}});
    // Asked for as a main script and without saving. An overlay request with saving could come
    // back into this procedure, and saving would add the layering script to the chart's format
    // list.
    Handle layering = GetChartScriptHandle(kScriptOverlayLayering, 0, 0);
    OSErr status = AppendScript(layering, script);
    if (layering)
        DisposeHandle(layering);
    return status;
}

OSErr AppendScript(Handle source, Handle destination)
{
    if (!source || !destination)
        return 1;
    const int32_t added = ScriptEntryCount(source);
    const int32_t old = ScriptEntryCount(destination);
    const Size oldSize = GetHandleSize(destination);
    // Room for both sets of entries and one end entry: 2 + 3 entries take 4 + 20 x 6 = 124 bytes.
    const Size newSize = kScriptHeaderSize + Size(kScriptEntrySize) * (old + added + 1);
    if (newSize > oldSize) {
        SetHandleSize(destination, newSize);
        // On failure the count and entries of the destination have not been touched.
        if (MemError() != noErr || GetHandleSize(destination) != newSize)
            return 1;
    }
    // The first added entry goes to index old, replacing the destination's end entry if it had
    // one.
    for (int32_t i = 0; i < added; ++i)
        SetScriptEntry(destination, old + i, GetScriptEntry(source, i));
    SetScriptEntry(destination, old + added, ChartScriptEntryRec{kScriptOpEnd, {0, 0, 0, 0}});
    if (newSize < oldSize)
        SetHandleSize(destination, newSize);
    // Raised last, once the entries it covers are in place.
    SetRawCount(destination, old + added);
    return noErr;
}

// ---- Resources -----------------------------------------------------------------------------------------

OSStatus FlipCSCR(OSType domain, OSType type, int16_t, void* data, uint32_t size, Boolean currentlyNative, void*)
{
    if (domain != kCoreEndianResourceManagerDomain || type != kChartScriptResType || !data || size < 4)
        return kFlipperDeclinedErr;
    uint8_t* bytes = static_cast<uint8_t*>(data);
    uint32_t raw;
    std::memcpy(&raw, bytes, 4);
    // The count has to be read in its present byte order before the swap, and currentlyNative
    // tells which order that is. The wider type keeps the size test below from overflowing.
    const int64_t count = int32_t(currentlyNative ? raw : __builtin_bswap32(raw));
    // Stricter than HoldsScript: the size must match exactly, so data with an end entry beyond its
    // count is declined. The match also makes the size a multiple of four, which keeps the loop
    // inside the data.
    if (count < 0 || int64_t(size) != kScriptHeaderSize + kScriptEntrySize * count)
        return kFlipperDeclinedErr;
    // The count and the five fields of an entry are all four bytes wide, so the data can be
    // swapped as one run of words without regard to entries: 01 02 03 04 becomes 04 03 02 01.
    for (uint32_t at = 0; at < size; at += 4) {
        std::swap(bytes[at], bytes[at + 3]);
        std::swap(bytes[at + 1], bytes[at + 2]);
    }
    return noErr;
}

int16_t InitGridOnTopOfDataCheckbox(DialogDataHandle dialog, int16_t item, int16_t chartType, int16_t overlay,
                                    Handle script)
{
    // Code 2 is the grid entry. With a null script the answer comes from the chart's stored copy.
    return GenericCheckboxInit(dialog, item, ScriptItemOnTopOfData(script, chartType, overlay, 2) ? 1 : 0, 1);
}

OSErr SaveGridOnTopOfDataCheckbox(DialogDataHandle dialog, int16_t item, int16_t chartType, int16_t overlay,
                                  Handle script)
{
    const DialogItemRec* box = DialogItem(dialog, item);
    // A missing item is handled like a cleared box, and the grid goes behind the data.
    if (box && box->value != 0)
        return SetScriptItemOnTopOfData(script, chartType, overlay, 2);
    return SetScriptItemBehindData(script, chartType, overlay, 2);
}
