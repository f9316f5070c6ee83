// DriverContractTest.cpp - what every axis dialog promises through the option-dialog driver, one table of
// dialogs: OK untouched leaves the format list byte for byte and asks for no rebuild; Show then Cancel
// puts the format back and the chart, rebuilt, draws as before; Show then OK rebuilds once (at the Show);
// a value out of its counter's range alerts and keeps the dialog open on that field; a write that fails
// alerts, puts the format back and reports no change.
#include "tests/chartdialogs/DialogPictures.h"

#include "chart/engine/ChartTypeChange.h"
#include "chartdialogs/Axes3D.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "chartdialogs/ValuePlacement.h"
#include "core/SparseList.h"
#include "framework/Alerts.h"
#include "tests/support/ElementDump.h"

#include <functional>
#include <ostream>

namespace {

using namespace dialog_test;

constexpr int16_t kDirtyPart = 131;   // the format list's record of what a rebuild must redo

struct DialogCase {
    const char* name;
    int16_t chartType;
    bool threeD;
    std::function<int16_t(DialogChart&)> open;
    std::function<void(HeadlessModal&)> edit;      // a valid change
    std::function<void(HeadlessModal&)> invalid;   // a value outside a counter's range (none: no counter)
    int16_t invalidField;
    bool okAfterShowRedraws = false;   // the dialog reports its Show again at OK (the pie options do)
    bool noShow = false;               // the dialog has no Show button of its own
};

// A case prints as its name: the default printer would dump the record's bytes, pointers and all.
void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

// The chart's format list without the record of what a rebuild must redo, which marking the list dirty
// changes (a Cancel after a Show does).
std::string FormatWithoutDirt(const DialogChart& chart)
{
    SetFormatGlobals(chart.chartId);
    Handle copy = theFormatList;
    if (HandToHand(&copy) != noErr)
        return std::string();
    ClearListItem(copy, 0, kDirtyPart);
    std::string bytes(reinterpret_cast<const char*>(*copy), size_t(GetHandleSize(copy)));
    DisposeHandle(copy);
    return bytes;
}

// The first axis of a three-dimensional chart whose kind is kind.
int16_t AxisOfKind(const DialogChart& chart, int16_t kind)
{
    for (int16_t n : {1, 3, 5})
        if (FindAxisType(chart.Axis(n).flags) == kind)
            return n;
    return 0;
}

const DialogCase kCases[] = {
    {"value axis", kChartTypeColumn, false, [](DialogChart& c) { return ValueAxisDialog(1, 1, c.Window(), 0); },
     [](HeadlessModal& m) { m.Type("-50"); }, [](HeadlessModal& m) { m.Type("1-2"); }, 7},
    {"value placement", kChartTypeColumn, false,
     [](DialogChart& c) { return ValuePlacementDialog(1, 1, kDialogLevelChart, c.Window()); },
     [](HeadlessModal& m) { m.ClickItem(6); }, [](HeadlessModal& m) { m.ClickItem(7).ClickItem(8).Type("999"); }, 8},
    {"axis break", kChartTypeColumn, false,
     [](DialogChart& c) { return AxisBreakDialog(1, 1, kDialogLevelChart, c.Window()); },
     [](HeadlessModal& m) { m.ClickItem(5); }, [](HeadlessModal& m) { m.ClickItem(5).ClickItem(9).Type("99"); }, 9},
    {"category axis", kChartTypeColumn, false, [](DialogChart& c) { return CategoryAxisDialog(3, 1, c.Window()); },
     [](HeadlessModal& m) { m.Type("2"); }, [](HeadlessModal& m) { m.Type("0"); }, 6},
    {"ticks and grids", kChartTypeColumn, false, [](DialogChart& c) { return ValueTicksGridsDialog(1, 0, c.Window()); },
     [](HeadlessModal& m) { m.Key(kVK_UpArrow); }, [](HeadlessModal& m) { m.Type("30"); }, 8},
    {"axis labels", kChartTypeColumn, false, [](DialogChart& c) { return LabelOptionsDialog(0, 1, c.Window()); },
     [](HeadlessModal& m) { m.Type("Sales"); }, [](HeadlessModal& m) { m.ChoosePopupItem(8, 6).Type("400"); }, 17},
    {"polar axis", kChartTypePolar, false, [](DialogChart& c) { return PolarAxisDialog(0, c.Window()); },
     [](HeadlessModal& m) { m.ClickItem(7).Type("45"); }, [](HeadlessModal& m) { m.Type("400"); }, 6},
    {"3-D category axis", kChartTypeColumn, true,
     [](DialogChart& c) { return CategorySeriesAxis3DDialog(AxisOfKind(c, kAxisKindCategory), 2, c.Window()); },
     [](HeadlessModal& m) { m.Type("2"); }, [](HeadlessModal& m) { m.Type("0"); }, 6},
    {"3-D value placement", kChartTypeColumn, true,
     [](DialogChart& c) { return Value3DPlacementDialog(AxisOfKind(c, kAxisKindValue), 1, 0, c.Window()); },
     [](HeadlessModal& m) { m.Type("1"); }, [](HeadlessModal& m) { m.Type("999999"); }, 5},
};

// The options dialogs of the chart types.
const DialogCase kTypeCases[] = {
    {"bar and column", kChartTypeColumn, false, [](DialogChart& c) { return BarColumnOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(16); }, nullptr, 0},
    {"stacked column", kChartTypeStackedColumn, false,
     [](DialogChart& c) { return BarColumnOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(8).ClickItem(5); },
     nullptr, 0},
    {"line", kChartTypeLine, false, [](DialogChart& c) { return LineStepAreaOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(8); }, nullptr, 0},
    {"area", kChartTypeArea, false, [](DialogChart& c) { return AreaOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(9); }, nullptr, 0},
    {"hi-lo", kChartTypeHiLo, false, [](DialogChart& c) { return HiloOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(8); }, nullptr, 0},
    {"pie", kChartTypePie, false, [](DialogChart& c) { return PieOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.Type("30"); }, [](HeadlessModal& m) { m.Type("400"); }, 5, true},
    {"scatter", kChartTypeScatter, false, [](DialogChart& c) { return ScatterOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(13); }, nullptr, 0},
    {"polar", kChartTypePolar, false, [](DialogChart& c) { return PolarOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(6); }, nullptr, 0},
    {"bubble", 63, false, [](DialogChart& c) { return BubbleOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(20); }, nullptr, 0},
    {"multiple pie", kChartTypeMultiPie, false, [](DialogChart& c) { return MultiPieOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.Type("30"); }, [](HeadlessModal& m) { m.Type("370"); }, 5},
    {"bar placement", kChartTypeColumn, false,
     [](DialogChart& c) { return BarPlacementDialog(0, c.Window(), 4, 0, 1); }, [](HeadlessModal& m) { m.Type("5"); },
     nullptr, 0, false, true},   // its range refusal: BarOptionsTest
    {"legend", kChartTypeColumn, false, [](DialogChart& c) { return LegendOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(7); }, [](HeadlessModal& m) { m.Type("200"); }, 10},
    {"overlay", kChartTypeColumn, false, [](DialogChart& c) { return OverlayDialog(0, c.Window()); },
     [](HeadlessModal& m) { m.ClickItem(15); }, [](HeadlessModal& m) { m.Type("9"); }, 10},
    {"histogram", kChartTypeHistogram, false,
     [](DialogChart& c) { return HistogramChartOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(5); }, nullptr, 0},
    {"pareto", kChartTypePareto, false, [](DialogChart& c) { return ParetoOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(20); }, nullptr, 0},
    {"ogive", kChartTypeOgive, false, [](DialogChart& c) { return OgiveOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(9); }, nullptr, 0},
    {"quality control", 58, false, [](DialogChart& c) { return QCChartOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(6); }, [](HeadlessModal& m) { m.ClickItem(21).Key(kVK_Delete).Key(kVK_Delete).Key(kVK_Delete).Type("12"); }, 21},
    {"error bars", kChartTypeColumn, false, [](DialogChart& c) { return ErrorBarsDialog(0, c.Window()); },
     [](HeadlessModal& m) { m.ClickItem(6); }, nullptr, 0},
    {"show values", kChartTypeColumn, false, [](DialogChart& c) { return ShowValuesDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ChoosePopupItem(5, 2); }, nullptr, 0},
    {"binning", kChartTypeHistogram, false, [](DialogChart& c) { return VchBinningDialog(0, c.Window()); },
     [](HeadlessModal& m) { m.ClickItem(15); }, nullptr, 0, false, true},   // its refusals: BinnedOptionsTest
    {"spider", kChartTypeSpider, false, [](DialogChart& c) { return SpiderOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(24); }, [](HeadlessModal& m) { m.ClickItem(10).Type("370"); }, 10},
};

// The depth dialog and the options dialogs of three-dimensional and contour charts.
const DialogCase k3DCases[] = {
    {"depth", kChartTypeColumn, false, [](DialogChart& c) { return DepthDialog(0, c.Window()); },
     [](HeadlessModal& m) { m.ClickItem(4); }, [](HeadlessModal& m) { m.Type("300"); }, 6},
    {"3-D view", kChartTypeColumn, true, [](DialogChart& c) { return RotationDialog(0, c.Window()); },
     [](HeadlessModal& m) { m.Type("30"); }, [](HeadlessModal& m) { m.Type("95"); }, 5},
    {"3-D column", kChartTypeColumn, true, [](DialogChart& c) { return Column3DOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(28); }, [](HeadlessModal& m) { m.Type("-5"); }, 19},
    {"3-D line", kChartType3DLine, true, [](DialogChart& c) { return Line3DOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(24); }, [](HeadlessModal& m) { m.ClickItem(22).Type("999"); }, 22},
    {"3-D ribbon", kChartType3DRibbon, true, [](DialogChart& c) { return Ribbon3DOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(25); }, [](HeadlessModal& m) { m.ClickItem(24).Type("999"); }, 24},
    {"surface", kChartTypeSurfaceFill, true, [](DialogChart& c) { return Contour3DOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(29); }, [](HeadlessModal& m) { m.Type("-5"); }, 19},
    {"contour lines", kChartTypeContourLine, false, [](DialogChart& c) { return FreeContourOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(10); }, [](HeadlessModal& m) { m.ClickItem(11).Type("99"); }, 11},
    {"contour fills", kChartTypeContourFill, false, [](DialogChart& c) { return ContourFillOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(7); }, nullptr, 0},
    {"wire frame", kChartType3DWireFrame, true, [](DialogChart& c) { return WireFrame3DOptionsDialog(0, c.Window(), 0); },
     [](HeadlessModal& m) { m.ClickItem(20); }, [](HeadlessModal& m) { m.Type("-5"); }, 19},
};

class DriverContract : public ::testing::TestWithParam<DialogCase> {
protected:
    void SetUp() override
    {
        const int16_t type = GetParam().chartType;
        chart_ = std::make_unique<DialogChart>(GetParam().threeD ? int16_t(kChartTypeColumn) : type);
        ASSERT_GE(chart_->index, 0);
        if (GetParam().threeD)   // a column case stands for the 3-D column chart
            MakeThreeDimensional(*chart_, type == kChartTypeColumn ? int16_t(kChartType3DColumn) : type);
        HeadlessResetModalScripts();
    }
    // Runs the dialog on the script; the entry's answer.
    int16_t Run(const HeadlessModal& script)
    {
        OKAlert(0);   // an empty text: the last unshown alert from here on is this run's
        HeadlessScriptModal(script);
        const int16_t answer = GetParam().open(*chart_);
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << GetParam().name;
        return answer;
    }
    HeadlessModal Edited()
    {
        HeadlessModal m;
        GetParam().edit(m);
        return m;
    }
    std::unique_ptr<DialogChart> chart_;
};

TEST_P(DriverContract, OKUntouchedLeavesTheFormatAsItWas)
{
    const std::string before = chart_->FormatBytes();
    EXPECT_EQ(Run(HeadlessModal().Return()), 0) << "no rebuild asked for";
    EXPECT_EQ(ByteDifference(chart_->FormatBytes(), before), "") << "byte for byte";
    EXPECT_EQ(LastUnshownAlertText(), "");
}

TEST_P(DriverContract, ShowThenCancelPutsTheChartBackAsItWas)
{
    if (GetParam().noShow)
        GTEST_SKIP() << "the dialog has no Show";
    ASSERT_TRUE(ShowTheChart(chart_->Window()));
    const std::string before = FormatWithoutDirt(*chart_);
    const std::string drawn = test_support::DumpElements(chart_->Parts());
    const ElementTableHandle shown = chart_->Parts();
    const int16_t answer = Run(Edited().ClickItem(3).Escape());
    EXPECT_NE(answer, 0) << "the chart must be drawn again";
    EXPECT_NE(chart_->Parts(), shown) << "the Show rebuilt the chart";
    EXPECT_EQ(ByteDifference(FormatWithoutDirt(*chart_), before), "");
    ASSERT_TRUE(ShowTheChart(chart_->Window()));
    EXPECT_TRUE(test_support::DumpElements(chart_->Parts()) == drawn) << "drawn as before";
}

TEST_P(DriverContract, ShowThenOKRebuildsOnce)
{
    if (GetParam().noShow)
        GTEST_SKIP() << "the dialog has no Show";
    const std::string before = FormatWithoutDirt(*chart_);
    const ElementTableHandle shown = chart_->Parts();
    EXPECT_EQ(Run(Edited().ClickItem(3).Return()), GetParam().okAfterShowRedraws ? 1 : 0)
        << "the Show already drew the chart";
    EXPECT_NE(chart_->Parts(), shown) << "the Show rebuilt the chart";
    EXPECT_NE(ByteDifference(FormatWithoutDirt(*chart_), before), "") << "the change is kept";
}

TEST_P(DriverContract, AValueOutsideItsRangeAlertsAndKeepsTheDialogOnTheField)
{
    if (!GetParam().invalid)
        GTEST_SKIP() << "the dialog has no counter";
    const std::string before = chart_->FormatBytes();
    DialogSnapshots snaps;
    HeadlessModal script;
    GetParam().invalid(script);
    EXPECT_EQ(Run(script.Return().Command(kSnapCommand).Escape()), 0);
    EXPECT_NE(LastUnshownAlertText().find("within the allowed range"), std::string::npos) << LastUnshownAlertText();
    ASSERT_EQ(snaps.size(), 1u) << "the dialog stayed open";
    EXPECT_EQ(snaps[0].focus, GetParam().invalidField);
    EXPECT_EQ(ByteDifference(chart_->FormatBytes(), before), "") << "nothing stored";
}

TEST_P(DriverContract, AFailedWritePutsTheFormatBackAndReportsNoChange)
{
    // Without the list's dirt record every write of a part fails, while every read still answers.
    SetFormatGlobals(chart_->chartId);
    ASSERT_EQ(ClearListItem(theFormatList, 0, kDirtyPart), noErr);
    const std::string before = chart_->FormatBytes();
    DialogSnapshots snaps;
    EXPECT_EQ(Run(Edited().Return().Command(kSnapCommand).Escape()), 0) << "no change reported";
    EXPECT_NE(LastUnshownAlertText().find("could not be stored"), std::string::npos) << LastUnshownAlertText();
    EXPECT_EQ(snaps.size(), 1u) << "the dialog stayed open after the failed OK";
    EXPECT_EQ(ByteDifference(chart_->FormatBytes(), before), "") << "nothing half written";
}

// A dialog opened from the chart starts without the transfer mark an earlier dialog left, so the
// destination its caller set stays; a nested dialog keeps the mark of the dialog it runs in. (The axis
// break dialog sets no mark of its own.)
TEST(DriverTransfer, ATopLevelDialogForgetsTheTransferMarkOfAnEarlierOne)
{
    DialogChart chart;
    HeadlessResetModalScripts();
    for (int16_t level : {kDialogLevelChart, kDialogLevelNested}) {
        gl_transferItem = 1;
        gl_transferDestination = 7;
        SetFormatGlobals(chart.chartId);
        HeadlessScriptModal(HeadlessModal().Escape());
        EXPECT_EQ(AxisBreakDialog(1, 1, level, chart.Window()), 0);
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        EXPECT_EQ(gl_transferItem, level == kDialogLevelChart ? 0 : 1) << "level " << level;
        EXPECT_EQ(gl_transferDestination, level == kDialogLevelChart ? 7 : 1) << "level " << level;
    }
    gl_transferItem = 0;
    gl_transferDestination = 0;
}

std::string CaseName(const ::testing::TestParamInfo<DialogCase>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(AxisDialogs, DriverContract, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(TypeOptionDialogs, DriverContract, ::testing::ValuesIn(kTypeCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Options3DDialogs, DriverContract, ::testing::ValuesIn(k3DCases), CaseName);

}  // namespace
