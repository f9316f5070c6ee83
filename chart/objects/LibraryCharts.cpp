// LibraryCharts.cpp - a new chart from a carried format list.
#include "chart/objects/LibraryCharts.h"

#include "chart/engine/ChartData.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "framework/Utilities.h"

// Reserves a chart id, then stores a record with the carried format list and plot frame under it,
// deleting the item again when a step fails. The id reaches newId only after the store succeeds,
// so a failure leaves it 0.
int16_t SetupChartFromLibrary(Handle formatList, const LargeRectRec* plotFrame, int16_t* newId)
{
    *newId = 0;
    Handle list = GetChartList();
    if (!list || !IsValidHdl(formatList) || ListSanity(formatList, 0, 1) != noErr)
        return 0;
    int16_t id = 0;
    if (!GetNewChart(&id)) {
        if (id > 0)
            DeleteListItem(GetChartList(), 0, id);
        return 0;
    }
    ChartListRec chart{};
    chart.formatList = formatList;
    if (plotFrame)
        chart.plotFrame = *plotFrame;
    if (SetListItem(GetChartList(), 0, id, &chart, sizeof chart) != noErr) {
        DeleteListItem(GetChartList(), 0, id);
        return 0;
    }
    *newId = id;
    return 1;
}
