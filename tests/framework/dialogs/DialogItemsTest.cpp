// DialogItemsTest.cpp - items bound to nib controls in the dash dialog (1211): check box and radio hits
// through the generic control handler, radio groups kept on their controls, flags shown and hidden on
// controls, user panes drawn by their owner's procedure.
#include "tests/framework/dialogs/DialogToolkitFixture.h"

#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/ItemDrawing.h"
#include "framework/dialogs/RadioGroups.h"
#include "toolbox/windows/Windows.h"

namespace dialog_toolkit_test {
namespace {

// Opens the dash dialog and checks that an item's stored value and its nib control stay in step. A
// test first opens the dialog and adjusts its items, then queues the user's actions as a script,
// and only then calls RunDialog, which plays them until an item ends the dialog. Afterwards item 1
// stands for Return and item 2 for Escape in endItem. Recording procedures put what they saw into
// globals, since they have no other way to hand it to the test.
constexpr int16_t kDashDialog = 1211;
constexpr OSType kDashSignature = FOUR_CHAR_CODE("1211");

// Starts at -1, which a check box does not store, so a click procedure that was not called cannot
// pass for one that saw 0 or 1.
int32_t gSeenValue = -1;
// Reads the value at the moment of the call. That makes the order visible: had the new value been
// stored after the procedure, this would record the old 0.
int16_t RecordValue(DialogDataHandle data, int16_t item, ClickRec*)
{
    gSeenValue = DialogItem(data, item)->value;
    return 1;
}

std::vector<Rect> gDrawnPanes;
int16_t DrawExample(DialogDataHandle, int16_t, const Rect* r)
{
    gDrawnPanes.push_back(*r);
    return 1;
}

TEST_F(DialogToolkitTest, ACheckBoxHitStoresItsValueBeforeItsClickProcedure)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kDashDialog, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    // The procedure is attached after GetADialog, because the item records do not exist before
    // that call.
    DialogItem(data, 4)->clickProc = ProcedureID(RecordValue);
    ShowADialog(w);
    HeadlessScriptModal(HeadlessModal().ClickItem(4).Return());
    RunDialog(w);
    EXPECT_EQ(gSeenValue, 1);
    EXPECT_EQ(+DialogItem(data, 4)->value, 1);
    EXPECT_EQ(GetControlValue(+DialogItem(data, 4)->control), 1);
    EXPECT_EQ((**data).changed, 1);
    EXPECT_EQ(+(**data).endItem, 1);
    EXPECT_TRUE(Failures().empty()) << Failures().front();
}

// Counterpart to the test above: Return ends the dialog with item 1 there as well, but only the
// check box hit may set the changed mark.
TEST_F(DialogToolkitTest, AHitOnTheDefaultButtonAloneLeavesTheDialogUnchanged)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kDashDialog, &w, 0), 1);
    ShowADialog(w);
    HeadlessScriptModal(HeadlessModal().Return());
    RunDialog(w);
    EXPECT_EQ(+(**GetDialogData(w)).changed, 0);
    EXPECT_EQ(+(**GetDialogData(w)).endItem, 1);
}

TEST_F(DialogToolkitTest, RadioButtonsOnControlsStayExclusive)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kDashDialog, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    // Entry n - 1 belongs to item n, and -1 closes the list. A 1 marks a member of the group and a
    // 2 the chosen one, so items 5, 6 and 7 form a group with 5 chosen. The array must outlive the
    // dialog, since the click on item 7 writes a 2 to states[6].
    int16_t states[] = {0, 0, 0, 0, 2, 1, 1, 0, 0, 0, -1};
    EXPECT_EQ(InitRadioButtons(data, states), 5);
    EXPECT_EQ(GetControlValue(+DialogItem(data, 5)->control), 1);
    ShowADialog(w);
    HeadlessScriptModal(HeadlessModal().ClickItem(7).Escape());
    RunDialog(w);
    EXPECT_EQ(GetControlValue(+DialogItem(data, 5)->control), 0);
    EXPECT_EQ(GetControlValue(+DialogItem(data, 7)->control), 1);
    EXPECT_EQ(states[6], 2);
    int16_t position = 0;
    // Answers with the place in the group and not the item number: item 7 is third in the group
    // that starts at 5.
    EXPECT_EQ(ReadRadioButton(&position, 5), 3);
    EXPECT_EQ(+(**data).endItem, 2) << "Escape after the click";
}

TEST_F(DialogToolkitTest, FlagsShowAndEnableTheItemsControls)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kDashDialog, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    const ControlRef box = DialogItem(data, 4)->control;
    // Changing the flags must reach the control at once, both its visibility and its active state,
    // without the dialog being shown or run.
    SetItemFlagEX(data, 4, kItemFlagHidden | kItemFlagDisabled, 2);
    EXPECT_FALSE(IsControlVisible(box));
    EXPECT_FALSE(IsControlActive(box));
    SetItemFlagEX(data, 4, 8, 1);   // the whole byte 8: shown and enabled
    EXPECT_TRUE(IsControlVisible(box));
    EXPECT_TRUE(IsControlActive(box));
    EnableAnItem(data, 4, 0);
    EXPECT_TRUE(DialogItem(data, 4)->flags & kItemFlagDisabled);
    EXPECT_FALSE(IsControlActive(box));
    EXPECT_EQ(SetItemValue(data, 4, 7), 1) << "a check box stores 1 for any non-zero value";
    EXPECT_EQ(GetControlValue(box), 1);
    ToggleItemValue(data, 4, 4);
    // The value was 1 after the 7 was reduced, so one toggle brings it back to 0.
    EXPECT_EQ(+DialogItem(data, 4)->value, 0);
    EXPECT_EQ(EnableDisableCheckBox(data, 4, 1), 0) << "no companion check box in this nib";
}

TEST_F(DialogToolkitTest, AUserPaneIsDrawnByItsOwnersProcedure)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kDashDialog, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    DialogItem(data, 10)->drawProc = ProcedureID(DrawExample);
    ShowWindow(w);
    // Showing the window may already draw the pane. Clearing here makes the count of 1 refer to
    // the explicit draw alone.
    gDrawnPanes.clear();
    Draw1Control(DialogItem(data, 10)->control);
    ASSERT_EQ(gDrawnPanes.size(), 1u);
    Rect bounds{};
    GetControlBounds(DialogItem(data, 10)->control, &bounds);
    EXPECT_TRUE(EqualRect(&gDrawnPanes[0], &bounds)) << "the pane's bounds";
    // A nib control is found by the dialog's number written as four characters, together with the
    // item number as its id.
    const ControlID id = {kDashSignature, 10};
    ControlRef byID = 0;
    GetControlByID(w, &id, &byID);
    EXPECT_EQ(byID, +DialogItem(data, 10)->control);
}

}  // namespace
}  // namespace dialog_toolkit_test

namespace dialog_toolkit_test {
namespace {

int32_t gHelpDialog = 0;
OSStatus RecordHelp(EventHandlerCallRef, EventRef event, void*)
{
    // Copies the dialog number out of the event, since the event need not live on after the
    // handler returns.
    GetEventParameter(event, FOUR_CHAR_CODE("help"), FOUR_CHAR_CODE("help"), nullptr, sizeof gHelpDialog, nullptr,
                      &gHelpDialog);
    return noErr;
}

TEST_F(DialogToolkitTest, TheHelpButtonAsksForHelpAndLeavesTheDialogRunning)
{
    const EventTypeSpec help = {FOUR_CHAR_CODE("help"), FOUR_CHAR_CODE("help")};
    EventHandlerRef handler = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(RecordHelp, 1, &help, nullptr, &handler), noErr);
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kDashDialog, &w, 0), 1);
    ShowADialog(w);
    gHelpDialog = 0;
    // Escape follows the help click in the script. Had the help button ended the dialog, endItem
    // would not be 2.
    HeadlessScriptModal(HeadlessModal().ClickControl(kHelpButtonSignature, kHelpButtonID).Escape());
    RunDialog(w);
    // The handler sits on the whole application, so it is removed before the checks and cannot
    // catch help events in later tests.
    RemoveEventHandler(handler);
    EXPECT_EQ(gHelpDialog, kDashDialog);
    EXPECT_EQ(+(**GetDialogData(w)).endItem, 2) << "still running after help: Escape ended it";
    EXPECT_TRUE(Failures().empty()) << Failures().front();
}

}  // namespace
}  // namespace dialog_toolkit_test
