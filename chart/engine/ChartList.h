// ChartList.h - removing chart-list items with the format and data-type lists they own, disposing a whole
// chart list, and a chart list written to and read from the old block stream with all its lists.
//
// | function                                              | status                             | built by |
// |-------------------------------------------------------|------------------------------------|----------|
// | DeleteChartItem, DeleteChartFormat, DeleteFormatList  | built                              |          |
// | SaveChartFormatList, LoadChartFormatList              | built                              |          |
#pragma once

#include "chart/engine/ChartData.h"

struct FileParamRec;

// Removes chart chartId's item from chartList (null: the document's; none: 4001), disposing the format
// list and data-type list it owns when they are valid handles. An absent chart is no error (0).
OSErr DeleteChartItem(int16_t chartId, Handle chartList);
// 1 when DeleteChartItem succeeded, else 0.
int16_t DeleteChartFormat(Handle chartList, int16_t chartId);
// Removes every item in ascending chart id, then disposes the chart list. 1.
int16_t DeleteFormatList(Handle chartList);

// Block types of a chart list in the old block stream (UI_Sources/UIFile/OldFormatBlocks.h).
constexpr int16_t kBlockChartList = 4;
constexpr int16_t kBlockChartSection = 5;

// Writes chartList as a block of type 4 (its items as they stand; their handle fields mean nothing once
// read), then for each chart in ascending id its format list and its data-type list, each converted to the
// stored form in a block of type 5 of its own. An empty block stands for a chart without a data-type list
// and for a format list that is missing or cannot be converted. The lists keep their memory form. The
// blocks go through the stream's buffer: the caller flushes it. 1, or 0 at the first block not written
// and for a data-type list that cannot be converted.
int16_t SaveChartFormatList(Handle chartList, FileParamRec* file);
// Reads what SaveChartFormatList wrote into chartList (resized to it): each chart's format list, revised to
// the current revision, and its data-type list, converted to memory form (swap: from the older platform's
// byte order first, with swapMode), replace the stored handle fields. An empty format block gives the chart
// a new empty format list; an empty data-type block, no data-type list. The reserved argument is not read.
// 1; 0 after any failure, with chartList and every list already read disposed of (the caller's handle is
// gone). The chart engine's current chart is what it was before the call.
int16_t LoadChartFormatList(Handle chartList, FileParamRec* file, int16_t reserved, int16_t swap, int16_t swapMode);
