// ChartCommands.cpp - the new-chart check; the other chart commands not built yet (see the header).
#include "shell/ChartCommands.h"

#include "chart/objects/ChartAppend.h"
#include "chart/objects/NewChart.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"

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
int16_t PlotItemFromMenu(uint32_t) { return 0; }
int16_t ChartItemCheck(MenuRef, uint32_t) { return 0; }
int16_t ChangeChartDo(uint32_t) { return 0; }
int16_t LinkTableCheck(MenuRef, uint32_t) { return 0; }
int16_t LinkTableDo(uint32_t) { return 0; }
