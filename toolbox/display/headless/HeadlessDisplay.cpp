// HeadlessDisplay.cpp - the backend tests run on: scripted raw input and gestures, the live pointer and
// keyboard, a virtual clock, per-test screens, queued pop-up and colour-picker answers, and what each
// window was last told.
//
// Owns the input, pop-up and colour-pick queues (a queued pick in another profile holds one reference to
// it until the pick hands it out or the queue is reset), the failure procedure, the clock, the live
// state, the screens and the per-window bookkeeping. A window's entry lives from NewNativeWindow to
// DisposeNativeWindow; a disposed window answers "not shown" and 0 presents.
//  (1) gInput is sorted by `when` (stable: equal times keep the order posted); a posted `when` of 0 is
//      the clock at posting.
//  (2) The live state changes only when input is delivered (WaitForInput) or played by a poll.
//  (3) gIdlePolls and gIdleWaits count polls and waits in a row that found nothing of the script left to
//      take; posting or delivering input clears both.
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessPrint.h"

#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/display/headless/HeadlessPrivate.h"
#include "toolbox/display/WindowPixels.h"

#include "toolbox/windows/Windows.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>

namespace {

// Tests get copies of info through HeadlessWindowList; order and created stay inside this backend.
// created decides which pop-up window is the newest, independently of how windows are stacked.
struct HeadlessWindowRec {
    HeadlessWindowInfo info;
    uint64_t order = 0;   // smaller: nearer the front
    uint32_t created = 0; // larger: made later
};

// The rectangle is top, left, bottom, right, so the screen is 1920 wide and 1080 high with its
// origin at 0, 0.
constexpr ScreenDeviceRec kDefaultScreen = {{0, 0, 1080, 1920}, 32, false, 22};
// Waits after the wait guard tripped that still find no input: a loop that ignores "no input can ever
// come" this often would spin for ever, so the process stops with a message instead of hanging.
constexpr uint32_t kHeadlessAbortWaits = 10000;

std::deque<DisplayInputRec> gInput;
// One entry is used up per tracked pop-up menu, from the front.
std::deque<MenuItemIndex> gPopupChoices;
NColorPickerInfo gLastColorPick{};
HeadlessFailureProc gFailureProc = nullptr;
std::map<WindowRef, HeadlessWindowRec> gWindows;
// Ordered windows are numbered from 1024 in steps of 1024, so starting this high keeps a new
// window behind them without a renumbering.
uint64_t gNextBackOrder = uint64_t(1) << 62;   // creation order, behind every ordered window
MenuItemIndex gLastPopupCurrentItem = 0;
HeadlessPopupProc gPopupTrackedProc = nullptr;
EventTime gClock = 0;
// While this is false the first date read fixes the base from the system's date; after that the
// date moves with the virtual clock.
bool gDateSet = false;
uint32_t gDateBase = 0;     // the date, seconds since 1904, when the clock read gDateClock
EventTime gDateClock = 0;
uint32_t gBeeps = 0;
DisplayLiveInputRec gLive;
DisplayCursorRec gCursor;
std::vector<ScreenDeviceRec> gScreens{kDefaultScreen};
uint32_t gIdlePolls = 0;
uint32_t gIdleWaits = 0;
bool gInputEnded = false;   // the wait guard tripped
uint32_t gWaitsAfterEnd = 0;

// An installed procedure replaces the message on stderr. The call returns in either case, so
// callers must go on to give a usable result.
void HeadlessFail(const std::string& message)
{
    if (gFailureProc)
        gFailureProc(message);
    else
        std::fprintf(stderr, "headless display: %s\n", message.c_str());
}

// Also lifts gInputEnded, so a loop that tripped the wait guard can receive input again once more
// is posted.
void ClearGuards()
{
    gIdlePolls = 0;
    gIdleWaits = 0;
    gInputEnded = false;
    gWaitsAfterEnd = 0;
}

uint32_t ButtonBit(uint16_t button)
{
    // Button 1 is bit 0 and button 3 gives 4. Numbers outside 1 to 32 give 0, which changes no
    // button and keeps the shift within the width of the type.
    return button >= 1 && button <= 32 ? 1u << (button - 1) : 0u;
}

// The modifier keys of the key map follow the modifier bits.
void SetModifiers(EventModifiers modifiers)
{
    // Both forms are written together so that a caller reading the key map and one reading the
    // modifier bits see the same state.
    gLive.modifiers = modifiers;
    KeyMapSet(gLive.keys, kVK_Command, modifiers & cmdKey);
    KeyMapSet(gLive.keys, kVK_Shift, modifiers & shiftKey);
    KeyMapSet(gLive.keys, kVK_CapsLock, modifiers & alphaLock);
    KeyMapSet(gLive.keys, kVK_Option, modifiers & optionKey);
    KeyMapSet(gLive.keys, kVK_Control, modifiers & controlKey);
}

// What an input does to the live state when it happens.
void ApplyToLiveState(const DisplayInputRec& input)
{
    switch (input.kind) {
    case DisplayInputKind::MouseDown:
        gLive.where = input.where;
        gLive.buttons |= ButtonBit(input.button);
        SetModifiers(input.modifiers);
        break;
    case DisplayInputKind::MouseUp:
        gLive.where = input.where;
        gLive.buttons &= ~ButtonBit(input.button);
        SetModifiers(input.modifiers);
        break;
    case DisplayInputKind::MouseMoved:
    case DisplayInputKind::MouseDragged:
    case DisplayInputKind::MouseWheel:
    case DisplayInputKind::FilesDropped:
    case DisplayInputKind::TextDropped:
    case DisplayInputKind::DataDropped:
        gLive.where = input.where;
        SetModifiers(input.modifiers);
        break;
    case DisplayInputKind::KeyDown:
    case DisplayInputKind::KeyRepeat:
        // The modifiers are applied after the key, so they have the last word on modifier keys: a
        // KeyDown for kVK_Shift whose modifiers lack shiftKey leaves Shift up in the map.
        KeyMapSet(gLive.keys, input.keyCode, true);
        SetModifiers(input.modifiers);
        break;
    case DisplayInputKind::KeyUp:
        KeyMapSet(gLive.keys, input.keyCode, false);
        SetModifiers(input.modifiers);
        break;
    case DisplayInputKind::ModifiersChanged:
        SetModifiers(input.modifiers);
        break;
    // Commands and window changes do not touch the pointer, buttons or keys.
    default:
        break;
    }
}

// Null for a window without an entry, which the callers treat as nothing to do. Map entries do not
// move, so the pointer holds until that window is disposed.
HeadlessWindowRec* Find(WindowRef window)
{
    auto it = gWindows.find(window);
    return it == gWindows.end() ? nullptr : &it->second;
}

void AddWindow(WindowRef window, bool popup)
{
    static uint32_t created = 0;
    HeadlessWindowRec& w = gWindows[window];
    // Starts from a blank record, so a reference that is used again inherits nothing from an
    // earlier window.
    w = HeadlessWindowRec{};
    w.created = ++created;
    w.info.window = window;
    w.info.popup = popup;
    GetWindowBounds(window, kWindowContentRgn, &w.info.bounds);
    w.info.title = WindowTitleUTF8(window);
    // A new window goes behind the others until it is ordered.
    w.order = gNextBackOrder++;
}

void HeadlessNewWindow(WindowRef window)
{
    AddWindow(window, false);
}

void HeadlessNewPopupWindow(WindowRef window)
{
    AddWindow(window, true);
}

void HeadlessDisposeWindow(WindowRef window)
{
    gWindows.erase(window);
}

void HeadlessShowWindow(WindowRef window, Boolean visible)
{
    if (HeadlessWindowRec* w = Find(window))
        w->info.shown = visible;
}

// Orders are spaced so that a window can always be put between two neighbours: renumbering all of them
// when a gap closes keeps that true.
void HeadlessOrderWindow(WindowRef window, WindowRef behind)
{
    HeadlessWindowRec* w = Find(window);
    if (!w)
        return;
    std::vector<HeadlessWindowRec*> list;
    for (auto& [ref, rec] : gWindows)
        if (ref != window)
            list.push_back(&rec);
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->order < b->order; });
    auto at = list.begin();
    // A behind of 0 puts the window in front. A behind that has no entry leaves the position at
    // the end, so the window goes to the back.
    if (behind != 0) {
        at = std::find_if(list.begin(), list.end(), [&](auto* r) { return r->info.window == behind; });
        if (at != list.end())
            ++at;
    }
    // With A, B, C from the front, ordering C behind A gives A, C, B numbered 1024, 2048, 3072.
    list.insert(at, w);
    uint64_t order = 1024;
    for (HeadlessWindowRec* r : list) {
        r->order = order;
        order += 1024;
    }
    // Keeps the number for the next new window beyond the ones just given out, however many
    // windows there are.
    gNextBackOrder = std::max(gNextBackOrder, order);
}

void HeadlessSetWindowBounds(WindowRef window, const Rect* contentBounds)
{
    if (HeadlessWindowRec* w = Find(window))
        w->info.bounds = *contentBounds;
}

void HeadlessSetWindowTitle(WindowRef window, const char* title)
{
    if (HeadlessWindowRec* w = Find(window))
        w->info.title = title;
}

void HeadlessSetWindowModality(WindowRef window, DisplayModality modality, WindowRef parent)
{
    if (HeadlessWindowRec* w = Find(window)) {
        w->info.modality = modality;
        w->info.parent = parent;
    }
}

// The window takes the main screen's bounds, as a desktop's window manager would give it.
void HeadlessSetWindowFullScreen(WindowRef window, Boolean fullScreen)
{
    HeadlessWindowRec* w = Find(window);
    // With several screens the first one counts as the main screen.
    if (!w || gScreens.empty())
        return;
    w->info.fullScreen = fullScreen;
    // Leaving full screen clears the flag and does not bring back the earlier bounds; those must
    // be set by another call.
    if (fullScreen)
        w->info.bounds = gScreens.front().bounds;
}

void HeadlessPresentWindow(WindowRef window, const Rect* damaged)
{
    if (HeadlessWindowRec* w = Find(window)) {
        w->info.presents++;
        // A null rectangle still counts as a present but keeps the last damage recorded. The frame
        // version below has no such case and needs a rectangle.
        if (damaged)
            w->info.lastDamaged = *damaged;
    }
}

void HeadlessPresentWindowFrame(WindowRef window, const Rect* damaged)
{
    if (HeadlessWindowRec* w = Find(window)) {
        w->info.framePresents++;
        w->info.lastFrameDamaged = *damaged;
    }
}

void HeadlessSetTextInputRect(WindowRef window, const Rect* rect)
{
    if (HeadlessWindowRec* w = Find(window))
        w->info.textInputRect = *rect;
}

int16_t HeadlessGetScreens(ScreenDeviceRec* screens, int16_t max)
{
    const int16_t n = int16_t(gScreens.size());
    std::copy_n(gScreens.begin(), std::min(n, max), screens);
    // The full count comes back even when max was smaller and fewer records were copied, so a
    // caller can tell that its array was too short.
    return n;
}

// Needs a queue that is not empty. Taking the input, moving the clock and updating the live state
// happen in one step, so a handler that reads the pointer sees the state its event describes.
Boolean Deliver(DisplayInputRec* input)
{
    *input = gInput.front();
    gInput.pop_front();
    // The clock does not run backwards: at clock 5, input due at 3 is delivered stamped 5, while
    // input due at 7 moves the clock to 7.
    gClock = std::max(gClock, input->when);
    input->when = gClock;
    ApplyToLiveState(*input);
    // The scripted window manager has put the window where the input says, as a desktop's would have.
    if (input->kind == DisplayInputKind::WindowMoved || input->kind == DisplayInputKind::WindowResized)
        if (HeadlessWindowRec* w = Find(input->window))
            w->info.bounds = input->bounds;
    ClearGuards();
    return true;
}

// Returns true only when input was filled in. A negative deadline means there is no time limit.
// Time is virtual here, except while external input is being served.
Boolean HeadlessWaitForInput(EventTime deadline, DisplayInputRec* input)
{
    if (gInputEnded) {
        // Counted apart from the idle waits: the first guard tells the loop that input has ended,
        // and this one ends the process when the loop does not listen.
        if (++gWaitsAfterEnd == kHeadlessAbortWaits) {
            HeadlessFail("a loop kept waiting after being told no input can come; stopping");
            // abort need not flush open streams, so the message is pushed out first.
            std::fflush(stderr);
            std::abort();
        }
        return false;
    }
    if (!gInput.empty()) {
        const EventTime due = gInput.front().when;
        // At clock 10 with a deadline of 12, input due at 11 is delivered at once and the clock
        // becomes 11. Input due at 15 stays queued, and the wait ends with the clock at 12.
        if (due <= gClock || deadline < 0 || due <= deadline)
            return Deliver(input);
        gClock = std::max(gClock, deadline);   // the next input comes after the deadline
        return false;
    }
    // Tested ahead of the idle guard, because waiting without a script is normal for a server and
    // must not count towards tripping it.
    if (DisplayServingExternalInput()) {
        // A server loop: nothing of a script is left, so the clock follows real time while the loop waits
        // for other programs' events.
        const auto start = std::chrono::steady_clock::now();
        DisplayWaitExternalInput(deadline < 0 ? -1.0 : std::max(0.0, deadline - gClock));
        gClock += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // When nothing has arrived, the wait counts as having run its full length even if it came
        // back slightly early; otherwise a timer due at the deadline could be missed by a
        // fraction. With something pending, just the time that really passed is added.
        if (deadline >= 0 && !DisplayExternalInputPending())
            gClock = std::max(gClock, deadline);
        // False here does not mean that nothing came: external events are not passed through
        // input.
        return false;
    }
    // Reached only with an empty queue. The wait that trips the guard leaves the clock where it
    // is; the ones before it jump to their deadline, so timers still run after the script's end.
    if (++gIdleWaits >= kHeadlessGuardPolls) {
        HeadlessFail("a loop waited " + std::to_string(kHeadlessGuardPolls) +
                     " times past the end of its script");
        gInputEnded = true;
        return false;
    }
    if (deadline >= 0)
        gClock = std::max(gClock, deadline);
    return false;   // with no deadline: nothing queued, so nothing can ever come
}

Boolean HeadlessInputCanCome()
{
    // Looks at the script alone: a queued input that is not yet due counts, external input does
    // not.
    return !gInput.empty() && !gInputEnded;
}

// One poll: a tick passes and one step of a gesture plays.
void HeadlessReadLiveInput(DisplayLiveInputRec* live)
{
    // The tick makes queued input fall due even in a loop that polls without ever waiting.
    gClock += kTickSeconds;
    bool stepped = false;
    if (!gInput.empty() && gInput.front().when <= gClock) {
        const DisplayInputRec& head = gInput.front();
        switch (head.kind) {
        case DisplayInputKind::MouseMoved:
        case DisplayInputKind::MouseDragged:
        case DisplayInputKind::ModifiersChanged:
            // Applied before the pop, since head refers to the element being removed.
            ApplyToLiveState(head);
            gInput.pop_front();
            stepped = true;
            break;
        case DisplayInputKind::MouseUp:   // the release happens; the loop still gets its event
            // The release stays at the front of the queue. The test on the button bit makes it
            // play once: later polls find the bit clear and count as idle, and what is queued
            // behind it waits until the release is delivered.
            if (gLive.buttons & ButtonBit(head.button)) {
                ApplyToLiveState(head);
                stepped = true;
            }
            break;
        // Presses, keys and other events are left for WaitForInput; until one is delivered, it
        // holds back whatever follows it.
        default:
            break;
        }
    }
    if (stepped) {
        // The test below is for equality, so a loop that polls on is reported once per idle
        // stretch, not at each poll. Clearing the buttons lets a loop that tracks a held button
        // finish; keys and modifiers keep their state.
        gIdlePolls = 0;
    } else if (++gIdlePolls == kHeadlessGuardPolls) {
        HeadlessFail("a loop polled the mouse and keyboard " + std::to_string(kHeadlessGuardPolls) +
                     " times past the end of its script; the button is released");
        gLive.buttons = 0;
    }
    *live = gLive;
}

MenuItemIndex HeadlessTrackPopupMenu(MenuRef menu, Point, MenuItemIndex currentItem)
{
    gLastPopupCurrentItem = currentItem;
    if (gPopupTrackedProc) {   // the newest popup shown: the one the menu just opened in
        WindowRef popup = 0;
        uint32_t newest = 0;
        // The first shown pop-up is taken whatever its number, then replaced by later made ones.
        // Without a shown pop-up window the procedure is not called.
        for (const auto& [ref, rec] : gWindows)
            if (rec.info.popup && rec.info.shown && (popup == 0 || rec.created > newest)) {
                popup = ref;
                newest = rec.created;
            }
        // Called before the queue is looked at, so the procedure can still queue the choice for
        // this very menu.
        if (popup)
            gPopupTrackedProc(menu, popup);
    }
    if (gPopupChoices.empty()) {
        HeadlessFail("unscripted pop-up menu (no choice queued)");
        // 0 stands for nothing chosen, so the caller goes on as if the menu had been dismissed.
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
    // Recorded before a script is looked for, so a test can inspect even an unscripted request.
    gLastColorPick = *info;
    HeadlessModal script;
    // The prompt is a Pascal string: the first byte holds the length and the text follows, so a
    // length byte of 5 takes the five bytes after it.
    const std::string prompt(reinterpret_cast<const char*>(info->prompt + 1), info->prompt[0]);
    if (!HeadlessTakeModalScript("colour picker", prompt.c_str(), &script))
        return userCanceledErr;
    const HeadlessModalStep* pick = nullptr;
    // The last colour or cancel in the script wins, as with the answers of the file chooser.
    for (HeadlessModalStep& step : script.steps)
        if (step.kind == HeadlessModalStepKind::PickColor || step.kind == HeadlessModalStepKind::Cancel)
            pick = &step;
    if (!pick) {
        HeadlessFail("the colour picker \"" + prompt + "\" was scripted with neither a colour nor a cancel");
        HeadlessReleaseModalScript(&script);
        return userCanceledErr;
    }
    if (pick->kind == HeadlessModalStepKind::Cancel) {
        HeadlessReleaseModalScript(&script);
        // A scripted cancel is a normal outcome: noErr, with info left as the caller passed it. A
        // missing or unanswered script gives userCanceledErr.
        return noErr;
    }
    CMProfileRef profile = pick->profile;
    const CMColor color = pick->color;
    // Clearing the step keeps the release below from dropping the reference that is about to pass
    // to the caller. The other steps keep theirs, so the release still deals with them.
    for (HeadlessModalStep& step : script.steps)
        if (&step == pick)
            step.profile = nullptr;   // handed over below
    HeadlessReleaseModalScript(&script);
    if (profile && profile == info->theColor.profile) {
        CMCloseProfile(profile);   // the caller's own profile: nothing to hand over
        profile = nullptr;
    }
    // Without a profile from the script, the colour is taken to be in the profile the caller
    // passed in.
    NPMColor chosen = {profile ? profile : info->theColor.profile, color};
    // The procedure is given the address of chosen before it is stored, so what ends up in info is
    // what the call leaves there.
    if (info->colorProc)
        info->colorProc(info->colorProcData, &chosen);
    info->theColor = chosen;   // the script's reference, if any, is the caller's now
    info->newColorChosen = true;
    return noErr;
}

// Not emptied by HeadlessResetInput: the list grows for the life of the process, so a test should
// compare against its length beforehand.
std::vector<std::string> gOpenedURIs;

// Nothing is launched: the address is noted for the test and success is reported. A null is
// recorded as an empty string.
OSStatus HeadlessOpenURI(const char* uri)
{
    gOpenedURIs.push_back(uri ? uri : "");
    return noErr;
}

void HeadlessBeep()
{
    gBeeps++;
}

void HeadlessSetCursor(const DisplayCursorRec* cursor)
{
    gCursor = *cursor;
}

EventTime HeadlessNow()
{
    return gClock;
}

uint32_t HeadlessDateTime()
{
    if (!gDateSet)
        HeadlessSetDateTime(SystemDateTime());
    // Whole seconds since the base was set: with base 1000 set at clock 2.5, a clock of 4.4 gives
    // floor(1.9) = 1 and so 1001.
    return uint32_t(int64_t(gDateBase) + int64_t(std::floor(gClock - gDateClock)));
}

void HeadlessSleep(EventTime until)
{
    // Returns at once. Input whose time is passed over stays queued and is due at the next wait or
    // poll.
    gClock = std::max(gClock, until);
}

// With no window the point is taken to be global already.
Point ToGlobal(WindowRef window, Point local)
{
    if (window != 0)
        WindowLocalToGlobal(window, &local);
    return local;
}

}   // namespace

// The one place where these functions are tied to the toolbox. Designated initialisers must follow
// the order in which the fields are declared, so a new entry goes where the record has it, not at
// the end.
const DisplayBackendRec kHeadlessDisplay = {
    .name = "headless",
    .GetScreens = HeadlessGetScreens,
    .NewNativeWindow = HeadlessNewWindow,
    .NewPopupWindow = HeadlessNewPopupWindow,
    .DisposeNativeWindow = HeadlessDisposeWindow,
    .ShowNativeWindow = HeadlessShowWindow,
    .OrderNativeWindow = HeadlessOrderWindow,
    .SetNativeWindowBounds = HeadlessSetWindowBounds,
    .SetNativeWindowTitle = HeadlessSetWindowTitle,
    .SetNativeWindowModality = HeadlessSetWindowModality,
    .SetNativeWindowFullScreen = HeadlessSetWindowFullScreen,
    .GetNativeFrameExtents = nullptr,   // the toolbox draws every frame
    .PresentWindow = HeadlessPresentWindow,
    .PresentWindowFrame = HeadlessPresentWindowFrame,
    .WaitForInput = HeadlessWaitForInput,
    .InputCanCome = HeadlessInputCanCome,
    .ReadLiveInput = HeadlessReadLiveInput,
    .TrackPopupMenu = HeadlessTrackPopupMenu,
    .ReportUnscriptedModal = HeadlessReportUnscriptedModal,
    .ModalOpened = HeadlessModalOpened,
    .Beep = HeadlessBeep,
    .SetCursor = HeadlessSetCursor,
    .Now = HeadlessNow,
    .DateTime = HeadlessDateTime,
    .Sleep = HeadlessSleep,
    .PickColor = HeadlessPickColor,
    .RunFileChooser = HeadlessRunFileChooser,
    .RunPageSetupDialog = HeadlessRunPageSetupDialog,
    .RunPrintDialog = HeadlessRunPrintDialog,
    .SubmitPrintJob = HeadlessSubmitPrintJob,
    .SetTextInputRect = HeadlessSetTextInputRect,
    .OpenURI = HeadlessOpenURI,
    .DropOutside = HeadlessDropOutside,
};

void HeadlessPostInput(const DisplayInputRec& input)
{
    DisplayInputRec in = input;
    if (in.when <= 0)
        in.when = gClock;
    // Finds the first entry that is strictly later, so input goes after those of the same time:
    // posting 2 into 1, 2, 2, 3 puts it just before the 3.
    auto at = std::upper_bound(gInput.begin(), gInput.end(), in.when,
                               [](EventTime t, const DisplayInputRec& r) { return t < r.when; });
    gInput.insert(at, in);
    ClearGuards();
}

void HeadlessPostClick(WindowRef window, Point local, uint32_t clickCount, EventModifiers modifiers, uint16_t button)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::MouseDown;
    input.window = window;
    input.where = ToGlobal(window, local);
    input.button = button;
    input.clickCount = clickCount;
    input.modifiers = modifiers;
    HeadlessPostInput(input);
    // The same record is used again, so the release has the same place, button, click count and
    // time as the press, and equal times keep it behind.
    input.kind = DisplayInputKind::MouseUp;
    HeadlessPostInput(input);
}

void HeadlessPostDrag(WindowRef window, const Point* points, size_t count, EventModifiers modifiers)
{
    if (!points || count == 0)
        return;
    DisplayInputRec input;
    input.window = window;
    input.modifiers = modifiers;
    // Three points give a press, two drags and a release at the last point, four inputs in all. A
    // single point gives a press and a release, as a click does.
    for (size_t i = 0; i < count; i++) {
        input.kind = i == 0 ? DisplayInputKind::MouseDown : DisplayInputKind::MouseDragged;
        input.where = ToGlobal(window, points[i]);
        HeadlessPostInput(input);
    }
    input.kind = DisplayInputKind::MouseUp;
    HeadlessPostInput(input);
}

void HeadlessPostKey(WindowRef window, uint32_t keyCode, char charCode, EventModifiers modifiers)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::KeyDown;
    input.window = window;
    input.keyCode = keyCode;
    input.charCode = charCode;
    // Only printable ASCII becomes text. Return, for example, has a character code but leaves the
    // text as it was.
    if (charCode >= 0x20 && charCode < 0x7F)
        input.text[0] = charCode;
    input.modifiers = modifiers;
    HeadlessPostInput(input);
    input.kind = DisplayInputKind::KeyUp;
    HeadlessPostInput(input);
}

bool HeadlessPostDesktopKey(WindowRef window, uint32_t keysym, uint32_t desktopModifiers)
{
    uint32_t keyCode = 0;
    char charCode = 0;
    // A key that has no counterpart posts nothing, so a false return leaves the queue unchanged.
    if (!DisplayMapDesktopKey(keysym, &keyCode, &charCode))
        return false;
    HeadlessPostKey(window, keyCode, charCode, DisplayMapDesktopModifiers(desktopModifiers));
    return true;
}

void HeadlessPostCommand(WindowRef window, uint32_t commandID)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::Command;
    input.window = window;
    input.commandID = commandID;
    HeadlessPostInput(input);
}

void HeadlessPostFileDrop(WindowRef window, Point local, const std::vector<std::string>& paths,
                          EventModifiers modifiers)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::FilesDropped;
    input.window = window;
    input.where = ToGlobal(window, local);
    input.modifiers = modifiers;
    // The paths are handed over separately, and the input carries just the number that came back;
    // text and data drops work the same way.
    input.request = DisplayPostOpenRequest(paths);
    HeadlessPostInput(input);
}

void HeadlessPostTextDrop(WindowRef window, Point local, std::string bytes, EventModifiers modifiers)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::TextDropped;
    input.window = window;
    input.where = ToGlobal(window, local);
    input.modifiers = modifiers;
    input.request = DisplayPostDroppedText(std::move(bytes));
    HeadlessPostInput(input);
}

void HeadlessPostDataDrop(WindowRef window, Point local, std::string type, std::string bytes, EventModifiers modifiers)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::DataDropped;
    input.window = window;
    input.where = ToGlobal(window, local);
    input.modifiers = modifiers;
    input.request = DisplayPostDroppedData(std::move(type), std::move(bytes));
    HeadlessPostInput(input);
}

// Takes effect at once without going through the queue, and replaces the whole key map: a null or
// empty list releases the keys. Mouse buttons are untouched. A later input with modifiers resets
// the modifier keys, while other held keys stay down.
void HeadlessHoldKeys(const uint32_t* keyCodes, size_t count)
{
    std::memset(gLive.keys, 0, sizeof gLive.keys);
    EventModifiers modifiers = 0;
    for (size_t i = 0; keyCodes && i < count; i++) {
        KeyMapSet(gLive.keys, keyCodes[i], true);
        switch (keyCodes[i]) {
        case kVK_Command: modifiers |= cmdKey; break;
        case kVK_Shift: modifiers |= shiftKey; break;
        case kVK_CapsLock: modifiers |= alphaLock; break;
        case kVK_Option: modifiers |= optionKey; break;
        case kVK_Control: modifiers |= controlKey; break;
        default: break;
        }
    }
    gLive.modifiers = modifiers;
}

void HeadlessScriptPopupChoice(MenuItemIndex item)
{
    gPopupChoices.push_back(item);
}

// A pick is a modal script with a single step, which HeadlessPickColor later takes. The profile
// reference travels with it.
void HeadlessScriptColorPick(const CMColor& color, CMProfileRef profile)
{
    HeadlessScriptModal(HeadlessModal().PickColor(color, profile));
}

void HeadlessScriptColorPickCancel()
{
    HeadlessScriptModal(HeadlessModal().Cancel());
}

// Clears what is scripted and what is held down. The clock, pointer position, screens, windows,
// beep count and installed procedures carry over to the next test.
void HeadlessResetInput()
{
    gInput.clear();
    gPopupChoices.clear();
    HeadlessResetModalScripts();
    HeadlessResetDrops();
    HeadlessResetPrinting();
    gLive.buttons = 0;
    std::memset(gLive.keys, 0, sizeof gLive.keys);
    gLive.modifiers = 0;
    ClearGuards();
}

void HeadlessReportFailure(const std::string& message)
{
    HeadlessFail(message);
}

void HeadlessPostInputFirst(const std::vector<DisplayInputRec>& inputs)
{
    std::vector<DisplayInputRec> first = inputs;
    // Makes the inputs due now while keeping the queue sorted. At clock 5 with the front due at 3
    // they get 3; with the front due at 8 they get 5.
    for (DisplayInputRec& in : first)
        in.when = gInput.empty() ? gClock : std::min(gClock, gInput.front().when);
    // Inserted directly because HeadlessPostInput would place them behind entries of the same
    // time. As one block they keep their order among themselves.
    gInput.insert(gInput.begin(), first.begin(), first.end());
    ClearGuards();
}

void HeadlessScriptPopupChoicesFirst(const std::vector<MenuItemIndex>& choices)
{
    // Put ahead of choices already queued, in the order given, so they answer the next menus
    // first.
    gPopupChoices.insert(gPopupChoices.begin(), choices.begin(), choices.end());
}

size_t HeadlessPendingInput()
{
    return gInput.size();
}

// Passing null goes back to printing failures on stderr.
void HeadlessSetFailureProc(HeadlessFailureProc proc)
{
    gFailureProc = proc;
}

OSErr HeadlessSetScreens(const ScreenDeviceRec* screens, int16_t count)
{
    if (!screens || count < 1)
        return paramErr;
    std::vector<ScreenDeviceRec> previous = gScreens;
    gScreens.assign(screens, screens + count);
    OSErr err = QDSetScreenDevices(screens, count);
    // The list is put back when the toolbox refuses the screens, so this backend and the toolbox
    // keep describing the same ones.
    if (err != noErr)
        gScreens = previous;
    return err;
}

void HeadlessResetScreens()
{
    gScreens.assign(1, kDefaultScreen);
    QDResetScreenDevices();
}

std::vector<HeadlessWindowInfo> HeadlessWindowList()
{
    std::vector<const HeadlessWindowRec*> recs;
    for (const auto& [ref, rec] : gWindows)
        recs.push_back(&rec);
    // Gives the list front to back. The result holds copies, so it does not follow later changes
    // to the windows.
    std::stable_sort(recs.begin(), recs.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<HeadlessWindowInfo> list;
    for (const HeadlessWindowRec* r : recs)
        list.push_back(r->info);
    return list;
}

Boolean HeadlessIsWindowShown(WindowRef window)
{
    const HeadlessWindowRec* w = Find(window);
    return w && w->info.shown;
}

uint32_t HeadlessPresentCount(WindowRef window)
{
    const HeadlessWindowRec* w = Find(window);
    return w ? w->info.presents : 0;
}

void HeadlessSetPopupTrackedProc(HeadlessPopupProc proc)
{
    gPopupTrackedProc = proc;
}

MenuItemIndex HeadlessLastPopupCurrentItem()
{
    return gLastPopupCurrentItem;
}

std::vector<std::string> HeadlessOpenedURIs() { return gOpenedURIs; }

uint32_t HeadlessBeepCount()
{
    return gBeeps;
}

DisplayCursorRec HeadlessCurrentCursor()
{
    return gCursor;
}

NColorPickerInfo HeadlessLastColorPickRequest()
{
    return gLastColorPick;
}

// The position is in the port's own coordinates, horizontal first. On false, color is not written.
bool HeadlessReadPixel(WindowRef window, int16_t h, int16_t v, RGBColor* color)
{
    CGrafPtr port = GetWindowPort(window);
    if (!port || !color)
        return false;
    Rect bounds;
    GetPortBounds(port, &bounds);
    // Point takes the vertical value first, the reverse of this function's parameters.
    const Point pt = {v, h};
    if (!PtInRect(pt, &bounds))
        return false;
    // GetCPixel is not told which port to read, so the window's port has to be current before the
    // call.
    WindowPortSwitch use(port);
    GetCPixel(h, v, color);
    return true;
}

namespace {

// Takes over the surface and destroys it whether or not the write succeeds, so callers must not
// use it afterwards.
OSStatus WriteImage(cairo_surface_t* image, const char* path)
{
    const cairo_status_t status = cairo_surface_write_to_png(image, path);
    cairo_surface_destroy(image);
    return status == CAIRO_STATUS_SUCCESS ? noErr : ioErr;
}

// What a dump refuses before drawing: no window, no path.
OSStatus CheckDump(WindowRef window, const char* path)
{
    // The window is tested first, so a call with both arguments bad reports errInvalidWindowRef.
    if (!GetWindowPort(window))
        return errInvalidWindowRef;
    return path ? OSStatus(noErr) : OSStatus(paramErr);
}

}   // namespace

// Writes the image of the window's port; HeadlessWriteWindowPNG covers the whole structure region
// instead.
OSStatus HeadlessWritePNG(WindowRef window, const char* path)
{
    // noErr is 0, so the branch is taken for errors alone.
    if (OSStatus err = CheckDump(window, path))
        return err;
    Rect bounds;
    cairo_surface_t* image = DisplayPortImage(GetWindowPort(window), &bounds);
    return image ? WriteImage(image, path) : ioErr;
}

OSStatus HeadlessWriteWindowPNG(WindowRef window, const char* path)
{
    if (OSStatus err = CheckDump(window, path))
        return err;
    Rect structure{};
    // An image needs a width and a height, so a window with an empty structure is an ioErr rather
    // than an empty file.
    if (GetWindowBounds(window, kWindowStructureRgn, &structure) != noErr || EmptyRect(&structure))
        return ioErr;
    // Not tested for null because cairo returns a surface in an error state when it cannot make
    // one; the write then fails and comes back as ioErr.
    cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_RGB24, structure.right - structure.left,
                                                        structure.bottom - structure.top);
    cairo_t* cr = cairo_create(whole);
    DisplayPaintWindow(cr, window);
    // Ends the drawing and drops the context's hold on the surface, leaving the last reference for
    // WriteImage to release.
    cairo_destroy(cr);
    return WriteImage(whole, path);
}

void HeadlessSetDateTime(uint32_t secs)
{
    // Pairs the date with the clock reading of this moment, so the date runs on as the virtual
    // clock moves.
    gDateBase = secs;
    gDateClock = gClock;
    gDateSet = true;
}

void HeadlessAdvanceClock(EventTime seconds)
{
    // Zero and negative steps are ignored, which keeps the clock from going back. No input is
    // delivered here; entries that have fallen due wait for the next wait or poll.
    if (seconds > 0)
        gClock += seconds;
}
