// QuickCharts.cpp - the quick-chart list (see the header).
#include "chart/objects/QuickCharts.h"

#include "chart/engine/ChartData.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/NewChart.h"
#include "chart/objects/PlotFrames.h"
#include "chart/objects/SelectedChart.h"
#include "document/windows/library/LibraryPlacing.h"
#include "document/windows/library/LibraryRecords.h"
#include "drawing/editor/ElementTables.h"
#include "core/DocList.h"
#include "document/notebook/ShowSheets.h"
#include "shell/printing/Printing.h"

#include <algorithm>
#include <cstring>

namespace {
// Keeps the list of recently made charts and turns its entries back into charts. A menu item picks
// an entry, which is copied to NewChartToPlot; with a data sheet in front NewChart runs at once,
// while with a drawing in front the append flow opens and the request waits in globals. Custom
// charts are dropped into a window as library items and then gathered again. The steps hand each
// other their state through NewChartToPlot, NumChartToPlot, ChartProtoSheetID and fixedUpProto, so
// the order in which these are set matters.
constexpr int16_t kQuickCount = 10;
constexpr int16_t kFirstQuickItem = 4;
}  // namespace

void AddToQuickChart(const TemplateDesc* desc)
{
    if (!desc)
        return;
    int16_t i = 0;
    // Stops at the same name, the first unused entry or the end; i is the place the shift below
    // overwrites. Adding C to A, B, C gives i = 2, so A and B move down and C leads; with ten
    // other names i is 10, cut to 9, and the last entry is lost.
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
    // The entry was copied before this call and goes to NewChartToPlot after it, so nothing the
    // call does to the list or to that global can change the request.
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
        // GenerateChart takes no argument: this global tells it which chart of the run it is
        // making. It goes back to 0 after the loop, even after an early stop, so that a later
        // single chart counts as the first.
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

int16_t NewPlotFromCustom(DocWindow window, const TemplateDesc* desc, int16_t options)
{
    if (!window || !desc)
        return -1;
    // Only a lone chart takes the position of the plot frame; when several are requested the drop
    // is made at 0, 0.
    const int32_t h = NewChartsToPlot == 1 ? NewChartsPlotFrame.left : 0;
    const int32_t v = NewChartsToPlot == 1 ? NewChartsPlotFrame.top : 0;
    LibItemDescRec item{};
    static_assert(sizeof item == sizeof *desc);
    std::memcpy(&item, desc, sizeof item);
    int16_t selected = -1, chartId = 0;
    if (!DropTemplateIntoWindow(&item, window, h, v, &selected, &chartId, 0) || chartId <= 0)
        return -1;
    Handle notebook = GetCurrentNoteBook();
    if ((options & kPlotCustomFlag) && NotebookHeader(notebook)) {
        // The data sheet the drop brought becomes the current sheet the chart is gathered from.
        NoteBookRec* nb = NotebookHeader(notebook);
        const int16_t index = SheetToIndex(notebook, nb->lastDataSheetId);
        if (index >= 0) {
            nb->currentSheetId = nb->lastDataSheetId;
            nb->currentSheetIndex = index;
        }
        // A negative value makes CharacterizeChartData measure real cells instead of answering one
        // category by one series.
        ChartProtoSheetID = -1;
    }
    const bool ownData = (desc->flags & kTemplateCustomData) && (options & kPlotCustomFlag);
    if (!ownData)
        UpdateOld(chartId, (options & kPlotWholeSheet) ? 1 : 0, 1);
    // Looked up after UpdateOld, so that the element index is the one the chart has once it is
    // rebuilt; -1 stands for no data record or no element.
    const ChartDataRec* data = GetChartDataPtr(chartId);
    ElementTableHandle page = WindowDrawingTable(window);
    const int16_t index = data && data->elementIndex >= 0 ? int16_t(data->elementIndex) : int16_t(-1);
    if (fixedUpProto >= 0) {
        if (index >= 0)
            ResizeChartForTemplate(window, page, index, &fixUpRect);
        // Reset even when the chart has no element, so that the pending rectangle is not applied
        // to a later chart.
        fixedUpProto = -1;
    }
    if (index >= 0)
        SelectChart(window, page, index);
    return 0;
}
