// HeadlessDisplay.cpp - the backend tests run on: queued input, queued pop-up answers, a virtual clock,
// and what each window was last told.
//
// Owns the input and pop-up queues, the failure procedure, the clock and the per-window bookkeeping. A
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

std::deque<DisplayInputRec> gInput;
std::deque<MenuItemIndex> gPopupChoices;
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

void HeadlessResetInput()
{
    gInput.clear();
    gPopupChoices.clear();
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

void HeadlessAdvanceClock(EventTime seconds)
{
    if (seconds > 0)
        gClock += seconds;
}
