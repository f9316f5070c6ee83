// DialogItems.cpp - item installation, the generic control handler and the stock item procedures.
#include "framework/dialogs/DialogItems.h"

#include "framework/Utilities.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogClass.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/ItemDrawing.h"
#include "framework/dialogs/Lister.h"
#include "framework/dialogs/Panels.h"
#include "framework/dialogs/TextItems.h"
#include "framework/dialogs/DialogsPrivate.h"
#include "core/ResourceStrings.h"
#include "core/UnicodeText.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

// Connects each dialog item record to the control, procedures and event handlers its kind needs,
// then turns control events into calls of the item's click procedure. InstallItem finds a control
// by dialog signature and item number and stores it with the procedure IDs in the record.
// GenericClickHandler goes the other way, from the control's ID back to the record. A modal dialog
// ends through two shared fields: endItem names the item, and running drops to 0, which makes the
// handler quit the loop. The remaining functions keep a record and its control in step, or manage
// pop-up menus and tab panes.
int16_t CurrentColor;
int16_t CurrentPattern;
int16_t ColorMenuTitle;
// Menu ID of the last choice made in GenericPopupClick, the high word of the menu result. It tells
// a choice in a submenu from one in the main menu, and keeps its old value when nothing is chosen.
int16_t PopupHValue;

const EventTypeSpec kItemHitEvents[1] = {{kEventClassControl, kEventControlHit}};
// A click event arrives at mouse-down, before any tracking, so panes that do their own tracking
// use it. A hit arrives only after the control has finished tracking.
const EventTypeSpec kItemClickEvents[1] = {{kEventClassControl, kEventControlClick}};
// InstallItem passes the count of this list as a literal 3; change both together.
const EventTypeSpec kTextKeyEvents[3] = {
    {kEventClassKeyboard, kEventRawKeyDown},
    {kEventClassKeyboard, kEventRawKeyUp},
    {kEventClassControl, kEventControlSetFocusPart},
};

namespace {

// GenericClickHandler declines a hit on the control with this signature and ID before any item
// lookup, so the event goes on to the next handler.
constexpr OSType kStandardHandlingSignature = FOUR_CHAR_CODE("1379");
constexpr int32_t kStandardHandlingID = 80;

// A help event: class 'help', kind 'help', parameter 'help' of type 'help' holding the dialog number.
constexpr uint32_t kEventClassHelp = FOUR_CHAR_CODE("help");
constexpr uint32_t kEventHelp = FOUR_CHAR_CODE("help");

// IDs above 1000 stand for the item 1000 lower: 1005 gives item 5, while 5 stays 5 and 1000 stays
// 1000.
int16_t ItemOfControlID(int32_t id) { return int16_t(id > 1000 ? id - 1000 : id); }

// The dialog data travels as the handler's user data. Pass out only when the handler reference
// must be kept, as for user panes.
void InstallList(ControlRef control, const EventTypeSpec* list, uint32_t count, DialogDataHandle data,
                 EventHandlerRef* out = nullptr)
{
    InstallControlEventHandler(control, GenericClickHandler, count, list, DialogUserData(data), out);
}

// Binds the control's bounds and the data's size for a button found in the nib.
void BindButton(WindowRef window, DialogDataHandle data, int16_t n, ControlRef control)
{
    InstallList(control, kItemHitEvents, 1, data);
    SetControlValue(control, int16_t(DialogItem(data, n)->value));
    Rect port{};
    // The right and bottom edges serve as width and height, which holds while the port's top left
    // corner is at 0, 0.
    GetWindowPortBounds(window, &port);
    (**data).dialogWidth = port.right;
    (**data).dialogHeight = port.bottom;
    Rect bounds{};
    GetControlBounds(control, &bounds);
    DialogItem(data, n)->rect = bounds;
}

void FillStaticPopup(ControlRef control, int16_t listID)
{
    MenuRef menu = GetControlPopupMenuHandle(control);
    if (!menu)
        return;
    // The old items go before the string list is looked up, so a missing or empty list leaves an
    // empty menu.
    DeleteMenuItems(menu, 1, CountMenuItems(menu));
    Handle list = GetResource(FOUR_CHAR_CODE("STR#"), listID);
    if (!list || GetHandleSize(list) < 2)
        return;
    // A 'STR#' resource starts with a big-endian 16-bit count: bytes 00 05 give 5 strings. The
    // size test above guarantees that both bytes exist.
    const int16_t count = int16_t((uint8_t((*list)[0]) << 8) | uint8_t((*list)[1]));
    if (count <= 0)
        return;
    SetControl32BitMaximum(control, count);
    for (int16_t i = 1; i <= count; ++i) {
        Str255 text{};
        QVGetIndString(text, listID, i);
        CFStringRef s = CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingUTF8);
        // Bytes that are not valid UTF-8 give no string and are read again as Mac Roman. A lone
        // 8E, for instance, fails as UTF-8 and becomes an e with acute accent.
        if (!s)
            s = CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingMacRoman);
        AppendMenuItemTextWithCFString(menu, s, 0, 0, nullptr);
        if (s)
            CFRelease(s);
    }
    SetControl32BitMaximum(control, count);
}

// The counter's arrows: fitted to the theme's size and bound to the counter.
void InstallArrows(DialogDataHandle data, int16_t n)
{
    ControlRef arrows = FindItemControl(data, n + kCompanionArrowsOffset);
    if (!arrows)
        return;
    Rect b{};
    GetControlBounds(arrows, &b);
    // Fallback size, kept when the theme supplies no metric.
    int32_t h = 22, w = 13;
    GetThemeMetric(kThemeMetricLittleArrowsHeight, &h);
    GetThemeMetric(kThemeMetricLittleArrowsWidth, &w);
    if (b.bottom - b.top < h || b.right - b.left < w) {
        Rect fitted = b;
        fitted.bottom = int16_t(b.bottom + ((b.bottom - b.top) - h) / 2);
        fitted.top = int16_t(fitted.bottom - h);
        fitted.right = int16_t(b.left + w);
        SetControlBounds(arrows, &fitted);
    }
    SetControlAction(arrows, CounterActionProc);
    SetControl32BitMaximum(arrows, 100);
    SetControl32BitMinimum(arrows, -100);
    // An action procedure receives just the control and the part, so the control's reference is
    // its way to the dialog data.
    SetControlReference(arrows, DialogUserData(data));
    DialogItemRec* item = DialogItem(data, n);
    // kItemFlagHasArrows marks auxValue as a control reference; SetItemFlagEX relies on it to hide
    // or disable the arrows along with the field.
    item->flags = uint8_t((item->flags | kItemFlagHasArrows) & ~(kItemFlagDisabled | kItemFlagEnds));
    item->auxValue = int32_t(arrows);
}

void SetUserPaneDraw(ControlRef control, ControlUserPaneDrawUPP proc)
{
    SetControlData(control, 0, kControlUserPaneDrawProcTag, sizeof proc, &proc);
}

}  // namespace

// The signature is derived from the dialog's number, so equal item numbers in different dialogs
// stay apart. Answers 0 for null data or when the window has no such control; callers treat 0 as
// an item without a control.
ControlRef FindItemControl(DialogDataHandle data, int32_t id)
{
    if (!data)
        return 0;
    const ControlID cid = {ProcIDToSignature((**data).dialogID), id};
    ControlRef control = 0;
    if (GetControlByID((**data).window, &cid, &control) != noErr)
        return 0;
    return control;
}

// Answers 1 in every case, even for a number out of range or a kind with nothing to install, so
// the result is no sign of success. Most kinds get their procedures before the lookup and keep
// them when no control is found; the toolkit then draws the item and handles its clicks itself.
int16_t InstallItem(WindowRef window, DialogDataHandle data, int16_t n)
{
    DialogItemRec* item = DialogItem(data, n);
    if (!item)
        return 1;
    const uint8_t kind = item->kind;
    auto lookup = [&]() { return FindItemControl(data, n); };
    switch (kind) {
    case kItemDefaultButton:
    case kItemExitButton:
    case kItemPushButton:
    case kItemCheckBox:
    case kItemRadioButton: {
        const ControlRef control = lookup();
        if (control)
            BindButton(window, data, n, control);
        // Fetched again because the toolbox calls in BindButton may have moved the record that
        // item pointed into.
        item = DialogItem(data, n);
        if (control)
            ShowControl(control);
        item->control = control;
        if (control && (kind == kItemCheckBox || kind == kItemRadioButton))
            GetControlBounds(control, &item->rect);   // widened to its title where its window made it so
        item->drawProc = ProcedureID(DrawButtonItem);
        // A negative inset grows the rectangle: top 20, left 50 becomes top 16, left 46. This must
        // follow the reading of the control's bounds, which would overwrite it.
        if (kind == kItemDefaultButton)
            InsetRect(&item->rect, -4, -4);
        item->clickProc = ProcedureID(GenericButtonClick);
        break;
    }
    case kItemPopup: {
        item->drawProc = ProcedureID(DrawPopupItem);
        item->clickProc = ProcedureID(GenericPopupClick);
        // Menu items count from 1, so the pop-up starts on its first item and the description's
        // value is dropped.
        item->value = 1;
        if (const ControlRef control = lookup()) {
            item->control = control;
            GetControlBounds(control, &item->rect);
            item->flags &= uint8_t(~kItemFlagDisabled);
            InstallList(control, kItemHitEvents, 1, data);
        }
        // With this flag left on, GenericClickHandler would end the dialog as soon as the user
        // chose from the pop-up.
        DialogItem(data, n)->flags &= uint8_t(~kItemFlagEnds);
        break;
    }
    case kItemEditText:
        if (const ControlRef control = lookup()) {
            item->control = control;
            GetControlBounds(control, &item->rect);
            InstallControlEventHandler(control, GenericKeyHandler, 3, kTextKeyEvents, DialogUserData(data), nullptr);
            // Unlike the key handler above, the cursor handler receives the control itself as its
            // user data, not the dialog data.
            InstallControlEventHandler(control, EditTextCursorHandler, 1, kFieldCursorEvents,
                                       reinterpret_cast<void*>(uintptr_t(control)), nullptr);
            InstallFieldLimit(control);
        } else {
            // Without a control there is no field to type in, so the item is left with nothing to
            // draw or click.
            item->drawProc = 0;
            item->clickProc = 0;
            item->textScroll = nullptr;
        }
        break;
    case kItemStaticText:
        item->drawProc = ProcedureID(DrawStaticItem);
        item->clickProc = ProcedureID(GenericItemClick);
        if (const ControlRef control = lookup()) {
            item->control = control;
            GetControlBounds(control, &item->rect);
        }
        break;
    case kItemIcon:
    case kItemSmallIcon:
    case kItemPicture:
        item->drawProc = ProcedureID(DrawRsrcItem);
        item->clickProc = ProcedureID(GenericItemClick);
        if (const ControlRef control = lookup()) {
            item->control = control;
            // With a control the item accepts each click offered to it; without one,
            // GenericItemClick accepts only if the item ends the dialog.
            item->clickProc = ProcedureID(GenericButtonClick);
        }
        break;
    case kItemUserPane:
        if (const ControlRef control = lookup()) {
            item->control = control;
            GetControlBounds(control, &item->rect);
            // The draw procedure of a user pane is handed the control and a part code; it reaches
            // the dialog data through this reference.
            SetControlReference(control, DialogUserData(data));
            SetUserPaneDraw(control, SpecialItemDrawProc);
            EventHandlerRef handler = nullptr;
            InstallList(control, kItemClickEvents, 1, data, &handler);
            // No click procedure is set here. Until the owner stores one, GenericClickHandler
            // falls back to plain tracking of the pane.
            DialogItem(data, n)->paneHandler = handler;
        }
        break;
    case kItemPopupMenu:
    case kItemColorPopup:
        item->drawProc = ProcedureID(DrawPopupItem);
        item->clickProc = ProcedureID(GenericPopupClick);
        item->value = 1;
        // A width of 1 keeps GetPopupRect from measuring the title, so the box starts one pixel
        // from the item's left edge.
        item->titleWidth = 1;
        if (const ControlRef control = lookup()) {
            item->control = control;
            GetControlBounds(control, &item->rect);
            SetControlReference(control, DialogUserData(data));
            SetUserPaneDraw(control, GPopupItemDrawProc);
            InstallList(control, kItemClickEvents, 1, data);
        }
        break;
    case kItemBorder:
        item->drawProc = ProcedureID(DrawBorderItem);
        // A border without a control declines clicks, which lets the items it encloses have them.
        item->clickProc = ProcedureID(BorderItemClick);
        if (const ControlRef control = lookup()) {
            item->control = control;
            item->clickProc = ProcedureID(GenericButtonClick);
        }
        break;
    case kItemList:
        item->drawProc = ProcedureID(DrawListItem);
        item->clickProc = ProcedureID(ClickListItem);
        if (const ControlRef control = lookup()) {
            item->control = control;
            GetControlBounds(control, &item->rect);
            SetControlReference(control, DialogUserData(data));
            SetUserPaneDraw(control, DrawListItemProc);
            InstallList(control, kItemClickEvents, 1, data);
            // The nib puts the scroll bar beside the pane; the lister's area takes both.
            Rect whole = item->rect;
            if (const ControlRef bar = FindItemControl(data, n + kListerScrollBarOffset)) {
                Rect barBounds{};
                GetControlBounds(bar, &barBounds);
                UnionRect(&whole, &barBounds, &whole);
                InstallList(bar, kItemClickEvents, 1, data);
            }
            // For a list item, resID holds the row height in pixels and not a resource number.
            const int16_t rowHeight = DialogItem(data, n)->resID;
            const ListerHandle lister = CreaterLister(window, &whole, rowHeight, control);
            // The lister belongs to the item from here on; ReleaseItemRecords finds it again
            // through auxValue and disposes it.
            DialogItem(data, n)->auxValue = int32_t(lister.Id());
        }
        break;
    case kItemCounter: {
        item->drawProc = ProcedureID(CounterDraw);
        // The counter record is made whether or not a control exists, and replaces the description
        // bytes held in this field. The item is fetched again first, since making the counter
        // allocates memory.
        Handle counter = Handle(MakeCounter(item->text));
        item = DialogItem(data, n);
        item->counter = counter;
        if (const ControlRef control = lookup()) {
            item->control = control;
            GetControlBounds(control, &item->rect);
            InstallControlEventHandler(control, CounterKeyHandler, kCounterKeyEventCount, kCounterKeyEvents,
                                       DialogUserData(data), nullptr);
            InstallControlEventHandler(control, EditTextCursorHandler, 1, kFieldCursorEvents,
                                       reinterpret_cast<void*>(uintptr_t(control)), nullptr);
            InstallFieldLimit(control);
            InstallArrows(data, n);
            DialogItem(data, n)->paneHandler = nullptr;
        }
        break;
    }
    case kItemToggle:
        // No control is looked up for toggles: drawing and clicks both run through the item's
        // procedures.
        item->drawProc = ProcedureID(DrawToggleItem);
        item->clickProc = ProcedureID(ToggleClick);
        break;
    case kItemGather:
        item->drawProc = ProcedureID(DrawGatherItem);
        item->clickProc = ProcedureID(GatherClick);
        break;
    case kItemStaticPopup:
        item->drawProc = ProcedureID(DrawPopupItem);
        item->clickProc = ProcedureID(SPopupClick);
        item->value = 1;
        if (const ControlRef control = lookup()) {
            item->control = control;
            GetControlBounds(control, &item->rect);
            InstallList(control, kItemHitEvents, 1, data);
            // For this kind, resID names the 'STR#' list whose strings become the menu items.
            FillStaticPopup(control, item->resID);
            DialogItem(data, n)->flags &= uint8_t(~kItemFlagEnds);
        }
        break;
    case kItemStringText:
        item->clickProc = ProcedureID(GenericItemClick);
        if (const ControlRef control = lookup()) {
            item->control = control;
            GetControlBounds(control, &item->rect);
            InstallList(control, kItemHitEvents, 1, data);
        } else {
            // Needed only without a control, since a control draws its own text.
            item->drawProc = ProcedureID(DrawSTRItem);
        }
        break;
    case kItemTabControl:
        if (const ControlRef control = lookup()) {
            InstallTabHandler(control, data);
            // InstallTabHandler makes toolbox calls, so the pointer from the top of the function
            // is not used after it.
            item = DialogItem(data, n);
            item->control = control;
            item->clickProc = ProcedureID(GenericButtonClick);
        }
        break;
    default:   // placeholders and kinds this toolkit does not know: nothing installed
        break;
    }
    return 1;
}

// Frees what InstallItem allocated for counters and lists; the controls and the data handle itself
// are left alone. The kind is tested first because auxValue has other meanings elsewhere: in a
// counter it holds the arrows control, which must not be disposed as a lister.
void ReleaseItemRecords(DialogDataHandle data)
{
    for (int16_t i = 1; data && i <= (**data).itemCount; ++i) {
        DialogItemRec* item = DialogItem(data, i);
        if (item->kind == kItemCounter && item->counter) {
            Handle counter = item->counter;
            // Cleared before the release, so the record never points to freed memory and a second
            // call finds nothing to free.
            item->counter = nullptr;
            DeleteHandle(counter);
        } else if (item->kind == kItemList && item->auxValue) {
            // Must be read before auxValue is cleared, as the lister is found through it.
            const ListerHandle lister = ListerOf(data, i);
            DialogItem(data, i)->auxValue = 0;
            DisposeLister(lister);
        }
    }
}

// ---- The control handler -----------------------------------------------------------------------------

namespace {

// Uses the mouse position and modifier keys at the time of the call, not those stored in the
// event. Without withCount, clickCount stays 0.
void FillClick(DialogDataHandle data, EventRef event, bool withCount, ClickRec* click)
{
    std::memset(click, 0, sizeof *click);
    Point where{};
    GetGlobalMouse(&where);
    WindowRef window = (**data).window;
    Point local = where;
    Rect content{};
    if (GetWindowBounds(window, kWindowContentRgn, &content) == noErr) {
        // A mouse at h 300, v 200 over content starting at left 100, top 50 gives the local point
        // h 200, v 150. If the bounds can't be read, the point stays global.
        local.h = int16_t(where.h - content.left);
        local.v = int16_t(where.v - content.top);
    }
    click->where = local;
    click->modifiers = uint16_t(GetCurrentKeyModifiers());
    // Event times are in seconds and click records use ticks of a sixtieth, rounded to the
    // nearest: 2.5 seconds gives 150.
    click->when = uint32_t(GetEventTime(event) * 60 + 0.5);
    click->window = window;
    if (withCount) {
        // Preset to 1, so an event without a click count passes as a single click.
        uint32_t count = 1;
        GetEventParameter(event, kEventParamClickCount, typeUInt32, nullptr, sizeof count, nullptr, &count);
        click->clickCount = count;
    }
}

// Reports success even when the event can't be created, so a press of the help button always
// counts as handled.
OSStatus SendHelpEvent(DialogDataHandle data)
{
    EventRef help = nullptr;
    if (CreateEvent(nullptr, kEventClassHelp, kEventHelp, GetCurrentEventTime(), 0, &help) != noErr)
        return noErr;
    const int32_t number = (**data).dialogID;
    SetEventParameter(help, kEventClassHelp, kEventClassHelp, sizeof number, &number);
    SendEventToApplication(help);
    ReleaseEvent(help);
    return noErr;
}

}  // namespace

// Serves both event kinds. For a hit, the control has already tracked the mouse: its value is
// copied to the record and the end flags are applied before the click procedure runs. For a click,
// the procedure does the tracking and sets the value itself. If the dialog data is gone or has no
// window, the event is swallowed with noErr.
OSStatus GenericClickHandler(EventHandlerCallRef call, EventRef event, void* userData)
{
    DialogDataHandle data = DialogFromUserData(userData);
    if (!data || !IsValidHdl(Handle(data)) || !(**data).window)
        return noErr;
    // Remembered so that the loop is quit only when this event takes running from 1 to 0; a dialog
    // outside a modal loop is left alone.
    const bool wasRunning = (**data).running != 0;
    if (GetEventClass(event) != kEventClassControl)
        return eventNotHandledErr;
    ControlRef control = 0;
    OSStatus err = GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr,
                                     &control);
    if (err)
        return err;
    ControlID cid{};
    GetControlID(control, &cid);
    const uint16_t id = uint16_t(cid.id);
    const WindowRef window = (**data).window;

    if (GetEventKind(event) == kEventControlHit) {
        if (cid.signature == kStandardHandlingSignature && cid.id == kStandardHandlingID)
            return eventNotHandledErr;
        // Tested ahead of the signature, so the help button works whatever signature it carries.
        if (id == uint16_t(kHelpButtonID)) {
            SendHelpEvent(data);
        } else {
            if (cid.signature != ProcIDToSignature((**data).dialogID))
                return eventNotHandledErr;
            const int16_t n = ItemOfControlID(id);
            DialogItemRec* item = DialogItem(data, n);
            if (!item)
                return noErr;
            // Only the default button leaves changed as it was; a hit on an exit button sets it
            // too.
            if (item->kind != kItemDefaultButton)
                (**data).changed = 1;
            // Set before the click procedure runs, so that the procedure can take it back. With a
            // counter out of range, OKProc puts running back to 1 and answers 0, and the dialog
            // stays open.
            if ((item->flags & kItemFlagEnds) || item->kind == kItemDefaultButton || item->kind == kItemExitButton) {
                (**data).endItem = int16_t(id);
                (**data).running = 0;
            }
            item->value = int16_t(GetControlValue(control));
            ClickRec click;
            FillClick(data, event, false, &click);
            if (ItemClickProc* proc = ItemClickProcOf(DialogItem(data, n)->clickProc)) {
                // The procedure may have disposed the dialog, so the handle is checked before it
                // is read. If the procedure accepts and the dialog is ending, endItem is set once
                // more, in case the procedure changed it.
                if (proc(data, int16_t(id), &click) && IsValidHdl(Handle(data)) && (**data).running == 0)
                    (**data).endItem = int16_t(id);
            }
        }
    } else if (GetEventKind(event) == kEventControlClick) {
        const int16_t n = ItemOfControlID(id);
        DialogItemRec* item = DialogItem(data, n);
        if (!item)
            return noErr;
        if (item->kind != kItemDefaultButton)
            (**data).changed = 1;
        ClickRec click;
        FillClick(data, event, true, &click);
        if (ItemClickProc* proc = ItemClickProcOf(item->clickProc)) {
            proc(data, int16_t(id), &click);
        } else {
            // With no click procedure, the control at least gets ordinary mouse tracking; the part
            // it reports is not used.
            Point local = click.where;
            TrackControl(control, local, nullptr);
        }
    } else {
        return eventNotHandledErr;
    }
    (void)call;
    if (wasRunning && IsValidHdl(Handle(data)) && (**data).running == 0)
        QuitAppModalLoopForWindow(window);
    return noErr;
}

EventHandlerUPP GetGenericClickUPP() { return GenericClickHandler; }

// ---- Stock click procedures ----------------------------------------------------------------------------

void FillPopupFromStrings(ControlRef control, int16_t listID) { FillStaticPopup(control, listID); }

// Accepting is enough here: GenericClickHandler has already handled the end flag and the value.
int16_t GenericButtonClick(DialogDataHandle, int16_t, ClickRec*) { return 1; }

// Accepts only a visible, enabled item that ends the dialog. Answering 0 for the rest lets
// ClickDialogItems go on to the next item under the mouse.
int16_t GenericItemClick(DialogDataHandle data, int16_t n, ClickRec*)
{
    DialogItemRec* item = DialogItem(data, n);
    if (!item || (item->flags & (kItemFlagHidden | kItemFlagDisabled)) || !(item->flags & kItemFlagEnds))
        return 0;
    (**data).endItem = n;
    (**data).running = 0;
    return 1;
}

int16_t BorderItemClick(DialogDataHandle, int16_t, ClickRec*) { return 0; }

// The control has already run its menu by the time the hit arrives, so nothing is left to do.
int16_t SPopupClick(DialogDataHandle, int16_t, ClickRec*) { return 1; }

int16_t GenericPopupClick(DialogDataHandle data, int16_t n, ClickRec*)
{
    DialogItemRec* item = DialogItem(data, n);
    if (!item || (item->flags & (kItemFlagHidden | kItemFlagDisabled)))
        return 0;
    // The other pop-up kinds are real pop-up controls that have shown their menu already; only the
    // two drawn as user panes need it opened here.
    if (item->kind != kItemPopupMenu && item->kind != kItemColorPopup)
        return 1;
    ColorMenuTitle = 0;
    // Both globals take the value from before the menu opens, so they hold the current choice
    // while it is tracked.
    CurrentPattern = int16_t(item->value);
    CurrentColor = int16_t(item->value);
    Rect box{};
    GetPopupRect(item, &box);
    Point corner = {box.top, box.left};
    WindowLocalToGlobal((**data).window, &corner);
    const MenuRef menu = FindPopupMenu(item);
    if (!menu)
        return 0;
    // The menu opens with the current item over the box. The result packs the menu ID above the
    // item number: 0x00800003 is item 3 of menu 128, and an item number of 0 means no choice,
    // which leaves the value untouched.
    const int32_t chosen = PopUpMenuSelect(menu, int16_t(corner.v + 1), int16_t(corner.h + 1),
                                           MenuItemIndex(item->value));
    if ((chosen & 0xFFFF) == 0)
        return 0;
    item = DialogItem(data, n);
    item->value = chosen & 0xFFFF;
    InvalWindowRect((**data).window, &item->rect);
    PopupHValue = int16_t(chosen >> 16);
    return 1;
}

// Click procedure for a button that may close the dialog only when all counters pass their check.
// endItem is set even on failure, so running is the field that tells whether the dialog ends.
int16_t OKProc(DialogDataHandle data, int16_t n, ClickRec*)
{
    if (!data)
        return 0;
    (**data).endItem = n;
    if (CheckAllCounters(data)) {
        (**data).running = 0;
        return 1;
    }
    (**data).running = 1;
    return 0;
}

// ---- Reading and changing items ------------------------------------------------------------------------

int16_t SetItemValue(DialogDataHandle data, int16_t n, int16_t v)
{
    DialogItemRec* item = DialogItem(data, n);
    if (!item)
        return 0;
    if (item->kind == kItemCheckBox || item->kind == kItemRadioButton) {
        // Any non-zero value counts as on: 5 is stored and returned as 1. The control is touched
        // only when its value differs.
        v = v != 0 ? 1 : 0;
        if (item->control && GetControlValue(item->control) != v)
            SetControlValue(item->control, v);
    } else if (item->kind == kItemPopup || item->kind == kItemPopupMenu || item->kind == kItemStaticPopup ||
               item->kind == kItemColorPopup) {
        if (item->control)
            SetControlValue(item->control, v);
    }
    // Nothing is invalidated here, so an item that the toolkit draws itself needs a redraw from
    // the caller. The answer is the value stored, or 0 when there is no such item.
    DialogItem(data, n)->value = v;
    return v;
}

void ToggleItemValue(DialogDataHandle data, int16_t target, int16_t source)
{
    DialogItemRec* from = DialogItem(data, source);
    DialogItemRec* to = DialogItem(data, target);
    if (!from || !to)
        return;
    // The target becomes the logical opposite of the source, judged by its low 16 bits: 0 gives 1,
    // 3 gives 0. Passing the same item twice flips it.
    to->value = (from->value & 0xFFFF) == 0 ? 1 : 0;
    if ((to->kind == kItemCheckBox || to->kind == kItemRadioButton) && to->control)
        SetControlValue(to->control, int16_t(to->value));
    to = DialogItem(data, target);
    InvalWindowRect((**data).window, &to->rect);
}

// Mode 1 replaces the flags, 2 adds the bits and 3 removes them; other modes leave the flags alone
// but still redraw the item.
void SetItemFlagEX(DialogDataHandle data, int16_t n, uint8_t bits, int16_t mode)
{
    DialogItemRec* item = DialogItem(data, n);
    if (!item)
        return;
    const uint8_t before = item->flags;
    if (mode == 1)
        item->flags = bits;
    else if (mode == 2)
        item->flags |= bits;
    else if (mode == 3)
        item->flags &= uint8_t(~bits);
    const uint8_t after = item->flags;
    const Rect rect = item->rect;
    const ControlRef control = item->control;
    // Read from the new flags: if mode 1 drops kItemFlagHasArrows, the arrows no longer follow the
    // field.
    const ControlRef arrows = item->kind == kItemCounter && (after & kItemFlagHasArrows) ? ControlRef(item->auxValue) : 0;
    InvalWindowRect((**data).window, &rect);
    if (!control)
        return;
    for (ControlRef c : {control, arrows}) {
        if (!c)
            continue;
        // Comparing old and new flags limits the toolbox calls to what changed; setting a flag
        // that is already set leaves the controls as they are.
        if ((before ^ after) & kItemFlagHidden)
            SetControlVisibility(c, !(after & kItemFlagHidden), true);
        if ((before ^ after) & kItemFlagDisabled) {
            if (after & kItemFlagDisabled) {
                HiliteControl(c, kControlInactivePart);
                DeactivateControl(c);
            } else {
                HiliteControl(c, kControlNoPart);
                ActivateControl(c);
            }
        }
    }
}

void EnableAnItem(DialogDataHandle data, int16_t n, int16_t enable)
{
    DialogItemRec* item = DialogItem(data, n);
    if (!item)
        return;
    // Calls SetItemFlagEX only on a real change, which spares a needless redraw.
    const bool disabled = item->flags & kItemFlagDisabled;
    if (enable && disabled)
        SetItemFlagEX(data, n, kItemFlagDisabled, 3);
    else if (!enable && !disabled)
        SetItemFlagEX(data, n, kItemFlagDisabled, 2);
}

OSStatus EnableDisableCheckBox(DialogDataHandle data, int16_t n, int16_t enable)
{
    if (!data || !(**data).window)
        return 0;
    // Acts on the companion check box beside item n, found by its offset ID; the item's own flags
    // stay unchanged.
    const ControlRef box = FindItemControl(data, n + kCompanionCheckBoxOffset);
    if (!box)
        return 0;
    return enable ? ActivateControl(box) : DeactivateControl(box);
}

int16_t GetCurrentTextItem(DialogDataHandle data)
{
    if (!data || !(**data).window)
        return 0;
    ControlRef focus = 0;
    if (GetKeyboardFocus((**data).window, &focus) != noErr || !focus)
        return 0;
    ControlID cid{};
    GetControlID(focus, &cid);
    // This is the ID of whichever control has the focus, without the 1000 offset removed; 0 means
    // that nothing has it.
    return int16_t(cid.id);
}

MenuRef InstallAMenu(int16_t menuID)
{
    MenuRef menu = GetMenuHandle(menuID);
    if (!menu)
        menu = GetMenu(menuID);
    if (!menu)
        return 0;
    // hierMenu puts the menu in the menu list without showing it in the menu bar, which
    // PopUpMenuSelect and submenus require.
    InsertMenu(menu, hierMenu);
    return menu;
}

void RemoveAMenu(int16_t menuID)
{
    // Only takes the menu out of the list; the menu itself lives on, unlike in RemoveUserItemMenu.
    if (GetMenuHandle(menuID))
        DeleteMenu(menuID);
}

void RemoveUserItemMenu(int16_t menuID)
{
    MenuRef menu = GetMenuHandle(menuID);
    if (!menu)
        return;
    // The menu leaves the list before it is disposed, so the list never holds a dead menu. The
    // reference was fetched first because the ID can't find it afterwards.
    DeleteMenu(menuID);
    DisposeMenu(menu);
}

// Hides every other pane before showing the wanted one, so two panels are never visible together.
// panelIndex counts from 0.
void SelectItemOfTabControl(DialogDataHandle data, int16_t tabItem, int16_t panelIndex)
{
    DialogItemRec* tab = DialogItem(data, tabItem);
    if (!tab || !tab->control)
        return;
    const ControlRef tabControl = tab->control;
    const PanelListHandle panels((**data).panels);
    const int16_t count = PanelCount(panels);
    const WindowRef window = GetControlOwner(tabControl);
    ControlID cid{};
    GetControlID(tabControl, &cid);
    // An index out of range, such as -1, gives 0, so no panel is picked to be shown.
    const int16_t wanted = panelIndex >= 0 && panelIndex < count ? PanelEntryOf(panels, panelIndex)->paneID : 0;
    ControlRef shown = 0;
    for (int16_t i = 0; i < count; ++i) {
        const ControlID paneID = {cid.signature, PanelEntryOf(panels, i)->paneID};
        ControlRef pane = 0;
        if (GetControlByID(window, &paneID, &pane) != noErr || !pane)
            continue;
        if (paneID.id == wanted) {
            shown = pane;
            continue;
        }
        // The focus is dropped first, so that typing can't go on into a field of a pane that is
        // being hidden.
        ClearKeyboardFocus(window);
        if (SetControlVisibility(pane, false, true) != noErr)
            SysBeep(1);
        DeactivateControl(pane);
    }
    if (shown) {
        // Activated while still hidden, so it appears in its active look at once.
        ActivateControl(shown);
        SetControlVisibility(shown, true, true);
    }
    Draw1Control(tabControl);
}

void InstallTabHandler(ControlRef tabControl, DialogDataHandle data)
{
    InstallList(tabControl, kItemHitEvents, 1, data);
    // Item 3's value picks the starting tab, whatever number the tab control has. With fewer than
    // three items the control keeps its own value.
    if (const DialogItemRec* chooser = DialogItem(data, 3))
        SetControlValue(tabControl, int16_t(chooser->value));
}

// Gives the box to the right of the title. With an item at top 10, left 20, bottom 30, right 120
// and a measured title of 40 pixels, width is 48 and the box is 11, 68, 29, 119. An empty title
// takes no room.
void GetPopupRect(const DialogItemRec* item, Rect* out)
{
    int16_t width = item->titleWidth;
    if (!width)
        width = item->text[0] ? int16_t(UTF8StringWidth(item->text) + 8) : 0;
    *out = {int16_t(item->rect.top + 1), int16_t(item->rect.left + width), int16_t(item->rect.bottom - 1),
            int16_t(item->rect.right - 1)};
}

// Highlights the title by inverting it; a second call restores it. The line height comes from the
// current port's font, so the caller must have set the port and font used for drawing.
void InvertPopupTitle(const DialogItemRec* item)
{
    FontInfo info{};
    GetFontInfo(&info);
    const int16_t line = int16_t(info.ascent + info.descent + info.leading);
    Rect box{};
    GetPopupRect(item, &box);
    // Centres one line in the item: a height of 20 from top 10 with a 16-pixel line gives 10 + 4 /
    // 2 = 12.
    const int16_t top = int16_t(item->rect.top + (item->rect.bottom - item->rect.top - line) / 2);
    Rect title = {top, item->rect.left, int16_t(top + line), box.left};
    InvertRect(&title);
}
