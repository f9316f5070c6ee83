// DialogLifeCycle.cpp - opening, showing, running and closing toolkit dialogs; remembered corners.
#include "framework/dialogs/DialogLifeCycle.h"

#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "framework/dialogs/DialogClass.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/Panels.h"
#include "framework/dialogs/TextItems.h"
#include "shell/Shell.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/Windows.h"

#include <cstring>
#include <string>

// Opens, shows, runs and closes dialog windows, and keeps the corner each one last had on screen.
// GetADialog creates the window, has GetItems build its data record from a resource, then attaches
// that record to the window's state, where GetDialogData finds it for the other functions.
// ShowADialog and CloseADialog share the count of shown dialogs, so a dialog is shown before
// RunDialog and closed afterwards through CloseADialog. DialogCorners outlives the windows:
// closing writes it and the next opening reads it.
Handle DialogCorners;
int16_t numDialogsOpen;
uint8_t inOurDialog;

const EventTypeSpec kDialogCommandEvents[1] = {{kEventClassCommand, kEventCommandProcess}};
const EventTypeSpec kDialogCursorEvents[1] = {{kEventClassWindow, kEventWindowCursorChange}};
const EventTypeSpec kFieldCursorEvents[1] = {{kEventClassControl, kEventControlSetCursor}};

namespace {

// Dialog 1595 has a window of its own but the items, signature and corner of 1594.
constexpr int16_t kSharedItemsDialog = 1595;
constexpr int16_t kSharedItemsSource = 1594;

// A missing handle, or one too short to hold the count, reads as an empty list, so callers can
// loop without testing DialogCorners themselves.
int16_t CornerCount()
{
    if (!DialogCorners || GetHandleSize(DialogCorners) < 2)
        return 0;
    int16_t count = 0;
    std::memcpy(&count, *DialogCorners, 2);
    return count;
}

// Needs a non-null DialogCorners. The address is worked out afresh on each call because resizing
// the handle can move its block.
DialogCornerEntry* CornerEntries() { return reinterpret_cast<DialogCornerEntry*>(*DialogCorners + 2); }

}  // namespace

DialogDataHandle GetDialogData(WindowRef window)
{
    // classData means something different for each window class, so the class procedure is
    // compared before the handle is taken for dialog data.
    WStateHandle state = GetWindowState(window);
    if (!state || (**state).classProc != ProcedureID(DialogWindClass))
        return nullptr;
    return DialogDataHandle((**state).classData);
}

int16_t GetADialog(int16_t dialogNumber, WindowRef* out, int16_t)
{
    if (out)
        *out = 0;
    KeyScript(int16_t(currentScript));
    WindowCreationRec rec{};
    // Provisional size; SizeWindow below sets the real one once the description has been read.
    rec.docHeight = 5000;
    rec.docWidth = 5000;
    rec.kind = kWindowKindDialog;
    rec.dialogNumber = dialogNumber;
    if (!DialogWindClass(kMsgNew, 0, &rec) || !rec.window)
        return 0;
    const WindowRef window = rec.window;
    // The window is made as 1595, but from here on 1594 selects the description and becomes
    // dialogID, so both dialogs read and write the same remembered corner.
    if (dialogNumber == kSharedItemsDialog)
        dialogNumber = kSharedItemsSource;
    InstallWindowEventHandler(window, DialogCursorHandler, 1, kDialogCursorEvents,
                              reinterpret_cast<void*>(uintptr_t(window)), nullptr);
    SetPortWindowPort(window);

    DialogDataHandle data = GetItems(window, dialogNumber);
    if (!data) {
        // A dialog without its description cannot be used: nothing of it stays.
        DialogWindClass(kMsgClose, window, nullptr);
        return 0;
    }
    // Until this store GetDialogData cannot reach the new record, which is why GetItems passes the
    // handle itself to InstallItem. The edit-command handler looks its data up through the window,
    // so it is installed only afterwards.
    WStateHandle state = GetWindowState(window);
    (**state).classData = Handle(data);
    InstallWindowEventHandler(window, CutCopyPasteHandler, 1, kDialogCommandEvents,
                              reinterpret_cast<void*>(uintptr_t(window)), nullptr);

    Rect r = {0, 0, (**data).dialogHeight, (**data).dialogWidth};
    CenterOnMainScreen(&r, 1);
    Point corner = {r.top, r.left};
    // A remembered corner replaces only the position; the size still comes from the centred
    // rectangle.
    Point remembered{};
    if (GetDialogCorner((**data).dialogID, &remembered))
        corner = remembered;
    (**data).windowHeight = int16_t(r.bottom - r.top + 1);
    (**data).windowWidth = int16_t(r.right - r.left + 1);
    MoveWindow(window, corner.h, corner.v, false);
    SizeWindow(window, (**data).windowWidth, (**data).windowHeight, true);

    if (out)
        *out = window;
    // Counted only on success and balanced by CloseADialog. The failure path above closes the
    // window through DialogWindClass directly, so it leaves the count alone.
    ++gSavedDataCnt;
    return 1;
}

DialogDataHandle GetItems(WindowRef window, int16_t dialogNumber)
{
    Handle resource = GetResource(kDialogDescResType, dialogNumber);
    if (!resource)
        return nullptr;
    HNoPurge(resource);
    // The parser gets a raw pointer into the resource, so the block must neither move nor be
    // purged while it reads. The resource is released before the result is checked, so each way
    // out leaves nothing held.
    HLock(resource);
    DialogDescription description;
    std::string error;
    const bool readable = ReadDialogDescription(reinterpret_cast<const uint8_t*>(*resource),
                                                size_t(GetHandleSize(resource)), false, &description, &error);
    HUnlock(resource);
    HPurge(resource);
    ReleaseResource(resource);
    // itemNumber is a single byte, so 255 is the highest number an item can carry; a 256th would
    // wrap to 0.
    if (!readable || description.items.empty() || description.items.size() > 255)
        return nullptr;

    DialogDataHandle data = NewDialogData(int16_t(description.items.size()));
    if (!data)
        return nullptr;
    (**data).window = window;
    (**data).dialogWidth = description.width;
    (**data).dialogHeight = description.height;
    (**data).dialogID = dialogNumber;
    // One item at a time: an item's installation sees the items before it complete, those after empty.
    for (int16_t i = 1; i <= (**data).itemCount; ++i) {
        // Items are numbered from 1 but the description's vector from 0: item 1 is filled from
        // items[0].
        FillItemFromDescription(DialogItem(data, i), description.items[size_t(i) - 1]);
        InstallItem(window, data, i);
        DialogItem(data, i)->itemNumber = uint8_t(i);
    }
    // The help button has a signature and id of its own and is not among the numbered items, so it
    // is hooked up separately. A dialog without one is still valid.
    const ControlID helpID = {kHelpButtonSignature, kHelpButtonID};
    ControlRef help = 0;
    if (GetControlByID(window, &helpID, &help) == noErr && help)
        InstallControlEventHandler(help, GenericClickHandler, 1, kItemHitEvents, DialogUserData(data), nullptr);
    return data;
}

int16_t ShowADialog(WindowRef window)
{
    ++numDialogsOpen;
    SetFractEnable(false);
    ShowWindow(window);
    SelectWindow(window);
    Rect port{};
    GetWindowPortBounds(window, &port);
    InvalWindowRect(window, &port);
    // When a panel is showing, its first text field gets the focus rather than one of the
    // enclosing dialog's.
    DialogDataHandle panel = GetCurrentPanelData(window);
    DialogDataHandle data = panel ? panel : GetDialogData(window);
    if (data)
        SelectFirstTextItem(data);
    return 1;
}

void RunDialog(WindowRef window)
{
    DialogDataHandle data = GetDialogData(window);
    if (!data)
        return;
    (**data).running = 1;
    inOurDialog = 1;
    RunAppModalLoopForWindow(window);
    inOurDialog = 0;
    // The loop also ends when input runs out (an unscripted dialog): the window may be gone by then.
    data = GetDialogData(window);
    if (data)
        SaveCurrentTextItem(data);
}

int16_t CloseADialog(WindowRef window)
{
    DialogDataHandle data = GetDialogData(window);
    // Visibility and corner are both read before the close message, since the window cannot be
    // asked afterwards.
    const bool shown = IsWindowVisible(window);
    if (data) {
        Point corner = {0, 0};
        // Local (0, 0) is the content's top left, so this yields its global position, the same
        // point MoveWindow is given on the next opening.
        WindowLocalToGlobal(window, &corner);
        SetDialogCorner((**data).dialogID, corner);
    }
    const int16_t answer = DialogWindClass(kMsgClose, window, nullptr);
    // Only a dialog that was visible gives back its count. With two shown, the first close leaves
    // 1 and fractional widths stay off; the second reaches 0 and turns them on again.
    if (shown && numDialogsOpen > 0 && --numDialogsOpen == 0)
        SetFractEnable(true);
    --gSavedDataCnt;
    return answer;
}

DialogCornerEntry* FindDialogCorner(int16_t dialogNumber)
{
    const int16_t count = CornerCount();
    for (int16_t i = 0; i < count; ++i)
        if (CornerEntries()[i].dialogID == dialogNumber)
            return CornerEntries() + i;
    return nullptr;
}

int16_t GetDialogCorner(int16_t dialogNumber, Point* out)
{
    const DialogCornerEntry* entry = FindDialogCorner(dialogNumber);
    if (!entry)
        return 0;
    // A null out makes this a plain test for whether a corner is remembered.
    if (out)
        *out = entry->corner;
    return 1;
}

void SetDialogCorner(int16_t dialogNumber, Point corner)
{
    // The list starts as just its two count bytes, zeroed, which CornerCount reads as no entries.
    if (!DialogCorners) {
        DialogCorners = NewZeroHandle(2);
        if (!DialogCorners)
            return;
    }
    if (DialogCornerEntry* entry = FindDialogCorner(dialogNumber)) {
        entry->corner = corner;
        return;
    }
    const int16_t count = CornerCount();
    // Room for the count and one more 6-byte entry: with 2 entries stored the handle grows from 14
    // to 20 bytes. If that fails, the count is still the old one and the list stays readable.
    SetHandleSize(DialogCorners, Size(2 + (count + 1) * sizeof(DialogCornerEntry)));
    if (MemError() != noErr)
        return;   // not remembered: the next opening centres the dialog
    CornerEntries()[count] = DialogCornerEntry{dialogNumber, corner};
    // The count is raised only after the new entry is written, so it never covers an unfilled
    // slot.
    const int16_t grown = int16_t(count + 1);
    std::memcpy(*DialogCorners, &grown, 2);
}

void DisposeItems(DialogDataHandle data)
{
    if (!data || !IsValidHdl(Handle(data)))
        return;
    // What hangs from the record goes first, because the panel list and the counters' records are
    // reached through it.
    if ((**data).isPanelDialog)
        DeleteHandle((**data).panels);
    ReleaseItemRecords(data);
    DeleteHandle(Handle(data));
}

Boolean FakeDialogProc(DialogRef, EventRecord* event, DialogItemIndex* itemHit)
{
    if (event)
        event->what = nullEvent;
    if (itemHit)
        *itemHit = 2;
    return true;
}

OSStatus CutCopyPasteHandler(EventHandlerCallRef call, EventRef event, void* userData)
{
    const auto window = WindowRef(uintptr_t(userData));
    if (GetEventClass(event) != kEventClassCommand || GetEventKind(event) != kEventCommandProcess)
        return eventNotHandledErr;
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command))
        return eventNotHandledErr;
    // Copy is left to the field, as it does not alter the text.
    if (command.commandID != FOUR_CHAR_CODE("cut ") && command.commandID != FOUR_CHAR_CODE("past"))
        return eventNotHandledErr;
    // The field focused may be one of the panel shown.
    DialogDataHandle data = GetCurrentPanelData(window);
    if (!data)
        data = GetDialogData(window);
    ControlRef focus = 0;
    if (!data || GetKeyboardFocus(window, &focus) != noErr || !focus || !GetCurrentTextItem(data))
        return eventNotHandledErr;
    // What the field holds before the edit is what it goes back to when the result is too long to keep.
    SaveCurrentTextItem(data);
    // Runs the field's own cut or paste now, so that the save below sees the edited text.
    const OSStatus status = CallNextEventHandler(call, event);
    // The handle is tested again because the nested handlers may have disposed of the data.
    if (IsValidHdl(Handle(data))) {
        (**data).changed = 1;
        SaveCurrentTextItem(data);
    }
    return status;
}

OSStatus DialogCursorHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    Point where{};
    WindowRef window = 0;
    uint32_t modifiers = 0;
    if (OSStatus err = GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr,
                                         &where))
        return err;
    if (OSStatus err = GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof window,
                                         nullptr, &window))
        return err;
    if (OSStatus err = GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers,
                                         nullptr, &modifiers))
        return err;
    if (window != WindowRef(uintptr_t(userData)) || !IsValidWindowRef(window))
        return eventNotHandledErr;
    SetPortWindowPort(window);
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    // Global to content coordinates, v before h: a mouse at v 70, h 130 over content at top 50,
    // left 100 becomes (20, 30).
    const Point local = {int16_t(where.v - content.top), int16_t(where.h - content.left)};
    ControlPartCode part = 0;
    Boolean set = false;
    if (const ControlRef control = FindControlUnderMouse(local, window, &part))
        if (HandleControlSetCursor(control, local, EventModifiers(modifiers), &set) != noErr)
            set = false;
    if (!set)
        SetThemeCursor(kThemeArrowCursor);
    return noErr;
}

OSStatus EditTextCursorHandler(EventHandlerCallRef, EventRef, void* userData)
{
    const auto control = ControlRef(uintptr_t(userData));
    if (!IsControlActive(control))
        return eventNotHandledErr;   // no cursor set: the window's handler shows the arrow
    SetThemeCursor(kThemeIBeamCursor);
    return noErr;
}
