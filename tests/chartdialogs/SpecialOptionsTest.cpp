// SpecialOptionsTest.cpp - the options of the special chart types as a user works them: ternary corner
// assignments and directions, and what each dialog writes to the chart's records.
#include "tests/chartdialogs/DialogPictures.h"

#include "chart/special/TernaryFrame.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/SpecialOptions.h"
#include "framework/Alerts.h"
#include "shell/ChartMenus.h"
#include "tests/support/ElementDump.h"
#include "toolbox/menus/Menus.h"

#include <cstring>

namespace {

using namespace dialog_test;

using Entry = std::function<int16_t(DocWindow)>;

int16_t RunOptions(DialogChart& chart, const Entry& open, const HeadlessModal& script)
{
    HeadlessResetModalScripts();
    OKAlert(0);
    HeadlessScriptModal(script);
    const int16_t answer = open(chart.Window());
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    return answer;
}

template <class Record>
Record Part(const DialogChart& chart, int16_t part, int16_t series = 0)
{
    SetFormatGlobals(chart.chartId);
    Record record{};
    EXPECT_LE(GetFormat(part, series, 0, &record, sizeof record), 0);
    return record;
}

template <class Record>
void SetPart(const DialogChart& chart, int16_t part, const Record& record, int16_t series = 0)
{
    SetFormatGlobals(chart.chartId);
    Record copy = record;
    ASSERT_LE(SetFormat(part, series, 0, &copy, sizeof copy), 0);
}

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
    EXPECT_EQ(stored.flags, uint32_t(kTernaryFlagCornerTitles));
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
    EXPECT_EQ(General(chart).flags, general | kGeneralFlagAxesSwitched);
    for (int k = 0; k < 3; ++k)
    {
        const AxisRec now = chart.Axis(int16_t(2 * k + 1));
        EXPECT_EQ(std::memcmp(&now, &axes[k], sizeof now), 0) << "axis " << 2 * k + 1;
    }
    EXPECT_EQ(Part<TernaryOptionsRec>(chart, kPartTernaryOptions).flags, 0u);

    EXPECT_EQ(RunOptions(chart, kTernary, HeadlessModal().ClickItem(11).ClickItem(7).ClickItem(8).ClickItem(9)
                                       .ClickItem(16).ClickItem(18).Return()), 1);
    EXPECT_EQ(General(chart).flags, general);
    EXPECT_EQ(Part<TernaryOptionsRec>(chart, kPartTernaryOptions).flags, 0x1Fu);
    EXPECT_EQ(Part<TernaryOptionsRec>(chart, kPartTernaryOptions).arrangement, 2);
}

}  // namespace
