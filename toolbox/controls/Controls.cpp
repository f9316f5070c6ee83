// Controls.cpp - the Control Manager: the registry of controls and of control definitions, the tree under
// each window's root, the state every control has, drawing, finding, tracking and the keyboard focus.
//
// Invariants:
//  (1) A ControlRef is handed out once: ids count up from 1 and a disposed id is never reused; when the
//      counter would wrap, creation answers memFullErr.
//  (2) Every control but a root has a live parent in the same window and appears once in its children;
//      a window has at most one root. Drawing walks the tree parent first, children in order, so the last
//      child is topmost and finding searches children from the end.
//  (3) Nothing touches a record after a call that runs the owner's code (a command sent to a handler, an
//      action procedure, a user pane's procedure, a list-view callback): the record may be gone by then
//      (ControlsPrivate.h).
#include "toolbox/controls/Controls.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/controls/ControlsPrivate.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/fonts/TextBox.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/memory/NeverDestroyed.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/WindowControlProcs.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

// Controls live in a registry keyed by number, and a public call looks its record up again from
// the ControlRef it was given. Creation picks a ControlDefRec by procID, makes the window's root
// if there is none, and hangs the new record under it. What a kind of control does then runs
// through the optional procedures of its definition. A click goes from the window's hit test to
// tracking, then to a hit event and a command. Keys, text and commands go to the control the
// registry holds as the window's focus. State changes redraw at once through Draw1Control, which
// saves and restores the window's port around the drawing.
const RGBColor kControlTextColor = {0, 0, 0};
const RGBColor kControlDimmedColor = {0x9000, 0x9000, 0x9000};
const RGBColor kControlFaceColor = {0xEEEE, 0xEEEE, 0xEEEE};
const RGBColor kControlWhite = {0xFFFF, 0xFFFF, 0xFFFF};

// A root has no procedures at all, so code that calls through a definition tests the pointer
// first. Drawing a root draws only its children, and FindInTree does not answer it as a hit.
const ControlDefRec kRootControlDef = {
    .name = "root", .embedder = true, .Init = nullptr, .Dispose = nullptr, .Draw = nullptr, .HitTest = nullptr,
    .Track = nullptr, .Clicked = nullptr, .Key = nullptr, .Focus = nullptr, .Command = nullptr, .SetData = nullptr,
    .GetData = nullptr, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlNoPart,
};

namespace {

constexpr uint32_t kTabKeyCode = 0x30;   // the Tab key's virtual key code

// The one shared state of the manager. roots and focus hold plain references into controls, so
// whatever removes a record must take it out of them too, as ForgetOne does. A window with no
// entry in focus has no focused control.
struct Registry {
    std::unordered_map<ControlRef, std::unique_ptr<ControlRecord>> controls;
    std::unordered_map<WindowRef, ControlRef> roots;
    std::unordered_map<WindowRef, ControlRef> focus;   // the focused control of each window
    // The next id to hand out. 0 stands for no control everywhere, so a counter that has wrapped
    // to 0 means the ids are used up, and NewRecord stops there.
    uint32_t nextRef = 1;
};

// Stays to the very end: the controls of windows still open at exit keep their titles, menus and targets.
Registry& Reg()
{
    static toolbox_memory::NeverDestroyed<Registry> registry;
    return *registry;
}

// The definitions by procID; a variant (low 4 bits) falls back to its base id.
const ControlDefRec* FindDefinition(int16_t procID)
{
    struct Entry {
        int16_t procID;
        const ControlDefRec* def;
    };
    static const Entry kDefinitions[] = {
        {pushButProc, &kPushButtonDef},
        {checkBoxProc, &kCheckBoxDef},
        {radioButProc, &kRadioButtonDef},
        {scrollBarProc, &kScrollBarDef},
        {kControlScrollBarLiveProc, &kScrollBarDef},
        {kControlBevelButtonSmallBevelProc, &kBevelButtonDef},
        {kControlSliderProc, &kSliderDef},
        {kControlProgressBarProc, &kProgressBarDef},
        {kControlLittleArrowsProc, &kLittleArrowsDef},
        {kControlTabLargeProc, &kTabDef},
        {kControlSeparatorLineProc, &kSeparatorDef},
        {kControlGroupBoxTextTitleProc, &kGroupBoxDef},
        {kControlRootProc, &kRootControlDef},
        {kControlPlacardProc, &kPlacardDef},
        {kControlUserPaneProc, &kUserPaneDef},
        {kControlEditUnicodeTextProc, &kEditUnicodeTextDef},
        {kControlStaticTextProc, &kStaticTextDef},
        {kControlPopupButtonProc, &kPopupButtonDef},
        {popupMenuProc, &kPopupButtonDef},
        {kControlDataBrowserProc, &kDataBrowserDef},
    };
    for (const Entry& e : kDefinitions)
        if (e.procID == procID)
            return e.def;
    // Variants keep the definition of their base: 164 & ~15 is 160, so 164 finds what 160 finds.
    // The second call has its low bits clear, so the recursion goes one level deep. Ids below 16
    // are left out because the small ids are kinds of their own, and masking would turn an unknown
    // one into id 0.
    if (procID >= 16 && (procID & 15) != 0)
        return FindDefinition(static_cast<int16_t>(procID & ~15));
    return nullptr;
}

// Asks for the whole state: visible and active through every container, and enabled by the
// control's own flag and hilite. The window manager gets this through the table below, and
// WindowSimulateHit uses it as its guard.
Boolean IsControlPressable(ControlRef control)
{
    return IsControlVisible(control) && IsControlActive(control) && IsControlEnabled(control);
}

// Declared ahead because the table that follows takes their addresses while their bodies need
// helpers defined further down.
ControlPartCode WindowClickControl(ControlRef control, Point local, EventModifiers modifiers, uint32_t clickCount);
OSStatus WindowSimulateHit(ControlRef control);
OSStatus WindowControlKey(WindowRef window, uint32_t keyCode, char charCode, EventModifiers modifiers);
OSStatus WindowControlText(WindowRef window, const UniChar* text, uint32_t count, EventModifiers modifiers);
OSStatus WindowFocusCommand(WindowRef window, uint32_t commandID);
EventTargetRef WindowFocusTarget(WindowRef window);

// The way the window code reaches controls: it calls through this table. The Window... entries are
// adapters that turn the results of this file into what a window's event handling expects, chiefly
// eventNotHandledErr for input no control took.
const WindowControlProcs kWindowControlProcs = {
    .DisposeWindowControls = DisposeWindowControls,
    .FindControlUnderMouse = FindControlUnderMouse,
    .HandleControlClick = WindowClickControl,
    .DrawControls = DrawControls,
    .IsControlPressable = IsControlPressable,
    .GetControlBounds = GetControlBounds,
    .SimulateControlHit = WindowSimulateHit,
    .HandleKeyForControls = WindowControlKey,
    .HandleTextForControls = WindowControlText,
    .HandleFocusCommand = WindowFocusCommand,
    .FocusEventTarget = WindowFocusTarget,
};

// Run at the creation of each record, so the table is in place before a window can hold a control.
// The comparison makes repeated calls cheap.
void RegisterWithWindows()
{
    if (GetWindowControlProcs() != &kWindowControlProcs)
        SetWindowControlProcs(&kWindowControlProcs);
}

// Keeps minimum <= value. The upper bound is raised to the minimum when the range is upside down,
// since std::clamp is undefined with its high bound below its low one: value 5 with minimum 10 and
// maximum 3 becomes 10.
void PinValue(ControlRecord& c)
{
    c.value = std::clamp(c.value, c.minimum, std::max(c.minimum, c.maximum));
}

// Makes a record of def in window under parent (0: none, for a root); answers its reference or 0.
ControlRef NewRecord(WindowRef window, const ControlDefRec* def, int16_t procID, ControlRef parent, const Rect& bounds,
                     CFStringRef title, int32_t value, int32_t minimum, int32_t maximum)
{
    Registry& reg = Reg();
    // After id 0xFFFFFFFF is handed out the counter is 0. Going on would give out 0, which means
    // no control, and then ids that may still be in use.
    if (reg.nextRef == 0)
        return 0;
    RegisterWithWindows();
    auto rec = std::make_unique<ControlRecord>();
    rec->owner = window;
    rec->def = def;
    rec->procID = procID;
    rec->parent = parent;
    rec->bounds = bounds;
    // The record owns its own copy, so the caller may release the title as soon as creation
    // returns. ForgetOne releases the copy.
    rec->title = title ? CFStringCreateCopy(kCFAllocatorDefault, title) : nullptr;
    rec->value = value;
    rec->minimum = minimum;
    rec->maximum = maximum;
    // Done before Init, so that a definition starts from a value already inside its range.
    PinValue(*rec);
    // Init runs before the record has a reference or an event target, so it can work on the record
    // alone. When it fails nothing is registered yet: the title and the menu are freed here,
    // Dispose is not called, and an Init that made anything else has to undo it before it answers
    // false.
    if (def->Init && !def->Init(*rec)) {
        if (rec->title)
            CFRelease(rec->title);
        if (rec->menu)
            DisposeMenu(rec->menu);
        return 0;
    }
    // The target's parent is the window's target, not the container's. Embedding a control
    // elsewhere in the same window therefore leaves it alone, while a move to another window must
    // set a new parent, as HIViewAddSubview does.
    rec->target = NewEventTarget(GetWindowEventTarget(window));
    const ControlRef ref = reg.nextRef++;
    reg.controls.emplace(ref, std::move(rec));
    // Added at the end of the children, which makes a new control the topmost of its siblings. A
    // root has parent 0, finds no record here and is entered in roots by EnsureRoot.
    if (ControlRecord* p = FindControlRecord(parent))
        p->children.push_back(ref);
    return ref;
}

// Answers the window's root and makes it on first use. A result of 0 means the record could not be
// made, and callers report that as memFullErr. The window itself is not checked here, so callers
// do that first.
ControlRef EnsureRoot(WindowRef window)
{
    auto it = Reg().roots.find(window);
    if (it != Reg().roots.end())
        return it->second;
    // The root's bounds span nearly the whole 16-bit coordinate range, so no point or rectangle of
    // a window's content falls outside them. Draw1Control relies on the root having parent 0, not
    // on these bounds, to present the full window.
    Rect all = {-32768, -32768, 32767, 32767};
    const ControlRef root = NewRecord(window, &kRootControlDef, kControlRootProc, 0, all, nullptr, 0, 0, 0);
    if (root)
        Reg().roots[window] = root;
    return root;
}

// Frees one record (not its children) and takes it out of its parent and the registry; no redraw.
void ForgetOne(ControlRef control)
{
    Registry& reg = Reg();
    auto it = reg.controls.find(control);
    if (it == reg.controls.end())
        return;
    // The record is moved out and its entry erased before anything else, so from here on the
    // reference is already invalid to every lookup. The local pointer keeps the record alive until
    // the end of the function.
    std::unique_ptr<ControlRecord> rec = std::move(it->second);
    reg.controls.erase(it);
    if (ControlRecord* p = FindControlRecord(rec->parent))
        std::erase(p->children, control);
    // roots and focus are cleaned before Dispose runs, so code called from there cannot find this
    // control through its window. The focus is simply dropped: neither the Focus procedure nor an
    // event tells of it.
    auto root = reg.roots.find(rec->owner);
    if (root != reg.roots.end() && root->second == control)
        reg.roots.erase(root);
    auto focus = reg.focus.find(rec->owner);
    if (focus != reg.focus.end() && focus->second == control)
        reg.focus.erase(focus);
    // The definition goes first, while the record's target, menu and title still exist for it to
    // use.
    if (rec->def->Dispose)
        rec->def->Dispose(*rec);
    if (rec->target)
        DisposeEventTarget(rec->target);
    if (rec->menu)
        DisposeMenu(rec->menu);
    if (rec->title)
        CFRelease(rec->title);
}

// Disposes of control and, first, everything embedded in it.
void ForgetTree(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return;
    // A copy, because ForgetOne takes each child out of this very list and would break a loop
    // running over it.
    const std::vector<ControlRef> children = c->children;
    for (ControlRef child : children)
        ForgetTree(child);
    // Reached when the children are gone, so a container is freed after everything it held.
    ForgetOne(control);
}

// Every control of window in tree order (parents before children), the root first.
void CollectTree(ControlRef control, std::vector<ControlRef>* out)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return;
    // The parent is added before its children, which gives the same order as drawing. MoveFocus
    // uses this order as the Tab order.
    out->push_back(control);
    for (ControlRef child : c->children)
        CollectTree(child, out);
}

// Whether found answers true for control or one embedded in it, in tree order, the walk ending at the first:
// the questions asked at every event and lookup walk the tree without making a list of it. found must not
// change the tree.
template <typename F>
bool AnyInTree(ControlRef control, const F& found)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return false;
    // The control itself is asked before its children, so with several matches the answer is the
    // first in tree order.
    if (found(control, *c))
        return true;
    for (ControlRef child : c->children)
        if (AnyInTree(child, found))
            return true;
    return false;
}

// Starts AnyInTree at the window's root. A window without controls has no root, and the answer is
// false.
template <typename F>
bool AnyWindowControl(WindowRef window, const F& found)
{
    auto it = Reg().roots.find(window);
    return it != Reg().roots.end() && AnyInTree(it->second, found);
}

// Gives a list that stays usable while callbacks change the tree. The references in it may go
// stale meanwhile, so users such as IdleControls and MoveFocus look each one up again.
std::vector<ControlRef> WindowControls(WindowRef window)
{
    std::vector<ControlRef> out;
    auto it = Reg().roots.find(window);
    if (it != Reg().roots.end())
        CollectTree(it->second, &out);
    return out;
}

// Despite the name it takes in the containers: one hidden ancestor makes everything below it count
// as hidden, while the flags of those controls stay as they were. Showing the container again
// therefore brings back the same set of visible children.
bool OwnVisible(ControlRef control)
{
    for (const ControlRecord* c = FindControlRecord(control); c; c = FindControlRecord(c->parent))
        if (!c->visible)
            return false;
    // The loop also ends at once for an unknown reference, so this last lookup tells a control
    // whose whole chain is visible from one that does not exist.
    return FindControlRecord(control) != nullptr;
}

// The same walk for the active flag. Hilite codes are not looked at here; IsControlActive adds
// that test for the control itself.
bool OwnActive(ControlRef control)
{
    for (const ControlRecord* c = FindControlRecord(control); c; c = FindControlRecord(c->parent))
        if (!c->active)
            return false;
    return FindControlRecord(control) != nullptr;
}

// Draws control and its children into the current port (the window's, saved by the caller).
void DrawTree(ControlRef control)
{
    ControlRecord* c = FindControlRecord(control);
    // A hidden control ends the walk, and its children are not drawn whatever their own flags say.
    if (!c || !c->visible)
        return;
    if (c->def->Draw) {
        // Colours, pen, font and clip are set anew for each control, so what one Draw procedure
        // leaves in the port does not show in the next.
        RGBBackColor(&kControlWhite);
        PenNormal();
        RGBForeColor(&kControlTextColor);
        UseControlFont(*c);
        // Replaces the clip instead of narrowing it, so a child is clipped to its own bounds and
        // not to its container's.
        ClipRect(&c->bounds);
        c->def->Draw(control, ControlDrawState(*c));
    }
    if (!(c = FindControlRecord(control)))   // a user pane's procedure may dispose of it
        return;
    // Copied because drawing a child may run the owner's code and change the list. A child
    // disposed of meanwhile finds no record in DrawTree and is skipped.
    const std::vector<ControlRef> children = c->children;
    for (ControlRef child : children)
        DrawTree(child);
}

// The topmost visible control under local among control and what it holds.
ControlRef FindInTree(ControlRef control, Point local)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c || !c->visible)
        return 0;
    // Children are searched last to first, since the last is drawn on top. They are tried before
    // the parent's bounds are tested, so a child that reaches outside its container can still be
    // hit there.
    for (auto it = c->children.rbegin(); it != c->children.rend(); ++it)
        if (ControlRef hit = FindInTree(*it, local))
            return hit;
    // The root does not count as a hit. A point over nothing but the root answers 0, which leaves
    // the click to the window.
    if (c->parent == 0 || !PtInRect(local, &c->bounds))
        return 0;
    // Static text and an embedder that draws nothing take no clicks: what lies under them does.
    if (c->def == &kStaticTextDef || c->def == &kGroupBoxDef || c->def == &kSeparatorDef || c->def == &kPlacardDef)
        return 0;
    return control;
}

// Says which part lies under local, regardless of whether the control is active or enabled.
// Tracking uses it on each poll, while TestControl puts the state check in front of it. A
// definition without HitTest has one part for its whole rectangle.
ControlPartCode PartAt(ControlRef control, Point local)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c || !PtInRect(local, &c->bounds))
        return kControlNoPart;
    return c->def->HitTest ? c->def->HitTest(control, local) : c->def->part;
}

// Sends one control event carrying the control, a part and the modifiers. A control that is
// already gone has no target, and nothing is sent, so callers need not check first. After the send
// the reference may be dead, and the code here touches only its own event.
void SendControlEvent(ControlRef control, uint32_t kind, ControlPartCode part, EventModifiers modifiers)
{
    EventTargetRef target = GetControlEventTarget(control);
    if (!target)
        return;
    EventRef event = nullptr;
    if (CreateEvent(nullptr, kEventClassControl, kind, 0, 0, &event) != noErr)
        return;
    SetEventParameter(event, kEventParamDirectObject, typeControlRef, sizeof control, &control);
    SetEventParameter(event, kEventParamControlPart, typeControlPartCode, sizeof part, &part);
    // Widened to 32 bits because the parameter goes out as typeUInt32 and its size comes from this
    // variable.
    const uint32_t mods = modifiers;
    SetEventParameter(event, kEventParamKeyModifiers, typeUInt32, sizeof mods, &mods);
    SendEventToEventTarget(event, target);
    ReleaseEvent(event);
}

// After a part was hit: kEventControlHit, then the command. An item picked from a bevel button's menu
// sends the item's own command id (the button's when the item has none), with the menu and item: with
// neither it goes out as command 0, so that its handlers tell the item by its menu as menu picks are.
void ReportHit(ControlRef control, ControlPartCode part, EventModifiers modifiers)
{
    SendControlEvent(control, kEventControlHit, part, modifiers);
    // Looked up only now, because a handler of the hit event may have disposed of the control. In
    // that case no command follows.
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return;
    HICommand command{};
    command.attributes = kHICommandFromControl;
    command.commandID = c->commandID;
    if (c->menu && c->def == &kPopupButtonDef) {
        command.menu.menuRef = c->menu;
        // The menu item index is unsigned and the value is a signed 32-bit number, so it is pinned
        // before the cast: -1 becomes 0 instead of 65535.
        command.menu.menuItemIndex = static_cast<MenuItemIndex>(std::clamp<int32_t>(c->value, 0, 0xFFFF));
    }
    const bool menuPick = c->def == &kBevelButtonDef && part == kControlMenuPart;
    if (menuPick) {
        MenuRef menu;
        int32_t item = 0;
        MenuCommand itemCommand = 0;
        GetControlData(control, 0, kControlBevelButtonMenuHandleTag, sizeof menu, &menu, nullptr);
        GetControlData(control, 0, kControlBevelButtonMenuValueTag, sizeof item, &item, nullptr);
        command.menu.menuRef = menu;
        command.menu.menuItemIndex = static_cast<MenuItemIndex>(std::clamp<int32_t>(item, 0, 0xFFFF));
        // An item without a command of its own leaves commandID as the button's, set above.
        if (GetMenuItemCommandID(menu, command.menu.menuItemIndex, &itemCommand) == noErr && itemCommand != 0)
            command.commandID = itemCommand;
    }
    // A plain button with command 0 stops here, and so does a popup button, even though its menu
    // was filled in above. The exception is a bevel button's menu pick with a real menu and item:
    // item 3 of a menu without command ids goes out as command 0 with index 3.
    if (command.commandID == 0 && !(menuPick && command.menu.menuRef && command.menu.menuItemIndex))
        return;
    ProcessHICommandToTarget(&command, c->target);
}

// The window's standard mouse-down: kEventControlClick first; a handler that takes it has done the click.
ControlPartCode WindowClickControl(ControlRef control, Point local, EventModifiers modifiers, uint32_t clickCount)
{
    EventTargetRef target = GetControlEventTarget(control);
    if (!target)
        return kControlNoPart;
    EventRef event = nullptr;
    // When the event cannot be made the click is not lost: control falls through to the ordinary
    // handling below.
    if (CreateEvent(nullptr, kEventClassControl, kEventControlClick, 0, 0, &event) == noErr) {
        Point global = local;
        // The event carries the mouse position in global coordinates, so the window-local point is
        // converted in a copy, and local stays as it is for HandleControlClick.
        WindowLocalToGlobal(GetControlOwner(control), &global);
        const uint32_t mods = modifiers;
        SetEventParameter(event, kEventParamDirectObject, typeControlRef, sizeof control, &control);
        SetEventParameter(event, kEventParamMouseLocation, typeQDPoint, sizeof global, &global);
        SetEventParameter(event, kEventParamKeyModifiers, typeUInt32, sizeof mods, &mods);
        SetEventParameter(event, kEventParamClickCount, typeUInt32, sizeof clickCount, &clickCount);
        const OSStatus taken = SendEventToEventTarget(event, target);
        ReleaseEvent(event);
        // A handler that took the click also did any tracking, so the answer is no part and
        // neither the hit event nor a command is sent from here.
        if (taken == noErr)
            return kControlNoPart;
    }
    return HandleControlClick(control, local, modifiers, clickCount);
}

// A button pressed from the keyboard: lit for 8 ticks' worth of drawing, then a hit as a click would make.
OSStatus WindowSimulateHit(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c || !IsControlPressable(control))
        return eventNotHandledErr;
    // Worked out before the control is drawn, while c is known to be good. A definition that names
    // no single part is pressed as a button part.
    const ControlPartCode part = c->def->part != kControlNoPart ? c->def->part : ControlPartCode(kControlButtonPart);
    HiliteControl(control, part);
    HiliteControl(control, 0);
    // Drawing the two hilites may have run the owner's code, hence the second lookup. Clicked
    // comes before ReportHit, the same order as in a mouse click, so a handler sees what Clicked
    // changed.
    if (const ControlRecord* again = FindControlRecord(control); again && again->def->Clicked)
        again->def->Clicked(control, part);
    ReportHit(control, part, 0);
    return noErr;
}

// Offers a key to the window's focused control. noErr means it was used; eventNotHandledErr lets
// the caller pass the key on.
OSStatus WindowControlKey(WindowRef window, uint32_t keyCode, char charCode, EventModifiers modifiers)
{
    ControlRef focus = 0;
    GetKeyboardFocus(window, &focus);
    // Tab is taken before the focused control sees it, so a control's Key procedure gets no Tab by
    // this path. Shift reverses the direction. When no control can take the focus the key counts
    // as not handled.
    if (keyCode == kTabKeyCode) {
        if (modifiers & shiftKey)
            return ReverseKeyboardFocus(window) == noErr ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
        return AdvanceKeyboardFocus(window) == noErr ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
    }
    if (!focus)
        return eventNotHandledErr;
    // The cast through uint8_t keeps Mac Roman characters above 127 positive where char is signed:
    // 0x8E arrives as 142, not as -114.
    return HandleControlKey(focus, static_cast<int16_t>(keyCode), static_cast<uint8_t>(charCode), modifiers) != 0
               ? OSStatus(noErr)
               : OSStatus(eventNotHandledErr);
}

// Hands typed text to the focused control when its definition has a Text procedure and the control
// is active and enabled. With no focus the reference is 0, no record is found, and the text is
// reported as not handled.
OSStatus WindowControlText(WindowRef window, const UniChar* text, uint32_t count, EventModifiers modifiers)
{
    ControlRef focus = 0;
    GetKeyboardFocus(window, &focus);
    const ControlRecord* c = FindControlRecord(focus);
    if (!c || !c->def->Text || !IsControlActive(focus) || !IsControlEnabled(focus))
        return eventNotHandledErr;
    return c->def->Text(focus, text, count, modifiers) != kControlNoPart ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
}

// The event target of the focused control, so that the window can start sending keyboard events
// there. Null means that nothing has the focus.
EventTargetRef WindowFocusTarget(WindowRef window)
{
    ControlRef focus = 0;
    if (GetKeyboardFocus(window, &focus) != noErr || !focus)
        return nullptr;
    return GetControlEventTarget(focus);
}

// Passes a command to the focused control's own Command procedure and answers what that answers.
// Controls without one leave it to the rest of the chain through eventNotHandledErr.
OSStatus WindowFocusCommand(WindowRef window, uint32_t commandID)
{
    ControlRef focus = 0;
    GetKeyboardFocus(window, &focus);
    const ControlRecord* c = FindControlRecord(focus);
    if (!c || !c->def->Command)
        return eventNotHandledErr;
    return c->def->Command(focus, commandID);
}

// The test for both Tab and SetKeyboardFocus: the kind has a Focus procedure, and the control is
// visible and active through its whole chain and has its enabled flag set.
bool TakesFocus(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c && c->def->Focus && OwnVisible(control) && OwnActive(control) && c->enabled;
}

// Finds the next or previous control in tree order that can take the focus, wrapping at the ends.
// The list is made before any Focus procedure runs, and TakesFocus rejects entries that have since
// gone.
OSStatus MoveFocus(WindowRef window, bool forward)
{
    const std::vector<ControlRef> all = WindowControls(window);
    ControlRef current = 0;
    GetKeyboardFocus(window, &current);
    const ControlFocusPart direction = forward ? kControlFocusNextPart : kControlFocusPrevPart;
    // A control with several parts (tabs through its fields) moves inside itself first.
    if (const ControlRecord* c = FindControlRecord(current); c && c->def->Focus) {
        if (c->def->Focus(current, direction) != kControlFocusNoPart)
            return noErr;
    }
    // With no focus, or a focused control missing from the list, here is the end. The start is
    // then chosen so that the first step lands on index 0 going forward and on the last index
    // going back.
    const auto here = std::find(all.begin(), all.end(), current);
    const size_t n = all.size();
    size_t start = here == all.end() ? (forward ? n - 1 : 0) : static_cast<size_t>(here - all.begin());
    for (size_t step = 1; n && step <= n; ++step) {
        // With n = 5 and start = 3, going forward visits 4, 0, 1, 2, 3 and going back visits 2, 1,
        // 0, 4, 3. Adding n before subtracting keeps the unsigned sum from going below zero. The
        // last step returns to the start, where the test against current passes it over.
        const size_t i = forward ? (start + step) % n : (start + n - step % n) % n;
        if (all[i] != current && TakesFocus(all[i]))
            return SetKeyboardFocus(window, all[i], direction);
    }
    return errCouldntSetFocus;
}

}  // namespace

// ---- Shared in this folder ------------------------------------------------------------------------------

ControlRecord* FindControlRecord(ControlRef control)
{
    Registry& reg = Reg();
    auto it = reg.controls.find(control);
    // The record sits behind a unique_ptr, so this pointer stays good when the map grows. It dies
    // with the control, which is why it must be fetched again after a call that can run the
    // owner's code.
    return it == reg.controls.end() ? nullptr : it->second.get();
}

ThemeDrawState ControlDrawState(const ControlRecord& c)
{
    // The hilite is a part number while pressed but also carries the codes for inactive and
    // disabled, so it is read together with the flags. Only the active flag is inherited: an
    // inactive container greys its children, a disabled one leaves their look alone.
    bool active = c.active && c.hilite != kControlInactivePart;
    for (const ControlRecord* p = FindControlRecord(c.parent); p && active; p = FindControlRecord(p->parent))
        active = p->active;
    // Inactive is tested first and wins over disabled, and disabled wins over pressed.
    if (!active)
        return kThemeStateInactive;
    if (!c.enabled || c.hilite == kControlDisabledPart)
        return kThemeStateUnavailable;
    return c.hilite != 0 ? kThemeStatePressed : kThemeStateActive;
}

void UseControlFont(const ControlRecord& c)
{
    const ControlFontStyleRec& f = c.fontStyle;
    // Begins from the system font each time, so a style record needs to name only what differs
    // from it.
    UseThemeFont(kThemeSystemFont, 0);
    if (f.flags & kControlUseFontMask) {
        // A theme font id takes the place of every other reading of the font field. Without that
        // flag, two codes choose the small system fonts and numbers from 0 up are font families.
        // Any other negative code leaves the system font in place.
        if (f.flags & kControlUseThemeFontIDMask)
            UseThemeFont(static_cast<ThemeFontID>(f.font), 0);
        else if (f.font == kControlFontSmallSystemFont || f.font == kControlFontSmallBoldSystemFont)
            UseThemeFont(f.font == kControlFontSmallSystemFont ? kThemeSmallSystemFont : kThemeSmallEmphasizedSystemFont, 0);
        else if (f.font >= 0)
            TextFont(f.font);
    }
    // With the add flag the size is an offset from 12: a size of -2 gives 10. Without it the
    // number is used as it stands. Size and face come after the font choice so that they override
    // what the theme font set.
    if (f.flags & kControlUseSizeMask)
        TextSize(static_cast<int16_t>((f.flags & kControlAddFontSizeMask) ? 12 + f.size : f.size));
    if (f.flags & kControlUseFaceMask)
        TextFace(static_cast<Style>(f.style));
    if (f.flags & kControlUseForeColorMask)
        RGBForeColor(&f.foreColor);
}

TrackingMouse::TrackingMouse(WindowRef window, Point pressLocal)
    : where(pressLocal), window_(window), start_(DisplayNow())
{
}

bool TrackingMouse::Next()
{
    // Called before each poll, because the loop using this class does not return to the event
    // loop, where drawing would otherwise reach the screen.
    PresentDrawnWindows();   // the control's feedback shows as it goes
    DisplayLiveInputRec live;
    DisplayReadLiveInput(&live);
    const bool down = (live.buttons & 1) != 0;
    // If the button is already up at the first poll, where keeps the press position, so a quick
    // click counts where it was made even if the mouse has moved on. On later polls the release
    // position is read as well, which decides whether the release was inside.
    if (down || !first_) {
        where = live.where;
        WindowGlobalToLocal(window_, &where);
    }
    first_ = false;
    return down;
}

// Time since the press in ticks of 1/60 second, rounded to the nearest: 0.26 seconds is 15.6 and
// gives 16. A clock that has gone backwards gives 0, which avoids converting a negative number to
// unsigned.
uint32_t TrackingMouse::Ticks() const
{
    const double held = DisplayNow() - start_;
    return held <= 0 ? 0 : static_cast<uint32_t>(held * 60 + 0.5);
}

ControlPartCode TrackControlPart(ControlRef control, Point local, ControlPartCode part, ControlActionUPP action,
                                 const ControlRepeatRec* repeat)
{
    TrackingMouse mouse(GetControlOwner(control), local);
    // The part lights and the action runs once before the first poll, so even the shortest click
    // has an effect.
    HiliteControl(control, part);
    if (action)
        action(control, part);
    uint32_t nextRepeat = repeat ? repeat->delay : 0;
    bool inside = true;
    for (;;) {
        const bool down = mouse.Next();
        // The action procedure or the drawing may have disposed of the control. Tracking then ends
        // with no part, and the caller reports no hit.
        if (!IsValidControlHandle(control))
            return kControlNoPart;
        // Sliding off the part unlights it and sliding back lights it again. Another part of the
        // same control counts as outside.
        inside = PartAt(control, mouse.where) == part;
        if (GetControlHilite(control) != (inside ? part : 0))
            HiliteControl(control, inside ? part : ControlPartCode(0));
        if (!down)
            break;
        if (!action)
            continue;
        // With no repeat record, or with a delay of 0, the action runs on every poll with the
        // mouse inside. Otherwise it waits for the delay and then goes at the given rate.
        if (repeat && repeat->delay != 0) {
            const uint32_t held = mouse.Ticks();
            if (held < nextRepeat)
                continue;
            // With delay 20, rate 5 and a poll at tick 33, nextRepeat goes 20, 25, 30, 35 and the
            // action runs once. A rate of 0 counts as 1, since adding 0 would keep this loop from
            // ending. The schedule also moves on while the mouse is outside.
            while (nextRepeat <= held)   // a slow poll does not make the procedure catch up
                nextRepeat += std::max<uint32_t>(1, repeat->rate);
        }
        if (inside)
            action(control, part);
    }
    if (IsValidControlHandle(control))
        HiliteControl(control, 0);
    // Only a release over the pressed part counts as a hit; letting go elsewhere cancels the
    // click.
    return inside ? part : ControlPartCode(kControlNoPart);
}

// Sets the value and tells whether it really changed after pinning. At value 10 with maximum 10,
// setting 12 answers false and draws nothing. No event is sent from here; SendValueChanged is the
// separate call for that.
bool SetValueAndDraw(ControlRef control, int32_t value)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c)
        return false;
    const int32_t before = c->value;
    c->value = value;
    PinValue(*c);
    if (c->value == before)
        return false;
    Draw1Control(control);
    return true;
}

void SendValueChanged(ControlRef control)
{
    SendControlEvent(control, kEventControlValueFieldChanged, 0, 0);
}

OSStatus NewControlOfKind(WindowRef window, const Rect* bounds, int16_t procID, CFStringRef title, int32_t value,
                          int32_t minimum, int32_t maximum, ControlRef* outControl)
{
    if (outControl)
        *outControl = 0;
    const ControlDefRec* def = FindDefinition(procID);
    // The arguments are all checked before EnsureRoot, so a call with bad ones does not leave a
    // new root behind in the window.
    if (!outControl || !bounds || !def || !IsValidWindowRef(window))
        return paramErr;
    const ControlRef root = EnsureRoot(window);
    if (!root)
        return memFullErr;
    const ControlRef control = NewRecord(window, def, procID, root, *bounds, title, value, minimum, maximum);
    // Running out of ids and a failing Init both end here, and the caller gets the same error for
    // either.
    if (!control)
        return memFullErr;
    *outControl = control;
    // The reference is stored before this first drawing, which may already run the owner's code.
    Draw1Control(control);
    return noErr;
}

ControlPortScope::ControlPortScope(WindowRef window) : window_(window)
{
    CGrafPtr port = GetWindowPort(window);
    if (!port)
        return;
    // The port must be switched before the state is read, as the pen and colour calls work on the
    // current port. A window without a port leaves port_ unset; Ok() is what callers test before
    // drawing.
    switch_.emplace(port);
    port_ = port;
    GetPenState(&pen_);
    GetForeColor(&fore_);
    GetBackColor(&back_);
    font_ = GetPortTextFont(port);
    size_ = GetPortTextSize(port);
    face_ = GetPortTextFace(port);
    clip_ = NewRgn();
    if (clip_)
        GetClip(clip_);
}

ControlPortScope::~ControlPortScope()
{
    if (!port_)
        return;
    // The drawing in between may have disposed of the window. State is put back only if the window
    // still has the very port that was saved, but the clip region is freed either way.
    if (GetWindowPort(window_) == port_) {
        // Made current again first, because a callback may have left another port set and the
        // calls below would then change that one.
        SetPort(port_);
        SetPenState(&pen_);
        RGBForeColor(&fore_);
        RGBBackColor(&back_);
        TextFont(font_);
        TextSize(size_);
        TextFace(face_);
        if (clip_)
            SetClip(clip_);
    }
    if (clip_)
        DisposeRgn(clip_);
}

// Draws text in box, wrapped from the top, or on one line centred vertically. Null text, text of
// length 0 and an empty box draw nothing.
void DrawControlText(CFStringRef text, const Rect& box, int32_t flushness, bool wrap)
{
    if (!text || CFStringGetLength(text) == 0 || EmptyRect(&box))
        return;
    TXNTextBoxOptionsData options;
    options.optionTags = kTXNSetFlushnessMask | (wrap ? OptionBits(0) : OptionBits(kTXNDontWrapTextMask));
    options.flushness = flushness;
    Rect r = box;
    if (!wrap) {
        // A first pass with drawing turned off, which leaves the height of the text in this
        // rectangle. Only the height is used; the left and right edges for the flushness come from
        // box.
        Rect measured = {box.top, box.left, box.top, box.left};
        TXNTextBoxOptionsData measure = options;
        measure.optionTags = kTXNDontWrapTextMask | kTXNDontDrawTextMask;
        TXNDrawCFStringTextBox(text, &measured, nullptr, &measure);
        const int height = measured.bottom - measured.top;
        // For a box from 10 to 30 and text 12 high, top is 10 + (20 - 12) / 2 = 14. Text 26 high
        // would give 7, above the box, so the larger value 10 is used and the surplus runs off the
        // bottom.
        const int top = box.top + (box.bottom - box.top - height) / 2;
        r.top = static_cast<int16_t>(std::max<int>(box.top, top));
    }
    TXNDrawCFStringTextBox(text, &r, nullptr, &options);
}

// ---- Creation -------------------------------------------------------------------------------------------

OSStatus CreatePushButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* outControl)
{
    return NewControlOfKind(window, bounds, pushButProc, title, 0, 0, 1, outControl);
}

OSStatus CreatePopupButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* outControl)
{
    return NewControlOfKind(window, bounds, kControlPopupButtonProc, title, 0, 0, 0, outControl);
}

OSStatus CreateDataBrowserControl(WindowRef window, const Rect* bounds, ControlRef* outControl)
{
    return NewControlOfKind(window, bounds, kControlDataBrowserProc, nullptr, 0, 0, 0, outControl);
}

OSStatus CreateStaticTextControl(WindowRef window, const Rect* bounds, CFStringRef text, ControlRef* outControl)
{
    return NewControlOfKind(window, bounds, kControlStaticTextProc, text, 0, 0, 0, outControl);
}

OSStatus CreateGroupBoxControl(WindowRef window, const Rect* bounds, CFStringRef title, Boolean primary,
                               ControlRef* outControl)
{
    // The secondary style has no entry in the definition table, so FindDefinition reaches a
    // definition through its base id. The record keeps the procID as given, which is how the two
    // styles can be told apart.
    return NewControlOfKind(window, bounds, primary ? kControlGroupBoxTextTitleProc : kControlGroupBoxSecondaryTextTitleProc,
                            title, 0, 0, 0, outControl);
}

OSStatus CreatePlacardControl(WindowRef window, const Rect* bounds, ControlRef* outControl)
{
    return NewControlOfKind(window, bounds, kControlPlacardProc, nullptr, 0, 0, 0, outControl);
}

OSStatus CreateSeparatorControl(WindowRef window, const Rect* bounds, ControlRef* outControl)
{
    return NewControlOfKind(window, bounds, kControlSeparatorLineProc, nullptr, 0, 0, 0, outControl);
}

ControlRef NewControl(WindowRef window, const Rect* bounds, ConstStr255Param title, Boolean visible, int16_t value,
                      int16_t minimum, int16_t maximum, int16_t procID, int32_t refCon)
{
    CFStringRef text = title ? CFStringCreateWithPascalString(kCFAllocatorDefault, title, kCFStringEncodingMacRoman)
                             : nullptr;
    ControlRef control = 0;
    // An unknown procID goes to the other branch even when hidden, and NewControlOfKind turns it
    // down, so control stays 0.
    if (!visible && FindDefinition(procID)) {
        // Made hidden: no drawing at creation.
        const ControlRef root = IsValidWindowRef(window) ? EnsureRoot(window) : 0;
        control = root && bounds ? NewRecord(window, FindDefinition(procID), procID, root, *bounds, text, value,
                                             minimum, maximum)
                                 : 0;
        // The record is born visible, and the flag is cleared before anything can draw it.
        if (ControlRecord* c = FindControlRecord(control))
            c->visible = false;
    } else {
        NewControlOfKind(window, bounds, procID, text, value, minimum, maximum, &control);
    }
    if (text)
        CFRelease(text);
    // For a visible control this comes after its first drawing, so a procedure that runs during
    // creation does not see refCon yet. The conversion through intptr_t keeps the sign of a
    // negative number on 64-bit systems.
    if (control)
        SetControlReference(control, reinterpret_cast<SRefCon>(static_cast<intptr_t>(refCon)));
    return control;
}

ControlRef GetNewControl(int16_t resourceID, WindowRef window)
{
    // OFFSET SIZE FIELD (big-endian)
    //    0     8  bounds: top, left, bottom, right
    //    8     2  value
    //   10     1  visible (non-zero)
    //   11     1  fill
    //   12     2  maximum
    //   14     2  minimum
    //   16     2  procID
    //   18     4  reference constant
    //   22   1+n  title, length-prefixed (Mac Roman)
    Handle h = GetResource(FOUR_CHAR_CODE("CNTL"), resourceID);
    if (!h || !*h)
        return 0;
    const Size size = GetHandleSize(h);
    const auto* p = reinterpret_cast<const uint8_t*>(*h);
    // 23 is the fixed part of 22 bytes plus the title's length byte. A 5-character title therefore
    // needs 28 bytes, and a shorter resource is refused before its title is read. The first test
    // must come first, because p[22] exists only if it passes.
    if (size < 23 || size < 23 + p[22])
        return 0;
    // Builds a signed number from two bytes in big-endian order, whatever the order of the
    // machine: 0xFF 0xF6 gives -10.
    auto be16 = [p](int at) { return static_cast<int16_t>((p[at] << 8) | p[at + 1]); };
    const Rect bounds = {be16(0), be16(2), be16(4), be16(6)};
    // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more does not
    // shift into the sign bit of an int.
    const int32_t refCon = static_cast<int32_t>((uint32_t(p[18]) << 24) | (uint32_t(p[19]) << 16) | (uint32_t(p[20]) << 8) | p[21]);
    unsigned char title[256];
    // Copies the length byte together with the text, at most 256 bytes, which is what title holds.
    // NewControl thus gets a string of its own and no pointer into the resource.
    std::copy(p + 22, p + 23 + p[22], title);
    // The resource stores the maximum before the minimum and NewControl takes them the other way
    // round, hence offset 14 before offset 12.
    return NewControl(window, &bounds, title, p[10] != 0, be16(8), be16(14), be16(12), be16(16), refCon);
}

void DisposeControl(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return;
    // Owner and visibility are read while the record exists, because c is dangling once ForgetTree
    // returns.
    const WindowRef owner = c->owner;
    const bool wasShown = OwnVisible(control);
    ForgetTree(control);
    // The whole content is drawn again, since the control leaves behind whatever was beneath it. A
    // control that was not showing needs no redraw.
    if (wasShown && IsWindowVisible(owner))
        DrawWindowContent(owner);
}

Boolean IsValidControlHandle(ControlRef control)
{
    return FindControlRecord(control) != nullptr;
}

// Called for a window through kWindowControlProcs. Frees the tree without redrawing, then drops
// the window's focus entry, so nothing in the registry is left under this window.
void DisposeWindowControls(WindowRef window)
{
    auto root = Reg().roots.find(window);
    if (root != Reg().roots.end())
        ForgetTree(root->second);
    Reg().focus.erase(window);
}

// ---- The tree -------------------------------------------------------------------------------------------

OSStatus CreateRootControl(WindowRef window, ControlRef* outControl)
{
    if (outControl)
        *outControl = 0;
    if (!outControl || !IsValidWindowRef(window))
        return paramErr;
    // Creating any control makes the root by itself, so this call succeeds only before the
    // window's first control.
    if (Reg().roots.count(window))
        return errRootAlreadyExists;
    *outControl = EnsureRoot(window);
    return *outControl ? OSStatus(noErr) : OSStatus(memFullErr);
}

OSStatus GetRootControl(WindowRef window, ControlRef* outControl)
{
    if (!outControl)
        return paramErr;
    auto it = Reg().roots.find(window);
    *outControl = it == Reg().roots.end() ? 0 : it->second;
    return *outControl ? OSStatus(noErr) : OSStatus(errNoRootControl);
}

// Moves a control under another container of the same window. Its bounds stay as they are, since
// they are window coordinates and not relative to the container.
OSStatus EmbedControl(ControlRef control, ControlRef container)
{
    ControlRecord* c = FindControlRecord(control);
    ControlRecord* into = FindControlRecord(container);
    if (!c || !into)
        return errUnknownControl;
    if (!into->def->embedder)
        return errControlIsNotEmbedder;
    // A root cannot be embedded, and a change of window is refused here because it takes the extra
    // work that HIViewAddSubview does.
    if (c->parent == 0 || into->owner != c->owner)
        return paramErr;
    // Walks up from the container to the root. If A holds B, embedding A in B meets A on the
    // second step and is refused; without this the tree would hold a ring and every walk over it
    // would run without end.
    for (ControlRef p = container; p; p = FindControlRecord(p)->parent)
        if (p == control)
            return paramErr;   // into itself or something it holds
    // Taken out and added at the end, so embedding a control again in the container it already has
    // brings it to the top of its siblings.
    if (ControlRecord* old = FindControlRecord(c->parent))
        std::erase(old->children, control);
    c->parent = container;
    into->children.push_back(control);
    Draw1Control(control);
    return noErr;
}

// The container comes first here and second in EmbedControl. Within one window this is plain
// embedding; between windows the whole subtree has to change its owner, its event chain and its
// place in the old window's records.
OSStatus HIViewAddSubview(ControlRef container, ControlRef control)
{
    ControlRecord* c = FindControlRecord(control);
    ControlRecord* into = FindControlRecord(container);
    if (!c || !into)
        return errUnknownControl;
    const WindowRef from = c->owner;
    const WindowRef to = into->owner;
    if (from == to)
        return EmbedControl(control, container);
    if (!into->def->embedder)
        return errControlIsNotEmbedder;
    if (c->parent == 0)
        return paramErr;   // a root stays with its window
    // The list grows while the outer loop walks it by index, which collects every descendant level
    // by level. An iterator over tree would not survive the push_back.
    std::vector<ControlRef> tree{control};
    for (size_t i = 0; i < tree.size(); i++)
        for (ControlRef child : FindControlRecord(tree[i])->children)
            tree.push_back(child);
    ControlRef focus = 0;
    GetKeyboardFocus(from, &focus);
    ControlRef button = 0;
    const bool wasShown = OwnVisible(control);
    // The old window may name any of the moved controls as its focus, default button or cancel
    // button. Those links are cut one control at a time, or the old window would go on sending
    // keys to a control in another window.
    for (ControlRef moved : tree) {
        if (moved == focus)
            ClearKeyboardFocus(from);
        if (GetWindowDefaultButton(from, &button) == noErr && button == moved)
            SetWindowDefaultButton(from, 0);
        if (GetWindowCancelButton(from, &button) == noErr && button == moved)
            SetWindowCancelButton(from, 0);
        ControlRecord* m = FindControlRecord(moved);
        m->owner = to;
        // Unhandled events climb from a control's target to its parent, so the parent must become
        // the new window's target along with the owner.
        SetEventTargetParent(m->target, GetWindowEventTarget(to));
    }
    if (ControlRecord* old = FindControlRecord(c->parent))
        std::erase(old->children, control);
    c->parent = container;
    FindControlRecord(container)->children.push_back(control);
    if (wasShown && IsWindowVisible(from))
        DrawWindowContent(from);   // what lay under the control shows again
    Draw1Control(control);
    return noErr;
}

// Answers the container. For a root it gives 0 with errControlIsNotEmbedder, and for an unknown
// control 0 with errUnknownControl.
OSStatus GetSuperControl(ControlRef control, ControlRef* outParent)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!outParent)
        return paramErr;
    *outParent = c ? c->parent : 0;
    if (!c)
        return errUnknownControl;
    return c->parent ? OSStatus(noErr) : OSStatus(errControlIsNotEmbedder);
}

OSStatus CountSubControls(ControlRef control, uint16_t* outNumChildren)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!outNumChildren)
        return paramErr;
    *outNumChildren = 0;
    if (!c)
        return errUnknownControl;
    if (!c->def->embedder)
        return errControlIsNotEmbedder;
    *outNumChildren = static_cast<uint16_t>(c->children.size());
    return noErr;
}

// The index counts from 1 in drawing order: 1 is the child at the back and the highest index the
// one on top. 0 and numbers past the end answer paramErr.
OSStatus GetIndexedSubControl(ControlRef control, uint16_t index, ControlRef* outSubControl)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!outSubControl)
        return paramErr;
    *outSubControl = 0;
    if (!c)
        return errUnknownControl;
    if (index < 1 || index > c->children.size())
        return paramErr;
    *outSubControl = c->children[index - 1];
    return noErr;
}

// ---- Identity -------------------------------------------------------------------------------------------

OSStatus SetControlID(ControlRef control, const ControlID* id)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    if (!id)
        return paramErr;
    c->id = *id;
    return noErr;
}

OSStatus GetControlID(ControlRef control, ControlID* id)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    if (!id)
        return paramErr;
    *id = c->id;
    return noErr;
}

// Searches the tree in drawing order and passes over the root. If several controls share an id,
// the first in that order is found. An unknown id leaves 0 in outControl.
OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* outControl)
{
    if (!outControl || !id)
        return paramErr;
    *outControl = 0;
    const bool found = AnyWindowControl(window, [&](ControlRef control, const ControlRecord& c) {
        if (c.parent == 0 || c.id.signature != id->signature || c.id.id != id->id)
            return false;
        *outControl = control;
        return true;
    });
    return found ? OSStatus(noErr) : OSStatus(errUnknownControl);
}

OSStatus SetControlCommandID(ControlRef control, uint32_t commandID)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    c->commandID = commandID;
    return noErr;
}

OSStatus GetControlCommandID(ControlRef control, uint32_t* commandID)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    if (!commandID)
        return paramErr;
    *commandID = c->commandID;
    return noErr;
}

void SetControlReference(ControlRef control, SRefCon data)
{
    if (ControlRecord* c = FindControlRecord(control))
        c->refCon = data;
}

SRefCon GetControlReference(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c ? c->refCon : nullptr;
}

WindowRef GetControlOwner(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c ? c->owner : 0;
}

int16_t GetControlProcID(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c ? c->procID : 0;
}

// Fills the caller's rectangle and answers the same pointer, so the call can be used inside an
// expression. An unknown control gives an empty rectangle.
Rect* GetControlBounds(ControlRef control, Rect* bounds)
{
    if (!bounds)
        return bounds;
    const ControlRecord* c = FindControlRecord(control);
    *bounds = c ? c->bounds : Rect{0, 0, 0, 0};
    return bounds;
}

// Sets the control's own rectangle only. Embedded controls stay where they are; MoveControl is the
// call that takes them along. A root keeps its bounds.
void SetControlBounds(ControlRef control, const Rect* bounds)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c || !bounds || c->parent == 0)
        return;
    c->bounds = *bounds;
    // The list view is told before the redraw, so that it is drawn for its new size.
    if (c->def == &kDataBrowserDef)
        DataBrowserBoundsChanged(control);
    if (OwnVisible(control) && IsWindowVisible(c->owner))
        DrawWindowContent(c->owner);   // the old place must be erased too
}

void MoveControl(ControlRef control, int16_t h, int16_t v)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c || c->parent == 0)
        return;
    // Bounds are window coordinates, so the move is turned into an offset that every embedded
    // control gets too. Moving a control from left 10 to 50 gives dh = 40, and a child at 15 goes
    // to 55.
    const int16_t dh = static_cast<int16_t>(h - c->bounds.left);
    const int16_t dv = static_cast<int16_t>(v - c->bounds.top);
    std::vector<ControlRef> tree;
    CollectTree(control, &tree);
    for (ControlRef each : tree)
        if (ControlRecord* e = FindControlRecord(each))
            OffsetRect(&e->bounds, dh, dv);
    if (OwnVisible(control) && IsWindowVisible(c->owner))
        DrawWindowContent(c->owner);
}

// Keeps the top left corner. Going through SetControlBounds brings the refusal of roots, the
// notice to a list view and the redraw with it.
void SizeControl(ControlRef control, int16_t w, int16_t h)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return;
    Rect r = c->bounds;
    r.right = static_cast<int16_t>(r.left + w);
    r.bottom = static_cast<int16_t>(r.top + h);
    SetControlBounds(control, &r);
}

OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    // The copy is made before the old title is released, so a title that is the stored string
    // itself is still alive when it is copied. A null title leaves the control without one.
    CFStringRef copy = title ? CFStringCreateCopy(kCFAllocatorDefault, title) : nullptr;
    if (c->title)
        CFRelease(c->title);
    c->title = copy;
    Draw1Control(control);
    return noErr;
}

OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* title)
{
    // On success the string belongs to the caller, who must release it. A control without a title
    // still answers a string and not null.
    const ControlRecord* c = FindControlRecord(control);
    if (!title)
        return paramErr;
    *title = nullptr;
    if (!c)
        return errUnknownControl;
    *title = c->title ? CFStringCreateCopy(kCFAllocatorDefault, c->title)
                      : CFStringCreateWithCString(kCFAllocatorDefault, "", kCFStringEncodingUTF8);
    return noErr;
}

EventTargetRef GetControlEventTarget(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c ? c->target : nullptr;
}

OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec* inStyle)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    if (!inStyle)
        return paramErr;
    c->fontStyle = *inStyle;
    Draw1Control(control);
    return noErr;
}

OSStatus SetControlData(ControlRef control, ControlPartCode part, ResType tagName, Size size, const void* data)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    // The font style is handled here for all kinds of control, so a definition's SetData does not
    // see this tag. The size must match exactly, while GetControlData also accepts a larger
    // buffer.
    if (tagName == kControlFontStyleTag) {
        if (size != Size(sizeof(ControlFontStyleRec)) || !data)
            return errDataSizeMismatch;
        return SetControlFontStyle(control, static_cast<const ControlFontStyleRec*>(data));
    }
    if (!c->def->SetData)
        return errDataNotSupported;
    return c->def->SetData(control, part, tagName, size, data);
}

OSStatus GetControlData(ControlRef control, ControlPartCode part, ResType tagName, Size bufferSize, void* buffer,
                        Size* actualSize)
{
    const ControlRecord* c = FindControlRecord(control);
    if (actualSize)
        *actualSize = 0;
    if (!c)
        return errUnknownControl;
    if (tagName == kControlFontStyleTag) {
        // The size is reported before the buffer is looked at, so a null or too small buffer still
        // tells the caller how much is needed.
        if (actualSize)
            *actualSize = sizeof(ControlFontStyleRec);
        if (!buffer)
            return noErr;
        if (bufferSize < Size(sizeof(ControlFontStyleRec)))
            return errDataSizeMismatch;
        *static_cast<ControlFontStyleRec*>(buffer) = c->fontStyle;
        return noErr;
    }
    if (!c->def->GetData)
        return errDataNotSupported;
    return c->def->GetData(control, part, tagName, bufferSize, buffer, actualSize);
}

OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, ResType tagName, Size* outMaxSize)
{
    // Asks with a null buffer and size 0. This works as long as each definition's GetData takes a
    // null buffer as a question about the size, as the font style branch above does.
    return GetControlData(control, part, tagName, 0, nullptr, outMaxSize);
}

// ---- Value ----------------------------------------------------------------------------------------------

namespace {

// One reader for all the numeric fields, chosen by a member pointer. An unknown control answers 0,
// which cannot be told from a real 0.
int32_t GetRangeField(ControlRef control, int32_t ControlRecord::*field)
{
    const ControlRecord* c = FindControlRecord(control);
    return c ? c->*field : 0;
}

// Sets the value, minimum or maximum; the value is kept inside the range.
void SetRangeField(ControlRef control, int32_t ControlRecord::*field, int32_t v)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c)
        return;
    // The value is pinned at once, so the order of calls matters. In a range of 0 to 1, setting 40
    // stores 1, and raising the maximum to 100 later leaves it at 1: set the range first. Unlike
    // SetValueAndDraw this redraws even when nothing changed.
    c->*field = v;
    PinValue(*c);
    Draw1Control(control);
}

}  // namespace

int32_t GetControl32BitValue(ControlRef control) { return GetRangeField(control, &ControlRecord::value); }
void SetControl32BitValue(ControlRef control, int32_t value) { SetRangeField(control, &ControlRecord::value, value); }
int32_t GetControl32BitMinimum(ControlRef control) { return GetRangeField(control, &ControlRecord::minimum); }
void SetControl32BitMinimum(ControlRef control, int32_t minimum)
{
    SetRangeField(control, &ControlRecord::minimum, minimum);
}
int32_t GetControl32BitMaximum(ControlRef control) { return GetRangeField(control, &ControlRecord::maximum); }
void SetControl32BitMaximum(ControlRef control, int32_t maximum)
{
    SetRangeField(control, &ControlRecord::maximum, maximum);
}
int32_t GetControlViewSize(ControlRef control) { return GetRangeField(control, &ControlRecord::viewSize); }
void SetControlViewSize(ControlRef control, int32_t viewSize)
{
    // A negative view size is stored as 0. Passing through SetRangeField redraws the control, and
    // the pinning there changes nothing.
    SetRangeField(control, &ControlRecord::viewSize, std::max(0, viewSize));
}

// Answers a menu for popup buttons only; a menu held by another kind of control is not given out
// here. The record still owns it and disposes of it with the control.
MenuRef GetControlPopupMenuHandle(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c && c->def == &kPopupButtonDef ? c->menu : MenuRef();
}

// kControlUseOwnAction is a marker that tells Track to use the stored action. Storing the marker
// itself would leave nothing for it to stand for, so that call keeps the present action.
void SetControlAction(ControlRef control, ControlActionUPP actionProc)
{
    if (ControlRecord* c = FindControlRecord(control))
        c->action = actionProc == kControlUseOwnAction ? c->action : actionProc;
}

ControlActionUPP GetControlAction(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c ? c->action : nullptr;
}

// ---- State ----------------------------------------------------------------------------------------------

void HiliteControl(ControlRef control, ControlPartCode hiliteState)
{
    ControlRecord* c = FindControlRecord(control);
    // Tracking calls this as the mouse moves, and the early return saves a redraw when nothing
    // changes. Setting 0 clears a pressed part and also the inactive and disabled codes, since all
    // of them share this one field.
    if (!c || c->hilite == hiliteState)
        return;
    c->hilite = hiliteState;
    Draw1Control(control);
}

ControlPartCode GetControlHilite(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c ? c->hilite : ControlPartCode(kControlNoPart);
}

namespace {

// Changes one of the record's flags and redraws only if it really changed. The redraw covers the
// embedded controls, which is how a container's active flag shows in them.
OSStatus SetFlag(ControlRef control, bool ControlRecord::*flag, bool on)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    if (c->*flag != on) {
        c->*flag = on;
        Draw1Control(control);
    }
    return noErr;
}

}  // namespace

OSStatus ActivateControl(ControlRef control) { return SetFlag(control, &ControlRecord::active, true); }
OSStatus DeactivateControl(ControlRef control)
{
    const OSStatus status = SetFlag(control, &ControlRecord::active, false);
    ControlRef focus = 0;
    // The focused control may be this one or anything inside it, so the test asks whether the
    // focus is still active through its whole chain instead of comparing references.
    if (status == noErr && GetKeyboardFocus(GetControlOwner(control), &focus) == noErr && focus && !OwnActive(focus))
        ClearKeyboardFocus(GetControlOwner(control));
    return status;
}
OSStatus EnableControl(ControlRef control) { return SetFlag(control, &ControlRecord::enabled, true); }
OSStatus DisableControl(ControlRef control) { return SetFlag(control, &ControlRecord::enabled, false); }

// Two ways to be inactive count: the flag, here or in any container, and the hilite code, of this
// control alone.
Boolean IsControlActive(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c && OwnActive(control) && c->hilite != kControlInactivePart;
}

// Looks at this control alone; disabling a container does not disable what it holds.
Boolean IsControlEnabled(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c && c->enabled && c->hilite != kControlDisabledPart;
}

void ShowControl(ControlRef control)
{
    SetControlVisibility(control, true, true);
}

void HideControl(ControlRef control)
{
    SetControlVisibility(control, false, true);
}

Boolean IsControlVisible(ControlRef control)
{
    return OwnVisible(control);
}

OSStatus SetControlVisibility(ControlRef control, Boolean inIsVisible, Boolean inDoDraw)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    // Returns early when the flag is already right, so showing a visible control draws nothing.
    if (c->visible == bool(inIsVisible))
        return noErr;
    // The flag is set before the focus is examined, because OwnVisible must already see the
    // control as hidden. A focused control deep inside the hidden one loses the focus as well.
    c->visible = inIsVisible;
    const WindowRef owner = c->owner;
    if (!inIsVisible) {
        ControlRef focus = 0;
        GetKeyboardFocus(owner, &focus);
        if (focus && !OwnVisible(focus))
            ClearKeyboardFocus(owner);
    }
    if (inDoDraw && IsWindowVisible(owner)) {
        if (inIsVisible) {
            Draw1Control(control);
        } else {
            // The control's pixels are erased to the window's background, and what lay under it is drawn
            // again at the window's next update, by its owner, with the window's state as it then stands
            // (a caller hiding controls while it lays the window out anew must not have the content drawn
            // from the layout it is replacing).
            Rect under = c->bounds;
            if (CGrafPtr port = GetWindowPort(owner)) {
                WindowPortSwitch use(port);
                // The port's clip is saved and put back because the port belongs to the whole
                // window. ClipRect opens the clip to exactly the control's rectangle, so the
                // erasing covers all of it.
                RgnHandle clip = NewRgn();
                GetClip(clip);
                ClipRect(&under);
                EraseRect(&under);
                SetClip(clip);
                DisposeRgn(clip);
            }
            InvalWindowRect(owner, &under);
        }
    }
    return noErr;
}

// ---- Drawing ---------------------------------------------------------------------------------------------

void Draw1Control(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    // Nothing is drawn for a control hidden by itself or by a container, or in a hidden window.
    // Changes made meanwhile are stored and show at the next drawing.
    if (!c || !OwnVisible(control) || !IsWindowVisible(c->owner))
        return;
    const WindowRef owner = c->owner;
    {
        // The inner block ends the scope before the result is presented, so the port's state is
        // already put back by then.
        ControlPortScope scope(owner);
        if (!scope.Ok())
            return;
        DrawTree(control);
    }
    // A callback may have disposed of the control while it drew.
    if ((c = FindControlRecord(control)) != nullptr)
        PresentWindowRect(owner, c->parent ? &c->bounds : nullptr);
}

// Draws all of a window's controls from the root. Unlike Draw1Control it neither checks that the
// window is visible nor presents the result; both are left to the caller.
void DrawControls(WindowRef window)
{
    auto root = Reg().roots.find(window);
    if (root == Reg().roots.end())
        return;
    ControlPortScope scope(window);
    if (!scope.Ok())
        return;
    DrawTree(root->second);
}

// The part is ignored, and the region is the control's whole rectangle whichever part is asked
// for.
OSStatus GetControlRegion(ControlRef control, ControlPartCode, RgnHandle outRegion)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    if (!outRegion)
        return paramErr;
    RectRgn(outRegion, &c->bounds);
    return noErr;
}

void IdleControls(WindowRef window)
{
    // Runs over a copied list, because an Idle procedure may change the tree. Each reference is
    // looked up again before use.
    for (ControlRef control : WindowControls(window)) {
        const ControlRecord* c = FindControlRecord(control);
        if (c && c->def->Idle && OwnVisible(control))
            c->def->Idle(control);
    }
}

Boolean ControlsWantIdle(WindowRef window)
{
    return AnyWindowControl(window, [](ControlRef control, const ControlRecord& c) {
        // A definition with Idle but no WantsIdle counts as wanting time whenever it is visible.
        // WantsIdle is called in the middle of the walk, so it must not create, move or dispose of
        // controls.
        return c.def->Idle && OwnVisible(control) && (!c.def->WantsIdle || c.def->WantsIdle(control));
    });
}

// ---- Clicks ---------------------------------------------------------------------------------------------

ControlRef FindControlUnderMouse(Point local, WindowRef window, ControlPartCode* outPart)
{
    if (outPart)
        *outPart = kControlNoPart;
    auto root = Reg().roots.find(window);
    if (root == Reg().roots.end())
        return 0;
    const ControlRef hit = FindInTree(root->second, local);
    if (!hit)
        return 0;
    // The part comes from TestControl, so a disabled control is still answered as the hit, with
    // kControlInactivePart. It also keeps what lies beneath it from being hit.
    if (outPart)
        *outPart = TestControl(hit, local);
    return hit;
}

ControlPartCode FindControl(Point local, WindowRef window, ControlRef* outControl)
{
    ControlPartCode part = kControlNoPart;
    const ControlRef control = FindControlUnderMouse(local, window, &part);
    // Differs from FindControlUnderMouse when the point is in a control but in none of its parts:
    // here the control is then answered as 0.
    if (outControl)
        *outControl = part != kControlNoPart ? control : 0;
    return part;
}

ControlPartCode TestControl(ControlRef control, Point local)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c || !PtInRect(local, &c->bounds))
        return kControlNoPart;
    // Inactivity counts from any container, disabling only from the control itself. Either gives
    // kControlInactivePart, which callers must not take for a part that can be tracked.
    if (!OwnActive(control) || !c->enabled || c->hilite == kControlInactivePart || c->hilite == kControlDisabledPart)
        return kControlInactivePart;
    return PartAt(control, local);
}

namespace {

ControlPartCode Track(ControlRef control, const ControlClickRec& click, ControlActionUPP actionProc)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c || !OwnVisible(control) || !IsControlActive(control) || !IsControlEnabled(control))
        return kControlNoPart;
    const ControlPartCode part = PartAt(control, click.local);
    if (part == kControlNoPart)
        return kControlNoPart;
    // Action and definition are read before tracking, because the record may be gone when it ends.
    // The definition is not part of the record, so def can still be used afterwards.
    const ControlActionUPP action = actionProc == kControlUseOwnAction ? c->action : actionProc;
    const ControlDefRec* def = c->def;
    const ControlPartCode released = def->Track ? def->Track(control, click, part, action)
                                                : TrackControlPart(control, click.local, part, action);
    // Clicked runs only for a release over the part and a control that still exists. It comes
    // before the caller's hit event, so handlers of that event find the control already changed.
    if (released != kControlNoPart && def->Clicked && IsValidControlHandle(control))
        def->Clicked(control, released);
    return released;
}

}  // namespace

ControlPartCode TrackControl(ControlRef control, Point local, ControlActionUPP actionProc)
{
    // For callers that do their own reporting: it tracks with no modifiers and a click count of 1,
    // and sends neither the hit event nor a command. HandleControlClick does the full sequence.
    return Track(control, ControlClickRec{local, 0, 1}, actionProc);
}

ControlPartCode HandleControlClick(ControlRef control, Point local, EventModifiers modifiers, uint32_t clickCount)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return kControlNoPart;
    // A click in a control that takes the focus gives it the focus first.
    if (c->def->Focus && TestControl(control, local) != kControlNoPart &&
        TestControl(control, local) != kControlInactivePart) {
        // The clicked part goes along as the focus part, so a control with several fields can
        // focus the one under the mouse. The result is not looked at, and the click is tracked
        // even if the focus was refused.
        ControlRef focus = 0;
        GetKeyboardFocus(c->owner, &focus);
        if (focus != control)
            SetKeyboardFocus(c->owner, control, TestControl(control, local));
    }
    // Track finds the record again by itself, since the change of focus may have run handlers that
    // disposed of the control.
    const ControlPartCode part = Track(control, ControlClickRec{local, modifiers, clickCount}, kControlUseOwnAction);
    if (part != kControlNoPart && IsValidControlHandle(control))
        ReportHit(control, part, modifiers);
    return part;
}

// ---- Keyboard focus ---------------------------------------------------------------------------------------

OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part)
{
    if (!IsValidWindowRef(window))
        return paramErr;
    ControlRef current = 0;
    GetKeyboardFocus(window, &current);
    // Control 0 or the no-part code both mean clearing the focus, whichever control is named.
    // Clearing when there is none is not an error.
    if (control == 0 || part == kControlFocusNoPart) {
        if (!current)
            return noErr;
        // The entry is erased before the old control is told, so code it runs finds the window
        // without a focus, and a nested call to clear it has nothing left to do.
        Reg().focus.erase(window);
        if (const ControlRecord* old = FindControlRecord(current); old && old->def->Focus)
            old->def->Focus(current, kControlFocusNoPart);
        SendControlEvent(current, kEventControlSetFocusPart, kControlFocusNoPart, 0);
        return noErr;
    }
    const ControlRecord* c = FindControlRecord(control);
    if (!c || c->owner != window)
        return errUnknownControl;
    // Checked before the old control gives up the focus, so a request that fails here leaves the
    // present focus as it was.
    if (!TakesFocus(control))
        return errCouldntSetFocus;
    // Skipped when the control already has the focus: its Focus procedure is then just asked to go
    // to another part, and it gets no notice of loss.
    if (current && current != control) {
        Reg().focus.erase(window);
        if (const ControlRecord* old = FindControlRecord(current); old && old->def->Focus)
            old->def->Focus(current, kControlFocusNoPart);
        SendControlEvent(current, kEventControlSetFocusPart, kControlFocusNoPart, 0);
    }
    // The old control's procedure and event handlers have run, and they may have disposed of the
    // new one.
    c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    const ControlPartCode focused = c->def->Focus(control, part);
    // The control itself has the last word. If another control had the focus before, that one has
    // already given it up, and the window is left with none.
    if (focused == kControlFocusNoPart)
        return errCouldntSetFocus;
    Reg().focus[window] = control;
    SendControlEvent(control, kEventControlSetFocusPart, focused, 0);
    return noErr;
}

OSStatus GetKeyboardFocus(WindowRef window, ControlRef* outControl)
{
    if (!outControl)
        return paramErr;
    // outControl is filled in even for an invalid window. Many callers here ignore the status and
    // rely on getting 0 when there is no focus.
    auto it = Reg().focus.find(window);
    *outControl = it == Reg().focus.end() ? 0 : it->second;
    return IsValidWindowRef(window) ? noErr : paramErr;
}

OSStatus ClearKeyboardFocus(WindowRef window)
{
    return SetKeyboardFocus(window, 0, kControlFocusNoPart);
}

OSStatus AdvanceKeyboardFocus(WindowRef window)
{
    return IsValidWindowRef(window) ? MoveFocus(window, true) : paramErr;
}

OSStatus ReverseKeyboardFocus(WindowRef window)
{
    return IsValidWindowRef(window) ? MoveFocus(window, false) : paramErr;
}

ControlPartCode HandleControlKey(ControlRef control, int16_t keyCode, int16_t charCode, EventModifiers modifiers)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c || !c->def->Key || !IsControlActive(control) || !IsControlEnabled(control))
        return kControlNoPart;
    // The character is cut to its low 8 bits, so a Mac Roman code that came in as a negative
    // number is put right: -114 becomes 142.
    return c->def->Key(control, static_cast<uint32_t>(keyCode), static_cast<UniChar>(charCode & 0xFF), modifiers);
}

OSStatus HandleControlSetCursor(ControlRef control, Point local, EventModifiers modifiers, Boolean* cursorWasSet)
{
    if (cursorWasSet)
        *cursorWasSet = false;
    EventTargetRef target = GetControlEventTarget(control);
    // Fails for an unknown control. A control that exists but has no handler for the event is not
    // an error: the call answers noErr with cursorWasSet false, and the caller sets its own
    // cursor.
    if (!FindControlRecord(control) || !target)
        return errUnknownControl;
    EventRef event = nullptr;
    if (OSStatus err = CreateEvent(nullptr, kEventClassControl, kEventControlSetCursor, 0, 0, &event))
        return err;
    SetEventParameter(event, kEventParamDirectObject, typeControlRef, sizeof control, &control);
    SetEventParameter(event, kEventParamMouseLocation, typeQDPoint, sizeof local, &local);
    const uint32_t mods = modifiers;
    SetEventParameter(event, kEventParamKeyModifiers, typeUInt32, sizeof mods, &mods);
    const OSStatus result = SendEventToEventTarget(event, target);
    ReleaseEvent(event);
    // Only noErr from the handlers counts as the cursor having been set.
    if (cursorWasSet)
        *cursorWasSet = result == noErr;
    return noErr;
}
