// ChartObjects.cpp - chart types, the document's chart lists, new charts and the multiple-chart format.
#include "chart/objects/ChartObjects.h"

#include "core/SparseList.h"
#include "document/notebook/Notebook.h"

// Holds the globals that chart building and drawing share, and reaches the chart, gather and info
// lists through the current notebook. CurrentNotebook checks the handle first, so the three list
// getters give null without a usable notebook and the chart functions turn that into 0. Items are
// copied out, changed and written back whole. Part lists and gather entries are keyed by negative
// numbers, chart items by the chart id itself.
int16_t justMadeChartID = 0;
int16_t ChartIDBeingDrawn = -1;
LargeRectRec ChartBoundBeingDrawn = {};
int16_t ShowNoWindows = 0;

namespace {

NoteBookRec* CurrentNotebook()
{
    Handle notebook = GetCurrentNoteBook();
    if (!IsValidHdl(notebook) || GetHandleSize(notebook) < Size(sizeof(NoteBookRec)))
        return nullptr;
    return reinterpret_cast<NoteBookRec*>(*notebook);
}

}  // namespace

int16_t IsItAChart(int16_t t)
{
    return t == 10 || t == 18 || t == 41 || t == 42 || t == 50 || t == 51;
}

int16_t GetAPlotFrame(int16_t chartId, LargeRectRec* out)
{
    ChartListRec chart;
    Handle list = GetChartList();
    if (!list || GetItemSize(list, 0, chartId) < int32_t(sizeof chart)
        || GetListItem(list, 0, chartId, &chart, sizeof chart) != noErr)
        return 0;
    *out = chart.plotFrame;
    return 1;
}

int16_t SetAPlotFrame(int16_t chartId, const LargeRectRec* frame)
{
    ChartListRec chart;
    Handle list = GetChartList();
    if (!list || GetItemSize(list, 0, chartId) < int32_t(sizeof chart)
        || GetListItem(list, 0, chartId, &chart, sizeof chart) != noErr)
        return 0;
    // The item was read whole and goes back whole, so its other fields, such as formatList,
    // survive the change of frame.
    chart.plotFrame = *frame;
    return SetListItem(list, 0, chartId, &chart, sizeof chart) == noErr ? 1 : 0;
}

Handle GetChartList()
{
    NoteBookRec* nb = CurrentNotebook();
    return nb ? nb->chartList : Handle();
}

Handle GetGatherList()
{
    NoteBookRec* nb = CurrentNotebook();
    return nb ? nb->gatherList : Handle();
}

Handle GetInfoList()
{
    NoteBookRec* nb = CurrentNotebook();
    return nb ? nb->infoList : Handle();
}

int16_t GetNewChart(int16_t* chartId)
{
    NoteBookRec* nb = CurrentNotebook();
    if (!nb)
        return 0;
    *chartId = ++nb->chartIdCounter;
    // The counter has moved already, so a failed write still uses up the id: from 7, *chartId
    // becomes 8 even when the answer is 0.
    Handle list = nb->chartList;
    ChartListRec empty{};
    return list && SetListItem(list, 0, *chartId, &empty, sizeof empty) == noErr ? 1 : 0;
}

int16_t NewGatherItem(Handle gatherList, int16_t key)
{
    return NewListItem(gatherList, 0, kListKindBS, key) != 0 ? 1 : 0;
}

OSErr UpdateMultiChartFormat(ChartDataRec* record, int16_t* chartIds, int16_t* count)
{
    Handle formats = record->chartList.formatList;
    // Offset 0 stands for an absent part; the ids and *count are then left as they came.
    int32_t part = IsValidHdl(formats) ? GetItemOffset(formats, 0, int16_t(-kPartMultipleChart)) : 0;
    if (part == 0)
        return noErr;
    int16_t id = 0;
    for (int16_t k = 0; k < *count; ++k) {
        part = GetItemOffset(formats, 0, int16_t(-kPartMultipleChart));   // afresh: a write may move the list
        if (GetNextOffset(formats, part, &id) == 0)
            break;
        if (OSErr err = SetListItem(formats, part, id, &chartIds[k], sizeof chartIds[k]))
            return err;
    }
    // Owners are set only once the item loop ends without a list error, so an error return leaves
    // the owners and the collected ids untouched.
    for (int16_t k = 0; k < *count; ++k)
        if (ChartDataRec* sub = GetChartDataPtr(chartIds[k]))
            sub->ownerChartId = record->chartId;   // written back in place
    for (int16_t k = 0; k < *count; ++k)
        chartIds[k] = 0;
    *count = 0;
    return noErr;
}

