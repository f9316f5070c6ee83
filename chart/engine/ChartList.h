// ChartList.h - removing chart-list items with the format and data-type lists they own, and disposing a
// whole chart list.
//
// | function                                              | status                             | built by |
// |-------------------------------------------------------|------------------------------------|----------|
// | DeleteChartItem, DeleteChartFormat, DeleteFormatList  | built                              |          |
// | SaveChartFormatList, LoadChartFormatList              | not yet: with the old-document reader | file handling |
#pragma once

#include "chart/engine/ChartData.h"

// Removes chart chartId's item from chartList (null: the document's; none: 4001), disposing the format
// list and data-type list it owns when they are valid handles. An absent chart is no error (0).
OSErr DeleteChartItem(int16_t chartId, Handle chartList);
// 1 when DeleteChartItem succeeded, else 0.
int16_t DeleteChartFormat(Handle chartList, int16_t chartId);
// Removes every item in ascending chart id, then disposes the chart list. 1.
int16_t DeleteFormatList(Handle chartList);
