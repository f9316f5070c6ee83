// ToolPalette.cpp - the tool palette window: its tool buttons and pop-ups, the window's tool, the lock, the
// palette's place on the screen, and the plain functions the rest of the program calls.
#include "drawing/editor/ToolPalette.h"

#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ToolData.h"
#include "drawing/editor/ToolPaletteClass.h"
#include "drawing/elements/PolyClass.h"
#include "framework/InterfaceUtilities.h"
#include "framework/ToolTips.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/ShellUtilities.h"
#include "shell/WindowPositioning.h"
#include "toolbox/appearance/Icons.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/windows/Windows.h"

#include <new>

// Runs the floating window of tool buttons and keeps the buttons in step with the current tool of
// the drawing window being served. The plain functions share one palette through
// stGlobalToolPalette: those that show or set something make it when it is missing, while the
// queries, hide and close leave it unmade. A press on a button sets the lock and the pressed
// state; the hit that follows reads a pop-up's choice and stores the tool in mCurrentWindow's
// state. SetWindowTool works the other way, pressing the button that belongs to a given tool.
CToolPalette* CToolPalette::stGlobalToolPalette = nullptr;
bool CToolPalette::stToolIsLocked = false;

namespace {

constexpr int16_t kToolPaletteWindowID = 2003;
// Ticks are sixtieths of a second, so the button is held for a quarter of a second before its menu
// opens.
constexpr int32_t kToolMenuDelayTicks = 15;

// The tool of each button (entry n - 1 for button n) and its icon.
constexpr int16_t Tools[kToolButtonCount] = {kToolArrow,    kToolType,     kToolLine,     kToolCurves, kToolArc,
                                             kToolPen,      kToolArrows,   kToolRectangle, kToolPolygon, kToolCircle,
                                             kToolMagnify,  kToolEyedropper, kToolGradient, kToolFills};
// The entries follow the order of Tools, and both follow the control ids in the window.
// kRectButton (8) and kDropperButton (12) count on the rectangle being entry 7 and the eyedropper
// entry 11, so a reordering has to change all of them together.
constexpr const char* kToolIcons[kToolButtonCount] = {
    "arrow_tool",   "type_tool",    "line_tool",    "curves_tool",     "arc_tool",      "pen_tool",      "arrows_tool",
    "rectangle_tool", "polygon_tool", "circle_tool", "magnify_tool", "eyedropper_tool", "gradient_tool", "fills_tool"};

// The button that shows a tool: the rounded rectangle shares the rectangle's, the bucket the eyedropper's;
// 0 for a tool without a button.
int16_t GetToolButtonID(int16_t tool)
{
    // The paired tools are folded into the one listed in Tools before the search.
    // kToolBucketDropper, for example, becomes kToolEyedropper, is found at entry 11 and answers
    // button 12.
    if (tool == kToolRoundRectangle)
        tool = kToolRectangle;
    if (tool == kToolBucketDropper)
        tool = kToolEyedropper;
    for (int16_t n = 0; n < kToolButtonCount; ++n)
        if (Tools[n] == tool)
            return int16_t(n + 1);
    return 0;
}

// An id outside 1 to kToolButtonCount answers 0, which is also the value of kToolArrow, so a
// caller can't tell the two apart.
int16_t GetToolFromButtonID(int16_t id)
{
    return id < 1 || id > kToolButtonCount ? int16_t(0) : Tools[id - 1];
}

// Answers 0 for a missing window as well as for an id the window doesn't have, so callers have a
// single null test to make.
ControlRef FindControl(WindowRef window, uint32_t signature, int32_t id)
{
    const ControlID cid{signature, id};
    ControlRef control = 0;
    if (!window || GetControlByID(window, &cid, &control) != noErr)
        return 0;
    return control;
}

void StoreTool(DocWindow window, int16_t tool)
{
    // A window without a state record has nowhere to keep a tool, and the request is dropped.
    if (WStateHandle state = GetWindowState(window))
        (**state).currentTool = tool;
}

CToolPalette* ThePalette()
{
    // The result can still be null, because the palette is allocated with nothrow; the plain
    // functions therefore test it. A palette without a window is not null, and its methods check
    // mWindow or the controls themselves.
    if (!CToolPalette::stGlobalToolPalette)
        CreateNewToolPalette();
    return CToolPalette::stGlobalToolPalette;
}

// The palette window's class procedure: every message finds (or makes) the palette, and is answered.
int16_t CToolPaletteClass(int16_t, DocWindow, void*)
{
    ThePalette();
    return 1;
}

}  // namespace

CToolPalette::CToolPalette()
{
    WindowRef window = 0;
    // Leaving here keeps mWindow and the control fields at 0, the state in which the other methods
    // do nothing or answer false.
    if (!GetANewWindow(kToolPaletteWindowID, kWindowKindToolPalette, &window) || !window)
        return;
    mWindow = window;
    // The window's reference: a window state naming the palette's class (the palette itself is the one
    // object of its class, so the state does not need to point at it).
    mReference = NewHandleClear(sizeof(WStateRec));
    if (mReference) {
        // The handle's block is raw zeroed memory, so the record is constructed in place to give
        // its members their initial values before classProc is set.
        new (*mReference) WStateRec();
        (**WStateHandle(mReference)).classProc = ProcedureID(CToolPaletteClass);
        SetWRefCon(mWindow, mReference.Id());
    }
    // The order matters: handlers and menus are attached to the controls that ConnectToControls
    // finds, and the pop-up values below are set once the buttons have their menus.
    ConnectToControls();
    InstallEventHandlers();
    InstallRectPopupMenu();
    InstallEyeDropperPopupMenu();
    // The two pop-up buttons show their first choice.
    for (int16_t n : {kRectButton, kDropperButton})
        if (ControlRef button = mToolButtons[n - 1]) {
            // The value 1 agrees with the initial mRectTool and mDropperTool. It is set directly
            // because SetChoice returns early when the choice equals the current one and would
            // leave the button untouched.
            const int32_t first = 1;
            SetControlData(button, 0, kControlBevelButtonMenuValueTag, sizeof first, &first);
        }
    // The arrow starts pressed, so GetSelectedToolButton answers button 1 before any window has
    // set a tool.
    if (mToolButtons[0])
        SetControl32BitValue(mToolButtons[0], 1);
    PositionPalette();
}

CToolPalette::~CToolPalette()
{
    // The window goes first, because its reference constant still names mReference until then.
    if (mWindow)
        DisposeOfAWindow(mWindow);
    DeleteHandle(mReference);
}

void CToolPalette::ConnectToControls()
{
    for (int16_t n = 1; n <= kToolButtonCount; ++n) {
        mToolButtons[n - 1] = FindControl(mWindow, kToolButtonSignature, n);
        AddICNSToButtonControl(mToolButtons[n - 1], kToolIcons[n - 1]);
    }
    mFillsControl = FindControl(mWindow, kColorControlSignature, 1);
    mLinesControl = FindControl(mWindow, kColorControlSignature, 2);
    mLineWidthControl = FindControl(mWindow, kWidthControlSignature, 1);
    mTransparencyControl = FindControl(mWindow, kTranControlSignature, 1);
    // The draw and tracking callbacks are static and receive just the control, so its reference
    // carries the palette object.
    for (ControlRef c : {mFillsControl, mLinesControl, mLineWidthControl, mTransparencyControl})
        if (c)
            SetControlReference(c, SRefCon(this));
}

void CToolPalette::InstallEventHandlers()
{
    if (!mWindow)
        return;
    const EventTypeSpec windowEvents[] = {{kEventClassWindow, kEventWindowClose},
                                          {kEventClassWindow, kEventWindowBoundsChanged}};
    // The count passed here, and in the call below, has to match the length of its event array.
    InstallWindowEventHandler(mWindow, HandleWindowEvent, 2, windowEvents, this, nullptr);
    const EventTypeSpec controlEvents[] = {{kEventClassControl, kEventControlClick},
                                           {kEventClassControl, kEventControlHit}};
    // DoControlHit is overloaded; the cast picks the static version, which finds the object again
    // in userData and calls the member.
    InstallWindowEventHandler(mWindow, static_cast<EventHandlerUPP>(&CToolPalette::DoControlHit), 2, controlEvents,
                              this, nullptr);
    struct Procs {
        ControlRef control;
        ControlUserPaneDrawUPP draw;
        ControlUserPaneTrackingUPP track;
    };
    const Procs panes[] = {{mFillsControl, DrawFillsControl, TrackFillsControl},
                           {mLinesControl, DrawLinesControl, TrackLinesControl},
                           {mLineWidthControl, DrawLineWidthControl, TrackLineWidthControl},
                           {mTransparencyControl, DrawTransparencyControl, TrackTransparencyControl}};
    // The four user panes have no behaviour of their own, so drawing, tracking and help are
    // attached to each. A control that was not found is skipped and the others still work.
    for (const Procs& p : panes) {
        if (!p.control)
            continue;
        SetControlData(p.control, 0, kControlUserPaneDrawProcTag, sizeof p.draw, &p.draw);
        SetControlData(p.control, 0, kControlUserPaneTrackingProcTag, sizeof p.track, &p.track);
        HMInstallControlContentCallback(p.control, GetHelpContentForUserControls);
    }
}

OSStatus CToolPalette::GetHelpContentForUserControls(ControlRef control, Point globalMouse, HMContentRequest request,
                                                     HMContentProvidedType* provided, HMHelpContentRec* content)
{
    if (request != kHMSupplyContent || !provided || !content)
        return noErr;
    *provided = kHMContentNotProvided;
    ControlID id{};
    if (!control || GetControlID(control, &id) != noErr)
        return noErr;
    // GlobalToLocal and LocalToGlobal work in the current port, so the control's window is made
    // current for the calculation. The early returns come before this point and have no port to
    // restore.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(GetControlOwner(control));
    Point local = globalMouse;
    GlobalToLocal(&local);
    Rect bounds{};
    GetControlBounds(control, &bounds);
    Rect hot = bounds;
    int16_t index = 0;
    if (id.signature == kColorControlSignature && (id.id == 1 || id.id == 2)) {
        // A test that hits narrows hot to its part; one that misses leaves it.
        const bool fills = id.id == 1;
        if (PointInPatPart(local, &hot))
            index = fills ? 78 : 79;
        else if (PointInBackPart(local, &hot))
            index = fills ? 83 : 84;
        else if (PointInForePart(local, &hot))
            index = fills ? 80 : 81;
    } else if (id.signature == kWidthControlSignature && id.id == 1) {
        index = 82;
    } else if (id.signature == kTranControlSignature && id.id == 1) {
        index = 92;
    }
    // An index of 0 means that the mouse is over no described part, and the answer stays
    // kHMContentNotProvided.
    if (index) {
        // The help manager wants the hot rectangle in global coordinates, while hot is local to
        // the window, so its two corners are converted one by one.
        Point topLeft{hot.top, hot.left}, bottomRight{hot.bottom, hot.right};
        LocalToGlobal(&topLeft);
        LocalToGlobal(&bottomRight);
        content->absHotRect = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
        content->tagSide = kHMDefaultSide;
        // The short and the expanded form of the tag get the same string.
        for (HMHelpContent& c : content->content) {
            c.contentType = kHMStringResContent;
            c.u.tagStringRes = HMStringResType{kToolTipStrings, index};
        }
        *provided = kHMContentProvided;
    }
    SetPort(saved);
    return noErr;
}

namespace {

void GiveMenu(ControlRef button, MenuRef menu)
{
    if (!button || !menu)
        return;
    // The click handler calls this on each press of a pop-up button, so a button that already
    // holds the menu is left alone.
    MenuRef held = 0;
    GetControlData(button, 0, kControlBevelButtonMenuHandleTag, sizeof held, &held, nullptr);
    if (held == menu)
        return;
    SetControlData(button, 0, kControlBevelButtonMenuHandleTag, sizeof menu, &menu);
    // The bevel button's value is the number of the chosen item, so its maximum has to reach the
    // last one.
    SetControl32BitMaximum(button, CountMenuItems(menu));
    // A click chooses the tool shown; the button held down a moment opens the choices.
    const int32_t delay = kToolMenuDelayTicks;
    SetControlData(button, 0, kControlBevelButtonMenuDelayTag, sizeof delay, &delay);
}

}  // namespace

void CToolPalette::InstallRectPopupMenu() { GiveMenu(mToolButtons[kRectButton - 1], gToolRectMenu); }
void CToolPalette::InstallEyeDropperPopupMenu() { GiveMenu(mToolButtons[kDropperButton - 1], gToolEyeMenu); }

void CToolPalette::PositionPalette()
{
    if (!mWindow)
        return;
    Rect structure{}, content{};
    GetWindowBounds(mWindow, kWindowStructureRgn, &structure);
    GetWindowBounds(mWindow, kWindowContentRgn, &content);
    // The height of the title bar is the distance between the two tops. With a frame at 50 and
    // content at 66 it is 16, and a saved frame top of 100 then places the content at 116, which
    // puts the frame back at 100. Without the addition the palette would creep upwards at each
    // launch.
    const int16_t titleBar = int16_t(content.top - structure.top);
    Rect available{};
    QVGetAvailableWindowPositioningBounds(GetMainDevice(), mWindow, &available);
    const Point fallback{int16_t(available.top + titleBar), available.left};
    Point wanted = fallback;
    if (currentPrefs) {
        // The preferences keep the frame's corner; the window is placed by its content.
        const Point saved = (**currentPrefs).toolPalettePosition;
        // A saved corner of exactly (0, 0) counts as no saved position, and the fallback at the
        // top left of the available area is used.
        if (saved.v != 0 || saved.h != 0)
            wanted = Point{int16_t(saved.v + titleBar), saved.h};
    }
    PositionWindow(mWindow, wanted, fallback);
}

void CToolPalette::AddICNSToButtonControl(ControlRef control, const char* iconName)
{
    if (!control || !iconName)
        return;
    CFStringRef name = CFStringCreateWithCString(nullptr, iconName, kCFStringEncodingUTF8);
    const IconRef icon = GetIconRefByName(name);
    CFRelease(name);
    // When the icon isn't found the button keeps the content it had.
    if (!icon)
        return;
    const ControlButtonContentInfo content{kControlContentIconRef, 0, icon};
    SetControlData(control, 0, kControlBevelButtonContentTag, sizeof content, &content);
    ReleaseIconRef(icon);   // the button holds its own
}

void CToolPalette::Hide()
{
    if (mWindow)
        HideWindow(mWindow);
}

void CToolPalette::Show()
{
    if (mWindow)
        ShowWindow(mWindow);
}

bool CToolPalette::IsVisible() const { return mWindow && IsWindowVisible(mWindow); }

// Open and Close record the wish in mIsOpen before changing the visibility; Hide and Show leave
// mIsOpen as it is.
void CToolPalette::Open()
{
    mIsOpen = true;
    Show();
}

void CToolPalette::Close()
{
    mIsOpen = false;
    Hide();
}

void CToolPalette::GetSelectedToolButton(int16_t* button, int16_t* dropper, int16_t* rect) const
{
    *dropper = mDropperTool;
    *rect = mRectTool;
    *button = 0;
    // The pressed state is read from the controls and not from a field, so it includes what a
    // click has just changed. The scan stops at the first pressed button; with none pressed
    // *button stays 0.
    for (int16_t n = 1; n <= kToolButtonCount; ++n)
        if (ControlRef c = FindControl(mWindow, kToolButtonSignature, n); c && GetControl32BitValue(c) != 0) {
            *button = n;
            return;
        }
}

void CToolPalette::SetSelectedToolButton(int16_t button, int16_t dropper, int16_t rect)
{
    SetDropperTool(dropper);
    SetRectTool(rect);
    // The buttons act as a radio group: the one named is pressed and the others are released.
    // Button 0 matches none and releases them all.
    for (int16_t n = 1; n <= kToolButtonCount; ++n)
        if (ControlRef c = FindControl(mWindow, kToolButtonSignature, n)) {
            SetControl32BitValue(c, n == button ? 1 : 0);
            Draw1Control(c);
        }
}

namespace {

void SetChoice(ControlRef button, int16_t* current, int16_t choice, const char* second, const char* first)
{
    // An unchanged choice costs no icon lookup and no redraw. A new one is recorded before the
    // button is tested, so it is remembered even without a button.
    if (choice == *current)
        return;
    *current = choice;
    if (!button)
        return;
    CToolPalette::AddICNSToButtonControl(button, choice == 2 ? second : first);
    const int32_t value = choice;
    SetControlData(button, 0, kControlBevelButtonMenuValueTag, sizeof value, &value);
    Draw1Control(button);
}

}  // namespace

void CToolPalette::SetRectTool(int16_t choice)
{
    SetChoice(mToolButtons[kRectButton - 1], &mRectTool, choice, "roundrectangle_tool", "rectangle_tool");
}

void CToolPalette::SetDropperTool(int16_t choice)
{
    SetChoice(mToolButtons[kDropperButton - 1], &mDropperTool, choice, "bucketdropper_tool", "eyedropper_tool");
}

void CToolPalette::SetWindowTool(DocWindow window, int16_t tool)
{
    mCurrentWindow = window;
    int16_t pressed = 0, dropper = 0, rect = 0;
    // The present state is read first, so that buttons which already show the tool are neither
    // redrawn nor made to end polygon making.
    GetSelectedToolButton(&pressed, &dropper, &rect);
    const int16_t target = GetToolButtonID(tool);
    // Each pop-up keeps its choice unless the tool belongs to it. For kToolRoundRectangle the
    // target is button 8 and newRect becomes 2, while the dropper button goes on showing its last
    // choice.
    int16_t newDropper = dropper, newRect = rect;
    if (tool == kToolEyedropper)
        newDropper = 1;
    else if (tool == kToolBucketDropper)
        newDropper = 2;
    if (tool == kToolRectangle)
        newRect = 1;
    else if (tool == kToolRoundRectangle)
        newRect = 2;
    if (pressed != target || newDropper != dropper || newRect != rect) {
        SetSelectedToolButton(target, newDropper, newRect);
        SetPolyMode(0);
    }
    // A negative tool changes the buttons alone: it has no button, so all are released, and the
    // window keeps its stored tool.
    if (tool >= 0 && mCurrentWindow)
        StoreTool(mCurrentWindow, tool);
}

void CToolPalette::ResetTool(DocWindow window)
{
    // The lock belongs to the palette as a whole, so it is dropped before another window's tool is
    // shown. The tool is then read from the window's state, with 0, the arrow, when there is none.
    UnlockTool();
    UpdateFor(window);
    int16_t tool = 0;
    if (WStateHandle state = GetWindowState(window))
        tool = (**state).currentTool;
    SetWindowTool(window, tool);
}

void CToolPalette::UpdateFor(DocWindow window)
{
    // A null window is accepted: later hits then change the buttons and store no tool.
    mCurrentWindow = window;
    if (window)
        GetSelectedInfo(window);
    // The whole content is marked for redrawing, because the attribute controls show the selection
    // that has just been worked out.
    if (mWindow) {
        Rect all{};
        GetWindowPortBounds(mWindow, &all);
        InvalWindowRect(mWindow, &all);
    }
}

// One choice arrives as two events. The click comes at mouse down and sets the lock and the
// pressed button; the hit comes after tracking, when the pop-up's value is final, and stores the
// tool.
OSStatus CToolPalette::DoControlHit(EventHandlerCallRef call, EventRef event)
{
    ControlRef control = 0;
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr, &control);
    ControlID id{};
    GetControlID(control, &id);
    switch (GetEventKind(event)) {
    case kEventControlClick: {
        if (id.signature == kToolButtonSignature) {
            // The count stays 1, an ordinary single click, when the event carries none.
            uint32_t clicks = 1;
            GetEventParameter(event, kEventParamClickCount, typeUInt32, nullptr, sizeof clicks, nullptr, &clicks);
            // In a double click the first press unlocks and the second, with a count of 2, locks,
            // so the lock ends up on.
            if (clicks >= 2)
                LockTool();
            else
                UnlockTool();
            for (int16_t n = 1; n <= kToolButtonCount; ++n) {
                ControlRef button = mToolButtons[n - 1];
                if (!button)
                    continue;
                // The other buttons are released by hand, since the handler keeps one button
                // pressed at a time.
                if (button != control) {
                    SetControl32BitValue(button, 0);
                    continue;
                }
                SetControl32BitValue(button, 1);
                if (n == kRectButton)
                    InstallRectPopupMenu();
                else if (n == kDropperButton)
                    InstallEyeDropperPopupMenu();
            }
        }
        // Tracking (and the hit it reports) is left to the standard handling.
        return CallNextEventHandler(call, event);
    }
    case kEventControlHit: {
        int16_t tool = 0;
        // Hits in other controls are passed on as unhandled.
        if (id.signature != kToolButtonSignature)
            return eventNotHandledErr;
        if (id.id == kRectButton || id.id == kDropperButton) {
            // The value starts at 1, the first choice, in case the button supplies none. For
            // button 8 a value of 2 selects the rounded rectangle, and SetRectTool makes the icon
            // follow.
            int32_t value = 1;
            GetControlData(control, 0, kControlBevelButtonMenuValueTag, sizeof value, &value, nullptr);
            if (id.id == kRectButton) {
                SetRectTool(int16_t(value));
                tool = value == 1 ? kToolRectangle : kToolRoundRectangle;
            } else {
                SetDropperTool(int16_t(value));
                tool = value == 1 ? kToolEyedropper : kToolBucketDropper;
            }
        } else {
            tool = GetToolFromButtonID(int16_t(id.id));
        }
        if (tool >= 0) {
            // A hit ends polygon making even when the tool is the one already chosen, unlike
            // SetWindowTool, which does so when the buttons change.
            SetPolyMode(0);
            if (mCurrentWindow)
                StoreTool(mCurrentWindow, tool);
        }
        return noErr;
    }
    default:
        return eventNotHandledErr;
    }
}

OSStatus CToolPalette::DoControlHit(EventHandlerCallRef call, EventRef event, void* userData)
{
    if (!userData)
        return eventNotHandledErr;
    return static_cast<CToolPalette*>(userData)->DoControlHit(call, event);
}

OSStatus CToolPalette::HandleWindowEvent(EventHandlerCallRef, EventRef event, void* userData)
{
    auto* palette = static_cast<CToolPalette*>(userData);
    if (!palette || GetEventClass(event) != kEventClassWindow)
        return noErr;
    // Answering noErr tells the event manager that the close is dealt with, so the standard
    // handling does not go on to dispose of the window.
    if (GetEventKind(event) == kEventWindowClose) {
        palette->Close();   // the close box hides the palette; the window stays
    } else if (GetEventKind(event) == kEventWindowBoundsChanged && currentPrefs) {
        // The frame's corner is stored, not the content's, because PositionPalette adds the title
        // bar's height when it reads the value back.
        Rect structure{};
        GetWindowBounds(palette->mWindow, kWindowStructureRgn, &structure);
        (**currentPrefs).toolPalettePosition = Point{structure.top, structure.left};
    }
    return noErr;
}

// ---- The plain functions ------------------------------------------------------------------------------

int16_t CreateNewToolPalette()
{
    // InitToolData runs before the constructor, which hands gToolRectMenu and gToolEyeMenu to the
    // buttons. Its status is returned but doesn't decide whether the palette is made, and an
    // existing palette is kept.
    const int16_t status = InitToolData();
    if (!CToolPalette::stGlobalToolPalette)
        CToolPalette::stGlobalToolPalette = new (std::nothrow) CToolPalette();
    return status;
}

void ShowToolPalette()
{
    if (CToolPalette* p = ThePalette())
        p->Show();
}

void HideToolPalette()
{
    // Testing visibility first avoids making a palette just to hide it, and also proves the
    // pointer is not null. CloseToolPalette uses ToolPaletteIsOpen in the same way.
    if (IsToolPaletteVisible())
        CToolPalette::stGlobalToolPalette->Hide();
}

Boolean IsToolPaletteVisible()
{
    return CToolPalette::stGlobalToolPalette && CToolPalette::stGlobalToolPalette->IsVisible();
}

void OpenToolPalette()
{
    if (CToolPalette* p = ThePalette())
        p->Open();
}

void CloseToolPalette()
{
    if (ToolPaletteIsOpen())
        CToolPalette::stGlobalToolPalette->Close();
}

Boolean ToolPaletteIsOpen()
{
    return CToolPalette::stGlobalToolPalette && CToolPalette::stGlobalToolPalette->IsOpen();
}

void SetToolPalette(DocWindow window, int16_t tool)
{
    if (CToolPalette* p = ThePalette())
        p->SetWindowTool(window, tool);
}

void ResetToolPalette(DocWindow window)
{
    if (CToolPalette* p = ThePalette())
        p->ResetTool(window);
}

void UpdatePaletteFor(DocWindow window)
{
    if (CToolPalette* p = ThePalette())
        p->UpdateFor(window);
}

// The lock is a static member, so these three work before a palette exists and don't cause one to
// be made.
Boolean IsToolLocked() { return CToolPalette::stToolIsLocked; }
void LockTool() { CToolPalette::stToolIsLocked = true; }
void UnlockTool() { CToolPalette::stToolIsLocked = false; }

WindowRef ToolPaletteWindow()
{
    return CToolPalette::stGlobalToolPalette ? CToolPalette::stGlobalToolPalette->ToolPaletteWindow() : WindowRef(0);
}

int16_t GetColorFromMenu(int16_t item)
{
    return item >= 1 && item <= 122 ? int16_t(item - 1) : int16_t(-1);
}

// ---- The tool menus ---------------------------------------------------------------------------------------

namespace {

constexpr int16_t kToolCell = 40;

void DrawToolIcon(const Rect* r, int16_t item, IconRef* icons, const char* first, const char* second)
{
    if (!r)
        return;
    // The reference points into the caller's cache, so an icon found here is kept for later draws.
    // One that is not found stays null and is looked up again at the next draw.
    IconRef& icon = icons[item == 2 ? 1 : 0];
    if (!icon) {
        CFStringRef name = CFStringCreateWithCString(nullptr, item == 2 ? second : first, kCFStringEncodingUTF8);
        icon = GetIconRefByName(name);
        CFRelease(name);
    }
    if (!icon)
        return;
    // Centres the 32-pixel icon in the item: in a cell 40 high with its top at 100 the margin is
    // 4, and the icon runs from 104 to 136.
    const int16_t top = int16_t(r->top + (r->bottom - r->top - 32) / 2);
    const int16_t left = int16_t(r->left + (r->right - r->left - 32) / 2);
    const Rect square{top, left, int16_t(top + 32), int16_t(left + 32)};
    PlotIconRef(&square, kAlignAbsoluteCenter, kTransformNone, icon);
}

IconRef gRectIcons[2] = {};
IconRef gEyeIcons[2] = {};

void ToolCalc(int16_t* count, int16_t* height, int16_t* width)
{
    // Each result is optional, and a null pointer skips it.
    if (count)
        *count = 2;
    if (height)
        *height = kToolCell;
    if (width)
        *width = 88;
}

}  // namespace

void ToolRectDraw(MenuRef, const Rect* r, int16_t item, void*)
{
    DrawToolIcon(r, item, gRectIcons, "rectangle_tool", "roundrectangle_tool");
}

void ToolEyeDraw(MenuRef, const Rect* r, int16_t item, void*)
{
    DrawToolIcon(r, item, gEyeIcons, "eyedropper_tool", "bucketdropper_tool");
}

void ToolRectCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width) { ToolCalc(count, height, width); }
void ToolEyeCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width) { ToolCalc(count, height, width); }
int16_t ToolEnable(MenuRef, int16_t) { return 1; }
void ToolRectHilite(MenuRef menu, const Rect* r, int16_t item, int16_t) { ToolRectDraw(menu, r, item, nullptr); }
void ToolEyeHilite(MenuRef menu, const Rect* r, int16_t item, int16_t) { ToolEyeDraw(menu, r, item, nullptr); }

void ToolRect(MenuRef, const Rect* menuRect, Rect* itemRect, int16_t item)
{
    if (!menuRect || !itemRect)
        return;
    // The two items lie side by side in row 0: item 1 gets column 0 and item 2 column 1, so in a
    // menu whose left is 100 they start at 100 and 140.
    const int16_t column = int16_t(item % 4 - 1), row = int16_t(item / 4);
    const int16_t top = int16_t(menuRect->top + row * kToolCell), left = int16_t(menuRect->left + column * kToolCell);
    *itemRect = Rect{top, left, int16_t(top + kToolCell), int16_t(left + kToolCell)};
}
