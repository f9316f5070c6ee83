// MenuColorsTest.cpp - menu erasing and item colours from the menu bar entry of the menu colour table.
#include "drawing/core/color/MenuColors.h"

#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

namespace {

// The colours differ from one another so that a check shows which field was used. Red marks what
// must stay untouched; the title and bar colours are expected nowhere, so picking the wrong field
// fails.
constexpr RGBColor kRed = {0xFFFF, 0, 0};
constexpr RGBColor kTitle = {0x1111, 0x1111, 0x1111};
constexpr RGBColor kMenuBack = {0x3333, 0x6666, 0x9999};
constexpr RGBColor kItem = {0xCCCC, 0x9999, 0x0000};
constexpr RGBColor kBar = {0x2222, 0x2222, 0x2222};

bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// A 10 x 10 32-bit world filled red, current while the test runs; the menu colour table starts empty.
class MenuColorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The menu colour table is shared beyond one test, so it is emptied both before and after.
        DeleteMCEntries(0, mctAllItems);
        Rect bounds = {0, 0, 10, 10};
        ASSERT_EQ(NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0), noErr);
        GetGWorld(&savedPort_, &savedDevice_);
        // The world has to be current before the colour is set and the rectangle erased, since
        // both act on the current port.
        SetGWorld(world_, nullptr);
        RGBBackColor(&kRed);
        EraseRect(&bounds);
    }
    void TearDown() override {
        DeleteMCEntries(0, mctAllItems);
        SetGWorld(savedPort_, savedDevice_);
        DisposeGWorld(world_);
    }
    static void SetBarEntry() {
        // Zeroed, so menu ID and item are both 0, which is what identifies the menu bar entry.
        MCEntry bar{};
        bar.mctRGB1 = kTitle;
        bar.mctRGB2 = kMenuBack;
        bar.mctRGB3 = kItem;
        bar.mctRGB4 = kBar;
        SetMCEntries(1, &bar);
    }
    static RGBColor Pixel(int16_t h, int16_t v) {
        RGBColor c;
        GetCPixel(h, v, &c);
        return c;
    }

    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
};

TEST_F(MenuColorsTest, EraseUsesTheMenuBackgroundThenLeavesWhite) {
    // Top, left, bottom, right: pixels 2 to 5 in both directions are inside, 6 is outside.
    const Rect r = {2, 2, 6, 6};
    MenuEraseRect(&r);   // no menu bar entry: white
    EXPECT_TRUE(Same(Pixel(3, 3), {0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_TRUE(Same(Pixel(7, 7), kRed)) << "outside the rectangle";

    SetBarEntry();
    MenuEraseRect(&r);
    EXPECT_TRUE(Same(Pixel(2, 2), kMenuBack));
    EXPECT_TRUE(Same(Pixel(5, 5), kMenuBack));
    EXPECT_TRUE(Same(Pixel(6, 6), kRed)) << "bottom-right edges lie outside";
    RGBColor back;
    // The background was red before the first erase, so white here shows that the caller's colour
    // is not put back.
    GetBackColor(&back);
    EXPECT_TRUE(Same(back, {0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST_F(MenuColorsTest, ItemColoursNormalAndSwapped) {
    RGBColor fore, back;
    RGBForeColor(&kRed);
    RGBBackColor(&kRed);
    EXPECT_FALSE(SetMenuColor(true)) << "no menu bar entry";
    GetForeColor(&fore);
    GetBackColor(&back);
    EXPECT_TRUE(Same(fore, kRed) && Same(back, kRed)) << "colours unchanged";

    SetBarEntry();
    EXPECT_TRUE(SetMenuColor(true));
    GetForeColor(&fore);
    GetBackColor(&back);
    EXPECT_TRUE(Same(fore, kItem));
    EXPECT_TRUE(Same(back, kMenuBack));
    // False swaps the pair, as for a highlighted item: text in the menu background colour on the
    // item colour.
    EXPECT_TRUE(SetMenuColor(false));
    GetForeColor(&fore);
    GetBackColor(&back);
    EXPECT_TRUE(Same(fore, kMenuBack));
    EXPECT_TRUE(Same(back, kItem));

    // A title or item entry of some menu is not the menu bar entry.
    DeleteMCEntries(0, 0);
    MCEntry title{};
    // Menu ID 128 with item 0 is a menu's title entry. The table is not empty now, yet the lookup
    // must still fail.
    title.mctID = 128;
    SetMCEntries(1, &title);
    EXPECT_FALSE(SetMenuColor(true));
    DeleteMCEntries(128, mctAllItems);
}

}  // namespace
