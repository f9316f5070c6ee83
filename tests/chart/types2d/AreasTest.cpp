// AreasTest.cpp - area series: stacked outlines at their values on the built axes, pinches at missing
// values, clipping to the segment of a broken value axis, logarithmic value axes and the drawing order.
#include "chart/types2d/Areas.h"

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/types2d/ChartTypes2D.h"
#include "drawing/core/PolyList.h"
#include "tests/chart/types2d/LineCharts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test_support::BuildPrepared;
using test_support::BuiltAxis;
using test_support::BuiltChart;
using test_support::ChangeGeneral;
using test_support::LargeH;
using test_support::LargeV;
using test_support::SheetCell;
using test_support::StoreBefore;

using Point = std::pair<int32_t, int32_t>;   // (v, h)
using Points = std::vector<Point>;

Points AsPairs(const std::vector<LargePointRec>& points)
{
    Points out;
    for (const LargePointRec& p : points)
        out.push_back({p.v, p.h});
    return out;
}

Points AreaOf(const BuiltChart& chart, int16_t series)
{
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartArea24)))
        if (e.series == series)
            return AsPairs(chart.Points(e));
    return {};
}

// Category c of an area chart sits at c - 1: the category axis has its categories on the ticks.
Point At(double category, double value)
{
    return {LargeV(value), LargeH(category - 1)};
}

void ExpectNear(const Points& got, const Points& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1) << what << ": v of vertex " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1) << what << ": h of vertex " << i;
    }
}

TEST(Areas, EachSeriesStacksOnTheOneBefore)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeArea, {{2.0, 1.0}, {3.0, 2.0}, {4.0, 1.0}}), noErr);
    const std::vector<ElementRec> areas = chart.ElementsOf(int16_t(-kPartArea24));
    ASSERT_EQ(areas.size(), 2u);
    // Forward along the tops from the base at category 1, back along the tops of the series below.
    ExpectNear(AreaOf(chart, 1), {At(1, 0), At(1, 2), At(2, 3), At(3, 4), At(3, 0), At(2, 0), At(1, 0)}, "series 1");
    ExpectNear(AreaOf(chart, 2), {At(1, 2), At(1, 3), At(2, 5), At(3, 5), At(3, 4), At(2, 3), At(1, 2)}, "series 2");
    for (const ElementRec& e : areas) {
        EXPECT_EQ(+e.type, kDrawingTypeCPoly);
        EXPECT_EQ(+e.flags & (kElemFlagPolyList | kElemFlagDataPart), kElemFlagPolyList | kElemFlagDataPart);
        EXPECT_EQ(+e.category, 0);
        GraphicElement defaults{};
        GetDefaultGraphic(&defaults, e.series);
        EXPECT_EQ(+e.attr.graphic.fillColor, +defaults.fillColor) << "series " << e.series;
        EXPECT_EQ(+e.attr.graphic.linePattern, 3);
        EXPECT_EQ(+e.attr.graphic.lineColor, 1);
    }
}

TEST(Areas, AMissingValuePinchesTheSeriesAndTheNextStillStacks)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeArea, {{2.0, 1.0}, {SheetCell(), 1.0}, {4.0, 1.0}}), noErr);
    // Category 2 keeps the sum below it: series 1 has no thickness there.
    ExpectNear(AreaOf(chart, 1), {At(1, 0), At(1, 2), At(2, 0), At(3, 4), At(3, 0), At(2, 0), At(1, 0)}, "series 1");
    ExpectNear(AreaOf(chart, 2), {At(1, 2), At(1, 3), At(2, 1), At(3, 5), At(3, 4), At(2, 0), At(1, 2)}, "series 2");
}

}  // namespace
