// BoxLabelsTest.cpp - value and summation labels of bars and columns, and the wrap width of box labels.
#include "chart/types2d/BoxLabels.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/types2d/Boxes.h"
#include "chart/types2d/Overlay.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/BoxCharts.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/support/ElementDump.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;
using test_support::BuildBoxChart;
using test_support::SetGeneralFlags;

void SetBarLabels(uint8_t position, uint8_t content, uint32_t flags = 0)
{
    ShowValuesRec labels{};
    ASSERT_LE(GetFormat(kPartBarLabels, 0, 0, &labels, sizeof labels), 0);
    labels.position = position;
    labels.content = content;
    labels.flags |= flags;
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

// Label texts of part -45 by (series, category), in display order.
std::vector<std::string> Labels(const BuiltChart& chart, std::vector<std::pair<int16_t, int16_t>>* keys = nullptr)
{
    std::vector<std::string> out;
    for (const ElementRec& e : chart.ElementsOf(-45)) {
        out.push_back(TextOf(chart, e));
        if (keys)
            keys->push_back({e.series, e.category});
    }
    return out;
}

TEST(BoxLabels, CakeLabelsShowTheBoxOrTheRunningTotal)
{
    struct Case { uint8_t content; std::vector<std::string> texts; };
    // Numbers end in the number-alignment mark "|=". Percentages (content 2) are of the running totals 2,
    // 5 and 9 against the series total 9.
    const Case cases[] = {{1, {"2|=", "3|=", "4|="}},
                          {9, {"2|=", "3|=", "4|="}},
                          {6, {"C1 (2|=)", "C2 (3|=)", "C3 (4|=)"}},
                          {2, {"22%", "56%", "100%"}}};
    for (const Case& c : cases) {
        BuiltChart chart;
        ASSERT_EQ(BuildBoxChart(chart, kChartTypeCake, kGeneralFlagSeriesSums, {{2}, {3}, {4}}), noErr);
        SetBarLabels(kShowValueOutside, c.content);
        ASSERT_EQ(chart.Rebuild(), noErr);
        EXPECT_EQ(Labels(chart), c.texts) << "content " << int(c.content);
    }
}

TEST(BoxLabels, StackedLabelsShowThePointsOwnValueAndTheSumAboveTheStack)
{
    BuiltChart chart;
    ASSERT_EQ(BuildBoxChart(chart, kChartTypeStackedColumn, kGeneralFlagStacked, {{5, 3}, {1, 2}}), noErr);
    SetBarLabels(kShowValueCentred, 1, 0x2);
    ASSERT_EQ(chart.Rebuild(), noErr);
    std::vector<std::pair<int16_t, int16_t>> keys;
    const std::vector<std::string> texts = Labels(chart, &keys);
    // Each point's label, then the category's summation label (series 3 = series count + 1).
    const std::vector<std::string> expected = {"5|=", "3|=", "8|=", "1|=", "2|=", "3|="};
    EXPECT_EQ(texts, expected);
    const std::vector<std::pair<int16_t, int16_t>> expectedKeys = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}};
    EXPECT_EQ(keys, expectedKeys);

    // No value labels: the summation labels stay.
    SetBarLabels(1, 1);
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_EQ(Labels(chart), (std::vector<std::string>{"8|=", "3|="}));
}

TEST(BoxLabels, ABrokenValueAxisLabelsBySegmentAndByClippedEnds)
{
    // Category 1 (2) lies in the lower segment only; category 2 (9) is drawn in both, its value end cut
    // off in the lower one.
    struct Case { uint8_t position; int category2Labels; };
    for (const Case& c : {Case{2, 1}, Case{3, 2}, Case{4, 1}, Case{5, 1}}) {
        BuiltChart chart;
        ASSERT_EQ(chart.Build(kChartTypeColumn, {{2}, {9}}), noErr);
        test_support::SetBreak(1, 4, 6);
        SetBarLabels(c.position, 1);
        ASSERT_EQ(chart.Rebuild(), noErr);
        std::map<int16_t, int> perCategory;
        for (const ElementRec& e : chart.ElementsOf(-45))
            ++perCategory[e.category];
        // Code 2 labels the lower segment only, whether the value end is cut off there or not; codes 4 and 5
        // leave out the label whose value end is cut off.
        EXPECT_EQ(perCategory[1], 1) << "position " << int(c.position);
        EXPECT_EQ(perCategory[2], c.category2Labels) << "position " << int(c.position);
    }
}

TEST(BoxLabels, ANegativeColumnKeepsItsLabelInTheSegmentThatHoldsItsValueEnd)
{
    // -9 on a value axis broken between -6 and -4: the column's value end lies in the lower segment, its
    // base is cut off there; in the upper segment its value end is cut off.
    for (uint8_t position : {4, 5}) {
        BuiltChart chart;
        ASSERT_EQ(chart.Build(kChartTypeColumn, {{-9}}), noErr);
        test_support::SetBreak(1, -6, -4);
        SetBarLabels(position, 1);
        ASSERT_EQ(chart.Rebuild(), noErr);
        ASSERT_EQ(chart.ElementsOf(-11).size(), 2u);
        EXPECT_EQ(Labels(chart), std::vector<std::string>{"-9|="}) << "position " << int(position);
    }
}

TEST(BoxLabels, TheResetBitClearsThePointOffsetsOnce)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeColumn, {{2}, {3}}), noErr);
    SetBarLabels(kShowValueOutside, 1);
    ASSERT_EQ(chart.Rebuild(), noErr);
    ShowValuesRec point{};
    ASSERT_LE(GetFormat(int16_t(-kPartShowValues45), 1, 2, &point, sizeof point), 0);
    point.hOffset = 2560;
    point.vOffset = -1280;
    ASSERT_LE(SetFormat(int16_t(-kPartShowValues45), 1, 2, &point, sizeof point), 0);
    ASSERT_EQ(chart.Rebuild(), noErr);
    const std::vector<ElementRec> moved = chart.ElementsOf(-45);
    ASSERT_EQ(moved.size(), 2u);

    SetBarLabels(kShowValueOutside, 1, 0x4);
    ASSERT_EQ(chart.Rebuild(), noErr);
    ASSERT_LE(GetFormat(int16_t(-kPartShowValues45), 1, 2, &point, sizeof point), 0);
    EXPECT_EQ(+point.hOffset, 0);
    EXPECT_EQ(+point.vOffset, 0);
    ShowValuesRec chartWide{};
    ASSERT_LE(GetFormat(kPartBarLabels, 0, 0, &chartWide, sizeof chartWide), 0);
    EXPECT_EQ(chartWide.flags & 0x4, 0u) << "the reset happens once";
    const std::vector<ElementRec> reset = chart.ElementsOf(-45);
    ASSERT_EQ(reset.size(), 2u);
    EXPECT_EQ(reset[1].defRect.left - moved[1].defRect.left, -2560);
    EXPECT_EQ(reset[1].defRect.top - moved[1].defRect.top, 1280);
}

TEST(BoxLabels, FloatingPositionMakesValueLabelsLinkedToTheirBox)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeColumn, {{2}, {3}}), noErr);
    SetBarLabels(kShowValueFloating, 1);
    ASSERT_EQ(chart.Rebuild(), noErr);
    std::vector<int16_t> labels;
    ForEachLinked(chart.table, [&](int16_t i) {
        if (ElementAt(chart.table, i)->type == kDrawingTypeValueLabel)
            labels.push_back(i);
    });
    ASSERT_EQ(labels.size(), 2u);
    for (int16_t i : labels) {
        const ElementRec* e = ElementAt(chart.table, i);
        EXPECT_EQ(e->partId, i - 1) << "the element made before it";
        EXPECT_EQ(ElementAt(chart.table, int16_t(i - 1))->partId, -11);
    }
}

// A work record for the wrap width: one bar per category over a category axis of 64,000 units per
// category and a value axis of 1,000 units per value.
struct WrapCase {
    uint8_t position;
    int16_t rotation;
    int16_t side;
    int16_t barGap;
    double length;    // of the box along the value axis
    int32_t width;
};

TEST(BoxLabels, WrapWidthsFollowThePlacementAndTheSide)
{
    const WrapCase cases[] = {
        // Outside, on top in flat text: the bar (32,000) with its gap share, less 4 points.
        {5, 1, kEdgeTop, 0, 3, 32000 - 1024},
        {5, 3, kEdgeBottom, 50, 3, 48000 - 1024},
        {5, 2, kEdgeTop, 0, 3, 0},
        {5, 1, kEdgeRight, 0, 3, 0},
        // Other placements: top or bottom flat labels take the bar width, the rest the box length.
        {3, 1, kEdgeTop, 50, 3, 32000 - 1024},
        {4, 2, kEdgeTop, 0, 3, 3000 - 1024},
        {3, 1, kEdgeRight, 0, 2, 2000 - 1024},
        {3, 1, kEdgeLeft, 0, 1, 0},
    };
    const int16_t savedType = theChartType, savedSeries = theNumSeries;
    const OverlayStateRec savedOv = sOv;
    theChartType = kChartTypeColumn;
    theNumSeries = 1;
    sOv = OverlayStateRec{};
    for (const WrapCase& c : cases) {
        BoxBuildRec* record = new BoxBuildRec{};
        record->horizontal = c.side == kEdgeLeft || c.side == kEdgeRight;
        record->categoryAxis.displayScale.value = 64000;
        record->valueAxis.displayScale.value = 1000;
        record->placement = BarPlacementRec{c.barGap, 100};
        record->chartLabels.position = c.position;
        record->chartLabels.rotation = c.rotation;
        record->labelSide = c.side;
        if (record->horizontal)
            record->user = UserRectRec{1, 0, 0, c.length};
        else
            record->user = UserRectRec{c.length, 0, 0, 1};
        SetWrapWidth(record);
        EXPECT_EQ(record->wrapWidth, c.width) << int(c.position) << " rotation " << c.rotation << " side " << c.side;
        delete record;
    }
    theChartType = savedType;
    theNumSeries = savedSeries;
    sOv = savedOv;
}

}  // namespace

// A value label stands on a box in its second colour. With special colours its text is the light special
// value colour: the box then takes the back planes' colour, so that the text shows; otherwise the box is
// white under the default text colour.
TEST(BoxLabels, AValueLabelsBoxNeverHidesItsText)
{
    struct Case { bool special; uint8_t text; uint8_t box; };
    for (const Case& c : {Case{true, kSpecialValueColor, kSpecialBackFillColor}, Case{false, 1, 0}}) {
        BuiltChart chart;
        chart.Prepare(kChartTypeColumn, {{2}, {3}});
        test_support::ChangeGeneral(chart, c.special ? kGeneralFlagSpecialColors : 0u,
                                    c.special ? 0u : uint32_t(kGeneralFlagSpecialColors));
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
        SetBarLabels(kShowValueOutside, 1);
        ASSERT_EQ(chart.Rebuild(), noErr);
        const std::vector<ElementRec> labels = chart.ElementsOf(-45);
        ASSERT_EQ(labels.size(), 2u) << "special colours " << c.special;
        for (const ElementRec& e : labels) {
            EXPECT_EQ(+e.attr.text.option2, 2) << "a box in the second colour";
            EXPECT_EQ(+e.attr.text.color, +c.text) << "special colours " << c.special;
            EXPECT_EQ(+e.attr.text.option3, +c.box) << "special colours " << c.special;
        }
    }
}
