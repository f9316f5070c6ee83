// DataMenus.h - menu commands of the data-menu and sheet commands.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | UpdateCheck, UpdateDo, FormatItemCheck,    | built                                    |                   |
// | AlwaysNotebook, TransposeItemCheck,        |                                          |                   |
// | TransposeItemDo, InsertItemCheck,          |                                          |                   |
// | InsertItemDo, DeleteItemCheck,             |                                          |                   |
// | DeleteItemDo, SeriesItemCheck,             |                                          |                   |
// | SeriesItemDo, ColumnSelected,              |                                          |                   |
// | FormulaItemDo, DataChanged                 | built over the formula dialog's least    | formula engine    |
// |                                            | slice (FuncDialog answers Cancel)        | (formula dialog)  |
// | every other function below                 | least slice: the check answers 0 (the    | application shell |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// The checks also serve as the enable tests of the data window's scroll-area buttons, called with a null
// menu and command 0.
//
// Built by: application shell (data-menu and sheet commands).
#pragma once

#include "core/DocList.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t UpdateCheck(MenuRef menu, uint32_t command);
int16_t UpdateDo(uint32_t command);
int16_t RecalcCheck(MenuRef menu, uint32_t command);
int16_t RecalcDo(uint32_t command);
int16_t InsertItemCheck(MenuRef menu, uint32_t command);
int16_t InsertItemDo(uint32_t command);
int16_t DeleteItemCheck(MenuRef menu, uint32_t command);
int16_t DeleteItemDo(uint32_t command);
int16_t FormatItemCheck(MenuRef menu, uint32_t command);
int16_t CellFormatItemDo(uint32_t command);
int16_t AlwaysNotebook(MenuRef menu, uint32_t command);
int16_t SortItemDo(uint32_t command);
int16_t TransposeItemCheck(MenuRef menu, uint32_t command);
int16_t TransposeItemDo(uint32_t command);
int16_t SeriesItemCheck(MenuRef menu, uint32_t command);
int16_t SeriesItemDo(uint32_t command);
int16_t ColumnSelected(MenuRef menu, uint32_t command);
// 'FRMB': the formula dialog for the selected column of the current data sheet. The whole sheet and the
// calc list are kept first (without the memory for them, alert 68 warns and the dialog runs anyway); a
// Cancel puts back the cells and the calc list as they were. When the cells changed, the window is
// redrawn and the document marked changed. 1, 0 without a data sheet.
int16_t FormulaItemDo(uint32_t command);
// True unless the window's pending undo record holds a copy identical to the current sheet's cell block
// (no record, a different size or an empty copy count as changed).
Boolean DataChanged(DocWindow window);
int16_t LinkItemCheck(MenuRef menu, uint32_t command);
int16_t LinkItemDo(uint32_t command);
int16_t AppendDataItemCheck(MenuRef menu, uint32_t command);
int16_t AppendDataItemDo(uint32_t command);
int16_t TitleSheetCheck(MenuRef menu, uint32_t command);
int16_t TitleSheetDo(uint32_t command);
int16_t DeleteSheetItemCheck(MenuRef menu, uint32_t command);
int16_t DeleteSheetItemDo(uint32_t command);
