// SheetMenus.h - the sheet pop-up menus and sheet navigation of a document window.
//
// | function                                          | status                                   | built by           |
// |---------------------------------------------------|------------------------------------------|--------------------|
// | SheetMenuKind                                     | built                                    |                    |
// | DoPickSheetMenus (a view button's quick click)    | built                                    |                    |
// | DoPickSheetMenusUp, AdjustPickPopUp,              | built                                    |                    |
// | GetSheetPopupMenuHandle, BuildASheetMenu,         |                                          |                    |
// | BuildReturnMenu, PopupItemToSheetID,              |                                          |                    |
// | PopupItemToDrawID, PickSheet, DoPickSheetByName   |                                          |                    |
// | DoImportPopUp, MoveToAnotherSheet,                | built                                    |                    |
// | MoveToAnotherChart, MoveToAnotherSorter           |                                          |                    |
// | ChooseNewSheet                                    | built                                    |                    |
// | PreviousOrNextSheet                               | built                                    |                    |
// | BuildChartPopupMenu                               | built                                    |                    |
//
// While a background is edited (EditingBackground), the background and layout menus begin with the name
// of the view the editing started from (fromSheet) and a separator; choosing it goes back there.
#pragma once

#include "core/DocList.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

// Kinds of the sheet items of the pop-ups and buttons.
enum SheetMenuKind : int16_t {
    kSheetMenuNone = 0,
    kSheetMenuData = 1,
    kSheetMenuText = 2,
    kSheetMenuDrawing = 3,
    kSheetMenuBackground = 4,
    kSheetMenuLayout = 5,
    kSheetMenuSorter = 6,       // mapping items only: no menu lists sorters
    kSheetMenuLayoutList = 7,   // layouts, with one extra item after the title
};

// A view button's quick click: kind 1 shows the last data sheet shown (the first when none was), kind 3 the
// last drawing page shown (the first when none was), kind 5 the layout floater; kind 4, while a background
// is edited, goes back to the view the editing started from. The answer is DisplaySheet's (kind 4: 1 when
// that view is in front, 0 also when no background is edited).
int16_t DoPickSheetMenus(int16_t kind, Point point);
// A press on a view button: released within 15 ticks it opens Go To (when that is enabled); held, the
// views of kind pop up at point (window-local) and the chosen one is shown. The item chosen, or 0.
int16_t DoPickSheetMenusUp(int16_t kind, Point point);
// The horizontal position (window-local) at which menu pops up for a press at point: kept within the title
// pop-up's span of the button strip, drawn back left of the pointer near the strip's right end.
int16_t AdjustPickPopUp(MenuRef menu, Point point);
// The views' pop-up menu (68), made once and emptied.
MenuRef GetSheetPopupMenuHandle();
// Appends the views of kind to menu in record order (pages first put in outline order), the one shown checked: a sheet by its name, a drawing
// as "n - name" numbering the listed drawings from 1; names cut to 31 bytes with an ellipsis, an empty one
// a blank. With header the menu is emptied first and starts with the kind's title (and a layout menu's
// extra items) and a separator. Layout menus end with a separator and the background item. 1 with header,
// else the views listed.
int16_t BuildASheetMenu(int16_t kind, MenuRef menu, Boolean header);
// The new-chart button's menu of chart entries: each item carrying a command is enabled when the command
// table's Check of that command allows it now, disabled otherwise.
void BuildChartPopupMenu(MenuRef menu);
// The sheet or drawing id of a pop-up's item (counted from 1 over the listed views, from 3 in a menu
// with the way back, whose item 1 gives fromSheet's id); 0 beyond them. Past the layouts of a layout
// menu lies the item that starts editing the notebook's default background: EditingBackground 3, with
// fromSheet the view in front and PageID its drawing (both kept when an editing is under way), and the
// background's id is the answer (0 when the notebook has none, and then nothing starts).
int16_t PopupItemToSheetID(int16_t kind, int16_t item);
int16_t PopupItemToDrawID(int16_t kind, int16_t item);
// Appends the name of the view of token (a sheet, or a drawing for kinds 0, 1, 5 and 7; a blank when it
// has no name or does not exist) and a separator to menu: 2, the items appended.
int16_t BuildReturnMenu(MenuRef menu, int32_t token);
// Shows the view of item (0: nothing), remembering it as the last data sheet, page or layout shown; item 1
// of a menu with the way back shows fromSheet.
void PickSheet(int16_t kind, int16_t item);
// Shows the view of kind whose pop-up item reads name (length-prefixed UTF-8, compared exactly): the item,
// or 0 when none reads so (kind 0: 0).
int16_t DoPickSheetByName(int16_t kind, const unsigned char* name);
// The import button: the Import command run with window's port as the current port; its answer.
int16_t DoImportPopUp(DocWindow window, Point point);
// Shows, from the current sheet, the nearest sheet with a larger id (direction > 0) or a smaller one:
// among the data sheets when family is non-zero, the text sheets when it is 0.
void MoveToAnotherSheet(int16_t family, int16_t direction);
// Shows the drawing direction records away from the one the window shows; the first drawing when it
// shows none and direction > 0; nothing past either end.
void MoveToAnotherChart(int16_t ignored, int16_t direction);
// There is nothing to move to among sorters: it does nothing.
void MoveToAnotherSorter();
// Makes a new sheet of kind (data, text, drawing page, background, layout) in the current document and shows
// it, and marks the document changed: 1 when made. A new drawing page also gets its outline item and, when
// the preferences ask new pages for a layout (kPrefsDocTemplatePrompt), shows the layout applicator with the
// prompt in the status box: its next drop gives the page its layout and closes it.
int16_t ChooseNewSheet(int16_t kind);
// Shows the view before (direction < 0) or after the front view among the views of its kind: data sheets,
// text sheets, or the drawings of its category, in record order; nothing at either end. 1.
int16_t PreviousOrNextSheet(int16_t direction);
