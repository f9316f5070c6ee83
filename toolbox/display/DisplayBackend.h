// DisplayBackend.h - what shows the toolbox's windows and gives it input: one record of procedures.
//
// The toolbox draws every window's content itself into the window's port (toolbox/windows); a backend
// only shows those pixels, gives input, tracks pop-up menus and keeps the clock. Nothing outside
// toolbox/display asks which backend runs. The headless backend (display/headless) is current until
// SetDisplayBackend names another; tests run on it.
//
// Coordinates given to and taken from a backend are global (screen) coordinates, in pixels, with the
// main screen's top-left at (0, 0).
#pragma once

#include "toolbox/Types.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef

#include <cstdint>

constexpr EventTime kEventDurationForever = -1.0;

struct NColorPickerInfo;   // toolbox/color/ColorPicker.h

// One piece of input, as the backend gives it.
enum class DisplayInputKind : uint8_t {
    MouseClick,   // a press and release at where, in window; clickCount 2 for the second of a double click
    Key,          // a key press for window (the focused one): keyCode, charCode, modifiers
    Command,      // a menu or window-manager command: commandID to window's target (0: the application)
};

struct DisplayInputRec {
    DisplayInputKind kind = DisplayInputKind::MouseClick;
    WindowRef window = 0;
    Point where = {0, 0};          // global
    uint32_t clickCount = 1;
    EventModifiers modifiers = 0;
    uint32_t keyCode = 0;          // Mac virtual key code
    char charCode = 0;
    uint32_t commandID = 0;
};

struct DisplayBackendRec {
    const char* name;
    // After the toolbox made window (its port and bounds exist). Null: the backend shows nothing.
    void (*NewNativeWindow)(WindowRef window);
    // Before the toolbox disposes of window. Null: nothing to do.
    void (*DisposeNativeWindow)(WindowRef window);
    // ShowWindow / HideWindow. Null: nothing to do.
    void (*ShowNativeWindow)(WindowRef window, Boolean visible);
    // The window's port has new pixels inside damaged (window-local coordinates). Null: nothing to do.
    void (*PresentWindow)(WindowRef window, const Rect* damaged);
    // Waits until input arrives or the clock passes deadline (kEventDurationForever: no limit). True with
    // *input filled; false when no input came, or none ever can (headless with an empty queue).
    Boolean (*WaitForInput)(EventTime deadline, DisplayInputRec* input);
    // Shows menu as a pop-up with its top-left at globalTopLeft and currentItem marked, and answers the
    // item chosen, 0 when dismissed. Null: always 0.
    MenuItemIndex (*TrackPopupMenu)(MenuRef menu, Point globalTopLeft, MenuItemIndex currentItem);
    // A modal loop for the window titled title (UTF-8) found no input to run on. Null: nothing is said.
    void (*ReportUnscriptedModal)(const char* title);
    // Null: silent.
    void (*Beep)();
    // Seconds since start-up. Null: the process's monotonic clock.
    EventTime (*Now)();
    // Runs the colour picker modally on info (never null; newColorChosen false on entry), as
    // toolbox/color/ColorPicker.h describes. Null: no picker can be shown, NPickColor answers
    // userCanceledErr.
    OSErr (*PickColor)(NColorPickerInfo* info);
};

const DisplayBackendRec* CurrentDisplayBackend();   // never null
void SetDisplayBackend(const DisplayBackendRec* backend);   // null: back to headless

// The slots, with their fallbacks when null.
void DisplayNewWindow(WindowRef window);
void DisplayDisposeWindow(WindowRef window);
void DisplayShowWindow(WindowRef window, Boolean visible);
void DisplayPresentWindow(WindowRef window, const Rect* damaged);
Boolean DisplayWaitForInput(EventTime deadline, DisplayInputRec* input);
MenuItemIndex DisplayTrackPopupMenu(MenuRef menu, Point globalTopLeft, MenuItemIndex currentItem);
void DisplayReportUnscriptedModal(const char* title);
void SysBeep(int16_t duration);
EventTime DisplayNow();
OSErr DisplayPickColor(NColorPickerInfo* info);

// Turns one piece of input into events and sends them (toolbox/events): a click becomes a
// kEventMouseDown to the window's target with the location (global), click count and modifiers; a key a
// kEventRawKeyDown to the window's target (the application's for window 0); a command a command event to
// the window's or the application's target. While a modal loop runs, clicks and keys for other windows
// are refused with a beep (eventNotHandledErr). Answers the send's result; errInvalidWindowRef for input
// whose window no longer exists.
OSStatus DispatchDisplayInput(const DisplayInputRec& input);
