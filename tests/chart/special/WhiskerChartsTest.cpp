// WhiskerChartsTest.cpp - whisker, candle, box and volume-whisker charts built whole: the glyph parts drawn
// for present and missing values, candle direction, box statistics as boxes, the default records, and the
// whisker and candle legend.
#include "chart/special/Whiskers.h"

#include "chart/derived/ProcessData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/Legends.h"
#include "drawing/core/PolyList.h"
#include "tests/chart/special/SpecialCharts.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // Copies the points out, so the result stays usable after the chart is rebuilt or its polygon
    // list changes.
    std::vector<LargePointRec> points;
    Handle list = (*chart.table)->polyList;
    const char* item = *list + e.polyOffset;
    // An item is a 16-bit point count followed at once by the points, so point i starts at byte 2
    // + i * sizeof p. Both are read with memcpy because such an address need not be aligned for
    // the type.
    uint16_t n;
    std::memcpy(&n, item, sizeof n);
    for (uint16_t i = 0; i < n; ++i) {
        LargePointRec p;
        std::memcpy(&p, item + 2 + i * sizeof p, sizeof p);
        points.push_back(p);
    }
    return points;
}

// Counts over all series and does not depend on the order of the elements; an empty list gives 0.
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
    // A default-made cell is an empty one. The expected figures rest on it being taken as missing,
    // not as the value 0.
    const SheetCell none;
    struct Case {
        int16_t type;
        size_t whiskerPoints[4];   // per category: 0 when no whisker
        size_t boxes;
    };
    // Category 1 whole; 2 without high and low; 3 with the high only; 4 without the open.
    const std::vector<std::vector<SheetCell>> rows = {
        {2.0, 5.0, 1.0, 4.0}, {2.0, none, none, 4.0}, {2.0, 5.0, none, 4.0}, {none, 5.0, 1.0, 4.0}};
    // A full whisker glyph has 6 points, two each for the open tick, the whisker and the close
    // tick. Without the open, 2 points go and 4 remain. With neither high nor low the whole glyph
    // goes, ticks included, although open and close are there. A candle's glyph is the bare
    // whisker, so 2 points or none.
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
            // Starts at 0 so that a category for which no whisker element was made compares equal
            // to the 0 in the table.
            size_t points = 0;
            for (const ElementRec& e : whiskers)
                if (e.category == k)
                    points = PointsOf(chart, e).size();
            EXPECT_EQ(points, c.whiskerPoints[k - 1]) << "category " << k;
        }
        // Rising and falling boxes are different parts, so the two are added: this test asks how
        // many boxes there are, not which way they point.
        const size_t boxes = chart.ElementsOf(-kPartCandleInc274).size() + chart.ElementsOf(-kPartCandleDec275).size();
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST(WhiskerCharts, OnlyOneEndGivesAZeroLengthWhiskerAndTicksSitAtOpenAndClose)
{
    BuiltChart chart;
    // Only the first category lacks its low; the second is whole and has an equal open and close,
    // which must not cost it its whisker.
    ASSERT_EQ(BuildSets(chart, kChartTypeWhisker, {{2.0, 5.0, SheetCell(), 4.0}, {3.0, 6.0, 0.0, 3.0}}, 4), noErr);
    const std::vector<ElementRec> whiskers = chart.ElementsOf(-kPartGraphicElement273);
    ASSERT_EQ(whiskers.size(), 2u);
    const std::vector<LargePointRec> p = PointsOf(chart, whiskers[0]);
    ASSERT_EQ(p.size(), 6u);
    // With the low missing, both ends of the whisker fall on the high. The element is still made
    // with its two coincident points, so the close tick keeps its place at indexes 4 and 5.
    EXPECT_EQ(p[2].v, p[3].v) << "the whisker has no length";
    EXPECT_EQ(p[2].h, p[3].h);
    // The expected heights are worked out from the axis record as it stands after the build, so
    // they follow whatever scale the chart settled on instead of fixed coordinates.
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
    // By open and close: 2 to 4 rises, 4 to 2 falls, and 3 to 3 is the tie, which must join the
    // falling ones. That gives one increasing and two decreasing boxes.
    ASSERT_EQ(BuildSets(chart, kChartTypeCandle, {{2.0, 5.0, 1.0, 4.0}, {4.0, 5.0, 1.0, 2.0}, {3.0, 5.0, 1.0, 3.0}}, 4),
              noErr);
    const std::vector<ElementRec> up = chart.ElementsOf(-kPartCandleInc274);
    const std::vector<ElementRec> down = chart.ElementsOf(-kPartCandleDec275);
    ASSERT_EQ(up.size(), 1u);
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(up[0].category, 1);
    EXPECT_EQ(CountAt(down, 2) + CountAt(down, 3), 2u);
    // Vertical coordinates grow downward, so the close at 4 lies above the open at 2. The
    // rectangle must still come out with its top above its bottom.
    EXPECT_LT(up[0].defRect.top, up[0].defRect.bottom);
    const BoxRec increasing = Stored<BoxRec>(int16_t(-kPartCandleInc274), 1);
    const BoxRec decreasing = Stored<BoxRec>(int16_t(-kPartCandleDec275), 1);
    // The two default fills have to differ, or the next check could not tell which of the records
    // the box was coloured from.
    EXPECT_NE(increasing.graphic.fillColor, decreasing.graphic.fillColor);
    EXPECT_EQ(up[0].attr.graphic.fillColor, increasing.graphic.fillColor);
}

TEST(WhiskerCharts, BoxChartsDrawOneBoxACategoryFromTheStatisticsOfAllSeries)
{
    // Each inner list is a category and each column a series. In category 2 neither the text nor
    // the empty cells count as numbers, so it has nothing to take statistics from.
    BuiltChart chart;
    // Three series; category 2 holds no number.
    ASSERT_EQ(BuildSets(chart, kChartTypeBox, {{1.0, 2.0, 3.0}, {SheetCell("x"), SheetCell(), SheetCell()}, {4.0, 4.0, 4.0}}, 1),
              noErr);
    const std::vector<ElementRec> boxes = chart.ElementsOf(-kPartCandleInc274);
    const std::vector<ElementRec> flat = chart.ElementsOf(-kPartCandleDec275);
    // The quartiles play the part of open and close: an upper quartile above the lower one gives
    // the increasing part, and equal quartiles give the decreasing one, as with a candle whose
    // close equals its open.
    ASSERT_EQ(boxes.size(), 1u) << "1.25 to 2.75";
    EXPECT_EQ(boxes[0].category, 1);
    ASSERT_EQ(flat.size(), 1u) << "all values equal: the quartiles are equal";
    EXPECT_EQ(flat[0].category, 3);
    EXPECT_EQ(CountAt(chart.ElementsOf(-kPartGraphicElement273), 2), 0u) << "no box for a category without numbers";
    // One median line and one mean symbol for each of categories 1 and 3, even though category 3's
    // box has no height.
    EXPECT_EQ(chart.ElementsOf(-kPartLine22).size(), 2u) << "medians";
    EXPECT_EQ(chart.ElementsOf(-kPartSymbol21).size(), 2u) << "means";
    // The whisker of category 1 runs 1 to 3 with a cap at each end: 2 + 2 + 2 points.
    for (const ElementRec& e : chart.ElementsOf(-kPartGraphicElement273))
        if (e.category == 1) {
            EXPECT_EQ(PointsOf(chart, e).size(), 6u);
        }
    // The test sets neither of these records, so the checks hold the values that a box chart
    // starts with.
    const WhiskerOptionsRec options = Stored<WhiskerOptionsRec>(kPartWhiskerOptions);
    EXPECT_EQ(options.flags, uint32_t(kWhiskerOptOutlierCaps));
    EXPECT_EQ(+options.capLength, 3686);
    EXPECT_EQ(Stored<ProcessDataFormatRec>(kPartProcessDataFormat).kind, kProcessBoxStatistics);
}

TEST(WhiskerCharts, HiddenTicksAndSwappedSides)
{
    struct Case {
        uint32_t flags;
        size_t points;
        bool openRight;
    };
    // Hiding a tick takes its two points out of the glyph, 6 - 2 = 4, while swapping the sides
    // keeps all 6.
    const Case cases[] = {{kWhiskerOptHideOpen, 4, false}, {kWhiskerOptHideClose, 4, false},
                          {kWhiskerOptSwapTicks, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        BuiltChart chart;
        ASSERT_EQ(BuildSets(chart, kChartTypeWhisker, {{2.0, 5.0, 1.0, 4.0}}, 4,
                            [&](BuiltChart& b) {
                                WhiskerOptionsRec o = test_support::RecordBefore<WhiskerOptionsRec>(b, kPartWhiskerOptions);
                                // Assigned, not or-ed in, so that the case's flag is the only one
                                // in force and no default flag can change the point count.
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
    // The expected place is a thirtieth of a slot short of three quarters: (0.75 - 1/30) * 65536
    // is 46967.47, cut to 46967 on the next line, which is about 0.71666 on the category axis. The
    // truncation copies a position held in 65536ths.
    const double centre = (0.75 - 1.0 / 30) * 65536;
    const int32_t want = LargeOf(std::trunc(centre) / 65536.0, &categories);
    // Two units of slack take up the rounding between this calculation and the build's own.
    EXPECT_NEAR(p[2].h, want, 2);
}

// A value axis broken between 4 and 6: every glyph is built once per segment, clipped to it; a whisker end
// clamped to its segment's edge gets no cap.
TEST(WhiskerCharts, ABrokenValueAxisBuildsEveryGlyphOncePerSegment)
{
    // Runs before the build. The break has a record of its own, stored under axis 1, and the axis
    // record's breakCount is set to match it.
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
        // The box from 2 to 8 and the whisker from 1 to 9 both cross the break. The lower segment
        // shows 2 to 4 and 1 to 4, the upper one 6 to 8 and 6 to 9, hence two elements of each
        // part for a single candle.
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
        // One category with six series. An unbroken box whisker has 6 points, two for the line and
        // two for each cap; each piece here loses the cap at the break and keeps 4.
        ASSERT_EQ(BuildSets(chart, kChartTypeBox, {{1.0, 2.0, 3.0, 7.0, 8.0, 9.0}}, 1, breakAxis), noErr);
        const std::vector<ElementRec> whiskers = chart.ElementsOf(-kPartGraphicElement273);
        ASSERT_EQ(whiskers.size(), 2u);
        for (const ElementRec& e : whiskers)
            EXPECT_EQ(PointsOf(chart, e).size(), 4u) << "one cap: the other end is clamped";
    }
}

// ---- The whisker and candle legend ------------------------------------------------------------------------

const std::vector<std::vector<SheetCell>> kDays = {{2.0, 5.0, 1.0, 4.0}, {4.0, 6.0, 2.0, 3.0}};

// Meant for the step before the build. The flags are or-ed in, so the chart type's own defaults
// stay as they are.
void ShowLegend(BuiltChart& b, uint32_t more = 0)
{
    WhiskerOptionsRec o = test_support::RecordBefore<WhiskerOptionsRec>(b, kPartWhiskerOptions);
    o.flags |= kWhiskerOptShowLegend | more;
    test_support::StoreBefore(b, kPartWhiskerOptions, 0, o);
}

// Heights and widths are in large units, 256 to the point, so 54 * 256 in the tests below is 54
// pt.
int32_t HeightOf(const LargeRectRec& r)
{
    return r.bottom - r.top;
}

int32_t WidthOf(const LargeRectRec& r)
{
    return r.right - r.left;
}

TEST(WhiskerLegend, OffMakesNothing)
{
    for (int16_t type : {kChartTypeWhisker, kChartTypeCandle, kChartTypeBox}) {
        SCOPED_TRACE(type);
        BuiltChart chart;
        // Whisker and candle charts read the four columns as open, high, low and close of one
        // series, whereas a box chart reads them as four series of one value each.
        ASSERT_EQ(BuildSets(chart, type, kDays, type == kChartTypeBox ? 1 : 4), noErr);
        for (int16_t part : {kPartGraphicElement286, kPartGraphicElement287, kPartTickLabel291, kPartTickLabel292,
                             kPartWhisker, kPartCandleIncLeg})
            EXPECT_TRUE(chart.ElementsOf(int16_t(-part)).empty()) << part;
        // This global must be 0 again once a build is over, here with the legend off and in the
        // next test with it on.
        EXPECT_EQ(candle, 0);
    }
}

// The first build: the frame at its least size, max(54 pt, h1 + h2 + 18 pt) high and 18 pt + the sample +
// the wider text wide; the samples in series 1's candle colours; the texts beside them, in front.
TEST(WhiskerLegend, TheCandleLegendTakesItsLeastSizeAndSeries1sColours)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeCandle, kDays, 4, [](BuiltChart& b) { ShowLegend(b); }), noErr);
    EXPECT_EQ(candle, 0);
    const std::vector<ElementRec> frames = chart.ElementsOf(-kPartGraphicElement287);
    const std::vector<ElementRec> texts = chart.ElementsOf(-kPartTickLabel291);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(texts.size(), 2u);
    const LargeRectRec f = frames[0].defRect, t1 = texts[0].defRect, t2 = texts[1].defRect;
    // The 54 pt floor decides until the two texts together are higher than 36 pt; from there on
    // the frame grows with them.
    EXPECT_EQ(HeightOf(f), std::max(54 * 256, HeightOf(t1) + HeightOf(t2) + 18 * 256));
    // The fixed 36 pt are 18 pt of spacing and the 18 pt width of the sample box.
    EXPECT_EQ(WidthOf(f), 36 * 256 + std::max(WidthOf(t1), WidthOf(t2)));
    EXPECT_EQ(texts[0].category, 1);
    EXPECT_EQ(texts[1].category, 2);
    EXPECT_GT(t2.top, t1.top);
    EXPECT_EQ(t1.left, t2.left);
    EXPECT_GE(t1.top, f.top);
    EXPECT_LE(t2.bottom, f.bottom);
    EXPECT_LE(std::max(t1.right, t2.right), f.right);

    const std::vector<ElementRec> up = chart.ElementsOf(-kPartCandleIncLeg);
    const std::vector<ElementRec> down = chart.ElementsOf(-kPartCandleDecLeg);
    ASSERT_EQ(up.size(), 1u);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(HeightOf(up[0].defRect), 18 * 256);
    EXPECT_EQ(WidthOf(up[0].defRect), 18 * 256);
    EXPECT_LT(up[0].defRect.bottom, down[0].defRect.top);
    EXPECT_LT(up[0].defRect.right, t1.left);
    EXPECT_EQ(up[0].attr.graphic.fillColor, Stored<BoxRec>(int16_t(-kPartCandleInc274), 1).graphic.fillColor);
    EXPECT_EQ(down[0].attr.graphic.fillColor, Stored<BoxRec>(int16_t(-kPartCandleDec275), 1).graphic.fillColor);

    const WhiskerOptionsRec o = Stored<WhiskerOptionsRec>(kPartWhiskerOptions);
    // The build writes the frame it chose back into the options. Later builds and the resize and
    // move handling start from this stored place and size.
    EXPECT_TRUE(o.flags & kWhiskerOptLegendPlaced);
    EXPECT_EQ(o.legendFrame.top, f.top);
    EXPECT_EQ(o.legendFrame.right, f.right);
    EXPECT_EQ(o.legendSize.v, HeightOf(f));
    // Elements are listed in drawing order, so the last one lies in front of the others.
    const std::vector<ElementRec> all = chart.Elements();
    EXPECT_EQ(all.back().partId, -kPartTickLabel291) << "the texts are drawn last";
}

TEST(WhiskerLegend, TheWhiskerSamplesTicksPointAsTheChartsDo)
{
    struct Case {
        uint32_t flags;
        bool openLeft;
    };
    for (const Case& c : {Case{0, true}, Case{kWhiskerOptSwapTicks, false}}) {
        SCOPED_TRACE(c.flags);
        BuiltChart chart;
        ASSERT_EQ(BuildSets(chart, kChartTypeWhisker, kDays, 4, [&](BuiltChart& b) { ShowLegend(b, c.flags); }),
                  noErr);
        const std::vector<ElementRec> samples = chart.ElementsOf(-kPartWhisker);
        ASSERT_EQ(samples.size(), 1u);
        // The sample's points are not in the order of a chart glyph: here the whisker comes first,
        // at 0 and 1, then the open tick at 2 and 3 and the close tick at 4 and 5.
        const std::vector<LargePointRec> p = PointsOf(chart, samples[0]);
        ASSERT_EQ(p.size(), 6u);
        EXPECT_EQ(p[0].h, p[1].h) << "the whisker stands upright";
        EXPECT_EQ(p[1].v - p[0].v, 48 * 256);
        EXPECT_EQ(p[2].v, p[0].v + 6 * 256);
        // The tick starts on the whisker and runs outward, so the sign of the difference tells its
        // side: negative is left. Swapping must turn both ticks, or they would end up on the same
        // side.
        EXPECT_EQ(p[3].h - p[2].h, c.openLeft ? -12 * 256 : 12 * 256) << "a quarter of the 48 pt sample";
        EXPECT_EQ(p[5].h - p[4].h, c.openLeft ? 12 * 256 : -12 * 256);
        ASSERT_EQ(chart.ElementsOf(-kPartTickLabel292).size(), 2u);
        ASSERT_EQ(chart.ElementsOf(-kPartGraphicElement286).size(), 1u);
    }
}

// A frame the user made larger keeps its size; one the user moved keeps its place by the plot frame.
TEST(WhiskerLegend, AFrameTheUserResizedOrMovedStays)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeCandle, kDays, 4, [](BuiltChart& b) { ShowLegend(b); }), noErr);
    const LargeRectRec least = chart.ElementsOf(-kPartGraphicElement287)[0].defRect;
    LargeRectRec larger = least;
    // Only the bottom and right edges go out. The top left corner stays, which is what makes this
    // a resize and not a move.
    larger.bottom += 40 * 256;
    larger.right += 30 * 256;
    // The old rectangle is passed along with the new one, and the change between them decides
    // which flag is set.
    ASSERT_EQ(SetLegendRect(BuiltChart::kId, &larger, 287, 1, &least), noErr);
    WhiskerOptionsRec o = Stored<WhiskerOptionsRec>(kPartWhiskerOptions);
    EXPECT_TRUE(o.flags & kWhiskerOptLegendResized);
    EXPECT_FALSE(o.flags & kWhiskerOptLegendMoved);
    // Rebuilding shows that the flag has an effect: without it the frame would go back to its
    // least size.
    ASSERT_EQ(chart.Rebuild(), noErr);
    const LargeRectRec f = chart.ElementsOf(-kPartGraphicElement287)[0].defRect;
    EXPECT_EQ(HeightOf(f), HeightOf(larger));
    EXPECT_EQ(WidthOf(f), WidthOf(larger));
    // The two boxes share the extra height in thirds.
    const LargeRectRec up = chart.ElementsOf(-kPartCandleIncLeg)[0].defRect;
    // The gaps above, between and below the two 18 pt boxes are equal. For a least height of 54 pt
    // the frame is now 94 pt high, so each gap is (94 - 36) / 3, about 19.3 pt, against 6 pt at
    // the least size.
    EXPECT_EQ(up.top - f.top, (HeightOf(f) - 2 * 18 * 256) / 3);

    LargeRectRec moved = f;
    // Top and bottom shift by the same 50 pt, so the size is unchanged and only the place differs.
    moved.top -= 50 * 256;
    moved.bottom -= 50 * 256;
    ASSERT_EQ(SetLegendRect(BuiltChart::kId, &moved, 287, 1, &f), noErr);
    EXPECT_TRUE(Stored<WhiskerOptionsRec>(kPartWhiskerOptions).flags & kWhiskerOptLegendMoved);
    ASSERT_EQ(chart.Rebuild(), noErr);
    const LargeRectRec again = chart.ElementsOf(-kPartGraphicElement287)[0].defRect;
    EXPECT_EQ(again.top, moved.top);
    EXPECT_EQ(again.left, moved.left);
    // The move must not undo the earlier resize: both flags hold together, and the frame keeps its
    // enlarged height in the new place.
    EXPECT_EQ(HeightOf(again), HeightOf(larger));
}

}  // namespace
