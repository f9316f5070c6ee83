// Controls.cpp - the control manager: the registry of controls, their state, drawing and clicks.
//
// Invariants:
//  (1) A ControlRef is handed out once: ids count up from 1 and a disposed id is never reused; when the
//      counter would wrap, creation answers memFullErr.
//  (2) Each window's controls are kept in creation order; drawing follows that order, so the last made is
//      topmost and FindControlUnderMouse searches from the end.
//  (3) Nothing touches a record after a call that runs the owner's code (a command sent to a handler,
//      a list-view callback): the record may be gone by then (ControlsPrivate.h).
#include "toolbox/controls/Controls.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/controls/ControlsPrivate.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/fonts/TextBox.h"
#include "toolbox/windows/WindowControlProcs.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

const RGBColor kControlTextColor = {0, 0, 0};
const RGBColor kControlDimmedColor = {0x9000, 0x9000, 0x9000};
const RGBColor kControlFaceColor = {0xEEEE, 0xEEEE, 0xEEEE};
const RGBColor kControlWhite = {0xFFFF, 0xFFFF, 0xFFFF};

namespace {

constexpr MenuID kPopupMenuID = -12345;

struct Registry {
    std::unordered_map<ControlRef, std::unique_ptr<ControlRecord>> controls;
    std::unordered_map<WindowRef, std::vector<ControlRef>> byWindow;   // creation order
    uint32_t nextRef = 1;
};

Registry& Reg()
{
    static Registry registry;
    return registry;
}

Boolean IsControlPressable(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c && c->visible && c->active && c->enabled;
}

const WindowControlProcs kWindowControlProcs = {
    .DisposeWindowControls = DisposeWindowControls,
    .FindControlUnderMouse = FindControlUnderMouse,
    .HandleControlClick = HandleControlClick,
    .DrawControls = DrawControls,
    .IsControlPressable = IsControlPressable,
    .GetControlBounds = GetControlBounds,
};

OSStatus NewControl(WindowRef window, const Rect* bounds, ControlKind kind, CFStringRef title,
                    ControlRef* outControl)
{
    if (outControl)
        *outControl = 0;
    if (!outControl || !bounds || !IsValidWindowRef(window))
        return paramErr;
    Registry& reg = Reg();
    if (reg.nextRef == 0)
        return memFullErr;
    if (GetWindowControlProcs() != &kWindowControlProcs)
        SetWindowControlProcs(&kWindowControlProcs);

    auto rec = std::make_unique<ControlRecord>();
    rec->owner = window;
    rec->kind = kind;
    rec->bounds = *bounds;
    rec->title = title ? CFStringCreateCopy(kCFAllocatorDefault, title) : nullptr;
    if (kind == ControlKind::PopupButton)
        rec->maximum = 0;   // until its items are counted in
    if (kind == ControlKind::PopupButton) {
        if (CreateNewMenu(kPopupMenuID, 0, &rec->menu) != noErr || !rec->menu) {
            if (rec->title)
                CFRelease(rec->title);
            return memFullErr;
        }
    }
    if (kind == ControlKind::DataBrowser)
        rec->browser.reset(NewDataBrowserState());
    rec->target = NewEventTarget(GetWindowEventTarget(window));

    const ControlRef ref = reg.nextRef++;
    reg.controls.emplace(ref, std::move(rec));
    reg.byWindow[window].push_back(ref);
    *outControl = ref;
    Draw1Control(ref);
    return noErr;
}

// Frees the record's own resources and takes it out of the registry; no redraw.
void ForgetControl(ControlRef control)
{
    Registry& reg = Reg();
    auto it = reg.controls.find(control);
    if (it == reg.controls.end())
        return;
    std::unique_ptr<ControlRecord> rec = std::move(it->second);
    reg.controls.erase(it);
    auto order = reg.byWindow.find(rec->owner);
    if (order != reg.byWindow.end()) {
        std::erase(order->second, control);
        if (order->second.empty())
            reg.byWindow.erase(order);
    }
    if (rec->target)
        DisposeEventTarget(rec->target);
    if (rec->menu)
        DisposeMenu(rec->menu);
    if (rec->title)
        CFRelease(rec->title);
}

void PinValue(ControlRecord& c)
{
    c.value = std::clamp(c.value, c.minimum, std::max(c.minimum, c.maximum));
}

void DrawTriangle(int16_t centreH, int16_t centreV)
{
    // A small downward triangle, 9 pixels wide and 5 high, centred on (centreH, centreV).
    for (int16_t i = 0; i < 5; ++i) {
        MoveTo(static_cast<int16_t>(centreH - 4 + i), static_cast<int16_t>(centreV - 2 + i));
        LineTo(static_cast<int16_t>(centreH + 4 - i), static_cast<int16_t>(centreV - 2 + i));
    }
}

// The text a pop-up shows: its title, then the chosen item's text.
CFStringRef CopyPopupText(const ControlRecord& c)
{
    CFStringRef item = nullptr;
    if (c.value >= 1 && c.value <= CountMenuItems(c.menu))
        CopyMenuItemTextAsCFString(c.menu, static_cast<MenuItemIndex>(c.value), &item);
    if (!c.title || CFStringGetLength(c.title) == 0)
        return item;
    CFMutableStringRef text = CFStringCreateMutableCopy(kCFAllocatorDefault, 0, c.title);
    if (item) {
        CFStringAppendCString(text, " ", kCFStringEncodingUTF8);
        CFStringAppend(text, item);
        CFRelease(item);
    }
    return text;
}

void DrawButtonLike(const ControlRecord& c, bool dimmed)
{
    Rect face = c.bounds;
    RGBForeColor(&kControlFaceColor);
    PaintRoundRect(&face, 8, 8);
    RGBForeColor(dimmed ? &kControlDimmedColor : &kControlTextColor);
    FrameRoundRect(&face, 8, 8);
    if (c.kind == ControlKind::PushButton) {
        Rect text = c.bounds;
        InsetRect(&text, 4, 1);
        DrawControlText(c.title, text, kATSUCenterAlignment, false);
        return;
    }
    const int16_t arrowH = static_cast<int16_t>(c.bounds.right - 12);
    DrawTriangle(arrowH, static_cast<int16_t>((c.bounds.top + c.bounds.bottom) / 2));
    Rect text = c.bounds;
    text.left = static_cast<int16_t>(text.left + 8);
    text.right = static_cast<int16_t>(std::max<int>(text.left, arrowH - 8));
    CFStringRef shown = CopyPopupText(c);
    DrawControlText(shown, text, 0, false);
    if (shown)
        CFRelease(shown);
}

// Draws the control into the current port (the window's), which the caller has saved.
void DrawOne(ControlRef control)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c || !c->visible)
        return;
    const bool dimmed = !c->active || !c->enabled;
    RGBBackColor(&kControlWhite);
    PenNormal();
    TextFont(systemFont);
    TextSize(12);
    TextFace(normal);
    ClipRect(&c->bounds);
    switch (c->kind) {
    case ControlKind::PushButton:
    case ControlKind::PopupButton:
        EraseRect(&c->bounds);
        DrawButtonLike(*c, dimmed);
        break;
    case ControlKind::StaticText:
        EraseRect(&c->bounds);
        RGBForeColor(dimmed ? &kControlDimmedColor : &kControlTextColor);
        DrawControlText(c->title, c->bounds, 0, true);
        break;
    case ControlKind::DataBrowser:
        DrawDataBrowser(control, dimmed);
        break;
    }
}

ControlPartCode ClickPopup(ControlRef control)
{
    ControlRecord* c = FindControlRecord(control);
    Point topLeft = {c->bounds.bottom, c->bounds.left};   // the menu opens under the button
    WindowLocalToGlobal(c->owner, &topLeft);
    const MenuRef menu = c->menu;
    const MenuItemIndex current = c->value > 0 && c->value <= 0xFFFF ? static_cast<MenuItemIndex>(c->value) : 0;
    const MenuItemIndex chosen = DisplayTrackPopupMenu(menu, topLeft, current);
    c = FindControlRecord(control);   // tracking may run a backend's loop
    if (!c || chosen == 0)
        return kControlNoPart;
    SetControl32BitValue(control, chosen);
    const uint32_t commandID = c->commandID;
    if (commandID != 0) {
        HICommand command{};
        command.attributes = kHICommandFromControl;
        command.commandID = commandID;
        command.menu.menuRef = menu;
        command.menu.menuItemIndex = chosen;
        ProcessHICommandToTarget(&command, c->target);
    }
    return kControlMenuPart;
}

}  // namespace

// ---- Shared with DataBrowser.cpp ------------------------------------------------------------------------

ControlRecord* FindControlRecord(ControlRef control)
{
    Registry& reg = Reg();
    auto it = reg.controls.find(control);
    return it == reg.controls.end() ? nullptr : it->second.get();
}

ControlPortScope::ControlPortScope(WindowRef window) : window_(window)
{
    CGrafPtr port = GetWindowPort(window);
    if (!port)
        return;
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
    if (GetWindowPort(window_) == port_) {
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

void DrawControlText(CFStringRef text, const Rect& box, int32_t flushness, bool wrap)
{
    if (!text || CFStringGetLength(text) == 0 || EmptyRect(&box))
        return;
    TXNTextBoxOptionsData options;
    options.optionTags = kTXNSetFlushnessMask | (wrap ? OptionBits(0) : OptionBits(kTXNDontWrapTextMask));
    options.flushness = flushness;
    Rect r = box;
    if (!wrap) {
        Rect measured = {box.top, box.left, box.top, box.left};
        TXNTextBoxOptionsData measure = options;
        measure.optionTags = kTXNDontWrapTextMask | kTXNDontDrawTextMask;
        TXNDrawCFStringTextBox(text, &measured, nullptr, &measure);
        const int height = measured.bottom - measured.top;
        const int top = box.top + (box.bottom - box.top - height) / 2;
        r.top = static_cast<int16_t>(std::max<int>(box.top, top));
    }
    TXNDrawCFStringTextBox(text, &r, nullptr, &options);
}

void DataBrowserStateDeleter::operator()(DataBrowserState* state) const
{
    DeleteDataBrowserState(state);
}

// ---- Creation -------------------------------------------------------------------------------------------

OSStatus CreatePushButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* outControl)
{
    return NewControl(window, bounds, ControlKind::PushButton, title, outControl);
}

OSStatus CreatePopupButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* outControl)
{
    return NewControl(window, bounds, ControlKind::PopupButton, title, outControl);
}

OSStatus CreateDataBrowserControl(WindowRef window, const Rect* bounds, ControlRef* outControl)
{
    return NewControl(window, bounds, ControlKind::DataBrowser, nullptr, outControl);
}

OSStatus CreateStaticTextControl(WindowRef window, const Rect* bounds, CFStringRef text, ControlRef* outControl)
{
    return NewControl(window, bounds, ControlKind::StaticText, text, outControl);
}

void DisposeControl(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return;
    const WindowRef owner = c->owner;
    const bool wasShown = c->visible;
    ForgetControl(control);
    if (wasShown && IsWindowVisible(owner))
        DrawWindowContent(owner);
}

Boolean IsValidControlHandle(ControlRef control)
{
    return FindControlRecord(control) != nullptr;
}

void DisposeWindowControls(WindowRef window)
{
    Registry& reg = Reg();
    auto order = reg.byWindow.find(window);
    if (order == reg.byWindow.end())
        return;
    const std::vector<ControlRef> controls = order->second;   // ForgetControl edits the list
    for (ControlRef control : controls)
        ForgetControl(control);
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

OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* outControl)
{
    if (!outControl || !id)
        return paramErr;
    *outControl = 0;
    const Registry& reg = Reg();
    auto order = reg.byWindow.find(window);
    if (order == reg.byWindow.end())
        return errUnknownControl;
    for (ControlRef control : order->second) {
        const ControlRecord* c = FindControlRecord(control);
        if (c && c->id.signature == id->signature && c->id.id == id->id) {
            *outControl = control;
            return noErr;
        }
    }
    return errUnknownControl;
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

Rect* GetControlBounds(ControlRef control, Rect* bounds)
{
    if (!bounds)
        return bounds;
    const ControlRecord* c = FindControlRecord(control);
    *bounds = c ? c->bounds : Rect{0, 0, 0, 0};
    return bounds;
}

void SetControlBounds(ControlRef control, const Rect* bounds)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c || !bounds)
        return;
    c->bounds = *bounds;
    if (c->kind == ControlKind::DataBrowser)
        DataBrowserBoundsChanged(control);
    if (c->visible && IsWindowVisible(c->owner))
        DrawWindowContent(c->owner);   // the old place must be erased too
}

OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    CFStringRef copy = title ? CFStringCreateCopy(kCFAllocatorDefault, title) : nullptr;
    if (c->title)
        CFRelease(c->title);
    c->title = copy;
    Draw1Control(control);
    return noErr;
}

OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* title)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!title)
        return paramErr;
    *title = nullptr;
    if (!c)
        return errUnknownControl;
    *title = c->title ? CFStringCreateCopy(kCFAllocatorDefault, c->title) : CFStringCreateWithCString(kCFAllocatorDefault, "", kCFStringEncodingUTF8);
    return noErr;
}

EventTargetRef GetControlEventTarget(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c ? c->target : nullptr;
}

// ---- Value ----------------------------------------------------------------------------------------------

namespace {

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

MenuRef GetControlPopupMenuHandle(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c && c->kind == ControlKind::PopupButton ? c->menu : MenuRef();
}

// ---- State ----------------------------------------------------------------------------------------------

namespace {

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
OSStatus DeactivateControl(ControlRef control) { return SetFlag(control, &ControlRecord::active, false); }
OSStatus EnableControl(ControlRef control) { return SetFlag(control, &ControlRecord::enabled, true); }
OSStatus DisableControl(ControlRef control) { return SetFlag(control, &ControlRecord::enabled, false); }

Boolean IsControlActive(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c && c->active;
}

Boolean IsControlEnabled(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c && c->enabled;
}

void ShowControl(ControlRef control)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c || c->visible)
        return;
    c->visible = true;
    Draw1Control(control);
}

void HideControl(ControlRef control)
{
    ControlRecord* c = FindControlRecord(control);
    if (!c || !c->visible)
        return;
    c->visible = false;
    if (IsWindowVisible(c->owner))
        DrawWindowContent(c->owner);   // what lay under the control shows again
}

Boolean IsControlVisible(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    return c && c->visible;
}

// ---- Drawing and clicks ---------------------------------------------------------------------------------

void Draw1Control(ControlRef control)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c || !c->visible || !IsWindowVisible(c->owner))
        return;
    const WindowRef owner = c->owner;
    {
        ControlPortScope scope(owner);
        if (!scope.Ok())
            return;
        DrawOne(control);
    }
    // A list-view callback may have disposed of the control while it drew.
    if ((c = FindControlRecord(control)) != nullptr)
        PresentWindowRect(owner, &c->bounds);
}

void DrawControls(WindowRef window)
{
    auto order = Reg().byWindow.find(window);
    if (order == Reg().byWindow.end())
        return;
    const std::vector<ControlRef> controls = order->second;
    ControlPortScope scope(window);
    if (!scope.Ok())
        return;
    for (ControlRef control : controls)
        DrawOne(control);
}

ControlRef FindControlUnderMouse(Point local, WindowRef window, ControlPartCode* outPart)
{
    if (outPart)
        *outPart = kControlNoPart;
    auto order = Reg().byWindow.find(window);
    if (order == Reg().byWindow.end())
        return 0;
    for (auto it = order->second.rbegin(); it != order->second.rend(); ++it) {
        const ControlRecord* c = FindControlRecord(*it);
        if (!c || !c->visible || c->kind == ControlKind::StaticText || !PtInRect(local, &c->bounds))
            continue;
        ControlPartCode part = kControlInactivePart;
        if (c->active && c->enabled) {
            part = c->kind == ControlKind::PushButton    ? kControlButtonPart
                   : c->kind == ControlKind::PopupButton ? kControlMenuPart
                                                         : kControlListBoxPart;
        }
        if (outPart)
            *outPart = part;
        return *it;
    }
    return 0;
}

ControlPartCode HandleControlClick(ControlRef control, Point local, EventModifiers modifiers, uint32_t clickCount)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c || !c->visible || !c->active || !c->enabled || !PtInRect(local, &c->bounds))
        return kControlNoPart;
    switch (c->kind) {
    case ControlKind::PushButton: {
        if (c->commandID != 0) {
            HICommand command{};
            command.attributes = kHICommandFromControl;
            command.commandID = c->commandID;
            ProcessHICommandToTarget(&command, c->target);
        }
        return kControlButtonPart;
    }
    case ControlKind::PopupButton:
        return ClickPopup(control);
    case ControlKind::DataBrowser:
        return ClickDataBrowser(control, local, modifiers, clickCount);
    case ControlKind::StaticText:
        break;
    }
    return kControlNoPart;
}
