// TickListsTest.cpp - tick arrays of linear, logarithmic, reversed, range and broken axes, the cap on their
// size, the tick list of a build, the large-coordinate tick lists, and grid lines and tick marks built into
// an element table on the default plot frame.
#include "chart/engine/TickLists.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/DateAxes.h"
#include "tests/chart/engine/AxisChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

namespace {

using test_support::AxisChart;
using test_support::MakeAxis;
using test_support::MakeBreak;

std::vector<TickEntryRec> Ticks(const AxisRec& axis, OSErr expected = noErr)
{
    Handle h = nullptr;
    EXPECT_EQ(MakeTickHandle(&axis, &h), expected);
    std::vector<TickEntryRec> out;
    if (!h)
        return out;
    uint16_t n;
    std::memcpy(&n, *h, sizeof n);
    EXPECT_EQ(GetHandleSize(h), 2 + 12 * int32_t(n));
    out.resize(n);
    std::memcpy(out.data(), *h + 2, 12u * n);
    DisposeHandle(h);
    return out;
}

using Expected = std::vector<std::pair<double, int16_t>>;

void ExpectTicks(const std::vector<TickEntryRec>& ticks, const Expected& expected, const char* what)
{
    ASSERT_EQ(ticks.size(), expected.size()) << what;
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(ticks[i].value.value, expected[i].first, 1e-12) << what << " entry " << i;
        EXPECT_EQ(ticks[i].kind, expected[i].second) << what << " entry " << i;
    }
}

TEST(TickArrays, LinearLogReversedAndRangeAxes)
{
    Expected linear;
    for (int k = 0; k <= 20; ++k)
        linear.push_back({k * 0.5, int16_t(k % 4 == 0)});
    ExpectTicks(Ticks(MakeAxis(0, 10, 2, 4)), linear, "0..10 by 2, 4 divisions");

    ExpectTicks(Ticks(MakeAxis(0, 10, 2, 0)), {{0, 1}, {2, 1}, {4, 1}, {6, 1}, {8, 1}, {10, 1}}, "no minors");

    Expected reversed;
    for (int k = 10; k >= 0; --k)
        reversed.push_back({double(k), int16_t(k % 2 == 0)});
    ExpectTicks(Ticks(MakeAxis(10, 0, 2, 2, kAxisFlagValue | kAxisFlagReversed)), reversed, "reversed");

    Expected log;
    for (int decade = 0; decade <= 2; ++decade) {
        log.push_back({double(decade), 1});
        for (int m = 2; decade < 2 && m <= 9; ++m)
            log.push_back({decade + std::log10(m), 0});
    }
    ExpectTicks(Ticks(MakeAxis(0, 2, 1, 9, kAxisFlagValue | kAxisFlagLog)), log, "log 1..100");

    Expected logDown = {{2, 1}};
    for (int m = 9; m >= 2; --m)
        logDown.push_back({1 + std::log10(m), 0});
    logDown.push_back({1, 1});
    ExpectTicks(Ticks(MakeAxis(2, 1, 1, 9, kAxisFlagValue | kAxisFlagLog)), logDown, "log 100..10");

    // A range axis starts and ends off the step grid: both ends are major entries marked 0x2.
    Expected range = {{0.3, 3}, {0.5, 0}};
    for (int k = 1; k <= 9; ++k) {
        range.push_back({double(k), 1});
        range.push_back({k + 0.5, 0});
    }
    range.back() = {9.7, 3};
    range.insert(range.end() - 1, {9.5, 0});
    ExpectTicks(Ticks(MakeAxis(0.3, 9.7, 1, 2, kAxisFlagValue | kAxisFlagRange)), range, "range 0.3..9.7");
    // On the grid the end is a plain major entry, written once.
    ExpectTicks(Ticks(MakeAxis(0, 3, 1, 0, kAxisFlagValue | kAxisFlagRange)), {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
                "range on the grid");
}

TEST(TickArrays, ValuesAreStepMultiplesNotRunningSums)
{
    // Summing the step drifts: ten 0.2s make 1.9999999999999998, a hundred 0.1s 9.99999999999998. Each
    // entry is alpha + k x step (a minor one its major value + j x minor step), and the last is omega.
    struct Case {
        double alpha, omega, major;
        int16_t minors;
        uint32_t flags;
    };
    const Case cases[] = {
        {0, 2, 0.2, 0, kAxisFlagValue},
        {0, 10, 0.1, 0, kAxisFlagValue},
        {0, 10, 1, 10, kAxisFlagValue},
        {-1, 1, 0.1, 2, kAxisFlagValue},
        {2, 0, 0.2, 0, kAxisFlagValue | kAxisFlagReversed},
        {0, 1e-6, 1e-7, 0, kAxisFlagValue},
        {0, 1.7e23, 1.7e22, 0, kAxisFlagValue},
        {0, 0.6, 0.06, 3, kAxisFlagValue},
    };
    for (const Case& c : cases) {
        const std::vector<TickEntryRec> ticks = Ticks(MakeAxis(c.alpha, c.omega, c.major, c.minors, c.flags));
        const double major = c.omega > c.alpha ? c.major : -c.major;
        const int divisions = std::max<int>(c.minors, 1);
        const size_t majors = size_t(std::llround((c.omega - c.alpha) / major));
        ASSERT_EQ(ticks.size(), majors * size_t(divisions) + 1) << c.alpha << ".." << c.omega;
        for (size_t i = 0; i < ticks.size(); ++i) {
            const double at = c.alpha + double(i / size_t(divisions)) * major;
            double expected = at + double(i % size_t(divisions)) * (major / divisions);
            if (std::fabs(expected) < 1e-9 * std::fabs(major))
                expected = 0;
            EXPECT_EQ(+ticks[i].value.value, expected) << c.alpha << ".." << c.omega << " entry " << i;
            EXPECT_EQ(ticks[i].kind, i % size_t(divisions) == 0 ? 1 : 0) << c.alpha << ".." << c.omega;
        }
        EXPECT_EQ(+ticks.back().value.value, c.omega) << c.alpha << ".." << c.omega;
    }
}

TEST(TickArrays, StepsThatNeverReachOmegaFailAtTheCap)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        AxisRec axis;
        OSErr status;
    };
    const Case cases[] = {
        {MakeAxis(0, 10, 0, 0), kChartErrTooManyTicks},
        {MakeAxis(0, 1, 1e-6, 0), kChartErrTooManyTicks},
        {MakeAxis(0, 10, 1, 32767), kChartErrTooManyTicks},
        {MakeAxis(0, 2, 1e-300, 9, kAxisFlagValue | kAxisFlagLog), kChartErrTooManyTicks},
        {MakeAxis(0.3, 9.7, 0, 2, kAxisFlagValue | kAxisFlagRange), kChartErrTooManyTicks},
        {MakeAxis(0, 10, nan, 4), noErr},
        {MakeAxis(0, 10, 1, -5), noErr},
        {MakeAxis(0, 2, 1, 200, kAxisFlagValue | kAxisFlagLog), noErr},
        {MakeAxis(0, 9, 1, 1000), noErr},
        {MakeAxis(0, 70, 1, 1000), kChartErrTooManyTicks},
    };
    for (const Case& c : cases) {
        const std::vector<TickEntryRec> ticks = Ticks(c.axis, c.status);
        EXPECT_LE(ticks.size(), size_t(kMaxTickEntries));
    }
    EXPECT_EQ(Ticks(MakeAxis(0, 9, 1, 1000)).size(), 9001u);
    // Minor divisions beyond a decade's eight positions give the decade's eight minors.
    EXPECT_EQ(Ticks(MakeAxis(0, 2, 1, 200, kAxisFlagValue | kAxisFlagLog)).size(), 19u);
}

TEST(TickArrays, TimeAxesTakeTheirTicksFromTheCalendar)
{
    // 10 May back to 4 May (seconds since 1904): majors every 2 days, minors daily.
    constexpr double kDay = 86400;
    AxisRec axis = MakeAxis(40000 * kDay, 39994 * kDay, 2, 1, kAxisFlagValue | kAxisFlagTime);
    axis.majorTimeUnit = axis.minorTimeUnit = kTimeUnitDays;
    axis.tickCount = 7;
    const std::vector<TickEntryRec> ticks = Ticks(axis);
    ASSERT_EQ(ticks.size(), 7u);
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(+ticks[i].value.value, (40000 - double(i)) * kDay) << i;
        EXPECT_EQ(ticks[i].kind, i % 2 == 0 ? 1 : 0) << i;
    }
    axis.tickCount = 401;
    Ticks(axis, kChartErrTooManyTicks);
}

TEST(TickArrays, ABrokenAxisGeneratesEachSegmentAndTheBreakValueOnce)
{
    AxisChart chart;
    AxisRec axis = MakeAxis(0, 10, 1, 2);
    axis.breakCount = 1;
    chart.StoreAxis(1, axis);
    chart.Store(-kPartAxisBreak, 1, MakeBreak(5, 5));
    axis.axisNumber = 1;
    const std::vector<TickEntryRec> ticks = Ticks(axis);
    Expected expected;
    for (int k = 0; k <= 20; ++k)
        expected.push_back({k * 0.5, int16_t(k % 2 == 0)});
    ExpectTicks(ticks, expected, "break at 5");

    // The upper segment takes the break's own steps: 6..10 by 2.
    AxisBreakRec b = MakeBreak(4, 6);
    b.flags = 0;
    b.upperMajor.value = 2;
    b.upperMinor = 0;
    chart.Store(-kPartAxisBreak, 1, b);
    ExpectTicks(Ticks(axis), {{0, 1}, {0.5, 0}, {1, 1}, {1.5, 0}, {2, 1}, {2.5, 0}, {3, 1}, {3.5, 0}, {4, 1},
                              {6, 1}, {8, 1}, {10, 1}},
                "own upper steps");
}

// Duplicates are looked up by value, not by a walk over the array: segments that overlap give each value
// once, and a segment whose step cannot move (a damaged break record) fails at once instead of comparing
// every one of its quarter million passes with the tens of thousands of entries before it.
TEST(TickArrays, BrokenAxesFindDuplicatesInLinearTime)
{
    AxisChart chart;
    AxisRec axis = MakeAxis(0, 60000, 1, 0);
    axis.breakCount = 1;
    axis.axisNumber = 1;
    chart.StoreAxis(1, axis);
    AxisBreakRec overlap = MakeBreak(30000, 0);   // the upper segment starts again at 0
    overlap.flags = 0;
    overlap.upperMajor.value = 1;
    chart.Store(-kPartAxisBreak, 1, overlap);
    const std::clock_t start = std::clock();
    const std::vector<TickEntryRec> ticks = Ticks(axis);
    ASSERT_EQ(ticks.size(), 60001u);
    for (size_t i = 0; i < ticks.size(); ++i)
        ASSERT_EQ(+ticks[i].value.value, double(i)) << i;

    AxisRec damaged = MakeAxis(0, 70000, 1, 0);
    damaged.breakCount = 1;
    damaged.axisNumber = 1;
    chart.StoreAxis(1, damaged);
    AxisBreakRec stuck = MakeBreak(65000, 69999.5);
    stuck.flags = 0;
    stuck.upperMajor.value = 1e-13;   // below the resolution of values near 70,000
    chart.Store(-kPartAxisBreak, 1, stuck);
    Ticks(damaged, kChartErrTooManyTicks);
    // Processor time, not the time that passes, which a loaded machine (the sanitizers' most of all) stretches
    // many times over: both take milliseconds; comparing every pass with every entry took tens of seconds.
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 5.0);
}

// The index the lookup keeps (sorted values, and the latest few not yet merged) answers as a walk over the
// array would, whatever order the entries came in and however the lookups interleave with the appends.
TEST(TickArrays, DuplicateLookupsAgreeWithAWalkOverTheArray)
{
    const auto walk = [](const TickFillRec& fill, int32_t count, const TickEntryRec& e) {
        for (int32_t i = 0; i < std::min<int32_t>(count, int32_t(fill.entries.size())); ++i)
            if ((fill.entries[size_t(i)].kind & 1) == (e.kind & 1) &&
                IsClose(fill.entries[size_t(i)].value.value, e.value.value))
                return int16_t(1);
        return int16_t(0);
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    TickFillRec fill;
    uint32_t seed = 7;
    const auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 1000; };
    for (int i = 0; i < 400; ++i) {
        // Values of both signs and ends in a scrambled order, some repeated, a few a hair apart.
        const uint32_t r = next();
        double v = r < 10 ? nan : r < 20 ? inf : r < 30 ? 0.0 : r < 40 ? 1e-300 : (double(r) - 500) / 4;
        if (r % 7 == 0)
            v *= 1 + 1e-12;
        TickEntryRec probe{};
        probe.value.value = v;
        probe.kind = int16_t(r % 3 == 0);
        const int32_t count = r % 11 == 0 ? int32_t(fill.entries.size() / 2) : int32_t(fill.entries.size());
        ASSERT_EQ(IsDuplicateEntry(&fill, count, &probe), walk(fill, count, probe)) << i << " " << v;
        fill.entries.push_back(probe);
    }
    // A fill emptied and refilled starts its index again.
    fill.entries.resize(3);
    TickEntryRec last = fill.entries[2];
    EXPECT_EQ(IsDuplicateEntry(&fill, 2, &last), walk(fill, 2, last));
    EXPECT_EQ(IsDuplicateEntry(&fill, 3, &last), 1);

    // Entries of both kinds packed far closer together than the closeness of values so large (a damaged
    // axis's steps), in a scrambled order, looked up on and just beyond the edge of closeness.
    TickFillRec dense;
    const double base = 156842090000.0, edge = 1e-8 * base;
    for (int i = 0; i < 3000; ++i) {
        TickEntryRec e{};
        e.value.value = base + double((i * 7919) % 3000) * 0.75;
        e.kind = int16_t((i / 5) % 3 == 0);
        dense.entries.push_back(e);
        if (i % 3 != 0)
            continue;
        for (const double shift : {0.0, 0.99 * edge, -0.99 * edge, 1.01 * edge + 2250, -1.01 * edge}) {
            TickEntryRec probe = e;
            probe.value.value = e.value.value + shift;
            probe.kind = int16_t(i % 2);
            const int32_t count = int32_t(dense.entries.size());
            ASSERT_EQ(IsDuplicateEntry(&dense, count, &probe), walk(dense, count, probe)) << i << " " << shift;
        }
    }
    // A minor entry made major, with the index forgotten, is found as a major one.
    TickEntryRec far{};
    far.value.value = -1e6;
    dense.entries.push_back(far);
    EXPECT_EQ(IsDuplicateEntry(&dense, int32_t(dense.entries.size()), &far), 1);
    dense.entries.back().kind = 1;
    ForgetDuplicateIndex(&dense);
    far.kind = 1;
    EXPECT_EQ(IsDuplicateEntry(&dense, int32_t(dense.entries.size()), &far), 1);
    far.kind = 0;
    EXPECT_EQ(IsDuplicateEntry(&dense, int32_t(dense.entries.size()), &far), 0);
}

TEST(TickList, KeepsATickArrayPerAxisInUseAndPictographCoordinates)
{
    AxisChart chart;
    chart.StoreAxis(1, MakeAxis(0, 10, 2, 0));
    chart.StoreAxis(3, MakeAxis(0, 3, 1, 2, kAxisFlagOnTicks));
    AxisRec off = MakeAxis(0, 5, 1, 0);
    off.axisOn = 0;
    chart.StoreAxis(2, off);
    chart.Map();
    ASSERT_EQ(SetTickList(), noErr);
    EXPECT_EQ(GetTickArray(1).size(), 6u);
    EXPECT_EQ(GetTickArray(3).size(), 7u);
    EXPECT_TRUE(GetTickArray(2).empty());

    // Column charts keep their major ticks as coordinates from the frame's top (axis 1) and left (axis 3).
    ASSERT_EQ(SetLCSTickList(), noErr);
    Handle vertical = GetLCSTickList(1);
    ASSERT_TRUE(vertical);
    ASSERT_EQ(GetHandleSize(vertical), 6 * 4);
    for (int k = 0; k < 6; ++k) {
        int32_t c;
        std::memcpy(&c, *vertical + 4 * k, 4);
        EXPECT_EQ(c, 64000 - 12800 * k) << k;
    }
    DisposeHandle(vertical);
    Handle horizontal = GetLCSTickList(3);
    ASSERT_TRUE(horizontal);
    EXPECT_EQ(GetHandleSize(horizontal), 4 * 4);
    DisposeHandle(horizontal);
    // A chart type without pictographs stores and answers nothing.
    theChartType = 11;
    EXPECT_EQ(GetLCSTickList(1), nullptr);
}

// ---- Grids and ticks -------------------------------------------------------------------------------------

GridTickRec GridTick(uint32_t style, int16_t shown = 1)
{
    GridTickRec g{};
    g.style = style;
    g.shown = shown;
    g.graphic.lineColor = 3;
    return g;
}

// A column chart with axis 1 from 0 to 10 by 1 and axis 3 from 0 to 3, mapped, with a tick list, and the
// minor and additional grid and tick kinds hidden so the test sees only what it stores.
struct GridChart : AxisChart {
    explicit GridChart(AxisRec axis1 = MakeAxis(0, 10, 1, 0))
    {
        StoreAxis(1, axis1);
        StoreAxis(3, MakeAxis(0, 3, 1, 0, 0));
        for (int16_t kind : {3, 4, 5, 6, 7, 8})
            for (int16_t axis : {1, 3})
                Store(int16_t(-kind), axis, GridTick(0, 0));
        TickLengthRec lengths{1536, 768, 1024};
        Store(-kPartTickLength, 1, lengths);
    }
    void Ready()
    {
        Map();
        ASSERT_EQ(SetTickList(), noErr);
    }
};

TEST(GridsTicks, MajorGridOfAxisOneCrossesTheFrameAtEveryMajorTick)
{
    GridChart chart;
    chart.Store(-3, 1, GridTick(0x8));
    chart.Ready();
    ASSERT_EQ(BuildOneAxisGridsTicks(1, 1), noErr);
    const std::vector<ElementRec> grids = chart.ElementsOf(-3);
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0].type, kDrawingTypeCPolyLine);
    EXPECT_EQ(grids[0].series, 1);
    EXPECT_TRUE(grids[0].flags & kElemFlagPolyList);
    EXPECT_EQ(grids[0].attr.graphic.lineColor, 3);
    const std::vector<LargePointRec> points = chart.Points(grids[0]);
    ASSERT_EQ(points.size(), 22u);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(points[2 * k].v, 76800 - 6400 * k);
        EXPECT_EQ(points[2 * k].h, 12800);
        EXPECT_EQ(points[2 * k + 1].v, 76800 - 6400 * k);
        EXPECT_EQ(points[2 * k + 1].h, 76800);
    }
    EXPECT_EQ(grids[0].defRect.top, 12800);
    EXPECT_EQ(grids[0].defRect.bottom, 76800);
    // The same grid through the whole-chart builder; ticks are not built in a grid pass.
    ASSERT_EQ(BuildGridsTicks(1), noErr);
    EXPECT_EQ(chart.ElementsOf(-3).size(), 2u);
    EXPECT_TRUE(chart.ElementsOf(-5).empty());
}

TEST(GridsTicks, TickMarksReachOutInOrAcross)
{
    struct Case {
        uint32_t style;
        int32_t from, to;
    };
    for (const Case& c : {Case{0x1, 12800 - 1536, 12800}, Case{0x2, 12800, 12800 + 1536},
                          Case{0x3, 12800 - 1536, 12800 + 1536}}) {
        GridChart chart;
        chart.Store(-5, 1, GridTick(c.style));
        chart.Ready();
        ASSERT_EQ(BuildOneAxisGridsTicks(1, 0), noErr);
        const std::vector<ElementRec> ticks = chart.ElementsOf(-5);
        ASSERT_EQ(ticks.size(), 1u) << c.style;
        const std::vector<LargePointRec> points = chart.Points(ticks[0]);
        ASSERT_EQ(points.size(), 22u);
        EXPECT_EQ(points[0].h, c.from) << c.style;
        EXPECT_EQ(points[1].h, c.to) << c.style;
        EXPECT_EQ(points[0].v, 76800);
    }
}

TEST(GridsTicks, HiddenRecordsThinningAndFirstTick)
{
    struct Case {
        int16_t shown;
        int16_t thinning, first;
        std::vector<int32_t> values;   // tick values drawn; empty with no element
        bool element;
    };
    const Case cases[] = {
        {0, 0, 0, {}, false},
        {1, 1, 2, {2, 4, 6, 8, 10}, true},
        {1, 3, 0, {0, 4, 8}, true},
        {1, -4, -2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
    };
    for (const Case& c : cases) {
        AxisRec axis = MakeAxis(0, 10, 1, 0);
        axis.gridThinning = c.thinning;
        axis.firstTickOffset = c.first;
        GridChart chart(axis);
        chart.Store(-5, 1, GridTick(0x1, c.shown));
        chart.Ready();
        ASSERT_EQ(BuildOneAxisGridsTicks(1, 0), noErr);
        const std::vector<ElementRec> ticks = chart.ElementsOf(-5);
        ASSERT_EQ(ticks.size(), c.element ? 1u : 0u);
        if (!c.element)
            continue;
        const std::vector<LargePointRec> points = chart.Points(ticks[0]);
        ASSERT_EQ(points.size(), 2 * c.values.size()) << c.thinning << "/" << c.first;
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(points[2 * i].v, 76800 - 6400 * c.values[i]);
    }
}

TEST(GridsTicks, ABrokenAxisDrawsEachSegmentsTicksInItsOwnScale)
{
    AxisRec axis = MakeAxis(0, 10, 1, 0);
    axis.breakCount = 1;
    GridChart chart(axis);
    chart.Store(-kPartAxisBreak, 1, MakeBreak(5, 5));
    chart.Store(-5, 1, GridTick(0x1));
    chart.Ready();
    ASSERT_EQ(BuildOneAxisGridsTicks(1, 0), noErr);
    const std::vector<ElementRec> ticks = chart.ElementsOf(-5);
    ASSERT_EQ(ticks.size(), 2u);
    // Lower segment 0..5 over the frame's lower part less half the gap; the upper starts past the gap and
    // leaves the break value, drawn by the lower segment, out.
    const int32_t lowerHeight = 32000 - 921;
    const std::vector<LargePointRec> lower = chart.Points(ticks[0]);
    ASSERT_EQ(lower.size(), 12u);
    EXPECT_EQ(lower[0].v, 76800);
    EXPECT_EQ(lower[10].v, 76800 - lowerHeight);
    const std::vector<LargePointRec> upper = chart.Points(ticks[1]);
    ASSERT_EQ(upper.size(), 10u);
    EXPECT_EQ(upper.back().v, 12800);
    EXPECT_LT(upper[0].v, 76800 - lowerHeight - 1800);
}

}  // namespace
