// Windows.h - toolbox windows: a content rectangle on the screen, a port the toolbox draws the content
// into, a title, controls, an event target, and the default and cancel buttons.
//
// A window reference is a 32-bit even id; a disposed id is never reissued and answers nothing. The port is
// window-local: (0, 0) is the content's top-left, and its pixels are what the display backend shows.
// Every window's target has the standard handler, installed first (so handlers installed later run before
// it), which:
//  - kEventMouseDown: finds the control under the click and runs HandleControlClick on it;
//  - kEventRawKeyDown: Return and keypad Enter press the default button, Escape (and command-period)
//    the cancel button, when that button exists and is active and enabled; other keys are not handled;
//  - kEventWindowDrawContent: erases the content in the window's background and draws its controls.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <string>

using WindowClass = uint32_t;
using WindowAttributes = uint32_t;
enum : WindowClass {
    kAlertWindowClass = 1,
    kMovableAlertWindowClass = 2,
    kModalWindowClass = 3,
    kMovableModalWindowClass = 4,
    kFloatingWindowClass = 5,
    kDocumentWindowClass = 6,
};
enum : WindowAttributes {
    kWindowNoAttributes = 0,
    kWindowCloseBoxAttribute = 1u << 0,
    kWindowStandardHandlerAttribute = 1u << 25,   // every window gets the standard handler; kept for callers
};
using WindowRegionCode = uint16_t;
enum : WindowRegionCode {
    kWindowStructureRgn = 32,
    kWindowContentRgn = 33,
    kWindowUpdateRgn = 34,
};
enum : OSStatus {
    errInvalidWindowRef = -5600,
};

constexpr int32_t kMaxWindowSide = 16384;   // pixels, the most either side of a window's content may be

// Makes a hidden window whose content occupies contentBounds (global); its port is cleared to the
// window's background (white). paramErr for an empty or oversized (over kMaxWindowSide pixels a side)
// rectangle or a class not listed above.
OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes, const Rect* contentBounds,
                         WindowRef* outWindow);
// Disposes of the window's controls (through WindowControlProcs), its handlers and target, its port; hides it
// first. An invalid reference is ignored.
void DisposeWindow(WindowRef window);
Boolean IsValidWindowRef(WindowRef window);

WindowClass GetWindowClassOf(WindowRef window);   // 0 for an invalid reference
// Shows the window, draws its content (a kEventWindowDrawContent to its target) and presents it.
void ShowWindow(WindowRef window);
void HideWindow(WindowRef window);
Boolean IsWindowVisible(WindowRef window);

// The window keeps its own copy of the title (paramErr for null); an untitled window answers "".
OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title);
OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle);   // the caller releases it
// The toolbox draws no frame: the structure region is the content region. Setting bounds of a new size
// gives the window a new port of that size, cleared, and redraws a visible window; a move keeps the port.
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, Rect* globalBounds);
OSStatus SetWindowBounds(WindowRef window, WindowRegionCode region, const Rect* globalBounds);

// The window's reference constant: 32 bits its owner keeps there (such as the id of a handle); 0 in a new
// window and for an invalid reference.
void SetWRefCon(WindowRef window, uint32_t data);
uint32_t GetWRefCon(WindowRef window);

// The update region (window-local): what has been marked for redrawing since the content was last drawn
// whole. InvalWindowRect adds a rectangle (clipped to the content), ValidWindowRect takes one away;
// DrawWindowContent, and so ShowWindow and a resize, empties it. Nothing for an invalid reference or a
// null rectangle.
void InvalWindowRect(WindowRef window, const Rect* bounds);
void ValidWindowRect(WindowRef window, const Rect* bounds);
// Copies the structure, content (both global) or update region (window-local) into rgn, which the caller
// made. errInvalidWindowRef, or paramErr for a null region or another code.
OSStatus GetWindowRegion(WindowRef window, WindowRegionCode region, RgnHandle rgn);

CGrafPtr GetWindowPort(WindowRef window);   // null for an invalid reference
WindowRef GetWindowFromPort(CGrafPtr port);  // 0 when the port is no window's
void SetPortWindowPort(WindowRef window);

// Redraws the content now if the window is visible (erase, then kEventWindowDrawContent) and presents it.
void DrawWindowContent(WindowRef window);
// Tells the display backend that r (window-local; null: the whole content) has new pixels.
void PresentWindowRect(WindowRef window, const Rect* r);

EventTargetRef GetWindowEventTarget(WindowRef window);   // null for an invalid reference
inline OSStatus InstallWindowEventHandler(WindowRef window, EventHandlerUPP h, uint32_t n,
                                          const EventTypeSpec* list, void* userData, EventHandlerRef* outRef)
{
    return InstallEventHandler(GetWindowEventTarget(window), h, n, list, userData, outRef);
}

// The buttons Return and Escape press (0: none).
OSStatus SetWindowDefaultButton(WindowRef window, ControlRef button);
OSStatus SetWindowCancelButton(WindowRef window, ControlRef button);
OSStatus GetWindowDefaultButton(WindowRef window, ControlRef* button);
OSStatus GetWindowCancelButton(WindowRef window, ControlRef* button);

// Window-local and global coordinates of window's content.
void WindowLocalToGlobal(WindowRef window, Point* pt);
void WindowGlobalToLocal(WindowRef window, Point* pt);

// ---- For the toolbox's own managers (events, controls, display backends) ---------------------------------

// The window's title as UTF-8; empty for an invalid reference or an untitled window.
std::string WindowTitleUTF8(WindowRef window);

// Makes port current for a scope with SetPort (the current device stays: a window draws for the screen),
// then restores the port that was current. Code run inside the scope may dispose of ports (a window
// disposed of or resized): a saved port disposed of meanwhile is not restored, and no port is current
// then. IsValidPort decides that without reading the port.
class WindowPortSwitch {
public:
    explicit WindowPortSwitch(CGrafPtr port);
    ~WindowPortSwitch();
    WindowPortSwitch(const WindowPortSwitch&) = delete;
    WindowPortSwitch& operator=(const WindowPortSwitch&) = delete;

private:
    CGrafPtr saved_ = nullptr;
};
