// MultiLineText.cpp - the multi-line text fields over the toolbox's text objects.
#include "framework/MultiLineText.h"

#include "document/windows/DocumentWindows.h"   // RefreshClipWindow
#include "framework/Utilities.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/windows/Windows.h"

#include <cstring>
#include <string>
#include <vector>

// Puts multi-line text objects into user pane controls, so that windows and dialogs can hold
// editable or read-only text fields. A field's state is one TPPaneRec in a handle; the control's
// reference holds the handle's id, and mUPRecord finds the record from it. Open builds the parts,
// the toolbox then drives the field through the pane procedures and MLTEControlEventHandler, and
// the mUP calls read and change text, selection and style. isActive and inFocus are kept apart,
// and the pane procedures make the text active when both hold.
const EventTypeSpec gMLTEControlEvents[6] = {
    {kEventClassMouse, kEventMouseDown},
    {kEventClassControl, kEventControlClick},
    {kEventClassCommand, kEventCommandProcess},
    {kEventClassCommand, kEventCommandUpdateStatus},
    {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
    {kEventClassControl, kEventControlSetCursor},
};

namespace {

constexpr int16_t kDialogWindowKind = 2;
// A marker rather than an encoding to convert with: EncodingFor replaces it with the system
// encoding.
constexpr TextEncoding kApplicationEncoding = 0xFFFF;
constexpr OSType kClear = FOUR_CHAR_CODE("clea"), kCopy = FOUR_CHAR_CODE("copy"), kCut = FOUR_CHAR_CODE("cut "),
                 kPaste = FOUR_CHAR_CODE("past"), kRedo = FOUR_CHAR_CODE("redo"), kUndo = FOUR_CHAR_CODE("undo"),
                 kSelectAll = FOUR_CHAR_CODE("sall");

// These stay null until the first Open and are then kept for the life of the program. IsmUPControl
// relies on that: while gTPFocusProc is null, no field can exist.
ControlUserPaneDrawUPP gTPDrawProc;
ControlUserPaneHitTestUPP gTPHitProc;
ControlUserPaneIdleUPP gTPIdleProc;
ControlUserPaneActivateUPP gTPActivateProc;
ControlUserPaneFocusUPP gTPFocusProc;
EventHandlerUPP gTPEventHandlerUPP;

// The record's fields as a copy (handles move); null object when the control has no record.
TPPaneRec Fields(TPPaneHandle record)
{
    TPPaneRec r{};
    if (record && IsValidHdl(Handle(record)))
        r = **record;
    return r;
}

TXNObject ObjectOf(ControlRef control)
{
    const TPPaneHandle record = mUPRecord(control);
    return record ? Fields(record).txnObject : 0;
}

void RedrawField(ControlRef control)
{
    if (IsControlVisible(control))
        Draw1Control(control);
}

// Brings the text object's activity in line with the wanted state and does nothing when textActive
// already agrees. The focus is set again after the switch if the field has it, so inFocus must be
// up to date before this is called.
void TPActivatePaneText(TPPaneHandle record, bool active)
{
    TPPaneRec r = Fields(record);
    if (bool(r.textActive) == active)
        return;
    (**record).textActive = active;
    TXNActivate(r.txnObject, r.txnFrame, active);
    if (r.inFocus)
        TXNFocus(r.txnObject, true);
}

void TPFocusPaneText(TPPaneHandle record, bool focused)
{
    const TPPaneRec r = Fields(record);
    if (bool(r.inFocus) == focused)
        return;
    (**record).inFocus = focused;
    TXNFocus(r.txnObject, focused);
}

// The ring is drawn when the field is both active and focused and erased otherwise, so this has to
// run after each change of either flag.
void DrawFrameAndRing(const TPPaneRec& r)
{
    DrawThemeEditTextFrame(&r.frameRect, r.isActive ? kThemeStateActive : kThemeStateInactive);
    DrawThemeFocusRect(&r.focusRect, r.isActive && r.inFocus);
}

// What an edit command does in the field: 'clea', 'copy', 'cut ', 'past', 'redo', 'undo', 'sall'.
OSStatus DoCommand(ControlRef control, OSType command)
{
    // A control without a record or text object answers as if the command were not the field's,
    // which lets the event travel on.
    const TXNObject object = ObjectOf(control);
    if (!object)
        return eventNotHandledErr;
    switch (command) {
    case kClear:
        TXNClear(object);
        break;
    case kCopy:
    case kCut:
        // The order matters: the public scrap is emptied, the text object fills its private scrap,
        // and the conversion then publishes that. The clipboard window is refreshed last, when the
        // new contents are in place.
        ClearCurrentScrap();
        command == kCopy ? TXNCopy(object) : TXNCut(object);
        TXNConvertToPublicScrap();
        RefreshClipWindow();
        break;
    case kPaste:
        // The paste reads the text engine's private scrap, so what other code has put on the
        // public one must be brought in first.
        TXNConvertFromPublicScrap();
        TXNPaste(object);
        break;
    case kRedo:
        TXNRedo(object);
        break;
    case kUndo:
        TXNUndo(object);
        break;
    case kSelectAll:
        TXNSetSelection(object, 0, kTXNEndOffset);
        break;
    default:
        return eventNotHandledErr;
    }
    RedrawField(control);
    return noErr;
}

// Whether the menu item of an edit command is enabled now, or false when the command is not the field's.
bool CommandStatus(TXNObject object, OSType command, bool* enabled)
{
    switch (command) {
    case kClear:
    case kCopy:
    case kCut: *enabled = !TXNIsSelectionEmpty(object); return true;
    case kPaste: *enabled = TXNIsScrapPastable(); return true;
    case kRedo: *enabled = TXNCanRedo(object); return true;
    case kUndo: *enabled = TXNCanUndo(object); return true;
    case kSelectAll: *enabled = TXNDataSize(object) > 0; return true;
    // enabled is not written on this path, so the caller must look at the answer before using it.
    default: return false;
    }
}

// Builds a field in an existing user pane. The later steps run while err is noErr, and a failure
// falls through to the end, which removes the handler, text object, region and record and then
// clears the control's reference. The pane procedures stay on the control after that, but they
// look the record up first and return when there is none.
OSStatus Open(ControlRef control, bool readOnly)
{
    if (!IsValidControlHandle(control))
        return paramErr;
    // The six pointers are set together, so testing one of them is enough.
    if (!gTPDrawProc) {
        gTPDrawProc = TPPaneDrawProc;
        gTPHitProc = TPPaneHitTestProc;
        gTPIdleProc = TPPaneIdleProc;
        gTPActivateProc = TPPaneActivateProc;
        gTPFocusProc = TPPaneFocusProc;
        gTPEventHandlerUPP = MLTEControlEventHandler;
    }
    TPPaneHandle record(NewHandleClear(sizeof(TPPaneRec)));
    if (!record)
        return memFullErr;
    // This comes before the pane procedures are attached, because the control's reference is their
    // only way to the record.
    SetControlReference(control, reinterpret_cast<SRefCon>(uintptr_t(record.Id())));
    const WindowRef owner = GetControlOwner(control);
    uint32_t features = 0;
    GetControlFeatures(control, &features);
    Rect bounds{};
    GetControlBounds(control, &bounds);
    {
        // The reference points into an unlocked handle, and the block keeps it from being used
        // after the toolbox calls below, which may move memory.
        TPPaneRec& r = **record;
        r.userPane = control;
        r.owner = owner;
        r.drawPort = GetWindowPort(owner);
        r.isActive = 1;
        r.inDialog = GetWindowKind(owner) == kDialogWindowKind;
        r.features = features;
        r.focusRect = r.frameRect = r.textArea = bounds;
        // The text lies 2 pixels inside the control on each side: bounds of 10 to 110 give a text
        // area of 12 to 108. TPPaneDrawProc uses the same inset when the control has changed size.
        InsetRect(&r.textArea, 2, 2);
    }
    // A pane from a nib knows only embedding: the field needs focus, idle and activation calls.
    SetUserPaneFeatures(control, features | kControlSupportsFocus | kControlWantsIdle | kControlWantsActivate |
                                     kControlGetsFocusOnClick);
    SetControlData(control, 0, kControlUserPaneDrawProcTag, sizeof gTPDrawProc, &gTPDrawProc);
    SetControlData(control, 0, kControlUserPaneHitTestProcTag, sizeof gTPHitProc, &gTPHitProc);
    SetControlData(control, 0, kControlUserPaneIdleProcTag, sizeof gTPIdleProc, &gTPIdleProc);
    SetControlData(control, 0, kControlUserPaneActivateProcTag, sizeof gTPActivateProc, &gTPActivateProc);
    SetControlData(control, 0, kControlUserPaneFocusProcTag, sizeof gTPFocusProc, &gTPFocusProc);
    SetControlCommandID(control, 1);

    OSStatus err = noErr;
    RgnHandle region = NewRgn();
    TXNObject object = 0;
    TXNFrameID frame = 0;
    EventHandlerRef handler = nullptr;
    if (!region) {
        err = memFullErr;
    } else {
        RectRgn(region, &bounds);
        (**record).frameRgn = region;
        const WindowPortSwitch port((**record).drawPort);
        const Rect area = (**record).textArea;
        err = TXNNewObject(owner, &area, kTXNWantVScrollBarMask | kTXNUnicodeOutputMask | kTXNAlwaysWrapAtViewEdgeMask,
                           kTXNTextEditStyleFrameType, kTXNUnicodeTextData, kTXNSystemDefaultEncoding, &object, &frame,
                           reinterpret_cast<void*>(uintptr_t(record.Id())));
    }
    if (err == noErr) {
        (**record).txnObject = object;
        (**record).txnFrame = frame;
        // readOnly is noted in the record because SetAttribute needs it to know that this lock
        // must be lifted and set again.
        if (readOnly) {
            const TXNControlTag tag = kTXNNoUserIOTag;
            const TXNControlData on = 1;
            err = TXNSetTXNObjectControls(object, false, 1, &tag, &on);
            (**record).readOnly = 1;
        }
    }
    if (err == noErr) {
        const RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF};
        TXNSetBackground(object, &white);
        // The handler receives the record's id instead of a pointer, so it can check that the
        // record still exists and isn't troubled when the handle moves. The count must match the
        // length of gMLTEControlEvents.
        err = InstallControlEventHandler(control, gTPEventHandlerUPP, 6, gMLTEControlEvents,
                                         reinterpret_cast<void*>(uintptr_t(record.Id())), &handler);
        (**record).handlerRef = handler;
    }
    if (err == noErr) {
        // The record's textActive and inFocus are still zero, and the text object is brought into
        // the same state. If they differed, TPActivatePaneText would take the field for inactive
        // and skip the call that switches it off.
        TXNActivate(object, frame, false);   // active and focused: not yet
        return noErr;
    }
    if (handler)
        RemoveEventHandler(handler);
    if (object)
        TXNDeleteObject(object);
    if (region)
        DisposeRgn(region);
    DeleteHandle(Handle(record));
    SetControlReference(control, nullptr);
    return err;
}

}  // namespace

// Finds the record of a control, or answers a null handle when the control is not an open field.
// The reference could hold some other value, so the handle must be valid and have the exact size
// of a TPPaneRec before userPane is read from it, and userPane must be this very control. The last
// test also rejects a reference copied from another field.
TPPaneHandle mUPRecord(ControlRef control)
{
    if (!IsValidControlHandle(control))
        return TPPaneHandle();
    const TPPaneHandle record = TPPaneHandle::FromId(uint32_t(uintptr_t(GetControlReference(control))));
    if (!record || !IsValidHdl(Handle(record)) || GetHandleSize(Handle(record)) != Size(sizeof(TPPaneRec)) ||
        (**record).userPane != control)
        return TPPaneHandle();
    return record;
}

OSStatus mUPOpenControl(ControlRef control) { return Open(control, false); }
OSStatus mUPOpenReadOnlyControl(ControlRef control) { return Open(control, true); }

// Takes the field apart but leaves the control itself in place. A control without a record counts
// as closed, so a second call answers noErr. The fields are copied because the record is deleted
// near the end, and the event handler goes first so that no event reaches a field that is half
// gone.
OSStatus mUPCloseControl(ControlRef control)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return noErr;
    const TPPaneRec r = **record;
    if (r.handlerRef)
        RemoveEventHandler(r.handlerRef);
    TXNDeleteObject(r.txnObject);
    if (r.frameRgn)
        DisposeRgn(r.frameRgn);
    DeleteHandle(Handle(record));
    SetControlReference(control, nullptr);
    return noErr;
}

// Makes the pane, turns it into a field and shows it last, when it is ready to draw. out is
// cleared first and filled only at the end, so it stays 0 after a failure, and a pane that could
// not be opened is disposed of here.
OSStatus mUPCreateControl(WindowRef window, const Rect* bounds, ControlRef* out)
{
    if (out)
        *out = 0;
    if (!bounds || !out)
        return paramErr;
    ControlRef control = 0;
    if (OSStatus err = CreateUserPaneControl(window, bounds, kmUPCreateFeatures, &control))
        return err;
    // The maximum is set before the value because a control's value is limited to its maximum.
    SetControl32BitMaximum(control, kmUPCreateFeatures);
    SetControl32BitValue(control, kmUPCreateFeatures);
    if (OSStatus err = mUPOpenControl(control)) {
        DisposeControl(control);
        return err;
    }
    ShowControl(control);
    *out = control;
    return noErr;
}

OSStatus mUPDisposeControl(ControlRef control)
{
    // The field's parts must go while the control still exists, since the record is found through
    // it. For a control that has no record this does nothing.
    mUPCloseControl(control);
    if (IsValidControlHandle(control))
        DisposeControl(control);
    return noErr;
}

// Recognises a field by its focus procedure and not by its record, so a control closed with
// mUPCloseControl but not yet disposed of still answers true.
Boolean IsmUPControl(ControlRef control)
{
    if (!control || !IsValidControlHandle(control) || !gTPFocusProc)
        return false;
    ControlUserPaneFocusUPP focus = nullptr;
    if (GetControlData(control, 0, kControlUserPaneFocusProcTag, sizeof focus, &focus, nullptr) != noErr)
        return false;
    return focus == gTPFocusProc;
}

// ---- Pane procedures ----------------------------------------------------------------------------------

void TPPaneDrawProc(ControlRef control, ControlPartCode)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return;
    const WindowPortSwitch port((**record).drawPort);
    Rect bounds{};
    GetControlBounds(control, &bounds);
    // The control may have been moved or resized since the last draw. The record's rectangles, the
    // region and the text object's frame catch up here and nowhere else, so hit testing and the
    // idle procedure work with the old frame until then.
    if (std::memcmp(&bounds, &(**record).frameRect, sizeof bounds) != 0) {
        TPPaneRec& r = **record;
        r.focusRect = r.frameRect = r.textArea = bounds;
        InsetRect(&r.textArea, 2, 2);
        RectRgn(r.frameRgn, &bounds);
        TXNSetFrameBounds(r.txnObject, bounds.top, bounds.left, bounds.bottom, bounds.right, r.txnFrame);
    }
    // Copied after the update above, so that the drawing below uses the new rectangles.
    const TPPaneRec r = **record;
    ThemeDrawingState state = nullptr;
    GetThemeDrawingState(&state);
    const RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&white);
    PaintRgn(r.frameRgn);
    // Restores the state saved before white was set, and disposes of it, so the text and whatever
    // is drawn next don't inherit the colour.
    SetThemeDrawingState(state, true);
    TXNDraw(r.txnObject);
    // The frame and the focus ring lie around the pane, outside the bounds the control's drawing is clipped
    // to: the clip takes them in while they are drawn, or a field drawn only by an update (never focused,
    // an empty one among them) shows no frame.
    RgnHandle saved = NewRgn(), ring = NewRgn();
    // If either region can't be made, the frame is still drawn, under the clip as it stands.
    if (saved && ring) {
        GetClip(saved);
        Rect outside = r.focusRect;
        // A focus rectangle from 10 to 110 widens to 7 to 113, and the union with the old clip
        // means that nothing already visible is cut off.
        InsetRect(&outside, -3, -3);
        RectRgn(ring, &outside);
        UnionRgn(saved, ring, ring);
        SetClip(ring);
    }
    DrawFrameAndRing(r);
    if (saved && ring)
        SetClip(saved);
    if (saved)
        DisposeRgn(saved);
    if (ring)
        DisposeRgn(ring);
}

ControlPartCode TPPaneHitTestProc(ControlRef control, Point where)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return 0;
    // This is the rectangle noted at the last draw. The whole of it counts as the text part, the
    // 2-pixel margin included.
    const Rect frame = (**record).frameRect;
    return PtInRect(where, &frame) ? kmUPTextPart : ControlPartCode(0);
}

// Gives the focused text object its time and sets the cursor. A focused field decides the cursor
// everywhere, its text's inside the frame and the arrow outside; an unfocused one sets the arrow
// over its own area alone, so that it doesn't fight the focused field elsewhere.
void TPPaneIdleProc(ControlRef control)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record || !(**record).isActive)
        return;
    const TPPaneRec r = **record;
    Point global{};
    GetGlobalMouse(&global);
    // Two forms of the mouse position are needed: the rectangles are in window coordinates, while
    // TXNAdjustCursor is given the global point.
    Point local = global;
    WindowGlobalToLocal(r.owner, &local);
    if (r.inFocus) {
        const WindowPortSwitch port(r.drawPort);
        TXNIdle(r.txnObject);
        if (PtInRect(local, &r.frameRect))
            TXNAdjustCursor(r.txnObject, global);
        else
            SetThemeCursor(kThemeArrowCursor);
    } else {
        Rect bounds{};
        GetControlBounds(control, &bounds);
        if (PtInRect(local, &bounds))
            SetThemeCursor(kThemeArrowCursor);
    }
}

// Follows the window going to the front or back. The text becomes active only when the field also
// has the focus. inFocus is left alone on deactivation, so the field takes up the focus again when
// the window returns.
void TPPaneActivateProc(ControlRef control, Boolean activating)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return;
    const WindowPortSwitch port((**record).drawPort);
    (**record).isActive = activating;
    TPActivatePaneText(record, activating && (**record).inFocus);
    DrawFrameAndRing(**record);
}

ControlPartCode TPPaneFocusProc(ControlRef control, ControlFocusPart action)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return kControlFocusNoPart;
    const WindowPortSwitch port((**record).drawPort);
    bool focused = false;
    // The field has a single part, so next and previous act as a toggle: a field without the focus
    // takes it, and one that has it gives it up, which lets tabbing move on to another control.
    // kmUPFocusPart takes the focus in either case, and other actions drop it.
    if (action == kControlFocusNextPart || action == kControlFocusPrevPart)
        focused = !(**record).inFocus;
    else if (action == kmUPFocusPart)
        focused = true;
    // The focus is changed first because TPActivatePaneText reads inFocus from the record and
    // would otherwise set the text's focus by the old value.
    TPFocusPaneText(record, focused);
    TPActivatePaneText(record, (**record).isActive && focused);
    DrawFrameAndRing(**record);
    return focused ? kmUPTextPart : ControlPartCode(kControlFocusNoPart);
}

// ---- The control's handler ----------------------------------------------------------------------------

OSStatus MLTEControlEventHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    // userData is the record's id given by Open. An event that arrives when the id names no valid
    // handle is passed on.
    const TPPaneHandle record = TPPaneHandle::FromId(uint32_t(uintptr_t(userData)));
    if (!record || !IsValidHdl(Handle(record)))
        return eventNotHandledErr;
    const TPPaneRec r = **record;
    const uint32_t eventClass = GetEventClass(event), kind = GetEventKind(event);
    // A press: the first on an unfocused field gives it the focus; one on the focused field places the
    // caret (the toolbox reports presses on a control as control clicks).
    const bool press = (eventClass == kEventClassMouse && kind == kEventMouseDown) ||
                       (eventClass == kEventClassControl && kind == kEventControlClick);
    if (press) {
        if (!r.inFocus) {
            // Left to the toolbox, this press comes back as a control click, and that one sets the
            // focus. Taking both would handle the same press twice.
            if (eventClass == kEventClassMouse)
                return eventNotHandledErr;
            // The present holder gives up the focus before this field gets it. kmUPFocusPart leads
            // to the branch of TPPaneFocusProc that takes the focus whatever the state before. The
            // press is used up by this and places no caret.
            ClearKeyboardFocus(r.owner);
            SetKeyboardFocus(r.owner, r.userPane, kmUPFocusPart);
            return noErr;
        }
        EventRecord classic{};
        classic.what = mouseDown;
        // Event times are in seconds and the classic record wants ticks, 60 a second, rounded to
        // the nearest: 2.51 seconds is 150.6 and becomes 151.
        classic.when = uint32_t(GetEventTime(event) * 60 + 0.5);
        GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof classic.where, nullptr,
                          &classic.where);
        uint32_t modifiers = 0;
        GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
        classic.modifiers = EventModifiers(modifiers);
        const WindowPortSwitch port(r.drawPort);
        TXNClick(r.txnObject, &classic);
        return noErr;
    }
    if (eventClass == kEventClassControl && kind == kEventControlSetCursor) {
        Point global{};
        GetGlobalMouse(&global);
        const WindowPortSwitch port(r.drawPort);
        TXNAdjustCursor(r.txnObject, global);
        return noErr;
    }
    if (eventClass == kEventClassTextInput) {
        uint32_t size = 0;
        // With no buffer this call reads only the size, which tells a single character from longer
        // input.
        if (GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size, nullptr) != noErr)
            return eventNotHandledErr;
        if (size == sizeof(UniChar)) {
            UniChar c = 0;
            GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, sizeof c, nullptr, &c);
            // A single tab moves the focus to the next control instead of entering the text, so a
            // tab can't be typed into a field. A tab inside longer input isn't looked for.
            if (c == '\t') {
                AdvanceKeyboardFocus(r.owner);
                return noErr;
            }
        }
        return eventNotHandledErr;   // the text object types it
    }
    if (eventClass == kEventClassCommand) {
        HICommand command{};
        if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                              &command) != noErr)
            return eventNotHandledErr;
        // DoCommand answers eventNotHandledErr for commands it doesn't know, so they go on to the
        // window and the application.
        if (kind == kEventCommandProcess)
            return DoCommand(r.userPane, command.commandID);
        if (kind == kEventCommandUpdateStatus) {
            bool enabled = false;
            // A command that didn't come from a menu has no item to update, so its menu fields
            // must not be used.
            if (!(command.attributes & kHICommandFromMenu) || !CommandStatus(r.txnObject, command.commandID, &enabled))
                return eventNotHandledErr;
            if (enabled) {
                // Item 0 is the menu as a whole: an enabled item is of no use in a disabled menu.
                // In the other case just the item is disabled, since other items may still apply.
                EnableMenuItem(command.menu.menuRef, 0);
                EnableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
            } else {
                DisableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
            }
            return noErr;
        }
    }
    return eventNotHandledErr;
}

// ---- Text and selection -------------------------------------------------------------------------------

namespace {

// Puts data in place of the current selection, so with a bare caret it inserts. The setters built
// on this don't select anything themselves: a caller who wants to replace the whole text calls
// mUPSelectAll first.
OSStatus SetData(ControlRef control, TXNDataType type, const void* data, uint32_t bytes)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return paramErr;
    const WindowPortSwitch port((**record).drawPort);
    const OSStatus err =
        TXNSetData((**record).txnObject, type, data, bytes, kTXNUseCurrentSelection, kTXNUseCurrentSelection);
    RedrawField(control);
    return err;
}

// Reads the selection or the whole text in the form type asks for. On success the caller owns the
// handle in out and must dispose of it, as mUPGetCFStringText does.
OSStatus GetData(ControlRef control, Handle* out, TXNDataType type, bool selection)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record || !out)
        return paramErr;
    const TXNOffset start = selection ? kTXNUseCurrentSelection : kTXNStartOffset;
    const TXNOffset end = selection ? kTXNUseCurrentSelection : kTXNEndOffset;
    return TXNGetDataEncoded((**record).txnObject, start, end, out, type);
}

// A whole-text attribute change, lifting a read-only field's lock for it.
OSStatus SetAttribute(ControlRef control, const TXNTypeAttributes& attribute)
{
    const TPPaneHandle record = mUPRecord(control);
    // A control that is not an open field is passed over with noErr, while the text setters answer
    // paramErr for it.
    if (!record || !(**record).txnObject)
        return noErr;
    const TPPaneRec r = **record;
    const TXNControlTag tag = kTXNNoUserIOTag;
    const TXNControlData off = 0, on = 1;
    if (r.readOnly)
        TXNSetTXNObjectControls(r.txnObject, false, 1, &tag, &off);
    // The range is the whole text whatever is selected, so a change of font, size or colour can't
    // be limited to a part.
    const OSStatus err = TXNSetTypeAttributes(r.txnObject, 1, &attribute, kTXNStartOffset, kTXNEndOffset);
    // The lock returns even if the change failed, and the answer is still that of the change.
    if (r.readOnly)
        TXNSetTXNObjectControls(r.txnObject, false, 1, &tag, &on);
    RedrawField(control);
    return err;
}

CFStringEncoding EncodingFor(TextEncoding encoding)
{
    return encoding == kApplicationEncoding ? CFStringGetSystemEncoding() : CFStringEncoding(encoding);
}

}  // namespace

OSStatus mUPSetText(ControlRef control, const void* utf16, uint32_t bytes)
{
    return SetData(control, kTXNUnicodeTextData, utf16, bytes);
}

OSStatus mUPSetAsciiText(ControlRef control, const void* bytes, uint32_t length)
{
    return SetData(control, kTXNTextData, bytes, length);
}

OSStatus mUPSetCFStringText(ControlRef control, CFStringRef text)
{
    if (!text)
        return paramErr;
    std::vector<UniChar> units(size_t(CFStringGetLength(text)));
    // An empty string has no characters to fetch. SetData then passes zero bytes, which stand in
    // for the selection like other text.
    if (!units.empty())
        CFStringGetCharacters(text, CFRange{0, CFIndex(units.size())}, units.data());
    return SetData(control, kTXNUnicodeTextData, units.data(), uint32_t(units.size() * sizeof(UniChar)));
}

OSStatus mUPSetEncodedText(ControlRef control, const void* bytes, uint32_t length, TextEncoding encoding)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return paramErr;
    // The marker must be replaced here as well, because encoding is used again below for the
    // script, and that call doesn't go through EncodingFor.
    if (length != 0 && encoding == kApplicationEncoding)
        encoding = TextEncoding(CFStringGetSystemEncoding());
    CFStringRef text = CFStringCreateWithBytes(kCFAllocatorDefault, static_cast<const UInt8*>(bytes),
                                               CFIndex(length), EncodingFor(encoding), false);
    bool wholeText = false;
    if (text) {
        TXNOffset start = 0, end = 0;
        // The selection has to be measured before the new text replaces it. Offsets count UTF-16
        // units and TXNDataSize counts bytes: ten units are 20 bytes, so a selection from 0 to 10
        // covers the whole text. In an empty field 0 >= 0 also counts as whole.
        TXNGetSelection((**record).txnObject, &start, &end);
        wholeText = end - start >= TXNDataSize((**record).txnObject) / sizeof(UniChar);
        mUPSetCFStringText(control, text);
        CFRelease(text);
    }
    // The font applies to the whole field, so text that replaced just a part keeps the font
    // already there.
    if (length == 0 || (text && !wholeText))
        return noErr;
    ScriptCode script = 0;
    const OSStatus err = RevertTextEncodingToScriptInfo(encoding, &script, nullptr, nullptr);
    // Picks the application font of the encoding's script, so that the new text is shown in a font
    // made for its characters.
    if (err == noErr)
        mUPSetTextFont(control, int16_t(GetScriptVariable(script, smScriptAppFond)));
    return err;
}

OSStatus mUPGetText(ControlRef control, Handle* out) { return GetData(control, out, kTXNUnicodeTextData, false); }
OSStatus mUPGetAsciiText(ControlRef control, Handle* out) { return GetData(control, out, kTXNTextData, false); }
OSStatus mUPGetSelectedText(ControlRef control, Handle* out) { return GetData(control, out, kTXNUnicodeTextData, true); }
OSStatus mUPGetSelectedAsciiText(ControlRef control, Handle* out) { return GetData(control, out, kTXNTextData, true); }

OSStatus mUPGetCFStringText(ControlRef control, CFStringRef* out)
{
    if (!out)
        return paramErr;
    Handle text;
    if (OSStatus err = mUPGetText(control, &text))
        return err;
    *out = CFStringCreateWithCharacters(kCFAllocatorDefault, reinterpret_cast<const UniChar*>(*text),
                                        CFIndex(GetHandleSize(text) / Size(sizeof(UniChar))));
    // The string has its own copy of the characters, so the handle can go. The caller must release
    // the string.
    DeleteHandle(text);
    return noErr;
}

// Answers the text as bytes in a new handle the caller owns, in the preferred encoding if the
// whole text fits it and otherwise in the smallest encoding that does. used tells which one was
// taken, and both used and preferred may be null.
OSStatus mUPGetEncodedText(ControlRef control, Handle* out, TextEncoding* used, const TextEncoding* preferred)
{
    if (!out)
        return paramErr;
    *out = Handle();
    CFStringRef text = nullptr;
    if (OSStatus err = mUPGetCFStringText(control, &text))
        return err;
    // The call above can answer noErr without a string, so the string itself is tested.
    if (!text)
        return memFullErr;
    // Ten units give a handle of 31 bytes, which is cut to the real length once the text is
    // converted.
    const CFIndex units = CFStringGetLength(text);
    // Three bytes a UTF-16 unit hold any Mac encoding's or UTF-8's form, and one more the closing zero.
    Handle h = NewHandle(Size(units) * 3 + 1);
    if (!h) {
        CFRelease(text);
        return memFullErr;
    }
    bool done = false;
    if (preferred && CFStringGetCString(text, *h, CFIndex(GetHandleSize(h)), EncodingFor(*preferred))) {
        // The closing zero written by CFStringGetCString is cut off here, so the handle's size is
        // the text's length and its contents are not a C string.
        SetHandleSize(h, Size(std::strlen(*h)));
        if (used)
            *used = *preferred;
        done = true;
    }
    if (!done) {
        const CFStringEncoding fitting = CFStringGetSmallestEncoding(text);
        CFIndex got = 0;
        // The buffer is written from its start again, over whatever the failed attempt left. A
        // character the encoding lacks would become a question mark.
        CFStringGetBytes(text, CFRange{0, units}, fitting, '?', false, reinterpret_cast<UInt8*>(*h),
                         CFIndex(GetHandleSize(h)), &got);
        SetHandleSize(h, Size(got));
        if (used)
            *used = TextEncoding(fitting);
    }
    CFRelease(text);
    *out = h;
    return noErr;
}

OSStatus mUPSelectAll(ControlRef control)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return paramErr;
    const WindowPortSwitch port((**record).drawPort);
    TXNSelectAll((**record).txnObject);
    RedrawField(control);
    return noErr;
}

OSStatus mUPGetSelection(ControlRef control, int32_t* start, int32_t* end)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return paramErr;
    TXNOffset s = 0, e = 0;
    TXNGetSelection((**record).txnObject, &s, &e);
    // Either pointer may be null when the caller wants just one end.
    if (start)
        *start = int32_t(s);
    if (end)
        *end = int32_t(e);
    return noErr;
}

OSStatus mUPSetSelection(ControlRef control, int32_t start, int32_t end)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return paramErr;
    const WindowPortSwitch port((**record).drawPort);
    const TXNObject object = (**record).txnObject;
    // Offsets are unsigned, so -1 would turn into a huge one; negative values become 0 instead.
    const OSStatus err = TXNSetSelection(object, TXNOffset(std::max(start, 0)), TXNOffset(std::max(end, 0)));
    // Scrolls the start of the selection into view; true would show its end.
    TXNShowSelection(object, false);
    RedrawField(control);
    return err;
}

OSStatus mUPSetTextSize(ControlRef control, int16_t size)
{
    TXNTypeAttributes a{};
    a.tag = kTXNQDFontSizeAttribute;
    a.data.value = size;
    return SetAttribute(control, a);
}

OSStatus mUPSetTextFont(ControlRef control, int16_t family)
{
    TXNTypeAttributes a{};
    a.tag = kTXNQDFontFamilyIDAttribute;
    a.data.value = family;
    return SetAttribute(control, a);
}

OSStatus mUPSetTextColor(ControlRef control, const RGBColor* color)
{
    if (!color)
        return paramErr;
    TXNTypeAttributes a{};
    a.tag = kTXNQDFontColorAttribute;
    a.data.color = *color;
    return SetAttribute(control, a);
}

OSStatus mUPSetBackgroundColor(ControlRef control, const RGBColor* color)
{
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return paramErr;
    // The background belongs to the text object and not to its characters, so this doesn't go
    // through SetAttribute and no lock is lifted.
    const OSStatus err = TXNSetBackground((**record).txnObject, color);
    RedrawField(control);
    return err;
}

OSStatus mUPDoEditCommand(ControlRef control, int16_t command)
{
    // Commands count from 1 in this order: 1 cut, 2 copy, 3 paste, 4 clear. Other numbers do
    // nothing and answer noErr.
    static const OSType kCommands[] = {kCut, kCopy, kPaste, kClear};
    if (command < 1 || command > 4)
        return noErr;
    const OSStatus err = DoCommand(control, kCommands[command - 1]);
    // DoCommand knows all four commands, so eventNotHandledErr can only mean that the control has
    // no text object, which is a bad argument to this caller.
    return err == eventNotHandledErr ? OSStatus(paramErr) : err;
}

OSStatus mUPGetContents(ControlRef control, Handle* out)
{
    if (!out)
        return paramErr;
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return paramErr;
    // The flattened form is the one mUPSetContents reads back.
    return TXNFlattenObject((**record).txnObject, out);
}

OSStatus mUPSetContents(ControlRef control, Handle contents)
{
    if (!contents || !IsValidHdl(contents))
        return paramErr;
    const TPPaneHandle record = mUPRecord(control);
    if (!record)
        return paramErr;
    // The handle must stay put while its bytes are read through a plain pointer. Its earlier state
    // is put back instead of simply unlocking it, so a handle the caller had locked stays locked.
    const SignedByte state = HGetState(contents);
    HLock(contents);
    const WindowPortSwitch port((**record).drawPort);
    const OSStatus err = TXNReadFlattened((**record).txnObject, *contents, uint32_t(GetHandleSize(contents)));
    HSetState(contents, state);
    RedrawField(control);
    return err;
}
