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
// | FormulaItemDo, DataChanged                 | built (over FuncDialog, FormulaDialog.h) |                   |
// | RecalcCheck, RecalcDo, LinkItemCheck,      | built                                    |                   |
// | LinkItemDo, LinkID, DeleteAllLinks,        |                                          |                   |
// | AppendDataItemCheck, AppendDataItemDo,     |                                          |                   |
// | TitleSheetCheck, TitleSheetDo,             |                                          |                   |
// | DeleteSheetItemCheck, DeleteSheetItemDo,   |                                          |                   |
// | AddSheetDo, AddTXSheetDo, StripSheetName   |                                          |                   |
// | CellFormatItemDo                           | built                                    |                   |
// | SortItemDo                                 | built                                    |                   |
//
// Renaming and deleting work on data and text sheets, drawing pages, backgrounds and layout templates, and
// in the sorter and slide views on the selected slides (through the slide commands and the sorter's
// deletion; the last slide always stays). A page the outline holds is deleted with its outline family.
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
// 'FRMT', 'CFMT': the format dialog on the current cell's format and locale, or on the drawing window
// selection's; the choice goes to the window as a number-format change (kMsgSetAttributes). 1 (also after
// Cancel), 0 without a window.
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
// 2 when the current sheet has a file link, 3 when it has none, as the link item's last check found.
extern int16_t LinkID;
// Removes the file link of every sheet of the current notebook that has one.
void DeleteAllLinks();
int16_t LinkItemCheck(MenuRef menu, uint32_t command);
int16_t LinkItemDo(uint32_t command);
int16_t AppendDataItemCheck(MenuRef menu, uint32_t command);
int16_t AppendDataItemDo(uint32_t command);
int16_t TitleSheetCheck(MenuRef menu, uint32_t command);
int16_t TitleSheetDo(uint32_t command);
int16_t DeleteSheetItemCheck(MenuRef menu, uint32_t command);
int16_t DeleteSheetItemDo(uint32_t command);
// Adds a sheet to the current notebook and shows it: a text sheet when text is set and the current sheet
// is one, else a data sheet. The document is marked changed; true when a sheet was added.
int16_t AddSheetDo(int16_t text);
// The same, always a text sheet.
int16_t AddTXSheetDo();
// The part of a length-prefixed name after its first colon, as a length-prefixed string inside name (the
// colon's byte becomes its length); the whole name when it has none.
const unsigned char* StripSheetName(unsigned char* name);
