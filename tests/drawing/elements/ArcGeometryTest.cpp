// ArcGeometryTest.cpp - arc elements as Bezier handles, and and dashed arcs drawn from them.
#include "drawing/elements/ArcGeometry.h"

#include "chart/types2d/DrawSlice.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/graphics/DashedDrawing.h"
#include "drawing/core/graphics/Dashes.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

constexpr int32_t P = 256;   // one point in large coordinates

// A zero-filled arc element centred at (v, h) points.
struct ArcElement {
    ArcElement(int v, int h, int rv, int rh, int32_t start, int32_t end)
    {
        e.type = kDrawingTypeArc;
        e.origin = {v * P, h * P};
        e.typeData[kArcHRadius] = rh * P;
        e.typeData[kArcVRadius] = rv * P;
        e.typeData[kArcStartAngle] = start;
        e.typeData[kArcEndAngle] = end;
        e.attr.graphic.penWidth = P;
        e.attr.graphic.dashCode = 0x03;
    }
    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec& e = *reinterpret_cast<ElementRec*>(storage);
};

LargePointRec Entry(Handle arc, int i) { return reinterpret_cast<const LargePointRec*>(*arc)[i]; }
int Entries(Handle arc) { return int(GetHandleSize(arc) / sizeof(LargePointRec)); }

TEST(ArcGeometry, SectionsRunFromTheSmallerToTheLargerAngle)
{
    struct Case { int32_t start, end; int entries; const char* why; };
    for (Case c : {Case{0, kQuarterTurn, 5, "a quarter: one section"}, Case{kQuarterTurn, 0, 5, "angles reversed"},
                   Case{0, kFullTurn, 14, "a full turn: four quarters"},
                   Case{-15360, 7680, 5, "across twelve o'clock"},
                   Case{0, 3 * kFullTurn, 14, "a damaged sweep is cut to one turn"}}) {
        ArcElement arc(50, 50, 20, 40, c.start, c.end);
        Handle h = MakeArcBezier(&arc.e);
        ASSERT_NE(h, nullptr) << c.why;
        EXPECT_EQ(Entries(h), c.entries) << c.why;
        EXPECT_EQ(Entry(h, 0).v, 50 * P) << c.why << ": the centre comes first";
        EXPECT_EQ(Entry(h, 0).h, 50 * P) << c.why;
        DisposeHandle(h);
    }
    ArcElement quarter(50, 50, 20, 40, kQuarterTurn, 0);
    Handle h = MakeArcBezier(&quarter.e);
    // From twelve o'clock (top of the ellipse) to three o'clock (its right end), whatever the order; the
    // outline's points are truncated toward zero, so they may lie one unit off.
    EXPECT_NEAR(Entry(h, 1).v, 30 * P, 1);
    EXPECT_NEAR(Entry(h, 1).h, 50 * P, 1);
    EXPECT_NEAR(Entry(h, 4).v, 50 * P, 1);
    EXPECT_NEAR(Entry(h, 4).h, 90 * P, 1);
    DisposeHandle(h);

    ArcElement negativeRadii(50, 50, -20, -40, 0, kQuarterTurn);   // drawn with their absolute values
    h = MakeArcBezier(&negativeRadii.e);
    EXPECT_NEAR(Entry(h, 4).h, 90 * P, 1);
    DisposeHandle(h);

    ArcElement empty(50, 50, 20, 40, 7680, 7680);
    EXPECT_EQ(MakeArcBezier(&empty.e), nullptr) << "equal angles: nothing";
    ArcElement extreme(0, 0, 20, 40, INT_MAX - 10, INT_MIN);
    h = MakeArcBezier(&extreme.e);   // a damaged element: no overflow, at most one turn
    if (h) {
        EXPECT_LE(Entries(h), 14);
        DisposeHandle(h);
    }
}

class DashedArcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetupBeziers();
        dashData = nullptr;   // no dash table: the outline is drawn solid
        Rect bounds = {0, 0, 100, 100};
        ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        EraseRect(&bounds);
        ForeColor(blackColor);
    }
    void TearDown() override
    {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
    }
    static bool Black(int h, int v)
    {
        RGBColor c;
        GetCPixel(int16_t(h), int16_t(v), &c);
        return c.red == 0 && c.green == 0 && c.blue == 0;
    }
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
};

TEST_F(DashedArcTest, ArcElementDrawsItsCurveAndSides)
{
    // Centre (50, 50), radius 40: the quarter from twelve to three o'clock.
    ArcElement arc(50, 50, 40, 40, 0, kQuarterTurn);
    arc.e.flags = kElemFlagArcNoStartSide | kElemFlagArcNoEndSide;
    DashArcElement(0, &arc.e);
    EXPECT_TRUE(Black(50, 10)) << "the curve's start at the top";
    EXPECT_TRUE(Black(90, 50) || Black(89, 50)) << "its end at the right";
    // 45 degrees on the curve, within a pixel: the outline's points are truncated toward zero, so its top
    // may lie a unit above the pixel row of the exact circle.
    const int mid = 50 + int(std::lround(40 * std::sqrt(0.5)));
    EXPECT_TRUE(Black(mid, 100 - mid) || Black(mid - 1, 100 - mid) || Black(mid, 101 - mid) || Black(mid, 99 - mid))
        << "half way";
    EXPECT_FALSE(Black(50, 30)) << "no side to the centre";
    EXPECT_FALSE(Black(20, 50)) << "nothing on the left half";

    arc.e.flags = 0;   // the wedge: centre, curve, centre
    DashArcElement(0, &arc.e);
    EXPECT_TRUE(Black(50, 30));
    EXPECT_TRUE(Black(70, 50));
}

}  // namespace
