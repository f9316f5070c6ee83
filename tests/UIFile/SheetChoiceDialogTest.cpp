// SheetChoiceDialogTest.cpp - the sheet choice of a workbook import: its list of the workbook's sheets,
// the settings it starts from and keeps, OK with and without a sheet selected, Cancel, and Help's topic.
#include "UI_Sources/UIFile/SheetChoiceDialog.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The display's failure hook is a plain function without a context argument, so the messages go to
// one list that outlives each test and that SetUp empties.
std::vector<std::string>& Reported()
{
    static std::vector<std::string> failures;
    return failures;
}
void RecordFailure(const std::string& message) { Reported().push_back(message); }

struct SheetChoice : ::testing::Test {
    // The settings are shared state outside the fixture. They are saved as the fixture is built,
    // before SetUp resets them, and TearDown puts them back.
    SheetChoiceKept was = SheetChoiceSettings();
    void SetUp() override
    {
        // Clicks and popup choices left over from an earlier test could reach this one's dialog,
        // so the input is emptied before and after.
        HeadlessResetInput();
        Reported().clear();
        HeadlessSetFailureProc(RecordFailure);
        SheetChoiceSettings() = SheetChoiceKept{};
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
        SheetChoiceSettings() = was;
    }
    static Point CentreOf(const Rect& r) { return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)}; }
    static Point RowPoint(ControlRef list, DataBrowserItemID item)
    {
        Rect r{};
        EXPECT_EQ(GetDataBrowserItemPartBounds(list, item, FOUR_CHAR_CODE("name"), kDataBrowserPropertyEnclosingPart, &r),
                  noErr);
        return CentreOf(r);
    }
    static Point ControlPoint(ControlRef control)
    {
        Rect r{};
        GetControlBounds(control, &r);
        return CentreOf(r);
    }
    static ControlRef Button(WindowRef window, bool cancel)
    {
        ControlRef button = 0;
        if (cancel)
            GetWindowCancelButton(window, &button);
        else
            GetWindowDefaultButton(window, &button);
        return button;
    }
    // The last name is not plain ASCII, so the list's text must survive the way through CFString
    // and back to UTF-8.
    const std::vector<std::string> names{"Summary", "Data", "Ωmega"};
};

TEST_F(SheetChoice, TheSheetsAreListedInOrderWithNoneSelectedAndTheKeptSettingsShown)
{
    SheetChoiceSettings() = SheetChoiceKept{2, 3, 1};
    SheetChoiceDialog dialog(names);
    ASSERT_TRUE(dialog.Valid());
    uint32_t count = 0, selected = 0;
    GetDataBrowserItemCount(dialog.list(), kDataBrowserNoItem, false, kDataBrowserItemNoState, &count);
    GetDataBrowserItemCount(dialog.list(), kDataBrowserNoItem, false, kDataBrowserItemIsSelected, &selected);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(selected, 0u);
    // Browser items are numbered from 1, while names and the answer of Run count from 0: item 3 is
    // names[2].
    for (DataBrowserItemID item = 1; item <= 3; ++item) {
        CFStringRef text = CopyDataBrowserItemText(dialog.list(), item, FOUR_CHAR_CODE("name"));
        ASSERT_TRUE(text);
        EXPECT_EQ(CFStringToUTF8(text), names[item - 1]);
        CFRelease(text);
    }
    EXPECT_EQ(GetControl32BitValue(dialog.control(FOUR_CHAR_CODE("sloc"))), 2);
    EXPECT_EQ(GetControl32BitValue(dialog.control(FOUR_CHAR_CODE("cloc"))), 3);
    EXPECT_EQ(GetControl32BitValue(dialog.control(FOUR_CHAR_CODE("lnkf"))), 1);
}

TEST_F(SheetChoice, OKTakesTheSelectedSheetAndKeepsTheAnswers)
{
    SheetChoiceDialog dialog(names);
    ASSERT_TRUE(dialog.Valid());
    // The input is queued up front, and Run then works through it until the OK click. The
    // positions must be read now as well: after Run the dialog is no longer valid.
    HeadlessPostClick(dialog.window(), RowPoint(dialog.list(), 3), 1);
    // The popup choice is set before the click that opens the popup, ready for when its menu asks
    // for one.
    HeadlessScriptPopupChoice(2);
    HeadlessPostClick(dialog.window(), ControlPoint(dialog.control(FOUR_CHAR_CODE("sloc"))), 1);
    HeadlessScriptPopupChoice(1);
    HeadlessPostClick(dialog.window(), ControlPoint(dialog.control(FOUR_CHAR_CODE("cloc"))), 1);
    HeadlessPostClick(dialog.window(), ControlPoint(dialog.control(FOUR_CHAR_CODE("lnkf"))), 1);
    HeadlessPostClick(dialog.window(), ControlPoint(Button(dialog.window(), false)), 1);
    EXPECT_EQ(dialog.Run(), 2);
    EXPECT_TRUE(Reported().empty());
    EXPECT_FALSE(dialog.Valid());
    EXPECT_EQ(SheetChoiceSettings().location, 2);
    EXPECT_EQ(SheetChoiceSettings().placement, 1);
    EXPECT_EQ(SheetChoiceSettings().link, 1);
}

TEST_F(SheetChoice, OKWithoutASheetAndCancelChooseNothingAndKeepTheSettings)
{
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Cancel" : "OK with nothing selected");
        SheetChoiceDialog dialog(names);
        ASSERT_TRUE(dialog.Valid());
        // Under Cancel a row is selected first, so that -1 must come from the button and not from
        // an empty selection.
        if (cancel)
            HeadlessPostClick(dialog.window(), RowPoint(dialog.list(), 1), 1);
        HeadlessPostClick(dialog.window(), ControlPoint(dialog.control(FOUR_CHAR_CODE("lnkf"))), 1);
        HeadlessPostClick(dialog.window(), ControlPoint(Button(dialog.window(), cancel)), 1);
        EXPECT_EQ(dialog.Run(), -1);
        // The link box was clicked, yet the kept value stays 0: neither way out stores the
        // answers.
        EXPECT_EQ(SheetChoiceSettings().link, 0);
    }
}

// Takes the application's part: it copies the topic out of the event into the test's variable and
// reports the event as handled.
OSStatus TakeHelp(EventHandlerCallRef, EventRef event, void* userData)
{
    uint32_t topic = 0;
    GetEventParameter(event, FOUR_CHAR_CODE("help"), FOUR_CHAR_CODE("help"), nullptr, sizeof topic, nullptr, &topic);
    *static_cast<uint32_t*>(userData) = topic;
    return noErr;
}

TEST_F(SheetChoice, HelpAsksTheApplicationForTheDialogsTopic)
{
    uint32_t topic = 0;
    const EventTypeSpec help = {FOUR_CHAR_CODE("help"), FOUR_CHAR_CODE("help")};
    EventHandlerRef handler = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(TakeHelp, 1, &help, &topic, &handler), noErr);
    SheetChoiceDialog dialog(names);
    ASSERT_TRUE(dialog.Valid());
    ControlPartCode part = kControlNoPart;
    // The button is found by its place in the window, 334 down and 50 across, since a Point has
    // its vertical coordinate first.
    ControlRef helpButton = FindControlUnderMouse(Point{334, 50}, dialog.window(), &part);
    ASSERT_NE(helpButton, 0u);
    HeadlessPostClick(dialog.window(), ControlPoint(helpButton), 1);
    HeadlessPostClick(dialog.window(), ControlPoint(Button(dialog.window(), true)), 1);
    EXPECT_EQ(dialog.Run(), -1);
    EXPECT_EQ(topic, SheetChoiceDialog::kHelpTopic);
    // The handler holds a pointer to the local topic, so it must go before the test returns.
    RemoveEventHandler(handler);
}

}  // namespace
