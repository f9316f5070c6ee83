// DropLinesTest.cpp - drop lines of value-pair charts and high-low lines of high-low and range charts.
#include "chart/types2d/DropLines.h"

#include "chart/engine/ChartBuild.h"
#include "tests/chart/types2d/LineCharts.h"

#include <gtest/gtest.h>

namespace {

using test_support::BuildPrepared;
using test_support::BuiltAxis;
using test_support::BuiltChart;
using test_support::ChangeGeneral;
using test_support::LargeH;
using test_support::LargeV;
using test_support::PreparePairs;
using test_support::SheetCell;
using test_support::StoreBefore;

// Points as (v, h) pairs, so that lists of them compare and print.
using Point = std::pair<int32_t, int32_t>;
using Points = std::vector<Point>;

// The vertical coordinate comes first in the pair, the same order as in LargePointRec, so expected
// lists must be written as {v, h}, not as {x, y}.
Points AsPairs(const std::vector<LargePointRec>& points)
{
    Points out;
    for (const LargePointRec& p : points)
        out.push_back({p.v, p.h});
    return out;
}

// A scatter chart of one series: X 1, 2, 3 (horizontal), Y 4, 0, 6 (vertical); Y 0 lies on the level at
// which the horizontal axis crosses.
OSErr BuildScatter(BuiltChart& chart, uint16_t settings, uint32_t flags = 0)
{
    // The data must be in place before the settings are stored, and both must be there before
    // BuildPrepared runs, because the build works from what the chart record holds at that moment.
    PreparePairs(chart, 9, 9, {{1.0, 4.0}, {2.0, 0.0}, {3.0, 6.0}}, flags);
    StoreBefore(chart, kPartDropLinesInfo, 0, settings);
    // The scatter script's drop-lines step is off until drop lines are asked for.
    EXPECT_EQ(SynchScriptItems(1, 1, kScriptOpDropLines, kChartTypeScatter, 0), noErr);
    return BuildPrepared(chart);
}

// Each case builds a fresh chart, so no drops from one settings value can leak into the next.
// Switching the axes turns the drops but keeps their part numbers: the part tells which axis a
// drop goes to, not which way it runs on the page.
TEST(DropLines, SettingsChooseTheDirectionsAndParts)
{
    // `why` is printed when a check fails, which is the quickest way to tell which row of the
    // table went wrong.
    struct Case { uint16_t settings; uint32_t flags; std::vector<int16_t> parts; const char* why; };
    const Case cases[] = {
        {0x0, 0, {}, "no settings bit: nothing"},
        {0x1, 0, {-185}, "drops to the X axis are vertical, part -185"},
        {0x2, 0, {-186}, "drops to the Y axis are horizontal, part -186"},
        {0x3, 0, {-186, -185}, "both: the horizontal drops first"},
        {0x1, kGeneralFlagAxesSwitched, {-185}, "switched: drops to the X axis run horizontally, still part -185"},
        {0x2, kGeneralFlagAxesSwitched, {-186}, "switched: drops to the Y axis run vertically, still part -186"},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        ASSERT_EQ(BuildScatter(chart, c.settings, c.flags), noErr) << c.why;
        std::vector<int16_t> parts;
        // The walk follows the table's own order and picks out just the two drop parts, so `parts`
        // records how many drop elements were made as well as their sequence. Other elements of
        // the chart are ignored.
        for (const ElementRec& e : chart.Elements())
            if (e.partId == -185 || e.partId == -186) {
                parts.push_back(e.partId);
                // gtest takes its arguments by reference; the unary plus hands it a promoted copy
                // of the field instead, which also prints as a number if the field is a narrow
                // integer type.
                EXPECT_EQ(+e.type, kDrawingTypeCPolyLine) << c.why;
                EXPECT_EQ(+e.series, 1) << c.why;
            }
        // Comparing whole lists checks count and order at once: settings 0x3 must give {-186,
        // -185}, and the reverse order fails. Settings 0x0 must give an empty list.
        EXPECT_EQ(parts, c.parts) << c.why;
    }
}

TEST(DropLines, VerticalDropsRunFromTheCrossingLevelToEachPoint)
{
    BuiltChart chart;
    ASSERT_EQ(BuildScatter(chart, 0x1), noErr);
    const std::vector<ElementRec> drops = chart.ElementsOf(-185);
    // All drops of one direction share one polyline element. It holds two points per drop, so the
    // two drawn drops make four points in a single element.
    ASSERT_EQ(drops.size(), 1u);
    // The expected points below start at level 0, so the crossing value is pinned first. If the
    // axes crossed elsewhere, the point at Y 0 would no longer be the one without a drop.
    const double crossing = GetIntersectValue(3, 1);
    EXPECT_EQ(crossing, 0);
    // The point at Y 0 lies on the crossing level: no drop.
    EXPECT_EQ(AsPairs(chart.Points(drops[0])), (Points{{LargeV(0), LargeH(1)}, {LargeV(4), LargeH(1)},
                                              {LargeV(0), LargeH(3)}, {LargeV(6), LargeH(3)}}));
}

// A high-low chart of one series: highs in the values, lows in the second value set.
OSErr BuildHighLow(BuiltChart& chart, int16_t type, const std::vector<std::vector<SheetCell>>& columns,
                   uint32_t flags = 0)
{
    // Both type arguments get the same value here, and `flags` goes in before the build, so a
    // switched chart is laid out switched from the start.
    PreparePairs(chart, type, type, columns, flags);
    return BuildPrepared(chart);
}

// The expected positions are worked out from the built category axis rather than written as fixed
// numbers, so the test holds whether or not categories sit on the ticks.
TEST(HighLowLines, EachCategoryJoinsItsHighAndLow)
{
    for (uint32_t flags : {0u, uint32_t(kGeneralFlagAxesSwitched)}) {
        BuiltChart chart;
        // The empty cell stands in for the low value of category 3. Its high value 9 is present,
        // yet a line needs both ends, so two lines are expected from three categories.
        ASSERT_EQ(BuildHighLow(chart, 10, {{8.0, 2.0}, {10.0, 4.0}, {9.0, SheetCell()}}, flags), noErr);
        const std::vector<ElementRec> lines = chart.ElementsOf(int16_t(-kPartLine66));
        ASSERT_EQ(lines.size(), 2u) << "the category without a low value has no line";
        const bool switched = flags != 0;
        // Switching the axes moves the categories from axis 3 to axis 1; reading the wrong one
        // would take the on-ticks flag from the value axis.
        const AxisRec category = BuiltAxis(switched ? 1 : 3);
        const double onTicks = (category.flags & kAxisFlagOnTicks) ? 1.0 : 0.5;
        const double high[2] = {8, 10}, low[2] = {2, 4};
        for (int c = 0; c < 2; ++c) {
            const ElementRec& e = lines[size_t(c)];
            EXPECT_EQ(+e.type, kDrawingTypeLine);
            EXPECT_EQ(+e.series, 1);
            EXPECT_EQ(+e.category, c + 1);
            // Category c + 1 sits at c on the ticks and at c + 0.5 between them: for c = 1 that is
            // 1 or 1.5.
            const double p = c + 1 - onTicks;
            // The rectangle holds the two ends of a line, high end first, and is not sorted. In
            // the switched chart the high value 8 goes in `left` and the low value 2 in `right`,
            // so `left` may be the larger of the two.
            const LargeRectRec want = switched ? LargeRectRec{LargeV(p), LargeH(high[c]), LargeV(p), LargeH(low[c])}
                                               : LargeRectRec{LargeV(high[c]), LargeH(p), LargeV(low[c]), LargeH(p)};
            EXPECT_EQ(+e.defRect.top, want.top) << "category " << c + 1 << " switched " << switched;
            EXPECT_EQ(+e.defRect.left, want.left);
            EXPECT_EQ(+e.defRect.bottom, want.bottom);
            EXPECT_EQ(+e.defRect.right, want.right);
        }
    }
}

TEST(HighLowLines, ACategoryNotOnTheTicksSitsInTheMiddle)
{
    // High 10 and low 4 in category 2 on an axis without kAxisFlagOnTicks: a vertical line at 1.5.
    BuiltChart chart;
    // All three categories have a high and a low value here, so the list of lines has an entry for
    // each and index 1 is category 2.
    PreparePairs(chart, 10, 10, {{8.0, 2.0}, {10.0, 4.0}, {9.0, 3.0}});
    AxisRec axis3{};
    // The existing axis record is read first and then changed, so that its other fields keep their
    // values when it is stored again. A status of zero or below counts as success.
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 3, 0, &axis3, sizeof axis3), 0);
    axis3.flags &= ~uint32_t(kAxisFlagOnTicks);
    // Without the ticks flag a category takes a whole slot. Three categories end at 3, with
    // category 3 in the middle of its slot at 2.5 and category 2 at 1.5.
    axis3.omega.value = 3;
    StoreBefore(chart, int16_t(-kPartAxis), 3, axis3);
    ASSERT_EQ(BuildPrepared(chart), noErr);
    const std::vector<ElementRec> lines = chart.ElementsOf(int16_t(-kPartLine66));
    ASSERT_EQ(lines.size(), 3u);
    // Left and right are equal because the line is vertical; 2 - 0.5 gives 1.5.
    EXPECT_EQ(+lines[1].defRect.left, LargeH(1.5));
    EXPECT_EQ(+lines[1].defRect.right, LargeH(1.5));
    EXPECT_EQ(+lines[1].defRect.top, LargeV(10));
    EXPECT_EQ(+lines[1].defRect.bottom, LargeV(4));
}

TEST(HighLowLines, LinesAreClippedToTheRectangle)
{
    // A line is four numbers in the order v, h, v, h, matching the top, left, bottom, right order
    // of the clip rectangle. So {50, 150, 250, 150} runs from v 50 to v 250 at h 150 and is cut to
    // 100 and 200.
    struct Case { int32_t line[4]; int16_t outside; int32_t want[4]; const char* why; };
    const LargeRectRec clip = {100, 100, 200, 200};
    const Case cases[] = {
        {{50, 150, 250, 150}, 0, {100, 150, 200, 150}, "a vertical line cut to the top and bottom"},
        {{250, 150, 50, 150}, 0, {100, 150, 200, 150}, "its ends ordered first"},
        {{150, 50, 150, 120}, 0, {150, 100, 150, 120}, "a horizontal line cut to the left edge"},
        {{20, 150, 90, 150}, 1, {20, 150, 90, 150}, "wholly above"},
        {{150, 210, 150, 300}, 1, {150, 210, 150, 300}, "wholly right"},
    };
    for (const Case& c : cases) {
        // ClipLineRect changes the array in place, so it gets a copy and the table of cases stays
        // as it was.
        int32_t line[4] = {c.line[0], c.line[1], c.line[2], c.line[3]};
        // The result is 1 when no part of the line lies in the rectangle. The coordinates then
        // come back unchanged, so a caller has to look at the result before using them.
        EXPECT_EQ(ClipLineRect(line, &clip), c.outside) << c.why;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(line[i], c.want[i]) << c.why << " [" << i << "]";
    }
}

TEST(HighLowLines, AShortSeriesLacksOnlyItsMissingCategories)
{
    // Series 1's lows stop after category 2: its third category has no line, and series 2 is still drawn.
    BuiltChart chart;
    // Each category lists series 1's high and low, then series 2's high and low.
    PreparePairs(chart, 10, 10, {{8.0, 2.0, 7.0, 1.0}, {10.0, 4.0, 9.0, 3.0}, {9.0, 3.0, 8.0, 2.0}});
    const int16_t sheet = chart.book.Sheet(0).id;
    const int16_t shortLows[7] = {1, sheet, 0, 1, 2, 2, 2};
    Handle gather = chart.book.Book().gatherList;
    // This replaces the entry for series 1's lows in the chart's gather list. It has to come after
    // PreparePairs, which sets the chart up, and before the build, which gathers the values.
    ASSERT_EQ(SetListItem(gather, GetItemOffset(gather, 0, int16_t(-BuiltChart::kId)), int16_t(kDataKindX + 1),
                          shortLows, sizeof shortLows),
              noErr);
    ASSERT_EQ(BuildPrepared(chart), noErr);
    std::vector<std::pair<int16_t, int16_t>> drawn;
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartLine66)))
        drawn.push_back({e.series, e.category});
    // Lines come series by series, and by category within a series. The pair {1, 3} is absent
    // while {2, 3} is present, so the shorter range of series 1 must not shorten series 2 or stop
    // the drawing.
    const std::vector<std::pair<int16_t, int16_t>> want = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}};
    EXPECT_EQ(drawn, want);
}

}  // namespace
