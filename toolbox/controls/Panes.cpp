// Panes.cpp - the embedders: user pane, group box, placard, separator and tabs.
//
// A user pane draws, hit-tests, tracks, idles, takes keys, activates and takes the focus through the
// procedures its owner sets (the 'draw', 'hitt', 'trak', 'idle', 'keyd', 'acti', 'foci' data); with none
// set it draws nothing and is one part (kControlNoPart is never answered for a point inside: the part is
// 1). Tabs: the value is the front tab (1..count); the tabs lie in a row across the top of the bounds,
// the pane below; a click on an enabled tab other than the front one makes it the front tab and sends
// the hit with the tab's number as the part.
#include "toolbox/controls/ControlsPrivate.h"

#include "toolbox/cf/CFString.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// ---- User pane ----

struct UserPaneData : ControlKindData {
    // Set only by CreateUserPaneControl and SetUserPaneFeatures, so it is still 0 while InitPane
    // runs. Here only FocusPane acts on it, testing kControlSupportsFocus.
    uint32_t features = 0;
    // Each procedure stays null until SetPaneData stores one, and the functions below test for
    // null before calling it.
    ControlUserPaneDrawUPP draw = nullptr;
    ControlUserPaneHitTestUPP hitTest = nullptr;
    ControlUserPaneTrackingUPP tracking = nullptr;
    ControlUserPaneIdleUPP idle = nullptr;
    ControlUserPaneKeyDownUPP keyDown = nullptr;
    ControlUserPaneActivateUPP activate = nullptr;
    ControlUserPaneFocusUPP focus = nullptr;
};

// The record owns the data through a unique_ptr, which is why kUserPaneDef needs no Dispose
// procedure.
bool InitPane(ControlRecord& c)
{
    c.data = std::make_unique<UserPaneData>();
    return true;
}

void DrawPane(ControlRef control, ThemeDrawState)
{
    const UserPaneData* d = ControlData<UserPaneData>(control);
    if (d && d->draw)
        d->draw(control, kControlNoPart);
}

// The owner's answer is passed on unchanged; only a pane without a hit-test procedure answers part
// 1 for whatever point it is asked about.
ControlPartCode HitPane(ControlRef control, Point local)
{
    const UserPaneData* d = ControlData<UserPaneData>(control);
    return d && d->hitTest ? d->hitTest(control, local) : ControlPartCode(1);
}

// An owner's tracking procedure takes over the whole click. It gets the point and the action but
// not the part already found, nor the rest of the click record.
ControlPartCode TrackPane(ControlRef control, const ControlClickRec& click, ControlPartCode part, ControlActionUPP action)
{
    const UserPaneData* d = ControlData<UserPaneData>(control);
    if (d && d->tracking)
        return d->tracking(control, click.local, action);
    // Without a procedure the pane is tracked as one ordinary part, normally the 1 that HitPane
    // gave.
    return TrackControlPart(control, click.local, part, action);
}

// The procedure takes 16-bit signed arguments, so characters from 0x8000 up arrive negative:
// 0xF700 becomes -2304. A pane without a procedure answers kControlNoPart, meaning that it did not
// use the key.
ControlPartCode KeyPane(ControlRef control, uint32_t keyCode, UniChar character, EventModifiers modifiers)
{
    const UserPaneData* d = ControlData<UserPaneData>(control);
    return d && d->keyDown ? d->keyDown(control, static_cast<int16_t>(keyCode), static_cast<int16_t>(character),
                                        static_cast<int16_t>(modifiers))
                           : ControlPartCode(kControlNoPart);
}

ControlPartCode FocusPane(ControlRef control, ControlFocusPart part)
{
    const UserPaneData* d = ControlData<UserPaneData>(control);
    // The feature bit is tested before the procedure, so a pane created without
    // kControlSupportsFocus refuses the focus even when its owner has set a focus procedure.
    if (!d || !(d->features & kControlSupportsFocus))
        return kControlFocusNoPart;
    // With no procedure the pane behaves as a single part: a request to drop the focus is
    // confirmed with kControlFocusNoPart, and any other request is answered with part 1.
    return d->focus ? d->focus(control, part) : (part == kControlFocusNoPart ? ControlPartCode(kControlFocusNoPart) : ControlPartCode(1));
}

// Only a pane given an idle procedure has anything to do at idle.
bool PaneWantsIdle(ControlRef control)
{
    const UserPaneData* d = ControlData<UserPaneData>(control);
    return d && d->idle;
}

void IdlePane(ControlRef control)
{
    const UserPaneData* d = ControlData<UserPaneData>(control);
    // Tested again here, so the call does nothing if no procedure is set, whether or not
    // PaneWantsIdle was asked first.
    if (d && d->idle)
        d->idle(control);
}

// data points to a variable holding the procedure pointer, not to the procedure itself. To remove
// a procedure, pass the address of a null pointer; a null data is refused with paramErr.
OSStatus SetPaneData(ControlRef control, ControlPartCode, ResType tag, Size size, const void* data)
{
    UserPaneData* d = ControlData<UserPaneData>(control);
    if (!data)
        return paramErr;
    // One size check serves all the tags, because each value is a plain function pointer. It comes
    // before the switch, so an unknown tag with another size reports errDataSizeMismatch, not
    // errDataNotSupported. A new tag with a value of another size would need its own check.
    if (size != Size(sizeof(void (*)())))
        return errDataSizeMismatch;
    switch (tag) {
    case kControlUserPaneDrawProcTag: std::memcpy(&d->draw, data, sizeof d->draw); break;
    case kControlUserPaneHitTestProcTag: std::memcpy(&d->hitTest, data, sizeof d->hitTest); break;
    case kControlUserPaneTrackingProcTag: std::memcpy(&d->tracking, data, sizeof d->tracking); break;
    case kControlUserPaneIdleProcTag: std::memcpy(&d->idle, data, sizeof d->idle); break;
    case kControlUserPaneKeyDownProcTag: std::memcpy(&d->keyDown, data, sizeof d->keyDown); break;
    case kControlUserPaneActivateProcTag: std::memcpy(&d->activate, data, sizeof d->activate); break;
    case kControlUserPaneFocusProcTag: std::memcpy(&d->focus, data, sizeof d->focus); break;
    default: return errDataNotSupported;
    }
    return noErr;
}

// Hands back the stored pointers through PutControlData, which is given the buffer's size and the
// place for the actual size; the tags are the same ones that SetPaneData takes.
OSStatus GetPaneData(ControlRef control, ControlPartCode, ResType tag, Size bufferSize, void* buffer, Size* actual)
{
    const UserPaneData* d = ControlData<UserPaneData>(control);
    switch (tag) {
    case kControlUserPaneDrawProcTag: return PutControlData(d->draw, bufferSize, buffer, actual);
    case kControlUserPaneHitTestProcTag: return PutControlData(d->hitTest, bufferSize, buffer, actual);
    case kControlUserPaneTrackingProcTag: return PutControlData(d->tracking, bufferSize, buffer, actual);
    case kControlUserPaneIdleProcTag: return PutControlData(d->idle, bufferSize, buffer, actual);
    case kControlUserPaneKeyDownProcTag: return PutControlData(d->keyDown, bufferSize, buffer, actual);
    case kControlUserPaneActivateProcTag: return PutControlData(d->activate, bufferSize, buffer, actual);
    case kControlUserPaneFocusProcTag: return PutControlData(d->focus, bufferSize, buffer, actual);
    default: return errDataNotSupported;
    }
}

// ---- Group box, placard, separator ----

void DrawGroup(ControlRef control, ThemeDrawState state)
{
    const ControlRecord* c = FindControlRecord(control);
    Rect frame = c->bounds;
    // A null title and an empty one are treated alike: the frame then fills the bounds and no
    // label is drawn.
    const bool titled = c->title && CFStringGetLength(c->title) > 0;
    // The frame starts 7 pixels down, half the label's 14, so its top line runs behind the middle
    // of the title. With bounds.top 100 the frame starts at 107 and the label covers 100 to 114.
    // The minimum keeps the top from passing the bottom in a very low box.
    if (titled)
        frame.top = static_cast<int16_t>(std::min<int>(frame.bottom, frame.top + 7));
    if (c->procID == kControlGroupBoxSecondaryTextTitleProc)
        DrawThemeSecondaryGroup(&frame, state);
    else
        DrawThemePrimaryGroup(&frame, state);
    if (!titled)
        return;
    // The font must be set before measuring, since kThemeCurrentPortFont means whatever font the
    // port has now; the same font then draws the title.
    UseThemeFont(kThemeSmallSystemFont, 0);
    Point size = {0, 0};
    GetThemeTextDimensions(c->title, kThemeCurrentPortFont, state, false, &size, nullptr);
    // The label starts 8 pixels in and is 4 wider than the text, but stops 8 pixels short of the
    // right edge. With left 20, right 220 and text 50 wide it runs from 28 to 82; a text 300 wide
    // would be cut at 212.
    const Rect label = {c->bounds.top, static_cast<int16_t>(c->bounds.left + 8),
                        static_cast<int16_t>(c->bounds.top + 14),
                        static_cast<int16_t>(std::min<int>(c->bounds.right - 8, c->bounds.left + 12 + size.h))};
    // Clears the piece of frame line behind the title, so it has to come after the frame is drawn
    // and before the text.
    EraseRect(&label);
    DrawThemeTextBox(c->title, kThemeCurrentPortFont, state, false, &label, teFlushLeft, nullptr);
}

void DrawPlacard(ControlRef control, ThemeDrawState state)
{
    const ControlRecord* c = FindControlRecord(control);
    DrawThemePlacard(&c->bounds, state);
}

void DrawSeparator(ControlRef control, ThemeDrawState state)
{
    const ControlRecord* c = FindControlRecord(control);
    EraseRect(&c->bounds);
    DrawThemeSeparator(&c->bounds, state);
}

// ---- Tabs ----

struct TabEntry {
    // The entry itself never releases the name; TabData's destructor and SetTabData do. The vector
    // can therefore copy entries when it is resized, but code that drops an entry must release its
    // name first.
    CFStringRef name = nullptr;   // retained
    bool enabled = true;
};

// Tab numbers seen from outside (value, part, hilite) count from 1, while indexes into tabs count
// from 0. The number of entries is fixed by CreateTabsControl; SetTabData changes entries but adds
// none.
struct TabData : ControlKindData {
    std::vector<TabEntry> tabs;
    bool small = false;
    // Runs when the control record lets go of its data, so kTabDef needs no Dispose. Copying a
    // TabData would make two owners release the same names.
    ~TabData() override
    {
        for (TabEntry& t : tabs)
            if (t.name)
                CFRelease(t.name);
    }
};

int16_t TabHeight(const TabData& d)
{
    // 21 is the height used if GetThemeMetric leaves h untouched.
    int32_t h = 21;
    GetThemeMetric(d.small ? kThemeMetricSmallTabHeight : kThemeMetricLargeTabHeight, &h);
    return static_cast<int16_t>(h);
}

// The width a tab needs to show its name whole: the name in the tabs' font, 4 pixels inside each edge of
// the tab and the tab's slanted ends.
int TabNeeds(const TabData& d, const TabEntry& tab)
{
    // Of the 18 pixels, 8 are the 4 on each side that DrawTabs insets the text by; the other 10
    // are for the ends. Changing that inset means changing this number too.
    constexpr int kTabChrome = 18;
    Point size{0, 0};
    // Measured in the active state whatever the control's state is, so the layout does not depend
    // on it. A tab without a name needs just the 18 pixels.
    if (tab.name)
        GetThemeTextDimensions(tab.name, d.small ? kThemeSmallSystemFont : kThemeSystemFont, kThemeStateActive, false,
                               &size, nullptr);
    return size.h + kTabChrome;
}

// The rectangle of tab i (0-based). The tabs share the width of the bounds equally while each name fits its
// share; else each tab is as wide as its name needs, from the left, narrowed alike when they need more than
// the bounds have.
Rect TabRect(const ControlRecord& c, const TabData& d, size_t i)
{
    // At least 1, so that a control with no tabs does not divide by zero.
    const int n = static_cast<int>(std::max<size_t>(d.tabs.size(), 1));
    const int total = c.bounds.right - c.bounds.left;
    std::vector<int> widths(size_t(n), total / n);
    int needed = 0;
    bool fits = true;
    for (size_t k = 0; k < d.tabs.size(); ++k) {
        const int need = TabNeeds(d, d.tabs[k]);
        widths[k] = need;
        needed += need;
        // One name wider than its share is enough to give up equal widths for the whole row. In
        // 300 pixels, tabs needing 60, 80 and 130 have a share of 100; the third does not fit, so
        // each gets what it needs and 30 pixels stay empty at the right.
        fits = fits && need <= total / n;
    }
    if (fits)
        std::fill(widths.begin(), widths.end(), total / n);
    else if (needed > total)
        for (int& w : widths)
            w = w * total / needed;
    int left = c.bounds.left;
    for (size_t k = 0; k < i && k < widths.size(); ++k)
        left += widths[k];
    // An index past the last tab gives a rectangle of no width at the end of the row.
    const int width = i < widths.size() ? widths[i] : 0;
    return Rect{c.bounds.top, static_cast<int16_t>(left), static_cast<int16_t>(c.bounds.top + TabHeight(d)),
                static_cast<int16_t>(left + width)};
}

bool InitTabs(ControlRecord& c)
{
    auto d = std::make_unique<TabData>();
    // The low four bits of the procID pick the variant; CreateTabsControl adds 1 to
    // kControlTabLargeProc for a nonzero size. The choice sets both the tab height and the font.
    d->small = (c.procID & 15) == 1;
    c.data = std::move(d);
    return true;
}

void DrawTabs(ControlRef control, ThemeDrawState state)
{
    const ControlRecord* c = FindControlRecord(control);
    const TabData* d = ControlData<TabData>(control);
    EraseRect(&c->bounds);
    Rect pane = c->bounds;
    // The pane begins one pixel above the bottom of the tabs, so the two overlap: with top 100 and
    // tabs 21 high it starts at 120, not 121. It is drawn first, and the tabs then paint over the
    // shared row.
    pane.top = static_cast<int16_t>(std::min<int>(pane.bottom, pane.top + TabHeight(*d) - 1));
    DrawThemeTabPane(&pane, state);
    const bool dimmed = state == kThemeStateInactive || state == kThemeStateUnavailable;
    for (size_t i = 0; i < d->tabs.size(); ++i) {
        const bool front = c->value == int32_t(i + 1);
        const bool pressed = c->hilite == int16_t(i + 1) && !front;
        // The order of the tests decides. The front tab keeps a front style even when disabled, a
        // disabled tab looks unavailable whether or not the control is dimmed, and a pressed look
        // is left for enabled tabs of an active control.
        const ThemeTabStyle style = front ? (dimmed ? kThemeTabFrontInactive : kThemeTabFront)
                                    : !d->tabs[i].enabled ? kThemeTabNonFrontUnavailable
                                    : dimmed ? kThemeTabNonFrontInactive
                                    : pressed ? kThemeTabNonFrontPressed : kThemeTabNonFront;
        Rect tab = TabRect(*c, *d, i);
        DrawThemeTab(&tab, style);
        RGBForeColor(&kControlTextColor);
        UseThemeFont(d->small ? kThemeSmallSystemFont : kThemeSystemFont, 0);
        // The rectangle is shrunk only after DrawThemeTab has used it whole; from here on it is
        // the text's box.
        InsetRect(&tab, 4, 1);
        DrawThemeTextBox(d->tabs[i].name, kThemeCurrentPortFont, dimmed || !d->tabs[i].enabled ? kThemeStateInactive : kThemeStateActive,
                         false, &tab, teCenter, nullptr);
    }
}

// Uses the same TabRect as DrawTabs, so clicks match what is on the screen. The pane below the
// tabs, and empty space to their right, are no part.
ControlPartCode HitTabs(ControlRef control, Point local)
{
    const ControlRecord* c = FindControlRecord(control);
    const TabData* d = ControlData<TabData>(control);
    for (size_t i = 0; i < d->tabs.size(); ++i) {
        const Rect r = TabRect(*c, *d, i);
        if (PtInRect(local, &r))
            return d->tabs[i].enabled ? static_cast<ControlPartCode>(i + 1) : ControlPartCode(kControlNoPart);
    }
    return kControlNoPart;
}

void ClickedTabs(ControlRef control, ControlPartCode part)
{
    // Part numbers and values both count from 1, so the part is the new value as it stands.
    SetValueAndDraw(control, part);
}

OSStatus SetTabData(ControlRef control, ControlPartCode part, ResType tag, Size size, const void* data)
{
    TabData* d = ControlData<TabData>(control);
    if (!data)
        return paramErr;
    // part selects the tab and is checked before the tag, so even an unknown tag reports
    // errInvalidPartCode when the part is out of range.
    if (part < 1 || size_t(part) > d->tabs.size())
        return errInvalidPartCode;
    TabEntry& tab = d->tabs[size_t(part - 1)];
    if (tag == kControlTabEnabledFlagTag) {
        if (size != Size(sizeof(Boolean)))
            return errDataSizeMismatch;
        // Any nonzero Boolean enables the tab. Disabling the front tab leaves the control's value
        // alone, so it stays in front.
        tab.enabled = *static_cast<const Boolean*>(data);
    } else if (tag == kControlTabInfoTag) {
        if (size != Size(sizeof(ControlTabInfoRecV1)))
            return errDataSizeMismatch;
        // Only the name is taken from the record; a null name leaves the tab without text.
        const auto* info = static_cast<const ControlTabInfoRecV1*>(data);
        // The new copy is made before the old name is released, so a caller may pass the very
        // string the tab holds now. Releasing first could free it before it is copied.
        CFStringRef name = info->name ? CFStringCreateCopy(kCFAllocatorDefault, info->name) : nullptr;
        if (tab.name)
            CFRelease(tab.name);
        tab.name = name;
    } else {
        return errDataNotSupported;
    }
    // Reached only when something was stored; the error paths return without drawing.
    Draw1Control(control);
    return noErr;
}

OSStatus GetTabData(ControlRef control, ControlPartCode part, ResType tag, Size bufferSize, void* buffer, Size* actual)
{
    const TabData* d = ControlData<TabData>(control);
    if (part < 1 || size_t(part) > d->tabs.size())
        return errInvalidPartCode;
    const TabEntry& tab = d->tabs[size_t(part - 1)];
    if (tag == kControlTabEnabledFlagTag)
        return PutControlData(Boolean(tab.enabled), bufferSize, buffer, actual);
    if (tag == kControlTabInfoTag) {
        // The record carries a fresh copy of the name, which the caller must release after a
        // successful call with a buffer.
        ControlTabInfoRecV1 info = {1, 0, tab.name ? CFStringCreateCopy(kCFAllocatorDefault, tab.name) : nullptr};
        const OSStatus status = PutControlData(info, bufferSize, buffer, actual);
        // When the call fails, or a null buffer asks only for the size, nobody receives the copy,
        // so it is released here to avoid a leak.
        if ((status != noErr || !buffer) && info.name)
            CFRelease(info.name);
        return status;
    }
    return errDataNotSupported;
}

}  // namespace

// The address of this record also serves as the test for a user pane: GetControlFeatures and
// SetUserPaneFeatures compare a control's def with it before they touch UserPaneData.
const ControlDefRec kUserPaneDef = {
    .name = "user-pane", .embedder = true, .Init = InitPane, .Dispose = nullptr, .Draw = DrawPane,
    .HitTest = HitPane, .Track = TrackPane, .Clicked = nullptr, .Key = KeyPane, .Focus = FocusPane,
    .Command = nullptr, .SetData = SetPaneData, .GetData = GetPaneData, .Idle = IdlePane,
    .WantsIdle = PaneWantsIdle, .part = 1,
};
const ControlDefRec kGroupBoxDef = {
    .name = "group-box", .embedder = true, .Init = nullptr, .Dispose = nullptr, .Draw = DrawGroup,
    .HitTest = nullptr, .Track = nullptr, .Clicked = nullptr, .Key = nullptr, .Focus = nullptr, .Command = nullptr,
    .SetData = nullptr, .GetData = nullptr, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlNoPart,
};
const ControlDefRec kPlacardDef = {
    .name = "placard", .embedder = true, .Init = nullptr, .Dispose = nullptr, .Draw = DrawPlacard,
    .HitTest = nullptr, .Track = nullptr, .Clicked = nullptr, .Key = nullptr, .Focus = nullptr, .Command = nullptr,
    .SetData = nullptr, .GetData = nullptr, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlNoPart,
};
// Unlike the other kinds here, a separator is not an embedder.
const ControlDefRec kSeparatorDef = {
    .name = "separator", .embedder = false, .Init = nullptr, .Dispose = nullptr, .Draw = DrawSeparator,
    .HitTest = nullptr, .Track = nullptr, .Clicked = nullptr, .Key = nullptr, .Focus = nullptr, .Command = nullptr,
    .SetData = nullptr, .GetData = nullptr, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlNoPart,
};
// There is no Track procedure; HitTabs finds the tab and ClickedTabs makes it the front one.
const ControlDefRec kTabDef = {
    .name = "tabs", .embedder = true, .Init = InitTabs, .Dispose = nullptr, .Draw = DrawTabs, .HitTest = HitTabs,
    .Track = nullptr, .Clicked = ClickedTabs, .Key = nullptr, .Focus = nullptr, .Command = nullptr,
    .SetData = SetTabData, .GetData = GetTabData, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlNoPart,
};

OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, uint32_t features, ControlRef* outControl)
{
    const OSStatus status = NewControlOfKind(window, bounds, kControlUserPaneProc, nullptr, 0, 0, 0, outControl);
    // The data already exists at this point because InitPane made it during creation. On failure
    // outControl is not read.
    if (status == noErr)
        ControlData<UserPaneData>(*outControl)->features = features;
    return status;
}

// A known control that is not a user pane answers noErr with no features, whereas
// SetUserPaneFeatures refuses it with errDataNotSupported. The result is zeroed before the lookup,
// so it is defined for an unknown control too.
OSStatus GetControlFeatures(ControlRef control, uint32_t* outFeatures)
{
    if (!outFeatures)
        return paramErr;
    *outFeatures = 0;
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    if (const UserPaneData* d = c->def == &kUserPaneDef ? ControlData<UserPaneData>(control) : nullptr)
        *outFeatures = d->features;
    return noErr;
}

OSStatus SetUserPaneFeatures(ControlRef control, uint32_t features)
{
    const ControlRecord* c = FindControlRecord(control);
    if (!c)
        return errUnknownControl;
    if (c->def != &kUserPaneDef)
        return errDataNotSupported;
    ControlData<UserPaneData>(control)->features = features;
    return noErr;
}

// The unnamed argument is ignored. The names are copied, so the caller keeps ownership of tabArray
// and its strings.
OSStatus CreateTabsControl(WindowRef window, const Rect* bounds, uint16_t size, uint16_t, uint16_t numTabs,
                           const ControlTabInfoRecV1* tabArray, ControlRef* outControl)
{
    // Value, minimum and maximum become 1, 1 and numTabs, so the first tab starts in front. With
    // no tabs all three are 0, a value that matches no tab number.
    const OSStatus status = NewControlOfKind(window, bounds, static_cast<int16_t>(kControlTabLargeProc + (size ? 1 : 0)),
                                             nullptr, numTabs ? 1 : 0, numTabs ? 1 : 0, numTabs, outControl);
    if (status != noErr)
        return status;
    TabData* d = ControlData<TabData>(*outControl);
    d->tabs.resize(numTabs);
    // A null tabArray is allowed and leaves numTabs enabled tabs without names, to be filled in
    // through SetTabData.
    for (uint16_t i = 0; tabArray && i < numTabs; ++i)
        d->tabs[i].name = tabArray[i].name ? CFStringCreateCopy(kCFAllocatorDefault, tabArray[i].name) : nullptr;
    // The entries are added only after the control exists, so this is the first drawing that can
    // show them.
    Draw1Control(*outControl);
    return noErr;
}

OSStatus SetTabEnabled(ControlRef inTabControl, int16_t inTabToHilite, Boolean inEnabled)
{
    if (!ControlData<TabData>(inTabControl))
        return errUnknownControl;
    // inTabToHilite is the tab's number counted from 1, passed as the part. Going through the
    // control's data lets SetTabData check the range and redraw.
    return SetControlData(inTabControl, inTabToHilite, kControlTabEnabledFlagTag, sizeof(Boolean), &inEnabled);
}
