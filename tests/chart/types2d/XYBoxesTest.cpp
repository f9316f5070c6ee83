// XYBoxesTest.cpp - XY column boxes: each box from one point's position to the next, as long as the earlier
// point's length, and the last box back to the category axis start.
#include "chart/types2d/XYBoxes.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/BoxCharts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;

// An XY column chart of one series: positions in sheet column 1, lengths (its X values) in column 2.
OSErr BuildXY(BuiltChart& chart, const std::vector<std::vector<SheetCell>>& rows, uint32_t lineOptions)
{
    return test_support::BuildWithX(chart, kChartTypeXYColumn, 0, rows, lineOptions);
}

AxisRec StoredAxis(int16_t axis)
{
    AxisRec record{};
    EXPECT_LE(GetFormat(int16_t(-kPartAxis), axis, 0, &record, sizeof record), 0);
    record.axisNumber = axis;
    return record;
}

struct XYBox {
    double from, to, length;
};

void ExpectBoxes(const BuiltChart& chart, const std::vector<XYBox>& expected)
{
    const AxisRec positions = StoredAxis(3), lengths = StoredAxis(1);
    const std::vector<ElementRec> boxes = chart.ElementsOf(-11);
    ASSERT_EQ(boxes.size(), expected.size());
    const double base = GetIntersectValue(3, 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const LargeRectRec r = boxes[i].defRect;
        const int32_t a = LargeOf(expected[i].from, &positions), b = LargeOf(expected[i].to, &positions);
        const int32_t top = LargeOf(expected[i].length, &lengths), bottom = LargeOf(base, &lengths);
        EXPECT_NEAR(r.left, std::min(a, b), 1) << i;
        EXPECT_NEAR(r.right, std::max(a, b), 1) << i;
        EXPECT_NEAR(r.top, std::min(top, bottom), 1) << i;
        EXPECT_NEAR(r.bottom, std::max(top, bottom), 1) << i;
    }
}

TEST(XYBoxes, EachBoxRunsToTheNextPositionAsLongAsTheEarlierLength)
{
    BuiltChart chart;
    ASSERT_EQ(BuildXY(chart, {{1, 5}, {2, 6}, {4, 7}}, 0), noErr);
    ExpectBoxes(chart, {{1, 2, 5}, {2, 4, 6}});
}

TEST(XYBoxes, TheLineOptionsAddALastBoxBackToTheAxisStart)
{
    BuiltChart chart;
    ASSERT_EQ(BuildXY(chart, {{1, 5}, {2, 6}, {4, 7}}, 0x10), noErr);
    const double start = StoredAxis(3).breakStart.value;
    ExpectBoxes(chart, {{1, 2, 5}, {2, 4, 6}, {4, start, 7}});
}

TEST(XYBoxes, SkippedPointsAndSinglePoints)
{
    struct Case { std::vector<std::vector<SheetCell>> rows; uint32_t options; size_t boxes; };
    const Case cases[] = {
        {{{1, 5}, {SheetCell(), 6}, {4, 7}}, 0, 1},   // a point without a position is skipped
        {{{SheetCell(), SheetCell()}, {SheetCell(), SheetCell()}}, 0x10, 1},   // no data: one box from 0, length 0
        {{{1, 5}}, 0, 0},                              // one point: no box
        {{{1, 5}}, 0x20, 0},                           // the overlay's bit does not ask the base chart
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        ASSERT_EQ(BuildXY(chart, c.rows, c.options), noErr);
        EXPECT_EQ(chart.ElementsOf(-11).size(), c.boxes);
    }
}

}  // namespace
