// OrgPictureMenusTest.cpp - the organisation chart options' picture menus: their sizes, and each item
// drawn as its own icon centred in its cell, transparently over what the port shows.
#include "chart/special/OrgPictureMenus.h"

#include "shell/CustomMenus.h"
#include "tests/chart/types2d/PageCharts.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct PictureMenus : ::testing::Test {
    // The port painted grey, so that what the icon leaves shows through.
    void PaintGrey()
    {
        SetPortWindowPort(window.window);
        const RGBColor grey{0x8000, 0x8000, 0x8000};
        RGBForeColor(&grey);
        const Rect all{0, 0, 100, 100};
        PaintRect(&all);
        ForeColor(blackColor);
    }
    // Whether the port shows icon id's image at (top, left): black where its bit is set, grey elsewhere.
    void ExpectIconAt(int16_t id, int top, int left)
    {
        Handle icon = GetResource(FOUR_CHAR_CODE("ICN#"), id);
        ASSERT_TRUE(icon) << id;
        const render_support::Picture p = render_support::ReadPort(window.window);
        int wrong = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool set = (uint8_t((*icon)[y * 4 + x / 8]) >> (7 - x % 8)) & 1;
                wrong += p.RGB(left + x, top + y) != (set ? 0x000000u : 0x808080u);
            }
        EXPECT_EQ(wrong, 0) << id;
    }
    test_support::ApplicationResources resources;
    test_support::WindowFixture window;
};

TEST_F(PictureMenus, FramesAndStructuresHaveFourItemsAndGroupingsSix)
{
    for (const auto& [id, items] : {std::pair{kOrgFrameMenu, 4}, std::pair{kOrgStructureMenu, 4},
                                   std::pair{kOrgGroupingMenu, 6}}) {
        MenuRef menu = NewMenu(id, reinterpret_cast<const unsigned char*>("\x01" "m"));
        int16_t count = 0, width = 0, height = 0;
        GetOrgFrameMenuSize(menu, &count, &width, &height);
        EXPECT_EQ(count, items) << id;
        EXPECT_EQ(width, 36);
        EXPECT_EQ(height, 36);
        InstallOrgFrameMenu(menu);
        EXPECT_EQ(CountMenuItems(menu), items) << "the menu holds an item a picture";
        EXPECT_NE(Find_MyMenu(menu), nullptr);
        DisposeMenu(menu);
    }
}

TEST_F(PictureMenus, AnItemDrawsItsIconCentredAndTransparent)
{
    struct Case {
        int16_t menuId, item, icon;
        Rect cell;
        int top, left;
    } const cases[] = {
        {kOrgStructureMenu, 1, 4010, {0, 0, 36, 36}, 2, 2},     // 2 pixels in from the top and left
        {kOrgGroupingMenu, 3, 4022, {10, 20, 47, 59}, 12, 23},  // half the spare room, rounded down
        {kOrgFrameMenu, 4, 4003, {0, 0, 36, 36}, 2, 2},
    };
    for (const Case& c : cases) {
        MenuRef menu = NewMenu(c.menuId, reinterpret_cast<const unsigned char*>("\x01" "m"));
        PaintGrey();
        EXPECT_EQ(DrawOrgFrameItem(menu, &c.cell, c.item, 0), 1);
        ExpectIconAt(c.icon, c.top, c.left);
        DisposeMenu(menu);
    }
}

TEST_F(PictureMenus, AMissingIconDrawsNothingAndLeavesTheRectangle)
{
    PaintGrey();
    const render_support::Picture before = render_support::ReadPort(window.window);
    Rect covered{1, 2, 3, 4};
    EXPECT_EQ(DrawICN(4009, Point{0, 0}, &covered), 1);
    EXPECT_EQ(covered.top, 1);
    EXPECT_EQ(covered.right, 4);
    EXPECT_EQ(render_support::DifferentPixels(before, render_support::ReadPort(window.window), 0), 0);
    EXPECT_EQ(DrawICN(4000, Point{5, 6}, &covered), 1);
    EXPECT_EQ(covered.top, 5);
    EXPECT_EQ(covered.left, 6);
    EXPECT_EQ(covered.bottom, 37);
    EXPECT_EQ(covered.right, 38);
}

}  // namespace
