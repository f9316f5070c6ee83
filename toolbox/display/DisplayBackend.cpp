// DisplayBackend.cpp - the current backend, its slots with their fallbacks, and input turned into events.
//
// Owns gCurrentDisplay (never null: headless until another is set).
#include "toolbox/display/DisplayBackend.h"

#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/windows/Windows.h"

#include <chrono>

namespace {

const DisplayBackendRec* gCurrentDisplay = &kHeadlessDisplay;

EventTime MonotonicNow()
{
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Whether input for window may go on while a modal loop runs: only the innermost loop's window takes
// clicks and keys.
bool RefusedByModal(WindowRef window)
{
    WindowRef modal = GetModalLoopWindow();
    return modal != 0 && window != modal;
}

OSStatus SendInputEvent(EventRef event, const DisplayInputRec& input)
{
    uint32_t modifiers = input.modifiers;
    SetEventParameter(event, kEventParamKeyModifiers, typeUInt32, sizeof(modifiers), &modifiers);
    EventTargetRef target = GetApplicationEventTarget();
    if (input.window != 0) {
        SetEventParameter(event, kEventParamWindowRef, typeWindowRef, sizeof(input.window), &input.window);
        target = GetWindowEventTarget(input.window);
    }
    OSStatus result = SendEventToEventTarget(event, target);
    ReleaseEvent(event);
    return result;
}

OSStatus DispatchClick(const DisplayInputRec& input)
{
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassMouse, kEventMouseDown, DisplayNow(), 0, &event);
    SetEventParameter(event, kEventParamMouseLocation, typeQDPoint, sizeof(input.where), &input.where);
    SetEventParameter(event, kEventParamClickCount, typeUInt32, sizeof(input.clickCount), &input.clickCount);
    return SendInputEvent(event, input);
}

OSStatus DispatchKey(const DisplayInputRec& input)
{
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassKeyboard, kEventRawKeyDown, DisplayNow(), 0, &event);
    SetEventParameter(event, kEventParamKeyCode, typeUInt32, sizeof(input.keyCode), &input.keyCode);
    SetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, 1, &input.charCode);
    return SendInputEvent(event, input);
}

OSStatus DispatchCommand(const DisplayInputRec& input)
{
    HICommand command{};
    command.attributes = input.window ? kHICommandFromWindow : kHICommandFromMenu;
    command.commandID = input.commandID;
    EventTargetRef target = input.window ? GetWindowEventTarget(input.window) : GetApplicationEventTarget();
    return ProcessHICommandToTarget(&command, target);
}

}   // namespace

const DisplayBackendRec* CurrentDisplayBackend()
{
    return gCurrentDisplay;
}

void SetDisplayBackend(const DisplayBackendRec* backend)
{
    gCurrentDisplay = backend ? backend : &kHeadlessDisplay;
}

void DisplayNewWindow(WindowRef window)
{
    if (gCurrentDisplay->NewNativeWindow)
        gCurrentDisplay->NewNativeWindow(window);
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

void DisplayPresentWindow(WindowRef window, const Rect* damaged)
{
    if (gCurrentDisplay->PresentWindow)
        gCurrentDisplay->PresentWindow(window, damaged);
}

Boolean DisplayWaitForInput(EventTime deadline, DisplayInputRec* input)
{
    if (!input || !gCurrentDisplay->WaitForInput)
        return false;
    return gCurrentDisplay->WaitForInput(deadline, input);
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

void SysBeep(int16_t)
{
    if (gCurrentDisplay->Beep)
        gCurrentDisplay->Beep();
}

EventTime DisplayNow()
{
    return gCurrentDisplay->Now ? gCurrentDisplay->Now() : MonotonicNow();
}

OSErr DisplayPickColor(NColorPickerInfo* info)
{
    if (!gCurrentDisplay->PickColor)
        return userCanceledErr;
    return gCurrentDisplay->PickColor(info);
}

OSStatus DispatchDisplayInput(const DisplayInputRec& input)
{
    if (input.window != 0 && !IsValidWindowRef(input.window))
        return errInvalidWindowRef;   // the window went away while its input waited
    switch (input.kind) {
    case DisplayInputKind::MouseClick:
        if (input.window == 0)
            return paramErr;   // a click lands in some window
        if (RefusedByModal(input.window)) {
            SysBeep(1);
            return eventNotHandledErr;
        }
        return DispatchClick(input);
    case DisplayInputKind::Key:
        if (RefusedByModal(input.window)) {
            SysBeep(1);
            return eventNotHandledErr;
        }
        return DispatchKey(input);
    case DisplayInputKind::Command:
        return DispatchCommand(input);
    }
    return paramErr;
}
