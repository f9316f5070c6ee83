// ModalLoopTest.cpp - the application-modal loop on headless input, input dispatch, pop-up answers, the
// clock and backend fallbacks.
#include "toolbox/display/DisplayBackend.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Posted to a dialog's window, this is taken by DialogHandler.
constexpr uint32_t kCmdQuit = FOUR_CHAR_CODE("quit");
constexpr uint32_t kCmdNest = FOUR_CHAR_CODE("nest");
constexpr uint32_t kCmdCancel = FOUR_CHAR_CODE("cncl");   // quits, then disposes of the window
constexpr uint32_t kCmdDrop = FOUR_CHAR_CODE("drop");     // disposes of the window without quitting

// The failure proc is a lambda without captures and can only write to a global.
std::vector<std::string> gFailures;

// Makes a window 200 wide and 100 high with its content starting at row 40. The fixture uses left
// edges 0 and 300, so its two windows do not overlap. The cast is needed because left + 200 is an
// int, which braces would not narrow.
WindowRef NewTitledWindow(const char* title, int16_t left)
{
    const Rect r = {40, left, 140, int16_t(left + 200)};
    WindowRef w = 0;
    EXPECT_EQ(CreateNewWindow(kMovableModalWindowClass, 0, &r, &w), noErr);
    CFStringRef s = CFStringCreateWithCString(nullptr, title, kCFStringEncodingUTF8);
    SetWindowTitleWithCFString(w, s);
    CFRelease(s);
    return w;
}

// What a dialog's handler saw, and the dialog it opens on kCmdNest.
struct DialogState {
    WindowRef window = 0;
    WindowRef nested = 0;
    std::vector<std::string>* log = nullptr;
    // Starts at a value that is not noErr, so a nested loop that was never run cannot pass for one
    // that succeeded.
    OSStatus nestedResult = 1;
    int mouseDowns = 0;
    // The modal loop window at the handler's latest call; each event overwrites it.
    WindowRef modalSeen = 0;
};

OSStatus DialogHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    auto* d = static_cast<DialogState*>(userData);
    // Read before the event is acted on, because the commands below may end the loop or dispose of
    // the window.
    d->modalSeen = GetModalLoopWindow();
    // Mouse events carry no HICommand, so they are counted and finished with before the command is
    // read.
    if (GetEventClass(event) == kEventClassMouse) {
        d->mouseDowns++;
        return noErr;
    }
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
    if (command.commandID == kCmdQuit) {
        d->log->push_back("quit " + std::to_string(d->window));
        // Passes on the result of the quit, which is paramErr when no loop runs for this window.
        return QuitAppModalLoopForWindow(d->window);
    }
    if (command.commandID == kCmdCancel || command.commandID == kCmdDrop) {
        // The quit must come before the disposal, while the window still has a loop to end. The
        // drop command skips it on purpose, to leave a loop without its window.
        if (command.commandID == kCmdCancel)
            QuitAppModalLoopForWindow(d->window);
        DisposeWindow(d->window);
        return userCanceledErr;
    }
    if (command.commandID == kCmdNest) {
        d->log->push_back("nest");
        // Blocks until the inner loop ends, so "nested done" cannot be logged before the inner
        // dialog's own entries.
        d->nestedResult = RunAppModalLoopForWindow(d->nested);
        d->log->push_back("nested done");
        return noErr;
    }
    return eventNotHandledErr;
}

// The entry count is passed as a literal 2 in SetUp and must change with this table.
constexpr EventTypeSpec kDialogEvents[] = {
    {kEventClassCommand, kEventCommandProcess},
    {kEventClassMouse, kEventMouseDown},
};

class ModalLoopTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    DialogState outer, inner;

    void SetUp() override
    {
        HeadlessResetInput();
        gFailures.clear();
        HeadlessSetFailureProc([](const std::string& message) { gFailures.push_back(message); });
        for (DialogState* d : {&outer, &inner}) {
            d->log = &log;
            d->window = NewTitledWindow(d == &outer ? "Outer" : "Inner \xC3\xA9tape", d == &outer ? 0 : 300);
            // The handler keeps a pointer to the state. Both states are members of the fixture, so
            // they outlast the windows.
            InstallWindowEventHandler(d->window, DialogHandler, 2, kDialogEvents, d, nullptr);
        }
        // Set only after the loop, once the inner window exists.
        outer.nested = inner.window;
    }
    void TearDown() override
    {
        // A test may already have disposed of either window, so the results are not checked.
        DisposeWindow(outer.window);
        DisposeWindow(inner.window);
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
    }
};

}   // namespace

TEST_F(ModalLoopTest, QuitsOnACommandItsWindowHandles)
{
    HeadlessPostCommand(outer.window, kCmdQuit);
    HeadlessPostCommand(outer.window, kCmdQuit);   // left for whoever runs next
    EXPECT_EQ(RunAppModalLoopForWindow(outer.window), noErr);
    EXPECT_EQ(outer.modalSeen, outer.window);
    // The modal window is known only while a loop runs: the handler saw it, and after the return
    // it is 0 again.
    EXPECT_EQ(GetModalLoopWindow(), 0u);
    EXPECT_EQ(HeadlessPendingInput(), 1u) << "the loop stops taking input once quit";
    EXPECT_TRUE(gFailures.empty());
    EXPECT_EQ(QuitAppModalLoopForWindow(outer.window), paramErr) << "no loop runs for it";
}

TEST_F(ModalLoopTest, AHandlerMayQuitAndDisposeOfItsWindow)
{
    HeadlessPostCommand(outer.window, kCmdCancel);
    // Never reached by the loop. Its presence in the queue afterwards shows that input stops being
    // taken once the handler has quit, even though the window is gone as well.
    HeadlessPostCommand(inner.window, kCmdQuit);
    EXPECT_EQ(RunAppModalLoopForWindow(outer.window), noErr);
    EXPECT_FALSE(IsValidWindowRef(outer.window));
    EXPECT_EQ(HeadlessPendingInput(), 1u);

    // Disposed of without quitting, the loop cannot go on: it ends at once instead of waiting forever.
    HeadlessResetInput();
    HeadlessPostCommand(inner.window, kCmdDrop);
    HeadlessPostCommand(0, kCmdQuit);
    // The result tells the two endings apart: noErr for a quit and eventLoopQuitErr for a window
    // lost without one. The command after it stays queued, and no unscripted modal is reported.
    EXPECT_EQ(RunAppModalLoopForWindow(inner.window), eventLoopQuitErr);
    EXPECT_EQ(HeadlessPendingInput(), 1u);
    EXPECT_TRUE(gFailures.empty());
}

TEST_F(ModalLoopTest, LoopsNestAndEachQuitsItsOwn)
{
    // All three commands share one queue. The outer loop takes the first, the loop it starts takes
    // the second, and the third is left for the outer loop when it resumes.
    HeadlessPostCommand(outer.window, kCmdNest);
    HeadlessPostCommand(inner.window, kCmdQuit);
    HeadlessPostCommand(outer.window, kCmdQuit);
    EXPECT_EQ(RunAppModalLoopForWindow(outer.window), noErr);
    EXPECT_EQ(outer.nestedResult, noErr);
    EXPECT_EQ(inner.modalSeen, inner.window) << "the innermost loop's window";
    EXPECT_EQ(log, (std::vector<std::string>{"nest", "quit " + std::to_string(inner.window), "nested done",
                                             "quit " + std::to_string(outer.window)}));
    EXPECT_TRUE(gFailures.empty());
}

TEST_F(ModalLoopTest, AnUnscriptedModalIsReportedByTitleAndEnds)
{
    HeadlessPostCommand(outer.window, kCmdNest);   // the inner dialog then finds nothing to run on
    EXPECT_EQ(RunAppModalLoopForWindow(outer.window), eventLoopQuitErr);
    EXPECT_EQ(outer.nestedResult, eventLoopQuitErr);
    // The inner loop runs dry first and is reported. Control then returns to the outer loop, which
    // finds the same empty queue and is reported second.
    ASSERT_EQ(gFailures.size(), 2u);
    EXPECT_NE(gFailures[0].find("\"Inner \xC3\xA9tape\""), std::string::npos) << gFailures[0];
    EXPECT_NE(gFailures[1].find("\"Outer\""), std::string::npos) << gFailures[1];
    EXPECT_EQ(GetModalLoopWindow(), 0u);

    gFailures.clear();
    // A bad window reference ends with the same result as an unscripted modal but adds no report,
    // so only gFailures tells them apart.
    EXPECT_EQ(RunAppModalLoopForWindow(0x50FF8002), eventLoopQuitErr) << "no such window";
    EXPECT_TRUE(gFailures.empty());
}

TEST_F(ModalLoopTest, ClicksAndKeysForOtherWindowsBeepAndAreNotDelivered)
{
    // The count runs on across tests, so only the difference from this starting value means
    // anything.
    const uint32_t beeps = HeadlessBeepCount();
    HeadlessPostClick(inner.window, Point{5, 5});
    HeadlessPostKey(inner.window, kVK_Return, '\r');
    HeadlessPostClick(outer.window, Point{5, 5});
    HeadlessPostCommand(outer.window, kCmdQuit);
    EXPECT_EQ(RunAppModalLoopForWindow(outer.window), noErr);
    // The click and the key each post a press and a release. Two beeps for four inputs means that
    // only the presses beep.
    EXPECT_EQ(HeadlessBeepCount() - beeps, 2u);
    EXPECT_EQ(inner.mouseDowns, 0);
    EXPECT_EQ(outer.mouseDowns, 1);

    // Outside a loop the same click goes through without a beep.
    HeadlessPostClick(inner.window, Point{5, 5});
    // The queue was emptied by the loop, so the first input taken here is the press just posted.
    // Its release stays behind for TearDown to drop.
    DisplayInputRec input;
    ASSERT_TRUE(DisplayWaitForInput(kEventDurationForever, &input));
    EXPECT_EQ(DispatchDisplayInput(input), noErr);
    EXPECT_EQ(inner.mouseDowns, 1);
    EXPECT_EQ(HeadlessBeepCount() - beeps, 2u);
}

namespace {
struct MouseSeen {
    Point where{};
    uint32_t clickCount = 0, modifiers = 0;
    WindowRef window = 0;
};
// Copies the parameters out while the event is being handled. The size 4 fits the 32-bit numbers
// and the window reference alike.
OSStatus RecordMouse(EventHandlerCallRef, EventRef event, void* userData)
{
    auto* m = static_cast<MouseSeen*>(userData);
    GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof(Point), nullptr, &m->where);
    GetEventParameter(event, kEventParamClickCount, typeUInt32, nullptr, 4, nullptr, &m->clickCount);
    GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, 4, nullptr, &m->modifiers);
    GetEventParameter(event, kEventParamWindowRef, typeWindowRef, nullptr, 4, nullptr, &m->window);
    return noErr;
}
OSStatus CountKey(EventHandlerCallRef, EventRef, void* userData)
{
    ++*static_cast<int*>(userData);
    return noErr;
}
}   // namespace

TEST_F(ModalLoopTest, InputBecomesEventsForTheRightTarget)
{
    MouseSeen seen;
    const EventTypeSpec mouse = {kEventClassMouse, kEventMouseDown};
    // Handlers installed later on a target are called first, so this one sees the press before
    // DialogHandler and ends its handling by returning noErr.
    InstallWindowEventHandler(outer.window, RecordMouse, 1, &mouse, &seen, nullptr);
    // The point is local and given as v, h. With the content starting at row 40 and column 0, (10,
    // 20) becomes global v 50, h 20. The click count and modifiers should arrive unchanged.
    HeadlessPostClick(outer.window, Point{10, 20}, 2, shiftKey);
    DisplayInputRec input;
    ASSERT_TRUE(DisplayWaitForInput(0, &input));
    EXPECT_EQ(DispatchDisplayInput(input), noErr);
    EXPECT_EQ(seen.where.h, 20) << "global: the window's content starts at (0, 40)";
    EXPECT_EQ(seen.where.v, 50);
    EXPECT_EQ(seen.clickCount, 2u);
    EXPECT_EQ(seen.modifiers, uint32_t(shiftKey));
    EXPECT_EQ(seen.window, outer.window);
    ASSERT_TRUE(DisplayWaitForInput(0, &input));
    EXPECT_EQ(input.kind, DisplayInputKind::MouseUp) << "a click is a press and a release";
    EXPECT_EQ(input.where.v, 50);

    // A key for no window and a command for no window go to the application.
    int keys = 0;
    const EventTypeSpec key = {kEventClassKeyboard, kEventRawKeyDown};
    EventHandlerRef keyRef = nullptr;
    // This handler sits on the application, not on a window that TearDown disposes of, and it
    // points at a local variable. It has to be removed before the test ends.
    InstallApplicationEventHandler(CountKey, 1, &key, &keys, &keyRef);
    HeadlessPostKey(0, 0x00, 'a');
    ASSERT_TRUE(DisplayWaitForInput(0, &input));
    EXPECT_EQ(DispatchDisplayInput(input), noErr);
    EXPECT_EQ(keys, 1);
    // The key's release is queued behind its press. It is taken here so that the next wait returns
    // the command.
    ASSERT_TRUE(DisplayWaitForInput(0, &input));
    EXPECT_EQ(input.kind, DisplayInputKind::KeyUp);
    RemoveEventHandler(keyRef);
    // A command nobody takes is not handled; the command 'quit' would end the application loop.
    HeadlessPostCommand(0, FOUR_CHAR_CODE("zzzz"));
    ASSERT_TRUE(DisplayWaitForInput(0, &input));
    EXPECT_EQ(DispatchDisplayInput(input), eventNotHandledErr);

    // Input for a window that went away is dropped.
    HeadlessPostClick(inner.window, Point{1, 1});
    // Disposed of after the click is posted but before it is taken, so the target is checked at
    // dispatch and not only when input is queued.
    DisposeWindow(inner.window);
    ASSERT_TRUE(DisplayWaitForInput(0, &input));
    EXPECT_EQ(DispatchDisplayInput(input), errInvalidWindowRef);
}

TEST_F(ModalLoopTest, PopupsAnswerFromTheirQueueAndReportWhenUnscripted)
{
    HeadlessScriptPopupChoice(3);
    // The last argument is the current item, which is only recorded. The answer of 3 comes from
    // the scripted choice.
    EXPECT_EQ(DisplayTrackPopupMenu(MenuRef(), Point{0, 0}, 2), 3);
    EXPECT_EQ(HeadlessLastPopupCurrentItem(), 2);
    EXPECT_TRUE(gFailures.empty());
    // With no choice queued the answer is 0, meaning nothing was picked. The current item is still
    // recorded and one failure is reported.
    EXPECT_EQ(DisplayTrackPopupMenu(MenuRef(), Point{0, 0}, 5), 0);
    EXPECT_EQ(HeadlessLastPopupCurrentItem(), 5);
    EXPECT_EQ(gFailures.size(), 1u);

    HeadlessScriptPopupChoice(1);
    HeadlessPostKey(0, 0, 'x');
    // One reset clears both the input queue and the pop-up choices, though they are kept apart: an
    // unread key does not stop a pop-up from answering.
    HeadlessResetInput();
    EXPECT_EQ(HeadlessPendingInput(), 0u);
    EXPECT_EQ(DisplayTrackPopupMenu(MenuRef(), Point{0, 0}, 1), 0) << "the reset dropped the scripted choice";
}

TEST(DisplayBackend, ClockMovesOnlyWhenToldAndNullSlotsFallBack)
{
    const EventTime before = GetCurrentEventTime();
    EXPECT_EQ(GetCurrentEventTime(), before);
    HeadlessAdvanceClock(1.5);
    // A negative step is ignored, so the total is 1.5 seconds and not -2.5. Event time never runs
    // backwards.
    HeadlessAdvanceClock(-4);
    EXPECT_DOUBLE_EQ(GetCurrentEventTime() - before, 1.5);
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassMouse, kEventMouseDown, 0, 0, &event);
    EXPECT_DOUBLE_EQ(GetEventTime(event), before + 1.5) << "time 0 stamps the event now";
    ReleaseEvent(event);

    // Static because the backend is kept by address, as the check on CurrentDisplayBackend shows.
    // The record must last as long as it is installed.
    static const DisplayBackendRec kBare = {
        .name = "bare",
        .NewNativeWindow = nullptr,
        .DisposeNativeWindow = nullptr,
        .ShowNativeWindow = nullptr,
        .PresentWindow = nullptr,
        .WaitForInput = nullptr,
        .TrackPopupMenu = nullptr,
        .ReportUnscriptedModal = nullptr,
        .Beep = nullptr,
        .Now = nullptr,
        .PickColor = nullptr,
    };
    SetDisplayBackend(&kBare);
    EXPECT_EQ(CurrentDisplayBackend(), &kBare);
    // The key goes into the headless queue, which the bare backend does not read, so the wait
    // below still finds nothing.
    HeadlessPostKey(0, 0, 'a');
    DisplayInputRec input;
    EXPECT_FALSE(DisplayWaitForInput(0, &input)) << "a backend without input gives none";
    EXPECT_EQ(DisplayTrackPopupMenu(MenuRef(), Point{0, 0}, 1), 0);
    // This call and the report after it have null slots and return nothing; getting past them is
    // the whole check.
    SysBeep(1);
    DisplayReportUnscriptedModal("x");
    // With no Now slot the time comes from a fallback clock. It may move between the two calls, so
    // the check allows a later time but not an earlier one.
    const EventTime t0 = DisplayNow();
    EXPECT_GE(DisplayNow(), t0);
    Rect r = {0, 0, 10, 10};
    WindowRef w = 0;
    // Creating, showing and disposing of a window must also work when the backend has no native
    // window calls.
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &r, &w), noErr);
    ShowWindow(w);
    DisposeWindow(w);
    // Null brings back the headless backend. Left in place, the bare one would give later tests no
    // input.
    SetDisplayBackend(nullptr);
    EXPECT_EQ(CurrentDisplayBackend(), &kHeadlessDisplay);
    // Drops the key posted while the bare backend was installed, which is still in the headless
    // queue.
    HeadlessResetInput();
}
