// SheetMenus.h - the sheet pop-up menus and sheet navigation of a document window.
//
// | function                                          | status                                   | built by           |
// |---------------------------------------------------|------------------------------------------|--------------------|
// | SheetMenuKind                                     | built                                    |                    |
// | DoPickSheetMenus (a view button's quick click)    | built for data sheets and drawing pages; | sheet pop-ups and  |
// |                                                   | layouts (the template floater) and       | navigation, with   |
// |                                                   | backgrounds (ending background editing): | the template       |
// |                                                   | nothing, 0                               | floater            |
// | DoPickSheetMenusUp                                | least slice: no menu is shown; 0         | sheet pop-ups      |
// | ChooseNewSheet                                    | built for data sheets, drawing pages,    |                    |
// |                                                   | backgrounds and layouts (no template     |                    |
// |                                                   | prompt yet); text sheets: 0              | text sheets        |
// | PreviousOrNextSheet                               | built                                    |                    |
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

// A view button's quick click: kind 1 shows the last data sheet shown (the first when none was), kind 3 the
// last drawing page shown (the first when none was). The answer is DisplaySheet's.
int16_t DoPickSheetMenus(int16_t kind, Point point);
int16_t DoPickSheetMenusUp(int16_t kind, Point point);
// Makes a new sheet of kind in the current document and shows it (a new drawing page also gets its outline
// item) and marks the document changed: 1 when made.
int16_t ChooseNewSheet(int16_t kind);
// Shows the view before (direction < 0) or after the front view among the views of its kind: data sheets,
// text sheets, or the drawings of its category, in record order; nothing at either end. 1.
int16_t PreviousOrNextSheet(int16_t direction);
