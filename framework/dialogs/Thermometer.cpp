// Thermometer.cpp - the progress window: made hidden, armed or shown, polled by its operation, disposed.
//  (1) The record lives in a relocatable handle: nothing here keeps a pointer into it across a call that
//      can move memory (dialog calls, drawing, event handling).
//  (2) Item 3's auxiliary value and its control's reference name the record while the window is up, and
//      both are cleared before the record goes, so no later draw reads a freed block.
#include "framework/dialogs/Thermometer.h"

#include "chart/objects/ChartObjects.h"   // ShowNoWindows
#include "core/ResourceStrings.h"
#include "framework/Alerts.h"
#include "framework/StringUtilities.h"
#include "framework/WindowEvents.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

// Shows the progress of a long operation and lets the user cancel it. NewThermometer builds the
// window hidden, and PutUpThermometer shows it at once or notes a time at which UpdateThermometer
// will. The operation keeps calling UpdateThermometer, which redraws the bar and polls for clicks
// on separate tick intervals. CancelClick clears the dialog's running flag, which
// UpdateThermometer turns into the record's cancelled field and its result. InitThermometer,
// SetThermometer and TrashThermometer do the same for one shared window held in thermHdl.
int16_t ThermIsUp = 0;
ThermometerHandle thermHdl = nullptr;

namespace {

constexpr uint8_t kTitleBytes = 128;   // with its length byte

DialogDataHandle DataOf(ThermometerHandle therm) { return therm ? GetDialogData((**therm).dialog) : nullptr; }

// A press on Cancel, reaching the dialog as a classic click while the operation polls: tracked, and a
// release inside ends the dialog. (A hit the control reports itself comes here again through the
// toolkit's hit handler, which has ended the dialog already.)
int16_t CancelClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    DialogItemRec* rec = DialogItem(data, item);
    // A running flag of 0 means the dialog is not yet shown or has already ended, so the press is
    // ignored.
    if (!rec || !rec->control || !click || (**data).running == 0)
        return 0;
    // No part means the button was released outside Cancel, and the operation goes on.
    if (TrackControl(rec->control, click->where, nullptr) == kControlNoPart)
        return 0;
    (**data).endItem = item;
    (**data).running = 0;
    return 1;
}

// The title item's text replaced by title (at most 127 bytes of it) and shown.
void PutTitle(DialogDataHandle data, const unsigned char* title)
{
    DialogItemRec* item = DialogItem(data, kThermometerTitleItem);
    if (!item)
        return;
    Pcopy(title, item->text, kTitleBytes);
    // A stack copy is passed on because item->text lies in memory that can move while SetNewText
    // draws.
    unsigned char shown[kTitleBytes];
    Pcopy(title, shown, kTitleBytes);
    SetNewText(data, kThermometerTitleItem, shown, 0);
}

void DrawBar(ThermometerHandle therm)
{
    DialogDataHandle data = DataOf(therm);
    if (data)
        DrawTherm(data, kThermometerBarItem, nullptr);
}

}  // namespace

ThermometerHandle NewThermometer(const unsigned char* title, int32_t maximum)
{
    // Null is a normal result when windows are suppressed. The functions that take a thermometer
    // accept null and do nothing, so callers need not test for it.
    if (ShowNoWindows)
        return nullptr;
    ThermometerHandle therm(NewHandleClear(sizeof(ThermometerRec)));
    if (!therm)
        return nullptr;
    GrafPtr saved = nullptr;
    // Making the dialog can change the current port, so it is put back on each way out below.
    GetPort(&saved);
    (**therm).drawInterval = 10;
    (**therm).eventInterval = 30;
    (**therm).savedPort = saved;
    WindowRef window = 0;
    DialogDataHandle data;
    if (!GetADialog(kThermometerDialog, &window, 0) || !(data = GetDialogData(window))) {
        DisposeHandle(therm);
        SetPort(saved);
        return nullptr;
    }
    (**therm).dialog = window;
    if (DialogItemRec* bar = DialogItem(data, kThermometerBarItem)) {
        // The rectangle is copied and the item looked up again after the control is made, since
        // that call can move the item's memory.
        const Rect bounds = bar->rect;
        ControlRef control = 0;
        if (CreateProgressBarControl(window, &bounds, 0, 0, kThermometerBarRange, false, &control) == noErr) {
            SetControlReference(control, reinterpret_cast<SRefCon>(uintptr_t(therm.Id())));
            DialogItem(data, kThermometerBarItem)->control = control;
        }
        // The handle's id is stored, not a pointer, so DrawTherm can find the record wherever it
        // has moved.
        DialogItem(data, kThermometerBarItem)->auxValue = int32_t(therm.Id());
        DialogItem(data, kThermometerBarItem)->drawProc = ProcedureID(DrawTherm);
    }
    if (DialogItemRec* cancel = DialogItem(data, 1))
        cancel->clickProc = ProcedureID(CancelClick);
    PutTitle(data, title ? title : reinterpret_cast<const unsigned char*>(""));
    (**therm).maxValue = maximum;
    ThermIsUp = 1;
    SetPort(saved);
    return therm;
}

int16_t PutUpThermometer(ThermometerHandle therm, int32_t delay)
{
    if (!therm)
        return 0;
    // With a delay the window stays hidden and only the time is noted. A delay of 120 at tick 1000
    // sets showTime to 1120, and the first UpdateThermometer call after that tick shows the
    // window.
    if (delay != 0) {
        Show_Watch();
        (**therm).showTime = TickCount() + uint32_t(delay);
        return 0;
    }
    (**therm).showTime = 0;
    const WindowRef window = (**therm).dialog;
    DialogDataHandle data = GetDialogData(window);
    if (!data)
        return 0;
    // Cancel is hidden before the window appears, so noCancel must be set before this call.
    if ((**therm).noCancel)
        SetItemFlagEX(data, 1, kItemFlagHidden, 2);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    ShowADialog(window);
    SetPort(saved);
    // The data is fetched again because showing the dialog can move or end it. Until running is 1,
    // CancelClick ignores presses.
    if ((data = GetDialogData(window)))
        (**data).running = 1;
    const uint32_t now = TickCount();
    (**therm).nextDraw = now + uint32_t((**therm).drawInterval);
    (**therm).nextEvent = now + uint32_t((**therm).eventInterval);
    return 0;
}

int16_t UpdateThermometer(ThermometerHandle therm, const unsigned char* title, int16_t changed, int16_t finished)
{
    if (!therm)
        return 0;
    if (title) {
        if (DialogDataHandle data = DataOf(therm)) {
            SetNewText(data, kThermometerTitleItem, reinterpret_cast<const unsigned char*>(""), 0);
            PutTitle(data, title);
        }
        (**therm).textSet = 1;
    }
    // Finishing fills the bar and pauses so the user sees it full, skipping the interval checks.
    // After a cancel this is passed over, so the caller still gets the cancelled result.
    if (finished && !(**therm).cancelled) {
        GrafPtr saved = nullptr;
        GetPort(&saved);
        SetPortWindowPort((**therm).dialog);
        (**therm).curValue = (**therm).maxValue;
        DrawBar(therm);
        Delay(kThermometerFullPause, nullptr);
        SetPort(saved);
        return 0;
    }
    // One read of the clock per call: a tight loop calls in for every line it reads.
    const uint32_t now = TickCount();
    // A showTime of 0 means no showing is pending. PutUpThermometer clears it when called with 0,
    // so the delayed showing happens once.
    if ((**therm).showTime != 0 && now > (**therm).showTime)
        PutUpThermometer(therm, 0);
    // The bar is drawn at most once per interval, however often the operation calls. The next time
    // moves on even when nothing changed: with interval 10, a check at tick 1011 allows the next
    // drawing from tick 1022.
    if (now > (**therm).nextDraw) {
        if (changed) {
            GrafPtr saved = nullptr;
            GetPort(&saved);
            SetPortWindowPort((**therm).dialog);
            DrawBar(therm);
            SetPort(saved);
        }
        (**therm).nextDraw = now + uint32_t((**therm).drawInterval);
    }
    if (IsWindowVisible((**therm).dialog) && now > (**therm).nextEvent) {
        EventRecord event{};
        // Only mouse-down events are looked for and removed; other events stay queued for the
        // program's own event loop.
        if (!(**therm).noCancel && EventAvail(mDownMask, &event) && GetNextEvent(mDownMask, &event)) {
            const WindowRef window = (**therm).dialog;
            AltMouseDown(&event);
            DialogDataHandle data = GetDialogData(window);
            // AltMouseDown may have run CancelClick, so running is read only afterwards. Nothing
            // here resets cancelled, so later polling calls keep reporting it.
            if (data && (**data).running == 0)
                (**therm).cancelled = 1;
        }
        (**therm).nextEvent = now + uint32_t((**therm).eventInterval);
    }
    return (**therm).cancelled ? kThermometerCancelled : 0;
}

int16_t DrawTherm(DialogDataHandle data, int16_t item, const Rect*)
{
    DialogItemRec* rec = DialogItem(data, item);
    // DisposeThermometer sets auxValue to 0, which makes a late draw harmless; the validity test
    // below covers an id whose record is gone.
    if (!rec || rec->auxValue == 0)
        return 1;
    const ThermometerHandle therm = ThermometerHandle::FromId(uint32_t(rec->auxValue));
    if (!IsValidHdl(Handle(therm)))
        return 1;
    if (!rec->control) {
        SysBeep(1);
        return 1;
    }
    const int32_t maximum = (**therm).maxValue;
    int32_t value = 0;
    // Scales to thousandths: 75 of 300 gives 250, and a value above the maximum gives 1000.
    // Doubles keep the multiplication from overflowing 32 bits, and a maximum of 0 or less leaves
    // the bar empty.
    if (maximum > 0)
        value = int32_t(double(std::min((**therm).curValue, maximum)) / double(maximum) * 1000.0);
    const ControlRef control = rec->control;
    SetControl32BitValue(control, std::max<int32_t>(value, 0));
    Draw1Control(control);
    return 1;
}

void DisposeThermometer(ThermometerHandle therm)
{
    if (!therm || !IsValidHdl(Handle(therm)))
        return;
    if (DialogDataHandle data = DataOf(therm)) {
        if (DialogItemRec* bar = DialogItem(data, kThermometerBarItem)) {
            if (bar->control)
                SetControlReference(bar->control, nullptr);
            bar->auxValue = 0;
        }
    }
    if (ThermIsUp) {
        // The port is read out before the record is disposed of, and set only after the dialog has
        // closed.
        const GrafPtr saved = (**therm).savedPort;
        // A dialog that is already gone has no data, and is not closed a second time.
        if (GetDialogData((**therm).dialog))
            CloseADialog((**therm).dialog);
        SetPort(saved);
        DisposeHandle(therm);
        ThermIsUp = 0;
    }
}

// A negative v is a step and a positive one an absolute value: from 20, -5 gives 25 while 5 gives
// 5. Zero keeps the value but still polls for Cancel.
int16_t UpdateThermValue(ThermometerHandle therm, int32_t v)
{
    if (!therm)
        return 0;
    if (v < 0)
        (**therm).curValue -= v;
    else if (v > 0)
        (**therm).curValue = v;
    return UpdateThermometer(therm, nullptr, v != 0, 0);
}

// Stores the value without drawing; UpdateThermometer picks it up on a later call. Setting
// noCancel once the window is up stops the polling but does not hide the button.
void SetThermoField(ThermometerHandle therm, int16_t selector, int32_t value)
{
    if (!therm)
        return;
    switch (selector) {
    case kThermoMaxValue: (**therm).maxValue = value; break;
    case kThermoCurValue: (**therm).curValue = value; break;
    case kThermoDrawInterval: (**therm).drawInterval = value; break;
    case kThermoEventInterval: (**therm).eventInterval = value; break;
    case kThermoNoCancel: (**therm).noCancel = int16_t(value & 0xFFFF); break;
    default: break;
    }
}

void InitThermometer(const unsigned char* title, int16_t listID, int16_t index, int32_t maximum, int16_t noCancel,
                     int32_t delay)
{
    // A shared window that exists is kept as it is, and the new title and maximum are ignored
    // until TrashThermometer.
    if (thermHdl)
        return;
    Str255 text{};
    // A null or empty title falls back to string |index| of list |listID|.
    if (title && title[0] != 0)
        Pcopy(title, text, sizeof text);
    else
        QVGetIndString(text, listID, index);
    thermHdl = NewThermometer(text, maximum);
    if (!thermHdl)
        return;
    (**thermHdl).noCancel = noCancel;
    PutUpThermometer(thermHdl, delay);
}

void SetThermometer(int32_t value, const unsigned char* title, int16_t changed, int16_t finished)
{
    if (!thermHdl)
        return;
    (**thermHdl).curValue = value;
    // The result is not passed on, but a cancel stays recorded in the shared record.
    UpdateThermometer(thermHdl, title, changed, finished);
}

void TrashThermometer()
{
    if (!thermHdl)
        return;
    DisposeThermometer(thermHdl);
    // Clearing the handle lets InitThermometer make a new window and turns further SetThermometer
    // calls into no-ops.
    thermHdl = nullptr;
}
