// DialogRunTest.cpp - dialogs run modally with scripted keys and clicks: Return and Escape, values given
// back, counters validated with the range message, the arrows, number-only typing, the 127-byte field
// limit, saving a field when the loop ends.
#include "tests/framework/dialogs/DialogToolkitFixture.h"

#include "formula/DateRoutines.h"
#include "framework/Utilities.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayInput.h"
#include "toolbox/windows/Windows.h"

#include <cmath>

namespace dialog_toolkit_test {
namespace {

// Drives real toolkit dialogs through their modal loop and checks what is left in the dialog
// record, the item, the counter and the edit control. A test opens a dialog, queues its input as a
// modal script or as posted events, and then calls RunDialog, which takes that input before it
// returns. The queueing therefore has to come first. The window stays open after the run, so
// results are read from its data, and the fixture closes whatever a test leaves open. In the log
// given by Opened(), the dialog itself is entry 0 and an alert raised during the run is entry 1.
constexpr int16_t kNumberDialog = 1605;   // 1 OK, 2 Cancel, 3 counter, 4 prompt
constexpr int16_t kNameDialog = 1021;     // 1 OK, 2 Cancel, 3 prompt, 4 name
constexpr int16_t kCounterItem = 3;
constexpr int16_t kNameItem = 4;
constexpr uint32_t kKeyE = 0x0E;   // positions of E and B on the keyboard
constexpr uint32_t kKeyB = 0x0B;
const char* const kRangeMessage = "Please enter a number within the allowed range.";

// The numeric-entry dialog as its owner sets it up: OK checks the counters, the counter holds value
// within minimum..maximum in whole steps (general number format).
WindowRef OpenNumberDialog(double value, double minimum, double maximum, double increment = 1)
{
    WindowRef w = 0;
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile in a
    // function that returns a WindowRef.
    EXPECT_EQ(GetADialog(kNumberDialog, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    DialogItem(data, 1)->clickProc = ProcedureID(OKProc);
    CounterRec setup{};
    setup.value = value;
    setup.minimum = minimum;
    setup.maximum = maximum;
    setup.increment = increment;
    InitCounter(data, kCounterItem, &setup);
    ShowADialog(w);
    return w;
}

// Reads the text the edit control shows now, which can differ from the text saved in the item
// (ItemTextString) until SaveTextItem runs or the loop ends.
std::string FieldText(DialogDataHandle data, int16_t n)
{
    CFStringRef s = nullptr;
    GetControlData(DialogItem(data, n)->control, kControlEditTextPart, kControlEditTextCFStringTag, sizeof s, &s,
                   nullptr);
    // Zero filled, so a field that gives no string comes back as "". 512 bytes leave ample room
    // above the 127 a field may keep.
    char buffer[512] = {};
    if (s) {
        CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8);
        // The CFString tag hands the caller a reference of its own, which would leak without this
        // release.
        CFRelease(s);
    }
    return buffer;
}

// Takes the number straight from the counter's record, so a test sees what clamping or stepping
// stored there without going through GetCounterValue and its success result.
double CounterValue(DialogDataHandle data)
{
    return (**CounterOf(data, kCounterItem)).value;
}

TEST_F(DialogToolkitTest, ReturnEndsWithOKAndGivesTheTypedValueBack)
{
    WindowRef w = OpenNumberDialog(5, 1, 10);
    // The 7 has to replace the 5 that was showing: joined to it, 57 or 75 would pass the maximum
    // of 10 and bring up the alert.
    HeadlessScriptModal(HeadlessModal().Type("7").Return());
    RunDialog(w);
    DialogDataHandle data = GetDialogData(w);
    // The unary plus makes a temporary copy. The EXPECT macros bind their arguments by reference,
    // and this way they do not bind to the field inside the record.
    EXPECT_EQ(+(**data).endItem, 1);
    EXPECT_EQ((**data).running, 0);
    double value = 0;
    EXPECT_EQ(GetCounterValue(data, kCounterItem, &value), 1);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(ItemTextString(DialogItem(data, kCounterItem)), "7") << "saved when the loop ended";
    EXPECT_TRUE(Failures().empty()) << Failures().front();
}

TEST_F(DialogToolkitTest, EscapeCancelsWithoutCheckingTheCounters)
{
    WindowRef w = OpenNumberDialog(5, 1, 10);
    // A lone minus gets through the character filter but is no number from 1 to 10, so a check on
    // the way out would have something to object to.
    HeadlessScriptModal(HeadlessModal().Type("-").Escape());
    RunDialog(w);
    EXPECT_EQ(+(**GetDialogData(w)).endItem, 2);
    ASSERT_EQ(Opened().size(), 1u) << "no alert: a cancelled dialog is not checked";
    EXPECT_TRUE(Failures().empty()) << Failures().front();
}

TEST_F(DialogToolkitTest, AValueAboveTheMaximumIsRefusedWithTheRangeMessage)
{
    WindowRef w = OpenNumberDialog(5, 1, 10);
    // Two scripts are queued because two modals open, one inside the other. The dialog takes the
    // first; its Return raises the alert, which takes the second; the Escape still left in the
    // first then ends the dialog.
    HeadlessScriptModal(HeadlessModal().Type("12").Return().Escape());
    HeadlessScriptModal(HeadlessModal().Answer(1));   // the alert
    // Read after the dialog is open, so the difference counts the beeps of the run alone.
    const uint32_t beeps = HeadlessBeepCount();
    RunDialog(w);
    DialogDataHandle data = GetDialogData(w);
    const std::vector<HeadlessModalOpening> opened = Opened();
    // ASSERT, because opened[1] is indexed next and must exist.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].kind, DisplayModalKind::Alert);
    EXPECT_NE(opened[1].text.find(kRangeMessage), std::string::npos) << opened[1].text;
    EXPECT_EQ(FieldText(data, kCounterItem), "10") << "the field shows the maximum";
    EXPECT_EQ(CounterValue(data), 10);
    EXPECT_EQ(+(**data).endItem, 2) << "the dialog ran on after the alert and was cancelled";
    EXPECT_GE(HeadlessBeepCount() - beeps, 1u);
    EXPECT_TRUE(Failures().empty()) << Failures().front();
}

TEST_F(DialogToolkitTest, AValueCloseToTheMaximumIsTakenAsTyped)
{
    WindowRef w = OpenNumberDialog(5, 1, 10);
    HeadlessScriptModal(HeadlessModal().Type("10.0000000001").Return());
    RunDialog(w);
    DialogDataHandle data = GetDialogData(w);
    EXPECT_EQ(+(**data).endItem, 1);
    EXPECT_EQ(Opened().size(), 1u) << "no alert";
    // The typed value is 1e-10 over the maximum. The tolerance of 1e-12 is a hundred times smaller
    // than that excess, so a value clamped to 10 would fail here.
    EXPECT_NEAR(CounterValue(data), 10.0000000001, 1e-12);
}

TEST_F(DialogToolkitTest, CountersTakeOnlyNumberCharacters)
{
    WindowRef w = OpenNumberDialog(5, 1, 10);
    const uint32_t beeps = HeadlessBeepCount();
    HeadlessScriptModal(HeadlessModal().Type("x").Return());
    RunDialog(w);
    DialogDataHandle data = GetDialogData(w);
    EXPECT_EQ(HeadlessBeepCount() - beeps, 1u) << "one beep, on the key's release";
    EXPECT_EQ(FieldText(data, kCounterItem), "5") << "nothing typed";
    // The refused key leaves the 5 in place, which is within 1..10, so Return is accepted.
    EXPECT_EQ(+(**data).endItem, 1);
}

// A counter that shows dates (a date and time format) takes a typed date, slashes and all, as its seconds
// and refuses text that is no date; a plain counter still drops a date's slashes as they are typed.
TEST_F(DialogToolkitTest, ADateCounterTakesATypedDate)
{
    LongDateRec day{};
    day.year = 2020;
    day.month = 12;
    day.day = 31;
    double lastDay = 0;
    // The expected seconds come from the toolkit's own conversion, not from a literal, so the test
    // does not depend on which day the count starts from.
    ASSERT_EQ(DateRecToDouble(&day, &lastDay), 0);
    struct Case {
        int16_t format;
        const char* typed;
        int16_t endItem;
        double value;
    };
    // The casts are needed because 0x8000 is 32768, beyond int16_t, and a braced list refuses to
    // narrow it. Row by row: the date is accepted as its seconds; "soon" is refused, so the Escape
    // ends the dialog with item 2 and value 0; without the date format the slashes drop out and
    // 12312020 remains.
    const Case cases[] = {{int16_t(0x8000), "12/31/2020", 1, lastDay},
                          {int16_t(0x8000), "soon", 2, 0},
                          {0, "12/31/2020", 1, 12312020}};
    for (const Case& c : cases) {
        // The maximum of 1e11 leaves room for both 12312020 and the date's seconds, so the range
        // check does not interfere with the accepted rows.
        WindowRef w = OpenNumberDialog(0, 0, 1e11);
        DialogDataHandle data = GetDialogData(w);
        (**CounterOf(data, kCounterItem)).format = c.format;
        // The format was changed after the counter was set up, so the field is emptied to let the
        // typed text start from nothing.
        SetCounterValue(data, kCounterItem, &kNoCounterValue);
        HeadlessScriptModal(HeadlessModal().Type(c.typed).Return().Escape());
        HeadlessScriptModal(HeadlessModal().Answer(1));   // the range alert, when the text is refused
        RunDialog(w);
        EXPECT_EQ(+(**data).endItem, c.endItem) << c.typed << " format " << c.format;
        EXPECT_EQ(CounterValue(data), c.value) << c.typed << " format " << c.format;
        // In the accepted rows Return ends the run, leaving the Escape and the alert's answer
        // unused. They are dropped here, or the next row's dialog would take them.
        HeadlessResetModalScripts();
        CloseADialog(w);
    }
}

TEST_F(DialogToolkitTest, TheArrowsStepTheCounter)
{
    struct Case { double value, increment; ControlPartCode part; double want; const char* why; };
    // Worked out: 2 + 0.5 = 2.5, 2 - 0.5 = 1.5, and 10 + 1 = 11, which is over the maximum and
    // stays 10.
    const Case cases[] = {
        {2, 0.5, kControlUpButtonPart, 2.5, "up by the increment"},
        {2, 0.5, kControlDownButtonPart, 1.5, "down by the increment"},
        {10, 1, kControlUpButtonPart, 10, "held at the maximum"},
    };
    for (const Case& c : cases) {
        WindowRef w = OpenNumberDialog(c.value, 0, 10, c.increment);
        DialogDataHandle data = GetDialogData(w);
        // A counter item keeps the reference to its arrows control in auxValue, stored as a
        // number, hence the cast.
        const ControlRef arrows = ControlRef(DialogItem(data, kCounterItem)->auxValue);
        // Calls the action procedure directly, as the toolbox does while an arrow is held down, so
        // no modal loop is needed.
        CounterActionProc(arrows, c.part);
        EXPECT_EQ(CounterValue(data), c.want) << c.why;
        EXPECT_EQ((**data).changed, 1) << c.why;
        CloseADialog(w);
    }
}

TEST_F(DialogToolkitTest, ASetValueOfNoneEmptiesTheField)
{
    WindowRef w = OpenNumberDialog(5, 0, 10);
    DialogDataHandle data = GetDialogData(w);
    const double none = kNoCounterValue;
    SetCounterValue(data, kCounterItem, &none);
    EXPECT_EQ(FieldText(data, kCounterItem), "");
    EXPECT_EQ(CounterValue(data), 0);
    // Starts at -1 so that a call that left the variable untouched would not pass for a 0.
    double value = -1;
    EXPECT_EQ(GetCounterValue(data, kCounterItem, &value), 1) << "an empty field reads as 0";
    EXPECT_EQ(value, 0);
    // Fetched before the close, since the item it is read from goes away with the dialog.
    const Handle counter = DialogItem(data, kCounterItem)->counter;
    CloseADialog(w);
    EXPECT_FALSE(IsValidHdl(counter)) << "counter records go with their dialog";
}

TEST_F(DialogToolkitTest, CancellingSkipsEveryCounterCheck)
{
    WindowRef w = OpenNumberDialog(5, 1, 10);
    DialogDataHandle data = GetDialogData(w);
    // A Pascal string: the first byte is the length, 3. Octal is used because an octal escape
    // stops after three digits, while a hex escape would swallow the letters a, b and c as well.
    // Setting the text this way gets letters into a field that refuses them when typed.
    SetNewText(data, kCounterItem, reinterpret_cast<const unsigned char*>("\003abc"), 0);
    (**data).endItem = 2;
    // The 1 means the check passed: endItem is already 2, the Cancel item, so the letters in the
    // field are not looked at.
    EXPECT_EQ(CheckAllCounters(data), 1);
    EXPECT_TRUE(Opened().empty()) << "no alert";
}

// The name field: 127 bytes of UTF-8 are kept, the key that would pass them is refused whole.
TEST_F(DialogToolkitTest, AFieldKeepsAtMost127BytesCutOnAWholeCharacter)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kNameDialog, &w, 0), 1);
    ShowADialog(w);
    DialogDataHandle data = GetDialogData(w);
    // 125 bytes, then two-byte characters typed from the keyboard (Mac Roman 0x8E is U+00E9).
    std::string text(125, 'a');
    // Byte 0 is the Pascal length and the rest start as zero; the 125 letters follow from byte 1.
    unsigned char shown[kDialogItemTextSize] = {125};
    std::memcpy(shown + 1, text.data(), 125);
    SetNewText(data, kNameItem, shown, 0);
    // Equal start and end put the caret after the last letter. With the text selected, the first
    // key would replace it.
    ControlEditTextSelectionRec end{125, 125};
    SetControlData(DialogItem(data, kNameItem)->control, kControlEditTextPart, kControlEditTextSelectionTag,
                   sizeof end, &end);
    const uint32_t beeps = HeadlessBeepCount();
    HeadlessPostKey(w, kKeyE, char(0x8E));   // 127 bytes: kept
    HeadlessPostKey(w, kKeyE, char(0x8E));   // 129: refused
    HeadlessPostKey(w, kKeyB, 'b');          // 128: refused
    // Posted events wait in the queue until RunDialog reads them. No modal script is used here, so
    // this Return is what ends the loop.
    HeadlessPostKey(w, kVK_Return, '\r');
    RunDialog(w);
    EXPECT_EQ(HeadlessBeepCount() - beeps, 2u);
    // U+00E9 is one byte in Mac Roman but two in UTF-8, and the limit counts the UTF-8 bytes: 125
    // + 2 = 127.
    const std::string want = text + "\xC3\xA9";
    EXPECT_EQ(FieldText(data, kNameItem), want);
    EXPECT_EQ(ItemTextString(DialogItem(data, kNameItem)), want);
    EXPECT_EQ(DialogItem(data, kNameItem)->text[0], 127);
    EXPECT_EQ(+(**data).endItem, 1);
    EXPECT_EQ((**data).changed, 1) << "typing marks the dialog changed";
}

TEST_F(DialogToolkitTest, SettingTheTextLeavesTheItemUntilTheFieldIsSaved)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kNameDialog, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    SetNewText(data, kNameItem, reinterpret_cast<const unsigned char*>("\005Sales"), 0);
    EXPECT_EQ(ItemTextString(DialogItem(data, kNameItem)), "");
    SaveTextItem(data, kNameItem);
    EXPECT_EQ(ItemTextString(DialogItem(data, kNameItem)), "Sales");
    // A text that is not UTF-8 is shown as Mac Roman.
    SetNewText(data, kNameItem, reinterpret_cast<const unsigned char*>("\004Caf\x8E"), 0);
    // 0x8E after a plain letter is a continuation byte with no lead byte, so the text cannot be
    // UTF-8 and is read as Mac Roman, giving U+00E9.
    EXPECT_EQ(FieldText(data, kNameItem), "Caf\xC3\xA9");
}

TEST_F(DialogToolkitTest, AFieldTooLongToSaveGoesBackToItsLastText)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kNameDialog, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    SetNewText(data, kNameItem, reinterpret_cast<const unsigned char*>("\004Kept"), 0);
    SaveTextItem(data, kNameItem);
    // 128 one-byte letters, one over the limit, put straight into the control so that neither the
    // key filter nor SetNewText can stop them first.
    CFStringRef tooLong = CFStringCreateWithCString(nullptr, std::string(128, 'z').c_str(), kCFStringEncodingUTF8);
    SetControlData(DialogItem(data, kNameItem)->control, kControlEditTextPart, kControlEditTextCFStringTag,
                   sizeof tooLong, &tooLong);
    CFRelease(tooLong);
    const uint32_t beeps = HeadlessBeepCount();
    SaveTextItem(data, kNameItem);
    EXPECT_EQ(HeadlessBeepCount() - beeps, 1u);
    EXPECT_EQ(FieldText(data, kNameItem), "Kept");
    EXPECT_EQ(ItemTextString(DialogItem(data, kNameItem)), "Kept");
}

TEST_F(DialogToolkitTest, ShowingFocusesTheFirstUsableTextItem)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kNameDialog, &w, 0), 1);
    ShowADialog(w);
    // Items 1 to 3 are two buttons and a prompt, so item 4 is the first that takes text.
    EXPECT_EQ(GetCurrentTextItem(GetDialogData(w)), kNameItem);
}

}  // namespace
}  // namespace dialog_toolkit_test

namespace dialog_toolkit_test {
namespace {

// Tab moves the focus to the next field (the toolbox's own focus order); the field it leaves hears that
// it lost the focus, which is what the toolkit acts on. Dialog 1605 has one field, so the leaving is made
// directly, while the dialog runs.
int16_t LeaveTheField(DialogDataHandle data, int16_t, ClickRec*)
{
    ClearKeyboardFocus((**data).window);
    // The dialog runs on after this; the Escape scripted behind the click is what ends it.
    return 0;
}

TEST_F(DialogToolkitTest, LeavingACounterChecksIt)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(1605, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    // Set up by hand without OKProc on item 1, and ended by Escape, so the alert can come from
    // nothing but the field losing the focus.
    CounterRec setup{};
    setup.value = 5;
    setup.minimum = 1;
    setup.maximum = 10;
    setup.increment = 1;
    InitCounter(data, 3, &setup);
    DialogItem(data, 4)->clickProc = ProcedureID(LeaveTheField);   // the prompt: a click on it leaves
    ShowADialog(w);
    // The 0 is under the minimum of 1. The click takes the focus away, the alert opens and is
    // answered, the counter becomes 1, and Escape then cancels.
    HeadlessScriptModal(HeadlessModal().Type("0").ClickItem(4).Escape());
    HeadlessScriptModal(HeadlessModal().Answer(1));   // the range alert
    RunDialog(w);
    const std::vector<HeadlessModalOpening> opened = Opened();
    ASSERT_EQ(opened.size(), 2u) << "the range alert when the focus left the field";
    EXPECT_NE(opened[1].text.find(kRangeMessage), std::string::npos);
    EXPECT_EQ(+(**CounterOf(data, 3)).value, 1) << "clamped to the minimum";
    EXPECT_EQ(FieldText(data, 3), "1");
    EXPECT_EQ(+(**data).endItem, 2);
    EXPECT_TRUE(Failures().empty()) << Failures().front();
}

}  // namespace
}  // namespace dialog_toolkit_test

namespace dialog_toolkit_test {
namespace {

// An item procedure that ends the dialog from a press the class hands to the items also ends the modal
// loop (the walk over the items does not quit it by itself).
TEST_F(DialogToolkitTest, AnItemThatEndsTheDialogFromAClickEndsItsLoop)
{
    AddDescriptions({{7501, Description(300, 200, {Item({160, 210, 180, 290}, kItemDefaultButton, "OK"),
                                                    Item({160, 120, 180, 200}, kItemExitButton, "Cancel"),
                                                    Item({20, 20, 40, 200}, kItemStaticText, "Click me", 0,
                                                         kItemFlagEnds)})}});
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(7501, &w, 0), 1);
    ShowADialog(w);
    // An empty script marks this modal as expected, since the fixture records unscripted ones as
    // failures, and adds no input of its own: the posted click has to end the loop.
    HeadlessScriptModal(HeadlessModal());
    // A Point is vertical then horizontal, and a Rect is top, left, bottom, right. 30 lies in
    // 20..40 and 60 in 20..200, which is item 3.
    HeadlessPostClick(w, Point{30, 60});
    RunDialog(w);
    DialogDataHandle data = GetDialogData(w);
    EXPECT_EQ(+(**data).endItem, 3);
    EXPECT_EQ((**data).running, 0);
    EXPECT_TRUE(Failures().empty()) << Failures().front();
}

}  // namespace
}  // namespace dialog_toolkit_test

namespace dialog_toolkit_test {
namespace {

TEST_F(DialogToolkitTest, NumberCharactersPassAndAnOwnersHandlerLetsEverythingThrough)
{
    WindowRef w = OpenNumberDialog(5, 0, 100);
    DialogDataHandle data = GetDialogData(w);
    // Ended with Escape so that the text is not checked as a number and stays in the field as
    // typed.
    HeadlessScriptModal(HeadlessModal().Type("1,5").Escape());
    RunDialog(w);
    EXPECT_EQ(FieldText(data, kCounterItem), "1,5") << "digits, commas, points and minus go in";
    CloseADialog(w);

    w = OpenNumberDialog(5, 0, 100);
    data = GetDialogData(w);
    // With a paneHandler set the toolkit's own character filter stands aside: x goes in without a
    // beep, though the same key is refused in CountersTakeOnlyNumberCharacters.
    DialogItem(data, kCounterItem)->paneHandler = reinterpret_cast<EventHandlerRef>(1);   // the owner's own
    const uint32_t beeps = HeadlessBeepCount();
    HeadlessScriptModal(HeadlessModal().Type("x").Escape());
    RunDialog(w);
    EXPECT_EQ(FieldText(data, kCounterItem), "x");
    EXPECT_EQ(HeadlessBeepCount(), beeps);
}

// Paste into a name field: a result past 127 bytes is refused whole; cut marks the dialog changed.
TEST_F(DialogToolkitTest, APasteThatMakesTheNameTooLongIsUndone)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kNameDialog, &w, 0), 1);
    ShowADialog(w);
    DialogDataHandle data = GetDialogData(w);
    const std::string hundred(100, 'a');
    unsigned char text[kDialogItemTextSize] = {100};
    std::memcpy(text + 1, hundred.data(), 100);
    SetNewText(data, kNameItem, text, 0);
    // Sends the command to the window at once, as a menu choice would, so its effect can be
    // checked on the next line without running the dialog.
    auto command = [&](uint32_t id) {
        HICommand c{};
        c.commandID = id;
        return ProcessHICommandToTarget(&c, GetWindowEventTarget(w));
    };
    // The edit commands act on the field that has the focus, so the steps below depend on this.
    ASSERT_EQ(GetCurrentTextItem(data), kNameItem);
    EXPECT_EQ(command(FOUR_CHAR_CODE("sall")), noErr);
    EXPECT_EQ(command(FOUR_CHAR_CODE("copy")), noErr);
    EXPECT_EQ((**data).changed, 0) << "copy changes nothing";
    // The caret goes to the end so that the paste adds to the text: 100 + 100 = 200 bytes, over
    // 127. Pasted over the selection, it would replace 100 bytes with 100 and fit.
    ControlEditTextSelectionRec end{100, 100};
    SetControlData(DialogItem(data, kNameItem)->control, kControlEditTextPart, kControlEditTextSelectionTag, sizeof end,
                   &end);
    const uint32_t beeps = HeadlessBeepCount();
    EXPECT_EQ(command(FOUR_CHAR_CODE("past")), noErr);
    EXPECT_EQ(HeadlessBeepCount() - beeps, 1u);
    EXPECT_EQ(FieldText(data, kNameItem), hundred) << "the field as it was before the paste";
    EXPECT_EQ(ItemTextString(DialogItem(data, kNameItem)), hundred);
    // The paste counts as a change even though the text was put back, so the flag has to be
    // cleared before the cut is tested.
    EXPECT_EQ((**data).changed, 1);

    (**data).changed = 0;
    // Cutting the first 40 of the 100 letters leaves the 60 expected below.
    ControlEditTextSelectionRec some{0, 40};
    SetControlData(DialogItem(data, kNameItem)->control, kControlEditTextPart, kControlEditTextSelectionTag,
                   sizeof some, &some);
    EXPECT_EQ(command(FOUR_CHAR_CODE("cut ")), noErr);
    EXPECT_EQ((**data).changed, 1);
    EXPECT_EQ(ItemTextString(DialogItem(data, kNameItem)), std::string(60, 'a')) << "saved after the cut";
}

}  // namespace
}  // namespace dialog_toolkit_test

namespace dialog_toolkit_test {
namespace {

// The mouse over a dialog: the I-beam over its name field, the arrow elsewhere.
TEST_F(DialogToolkitTest, TheCursorFollowsTheMouseOverADialog)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kNameDialog, &w, 0), 1);
    ShowADialog(w);
    // Takes a point in window coordinates, posts the move in screen coordinates, and dispatches
    // the events itself because no modal loop is running.
    auto moveTo = [&](Point local) {
        Rect content{};
        GetWindowBounds(w, kWindowContentRgn, &content);
        DisplayInputRec input;
        input.kind = DisplayInputKind::MouseMoved;
        input.window = w;
        // The sums are ints, so each needs a cast to go into the braced Point.
        input.where = Point{int16_t(local.v + content.top), int16_t(local.h + content.left)};
        HeadlessPostInput(input);
        EventRef event = nullptr;
        // With no wait, the call fails once the queue is empty. Looping until then also handles
        // events raised by the move itself.
        while (ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &event) == noErr) {
            SendEventToEventTarget(event, GetEventDispatcherTarget());
            // An event pulled from the queue belongs to the caller, who must release it.
            ReleaseEvent(event);
        }
    };
    moveTo(Point{46, 100});   // over item 4, the name field
    EXPECT_EQ(HeadlessCurrentCursor().shape, DisplayCursorShape::IBeam);
    moveTo(Point{100, 10});   // over nothing
    EXPECT_EQ(HeadlessCurrentCursor().shape, DisplayCursorShape::Arrow);
    // Going back over the active field brings the I-beam up again, so the arrow at the end has to
    // come from the deactivation.
    moveTo(Point{46, 100});
    DeactivateControl(DialogItem(GetDialogData(w), 4)->control);
    // One point further along, so that the mouse really moves while staying over the field.
    moveTo(Point{46, 101});
    EXPECT_EQ(HeadlessCurrentCursor().shape, DisplayCursorShape::Arrow) << "an inactive field sets no cursor";
}

}  // namespace
}  // namespace dialog_toolkit_test
