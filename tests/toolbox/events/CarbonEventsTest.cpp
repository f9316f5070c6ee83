// CarbonEventsTest.cpp - handler order and passing on, the target chain, parameters, command events.
#include "toolbox/events/CarbonEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises event targets by installing handlers that record their runs, sending events, and
// comparing both the send's result and the recorded order. LoggingHandler's behaviour is set by
// the Step passed as its user data, so a test describes a chain by filling in Steps and installing
// them oldest first. Steps and logs are locals of the test, so handlers placed on the
// application's target, which outlives the test, have to be removed before it ends. Scratch
// targets are disposed by their destructor.
constexpr uint32_t kTestClass = FOUR_CHAR_CODE("test");
constexpr EventTypeSpec kTestEvent = {kTestClass, 1};

// A handler that appends its tag to the log and answers a fixed result, optionally calling the next one.
struct Step {
    // Not owned. The handler keeps a pointer to the Step and the Step one to the log, so both must
    // last for as long as events may be sent.
    std::vector<std::string>* log;
    std::string tag;
    OSStatus answer;
    bool callNext = false;
    OSStatus nextResult = 0;   // what CallNextEventHandler answered
};

// The tag is logged before the rest of the chain runs and the "/after" line once it returns, so
// the log shows the nesting as well as the order.
OSStatus LoggingHandler(EventHandlerCallRef call, EventRef event, void* userData)
{
    auto* step = static_cast<Step*>(userData);
    step->log->push_back(step->tag);
    if (step->callNext) {
        step->nextResult = CallNextEventHandler(call, event);
        step->log->push_back(step->tag + "/after");
    }
    return step->answer;
}

// The caller holds the event's reference and has to release it. One event can be sent several
// times before that.
EventRef MakeTestEvent()
{
    EventRef event = nullptr;
    EXPECT_EQ(CreateEvent(nullptr, kTestClass, 1, 0, 0, &event), noErr);
    return event;
}

// A target under the application for the test's duration.
struct ScratchTarget {
    // Its parent is the application's target, so events not handled here climb there.
    EventTargetRef target = NewEventTarget(GetApplicationEventTarget());
    ~ScratchTarget() { DisposeEventTarget(target); }
};

// The Step's address becomes the handler's user data. The returned reference matters to callers
// that remove the handler themselves.
EventHandlerRef Install(EventTargetRef target, Step* step)
{
    EventHandlerRef ref = nullptr;
    EXPECT_EQ(InstallEventHandler(target, LoggingHandler, 1, &kTestEvent, step, &ref), noErr);
    return ref;
}

}   // namespace

TEST(CarbonEvents, NewestHandlerRunsFirstAndNotHandledPassesOn)
{
    ScratchTarget t;
    std::vector<std::string> log;
    Step oldest{&log, "oldest", noErr}, middle{&log, "middle", eventNotHandledErr}, newest{&log, "newest", eventNotHandledErr};
    Install(t.target, &oldest);
    EventHandlerRef middleRef = Install(t.target, &middle);
    Install(t.target, &newest);
    EventRef event = MakeTestEvent();
    // The first two handlers answer "not handled", so the send reaches the oldest, whose noErr
    // becomes the result.
    EXPECT_EQ(SendEventToEventTarget(event, t.target), noErr);
    EXPECT_EQ(log, (std::vector<std::string>{"newest", "middle", "oldest"}));

    // Any answer but eventNotHandledErr ends the send and is its result.
    log.clear();
    // The handler reads its Step at the time of the call, so the new answer applies without
    // installing it again.
    middle.answer = userCanceledErr;
    EXPECT_EQ(SendEventToEventTarget(event, t.target), userCanceledErr);
    EXPECT_EQ(log, (std::vector<std::string>{"newest", "middle"}));

    log.clear();
    EXPECT_EQ(RemoveEventHandler(middleRef), noErr);
    EXPECT_EQ(RemoveEventHandler(middleRef), paramErr) << "a removed handler is no longer known";
    EXPECT_EQ(SendEventToEventTarget(event, t.target), noErr);
    EXPECT_EQ(log, (std::vector<std::string>{"newest", "oldest"}));
    ReleaseEvent(event);
}

TEST(CarbonEvents, HandlersOnlySeeTheirTypesAndUntakenEventsAreNotHandled)
{
    ScratchTarget t;
    std::vector<std::string> log;
    Step step{&log, "h", noErr};
    Install(t.target, &step);
    EventRef other = nullptr;
    // The class matches the installed handler's but the kind is 2 instead of 1, so the handler
    // must stay silent and the send must report that nobody took the event.
    CreateEvent(nullptr, kTestClass, 2, 0, 0, &other);
    EXPECT_EQ(SendEventToEventTarget(other, t.target), eventNotHandledErr);
    EXPECT_TRUE(log.empty());
    ReleaseEvent(other);
}

TEST(CarbonEvents, CallNextRunsTheRestOfTheChainOnce)
{
    ScratchTarget t;
    std::vector<std::string> log;
    // The number is there to be recognised when it comes back through CallNextEventHandler.
    Step oldest{&log, "oldest", 42};
    Step newest{&log, "newest", eventNotHandledErr, true};
    Install(t.target, &oldest);
    Install(t.target, &newest);
    EventRef event = MakeTestEvent();
    // The newest handler ran the rest itself: its own answer ends the send even though it says "not
    // handled", and the oldest handler does not run a second time.
    EXPECT_EQ(SendEventToEventTarget(event, t.target), eventNotHandledErr);
    EXPECT_EQ(newest.nextResult, 42);
    EXPECT_EQ(log, (std::vector<std::string>{"newest", "oldest", "newest/after"}));
    ReleaseEvent(event);
}

TEST(CarbonEvents, UnhandledEventsClimbToTheParentThenStop)
{
    ScratchTarget parent;
    EventTargetRef child = NewEventTarget(parent.target);
    std::vector<std::string> log;
    Step inChild{&log, "child", eventNotHandledErr}, inParent{&log, "parent", eventNotHandledErr};
    // Passes on although it is last in the chain, to show what CallNextEventHandler answers when
    // nothing follows; its own 7 still becomes the result of the send.
    Step inApp{&log, "app", 7, true};
    Install(child, &inChild);
    Install(parent.target, &inParent);
    EventHandlerRef appRef = Install(GetApplicationEventTarget(), &inApp);
    EventRef event = MakeTestEvent();
    EXPECT_EQ(SendEventToEventTarget(event, child), 7);
    EXPECT_EQ(inApp.nextResult, eventNotHandledErr) << "nothing lies beyond the application";
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent", "app", "app/after"}));

    // A child whose parent is disposed passes to nobody.
    log.clear();
    // The child stays usable, but its link upward is gone: the event doesn't skip to the
    // application, although that handler is still installed.
    DisposeEventTarget(parent.target);
    // Cleared so that the destructor doesn't hand over the disposed target a second time.
    parent.target = nullptr;
    EXPECT_EQ(SendEventToEventTarget(event, child), eventNotHandledErr);
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
    // Without this the application's target would keep a pointer to a Step that dies with the
    // test.
    RemoveEventHandler(appRef);
    DisposeEventTarget(child);
    EXPECT_EQ(SendEventToEventTarget(event, child), paramErr) << "a disposed target takes nothing";
    ReleaseEvent(event);
}

namespace {
struct SelfDisposer {
    EventTargetRef target;
    int runs = 0;
};
// Its record lives in the test and not in the target, so it can still be used around the disposal.
// Answering "not handled" lets the send go on, which is the point of interest once the target is
// gone.
OSStatus DisposeOwnTarget(EventHandlerCallRef, EventRef, void* userData)
{
    auto* d = static_cast<SelfDisposer*>(userData);
    d->runs++;
    DisposeEventTarget(d->target);
    return eventNotHandledErr;
}
}   // namespace

TEST(CarbonEvents, AHandlerMayDisposeOfItsOwnTarget)
{
    EventTargetRef target = NewEventTarget(GetApplicationEventTarget());
    // The second is installed last and so runs first; its disposal has to keep the first from
    // running.
    SelfDisposer first{target}, second{target};
    InstallEventHandler(target, DisposeOwnTarget, 1, &kTestEvent, &first, nullptr);
    InstallEventHandler(target, DisposeOwnTarget, 1, &kTestEvent, &second, nullptr);
    std::vector<std::string> log;
    Step inApp{&log, "app", noErr};
    EventHandlerRef appRef = Install(GetApplicationEventTarget(), &inApp);
    EventRef event = MakeTestEvent();
    // The send began on a target that vanished on the way, yet it still reaches the application's
    // handler and returns that handler's answer.
    EXPECT_EQ(SendEventToEventTarget(event, target), noErr);
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(first.runs, 0) << "the disposed target's other handlers are gone";
    EXPECT_EQ(log, (std::vector<std::string>{"app"}));
    RemoveEventHandler(appRef);
    ReleaseEvent(event);
}

TEST(CarbonEvents, ParametersAreCopiedReplacedAndChecked)
{
    EventRef event = MakeTestEvent();
    uint32_t value = 0x11223344;
    EXPECT_EQ(SetEventParameter(event, kEventParamKeyCode, typeUInt32, sizeof(value), &value), noErr);
    value = 0;   // the event holds its own copy

    uint32_t out = 0, size = 0;
    EventParamType type = 0;
    EXPECT_EQ(GetEventParameter(event, kEventParamKeyCode, typeUInt32, &type, sizeof(out), &size, &out), noErr);
    EXPECT_EQ(out, 0x11223344u);
    EXPECT_EQ(type, uint32_t(typeUInt32));
    EXPECT_EQ(size, 4u);

    // Replacing changes type and size; a null buffer asks only those.
    const char text[] = "abcdef";
    // The length of 6 leaves out the terminator, so the event holds just the letters.
    SetEventParameter(event, kEventParamKeyCode, typeChar, 6, text);
    EXPECT_EQ(GetEventParameter(event, kEventParamKeyCode, typeWildCard, &type, 0, &size, nullptr), noErr);
    EXPECT_EQ(type, uint32_t(typeChar));
    EXPECT_EQ(size, 6u);

    // A short buffer gets what fits; the size reported is the whole.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // With room for 3 of the 6 bytes, "abc" is written and the fourth byte must keep its x, which
    // shows that the copy stops at the given room.
    EXPECT_EQ(GetEventParameter(event, kEventParamKeyCode, typeChar, nullptr, 3, &size, buffer), noErr);
    EXPECT_EQ(std::string(buffer, 4), "abcx");
    EXPECT_EQ(size, 6u);

    EXPECT_EQ(GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof(out), nullptr, &out), -1700)
        << "no coercion between types";
    // A parameter that was not set has its own error, distinct from one present under another
    // type.
    EXPECT_EQ(GetEventParameter(event, kEventParamClickCount, typeWildCard, nullptr, 0, nullptr, nullptr),
              eventParameterNotFoundErr);
    ReleaseEvent(event);
}

TEST(CarbonEvents, RetainKeepsAnEventAliveAcrossRelease)
{
    EventRef event = MakeTestEvent();
    // The event now has two references, one from its creation and one from here. The first release
    // leaves it readable and the second gives up the last reference.
    EXPECT_EQ(RetainEvent(event), event);
    ReleaseEvent(event);
    EXPECT_EQ(GetEventClass(event), kTestClass);
    EXPECT_EQ(GetEventKind(event), 1u);
    ReleaseEvent(event);
}

namespace {
struct SeenCommand {
    HICommand command{};
    int count = 0;
};
// Copies the command out of the event and accepts just one ID, so a test can cover both a taken
// and a declined command with one handler. The record keeps the latest command.
OSStatus CommandHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    auto* seen = static_cast<SeenCommand*>(userData);
    seen->count++;
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(HICommand), nullptr,
                      &seen->command);
    return seen->command.commandID == FOUR_CHAR_CODE("ok  ") ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
}
}   // namespace

TEST(CarbonEvents, ProcessHICommandSendsACommandEventWithItsDirectObject)
{
    ScratchTarget t;
    SeenCommand seen;
    const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
    InstallEventHandler(t.target, CommandHandler, 1, &spec, &seen, nullptr);
    HICommand command{};
    command.attributes = kHICommandFromControl;
    command.commandID = FOUR_CHAR_CODE("ok  ");
    EXPECT_EQ(ProcessHICommandToTarget(&command, t.target), noErr);
    EXPECT_EQ(seen.command.commandID, command.commandID);
    EXPECT_EQ(seen.command.attributes, uint32_t(kHICommandFromControl));

    // The handler does see this command and declines it, so the count rises to 2 while the caller
    // learns that nobody handled it.
    command.commandID = FOUR_CHAR_CODE("????");
    EXPECT_EQ(ProcessHICommandToTarget(&command, t.target), eventNotHandledErr);
    EXPECT_EQ(seen.count, 2);
    EXPECT_EQ(ProcessHICommandToTarget(nullptr, t.target), paramErr);
    EXPECT_EQ(ProcessHICommandToTarget(&command, nullptr), paramErr);
}

TEST(CarbonEvents, InstallRefusesBadArguments)
{
    // Starts as a non-null value so that the check below proves the refused install cleared it.
    EventHandlerRef ref = reinterpret_cast<EventHandlerRef>(1);
    EXPECT_EQ(InstallEventHandler(nullptr, LoggingHandler, 1, &kTestEvent, nullptr, &ref), paramErr);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(InstallEventHandler(GetApplicationEventTarget(), nullptr, 1, &kTestEvent, nullptr, &ref), paramErr);
    EXPECT_EQ(RemoveEventHandler(nullptr), paramErr);
}
