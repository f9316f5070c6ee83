// WindowEvents.cpp - the window event handler and the update, activation, zoom and click routines.
#include "framework/WindowEvents.h"

#include "chart/engine/ChartGlobals.h"
#include "core/DocList.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/dialogs/AttribDialog.h"
#include "drawing/editor/EditorState.h"
#include "framework/ClassMessages.h"
#include "framework/ToolTips.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/MenuBar.h"
#include "shell/WindowPositioning.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/fonts/FontDescriptors.h"
#include "toolbox/windows/Toolbars.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

// Time in ticks and global place of the latest click, stored by ClickProc, ControlClick and
// MouseEvent after the class has handled it.
uint32_t LastMouseClick = 0;
Point LastMouseLoc = {0, 0};
// Nonzero keeps UpdateWindow from switching documents and WindClass from bringing windows forward
// on a click, AppDataWindow excepted.
int16_t LockOut = 0;
// When set, UpdateWindow erases and draws this window alone; for another window it goes through
// its steps without drawing.
DocWindow UpdateOnly = 0;
// This palette and AppDataWindow are told by ActivateTheWindow when a document window is activated
// or deactivated; 0 while there is none.
DocWindow TheTemplateFloater = 0;
DocWindow AppDataWindow = 0;
// While true, AltMouseDown stays silent about clicks it does not pass on.
Boolean ICLInProgress = false;

namespace {

constexpr uint32_t kEventClassFont = FOUR_CHAR_CODE("font");
constexpr uint32_t kEventFontPanelClosed = 1;
constexpr uint32_t kEventFontSelection = 2;
// The selection event's family, style and whole point size, 16 bits each.
constexpr EventParamName kFontFamilyParam = FOUR_CHAR_CODE("fmfm");
constexpr EventParamName kFontStyleParam = FOUR_CHAR_CODE("fmst");
constexpr EventParamName kFontSizeParam = FOUR_CHAR_CODE("fmsz");
constexpr EventParamName kFontDescriptorParam = FOUR_CHAR_CODE("ctfd");
constexpr EventParamType kShortParamType = FOUR_CHAR_CODE("shor");
constexpr int16_t kZoomBoxSlop = 17;   // the scroll bar and frame beside a page-sized view, pixels

ProcPtr ClassOf(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).classProc : 0;
}

int16_t Send(DocWindow window, int16_t message, void* data = nullptr)
{
    return QVSendMessage(ClassOf(window), message, window, data);
}

// Event times are seconds; a tick is a sixtieth, rounded to the nearest: 2.51 s is 150.6 and gives
// 151.
uint32_t Ticks(EventTime seconds) { return uint32_t(seconds * 60 + 0.5); }

// False when the parameter is missing or has another type. Callers that ignore the answer set a
// default in out first, as ClickFromEvent does with a count of 1.
template <typename T>
bool Param(EventRef event, EventParamName name, EventParamType type, T* out)
{
    return GetEventParameter(event, name, type, nullptr, sizeof(T), nullptr, out) == noErr;
}

// A ClickRec from a mouse or control event: click count, location, modifiers and time, with the
// classic mouse-down copy.
ClickRec ClickFromEvent(EventRef event, DocWindow window)
{
    ClickRec click{};
    uint32_t count = 1, modifiers = 0;
    Param(event, kEventParamClickCount, typeUInt32, &count);
    Param(event, kEventParamMouseLocation, typeQDPoint, &click.where);
    Param(event, kEventParamKeyModifiers, typeUInt32, &modifiers);
    // The classic modifier bits lie in the low 16 bits, so the narrowing keeps them.
    click.modifiers = uint16_t(modifiers);
    click.when = Ticks(GetEventTime(event));
    click.window = window;
    click.clickCount = count;
    // The classic copy says mouseDown even for a drag or control event, so a class can read any
    // ClickRec the same way.
    click.event.what = mouseDown;
    click.event.when = click.when;
    click.event.where = click.where;
    click.event.modifiers = click.modifiers;
    return click;
}

// Keeps a user-dragged window's title bar below the available top of the main screen.
void ClampDrag(EventRef event, WindowRef window)
{
    GDHandle device = nullptr;
    // A window whose largest part lies on another screen is left alone.
    if (GetWindowGreatestAreaDevice(window, kWindowStructureRgn, &device, nullptr) != noErr ||
        device != GetMainDevice())
        return;
    Rect available{}, proposed{}, titleBar{};
    QVGetAvailableWindowPositioningBounds(device, window, &available);
    if (!Param(event, kEventParamCurrentBounds, typeQDRectangle, &proposed))
        return;
    GetWindowBounds(window, kWindowTitleBarRgn, &titleBar);
    // The bounds are those of the content, so the title bar's height is added. With the available
    // top at 22 and a title bar of 22, the lowest top is 44: bounds from 30 to 330 become 44 to
    // 344.
    const int16_t lowest = int16_t(available.top + (titleBar.bottom - titleBar.top));
    if (proposed.top >= lowest)
        return;
    const int16_t height = int16_t(proposed.bottom - proposed.top);
    proposed.top = lowest;
    proposed.bottom = int16_t(lowest + height);
    // Writing the bounds back into the event is what moves the window: the toolbox goes on with
    // the changed rectangle.
    SetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, sizeof proposed, &proposed);
}

// The close box: a window showing a document closes the document through the close command.
void CloseBox(WindowRef window)
{
    WStateHandle state = GetWindowState(window);
    const int16_t doc = state ? (**state).docIndex : int16_t(-1);
    if (doc >= 0 && IsValidDocument(window)) {
        // CloseNotebookDo is given neither window nor document, so the window is brought forward
        // and its document made current before the call.
        SelectWindow(window);
        SwitchToDoc(doc);
        CloseNotebookDo(kCloseCommand);
    } else {
        Send(window, kMsgClose);
    }
}

// Turns window events into class messages. noErr ends the event here, while eventNotHandledErr
// lets the standard handling go on, so each case's answer decides whether the toolbox still acts.
OSStatus WindowEvent(EventRef event)
{
    WindowRef window = 0;
    Param(event, kEventParamDirectObject, typeWindowRef, &window);
    const uint32_t kind = GetEventKind(event);
    // A missing window parameter leaves window at 0. Windows outside the application's table get
    // the standard handling.
    if (!IsMyWindow(window, nullptr))
        return eventNotHandledErr;
    uint32_t attributes = 0;
    const bool haveAttributes = Param(event, kEventParamAttributes, typeUInt32, &attributes);
    const bool userDrag = attributes & kWindowBoundsChangeUserDrag;
    switch (kind) {
    case kEventWindowDrawContent:
        // The 1 says that the toolbox has already set up the drawing, so UpdateWindow leaves out
        // BeginUpdate and EndUpdate.
        return UpdateWindow(window, 1) ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
    case kEventWindowBoundsChanging:
        // A drag by the title bar changes the place but not the size, so it is clamped and the
        // class hears nothing.
        if (userDrag) {
            ClampDrag(event, window);
            return noErr;
        }
        if (!ClassOf(window))
            return eventNotHandledErr;
        Send(window, kMsgAboutToChangeSize);
        return noErr;
    case kEventWindowBoundsChanged:
        // The counterpart of the test above: after a drag there is no new size to lay out, and
        // without attributes the cause is unknown.
        if (!haveAttributes || userDrag || !ClassOf(window))
            return eventNotHandledErr;
        Send(window, kMsgJustChangedSize);
        return noErr;
    case kEventWindowClose:
        if (!ClassOf(window))
            return eventNotHandledErr;
        CloseBox(window);
        return noErr;
    case kEventWindowZoom:
        if (ClassOf(window)) {
            // A window already in its standard state zooms back in to the user's size; any other
            // zooms out.
            const int16_t part = int16_t(IsWindowInStandardState(window, nullptr, nullptr) ? kZoomPartIn : kZoomPartOut);
            // The part travels as the pointer's value, not as an address. A class that answers
            // nonzero has done the zoom itself, else DoZoom does it.
            if (Send(window, kMsgZoom, reinterpret_cast<void*>(intptr_t(part))) == 0)
                DoZoom(window, part);
        }
        return noErr;
    case kEventWindowHandleActivate:
        ActivateTheWindow(window, kMsgActivate, 0);
        return noErr;
    case kEventWindowHandleDeactivate:
        ActivateTheWindow(window, kMsgDeactivate, 0);
        return noErr;
    case kEventWindowContextualMenuSelect: {
        // Where the click was, not where the pointer has gone since.
        Point where{};
        // An event without a location falls back to the pointer's present place.
        if (!Param(event, kEventParamMouseLocation, typeQDPoint, &where))
            GetGlobalMouse(&where);
        Point local = where;
        WindowGlobalToLocal(window, &local);
        // The click is made local for this test alone; HandleAttribPopup gets the global point.
        if (local.v >= 0 && local.v < GetWindowToolbarHeight(window))
            return eventNotHandledErr;   // the toolbar's own menu
        HandleAttribPopup(window, where);
        return noErr;
    }
    case kEventWindowGetIdealSize:
        return eventNotHandledErr;   // listed: the standard handling applies, without a beep
    default:
        // Reached by a window event kind that has no case above. A kind added to the event lists
        // needs a case here, or it beeps each time.
        SysBeep(1);
        return eventNotHandledErr;
    }
}

// Sends a click on a control to the window's class, which takes it as it takes a click on bare
// content. Toolbar controls go on to their own handling.
OSStatus ControlClick(EventRef event)
{
    ControlRef control = 0;
    if (!Param(event, kEventParamDirectObject, typeControlRef, &control))
        return eventNotHandledErr;
    const WindowRef window = GetControlOwner(control);
    if (!window || IsWindowToolbarControl(control))
        return eventNotHandledErr;   // the toolbar's items are tracked as controls are
    SetPortWindowPort(window);
    ClickRec click = ClickFromEvent(event, window);
    OSStatus result = eventNotHandledErr;
    // A window without a state record has no class to ask, so the event stays unhandled, though
    // the click is still recorded below.
    if (GetWindowState(window)) {
        Send(window, kMsgClick, &click);
        result = noErr;
    }
    // Stored after the send: while the class handles this click, the globals still hold the
    // previous one for it to compare with.
    LastMouseClick = click.when;
    LastMouseLoc = click.where;
    return result;
}

OSStatus MouseEvent(EventRef event)
{
    WindowRef window = 0;
    if (!Param(event, kEventParamWindowRef, typeWindowRef, &window))
        return eventNotHandledErr;
    switch (GetEventKind(event)) {
    case kEventMouseDown: {
        // A press on the content where no control lies is the content's own click, which the window's
        // class takes as it takes a control's (the scroll bars, the edit field and the strip's buttons go
        // on to their controls through the standard handling).
        Point where{};
        if (!Param(event, kEventParamMouseLocation, typeQDPoint, &where) || !GetWindowState(window))
            return eventNotHandledErr;
        Rect content{};
        GetWindowBounds(window, kWindowContentRgn, &content);
        // The point and the content bounds are both global, so they are compared before the point
        // is made local for the control search.
        if (!PtInRect(where, &content))
            return eventNotHandledErr;
        Point local = where;
        WindowGlobalToLocal(window, &local);
        ControlPartCode part = kControlNoPart;
        if (FindControlUnderMouse(local, window, &part))
            return eventNotHandledErr;
        SetPortWindowPort(window);
        ClickRec click = ClickFromEvent(event, window);
        Send(window, kMsgClick, &click);
        LastMouseClick = click.when;
        LastMouseLoc = click.where;
        return noErr;
    }
    case kEventMouseWheelMoved: {
        uint16_t axis = 0;
        int32_t amount = 0;
        Point where{};
        if (!Param(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, &axis) ||
            !Param(event, kEventParamMouseWheelDelta, typeSInt32, &amount) ||
            !Param(event, kEventParamMouseLocation, typeQDPoint, &where) || amount == 0)
            return eventNotHandledErr;
        // The amount gives the direction alone; its size is not passed on. On axis 1, 3 means
        // kScrollUp and -3 kScrollDown; on another axis they mean kScrollLeft and kScrollRight.
        const bool vertical = axis == 1;
        ScrollRec scroll{window, where,
                         int16_t(vertical ? (amount >= 1 ? kScrollUp : kScrollDown)
                                          : (amount >= 1 ? kScrollLeft : kScrollRight)),
                         0};
        SetPortWindowPort(window);
        Send(window, kMsgScroll, &scroll);
        return noErr;
    }
    case kEventMouseMoved: {
        Point where{};
        if (!Param(event, kEventParamMouseLocation, typeQDPoint, &where))
            return eventNotHandledErr;
        // Tool tips are tried before the table test, since DoToolTips checks the window itself.
        DoToolTips(window, where);
        if (IsMyWindow(window, nullptr))
            Send(window, kMsgMouseMoved, &where);
        return eventNotHandledErr;   // others still see it
    }
    case kEventMouseDragged: {
        ClickRec click = ClickFromEvent(event, window);
        SetPortWindowPort(window);
        if (IsMyWindow(window, nullptr))
            Send(window, kMsgMouseDragged, &click);
        // A drag stays unhandled even after the class has seen it, so other handlers get it too.
        return eventNotHandledErr;
    }
    default:
        return eventNotHandledErr;
    }
}

// A choice in the font panel: the current document window's class takes the family, size and style as
// one attribute change (font, size and the whole style byte of text), with the chosen face's font
// descriptor, which the event holds only while it is handled: the change keeps its own reference for the
// send and lets it go after. An event missing any of the four is not the panel's and changes nothing.
// Never handled: the event goes on to whoever else listens.
OSStatus FontEvent(EventRef event)
{
    // The lists also register the panel's closing, which ends here without effect.
    if (GetEventKind(event) != kEventFontSelection)
        return eventNotHandledErr;
    int16_t family = 0, style = 0, size = 0;
    CTFontDescriptorRef descriptor = nullptr;
    if (!Param(event, kFontDescriptorParam, typeCTFontDescriptorRef, &descriptor)
        || !Param(event, kFontFamilyParam, kShortParamType, &family) || !Param(event, kFontStyleParam, kShortParamType, &style)
        || !Param(event, kFontSizeParam, kShortParamType, &size))
        return eventNotHandledErr;
    // The event comes from the panel, not from a document, so the change goes to the current
    // document window; without one, or without its state, the choice is dropped.
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !GetWindowState(window))
        return eventNotHandledErr;
    AttribChangeRec change{};
    change.window = window;
    change.invalidate = 1;
    // The mask names the parts of the record that carry a value; the other attributes of the text
    // stay as they are.
    change.mask = kAttrIsText | kAttrTextSize | kAttrTextFont | kAttrTextStyle;
    change.text.font = family;
    // The record keeps a size in a signed byte: a larger choice is the largest it holds, never a wrap.
    change.text.size = int8_t(std::clamp<int16_t>(size, 0, 127));
    change.text.style = uint8_t(style);
    change.fontDescriptor = descriptor ? CFRetain(descriptor) : nullptr;
    Send(window, kMsgSetAttributes, &change);
    if (change.fontDescriptor)
        CFRelease(change.fontDescriptor);
    return eventNotHandledErr;
}

}  // namespace

// The events an ordinary window listens to. HandleWindowEvents receives them, so a new entry also
// needs its case in the routine for its event class.
const EventTypeSpec kStandardWindowEvents[kStandardEventCount] = {
    {kEventClassWindow, kEventWindowDrawContent},
    {kEventClassWindow, kEventWindowHandleActivate},
    {kEventClassWindow, kEventWindowHandleDeactivate},
    {kEventClassWindow, kEventWindowBoundsChanging},
    {kEventClassWindow, kEventWindowBoundsChanged},
    {kEventClassWindow, kEventWindowZoom},
    {kEventClassWindow, kEventWindowClose},
    {kEventClassWindow, kEventWindowGetIdealSize},
    {kEventClassWindow, kEventWindowContextualMenuSelect},
    {kEventClassControl, kEventControlClick},
    {kEventClassFont, kEventFontPanelClosed},
    {kEventClassFont, kEventFontSelection},
    {kEventClassMouse, kEventMouseWheelMoved},
    {kEventClassMouse, kEventMouseMoved},
    {kEventClassMouse, kEventMouseDragged},
    {kEventClassMouse, kEventMouseDown},
};

// Dialogs leave out drawing, contextual menus, control clicks, the font panel, presses and drags,
// so these do not reach HandleWindowEvents through this list.
const EventTypeSpec kDialogWindowEvents[9] = {
    {kEventClassWindow, kEventWindowHandleActivate},
    {kEventClassWindow, kEventWindowHandleDeactivate},
    {kEventClassWindow, kEventWindowBoundsChanging},
    {kEventClassWindow, kEventWindowBoundsChanged},
    {kEventClassWindow, kEventWindowZoom},
    {kEventClassWindow, kEventWindowClose},
    {kEventClassWindow, kEventWindowGetIdealSize},
    {kEventClassMouse, kEventMouseWheelMoved},
    {kEventClassMouse, kEventMouseMoved},
};

// Sorts by event class alone; the routine called reads the window from the event, so one handler
// serves many windows and needs no user data.
OSStatus HandleWindowEvents(EventHandlerCallRef, EventRef event, void*)
{
    switch (GetEventClass(event)) {
    case kEventClassWindow:
        return WindowEvent(event);
    case kEventClassControl:
        return GetEventKind(event) == kEventControlClick ? ControlClick(event) : eventNotHandledErr;
    case kEventClassMouse:
        return MouseEvent(event);
    case kEventClassFont:
        return FontEvent(event);
    default:
        return eventNotHandledErr;
    }
}

// Redraws a window with its own document current, then restores document, port and whatWindow.
// inEvent is nonzero inside the toolbox's draw event; with 0 this routine brackets the drawing
// with BeginUpdate and EndUpdate itself. Answers 0 for a window outside the table.
int16_t UpdateWindow(DocWindow window, int16_t inEvent)
{
    DocWindow saved = 0;
    SaveGlobals(&saved);
    if (!IsMyWindow(window, nullptr)) {
        RestoreGlobals(&saved);
        return 0;
    }
    WStateHandle state = GetWindowState(window);
    const int16_t doc = state ? (**state).docIndex : int16_t(-1);
    // Kept in a variable so that PopDoc below matches PushDoc even if LockOut changes during the
    // drawing.
    const bool pushed = doc >= 0 && !LockOut;
    if (pushed) {
        PushDoc();
        SwitchToDoc(doc);
    }
    CGrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    SetPortWindowPort(window);
    if (GetCurrentDocumentWindow())
        ColorEnvirons(window);
    // BeginUpdate limits the visible region to what needs redrawing, so it must come before that
    // region is read and erased.
    if (!inEvent)
        BeginUpdate(window);
    if (!UpdateOnly || UpdateOnly == window) {
        RgnHandle rgn = NewRgn();
        CGrafPtr port = GetWindowPort(window);
        // The outliner erases for itself. The region then stays empty, so the test for a whole
        // redraw below normally fails and updateInterrupted is kept.
        if (ClassOf(window) == ProcedureID(OutlinerClass)) {
            Send(window, kMsgEraseUpdate);
        } else {
            // The back color is set to white first because EraseRgn fills with the port's current
            // one.
            GetPortVisibleRegion(port, rgn);
            const RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF};
            RGBBackColor(&white);
            EraseRgn(rgn);
        }
        Rect drawn{}, whole{};
        GetRegionBounds(rgn, &drawn);
        GetPortBounds(port, &whole);
        // Only a redraw that covers the whole port makes up for an interrupted one. The flag is
        // cleared before the drawing messages, so an interruption during them can set it again and
        // be kept.
        if (EqualRect(&drawn, &whole) && (state = GetWindowState(window)))
            (**state).updateInterrupted = 0;
        // The frame comes first, so that the content is drawn over it.
        Send(window, kMsgDrawFrame);
        Send(window, kMsgDrawContent);
        DisposeRgn(rgn);
    }
    if (!inEvent)
        EndUpdate(window);
    SetPort(savedPort);
    // The state is looked up again because the messages above may have changed or closed the
    // window.
    if ((state = GetWindowState(window)) && (**state).invalPending) {
        const ProcPtr cls = (**state).classProc;
        // A change to a background or template window also shows in the template palette, so that
        // is invalidated too, if there is one.
        if ((cls == ProcedureID(BackgroundWindClass) || cls == ProcedureID(TemplateWindClass)) && TheTemplateFloater)
            Send(TheTemplateFloater, kMsgInvalidateWindow, reinterpret_cast<void*>(intptr_t(1)));
        (**state).invalRect = LargeRectRec{};
        (**state).invalPending = 0;
    }
    // The document goes back before whatWindow, so the saved window is what remains current even
    // if PopDoc changes it.
    if (pushed)
        PopDoc();
    RestoreGlobals(&saved);
    // What the drawing itself marked again (a control its layout hid, whose area shows what lies under it
    // now) is drawn at once, once, so that one update leaves the window as its state says.
    static bool again = false;
    // The flag is shared by all calls, so the inner one cannot start a third pass. Inside a draw
    // event there is no second pass, and the window is tested again since drawing may have closed
    // it.
    if (!inEvent && !again && IsValidWindowRef(window)) {
        RgnHandle marked = NewRgn();
        GetWindowRegion(window, kWindowUpdateRgn, marked);
        const bool redo = !EmptyRgn(marked);
        DisposeRgn(marked);
        if (redo) {
            again = true;
            UpdateWindow(window, 0);
            again = false;
        }
    }
    return 1;
}

// Saves whatWindow in the caller's slot. UpdateWindow pairs it with RestoreGlobals on both its
// ways out; a null slot does nothing.
void SaveGlobals(DocWindow* slot)
{
    if (slot)
        *slot = whatWindow;
}

void RestoreGlobals(const DocWindow* slot)
{
    if (slot)
        whatWindow = *slot;
}

// Passes an activation or deactivation to the window's class and answers what that answers, or 0
// for a window outside the table. For a document window, the current document and the palettes are
// brought up to date first.
int16_t ActivateTheWindow(DocWindow window, int16_t message, int32_t)
{
    const int16_t kind = IsMyWindow(window, nullptr);
    if (!kind)
        return 0;
    if (kind == kWindowKindData) {
        const int16_t palettesMessage = message == kMsgActivate ? kMsgDocumentActivated : kMsgDocumentDeactivated;
        WStateHandle state = GetWindowState(window);
        if (message == kMsgActivate) {
            theChartID = -1;
            // The document is switched before the palettes hear of it, so that they find the new
            // one current. A window without a document, with index -1, switches nothing.
            if (state && (**state).docIndex >= 0)
                SwitchToDoc((**state).docIndex);
        } else if (state) {
            (**state).docActive = 0;
        }
        for (DocWindow palette : {TheTemplateFloater, AppDataWindow})
            if (palette)
                Send(palette, palettesMessage);
    }
    SetPortWindowPort(window);
    return Send(window, message);
}

// Zooms between the user's size and the best fit for the screen. The part passed in is not used:
// it is worked out again from the window's present state.
int16_t DoZoom(DocWindow window, int16_t)
{
    int16_t part = int16_t(IsWindowInStandardState(window, nullptr, nullptr) ? kZoomPartIn : kZoomPartOut);
    GDHandle device = nullptr;
    GetWindowGreatestAreaDevice(window, kWindowStructureRgn, &device, nullptr);
    Rect available{}, content{}, user{}, titleBar{};
    QVGetAvailableWindowPositioningBounds(device, window, &available);
    GetWindowBounds(window, kWindowContentRgn, &content);
    GetWindowUserState(window, &user);
    // Kept now because the next step moves the content rectangle to the origin.
    const int16_t contentTop = content.top;
    OffsetRect(&content, int16_t(-content.left), int16_t(-content.top));
    OffsetRect(&user, int16_t(-user.left), int16_t(-user.top));
    // With both at the origin, only sizes count: content of 600 by 400 equals a user state of 600
    // by 400 elsewhere on the screen. Equal sizes mean the window is at its user size, so a new
    // standard state is worked out.
    if (EqualRect(&content, &user)) {
        GetWindowBounds(window, kWindowTitleBarRgn, &titleBar);
        // The standard state describes the content, so room for the title bar and whatever lies
        // between it and the content comes off the top: 22 available, title bar at 44 and content
        // at 66 give 44.
        available.top = int16_t(available.top + (contentTop - titleBar.top));
        const ProcPtr cls = ClassOf(window);
        WStateHandle state = GetWindowState(window);
        // An unsplit drawing or background window grows no larger than its page;
        // ChangeClassIfSplit answering the same class shows that it is not split.
        if (state && (cls == ProcedureID(DrawWindClass) || cls == ProcedureID(BackgroundWindClass)) &&
            ChangeClassIfSplit(window, cls) == cls) {
            Point page{};
            LargeToLocal(window, (**state).pageHeight, (**state).pageWidth, &page);
            // With the left edge at 0 and a page 612 pixels wide, the right edge is at most 629; a
            // narrower screen keeps its own limit.
            available.right = std::min<int16_t>(available.right, int16_t(available.left + page.h + kZoomBoxSlop));
            available.bottom = std::min<int16_t>(available.bottom, int16_t(available.top + page.v + kZoomBoxSlop));
        }
        // Set before ZoomWindow, which takes the size it zooms out to from here.
        SetWindowIdealUserState(window, &available);
        SetWindowStandardState(window, &available);
    } else if (window == TheTemplateFloater || ClassOf(window) == ProcedureID(LibClass) ||
               ClassOf(window) == ProcedureID(TempApplicClass)) {
        part = kZoomPartIn;   // the palettes away from their user size always go back to it
    }
    ZoomWindow(window, part, false);
    // The parts are laid out for the new size before the controls are invalidated, and the answer
    // is that of the second message.
    Send(window, kMsgSizeStructure);
    return Send(window, kMsgInvalidateControls);
}

// Passes on a mouse-down that lies in the content of the window with the keyboard focus. Any other
// press gets a beep, unless ICLInProgress is set.
void AltMouseDown(const EventRecord* event)
{
    if (!event)
        return;
    WindowRef window = 0;
    if (FindWindow(event->where, &window) == inContent && window == GetUserFocusWindow())
        ClickProc(window, event);
    else if (!ICLInProgress)
        SysBeep(1);
}

// Builds a ClickRec from a classic event record. Unlike ClickFromEvent it leaves the click count
// and the classic event copy zero, so a class must not rely on them for clicks that come this way.
void ClickProc(DocWindow window, const EventRecord* event)
{
    if (!event)
        return;
    ClickRec click{};
    click.where = event->where;
    click.modifiers = event->modifiers;
    click.when = event->when;
    click.window = window;
    if (GetWindowState(window))
        Send(window, kMsgClick, &click);
    // Recorded even when the window has no state and nothing was sent.
    LastMouseClick = event->when;
    LastMouseLoc = event->where;
}

void WindowIdleTimer(EventLoopTimerRef, void* userData)
{
    // The timer's user data is the window's value itself, not a pointer to it. It is checked
    // against the table at each tick because the window may have closed while the timer still
    // runs.
    const DocWindow window = DocWindow(reinterpret_cast<uintptr_t>(userData));
    if (IsMyWindow(window, nullptr) && ClassOf(window))
        Send(window, kMsgIdle);
}
