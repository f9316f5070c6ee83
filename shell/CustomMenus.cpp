// CustomMenus.cpp - the application's own menu definitions (see the header).
#include "shell/CustomMenus.h"

#include "shell/MenuBar.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>

namespace {

// The head of the registry: the newest record.
CustomMenuRec* gHeadOfLinkList_MenuType = nullptr;

struct ScrollableSize {
    int16_t count = 0, width = 0, itemHeight = 0;
};

// The client's sizes, asked afresh at every message (a client may change them between two pop-ups).
ScrollableSize SizesOf(MenuRef menu, const CustomMenuRec* record)
{
    ScrollableSize size;
    if (record && record->calcProc)
        record->calcProc(menu, &size.count, &size.width, &size.itemHeight);
    size.count = std::max<int16_t>(size.count, 0);
    size.itemHeight = std::max<int16_t>(size.itemHeight, 1);
    size.width = std::max<int16_t>(size.width, 1);
    return size;
}

// Where the items stack from: the tracked menu's virtual top while it is open, else the rectangle's top.
int32_t ItemsTop(MenuRef menu, const Rect& menuRect)
{
    MenuTrackingData data{};
    return GetMenuTrackingData(menu, &data) == noErr ? data.virtualMenuTop : menuRect.top;
}

// Item i's cell: full item height from the virtual top, the client's width from the menu's left (or the
// menu's whole width, for finding the item under the mouse).
Rect ItemCell(const Rect& menuRect, int32_t top, const ScrollableSize& size, int16_t item, bool wholeWidth)
{
    const int32_t t = top + int32_t(item - 1) * size.itemHeight;
    return Rect{int16_t(std::clamp<int32_t>(t, -32768, 32767)), menuRect.left,
                int16_t(std::clamp<int32_t>(t + size.itemHeight, -32768, 32767)),
                wholeWidth ? menuRect.right : int16_t(menuRect.left + size.width)};
}

// The screen area a menu may take: the main screen below the menu bar.
Rect MenuArea()
{
    Rect screen{};
    GetDeviceRect(GetMainDevice(), &screen);
    screen.top = int16_t(screen.top + GetMBarHeight());
    return screen;
}

void DrawItem(MenuRef menu, CustomMenuRec* record, const Rect& menuRect, const Rect& cell, int16_t item, bool chosen,
              void* context)
{
    const bool enabled = !record->enableProc || record->enableProc(menu, item) != 0;
    CustomMenuItemContext itemContext{menu, context, item, int16_t(!enabled ? 3 : chosen ? 1 : 0), record};
    const ThemeMenuState state = !enabled ? kThemeMenuDisabled : chosen ? kThemeMenuSelected : kThemeMenuActive;
    // The theme paints the cell (highlighted when chosen); the client draws the item over it.
    DrawThemeMenuItem(&menuRect, &cell, menuRect.top, menuRect.bottom, state, kThemeMenuItemPlain, nullptr, 0);
    if (record->drawProc)
        record->drawProc(menu, &cell, item, &itemContext);
}

void ScrollableSizeMessage(MenuRef menu, CustomMenuRec* record, Point limits)
{
    const ScrollableSize size = SizesOf(menu, record);
    const int16_t largest = limits.v > 0 ? limits.v : int16_t(MenuArea().bottom - 10);
    // The menu's items are as many as the client counts, so the Menu Manager's choice is the item number.
    while (CountMenuItems(menu) < UInt16(size.count)) {
        const unsigned char empty[1] = {0};
        AppendMenuItemText(menu, empty);
    }
    while (CountMenuItems(menu) > UInt16(size.count))
        DeleteMenuItem(menu, MenuItemIndex(CountMenuItems(menu)));
    const int32_t height = std::min<int32_t>(int32_t(size.count) * size.itemHeight, largest);
    SetMenuWidth(menu, size.width);
    SetMenuHeight(menu, int16_t(height));
}

// The pop-up's place: item k's cell at the requested point (hit.h its top, hit.v its left), the menu then
// moved by whole items into the screen area.
void ScrollablePopUp(MenuRef menu, CustomMenuRec* record, Rect* menuRect, Point hit, SInt16* whichItem)
{
    const ScrollableSize size = SizesOf(menu, record);
    const Rect area = MenuArea();
    const int16_t k = whichItem && *whichItem >= 1 ? *whichItem : int16_t(1);
    const int32_t h = size.itemHeight;
    int32_t top = hit.h - int32_t(k - 1) * h;
    const int32_t height = std::min<int32_t>(int32_t(size.count) * h, std::max<int32_t>(area.bottom - area.top - h, h));
    int32_t bottom = top + height;
    if (top < area.top) {
        const int32_t move = ((area.top - top + h - 1) / h) * h;
        top += move;
        bottom += move;
    }
    if (bottom > area.bottom) {
        const int32_t move = ((bottom - area.bottom + h - 1) / h) * h;
        top -= move;
        bottom -= move;
    }
    int32_t left = hit.v, right = hit.v + size.width;
    left = std::max<int32_t>(left, area.left);
    right = std::min<int32_t>(right, area.right);
    *menuRect = Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
    if (whichItem)
        *whichItem = int16_t(top);
}

void ScrollableDraw(MenuRef menu, CustomMenuRec* record, const Rect& menuRect, void* drawData)
{
    UInt16 type = kThemeMenuTypePopUp;
    GetMenuType(menu, &type);
    DrawThemeMenuBackground(&menuRect, type);
    const ScrollableSize size = SizesOf(menu, record);
    auto* data = static_cast<MenuDrawData*>(drawData);
    const int32_t top = data ? data->trackingData.virtualMenuTop : menuRect.top;
    MenuTrackingData tracking{};
    const MenuItemIndex chosen = GetMenuTrackingData(menu, &tracking) == noErr ? tracking.itemSelected : 0;
    for (int16_t item = 1; item <= size.count; ++item) {
        const Rect cell = ItemCell(menuRect, top, size, item, false);
        if (cell.bottom > menuRect.top && cell.top < menuRect.bottom)
            DrawItem(menu, record, menuRect, cell, item, chosen == MenuItemIndex(item), data ? data->context : nullptr);
    }
    if (data)
        data->trackingData.virtualMenuBottom = top + int32_t(size.count) * size.itemHeight;
}

void ScrollableFindItem(MenuRef menu, CustomMenuRec* record, const Rect& menuRect, Point hit, MenuTrackingData* t)
{
    t->itemSelected = 0;
    t->itemUnderMouse = 0;
    t->itemRect = Rect{0, 0, 0, 0};
    if (!PtInRect(hit, &menuRect))
        return;
    const ScrollableSize size = SizesOf(menu, record);
    const int32_t top = ItemsTop(menu, menuRect);
    for (int16_t item = 1; item <= size.count; ++item) {
        const Rect cell = ItemCell(menuRect, top, size, item, true);
        if (!PtInRect(hit, &cell))
            continue;
        t->itemUnderMouse = MenuItemIndex(item);
        t->itemRect = cell;
        if (!record->enableProc || record->enableProc(menu, item))
            t->itemSelected = MenuItemIndex(item);
        return;
    }
}

void ScrollableHilite(MenuRef menu, CustomMenuRec* record, const Rect& menuRect, const MenuHiliteData* data)
{
    MenuTrackingData tracking{};
    if (GetMenuTrackingData(menu, &tracking) != noErr)
        return;   // not being tracked
    const ScrollableSize size = SizesOf(menu, record);
    for (const auto& [item, chosen] : {std::pair{data->previousItem, false}, std::pair{data->newItem, true}}) {
        if (item < 1 || item > MenuItemIndex(size.count))
            continue;
        const Rect cell = ItemCell(menuRect, tracking.virtualMenuTop, size, int16_t(item), false);
        EraseMenuBackground(menu, &cell, static_cast<CGContext*>(data->context));
        DrawItem(menu, record, menuRect, cell, int16_t(item), chosen, data->context);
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

void MenuMDEF(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem)
{
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    CustomMenuRec* record = Find_MyMenu(menu);
    if (record) {
        switch (message) {
        case kMenuDrawMsg:
            if (menuRect)
                ScrollableDraw(menu, record, *menuRect, whichItem);
            break;
        case kMenuSizeMsg:
            ScrollableSizeMessage(menu, record, hitPt);
            break;
        case kMenuPopUpMsg:
            if (menuRect)
                ScrollablePopUp(menu, record, menuRect, hitPt, whichItem);
            break;
        case kMenuCalcItemMsg:
            if (menuRect && whichItem)
                *menuRect = ItemCell(*menuRect, ItemsTop(menu, *menuRect), SizesOf(menu, record), *whichItem, false);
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
                ScrollableFindItem(menu, record, *menuRect, hitPt, reinterpret_cast<MenuTrackingData*>(whichItem));
            break;
        case kMenuHiliteItemMsg:
            if (menuRect && whichItem)
                ScrollableHilite(menu, record, *menuRect, reinterpret_cast<const MenuHiliteData*>(whichItem));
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
    if (!menu)
        return;
    auto* record = new CustomMenuRec{};
    record->menu = menu;
    record->drawProc = draw;
    record->calcProc = calc;
    record->enableProc = enable;
    record->reserved = 0;
    record->popUpPending = 1;
    Insert_MyMenu(record);
    MenuDefSpec spec;
    spec.defProc = MenuMDEF;
    // A menu given this definition a second time keeps the record it has (registered once).
    if (Find_MyMenu(menu) != record)
        delete record;
    SetMenuDefinition(menu, &spec);
    CalcMenuSize(menu);
}

// Least slice (see the header): the menu keeps the system's definition and its items.
void MakeGraphicsMenu(MenuRef, CustomMenuDrawProc, CustomMenuCalcProc, CustomMenuEnableProc, CustomMenuHiliteProc,
                      CustomMenuRectProc)
{
}
