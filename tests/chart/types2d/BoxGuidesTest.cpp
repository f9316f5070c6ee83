// BoxGuidesTest.cpp - guide lines between the boxes of a series, and waterfall connectors of cake charts.
#include "chart/types2d/BoxGuides.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/BoxCharts.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;
using test_support::BuildBoxChart;
using test_support::SetGeneralFlags;

// Guides are on for every series by default; |shown| of them stay on.
void ShowGuides(int16_t shown, int16_t series = 2)
{
    // Series numbers start at 1, so |shown| = 0 switches every guide off and |shown| = |series|
    // leaves them all on. With 1 of 2, series 1 stores 1 and series 2 stores 0.
    for (int16_t s = 1; s <= series; ++s) {
        BoxRec guide{};
        // The stored record is read first, so that writing it back changes nothing but |shown|.
        ASSERT_LE(GetFormat(int16_t(-kPartBox321), s, 0, &guide, sizeof guide), 0);
        guide.shown = s <= shown ? 1 : 0;
        ASSERT_LE(SetFormat(int16_t(-kPartBox321), s, 0, &guide, sizeof guide), 0);
    }
}

// The box of each (series, category).
std::map<std::pair<int16_t, int16_t>, LargeRectRec> Boxes(const BuiltChart& chart)
{
    std::map<std::pair<int16_t, int16_t>, LargeRectRec> out;
    // Keyed by series and category, so two boxes with the same key would leave just the later one.
    // The charts here have no axis break that splits a column into segments.
    for (const ElementRec& e : chart.ElementsOf(-11))
        out[{e.series, e.category}] = e.defRect;
    return out;
}

void ExpectPoint(const LargePointRec& p, int32_t v, int32_t h, const char* what)
{
    // One unit of tolerance absorbs rounding between the guide's points and the box edges.
    EXPECT_NEAR(p.v, v, 1) << what;
    EXPECT_NEAR(p.h, h, 1) << what;
}

TEST(BoxGuides, EachSeriesJoinsItsColumnsFromOneCategoryToTheNext)
{
    // Without depth and with depth to the left, which draws the categories from the last one: the guides
    // still join them in ascending order.
    for (bool reversed : {false, true}) {
        BuiltChart chart;
        // Rows are categories and columns are series: series 1 is 3, 5, 4 and series 2 is 1, 2, 6,
        // so the joined edges rise and fall.
        ASSERT_EQ(chart.Build(kChartTypeColumn, {{3, 1}, {5, 2}, {4, 6}}), noErr);
        ShowGuides(2);
        uint32_t flags = kGeneralFlagGuideLines;
        if (reversed) {
            DepthRec depth{-512, -512};
            ASSERT_LE(SetFormat(kPartDepth, 0, 0, &depth, sizeof depth), 0);
            flags |= kGeneralFlagDepth;
        }
        SetGeneralFlags(flags);
        // Boxes and guides are both read after this rebuild, as the flags and depth are stored in
        // the format list and show in the elements only once the chart is built again.
        ASSERT_EQ(chart.Rebuild(), noErr);
        const auto boxes = Boxes(chart);
        const std::vector<ElementRec> guides = chart.ElementsOf(-321);
        ASSERT_EQ(guides.size(), 2u) << reversed;
        for (const ElementRec& g : guides) {
            EXPECT_EQ(g.type, kDrawingTypeCPolyLine);
            // The polyline spans all categories, so it carries category 0.
            EXPECT_EQ(g.category, 0);
            const std::vector<LargePointRec> points = chart.Points(g);
            // Three categories leave two gaps with two points each. Neighbouring segments share no
            // point, because one ends at a column's left corner and the next starts at its right
            // corner.
            ASSERT_EQ(points.size(), 4u) << "two segments";
            // Gap c owns points 2(c - 1) and 2(c - 1) + 1: points 0 and 1 for c = 1, points 2 and
            // 3 for c = 2.
            for (int16_t c = 1; c <= 2; ++c) {
                const LargeRectRec a = boxes.at({g.series, c}), b = boxes.at({g.series, int16_t(c + 1)});
                // Top-right corner of one column to the top-left corner of the next.
                ExpectPoint(points[size_t(2 * (c - 1))], a.top, a.right, "start");
                ExpectPoint(points[size_t(2 * (c - 1) + 1)], b.top, b.left, "end");
            }
        }
    }
}

TEST(BoxGuides, NoGuideWithoutASecondBoxOrWhenSwitchedOff)
{
    struct Case { std::vector<std::vector<SheetCell>> values; int16_t shownSeries; size_t guides; };
    const Case cases[] = {
        {{{3, 1}}, 2, 0},                    // one category
        {{{3, 1}, {SheetCell(), 2}}, 2, 1},  // series 1 has a single box
        {{{3, 1}, {4, 2}}, 0, 0},            // guides off for every series
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        ASSERT_EQ(chart.Build(kChartTypeColumn, c.values), noErr);
        // Every case has two series, which matches the default series count of ShowGuides.
        ShowGuides(c.shownSeries);
        SetGeneralFlags(kGeneralFlagGuideLines);
        ASSERT_EQ(chart.Rebuild(), noErr);
        EXPECT_EQ(chart.ElementsOf(-321).size(), c.guides);
    }
}

TEST(BoxGuides, CakeConnectorsRunLevelFromTheEndOfOneBox)
{
    BuiltChart chart;
    ASSERT_EQ(BuildBoxChart(chart, kChartTypeCake, kGeneralFlagSeriesSums, {{2}, {3}, {4}}), noErr);
    // The chart has a single series, so the default count of 2 must not be used here.
    ShowGuides(1, 1);
    SetGeneralFlags(kGeneralFlagGuideLines);
    ASSERT_EQ(chart.Rebuild(), noErr);
    const auto boxes = Boxes(chart);
    const std::vector<ElementRec> guides = chart.ElementsOf(-321);
    ASSERT_EQ(guides.size(), 1u);
    const std::vector<LargePointRec> points = chart.Points(guides[0]);
    ASSERT_EQ(points.size(), 4u);
    for (int16_t c = 1; c <= 2; ++c) {
        const LargeRectRec a = boxes.at({1, c}), b = boxes.at({1, int16_t(c + 1)});
        ExpectPoint(points[size_t(2 * (c - 1))], a.top, a.right, "start");
        // The end takes its height from the box on the left, not from b.top as in a column chart.
        // Box 1 ends at 2, where box 2 starts on its way to the running total 5, so the connector
        // stays level.
        ExpectPoint(points[size_t(2 * (c - 1) + 1)], a.top, b.left, "level end");
    }
}

TEST(BoxGuides, StackedCakeJoinsTheTopBoxOfEachCategoryToTheBottomOfTheNext)
{
    BuiltChart chart;
    const uint32_t flags = kGeneralFlagStacked | kGeneralFlagSeriesSums;
    ASSERT_EQ(BuildBoxChart(chart, kChartTypeStackedCake, flags, {{2, 1}, {3, 4}}), noErr);
    ShowGuides(2);
    SetGeneralFlags(kGeneralFlagGuideLines);
    ASSERT_EQ(chart.Rebuild(), noErr);
    const auto boxes = Boxes(chart);
    const std::vector<ElementRec> guides = chart.ElementsOf(-321);
    // Both series have their guides on, yet the whole stack gets one connector, filed under series
    // 1.
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0].series, 1);
    const std::vector<LargePointRec> points = chart.Points(guides[0]);
    ASSERT_EQ(points.size(), 2u);
    // Category 1 stacks 2 and 1, so series 2 is its top box and ends at 3. Category 2 starts from
    // that level with series 1, whose left edge ends the connector.
    const LargeRectRec top = boxes.at({2, 1}), next = boxes.at({1, 2});
    ExpectPoint(points[0], top.top, top.right, "top box of category 1");
    ExpectPoint(points[1], top.top, next.left, "level to category 2");
}

}  // namespace
