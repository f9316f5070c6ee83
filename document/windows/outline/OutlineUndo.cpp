// OutlineUndo.cpp - outline edits undone by snapshot: the outline and its text list are copied into the
// window's undo record before an edit, and undo swaps the copies with the live ones, so that the same
// procedure redoes. The current item and its text selection travel with the snapshot.
//
// The record owns its two copies from SaveOutlineUndo until MyUndoTrasher; after each swap it holds the
// outline that was live a moment ago, never a handle the sheet still names.
#include "document/windows/outline/OutlineEditing.h"

#include "core/MemReserve.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineView.h"
#include "framework/ScrollWindows.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

namespace {

using OutlineUndoHandle = THandle<OutlineUndoRec>;

// The outline keeps its edit text as a handle id, not a pointer. An id that doesn't resolve to a
// valid handle gives an empty TXHandle, so callers test the result before using it.
TXHandle EditText(Handle outline)
{
    const Handle h = Handle::FromId(OutlineGet<uint32_t>(outline, kOutlineEditTextAt));
    return IsValidHdl(h) ? TXHandle(h) : TXHandle();
}

}  // namespace

// When no edit text is open, selStart and selEnd keep whatever the record already held; only the
// item index is renewed.
void SaveCurrentToUndo(Handle outline, OutlineUndoRec* record)
{
    record->currentItem = OutlineGet<int16_t>(outline, kOutlineCurrentItemAt);
    if (TXHandle text = EditText(outline)) {
        record->selStart = (**text).selStart;
        record->selEnd = (**text).selEnd;
    }
}

// Frees the two copies and leaves the record handle itself alone. Clearing the fields keeps the
// record from naming disposed memory.
void MyUndoTrasher(UndoHandle record)
{
    if (!record)
        return;
    OutlineUndoHandle undo{Handle(record)};
    DisposeHandle((**undo).textListCopy);
    (**undo).textListCopy = Handle();
    DisposeHandle((**undo).common.data);
    (**undo).common.data = Handle();
}

int16_t SaveOutlineUndo(DocWindow window, int16_t action)
{
    // This comes before the cloning, so that anything it changes in the outline is part of the
    // snapshot.
    SaveOutlineItem();
    if (!gOut || MemOK() != 0)
        return 0;
    Handle texts = OutlineTextList(gOut);
    UndoHandle record = NewUndo(window, int32_t(sizeof(OutlineUndoRec)));
    if (!record)
        return 0;
    Handle outlineCopy = CloneHandle(gOut);
    Handle textsCopy = texts ? CloneHandle(texts) : Handle();
    // Both copies are needed. An outline without a text list also ends here, because textsCopy
    // then stays empty. The window state is cleared as well, so that it can't go on naming the
    // disposed record.
    if (!outlineCopy || !textsCopy) {
        DisposeHandle(outlineCopy);
        DisposeHandle(textsCopy);
        DisposeHandle(Handle(record));
        if (WStateHandle state = GetWindowState(window))
            (**state).undo = Handle();
        return 0;
    }
    // The clone still carries the ids of the live handles. It is pointed at its own text list, and
    // its edit text id is zeroed because that text belongs to the live outline.
    OutlineSet(outlineCopy, kOutlineTextListAt, textsCopy.Id());
    OutlineSet(outlineCopy, kOutlineEditTextAt, uint32_t(0));
    const int16_t current = OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt);
    if (OutlineItemRec* item = OutlineItemPtr(outlineCopy, current))
        item->flags &= ~kOutlineItemSelected;
    // Undo and redo share one procedure because DoOutlineUndo is a swap: with A in the record and
    // B live, one call makes A live and keeps B, and the next call reverses it.
    OutlineUndoHandle undo{Handle(record)};
    (**undo).common.action = action;
    (**undo).common.disposeProc = ProcedureID(MyUndoTrasher);
    (**undo).common.undoProc = ProcedureID(DoOutlineUndo);
    (**undo).common.redoProc = ProcedureID(DoOutlineUndo);
    (**undo).common.data = outlineCopy;
    (**undo).textListCopy = textsCopy;
    (**undo).currentItem = -1;
    SaveCurrentToUndo(gOut, *undo);
    return 1;
}

int16_t DoOutlineUndo(UndoHandle record)
{
    OutlineUndoHandle undo{Handle(record)};
    if (!undo || !gOut || !(**undo).common.data)
        return 0;
    const DocWindow window = (**undo).common.window;
    // The saved item and selection are read out first, because SaveCurrentToUndo then overwrites
    // the same fields with the live ones, which the next swap will need.
    const int16_t savedItem = (**undo).currentItem;
    const int32_t savedStart = (**undo).selStart, savedEnd = (**undo).selEnd;
    SaveCurrentToUndo(gOut, *undo);
    DeSelectOutlineItem();

    // The snapshot becomes the live outline; the record keeps what was live.
    Handle notebook = GetCurrentNoteBook();
    const int16_t index = notebook ? GetOutlinerIndex(notebook) : int16_t(-1);
    SheetRec* sheet = index >= 0 ? NotebookSheetAt(notebook, index) : nullptr;
    // The swap goes ahead only if the current sheet really holds gOut; otherwise another sheet's
    // outline would be replaced.
    if (!sheet || sheet->extra != gOut)
        return 0;
    Handle liveOutline = gOut, liveTexts = sheet->content;
    sheet->extra = (**undo).common.data;
    sheet->content = (**undo).textListCopy;
    // gOut must follow sheet->extra. The restored outline starts with no open text and no current
    // item, so that SelectOutlineItem below opens one afresh.
    gOut = sheet->extra;
    OutlineSet(gOut, kOutlineTextListAt, sheet->content.Id());
    OutlineSet(gOut, kOutlineEditTextAt, uint32_t(0));
    OutlineSet(gOut, kOutlineCurrentItemAt, int16_t(-1));
    (**undo).common.data = liveOutline;
    (**undo).textListCopy = liveTexts;
    OutlineSet(liveOutline, kOutlineTextListAt, liveTexts.Id());

    FixupOutlineStarts(gOut);
    InitOutlineLeafFlags(gOut);
    SetOutlineTotalHeight(window, gOut);
    CleanOutlineFlags(window, gOut, 0);
    // A snapshot taken with no current item (-1) selects item 0. The edit text is looked up only
    // after this call, since the id was zeroed above.
    SelectOutlineItem(gOut, savedItem < 0 ? int16_t(0) : savedItem, 0);
    if (TXHandle text = EditText(gOut))
        TXSetSelect(text, savedStart, savedEnd);
    SetOutlinerDirty(1);
    if (WStateHandle state = window ? GetWindowState(window) : WStateHandle()) {
        // In the outliner the rectangle is widened to x 0 so that the number strip is repainted
        // too.
        Rect content = (**state).viewRect;
        if (IsOutlinerWindow(window))
            content.left = 0;
        InvalWindowRect(window, &content);
        SetAScrollBar(window, true, false);
    }
    return 1;
}

// Answers 1 when a typing snapshot is already pending, so a run of typing shares one record: the
// first key commits the older undo and takes a snapshot (0), and later keys find it (1).
int16_t SetTypingUndo(DocWindow window)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (state && (**state).undo) {
        UndoHandle pending{(**state).undo};
        const int16_t action = (**pending).action;
        // Either sign of the action counts as typing. The procedure is compared too, since another
        // kind of undo record could carry the same action number.
        if ((action == kOutlineUndoTyping || action == -kOutlineUndoTyping) &&
            (**pending).undoProc == ProcedureID(DoOutlineUndo))
            return 1;
    }
    CommitUndo(window);
    SaveOutlineUndo(window, kOutlineUndoTyping);
    return 0;
}
