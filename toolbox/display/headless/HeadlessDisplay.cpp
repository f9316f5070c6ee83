// HeadlessDisplay.cpp - the backend tests run on: queued input, queued pop-up and colour-picker answers, a
// virtual clock, and what each window was last told.
//
// Owns the input, pop-up and colour-pick queues (a queued pick in another profile holds one reference to
// it until the pick hands it out or the queue is reset), the failure procedure, the clock and the
// per-window bookkeeping. A
// window's entry lives from NewNativeWindow to DisposeNativeWindow; a disposed window answers "not shown"
// and 0 presents.
#include "toolbox/display/headless/HeadlessDisplay.h"

#include "toolbox/windows/Windows.h"

#include <cstdio>
#include <deque>
#include <map>

namespace {

struct HeadlessWindowRec {
    bool shown = false;
    uint32_t presents = 0;
};

struct ScriptedPickRec {
    bool choose = false;
    CMColor color{};
    CMProfileRef profile = nullptr;   // null: the caller's
};

std::deque<DisplayInputRec> gInput;
std::deque<MenuItemIndex> gPopupChoices;
std::deque<ScriptedPickRec> gColorPicks;
NColorPickerInfo gLastColorPick{};
HeadlessFailureProc gFailureProc = nullptr;
std::map<WindowRef, HeadlessWindowRec> gWindows;
MenuItemIndex gLastPopupCurrentItem = 0;
EventTime gClock = 0;
uint32_t gBeeps = 0;

void HeadlessFail(const std::string& message)
{
    if (gFailureProc)
        gFailureProc(message);
    else
        std::fprintf(stderr, "headless display: %s\n", message.c_str());
}

void HeadlessNewWindow(WindowRef window)
{
    gWindows[window] = HeadlessWindowRec{};
}

void HeadlessDisposeWindow(WindowRef window)
{
    gWindows.erase(window);
}

void HeadlessShowWindow(WindowRef window, Boolean visible)
{
    auto it = gWindows.find(window);
    if (it != gWindows.end())
        it->second.shown = visible;
}

void HeadlessPresentWindow(WindowRef window, const Rect*)
{
    auto it = gWindows.find(window);
    if (it != gWindows.end())
        it->second.presents++;
}

// No input ever arrives but what a test queued, so waiting longer cannot help: an empty queue answers at
// once, and the clock stays where it is.
Boolean HeadlessWaitForInput(EventTime, DisplayInputRec* input)
{
    if (gInput.empty())
        return false;
    *input = gInput.front();
    gInput.pop_front();
    return true;
}

MenuItemIndex HeadlessTrackPopupMenu(MenuRef, Point, MenuItemIndex currentItem)
{
    gLastPopupCurrentItem = currentItem;
    if (gPopupChoices.empty()) {
        HeadlessFail("unscripted pop-up menu (no choice queued)");
        return 0;
    }
    MenuItemIndex item = gPopupChoices.front();
    gPopupChoices.pop_front();
    return item;
}

void HeadlessReportUnscriptedModal(const char* title)
{
    HeadlessFail(std::string("unscripted modal loop for the window \"") + (title ? title : "") + "\"");
}

OSErr HeadlessPickColor(NColorPickerInfo* info)
{
    gLastColorPick = *info;
    if (gColorPicks.empty()) {
        HeadlessFail("unscripted colour picker \"" +
                     std::string(reinterpret_cast<const char*>(info->prompt + 1), info->prompt[0]) + "\"");
        return userCanceledErr;
    }
    ScriptedPickRec pick = gColorPicks.front();
    gColorPicks.pop_front();
    if (!pick.choose)
        return noErr;
    if (pick.profile && pick.profile == info->theColor.profile) {
        CMCloseProfile(pick.profile);   // the caller's own profile: nothing to hand over
        pick.profile = nullptr;
    }
    NPMColor chosen = {pick.profile ? pick.profile : info->theColor.profile, pick.color};
    if (info->colorProc)
        info->colorProc(info->colorProcData, &chosen);
    info->theColor = chosen;   // the script's reference, if any, is the caller's now
    info->newColorChosen = true;
    return noErr;
}

void HeadlessBeep()
{
    gBeeps++;
}

EventTime HeadlessNow()
{
    return gClock;
}

}   // namespace

const DisplayBackendRec kHeadlessDisplay = {
    .name = "headless",
    .NewNativeWindow = HeadlessNewWindow,
    .DisposeNativeWindow = HeadlessDisposeWindow,
    .ShowNativeWindow = HeadlessShowWindow,
    .PresentWindow = HeadlessPresentWindow,
    .WaitForInput = HeadlessWaitForInput,
    .TrackPopupMenu = HeadlessTrackPopupMenu,
    .ReportUnscriptedModal = HeadlessReportUnscriptedModal,
    .Beep = HeadlessBeep,
    .Now = HeadlessNow,
    .PickColor = HeadlessPickColor,
};

void HeadlessPostClick(WindowRef window, Point local, uint32_t clickCount, EventModifiers modifiers)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::MouseClick;
    input.window = window;
    input.where = local;
    WindowLocalToGlobal(window, &input.where);
    input.clickCount = clickCount;
    input.modifiers = modifiers;
    gInput.push_back(input);
}

void HeadlessPostKey(WindowRef window, uint32_t keyCode, char charCode, EventModifiers modifiers)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::Key;
    input.window = window;
    input.keyCode = keyCode;
    input.charCode = charCode;
    input.modifiers = modifiers;
    gInput.push_back(input);
}

void HeadlessPostCommand(WindowRef window, uint32_t commandID)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::Command;
    input.window = window;
    input.commandID = commandID;
    gInput.push_back(input);
}

void HeadlessScriptPopupChoice(MenuItemIndex item)
{
    gPopupChoices.push_back(item);
}

void HeadlessScriptColorPick(const CMColor& color, CMProfileRef profile)
{
    if (profile)
        CMCloneProfileRef(profile);
    gColorPicks.push_back({true, color, profile});
}

void HeadlessScriptColorPickCancel()
{
    gColorPicks.push_back({});
}

void HeadlessResetInput()
{
    gInput.clear();
    gPopupChoices.clear();
    for (const ScriptedPickRec& pick : gColorPicks)
        if (pick.profile)
            CMCloseProfile(pick.profile);
    gColorPicks.clear();
}

size_t HeadlessPendingInput()
{
    return gInput.size();
}

void HeadlessSetFailureProc(HeadlessFailureProc proc)
{
    gFailureProc = proc;
}

Boolean HeadlessIsWindowShown(WindowRef window)
{
    auto it = gWindows.find(window);
    return it != gWindows.end() && it->second.shown;
}

uint32_t HeadlessPresentCount(WindowRef window)
{
    auto it = gWindows.find(window);
    return it == gWindows.end() ? 0 : it->second.presents;
}

MenuItemIndex HeadlessLastPopupCurrentItem()
{
    return gLastPopupCurrentItem;
}

uint32_t HeadlessBeepCount()
{
    return gBeeps;
}

NColorPickerInfo HeadlessLastColorPickRequest()
{
    return gLastColorPick;
}

void HeadlessAdvanceClock(EventTime seconds)
{
    if (seconds > 0)
        gClock += seconds;
}
