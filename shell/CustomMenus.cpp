// CustomMenus.cpp - the application's own menu definitions (see the header).
//
// Both definitions are called by the Menu Manager with the open menu's popup port current and its origin at
// the menu rectangle's top-left, so rectangles are global coordinates. Each message leaves the pen normal,
// font 0 at size 12 and the caller's port current.
//
// The graphics definition keeps the record of the menu whose message it handles (stc_MyMenu) and the menu
// rectangle of the last draw (stc_MenuRect), which finding and hiliting use: it serves one menu at a time.
// The scrollable definition caches the calc callback's sizes for the last menu it served (stCurrentMenu):
// they are asked again only when a message comes for another menu.
#include "shell/CustomMenus.h"
#include "shell/CustomMenusPrivate.h"

#include "shell/ShellUtilities.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/events/Events.h"
#include "toolbox/gestalt/Gestalt.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <new>

namespace {

// The head of the registry: the newest record.
CustomMenuRec* gHeadOfLinkList_MenuType = nullptr;

}  // namespace

namespace custom_menus {

int16_t Clamp16(int32_t v) { return int16_t(std::clamp<int32_t>(v, -32768, 32767)); }

// The area a pop-up may take: the rectangle the Menu Manager sends with the message when it sends one, else
// the main screen.
Rect PopUpArea(const Rect* sent)
{
    if (sent && MenuManagerSendsBoundsToDefProc() && !EmptyRect(sent))
        return *sent;
    Rect screen{};
    GetDeviceRect(GetMainDevice(), &screen);
    return screen;
}

// The largest height a menu may have when the Menu Manager sends none: the main screen below the menu bar,
// less 10.
int16_t LargestHeight(Point limits)
{
    if (MenuManagerSendsBoundsToDefProc() && limits.v > 0)
        return limits.v;
    Rect screen{};
    GetDeviceRect(GetMainDevice(), &screen);
    return int16_t(screen.bottom - GetMBarHeight() - 10);
}

// Brings the menu's item count to count by appending empty items or deleting items from the end.
void FitItemCount(MenuRef menu, int16_t count)
{
    const unsigned char empty[1] = {0};
    while (CountMenuItems(menu) < UInt16(std::max<int16_t>(count, 0)))
        AppendMenuItemText(menu, empty);
    while (CountMenuItems(menu) > UInt16(std::max<int16_t>(count, 0)))
        DeleteMenuItem(menu, MenuItemIndex(CountMenuItems(menu)));
}

// Before a definition takes a menu: a menu with this definition keeps its record (answered, for new
// callbacks); one with another custom definition lets it go first, so that the dispose message that
// definition then hears frees its own record and no other.
CustomMenuRec* RecordToReuse(MenuRef menu, MenuDefUPP definition)
{
    CustomMenuRec* existing = Find_MyMenu(menu);
    if (!existing)
        return nullptr;
    MenuDefSpec current;
    if (GetMenuDefinition(menu, &current) == noErr && current.defProc == definition)
        return existing;
    SetMenuDefinition(menu, nullptr);
    if (CustomMenuRec* stray = Find_MyMenu(menu)) {   // a record no definition owned
        Remove_MyMenu(stray);
        delete stray;
    }
    return nullptr;
}

// The record a definition takes a menu with: the one it has (fresh false) or a new one (fresh true, not yet
// registered), holding the client's callbacks, reserved 0 and a pop-up pending; null without memory.
CustomMenuRec* TakeRecord(MenuRef menu, MenuDefUPP definition, CustomMenuDrawProc draw, CustomMenuCalcProc calc,
                          CustomMenuEnableProc enable, bool* fresh)
{
    CustomMenuRec* record = RecordToReuse(menu, definition);
    *fresh = record == nullptr;
    if (*fresh) {
        record = new (std::nothrow) CustomMenuRec{};
        if (!record)
            return nullptr;
        record->menu = menu;
    }
    record->drawProc = draw;
    record->calcProc = calc;
    record->enableProc = enable;
    record->reserved = 0;
    record->popUpPending = 1;
    return record;
}

SavedClip::SavedClip() : saved_(NewRgn())
{
    if (saved_)
        GetClip(saved_);
}

SavedClip::~SavedClip()
{
    if (!saved_)
        return;
    SetClip(saved_);
    DisposeRgn(saved_);
}

}  // namespace custom_menus

namespace {

using namespace custom_menus;

// The theme calls back with a 32-bit value only: the context of the item being drawn is kept here for the
// length of the call.
CustomMenuItemContext gDrawingItem;

// ---- Graphics definition -------------------------------------------------------------------------------

CustomMenuRec* stc_MyMenu = nullptr;
Rect stc_MenuRect = {0, 0, 0, 0};

Rect GraphicsItemRect(const CustomMenuRec* record, int16_t item)
{
    Rect r{0, 0, 0, 0};
    if (record && record->rectProc)
        record->rectProc(record->menu, &stc_MenuRect, &r, item);
    return r;
}

bool GraphicsItemEnabled(const CustomMenuRec* record, int16_t item)
{
    return !record->enableProc || record->enableProc(record->menu, item) != 0;
}

// The theme's item callback: the item's own rectangle (not the theme's bounds), clipped to, then the
// client's draw callback.
void ItemDrawingProc(const Rect*, int16_t, Boolean, uint32_t)
{
    CustomMenuRec* record = stc_MyMenu;
    if (!record || !record->drawProc)
        return;
    const Rect r = GraphicsItemRect(record, gDrawingItem.item);
    ClipRect(&r);
    record->drawProc(gDrawingItem.menu, &r, gDrawingItem.item, &gDrawingItem);
}

void ItemHiliteProc(const Rect*, int16_t, Boolean, uint32_t)
{
    CustomMenuRec* record = stc_MyMenu;
    if (!record || !record->hiliteProc)
        return;
    const Rect r = GraphicsItemRect(record, gDrawingItem.item);
    ClipRect(&r);
    record->hiliteProc(gDrawingItem.menu, &r, gDrawingItem.item, gDrawingItem.state == 1 ? 1 : 0);
}

void GraphicsDraw(MenuRef menu, CustomMenuRec* record, const MenuDrawData* draw)
{
    CGContext* context = draw ? draw->context : nullptr;
    const int16_t vTop = Clamp16(draw ? draw->trackingData.virtualMenuTop : stc_MenuRect.top);
    const int16_t vBottom = Clamp16(draw ? draw->trackingData.virtualMenuBottom : stc_MenuRect.bottom);
    SavedClip clip;
    ClipRect(&stc_MenuRect);
    DoEraseMenuBackground(menu, &stc_MenuRect, context);
    DrawThemeMenuBackground(&stc_MenuRect, kThemeMenuTypePullDown);
    const int16_t count = int16_t(CountMenuItems(menu));
    for (int16_t item = 1; item <= count; ++item) {
        const int16_t state = GraphicsItemEnabled(record, item) ? kThemeMenuActive : kThemeMenuDisabled;
        gDrawingItem = CustomMenuItemContext{menu, context, item, state, record};
        const Rect r = GraphicsItemRect(record, item);
        DrawThemeMenuItem(&stc_MenuRect, &r, vTop, vBottom, ThemeMenuState(state), kThemeMenuItemPlain,
                          ItemDrawingProc, 0);
    }
    gDrawingItem = CustomMenuItemContext{};
}

void GraphicsFindItem(MenuRef, CustomMenuRec* record, Point hit, MenuTrackingData* t)
{
    const int16_t count = int16_t(CountMenuItems(record->menu));
    for (int16_t item = 1; item <= count; ++item) {
        const Rect r = GraphicsItemRect(record, item);
        if (!PtInRect(hit, &r))
            continue;
        t->itemUnderMouse = MenuItemIndex(item);
        t->itemRect = r;
        t->itemSelected = GraphicsItemEnabled(record, item) ? MenuItemIndex(item) : MenuItemIndex(0);
        return;
    }
    t->itemSelected = 0;
    t->itemUnderMouse = 0;
    t->itemRect = Rect{0, 0, 0, 0};
}

void GraphicsHiliteItem(MenuRef menu, CustomMenuRec* record, const MenuHiliteData* data)
{
    MenuTrackingData tracking{};
    if (GetMenuTrackingData(menu, &tracking) != noErr)
        return;   // not being tracked
    SavedClip clip;
    const int16_t vTop = Clamp16(tracking.virtualMenuTop), vBottom = Clamp16(tracking.virtualMenuBottom);
    const int16_t count = int16_t(CountMenuItems(menu));
    const auto hilite = [&](MenuItemIndex item, ThemeMenuState state, bool erase) {
        if (item < 1 || item > MenuItemIndex(count))
            return;
        const Rect r = GraphicsItemRect(record, int16_t(item));
        ClipRect(&r);
        if (erase)
            DoEraseMenuBackground(menu, &r, data->context);
        gDrawingItem = CustomMenuItemContext{menu, data->context, int16_t(item), int16_t(state), record};
        DrawThemeMenuItem(&stc_MenuRect, &r, vTop, vBottom, state, kThemeMenuItemPlain, ItemHiliteProc, 0);
    };
    hilite(data->previousItem, kThemeMenuActive, true);
    hilite(data->newItem, kThemeMenuSelected, false);
    gDrawingItem = CustomMenuItemContext{};
}

void GraphicsSize(MenuRef menu, CustomMenuRec* record, Point limits)
{
    int16_t largestWidth = limits.h;
    if (!MenuManagerSendsBoundsToDefProc() || largestWidth <= 0) {
        Rect screen{};
        GetDeviceRect(GetMainDevice(), &screen);
        largestWidth = int16_t(screen.right - screen.left);
    }
    int16_t count = 0, height = 0, width = 0;
    if (record->calcProc)
        record->calcProc(menu, &count, &height, &width);
    SetMenuHeight(menu, std::min(height, LargestHeight(limits)));
    SetMenuWidth(menu, std::min(width, largestWidth));
}

}  // namespace

Rect custom_menus::PlacePopUp(MenuRef menu, const Rect* sent, Point hit)
{
    const Rect area = PopUpArea(sent);
    const int32_t h = GetMenuHeight(menu), w = GetMenuWidth(menu);
    const int32_t ah = area.bottom - area.top, aw = area.right - area.left;
    int32_t top = hit.h, bottom = top + h, left = hit.v, right = left + w;
    if (h < ah) {
        if (top < area.top) {
            bottom += area.top - top;
            top = area.top;
        }
        if (bottom > area.bottom) {
            top -= bottom - area.bottom;
            bottom = area.bottom;
        }
    }
    if (w < aw) {
        if (left < area.left) {
            right += area.left - left;
            left = area.left;
        }
        if (right > area.right) {
            left -= right - area.right;
            right = area.right;
        }
    }
    if (h > ah) {
        top = area.top;
        bottom = area.bottom;
    }
    if (w > aw) {
        left = area.left;
        right = area.right;
    }
    return Rect{Clamp16(top), Clamp16(left), Clamp16(bottom), Clamp16(right)};
}

namespace {

// The requested top comes in the point's horizontal field, the left in its vertical one.
void GraphicsPopSize(MenuRef menu, CustomMenuRec* record, Rect* menuRect, Point hit, SInt16* whichItem)
{
    record->popUpPending = 0;
    *menuRect = PlacePopUp(menu, menuRect, hit);
    if (whichItem)
        *whichItem = menuRect->top;
}

// ---- Scrollable definition -----------------------------------------------------------------------------

MenuRef stCurrentMenu;
int16_t stCurrentNumMenuItems = 0;
int16_t stCurrentMenuWidth = 0;
int16_t stCurrentMenuItemHeight = 1;

void RefreshSizes(MenuRef menu, const CustomMenuRec* record)
{
    if (menu == stCurrentMenu)
        return;
    stCurrentMenu = menu;
    int16_t count = 0, width = 0, height = 0;
    if (record->calcProc)
        record->calcProc(menu, &count, &width, &height);
    stCurrentNumMenuItems = std::max<int16_t>(count, 0);
    stCurrentMenuWidth = std::max<int16_t>(width, 1);
    stCurrentMenuItemHeight = std::max<int16_t>(height, 1);
}

// Where the items stack from: the tracked menu's virtual top while it is open, else the rectangle's top.
int32_t ItemsTop(MenuRef menu, const Rect& menuRect)
{
    MenuTrackingData data{};
    return GetMenuTrackingData(menu, &data) == noErr ? data.virtualMenuTop : menuRect.top;
}

// Item i's cell stacked from top: the client's width from the menu's left, or the menu's whole width (for
// finding the item under the mouse).
Rect ItemCell(const Rect& menuRect, int32_t top, int16_t item, bool wholeWidth)
{
    const int32_t t = top + int32_t(item - 1) * stCurrentMenuItemHeight;
    return Rect{Clamp16(t), menuRect.left, Clamp16(t + stCurrentMenuItemHeight),
                wholeWidth ? menuRect.right : Clamp16(menuRect.left + stCurrentMenuWidth)};
}

bool HasNoBackground()
{
    static const bool answer = [] {
        int32_t version = 0;
        return Gestalt(FOUR_CHAR_CODE("sysv"), &version) == noErr && version >= 0x1000;
    }();
    return answer;
}

ThemeMenuItemType GetItemType(MenuRef menu, int16_t item, bool erase)
{
    ThemeMenuItemType type = item == 1 ? kThemeMenuItemAtTop
                             : item == stCurrentNumMenuItems ? kThemeMenuItemAtBottom
                                                             : kThemeMenuItemPlain;
    UInt16 menuType = kThemeMenuTypePullDown;
    GetMenuType(menu, &menuType);
    if (menuType == kThemeMenuTypeHierarchical)
        type |= kThemeMenuItemHierBackground;
    type |= kThemeMenuItemPopUpBackground;
    if (!erase && HasNoBackground())
        type |= kThemeMenuItemNoBackground;
    return type;
}

// The client draws the item's own cell, whatever bounds the theme computes inside it.
Rect gScrollableCell = {0, 0, 0, 0};

void ScrollableItemDrawingProc(const Rect*, int16_t, Boolean, uint32_t)
{
    CustomMenuRec* record = gDrawingItem.record;
    if (record && record->drawProc) {
        const Rect r = gScrollableCell;
        record->drawProc(gDrawingItem.menu, &r, gDrawingItem.item, &gDrawingItem);
    }
}

void DrawItem(MenuRef menu, CustomMenuRec* record, const Rect& menuRect, const Rect& cell, int16_t item, bool chosen,
              int32_t vTop, int32_t vBottom, bool erase, CGContext* context)
{
    const bool enabled = !record->enableProc || record->enableProc(menu, item) != 0;
    const int16_t state = !enabled ? kThemeMenuDisabled : chosen ? kThemeMenuSelected : kThemeMenuActive;
    if (erase)
        DoEraseMenuBackground(menu, &cell, context);
    gDrawingItem = CustomMenuItemContext{menu, context, item, state, record};
    gScrollableCell = cell;
    DrawThemeMenuItem(&menuRect, &cell, Clamp16(vTop), Clamp16(vBottom), ThemeMenuState(state),
                      GetItemType(menu, item, erase), ScrollableItemDrawingProc, 0);
    gDrawingItem = CustomMenuItemContext{};
}

void DrawScrollArrow(MenuRef menu, const Rect& menuRect, bool up, int32_t vTop, int32_t vBottom, CGContext* context)
{
    const int16_t h = stCurrentMenuItemHeight;
    const Rect arrow = up ? Rect{menuRect.top, menuRect.left, Clamp16(menuRect.top + h), menuRect.right}
                          : Rect{Clamp16(menuRect.bottom - h), menuRect.left, menuRect.bottom, menuRect.right};
    UInt16 menuType = kThemeMenuTypePullDown;
    GetMenuType(menu, &menuType);
    ThemeMenuItemType type = up ? kThemeMenuItemScrollUpArrow : kThemeMenuItemScrollDownArrow;
    if (menuType == kThemeMenuTypeHierarchical)
        type |= kThemeMenuItemHierBackground;
    else if (menuType == kThemeMenuTypePopUp)
        type |= kThemeMenuItemPopUpBackground;
    DoEraseMenuBackground(menu, &arrow, context);
    DrawThemeMenuItem(&menuRect, &arrow, Clamp16(vTop), Clamp16(vBottom),
                      IsMenuItemEnabled(menu, 0) ? kThemeMenuActive : kThemeMenuDisabled, type, nullptr, 0);
}

// The menu less the arrows it shows: the top item height while content lies above, the bottom one while
// content lies below.
Rect LiveArea(const Rect& menuRect, int32_t vTop, int32_t vBottom)
{
    Rect live = menuRect;
    if (vTop < menuRect.top)
        live.top = Clamp16(live.top + stCurrentMenuItemHeight);
    if (vBottom > menuRect.bottom)
        live.bottom = Clamp16(live.bottom - stCurrentMenuItemHeight);
    return live;
}

void MenuDraw(MenuRef menu, CustomMenuRec* record, MenuDrawData* draw, const Rect& menuRect)
{
    UInt16 type = kThemeMenuTypePullDown;
    GetMenuType(menu, &type);
    RefreshSizes(menu, record);
    CGContext* context = draw ? draw->context : nullptr;
    const int32_t vTop = draw ? draw->trackingData.virtualMenuTop : ItemsTop(menu, menuRect);
    Rect r = ItemCell(menuRect, vTop, 1, false);
    if (r.top > menuRect.top) {
        const Rect above = {menuRect.top, menuRect.left, r.top, menuRect.right};
        DrawThemeMenuBackground(&above, type);
    }
    const int16_t count = int16_t(CountMenuItems(menu));
    int32_t vBottom = r.top;
    int32_t top = vTop;
    for (int16_t item = 1; item <= count; ++item) {
        const int32_t bottom = top + stCurrentMenuItemHeight;
        if (bottom > menuRect.top && top < menuRect.bottom) {
            const Rect cell = ItemCell(menuRect, vTop, item, false);
            DrawItem(menu, record, menuRect, cell, item, false, vTop, vTop + int32_t(count) * stCurrentMenuItemHeight,
                     false, context);
        }
        vBottom = bottom;
        top = bottom;
    }
    if (draw)
        draw->trackingData.virtualMenuBottom = vBottom;
    if (vBottom < menuRect.bottom) {
        const Rect below = {Clamp16(vBottom), menuRect.left, menuRect.bottom, menuRect.right};
        DrawThemeMenuBackground(&below, type);
    }
    if (vTop < menuRect.top)
        DrawScrollArrow(menu, menuRect, true, vTop, vBottom, context);
    if (vBottom > menuRect.bottom)
        DrawScrollArrow(menu, menuRect, false, vTop, vBottom, context);
}

void MenuSize(MenuRef menu, CustomMenuRec* record, Point limits)
{
    RefreshSizes(menu, record);
    FitItemCount(menu, stCurrentNumMenuItems);
    const int32_t height = std::min<int32_t>(int32_t(stCurrentNumMenuItems) * stCurrentMenuItemHeight,
                                             LargestHeight(limits));
    SetMenuWidth(menu, stCurrentMenuWidth);
    SetMenuHeight(menu, int16_t(height));
}

// The pop-up's place: item k's cell at the requested point (P its top, L its left), the menu then moved into
// the area by whole items so that the content stays aligned with its edges. *whichItem answers the top of
// the content (the virtual top), above the menu's top when items are scrolled out of view.
void MenuPopSize(MenuRef menu, CustomMenuRec* record, Rect* menuRect, int16_t L, int16_t P, SInt16* whichItem)
{
    RefreshSizes(menu, record);
    const Rect area = PopUpArea(menuRect);
    const int32_t h = stCurrentMenuItemHeight;
    const int16_t k = whichItem && *whichItem >= 1 ? *whichItem : int16_t(1);
    const int32_t offset = int32_t(k - 1) * h;
    const int32_t height = GetMenuHeight(menu);   // computed again when no longer valid
    int32_t top = P - offset, bottom = P + height - offset;
    int32_t left = L, right = L + stCurrentMenuWidth;
    if (whichItem)
        *whichItem = Clamp16(top);
    const int32_t areaHeight = area.bottom - area.top;
    if (bottom - top > areaHeight - h)
        bottom = top + areaHeight - h;
    if (top < area.top) {
        const int32_t move = ((area.top - top) / h + 1) * h;
        top += move;
        bottom += move;
    }
    if (bottom > area.bottom) {
        const int32_t move = ((bottom - area.bottom) / h + 1) * h;
        top -= move;
        bottom -= move;
    }
    left = std::max<int32_t>(left, area.left);
    right = std::min<int32_t>(right, area.right);
    bottom = top + ((bottom - top) / h) * h;
    *menuRect = Rect{Clamp16(top), Clamp16(left), Clamp16(bottom), Clamp16(right)};
}

// Scrolls by one item while the pointer rests on an arrow: the image moved by the item height, the item
// that comes into view drawn, then a wait of 1 tick on the arrow's outer half, 10 on its inner half.
void AutoScroll(MenuRef menu, CustomMenuRec* record, const Rect& menuRect, Point hit, MenuItemIndex previous,
                MenuTrackingData* t)
{
    const int32_t h = stCurrentMenuItemHeight;
    Rect scrollArea = menuRect;
    int32_t s = 0;
    uint32_t delay = 0;
    const bool upArrow = t->virtualMenuTop < menuRect.top, downArrow = t->virtualMenuBottom > menuRect.bottom;
    if (upArrow) {
        scrollArea.top = Clamp16(scrollArea.top + h);
        if (hit.v < menuRect.top + h) {
            s = h;
            delay = hit.v < menuRect.top + h / 2 ? 1 : 10;
        }
    }
    if (downArrow) {
        scrollArea.bottom = Clamp16(scrollArea.bottom - h);
        if (hit.v >= menuRect.bottom - h) {
            s = -h;
            delay = hit.v >= menuRect.bottom - h / 2 ? 1 : 10;
        }
    }
    MenuTrackingData current{};
    if (s == 0 || GetMenuTrackingData(menu, &current) != noErr)
        return;
    if (previous) {
        const Rect cell = ItemCell(menuRect, t->virtualMenuTop, int16_t(previous), false);
        SavedClip clip;
        ClipRect(&scrollArea);
        DrawItem(menu, record, menuRect, cell, int16_t(previous), false, t->virtualMenuTop, t->virtualMenuBottom, true,
                 nullptr);
    }
    ScrollRect(&scrollArea, 0, int16_t(s), nullptr);
    t->virtualMenuTop += s;
    t->virtualMenuBottom += s;
    // The item that comes into view lies where the arrow was, moved by the scroll.
    const Rect arrow = s < 0 ? Rect{Clamp16(menuRect.bottom - h), menuRect.left, menuRect.bottom, menuRect.right}
                             : Rect{menuRect.top, menuRect.left, Clamp16(menuRect.top + h), menuRect.right};
    const auto drawScrolledItem = [&](int32_t cellTop) {
        const int32_t item = (cellTop - t->virtualMenuTop) / h + 1;
        if (item < 1 || item > stCurrentNumMenuItems)
            return;
        const Rect cell = ItemCell(menuRect, t->virtualMenuTop, int16_t(item), false);
        DrawItem(menu, record, menuRect, cell, int16_t(item), false, t->virtualMenuTop, t->virtualMenuBottom, true,
                 nullptr);
    };
    drawScrolledItem(arrow.top + s);
    if (s < 0 && t->virtualMenuTop < menuRect.top)
        DrawScrollArrow(menu, menuRect, true, t->virtualMenuTop, t->virtualMenuBottom, nullptr);
    if (s > 0 && t->virtualMenuBottom > menuRect.bottom)
        DrawScrollArrow(menu, menuRect, false, t->virtualMenuTop, t->virtualMenuBottom, nullptr);
    // The last (or first) item reached: its arrow goes, and the item it covered shows.
    if (s < 0 && t->virtualMenuBottom <= menuRect.bottom)
        drawScrolledItem(arrow.top);
    if (s > 0 && t->virtualMenuTop >= menuRect.top)
        drawScrolledItem(arrow.top);
    Delay(delay, nullptr);
}

void MenuFindItem(MenuRef menu, CustomMenuRec* record, const Rect& menuRect, Point hit, MenuTrackingData* t)
{
    const MenuItemIndex previous = t->itemSelected;
    RefreshSizes(menu, record);
    t->itemSelected = 0;
    t->itemUnderMouse = 0;
    t->itemRect = Rect{0, 0, 0, 0};
    const Rect live = LiveArea(menuRect, t->virtualMenuTop, t->virtualMenuBottom);
    if (!PtInRect(hit, &live)) {
        AutoScroll(menu, record, menuRect, hit, previous, t);
        return;
    }
    for (int16_t item = 1; item <= stCurrentNumMenuItems; ++item) {
        const Rect cell = ItemCell(menuRect, t->virtualMenuTop, item, true);
        if (!PtInRect(hit, &cell))
            continue;
        t->itemUnderMouse = MenuItemIndex(item);
        t->itemRect = cell;
        if (!record->enableProc || record->enableProc(menu, item))
            t->itemSelected = MenuItemIndex(item);
        return;
    }
}

void MenuHiliteItem(MenuRef menu, CustomMenuRec* record, const Rect& menuRect, const MenuHiliteData* data)
{
    MenuTrackingData tracking{};
    if (GetMenuTrackingData(menu, &tracking) != noErr)
        return;   // not being tracked
    RefreshSizes(menu, record);
    SavedClip clip;
    const Rect live = LiveArea(menuRect, tracking.virtualMenuTop, tracking.virtualMenuBottom);
    ClipRect(&live);   // never over the arrows
    for (const auto& [item, chosen] : {std::pair{data->previousItem, false}, std::pair{data->newItem, true}}) {
        if (item < 1 || item > MenuItemIndex(stCurrentNumMenuItems))
            continue;
        const Rect cell = ItemCell(menuRect, tracking.virtualMenuTop, int16_t(item), false);
        DrawItem(menu, record, menuRect, cell, int16_t(item), chosen, tracking.virtualMenuTop,
                 tracking.virtualMenuBottom, true, data->context);
    }
}

}  // namespace

CustomMenuRec* Find_MyMenu(MenuRef menu)
{
    for (CustomMenuRec* record = gHeadOfLinkList_MenuType; record; record = record->next)
        if (record->menu == menu)
            return record;
    return nullptr;
}

void Insert_MyMenu(CustomMenuRec* record)
{
    if (!record || Find_MyMenu(record->menu))
        return;
    record->prev = nullptr;
    record->next = gHeadOfLinkList_MenuType;
    if (gHeadOfLinkList_MenuType)
        gHeadOfLinkList_MenuType->prev = record;
    gHeadOfLinkList_MenuType = record;
}

void Remove_MyMenu(CustomMenuRec* record)
{
    if (!record)
        return;
    if (gHeadOfLinkList_MenuType == record)
        gHeadOfLinkList_MenuType = record->next;
    if (record->prev)
        record->prev->next = record->next;
    if (record->next)
        record->next->prev = record->prev;
    record->next = record->prev = nullptr;
}

void DoCGContextClearRect(CGContext* context, const Rect* rect)
{
    if (!context || !rect)
        return;
    GrafPtr port = nullptr;
    GetPort(&port);
    Rect bounds{};
    if (port)
        GetPortBounds(port, &bounds);
    const CGRect r = CGRectMake(rect->left, (bounds.bottom - bounds.top) - rect->bottom, rect->right - rect->left,
                                rect->bottom - rect->top);
    CGContextClearRect(context, r);
}

void DoEraseMenuBackground(MenuRef menu, const Rect* rect, CGContext* context)
{
    if (!rect)
        return;
    if (EraseMenuBackground(menu, rect, context) == noErr)
        return;
    if (context) {
        DoCGContextClearRect(context, rect);
        return;
    }
    const RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&white);
    EraseRect(rect);
}

void GraphicsMDEF(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem)
{
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    stc_MyMenu = Find_MyMenu(menu);
    if (CustomMenuRec* record = stc_MyMenu) {
        switch (message) {
        case kMenuDrawMsg:
            if (menuRect) {
                stc_MenuRect = *menuRect;
                GraphicsDraw(menu, record, reinterpret_cast<const MenuDrawData*>(whichItem));
            }
            break;
        case kMenuSizeMsg:
            GraphicsSize(menu, record, hitPt);
            break;
        case kMenuPopUpMsg:
            if (menuRect)
                GraphicsPopSize(menu, record, menuRect, hitPt, whichItem);
            break;
        case kMenuCalcItemMsg:
            if (menuRect && whichItem) {
                Rect r{0, 0, 0, 0};
                if (record->rectProc)
                    record->rectProc(menu, menuRect, &r, *whichItem);
                *menuRect = r;
            }
            break;
        case kMenuThemeSavvyMsg:
            if (whichItem)
                *whichItem = kThemeSavvyMenuResponse;
            break;
        case kMenuInitMsg:
            stc_MyMenu = Find_MyMenu(menu);
            break;
        case kMenuDisposeMsg:
            Remove_MyMenu(record);
            delete record;
            stc_MyMenu = nullptr;
            break;
        case kMenuFindItemMsg:
            if (whichItem)
                GraphicsFindItem(menu, record, hitPt, reinterpret_cast<MenuTrackingData*>(whichItem));
            break;
        case kMenuHiliteItemMsg:
            if (whichItem)
                GraphicsHiliteItem(menu, record, reinterpret_cast<const MenuHiliteData*>(whichItem));
            break;
        default:
            break;
        }
    }
    PenNormal();
    TextFont(0);
    TextSize(12);
    SetPort(savedPort);
}

OSStatus MakeGraphicsMenu(MenuRef menu, CustomMenuDrawProc draw, CustomMenuCalcProc calc, CustomMenuEnableProc enable,
                          CustomMenuHiliteProc hilite, CustomMenuRectProc rect)
{
    if (!IsValidMenu(menu))
        return menuInvalidErr;
    bool fresh = false;
    CustomMenuRec* record = TakeRecord(menu, GraphicsMDEF, draw, calc, enable, &fresh);
    if (!record)
        return memFullErr;
    record->hiliteProc = hilite;
    record->rectProc = rect;
    if (fresh) {
        Insert_MyMenu(record);
        MenuDefSpec spec;
        spec.defProc = GraphicsMDEF;
        SetMenuDefinition(menu, &spec);
    }
    int16_t count = 0, height = 0, width = 0;
    if (calc)
        calc(menu, &count, &height, &width);
    SetMenuHeight(menu, height);
    SetMenuWidth(menu, width);
    FitItemCount(menu, count);
    CalcMenuSize(menu);
    return noErr;
}

void MenuMDEF(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem)
{
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    if (CustomMenuRec* record = Find_MyMenu(menu)) {
        switch (message) {
        case kMenuDrawMsg:
            if (menuRect)
                MenuDraw(menu, record, reinterpret_cast<MenuDrawData*>(whichItem), *menuRect);
            break;
        case kMenuSizeMsg:
            MenuSize(menu, record, hitPt);
            break;
        case kMenuPopUpMsg:
            if (menuRect)
                MenuPopSize(menu, record, menuRect, hitPt.v, hitPt.h, whichItem);
            break;
        case kMenuCalcItemMsg:
            if (menuRect && whichItem) {
                RefreshSizes(menu, record);
                *menuRect = ItemCell(*menuRect, ItemsTop(menu, *menuRect), *whichItem, false);
            }
            break;
        case kMenuThemeSavvyMsg:
            if (whichItem)
                *whichItem = kThemeSavvyMenuResponse;
            break;
        case kMenuInitMsg:
            if (whichItem)
                *whichItem = noErr;
            break;
        case kMenuDisposeMsg:
            Remove_MyMenu(record);
            delete record;
            break;
        case kMenuFindItemMsg:
            if (menuRect && whichItem)
                MenuFindItem(menu, record, *menuRect, hitPt, reinterpret_cast<MenuTrackingData*>(whichItem));
            break;
        case kMenuHiliteItemMsg:
            if (menuRect && whichItem)
                MenuHiliteItem(menu, record, *menuRect, reinterpret_cast<const MenuHiliteData*>(whichItem));
            break;
        default:
            break;
        }
    }
    PenNormal();
    TextFont(0);
    TextSize(12);
    SetPort(savedPort);
}

void MakeScrollableMenu(MenuRef menu, CustomMenuDrawProc draw, CustomMenuCalcProc calc, CustomMenuEnableProc enable)
{
    if (!IsValidMenu(menu))
        return;
    bool fresh = false;
    CustomMenuRec* record = TakeRecord(menu, MenuMDEF, draw, calc, enable, &fresh);
    if (!record)
        return;
    if (menu == stCurrentMenu)
        stCurrentMenu = MenuRef();   // new callbacks: their sizes are asked again
    if (fresh) {
        Insert_MyMenu(record);
        MenuDefSpec spec;
        spec.defProc = MenuMDEF;
        SetMenuDefinition(menu, &spec);
    }
    CalcMenuSize(menu);
}
