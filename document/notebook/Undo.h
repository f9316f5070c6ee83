// Undo.h - the one pending undoable action of a window: the undo record, and making, undoing or redoing,
// committing and freeing it.
//
// | function / record                       | status      | built by                                     |
// |-----------------------------------------|-------------|----------------------------------------------|
// | UndoRec                                 | built       |                                              |
// | NewUndo, CommitUndo, DoUndo             | built       |                                              |
// | DisposeComObject                        | built       |                                              |
// | SetUndoMessage                          | built       |                                              |
//
// A window's state record holds its pending record in `undo` (null when none). The action's owner calls
// CommitUndo(window) before anything changes (freeing the previous record), then NewUndo, stores its
// action number, procedures and saved data, and performs the action. DoUndo undoes and redoes in turn:
// `action` is positive while the action can be undone and negative once it has been (a redo is pending).
// The record owns `data` from creation to commit; the owner's procedures may swap it with live data but
// never free it outside disposeProc or DisposeComObject.
#pragma once

#include "core/DocList.h"
#include "framework/Utilities.h"
#include "toolbox/memory/Handles.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 2)
// OFFSET SIZE FIELD   (in memory only; the maker's own fields follow at 22)
//    0    4  window: the owning window
//    4    2  action: |action| names the action (string of 'STR#' 1001) and selects the owner's behaviour;
//            positive: can be undone; negative: undone, can be redone. 1 in a new record
//    6    4  disposeProc: UndoDisposeProc frees what the record owns (not the record); 0 when it owns
//            nothing but data
//   10    4  undoProc: UndoActionProc, non-zero when done
//   14    4  redoProc: the same for redo
//   18    4  data: the saved data, owned by the record
struct UndoRec {
    DocWindow window;
    int16_t action;
    ProcPtr disposeProc;
    ProcPtr undoProc;
    ProcPtr redoProc;
    Handle data;
};
static_assert(sizeof(UndoRec) == 22);
#pragma pack(pop)

using UndoHandle = THandle<UndoRec>;
using UndoDisposeProc = void(UndoHandle record);
using UndoActionProc = int16_t(UndoHandle record);

// A zero-filled record of size bytes (at least sizeof(UndoRec)) made the window's pending record, with
// window set and action 1; null when memory runs out or the window has no state (nothing changes then).
// It does not commit a record already pending: makers call CommitUndo first.
UndoHandle NewUndo(DocWindow window, int32_t size);
// Makes the pending action final: sends kMsgCommit with the record to the window's class (which frees it)
// and clears the window's undo field. Nothing for a null window or when nothing is pending.
void CommitUndo(DocWindow window);
// Sends kMsgUndo with the pending record to the window's class; a non-zero answer negates `action`.
// Answers the class's answer; 0, sending nothing, when nothing is pending.
int16_t DoUndo(DocWindow window);
// Frees a record: disposeProc (when set) frees what it owns, else its data is freed; then the record.
// Nothing for null.
void DisposeComObject(UndoHandle record);

// The Undo item's wording (the first menu item of the menu bar whose command is 'undo'): 'STR#' 1000 item 1
// (pending, can be undone) or 2 (undone, can be redone) followed by the action's name, item 3 when nothing
// is pending; at most 255 bytes. True when an action is pending.
Boolean SetUndoMessage(DocWindow window);
// The Undo item's text set to length bytes of UTF-8 (the first menu item whose command is 'undo').
void SetUndoItemText(const char* utf8, size_t length);
