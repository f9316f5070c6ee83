// EventsTest.cpp - the classic polls on the headless backend: ticks pass at every poll and by Delay,
// gestures play one step per poll, the guard ends a loop polling past its script, the key map and
// modifiers, and classic records read from the queue; on a backend with a real-time clock and no sleep
// slot, Delay waits and polls come once a tick.
#include "toolbox/events/Events.h"

#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gFailures;

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        FlushEventQueue(GetMainEventQueue());
        gFailures.clear();
        HeadlessSetFailureProc([](const std::string& message) { gFailures.push_back(message); });
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
        FlushEventQueue(GetMainEventQueue());
    }
};

// Takes the next input into the queue and out again as an event, as a loop would.
EventRef Receive()
{
    EventRef event = nullptr;
    ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &event);
    return event;
}

}   // namespace

TEST_F(EventsTest, EveryPollIsATickAndDelayWaitsOnTheClock)
{
    const uint32_t t0 = TickCount();
    EXPECT_EQ(TickCount(), t0 + 1) << "so a loop waiting for the tick to change ends";
    Point p;
    GetMouse(&p);
    Button();
    EXPECT_EQ(TickCount(), t0 + 4);

    uint32_t final = 0;
    Delay(30, &final);
    EXPECT_EQ(final, t0 + 34);
    EXPECT_EQ(TickCount(), t0 + 35);
    Delay(0, nullptr);
    EXPECT_EQ(TickCount(), t0 + 36);
}

TEST_F(EventsTest, TheDateMovesWithTheVirtualClockInWholeSeconds)
{
    constexpr uint32_t kNewYear2001 = 3061152000u;   // 1 January 2001, 00:00:00, seconds since 1904
    HeadlessSetDateTime(kNewYear2001);
    uint32_t secs = 0;
    GetDateTime(&secs);
    EXPECT_EQ(secs, kNewYear2001);
    HeadlessAdvanceClock(90.5);
    GetDateTime(&secs);
    EXPECT_EQ(secs, kNewYear2001 + 90);
    Delay(30, nullptr);   // half a second more
    GetDateTime(&secs);
    EXPECT_EQ(secs, kNewYear2001 + 91);
    GetDateTime(nullptr);   // no place to answer: nothing happens
}

TEST_F(EventsTest, AGestureMovesOneStepPerPollAndItsReleaseStaysForTheLoop)
{
    const Point path[] = {{100, 10}, {100, 20}, {100, 30}, {100, 40}};
    HeadlessPostDrag(0, path, 4, shiftKey);
    EventRef down = Receive();
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(GetEventKind(down), kEventMouseDown);
    ReleaseEvent(down);

    std::vector<int16_t> seen;
    while (StillDown()) {
        Point p;
        GetGlobalMouse(&p);
        seen.push_back(p.h);
    }
    // Polls: StillDown takes 20, GetGlobalMouse 30, StillDown 40, GetGlobalMouse meets the release.
    EXPECT_EQ(seen, (std::vector<int16_t>{30, 40}));
    EXPECT_EQ(GetCurrentKeyModifiers(), uint32_t(shiftKey));
    EXPECT_FALSE(Button());
    EXPECT_FALSE(WaitMouseUp());
    EXPECT_EQ(Receive(), nullptr) << "WaitMouseUp took the release out of the queue";
    EXPECT_TRUE(gFailures.empty());
}

TEST_F(EventsTest, AStillDownLoopWithNoGestureEndsAtTheGuardAndReports)
{
    DisplayInputRec press;
    press.kind = DisplayInputKind::MouseDown;
    press.where = {5, 5};
    HeadlessPostInput(press);   // pressed and never released
    ReleaseEvent(Receive());
    uint32_t polls = 0;
    while (StillDown())
        polls++;
    EXPECT_EQ(polls, kHeadlessGuardPolls - 1);
    ASSERT_EQ(gFailures.size(), 1u);
    EXPECT_NE(gFailures[0].find("past the end of its script"), std::string::npos) << gFailures[0];

    // A loop waiting for a move that never comes ends the same way, once the button is up.
    gFailures.clear();
    HeadlessResetInput();
    HeadlessPostInput(press);
    ReleaseEvent(Receive());
    EXPECT_FALSE(WaitMouseMoved(press.where));
    EXPECT_EQ(gFailures.size(), 1u);
}

TEST_F(EventsTest, WaitMouseMovedAnswersAMoveBeyondTheSlop)
{
    const Point path[] = {{100, 100}, {101, 102}, {100, 103}, {100, 110}};
    HeadlessPostDrag(0, path, 4);
    ReleaseEvent(Receive());
    EXPECT_TRUE(WaitMouseMoved(path[0])) << "3 pixels is a move; 2 is not";
    Point p;
    GetGlobalMouse(&p);
    EXPECT_EQ(p.h, 110);
}

TEST_F(EventsTest, TheKeyMapAndModifiersFollowHeldKeys)
{
    const uint32_t held[] = {kVK_Command, kVK_ANSI_Period, kVK_Control};
    HeadlessHoldKeys(held, 3);
    KeyMap keys;
    GetKeys(keys);
    EXPECT_EQ(keys[6] & 0x80, 0x80) << "command is key 55: byte 6, bit 7";
    EXPECT_EQ(keys[5] & 0x80, 0x80) << "period is key 47: byte 5, bit 7";
    EXPECT_TRUE(KeyMapHolds(keys, kVK_Control));
    EXPECT_FALSE(KeyMapHolds(keys, kVK_Shift));
    EXPECT_EQ(GetCurrentKeyModifiers(), uint32_t(cmdKey | controlKey));

    // A key pressed through the queue is held from its press to its release.
    HeadlessHoldKeys(nullptr, 0);
    HeadlessPostKey(0, 0x00, 'a', optionKey);
    EventRef key = Receive();
    GetKeys(keys);
    EXPECT_TRUE(KeyMapHolds(keys, 0x00));
    EXPECT_TRUE(KeyMapHolds(keys, kVK_Option));
    ReleaseEvent(key);
    ReleaseEvent(Receive());
    GetKeys(keys);
    EXPECT_FALSE(KeyMapHolds(keys, 0x00));
}

TEST_F(EventsTest, ClassicRecordsComeFromTheQueue)
{
    HeadlessPostKey(0, 0x2F, '.', cmdKey);
    HeadlessPostClick(0, Point{30, 40}, 1, shiftKey);
    EventRecord record;
    ASSERT_TRUE(EventAvail(mDownMask | keyDownMask | autoKeyMask, &record));   // the mask 0x2A
    EXPECT_EQ(record.what, keyDown);
    EXPECT_EQ(+record.message, uint32_t(0x2F << 8 | '.'));
    EXPECT_EQ(record.modifiers & cmdKey, cmdKey);
    ASSERT_TRUE(EventAvail(mDownMask, &record)) << "EventAvail leaves events queued";
    EXPECT_EQ(record.what, mouseDown);
    EXPECT_EQ(record.where.v, 30);
    EXPECT_EQ(record.where.h, 40);
    EXPECT_EQ(record.modifiers, EventModifiers(shiftKey)) << "the button is down: no btnState";

    ASSERT_TRUE(GetNextEvent(mDownMask, &record));
    EXPECT_FALSE(GetNextEvent(mDownMask, &record)) << "taken";
    EXPECT_EQ(record.what, nullEvent);

    FlushEvents(everyEvent, mUpMask);   // the key goes; the click's release stops the flush
    ASSERT_TRUE(EventAvail(everyEvent, &record));
    EXPECT_EQ(record.what, mouseUp);
    EXPECT_EQ(record.modifiers & btnState, btnState);
    FlushEvents(everyEvent, 0);
    EXPECT_FALSE(EventAvail(everyEvent, &record));
}

namespace {

// A backend with a clock of its own running in real time and no sleep slot, as a desktop backend may be:
// the button stays held and every poll is counted.
std::chrono::steady_clock::time_point gRealStart;
uint32_t gRealPolls = 0;
EventTime RealNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - gRealStart).count();
}
void HeldButton(DisplayLiveInputRec* live)
{
    gRealPolls++;
    live->buttons = 1;
}
const DisplayBackendRec kRealTimeDisplay = {
    .name = "real time, no sleep",
    .ReadLiveInput = HeldButton,
    .Now = RealNow,
};

class RealTimeBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gRealStart = std::chrono::steady_clock::now();
        gRealPolls = 0;
        SetDisplayBackend(&kRealTimeDisplay);
    }
    void TearDown() override { SetDisplayBackend(nullptr); }
    static double Seconds(std::chrono::steady_clock::time_point since)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    }
};

}   // namespace

TEST_F(RealTimeBackendTest, DelayWaitsOnABackendWithItsOwnClockAndNoSleep)
{
    const auto start = std::chrono::steady_clock::now();
    uint32_t final = 0;
    Delay(6, &final);   // a tenth of a second
    EXPECT_GE(Seconds(start), 0.095);
    EXPECT_GE(final, 6u);
}

TEST_F(RealTimeBackendTest, APollingLoopPollsOnceATick)
{
    const auto start = std::chrono::steady_clock::now();
    while (Seconds(start) < 0.2)
        ASSERT_TRUE(WaitMouseUp());
    // 0.2 s is 12 ticks; a spinning loop polls millions of times. A loaded machine wakes the loop late, so
    // fewer polls only say the sleeps ran long: the loop must still poll again after each one.
    EXPECT_LE(gRealPolls, 14u);
    EXPECT_GE(gRealPolls, 2u);
}
