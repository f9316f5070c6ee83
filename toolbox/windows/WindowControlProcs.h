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
    // Presses control from the keyboard (Return, Escape): lit briefly, then hit as a click on it would be,
    // without following the mouse. eventNotHandledErr when it cannot be pressed.
    OSStatus (*SimulateControlHit)(ControlRef control);
    // A key the window does not take itself: Tab moves the keyboard focus, others go to the focused
    // control. eventNotHandledErr when nothing took it.
    OSStatus (*HandleKeyForControls)(WindowRef window, uint32_t keyCode, char charCode, EventModifiers modifiers);
    // Typed text (count UTF-16 units) the window does not take itself, for its focused control.
    // eventNotHandledErr when nothing took it.
    OSStatus (*HandleTextForControls)(WindowRef window, const UniChar* text, uint32_t count, EventModifiers modifiers);
    // A command (such as 'copy') for the window's focused control: noErr when it handled it.
    OSStatus (*HandleFocusCommand)(WindowRef window, uint32_t commandID);
    // The event target of the window's focused control (keys go there first, then up to the window's
    // target); null when no control has the focus.
    EventTargetRef (*FocusEventTarget)(WindowRef window);
};

void SetWindowControlProcs(const WindowControlProcs* procs);
const WindowControlProcs* GetWindowControlProcs();   // null until registered
