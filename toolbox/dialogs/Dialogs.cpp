// Dialogs.cpp - dialog records, dialogs from 'DLOG' or from fields, item access and the modal dialog loop.
#include "toolbox/dialogs/DialogsPrivate.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <map>

namespace {

// Keyed by the window, which is also the DialogRef. Map nodes do not move, so a DialogRec pointer
// stays good while other dialogs come and go, but not past the erasure of its own entry.
std::map<WindowRef, DialogRec> gDialogs;
// An id is the base plus the index here, so entries must keep their places: removing or reordering
// any would make handles already given out name other procedures.
std::vector<UserItemUPP> gUserProcs;           // UserItemHandle's procedures, by handle id
constexpr uint32_t kUserProcHandleBase = 0x7E000000u;

int16_t BE16(const uint8_t* p)
{
    return int16_t(uint16_t(p[0] << 8 | p[1]));
}

// The item whose control is control (1-based), 0 for none.
DialogItemIndex ItemOfControl(const DialogRec& d, ControlRef control)
{
    for (size_t i = 0; i < d.items.size(); i++)
        if (d.items[i].control == control)
            return DialogItemIndex(i + 1);
    return 0;
}

// Takes a 1-based number and accepts a null dialog, so callers can pass FindDialog's result
// straight in. The lower bound is tested before the cast to size_t, which would turn a negative
// number into a huge one. The pointer lasts only until the item list changes.
const DialogItemRec* ItemAt(const DialogRec* d, DialogItemIndex item)
{
    if (!d || item < 1 || size_t(item) > d->items.size())
        return nullptr;
    return &d->items[size_t(item) - 1];
}

bool IsButton(const DialogItemRec* item)
{
    return item && (item->desc.type & ~itemDisable) == ctrlItem + btnCtrl;
}

// A null item counts as not enabled, so callers need no test of their own for a missing item.
bool Enabled(const DialogItemRec* item)
{
    return item && !(item->desc.type & itemDisable);
}

// The ModalDialog handler's record of the item whose control reported a hit.
struct HitRecord {
    DialogRec* dialog = nullptr;
    DialogItemIndex item = 0;
};

// Runs inside ModalDialog's dispatch of an event and leaves the item number in the HitRecord that
// ModalDialog reads right afterwards.
OSStatus RecordHit(EventHandlerCallRef, EventRef event, void* userData)
{
    auto* hit = static_cast<HitRecord*>(userData);
    ControlRef control = 0;
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr, &control);
    // Only the first hit of a dispatch is kept; a second control reporting during the same event
    // does not replace it.
    if (DialogRec* d = FindDialog(hit->dialog ? hit->dialog->window : 0))
        if (DialogItemIndex item = ItemOfControl(*d, control); item && hit->item == 0)
            hit->item = item;
    // The handler only watches. Reporting the event as not handled lets the other handlers for the
    // hit still run.
    return eventNotHandledErr;
}

WindowRef EventWindow(EventRef event)
{
    WindowRef window = 0;
    GetEventParameter(event, kEventParamWindowRef, typeWindowRef, nullptr, sizeof window, nullptr, &window);
    return window;
}

// A proc id of the classic first window definition (0-15) as the standard definition of the same kind:
// documentProc 0, dBoxProc 1, plainDBox 2, altDBoxProc 3, noGrowDocProc 4, movableDBoxProc 5,
// zoomDocProc 8, zoomNoGrow 12. Other ids stay.
int16_t StandardProc(int16_t procID)
{
    // A proc id is the definition's resource id times 16 plus a variation code of 0-15. So
    // dBoxProc, 1, becomes 65 * 16 + 0 = 1040, and zoomDocProc, 8, becomes 64 * 16 + 7 = 1031.
    switch (procID) {
    case 0: return 64 * 16 + 1;     // document with a grow box
    case 1: return 65 * 16 + 0;     // modal
    case 2: return 65 * 16 + 1;
    case 3: return 65 * 16 + 2;
    case 4: return 64 * 16 + 0;     // document without a grow box
    case 5: return 65 * 16 + 3;     // movable modal
    case 8: return 64 * 16 + 7;     // zoomable document with a grow box
    case 12: return 64 * 16 + 6;
    default: return procID;
    }
}

// The edit-text item that has the keyboard focus in the dialog's window, or null.
const DialogItemRec* FocusedEditItem(const DialogRec& d)
{
    ControlRef focus = 0;
    if (GetKeyboardFocus(d.window, &focus) != noErr || !focus)
        return nullptr;
    // The focus may be on a control that is no item of this dialog; ItemOfControl then gives 0,
    // and ItemAt turns that into null.
    const DialogItemRec* item = ItemAt(&d, ItemOfControl(d, focus));
    return item && (item->desc.type & ~itemDisable) == editText ? item : nullptr;
}

// The menu items ModalDialog enabled or disabled, with the state each had before, put back when it
// returns: the menus are the application's again, as it left them.
struct MenuStatesRec {
    WindowRef window = 0;
    struct Changed {
        MenuRef menu;
        MenuItemIndex item;
        bool wasEnabled;
    };
    std::vector<Changed> changed;

    void Set(MenuRef menu, MenuItemIndex item, bool enabled)
    {
        const bool was = IsMenuItemEnabled(menu, item);
        if (was == enabled)
            return;
        // Only the first change of an item is recorded. If it goes from enabled to disabled and
        // later back to enabled, the entry still says enabled, the state before the dialog, and
        // not the disabled state in between.
        if (std::none_of(changed.begin(), changed.end(),
                         [&](const Changed& c) { return c.menu == menu && c.item == item; }))
            changed.push_back({menu, item, was});
        if (enabled)
            EnableMenuItem(menu, item);
        else
            DisableMenuItem(menu, item);
    }
    void Restore()
    {
        for (const Changed& c : changed) {
            // A menu may have been disposed of, or have lost items, while the dialog ran; such
            // entries are skipped.
            if (!IsValidMenu(c.menu) || c.item > CountMenuItems(c.menu))
                continue;
            if (c.wasEnabled)
                EnableMenuItem(c.menu, c.item);
            else
                DisableMenuItem(c.menu, c.item);
        }
        changed.clear();
    }
};

// While ModalDialog runs, the menus offer only what the dialog can do: the edit commands its focused
// text field serves (cut, copy and clear with a selection; paste and select all), every other menu
// command disabled. The field itself performs them (the window's standard handler passes them to it).
OSStatus DialogMenuStatus(EventHandlerCallRef, EventRef event, void* userData)
{
    // Only commands that come from a live menu item are judged here. Others go on to the next
    // handler, since there is no item to enable or disable.
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr ||
        !(command.attributes & kHICommandFromMenu) || !IsValidMenu(command.menu.menuRef))
        return eventNotHandledErr;
    auto* states = static_cast<MenuStatesRec*>(userData);
    const DialogRec* d = FindDialog(states->window);
    const DialogItemRec* field = d ? FocusedEditItem(*d) : nullptr;
    bool offered = false;
    if (field) {
        ControlEditTextSelectionRec selection{0, 0};
        GetControlData(field->control, 0, kControlEditTextSelectionTag, sizeof selection, &selection, nullptr);
        // A bare caret has equal ends: 5 to 5 offers no cut, copy or clear, while 2 to 5 offers
        // all three.
        const bool selected = selection.selStart != selection.selEnd;
        switch (command.commandID) {
        case FOUR_CHAR_CODE("cut "):
        case FOUR_CHAR_CODE("copy"):
        case FOUR_CHAR_CODE("clea"): offered = selected; break;
        case FOUR_CHAR_CODE("past"):
        case FOUR_CHAR_CODE("sall"): offered = true; break;
        default: break;
        }
    }
    // With no focused edit field offered is still false, so every menu command asked about is
    // turned off. Going through Set is what lets Restore undo it.
    states->Set(command.menu.menuRef, command.menu.menuItemIndex, offered);
    // Answering noErr ends the matter here, so a handler further along does not set the item's
    // state again.
    return noErr;
}

// The dialog ModalDialog runs: the frontmost visible dialog window.
DialogRec* FrontDialog()
{
    // The window list runs front to back. Hidden windows and windows that are not dialogs are
    // passed over, so a plain window in front does not keep the dialog behind it from being found.
    for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w))
        if (IsWindowVisible(w))
            if (DialogRec* d = FindDialog(w))
                return d;
    return nullptr;
}

}   // namespace

// Applies the current parameter texts to every open dialog. Substitution starts from the raw text
// in each descriptor, never from what the control shows, so the marks are still there for the next
// change. For alerts it also rebuilds alertText, the static texts joined by line breaks, which
// ModalDialog passes to the display.
void RefreshParamTexts()
{
    for (auto& [window, d] : gDialogs) {
        std::string alertText;
        for (const DialogItemRec& item : d.items) {
            if ((item.desc.type & ~itemDisable) != statText)
                continue;
            const std::string substituted = SubstituteParamText(item.desc.text);
            if (d.isAlert)
                alertText += (alertText.empty() ? "" : "\n") + MacRomanToUTF8(substituted);
            // Text without a mark cannot have changed, so its control is left alone. In "Save ^0?"
            // the loop finds '^' at 5 and '0' at 6. The bound i + 1 keeps a '^' at the very end
            // from reading past the text.
            bool marked = false;   // holds ^0-^3
            for (size_t i = 0; i + 1 < item.desc.text.size() && !marked; i++)
                marked = item.desc.text[i] == '^' && item.desc.text[i + 1] >= '0' && item.desc.text[i + 1] <= '3';
            if (!marked)
                continue;
            CFStringRef text = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(substituted.data()),
                                                       CFIndex(substituted.size()), kCFStringEncodingMacRoman, false);
            if (!text)
                continue;
            SetControlData(item.control, 0, kControlStaticTextCFStringTag, sizeof text, &text);
            CFRelease(text);
            Draw1Control(item.control);   // drawn now when shown; a hidden dialog draws it when shown
        }
        if (d.isAlert)
            d.alertText = alertText;
    }
}

// Null means the window is not a dialog. Callers look the record up again after running code that
// could dispose of the dialog, because the pointer dies with the map entry.
DialogRec* FindDialog(DialogRef dialog)
{
    auto it = gDialogs.find(dialog);
    return it == gDialogs.end() ? nullptr : &it->second;
}

// The common path of GetNewDialog and NewDialog. The window is made hidden, then gets its record,
// its controls, its default button and its focus, and only then is shown, so its first drawing
// finds the dialog complete. A failure on the way returns 0 and leaves neither a window nor a
// record.
DialogRef MakeDialog(const Rect* bounds, const std::string& titleUTF8, bool visible, int16_t procID, WindowRef behind,
                     bool goAway, uint32_t refCon, const std::vector<DITLItemDesc>& items, bool isAlert,
                     int16_t alertIcon)
{
    const WindowRef window = NewCWindow(bounds, titleUTF8.c_str(), false, StandardProc(procID), behind, goAway, refCon);
    if (!window)
        return 0;
    // The record must be in the map, with its window set, before the steps below: AddDialogItems
    // makes controls in d.window, and SetDialogDefaultItem finds the dialog through the map.
    DialogRec& d = gDialogs[window];
    d.window = window;
    d.isAlert = isAlert;
    d.alertIcon = alertIcon;
    if (!AddDialogItems(&d, items)) {
        gDialogs.erase(window);
        DisposeWindow(window);
        return 0;
    }
    // Item 1 becomes the default only when it is a push button; otherwise the dialog starts
    // without a default item.
    if (IsButton(ItemAt(&d, 1)))
        SetDialogDefaultItem(window, 1);
    for (const DialogItemRec& item : d.items) {
        if ((item.desc.type & ~itemDisable) == editText) {   // the first field, its text selected whole
            SetKeyboardFocus(window, item.control, kControlEditTextPart);
            // The end is the largest 16-bit value, used to reach past the text's real end without
            // asking for its length.
            const ControlEditTextSelectionRec all = {0, 32767};
            SetControlData(item.control, 0, kControlEditTextSelectionTag, sizeof all, &all);
            break;
        }
    }
    if (visible) {
        ShowWindow(window);
        SelectWindow(window);
    }
    return window;
}

// Builds a dialog from a 'DLOG' resource and the 'DITL' it names. Both are checked in full before
// any window is made. The storage argument is ignored, as records live in gDialogs.
DialogRef GetNewDialog(int16_t dialogID, void*, WindowRef behind)
{
    std::vector<uint8_t> dlog, ditl;
    if (!HandleBytes(GetResource(FOUR_CHAR_CODE("DLOG"), dialogID), &dlog))
        return 0;
    // bounds 8, proc 2, visible 2, go-away 2, refCon 4, items 2, title length 1
    if (dlog.size() < 21 || size_t(dlog[20]) > dlog.size() - 21)
        return 0;
    // The 21 fixed bytes and the title are known to be there by now: a title of 5 characters needs
    // at least 26 bytes. Unlike an item's rectangle, the window's may not be empty.
    const Rect bounds = {BE16(&dlog[0]), BE16(&dlog[2]), BE16(&dlog[4]), BE16(&dlog[6])};
    if (bounds.bottom <= bounds.top || bounds.right <= bounds.left)
        return 0;
    const int16_t procID = BE16(&dlog[8]);
    const bool visible = dlog[10] != 0, goAway = dlog[12] != 0;
    // Each byte is widened to unsigned before its shift, so a first byte of 0x80 or more does not
    // shift into the sign bit of an int.
    const uint32_t refCon = uint32_t(dlog[14]) << 24 | uint32_t(dlog[15]) << 16 | uint32_t(dlog[16]) << 8 | dlog[17];
    const int16_t itemsID = BE16(&dlog[18]);
    const std::string title(reinterpret_cast<const char*>(&dlog[21]), dlog[20]);
    std::vector<DITLItemDesc> items;
    if (!HandleBytes(GetResource(FOUR_CHAR_CODE("DITL"), itemsID), &ditl) ||
        !ParseDITL(ditl.data(), ditl.size(), &items))
        return 0;
    return MakeDialog(&bounds, MacRomanToUTF8(title), visible, procID, behind, goAway, refCon, items, false, -1);
}

// Like GetNewDialog, but from arguments and an item list in a handle. The list is copied and
// parsed, so the handle stays the caller's. Null bounds or a bad list give 0.
DialogRef NewDialog(void*, const Rect* bounds, ConstStr255Param title, Boolean visible, int16_t procID,
                    WindowRef behind, Boolean goAwayFlag, uint32_t refCon, Handle items)
{
    std::vector<uint8_t> ditl;
    std::vector<DITLItemDesc> parsed;
    if (!bounds || !HandleBytes(items, &ditl) || !ParseDITL(ditl.data(), ditl.size(), &parsed))
        return 0;
    // The title is a Pascal string: its first byte is the length and the characters follow. A null
    // title counts as an empty one.
    const std::string t = title ? std::string(reinterpret_cast<const char*>(title + 1), title[0]) : std::string();
    return MakeDialog(bounds, MacRomanToUTF8(t), visible, procID, behind, goAwayFlag, refCon, parsed, false, -1);
}

DialogRef NewColorDialog(void* storage, const Rect* bounds, ConstStr255Param title, Boolean visible, int16_t procID,
                         WindowRef behind, Boolean goAwayFlag, uint32_t refCon, Handle items)
{
    return NewDialog(storage, bounds, title, visible, procID, behind, goAwayFlag, refCon, items);
}

void DisposeDialog(DialogRef dialog)
{
    if (!FindDialog(dialog))
        return;
    // The record goes first, so code that runs while the window is torn down no longer finds a
    // dialog for it, and DrawItemPane then draws nothing.
    gDialogs.erase(dialog);
    DisposeWindow(dialog);
}

// A dialog and its window share one value, so the conversion is only a test that the window has a
// dialog record; for others it gives 0.
WindowRef GetDialogWindow(DialogRef dialog)
{
    return FindDialog(dialog) ? dialog : 0;
}

DialogRef GetDialogFromWindow(WindowRef window)
{
    return FindDialog(window) ? window : 0;
}

void DrawDialog(DialogRef dialog)
{
    if (FindDialog(dialog))
        DrawWindowContent(dialog);
}

// An item number out of range clears the default and still returns noErr; only an unknown dialog
// is an error.
OSErr SetDialogDefaultItem(DialogRef dialog, DialogItemIndex item)
{
    DialogRec* d = FindDialog(dialog);
    if (!d)
        return paramErr;
    const DialogItemRec* rec = ItemAt(d, item);
    d->defaultItem = rec ? item : 0;
    // The window can take only a push button as its default. Another kind of item is still
    // remembered in defaultItem, but the window then has no default button.
    SetWindowDefaultButton(dialog, IsButton(rec) ? rec->control : 0);
    return noErr;
}

OSErr SetDialogCancelItem(DialogRef dialog, DialogItemIndex item)
{
    DialogRec* d = FindDialog(dialog);
    if (!d)
        return paramErr;
    const DialogItemRec* rec = ItemAt(d, item);
    d->cancelItem = rec ? item : 0;
    SetWindowCancelButton(dialog, IsButton(rec) ? rec->control : 0);
    return noErr;
}

DialogItemIndex GetDialogDefaultItem(DialogRef dialog)
{
    const DialogRec* d = FindDialog(dialog);
    return d ? d->defaultItem : 0;
}

DialogItemIndex GetDialogCancelItem(DialogRef dialog)
{
    const DialogRec* d = FindDialog(dialog);
    return d ? d->cancelItem : 0;
}

DialogItemIndex CountDITL(DialogRef dialog)
{
    const DialogRec* d = FindDialog(dialog);
    return d ? DialogItemIndex(d->items.size()) : 0;
}

// Each output may be null and is skipped then. For a missing dialog or item the others get type 0,
// a null handle and an empty rectangle, so nothing stale is left in them.
void GetDialogItem(DialogRef dialog, DialogItemIndex item, DialogItemType* itemType, Handle* itemHandle, Rect* box)
{
    const DialogItemRec* rec = ItemAt(FindDialog(dialog), item);
    if (itemType)
        *itemType = rec ? rec->desc.type : 0;
    if (itemHandle) {
        *itemHandle = nullptr;
        // A user item with a procedure answers with that procedure's handle; any other item
        // answers with its control's id as the handle, which is what GetDialogItemText and
        // SetDialogItemText read back.
        if (rec && rec->proc) {
            const auto at = std::find(gUserProcs.begin(), gUserProcs.end(), rec->proc);
            *itemHandle = Handle::FromId(kUserProcHandleBase + uint32_t(at - gUserProcs.begin()));
        } else if (rec) {
            *itemHandle = Handle::FromId(rec->control);
        }
    }
    if (box) {
        *box = {0, 0, 0, 0};
        // The control's current rectangle, not the one stored in the descriptor.
        if (rec)
            GetControlBounds(rec->control, box);
    }
}

// Turns a procedure into a handle that SetDialogItem can take. The same procedure gets the same
// handle each time, so repeated calls do not make the table grow.
Handle UserItemHandle(UserItemUPP proc)
{
    auto at = std::find(gUserProcs.begin(), gUserProcs.end(), proc);
    if (at == gUserProcs.end())
        at = gUserProcs.insert(gUserProcs.end(), proc);
    return Handle::FromId(kUserProcHandleBase + uint32_t(at - gUserProcs.begin()));
}

void SetDialogItem(DialogRef dialog, DialogItemIndex item, DialogItemType itemType, Handle itemHandle, const Rect* box)
{
    DialogRec* d = FindDialog(dialog);
    if (!d || !ItemAt(d, item))
        return;
    DialogItemRec& rec = d->items[size_t(item) - 1];
    // The kind of an item is fixed when its control is made. Only the disable bit is taken from
    // the caller: passing type 128 for an edit field leaves it an edit field, now disabled.
    rec.desc.type = DialogItemType((rec.desc.type & ~itemDisable) | (itemType & itemDisable));
    if ((rec.desc.type & ~itemDisable) == userItem) {
        // Only ids in the table's range name a procedure: with three entries, base + 2 is the
        // third and base + 3 gives null. A null or unrelated handle therefore removes the user
        // item's procedure.
        const uint32_t id = itemHandle.Id();
        rec.proc = id >= kUserProcHandleBase && id - kUserProcHandleBase < gUserProcs.size()
                       ? gUserProcs[id - kUserProcHandleBase]
                       : nullptr;
    }
    if (box) {
        rec.desc.bounds = *box;
        SetControlBounds(rec.control, box);
    }
    InvalWindowRect(dialog, nullptr);
}

OSErr GetDialogItemAsControl(DialogRef dialog, int16_t item, ControlRef* control)
{
    if (control)
        *control = 0;
    const DialogItemRec* rec = ItemAt(FindDialog(dialog), item);
    if (!rec || !control)
        return paramErr;
    *control = rec->control;
    return noErr;
}

// The result is 0-based, with -1 for no item, unlike the 1-based numbers elsewhere; ModalDialog
// adds 1, which makes "none" 0. Where items overlap, the one earlier in the list wins, and hidden
// items are never found.
DialogItemIndex FindDialogItem(DialogRef dialog, Point local)
{
    const DialogRec* d = FindDialog(dialog);
    if (!d)
        return -1;
    for (size_t i = 0; i < d->items.size(); i++) {
        Rect r{};
        GetControlBounds(d->items[i].control, &r);
        if (IsControlVisible(d->items[i].control) && PtInRect(local, &r))
            return DialogItemIndex(i);
    }
    return -1;
}

void AppendDITL(DialogRef dialog, Handle ditl, DITLMethod method)
{
    DialogRec* d = FindDialog(dialog);
    std::vector<uint8_t> bytes;
    std::vector<DITLItemDesc> items;
    if (!d || !HandleBytes(ditl, &bytes) || !ParseDITL(bytes.data(), bytes.size(), &items))
        return;
    Rect port{};
    GetWindowPortBounds(dialog, &port);
    // These offsets stay 0 for an overlay, so the items keep their own coordinates. A negative
    // method places them relative to an existing item's top left corner: -3 means item 3.
    int16_t dh = 0, dv = 0;
    if (method == appendDITLRight) {
        dh = port.right;
    } else if (method == appendDITLBottom) {
        dv = port.bottom;
    } else if (method < 0 && ItemAt(d, int16_t(-method))) {
        Rect anchor{};
        GetControlBounds(ItemAt(d, int16_t(-method))->control, &anchor);
        dh = anchor.left;
        dv = anchor.top;
    }
    // The extent starts from the present size, so the window can only grow. Appending at the right
    // of a 300-wide window moves an item spanning 10 to 90 to 310 to 390, and the 8-pixel margin
    // makes the new width 398.
    Rect extent = port;
    for (DITLItemDesc& item : items) {
        OffsetRect(&item.bounds, dh, dv);
        extent.right = std::max(extent.right, int16_t(item.bounds.right + (method == appendDITLRight ? 8 : 0)));
        extent.bottom = std::max(extent.bottom, int16_t(item.bounds.bottom + (method == appendDITLBottom ? 8 : 0)));
    }
    // Resizing waits until the controls exist, so a failed append leaves the window's size alone
    // too.
    if (!AddDialogItems(d, items))
        return;
    if (method == appendDITLRight || method == appendDITLBottom)
        SizeWindow(dialog, extent.right, extent.bottom, true);
    InvalWindowRect(dialog, nullptr);
}

// Removes items from the end, so those that remain keep their numbers. Asking for more than there
// are removes them all; zero or less does nothing.
void ShortenDITL(DialogRef dialog, DialogItemIndex numberItems)
{
    DialogRec* d = FindDialog(dialog);
    if (!d || numberItems <= 0)
        return;
    const size_t n = std::min(d->items.size(), size_t(numberItems));
    for (size_t i = 0; i < n; i++) {
        DisposeControl(d->items.back().control);
        d->items.pop_back();
    }
    // Of five items with item 4 as default, removing two leaves three, so the default becomes 0
    // instead of a number that a later append could give to another item.
    if (!ItemAt(d, d->defaultItem))
        d->defaultItem = 0;
    if (!ItemAt(d, d->cancelItem))
        d->cancelItem = 0;
    InvalWindowRect(dialog, nullptr);
}

// Fills text with a Pascal string. The length byte is set to 0 first, so a handle that names no
// control, such as a user item's procedure, or a control without this text, reads as empty.
void GetDialogItemText(Handle item, Str255 text)
{
    if (!text)
        return;
    text[0] = 0;
    const ControlRef control = item.Id();
    CFStringRef s = nullptr;
    if (!IsValidControlHandle(control) ||
        GetControlData(control, 0, kControlEditTextCFStringTag, sizeof s, &s, nullptr) != noErr || !s)
        return;
    CFIndex used = 0;
    // At most 255 bytes fit after the length byte, so longer text is cut. Characters that Mac
    // Roman lacks become '?'.
    CFStringGetBytes(s, CFRange{0, CFStringGetLength(s)}, kCFStringEncodingMacRoman, '?', false, text + 1, 255, &used);
    text[0] = uint8_t(used);
    CFRelease(s);
}

void SetDialogItemText(Handle item, ConstStr255Param text)
{
    const ControlRef control = item.Id();
    if (!text || !IsValidControlHandle(control))
        return;
    CFStringRef s = CFStringCreateWithBytes(nullptr, text + 1, text[0], kCFStringEncodingMacRoman, false);
    if (!s)
        return;
    SetControlData(control, 0, kControlEditTextCFStringTag, sizeof s, &s);
    CFRelease(s);
    Draw1Control(control);
}

// Only edit fields can be selected in; other kinds are ignored. The field takes the keyboard focus
// first, so the selection appears where typing will go.
void SelectDialogItemText(DialogRef dialog, DialogItemIndex item, int16_t strtSel, int16_t endSel)
{
    const DialogItemRec* rec = ItemAt(FindDialog(dialog), item);
    if (!rec || (rec->desc.type & ~itemDisable) != editText)
        return;
    SetKeyboardFocus(dialog, rec->control, kControlEditTextPart);
    const ControlEditTextSelectionRec sel = {strtSel, endSel};
    SetControlData(rec->control, 0, kControlEditTextSelectionTag, sizeof sel, &sel);
}

void HideDialogItem(DialogRef dialog, DialogItemIndex item)
{
    if (const DialogItemRec* rec = ItemAt(FindDialog(dialog), item))
        HideControl(rec->control);
}

void ShowDialogItem(DialogRef dialog, DialogItemIndex item)
{
    // A help item's pane was hidden on creation and must stay so: once visible, FindDialogItem
    // could report it as hit.
    if (const DialogItemRec* rec = ItemAt(FindDialog(dialog), item); rec && (rec->desc.type & ~itemDisable) != helpItem)
        ShowControl(rec->control);
}

// Runs the front dialog until an enabled item is hit, then returns that item's number and leaves
// the dialog open, so an application normally calls it in a loop. It returns with 0 if there is no
// visible dialog, or if a handler disposes of the dialog meanwhile.
void ModalDialog(ModalFilterUPP filterProc, DialogItemIndex* itemHit)
{
    DialogItemIndex ignored = 0;
    if (!itemHit)
        itemHit = &ignored;
    *itemHit = 0;
    DialogRec* d = FrontDialog();
    if (!d)
        return;
    const WindowRef window = d->window;
    // opened lives in the dialog's record, so only the first of repeated calls draws the content
    // and announces the dialog to the display.
    if (!d->opened) {
        d->opened = true;
        DrawWindowContent(window);
        DisplayModalOpened(window, d->isAlert ? DisplayModalKind::Alert : DisplayModalKind::Window,
                           d->isAlert ? d->alertText.c_str() : WindowTitleUTF8(window).c_str());
    }
    // The handlers below are given the addresses of hit and menuStates, which live in this call's
    // frame. They must therefore be removed before the function returns.
    HitRecord hit;
    hit.dialog = d;
    const EventTypeSpec hitSpec = {kEventClassControl, kEventControlHit};
    EventHandlerRef handler = nullptr;
    InstallWindowEventHandler(window, RecordHit, 1, &hitSpec, &hit, &handler);
    const EventTypeSpec statusSpec = {kEventClassCommand, kEventCommandUpdateStatus};
    EventHandlerRef menus = nullptr;
    MenuStatesRec menuStates;
    menuStates.window = window;
    InstallWindowEventHandler(window, DialogMenuStatus, 1, &statusSpec, &menuStates, &menus);
    BeginAppModalStateForWindow(window);   // the menus now ask the dialog what they offer

    for (;;) {
        EventRef event = nullptr;
        if (ReceiveNextEvent(0, nullptr, kEventDurationForever, true, &event) != noErr) {
            // No input can come: the dialog was never answered.
            d = FindDialog(window);
            // With no more events the loop could never end by a hit, so it answers by itself: the
            // cancel item if there is one, else the default item, else item 1.
            if (d) {
                DisplayReportUnscriptedModal(d->isAlert ? d->alertText.c_str() : WindowTitleUTF8(window).c_str());
                *itemHit = d->cancelItem ? d->cancelItem : d->defaultItem ? d->defaultItem : 1;
            }
            break;
        }
        const uint32_t eventClass = GetEventClass(event), kind = GetEventKind(event);
        const bool press = eventClass == kEventClassMouse && kind == kEventMouseDown;
        const bool key = (eventClass == kEventClassKeyboard && (kind == kEventRawKeyDown || kind == kEventRawKeyRepeat)) ||
                         eventClass == kEventClassTextInput;
        EventRecord record{};
        ConvertEventRefToEventRecord(event, &record);
        if (filterProc) {
            // The filter sees each event before anything else does. When it returns true the event
            // is not dispatched, and its item number is returned as it stands, whether or not that
            // item is enabled. The record is passed by pointer, so the checks below read where and
            // modifiers as the filter left them.
            DialogItemIndex filtered = 0;
            if (filterProc(window, &record, &filtered)) {
                ReleaseEvent(event);
                *itemHit = filtered;
                break;
            }
        }
        WindowRef pressed = 0;
        const bool menuBar = press && FindWindow(record.where, &pressed) == inMenuBar;
        // Mouse and key events meant for another window are dropped here, but a press in the menu
        // bar goes through, since the edit commands stay usable. Events of other classes are
        // dispatched whatever their window, so windows behind the dialog can still redraw.
        if ((press || key || eventClass == kEventClassMouse) && EventWindow(event) != window && !menuBar) {
            if (press || key)
                SysBeep(1);   // the dialog holds the user's attention
            ReleaseEvent(event);
            continue;
        }
        // Cleared before each dispatch because RecordHit keeps only the first hit: a leftover hit
        // on a disabled item would block all later ones.
        hit.item = 0;
        SendEventToEventTarget(event, GetEventDispatcherTarget());
        ReleaseEvent(event);
        // Dispatching can run application code that disposes of the dialog, so the old pointer
        // must not be used until it is looked up again.
        d = FindDialog(window);
        if (!d)
            break;   // disposed of by a handler
        if (hit.item && Enabled(ItemAt(d, hit.item))) {
            *itemHit = hit.item;
            break;
        }
        if (press) {
            Point where = {int16_t(record.where.v), int16_t(record.where.h)};
            WindowGlobalToLocal(window, &where);
            const DialogItemIndex under = FindDialogItem(window, where) + 1;
            const DialogItemRec* rec = ItemAt(d, under);
            const int16_t itemKind = rec ? rec->desc.type & ~itemDisable : -1;
            // Kinds 4 to 7, the buttons and resource controls, count only through the control hit
            // recorded above, so merely pressing one is not yet a hit. User items, texts, icons
            // and pictures report no such hit here and count as soon as they are pressed.
            if (Enabled(rec) && (itemKind < ctrlItem || itemKind >= statText)) {
                *itemHit = under;
                break;
            }
        }
        // This comes after the dispatch, so the field already holds the typed character when the
        // application sees the hit. A key that triggers a button has left the loop above by its
        // control hit.
        if (key && kind != kEventRawKeyRepeat && !(record.modifiers & cmdKey)) {   // a command key is the menus''
            ControlRef focus = 0;
            GetKeyboardFocus(window, &focus);
            const DialogItemIndex item = ItemOfControl(*d, focus);
            // A disabled edit field still takes the typing; it just does not make ModalDialog
            // return.
            if (item && Enabled(ItemAt(d, item))) {
                *itemHit = item;
                break;
            }
        }
    }
    EndAppModalStateForWindow(window);
    // A disposed window has taken its handlers with it, so they are removed only while the window
    // still exists.
    if (IsValidWindowRef(window)) {
        RemoveEventHandler(handler);
        RemoveEventHandler(menus);
    }
    // Last, with the modal state ended and the status handler gone, so that nothing disables the
    // items again. It runs on every way out of the loop, even when the dialog no longer exists.
    menuStates.Restore();
}
