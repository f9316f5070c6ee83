// ChartGoldensTest.cpp - four bar, line and scatter charts drawn to 800 x 600-pixel pictures and compared with
// the reference pictures kept in tests/chart/golden/: clustered columns with value labels and guides, stacked
// bars with negative values and depth, columns with a step-line overlay on a broken value axis, and a scatter
// chart with drop lines and error bars. The comparison lets anti-aliasing and hinting change and catches a
// moved, missing or recoloured shape; every text of a picture must stand out from what it is drawn on.
// CORVANTINE_UPDATE_GOLDENS=1 writes the pictures as the new goldens.
#include "chart/derived/ErrorBars.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "tests/chart/types2d/BoxCharts.h"
#include "tests/chart/types2d/ChartGoldens.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/chart/types2d/PageCharts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::ResourcedPageChart;
using test_support::SetGeneralFlags;
using test_support::SheetCell;

TEST(ChartGoldens, ClusteredColumnsWithValueLabelsAndGuides)
{
    ResourcedPageChart chart;
    ASSERT_EQ(chart.Build(kChartTypeColumn, {{3, 5, 2}, {4, 6, 3}, {2, 4, 5}, {5, 3, 4}}), noErr);
    ShowValuesRec labels{};
    ASSERT_LE(GetFormat(kPartBarLabels, 0, 0, &labels, sizeof labels), 0);
    labels.position = kShowValueOutside;
    labels.content = 1;
    ASSERT_LE(SetFormat(kPartBarLabels, 0, 0, &labels, sizeof labels), 0);
    for (int16_t s = 1; s <= 3; ++s) {
        BoxRec guide{};
        ASSERT_LE(GetFormat(int16_t(-kPartBox321), s, 0, &guide, sizeof guide), 0);
        guide.shown = 1;
        ASSERT_LE(SetFormat(int16_t(-kPartBox321), s, 0, &guide, sizeof guide), 0);
    }
    SetGeneralFlags(kGeneralFlagGuideLines);
    ASSERT_EQ(chart.Rebuild(), noErr);
    test_support::ExpectMatchesChartGolden(chart, "columns-labels-guides");
}

TEST(ChartGoldens, StackedBarsWithNegativesAndDepth)
{
    ResourcedPageChart chart;
    // A new stacked bar chart stacks values not above zero from the axis downwards.
    ASSERT_EQ(chart.Build(kChartTypeStackedBar, {{3, -2, 2}, {-1, 4, 3}, {2, 3, -3}}), noErr);
    ASSERT_NE(theGeneral.flags & kGeneralFlagStackNonPositive, 0u);
    SetGeneralFlags(kGeneralFlagDepth);
    DepthRec depth{-2048, 2048};   // 8 points up and to the right
    ASSERT_LE(SetFormat(kPartDepth, 0, 0, &depth, sizeof depth), 0);
    ASSERT_EQ(chart.Rebuild(), noErr);
    test_support::ExpectMatchesChartGolden(chart, "stacked-bars-depth");
}

TEST(ChartGoldens, ColumnsWithAStepOverlayOnABrokenValueAxis)
{
    ResourcedPageChart chart;
    // Series 1 and 2 columns, series 3 a step line over them; one column far above the others.
    ASSERT_TRUE(chart.Prepare(kChartTypeColumn, {{2, 3, 2.5}, {4, 5, 4.5}, {3, 19, 3.5}, {5, 4, 5.5}}));
    const OverlayInfoRec overlay{0, kChartTypeStep, 3};
    test_support::StoreBefore(chart, kPartOverlayInfo, 0, overlay);
    GeneralRec overlayGeneral{};
    ASSERT_EQ(GetListItem(chart.record.formatList, 0, kPartGeneral, &overlayGeneral, sizeof overlayGeneral), noErr);
    overlayGeneral.chartType = kChartTypeStep;
    overlayGeneral.flags = (overlayGeneral.flags & kGeneralFlagSpecialColors) | kGeneralFlagLines | kGeneralFlagSteps;
    test_support::StoreBefore(chart, kPartOverlayGeneral, 0, overlayGeneral);
    ASSERT_EQ(MakeNewChart(ResourcedPageChart::kId, chart.window.window, &chart.record, &chart.table), noErr);
    test_support::SetBreak(1, 7, 16);
    ASSERT_EQ(chart.Rebuild(), noErr);
    test_support::ExpectMatchesChartGolden(chart, "columns-step-overlay-broken-axis");
}

TEST(ChartGoldens, ScatterWithDropLinesAndErrorBars)
{
    ResourcedPageChart chart;
    // Two series of (X, Y) pairs.
    test_support::PreparePairs(chart, kChartTypeScatter, kChartTypeScatter,
                               {{1.0, 4.0, 1.5, 1.0}, {2.0, 2.0, 2.5, 3.0}, {3.0, 6.0, 3.5, 2.0}, {4.0, 3.0, 4.5, 5.0}});
    ASSERT_FALSE(HasFatalFailure());
    test_support::StoreBefore(chart, kPartDropLinesInfo, 0, uint16_t(0x3));   // vertical and horizontal drops
    ASSERT_EQ(SynchScriptItems(1, 1, kScriptOpDropLines, kChartTypeScatter, 0), noErr);
    ASSERT_EQ(MakeNewChart(ResourcedPageChart::kId, chart.window.window, &chart.record, &chart.table), noErr);

    GeneralRec general = theGeneral;
    general.flags |= kGeneralFlagErrorBars;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    theGeneral = general;
    ASSERT_EQ(SynchScriptItems(general.flags, kGeneralFlagErrorBars, kScriptOpErrorBars, kChartTypeScatter, 0), noErr);
    ErrorBarValueRec half{};
    half.kind = kErrorBarConstant;
    half.constant.value = 0.5;
    half.flags = kErrorBarFlagAllSeries;
    ErrorBarSettingsRec settings{};
    settings.upper = settings.lower = settings.both = half;
    settings.capLength = 1842;
    ASSERT_LE(SetFormat(-kPartErrorBarInfo2_115, 1, 0, &settings, sizeof settings), 0);
    ASSERT_EQ(chart.Rebuild(), noErr);
    test_support::ExpectMatchesChartGolden(chart, "scatter-droplines-errorbars");
}

}  // namespace
