// ValueLabelRulesTest.cpp - value labels of built charts where the chart type changes the rule: the numbers
// of cake and stacked cake boxes by content, labels inside and beyond the value end of bars and columns,
// percentages of each series' own total in a cake chart of several series, and which charts bring their
// value labels in front of the tick labels at the end of the build (not the line and step charts).
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/BoxCharts.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/support/ElementDump.h"
#include "tests/support/FixedAdvanceFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test_support::BuildBoxChart;
using test_support::BuiltChart;
using test_support::SheetCell;

void SetBarLabels(uint8_t content)
{
    ShowValuesRec labels{};
    ASSERT_LE(GetFormat(kPartBarLabels, 0, 0, &labels, sizeof labels), 0);
    labels.position = kShowValueOutside;
    labels.content = content;
    ASSERT_LE(SetFormat(kPartBarLabels, 0, 0, &labels, sizeof labels), 0);
}

std::string TextOf(const BuiltChart& chart, const ElementRec& e)
{
    const std::string dump = test_support::element_dump::LabelText(chart.table, e);
    const size_t start = dump.find("text=\"");
    if (start == std::string::npos)
        return "?";
    const size_t end = dump.find('"', start + 6);
    return dump.substr(start + 6, end - start - 6);
}

// The texts of the value labels, by series then category.
std::vector<std::string> Labels(const BuiltChart& chart)
{
    std::vector<const ElementRec*> order;
    const std::vector<ElementRec> labels = chart.ElementsOf(-kPartShowValues45);
    for (const ElementRec& e : labels)
        order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [](const ElementRec* a, const ElementRec* b) {
        return a->series != b->series ? a->series < b->series : a->category < b->category;
    });
    std::vector<std::string> out;
    for (const ElementRec* e : order)
        out.push_back(TextOf(chart, *e));
    return out;
}

TEST(ValueLabelRules, CakeBoxesShowTheirOwnNumbersOrTheRunningTotalsByContent)
{
    struct Case {
        int16_t type;
        bool stacked;
        uint8_t content;
        std::vector<std::string> texts;   // series 1 over categories 1 and 2, then series 2
    };
    // Two series over two categories: {2, 1} and {3, 4}. A cake chart runs each series on from its own end
    // (series 1: boxes 0-2, 2-5; series 2: 0-1, 1-5); a stacked one one stack on through the categories
    // (category 1: 0-2, 2-3; category 2: 3-6, 6-10). Content 9 (the box: value end less base) shows each
    // box's own number; content 1 and 6 too, except that content 1 of a stacked cake chart without stacking
    // shows its value ends. A stacked point's value read again is its own number: no base is taken from it.
    const std::vector<std::string> own = {"2|=", "3|=", "1|=", "4|="};
    const std::vector<std::string> named = {"C1 (2|=)", "C2 (3|=)", "C1 (1|=)", "C2 (4|=)"};
    const Case cases[] = {
        {kChartTypeCake, false, 1, own},
        {kChartTypeCake, false, 9, own},
        {kChartTypeCake, false, 6, named},
        {kChartTypeStackedCake, true, 1, own},
        {kChartTypeStackedCake, true, 9, own},
        {kChartTypeStackedCake, true, 6, named},
        {kChartTypeStackedCake, false, 1, {"2|=", "5|=", "1|=", "5|="}},
        {kChartTypeStackedCake, false, 9, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.stacked ? " stacked" : "") << " content "
                                        << int(c.content));
        BuiltChart chart;
        const uint32_t flags = c.stacked ? kGeneralFlagStacked | kGeneralFlagSeriesSums : kGeneralFlagSeriesSums;
        ASSERT_EQ(BuildBoxChart(chart, c.type, flags, {{2, 1}, {3, 4}}), noErr);
        SetBarLabels(c.content);
        ASSERT_EQ(chart.Rebuild(), noErr);
        EXPECT_EQ(Labels(chart), c.texts);
    }
}

TEST(ValueLabelRules, InsideAndOutsideTheValueEndOfBarsAndColumns)
{
    struct Case {
        int16_t type;
        uint8_t placement;
    };
    for (const Case c : {Case{kChartTypeBar, kShowValueInside}, Case{kChartTypeBar, kShowValueOutside},
                         Case{kChartTypeColumn, kShowValueInside}, Case{kChartTypeColumn, kShowValueOutside}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " placement " << int(c.placement));
        BuiltChart chart;
        ASSERT_EQ(BuildBoxChart(chart, c.type, 0, {{8}, {9}}), noErr);
        ShowValuesRec labels{};
        ASSERT_LE(GetFormat(kPartBarLabels, 0, 0, &labels, sizeof labels), 0);
        labels.position = c.placement;
        labels.content = 1;
        labels.rotation = 1;
        ASSERT_LE(SetFormat(kPartBarLabels, 0, 0, &labels, sizeof labels), 0);
        ASSERT_EQ(chart.Rebuild(), noErr);
        const std::vector<ElementRec> boxes = chart.ElementsOf(-11);
        const std::vector<ElementRec> values = chart.ElementsOf(-kPartShowValues45);
        ASSERT_EQ(boxes.size(), 2u);
        ASSERT_EQ(values.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const LargeRectRec& box = boxes[i].bounds;
            const LargeRectRec& label = values[i].defRect;
            // Bars end at the right, columns at the top; 2 points from that end, inside or beyond it.
            if (c.type == kChartTypeBar) {
                if (c.placement == kShowValueInside)
                    EXPECT_EQ(label.right, box.right - 512);
                else
                    EXPECT_EQ(label.left, box.right + 512);
            } else {
                if (c.placement == kShowValueInside)
                    EXPECT_EQ(label.top, box.top + 512);
                else
                    EXPECT_EQ(label.bottom, box.top - 512);
            }
        }
    }
}

TEST(ValueLabelRules, CakePercentagesAreOfEachSeriesOwnTotal)
{
    // Series 1 runs to 2, 5 and 9; series 2 to 1, 2 and 4: each end as a share of its own series' total.
    BuiltChart chart;
    ASSERT_EQ(BuildBoxChart(chart, kChartTypeCake, kGeneralFlagSeriesSums, {{2, 1}, {3, 1}, {4, 2}}), noErr);
    SetBarLabels(2);
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_EQ(Labels(chart), (std::vector<std::string>{"22%", "56%", "100%", "25%", "50%", "100%"}));
}

// Display-list positions of the first and last element of a part, -1 when it has none.
struct Span {
    int first = -1, last = -1;
};
Span PositionsOf(const BuiltChart& chart, int16_t partId)
{
    Span span;
    int position = 0;
    for (const ElementRec& e : chart.Elements()) {
        if (e.partId == partId) {
            if (span.first < 0)
                span.first = position;
            span.last = position;
        }
        ++position;
    }
    return span;
}

TEST(ValueLabelRules, LineAndStepChartsKeepTheirValuesBehindTheTickLabels)
{
    struct Case {
        int16_t type;
        bool valuesInFront;
    };
    for (const Case c : {Case{kChartTypeLine, false}, Case{kChartTypeStep, false}, Case{kChartTypeColumn, true}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        BuiltChart chart;
        chart.Prepare(c.type, {{2.5}, {5.0}, {7.5}});
        test_support::ChangeGeneral(chart, kGeneralFlagShowValues);
        ShowValuesRec labels{};
        labels.text = FixedAdvanceText(12);
        labels.position = kShowValueOutside;
        labels.content = 1;
        labels.flags = 0x1;
        labels.rotation = 1;
        test_support::StoreBefore(chart, c.type == kChartTypeColumn ? kPartBarLabels : kPartSymbolLabels, 0, labels);
        // Showing values turns the chart script's value step on, as the options dialog does.
        if (c.type != kChartTypeColumn) {
            ASSERT_EQ(SaveScriptItem(kGeneralFlagShowValues, kGeneralFlagShowValues, c.type, 0, nullptr,
                                     kScriptOpValues),
                      noErr);
        }
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
        const Span values = PositionsOf(chart, -kPartShowValues45);
        const Span ticks = PositionsOf(chart, -kPartTickLabel43);
        ASSERT_EQ(chart.ElementsOf(-kPartShowValues45).size(), 3u);
        ASSERT_GE(ticks.first, 0);
        if (c.valuesInFront)
            EXPECT_GT(values.first, ticks.last);
        else
            EXPECT_LT(values.last, ticks.first);
    }
}

}  // namespace
