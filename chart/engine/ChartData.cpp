// ChartData.cpp - chart data records in the info list, and finding chart elements.
#include "chart/engine/ChartData.h"

#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"

#include <cstdlib>
#include <cstring>

namespace {

bool IsTheChart(const ElementRec* e, int16_t chartId)
{
    return e->type != kDrawingTypeFree && IsItAChart(e->type) && e->series == chartId;
}

// The chart in the table or in the multi-charts inside it; null when none, or when the table is damaged
// (a link outside it, a cycle, or a multi-chart table that holds itself: each table is entered once).
ElementRec* SearchChart(ElementTableHandle table, int16_t chartId, NestedTables* nest)
{
    if (!IsElementTable(table) || nest->Enter(table) != noErr)
        return nullptr;
    ElementRec* found = nullptr;
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if (IsTheChart(e, chartId))
            found = e;
        else if (e->type == kDrawingTypeMultiChart || e->type == kDrawingTypeUnMultiChart)
            found = SearchChart(ElementTableHandle(e->subTable), chartId, nest);
        return found == nullptr;
    });
    nest->Leave();
    return found;
}

int16_t Absolute(int16_t id) { return int16_t(std::abs(int32_t(id))); }

}  // namespace

int32_t GetChartData(int16_t chartId, ChartDataRec* out)
{
    Handle info = GetInfoList();
    const int16_t id = Absolute(chartId);
    if (!info || id <= 0 || GetItemSize(info, 0, id) < int32_t(sizeof(ChartDataRec)))
        return 0;
    if (GetListItem(info, 0, id, out, sizeof *out) != noErr)
        return 0;
    return out->drawingId > 0 && out->chartId == id ? GetItemOffset(info, 0, id) : 0;
}

ChartDataRec* GetChartDataPtr(int16_t chartId)
{
    Handle info = GetInfoList();
    const int16_t id = Absolute(chartId);
    if (!info || id <= 0)
        return nullptr;
    return reinterpret_cast<ChartDataRec*>(GetListItemPtr(info, 0, id, sizeof(ChartDataRec)));
}

OSErr AddChartData(const ChartDataRec* record)
{
    const int16_t chartId = Absolute(record->chartId);
    const int16_t sheetId = Absolute(record->sheetId);
    if (chartId <= 0 || sheetId <= 0)
        return 1;
    Handle info = GetInfoList();
    if (!info)
        return kListBadHandle;
    const int16_t sheetKey = int16_t(-sheetId);
    int32_t sheetList = GetItemOffset(info, 0, sheetKey);
    if (sheetList == 0 && (sheetList = NewListItem(info, 0, kListKindBS, sheetKey)) == 0)
        return ListError;
    if (GetItemOffset(info, sheetList, chartId) == 0)
        if (OSErr err = SetListItem(info, sheetList, chartId, &chartId, sizeof chartId))
            return err;
    return SetListItem(info, 0, chartId, record, sizeof *record);
}

ElementRec* FindChartElement(ElementTableHandle table, int16_t index, int16_t chartId)
{
    if (!table || index < 0) {
        ChartDataRec record{};
        if (GetChartData(chartId, &record)) {
            table = ElementTableHandle(record.elementTable);
            index = record.elementIndex >= 0 && record.elementIndex <= kMaxElements ? int16_t(record.elementIndex)
                                                                                    : int16_t(-1);
        }
    }
    if (!IsElementTable(table))
        return nullptr;
    if (index >= 0 && index < (*table)->capacity && IsTheChart(ElementAt(table, index), chartId))
        return ElementAt(table, index);
    NestedTables nest;
    return SearchChart(table, chartId, &nest);
}
