// PartDrags.cpp - dragging chart parts (see the header).
#include "chart/objects/parts/PartDrags.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Legends.h"
#include "chart/engine/TextDrags.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/PlotFrames.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartSelection.h"
#include "chart/threed/LabelDrags3D.h"
#include "chart/types2d/BubbleLegend.h"
#include "chart/types2d/MultiPies.h"
#include "chart/types2d/PieDrags.h"
#include "document/notebook/DocumentState.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/PolyEditing.h"
#include "drawing/editor/Selection.h"
#include "drawing/elements/DragFeedback.h"
#include "drawing/elements/DrawUndo.h"
#include "drawing/elements/LabelText.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/Alerts.h"
#include "framework/InputUtilities.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"

#include <cstdlib>
#include <memory>

namespace {

// Handles a press on a selected chart part that may turn into a drag. SpecialClicks routes the
// press by part number to a routine that tracks the mouse, records an undo, writes the new
// position or size to the chart's format and updates the display. The display is updated either by
// a full rebuild, or by shifting the moved elements in place, refitting the chart element and
// invalidating the affected areas. A result of 1 means the press was used and 0 means it was not.
constexpr uint32_t k3DFlatLabels = 0x20;      // Options3d flags: labels move as flat items
constexpr uint32_t kClickTicks = 5;          // a press released within this is a click, not a drag
constexpr int16_t kHandleKind = 1;
constexpr int16_t kDragCursor = 1002;        // 'CURS': the cross shown while labels are dragged
constexpr uint32_t kArrowThemeCursor = 0;

// Checks the slot number against the table's capacity, not whether the slot holds a linked
// element.
bool ValidIndex(ElementTableHandle table, int16_t index)
{
    return IsElementTable(table) && index >= 0 && index < (*table)->capacity;
}

int16_t SelectedChartId(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    return info ? (**info).selChartId : int16_t(-1);
}

// The chart element of the window's selection.
ElementRec* SelectedChartElement(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info)
        return nullptr;
    const ElementTableHandle table((**info).selChartTable);
    const int16_t index = (**info).selChartElem;
    return ValidIndex(table, index) ? ElementAt(table, index) : nullptr;
}

bool Is3D(int16_t chartId)
{
    // Reads the chart's record into a scratch copy instead of relying on the global ChartStuff. A
    // chart whose record cannot be read counts as not 3D.
    auto stuff = std::make_unique<ChartStuffRec>();
    return GetChartStuff(stuff.get(), chartId) && (stuff->general.flags & kGeneralFlag3D);
}

void Rebuild(DocWindow window, int16_t chartId)
{
    UShowTheChart(window, chartId, 0);
    // Must follow the rebuild, since it selects pieces among the parts as they are then.
    ReselectPieces(window);
}

// The chart element's bounds and defining rectangle become the union of its parts (with the plot frame of a
// two-dimensional chart).
void RefitChartElement(DocWindow window, ElementTableHandle parts, int16_t chartId)
{
    ElementRec* chart = SelectedChartElement(window);
    if (!chart)
        return;
    LargeRectRec r{};
    // With no parts to measure, the chart element keeps its old rectangles.
    if (TableLRect(window, parts, &r, 0, nullptr) < 0)
        return;
    if (!Is3D(chartId)) {
        LargeRectRec frame{};
        if (GetAPlotFrame(chartId, &frame))
            UnionLRect(&frame, &r);
    }
    // Looked up again, because the pointer from the start may no longer hold after the calls in
    // between.
    chart = SelectedChartElement(window);
    chart->defRect = r;
    chart->bounds = r;
}

// Works from the chart element's current bounds. Call it with erase 1 before the bounds change and
// with 0 afterwards; in the other order the old handles would be looked for at the new place.
void ChartHandles(DocWindow window, int16_t erase)
{
    if (const ElementRec* chart = SelectedChartElement(window)) {
        const LargeRectRec bounds = chart->bounds;
        HiliteRect(&bounds, kHandleKind, erase);
    }
}

// Whether the press is on one of the corner handles of r.
bool OnHandle(DocWindow window, const LargeRectRec& r, int32_t v, int32_t h)
{
    const LargePointRec press{v, h};
    const LargePointRec corners[4] = {{r.top, r.left}, {r.top, r.right}, {r.bottom, r.left}, {r.bottom, r.right}};
    for (const LargePointRec& c : corners)
        if (CheckHandle(window, &press, &c))
            return true;
    return false;
}

// Whether the element moves with the clicked one.
bool MovesWith(const ElementRec* e, const ChartInfoRec& clicked, int16_t bySeries, bool byCategory, bool self,
               int16_t exception)
{
    // After an exception click only the clicked element itself moves, whatever it has in common
    // with others.
    if (exception)
        return self;
    if (e->partId != clicked.partId)
        return false;
    if (bySeries && e->series != clicked.series)
        return false;
    if (byCategory && e->category != clicked.category)
        return false;
    return true;
}

// Both the drag outline and the final shift go through this one selection, so what the user sees
// moving is what gets moved.
template <typename Fn>
void ForMovingLabels(ElementTableHandle parts, int16_t index, int16_t exception, Fn fn)
{
    if (!ValidIndex(parts, index))
        return;
    const ElementRec* clicked = ElementAt(parts, index);
    const ChartInfoRec info{clicked->partId, clicked->series, clicked->category};
    int16_t partner = 0;
    // MakeMatch decides whether the series must agree. Part -70 with category 0 overrides that and
    // matches every series, while part -42 must also agree in category: a clicked -42 label of
    // category 3 never moves one of category 4. Part ids are compared with their sign.
    int16_t bySeries = MakeMatch(int16_t(std::abs(info.partId)), &partner);
    if (info.partId == -70 && info.category == 0)
        bySeries = 0;
    const bool byCategory = info.partId == -42;
    ForEachLinked(parts, [&](int16_t i) {
        ElementRec* e = ElementAt(parts, i);
        if (MovesWith(e, info, bySeries, byCategory, i == index, exception))
            fn(e);
    });
}

}  // namespace

CGMutablePathRef CreateMatchRgn(DocWindow window, ElementTableHandle parts, int16_t index, int16_t, int16_t exception)
{
    // The caller owns the returned path and must release it. An invalid index gives an empty path,
    // not null.
    CGMutablePathRef path = CGPathCreateMutable();
    if (!path)
        return nullptr;
    const Rect port = ShapePortBounds();
    ForMovingLabels(parts, index, exception, [&](ElementRec* e) {
        const LCGRect r = LargeRectToCGRect(window, &e->bounds, &port);
        CGPathAddRect(path, nullptr, CGRectMake(r.origin.x, r.origin.y, r.width, r.height));
    });
    return path;
}

void OffsetMovedLabels(DocWindow, ElementTableHandle parts, int16_t index, int16_t, int32_t dv, int32_t dh,
                       int16_t exception)
{
    // The shift arrives as dv, dh, but OffsetLabel takes the horizontal part first.
    ForMovingLabels(parts, index, exception, [&](ElementRec* e) { OffsetLabel(e, dh, dv); });
}

int16_t DragLabelsAround(DocWindow window, ElementTableHandle, ElementTableHandle parts, int16_t index, int32_t v,
                         int32_t h, int16_t chartId, int16_t rebuild)
{
    // Waits 5 ticks, about a twelfth of a second. If the button is up by then, the press was a
    // plain click and nothing has been changed. The index must already be valid, since it is used
    // unchecked further down.
    uint32_t finalTicks = 0;
    Delay(kClickTicks, &finalTicks);
    if (!StillDown())
        return 0;
    CGMutablePathRef path = CreateMatchRgn(window, parts, index, chartId, ExceptionFlag);
    if (!path)
        return 0;
    Stop_Watch(kArrowThemeCursor);
    if (CursHandle cursor = GetCursor(kDragCursor))
        SetCursor(*cursor);
    LargePointRec offset{};
    LargeRectRec touched{};
    // A drag that comes to nothing ends here, before any undo is recorded, and the path is still
    // released.
    if (!DragARgn(window, path, v, h, 0, &offset, &touched, 0)) {
        CGPathRelease(path);
        return 0;
    }
    ChartHandles(window, 1);
    SaveDrawUndo(window, kUndoChartFormat);
    // Copied before the format changes and the chart may be rebuilt, either of which could
    // invalidate a pointer into the table.
    const ElementRec clicked = *ElementAt(parts, index);
    bool mustRebuild = rebuild != 0;
    Options3dRec options{};
    // Labels of a 3D chart are stored by their start and end points unless flag 0x20 makes them
    // move as flat text. A press at v 100, h 50 with an offset of 10, -5 ends at 110, 45. Moving
    // them this way always rebuilds the chart.
    if (Is3D(chartId) && SetFormatGlobals(chartId) == noErr
        && GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) <= 0 && !(options.flags & k3DFlatLabels)) {
        Drag3DTextItem(&clicked, LargePointRec{v, h}, LargePointRec{v + offset.v, h + offset.h}, ExceptionFlag);
        mustRebuild = true;
    } else {
        DragTextItem(&clicked, offset.h, offset.v, ExceptionFlag);
    }
    if (mustRebuild) {
        UShowTheChart(window, chartId, 0);
    } else {
        // The format already holds the new position; shifting the elements by the same offset
        // makes the screen agree without a rebuild.
        OffsetMovedLabels(window, parts, index, chartId, offset.v, offset.h, ExceptionFlag);
        RefitChartElement(window, parts, chartId);
        InvalXRect(window, &touched);
        ChartHandles(window, 0);
    }
    CGPathRelease(path);
    return 1;
}

int16_t ModifyLegend(DocWindow window, ElementTableHandle, ElementTableHandle parts, int16_t index, int32_t v,
                     int32_t h, int16_t partId, int16_t)
{
    if (!ValidIndex(parts, index))
        return 0;
    const int16_t chartId = SelectedChartId(window);
    const LargeRectRec old = ElementAt(parts, index)->defRect;
    LargeRectRec now = old;
    // Holding the Option key turns the grid off for this drag.
    const uint8_t noGrid = OptKey() ? 1 : 0;
    // A press on a corner handle resizes the legend and a press elsewhere on it moves it.
    const bool resize = OnHandle(window, ElementAt(parts, index)->bounds, v, h);
    LargePointRec offset{};
    LargeRectRec touched{};
    if (resize) {
        if (!SizeARect(window, &now, v, h, noGrid, 0))
            return 0;
    } else {
        // SizeARect changes the rectangle itself, whereas DragARect only reports an offset, which
        // is then applied to the copy. An offset of v 10, h -20 takes top 100, left 200 to 110,
        // 180.
        if (!DragARect(window, &old, v, h, noGrid, &offset, &touched))
            return 0;
        OffsetLRect(&now, offset.h, offset.v);
    }
    SaveDrawUndo(window, kUndoChartFormat);
    const int16_t frame = int16_t(std::abs(partId));
    // Gets both rectangles, so it must run while old still holds the position from before the
    // drag.
    SetLegendRect(chartId, &now, frame, 1, &old);
    if (resize) {
        Rebuild(window, chartId);
        return 1;
    }
    // A move keeps the legend's inner layout, so its elements are shifted in place. The handles
    // are erased first, while the chart element still has its old bounds.
    ChartHandles(window, 1);
    InvalXRect(window, &old);
    int16_t first = 0, last = 0;
    // For these four frames no series range is looked up, and MoveALegend gets 0 for both ends.
    if (frame != 237 && frame != 238 && frame != 286 && frame != 287)
        GetLegendSeriesRange(chartId, frame, &first, &last);
    MoveALegend(window, parts, offset.h, offset.v, first, last, frame);
    RefitChartElement(window, parts, chartId);
    InvalXRect(window, &now);
    ChartHandles(window, 0);
    SetDirty(1);
    return 1;
}

int16_t ModifyMultiPie(DocWindow window, ElementTableHandle parts, int16_t index, int32_t v, int32_t h)
{
    if (!ValidIndex(parts, index))
        return 0;
    LargeRectRec frame = ElementAt(parts, index)->defRect;
    // Only a corner handle starts a resize; a press inside the frame returns 0 without tracking
    // the mouse.
    if (!OnHandle(window, frame, v, h) || !SizeARect(window, &frame, v, h, 1, 0))
        return 0;
    const int16_t chartId = SelectedChartId(window);
    SaveDrawUndo(window, kUndoChartFormat);
    // The two calls inside are given no chart id and depend on the format globals being set to
    // this chart.
    if (SetFormatGlobals(chartId) == noErr) {
        MultiPieNewTargetFrame(&frame);
        MultiPieClearAutoTargetFrames();
    }
    Rebuild(window, chartId);
    return 1;
}

int16_t ModifyBigBubble(DocWindow window, ElementTableHandle parts, int16_t index, int32_t v, int32_t h)
{
    if (!ValidIndex(parts, index))
        return 0;
    const ElementRec e = *ElementAt(parts, index);
    if (!OnHandle(window, e.bounds, v, h))
        return 0;
    const int16_t chartId = SelectedChartId(window);
    LargeRectRec changed = e.defRect;
    bool done = false;
    const bool axisLine = e.partId == -kPartAxis;
    if (axisLine) {
        // A horizontal line (top equals bottom) is dragged with constraint 3, a vertical one with
        // 2 and a slanted one with 0. Top and left stay fixed as the start; only the end point
        // moves.
        const int16_t constraint = e.defRect.top == e.defRect.bottom ? 3 : e.defRect.left == e.defRect.right ? 2 : 0;
        LargePointRec end{e.defRect.bottom, e.defRect.right};
        done = DragLine(window, e.defRect.top, e.defRect.left, &end, v, h, constraint) != 0;
        changed.bottom = end.v;
        changed.right = end.h;
    } else {
        done = SizeARect(window, &changed, v, h, 1, 4) != 0;
    }
    if (!done)
        return 0;
    SaveDrawUndo(window, kUndoChartFormat);
    if (SetFormatGlobals(chartId) == noErr) {
        if (axisLine)
            ResizeBSAxis(&changed);
        else
            ResizeBSBubble(&changed);
    }
    Rebuild(window, chartId);
    return 1;
}

int16_t SpecialClicks(DocWindow window, ElementTableHandle chartTable, ElementTableHandle parts, int16_t index,
                      int32_t v, int32_t h, int16_t chartType)
{
    if (!ValidIndex(parts, index))
        return 0;
    const ElementRec e = *ElementAt(parts, index);
    // The part must be selected already, so a press on an unselected part is never treated as a
    // drag here.
    if (!(e.flags & kElemFlagSelected))
        return 0;
    const int16_t chartId = SelectedChartId(window);
    const int16_t p = int16_t(std::abs(e.partId));
    switch (p) {
    case kPartAxis:
        if (Is3D(chartId))
            return 0;
        // DragAxis does the tracking and the change in one call, so the undo has to be recorded
        // beforehand and closed with CommitUndo when the drag fails. Pie slices below work the
        // same way.
        SaveDrawUndo(window, kUndoChartFormat);
        if (DragAxis(window, chartTable, parts, index, v, h, e.partId, chartType) != 1) {
            CommitUndo(window);
            return 0;
        }
        Rebuild(window, chartId);
        return 1;
    case 33:
        if (chartType != kChartTypePie && chartType != kChartTypeMultiPie)
            return 0;
        SaveDrawUndo(window, kUndoChartFormat);
        if (!DragPieSlice(window, parts, index, v, h, ExceptionFlag)) {
            CommitUndo(window);
            return 0;
        }
        Rebuild(window, chartId);
        return 1;
    case 70: {
        if (chartType != kChartTypePie && chartType != kChartTypeStackedPie && chartType != kChartTypeMultiPie)
            return 0;
        LargePointRec offset{};
        LargeRectRec touched{};
        if (!DragARect(window, &e.bounds, v, h, 1, &offset, &touched))
            return 0;
        SaveDrawUndo(window, kUndoChartFormat);
        // Only a multi-pie chart passes on the exception flag; in the other two pie types it is
        // always 0.
        UpdatePieLabelFormat(&e, offset.v, offset.h, chartType == kChartTypeMultiPie ? ExceptionFlag : int16_t(0));
        OffsetLabel(ElementAt(parts, index), offset.h, offset.v);
        ChartHandles(window, 1);
        // e is a copy made before the label was shifted, so this invalidates the old place; the
        // new one follows after the handles are erased and the bounds refitted.
        InvalXRect(window, &e.bounds);
        if (ElementRec* chart = SelectedChartElement(window)) {
            LargeRectRec all{};
            if (TableLRect(window, parts, &all, 0, nullptr) >= 0)
                SelectedChartElement(window)->bounds = all;
            (void)chart;
        }
        const LargeRectRec moved = ElementAt(parts, index)->bounds;
        InvalXRect(window, &moved);
        ChartHandles(window, 0);
        return 1;
    }
    case 41: case 118: case 237: case 238: case 286: case 287:
        return ModifyLegend(window, chartTable, parts, index, v, h, e.partId, chartType);
    case 42: case 43: case 44: case 58: case 59: case 120: case 121: case 261: case 269: case 270: case 271:
    case 301: case 302: case 303: case 317:
        return DragLabelsAround(window, chartTable, parts, index, v, h, chartId, 0);
    // The final 1 asks for a full rebuild after the drag, while the group above only shifts its
    // elements unless a 3D move forces one.
    case 45: case 130: case 216: case 217: case 221: case 222:
        return DragLabelsAround(window, chartTable, parts, index, v, h, chartId, 1);
    case 69:
        return DragLabelsAround(window, chartTable, parts, index, v, h, chartId,
                                chartType == kChartTypeStackedPie ? 1 : 0);
    case 146:
        return ModifyMultiPie(window, parts, index, v, h);
    case 236:
        // GetBigBubSeries takes no chart id, so the format globals are set first. Elements of any
        // other series are not resized.
        if (SetFormatGlobals(chartId) != noErr || e.series != GetBigBubSeries())
            return 0;
        return ModifyBigBubble(window, parts, index, v, h);
    default:
        return 0;
    }
}
