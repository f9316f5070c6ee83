// VectorChartsTest.cpp - vector charts: grid arrows by direction and anchor, radius-angle arrows by
// magnitude, XY arrows in their three forms, square grid cells, and the size legend's axis length.
#include "chart/special/VectorCharts.h"
#include "chart/special/VectorGrids.h"

#include "chart/engine/ChartGlobals.h"
#include "tests/chart/special/SpecialCharts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using test_support::BuildSets;
using test_support::BuiltAxis;
using test_support::BuiltChart;
using test_support::LargeH;
using test_support::LargeV;
using test_support::RecordBefore;
using test_support::StoreBefore;

struct Arrow {
    LargePointRec start, end;
};

std::vector<ElementRec> Arrows(const BuiltChart& chart)
{
    return chart.ElementsOf(-kPartGraphicElement272);
}

Arrow ArrowOf(const BuiltChart& chart, int16_t series, int16_t category)
{
    for (const ElementRec& e : Arrows(chart))
        if (e.series == series && e.category == category)
            return {{e.defRect.top, e.defRect.left}, {e.defRect.bottom, e.defRect.right}};
    ADD_FAILURE() << "no arrow for " << series << ", " << category;
    return {};
}

void SetOptions(BuiltChart& chart, uint32_t flags, int16_t anchor, int16_t form = kVectorFormOffset)
{
    VectorOptionsRec options = RecordBefore<VectorOptionsRec>(chart, kPartVectorOptions);
    options.flags = flags;
    options.anchor = anchor;
    options.form = form;
    StoreBefore(chart, kPartVectorOptions, 0, options);
}

// The default plot frame holds 2 x 2 cells of 32000 large units, the first centred at (28800, 28800).
TEST(VectorCharts, GridArrowsPointByTheirDirectionAndStandByTheirAnchor)
{
    struct Case {
        uint32_t flags;
        int16_t anchor;
        Arrow want;   // the arrow of series 1, category 1, whose direction is 90
        const char* why;
    };
    const Case cases[] = {
        {kVectorFlagClockwise, kVectorAnchorCentre, {{28800, 12800}, {28799, 44800}}, "clockwise: right, a cell long"},
        {0, kVectorAnchorCentre, {{28800, 44800}, {28799, 12800}}, "counter-clockwise: left"},
        {kVectorFlagClockwise, kVectorAnchorEnd, {{28800, 12800}, {28800, 28800}}, "half a cell, ending at the centre"},
        {kVectorFlagClockwise, kVectorAnchorStart, {{28800, 28800}, {28800, 44800}}, "half a cell from the centre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BuiltChart chart;
        ASSERT_EQ(BuildSets(chart, kChartTypeVector, {{90.0, 0.0}, {180.0, 270.0}}, 1,
                            [&](BuiltChart& b) { SetOptions(b, c.flags, c.anchor); }),
                  noErr);
        ASSERT_EQ(Arrows(chart).size(), 4u);
        const Arrow a = ArrowOf(chart, 1, 1);
        EXPECT_NEAR(a.start.v, c.want.start.v, 1);
        EXPECT_EQ(+a.start.h, +c.want.start.h);
        EXPECT_NEAR(a.end.v, c.want.end.v, 1);
        EXPECT_EQ(+a.end.h, +c.want.end.h);
    }
}

TEST(VectorCharts, ARadiusAngleArrowAtTheSizeAxisStartHasNoLength)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeRTVector, {{0.0, 45.0, 10.0, 180.0}}, 2), noErr);
    const AxisRec axis5 = BuiltAxis(5);
    ASSERT_EQ(+axis5.alpha.value, 0.0);
    ASSERT_EQ(+axis5.omega.value, 10.0);
    const Arrow none = ArrowOf(chart, 1, 1);
    EXPECT_EQ(+none.start.v, +none.end.v);
    EXPECT_EQ(+none.start.h, +none.end.h);
    // The largest magnitude is a whole cell: the 1 x 2 grid's cells are 64000 high and 32000 wide, and lengths
    // are measured on the axis with the fewer units per cell.
    const Arrow full = ArrowOf(chart, 2, 1);
    EXPECT_EQ(+full.start.h, +full.end.h);
    EXPECT_NEAR(std::abs(full.end.v - full.start.v), 32000, 1) << "down, 180";
    EXPECT_GT(+full.end.v, +full.start.v);
}

// XY arrows: the offsets form adds the third and fourth values to the start; the end-point form runs to them;
// the magnitude form without the size legend's scale starts at the point whatever the anchor, with it the
// anchor applies.
TEST(VectorCharts, XYArrowsInEachForm)
{
    struct Case {
        int16_t form;
        double third, fourth;
        double x2, y2;       // the end in data units
        const char* why;
    };
    const Case cases[] = {
        {kVectorFormOffset, 3, 4, 4, 6, "offsets"},
        {kVectorFormEndPoint, 3, 4, 3, 4, "end point"},
        {kVectorFormMagnitudeAngle, 3, 90, 4, 2, "magnitude 3 at 90 degrees, from the point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BuiltChart chart;
        ASSERT_EQ(BuildSets(chart, kChartTypeXYVector, {{1.0, 2.0, c.third, c.fourth}, {0.0, 0.0, 10.0, 10.0}}, 4,
                            [&](BuiltChart& b) {
                                SetOptions(b, kVectorFlagClockwise, kVectorAnchorCentre, c.form);
                                for (int16_t axis : {1, 3}) {   // 0 to 10 on both axes
                                    AxisRec record = RecordBefore<AxisRec>(b, -kPartAxis, axis);
                                    record.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega);
                                    record.alpha.value = 0;
                                    record.omega.value = 10;
                                    StoreBefore(b, -kPartAxis, axis, record);
                                }
                            }),
                  noErr);
        const Arrow a = ArrowOf(chart, 1, 1);
        EXPECT_EQ(+a.start.v, LargeV(2));
        EXPECT_EQ(+a.start.h, LargeH(1));
        EXPECT_NEAR(a.end.v, LargeV(c.y2), 1);
        EXPECT_NEAR(a.end.h, LargeH(c.x2), 1);
    }

    // The magnitude on the size legend's scale: the arrow is centred on its point.
    BuiltChart scaled;
    ASSERT_EQ(BuildSets(scaled, kChartTypeXYVector, {{5.0, 5.0, 2.0, 90.0}, {1.0, 1.0, 4.0, 0.0}}, 4,
                        [&](BuiltChart& b) {
                            SetOptions(b, kVectorFlagClockwise | kVectorFlagScaledMagnitude | kVectorFlagLegend,
                                       kVectorAnchorCentre, kVectorFormMagnitudeAngle);
                        }),
              noErr);
    const Arrow a = ArrowOf(scaled, 1, 1);
    EXPECT_EQ(+a.start.v, +a.end.v);
    EXPECT_NEAR((int64_t(a.start.h) + a.end.h) / 2, LargeH(5), 1) << "centred on the point";
    EXPECT_GT(+a.end.h, +a.start.h);
}

// The size legend of an XY chart in the magnitude form: its axis shows axis 5's scale along the vector
// options' legend length, and an arrow of magnitude m is m / (axis 5's range) of that length.
TEST(VectorCharts, TheSizeLegendShowsTheArrowsScale)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeXYVector, {{5.0, 5.0, 2.0, 90.0}, {1.0, 1.0, 4.0, 0.0}}, 4,
                        [&](BuiltChart& b) {
                            SetOptions(b, kVectorFlagClockwise | kVectorFlagScaledMagnitude | kVectorFlagLegend,
                                       kVectorAnchorStart, kVectorFormMagnitudeAngle);
                        }),
              noErr);
    bool legendAxis = false;
    for (const ElementRec& e : chart.ElementsOf(-kPartAxis))
        legendAxis = legendAxis || e.series == 5;
    EXPECT_TRUE(legendAxis) << "the size legend's axis line";
    EXPECT_FALSE(chart.ElementsOf(-242).empty()) << "its labels";

    const VectorOptionsRec options = test_support::Stored<VectorOptionsRec>(kPartVectorOptions);
    const BubbleOptionsRec bubbles = test_support::Stored<BubbleOptionsRec>(kPartBubbleOptions);
    EXPECT_EQ(+options.legendLength, +bubbles.maxBubbleSize) << "the legend length comes from the bubble options";
    const AxisRec axis5 = BuiltAxis(5);
    const Arrow a = ArrowOf(chart, 1, 1);
    EXPECT_NEAR(a.end.h - a.start.h, 2.0 * options.legendLength / (axis5.omega.value - axis5.alpha.value), 1);
}

TEST(VectorCharts, SquareGridsShortenTheLongerSideOfTheFrame)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeVector, {{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}, 1,
                        [&](BuiltChart& b) { SetOptions(b, kVectorFlagClockwise | kVectorFlagSquareGrids, 2); }),
              noErr);
    // Four cells down and two across: the frame keeps its height and loses half its width.
    EXPECT_EQ(theChart.plotFrame.bottom - theChart.plotFrame.top, 64000);
    EXPECT_EQ(theChart.plotFrame.right - theChart.plotFrame.left, 32000);
    const Arrow first = ArrowOf(chart, 1, 1);
    EXPECT_NEAR(first.start.v - first.end.v, 16000, 1) << "cells of 16000";
    EXPECT_NEAR((int64_t(first.start.v) + first.end.v) / 2, 12800 + 8000, 1);

    // Ranges 0..10 across and 0..5 down in a square frame: its height halves, then it stays.
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    for (auto [axis, omega] : {std::pair<int16_t, double>{3, 10.0}, {1, 5.0}}) {
        AxisRec record = BuiltAxis(axis);
        record.alpha.value = 0;
        record.omega.value = omega;
        ASSERT_LE(SetFormat(-kPartAxis, axis, 0, &record, sizeof record), 0);
    }
    const LargeRectRec square{12800, 12800, 76800, 76800};
    ASSERT_EQ(SetPlotFrame(&square), noErr);
    EXPECT_EQ(SquareVectorGrids(), 1);
    EXPECT_EQ(+theChart.plotFrame.bottom, 12800 + 32000);
    EXPECT_EQ(+theChart.plotFrame.right, 76800);
    EXPECT_EQ(SquareVectorGrids(), 0) << "square already";
}

}  // namespace

namespace {

// One arrow a point: 32,000 arrows and the frame are more than a chart's element table holds, and the
// build says so instead of running out of memory.
TEST(VectorCharts, MoreArrowsThanAChartHoldsIsAnErrorOfItsOwn)
{
    BuiltChart chart;
    const std::vector<std::vector<test_support::SheetCell>> cells(128, std::vector<test_support::SheetCell>(250, 45.0));
    EXPECT_EQ(BuildSets(chart, kChartTypeVector, cells, 1), kChartErrTooManyElements);
}

}  // namespace
