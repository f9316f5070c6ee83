// InputUtilities.cpp - modifier keys, interruption polls, rectangle buttons.
#include "framework/InputUtilities.h"

#include "framework/WindowState.h"
#include "toolbox/display/DisplayInput.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

// Answers questions about keys, clicks and ticks for code in the middle of long work. Both polls
// keep a tick count before which they take no new look. CommandPeriod also leaves its answer in
// IsCommandPeriod, which InterruptUpdate tests before anything in the queue. RectButton runs its
// own loop until the mouse button is up, and WaitToDraw spins until the tick count moves.
int16_t IsCommandPeriod = 0;

namespace {

constexpr uint32_t kPollTicks = 15;
constexpr uint32_t kCommandKeyCode = 55;
constexpr uint32_t kPeriodKeyCode = 47;

uint32_t gCommandPeriodLastTicks = 0;
uint32_t gInterruptLastTicks = 0;
uint16_t gInterruptEventMask = mDownMask | keyDownMask | autoKeyMask;   // 0x002A

}  // namespace

Boolean ShiftKey() { return (GetCurrentKeyModifiers() & shiftKey) != 0; }

Boolean OptKey() { return (GetCurrentKeyModifiers() & optionKey) != 0; }

Boolean CommandKey() { return (GetCurrentKeyModifiers() & cmdKey) != 0; }

uint16_t GetModKeys()
{
    KeyMap keys;
    GetKeys(keys);
    uint16_t mask = 0;
    // The key codes run in the same order as the modifier bits, so the shift is the code less 55:
    // control, code 59, gives 0x0100 << 4 = 0x1000.
    for (uint32_t code = 55; code <= 59; ++code)
        if (KeyMapHolds(keys, code))
            mask |= uint16_t(0x0100 << (code - 55));
    return mask;
}

Boolean CommandPeriod()
{
    uint32_t now = TickCount();
    if (now > gCommandPeriodLastTicks) {
        // A read at tick 100 sets the limit to 115, and since the comparison is strict the next
        // read comes at tick 116 or later.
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
    // This tests the noted answer, not the keyboard, so it holds until a later CommandPeriod call
    // finds the keys up.
    if (!window || IsCommandPeriod)
        return false;
    uint32_t now = TickCount();
    if (now <= gInterruptLastTicks)
        return false;
    gInterruptLastTicks = now + kPollTicks;

    // Every waiting click or key stops the redraw (those BreakRedrawCycle breaks for and command keys among
    // them) and stays queued for its window: the click is handled at once and the rest of the window is
    // drawn on a later pass, rather than the click being lost or the redraw standing still while it waits
    // for a second one.
    return EventAvail(gInterruptEventMask, nullptr);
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
        // Inverts only on a change, because a second InvertRect would undo the first.
        if (inside != inverted) {
            InvertRect(r);
            inverted = inside;
        }
        if (inside && repeat) {
            uint32_t now = TickCount();
            if (!called) {
                called = true;
                repeat(argument);
                // Both times are read after the call, so the time the procedure itself takes
                // counts toward neither the delay nor the pace.
                firstCall = lastCall = TickCount();
            } else if (now - firstCall >= uint32_t(LMGetKeyThresh()) &&
                       now - lastCall >= uint32_t(LMGetKeyRepThresh())) {
                repeat(argument);
                lastCall = TickCount();
            }
        }
        GetMouse(&mouse);
    } while (StillDown());
    // The last position read decides the answer. The inversion still reflects the position one
    // pass earlier, so inverted, and not releasedInside, tells whether the rectangle must be
    // turned back.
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
