// CellUndo.cpp - undo and redo of changes to data-sheet cells.
#include "document/notebook/CellUndo.h"

#include "chart/engine/Dirt.h"
#include "core/CellBlock.h"
#include "document/notebook/CellCommands.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "drawing/core/LargeCoords.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

namespace {

// A record's action is positive while its change stands and negative once it has been undone, so
// tests that must hold for both undo and redo compare the magnitude.
int16_t Magnitude(int16_t action) { return action < 0 ? int16_t(-action) : action; }

// Inserting or deleting rows or columns and transposing: the store and the column formulas both change.
bool Structural(int16_t action)
{
    const int16_t a = Magnitude(action);
    return a == kUndoTranspose || a == kUndoInsertSpace || a == kUndoDeleteSpace;
}

// For these actions a record holds the sheet's entire store, so no rectangle is needed and undo
// can swap handles instead of pasting cells.
bool WholeStore(int16_t action)
{
    const int16_t a = Magnitude(action);
    return a == kUndoFormula || a == kUndoSort || a == kUndoDrop || Structural(a);
}

// The cells of rect as a block; a rectangle holding no value gives an empty block, so that undoing a
// change to empty cells empties them again (a restore clears the rectangle before it pastes).
Handle SavedCells(const CellRect* rect)
{
    if (Handle block = CellsToBlock(rect))
        return block;
    Handle empty = CellNewHandle();
    if (empty && CellSetSize(empty, 0, 0) != noErr) {
        DisposeHandle(empty);
        return nullptr;
    }
    return empty;
}

// Only a cast, with no check: the record must be one made by SaveRectUndo. UndoPendingOf is the
// test for a record of unknown origin.
CellUndoHandle CellRecord(UndoHandle record) { return CellUndoHandle(Handle(record)); }

// The paste record sharing the internal clipboard's block, if any.
UndoHandle gClipSharer;

// Installed only on records that hold formulas or a pasted block, the two handles a cell record
// has beyond its head. The fields are nulled afterwards so that nothing can free them twice.
void DisposeCellRecord(UndoHandle record)
{
    CellUndoHandle cell = CellRecord(record);
    DeleteHandle((**cell).head.data);
    // Without this the global would go on naming a record that is being disposed of.
    if (Handle(record) == Handle(gClipSharer))
        gClipSharer = UndoHandle();
    // A shared block still belongs to the clipboard; freeing it here would leave ourClipBoard.data
    // dangling.
    if (!(**cell).pastedShared)
        DeleteHandle((**cell).pasted);
    (**cell).pastedShared = 0;
    DeleteHandle((**cell).formulas);
    (**cell).head.data = Handle();
    (**cell).pasted = Handle();
    (**cell).formulas = Handle();
}

NoteBookRec* RecordNotebook(DocWindow window)
{
    Handle notebook = WindowNotebook(window);
    return notebook ? NotebookHeader(notebook) : nullptr;
}

DocWindow RecordWindow(UndoHandle record)
{
    const DocWindow window = (**record).window;
    return window ? window : GetCurrentDocumentWindow();
}

}   // namespace

// Collects all copies before asking for the record, so a failure frees them and leaves no
// half-filled record. The previous record is committed first and is gone even when this returns
// false. Call it before the change, since it reads the live cells.
Boolean SaveRectUndo(DocWindow window, const CellRect* rect, int16_t action)
{
    CommitUndo(window);
    SheetRec* sheet = WindowSheet(window);
    if (!sheet || (!rect && !WholeStore(action)))
        return false;
    Handle data = WholeStore(action) ? CloneHandle(sheet->content) : SavedCells(rect);
    Handle formulas;
    if (data && Structural(action)) {
        const NoteBookRec* nb = RecordNotebook(window);
        const Handle calc = nb ? nb->calcList : Handle();
        // A notebook without a calc list is fine and the record simply has no formulas. A list
        // that can't be copied fails the whole call, because undoing the cells without their
        // formulas would leave the two out of step.
        if (calc && !(formulas = CloneHandle(calc))) {
            DeleteHandle(data);
            return false;
        }
    }
    UndoHandle record = data ? NewUndo(window, sizeof(CellUndoRec)) : UndoHandle();
    if (!record) {
        DeleteHandle(data);
        DeleteHandle(formulas);
        return false;
    }
    CellUndoHandle cell = CellRecord(record);
    // Formulas are unknown to the general undo record, so their presence requires the dispose
    // procedure.
    if (formulas) {
        (**cell).formulas = formulas;
        (**cell).head.disposeProc = ProcedureID(DisposeCellRecord);
    }
    (**cell).head.action = action;
    (**cell).head.undoProc = ProcedureID(DoCellsUndo);
    (**cell).head.redoProc = ProcedureID(DoCellsRedo);
    (**cell).head.data = data;
    if (rect)
        (**cell).rect = *rect;
    return true;
}

Boolean UndoPendingOf(DocWindow window, int16_t action)
{
    WStateHandle state = GetWindowState(window);
    UndoHandle record = state ? UndoHandle((**state).undo) : UndoHandle();
    // Validity and size are tested before any field is read. The undo procedure then proves that
    // this is a cell record, and the signed comparison rejects an undone one: an undone paste
    // holds -4, not 4.
    return record && IsValidHdl(record) && GetHandleSize(record) >= Size(sizeof(CellUndoRec)) &&
           (**record).undoProc == ProcedureID(DoCellsUndo) && (**record).action == action;
}

namespace {

// Gives the record sharing the clipboard's block a copy of its own (none when memory runs out: its redo
// then pastes nothing) and ends the sharing.
void UnshareClipBlock()
{
    UndoHandle sharer = gClipSharer;
    // Cleared before anything can fail, so the caller may name a new sharer whatever happens here.
    gClipSharer = UndoHandle();
    if (!sharer || !IsValidHdl(sharer))
        return;
    CellUndoHandle cell = CellRecord(sharer);
    if (!(**cell).pastedShared)
        return;
    // The clipboard keeps the original block; only the record's reference changes.
    Handle copy = CloneHandle((**cell).pasted);
    cell = CellRecord(sharer);
    (**cell).pasted = copy;
    (**cell).pastedShared = 0;
}

}   // namespace

// Call it after SaveRectUndo has made the paste's record and while that is still the pending one.
// The caller's block is never taken over here: it is shared if it is the clipboard's and copied
// otherwise.
Boolean KeepPastedBlock(DocWindow window, Handle block)
{
    if (!UndoPendingOf(window, kUndoPaste))
        return false;
    UndoHandle record((**GetWindowState(window)).undo);
    const bool clipboards = ourClipBoard.kind == kClipCells && block == ourClipBoard.data;
    if (clipboards) {
        // A copy of the clipboard's cells is only needed once the clipboard lets them go.
        if (gClipSharer && Handle(gClipSharer) != Handle(record))
            UnshareClipBlock();
        CellUndoHandle cell = CellRecord(record);
        (**cell).pasted = block;
        (**cell).pastedShared = 1;
        (**cell).head.disposeProc = ProcedureID(DisposeCellRecord);
        gClipSharer = record;
        return true;
    }
    Handle copy = CloneHandle(block);
    // The record stays usable for undo, but redo finds no block and does nothing.
    if (!copy)
        return false;
    CellUndoHandle cell = CellRecord(record);
    (**cell).pasted = copy;
    (**cell).head.disposeProc = ProcedureID(DisposeCellRecord);
    return true;
}

// SetOurClip asks this just before it would dispose of a plain block. On true, ownership passes to
// the record, and DisposeCellRecord frees the block later.
Boolean ClipBlockReleased(Handle block)
{
    UndoHandle sharer = gClipSharer;
    if (!block || !sharer || !IsValidHdl(sharer))
        return false;
    CellUndoHandle cell = CellRecord(sharer);
    if (!(**cell).pastedShared || (**cell).pasted != block)
        return false;
    (**cell).pastedShared = 0;   // the record's own block now
    gClipSharer = UndoHandle();
    return true;
}

// Also serves redo for typing and the whole-store actions, which is why those cases are tested by
// magnitude.
int16_t DoCellsUndo(UndoHandle record)
{
    if (!record)
        return 0;
    CellUndoHandle cell = CellRecord(record);
    const int16_t action = (**record).action;
    const int16_t a = action < 0 ? int16_t(-action) : action;
    if (a == kUndoTyping) {
        const CellRect rect = (**cell).rect;
        // The live cells must be saved before RestoreData clears them; if that fails, nothing has
        // changed yet. Say 5 was replaced by 8: the record holds 5, undo saves 8 and puts back 5,
        // and the record then holds 8 for the same exchange in the other direction.
        Handle live = SavedCells(&rect);
        if (!live)
            return 0;
        RestoreData(record);
        DeleteHandle((**record).data);
        (**record).data = live;
        return 1;
    }
    // The signed action is compared here, so an undone record does not match. The saved block
    // stays in the record, ready for another undo after a redo.
    if (action >= 3 && action <= 5) {
        RestoreData(record);
        return 1;
    }
    if (WholeStore(action)) {
        SwapCalcUndo(record);
        return 1;
    }
    return 0;
}

int16_t DoCellsRedo(UndoHandle record)
{
    if (!record)
        return 0;
    CellUndoHandle cell = CellRecord(record);
    // Turns the undone record's negative action back into the command's own number, -5 into 5 for
    // a clear.
    const int16_t action = int16_t(-(**record).action);
    // An exchange or a swap is its own inverse, so running it again is the redo.
    if (action == kUndoTyping || WholeStore(action))
        return DoCellsUndo(record);
    if (action == kUndoClear || action == kUndoPaste) {
        // The command is repeated on the rectangle undo restored, wherever the selection went since.
        const CellRect rect = (**cell).rect;
        // ClearData and PasteData are given no rectangle; they act where the selection is, so it
        // has to be moved first.
        MoveCellSelectionTo(&rect, true, true);
        if (action == kUndoClear) {
            ClearData(false);
            return 1;
        }
        Handle pasted = (**cell).pasted;
        // Null when KeepPastedBlock or UnshareClipBlock could not make a copy.
        if (!IsValidHdl(pasted))
            return 0;
        return PasteData(pasted, true, false) ? 1 : 0;
    }
    return 0;
}

void RestoreData(UndoHandle record)
{
    if (!record)
        return;
    const DocWindow window = RecordWindow(record);
    const CellRect rect = (**CellRecord(record)).rect;
    MoveCellSelectionTo(&rect, false, true);
    // Clearing comes first because the saved block may be empty, and pasting that alone would
    // leave the newer values in place.
    ClearData(false);
    PasteData((**record).data, false, false);
    MoveCellToEdit(window);
    WStateHandle state = GetWindowState(window);
    if (state) {
        SetPortWindowPort(window);
        const Rect active = (**state).activeRect;
        // Drawing is confined to the active rectangle, then the clip is opened wide again so that
        // later drawing is not cut off.
        ClipRect(&active);
        DrawCellSelection(window);
        DrawEditCellFrame(window);
        ClipRect(&wideOpen);
    }
}

// Trades handles without copying, so it needs no memory for the cells, and a second call brings
// back the state before the first.
void SwapCalcUndo(UndoHandle record)
{
    if (!record)
        return;
    const DocWindow window = RecordWindow(record);
    SheetRec* sheet = WindowSheet(window);
    if (!sheet)
        return;
    const Handle live = sheet->content;
    sheet->content = (**record).data;
    (**record).data = live;
    const int16_t sheetId = sheet->id;
    CellUndoHandle cell = CellRecord(record);
    // If the notebook had no calc list when the record was made, the live list is left as it is.
    if (Structural((**record).action) && (**cell).formulas) {
        if (NoteBookRec* nb = RecordNotebook(window)) {
            const Handle liveFormulas = nb->calcList;
            nb->calcList = (**cell).formulas;
            (**cell).formulas = liveFormulas;
        }
    }
    // Any column may hold other cells now: the charts drawn from the sheet follow.
    NewDirt(sheetId, 0, kSheetLastColumn);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(window);
    MoveCellToEdit(window);
    if (WStateHandle state = GetWindowState(window)) {
        Rect content = (**state).activeRect;
        // The active rectangle leaves out the row and column labels, so it is widened to redraw
        // them too: a top of 40 with a label height of 16 becomes 24.
        content.top = int16_t(content.top - (**state).labelHeight);
        content.left = int16_t(content.left - (**state).labelWidth);
        InvalWindowRect(window, &content);
    }
    SetPort(saved);
}
