// DisplayBackend.cpp - the current backend and its slots with their fallbacks.
//
// Owns gCurrentDisplay (never null: headless until another is set). Input is turned into events by the
// event system (toolbox/events), which calls down into this file; nothing here sends events.
#include "toolbox/display/DisplayBackend.h"

#include "toolbox/display/headless/HeadlessDisplay.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

const DisplayBackendRec* gCurrentDisplay = &kHeadlessDisplay;

constexpr ScreenDeviceRec kOneMainScreen = {{0, 0, 1080, 1920}, 32, false, 22};

EventTime MonotonicNow()
{
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}   // namespace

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
    if (gCurrentDisplay->SetNativeWindowTitle)
        gCurrentDisplay->SetNativeWindowTitle(window, title ? title : "");
}

void DisplaySetWindowModality(WindowRef window, DisplayModality modality, WindowRef parent)
{
    if (gCurrentDisplay->SetNativeWindowModality)
        gCurrentDisplay->SetNativeWindowModality(window, modality, modality == DisplayModality::Window ? parent : 0);
}

Boolean DisplayGetFrameExtents(WindowRef window, Rect* extents)
{
    Rect none = {0, 0, 0, 0};
    Rect& out = extents ? *extents : none;
    out = none;
    if (!gCurrentDisplay->GetNativeFrameExtents || !gCurrentDisplay->GetNativeFrameExtents(window, &out)) {
        out = none;
        return false;
    }
    return true;
}

void DisplayPresentWindow(WindowRef window, const Rect* damaged)
{
    if (gCurrentDisplay->PresentWindow)
        gCurrentDisplay->PresentWindow(window, damaged);
}

void DisplayPresentWindowFrame(WindowRef window, const Rect* damaged)
{
    if (damaged && gCurrentDisplay->PresentWindowFrame)
        gCurrentDisplay->PresentWindowFrame(window, damaged);
}

Boolean DisplayWaitForInput(EventTime deadline, DisplayInputRec* input)
{
    if (!input || !gCurrentDisplay->WaitForInput)
        return false;
    return gCurrentDisplay->WaitForInput(deadline, input);
}

Boolean DisplayInputCanCome()
{
    return gCurrentDisplay->InputCanCome ? gCurrentDisplay->InputCanCome() : true;
}

void DisplayReadLiveInput(DisplayLiveInputRec* live)
{
    if (!live)
        return;
    *live = DisplayLiveInputRec{};
    if (gCurrentDisplay->ReadLiveInput)
        gCurrentDisplay->ReadLiveInput(live);
}

MenuItemIndex DisplayTrackPopupMenu(MenuRef menu, Point globalTopLeft, MenuItemIndex currentItem)
{
    if (!gCurrentDisplay->TrackPopupMenu)
        return 0;
    return gCurrentDisplay->TrackPopupMenu(menu, globalTopLeft, currentItem);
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

void DisplaySleep(EventTime until)
{
    if (gCurrentDisplay->Sleep) {
        gCurrentDisplay->Sleep(until);
        return;
    }
    const EventTime now = DisplayNow();
    if (until > now && !gCurrentDisplay->Now)
        std::this_thread::sleep_for(std::chrono::duration<double>(until - now));
}

OSErr DisplayPickColor(NColorPickerInfo* info)
{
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
