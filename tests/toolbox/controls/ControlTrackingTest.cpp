// ControlTrackingTest.cpp - controls tracked on the live mouse under virtual time: the lit part follows
// the pointer out and back in, a button fires only on a release inside it, held arrows call their action
// procedures per tick (scroll bars) or with a key-like repeat (little arrows), a bevel button's menu opens
// only after its delay, and a press that is never released ends at the display's guard.
#include "tests/toolbox/controls/ControlsTestSupport.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/events/Events.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using controls_test::RunQueuedInput;
using controls_test::WindowFixture;

// The two vectors run in parallel: entry i of each belongs to the same call of the action
// procedure.
struct ActionLog {
    std::vector<ControlPartCode> parts;
    std::vector<uint32_t> ticks;   // the clock in ticks, read without polling
};
// Global because an action procedure receives only the control and the part, with no pointer to a
// test's own data.
ActionLog gLog;

void LogAction(ControlRef, ControlPartCode part)
{
    gLog.parts.push_back(part);
    // Adding a half rounds to the nearest tick: a time that comes out as 23.9999 ticks is stored
    // as 24, not cut down to 23.
    gLog.ticks.push_back(static_cast<uint32_t>(DisplayNow() * 60 + 0.5));
}

// Collects what the headless display reports as failures, so a test can require that there were
// none, or look at the one it provoked.
std::vector<std::string> gFailures;
void RecordFailure(const std::string& message) { gFailures.push_back(message); }

class ControlTracking : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The logs are global and outlive a test, so each test starts by emptying them.
        gLog = {};
        gFailures.clear();
        HeadlessSetFailureProc(RecordFailure);
        // The holds below count polls from a whole tick; an earlier test of the process may have left the
        // clock between two.
        const double ticks = DisplayNow() * 60;
        // Moves the clock up to the next whole tick: at 100.25 ticks the rest is 0.75 of a tick.
        // Rests up to 1e-9 are taken as rounding noise and left alone.
        if (const double rest = std::ceil(ticks) - ticks; rest > 1e-9)
            HeadlessAdvanceClock(rest * kTickSeconds);
    }
    void TearDown() override
    {
        // Taken off before the window is torn down, so nothing reported from there lands in the
        // list.
        HeadlessSetFailureProc(nullptr);
        WindowFixture::TearDown();
    }

    // A press at local held for ticksHeld ticks and released there (the release lands between two
    // polls, so exactly floor(ticksHeld) polls find the button down).
    void PostHold(Point local, double ticksHeld)
    {
        DisplayInputRec input;
        input.kind = DisplayInputKind::MouseDown;
        input.window = window;
        input.where = local;
        // Converted to screen coordinates once; the release below reuses the record and so happens
        // at the same place.
        WindowLocalToGlobal(window, &input.where);
        HeadlessPostInput(input);
        input.kind = DisplayInputKind::MouseUp;
        // Counted from the clock at the time of posting, so the tests run the queue straight after
        // this call. Holds are given with half a tick, such as 57.5, to keep the release clear of
        // a poll.
        input.when = DisplayNow() + ticksHeld * kTickSeconds;
        HeadlessPostInput(input);
    }
};

TEST_F(ControlTracking, LittleArrowsRepeatAfterTheKeyDelayAtTheKeyRate)
{
    const Rect r = {20, 20, 42, 33};
    ControlRef arrows = 0;
    ASSERT_EQ(CreateLittleArrowsControl(window, &r, 0, -100, 100, 1, &arrows), noErr);
    SetControlAction(arrows, LogAction);
    // Rounded in the same way as in LogAction, so the differences below are exact tick counts.
    const uint32_t start = static_cast<uint32_t>(DisplayNow() * 60 + 0.5);
    // The first repeat comes 24 ticks after the press and the others every 6: 24, 30, 36, 42, 48,
    // 54. The next would be at 60, after the release.
    PostHold(Point{25, 26}, 57.5);   // the up arrow, held 57 ticks
    RunQueuedInput();
    ASSERT_EQ(gLog.ticks.size(), 7u) << "the press, then ticks 24, 30, 36, 42, 48 and 54";
    const uint32_t want[] = {0, 24, 30, 36, 42, 48, 54};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(gLog.ticks[i] - start, want[i]) << i;
        EXPECT_EQ(gLog.parts[i], kControlUpButtonPart);
    }
    EXPECT_EQ(GetControlHilite(arrows), 0);
    EXPECT_TRUE(gFailures.empty());

    gLog = {};
    // The control spans 20 to 42 vertically, so 38 is in its lower half. Ten ticks fall short of
    // the 24 needed for the first repeat, which leaves the press alone.
    PostHold(Point{38, 26}, 10.5);   // the down arrow, released before the delay: the press only
    RunQueuedInput();
    EXPECT_EQ(gLog.parts, std::vector<ControlPartCode>{kControlDownButtonPart});
}

TEST_F(ControlTracking, AScrollBarArrowActsOncePerTickHeldAndOnlyWhileOnIt)
{
    const Rect r = {20, 20, 220, 36};   // vertical: up arrow 20..36, down arrow 204..220
    ControlRef bar = 0;
    ASSERT_EQ(CreateScrollBarControl(window, &r, 50, 0, 100, 10, false, LogAction, &bar), noErr);
    // The press acts at once and each of the 10 polls that find the button down acts again, which
    // makes 11. Unlike the little arrows there is no delay before the repeat.
    PostHold(Point{210, 28}, 10.5);
    RunQueuedInput();
    EXPECT_EQ(gLog.parts, std::vector<ControlPartCode>(11, kControlDownButtonPart)) << "the press and 10 ticks";
    // Neighbouring entries exactly one tick apart show that the actions are spread over the hold
    // and do not come in a burst.
    for (size_t i = 1; i < gLog.ticks.size(); ++i)
        EXPECT_EQ(gLog.ticks[i] - gLog.ticks[i - 1], 1u);

    // Out of the arrow for three polls and back in for two: no action while out.
    gLog = {};
    // The second point is still on the bar but on its track, so leaving the arrow is enough to
    // stop the actions; the next two are off the bar altogether. The last two are back on the up
    // arrow.
    const Point path[] = {{28, 28}, {100, 28}, {100, 200}, {28, 300}, {30, 28}, {29, 28}};
    HeadlessPostDrag(window, path, 6);
    RunQueuedInput();
    EXPECT_EQ(gLog.parts.size(), 3u) << "the press and the two polls back on the arrow";
    EXPECT_EQ(GetControlHilite(bar), 0);
}

std::vector<ControlPartCode> gHilites;
// Installed as a user pane's drawing procedure: each redraw notes how the pane is lit at that
// moment, which turns changes of hilite into a list that can be compared.
void RecordHilite(ControlRef control, ControlPartCode) { gHilites.push_back(GetControlHilite(control)); }

TEST_F(ControlTracking, TheLitPartFollowsThePointerAndAButtonFiresOnlyOnAReleaseInsideIt)
{
    const Rect paneBounds = {150, 20, 190, 120};
    ControlRef pane = 0;
    ASSERT_EQ(CreateUserPaneControl(window, &paneBounds, 0, &pane), noErr);
    ControlUserPaneDrawUPP draw = RecordHilite;
    SetControlData(pane, 0, kControlUserPaneDrawProcTag, sizeof draw, &draw);
    const Rect pushBounds = {20, 20, 40, 120};
    ControlRef push = 0;
    ASSERT_EQ(CreatePushButtonControl(window, &pushBounds, CFSTR("Go"), &push), noErr);
    SetControlCommandID(push, FOUR_CHAR_CODE("go  "));

    struct Case {
        const char* name;
        std::vector<Point> path;   // press at the first, release at the last
        size_t commands;
    };
    // The outside point is clear of both the button and the pane, so the pointer there is over
    // neither control.
    const Point in = Centre(push), out = {100, 300};
    // The press belongs to the button until the release. Only the last point decides whether it
    // fires, however often the pointer went out in between, and a release on the pane sends
    // nothing from the pane either.
    const Case cases[] = {
        {"click", {in}, 1},
        {"out and back in", {in, out, out, in}, 1},
        {"released outside", {in, out}, 0},
        {"released on another control", {in, Centre(pane)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's list grows over the whole test, so each case has to start from an empty
        // one.
        commands.clear();
        // A single point is press and release at one place; the longer paths are posted as drags.
        if (c.path.size() == 1)
            HeadlessPostClick(window, c.path[0]);
        else
            HeadlessPostDrag(window, c.path.data(), c.path.size());
        RunQueuedInput();
        EXPECT_EQ(commands.size(), c.commands);
        EXPECT_EQ(GetControlHilite(push), 0);
    }

    // Cleared because the pane may have been drawn during the cases above. The four entries
    // expected are one redraw for each change of the lit part.
    gHilites.clear();
    const Point panePath[] = {Centre(pane), out, Centre(pane)};
    HeadlessPostDrag(window, panePath, 3);
    RunQueuedInput();
    EXPECT_EQ(gHilites, (std::vector<ControlPartCode>{1, 0, 1, 0})) << "lit, off, lit again, unlit at the release";
}

TEST_F(ControlTracking, ABevelButtonsMenuOpensOnlyOnceHeldForItsDelay)
{
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateNewMenu(321, 0, &menu), noErr);
    AppendMenuItemTextWithCFString(menu, CFSTR("One"), 0, 0, nullptr);
    AppendMenuItemTextWithCFString(menu, CFSTR("Two"), 0, 0, nullptr);
    const Rect r = {20, 20, 60, 60};
    ControlRef bevel = 0;
    ASSERT_EQ(CreateBevelButtonControl(window, &r, CFSTR("V"), 1, kControlBehaviorToggles, nullptr, 0, 0,
                                       kControlBevelButtonMenuOnRight, &bevel),
              noErr);
    ASSERT_EQ(SetControlData(bevel, 0, kControlBevelButtonMenuHandleTag, sizeof menu, &menu), noErr);
    // In ticks, and chosen to lie between the two holds below: 20.5 ends before it, 40.5 goes past
    // it.
    const int32_t delay = 30;
    ASSERT_EQ(SetControlData(bevel, 0, kControlBevelButtonMenuDelayTag, sizeof delay, &delay), noErr);
    std::vector<ControlPartCode> hits;
    const EventTypeSpec spec = {kEventClassControl, kEventControlHit};
    // The handler only watches: it notes the part and returns eventNotHandledErr, so the button's
    // own handling goes on.
    InstallControlEventHandler(
        bevel,
        [](EventHandlerCallRef, EventRef event, void* data) -> OSStatus {
            ControlPartCode part = 0;
            GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr, sizeof part, nullptr, &part);
            static_cast<std::vector<ControlPartCode>*>(data)->push_back(part);
            return eventNotHandledErr;
        },
        1, &spec, &hits, nullptr);

    // The value starts at 0, so this first press leaves it at 1. The second press must not change
    // it: another toggle would show as 0.
    PostHold(Centre(bevel), 20.5);   // a short press: the button toggles, no menu
    RunQueuedInput();
    EXPECT_EQ(GetControl32BitValue(bevel), 1);
    EXPECT_TRUE(gFailures.empty()) << "no pop-up was tracked";

    // Scripted before the press, because the menu is tracked and answered while the queue runs.
    HeadlessScriptPopupChoice(2);
    PostHold(Centre(bevel), 40.5);   // held past the delay: the menu, and the value stays
    RunQueuedInput();
    EXPECT_EQ(GetControl32BitValue(bevel), 1);
    int32_t chosen = 0;
    GetControlData(bevel, 0, FOUR_CHAR_CODE("mval"), sizeof chosen, &chosen, nullptr);
    EXPECT_EQ(chosen, 2);
    // One hit for each press, and the part tells them apart: the button for the short press, the
    // menu for the long one.
    EXPECT_EQ(hits, (std::vector<ControlPartCode>{kControlButtonPart, kControlMenuPart}));
    EXPECT_TRUE(gFailures.empty());
    // The button refers to the menu, so it goes first.
    DisposeControl(bevel);
    DisposeMenu(menu);
}

TEST_F(ControlTracking, APressNeverReleasedEndsAtTheGuard)
{
    const Rect r = {20, 20, 40, 120};
    ControlRef push = 0;
    ASSERT_EQ(CreatePushButtonControl(window, &r, CFSTR("Go"), &push), noErr);
    SetControlCommandID(push, FOUR_CHAR_CODE("go  "));
    // Only the press is posted. The test then takes it off the queue itself and dispatches it, so
    // all the tracking happens inside that one call.
    DisplayInputRec input;
    input.kind = DisplayInputKind::MouseDown;
    input.window = window;
    input.where = Centre(push);
    WindowLocalToGlobal(window, &input.where);
    HeadlessPostInput(input);
    ASSERT_TRUE(DisplayWaitForInput(kEventDurationForever, &input));
    DispatchDisplayInput(input);   // tracks until the guard lifts the button
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(gFailures.size(), 1u);
    EXPECT_NE(gFailures[0].find("polled"), std::string::npos) << gFailures[0];
    // The pointer has not moved since the press, so the release counts as inside the button and
    // its command is sent.
    EXPECT_EQ(commands.size(), 1u) << "the guard's release lands on the button";
    EXPECT_EQ(GetControlHilite(push), 0);
}

TEST_F(ControlTracking, AnEditFieldSelectsByDraggingAndItsCaretBlinksWhenIdled)
{
    const Rect r = {20, 20, 42, 220};
    ControlRef field = 0;
    ASSERT_EQ(CreateEditUnicodeTextControl(window, &r, CFSTR("hello world"), false, nullptr, &field), noErr);
    auto selection = [&] {
        ControlEditTextSelectionRec sel{};
        GetControlData(field, 0, kControlEditTextSelectionTag, sizeof sel, &sel, nullptr);
        return std::pair<int, int>(sel.selStart, sel.selEnd);
    };
    // Just inside the left and right ends of the field, at mid height. The text has 11 characters,
    // so the full drag must give 0 to 11.
    const Point start = {31, 22}, end = {31, 218}, middle = {31, 120};
    const Point forward[] = {start, middle, end};
    HeadlessPostDrag(window, forward, 3);
    RunQueuedInput();
    EXPECT_EQ(selection(), (std::pair<int, int>(0, 11)));
    // The drag now starts at the end, yet the selection is still reported with its start first.
    const Point backward[] = {end, middle, start};
    HeadlessPostDrag(window, backward, 3);
    RunQueuedInput();
    EXPECT_EQ(selection(), (std::pair<int, int>(0, 11))) << "dragged back to the start";
    // Press and release both map to the end of the text, so the result is an empty selection at
    // 11, even though the pointer finished below the field.
    const Point out[] = {end, Point{31, 300}, Point{100, 400}};
    HeadlessPostDrag(window, out, 3);
    RunQueuedInput();
    EXPECT_EQ(selection(), (std::pair<int, int>(11, 11))) << "past the end is the end";

    // The caret of an empty focused field: the only dark pixels inside it.
    const Rect r2 = {60, 20, 82, 220};
    ControlRef empty = 0;
    ASSERT_EQ(CreateEditUnicodeTextControl(window, &r2, CFSTR(""), false, nullptr, &empty), noErr);
    ASSERT_EQ(SetKeyboardFocus(window, empty, kControlEditTextPart), noErr);
    // Looks along one row at the field's mid height, from column 23 on to stay clear of the frame,
    // and counts pixels with little red. With no text in the field, only the caret can be that
    // dark.
    auto caretShown = [&] {
        int dark = 0;
        for (int16_t h = 23; h < 40; ++h)
            dark += PixelAt(h, 71).red < 0x4000;
        return dark > 0;
    };
    EXPECT_TRUE(caretShown());
    // Idling changes the caret only once a caret time has passed: shown, still shown, hidden after
    // one caret time, still hidden when idled again at the same moment, shown after another.
    IdleControls(window);
    EXPECT_TRUE(caretShown()) << "not yet a caret time";
    HeadlessAdvanceClock(GetCaretTime() * kTickSeconds);
    IdleControls(window);
    EXPECT_FALSE(caretShown());
    IdleControls(window);
    EXPECT_FALSE(caretShown()) << "once per caret time";
    HeadlessAdvanceClock(GetCaretTime() * kTickSeconds);
    IdleControls(window);
    EXPECT_TRUE(caretShown());
    HeadlessAdvanceClock(GetCaretTime() * kTickSeconds);
    IdleControls(window);
    // The caret must be hidden at this point, or the last check would pass without the key having
    // done anything.
    ASSERT_FALSE(caretShown());
    // An arrow key leaves the empty text as it is, so dark pixels afterwards still mean the caret.
    HeadlessPostKey(window, kVK_RightArrow, 0);
    RunQueuedInput();
    EXPECT_TRUE(caretShown()) << "a key shows the caret again";
}

TEST_F(ControlTracking, TheLoopIdlesTheFrontWindowSoAnIndeterminateBarMovesAndADeterminateOneRests)
{
    const Rect spinBounds = {20, 20, 32, 220}, steadyBounds = {50, 20, 62, 220};
    ControlRef spinning = 0, steady = 0;
    ASSERT_EQ(CreateProgressBarControl(window, &spinBounds, 0, 0, 100, true, &spinning), noErr);
    ASSERT_EQ(CreateProgressBarControl(window, &steadyBounds, 40, 0, 100, false, &steady), noErr);
    // Draws both bars now, so that presents counted later come from idling and not from pending
    // updates.
    SendWindowUpdates();
    // Reads 196 pixels along one row and packs the high byte of each colour channel into one
    // number, so rows compare as plain vectors. Row 26 crosses the first bar and row 56 the
    // second.
    auto row = [&](int16_t v) {
        std::vector<uint32_t> pixels;
        for (int16_t h = 22; h < 218; ++h) {
            const RGBColor c = PixelAt(h, v);
            pixels.push_back(uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | (c.blue >> 8));
        }
        return pixels;
    };
    // True if each pixel checked equals the one that stood by places to its left before. The 16
    // pixels at each end are left out, which ignores the bar's ends and keeps i - by from going
    // below zero for shifts up to 16.
    auto shiftedRight = [](const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, size_t by) {
        for (size_t i = 16; i + 16 < before.size(); ++i)
            if (after[i] != before[i - by])
                return false;
        return true;
    };
    auto turn = [] {   // one turn of a loop with nothing queued
        EventRef event = nullptr;
        EXPECT_EQ(ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &event), eventLoopTimedOutErr);
    };
    HeadlessAdvanceClock(kControlIdleTicks * kTickSeconds);   // whatever idled before is past
    const std::vector<uint32_t> spin0 = row(26), steady0 = row(56);
    uint32_t presents = HeadlessPresentCount(window);

    turn();
    const std::vector<uint32_t> spin1 = row(26);
    EXPECT_NE(spin1, spin0);
    EXPECT_TRUE(shiftedRight(spin0, spin1, 2)) << "the stripes move two pixels per idle";
    // The increment also updates the expected count for the later checks. One present for two bars
    // shows that the determinate one did not draw.
    EXPECT_EQ(HeadlessPresentCount(window), ++presents) << "only the indeterminate bar drew";
    // The clock has not moved since the last turn, so no idle is due and the stripes must stand
    // still.
    turn();
    EXPECT_EQ(row(26), spin1) << "not idled again before its time";
    HeadlessAdvanceClock(kControlIdleTicks * kTickSeconds);
    turn();
    EXPECT_TRUE(shiftedRight(spin1, row(26), 2));
    EXPECT_EQ(HeadlessPresentCount(window), ++presents);
    EXPECT_EQ(row(56), steady0) << "a determinate bar rests";

    // A loop waiting half a second wakes every idle time; one that waits for ever with no input left
    // ends at once, with no guard tripped.
    const EventTime start = DisplayNow();
    // Half a second is 30 ticks, and 30 / 4 is 7.5, so 7 or 8 idles fit, depending on when the
    // last one was. The two bounds below allow exactly these.
    EXPECT_EQ(RunCurrentEventLoop(0.5), eventLoopTimedOutErr);
    EXPECT_NEAR(DisplayNow() - start, 0.5, 1e-6);
    EXPECT_GE(HeadlessPresentCount(window), presents + 7) << "about 0.5 s / 4 ticks idles";
    EXPECT_LE(HeadlessPresentCount(window), presents + 8);
    EXPECT_EQ(RunCurrentEventLoop(kEventDurationForever), eventLoopQuitErr);
    EXPECT_TRUE(gFailures.empty());
    EXPECT_EQ(row(56), steady0);
}

std::vector<int32_t> gValues;
// Reads the value at the moment of the call, which shows whether the thumb had already moved when
// the action ran.
void RecordValue(ControlRef control, ControlPartCode) { gValues.push_back(GetControl32BitValue(control)); }

TEST_F(ControlTracking, AThumbFollowsThePointerLiveOrOnRelease)
{
    struct Case {
        const char* name;
        bool live;
        size_t actions;   // calls of the action procedure during the drag
    };
    // The drag moves twice after the press. Live tracking calls the action for each move;
    // otherwise the value changes at the release and the action is not called.
    const Case cases[] = {{"on release", false, 0}, {"live", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect r = {20, 20, 36, 236};   // horizontal: arrows 16 wide, track 36..220
        ControlRef bar = 0;
        ASSERT_EQ(CreateScrollBarControl(window, &r, 0, 0, 100, 100, c.live, RecordValue, &bar), noErr);
        // At value 0 the thumb lies at the start of the track, at 36, so 40 is on it. If the press
        // missed the thumb, the drag would test something else, hence the ASSERT.
        ASSERT_EQ(TestControl(bar, Point{28, 40}), kControlIndicatorPart);
        gValues.clear();
        const Point path[] = {{28, 40}, {28, 100}, {40, 400}};   // the pointer may leave the bar
        HeadlessPostDrag(window, path, 3);
        RunQueuedInput();
        // The last point, 400, is far past the track's end at 220, so the value is held at the
        // maximum in both cases.
        EXPECT_EQ(GetControl32BitValue(bar), 100) << "the thumb at the end of the track";
        EXPECT_EQ(gValues.size(), c.actions);
        // The size check above does not stop the test, so it is repeated here before the entries
        // are read. The first must lie strictly between the ends, since at 100 the pointer is
        // partway along the track.
        if (c.live && gValues.size() == 2) {
            EXPECT_GT(gValues[0], 0);
            EXPECT_LT(gValues[0], 100);
        }
        // The next case puts its bar at the same place.
        DisposeControl(bar);
    }
}

}  // namespace
