// WindowEvents.h - the window event bridge: the one event handler every program window carries, which
// turns window, control and mouse events into class messages, and the update, activation, zoom and
// click routines the same layer offers outside events.
//
// | function / global                          | status | built by |
// |--------------------------------------------|--------|----------|
// | ClickRec, ScrollRec                        | built  |          |
// | HandleWindowEvents, the event lists        | built  |          |
// | UpdateWindow, SaveGlobals, RestoreGlobals  | built  |          |
// | ActivateTheWindow, DoZoom, AltMouseDown    | built  |          |
// | ClickProc, WindowIdleTimer                 | built  |          |
//
// A choice in the font panel (its selection event) becomes an attribute change of the current document
// window (kMsgSetAttributes: font, size and style); the event is left unhandled for others to see.
#pragma once

#include "core/DocList.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"

#pragma pack(push, 2)
// The data of the mouse messages 4, 5, 6, 16, 96 and 131.
struct ClickRec {
    Point where;                  // global (message 16: already local)
    uint16_t modifiers;
    uint32_t when;                // ticks
    DocWindow window;
    uint32_t clickCount;          // 2 and up: a double click
    EventRecord event;            // a classic mouse-down record: what 1, when and where as above
    uint8_t noTrack;
    uint8_t reserved;
};
static_assert(sizeof(ClickRec) == 36);
static_assert(offsetof(ClickRec, when) == 6 && offsetof(ClickRec, window) == 10 &&
              offsetof(ClickRec, event) == 18 && offsetof(ClickRec, noTrack) == 34);
#pragma pack(pop)

// The data of message 17 (kMsgScroll).
struct ScrollRec {
    DocWindow window;
    Point point;                  // the mouse point of a scroll-wheel request
    int16_t direction;            // ScrollDirection
    ControlRef control;           // the scroll bar being tracked, or 0
};

// Scroll directions.
enum : int16_t { kScrollUp = 1, kScrollDown = 2, kScrollLeft = 3, kScrollRight = 4 };

// Zoom parts sent with kMsgZoom.
enum : int16_t { kZoomPartIn = 7, kZoomPartOut = 8 };

// Tick time and place of the last click delivered.
extern uint32_t LastMouseClick;
extern Point LastMouseLoc;
// A modal operation runs: no document switching.
extern int16_t LockOut;
// The window updates are limited to, or 0.
extern DocWindow UpdateOnly;
// The floating palettes that follow document activation, 0 when not made.
extern DocWindow TheTemplateFloater;
extern DocWindow AppDataWindow;
// Set while the progress thermometer runs a modal loop.
extern Boolean ICLInProgress;

// The event lists a window's handler is installed with: the standard list (16 pairs: a press on the
// content away from every control reaches the class as a click); the dialog list,
// the first 8 pairs of kDialogWindowEvents; the list of dialog 8006, all 9 (the dialog list and mouse
// moved).
constexpr uint32_t kStandardEventCount = 16;
extern const EventTypeSpec kStandardWindowEvents[kStandardEventCount];
extern const EventTypeSpec kDialogWindowEvents[9];
constexpr uint32_t kDialogEventCount = 8;
constexpr uint32_t kDialog8006EventCount = 9;

// The window's handler (user data: the window). noErr when it handled the event, eventNotHandledErr
// otherwise.
OSStatus HandleWindowEvents(EventHandlerCallRef call, EventRef event, void* userData);
// Draws a table window (inEvent 1: inside the draw-content event, no BeginUpdate/EndUpdate); 1 for a
// table window, 0 otherwise.
int16_t UpdateWindow(DocWindow window, int16_t inEvent);
void SaveGlobals(DocWindow* slot);
void RestoreGlobals(const DocWindow* slot);
// message 7 (activate) or 8 (deactivate): the class's answer, 0 for a window not in the table.
int16_t ActivateTheWindow(DocWindow window, int16_t message, int32_t unused);
// The default zoom; the part is decided here. Answers the class's answer to message 15.
int16_t DoZoom(DocWindow window, int16_t part);
// The mouse-down path of modal loops.
void AltMouseDown(const EventRecord* event);
// Sends message 4 with a ClickRec built from a classic event when the window has a state record.
void ClickProc(DocWindow window, const EventRecord* event);
// An event-loop timer procedure (user data: the window) sending message 18; no window arms one.
void WindowIdleTimer(EventLoopTimerRef timer, void* userData);
