// ErrorBarsBuildTest.cpp - error-bar statistics and elements of whole chart builds.
#include "chart/derived/ErrorBars.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/FormatList.h"
#include "tests/chart/engine/BuiltChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;

// Reads an axis record from the chart that is current in the format globals. A status above 0
// counts as failure, but the record is still returned, since EXPECT does not stop the caller.
AxisRec StoredAxis(int16_t axis)
{
    AxisRec record{};
    EXPECT_LE(GetFormat(int16_t(-kPartAxis), axis, 0, &record, sizeof record), 0) << "axis " << axis;
    return record;
}

// Fills in amounts for several kinds at once, so a test picks its amount by kind alone: at a value
// of 50, kErrorBarPercent takes the fraction 0.1 and gives 5, while kErrorBarConstant gives 1.
ErrorBarValueRec Half(int16_t kind, int16_t flags = kErrorBarFlagAllSeries)
{
    ErrorBarValueRec half{};
    half.kind = kind;
    half.fraction.value = 0.1;
    half.deviations.value = 2;
    half.constant.value = 1;
    half.flags = flags;
    return half;
}

// Leaves mode at 0, in which the build takes its amounts from both. Tests that change an amount
// afterwards therefore set it in both alone, and upper and lower keep theirs.
ErrorBarSettingsRec Symmetric(const ErrorBarValueRec& both)
{
    ErrorBarSettingsRec set{};
    set.upper = set.lower = set.both = both;
    set.capLength = 1842;
    return set;
}

// A line chart (type 3) with error bars on, the axis's all-series settings given, built again.
class ErrorBarChart : public ::testing::Test {
protected:
    // Builds the chart over the values, turns error bars on with these all-series settings of axis 1, and
    // builds it again.
    void Build(const std::vector<std::vector<SheetCell>>& values, const ErrorBarSettingsRec& settings,
               int16_t type = kChartTypeLine)
    {
        ASSERT_EQ(chart.Build(type, values), noErr);
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        // Works on a copy and puts it back into theGeneral once stored, so the global and the
        // stored part agree before the script items are brought in line with the flag.
        GeneralRec general = theGeneral;
        general.flags |= kGeneralFlagErrorBars;
        ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
        theGeneral = general;
        ASSERT_EQ(SynchScriptItems(general.flags, kGeneralFlagErrorBars, kScriptOpErrorBars, type, 0), noErr);
        // The settings go in before the rebuild, which reads them and writes the computed mean and
        // deviations back into the same record, where Stored115 finds them.
        ASSERT_LE(SetFormat(-kPartErrorBarInfo2_115, 1, 0, &settings, sizeof settings), 0);
        ASSERT_EQ(chart.Rebuild(), noErr);
    }
    void SetCategoryAxisFlag(uint32_t flag, bool on)
    {
        AxisRec axis = StoredAxis(3);
        axis.flags = on ? (axis.flags | flag) : (axis.flags & ~flag);
        ASSERT_LE(SetFormat(int16_t(-kPartAxis), 3, 0, &axis, sizeof axis), 0);
    }
    // Symmetric bars are elements of part 103. An upper half alone is built under part 111
    // instead, so its test has to name the part.
    std::vector<ElementRec> Bars(int16_t partId = -kPartLine103) const { return chart.ElementsOf(partId); }
    ErrorBarSettingsRec Stored115() const
    {
        ErrorBarSettingsRec set{};
        EXPECT_LE(GetFormat(-kPartErrorBarInfo2_115, 1, 0, &set, sizeof set), 0);
        return set;
    }

    BuiltChart chart;
};

std::vector<std::vector<SheetCell>> OneToTen()
{
    std::vector<std::vector<SheetCell>> values;
    for (int i = 1; i <= 10; ++i)
        values.push_back({i});
    return values;
}

TEST_F(ErrorBarChart, StandardDeviationBarsRunAroundTheMean)
{
    // The bars are centred on the mean, not on their own points. The sample deviation is sqrt(82.5
    // / 9) = 3.0276504; two of them are about 6.0553, so all ten bars run from 5.5 - 6.0553 to 5.5
    // + 6.0553.
    Build(OneToTen(), Symmetric(Half(kErrorBarStdDeviation)));
    const ErrorBarValueRec both = Stored115().both;
    EXPECT_DOUBLE_EQ(+both.mean.value, 5.5);
    EXPECT_NEAR(+both.stdDeviation.value, 3.0276504, 1e-7);

    // The axes are read after the rebuild, since LargeOf places a value by the axis record and
    // must use the scale the bars were drawn with.
    const AxisRec value = StoredAxis(1);
    const AxisRec category = StoredAxis(3);
    const std::vector<ElementRec> bars = Bars();
    ASSERT_EQ(bars.size(), 10u);
    for (size_t i = 0; i < bars.size(); ++i) {
        const ElementRec& e = bars[i];
        EXPECT_EQ(e.type, kDrawingTypeCPolyLine);
        EXPECT_EQ(e.series, 1);
        EXPECT_EQ(e.category, int16_t(i + 1));
        const std::vector<LargePointRec> p = chart.Points(e);
        ASSERT_EQ(p.size(), 6u) << "bar, then a cap at each end";
        EXPECT_NEAR(p[0].v, LargeOf(11.5553007, &value), 1);
        EXPECT_NEAR(p[1].v, LargeOf(-0.5553007, &value), 1);
        const int32_t x = p[0].h;
        EXPECT_EQ(p[1].h, x);
        EXPECT_EQ(p[2].v, p[0].v);
        EXPECT_EQ(p[3].v, p[0].v);
        // Half the cap length 1842 is 921, so the cap runs from x - 921 at point 2 to x + 921 at
        // point 3.
        EXPECT_EQ(p[2].h, x - 921);
        EXPECT_EQ(p[3].h, x - 921 + 1842);
        EXPECT_EQ(p[4].v, p[1].v);
        EXPECT_EQ(p[5].h, x - 921 + 1842);
    }
    // Category 3 stands at 2.5 when categories lie between the ticks.
    const std::vector<LargePointRec> third = chart.Points(bars[2]);
    EXPECT_EQ(third[0].h, (category.flags & kAxisFlagOnTicks) ? LargeOf(2.0, &category) : LargeOf(2.5, &category));
}

TEST_F(ErrorBarChart, CategoryPositionFollowsDataOnTheTicks)
{
    // A new chart in each pass keeps the tick flag of one pass out of the next.
    for (bool onTicks : {false, true}) {
        SCOPED_TRACE(onTicks);
        BuiltChart fresh;
        ErrorBarSettingsRec set = Symmetric(Half(kErrorBarConstant));
        ASSERT_EQ(fresh.Build(kChartTypeLine, {{1}, {2}, {3}, {4}}), noErr);
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        GeneralRec general = theGeneral;
        general.flags |= kGeneralFlagErrorBars;
        ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
        ASSERT_EQ(SynchScriptItems(general.flags, kGeneralFlagErrorBars, kScriptOpErrorBars, kChartTypeLine, 0),
                  noErr);
        ASSERT_LE(SetFormat(-kPartErrorBarInfo2_115, 1, 0, &set, sizeof set), 0);
        AxisRec axis = StoredAxis(3);
        axis.flags = onTicks ? (axis.flags | kAxisFlagOnTicks) : (axis.flags & ~uint32_t(kAxisFlagOnTicks));
        ASSERT_LE(SetFormat(int16_t(-kPartAxis), 3, 0, &axis, sizeof axis), 0);
        ASSERT_EQ(fresh.Rebuild(), noErr);
        const AxisRec category = StoredAxis(3);
        ASSERT_EQ((category.flags & kAxisFlagOnTicks) != 0, onTicks);
        const std::vector<ElementRec> bars = fresh.ElementsOf(-kPartLine103);
        ASSERT_EQ(bars.size(), 4u);
        // Category 3 stands at 3 - 1 = 2.0 on the ticks and at 3 - 0.5 = 2.5 between them.
        EXPECT_EQ(fresh.Points(bars[2])[0].h, LargeOf(onTicks ? 2.0 : 2.5, &category));
    }
}

TEST_F(ErrorBarChart, StandardErrorAndTooFewValues)
{
    Build(OneToTen(), Symmetric(Half(kErrorBarStdError)));
    // The standard error is the deviation over the root of the count: 3.0276504 / sqrt(10) =
    // 0.9574271.
    EXPECT_NEAR(+Stored115().both.stdError.value, 0.9574271, 1e-7);

    BuiltChart single;
    ErrorBarSettingsRec set = Symmetric(Half(kErrorBarStdDeviation));
    // Stale amounts are planted so that the zeros expected below prove the build overwrote them.
    set.both.stdDeviation.value = 7;
    set.both.stdError.value = 7;
    // Empty and text cells do not count as values, which leaves the 4 alone: the mean is 4, and n
    // - 1 = 0 allows no deviation.
    ASSERT_EQ(single.Build(kChartTypeLine, {{4}, {SheetCell()}, {"text"}}), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    // The error-bar flag stays off for this chart, so the test also shows that the statistics are
    // stored when no bars are drawn.
    ASSERT_LE(SetFormat(-kPartErrorBarInfo2_115, 1, 0, &set, sizeof set), 0);
    ASSERT_EQ(single.Rebuild(), noErr);
    const ErrorBarValueRec both = Stored115().both;
    EXPECT_EQ(+both.mean.value, 4);
    EXPECT_EQ(+both.stdDeviation.value, 0) << "one usable value";
    EXPECT_EQ(+both.stdError.value, 0);
    EXPECT_TRUE(single.ElementsOf(-kPartLine103).empty()) << "error bars are off: none built";
}

TEST_F(ErrorBarChart, AnUpperHalfAloneIsCappedAtItsEndOnly)
{
    ErrorBarSettingsRec set{};
    set.upper = Half(kErrorBarPercent);
    set.mode = 1;
    set.capLength = 1842;
    Build({{50}, {SheetCell()}, {20}}, set);
    const AxisRec value = StoredAxis(1);
    ASSERT_TRUE(Bars(-kPartLine103).empty());
    const std::vector<ElementRec> bars = Bars(-kPartLine111);
    ASSERT_EQ(bars.size(), 2u) << "the empty cell gets no bar, the others keep theirs";
    EXPECT_EQ(bars[0].category, 1);
    EXPECT_EQ(bars[1].category, 3);
    // The bar runs from 50 + 0.1 x 50 = 55 down to the point itself at 50, followed by the two
    // ends of its one cap, both at 55. That makes four points where a symmetric bar has six.
    const std::vector<LargePointRec> p = chart.Points(bars[0]);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].v, LargeOf(55, &value));
    EXPECT_EQ(p[1].v, LargeOf(50, &value));
    EXPECT_EQ(p[2].v, LargeOf(55, &value));
    EXPECT_EQ(p[3].v, LargeOf(55, &value));
    EXPECT_EQ(p[3].h - p[2].h, 1842);
}

TEST_F(ErrorBarChart, ASeriesExceptionIsFollowedUntilCleared)
{
    Build({{1, 1}, {2, 2}}, Symmetric(Half(kErrorBarConstant)));
    EXPECT_EQ(IsThereASeriesException(), 0);
    ErrorBarSettingsRec own = Symmetric(Half(kErrorBarConstant, 0));
    own.both.constant.value = 3;
    // The exception is stored with the axis index negated to -1 and the series number after it.
    // ClearAType2Exception below names the same record by the plain part and axis 1.
    ASSERT_LE(SetFormat(-kPartErrorBarInfo2_110, -1, 2, &own, sizeof own), 0);
    EXPECT_EQ(IsThereASeriesException(), 1);
    ASSERT_EQ(chart.Rebuild(), noErr);

    const AxisRec value = StoredAxis(1);
    // Measures a series' bar at category 1 in value units: its height over the distance from 0 to
    // 1. Vertical coordinates grow downwards, so both differences are positive. Without a bar the
    // answer is -1, which fails the checks below. The axis is captured once, so later calls rely
    // on its scale staying the same.
    auto Span = [&](int16_t series) {
        for (const ElementRec& e : Bars())
            if (e.series == series && e.category == 1) {
                const std::vector<LargePointRec> p = chart.Points(e);
                return (p[1].v - p[0].v) / double(LargeOf(0, &value) - LargeOf(1, &value));
            }
        return -1.0;
    };
    // A bar spans its constant twice, once up and once down: 2 x 1 = 2 here and 2 x 3 = 6 for
    // series 2.
    EXPECT_NEAR(Span(1), 2, 0.01) << "series 1 follows the axis: constant 1";
    EXPECT_NEAR(Span(2), 6, 0.01) << "series 2 its own: constant 3";

    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    EXPECT_EQ(ClearAType2Exception(kPartErrorBarInfo2_110, 1, 1), noErr) << "no record: nothing to do";
    EXPECT_EQ(ClearAType2Exception(kPartErrorBarInfo2_110, 1, 2), noErr);
    EXPECT_EQ(IsThereASeriesException(), 0);
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_NEAR(Span(2), 2, 0.01) << "back on the axis's settings";

    ASSERT_LE(SetFormat(-kPartErrorBarInfo2_110, -1, 1, &own, sizeof own), 0);
    ASSERT_LE(SetFormat(-kPartErrorBarInfo2_110, -1, 2, &own, sizeof own), 0);
    EXPECT_EQ(ClearAllType2Exceptions(kPartErrorBarInfo2_110, 1), noErr);
    EXPECT_EQ(IsThereASeriesException(), 0);
    EXPECT_EQ(ClearAllType2Exceptions(kPartErrorBarInfo2_110, 4), noErr) << "no sub-list";
}

TEST_F(ErrorBarChart, ColumnAmountsAreReadFromTheNamedSheetColumn)
{
    // Column 2 of the sheet holds the amounts; the chart's one series is column 1.
    ErrorBarSettingsRec set = Symmetric(Half(kErrorBarColumn));
    set.both.column = 2;
    ASSERT_EQ(chart.Build(kChartTypeLine, {{5}, {6}, {7}}), noErr);
    // The sheet must be replaced before the rebuild that reads the amounts. Row 0 holds names and
    // column 0 labels, so the values 5, 6, 7 have the amounts 1, empty, 2. The bars then run from
    // 4 to 6 and from 5 to 9.
    chart.charts.SetDataSheet({{SheetCell(), "S1"}, {"C1", 5, 1}, {"C2", 6, SheetCell()}, {"C3", 7, 2}});
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    GeneralRec general = theGeneral;
    general.flags |= kGeneralFlagErrorBars;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    ASSERT_EQ(SynchScriptItems(general.flags, kGeneralFlagErrorBars, kScriptOpErrorBars, kChartTypeLine, 0), noErr);
    ASSERT_LE(SetFormat(-kPartErrorBarInfo2_115, 1, 0, &set, sizeof set), 0);
    ASSERT_EQ(chart.Rebuild(), noErr);

    const AxisRec value = StoredAxis(1);
    const std::vector<ElementRec> bars = Bars();
    ASSERT_EQ(bars.size(), 2u) << "an empty amount cell gives no bar";
    EXPECT_EQ(chart.Points(bars[0])[0].v, LargeOf(6, &value));
    EXPECT_EQ(chart.Points(bars[0])[1].v, LargeOf(4, &value));
    EXPECT_EQ(bars[1].category, 3);
    EXPECT_EQ(chart.Points(bars[1])[0].v, LargeOf(9, &value));
}

TEST_F(ErrorBarChart, EndsAtOrBelowZeroOnALogarithmicAxisGiveNoBar)
{
    ErrorBarSettingsRec set = Symmetric(Half(kErrorBarConstant));
    // The bars would run from 5 to 15, from -3 to 7 and from 95 to 105. The second has no
    // logarithm for its lower end, so the whole bar is dropped, not just that half.
    set.both.constant.value = 5;
    ASSERT_EQ(chart.Build(kChartTypeLine, {{10}, {2}, {100}}), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    GeneralRec general = theGeneral;
    general.flags |= kGeneralFlagErrorBars;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    ASSERT_EQ(SynchScriptItems(general.flags, kGeneralFlagErrorBars, kScriptOpErrorBars, kChartTypeLine, 0), noErr);
    ASSERT_LE(SetFormat(-kPartErrorBarInfo2_115, 1, 0, &set, sizeof set), 0);
    AxisRec axis = StoredAxis(1);
    axis.flags |= kAxisFlagLog;
    ASSERT_LE(SetFormat(int16_t(-kPartAxis), 1, 0, &axis, sizeof axis), 0);
    ASSERT_EQ(chart.Rebuild(), noErr);

    const AxisRec value = StoredAxis(1);
    const std::vector<ElementRec> bars = Bars();
    ASSERT_EQ(bars.size(), 2u) << "2 - 5 lies below zero";
    EXPECT_EQ(bars[0].category, 1);
    // Positions on a logarithmic axis go by the decimal logarithm, so the ends 10 + 5 and 100 - 5
    // are converted before LargeOf.
    EXPECT_EQ(chart.Points(bars[0])[0].v, LargeOf(std::log10(15.0), &value));
    EXPECT_EQ(chart.Points(bars[1])[1].v, LargeOf(std::log10(95.0), &value));
}

}  // namespace

namespace {

TEST_F(ErrorBarChart, ColumnBarsStandAtTheMiddleOfTheirSeriesBox)
{
    Build({{3, 4}, {5, 6}, {2, 8}}, Symmetric(Half(kErrorBarConstant)), kChartTypeColumn);
    const std::vector<ElementRec> bars = Bars();
    ASSERT_EQ(bars.size(), 6u);
    for (const ElementRec& bar : bars) {
        SCOPED_TRACE("series " + std::to_string(bar.series) + ", category " + std::to_string(bar.category));
        // The element list is a copy made for the loop: keep the box's rectangle, not a pointer into it.
        bool found = false;
        LargeRectRec boxRect{};
        // A box belongs to a bar when series and category both match. The found flag keeps a
        // missing box from being compared as an all-zero rectangle.
        for (const ElementRec& e : chart.Elements())
            if (e.type == kDrawingTypeRect && e.series == bar.series && e.category == bar.category) {
                boxRect = e.defRect;
                found = true;
            }
        ASSERT_TRUE(found);
        const int32_t middle = (boxRect.left + boxRect.right) / 2;
        EXPECT_NEAR(chart.Points(bar)[0].h, middle, 2);
        // Mirrors the lower end about the top of the box: both ends must lie equally far from it,
        // give or take 2 for rounding.
        EXPECT_NEAR(chart.Points(bar)[0].v, boxRect.top - (chart.Points(bar)[1].v - boxRect.top), 2)
            << "the bar runs the constant 1 above and below the box's top";
    }
}

}  // namespace
