// InputUtilities.h - the modifier keys, the command-period and redraw-interruption polls, buttons drawn as
// rectangles, and waiting for the next tick.
//
// The polls are called between the elements of long redraws and computations: between polls each costs
// one tick-count read and a comparison, and each looks at the keyboard or the event queue at most once
// every 15 ticks.
#pragma once

#include "core/DocList.h"
#include "toolbox/events/Events.h"

#include <cstdint>

// Modifier masks use the Event Manager's bits: 0x0100 command, 0x0200 shift, 0x0400 caps lock, 0x0800
// option, 0x1000 control.
Boolean ShiftKey();     // from the current key modifiers
Boolean OptKey();
Boolean CommandKey();
// The modifier mask read from the keyboard map (key codes 55 command, 56 shift, 57 caps lock, 58 option,
// 59 control); the bits are independent, so control and shift give 0x1200.
uint16_t GetModKeys();

// The last answer of CommandPeriod.
extern int16_t IsCommandPeriod;
// True while command and period (key codes 55 and 47) are both down. The keyboard is read only when the
// tick count has passed the time noted at the last read plus 15; in between the last answer stands.
Boolean CommandPeriod();

// True when the redraw of window should stop early. False at once for no window, while a command-period
// is noted, and within 15 ticks of the last look. Otherwise it peeks at the waiting mouse-downs, key-downs
// and auto-keys without taking them: any one interrupts, and it stays queued for its window.
Boolean InterruptUpdate(DocWindow window);
// True when the waiting mouse-down should interrupt window's redraw: it is in the menu bar, the window's
// drawing tool is not the selection tool, it is outside the window's structure less 15 pixels at the
// right and bottom (the grow corner), or it falls on a part of another window.
Boolean BreakRedrawCycle(const EventRecord* event, DocWindow window);

// A procedure RectButton repeats while the button is held inside its rectangle.
using RectButtonRepeatProc = void (*)(int16_t argument);
// Tracks a rectangle drawn as a button from a mouse-down at where (local): the rectangle is inverted
// exactly while the mouse is inside it; with a repeat procedure, it is called once on entry and again at
// the key-repeat pace once the key-repeat delay has passed. Answers 0 when where is not in r; 2 with a
// repeat procedure; else 2 when released inside and 1 when outside.
int16_t RectButton(Point where, const Rect* r, RectButtonRepeatProc repeat, int16_t argument);

// Waits until the tick count changes and answers the new count.
uint32_t WaitToDraw(int16_t ignored = 0);
