// AreasTest.cpp - area series: stacked outlines at their values on the built axes, pinches at missing
// values, clipping to the segment of a broken value axis, logarithmic value axes and the drawing order.
#include "chart/types2d/Areas.h"

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/DefaultParts.h"
#include "chart/types2d/ChartTypes2D.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/PolyList.h"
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

using Point = std::pair<int32_t, int32_t>;   // (v, h)
using Points = std::vector<Point>;

Points AsPairs(const std::vector<LargePointRec>& points)
{
    Points out;
    for (const LargePointRec& p : points)
        out.push_back({p.v, p.h});
    return out;
}

Points AreaOf(const BuiltChart& chart, int16_t series)
{
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartArea24)))
        if (e.series == series)
            return AsPairs(chart.Points(e));
    return {};
}

// Category c of an area chart sits at c - 1: the category axis has its categories on the ticks.
Point At(double category, double value)
{
    return {LargeV(value), LargeH(category - 1)};
}

void ExpectNear(const Points& got, const Points& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1) << what << ": v of vertex " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1) << what << ": h of vertex " << i;
    }
}

TEST(Areas, EachSeriesStacksOnTheOneBefore)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeArea, {{2.0, 1.0}, {3.0, 2.0}, {4.0, 1.0}}), noErr);
    const std::vector<ElementRec> areas = chart.ElementsOf(int16_t(-kPartArea24));
    ASSERT_EQ(areas.size(), 2u);
    // Forward along the tops from the base at category 1, back along the tops of the series below.
    ExpectNear(AreaOf(chart, 1), {At(1, 0), At(1, 2), At(2, 3), At(3, 4), At(3, 0), At(2, 0), At(1, 0)}, "series 1");
    ExpectNear(AreaOf(chart, 2), {At(1, 2), At(1, 3), At(2, 5), At(3, 5), At(3, 4), At(2, 3), At(1, 2)}, "series 2");
    for (const ElementRec& e : areas) {
        EXPECT_EQ(+e.type, kDrawingTypeCPoly);
        EXPECT_EQ(+e.flags & (kElemFlagPolyList | kElemFlagDataPart), kElemFlagPolyList | kElemFlagDataPart);
        EXPECT_EQ(+e.category, 0);
        GraphicElement defaults{};
        GetDefaultGraphic(&defaults, e.series);
        EXPECT_EQ(+e.attr.graphic.fillColor, +defaults.fillColor) << "series " << e.series;
        EXPECT_EQ(+e.attr.graphic.linePattern, 3);
        EXPECT_EQ(+e.attr.graphic.lineColor, 1);
    }
    for (const ElementRec& e : chart.Elements())
        EXPECT_TRUE(e.partId != -kPartArea25 && e.partId != -kPartArea26 && e.partId != -kPartArea27
                    && e.partId != -kPartArea61)
            << "no depth faces without depth";
}

TEST(Areas, AMissingValuePinchesTheSeriesAndTheNextStillStacks)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeArea, {{2.0, 1.0}, {SheetCell(), 1.0}, {4.0, 1.0}}), noErr);
    // Category 2 keeps the sum below it: series 1 has no thickness there.
    ExpectNear(AreaOf(chart, 1), {At(1, 0), At(1, 2), At(2, 0), At(3, 4), At(3, 0), At(2, 0), At(1, 0)}, "series 1");
    ExpectNear(AreaOf(chart, 2), {At(1, 2), At(1, 3), At(2, 1), At(3, 5), At(3, 4), At(2, 0), At(1, 2)}, "series 2");
}

// An area chart over the values with general flags set and cleared, its value axis (axis 1) changed by
// |axis| before the build. Not built yet.
template <typename AxisChange>
void PrepareArea(BuiltChart& chart, const std::vector<std::vector<SheetCell>>& values, uint32_t set, uint32_t clear,
                 AxisChange axis)
{
    chart.Prepare(kChartTypeArea, values);
    ChangeGeneral(chart, set, clear);
    AxisRec axis1{};
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 1, 0, &axis1, sizeof axis1), 0);
    axis(axis1);
    StoreBefore(chart, int16_t(-kPartAxis), 1, axis1);
}

// A value axis from 0 to |omega| with steps of 2, scaled as stored.
auto ManualValueAxis(double alpha, double omega)
{
    return [=](AxisRec& axis) {
        axis.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor | kAxisFlagAutoMinor);
        axis.alpha.value = alpha;
        axis.omega.value = omega;
        axis.majorStep.value = 2;
    };
}

void StoreBreak(BuiltChart& chart, int16_t axis, double low, double high)
{
    AxisBreakRec axisBreak{};
    std::memset(&axisBreak, 0, sizeof axisBreak);
    axisBreak.breakLow.value = low;
    axisBreak.breakHigh.value = high;
    axisBreak.position.value = 0.5;
    StoreBefore(chart, int16_t(-kPartAxisBreak), axis, axisBreak);
}

TEST(Areas, TheStackStartsAtZeroOrAtTheValueAxisStart)
{
    // Unclipped, so that a base below the axis start shows.
    for (uint32_t fromZero : {0u, uint32_t(kGeneralFlagStackFromZero)}) {
        BuiltChart chart;
        PrepareArea(chart, {{3.0}, {4.0}}, fromZero, kGeneralFlagClipBroken | (fromZero ^ kGeneralFlagStackFromZero),
                    ManualValueAxis(1, 6));
        ASSERT_EQ(BuildPrepared(chart), noErr);
        const double base = fromZero ? 0 : 1;
        ExpectNear(AreaOf(chart, 1), {At(1, base), At(1, base + 3), At(2, base + 4), At(2, base), At(1, base)},
                   fromZero ? "from zero" : "from the axis start");
    }
}

TEST(Areas, OutlinesAreClippedToTheValueRangeWithExactCrossings)
{
    // Under a value axis ending at 10 an outline runs flat along the bound between exact crossings.
    struct Case {
        std::vector<std::vector<SheetCell>> values;
        std::vector<std::pair<double, double>> want;   // (category, value) of each vertex
        const char* why;
    };
    const Case cases[] = {
        // From 2 to 12 over one category the outline reaches 10 at 0.8 of the way.
        {{{2.0}, {12.0}, {12.0}, {2.0}},
         {{1, 0}, {1, 2}, {1.8, 10}, {2, 10}, {3, 10}, {3.2, 10}, {4, 2}, {4, 0}, {3, 0}, {2, 0}, {1, 0}},
         "leaving and re-entering"},
        // Rising from the base to 12 at category 1 crosses 10 where the point itself is moved: the repeated
        // vertex is dropped.
        {{{12.0}, {12.0}, {2.0}}, {{1, 0}, {1, 10}, {2, 10}, {2.2, 10}, {3, 2}, {3, 0}, {2, 0}, {1, 0}},
         "clamped from the first category"},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        PrepareArea(chart, c.values, 0, 0, ManualValueAxis(0, 10));
        ASSERT_EQ(BuildPrepared(chart), noErr) << c.why;
        Points want;
        for (const auto& [category, value] : c.want)
            want.push_back(At(category, value));
        ExpectNear(AreaOf(chart, 1), want, c.why);
    }
}

TEST(Areas, ClipCasesGiveTheirPoints)
{
    // (h, v) points, not switched, bounds 0 and 10.
    struct Case {
        double ph, pv, nh, nv;
        int16_t clipCase;
        std::vector<double> want;
        const char* why;
    };
    const Case cases[] = {
        {0, 5, 10, 15, 0, {5, 10, 10, 10}, "leaves through the top"},
        {0, 5, 10, -5, 1, {5, 0, 10, 0}, "leaves through the bottom"},
        {0, 15, 10, 5, 2, {5, 10, 10, 5}, "enters from above"},
        {0, -5, 10, 5, 3, {5, 0, 10, 5}, "enters from below"},
        {0, 15, 10, -5, 4, {2.5, 10, 7.5, 0, 10, 0}, "jumps down through the range"},
        {0, -5, 10, 15, 5, {2.5, 0, 7.5, 10, 10, 10}, "jumps up through the range"},
        {0, 15, 10, 20, 6, {10, 10}, "stays above"},
        {0, -5, 10, -1, 7, {10, 0}, "stays below"},
        {0, 3, 10, 7, 8, {10, 7}, "stays inside"},
    };
    for (const Case& c : cases) {
        double out[6] = {};
        ClipLine(out, 0, 10, 0, c.ph, c.pv, c.nh, c.nv, c.clipCase);
        for (size_t i = 0; i < c.want.size(); ++i)
            EXPECT_DOUBLE_EQ(out[i], c.want[i]) << c.why << " coordinate " << i;
        // Switched: the value is the horizontal coordinate.
        double swapped[6] = {};
        ClipLine(swapped, 1, 10, 0, c.pv, c.ph, c.nv, c.nh, c.clipCase);
        for (size_t i = 0; i < c.want.size(); i += 2) {
            EXPECT_DOUBLE_EQ(swapped[i], c.want[i + 1]) << c.why << " switched";
            EXPECT_DOUBLE_EQ(swapped[i + 1], c.want[i]) << c.why << " switched";
        }
    }
    struct State { double h, v; int16_t switched, state; };
    for (const State& s : {State{0, 11, 0, kAreaAbove}, State{0, -1, 0, kAreaBelow}, State{0, 10, 0, kAreaInside},
                           State{0, 0, 0, kAreaInside}, State{11, 5, 1, kAreaAbove}, State{-1, 5, 1, kAreaBelow}})
        EXPECT_EQ(CalcNewState(s.h, s.v, 10, 0, s.switched), s.state) << s.h << ", " << s.v;
}

TEST(Areas, ABrokenAxisBuildsEverySegmentPairClippedToItsValues)
{
    // A value axis 0-10 broken between 4 and 6, a category axis broken too: four segment pairs.
    BuiltChart chart;
    PrepareArea(chart, {{1.0, 1.0}, {9.0, 1.0}, {5.0, 1.0}, {2.0, 1.0}}, 0, kGeneralFlagClipBroken, [](AxisRec& axis) {
        ManualValueAxis(0, 10)(axis);
        axis.breakCount = 1;
    });
    StoreBreak(chart, 1, 4, 6);
    AxisRec axis3{};
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 3, 0, &axis3, sizeof axis3), 0);
    axis3.breakCount = 1;
    StoreBefore(chart, int16_t(-kPartAxis), 3, axis3);
    StoreBreak(chart, 3, 1, 2);
    ASSERT_EQ(BuildPrepared(chart), noErr);
    const std::vector<ElementRec> areas = chart.ElementsOf(int16_t(-kPartArea24));
    ASSERT_EQ(areas.size(), 8u) << "two series in each of four segment pairs";
    EXPECT_EQ(theGeneral.flags & kGeneralFlagClipBroken, 0u) << "the clip flag is put back";
    // Each polygon lies inside the value range of its own segment: the lower one ends at 4, the upper
    // begins at 6, and the two value segments give polygons of different extents.
    AxisRec lower = BuiltAxis(1), upper = BuiltAxis(1);
    ASSERT_LE(GetBrokenAxisRecord(&lower, 0), 0);
    ASSERT_LE(GetBrokenAxisRecord(&upper, 1), 0);
    const int32_t lowTop = LargeOf(4, &lower), lowBottom = LargeOf(0, &lower);
    const int32_t highTop = LargeOf(10, &upper), highBottom = LargeOf(6, &upper);
    int inLower = 0, inUpper = 0;
    for (const ElementRec& e : areas) {
        int32_t top = INT32_MAX, bottom = INT32_MIN;
        for (const LargePointRec& p : chart.Points(e)) {
            top = std::min(top, +p.v);
            bottom = std::max(bottom, +p.v);
        }
        if (top >= lowTop - 1 && bottom <= lowBottom + 1)
            ++inLower;
        else if (top >= highTop - 1 && bottom <= highBottom + 1)
            ++inUpper;
        else
            ADD_FAILURE() << "series " << e.series << " spans " << top << ".." << bottom;
    }
    EXPECT_EQ(inLower, 4);
    EXPECT_EQ(inUpper, 4);
}

TEST(Areas, StackedAreasOnALogarithmicAxisAddRawValues)
{
    // A logarithmic value axis from 1 to 1000: the stack rises from 10 to the power of the axis start (1),
    // adds raw values and takes one logarithm per vertex.
    BuiltChart chart;
    PrepareArea(chart, {{9.0, 90.0}, {99.0, 900.0}}, 0, 0, [](AxisRec& axis) {
        ManualValueAxis(0, 3)(axis);
        axis.majorStep.value = 1;
        axis.flags |= kAxisFlagLog;
    });
    ASSERT_EQ(BuildPrepared(chart), noErr);
    ASSERT_EQ(+BuiltAxis(1).breakStart.value, 0.0);
    ExpectNear(AreaOf(chart, 1), {At(1, 0), At(1, 1), At(2, 2), At(2, 0), At(1, 0)}, "series 1: 1 + 9, 1 + 99");
    ExpectNear(AreaOf(chart, 2), {At(1, 1), At(1, 2), At(2, 3), At(2, 2), At(1, 1)}, "series 2: 10 + 90, 100 + 900");
}

TEST(Areas, PercentAreasStackFractionsOfTheCategoryTotal)
{
    BuiltChart chart;
    PrepareArea(chart, {{1.0, 3.0}, {1.0, 1.0}}, kGeneralFlagPercent, 0, [](AxisRec&) {});
    ASSERT_EQ(BuildPrepared(chart), noErr);
    ExpectNear(AreaOf(chart, 1), {At(1, 0), At(1, 0.25), At(2, 0.5), At(2, 0), At(1, 0)}, "series 1");
    ExpectNear(AreaOf(chart, 2), {At(1, 0.25), At(1, 1), At(2, 1), At(2, 0.5), At(1, 0.25)}, "series 2");
}

TEST(Areas, SwitchedAxesGrowTheAreasAcross)
{
    // A chart switched to horizontal areas has its axis records exchanged: axis 3 carries the values.
    BuiltChart chart;
    chart.Prepare(kChartTypeArea, {{2.0, 1.0}, {3.0, 2.0}});
    ChangeGeneral(chart, kGeneralFlagAxesSwitched);
    AxisRec axis1{}, axis3{};
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 1, 0, &axis1, sizeof axis1), 0);
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 3, 0, &axis3, sizeof axis3), 0);
    StoreBefore(chart, int16_t(-kPartAxis), 1, axis3);
    StoreBefore(chart, int16_t(-kPartAxis), 3, axis1);
    ASSERT_EQ(BuildPrepared(chart), noErr);
    // The value runs along axis 3, the categories along axis 1.
    const AxisRec value = BuiltAxis(3), category = BuiltAxis(1);
    auto across = [&](double c, double v) { return Point{LargeOf(c - 1, &category), LargeOf(v, &value)}; };
    ExpectNear(AreaOf(chart, 2), {across(1, 2), across(1, 3), across(2, 5), across(2, 3), across(1, 2)}, "series 2");
}

TEST(Areas, TheTypesBuilderDrawsWhatTheScriptDraws)
{
    BuiltChart chart;
    chart.Prepare(kChartTypeArea, {{2.0, 1.0}, {3.0, 2.0}, {4.0, 1.0}});
    // Without the X sort, which lives for one build only and so is gone when the builder runs again.
    ChangeGeneral(chart, kGeneralFlagDataOnly, kGeneralFlagSortX);
    ASSERT_EQ(BuildPrepared(chart), noErr);
    const Points first = AreaOf(chart, 1), second = AreaOf(chart, 2);
    (*chart.table)->polyList = EndPolyList();
    (*chart.table)->listsOwned = 1;
    DeleteATable(DocWindow{}, chart.table, 0);
    ASSERT_EQ(MakeNewElemTable(&chart.table, 0), 1);
    (*chart.table)->polyList = StartPolyList();
    theEHH = chart.table;
    ASSERT_EQ(BuildFunctions[kChartTypeArea](), noErr);
    EXPECT_EQ(AreaOf(chart, 1), first);
    EXPECT_EQ(AreaOf(chart, 2), second);
    EXPECT_EQ(chart.Elements().size(), 2u) << "data only: the areas alone";
}

// Builds the chart again into a new table with the current one as the previous build, which is then freed.
OSErr RebuildOverPrevious(BuiltChart& chart)
{
    ElementTableHandle old = chart.table;
    (*old)->polyList = EndPolyList();
    (*old)->listsOwned = 1;
    EXPECT_EQ(MakeNewElemTable(&chart.table, 0), 1);
    (*chart.table)->polyList = StartPolyList();
    TheOldChart = old;
    const OSErr status = MakeOldChart(int16_t(-BuiltChart::kId), DocWindow{}, &chart.table);
    TheOldChart = nullptr;
    DeleteATable(DocWindow{}, old, 0);
    return status;
}

TEST(Areas, ARebuildReusesCleanAreasAndADataChangeRebuildsThem)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeArea, {{3.0}, {5.0}}), noErr);
    // Mark the area of the previous table: a reused area carries the mark.
    int16_t area = -1;
    ForEachLinked(chart.table, [&](int16_t i) {
        if (ElementAt(chart.table, i)->partId == -kPartArea24)
            area = i;
    });
    ASSERT_GE(area, 0);
    ElementAt(chart.table, area)->defRect.left += 7;
    const int32_t marked = ElementAt(chart.table, area)->defRect.left;
    ASSERT_EQ(RebuildOverPrevious(chart), noErr);
    std::vector<ElementRec> areas = chart.ElementsOf(int16_t(-kPartArea24));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].defRect.left, marked) << "copied, not built again";

    chart.charts.SetSeriesSheet({{3.0}, {7.0}});
    ASSERT_EQ(SetDirtyFlags(BuiltChart::kId, kDirtyRebuildAll), noErr);
    ASSERT_EQ(RebuildOverPrevious(chart), noErr);
    areas = chart.ElementsOf(int16_t(-kPartArea24));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NE(areas[0].defRect.left, marked);
    ExpectNear(AreaOf(chart, 1), {At(1, 0), At(1, 3), At(2, 7), At(2, 0), At(1, 0)}, "built from the new values");
}

// ---- Depth faces and exposed tops ----------------------------------------------------------------------

Point Moved(Point p, int32_t dv, int32_t dh)
{
    return {p.first + dv, p.second + dh};
}

// The closed face of the edge from a to b moved by the depth offset.
Points Face(Point a, Point b, int32_t dv, int32_t dh)
{
    return {a, Moved(a, dv, dh), Moved(b, dv, dh), b, a};
}

bool IsFace(int16_t partId)
{
    return partId == -kPartArea25 || partId == -kPartArea26 || partId == -kPartArea27 || partId == -kPartArea61;
}

struct FaceRec {
    int16_t partId, series;
    Points points;
};

std::vector<FaceRec> Faces(const BuiltChart& chart)
{
    std::vector<FaceRec> out;
    for (const ElementRec& e : chart.Elements())
        if (IsFace(e.partId))
            out.push_back({e.partId, e.series, AsPairs(chart.Points(e))});
    return out;
}

void PrepareDepth(BuiltChart& chart, const std::vector<std::vector<SheetCell>>& values, DepthRec depth, double omega)
{
    PrepareArea(chart, values, kGeneralFlagDepth, 0, ManualValueAxis(0, omega));
    StoreBefore(chart, kPartDepth, 0, depth);
}

TEST(AreaDepth, FacesFollowTheDepthOrderSideBySide)
{
    // Depth up and to the right: series and categories both run forward. The start side is never needed,
    // the bottom side only for series 1 (where it lies on the base edge and builds nothing), the top side
    // for the last series only, the end side for each.
    BuiltChart chart;
    PrepareDepth(chart, {{2.0, 1.0}, {3.0, 2.0}, {4.0, 1.0}}, DepthRec{-512, 512}, 6);
    ASSERT_EQ(BuildPrepared(chart), noErr);
    const std::vector<FaceRec> faces = Faces(chart);
    ASSERT_EQ(faces.size(), 4u);
    struct Want { int16_t partId, series; Points points; };
    const Want want[] = {
        {-kPartArea27, 2, Face(At(1, 3), At(2, 5), -512, 512)},
        {-kPartArea27, 2, Face(At(2, 5), At(3, 5), -512, 512)},
        {-kPartArea25, 1, Face(At(3, 4), At(3, 0), -512, 512)},
        {-kPartArea25, 2, Face(At(3, 5), At(3, 4), -512, 512)},
    };
    for (size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i].partId, want[i].partId) << "face " << i;
        EXPECT_EQ(faces[i].series, want[i].series) << "face " << i;
        ExpectNear(faces[i].points, want[i].points, "face");
    }
    // Each face in the graphic of its side's record of its series.
    for (const ElementRec& e : chart.Elements()) {
        if (!IsFace(e.partId))
            continue;
        AreaRec format{};
        EXPECT_LE(GetFormat(e.partId, e.series, 0, &format, sizeof format), 0);
        EXPECT_EQ(+e.attr.graphic.fillColor, +format.graphic.fillColor);
        EXPECT_EQ(+e.attr.graphic.fillPattern, 7);
        EXPECT_EQ(+e.type, kDrawingTypeCPoly);
    }
}

TEST(AreaDepth, DepthTowardTheBaseDrawsLaterSeriesFirstAndExposesTheBottom)
{
    // Depth down and to the right: the series are drawn from the last to the first, and the first series,
    // rising from the base edge, gets one bottom face along its whole base.
    BuiltChart chart;
    PrepareDepth(chart, {{2.0, 1.0}, {3.0, 2.0}, {4.0, 1.0}}, DepthRec{512, 512}, 6);
    ASSERT_EQ(BuildPrepared(chart), noErr);
    const std::vector<ElementRec> areas = chart.ElementsOf(int16_t(-kPartArea24));
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(+areas[0].series, 2);
    EXPECT_EQ(+areas[1].series, 1);
    std::vector<FaceRec> bottoms;
    for (const FaceRec& f : Faces(chart))
        if (f.partId == -kPartArea61)
            bottoms.push_back(f);
    ASSERT_EQ(bottoms.size(), 1u);
    EXPECT_EQ(bottoms[0].series, 1);
    ExpectNear(bottoms[0].points, Face(At(1, 0), At(3, 0), 512, 512), "the exposed bottom");
}

TEST(AreaDepth, AStretchClippedAtTheFarEdgeGetsOneFlatTop)
{
    struct Case {
        std::vector<std::vector<SheetCell>> values;
        size_t tops;       // top faces of the side pass plus the exposed ones
        double from, to;   // categories of the exposed face (the last top face), 0 when none
        const char* why;
    };
    const Case cases[] = {
        {{{2.0}, {12.0}, {12.0}, {2.0}}, 6, 1.8, 3.2, "clipped from 1.8 to 3.2"},
        {{{2.0}, {10.0}, {2.0}}, 2, 0, 0, "touching the edge at one place: no flat top"},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        PrepareDepth(chart, c.values, DepthRec{-512, 512}, 10);
        ASSERT_EQ(BuildPrepared(chart), noErr) << c.why;
        std::vector<FaceRec> tops;
        for (const FaceRec& f : Faces(chart))
            if (f.partId == -kPartArea27)
                tops.push_back(f);
        ASSERT_EQ(tops.size(), c.tops) << c.why;
        if (c.from != 0)
            ExpectNear(tops.back().points, Face(At(c.from, 10), At(c.to, 10), -512, 512), c.why);
    }
}

TEST(AreaDepth, CornersSplitTheOutlineIntoItsSides)
{
    // Polygons as (category, value) pairs in large units along h and v, not switched.
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> outline;   // (h, v)
        int16_t corners[4];
        const char* why;
    };
    const Case cases[] = {
        {{{0, 0}, {0, -2}, {1, -3}, {2, -4}, {2, 0}, {1, 0}, {0, 0}}, {1, 3, 4, 6}, "start, top, end and bottom"},
        {{{0, 0}, {0, -2}, {1, -3}, {2, 0}, {1, 0}, {0, 0}}, {1, 3, 3, 5}, "tops turning back: no end side"},
        {{{0, 0}, {1, -3}, {2, -4}, {2, 0}, {1, 0}, {0, 0}}, {0, 2, 3, 5}, "no thickness at the first category"},
    };
    for (const Case& c : cases) {
        BuiltChart chart;   // an open poly list
        AreaExposeRec x{};
        x.area.polygon = OpenPolyListItem();
        ASSERT_GE(x.area.polygon, 0);
        for (const auto& [h, v] : c.outline)
            ASSERT_EQ(AddPolyListItem(v * 256, h * 256), 0);
        ClosePolyListItem();
        x.depthEdge = -1000 * 256;   // never reached: no edge events
        ASSERT_TRUE(InitFillHandle(&x.exposed, 72));
        EXPECT_EQ(IdentifyEnds(&x), noErr) << c.why;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(x.corners[i], c.corners[i]) << c.why << " corner " << i;
            if (i < 3) {
                EXPECT_EQ(x.corners[5 + i], c.corners[i]) << c.why << " second copy of corner " << i;
            }
        }
        EXPECT_EQ(x.corners[4], 0);
        EXPECT_EQ(x.exposed.used - x.exposed.head, 0) << c.why;
        DestroyFillHandle(&x.exposed);
    }
}

TEST(AreaDepth, TheDepthDirectionOrdersTheSides)
{
    // Corners 1, 3, 4, 6 as in a plain outline; each slot: start vertex, end vertex, step, side.
    struct Case {
        int16_t seriesStep, categoryStep;
        int16_t slots[4][4];
    };
    const Case cases[] = {
        {1, 1, {{0, 1, 1, kAreaSideStart}, {6, 4, -1, kAreaSideBottom}, {1, 3, 1, kAreaSideTop}, {3, 4, 1, kAreaSideEnd}}},
        {1, -1, {{3, 4, 1, kAreaSideEnd}, {4, 6, 1, kAreaSideBottom}, {3, 1, -1, kAreaSideTop}, {0, 1, 1, kAreaSideStart}}},
        {-1, 1, {{0, 1, 1, kAreaSideStart}, {1, 3, 1, kAreaSideTop}, {6, 4, -1, kAreaSideBottom}, {3, 4, 1, kAreaSideEnd}}},
        {-1, -1, {{3, 4, 1, kAreaSideEnd}, {3, 1, -1, kAreaSideTop}, {4, 6, 1, kAreaSideBottom}, {0, 1, 1, kAreaSideStart}}},
    };
    for (const Case& c : cases) {
        AreaBuildRec r{};
        r.seriesStep = c.seriesStep;
        r.categoryStep = c.categoryStep;
        AreaExposeRec x{};
        const int16_t corners[8] = {1, 3, 4, 6, 0, 1, 3, 4};
        std::copy(std::begin(corners), std::end(corners), x.corners);
        SetupDepthOrder(&r, &x);
        for (int slot = 0; slot < 4; ++slot)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(x.control[slot][k], c.slots[slot][k])
                    << "steps " << c.seriesStep << ", " << c.categoryStep << " slot " << slot << " field " << k;
    }
    EXPECT_EQ(GetAreaDepthID(kAreaSideStart), kPartArea26);
    EXPECT_EQ(GetAreaDepthID(kAreaSideTop), kPartArea27);
    EXPECT_EQ(GetAreaDepthID(kAreaSideEnd), kPartArea25);
    EXPECT_EQ(GetAreaDepthID(kAreaSideBottom), kPartArea61);
    EXPECT_EQ(GetAreaDepthID(0), kPartArea25);
}

}  // namespace
