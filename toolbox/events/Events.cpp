// Events.cpp - the classic Event Manager calls over the display backend's live state and the queue.
//
// Owns no state of its own.
#include "toolbox/events/Events.h"

#include "toolbox/events/EventsPrivate.h"

#include "toolbox/display/DisplayBackend.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int16_t kDragSlop = 2;   // pixels the pointer may wander before WaitMouseMoved calls it a move

uint32_t Ticks(EventTime seconds)
{
    // The half added before the floor rounds to the nearest tick, because sums of ticks held in
    // floating point can land just short: 2.9999 ticks becomes 3, where truncation would give 2.
    return uint32_t(std::floor(seconds * 60 + 0.5));
}

DisplayLiveInputRec Poll()
{
    PresentDrawnWindows();   // a tracking loop's feedback shows as it goes
    DisplayLiveInputRec live;
    DisplayReadLiveInput(&live);
    return live;
}

uint32_t UInt32Param(EventRef event, EventParamName name)
{
    // The status of the call is not looked at, so the 0 set here is what stands for a parameter
    // the call does not fill in.
    uint32_t value = 0;
    GetEventParameter(event, name, typeUInt32, nullptr, sizeof value, nullptr, &value);
    return value;
}

// The classic kind of event, nullEvent for one with none.
uint16_t ClassicKind(EventRef event)
{
    // Kind numbers repeat from one event class to another, so the class has to be settled before
    // the kind means anything.
    const uint32_t eventClass = GetEventClass(event), kind = GetEventKind(event);
    if (eventClass == kEventClassMouse)
        return kind == kEventMouseDown ? mouseDown : kind == kEventMouseUp ? mouseUp : nullEvent;
    if (eventClass == kEventClassKeyboard)
        return kind == kEventRawKeyDown ? keyDown : kind == kEventRawKeyUp ? keyUp : kind == kEventRawKeyRepeat ? autoKey
                                                                                                                : nullEvent;
    return nullEvent;
}

void NullRecord(EventRecord* record)
{
    const DisplayLiveInputRec live = Poll();
    *record = EventRecord{};
    record->what = nullEvent;
    record->when = Ticks(DisplayNow());
    record->where = live.where;
    // btnState has the inverse sense: it is set while the primary button is up. Only bit 0 of
    // buttons counts, so another button held alone still reads as up.
    record->modifiers = EventModifiers(live.modifiers | (live.buttons & 1 ? 0 : btnState));
}

// The first queued event of mask, taking due input in first.
EventRef FindQueued(uint16_t mask)
{
    // The event handed back is not retained; the queue's reference keeps it alive, so it must be
    // used before it is dropped.
    PumpReadyInput();
    for (size_t i = 0; i < QueuedEventCount(); i++) {
        EventRef event = QueuedEventAt(i);
        const uint16_t what = ClassicKind(event);
        // Without the nullEvent test, everyEvent (0xFFFF, bit 0 set) would match events that have
        // no classic kind. For keyDown, 3, the bit tested is 1 << 3 = 8, which is keyDownMask.
        if (what != nullEvent && (mask & (1u << what)))
            return event;
    }
    return nullptr;
}

bool MouseUpQueued()
{
    for (size_t i = 0; i < QueuedEventCount(); i++)
        if (ClassicKind(QueuedEventAt(i)) == mouseUp)
            return true;
    return false;
}

}   // namespace

uint32_t TickCount()
{
    // The record is discarded; the poll is made so that time moves on for a loop that only watches
    // the tick count.
    Poll();
    return Ticks(DisplayNow());
}

void Delay(uint32_t numTicks, uint32_t* finalTicks)
{
    // The sleep takes a point in time, not a length. Dividing by 60.0 keeps the fraction: 30 ticks
    // is 0.5 s, where integer division would give 0.
    DisplaySleep(DisplayNow() + numTicks / 60.0);
    if (finalTicks)
        *finalTicks = Ticks(DisplayNow());
}

void GetDateTime(uint32_t* secs)
{
    if (secs)
        *secs = DisplayDateTime();
}

Boolean Button()
{
    return Poll().buttons & 1;
}

Boolean StillDown()
{
    // A quick release and second press leave the button held in the live state, so the queued
    // release is what shows that the first press is over.
    return (Poll().buttons & 1) && !MouseUpQueued();
}

Boolean WaitMouseUp()
{
    if (StillDown())
        return true;
    // The live state can show the release before its event is queued. Taking input in first lets
    // the loop find it, so that it does not reach a later event loop as a stray mouseUp. Only the
    // first one goes; the release of a later click stays.
    PumpReadyInput();
    for (size_t i = 0; i < QueuedEventCount(); i++) {
        EventRef event = QueuedEventAt(i);
        if (ClassicKind(event) == mouseUp) {
            DropQueuedEvent(event);
            break;
        }
    }
    return false;
}

void GetGlobalMouse(Point* globalMouse)
{
    const DisplayLiveInputRec live = Poll();
    if (globalMouse)
        *globalMouse = live.where;
}

void GetMouse(Point* mouseLoc)
{
    GetGlobalMouse(mouseLoc);
    GrafPtr port = nullptr;
    GetPort(&port);
    if (mouseLoc && port)
        GlobalToLocal(mouseLoc);
}

void GetKeys(KeyMap theKeys)
{
    const DisplayLiveInputRec live = Poll();
    // KeyMap is an array type, so the parameter is really a pointer: it can be null, and the size
    // must come from the type.
    if (theKeys)
        std::memcpy(theKeys, live.keys, sizeof(KeyMap));
}

uint32_t GetCurrentKeyModifiers()
{
    return Poll().modifiers & (cmdKey | shiftKey | alphaLock | optionKey | controlKey);
}

Boolean WaitMouseMoved(Point initialGlobalMouse)
{
    for (;;) {
        const DisplayLiveInputRec live = Poll();
        // Each axis is judged alone: 2 across and 2 down is no move, 3 either way is. Movement is
        // tested before the button, so a poll showing both counts as a move.
        if (std::abs(live.where.h - initialGlobalMouse.h) > kDragSlop ||
            std::abs(live.where.v - initialGlobalMouse.v) > kDragSlop)
            return true;
        if (!(live.buttons & 1))
            return false;
    }
}

Boolean EventAvail(uint16_t eventMask, EventRecord* theEvent)
{
    // This poll is made even when an event is found, so time passes for a caller that keeps
    // peeking at the same one.
    Poll();
    EventRef event = FindQueued(eventMask);
    EventRecord record;
    if (!event || !ConvertEventRefToEventRecord(event, &record)) {
        NullRecord(&record);
        event = nullptr;
    }
    if (theEvent)
        *theEvent = record;
    return event != nullptr;
}

Boolean GetNextEvent(uint16_t eventMask, EventRecord* theEvent)
{
    EventRef event = FindQueued(eventMask);
    EventRecord record;
    if (!event || !ConvertEventRefToEventRecord(event, &record)) {
        NullRecord(&record);
        event = nullptr;
    }
    if (theEvent)
        *theEvent = record;
    // Dropped only after the record is filled, since the queue's reference may be the last one.
    // The event goes even when theEvent is null.
    if (event)
        DropQueuedEvent(event);
    return event != nullptr;
}

void FlushEvents(uint16_t whichMask, uint16_t stopMask)
{
    PumpReadyInput();
    for (size_t i = 0; i < QueuedEventCount();) {
        EventRef event = QueuedEventAt(i);
        const uint16_t what = ClassicKind(event);
        const uint16_t bit = uint16_t(1u << what);
        // The stop mask is tested first, so an event in both masks ends the flush and stays. With
        // everyEvent and mDownMask, a queue of keyDown, mouseDown, keyUp loses only the keyDown.
        // Events with no classic kind are stepped over and kept.
        if (what != nullEvent && (stopMask & bit))
            break;
        // Dropping moves the later events down one place, so i advances only when the event is
        // kept.
        if (what != nullEvent && (whichMask & bit))
            DropQueuedEvent(event);
        else
            i++;
    }
}

Boolean ConvertEventRefToEventRecord(EventRef inEvent, EventRecord* outEvent)
{
    if (!outEvent)
        return false;
    *outEvent = EventRecord{};
    const uint16_t what = inEvent ? ClassicKind(inEvent) : uint16_t(nullEvent);
    // The time is filled in even when the answer is false; a null inEvent gets the current time.
    outEvent->when = Ticks(inEvent ? GetEventTime(inEvent) : DisplayNow());
    if (what == nullEvent)
        return false;
    outEvent->what = what;
    EventModifiers modifiers = EventModifiers(UInt32Param(inEvent, kEventParamKeyModifiers));
    if (what == mouseDown || what == mouseUp) {
        GetEventParameter(inEvent, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof(Point), nullptr, &outEvent->where);
        if (what == mouseUp)
            modifiers |= btnState;
    } else {
        char charCode = 0;
        GetEventParameter(inEvent, kEventParamKeyMacCharCodes, typeChar, nullptr, 1, nullptr, &charCode);
        // Key code 0x24 with character 0x0D gives 0x240D. The uint8_t cast keeps a character above
        // 0x7F from being sign-extended over the key code where char is signed.
        outEvent->message = (UInt32Param(inEvent, kEventParamKeyCode) & 0xFF) << 8 | uint8_t(charCode);
        modifiers |= btnState;   // no button is part of a key event
    }
    outEvent->modifiers = modifiers;
    return true;
}

uint32_t GetDblTime()
{
    return DisplayGetUserSettings().doubleClickTicks;
}

uint32_t GetCaretTime()
{
    return DisplayGetUserSettings().caretBlinkTicks;
}

int16_t LMGetKeyThresh()
{
    return DisplayGetUserSettings().keyRepeatDelayTicks;
}

int16_t LMGetKeyRepThresh()
{
    return DisplayGetUserSettings().keyRepeatIntervalTicks;
}
