// IconsTest.cpp - 'ICN#' icons painted into a port: the icon's bits black, the mask's others white, the
// pixels outside both and outside the clip untouched, whatever the pen; selected and disabled looks.
#include "toolbox/appearance/Icons.h"

#include "tests/support/ScratchFiles.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/ResourceFileFormat.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int16_t kIcon = 612;

// Each test gets its own one-icon resource file and a 40 by 40 world. If an ASSERT stops SetUp
// early, TearDown still runs, so ref_ and world_ start at values that mean "nothing to close or
// dispose of".
class IconsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The icon: the left four columns of every row; the mask: the top half whole.
        std::vector<uint8_t> icon(256, 0);
        // The resource is 128 bytes of icon followed by 128 of mask, each 32 rows of 4 bytes. Mask
        // row 5, for instance, starts at byte 128 + 5 * 4 = 148.
        for (int row = 0; row < 32; ++row) {
            icon[size_t(row) * 4] = 0xF0;
            if (row < 16)
                for (int b = 0; b < 4; ++b)
                    icon[128 + size_t(row) * 4 + size_t(b)] = 0xFF;
        }
        toolbox_resources::ResourceFileImage image;
        image.resources.push_back({FOUR_CHAR_CODE("ICN#"), kIcon, 0, false, "", icon});
        std::vector<uint8_t> bytes;
        ASSERT_EQ(toolbox_resources::WriteResourceFileImage(image, &bytes), noErr);
        const std::string path = scratch_.Path("icons.rsrc");
        // The stream is a temporary that is closed at the end of this statement, so the bytes are
        // on disk before OpenResFile reads them.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
        ref_ = OpenResFile(path, fsRdPerm);
        ASSERT_GT(ref_, 0);
        GetGWorld(&savedPort_, &savedDevice_);
        const Rect bounds = {0, 0, 40, 40};
        ASSERT_EQ(NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0), noErr);
        SetGWorld(world_, nullptr);
    }
    void TearDown() override
    {
        // The old port comes back first, so the world is no longer the current port when it is
        // disposed of.
        SetGWorld(savedPort_, savedDevice_);
        if (world_)
            DisposeGWorld(world_);
        if (ref_ > 0)
            CloseResFile(ref_);
    }

    // Paints the world red, clips it to its left 30 columns and plots the icon at (4, 4) in srcXor.
    void Plot(IconTransformType transform)
    {
        const Rect all = {0, 0, 40, 40};
        // An earlier call left the clip 30 columns wide; without widening it the red would miss
        // columns 30 to 39.
        ClipRect(&all);
        const RGBColor red = {0xFFFF, 0, 0};
        RGBForeColor(&red);
        PaintRect(&all);
        const Rect left = {0, 0, 40, 30};
        ClipRect(&left);
        // Set only after the red is down, to show that the plot ignores the pen's mode. PenNormal
        // undoes it, or the next call's PaintRect would xor its red.
        PenMode(srcXor);
        const Rect where = {4, 4, 36, 36};
        ASSERT_EQ(PlotIconID(&where, kAlignNone, transform, kIcon), noErr);
        PenNormal();
    }
    RGBColor At(int16_t h, int16_t v) const
    {
        RGBColor c{};
        GetCPixel(h, v, &c);
        return c;
    }

    test_support::ScratchFolder scratch_{"icons"};
    int16_t ref_ = -1;
    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_;
};

bool Same(const RGBColor& a, const RGBColor& b)
{
    // Only the high byte of each channel counts, since the 32-bit world keeps 8 bits per channel:
    // 0x9000 and 0x9090 both give 0x90 and match.
    return a.red >> 8 == b.red >> 8 && a.green >> 8 == b.green >> 8 && a.blue >> 8 == b.blue >> 8;
}

TEST_F(IconsTest, BitsMaskClipAndLooks)
{
    const RGBColor black = {0, 0, 0}, white = {0xFFFF, 0xFFFF, 0xFFFF}, red = {0xFFFF, 0, 0};
    const RGBColor grey = {0x9000, 0x9000, 0x9000}, light = {0xE0E0, 0xE0E0, 0xE0E0};
    struct Case {
        IconTransformType transform;
        RGBColor bit, maskOnly;
        const char* what;
    };
    const Case cases[] = {
        {kTransformNone, black, white, "plain"},
        {kTransformSelected, white, black, "selected: inverted"},
        {kTransformDisabled, grey, light, "disabled: dimmed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Plot(c.transform);
        EXPECT_TRUE(Same(At(4, 4), c.bit)) << "an icon bit inside the mask";
        // With the icon at (4, 4) this is column 3, row 26: the last set column, in a row below
        // the mask's 16.
        EXPECT_TRUE(Same(At(7, 30), c.bit)) << "an icon bit outside the mask";
        EXPECT_TRUE(Same(At(10, 4), c.maskOnly)) << "the mask without the icon";
        EXPECT_TRUE(Same(At(10, 30), red)) << "outside both";
        // Column 25, row 15 of the icon: the mask's last row. The clip's right edge, 30, is
        // exclusive, so h = 29 is painted and h = 30 stays red.
        EXPECT_TRUE(Same(At(29, 19), c.maskOnly)) << "the last column inside the clip";
        EXPECT_TRUE(Same(At(30, 19), red)) << "outside the clip";
        EXPECT_TRUE(Same(At(3, 4), red)) << "left of the icon";
    }
}

}  // namespace
