// CellUndo.h - undo and redo of changes to data-sheet cells: one record per window, made before the change.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | SaveRectUndo, DoCellsUndo, DoCellsRedo     | built  |          |
// | RestoreData, SwapCalcUndo                  | built  |          |
//
// A cell undo record is an UndoRec of 292 bytes whose `data` holds the saved cells and whose `rect`
// (at 22) the saved rectangle. Three styles, by action:
//  - exchange (2, typing): the saved block and the live cells of rect trade places; undo = redo;
//  - restore and repeat (4 paste, 5 cut and clear): undo restores the saved block; redo repeats the
//    command on rect. A paste's record keeps its own copy of the pasted block (`pasted`), freed with
//    the record, so redo repeats exactly what was undone whatever the clipboard holds since (the
//    clipboard's own block is shared until the clipboard lets it go, then the record's);
//  - whole-store swap (15 column formula, 17 sort, 19 drop, 21 transpose, 22 inserted and 23 deleted rows
//    or columns): the record holds a copy of the sheet's whole cell store and undo and redo swap stores.
//    The structural actions (21-23) also keep a copy of the notebook's column formulas (`formulas`), which
//    inserting and deleting columns move, and swap it with the live list the same way; every swap reports
//    all columns changed to the charts.
#pragma once

#include "document/notebook/Notebook.h"
#include "document/notebook/Undo.h"

// Cell actions: items of 'STR#' 1001.
enum : int16_t {
    kUndoTyping = 2,
    kUndoPaste = 4,
    kUndoClear = 5,
    kUndoFormula = 15,
    kUndoSort = 17,
    kUndoDrop = 19,
    kUndoTranspose = 21,
    kUndoInsertSpace = 22,
    kUndoDeleteSpace = 23,
};

#pragma pack(push, 2)
struct CellUndoRec {
    UndoRec head;
    CellRect rect;        // the saved rectangle; zero for the whole-store actions
    Handle pasted;        // a paste's own copy of the block it pasted; null otherwise
    Handle formulas;      // the structural actions' copy of the notebook's calc list; null otherwise
    int16_t pastedShared; // 1 while `pasted` is the internal clipboard's own block, which the clipboard owns
    uint8_t reserved[292 - 22 - 8 - 4 - 4 - 2];
};
#pragma pack(pop)
static_assert(sizeof(CellUndoRec) == 292);

using CellUndoHandle = THandle<CellUndoRec>;

// Makes the window's cell undo record before a change (committing the one pending): true when made. The
// whole-store actions copy the current sheet's store (rect may be null), the structural ones the
// notebook's calc list too (when it has one); the others copy rect's cells.
Boolean SaveRectUndo(DocWindow window, const CellRect* rect, int16_t action);
// The record's undo and redo procedures: 1 when handled, 0 for an action they do not know.
int16_t DoCellsUndo(UndoHandle record);
int16_t DoCellsRedo(UndoHandle record);
// Puts the record's saved block back into its rectangle (cleared first).
void RestoreData(UndoHandle record);
// Exchanges the current sheet's cell store with the record's data.
void SwapCalcUndo(UndoHandle record);

// A paste's record keeps its own copy of the pasted block, so a redo repeats this paste; false when the
// window's pending record is not a paste's or the copy cannot be made (redo then pastes nothing). The
// internal clipboard's block is not copied: the record shares it until the clipboard lets it go, when the
// record takes it over (ClipBlockReleased). One record at a time shares it; an earlier one is given its
// own copy then.
Boolean KeepPastedBlock(DocWindow window, Handle block);
// The internal clipboard is about to let its block go: true when a paste's record took it over (the
// clipboard must not dispose of it), false when no record shares it.
Boolean ClipBlockReleased(Handle block);
// True when the window's pending record is a cell record of action (not undone).
Boolean UndoPendingOf(DocWindow window, int16_t action);
