// SplitWindows.cpp - preparing a pane of a split document window.
#include "document/windows/SplitWindows.h"

Handle PreparePane(ProcPtr, DocWindow)
{
    return nullptr;   // no window is split: there is no pane to prepare
}

void UnpreparePane(ProcPtr, DocWindow, Handle) {}
