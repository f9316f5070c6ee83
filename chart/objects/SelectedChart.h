// SelectedChart.h - a drawing window's selected chart: selecting and deselecting it, rebuilding and
// redrawing it, re-hiliting its parts, moving its legends with its plot frame, and the chart that data is
// being appended to.
//
// | function / global                 | status                                                | built by      |
// |-----------------------------------|-------------------------------------------------------|---------------|
// | SelectChart, SelectTableChart,    | built (no click list of selected parts exists yet, so | chart objects |
// | ClearSelectedChart,               | there is none to empty)                               | (part         |
// | GetSelectedChart                  |                                                       | selection)    |
// | ShowTheChart, UShowTheChart       | built                                                 |               |
// | UpdateOne                         | built (ChartUpdate.h)                                 |               |
// | ReselectPieces                    | built (parts/PartSelection.h)                         |               |
// | FixupLegends, AfterFrameUndo      | built (PlotFrames.cpp)                                |               |
// | AppendingChartID                  | built (ChartAppend.h)                                 |               |
//
// The selection lives in the window's OtherInfoRec (drawing/core/ElementTable.h): the selected chart's id,
// element index and holding table, the selected part, and for a table-like chart (types 40, 47) the table
// chart's index and table and a handle of its selected cells, which belongs to the record and is disposed
// of when the chart is deselected.
#pragma once

#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/PlotFrames.h"
#include "chart/objects/parts/PartSelection.h"
#include "drawing/core/ElementTable.h"

// Makes the chart element at index of table (its chart id in the word after its partner id) the window's
// selected chart, with no selected part and no selected cells. A table-like chart that is not a placeholder
// (type 41) also becomes the selected table chart and its class is sent kMsgTableBorderInval with 0, so
// that its border is drawn.
void SelectChart(DocWindow window, ElementTableHandle table, int16_t index);
// The same for a table-like chart: a placeholder (type 41) only forgets the selected cells; any other
// becomes the selected table chart and gets kMsgTableBorderInval with 0.
void SelectTableChart(DocWindow window, ElementTableHandle table, int16_t index);
// The window has no selected chart, part, table chart or selected cells afterwards; a selected table-like
// chart is sent kMsgTableBorderInval with 1 first, so that its border goes.
void ClearSelectedChart(DocWindow window);
// The selected chart's id; -1 for none, a null window and a window without a selection record.
int16_t GetSelectedChart(DocWindow window);

// Rebuilds the window's selected chart from its data: 0 for a null window or when memory is short, else
// UShowTheChart's answer.
int16_t ShowTheChart(DocWindow window);
// Rebuilds chart chartId with its axis titles after passing the recorded data changes to the charts: 0
// when memory is short, or when checkShift is set and the Shift key is down; else UpdateOne's answer.
int16_t UShowTheChart(DocWindow window, int16_t chartId, int16_t checkShift);
// After the drawing undo restored a chart's frames: re-shows the selected chart and, when it is linked and
// table-like, its partner; 0 when the re-show failed (or nothing is selected), else the partner's answer or 0.
int16_t AfterFrameUndo(DocWindow window);
