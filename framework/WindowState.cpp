// WindowState.cpp - a window's state record, read from its reference constant.
#include "framework/WindowState.h"

#include "toolbox/windows/Windows.h"

namespace {

bool IsWindowState(Handle h) { return IsValidHdl(h) && GetHandleSize(h) >= Size(sizeof(WStateRec)); }

}  // namespace

WStateHandle GetWindowState(DocWindow window)
{
    if (!window)
        return nullptr;
    Handle state = Handle::FromId(GetWRefCon(window));
    return IsWindowState(state) ? WStateHandle(state) : WStateHandle();
}

Handle StateClassData(Handle state)
{
    if (!IsWindowState(state))
        return nullptr;
    return reinterpret_cast<WStateRec*>(*state)->classData;
}
