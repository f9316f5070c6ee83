// ItemGroupsTest.cpp - structures over several items: radio groups and enable lists, units pop-ups with
// their counters, panel dialogs entering, saving, leaving and closing panels.
#include "tests/framework/dialogs/DialogToolkitFixture.h"

#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/Panels.h"
#include "framework/dialogs/RadioGroups.h"
#include "framework/dialogs/Units.h"
#include "framework/Utilities.h"

#include <cmath>

namespace dialog_toolkit_test {
namespace {

// These tests open small dialogs built from item descriptions, or shipped ones, and drive the
// group code by setting item values and calling the click procedures directly. Item numbers are
// one-based positions in the description. The unit tests pass a length through a counter and back,
// with ToUnit as the owner's conversion callback. The panel tests use a procedure that logs each
// message and can refuse it, so both the order of the messages and the effect of a refusal can be
// checked.
constexpr int16_t kGroups = 7101;

// A dialog of eight items of the kinds given, in item order, without nib controls.
DialogDataHandle OpenItems(DialogToolkitTest& t, const std::vector<DialogItemDesc>& items, WindowRef* w)
{
    t.AddDescriptions({{kGroups, DialogToolkitTest::Description(300, 200, items)}});
    // An ASSERT would not compile in a function that returns a value, so a failed open is only
    // recorded and the function goes on.
    EXPECT_EQ(GetADialog(kGroups, w, 0), 1);
    return GetDialogData(*w);
}

std::vector<DialogItemDesc> Radios(int count)
{
    std::vector<DialogItemDesc> items;
    for (int i = 0; i < count; ++i)
        items.push_back(DialogToolkitTest::Item({int16_t(10 + 20 * i), 10, int16_t(28 + 20 * i), 200},
                                                      kItemRadioButton, "Choice"));
    return items;
}

TEST_F(DialogToolkitTest, RadioGroupsStayExclusive)
{
    WindowRef w = 0;
    DialogDataHandle data = OpenItems(*this, Radios(7), &w);
    // Entry i describes item i + 1: 0 is no radio button and splits groups, 1 is off, 2 is on, and
    // -1 ends the array. Here items 2 to 4 form one group, with item 3 on, and items 6 and 7
    // another with none on. The toolkit keeps the array and writes later clicks into it, so it
    // must live as long as the groups are used.
    int16_t states[] = {0, 1, 2, 1, 0, 1, 1, -1};
    EXPECT_EQ(InitRadioButtons(data, states), 3);
    EXPECT_EQ(+DialogItem(data, 3)->value, 1);
    EXPECT_EQ(+DialogItem(data, 2)->clickProc, ProcedureID(RadioButtonClick));
    EXPECT_NE(+DialogItem(data, 1)->clickProc, ProcedureID(RadioButtonClick)) << "entry 0 is no radio button";
    ClickRec click{};
    // Item 4 goes on and item 3 off, both in the items' values and in the array; the group of
    // items 6 and 7 is not touched.
    EXPECT_EQ(RadioButtonClick(data, 4, &click), 1);
    const int16_t want[] = {0, 1, 1, 2, 0, 1, 1, -1};
    EXPECT_EQ(std::vector<int16_t>(states, states + 8), std::vector<int16_t>(want, want + 8));
    EXPECT_EQ(+DialogItem(data, 3)->value, 0);
    EXPECT_EQ(+DialogItem(data, 4)->value, 1);
    EXPECT_EQ(+(**data).endItem, 4);
    EXPECT_EQ(RadioButtonClick(data, 4, nullptr), 0) << "no click record";

    int16_t position = 9;
    // A group is named by its first item and the answer is a position within it: item 4 is the
    // third of the group that starts at item 2.
    EXPECT_EQ(ReadRadioButton(&position, 2), 3);
    position = 9;
    EXPECT_EQ(ReadRadioButton(&position, 6), 9) << "none on: unchanged";
    // Position 2 of the group starting at item 6 is item 7, whose state is entry 6.
    SetRadioButton(2, 6);
    EXPECT_EQ(states[6], 2);
    EXPECT_EQ(+DialogItem(data, 7)->value, 1);
    EXPECT_EQ(ReadRadioButton(&position, 6), 2);
}

TEST_F(DialogToolkitTest, EnableListsFollowTheChosenButtonOrABox)
{
    WindowRef w = 0;
    DialogDataHandle data = OpenItems(*this, Radios(6), &w);
    static const int16_t first[] = {1, 4, -5, 0};    // position 1: item 4 on, item 5 always off
    static const int16_t second[] = {2, 5, 6, 0};    // position 2: items 5 and 6 on
    static const int16_t* const lists[] = {first, second, nullptr};
    // The lists are kept under the number 3, and later calls pass that number instead of the
    // lists, so the arrays are static.
    InitRadioButtonInteractions(lists, 3);
    EnableRadioButtionItems(data, 1, 3);
    EXPECT_FALSE(DialogItem(data, 4)->flags & kItemFlagDisabled);
    EXPECT_TRUE(DialogItem(data, 5)->flags & kItemFlagDisabled);
    EXPECT_TRUE(DialogItem(data, 6)->flags & kItemFlagDisabled) << "lists of other positions are turned off";
    // Item 5 stands in both lists. The chosen position's list decides: off by the -5 for position
    // 1, on by the 5 for position 2.
    EnableRadioButtionItems(data, 2, 3);
    EXPECT_TRUE(DialogItem(data, 4)->flags & kItemFlagDisabled);
    EXPECT_FALSE(DialogItem(data, 5)->flags & kItemFlagDisabled);
    EXPECT_FALSE(DialogItem(data, 6)->flags & kItemFlagDisabled);

    // In this form the leading number is the box's item, not a position, and the box's value turns
    // the listed items on or off.
    static const int16_t byBox[] = {2, 6, 0};
    static const int16_t* const boxLists[] = {byBox, nullptr};
    InitRadioButtonInteractions(boxLists, 4);
    SetItemValue(data, 2, 0);
    EnableRadioButtionItems2(data, 2, 4);
    EXPECT_TRUE(DialogItem(data, 6)->flags & kItemFlagDisabled);
    SetItemValue(data, 2, 1);
    EnableRadioButtionItems2(data, 2, 4);
    EXPECT_FALSE(DialogItem(data, 6)->flags & kItemFlagDisabled);
}

TEST(DialogUnits, LengthsShowInFourDecimals)
{
    struct Case { int16_t unit; double length; double shown; const char* why; };
    // An inch is 18432 internal units. Results go to the next step of 0.0001 away from zero, not
    // to the nearest: 100 units are 100 * 72 / 18432 = 0.390625 pt, which shows as 0.3907 where
    // the nearest step would be 0.3906.
    const Case cases[] = {
        {1, 9216, 1.27, "9216 internal units are 1.2699... cm"},
        {2, 100, 0.3907, "0.390625 pt, to the next step up"},
        {0, 18433, 1.0001, "just over an inch"},
        {1, -9216, -1.27, "negative lengths round away from zero too"},
        {7, 18432, 1, "an unknown unit converts as inches"},
        {4, 3273.5, 1, "one cicero"},
    };
    for (const Case& c : cases) {
        double shown = 0;
        LengthToCounterValue(c.unit, c.length, &shown);
        EXPECT_NEAR(shown, c.shown, 1e-9) << c.why;
    }
    EXPECT_EQ(UnitsRound(0), 0);
}

// The owner's side of a unit change: it converts the length and supplies fresh limits and a step
// for the new unit, whatever they were before.
int16_t ToUnit(int16_t unit, double length, double* value, double* maximum, double* minimum, double* increment)
{
    LengthToCounterValue(unit, length, value);
    *maximum = 100;
    *minimum = 0;
    *increment = unit == 2 ? 1 : 0.1;
    return 0;
}

// Installed only so that the test can see whether it is still there after a click; no arrow is
// pressed.
int16_t StepByTen(DialogDataHandle data, int16_t item, int16_t direction)
{
    (**CounterOf(data, item)).value += 10 * direction;
    return 0;
}

TEST_F(DialogToolkitTest, ChoosingAnotherUnitReexpressesTheCounter)
{
    WindowRef w = 0;
    DialogDataHandle data =
        OpenItems(*this, {Item({10, 10, 30, 120}, kItemPopup, "Units:"), Item({40, 10, 56, 80}, kItemCounter, "1")},
                  &w);
    InitUnits(data, 1, nullptr, 1, ToUnit);   // inches
    const double one = 1, maximum = 10, minimum = 0, increment = 0.1;
    InitUnitsCounter(data, &one, &maximum, &minimum, &increment, 2);
    SetCounterInc(data, 2, &increment, StepByTen);
    EXPECT_EQ(UnitCounterValueToLength(data, 2, 0), 18432);

    // Choosing the current unit must leave the counter alone; the step procedure still being set
    // is the sign that nothing was rebuilt.
    SetItemValue(data, 1, 1);   // the same unit chosen again
    ClickRec click{};
    EXPECT_EQ(UnitsClick(data, 1, &click), 1);
    EXPECT_NE(+(**CounterOf(data, 2)).stepProc, 0u) << "nothing changed";

    // The menu counts from 1 and the conversion units from 0, so choice 2 is unit 1. The value
    // goes by way of its length: 1 inch is 18432 units, which come back as centimetres.
    SetItemValue(data, 1, 2);   // centimetres
    EXPECT_EQ(UnitsClick(data, 1, &click), 1);
    EXPECT_EQ(GetOldUnits(1), 1);
    EXPECT_NEAR(+(**CounterOf(data, 2)).value, 2.5399, 1e-9) << "2.53989...: the next step at or above";
    EXPECT_EQ(+(**CounterOf(data, 2)).maximum, 100);
    EXPECT_EQ(+(**CounterOf(data, 2)).stepProc, 0u) << "a step procedure does not survive a change of unit";
}

// A counter's range is any double (an axis's runs to 1e300); its arrows' control holds the range cut to 16
// bits, and a range that is no number as 0.
TEST_F(DialogToolkitTest, ACounterRangePastSixteenBitsIsHeldAtTheirEnds)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(1605, &w, 0), 1);   // its counter, item 3, has arrows
    DialogDataHandle data = GetDialogData(w);
    const ControlRef control = DialogItem(data, 3)->control;
    ASSERT_NE(control, ControlRef{});
    struct Case {
        double maximum, minimum;
        int32_t controlMaximum, controlMinimum;
    } const cases[] = {{1e300, -1e300, INT16_MAX, INT16_MIN}, {40000, -40000, INT16_MAX, INT16_MIN},
                       {250, -3, 250, -3}, {NAN, NAN, 0, 0}};
    for (const Case& c : cases) {
        // The counter stores the range as doubles while the control gets integers. The cut has to
        // come before the conversion, since converting a double that does not fit the integer type
        // is undefined in C++.
        SetCounterRange(data, 3, &c.maximum, &c.minimum);
        EXPECT_EQ(GetControl32BitMaximum(control), c.controlMaximum) << c.maximum;
        EXPECT_EQ(GetControl32BitMinimum(control), c.controlMinimum) << c.minimum;
        // NaN never equals itself, so this comparison would fail for the last case even with the
        // value kept.
        if (!std::isnan(c.maximum))
            EXPECT_EQ(+(**CounterOf(data, 3)).maximum, c.maximum) << "the counter keeps its range";
    }
}

TEST_F(DialogToolkitTest, ACounterValueBecomesATruncatedLength)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(1605, &w, 0), 1);   // its counter, item 3, has a field
    DialogDataHandle data = GetDialogData(w);
    const double cm = 1.27, maximum = 100, minimum = 0, increment = 0.1;
    InitUnitsCounter(data, &cm, &maximum, &minimum, &increment, 3);
    // Showing a length rounds up and reading it back truncates, so the pair returns the length it
    // began with: 9216 shows as 1.27 cm, and 1.27 cm reads as 9216.
    EXPECT_EQ(UnitCounterValueToLength(data, 3, 1), 9216) << "9216.39 truncated";
}

// A panel procedure that logs its messages and answers as told.
struct PanelLog {
    std::vector<std::string> calls;
    int16_t saveAnswer = 1;
    int16_t revertAnswer = 1;
    int16_t enterAnswer = 1;
};
// The panel procedure is a plain function with no context argument, so it finds the running test's
// log through this pointer, set in SetUp.
PanelLog* gPanelLog;

int16_t LoggingPanelProc(WindowRef window, int16_t message, PanelEntry* entry)
{
    static const char* const kNames[] = {"enter", "revert", "save", "exit"};
    // The mask keeps the index inside the four names, whatever message arrives.
    gPanelLog->calls.push_back(std::string(kNames[message & 3]) + " " + std::to_string(entry->paneID));
    if (message == kPanelSave)
        return gPanelLog->saveAnswer;
    if (message == kPanelRevert)
        return gPanelLog->revertAnswer;
    // A refusal returns before DefPanelProc is called, so the default entering work is not done
    // for this panel.
    if (message == kPanelEnter && !gPanelLog->enterAnswer)
        return 0;
    // Allocated on the first entry only. The entry holds the handle from then on, and closing the
    // dialog releases it, as the test below checks.
    if (message == kPanelEnter && !entry->workData)
        entry->workData = NewHandle(16);
    return DefPanelProc(window, message, entry);
}

class PanelDialogTest : public DialogToolkitTest {
protected:
    void SetUp() override
    {
        DialogToolkitTest::SetUp();
        gPanelLog = &log_;
        AddDescriptions({
            {7201, Description(300, 200, {Item({160, 210, 180, 290}, kItemDefaultButton, "OK"),
                                                Item({160, 120, 180, 200}, kItemExitButton, "Cancel"),
                                                Item({10, 10, 150, 290}, kItemTabControl, "", 1)})},
            {7211, Description(280, 120, {Item({40, 20, 56, 200}, kItemEditText, "first")})},
            {7212, Description(280, 120, {Item({40, 20, 56, 200}, kItemEditText, "second")})},
        });
        // The size must agree with the count set next: a header and two entries. The second entry
        // is reached by stepping the pointer past the first.
        panels_ = PanelListHandle(NewZeroHandle(int32_t(kPanelListHeaderSize + 2 * kPanelEntrySize)));
        (**panels_).count = 2;
        (**panels_).panelProc = ProcedureID(LoggingPanelProc);
        (**panels_).entries[0].paneID = 7211;
        (&(**panels_).entries[0] + 1)->paneID = 7212;
    }
    PanelLog log_;
    PanelListHandle panels_;
};

TEST_F(PanelDialogTest, PanelsAreEnteredSwitchedAndClosed)
{
    WindowRef w = 0;
    ASSERT_EQ(GetAPanelDialog(7201, panels_, 0, 0, &w), 1);
    DialogDataHandle data = GetDialogData(w);
    EXPECT_EQ((**data).currentPanel, 0);
    EXPECT_EQ(mainDialogData, data);
    DialogDataHandle first = GetCurrentPanelData(w);
    ASSERT_TRUE(first);
    EXPECT_EQ((**first).dialogID, 7211);
    EXPECT_EQ(+DialogItem(data, 1)->clickProc, ProcedureID(DefClickItemProc));

    ClickRec click{};
    click.window = w;
    SetItemValue(data, 3, 1);
    DefClickItemProc(data, 3, &click);   // the panel shown: nothing but the value
    EXPECT_EQ(log_.calls, std::vector<std::string>{"enter 7211"});

    // The tab's value counts from 1 and currentPanel from 0, so value 2 selects panel index 1. The
    // old panel is saved and left before the new one is entered.
    SetItemValue(data, 3, 2);
    DefClickItemProc(data, 3, &click);
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"enter 7211", "save 7211", "exit 7211", "enter 7212"}));
    EXPECT_EQ((**data).currentPanel, 1);
    EXPECT_EQ(+(**GetCurrentPanelData(w)).dialogID, 7212);
    EXPECT_TRUE(IsValidHdl(Handle(first))) << "a panel left behind lives until the dialog closes";

    log_.saveAnswer = 0;
    (**data).running = 0;   // as a default button's hit leaves it
    // OK asks the current panel to save first. As it answers 0, the click has to set running again
    // and leave the panel shown.
    DefClickItemProc(data, 1, &click);
    EXPECT_EQ((**data).running, 1) << "a refused save keeps the dialog running";
    EXPECT_EQ((**data).currentPanel, 1);

    log_.calls.clear();
    log_.revertAnswer = 0;
    // Cancel sends revert and exit but no save.
    DefClickItemProc(data, 2, &click);
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"revert 7212", "exit 7212"}));
    EXPECT_EQ(+(**data).endItem, 2) << "ends with Cancel even when revert answered 0";
    EXPECT_EQ((**data).running, 0);
    EXPECT_EQ((**data).currentPanel, kNoPanelShown);
    EXPECT_FALSE(GetCurrentPanelData(w));

    // This belongs to panel 7211, left long before the close, so the check below covers the work
    // data of a panel no longer shown.
    const Handle work = (**panels_).entries[0].workData;
    EXPECT_TRUE(IsValidHdl(work));
    EXPECT_EQ(CloseAPanelDialog(w), 2);
    EXPECT_FALSE(IsValidHdl(Handle(first))) << "released with the dialog";
    EXPECT_FALSE(IsValidHdl(work));
    EXPECT_EQ(windowCount, 0);
}

TEST_F(PanelDialogTest, APanelThatRefusesToEnterShowsNone)
{
    log_.enterAnswer = 0;
    WindowRef w = 0;
    // The result is 0 although the window is filled in, so the result alone does not tell a caller
    // that there is nothing to close.
    EXPECT_EQ(GetAPanelDialog(7201, panels_, 0, 0, &w), 0);
    ASSERT_NE(w, 0u) << "the dialog exists: the caller closes it";
    EXPECT_EQ(+(**GetDialogData(w)).currentPanel, kNoPanelShown);
    CloseAPanelDialog(w);
}

TEST_F(DialogToolkitTest, APlainDialogHasNoPanelData)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(1605, &w, 0), 1);
    EXPECT_FALSE(GetCurrentPanelData(w));
}

}  // namespace
}  // namespace dialog_toolkit_test
