// EventLoop.cpp - the main event queue, event-loop timers, ReceiveNextEvent and the loops built on it:
// the application loop, RunCurrentEventLoop and the application-modal loop.
//
// Owns the queue, the timers and the stack of running loop frames.
//  (1) gQueue is in receive order: higher priority first, then posting order. It holds one reference to
//      each event in it.
//  (2) A timer's next fire time is set before its procedure runs, so a loop run from inside the
//      procedure never fires it again for the same time; a removed timer is marked dead at once and its
//      memory lives until no firing pass holds it.
//  (3) Only loops the toolbox runs have frames; a loop of the caller's own (ReceiveNextEvent in a loop)
//      ends by its own rule.
//  (4) While a loop has nothing to do, the front window's controls are idled every kControlIdleTicks
//      (a caret blinks, a progress bar animates), as the standard handler does; the wait for input wakes
//      for the next idle only while something animates and input can still come or the wait has a
//      limit of its own, so a loop with no input left ends as before.
#include "toolbox/events/CarbonEvents.h"

#include "toolbox/events/EventsPrivate.h"

#include "toolbox/controls/Controls.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <memory>
#include <vector>

struct OpaqueEventQueueRef {};
struct OpaqueEventLoopRef {};
struct OpaqueEventLoopTimerRef {
    EventLoopTimerUPP proc = nullptr;
    void* userData = nullptr;
    EventTime fireTime = -1;    // <0: not scheduled
    EventTime interval = 0;     // seconds; 0: once
    bool dead = false;
};

namespace {

struct QueuedEventRec {
    EventRef event;
    EventPriority priority;
    uint64_t sequence;
};

enum class LoopKind : uint8_t { Application, Current, Modal, ModalState };   // ModalState: no loop runs it

struct LoopFrame {
    LoopKind kind;
    WindowRef window = 0;   // Modal, ModalState: its window
    bool quit = false;
};

OpaqueEventQueueRef gMainQueue;
OpaqueEventLoopRef gMainLoop;
std::vector<QueuedEventRec> gQueue;
// When the process ends, the events still queued go with the queue's references to them (declared after
// gQueue, so it runs before the queue itself is destroyed).
struct ReleaseQueuedAtExit {
    ~ReleaseQueuedAtExit()
    {
        std::vector<QueuedEventRec> queued;
        queued.swap(gQueue);
        for (const QueuedEventRec& q : queued)
            ReleaseEvent(q.event);
    }
} gReleaseQueuedAtExit;
uint64_t gNextSequence = 0;
std::vector<std::shared_ptr<OpaqueEventLoopTimerRef>> gTimers;   // live timers, in install order
std::vector<LoopFrame*> gFrames;                                 // running loops, innermost last
std::vector<std::unique_ptr<LoopFrame>> gModalStates;            // the ModalState frames of gFrames
EventTime gNextIdle = 0;                                         // when the front window is next idled

bool Matches(EventRef event, uint32_t numTypes, const EventTypeSpec* list)
{
    if (numTypes == 0 || !list)
        return true;
    const uint32_t eventClass = GetEventClass(event), kind = GetEventKind(event);
    return std::any_of(list, list + numTypes,
                       [&](const EventTypeSpec& t) { return t.eventClass == eventClass && t.eventKind == kind; });
}

auto FindQueued(EventRef event)
{
    return std::find_if(gQueue.begin(), gQueue.end(), [&](const QueuedEventRec& q) { return q.event == event; });
}

// The first queued event of the list; with pull it leaves the queue and its reference goes to the caller.
EventRef TakeMatching(uint32_t numTypes, const EventTypeSpec* list, bool pull)
{
    auto it = std::find_if(gQueue.begin(), gQueue.end(),
                           [&](const QueuedEventRec& q) { return Matches(q.event, numTypes, list); });
    if (it == gQueue.end())
        return nullptr;
    EventRef event = it->event;
    if (pull)
        gQueue.erase(it);
    return event;
}

std::shared_ptr<OpaqueEventLoopTimerRef> FindTimer(EventLoopTimerRef timer)
{
    for (const auto& t : gTimers)
        if (t.get() == timer)
            return t;
    return nullptr;
}

// Fires every timer due now, earliest first; true when any fired.
bool FireDueTimers()
{
    const EventTime now = DisplayNow();
    std::vector<std::shared_ptr<OpaqueEventLoopTimerRef>> due;
    for (const auto& t : gTimers)
        if (!t->dead && t->fireTime >= 0 && t->fireTime <= now)
            due.push_back(t);
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->fireTime < b->fireTime; });
    for (const auto& t : due) {
        if (t->dead || t->fireTime < 0 || t->fireTime > DisplayNow())
            continue;   // removed or rescheduled by an earlier timer's procedure
        if (t->interval > 0) {
            EventTime next = t->fireTime + t->interval;
            if (next <= DisplayNow())
                next = DisplayNow() + t->interval;   // late by more than an interval: fire once
            t->fireTime = next;
        } else {
            t->fireTime = -1;
        }
        t->proc(t.get(), t->userData);
    }
    return !due.empty();
}

EventTime NextTimerTime()
{
    EventTime next = -1;
    for (const auto& t : gTimers)
        if (!t->dead && t->fireTime >= 0 && (next < 0 || t->fireTime < next))
            next = t->fireTime;
    return next;
}

// Idles the front window's controls when their time has come; answers when they next want it, -1 while
// nothing of the front window animates.
EventTime IdleFrontWindow()
{
    constexpr EventTime kEpsilon = 1e-9;   // the clock's sums of ticks are not exact
    WindowRef front = FrontNonFloatingWindow();
    if (!front || !ControlsWantIdle(front))
        return -1;
    const EventTime now = DisplayNow();
    if (now + kEpsilon >= gNextIdle) {
        gNextIdle = now + kControlIdleTicks * kTickSeconds;
        IdleControls(front);   // may run a pane's procedure, which may change the windows
        front = FrontNonFloatingWindow();
        if (!front || !ControlsWantIdle(front))
            return -1;
    }
    return gNextIdle;
}

// Waits for input until deadline (<0: no limit) and queues the event it becomes; true when input came.
bool PumpInput(EventTime deadline)
{
    PresentDrawnWindows();   // what the handlers drew shows before the loop waits
    DrawInvalidMenuBar();    // and the menu bar they changed
    DisplayInputRec input;
    if (!DisplayWaitForInput(deadline, &input))
        return false;
    if (EventRef event = CreateEventFromDisplayInput(input)) {
        PostEventToQueue(&gMainQueue, event, kEventPriorityStandard);
        ReleaseEvent(event);
    }
    return true;
}

OSStatus ReceiveNext(uint32_t numTypes, const EventTypeSpec* list, EventTime timeout, bool pull, EventRef* outEvent,
                     const LoopFrame* frame)
{
    const EventTime deadline = timeout < 0 ? -1 : DisplayNow() + timeout;
    // Windows are drawn once per idle turn: a draw handler that marks its window again (an animation)
    // is drawn again only after the loop has waited, so the clock moves and the deadline can pass.
    bool drawnThisTurn = false;
    for (;;) {
        if (frame && frame->quit)
            return eventLoopQuitErr;
        if (EventRef event = TakeMatching(numTypes, list, pull)) {
            *outEvent = event;
            return noErr;
        }
        if (FireDueTimers())
            continue;
        if (!drawnThisTurn && WindowsNeedUpdate()) {   // idle: what was marked for redrawing is drawn now
            SendWindowUpdates();
            drawnThisTurn = true;
            continue;
        }
        drawnThisTurn = false;
        const EventTime nextIdle = IdleFrontWindow();
        const EventTime nextTimer = NextTimerTime();
        EventTime wait = deadline;
        if (nextTimer >= 0 && (wait < 0 || nextTimer < wait))
            wait = nextTimer;
        const bool wakeToIdle = nextIdle >= 0 && (wait < 0 || nextIdle < wait) && (wait >= 0 || DisplayInputCanCome());
        if (wakeToIdle)
            wait = nextIdle;
        // Only a user answers a modal. A server with no display has none: a modal loop waiting on its user
        // (with no limit of its own; its timers cannot answer it either) ends as one whose input ran out, and
        // other programs' events wait until it is over.
        if (deadline < 0 && GetModalLoopWindow() != 0 && DisplayServingExternalInput() && !DisplayUserInputCanCome())
            return eventLoopQuitErr;
        if (PumpInput(wait))
            continue;
        const EventTime now = DisplayNow();
        if (nextTimer >= 0 && now >= nextTimer)
            continue;
        if (wakeToIdle && now >= nextIdle - 1e-9)
            continue;
        if (deadline >= 0 && now >= deadline)
            return eventLoopTimedOutErr;
        return eventLoopQuitErr;   // the backend gave up before the time: no input can ever come
    }
}

// Receives and dispatches until the frame is quit, the time runs out or input ends; answers why it ended.
OSStatus RunFrame(LoopFrame& frame, EventTime timeout)
{
    const EventTime deadline = timeout < 0 ? -1 : DisplayNow() + timeout;
    gFrames.push_back(&frame);
    OSStatus result = noErr;
    for (;;) {
        const EventTime remaining = deadline < 0 ? kEventDurationForever : std::max(0.0, deadline - DisplayNow());
        EventRef event = nullptr;
        result = ReceiveNext(0, nullptr, remaining, true, &event, &frame);
        if (result != noErr)
            break;
        SendEventToEventTarget(event, GetEventDispatcherTarget());
        ReleaseEvent(event);
        if (frame.kind == LoopKind::Modal && !frame.quit && !IsValidWindowRef(frame.window)) {
            result = eventLoopQuitErr;   // the window went away without quitting its loop
            break;
        }
    }
    gFrames.erase(std::find(gFrames.begin(), gFrames.end(), &frame));
    if (frame.quit)
        return frame.kind == LoopKind::Modal ? OSStatus(noErr) : OSStatus(eventLoopQuitErr);
    return result;
}

}   // namespace

// ---- The queue ------------------------------------------------------------------------------------------

EventQueueRef GetMainEventQueue()
{
    return &gMainQueue;
}

EventQueueRef GetCurrentEventQueue()
{
    return &gMainQueue;
}

OSStatus PostEventToQueue(EventQueueRef inQueue, EventRef inEvent, EventPriority inPriority)
{
    if (inQueue != &gMainQueue || !inEvent || inPriority < kEventPriorityLow || inPriority > kEventPriorityHigh)
        return paramErr;
    if (FindQueued(inEvent) != gQueue.end())
        return eventAlreadyPostedErr;
    auto at = std::find_if(gQueue.begin(), gQueue.end(), [&](const QueuedEventRec& q) { return q.priority < inPriority; });
    gQueue.insert(at, {RetainEvent(inEvent), inPriority, gNextSequence++});
    return noErr;
}

OSStatus RemoveEventFromQueue(EventQueueRef inQueue, EventRef inEvent)
{
    if (inQueue != &gMainQueue)
        return paramErr;
    auto it = FindQueued(inEvent);
    if (it == gQueue.end())
        return eventNotInQueueErr;
    gQueue.erase(it);
    ReleaseEvent(inEvent);
    return noErr;
}

OSStatus FlushEventQueue(EventQueueRef inQueue)
{
    return FlushEventsMatchingListFromQueue(inQueue, 0, nullptr);
}

OSStatus FlushEventsMatchingListFromQueue(EventQueueRef inQueue, uint32_t inNumTypes, const EventTypeSpec* inList)
{
    if (inQueue != &gMainQueue)
        return paramErr;
    std::vector<EventRef> dropped;
    gQueue.erase(std::remove_if(gQueue.begin(), gQueue.end(),
                                [&](const QueuedEventRec& q) {
                                    if (!Matches(q.event, inNumTypes, inList))
                                        return false;
                                    dropped.push_back(q.event);
                                    return true;
                                }),
                 gQueue.end());
    for (EventRef e : dropped)
        ReleaseEvent(e);   // after the erase: a release cannot reach the queue
    return noErr;
}

uint32_t GetNumEventsInQueue(EventQueueRef inQueue)
{
    return inQueue == &gMainQueue ? uint32_t(gQueue.size()) : 0;
}

EventRef FindSpecificEventInQueue(EventQueueRef inQueue, EventComparatorUPP inComparator, void* inCompareData)
{
    if (inQueue != &gMainQueue || !inComparator)
        return nullptr;
    for (const auto& entry : gQueue)
        if (inComparator(entry.event, inCompareData))
            return entry.event;
    return nullptr;
}

OSStatus ReceiveNextEvent(uint32_t inNumTypes, const EventTypeSpec* inList, EventTime inTimeout,
                          Boolean inPullEvent, EventRef* outEvent)
{
    if (!outEvent)
        return paramErr;
    *outEvent = nullptr;
    return ReceiveNext(inNumTypes, inList, inTimeout, inPullEvent, outEvent, nullptr);
}

bool PumpReadyInput()
{
    bool any = false;
    while (PumpInput(DisplayNow()))
        any = true;
    return any;
}

size_t QueuedEventCount()
{
    return gQueue.size();
}

EventRef QueuedEventAt(size_t index)
{
    return index < gQueue.size() ? gQueue[index].event : nullptr;
}

void DropQueuedEvent(EventRef event)
{
    RemoveEventFromQueue(&gMainQueue, event);
}

// ---- Timers ---------------------------------------------------------------------------------------------

EventLoopRef GetMainEventLoop()
{
    return &gMainLoop;
}

EventLoopRef GetCurrentEventLoop()
{
    return &gMainLoop;
}

OSStatus InstallEventLoopTimer(EventLoopRef inEventLoop, EventTimerInterval inFireDelay,
                               EventTimerInterval inInterval, EventLoopTimerUPP inTimerProc, void* inTimerData,
                               EventLoopTimerRef* outTimer)
{
    if (outTimer)
        *outTimer = nullptr;
    if (inEventLoop != &gMainLoop || !inTimerProc || inInterval < 0)
        return paramErr;
    auto t = std::make_shared<OpaqueEventLoopTimerRef>();
    t->proc = inTimerProc;
    t->userData = inTimerData;
    t->interval = inInterval;
    t->fireTime = inFireDelay < 0 ? -1 : DisplayNow() + inFireDelay;
    gTimers.push_back(t);
    if (outTimer)
        *outTimer = t.get();
    return noErr;
}

OSStatus RemoveEventLoopTimer(EventLoopTimerRef inTimer)
{
    auto it = std::find_if(gTimers.begin(), gTimers.end(), [&](const auto& t) { return t.get() == inTimer; });
    if (!inTimer || it == gTimers.end())
        return paramErr;
    (*it)->dead = true;
    gTimers.erase(it);   // a firing pass still holding it skips it
    return noErr;
}

OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef inTimer, EventTimerInterval inNextFire)
{
    auto t = FindTimer(inTimer);
    if (!t)
        return paramErr;
    t->fireTime = inNextFire < 0 ? -1 : DisplayNow() + inNextFire;
    return noErr;
}

// ---- Loops ----------------------------------------------------------------------------------------------

void RunApplicationEventLoop()
{
    LoopFrame frame{LoopKind::Application};
    RunFrame(frame, kEventDurationForever);
}

void QuitApplicationEventLoop()
{
    for (auto it = gFrames.rbegin(); it != gFrames.rend(); ++it) {
        if ((*it)->kind == LoopKind::Application) {
            (*it)->quit = true;
            return;
        }
    }
}

OSStatus RunCurrentEventLoop(EventTime inTimeout)
{
    LoopFrame frame{LoopKind::Current};
    return RunFrame(frame, inTimeout);
}

OSStatus QuitEventLoop(EventLoopRef inEventLoop)
{
    if (inEventLoop != &gMainLoop)
        return paramErr;
    for (auto it = gFrames.rbegin(); it != gFrames.rend(); ++it) {
        if (((*it)->kind == LoopKind::Application || (*it)->kind == LoopKind::Current) && !(*it)->quit) {
            (*it)->quit = true;
            return noErr;
        }
    }
    return noErr;
}

OSStatus RunAppModalLoopForWindow(WindowRef inWindow)
{
    if (!IsValidWindowRef(inWindow))
        return eventLoopQuitErr;
    DisplayModalOpened(inWindow, DisplayModalKind::Window, WindowTitleUTF8(inWindow).c_str());
    LoopFrame frame{LoopKind::Modal, inWindow};
    const OSStatus result = RunFrame(frame, kEventDurationForever);
    if (result == eventLoopQuitErr && !frame.quit && IsValidWindowRef(inWindow))
        DisplayReportUnscriptedModal(WindowTitleUTF8(inWindow).c_str());   // the input ran out
    return result;
}

OSStatus QuitAppModalLoopForWindow(WindowRef inWindow)
{
    for (auto it = gFrames.rbegin(); it != gFrames.rend(); ++it) {
        if ((*it)->kind == LoopKind::Modal && (*it)->window == inWindow && !(*it)->quit) {
            (*it)->quit = true;
            return noErr;
        }
    }
    return paramErr;   // no loop runs for this window
}

WindowRef GetModalLoopWindow()
{
    for (auto it = gFrames.rbegin(); it != gFrames.rend(); ++it)
        if (((*it)->kind == LoopKind::Modal || (*it)->kind == LoopKind::ModalState) && !(*it)->quit)
            return (*it)->window;
    return 0;
}

OSStatus BeginAppModalStateForWindow(WindowRef inWindow)
{
    if (!IsValidWindowRef(inWindow))
        return errInvalidWindowRef;
    gModalStates.push_back(std::make_unique<LoopFrame>(LoopFrame{LoopKind::ModalState, inWindow}));
    gFrames.push_back(gModalStates.back().get());
    return noErr;
}

OSStatus EndAppModalStateForWindow(WindowRef inWindow)
{
    for (auto it = gFrames.rbegin(); it != gFrames.rend(); ++it) {
        if ((*it)->kind == LoopKind::ModalState && (*it)->window == inWindow) {
            LoopFrame* frame = *it;
            gFrames.erase(std::next(it).base());
            std::erase_if(gModalStates, [frame](const std::unique_ptr<LoopFrame>& f) { return f.get() == frame; });
            return noErr;
        }
    }
    return paramErr;   // no modal state for it
}
