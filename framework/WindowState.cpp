// WindowState.cpp - the window-service hooks drawing code reads window state through.
#include "framework/WindowState.h"

#include "toolbox/windows/Windows.h"

namespace {
WindowServicesRec gServices{};
}  // namespace

WindowClassesRec gWindowClasses{};

void SetWindowServices(const WindowServicesRec& services) { gServices = services; }
const WindowServicesRec& GetWindowServices() { return gServices; }

WStateHandle GetWindowState(DocWindow window)
{
    if (!window || !gServices.GetWindowState)
        return nullptr;
    WStateHandle state = gServices.GetWindowState(window);
    return IsValidHdl(state) ? state : WStateHandle();
}

uint8_t IsDrawWindow(DocWindow window)
{
    return window && gServices.IsDrawWindow ? gServices.IsDrawWindow(window) : 0;
}

uint8_t IsDataWindow(DocWindow window)
{
    return window && gServices.IsDataWindow ? gServices.IsDataWindow(window) : 0;
}

CGrafPtr DocWindowPort(DocWindow window)
{
    if (!window)
        return nullptr;
    CGrafPtr port = gServices.GetWindowPort ? gServices.GetWindowPort(window) : nullptr;
    return port ? port : GetWindowPort(window);
}

Handle StateClassData(Handle state)
{
    if (!IsValidHdl(state) || GetHandleSize(state) < Size(sizeof(WStateRec)))
        return nullptr;
    return reinterpret_cast<WStateRec*>(*state)->classData;
}
