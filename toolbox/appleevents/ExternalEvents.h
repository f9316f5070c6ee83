// ExternalEvents.h - Apple events that come from other programs: a transport (the session bus service,
// ScriptingBus.h) turns each request into an ExternalEventRec on its own thread and posts it here with the
// procedure that answers it; the application's loop, on the main thread, makes each posted event an Apple
// event, dispatches it with a reply (AEDispatchWithReply) and hands the reply back, as an ExternalEventRec,
// to the answering procedure (at once, or when a suspended event is resumed).
//
// A posted event wakes the loop through the display's External input (DisplayPostExternalInput); the
// display layer turns that into kEventExternalAppleEvents, whose default handling is
// AEProcessExternalEvents. Posting is thread-safe; everything else here runs on the main thread.
//
// Requests are served one at a time, in the order they were posted, each whole before the next begins:
// while one is being handled, a loop its handler runs (a dialog, an alert, a progress window) takes no
// other program's event; those wait in the queue and are handled once it is answered.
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
// the main thread, exactly once. A reply that carries an 'errn' always carries an 'errs' too: when the
// handler gave no words of its own, ExternalErrorWords' are put in.
using ExternalReplyProc = std::function<void(const ExternalEventRec& reply, OSErr result)>;

// Thread-safe: queues event to be handled by the loop and wakes it.
void AEPostExternalEvent(ExternalEventRec event, ExternalReplyProc answer);
// Main thread: handles every event posted so far, in order; answers how many. With onlyClass, only the
// events of that class (the others stay queued, in order, and the loop is still woken for them): a user
// function's events are taken so while the request that runs it is under way. Called while an event is
// being handled, without onlyClass: nothing (0); the outer call goes on with the queue.
size_t AEProcessExternalEvents(AEEventClass onlyClass = 0);
// Thread-safe: the application loop is to end once the event under way, if any, is answered; no event
// posted is handled after it (the transport answers those as it stops). A signal's way to end a server.
void AEPostExternalStop();
// Events posted and not yet handled.
size_t AEExternalEventsWaiting();

// Words for an error number of the event's reply that came without any: the Apple Event Manager's codes and
// a few file codes, else "error N". An event with no handler says so.
std::string ExternalErrorWords(const ExternalEventRec& event, int16_t code);

// The Apple event of a converted request (a new event the caller disposes of).
OSErr AEMakeExternalEvent(const ExternalEventRec& event, AppleEvent* result);
// The parameters of an event or reply, lists included (at most depth levels of lists; deeper lists are
// left out); false when the event's bytes are not whole.
bool AEReadExternalEvent(const AppleEvent* event, ExternalEventRec* out, int depth = 4);
