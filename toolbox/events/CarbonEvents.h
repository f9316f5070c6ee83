// CarbonEvents.h - events with a class, a kind and typed parameters; handlers installed on targets; the
// application-modal loop.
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
// Main thread only.
#pragma once

#include "toolbox/Types.h"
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
using EventTime = double;           // seconds since start-up, on the display backend's clock
using EventModifiers = uint16_t;    // the modifier bits below
using EventAttributes = uint32_t;
using ControlRef = uint32_t;        // a toolbox control reference (32-bit id); 0 = none

enum : OSStatus {
    eventNotHandledErr = -9874,
    eventParameterNotFoundErr = -9870,
    eventLoopQuitErr = -9876,        // the modal loop could not run (no such window, or input ran out)
    userCanceledErr = -128,
};

// Event classes and kinds.
enum : uint32_t {
    kEventClassMouse = FOUR_CHAR_CODE("mous"),
    kEventClassKeyboard = FOUR_CHAR_CODE("keyb"),
    kEventClassWindow = FOUR_CHAR_CODE("wind"),
    kEventClassCommand = FOUR_CHAR_CODE("cmds"),

    kEventMouseDown = 1,
    kEventRawKeyDown = 1,
    kEventWindowDrawContent = 2,
    kEventWindowActivated = 5,
    kEventWindowDeactivated = 6,
    kEventWindowShown = 24,
    kEventWindowHidden = 25,
    kEventWindowBoundsChanging = 26,   // kEventParamAttributes, original, previous and current bounds
    kEventWindowBoundsChanged = 27,
    kEventWindowClose = 72,
    kEventWindowZoom = 75,
    kEventWindowZoomed = 76,
    kEventWindowGetIdealSize = 80,     // a handler stores kEventParamDimensions (typeQDPoint, v = height)
    kEventWindowHandleActivate = 91,
    kEventWindowHandleDeactivate = 92,
    kEventCommandProcess = 1,
};

// Parameter names and types.
enum : uint32_t {
    kEventParamDirectObject = FOUR_CHAR_CODE("----"),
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

    typeQDPoint = FOUR_CHAR_CODE("QDpt"),
    typeUInt32 = FOUR_CHAR_CODE("magn"),
    typeChar = FOUR_CHAR_CODE("TEXT"),
    typeWindowRef = FOUR_CHAR_CODE("wind"),
    typeQDRectangle = FOUR_CHAR_CODE("qdrt"),
    typeWindowPartCode = FOUR_CHAR_CODE("wpar"),   // a 16-bit WindowPartCode
    typeHICommand = FOUR_CHAR_CODE("hcmd"),
    typeWildCard = FOUR_CHAR_CODE("****"),   // GetEventParameter: any type
};

// Modifier bits of EventModifiers.
enum : EventModifiers {
    cmdKey = 1 << 8,
    shiftKey = 1 << 9,
    alphaLock = 1 << 10,
    optionKey = 1 << 11,
    controlKey = 1 << 12,
};

// Mac virtual key codes the toolbox acts on.
enum : uint32_t {
    kVK_Return = 0x24,
    kVK_Escape = 0x35,
    kVK_ANSI_KeypadEnter = 0x4C,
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
inline OSStatus SendEventToApplication(EventRef inEvent)
{
    return SendEventToEventTarget(inEvent, GetApplicationEventTarget());
}
OSStatus CallNextEventHandler(EventHandlerCallRef inCallRef, EventRef inEvent);

// Makes and sends a command event (kEventClassCommand, kEventCommandProcess) whose direct object is
// command, to target; answers the send's result (paramErr for a null command or target).
OSStatus ProcessHICommandToTarget(const HICommand* command, EventTargetRef target);

// ---- The application-modal loop -------------------------------------------------------------------------
// Runs until QuitAppModalLoopForWindow(inWindow): shows nothing by itself (the caller shows the window);
// takes input from the display backend (DisplayWaitForInput) and dispatches it (DispatchDisplayInput):
// clicks and keys reach inWindow only, others beep. Answers noErr when quit, eventLoopQuitErr when the
// window does not exist or the backend has no more input to give (headless: an unscripted modal, which
// the backend reports naming the window's title), and also when the window is disposed of without its
// loop being quit. Loops may nest; quitting an outer loop ends it once the inner ones have ended.
OSStatus RunAppModalLoopForWindow(WindowRef inWindow);
// Ends the innermost running loop for inWindow (a handler may then dispose of the window); paramErr when
// no loop runs for it.
OSStatus QuitAppModalLoopForWindow(WindowRef inWindow);
WindowRef GetModalLoopWindow();   // the innermost running modal loop's window, 0 when none
