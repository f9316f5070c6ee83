// Undo.cpp - the pending undo record of a window.
#include "document/notebook/Undo.h"

#include "framework/ClassMessages.h"
#include "framework/WindowState.h"

namespace {

// The window's pending record, or null; state is null for a window with no state.
UndoHandle Pending(DocWindow window, WStateHandle* state)
{
    const WStateHandle s = window ? GetWindowState(window) : WStateHandle();
    *state = s;
    return s ? UndoHandle((**s).undo) : UndoHandle();
}

}   // namespace

UndoHandle NewUndo(DocWindow window, int32_t size)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (!state || size < int32_t(sizeof(UndoRec)))
        return UndoHandle();
    UndoHandle record(NewHandleClear(size));
    if (!record)
        return UndoHandle();
    (**record).window = window;
    (**record).action = 1;
    (**state).undo = record;
    return record;
}

void CommitUndo(DocWindow window)
{
    WStateHandle state;
    const UndoHandle record = Pending(window, &state);
    if (!record)
        return;
    // A class that commits frees the record and answers 1; 0 means no class took it, so it is freed here.
    if (QVSendMessage((**state).classProc, kMsgCommit, window, reinterpret_cast<void*>(uintptr_t(record.Id()))) == 0)
        DisposeComObject(record);
    if (GetWindowState(window) == state)
        (**state).undo = Handle();
}

int16_t DoUndo(DocWindow window)
{
    WStateHandle state;
    const UndoHandle record = Pending(window, &state);
    if (!record)
        return 0;
    const int16_t result =
        QVSendMessage((**state).classProc, kMsgUndo, window, reinterpret_cast<void*>(uintptr_t(record.Id())));
    if (result != 0 && IsValidHdl(record))
        (**record).action = int16_t(-(**record).action);
    return result;
}

void DisposeComObject(UndoHandle record)
{
    if (!record || !IsValidHdl(record))
        return;
    if (UndoDisposeProc* dispose = ProcedureOf<UndoDisposeProc>((**record).disposeProc)) {
        dispose(record);
    } else {
        DeleteHandle((**record).data);
    }
    DisposeHandle(record);
}
