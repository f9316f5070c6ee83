// SelectedChart.cpp - a drawing window's selected chart.
#include "chart/objects/SelectedChart.h"

#include "chart/engine/Dirt.h"
#include "chart/special/TableCharts.h"
#include "core/MemReserve.h"
#include "drawing/core/DrawingSetup.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/WindowState.h"

#include <cstdint>

int16_t AppendingChartID = 0;

namespace {

// The element at index of table; null for a table that is not one or an index outside it.
ElementRec* ChartElement(ElementTableHandle table, int16_t index)
{
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return nullptr;
    return ElementAt(table, index);
}

void ForgetSelectedCells(OtherInfoHandle info)
{
    DeleteHandle((**info).selectionHandle);
    (**info).selectionHandle = nullptr;
}

// Tells a table-like chart's class that its border must be drawn (0) or removed (1).
void InvalTableBorder(DocWindow window, ElementTableHandle table, int16_t index, intptr_t remove)
{
    if (ElementRec* e = ChartElement(table, index))
        QVSendMessage(e->classProc, kMsgTableBorderInval, window, reinterpret_cast<void*>(remove));
}

// Records the chart as selected, with no part: the common step of both selections.
void RecordChart(OtherInfoHandle info, ElementTableHandle table, int16_t index, int16_t chartId)
{
    (**info).selChartId = chartId;
    (**info).selChartElem = index;
    (**info).selChartTable = table;
    (**info).selPart = -1;
}

void RecordTableChart(DocWindow window, OtherInfoHandle info, ElementTableHandle table, int16_t index)
{
    (**info).selTableChartElem = index;
    (**info).selTableChartTable = table;
    InvalTableBorder(window, table, index, 0);
}

}  // namespace

void SelectChart(DocWindow window, ElementTableHandle table, int16_t index)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    const ElementRec* e = ChartElement(table, index);
    if (!info || !e)
        return;
    const int16_t type = e->type, chartType = e->category;
    RecordChart(info, table, index, e->series);
    ForgetSelectedCells(info);
    if (IsTableLikeChart(chartType) && type != kDrawingTypeUnChart)
        RecordTableChart(window, info, table, index);
}

void SelectTableChart(DocWindow window, ElementTableHandle table, int16_t index)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    const ElementRec* e = ChartElement(table, index);
    if (!info || !e)
        return;
    const int16_t type = e->type;
    RecordChart(info, table, index, e->series);
    if (type == kDrawingTypeUnChart)
        ForgetSelectedCells(info);
    else
        RecordTableChart(window, info, table, index);
}

void ClearSelectedChart(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info)
        return;
    const ElementTableHandle tableChartTable((**info).selTableChartTable);
    const int16_t tableChart = (**info).selTableChartElem;
    if (tableChart >= 0)
        if (const ElementRec* e = ChartElement(tableChartTable, tableChart); e && IsTableLikeChart(e->category))
            InvalTableBorder(window, tableChartTable, tableChart, 1);
    info = WindowOtherInfo(window);   // the class may have moved memory
    if (!info)
        return;
    (**info).selChartId = -1;
    (**info).selChartElem = -1;
    (**info).selPart = -1;
    (**info).selChartTable = Handle();
    (**info).selTableChartElem = -1;
    (**info).selTableChartTable = Handle();
    ForgetSelectedCells(info);
}

int16_t GetSelectedChart(DocWindow window)
{
    OtherInfoHandle info = window ? WindowOtherInfo(window) : OtherInfoHandle();
    return info ? (**info).selChartId : int16_t(-1);
}

int16_t ShowTheChart(DocWindow window)
{
    if (!window || MemOK() != 0)
        return 0;
    return UShowTheChart(window, GetSelectedChart(window), 0);
}

int16_t UShowTheChart(DocWindow window, int16_t chartId, int16_t checkShift)
{
    if (checkShift && ShiftKey())
        return 0;
    if (MemOK() != 0)
        return 0;
    DirtUpdate(1);
    return UpdateOne(window, chartId, 1);
}

int16_t UpdateOne(DocWindow window, int16_t chartId, int16_t)
{
    WStateHandle state = GetWindowState(window);
    const ElementTableHandle table = state ? ElementTableHandle((**state).classData) : ElementTableHandle();
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if ((e->flags & kElemFlagLiveChart) && e->series == chartId) {
            const LargeRectRec bounds = e->bounds;
            InvalLRect(window, &bounds);
        }
    });
    return 0;
}

void ReselectPieces(DocWindow) {}

void FixupLegends(int16_t, const LargeRectRec*, const LargeRectRec*) {}

void AfterFrameUndo(DocWindow) {}
