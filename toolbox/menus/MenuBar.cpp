// MenuBar.cpp - the menu bar atop the main screen: its menus as a handle (GetMenuBar, SetMenuBar,
// ClearMenuBar), its image, the titles' rectangles, hiliting a title, and MenuSelect.
//
// The bar is drawn by the toolbox into gBarImage, a world as wide as the main screen and MenuBarHeight()
// high whose coordinates are global; titles are laid out from the left, each 10 pixels of margin either
// side of its text in the menu title font.
#include "toolbox/menus/Menus.h"

#include "toolbox/menus/MenusPrivate.h"

#include "toolbox/ByteOrder.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstring>
#include <vector>

namespace {

constexpr SInt16 kTitleMargin = 10;
constexpr SInt16 kFirstTitleLeft = 10;

GWorldPtr gBarImage = nullptr;
MenuID gHilitedMenu = 0;
bool gBarInvalid = true;

struct TitleRec {
    MenuID id = 0;
    Rect rect = {0, 0, 0, 0};
};
std::vector<TitleRec> gTitles;

SInt16 TitleWidth(MenuRef menu) {
    CFStringRef title = nullptr;
    if (CopyMenuTitleAsCFString(menu, &title) != noErr) return 0;
    Point bounds = {0, 0};
    GetThemeTextDimensions(title, kThemeMenuTitleFont, kThemeStateActive, false, &bounds, nullptr);
    CFRelease(title);
    return bounds.h;
}

void LayOutTitles() {
    gTitles.clear();
    const Rect area = MenuScreenArea();
    int left = area.left + kFirstTitleLeft;
    for (MenuRef menu : MenuBarMenus()) {
        const int right = left + kTitleMargin + TitleWidth(menu) + kTitleMargin;
        gTitles.push_back(TitleRec{GetMenuID(menu), Rect{0, static_cast<int16_t>(left), MenuBarHeight(),
                                                         static_cast<int16_t>(std::min(right, 32767))}});
        left = right;
    }
}

}  // namespace

SInt16 MenuBarHeight() { return GetMBarHeight(); }

Rect MenuScreenArea() {
    Rect screen = {0, 0, 0, 0};
    GetDeviceRect(GetMainDevice(), &screen);
    screen.top = static_cast<int16_t>(screen.top + MenuBarHeight());
    return screen;
}

Handle GetMenuBar() {
    const std::vector<MenuRef>& bar = MenuBarMenus();
    Handle h = NewHandle(static_cast<Size>(2 + 4 * bar.size()));
    if (!h) return nullptr;
    auto* p = reinterpret_cast<uint8_t*>(*h);
    const uint16_t count = static_cast<uint16_t>(bar.size());
    std::memcpy(p, &count, 2);
    for (size_t i = 0; i < bar.size(); ++i) {
        const uint32_t id = bar[i].Id();
        std::memcpy(p + 2 + 4 * i, &id, 4);
    }
    return h;
}

void SetMenuBar(Handle menuList) {
    if (!menuList || !*menuList) return;
    const Size size = GetHandleSize(menuList);
    if (size < 2) return;
    uint16_t count = 0;
    std::memcpy(&count, *menuList, 2);
    if (2 + 4 * static_cast<Size>(count) > size) return;   // a damaged list changes nothing
    std::vector<MenuRef> menus;
    for (uint16_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        std::memcpy(&id, reinterpret_cast<uint8_t*>(*menuList) + 2 + 4 * i, 4);
        menus.push_back(MenuRef::FromId(id));
    }
    ClearMenuBar();
    for (MenuRef menu : menus)
        if (IsValidMenu(menu)) InsertMenu(menu, 0);
}

void ClearMenuBar() {
    for (MenuRef menu : std::vector<MenuRef>(MenuBarMenus())) DeleteMenu(GetMenuID(menu));
    gHilitedMenu = 0;
    InvalMenuBar();
}

void InvalMenuBar() { gBarInvalid = true; }

namespace {

// Lays out the titles and draws the bar's image, and shows it.
void RenderMenuBar() {
    gBarInvalid = false;
    LayOutTitles();
    const Rect area = MenuScreenArea();
    const Rect bounds = {0, area.left, MenuBarHeight(), area.right};
    if (gBarImage) DisposeGWorld(gBarImage);
    gBarImage = nullptr;
    if (NewGWorld(&gBarImage, 32, &bounds, nullptr, nullptr, 0) != noErr) return;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(gBarImage, nullptr);
    // Appearance has no bar of its own: the menus' brushes, a shadow line along the bottom, the titles in
    // the menu title font, a hilited title on the selected menu brush.
    SetThemeBackground(kThemeBrushMenuBackground, 32, true);
    EraseRect(&bounds);
    SetThemePen(kThemeBrushButtonFrameActive, 32, true);
    MoveTo(bounds.left, static_cast<int16_t>(bounds.bottom - 1));
    LineTo(static_cast<int16_t>(bounds.right - 1), static_cast<int16_t>(bounds.bottom - 1));
    const std::vector<MenuRef>& bar = MenuBarMenus();
    for (size_t i = 0; i < bar.size() && i < gTitles.size(); ++i) {
        CFStringRef title = nullptr;
        if (CopyMenuTitleAsCFString(bar[i], &title) != noErr) continue;
        const bool hilited = gTitles[i].id == gHilitedMenu && gHilitedMenu != 0;
        Rect r = gTitles[i].rect;
        r.bottom = static_cast<int16_t>(r.bottom - 1);
        if (hilited) {
            SetThemeBackground(kThemeBrushMenuBackgroundSelected, 32, true);
            EraseRect(&r);
        }
        SetThemeTextColor(hilited ? kThemeTextColorMenuItemSelected : kThemeTextColorMenuItemActive, 32, true);
        DrawThemeTextBox(title, kThemeMenuTitleFont, IsMenuItemEnabled(bar[i], 0) ? kThemeStateActive
                                                                                  : kThemeStateInactive,
                         false, &r, teCenter, nullptr);
        SetThemeBackground(kThemeBrushMenuBackground, 32, true);
        CFRelease(title);
    }
    PenNormal();
    SetGWorld(savedPort, savedDevice);
    DisplayPresentMenuBar(&bounds);
}

}  // namespace

// On a backend that shows no menu bar (headless) nothing is laid out or drawn until the titles' places or the
// bar's image are asked for: a command that never shows the bar measures none of its titles.
void DrawMenuBar() {
    if (!DisplayShowsMenuBar()) {
        gBarInvalid = true;
        return;
    }
    RenderMenuBar();
}

void DrawInvalidMenuBar() {
    // Only a bar drawn once is drawn again: a program that never draws one shows none.
    if (gBarInvalid && gBarImage && DisplayShowsMenuBar()) RenderMenuBar();
}

GWorldPtr MenuBarImage() {
    if (gBarInvalid || !gBarImage) RenderMenuBar();
    return gBarImage;
}

Boolean GetMenuTitleRect(MenuID menuID, Rect* outRect) {
    if (gBarInvalid) RenderMenuBar();
    for (const TitleRec& t : gTitles) {
        if (t.id == menuID) {
            if (outRect) *outRect = t.rect;
            return true;
        }
    }
    return false;
}

UInt16 MenuBarIndexAt(Point globalPt) {
    if (gBarInvalid) RenderMenuBar();
    for (size_t i = 0; i < gTitles.size(); ++i)
        if (PtInRect(globalPt, &gTitles[i].rect)) return static_cast<UInt16>(i + 1);
    return 0;
}

MenuID MenuBarHilitedMenu() { return gHilitedMenu; }

void HiliteMenu(MenuID menuID) {
    if (gHilitedMenu == menuID) return;
    gHilitedMenu = menuID;
    DrawMenuBar();
}
