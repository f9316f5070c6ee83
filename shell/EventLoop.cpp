// EventLoop.cpp - the application's event loop and nested loops.
#include "shell/EventLoop.h"

namespace {
EventHandlerUPP gQuitSpecialEventLoopEventHandlerUPP = nullptr;
}  // namespace

// userData is the quit flag of the loop that installed the handler. Carbon calls the newest
// handler first and noErr stops the event there, so an outer nested loop's flag stays 0.
OSStatus QuitSpecialEventLoopEventHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    if (userData && GetEventClass(event) == kEventClassQuitSpecialLoop &&
        GetEventKind(event) == kEventQuitSpecialLoop)
        *static_cast<uint8_t*>(userData) = 1;
    return noErr;
}

void RunApplicationEventLoopWithSpecialEventLoopSupport()
{
    // The routine pointer is made on first use and shared by both loops; without it neither loop
    // runs.
    if (!gQuitSpecialEventLoopEventHandlerUPP)
        gQuitSpecialEventLoopEventHandlerUPP = NewEventHandlerUPP(QuitSpecialEventLoopEventHandler);
    if (gQuitSpecialEventLoopEventHandlerUPP)
        RunApplicationEventLoop();
}

void RunSpecialEventLoopForApplication()
{
    if (!gQuitSpecialEventLoopEventHandlerUPP)
        gQuitSpecialEventLoopEventHandlerUPP = NewEventHandlerUPP(QuitSpecialEventLoopEventHandler);
    // The handler writes to this local through its address, so it must be removed before the
    // function returns.
    uint8_t quit = 0;
    const EventTypeSpec spec = {kEventClassQuitSpecialLoop, kEventQuitSpecialLoop};
    EventHandlerRef handler = nullptr;
    if (InstallApplicationEventHandler(gQuitSpecialEventLoopEventHandlerUPP, 1, &spec, &quit, &handler) != noErr)
        return;
    EventTargetRef dispatcher = GetEventDispatcherTarget();
    while (!quit) {
        EventRef event = nullptr;
        // The event is pulled off the queue and belongs to this loop, which releases it after
        // dispatch. A timeout just waits again.
        const OSStatus received = ReceiveNextEvent(0, nullptr, kEventDurationForever, true, &event);
        if (received == noErr && event) {
            SendEventToEventTarget(event, dispatcher);
            ReleaseEvent(event);
        } else if (received != eventLoopTimedOutErr) {
            break;   // no input can ever come (or the application is quitting): the loop cannot end otherwise
        }
    }
    RemoveEventHandler(handler);
}

OSStatus QuitSpecialEventLoop()
{
    EventRef event = nullptr;
    OSStatus status = CreateEvent(nullptr, kEventClassQuitSpecialLoop, kEventQuitSpecialLoop, GetCurrentEventTime(),
                                  0, &event);
    if (status != noErr)
        return status;
    status = PostEventToQueue(GetMainEventQueue(), event, kEventPriorityHigh);
    // The queue keeps its own reference to a posted event, so this gives up only the one from
    // CreateEvent, whether or not posting worked.
    ReleaseEvent(event);
    return status;
}
