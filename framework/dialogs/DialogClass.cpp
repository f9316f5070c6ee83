// DialogClass.cpp - the dialog window class, the item click walk and the edit-text key handler.
#include "framework/dialogs/DialogClass.h"

#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/Panels.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cstring>
#include <new>

// Answers the class messages of dialog windows and turns mouse, control and key events into work
// on dialog items. A press runs from DialogMouseHandler through SendClick, which builds the click
// record, to DialogWindClass, Click and ClickDialogItems, where the item procedures get it. The
// window's reference constant leads to a state record whose classData holds the dialog data; New
// builds that chain and Close takes it down. dialogTrashed is state shared with the item
// procedures: it is cleared before each call, and nonzero afterwards means that the items no
// longer exist.
int16_t dialogTrashed;

// A press on a control can arrive as a control click instead of a mouse down, so both are listened
// for. New passes the count 2 as a literal, which must match this table.
const EventTypeSpec kDialogMouseEvents[2] = {
    {kEventClassMouse, kEventMouseDown},
    {kEventClassControl, kEventControlClick},
};

namespace {

// rec->window is set only on success. If the state record cannot be allocated the window is
// disposed of again, so a failure leaves nothing behind.
int16_t New(WindowCreationRec* rec)
{
    if (!rec)
        return 0;
    WindowRef window = 0;
    if (!GetANewWindow(rec->dialogNumber, kWindowKindDialog, &window) || !window)
        return 0;
    SetPortWindowPort(window);
    TextFont(systemFont);
    TextSize(12);
    WStateHandle state(NewHandleClear(sizeof(WStateRec)));
    if (!state) {
        DisposeOfAWindow(window);
        return 0;
    }
    // The handle is only zeroed memory; the record has to be constructed in it before
    // InitWStateData fills it, or the constructor would overwrite those fields.
    new (*state) WStateRec();
    InitWStateData(state, rec);
    (**state).classProc = ProcedureID(DialogWindClass);
    SetWRefCon(window, state.Id());
    Rect port{};
    GetWindowPortBounds(window, &port);
    (**state).viewRect = port;
    (**state).activeRect = port;
    (**state).docIndex = -1;
    // A null window to go behind means the very back of the window order.
    SendBehind(window, 0);
    // The handler gets the window, not the dialog data, because classData is not filled here yet;
    // DialogMouseHandler looks the data up again at each event.
    InstallWindowEventHandler(window, DialogMouseHandler, 2, kDialogMouseEvents,
                              reinterpret_cast<void*>(uintptr_t(window)), nullptr);
    rec->window = window;
    return 1;
}

int16_t Close(DocWindow window)
{
    if (!window)
        return 0;
    // Clearing the focus can raise a focus event that saves or validates the field, so it comes
    // first, while the items and the state still exist.
    ClearKeyboardFocus(window);
    HideWindow(window);
    if (WStateHandle state = GetWindowState(window)) {
        DisposeItems(DialogDataHandle((**state).classData));
        (**state).classData = nullptr;
        // The reference constant is cleared before the state is released, so that a later lookup
        // through the window finds nothing rather than a disposed handle.
        SetWRefCon(window, 0);
        DisposeHandle(state);
    }
    DisposeOfAWindow(window);
    return 1;
}

// Null until dialog data is attached to the window. While Click serves a panel, classData is the
// panel's data and this answers that.
DialogDataHandle DataOf(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? DialogDataHandle((**state).classData) : nullptr;
}

int16_t Click(DocWindow window, ClickRec* click)
{
    WStateHandle state = GetWindowState(window);
    DialogDataHandle data = DataOf(window);
    if (!state || !data || !click)
        return 1;
    SetPortWindowPort(window);
    Rect content{};
    // The position arrives in global coordinates and is changed in place, so a record must pass
    // through here only once. With the content at left 100 and top 50, a press at h 130, v 70
    // becomes h 30, v 20.
    if (GetWindowBounds(window, kWindowContentRgn, &content) == noErr) {
        click->where.h = int16_t(click->where.h - content.left);
        click->where.v = int16_t(click->where.v - content.top);
    }
    // Taken before the procedures run, so that a dialog ended by this click can be told from one
    // that was not running at all.
    const bool wasRunning = (**data).running != 0;
    ClickDialogItems(window, data, click, 0);
    // The dialog's own items come first, then those of the current panel. classData is switched to
    // the panel meanwhile, so that code looking up the data by window finds the panel's items.
    if (DialogDataHandle panel = GetCurrentPanelData(window)) {
        if (IsValidHdl(Handle(panel)) && (state = GetWindowState(window))) {
            (**state).classData = Handle(panel);
            ClickDialogItems(window, panel, click, 0);
            // An item procedure may have closed the window, so the state is fetched again before
            // the dialog's data is put back.
            if ((state = GetWindowState(window)))
                (**state).classData = Handle(data);
        }
    }
    // An item procedure that ended a running dialog also ends its modal loop.
    if (wasRunning && IsValidHdl(Handle(data)) && (**data).running == 0 && IsValidWindowRef(window))
        QuitAppModalLoopForWindow(window);
    return 1;
}

// The current panel's procedures go before the dialog's. scroll also decides the type behind
// message: a ScrollRec when true, a Point when false.
int16_t CallOwnerProc(DocWindow window, void* message, bool scroll)
{
    SetPortWindowPort(window);
    DialogDataHandle data = GetCurrentPanelData(window);
    if (!data)
        data = DataOf(window);
    if (!data)
        return 1;
    Stop_Watch(kThemeArrowCursor);
    if (scroll) {
        if (auto* proc = ProcedureOf<DialogScrollProc>((**data).scrollProc))
            proc(window, static_cast<ScrollRec*>(message));
    } else if (auto* proc = ProcedureOf<DialogMouseMovedProc>((**data).mouseMovedProc)) {
        proc(window, static_cast<Point*>(message));
    }
    return 1;
}

// Items whose controls report no clicks of their own, so that the class offers them the press.
bool ClickedByClass(uint8_t kind)
{
    // A new item kind whose control reports no clicks has to be listed here, or DialogMouseHandler
    // will leave presses on it to the control.
    switch (kind) {
    case kItemStaticText:
    case kItemIcon:
    case kItemSmallIcon:
    case kItemPicture:
    case kItemBorder:
    case kItemToggle:
    case kItemGather:
    case kItemStringText:
        return true;
    default:
        return false;
    }
}

OSStatus SendClick(WindowRef window, EventRef event)
{
    ClickRec click{};
    Point where{};
    GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where);
    // A click count of 1 stands if the event carries none.
    uint32_t modifiers = 0, count = 1;
    GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
    GetEventParameter(event, kEventParamClickCount, typeUInt32, nullptr, sizeof count, nullptr, &count);
    click.where = where;
    click.modifiers = uint16_t(modifiers);
    // Event times are in seconds and click times in ticks of 1/60 second, rounded to the nearest:
    // 2.51 seconds is 150.6 ticks and gives 151.
    click.when = uint32_t(GetEventTime(event) * 60 + 0.5);
    click.window = window;
    click.clickCount = count;
    click.event.what = mouseDown;
    click.event.when = click.when;
    click.event.where = where;
    click.event.modifiers = uint16_t(modifiers);
    DialogWindClass(kMsgClick, window, &click);
    return noErr;
}

}  // namespace

// The type behind data depends on the message: a WindowCreationRec for kMsgNew, a ClickRec for
// kMsgClick, a ScrollRec for kMsgScroll and a Point for kMsgMouseMoved. A message not listed
// answers 0.
int16_t DialogWindClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
        return New(static_cast<WindowCreationRec*>(data));
    case kMsgClose:
        return Close(window);
    case kMsgDrawContent:
        return 1;
    case kMsgClick:
        return Click(window, static_cast<ClickRec*>(data));
    case kMsgDragWindow:
    case kMsgZoom:
        SysBeep(1);
        return 1;
    case kMsgActivate:
    case kMsgDeactivate:
        SetPortWindowPort(window);
        return 1;
    case kMsgScroll:
        return CallOwnerProc(window, data, true);
    case kMsgMouseMoved:
        return CallOwnerProc(window, data, false);
    default:
        return 0;
    }
}

// Items are tried in number order. Where they overlap, a procedure that answers 0 lets the press
// fall through to the next item under it, and the first nonzero answer ends the walk.
void ClickDialogItems(WindowRef, DialogDataHandle data, ClickRec* click, int16_t)
{
    if (!data || !click)
        return;
    // item points into the dialog data, so the data must not move during the walk.
    const SignedByte saved = HGetState(Handle(data));
    HLock(Handle(data));
    for (int16_t i = 1; i <= (**data).itemCount; ++i) {
        DialogItemRec* item = DialogItem(data, i);
        ItemClickProc* proc = ItemClickProcOf(item->clickProc);
        if (!proc || !PtInRect(click->where, &item->rect))
            continue;
        // Set before the procedure runs, so it holds even if that answers 0. Pressing the default
        // button alone does not count as a change.
        if (item->kind != kItemDefaultButton)
            (**data).changed = 1;
        dialogTrashed = 0;
        if (!proc(data, i, click))
            continue;
        if (dialogTrashed)
            return;   // the panel that held these items is gone: nothing of them may be touched
        // If the procedure has already ended the dialog, running is no longer 1 and the endItem it
        // left stands.
        if ((**data).running == 1)
            (**data).endItem = i;
        break;
    }
    HSetState(Handle(data), saved);
}

namespace {

// Lists the exceptions, so Delete and any key not named here count as editing. Key codes are
// compared, not characters.
bool IsEditingKey(EventRef event)
{
    uint32_t keyCode = 0;
    GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof keyCode, nullptr, &keyCode);
    switch (keyCode) {
    case kVK_Return:
    case kVK_ANSI_KeypadEnter:
    case kVK_Tab:
    case kVK_Escape:
    case kVK_LeftArrow:
    case kVK_RightArrow:
    case kVK_UpArrow:
    case kVK_DownArrow:
    case kVK_Home:
    case kVK_End:
    case kVK_PageUp:
    case kVK_PageDown:
        return false;
    default:
        return true;
    }
}

}  // namespace

// Only watches: each path answers eventNotHandledErr, so the field still receives its keys. A
// press marks the dialog changed, and a release or a loss of focus takes the text over.
OSStatus GenericKeyHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    DialogDataHandle data = DialogFromUserData(userData);
    if (!data || !IsValidHdl(Handle(data)) || !(**data).window)
        return eventNotHandledErr;
    const uint32_t cls = GetEventClass(event), kind = GetEventKind(event);
    if (cls == kEventClassKeyboard && !IsEditingKey(event))
        return eventNotHandledErr;   // keys that move about or end the dialog edit nothing
    if (cls == kEventClassKeyboard && kind == kEventRawKeyDown) {
        (**data).changed = 1;
    } else if (cls == kEventClassKeyboard && kind == kEventRawKeyUp) {
        ControlRef focus = 0;
        if (GetKeyboardFocus((**data).window, &focus) == noErr && focus) {
            ControlID cid{};
            GetControlID(focus, &cid);
            // The control's text is saved into the item before the key procedure runs, so that the
            // procedure finds what was just typed.
            SaveCurrentTextItem(data);
            if (DialogItemRec* item = DialogItem(data, int16_t(cid.id)))
                if (ItemKeyProc* proc = ItemKeyProcOf(item->keyProc))
                    proc(data, int16_t(cid.id));
        }
    } else if (cls == kEventClassControl && kind == kEventControlSetFocusPart) {
        int16_t part = 0;
        ControlRef control = 0;
        GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr, sizeof part, nullptr, &part);
        GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr, &control);
        // The event names the field that lost the focus, and the window may have none by now. A
        // reference constant of 0 marks a window already closed, whose items must not be saved to.
        if (part == kControlFocusNoPart && control && GetWRefCon(GetControlOwner(control)) != 0) {
            ControlID cid{};
            GetControlID(control, &cid);
            SaveTextItem(data, int16_t(cid.id));
        }
    }
    return eventNotHandledErr;
}

OSStatus DialogMouseHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    const auto window = WindowRef(uintptr_t(userData));
    DialogDataHandle data = DataOf(window);
    if (!data)
        return eventNotHandledErr;
    if (GetEventClass(event) == kEventClassMouse) {
        Point where{};
        GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where);
        Point local = where;
        Rect content{};
        // A press outside the content, such as one in the title bar, is left to the system.
        if (GetWindowBounds(window, kWindowContentRgn, &content) != noErr || !PtInRect(where, &content))
            return eventNotHandledErr;
        // These local coordinates serve only the search for a control; SendClick reads the global
        // position again and Click converts it.
        local.h = int16_t(where.h - content.left);
        local.v = int16_t(where.v - content.top);
        ControlPartCode part = 0;
        const ControlRef under = FindControlUnderMouse(local, window, &part);
        if (under) {
            // An item's control that takes no clicks of its own (a static text, an icon) leaves the press
            // to the items; every other control handles it.
            ControlID cid{};
            GetControlID(under, &cid);
            // Ids are unique only together with a signature: a control from elsewhere may share a
            // number with one of these items, so the item is looked up only if the signature is
            // this dialog's.
            const DialogItemRec* item = cid.signature == ProcIDToSignature((**data).dialogID)
                                            ? DialogItem(data, int16_t(cid.id)) : nullptr;
            if (!item || !ClickedByClass(item->kind))
                return eventNotHandledErr;
        }
        return SendClick(window, event);
    }
    ControlRef control = 0;
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr, &control);
    ControlID cid{};
    // A control click has to name a control of this dialog; one with another signature goes on to
    // its own handling.
    if (!control || GetControlID(control, &cid) != noErr || cid.signature != ProcIDToSignature((**data).dialogID))
        return eventNotHandledErr;
    const DialogItemRec* item = DialogItem(data, int16_t(cid.id));
    if (!item || !ClickedByClass(item->kind))
        return eventNotHandledErr;
    return SendClick(window, event);
}
