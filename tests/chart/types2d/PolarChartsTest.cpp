// PolarChartsTest.cpp - polar charts built headless from a data sheet: where (radius, angle) values land,
// the radius circles, angle spokes and ticks, the radial axes and their ticks, the background sector, and
// the same chart made by the type's builder alone.
#include "chart/engine/ChartBacks.h"
#include "chart/engine/ChartTypes.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "tests/chart/types2d/PolarTestCharts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

using test_support::BuildPolar;
using test_support::BuiltChart;
using test_support::BuiltPolarState;
using test_support::Polar;
using test_support::PolarSetup;

// Elements per (part id, series).
std::map<std::pair<int, int>, int> CountByPart(const BuiltChart& chart)
{
    std::map<std::pair<int, int>, int> counts;
    for (const ElementRec& e : chart.Elements())
        ++counts[{e.partId, e.series}];
    return counts;
}

void ExpectNear(LargePointRec p, int32_t v, int32_t h, const std::string& why)
{
    EXPECT_LE(std::abs(p.v - v), 1) << why << ": v " << p.v << " expected " << v;
    EXPECT_LE(std::abs(p.h - h), 1) << why << ": h " << p.h << " expected " << h;
}

TEST(PolarCharts, DefaultOptionsPutAngleZeroRightAndNinetyAboveTheCentre)
{
    BuiltChart chart;
    ASSERT_EQ(BuildPolar(chart), noErr);
    const PolarBuildRec state = BuiltPolarState();
    // The default plot frame 12800..76800 each way: centre 44800, radii 32000.
    ASSERT_EQ(state.centre.v, 44800);
    ASSERT_EQ(state.centre.h, 44800);
    ASSERT_EQ(state.hRadius, 32000);
    ASSERT_EQ(state.vRadius, 32000);
    ASSERT_EQ(state.direction, -1);
    const double omega = state.radiusAxis.omega.value;
    ASSERT_GT(omega, 0);
    ExpectNear(Polar(state, omega, 0), 44800, 76800, "angle 0 at omega: the right of the ellipse");
    ExpectNear(Polar(state, omega / 2, 90), 44800 - 16000, 44800, "angle 90 at half the radius: straight up");
    ExpectNear(Polar(state, omega, 180), 44800, 12800, "angle 180: left");
    ExpectNear(Polar(state, 0, 123), 44800, 44800, "radius alpha: the centre");

    // One radial axis, pointing right from the centre to the ellipse.
    const std::vector<ElementRec> axes = chart.ElementsOf(-kPartAxis);
    ASSERT_EQ(axes.size(), 1u);
    EXPECT_EQ(axes[0].type, kDrawingTypeLine);
    ExpectNear({axes[0].defRect.top, axes[0].defRect.left}, 44800, 44800, "axis start");
    ExpectNear({axes[0].defRect.bottom, axes[0].defRect.right}, 44800, 76800, "axis end");

    // The series point (5, 30) lies on the symbol set where UserToPolar puts it.
    const LargePointRec p = Polar(state, 5, 30);
    ExpectNear(p, 44800 - int32_t(std::lround(5 / omega * 32000 * 0.5)),
               44800 + int32_t(std::lround(5 / omega * 32000 * std::sqrt(3.0) / 2)), "(5, 30)");
}

TEST(PolarCharts, DefaultChartElementsPerPart)
{
    BuiltChart chart;
    ASSERT_EQ(BuildPolar(chart), noErr);
    auto counts = CountByPart(chart);
    // Data 3..8: radius axis 0..8 by 2 (majors 0, 2, 4, 6, 8); angle axis 0..360 by 30.
    const PolarBuildRec state = BuiltPolarState();
    EXPECT_EQ(+state.radiusAxis.omega.value, 8);
    EXPECT_EQ(+state.radiusAxis.majorStep.value, 2);
    EXPECT_EQ(+state.angleAxis.majorStep.value, 30);
    struct Row { int part, series, count; const char* what; };
    const Row rows[] = {
        {-73, 5, 1, "background sector"},
        {-3, 3, 4, "radius circles: every major tick but the first"},
        {-4, 3, 0, "no minor circles by default"},
        {-3, 1, 0, "angle spokes off by default"},
        {-5, 1, 1, "major angle ticks: one polyline"},
        {-6, 1, 1, "minor angle ticks"},
        {-5, 3, 1, "major ticks of the one radial axis"},
        {-6, 3, 1, "minor ticks of the radial axis"},
        {-2, 3, 1, "one radial axis"},
        {-70, 3, 5, "radius labels at every major tick"},
        {-70, 1, 12, "angle labels at 0..330: not at 360"},
    };
    for (const Row& r : rows)
        EXPECT_EQ((counts[{r.part, r.series}]), r.count) << r.what;
    // Circles are arcs with no radius lines, drawn over the whole turn.
    for (const ElementRec& e : chart.ElementsOf(-3)) {
        EXPECT_EQ(e.type, kDrawingTypeArc);
        EXPECT_EQ(e.flags & 0x1800u, 0x1800u);
        EXPECT_EQ(e.typeData[kArcStartAngle] - e.typeData[kArcEndAngle], 92160);
        EXPECT_NE(e.category, 0) << "no circle at the first radius tick";
        EXPECT_GT(e.typeData[kArcHRadius], 0);
    }
}

TEST(PolarCharts, CasesOfCirclesSpokesAndAxes)
{
    // Counter-clockwise on 0..180: every circle and the background span the top half (start 90 degrees
    // clockwise from up, end 90 counter-clockwise). Minor circles have the bounds of the top half; major
    // circles (-3) and the background (-73) keep the whole ellipse's box, as arcs of those parts do.
    {
        BuiltChart chart;
        PolarSetup s;
        s.angleAlpha = 0;
        s.angleOmega = 180;
        s.values = {{5.0, 30.0}, {8.0, 120.0}, {3.0, 170.0}};
        test_support::PreparePolar(chart, s);
        GridTickRec minor = test_support::ReadBefore<GridTickRec>(chart, -kPartGridTick4, 3);
        minor.style = 0x8;
        test_support::StoreBefore(chart, -kPartGridTick4, 3, minor);
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
        std::vector<ElementRec> circles = chart.ElementsOf(-3);
        ASSERT_EQ(circles.size(), 4u);
        const std::vector<ElementRec> minors = chart.ElementsOf(-4);
        ASSERT_EQ(minors.size(), 12u) << "three minor circles between each pair of majors, none at the centre";
        circles.insert(circles.end(), minors.begin(), minors.end());
        for (const ElementRec& e : circles) {
            SCOPED_TRACE("circle " + std::to_string(e.partId) + "/" + std::to_string(e.category));
            EXPECT_EQ(e.typeData[kArcStartAngle], 23040);
            EXPECT_EQ(e.typeData[kArcEndAngle], -23040);
            const int32_t r = e.typeData[kArcHRadius];
            if (e.partId == -4) {
                EXPECT_LE(std::abs(e.bounds.bottom - 44800), 1) << "no lower half";
                EXPECT_LE(std::abs(e.bounds.top - (44800 - r)), 1);
            }
            EXPECT_LE(std::abs(e.bounds.left - (44800 - r)), 1);
            EXPECT_LE(std::abs(e.bounds.right - (44800 + r)), 1);
        }
        const std::vector<ElementRec> back = chart.ElementsOf(-kPartBackPlane2);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].typeData[kArcStartAngle], -23040);
        EXPECT_EQ(back[0].typeData[kArcEndAngle], 23040);
    }
    // Slot 1 with the angle axis starting at 30, counter-clockwise: the radial axis still points up.
    {
        BuiltChart chart;
        PolarSetup s;
        s.options = kPolarAxisUp | kPolarFirstSpoke;
        s.angleAlpha = 30;
        s.angleOmega = 390;
        s.values = {{5.0, 40.0}, {8.0, 120.0}, {3.0, 250.0}};
        ASSERT_EQ(BuildPolar(chart, s), noErr);
        const std::vector<ElementRec> axes = chart.ElementsOf(-kPartAxis);
        ASSERT_EQ(axes.size(), 1u);
        ExpectNear({axes[0].defRect.top, axes[0].defRect.left}, 44800, 44800, "up axis start");
        ExpectNear({axes[0].defRect.bottom, axes[0].defRect.right}, 12800, 44800, "up axis end");
        // And the angle axis's alpha (30) lies at the start angle, 90 degrees clockwise from up: the right.
        ExpectNear(Polar(BuiltPolarState(), 8, 30), 44800, 76800, "alpha at the start angle");
    }
    // First and last spokes on a 0..360 axis coincide; with the first alone there is one spoke fewer.
    for (const uint32_t spokes : {uint32_t(kPolarFirstSpoke | kPolarLastSpoke), uint32_t(kPolarFirstSpoke)}) {
        BuiltChart chart;
        test_support::PreparePolar(chart, PolarSetup{.options = kPolarAxisRight | spokes});
        GridTickRec spoke = test_support::ReadBefore<GridTickRec>(chart, -kPartGridTick3, 1);
        spoke.style = 0x8;
        test_support::StoreBefore(chart, -kPartGridTick3, 1, spoke);
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
        const std::vector<ElementRec> grids = chart.ElementsOf(-3);
        std::vector<LargePointRec> points;
        for (const ElementRec& e : grids)
            if (e.series == 1)
                points = chart.Points(e);
        const bool both = spokes & kPolarLastSpoke;
        ASSERT_EQ(points.size(), both ? 26u : 24u) << "13 major angle ticks 0..360";
        for (size_t i = 1; i < points.size(); i += 2)
            ExpectNear(points[i], 44800, 44800, "every spoke ends at the centre");
        ExpectNear(points[0], 44800, 76800, "the spoke at 0");
        if (both)
            ExpectNear(points[points.size() - 2], 44800, 76800, "the spoke at 360 on the one at 0");
    }
}

TEST(PolarCharts, RadialTicksPointToTheirSide)
{
    // Outside ticks only: those of the up axis point left, those of the right axis down.
    BuiltChart chart;
    test_support::PreparePolar(chart, PolarSetup{.options = kPolarAxisUp | kPolarAxisRight | kPolarFirstSpoke});
    GridTickRec ticks = test_support::ReadBefore<GridTickRec>(chart, -kPartGridTick5, 3);
    ticks.style = 0x1;
    test_support::StoreBefore(chart, -kPartGridTick5, 3, ticks);
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    std::vector<ElementRec> major;
    for (const ElementRec& e : chart.ElementsOf(-5))
        if (e.series == 3)
            major.push_back(e);
    ASSERT_EQ(major.size(), 2u) << "one polyline per radial axis";
    // Slot 1 (up) is built before slot 3 (right). Each pair: tick end outside, then the point on the axis.
    const std::vector<LargePointRec> up = chart.Points(major[0]);
    const std::vector<LargePointRec> right = chart.Points(major[1]);
    ASSERT_EQ(up.size(), 10u);
    ASSERT_EQ(right.size(), 10u);
    for (size_t i = 0; i < up.size(); i += 2) {
        EXPECT_LE(std::abs(up[i].h - (44800 - 1536)), 1) << "up axis: left by the major length";
        EXPECT_EQ(up[i].v, up[i + 1].v);
        EXPECT_LE(std::abs(right[i].v - (44800 + 1536)), 1) << "right axis: down";
        EXPECT_EQ(right[i].h, right[i + 1].h);
    }
}

TEST(PolarCharts, AnEmptyRadiusRangePutsEverythingAtTheCentre)
{
    PolarBuildRec state{};
    state.centre = {1000, 2000};
    state.hRadius = 500;
    state.vRadius = 400;
    state.direction = -1;
    state.options.startAngle.value = 90;
    state.angleAxis.omega.value = 360;
    state.radiusAxis.alpha.value = 5;
    state.radiusAxis.omega.value = 5;
    struct Case { double r, a; };
    for (const Case c : {Case{5, 0}, Case{7, 45}, Case{-1e308, 90}, Case{std::nan(""), 10}}) {
        const LargePointRec p = Polar(state, c.r, c.a);
        EXPECT_EQ(p.v, 1000) << c.r;
        EXPECT_EQ(p.h, 2000) << c.r;
        SetRadius(&state, c.r);
        EXPECT_EQ(state.circleHRadius, 0);
        EXPECT_EQ(state.circleVRadius, 0);
    }
    // A usable range scales: half the range is half the radii.
    state.radiusAxis.omega.value = 15;
    SetRadius(&state, 10);
    EXPECT_EQ(state.circleHRadius, 250);
    EXPECT_EQ(state.circleVRadius, 200);
    EXPECT_EQ(state.startAngle, 23040);
    EXPECT_EQ(state.endAngle, 23040 - 92160);
}

TEST(PolarCharts, BackgroundSectorCases)
{
    struct Case {
        uint32_t options;
        double start, alpha, omega;
        int32_t from, to;
        const char* why;
    };
    const Case cases[] = {
        {kPolarClockwise | kPolarAxisRight, 450, 0, 50, 23040, 35840, "450 + 50 clockwise: 90..140 degrees"},
        {kPolarAxisRight, 90, 0, 360, -69120, 23040, "a whole turn counter-clockwise, ascending"},
        {kPolarAxisRight, -800, 0, 90, -43520, -20480, "below a turn: brought up by whole turns"},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        PolarSetup s;
        s.options = c.options;
        s.startAngle = c.start;
        s.angleAlpha = c.alpha;
        s.angleOmega = c.omega;
        s.values = {{5.0, 10.0}, {8.0, 20.0}, {3.0, 40.0}};
        ASSERT_EQ(BuildPolar(chart, s), noErr) << c.why;
        const std::vector<ElementRec> back = chart.ElementsOf(-kPartBackPlane2);
        ASSERT_EQ(back.size(), 1u) << c.why;
        EXPECT_EQ(back[0].type, kDrawingTypeArc);
        EXPECT_EQ(back[0].series, 5);
        EXPECT_EQ(back[0].typeData[kArcStartAngle], c.from) << c.why;
        EXPECT_EQ(back[0].typeData[kArcEndAngle], c.to) << c.why;
        EXPECT_EQ(back[0].typeData[kArcHRadius], 32000);
    }
    // Without kGeneralFlagPlotBack there is no background.
    BuiltChart chart;
    test_support::PreparePolar(chart, {});
    test_support::ChangeGeneral(chart, 0, kGeneralFlagPlotBack);
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    EXPECT_TRUE(chart.ElementsOf(-kPartBackPlane2).empty());
}

TEST(PolarCharts, DataOnlyBuildsOnlyTheSeries)
{
    BuiltChart chart;
    ASSERT_EQ(BuildPolar(chart, PolarSetup{.setFlags = kGeneralFlagDataOnly}), noErr);
    for (const ElementRec& e : chart.Elements())
        for (int part : {-73, -2, -3, -4, -5, -6, -70})
            EXPECT_NE(e.partId, part);
    EXPECT_FALSE(chart.ElementsOf(-21).empty()) << "the symbols are built";
}

TEST(PolarCharts, TheBuilderAloneMakesWhatTheBuildMade)
{
    BuiltChart chart;
    ASSERT_EQ(BuildPolar(chart, PolarSetup{.options = kPolarAxisRight | kPolarAxisUp | kPolarFirstSpoke}), noErr);
    auto made = CountByPart(chart);
    ASSERT_GT((made[{-3, 3}]), 0);

    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    ASSERT_EQ(SetTickList(), noErr);
    (*chart.table)->polyList = EndPolyList();
    (*chart.table)->listsOwned = 1;
    DeleteATable(DocWindow{}, chart.table, 0);
    ASSERT_EQ(MakeNewElemTable(&chart.table, 0), 1);
    (*chart.table)->polyList = StartPolyList();
    theEHH = chart.table;
    theFirstTime = 1;
    EXPECT_EQ(BuildFunctions[kChartTypePolar](), noErr);
    DisposeHandle(theTickList);
    theTickList = nullptr;
    auto alone = CountByPart(chart);
    // The builder makes everything but the legend, which the chart build adds.
    for (const auto& [key, count] : made) {
        if (key.first != 41 && key.first != -39 && key.first != -46) {
            EXPECT_EQ(alone[key], count) << "part " << key.first << " series " << key.second;
        }
    }
}

}  // namespace
