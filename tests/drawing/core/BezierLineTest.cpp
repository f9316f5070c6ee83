#include "drawing/core/Bezier.h"

#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <vector>

using namespace drawing_test;

namespace {

std::vector<std::pair<LargePointRec, LargePointRec>> gPieces;
void RecordPiece(DocWindow, ElementRec*, LargePointRec from, LargePointRec to) { gPieces.push_back({from, to}); }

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
        gPieces.clear();
    }
    void TearDown() override
    {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
        SetDashPolyLineHook(nullptr);
    }
    bool Black(int16_t h, int16_t v)
    {
        RGBColor c;
        GetCPixel(h, v, &c);
        return c.red == 0 && c.green == 0 && c.blue == 0;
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

TEST_F(BezierLineTest, DashedPiecesGoToTheDashCodeInLargeCoordinates)
{
    SetDashPolyLineHook(RecordPiece);
    test_support::WindowFixture wWindow;
    DocWindow w = wWindow.window;
    (*GetWindowState(w))->scrollV = 2560;
    SetCurrentBezierWeight(20);
    BuildBezierLine(w, nullptr, 1, {0, 0}, {0, 10}, {0, 20}, {0, 30});
    ASSERT_EQ(gPieces.size(), 20u);
    EXPECT_EQ(gPieces.front().first.v, 2560);
    EXPECT_EQ(gPieces.back().second.h, 30 * 256);
    for (size_t k = 1; k < gPieces.size(); ++k)
        EXPECT_EQ(gPieces[k].first.h, gPieces[k - 1].second.h);
    SetCurrentBezierWeight(40);
}

}  // namespace
