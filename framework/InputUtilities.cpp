// InputUtilities.cpp - modifier keys, interruption polls, rectangle buttons.
#include "framework/InputUtilities.h"

#include "framework/WindowState.h"
#include "toolbox/display/DisplayInput.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

int16_t IsCommandPeriod = 0;

namespace {

constexpr uint32_t kPollTicks = 15;
constexpr uint32_t kInterruptWaitTicks = 120;
constexpr uint32_t kCommandKeyCode = 55;
constexpr uint32_t kPeriodKeyCode = 47;

uint32_t gCommandPeriodLastTicks = 0;
uint32_t gInterruptLastTicks = 0;
uint16_t gInterruptEventMask = mDownMask | keyDownMask | autoKeyMask;   // 0x002A

struct NewEventQuery {
    uint16_t mask;
    EventTime after;
};

// A queued event of the query's kinds posted after its time.
Boolean IsNewEventOfMask(EventRef event, void* data)
{
    const NewEventQuery* query = static_cast<const NewEventQuery*>(data);
    EventRecord record;
    if (!ConvertEventRefToEventRecord(event, &record) || record.what == nullEvent)
        return false;
    return (query->mask & (1u << record.what)) && GetEventTime(event) > query->after;
}

}  // namespace

Boolean ShiftKey() { return (GetCurrentKeyModifiers() & shiftKey) != 0; }

Boolean OptKey() { return (GetCurrentKeyModifiers() & optionKey) != 0; }

Boolean CommandKey() { return (GetCurrentKeyModifiers() & cmdKey) != 0; }

uint16_t GetModKeys()
{
    KeyMap keys;
    GetKeys(keys);
    uint16_t mask = 0;
    for (uint32_t code = 55; code <= 59; ++code)
        if (KeyMapHolds(keys, code))
            mask |= uint16_t(0x0100 << (code - 55));
    return mask;
}

Boolean CommandPeriod()
{
    uint32_t now = TickCount();
    if (now > gCommandPeriodLastTicks) {
        gCommandPeriodLastTicks = now + kPollTicks;
        KeyMap keys;
        GetKeys(keys);
        IsCommandPeriod = KeyMapHolds(keys, kCommandKeyCode) && KeyMapHolds(keys, kPeriodKeyCode);
    }
    return IsCommandPeriod != 0;
}

Boolean BreakRedrawCycle(const EventRecord* event, DocWindow window)
{
    if (event->where.v < GetMBarHeight() + 1)
        return true;
    WStateHandle state = GetWindowState(window);
    if (state && (**state).currentTool != 0)
        return true;
    Rect structure;
    if (GetWindowBounds(window, kWindowStructureRgn, &structure) != noErr)
        return true;
    structure.right = int16_t(structure.right - 15);
    structure.bottom = int16_t(structure.bottom - 15);
    if (!PtInRect(event->where, &structure))
        return true;
    WindowRef other = 0;
    WindowPartCode part = FindWindow(event->where, &other);
    return part != inDesk && part != inMenuBar && other && other != window;
}

Boolean InterruptUpdate(DocWindow window)
{
    if (!window || IsCommandPeriod)
        return false;
    uint32_t now = TickCount();
    if (now <= gInterruptLastTicks)
        return false;
    gInterruptLastTicks = now + kPollTicks;

    EventRecord waiting;
    if (!EventAvail(gInterruptEventMask, &waiting))
        return false;
    if (waiting.what == mouseDown && BreakRedrawCycle(&waiting, window))
        return true;
    if (waiting.what == keyDown && (waiting.modifiers & cmdKey))
        return true;

    // A click on the window being redrawn is dropped; typed keys stay for their window. Only an event
    // that arrives after this look interrupts.
    FlushEvents(mDownMask, 0);
    NewEventQuery query = {gInterruptEventMask, GetCurrentEventTime()};
    gInterruptLastTicks = TickCount();
    const uint32_t until = gInterruptLastTicks + kInterruptWaitTicks;
    while (TickCount() < until) {
        EventAvail(gInterruptEventMask, nullptr);   // takes in input that has come due
        if (FindSpecificEventInQueue(GetMainEventQueue(), IsNewEventOfMask, &query))
            return true;
    }
    return false;
}

int16_t RectButton(Point where, const Rect* r, RectButtonRepeatProc repeat, int16_t argument)
{
    if (!PtInRect(where, r))
        return 0;
    bool inverted = false;
    bool called = false;
    uint32_t firstCall = 0;
    uint32_t lastCall = 0;
    Point mouse = where;
    do {
        bool inside = PtInRect(mouse, r) != 0;
        if (inside != inverted) {
            InvertRect(r);
            inverted = inside;
        }
        if (inside && repeat) {
            uint32_t now = TickCount();
            if (!called) {
                called = true;
                repeat(argument);
                firstCall = lastCall = TickCount();
            } else if (now - firstCall >= uint32_t(LMGetKeyThresh()) &&
                       now - lastCall >= uint32_t(LMGetKeyRepThresh())) {
                repeat(argument);
                lastCall = TickCount();
            }
        }
        GetMouse(&mouse);
    } while (StillDown());
    bool releasedInside = PtInRect(mouse, r) != 0;
    if (inverted)
        InvertRect(r);
    PenNormal();
    if (repeat)
        return 2;
    return releasedInside ? 2 : 1;
}

uint32_t WaitToDraw(int16_t)
{
    uint32_t start = TickCount();
    uint32_t now;
    while ((now = TickCount()) == start) {
    }
    return now;
}
