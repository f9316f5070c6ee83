// ChartObjects.h - what the rest of the program asks of the chart objects: which element types are charts,
// the chart being built, the current document's chart, gather and info lists, new charts and gather
// entries, a chart's plot frame, the multiple-chart format and the class of unlinked charts.
//
// | function / global                        | status                          | built by                  |
// |------------------------------------------|---------------------------------|---------------------------|
// | IsItAChart, GetAPlotFrame                | built                           |                           |
// | GetChartList, GetGatherList, GetInfoList | built                           |                           |
// | GetNewChart, NewGatherItem               | built                           |                           |
// | UpdateMultiChartFormat                   | built                           |                           |
// | justMadeChartID                          | least slice: 0 until chart      | chart objects and chart   |
// |                                          | creation sets it                | creation                  |
// | UnChartClass                             | least slice: answers 0 to every | chart objects and chart   |
// |                                          | message                         | creation                  |
//
// The lists are the current notebook's (GetCurrentNoteBook); without a notebook there are none.
#pragma once

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartTypes.h"
#include "core/DocList.h"

// The chart id of the chart being built.
extern int16_t justMadeChartID;

int16_t IsItAChart(int16_t elementType);   // 1 for 10, 18, 41, 42, 50, 51

// 1 and the plot frame of the chart's chart-list item; 0 when the chart has none.
int16_t GetAPlotFrame(int16_t chartId, LargeRectRec* out);

Handle GetChartList();    // BS list of ChartListRec keyed by chart id; null when none
Handle GetGatherList();   // per chart, a sub-list keyed by minus the chart id; null when none
Handle GetInfoList();     // the chart data records (chart/engine/ChartData.h); null when none

// Raises the document's chart counter, gives the new id and adds an empty chart-list item for it; 1 when
// the item was added, else 0.
int16_t GetNewChart(int16_t* chartId);
// Adds an empty BS sub-list under key (negative) to the gather list; 1 on success, else 0.
int16_t NewGatherItem(Handle gatherList, int16_t key);

// Writes the collected sub-chart ids, one per item, into the items of part -kPartMultipleChart of the
// chart's format list (the record's chart-list copy), gives each sub-chart's data record the chart's id as
// its owner and stores it again, clears the ids and sets *count to 0. Nothing when the chart has no such
// part. 0 or a list error.
OSErr UpdateMultiChartFormat(ChartDataRec* record, int16_t* chartIds, int16_t* count);

// The class procedure of charts copied as unlinked charts (types 41, 42, 51).
int16_t UnChartClass(int16_t message, DocWindow window, void* data);
