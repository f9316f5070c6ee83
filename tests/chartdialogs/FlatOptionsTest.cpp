// FlatOptionsTest.cpp - the options of lines, areas, hi-lo, pies, scatter and polar charts and the colour
// ramp, as a user works them: what each box does to the chart's records and script, which boxes go dim
// with which, and the values the Part's figures name.
#include "tests/chartdialogs/DialogPictures.h"

#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypeChange.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "core/SparseList.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chart/types2d/MultiPies.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/Alerts.h"
#include "shell/preferences/Preferences.h"
#include "tests/support/PackedFields.h"

#include <cstdlib>

namespace {

using namespace dialog_test;


GeneralRec General(const DialogChart& chart)
{
    SetFormatGlobals(chart.chartId);
    GeneralRec general{};
    EXPECT_LE(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    return general;
}

void SetGeneralFlags(const DialogChart& chart, uint32_t set, uint32_t clear)
{
    SetFormatGlobals(chart.chartId);
    GeneralRec general = theGeneral;
    general.flags = (general.flags | set) & ~clear;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    theGeneral = general;
}

// Whether the chart's script runs operation op: its last entry of that operation is enabled. -1 when the
// script has no such entry.
int ScriptRuns(const DialogChart& chart, int32_t op)
{
    SetFormatGlobals(chart.chartId);
    Handle script = GetChartScriptHandle(theChartType, 0, 0);
    int answer = -1;
    for (int32_t i = 0; i < ScriptEntryCount(script); ++i)
        if (std::abs(GetScriptEntry(script, i).op) == op)
            answer = GetScriptEntry(script, i).op > 0 ? 1 : 0;
    DisposeHandle(script);
    return answer;
}

const Entry kLine = [](DocWindow w) { return LineStepAreaOptionsDialog(0, w, 0); };
const Entry kHilo = [](DocWindow w) { return HiloOptionsDialog(0, w, 0); };
const Entry kPie = [](DocWindow w) { return PieOptionsDialog(0, w, 0); };
const Entry kScatter = [](DocWindow w) { return ScatterOptionsDialog(0, w, 0); };
const Entry kPolar = [](DocWindow w) { return PolarOptionsDialog(0, w, 0); };

// Filled lines on a chart drawn with depth: OK turns the depth off and the filled-lines operation on.
TEST(LineOptions, FilledLinesClearTheDepthAndRunTheirOperation)
{
    DialogChart chart(kChartTypeLine);
    ASSERT_GE(chart.index, 0);
    SetGeneralFlags(chart, kGeneralFlagDepth, 0);
    ASSERT_NE(ScriptRuns(chart, kScriptOpFilledLines), 1);
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kLine, HeadlessModal().Command(kSnapCommand).ClickItem(12).Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_FALSE(snaps[0].Hidden(14)) << "the depth placement button with depth";
    EXPECT_TRUE(snaps[1].Disabled(9)) << "filled lines bridge no gaps";
    EXPECT_FALSE(General(chart).flags & kGeneralFlagDepth);
    EXPECT_EQ(Part<uint32_t>(chart, kPartLineOptions) & 0x1, 1u);
    EXPECT_EQ(ScriptRuns(chart, kScriptOpFilledLines), 1);
}

// Connect points off: the bridge-gaps box opens at 0 and dim in the line and hi-lo dialogs, and OK clears
// the flag.
TEST(LineOptions, ConnectPointsOffClearsBridgedGaps)
{
    struct Case {
        int16_t type;
        Entry open;
        int16_t connect, bridge;
    };
    for (const Case& c : {Case{kChartTypeLine, kLine, 11, 9}, Case{kChartTypeHiLo, kHilo, 9, 15}}) {
        DialogChart chart(c.type);
        ASSERT_GE(chart.index, 0) << c.type;
        SetGeneralFlags(chart, kGeneralFlagJoinGaps, kGeneralFlagConnectPoints);
        DialogSnapshots snaps;
        EXPECT_EQ(RunOptions(chart, c.open, HeadlessModal().Command(kSnapCommand).ClickItem(1)), 1) << c.type;
        ASSERT_EQ(snaps.size(), 1u);
        EXPECT_EQ(snaps[0].Value(c.bridge), 0) << c.type;
        EXPECT_TRUE(snaps[0].Disabled(c.bridge)) << c.type;
        EXPECT_FALSE(General(chart).flags & kGeneralFlagJoinGaps) << c.type;
    }
}

// Hide borders alone counts as an edit; the hole keeps its size while the donut is off; the reference angle
// is stored as typed.
TEST(PieOptions, BordersHoleAndAngle)
{
    DialogChart chart(kChartTypePie);
    ASSERT_GE(chart.index, 0);
    PieOptionsRec pie = Part<PieOptionsRec>(chart, kPartPieOptions);
    pie.options = 0x1;   // a donut
    pie.holeSize.value = 35;
    SetPart(chart, kPartPieOptions, pie);
    EXPECT_EQ(RunOptions(chart, kPie, HeadlessModal().ClickItem(12).Return()), 1) << "the borders box alone changed the chart";
    EXPECT_EQ(Part<PieOptionsRec>(chart, kPartPieOptions).options, 0x1 | 0x4);

    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kPie, HeadlessModal().ClickItem(8).Command(kSnapCommand).Type("-45").Return()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_TRUE(snaps[0].Disabled(10)) << "no hole without the donut";
    const PieOptionsRec saved = Part<PieOptionsRec>(chart, kPartPieOptions);
    EXPECT_EQ(saved.options & 0x1, 0);
    EXPECT_EQ(+saved.holeSize.value, 35) << "kept";
    EXPECT_EQ(saved.referenceAngle.value, -45);
}

// A stacked pie offers the label direction and no sum, and its menu goes with the dialog.
TEST(PieOptions, AStackedPieOffersTheLabelDirection)
{
    DialogChart chart(kChartTypeStackedPie);
    ASSERT_GE(chart.index, 0);
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kPie, HeadlessModal().Command(kSnapCommand).ChoosePopupItem(7, 4).Command(kSnapCommand)
                                          .Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[1].Value(7), 4);
    EXPECT_FALSE(snaps[0].Disabled(7));
    EXPECT_TRUE(snaps[0].Disabled(9));
    EXPECT_EQ(Part<PieOptionsRec>(chart, kPartPieOptions).labelDirection, 3);
    EXPECT_EQ(GetMenuHandle(kPieLabelDirectionMenu), MenuRef()) << "the menu left with the dialog";
}

// The drop-line boxes decide whether the drop-lines operation runs; connect off dims bridge gaps but keeps
// its value; only intensity scatters offer the ramp.
TEST(ScatterOptions, DropLinesRunTheirOperation)
{
    DialogChart chart(kChartTypeScatter);
    ASSERT_GE(chart.index, 0);
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kScatter, HeadlessModal().Command(kSnapCommand).ClickItem(14).Return()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_TRUE(snaps[0].Disabled(19)) << "no ramp on a plain scatter";
    EXPECT_EQ(Part<uint16_t>(chart, kPartDropLinesInfo) & 0x3, 0x2);
    EXPECT_EQ(ScriptRuns(chart, kScriptOpDropLines), 1);
    EXPECT_EQ(RunOptions(chart, kScatter, HeadlessModal().ClickItem(14).Return()), 1);
    EXPECT_EQ(Part<uint16_t>(chart, kPartDropLinesInfo) & 0x3, 0);
    EXPECT_EQ(ScriptRuns(chart, kScriptOpDropLines), 0);

    SetGeneralFlags(chart, kGeneralFlagJoinGaps | kGeneralFlagConnectPoints, 0);
    EXPECT_EQ(RunOptions(chart, kScatter, HeadlessModal().ClickItem(6).Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_TRUE(snaps[1].Disabled(10));
    EXPECT_TRUE(General(chart).flags & kGeneralFlagJoinGaps) << "kept while dim";
    EXPECT_FALSE(General(chart).flags & kGeneralFlagConnectPoints);
}

// An angle axis from 0 to 270 offers the partial-circle places, 0 to 360 does not; data only touches no
// other box.
TEST(PolarOptions, APartialCircleOffersItsLabelPlaces)
{
    DialogChart chart(kChartTypePolar);
    ASSERT_GE(chart.index, 0);
    for (double end : {270.0, 360.0}) {
        AxisRec angle = chart.Axis(1);
        angle.alpha.value = 0;
        angle.omega.value = end;
        chart.SetAxis(1, angle);
        DialogSnapshots snaps;
        RunOptions(chart, kPolar, HeadlessModal().Command(kSnapCommand).ClickItem(14).Command(kSnapCommand).Escape());
        ASSERT_EQ(snaps.size(), 2u);
        EXPECT_EQ(!snaps[0].Disabled(11) && !snaps[0].Disabled(12), end < 360) << end;
        for (int16_t n : {6, 7, 8, 9, 15, 16, 17, 18})
            EXPECT_EQ(snaps[1].Value(n), snaps[0].Value(n)) << n;
    }
}

// ---- The colour ramp ----

int16_t RunRamp(DialogChart& chart, const HeadlessModal& script)
{
    HeadlessResetModalScripts();
    OKAlert(0);
    HeadlessScriptModal(script);
    SetFormatGlobals(chart.chartId);
    const int16_t answer = ContourRampDialog();
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    return answer;
}

// The secondary ramp off: its colours dim. A split typed beyond 1e300 is stored as 1e300 with message 10;
// text that is no number is refused at OK and nothing is stored; the preferences' option word is the same
// after the previews drew.
TEST(ContourRamp, TheSplitIsBoundedAndBadTextRefused)
{
    DialogChart chart(kChartTypeColumn);   // the ramp's record is edited as it stands
    ASSERT_GE(chart.index, 0);
    ContourRampRec ramp{};
    ramp.primaryFill = 5;
    ramp.primaryBack = 2;
    ramp.secondaryFill = 7;
    ramp.secondaryBack = 3;
    ramp.split.value = 10;
    SetPart(chart, kPartContourRamp, ramp);
    const uint32_t prefsWere = currentPrefs ? (**currentPrefs).optionFlags : 0;
    DialogSnapshots snaps;
    EXPECT_EQ(RunRamp(chart, HeadlessModal().Command(kSnapCommand).ClickItem(5).Command(kSnapCommand)
                                 .Type("2e300").Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_TRUE(snaps[0].Disabled(6) && snaps[0].Disabled(7));
    EXPECT_FALSE(snaps[1].Disabled(6) || snaps[1].Disabled(7));
    EXPECT_NE(LastUnshownAlertText().find("within the allowed range"), std::string::npos) << LastUnshownAlertText();
    const ContourRampRec stored = Part<ContourRampRec>(chart, kPartContourRamp);
    EXPECT_EQ(+stored.split.value, 1e300);
    EXPECT_EQ(stored.flags & kRampTwoRuns, kRampTwoRuns);
    if (currentPrefs) {
        EXPECT_EQ(test_support::Unpacked((**currentPrefs).optionFlags), prefsWere);
    }

    const std::string before = chart.FormatBytes();
    EXPECT_EQ(RunRamp(chart, HeadlessModal().Type("abc").Return().Command(kSnapCommand).Escape()), 1);
    EXPECT_EQ(snaps.size(), 3u) << "the dialog stayed open after OK";
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "") << "Cancel stored nothing";
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[1].picture, "tests/chartdialogs/golden/contour-ramp-dialog.png");
    EXPECT_TRUE(picture.matches) << picture.message;
}

}  // namespace

namespace {

using namespace dialog_test;

const Entry kBubble = [](DocWindow w) { return BubbleOptionsDialog(0, w, 0); };
const Entry kMultiPie = [](DocWindow w) { return MultiPieOptionsDialog(0, w, 0); };
const Entry kSpider = [](DocWindow w) { return SpiderOptionsDialog(0, w, 0); };

// The size legend's axis line turns a quarter about its centre when its orientation changes, and stays
// when it already lies that way.
TEST(BubbleOptions, TheLegendAxisLineTurnsWithTheOrientation)
{
    BubbleOptionsRec bubbles{};
    bubbles.legendAxisLine = LargeRectRec{100, 0, 100, 200};
    bubbles.legendFlags = 0;   // vertical
    AdjustAxisPosition(&bubbles);
    EXPECT_EQ(bubbles.legendAxisLine.top, 0);
    EXPECT_EQ(bubbles.legendAxisLine.left, 100);
    EXPECT_EQ(bubbles.legendAxisLine.bottom, 200);
    EXPECT_EQ(bubbles.legendAxisLine.right, 100);
    AdjustAxisPosition(&bubbles);
    EXPECT_EQ(bubbles.legendAxisLine.top, 0) << "already vertical";
    bubbles.legendFlags = 0x1;
    AdjustAxisPosition(&bubbles);
    EXPECT_EQ(bubbles.legendAxisLine.top, 100);
    EXPECT_EQ(bubbles.legendAxisLine.bottom, 100);
    EXPECT_EQ(bubbles.legendAxisLine.left, 0);
    EXPECT_EQ(bubbles.legendAxisLine.right, 200);
}

// No size legend stores 0x10 with 0x2 and opens again with every layout control dim; sample bubbles fit
// the frame.
TEST(BubbleOptions, NoSizeLegendDimsTheLayout)
{
    DialogChart chart(63);   // a segmentation chart keeps the same bubble record for its size legend
    ASSERT_GE(chart.index, 0);
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kBubble, HeadlessModal().ClickItem(12).Command(kSnapCommand).ClickItem(17).Return()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(19), 1) << "samples fit the frame";
    EXPECT_FALSE(snaps[0].Disabled(16));
    EXPECT_EQ(Part<BubbleOptionsRec>(chart, kPartBubbleOptions).legendFlags & 0x12, 0x12u);
    RunOptions(chart, kBubble, HeadlessModal().Command(kSnapCommand).Escape());
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[1].Value(17), 1);
    for (int16_t n : {15, 14, 13, 9, 10, 7, 19, 16})
        EXPECT_TRUE(snaps[1].Disabled(n)) << n;
}

// The automatic length is the square root of the series count, shown at once; typing a length turns the
// automatic length off.
TEST(MultiPieOptions, AutomaticLengthAndATypedOne)
{
    DialogChart chart(kChartTypeMultiPie);
    ASSERT_GE(chart.index, 0);
    MultiPieOptionsRec multi = Part<MultiPieOptionsRec>(chart, kPartMultiPieOptions);
    multi.flags &= ~0x8u;
    multi.gridLength = 7;
    SetPart(chart, kPartMultiPieOptions, multi);
    DialogSnapshots snaps;
    RunOptions(chart, kMultiPie, HeadlessModal().ClickItem(12).Command(kSnapCommand).Escape());
    ASSERT_EQ(snaps.size(), 1u);
    SetFormatGlobals(chart.chartId);
    MultiPieOptionsRec automatic = multi;
    MultiPieSetAutoLength(&automatic);
    EXPECT_EQ(snaps[0].Counter(13), automatic.gridLength);
    EXPECT_EQ(Part<MultiPieOptionsRec>(chart, kPartMultiPieOptions).gridLength, 7) << "Cancel took it back";

    multi.flags |= 0x8;
    SetPart(chart, kPartMultiPieOptions, multi);
    EXPECT_EQ(RunOptions(chart, kMultiPie, HeadlessModal().ClickItem(13).Key(kVK_Delete).Type("4").Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[1].Value(12), 0);
    const MultiPieOptionsRec typed = Part<MultiPieOptionsRec>(chart, kPartMultiPieOptions);
    EXPECT_EQ(typed.flags & 0x8, 0u);
    EXPECT_EQ(typed.gridLength, 4);
}

// Lengths show in whole points: 1400 left alone stays 1400; 5 typed is stored as 1280. Data only clears the
// pieces it hides, and turning one on again clears data only.
TEST(SpiderOptions, LengthsInPointsAndDataOnly)
{
    DialogChart chart(kChartTypeSpider);
    ASSERT_GE(chart.index, 0);
    SpiderOptionsRec spider = Part<SpiderOptionsRec>(chart, kPartSpiderOptions);
    spider.groupTickHalfLength = 1400;
    spider.labelGap = 1400;
    SetPart(chart, kPartSpiderOptions, spider);
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kSpider, HeadlessModal().Key(kVK_Tab).Key(kVK_Tab).Key(kVK_Delete).Type("5").ClickItem(5).Command(kSnapCommand)
                                             .ClickItem(21).Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Counter(13), 5);
    for (int16_t n : {12, 18, 27, 25, 22, 21, 20})
        EXPECT_EQ(snaps[0].Value(n), 0) << n;
    EXPECT_EQ(snaps[1].Value(5), 0);
    const SpiderOptionsRec saved = Part<SpiderOptionsRec>(chart, kPartSpiderOptions);
    EXPECT_EQ(saved.groupTickHalfLength, 1400) << "untouched";
    EXPECT_EQ(saved.labelGap, 1280);
}

}  // namespace

namespace {

using namespace dialog_test;

// A chart without a legend record shows the legend's defaults, 20 by 20 points and no gap; an edit and OK
// store the record. A stored width that is no whole number of points is kept while its counter is left alone.
TEST(LegendOptions, AMissingRecordShowsTheDefaultsAndOKStoresIt)
{
    DialogChart chart(kChartTypeColumn);
    ASSERT_GE(chart.index, 0);
    SetFormatGlobals(chart.chartId);
    ClearListItem(theFormatList, 0, kPartLegendInfo96);
    const Entry legend = [](DocWindow w) { return LegendOptionsDialog(0, w, 0); };
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, legend, HeadlessModal().Command(kSnapCommand).ClickItem(7).Return()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Counter(10), 20);
    EXPECT_EQ(snaps[0].Counter(11), 20);
    EXPECT_EQ(snaps[0].Counter(14), 0);
    LegendInfoRec stored = Part<LegendInfoRec>(chart, kPartLegendInfo96);
    EXPECT_EQ(test_support::Unpacked(stored.keyWidth), 20 * 256);
    EXPECT_EQ(test_support::Unpacked(stored.keyHeight), 20 * 256);
    EXPECT_EQ(stored.spacing, 0);
    EXPECT_TRUE(General(chart).flags & kGeneralFlagReverseLegend);

    stored.keyWidth = 5000;   // 19.53 points
    SetPart(chart, kPartLegendInfo96, stored);
    EXPECT_EQ(RunOptions(chart, legend, HeadlessModal().ClickItem(7).Return()), 1);
    EXPECT_EQ(test_support::Unpacked(Part<LegendInfoRec>(chart, kPartLegendInfo96).keyWidth), 5000);
}

}  // namespace

namespace {

using namespace dialog_test;

// An intensity scatter's options offer the colour ramp: its button opens the ramp dialog over them, whose
// change the options' Cancel takes back.
TEST(ScatterOptions, AnIntensityScatterOpensItsRamp)
{
    DialogChart chart(kChartTypeScatter);
    ASSERT_GE(chart.index, 0);
    ASSERT_EQ(ChangeChartType(chart.chartId, 75), noErr);
    ContourRampRec ramp{};
    ramp.flags = kRampTwoRuns;
    ramp.split.value = 10;
    SetPart(chart, kPartContourRamp, ramp);
    const std::string before = chart.FormatBytes();
    DialogSnapshots snaps;
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).ClickItem(19).Escape());
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).ClickItem(5).Return());
    EXPECT_EQ(ScatterOptionsDialog(0, chart.Window(), 0), 0) << "cancelled: nothing to draw again";
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_FALSE(snaps[0].Disabled(19));
    EXPECT_EQ(snaps[1].title, "Intensity Colours");
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "") << "the options' Cancel took the ramp back";
}

}  // namespace
