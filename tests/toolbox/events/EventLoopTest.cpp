// EventLoopTest.cpp - the queue's priorities, ReceiveNextEvent's answers, event-loop timers and the loops
// (application, nested loops run on ReceiveNextEvent and the dispatcher, application-modal) on the
// headless backend's virtual clock.
#include "toolbox/events/CarbonEvents.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs the event loops against scripted input and a virtual clock, and compares the time-stamped
// lines left by handlers and timers with an expected list. Commands posted for given times reach
// AppCommands, which starts and ends nested loops from inside its own handler, so loops stack up
// as calls do. Times are measured from gStart, and gDepth tells which loop an entry was made in.
// SetUp resets input, queue and logs before taking the start time, and TearDown clears the input
// and the queue again for the next test.
constexpr uint32_t kSpecialQuitKind = FOUR_CHAR_CODE("SQUT");
constexpr uint32_t kCmdOuter = FOUR_CHAR_CODE("nest");
constexpr uint32_t kCmdInner = FOUR_CHAR_CODE("nes2");
constexpr uint32_t kCmdQuitNested = FOUR_CHAR_CODE("qnst");
constexpr uint32_t kCmdQuitApp = FOUR_CHAR_CODE("quit");

std::vector<std::string> gLog;
// Messages the headless display reports as failures. Tests expect this to stay empty unless a loop
// is meant to be cut short.
std::vector<std::string> gFailures;
int gDepth = 0;        // nested loops running
EventTime gStart = 0;

// Formats the time since the test began and the current depth, such as "2.50 depth 2". Two
// decimals are enough to compare the times as text.
std::string At()
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", GetCurrentEventTime() - gStart);
    return std::string(text) + " depth " + std::to_string(gDepth);
}

// A nested loop as the application shell runs it: a quit handler with the loop's own flag, then
// ReceiveNextEvent (any event, forever) and the dispatcher until the flag is set.
OSStatus SpecialQuitHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    // The user data is the flag of the loop that installed this handler, so each loop is ended
    // through its own flag.
    if (userData && GetEventClass(event) == kEventClassApplication && GetEventKind(event) == kSpecialQuitKind)
        *static_cast<uint8_t*>(userData) = 1;
    // Claiming the event keeps it from older handlers. The newest runs first, so one quit ends the
    // innermost loop; passing it on would let the outer loop's handler set its flag as well.
    return noErr;
}

// Can run inside itself: a dispatched command may start another loop before this call returns. The
// flag and the handler belong to one call, while the depth is common to all.
void RunSpecialEventLoop()
{
    uint8_t quit = 0;
    const EventTypeSpec spec = {kEventClassApplication, kSpecialQuitKind};
    EventHandlerRef handler = nullptr;
    // Without the handler nothing could set the flag, so the loop isn't entered and the depth
    // stays as it was.
    if (InstallApplicationEventHandler(SpecialQuitHandler, 1, &spec, &quit, &handler) != noErr)
        return;
    gDepth++;
    EventTargetRef dispatcher = GetEventDispatcherTarget();
    while (!quit) {
        EventRef event = nullptr;
        const OSStatus status = ReceiveNextEvent(0, nullptr, kEventDurationForever, true, &event);
        if (status == noErr) {
            SendEventToEventTarget(event, dispatcher);
            // The event was pulled from the queue, so this loop holds a reference and has to drop
            // it after the dispatch.
            ReleaseEvent(event);
        } else if (status == eventLoopQuitErr) {
            gLog.push_back("input ended");
            break;   // the script is over: a real desktop never answers this while waiting for ever
        }
    }
    gDepth--;
    // The handler points at a local flag, so it must be gone before this function returns. Its
    // removal also lets the next quit reach the enclosing loop's handler.
    RemoveEventHandler(handler);
}

// Posts the quit at high priority, ahead of standard events already waiting. The flag is set when
// the event is dispatched, not during this call. The queue keeps its own hold on the event, so the
// reference made here is released.
OSStatus QuitSpecialEventLoop()
{
    EventRef event = nullptr;
    OSStatus status = CreateEvent(nullptr, kEventClassApplication, kSpecialQuitKind, GetCurrentEventTime(), 0, &event);
    if (status == noErr)
        status = PostEventToQueue(GetMainEventQueue(), event, kEventPriorityHigh);
    ReleaseEvent(event);
    return status;
}

void LogTimer(EventLoopTimerRef, void* userData)
{
    gLog.push_back(std::string(static_cast<const char*>(userData)) + " " + At());
}

// The user data of AppCommands. The inner loop's timer is kept here so that the test can check
// afterwards that it was removed.
struct AppState {
    EventLoopTimerRef timer = nullptr;
    WindowRef window = 0;
};

OSStatus AppCommands(EventHandlerCallRef, EventRef event, void* userData)
{
    auto* app = static_cast<AppState*>(userData);
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
    switch (command.commandID) {
    case kCmdOuter:
        gLog.push_back("outer start " + At());
        // Doesn't return until the nested loop ends, so commands that arrive meanwhile enter this
        // handler again, one level deeper.
        RunSpecialEventLoop();
        gLog.push_back("outer end " + At());
        return noErr;
    case kCmdInner: {
        gLog.push_back("inner start " + At());
        // Due at once and then every second, so a loop that lasts 2.5 seconds sees it at 0, 1 and
        // 2.
        InstallEventLoopTimer(GetMainEventLoop(), 0, 1.0, LogTimer, const_cast<char*>("timer"), &app->timer);
        EventRef draw = nullptr;   // an update for the window, waiting in the queue
        CreateEvent(nullptr, kEventClassWindow, kEventWindowDrawContent, 0, 0, &draw);
        EventTargetRef target = GetWindowEventTarget(app->window);
        // Names the window's target in the event itself, so the dispatcher can pass the update on
        // to the window's draw handler.
        SetEventParameter(draw, kEventParamPostTarget, typeEventTargetRef, sizeof target, &target);
        PostEventToQueue(GetMainEventQueue(), draw, kEventPriorityStandard);
        ReleaseEvent(draw);
        RunSpecialEventLoop();
        // The timer outlives the loop it was made for unless removed; it would go on logging until
        // the application quits. The stored reference is left as it is.
        RemoveEventLoopTimer(app->timer);
        gLog.push_back("inner end " + At());
        return noErr;
    }
    case kCmdQuitNested:
        gLog.push_back("quit nested " + At());
        return QuitSpecialEventLoop();
    case kCmdQuitApp:
        gLog.push_back("quit app " + At());
        QuitApplicationEventLoop();
        return noErr;
    }
    return eventNotHandledErr;
}

OSStatus LogDraw(EventHandlerCallRef, EventRef, void*)
{
    gLog.push_back("draw " + At());
    return noErr;
}

// Schedules a command relative to the start of the test. It names no window, so the application's
// handler is the one that takes it.
void PostCommandAt(uint32_t commandID, EventTime seconds)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::Command;
    input.commandID = commandID;
    input.when = gStart + seconds;
    HeadlessPostInput(input);
}

class EventLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        // Events left in the queue would be received by this test's loops and upset the order they
        // check.
        FlushEventQueue(GetMainEventQueue());
        gLog.clear();
        gFailures.clear();
        gDepth = 0;
        HeadlessSetFailureProc([](const std::string& message) { gFailures.push_back(message); });
        gStart = GetCurrentEventTime();
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
        FlushEventQueue(GetMainEventQueue());
    }
};

}   // namespace

TEST_F(EventLoopTest, NestedLoopsEndInnermostFirstAndDispatchTimersUpdatesAndCommandsInside)
{
    AppState app;
    const Rect bounds = {50, 50, 150, 250};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &app.window), noErr);
    const EventTypeSpec drawSpec = {kEventClassWindow, kEventWindowDrawContent};
    InstallWindowEventHandler(app.window, LogDraw, 1, &drawSpec, nullptr, nullptr);
    const EventTypeSpec commandSpec = {kEventClassCommand, kEventCommandProcess};
    EventHandlerRef commands = nullptr;
    InstallApplicationEventHandler(AppCommands, 1, &commandSpec, &app, &commands);

    // No handler is there for this event when the application loop dispatches it, so it must be
    // dropped and not end the nested loop that starts afterwards.
    ASSERT_EQ(QuitSpecialEventLoop(), noErr) << "posted with no nested loop running";
    PostCommandAt(kCmdOuter, 0);
    PostCommandAt(kCmdInner, 0);
    PostCommandAt(kCmdQuitNested, 2.5);   // ends the inner loop only
    PostCommandAt(kCmdQuitNested, 2.5);   // then the outer
    PostCommandAt(kCmdQuitApp, 5.0);      // the timer, removed, is silent from 2.5 to 5.0
    RunApplicationEventLoop();

    // The depths show the unwinding: the first quit is handled at depth 2 and ends the inner loop,
    // the second, at the same time, arrives at depth 1 and ends the outer one. The application
    // loop then runs on alone until 5.00.
    EXPECT_EQ(gLog, (std::vector<std::string>{
                        "outer start 0.00 depth 0", "inner start 0.00 depth 1", "draw 0.00 depth 2",
                        "timer 0.00 depth 2", "timer 1.00 depth 2", "timer 2.00 depth 2",
                        "quit nested 2.50 depth 2", "inner end 2.50 depth 1", "quit nested 2.50 depth 1",
                        "outer end 2.50 depth 0", "quit app 5.00 depth 0"}));
    EXPECT_TRUE(gFailures.empty());
    EXPECT_EQ(RemoveEventLoopTimer(app.timer), paramErr) << "removed already";
    RemoveEventHandler(commands);
    DisposeWindow(app.window);
}

TEST_F(EventLoopTest, AQuitWithNoApplicationLoopChangesNothing)
{
    QuitApplicationEventLoop();   // no loop: nothing is remembered for the next one
    PostCommandAt(kCmdQuitApp, 1.0);
    AppState app;
    const EventTypeSpec commandSpec = {kEventClassCommand, kEventCommandProcess};
    EventHandlerRef commands = nullptr;
    InstallApplicationEventHandler(AppCommands, 1, &commandSpec, &app, &commands);
    RunApplicationEventLoop();
    // Had the early quit been remembered, the loop would have returned before this command came
    // due at one second.
    EXPECT_EQ(gLog, (std::vector<std::string>{"quit app 1.00 depth 0"}));
    EXPECT_EQ(HeadlessPendingInput(), 0u);
    RemoveEventHandler(commands);
}

namespace {
struct ModalTimers {
    WindowRef window = 0;
    std::vector<double> repeating, oneShot;
    EventLoopTimerRef repeatingTimer = nullptr;
};
void RepeatingFired(EventLoopTimerRef, void* userData)
{
    auto* m = static_cast<ModalTimers*>(userData);
    // Rounded to the millisecond so that the times can be compared exactly with 0.0, 1.0 and 2.0.
    m->repeating.push_back(std::round((GetCurrentEventTime() - gStart) * 1000) / 1000);
    // The third firing removes the timer from inside its own procedure, the case where the loop is
    // still busy with it.
    if (m->repeating.size() == 3)
        RemoveEventLoopTimer(m->repeatingTimer);   // removed by its own procedure: never fires again
}
void OneShotFired(EventLoopTimerRef, void* userData)
{
    static_cast<ModalTimers*>(userData)->oneShot.push_back(std::round((GetCurrentEventTime() - gStart) * 1000) / 1000);
}
OSStatus QuitModal(EventHandlerCallRef, EventRef, void* userData)
{
    return QuitAppModalLoopForWindow(static_cast<ModalTimers*>(userData)->window);
}
}   // namespace

TEST_F(EventLoopTest, TimersFireInsideAnApplicationModalLoopAndNeverAfterRemoval)
{
    ModalTimers m;
    const Rect bounds = {50, 50, 150, 250};
    ASSERT_EQ(CreateNewWindow(kMovableModalWindowClass, 0, &bounds, &m.window), noErr);
    const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
    InstallWindowEventHandler(m.window, QuitModal, 1, &spec, &m, nullptr);
    EventLoopTimerRef oneShot = nullptr;
    ASSERT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0, 1.0, RepeatingFired, &m, &m.repeatingTimer), noErr);
    // An interval of 0 makes it fire once, two seconds after the start.
    ASSERT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 2.0, 0, OneShotFired, &m, &oneShot), noErr);
    // No command ID is set: QuitModal ends the loop on whichever command the window gets. The time
    // of 6.5 leaves a long stretch in which the removed timer must stay silent.
    DisplayInputRec quit;
    quit.kind = DisplayInputKind::Command;
    quit.window = m.window;
    quit.when = gStart + 6.5;
    HeadlessPostInput(quit);

    EXPECT_EQ(RunAppModalLoopForWindow(m.window), noErr);
    EXPECT_EQ(m.repeating, (std::vector<double>{0.0, 1.0, 2.0}));
    EXPECT_EQ(m.oneShot, (std::vector<double>{2.0}));
    EXPECT_NEAR(GetCurrentEventTime() - gStart, 6.5, 1e-9) << "the loop slept from the last timer to the input";

    // Rescheduled, the one-shot fires once more inside ReceiveNextEvent's own wait.
    EXPECT_EQ(SetEventLoopTimerNextFireTime(oneShot, 0.5), noErr);
    EventRef event = nullptr;
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, 1.0, true, &event), eventLoopTimedOutErr);
    EXPECT_EQ(m.oneShot, (std::vector<double>{2.0, 7.0}));
    EXPECT_NEAR(GetCurrentEventTime() - gStart, 7.5, 1e-9);
    // A one-shot timer stays known after it has fired, so it can be rescheduled and has to be
    // removed.
    EXPECT_EQ(RemoveEventLoopTimer(oneShot), noErr);
    EXPECT_TRUE(gFailures.empty());
    DisposeWindow(m.window);
}

TEST_F(EventLoopTest, TheQueueGivesHighPriorityFirstThenPostingOrder)
{
    struct Posted { uint32_t kind; EventPriority priority; };
    const Posted posted[] = {{1, kEventPriorityLow}, {2, kEventPriorityStandard}, {3, kEventPriorityHigh},
                             {4, kEventPriorityStandard}, {5, kEventPriorityHigh}};
    for (const Posted& p : posted) {
        EventRef e = nullptr;
        CreateEvent(nullptr, FOUR_CHAR_CODE("test"), p.kind, 0, 0, &e);
        ASSERT_EQ(PostEventToQueue(GetMainEventQueue(), e, p.priority), noErr);
        // An event can be in the queue once, whatever priority it is posted with.
        EXPECT_EQ(PostEventToQueue(GetMainEventQueue(), e, p.priority), eventAlreadyPostedErr);
        ReleaseEvent(e);
    }
    EXPECT_EQ(GetNumEventsInQueue(GetMainEventQueue()), 5u);
    const EventTypeSpec only2 = {FOUR_CHAR_CODE("test"), 2};
    EventRef peeked = nullptr;
    // Looks without pulling. Event 2 is found although two high-priority events stand ahead of it,
    // because the type list passes them over.
    ASSERT_EQ(ReceiveNextEvent(1, &only2, kEventDurationNoWait, false, &peeked), noErr);
    EXPECT_EQ(GetEventKind(peeked), 2u) << "a type list skips what it does not name";
    EXPECT_EQ(GetNumEventsInQueue(GetMainEventQueue()), 5u) << "not pulled";

    std::vector<uint32_t> order;
    EventRef e = nullptr;
    while (ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &e) == noErr) {
        order.push_back(GetEventKind(e));
        ReleaseEvent(e);
    }
    // High gives 3 then 5, standard 2 then 4, and low 1: posting order decides within a priority.
    EXPECT_EQ(order, (std::vector<uint32_t>{3, 5, 2, 4, 1}));
}

TEST_F(EventLoopTest, ReceiveNextEventTimesOutOnTheClockOrEndsWhenNoInputCanCome)
{
    EventRef event = nullptr;
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, 1.5, true, &event), eventLoopTimedOutErr);
    EXPECT_NEAR(GetCurrentEventTime() - gStart, 1.5, 1e-9) << "the clock moved to the deadline";
    // With no input scheduled, waiting for ever would hang the test, so the headless display ends
    // the wait with the quit answer, leaving the event null and reporting no failure.
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, kEventDurationForever, true, &event), eventLoopQuitErr);
    EXPECT_EQ(event, nullptr);

    HeadlessPostCommand(0, kCmdQuitApp);
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, kEventDurationForever, true, &event), noErr);
    EXPECT_EQ(GetEventClass(event), kEventClassCommand);
    ReleaseEvent(event);
    EXPECT_TRUE(gFailures.empty());
}

namespace {
// Does nothing when it fires; tests use it to keep a timer due while a modal loop runs.
void Ignore(EventLoopTimerRef, void*) {}

// A movable modal window with that title.
WindowRef ModalWindowTitled(const char* text)
{
    const Rect bounds = {50, 50, 150, 250};
    WindowRef window = 0;
    EXPECT_EQ(CreateNewWindow(kMovableModalWindowClass, 0, &bounds, &window), noErr);
    CFStringRef title = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    SetWindowTitleWithCFString(window, title);
    // The reference from the create call belongs to this function and is dropped once the title
    // has been set.
    CFRelease(title);
    return window;
}
}   // namespace

TEST_F(EventLoopTest, AModalLoopWithOnlyATimerEndsAtTheGuard)
{
    WindowRef window = ModalWindowTitled("Waiting");
    EventLoopTimerRef timer = nullptr;
    // A repeating timer always has a next firing to wait for, so the loop wouldn't run out of
    // things to do by itself, and nothing here dismisses the window.
    InstallEventLoopTimer(GetMainEventLoop(), 0, 1.0, Ignore, nullptr, &timer);
    EXPECT_EQ(RunAppModalLoopForWindow(window), eventLoopQuitErr);
    // The first message tells that the script ran out and the second quotes the title of the
    // window left waiting.
    ASSERT_EQ(gFailures.size(), 2u);
    EXPECT_NE(gFailures[0].find("past the end of its script"), std::string::npos) << gFailures[0];
    EXPECT_NE(gFailures[1].find("\"Waiting\""), std::string::npos) << gFailures[1];
    RemoveEventLoopTimer(timer);
    DisposeWindow(window);
}

// A server with no display: nobody can answer a modal, so its loop ends at once, timer or not, and says so.
TEST_F(EventLoopTest, AModalLoopOfAServerWithNoDisplayEndsAtOnce)
{
    WindowRef window = ModalWindowTitled("Nobody");
    EventLoopTimerRef timer = nullptr;
    InstallEventLoopTimer(GetMainEventLoop(), 0, 1.0, Ignore, nullptr, &timer);
    // This setting is global, so it is put back straight after the loop, ahead of the assertion
    // that could leave the test early.
    DisplaySetServingExternalInput(true);
    const EventTime before = DisplayNow();
    EXPECT_EQ(RunAppModalLoopForWindow(window), eventLoopQuitErr);
    DisplaySetServingExternalInput(false);
    // Half a second is less than the timer's interval, so one wait for its next firing would be
    // enough to fail this.
    EXPECT_LT(DisplayNow() - before, 0.5) << "it never waited for the timer's next second";
    ASSERT_EQ(gFailures.size(), 1u);
    EXPECT_NE(gFailures[0].find("\"Nobody\""), std::string::npos) << gFailures[0];
    RemoveEventLoopTimer(timer);
    DisposeWindow(window);
}

namespace {
struct Animation {
    WindowRef window = 0;
    int draws = 0;
};

// Marks the window for drawing again from inside its own draw, so there is an update pending after
// every draw. A wait that drew until nothing was marked would not return.
OSStatus DrawAndMarkAgain(EventHandlerCallRef, EventRef, void* userData)
{
    auto* animation = static_cast<Animation*>(userData);
    animation->draws++;
    const Rect all = {0, 0, 100, 200};
    InvalWindowRect(animation->window, &all);
    return noErr;
}
}   // namespace

TEST_F(EventLoopTest, AWindowThatMarksItselfAgainWhileDrawingIsDrawnOncePerWaitAndTheDeadlineStillPasses)
{
    const Rect bounds = {50, 50, 150, 250};
    Animation animation;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &animation.window), noErr);
    const EventTypeSpec drawSpec = {kEventClassWindow, kEventWindowDrawContent};
    InstallWindowEventHandler(animation.window, DrawAndMarkAgain, 1, &drawSpec, &animation, nullptr);
    ShowWindow(animation.window);
    const Rect everything = {-1000, -1000, 1000, 1000};
    // Showing the window may have marked it or drawn it already. Clearing the whole area and the
    // count makes the single mark below the only starting point.
    ValidWindowRect(animation.window, &everything);
    animation.draws = 0;
    const Rect all = {0, 0, 100, 200};
    InvalWindowRect(animation.window, &all);
    EventRef event = nullptr;
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, 0.5, true, &event), eventLoopTimedOutErr);
    EXPECT_NEAR(GetCurrentEventTime() - gStart, 0.5, 1e-9);
    EXPECT_EQ(animation.draws, 1) << "drawn again only after the loop waited";
    DisposeWindow(animation.window);
}

namespace {
void CountFire(EventLoopTimerRef, void* userData)
{
    // The user data is the test's own counter, so the timer has to be removed before that variable
    // goes out of scope.
    ++*static_cast<int*>(userData);
}
}   // namespace

TEST_F(EventLoopTest, ARepeatingTimerLateByManyIntervalsFiresOnceAndKeepsItsPaceFromThen)
{
    int fires = 0;
    EventLoopTimerRef timer = nullptr;
    ASSERT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 1.0, 1.0, CountFire, &fires, &timer), noErr);
    // Moves the clock without running the loop, so the firings due from 1 s on are missed and the
    // timer is found late by the receive below.
    HeadlessAdvanceClock(11.5);   // due at 1 s: 10.5 s late
    EventRef event = nullptr;
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &event), eventLoopTimedOutErr);
    EXPECT_EQ(fires, 1) << "one firing for the time missed, not one per interval";
    // The late firing came at 11.5, so the next is due at 12.5. This wait ends at 12.4, just short
    // of it, and the following one runs to 12.6 and takes it in.
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, 0.9, true, &event), eventLoopTimedOutErr);
    EXPECT_EQ(fires, 1) << "the next is an interval after the late one";
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, 0.2, true, &event), eventLoopTimedOutErr);
    EXPECT_EQ(fires, 2);
    RemoveEventLoopTimer(timer);
}
