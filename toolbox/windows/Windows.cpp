// Windows.cpp - the window records: making and disposing, class, attributes and kind, ports, titles,
// targets, buttons, the reference constant, and the standard handler.
//
// Owns every window record, keyed by id, and the registered WindowControlProcs.
//  (1) Ids are even, start at 2 and only grow: a disposed id is never issued again (odd values are left
//      free for callers' markers).
//  (2) A window's port is a 32-bit GWorld exactly the port rectangle's size, with (0, 0) its top-left;
//      moving the window leaves the port alone, resizing it makes a new port cleared to white.
//  (3) Nothing here holds a window record across a call that can run handlers (sending an event, clicking
//      a control): such a call may dispose of the window, so the record is looked up again by id.
#include "toolbox/windows/Windows.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/NeverDestroyed.h"
#include "toolbox/windows/WindowControlProcs.h"
#include "toolbox/windows/WindowsPrivate.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>

namespace windows_internal {

namespace {

// Every window's record, and the window list: they stay to the very end, so the records of windows still open
// at exit (a window's port, target and title) are not lost.
toolbox_memory::NeverDestroyed<std::map<WindowRef, std::unique_ptr<WindowRec>>> gWindows;
toolbox_memory::NeverDestroyed<std::vector<WindowRef>> gOrder;
WindowRef gNextWindowId = 2;

}  // namespace

WindowRec* Lookup(WindowRef window)
{
    auto it = gWindows->find(window);
    return it == gWindows->end() ? nullptr : it->second.get();
}

std::vector<WindowRef>& Order()
{
    return *gOrder;
}

Layer LayerOf(WindowClass windowClass)
{
    switch (windowClass) {
    case kAlertWindowClass:
    case kMovableAlertWindowClass:
    case kModalWindowClass:
    case kMovableModalWindowClass:
        return Layer::Modal;
    case kFloatingWindowClass:
    case kToolbarWindowClass:
        return Layer::Floating;
    case kMenuWindowClass:
        return Layer::Popup;
    default:
        return Layer::Document;
    }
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

}  // namespace windows_internal

using namespace windows_internal;

namespace {

constexpr RGBColor kWindowBackground = {0xFFFF, 0xFFFF, 0xFFFF};
const WindowControlProcs* gControlProcs = nullptr;

bool IsAcceptableBounds(const Rect* r)
{
    if (!r)
        return false;
    int32_t width = int32_t(r->right) - r->left;
    int32_t height = int32_t(r->bottom) - r->top;
    return width > 0 && height > 0 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

bool IsKnownClass(WindowClass windowClass)
{
    return (windowClass >= kAlertWindowClass && windowClass <= kDocumentWindowClass)
        || windowClass == kToolbarWindowClass || windowClass == kMenuWindowClass;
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

OSStatus NewWindowPort(const Rect& rect, GWorldPtr* port)
{
    Rect local = {0, 0, int16_t(rect.bottom - rect.top), int16_t(rect.right - rect.left)};
    OSErr err = NewGWorld(port, 32, &local, nullptr, nullptr, 0);
    if (err != noErr)
        return err;
    // A new world is white, the window's background, already: not erased again, so a window nothing draws
    // into (a hidden one) keeps its pixels untouched, and costs no memory for them.
    static_assert(kWindowBackground.red == 0xFFFF && kWindowBackground.green == 0xFFFF
                  && kWindowBackground.blue == 0xFFFF);
    return noErr;
}

// ---- The standard handler -------------------------------------------------------------------------------

// The hit-test answer of a box's part, 0 for a part that is no box.
int16_t BoxHit(WindowPartCode part)
{
    switch (part) {
    case inGoAway: return wInGoAway;
    case inZoomIn: return wInZoomIn;
    case inZoomOut: return wInZoomOut;
    case inCollapseBox: return wInCollapseBox;
    default: return 0;
    }
}

// Draws the box pressed or normal, when that changes.
void PressBox(WindowRef window, int16_t hit, bool pressed)
{
    WindowRec* w = Lookup(window);
    const int16_t now = pressed ? hit : int16_t(0);
    if (!w || w->pressedBox == now)
        return;
    w->pressedBox = now;
    DrawFrame(window, hit);
}

// Follows the mouse until the button is up, the box drawn pressed while the mouse is inside it; whether
// it was released over the same part of the window.
bool TrackBox(WindowRef window, Point where, WindowPartCode part)
{
    const int16_t hit = BoxHit(part);
    auto over = [&](Point p) {
        WindowRef found = 0;
        return FindWindow(p, &found) == part && found == window;
    };
    PressBox(window, hit, true);
    while (WaitMouseUp()) {
        GetGlobalMouse(&where);
        PressBox(window, hit, over(where));
    }
    PressBox(window, hit, false);
    return over(where);
}

// A click in the frame: drag, resize, or a box pressed and released over it. True when it was one.
bool FrameClick(WindowRef window, Point where)
{
    WindowRef over = 0;
    const WindowPartCode part = FindWindow(where, &over);
    if (over != window)
        return false;
    switch (part) {
    case inDrag:
        DragWindow(window, where, nullptr);
        return true;
    case inGrow:
        ResizeWindow(window, where, nullptr, nullptr);
        return true;
    case inGoAway:
        if (TrackBox(window, where, part))
            SendWindowEvent(window, kEventWindowClose);
        return true;
    case inZoomIn:
    case inZoomOut:
        if (TrackBox(window, where, part))
            SendWindowEvent(window, kEventWindowZoom);
        return true;
    case inCollapseBox:
        if (TrackBox(window, where, part))
            CollapseWindow(window, !IsWindowCollapsed(window));
        return true;
    case inContent:
        if (!IsWindowActive(window))
            SelectWindow(window);   // and the click goes on to the content
        return false;
    default:
        return false;
    }
}

OSStatus StandardMouseDown(WindowRef window, EventRef event)
{
    Point where{};
    uint32_t clickCount = 1, modifiers = 0;
    if (GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof(where), nullptr, &where))
        return eventNotHandledErr;
    if (FrameClick(window, where))
        return noErr;
    const WindowControlProcs* procs = gControlProcs;
    if (!IsValidWindowRef(window) || !procs || !procs->FindControlUnderMouse || !procs->HandleControlClick)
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

// Typed text nobody before the window took: for the focused control. A command key's text is a command's.
OSStatus StandardTextInput(WindowRef window, EventRef event)
{
    uint32_t modifiers = 0, size = 0;
    GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof(modifiers), nullptr, &modifiers);
    if ((modifiers & cmdKey) || !gControlProcs || !gControlProcs->HandleTextForControls
        || GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size, nullptr) != noErr
        || size < sizeof(UniChar))
        return eventNotHandledErr;
    std::vector<UniChar> text(size / sizeof(UniChar));
    GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, size, nullptr, text.data());
    return gControlProcs->HandleTextForControls(window, text.data(), uint32_t(text.size()), EventModifiers(modifiers));
}

// Erases what the port shows (its visible region: the update region during an update) and draws the
// controls.
OSStatus StandardDrawContent(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return eventNotHandledErr;
    ErasePort(w->world);
    if (gControlProcs && gControlProcs->DrawControls) {
        WindowPortSwitch use(w->world);
        gControlProcs->DrawControls(window);
    }
    DrawGrowIcon(window);   // nothing for a window that cannot grow
    return noErr;
}

OSStatus StandardZoom(WindowRef window)
{
    Point ideal{};
    Point* idealPtr = nullptr;
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassWindow, kEventWindowGetIdealSize, 0, 0, &event);
    SetEventParameter(event, kEventParamDirectObject, typeWindowRef, sizeof(window), &window);
    if (SendEventToEventTarget(event, GetWindowEventTarget(window)) == noErr
        && GetEventParameter(event, kEventParamDimensions, typeQDPoint, nullptr, sizeof(ideal), nullptr, &ideal)
               == noErr
        && ideal.h > 0 && ideal.v > 0)
        idealPtr = &ideal;
    ReleaseEvent(event);
    if (!IsValidWindowRef(window))
        return noErr;
    const WindowPartCode part = IsWindowInStandardState(window, idealPtr, nullptr) ? inZoomIn : inZoomOut;
    Rect before{}, after{};
    GetWindowBounds(window, kWindowContentRgn, &before);
    ZoomWindowIdeal(window, part, idealPtr);
    if (GetWindowBounds(window, kWindowContentRgn, &after) == noErr && !EqualRect(&before, &after))
        SendWindowEvent(window, kEventWindowZoomed);
    return noErr;
}

OSStatus StandardWindowEvent(WindowRef window, uint32_t kind)
{
    switch (kind) {
    case kEventWindowDrawContent:
        return StandardDrawContent(window);
    case kEventWindowActivated:
        SendWindowEvent(window, kEventWindowHandleActivate);
        return noErr;
    case kEventWindowDeactivated:
        SendWindowEvent(window, kEventWindowHandleDeactivate);
        return noErr;
    case kEventWindowZoom:
        return StandardZoom(window);
    case kEventWindowClose:
        DisposeWindow(window);   // no handler before this one took the close: the window goes
        return noErr;
    default:
        return eventNotHandledErr;
    }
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
    case kEventClassTextInput:
        return GetEventKind(event) == kEventTextInputUnicodeForKeyEvent ? StandardTextInput(window, event)
                                                                         : eventNotHandledErr;
    case kEventClassWindow:
        return StandardWindowEvent(window, GetEventKind(event));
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
    {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
    {kEventClassWindow, kEventWindowDrawContent},
    {kEventClassWindow, kEventWindowActivated},
    {kEventClassWindow, kEventWindowDeactivated},
    {kEventClassWindow, kEventWindowZoom},
    {kEventClassWindow, kEventWindowClose},
    {kEventClassCommand, kEventCommandProcess},
};

// Makes the record of a window whose port is portRect and whose definition is defProc, in front of its
// layer. The definition's features are asked once, after kWindowMsgInitialize.
OSStatus MakeWindow(WindowClass windowClass, WindowAttributes attributes, WindowDefUPP defProc, int16_t varCode,
                    const Rect& portRect, WindowRef* outWindow)
{
    if (gNextWindowId > UINT32_MAX - 2)
        return memFullErr;   // ids are never reissued, and these are spent
    auto w = std::make_unique<WindowRec>();
    w->windowClass = windowClass;
    w->attributes = attributes;
    const Layer layer = LayerOf(windowClass);
    w->scope = layer == Layer::Popup                                                   ? kWindowActivationScopeNone
        : windowClass == kToolbarWindowClass || windowClass == kFloatingWindowClass ? kWindowActivationScopeIndependent
                                                                                    : kWindowActivationScopeAll;
    w->defProc = defProc;
    w->varCode = varCode;
    w->port = portRect;
    w->updateRgn = NewRgn();
    if (!w->updateRgn)
        return memFullErr;
    if (OSStatus err = NewWindowPort(w->port, &w->world)) {
        DisposeRgn(w->updateRgn);
        return err;
    }
    SetPortScreenOrigin(w->world, Point{portRect.top, portRect.left});
    const WindowRef window = gNextWindowId;
    gNextWindowId += 2;
    w->target = NewEventTarget(GetApplicationEventTarget());
    InstallEventHandler(w->target, StandardWindowHandler, std::size(kStandardEvents), kStandardEvents,
                        reinterpret_cast<void*>(uintptr_t(window)), nullptr);
    gWindows->emplace(window, std::move(w));
    if (layer == Layer::Popup) {
        // Outside the window list, in front of everything, never framed or activated.
        defProc(varCode, window, kWindowMsgInitialize, 0);
        DisplayNewPopupWindow(window);
        DisplayOrderWindow(window, 0);
        *outWindow = window;
        return noErr;
    }
    // In front of its layer: before the first window of this layer or a lower one.
    auto at = std::find_if(gOrder->begin(), gOrder->end(),
                           [&](WindowRef other) { return LayerOf(Lookup(other)->windowClass) <= layer; });
    gOrder->insert(at, window);
    defProc(varCode, window, kWindowMsgInitialize, 0);
    uint32_t features = 0;
    if (WindowRec* made = Lookup(window); made && defProc(varCode, window, kWindowMsgGetFeatures,
                                                          reinterpret_cast<intptr_t>(&features)) == 1)
        made->features = features;
    DisplayNewWindow(window);
    const auto placed = std::find(gOrder->begin(), gOrder->end(), window);
    DisplayOrderWindow(window, placed == gOrder->begin() ? 0 : *(placed - 1));
    if (layer == Layer::Modal)
        DisplaySetWindowModality(window, DisplayModality::Application, 0);
    *outWindow = window;
    return noErr;
}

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

// Every window gets the standard handler whatever the attributes say.
OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes, const Rect* contentBounds, WindowRef* outWindow)
{
    if (outWindow)
        *outWindow = 0;
    if (!outWindow || !IsAcceptableBounds(contentBounds) || !IsKnownClass(windowClass))
        return paramErr;
    return MakeWindow(windowClass, attributes, StandardDefinition(), 0, *contentBounds, outWindow);
}

OSStatus CreateCustomWindow(const WindowDefSpec* def, WindowClass windowClass, WindowAttributes attributes,
                            const Rect* bounds, WindowRef* outWindow)
{
    if (outWindow)
        *outWindow = 0;
    if (!def || !outWindow || !IsAcceptableBounds(bounds) || !IsKnownClass(windowClass))
        return paramErr;
    WindowDefUPP proc = nullptr;
    int16_t varCode = 0;
    if (def->defType == kWindowDefProcPtr)
        proc = def->defProc;
    else if (def->defType == kWindowDefProcID)
        proc = RegisteredDefinition(def->procID, &varCode);
    if (!proc)
        return paramErr;
    return MakeWindow(windowClass, attributes, proc, varCode, *bounds, outWindow);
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
    w->defProc(w->varCode, window, kWindowMsgCleanUp, 0);
    w = Lookup(window);
    if (!w)
        return;
    DisplayDisposeWindow(window);
    DisposeEventTarget(w->target);
    DisposeGWorld(w->world);   // when it was the current port, no port is current
    if (w->frame)
        DisposeGWorld(w->frame);
    DisposeRgn(w->updateRgn);
    if (w->savedVisRgn)
        DisposeRgn(w->savedVisRgn);
    if (w->title)
        CFRelease(w->title);
    gOrder->erase(std::remove(gOrder->begin(), gOrder->end(), window), gOrder->end());
    gWindows->erase(window);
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

OSStatus GetWindowFeatures(WindowRef window, uint32_t* outFeatures)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!outFeatures)
        return paramErr;
    *outFeatures = w->features;
    return noErr;
}

OSStatus GetWindowClass(WindowRef window, WindowClass* outClass)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!outClass)
        return paramErr;
    *outClass = w->windowClass;
    return noErr;
}

OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!outAttributes)
        return paramErr;
    *outAttributes = w->attributes;
    return noErr;
}

OSStatus ChangeWindowAttributes(WindowRef window, WindowAttributes setThese, WindowAttributes clearThese)
{
    WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (setThese & clearThese)
        return paramErr;
    w->attributes = (w->attributes | setThese) & ~clearThese;
    DrawFrame(window);
    return noErr;
}

void SetWindowKind(WindowRef window, int16_t kind)
{
    if (WindowRec* w = Lookup(window))
        w->kind = kind;
}

int16_t GetWindowKind(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w ? w->kind : 0;
}

OSStatus SetWindowActivationScope(WindowRef window, WindowActivationScope scope)
{
    WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (scope > kWindowActivationScopeAll)
        return paramErr;
    w->scope = scope;
    UpdateActivation();
    return noErr;
}

OSStatus GetWindowActivationScope(WindowRef window, WindowActivationScope* scope)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!scope)
        return paramErr;
    *scope = w->scope;
    return noErr;
}

OSStatus SetWindowModified(WindowRef window, Boolean modified)
{
    WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    w->modified = modified;
    w->defProc(w->varCode, window, kWindowMsgModified, modified);
    DrawFrame(window);
    return noErr;
}

Boolean IsWindowModified(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w && w->modified;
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
    w->defProc(w->varCode, window, kWindowMsgStateChanged, kWindowStateTitleChanged);
    DisplaySetWindowTitle(window, WindowTitleUTF8(window).c_str());
    DrawFrame(window);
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

// ---- Ports ----------------------------------------------------------------------------------------------

OSStatus windows_internal::PlacePort(WindowRef window, const Rect& port, bool tellBackend)
{
    WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    const bool resized = port.right - port.left != w->port.right - w->port.left
        || port.bottom - port.top != w->port.bottom - w->port.top;
    if (resized) {
        GWorldPtr world = nullptr;
        if (OSStatus err = NewWindowPort(port, &world))
            return err;
        DisposeGWorld(w->world);   // when it was the current port, no port is current
        w->world = world;
        SetEmptyRgn(w->updateRgn);
    }
    w->port = port;
    SetPortScreenOrigin(w->world, Point{port.top, port.left});
    if (tellBackend) {
        Rect content = port;
        GetWindowBounds(window, kWindowContentRgn, &content);
        DisplaySetWindowBounds(window, &content);
    }
    DrawFrame(window);
    return noErr;
}

void WindowLocalToGlobal(WindowRef window, Point* pt)
{
    const WindowRec* w = Lookup(window);
    if (!w || !pt)
        return;
    pt->h = int16_t(pt->h + w->port.left);
    pt->v = int16_t(pt->v + w->port.top);
}

void WindowGlobalToLocal(WindowRef window, Point* pt)
{
    const WindowRec* w = Lookup(window);
    if (!w || !pt)
        return;
    pt->h = int16_t(pt->h - w->port.left);
    pt->v = int16_t(pt->v - w->port.top);
}

Rect* GetWindowPortBounds(WindowRef window, Rect* bounds)
{
    if (!bounds)
        return bounds;
    *bounds = Rect{};
    if (const WindowRec* w = Lookup(window))
        GetPortBounds(w->world, bounds);
    return bounds;
}

CGrafPtr GetWindowPort(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w ? w->world : nullptr;
}

WindowRef GetWindowFromPort(CGrafPtr port)
{
    if (!port)
        return 0;
    for (const auto& [id, w] : *gWindows) {
        if (w->world == port)
            return id;
    }
    return 0;
}

void SetPortWindowPort(WindowRef window)
{
    if (const WindowRec* w = Lookup(window))
        SetPort(w->world);
}

EventTargetRef GetWindowEventTarget(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w ? w->target : nullptr;
}

// ---- Reference constant ---------------------------------------------------------------------------------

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

void windows_internal::EraseContent(WindowRef window)
{
    if (const WindowRec* w = Lookup(window))
        ErasePort(w->world);   // inside the port's visible region: the update region during an update
}

// ---- Drawing the content whole --------------------------------------------------------------------------

namespace {
bool gWindowsDrawn = true;
}

void SetWindowsDrawn(Boolean drawn) { gWindowsDrawn = drawn; }
Boolean WindowsDrawn() { return gWindowsDrawn; }

void DrawWindowContent(WindowRef window)
{
    WindowRec* w = Lookup(window);
    if (!w || !w->visible)
        return;
    SetEmptyRgn(w->updateRgn);
    if (!gWindowsDrawn)
        return;
    ErasePort(w->world);
    {
        WindowPortSwitch use(w->world);
        SendWindowEvent(window, kEventWindowDrawContent);
    }
    PresentWindowRect(window, nullptr);   // nothing when a handler disposed of the window
}

void PresentWindowRect(WindowRef window, const Rect* r)
{
    WindowRec* w = Lookup(window);
    if (!w || !gWindowsDrawn)
        return;
    Rect whole;
    GetPortBounds(w->world, &whole);
    Rect damaged = whole;
    if (r && !SectRect(r, &whole, &damaged))
        return;   // nothing of the content changed
    // What is presented now no longer waits in the port's buffer to be shown.
    if (QDIsPortBufferDirty(w->world)) {
        static RgnHandle dirty = NewRgn();
        QDGetDirtyRegion(w->world, dirty);
        Rect bounds{}, inside{};
        GetRegionBounds(dirty, &bounds);
        if (SectRect(&bounds, &damaged, &inside) && EqualRect(&inside, &bounds)) {
            SetEmptyRgn(dirty);
            QDSetDirtyRegion(w->world, dirty);
        }
    }
    DisplayPresentWindow(window, &damaged);
}

void PresentDrawnWindows()
{
    if (!gWindowsDrawn)
        return;
    static RgnHandle dirty = NewRgn();
    for (WindowRef window : std::vector<WindowRef>(Order())) {
        const WindowRec* w = Lookup(window);
        if (!w || !w->visible || w->savedVisRgn || !QDIsPortBufferDirty(w->world))
            continue;   // an update in progress presents itself when it ends
        QDGetDirtyRegion(w->world, dirty);
        Rect bounds{};
        GetRegionBounds(dirty, &bounds);
        PresentWindowRect(window, &bounds);
    }
}
