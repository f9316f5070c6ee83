// CustomMenusTest.cpp - the picture menus the application draws itself: the graphics definition (items laid
// out by the client, pop-ups kept on the screen), the colour, pattern and line-weight menus against pixel
// goldens of what their popups show when opened, with the current value framed at the first draw only, and
// the scrollable definition (pop-up placement by whole items, scrolling one item per tick by moving the image
// and drawing only the item that comes into view).
#include "shell/CustomMenus.h"

#include "drawing/core/color/ColorEntries.h"
#include "framework/dialogs/DialogItems.h"
#include "shell/GraphicsMenus.h"
#include "shell/MenuBar.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/Events.h"
#include "toolbox/quartz/CGColor.h"
#include "toolbox/quartz/CGContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using render_support::Picture;

// What each menu's popup showed as it opened, in order.
std::vector<Picture> gShown;
void KeepPopupPixels(MenuRef, WindowRef popup) { gShown.push_back(render_support::ReadPort(popup)); }

// The pop-up message's point: the requested top in its horizontal field, the left in its vertical one.
Point Request(int16_t top, int16_t left) { return Point{left, top}; }

// The menu popped up at (top, left) with item current, dismissed (or the item chosen); answers the choice.
int32_t PopUp(MenuRef menu, int16_t top, int16_t left, MenuItemIndex current, MenuItemIndex choose = 0)
{
    HeadlessScriptPopupChoice(choose);
    HeadlessSetPopupTrackedProc(KeepPopupPixels);
    const int32_t chosen = PopUpMenuSelect(menu, top, left, current);
    HeadlessSetPopupTrackedProc(nullptr);
    return chosen;
}

class PictureMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        gShown.clear();
        HeadlessResetInput();
        HeadlessResetScreens();
        savedTitle_ = ColorMenuTitle;
        savedDepth_ = PixelDepth;
        PixelDepth = 32;
    }
    void TearDown() override
    {
        ColorMenuTitle = savedTitle_;
        PixelDepth = savedDepth_;
        CurrentColor = CurrentPattern = CurrentLine = kSpentMenuMark;
        HeadlessResetInput();
        HeadlessResetScreens();
    }
    int16_t savedTitle_ = 0, savedDepth_ = 0;
};

// The start-up gives the four menus their callbacks: each has as many items as its callbacks count and
// their size, and one record in the registry.
TEST_F(PictureMenus, TheStartUpMakesTheColourPatternAndLineMenus)
{
    ASSERT_EQ(InstallMenuBars(), noErr);
    const struct {
        MenuRef menu;
        UInt16 items;
        int16_t width, height;
    } menus[] = {{gColorMenu, 136, 176, 274}, {gTextColorMenu, 136, 176, 274}, {gPatternMenu, 66, 412, 88},
                 {gLineWeightMenu, 9, 180, 40}};
    for (const auto& m : menus) {
        ASSERT_TRUE(m.menu);
        EXPECT_EQ(CountMenuItems(m.menu), m.items);
        EXPECT_EQ(GetMenuWidth(m.menu), m.width);
        EXPECT_EQ(GetMenuHeight(m.menu), m.height);
        ASSERT_TRUE(Find_MyMenu(m.menu));
        EXPECT_EQ(Find_MyMenu(m.menu)->menu, m.menu);
    }
    // Made again, a menu keeps its one record.
    CustomMenuRec* record = Find_MyMenu(gLineWeightMenu);
    InstallCustomMenus();
    EXPECT_EQ(Find_MyMenu(gLineWeightMenu), record);
    EXPECT_EQ(CountMenuItems(gLineWeightMenu), 9);
}

// A small graphics client: a row of boxes whose count the test sets.
int16_t gBoxes = 5;
void BoxCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width)
{
    *count = gBoxes;
    *height = 20;
    *width = int16_t(20 * gBoxes);
}
void BoxRect(MenuRef, const Rect* m, Rect* r, int16_t item)
{
    *r = Rect{m->top, int16_t(m->left + 20 * (item - 1)), int16_t(m->top + 20), int16_t(m->left + 20 * item)};
}
void BoxDraw(MenuRef, const Rect*, int16_t, void*) {}
void BoxHilite(MenuRef, const Rect*, int16_t, int16_t) {}
int16_t BoxEnable(MenuRef, int16_t item) { return item != 2; }

TEST_F(PictureMenus, TheGraphicsDefinitionAsksItsClientAndKeepsPopUpsOnTheScreen)
{
    MenuRef menu = 0;
    ASSERT_EQ(CreateNewMenu(30301, 0, &menu), noErr);
    const unsigned char text[2] = {1, 'x'};
    for (int i = 0; i < 8; ++i)
        AppendMenuItemText(menu, text);
    gBoxes = 5;
    ASSERT_EQ(MakeGraphicsMenu(menu, BoxDraw, BoxCalc, BoxEnable, BoxHilite, BoxRect), noErr);
    EXPECT_EQ(CountMenuItems(menu), 5) << "items past the count are deleted";
    gBoxes = 7;
    MakeGraphicsMenu(menu, BoxDraw, BoxCalc, BoxEnable, BoxHilite, BoxRect);
    EXPECT_EQ(CountMenuItems(menu), 7) << "empty items appended";
    EXPECT_EQ(GetMenuWidth(menu), 140);

    // Placement on a screen of 400 x 300 below a menu bar of 20.
    const ScreenDeviceRec screen = {{0, 0, 300, 400}, 32, false, 20};
    ASSERT_EQ(HeadlessSetScreens(&screen, 1), noErr);
    const Rect area = {20, 0, 300, 400};
    const struct {
        const char* name;
        int16_t width, height;
        int16_t top, left;   // requested
        Rect placed;
    } cases[] = {
        {"inside", 140, 20, 100, 50, {100, 50, 120, 190}},
        {"below the bottom: moved up", 140, 20, 295, 50, {280, 50, 300, 190}},
        {"past the right: moved left", 140, 20, 100, 350, {100, 260, 120, 400}},
        {"above the top: moved down", 140, 20, 5, 50, {20, 50, 40, 190}},
        {"taller than the area: fills it", 140, 500, 100, 50, {20, 50, 300, 190}},
        {"exactly as tall: left where asked", 140, 280, 100, 50, {100, 50, 380, 190}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetMenuWidth(menu, c.width);
        SetMenuHeight(menu, c.height);
        Rect r = area;
        SInt16 top = 0;
        GraphicsMDEF(kMenuPopUpMsg, menu, &r, Request(c.top, c.left), &top);
        EXPECT_TRUE(EqualRect(&r, &c.placed)) << r.top << "," << r.left << "," << r.bottom << "," << r.right;
        EXPECT_EQ(top, c.placed.top);
    }
    EXPECT_EQ(Find_MyMenu(menu)->popUpPending, 0) << "cleared once placed";

    // Finding items: the box under the point; a disabled box is under the mouse but not chosen; no box: all 0.
    Rect menuRect = {100, 50, 120, 190};
    MenuDrawData draw;
    test_support::WindowFixture window;
    SetPortWindowPort(window.window);
    GraphicsMDEF(kMenuDrawMsg, menu, &menuRect, Point{0, 0}, reinterpret_cast<SInt16*>(&draw));
    const struct {
        Point where;
        MenuItemIndex selected, under;
    } finds[] = {{{110, 95}, 3, 3}, {{110, 75}, 0, 2}, {{130, 95}, 0, 0}};   // points: v, h
    for (const auto& f : finds) {
        MenuTrackingData t{};
        t.itemSelected = 9;
        GraphicsMDEF(kMenuFindItemMsg, menu, &menuRect, f.where, reinterpret_cast<SInt16*>(&t));
        EXPECT_EQ(t.itemSelected, f.selected);
        EXPECT_EQ(t.itemUnderMouse, f.under);
        if (!f.under) {
            EXPECT_TRUE(EmptyRect(&t.itemRect));
        }
    }
    DisposeMenu(menu);
    EXPECT_FALSE(Find_MyMenu(menu)) << "the dispose message frees the record";
    // A message for a menu without a record reads nothing.
    MenuTrackingData t{};
    GraphicsMDEF(kMenuFindItemMsg, menu, &menuRect, Point{110, 95}, reinterpret_cast<SInt16*>(&t));
    EXPECT_EQ(t.itemSelected, 0);
}

// A port without a menu of its own clears through the drawing context, whose y axis runs upwards.
TEST_F(PictureMenus, ErasingWithoutAnOpenMenuClearsTheContextFlipped)
{
    test_support::WindowFixture window(0, Rect{40, 40, 140, 140});   // a port of 100 x 100, as the context
    SetPortWindowPort(window.window);
    std::vector<uint32_t> pixels(100 * 100, 0xFF0000FF);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef context = CGBitmapContextCreate(pixels.data(), 100, 100, 8, 400, space, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    ASSERT_TRUE(context);
    const Rect r = {10, 20, 30, 60};   // top 10, bottom 30 in the port: rows 70-89 of the context from below
    DoEraseMenuBackground(MenuRef(), &r, context);
    CGContextRelease(context);
    CGColorSpaceRelease(space);
    // The bitmap's rows run from the top: the cleared rows are 10-29, columns 20-59.
    EXPECT_EQ(pixels[size_t(10 * 100 + 20)], 0u);
    EXPECT_EQ(pixels[size_t(29 * 100 + 59)], 0u);
    EXPECT_EQ(pixels[size_t(9 * 100 + 20)], 0xFF0000FFu);
    EXPECT_EQ(pixels[size_t(30 * 100 + 20)], 0xFF0000FFu);
    EXPECT_EQ(pixels[size_t(10 * 100 + 60)], 0xFF0000FFu);
}

// Item rectangles by the grids' formulas, and which items can be chosen.
TEST_F(PictureMenus, TheGridsPlaceEveryItemByTheirFormulas)
{
    const Rect menu = {100, 200, 374, 376};
    const struct {
        void (*rect)(MenuRef, const Rect*, Rect*, int16_t);
        int16_t item;
        Rect expected;
    } cases[] = {
        {ColorRect, 45, {202, 288, 216, 302}},     // row 2 + 42 div 8, column 4 + 42 mod 8, 4 in and down
        {ColorRect, 123, {104, 260, 118, 372}},    // the title across columns 4-11
        {ColorRect, 2, {118, 260, 132, 316}},      // black box, columns 4-7
        {ColorRect, 1, {118, 316, 132, 372}},      // white box, columns 8-11
        {ColorRect, 91, {300, 260, 314, 274}},     // first framed box, row 14
        {ColorRect, 122, {356, 358, 370, 372}},    // last framed box, row 18, column 11
        {ColorRect, 134, {272, 204, 286, 260}},    // the last row label, row 12
        {PatternRect, 1, {100, 250, 122, 272}},
        {PatternRect, 64, {166, 580, 188, 602}},
        {PatternRect, 65, {100, 200, 144, 250}},
        {PatternRect, 66, {144, 200, 374, 250}},
        {LineRect, 6, {100, 350, 120, 380}},
        {LineRect, 9, {120, 320, 374, 380}},
    };
    for (const auto& c : cases) {
        Rect r{};
        c.rect(MenuRef(), &menu, &r, c.item);
        EXPECT_TRUE(EqualRect(&r, &c.expected))
            << "item " << c.item << ": " << r.top << "," << r.left << "," << r.bottom << "," << r.right;
    }
    EXPECT_TRUE(ColorEnable(MenuRef(), 122) && !ColorEnable(MenuRef(), 123) && !ColorEnable(MenuRef(), 136));
    EXPECT_TRUE(PatternEnable(MenuRef(), 64) && !PatternEnable(MenuRef(), 65));
    EXPECT_TRUE(LineEnable(MenuRef(), 1) && LineEnable(MenuRef(), 9));
    EXPECT_EQ(ColorToMenu(41), 42);
}

// The colour menu with the Text menu's title and colour index 6 current: the popup's pixels as the golden
// holds them; opened again without a new current value, only the mark is gone.
TEST_F(PictureMenus, TheColourMenuMarksTheCurrentColourAtItsFirstDrawOnly)
{
    ASSERT_EQ(InstallMenuBars(), noErr);
    test_support::DataDocumentFixture doc;   // the menu paints the document's colours
    ColorMenuTitle = 14;
    CurrentColor = 7;
    EXPECT_EQ(PopUp(gColorMenu, 200, 300, 7), 0);
    EXPECT_EQ(CurrentColor, kSpentMenuMark) << "spent by the draw";
    ASSERT_EQ(gShown.size(), 1u);
    ASSERT_EQ(gShown[0].width, 176);
    ASSERT_EQ(gShown[0].height, 274);
    const render_support::GoldenResult golden =
        render_support::CompareWithGolden(gShown[0], "tests/shell/golden/colour-menu.png", {8, 0});
    EXPECT_TRUE(golden.matches) << golden.message;

    EXPECT_EQ(PopUp(gColorMenu, 200, 300, 7), 0);
    ASSERT_EQ(gShown.size(), 2u);
    Rect seventh{};
    const Rect at = {0, 0, 274, 176};
    ColorRect(MenuRef(), &at, &seventh, 7);
    long inside = 0, outside = 0;
    for (int y = 0; y < 274; ++y)
        for (int x = 0; x < 176; ++x) {
            if (gShown[0].RGB(x, y) == gShown[1].RGB(x, y))
                continue;
            const Point p = {int16_t(y), int16_t(x)};
            ++(PtInRect(p, &seventh) ? inside : outside);
        }
    EXPECT_GT(inside, 0) << "the mark is gone the second time";
    EXPECT_EQ(outside, 0);

    // Choosing: item 45 comes back as the item number; the title row cannot be chosen.
    EXPECT_EQ(PopUp(gColorMenu, 200, 300, 1, 45) & 0xFFFF, 45);
    EXPECT_EQ(PopUp(gColorMenu, 200, 300, 1, 123), 0);
}

// Without a title the top row stays blank; on a 16-colour screen boxes of colours the screen lacks are white.
TEST_F(PictureMenus, TheColourMenuWithoutATitleAndOnASixteenColourScreen)
{
    ASSERT_EQ(InstallMenuBars(), noErr);
    test_support::DataDocumentFixture doc;
    ColorMenuTitle = 0;
    PixelDepth = 4;
    EXPECT_EQ(PopUp(gColorMenu, 200, 300, 0), 0);
    ASSERT_EQ(gShown.size(), 1u);
    const Picture& p = gShown[0];
    const Rect at = {0, 0, 274, 176};
    auto centre = [&](int16_t item) {
        Rect r{};
        ColorRect(MenuRef(), &at, &r, item);
        return p.RGB((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    for (int y = 4; y < 18; ++y)
        for (int x = 60; x < 172; ++x)
            ASSERT_EQ(p.RGB(x, y), 0xFFFFFFu) << "the blank title row at " << x << "," << y;
    EXPECT_EQ(centre(3), 0xFFFFFFu) << "colour 2 (a grey) is none of the 16";
    EXPECT_NE(centre(18), 0xFFFFFFu) << "colour 17 is one of the 16";
    EXPECT_NE(centre(92), 0xFFFFFFu) << "framed boxes keep their colour";
    PixelDepth = 32;
    gShown.clear();
    PopUp(gColorMenu, 200, 300, 0);
    ASSERT_EQ(gShown.size(), 1u);
    EXPECT_NE(gShown[0].RGB(4 * 14 + 4 + 7, 2 * 14 + 4 + 7), 0xFFFFFFu) << "in full colour, colour 2 shows";
}

TEST_F(PictureMenus, ThePatternAndLineMenusMarkTheirCurrentValue)
{
    ASSERT_EQ(InstallMenuBars(), noErr);
    test_support::DataDocumentFixture doc;
    CurrentPattern = 20;
    EXPECT_EQ(PopUp(gPatternMenu, 200, 300, 20), 0);
    EXPECT_EQ(CurrentPattern, kSpentMenuMark);
    CurrentLine = 512;   // 2 points: item 3
    EXPECT_EQ(PopUp(gLineWeightMenu, 200, 300, 3), 0);
    EXPECT_EQ(CurrentLine, kSpentMenuMark);
    ASSERT_EQ(gShown.size(), 2u);
    EXPECT_EQ(gShown[0].width, 412);
    EXPECT_EQ(gShown[0].height, 88);
    const render_support::GoldenResult pattern =
        render_support::CompareWithGolden(gShown[0], "tests/shell/golden/pattern-menu.png", {8, 0});
    EXPECT_TRUE(pattern.matches) << pattern.message;
    const render_support::GoldenResult line =
        render_support::CompareWithGolden(gShown[1], "tests/shell/golden/line-menu.png", {8, 0});
    EXPECT_TRUE(line.matches) << line.message;

    // A width no item has marks nothing: the menu looks as it does with no current value.
    CurrentLine = 384;
    PopUp(gLineWeightMenu, 200, 300, 0);
    PopUp(gLineWeightMenu, 200, 300, 0);
    ASSERT_EQ(gShown.size(), 4u);
    EXPECT_EQ(render_support::DifferentPixels(gShown[2], gShown[3], 0), 0);
    EXPECT_EQ(CurrentLine, 384) << "not spent: nothing matched";
}

// ---- Scrollable menus ----------------------------------------------------------------------------------

// A client of 200 items 20 high, each painted in a grey of its own, counting the items it draws.
int16_t gScrollItems = 200;
int gDrawn = 0;
void GreyDraw(MenuRef, const Rect* r, int16_t item, void*)
{
    ++gDrawn;
    const uint16_t level = uint16_t(0xFFFF - 300 * item);
    const RGBColor grey = {level, level, level};
    RGBForeColor(&grey);
    PaintRect(r);
    ForeColor(blackColor);
}
void GreyCalc(MenuRef, int16_t* count, int16_t* width, int16_t* itemHeight)
{
    *count = gScrollItems;
    *width = 100;
    *itemHeight = 20;
}
int16_t AllEnabled(MenuRef, int16_t) { return 1; }

uint32_t Grey(int16_t item)
{
    const uint32_t level = (0xFFFF - 300u * uint32_t(item)) >> 8;
    return (level << 16) | (level << 8) | level;
}

class ScrollingMenus : public PictureMenus {
protected:
    void SetUp() override
    {
        PictureMenus::SetUp();
        const ScreenDeviceRec screen = {{0, 0, 600, 800}, 32, false, 20};
        ASSERT_EQ(HeadlessSetScreens(&screen, 1), noErr);
        gScrollItems = 200;
        ASSERT_EQ(CreateNewMenu(30302, 0, &menu_), noErr);
        MakeScrollableMenu(menu_, GreyDraw, GreyCalc, AllEnabled);
    }
    void TearDown() override
    {
        DisposeMenu(menu_);
        PictureMenus::TearDown();
    }
    MenuRef menu_;
};

// Placement: the current item at the requested point; moved into the screen by whole items; wider than the
// screen, narrowed.
TEST_F(ScrollingMenus, APopUpPutsTheCurrentItemAtThePointAndMovesByWholeItems)
{
    EXPECT_EQ(CountMenuItems(menu_), 200);
    EXPECT_EQ(GetMenuHeight(menu_), 600 - 20 - 10) << "cut to the screen";
    const Rect area = {20, 0, 600, 800};
    const struct {
        const char* name;
        SInt16 item;
        int16_t top, left;   // requested
        Rect placed;
        SInt16 virtualTop;
    } cases[] = {
        // Item 1 at 100: 570 px cut to the area less an item (560), then moved up by whole items (80) into
        // it: the content keeps its top at 100, below an empty strip.
        {"first item", 1, 100, 50, {20, 50, 580, 150}, 100},
        // Item 50 at 300: the content starts 980 above; the menu is moved down by whole items to the top.
        {"item 50 above the screen", 50, 300, 50, {40, 50, 600, 150}, -680},
        {"the right edge narrows", 1, 100, 750, {20, 750, 580, 800}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rect r = area;
        SInt16 which = c.item;
        MenuMDEF(kMenuPopUpMsg, menu_, &r, Request(c.top, c.left), &which);
        EXPECT_TRUE(EqualRect(&r, &c.placed)) << r.top << "," << r.left << "," << r.bottom << "," << r.right;
        EXPECT_EQ(which, c.virtualTop);
        EXPECT_EQ((r.bottom - r.top) % 20, 0) << "whole items";
    }
}

// Opened with item 50 current near the top: the up arrow shows, the current item lies at the point, and the
// choice of item 190 scrolls down to it one item at a time, a tick per item on the arrow's outer half, each
// step drawing one item only.
TEST_F(ScrollingMenus, RestingOnAnArrowScrollsOneItemPerTickDrawingOnlyTheNewItem)
{
    std::vector<Picture> shown;
    gDrawn = 0;
    const EventTime before = DisplayNow();
    const int32_t chosen = PopUp(menu_, 300, 50, 50, 190);
    EXPECT_EQ(chosen & 0xFFFF, 190);
    ASSERT_EQ(gShown.size(), 1u);
    const Picture& open = gShown[0];
    // The menu lies at 40..600: item 50's cell at 300 global is row 260 of the popup, rows 0-19 the arrow.
    EXPECT_EQ(open.RGB(50, 270), Grey(50));
    EXPECT_EQ(open.RGB(50, 250), Grey(49));
    EXPECT_NE(open.RGB(50, 10), Grey(37)) << "the top item's cell holds the up arrow";
    EXPECT_EQ(open.RGB(50, 30), Grey(38));
    // Items 38..65 are drawn at first (28 cells); the down arrow covers item 65's row.
    const int firstDraw = 28;
    // Item 190 shows whole above the down arrow once the content moved up by 190 - 64 items (126 ticks).
    const int steps = 190 - 64;
    EXPECT_NEAR((DisplayNow() - before) * 60.0, steps, 2.0) << "one tick per item on the outer half";
    EXPECT_LE(gDrawn, firstDraw + steps + 4) << "each step draws the one item that comes into view";
}

// A client whose size changes while its menu is the one served keeps the old sizes until another scrolling
// menu has been served.
TEST_F(ScrollingMenus, SizesAreAskedAgainOnlyForAnotherMenu)
{
    Rect r = {20, 0, 600, 800};
    SInt16 which = 1;
    MenuMDEF(kMenuPopUpMsg, menu_, &r, Request(100, 50), &which);
    gScrollItems = 3;
    CalcMenuSize(menu_);
    EXPECT_EQ(CountMenuItems(menu_), 200) << "the cached count";
    MenuRef other = 0;
    ASSERT_EQ(CreateNewMenu(30303, 0, &other), noErr);
    MakeScrollableMenu(other, GreyDraw, GreyCalc, AllEnabled);
    CalcMenuSize(menu_);
    EXPECT_EQ(CountMenuItems(menu_), 3);
    DisposeMenu(other);
}

}  // namespace
