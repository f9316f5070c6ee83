// ScriptedTypesTest.cpp - the chart types built by their chart scripts (cake, floating, segmentation,
// survival, XY column, waterfall), the intensity scatters and the types without procedures: their default
// records, whole builds from a data sheet drawn to PNG and PDF, boxes at their values, the segmentation
// chart's widths and size legend, and the intensity scatter's colour-bar ticks.
#include "chart/types2d/ScriptedTypes.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/TickLists.h"
#include "chart/special/VectorCharts.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/BoxCharts.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/support/DrawingResources.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;

template <typename Record>
Record DefaultOf(int16_t type, int16_t partId, int16_t series)
{
    Record record{};
    FormatRequestRec request{partId, series, 0, &record, int32_t(sizeof record), 0, 1, 0};
    EXPECT_NE(DefaultParts[type], nullptr) << "type " << type;
    if (DefaultParts[type]) {
        EXPECT_EQ(DefaultParts[type](&request), noErr) << "type " << type << " part " << partId;
    }
    return record;
}

TEST(ScriptedTypes, GeneralRecordsByType)
{
    struct Case { int16_t type; uint32_t flags; bool legendPlace; };
    constexpr Case kCases[] = {
        {68, 0x30200008, true},  // the column default's flags with 0x30200000
        {69, 0x32700009, true},  // the stacked column default's with 0x30000000
        {70, 0x88, true},        {71, 0x400088, true},
        {63, 0x88, true},        {64, 0x400088, true},   {65, 0x2700089, true}, {66, 0x2300089, true},
        {61, 0x13298, false},    {62, 0x150098, false},  {67, 0x180, false},
        {75, 0x30188, false},    {76, 0x10188, false},
    };
    BuiltChart chart;
    chart.Prepare(kChartTypeColumn, {{1.0}, {2.0}});
    for (const Case& c : kCases) {
        const GeneralRec general = DefaultOf<GeneralRec>(c.type, kPartGeneral, 0);
        EXPECT_EQ(+general.chartType, c.type);
        EXPECT_EQ(+general.flags, c.flags) << "type " << c.type;
        EXPECT_EQ(+general.legendH.value, c.legendPlace ? 1.25 : 0.0) << "type " << c.type;
        EXPECT_EQ(+general.legendWidth, c.legendPlace ? 256 : 0) << "type " << c.type;
    }
    // Matrix multiple, probability and XY probability write nothing at all.
    for (int16_t type : {48, 51, 52}) {
        uint8_t buffer[166];
        std::memset(buffer, 0xA5, sizeof buffer);
        for (int16_t part : {int16_t(kPartGeneral), int16_t(-kPartAxis), int16_t(-kPartBox11)}) {
            FormatRequestRec request{part, 1, 0, buffer, int32_t(sizeof buffer), 0, 1, 0};
            EXPECT_EQ(DefaultParts[type](&request), noErr);
        }
        for (uint8_t b : buffer)
            ASSERT_EQ(b, 0xA5) << "type " << type;
    }
}

TEST(ScriptedTypes, SegmentationAndIntensityScatterParts)
{
    BuiltChart chart;
    chart.Prepare(kChartTypeColumn, {{1.0, 2.0}, {2.0, 3.0}, {3.0, 4.0}});
    theGeneral.flags = 0;
    // Segmentation: the size axis as the vector charts' plain value axis; linear bubble sizes; vector options.
    for (int16_t type : {63, 64, 65, 66}) {
        const AxisRec size = DefaultOf<AxisRec>(type, int16_t(-kPartAxis), 5);
        EXPECT_EQ(+size.flags, 0x3C04u);
        EXPECT_EQ(+size.omega.value, 10.0);
        EXPECT_EQ(+size.majorStep.value, 2.0);
        EXPECT_EQ(+size.minorCount, 4);
        EXPECT_EQ(+size.axisNumber, 5);
        EXPECT_EQ(+size.axisOn, 1);
        const BubbleOptionsRec bubbles = DefaultOf<BubbleOptionsRec>(type, kPartBubbleOptions, 0);
        EXPECT_EQ(+bubbles.sizeMethod, 1) << "linear sizes";
        EXPECT_EQ(+bubbles.legendGap, 2048) << "the rest is the bubble chart's";
        const VectorOptionsRec vector = DefaultOf<VectorOptionsRec>(type, kPartVectorOptions, 0);
        EXPECT_EQ(+vector.form, 1);
        EXPECT_EQ(+vector.flags, uint32_t(kVectorFlagClockwise));
        EXPECT_EQ(+vector.anchor, 2);
        EXPECT_EQ(+vector.scale.value, 1.0);
        const GraphicElement frame = DefaultOf<GraphicElement>(type, kPartGraphicElement237, 0);
        EXPECT_EQ(+frame.fillPattern, 2);
        EXPECT_EQ(+frame.fillColor, 0);
    }
    // The column axes of a segmentation column chart stay the column chart's.
    const AxisRec values = DefaultOf<AxisRec>(63, int16_t(-kPartAxis), 1);
    EXPECT_EQ(+values.flags, 0x3C04u);
    EXPECT_EQ(+values.breakEnd.value, 10.0);

    // Intensity scatters: the colour bar's axis, the ramp, the contour options and the tick graphic.
    for (int16_t type : {75, 76}) {
        const AxisRec bar = DefaultOf<AxisRec>(type, int16_t(-kPartAxis), 5);
        EXPECT_EQ(+bar.flags, 0x41C14u);
        EXPECT_EQ(+bar.omega.value, 10.0);
        EXPECT_EQ(+bar.majorStep.value, 2.0);
        EXPECT_EQ(+bar.minorCount, 2);
        EXPECT_EQ(+bar.labelInterval, 1);
        EXPECT_EQ(+bar.axisNumber, 0) << "no axis number";
        EXPECT_EQ(+bar.graphic.penWidth, 0) << "no graphic";
        const AxisRec added = DefaultOf<AxisRec>(type, int16_t(-kPartAxis), 2);
        EXPECT_EQ(+added.flags, 0x3D04u) << "the value form with 0x100 on axis 2";
        EXPECT_EQ(+added.axisNumber, 2);
        const ContourRampRec ramp = DefaultOf<ContourRampRec>(type, kPartContourRamp, 0);
        EXPECT_EQ(+ramp.primaryFill, 114);
        EXPECT_EQ(+ramp.primaryBack, 115);
        EXPECT_EQ(+ramp.secondaryFill, 1);
        EXPECT_EQ(+ramp.colourAbove, 1);
        const FreeContourOptionsRec contour = DefaultOf<FreeContourOptionsRec>(type, kPartFreeContourOptions, 0);
        EXPECT_EQ(+contour.contourFlags, 5);
        EXPECT_EQ(+contour.labelDistance.value, 4.0);
        EXPECT_EQ(+contour.dTickLength, 768);
        EXPECT_EQ(+contour.dTickDistance.value, 0.125);
        const GraphicElement ticks = DefaultOf<GraphicElement>(type, kPartTicks3dFormat128, 0);
        EXPECT_EQ(+ticks.penWidth, 64);
    }
    // Survival: no grid style, line option word 4; XY column: fixed on-ticks axes, 0x30 in the line options.
    EXPECT_EQ(+DefaultOf<GridTickRec>(61, int16_t(-kPartGridTick3), 3).style, 0u);
    EXPECT_EQ(DefaultOf<uint32_t>(61, kPartLineOptions, 0), 4u);
    EXPECT_NE(+DefaultOf<AxisRec>(62, int16_t(-kPartAxis), 1).flags & kAxisFlagOnTicksFixed, 0u);
    EXPECT_EQ(DefaultOf<uint32_t>(62, kPartOverlayLineOptions, 0) & 0x30, 0x30u);
}

TEST(ScriptedTypes, VectorDefaultsUnderSpecialColours)
{
    BuiltChart chart;
    chart.Prepare(kChartTypeColumn, {{1.0, 2.0}, {2.0, 3.0}, {3.0, 4.0}});
    theChartType = kChartTypeVector;
    theNumCategories = 3;
    theNumSeries = 2;
    theGeneral.flags = kGeneralFlagSpecialColors;
    auto ask = [](int16_t part, int16_t series, auto record) {
        FormatRequestRec request{part, series, 0, &record, int32_t(sizeof record), 0, 1, 0};
        EXPECT_EQ(DefaultVectorParts(&request), noErr);
        return record;
    };
    const AxisRec down = ask(int16_t(-kPartAxis), 1, AxisRec{});
    EXPECT_EQ(+down.flags, 0xC0000u);
    EXPECT_EQ(+down.omega.value, 1.0);
    EXPECT_EQ(+down.alpha.value, 3.0) << "categories run down from the top";
    EXPECT_EQ(+down.graphic.lineColor, 112);
    const AxisRec across = ask(int16_t(-kPartAxis), 4, AxisRec{});
    EXPECT_EQ(+across.flags, 0x40108u) << "series along the east-west axes; 0x100 on axis 4";
    EXPECT_EQ(+across.omega.value, 2.0);
    const GraphicElement arrow = ask(int16_t(-kPartGraphicElement272), 1, GraphicElement{});
    EXPECT_EQ(+arrow.penWidth, 128);
    EXPECT_EQ(+arrow.fillColor, 109);
    EXPECT_EQ(+arrow.lineColor, 109);
    const GraphicElement frame = ask(kPartGraphicElement237, 0, GraphicElement{});
    EXPECT_EQ(+frame.fillPattern, 3);
    EXPECT_EQ(+frame.fillColor, 106);
    const GeneralRec general = ask(kPartGeneral, 0, GeneralRec{});
    EXPECT_EQ(+general.chartType, kChartTypeVector);
    EXPECT_EQ(+general.flags, 0x2008u);
    theChartType = kChartTypeXYVector;
    const VectorOptionsRec xy = ask(kPartVectorOptions, 0, VectorOptionsRec{});
    EXPECT_EQ(+xy.flags, 0xAu);
    EXPECT_EQ(+xy.legendLength, GetDefaultLegendAxisLength());
    theGeneral.flags = 0;
}

// A chart of |type| over three categories of two series, each value with a second (and, with three sets,
// a third) value beside it.
OSErr BuildWithSets(BuiltChart& chart, int16_t type, int16_t sets)
{
    std::vector<std::vector<SheetCell>> columns;
    const double rows[3][6] = {{2, 4, 3, 6, 1, 5}, {5, 2, 4, 8, 2, 9}, {3, 8, 6, 4, 3, 1}};
    for (const auto& row : rows)
        columns.push_back(std::vector<SheetCell>(row, row + 2 * sets));
    test_support::PreparePairs(chart, type, type, columns, 0, sets);
    if (::testing::Test::HasFatalFailure())
        return -1;
    return test_support::BuildPrepared(chart);
}

class ScriptedTypesRender : public test_support::DrawingResourcesTest {};

TEST_F(ScriptedTypesRender, EveryTypeBuildsFromASheetAndDraws)
{
    struct Case { int16_t type; int16_t sets; int16_t dataPart; };
    constexpr Case kCases[] = {
        {61, 2, -kPartLine22}, {62, 2, -kPartBox11},
        {63, 2, -kPartBox11},  {64, 2, -kPartBox11}, {65, 2, -kPartBox11}, {66, 2, -kPartBox11},
        {68, 1, -kPartBox11},  {69, 1, -kPartBox11}, {70, 2, -kPartBox11}, {71, 2, -kPartBox11},
        {75, 3, -kPartSymbol21}, {76, 3, -kPartSymbol21},
    };
    test_support::ScratchFolder folder;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        BuiltChart chart;
        if (c.sets == 1) {
            ASSERT_EQ(chart.Build(c.type, {{2.0, 3.0}, {5.0, 4.0}, {3.0, 6.0}}), noErr);
        } else {
            ASSERT_EQ(BuildWithSets(chart, c.type, c.sets), noErr);
        }
        EXPECT_FALSE(chart.ElementsOf(c.dataPart).empty()) << "data elements of part " << c.dataPart;
        chart.window.State().classData = chart.table;
        const std::string png = folder.Path("type" + std::to_string(c.type) + ".png");
        const std::string pdf = folder.Path("type" + std::to_string(c.type) + ".pdf");
        ASSERT_TRUE(render_support::RenderTableToPNG(chart.window.window, chart.table,
                                                     render_support::DrawPath::Quartz, png));
        render_support::Picture picture;
        ASSERT_TRUE(render_support::ReadPNG(png, &picture));
        ASSERT_EQ(render_support::RenderTableToPDF(chart.window.window, chart.table, pdf), noErr);
        std::vector<render_support::PdfPage> pages;
        ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
        EXPECT_EQ(pages.size(), 1u);
    }
}

TEST(ScriptedTypes, TypesWithoutAScriptBuildNothingAndSucceed)
{
    // Their builders and format procedures do nothing: the chart script does the work, and these have none.
    for (int16_t type : {48, 51, 52, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71}) {
        BuiltChart chart;
        chart.Prepare(kChartTypeColumn, {{2.0}, {4.0}});
        theEHH = chart.table;
        const Size listSize = GetHandleSize(chart.record.formatList);
        EXPECT_EQ(BuildFunctions[type](), noErr) << type;
        EXPECT_EQ(FormatCharts[type](), noErr) << type;
        EXPECT_TRUE(chart.Elements().empty()) << type;
        EXPECT_EQ(GetHandleSize(chart.record.formatList), listSize) << type;
    }
    // A new waterfall chart builds nothing of its own; the engine adds only the legend of its series.
    BuiltChart chart;
    ASSERT_EQ(BuildWithSets(chart, kChartTypeWaterfall, 3), noErr);
    for (const ElementRec& e : chart.Elements())
        EXPECT_TRUE(e.partId == kPartGraphicElement41 || e.partId == -kPartLegendLabel) << e.partId;
}

TEST(ScriptedTypes, BoxesStandAtTheirValues)
{
    const double rows[3][4] = {{2, 4, 3, 6}, {5, 2, 4, 8}, {3, 8, 6, 4}};
    // Cake columns: each series' boxes run from one running total to the next along the categories.
    {
        BuiltChart chart;
        ASSERT_EQ(chart.Build(kChartTypeCake, {{2.0, 3.0}, {5.0, 4.0}, {3.0, 6.0}}), noErr);
        const std::vector<ElementRec> boxes = chart.ElementsOf(-kPartBox11);
        ASSERT_EQ(boxes.size(), 6u);
        for (const ElementRec& e : boxes) {
            double below = 0;
            for (int16_t c = 1; c < e.category; ++c)
                below += rows[c - 1][2 * (e.series - 1)];
            const double total = below + rows[e.category - 1][2 * (e.series - 1)];
            EXPECT_NEAR(+e.defRect.top, test_support::Large(total, 1), 1) << e.series << "/" << e.category;
            EXPECT_NEAR(+e.defRect.bottom, test_support::Large(below, 1), 1) << e.series << "/" << e.category;
        }
    }
    // Floating columns and bars run from the second value to the first.
    for (int16_t type : {kChartTypeFloatingColumn, kChartTypeFloatingBar}) {
        BuiltChart chart;
        ASSERT_EQ(BuildWithSets(chart, type, 2), noErr);
        const std::vector<ElementRec> boxes = chart.ElementsOf(-kPartBox11);
        ASSERT_EQ(boxes.size(), 6u) << type;
        const int16_t axis = type == kChartTypeFloatingBar ? 3 : 1;
        for (const ElementRec& e : boxes) {
            const int32_t a = test_support::Large(rows[e.category - 1][2 * (e.series - 1)], axis);
            const int32_t b = test_support::Large(rows[e.category - 1][2 * (e.series - 1) + 1], axis);
            const int32_t low = axis == 1 ? e.defRect.top : e.defRect.left;
            const int32_t high = axis == 1 ? e.defRect.bottom : e.defRect.right;
            EXPECT_NEAR(low, std::min(a, b), 1) << type << " " << e.series << "/" << e.category;
            EXPECT_NEAR(high, std::max(a, b), 1) << type << " " << e.series << "/" << e.category;
        }
    }
}

TEST(ScriptedTypes, SegmentationColumnsScaleTheirWidthAndShowTheSizeLegend)
{
    BuiltChart chart;
    // Series 1: values 2, 5, 3 with widths 4, 2, 8: the widest (8) keeps the whole slot.
    ASSERT_EQ(BuildWithSets(chart, kChartTypeColumnSegmentation, 2), noErr);
    std::vector<ElementRec> boxes;
    for (const ElementRec& e : chart.ElementsOf(-kPartBox11))
        if (e.series == 1)
            boxes.push_back(e);
    ASSERT_EQ(boxes.size(), 3u);
    auto width = [](const ElementRec& e) { return e.defRect.right - e.defRect.left; };
    auto centre = [](const ElementRec& e) { return (e.defRect.right + e.defRect.left) / 2; };
    const ElementRec* quarter = nullptr;
    const ElementRec* whole = nullptr;
    for (const ElementRec& e : boxes) {
        if (e.category == 2) quarter = &e;
        if (e.category == 3) whole = &e;
    }
    ASSERT_TRUE(quarter && whole);
    EXPECT_NEAR(width(*quarter) * 4.0, width(*whole), 4) << "a second value of a quarter of the maximum";
    // The same centre as its category slot's full-width bar: one category to the left.
    EXPECT_NEAR(centre(*whole) - centre(*quarter), test_support::Large(3, 3) - test_support::Large(2, 3), 2);
    // The size legend: elements of the size axis (axis 5) beside the plot frame.
    int legend = 0;
    for (const ElementRec& e : chart.Elements())
        if (e.series == 5 || e.partId == kPartGraphicElement237 || e.partId == -kPartGraphicElement237)
            ++legend;
    EXPECT_GT(legend, 0);
}

TEST(ScriptedTypes, IntensityScatterNeedsTheColourBarTicks)
{
    BuiltChart chart;
    ASSERT_EQ(BuildWithSets(chart, kChartTypeIntensityScatter, 3), noErr);
    // The built chart stored the colour bar's ticks: the 16-bit count, then 12 bytes a tick.
    std::vector<char> stored(1000, 0);
    ASSERT_LE(GetFormat(int16_t(-kPartTickListItem), 5, 0, stored.data(), int32_t(stored.size())), 0);
    uint16_t count = 0;
    std::memcpy(&count, stored.data(), sizeof count);
    EXPECT_GT(count, 1);
    Handle list = chart.record.formatList;
    const int32_t part = GetItemOffset(list, 0, int16_t(-kPartTickListItem));
    ASSERT_NE(part, 0);
    EXPECT_EQ(GetItemSize(list, part, 5), 2 + 12 * int32_t(count));

    // Without axis 5 in the tick list the build fails with the list error before making any element.
    Handle saved = theTickList;
    theTickList = NewListHandle(kListKindBS);
    theFormatList = chart.record.formatList;
    theEHH = chart.table;
    const int16_t before = int16_t(chart.Elements().size());
    EXPECT_EQ(BuildIntensityScatterChart(), kListNoItem);
    EXPECT_EQ(int16_t(chart.Elements().size()), before);
    DisposeHandle(theTickList);
    theTickList = saved;
}

}  // namespace
