// SelectedChart.cpp - a drawing window's selected chart.
#include "chart/objects/SelectedChart.h"

#include "drawing/core/DrawingSetup.h"
#include "framework/WindowState.h"

int16_t AppendingChartID = 0;

void SelectChart(DocWindow window, ElementTableHandle table, int16_t index)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info || !IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return;
    const int16_t chart = ElementAt(table, index)->series;
    (**info).selChartId = chart;
    (**info).selChartElem = index;
    (**info).selChartTable = table;
}

void ClearSelectedChart(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info)
        return;
    (**info).selChartId = -1;
    (**info).selChartElem = -1;
    (**info).selChartTable = Handle();
}

int16_t UpdateOne(DocWindow, int16_t, int16_t)
{
    return 0;
}

int16_t UShowTheChart(DocWindow window, int16_t chartId, int16_t)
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
