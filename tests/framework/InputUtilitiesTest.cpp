// InputUtilitiesTest.cpp - modifier keys from the keyboard map, the 15-tick polls, the redraw interruption
// that never takes typed keys, and rectangle buttons.
#include "framework/InputUtilities.h"

#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with no input waiting, neither scripted nor already in the event queue (an earlier test
// of the process may have left a click or a key there), and ends the same way.
class InputUtilities : public ::testing::Test {
protected:
    void SetUp() override { ClearInput(); }
    void TearDown() override { ClearInput(); }
    static void ClearInput()
    {
        HeadlessResetInput();
        FlushEvents(everyEvent, 0);
    }
};

TEST_F(InputUtilities, ModifierMasksFromTheKeyboardMap)
{
    struct Case {
        std::vector<uint32_t> keys;
        uint16_t mask;
    };
    const Case cases[] = {
        {{}, 0}, {{55}, 0x0100}, {{56}, 0x0200}, {{57}, 0x0400}, {{58}, 0x0800}, {{59, 56}, 0x1200},
        {{55, 56, 57, 58, 59}, 0x1F00},
    };
    for (const Case& c : cases) {
        HeadlessHoldKeys(c.keys.data(), c.keys.size());
        EXPECT_EQ(GetModKeys(), c.mask) << c.keys.size();
    }
    const uint32_t shiftOption[] = {56, 58};
    HeadlessHoldKeys(shiftOption, 2);
    EXPECT_TRUE(ShiftKey());
    EXPECT_TRUE(OptKey());
    EXPECT_FALSE(CommandKey());
}

TEST_F(InputUtilities, CommandPeriodReadsTheKeyboardAtMostEvery15Ticks)
{
    const uint32_t commandPeriod[] = {55, 47};
    HeadlessHoldKeys(commandPeriod, 2);
    EXPECT_TRUE(CommandPeriod());
    HeadlessHoldKeys(nullptr, 0);
    EXPECT_TRUE(CommandPeriod()) << "the keys are not read again within 15 ticks";
    HeadlessAdvanceClock(0.5);
    EXPECT_FALSE(CommandPeriod());
    const uint32_t periodOnly[] = {47};
    HeadlessAdvanceClock(0.5);
    HeadlessHoldKeys(periodOnly, 1);
    EXPECT_FALSE(CommandPeriod());
}

// Every waiting click or key stops a redraw at once and stays queued for its window: nothing is lost and
// the redraw never stands waiting for a second event.
TEST_F(InputUtilities, InterruptUpdateStopsForAWaitingClickOrKeyAndLeavesItQueued)
{
    test_support::WindowFixture w;
    EXPECT_FALSE(InterruptUpdate(0));

    EXPECT_FALSE(InterruptUpdate(w.window)) << "nothing waiting";
    HeadlessPostKey(w.window, 0, 'a', cmdKey);
    EXPECT_FALSE(InterruptUpdate(w.window)) << "no look within 15 ticks of the last";
    HeadlessAdvanceClock(0.5);
    EXPECT_TRUE(InterruptUpdate(w.window)) << "command-key";
    FlushEvents(everyEvent, 0);

    HeadlessAdvanceClock(0.5);
    HeadlessPostKey(w.window, 0, 'a');
    const uint32_t before = TickCount();
    EXPECT_TRUE(InterruptUpdate(w.window)) << "a plain key";
    EXPECT_LT(TickCount() - before, 15u) << "without waiting for another";
    EventRecord typed;
    EXPECT_TRUE(EventAvail(keyDownMask, &typed)) << "the typed key is still there for its window";
    EXPECT_EQ(char(typed.message & charCodeMask), 'a');
    FlushEvents(everyEvent, 0);

    HeadlessAdvanceClock(0.5);
    HeadlessPostClick(w.window, Point{100, 100});
    EXPECT_TRUE(InterruptUpdate(w.window)) << "a click in the window away from its grow corner";
    EXPECT_TRUE(EventAvail(mDownMask, nullptr)) << "and it is kept";
    FlushEvents(everyEvent, 0);
}

TEST_F(InputUtilities, BreakRedrawCycleTellsAClickOnTheWindowFromOthers)
{
    test_support::WindowFixture w;
    Rect content;
    GetWindowBounds(w.window, kWindowContentRgn, &content);
    struct Case {
        const char* name;
        Point global;
        int16_t tool;
        bool breaks;
    };
    const Case cases[] = {
        {"in the window", {int16_t(content.top + 100), int16_t(content.left + 100)}, 0, false},
        {"menu bar", {5, 200}, 0, true},
        {"grow corner", {int16_t(content.bottom - 5), int16_t(content.right - 5)}, 0, true},
        {"outside the window", {900, 1500}, 0, true},
        {"a drawing tool", {int16_t(content.top + 100), int16_t(content.left + 100)}, 3, true},
    };
    for (const Case& c : cases) {
        w.State().currentTool = c.tool;
        EventRecord down{};
        down.what = mouseDown;
        down.where = c.global;
        EXPECT_EQ(BreakRedrawCycle(&down, w.window) != 0, c.breaks) << c.name;
    }
}

int gRepeats = 0;
void CountRepeat(int16_t argument) { gRepeats += argument; }

TEST_F(InputUtilities, RectButtonAnswers)
{
    test_support::WindowFixture w;
    SetPort(w.Port());
    const Rect button = {20, 20, 40, 80};
    struct Case {
        const char* name;
        std::vector<Point> path;   // press at the first, release at the last
        bool repeat;
        int16_t answer;
    };
    const Point in = {30, 50}, out = {200, 200};
    const Case cases[] = {
        {"released inside", {in, in}, false, 2},
        {"released outside", {in, out}, false, 1},
        {"with a repeat procedure, released outside", {in, out}, true, 2},
        {"pressed outside", {out, out}, false, 0},
    };
    for (const Case& c : cases) {
        HeadlessResetInput();
        HeadlessPostDrag(w.window, c.path.data(), c.path.size());
        EventRecord down;
        ASSERT_TRUE(GetNextEvent(mDownMask, &down)) << c.name;
        Point local = down.where;
        GlobalToLocal(&local);
        gRepeats = 0;
        EXPECT_EQ(RectButton(local, &button, c.repeat ? CountRepeat : nullptr, 1), c.answer) << c.name;
        if (c.repeat) {
            EXPECT_EQ(gRepeats, 1) << "called once on entry";
        }
        RGBColor pixel;
        ASSERT_TRUE(HeadlessReadPixel(w.window, 50, 30, &pixel));
        EXPECT_EQ(pixel.red, 0xFFFF) << c.name << ": left un-inverted";
    }
}

TEST_F(InputUtilities, RectButtonRepeatsAtTheKeyRepeatPace)
{
    test_support::WindowFixture w;
    SetPort(w.Port());
    const Rect button = {20, 20, 40, 80};
    // Held inside for 57 ticks.
    DisplayInputRec press;
    press.kind = DisplayInputKind::MouseDown;
    press.window = w.window;
    press.where = Point{30, 50};
    LocalToGlobal(&press.where);
    HeadlessPostInput(press);
    press.kind = DisplayInputKind::MouseUp;
    press.when = GetCurrentEventTime() + 57.5 / 60;
    HeadlessPostInput(press);
    EventRecord down;
    ASSERT_TRUE(GetNextEvent(mDownMask, &down));
    Point local = down.where;
    GlobalToLocal(&local);
    gRepeats = 0;
    EXPECT_EQ(RectButton(local, &button, CountRepeat, 1), 2);
    EXPECT_GE(gRepeats, 6) << "entry, then from tick 24 every 6 ticks";
    EXPECT_LE(gRepeats, 7);
}

}  // namespace
