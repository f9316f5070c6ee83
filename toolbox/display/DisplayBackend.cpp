// DisplayBackend.cpp - the current backend and its slots with their fallbacks.
//
// Owns gCurrentDisplay (never null: headless until another is set). Input is turned into events by the
// event system (toolbox/events), which calls down into this file; nothing here sends events.
#include "toolbox/display/DisplayBackend.h"

#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/scrap/Scrap.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Routes the toolbox's display calls through the slots of one current record, and supplies a
// default answer, another call or nothing at all where a slot is null. Two things are kept here
// rather than in a backend: the flag by which other threads announce external input, and the paths
// and dropped data that wait under an id until they are taken. The flag has its own mutex and
// condition variable; the request maps and the poll time are used without a lock. Changing the
// backend restarts the pacing of polls but leaves posted requests and external input waiting.
const DisplayBackendRec* gCurrentDisplay = &kHeadlessDisplay;
// When the last poll of live state began, on the current backend's clock; -1 before the first (and after
// a change of backend, whose clock is another).
EventTime gLastPoll = -1;
std::map<uint32_t, std::vector<std::string>> gOpenRequests;
std::map<uint32_t, DisplayDroppedDataRec> gDroppedData;   // ids from the same count as the open requests
// Raised before use, so the first request gets 1. Paths posted first and data posted next get 1
// and 2, and asking for paths under 2 finds nothing.
uint32_t gLastOpenRequest = 0;

// The rectangle reads top, left, bottom, right: 1080 is the height and 1920 the width.
constexpr ScreenDeviceRec kOneMainScreen = {{0, 0, 1080, 1920}, 32, false, 22};

EventTime MonotonicNow()
{
    using Clock = std::chrono::steady_clock;
    // Set by the first call, so this clock starts near 0 then, not when the process starts.
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}   // namespace

// Shifts the system's seconds since 1970 to local time and to the 1904 start. At 0 with a zone one
// hour ahead of UTC, the sum is 0 + 3600 + 2082844800 = 2082848400. It is formed in 64 bits and
// cut to 32 only at the end, so a local time of 2212122496 seconds after 1970 gives 0.
uint32_t SystemDateTime()
{
    constexpr int64_t kSecondsFrom1904To1970 = 2082844800;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return uint32_t(int64_t(now) + local.tm_gmtoff + kSecondsFrom1904To1970);   // wraps as the 32-bit clock does
}

const DisplayBackendRec* CurrentDisplayBackend()
{
    return gCurrentDisplay;
}

void SetDisplayBackend(const DisplayBackendRec* backend)
{
    gCurrentDisplay = backend ? backend : &kHeadlessDisplay;
    gLastPoll = -1;
    // Has to follow the assignment: screens read again before it would still come from the old
    // backend.
    QDResetScreenDevices();
}

int16_t DisplayGetScreens(ScreenDeviceRec* screens, int16_t max)
{
    if (!screens || max < 1)
        return 0;
    if (!gCurrentDisplay->GetScreens) {
        screens[0] = kOneMainScreen;
        return 1;
    }
    return gCurrentDisplay->GetScreens(screens, max);
}

void DisplayNewWindow(WindowRef window)
{
    if (gCurrentDisplay->NewNativeWindow)
        gCurrentDisplay->NewNativeWindow(window);
}

void DisplayNewPopupWindow(WindowRef window)
{
    // The fallback goes through the wrapper, so a backend with neither slot is simply not told.
    if (gCurrentDisplay->NewPopupWindow)
        gCurrentDisplay->NewPopupWindow(window);
    else
        DisplayNewWindow(window);
}

void DisplayDisposeWindow(WindowRef window)
{
    if (gCurrentDisplay->DisposeNativeWindow)
        gCurrentDisplay->DisposeNativeWindow(window);
}

void DisplayShowWindow(WindowRef window, Boolean visible)
{
    if (gCurrentDisplay->ShowNativeWindow)
        gCurrentDisplay->ShowNativeWindow(window, visible);
}

void DisplayOrderWindow(WindowRef window, WindowRef behind)
{
    if (gCurrentDisplay->OrderNativeWindow)
        gCurrentDisplay->OrderNativeWindow(window, behind);
}

void DisplaySetWindowBounds(WindowRef window, const Rect* contentBounds)
{
    if (contentBounds && gCurrentDisplay->SetNativeWindowBounds)
        gCurrentDisplay->SetNativeWindowBounds(window, contentBounds);
}

void DisplaySetWindowTitle(WindowRef window, const char* title)
{
    // The backend gets an empty string for a null title, never a null pointer.
    if (gCurrentDisplay->SetNativeWindowTitle)
        gCurrentDisplay->SetNativeWindowTitle(window, title ? title : "");
}

void DisplaySetWindowModality(WindowRef window, DisplayModality modality, WindowRef parent)
{
    // A parent given with another modality is dropped, so a backend sees one only for a sheet.
    if (gCurrentDisplay->SetNativeWindowModality)
        gCurrentDisplay->SetNativeWindowModality(window, modality, modality == DisplayModality::Window ? parent : 0);
}

void DisplaySetWindowFullScreen(WindowRef window, Boolean fullScreen)
{
    if (gCurrentDisplay->SetNativeWindowFullScreen)
        gCurrentDisplay->SetNativeWindowFullScreen(window, fullScreen);
}

Boolean DisplayGetFrameExtents(WindowRef window, Rect* extents)
{
    // Serves twice: as the zero value, and as the place the backend writes to when the caller
    // passes no extents.
    Rect none = {0, 0, 0, 0};
    Rect& out = extents ? *extents : none;
    out = none;
    if (!gCurrentDisplay->GetNativeFrameExtents || !gCurrentDisplay->GetNativeFrameExtents(window, &out)) {
        // A backend may have written some sides before answering false; they are wiped so that
        // false goes with all zeros.
        out = none;
        return false;
    }
    return true;
}

void DisplayPresentWindow(WindowRef window, const Rect* damaged)
{
    // A null damaged is passed on here, while DisplayPresentWindowFrame drops such a call.
    if (gCurrentDisplay->PresentWindow)
        gCurrentDisplay->PresentWindow(window, damaged);
}

void DisplayPresentWindowFrame(WindowRef window, const Rect* damaged)
{
    if (damaged && gCurrentDisplay->PresentWindowFrame)
        gCurrentDisplay->PresentWindowFrame(window, damaged);
}

namespace {

std::mutex gExternalMutex;
std::condition_variable gExternalPosted;
bool gExternalPending = false;
std::atomic<bool> gServingExternal{false};

// Tests and clears the flag under one lock, so one post cannot be handed out twice. The flag keeps
// no count: three posts before a take give one input, and whoever handles it must look for all the
// work that is waiting.
bool TakeExternalInput(DisplayInputRec* input)
{
    {
        std::lock_guard<std::mutex> lock(gExternalMutex);
        if (!gExternalPending)
            return false;
        gExternalPending = false;
    }
    *input = DisplayInputRec{};
    input->kind = DisplayInputKind::External;
    return true;
}

}  // namespace

void DisplayPostExternalInput()
{
    {
        std::lock_guard<std::mutex> lock(gExternalMutex);
        gExternalPending = true;
    }
    // Notified after the lock is released, so a woken thread need not wait for this one to let go
    // of the mutex. The flag is set before both wake-ups, because DisplayWaitForInput looks at it
    // again once the backend returns.
    gExternalPosted.notify_all();
    if (const auto wake = gCurrentDisplay->WakeForExternalInput)
        wake();
}

bool DisplayExternalInputPending()
{
    std::lock_guard<std::mutex> lock(gExternalMutex);
    return gExternalPending;
}

void DisplayClearExternalInput()
{
    std::lock_guard<std::mutex> lock(gExternalMutex);
    gExternalPending = false;
}

// Leaves the flag set: the caller still has to take the input with DisplayWaitForInput or drop it
// with DisplayClearExternalInput, or the next wait returns at once. The condition is tested before
// sleeping, so an earlier post is not missed, and again after each wake-up, so a spurious one does
// not end the wait. With 0 seconds it only looks.
bool DisplayWaitExternalInput(double seconds)
{
    std::unique_lock<std::mutex> lock(gExternalMutex);
    if (seconds < 0)
        gExternalPosted.wait(lock, [] { return gExternalPending; });
    else
        gExternalPosted.wait_for(lock, std::chrono::duration<double>(seconds), [] { return gExternalPending; });
    return gExternalPending;
}

void DisplaySetServingExternalInput(bool serving) { gServingExternal = serving; }
bool DisplayServingExternalInput() { return gServingExternal; }

Boolean DisplayWaitForInput(EventTime deadline, DisplayInputRec* input)
{
    if (!input)
        return false;
    if (TakeExternalInput(input))
        return true;
    // With no slot the answer comes at once, not at the deadline; a caller that loops on false has
    // to pace itself.
    if (!gCurrentDisplay->WaitForInput)
        return false;
    if (gCurrentDisplay->WaitForInput(deadline, input))
        return true;
    // The backend's false may mean that a post woke it, so the flag is tried again. When the
    // backend did return an input, a post made meanwhile stays for the next call.
    return TakeExternalInput(input);
}

Boolean DisplayInputCanCome()
{
    // A post already waiting counts even when not serving, so a loop does not give up before
    // taking it.
    if (gServingExternal || DisplayExternalInputPending())
        return true;
    return DisplayUserInputCanCome();
}

Boolean DisplayUserInputCanCome()
{
    return gCurrentDisplay->InputCanCome ? gCurrentDisplay->InputCanCome() : true;
}

void DisplayReadLiveInput(DisplayLiveInputRec* live)
{
    if (!live)
        return;
    // One poll a tick at most: a loop that polls (StillDown, GetMouse, menu tracking) waits out the rest of
    // the tick since the previous poll instead of spinning. The headless clock moves a tick at each poll,
    // so there no poll ever waits. The epsilon absorbs the rounding of sums of ticks.
    constexpr EventTime kEpsilon = 1e-9;
    EventTime now = DisplayNow();
    // With ticks of 1/60 s, a last poll at 2.000 and a clock at 2.005, this sleeps until about
    // 2.0167. A clock that reads earlier than the last poll is not waited for; the poll goes ahead
    // and sets a new base.
    if (gLastPoll >= 0 && now >= gLastPoll && now + kEpsilon < gLastPoll + kTickSeconds) {
        DisplaySleep(gLastPoll + kTickSeconds);
        // Read again because the sleep may end somewhat off the time asked for, and the next tick
        // counts from the real start of this poll.
        now = DisplayNow();
    }
    // Noted before the backend is asked, since the poll itself may move the clock: started at
    // 1.000 and moved on a tick, it leaves the next call nothing to wait for.
    gLastPoll = now;
    *live = DisplayLiveInputRec{};
    if (gCurrentDisplay->ReadLiveInput)
        gCurrentDisplay->ReadLiveInput(live);
}

MenuItemIndex DisplayTrackPopupMenu(MenuRef menu, Point globalTopLeft, MenuItemIndex currentItem)
{
    // The same 0 as a dismissed menu, so the result alone does not tell whether a script was
    // asked.
    if (!gCurrentDisplay->TrackPopupMenu)
        return 0;
    return gCurrentDisplay->TrackPopupMenu(menu, globalTopLeft, currentItem);
}

void DisplaySetPointerGrab(Boolean grabbed)
{
    if (gCurrentDisplay->SetPointerGrab)
        gCurrentDisplay->SetPointerGrab(grabbed);
}

void DisplayReportUnscriptedModal(const char* title)
{
    if (gCurrentDisplay->ReportUnscriptedModal)
        gCurrentDisplay->ReportUnscriptedModal(title ? title : "");
}

void DisplayModalOpened(WindowRef window, DisplayModalKind kind, const char* text)
{
    if (gCurrentDisplay->ModalOpened)
        gCurrentDisplay->ModalOpened(window, kind, text ? text : "");
}

void SysBeep(int16_t)
{
    if (gCurrentDisplay->Beep)
        gCurrentDisplay->Beep();
}

void DisplaySetCursor(const DisplayCursorRec* cursor)
{
    if (cursor && gCurrentDisplay->SetCursor)
        gCurrentDisplay->SetCursor(cursor);
}

EventTime DisplayNow()
{
    return gCurrentDisplay->Now ? gCurrentDisplay->Now() : MonotonicNow();
}

uint32_t DisplayDateTime()
{
    return gCurrentDisplay->DateTime ? gCurrentDisplay->DateTime() : SystemDateTime();
}

// A backend's own Sleep takes over entirely. Otherwise each pass sleeps for the smaller of what
// the display clock and real time still have to run. Asked for 10.0 at 9.5, with a clock that
// stands still, the first stays at 0.5 while the second falls to 0, and the wait ends after half a
// second.
void DisplaySleep(EventTime until)
{
    if (gCurrentDisplay->Sleep) {
        gCurrentDisplay->Sleep(until);
        return;
    }
    // The thread sleeps in real time until the clock reads until. A backend's own clock is taken to run in
    // real time; one that lags or stands still ends the wait once the real time asked for has passed.
    const EventTime start = DisplayNow();
    // Written as a negated comparison so that a time that is not a number also returns at once.
    if (!(until > start))
        return;
    const EventTime asked = until - start;
    const EventTime realStart = MonotonicNow();
    for (;;) {
        const EventTime left = std::min(until - DisplayNow(), asked - (MonotonicNow() - realStart));
        if (!(left > 0))
            return;
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}

OSErr DisplayPickColor(NColorPickerInfo* info)
{
    // Callers see a missing picker as a cancelled one and need no case of their own for it.
    if (!gCurrentDisplay->PickColor)
        return userCanceledErr;
    return gCurrentDisplay->PickColor(info);
}

OSErr DisplayRunFileChooser(NavChooserRec* chooser)
{
    if (!gCurrentDisplay->RunFileChooser)
        return userCanceledErr;
    return gCurrentDisplay->RunFileChooser(chooser);
}

void DisplayPresentMenuBar(const Rect* damaged)
{
    if (damaged && gCurrentDisplay->PresentMenuBar)
        gCurrentDisplay->PresentMenuBar(damaged);
}

bool DisplayShowsMenuBar()
{
    return gCurrentDisplay->PresentMenuBar != nullptr;
}

void DisplaySetTextInputRect(WindowRef window, const Rect* rect)
{
    if (rect && gCurrentDisplay->SetTextInputRect)
        gCurrentDisplay->SetTextInputRect(window, rect);
}

DisplaySettingsRec DisplayGetUserSettings()
{
    // Starts from the record's defaults, so a setting the backend leaves alone keeps a usable
    // value, such as 30 ticks for a double click.
    DisplaySettingsRec settings;
    if (gCurrentDisplay->GetUserSettings)
        gCurrentDisplay->GetUserSettings(&settings);
    return settings;
}

OSStatus DisplayOpenURI(const char* uri)
{
    if (!uri || !*uri)
        return paramErr;
    // With no slot this still answers noErr, so that result does not prove that anything was
    // opened.
    return gCurrentDisplay->OpenURI ? gCurrentDisplay->OpenURI(uri) : OSStatus(noErr);
}

void DisplayClipboardOwn(const OSType* flavors, uint32_t count)
{
    // Null flavors pass only with a count of 0, which tells the backend that the scrap offers
    // nothing.
    if (gCurrentDisplay->ClipboardOwn && (flavors || count == 0))
        gCurrentDisplay->ClipboardOwn(flavors, count);
}

OSStatus DisplayClipboardRead(OSType flavor, std::vector<uint8_t>* bytes)
{
    if (!bytes || !gCurrentDisplay->ClipboardRead)
        return scrapFlavorNotFoundErr;
    // Emptied only when a backend will be asked; on the early return above, the caller's bytes are
    // untouched.
    bytes->clear();
    return gCurrentDisplay->ClipboardRead(flavor, bytes);
}

Boolean DisplayDropOutside(OpaqueDragRef* drag, Point where, std::string* folder)
{
    if (!folder)
        return false;
    folder->clear();
    return gCurrentDisplay->DropOutside ? gCurrentDisplay->DropOutside(drag, where, folder) : Boolean(false);
}

bool DisplayTakesDragsOut()
{
    return gCurrentDisplay->DragOut != nullptr;
}

OSErr DisplayDragOut(OpaqueDragRef* drag, WindowRef sender, Point where, Boolean* back)
{
    // Gives the backend somewhere to write when the caller does not care whether the drag came
    // back.
    Boolean ignored = false;
    if (!back)
        back = &ignored;
    *back = false;
    return gCurrentDisplay->DragOut ? gCurrentDisplay->DragOut(drag, sender, where, back) : OSErr(userCanceledErr);
}

uint32_t DisplayPostOpenRequest(const std::vector<std::string>& paths)
{
    // After 4294967295 the count wraps to 0 and is moved on to 1. An entry still waiting under a
    // reused id is replaced.
    if (++gLastOpenRequest == 0)
        gLastOpenRequest = 1;   // 0 names no request
    gOpenRequests[gLastOpenRequest] = paths;
    return gLastOpenRequest;
}

uint32_t DisplayPostDroppedText(std::string bytes)
{
    // Text is kept as data with an empty type, in the same map: either take call removes it, and a
    // second take by the other finds nothing.
    return DisplayPostDroppedData(std::string(), std::move(bytes));
}

std::string DisplayTakeDroppedText(uint32_t request)
{
    return DisplayTakeDroppedData(request).bytes;
}

uint32_t DisplayPostDroppedData(std::string type, std::string bytes)
{
    if (++gLastOpenRequest == 0)
        gLastOpenRequest = 1;
    gDroppedData[gLastOpenRequest] = DisplayDroppedDataRec{std::move(type), std::move(bytes)};
    return gLastOpenRequest;
}

DisplayDroppedDataRec DisplayTakeDroppedData(uint32_t request)
{
    auto it = gDroppedData.find(request);
    if (it == gDroppedData.end())
        return {};
    // Moved out before the erase, which destroys the entry.
    DisplayDroppedDataRec data = std::move(it->second);
    gDroppedData.erase(it);
    return data;
}

std::vector<std::string> DisplayTakeOpenRequest(uint32_t request)
{
    auto it = gOpenRequests.find(request);
    if (it == gOpenRequests.end())
        return {};
    std::vector<std::string> paths = std::move(it->second);
    gOpenRequests.erase(it);
    return paths;
}

bool DisplayOpenRequestHasPaths(uint32_t request)
{
    auto it = gOpenRequests.find(request);
    // Only looks; the request stays for DisplayTakeOpenRequest. A known request with an empty list
    // answers false, like an unknown one.
    return it != gOpenRequests.end() && !it->second.empty();
}

OSStatus DisplayRunPageSetupDialog(DisplayPageSetupDialogRec* dialog)
{
    if (!dialog)
        return paramErr;
    // Cleared before the slot is tried, so an answer left from an earlier run cannot pass for a
    // new one. Callers have to read accepted, since noErr alone also covers a dialog that never
    // appeared.
    dialog->accepted = false;
    dialog->button = 0;
    return gCurrentDisplay->RunPageSetupDialog ? gCurrentDisplay->RunPageSetupDialog(dialog) : OSStatus(noErr);
}

OSStatus DisplayRunPrintDialog(DisplayPrintDialogRec* dialog)
{
    if (!dialog)
        return paramErr;
    dialog->accepted = false;
    return gCurrentDisplay->RunPrintDialog ? gCurrentDisplay->RunPrintDialog(dialog) : OSStatus(noErr);
}

OSStatus DisplaySubmitPrintJob(const DisplayPrintJobRec* job)
{
    constexpr OSStatus kNoPrinter = -30872;
    // A negative descriptor means no open file, so the job is refused before any backend sees it.
    if (!job || job->fd < 0)
        return paramErr;
    return gCurrentDisplay->SubmitPrintJob ? gCurrentDisplay->SubmitPrintJob(job) : kNoPrinter;
}

// Answers with a pointer into settings, not a copy: it must not be kept once the list changes, and
// DisplaySetPrintSetting may overwrite the value or lengthen the list. Null means the key is
// absent, while a key with an empty value gives a pointer to an empty string.
const std::string* DisplayPrintSetting(const DisplayPrintSettings& settings, const std::string& key)
{
    for (const auto& [k, v] : settings)
        if (k == key)
            return &v;
    return nullptr;
}

void DisplaySetPrintSetting(DisplayPrintSettings* settings, const std::string& key, const std::string& value)
{
    for (auto& [k, v] : *settings)
        if (k == key) {
            // Replaced in place, so the order stays and setting a key twice adds no second entry.
            // Were a key there twice, the first would change, the one DisplayPrintSetting finds.
            v = value;
            return;
        }
    settings->emplace_back(key, value);
}
