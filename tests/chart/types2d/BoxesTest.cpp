// BoxesTest.cpp - bars and columns built whole from a data sheet: placement of the bars in their category
// slots, stacks in both drawing orders, cake boxes, broken value axes, overlays, depth faces, attributes
// and the reuse of clean boxes.
#include "chart/types2d/Boxes.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/Overlay.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartPolys.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/BoxCharts.h"
#include "tests/support/ElementDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;
using test_support::BuildBoxChart;
using test_support::Large;
using test_support::SetGeneralFlags;

// A box in user values: value end and base end on the value axis, category sides on the category axis.
struct UserBox {
    double valueEnd, baseEnd, side1, side2;
};

// Expects a bar or column element at the large coordinates of its user values (within one unit).
void ExpectBox(const ElementRec& e, const UserBox& box, bool bars, const char* what)
{
    const int16_t valueAxis = bars ? 3 : 1, categoryAxis = bars ? 1 : 3;
    const int32_t v1 = Large(box.valueEnd, valueAxis), v2 = Large(box.baseEnd, valueAxis);
    const int32_t c1 = Large(box.side1, categoryAxis), c2 = Large(box.side2, categoryAxis);
    const LargeRectRec r = e.defRect;
    if (bars) {
        EXPECT_NEAR(r.left, std::min(v1, v2), 1) << what;
        EXPECT_NEAR(r.right, std::max(v1, v2), 1) << what;
        EXPECT_NEAR(r.top, std::min(c1, c2), 1) << what;
        EXPECT_NEAR(r.bottom, std::max(c1, c2), 1) << what;
    } else {
        EXPECT_NEAR(r.top, std::min(v1, v2), 1) << what;
        EXPECT_NEAR(r.bottom, std::max(v1, v2), 1) << what;
        EXPECT_NEAR(r.left, std::min(c1, c2), 1) << what;
        EXPECT_NEAR(r.right, std::max(c1, c2), 1) << what;
    }
}

// The globals GetBoxSides reads, set for one case and put back.
struct SidesState {
    SidesState(int16_t type, int16_t series)
    {
        theChartType = type;
        theNumSeries = series;
        sOv = OverlayStateRec{};
    }
    ~SidesState()
    {
        theChartType = savedType;
        theNumSeries = savedSeries;
        sOv = savedOv;
    }
    int16_t savedType = theChartType;
    int16_t savedSeries = theNumSeries;
    OverlayStateRec savedOv = sOv;
};

TEST(BoxSides, BarsDivideTheirCategorySlot)
{
    struct Case {
        int16_t type, series, position, barGap, categoryGap;
        int32_t slotStart, slotEnd, start, end;
        double width;
    };
    const Case cases[] = {
        // One bar: half a bar free at each end of the slot, c - 0.75 .. c - 0.25.
        {2, 1, 1, 0, 100, 0, 65536, 16384, 49152, 32768},
        {2, 1, 1, 0, 100, 65536, 131072, 81920, 114688, 32768},
        // Two bars: w = 65536 / 3, starts truncated toward zero.
        {2, 2, 1, 0, 100, 0, 65536, 10922, 32767, 21845.333},
        {2, 2, 2, 0, 100, 0, 65536, 32768, 54613, 21845.333},
        // Bar gap -100 puts the bars of a category in one place.
        {18, 3, 1, -100, 100, 0, 65536, 16384, 49152, 32768},
        {18, 3, 3, -100, 100, 0, 65536, 16384, 49152, 32768},
        // Histogram, box and Pareto charts lay out one bar whatever the series count.
        {49, 3, 1, 0, 100, 0, 65536, 16384, 49152, 32768},
        {53, 4, 1, 0, 100, 0, 65536, 16384, 49152, 32768},
        {54, 2, 1, 0, 100, 0, 65536, 16384, 49152, 32768},
        // Gaps that leave no room make no bar.
        {2, 1, 1, 0, -100, 0, 65536, 0, 0, 0},
        {2, 2, 1, -200, 0, 0, 65536, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SidesState state(c.type, c.series);
        BoxSidesRec sides{c.position, c.barGap, c.categoryGap, c.slotStart, c.slotEnd, 0, 0, 0};
        GetBoxSides(&sides);
        EXPECT_EQ(sides.barStart, c.start) << c.type << " " << c.series << " " << c.position;
        EXPECT_EQ(sides.barEnd, c.end) << c.type << " " << c.series << " " << c.position;
        EXPECT_NEAR(sides.barWidth, c.width, 0.001) << c.type << " " << c.series << " " << c.position;
    }
}

TEST(Boxes, ColumnsAndBarsStandOnTheirSlotsInTheirSeriesColours)
{
    struct Case { int16_t type; bool bars; };
    for (const Case& c : {Case{2, false}, Case{1, true}}) {
        BuiltChart chart;
        ASSERT_EQ(chart.Build(c.type, {{3.2, 1}, {5.5, 2.5}, {9.7, -1}}), noErr);
        const std::vector<ElementRec> boxes = chart.ElementsOf(-11);
        ASSERT_EQ(boxes.size(), 6u) << c.type;
        const double values[3][2] = {{3.2, 1}, {5.5, 2.5}, {9.7, -1}};
        const double base = 0;
        for (const ElementRec& e : boxes) {
            ASSERT_GE(e.series, 1);
            ASSERT_LE(e.series, 2);
            ASSERT_GE(e.category, 1);
            ASSERT_LE(e.category, 3);
            EXPECT_EQ(e.type, kDrawingTypeRect);
            EXPECT_TRUE(e.flags & kElemFlagDataPart);
            const double w = 1.0 / 3;
            const double start = e.category - 1 + (0.5 + (e.series - 1)) * w;
            ExpectBox(e, {values[e.category - 1][e.series - 1], base, start, start + w}, c.bars,
                      c.bars ? "bar" : "column");
            GraphicElement expected{};
            GetDefaultGraphic(&expected, e.series);
            EXPECT_EQ(+e.attr.graphic.fillColor, +expected.fillColor) << "series " << e.series;
        }
        // Series 1 and 2 have their own colours.
        EXPECT_NE(+boxes[0].attr.graphic.fillColor, +boxes[1].attr.graphic.fillColor);
    }
}

// Value end and base end of each series' box in category 1, by series.
std::map<int16_t, std::pair<int32_t, int32_t>> StackOf(const BuiltChart& chart, std::vector<int16_t>* order)
{
    std::map<int16_t, std::pair<int32_t, int32_t>> out;
    for (const ElementRec& e : chart.ElementsOf(-11)) {
        out[e.series] = {e.defRect.top, e.defRect.bottom};
        if (order)
            order->push_back(e.series);
    }
    return out;
}

TEST(Boxes, StacksInBothDrawingOrdersGiveOnePicture)
{
    struct Case {
        std::vector<SheetCell> values;
        std::map<int16_t, std::pair<double, double>> spans;   // series: value end, base end
        std::vector<int16_t> forwardOrder;
    };
    const Case cases[] = {
        {{5, 3}, {{1, {5, 0}}, {2, {8, 5}}}, {1, 2}},
        // Negatives: series 2 from -5 to -2 first, then series 1 from -2 to 0.
        {{-2, -3}, {{1, {-2, 0}}, {2, {-5, -2}}}, {2, 1}},
        {{5, -2, 3, -3}, {{1, {5, 0}}, {2, {-2, 0}}, {3, {8, 5}}, {4, {-5, -2}}}, {4, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        const uint32_t flags = kGeneralFlagStacked | kGeneralFlagStackNonPositive;
        ASSERT_EQ(BuildBoxChart(chart, kChartTypeStackedColumn, flags, {c.values}), noErr);
        std::vector<int16_t> order;
        const auto forward = StackOf(chart, &order);
        EXPECT_EQ(order, c.forwardOrder);
        ASSERT_EQ(forward.size(), c.spans.size());
        for (const auto& [series, span] : c.spans) {
            const auto [top, bottom] = forward.at(series);
            EXPECT_NEAR(top, Large(std::max(span.first, span.second), 1), 1) << "series " << series;
            EXPECT_NEAR(bottom, Large(std::min(span.first, span.second), 1), 1) << "series " << series;
        }

        // Depth pointing down draws the stack from the last series: the same boxes.
        DepthRec depth{512, -512};
        ASSERT_LE(SetFormat(kPartDepth, 0, 0, &depth, sizeof depth), 0);
        SetGeneralFlags(kGeneralFlagDepth);
        ASSERT_EQ(chart.Rebuild(), noErr);
        std::vector<int16_t> reverse;
        const auto backward = StackOf(chart, &reverse);
        ASSERT_EQ(backward.size(), c.spans.size());
        for (const auto& [series, span] : c.spans) {
            const auto [top, bottom] = backward.at(series);
            EXPECT_NEAR(top, Large(std::max(span.first, span.second), 1), 1) << "reverse, series " << series;
            EXPECT_NEAR(bottom, Large(std::min(span.first, span.second), 1), 1) << "reverse, series " << series;
        }
        EXPECT_NE(reverse, order) << "drawn from the last series";
    }
}

TEST(Boxes, DepthFacesLieOnTheTopAndTheSideTowardsTheDepth)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeColumn, {{4}}), noErr);
    DepthRec depth{-512, 512};
    ASSERT_LE(SetFormat(kPartDepth, 0, 0, &depth, sizeof depth), 0);
    SetGeneralFlags(kGeneralFlagDepth);
    ASSERT_EQ(chart.Rebuild(), noErr);
    const std::vector<ElementRec> boxes = chart.ElementsOf(-11);
    ASSERT_EQ(boxes.size(), 1u);
    const LargeRectRec r = boxes[0].defRect;
    const std::vector<ElementRec> top = chart.ElementsOf(-14), side = chart.ElementsOf(-12);
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(side.size(), 1u);
    EXPECT_EQ(top[0].type, kDrawingTypeCPoly);
    const std::vector<LargePointRec> t = chart.Points(top[0]), s = chart.Points(side[0]);
    const std::vector<LargePointRec> expectTop = {{r.top, r.left}, {r.top, r.right}, {r.top - 512, r.right + 512},
                                                  {r.top - 512, r.left + 512}, {r.top, r.left}};
    const std::vector<LargePointRec> expectSide = {{r.top, r.right}, {r.bottom, r.right},
                                                   {r.bottom - 512, r.right + 512}, {r.top - 512, r.right + 512},
                                                   {r.top, r.right}};
    ASSERT_EQ(t.size(), 5u);
    ASSERT_EQ(s.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(t[i].v, expectTop[i].v, 1) << i;
        EXPECT_NEAR(t[i].h, expectTop[i].h, 1) << i;
        EXPECT_NEAR(s[i].v, expectSide[i].v, 1) << i;
        EXPECT_NEAR(s[i].h, expectSide[i].h, 1) << i;
    }
}

TEST(Boxes, CakeBoxesRunFromOneTotalToTheNext)
{
    BuiltChart chart;
    ASSERT_EQ(BuildBoxChart(chart, kChartTypeCake, kGeneralFlagSeriesSums, {{2}, {3}, {4}}), noErr);
    const std::vector<ElementRec> boxes = chart.ElementsOf(-11);
    ASSERT_EQ(boxes.size(), 3u);
    const double spans[3][2] = {{2, 0}, {5, 2}, {9, 5}};
    for (const ElementRec& e : boxes)
        ExpectBox(e, {spans[e.category - 1][0], spans[e.category - 1][1], e.category - 0.75, e.category - 0.25},
                  false, "cake");
}

TEST(Boxes, ABrokenValueAxisDrawsEachBarOncePerSegment)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeColumn, {{2}, {9}}), noErr);
    test_support::SetBreak(1, 4, 6);
    ASSERT_EQ(chart.Rebuild(), noErr);

    // Category 1 (value 2) lies below the break: one box in the lower segment. Category 2 (value 9) is
    // drawn in both, clipped to each.
    std::map<int16_t, int> perCategory;
    for (const ElementRec& e : chart.ElementsOf(-11))
        ++perCategory[e.category];
    EXPECT_EQ(perCategory[1], 1);
    EXPECT_EQ(perCategory[2], 2);
}

TEST(Boxes, AStackedOverlayTakesOnePositionBesideTheBaseColumns)
{
    // Columns of series 1 and 2, a stacked column overlay of series 3 and 4: three positions per category,
    // the overlay's stack in the third.
    BuiltChart chart;
    chart.Prepare(kChartTypeColumn, {{1, 2, 3, 4}, {2, 3, 1, 1}});
    const OverlayInfoRec overlay{0, kChartTypeStackedColumn, 3};
    ASSERT_LE(SetFormat(kPartOverlayInfo, 0, 0, &overlay, sizeof overlay), 0);
    GeneralRec overlayGeneral = theGeneral;
    overlayGeneral.chartType = kChartTypeStackedColumn;
    overlayGeneral.flags = kGeneralFlagStacked;
    ASSERT_LE(SetFormat(kPartOverlayGeneral, 0, 0, &overlayGeneral, sizeof overlayGeneral), 0);
    ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);

    const double values[2][4] = {{1, 2, 3, 4}, {2, 3, 1, 1}};
    const std::vector<ElementRec> boxes = chart.ElementsOf(-11);
    ASSERT_EQ(boxes.size(), 8u);
    for (const ElementRec& e : boxes) {
        const int16_t position = e.series <= 2 ? e.series : 3;
        const double w = 0.25;   // 3 bars and a category gap of one bar
        const double start = e.category - 1 + (0.5 + (position - 1)) * w;
        const double v = values[e.category - 1][e.series - 1];
        const double base = e.series == 4 ? values[e.category - 1][2] : 0;
        ExpectBox(e, {base + v, base, start, start + w}, false, "overlay");
    }
}

TEST(Boxes, FloatingStacksStartOnTheirBaseSeries)
{
    // Series 1 is the floating base: no box of its own; the stack rises from it.
    struct Case { int16_t type; bool bars; };
    for (const Case& c : {Case{kChartTypeFloatingStackedColumn, false}, Case{kChartTypeFloatingStackedBar, true}}) {
        BuiltChart chart;
        ASSERT_EQ(BuildBoxChart(chart, c.type, kGeneralFlagStacked, {{2, 3, 4}, {1, 1, 2}}), noErr);
        const std::vector<ElementRec> boxes = chart.ElementsOf(-11);
        ASSERT_EQ(boxes.size(), 4u) << c.type;
        const double spans[2][3][2] = {{{0, 0}, {5, 2}, {9, 5}}, {{0, 0}, {2, 1}, {4, 2}}};
        for (const ElementRec& e : boxes) {
            ASSERT_GE(e.series, 2);
            const auto& span = spans[e.category - 1][e.series - 1];
            ExpectBox(e, {span[0], span[1], e.category - 0.75, e.category - 0.25}, c.bars, "floating stack");
        }
    }
}

TEST(Boxes, SegmentationBarsKeepTheirCentreAndScaleTheirWidth)
{
    // Widths from the X values: the largest (4) keeps the whole bar, half of it half the bar.
    BuiltChart chart;
    ASSERT_EQ(test_support::BuildWithX(chart, kChartTypeColumnSegmentation, 0, {{3, 4}, {5, 2}}), noErr);
    const std::vector<ElementRec> boxes = chart.ElementsOf(-11);
    ASSERT_EQ(boxes.size(), 2u);
    ExpectBox(boxes[0], {3, 0, 0.25, 0.75}, false, "full width");
    ExpectBox(boxes[1], {5, 0, 1.375, 1.625}, false, "half width");
}

TEST(Boxes, GapsThatLeaveNoRoomMakeNoBox)
{
    // A bar placement from a damaged document: a category gap of -100 with one bar leaves no width.
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeColumn, {{3}, {5}}), noErr);
    BarPlacementRec placement{0, -100};
    ASSERT_LE(SetFormat(kPartBarPlacement72, 0, 0, &placement, sizeof placement), 0);
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_TRUE(chart.ElementsOf(-11).empty());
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

TEST(Boxes, ARebuildReusesCleanBoxesAndADataChangeRebuildsThem)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeColumn, {{3}, {5}}), noErr);
    // Mark the first box of the previous table: a reused box carries the mark.
    int16_t first = -1;
    ForEachLinked(chart.table, [&](int16_t i) {
        if (first < 0 && ElementAt(chart.table, i)->partId == -11)
            first = i;
    });
    ASSERT_GE(first, 0);
    ElementAt(chart.table, first)->defRect.left += 7;
    const LargeRectRec marked = ElementAt(chart.table, first)->defRect;
    ASSERT_EQ(RebuildOverPrevious(chart), noErr);
    std::vector<ElementRec> boxes = chart.ElementsOf(-11);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].defRect.left, marked.left) << "copied, not built again";

    // New numbers in the sheet: the chart's data changed, the boxes are built from them.
    chart.charts.SetSeriesSheet({{3}, {7}});
    ASSERT_EQ(SetDirtyFlags(BuiltChart::kId, kDirtyRebuildAll), noErr);
    ASSERT_EQ(RebuildOverPrevious(chart), noErr);
    boxes = chart.ElementsOf(-11);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].defRect.left, marked.left);
    EXPECT_NEAR(boxes[1].defRect.top, Large(7, 1), 1);

    // A rebuild without a previous table builds the boxes.
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_EQ(chart.ElementsOf(-11).size(), 2u);
}

// The polygons of a multi-polygon element, each as its bounding rectangle.
std::vector<LargeRectRec> PolygonBoxes(const ElementRec& e)
{
    std::vector<LargeRectRec> out;
    uint16_t n = 0;
    for (const char* p = GetNextPoly(e.subTable, e.polyOffset, &n); p; p = GetNextPoly(e.subTable, -1, &n)) {
        LargeRectRec box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (uint16_t i = 0; i < n; ++i) {
            LargePointRec q;
            std::memcpy(&q, p + 8 * i, sizeof q);
            box = {std::min(box.top, q.v), std::min(box.left, q.h), std::max(box.bottom, q.v), std::max(box.right, q.h)};
        }
        out.push_back(box);
    }
    return out;
}

// 32,000 bars and the chart's axes and legend would not fit one chart's 32,000 elements: each series' bars
// become one element that holds every bar where it would have stood, and a rebuild that reuses them keeps
// them all.
TEST(Boxes, BarsPastTheElementTableGatherIntoOneElementPerSeries)
{
    constexpr int kCategories = 16000;
    std::vector<std::vector<SheetCell>> values;
    for (int c = 1; c <= kCategories; ++c)
        values.push_back({double(c % 97 + 1), double(-(c % 13) - 1)});
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypeColumn, values), noErr);
    for (bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "reused" : "built");
        if (reused) {
            ASSERT_EQ(RebuildOverPrevious(chart), noErr);
        }
        EXPECT_LT(chart.Elements().size(), 200u);
        const std::vector<ElementRec> boxes = chart.ElementsOf(-11);
        ASSERT_EQ(boxes.size(), 2u);
        for (const ElementRec& e : boxes) {
            SCOPED_TRACE(e.series);
            EXPECT_EQ(e.type, kDrawingTypeCMultiPoly);
            EXPECT_EQ(e.category, 0) << "a click selects the series";
            EXPECT_TRUE(e.flags & kElemFlagDataPart);
            GraphicElement expected{};
            GetDefaultGraphic(&expected, e.series);
            EXPECT_EQ(+e.attr.graphic.fillColor, +expected.fillColor);
            const std::vector<LargeRectRec> bars = PolygonBoxes(e);
            ASSERT_EQ(bars.size(), size_t(kCategories));
            const double w = 1.0 / 3;
            for (int c : {1, 2, 5000, kCategories}) {
                ElementRec bar{};
                bar.defRect = bars[c - 1];
                const double start = c - 1 + (0.5 + (e.series - 1)) * w;
                ExpectBox(bar, {values[c - 1][e.series - 1].number, 0, start, start + w}, false, "column");
            }
        }
        EXPECT_EQ(chart.ElementsOf(-46).size(), 2u) << "the legend names both series";
    }
}

}  // namespace
