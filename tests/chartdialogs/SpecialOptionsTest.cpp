// SpecialOptionsTest.cpp - the options of the special chart types as a user works them: ternary corner
// assignments and directions, and what each dialog writes to the chart's records.
#include "tests/chartdialogs/DialogPictures.h"

#include "chart/objects/ChartClass.h"
#include "chart/special/OrgChart.h"
#include "chart/special/OrgTree.h"
#include "chart/special/Table2Chart.h"
#include "chart/special/TernaryFrame.h"
#include "chart/special/VectorCharts.h"
#include "chart/special/Whiskers.h"
#include "chart/engine/ChartTypeChange.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/EventTicks.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/SpecialOptions.h"
#include "framework/Alerts.h"
#include "shell/ChartMenus.h"
#include "tests/chart/special/OrgCharts.h"
#include "tests/support/ElementDump.h"
#include "tests/support/PackedFields.h"
#include "toolbox/display/DisplayInput.h"
#include "toolbox/menus/Menus.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace dialog_test;


GeneralRec General(const DialogChart& chart) { return Part<GeneralRec>(chart, kPartGeneral); }

const std::vector<std::vector<test_support::SheetCell>> kTernarySheet = {{6.0, 3.0, 1.0}, {2.0, 5.0, 3.0}, {1.0, 2.0, 7.0}};

const Entry kTernary = [](DocWindow w) { return TernaryChartOptionsDialog(0, w, 0); };

// The ternary route from the Chart menu: a click in the corner pop-up chooses an assignment, OK stores it
// in part 132 (flags untouched) and the rebuilt chart's corners carry the other columns' titles.
TEST(TernaryOptions, AChosenAssignmentIsStoredAndTheCornersChange)
{
    DialogChart chart(kChartTypeTernary, kTernarySheet);
    ASSERT_GE(chart.index, 0);
    SetPart(chart, kPartTernaryOptions, TernaryOptionsRec{1, kTernaryFlagCornerTitles});
    ASSERT_TRUE(ShowTheChart(chart.Window()));
    const std::string before = test_support::DumpElements(chart.Parts());
    DialogSnapshots snaps;
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).ChoosePopupItem(14, 4).Command(kSnapCommand).Return());
    ChartMenuShell(FOUR_CHAR_CODE("COPT"));
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].title, "Ternary Options");
    EXPECT_EQ(snaps[0].Value(14), 1);
    EXPECT_EQ(snaps[0].Value(16), 1) << "corner titles shown";
    EXPECT_EQ(snaps[1].Value(14), 4);
    const TernaryOptionsRec stored = Part<TernaryOptionsRec>(chart, kPartTernaryOptions);
    EXPECT_EQ(stored.arrangement, 4);
    EXPECT_EQ(test_support::Unpacked(stored.flags), uint32_t(kTernaryFlagCornerTitles));
    ASSERT_TRUE(ShowTheChart(chart.Window()));
    EXPECT_NE(test_support::DumpElements(chart.Parts()), before) << "the axes moved to other sides";
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[1].picture, "tests/chartdialogs/golden/ternary-options-dialog.png");
    EXPECT_TRUE(picture.matches) << picture.message;
    EXPECT_EQ(GetMenuHandle(kTernaryAssignmentMenu), MenuRef()) << "the dialog's menu goes with it";
}

// Every assignment opens as itself and OK stores it back unchanged; a stored value the chart reads as 1
// opens as 1 and is kept.
TEST(TernaryOptions, EachAssignmentOpensAsItselfAndIsKept)
{
    DialogChart chart(kChartTypeTernary, kTernarySheet);
    ASSERT_GE(chart.index, 0);
    for (int16_t stored : {1, 2, 3, 4, 5, 6, 0, 9}) {
        SetPart(chart, kPartTernaryOptions, TernaryOptionsRec{stored, 0x5});
        const std::string bytes = chart.FormatBytes();
        DialogSnapshots snaps;
        EXPECT_EQ(RunOptions(chart, kTernary, HeadlessModal().Command(kSnapCommand).Return()), 0) << stored;
        ASSERT_EQ(snaps.size(), 1u);
        EXPECT_EQ(snaps[0].Value(14), stored >= 1 && stored <= 6 ? stored : 1) << stored;
        EXPECT_EQ(chart.FormatBytes(), bytes) << stored;
    }
}

// The direction radios set or clear general flag 0x20 alone: the axis records stay as they were. The
// boxes map to their flags (item 18 reversed), and Cancel after edits leaves the list byte for byte.
TEST(TernaryOptions, DirectionTouchesOnlyItsFlagAndTheBoxesTheirs)
{
    DialogChart chart(kChartTypeTernary, kTernarySheet);
    ASSERT_GE(chart.index, 0);
    SetPart(chart, kPartTernaryOptions, TernaryOptionsRec{2, 0});
    const AxisRec axes[3] = {chart.Axis(1), chart.Axis(3), chart.Axis(5)};
    const uint32_t general = General(chart).flags;
    ASSERT_FALSE(general & kGeneralFlagAxesSwitched);

    const std::string bytes = chart.FormatBytes();
    EXPECT_EQ(RunOptions(chart, kTernary, HeadlessModal().ClickItem(12).ClickItem(7).ClickItem(16).Escape()), 0);
    EXPECT_EQ(chart.FormatBytes(), bytes) << "Cancel";

    EXPECT_EQ(RunOptions(chart, kTernary, HeadlessModal().ClickItem(12).Return()), 1);
    EXPECT_EQ(test_support::Unpacked(General(chart).flags), general | kGeneralFlagAxesSwitched);
    for (int k = 0; k < 3; ++k)
    {
        const AxisRec now = chart.Axis(int16_t(2 * k + 1));
        EXPECT_EQ(std::memcmp(&now, &axes[k], sizeof now), 0) << "axis " << 2 * k + 1;
    }
    EXPECT_EQ(test_support::Unpacked(Part<TernaryOptionsRec>(chart, kPartTernaryOptions).flags), 0u);

    EXPECT_EQ(RunOptions(chart, kTernary, HeadlessModal().ClickItem(11).ClickItem(7).ClickItem(8).ClickItem(9)
                                       .ClickItem(16).ClickItem(18).Return()), 1);
    EXPECT_EQ(test_support::Unpacked(General(chart).flags), general);
    EXPECT_EQ(test_support::Unpacked(Part<TernaryOptionsRec>(chart, kPartTernaryOptions).flags), 0x1Fu);
    EXPECT_EQ(Part<TernaryOptionsRec>(chart, kPartTernaryOptions).arrangement, 2);
}

}  // namespace

namespace {

const Entry kTable = [](DocWindow w) { return Table2OptionsDialog(0, w, 0); };

// A built table chart of the fixture's sheet: a label row and column, 4 rows and 3 columns.
struct TableChart : DialogChart {
    TableChart() : DialogChart(kChartTypeTable2) {}
    Table2OptionsRec Options() const { return Part<Table2OptionsRec>(*this, kPartTable2Options); }
    // Table row (or column) n's size record, 1 the label line.
    Table2SizeRec Line(bool rows, int16_t n) const
    {
        return n == 1 ? Part<Table2SizeRec>(*this, rows ? kPartTable2Row306 : kPartTable2Col307)
                      : Part<Table2SizeRec>(*this, int16_t(rows ? -kPartTable2Row304 : -kPartTable2Col305), int16_t(n - 1));
    }
    void SetLine(bool rows, int16_t n, const Table2SizeRec& size) const
    {
        if (n == 1)
            SetPart(*this, rows ? kPartTable2Row306 : kPartTable2Col307, size);
        else
            SetPart(*this, int16_t(rows ? -kPartTable2Row304 : -kPartTable2Col305), size, int16_t(n - 1));
    }
};

// Gutters typed with their box checked reach every row: with the row heights free a row grows by the
// gutter's change (6 -> 10 points: 4 points taller), with them kept it stays as high.
TEST(TableOptions, AGutterReachesEveryRowAndKeepsTheHeightsWhenAsked)
{
    for (bool keep : {false, true}) {
        TableChart chart;
        ASSERT_GE(chart.index, 0);
        const Table2OptionsRec options = chart.Options();
        ASSERT_EQ(options.rows, 4);
        std::vector<int32_t> heights;
        for (int16_t n = 1; n <= options.rows; ++n) {
            Table2SizeRec line = chart.Line(true, n);
            line.leading = 1536;
            line.size = 6000 + 256 * n;
            chart.SetLine(true, n, line);
            heights.push_back(line.size);
        }
        if (keep) {
            Table2OptionsRec kept = options;
            kept.flags |= kTable2KeepHeight;
            SetPart(chart, kPartTable2Options, kept);
        }
        DialogSnapshots snaps;
        EXPECT_EQ(RunOptions(chart, kTable, HeadlessModal().Command(kSnapCommand).ClickItem(18).Key(kVK_Tab).Key(kVK_Tab)
                                                .Type("10").Return()), 1) << keep;
        ASSERT_EQ(snaps.size(), 1u);
        EXPECT_EQ(snaps[0].title, "Table Options");
        EXPECT_EQ(snaps[0].Counter(8), 6) << "the rows' common top gutter";
        EXPECT_EQ(snaps[0].Value(25), keep ? 1 : 0);
        for (int16_t n = 1; n <= options.rows; ++n) {
            EXPECT_EQ(chart.Line(true, n).leading, 2560) << n;
            EXPECT_EQ(chart.Line(true, n).size, heights[size_t(n - 1)] + (keep ? 0 : 1024)) << keep << " row " << n;
        }
        EXPECT_EQ((chart.Options().flags & kTable2KeepHeight) != 0, keep);
    }
}

// Columns of different widths show an empty width counter; OK leaves them alone, and only the width box
// checked gives every column the counter's 0.
TEST(TableOptions, DifferentWidthsShowNoWidthAndTheBoxAppliesIt)
{
    TableChart chart;
    ASSERT_GE(chart.index, 0);
    const int16_t columns = chart.Options().columns;
    ASSERT_EQ(columns, 3);
    for (int16_t n = 1; n <= columns; ++n) {
        Table2SizeRec line = chart.Line(false, n);
        line.size = 10000 + 512 * n;
        chart.SetLine(false, n, line);
    }
    // The first opening keeps the table's counts of sized lines for the build; after it an untouched
    // OK leaves the list as it was.
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kTable, HeadlessModal().Command(kSnapCommand).Return()), 0);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Counter(5), 0) << "empty";
    const std::string bytes = chart.FormatBytes();
    EXPECT_EQ(RunOptions(chart, kTable, HeadlessModal().Return()), 0);
    EXPECT_EQ(chart.FormatBytes(), bytes) << "OK untouched";
    EXPECT_EQ(RunOptions(chart, kTable, HeadlessModal().ClickItem(22).Return()), 1);
    for (int16_t n = 1; n <= columns; ++n)
        EXPECT_EQ(chart.Line(false, n).size, 0) << n;
}

// A gutter typed beyond 16383 points holds 16383 at once; OK with the text still reading 20000 alerts and
// keeps the dialog open with 16383 in the field.
TEST(TableOptions, AGutterBeyondItsRangeIsHeldAndOKAlerts)
{
    TableChart chart;
    ASSERT_GE(chart.index, 0);
    const std::string bytes = chart.FormatBytes();
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kTable, HeadlessModal().Key(kVK_Tab).Key(kVK_Tab).Key(kVK_Tab).Type("20000").Command(kSnapCommand).Return()
                                            .Command(kSnapCommand).Escape()), 0);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].focus, 9);
    EXPECT_EQ(snaps[0].Counter(9), 16383) << "held while typing";
    EXPECT_FALSE(snaps[0].Disabled(26)) << "typing a gutter offers keep column widths";
    EXPECT_EQ(snaps[1].Counter(9), 16383);
    EXPECT_EQ(snaps[1].focus, 9) << "the dialog stays on the field";
    EXPECT_EQ(chart.FormatBytes(), bytes);
}

// The orientation boxes exclude automatic orientation, transpose clears grouped row labels; OK stores
// the bits, transpose with the build's just-transposed mark.
TEST(TableOptions, OrientationBoxesAndTheirBits)
{
    TableChart chart;
    ASSERT_GE(chart.index, 0);
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kTable, HeadlessModal().Command(kSnapCommand).ClickItem(13).ClickItem(28)
                                            .ClickItem(30).Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Value(31), 1) << "a new table orients itself";
    EXPECT_EQ(snaps[1].Value(31), 0);
    EXPECT_EQ(snaps[1].Value(13), 0) << "transposing drops grouped row labels";
    const Table2OptionsRec options = chart.Options();
    EXPECT_EQ(options.secondFlags & (kTable2ReverseRows | kTable2Transpose | kTable2JustTransposed),
              kTable2ReverseRows | kTable2Transpose | kTable2JustTransposed);
    EXPECT_FALSE(options.flags & kTable2GroupRowLabels);

    EXPECT_EQ(RunOptions(chart, kTable, HeadlessModal().ClickItem(31).Command(kSnapCommand).Return()), 1);
    EXPECT_EQ(snaps[2].Value(28) + snaps[2].Value(29) + snaps[2].Value(30), 0);
    EXPECT_EQ(chart.Options().secondFlags & (kTable2ReverseRows | kTable2ReverseCols | kTable2Transpose), 0);
}

// Show then OK reports nothing more to rebuild; Show then Cancel puts the list back and asks for the
// rebuild that undoes the Show.
TEST(TableOptions, ShowThenOKOrCancel)
{
    TableChart chart;
    ASSERT_GE(chart.index, 0);
    EXPECT_EQ(RunOptions(chart, kTable, HeadlessModal().ClickItem(14).ClickItem(3).Return()), 0);
    EXPECT_EQ(chart.Options().flags & kTable2VerticalBorders, 0) << "a new table has vertical rules";
    EXPECT_EQ(RunOptions(chart, kTable, HeadlessModal().ClickItem(14).ClickItem(3).Escape()), 1);
    EXPECT_EQ(chart.Options().flags & kTable2VerticalBorders, 0) << "Cancel takes the shown rules away again";
}

// Auto size: the counters show the contents' lengths and 6-point gutters, and the rows and columns the
// table draws from (and the older lists) are reset for the next build, which sizes them to their texts.
TEST(TableOptions, AutoSizeResetsEveryLineForTheNextBuild)
{
    TableChart chart;
    ASSERT_GE(chart.index, 0);
    Table2SizeRec wide = chart.Line(false, 2);
    wide.size = 40000;
    wide.leading = 5000;
    chart.SetLine(false, 2, wide);
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kTable, HeadlessModal().ClickItem(24).Command(kSnapCommand).Return()), 1);
    EXPECT_EQ(snaps[0].Counter(9), 6);
    EXPECT_EQ(snaps[0].Counter(11), 6);
    EXPECT_TRUE(chart.Options().flags & kTable2AutoSize);
    EXPECT_EQ(chart.Line(false, 2).size, 0);
    EXPECT_EQ(chart.Line(false, 2).leading, 1536);
    EXPECT_EQ(Part<Table2SizeRec>(chart, -kPartTable2Col159, 2).leading, 1536);
    ASSERT_TRUE(ShowTheChart(chart.Window()));
    EXPECT_GT(chart.Line(false, 2).size, 0) << "sized to its contents";
    EXPECT_LT(chart.Line(false, 2).size, 40000);
}

// A table linked to a chart takes its widths or its heights (and the gutters across them) from the
// chart: which size items stay live follows the partner's direction and the transpose option.
TEST(TableOptions, ALinkedTableDimsTheSizesItsPartnerFixes)
{
    struct Case {
        int16_t partnerType;   // 1 bars: the table's rows are the bars; 2 columns: its columns are
        bool transposeOption;
        std::vector<int16_t> dim;
    };
    const Case cases[] = {
        {kChartTypeBar, false, {6, 23, 8, 10}},
        {kChartTypeBar, true, {6, 23, 9, 11}},
        {kChartTypeColumn, false, {5, 22, 9, 11}},
        {kChartTypeColumn, true, {5, 22, 8, 10}},
    };
    for (const Case& c : cases) {
        TableChart chart;
        ASSERT_GE(chart.index, 0);
        constexpr int16_t kPartner = 900;
        chart.charts.AddDataChart(kPartner, c.partnerType, 0, 2, 3);
        Table2OptionsRec options = chart.Options();
        if (c.transposeOption)
            options.secondFlags |= kTable2Transpose;
        SetPart(chart, kPartTable2Options, options);
        DialogSnapshots snaps;
        HeadlessResetModalScripts();
        HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).Escape());
        SetFormatGlobals(chart.chartId);
        LinkForTableChart = kPartner;
        Table2OptionsDialog(kDialogLevelNested, chart.Window(), 0);
        LinkForTableChart = 0;
        ASSERT_EQ(snaps.size(), 1u);
        for (int16_t item : {5, 6, 8, 9, 10, 11, 22, 23}) {
            const bool dim = std::find(c.dim.begin(), c.dim.end(), item) != c.dim.end();
            EXPECT_EQ(snaps[0].Disabled(item), dim) << "partner " << c.partnerType << " transpose "
                                                    << c.transposeOption << " item " << item;
        }
        EXPECT_TRUE(snaps[0].Hidden(3)) << "no Show in a nested dialog";
    }
}

}  // namespace

namespace {

const Entry kVector = [](DocWindow w) { return VectorOptionsDialog(0, w, 0); };
const Entry kWhisker = [](DocWindow w) { return WhiskerOptionsDialog(0, w, 0); };

// Four columns an XY vector chart reads as start points and offsets (also ends, or lengths and angles).
const std::vector<std::vector<test_support::SheetCell>> kVectorSheet = {
    {1.0, 1.0, 2.0, 30.0}, {2.0, 3.0, 1.0, 60.0}, {3.0, 2.0, 3.0, 90.0}};

VectorOptionsRec Vector(const DialogChart& chart) { return Part<VectorOptionsRec>(chart, kPartVectorOptions); }

// The size counter is the stored fraction in per cent (0.5 shows 50, 75 stores 0.75), the reference angle
// typed beyond +-360 becomes the limit with the range alert, and OK untouched writes nothing back.
TEST(VectorOptions, SizeInPerCentAndTheReferenceAngleHeldAtItsLimits)
{
    DialogChart chart(kChartTypeVector, kVectorSheet);
    ASSERT_GE(chart.index, 0);
    VectorOptionsRec vector = Vector(chart);
    vector.scale.value = 0.5;
    vector.angleOffset.value = 12.5;
    SetPart(chart, kPartVectorOptions, vector);
    const std::string bytes = chart.FormatBytes();
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kVector, HeadlessModal().Command(kSnapCommand).Return()), 0);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].title, "Vector Options");
    EXPECT_EQ(snaps[0].Counter(15), 50);
    EXPECT_EQ(snaps[0].Counter(14), 12.5);
    EXPECT_EQ(chart.FormatBytes(), bytes) << "OK untouched";

    struct Case {
        const char* typed;
        double shown;
    };
    for (const Case& c : {Case{"400", 360}, Case{"-400", -360}}) {
        EXPECT_EQ(RunOptions(chart, kVector, HeadlessModal().Type(c.typed)
                                                 .Command(kSnapCommand).Return()), 1) << c.typed;
        EXPECT_EQ(snaps[snaps.size() - 1].Counter(14), c.shown) << c.typed;
        EXPECT_EQ(test_support::Unpacked(Vector(chart).angleOffset.value), c.shown) << c.typed;
        EXPECT_NE(LastUnshownAlertText().find("within the allowed range"), std::string::npos) << LastUnshownAlertText();
    }
    EXPECT_EQ(RunOptions(chart, kVector, HeadlessModal().Key(kVK_Tab).Type("75").Return()), 1);
    EXPECT_DOUBLE_EQ(Vector(chart).scale.value, 0.75);
}

// On an XY vector chart the end points form (2) leaves nothing about directions or the legend to set:
// 9-14 and 19-28 dim; back to lengths and angles they come back with the stored pivot and direction.
TEST(VectorOptions, TheEndFormDecidesWhatCanBeSet)
{
    DialogChart chart(kChartTypeXYVector, kVectorSheet);
    ASSERT_GE(chart.index, 0);
    VectorOptionsRec vector = Vector(chart);
    vector.form = 3;
    vector.anchor = 1;
    vector.flags = kVectorFlagScaledMagnitude | kVectorFlagLegend;   // counter-clockwise
    SetPart(chart, kPartVectorOptions, vector);
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kVector, HeadlessModal().Command(kSnapCommand).ChoosePopupItem(18, 2)
                                             .Command(kSnapCommand).ChoosePopupItem(18, 3).Command(kSnapCommand)
                                             .Escape()), 0);
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_EQ(snaps[0].title, "XY Vector Options");
    EXPECT_TRUE(snaps[0].Disabled(17)) << "no square grids for XY vectors";
    EXPECT_TRUE(snaps[0].Disabled(15)) << "no size for XY vectors";
    for (int16_t n : {9, 10, 11, 12, 13, 14, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}) {
        EXPECT_FALSE(snaps[0].Disabled(n)) << n;
        EXPECT_TRUE(snaps[1].Disabled(n)) << n;
        EXPECT_FALSE(snaps[2].Disabled(n)) << n;
    }
    EXPECT_EQ(snaps[2].Value(9), 1);
    EXPECT_EQ(snaps[2].Value(13), 1) << "counter-clockwise";
}

// The size legend's axis switched to across turns a quarter about its centre.
TEST(VectorOptions, TheLegendAxisTurnsToItsOrientation)
{
    DialogChart chart(kChartTypeXYVector, kVectorSheet);
    ASSERT_GE(chart.index, 0);
    VectorOptionsRec vector = Vector(chart);
    vector.form = 3;
    vector.flags = kVectorFlagScaledMagnitude | kVectorFlagLegend | kVectorFlagClockwise;
    SetPart(chart, kPartVectorOptions, vector);
    BubbleOptionsRec legend = Part<BubbleOptionsRec>(chart, kPartBubbleOptions);
    legend.legendFlags &= ~0x1u;
    legend.legendAxisLine = LargeRectRec{0, 100, 200, 100};
    SetPart(chart, kPartBubbleOptions, legend);
    EXPECT_EQ(RunOptions(chart, kVector, HeadlessModal().ClickItem(22).Return()), 1);
    legend = Part<BubbleOptionsRec>(chart, kPartBubbleOptions);
    EXPECT_TRUE(legend.legendFlags & 0x1);
    EXPECT_EQ(legend.legendAxisLine.top, 100);
    EXPECT_EQ(legend.legendAxisLine.left, 0);
    EXPECT_EQ(legend.legendAxisLine.bottom, 100);
    EXPECT_EQ(legend.legendAxisLine.right, 200);
}

// Whisker-family sheet: four columns of high, low, open and close (the box chart reads them as its
// statistics' data).
const std::vector<std::vector<test_support::SheetCell>> kPriceSheet = {
    {12.0, 8.0, 9.0, 11.0}, {13.0, 9.0, 11.0, 10.0}, {14.0, 10.0, 10.0, 13.0}};

// The cap length in the ruler's units: 3686 shows 14.3985 points; inches show 0.2 within 0.05 to 2 by 0.1;
// left alone it stays 3686, and so it does after a units change.
TEST(WhiskerOptions, TheCapLengthInTheRulersUnits)
{
    DialogChart chart(kChartTypeBox, kPriceSheet);
    ASSERT_GE(chart.index, 0);
    WhiskerOptionsRec options = Part<WhiskerOptionsRec>(chart, kPartWhiskerOptions);
    ASSERT_EQ(test_support::Unpacked(options.capLength), 3686) << "a box chart's default caps";
    SetRulerUnits(chart, 2);
    const std::string bytes = chart.FormatBytes();
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kWhisker, HeadlessModal().Command(kSnapCommand).ChoosePopupItem(17, 1)
                                              .Command(kSnapCommand).Return()), 0) << "0.2 inches is 3686 again";
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].title, "Box Options");
    EXPECT_NEAR(snaps[0].Counter(18), 14.3985, 1e-9);
    EXPECT_EQ(snaps[0].Value(17), 3) << "points";
    EXPECT_NEAR(snaps[1].Counter(18), 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(snaps[1].Minimum(18), 0.05);
    EXPECT_DOUBLE_EQ(snaps[1].Maximum(18), 2);
    EXPECT_DOUBLE_EQ(snaps[1].Step(18), 0.1);
    EXPECT_EQ(test_support::Unpacked(Part<WhiskerOptionsRec>(chart, kPartWhiskerOptions).capLength), 3686);
    SetPart(chart, kPartWhiskerOptions, options);
    EXPECT_EQ(RunOptions(chart, kWhisker, HeadlessModal().Return()), 0);
    EXPECT_EQ(test_support::Unpacked(Part<WhiskerOptionsRec>(chart, kPartWhiskerOptions).capLength), 3686);
}

// The conversion table of the cap length: range and step by units, any other units as inches.
TEST(WhiskerOptions, LengthToCounterValuesByUnits)
{
    struct Case {
        int16_t units;
        double value, maximum, minimum, step;
    };
    const Case cases[] = {
        {0, 0.2, 2, 0.05, 0.1},
        {1, 0.508, 36864.0 / 7257, 0.05 * 7257 / 18432, 0.5},
        {2, 14.3985, 144, 0.05 / 72, 7.2},
        {3, 1.2, 12, 0.05 / 6, 0.6},
        {4, 1.1261, 36864 / 3273.5, 0.05 * 3273.5 / 18432, 0.563063063},
        {9, 0.2, 2, 0.05, 0.1},
    };
    for (const Case& c : cases) {
        double value = 0, maximum = 0, minimum = 0, step = 0;
        EXPECT_EQ(WhiskerLengthToCounterValues(c.units, 3686, &value, &maximum, &minimum, &step), 1);
        EXPECT_NEAR(value, c.value, 1e-4) << c.units;
        EXPECT_DOUBLE_EQ(maximum, c.maximum) << c.units;
        EXPECT_DOUBLE_EQ(minimum, c.minimum) << c.units;
        EXPECT_DOUBLE_EQ(step, c.step) << c.units;
    }
}

// Which boxes each type shows: candles keep the tick boxes dim (their values still saved), whisker and
// candle legends belong to their own types, the mean to box charts; volume whiskers cannot switch axes.
TEST(WhiskerOptions, EachTypeShowsItsOwnBoxes)
{
    struct Case {
        int16_t type;
        const char* title;
        std::vector<int16_t> dim, hidden;
    };
    const Case cases[] = {
        {kChartTypeWhisker, "Whisker Options", {}, {11, 15}},
        {kChartTypeCandle, "Candle Options", {7, 13, 14}, {8, 15}},
        {kChartTypeBox, "Box Options", {7, 13, 14}, {8, 11}},
        {kChartTypeVolumeWhisker, "Whisker Options", {6, 21}, {11, 15}},
    };
    const std::vector<std::vector<test_support::SheetCell>> withVolume = {
        {12.0, 8.0, 9.0, 11.0, 500.0}, {13.0, 9.0, 11.0, 10.0, 700.0}, {14.0, 10.0, 10.0, 13.0, 600.0}};
    for (const Case& c : cases) {
        DialogChart chart(c.type, c.type == kChartTypeVolumeWhisker ? withVolume : kPriceSheet);
        ASSERT_GE(chart.index, 0) << c.type;
        DialogSnapshots snaps;
        EXPECT_EQ(RunOptions(chart, kWhisker, HeadlessModal().Command(kSnapCommand).Escape()), 0) << c.type;
        ASSERT_EQ(snaps.size(), 1u);
        EXPECT_EQ(snaps[0].title, c.title);
        for (int16_t n : c.dim)
            EXPECT_TRUE(snaps[0].Disabled(n)) << c.type << " item " << n;
        for (int16_t n : c.hidden)
            EXPECT_TRUE(snaps[0].Hidden(n)) << c.type << " item " << n;
    }
    // Data only clears the frame and the whisker legend; the legend back clears data only.
    DialogChart chart(kChartTypeWhisker, kPriceSheet);
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kWhisker, HeadlessModal().ClickItem(10).ClickItem(8).ClickItem(5)
                                              .Command(kSnapCommand).ClickItem(8).Command(kSnapCommand).Escape()), 0);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Value(10) + snaps[0].Value(8), 0);
    EXPECT_EQ(snaps[1].Value(5), 0);
    EXPECT_EQ(snaps[1].Value(8), 1);
}

}  // namespace

namespace {

const Entry kTimeLine = [](DocWindow w) { return TimeLineOptionsDialog(0, w, 0); };
const Entry kEventTicks = [](DocWindow w) { return EventTickDialog(0, w); };

struct TimeLineChart : DialogChart {
    TimeLineChart() { EXPECT_EQ(ChangeChartType(chartId, kChartTypeTimeLine), noErr); }
    TimeLineOptionsRec Options() const { return Part<TimeLineOptionsRec>(*this, kPartTimeLineOptions); }
    void SetOptions(uint32_t flags, int32_t far = 1536) const
    {
        TimeLineOptionsRec options = Options();
        options.flags = flags;
        options.farLength = far;
        SetPart(*this, kPartTimeLineOptions, options);
    }
};

// The automatic movement is kept for each direction of the axes: with it on for unswitched axes only,
// switching the axes shows it off and switching back on again; OK with the axes switched and the box
// left off clears the movement and keeps the other direction's choice.
TEST(TimeLineOptions, EachAxisDirectionKeepsItsOwnMovement)
{
    TimeLineChart chart;
    ASSERT_GE(chart.index, 0);
    chart.SetOptions(kTimeLineLabelsMove | kTimeLineAutoMoveUnswitched);
    const std::string bytes = chart.FormatBytes();
    EXPECT_EQ(RunOptions(chart, kTimeLine, HeadlessModal().Return()), 0);
    EXPECT_EQ(chart.FormatBytes(), bytes) << "OK untouched";
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kTimeLine, HeadlessModal().Command(kSnapCommand).ClickItem(6).Command(kSnapCommand)
                                               .ClickItem(6).Command(kSnapCommand).ClickItem(6).Return()), 1);
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_EQ(snaps[0].title, "Time Line Options");
    EXPECT_EQ(snaps[0].Value(7), 1);
    EXPECT_EQ(snaps[1].Value(7), 0) << "nothing remembered for switched axes";
    EXPECT_EQ(snaps[2].Value(7), 1);
    EXPECT_EQ(chart.Options().flags & 0xF, kTimeLineAutoMoveUnswitched);
    EXPECT_TRUE(General(chart).flags & kGeneralFlagAxesSwitched);
}

// Event ticks: a far segment of 1600 units opens as 6 points; 70 typed holds 50 at once, and OK with the
// text still reading 70 alerts and stays open with 50 in the field. The side pop-up shows its pictures.
TEST(EventTickOptions, LengthsInWholePointsHeldAtFiftyAndTheSidePictures)
{
    TimeLineChart chart;
    ASSERT_GE(chart.index, 0);
    chart.SetOptions(kTimeLineLabelsMove | kTimeLineTicksInside, 1600);
    DialogSnapshots snaps;
    EXPECT_EQ(RunOptions(chart, kEventTicks, HeadlessModal().Command(kSnapCommand).Type("70").Command(kSnapCommand)
                                                 .Return().Command(kSnapCommand).Escape()), 0);
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_EQ(snaps[0].focus, 7);
    EXPECT_EQ(snaps[0].Counter(7), 6);
    EXPECT_EQ(snaps[0].Value(5), 1) << "inside";
    EXPECT_EQ(snaps[1].Counter(7), 50);
    EXPECT_EQ(snaps[2].focus, 7) << "the range alert keeps the dialog on the field";
    EXPECT_EQ(snaps[2].Counter(7), 50);
    EXPECT_NE(LastUnshownAlertText().find("within the allowed range"), std::string::npos) << LastUnshownAlertText();
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[0].picture, "tests/chartdialogs/golden/event-ticks-dialog.png");
    EXPECT_TRUE(picture.matches) << picture.message;
    EXPECT_EQ(chart.Options().farLength, 1600) << "cancelled";
}

// The side menu's items are the inside and outside pictures of 'SICN' 5030, of 5040 once the axes are
// switched: the two draw differently.
TEST(EventTickOptions, TheSideMenuDrawsThePicturesOfTheAxisDirection)
{
    TimeLineChart chart;
    ASSERT_GE(chart.index, 0);
    int16_t count = 0, width = 0, height = 0;
    GetWhichSidePopupSize(MenuRef(), &count, &width, &height);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 22);
    auto draw = [&](bool switched, int16_t item) {
        SetFormatGlobals(chart.chartId);
        theGeneral.flags = switched ? theGeneral.flags | kGeneralFlagAxesSwitched
                                    : theGeneral.flags & ~uint32_t(kGeneralFlagAxesSwitched);
        SetPortWindowPort(chart.window.window);
        const Rect r = {0, 0, 22, 40};
        EraseRect(&r);
        DrawWhichSidePopup(MenuRef(), &r, item, nullptr);
        return render_support::Cropped(render_support::ReadPort(chart.Window()), 0, 0, 40, 22).pixels;
    };
    EXPECT_NE(draw(false, 1), draw(false, 2));
    EXPECT_NE(draw(false, 1), draw(true, 1));
    EXPECT_NE(draw(true, 1), draw(true, 2));
}

}  // namespace

namespace {

// An organisation chart of four boxes over three levels, selected on its page.
struct OrgDialogChart : test_support::OrgChartDocument {
    OrgDialogChart()
    {
        EXPECT_EQ(Make({{1, "Chief"}, {2, "North"}, {3, "Field"}, {2, "South"}}), 1);
        HeadlessResetInput();
        if (index >= 0)
            SelectChart(window.window, page, index);
    }
    ~OrgDialogChart() { HeadlessResetInput(); }
    DocWindow Window() const { return window.window; }
    int16_t Run(const HeadlessModal& script)
    {
        HeadlessResetModalScripts();
        OKAlert(0);
        HeadlessScriptModal(script);
        const int16_t answer = OrgChartOptionsDialog(0, Window(), 0);
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        return answer;
    }
    LargePointRec Offset(int16_t part, int16_t series, int16_t category)
    {
        SetFormatGlobals(chartId);
        LargePointRec offset{};
        EXPECT_LE(GetFormat(part, series, category, &offset, sizeof offset), 0);
        return offset;
    }
    OrgOptionsRec Options()
    {
        SetFormatGlobals(chartId);
        OrgOptionsRec options{};
        EXPECT_LE(GetFormat(kPartOrgOptions, 0, 0, &options, sizeof options), 0);
        return options;
    }
};

// A new direction turns the stored group offsets with the tree ((v, h) by 180: (-v, -h); by 90: (-h, v))
// and every level's angle (150 + 90 = -120, -90 - 90 = 180); turning back gives the offsets back.
TEST(OrgChartOptions, ANewDirectionTurnsTheOffsetsAndTheLevelAngles)
{
    struct Case {
        int16_t structure;
        int32_t v, h;          // the offset after turning (1000, 300)
        int16_t angle;         // the turned angle of a level at first
        int16_t first;
    };
    const Case cases[] = {{2, -1000, -300, -30, 150}, {3, -300, 1000, -120, 150}, {4, 300, -1000, 180, -90}};
    for (const Case& c : cases) {
        OrgDialogChart chart;
        ASSERT_GE(chart.index, 0);
        SetFormatGlobals(chart.chartId);
        ASSERT_EQ(chart.Options().structure, 1);
        std::vector<TreeLevelInfoRec> levels = chart.LevelInfo();
        ASSERT_EQ(levels.size(), 4u);
        levels[1].mgrAngle = c.first;
        SetFormatGlobals(chart.chartId);
        ASSERT_EQ(SaveTreeLevelInfo(levels), noErr);
        chart.AddOffset(-kPartTreeBoxOffset248, levels[1].level, 2, 1000, 300);
        DialogSnapshots snaps;
        EXPECT_EQ(chart.Run(HeadlessModal().Command(kSnapCommand).ChoosePopupItem(12, MenuItemIndex(c.structure))
                                .Return()), 1) << c.structure;
        ASSERT_EQ(snaps.size(), 1u);
        EXPECT_EQ(snaps[0].title, "Organisation Chart Options");
        EXPECT_EQ(snaps[0].Value(12), 1);
        const LargePointRec turned = chart.Offset(-kPartTreeBoxOffset248, levels[1].level, 2);
        EXPECT_EQ(turned.v, c.v) << c.structure;
        EXPECT_EQ(turned.h, c.h) << c.structure;
        EXPECT_EQ(chart.LevelInfo()[1].mgrAngle, c.angle) << c.structure;
        EXPECT_EQ(chart.Options().structure, c.structure);

        EXPECT_EQ(chart.Run(HeadlessModal().ChoosePopupItem(12, 1).Return()), 1);
        const LargePointRec back = chart.Offset(-kPartTreeBoxOffset248, levels[1].level, 2);
        EXPECT_EQ(back.v, 1000) << c.structure;
        EXPECT_EQ(back.h, 300) << c.structure;
        EXPECT_EQ(chart.LevelInfo()[1].mgrAngle, c.first) << c.structure;
    }
}

// When the offsets cannot be turned (the node tree is busy with a build), nothing is turned: the offsets,
// the angles and the structure stay, the store alert is shown and the dialog stays open.
TEST(OrgChartOptions, ATurnThatFailsLeavesEveryRecordAsItWas)
{
    OrgDialogChart chart;
    ASSERT_GE(chart.index, 0);
    SetFormatGlobals(chart.chartId);
    chart.AddOffset(-kPartTreeBoxOffset248, 1, 2, 1000, 300);
    const std::string before(*theFormatList, size_t(GetHandleSize(theFormatList)));
    OrgTree busy;
    gOrgTree = &busy;
    DialogSnapshots snaps;
    const int16_t answer = chart.Run(HeadlessModal().ChoosePopupItem(12, 2).Return().Command(kSnapCommand).Escape());
    gOrgTree = nullptr;
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(snaps.size(), 1u) << "the dialog stayed open";
    SetFormatGlobals(chart.chartId);
    EXPECT_EQ(std::string(*theFormatList, size_t(GetHandleSize(theFormatList))), before);
}

// Grouping style 6 groups the last level only: the group-from pop-up stands on its last item with the
// others dim, and with frame style 2 the last frame-from level is not offered.
TEST(OrgChartOptions, GroupingSixForcesTheLastLevel)
{
    OrgDialogChart chart;
    ASSERT_GE(chart.index, 0);
    DialogSnapshots snaps;
    EXPECT_EQ(chart.Run(HeadlessModal().ChoosePopupItem(11, 2).ChoosePopupItem(15, 3).ChoosePopupItem(13, 6)
                            .Command(kSnapCommand).Escape()), 0);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(17), 1) << "three levels: one grouping level, the last";
    EXPECT_EQ(snaps[0].Value(15), 2) << "moved off the last frame level";
}

// An older chart's level list (26-byte entries) opens converted and OK stores it in the new form; a list
// whose size is not its count of entries is refused with the store alert and changes nothing.
TEST(OrgChartOptions, OlderLevelListsAreConvertedOrRefused)
{
    for (bool sound : {true, false}) {
        OrgDialogChart chart;
        ASSERT_GE(chart.index, 0);
        SetFormatGlobals(chart.chartId);
        const std::vector<TreeLevelInfoRec> levels = chart.LevelInfo();
        ASSERT_EQ(levels.size(), 4u);
        std::string old;
        for (const TreeLevelInfoRec& r : levels)
            old.append(reinterpret_cast<const char*>(&r), 26);
        if (!sound)
            old.append(3, '\0');
        Handle h = NewHandle(Size(old.size()));
        std::memcpy(*h, old.data(), old.size());
        ClearFormatItem(-kPartTreeLevelInfo, kPartTreeLevelInfoSeries);
        ASSERT_EQ(SetFormatHandle(h, kPartTreeLevelInfo, 0, 0, 0), noErr);
        DisposeHandle(h);
        const std::string before(*theFormatList, size_t(GetHandleSize(theFormatList)));
        if (sound) {
            EXPECT_EQ(chart.Run(HeadlessModal().ClickItem(18).Return()), 1);
        } else {
            OKAlert(0);
            EXPECT_EQ(OrgChartOptionsDialog(0, chart.Window(), 0), 0) << "not opened";
        }
        SetFormatGlobals(chart.chartId);
        if (sound) {
            Handle stored = GetFormatHandle(int16_t(-kPartTreeLevelInfo), kPartTreeLevelInfoSeries, 0, 0, 0);
            ASSERT_TRUE(stored);
            EXPECT_EQ(GetHandleSize(stored), Size(4 * sizeof(TreeLevelInfoRec)));
            DisposeHandle(stored);
            EXPECT_EQ(chart.LevelInfo()[2].level, levels[2].level);
        } else {
            EXPECT_EQ(std::string(*theFormatList, size_t(GetHandleSize(theFormatList))), before);
            EXPECT_NE(LastUnshownAlertText().find("could not be stored"), std::string::npos) << LastUnshownAlertText();
        }
    }
}

// The conversion alone: count entries of 26 or 28 bytes, each widened to 40 with its index maps; any other
// size, or a count out of 1-32767, is no list.
TEST(OrgChartOptions, TheConversionTakesWholeEntriesOnly)
{
    std::vector<uint8_t> bytes(3 * 28, 0);
    for (int i = 0; i < 3; ++i)
        bytes[size_t(i * 28)] = uint8_t(i + 1);   // level, little end first on this machine
    std::vector<TreeLevelInfoRec> out;
    struct Case {
        size_t size;
        int32_t count;
        size_t records;
    };
    for (const Case& c : {Case{78, 3, 3}, Case{84, 3, 3}, Case{84, 2, 0}, Case{80, 3, 0}, Case{0, 0, 0},
                          Case{78, 40000, 0}, Case{78, -3, 0}}) {
        EXPECT_EQ(ConvertOldTreeLevelList(bytes.data(), c.size, c.count, &out), c.records != 0) << c.size << " " << c.count;
        EXPECT_EQ(out.size(), c.records) << c.size << " " << c.count;
    }
}

}  // namespace
