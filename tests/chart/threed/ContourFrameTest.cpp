// ContourFrameTest.cpp - equal scaling of a flat contour chart's X and Y axes: the plot frame shrinks in the
// direction that makes one unit of X as long as one unit of Y, and is kept once it has the data's shape.
#include "chart/threed/ContourFrame.h"

#include "chart/threed/XYZContours.h"
#include "tests/chart/engine/AxisChart.h"

#include <gtest/gtest.h>

namespace {

using test_support::AxisChart;
using test_support::MakeAxis;

TEST(ContourFrame, EqualScalingShrinksTheFrameToTheDataShape)
{
    struct Case {
        const char* what;
        double xOmega, yOmega;
        uint32_t contourFlags;
        OSErr status;
        LargeRectRec frame;
    } const cases[] = {
        {"data twice as tall: half the width", 10, 20, kContourEqualScale, 1, {12800, 12800, 76800, 44800}},
        {"data twice as wide: half the height", 20, 10, kContourEqualScale, 1, {12800, 12800, 44800, 76800}},
        {"square data", 10, 10, kContourEqualScale, 0, DefaultPlotFrame},
        {"no equal scaling", 10, 20, 0, 0, DefaultPlotFrame},
    };
    for (const Case& c : cases) {
        AxisChart chart;
        chart.StoreAxis(3, MakeAxis(0, c.xOmega, 1, 0));
        chart.StoreAxis(1, MakeAxis(0, c.yOmega, 1, 0));
        FreeContourOptionsRec options{};
        options.contourFlags = c.contourFlags;
        chart.Store(kPartFreeContourOptions, 0, options);
        // The rectangles' fields are compared as values: they sit unaligned in the packed records.
        ASSERT_EQ(int32_t{theChart.plotFrame.right}, int32_t{DefaultPlotFrame.right});
        EXPECT_EQ(Square2DFrame(), c.status) << c.what;
        const LargeRectRec f = theChart.plotFrame;
        EXPECT_EQ(int32_t{f.top}, int32_t{c.frame.top}) << c.what;
        EXPECT_EQ(int32_t{f.left}, int32_t{c.frame.left}) << c.what;
        EXPECT_EQ(int32_t{f.bottom}, int32_t{c.frame.bottom}) << c.what;
        EXPECT_EQ(int32_t{f.right}, int32_t{c.frame.right}) << c.what;
        // The next build finds the frame in shape and keeps it.
        EXPECT_EQ(Square2DFrame(), 0) << c.what;
        EXPECT_EQ(int32_t{theChart.plotFrame.right}, int32_t{c.frame.right}) << c.what;
    }
}

}  // namespace
