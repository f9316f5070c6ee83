// BinnedOptionsTest.cpp - the options of histogram, pareto and ogive charts and their binning, as a user
// works them: the pop-ups that follow the switched axes, what goes dim with what, new bins typed in the
// binning dialog opened from the options and the chart built from them, and the ranges the binning refuses.
#include "tests/chartdialogs/DialogPictures.h"

#include "chart/derived/DerivedData.h"
#include "chart/engine/ChartTypes.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/Alerts.h"
#include "tests/support/ElementDump.h"
#include "tests/support/PackedFields.h"

#include <set>
#include <sstream>

namespace {

using namespace dialog_test;

const Entry kHistogram = [](DocWindow w) { return HistogramChartOptionsDialog(0, w, 0); };
const Entry kPareto = [](DocWindow w) { return ParetoOptionsDialog(0, w, 0); };
const Entry kOgive = [](DocWindow w) { return OgiveOptionsDialog(0, w, 0); };
const Entry kBinning = [](DocWindow w) { return VchBinningDialog(0, w); };

// Eight values from 1 to 8 in one series.
const std::vector<std::vector<SheetCell>> kEight = {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}};

int16_t RunBinned(DialogChart& chart, const Entry& open, const HeadlessModal& script,
            const std::vector<HeadlessModal>& nested = {})
{
    HeadlessResetModalScripts();
    OKAlert(0);
    HeadlessScriptModal(script);
    for (const HeadlessModal& inner : nested)
        HeadlessScriptModal(inner);
    const int16_t answer = open(chart.Window());
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    return answer;
}

void SetGeneralFlags(const DialogChart& chart, uint32_t set, uint32_t clear)
{
    GeneralRec general = Part<GeneralRec>(chart, kPartGeneral);
    general.flags = (general.flags | set) & ~clear;
    SetPart(chart, kPartGeneral, general);
    theGeneral = general;   // the current chart's record as the dialogs take it
}

// The switch-axes box shows the sum pop-up (and on a pareto chart the sort pop-up) of the axes it now
// stands for, both holding one value; with the ogive off the shown sum pop-up is dim until it is turned on.
TEST(BinnedOptions, TheSumAndSortPopupsFollowTheSwitchedAxes)
{
    struct Case {
        int16_t type;
        Entry open;
        int16_t axesSwitch, showOgive, sumRegular, sumSwitched;
        bool pareto;
    };
    for (const Case& c : {Case{kChartTypeHistogram, kHistogram, 11, 12, 13, 14, false},
                          Case{kChartTypePareto, kPareto, 12, 13, 14, 15, true}}) {
        DialogChart chart(c.type, kEight);
        ASSERT_GE(chart.index, 0) << c.type;
        SetPart(chart, kPartOgiveOptions, uint32_t(0x1));   // sums counting down, no ogive
        DialogSnapshots snaps;
        EXPECT_EQ(RunBinned(chart, c.open,
                      HeadlessModal()
                          .Command(kSnapCommand)
                          .ClickItem(c.axesSwitch)
                          .Command(kSnapCommand)
                          .ClickItem(c.showOgive)
                          .Command(kSnapCommand)
                          .Escape()),
                  0)
            << c.type;
        ASSERT_EQ(snaps.size(), 3u);
        EXPECT_FALSE(snaps[0].Hidden(c.sumRegular));
        EXPECT_TRUE(snaps[0].Hidden(c.sumSwitched));
        EXPECT_TRUE(snaps[0].Disabled(c.sumRegular)) << "no ogive: its sum is dim";
        EXPECT_TRUE(snaps[1].Hidden(c.sumRegular));
        EXPECT_FALSE(snaps[1].Hidden(c.sumSwitched));
        EXPECT_TRUE(snaps[1].Disabled(c.sumSwitched));
        EXPECT_FALSE(snaps[2].Disabled(c.sumSwitched)) << "the ogive turned on";
        for (const DialogState& s : snaps.States())
            EXPECT_EQ(s.Value(c.sumRegular), s.Value(c.sumSwitched));
        EXPECT_EQ(snaps[0].Value(c.sumRegular), 1);
        if (c.pareto) {
            EXPECT_FALSE(snaps[0].Hidden(11));
            EXPECT_TRUE(snaps[0].Hidden(16));
            EXPECT_TRUE(snaps[1].Hidden(11));
            EXPECT_FALSE(snaps[1].Hidden(16));
            EXPECT_EQ(snaps[1].Value(11), snaps[1].Value(16));
        }
    }
}

// OK stores the boxes where the charts read them: the ogive word (part 310), the pareto's order (311), the
// legend; a histogram with depth has its grid box dim, a pareto chart never.
TEST(BinnedOptions, TheBoxesAreStoredWhereTheChartsReadThem)
{
    DialogChart pareto(kChartTypePareto, kEight);
    ASSERT_GE(pareto.index, 0);
    SetPart(pareto, kPartOgiveOptions, uint32_t(0));
    SetGeneralFlags(pareto, kGeneralFlagDepth, 0);
    DialogSnapshots snaps;
    EXPECT_EQ(RunBinned(pareto, kPareto,
                  HeadlessModal()
                      .Command(kSnapCommand)
                      .ClickItem(5)
                      .ClickItem(13)
                      .ChoosePopupItem(14, 1)
                      .ChoosePopupItem(11, 2)
                      .ClickItem(20)
                      .Return()),
              1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_FALSE(snaps[0].Disabled(19)) << "the pareto's grid box with depth";
    EXPECT_EQ(Part<uint32_t>(pareto, kPartOgiveOptions), 0x7u);
    EXPECT_EQ(Part<uint32_t>(pareto, kPartParetoOptions) & 0x1, 0x1u);
    EXPECT_EQ((Part<GeneralRec>(pareto, kPartGeneral).flags & kGeneralFlagNoLegend) != 0, snaps[0].Value(20) == 1)
        << "the legend box turned";

    DialogChart histogram(kChartTypeHistogram, kEight);
    ASSERT_GE(histogram.index, 0);
    SetGeneralFlags(histogram, kGeneralFlagDepth, 0);
    EXPECT_EQ(RunBinned(histogram, kHistogram, HeadlessModal().Command(kSnapCommand).ClickItem(6).Command(kSnapCommand).Escape()), 0);
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_TRUE(snaps[1].Disabled(17)) << "the histogram's grid box with depth";
    EXPECT_EQ(snaps[2].Value(7), 0) << "data only clears the frame";
    EXPECT_EQ(snaps[2].Value(16), 0) << "and the overlay's vertical axis";
}

// The ogive's switch-axes box swaps its sum pop-ups and the chosen sum survives; its depth button is dim
// on a chart without depth.
TEST(BinnedOptions, TheOgivesSumSurvivesTheAxesSwitch)
{
    DialogChart chart(kChartTypeOgive, kEight);
    ASSERT_GE(chart.index, 0);
    SetPart(chart, kPartOgiveOptions, uint32_t(0));
    DialogSnapshots snaps;
    EXPECT_EQ(RunBinned(chart, kOgive,
                  HeadlessModal()
                      .Command(kSnapCommand)
                      .ChoosePopupItem(12, 1)
                      .ClickItem(5)
                      .Command(kSnapCommand)
                      .Return()),
              1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_TRUE(snaps[0].Disabled(10)) << "no depth";
    EXPECT_EQ(snaps[0].Value(12), 2);
    EXPECT_TRUE(snaps[1].Hidden(12));
    EXPECT_FALSE(snaps[1].Hidden(13));
    EXPECT_FALSE(snaps[1].Disabled(13));
    EXPECT_EQ(snaps[1].Value(13), 1);
    EXPECT_EQ(Part<uint32_t>(chart, kPartOgiveOptions) & 0x1, 0x1u);
    EXPECT_TRUE(Part<GeneralRec>(chart, kPartGeneral).flags & kGeneralFlagAxesSwitched);
}

// The histogram's Binning button opens the binning over it: bins of width 2 from 0 to 8 typed there, OK in
// both, and the chart is built with those four bins, labelled with their edges.
TEST(BinnedOptions, BinsTypedInTheBinningAreTheChartsBins)
{
    DialogChart chart(kChartTypeHistogram, kEight);
    ASSERT_GE(chart.index, 0);
    ASSERT_TRUE(ShowTheChart(chart.Window()));
    ASSERT_GT(chart.Count(kBarPart), 6);
    EXPECT_EQ(RunBinned(chart, kHistogram, HeadlessModal().ClickItem(10).Return(),
                  {HeadlessModal()
                       .ChoosePopupItem(12, 2)
                       .ClickItem(9)
                       .ClickItem(10)
                       .ClickItem(11)
                       .Key(kVK_Tab)
                       .Type("0")
                       .Key(kVK_Tab)
                       .Type("8")
                       .Key(kVK_Tab)
                       .Type("2")
                       .Return()}),
              1);
    const BinInfoRec bins = Part<BinInfoRec>(chart, kPartBinInfoRec);
    EXPECT_EQ(bins.binMethod, 2);
    EXPECT_EQ(test_support::Unpacked(bins.lowEdge), 0);
    EXPECT_EQ(test_support::Unpacked(bins.highEdge), 8);
    EXPECT_EQ(bins.binWidth, 2);
    EXPECT_EQ(bins.binFlags & 0xE0, 0);
    ASSERT_TRUE(ShowTheChart(chart.Window()));
    // The four bins of 1, 2 and 3, 4 and 5, 6 and 7, then 8 on the last edge, between two empty end slots.
    std::vector<int32_t> heights;
    for (int16_t c = 1; c <= 6; ++c)
        heights.push_back(chart.BarHeight(1, c));
    ASSERT_EQ(chart.Count(kBarPart), 6);
    const int32_t one = heights[1];
    ASSERT_GT(one, 0);
    EXPECT_EQ(heights, (std::vector<int32_t>{0, one, 2 * one, 2 * one, 2 * one, one}));
    // The category labels name the bins' edges, the end slots what lies beyond them.
    std::vector<std::string> labels;
    std::istringstream dump(test_support::DumpElements(chart.Parts()));
    for (std::string line; std::getline(dump, line);) {
        const size_t text = line.find(" text=\"");
        if (line.find(" part=-43 ") != std::string::npos && text != std::string::npos)
            labels.push_back(line.substr(text + 7, line.find('"', text + 7) - text - 7));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"<0", "[0;2)", "[2;4)", "[4;6)", "[6;8)", ">=8"}));
}

// A binning over a range typed by hand, as the tests below store it.
BinInfoRec RangeBins(double low, double high, double width)
{
    BinInfoRec bins{};
    bins.binMethod = 2;
    bins.lowEdge = low;
    bins.highEdge = high;
    bins.binWidth = width;
    return bins;
}

// The method pop-up opens on the stored method, the range usable only for the range method; typing into a
// field turns its automatic box off; on a pareto chart the labels cannot be centred on the bins.
TEST(Binning, TheRangeFollowsTheMethodAndTypingTurnsAutomaticOff)
{
    DialogChart chart(kChartTypeHistogram, kEight);
    ASSERT_GE(chart.index, 0);
    BinInfoRec bins = RangeBins(0, 8, 2);
    bins.binFlags = 0x20;   // the width automatic
    SetPart(chart, kPartBinInfoRec, bins);
    DialogSnapshots snaps;
    EXPECT_EQ(RunBinned(chart, kBinning,
                        HeadlessModal().Command(kSnapCommand).ChoosePopupItem(12, 1).Command(kSnapCommand).Escape()),
              0);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Value(12), 2);
    EXPECT_FALSE(snaps[0].Disabled(5));
    EXPECT_TRUE(snaps[0].Disabled(7)) << "the width is automatic";
    EXPECT_TRUE(snaps[1].Disabled(5)) << "automatic bins take no range";
    EXPECT_EQ(snaps[1].Value(20), 1) << "and put the labels on the edges";

    SetPart(chart, kPartBinInfoRec, RangeBins(0, 8, 2));
    EXPECT_EQ(RunBinned(chart, kBinning, HeadlessModal().Key(kVK_Tab).Key(kVK_Tab).Type("4").Command(kSnapCommand).Return()),
              1);
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_EQ(snaps[2].Value(11), 0);
    EXPECT_EQ(Part<BinInfoRec>(chart, kPartBinInfoRec).binWidth, 4);

    DialogChart pareto(kChartTypePareto, kEight);
    ASSERT_GE(pareto.index, 0);
    for (int16_t method : {0, 2}) {
        BinInfoRec stored = RangeBins(0, 8, 2);
        stored.binMethod = method;
        SetPart(pareto, kPartBinInfoRec, stored);
        EXPECT_EQ(RunBinned(pareto, kBinning, HeadlessModal().Command(kSnapCommand).Escape()), 0);
        EXPECT_TRUE(snaps.States().back().Disabled(21)) << "method " << method;
    }
}

// A lowest edge above the highest is refused: the lowest shows one below the highest, the alert says why
// and nothing is stored; more bins than a chart holds are refused the same way.
TEST(Binning, ARangeThatMakesNoBinsIsRefused)
{
    DialogChart chart(kChartTypeHistogram, kEight);
    ASSERT_GE(chart.index, 0);
    SetPart(chart, kPartBinInfoRec, RangeBins(0, 8, 2));
    const std::string before = chart.FormatBytes();
    DialogSnapshots snaps;
    EXPECT_EQ(RunBinned(chart, kBinning,
                        HeadlessModal().Type("10").Key(kVK_Tab).Type("5").Return().Command(kSnapCommand).Escape()),
              0);
    EXPECT_NE(LastUnshownAlertText().find("within the allowed range"), std::string::npos) << LastUnshownAlertText();
    ASSERT_EQ(snaps.size(), 1u) << "the dialog stayed open";
    EXPECT_EQ(snaps[0].Counter(5), 4);
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "");

    EXPECT_EQ(RunBinned(chart, kBinning,
                        HeadlessModal().Key(kVK_Tab).Key(kVK_Tab).Type("0.0001").Return().Command(kSnapCommand).Escape()),
              0);
    EXPECT_NE(LastUnshownAlertText().find("within the allowed range"), std::string::npos) << LastUnshownAlertText();
    ASSERT_EQ(snaps.size(), 2u) << "80,000 bins: the dialog stayed open";
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "");
}

// Where the labels stand goes into the bin axis: on the edges, on the ticks and shifted half a bin;
// centred with end bins, shifted but off the ticks; centred without, on the ticks only.
TEST(Binning, TheLabelPositionIsTheBinAxissToo)
{
    struct Case {
        int16_t position;
        bool ends;
        uint32_t axisFlags;
    };
    for (const Case& c : {Case{20, false, kAxisFlagOnTicks | kAxisFlagLabelHalfShift},
                          Case{21, true, kAxisFlagLabelHalfShift}, Case{21, false, kAxisFlagOnTicks}}) {
        DialogChart chart(kChartTypeHistogram, kEight);
        ASSERT_GE(chart.index, 0);
        BinInfoRec bins = RangeBins(0, 8, 2);
        bins.binFlags = c.position == 20 ? 0 : 0x04;   // the other position stored
        SetPart(chart, kPartBinInfoRec, bins);
        HeadlessModal script;
        script.ClickItem(c.position);
        if (c.ends)
            script.ClickItem(15);
        EXPECT_EQ(RunBinned(chart, kBinning, script.Return()), 1);
        EXPECT_EQ(chart.Axis(3).flags & (kAxisFlagOnTicks | kAxisFlagLabelHalfShift), c.axisFlags)
            << c.position << (c.ends ? " with end bins" : "");
        EXPECT_EQ(Part<BinInfoRec>(chart, kPartBinInfoRec).binFlags & 0x14,
                  (c.position == 20 ? 0x04 : 0) | (c.ends ? 0x10 : 0));
    }
}

// The histogram's Placement button opens the bar placement over it.
TEST(BinnedOptions, PlacementOpensOverTheHistogramOptions)
{
    DialogChart chart(kChartTypeHistogram, kEight);
    ASSERT_GE(chart.index, 0);
    DialogSnapshots snaps;
    EXPECT_EQ(RunBinned(chart, kHistogram, HeadlessModal().ClickItem(8).Escape(),
                        {HeadlessModal().Command(kSnapCommand).Escape()}),
              0);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].title, "Bar Placement");
    EXPECT_TRUE(snaps[0].Hidden(3)) << "no Show of its own over another dialog";
}

}  // namespace
