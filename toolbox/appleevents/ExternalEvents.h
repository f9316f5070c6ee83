// ExternalEvents.h - Apple events that come from other programs: a transport (the session bus service,
// ScriptingBus.h) turns each request into an ExternalEventRec on its own thread and posts it here with the
// procedure that answers it; the application's loop, on the main thread, makes each posted event an Apple
// event, dispatches it with a reply (AEDispatchWithReply) and hands the reply back, as an ExternalEventRec,
// to the answering procedure (at once, or when a suspended event is resumed).
//
// A posted event wakes the loop through the display's External input (DisplayPostExternalInput); the
// display layer turns that into kEventExternalAppleEvents, whose default handling is
// AEProcessExternalEvents. Posting is thread-safe; everything else here runs on the main thread.
#pragma once

#include "toolbox/appleevents/AppleEvents.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One parameter (or list item): its keyword (a list item's is 0), descriptor type and bytes; a 'list' holds
// its items instead of bytes.
struct ExternalParamRec {
    AEKeyword keyword = 0;
    DescType type = 0;
    std::string bytes;
    std::vector<ExternalParamRec> items;
};

struct ExternalEventRec {
    AEEventClass eventClass = 0;
    AEEventID eventID = 0;
    std::vector<ExternalParamRec> params;
};

// Told the reply's parameters (eventClass and eventID are 'aevt' 'ansr') and the handler's result; called on
// the main thread, exactly once.
using ExternalReplyProc = std::function<void(const ExternalEventRec& reply, OSErr result)>;

// Thread-safe: queues event to be handled by the loop and wakes it.
void AEPostExternalEvent(ExternalEventRec event, ExternalReplyProc answer);
// Main thread: handles every event posted so far, in order; answers how many. With onlyClass, only the
// events of that class (the others stay queued, in order, and the loop is still woken for them).
size_t AEProcessExternalEvents(AEEventClass onlyClass = 0);
// Events posted and not yet handled.
size_t AEExternalEventsWaiting();

// The Apple event of a converted request (a new event the caller disposes of).
OSErr AEMakeExternalEvent(const ExternalEventRec& event, AppleEvent* result);
// The parameters of an event or reply, lists included (at most depth levels of lists; deeper lists are
// left out); false when the event's bytes are not whole.
bool AEReadExternalEvent(const AppleEvent* event, ExternalEventRec* out, int depth = 4);
