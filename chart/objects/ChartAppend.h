// ChartAppend.h - revising a chart's data: showing the chart's cells on its data sheet (Go To Chart Data,
// Append Data, cells pasted or dragged onto a chart), re-gathering the chart from a new selection and
// rebuilding it, and swapping a chart's recorded selection onto its sheet and back.
//
// | function / global                                 | status                                  | built by     |
// |---------------------------------------------------|-----------------------------------------|--------------|
// | AppendData, CollectDataRects, UpdateOld            | built                                   |              |
// | SaveOriginalSelection, RestoreOriginalSelection    | built                                   |              |
// | the append state                                   | built                                   |              |
// | ExportToText                                       | built                                   |              |
//
// The append state lives from AppendData until the append-data window is confirmed or cancelled
// (framework/AppendWindow.h); AppendingChartID other than -1 lets a rebuild touch a placeholder chart.
#pragma once

#include "document/notebook/Notebook.h"
#include "drawing/core/ElementTable.h"

struct FileParamRec;

#include <cstdint>

extern int16_t AppendingData;        // 1 while an append is in progress
extern int16_t AppendingChartID;     // the chart being appended to; -1 none
extern DocWindow AppendingWP;        // the window that holds the chart
extern int16_t AppendingNew;         // 1 when new data is being added (paste, drag, a placed library chart)
extern int16_t AppendingType;        // 0 none, 1 revise, 2 new data, 3 a new chart, 4 chart titles shown
extern SheetRef AppendingSheetToken; // the front view when the append started
extern uint8_t DataWindowDirty;      // the data window must be redrawn

// A sheet's selection kept aside: the main rectangle, its further rectangles (8 bytes each; the handle
// belongs to whoever holds the record) and the current cell.
struct SavedSelection {
    CellRect rect;
    Handle extra;
    CellPos current;
};

// Shows chart chartId's data on its data sheet and records what is appended to. newData: 1 for new data;
// rects: a handle that receives the cell rectangles of the chart's selected parts (Go To Chart Data), or
// null; openWindow: open the append-data window. 0, or the window's answer when it is opened; 0 for a
// chart without a gather.
int16_t AppendData(int16_t chartId, DocWindow window, int16_t newData, Handle rects, int16_t openWindow);
// Appends to rects ({top, left, bottom, right}, 8 bytes each) the cell rectangles behind the selected parts
// of a chart's parts table; groups are walked too.
void CollectDataRects(DocWindow window, ElementTableHandle parts, int16_t chartId, int16_t chartType, Handle rects);
// Re-gathers chart chartId from the current sheet's selection (its whole used area with wholeSheet) and
// rebuilds it: 1 done, 0 not (the error is shown; the old gather and parts stay).
int16_t UpdateOld(int16_t chartId, int16_t wholeSheet, int16_t axisLabels);
// Keeps the current sheet's selection in saved and puts the selection recorded in the chart's gather (in
// the given gather list) on the sheet instead; the kept further-rectangles handle is not disposed.
void SaveOriginalSelection(Handle gatherList, int16_t chartId, SavedSelection* saved);
// Puts a kept selection back on the current sheet, disposing of the further rectangles there now.
void RestoreOriginalSelection(const SavedSelection* saved);

// Writes the current sheet of the window's document as text (tab between cells, return between rows,
// UTF-8) to the file the record names, with type 'TEXT' and creator 'VAZ7'. The text goes to a new file
// beside it first, which takes the file's name only once it is whole: a failure leaves an existing file as
// it was. 1 written; otherwise the file error (after an alert in the context of message 5), 2000 when
// memory ran out, paramErr without a record or a sheet. On success the record names the written file.
int16_t ExportToText(DocWindow window, FileParamRec* file);
