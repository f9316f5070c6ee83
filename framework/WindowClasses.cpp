// WindowClasses.cpp - the framework's window and dialog class procedures.
#include "framework/WindowClasses.h"

#include "framework/ClassMessages.h"
#include "toolbox/display/DisplayBackend.h"

int16_t WindClass(int16_t, DocWindow, void*) { return 0; }

int16_t ScrollWindClass(int16_t message, DocWindow window, void* data) { return WindClass(message, window, data); }

int16_t FloatWindClass(int16_t message, DocWindow window, void* data) { return WindClass(message, window, data); }

int16_t DialogWindClass(int16_t message, DocWindow, void*)
{
    switch (message) {
    case kMsgDragWindow:
    case kMsgZoom:
        SysBeep(1);
        return 1;
    default:
        return 0;
    }
}
