// MemoryWarnings.cpp - the memory-warning timer and the suspend and resume reactions.
#include "framework/MemoryWarnings.h"

#include "core/MemReserve.h"
#include "document/notebook/Clipboard.h"
#include "framework/Alerts.h"
#include "shell/Shell.h"
#include "toolbox/events/Events.h"
#include "toolbox/intl/ScriptManager.h"

namespace {

// Warns when memory gets tighter and reacts when the application leaves or regains the front. The
// timer's callback just calls MemWarnings, which compares the level from MemOK with lastLevel and
// the clock with lastMsg. HandleSuspendResumeEvents leads to Resume and Suspend, which undo each
// other's flag and keyboard script and pass the clipboard in opposite directions.
enum : int16_t {
    kMemoryLowMessage = 9,         // levels 1 and 2
    kMemoryCriticalMessage = 8,    // level 3
};

constexpr int32_t kSystemVersion10 = 0x1000;

}   // namespace

int16_t lastLevel = 0;
uint32_t lastMsg = 0;
EventLoopTimerRef stMemWarnings_IdleTimer = nullptr;
EventLoopTimerUPP stMemWarnings_IdleTimerUPP = nullptr;
int16_t gSuspendEvtReceived = 0;

void MemWarnings_Initialize()
{
    if (stMemWarnings_IdleTimer)
        return;
    // The callback pointer is made once and outlives the timer, so installing again after
    // MemWarnings_Destroy uses the same one.
    if (!stMemWarnings_IdleTimerUPP)
        stMemWarnings_IdleTimerUPP = NewEventLoopTimerUPP(MemWarnings_IdleTimer);
    if (InstallEventLoopTimer(GetMainEventLoop(), 0, 1.0, stMemWarnings_IdleTimerUPP, nullptr,
                              &stMemWarnings_IdleTimer) != noErr)
        stMemWarnings_IdleTimer = nullptr;
}

void MemWarnings_Destroy()
{
    if (stMemWarnings_IdleTimer) {
        RemoveEventLoopTimer(stMemWarnings_IdleTimer);
        stMemWarnings_IdleTimer = nullptr;
    }
}

void MemWarnings_IdleTimer(EventLoopTimerRef, void*)
{
    MemWarnings();
}

void MemWarnings()
{
    const int16_t level = MemOK();
    const uint32_t now = TickCount();
    // After a warning at tick 1000 the next can come at tick 1601. The level is noted below even
    // when the warning is held back.
    if (level != 0 && level > lastLevel && lastMsg + WaitTime < now) {
        OKAlert(level == 3 ? kMemoryCriticalMessage : kMemoryLowMessage);
        // The clock is read again so that time spent in the alert doesn't use up the wait.
        lastMsg = TickCount();
    }
    lastLevel = level;
}

void Resume()
{
    gSuspendEvtReceived = 0;
    if (currentScript != kNoScript && currentScript != startupScript)
        KeyScript(int16_t(currentScript));
    ScrapToClip();
}

void Suspend()
{
    gSuspendEvtReceived = 1;
    if (Features->systemVersion >= kSystemVersion10)
        ClipToScrap(0);
    if (startupScript != kNoScript && startupScript != currentScript)
        KeyScript(int16_t(startupScript));
}

OSStatus HandleSuspendResumeEvents(EventHandlerCallRef, EventRef event, void*)
{
    if (GetEventClass(event) != kEventClassApplication)
        return eventNotHandledErr;
    switch (GetEventKind(event)) {
    case kEventAppActivated:
        Resume();
        return noErr;
    case kEventAppDeactivated:
        Suspend();
        return noErr;
    default:
        return eventNotHandledErr;
    }
}
