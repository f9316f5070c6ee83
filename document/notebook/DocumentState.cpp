// DocumentState.cpp - the changed state of the current document.
#include "document/notebook/DocumentState.h"

#include "core/DocList.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

void SetDirty(int16_t flag)
{
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (!state)
        return;
    (**state).dirty = flag != 0;
    SetWindowModified(window, flag != 0);
}
