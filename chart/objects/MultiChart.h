// MultiChart.h - the multi-chart element class: a chart element whose parts table holds one chart element per
// sub-chart, each with its own parts table. Every new and rebuilt chart is built through it: the new and old
// messages dispatch an ordinary chart to its own class (ChartClass, Chart3DClass).
//
// | function                                           | status | built by |
// |----------------------------------------------------|--------|----------|
// | MultiChartClass, MakeMultiChart                    | built  |          |
// | SetupSubchartFormat, CalcDisplayRect,              | built  |          |
// | InstallMultiSubChart                               |        |          |
// | SetMultiChartBound, UpdateMultiChartBounds,        | built  |          |
// | ClearGatherDirtyFlag                               |        |          |
//
// The multi-chart's format list holds the sub-chart list, the sub-list of -314 keyed by sub-chart chart type:
// a 2-byte item is a chart id (positive: an existing sub-chart; 0: one still to be made; negative: skipped),
// any other item a whole format list for a sub-chart still to be made. Part 315, optional: an int16, then
// 16-byte rectangles, entry 0 the reference frame and entry n sub-chart n's frame relative to it. A
// sub-chart's own part 314 and the owner field of its data record name its multi-chart.
#pragma once

#include "chart/engine/ChartData.h"
#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

// The class procedure of multi-chart elements (type 50) and the entry of every chart build: kMsgNew (data:
// a ChartMessageRec whose element is the chart's ChartListRec) and kMsgOld (its chart id) build a
// multi-chart's sub-charts, and hand any other chart to its own class; kMsgTrash frees a parts table (for
// a multi-chart, its sub-charts' tables too).
int16_t MultiChartClass(int16_t message, DocWindow window, void* data);

// Builds the multi-chart of the message (its parts table made by the caller, the engine's current chart the
// multi-chart) with its sub-charts: 0, 4001 without a chart list, 1 when a sub-chart's id, format list or
// parts table cannot be made, or a list or build error. Sub-charts made before a failure stay.
int16_t MakeMultiChart(int16_t message, DocWindow window, void* data);
// The format list of a new sub-chart of chartType (sub-chart number n of the multi-chart, made after
// previousId), its frame in *frame (in: the multi-chart's plot frame); the multi-chart's sub-chart list item
// becomes the new id. Null on failure, with nothing of it left behind (its gather entry removed, the item
// kept as it was).
Handle SetupSubchartFormat(int16_t multiId, int16_t chartType, int16_t subId, int16_t n, int16_t previousId,
                           LargeRectRec* frame);
// The default frame of sub-chart n in the multi-chart's plot frame: the first and second share the frame
// side by side (wider than tall) or one above the other; the third and later take the whole frame. 0, or
// the error of reading the previous sub-chart's chart-list item (the frame then stays as it was).
OSErr CalcDisplayRect(LargeRectRec* frame, int16_t n, int16_t previousId);
// Adds the sub-chart element for a built sub-chart to the multi-chart's parts table: its index + 1, or 0.
int16_t InstallMultiSubChart(DocWindow window, ElementTableHandle multiParts, ElementTableHandle subParts,
                             int16_t subId, int16_t chartType);

// Grows the element's defining rectangle by 10 points on every side and makes the bounds equal to it.
void SetMultiChartBound(ElementRec* element);
// Refits the multi-chart that holds (or is) the chart element at index of table to the union of its
// sub-charts (plus the margin) and invalidates its old and new bounds.
void UpdateMultiChartBounds(DocWindow window, ElementTableHandle table, int16_t index);
// Clears the dirty bit of the chart's gather header: 0, or 1 when there is no gather list, entry or header.
int16_t ClearGatherDirtyFlag(int16_t chartId);
