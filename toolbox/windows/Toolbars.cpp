// Toolbars.cpp - toolbars, their items and the strips that show them in windows (see the header).
#include "toolbox/windows/Toolbars.h"

#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/display/DisplayBackend.h"   // SysBeep
#include "toolbox/memory/NeverDestroyed.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// These five identifiers are the ones IsStandard knows: MakeItem builds their items itself and
// does not ask the toolbar's event target. They still need to be in the target's default or
// allowed list to get through CheckedArrangement.
const CFStringRef kHIToolbarSpaceIdentifier = CFSTR("org.corvantine.toolbar.space");
const CFStringRef kHIToolbarFlexibleSpaceIdentifier = CFSTR("org.corvantine.toolbar.flexiblespace");
const CFStringRef kHIToolbarSeparatorIdentifier = CFSTR("org.corvantine.toolbar.separator");
const CFStringRef kHIToolbarPrintItemIdentifier = CFSTR("org.corvantine.toolbar.print");
const CFStringRef kHIToolbarFontsItemIdentifier = CFSTR("org.corvantine.toolbar.fonts");

namespace {

constexpr int16_t kStripMargin = 8;        // left of the first item
constexpr int16_t kItemGap = 4;            // between two items with views
constexpr int16_t kSpaceWidth = 8;
constexpr int16_t kSeparatorWidth = 12;
// Lower bound for a flexible space's share. In a narrow window it pushes later items to the right,
// where LayOut hides those that no longer fit.
constexpr int16_t kFlexibleSpaceLeast = 16;
constexpr MenuID kContextMenuID = -12346;
constexpr uint32_t kCustomizeCommand = FOUR_CHAR_CODE("tbcz");

// One toolbar. It belongs to no window: several windows may show the same toolbar, each through
// its own StripRec with its own items.
struct ToolbarRec {
    std::string identifier;
    CFStringRef identifierCF = nullptr;
    OptionBits attributes = 0;
    // The delegate: AskList and MakeItem send their questions here, so the toolbar's owner
    // installs its handlers on this target.
    EventTargetRef target = nullptr;
    // False until the arrangement is first needed or set. The delegate's handlers are installed
    // after HIToolbarCreate returns, so the lists cannot be asked for at creation.
    bool arrangementRead = false;
    std::vector<std::string> arrangement;
};

// One item, kept alive by its reference count. HIToolbarItemCreate gives the first reference to
// its caller, and a strip owns one reference for each item it lists.
struct ItemRec {
    std::string identifier;
    CFStringRef identifierCF = nullptr;
    OptionBits attributes = 0;
    EventTargetRef target = nullptr;
    int32_t references = 1;
    CFStringRef label = nullptr;
    CFStringRef help = nullptr;
    uint32_t command = 0;
    int16_t iconID = 0;
    // The control showing the item, 0 while it is in no strip or makes no view. The strip's pane
    // owns the control, so this must be cleared whenever the pane goes.
    ControlRef view = 0;
};

// A window's link to its toolbar. While the strip is hidden the record stays, with pane 0 and no
// items; BuildStrip fills both and DropStrip empties them.
struct StripRec {
    HIToolbarRef toolbar = 0;
    bool visible = false;
    ControlRef pane = 0;
    std::vector<HIToolbarItemRef> items;
    EventHandlerRef handler = nullptr;
};

// They stay to the very end: the toolbars of windows still open at exit keep their items' labels and targets.
toolbox_memory::NeverDestroyed<std::map<HIToolbarRef, ToolbarRec>> gToolbars;
toolbox_memory::NeverDestroyed<std::map<HIToolbarItemRef, ItemRec>> gItems;
toolbox_memory::NeverDestroyed<std::map<WindowRef, StripRec>> gStrips;
// References start at 2 and go up by 2, so 0 can mean "none". Toolbars and items count separately:
// the number 2 can name one of each, and a reference means something only together with its map.
uint32_t gNextToolbar = 2;
uint32_t gNextItem = 2;

// The pointer lasts until this toolbar is erased; adding others to the map does not move it. Code
// that sends an event in between looks the toolbar up again, because a handler may have disposed
// of it.
ToolbarRec* FindToolbar(HIToolbarRef toolbar)
{
    auto found = gToolbars->find(toolbar);
    return found == gToolbars->end() ? nullptr : &found->second;
}

ItemRec* FindItem(HIToolbarItemRef item)
{
    auto found = gItems->find(item);
    return found == gItems->end() ? nullptr : &found->second;
}

bool IsStandard(const std::string& id)
{
    return id == CFStringToUTF8(kHIToolbarSpaceIdentifier) || id == CFStringToUTF8(kHIToolbarFlexibleSpaceIdentifier)
           || id == CFStringToUTF8(kHIToolbarSeparatorIdentifier) || id == CFStringToUTF8(kHIToolbarPrintItemIdentifier)
           || id == CFStringToUTF8(kHIToolbarFontsItemIdentifier);
}

// Print and Fonts are missing here on purpose of the rule: they are standard items, yet an
// arrangement holds each of them at most once, like a delegate's own item.
bool MayRepeat(const std::string& id)
{
    return id == CFStringToUTF8(kHIToolbarSpaceIdentifier) || id == CFStringToUTF8(kHIToolbarFlexibleSpaceIdentifier)
           || id == CFStringToUTF8(kHIToolbarSeparatorIdentifier);
}

// The delegate's list of kind as strings.
std::vector<std::string> AskList(HIToolbarRef toolbar, uint32_t kind)
{
    std::vector<std::string> list;
    ToolbarRec* t = FindToolbar(toolbar);
    if (!t)
        return list;
    // The handler answers by appending to this array, which is read back after the event. The
    // event's result is not looked at: a delegate that handles nothing leaves the array empty, and
    // so the list is empty too.
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    EventRef event = nullptr;
    if (array && CreateEvent(nullptr, kEventClassToolbar, kind, 0, 0, &event) == noErr) {
        SetEventParameter(event, kEventParamMutableArray, typeCFMutableArrayRef, sizeof array, &array);
        SetEventParameter(event, kEventParamToolbar, typeHIToolbarRef, sizeof toolbar, &toolbar);
        SendEventToEventTarget(event, t->target);
        ReleaseEvent(event);
        for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
            CFTypeRef v = CFArrayGetValueAtIndex(array, i);
            // Entries of another type are passed over, so the cast is made on strings alone.
            if (v && CFGetTypeID(v) == CFStringGetTypeID())
                list.push_back(CFStringToUTF8(static_cast<CFStringRef>(v)));
        }
    }
    if (array)
        CFRelease(array);
    return list;
}

// The caller releases the result. An empty list gives an empty array, not null, and
// HIToolbarSetIdentifiers treats the two differently: empty clears the toolbar, null brings back
// the defaults.
CFArrayRef ToArray(const std::vector<std::string>& list)
{
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (const std::string& id : list) {
        if (CFStringRef s = CFStringCreateWithUTF8(id)) {
            CFArrayAppendValue(array, s);
            // The array's callbacks retain the string on append, so the reference from its
            // creation is given back here.
            CFRelease(s);
        }
    }
    return array;
}

// An arrangement from an outside value: null when it is no array; entries that are no strings, are
// unknown to the toolbar or repeat an item that may appear once are skipped.
bool CheckedArrangement(HIToolbarRef toolbar, CFTypeRef value, std::vector<std::string>* out)
{
    if (!value || CFGetTypeID(value) != CFArrayGetTypeID())
        return false;
    std::vector<std::string> known = AskList(toolbar, kEventToolbarGetDefaultIdentifiers);
    const std::vector<std::string> allowed = AskList(toolbar, kEventToolbarGetAllowedIdentifiers);
    // An identifier counts as known when either list has it, so a default item that is missing
    // from the allowed list still survives. Identifiers found in both lists do no harm, since this
    // is used for searching.
    known.insert(known.end(), allowed.begin(), allowed.end());
    out->clear();
    CFArrayRef array = static_cast<CFArrayRef>(value);
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
        CFTypeRef v = CFArrayGetValueAtIndex(array, i);
        if (!v || CFGetTypeID(v) != CFStringGetTypeID())
            continue;
        const std::string id = CFStringToUTF8(static_cast<CFStringRef>(v));
        if (std::find(known.begin(), known.end(), id) == known.end())
            continue;
        // With A and the space known, the value [A, space, X, space, A] becomes [A, space, space]:
        // X is unknown and the second A is a repeat, while spaces may recur.
        if (!MayRepeat(id) && std::find(out->begin(), out->end(), id) != out->end())
            continue;
        out->push_back(id);
    }
    return true;
}

// Works out the arrangement on first use: the saved one if the toolbar saves its configuration and
// a saved array exists, else the delegate's defaults. The result refers into the toolbar's record,
// so callers that go on to change the toolbar or send events take a copy first.
const std::vector<std::string>& Arrangement(HIToolbarRef toolbar)
{
    ToolbarRec* t = FindToolbar(toolbar);
    static const std::vector<std::string> kNone;
    if (!t)
        return kNone;
    if (!t->arrangementRead) {
        // Set before the delegate is asked: a handler that calls back for the arrangement then
        // gets the still empty list instead of starting the same question again without end.
        t->arrangementRead = true;
        bool stored = false;
        if (t->attributes & kHIToolbarAutoSavesConfig) {
            CFPropertyListRef value = CFPreferencesCopyAppValue(t->identifierCF, kCFPreferencesCurrentApplication);
            std::vector<std::string> list;
            // A saved empty array counts as stored, so a toolbar the user has emptied stays empty.
            // With no saved value, or one that is not an array, this is false and the defaults are
            // used.
            stored = CheckedArrangement(toolbar, value, &list);
            if (value)
                CFRelease(value);
            // CheckedArrangement has sent events to the delegate, which may have disposed of the
            // toolbar, so the old pointer cannot be used.
            t = FindToolbar(toolbar);
            if (!t)
                return kNone;
            if (stored)
                t->arrangement = list;
        }
        if (!stored) {
            std::vector<std::string> defaults = AskList(toolbar, kEventToolbarGetDefaultIdentifiers);
            t = FindToolbar(toolbar);
            if (!t)
                return kNone;
            t->arrangement = defaults;
        }
    }
    return t->arrangement;
}

CFStringRef CopyOrNull(CFStringRef s)
{
    return s ? CFStringCreateCopy(nullptr, s) : nullptr;
}

// The toolbox's own items.
HIToolbarItemRef MakeStandardItem(const std::string& id)
{
    CFStringRef idCF = CFStringCreateWithUTF8(id);
    HIToolbarItemRef item = 0;
    HIToolbarItemCreate(idCF, kHIToolbarItemAllowDuplicates, &item);
    CFRelease(idCF);
    if (id == CFStringToUTF8(kHIToolbarPrintItemIdentifier)) {
        HIToolbarItemSetLabel(item, CFSTR("Print"));
        HIToolbarItemSetCommandID(item, FOUR_CHAR_CODE("prnt"));
    } else if (id == CFStringToUTF8(kHIToolbarFontsItemIdentifier)) {
        HIToolbarItemSetLabel(item, CFSTR("Fonts"));
        HIToolbarItemSetCommandID(item, FOUR_CHAR_CODE("shfp"));
    } else if (id == CFStringToUTF8(kHIToolbarSeparatorIdentifier)) {
        HIToolbarItemSetLabel(item, CFSTR("Separator"));
    } else if (id == CFStringToUTF8(kHIToolbarFlexibleSpaceIdentifier)) {
        HIToolbarItemSetLabel(item, CFSTR("Flexible Space"));
    } else {
        HIToolbarItemSetLabel(item, CFSTR("Space"));
    }
    return item;
}

// An item for identifier: the toolbox's own, or the delegate's; 0 when the delegate makes none.
HIToolbarItemRef MakeItem(HIToolbarRef toolbar, const std::string& id)
{
    if (IsStandard(id))
        return MakeStandardItem(id);
    ToolbarRec* t = FindToolbar(toolbar);
    if (!t)
        return 0;
    CFStringRef idCF = CFStringCreateWithUTF8(id);
    EventRef event = nullptr;
    HIToolbarItemRef item = 0;
    if (idCF && CreateEvent(nullptr, kEventClassToolbar, kEventToolbarCreateItemWithIdentifier, 0, 0, &event) == noErr) {
        SetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, sizeof idCF, &idCF);
        SetEventParameter(event, kEventParamToolbar, typeHIToolbarRef, sizeof toolbar, &toolbar);
        // The item's reference passes from the delegate to the caller of MakeItem, who releases it
        // through DropStrip or DescribeItem. A delegate must therefore make a new item, or retain
        // an existing one, for each request.
        if (SendEventToEventTarget(event, t->target) == noErr)
            GetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, nullptr, sizeof item, nullptr, &item);
        ReleaseEvent(event);
    }
    if (idCF)
        CFRelease(idCF);
    // Filters out a reference the delegate made up or has released already. When the event failed
    // item is still 0, which is not in the map either.
    return HIToolbarItemIsValid(item) ? item : HIToolbarItemRef(0);
}

enum class Kind { View, Space, Flexible, Separator };

// The kind follows from the identifier alone, whoever made the item. Print and Fonts come out as
// View, since they are shown as buttons.
Kind KindOf(const ItemRec& item)
{
    if (item.identifier == CFStringToUTF8(kHIToolbarSpaceIdentifier))
        return Kind::Space;
    if (item.identifier == CFStringToUTF8(kHIToolbarFlexibleSpaceIdentifier))
        return Kind::Flexible;
    if (item.identifier == CFStringToUTF8(kHIToolbarSeparatorIdentifier))
        return Kind::Separator;
    return Kind::View;
}

void DrawPane(ControlRef pane, ControlPartCode)
{
    Rect r{};
    GetControlBounds(pane, &r);
    const RGBColor band = {0xEEEE, 0xEEEE, 0xEEEE}, line = {0x9999, 0x9999, 0x9999};
    RGBForeColor(&band);
    PaintRect(&r);
    // The strip's lower edge. The pen covers the pixels below and to the right of its position, so
    // the last row and column inside the rectangle are at bottom - 1 and right - 1.
    RGBForeColor(&line);
    MoveTo(r.left, int16_t(r.bottom - 1));
    LineTo(int16_t(r.right - 1), int16_t(r.bottom - 1));
    // Separators: a line down the middle of their place.
    const WindowRef window = GetControlOwner(pane);
    auto strip = gStrips->find(window);
    if (strip != gStrips->end()) {
        int16_t x = 0;
        for (HIToolbarItemRef ref : strip->second.items) {
            const ItemRec* item = FindItem(ref);
            if (!item || KindOf(*item) != Kind::Separator || !item->view)
                continue;
            Rect place{};
            GetControlBounds(item->view, &place);
            // The separator's own user pane has no drawing procedure and just marks the place
            // LayOut gave it. A place from 52 to 64 gets its line at 58.
            x = int16_t((place.left + place.right) / 2);
            MoveTo(x, int16_t(r.top + 8));
            LineTo(x, int16_t(r.bottom - 9));
        }
    }
    // The port's foreground colour is put back to black, so what is drawn after the pane does not
    // come out in the line's grey.
    const RGBColor black = {0, 0, 0};
    RGBForeColor(&black);
}

// A view for an item: its own (the create-view event), a bevel button for a command, or a user pane
// keeping a space's place.
ControlRef MakeView(WindowRef window, HIToolbarItemRef ref)
{
    ItemRec* item = FindItem(ref);
    if (!item)
        return 0;
    const Rect origin = {0, 0, kToolbarItemSize, kToolbarItemSize};
    ControlRef view = 0;
    // Spaces and separators take no part in the create-view event; they get a plain pane whose
    // bounds LayOut sets later.
    if (KindOf(*item) != Kind::View) {
        CreateUserPaneControl(window, &origin, 0, &view);
        return view;
    }
    EventRef event = nullptr;
    if (CreateEvent(nullptr, kEventClassToolbarItem, kEventToolbarItemCreateCustomView, 0, 0, &event) == noErr) {
        SetEventParameter(event, kEventParamWindowRef, typeWindowRef, sizeof window, &window);
        SetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, sizeof ref, &ref);
        if (SendEventToEventTarget(event, item->target) == noErr)
            GetEventParameter(event, kEventParamControlRef, typeControlRef, nullptr, sizeof view, nullptr, &view);
        ReleaseEvent(event);
    }
    // The handler may have released the item, so it is looked up again before its command, icon
    // and label are used.
    item = FindItem(ref);
    if (!item)
        return 0;
    // A view belonging to another window could not be embedded in this strip's pane, so it is
    // ignored and the button below is tried instead.
    if (view && GetControlOwner(view) == window)
        return view;
    // Without a view of its own and without a command there is nothing to show. The item still
    // stays in the strip's list, with width 0.
    if (item->command == 0)
        return 0;
    ControlButtonContentInfo content = {kControlContentTextOnly, 0, 0};
    if (item->iconID != 0)
        content = {kControlContentIconSuiteRes, item->iconID, 0};
    // An item with an icon is shown without its title: the label goes into the button only when
    // the icon id is 0.
    CreateBevelButtonControl(window, &origin, item->iconID ? nullptr : item->label, 2, kControlBehaviorPushbutton,
                             &content, 0, 0, 0, &view);
    if (view)
        SetControlCommandID(view, item->command);
    return view;
}

// The size a view asks for: its constraints (kEventControlGetSizeConstraints), its own size when it gives
// none; never taller than an item.
Point ViewSize(ControlRef view)
{
    Rect own{};
    GetControlBounds(view, &own);
    // Both limits start as the view's present size and are put into the event that way, so a
    // handler that answers without changing them leaves the view as large as it is.
    Point least = {int16_t(own.bottom - own.top), int16_t(own.right - own.left)}, most = least;
    EventRef event = nullptr;
    if (CreateEvent(nullptr, kEventClassControl, kEventControlGetSizeConstraints, 0, 0, &event) == noErr) {
        SetEventParameter(event, kEventParamDirectObject, typeControlRef, sizeof view, &view);
        SetEventParameter(event, kEventParamMinimumSize, typeQDPoint, sizeof least, &least);
        SetEventParameter(event, kEventParamMaximumSize, typeQDPoint, sizeof most, &most);
        // Only the view itself is asked. Without this option an unanswered event would travel on
        // to the controls and window around it, whose size is not wanted here.
        if (SendEventToEventTargetWithOptions(event, GetControlEventTarget(view), kEventTargetDontPropagate) == noErr) {
            GetEventParameter(event, kEventParamMinimumSize, typeQDPoint, nullptr, sizeof least, nullptr, &least);
            GetEventParameter(event, kEventParamMaximumSize, typeQDPoint, nullptr, sizeof most, nullptr, &most);
        }
        ReleaseEvent(event);
    }
    Point size = most;
    size.v = std::clamp<int16_t>(size.v, 1, kToolbarItemSize);
    // The view gets its largest width, from 1 to 400. An answer of least 60 and most 500 gives
    // 400; if most is below least, least wins.
    size.h = std::clamp<int16_t>(std::max(size.h, least.h), 1, 400);
    return size;
}

// Places the views from left to right in two passes: the first adds up the fixed widths, the
// second sets the bounds once the flexible share is known. It runs after a strip is built and
// whenever the window's bounds change.
void LayOut(WindowRef window)
{
    auto found = gStrips->find(window);
    if (found == gStrips->end() || !found->second.pane)
        return;
    StripRec& strip = found->second;
    Rect port{};
    GetWindowPortBounds(window, &port);
    const Rect paneBounds = {0, 0, kToolbarStripHeight, port.right};
    SetControlBounds(strip.pane, &paneBounds);
    // Widths first, then what flexible spaces share.
    std::vector<int16_t> widths;
    int32_t fixed = kStripMargin;
    int flexible = 0;
    for (HIToolbarItemRef ref : strip.items) {
        const ItemRec* item = FindItem(ref);
        int16_t w = 0;
        if (item) {
            switch (KindOf(*item)) {
            case Kind::Space: w = kSpaceWidth; break;
            case Kind::Separator: w = kSeparatorWidth; break;
            case Kind::Flexible: ++flexible; break;
            // The gap is part of the item's advance but not of the view's bounds. A view-kind item
            // without a view adds 0, so it leaves no gap either.
            case Kind::View: w = item->view ? int16_t(ViewSize(item->view).h + kItemGap) : 0; break;
            }
        }
        widths.push_back(w);
        fixed += w;
    }
    // Take a window 400 wide with a 40-wide view, a separator, a flexible space and a 60-wide
    // view. Fixed is 8 + 44 + 12 + 64 = 128, so the share is 272, and the last view runs from 336
    // to 396. Two flexible spaces would get 136 each.
    const int16_t share = flexible ? int16_t(std::max<int32_t>(kFlexibleSpaceLeast, (port.right - fixed) / flexible))
                                   : int16_t(0);
    int16_t x = kStripMargin;
    for (size_t i = 0; i < strip.items.size(); ++i) {
        const ItemRec* item = FindItem(strip.items[i]);
        if (!item || !item->view)
            continue;
        const Kind kind = KindOf(*item);
        const int16_t w = kind == Kind::Flexible ? share : widths[i];
        Rect r{};
        if (kind == Kind::View) {
            const Point size = ViewSize(item->view);
            const int16_t top = int16_t((kToolbarStripHeight - size.v) / 2);
            r = {top, x, int16_t(top + size.v), int16_t(x + size.h)};
        } else {
            r = {4, x, int16_t(kToolbarStripHeight - 4), int16_t(x + w)};
        }
        SetControlBounds(item->view, &r);
        // An item that does not fit the window's width is not shown.
        SetControlVisibility(item->view, r.right <= port.right, false);
        x = int16_t(x + w);
    }
    if (strip.visible)
        InvalWindowRect(window, &paneBounds);
}

// Takes the strip down but leaves the record, its toolbar and its visible flag alone.
// RebuildStripsOf depends on that: BuildStrip refuses a strip whose flag is off.
void DropStrip(WindowRef window)
{
    auto found = gStrips->find(window);
    if (found == gStrips->end())
        return;
    // The record is emptied before anything is disposed of or released. Both can run handlers, and
    // those then find a strip without pane and items instead of references that are about to die.
    StripRec strip = found->second;
    found->second.items.clear();
    found->second.pane = 0;
    if (strip.pane && IsValidWindowRef(window)) {
        // The full possible width is marked for redrawing, so the old strip's area is covered
        // whatever the window's present width.
        const Rect paneBounds = {0, 0, kToolbarStripHeight, kMaxWindowSide};
        InvalWindowRect(window, &paneBounds);
        DisposeControl(strip.pane);   // and the views embedded in it
    }
    for (HIToolbarItemRef ref : strip.items) {
        // The view went with the pane, and the item may outlive the strip if someone else retained
        // it, so its reference to the view is cleared before the release.
        if (ItemRec* item = FindItem(ref))
            item->view = 0;
        HIToolbarItemRelease(ref);
    }
}

// Makes the pane, then an item and a view for each identifier of the arrangement, and lays them
// out. It does nothing when the window has no strip, the strip is hidden or a pane is there
// already, so the visible flag must be set before the call.
void BuildStrip(WindowRef window)
{
    auto found = gStrips->find(window);
    if (found == gStrips->end() || found->second.pane || !found->second.visible)
        return;
    const HIToolbarRef toolbar = found->second.toolbar;
    Rect port{};
    GetWindowPortBounds(window, &port);
    const Rect paneBounds = {0, 0, kToolbarStripHeight, port.right};
    ControlRef pane = 0;
    if (CreateUserPaneControl(window, &paneBounds, kControlSupportsEmbedding, &pane) != noErr)
        return;
    // The items are embedded and placed while the new pane is hidden: placing a shown control draws the
    // whole window again, once for every item. The window is drawn at its next update, with the strip whole.
    SetControlVisibility(pane, false, false);
    const ControlUserPaneDrawUPP draw = DrawPane;
    SetControlData(pane, 0, kControlUserPaneDrawProcTag, sizeof draw, &draw);
    const ControlID paneID = {FOUR_CHAR_CODE("tbar"), 0};
    SetControlID(pane, &paneID);
    std::vector<HIToolbarItemRef> items;
    // A copy, because the loop sends events to the delegate, and a handler that sets the
    // identifiers would change the toolbar's own list during the walk.
    const std::vector<std::string> arrangement = Arrangement(toolbar);
    for (const std::string& id : arrangement) {
        const HIToolbarItemRef item = MakeItem(toolbar, id);
        if (!item)
            continue;   // an identifier without an item leaves no place
        if (ControlRef view = MakeView(window, item)) {
            EmbedControl(view, pane);
            if (ItemRec* rec = FindItem(item))
                rec->view = view;
        }
        // Kept even when MakeView made nothing: the strip now owns the item's reference and must
        // give it back in DropStrip.
        items.push_back(item);
    }
    // A handler may have taken the toolbar off the window while the items were made. The record is
    // then gone, and the items and the pane, which are not in any record yet, have to be given
    // back here.
    found = gStrips->find(window);
    if (found == gStrips->end()) {
        for (HIToolbarItemRef item : items)
            HIToolbarItemRelease(item);
        DisposeControl(pane);
        return;
    }
    found->second.pane = pane;
    found->second.items = items;
    LayOut(window);
    SetControlVisibility(pane, true, false);
    InvalWindowRect(window, &port);
}

// Replaces the strips now on show after the arrangement has changed. Hidden ones need nothing, as
// they read the arrangement when they are next built.
void RebuildStripsOf(HIToolbarRef toolbar)
{
    // The windows are gathered first, since dropping and building run delegate code that may add
    // or remove strips during a walk over the map.
    std::vector<WindowRef> windows;
    for (const auto& [window, strip] : *gStrips)
        if (strip.toolbar == toolbar && strip.pane)
            windows.push_back(window);
    for (WindowRef window : windows) {
        DropStrip(window);
        BuildStrip(window);
    }
}

// Strips of windows disposed of meanwhile give back their items.
void ForgetDeadWindows()
{
    for (auto it = gStrips->begin(); it != gStrips->end();) {
        if (IsValidWindowRef(it->first)) {
            ++it;
            continue;
        }
        const std::vector<HIToolbarItemRef> items = it->second.items;
        it = gStrips->erase(it);
        for (HIToolbarItemRef ref : items) {
            // The controls were the window's and are gone with it, so the items just forget them;
            // nothing is disposed of here.
            if (ItemRec* item = FindItem(ref))
                item->view = 0;
            HIToolbarItemRelease(ref);
        }
    }
}

// The strip's window handler; its data is the window.
OSStatus WindowHandler(EventHandlerCallRef, EventRef event, void* data)
{
    const WindowRef window = WindowRef(reinterpret_cast<uintptr_t>(data));
    auto found = gStrips->find(window);
    if (found == gStrips->end())
        return eventNotHandledErr;
    if (GetEventClass(event) == kEventClassWindow && GetEventKind(event) == kEventWindowBoundsChanged) {
        LayOut(window);
        // Reported as not handled, so that other handlers for the window's new bounds still get
        // the event.
        return eventNotHandledErr;
    }
    // A contextual click in the strip.
    if (!found->second.visible || !(HIToolbarGetAttributes(found->second.toolbar) & kHIToolbarIsConfigurable))
        return eventNotHandledErr;
    Point where{};
    if (GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where) != noErr)
        return eventNotHandledErr;
    Point local = where;
    WindowGlobalToLocal(window, &local);
    // The strip takes the top of the content, from 0 up to but not including its height in local
    // coordinates. Clicks below it are left to the window's other handlers.
    if (local.v < 0 || local.v >= kToolbarStripHeight)
        return eventNotHandledErr;
    MenuRef menu = 0;
    if (CreateNewMenu(kContextMenuID, 0, &menu) != noErr)
        return noErr;
    AppendMenuItemTextWithCFString(menu, CFSTR("Customize Toolbar…"), 0, kCustomizeCommand, nullptr);
    UInt32 kind = 0;
    MenuID menuID = 0;
    MenuItemIndex itemIndex = 0;
    ContextualMenuSelect(menu, where, false, kCMHelpItemNoHelp, nullptr, nullptr, &kind, &menuID, &itemIndex);
    DisposeMenu(menu);
    // The menu is disposed of before this, because the call does not return until the dialog's
    // modal loop ends.
    if (kind == kCMMenuItemSelected && itemIndex == 1)
        HIToolbarRunCustomizeSheet(window);
    // The click counts as handled even if no item was chosen, so the window does not put up a
    // second contextual menu.
    return noErr;
}

// ---- The customize dialog ----

struct CustomizeState {
    WindowRef dialog = 0;
    HIToolbarRef toolbar = 0;
    std::vector<std::string> allowed;
    std::vector<CFStringRef> allowedLabels;
    // If the arrangement is [A, X, B] and X makes no item, this is {0, 2}: the pop-up's second
    // entry is B, at place 2. Choices must go through this list and not index the arrangement
    // directly.
    std::vector<size_t> shown;   // the arrangement's places that make an item, as the second pop-up lists them
};

ControlRef DialogControl(WindowRef dialog, int32_t number)
{
    const ControlID id = {kToolbarCustomizeSignature, number};
    ControlRef c = 0;
    return GetControlByID(dialog, &id, &c) == noErr ? c : ControlRef(0);
}

// The label of the item for id and its attributes; false when no item is made for it.
bool DescribeItem(HIToolbarRef toolbar, const std::string& id, CFStringRef* label, OptionBits* attributes)
{
    // A passing item is made just to read its label and attributes, so the delegate is asked again
    // on each call. The caller releases the label; it is the identifier itself when the item has
    // none, and is left untouched when the answer is false.
    const HIToolbarItemRef item = MakeItem(toolbar, id);
    ItemRec* rec = FindItem(item);
    if (!rec)
        return false;
    if (label)
        *label = rec->label ? CFStringCreateCopy(nullptr, rec->label) : CFStringCreateWithUTF8(id);
    if (attributes)
        *attributes = rec->attributes;
    HIToolbarItemRelease(item);
    return true;
}

void FillPopup(ControlRef popup, const std::vector<CFStringRef>& labels, int32_t value)
{
    MenuRef menu = GetControlPopupMenuHandle(popup);
    DeleteMenuItems(menu, 1, CountMenuItems(menu));
    for (CFStringRef label : labels)
        AppendMenuItemTextWithCFString(menu, label, 0, 0, nullptr);
    SetControl32BitMaximum(popup, int32_t(labels.size()));
    // Pop-up values count from 1, and 0 is left for an empty list. Callers may pass a value one
    // past the end: 4 with three labels left selects the third.
    SetControl32BitValue(popup, std::clamp<int32_t>(value, labels.empty() ? 0 : 1, int32_t(labels.size())));
}

// Reads the arrangement afresh, since HIToolbarSetIdentifiers may have dropped entries, and
// rebuilds shown together with the pop-up. The two must change together, or the handler would act
// on the wrong place.
void RefreshCurrent(CustomizeState& s, int32_t value)
{
    const std::vector<std::string> current = Arrangement(s.toolbar);
    std::vector<CFStringRef> labels;
    s.shown.clear();
    for (size_t i = 0; i < current.size(); ++i) {
        CFStringRef label = nullptr;
        if (DescribeItem(s.toolbar, current[i], &label, nullptr)) {
            s.shown.push_back(i);
            labels.push_back(label);
        }
    }
    FillPopup(DialogControl(s.dialog, 3), labels, value);
    for (CFStringRef l : labels)
        if (l)
            CFRelease(l);
}

void Store(CustomizeState& s, const std::vector<std::string>& list)
{
    CFArrayRef array = ToArray(list);
    // This checks the list again, saves it if the toolbar saves its configuration, and rebuilds
    // the strips on show, so each change in the dialog is seen at once and there is nothing to
    // undo on closing.
    HIToolbarSetIdentifiers(s.toolbar, array);
    CFRelease(array);
}

OSStatus CustomizeHandler(EventHandlerCallRef, EventRef event, void* data)
{
    auto* s = static_cast<CustomizeState*>(data);
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command) != noErr)
        return eventNotHandledErr;
    std::vector<std::string> current = Arrangement(s->toolbar);
    // The toolbar's item chosen in the second pop-up (1-based, 0 when it lists none) and its place.
    const int32_t chosen = GetControl32BitValue(DialogControl(s->dialog, 3));
    const bool some = chosen >= 1 && chosen <= int32_t(s->shown.size());
    const size_t place = some ? s->shown[size_t(chosen - 1)] : current.size();
    switch (command.commandID) {
    case FOUR_CHAR_CODE("tbad"): {
        const int32_t pick = GetControl32BitValue(DialogControl(s->dialog, 1));
        if (pick < 1 || pick > int32_t(s->allowed.size()))
            return noErr;
        const std::string& id = s->allowed[size_t(pick - 1)];
        if (!MayRepeat(id) && std::find(current.begin(), current.end(), id) != current.end()) {
            SysBeep(1);   // an item the toolbar holds already
            return noErr;
        }
        // After the chosen item of the toolbar, at the end when none is chosen.
        current.insert(current.begin() + long(some ? place + 1 : current.size()), id);
        Store(*s, current);
        RefreshCurrent(*s, some ? chosen + 1 : int32_t(s->shown.size()) + 1);
        return noErr;
    }
    case FOUR_CHAR_CODE("tbrm"): {
        OptionBits attributes = 0;
        if (!some)
            return noErr;
        if (DescribeItem(s->toolbar, current[place], nullptr, &attributes) && (attributes & kHIToolbarItemCantBeRemoved)) {
            SysBeep(1);   // an item that stays in the toolbar
            return noErr;
        }
        current.erase(current.begin() + long(place));
        Store(*s, current);
        // The same number now means the item that followed the removed one; after removing the
        // last, FillPopup brings it back to the new last entry.
        RefreshCurrent(*s, chosen);
        return noErr;
    }
    case FOUR_CHAR_CODE("tbml"):
        if (some && chosen >= 2) {
            // Swaps with the previous listed item, not the previous place. With [A, X, B], X
            // unlisted and B chosen, the result is [B, X, A], and entry 1 keeps B selected. The
            // first entry cannot move.
            std::swap(current[place], current[s->shown[size_t(chosen - 2)]]);
            Store(*s, current);
            RefreshCurrent(*s, chosen - 1);
        }
        return noErr;
    case FOUR_CHAR_CODE("tbdf"):
        // Null asks for the delegate's default list, which becomes the arrangement and, for a
        // toolbar that saves its configuration, is saved as such.
        HIToolbarSetIdentifiers(s->toolbar, nullptr);
        RefreshCurrent(*s, 1);
        return noErr;
    case FOUR_CHAR_CODE("tbok"):
        QuitAppModalLoopForWindow(s->dialog);
        return noErr;
    default:
        return eventNotHandledErr;
    }
}

ControlRef AddButton(WindowRef dialog, Rect r, CFStringRef title, int32_t number, uint32_t command)
{
    ControlRef c = 0;
    CreatePushButtonControl(dialog, &r, title, &c);
    const ControlID id = {kToolbarCustomizeSignature, number};
    SetControlID(c, &id);
    SetControlCommandID(c, command);
    return c;
}

}  // namespace

// ---- Toolbars ----

OSStatus HIToolbarCreate(CFStringRef identifier, OptionBits attributes, HIToolbarRef* outToolbar)
{
    if (outToolbar)
        *outToolbar = 0;
    // An empty identifier is refused here, though not for items: a toolbar's identifier is also
    // the preferences key of its arrangement. Two toolbars with the same identifier and saving
    // turned on share one saved arrangement.
    if (!identifier || !outToolbar || CFStringToUTF8(identifier).empty())
        return paramErr;
    const HIToolbarRef ref = gNextToolbar;
    gNextToolbar += 2;
    ToolbarRec& t = (*gToolbars)[ref];
    t.identifier = CFStringToUTF8(identifier);
    t.identifierCF = CFStringCreateCopy(nullptr, identifier);
    t.attributes = attributes;
    t.target = NewEventTarget(nullptr);
    *outToolbar = ref;
    return noErr;
}

void HIToolbarDispose(HIToolbarRef toolbar)
{
    ToolbarRec* t = FindToolbar(toolbar);
    if (!t)
        return;
    std::vector<WindowRef> windows;
    for (const auto& [window, strip] : *gStrips)
        if (strip.toolbar == toolbar)
            windows.push_back(window);
    // Taking the toolbar off its windows drops the strips and releases their items while the
    // delegate's target still exists. That can run handlers, so the toolbar is looked up again
    // afterwards.
    for (WindowRef window : windows)
        SetWindowToolbar(window, 0);
    t = FindToolbar(toolbar);
    if (!t)
        return;
    if (t->identifierCF)
        CFRelease(t->identifierCF);
    DisposeEventTarget(t->target);
    gToolbars->erase(toolbar);
}

Boolean HIToolbarIsValid(HIToolbarRef toolbar) { return FindToolbar(toolbar) != nullptr; }

EventTargetRef HIToolbarGetEventTarget(HIToolbarRef toolbar)
{
    ToolbarRec* t = FindToolbar(toolbar);
    return t ? t->target : nullptr;
}

CFStringRef HIToolbarGetIdentifier(HIToolbarRef toolbar)
{
    ToolbarRec* t = FindToolbar(toolbar);
    return t ? t->identifierCF : nullptr;
}

OptionBits HIToolbarGetAttributes(HIToolbarRef toolbar)
{
    ToolbarRec* t = FindToolbar(toolbar);
    return t ? t->attributes : 0;
}

CFArrayRef HIToolbarCopyDefaultIdentifiers(HIToolbarRef toolbar)
{
    return ToArray(AskList(toolbar, kEventToolbarGetDefaultIdentifiers));
}

CFArrayRef HIToolbarCopyAllowedIdentifiers(HIToolbarRef toolbar)
{
    return ToArray(AskList(toolbar, kEventToolbarGetAllowedIdentifiers));
}

CFArrayRef HIToolbarCopyIdentifiers(HIToolbarRef toolbar)
{
    return ToArray(Arrangement(toolbar));
}

// Sets the arrangement, saves it if asked to, and rebuilds the strips on show. Null or a value
// that is not an array gives the defaults; an array is filtered by CheckedArrangement, and an
// empty one empties the toolbar.
OSStatus HIToolbarSetIdentifiers(HIToolbarRef toolbar, CFArrayRef identifiers)
{
    if (!FindToolbar(toolbar))
        return paramErr;
    std::vector<std::string> list;
    if (!identifiers || !CheckedArrangement(toolbar, identifiers, &list))
        list = AskList(toolbar, kEventToolbarGetDefaultIdentifiers);
    ToolbarRec* t = FindToolbar(toolbar);
    if (!t)
        return paramErr;
    // Marks the list as settled, so a later Arrangement does not replace it with the saved or
    // default one.
    t->arrangementRead = true;
    t->arrangement = list;
    if (t->attributes & kHIToolbarAutoSavesConfig) {
        CFArrayRef array = ToArray(list);
        CFPreferencesSetAppValue(t->identifierCF, array, kCFPreferencesCurrentApplication);
        CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
        CFRelease(array);
    }
    RebuildStripsOf(toolbar);
    return noErr;
}

// ---- Items ----

OSStatus HIToolbarItemCreate(CFStringRef identifier, OptionBits attributes, HIToolbarItemRef* outItem)
{
    if (outItem)
        *outItem = 0;
    if (!identifier || !outItem)
        return paramErr;
    const HIToolbarItemRef ref = gNextItem;
    gNextItem += 2;
    ItemRec& item = (*gItems)[ref];
    item.identifier = CFStringToUTF8(identifier);
    item.identifierCF = CFStringCreateCopy(nullptr, identifier);
    item.attributes = attributes;
    item.target = NewEventTarget(nullptr);
    *outItem = ref;
    return noErr;
}

void HIToolbarItemRetain(HIToolbarItemRef ref)
{
    if (ItemRec* item = FindItem(ref))
        ++item->references;
}

void HIToolbarItemRelease(HIToolbarItemRef ref)
{
    ItemRec* item = FindItem(ref);
    // An unknown reference is ignored, and nothing more happens until the last reference is given
    // back.
    if (!item || --item->references > 0)
        return;
    EventRef event = nullptr;
    if (CreateEvent(nullptr, kEventClassToolbarItem, kEventToolbarItemReleased, 0, 0, &event) == noErr) {
        SetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, sizeof ref, &ref);
        // Sent while the record still exists, so the delegate can read the item's label, command
        // or identifier one last time. The strings and the target go after it.
        SendEventToEventTarget(event, item->target);
        ReleaseEvent(event);
    }
    item = FindItem(ref);
    if (!item)
        return;
    for (CFStringRef s : {item->identifierCF, item->label, item->help})
        if (s)
            CFRelease(s);
    DisposeEventTarget(item->target);
    gItems->erase(ref);
}

Boolean HIToolbarItemIsValid(HIToolbarItemRef item) { return FindItem(item) != nullptr; }

EventTargetRef HIToolbarItemGetEventTarget(HIToolbarItemRef ref)
{
    ItemRec* item = FindItem(ref);
    return item ? item->target : nullptr;
}

CFStringRef HIToolbarItemGetIdentifier(HIToolbarItemRef ref)
{
    ItemRec* item = FindItem(ref);
    return item ? item->identifierCF : nullptr;
}

OptionBits HIToolbarItemGetAttributes(HIToolbarItemRef ref)
{
    ItemRec* item = FindItem(ref);
    return item ? item->attributes : 0;
}

OSStatus HIToolbarItemSetLabel(HIToolbarItemRef ref, CFStringRef label)
{
    ItemRec* item = FindItem(ref);
    if (!item)
        return paramErr;
    if (item->label)
        CFRelease(item->label);
    // The item keeps its own copy. A view that exists already is not changed; MakeView uses the
    // new label when the strip is next built.
    item->label = CopyOrNull(label);
    return noErr;
}

CFStringRef HIToolbarItemGetLabel(HIToolbarItemRef ref)
{
    ItemRec* item = FindItem(ref);
    return item ? item->label : nullptr;
}

OSStatus HIToolbarItemSetHelpText(HIToolbarItemRef ref, CFStringRef shortText, CFStringRef)
{
    ItemRec* item = FindItem(ref);
    if (!item)
        return paramErr;
    if (item->help)
        CFRelease(item->help);
    item->help = CopyOrNull(shortText);
    return noErr;
}

CFStringRef HIToolbarItemGetHelpText(HIToolbarItemRef ref)
{
    ItemRec* item = FindItem(ref);
    return item ? item->help : nullptr;
}

OSStatus HIToolbarItemSetCommandID(HIToolbarItemRef ref, uint32_t command)
{
    ItemRec* item = FindItem(ref);
    if (!item)
        return paramErr;
    item->command = command;
    // Unlike the label and the icon, a new command reaches the control already on show.
    if (item->view)
        SetControlCommandID(item->view, command);
    return noErr;
}

uint32_t HIToolbarItemGetCommandID(HIToolbarItemRef ref)
{
    ItemRec* item = FindItem(ref);
    return item ? item->command : 0;
}

OSStatus HIToolbarItemSetIconID(HIToolbarItemRef ref, int16_t iconID)
{
    ItemRec* item = FindItem(ref);
    if (!item)
        return paramErr;
    item->iconID = iconID;
    return noErr;
}

int16_t HIToolbarItemGetIconID(HIToolbarItemRef ref)
{
    ItemRec* item = FindItem(ref);
    return item ? item->iconID : int16_t(0);
}

ControlRef HIToolbarItemGetView(HIToolbarItemRef ref)
{
    ItemRec* item = FindItem(ref);
    // The panes that hold the places of spaces and separators are kept private: for those items
    // the answer is 0.
    return item && KindOf(*item) == Kind::View ? item->view : ControlRef(0);
}

// ---- Windows ----

OSStatus SetWindowToolbar(WindowRef window, HIToolbarRef toolbar)
{
    // Clears out old strips first, so their items are released and a record left by a dead window
    // is not met below.
    ForgetDeadWindows();
    if (!IsValidWindowRef(window))
        return errInvalidWindowRef;
    if (toolbar && !FindToolbar(toolbar))
        return paramErr;
    auto found = gStrips->find(window);
    if (found != gStrips->end() && found->second.toolbar == toolbar)
        return noErr;
    if (found != gStrips->end()) {
        DropStrip(window);
        found = gStrips->find(window);
        if (!toolbar) {
            if (found->second.handler)
                RemoveEventHandler(found->second.handler);
            gStrips->erase(found);
            return noErr;
        }
        // The window handler stays installed over the change, as it finds the strip by window and
        // not by toolbar.
        found->second.toolbar = toolbar;
        found->second.visible = false;
        return noErr;
    }
    if (!toolbar)
        return noErr;
    StripRec& strip = (*gStrips)[window];
    strip.toolbar = toolbar;
    static const EventTypeSpec kEvents[] = {{kEventClassWindow, kEventWindowContextualMenuSelect},
                                            {kEventClassWindow, kEventWindowBoundsChanged}};
    // The handler gets the window reference, not the record's address, and looks the strip up on
    // each event; a strip that is gone just means "not handled".
    InstallWindowEventHandler(window, WindowHandler, 2, kEvents, reinterpret_cast<void*>(uintptr_t(window)),
                              &strip.handler);
    return noErr;
}

OSStatus GetWindowToolbar(WindowRef window, HIToolbarRef* outToolbar)
{
    if (!outToolbar)
        return paramErr;
    *outToolbar = 0;
    if (!IsValidWindowRef(window))
        return errInvalidWindowRef;
    auto found = gStrips->find(window);
    if (found != gStrips->end())
        *outToolbar = found->second.toolbar;
    return noErr;
}

OSStatus ShowHideWindowToolbar(WindowRef window, Boolean show, Boolean)
{
    if (!IsValidWindowRef(window))
        return errInvalidWindowRef;
    auto found = gStrips->find(window);
    if (found == gStrips->end() || found->second.visible == bool(show))
        return noErr;
    // Set before the strip is built or dropped: BuildStrip does nothing while the flag is off. The
    // third parameter is not used.
    found->second.visible = show;
    if (show)
        BuildStrip(window);
    else
        DropStrip(window);
    return noErr;
}

Boolean IsWindowToolbarVisible(WindowRef window)
{
    auto found = gStrips->find(window);
    return found != gStrips->end() && IsValidWindowRef(window) && found->second.visible;
}

int16_t GetWindowToolbarHeight(WindowRef window)
{
    return IsWindowToolbarVisible(window) ? kToolbarStripHeight : int16_t(0);
}

size_t GetWindowToolbarItems(WindowRef window, HIToolbarItemRef* items, size_t max)
{
    auto found = gStrips->find(window);
    if (found == gStrips->end() || !IsWindowToolbarVisible(window))
        return 0;
    const std::vector<HIToolbarItemRef>& list = found->second.items;
    // Fills in up to max items but answers the full count: with 5 items and max 3 it writes three
    // and returns 5. Null for items just asks for the count.
    for (size_t i = 0; items && i < std::min(max, list.size()); ++i)
        items[i] = list[i];
    return list.size();
}

Boolean IsWindowToolbarControl(ControlRef control)
{
    const WindowRef window = GetControlOwner(control);
    const ControlRef pane = GetWindowToolbarPane(window);
    // Climbs from the control through its parents until it meets the strip's pane, so a control
    // nested inside an item's view counts too. It stops at a control without a parent or one that
    // is its own.
    for (ControlRef c = control; pane && c;) {
        if (c == pane)
            return true;
        ControlRef parent = 0;
        if (GetSuperControl(c, &parent) != noErr || parent == c)
            break;
        c = parent;
    }
    return false;
}

ControlRef GetWindowToolbarPane(WindowRef window)
{
    auto found = gStrips->find(window);
    return found != gStrips->end() && IsWindowToolbarVisible(window) ? found->second.pane : ControlRef(0);
}

OSStatus HIToolbarRunCustomizeSheet(WindowRef window)
{
    if (!IsValidWindowRef(window))
        return errInvalidWindowRef;
    auto found = gStrips->find(window);
    // The strip need not be on show: a hidden toolbar can be customized as well, and the change
    // appears when it is next shown.
    if (found == gStrips->end() || !(HIToolbarGetAttributes(found->second.toolbar) & kHIToolbarIsConfigurable))
        return paramErr;
    CustomizeState s;
    s.toolbar = found->second.toolbar;
    s.allowed = AskList(s.toolbar, kEventToolbarGetAllowedIdentifiers);
    Rect frame{};
    GetWindowBounds(window, kWindowContentRgn, &frame);
    const Rect bounds = {int16_t(frame.top + 40), int16_t(frame.left + 40), int16_t(frame.top + 40 + 150),
                         int16_t(frame.left + 40 + 470)};
    if (CreateNewWindow(kMovableModalWindowClass, kWindowNoAttributes, &bounds, &s.dialog) != noErr)
        return memFullErr;
    SetWindowTitleWithCFString(s.dialog, CFSTR("Customize Toolbar"));
    ControlRef c = 0;
    Rect r = {16, 16, 36, 120};
    CreateStaticTextControl(s.dialog, &r, CFSTR("Add an item:"), &c);
    r = {14, 124, 34, 344};
    CreatePopupButtonControl(s.dialog, &r, nullptr, &c);
    ControlID id = {kToolbarCustomizeSignature, 1};
    SetControlID(c, &id);
    for (const std::string& allowed : s.allowed) {
        CFStringRef label = nullptr;
        // An identifier that makes no item is listed under its own name and not left out, because
        // the handler takes entry n of this pop-up as allowed[n - 1].
        s.allowedLabels.push_back(DescribeItem(s.toolbar, allowed, &label, nullptr) ? label
                                                                                    : CFStringCreateWithUTF8(allowed));
    }
    FillPopup(c, s.allowedLabels, 1);
    AddButton(s.dialog, {14, 354, 34, 454}, CFSTR("Add"), 2, FOUR_CHAR_CODE("tbad"));
    r = {52, 16, 72, 120};
    CreateStaticTextControl(s.dialog, &r, CFSTR("In the toolbar:"), &c);
    r = {50, 124, 70, 344};
    CreatePopupButtonControl(s.dialog, &r, nullptr, &c);
    id = {kToolbarCustomizeSignature, 3};
    SetControlID(c, &id);
    // RefreshCurrent finds the pop-up by its number, so the dialog must be in s and the control's
    // id set before this call.
    RefreshCurrent(s, 1);
    AddButton(s.dialog, {50, 354, 70, 454}, CFSTR("Remove"), 4, FOUR_CHAR_CODE("tbrm"));
    AddButton(s.dialog, {78, 354, 98, 454}, CFSTR("Move Left"), 5, FOUR_CHAR_CODE("tbml"));
    AddButton(s.dialog, {114, 16, 134, 136}, CFSTR("Default Set"), 6, FOUR_CHAR_CODE("tbdf"));
    const ControlRef done = AddButton(s.dialog, {114, 354, 134, 454}, CFSTR("Done"), 7, FOUR_CHAR_CODE("tbok"));
    SetWindowDefaultButton(s.dialog, done);
    static const EventTypeSpec kCommands[] = {{kEventClassCommand, kEventCommandProcess}};
    InstallWindowEventHandler(s.dialog, CustomizeHandler, 1, kCommands, &s, nullptr);
    ShowWindow(s.dialog);
    // Returns once the Done button's command has ended the loop. The changes were applied as they
    // were made, so nothing is left to store here.
    const OSStatus status = RunAppModalLoopForWindow(s.dialog);
    DisposeWindow(s.dialog);
    for (CFStringRef l : s.allowedLabels)
        if (l)
            CFRelease(l);
    return status;
}
