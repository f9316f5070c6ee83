// DataMenus.cpp - the data menu's commands: the checks of the data window's commands (also the enable tests
// of its scroll-area buttons) and the series orientation; the rest not built yet (see the header).
#include "shell/DataMenus.h"

#include "chart/objects/ChartAppend.h"
#include "chart/objects/SelectedChart.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLimits.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"

namespace {

constexpr uint32_t kSeriesInColumns = FOUR_CHAR_CODE("SINC");
constexpr uint32_t kSeriesInRows = FOUR_CHAR_CODE("SINR");
constexpr CharParameter kCheckMark = 18;

bool DataWindowCurrent() { return IsDataWindow(GetCurrentDocumentWindow()) != 0; }

bool TextWindowCurrent()
{
    WStateHandle state = GetWindowState(GetCurrentDocumentWindow());
    return state && (**state).classProc == ProcedureID(TXWindowClass);
}

SheetRec* Current() { return CurrentSheet(GetCurrentNoteBook()); }

// Puts the check mark on the item of command (in menu, or in the whole menu bar when menu is null).
void Mark(MenuRef menu, uint32_t command, bool marked)
{
    MenuRef found = 0;
    MenuItemIndex item = 0;
    if (command && GetIndMenuItemWithCommandID(menu, command, 1, &found, &item) == noErr)
        SetItemMark(found, item, marked ? kCheckMark : CharParameter(noMark));
}

}  // namespace

int16_t UpdateCheck(MenuRef, uint32_t)
{
    return (DataWindowCurrent() || TextWindowCurrent()) && !AppendingData ? 1 : 0;
}
int16_t UpdateDo(uint32_t) { return 0; }
int16_t RecalcCheck(MenuRef, uint32_t) { return 0; }
int16_t RecalcDo(uint32_t) { return 0; }
int16_t InsertItemCheck(MenuRef, uint32_t) { return 0; }
int16_t InsertItemDo(uint32_t) { return 0; }
int16_t DeleteItemCheck(MenuRef, uint32_t) { return 0; }
int16_t DeleteItemDo(uint32_t) { return 0; }
int16_t FormatItemCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (IsDataWindow(window))
        return 1;
    return IsDrawWindow(window) && GetSelectedChart(window) != -1 ? 1 : 0;
}
int16_t CellFormatItemDo(uint32_t) { return 0; }
int16_t AlwaysNotebook(MenuRef, uint32_t) { return DataWindowCurrent() ? 1 : 0; }
int16_t SortItemDo(uint32_t) { return 0; }
int16_t TransposeItemCheck(MenuRef menu, uint32_t command) { return AlwaysNotebook(menu, command); }
int16_t TransposeItemDo(uint32_t) { return 0; }
int16_t SeriesItemCheck(MenuRef menu, uint32_t command)
{
    const SheetRec* sheet = DataWindowCurrent() ? Current() : nullptr;
    if (!sheet)
        return 0;
    const bool inColumns = (sheet->flags & kSheetFlagSeriesInColumns) != 0;
    if (command == kSeriesInColumns)
        Mark(menu, command, inColumns);
    else if (command == kSeriesInRows)
        Mark(menu, command, !inColumns);
    return 1;
}
int16_t SeriesItemDo(uint32_t command)
{
    SheetRec* sheet = Current();
    if (!sheet)
        return 0;
    if (command == kSeriesInColumns)
        sheet->flags |= kSheetFlagSeriesInColumns;
    else
        sheet->flags &= ~kSheetFlagSeriesInColumns;
    return 1;
}
int16_t ColumnSelected(MenuRef, uint32_t)
{
    const SheetRec* sheet = DataWindowCurrent() ? Current() : nullptr;
    return sheet && sheet->selection.top == 0 && sheet->selection.bottom == kSheetWholeColumnBottom ? 1 : 0;
}
int16_t FormulaItemDo(uint32_t) { return 0; }
int16_t LinkItemCheck(MenuRef, uint32_t) { return 0; }
int16_t LinkItemDo(uint32_t) { return 0; }
int16_t AppendDataItemCheck(MenuRef, uint32_t) { return 0; }
int16_t AppendDataItemDo(uint32_t) { return 0; }
int16_t TitleSheetCheck(MenuRef, uint32_t) { return 0; }
int16_t TitleSheetDo(uint32_t) { return 0; }
int16_t DeleteSheetItemCheck(MenuRef, uint32_t) { return 0; }
int16_t DeleteSheetItemDo(uint32_t) { return 0; }
