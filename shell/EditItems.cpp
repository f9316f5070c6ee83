// EditItems.cpp - the shell's menu commands that the data sheet calls.
#include "shell/EditItems.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Undo.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"

int16_t SelectAllItemDo()
{
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    uint32_t command = FOUR_CHAR_CODE("sall");
    return QVSendMessage((**state).classProc, kMsgMenuCommand, window, &command);
}

int16_t FormulaItemDo(void*) { return 0; }

Boolean UndoItemCheck(DocWindow window)
{
    return SetUndoMessage(window ? window : GetCurrentDocumentWindow());
}

Boolean UndoItemDo(DocWindow window)
{
    const DocWindow w = window ? window : GetCurrentDocumentWindow();
    const int16_t done = DoUndo(w);
    if (done) {
        SetDirty(true);
        SetUndoMessage(w);
    }
    return done != 0;
}
