/*
 * Draws element outlines through the Dash...Element functions into a 100 x 100 offscreen world and
 * probes single pixels on and off the expected lines. The fixture clears dashData, so each outline
 * comes out solid and a probe cannot fall into a gap. Element geometry is in large coordinates,
 * 256 to a point, and its points are stored vertical first, whereas the Black probe takes the
 * horizontal pixel first. Tests often draw twice without erasing, where the second outline adds to
 * the first.
 */
#include "drawing/core/graphics/DashedDrawing.h"

#include "chart/types2d/DrawSlice.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/graphics/Dashes.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int32_t P = 256;   // one point in large coordinates

class DashedDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Bezier set-up runs before any curved outline is drawn.
        SetupBeziers();
        dashData = nullptr;   // no table: every element draws solid
        ASSERT_EQ(NewGWorld(&world, 32, &bounds_, nullptr, nullptr, 0), noErr);
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        EraseRect(&bounds_);
        ForeColor(blackColor);
        // The code names a table entry, but with no table loaded it falls back to a solid line.
        element.attr.graphic.dashCode = 0x03;
        element.attr.graphic.penWidth = P;
    }
    void TearDown() override
    {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
        if (element.data)
            DisposeHandle(element.data);
    }
    bool Black(int h, int v)
    {
        RGBColor c;
        GetCPixel(static_cast<int16_t>(h), static_cast<int16_t>(v), &c);
        return c.red == 0 && c.green == 0 && c.blue == 0;
    }
    int BlackCount()
    {
        int n = 0;
        for (int v = 0; v < bounds_.bottom; ++v)
            for (int h = 0; h < bounds_.right; ++h)
                n += Black(h, v);
        return n;
    }
    // Replaces element.data without releasing the previous handle, so a test that sets points a
    // second time disposes the old one first. TearDown releases the last.
    void SetPoints(std::vector<LargePointRec> points)
    {
        element.data = NewHandle(static_cast<Size>(points.size() * sizeof(LargePointRec)));
        std::memcpy(*element.data, points.data(), points.size() * sizeof(LargePointRec));
    }
    Rect bounds_ = {0, 0, 100, 100};
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    ElementRec element{};
};

TEST_F(DashedDrawingTest, RoundedCornersAreCutToHalfTheSmallerSide)
{
    // In points the rect is 60 wide and 20 high, from (10, 10) to (70, 30), so its straight top
    // side runs from about 15 to 65.
    element.defRect = {10 * P, 10 * P, 30 * P, 70 * P};
    element.attr.graphic.secondShapeSize = 8192;   // 32 points, more than the 20-point height
    DashRRectElement(0, &element);
    EXPECT_TRUE(Black(16, 10)) << "corner 10, radius 5: the top side starts at 15";
    EXPECT_TRUE(Black(64, 10));
    EXPECT_TRUE(Black(10, 20));
    EXPECT_FALSE(Black(10, 10)) << "the corner is rounded";
    EXPECT_FALSE(Black(40, 20));
}

TEST_F(DashedDrawingTest, OpenPolygonsStayOpenAndClosedOnesClose)
{
    SetPoints({{0, 0}, {0, 60 * P}, {60 * P, 60 * P}});
    // Moved by the origin, the points lie at (10, 10), (70, 10) and (70, 70) as horizontal,
    // vertical. The missing side is the diagonal, which passes through (40, 40).
    element.origin = {10 * P, 10 * P};
    DashPolyElement(0, &element);
    EXPECT_TRUE(Black(40, 10));
    EXPECT_FALSE(Black(40, 40)) << "open: no closing side";
    element.flags |= kElemFlagClosed;
    DashPolyElement(0, &element);
    EXPECT_TRUE(Black(40, 40));
}

TEST_F(DashedDrawingTest, ClosingSideIsAddedWhenTheEndsDifferInOneCoordinate)
{
    // Closed outlines whose last point lies level with, or straight below, the first: the closing side
    // is a horizontal or a vertical line.
    struct Case { LargePointRec last; int h, v; const char* why; };
    // The probed pixel lies on the closing side alone. In the first case the drawn sides are the
    // diagonal and the column at 70, so (40, 10) turns black only if the outline is closed along
    // row 10. A closing rule that required both coordinates to differ would leave it white.
    for (Case c : {Case{{0, 60 * P}, 40, 10, "ends differ only horizontally"},
                   Case{{60 * P, 0}, 10, 40, "ends differ only vertically"}}) {
        EraseRect(&bounds_);
        if (element.data)
            DisposeHandle(element.data);
        SetPoints({{0, 0}, {60 * P, 60 * P}, c.last});
        element.origin = {10 * P, 10 * P};
        element.flags = kElemFlagClosed;
        DashPolyElement(0, &element);
        EXPECT_TRUE(Black(c.h, c.v)) << c.why;
    }
}

TEST_F(DashedDrawingTest, ArcSidesFollowTheFlags)
{
    // The quarter arc from twelve to three o'clock of the circle of radius 40 about (50, 50).
    element.type = kDrawingTypeArc;
    element.origin = {50 * P, 50 * P};
    element.typeData[kArcHRadius] = 40 * P;
    element.typeData[kArcVRadius] = 40 * P;
    element.typeData[kArcStartAngle] = 0;
    element.typeData[kArcEndAngle] = kQuarterTurn;
    element.flags = kElemFlagArcNoStartSide | kElemFlagArcNoEndSide;
    DashArcElement(0, &element);
    EXPECT_TRUE(Black(50, 10)) << "the curve";
    // The two probes sit halfway along the radii: (50, 30) on the one going up to twelve o'clock,
    // (70, 50) on the one going right to three o'clock.
    EXPECT_FALSE(Black(50, 30)) << "no side from the centre";
    EXPECT_FALSE(Black(70, 50));
    // With neither flag set, both radii are drawn and the outline becomes a closed wedge.
    element.flags = 0;
    DashArcElement(0, &element);
    EXPECT_TRUE(Black(50, 30));
    EXPECT_TRUE(Black(70, 50));
}

TEST_F(DashedDrawingTest, OvalsAndBeziers)
{
    element.defRect = {10 * P, 10 * P, 90 * P, 90 * P};
    DashOvalElement(0, &element);
    EXPECT_TRUE(Black(50, 10));
    // Either column is accepted for the right edge, as rounding may place it on 89 or 90.
    EXPECT_TRUE(Black(89, 50) || Black(90, 50));
    EXPECT_FALSE(Black(50, 50));
    EraseRect(&bounds_);

    // Five entries: less than one section, nothing drawn.
    SetPoints({{0, 0}, {10 * P, 10 * P}, {0, 0}, {50 * P, 50 * P}, {50 * P, 50 * P}});
    DashBezierElement(0, &element);
    EXPECT_EQ(BlackCount(), 0);
    // Released here because the next SetPoints overwrites the handle.
    DisposeHandle(element.data);
    // One section (six entries): a straight Bezier from (10,10) to (10,90).
    SetPoints({{0, 0}, {10 * P, 10 * P}, {10 * P, 30 * P}, {10 * P, 70 * P}, {10 * P, 90 * P}, {0, 0}});
    DashBezierElement(0, &element);
    // The curve uses entries 1 to 4 as start, two control points and end; they share one row, so
    // the curve is a horizontal line.
    EXPECT_TRUE(Black(10, 10));
    EXPECT_TRUE(Black(50, 10));
    EXPECT_TRUE(Black(89, 10));
}

TEST_F(DashedDrawingTest, RectLineAndArrowOutlines)
{
    element.defRect = {10 * P, 20 * P, 50 * P, 80 * P};
    DashRectElement(0, &element);
    EXPECT_TRUE(Black(50, 10));
    EXPECT_TRUE(Black(80, 30));
    EXPECT_TRUE(Black(50, 50));
    EXPECT_TRUE(Black(20, 30));
    EXPECT_FALSE(Black(50, 30));
    EraseRect(&bounds_);
    // The line runs between two opposite corners of defRect, top left to bottom right, so the
    // middle of the old top side must stay white.
    DashLineElement(0, &element);
    EXPECT_TRUE(Black(20, 10));
    EXPECT_TRUE(Black(80, 50));
    EXPECT_FALSE(Black(50, 10));
    EraseRect(&bounds_);
    // Unlike the element's own geometry, the arrow's ends are given in plain pixels, vertical
    // first: row 70 from column 5 to 95.
    DashArrowElement(0, &element, {70, 5}, {70, 95});
    EXPECT_TRUE(Black(50, 70));
}

}  // namespace
