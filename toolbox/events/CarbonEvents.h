// CarbonEvents.h - events with a class, a kind and typed parameters; handlers installed on targets; the
// event queue, the dispatcher, event-loop timers and the loops that run on them (application, nested,
// application-modal).
//
// Targets form a chain: a control's target passes what its handlers leave to its window's target, a
// window's target to the application's. Sending an event to a target calls that target's handlers, the
// one installed last first, for every handler whose type list holds the event's class and kind; a
// handler answering eventNotHandledErr passes the event on (to the next handler, then up the chain);
// any other answer ends the send and is its result. An event nobody takes answers eventNotHandledErr.
// CallNextEventHandler, from inside a handler, runs the rest of the chain at once and answers its result;
// the calling handler's own answer then ends the send, whatever it is, so no handler runs twice.
// A handler may remove handlers or dispose of targets (its own included) while a send runs: what was
// removed is skipped from then on.
//
// Events are reference-counted working objects (never stored in records): CreateEvent gives one
// reference, ReleaseEvent drops one. Parameters are copied bytes keyed by name, each with its type.
//
// Input from the display backend becomes events when a loop receives it (ReceiveNextEvent): each is
// queued with the target it is for (kEventParamPostTarget: the window's target, or the application's),
// and a loop sends what it receives to the dispatcher target, whose standard handler, installed first,
// delivers it there:
//  - a press of the secondary button is a contextual click: kEventWindowContextualMenuSelect (78) to the
//    window, then, if nobody takes that, the mouse-down itself;
//  - a raw key down nobody takes becomes kEventTextInputUnicodeForKeyEvent with the key's text (a key that
//    types nothing, its control character: 0x1C to 0x1F for the arrows, 0x08 for Delete ...) and the raw
//    event ('tske');
//  - a press on a title of the menu bar tracks it (MenuSelect), and a key with command that is an item's
//    equivalent (MenuKeyWithModifiers, enabled now or not) becomes that item's command, before any window
//    hears them (also inside an application-modal loop, where the menus offer only what its window
//    handles); the command's update-status pass decides whether the item takes it;
//  - a command from a menu (a menu pick by id) names the bar's item with that id and goes to the user
//    focus as the Menu Manager sends commands (SendMenuCommandEvent): an update-status pass
//    (kEventCommandUpdateStatus), then processed unless that pass disabled the item;
//  - a window-manager move or resize (kEventWindowBoundsChanged from the display) is first applied to the
//    window record (PlaceWindowFromDisplay: structure, content and port), then the window hears it with
//    the attributes of what changed; a size the toolbox cannot take puts the native window back instead;
//  - the desktop's quit request is kEventAppQuit to the application; when nobody takes it (nor a command
//    'quit'), the application's quit Apple event {'aevt', 'quit'} is sent when a handler for it is
//    installed (it decides whether to end the loop), else the application loop ends;
//  - the desktop's request to open documents is kEventAppleEvent to the application, with the Apple event
//    it stands for (kEventParamAEEventClass 'aevt', kEventParamAEEventID 'odoc', or 'oapp' when the request
//    names no document) and the request's id (kEventParamDirectObject, typeUInt32) whose paths
//    DisplayTakeOpenRequest gives; another program taking the clipboard is no event: the scrap takes it
//    (ScrapTakeDesktopClipboard);
//  - files another program dropped on a window are kEventDesktopFilesDropped ({'drop', 1}) to that window,
//    with the point (kEventParamMouseLocation, global), the keys held (kEventParamKeyModifiers) and the
//    request's id (kEventParamDirectObject, typeUInt32) whose paths DisplayTakeOpenRequest gives; when
//    nobody takes it the drop becomes the Drag Manager's (DragReceiveDesktopFiles, toolbox/drag); inside
//    an application-modal loop it is refused with a beep, its paths taken; text dropped is
//    kEventDesktopTextDropped ({'drop', 2}) in the same way, its bytes DisplayTakeDroppedText's
//    (DragReceiveDesktopText), and data dropped (a picture, a PDF document, a movie) kEventDesktopDataDropped
//    ({'drop', 3}), its kind and bytes DisplayTakeDroppedData's (DragReceiveDesktopData);
//  - a mouse move over a window is followed by kEventWindowCursorChange to that window (the mouse location,
//    global, and the modifiers), where a handler sets the cursor; nobody taking it leaves the cursor be;
//  - while an application-modal loop runs, presses and keys for other windows (and for none) are refused
//    with a beep, and other mouse input for them is dropped.
//
// Main thread only.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/display/DisplayInput.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef

#include <cstdint>

struct OpaqueEventRef;
using EventRef = OpaqueEventRef*;
struct OpaqueEventTargetRef;
using EventTargetRef = OpaqueEventTargetRef*;
struct OpaqueEventHandlerRef;
using EventHandlerRef = OpaqueEventHandlerRef*;
struct OpaqueEventHandlerCallRef;
using EventHandlerCallRef = OpaqueEventHandlerCallRef*;

using EventParamName = OSType;
using EventParamType = OSType;
using EventAttributes = uint32_t;
using ControlRef = uint32_t;        // a toolbox control reference (32-bit id); 0 = none

enum : OSStatus {
    eventNotHandledErr = -9874,
    eventParameterNotFoundErr = -9870,
    eventLoopTimedOutErr = -9875,    // ReceiveNextEvent: the time ran out with no event
    eventLoopQuitErr = -9876,        // the loop was quit, or could not run (no such window, input ran out)
    eventNotInQueueErr = -9877,
    eventAlreadyPostedErr = -9860,
};

// Event classes and kinds.
enum : uint32_t {
    kEventClassMouse = FOUR_CHAR_CODE("mous"),
    kEventClassKeyboard = FOUR_CHAR_CODE("keyb"),
    kEventClassTextInput = FOUR_CHAR_CODE("text"),
    kEventClassApplication = FOUR_CHAR_CODE("appl"),
    kEventClassWindow = FOUR_CHAR_CODE("wind"),
    kEventClassCommand = FOUR_CHAR_CODE("cmds"),
    kEventClassMenu = FOUR_CHAR_CODE("menu"),
    kEventClassAppleEvent = FOUR_CHAR_CODE("eppc"),
    kEventClassDesktopDrop = FOUR_CHAR_CODE("drop"),   // files dropped from the desktop

    kEventMouseDown = 1,
    kEventMouseUp = 2,
    kEventMouseMoved = 5,
    kEventMouseDragged = 6,
    kEventMouseWheelMoved = 10,

    kEventRawKeyDown = 1,
    kEventRawKeyRepeat = 2,
    kEventRawKeyUp = 3,
    kEventRawKeyModifiersChanged = 4,

    kEventTextInputUnicodeForKeyEvent = 2,

    kEventAppActivated = 1,
    kEventAppDeactivated = 2,
    kEventAppQuit = 3,
    kEventAppAvailableWindowBoundsChanged = 110,   // the screens changed: the device list is read again

    kEventWindowUpdate = 1,
    kEventWindowDrawContent = 2,
    kEventWindowActivated = 5,
    kEventWindowDeactivated = 6,
    kEventWindowShown = 24,
    kEventWindowHidden = 25,
    kEventWindowBoundsChanging = 26,   // kEventParamAttributes, original, previous and current bounds
    kEventWindowBoundsChanged = 27,
    kEventWindowCursorChange = 40,     // the mouse moved over the window: its cursor is to be set
    kEventWindowClose = 72,
    kEventWindowZoom = 75,
    kEventWindowZoomed = 76,
    kEventWindowContextualMenuSelect = 78,
    kEventWindowGetIdealSize = 80,     // a handler stores kEventParamDimensions (typeQDPoint, v = height)
    kEventWindowHandleActivate = 91,
    kEventWindowHandleDeactivate = 92,

    kEventCommandProcess = 1,
    kEventCommandUpdateStatus = 2,

    kEventAppleEvent = 1,
    kEventExternalAppleEvents = 2,   // ours: events of other programs wait (AEProcessExternalEvents)

    kEventDesktopFilesDropped = 1,
    kEventDesktopTextDropped = 2,
    kEventDesktopDataDropped = 3,
};


// Parameter names and types.
enum : uint32_t {
    kEventParamDirectObject = FOUR_CHAR_CODE("----"),
    kEventParamAEEventClass = FOUR_CHAR_CODE("eclz"),    // typeType: the Apple event's class ('aevt')
    kEventParamAEEventID = FOUR_CHAR_CODE("evid"),       // typeType: the Apple event's id ('odoc', 'oapp')
    kEventParamMouseLocation = FOUR_CHAR_CODE("mloc"),   // typeQDPoint, global coordinates
    kEventParamClickCount = FOUR_CHAR_CODE("ccnt"),      // typeUInt32
    kEventParamKeyModifiers = FOUR_CHAR_CODE("kmod"),    // typeUInt32 (EventModifiers in the low bits)
    kEventParamKeyCode = FOUR_CHAR_CODE("kcod"),         // typeUInt32, Mac virtual key code
    kEventParamKeyMacCharCodes = FOUR_CHAR_CODE("kchr"), // typeChar
    kEventParamWindowRef = FOUR_CHAR_CODE("wind"),       // typeWindowRef
    kEventParamAttributes = FOUR_CHAR_CODE("attr"),      // typeUInt32
    kEventParamOriginalBounds = FOUR_CHAR_CODE("obnd"),  // typeQDRectangle, global content bounds
    kEventParamPreviousBounds = FOUR_CHAR_CODE("prbn"),  // typeQDRectangle
    kEventParamCurrentBounds = FOUR_CHAR_CODE("crct"),   // typeQDRectangle; bounds-changing: may be rewritten
    kEventParamDimensions = FOUR_CHAR_CODE("dims"),      // typeQDPoint (v height, h width)
    kEventParamWindowPartCode = FOUR_CHAR_CODE("wpar"),  // typeWindowPartCode
    kEventParamMouseButton = FOUR_CHAR_CODE("mbtn"),     // typeMouseButton: 1 primary, 2 secondary, 3 middle
    kEventParamMouseWheelAxis = FOUR_CHAR_CODE("mwax"),  // typeMouseWheelAxis: 0 horizontal, 1 vertical
    kEventParamMouseWheelDelta = FOUR_CHAR_CODE("mwdl"), // typeSInt32, lines; positive up or left
    kEventParamKeyUnicodes = FOUR_CHAR_CODE("kuni"),     // typeUnicodeText, the key's characters
    kEventParamTextInputSendText = FOUR_CHAR_CODE("tstx"),          // typeUnicodeText
    kEventParamTextInputSendKeyboardEvent = FOUR_CHAR_CODE("tske"), // typeEventRef, the raw key event
    kEventParamPostTarget = FOUR_CHAR_CODE("ptrg"),      // typeEventTargetRef: where the dispatcher sends it

    typeQDPoint = FOUR_CHAR_CODE("QDpt"),
    typeQDRectangle = FOUR_CHAR_CODE("qdrt"),
    typeUInt32 = FOUR_CHAR_CODE("magn"),
    typeSInt32 = FOUR_CHAR_CODE("long"),
    typeChar = FOUR_CHAR_CODE("TEXT"),
    typeUnicodeText = FOUR_CHAR_CODE("utxt"),   // UTF-16 code units, host order
    typeMouseButton = FOUR_CHAR_CODE("mbtn"),   // uint16_t
    typeMouseWheelAxis = FOUR_CHAR_CODE("mwax"),   // uint16_t
    typeEventRef = FOUR_CHAR_CODE("evrf"),
    typeEventTargetRef = FOUR_CHAR_CODE("etrg"),
    typeWindowRef = FOUR_CHAR_CODE("wind"),
    typeWindowPartCode = FOUR_CHAR_CODE("wpar"),   // a 16-bit WindowPartCode
    typeHICommand = FOUR_CHAR_CODE("hcmd"),
    typeType = FOUR_CHAR_CODE("type"),       // an OSType
    typeWildCard = FOUR_CHAR_CODE("****"),   // GetEventParameter: any type
};

// kEventParamAttributes of the bounds events: why the bounds change.
enum : uint32_t {
    kWindowBoundsChangeUserDrag = 1u << 0,     // the user drags the window by its title bar
    kWindowBoundsChangeUserResize = 1u << 1,
    kWindowBoundsChangeSizeChanged = 1u << 2,
    kWindowBoundsChangeOriginChanged = 1u << 3,
    kWindowBoundsChangeZoom = 1u << 4,
};

// The direct object of a command event (kEventClassCommand, kEventCommandProcess).
struct HICommand {
    uint32_t attributes;   // kHICommandFrom... bits
    uint32_t commandID;    // four-character command
    struct {
        MenuRef menuRef;
        MenuItemIndex menuItemIndex;
    } menu;                // the item chosen, for commands from menus
};
enum : uint32_t {
    kHICommandFromMenu = 1,
    kHICommandFromControl = 2,
    kHICommandFromWindow = 4,
};
enum : uint32_t { kHICommandQuit = FOUR_CHAR_CODE("quit") };

struct EventTypeSpec {
    uint32_t eventClass;
    uint32_t eventKind;
};

using EventHandlerProcPtr = OSStatus (*)(EventHandlerCallRef inHandlerCallRef, EventRef inEvent, void* inUserData);
using EventHandlerUPP = EventHandlerProcPtr;
inline EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr proc) { return proc; }
inline void DisposeEventHandlerUPP(EventHandlerUPP) {}

// ---- Events ---------------------------------------------------------------------------------------------
// inWhen 0: now (GetCurrentEventTime).
OSStatus CreateEvent(void* allocator, uint32_t inClassID, uint32_t inKind, EventTime inWhen,
                     EventAttributes inAttributes, EventRef* outEvent);
EventRef RetainEvent(EventRef inEvent);
void ReleaseEvent(EventRef inEvent);
uint32_t GetEventClass(EventRef inEvent);
uint32_t GetEventKind(EventRef inEvent);
EventTime GetEventTime(EventRef inEvent);
EventTime GetCurrentEventTime();   // the display backend's clock
// Stores a copy of inSize bytes under inName with type inType, replacing an earlier value of that name.
OSStatus SetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inType, uint32_t inSize,
                           const void* inPtr);
// Copies at most inBufferSize bytes of the named parameter into outData (which may be null to ask only its
// size and type). inDesiredType must be the stored type or typeWildCard: no coercion is done
// (errAECoercionFail -1700 otherwise). eventParameterNotFoundErr when the event has no such parameter.
OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, uint32_t inBufferSize, uint32_t* outActualSize,
                           void* outData);

// ---- Targets and handlers -------------------------------------------------------------------------------
EventTargetRef GetApplicationEventTarget();
// The targets of windows and controls belong to those objects (toolbox/windows, toolbox/controls); they
// make theirs with NewEventTarget and dispose of it (and every handler on it) with DisposeEventTarget.
EventTargetRef NewEventTarget(EventTargetRef parent);   // parent: where unhandled events go (null: nowhere)
// Moves target under another parent (a control moved to another window); paramErr for a dead target or one
// that parent already passes to (the chain must not loop).
OSStatus SetEventTargetParent(EventTargetRef target, EventTargetRef parent);
void DisposeEventTarget(EventTargetRef target);

OSStatus InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler, uint32_t inNumTypes,
                             const EventTypeSpec* inList, void* inUserData, EventHandlerRef* outRef);
OSStatus RemoveEventHandler(EventHandlerRef inHandlerRef);
inline OSStatus InstallApplicationEventHandler(EventHandlerUPP h, uint32_t n, const EventTypeSpec* list,
                                               void* userData, EventHandlerRef* outRef)
{
    return InstallEventHandler(GetApplicationEventTarget(), h, n, list, userData, outRef);
}
// InstallWindowEventHandler and InstallControlEventHandler are in toolbox/windows and toolbox/controls.

OSStatus SendEventToEventTarget(EventRef inEvent, EventTargetRef inTarget);
// kEventTargetDontPropagate: only inTarget's own handlers hear the event, none up its chain.
enum : uint32_t { kEventTargetDontPropagate = 1u << 0 };
OSStatus SendEventToEventTargetWithOptions(EventRef inEvent, EventTargetRef inTarget, uint32_t inOptions);
inline OSStatus SendEventToApplication(EventRef inEvent)
{
    return SendEventToEventTarget(inEvent, GetApplicationEventTarget());
}
OSStatus CallNextEventHandler(EventHandlerCallRef inCallRef, EventRef inEvent);

// Makes and sends a command event (kEventClassCommand, kEventCommandProcess) whose direct object is
// command, to target; answers the send's result (paramErr for a null command or target).
OSStatus ProcessHICommandToTarget(const HICommand* command, EventTargetRef target);

// ---- The queue and the dispatcher ----------------------------------------------------------------------
// One queue, the main thread's. Events wait in it by priority (high first), then in the order posted.
struct OpaqueEventQueueRef;
using EventQueueRef = OpaqueEventQueueRef*;
using EventPriority = int16_t;
enum : EventPriority { kEventPriorityLow = 0, kEventPriorityStandard = 1, kEventPriorityHigh = 2 };

EventQueueRef GetMainEventQueue();
EventQueueRef GetCurrentEventQueue();   // the main queue
// The queue keeps a reference until the event is received or flushed. eventAlreadyPostedErr when the event
// is queued already; paramErr for a bad queue, event or priority.
OSStatus PostEventToQueue(EventQueueRef inQueue, EventRef inEvent, EventPriority inPriority);
OSStatus RemoveEventFromQueue(EventQueueRef inQueue, EventRef inEvent);   // eventNotInQueueErr
OSStatus FlushEventQueue(EventQueueRef inQueue);
OSStatus FlushEventsMatchingListFromQueue(EventQueueRef inQueue, uint32_t inNumTypes, const EventTypeSpec* inList);
uint32_t GetNumEventsInQueue(EventQueueRef inQueue);
// The first queued event, in queue order, for which the comparator answers true; it stays queued (the
// queue's reference is the only one). Null when none does, or for a bad queue or comparator.
using EventComparatorProcPtr = Boolean (*)(EventRef inEvent, void* inCompareData);
using EventComparatorUPP = EventComparatorProcPtr;
EventRef FindSpecificEventInQueue(EventQueueRef inQueue, EventComparatorUPP inComparator, void* inCompareData);

// Waits up to inTimeout seconds (kEventDurationForever: no limit; kEventDurationNoWait: none) for an
// event of one of the types listed (inNumTypes 0: any), taking input from the display backend and firing
// due timers meanwhile. With inPullEvent the event leaves the queue and the caller owns a reference (it
// releases it); else it stays queued and the queue's reference is the only one. Answers noErr,
// eventLoopTimedOutErr when the time ran out, or eventLoopQuitErr when no input can ever come (headless:
// the script is over).
OSStatus ReceiveNextEvent(uint32_t inNumTypes, const EventTypeSpec* inList, EventTime inTimeout,
                          Boolean inPullEvent, EventRef* outEvent);
// The target loops send received events to; its standard handler (above) delivers them.
EventTargetRef GetEventDispatcherTarget();

// ---- Event-loop timers ----------------------------------------------------------------------------------
// Timers fire on the main thread between events, inside whatever loop is waiting (the application loop,
// nested loops, modal loops, ReceiveNextEvent), never during a handler's own work.
struct OpaqueEventLoopRef;
using EventLoopRef = OpaqueEventLoopRef*;
struct OpaqueEventLoopTimerRef;
using EventLoopTimerRef = OpaqueEventLoopTimerRef*;
using EventTimerInterval = double;   // seconds
using EventLoopTimerProcPtr = void (*)(EventLoopTimerRef inTimer, void* inUserData);
using EventLoopTimerUPP = EventLoopTimerProcPtr;
inline EventLoopTimerUPP NewEventLoopTimerUPP(EventLoopTimerProcPtr proc) { return proc; }
inline void DisposeEventLoopTimerUPP(EventLoopTimerUPP) {}

EventLoopRef GetMainEventLoop();
EventLoopRef GetCurrentEventLoop();   // the main loop
// First fires inFireDelay seconds from now (kEventDurationForever: not until
// SetEventLoopTimerNextFireTime), then every inInterval seconds (0: once). A timer late by more than its
// interval fires once, not once per interval missed.
OSStatus InstallEventLoopTimer(EventLoopRef inEventLoop, EventTimerInterval inFireDelay,
                               EventTimerInterval inInterval, EventLoopTimerUPP inTimerProc, void* inTimerData,
                               EventLoopTimerRef* outTimer);
// The timer never fires again, even when removed by its own procedure; paramErr for an unknown timer.
OSStatus RemoveEventLoopTimer(EventLoopTimerRef inTimer);
OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef inTimer, EventTimerInterval inNextFire);

// ---- Loops ----------------------------------------------------------------------------------------------
// Receives and dispatches events until QuitApplicationEventLoop, or until no input can ever come.
void RunApplicationEventLoop();
// Ends the running application loop once the handler that called it returns (and any loop running inside
// it has ended); nothing when no application loop runs.
void QuitApplicationEventLoop();
// Receives and dispatches events for inTimeout seconds, or until QuitEventLoop: eventLoopTimedOutErr,
// eventLoopQuitErr.
OSStatus RunCurrentEventLoop(EventTime inTimeout);
OSStatus QuitEventLoop(EventLoopRef inEventLoop);   // ends the innermost running RunCurrentEventLoop

// The application-modal loop: runs until QuitAppModalLoopForWindow(inWindow), receiving and dispatching
// events; shows nothing by itself (the caller shows the window). Presses and keys reach inWindow only,
// others beep; timers fire. Answers noErr when quit, eventLoopQuitErr when the window does not exist or
// the backend has no more input to give (headless: an unscripted modal, which the backend reports naming
// the window's title), and also when the window is disposed of without its loop being quit. Loops may
// nest; quitting an outer loop ends it once the inner ones have ended.
OSStatus RunAppModalLoopForWindow(WindowRef inWindow);
// Ends the innermost running loop for inWindow (a handler may then dispose of the window); paramErr when
// no loop runs for it.
OSStatus QuitAppModalLoopForWindow(WindowRef inWindow);
WindowRef GetModalLoopWindow();   // the innermost running modal loop's (or modal state's) window, 0 when none
// The application-modal state without a loop, for a caller that runs its own (the Dialog Manager's
// ModalDialog): until the matching End, inWindow is what GetModalLoopWindow answers, so the menus offer
// only the commands inWindow handles and input for other windows is refused as inside a modal loop. The
// state nests with modal loops. errInvalidWindowRef for a window that does not exist; End answers
// paramErr when no state was begun for inWindow.
OSStatus BeginAppModalStateForWindow(WindowRef inWindow);
OSStatus EndAppModalStateForWindow(WindowRef inWindow);

// ---- Input ----------------------------------------------------------------------------------------------
// The event(s) one piece of display input becomes, sent through the dispatcher at once (as a loop would
// on receiving it). Answers the send's result; errInvalidWindowRef (-5600) for input whose window no longer
// exists. A Command input answers the process pass's result.
OSStatus DispatchDisplayInput(const DisplayInputRec& input);
// The event one piece of display input becomes (with kEventParamPostTarget set), not yet sent; the caller
// releases it. Null for input whose window no longer exists.
EventRef CreateEventFromDisplayInput(const DisplayInputRec& input);
// Whether the application is the front one: true until the display says it went behind another (an
// AppActivate input), and again once it comes back.
Boolean IsApplicationInFront();
