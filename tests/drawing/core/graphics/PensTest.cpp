// PensTest.cpp - pen sizes, frame-centring corrections and fill flags.
#include "drawing/core/graphics/Pens.h"

#include "drawing/core/graphics/Patterns.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace drawing_test;

TEST(Pens, FillBits)
{
    auto bits = [](uint8_t pattern, uint8_t blend, bool simple) {
        GraphicElement g{};
        g.fillPattern = pattern;
        g.blendKind = blend;
        return GetFillBits(&g, simple);
    };
    EXPECT_EQ(bits(3, 13, false), 8);
    EXPECT_EQ(bits(3, 60, false), 0x14);
    EXPECT_EQ(bits(1, 60, false), 0x11);
    EXPECT_EQ(bits(1, 13, false), 1);
    EXPECT_EQ(bits(3, 0, false), 4);
    EXPECT_EQ(bits(3, 0x80, false), 4);   // only the current-form bit
    EXPECT_EQ(bits(1, 0, true), 1);
    EXPECT_EQ(bits(1, 13, true), 2);
}

TEST(Pens, RectAndPenCentresTheFrame)
{
    Rect r = {10, 10, 20, 20};
    RectAndPen(0, &r, 256, false);   // 1-pixel pen
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 21);
    EXPECT_EQ(r.right, 21);
    r = {10, 10, 20, 20};
    RectAndPen(0, &r, 3 * 256, false);
    EXPECT_EQ(r.top, 9);
    EXPECT_EQ(r.left, 9);
    EXPECT_EQ(r.bottom, 22);
    EXPECT_EQ(r.right, 22);
    Rect line = {10, 10, 20, 30};
    LineAndPen(0, &line, 4 * 256, false);
    EXPECT_EQ(line.top, 8);
    EXPECT_EQ(line.right, 28);
    Point p = {5, 5};
    PointAndPen(0, &p, 0, true);   // widened: 8 points
    EXPECT_EQ(p.v, 1);
}

TEST(Pens, PictographScalingTakesTheSmallerRatio)
{
    test_support::WindowFixture wWindow;
    DocWindow w = wWindow.window;
    WStateHandle s = wWindow.state;
    EXPECT_EQ(PictoScalePen(w, 512), 512);   // no target
    (**s).mapDest = {0, 0, 100, 50};
    (**s).mapSource = {0, 0, 200, 200};
    EXPECT_EQ(PictoScalePen(w, 512), 128);
}

// An 8 x 8 32-bit world made current for one test; the previous port comes back at the end.
class PensWorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
        GetGWorld(&saved, &savedDevice);
        SetGWorld(world, nullptr);
    }
    void TearDown() override
    {
        SetGWorld(saved, savedDevice);
        DisposeGWorld(world);
    }
    Rect bounds = {0, 0, 8, 8};
    GWorldPtr world = nullptr;
    CGrafPtr saved = nullptr;
    GDHandle savedDevice = nullptr;
};

TEST_F(PensWorldTest, ThinPenStillDrawsOnePixel)
{
    ElementRec e{};
    e.attr.graphic.penWidth = 1;
    SetPen(0, &e, false, nullptr);
    Point size;
    GetPortPenSize(world, &size);
    EXPECT_EQ(size.h, 1);
    EXPECT_EQ(size.v, 1);
    e.attr.graphic.penWidth = 0;
    SetPen(0, &e, true, nullptr);
    GetPortPenSize(world, &size);
    EXPECT_EQ(size.h, 8);
}

TEST_F(PensWorldTest, ColorToPatternMixesTwoGreysThroughTheMask)
{
    int16_t ref = OpenApplicationResFile();
    ASSERT_GE(ref, 0);
    InitPatterns();
    CloseResFile(ref);
    Pattern mask = {{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}};
    RGBColor black = {0, 0, 0}, white = {0xFFFF, 0xFFFF, 0xFFFF};
    ColorToPattern(&black, &white, &mask);   // pattern 3 (solid) under the mask, 2 (none) elsewhere
    PaintRect(&bounds);
    RGBColor left, right;
    GetCPixel(1, 1, &left);
    GetCPixel(6, 1, &right);
    EXPECT_EQ(left.red, 0);
    EXPECT_EQ(right.red, 0xFFFF);
}

}  // namespace
