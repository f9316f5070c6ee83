// ErrorBarsTest.cpp - the value axes of a chart's value sets.
#include "chart/derived/ErrorBars.h"

#include "chart/engine/ChartTypes.h"

#include <gtest/gtest.h>

namespace {

struct AxisCase {
    int16_t chartType;
    uint32_t flags;
    int16_t valueAxis;   // the axis flagged kAxisFlagValue; 0 none
    int16_t which;
    int16_t want;
    const char* why;
};

// Polar and value-pair charts answer by fixed axes, not by the flagged one: axis 1 carries the
// flag in the polar rows, yet set 0 gives 3 and set 1 gives 1. For value pairs the switched flag
// swaps the two.
const AxisCase kCases[] = {
    {kChartTypeColumn, 0, 1, 0, 1, "column: its value axis"},
    {kChartTypeColumn, 0, 1, 1, 0, "no further set on a column chart"},
    {kChartTypeColumn, 0, 1, 2, 0, "the third set is a range chart's only"},
    {kChartTypeBar, 0, 3, 0, 3, "bar: the first flagged axis"},
    {kChartTypeColumn, 0, 0, 0, 0, "no axis flagged"},
    {kChartTypeRange, 0, 5, 2, 5, "range chart: the third set counts as the primary"},
    {kChartTypeFloatingColumn, 0, 1, 1, 1, "floating column: a further set on the value axis"},
    {kChartTypeFloatingBar, 0, 3, 1, 3, "floating bar: likewise"},
    {kChartTypePolar, 0, 1, 0, 3, "polar primary"},
    {kChartTypePolar, 0, 1, 1, 1, "polar further"},
    {kChartTypeScatter, kGeneralFlagScatter, 1, 0, 3, "value pairs: primary on 3"},
    {kChartTypeScatter, kGeneralFlagScatter, 1, 1, 1, "value pairs: further on 1"},
    {kChartTypeScatter, kGeneralFlagScatter | kGeneralFlagAxesSwitched, 1, 0, 1, "switched: primary on 1"},
    {kChartTypeScatter, kGeneralFlagScatter | kGeneralFlagAxesSwitched, 1, 1, 3, "switched: further on 3"},
};

TEST(GetValueAxisIndex, FollowsTheChartTypeFlagsAndAxisKinds)
{
    for (const AxisCase& c : kCases) {
        ChartStuffRec stuff{};
        stuff.general.chartType = c.chartType;
        stuff.general.flags = c.flags;
        // With valueAxis 0 no axis gets the value flag, the case in which the answer must be 0.
        if (c.valueAxis)
            stuff.axes[c.valueAxis].flags = kAxisFlagValue;
        // The |= keeps the value flag set just above when axis 5 is itself the value axis. In the
        // other cases axis 5 gets 0x8 and must still not be chosen.
        stuff.axes[5].flags |= c.valueAxis == 5 ? 0 : 0x8;   // a series axis never counts
        EXPECT_EQ(GetValueAxisIndex(&stuff, c.which), c.want) << c.why;
    }
}

}  // namespace
