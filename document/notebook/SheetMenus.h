// SheetMenus.h - the sheet pop-up menus and sheet navigation of a document window.
//
// | function                                          | status                                   | built by           |
// |---------------------------------------------------|------------------------------------------|--------------------|
// | SheetMenuKind                                     | built                                    |                    |
// | DoPickSheetMenus, DoPickSheetMenusUp              | least slice: no menu is shown; 0         | sheet pop-ups and  |
// | PreviousOrNextSheet                               | least slice: nothing is shown; 0         | navigation         |
// | ChooseNewSheet                                    | least slice: a new data sheet (kind 1)   | sheet pop-ups and  |
// |                                                   | is added and shown; other kinds: 0       | navigation         |
#pragma once

#include "core/DocList.h"
#include "toolbox/quickdraw/QuickDraw.h"

// Kinds of the sheet items of the pop-ups and buttons.
enum SheetMenuKind : int16_t {
    kSheetMenuNone = 0,
    kSheetMenuData = 1,
    kSheetMenuText = 2,
    kSheetMenuDrawing = 3,
    kSheetMenuBackground = 4,
    kSheetMenuLayout = 5,
};

int16_t DoPickSheetMenus(int16_t kind, Point point);
int16_t DoPickSheetMenusUp(int16_t kind, Point point);
// Makes a new sheet of kind in the current document and shows it: 1 when made.
int16_t ChooseNewSheet(int16_t kind);
int16_t PreviousOrNextSheet(int16_t direction);
