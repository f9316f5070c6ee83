// Controls.h - controls inside toolbox windows: push buttons, pop-up buttons and data browsers (the
// list view, DataBrowser.h), drawn by the toolbox into their window's port.
//
// A control reference is a 32-bit id (ControlRef, CarbonEvents.h); a disposed id is never reissued and
// answers nothing (0, null, errUnknownControl... as each call says). Every control belongs to one window,
// lies at bounds (window-local), and has:
//  - an id (signature and number) for GetControlByID, a command id, a reference constant;
//  - a 32-bit value, minimum and maximum (the value is kept inside them);
//  - active and enabled states: a control takes clicks only when both are set, and is drawn dimmed
//    otherwise;
//  - an event target whose parent is the window's target.
// Changing what a control shows redraws it at once when its window is visible.
//
// Clicks (HandleControlClick):
//  - push button: sends its command (kHICommandFromControl) to the control's target;
//  - pop-up button: tracks its menu through the display backend, under the button with the current
//    item marked; a choice (even of the current item) becomes the value and sends the command; a dismissed
//    menu changes nothing and sends nothing;
//  - data browser: see DataBrowser.h.
// A command is sent only for a command id other than 0.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

using ControlPartCode = int16_t;
enum : ControlPartCode {
    kControlNoPart = 0,
    kControlButtonPart = 10,
    kControlMenuPart = 2,
    kControlListBoxPart = 24,
    kControlInactivePart = 255,
};
enum : OSStatus {
    errUnknownControl = -30584,   // no control with that id, or an invalid control reference
};

struct ControlID {
    OSType signature;
    int32_t id;
};
using SRefCon = void*;

// ---- Creation -------------------------------------------------------------------------------------------
// Each makes a visible, active, enabled control in window at bounds (window-local); value 0, minimum 0,
// maximum 1 unless said. paramErr for an invalid window, memFullErr when the registry is full.
OSStatus CreatePushButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* outControl);
// A pop-up button showing title (may be null or empty) then the chosen item's text. It owns a new empty
// menu (menuID -12345 in Carbon's terms: the menu is the control's and goes with it); value 0 and
// maximum 0 until items are added and SetControl32BitMaximum/Value are called.
OSStatus CreatePopupButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* outControl);
// A list-view data browser with no columns and no items (DataBrowser.h).
OSStatus CreateDataBrowserControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
// A line of text (drawn in the system font, flush left, wrapped inside bounds); takes no clicks.
OSStatus CreateStaticTextControl(WindowRef window, const Rect* bounds, CFStringRef text, ControlRef* outControl);

void DisposeControl(ControlRef control);
Boolean IsValidControlHandle(ControlRef control);
// Disposes of every control of window (DisposeWindow calls it).
void DisposeWindowControls(WindowRef window);   // through WindowControlProcs

// ---- Identity -------------------------------------------------------------------------------------------
OSStatus SetControlID(ControlRef control, const ControlID* id);
OSStatus GetControlID(ControlRef control, ControlID* id);
// The first control of window (creation order) with that signature and number; errUnknownControl and
// *outControl 0 when none.
OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* outControl);
OSStatus SetControlCommandID(ControlRef control, uint32_t commandID);
OSStatus GetControlCommandID(ControlRef control, uint32_t* commandID);
void SetControlReference(ControlRef control, SRefCon data);
SRefCon GetControlReference(ControlRef control);   // null for an invalid control
WindowRef GetControlOwner(ControlRef control);     // 0 for an invalid control
Rect* GetControlBounds(ControlRef control, Rect* bounds);
void SetControlBounds(ControlRef control, const Rect* bounds);
OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title);
OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* title);   // the caller releases it
EventTargetRef GetControlEventTarget(ControlRef control);
inline OSStatus InstallControlEventHandler(ControlRef control, EventHandlerUPP h, uint32_t n,
                                           const EventTypeSpec* list, void* userData, EventHandlerRef* outRef)
{
    return InstallEventHandler(GetControlEventTarget(control), h, n, list, userData, outRef);
}

// ---- Value ----------------------------------------------------------------------------------------------
int32_t GetControl32BitValue(ControlRef control);
void SetControl32BitValue(ControlRef control, int32_t value);   // pinned to minimum..maximum
int32_t GetControl32BitMinimum(ControlRef control);
void SetControl32BitMinimum(ControlRef control, int32_t minimum);   // the value follows into range
int32_t GetControl32BitMaximum(ControlRef control);
void SetControl32BitMaximum(ControlRef control, int32_t maximum);   // the value follows into range
// The menu of a pop-up button (null for other controls). Items added or removed are shown after the
// next SetControl32BitMaximum or SetControl32BitValue.
MenuRef GetControlPopupMenuHandle(ControlRef control);
inline MenuRef GetControlPopupMenuRef(ControlRef control) { return GetControlPopupMenuHandle(control); }

// ---- State ----------------------------------------------------------------------------------------------
OSStatus ActivateControl(ControlRef control);
OSStatus DeactivateControl(ControlRef control);
Boolean IsControlActive(ControlRef control);
OSStatus EnableControl(ControlRef control);
OSStatus DisableControl(ControlRef control);
Boolean IsControlEnabled(ControlRef control);
void ShowControl(ControlRef control);
void HideControl(ControlRef control);
Boolean IsControlVisible(ControlRef control);

// ---- Drawing and clicks ---------------------------------------------------------------------------------
// Draws the control into its window's port (when it and the window are visible) and presents it.
void Draw1Control(ControlRef control);
// Draws every visible control of window into its port (the standard window handler calls it).
void DrawControls(WindowRef window);
// The topmost visible control of window under local, with the part hit (kControlNoPart when none).
ControlRef FindControlUnderMouse(Point local, WindowRef window, ControlPartCode* outPart);
// Runs a click at local (window-local) on control: see the header comment. Answers the part clicked,
// kControlNoPart when the control is inactive, disabled or invisible, or the click missed it.
ControlPartCode HandleControlClick(ControlRef control, Point local, EventModifiers modifiers, uint32_t clickCount);
