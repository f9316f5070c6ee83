// ChartList.cpp - chart-list items and the lists they own.
#include "chart/engine/ChartList.h"

#include "chart/engine/ChartStatus.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"

OSErr DeleteChartItem(int16_t chartId, Handle chartList)
{
    Handle list = chartList ? chartList : GetChartList();
    if (!list)
        return kChartErrNoChartList;
    ChartListRec item;
    if (OSErr err = GetListItem(list, 0, chartId, &item, sizeof item))
        return err == kListNoItem ? OSErr(noErr) : err;
    // A handle no longer valid (the item outlived it) is left alone: DeleteHandle disposes only live ones.
    DeleteHandle(item.formatList);
    DeleteHandle(item.dataTypeList);
    return ClearListItem(list, 0, chartId);
}

int16_t DeleteChartFormat(Handle chartList, int16_t chartId)
{
    return DeleteChartItem(chartId, chartList) == noErr ? 1 : 0;
}

int16_t DeleteFormatList(Handle chartList)
{
    int16_t id = -32768;
    // Each pass asks for the next id after the one just removed; an item that cannot be removed is passed
    // over, so the walk ends.
    while (GetNextOffset(chartList, 0, &id) != 0)
        DeleteChartFormat(chartList, id);
    DeleteHandle(chartList);
    return 1;
}
