// TableInteraction.cpp - a selected table chart on its page: the record of its rows, columns and selected
// cells, selecting cells, rows and columns with the mouse, applying attribute changes to the selected cells,
// and the stored sizes scaled with the chart.
#include "chart/special/TableCharts.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartLists.h"
#include "chart/objects/parts/PartAttributes.h"
#include "chart/special/Table2Chart.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "chart/objects/parts/PartSelection.h"
#include "framework/WindowState.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Keeps positive statuses and turns negative ones into noErr, so a caller testing the result
// against noErr stops only on a positive status. MapTableSizes skips this for its reads and stops
// there on any nonzero status.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

// The pointer goes straight into a relocatable block, so it holds only until the block moves; long
// operations such as tracking take it afresh afterwards.
TableSelectionRec* Head(Handle h)
{
    return reinterpret_cast<TableSelectionRec*>(*h);
}

// The entries follow the header without a gap: first one for each row, then one for each column.
// Column j is therefore entry s->rows + j.
TableLineEntry* Lines(Handle h)
{
    return reinterpret_cast<TableLineEntry*>(*h + sizeof(TableSelectionRec));
}

// The size record of table line i (0-based) of rows or columns, as the build stores them.
OSErr LineKeys(bool rows, bool labelLine, int16_t i, int16_t* part, int16_t* series)
{
    // Label lines have a record of their own at series 0, and body lines are numbered from 1
    // either way. With a label row, row 1 is series 1; without one, row 0 is series 1. Hiding the
    // label thus leaves the body records under the same keys.
    if (labelLine && i == 0) {
        *part = rows ? kPartTable2Row306 : kPartTable2Col307;
        *series = 0;
    } else {
        *part = int16_t(rows ? -kPartTable2Row304 : -kPartTable2Col305);
        *series = int16_t(labelLine ? i : i + 1);
    }
    return noErr;
}

// Null unless the window's selection names a valid slot of a live element table and that element
// is a chart of a table-like category. The result points into the table, so it must not be kept
// across calls that can move it.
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
    // Needed for clicks in the border, which lie before the table's edge.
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
    // Only one axis is overwritten: a column selection keeps its column bounds and takes rows 0 to
    // rows - 1. Cell selections pass through unchanged.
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
    // Shared between ClickTableChart, which owns it on its stack, and DragCellsClass, which moves
    // the end of the range.
    Handle record;
    LargeRectRec bounds;
    int16_t kind;
    // Start row, start column, end row, end column. The end may be smaller than the start while
    // dragging; readers must order the pairs first.
    int16_t range[4];
};
// The class procedure receives only a message, a window and the image, so the running drag reaches
// it through this pointer. Null outside a drag.
CellDrag* gDrag = nullptr;

// The cells of a drag's range as a large rectangle, whichever way the range runs.
LargeRectRec DragRangeLRect(const CellDrag& drag)
{
    // Works on a copy of the header, so the stored kind and range stay untouched until the drag is
    // over. The kind is set to cells because the range has already been widened for rows or
    // columns, and MakeTableSelectionLRect would ignore it for the all kind.
    TableSelectionRec s = *Head(drag.record);
    s.kind = kTableSelCells;
    s.range[0] = std::min(drag.range[0], drag.range[2]);
    s.range[2] = std::max(drag.range[0], drag.range[2]);
    s.range[1] = std::min(drag.range[1], drag.range[3]);
    s.range[3] = std::max(drag.range[1], drag.range[3]);
    return MakeTableSelectionLRect(&s, Lines(drag.record), drag.bounds);
}

}  // namespace

// Rebuilds the selection record from the chart's stored sizes and makes chartId the current chart
// on the way. Each entry holds the running end of its line, not its size: heights 2000 and 3000
// become 2000 and 5000. Returns 1 only when the record is filled; a 0 may come before or after the
// block was resized.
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
    // Both the error and the real size are checked, because the loops below write right up to the
    // computed end.
    if (MemError() != noErr || GetHandleSize(record) != size)
        return 0;
    const bool labelRow = !(options.secondFlags & kTable2NoLabelRow);
    const bool labelColumn = !(options.secondFlags & kTable2NoLabelCol);
    TableLineEntry* lines = Lines(record);
    for (int pass = 0; pass < 2; ++pass) {
        const bool isRows = pass == 0;
        const int16_t count = isRows ? rows : columns;
        TableLineEntry* at = isRows ? lines : lines + rows;
        // The sum runs in 64 bits and is clamped to the 32-bit range at every step, so very large
        // stored sizes cannot wrap round to a negative position.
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
    // These bits are the other way round from the options record: here 0x1 means no label column
    // and 0x2 no label row, whereas kTable2NoLabelRow is 0x1. SaveLineSize reads them in this
    // order.
    s->flags = uint16_t((labelColumn ? 0 : 0x1) | (labelRow ? 0 : 0x2));
    s->rows = rows;
    s->columns = columns;
    s->one[0] = s->one[1] = 1;
    // A byte offset from the start of the record to the first column entry, not an index.
    s->columnOffset = int32_t(sizeof(TableSelectionRec) + sizeof(TableLineEntry) * size_t(rows));
    // A new record starts with the whole table selected. A refill keeps the user's kind and only
    // pulls the range inside the new size: with 5 rows cut to 3, an end row of 4 becomes 2.
    // Without this, the range could index entries beyond the record.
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

// Makes sure a selection record exists and redraws the table with its border. An existing record
// is reread from the stored sizes only when selectionOnly is 0; a missing one is created and
// filled in either case.
void TableBorderInval(DocWindow window, int16_t selectionOnly)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    const ElementRec* e = SelectedTableElement(window);
    if (!info || !e)
        return;
    // The element's series field carries the chart's id. It and the bounds are copied out here,
    // before the calls below that may move the element table.
    const int16_t chartId = e->series;
    LargeRectRec around = e->bounds;
    if (!(**info).selectionHandle) {
        Handle record = NewHandleClear(sizeof(TableSelectionRec));
        if (!record)
            return;
        (**info).selectionHandle = record;
        // The record is kept even when filling fails, but with nothing selected, so that drawing
        // has no range to look up.
        if (!FillClickHandle(window, record, 1, chartId))
            Head(record)->kind = kTableSelNone;
    } else if (!selectionOnly) {
        FillClickHandle(window, (**info).selectionHandle, 0, chartId);
    }
    // The border ring and the corner box lie 16 points round the table.
    InsetLRect(&around, -4096 - 256, -4096 - 256);
    // The rectangle has been grown by 17 points: 4096 units for the 16-point ring and 256, one
    // point, to spare for its outline.
    InvalXRect(window, &around);
}

// Rows and columns are looked up independently, and a point outside the table goes to the nearest
// line by CellOf's rule. The answer is 1 in every case, so it says nothing about whether the point
// was inside.
int16_t LPtToCell(const TableSelectionRec* s, const TableLineEntry* lines, const LargeRectRec& bounds,
                  LargePointRec point, int16_t* row, int16_t* column)
{
    *row = CellOf(lines, s->rows, bounds.top, point.v);
    *column = CellOf(lines + s->rows, s->columns, bounds.left, point.h);
    return 1;
}

// Turns the selected lines into page coordinates. A line starts where the previous one ends, so
// the near edge comes from entry r1 - 1 and the far edge from entry r2. With row ends 1000, 3000
// and 6000, rows 1 to 2 run from top + 1000 to top + 6000. The range must already be in order,
// start before end.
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
    // A table without rows or columns has no entries to read and yields an empty rectangle at its
    // top left corner.
    if (s->rows <= 0 || s->columns <= 0)
        return LargeRectRec{bounds.top, bounds.left, bounds.top, bounds.left};
    r.top = int32_t(bounds.top + (r1 > 0 ? int64_t(lines[r1 - 1].cumulative) : 0));
    r.bottom = int32_t(bounds.top + int64_t(lines[std::clamp<int>(r2, 0, s->rows - 1)].cumulative));
    r.left = int32_t(bounds.left + (c1 > 0 ? int64_t(cols[c1 - 1].cumulative) : 0));
    r.right = int32_t(bounds.left + int64_t(cols[std::clamp<int>(c2, 0, s->columns - 1)].cumulative));
    return r;
}

// The class procedure of the selection drag. A size message turns the mouse position into the new
// end cell, a draw message inverts the outline, an invalidate message marks it for redrawing, and
// everything else goes to ElementClass.
int16_t DragCellsClass(int16_t message, DocWindow window, void* data)
{
    if (message == kMsgSize && gDrag && data) {
        TrackerRec* t = static_cast<TrackerRec*>(data);
        int16_t row = 0, column = 0;
        const TableSelectionRec* s = Head(gDrag->record);
        LPtToCell(s, Lines(gDrag->record), gDrag->bounds, t->current, &row, &column);
        gDrag->range[2] = row;
        gDrag->range[3] = column;
        // The two assignments above have just replaced both end coordinates, so the full extent of
        // a row or column selection must be put back on every move.
        AdjustCellRect(s, gDrag->kind, gDrag->range);
        t->image.defRect = DragRangeLRect(*gDrag);
        return 1;
    }
    if (message == kMsgDraw && data) {
        // The range's outline, a 3-pixel line in exclusive-or: drawn twice it is gone.
        const ElementRec* image = static_cast<const ElementRec*>(data);
        // The pen state is saved and restored around the drawing, since a leftover exclusive-or
        // mode or 3-pixel pen would spoil whatever is drawn next.
        Rect r{};
        LargeRectToRect(window, &image->defRect, &r);
        PenState saved{};
        GetPenState(&saved);
        PenNormal();
        PenSize(3, 3);
        PenMode(patXor);
        FrameRect(&r);
        SetPenState(&saved);
        return 1;
    }
    if (message == kMsgInvalidate && data) {
        const ElementRec* image = static_cast<const ElementRec*>(data);
        Rect r{};
        LargeRectToRect(window, &image->defRect, &r);
        // Two pixels of margin take in the thick outline and any rounding from large units to
        // pixels.
        InsetRect(&r, -2, -2);
        InvalWindowRect(window, &r);
        return 1;
    }
    return ElementClass(message, window, data);
}

// Selects cells by dragging from (v, h), or moves the chart when modifier bit 0x800 is set and
// DragElements takes the click. If it answers 0, the click goes on as a selection. The function
// returns 1 on every path, so the click counts as handled even when nothing could be selected.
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
    // The record is created on first use. That can fail, so the handle is read and its size tested
    // again before use.
    if (!(**info).selectionHandle)
        TableBorderInval(window, 1);
    Handle record = (**info).selectionHandle;
    if (!record || GetHandleSize(record) < Size(sizeof(TableSelectionRec)))
        return 1;
    const LargeRectRec bounds = ElementAt(table, index)->bounds;
    CellDrag drag{record, bounds, kTableSelCells, {}};
    // Where the click lies decides the kind: above the table selects whole columns, left of it
    // whole rows, inside it cells. The top is tested first, so a point both above and to the left
    // selects columns.
    if (v < bounds.top)
        drag.kind = kTableSelColumns;
    else if (h < bounds.left)
        drag.kind = kTableSelRows;
    int16_t row = 0, column = 0;
    LPtToCell(Head(record), Lines(record), bounds, LargePointRec{v, h}, &row, &column);
    // Start and end are the same cell at first, so a click without movement selects just that
    // cell, row or column.
    drag.range[0] = drag.range[2] = row;
    drag.range[1] = drag.range[3] = column;
    AdjustCellRect(Head(record), drag.kind, drag.range);
    // The stored kind is parked at -1 while the mouse is down; the real one is in drag and is
    // written back after tracking.
    Head(record)->kind = -1;

    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    tracker.image.classProc = ProcedureID(DragCellsClass);
    tracker.noGrid = 1;
    tracker.anchor = tracker.current = tracker.startPoint = LargePointRec{v, h};
    tracker.currentRect = tracker.startRect = LargeRectRec{v, h, v, h};
    tracker.image.defRect = DragRangeLRect(drag);
    // The pointer refers to a local variable, so it must be put back before this function returns.
    // Restoring the earlier value, not null, keeps an enclosing drag intact.
    CellDrag* outer = gDrag;
    gDrag = &drag;
    TrackTable(window, &tracker);
    gDrag = outer;

    TableSelectionRec* s = Head(record);
    s->kind = drag.kind;
    // Only here is the range put in order, which MakeTableSelectionLRect relies on. Dragging from
    // row 4 up to row 1 is stored as 1 to 4.
    s->range[0] = std::min(drag.range[0], drag.range[2]);
    s->range[2] = std::max(drag.range[0], drag.range[2]);
    s->range[1] = std::min(drag.range[1], drag.range[3]);
    s->range[3] = std::max(drag.range[1], drag.range[3]);
    LargeRectRec shown = bounds;
    InsetLRect(&shown, -4096 - 256, -4096 - 256);
    InvalXRect(window, &shown);
    return 1;
}

// Applies an attribute change to the selected cells by way of flags: marks the table's parts that
// the selection covers, lets ChangeChartTable work on them, then clears the marks. Without a
// change it stops after marking and leaves the marks for the caller.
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
    // Without a record the kind reads as all, yet no part is marked, since every test for that
    // kind also needs the record. The change then goes out with part -1 and no marks.
    const int16_t kind = haveRecord ? Head(record)->kind : int16_t(kTableSelAll);
    LargeRectRec area{};
    if (haveRecord) {
        area = MakeTableSelectionLRect(Head(record), Lines(record), chart->bounds);
        // Drawn in by 512 units, 2 points, so that parts of neighbouring cells that merely touch
        // the selection's edge do not count as meeting it.
        InsetLRect(&area, 512, 512);
    }
    ForEachLinked(parts, [&](int16_t i) {
        ElementRec* e = ElementAt(parts, i);
        const int16_t p = e->partId;
        bool mark = false;
        // Parts -11, -73 and -81 are marked only when no cells are selected; any other kind leaves
        // them out, so the two groups never mix.
        if (kind == kTableSelNone) {
            mark = p == -11 || p == -73 || p == -81;
        } else if (p != -81 && p != -11 && p != -73) {
            // A text change marks the text-bearing element types among the parts met, any other
            // change the rectangles.
            const bool meets = haveRecord && Lintersect(&e->bounds, &area);
            if (meets)
                mark = textChange ? (e->type == kDrawingTypeLabel || e->type == kDrawingTypeTX || e->type == kDrawingTypeNSymbol)
                                  : e->type == kDrawingTypeRect;
            // Rules are judged by position, not by overlap. For a selection from 0 to 10240 the
            // inset area is 512 to 9728: a rule at 0 tests as 512 and is marked, one at 10240
            // tests as 10752 and is not. The rule on the near edge therefore belongs to the
            // selection, the one on the far edge does not.
            if (!textChange && e->type == kDrawingTypeLine && haveRecord) {
                if (p == -78 && (kind == kTableSelRows || kind == kTableSelAll))
                    mark = int64_t(e->bounds.top) + 512 >= area.top && int64_t(e->bounds.top) + 512 <= area.bottom;
                if (p == -79 && (kind == kTableSelColumns || kind == kTableSelAll))
                    mark = int64_t(e->bounds.left) + 512 >= area.left && int64_t(e->bounds.left) + 512 <= area.right;
            }
        }
        // Parts outside the selection have the flag cleared too, which removes marks left by an
        // earlier call.
        e->flags = mark ? (e->flags | kElemFlagSelected) : (e->flags & ~uint32_t(kElemFlagSelected));
    });
    if (!change)
        return 1;
    // The selected part and the chart type are shared state that is borrowed for the call below
    // and must be put back afterwards.
    const int16_t savedPart = (**info).selPart;
    const int16_t savedType = theChartType;
    ExceptionFlag = 1;
    (**info).selPart = kind == kTableSelAll ? int16_t(-1) : int16_t(0);
    theChartType = chart->category;
    ChangeChartTable(window, chart, change, textChange);
    theChartType = savedType;
    ExceptionFlag = 0;
    // Window information and parts table are checked again, since the change may have replaced or
    // released them.
    if (OtherInfoHandle again = WindowOtherInfo(window))
        (**again).selPart = savedPart;
    if (IsElementTable(parts))
        ForEachLinked(parts, [&](int16_t i) { ElementAt(parts, i)->flags &= ~uint32_t(kElemFlagSelected); });
    return 1;
}

// Scales the stored row heights and column widths of the current chart when its frame changes
// size. The caller must have made the chart current. Returns 1 when all records were written.
int16_t MapTableSizes(const LargeRectRec* oldFrame, const LargeRectRec* newFrame)
{
    Table2OptionsRec options{};
    if (GetFormat(kPartTable2Options, 0, 0, &options, sizeof options) != noErr)
        return 0;
    const double oldHeight = double(oldFrame->bottom) - oldFrame->top, newHeight = double(newFrame->bottom) - newFrame->top;
    const double oldWidth = double(oldFrame->right) - oldFrame->left, newWidth = double(newFrame->right) - newFrame->left;
    // The old extents are divisors below, so an empty or inverted old frame is refused.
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
            // The fraction is cut off towards zero: a frame growing from 10000 to 15000 turns a
            // row of 3001 into 4501. Gutters keep their stored values. Clamping comes before the
            // conversion because a double outside the 32-bit range has no defined integer result.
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

// ---- The border ring, its draggers and corner box -----------------------------------------------------------

namespace {

constexpr int kRing = 16;            // the ring's width in pixels
constexpr int32_t kRingLarge = 4096; // 16 points in large units
constexpr int32_t kLeastLine = 1024; // a dragged line keeps at least 4 points

// What the border functions need about the selected table, gathered by BorderOf. Both chart and
// record are borrowed from the window; nothing here is released.
struct Border {
    ElementRec* chart = nullptr;
    Handle record;
    Rect table{};   // the chart's bounds in window pixels
};

// True only when a table chart is selected and its record is long enough for all the entries its
// header announces. The functions taking a Border rely on this and index the entries without
// checking again. With 3 rows and 2 columns, the record needs the header and 5 entries.
bool BorderOf(DocWindow window, Border* b)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    b->chart = SelectedTableElement(window);
    if (!info || !b->chart)
        return false;
    b->record = (**info).selectionHandle;
    if (!b->record || GetHandleSize(b->record) < Size(sizeof(TableSelectionRec)))
        return false;
    const TableSelectionRec* s = Head(b->record);
    if (GetHandleSize(b->record) < Size(sizeof(TableSelectionRec) + sizeof(TableLineEntry) * (size_t(std::max<int16_t>(s->rows, 0)) + size_t(std::max<int16_t>(s->columns, 0)))))
        return false;
    LargeRectRec bounds = b->chart->bounds;
    LargeRectToRect(window, &bounds, &b->table);
    return true;
}

// The ring's outside: the table grown by 16 pixels, one more right and down.
Rect OuterOf(const Rect& r)
{
    // A table from 100 to 200 gives an outside from 84 to 217.
    return Rect{int16_t(r.top - kRing), int16_t(r.left - kRing), int16_t(r.bottom + kRing + 1),
                int16_t(r.right + kRing + 1)};
}

// Half-open, as QuickDraw rectangles are: the top and left edges belong to it, the bottom and
// right edges do not.
bool InRect(Point p, const Rect& r)
{
    return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

// The border region: the outside less the table (less its inner pixel when shrink).
bool InBorder(Point p, const Rect& table, bool shrink)
{
    Rect inner = table;
    if (shrink)
        InsetRect(&inner, 1, 1);
    return InRect(p, OuterOf(table)) && !InRect(p, inner);
}

// The window point of divider i of the rows (the divider below row i) or columns, on the table's edge.
Point DividerPoint(DocWindow window, const Border& b, bool rows, int16_t i)
{
    // Since an entry holds the end of its line, entry i is the divider after line i. The table's
    // own top and left edges therefore have no index here.
    const TableSelectionRec* s = Head(b.record);
    const TableLineEntry* lines = Lines(b.record) + (rows ? 0 : s->rows);
    const LargeRectRec& bounds = b.chart->bounds;
    Point p{};
    if (rows)
        LargeToLocal(window, int32_t(std::clamp<int64_t>(int64_t(bounds.top) + lines[i].cumulative, INT32_MIN, INT32_MAX)),
                     bounds.left, &p);
    else
        LargeToLocal(window, bounds.top,
                     int32_t(std::clamp<int64_t>(int64_t(bounds.left) + lines[i].cumulative, INT32_MIN, INT32_MAX)), &p);
    return p;
}

Rect RowDraggerRect(Point p)
{
    // The grip is 8 pixels high, from 3 above the divider to 4 below it, and fills the ring's
    // width, so a 1-pixel line is easy to hit.
    return Rect{int16_t(p.v - 3), int16_t(p.h - kRing), int16_t(p.v + 5), p.h};
}

Rect ColDraggerRect(Point p)
{
    return Rect{int16_t(p.v - kRing), int16_t(p.h - 4), p.v, int16_t(p.h + 4)};
}

// Window coordinates run downwards and Quartz coordinates upwards, so the rectangle's bottom
// becomes the origin. With a port bottom of 500, a rectangle from 100 to 120 starts at y 380 with
// height 20.
CGRect ToCG(const Rect& r, const Rect& port)
{
    return CGRectMake(r.left - port.left, port.bottom - r.bottom, r.right - r.left, r.bottom - r.top);
}

CGContextRef WindowContext(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).quartzContext : nullptr;
}

// A 1-pixel outline inside r, crisp.
void StrokeInside(CGContextRef c, const Rect& r, const Rect& port, CGFloat width)
{
    // Quartz centres a stroke on its path; drawing the path in by half the width keeps the whole
    // line inside r.
    CGRect cg = ToCG(r, port);
    CGContextStrokeRectWithWidth(c, CGRectInset(cg, width / 2, width / 2), width);
}

void DrawTheCorner(DocWindow window, const Border& b)
{
    const Rect box{int16_t(b.table.top - kRing), int16_t(b.table.left - kRing), b.table.top, b.table.left};
    CGContextRef c = WindowContext(window);
    // Without a Quartz context a plain QuickDraw box stands in, without the icon.
    if (!c) {
        PenNormal();
        EraseRect(&box);
        FrameRect(&box);
        return;
    }
    const Rect port = ShapePortBounds();
    CGContextSaveGState(c);
    CGContextSetShouldAntialias(c, false);
    CGContextClipToRect(c, ToCG(box, port));
    CGContextSetGrayFillColor(c, 1, 1);
    CGContextFillRect(c, ToCG(box, port));
    CGContextSetGrayStrokeColor(c, 0, 1);
    StrokeInside(c, box, port, 1);
    Rect icon = box;
    InsetRect(&icon, 2, 2);   // 12 x 12
    // The icon shows the state that ClickInCorner toggles: a small table while something is
    // selected, a grey square when nothing is.
    if (Head(b.record)->kind != kTableSelNone) {
        CGContextSetGrayFillColor(c, 1, 1);
        CGContextFillRect(c, ToCG(icon, port));
        StrokeInside(c, icon, port, 1);
        // A table icon: three rows and a column rule.
        for (int k = 1; k <= 3; ++k) {
            // Rules 3, 6 and 9 pixels below the icon's top. The half pixel puts each 1-pixel line
            // on a pixel row instead of between two.
            const CGFloat y = port.bottom - (icon.top + 3 * k) - 0.5;
            CGContextMoveToPoint(c, icon.left - port.left, y);
            CGContextAddLineToPoint(c, icon.right - port.left, y);
        }
        const CGFloat x = (icon.left + icon.right) / 2 - port.left + 0.5;
        CGContextMoveToPoint(c, x, port.bottom - icon.top);
        CGContextAddLineToPoint(c, x, port.bottom - icon.bottom);
        CGContextSetLineWidth(c, 1);
        CGContextStrokePath(c);
    } else {
        CGContextSetGrayFillColor(c, 0.7, 1);
        CGContextFillRect(c, ToCG(icon, port));
        StrokeInside(c, icon, port, 1);
    }
    CGContextRestoreGState(c);
}

// The window rectangle of the selected range, one pixel wider and taller; empty with nothing selected.
Rect SelectionRect(DocWindow window, const Border& b)
{
    // Kinds below kTableSelColumns have no rectangle; callers test for the empty result and draw
    // or invalidate nothing.
    const TableSelectionRec* s = Head(b.record);
    Rect r{};
    if (s->kind < kTableSelColumns)
        return r;
    LargeRectRec area = MakeTableSelectionLRect(s, Lines(b.record), b.chart->bounds);
    LargeRectToRect(window, &area, &r);
    ++r.right;
    ++r.bottom;
    return r;
}

void DrawTableSelection(DocWindow window, const Border& b)
{
    const Rect r = SelectionRect(window, b);
    CGContextRef c = WindowContext(window);
    if (!c || EmptyRect(&r))
        return;
    const Rect port = ShapePortBounds();
    CGContextSaveGState(c);
    CGContextSetShouldAntialias(c, false);
    CGContextSetGrayStrokeColor(c, 0, 1);
    StrokeInside(c, r, port, 3);
    CGContextRestoreGState(c);
}

// Works from the record as it is at the moment of the call, so a change of selection needs one
// call before it and one after to cover both the old and the new outline.
void InvalTableSelection(DocWindow window, const Border& b)
{
    Rect r = SelectionRect(window, b);
    if (EmptyRect(&r))
        return;
    InsetRect(&r, -2, -2);
    Rect active{};
    GetActiveRect(window, &active, 0);
    // Clipped to the active rectangle, so nothing outside it is marked for redrawing.
    SectRect(&r, &active, &r);
    InvalWindowRect(window, &r);
}

// The draggers: a short line left of the table at its top and at every row divider, one above it at its
// left and at every column divider, drawn by inverting.
void DrawTableControls(DocWindow window, const Border& b)
{
    const TableSelectionRec* s = Head(b.record);
    PenNormal();
    PenMode(patXor);
    auto row = [&](int16_t v) {
        MoveTo(int16_t(b.table.left - 15), v);
        LineTo(int16_t(b.table.left - 1), v);
    };
    auto column = [&](int16_t h) {
        MoveTo(h, int16_t(b.table.top - 15));
        LineTo(h, int16_t(b.table.top - 1));
    };
    // The top and left edges get marks of their own because DividerPoint covers only the ends of
    // lines. They are drawn but cannot be dragged, since ClickInDraggers tests only the dividers.
    row(b.table.top);
    for (int16_t i = 0; i < s->rows; ++i)
        row(DividerPoint(window, b, true, i).v);
    column(b.table.left);
    for (int16_t j = 0; j < s->columns; ++j)
        column(DividerPoint(window, b, false, j).h);
    // Leaves the pen in its normal mode, so later QuickDraw drawing does not invert.
    PenNormal();
}

// The divider line being dragged across the table.
struct BarDrag {
    bool rows;
    LargeRectRec table;
};
// Reaches DragBarClass in the same way as gDrag reaches DragCellsClass, and is null outside a
// divider drag.
BarDrag* gBar = nullptr;

// Draws the moving line at the tracker's current position, across the table and its ring. Size
// messages are answered here without doing anything, because the line follows the tracker and its
// image needs no new rectangle.
int16_t DragBarClass(int16_t message, DocWindow window, void* data)
{
    if (message == kMsgDraw && gBar && CurrentTracker) {
        CGContextRef c = WindowContext(window);
        if (!c)
            return 1;
        const Rect port = ShapePortBounds();
        Point at{};
        LargeToLocal(window, CurrentTracker->current.v, CurrentTracker->current.h, &at);
        Rect table{};
        LargeRectToRect(window, &gBar->table, &table);
        CGContextSaveGState(c);
        CGContextSetShouldAntialias(c, false);
        CGContextSetGrayStrokeColor(c, 0, 1);
        CGContextSetLineWidth(c, 1);
        if (gBar->rows) {
            CGContextMoveToPoint(c, table.left - kRing - port.left, port.bottom - at.v - 0.5);
            CGContextAddLineToPoint(c, table.right - port.left, port.bottom - at.v - 0.5);
        } else {
            CGContextMoveToPoint(c, at.h - port.left + 0.5, port.bottom - (table.top - kRing));
            CGContextAddLineToPoint(c, at.h - port.left + 0.5, port.bottom - table.bottom);
        }
        CGContextStrokePath(c);
        CGContextRestoreGState(c);
        return 1;
    }
    if (message == kMsgSize)
        return 1;
    return ElementClass(message, window, data);
}

// Drags a divider line from (v, h) along one axis: the distance moved in large units, 0 when it stayed.
int32_t DragTableBar(DocWindow window, const LargeRectRec& table, bool rows, int32_t v, int32_t h)
{
    BarDrag bar{rows, table};
    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    tracker.image.classProc = ProcedureID(DragBarClass);
    tracker.noGrid = 1;
    tracker.moving = 1;
    tracker.noAxisLock = 1;
    tracker.constraint = rows ? 2 : 3;
    tracker.anchor = tracker.current = tracker.startPoint = LargePointRec{v, h};
    // The extent to redraw: the line across the table and its ring.
    LargeRectRec line = rows ? LargeRectRec{v - 256, table.left - kRingLarge, v + 256, table.right}
                             : LargeRectRec{table.top - kRingLarge, h - 256, table.bottom, h + 256};
    // One point on either side of the line takes in its thickness and rounding.
    tracker.currentRect = tracker.startRect = line;
    BarDrag* outer = gBar;
    gBar = &bar;
    const int16_t moved = TrackMouse(window, &tracker);
    gBar = outer;
    if (!moved)
        return 0;
    // Only the movement along the divider's own axis counts: vertical for a row, horizontal for a
    // column. Positive values make the line larger.
    return rows ? tracker.current.v - v : tracker.current.h - h;
}

// Adds distance to the stored size of row or column i (at least 4 points, gutters kept). 1 when written.
int16_t SaveLineSize(bool rows, const TableSelectionRec* s, int16_t i, int32_t distance)
{
    // Reads the label bits as FillClickHandle writes them, and needs only the header's flags. The
    // chart must be current, since the format calls take no chart id.
    const bool label = !(s->flags & (rows ? 0x2 : 0x1));
    int16_t part = 0, series = 0;
    LineKeys(rows, label, i, &part, &series);
    Table2SizeRec line{0, 1536, 1536, 0};
    GetFormat(part, series, 0, &line, sizeof line);   // a missing record reads as the default
    // A row of 3000 dragged by -2500 would come to 500 and is stored as 1024. The sum is made in
    // 64 bits, so a long drag cannot overflow before the clamp.
    line.size = int32_t(std::clamp<int64_t>(int64_t(line.size) + distance, kLeastLine, INT32_MAX));
    return Positive(SetFormat(part, series, 0, &line, sizeof line)) == noErr ? 1 : 0;
}

}  // namespace

int16_t SaveRowHeight(const TableSelectionRec* s, int16_t row, int32_t distance)
{
    return SaveLineSize(true, s, row, distance);
}

// Despite the name, this changes the column's width.
int16_t SaveColHeight(const TableSelectionRec* s, int16_t column, int32_t distance)
{
    return SaveLineSize(false, s, column, distance);
}

// Paints the border from the bottom layer up: grey ring, outlines, draggers, selection outline,
// corner. The draggers invert what lies beneath them, so they must come after the fill.
void TableBorderDraw(DocWindow window)
{
    Border b;
    CGContextRef c = WindowContext(window);
    if (!BorderOf(window, &b) || !c)
        return;
    const Rect port = ShapePortBounds();
    Rect outer = OuterOf(b.table);
    --outer.right;
    --outer.bottom;
    Rect inner = outer;
    // Lands exactly on the table: for a table from 100 to 200 the outer rectangle is now 84 to
    // 216, and 16 pixels in gives 100 to 200 again.
    InsetRect(&inner, kRing, kRing);
    CGContextSaveGState(c);
    CGContextSetShouldAntialias(c, false);
    CGContextBeginPath(c);
    CGContextAddRect(c, ToCG(outer, port));
    CGContextAddRect(c, ToCG(inner, port));
    CGContextSetGrayFillColor(c, 0.7, 1);
    // The even-odd rule leaves the inner rectangle empty, so the table itself is not painted over.
    CGContextEOFillPath(c);
    CGContextSetGrayStrokeColor(c, 0, 1);
    StrokeInside(c, outer, port, 1);
    Rect innerLine = inner;
    InsetRect(&innerLine, -1, -1);
    StrokeInside(c, innerLine, port, 1);
    const Rect white{outer.top, outer.left, int16_t(outer.top + kRing), int16_t(outer.left + kRing)};
    CGContextSetGrayFillColor(c, 1, 1);
    CGContextFillRect(c, ToCG(white, port));
    CGContextRestoreGState(c);
    DrawTableControls(window, b);
    DrawTableSelection(window, b);
    DrawTheCorner(window, b);
}

// Tests in large units with all edges included, so a point exactly on the table's top left corner
// counts as the corner.
int16_t TestInCorner(const LargeRectRec& table, int32_t v, int32_t h)
{
    return v >= table.top - kRingLarge && v <= table.top && h >= table.left - kRingLarge && h <= table.left ? 1 : 0;
}

// Toggles between nothing and the whole table. A selection of some cells counts as something, so
// the first click clears it and the second selects everything, not the earlier cells.
void ClickInCorner(DocWindow window)
{
    Border b;
    if (!BorderOf(window, &b))
        return;
    InvalTableSelection(window, b);
    TableSelectionRec* s = Head(b.record);
    s->kind = s->kind == kTableSelNone ? kTableSelAll : kTableSelNone;
    InvalTableSelection(window, b);
    const Rect box{int16_t(b.table.top - kRing), int16_t(b.table.left - kRing), b.table.top, b.table.left};
    InvalWindowRect(window, &box);
}

// Lets the user drag a row or column divider and stores the new size. Returns 1 whenever a dragger
// was hit, even if it did not move or the store failed, so that the click is not taken for a
// selection as well.
int16_t ClickInDraggers(DocWindow window, Point where)
{
    Border b;
    if (!BorderOf(window, &b))
        return 0;
    const int16_t chartId = b.chart->series;
    const LargeRectRec table = b.chart->bounds;
    bool hit = false, changed = false, failed = false, backup = false;
    for (int pass = 0; pass < 2 && !hit; ++pass) {
        const bool rows = pass == 0;
        const int16_t count = rows ? Head(b.record)->rows : Head(b.record)->columns;
        for (int16_t i = 0; i < count && !hit; ++i) {
            const Point p = DividerPoint(window, b, rows, i);
            // Grips of narrow lines overlap. The first match wins, with rows tried before columns
            // and lower indexes before higher.
            if (!InRect(where, rows ? RowDraggerRect(p) : ColDraggerRect(p)))
                continue;
            hit = true;
            LargePointRec start{};
            LocalToLarge(window, where, &start);
            const int32_t distance = DragTableBar(window, table, rows, start.v, start.h);
            if (distance == 0)
                continue;
            // A stack copy keeps the flags at a fixed address while the format calls run, which
            // may move the record. The header is enough, as SaveLineSize reads no entries.
            const TableSelectionRec copy = *Head(b.record);
            // The backup is taken before the write and is ended below on either path: restored
            // after a failure, deleted otherwise.
            backup = SaveBackupFormat(chartId) != 0;
            if (SetFormatGlobals(chartId) != noErr)
                failed = true;
            else if ((rows ? SaveRowHeight(&copy, i, distance) : SaveColHeight(&copy, i, distance)))
                changed = true;
            else
                failed = true;
        }
    }
    if (backup && failed)
        RestoreFormat(chartId);   // a failed write leaves the chart as it was
    else if (backup)
        DeleteFormatBackup();
    // The chart is shown anew only when a size was really stored. Its id travels in the pointer
    // argument itself, not as an address.
    if (changed && !failed)
        QVSendMessage(ProcedureID(ChartClass), kMsgShowChart, window, reinterpret_cast<void*>(intptr_t(chartId)));
    return hit ? 1 : 0;
}

// Sorts out a click in the ring: dividers first, since their grips lie on the same strips as the
// row and column selectors, then the corner, then the strips. Returns 0 for clicks outside the
// ring, including those inside the table, and leaves those to the caller.
int16_t TableBorderClick(DocWindow window, ClickRec* click)
{
    Border b;
    if (!click || !BorderOf(window, &b) || !InBorder(click->where, b.table, false))
        return 0;
    OtherInfoHandle info = WindowOtherInfo(window);
    const ElementTableHandle table((**info).selTableChartTable);
    const int16_t index = (**info).selTableChartElem;
    const LargeRectRec bounds = b.chart->bounds;
    LargePointRec at{};
    LocalToLarge(window, click->where, &at);
    // Locked because the handlers below track the mouse for a long time while working with the
    // record.
    HLock(b.record);
    if (ClickInDraggers(window, click->where)) {
        // taken by a divider
    } else if (TestInCorner(bounds, at.v, at.h)) {
        // A drag from the corner moves the table; only when DragElements answers 0 does the click
        // toggle the selection.
        if (!DragElements(window, table, at.v, at.h))
            ClickInCorner(window);
    } else if (at.v <= bounds.bottom && at.h <= bounds.right) {
        // The top and left strips select columns and rows. Points beyond the bottom or right edge
        // fall to the last branch, where the ring serves only for moving the table.
        ClickTableChart(window, table, index, at.v, at.h, click);
    } else {
        DragElements(window, table, at.v, at.h);
    }
    // The window information is fetched again, since the handlers may have changed it, and the
    // record is unlocked through what it holds now.
    if (OtherInfoHandle again = WindowOtherInfo(window); again && (**again).selectionHandle)
        HUnlock((**again).selectionHandle);
    return 1;
}
