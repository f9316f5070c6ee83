// FilledLinesTest.cpp - filled areas under the lines of line and step charts: one closed polygon per run of
// present values, down to the value axis' break start, clipped to each segment of a broken value axis.
#include "chart/types2d/FilledLines.h"

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/threed/ThreeDGeometry.h"
#include "chart/types2d/LineDepth.h"
#include "chart/types2d/Lines.h"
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

using Point = std::pair<int32_t, int32_t>;    // (v, h)
using Points = std::vector<Point>;

// The list keeps its order, since the expected polygons below are compared point by point from the
// first base corner to the last.
Points AsPairs(const std::vector<LargePointRec>& points)
{
    Points out;
    for (const LargePointRec& p : points)
        out.push_back({p.v, p.h});
    return out;
}

// The filled polygons of a series, in display order.
std::vector<Points> FillsOf(const BuiltChart& chart, int16_t series)
{
    // A series with gaps gives several entries, one per polygon. A series without any fill gives
    // an empty list, so callers check the size before indexing.
    std::vector<Points> out;
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartArea24)))
        if (e.series == series)
            out.push_back(AsPairs(chart.Points(e)));
    return out;
}

// Each coordinate within one large unit.
void ExpectNear(const Points& got, const Points& want, const char* why)
{
    // The fatal check leaves this function, not the calling test; it protects the loop, which
    // indexes both lists by the same i.
    ASSERT_EQ(got.size(), want.size()) << why;
    for (size_t i = 0; i < got.size(); ++i) {
        // One unit of difference is accepted because crossings are computed as fractions and then
        // turned into whole coordinates.
        EXPECT_LE(std::abs(got[i].first - want[i].first), 1) << why << ", point " << i << " v";
        EXPECT_LE(std::abs(got[i].second - want[i].second), 1) << why << ", point " << i << " h";
    }
}

// Turns filling on in the new chart's line options and its script (as the line options do), before the build.
void Fill(BuiltChart& chart, int16_t type, uint32_t more = 0)
{
    // Call this after Prepare and before BuildPrepared, with the type given to Prepare, since the
    // script step is saved for that type. `more` adds further line option bits.
    StoreBefore(chart, kPartLineOptions, 0, LineOptionsRec{kLineOptionsFilled | more});
    theFormatList = chart.record.formatList;
    ASSERT_EQ(SaveScriptItem(1, 1, type, 0, nullptr, kScriptOpFilledLines), noErr);
}

// Reads the built value axis, so it is meaningful only after a build. The fill goes down to the
// axis' break start, which need not be the value 0.
int32_t Base()
{
    const AxisRec axis = BuiltAxis(1);
    return LargeOf(axis.breakStart.value, &axis);
}

TEST(FilledLines, CalcInterceptFindsWhereTheLineReachesAValue)
{
    // `a` is the value at the right end, `b` the value at the left end, `c` the left category
    // coordinate and `d` the value to reach. For {9, 1, 0.5, 4}: 0.5 + (4 - 1) / (9 - 1) = 0.875.
    struct Case { double a, b, c, d, want; };
    // The line through (c, b) and (c + 1, a).
    for (const Case& k : {Case{9, 1, 0.5, 4, 0.875}, Case{1, 9, 2, 4, 2.625}, Case{3, 3 - 2, 7, 2, 7.5},
                          Case{-1, 1, 0, 0, 0.5}}) {
        EXPECT_DOUBLE_EQ(CalcIntercept(k.a, k.b, k.c, k.d), k.want) << k.a << " " << k.b << " " << k.c << " " << k.d;
        // Checks the expected numbers themselves against the formula, so a mistyped case is not
        // taken for a wrong result.
        EXPECT_DOUBLE_EQ(k.c + (k.d - k.b) / (k.a - k.b), k.want);
    }
}

TEST(FilledLines, TheStateTableHasTheActionOfEveryPairOfStates)
{
    int16_t table[kFillStateTableSize];
    // The table is flat, with six entries per row: the row is the state of the previous point and
    // the column that of the next. Going from 1 to 2 is entry 1 * 6 + 2 = 8, which must hold
    // action 5.
    SetUpStateTable(table);
    struct Case { int16_t from, to, action; };
    for (const Case& c : {Case{0, 1, 1}, Case{0, 2, 2}, Case{0, 3, 3}, Case{0, 5, 0}, Case{1, 1, 12}, Case{1, 2, 5},
                          Case{1, 3, 6}, Case{1, 4, 4}, Case{1, 5, 4}, Case{2, 1, 9}, Case{2, 2, 11}, Case{2, 3, 8},
                          Case{3, 1, 10}, Case{3, 2, 7}, Case{3, 3, 11}, Case{4, 4, 0}, Case{4, 1, 1}, Case{4, 5, 0}})
        EXPECT_EQ(table[c.from * 6 + c.to], c.action) << c.from << " -> " << c.to;
}

// Covers two routes: the full build of a chart without the option, and a direct call of the
// builder. The builder has to look at the option itself and report noErr when there is nothing to
// fill.
TEST(FilledLines, WithoutTheFillOptionNothingIsFilled)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeLine, {{1.0}, {2.0}, {3.0}}), noErr);
    EXPECT_TRUE(chart.ElementsOf(int16_t(-kPartArea24)).empty());
    EXPECT_EQ(BuildFilledLines(0), noErr);
    EXPECT_TRUE(chart.ElementsOf(int16_t(-kPartArea24)).empty());
}

TEST(FilledLines, AMissingValueSplitsTheFillInTwoPolygonsEachClosedOnTheBase)
{
    BuiltChart chart;
    // Series 1 has values in categories 1, 2, 4 and 5, with category 3 empty; series 2 has all
    // five. A gap in one series must not split the other.
    chart.Prepare(kChartTypeLine, {{1.0, 2.0}, {2.0, 3.0}, {SheetCell(), 1.0}, {4.0, 2.0}, {5.0, 3.0}});
    Fill(chart, kChartTypeLine);
    ASSERT_EQ(BuildPrepared(chart), noErr);
    const int32_t base = Base();
    // Takes x before y as in a chart but returns v before h, as Point does.
    auto at = [](double x, double y) { return Point{LargeV(y), LargeH(x)}; };
    const std::vector<Points> first = FillsOf(chart, 1);
    ASSERT_EQ(first.size(), 2u);
    // Between the ticks, category n sits at n - 0.5, so categories 1 and 2 are at 0.5 and 1.5.
    // Each run starts and ends with a corner on the base, directly below its first and last value.
    ExpectNear(first[0], {{base, LargeH(0.5)}, at(0.5, 1), at(1.5, 2), {base, LargeH(1.5)}}, "categories 1-2");
    ExpectNear(first[1], {{base, LargeH(3.5)}, at(3.5, 4), at(4.5, 5), {base, LargeH(4.5)}}, "categories 4-5");
    const std::vector<Points> second = FillsOf(chart, 2);
    ASSERT_EQ(second.size(), 1u) << "a series without gaps is one polygon";
    // Five values and two base corners make seven points.
    EXPECT_EQ(second[0].size(), 7u);
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartArea24))) {
        EXPECT_EQ(+e.type, kDrawingTypeCPoly);
        EXPECT_EQ(+e.flags & (kElemFlagClosed | kElemFlagPolyList), kElemFlagClosed | kElemFlagPolyList);
        // A polygon spans a whole run of categories, so it carries category 0 instead of the
        // number of one of them.
        EXPECT_EQ(+e.category, 0);
        AreaRec area{};
        EXPECT_LE(GetFormat(int16_t(-kPartArea24), e.series, 0, &area, sizeof area), 0);
        // The format is read back after the build, and each fill must have taken both colours from
        // its own series.
        EXPECT_EQ(+e.attr.graphic.fillColor, +area.graphic.fillColor) << "series " << e.series;
        EXPECT_EQ(+e.attr.graphic.lineColor, +area.graphic.lineColor) << "series " << e.series;
    }
    EXPECT_EQ(indexHandle, nullptr) << "no front-element list is left behind";
}

TEST(FilledLines, CategoriesOnTheTicksStartAndEndTheFillOnTheTicks)
{
    BuiltChart chart;
    chart.Prepare(kChartTypeLine, {{1.0}, {3.0}, {2.0}});
    Fill(chart, kChartTypeLine);
    AxisRec axis3{};
    ASSERT_LE(GetListItem(chart.record.formatList, GetItemOffset(chart.record.formatList, 0, -kPartAxis), 3, &axis3,
                          sizeof axis3), noErr);
    // On the ticks, category n sits at n - 1, so three categories run from 0 to 2 and the fill
    // begins and ends there, without half a slot at either side.
    axis3.flags |= kAxisFlagOnTicks;
    StoreBefore(chart, int16_t(-kPartAxis), 3, axis3);
    ASSERT_EQ(BuildPrepared(chart), noErr);
    const std::vector<Points> fills = FillsOf(chart, 1);
    ASSERT_EQ(fills.size(), 1u);
    const int32_t base = Base();
    // Three values and two base corners: five points, going left to right along the top.
    ExpectNear(fills[0], {{base, LargeH(0)}, {LargeV(1), LargeH(0)}, {LargeV(3), LargeH(1)}, {LargeV(2), LargeH(2)},
                          {base, LargeH(2)}}, "on ticks");
}

TEST(FilledLines, StepsAreFlatAcrossTheirCategorySlots)
{
    struct Case { bool onTicks; std::vector<std::pair<double, double>> want; const char* why; };
    // (category coordinate, value); a value of -1 stands for the base.
    const Case cases[] = {
        {false, {{0, -1}, {0, 1}, {1, 1}, {1, 3}, {2, 3}, {2, 2}, {3, 2}, {3, -1}}, "between the ticks"},
        {true, {{0, -1}, {0, 1}, {0.5, 1}, {0.5, 3}, {1.5, 3}, {1.5, 2}, {2, 2}, {2, -1}}, "on the ticks"},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        chart.Prepare(kChartTypeStep, {{1.0}, {3.0}, {2.0}});
        Fill(chart, kChartTypeStep);
        if (c.onTicks) {
            AxisRec axis3{};
            ASSERT_LE(GetListItem(chart.record.formatList, GetItemOffset(chart.record.formatList, 0, -kPartAxis), 3,
                                  &axis3, sizeof axis3), noErr);
            axis3.flags |= kAxisFlagOnTicks;
            StoreBefore(chart, int16_t(-kPartAxis), 3, axis3);
        }
        ASSERT_EQ(BuildPrepared(chart), noErr) << c.why;
        const std::vector<Points> fills = FillsOf(chart, 1);
        ASSERT_EQ(fills.size(), 1u) << c.why;
        Points want;
        // Values in the data are positive, so a negative y can mark the base. The base is looked
        // up here, after the build, because it comes from the built axis.
        for (auto [x, y] : c.want)
            want.push_back({y < 0 ? Base() : LargeV(y), LargeH(x)});
        ExpectNear(fills[0], want, c.why);
    }
}

// A line chart whose value axis is broken between 4 and 6, the lower segment taking half the axis.
void BreakValueAxis(BuiltChart& chart)
{
    // The break record and the break count on the axis belong together: one stored break, and a
    // count of 1.
    AxisBreakRec axisBreak{};
    axisBreak.breakLow.value = 4;
    axisBreak.breakHigh.value = 6;
    axisBreak.position.value = 0.5;
    StoreBefore(chart, int16_t(-kPartAxisBreak), 1, axisBreak);
    AxisRec axis1{};
    ASSERT_LE(GetListItem(chart.record.formatList, GetItemOffset(chart.record.formatList, 0, -kPartAxis), 1, &axis1,
                          sizeof axis1), noErr);
    axis1.breakCount = 1;
    StoreBefore(chart, int16_t(-kPartAxis), 1, axis1);
}

TEST(FilledLines, ABrokenValueAxisClipsEachSegmentWithExactCrossings)
{
    BuiltChart chart;
    chart.Prepare(kChartTypeLine, {{1.0}, {9.0}, {5.0}, {0.5}});
    BreakValueAxis(chart);
    Fill(chart, kChartTypeLine);
    ASSERT_EQ(BuildPrepared(chart), noErr);
    AxisRec lower = BuiltAxis(1), upper = BuiltAxis(1);
    // The record passed in is rewritten to describe one segment, 0 for the lower and 1 for the
    // upper, which is why each segment starts from its own copy of the axis.
    ASSERT_EQ(GetBrokenAxisRecord(&lower, 0), noErr);
    ASSERT_EQ(GetBrokenAxisRecord(&upper, 1), noErr);
    const AxisRec category = BuiltAxis(3);
    // The axis is a parameter because the two segments place the same value at different
    // coordinates; the category axis is shared by both.
    auto pt = [&](const AxisRec& axis, double x, double y) { return Point{LargeOf(y, &axis), LargeOf(x, &category)}; };
    const std::vector<Points> fills = FillsOf(chart, 1);
    ASSERT_EQ(fills.size(), 2u) << "one polygon per segment";
    // Alpha and omega may come in either order, so the bounds are taken as the smaller and the
    // larger.
    const double lo = std::min(+lower.alpha.value, +lower.omega.value);
    const double hi = std::max(+lower.alpha.value, +lower.omega.value);
    ASSERT_LT(lo, 0.6);
    ASSERT_GT(hi, 3.9);
    // Lower segment: 1 inside, 9 above (crossing the top), 5 still above (flat on the bound), 0.5 inside again.
    const double up = 0.5 + (hi - 1) / 8, down = 2.5 + (hi - 5) / (0.5 - 5);
    ExpectNear(fills[0],
               {pt(lower, 0.5, lower.breakStart.value), pt(lower, 0.5, 1), pt(lower, up, hi), pt(lower, 1.5, hi),
                pt(lower, 2.5, hi), pt(lower, down, hi), pt(lower, 3.5, 0.5), pt(lower, 3.5, lower.breakStart.value)},
               "lower segment");
    // Upper segment: 1 below (flat on its start), 9 inside, 5 below again, 0.5 still below.
    const double ulo = std::min(+upper.alpha.value, +upper.omega.value);
    // With a lower bound of 6 the line enters at 0.5 + 5 / 8 = 1.125 and leaves at 1.5 + 3 / 4 =
    // 2.25. The value 5 falls in the break, so it runs flat on the facing bound in both segments.
    const double in = 0.5 + (ulo - 1) / 8, out = 1.5 + (ulo - 9) / (5 - 9.0);
    ExpectNear(fills[1],
               {pt(upper, 0.5, upper.breakStart.value), pt(upper, 0.5, ulo), pt(upper, in, ulo), pt(upper, 1.5, 9),
                pt(upper, out, ulo), pt(upper, 2.5, ulo), pt(upper, 3.5, ulo), pt(upper, 3.5, upper.breakStart.value)},
               "upper segment");
    EXPECT_FALSE(theGeneral.flags & kGeneralFlagClipBroken) << "the clip flag is restored";
}

TEST(FilledLines, ClippedValuesRunFlatOnTheBoundsWithBothCrossingsOnAJump)
{
    // The builder alone, over a built chart whose value axis 0..10 is then given the range 3..6 (the scaling
    // stays) and clipped: 1 below, 9 above, 5 inside, 0.5 below. The bounds are the smaller and the larger of
    // alpha and omega, so the reversed order clips the same way.
    for (bool reversed : {false, true}) {
        BuiltChart chart;
        // The chart is first built without the fill option and confirmed to have no fills, so the
        // single polygon found later must come from the direct builder call.
        ASSERT_EQ(chart.Build(kChartTypeLine, {{1.0}, {9.0}, {5.0}, {0.5}}), noErr);
        ASSERT_TRUE(chart.ElementsOf(int16_t(-kPartArea24)).empty());
        AxisRec axis = BuiltAxis(1);
        axis.alpha.value = reversed ? 6 : 3;
        axis.omega.value = reversed ? 3 : 6;
        // The changed axis and the fill option go straight into the formats, as the build is
        // already done and the builder reads them when it is called.
        ASSERT_LE(SetFormat(int16_t(-kPartAxis), 1, 0, &axis, sizeof axis), noErr);
        const LineOptionsRec options{kLineOptionsFilled};
        ASSERT_LE(SetFormat(kPartLineOptions, 0, 0, &options, sizeof options), noErr);
        const uint32_t flagsWere = theGeneral.flags;
        // This flag makes the builder clip to the axis bounds. It is set for the one call, and the
        // previous flags are put back afterwards.
        theGeneral.flags |= kGeneralFlagClipBroken;
        ASSERT_EQ(BuildFilledLines(0), noErr);
        theGeneral.flags = flagsWere;
        const AxisRec category = BuiltAxis(3);
        auto pt = [&](double x, double y) { return Point{LargeOf(y, &axis), LargeOf(x, &category)}; };
        const double b = axis.breakStart.value;
        const std::vector<Points> fills = FillsOf(chart, 1);
        ASSERT_EQ(fills.size(), 1u);
        // From 1 to 9 the line crosses 3 at 0.5 + 2 / 8 = 0.75 and 6 at 0.5 + 5 / 8 = 1.125, two
        // crossings on one segment. From 9 to 5 it crosses 6 at 1.5 + 3 / 4 = 2.25, and from 5 to
        // 0.5 it crosses 3 at about 2.94. The end corners still go down to the break start, not to
        // the bound 3.
        ExpectNear(fills[0],
                   {pt(0.5, b), pt(0.5, 3), pt(0.75, 3), pt(1.125, 6), pt(1.5, 6), pt(2.25, 6), pt(2.5, 5),
                    pt(2.5 + 2 / 4.5, 3), pt(3.5, 3), pt(3.5, b)},
                   reversed ? "reversed bounds" : "upright bounds");
    }
}

}  // namespace
