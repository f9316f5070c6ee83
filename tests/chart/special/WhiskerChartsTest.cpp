// WhiskerChartsTest.cpp - whisker, candle, box and volume-whisker charts built whole: the glyph parts drawn
// for present and missing values, candle direction, box statistics as boxes, and the default records.
#include "chart/special/Whiskers.h"

#include "chart/derived/ProcessData.h"
#include "chart/engine/ChartGlobals.h"
#include "drawing/core/PolyList.h"
#include "tests/chart/special/SpecialCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using test_support::BuildSets;
using test_support::BuiltChart;
using test_support::SheetCell;
using test_support::Stored;

// The points of a built polyline element.
std::vector<LargePointRec> PointsOf(const BuiltChart& chart, const ElementRec& e)
{
    std::vector<LargePointRec> points;
    Handle list = (*chart.table)->polyList;
    const char* item = *list + e.polyOffset;
    uint16_t n;
    std::memcpy(&n, item, sizeof n);
    for (uint16_t i = 0; i < n; ++i) {
        LargePointRec p;
        std::memcpy(&p, item + 2 + i * sizeof p, sizeof p);
        points.push_back(p);
    }
    return points;
}

size_t CountAt(const std::vector<ElementRec>& elements, int16_t category)
{
    size_t n = 0;
    for (const ElementRec& e : elements)
        n += e.category == category;
    return n;
}

// Open, high, low, close per category.
TEST(WhiskerCharts, MissingValuesSuppressOnlyTheGlyphPartsThatNeedThem)
{
    const SheetCell none;
    struct Case {
        int16_t type;
        size_t whiskerPoints[4];   // per category: 0 when no whisker
        size_t boxes;
    };
    // Category 1 whole; 2 without high and low; 3 with the high only; 4 without the open.
    const std::vector<std::vector<SheetCell>> rows = {
        {2.0, 5.0, 1.0, 4.0}, {2.0, none, none, 4.0}, {2.0, 5.0, none, 4.0}, {none, 5.0, 1.0, 4.0}};
    const Case cases[] = {
        {kChartTypeWhisker, {6, 0, 6, 4}, 0},
        {kChartTypeCandle, {2, 0, 2, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        BuiltChart chart;
        ASSERT_EQ(BuildSets(chart, c.type, rows, 4), noErr);
        const std::vector<ElementRec> whiskers = chart.ElementsOf(-kPartGraphicElement273);
        for (int16_t k = 1; k <= 4; ++k) {
            size_t points = 0;
            for (const ElementRec& e : whiskers)
                if (e.category == k)
                    points = PointsOf(chart, e).size();
            EXPECT_EQ(points, c.whiskerPoints[k - 1]) << "category " << k;
        }
        const size_t boxes = chart.ElementsOf(-kPartCandleInc274).size() + chart.ElementsOf(-kPartCandleDec275).size();
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST(WhiskerCharts, OnlyOneEndGivesAZeroLengthWhiskerAndTicksSitAtOpenAndClose)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeWhisker, {{2.0, 5.0, SheetCell(), 4.0}, {3.0, 6.0, 0.0, 3.0}}, 4), noErr);
    const std::vector<ElementRec> whiskers = chart.ElementsOf(-kPartGraphicElement273);
    ASSERT_EQ(whiskers.size(), 2u);
    const std::vector<LargePointRec> p = PointsOf(chart, whiskers[0]);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[2].v, p[3].v) << "the whisker has no length";
    EXPECT_EQ(p[2].h, p[3].h);
    const AxisRec value = test_support::Stored<AxisRec>(int16_t(-kPartAxis), 1);
    AxisRec axis = value;
    axis.axisNumber = 1;
    EXPECT_EQ(p[2].v, LargeOf(5.0, &axis)) << "at the high";
    EXPECT_EQ(p[0].v, p[1].v);
    EXPECT_EQ(p[0].v, LargeOf(2.0, &axis)) << "the open tick";
    EXPECT_LT(p[0].h, p[1].h) << "from the category's start to the centre";
    EXPECT_EQ(p[1].h, p[2].h);
    EXPECT_EQ(p[4].v, LargeOf(4.0, &axis)) << "the close tick";
    EXPECT_GT(p[5].h, p[4].h) << "from the centre to the category's end";
}

TEST(WhiskerCharts, CandlesFillByDirectionAndAnEqualCloseIsDecreasing)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeCandle, {{2.0, 5.0, 1.0, 4.0}, {4.0, 5.0, 1.0, 2.0}, {3.0, 5.0, 1.0, 3.0}}, 4),
              noErr);
    const std::vector<ElementRec> up = chart.ElementsOf(-kPartCandleInc274);
    const std::vector<ElementRec> down = chart.ElementsOf(-kPartCandleDec275);
    ASSERT_EQ(up.size(), 1u);
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(up[0].category, 1);
    EXPECT_EQ(CountAt(down, 2) + CountAt(down, 3), 2u);
    EXPECT_LT(up[0].defRect.top, up[0].defRect.bottom);
    const BoxRec increasing = Stored<BoxRec>(int16_t(-kPartCandleInc274), 1);
    const BoxRec decreasing = Stored<BoxRec>(int16_t(-kPartCandleDec275), 1);
    EXPECT_NE(increasing.graphic.fillColor, decreasing.graphic.fillColor);
    EXPECT_EQ(up[0].attr.graphic.fillColor, increasing.graphic.fillColor);
}

TEST(WhiskerCharts, BoxChartsDrawOneBoxACategoryFromTheStatisticsOfAllSeries)
{
    BuiltChart chart;
    // Three series; category 2 holds no number.
    ASSERT_EQ(BuildSets(chart, kChartTypeBox, {{1.0, 2.0, 3.0}, {SheetCell("x"), SheetCell(), SheetCell()}, {4.0, 4.0, 4.0}}, 1),
              noErr);
    const std::vector<ElementRec> boxes = chart.ElementsOf(-kPartCandleInc274);
    const std::vector<ElementRec> flat = chart.ElementsOf(-kPartCandleDec275);
    ASSERT_EQ(boxes.size(), 1u) << "1.25 to 2.75";
    EXPECT_EQ(boxes[0].category, 1);
    ASSERT_EQ(flat.size(), 1u) << "all values equal: the quartiles are equal";
    EXPECT_EQ(flat[0].category, 3);
    EXPECT_EQ(CountAt(chart.ElementsOf(-kPartGraphicElement273), 2), 0u) << "no box for a category without numbers";
    EXPECT_EQ(chart.ElementsOf(-kPartLine22).size(), 2u) << "medians";
    EXPECT_EQ(chart.ElementsOf(-kPartSymbol21).size(), 2u) << "means";
    // The whisker of category 1 runs 1 to 3 with a cap at each end: 2 + 2 + 2 points.
    for (const ElementRec& e : chart.ElementsOf(-kPartGraphicElement273))
        if (e.category == 1) {
            EXPECT_EQ(PointsOf(chart, e).size(), 6u);
        }
    const WhiskerOptionsRec options = Stored<WhiskerOptionsRec>(kPartWhiskerOptions);
    EXPECT_EQ(options.flags, uint32_t(kWhiskerOptOutlierCaps));
    EXPECT_EQ(options.capLength, 3686);
    EXPECT_EQ(Stored<ProcessDataFormatRec>(kPartProcessDataFormat).kind, kProcessBoxStatistics);
}

TEST(WhiskerCharts, HiddenTicksAndSwappedSides)
{
    struct Case {
        uint32_t flags;
        size_t points;
        bool openRight;
    };
    const Case cases[] = {{kWhiskerOptHideOpen, 4, false}, {kWhiskerOptHideClose, 4, false},
                          {kWhiskerOptSwapTicks, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        BuiltChart chart;
        ASSERT_EQ(BuildSets(chart, kChartTypeWhisker, {{2.0, 5.0, 1.0, 4.0}}, 4,
                            [&](BuiltChart& b) {
                                WhiskerOptionsRec o = test_support::RecordBefore<WhiskerOptionsRec>(b, kPartWhiskerOptions);
                                o.flags = c.flags;
                                test_support::StoreBefore(b, kPartWhiskerOptions, 0, o);
                            }),
                  noErr);
        const std::vector<ElementRec> whiskers = chart.ElementsOf(-kPartGraphicElement273);
        ASSERT_EQ(whiskers.size(), 1u);
        const std::vector<LargePointRec> p = PointsOf(chart, whiskers[0]);
        ASSERT_EQ(p.size(), c.points);
        if (c.openRight) {
            EXPECT_GT(p[1].h, p[0].h);
        }
    }
}

TEST(WhiskerCharts, VolumeWhiskersStandAtThreeQuartersOfTheirSlot)
{
    BuiltChart chart;
    // Volume, open, high, low, close.
    ASSERT_EQ(BuildSets(chart, kChartTypeVolumeWhisker, {{100.0, 2.0, 5.0, 1.0, 4.0}, {50.0, 3.0, 6.0, 2.0, 5.0}}, 5),
              noErr);
    const std::vector<ElementRec> whiskers = chart.ElementsOf(-kPartGraphicElement273);
    ASSERT_EQ(whiskers.size(), 2u);
    AxisRec categories = Stored<AxisRec>(int16_t(-kPartAxis), 3);
    categories.axisNumber = 3;
    const std::vector<LargePointRec> p = PointsOf(chart, whiskers[0]);
    ASSERT_EQ(p.size(), 6u);
    const double centre = (0.75 - 1.0 / 30) * 65536;
    const int32_t want = LargeOf(std::trunc(centre) / 65536.0, &categories);
    EXPECT_NEAR(p[2].h, want, 2);
}

// A value axis broken between 4 and 6: every glyph is built once per segment, clipped to it; a whisker end
// clamped to its segment's edge gets no cap.
TEST(WhiskerCharts, ABrokenValueAxisBuildsEveryGlyphOncePerSegment)
{
    auto breakAxis = [](BuiltChart& b) {
        AxisBreakRec axisBreak{};
        axisBreak.breakLow.value = 4;
        axisBreak.breakHigh.value = 6;
        axisBreak.position.value = 0.5;
        test_support::StoreBefore(b, int16_t(-kPartAxisBreak), 1, axisBreak);
        AxisRec axis = test_support::RecordBefore<AxisRec>(b, int16_t(-kPartAxis), 1);
        axis.breakCount = 1;
        test_support::StoreBefore(b, int16_t(-kPartAxis), 1, axis);
    };
    {
        BuiltChart chart;
        ASSERT_EQ(BuildSets(chart, kChartTypeCandle, {{2.0, 9.0, 1.0, 8.0}}, 4, breakAxis), noErr);
        const std::vector<ElementRec> whiskers = chart.ElementsOf(-kPartGraphicElement273);
        ASSERT_EQ(whiskers.size(), 2u);
        EXPECT_EQ(chart.ElementsOf(-kPartCandleInc274).size(), 2u);
        const std::vector<LargePointRec> lower = PointsOf(chart, whiskers[0]);
        const std::vector<LargePointRec> upper = PointsOf(chart, whiskers[1]);
        ASSERT_EQ(lower.size(), 2u);
        ASSERT_EQ(upper.size(), 2u);
        EXPECT_NE(lower[0].v, upper[0].v) << "each whisker is clamped into its own segment";
        EXPECT_NE(lower[1].v, upper[1].v);
        EXPECT_EQ(theGeneral.flags & kGeneralFlagClipBroken, 0u) << "the clip flag is put back";
    }
    {
        BuiltChart chart;
        ASSERT_EQ(BuildSets(chart, kChartTypeBox, {{1.0, 2.0, 3.0, 7.0, 8.0, 9.0}}, 1, breakAxis), noErr);
        const std::vector<ElementRec> whiskers = chart.ElementsOf(-kPartGraphicElement273);
        ASSERT_EQ(whiskers.size(), 2u);
        for (const ElementRec& e : whiskers)
            EXPECT_EQ(PointsOf(chart, e).size(), 4u) << "one cap: the other end is clamped";
    }
}

}  // namespace
