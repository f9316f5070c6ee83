// SmallIconsTest.cpp - one-bit icons drawn into a window's port from resources of a scratch file, and
// the hand-tracked icon button.
#include "drawing/core/graphics/SmallIcons.h"

#include "tests/support/GestureScript.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/ResourceFileFormat.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int16_t kIcons = 610;

// Icon 1: the diagonal from the top-left corner; icon 2: a frame round the edge.
std::vector<uint8_t> TwoSmallIcons()
{
    std::vector<uint8_t> bits(64, 0);
    for (int row = 0; row < 16; ++row) {
        const uint16_t diagonal = uint16_t(0x8000 >> row);
        const uint16_t frame = row == 0 || row == 15 ? 0xFFFF : 0x8001;
        bits[size_t(row) * 2] = uint8_t(diagonal >> 8);
        bits[size_t(row) * 2 + 1] = uint8_t(diagonal);
        bits[32 + size_t(row) * 2] = uint8_t(frame >> 8);
        bits[32 + size_t(row) * 2 + 1] = uint8_t(frame);
    }
    return bits;
}

class SmallIconsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolbox_resources::ResourceFileImage image;
        image.resources.push_back({FOUR_CHAR_CODE("SICN"), kIcons, 0, false, "", TwoSmallIcons()});
        std::vector<uint8_t> icon(256, 0);
        for (int row = 0; row < 32; ++row) {
            icon[size_t(row) * 4] = 0xF0;          // the icon: the left four columns
            for (int b = 0; b < 4; ++b)
                icon[128 + size_t(row) * 4 + size_t(b)] = 0xFF;   // the mask: everything
        }
        image.resources.push_back({FOUR_CHAR_CODE("ICN#"), kIcons, 0, false, "", icon});
        std::vector<uint8_t> bytes;
        ASSERT_EQ(toolbox_resources::WriteResourceFileImage(image, &bytes), noErr);
        const std::string path = (std::filesystem::path(scratch_.Path()) / "icons.rsrc").string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
        ref_ = OpenResFile(path, fsRdPerm);
        ASSERT_GT(ref_, 0);
        ShowWindow(fixture_.window);
        SetPortWindowPort(fixture_.window);
        Rect all{};
        GetWindowPortBounds(fixture_.window, &all);
        EraseRect(&all);
    }
    void TearDown() override { CloseResFile(ref_); }

    bool Black(int16_t h, int16_t v) const
    {
        RGBColor c{};
        HeadlessReadPixel(fixture_.window, h, v, &c);
        return c.red < 0x8000;
    }

    test_support::ScratchFolder scratch_{"small-icons"};
    test_support::WindowFixture fixture_;
    int16_t ref_ = -1;
};

TEST_F(SmallIconsTest, IconsAreCopiedAtTheirCorner)
{
    PenMode(srcOr);
    PlotSICN(kIcons, 1, Point{20, 10});   // v 20, h 10
    EXPECT_TRUE(Black(10 + 5, 20 + 5)) << "on the diagonal";
    EXPECT_FALSE(Black(10 + 6, 20 + 5));
    PlotTinySICN(kIcons, 2, Point{60, 10}, 4, 4);
    EXPECT_TRUE(Black(10, 60)) << "the frame's corner";
    EXPECT_FALSE(Black(10 + 15, 60)) << "beyond the width asked for";
    DrawIcon(kIcons, Point{100, 100}, 1);
    EXPECT_TRUE(Black(101, 110));
    EXPECT_FALSE(Black(110, 110)) << "cleared by the mask, not in the icon";
    DrawIndSICN(9999, Point{200, 200}, 1);   // missing: nothing
    EXPECT_FALSE(Black(205, 205));
}

TEST_F(SmallIconsTest, ADrawnButtonShowsItsReleasedAndPressedLooks)
{
    DrawSICN(kIcons, Point{20, 10}, 1);
    EXPECT_FALSE(Black(10 + 8, 20)) << "released: the face's frame cleared";
    EXPECT_TRUE(Black(10 + 5, 20 + 5)) << "the symbol black";
    DrawSICN(kIcons, Point{20, 10}, 0);
    EXPECT_TRUE(Black(10 + 8, 20)) << "pressed: the face painted";
    EXPECT_FALSE(Black(10, 20)) << "the symbol inverted over the face";
}

TEST_F(SmallIconsTest, IconsAsHexAndTheMenuArrows)
{
    char hex[68];
    GetSICNAsHex(kIcons, 1, hex);
    EXPECT_EQ(std::string(hex).substr(0, 17), "8000400020001000 ");
    EXPECT_EQ(std::string(hex).size(), 67u);
    GetSICNAsHex(9999, 1, hex);
    EXPECT_EQ(std::string(hex), std::string(64, '0'));

    DrawMenuArrow(1, Point{40, 40});
    EXPECT_TRUE(Black(40 + 6, 40 + 5)) << "row 5 of the up arrow: 0x0200";
    EXPECT_TRUE(Black(40 + 1, 40 + 10)) << "row 10: 0x7FF0";
    DrawMenuArrow(0, Point{40, 80});
    EXPECT_TRUE(Black(80 + 1, 40 + 5)) << "the down arrow starts wide";
}

int gCalls;
void Count(int16_t) { ++gCalls; }

TEST_F(SmallIconsTest, ADrawnButtonAnswersWhereItWasReleased)
{
    const Rect button = {20, 10, 36, 26};
    gCalls = 0;
    EXPECT_EQ(FakeSICNButton(Point{100, 100}, &button, kIcons, Count, 0), 0) << "a press outside";
    EXPECT_EQ(gCalls, 0);

    test_support::PlayGesture(fixture_.window, {{{25, 15}}, {{25, 15}}});
    EXPECT_EQ(FakeSICNButton(Point{25, 15}, &button, kIcons, Count, 0), 1);
    EXPECT_EQ(gCalls, 1) << "called once at once";

    test_support::PlayGesture(fixture_.window, {{{25, 15}}, {{25, 15}}, {{100, 100}}});
    EXPECT_EQ(FakeSICNButton(Point{25, 15}, &button, kIcons, nullptr, 0), 0) << "released outside";
    EXPECT_FALSE(Black(10 + 8, 20)) << "left drawn released";
}

}  // namespace
