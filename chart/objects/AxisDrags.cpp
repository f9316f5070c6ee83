// AxisDrags.cpp - plot-frame corner and axis-end drags (see the header).
#include "chart/objects/AxisDrags.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/Chart3D.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartLists.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/PlotFrames.h"
#include "chart/objects/parts/PartDrags.h"
#include "chart/special/TableCharts.h"
#include "document/notebook/Undo.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/PolyEditing.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/DrawUndo.h"
#include "drawing/elements/LineClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstring>

namespace {

// Tested against the first word of the part's vector options when a vector chart's frame drag is
// set up.
constexpr uint32_t kVectorKeepProportions = 0x4;
// Indexed by the slot AxisSlot returns, so the two must keep the same order.
constexpr int32_t kLengthAt[3] = {8, 12, 16};   // options bytes of the lengths of axes 3, 1 and 5

// Checks the index against the table's capacity only; it does not tell whether the slot holds a
// live element.
bool ValidIndex(ElementTableHandle table, int16_t index)
{
    return IsElementTable(table) && index >= 0 && index < (*table)->capacity;
}

// Answers an empty handle both when the flags say the element has no sub-table and when the handle
// is no element table, so callers need a single test.
ElementTableHandle PartsOf(const ElementRec* e)
{
    const ElementTableHandle parts(HoldsSubTable(e->flags) ? e->subTable : Handle());
    return IsElementTable(parts) ? parts : ElementTableHandle();
}

// The slot of an axis number in an AxisEndSet; -1 for another number.
int AxisSlot(int16_t axis)
{
    return axis == 3 ? 0 : axis == 1 ? 1 : axis == 5 ? 2 : -1;
}

// The press comes as v then h, the order of LargePointRec; swapping them would test the mirrored
// point.
bool OnHandle(DocWindow window, int32_t v, int32_t h, LargePointRec at)
{
    const LargePointRec press{v, h};
    return CheckHandle(window, &press, &at) != 0;
}

// Sends the show message to the element's own class, so two- and three-dimensional charts share
// it. The series travels as the data pointer's value, not as an address. Callers treat an answer
// of 0 as failure and roll back.
int16_t Reshow(DocWindow window, const ElementRec& e)
{
    return QVSendMessage(e.classProc, kMsgShowChart, window, reinterpret_cast<void*>(intptr_t(e.series)));
}

}  // namespace

// Part ids are stored negated on elements, hence the comparison with -kPartAxis. Ends of an axis
// that has no part keep whatever the caller put in the set, so callers zero it first.
int16_t FindAxisEnds(DocWindow, ElementTableHandle parts, AxisEndSet* ends)
{
    int16_t count = 0;
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec* e = ElementAt(parts, i);
        if (e->partId != -kPartAxis)
            return true;
        // Counted before the slot is known: an axis part with another number adds to the result
        // but stores no ends. The walk stops once three parts are counted.
        ++count;
        const int slot = AxisSlot(e->series);
        if (slot >= 0 && ends) {
            ends->end[slot][0] = LargePointRec{e->defRect.bottom, e->defRect.right};
            ends->end[slot][1] = LargePointRec{e->defRect.top, e->defRect.left};
        }
        return count < 3;
    });
    return count;
}

// Returning false from the callback ends the walk at the first axis part. As the answer is the
// same without one, a caller that must know has to preset the two points.
int16_t FindAxisEnd(DocWindow, ElementTableHandle parts, LargePointRec* movable, LargePointRec* fixed)
{
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec* e = ElementAt(parts, i);
        if (e->partId != -kPartAxis)
            return true;
        *movable = LargePointRec{e->defRect.bottom, e->defRect.right};
        *fixed = LargePointRec{e->defRect.top, e->defRect.left};
        return false;
    });
    return 1;
}

// Only the ratio of the two lengths matters, so they may be in other units than the stored length.
// With a stored length of 100, a drag from 80 to 120 gives 150.
void SetAxisLength(int16_t chartId, int16_t axis, int32_t oldLength, int32_t newLength)
{
    const int slot = AxisSlot(axis);
    // A zero old length would divide by zero, and an unknown axis number has no place in the
    // options.
    if (oldLength == 0 || slot < 0)
        return;
    const double ratio = double(newLength) / double(oldLength);
    uint8_t options[144] = {};
    // Only a positive result stops here; -1 means defaulted options, which are scaled and then
    // stored.
    if (SetFormatGlobals(chartId) != noErr || Get3dOpt(chartId, options) > 0)
        return;
    int32_t length = 0;
    std::memcpy(&length, options + kLengthAt[slot], sizeof length);
    length = int32_t(double(length) * ratio);   // truncated toward zero
    std::memcpy(options + kLengthAt[slot], &length, sizeof length);
    Set3dOpt(chartId, options);
}

// Tries the special handles of some chart types first, then the two plot-frame corners. A hit on a
// frame corner runs a tracker, and the resulting rectangle is mapped onto the chart's frames under
// undo.
int16_t Resize2DAxis(DocWindow window, ElementTableHandle table, int16_t index, int32_t v, int32_t h)
{
    if (!ValidIndex(table, index))
        return 1;
    // A copy, because the class, series and flags are still needed after the tracking and the
    // reshow.
    const ElementRec chart = *ElementAt(table, index);
    const int16_t chartType = chart.category;
    if (chartType == kChartTypeBullet || chartType == kChartTypeOrg || IsTableLikeChart(chartType))
        return 1;
    const int16_t chartId = chart.series;
    const ElementTableHandle parts = PartsOf(&chart);
    // A press on either corner of the target pie frame is handed over whole to ModifyMultiPie; any
    // other press goes on to the plot-frame test.
    if (chartType == kChartTypeMultiPie && parts) {
        const int16_t target = FindTargetFrame(window, parts);
        if (target >= 0) {
            const LargeRectRec r = ElementAt(parts, target)->bounds;
            if (OnHandle(window, v, h, {r.top, r.left}) || OnHandle(window, v, h, {r.bottom, r.right})) {
                ModifyMultiPie(window, parts, target, v, h);
                return 0;
            }
        }
    }
    // Here only the bottom-right corner of the big bubble's defining rectangle counts as a handle.
    if ((chartType == kChartTypeBubble || chartType == kChartTypeXYVector) && parts &&
        SetFormatGlobals(chartId) == noErr) {
        const int16_t big = FindBigBubble(window, parts);
        if (big >= 0) {
            const LargeRectRec d = ElementAt(parts, big)->defRect;
            if (OnHandle(window, v, h, {d.bottom, d.right})) {
                ModifyBigBubble(window, parts, big, v, h);
                return 0;
            }
        }
    }
    // Taken before any change, so that RestoreFrames can put the frames back if the chart cannot
    // be shown after the drag.
    SaveFrames(chartId);
    LargeRectRec frame{};
    if (!GetAPlotFrame(chartId, &frame))
        return 1;
    // The top-left corner is tested first and wins when the frame is so small that the press fits
    // both.
    const bool topLeft = OnHandle(window, v, h, {frame.top, frame.left});
    if (!topLeft && !OnHandle(window, v, h, {frame.bottom, frame.right}))
        return 1;

    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    // The handle test used the raw press; tracking starts from the grid-snapped point unless the
    // option key is down.
    LargePointRec click{v, h};
    if (!OptKey())
        LargeToGrid(window, &click);
    tracker.anchor = click;
    tracker.startPoint = click;
    tracker.startRect = frame;
    tracker.currentRect = frame;
    tracker.image.defRect = frame;
    tracker.image.bounds = frame;
    // A time line is tracked as a line rather than a rectangle, so it needs another class, point
    // index and corner codes.
    if (chartType == kChartTypeTimeLine) {
        tracker.image.classProc = ProcedureID(LineClass);
        tracker.image.type = kDrawingTypeLine;
        tracker.pointIndex = 3;
        tracker.corner = topLeft ? 4 : 5;
    } else {
        tracker.image.classProc = ProcedureID(RectClass);
        tracker.image.type = kDrawingTypeRect;
        // Decided by the half of the frame the click lies in: with top 100 and bottom 300 the
        // middle is 200, so a click at 290 gives corner 3 and one at 100 gives corner 0.
        tracker.corner = click.v > (frame.top + frame.bottom) / 2 ? 3 : 0;
        if ((chartType == kChartTypeVector || chartType == kChartTypeRTVector) && SetFormatGlobals(chartId) == noErr) {
            uint32_t vector[16] = {};
            const OSErr found = GetFormat(kPartVectorOptions, 0, 0, vector, sizeof vector);
            // Both found (0) and defaulted (-1) options count. The buffer starts zeroed, so the
            // flag reads as off if nothing was filled in.
            if ((found == 0 || found == -1) && (vector[0] & kVectorKeepProportions)) {
                tracker.proportional = 1;
                tracker.saved.bounds = frame;
                tracker.saved.defRect = frame;
            }
        }
    }
    const bool completed = TrackMouse(window, &tracker) != 0;
    if (completed && chartType == kChartTypeTimeLine) {
        // A time line keeps its frame and legends: the drag only re-shows the chart, and nothing is
        // recorded to undo.
        Reshow(window, chart);
    } else if (completed) {
        // The drag can cross the opposite corner, which would leave top below bottom or left
        // beyond right.
        LargeRectRec to = tracker.currentRect;
        NormalLRect(&to);
        // The undo and the format backup must both be taken before MapChartFrame changes the
        // chart's format.
        SaveDrawUndo(window, kUndoChartFormat);
        SaveBackupFormat(chartId);
        MapChartFrame(chartId, &frame, &to, 1);
        if (!Reshow(window, chart)) {
            CommitUndo(window);
            // A linked chart gets a second show message carrying its part id, where Reshow carried
            // the series.
            RestoreFrames(chartId);
        } else if ((chart.flags & kElemFlagLinked) && chartType != kChartTypeTable2) {
            QVSendMessage(chart.classProc, kMsgShowChart, window, reinterpret_cast<void*>(intptr_t(chart.partId)));
        }
    }
    // Reached after every tracked drag, also a cancelled one or a time line's, for which no backup
    // was made above.
    DeleteFormatBackup();
    return 0;
}

// The three-dimensional drag of the chart element at index of table (the window's drawing or, for a
// sub-chart, its multi-chart's parts table).
static int16_t Drag3DAxis(DocWindow window, ElementTableHandle table, int16_t index, int32_t v, int32_t h)
{
    if (!ValidIndex(table, index))
        return 1;
    const ElementRec chart = *ElementAt(table, index);
    const ElementTableHandle parts = PartsOf(&chart);
    AxisEndSet ends{};
    if (!parts || FindAxisEnds(window, parts, &ends) == 0)
        return 1;
    // Where several axis ends lie under the press, axis 5 wins over 3, and 3 over 1.
    static constexpr int16_t kOrder[3] = {5, 3, 1};
    int16_t axis = 0;
    for (int16_t a : kOrder)
        if (OnHandle(window, v, h, ends.end[AxisSlot(a)][0])) {
            axis = a;
            break;
        }
    if (!axis)
        return 1;
    const LargePointRec movable = ends.end[AxisSlot(axis)][0], fixed = ends.end[AxisSlot(axis)][1];
    // At least 1, because SetAxisLength ignores an old length of 0: an axis drawn with no length
    // and dragged to 40 is scaled by 40.
    const int32_t oldLength = std::max<int32_t>(LCSDistance(fixed, movable), 1);
    SaveDrawUndo(window, kUndoChartFormat);
    LargePointRec end = movable;
    // The end starts at the axis's present position and is replaced by the drag; the fixed end is
    // the line's other point.
    if (!DragLine(window, fixed.v, fixed.h, &end, v, h, 0)) {
        CommitUndo(window);   // nothing moved: no undo is left behind
        return 0;
    }
    const int32_t newLength = LCSDistance(fixed, end);
    SetAxisLength(chart.series, axis, oldLength, newLength);
    // The options are already changed when the reshow fails, so the undo is applied to bring them
    // back, and only then is it dropped by CommitUndo.
    if (!Reshow(window, chart)) {
        if (WStateHandle state = GetWindowState(window))
            if (UndoHandle undo = UndoHandle((**state).undo))
                DoChartUndo(undo, 0);
        CommitUndo(window);
    }
    return 0;
}

int16_t Resize3DAxis(DocWindow window, int16_t index, int32_t v, int32_t h)
{
    return Drag3DAxis(window, WindowDrawingTable(window), index, v, h);
}

// Works on the sub-chart selected inside the multi-chart, whose table and index come from the
// window's other info. The table is checked first, as the selection may be empty.
int16_t ResizeMultiAxis(DocWindow window, int16_t index, int32_t v, int32_t h)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    const ElementTableHandle drawing = WindowDrawingTable(window);
    if (info) {
        const ElementTableHandle table((**info).selChartTable);
        const int16_t sub = (**info).selChartElem;
        if (ValidIndex(table, sub)) {
            const int16_t type = ElementAt(table, sub)->type;
            if (type == kDrawingTypeChart)
                return Resize2DAxis(window, table, sub, v, h);
            // A three-dimensional sub-chart's axes are dragged on the sub-chart itself.
            if (type == kDrawingTypeChart3D)
                return Drag3DAxis(window, table, sub, v, h);
        }
    }
    // Reached when no two- or three-dimensional sub-chart is selected: a multi-chart at index
    // answers 1, anything else, an invalid index included, answers 0.
    return ValidIndex(drawing, index) && ElementAt(drawing, index)->type == kDrawingTypeMultiChart ? 1 : 0;
}
