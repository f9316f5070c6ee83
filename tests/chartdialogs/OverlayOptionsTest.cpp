// OverlayOptionsTest.cpp - the overlay dialog as a user works it: a line drawn over a column chart with an
// added axis and a legend of its own, which chart types may overlay which, the first overlay series and
// its automatic choice, the added axes' scales, and stored overlays the dialog cannot show as they are.
#include "tests/chartdialogs/DialogPictures.h"

#include "chart/objects/chooser/TemplateCollection.h"
#include "chart/types2d/Overlay.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/Alerts.h"
#include "tests/support/ElementDump.h"
#include "toolbox/menus/Menus.h"

#include "chart/objects/NewChart.h"

#include <set>

namespace {

using namespace dialog_test;

constexpr int16_t kExample = 4, kClassPopup = 6, kNoOverlay = 7, kOverlayOn = 8, kFirstSeries = 10, kAuto = 11,
                  kValueSide = 13, kOtherSide = 14, kLegend = 15;
constexpr int16_t kLineClass = 3;

// Five series over four categories.
const std::vector<std::vector<SheetCell>> kFiveSeries = {
    {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {4, 5, 6, 7, 8}};

int16_t RunOverlay(DialogChart& chart, const HeadlessModal& script, std::vector<MenuItemIndex> choices = {})
{
    HeadlessResetModalScripts();
    OKAlert(0);
    HeadlessScriptModal(script);
    for (MenuItemIndex choice : choices)
        HeadlessScriptPopupChoice(choice);
    const int16_t answer = OverlayDialog(kDialogLevelChart, chart.Window());
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    return answer;
}

OverlayInfoRec Overlay(const DialogChart& chart)
{
    SetFormatGlobals(chart.chartId);
    OverlayInfoRec info{};
    EXPECT_LE(GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info), 0);
    return info;
}

void SetOverlay(const DialogChart& chart, const OverlayInfoRec& info)
{
    SetFormatGlobals(chart.chartId);
    OverlayInfoRec copy = info;
    ASSERT_LE(SetFormat(kPartOverlayInfo, 0, 0, &copy, sizeof copy), 0);
}

// The series the chart's bars stand for, and those of its other series parts.
std::set<int16_t> SeriesOfPart(const DialogChart& chart, int16_t partId)
{
    std::set<int16_t> series;
    ForEachLinked(chart.Parts(), [&](int16_t i) {
        const ElementRec* e = ElementAt(chart.Parts(), i);
        if (e->partId == partId)
            series.insert(e->series);
    });
    return series;
}

constexpr int16_t kLinePart = -22, kOverlayLegend = 118;

// Chart > Overlay on a column chart of five series: "overlay of" the line class's Line, the added value
// axis and a legend of its own. Series 4 and 5 are drawn as lines against axis 2 and listed in the second
// legend; the menus the dialog made are gone when it closes.
TEST(OverlayDialog, ALineOverColumnsWithItsOwnAxisAndLegend)
{
    DialogChart chart(kChartTypeColumn, kFiveSeries);
    ASSERT_GE(chart.index, 0);
    DialogSnapshots snaps;
    EXPECT_EQ(RunOverlay(chart,
                         HeadlessModal()
                             .Command(kSnapCommand)
                             .ClickItem(kOverlayOn)
                             .ChoosePopupItem(kClassPopup, kLineClass)
                             .ClickItem(kValueSide)
                             .ClickItem(kLegend)
                             .Command(kSnapCommand)
                             .Return(),
                         {1}),
              1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Counter(kFirstSeries), 4) << "(5 + 1) / 2 + 1";
    EXPECT_EQ(snaps[0].Value(kNoOverlay), 1);
    EXPECT_TRUE(snaps[0].Disabled(kClassPopup));
    EXPECT_TRUE(snaps[0].Disabled(kExample));
    EXPECT_EQ(snaps[1].Value(kClassPopup), kLineClass);
    EXPECT_FALSE(snaps[1].Disabled(kClassPopup));
    EXPECT_EQ(snaps[1].title, "Overlay");
    EXPECT_FALSE(GetMenuHandle(kClassMenuID)) << "the menus go with the dialog";
    EXPECT_FALSE(GetMenuHandle(kTemplateMenuBase + kLineClass));

    const OverlayInfoRec info = Overlay(chart);
    EXPECT_EQ(info.overlayType, kChartTypeLine);
    EXPECT_EQ(info.firstOverlaySeries, 4);
    EXPECT_EQ(info.flags, uint32_t(kOverlayAutoFirst | kOverlayAddAxis2 | kOverlaySeparateLegend));
    EXPECT_EQ(chart.Axis(2).axisOn, 1);
    ASSERT_TRUE(ShowTheChart(chart.Window()));
    EXPECT_EQ(SeriesOfPart(chart, kBarPart), (std::set<int16_t>{1, 2, 3}));
    EXPECT_EQ(SeriesOfPart(chart, kLinePart), (std::set<int16_t>{4, 5}));
    EXPECT_EQ(SeriesOfPart(chart, -2), (std::set<int16_t>{1, 2, 3})) << "the added axis 2 is drawn";
    EXPECT_EQ(chart.Count(kOverlayLegend), 1) << "the overlay's own legend";
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(chart.Picture(), "tests/chartdialogs/golden/overlay-line-on-columns.png");
    EXPECT_TRUE(picture.matches) << picture.message;
}

// The same edits and Cancel: the format list is as it was, byte for byte.
TEST(OverlayDialog, CancelLeavesTheChartAsItWas)
{
    DialogChart chart(kChartTypeColumn, kFiveSeries);
    ASSERT_GE(chart.index, 0);
    const std::string before = chart.FormatBytes();
    EXPECT_EQ(RunOverlay(chart,
                         HeadlessModal()
                             .ClickItem(kOverlayOn)
                             .ChoosePopupItem(kClassPopup, kLineClass)
                             .ClickItem(kValueSide)
                             .Escape(),
                         {1}),
              0);
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "");
}

// Which chart types may overlay which: a template is offered when it is a built-in type of an overlay class
// that suits the chart; a column chart with switched axes offers bars instead of columns.
TEST(OverlayDialog, TheTypesOfferedSuitTheChart)
{
    struct Case {
        int16_t base;
        bool switched;
        std::vector<int16_t> offered;
    };
    const Case cases[] = {
        {kChartTypeColumn, false, {2, 3, 4, 14, 18}},
        {kChartTypeColumn, true, {1, 3, 4, 14, 17}},
        {kChartTypeBar, false, {1, 3, 17}},
        {kChartTypeScatter, false, {9, 27}},
        {26, false, {26, 28}},
        {63, false, {63, 65}},
        {68, false, {68}},
        {70, false, {3, 70}},
        {72, false, {2, 3, 4, 14}},
        {kChartTypePie, false, {}},
    };
    const GeneralRec saved = theGeneral;
    for (const Case& c : cases) {
        theGeneral.flags = c.switched ? decltype(theGeneral.flags)(kGeneralFlagAxesSwitched) : 0;
        std::vector<int16_t> offered;
        for (int16_t t = 1; t <= 76; ++t) {
            TemplateDesc candidate{};
            candidate.chartType = uint8_t(t);
            candidate.chartClass = uint8_t(TheClasses(t));
            candidate.sourceKind = kSourceBuiltIn;
            if (DisableChartTypes(&candidate, c.base))
                offered.push_back(t);
        }
        EXPECT_EQ(offered, c.offered) << "base " << c.base << (c.switched ? " switched" : "");
    }
    theGeneral = saved;
    TemplateDesc library{};
    library.chartType = kChartTypeLine;
    library.chartClass = uint8_t(TheClasses(kChartTypeLine));
    library.sourceKind = 3;
    EXPECT_EQ(DisableChartTypes(&library, kChartTypeColumn), 0) << "only basic chart types";
    library.sourceKind = kSourceBuiltIn;
    library.chartClass = 6;
    EXPECT_EQ(DisableChartTypes(&library, kChartTypeColumn), 0) << "class 6 never overlays";
}

// Automatic division gives (n + 1) / 2 + 1 for n series; typing a first series turns it off, and the typed
// value is the one stored.
TEST(OverlayDialog, TheAutomaticFirstSeriesAndATypedOne)
{
    for (const auto& [series, first] : {std::pair{2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 4}}) {
        std::vector<std::vector<SheetCell>> sheet(3, std::vector<SheetCell>(size_t(series), SheetCell(2)));
        DialogChart chart(kChartTypeColumn, sheet);
        ASSERT_GE(chart.index, 0);
        SetOverlay(chart, OverlayInfoRec{0, kChartTypeLine, 2});
        DialogSnapshots snaps;
        EXPECT_EQ(RunOverlay(chart, HeadlessModal().ClickItem(kAuto).Command(kSnapCommand).Return()), 1) << series;
        ASSERT_EQ(snaps.size(), 1u);
        EXPECT_EQ(snaps[0].Counter(kFirstSeries), first) << series;
        EXPECT_EQ(Overlay(chart).firstOverlaySeries, first) << series;
        EXPECT_TRUE(Overlay(chart).flags & kOverlayAutoFirst) << series;
    }
    DialogChart chart(kChartTypeColumn, kFiveSeries);
    SetOverlay(chart, OverlayInfoRec{kOverlayAutoFirst, kChartTypeLine, 4});
    DialogSnapshots snaps;
    EXPECT_EQ(RunOverlay(chart, HeadlessModal().Type("5").Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(kAuto), 0) << "typing turns automatic division off";
    EXPECT_EQ(Overlay(chart).firstOverlaySeries, 5);
    EXPECT_FALSE(Overlay(chart).flags & kOverlayAutoFirst);
}

// An added axis takes its partner's time scale, else its logarithmic one; turned off it is only marked as
// not in use.
TEST(OverlayDialog, AnAddedAxisTakesItsPartnersScale)
{
    for (uint32_t partnerFlag : {uint32_t(kAxisFlagLog), uint32_t(kAxisFlagTime), uint32_t(kAxisFlagTime | kAxisFlagLog)}) {
        DialogChart chart(kChartTypeColumn, kFiveSeries);
        ASSERT_GE(chart.index, 0);
        AxisRec partner = chart.Axis(1);
        partner.flags |= partnerFlag;
        chart.SetAxis(1, partner);
        AxisRec added = chart.Axis(2);
        added.flags &= ~uint32_t(kAxisFlagLog | kAxisFlagTime);
        chart.SetAxis(2, added);
        SetOverlay(chart, OverlayInfoRec{0, kChartTypeLine, 4});
        EXPECT_EQ(RunOverlay(chart, HeadlessModal().ClickItem(kValueSide).Return()), 1);
        const uint32_t expected = (partnerFlag & kAxisFlagTime) ? uint32_t(kAxisFlagTime) : uint32_t(kAxisFlagLog);
        EXPECT_EQ(chart.Axis(2).flags & (kAxisFlagLog | kAxisFlagTime), expected) << std::hex << partnerFlag;
        EXPECT_EQ(chart.Axis(2).axisOn, 1);
        EXPECT_EQ(RunOverlay(chart, HeadlessModal().ClickItem(kValueSide).Return()), 1);
        EXPECT_EQ(chart.Axis(2).axisOn, 0);
        EXPECT_EQ(chart.Axis(2).flags & (kAxisFlagLog | kAxisFlagTime), expected) << "only marked unused";
        EXPECT_FALSE(Overlay(chart).flags & kOverlayAddAxis2);
    }
}

// Floating stacked columns count the first series apart: the counter shows one less than is stored and
// OK adds it back. A chart of one series offers no overlay type and no division, and its counter is 1.
TEST(OverlayDialog, FloatingStackedAndOneSeriesCharts)
{
    DialogChart floating(72, kFiveSeries);
    ASSERT_GE(floating.index, 0);
    SetOverlay(floating, OverlayInfoRec{0, kChartTypeLine, 4});
    DialogSnapshots snaps;
    EXPECT_EQ(RunOverlay(floating, HeadlessModal().Command(kSnapCommand).Key(kVK_UpArrow).Return()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Counter(kFirstSeries), 3);
    EXPECT_EQ(Overlay(floating).firstOverlaySeries, 5) << "4 shown, stored as 5";

    DialogChart one(kChartTypeColumn, {{1}, {2}, {3}});
    ASSERT_GE(one.index, 0);
    const std::string before = one.FormatBytes();
    DialogSnapshots oneSnaps;
    EXPECT_EQ(RunOverlay(one, HeadlessModal().Command(kSnapCommand).Return()), 0);
    ASSERT_EQ(oneSnaps.size(), 1u);
    for (int16_t n : {kOverlayOn, kClassPopup, kExample, kAuto})
        EXPECT_TRUE(oneSnaps[0].Disabled(n)) << n;
    EXPECT_EQ(oneSnaps[0].Counter(kFirstSeries), 1);
    EXPECT_EQ(oneSnaps[0].Maximum(kFirstSeries), 1);
    EXPECT_EQ(ByteDifference(one.FormatBytes(), before), "");
}

// A stored overlay the dialog cannot show as it is (a type no template offers, a first series past the
// last one) is shown clamped and kept by an untouched OK; a typed first series past the last is refused.
TEST(OverlayDialog, StoredValuesOutsideTheChoicesAreKeptUntilEdited)
{
    DialogChart chart(kChartTypeColumn, kFiveSeries);
    ASSERT_GE(chart.index, 0);
    SetOverlay(chart, OverlayInfoRec{0, kChartTypePie, 40});
    const std::string before = chart.FormatBytes();
    DialogSnapshots snaps;
    EXPECT_EQ(RunOverlay(chart, HeadlessModal().Command(kSnapCommand).Return()), 0);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Counter(kFirstSeries), 5) << "shown within the series";
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "");

    EXPECT_EQ(RunOverlay(chart, HeadlessModal().Type("9").Return().Command(kSnapCommand).Escape()), 0);
    EXPECT_NE(LastUnshownAlertText().find("within the allowed range"), std::string::npos) << LastUnshownAlertText();
    ASSERT_EQ(snaps.size(), 2u) << "the dialog stayed open";
    EXPECT_EQ(snaps[1].focus, kFirstSeries);
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "");
}

// What each chart can set: a hi-lo chart only added axes (no overlay type, no division), a chart with
// depth no overlay type but its legend box.
TEST(OverlayDialog, TheItemsEachChartCanUse)
{
    struct Case {
        int16_t type;
        uint32_t flags;
        std::vector<int16_t> dim, live;
    };
    const Case cases[] = {
        {kChartTypeHiLo, 0, {5, kNoOverlay, kOverlayOn, kClassPopup, 9, kFirstSeries, kAuto}, {kValueSide, kOtherSide}},
        {kChartTypeColumn, kGeneralFlagDepth, {5, kNoOverlay, kOverlayOn, kClassPopup, kExample}, {kLegend, kFirstSeries}},
    };
    for (const Case& c : cases) {
        DialogChart chart(c.type, kFiveSeries);
        ASSERT_GE(chart.index, 0) << c.type;
        if (c.flags) {
            GeneralRec general = Part<GeneralRec>(chart, kPartGeneral);
            general.flags |= c.flags;
            SetPart(chart, kPartGeneral, general);
            theGeneral = general;
        }
        DialogSnapshots snaps;
        EXPECT_EQ(RunOverlay(chart, HeadlessModal().Command(kSnapCommand).Escape()), 0);
        ASSERT_EQ(snaps.size(), 1u);
        for (int16_t n : c.dim)
            EXPECT_TRUE(snaps[0].Disabled(n)) << c.type << " item " << n;
        for (int16_t n : c.live)
            EXPECT_FALSE(snaps[0].Disabled(n) || snaps[0].Hidden(n)) << c.type << " item " << n;
    }
}

// On a chart of value pairs the value-side box is the added axis 4 while the axes are not switched.
TEST(OverlayDialog, AScatterChartsValueSideIsAxis4)
{
    DialogChart chart(kChartTypeScatter, kFiveSeries);
    ASSERT_GE(chart.index, 0);
    DialogSnapshots snaps;
    EXPECT_EQ(RunOverlay(chart, HeadlessModal().Command(kSnapCommand).ClickItem(kValueSide).Return()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(Overlay(chart).flags & (kOverlayAddAxis2 | kOverlayAddAxis4), uint32_t(kOverlayAddAxis4));
    EXPECT_EQ(RunOverlay(chart, HeadlessModal().Command(kSnapCommand).Escape()), 0);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[1].Value(kValueSide), 1) << "shown again on the value side";
    EXPECT_EQ(snaps[1].Value(kOtherSide), 0);
}

// A floating column chart keeps the type chosen at once, its overlay from the second series; Cancel still
// puts the chart back.
TEST(OverlayDialog, AFloatingChartTakesTheTypeAtOnce)
{
    DialogChart chart(70, kFiveSeries);
    ASSERT_GE(chart.index, 0);
    const std::string before = chart.FormatBytes();
    EXPECT_EQ(RunOverlay(chart, HeadlessModal().ClickItem(kOverlayOn).ChoosePopupItem(kClassPopup, kLineClass).Escape(),
                         {1}),
              0);
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "");
    DialogSnapshots snaps;
    EXPECT_EQ(RunOverlay(chart,
                         HeadlessModal()
                             .ClickItem(kOverlayOn)
                             .ChoosePopupItem(kClassPopup, kLineClass)
                             .Command(kSnapCommand)
                             .Return(),
                         {1}),
              1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Counter(kFirstSeries), 2);
    EXPECT_EQ(Overlay(chart).overlayType, kChartTypeLine);
    EXPECT_EQ(Overlay(chart).firstOverlaySeries, 2);
}

}  // namespace
