// InputEvents.cpp - display input turned into events, and the dispatcher's delivery of what its own
// handlers leave (the rules are in CarbonEvents.h), with the window manager's moves and resizes applied
// to the window record before the window hears of them, and its activation of a window ordering the
// windows as a click would.
//
// Owns no state: the modal loops are EventLoop.cpp's, the live targets CarbonEvents.cpp's.
#include "toolbox/events/CarbonEvents.h"

#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/appleevents/ExternalEvents.h"
#include "toolbox/events/EventsPrivate.h"

#include "toolbox/cursors/Cursors.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/drag/Drag.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/windows/WindowControlProcs.h"
#include "toolbox/windows/Windows.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// UTF-8 to UTF-16; a malformed sequence gives U+FFFD and the decoding goes on at the next byte.
std::vector<UniChar> ToUTF16(const char* text, size_t size)
{
    std::vector<UniChar> out;
    const auto* s = reinterpret_cast<const uint8_t*>(text);
    for (size_t i = 0; i < size && s[i];) {
        uint32_t c = s[i];
        size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        bool ok = extra < 4 && i + extra < size;
        if (ok) {
            c = extra == 0 ? c : c & (0x3F >> extra);
            for (size_t k = 1; k <= extra && ok; k++) {
                ok = (s[i + k] & 0xC0) == 0x80;
                c = c << 6 | (s[i + k] & 0x3F);
            }
        }
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            out.push_back(0xFFFD);
            i++;
            continue;
        }
        if (c >= 0x10000) {
            out.push_back(UniChar(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(UniChar(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(UniChar(c));
        }
        i += extra + 1;
    }
    return out;
}

void SetUInt32(EventRef event, EventParamName name, uint32_t value)
{
    SetEventParameter(event, name, typeUInt32, sizeof value, &value);
}

void SetMouseParams(EventRef event, const DisplayInputRec& input)
{
    SetEventParameter(event, kEventParamMouseLocation, typeQDPoint, sizeof input.where, &input.where);
    SetEventParameter(event, kEventParamMouseButton, typeMouseButton, sizeof input.button, &input.button);
    SetUInt32(event, kEventParamClickCount, input.clickCount);
}

void SetKeyParams(EventRef event, const DisplayInputRec& input)
{
    SetUInt32(event, kEventParamKeyCode, input.keyCode);
    SetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, 1, &input.charCode);
    const std::vector<UniChar> text = ToUTF16(input.text, sizeof input.text);
    SetEventParameter(event, kEventParamKeyUnicodes, typeUnicodeText, uint32_t(text.size() * sizeof(UniChar)),
                      text.data());
}

void SetBoundsChange(EventRef event, const DisplayInputRec& input)
{
    Rect previous = {0, 0, 0, 0};
    GetWindowBounds(input.window, kWindowContentRgn, &previous);
    const uint32_t attributes = input.kind == DisplayInputKind::WindowMoved ? kWindowBoundsChangeOriginChanged
                                                                             : kWindowBoundsChangeSizeChanged;
    SetUInt32(event, kEventParamAttributes, attributes);
    SetEventParameter(event, kEventParamOriginalBounds, typeQDRectangle, sizeof previous, &previous);
    SetEventParameter(event, kEventParamPreviousBounds, typeQDRectangle, sizeof previous, &previous);
    SetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, sizeof input.bounds, &input.bounds);
}

struct KindRec {
    uint32_t eventClass;
    uint32_t kind;
};

bool gApplicationInFront = true;

KindRec KindOf(const DisplayInputRec& input)
{
    switch (input.kind) {
    case DisplayInputKind::MouseDown: return {kEventClassMouse, kEventMouseDown};
    case DisplayInputKind::MouseUp: return {kEventClassMouse, kEventMouseUp};
    case DisplayInputKind::MouseMoved: return {kEventClassMouse, kEventMouseMoved};
    case DisplayInputKind::MouseDragged: return {kEventClassMouse, kEventMouseDragged};
    case DisplayInputKind::MouseWheel: return {kEventClassMouse, kEventMouseWheelMoved};
    case DisplayInputKind::KeyDown: return {kEventClassKeyboard, kEventRawKeyDown};
    case DisplayInputKind::KeyRepeat: return {kEventClassKeyboard, kEventRawKeyRepeat};
    case DisplayInputKind::KeyUp: return {kEventClassKeyboard, kEventRawKeyUp};
    case DisplayInputKind::Text: return {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent};
    case DisplayInputKind::ModifiersChanged: return {kEventClassKeyboard, kEventRawKeyModifiersChanged};
    case DisplayInputKind::WindowClose: return {kEventClassWindow, kEventWindowClose};
    case DisplayInputKind::WindowMoved:
    case DisplayInputKind::WindowResized: return {kEventClassWindow, kEventWindowBoundsChanged};
    case DisplayInputKind::WindowActivate:
        return {kEventClassWindow, input.active ? uint32_t(kEventWindowHandleActivate) : uint32_t(kEventWindowHandleDeactivate)};
    case DisplayInputKind::WindowZoom: return {kEventClassWindow, kEventWindowZoom};
    case DisplayInputKind::AppActivate:
        return {kEventClassApplication, input.active ? uint32_t(kEventAppActivated) : uint32_t(kEventAppDeactivated)};
    case DisplayInputKind::AppQuit: return {kEventClassApplication, kEventAppQuit};
    case DisplayInputKind::Command: return {kEventClassCommand, kEventCommandProcess};
    case DisplayInputKind::ScreensChanged: return {kEventClassApplication, kEventAppAvailableWindowBoundsChanged};
    case DisplayInputKind::ClipboardChanged: return {0, 0};
    case DisplayInputKind::OpenDocuments: return {kEventClassAppleEvent, kEventAppleEvent};
    case DisplayInputKind::FilesDropped: return {kEventClassDesktopDrop, kEventDesktopFilesDropped};
    case DisplayInputKind::TextDropped: return {kEventClassDesktopDrop, kEventDesktopTextDropped};
    case DisplayInputKind::DataDropped: return {kEventClassDesktopDrop, kEventDesktopDataDropped};
    case DisplayInputKind::External: return {kEventClassAppleEvent, kEventExternalAppleEvents};
    }
    return {0, 0};
}

bool IsMouse(uint32_t eventClass)
{
    return eventClass == kEventClassMouse;
}

bool IsPressOrKey(uint32_t eventClass, uint32_t kind)
{
    return (eventClass == kEventClassMouse && kind == kEventMouseDown) ||
           (eventClass == kEventClassKeyboard && (kind == kEventRawKeyDown || kind == kEventRawKeyRepeat)) ||
           eventClass == kEventClassTextInput;
}

// The window an event is for: its window parameter, or for window events the direct object; 0 for none.
WindowRef WindowOf(EventRef event)
{
    WindowRef window = 0;
    if (GetEventParameter(event, kEventParamWindowRef, typeWindowRef, nullptr, sizeof window, nullptr, &window) != noErr &&
        GetEventClass(event) == kEventClassWindow)
        GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof window, nullptr, &window);
    return window;
}

// A copy of event's parameters under another class and kind.
EventRef Recast(EventRef event, uint32_t eventClass, uint32_t kind)
{
    EventRef copy = nullptr;
    CreateEvent(nullptr, eventClass, kind, GetEventTime(event), 0, &copy);
    for (EventParamName name : {kEventParamMouseLocation, kEventParamMouseButton, kEventParamClickCount,
                                kEventParamKeyModifiers, kEventParamWindowRef, kEventParamDirectObject}) {
        EventParamType type = 0;
        uint32_t size = 0;
        if (GetEventParameter(event, name, typeWildCard, &type, 0, &size, nullptr) != noErr)
            continue;
        std::vector<uint8_t> bytes(size);
        GetEventParameter(event, name, typeWildCard, nullptr, size, nullptr, bytes.data());
        SetEventParameter(copy, name, type, size, bytes.data());
    }
    const WindowRef window = WindowOf(event);
    if (eventClass == kEventClassWindow && window != 0)
        SetEventParameter(copy, kEventParamDirectObject, typeWindowRef, sizeof window, &window);
    return copy;
}

OSStatus SendCopy(EventRef event, uint32_t eventClass, uint32_t kind, EventTargetRef target)
{
    EventRef copy = Recast(event, eventClass, kind);
    const OSStatus result = SendEventToEventTarget(copy, target);
    ReleaseEvent(copy);
    return result;
}

// A key nobody took as a raw key: its text as text input, with the raw event. A key that types nothing
// (an arrow, Delete, Return, Escape ...) sends its control character as the text, as the keyboard gives it.
OSStatus SendKeyText(EventRef rawKey, EventTargetRef target)
{
    uint32_t size = 0;
    std::vector<uint8_t> text;
    if (GetEventParameter(rawKey, kEventParamKeyUnicodes, typeUnicodeText, nullptr, 0, &size, nullptr) == noErr && size > 0) {
        text.resize(size);
        GetEventParameter(rawKey, kEventParamKeyUnicodes, typeUnicodeText, nullptr, size, nullptr, text.data());
    } else {
        char ch = 0;
        GetEventParameter(rawKey, kEventParamKeyMacCharCodes, typeChar, nullptr, 1, nullptr, &ch);
        if (ch == 0 || (uint8_t(ch) >= 0x20 && uint8_t(ch) != 0x7F))
            return eventNotHandledErr;
        const UniChar control = UniChar(uint8_t(ch));
        text.resize(sizeof control);
        std::memcpy(text.data(), &control, sizeof control);
        size = uint32_t(text.size());
    }
    EventRef event = Recast(rawKey, kEventClassTextInput, kEventTextInputUnicodeForKeyEvent);
    SetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, size, text.data());
    SetEventParameter(event, kEventParamTextInputSendKeyboardEvent, typeEventRef, sizeof rawKey, &rawKey);
    const OSStatus result = SendEventToEventTarget(event, target);
    ReleaseEvent(event);
    return result;
}

}   // namespace

Boolean IsApplicationInFront() { return gApplicationInFront; }

EventRef CreateEventFromDisplayInput(const DisplayInputRec& input)
{
    if (input.window != 0 && !IsValidWindowRef(input.window))
        return nullptr;   // the window went away while its input waited
    if (input.kind == DisplayInputKind::ClipboardChanged) {
        ScrapTakeDesktopClipboard();   // no event: the scrap is another program's from now on
        return nullptr;
    }
    if (input.kind == DisplayInputKind::AppActivate)
        gApplicationInFront = input.active;
    const KindRec k = KindOf(input);
    EventRef event = nullptr;
    CreateEvent(nullptr, k.eventClass, k.kind, input.when > 0 ? input.when : 0, 0, &event);
    EventTargetRef target = input.window ? GetWindowEventTarget(input.window) : GetApplicationEventTarget();
    // Keys and typed text go to the window's focused control first; what it leaves reaches the window.
    if (input.window && (k.eventClass == kEventClassKeyboard || k.eventClass == kEventClassTextInput)) {
        const WindowControlProcs* procs = GetWindowControlProcs();
        if (EventTargetRef focus = procs && procs->FocusEventTarget ? procs->FocusEventTarget(input.window) : nullptr)
            target = focus;
    }
    SetEventParameter(event, kEventParamPostTarget, typeEventTargetRef, sizeof target, &target);
    if (input.window != 0) {
        const EventParamName name = k.eventClass == kEventClassWindow ? kEventParamDirectObject : kEventParamWindowRef;
        SetEventParameter(event, name, typeWindowRef, sizeof input.window, &input.window);
    }
    if (k.eventClass == kEventClassMouse || k.eventClass == kEventClassKeyboard || k.eventClass == kEventClassTextInput ||
        k.eventClass == kEventClassDesktopDrop)
        SetUInt32(event, kEventParamKeyModifiers, input.modifiers);
    if (input.kind == DisplayInputKind::MouseMoved || input.kind == DisplayInputKind::MouseDragged)
        CursorMouseMoved();
    switch (input.kind) {
    case DisplayInputKind::MouseDown:
    case DisplayInputKind::MouseUp:
    case DisplayInputKind::MouseDragged:
        SetMouseParams(event, input);
        break;
    case DisplayInputKind::MouseMoved:
        SetEventParameter(event, kEventParamMouseLocation, typeQDPoint, sizeof input.where, &input.where);
        break;
    case DisplayInputKind::MouseWheel:
        SetEventParameter(event, kEventParamMouseLocation, typeQDPoint, sizeof input.where, &input.where);
        SetEventParameter(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, sizeof input.wheelAxis, &input.wheelAxis);
        SetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, sizeof input.wheelDelta, &input.wheelDelta);
        break;
    case DisplayInputKind::KeyDown:
    case DisplayInputKind::KeyRepeat:
    case DisplayInputKind::KeyUp:
        SetKeyParams(event, input);
        break;
    case DisplayInputKind::Text: {
        const std::vector<UniChar> text = ToUTF16(input.text, sizeof input.text);
        SetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, uint32_t(text.size() * sizeof(UniChar)),
                          text.data());
        break;
    }
    case DisplayInputKind::WindowMoved:
    case DisplayInputKind::WindowResized:
        SetBoundsChange(event, input);
        break;
    case DisplayInputKind::OpenDocuments: {
        const OSType eventClass = FOUR_CHAR_CODE("aevt");
        // Peeked, not taken: the request's paths stay for whoever handles the event.
        const OSType eventID = DisplayOpenRequestHasPaths(input.request) ? FOUR_CHAR_CODE("odoc") : FOUR_CHAR_CODE("oapp");
        SetEventParameter(event, kEventParamAEEventClass, typeType, sizeof eventClass, &eventClass);
        SetEventParameter(event, kEventParamAEEventID, typeType, sizeof eventID, &eventID);
        SetUInt32(event, kEventParamDirectObject, input.request);
        break;
    }
    case DisplayInputKind::FilesDropped:
    case DisplayInputKind::TextDropped:
    case DisplayInputKind::DataDropped:
        SetEventParameter(event, kEventParamMouseLocation, typeQDPoint, sizeof input.where, &input.where);
        SetUInt32(event, kEventParamDirectObject, input.request);
        break;
    case DisplayInputKind::Command: {
        HICommand command{};
        command.attributes = input.window ? kHICommandFromWindow : kHICommandFromMenu;
        command.commandID = input.commandID;
        SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
        break;
    }
    default:
        break;
    }
    return event;
}

OSStatus DispatchDisplayInput(const DisplayInputRec& input)
{
    EventRef event = CreateEventFromDisplayInput(input);
    if (!event)
        return errInvalidWindowRef;
    const OSStatus result = SendEventToEventTarget(event, GetEventDispatcherTarget());
    ReleaseEvent(event);
    return result;
}

namespace {

OSStatus RequestQuit();

// Sends the chosen item's command; an enabled 'quit' item nobody handled is the application's quit
// request, as when the command comes posted.
void ChooseMenuItem(SInt32 selection)
{
    if (SendMenuItemCommand(selection) != eventNotHandledErr)
        return;
    const MenuRef menu = GetMenuHandle(static_cast<MenuID>(selection >> 16));
    const MenuItemIndex item = static_cast<MenuItemIndex>(selection & 0xFFFF);
    MenuCommand command = 0;
    GetMenuItemCommandID(menu, item, &command);
    if (command == kHICommandQuit && IsMenuItemEnabled(menu, item))   // its update status may have disabled it
        RequestQuit();
}

// The Menu Manager's share of dispatch: a press on the menu bar tracks it, a key with command that is an
// item's equivalent is that item's command (its update-status pass decides whether it is enabled now),
// and a menu command by id names the bar's item with that id. Answers eventNotHandledErr for anything
// else.
OSStatus DeliverToMenus(EventRef event, uint32_t eventClass, uint32_t kind)
{
    if (eventClass == kEventClassMouse && kind == kEventMouseDown) {
        Point where = {0, 0};
        uint16_t button = kMouseButtonPrimary;
        GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where);
        GetEventParameter(event, kEventParamMouseButton, typeMouseButton, nullptr, sizeof button, nullptr, &button);
        if (button != kMouseButtonPrimary || where.v < 0 || where.v >= GetMBarHeight() || MenuBarIndexAt(where) == 0)
            return eventNotHandledErr;
        if (const SInt32 selection = MenuSelect(where))
            ChooseMenuItem(selection);
        return noErr;
    }
    if (eventClass == kEventClassKeyboard && kind == kEventRawKeyDown) {
        uint32_t modifiers = 0;
        char ch = 0;
        GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
        GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, 1, nullptr, &ch);
        if (!(modifiers & cmdKey) || ch == 0)
            return eventNotHandledErr;
        const SInt32 selection = MenuKeyWithModifiers(ch, static_cast<UInt16>(modifiers));
        if (selection == 0)
            return eventNotHandledErr;
        ChooseMenuItem(selection);   // an item its update status disables takes the key all the same
        return noErr;
    }
    return eventNotHandledErr;
}

// A menu command by id alone gets the bar's item with that id, so update status can disable it.
void NameMenuItem(EventRef event)
{
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command) != noErr ||
        !(command.attributes & kHICommandFromMenu) || command.menu.menuRef)
        return;
    if (GetIndMenuItemWithCommandID(nullptr, command.commandID, 1, &command.menu.menuRef, &command.menu.menuItemIndex) == noErr)
        SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
}

// A bounds-changed event reaching the dispatcher comes from the window manager (the toolbox's own changes
// go straight to the window): the native window is there already, so the record takes the new content
// bounds before anyone hears of it, and the event then carries what changed (attributes) and the bounds
// before. False when the toolbox cannot take the size: the native window is put back where the record has
// it and nobody hears of the change.
bool TakeWindowManagerBounds(EventRef event)
{
    const WindowRef window = WindowOf(event);
    Rect current{}, previous{};
    if (window == 0 ||
        GetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof current, nullptr, &current) != noErr ||
        GetWindowBounds(window, kWindowContentRgn, &previous) != noErr || EqualRect(&current, &previous))
        return true;
    if (PlaceWindowFromDisplay(window, &current) != noErr) {
        DisplaySetWindowBounds(window, &previous);
        return false;
    }
    uint32_t attributes = 0;
    if (current.bottom - current.top != previous.bottom - previous.top || current.right - current.left != previous.right - previous.left)
        attributes |= kWindowBoundsChangeSizeChanged;
    if (current.top != previous.top || current.left != previous.left)
        attributes |= kWindowBoundsChangeOriginChanged;
    SetUInt32(event, kEventParamAttributes, attributes);
    SetEventParameter(event, kEventParamOriginalBounds, typeQDRectangle, sizeof previous, &previous);
    SetEventParameter(event, kEventParamPreviousBounds, typeQDRectangle, sizeof previous, &previous);
    return true;
}

// A window's activation reaching the dispatcher comes from the window manager (the toolbox's own go
// straight to the window): a shown window that is not active yet comes to the front of its layer, as a
// click on it would bring it, and hears of it through the activation that follows; one already active
// hears nothing more. False for anything else (a hidden window, a deactivation), which goes on as it came.
bool TakeWindowManagerActivation(EventRef event)
{
    const WindowRef window = WindowOf(event);
    if (window == 0 || !IsWindowVisible(window))
        return false;
    if (!IsWindowActive(window))
        SelectWindow(window);
    return true;
}

bool IsQuitCommand(EventRef event)
{
    HICommand command{};
    return GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command) == noErr &&
           command.commandID == kHICommandQuit;
}

// A quit request nobody handled (the desktop's, or the command 'quit'): the application's quit Apple event
// when it has a handler for it, which decides (it may ask about unsaved documents, and the user may
// cancel); without one the application loop simply ends.
OSStatus RequestQuit()
{
    if (!AEHasEventHandler(kCoreEventClass, kAEQuitApplication)) {
        QuitApplicationEventLoop();
        return noErr;
    }
    AppleEvent quit{typeNull, nullptr};
    if (AECreateAppleEvent(kCoreEventClass, kAEQuitApplication, nullptr, kAutoGenerateReturnID, kAnyTransactionID,
                           &quit) == noErr) {
        AESend(&quit, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);
        AEDisposeDesc(&quit);
    }
    return noErr;
}

// The desktop's request to open documents, nobody having taken it: the Apple event it stands for ('odoc'
// with the request's absolute paths as text items, or 'oapp') goes to the application's handler when it
// has one; the request's paths are taken either way.
OSStatus SendDesktopAppleEvent(EventRef event)
{
    uint32_t request = 0, eventID = 0;
    GetEventParameter(event, kEventParamDirectObject, typeUInt32, nullptr, sizeof request, nullptr, &request);
    GetEventParameter(event, kEventParamAEEventID, typeType, nullptr, sizeof eventID, nullptr, &eventID);
    const std::vector<std::string> paths = DisplayTakeOpenRequest(request);
    if (!AEHasEventHandler(kCoreEventClass, eventID))
        return eventNotHandledErr;
    AppleEvent appleEvent{typeNull, nullptr};
    if (AECreateAppleEvent(kCoreEventClass, eventID, nullptr, kAutoGenerateReturnID, kAnyTransactionID, &appleEvent) != noErr)
        return eventNotHandledErr;
    if (eventID == kAEOpenDocuments) {
        AEDescList list{typeNull, nullptr};
        AECreateList(nullptr, 0, false, &list);
        for (const std::string& path : paths)
            AEPutPtr(&list, 0, FOUR_CHAR_CODE("TEXT"), path.data(), static_cast<Size>(path.size()));
        AEPutParamDesc(&appleEvent, keyDirectObject, &list);
        AEDisposeDesc(&list);
    }
    AESend(&appleEvent, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);
    AEDisposeDesc(&appleEvent);
    return noErr;
}

// Files (text, data) dropped from the desktop, nobody having taken the event: the Drag Manager's drop on the window
// (refused with a beep inside a modal loop for another window). The request's paths are taken either way.
OSStatus ReceiveDesktopDrop(EventRef event, bool refused)
{
    uint32_t request = 0, modifiers = 0;
    Point where = {0, 0};
    GetEventParameter(event, kEventParamDirectObject, typeUInt32, nullptr, sizeof request, nullptr, &request);
    GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
    GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where);
    if (GetEventKind(event) == kEventDesktopTextDropped) {
        const std::string bytes = DisplayTakeDroppedText(request);
        if (refused) {
            SysBeep(1);
            return eventNotHandledErr;
        }
        DragReceiveDesktopText(WindowOf(event), where, EventModifiers(modifiers), bytes);
        return noErr;
    }
    if (GetEventKind(event) == kEventDesktopDataDropped) {
        const DisplayDroppedDataRec data = DisplayTakeDroppedData(request);
        if (refused) {
            SysBeep(1);
            return eventNotHandledErr;
        }
        DragReceiveDesktopData(WindowOf(event), where, EventModifiers(modifiers), data.type, data.bytes);
        return noErr;
    }
    const std::vector<std::string> paths = DisplayTakeOpenRequest(request);
    if (refused) {
        SysBeep(1);
        return eventNotHandledErr;
    }
    DragReceiveDesktopFiles(WindowOf(event), where, EventModifiers(modifiers), paths);
    return noErr;
}

bool IsMenuCommand(EventRef event)
{
    HICommand command{};
    return GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command) == noErr &&
           (command.attributes & kHICommandFromMenu);
}

// After a move over a window, that window sets its cursor.
void SendCursorChange(EventRef moved)
{
    const WindowRef window = WindowOf(moved);
    if (!window || !IsValidWindowRef(window))
        return;
    EventRef change = Recast(moved, kEventClassWindow, kEventWindowCursorChange);
    SetEventParameter(change, kEventParamDirectObject, typeWindowRef, sizeof window, &window);
    SendEventToEventTarget(change, GetWindowEventTarget(window));
    ReleaseEvent(change);
}

}  // namespace

OSStatus DeliverDispatchedEvent(EventRef event)
{
    EventTargetRef target = nullptr;
    if (GetEventParameter(event, kEventParamPostTarget, typeEventTargetRef, nullptr, sizeof target, nullptr, &target) != noErr ||
        !IsLiveEventTarget(target))
        target = GetApplicationEventTarget();   // posted for no target, or for one disposed of since
    const uint32_t eventClass = GetEventClass(event), kind = GetEventKind(event);

    // The menus come first, modal loop or not: inside one they offer only what its window handles.
    if (const OSStatus menus = DeliverToMenus(event, eventClass, kind); menus != eventNotHandledErr)
        return menus;

    const WindowRef modal = GetModalLoopWindow();
    if (eventClass == kEventClassDesktopDrop && modal != 0 && WindowOf(event) != modal)
        return ReceiveDesktopDrop(event, true);
    if (modal != 0 && (IsMouse(eventClass) || eventClass == kEventClassKeyboard || eventClass == kEventClassTextInput) &&
        WindowOf(event) != modal) {
        if (IsPressOrKey(eventClass, kind))
            SysBeep(1);
        return eventNotHandledErr;
    }

    if (eventClass == kEventClassMouse && kind == kEventMouseDown) {
        uint16_t button = kMouseButtonPrimary;
        GetEventParameter(event, kEventParamMouseButton, typeMouseButton, nullptr, sizeof button, nullptr, &button);
        uint32_t modifiers = 0;
        GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
        // A control-click asks for the contextual menu as the secondary button does.
        if (button == kMouseButtonSecondary || (button == kMouseButtonPrimary && (modifiers & controlKey))) {
            const OSStatus result = SendCopy(event, kEventClassWindow, kEventWindowContextualMenuSelect, target);
            if (result != eventNotHandledErr)
                return result;
        }
    }
    if (eventClass == kEventClassCommand && kind == kEventCommandProcess && IsMenuCommand(event)) {
        NameMenuItem(event);
        const OSStatus result = SendMenuCommandEvent(event);   // to the user focus, after update status
        return result == eventNotHandledErr && IsQuitCommand(event) ? RequestQuit() : result;
    }
    if (eventClass == kEventClassApplication && kind == kEventAppAvailableWindowBoundsChanged)
        QDResetScreenDevices();
    if (eventClass == kEventClassWindow && kind == kEventWindowBoundsChanged && !TakeWindowManagerBounds(event))
        return eventNotHandledErr;
    if (eventClass == kEventClassWindow && kind == kEventWindowHandleActivate && TakeWindowManagerActivation(event))
        return noErr;

    OSStatus result = SendEventToEventTarget(event, target);
    if (eventClass == kEventClassMouse && kind == kEventMouseMoved)
        SendCursorChange(event);
    if (result == eventNotHandledErr && eventClass == kEventClassKeyboard &&
        (kind == kEventRawKeyDown || kind == kEventRawKeyRepeat))
        result = SendKeyText(event, target);
    if (result == eventNotHandledErr && ((eventClass == kEventClassApplication && kind == kEventAppQuit) ||
                                         (eventClass == kEventClassCommand && kind == kEventCommandProcess &&
                                          IsQuitCommand(event))))
        result = RequestQuit();
    if (result == eventNotHandledErr && eventClass == kEventClassAppleEvent && kind == kEventAppleEvent)
        result = SendDesktopAppleEvent(event);
    if (result == eventNotHandledErr && eventClass == kEventClassAppleEvent && kind == kEventExternalAppleEvents) {
        AEProcessExternalEvents();
        result = noErr;
    }
    if (result == eventNotHandledErr && eventClass == kEventClassDesktopDrop
        && (kind == kEventDesktopFilesDropped || kind == kEventDesktopTextDropped || kind == kEventDesktopDataDropped))
        result = ReceiveDesktopDrop(event, false);
    return result;
}
