// MemoryWarnings.h - two application-wide services: the once-a-second check that warns when memory has
// become tighter, and the reactions to the application going into the background and coming back.
//
// Memory levels (MemOK, core/MemReserve.h): 0 the three reserve blocks are in place; 1, 2, 3 a block could
// not be restored, 3 the worst. A check warns only when the level rose since the previous check, and at
// most once every WaitTime ticks: a level that stays put never warns again, a rise warns again once ten
// seconds have passed since the last warning, and a level that fell back to 0 and rises again warns again.
//
// Suspend and resume move the clipboard between the application and the system scrap and switch the
// keyboard between the script the application uses (currentScript) and the one active when it started
// (startupScript, shell/Shell.h); kNoScript, or the same script in both, leaves the keyboard alone.
#pragma once

#include "toolbox/events/CarbonEvents.h"

#include <cstdint>

extern int16_t lastLevel;          // the level seen by the previous check
extern uint32_t lastMsg;           // ticks: when the last warning was shown
constexpr uint32_t WaitTime = 600; // ticks between two warnings at least
extern EventLoopTimerRef stMemWarnings_IdleTimer;
extern EventLoopTimerUPP stMemWarnings_IdleTimerUPP;
extern int16_t gSuspendEvtReceived;   // 1 while the application is in the background

// Installs the timer on the main event loop: it fires at once and then every second. Installing again
// while one is installed changes nothing.
void MemWarnings_Initialize();
void MemWarnings_Destroy();        // removes the timer when one is installed
void MemWarnings_IdleTimer(EventLoopTimerRef timer, void* userData);
// One check: restores what it can of the reserve and warns (message 9 for levels 1 and 2, 8 for 3).
void MemWarnings();

// The application target's handler of kEventClassApplication: activated (1) resumes and deactivated (2)
// suspends, both answering noErr; every other event answers eventNotHandledErr.
OSStatus HandleSuspendResumeEvents(EventHandlerCallRef call, EventRef event, void* userData);
void Resume();
void Suspend();
