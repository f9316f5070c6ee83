// TableCharts.h - what the chart objects ask of the table-like chart types (table charts and the type that
// shares their cell selection).
//
// | function                                  | status                                          | built by      |
// |-------------------------------------------|-------------------------------------------------|---------------|
// | IsTableLikeChart                          | built                                           |               |
// | TableBorderInval, FillClickHandle,        | built (TableInteraction.cpp)                    |               |
// | ClickTableChart, DragCellsClass,          |                                                 |               |
// | ChangeTableChart, MapTableSizes,          |                                                 |               |
// | LPtToCell, MakeTableSelectionLRect,       |                                                 |               |
// | TableBorderDraw, TableBorderClick,        |                                                 |               |
// | TestInCorner, ClickInCorner,              |                                                 |               |
// | ClickInDraggers, SaveRowHeight,           |                                                 |               |
// | SaveColHeight                             |                                                 |               |
// | ClickOrg, ReselectOrg                     | built (OrgClicks.cpp)                           |               |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "framework/WindowEvents.h"

#include <cstdint>

#include "drawing/core/LargeCoords.h"
#include "drawing/editor/AttributeChanges.h"

// The selection of the window's selected table chart, kept in its drawing info (selectionHandle), then one
// entry per table row from the top and one per column from the left. A work record.
enum : int16_t {
    kTableSelNone = 0,
    kTableSelColumns = 1,
    kTableSelRows = 2,
    kTableSelCells = 3,
    kTableSelAll = 4,
};
#pragma pack(push, 2)
struct TableLineEntry {
    int32_t cumulative;   // the line's far edge from the table's top or left edge
    int32_t leading, trailing;
    int16_t zero;
};
#pragma pack(pop)
static_assert(sizeof(TableLineEntry) == 14);
struct TableSelectionRec {
    DocWindow window;
    uint16_t flags;         // 0x1 no label column, 0x2 no label row
    int16_t kind;           // kTableSel*; -1 while a selection is dragged
    int16_t range[4];       // first row, first column, last row, last column, 0-based
    int16_t rows, columns;
    int16_t one[2];
    int32_t columnOffset;   // bytes from the record's start to the first column entry
};

// 1 for the chart types drawn as a table with a border of their own and a cell selection (40 and 47), else 0.
int16_t IsTableLikeChart(int16_t chartType);

// A click on the selected organisation chart (type 31) or table-like chart at index of table: the answer
// ClickChart returns.
int16_t ClickOrg(DocWindow window, ElementTableHandle table, int16_t index, int32_t v, int32_t h, ClickRec* click);
int16_t ClickTableChart(DocWindow window, ElementTableHandle table, int16_t index, int32_t v, int32_t h, ClickRec* click);
// Fills the selection record from chart chartId's options and stored sizes (the first time: everything
// selected; later the range is kept within the lines). 1, or 0 with the record as it was.
int16_t FillClickHandle(DocWindow window, Handle record, int16_t firstTime, int16_t chartId);
// Makes (the first time) or refreshes (unless selectionOnly) the selection record of the window's selected
// table chart and invalidates the table with its border.
void TableBorderInval(DocWindow window, int16_t selectionOnly);
// The cell (0-based row and column) under a point: 0 before the first line, the last line past the end.
int16_t LPtToCell(const TableSelectionRec* s, const TableLineEntry* lines, const LargeRectRec& bounds,
                  LargePointRec point, int16_t* row, int16_t* column);
// The selected range's rectangle in the table whose bounds are given.
LargeRectRec MakeTableSelectionLRect(const TableSelectionRec* s, const TableLineEntry* lines,
                                     const LargeRectRec& bounds);
// The class of the selection being dragged: its size message makes the cell under the mouse the end cell.
int16_t DragCellsClass(int16_t message, DocWindow window, void* data);
// Applies a graphic change (textChange 0) or text change to the selected cells: their backs or texts, the
// rules inside and at the edges of selected rows or columns; with nothing selected the table back, the
// frame and the chart's back plane. Without a change the parts are only marked. 1.
int16_t ChangeTableChart(DocWindow window, ElementRec* chart, AttribChangeRec* change, int16_t textChange);
// With the table chart current: scales every stored row height and column width by the frames' heights and
// widths (gutters kept). 1; 0, nothing changed, when the options or a size record cannot be read or a write
// fails.
int16_t MapTableSizes(const LargeRectRec* oldFrame, const LargeRectRec* newFrame);

// Draws the grey ring round the window's selected table chart, its row and column draggers, the selection's
// outline and the corner box (only while the window has a Quartz context).
void TableBorderDraw(DocWindow window);
// A click (window-local point) on the selected table chart's border: a dragger drags its divider, the
// corner box selects all or nothing (a drag there moves the chart), the bands above and left of the table
// select columns or rows, the rest of the ring moves the chart. 1 when the click was in the border.
int16_t TableBorderClick(DocWindow window, ClickRec* click);
// 1 when (v, h) lies in the 16-point square above-left of the table, edges included.
int16_t TestInCorner(const LargeRectRec& table, int32_t v, int32_t h);
// Toggles the selection between every cell and none, and redraws the corner box.
void ClickInCorner(DocWindow window);
// A click on a row or column dragger drags that divider and stores the new size (rebuilding the chart); 1
// when a dragger was hit.
int16_t ClickInDraggers(DocWindow window, Point where);
// With the table chart current: adds distance (large units) to the stored height of row or width of
// column, at least 4 points, gutters kept. 1 when written.
int16_t SaveRowHeight(const TableSelectionRec* s, int16_t row, int32_t distance);
int16_t SaveColHeight(const TableSelectionRec* s, int16_t column, int32_t distance);

// Marks the selected boxes of the window's organisation chart again after a rebuild.
void ReselectOrg(DocWindow window);
