// DialogLifeCycleTest.cpp - reading descriptions into dialog data, opening, placing, remembering corners,
// counting open dialogs and closing; the dialog class's own messages.
#include "tests/framework/dialogs/DialogToolkitFixture.h"

#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "framework/dialogs/DialogClass.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/ItemDrawing.h"
#include "toolbox/windows/Windows.h"

namespace dialog_toolkit_test {
namespace {

// Builds dialog descriptions in memory or uses existing ones, opens them with GetADialog, and
// follows the dialog data through to CloseADialog. Two counters are watched on the way:
// gSavedDataCnt goes up when a dialog is opened, numDialogsOpen only when it is shown, and closing
// must bring both back. Closing also records the window's corner, which the next opening of the
// same number takes up. The remaining tests send messages to the dialog class directly and check
// how ranges are worded and how toggles step.
constexpr int16_t kRecords = 7001;

Rect PortOf(WindowRef w)
{
    Rect r{};
    GetWindowPortBounds(w, &r);
    return r;
}

TEST_F(DialogToolkitTest, ReadsEachItemAsItsDescriptionSays)
{
    // A border has no control, so its four extra bytes must come through unchanged. They all
    // differ, which would expose a change of byte order.
    DialogItemDesc border = Item({120, 10, 180, 200}, kItemBorder, "Group");
    const uint8_t extra[4] = {0x12, 0x34, 0x56, 0x78};
    std::memcpy(border.extra, extra, 4);
    AddDescriptions({{kRecords, Description(300, 200,
                                            {Item({160, 210, 180, 290}, kItemDefaultButton, "OK"),
                                             Item({10, 10, 26, 200}, kItemStaticText),
                                             Item({30, 10, 46, 80}, kItemToggle, std::string("On\0Off", 6), 1, 0, 2),
                                             Item({50, 10, 70, 200}, kItemPopup, "Size:", 5, kItemFlagEnds, 300),
                                             border,
                                             Item({0, 0, 0, 0}, kItemPlaceholder, "", 42)})}});
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kRecords, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    ASSERT_TRUE(data);
    EXPECT_EQ((**data).itemCount, 6);
    EXPECT_EQ((**data).dialogID, kRecords);
    EXPECT_EQ(+(**data).window, w);
    for (int16_t i = 1; i <= 6; ++i)
        EXPECT_EQ(DialogItem(data, i)->itemNumber, i);
    EXPECT_EQ(DialogItem(data, 2)->text[0], 0) << "a text of length 0 is empty";
    const DialogItemRec* toggle = DialogItem(data, 3);
    // The stored length covers the zeros as well: "On", a zero, "Off" and a closing zero make 2 +
    // 1 + 3 + 1 = 7. The description itself held only the first 6 bytes.
    ASSERT_EQ(toggle->text[0], 7) << "On, zero, Off and the closing zero";
    EXPECT_EQ(std::memcmp(toggle->text + 1, "On\0Off\0", 7), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(GetNthText(toggle))), "Off") << "value 1";
    // The description gave 5 as the value and asked for the ends flag; reading it in replaces the
    // first and drops the second.
    EXPECT_EQ(+DialogItem(data, 4)->value, 1) << "a pop-up starts at its first item";
    EXPECT_FALSE(DialogItem(data, 4)->flags & kItemFlagEnds) << "pop-ups never end the dialog";
    uint32_t expected = 0;
    // Going through memcpy gives the same number the record would hold on this machine, whatever
    // its byte order.
    std::memcpy(&expected, extra, 4);
    EXPECT_EQ(+DialogItem(data, 5)->control, expected) << "no control: the extra bytes stay";
    EXPECT_EQ(uint32_t(+DialogItem(data, 5)->auxValue), expected);
    EXPECT_EQ(+DialogItem(data, 6)->value, 42);
    // Item numbers start at 1, and a number past the last item gives null, so callers must check
    // before they use the result.
    EXPECT_EQ(DialogItem(data, 7), nullptr);
    // The window is made one pixel larger than the description in each direction: 300 by 200
    // becomes 301 by 201.
    EXPECT_EQ((**data).windowWidth, 301);
    EXPECT_EQ((**data).windowHeight, 201);
    EXPECT_EQ(PortOf(w).right, 301);
    EXPECT_EQ(PortOf(w).bottom, 201);
    EXPECT_EQ(gSavedDataCnt, 1);
    EXPECT_EQ(CloseADialog(w), 1);
    EXPECT_EQ(gSavedDataCnt, 0);
    EXPECT_EQ(windowCount, 0);
}

// The count in a description is stored as one less than the number of items, so a 0 there still
// means one item. The data handle must be exactly the size for that one item, with no spare
// record.
TEST_F(DialogToolkitTest, AHeaderOfZeroMakesOneItem)
{
    AddDescriptions({{kRecords, Description(100, 50, {Item({10, 10, 30, 90}, kItemStaticText, "Hi")})}});
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kRecords, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    EXPECT_EQ((**data).itemCount, 1);
    EXPECT_EQ(GetHandleSize(Handle(data)), DialogDataSize(1));
}

TEST_F(DialogToolkitTest, AMissingOrBrokenDescriptionLeavesNoWindow)
{
    std::vector<uint8_t> broken = Description(100, 50, {Item({10, 10, 30, 90}, kItemStaticText, "Hi")});
    broken[1] = 3;   // four items counted, one there
    AddDescriptions({{7002, broken}});
    // Two ways to fail: 7999 has no description at all, and 7002 has one that ends before the
    // items it promises. Both must clear the window variable and give back the table entry and the
    // saved data.
    for (int16_t number : {int16_t(7999), int16_t(7002)}) {
        WindowRef w = 123;
        EXPECT_EQ(GetADialog(number, &w, 0), 0) << number;
        EXPECT_EQ(w, 0u);
        EXPECT_EQ(windowCount, 0) << number;
        EXPECT_EQ(gSavedDataCnt, 0) << number;
    }
}

TEST_F(DialogToolkitTest, Dialog1595UsesTheItemsAndCornerOf1594)
{
    AddDescriptions({{1594, Description(200, 100, {Item({60, 110, 80, 190}, kItemDefaultButton, "OK"),
                                                    Item({60, 20, 80, 100}, kItemExitButton, "Cancel")})}});
    // Number 1595 is turned into 1594 on opening, so the data, and later the remembered corner,
    // carry the number 1594.
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(1595, &w, 0), 1);
    EXPECT_EQ(+(**GetDialogData(w)).dialogID, 1594);
    MoveWindow(w, 333, 222, false);
    // Closing is what stores the corner, so the move has to come first and the lookup after.
    CloseADialog(w);
    Point corner{};
    ASSERT_EQ(GetDialogCorner(1594, &corner), 1);
    EXPECT_EQ(corner.h, 333);
    EXPECT_EQ(corner.v, 222);
    EXPECT_EQ(GetDialogCorner(1595, &corner), 0);

    // Reopening under the other number must place the window at the corner saved above, which
    // proves that both share one entry.
    ASSERT_EQ(GetADialog(1594, &w, 0), 1);
    Rect content{};
    GetWindowBounds(w, kWindowContentRgn, &content);
    EXPECT_EQ(content.left, 333) << "the content's corner, not the frame's";
    EXPECT_EQ(content.top, 222);
}

TEST_F(DialogToolkitTest, OpenDialogsAreCountedOnlyWhenShown)
{
    WindowRef a = 0, b = 0, hidden = 0;
    ASSERT_EQ(GetADialog(1605, &a, 0), 1);
    ASSERT_EQ(GetADialog(1021, &b, 0), 1);
    // The same number may be open twice. This second 1605 gets its own data but is never shown, so
    // it counts in gSavedDataCnt and not in numDialogsOpen.
    ASSERT_EQ(GetADialog(1605, &hidden, 0), 1);
    EXPECT_EQ(gSavedDataCnt, 3);
    ShowADialog(a);
    ShowADialog(b);
    EXPECT_EQ(numDialogsOpen, 2);
    // Closing must lower the open count only for a dialog that raised it. Otherwise this call
    // would leave 1 while two dialogs are still on the screen.
    CloseADialog(hidden);
    EXPECT_EQ(numDialogsOpen, 2) << "closed without being shown";
    CloseADialog(b);
    EXPECT_EQ(numDialogsOpen, 1);
    CloseADialog(a);
    EXPECT_EQ(numDialogsOpen, 0);
    EXPECT_EQ(gSavedDataCnt, 0);
}

TEST_F(DialogToolkitTest, ItemsFindTheirNibControls)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(1605, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    const DialogItemRec* ok = DialogItem(data, 1);
    ASSERT_NE(+ok->control, 0u);
    Rect bounds{};
    GetControlBounds(ok->control, &bounds);
    // The item's rectangle is larger than the control's bounds by the width of the ring, so code
    // that needs the button itself must use the control's bounds.
    EXPECT_EQ(ok->rect.top, bounds.top - 4) << "a default button's ring lies 4 pixels outside it";
    EXPECT_EQ(ok->rect.right, bounds.right + 4);
    const DialogItemRec* counter = DialogItem(data, 3);
    EXPECT_NE(+counter->control, 0u);
    EXPECT_NE(counter->counter, nullptr);
    EXPECT_TRUE(counter->flags & kItemFlagHasArrows);
    // For a counter, auxValue holds a second control, the arrows, next to the number field in the
    // control member.
    EXPECT_NE(+counter->auxValue, 0) << "the arrows control";
    EXPECT_EQ((**data).dialogWidth, 300) << "the port's right edge";
    EXPECT_EQ(PortOf(w).right, 301);
}

TEST_F(DialogToolkitTest, CornersAreAddedAndOverwritten)
{
    SetDialogCorner(8101, Point{10, 20});
    SetDialogCorner(8102, Point{30, 40});
    // Setting a known number again overwrites its entry in place. The check on 8102 below shows
    // that its neighbour is untouched.
    SetDialogCorner(8101, Point{50, 60});
    Point p{};
    // A Point lists the vertical part first, so {50, 60} reads back as v 50 and h 60.
    ASSERT_EQ(GetDialogCorner(8101, &p), 1);
    EXPECT_EQ(p.v, 50);
    EXPECT_EQ(p.h, 60);
    ASSERT_EQ(GetDialogCorner(8102, &p), 1);
    EXPECT_EQ(p.v, 30);
    EXPECT_NE(FindDialogCorner(8102), nullptr);
    EXPECT_EQ(FindDialogCorner(8103), nullptr);
}

TEST_F(DialogToolkitTest, TheClassRefusesDragAndZoomAndIgnoresMovesWithoutAProcedure)
{
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(1605, &w, 0), 1);
    Rect before{}, after{};
    GetWindowBounds(w, kWindowContentRgn, &before);
    // The beep count keeps running over the whole test program, so only the difference from here
    // says anything.
    const uint32_t beeps = HeadlessBeepCount();
    // Both messages are answered with 1, meaning handled, although the only effect is one beep
    // each. The window must not have moved or changed size.
    EXPECT_EQ(DialogWindClass(kMsgZoom, w, reinterpret_cast<void*>(intptr_t(8))), 1);
    EXPECT_EQ(DialogWindClass(kMsgDragWindow, w, nullptr), 1);
    EXPECT_EQ(HeadlessBeepCount() - beeps, 2u);
    GetWindowBounds(w, kWindowContentRgn, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    Point mouse = {100, 100};
    // With no procedure set for mouse moves the message still counts as handled, in contrast to an
    // unused number, which gives 0.
    EXPECT_EQ(DialogWindClass(kMsgMouseMoved, w, &mouse), 1);
    EXPECT_EQ(DialogWindClass(10, w, nullptr), 0) << "an unused number";
}

}  // namespace
}  // namespace dialog_toolkit_test

namespace dialog_toolkit_test {
namespace {

TEST(DialogRanges, RangesReadAsTheirSheetAndCells)
{
    struct Case { int16_t flags, top, left, bottom, right; const char* want; const char* why; };
    // Sheets and rows count from 0, so sheet 2 reads as "Data 3" and row 4 as "row 5". Column 0
    // lies before the data, which makes column 1 A. The last case, rows 0 to 9 and columns 1 to 2,
    // therefore becomes A1:B10.
    const Case cases[] = {
        {0, 0, 1, 31999, 1, "Data 3 [A]", "rows 0 to 31999: the whole column"},
        {1, 4, 2, 9, 2, "Data 3 [B]", "flag 1: whole columns"},
        {0, 4, 0, 9, 255, "Data 3 [row 5]", "every column: the whole row"},
        {0, 0, 1, 9, 2, "Data 3 [A1:B10]", "a block (column 1 is A)"},
    };
    for (const Case& c : cases) {
        SheetRange range{2, c.flags, {c.top, c.left, c.bottom, c.right}};
        unsigned char text[256] = {};
        ConvertRangeToText(&range, text);
        // The text is a Pascal string: its first byte is the length and the characters begin after
        // it.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), c.want) << c.why;
    }
}

TEST_F(DialogToolkitTest, TogglesCycleThroughTheirStates)
{
    // The length of 5 is passed explicitly because the text contains zeros; without it the string
    // would end after "A".
    AddDescriptions({{7401, Description(200, 100, {Item({10, 10, 32, 90}, kItemToggle, std::string("A\0B\0C", 5), 0,
                                                        0, 3)})}});
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(7401, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    std::vector<int32_t> seen;
    // Four clicks on three states go once round and one further: 1, 2, back to 0, then 1.
    for (int i = 0; i < 4; ++i) {
        ToggleClick(data, 1, nullptr);
        seen.push_back(int32_t{DialogItem(data, 1)->value});
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0, 1}));
    // Value 3 would need a fourth entry, and the text has only three. The lookup must return null
    // and not read on past the end.
    DialogItem(data, 1)->value = 3;
    EXPECT_EQ(GetNthText(DialogItem(data, 1)), nullptr) << "fewer entries than states: no text";
    // A click in the window on the toggle (no control of its own) reaches it through the dialog class.
    DialogItem(data, 1)->value = 0;
    ShowADialog(w);
    // The point is vertical 20, horizontal 50, which lies inside the toggle's rectangle of 10 to
    // 32 by 10 to 90.
    HeadlessPostClick(w, Point{20, 50});
    EventRef event = nullptr;
    // Takes events without waiting until the queue is empty. Each one is pulled off the queue, so
    // the loop owns it and must release it after sending it on.
    while (ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &event) == noErr) {
        SendEventToEventTarget(event, GetEventDispatcherTarget());
        ReleaseEvent(event);
    }
    // The step from 0 to 1 shows that the posted click arrived and was handled once: a second
    // handling would have given 2.
    EXPECT_EQ(+DialogItem(data, 1)->value, 1);
}

}  // namespace
}  // namespace dialog_toolkit_test
