// EditCommands.h - the Edit menu's commands (forwarded to the current document window's class), the save
// question and quitting.
//
// | function                                        | status                                        | built by |
// |-------------------------------------------------|-----------------------------------------------|----------|
// | GenericMenuDo, GenericMenuCheck, the Edit menu's| built                                         |          |
// | commands, RequestSaving, QuitItemDo             |                                               |          |
// | the style and alignment commands, getAlignItem, | built (no baseline shift is known: 'TSUP' and |          |
// | getAlignMark, SetupSheetSubMenu                 | 'TSUB' are never marked)                      |          |
// | FontItemCheck, FontItemDo, the size procedures, | built                                         |          |
// | getSizeMark, IncDecFontSize                     |                                               |          |
// | colour, hidden and special text, equation,      | built                                         |          |
// | apply-to-all, palette, clipboard, layout and    |                                               |          |
// | drop-shadow commands, QTInfoCheck               |                                               |          |
//
#pragma once

#include "drawing/core/ElementTable.h"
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

// 'INSE': enabled where the window takes an equation (drawing pages, backgrounds and layouts whose class
// agrees). The command finds or launches the outside equation editor last used, else the first of the
// known ones; when none is found it says so.
int16_t InsertEquationItemCheck(MenuRef menu, uint32_t command);
int16_t InsertEquationDo(uint32_t command);
// The creator of the equation editor found last; 0 until one is.
extern OSType MathTypeRunning;
// 'ECOL': a current document and window that is neither the sorter nor a slide.
int16_t ColorItemCheck(MenuRef menu, uint32_t command);
// 'ALYO': a current document window that is neither a data window nor a background. The command shows
// the layout floater and brings it to the front.
int16_t ApplyTemplateCheck(MenuRef menu, uint32_t command);
int16_t LayoutDo(uint32_t command);
// 'SCLP': always enabled, titled by whether the clipboard window shows ('STR#' 1004 items 3 and 4); the
// command hides it, or shows and selects it.
int16_t ClipboardItemCheck(MenuRef menu, uint32_t command);
int16_t ClipboardItemDo(uint32_t command);
int16_t FontItemCheck(MenuRef menu, uint32_t command);
int16_t SizeItemCheck(MenuRef menu, uint32_t command);
int16_t FontItemDo(uint32_t command);
// 'TEXC': needs the text-colour menu; with a window that gives its text attributes, the menu shows that
// colour as current. TextColorItemDo sends the colour of an item of that menu (items above 122 nothing).
int16_t TextColorItemCheck(MenuRef menu, uint32_t command);
int16_t TextColorItemDo(int16_t item);
// 'TEXV': marked when the text of the drawing page's selection is hidden, enabled while a chart is
// selected; the command hides (toggles) the selection's text.
int16_t HideTextCheck(MenuRef menu, uint32_t command);
int16_t HideTextDo(uint32_t command);
// 'TEXA': the window gives its text attributes. The command asks for the attributes as a whole in the
// set-all-text dialog and sends them; a shadow chosen there goes first as a graphic change, except in
// windows of data-like text (sheets, outlines, the sorter).
int16_t SetAllItemCheck(MenuRef menu, uint32_t command);
int16_t SetAllStylesDo(uint32_t command);
// 'TISP', 'TISB', 'TINL', 'TILB', 'TEBL': while a cell of the current document's data window is being
// typed, the command inserts the character's two-letter code ("|+", "|-", "|=", "|r"; 'TEBL' "|+") at
// the edit field's insertion point.
int16_t SpecialCharsCheck(MenuRef menu, uint32_t command);
int16_t SpecialCharsDo(uint32_t command);
// 'TOOL': enabled for drawing windows, titled by whether the tool palette shows ('STR#' 1004 items 5 and
// 6); the command closes or opens it.
int16_t ToolItemCheck(MenuRef menu, uint32_t command);
int16_t ToolItemDo(uint32_t command);

// Text sizes: what a size may be.
constexpr int16_t kMinFontSize = 3;
constexpr int16_t kMaxFontSize = 127;
// The size commands ('TS09' ... 'TS72' set 9 to 72 points; 'TSZ?' asks for another size): 1, and 0 when
// the window gives no text attributes.
int16_t SizeItemDo(uint32_t command);
// Sends a size step (+2 or -2 points) to the current window: the class's answer, 0 without a window.
int16_t IncDecFontSize(int16_t step);
// The size pop-up's mark bit for the size: 9 -> 1, 10 -> 2, 12 -> 4 ... 72 -> 512, any other positive
// size 1024 (Other), 0 for a size of 0 or less or a null record.
int16_t getSizeMark(const TextElement* text);
// The first alignment pop-up position whose value shares a bit with the alignment; 0 (default) for none.
int16_t getAlignMark(uint8_t alignment);
// A drawing window with a selected element that takes a drop shadow (charts, symbols, labels, 3-D charts,
// organisation charts, and types 41, 42, 53).
int16_t DropShadowCheck(MenuRef menu, uint32_t command);
int16_t DropShadowDo(uint32_t command);
int16_t CheckSpellingDo(uint32_t command);
// A current document window (the movie layer is always there).
int16_t QTInfoCheck(MenuRef menu, uint32_t command);

// The sheet submenus, read from their items by SetupSheetSubMenu (null until then).
extern MenuRef gDataSheetsSubMenu;
extern MenuRef gChartSheetsSubMenu;
extern MenuRef gLayoutSubMenu;
