// Buttons.cpp - the button definitions: push button, check box, radio button, bevel button and pop-up
// button, drawn through the theme's DrawThemeButton.
//
// A push button is one part (kControlButtonPart) that acts when released on it. A check box toggles its
// value (0 -> 1, 1 or 2 (mixed) -> 0) and a radio button sets it to 1, on release and only when made with
// automatic toggling. A bevel button with the toggles behavior flips its value, a sticky one sets it to 1;
// with an attached menu, a press opens the menu at once, or once held on the button for its menu delay
// (released sooner, it is a click on the button); a choice leaves the value alone and becomes the
// control's menu value. A pop-up button opens its menu at once under itself, with the current item marked.
#include "toolbox/controls/ControlsPrivate.h"

#include "toolbox/appearance/Icons.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/fonts/TextBox.h"

#include <cstring>

#include <algorithm>

namespace {

// Draws, tracks and answers clicks for five kinds of button, each described by a ControlDefRec of
// hooks. Drawing runs from a Draw hook to DrawButton, then through the theme back into DrawLabel,
// which finds the control again from the reference passed as user data; the pop-up draws its own
// text instead. A Track hook runs the mouse or a menu and returns a part; a Clicked hook changes
// the value. Check, radio and bevel buttons keep their settings in ButtonData, made by Init, while
// a pop-up has only its menu.
constexpr MenuID kPopupMenuID = -12345;

struct ButtonData : ControlKindData {
    ~ButtonData() override
    {
        if (content.contentType == kControlContentIconRef)
            ReleaseIconRef(content.iconRef);
    }
    // Takes the new content, holding its icon reference and letting the old one go.
    void SetContent(const ControlButtonContentInfo& next)
    {
        // The new icon is acquired before the old one is released: when both are the same
        // reference, releasing first could free the icon that is about to be kept.
        if (next.contentType == kControlContentIconRef)
            AcquireIconRef(next.iconRef);
        if (content.contentType == kControlContentIconRef)
            ReleaseIconRef(content.iconRef);
        content = next;
    }
    bool autoToggle = true;
    uint32_t behavior = kControlBehaviorPushbutton;
    ControlButtonContentInfo content = {kControlContentTextOnly, 0, 0};
    MenuRef attachedMenu;        // bevel buttons: not owned (it is in the menu list)
    int32_t menuValue = 0;       // the item last chosen from the attached menu
    int32_t menuDelay = 0;       // ticks
    uint16_t menuPlacement = kControlBevelButtonMenuOnBottom;
};

// Called back by the theme with the box left for the label. The content decides what is drawn: an
// icon resource, an icon reference, or the title. A control without ButtonData, or with resource
// ID 0, shows its title.
void DrawLabel(const Rect* bounds, ThemeButtonKind, const ThemeButtonDrawInfo*, uint32_t userData, int16_t, Boolean)
{
    const ControlRecord* c = FindControlRecord(userData);
    if (!c)
        return;
    const ButtonData* b = dynamic_cast<const ButtonData*>(c->data.get());
    if (b && b->content.contentType == kControlContentIconSuiteRes && b->content.resID != 0) {
        Rect icon = *bounds;
        PlotIconID(&icon, kAlignAbsoluteCenter, ControlDrawState(*c) == kThemeStateActive ? kTransformNone
                                                                                           : kTransformDisabled,
                   b->content.resID);
        return;
    }
    if (b && b->content.contentType == kControlContentIconRef) {
        // An icon family takes the whole face inside the frame, not the text's narrower box: its 32-pixel
        // icon shows on a button of 34 pixels.
        Rect icon = c->bounds;
        InsetRect(&icon, 1, 1);
        PlotIconRef(&icon, kAlignAbsoluteCenter, ControlDrawState(*c) == kThemeStateActive ? kTransformNone
                                                                                            : kTransformDisabled,
                    b->content.iconRef);
        return;
    }
    UseControlFont(*c);
    const bool flushLeft = c->def == &kCheckBoxDef || c->def == &kRadioButtonDef || c->def == &kPopupButtonDef;
    DrawControlText(c->title, *bounds, flushLeft ? 0 : kATSUCenterAlignment, false);
}

ThemeButtonDrawInfo InfoOf(const ControlRecord& c)
{
    ThemeButtonDrawInfo info{};
    info.state = ControlDrawState(c);
    // The theme is given values from 0 to 2 only, so a control value of 5 draws as 2 and a
    // negative one as 0.
    info.value = static_cast<ThemeButtonValue>(std::clamp<int32_t>(c.value, 0, 2));
    info.adornment = kThemeAdornmentNone;
    if (IsValidWindowRef(c.owner)) {
        ControlRef def = 0;
        GetWindowDefaultButton(c.owner, &def);
        if (def != 0 && FindControlRecord(def) == &c)
            info.adornment = kThemeAdornmentDefault;
    }
    return info;
}

void DrawButton(ControlRef control, ThemeButtonKind kind)
{
    const ControlRecord* c = FindControlRecord(control);
    ThemeButtonDrawInfo info = InfoOf(*c);
    if (kind == kThemePushButton)
        info.value = kThemeButtonOff;
    // The whole bounds are erased although a default button's face is smaller: 80 by 24 leaves a
    // face of 76 by 20, and the 2-pixel margin must not keep old pixels.
    EraseRect(&c->bounds);
    Rect face = c->bounds;
    if (info.adornment & kThemeAdornmentDefault)
        InsetRect(&face, 2, 2);
    DrawThemeButton(&face, kind, &info, nullptr, nullptr, DrawLabel, control);
}

// ---- Push button ----

void DrawPush(ControlRef control, ThemeDrawState) { DrawButton(control, kThemePushButton); }

const ControlDefRec kPushButtonDefRec = {
    .name = "push-button", .embedder = false, .Init = nullptr, .Dispose = nullptr, .Draw = DrawPush,
    .HitTest = nullptr, .Track = nullptr, .Clicked = nullptr, .Key = nullptr, .Focus = nullptr, .Command = nullptr,
    .SetData = nullptr, .GetData = nullptr, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlButtonPart,
};

// ---- Check box and radio button ----

bool InitToggle(ControlRecord& c)
{
    c.data = std::make_unique<ButtonData>();
    return true;
}

void DrawCheck(ControlRef control, ThemeDrawState)
{
    const ControlRecord* c = FindControlRecord(control);
    // The style's font counts only when its flag is set; without the flag the normal size is
    // drawn, whatever the field holds.
    const bool small = (c->fontStyle.flags & kControlUseFontMask) && c->fontStyle.font == kControlFontSmallSystemFont;
    DrawButton(control, c->def == &kRadioButtonDef ? (small ? kThemeSmallRadioButton : kThemeRadioButton)
                                                   : (small ? kThemeSmallCheckBox : kThemeCheckBox));
}

void ClickedCheck(ControlRef control, ControlPartCode)
{
    const ButtonData* b = ControlData<ButtonData>(control);
    if (!b || !b->autoToggle)
        return;
    SetValueAndDraw(control, GetControl32BitValue(control) == 0 ? 1 : 0);
}

void ClickedRadio(ControlRef control, ControlPartCode)
{
    const ButtonData* b = ControlData<ButtonData>(control);
    if (b && b->autoToggle)
        SetValueAndDraw(control, 1);
}

// ---- Bevel button ----

bool InitBevel(ControlRecord& c)
{
    c.data = std::make_unique<ButtonData>();
    return true;
}

void DrawBevel(ControlRef control, ThemeDrawState)
{
    const ControlRecord* c = FindControlRecord(control);
    // The low four bits select the face: 0 small, 2 large, anything else the normal bevel.
    const int16_t variant = static_cast<int16_t>(c->procID & 15);
    DrawButton(control, variant == 0 ? kThemeSmallBevelButton : variant == 2 ? kThemeLargeBevelButton : kThemeBevelButton);
    c = FindControlRecord(control);
    const ButtonData* b = ControlData<ButtonData>(control);
    if (c && b && b->attachedMenu) {   // the menu's arrow at the bottom right or the right
        // The arrow's box is 12 pixels wide at the right edge. In a button 100 wide and 20 high it
        // starts 88 across, and 10 down when the menu opens below; with the menu on the right it
        // keeps the full height.
        Rect arrow = c->bounds;
        arrow.left = static_cast<int16_t>(arrow.right - 12);
        if (b->menuPlacement != kControlBevelButtonMenuOnRight)
            arrow.top = static_cast<int16_t>(arrow.bottom - 10);
        DrawThemePopupArrow(&arrow, b->menuPlacement == kControlBevelButtonMenuOnRight ? kThemeArrowRight : kThemeArrowDown,
                            kThemeArrow5pt, ControlDrawState(*c), nullptr, 0);
    }
}

// Opens the menu at a point in the window's local coordinates and returns the chosen item, or 0
// for no choice. The result packs the menu ID in the high 16 bits and the item in the low 16. The
// signed shift keeps a negative ID negative, so item 3 of menu -12345 splits into -12345 and 3.
MenuItemIndex RunMenu(ControlRef control, MenuRef menu, Point topLeft, MenuItemIndex current)
{
    WindowLocalToGlobal(GetControlOwner(control), &topLeft);
    const SInt32 chosen = PopUpMenuSelect(menu, topLeft.v, topLeft.h, current);
    // An item of one of the menu's submenus is no value of this control.
    return (chosen >> 16) == GetMenuID(menu) ? static_cast<MenuItemIndex>(chosen & 0xFFFF) : 0;
}

// With a menu delay, a press released before the delay is a click on the button; held on it for the
// delay it opens the menu. Without one the menu opens at once.
ControlPartCode TrackBevel(ControlRef control, const ControlClickRec& click, ControlPartCode part, ControlActionUPP action)
{
    const ButtonData* b = ControlData<ButtonData>(control);
    if (!b || !b->attachedMenu)
        return TrackControlPart(control, click.local, part, action);
    if (b->menuDelay > 0) {
        const uint32_t delay = static_cast<uint32_t>(b->menuDelay);
        TrackingMouse mouse(GetControlOwner(control), click.local);
        HiliteControl(control, part);
        bool inside = true;
        bool opens = false;
        for (;;) {
            const bool down = mouse.Next();
            // The control may be disposed of while the mouse is tracked, so each round checks it
            // before anything uses it.
            if (!IsValidControlHandle(control))
                return kControlNoPart;
            inside = TestControl(control, mouse.where) == part;
            if (!down)
                break;
            // The delay takes effect only with the pointer on the button. Dragged off and brought
            // back after the delay has passed, the press opens the menu at once.
            if (inside && mouse.Ticks() >= delay) {
                opens = true;
                break;
            }
            if (GetControlHilite(control) != (inside ? part : 0))
                HiliteControl(control, inside ? part : ControlPartCode(0));
        }
        if (!opens) {
            HiliteControl(control, 0);
            // Returning the button's part makes a short press an ordinary click, for ClickedBevel
            // to handle; a release outside returns no part.
            return inside ? part : ControlPartCode(kControlNoPart);
        }
        b = ControlData<ButtonData>(control);
    }
    const ControlRecord* c = FindControlRecord(control);
    const MenuRef menu = b->attachedMenu;
    // Point takes the vertical first. With bounds top 10, left 20, bottom 30, right 120, a menu on
    // the right opens at 10 down, 120 across, and one below at 30 down, 20 across.
    const Point at = b->menuPlacement == kControlBevelButtonMenuOnRight ? Point{c->bounds.top, c->bounds.right}
                                                                          : Point{c->bounds.bottom, c->bounds.left};
    HiliteControl(control, kControlMenuPart);
    const MenuItemIndex chosen = RunMenu(control, menu, at, static_cast<MenuItemIndex>(std::max(0, b->menuValue)));
    if (!IsValidControlHandle(control))
        return kControlNoPart;
    HiliteControl(control, 0);
    // A cancelled menu, or a choice from a submenu, leaves menuValue as it was.
    if (chosen == 0)
        return kControlNoPart;
    if (ButtonData* again = ControlData<ButtonData>(control))
        again->menuValue = chosen;
    // This part tells ClickedBevel that a menu choice was made, so the button's value is not
    // changed as well.
    return kControlMenuPart;
}

void ClickedBevel(ControlRef control, ControlPartCode part)
{
    const ButtonData* b = ControlData<ButtonData>(control);
    if (!b || part == kControlMenuPart)
        return;
    // Toggles is tested first, so a button with both bits set flips its value rather than sticking
    // at 1.
    if (b->behavior & kControlBehaviorToggles)
        SetValueAndDraw(control, GetControl32BitValue(control) == 0 ? 1 : 0);
    else if (b->behavior & kControlBehaviorSticky)
        SetValueAndDraw(control, 1);
}

// A known tag demands the exact size of its type before the bytes are read; a mismatch changes
// nothing. The menu, its value and the content go on to the redraw at the end, while the delay
// returns directly because it does not show on the button.
OSStatus SetBevelData(ControlRef control, ControlPartCode, ResType tag, Size size, const void* data)
{
    ButtonData* b = ControlData<ButtonData>(control);
    if (!data)
        return paramErr;
    switch (tag) {
    case kControlBevelButtonMenuHandleTag:
        if (size != Size(sizeof(MenuRef)))
            return errDataSizeMismatch;
        b->attachedMenu = *static_cast<const MenuRef*>(data);
        break;
    case kControlBevelButtonMenuDelayTag:
        if (size != Size(sizeof(int32_t)))
            return errDataSizeMismatch;
        b->menuDelay = *static_cast<const int32_t*>(data);
        return noErr;
    case kControlBevelButtonMenuValueTag:
        if (size != Size(sizeof(int32_t)))
            return errDataSizeMismatch;
        b->menuValue = *static_cast<const int32_t*>(data);
        break;
    case kControlBevelButtonContentTag:
        if (size != Size(sizeof(ControlButtonContentInfo)))
            return errDataSizeMismatch;
        // SetContent keeps the icon references balanced; a plain assignment would leak the old
        // icon and hold no claim on the new one.
        b->SetContent(*static_cast<const ControlButtonContentInfo*>(data));
        break;
    default:
        return errDataNotSupported;
    }
    Draw1Control(control);
    return noErr;
}

OSStatus GetBevelData(ControlRef control, ControlPartCode, ResType tag, Size bufferSize, void* buffer, Size* actual)
{
    const ButtonData* b = ControlData<ButtonData>(control);
    // Reports the size even when the buffer is null or too small, so a caller can ask for the size
    // first and then fetch. Nothing is copied unless the whole value fits.
    auto put = [&](const auto& value) {
        if (actual)
            *actual = sizeof value;
        if (!buffer)
            return OSStatus(noErr);
        if (bufferSize < Size(sizeof value))
            return OSStatus(errDataSizeMismatch);
        std::memcpy(buffer, &value, sizeof value);
        return OSStatus(noErr);
    };
    switch (tag) {
    case kControlBevelButtonMenuHandleTag:
        return put(b->attachedMenu);
    case kControlBevelButtonMenuDelayTag:
        return put(b->menuDelay);
    case kControlBevelButtonContentTag:
        return put(b->content);
    case kControlBevelButtonMenuValueTag:
        return put(b->menuValue);
    default:
        return errDataNotSupported;
    }
}

// ---- Pop-up button ----

bool InitPopup(ControlRecord& c)
{
    // A pop-up gets a new menu of its own, though all share one ID. RunMenu compares the ID only
    // with that of the menu it has just run.
    return CreateNewMenu(kPopupMenuID, 0, &c.menu) == noErr && c.menu;
}

// The text a pop-up shows: its title, then the chosen item's text.
CFStringRef CopyPopupText(const ControlRecord& c)
{
    // The caller owns the result and releases it; it is null when there is no title and the value
    // names no item. With the title "Size:" and a chosen item "12 pt" the text is "Size: 12 pt".
    CFStringRef item = nullptr;
    if (c.value >= 1 && c.value <= CountMenuItems(c.menu))
        CopyMenuItemTextAsCFString(c.menu, static_cast<MenuItemIndex>(c.value), &item);
    // Without a title the item's own reference passes to the caller, so it is not released here;
    // otherwise its text is copied into a new string and the item is released.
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

void DrawPopup(ControlRef control, ThemeDrawState state)
{
    const ControlRecord* c = FindControlRecord(control);
    ThemeButtonDrawInfo info = InfoOf(*c);
    info.value = kThemeButtonOff;
    info.state = state;
    EraseRect(&c->bounds);
    // No label callback is given: the text is the title joined to the current item, which
    // DrawLabel does not build.
    DrawThemeButton(&c->bounds, kThemePopupButton, &info, nullptr, nullptr, nullptr, 0);
    Rect text{};
    GetThemeButtonContentBounds(&c->bounds, kThemePopupButton, &info, &text);
    CFStringRef shown = CopyPopupText(*c);
    RGBForeColor(state == kThemeStateActive || state == kThemeStatePressed ? &kControlTextColor : &kControlDimmedColor);
    DrawControlText(shown, text, 0, false);
    if (shown)
        CFRelease(shown);
}

ControlPartCode TrackPopup(ControlRef control, const ControlClickRec&, ControlPartCode, ControlActionUPP)
{
    const ControlRecord* c = FindControlRecord(control);
    const MenuRef menu = c->menu;
    const MenuItemIndex current = c->value > 0 && c->value <= 0xFFFF ? static_cast<MenuItemIndex>(c->value) : 0;
    const MenuItemIndex chosen = RunMenu(control, menu, Point{c->bounds.bottom, c->bounds.left}, current);
    if (!IsValidControlHandle(control) || chosen == 0)   // tracking may run a backend's loop
        return kControlNoPart;
    // The value is set here, as part of tracking, so the pop-up needs no Clicked hook.
    SetControl32BitValue(control, chosen);
    return kControlMenuPart;
}

}  // namespace

// Kinds are told apart by the address of their definition, so comparisons must use this object;
// kPushButtonDefRec has the same contents at another address.
const ControlDefRec kPushButtonDef = kPushButtonDefRec;
const ControlDefRec kCheckBoxDef = {
    .name = "check-box", .embedder = false, .Init = InitToggle, .Dispose = nullptr, .Draw = DrawCheck,
    .HitTest = nullptr, .Track = nullptr, .Clicked = ClickedCheck, .Key = nullptr, .Focus = nullptr,
    .Command = nullptr, .SetData = nullptr, .GetData = nullptr, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlCheckBoxPart,
};
const ControlDefRec kRadioButtonDef = {
    .name = "radio-button", .embedder = false, .Init = InitToggle, .Dispose = nullptr, .Draw = DrawCheck,
    .HitTest = nullptr, .Track = nullptr, .Clicked = ClickedRadio, .Key = nullptr, .Focus = nullptr,
    .Command = nullptr, .SetData = nullptr, .GetData = nullptr, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlRadioButtonPart,
};
const ControlDefRec kBevelButtonDef = {
    .name = "bevel-button", .embedder = false, .Init = InitBevel, .Dispose = nullptr, .Draw = DrawBevel,
    .HitTest = nullptr, .Track = TrackBevel, .Clicked = ClickedBevel, .Key = nullptr, .Focus = nullptr,
    .Command = nullptr, .SetData = SetBevelData, .GetData = GetBevelData, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlButtonPart,
};
const ControlDefRec kPopupButtonDef = {
    .name = "popup-button", .embedder = false, .Init = InitPopup, .Dispose = nullptr, .Draw = DrawPopup,
    .HitTest = nullptr, .Track = TrackPopup, .Clicked = nullptr, .Key = nullptr, .Focus = nullptr,
    .Command = nullptr, .SetData = nullptr, .GetData = nullptr, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlMenuPart,
};

OSStatus CreateCheckBoxControl(WindowRef window, const Rect* bounds, CFStringRef title, int32_t initialValue,
                               Boolean autoToggle, ControlRef* outControl)
{
    // The range 0 to 2 leaves room for the mixed value 2, which can be set by the program but not
    // by a click.
    const OSStatus status = NewControlOfKind(window, bounds, checkBoxProc, title, initialValue, 0, 2, outControl);
    if (status == noErr)
        ControlData<ButtonData>(*outControl)->autoToggle = autoToggle;
    return status;
}

OSStatus CreateRadioButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, int32_t initialValue,
                                  Boolean autoToggle, ControlRef* outControl)
{
    const OSStatus status = NewControlOfKind(window, bounds, radioButProc, title, initialValue, 0, 2, outControl);
    if (status == noErr)
        ControlData<ButtonData>(*outControl)->autoToggle = autoToggle;
    return status;
}

OSStatus CreateBevelButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, uint16_t thickness,
                                  uint32_t behavior, const ControlButtonContentInfo* content, int16_t menuID,
                                  uint32_t, uint16_t menuPlacement, ControlRef* outControl)
{
    // Thickness is capped at 2, so 5 gives the same procID as 2.
    const int16_t procID = static_cast<int16_t>(kControlBevelButtonSmallBevelProc + std::min<uint16_t>(thickness, 2));
    const OSStatus status = NewControlOfKind(window, bounds, procID, title, 0, 0, 1, outControl);
    if (status != noErr)
        return status;
    ButtonData* b = ControlData<ButtonData>(*outControl);
    b->behavior = behavior;
    if (content)
        b->SetContent(*content);
    b->menuPlacement = menuPlacement;
    if (menuID != 0)
        b->attachedMenu = GetMenuHandle(menuID);
    // The control was made with default settings, so it is drawn again now that its content and
    // menu are known.
    Draw1Control(*outControl);
    return noErr;
}

// Answers the control's present bounds with only the right edge moved to fit the title. That is
// done for push buttons, check boxes and radio buttons that have a title and a window port; other
// controls get their bounds back unchanged, with noErr.
OSStatus GetBestControlRect(ControlRef control, Rect* outRect, int16_t* outBaseLineOffset)
{
    if (!outRect)
        return paramErr;
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    if (outBaseLineOffset)
        *outBaseLineOffset = 0;
    *outRect = c->bounds;
    const bool toggle = c->def == &kCheckBoxDef || c->def == &kRadioButtonDef;
    if ((!toggle && c->def != &kPushButtonDef) || !c->title || CFStringGetLength(c->title) == 0)
        return noErr;
    // The title measured in the control's font, in its window's port.
    CGrafPtr port = IsValidWindowRef(c->owner) ? GetWindowPort(c->owner) : nullptr;
    if (!port)
        return noErr;
    WindowPortSwitch use(port);
    // UseControlFont changes the port's settings, so they are saved here and put back after
    // measuring; the true passed to SetThemeDrawingState also disposes of the saved state.
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    UseControlFont(*c);
    Rect measured = {0, 0, 0, 0};
    TXNTextBoxOptionsData options;
    options.optionTags = kTXNDontWrapTextMask | kTXNDontDrawTextMask;
    TXNDrawCFStringTextBox(c->title, &measured, nullptr, &options);
    SetThemeDrawingState(saved, true);
    // What the theme leaves for the text (GetThemeButtonContentBounds): past the box of a check box or radio
    // button, between the ends of a push button; a pixel to spare.
    const ThemeButtonKind kind = toggle ? (c->def == &kCheckBoxDef ? kThemeCheckBox : kThemeRadioButton)
                                        : kThemePushButton;
    Rect content{};
    GetThemeButtonContentBounds(&c->bounds, kind, nullptr, &content);
    // chrome is the width the theme takes for itself. Bounds 100 wide with 80 left for text give
    // 20; a title 45 wide then makes the best width 20 + 45 + 1 = 66.
    const int chrome = (c->bounds.right - c->bounds.left) - (content.right - content.left);
    outRect->right = static_cast<int16_t>(c->bounds.left + chrome + (measured.right - measured.left) + 1);
    return noErr;
}
