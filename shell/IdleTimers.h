// IdleTimers.h - two services on one-second timers of the main event loop: the script-code watcher (the
// keyboard script changed: every window is drawn again) and the movie idler.
#pragma once

#include "toolbox/events/CarbonEvents.h"

class CScriptCodeWatcher {
public:
    virtual ~CScriptCodeWatcher();
    // Installs the timer (first firing at once, then every second); its status.
    OSStatus StartWatching();
    void StopWatching();
    // One check: when the keyboard script differs from currentScript, it becomes currentScript, the
    // feature record's script flag follows it and every window is invalidated.
    void CheckAndUpdateScriptCode();
    static void IdleTimer(EventLoopTimerRef timer, void* userData);
    static EventLoopTimerUPP mIdleTimerUPP;

private:
    EventLoopTimerRef mTimer = nullptr;
};

class CQuickTimeIdler {
public:
    virtual ~CQuickTimeIdler();
    OSStatus StartIdling();
    void StopIdling();
    // Services the movies of the current document.
    void IdleMovies();
    static void IdleTimer(EventLoopTimerRef timer, void* userData);
    static EventLoopTimerUPP mIdleTimerUPP;

private:
    EventLoopTimerRef mTimer = nullptr;
};

// Null while the service is not running.
extern CScriptCodeWatcher* gScriptCodeWatcher;
extern CQuickTimeIdler* gQuickTimeIdler;

// Create the service when there is none and start it; the status of installing its timer.
OSStatus ScriptCodeWatcher_Initialize();
OSStatus QuickTimeIdler_Initialize();
// Stop and delete the service when there is one; a second call finds none and does nothing.
void ScriptCodeWatcher_Destroy();
void QuickTimeIdler_Destroy();
