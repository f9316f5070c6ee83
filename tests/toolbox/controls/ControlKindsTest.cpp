// ControlKindsTest.cpp - every kind of control made through its definition: value pinning and hilite per
// kind, clicks that toggle, the tree (embedding, hiding, disposing), the keyboard focus with Tab, and the
// edit field's tagged data and its own cut, copy and paste.
#include "tests/toolbox/controls/ControlsTestSupport.h"

#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"

#include <functional>
#include <string>

namespace {

using controls_test::RunQueuedInput;
using controls_test::WindowFixture;

// Shared helpers for the tests of single kinds. The window, the list of recorded commands and
// Centre come from WindowFixture, so the creators passed to Make must run while that window
// exists.
class ControlKinds : public WindowFixture {
protected:
    // Takes the creator as a callable so that one place can check the status and the handle. The
    // checks are EXPECTs: a failed creation is recorded, the test goes on, and the caller then
    // gets whatever the creator left in control, 0 if it wrote nothing.
    ControlRef Make(const std::function<OSStatus(ControlRef*)>& create)
    {
        ControlRef control = 0;
        EXPECT_EQ(create(&control), noErr);
        EXPECT_TRUE(IsValidControlHandle(control));
        return control;
    }

    // Reads the text through the CFString tag and releases the string it was handed, so callers
    // get a plain std::string and own nothing.
    std::string EditText(ControlRef field)
    {
        CFStringRef text = nullptr;
        EXPECT_EQ(GetControlData(field, 0, kControlEditTextCFStringTag, sizeof text, &text, nullptr), noErr);
        std::string out = CFStringToUTF8(text);
        // CFRelease must not be given null, and text is still null if the request above failed
        // without writing it.
        if (text)
            CFRelease(text);
        return out;
    }

    // Queues every key first and then runs the loop once. All keys carry key code 0, so the field
    // has to go by the character. One key is posted per byte, which limits text to ASCII: a
    // two-byte UTF-8 character would arrive as two keys.
    void Type(const char* text)
    {
        for (const char* p = text; *p; ++p)
            HeadlessPostKey(window, 0, *p);
        RunQueuedInput();
    }
};

// A Rect lists top, left, bottom, right, so this box is 22 high and 100 wide.
const Rect kBox = {20, 20, 42, 120};

// The creator takes the window as an argument because the table is built before any fixture has
// made one.
struct KindCase {
    const char* name;
    std::function<OSStatus(WindowRef, ControlRef*)> create;
    int32_t minimum, maximum;   // the range the kind is made with
};

// Check boxes and radio buttons run to 2 rather than 1 because 2 is their mixed state. Slider and
// arrows start below zero, so pinning is also tried on negative minimums.
const KindCase kKinds[] = {
    {"push", [](WindowRef w, ControlRef* c) { return CreatePushButtonControl(w, &kBox, CFSTR("OK"), c); }, 0, 1},
    {"check", [](WindowRef w, ControlRef* c) { return CreateCheckBoxControl(w, &kBox, CFSTR("On"), 0, true, c); }, 0, 2},
    {"radio", [](WindowRef w, ControlRef* c) { return CreateRadioButtonControl(w, &kBox, CFSTR("A"), 0, true, c); }, 0, 2},
    {"bevel", [](WindowRef w, ControlRef* c) {
         return CreateBevelButtonControl(w, &kBox, CFSTR("B"), 1, kControlBehaviorToggles, nullptr, 0, 0, 0, c);
     }, 0, 1},
    {"scroll", [](WindowRef w, ControlRef* c) {
         // Wider than it is high, 200 by 16, which makes this a horizontal scroll bar.
         const Rect r = {20, 20, 36, 220};
         return CreateScrollBarControl(w, &r, 5, 0, 100, 10, false, nullptr, c);
     }, 0, 100},
    {"slider", [](WindowRef w, ControlRef* c) {
         return CreateSliderControl(w, &kBox, 0, -90, 90, 0, 0, true, nullptr, c);
     }, -90, 90},
    {"arrows", [](WindowRef w, ControlRef* c) {
         // 22 high and 13 wide, the size that the theme metrics test below expects for little
         // arrows.
         const Rect r = {20, 20, 42, 33};
         return CreateLittleArrowsControl(w, &r, 0, -255, 255, 1, c);
     }, -255, 255},
    {"progress", [](WindowRef w, ControlRef* c) { return CreateProgressBarControl(w, &kBox, 0, 0, 10, false, c); }, 0, 10},
};

TEST_F(ControlKinds, ValuesArePinnedToEachKindsRangeAndHiliteIsKept)
{
    // The trace names the kind in a failure message, since all kinds share the same check lines.
    // The ASSERT on creation ends the whole test, so kinds after a failed one are not tried.
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        ControlRef control = 0;
        ASSERT_EQ(k.create(window, &control), noErr);
        EXPECT_EQ(GetControl32BitMinimum(control), k.minimum);
        EXPECT_EQ(GetControl32BitMaximum(control), k.maximum);
        // One step beyond each end must land on the end itself: for the slider 91 becomes 90 and
        // -91 becomes -90.
        SetControl32BitValue(control, k.maximum + 1);
        EXPECT_EQ(GetControl32BitValue(control), k.maximum);
        SetControl32BitValue(control, k.minimum - 1);
        EXPECT_EQ(GetControl32BitValue(control), k.minimum);
        // The order matters here: the value was just pinned to the minimum. For the slider the
        // maximum becomes -95 under a minimum of -90, and the value must remain -90 rather than
        // follow the maximum down.
        SetControl32BitMaximum(control, k.minimum - 5);   // below the minimum: the value stays at the minimum
        EXPECT_EQ(GetControl32BitValue(control), k.minimum);

        HiliteControl(control, kControlInactivePart);
        EXPECT_EQ(GetControlHilite(control), kControlInactivePart);
        EXPECT_FALSE(IsControlActive(control));
        // Taken once, so that both hit tests below use the same point and only the hilite differs
        // between them.
        const Point centre = Centre(control);
        EXPECT_EQ(TestControl(control, centre), kControlInactivePart);
        HiliteControl(control, 0);
        EXPECT_TRUE(IsControlActive(control));
        // Only the inactive part is ruled out, because the part found at the centre differs from
        // kind to kind.
        EXPECT_NE(TestControl(control, centre), kControlInactivePart);
        // The kinds are placed at the same spot in the window, so each one goes before the next is
        // made.
        DisposeControl(control);
    }
}

TEST_F(ControlKinds, ThemeMetricsGiveTheLittleArrowsSize)
{
    int32_t width = 0, height = 0;
    EXPECT_EQ(GetThemeMetric(kThemeMetricLittleArrowsWidth, &width), noErr);
    EXPECT_EQ(GetThemeMetric(kThemeMetricLittleArrowsHeight, &height), noErr);
    EXPECT_EQ(width, 13);
    EXPECT_EQ(height, 22);
    // Starts at 7 so that the final 0 proves the failed call wrote to it and did not just leave it
    // alone.
    int32_t unknown = 7;
    EXPECT_EQ(GetThemeMetric(9999, &unknown), themeUnknownMetricErr);
    EXPECT_EQ(unknown, 0);
}

TEST_F(ControlKinds, ClicksToggleCheckBoxesSetRadiosAndFireButtonsOnRelease)
{
    // The two check boxes differ in the flag after the initial value: true lets a click change the
    // value, false only reports the click.
    const ControlRef check = Make([&](ControlRef* c) { return CreateCheckBoxControl(window, &kBox, CFSTR("x"), 0, true, c); });
    const Rect r2 = {50, 20, 70, 120};
    const ControlRef manual = Make([&](ControlRef* c) { return CreateCheckBoxControl(window, &r2, CFSTR("m"), 0, false, c); });
    const Rect r3 = {80, 20, 100, 120};
    const ControlRef radio = Make([&](ControlRef* c) { return CreateRadioButtonControl(window, &r3, CFSTR("r"), 0, true, c); });
    const Rect r4 = {110, 20, 130, 120};
    const ControlRef push = Make([&](ControlRef* c) { return CreatePushButtonControl(window, &r4, CFSTR("Go"), c); });
    // The fixture's window records commands, so the command ID is what makes the button's release
    // visible to the test.
    SetControlCommandID(push, FOUR_CHAR_CODE("go  "));

    // These clicks go straight to HandleControlClick and its return value shows the part hit. The
    // push button at the end of the test is clicked through the input queue instead, so its
    // command has to travel up to the window.
    EXPECT_EQ(HandleControlClick(check, Centre(check), 0, 1), kControlCheckBoxPart);
    EXPECT_EQ(GetControl32BitValue(check), 1);
    HandleControlClick(check, Centre(check), 0, 1);
    EXPECT_EQ(GetControl32BitValue(check), 0);
    SetControl32BitValue(check, 2);   // mixed goes off
    HandleControlClick(check, Centre(check), 0, 1);
    EXPECT_EQ(GetControl32BitValue(check), 0);
    EXPECT_EQ(HandleControlClick(manual, Centre(manual), 0, 1), kControlCheckBoxPart);
    EXPECT_EQ(GetControl32BitValue(manual), 0) << "no automatic toggling: the owner sets the value";
    HandleControlClick(radio, Centre(radio), 0, 1);
    // The second click is the real check: a control that toggled would be back at 0, whereas a
    // radio button stays at 1.
    HandleControlClick(radio, Centre(radio), 0, 1);
    EXPECT_EQ(GetControl32BitValue(radio), 1);

    HeadlessPostClick(window, Centre(push));
    RunQueuedInput();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].commandID, FOUR_CHAR_CODE("go  "));
    EXPECT_EQ(GetControlHilite(push), 0) << "unlit after the release";
}

// Appends the part of each hit to the vector passed as userData, which must stay alive while
// events can arrive. It returns eventNotHandledErr so that it only watches and the event goes on
// to the other handlers.
OSStatus CountHits(EventHandlerCallRef, EventRef event, void* userData)
{
    ControlPartCode part = 0;
    GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr, sizeof part, nullptr, &part);
    static_cast<std::vector<ControlPartCode>*>(userData)->push_back(part);
    return eventNotHandledErr;
}

TEST_F(ControlKinds, AKeyPressedButtonArrivesAsAHit)
{
    const ControlRef ok = Make([&](ControlRef* c) { return CreatePushButtonControl(window, &kBox, CFSTR("OK"), c); });
    // Return is posted to the window, not to a control; being the default button is what links the
    // key to this one. The hit must name the same part as a mouse click would.
    SetWindowDefaultButton(window, ok);
    std::vector<ControlPartCode> hits;
    const EventTypeSpec spec = {kEventClassControl, kEventControlHit};
    InstallControlEventHandler(ok, CountHits, 1, &spec, &hits, nullptr);
    HeadlessPostKey(window, kVK_Return, '\r');
    RunQueuedInput();
    EXPECT_EQ(hits, std::vector<ControlPartCode>{kControlButtonPart});
}

TEST_F(ControlKinds, EmbeddersHideDeactivateAndDisposeWhatTheyHold)
{
    // Encloses kBox, so the button made next lies inside the group on the screen as well as in the
    // tree.
    const Rect groupBounds = {10, 10, 200, 300};
    const ControlRef group =
        Make([&](ControlRef* c) { return CreateGroupBoxControl(window, &groupBounds, CFSTR("Group"), true, c); });
    const ControlRef inside = Make([&](ControlRef* c) { return CreatePushButtonControl(window, &kBox, CFSTR("In"), c); });
    ControlRef root = 0;
    ASSERT_EQ(GetRootControl(window, &root), noErr);
    EXPECT_EQ(EmbedControl(inside, group), noErr);
    // The button now sits in the group, so this request would also close a loop, but the error
    // reported is that a push button cannot hold controls. The group can hold controls, so
    // embedding it in itself gives paramErr instead.
    EXPECT_EQ(EmbedControl(group, inside), errControlIsNotEmbedder);
    EXPECT_EQ(EmbedControl(group, group), paramErr);
    ControlRef parent = 0;
    GetSuperControl(inside, &parent);
    EXPECT_EQ(parent, group);
    uint16_t count = 0;
    CountSubControls(group, &count);
    EXPECT_EQ(count, 1);

    // Only the group is hidden, yet the button must count as invisible and not be found under the
    // mouse. The group is shown again right after, because the later search for the button depends
    // on it.
    HideControl(group);
    EXPECT_FALSE(IsControlVisible(inside));
    EXPECT_EQ(FindControlUnderMouse(Centre(inside), window, nullptr), 0u);
    ShowControl(group);
    // Activity is inherited in the same way: the button's own state is not touched, and it answers
    // as inactive while its group is.
    DeactivateControl(group);
    EXPECT_FALSE(IsControlActive(inside));
    ActivateControl(group);
    EXPECT_EQ(FindControlUnderMouse(Centre(inside), window, nullptr), inside) << "the group itself takes no clicks";

    // Disposal goes down the tree and not up: the embedded button's handle dies with the group,
    // while the root that held the group stays valid.
    DisposeControl(group);
    EXPECT_FALSE(IsValidControlHandle(inside));
    EXPECT_TRUE(IsValidControlHandle(root));
}

// A group moved to another window takes its embedded controls along: they are found, focused, drawn and
// clicked there, their commands reach the new window, and the old window forgets its focus and buttons.
TEST_F(ControlKinds, AViewMovedToAnotherWindowTakesItsTreeAndLeavesNoStaleState)
{
    const Rect groupBounds = {10, 10, 110, 210}, fieldBounds = {20, 20, 40, 200}, buttonBounds = {60, 20, 80, 100};
    const ControlRef group =
        Make([&](ControlRef* c) { return CreateGroupBoxControl(window, &groupBounds, CFSTR("Group"), true, c); });
    const ControlRef field =
        Make([&](ControlRef* c) { return CreateEditUnicodeTextControl(window, &fieldBounds, CFSTR("x"), false, nullptr, c); });
    const ControlRef button = Make([&](ControlRef* c) { return CreatePushButtonControl(window, &buttonBounds, CFSTR("OK"), c); });
    ASSERT_EQ(EmbedControl(field, group), noErr);
    ASSERT_EQ(EmbedControl(button, group), noErr);
    // The control ID serves to look the button up in either window, the command ID to see where
    // its click is sent.
    const ControlID buttonID = {FOUR_CHAR_CODE("cmpd"), 100};
    SetControlID(button, &buttonID);
    SetControlCommandID(button, FOUR_CHAR_CODE("ok  "));
    // The default button and the focus are kept per window and both name controls inside the
    // group. They are set before the move so that the old window has something to forget.
    SetWindowDefaultButton(window, button);
    SetKeyboardFocus(window, field, kControlFocusNextPart);

    const Rect otherBounds = {150, 150, 350, 450};
    WindowRef other = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &otherBounds, &other), noErr);
    // Kept apart from the fixture's own list, so the test can tell which of the two windows
    // received the command.
    std::vector<HICommand> otherCommands;
    const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
    InstallWindowEventHandler(other, controls_test::RecordCommand, 1, &spec, &otherCommands, nullptr);
    ControlRef otherRoot = 0;
    ASSERT_EQ(CreateRootControl(other, &otherRoot), noErr);

    ControlRef root = 0;
    ASSERT_EQ(GetRootControl(window, &root), noErr);
    // The refused moves come first; the checks after the real move then also show that they left
    // the tree intact.
    EXPECT_EQ(HIViewAddSubview(group, group), paramErr) << "not into itself";
    EXPECT_EQ(HIViewAddSubview(otherRoot, root), paramErr) << "a root stays with its window";
    ASSERT_EQ(HIViewAddSubview(otherRoot, group), noErr);

    for (ControlRef moved : {group, field, button})
        EXPECT_EQ(GetControlOwner(moved), other);
    ControlRef found = 0;
    // Looking up by ID covers one window's tree, so the same ID must fail in the old window and
    // succeed in the new one.
    EXPECT_EQ(GetControlByID(window, &buttonID, &found), errUnknownControl);
    EXPECT_EQ(GetControlByID(other, &buttonID, &found), noErr);
    EXPECT_EQ(found, button);
    ControlRef parent = 0;
    GetSuperControl(group, &parent);
    EXPECT_EQ(parent, otherRoot);
    // Starts at 9 so that the 0 below can only have been written by the call.
    uint16_t count = 9;
    CountSubControls(root, &count);
    EXPECT_EQ(count, 0);
    GetKeyboardFocus(window, &found);
    EXPECT_EQ(found, 0u) << "the old window's focus was in the moved tree";
    GetWindowDefaultButton(window, &found);
    EXPECT_EQ(found, 0u);
    EXPECT_EQ(SetKeyboardFocus(other, field, kControlFocusNextPart), noErr);

    ShowWindow(other);
    HeadlessPostClick(other, Centre(button));
    RunQueuedInput();
    ASSERT_EQ(otherCommands.size(), 1u) << "the moved button's command goes up to its new window";
    EXPECT_EQ(otherCommands[0].commandID, FOUR_CHAR_CODE("ok  "));
    // The button was made in the old window, so an empty list here shows that its command no
    // longer goes there.
    EXPECT_TRUE(commands.empty());

    // Ownership moved along with the tree: disposing of the new window ends the button, while the
    // old window's root lives on.
    DisposeWindow(other);
    EXPECT_FALSE(IsValidControlHandle(button)) << "the new window disposes of what it holds";
    EXPECT_TRUE(IsValidControlHandle(root));
}

TEST_F(ControlKinds, TabMovesTheFocusThroughTheFieldsInOrderAndSelectsAll)
{
    const Rect r1 = {10, 10, 30, 200}, r2 = {40, 10, 60, 200}, r3 = {70, 10, 90, 200}, r4 = {100, 10, 120, 200};
    const ControlRef a = Make([&](ControlRef* c) { return CreateEditUnicodeTextControl(window, &r1, CFSTR("one"), false, nullptr, c); });
    // Lies between the two fields in both position and creation order, so Tab has to pass over it.
    // The disabled field after them must be passed over too.
    Make([&](ControlRef* c) { return CreatePushButtonControl(window, &r2, CFSTR("skip"), c); });
    const ControlRef b = Make([&](ControlRef* c) { return CreateEditUnicodeTextControl(window, &r3, CFSTR("two"), false, nullptr, c); });
    const ControlRef dimmed = Make([&](ControlRef* c) { return CreateEditUnicodeTextControl(window, &r4, CFSTR("x"), false, nullptr, c); });
    DisableControl(dimmed);

    // Starts at 1 so that the 0 proves the call reports that nothing has the focus.
    ControlRef focus = 1;
    GetKeyboardFocus(window, &focus);
    EXPECT_EQ(focus, 0u);
    // Tab goes from nothing to a, then b, and wraps past the disabled field to a. Shift-Tab wraps
    // backwards from a to b and then steps to a, which leaves the focus on a for the checks below.
    const struct { EventModifiers modifiers; ControlRef want; } steps[] = {
        {0, a}, {0, b}, {0, a}, {shiftKey, b}, {shiftKey, a},
    };
    for (const auto& step : steps) {
        HeadlessPostKey(window, 0x30, '\t', step.modifiers);
        RunQueuedInput();
        GetKeyboardFocus(window, &focus);
        EXPECT_EQ(focus, step.want);
    }
    ControlEditTextSelectionRec sel{};
    GetControlData(a, 0, kControlEditTextSelectionTag, sizeof sel, &sel, nullptr);
    EXPECT_EQ(sel.selStart, 0);
    EXPECT_EQ(sel.selEnd, 3) << "tabbing in selects the whole text";
    // The whole of "one" is selected, so the first key replaces it: the result is "ab" and not
    // "oneab".
    Type("ab");
    EXPECT_EQ(EditText(a), "ab");
    EXPECT_EQ(SetKeyboardFocus(window, dimmed, kControlFocusNextPart), errCouldntSetFocus);
}

TEST_F(ControlKinds, FocusedFieldTellsTheDisplayWhereItsCaretIs)
{
    const Rect r = {40, 20, 62, 220};
    const ControlRef field =
        Make([&](ControlRef* c) { return CreateEditUnicodeTextControl(window, &r, CFSTR(""), false, nullptr, c); });
    SetKeyboardFocus(window, field, kControlFocusNextPart);
    // Finds this window's entry in the display's list and returns its text input rectangle, or an
    // empty one if the window is not listed, which then fails the width check.
    auto caret = [&] {
        for (const HeadlessWindowInfo& info : HeadlessWindowList())
            if (info.window == window)
                return info.textInputRect;
        return Rect{};
    };
    Type("a");
    const Rect first = caret();
    // The display reports the caret in screen coordinates, so the field's corners are converted
    // before they are compared. The comparisons are strict: the caret may not even touch the
    // field's edges.
    Point topLeft = {r.top, r.left}, bottomRight = {r.bottom, r.right};
    WindowLocalToGlobal(window, &topLeft);
    WindowLocalToGlobal(window, &bottomRight);
    EXPECT_EQ(first.right - first.left, 1) << "the caret";
    EXPECT_TRUE(first.left > topLeft.h && first.right < bottomRight.h && first.top > topLeft.v &&
                first.bottom < bottomRight.v)
        << "inside the field, on the screen: " << first.left << "," << first.top;
    // Two more characters move the caret right. The top must not change, since the text stays on
    // one line.
    Type("bb");
    const Rect second = caret();
    EXPECT_GT(second.left, first.left) << "it follows the typing";
    EXPECT_EQ(second.top, first.top);
}

TEST_F(ControlKinds, EditTextTagsAndItsOwnCutCopyPaste)
{
    // A window of its own: the fixture's window records (and so takes) every command.
    DisposeWindow(window);
    const Rect content = {100, 100, 300, 500};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &content, &window), noErr);
    ShowWindow(window);
    const Rect r = {10, 10, 30, 300};
    const ControlRef field =
        Make([&](ControlRef* c) { return CreateEditUnicodeTextControl(window, &r, CFSTR("hello"), false, nullptr, c); });
    // The accented letter is two bytes of UTF-8 but one character, so the text is 13 bytes long
    // and 12 characters. Selections count characters, hence the 12 in the table below.
    CFStringRef text = CFSTR("caf\xC3\xA9 au lait");
    EXPECT_EQ(SetControlData(field, 0, kControlEditTextCFStringTag, sizeof text, &text), noErr);
    EXPECT_EQ(EditText(field), "caf\xC3\xA9 au lait");
    // A size of 2 cannot hold a string reference, so it is refused as a mismatch. The next call
    // has a fitting size but a tag the field does not support, which gives a different error.
    EXPECT_EQ(SetControlData(field, 0, kControlEditTextCFStringTag, 2, &text), errDataSizeMismatch);
    EXPECT_EQ(SetControlData(field, 0, kControlEditTextTEHandleTag, sizeof text, &text), errDataNotSupported);

    struct SelCase { int16_t start, end, wantStart, wantEnd; const char* why; };
    // The field corrects ranges rather than refusing them: 5..2 is read back as 5..5, an insertion
    // point, and -3..4 as 0..4.
    const SelCase sels[] = {
        {0, 32767, 0, 12, "past the end selects all"},
        {0, 10000, 0, 12, "0..10000 selects all"},
        {5, 2, 5, 5, "an end before the start is the start"},
        {-3, 4, 0, 4, "a negative start is 0"},
    };
    for (const SelCase& s : sels) {
        const ControlEditTextSelectionRec in = {s.start, s.end};
        SetControlData(field, 0, kControlEditTextSelectionTag, sizeof in, &in);
        ControlEditTextSelectionRec out{};
        GetControlData(field, 0, kControlEditTextSelectionTag, sizeof out, &out, nullptr);
        EXPECT_EQ(out.selStart, s.wantStart) << s.why;
        EXPECT_EQ(out.selEnd, s.wantEnd) << s.why;
    }

    // The field acts on commands only while it has the focus, so this must come before the cut;
    // the end of the test checks the opposite.
    ASSERT_EQ(SetKeyboardFocus(window, field, kControlEditTextPart), noErr);
    const ControlEditTextSelectionRec word = {5, 7};   // "au"
    SetControlData(field, 0, kControlEditTextSelectionTag, sizeof word, &word);
    HICommand command{};
    command.commandID = FOUR_CHAR_CODE("cut ");
    EXPECT_EQ(ProcessHICommandToTarget(&command, GetWindowEventTarget(window)), noErr);
    // Cutting "au" leaves the spaces on both sides of it, hence two in a row.
    EXPECT_EQ(EditText(field), "caf\xC3\xA9  lait");
    // With everything selected, the paste replaces the whole text, so the field ends up with just
    // the "au" that the cut put aside.
    command.commandID = FOUR_CHAR_CODE("sall");
    ProcessHICommandToTarget(&command, GetWindowEventTarget(window));
    command.commandID = FOUR_CHAR_CODE("past");
    ProcessHICommandToTarget(&command, GetWindowEventTarget(window));
    EXPECT_EQ(EditText(field), "au");
    // The paste leaves the insertion point after "au", so this key removes the "u".
    HeadlessPostKey(window, 51, 8);   // Delete
    RunQueuedInput();
    EXPECT_EQ(EditText(field), "a");

    Size size = 0;
    GetControlDataSize(field, 0, kControlEditTextTextTag, &size);
    EXPECT_EQ(size, 1);
    // Nothing in this window records commands, so once the focus is gone the command comes back
    // unhandled.
    ClearKeyboardFocus(window);
    command.commandID = FOUR_CHAR_CODE("clea");
    EXPECT_EQ(ProcessHICommandToTarget(&command, GetWindowEventTarget(window)), eventNotHandledErr)
        << "without the focus the field takes no command";
}

TEST_F(ControlKinds, ATabControlMakesTheClickedEnabledTabTheFrontOne)
{
    const ControlTabInfoRecV1 tabs[] = {{1, 0, CFSTR("One")}, {1, 0, CFSTR("Two")}, {1, 0, CFSTR("Three")}};
    const Rect r = {10, 10, 200, 310};
    const ControlRef tab = Make([&](ControlRef* c) { return CreateTabsControl(window, &r, 0, 0, 3, tabs, c); });
    // Tabs count from 1, and the first is in front from the start.
    EXPECT_EQ(GetControl32BitValue(tab), 1);
    SetTabEnabled(tab, 3, false);
    // Points are given as vertical, horizontal. The control spans 10 to 310, so 160 is its middle
    // and falls on the second tab, and 260 falls on the third.
    const Point second = {20, 160}, third = {20, 260};
    EXPECT_EQ(HandleControlClick(tab, second, 0, 1), 2);
    EXPECT_EQ(GetControl32BitValue(tab), 2);
    // A click on the disabled tab reports no part and leaves the second tab in front.
    EXPECT_EQ(HandleControlClick(tab, third, 0, 1), kControlNoPart);
    EXPECT_EQ(GetControl32BitValue(tab), 2);
}

}  // namespace
