// MenuTracking.cpp - open menus: PopUpMenuSelect, MenuSelect, ContextualMenuSelect, submenus, scrolling,
// the tracking data, MenuKey, and sending an item's command.
//
// While menus are open, gOpen holds them from the outermost (the pop-up or the bar's pull-down) to the
// innermost submenu. Each has its rectangle (global), its tracking data and the popup window
// (kMenuWindowClass) it shows in, made at the rectangle's size when it opens, shown above every window,
// and disposed of when it closes. Every message to a definition goes through SendMenuDefMessage with the
// popup's port current and its origin at the rectangle's top-left, so a definition draws in global
// coordinates; what was drawn is presented at once. The origin is put back after each message.
//
// A menu whose items do not fit its rectangle scrolls: its tracking data's virtual top and bottom span
// every item, and the pointer resting on a scroll arrow (MenuScrollArrows) moves them by one item
// height, closing the menu's submenus, until the last (or first) item shows. A custom definition scrolls
// its own content instead: it answers the place of its content's top with the pop-up message, sets its
// virtual bottom as it draws, and moves both when a find-item message finds the pointer on its arrows;
// the tracking keeps what each message answered.
//
// The mouse comes from the display backend's live state, polled once per step until the button is
// released. A press released at once where it was (within the double-click time and a few pixels) is a
// click: the menus it opened stay open, following the pointer with the button up, and the next click
// decides: released on an item chooses it, on another title of the bar opens that menu, anywhere else
// closes them; Escape closes them too. Those clicks and keys are taken from the event queue, in order, and
// belong to the menus (a click that closes them does nothing else). While it tracks, the backend is told
// (SetPointerGrab), so that a bar shown elsewhere keeps the tracking in the bar's coordinates. A backend that scripts menu choices (TrackPopupMenu, headless) answers one item per menu
// opened; the tracking then plays that answer as the pointer resting on the scroll arrow toward the item
// until it shows whole, a move to the item's centre (its rectangle from kMenuCalcItemMsg) and, unless the
// item opens a submenu, a release there; 0 is a release outside.
#include "toolbox/menus/Menus.h"

#include "toolbox/menus/MenusPrivate.h"

#include "toolbox/appearance/Appearance.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/WindowControlProcs.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// The menu of the last item a tracking chose.
MenuRef gLastChosenMenu;

}  // namespace

namespace {

OSStatus SendStatus(const HICommand& command);
void SendItemStatuses(MenuRef menu);
void SendMenuOpening(MenuRef menu);
void SendTargetItem(MenuRef menu, MenuItemIndex item);

void EnsureSize(MenuRef menu) {
    const MenuRec* m = FindMenuRec(menu);
    if (m && !m->sizeValid) CalcMenuSize(menu);
}

struct OpenMenu {
    MenuRef menu;
    Rect rect = {0, 0, 0, 0};
    UInt16 type = kThemeMenuTypePullDown;
    MenuTrackingData data;
    WindowRef window = 0;   // the popup showing the menu
};

std::vector<OpenMenu> gOpen;
// The menus opened since the current tracking began (kEventParamMenuFirstOpen).
std::vector<MenuRef> gOpenedThisTracking;
// When a live pointer last scrolled a menu (seconds of the backend's clock).
EventTime gLastScroll = -1.0;

void BeginTracking() {
    gOpenedThisTracking.clear();
    gLastScroll = -1.0;
}

struct PointerSample {
    Point where = {0, 0};
    bool down = false;
};

// Runs body with the open menu's popup port current and its origin at the menu's top-left; then puts
// the origin back and presents what was drawn.
template <typename Body> void InMenuPort(const OpenMenu& open, Body body) {
    const WindowRef window = open.window;
    const Rect rect = open.rect;
    CGrafPtr port = GetWindowPort(window);
    if (!port) {
        body();
        return;
    }
    WindowPortSwitch use(port);
    Point saved = {0, 0};   // a call made from within a definition's message (an erase) keeps its origin
    GetOrigin(&saved);
    SetOrigin(rect.left, rect.top);
    body();
    if (CGrafPtr again = GetWindowPort(window)) {   // the body may have closed it
        SetPort(again);
        SetOrigin(saved.h, saved.v);
        PresentWindowRect(window, nullptr);
    }
}

OpenMenu* FindOpen(MenuRef menu) {
    for (OpenMenu& open : gOpen)
        if (open.menu == menu) return &open;
    return nullptr;
}

// Draws the whole menu: a definition that does not answer the theme query draws on what is there, so
// the background is erased for it first.
void Paint(const OpenMenu& open) {
    SInt16 savvy = 0;
    Rect r = open.rect;
    SendMenuDefMessage(open.menu, kMenuThemeSavvyMsg, &r, Point{0, 0}, &savvy);
    if (savvy != kThemeSavvyMenuResponse) EraseMenuBackground(open.menu, &open.rect, nullptr);
    const OpenMenu* now = FindOpen(open.menu);
    if (!now) return;
    MenuDrawData draw;
    draw.trackingData = now->data;
    r = now->rect;
    const MenuRef menu = now->menu;
    InMenuPort(*now, [&] {
        SendMenuDefMessage(menu, kMenuDrawMsg, &r, Point{0, 0}, reinterpret_cast<SInt16*>(&draw));
    });
    if (OpenMenu* again = FindOpen(menu)) {   // a definition that scrolls itself says where its content lies
        again->data.virtualMenuTop = draw.trackingData.virtualMenuTop;
        again->data.virtualMenuBottom = draw.trackingData.virtualMenuBottom;
    }
}

// Whether the menu's own definition scrolls its content (a custom one), not the tracking.
bool ScrollsItself(MenuRef menu) {
    const MenuRec* m = FindMenuRec(menu);
    return m && m->defProc;
}

// The height of everything the menu shows, which may exceed its rectangle: the standard definition's
// stacked items; a custom definition's own height.
SInt32 ContentHeight(MenuRef menu, const Rect& rect) {
    const MenuRec* m = FindMenuRec(menu);
    if (m && !m->defProc) return std::max<SInt32>(StandardMenuContentHeight(*m), rect.bottom - rect.top);
    return GetMenuHeight(menu);
}

// Opens menu at rect (its definition already placed it, its content's top at virtualTop) on top of the
// open ones, in a popup window of its own. False when it is open already or no window can be made.
bool Open(MenuRef menu, const Rect& rect, UInt16 type, SInt32 virtualTop) {
    if (!FindMenuRec(menu) || FindOpen(menu)) return false;
    OpenMenu open;
    open.menu = menu;
    open.rect = rect;
    open.rect.bottom = std::max<int16_t>(rect.bottom, static_cast<int16_t>(rect.top + 1));
    open.rect.right = std::max<int16_t>(rect.right, static_cast<int16_t>(rect.left + 1));
    open.type = type;
    open.data.menu = menu;
    open.data.virtualMenuTop = ScrollsItself(menu) ? virtualTop : open.rect.top;
    open.data.virtualMenuBottom = open.data.virtualMenuTop + ContentHeight(menu, rect);
    if (CreateNewWindow(kMenuWindowClass, kWindowNoActivatesAttribute, &open.rect, &open.window) != noErr)
        return false;
    gOpen.push_back(open);
    Paint(gOpen.back());
    ShowWindow(open.window);
    return true;
}

void CloseFrom(size_t level) {
    while (gOpen.size() > level) {
        const WindowRef window = gOpen.back().window;
        gOpen.pop_back();
        DisposeWindow(window);   // hides it first
    }
}

void Hilite(OpenMenu& open, MenuItemIndex previous, MenuItemIndex next) {
    MenuHiliteData hilite;
    hilite.previousItem = previous;
    hilite.newItem = next;
    Rect r = open.rect;
    InMenuPort(open, [&] {
        SendMenuDefMessage(open.menu, kMenuHiliteItemMsg, &r, Point{0, 0}, reinterpret_cast<SInt16*>(&hilite));
    });
}

// Clears what the menu at level shows as chosen.
void ClearChoice(size_t level) {
    OpenMenu& open = gOpen[level];
    if (open.data.itemSelected) Hilite(open, open.data.itemSelected, 0);
    OpenMenu& now = gOpen[level];
    now.data.itemSelected = 0;
    now.data.itemUnderMouse = 0;
    now.data.itemRect = Rect{0, 0, 0, 0};
}

// The item's rectangle (global) from the definition.
Rect ItemBounds(const OpenMenu& open, MenuItemIndex item) {
    Rect r = open.rect;
    SInt16 which = static_cast<SInt16>(item);
    InMenuPort(open, [&] { SendMenuDefMessage(open.menu, kMenuCalcItemMsg, &r, Point{0, 0}, &which); });
    return r;
}

// -1 when where lies on the up arrow of the open menu, 1 on its down arrow, else 0.
int ArrowAt(const OpenMenu& open, Point where) {
    Rect up, down;
    MenuScrollArrows(open.data, open.rect, &up, &down);
    if (!EmptyRect(&up) && PtInRect(where, &up)) return -1;
    if (!EmptyRect(&down) && PtInRect(where, &down)) return 1;
    return 0;
}

// Scrolls the menu at level one item height toward direction (1: the items below come into view), as
// far as its content goes, closing its submenus, and draws it again.
void Scroll(size_t level, int direction) {
    CloseFrom(level + 1);
    ClearChoice(level);
    OpenMenu& open = gOpen[level];
    SInt32 delta = 0;
    if (direction > 0)
        delta = -std::min<SInt32>(kMenuItemHeight, open.data.virtualMenuBottom - open.rect.bottom);
    else
        delta = std::min<SInt32>(kMenuItemHeight, open.rect.top - open.data.virtualMenuTop);
    if (delta == 0) return;
    open.data.virtualMenuTop += delta;
    open.data.virtualMenuBottom += delta;
    Paint(open);
}

// The submenu an item opens, null when none (or when it is already open further out: no cycles).
MenuRef SubmenuOf(MenuRef menu, MenuItemIndex item) {
    MenuRef sub;
    if (GetMenuItemHierarchicalMenu(menu, item, &sub) != noErr || !sub || FindOpen(sub)) return nullptr;
    if (!IsMenuItemEnabled(menu, item)) return nullptr;
    return sub;
}

// Where the scripted answers turn into pointer samples. Each answer becomes steps resolved when the
// tracking reads them, against the menu as it then lies (it may have scrolled).
class Script {
public:
    Script() : active_(CurrentDisplayBackend()->TrackPopupMenu != nullptr) {}
    bool active() const { return active_; }
    // The menu at the top of gOpen just opened: take its answer and queue the gesture that makes it.
    void Opened(MenuItemIndex currentItem) {
        if (!active_) return;
        OpenMenu& open = gOpen.back();
        const MenuItemIndex choice =
            DisplayTrackPopupMenu(open.menu, Point{open.rect.top, open.rect.left}, currentItem);
        if (choice == 0 || choice > CountMenuItems(open.menu)) {
            steps_.push_back(Step{Step::Outside, nullptr, 0});
            return;
        }
        steps_.push_back(Step{Step::Onto, open.menu, choice});
        MenuRef sub;
        const bool opensSubmenu = GetMenuItemHierarchicalMenu(open.menu, choice, &sub) == noErr && sub &&
                                  IsMenuItemEnabled(open.menu, choice);
        if (!opensSubmenu) steps_.push_back(Step{Step::Release, open.menu, choice});
    }
    bool Next(PointerSample* sample) {
        if (steps_.empty()) return false;
        const Step step = steps_.front();
        const OpenMenu* open = step.kind == Step::Outside ? nullptr : FindOpen(step.menu);
        if (!open) {
            steps_.pop_front();
            *sample = PointerSample{Point{-32000, -32000}, false};
            return true;
        }
        if (step.kind == Step::Release) {   // where the move onto the item left the pointer
            steps_.pop_front();
            *sample = PointerSample{last_, false};
            return true;
        }
        const Rect r = ItemBounds(*open, step.item);
        Rect up, down;
        const Rect area = ScrollsItself(open->menu) ? OwnScrollArrows(*open, r.bottom - r.top, &up, &down)
                                                    : MenuScrollArrows(open->data, open->rect, &up, &down);
        const Rect* arrow = r.bottom > area.bottom && !EmptyRect(&down) ? &down
                            : r.top < area.top && !EmptyRect(&up)        ? &up
                                                                         : nullptr;
        if (arrow) {   // rest on the arrow until the item shows whole: on its outer half, the quick one
            const Point centre = Centre(*arrow);
            const int16_t quarter = static_cast<int16_t>((arrow->bottom - arrow->top) / 4);
            *sample = PointerSample{Point{static_cast<int16_t>(arrow == &down ? centre.v + quarter : centre.v - quarter),
                                          centre.h},
                                    true};
            return true;
        }
        steps_.pop_front();
        last_ = Centre(r);
        *sample = PointerSample{last_, true};
        return true;
    }

private:
    struct Step {
        enum Kind { Outside, Onto, Release } kind;
        MenuRef menu;
        MenuItemIndex item;
    };
    static Point Centre(const Rect& r) {
        return Point{static_cast<int16_t>((r.top + r.bottom) / 2), static_cast<int16_t>((r.left + r.right) / 2)};
    }
    // The arrows of a definition that scrolls itself: a strip one item high at each edge beyond which
    // content lies; answers the part of the menu left for items.
    static Rect OwnScrollArrows(const OpenMenu& open, int itemHeight, Rect* up, Rect* down) {
        *up = *down = Rect{0, 0, 0, 0};
        Rect area = open.rect;
        const int16_t h = static_cast<int16_t>(std::max(itemHeight, 1));
        if (open.data.virtualMenuTop < open.rect.top) {
            *up = Rect{open.rect.top, open.rect.left, static_cast<int16_t>(open.rect.top + h), open.rect.right};
            area.top = up->bottom;
        }
        if (open.data.virtualMenuBottom > open.rect.bottom) {
            *down = Rect{static_cast<int16_t>(open.rect.bottom - h), open.rect.left, open.rect.bottom, open.rect.right};
            area.bottom = down->top;
        }
        return area;
    }
    bool active_;
    std::deque<Step> steps_;
    Point last_ = {-32000, -32000};
};

PointerSample ReadPointer(Script& script) {
    PointerSample sample;
    if (script.active()) {
        if (!script.Next(&sample)) sample = PointerSample{Point{-32000, -32000}, false};
        return sample;
    }
    DisplayLiveInputRec live;
    DisplayReadLiveInput(&live);
    sample.where = live.where;
    sample.down = (live.buttons & 1u) != 0;
    return sample;
}

// Whether a pointer resting on a scroll arrow scrolls now: at every scripted step; for a live pointer
// once every kMenuScrollInterval.
bool ScrollDue(const Script& script) {
    if (script.active()) return true;
    const EventTime now = DisplayNow();
    if (gLastScroll >= 0 && now - gLastScroll < kMenuScrollInterval) return false;
    gLastScroll = now;
    return true;
}

// Opens item's submenu of the menu at level, to the right of the item (left of it when it does not fit).
void OpenSubmenu(size_t level, MenuItemIndex item, Script& script) {
    const MenuRef sub = SubmenuOf(gOpen[level].menu, item);
    if (!sub) return;
    SendItemStatuses(sub);   // a submenu's items are set as it opens, as the bar's are before tracking
    SendMenuOpening(sub);
    EnsureSize(sub);
    const Rect itemRect = gOpen[level].data.itemRect;
    Rect r = MenuScreenArea();   // the pop-up message brings the area the menu may take
    SInt16 which = 1;
    // Placed like a pop-up whose first item lies beside the parent item.
    const Point request = {static_cast<int16_t>(gOpen[level].rect.right - 2), itemRect.top};
    const Rect area = r;
    SendMenuDefMessage(sub, kMenuPopUpMsg, &r, request, &which);
    // Whole on the screen, whatever the definition answered: a submenu that would leave the area at the
    // right opens at the left of its parent (pushed to the area's left edge at worst), one that would leave
    // it at the bottom moves up (to its top at worst).
    const SInt16 w = static_cast<SInt16>(r.right - r.left);
    if (r.left < gOpen[level].rect.right - 2 || r.right > area.right) {
        r.right = static_cast<int16_t>(gOpen[level].rect.left + 2);
        r.left = static_cast<int16_t>(r.right - w);
    }
    if (r.left < area.left) {
        r.left = area.left;
        r.right = static_cast<int16_t>(area.left + w);
    }
    if (r.bottom > area.bottom) {
        const SInt16 up = static_cast<SInt16>(std::min<int>(r.bottom - area.bottom, r.top - area.top));
        if (up > 0) {
            OffsetRect(&r, 0, static_cast<int16_t>(-up));
            which = static_cast<SInt16>(which - up);
        }
    }
    if (Open(sub, r, kThemeMenuTypeHierarchical, which)) script.Opened(0);
}

// Opens the bar's index-th menu (from 1) below its title, closing what was open.
void OpenBarMenu(UInt16 index, Script& script) {
    const std::vector<MenuRef>& bar = MenuBarMenus();
    if (index == 0 || index > bar.size()) return;
    const MenuRef menu = bar[index - 1u];
    if (!gOpen.empty() && gOpen.front().menu == menu) return;
    CloseFrom(0);
    HiliteMenu(GetMenuID(menu));
    if (!IsMenuItemEnabled(menu, 0)) return;   // a disabled menu shows its title only
    SendMenuOpening(menu);
    Rect title;
    GetMenuTitleRect(GetMenuID(menu), &title);
    EnsureSize(menu);
    const Rect area = MenuScreenArea();
    Rect r = area;
    SInt16 which = 0;
    SendMenuDefMessage(menu, kMenuPopUpMsg, &r, Point{title.left, MenuBarHeight()}, &which);
    if (EqualRect(&r, &area) || EmptyRect(&r)) {   // a definition that places nothing
        r = Rect{MenuBarHeight(), title.left, static_cast<int16_t>(MenuBarHeight() + GetMenuHeight(menu)),
                 static_cast<int16_t>(title.left + GetMenuWidth(menu))};
        which = r.top;
    }
    if (Open(menu, r, kThemeMenuTypePullDown, which)) script.Opened(0);
}

// What a press that opened menus turns into: a press held (the menus close at its release) or a click
// (they stay open for the next click), and while they stay open, the clicks and keys that come.
class Hand {
public:
    Hand(const Script& script, Point pressAt)
        : live_(!script.active()), pressAt_(pressAt),
          clickTime_(DisplayGetUserSettings().doubleClickTicks * kTickSeconds) {}
    // The pointer has been read: the first read, which comes once the menus the press opened are on the
    // screen, starts the click's time, so however long a slow machine takes to show them, a click stays a click.
    void Seen() {
        if (pressTime_ < 0) pressTime_ = DisplayNow();
    }
    bool sticky() const { return sticky_; }
    // A release of the opening press: true when it made the press a click, and the menus stay open.
    bool ReleasedAsClick(const PointerSample& sample) {
        if (!live_ || sticky_ || DisplayNow() - pressTime_ > clickTime_ ||
            std::abs(sample.where.h - pressAt_.h) > kClickSlop || std::abs(sample.where.v - pressAt_.v) > kClickSlop)
            return false;
        sticky_ = true;
        return true;
    }
    enum class Step { Hover, Press, Release, Cancel, Choose };
    // While the menus stay open: the next click or key from the queue, else a hover at the live pointer.
    Step Next(PointerSample* sample) {
        EventRecord event{};
        while (GetNextEvent(mDownMask | mUpMask | keyDownMask | autoKeyMask, &event)) {
            if (event.what == keyDown || event.what == autoKey) {
                const char c = char(event.message & 0xFF);
                const uint32_t key = (event.message >> 8) & 0xFF;
                if (key == kVK_Escape || c == 0x1B || ((event.modifiers & cmdKey) && c == '.'))
                    return Step::Cancel;
                if (key == kVK_Return || key == kVK_ANSI_KeypadEnter)
                    return Step::Choose;
                continue;   // the menus take no other keys
            }
            sample->where = event.where;
            if (event.what == mouseDown) {
                pressed_ = true;
                sample->down = true;
                return Step::Press;
            }
            if (pressed_) {   // a release without its press is the opening click's own
                pressed_ = false;
                sample->down = false;
                return Step::Release;
            }
        }
        sample->down = true;   // the button is up, but the menus follow the pointer as if it were held
        return Step::Hover;
    }

private:
    static constexpr int16_t kClickSlop = 4;   // pixels a click's release may lie from its press
    bool live_;
    Point pressAt_;
    EventTime pressTime_ = -1;   // none until the pointer is first read
    EventTime clickTime_;
    bool sticky_ = false;
    bool pressed_ = false;
};

// The innermost open menu whose rectangle holds where; gOpen.size() for none.
size_t MenuLevelAt(Point where) {
    for (size_t i = gOpen.size(); i-- > 0;)
        if (PtInRect(where, &gOpen[i].rect)) return i;
    return gOpen.size();
}

// The item the innermost open menu shows as chosen, as MenuSelect answers it; 0 for none or a holder.
SInt32 HighlightedChoice() {
    for (size_t level = gOpen.size(); level-- > 0;) {
        const OpenMenu& open = gOpen[level];
        const MenuItemIndex item = open.data.itemSelected;
        if (!item) continue;
        MenuRef sub;
        if (GetMenuItemHierarchicalMenu(open.menu, item, &sub) == noErr && sub) return 0;
        return (static_cast<SInt32>(GetMenuID(open.menu)) << 16) | item;
    }
    return 0;
}

// Follows the pointer until the button is released (or, after a click, until the next click); answers
// (menu id << 16) | item or 0. With bar, the pointer on a title of the menu bar opens that menu instead.
SInt32 Track(Script& script, Point pressAt, bool bar = false) {
    Hand hand(script, pressAt);
    // The title whose press opened the menu in front, while the pointer has touched no other title since:
    // a click there closes the menu. A title the pointer came onto (its menu opening as the pointer
    // passed) is one the next press opens, even when the pointer read live has run ahead of that press in
    // the queue and its menu is already open.
    UInt16 pressedTitle = bar ? MenuBarIndexAt(pressAt) : 0;
    for (;;) {
        PointerSample sample = ReadPointer(script);
        hand.Seen();
        if (hand.sticky()) {
            switch (hand.Next(&sample)) {
            case Hand::Step::Cancel: return 0;
            case Hand::Step::Choose: return HighlightedChoice();
            case Hand::Step::Press: {
                const bool onBar = bar && sample.where.v >= 0 && sample.where.v < MenuBarHeight();
                if (onBar) {
                    const UInt16 index = MenuBarIndexAt(sample.where);
                    // The title of the menu a press opened closes it; another title opens its menu.
                    if (!index || index == pressedTitle) return 0;
                    pressedTitle = index;
                } else if (MenuLevelAt(sample.where) == gOpen.size()) {
                    return 0;   // a click outside the menus closes them
                }
                break;
            }
            default: break;
            }
        }
        if (bar && sample.where.v >= 0 && sample.where.v < MenuBarHeight()) {
            if (const UInt16 index = MenuBarIndexAt(sample.where)) {
                if (index != pressedTitle) pressedTitle = 0;
                OpenBarMenu(index, script);
            }
            // Released on the bar: the press that opened the menus ends them unless it was a click; a
            // click on another title while they stay open (the press opened its menu) keeps them open.
            if (!sample.down && !hand.sticky() && !hand.ReleasedAsClick(sample)) return 0;
            continue;
        }
        if (gOpen.empty()) {
            if (!sample.down) return 0;
            continue;
        }
        // The innermost open menu under the pointer.
        const size_t level = MenuLevelAt(sample.where);
        if (level < gOpen.size()) {
            if (const int arrow = ScrollsItself(gOpen[level].menu) ? 0 : ArrowAt(gOpen[level], sample.where)) {
                // On a scroll arrow: no item is chosen; released there, nothing is.
                if (ScrollDue(script)) Scroll(level, arrow);
                else ClearChoice(level);
                if (!sample.down && !hand.ReleasedAsClick(sample)) return 0;
                continue;
            }
            OpenMenu& open = gOpen[level];
            MenuTrackingData found = open.data;
            Rect r = open.rect;
            InMenuPort(open, [&] {
                SendMenuDefMessage(open.menu, kMenuFindItemMsg, &r, sample.where, reinterpret_cast<SInt16*>(&found));
            });
            OpenMenu& now = gOpen[level];   // the definition may not change gOpen, but stay safe
            const MenuItemIndex previous = now.data.itemSelected;
            now.data.virtualMenuTop = found.virtualMenuTop;   // moved by a definition that scrolled
            now.data.virtualMenuBottom = found.virtualMenuBottom;
            if (found.itemSelected != previous || found.itemUnderMouse != now.data.itemUnderMouse) {
                if (level + 1 < gOpen.size() && found.itemSelected != previous) CloseFrom(level + 1);
                now.data.itemSelected = found.itemSelected;
                now.data.itemUnderMouse = found.itemUnderMouse;
                now.data.itemRect = found.itemRect;
                if (found.itemSelected != previous) {
                    Hilite(now, previous, found.itemSelected);
                    if (found.itemSelected) SendTargetItem(now.menu, found.itemSelected);
                }
                if (found.itemSelected && level + 1 == gOpen.size()) OpenSubmenu(level, found.itemSelected, script);
            }
            if (!sample.down) {
                if (hand.ReleasedAsClick(sample)) continue;   // a click on the menu that opened under it
                const OpenMenu& chosen = gOpen[level];
                const MenuItemIndex item = chosen.data.itemSelected;
                // Released on an item that opens no submenu: that item. On a submenu's holder: nothing, or
                // after a click the menus stay open.
                MenuRef sub;
                const bool holder = item && GetMenuItemHierarchicalMenu(chosen.menu, item, &sub) == noErr && sub;
                if (item && !holder) {
                    gLastChosenMenu = chosen.menu;   // a submenu outside the menu list is found again by it
                    return (static_cast<SInt32>(GetMenuID(chosen.menu)) << 16) | item;
                }
                if (hand.sticky()) continue;
                return 0;
            }
        } else {
            // Outside every menu: the innermost menu shows no choice; its submenus stay open.
            ClearChoice(gOpen.size() - 1);
            if (!sample.down && !hand.ReleasedAsClick(sample)) return 0;
        }
    }
}

}  // namespace

MenuTrackingData* OpenMenuTrackingData(MenuRef menu) {
    OpenMenu* open = FindOpen(menu);
    return open ? &open->data : nullptr;
}

OSStatus GetMenuTrackingData(MenuRef menu, MenuTrackingData* outData) {
    const OpenMenu* open = FindOpen(menu);
    if (!open) return menuNotFoundErr;
    if (outData) *outData = open->data;
    return noErr;
}

OSStatus GetMenuType(MenuRef menu, UInt16* outType) {
    if (!FindMenuRec(menu)) return menuInvalidErr;
    if (!outType) return paramErr;
    const OpenMenu* open = FindOpen(menu);
    *outType = open ? open->type : static_cast<UInt16>(kThemeMenuTypePullDown);
    return noErr;
}

OSStatus ScrollMenuImage(MenuRef menu, const Rect* scrollRect, int hScroll, int vScroll, CGContext*) {
    OpenMenu* open = FindOpen(menu);
    if (!open) return menuNotFoundErr;
    if (!scrollRect) return paramErr;
    InMenuPort(*open, [&] {
        RgnHandle uncovered = NewRgn();
        ScrollRect(scrollRect, static_cast<int16_t>(hScroll), static_cast<int16_t>(vScroll), uncovered);
        if (uncovered) {
            Rect bounds;
            GetRegionBounds(uncovered, &bounds);
            UInt16 type = open->type;
            DrawThemeMenuBackground(&bounds, type);
            DisposeRgn(uncovered);
        }
    });
    return noErr;
}

OSStatus EraseMenuBackground(MenuRef menu, const Rect* rect, CGContext*) {
    OpenMenu* open = FindOpen(menu);
    if (!open) return menuNotFoundErr;
    if (!rect) return paramErr;
    InMenuPort(*open, [&] {
        RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF};
        RGBBackColor(&white);
        EraseRect(rect);
    });
    return noErr;
}

SInt32 PopUpMenuSelect(MenuRef menu, SInt16 top, SInt16 left, MenuItemIndex popUpItem) {
    if (!FindMenuRec(menu) || !gOpen.empty()) return 0;
    BeginTracking();
    SendMenuOpening(menu);
    EnsureSize(menu);
    const Rect area = MenuScreenArea();
    Rect r = area;   // the pop-up message brings the area the menu may take, and takes the menu's place back
    SInt16 which = static_cast<SInt16>(popUpItem);
    SendMenuDefMessage(menu, kMenuPopUpMsg, &r, Point{left, top}, &which);
    if (EqualRect(&r, &area) || EmptyRect(&r)) {   // a definition that places nothing: at the point, at its size
        r = Rect{top, left, static_cast<int16_t>(top + GetMenuHeight(menu)),
                 static_cast<int16_t>(left + GetMenuWidth(menu))};
        which = top;
    }
    Script script;
    if (!Open(menu, r, kThemeMenuTypePopUp, which)) return 0;
    script.Opened(popUpItem);
    DisplaySetPointerGrab(true);
    DisplayLiveInputRec live;
    if (!script.active()) DisplayReadLiveInput(&live);   // where the press that opened the menu is now
    const SInt32 result = Track(script, live.where);
    DisplaySetPointerGrab(false);
    CloseFrom(0);
    return result;
}

SInt32 MenuSelect(Point startPt) {
    if (!gOpen.empty()) return 0;
    BeginTracking();
    // Handlers set the items' states before anything is shown.
    for (MenuRef menu : std::vector<MenuRef>(MenuBarMenus())) SendItemStatuses(menu);
    Script script;
    DisplaySetPointerGrab(true);
    OpenBarMenu(MenuBarIndexAt(startPt), script);
    const SInt32 result = Track(script, startPt, true);
    DisplaySetPointerGrab(false);
    CloseFrom(0);
    HiliteMenu(0);
    return result;
}

OSStatus ContextualMenuSelect(MenuRef menu, Point globalPt, Boolean, UInt32, ConstStr255Param, const void*,
                              UInt32* outUserSelectionType, MenuID* outMenuID, MenuItemIndex* outMenuItem) {
    if (outUserSelectionType) *outUserSelectionType = kCMNothingSelected;
    if (outMenuID) *outMenuID = 0;
    if (outMenuItem) *outMenuItem = 0;
    if (!FindMenuRec(menu)) return menuInvalidErr;
    const SInt32 result = PopUpMenuSelect(menu, globalPt.v, globalPt.h, 0);
    if (result == 0) return userCanceledErr;
    if (outUserSelectionType) *outUserSelectionType = kCMMenuItemSelected;
    if (outMenuID) *outMenuID = static_cast<MenuID>(result >> 16);
    if (outMenuItem) *outMenuItem = static_cast<MenuItemIndex>(result & 0xFFFF);
    return noErr;
}

// ---- Command keys ---------------------------------------------------------------------------------------

namespace {

UInt16 Fold(UInt16 c) { return (c >= 'a' && c <= 'z') ? static_cast<UInt16>(c - 'a' + 'A') : c; }

// The modifiers an item's key equivalent needs, as EventModifiers bits.
UInt16 NeededModifiers(UInt8 itemModifiers) {
    UInt16 bits = (itemModifiers & kMenuNoCommandModifier) ? 0 : cmdKey;
    if (itemModifiers & kMenuShiftModifier) bits |= shiftKey;
    if (itemModifiers & kMenuOptionModifier) bits |= optionKey;
    if (itemModifiers & kMenuControlModifier) bits |= controlKey;
    return bits;
}

// The first item of menu (or of a submenu reached from it) whose key equivalent is ch with modifiers;
// with enabledOnly, only an item enabled now. A disabled menu answers no key.
SInt32 KeyIn(MenuRef menu, UInt16 ch, UInt16 modifiers, bool enabledOnly, std::vector<MenuRef>* visited) {
    const MenuRec* m = FindMenuRec(menu);
    if (!m || std::find(visited->begin(), visited->end(), menu) != visited->end()) return 0;
    visited->push_back(menu);
    if (!IsMenuItemEnabled(menu, 0)) return 0;
    for (MenuItemIndex i = 1; i <= m->items.size(); ++i) {
        const MenuItemRec& item = m->items[i - 1u];
        if (item.cmdIsVirtual || !item.cmdChar || Fold(item.cmdChar) != ch) continue;
        if (NeededModifiers(item.modifiers) != modifiers) continue;
        if (enabledOnly && !IsMenuItemEnabled(menu, i)) continue;
        return (static_cast<SInt32>(m->id) << 16) | i;
    }
    for (const MenuItemRec& item : m->items)
        if (SInt32 found = KeyIn(ItemSubmenu(item), ch, modifiers, enabledOnly, visited)) return found;
    return 0;
}

SInt32 KeyInBar(CharParameter ch, UInt16 modifiers, bool enabledOnly) {
    const UInt16 key = Fold(static_cast<UInt16>(static_cast<uint8_t>(ch)));
    const UInt16 wanted = modifiers & (cmdKey | shiftKey | optionKey | controlKey);
    std::vector<MenuRef> visited;
    for (MenuRef menu : std::vector<MenuRef>(MenuBarMenus()))
        if (SInt32 found = KeyIn(menu, key, wanted, enabledOnly, &visited)) return found;
    return 0;
}

}  // namespace

SInt32 MenuKeyWithModifiers(CharParameter ch, UInt16 modifiers) { return KeyInBar(ch, modifiers, false); }

SInt32 MenuKey(CharParameter ch) { return KeyInBar(ch, cmdKey, true); }

// ---- Commands and menu events ------------------------------------------------------------------------

namespace {

// Where menu commands and menu events go: the user focus, as keys do: the focused control of the running
// application-modal loop's window, else of the user focus window, else that window, else the application.
// A control's target passes what it leaves up to its window, a window's up to the application. With
// windowOnly the window itself, not its focused control.
EventTargetRef CommandTarget(bool windowOnly = false) {
    WindowRef window = GetModalLoopWindow();
    if (window == 0) window = GetUserFocusWindow();
    if (window == 0) return GetApplicationEventTarget();
    const WindowControlProcs* procs = GetWindowControlProcs();
    if (EventTargetRef focus = !windowOnly && procs && procs->FocusEventTarget ? procs->FocusEventTarget(window) : nullptr)
        return focus;
    EventTargetRef target = GetWindowEventTarget(window);
    return target ? target : GetApplicationEventTarget();
}

// Sends event to CommandTarget(); with modalWindowOnly, inside an application-modal loop, to the modal
// window's own handlers only.
OSStatus SendToCommandTarget(EventRef event, bool modalWindowOnly) {
    if (modalWindowOnly && GetModalLoopWindow() != 0)
        return SendEventToEventTargetWithOptions(event, CommandTarget(true), kEventTargetDontPropagate);
    return SendEventToEventTarget(event, CommandTarget());
}

OSStatus SendStatus(const HICommand& command) {
    EventRef event = nullptr;
    OSStatus err = CreateEvent(nullptr, kEventClassCommand, kEventCommandUpdateStatus, 0, 0, &event);
    if (err != noErr) return err;
    SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
    err = SendToCommandTarget(event, IsValidMenu(command.menu.menuRef));
    ReleaseEvent(event);
    return err;
}

// Asks the handlers for the state of each of the menu's items that carries a command id.
void SendItemStatuses(MenuRef menu) {
    const UInt16 count = CountMenuItems(menu);
    for (MenuItemIndex i = 1; i <= count; ++i) {
        MenuCommand commandID = 0;
        if (GetMenuItemCommandID(menu, i, &commandID) != noErr || commandID == 0) continue;
        HICommand command{};
        command.attributes = kHICommandFromMenu;
        command.commandID = commandID;
        command.menu.menuRef = menu;
        command.menu.menuItemIndex = i;
        SendStatus(command);
    }
}

void SendMenuOpening(MenuRef menu) {
    const bool first = std::find(gOpenedThisTracking.begin(), gOpenedThisTracking.end(), menu) ==
                       gOpenedThisTracking.end();
    if (first) gOpenedThisTracking.push_back(menu);
    EventRef event = nullptr;
    if (CreateEvent(nullptr, kEventClassMenu, kEventMenuOpening, 0, 0, &event) != noErr) return;
    const Boolean firstOpen = first;
    SetEventParameter(event, kEventParamDirectObject, typeMenuRef, sizeof menu, &menu);
    SetEventParameter(event, kEventParamMenuFirstOpen, typeBoolean, sizeof firstOpen, &firstOpen);
    SendToCommandTarget(event, false);
    ReleaseEvent(event);
}

void SendTargetItem(MenuRef menu, MenuItemIndex item) {
    EventRef event = nullptr;
    if (CreateEvent(nullptr, kEventClassMenu, kEventMenuTargetItem, 0, 0, &event) != noErr) return;
    MenuCommand commandID = 0;
    GetMenuItemCommandID(menu, item, &commandID);
    SetEventParameter(event, kEventParamDirectObject, typeMenuRef, sizeof menu, &menu);
    SetEventParameter(event, kEventParamMenuItemIndex, typeMenuItemIndex, sizeof item, &item);
    SetEventParameter(event, kEventParamMenuCommand, typeMenuCommand, sizeof commandID, &commandID);
    SendToCommandTarget(event, false);
    ReleaseEvent(event);
}

OSStatus SendItemCommand(MenuRef menu, MenuItemIndex item, MenuCommand commandID) {
    HICommand command{};
    command.attributes = kHICommandFromMenu;
    command.commandID = commandID;
    command.menu.menuRef = menu;
    command.menu.menuItemIndex = item;
    EventRef event = nullptr;
    OSStatus err = CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0, 0, &event);
    if (err != noErr) return err;
    SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
    err = SendMenuCommandEvent(event);
    ReleaseEvent(event);
    return err;
}

}  // namespace

OSStatus SendMenuCommandEvent(EventRef processEvent) {
    HICommand command{};
    if (GetEventParameter(processEvent, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr)
        return paramErr;
    // The status event carries the process event's parameters (the menu context among them).
    EventRef status = nullptr;
    OSStatus err = CreateEvent(nullptr, kEventClassCommand, kEventCommandUpdateStatus, 0, 0, &status);
    if (err != noErr) return err;
    for (const EventParamName name : {EventParamName(kEventParamDirectObject), EventParamName(kEventParamMenuContext)}) {
        EventParamType type = 0;
        uint32_t size = 0;
        if (GetEventParameter(processEvent, name, typeWildCard, &type, 0, &size, nullptr) != noErr) continue;
        std::vector<uint8_t> bytes(size);
        GetEventParameter(processEvent, name, typeWildCard, nullptr, size, nullptr, bytes.data());
        SetEventParameter(status, name, type, size, bytes.data());
    }
    // Inside a modal loop the menus offer only what its window takes; a command no menu item has is not
    // offered by the menus and goes as any command does.
    const bool offered = GetModalLoopWindow() != 0 && IsValidMenu(command.menu.menuRef);
    const OSStatus taken = SendToCommandTarget(status, offered);   // handlers enable or disable the item here
    ReleaseEvent(status);
    if (offered && taken != noErr) {
        SysBeep(1);   // the modal window does not handle it: the menus do not offer it now
        return eventNotHandledErr;
    }
    if (command.menu.menuRef && !IsMenuItemEnabled(command.menu.menuRef, command.menu.menuItemIndex))
        return eventNotHandledErr;
    return SendToCommandTarget(processEvent, false);
}

OSStatus SendMenuItemCommand(SInt32 selection) {
    const MenuID id = static_cast<MenuID>(selection >> 16);
    const MenuItemIndex item = static_cast<MenuItemIndex>(selection & 0xFFFF);
    MenuRef menu = GetMenuHandle(id);
    if (!menu && IsValidMenu(gLastChosenMenu) && GetMenuID(gLastChosenMenu) == id)
        menu = gLastChosenMenu;   // a submenu attached to its item only, not in the menu list
    if (!menu || item == 0 || item > CountMenuItems(menu)) return menuItemNotFoundErr;
    // An item without a command id still says which menu and item were chosen: the application tells the
    // items of such submenus (sheets, axes, recent documents) apart by their menu.
    MenuCommand commandID = 0;
    GetMenuItemCommandID(menu, item, &commandID);
    return SendItemCommand(menu, item, commandID);
}

OSStatus SendMenuCommand(MenuCommand commandID) {
    MenuRef menu;
    MenuItemIndex item = 0;
    GetIndMenuItemWithCommandID(nullptr, commandID, 1, &menu, &item);
    return SendItemCommand(menu, item, commandID);
}
