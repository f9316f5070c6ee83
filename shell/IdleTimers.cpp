// IdleTimers.cpp - the script-code watcher and the movie idler.
#include "shell/IdleTimers.h"

#include "drawing/elements/placed/MovieClass.h"
#include "framework/WindowTable.h"
#include "shell/Shell.h"
#include "toolbox/intl/ScriptManager.h"

// Runs two independent one-second services on the main event loop, one following the keyboard
// script and one giving movies time. Each Initialize function creates its global object if needed
// and starts its timer; the static IdleTimer callback gets that object back through userData and
// calls its work method. The timer holds a bare pointer to the object, so it has to be removed
// before the object is freed, which both the Destroy functions and the destructors do.
CScriptCodeWatcher* gScriptCodeWatcher = nullptr;
CQuickTimeIdler* gQuickTimeIdler = nullptr;

EventLoopTimerUPP CScriptCodeWatcher::mIdleTimerUPP = NewEventLoopTimerUPP(CScriptCodeWatcher::IdleTimer);
EventLoopTimerUPP CQuickTimeIdler::mIdleTimerUPP = NewEventLoopTimerUPP(CQuickTimeIdler::IdleTimer);

namespace {
constexpr EventTimerInterval kIdleInterval = 1.0;
constexpr int32_t kJapaneseScript = 1;
}  // namespace

CScriptCodeWatcher::~CScriptCodeWatcher() { StopWatching(); }

OSStatus CScriptCodeWatcher::StartWatching()
{
    return InstallEventLoopTimer(GetMainEventLoop(), 0, kIdleInterval, mIdleTimerUPP, this, &mTimer);
}

void CScriptCodeWatcher::StopWatching()
{
    // Clearing mTimer after removal makes a repeated stop harmless, as when the Destroy function
    // stops the watcher and its destructor then stops it again.
    if (!mTimer)
        return;
    RemoveEventLoopTimer(mTimer);
    mTimer = nullptr;
}

void CScriptCodeWatcher::CheckAndUpdateScriptCode()
{
    const int32_t keyboard = GetScriptManagerVariable(smKeyScript);
    // With no script recorded yet, the first check adopts the keyboard's script and returns below,
    // leaving the flag and the windows alone. Later, a change from 0 to 1 sets scriptFlag to 1 and
    // redraws; from 1 back to 0 clears it.
    if (currentScript == kNoScript)
        currentScript = keyboard;
    if (keyboard == currentScript)
        return;
    // Recorded before the redraw, so the next tick finds no difference and windows are invalidated
    // once per change.
    currentScript = keyboard;
    Features->scriptFlag = keyboard == kJapaneseScript ? 1 : 0;
    InvalidateAllWindows();
}

void CScriptCodeWatcher::IdleTimer(EventLoopTimerRef, void* userData)
{
    if (userData)
        static_cast<CScriptCodeWatcher*>(userData)->CheckAndUpdateScriptCode();
}

CQuickTimeIdler::~CQuickTimeIdler() { StopIdling(); }

OSStatus CQuickTimeIdler::StartIdling()
{
    return InstallEventLoopTimer(GetMainEventLoop(), 0, kIdleInterval, mIdleTimerUPP, this, &mTimer);
}

void CQuickTimeIdler::StopIdling()
{
    if (!mTimer)
        return;
    RemoveEventLoopTimer(mTimer);
    mTimer = nullptr;
}

void CQuickTimeIdler::IdleMovies() { MyMoviesTask(nullptr); }

void CQuickTimeIdler::IdleTimer(EventLoopTimerRef, void* userData)
{
    if (userData)
        static_cast<CQuickTimeIdler*>(userData)->IdleMovies();
}

OSStatus ScriptCodeWatcher_Initialize()
{
    if (!gScriptCodeWatcher)
        gScriptCodeWatcher = new CScriptCodeWatcher;
    return gScriptCodeWatcher->StartWatching();
}

void ScriptCodeWatcher_Destroy()
{
    if (!gScriptCodeWatcher)
        return;
    gScriptCodeWatcher->StopWatching();
    delete gScriptCodeWatcher;
    gScriptCodeWatcher = nullptr;
}

OSStatus QuickTimeIdler_Initialize()
{
    if (!gQuickTimeIdler)
        gQuickTimeIdler = new CQuickTimeIdler;
    return gQuickTimeIdler->StartIdling();
}

void QuickTimeIdler_Destroy()
{
    if (!gQuickTimeIdler)
        return;
    gQuickTimeIdler->StopIdling();
    delete gQuickTimeIdler;
    gQuickTimeIdler = nullptr;
}
