// TableInteraction.cpp - a selected table chart on its page: the record of its rows, columns and selected
// cells, selecting cells, rows and columns with the mouse, applying attribute changes to the selected cells,
// and the stored sizes scaled with the chart.
#include "chart/special/TableCharts.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/parts/PartAttributes.h"
#include "chart/special/Table2Chart.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "chart/objects/parts/PartSelection.h"
#include "toolbox/memory/Procedures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

TableSelectionRec* Head(Handle h)
{
    return reinterpret_cast<TableSelectionRec*>(*h);
}

TableLineEntry* Lines(Handle h)
{
    return reinterpret_cast<TableLineEntry*>(*h + sizeof(TableSelectionRec));
}

// The size record of table line i (0-based) of rows or columns, as the build stores them.
OSErr LineKeys(bool rows, bool labelLine, int16_t i, int16_t* part, int16_t* series)
{
    if (labelLine && i == 0) {
        *part = rows ? kPartTable2Row306 : kPartTable2Col307;
        *series = 0;
    } else {
        *part = int16_t(rows ? -kPartTable2Row304 : -kPartTable2Col305);
        *series = int16_t(labelLine ? i : i + 1);
    }
    return noErr;
}

ElementRec* SelectedTableElement(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info)
        return nullptr;
    const ElementTableHandle table((**info).selTableChartTable);
    const int16_t index = (**info).selTableChartElem;
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return nullptr;
    ElementRec* e = ElementAt(table, index);
    return IsItAChart(e->type) && IsTableLikeChart(e->category) ? e : nullptr;
}

int16_t CellOf(const TableLineEntry* lines, int16_t count, int32_t edge, int32_t at)
{
    if (at < edge)
        return 0;
    for (int16_t i = 0; i < count; ++i)
        if (int64_t(edge) + lines[i].cumulative > at)
            return i;
    return int16_t(std::max<int16_t>(count - 1, 0));
}

// The range's kind-wide extent: columns span every row, rows every column.
void AdjustCellRect(const TableSelectionRec* s, int16_t kind, int16_t range[4])
{
    if (kind == kTableSelColumns) {
        range[0] = 0;
        range[2] = int16_t(s->rows - 1);
    } else if (kind == kTableSelRows) {
        range[1] = 0;
        range[3] = int16_t(s->columns - 1);
    }
}

// The mouse tracking of a selection: the end cell follows the mouse.
struct CellDrag {
    Handle record;
    LargeRectRec bounds;
    int16_t kind;
    int16_t range[4];
};
CellDrag* gDrag = nullptr;

}  // namespace

int16_t FillClickHandle(DocWindow window, Handle record, int16_t firstTime, int16_t chartId)
{
    if (!record || SetFormatGlobals(chartId) != noErr)
        return 0;
    Table2OptionsRec options{};
    if (Positive(GetFormat(kPartTable2Options, 0, 0, &options, sizeof options)) != noErr)
        return 0;
    const int16_t rows = std::max<int16_t>(options.rows, 0), columns = std::max<int16_t>(options.columns, 0);
    const Size size = Size(sizeof(TableSelectionRec) + sizeof(TableLineEntry) * (size_t(rows) + size_t(columns)));
    SetHandleSize(record, size);
    if (MemError() != noErr || GetHandleSize(record) != size)
        return 0;
    const bool labelRow = !(options.secondFlags & kTable2NoLabelRow);
    const bool labelColumn = !(options.secondFlags & kTable2NoLabelCol);
    TableLineEntry* lines = Lines(record);
    for (int pass = 0; pass < 2; ++pass) {
        const bool isRows = pass == 0;
        const int16_t count = isRows ? rows : columns;
        TableLineEntry* at = isRows ? lines : lines + rows;
        int64_t sum = 0;
        for (int16_t i = 0; i < count; ++i) {
            int16_t part = 0, series = 0;
            LineKeys(isRows, isRows ? labelRow : labelColumn, i, &part, &series);
            Table2SizeRec line{0, 1536, 1536, 0};
            GetFormat(part, series, 0, &line, sizeof line);   // a missing record reads as the default
            sum = std::clamp<int64_t>(sum + line.size, INT32_MIN, INT32_MAX);
            at[i] = TableLineEntry{int32_t(sum), line.leading, line.trailing, 0};
        }
    }
    TableSelectionRec* s = Head(record);
    s->window = window;
    s->flags = uint16_t((labelColumn ? 0 : 0x1) | (labelRow ? 0 : 0x2));
    s->rows = rows;
    s->columns = columns;
    s->one[0] = s->one[1] = 1;
    s->columnOffset = int32_t(sizeof(TableSelectionRec) + sizeof(TableLineEntry) * size_t(rows));
    if (firstTime) {
        s->kind = kTableSelAll;
    } else if (s->kind >= kTableSelColumns && s->kind <= kTableSelCells) {
        for (int k : {0, 2})
            s->range[k] = int16_t(std::clamp<int>(s->range[k], 0, std::max(rows - 1, 0)));
        for (int k : {1, 3})
            s->range[k] = int16_t(std::clamp<int>(s->range[k], 0, std::max(columns - 1, 0)));
    }
    return 1;
}

void TableBorderInval(DocWindow window, int16_t selectionOnly)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    const ElementRec* e = SelectedTableElement(window);
    if (!info || !e)
        return;
    const int16_t chartId = e->series;
    LargeRectRec around = e->bounds;
    if (!(**info).selectionHandle) {
        Handle record = NewHandleClear(sizeof(TableSelectionRec));
        if (!record)
            return;
        (**info).selectionHandle = record;
        if (!FillClickHandle(window, record, 1, chartId))
            Head(record)->kind = kTableSelNone;
    } else if (!selectionOnly) {
        FillClickHandle(window, (**info).selectionHandle, 0, chartId);
    }
    // The border ring and the corner box lie 16 points round the table.
    InsetLRect(&around, -4096 - 256, -4096 - 256);
    InvalXRect(window, &around);
}

int16_t LPtToCell(const TableSelectionRec* s, const TableLineEntry* lines, const LargeRectRec& bounds,
                  LargePointRec point, int16_t* row, int16_t* column)
{
    *row = CellOf(lines, s->rows, bounds.top, point.v);
    *column = CellOf(lines + s->rows, s->columns, bounds.left, point.h);
    return 1;
}

LargeRectRec MakeTableSelectionLRect(const TableSelectionRec* s, const TableLineEntry* lines,
                                     const LargeRectRec& bounds)
{
    int16_t r1 = s->range[0], c1 = s->range[1], r2 = s->range[2], c2 = s->range[3];
    if (s->kind == kTableSelAll) {
        r1 = c1 = 0;
        r2 = int16_t(s->rows - 1);
        c2 = int16_t(s->columns - 1);
    }
    const TableLineEntry* cols = lines + s->rows;
    LargeRectRec r{};
    if (s->rows <= 0 || s->columns <= 0)
        return LargeRectRec{bounds.top, bounds.left, bounds.top, bounds.left};
    r.top = int32_t(bounds.top + (r1 > 0 ? int64_t(lines[r1 - 1].cumulative) : 0));
    r.bottom = int32_t(bounds.top + int64_t(lines[std::clamp<int>(r2, 0, s->rows - 1)].cumulative));
    r.left = int32_t(bounds.left + (c1 > 0 ? int64_t(cols[c1 - 1].cumulative) : 0));
    r.right = int32_t(bounds.left + int64_t(cols[std::clamp<int>(c2, 0, s->columns - 1)].cumulative));
    return r;
}

int16_t DragCellsClass(int16_t message, DocWindow window, void* data)
{
    if (message == kMsgSize && gDrag && data) {
        const TrackerRec* t = static_cast<const TrackerRec*>(data);
        int16_t row = 0, column = 0;
        const TableSelectionRec* s = Head(gDrag->record);
        LPtToCell(s, Lines(gDrag->record), gDrag->bounds, t->current, &row, &column);
        gDrag->range[2] = row;
        gDrag->range[3] = column;
        AdjustCellRect(s, gDrag->kind, gDrag->range);
        return 1;
    }
    if (message == kMsgDraw)
        return 1;   // the selection is shown once the drag ends
    return ElementClass(message, window, data);
}

int16_t ClickTableChart(DocWindow window, ElementTableHandle table, int16_t index, int32_t v, int32_t h,
                        ClickRec* click)
{
    if (click && (click->modifiers & 0x800)) {
        if (DragElements(window, table, v, h))
            return 1;
    }
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info || !IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return 1;
    if (!(**info).selectionHandle)
        TableBorderInval(window, 1);
    Handle record = (**info).selectionHandle;
    if (!record || GetHandleSize(record) < Size(sizeof(TableSelectionRec)))
        return 1;
    const LargeRectRec bounds = ElementAt(table, index)->bounds;
    CellDrag drag{record, bounds, kTableSelCells, {}};
    if (v < bounds.top)
        drag.kind = kTableSelColumns;
    else if (h < bounds.left)
        drag.kind = kTableSelRows;
    int16_t row = 0, column = 0;
    LPtToCell(Head(record), Lines(record), bounds, LargePointRec{v, h}, &row, &column);
    drag.range[0] = drag.range[2] = row;
    drag.range[1] = drag.range[3] = column;
    AdjustCellRect(Head(record), drag.kind, drag.range);
    Head(record)->kind = -1;

    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    tracker.image.classProc = ProcedureID(DragCellsClass);
    tracker.noGrid = 1;
    tracker.anchor = tracker.current = tracker.startPoint = LargePointRec{v, h};
    tracker.currentRect = tracker.startRect = LargeRectRec{v, h, v, h};
    tracker.noFinalInval = 1;
    CellDrag* outer = gDrag;
    gDrag = &drag;
    TrackMouse(window, &tracker);
    gDrag = outer;

    TableSelectionRec* s = Head(record);
    s->kind = drag.kind;
    s->range[0] = std::min(drag.range[0], drag.range[2]);
    s->range[2] = std::max(drag.range[0], drag.range[2]);
    s->range[1] = std::min(drag.range[1], drag.range[3]);
    s->range[3] = std::max(drag.range[1], drag.range[3]);
    LargeRectRec shown = bounds;
    InsetLRect(&shown, -4096 - 256, -4096 - 256);
    InvalXRect(window, &shown);
    return 1;
}

int16_t ChangeTableChart(DocWindow window, ElementRec* chart, AttribChangeRec* change, int16_t textChange)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info || !chart)
        return 1;
    const ElementTableHandle parts(HoldsSubTable(chart->flags) ? chart->subTable : Handle());
    if (!IsElementTable(parts))
        return 1;
    Handle record = (**info).selectionHandle;
    const bool haveRecord = record && GetHandleSize(record) >= Size(sizeof(TableSelectionRec));
    const int16_t kind = haveRecord ? Head(record)->kind : kTableSelAll;
    LargeRectRec area{};
    if (haveRecord) {
        area = MakeTableSelectionLRect(Head(record), Lines(record), chart->bounds);
        InsetLRect(&area, 512, 512);
    }
    ForEachLinked(parts, [&](int16_t i) {
        ElementRec* e = ElementAt(parts, i);
        const int16_t p = e->partId;
        bool mark = false;
        if (kind == kTableSelNone) {
            mark = p == -11 || p == -73 || p == -81;
        } else if (p != -81 && p != -11 && p != -73) {
            const bool meets = haveRecord && Lintersect(&e->bounds, &area);
            if (meets)
                mark = textChange ? (e->type == kDrawingTypeLabel || e->type == kDrawingTypeTX || e->type == 31)
                                  : e->type == kDrawingTypeRect;
            if (!textChange && e->type == kDrawingTypeLine && haveRecord) {
                if (p == -78 && (kind == kTableSelRows || kind == kTableSelAll))
                    mark = int64_t(e->bounds.top) + 512 >= area.top && int64_t(e->bounds.top) + 512 <= area.bottom;
                if (p == -79 && (kind == kTableSelColumns || kind == kTableSelAll))
                    mark = int64_t(e->bounds.left) + 512 >= area.left && int64_t(e->bounds.left) + 512 <= area.right;
            }
        }
        e->flags = mark ? (e->flags | kElemFlagSelected) : (e->flags & ~uint32_t(kElemFlagSelected));
    });
    if (!change)
        return 1;
    const int16_t savedPart = (**info).selPart;
    const int16_t savedType = theChartType;
    ExceptionFlag = 1;
    (**info).selPart = kind == kTableSelAll ? int16_t(-1) : int16_t(0);
    theChartType = chart->category;
    ChangeChartTable(window, chart, change, textChange);
    theChartType = savedType;
    ExceptionFlag = 0;
    if (OtherInfoHandle again = WindowOtherInfo(window))
        (**again).selPart = savedPart;
    if (IsElementTable(parts))
        ForEachLinked(parts, [&](int16_t i) { ElementAt(parts, i)->flags &= ~uint32_t(kElemFlagSelected); });
    return 1;
}

int16_t MapTableSizes(const LargeRectRec* oldFrame, const LargeRectRec* newFrame)
{
    Table2OptionsRec options{};
    if (GetFormat(kPartTable2Options, 0, 0, &options, sizeof options) != noErr)
        return 0;
    const double oldHeight = double(oldFrame->bottom) - oldFrame->top, newHeight = double(newFrame->bottom) - newFrame->top;
    const double oldWidth = double(oldFrame->right) - oldFrame->left, newWidth = double(newFrame->right) - newFrame->left;
    if (oldHeight <= 0 || oldWidth <= 0)
        return 0;
    // Every record is read before any is written: a missing or damaged one stops the scaling with nothing
    // changed.
    struct Line {
        int16_t part, series;
        Table2SizeRec size;
    };
    std::vector<Line> lines;
    for (int pass = 0; pass < 2; ++pass) {
        const bool rows = pass == 0;
        const bool label = !(options.secondFlags & (rows ? kTable2NoLabelRow : kTable2NoLabelCol));
        const double ratio = rows ? newHeight / oldHeight : newWidth / oldWidth;
        const int16_t count = rows ? options.rows : options.columns;
        for (int16_t i = 0; i < count; ++i) {
            Line line{};
            LineKeys(rows, label, i, &line.part, &line.series);
            if (GetFormat(line.part, line.series, 0, &line.size, sizeof line.size) != noErr)
                return 0;
            line.size.size = int32_t(std::clamp(std::trunc(double(line.size.size) * ratio), double(INT32_MIN),
                                                double(INT32_MAX)));
            lines.push_back(line);
        }
    }
    for (const Line& line : lines)
        if (Positive(SetFormat(line.part, line.series, 0, &line.size, sizeof line.size)) != noErr)
            return 0;
    return 1;
}
