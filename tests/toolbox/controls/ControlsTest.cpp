// ControlsTest.cpp - the control registry, values, push buttons, pop-up buttons and drawing, on the
// headless display.
#include "toolbox/controls/Controls.h"

#include "tests/toolbox/controls/ControlsTestSupport.h"
#include "toolbox/cf/CFString.h"

#include <gtest/gtest.h>

namespace {

using controls_test::WindowFixture;

constexpr uint32_t kCommandOK = FOUR_CHAR_CODE("ok  ");
constexpr uint32_t kCommandPick = FOUR_CHAR_CODE("pick");

// Adds nothing to WindowFixture but its own suite name, so each test starts with a fresh shown
// window and an empty commands list.
class Controls : public WindowFixture {};

// Two of the three controls share an id, and the first-created control carries a different one, so
// a lookup has to match both halves of the id and then choose between b and c by age.
TEST_F(Controls, ByIDFindsTheFirstInCreationOrderAndDisposedIdsStayDead)
{
    const Rect r = {10, 10, 30, 90};
    ControlRef a = 0, b = 0, c = 0;
    ASSERT_EQ(CreatePushButtonControl(window, &r, CFSTR("A"), &a), noErr);
    ASSERT_EQ(CreatePushButtonControl(window, &r, CFSTR("B"), &b), noErr);
    ASSERT_EQ(CreateStaticTextControl(window, &r, CFSTR("C"), &c), noErr);
    const ControlID shared = {FOUR_CHAR_CODE("btns"), 1};
    const ControlID other = {FOUR_CHAR_CODE("text"), 7};
    SetControlID(b, &shared);
    SetControlID(c, &shared);
    SetControlID(a, &other);

    // Starts as a value no lookup here should give, so a result can only come from the call.
    ControlRef found = 99;
    EXPECT_EQ(GetControlByID(window, &shared, &found), noErr);
    EXPECT_EQ(found, b);
    const ControlID missing = {FOUR_CHAR_CODE("btns"), 2};
    EXPECT_EQ(GetControlByID(window, &missing, &found), errUnknownControl);
    // found still held b from the lookup above, so the 0 shows that a failed lookup clears its
    // output.
    EXPECT_EQ(found, 0u);

    EXPECT_EQ(GetControlOwner(a), window);
    ControlID got{};
    EXPECT_EQ(GetControlID(a, &got), noErr);
    EXPECT_EQ(got.signature, other.signature);
    EXPECT_EQ(got.id, 7);

    // With b gone, the same id now answers c, the next control in creation order that carries it.
    DisposeControl(b);
    EXPECT_FALSE(IsValidControlHandle(b));
    EXPECT_EQ(GetControlByID(window, &shared, &found), noErr);
    EXPECT_EQ(found, c);
    // On a dead reference the getters give zero values, while the setter reports
    // errUnknownControl.
    EXPECT_EQ(GetControlOwner(b), 0u);
    EXPECT_EQ(GetControlReference(b), nullptr);
    EXPECT_EQ(SetControlCommandID(b, 1), errUnknownControl);
    ControlRef d = 0;
    ASSERT_EQ(CreatePushButtonControl(window, &r, nullptr, &d), noErr);
    EXPECT_NE(d, b);
    // References are not reused: the new one is greater than c, so a stale b can't come to mean a
    // later control.
    EXPECT_GT(d, c);

    // The window takes its controls with it.
    const WindowRef gone = window;
    DisposeWindow(window);
    // Cleared because TearDown disposes of whatever window holds, and this one is already gone.
    // The stale reference stays in gone for the check below.
    window = 0;
    EXPECT_FALSE(IsValidControlHandle(a));
    EXPECT_FALSE(IsValidControlHandle(c));
    EXPECT_FALSE(IsValidControlHandle(d));
    EXPECT_EQ(CreatePushButtonControl(gone, &r, nullptr, &d), paramErr);
    // d held a reference until this call, so 0 shows that a refused creation clears its output
    // too.
    EXPECT_EQ(d, 0u);
}

TEST_F(Controls, ValueIsPinnedToMinimumAndMaximum)
{
    const Rect r = {10, 10, 30, 90};
    ControlRef control = 0;
    ASSERT_EQ(CreatePushButtonControl(window, &r, CFSTR("V"), &control), noErr);
    EXPECT_EQ(GetControl32BitMaximum(control), 1);
    ControlRef popup = 0;
    ASSERT_EQ(CreatePopupButtonControl(window, &r, nullptr, &popup), noErr);
    EXPECT_EQ(GetControl32BitMaximum(popup), 0);
    SetControl32BitValue(popup, 1);
    // A new pop-up's range is 0 to 0, so a value of 1 is pinned to 0. Whoever fills a pop-up must
    // raise its maximum before setting a value.
    EXPECT_EQ(GetControl32BitValue(popup), 0);
    struct Step {
        enum { Value, Minimum, Maximum } what;
        int32_t set;
        int32_t expectedValue;
    };
    // The steps run on one control and each starts from the state the last one left, so their
    // order matters. Raising the maximum to 10 leaves the value at 1; 7 then fits; -3 is pinned to
    // the default minimum 0. The minimum 4 and maximum 6 set later give the range 4 to 6, which
    // catches both INT32 extremes.
    const Step steps[] = {
        {Step::Value, 5, 1},       // above the default maximum 1
        {Step::Maximum, 10, 1},
        {Step::Value, 7, 7},
        {Step::Value, -3, 0},
        {Step::Minimum, 4, 4},     // the value follows the minimum up
        {Step::Value, 10, 10},
        {Step::Maximum, 6, 6},     // and the maximum down
        {Step::Value, INT32_MIN, 4},
        {Step::Value, INT32_MAX, 6},
    };
    for (const Step& s : steps) {
        if (s.what == Step::Value)
            SetControl32BitValue(control, s.set);
        else if (s.what == Step::Minimum)
            SetControl32BitMinimum(control, s.set);
        else
            SetControl32BitMaximum(control, s.set);
        EXPECT_EQ(GetControl32BitValue(control), s.expectedValue) << "after setting " << s.set;
    }
}

TEST_F(Controls, PushButtonSendsItsCommandOnlyWhenActiveEnabledAndVisible)
{
    const Rect r = {20, 20, 40, 120};
    ControlRef button = 0;
    ASSERT_EQ(CreatePushButtonControl(window, &r, CFSTR("OK"), &button), noErr);
    SetControlCommandID(button, kCommandOK);

    // This click goes through the queue and the event system; most of the later ones call
    // HandleControlClick directly, which also gives the part code to check.
    HeadlessPostClick(window, Centre(button));
    controls_test::RunQueuedInput();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].commandID, kCommandOK);
    EXPECT_EQ(commands[0].attributes, kHICommandFromControl);

    DisableControl(button);
    EXPECT_FALSE(IsControlEnabled(button));
    HeadlessPostClick(window, Centre(button));
    controls_test::RunQueuedInput();
    EXPECT_EQ(HandleControlClick(button, Centre(button), 0, 1), kControlNoPart);
    EnableControl(button);
    // Each state is undone before the next is tried, so that every refusal has a single cause.
    DeactivateControl(button);
    EXPECT_EQ(HandleControlClick(button, Centre(button), 0, 1), kControlNoPart);
    ActivateControl(button);
    HideControl(button);
    EXPECT_EQ(HandleControlClick(button, Centre(button), 0, 1), kControlNoPart);
    ShowControl(button);
    // One check covers all the refused clicks above: the count is still 1 from the first click.
    EXPECT_EQ(commands.size(), 1u);

    EXPECT_EQ(HandleControlClick(button, Point{0, 0}, 0, 1), kControlNoPart);   // a miss
    SetControlCommandID(button, 0);
    // The button still tracks the click and answers its part; only the command is left out.
    EXPECT_EQ(HandleControlClick(button, Centre(button), 0, 1), kControlButtonPart);
    EXPECT_EQ(commands.size(), 1u);   // no command id, no command
}

TEST_F(Controls, FindControlUnderMouseAnswersTheTopmostClickableControl)
{
    // Rect is top, left, bottom, right and Point is v, h. So {30, 30} lies in both buttons, {55,
    // 30} is below the upper one's bottom of 40 and hits only the lower one, and {200, 200} misses
    // everything.
    const Rect under = {10, 10, 60, 110};
    const Rect over = {20, 20, 40, 80};
    ControlRef a = 0, b = 0, label = 0;
    CreatePushButtonControl(window, &under, CFSTR("Under"), &a);
    CreatePushButtonControl(window, &over, CFSTR("Over"), &b);
    CreateStaticTextControl(window, &under, CFSTR("Label"), &label);
    ControlPartCode part = 0;
    EXPECT_EQ(FindControlUnderMouse(Point{30, 30}, window, &part), b);   // the label takes no clicks
    EXPECT_EQ(part, kControlButtonPart);
    EXPECT_EQ(FindControlUnderMouse(Point{55, 30}, window, &part), a);
    HideControl(b);
    EXPECT_EQ(FindControlUnderMouse(Point{30, 30}, window, &part), a);
    DeactivateControl(a);
    // An inactive control is still found, unlike a hidden one, but the part code says it can't be
    // used.
    EXPECT_EQ(FindControlUnderMouse(Point{30, 30}, window, &part), a);
    EXPECT_EQ(part, kControlInactivePart);
    EXPECT_EQ(FindControlUnderMouse(Point{200, 200}, window, &part), 0u);
    EXPECT_EQ(part, kControlNoPart);
}

// Gives every test a three-item pop-up with item 2 current and a command id set.
class Popups : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        const Rect r = {50, 20, 72, 200};
        ASSERT_EQ(CreatePopupButtonControl(window, &r, CFSTR("Size:"), &popup), noErr);
        // The control supplies its own menu; the items are appended to that one.
        MenuRef menu = GetControlPopupMenuRef(popup);
        ASSERT_TRUE(IsValidMenu(menu));
        for (const char* text : {"Small", "Médium", "Large"}) {
            CFStringRef s = CFStringCreateWithUTF8(text);
            AppendMenuItemTextWithCFString(menu, s, 0, 0, nullptr);
            CFRelease(s);
        }
        // The maximum has to come first: with the default maximum of 0, the value 2 would be
        // pinned to 0.
        SetControl32BitMaximum(popup, 3);
        SetControl32BitValue(popup, 2);
        SetControlCommandID(popup, kCommandPick);
    }

    ControlRef popup = 0;
};

TEST_F(Popups, AChoiceSetsTheValueAndSendsTheCommandWithTheCurrentItemMarked)
{
    // The choice is scripted ahead, since the menu is answered while the click is being handled.
    // Item numbers count from 1, and 0 stands for a menu dismissed without a choice.
    HeadlessScriptPopupChoice(3);
    HeadlessPostClick(window, Centre(popup));
    controls_test::RunQueuedInput();
    // The menu was opened with the old value, 2, as its current item; the value becomes 3 only
    // after the choice.
    EXPECT_EQ(HeadlessLastPopupCurrentItem(), 2);
    EXPECT_EQ(GetControl32BitValue(popup), 3);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].commandID, kCommandPick);
    EXPECT_EQ(commands[0].attributes, kHICommandFromControl);
    EXPECT_EQ(commands[0].menu.menuRef, GetControlPopupMenuRef(popup));
    EXPECT_EQ(commands[0].menu.menuItemIndex, 3);

    // Choosing the current item again still sends the command.
    HeadlessScriptPopupChoice(3);
    EXPECT_EQ(HandleControlClick(popup, Centre(popup), 0, 1), kControlMenuPart);
    EXPECT_EQ(HeadlessLastPopupCurrentItem(), 3);
    EXPECT_EQ(commands.size(), 2u);
}

TEST_F(Popups, ADismissedMenuChangesNothing)
{
    HeadlessScriptPopupChoice(0);
    EXPECT_EQ(HandleControlClick(popup, Centre(popup), 0, 1), kControlNoPart);
    EXPECT_EQ(GetControl32BitValue(popup), 2);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(HeadlessLastPopupCurrentItem(), 2);
}

TEST_F(Popups, TheMenuGoesWithTheControl)
{
    // Taken before the disposal, because a disposed control no longer gives its menu.
    const MenuRef menu = GetControlPopupMenuRef(popup);
    DisposeControl(popup);
    EXPECT_FALSE(IsValidMenu(menu));
    EXPECT_FALSE(GetControlPopupMenuRef(popup));
}

TEST_F(Controls, DrawingLandsInThePortAndTitlesRoundTrip)
{
    const Rect r = {20, 20, 44, 140};
    ControlRef button = 0;
    ASSERT_EQ(CreatePushButtonControl(window, &r, CFSTR("Ünïcode"), &button), noErr);
    CFStringRef title = nullptr;
    ASSERT_EQ(CopyControlTitleAsCFString(button, &title), noErr);
    EXPECT_EQ(CFStringToUTF8(title), "Ünïcode");
    CFRelease(title);

    const uint32_t before = HeadlessPresentCount(window);
    Draw1Control(button);
    EXPECT_GT(HeadlessPresentCount(window), before);
    // The face is filled, the frame is dark, and the title puts dark pixels near the middle.
    const RGBColor face = PixelAt(24, 26);
    EXPECT_LT(face.red, 0xFFFF);
    EXPECT_LT(PixelAt(80, 20).red, 0x8000);
    int dark = 0;
    // Scans the 100 by 12 pixels around the title and adds 1 for each dark one. The bound of 10
    // asks only that some text is there, not for exact glyph shapes.
    for (int16_t h = 30; h < 130; ++h)
        for (int16_t v = 26; v < 38; ++v)
            dark += PixelAt(h, v).red < 0x6000;
    EXPECT_GT(dark, 10);

    // Hidden, the button's pixels are erased to the window's background.
    HideControl(button);
    // The same point read as dark frame above, so white here means it was erased.
    EXPECT_EQ(PixelAt(80, 20).red, 0xFFFF);
}

}  // namespace
