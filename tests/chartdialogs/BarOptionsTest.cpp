// BarOptionsTest.cpp - the bar and column options and the bar placement dialog as a user works them:
// percentage stacking fixes the value axis at 0 to 1 and gives it back its automatic ends, and excludes
// separate negative stacking; the placement's gaps typed, refused out of range and dragged on the diagram.
#include "tests/chartdialogs/DialogPictures.h"

#include "chart/derived/ErrorBars.h"
#include "chart/engine/ChartTypeChange.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/Alerts.h"
#include "tests/support/ElementDump.h"
#include "tests/support/PackedFields.h"

#include <cmath>

namespace {

using namespace dialog_test;

int16_t ValueAxisOf(const DialogChart& chart)
{
    ChartStuffRec stuff{};
    EXPECT_TRUE(GetChartStuff(&stuff, chart.chartId));
    return GetValueAxisIndex(&stuff, 0);
}

uint32_t GeneralFlags(const DialogChart& chart)
{
    SetFormatGlobals(chart.chartId);
    GeneralRec general{};
    EXPECT_LE(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    return general.flags;
}

int16_t RunBarOptions(DialogChart& chart, const HeadlessModal& script)
{
    HeadlessResetModalScripts();
    OKAlert(0);
    HeadlessScriptModal(script);
    const int16_t answer = BarColumnOptionsDialog(kDialogLevelChart, chart.Window(), 0);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    return answer;
}

// The stacked column route (a new stacked chart stacks its negative values apart): Percent on fixes the value axis at 0 to 1 with its automatic ends off and the
// stacks drawn as shares; Percent off makes both ends automatic again. While Percent is on the negative
// stacking box is off and dim.
TEST(BarOptions, PercentFixesTheValueAxisAndOffGivesItsAutomaticEndsBack)
{
    DialogChart chart(kChartTypeStackedColumn);
    ASSERT_GE(chart.index, 0);
    const int16_t axis = ValueAxisOf(chart);
    ASSERT_NE(axis, 0);
    DialogSnapshots snaps;
    EXPECT_EQ(RunBarOptions(chart, HeadlessModal().ClickItem(8).ClickItem(5).Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_TRUE(snaps[0].Disabled(8)) << "negative stacking excluded";
    EXPECT_EQ(snaps[0].Value(8), 0);
    EXPECT_TRUE(GeneralFlags(chart) & kGeneralFlagPercent);
    AxisRec fixed = chart.Axis(axis);
    EXPECT_EQ(fixed.flags & (kAxisFlagAutoAlpha | kAxisFlagAutoOmega), 0u);
    EXPECT_EQ(fixed.alpha.value, 0);
    EXPECT_EQ(+fixed.omega.value, 1);
    EXPECT_EQ(test_support::Unpacked(fixed.unreversedAlpha.value), 0);
    EXPECT_EQ(test_support::Unpacked(fixed.unreversedOmega.value), 1);
    ASSERT_TRUE(ShowTheChart(chart.Window()));
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(chart.Picture(), "tests/chartdialogs/golden/stacked-percent-chart.png");
    EXPECT_TRUE(picture.matches) << picture.message;

    EXPECT_EQ(RunBarOptions(chart, HeadlessModal().ClickItem(5).Return()), 1);
    EXPECT_FALSE(GeneralFlags(chart) & kGeneralFlagPercent);
    EXPECT_EQ(chart.Axis(axis).flags & (kAxisFlagAutoAlpha | kAxisFlagAutoOmega),
              uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega));
}

// Negative stacking on dims Percent the same way (so it opens on a new stacked chart), and off gives it
// back; an untouched Percent box leaves a hand-set axis alone.
TEST(BarOptions, NegativeStackingExcludesPercentAndAnUntouchedBoxLeavesTheAxis)
{
    DialogChart chart(kChartTypeStackedColumn);
    const int16_t axis = ValueAxisOf(chart);
    AxisRec manual = chart.Axis(axis);
    manual.flags &= ~uint32_t(kAxisFlagAutoOmega);
    manual.omega.value = manual.unreversedOmega.value = 250;
    chart.SetAxis(axis, manual);
    DialogSnapshots snaps;
    EXPECT_EQ(RunBarOptions(chart, HeadlessModal().Command(kSnapCommand).ClickItem(8).Command(kSnapCommand)
                                       .ClickItem(16).Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Value(8), 1);
    EXPECT_TRUE(snaps[0].Disabled(5));
    EXPECT_FALSE(snaps[1].Disabled(5));
    EXPECT_FALSE(GeneralFlags(chart) & kGeneralFlagStackNonPositive);
    EXPECT_TRUE(GeneralFlags(chart) & kGeneralFlagGuideLines);
    EXPECT_EQ(test_support::Unpacked(chart.Axis(axis).omega.value), 250);
    EXPECT_FALSE(chart.Axis(axis).flags & kAxisFlagAutoOmega);
}

// What each kind of bar chart offers: cakes no percentage, the stacked cake and floating stacks no
// stacking radios, only segmentation charts a size legend.
TEST(BarOptions, EachBarTypeOffersItsOwnBoxes)
{
    struct Case {
        int16_t type;
        bool percent, radios, sizeLegend;
    };
    for (const Case& c : {Case{kChartTypeColumn, true, false, false}, Case{kChartTypeStackedColumn, false, true, false},   // negatives stacked apart
                          Case{kChartTypeCake, false, false, false}, Case{kChartTypeStackedCake, false, false, false},
                          Case{63, true, false, true}}) {
        DialogChart chart(c.type);
        ASSERT_GE(chart.index, 0) << c.type;
        DialogSnapshots snaps;
        EXPECT_EQ(RunBarOptions(chart, HeadlessModal().Command(kSnapCommand).Escape()), 0) << c.type;
        ASSERT_EQ(snaps.size(), 1u) << c.type;
        EXPECT_EQ(!snaps[0].Disabled(5), c.percent) << c.type;
        EXPECT_EQ(!snaps[0].Disabled(12) && !snaps[0].Disabled(13), c.radios) << c.type;
        EXPECT_EQ(!snaps[0].Disabled(15), c.sizeLegend) << c.type;
    }
}

// Data only clears frame and legend; a legend box turned on clears data only.
TEST(BarOptions, DataOnlyAndTheLegendExcludeEachOther)
{
    DialogChart chart(kChartTypeColumn);
    DialogSnapshots snaps;
    RunBarOptions(chart, HeadlessModal().ClickItem(7).ClickItem(6).Command(kSnapCommand).ClickItem(14)
                             .Command(kSnapCommand).Escape());
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Value(6), 1);
    EXPECT_EQ(snaps[0].Value(7), 0);
    EXPECT_EQ(snaps[0].Value(14), 0);
    EXPECT_EQ(snaps[1].Value(14), 1);
    EXPECT_EQ(snaps[1].Value(6), 0);
}

// ---- Bar placement ----

// The bar width the layout gives, as the bar builder computes it.
double BarWidth(int32_t span, int16_t n, int16_t g, int16_t c)
{
    return span / (n + (n - 1) * g / 100.0 + c / 100.0);
}

// The inverses give back the gaps a layout was made from, and the gap unchanged where the layout cannot be
// inverted: one bar, or no width.
TEST(BarPlacementLayout, TheInversesGiveBackTheGaps)
{
    struct Case {
        int32_t span;
        int16_t n, g, c;
    };
    // Slots whose bars are whole pixels wide.
    for (const Case& k : {Case{160, 3, 0, 100}, Case{300, 2, -50, 100}, Case{360, 5, 25, 0}, Case{540, 4, 100, 200},
                          Case{300, 2, -100, 50}, Case{1400, 2, 1000, 200}}) {
        const double w = BarWidth(k.span, k.n, k.g, k.c);
        ASSERT_EQ(w, std::trunc(w)) << k.span;
        EXPECT_NEAR(GetSeriesGapFromSides(k.span, k.n, k.c, int32_t(w), 0), k.g, 1) << k.span << " " << k.n;
        EXPECT_NEAR(GetCategoryGapFromSides(k.span, k.n, k.g, int32_t(w * k.c / 100), 0), k.c, 1) << k.span;
    }
    EXPECT_EQ(GetSeriesGapFromSides(159, 1, 100, 40, 77), 77) << "one bar: no series gap to find";
    EXPECT_EQ(GetSeriesGapFromSides(159, 3, 100, 0, -12), -12) << "no width";
    EXPECT_EQ(GetCategoryGapFromSides(159, 2, -100, 40, 33), 33) << "overlapping bars of no width";
}

int16_t RunPlacement(DialogChart& chart, const HeadlessModal& script)
{
    HeadlessResetModalScripts();
    OKAlert(0);
    HeadlessScriptModal(script);
    SetFormatGlobals(chart.chartId);
    gl_currentLevel = kDialogLevelChart;
    const int16_t answer = BarPlacementDialog(kDialogLevelChart, chart.Window(), 4, 0, 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    return answer;
}

BarPlacementRec Placement(const DialogChart& chart)
{
    SetFormatGlobals(chart.chartId);
    BarPlacementRec record{};
    EXPECT_LE(GetFormat(kPartBarPlacement72, 0, 0, &record, sizeof record), 0);
    return record;
}

// 2000 typed draws as 1000 at once; OK refuses it with the range alert and nothing is stored.
TEST(BarPlacementDialog, ATypedGapBeyondTheRangeDrawsAtTheLimitAndIsRefused)
{
    DialogChart chart(kChartTypeColumn);
    const BarPlacementRec before = Placement(chart);
    DialogSnapshots snaps;
    EXPECT_EQ(RunPlacement(chart, HeadlessModal().Type("2000").Command(kSnapCommand).Return().Command(kSnapCommand)
                                      .Escape()), 0);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Counter(6), 1000);
    EXPECT_NE(LastUnshownAlertText().find("within the allowed range"), std::string::npos) << LastUnshownAlertText();
    EXPECT_EQ(Placement(chart).categoryGap, before.categoryGap);
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[0].picture, "tests/chartdialogs/golden/placement-columns-1000.png");
    EXPECT_TRUE(picture.matches) << picture.message;
}

// A gap beyond the range in a document shows at the limit; OK without an edit writes it back unchanged.
TEST(BarPlacementDialog, AStoredGapBeyondTheRangeIsShownAtTheLimitAndKept)
{
    DialogChart chart(kChartTypeColumn);
    SetFormatGlobals(chart.chartId);
    BarPlacementRec stored{-300, 2000};
    ASSERT_LE(SetFormat(kPartBarPlacement72, 0, 0, &stored, sizeof stored), 0);
    DialogSnapshots snaps;
    EXPECT_EQ(RunPlacement(chart, HeadlessModal().Command(kSnapCommand).Return()), 0);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Counter(6), 1000);
    EXPECT_EQ(snaps[0].Counter(8), -100);
    EXPECT_EQ(Placement(chart).categoryGap, 2000);
    EXPECT_EQ(Placement(chart).barGap, -300);
}

// The live diagram of each kind of chart: steps for lines, candles for candle charts.
TEST(BarPlacementDialog, TheDiagramDrawsTheChartsKind)
{
    struct Case {
        int16_t type;
        const char* golden;
    };
    for (const Case& c : {Case{kChartTypeLine, "tests/chartdialogs/golden/placement-steps.png"},
                          Case{46, "tests/chartdialogs/golden/placement-candles.png"},
                          Case{45, "tests/chartdialogs/golden/placement-whiskers.png"}}) {
        // Columns turned into the kind: the fixture's cells hold no high and low values to make one from.
        DialogChart chart(kChartTypeColumn);
        ASSERT_EQ(ChangeChartType(chart.chartId, c.type), noErr) << c.type;
        DialogSnapshots snaps;
        RunPlacement(chart, HeadlessModal().Command(kSnapCommand).Escape());
        ASSERT_EQ(snaps.size(), 1u) << c.type;
        const render_support::GoldenResult picture = render_support::CompareWithGolden(snaps[0].picture, c.golden);
        EXPECT_TRUE(picture.matches) << picture.message;
    }
}

// One bar per slot (a histogram): no series gap, and no series draggers to take.
TEST(BarPlacementDialog, OneBarASlotOffersNoSeriesGap)
{
    DialogChart chart(kChartTypeHistogram);
    ASSERT_GE(chart.index, 0);
    DialogSnapshots snaps;
    RunPlacement(chart, HeadlessModal().Command(kSnapCommand).Escape());
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_TRUE(snaps[0].Disabled(8));
    EXPECT_TRUE(snaps[0].Disabled(9));
}

// The right category handle of the fixture's two columns a slot (gaps 0 and 100) dragged right: one pixel narrows the category
// gap to what the inverse of the drawn layout gives for a gap 2 pixels narrower; ten pixels narrow it
// further, the handle staying under the pointer. OK stores what the counter shows.
TEST(BarPlacementDialog, DraggingTheCategoryHandleSetsTheGapTheLayoutGives)
{
    const Rect diagram = {50, 40, 170, 210};   // item 5 of the dialog
    const int32_t L = diagram.left + 5, span = (diagram.right - 6) - L;
    const int16_t n = 2;
    const double w = BarWidth(span, n, 0, 100);
    const int32_t firstLeft = int32_t(L + 0.5 * w), barWidth = int32_t(firstLeft + w) - firstLeft;
    const int16_t afterOne = int16_t(std::trunc((barWidth - 2) / ((span - (barWidth - 2)) / double(n)) * 100));
    for (int16_t pixels : {int16_t(1), int16_t(10)}) {
        DialogChart chart(kChartTypeColumn);
        ASSERT_EQ(Placement(chart).categoryGap, 100);
        DialogSnapshots snaps;
        RunPlacement(chart, HeadlessModal().Command(kSnapCommand).Escape());
        Rect handles[4];
        BarPlacementDraggers(handles);
        const Point from = {int16_t((handles[1].top + handles[1].bottom) / 2 - diagram.top),
                            int16_t((handles[1].left + handles[1].right) / 2 - diagram.left)};
        const int16_t releasedAt = int16_t(from.h + pixels + diagram.left);
        EXPECT_EQ(RunPlacement(chart, HeadlessModal().Drag(5, from, Point{from.v, int16_t(from.h + pixels)})
                                          .Command(kSnapCommand).Return()), 1) << pixels;
        ASSERT_EQ(snaps.size(), 2u);
        const int16_t stored = Placement(chart).categoryGap;
        EXPECT_EQ(snaps[1].Counter(6), stored) << "the counter followed the drag";
        BarPlacementDraggers(handles);
        if (pixels == 1) {
            EXPECT_EQ(stored, afterOne);
            EXPECT_EQ(stored, GetCategoryGapFromSides(span, n, 0, barWidth - 2, 0));
        } else {
            EXPECT_LT(stored, afterOne);
            EXPECT_NEAR((handles[1].left + handles[1].right) / 2, releasedAt, 3) << "the handle under the pointer";
        }
    }
}

}  // namespace
