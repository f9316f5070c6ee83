// SpecialChartRenderTest.cpp - reference pictures of the special charts drawn as a window draws them: a
// ternary chart with drop lines and shown values, grid vectors in square cells, XY vectors with their size
// legend, a time line of forty crowded events placed automatically, box plots with capped whiskers and
// means, volume whiskers beside their volume columns, and candlesticks, both with their legends.
#include "chart/special/TernaryFrame.h"
#include "chart/special/TimeLine.h"
#include "chart/special/VectorCharts.h"
#include "chart/special/Whiskers.h"

#include "chart/engine/DefaultParts.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "tests/chart/special/SpecialCharts.h"
#include "tests/support/DrawingResources.h"
#include "tests/support/render/ElementRender.h"
#include "tests/support/render/TextContrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::RecordBefore;
using test_support::SheetCell;
using test_support::StoreBefore;

class SpecialChartRender : public test_support::DrawingResourcesTest {
protected:
    // A chart of |type| in the 400 x 300 window, in the application's colours, its plot frame |frame|.
    OSErr Build(BuiltChart& chart, int16_t type, const std::vector<std::vector<SheetCell>>& columns, int16_t sets,
                const LargeRectRec& frame, const std::function<void(BuiltChart&)>& before)
    {
        EXPECT_TRUE(chart.book.UseApplicationColors()) << "a new document's colours";
        chart.book.BuildColorTable();
        const OSErr status = test_support::BuildSets(chart, type, columns, sets, [&](BuiltChart& b) {
            b.record.plotFrame = frame;
            before(b);
        });
        chart.window.State().classData = chart.table;
        return status;
    }

    void ExpectPicture(BuiltChart& chart, const char* golden)
    {
        const render_support::Picture picture =
            render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz);
        const render_support::GoldenResult result =
            render_support::CompareWithGolden(picture, std::string("tests/chart/golden/") + golden, {24, 120});
        EXPECT_TRUE(result.matches) << result.message;
    }
};

constexpr LargeRectRec Points(int top, int left, int bottom, int right)
{
    return {top * 256, left * 256, bottom * 256, right * 256};
}

TEST_F(SpecialChartRender, TernaryWithDropLinesAndShownValues)
{
    BuiltChart chart;
    ASSERT_EQ(Build(chart, kChartTypeTernary, {{6.0, 3.0, 1.0}, {2.0, 5.0, 3.0}, {1.0, 2.0, 7.0}}, 3,
                    Points(40, 60, 250, 300),
                    [](BuiltChart& b) {
                        TernaryOptionsRec options{};
                        options.arrangement = 1;
                        options.flags = kTernaryFlagDropLines | kTernaryFlagProjectedLabels;
                        StoreBefore(b, kPartTernaryOptions, 0, options);
                        ShowValuesRec labels = RecordBefore<ShowValuesRec>(b, kPartSymbolLabels);
                        labels.position = 5;   // right of the symbol
                        labels.content = 2;    // the shares in percent
                        StoreBefore(b, kPartSymbolLabels, 0, labels);
                    }),
              noErr);
    ASSERT_EQ(chart.ElementsOf(-kPartBox67).size(), 3u);
    ASSERT_EQ(chart.ElementsOf(-kPartShowValues45).size(), 3u);
    ExpectPicture(chart, "ternary-drop-lines-values.png");
}

TEST_F(SpecialChartRender, GridVectorsInSquareCells)
{
    std::vector<std::vector<SheetCell>> directions;
    for (int c = 0; c < 5; ++c) {
        directions.emplace_back();
        for (int s = 0; s < 8; ++s)
            directions.back().emplace_back(double((c * 40 + s * 25) % 360));
    }
    BuiltChart chart;
    ASSERT_EQ(Build(chart, kChartTypeVector, directions, 1, Points(30, 40, 270, 280),
                    [](BuiltChart& b) {
                        VectorOptionsRec options = RecordBefore<VectorOptionsRec>(b, kPartVectorOptions);
                        options.flags |= kVectorFlagSquareGrids;
                        options.scale.value = 0.8;
                        StoreBefore(b, kPartVectorOptions, 0, options);
                    }),
              noErr);
    // Eight cells across and five down: the frame keeps its width and loses the height of three cells.
    EXPECT_EQ(theChart.plotFrame.bottom - theChart.plotFrame.top, (theChart.plotFrame.right - theChart.plotFrame.left) * 5 / 8);
    ExpectPicture(chart, "grid-vectors-square-cells.png");
}

TEST_F(SpecialChartRender, XYVectorsWithTheSizeLegend)
{
    BuiltChart chart;
    ASSERT_EQ(Build(chart, kChartTypeXYVector,
                    {{1.0, 1.0, 2.0, 45.0}, {3.0, 4.0, 4.0, 120.0}, {6.0, 2.0, 1.5, 300.0}, {8.0, 7.0, 3.0, 200.0},
                     {4.0, 8.0, 5.0, 90.0}},
                    4, Points(40, 40, 260, 240),
                    [](BuiltChart& b) {
                        VectorOptionsRec options = RecordBefore<VectorOptionsRec>(b, kPartVectorOptions);
                        options.form = kVectorFormMagnitudeAngle;
                        options.flags |= kVectorFlagLegend | kVectorFlagScaledMagnitude;
                        options.anchor = kVectorAnchorStart;
                        StoreBefore(b, kPartVectorOptions, 0, options);
                        BubbleOptionsRec bubbles = RecordBefore<BubbleOptionsRec>(b, kPartBubbleOptions);
                        bubbles.maxBubbleSize = 80 * 256;
                        bubbles.legendAxisLine = Points(260, 270, 260, 350);
                        bubbles.legendGap = 2048;
                        StoreBefore(b, kPartBubbleOptions, 0, bubbles);
                    }),
              noErr);
    ASSERT_EQ(chart.ElementsOf(-kPartGraphicElement272).size(), 5u);
    ExpectPicture(chart, "xy-vectors-size-legend.png");
}

TEST_F(SpecialChartRender, ATimeLineOfFortyCrowdedEventsPlacedAutomatically)
{
    // Forty events bunched in three clusters: too close to stand at their own places, they are packed and
    // centred, in two rows that alternate.
    std::mt19937 rng(2083);
    std::vector<std::vector<SheetCell>> events;
    for (int i = 1; i <= 40; ++i) {
        const double centre = i % 3 == 0 ? 15 : i % 3 == 1 ? 50 : 80;
        events.push_back({std::to_string(i).c_str(), centre + double(rng() % 100) / 10.0});
    }
    BuiltChart chart;
    ASSERT_EQ(Build(chart, kChartTypeTimeLine, events, 2, Points(40, 20, 260, 380),
                    [](BuiltChart& b) {
                        TimeLineOptionsRec options = RecordBefore<TimeLineOptionsRec>(b, kPartTimeLineOptions);
                        options.labelGap = 768;
                        options.labelMargin = 512;
                        StoreBefore(b, kPartTimeLineOptions, 0, options);
                        for (int16_t s : {1}) {
                            TickLabelRec label = RecordBefore<TickLabelRec>(b, -kPartTickLabel130, s);
                            label.text.size = 7;
                            StoreBefore(b, -kPartTickLabel130, s, label);
                        }
                        test_support::ChangeGeneral(b, kGeneralFlagNoLegend);
                    }),
              noErr);
    ASSERT_EQ(chart.ElementsOf(-kPartTickLabel130).size(), 40u);
    ASSERT_EQ(chart.ElementsOf(-kPartGridTick129).size(), 40u);
    ExpectPicture(chart, "time-line-forty-events.png");
}

TEST_F(SpecialChartRender, BoxPlotsWithCappedWhiskersAndMeans)
{
    // Seven series; each category's box summarises its seven values. March's one high value pulls its mean
    // above its median and stretches its upper whisker.
    std::mt19937 rng(84);
    std::vector<std::vector<SheetCell>> rows;
    for (int month = 0; month < 5; ++month) {
        std::vector<SheetCell> row;
        for (int s = 0; s < 7; ++s)
            row.push_back(2.0 + month + double(rng() % 40) / 10.0 + (month == 2 && s == 6 ? 6.0 : 0.0));
        rows.push_back(row);
    }
    BuiltChart chart;
    ASSERT_EQ(Build(chart, kChartTypeBox, rows, 1, Points(30, 40, 270, 370), [](BuiltChart&) {}), noErr);
    ASSERT_EQ(chart.ElementsOf(-kPartLine22).size(), 5u);
    ASSERT_EQ(chart.ElementsOf(-kPartSymbol21).size(), 5u);
    ExpectPicture(chart, "box-plots-caps-means.png");
}

// Twelve trading days of one stock: the volume, then open, high, low, close.
std::vector<std::vector<SheetCell>> TradingDays()
{
    std::mt19937 rng(4674);
    std::vector<std::vector<SheetCell>> days;
    double close = 40;
    for (int day = 0; day < 12; ++day) {
        const double open = close + (double(rng() % 21) - 10) / 2.0;
        close = open + (double(rng() % 41) - 20) / 2.0;
        const double high = std::max(open, close) + double(rng() % 15) / 3.0;
        const double low = std::min(open, close) - double(rng() % 15) / 3.0;
        days.push_back({double(1000 + rng() % 4000), open, high, low, close});
    }
    return days;
}

// The legend shown at a place the user chose: 40 points right of the plot frame, 10 below its top.
void ShowWhiskerLegend(BuiltChart& b)
{
    WhiskerOptionsRec options = RecordBefore<WhiskerOptionsRec>(b, kPartWhiskerOptions);
    options.flags |= kWhiskerOptShowLegend | kWhiskerOptLegendPlaced | kWhiskerOptLegendMoved;
    options.legendOffset = {10 * 256, 260 * 256};
    StoreBefore(b, kPartWhiskerOptions, 0, options);
    test_support::ChangeGeneral(b, kGeneralFlagNoLegend);
}

TEST_F(SpecialChartRender, VolumeWhiskersBesideTheirVolumeColumnsWithTheLegend)
{
    BuiltChart chart;
    ASSERT_EQ(Build(chart, kChartTypeVolumeWhisker, TradingDays(), 5, Points(30, 30, 270, 250), ShowWhiskerLegend),
              noErr);
    ASSERT_EQ(chart.ElementsOf(-kPartGraphicElement273).size(), 12u);
    ASSERT_EQ(chart.ElementsOf(-kPartWhisker).size(), 1u);
    ExpectPicture(chart, "volume-whiskers-legend.png");
}

TEST_F(SpecialChartRender, CandlesticksWithTheirLegend)
{
    std::vector<std::vector<SheetCell>> days = TradingDays();
    for (std::vector<SheetCell>& day : days)
        day.erase(day.begin());   // no volume
    BuiltChart chart;
    ASSERT_EQ(Build(chart, kChartTypeCandle, days, 4, Points(30, 30, 270, 250), ShowWhiskerLegend), noErr);
    ASSERT_EQ(chart.ElementsOf(-kPartCandleIncLeg).size(), 1u);
    ExpectPicture(chart, "candlesticks-legend.png");
}

}  // namespace
