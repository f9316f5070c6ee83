// QuickCharts.cpp - the quick-chart list (see the header).
#include "chart/objects/QuickCharts.h"

#include "chart/objects/NewChart.h"
#include "core/DocList.h"
#include "document/notebook/ShowSheets.h"
#include "shell/Printing.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int16_t kQuickCount = 10;
constexpr int16_t kFirstQuickItem = 4;
}  // namespace

void AddToQuickChart(const TemplateDesc* desc)
{
    if (!desc)
        return;
    int16_t i = 0;
    while (i < kQuickCount && QuickPlot[i].name[0] != 0 && pstrcmp(QuickPlot[i].name, desc->name) != 0)
        ++i;
    const TemplateDesc copy = *desc;   // desc may be an entry of the list itself
    for (int16_t k = std::min<int16_t>(i, kQuickCount - 1); k > 0; --k)
        QuickPlot[k] = QuickPlot[k - 1];
    QuickPlot[0] = copy;
}

int16_t HandleQuickPlot(int16_t item)
{
    const int16_t entry = int16_t(item - kFirstQuickItem);
    if (entry < 0 || entry >= kQuickCount || QuickPlot[entry].name[0] == 0)
        return 0;
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (!window || !NotebookHeader(notebook))
        return 0;
    SheetRef front;
    GetFrontSheet(window, &front);
    if (front.kind != kSheetDrawing) {
        NewChartToPlot = QuickPlot[entry];
        return NewChart(0);
    }
    // On a page: the user picks the data first; the chart is made when the append completes.
    const TemplateDesc chosen = QuickPlot[entry];
    ChartProtoSheetID = front.id;
    CheckForChartAppend(true);
    NotebookHeader(notebook)->lastDrawingMade = front;
    NewChartToPlot = chosen;
    noTrashPlotWindow = 1;
    return 1;
}

int16_t PlotMultipleTextCharts(SheetRef front)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = 0; i < NewChartsToPlot; ++i) {
        NumChartToPlot = i;
        if (!GenerateChart())
            break;
    }
    NumChartToPlot = 0;
    if (window && NotebookHeader(notebook)) {
        SetFrontSheet(window, notebook, front);
        DisplaySheet(window, NotebookHeader(notebook)->lastDrawingMade.id, -1);
    }
    return 1;
}
