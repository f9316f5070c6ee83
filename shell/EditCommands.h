// EditCommands.h - the Edit menu's commands (forwarded to the current document window's class), the save
// question and quitting.
//
// | function                     | status                                                  | built by          |
// |------------------------------|---------------------------------------------------------|-------------------|
// | GenericMenuDo, GenericMenuCheck, the Edit    | built                                                   |                   |
// | menu's commands, RequestSaving, QuitItemDo |                                                         |                   |
// | the style and alignment commands, getAlignItem, | built (no baseline shift is known: 'TSUP' and       |                   |
// | SetupSheetSubMenu            | 'TSUB' are never marked)                                |                   |
// | FontItemCheck, FontItemDo,   | built                                                   |                   |
// | SizeItemCheck                |                                                         |                   |
// | colour, hidden and special text, equation, apply-to-all and palette commands | not yet | application shell |
#pragma once

#include "toolbox/menus/Menus.h"

#include "toolbox/Types.h"

#include <cstdint>

// Cleared when the application may quit (QuitItemDo); set while it runs.
extern Boolean notDone;

// Sends kMsgMenuCommand with the command to the current document window's class: its answer, 0 without a
// current document window.
int16_t GenericMenuDo(uint32_t command);
// Sends kMsgCheckMenu for the command to the same class: non-zero when enabled; 0 without a window.
int16_t GenericMenuCheck(uint32_t command);
// The Edit menu's commands: each asks (Check) or tells (Do) the current document window's class, which
// knows its own selection; disabled without a current document window.
int16_t CutItemCheck(MenuRef menu, uint32_t command);
int16_t CutItemDo(uint32_t command);
int16_t CopyItemCheck(MenuRef menu, uint32_t command);
int16_t CopyItemDo(uint32_t command);
int16_t PasteItemCheck(MenuRef menu, uint32_t command);
int16_t PasteItemDo(uint32_t command);
int16_t PasteDelimitedItemCheck(MenuRef menu, uint32_t command);
int16_t PasteDelimitedItemDo(uint32_t command);
int16_t ClearItemCheck(MenuRef menu, uint32_t command);
int16_t ClearItemDo(uint32_t command);
int16_t SelectAllItemCheck(MenuRef menu, uint32_t command);
int16_t SelectAllItemDo(uint32_t command);
int16_t DuplicateCheck(MenuRef menu, uint32_t command);
int16_t DuplicateDo(uint32_t command);

// The text style commands ('TPLN' plain, 'TBLD', 'TITC', 'TUNR', 'TCDN', 'TEXD', 'TSUP', 'TSUB'): the
// check asks the current document window's text attributes and marks the item whose style is on ('TPLN'
// when none is); disabled when the window gives none, and superscript and subscript in data windows. The
// command runs the check (refused: 1, nothing sent) and sends the style change to the window's class.
int16_t StyleItemCheck(MenuRef menu, uint32_t command);
int16_t StyleItemDo(uint32_t command);
// The alignment commands ('TALD' default, 'TALL', 'TALC', 'TALR', 'TALJ' justified, 'TALT', 'TALM', 'TALU',
// 'TALB' vertical): enabled by what the window takes (none in the sorter, text and outline views;
// horizontal in any other that gives its attributes; justified in drawing pages without a chart selected
// or with an organisation or bullet chart; vertical too with a table chart; default in the others); the
// item is marked when the current alignment has its bit. The command sends the alignment.
int16_t AlignmentItemCheck(MenuRef menu, uint32_t command);
int16_t AlignmentItemDo(uint32_t command);
// The alignment value of a position of the alignment pop-up menus (0 outside 0-11).
uint8_t getAlignItem(int16_t position);
// 'CSHS' (drawing pages), 'DSHS' (data sheets), 'LYOM' (layouts): takes the item's submenu into
// gChartSheetsSubMenu, gDataSheetsSubMenu or gLayoutSubMenu and, with a current document window, lists the
// document's views of that kind in it (the kind's title first, then a separator); enabled. Other ids are
// disabled.
int16_t SetupSheetSubMenu(MenuRef menu, uint32_t command);

// Asks whether to save the current document when it has unsaved changes, and saves it when asked to.
// False when the user cancelled or the save failed; true otherwise (no window, no changes, saved, or
// "do not save").
Boolean RequestSaving(Boolean quitting);
// Asks about every open document with unsaved changes, in registry order (the Shift key changes nothing:
// no document is left unasked). A cancelled or failed save stops there: the document that was current
// is current again and false is answered. Otherwise the clipboard goes to the system's, the movies stop,
// the preferences are saved, notDone is cleared and true is answered.
Boolean QuitItemDo();

// ---- Menu commands not built yet -----------------------------------------------------------------------
// Least slices of the menu-command table's rows, until application shell (edit, text and quit commands) builds them: each check answers 0, so its item
// is disabled (and the command refused with a beep if it comes anyway); each command does nothing and
// answers 0.
int16_t InsertEquationItemCheck(MenuRef menu, uint32_t command);
int16_t InsertEquationDo(uint32_t command);
int16_t ColorItemCheck(MenuRef menu, uint32_t command);
int16_t ApplyTemplateCheck(MenuRef menu, uint32_t command);
int16_t LayoutDo(uint32_t command);
int16_t ClipboardItemCheck(MenuRef menu, uint32_t command);
int16_t ClipboardItemDo(uint32_t command);
int16_t FontItemCheck(MenuRef menu, uint32_t command);
int16_t SizeItemCheck(MenuRef menu, uint32_t command);
int16_t FontItemDo(uint32_t command);
int16_t TextColorItemCheck(MenuRef menu, uint32_t command);
int16_t HideTextCheck(MenuRef menu, uint32_t command);
int16_t HideTextDo(uint32_t command);
int16_t SetAllItemCheck(MenuRef menu, uint32_t command);
int16_t SetAllStylesDo(uint32_t command);
int16_t SpecialCharsCheck(MenuRef menu, uint32_t command);
int16_t SpecialCharsDo(uint32_t command);
int16_t ToolItemCheck(MenuRef menu, uint32_t command);
int16_t ToolItemDo(uint32_t command);

// The sheet submenus, read from their items by SetupSheetSubMenu (null until then).
extern MenuRef gDataSheetsSubMenu;
extern MenuRef gChartSheetsSubMenu;
extern MenuRef gLayoutSubMenu;
// An item of the text-colour menu: least slice, does nothing and answers 1.
int16_t TextColorItemDo(int16_t item);
