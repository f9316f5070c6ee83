// WindowControlProcs.h - how windows reach the controls inside them without depending on toolbox/controls
// (which is built on windows): the control manager registers these procedures when it makes its first
// control. Before that no window has controls, and a null record means there is nothing to dispose of,
// find, click or draw.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/events/CarbonEvents.h"

struct WindowControlProcs {
    void (*DisposeWindowControls)(WindowRef window);
    // The topmost visible control under local (window-local), 0 when none; *part gets the part hit.
    ControlRef (*FindControlUnderMouse)(Point local, WindowRef window, int16_t* part);
    // Runs a click on control; answers the part clicked (0: nothing happened).
    int16_t (*HandleControlClick)(ControlRef control, Point local, EventModifiers modifiers, uint32_t clickCount);
    void (*DrawControls)(WindowRef window);
    // Whether control exists, is visible, active and enabled (a default or cancel button a key may press).
    Boolean (*IsControlPressable)(ControlRef control);
    // The control's bounds (window-local), to press it at its centre.
    Rect* (*GetControlBounds)(ControlRef control, Rect* bounds);
};

void SetWindowControlProcs(const WindowControlProcs* procs);
const WindowControlProcs* GetWindowControlProcs();   // null until registered
