// OptionControlsTest.cpp - the controls the chart option dialogs share, run on the items of a real dialog
// record: check boxes over several flag bits, the stacking radios, the ogive and pareto pop-ups (whose
// choice 1 means opposite bits), the switch-axes box an overlay can disable, reverse order and its crossing,
// the show options and the chart script, and the scrollable menus' enabling.
#include "tests/chartdialogs/DialogPictures.h"

#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/ValueAxis.h"
#include "framework/dialogs/DialogItems.h"

namespace {

using namespace dialog_test;

constexpr int16_t kBoxA = 8, kBoxB = 11, kPopupA = 23, kPopupB = 24;   // check boxes and pop-ups of 'DLGI' 4000

int16_t Value(DialogDataHandle dialog, int16_t item) { return int16_t(DialogItem(dialog, item)->value); }

TEST(OptionControls, CheckBoxesOverSeveralBitsSetAndClearThemAll)
{
    DialogChart chart;
    InDialog(chart.Window(), kValueAxisDialog, [](DialogDataHandle dialog) {
        EXPECT_EQ(GenericCheckboxInit(dialog, kBoxA, 0x4, 0x6), 1) << "any bit of the mask";
        EXPECT_EQ(Value(dialog, kBoxA), 1);
        uint32_t flags = 0x1;
        EXPECT_EQ(GenericCheckboxSave(dialog, kBoxA, &flags, 0x6), 1);
        EXPECT_EQ(flags, 0x7u);
        EXPECT_EQ(ReverseGenericCheckboxInit(dialog, kBoxB, 0x2, 0x6), 1) << "answers whether a bit is set";
        EXPECT_EQ(Value(dialog, kBoxB), 0);
        EXPECT_EQ(ReverseGenericCheckboxSave(dialog, kBoxB, &flags, 0x6), 0);
        EXPECT_EQ(flags, 0x7u) << "the box off sets the bits";
        SetItemValue(dialog, kBoxA, 0);
        EXPECT_EQ(GenericCheckboxSave(dialog, kBoxA, &flags, 0x6), 0);
        EXPECT_EQ(flags, 0x1u);
    });
}

// The stacking radios: the from-axis radio decides the flag, also when both are on.
TEST(OptionControls, StackingFromTheAxisOrFromZero)
{
    DialogChart chart;
    InDialog(chart.Window(), kValueAxisDialog, [](DialogDataHandle dialog) {
        struct Case {
            int16_t fromZero, fromAxis;
            bool flag;
        };
        for (const Case& c : {Case{1, 1, false}, Case{1, 0, true}, Case{0, 0, true}, Case{0, 1, false}}) {
            SetItemValue(dialog, kBoxA, c.fromZero);
            SetItemValue(dialog, kBoxB, c.fromAxis);
            theGeneral.flags = c.flag ? 0 : decltype(theGeneral.flags)(kGeneralFlagStackFromZero);
            SaveStackFrom(dialog, kBoxA, kBoxB);
            EXPECT_EQ((theGeneral.flags & kGeneralFlagStackFromZero) != 0, c.flag) << c.fromZero << c.fromAxis;
            InitStackFrom(dialog, kBoxA, kBoxB);
            EXPECT_EQ(Value(dialog, kBoxA), c.flag ? 1 : 0);
            EXPECT_EQ(Value(dialog, kBoxB), c.flag ? 0 : 1);
        }
    });
}

// The ogive's sum pop-up shows 1 for its bit set; the pareto's sort pop-up 1 for its bit clear. The sum
// pop-up shown is the one of the chart's axes.
TEST(OptionControls, OgiveSumAndParetoSortReadTheirBitsOppositeWays)
{
    DialogChart chart;
    InDialog(chart.Window(), kValueAxisDialog, [&](DialogDataHandle dialog) {
        theGeneral.flags &= ~kGeneralFlagAxesSwitched;
        InitOgiveSumPopup(dialog, kPopupA, kPopupB, 0x1);
        EXPECT_EQ(Value(dialog, kPopupA), 1);
        EXPECT_EQ(Value(dialog, kPopupB), 1);
        EXPECT_FALSE(DialogItem(dialog, kPopupA)->flags & kItemFlagHidden);
        EXPECT_TRUE(DialogItem(dialog, kPopupB)->flags & kItemFlagHidden);
        InitShowOgive(dialog, kBoxA, 0);
        EXPECT_TRUE(DialogItem(dialog, kPopupA)->flags & kItemFlagDisabled) << "no ogive: its sum cannot be chosen";
        int32_t options = 0x1;
        SetItemValue(dialog, kPopupA, 2);
        SaveOgiveSumPopup(dialog, kPopupA, &options);
        EXPECT_EQ(options, 0);

        // Items 11 and 16 of this layout stand in for a pareto dialog's two sort pop-ups.
        for (int16_t n : {11, 16})
            DialogItem(dialog, n)->kind = kItemPopup;
        uint32_t pareto = 0x1;
        ASSERT_LE(SetFormat(kPartParetoOptions, 0, 0, &pareto, sizeof pareto), 0);
        ASSERT_EQ(InitParetoSortPopup(dialog), 1);
        EXPECT_EQ(Value(dialog, 11), 2);
        SetItemValue(dialog, 11, 1);
        ASSERT_EQ(SaveParetoSortPopup(dialog, 11), 1);
        ASSERT_LE(GetFormat(kPartParetoOptions, 0, 0, &pareto, sizeof pareto), 0);
        EXPECT_EQ(pareto, 0u) << "choice 1 clears the sort bit";
    });
}

// An overlay whose axes cannot be turned with the chart's (a column overlay) disables the switch-axes box.
TEST(OptionControls, AColumnOverlayDisablesSwitchingTheAxes)
{
    DialogChart chart;
    for (const auto& [overlay, disabled] : {std::pair<int16_t, bool>{kChartTypeColumn, true}, {kChartTypeLine, false}, {0, false}}) {
        InDialog(chart.Window(), kValueAxisDialog, [&, overlay = overlay, disabled = disabled](DialogDataHandle dialog) {
            OverlayInfoRec info{};
            GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info);
            info.overlayType = overlay;
            ASSERT_LE(SetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info), 0);
            ASSERT_EQ(InitAxesSwitch(dialog, kBoxA), 1);
            EXPECT_EQ((DialogItem(dialog, kBoxA)->flags & kItemFlagDisabled) != 0, disabled) << overlay;
        });
    }
}

// Reverse order turned moves the crossing this axis keeps to the end its partner now meets, unless the
// partner crosses at a typed value; left as it was, nothing changes.
TEST(OptionControls, ReverseOrderMovesTheCrossingItKeeps)
{
    DialogChart chart;
    InDialog(chart.Window(), kValueAxisDialog, [](DialogDataHandle dialog) {
        AxisRec axis{}, partner{};
        axis.alpha.value = 2;
        axis.omega.value = 9;
        axis.breakStart.value = axis.breakEnd.value = 5;
        struct Case {
            uint32_t partnerFlags;
            int16_t orientation;
            double start, end;
        };
        for (const Case& c : {Case{0, 1, 9, 5}, Case{0x100, 1, 2, 5}, Case{0x100, 2, 5, 2}, Case{0x40, 1, 5, 5}}) {
            AxisRec a = axis;
            partner.flags = c.partnerFlags;
            gl_currentOrientation = c.orientation;
            SetItemValue(dialog, kBoxA, 1);
            SaveReverseOrderCheck(dialog, &a, &partner, kBoxA);
            EXPECT_TRUE(a.flags & kAxisFlagReversed);
            EXPECT_EQ(+a.breakStart.value, c.start) << c.partnerFlags << " " << c.orientation;
            EXPECT_EQ(+a.breakEnd.value, c.end) << c.partnerFlags << " " << c.orientation;
            const AxisRec reversed = a;
            SaveReverseOrderCheck(dialog, &a, &partner, kBoxA);
            EXPECT_EQ(std::memcmp(&a, &reversed, sizeof a), 0) << "the box agreeing with the flag changes nothing";
        }
        gl_currentOrientation = 1;
    });
}

// The background box switches the chart script's frame operation with its flag; an untouched save writes
// nothing.
TEST(OptionControls, TheBackgroundBoxSwitchesTheScriptsFrame)
{
    DialogChart chart;
    auto frameOn = [&] {
        SetFormatGlobals(chart.chartId);
        Handle script = GetChartScriptHandle(theChartType, 0, 0);
        bool on = false;
        for (int32_t i = 0; i < ScriptEntryCount(script); ++i)
            if (std::abs(GetScriptEntry(script, i).op) == kScriptOpFrame)
                on = GetScriptEntry(script, i).op > 0;
        DisposeHandle(script);
        return on;
    };
    const bool was = frameOn();
    const std::string before = chart.FormatBytes();
    InDialog(chart.Window(), kValueAxisDialog, [&](DialogDataHandle dialog) {
        InitShowOptions(dialog, kBoxA, kBoxB);
        EXPECT_EQ(SaveShowOptions(dialog, kBoxA, kBoxB, 0), 1);
        EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "") << "untouched";
        SetItemValue(dialog, kBoxB, was ? 0 : 1);
        EXPECT_EQ(SaveShowOptions(dialog, kBoxA, kBoxB, 0), 1);
    });
    EXPECT_EQ(frameOn(), !was);
    SetFormatGlobals(chart.chartId);
    EXPECT_EQ((theGeneral.flags & kGeneralFlagShowBack) != 0, !was);
}

TEST(OptionControls, ScrollableMenusEnableTheirOwnItemsAndFiltersTakeDigits)
{
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(1234, empty);
    for (int i = 0; i < 4; ++i)
        AppendMenuItemText(menu, empty);
    const std::pair<int16_t, int16_t> cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 0}, {-1, 0}};
    for (const auto& [item, enabled] : cases)
        EXPECT_EQ(GeneralEnableItem(menu, item), enabled) << item;
    DisposeMenu(menu);
    for (char c : std::string("0123456789"))
        EXPECT_EQ(IntegerTextFilter(DialogDataHandle(), 0, c), 1);
    for (char c : std::string("-.,e a"))
        EXPECT_EQ(IntegerTextFilter(DialogDataHandle(), 0, c), 0) << c;
}

}  // namespace
