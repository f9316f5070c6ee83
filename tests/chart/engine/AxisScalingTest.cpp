// AxisScalingTest.cpp - automatic scaling of the axes of a real chart after its first data pass: the 1-2-5
// refinement of value axes, manual ends and steps, logarithmic, angular, radial, reversed and time axes,
// category and series axes, slave axes, the data ranges of stacked charts, and the failures.
#include "chart/engine/AxisScaling.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/DateAxes.h"
#include "chart/engine/FormatList.h"
#include "formula/DateRoutines.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using test_support::SheetCell;

// The set of automatic bits for both ends, the major step and the minor count. ValueAxis always
// adds all four, so a test that wants a manual value clears the matching bit from the finished
// record.
constexpr uint32_t kAuto = kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor | kAxisFlagAutoMinor;

// Builds a value axis that is switched on and fully automatic. Both ends start at zero, and extra
// flags are added to the automatic ones, not put in their place.
AxisRec ValueAxis(uint32_t flags = 0, int16_t number = 1)
{
    AxisRec axis{};
    axis.flags = kAxisFlagValue | kAuto | flags;
    axis.axisOn = 1;
    axis.axisNumber = number;
    // While the step and the minor count are automatic, these ones are just starting values that
    // scaling replaces. Once a case clears kAxisFlagAutoMajor, the step stored here is the one
    // used.
    axis.majorStep.value = 1;
    axis.minorCount = 1;
    return axis;
}

// Unlike ValueAxis this sets no automatic or value bits. The record says axis 3 even when a test
// stores it under another number, as the series axis 5 below does; the number given to Store
// decides where it is found.
AxisRec CategoryAxis(uint32_t flags = 0)
{
    AxisRec axis{};
    axis.flags = flags;
    axis.axisOn = 1;
    axis.axisNumber = 3;
    return axis;
}

constexpr int16_t kChart = 5;

// Reads an axis back from the chart that is current. GetFormat is given no chart id, so this
// belongs after a ScaledChart has been built and while it is alive. The EXPECT reports a failed
// read but lets the test go on with whatever the record holds.
AxisRec Stored(int16_t number)
{
    AxisRec axis{};
    EXPECT_EQ(GetFormat(int16_t(-kPartAxis), number, 0, &axis, sizeof axis), 0) << "axis " << number;
    return axis;
}

// A document with one chart of the type over values[category][series] and the given axis records, made
// current by the chart build's steps up to the first data pass.
struct ScaledChart {
    // Each inner vector is a sheet row, that is one category, so kData with its three rows of one
    // cell gives 1 series and 3 categories. The width comes from the first row, so there must be
    // at least one row, and rows should be equally long. Cells, date flags, chart and axis records
    // are all in place before the data pass runs.
    ScaledChart(int16_t type, uint32_t flags, const std::vector<std::vector<SheetCell>>& values,
                std::initializer_list<std::pair<int16_t, AxisRec>> axes, bool dates = false)
    {
        charts.SetSeriesSheet(values);
        if (dates) {
            // Flag every number of the sheet as a date.
            Handle cells = book.Sheet(0).content;
            for (int16_t row = 1; row <= int16_t(values.size()); ++row)
                for (int16_t column = 1; column <= int16_t(values[0].size()); ++column) {
                    // Rows and columns count from 1. The cell is read, flagged and written back so
                    // that its number is kept.
                    CellValueRec cell{};
                    EXPECT_EQ(CellGet(cells, &cell, row, column), 0);
                    cell.flags |= kCellDate;
                    EXPECT_EQ(CellSet(cells, &cell, row, column), 0);
                }
        }
        charts.AddDataChart(kChart, type, flags, int16_t(values[0].size()), int16_t(values.size()));
        for (const auto& [number, record] : axes)
            Store(number, record);
        // The status is kept in a member because ASSERT macros can't be used in a constructor: the
        // EXPECT reports the failure, and tests that must not go on assert on the member.
        status = charts.RunPass1(kChart);
        EXPECT_EQ(status, 0);
    }

    // Writes under the same negated part and axis number that Stored reads.
    void Store(int16_t number, const AxisRec& record)
    {
        charts.StorePart(kChart, int16_t(-kPartAxis), number, &record, sizeof record);
    }

    // Members are built in the order of declaration and destroyed in reverse. The notebook takes
    // the window and the charts take the notebook, so these three must stay in this order.
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    OSErr status = 0;
};

// One series over three categories, lowest value 3.2 and highest 9.7. An automatic axis that
// includes zero turns this into 0..10.
const std::vector<std::vector<SheetCell>> kData = {{3.2}, {9.7}, {5.0}};

// Each case gets its own chart, so no stored axis carries over to the next one.
TEST(AxisScaling, ValueAxesTakeTheFinestStepWithinTenIntervals)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* why;
        std::vector<std::vector<SheetCell>> data;
        uint32_t flags;           // added to a value axis with everything automatic
        uint32_t manual;          // automatic flags cleared
        // Written into the record in each case, even when the matching flag is automatic; the
        // value must then have no influence on the result.
        double setAlpha, setMajor;
        double alpha, omega, major;
        int16_t minor;
    };
    // Worked numbers: 0..17 by 1 would need 17 intervals, so the step becomes 2 and omega the next
    // multiple, 18. Radial axes allow 5 intervals, so 0..9.7 goes from step 1 to step 2. A manual
    // step of 3 needs four steps to cover 9.7 and ends at 12. Log ends are in decades: log10(0.5)
    // is about -0.3 and rounds down to -1, log10(10) is 1, and the -3 is ignored.
    const Case cases[] = {
        {"3.2..9.7: 0..10 by 1 (0.5 would need 20)", kData, 0, 0, 0, 1, 0, 10, 1, 5},
        {"free of zero: 3..10 by 1", kData, kAxisFlagFreeOfZero, 0, 0, 1, 3, 10, 1, 5},
        {"all 0: 0..1", {{0.0}, {0.0}}, 0, 0, 0, 1, 0, 1, 0.1, 5},
        {"all 5: 0..5", {{5.0}, {5.0}}, 0, 0, 0, 1, 0, 5, 0.5, 5},
        {"all 5, free of zero: 0..5 as well", {{5.0}, {5.0}}, kAxisFlagFreeOfZero, 0, 0, 1, 0, 5, 0.5, 5},
        {"negative data: -10..0", {{-3.2}, {-9.7}}, 0, 0, 0, 1, -10, 0, 1, 5},
        {"step 2 keeps 4 minor divisions", {{0.0}, {17.0}}, 0, 0, 0, 1, 0, 18, 2, 4},
        {"manual alpha above the data: downward to 0", kData, 0, kAxisFlagAutoAlpha, 100, 1, 100, 0, 10, 5},
        {"manual step: accepted as it is", kData, 0, kAxisFlagAutoMajor, 0, 3, 0, 12, 3, 5},
        {"a NaN manual alpha counts as automatic", kData, 0, kAxisFlagAutoAlpha, nan, 1, 0, 10, 1, 5},
        {"an infinite manual step counts as automatic", kData, 0, kAxisFlagAutoMajor, 0,
         std::numeric_limits<double>::infinity(), 0, 10, 1, 5},
        {"log 0.5, 10, -3: decades -1..1", {{0.5}, {10.0}, {-3.0}}, kAxisFlagLog, 0, 0, 1, -1, 1, 1, 9},
        {"radial: at most 5 intervals", kData, kAxisFlagRadial, 0, 0, 1, 0, 10, 2, 4},
        {"angular: 0..360 by 30", kData, kAxisFlagAngular, 0, 0, 1, 0, 360, 30, 3},
    };
    for (const Case& c : cases) {
        AxisRec axis = ValueAxis(c.flags);
        axis.flags &= ~c.manual;
        axis.alpha.value = c.setAlpha;
        axis.majorStep.value = c.setMajor;
        // The record must be complete here, since the constructor stores it.
        ScaledChart chart(2, 0x8, c.data, {{1, axis}});
        ASSERT_EQ(chart.status, 0) << c.why;
        ASSERT_EQ(DoAxisScaling(1), 0) << c.why;
        const AxisRec scaled = Stored(1);
        EXPECT_EQ(+scaled.alpha.value, c.alpha) << c.why;
        EXPECT_EQ(+scaled.omega.value, c.omega) << c.why;
        // The step is compared with a tolerance because values such as 0.1 have no exact binary
        // form; the expected ends are whole numbers and are compared exactly.
        EXPECT_NEAR(scaled.majorStep.value, c.major, 1e-12) << c.why;
        EXPECT_EQ(scaled.minorCount, c.minor) << c.why;
        // Negative zero equals 0, so the comparison of alpha above would let it pass. The sign bit
        // tells the two apart.
        EXPECT_FALSE(std::signbit(scaled.alpha.value) && scaled.alpha.value == 0) << c.why << ": -0";
    }
}

TEST(AxisScaling, TicksCountMinorDivisionsAndReversedAxesSwap)
{
    // Both axes are reversed and differ in kAxisFlagKeepOrder, which makes axis 2 keep alpha below
    // omega.
    ScaledChart chart(2, 0x8, kData,
                      {{1, ValueAxis(kAxisFlagReversed)}, {2, ValueAxis(kAxisFlagReversed | kAxisFlagKeepOrder, 2)}});
    ASSERT_EQ(DoAxisScaling(1), 0);
    const AxisRec reversed = Stored(1);
    EXPECT_EQ(+reversed.alpha.value, 10);
    EXPECT_EQ(+reversed.omega.value, 0);
    // The unreversed pair keeps the ends in rising order, so code that needs the numeric range
    // need not look at the reversed flag.
    EXPECT_EQ(+reversed.unreversedAlpha.value, 0);
    EXPECT_EQ(+reversed.unreversedOmega.value, 10);
    // 10 major steps of 5 minor divisions each.
    EXPECT_EQ(reversed.tickCount, 50);

    AxisRec kept = Stored(2);
    // Axis 2 is scaled by a direct call, and the result is read from the store, not from the local
    // record: ScaleOneAxis has to write it back itself.
    ASSERT_EQ(ScaleOneAxis(&kept, 2, 1), 0);
    EXPECT_EQ(+Stored(2).alpha.value, 0);
    EXPECT_EQ(+Stored(2).omega.value, 10);
}

TEST(AxisScaling, UnscalableAxesFailWith4013AndStayAsStored)
{
    struct Case { const char* why; std::vector<std::vector<SheetCell>> data; uint32_t flags, manual; double alpha, omega, major; };
    // The log case spans log10(100.4) - 2, about 0.0017 decades. The fine step would need 9.7 /
    // 1e-9, about 9.7e9 intervals. In the last case the range is just 1 wide, but alpha lies 1e10
    // steps of 1 away from zero.
    const Case cases[] = {
        {"manual ends equal", kData, 0, kAxisFlagAutoAlpha | kAxisFlagAutoOmega, 4, 4, 1},
        {"log, free of zero, within a hundredth of a decade", {{100.0}, {100.4}},
         kAxisFlagLog | kAxisFlagFreeOfZero, 0, 0, 0, 1},
        {"manual step too fine for a 16-bit count", kData, 0, kAxisFlagAutoMajor, 0, 0, 1e-9},
        {"free of zero far from zero: alpha's count beyond 16 bits", {{1e10}, {1e10 + 1}},
         kAxisFlagFreeOfZero, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        AxisRec axis = ValueAxis(c.flags);
        axis.flags &= ~c.manual;
        axis.alpha.value = c.alpha;
        axis.omega.value = c.omega;
        axis.majorStep.value = c.major;
        ScaledChart chart(2, 0x8, c.data, {{1, axis}});
        // The data pass has to succeed, so that the error below can come from scaling alone.
        ASSERT_EQ(chart.status, 0) << c.why;
        EXPECT_EQ(DoAxisScaling(1), kChartErrCannotScale) << c.why;
        const AxisRec stored = Stored(1);
        // Compares the whole record, so a failed scaling that had stored a changed flag, step or
        // count would be caught as well as a changed end.
        EXPECT_EQ(std::memcmp(&stored, &axis, sizeof axis), 0) << c.why;
    }
}

TEST(AxisScaling, CategoryAndSeriesAxesFollowTheCounts)
{
    AxisRec off = ValueAxis(0, 2);
    off.axisOn = 0;
    // Four categories of three series, so that the two counts can't be mistaken for each other.
    ScaledChart chart(2, 0x8, {{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}, {7.0, 8.0, 9.0}, {1.0, 1.0, 1.0}},
                      {{1, ValueAxis()}, {2, off}, {3, CategoryAxis(kAxisFlagOnTicks)},
                       {5, CategoryAxis(kAxisFlagSeries | kAxisFlagFromOne)}});
    ASSERT_EQ(DoAxisScaling(1), 0);
    EXPECT_EQ(+Stored(3).alpha.value, 0);
    EXPECT_EQ(+Stored(3).omega.value, 3);   // 4 categories on the ticks
    EXPECT_EQ(+Stored(3).majorStep.value, 1);
    EXPECT_EQ(+Stored(5).alpha.value, 1);
    EXPECT_EQ(+Stored(5).omega.value, 3);   // series 1..3
    EXPECT_EQ(+Stored(2).alpha.value, 0);   // off: untouched
    EXPECT_EQ(+Stored(2).omega.value, 0);

    // Grid thinning: 12 categories along a 100-point axis skip 1 between labelled lines; across the
    // frame's height when the axes are switched.
    theChart.plotFrame = LargeRectRec{12800, 12800, 76800, 12800 + 25600};
    AxisRec axis = CategoryAxis();
    // Worked through: 12 x 6144 / 25600 - 1 is 1.88, cut to 1. The frame is 25600 wide and 64000
    // high, at 256 units to the point.
    SetGridThinning(&axis, 3, 12);
    EXPECT_EQ(axis.gridThinning, 1);
    // 2 x 6144 / 25600 - 1 is below zero, and the result is held at 0.
    SetGridThinning(&axis, 3, 2);
    EXPECT_EQ(axis.gridThinning, 0);
    // With the axes switched, axis 3 runs along the height of 64000 and axis 1 along the width of
    // 25600, so the same 12 lines now give 0 for axis 3 and 1 for axis 1.
    theGeneral.flags |= kGeneralFlagAxesSwitched;
    SetGridThinning(&axis, 3, 12);
    EXPECT_EQ(axis.gridThinning, 0);   // 12 x 6144 / 64000 - 1
    SetGridThinning(&axis, 1, 12);
    EXPECT_EQ(axis.gridThinning, 1);
    theChart.plotFrame = LargeRectRec{12800, 12800, 12800, 12800};
    SetGridThinning(&axis, 1, 12);
    EXPECT_EQ(axis.gridThinning, 0);   // an empty frame divides nothing
}

TEST(AxisScaling, StackedRangesRiseFromAManualAlpha)
{
    // Category sums 3 and 7.
    const std::vector<std::vector<SheetCell>> data = {{1.0, 2.0}, {3.0, 4.0}};
    struct Case { uint32_t flags; bool manualAlpha; double min, max; };
    // A manual alpha of 100 is the base on which the stack rises, so the highest sum gives 100 + 7
    // = 107 while the minimum stays 0. With kGeneralFlagStackFromZero the sums start at zero and
    // alpha no longer counts.
    const Case cases[] = {
        {kGeneralFlagStacked | 0x8, false, 0, 7},
        {kGeneralFlagStacked | 0x8, true, 0, 107},
        {kGeneralFlagStacked | kGeneralFlagStackFromZero | 0x8, true, 0, 7},
    };
    for (const Case& c : cases) {
        ScaledChart chart(18, c.flags, data, {});
        AxisRec axis = ValueAxis();
        if (c.manualAlpha) {
            axis.flags &= ~kAxisFlagAutoAlpha;
            axis.alpha.value = 100;
        }
        // GetMaxMin takes the axis through this record and leaves its answer in the range member.
        // The axis is local and not stored, so the pointer and the number must both be set before
        // the call.
        ScaleParamRec work{};
        work.axis = &axis;
        work.axisNumber = 1;
        ASSERT_EQ(GetMaxMin(&work), 0);
        EXPECT_EQ(+work.range.baseMin.value, c.min);
        EXPECT_EQ(+work.range.baseMax.value, c.max);
    }
}

TEST(AxisScaling, LogRangesStartAtTheSmallestPositiveValue)
{
    AxisRec axis = ValueAxis(kAxisFlagLog);
    {
        // The inner block destroys this chart and its fixtures before the next chart builds its
        // own.
        ScaledChart chart(3, 0x1008, {{0.5}, {10.0}, {-3.0}}, {});
        ScaleParamRec work{};
        work.axis = &axis;
        work.axisNumber = 1;
        ASSERT_EQ(GetMaxMin(&work), 0);
        // The range of a log axis is already in decades: about -0.3 to 1 here, with -3 left out.
        EXPECT_DOUBLE_EQ(+work.range.baseMin.value, std::log10(0.5));
        EXPECT_EQ(+work.range.baseMax.value, 1);
    }

    // Nothing positive: nothing a log axis can show, scaled as a chart without data.
    ScaledChart negative(3, 0x1008, {{-1.0}, {-3.0}}, {{1, axis}});
    ASSERT_EQ(DoAxisScaling(1), 0);
    // In decades 0..1 stands for the values 1 to 10, with 9 minor divisions.
    EXPECT_EQ(+Stored(1).alpha.value, 0);
    EXPECT_EQ(+Stored(1).omega.value, 1);
    EXPECT_EQ(+Stored(1).majorStep.value, 1);
    EXPECT_EQ(Stored(1).minorCount, 9);
}

TEST(AxisScaling, AdditionalAxisCopiesItsPrimary)
{
    ScaledChart chart(2, 0x8, kData, {{1, ValueAxis(kAxisFlagSlaveNext | kAxisFlagLog)}, {2, ValueAxis(0, 2)}});
    // A grid is stored for axis 1 alone, so finding its style under axis 2 later proves that the
    // grid is copied along with the scale.
    GridTickRec grid{};
    grid.shown = 1;
    grid.style = 0x8;
    chart.charts.StorePart(kChart, -4, 1, &grid, sizeof grid);
    ASSERT_EQ(DoAxisScaling(1), 0);   // scales axis 1 (axis 2 is off without an overlay request)
    AxisRec additional = ValueAxis(0, 2);
    // A value that the primary axis doesn't have: if the copy left alpha alone, the comparison
    // below would fail.
    additional.alpha.value = 77;
    // Runs after axis 1 has been scaled, so that there are finished ends to copy.
    ASSERT_EQ(ScaleOneAxis(&additional, 2, 1), 0);
    const AxisRec primary = Stored(1);
    const AxisRec slave = Stored(2);
    EXPECT_EQ(+slave.alpha.value, +primary.alpha.value);
    EXPECT_EQ(+slave.omega.value, +primary.omega.value);
    EXPECT_EQ(+slave.majorStep.value, +primary.majorStep.value);
    // The additional axis was built without the log flag, so it can only have come from the
    // primary. The axis number is the one thing checked here that must not be copied.
    EXPECT_TRUE(slave.flags & kAxisFlagLog);
    EXPECT_EQ(slave.axisNumber, 2);
    GridTickRec copied{};
    EXPECT_EQ(GetFormat(-4, 2, 0, &copied, sizeof copied), 0);
    EXPECT_EQ(+copied.style, 0x8u);
}

TEST(AxisScaling, DateDataMakesATimeAxis)
{
    // Turns a time on one fixed day into the seconds that a date cell holds, so the expected ends
    // can be written as clock times.
    auto at = [](int h, int m, int s) {
        LongDateRec f{};
        f.year = 2003, f.month = 5, f.day = 7, f.hour = int16_t(h), f.minute = int16_t(m), f.second = int16_t(s);
        double seconds;
        DateRecToDouble(&f, &seconds);
        return seconds;
    };
    struct Case { double first, last, alpha, omega; int16_t ticks; };
    // The ends move outward to round times: 10:15:30 goes down to 10:10 and 11:45 up to 11:50.
    // Equal times would give an axis of no length, so omega is set one second later.
    const Case cases[] = {
        {at(10, 15, 30), at(11, 45, 0), at(10, 10, 0), at(11, 50, 0), 52},
        {at(9, 0, 0), at(9, 0, 0), at(9, 0, 0), at(9, 0, 1), 2},   // equal times: one second apart
    };
    for (const Case& c : cases) {
        ScaledChart chart(3, 0x1008, {{c.first}, {c.last}}, {{1, ValueAxis()}}, true);
        ASSERT_EQ(chart.status, 0);
        ASSERT_EQ(DoAxisScaling(0), 0);
        const AxisRec scaled = Stored(1);
        // ValueAxis() didn't set this flag; scaling derived it from the date flags of the cells.
        EXPECT_TRUE(scaled.flags & kAxisFlagTime);
        EXPECT_EQ(+scaled.alpha.value, c.alpha);
        EXPECT_EQ(+scaled.omega.value, c.omega);
        EXPECT_EQ(scaled.tickCount, c.ticks);
        EXPECT_EQ(scaled.labelFormat, kTimeAxisLabelFormat);
    }

    // Plain numbers under a stored time flag lose it when the flag is re-derived.
    ScaledChart plain(3, 0x1008, kData, {{1, ValueAxis(kAxisFlagTime)}});
    ASSERT_EQ(DoAxisScaling(0), 0);
    EXPECT_FALSE(Stored(1).flags & kAxisFlagTime);
    EXPECT_EQ(+Stored(1).omega.value, 10);
}

}  // namespace

namespace {

// The scale DoScale gives a value axis of the current chart (nothing stored).
std::pair<double, double> Scale(int16_t number)
{
    // The result is taken from this local record. DoScale gets GetMaxMin as the function that
    // finds the data range, so these tests cover the range and the rounding together.
    AxisRec axis = ValueAxis(0, number);
    EXPECT_EQ(DoScale(&axis, number, 1, GetMaxMin), 0) << "axis " << number;
    return {+axis.alpha.value, +axis.omega.value};
}

TEST(AxisScaling, AnOverlayOnAxisTwoLeavesAxisOneToTheBase)
{
    // Series 1 and 2 up to 5, the overlay (series 3, a line) up to 200.
    const std::vector<std::vector<SheetCell>> data = {{1.0, 5.0, 100.0}, {2.0, 3.0, 200.0}};
    // The first round gives the overlay an axis of its own; in the second it shares axis 1, whose
    // range must then reach 200.
    for (uint32_t flags : {uint32_t(kOverlayAddAxis2), 0u}) {
        ScaledChart chart(2, 0x8, data, {});
        OverlayInfoRec info{flags, 3, 3};
        chart.charts.StorePart(kChart, kPartOverlayInfo, 0, &info, sizeof info);
        // The constructor has already run the pass without an overlay. It has to run again after
        // the overlay record is stored, and the ASSERT below confirms that the overlay is seen.
        ASSERT_EQ(chart.charts.RunPass1(kChart), 0);
        ASSERT_TRUE(IsThereAnOverlay());
        if (flags) {
            EXPECT_EQ(Scale(1), std::make_pair(0.0, 5.0));
            EXPECT_EQ(Scale(2), std::make_pair(0.0, 200.0));
        } else {
            EXPECT_EQ(Scale(1), std::make_pair(0.0, 200.0));
        }
    }
}

TEST(AxisScaling, SpiderSpokesScaleTheirOwnCategoryUnlessTheyShareOneAxis)
{
    const std::vector<std::vector<SheetCell>> data = {{1.0, 2.0}, {50.0, 60.0}, {7.0, SheetCell("x")}};
    SpiderOptionsRec options{};
    {
        // The spider type's defaults come with the chart type: the options are stored here.
        ScaledChart chart(41, 0x8, data, {});
        chart.charts.StorePart(kChart, kPartSpiderOptions, 0, &options, sizeof options);
        // Spoke n takes category n: the largest values are 2, 60 and 7. The text cell in the third
        // category adds nothing to its range.
        EXPECT_EQ(Scale(1), std::make_pair(0.0, 2.0));
        EXPECT_EQ(Scale(2), std::make_pair(0.0, 60.0));
        EXPECT_EQ(Scale(3), std::make_pair(0.0, 7.0));
    }
    ScaledChart shared(41, 0x8, data, {});
    options.flags = 0x4;   // all spokes share one scale
    shared.charts.StorePart(kChart, kPartSpiderOptions, 0, &options, sizeof options);
    // The largest value of the whole chart, 60, now sets the scale of each spoke asked for.
    EXPECT_EQ(Scale(1), std::make_pair(0.0, 60.0));
    EXPECT_EQ(Scale(3), std::make_pair(0.0, 60.0));
}

}  // namespace
