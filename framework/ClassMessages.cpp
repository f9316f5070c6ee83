// ClassMessages.cpp - message dispatch to class procedures.
#include "framework/ClassMessages.h"

#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"

int16_t QVSendMessage(ProcPtr classProc, int16_t message, DocWindow window, void* data)
{
    ClassProc proc = ProcedureOf<int16_t(int16_t, DocWindow, void*)>(classProc);
    return proc ? proc(message, window, data) : 0;
}

ProcPtr ChangeClassIfSplit(DocWindow window, ProcPtr classProc)
{
    if (!window || window == kNoWindowMarker)
        return classProc;
    WStateHandle state = GetWindowState(window);
    const ProcPtr split = ProcedureID(SplitWindClass);
    return state && (**state).classProc == split ? split : classProc;
}
