// MenuCommands.cpp - menu commands of the document windows (see the header's status table).
#include "document/windows/MenuCommands.h"

#include "chart/objects/ChartAppend.h"
#include "chart/objects/SelectedChart.h"
#include "core/DocList.h"
#include "document/windows/DocumentWindows.h"

int16_t GotoChartData()
{
    const DocWindow window = GetCurrentDocumentWindow();
    int16_t chart = window ? GetSelectedChart(window) : int16_t(-1);
    if (chart <= 0)
        if (const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook()))
            chart = nb->lastChartId;   // the chart deselected last
    if (window && chart > 0) {
        Handle rects = NewHandle(0);
        AppendData(chart, window, 0, rects, 0);
        if (rects)
            DisposeHandle(rects);
    }
    AppendingData = 0;
    AppendingChartID = -1;
    return 1;
}

int16_t GotoChartDataDo(uint32_t)
{
    return GotoChartDataCheck() ? GotoChartData() : 0;
}

int16_t GotoChartDataCheck()
{
    const DocWindow window = GetCurrentDocumentWindow();
    return window && IsDrawWindow(window) && GetSelectedChart(window) > 0 && !AppendingData ? 1 : 0;
}

int16_t GotoChartDataItemCheck(MenuRef, uint32_t)
{
    return GotoChartDataCheck();
}
