// Windows.cpp - the window list, each window's port, title, target and buttons, and the standard handler.
//
// Owns every window record, keyed by id, and the registered WindowControlProcs.
//  (1) Ids are even, start at 2 and only grow: a disposed id is never issued again (odd values are left
//      free for callers' markers).
//  (2) A window's port is a 32-bit GWorld exactly the content's size, with (0, 0) the content's top-left;
//      moving the window leaves the port alone, resizing it makes a new port cleared to white.
//  (3) The structure region is the content region: the backend draws any frame outside it.
//  (4) Nothing here holds a window record across a call that can run handlers (sending an event, clicking
//      a control): such a call may dispose of the window, so the record is looked up again by id.
//  (5) The update region is window-local and lies inside the content; drawing the content whole empties
//      it before the drawing handlers run (so what they invalidate meanwhile stays marked).
#include "toolbox/windows/Windows.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/windows/WindowControlProcs.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>

namespace {

constexpr RGBColor kWindowBackground = {0xFFFF, 0xFFFF, 0xFFFF};

struct WindowRec {
    WindowClass windowClass = 0;
    Rect content{};               // global
    GWorldPtr port = nullptr;
    bool visible = false;
    CFStringRef title = nullptr;  // owned; null: untitled
    EventTargetRef target = nullptr;
    ControlRef defaultButton = 0;
    ControlRef cancelButton = 0;
    uint32_t refCon = 0;
    RgnHandle updateRgn = nullptr;  // owned; made with the window
};

std::map<WindowRef, std::unique_ptr<WindowRec>> gWindows;
WindowRef gNextWindowId = 2;
const WindowControlProcs* gControlProcs = nullptr;

WindowRec* Lookup(WindowRef window)
{
    auto it = gWindows.find(window);
    return it == gWindows.end() ? nullptr : it->second.get();
}

bool IsAcceptableBounds(const Rect* r)
{
    if (!r)
        return false;
    int32_t width = int32_t(r->right) - r->left;
    int32_t height = int32_t(r->bottom) - r->top;
    return width > 0 && height > 0 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

// Erases the whole port in the window's background, leaving the port's own colours as they were.
void ErasePort(GWorldPtr port)
{
    WindowPortSwitch use(port);
    RGBColor savedBack;
    GetBackColor(&savedBack);
    RGBBackColor(&kWindowBackground);
    Rect bounds;
    GetPortBounds(port, &bounds);
    EraseRect(&bounds);
    RGBBackColor(&savedBack);
}

OSStatus NewWindowPort(const Rect& content, GWorldPtr* port)
{
    Rect local = {0, 0, int16_t(content.bottom - content.top), int16_t(content.right - content.left)};
    OSErr err = NewGWorld(port, 32, &local, nullptr, nullptr, 0);
    if (err != noErr)
        return err;
    ErasePort(*port);
    return noErr;
}

OSStatus SendWindowEvent(WindowRef window, uint32_t kind)
{
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassWindow, kind, GetCurrentEventTime(), 0, &event);
    SetEventParameter(event, kEventParamDirectObject, typeWindowRef, sizeof(window), &window);
    OSStatus result = SendEventToEventTarget(event, GetWindowEventTarget(window));
    ReleaseEvent(event);
    return result;
}

// ---- The standard handler -------------------------------------------------------------------------------

OSStatus StandardMouseDown(WindowRef window, EventRef event)
{
    const WindowControlProcs* procs = gControlProcs;
    if (!procs || !procs->FindControlUnderMouse || !procs->HandleControlClick)
        return eventNotHandledErr;
    Point where{};
    uint32_t clickCount = 1, modifiers = 0;
    if (GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof(where), nullptr, &where))
        return eventNotHandledErr;
    GetEventParameter(event, kEventParamClickCount, typeUInt32, nullptr, sizeof(clickCount), nullptr, &clickCount);
    GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof(modifiers), nullptr, &modifiers);
    WindowGlobalToLocal(window, &where);
    int16_t part = 0;
    ControlRef control = procs->FindControlUnderMouse(where, window, &part);
    if (!control)
        return eventNotHandledErr;
    procs->HandleControlClick(control, where, EventModifiers(modifiers), clickCount);
    return noErr;
}

// Presses button at its centre as a click would, when a key may press it.
OSStatus PressButton(ControlRef button)
{
    const WindowControlProcs* procs = gControlProcs;
    if (!button || !procs || !procs->IsControlPressable || !procs->GetControlBounds || !procs->HandleControlClick
        || !procs->IsControlPressable(button))
        return eventNotHandledErr;
    if (procs->SimulateControlHit)
        return procs->SimulateControlHit(button);
    Rect bounds{};
    procs->GetControlBounds(button, &bounds);
    Point centre = {int16_t((int32_t(bounds.top) + bounds.bottom) / 2), int16_t((int32_t(bounds.left) + bounds.right) / 2)};
    procs->HandleControlClick(button, centre, 0, 1);
    return noErr;
}

OSStatus StandardKeyDown(WindowRef window, EventRef event)
{
    uint32_t keyCode = 0, modifiers = 0;
    char charCode = 0;
    GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof(keyCode), nullptr, &keyCode);
    GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof(modifiers), nullptr, &modifiers);
    GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, sizeof(charCode), nullptr, &charCode);
    const WindowRec* w = Lookup(window);
    if (!w)
        return eventNotHandledErr;
    if (keyCode == kVK_Return || keyCode == kVK_ANSI_KeypadEnter)
        return PressButton(w->defaultButton);
    if (keyCode == kVK_Escape || ((modifiers & cmdKey) && charCode == '.'))
        return PressButton(w->cancelButton);
    if (gControlProcs && gControlProcs->HandleKeyForControls)
        return gControlProcs->HandleKeyForControls(window, keyCode, charCode, EventModifiers(modifiers));
    return eventNotHandledErr;
}

OSStatus StandardDrawContent(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return eventNotHandledErr;
    ErasePort(w->port);
    if (gControlProcs && gControlProcs->DrawControls) {
        WindowPortSwitch use(w->port);
        gControlProcs->DrawControls(window);
    }
    return noErr;
}

OSStatus StandardWindowHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    auto window = static_cast<WindowRef>(reinterpret_cast<uintptr_t>(userData));
    if (!IsValidWindowRef(window))
        return eventNotHandledErr;
    switch (GetEventClass(event)) {
    case kEventClassMouse:
        return GetEventKind(event) == kEventMouseDown ? StandardMouseDown(window, event) : eventNotHandledErr;
    case kEventClassKeyboard:
        return GetEventKind(event) == kEventRawKeyDown ? StandardKeyDown(window, event) : eventNotHandledErr;
    case kEventClassWindow:
        return GetEventKind(event) == kEventWindowDrawContent ? StandardDrawContent(window) : eventNotHandledErr;
    case kEventClassCommand: {
        HICommand command{};
        if (GetEventKind(event) != kEventCommandProcess || !gControlProcs || !gControlProcs->HandleFocusCommand ||
            GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command))
            return eventNotHandledErr;
        return gControlProcs->HandleFocusCommand(window, command.commandID);
    }
    default:
        return eventNotHandledErr;
    }
}

constexpr EventTypeSpec kStandardEvents[] = {
    {kEventClassMouse, kEventMouseDown},
    {kEventClassKeyboard, kEventRawKeyDown},
    {kEventClassWindow, kEventWindowDrawContent},
    {kEventClassCommand, kEventCommandProcess},
};

}   // namespace

// ---- Port switching ------------------------------------------------------------------------------------

WindowPortSwitch::WindowPortSwitch(CGrafPtr port)
{
    GetPort(&saved_);
    SetPort(port);
}

WindowPortSwitch::~WindowPortSwitch()
{
    // A handler run meanwhile may have disposed of the saved port (its window closed): then no port is
    // current rather than a freed one.
    SetPort(IsValidPort(saved_) ? saved_ : nullptr);
}

// ---- Control procedures ---------------------------------------------------------------------------------

void SetWindowControlProcs(const WindowControlProcs* procs)
{
    gControlProcs = procs;
}

const WindowControlProcs* GetWindowControlProcs()
{
    return gControlProcs;
}

// ---- Making and disposing ---------------------------------------------------------------------------------

// The toolbox draws no frame, so the attributes (close box, resize control) change nothing; every window
// gets the standard handler whatever they say.
OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes, const Rect* contentBounds, WindowRef* outWindow)
{
    if (outWindow)
        *outWindow = 0;
    if (!outWindow || !IsAcceptableBounds(contentBounds) || windowClass < kAlertWindowClass
        || windowClass > kDocumentWindowClass)
        return paramErr;
    if (gNextWindowId > UINT32_MAX - 2)
        return memFullErr;   // ids are never reissued, and these are spent
    auto w = std::make_unique<WindowRec>();
    w->windowClass = windowClass;
    w->content = *contentBounds;
    w->updateRgn = NewRgn();
    if (!w->updateRgn)
        return memFullErr;
    if (OSStatus err = NewWindowPort(w->content, &w->port)) {
        DisposeRgn(w->updateRgn);
        return err;
    }
    SetPortScreenOrigin(w->port, Point{contentBounds->top, contentBounds->left});
    const WindowRef window = gNextWindowId;
    gNextWindowId += 2;
    w->target = NewEventTarget(GetApplicationEventTarget());
    InstallEventHandler(w->target, StandardWindowHandler, std::size(kStandardEvents), kStandardEvents,
                        reinterpret_cast<void*>(uintptr_t(window)), nullptr);
    gWindows.emplace(window, std::move(w));
    DisplayNewWindow(window);
    *outWindow = window;
    return noErr;
}

void DisposeWindow(WindowRef window)
{
    if (!Lookup(window))
        return;
    HideWindow(window);
    if (gControlProcs && gControlProcs->DisposeWindowControls)
        gControlProcs->DisposeWindowControls(window);
    WindowRec* w = Lookup(window);   // the controls' disposal may have run code that disposed of it
    if (!w)
        return;
    DisplayDisposeWindow(window);
    DisposeEventTarget(w->target);
    DisposeGWorld(w->port);   // when it was the current port, no port is current
    DisposeRgn(w->updateRgn);
    if (w->title)
        CFRelease(w->title);
    gWindows.erase(window);
}

Boolean IsValidWindowRef(WindowRef window)
{
    return Lookup(window) != nullptr;
}

WindowClass GetWindowClassOf(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w ? w->windowClass : 0;
}

// ---- Visibility and drawing -----------------------------------------------------------------------------

void ShowWindow(WindowRef window)
{
    WindowRec* w = Lookup(window);
    if (!w)
        return;
    if (!w->visible) {
        w->visible = true;
        DisplayShowWindow(window, true);
    }
    DrawWindowContent(window);
}

void HideWindow(WindowRef window)
{
    WindowRec* w = Lookup(window);
    if (!w || !w->visible)
        return;
    w->visible = false;
    DisplayShowWindow(window, false);
}

Boolean IsWindowVisible(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w && w->visible;
}

void DrawWindowContent(WindowRef window)
{
    WindowRec* w = Lookup(window);
    if (!w || !w->visible)
        return;
    SetEmptyRgn(w->updateRgn);
    ErasePort(w->port);
    {
        WindowPortSwitch use(w->port);
        SendWindowEvent(window, kEventWindowDrawContent);
    }
    PresentWindowRect(window, nullptr);   // nothing when a handler disposed of the window
}

void PresentWindowRect(WindowRef window, const Rect* r)
{
    WindowRec* w = Lookup(window);
    if (!w)
        return;
    Rect whole;
    GetPortBounds(w->port, &whole);
    Rect damaged = whole;
    if (r && !SectRect(r, &whole, &damaged))
        return;   // nothing of the content changed
    DisplayPresentWindow(window, &damaged);
}

// ---- Title ----------------------------------------------------------------------------------------------

OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title)
{
    WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!title)
        return paramErr;
    CFStringRef copy = CFStringCreateCopy(kCFAllocatorDefault, title);
    if (w->title)
        CFRelease(w->title);
    w->title = copy;
    return noErr;
}

OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle)
{
    if (!outTitle)
        return paramErr;
    *outTitle = nullptr;
    const WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    *outTitle = w->title ? CFStringCreateCopy(kCFAllocatorDefault, w->title)
                         : CFStringCreateWithCString(kCFAllocatorDefault, "", kCFStringEncodingUTF8);
    return noErr;
}

std::string WindowTitleUTF8(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w ? CFStringToUTF8(w->title) : std::string();
}

// ---- Bounds and coordinates -----------------------------------------------------------------------------

OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, Rect* globalBounds)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!globalBounds || (region != kWindowStructureRgn && region != kWindowContentRgn))
        return paramErr;
    *globalBounds = w->content;
    return noErr;
}

OSStatus SetWindowBounds(WindowRef window, WindowRegionCode region, const Rect* globalBounds)
{
    WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!IsAcceptableBounds(globalBounds) || (region != kWindowStructureRgn && region != kWindowContentRgn))
        return paramErr;
    const bool resized = globalBounds->right - globalBounds->left != w->content.right - w->content.left
        || globalBounds->bottom - globalBounds->top != w->content.bottom - w->content.top;
    if (resized) {
        GWorldPtr port = nullptr;
        if (OSStatus err = NewWindowPort(*globalBounds, &port))
            return err;
        DisposeGWorld(w->port);   // when it was the current port, no port is current
        w->port = port;
    }
    w->content = *globalBounds;
    SetPortScreenOrigin(w->port, Point{globalBounds->top, globalBounds->left});
    if (resized)
        DrawWindowContent(window);
    return noErr;
}

void WindowLocalToGlobal(WindowRef window, Point* pt)
{
    const WindowRec* w = Lookup(window);
    if (!w || !pt)
        return;
    pt->h = int16_t(pt->h + w->content.left);
    pt->v = int16_t(pt->v + w->content.top);
}

void WindowGlobalToLocal(WindowRef window, Point* pt)
{
    const WindowRec* w = Lookup(window);
    if (!w || !pt)
        return;
    pt->h = int16_t(pt->h - w->content.left);
    pt->v = int16_t(pt->v - w->content.top);
}

// ---- Reference constant and update region --------------------------------------------------------------

void SetWRefCon(WindowRef window, uint32_t data)
{
    if (WindowRec* w = Lookup(window))
        w->refCon = data;
}

uint32_t GetWRefCon(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w ? w->refCon : 0;
}

namespace {

// Adds (or takes away) the part of a window-local rectangle that lies in the content.
void ChangeUpdateRegion(WindowRef window, const Rect* bounds, bool add)
{
    WindowRec* w = Lookup(window);
    if (!w || !bounds)
        return;
    const Rect whole = {0, 0, int16_t(w->content.bottom - w->content.top),
                        int16_t(w->content.right - w->content.left)};
    Rect part;
    if (!SectRect(bounds, &whole, &part))
        return;
    RgnHandle rgn = NewRgn();
    if (!rgn)
        return;
    RectRgn(rgn, &part);
    if (add)
        UnionRgn(w->updateRgn, rgn, w->updateRgn);
    else
        DiffRgn(w->updateRgn, rgn, w->updateRgn);
    DisposeRgn(rgn);
}

}  // namespace

void InvalWindowRect(WindowRef window, const Rect* bounds) { ChangeUpdateRegion(window, bounds, true); }
void ValidWindowRect(WindowRef window, const Rect* bounds) { ChangeUpdateRegion(window, bounds, false); }

OSStatus GetWindowRegion(WindowRef window, WindowRegionCode region, RgnHandle rgn)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!rgn)
        return paramErr;
    switch (region) {
    case kWindowStructureRgn:
    case kWindowContentRgn:
        RectRgn(rgn, &w->content);
        return noErr;
    case kWindowUpdateRgn:
        CopyRgn(w->updateRgn, rgn);
        return noErr;
    default:
        return paramErr;
    }
}

// ---- Ports and targets ----------------------------------------------------------------------------------

CGrafPtr GetWindowPort(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w ? w->port : nullptr;
}

WindowRef GetWindowFromPort(CGrafPtr port)
{
    if (!port)
        return 0;
    for (const auto& [id, w] : gWindows) {
        if (w->port == port)
            return id;
    }
    return 0;
}

void SetPortWindowPort(WindowRef window)
{
    if (const WindowRec* w = Lookup(window))
        SetPort(w->port);
}

EventTargetRef GetWindowEventTarget(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w ? w->target : nullptr;
}

// ---- Default and cancel buttons -------------------------------------------------------------------------

namespace {

OSStatus SetWindowButton(WindowRef window, ControlRef WindowRec::*slot, ControlRef button)
{
    WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    w->*slot = button;
    return noErr;
}

OSStatus GetWindowButton(WindowRef window, ControlRef WindowRec::*slot, ControlRef* button)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!button)
        return paramErr;
    *button = w->*slot;
    return noErr;
}

}  // namespace

OSStatus SetWindowDefaultButton(WindowRef window, ControlRef button)
{
    return SetWindowButton(window, &WindowRec::defaultButton, button);
}

OSStatus SetWindowCancelButton(WindowRef window, ControlRef button)
{
    return SetWindowButton(window, &WindowRec::cancelButton, button);
}

OSStatus GetWindowDefaultButton(WindowRef window, ControlRef* button)
{
    return GetWindowButton(window, &WindowRec::defaultButton, button);
}

OSStatus GetWindowCancelButton(WindowRef window, ControlRef* button)
{
    return GetWindowButton(window, &WindowRec::cancelButton, button);
}
