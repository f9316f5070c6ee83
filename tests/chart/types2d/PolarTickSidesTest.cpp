// PolarTickSidesTest.cpp - the outside ticks of the radial axes at the angle axis's start and end point away
// from the plotted angle range, whichever way the angles grow.
#include "chart/engine/ChartTypes.h"
#include "tests/chart/types2d/PolarTestCharts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::PolarSetup;

TEST(PolarTickSides, OutsideTicksOfTheAxesAtStartAndEndPointAwayFromTheAngleRange)
{
    struct Case {
        const char* why;
        uint32_t clockwise;
        int32_t outward;   // the vertical step from an axis point to its outside tick end
    };
    // An angle axis from 0 to 180 starting at the right: its range is the upper half counter-clockwise, the
    // lower half clockwise. Both radial axes lie across the centre (slot 4 at the right, slot 5 at the left),
    // so their outside ticks point down from the upper half and up from the lower one.
    const Case cases[] = {
        {"counter-clockwise: range above", 0, 1536},
        {"clockwise: range below", kPolarClockwise, -1536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BuiltChart chart;
        PolarSetup setup;
        setup.options = kPolarAxisAtStart | kPolarAxisAtEnd | kPolarFirstSpoke | c.clockwise;
        setup.startAngle = 90;
        setup.angleAlpha = 0;
        setup.angleOmega = 180;
        setup.values = {{5.0, 30.0}, {8.0, 120.0}, {3.0, 150.0}};
        test_support::PreparePolar(chart, setup);
        GridTickRec ticks = test_support::ReadBefore<GridTickRec>(chart, -kPartGridTick5, 3);
        ticks.style = 0x1;   // outside ticks only
        test_support::StoreBefore(chart, -kPartGridTick5, 3, ticks);
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
        std::vector<ElementRec> major;
        for (const ElementRec& e : chart.ElementsOf(-5))
            if (e.series == 3)
                major.push_back(e);
        ASSERT_EQ(major.size(), 2u) << "one polyline per radial axis";
        for (size_t axis = 0; axis < 2; ++axis) {
            const std::vector<LargePointRec> points = chart.Points(major[axis]);
            ASSERT_FALSE(points.empty());
            // Each pair: the outside end, then the point on the axis.
            for (size_t i = 0; i + 1 < points.size(); i += 2) {
                EXPECT_LE(std::abs(points[i].v - points[i + 1].v - c.outward), 1) << "slot " << 4 + axis;
                EXPECT_LE(std::abs(points[i].h - points[i + 1].h), 1) << "slot " << 4 + axis;
            }
        }
    }
}

}  // namespace
