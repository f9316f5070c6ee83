// EditItems.h - the Edit menu's Undo and the Select All and Formula commands in the forms the data sheet
// calls them.
//
// | function                           | status                                                       |
// |------------------------------------|--------------------------------------------------------------|
// | SelectAllItemDo, FormulaItemDo     | built: the 'sall' and 'FRMB' commands of the command table    |
// | UndoItemCheck, UndoItemDo          | built                                                        |
#pragma once

#include "core/DocList.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

// The Select All command ('sall') of the current document window: its class's answer.
int16_t SelectAllItemDo();
// The Formula command ('FRMB', DataMenus.h) on the current sheet; window is not read (the current
// document window is the one).
int16_t FormulaItemDo(void* window);

// The 'undo' row: with a current document window the Undo item takes its wording from the window's pending
// record and is enabled when there is one; without one it is enabled when a visible window of the
// system's document class is in front. (Its command undoes or redoes the current window's pending action:
// UndoItemDo with the current window.)
int16_t UndoItemCheck(MenuRef menu, uint32_t command);
// The same for window (null: the current document window): true when an action can be undone or redone.
Boolean UndoItemCheck(DocWindow window);
// Undoes or redoes window's pending action and marks the document changed: true when done.
Boolean UndoItemDo(DocWindow window);
