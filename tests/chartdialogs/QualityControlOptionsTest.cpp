// QualityControlOptionsTest.cpp - the options of the quality-control charts as a user works them: which
// statistic each chart offers, the two pairs of control lines as multiples or values, the line labels, and
// stored lines the dialog cannot show as they are.
#include "tests/chartdialogs/DialogPictures.h"

#include "chart/derived/QCStatistics.h"
#include "chart/engine/ChartTypes.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/Alerts.h"
#include "toolbox/menus/Menus.h"
#include "tests/support/PackedFields.h"

#include <limits>

namespace {

using namespace dialog_test;

constexpr int16_t kStatistic = 5, kLabelsOnLines = 12, kNoLabels = 14, kOuterLines = 18, kOuterMultiple = 19,
                  kOuterValues = 20, kOuterFactor = 21, kOuterUpper = 22, kOuterLower = 23, kNegative = 31;
constexpr int16_t kStatisticMenu = 143;

int16_t RunQC(DialogChart& chart, const HeadlessModal& script)
{
    HeadlessResetModalScripts();
    OKAlert(0);
    HeadlessScriptModal(script);
    const int16_t answer = QCChartOptionsDialog(0, chart.Window(), 0);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    return answer;
}

QCOptionsRec Options(const DialogChart& chart)
{
    SetFormatGlobals(chart.chartId);
    QCOptionsRec options{};
    EXPECT_LE(GetFormat(kPartQCOptions, 0, 0, &options, sizeof options), 0);
    return options;
}

void SetOptions(const DialogChart& chart, const QCOptionsRec& options)
{
    SetFormatGlobals(chart.chartId);
    QCOptionsRec copy = options;
    ASSERT_LE(SetFormat(kPartQCOptions, 0, 0, &copy, sizeof copy), 0);
}

// The statistic pop-up of the charts that plot one of two: what it shows for the flags stored, the entry
// it does not offer, and the flag a choice stores.
TEST(QCOptions, TheStatisticPopupOffersWhatTheChartCanPlot)
{
    struct Case {
        int16_t type;
        uint32_t stored;
        int16_t shown;
        MenuItemIndex disabled;   // 0 none
        uint32_t afterOther;      // the statistic flag stored when the other entry is chosen
    };
    const Case cases[] = {
        {58, kQCUseFirstStatistic, 1, 0, kQCUseSecondStatistic},
        {58, kQCUseSecondStatistic, 2, 0, kQCUseFirstStatistic},
        {58, kQCRangesPossible, 1, 0, kQCUseSecondStatistic},
        {58, kQCStatisticsSet, 2, 1, 0},
        {59, 0, 1, 2, 0},
        {59, kQCStatisticsSet | kQCUseSecondStatistic, 1, 0, kQCUseFirstStatistic},
        {60, kQCStatisticsSet | kQCUseFirstStatistic, 2, 0, kQCUseSecondStatistic},
    };
    for (const Case& c : cases) {
        DialogChart chart(c.type);
        ASSERT_GE(chart.index, 0) << c.type;
        QCOptionsRec options = Options(chart);
        options.qcFlags = (options.qcFlags & ~uint32_t(0x6180)) | c.stored;
        SetOptions(chart, options);
        std::vector<std::string> entries;
        MenuItemIndex disabled = 0;
        InDialog(chart.Window(), kQCOptionsDialog, [&](DialogDataHandle dialog) {
            ASSERT_EQ(InitQCOptionsDialog(dialog), 1);
            EXPECT_EQ(test_support::Unpacked(DialogItem(dialog, kStatistic)->value), c.shown)
                << c.type << " " << std::hex << c.stored;
            const MenuRef menu = GetMenuHandle(kStatisticMenu);
            ASSERT_TRUE(menu);
            for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i) {
                Str255 text{};
                GetMenuItemText(menu, i, text);
                entries.emplace_back(reinterpret_cast<char*>(text + 1), text[0]);
                if (!IsMenuItemEnabled(menu, i))
                    disabled = i;
            }
            DisposeQCOptionsDialog(dialog);
        });
        EXPECT_EQ(entries.size(), 2u) << c.type;
        EXPECT_EQ(disabled, c.disabled) << c.type << " " << std::hex << c.stored;
        EXPECT_FALSE(GetMenuHandle(kStatisticMenu)) << "the menu goes with the dialog";
        if (c.disabled)
            continue;   // the other entry cannot be chosen
        EXPECT_EQ(RunQC(chart, HeadlessModal().ChoosePopupItem(kStatistic, MenuItemIndex(3 - c.shown)).Return()), 1);
        EXPECT_EQ(Options(chart).qcFlags & (kQCUseFirstStatistic | kQCUseSecondStatistic), c.afterOther)
            << c.type << " " << std::hex << c.stored;
    }
}

// The outer pair off dims its choices and OK clears the lines' drawn flags but keeps their numbers; with
// values chosen the multiple goes dim and the values typed are stored.
TEST(QCOptions, ALinePairIsAMultipleOrValuesAndOffKeepsItsNumbers)
{
    DialogChart chart(58);
    ASSERT_GE(chart.index, 0);
    QCOptionsRec options = Options(chart);
    for (int16_t line : {kQCUpperLine1, kQCLowerLine2}) {
        options.lines[line].lineFlags = 0x1 | 0x2 | 0x4;
        options.lines[line].lineMultiplier = 3;
        options.lines[line].lineValue = 7;
    }
    SetOptions(chart, options);
    DialogSnapshots snaps;
    EXPECT_EQ(RunQC(chart, HeadlessModal().ClickItem(kOuterLines).Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    for (int16_t n : {kOuterMultiple, kOuterValues, kOuterFactor, kOuterUpper, kOuterLower})
        EXPECT_TRUE(snaps[0].Disabled(n)) << n;
    for (int16_t line : {kQCUpperLine1, kQCLowerLine2}) {
        EXPECT_EQ(Options(chart).lines[line].lineFlags & 0x5, 0u) << line;
        EXPECT_EQ(test_support::Unpacked(Options(chart).lines[line].lineMultiplier), 3) << line;
        EXPECT_EQ(test_support::Unpacked(Options(chart).lines[line].lineValue), 7) << line;
    }

    SetOptions(chart, options);
    EXPECT_EQ(RunQC(chart, HeadlessModal()
                               .ClickItem(kOuterValues)
                               .Command(kSnapCommand)
                               .ClickItem(kOuterUpper)
                               .Key(kVK_Delete)
                               .Type("12")
                               .Return()),
              1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_TRUE(snaps[1].Disabled(kOuterFactor)) << "the multiple is not used";
    EXPECT_FALSE(snaps[1].Disabled(kOuterUpper));
    EXPECT_EQ(Options(chart).lines[kQCUpperLine1].lineFlags & 0x2, 0u) << "values, not a multiple";
    EXPECT_EQ(test_support::Unpacked(Options(chart).lines[kQCUpperLine1].lineValue), 12);
}

// Value labels that are not shown leave the lines without labels; a stored multiple of 0 is refused at the
// first OK and shown as the least multiple, which the second OK stores; a negative lower value shows as 0
// unless negative values are allowed.
TEST(QCOptions, StoredLinesTheDialogCannotShowAsTheyAre)
{
    DialogChart chart(58);
    ASSERT_GE(chart.index, 0);
    LabelInfoRec labels{};
    SetFormatGlobals(chart.chartId);
    ASSERT_LE(GetFormat(-kPartLabelInfo, 1, 0, &labels, sizeof labels), 0);
    labels.labelRotation = 6;
    ASSERT_LE(SetFormat(-kPartLabelInfo, 1, 0, &labels, sizeof labels), 0);
    QCOptionsRec options = Options(chart);
    options.qcFlags = (options.qcFlags | kQCLimitLabelsShown) & ~kQCAllowNonPositive;
    options.lines[kQCUpperLine1].lineFlags |= 0x1 | 0x2;
    options.lines[kQCUpperLine1].lineMultiplier = 0;
    options.lines[kQCLowerLine2].lineValue = -4;
    SetOptions(chart, options);
    DialogSnapshots snaps;
    EXPECT_EQ(RunQC(chart, HeadlessModal().Command(kSnapCommand).Return().Command(kSnapCommand).Return()), 1);
    EXPECT_NE(LastUnshownAlertText().find("within the allowed range"), std::string::npos) << LastUnshownAlertText();
    ASSERT_EQ(snaps.size(), 2u) << "the first OK was refused";
    EXPECT_EQ(snaps[0].Value(kNoLabels), 1);
    EXPECT_EQ(snaps[0].Value(kLabelsOnLines), 0);
    EXPECT_EQ(snaps[0].Counter(kOuterFactor), 0);
    EXPECT_EQ(snaps[0].Counter(kOuterLower), 0) << "no negative values";
    EXPECT_EQ(snaps[1].Counter(kOuterFactor), 0.5);
    EXPECT_EQ(test_support::Unpacked(Options(chart).lines[kQCUpperLine1].lineMultiplier), 0.5);
    EXPECT_FALSE(Options(chart).qcFlags & kQCLimitLabelsShown);

    options = Options(chart);
    options.qcFlags |= kQCAllowNonPositive;
    options.lines[kQCLowerLine2].lineFlags &= ~0x2u;
    options.lines[kQCLowerLine2].lineValue = -4;
    options.lines[kQCUpperLine1].lineFlags &= ~0x2u;
    SetOptions(chart, options);
    EXPECT_EQ(RunQC(chart, HeadlessModal().Command(kSnapCommand).ClickItem(kOuterLower).Key(kVK_Delete).Key(kVK_Delete).Type("-6").Return()), 1);
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_EQ(snaps[2].Value(kNegative), 1);
    EXPECT_EQ(snaps[2].Counter(kOuterLower), -4);
    EXPECT_EQ(test_support::Unpacked(Options(chart).lines[kQCLowerLine2].lineValue), -6);
}

// The centre line box draws the centre line (and labels it); off, it is only no longer drawn.
TEST(QCOptions, TheCentreLineAlone)
{
    DialogChart chart(58);
    ASSERT_GE(chart.index, 0);
    QCOptionsRec options = Options(chart);
    options.lines[kQCCentreLine].lineFlags = 0;
    SetOptions(chart, options);
    EXPECT_EQ(RunQC(chart, HeadlessModal().ClickItem(16).Return()), 1);
    EXPECT_EQ(Options(chart).lines[kQCCentreLine].lineFlags & 0x5, 0x5u);
    EXPECT_EQ(RunQC(chart, HeadlessModal().ClickItem(16).Return()), 1);
    EXPECT_EQ(Options(chart).lines[kQCCentreLine].lineFlags & 0x5, 0x4u);
}

// A stored multiple that is no number shows as 0 and is refused like a multiple of 0.
TEST(QCOptions, AMultipleThatIsNoNumberIsRefused)
{
    DialogChart chart(58);
    ASSERT_GE(chart.index, 0);
    QCOptionsRec options = Options(chart);
    options.lines[kQCUpperLine2].lineFlags |= 0x1 | 0x2;
    options.lines[kQCUpperLine2].lineMultiplier = std::numeric_limits<double>::quiet_NaN();
    SetOptions(chart, options);
    DialogSnapshots snaps;
    EXPECT_EQ(RunQC(chart, HeadlessModal().Command(kSnapCommand).Return().Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 2u) << "the first OK was refused";
    EXPECT_EQ(snaps[0].Counter(28), 0);
    EXPECT_EQ(snaps[1].Counter(28), 0.5);
    EXPECT_EQ(test_support::Unpacked(Options(chart).lines[kQCUpperLine2].lineMultiplier), 0.5);
}

}  // namespace
