// ChartCommands.cpp - the new-chart commands; changing a chart's type and the linked table chart are not
// built yet (see the header's status table).
#include "shell/ChartCommands.h"

#include "chart/objects/ChartAppend.h"
#include "chart/objects/NewChart.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"
#include "core/DocList.h"
#include "shell/Preferences.h"

namespace {

constexpr uint32_t kAdvisorFirst = 0x10000;   // preference option: new charts start with the chart advisor

// The chart advisor preference set or cleared for one call, then put back.
int16_t WithAdvisor(bool on, uint32_t command)
{
    if (!currentPrefs)
        return PlotItemDo(command);
    const uint32_t saved = (**currentPrefs).optionFlags;
    (**currentPrefs).optionFlags = on ? saved | kAdvisorFirst : saved & ~kAdvisorFirst;
    const int16_t answer = PlotItemDo(command);
    if (currentPrefs)
        (**currentPrefs).optionFlags = saved;
    return answer;
}

}   // namespace

int16_t PlotItemCheck(MenuRef, uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    const bool textWindow = state && (**state).classProc == ProcedureID(TXWindowClass);
    if (!(IsDataWindow(window) || IsDrawWindow(window) || textWindow) || AppendingData || ChartProtoSheetID != -1)
        return 0;
    if (command == FOUR_CHAR_CODE("CHTA")) {
        // The advisor reads a sheet's data: not from a drawing page in front.
        SheetRef front{};
        GetFrontSheet(window, &front);
        if (front.kind == 0)
            return 0;
    }
    return 1;
}

int16_t PlotItemFromMenu(uint32_t command)
{
    if (command == 'CHTA')
        return WithAdvisor(true, 'CHTN');
    if (command == 'CHTG')
        return WithAdvisor(false, 'CHTN');
    return PlotItemDo(command);
}

int16_t PlotItemDo(uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    SheetRef front;
    GetFrontSheet(window, &front);
    // The outline item being edited is stored with the text sheets' outline view (not built yet).
    if (front.kind == kSheetDrawing)
        ChartProtoSheetID = front.id;
    NewChart(int32_t(command));
    ChartProtoSheetID = -1;
    return 1;
}

int16_t ChartItemCheck(MenuRef, uint32_t) { return 0; }
int16_t ChangeChartDo(uint32_t) { return 0; }
int16_t LinkTableCheck(MenuRef, uint32_t) { return 0; }
int16_t LinkTableDo(uint32_t) { return 0; }
