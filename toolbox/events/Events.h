// Events.h - the classic Event Manager calls: the tick clock, Delay, the live mouse and keyboard
// (Button, StillDown, GetMouse, GetKeys, modifiers), classic event records read from the queue
// (EventAvail, GetNextEvent, FlushEvents), and the user's timing settings.
//
// Every call that reads live state is a poll of the display backend (DisplayReadLiveInput): the headless
// backend moves its clock one tick and plays one step of a scripted gesture there, so a loop that spins
// on these calls sees time pass and the gesture go on, and ends.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/events/CarbonEvents.h"

#include <cstdint>

// Classic event kinds (EventRecord.what) and their mask bits (1 << what).
enum : uint16_t {
    nullEvent = 0,
    mouseDown = 1,
    mouseUp = 2,
    keyDown = 3,
    keyUp = 4,
    autoKey = 5,
    updateEvt = 6,
    activateEvt = 8,
    osEvt = 15,
};
enum : uint16_t {
    mDownMask = 1 << mouseDown,     // 0x0002
    mUpMask = 1 << mouseUp,         // 0x0004
    keyDownMask = 1 << keyDown,     // 0x0008
    keyUpMask = 1 << keyUp,         // 0x0010
    autoKeyMask = 1 << autoKey,     // 0x0020
    updateMask = 1 << updateEvt,
    activMask = 1 << activateEvt,
    everyEvent = 0xFFFF,
};
enum : uint32_t { charCodeMask = 0x000000FF, keyCodeMask = 0x0000FF00 };

#pragma pack(push, 2)
struct EventRecord {
    uint16_t what;
    uint32_t message;     // keys: key code << 8 | character; others 0
    uint32_t when;        // ticks
    Point where;          // global
    EventModifiers modifiers;   // with btnState while the button is up
};
#pragma pack(pop)
static_assert(sizeof(EventRecord) == 16);

// Ticks (sixtieths of a second) since start-up on the backend's clock: seconds x 60, rounded. A poll.
uint32_t TickCount();
// Waits numTicks ticks, taking no input; *finalTicks (when given) the tick count after.
void Delay(uint32_t numTicks, uint32_t* finalTicks);
// Seconds since midnight, 1 January 1904, local time, from the display backend's clock (headless: moving
// with its virtual clock).
void GetDateTime(uint32_t* secs);

// Polls. The pointer is global for GetGlobalMouse, in the current port's local coordinates for GetMouse.
Boolean Button();      // the primary button is held
// The primary button is held and its release is not yet waiting in the queue.
Boolean StillDown();
// StillDown; when it answers false, the release waiting in the queue is taken out of it.
Boolean WaitMouseUp();
void GetMouse(Point* mouseLoc);
void GetGlobalMouse(Point* globalMouse);
void GetKeys(KeyMap theKeys);
uint32_t GetCurrentKeyModifiers();   // cmdKey, shiftKey, alphaLock, optionKey, controlKey bits
// True once the pointer moves more than two pixels either way from initialGlobalMouse while the button
// is held; false when the button is released first.
Boolean WaitMouseMoved(Point initialGlobalMouse);

// The first queued event of eventMask as a classic record, left in the queue; false (and a null event
// with the live pointer and modifiers) when there is none. Input due now is taken into the queue first.
Boolean EventAvail(uint16_t eventMask, EventRecord* theEvent);
// The same, taking the event out of the queue (it is not dispatched). Never waits.
Boolean GetNextEvent(uint16_t eventMask, EventRecord* theEvent);
// Takes the queued events of whichMask out of the queue, up to the first event of stopMask.
void FlushEvents(uint16_t whichMask, uint16_t stopMask);
// The classic record of a mouse or keyboard event; false (a null event) for other events.
Boolean ConvertEventRefToEventRecord(EventRef inEvent, EventRecord* outEvent);

// The user's timing settings, ticks, as the display backend reads them from the desktop (headless: the
// defaults given).
uint32_t GetDblTime();      // the longest time between the clicks of a double click: 30
uint32_t GetCaretTime();    // the caret's blink half-period: 32
int16_t LMGetKeyThresh();   // the delay before a held key repeats: 24
int16_t LMGetKeyRepThresh();   // the time between repeats: 6
