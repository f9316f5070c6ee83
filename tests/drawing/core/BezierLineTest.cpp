#include "drawing/core/Bezier.h"

#include "drawing/core/graphics/Dashes.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace drawing_test;

namespace {

class BezierLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetupBeziers();
        Rect bounds = {0, 0, 60, 60};
        ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        EraseRect(&bounds);
    }
    void TearDown() override
    {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
        DisposeHandle(dashData);
        dashData = nullptr;
        DashElemEnd();
    }
    bool Black(int16_t h, int16_t v)
    {
        RGBColor c;
        GetCPixel(h, v, &c);
        return c.red == 0 && c.green == 0 && c.blue == 0;
    }
    // Row v from h0 to h1 as '#' (black) and '.'.
    std::string Row(int16_t v, int16_t h0, int16_t h1)
    {
        std::string s;
        for (int16_t h = h0; h <= h1; ++h)
            s += Black(h, v) ? '#' : '.';
        return s;
    }
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
};

TEST_F(BezierLineTest, PlainCurvePassesThroughItsFlattenedPoints)
{
    ForeColor(33);   // black
    BuildBezierLine(0, nullptr, 0, {10, 10}, {50, 10}, {50, 50}, {10, 50});
    Point out[41];
    ComputeSegments({10, 10}, {50, 10}, {50, 50}, {10, 50}, out, GetCurrentWeights());
    for (Point p : out)
        EXPECT_TRUE(Black(p.h, p.v)) << p.h << "," << p.v;
    EXPECT_FALSE(Black(5, 30));
}

// A dashed curve drawn as one element (DashElemStart .. DashElemEnd) is dashed as one line: the dash runs
// on from piece to piece of the flattened curve, and the pieces go through the window's large coordinates
// (scrolled here) back to the same pixels.
TEST_F(BezierLineTest, DashedCurveKeepsItsDashAcrossPieces)
{
    const int16_t count = 1;
    const DashEntryRec entry = {2, {6, 3}};   // 6 on, 3 off (the pen widens each dash by a pixel)
    dashData = NewHandle(2 + sizeof entry);
    std::memcpy(*dashData, &count, 2);
    std::memcpy(*dashData + 2, &entry, sizeof entry);
    DashElemEnd();
    ElementRec element{};
    element.attr.graphic.dashCode = 0x01;
    element.attr.graphic.penWidth = 256;
    test_support::WindowFixture window;
    window.State().originV = 2560;
    ForeColor(blackColor);
    SetCurrentBezierWeight(20);   // pieces of 2.7 pixels, shorter than a dash
    DashElemStart();
    BuildBezierLine(window.window, &element, 1, {20, 2}, {20, 20}, {20, 38}, {20, 56});
    DashElemEnd();
    SetCurrentBezierWeight(40);
    EXPECT_EQ(Row(20, 0, 58), "..#######..#######..#######..#######..#######..#######.....");
}

}  // namespace
