// EventsPrivate.h - what the files of toolbox/events share: target liveness, the dispatcher's delivery,
// and the queue as the classic Event Manager calls read it.
#pragma once

#include "toolbox/events/CarbonEvents.h"

#include <cstddef>

// CarbonEvents.cpp
bool IsLiveEventTarget(EventTargetRef target);

// InputEvents.cpp: delivers an event the dispatcher's own handlers left (the rules in CarbonEvents.h).
OSStatus DeliverDispatchedEvent(EventRef event);

// EventLoop.cpp
// Takes every input the backend has due now into the queue, without waiting and without firing timers;
// true when any came.
bool PumpReadyInput();
// The queued events in the order they would be received; the queue keeps its references.
size_t QueuedEventCount();
EventRef QueuedEventAt(size_t index);
// Takes event out of the queue and drops the queue's reference; nothing when it is not queued.
void DropQueuedEvent(EventRef event);
