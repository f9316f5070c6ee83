// EditItems.h - the menu commands of the application shell that the data sheet calls.
//
// | function       | status                                                       | built by              |
// |----------------|--------------------------------------------------------------|-----------------------|
// | SelectAllItemDo| least slice: sends the 'sall' command to the front document  | the application shell |
// |                | window's class (kMsgMenuCommand); 1 when the class took it   | (edit menu)           |
// | FormulaItemDo  | least slice: no formula builder is opened; 0                 | the application shell |
// |                |                                                              | (data menu)           |
// | UndoItemCheck, | least slice: the Undo item's wording and state from the      | the application shell |
// | UndoItemDo     | window's pending record; undo or redo it                     | (edit menu)           |
#pragma once

#include "core/DocList.h"

#include <cstdint>

int16_t SelectAllItemDo();
// Opens the formula builder for the selected column of window (null: the current document window).
int16_t FormulaItemDo(void* window);
// The Undo item's wording for window (null: the current document window): true when an action can be undone
// or redone.
Boolean UndoItemCheck(DocWindow window);
// Undoes or redoes window's pending action and marks the document changed: true when done.
Boolean UndoItemDo(DocWindow window);
