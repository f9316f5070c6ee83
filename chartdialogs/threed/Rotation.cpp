// Rotation.cpp - the view dialog of three-dimensional charts: rotation, elevation, perspective and the eye
// position, set with sliders, arrow buttons or counters while a cube preview follows every change.
#include "chartdialogs/threed/Options3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/controls/Controls.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kShow = 3, kElevation = 5, kRotation = 6, kEyeZ = 8, kEyeX = 9, kEyeY = 10, kPerspective = 13;
// The slider and arrow numbers serve twice: as items of the dialog and as the control ids that
// RotationActionProc and RotationClickHandler compare against, so the two numberings have to stay
// the same.
constexpr int16_t kElevationSlider = 14, kElevationUp = 15, kElevationDown = 16, kElevationRuler = 17,
                  kElevationScale = 18, kRotationSlider = 19, kRotationUp = 20, kRotationDown = 21,
                  kRotationRuler = 22, kRotationScale = 23, kPreview = 25;
// kStep is both the step given to the counters when they are set up and the step StepCounter
// takes, so the two cannot drift apart.
constexpr int16_t kTitleIndex = 14, kStep = 5;

DocWindow stc_currentChartWindow = 0;
// Cleared when the dialog is run, handed by address to the Show click, passed on whenever the old
// format is put back, and read at the end to work out the dialog's result.
int16_t stc_shownStatus = 0;
DialogDataHandle stc_theDialogSpec;
// The installed arrow handlers, kept so that DisposeRotationDialog can remove them; null where
// none is installed.
EventHandlerRef stc_arrowHandlers[4] = {};

struct Range {
    double low, high;
};

// The limits used for setting up, stepping and typing alike. The default case serves the three eye
// counters, which show a fraction of 0 to 1 as 0 to 100.
Range RangeOf(int16_t item)
{
    switch (item) {
    case kElevation: return {-90, 90};
    case kRotation: return {0, 360};
    case kPerspective: return {20, 100};
    default: return {0, 100};
    }
}

// Reads the number the counter holds, which can differ from its text while the user types; 0 when
// the item has no counter.
double StoredValue(DialogDataHandle dialog, int16_t item)
{
    const CounterHandle counter = CounterOf(dialog, item);
    return counter ? (**counter).value : 0;
}

// Changes only the number held: the text and the edited mark stay as they are, unlike ShowValue.
// That suits trying a value out and taking it back.
void SetStored(DialogDataHandle dialog, int16_t item, double value)
{
    if (const CounterHandle counter = CounterOf(dialog, item))
        (**counter).value = value;
}

// Shows value in the counter (its text too) as the user's own.
void ShowValue(DialogDataHandle dialog, int16_t item, double value)
{
    SetCounterValue(dialog, item, &value);
    MarkCounterEdited(dialog, item);
    (**dialog).changed = 1;
}

// 0 means the counter has no slider, as for the eye position and the perspective; StepCounter and
// TextAdjust then skip the slider.
int16_t SliderOf(int16_t counter)
{
    return counter == kElevation ? kElevationSlider : counter == kRotation ? kRotationSlider : 0;
}

// A stepped value: the counter's, one step on, within its range; the slider follows and the cube is drawn
// again, or the value goes back when the cube cannot be drawn.
int16_t StepCounter(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    const double was = StoredValue(dialog, item);
    const Range range = RangeOf(item);
    // The fraction is dropped toward zero before the step: 42.7 goes up to 47 or down to 37. The
    // result is held at the limits, so an elevation of 88 steps up to 90.
    const double now = std::clamp(std::trunc(was) + (direction > 0 ? kStep : -kStep), range.low, range.high);
    // The value must be in the counter before the drawing, because DrawRotatedCube projects from
    // the counters and takes no value of its own.
    SetStored(dialog, item, now);
    if (const int16_t slider = SliderOf(item))
        UpdatePointer(dialog, now, slider);
    // Undoing takes the counter, the slider and then a second projection. Without that last one
    // RotationValuesBad would still report the refused value and SaveRotationDialog would refuse
    // to store.
    if (!DrawRotatedCube(dialog)) {
        SetStored(dialog, item, was);
        if (const int16_t slider = SliderOf(item))
            UpdatePointer(dialog, was, slider);
        RedrawRotatedCube(dialog);
    }
    return 1;
}

// A typed value: within the counter's range it is drawn at once (the text stays as typed); when the cube
// cannot be drawn the value before stays.
int16_t TextAdjust(DialogDataHandle dialog, int16_t item, bool restoreText)
{
    double typed = 0;
    // While the text gives no number, the counter, the slider and the cube all stay as they were.
    if (!TypedNumber(dialog, item, &typed))
        return 0;
    const Range range = RangeOf(item);
    // A number on its way to completion is drawn at the nearest limit: a 4 typed as the start of
    // 45 in the perspective counter draws with 20, and the finished 45 then draws with 45.
    const double value = std::clamp(typed, range.low, range.high);
    const double was = StoredValue(dialog, item);
    if (const int16_t slider = SliderOf(item))
        UpdatePointer(dialog, value, slider);
    SetStored(dialog, item, value);
    if (!DrawRotatedCube(dialog)) {
        // With restoreText the old number also returns to the text and counts as edited. Otherwise
        // only the held number goes back and the user's typing stays visible.
        if (restoreText) {
            SetCounterValue(dialog, item, &was);
            MarkCounterEdited(dialog, item);
        }
        else
            SetStored(dialog, item, was);
        if (const int16_t slider = SliderOf(item))
            UpdatePointer(dialog, was, slider);
        RedrawRotatedCube(dialog);
    }
    return 0;
}

int16_t RotationShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // Show is given the dialog's own save procedure, so it runs the same checks and writes as OK.
    return OptionShowClick(dialog, item, click, stc_currentChartWindow, &stc_shownStatus, SaveRotationDialog, 0);
}

int16_t ElevationRotationCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!CounterClick(dialog, item, click))
        return 1;
    // The slider moves only when the counter's content passes the check; the cube is drawn again
    // either way.
    if (CheckCounter(dialog, item))
        UpdatePointer(dialog, StoredValue(dialog, item), SliderOf(item));
    DrawRotatedCube(dialog);
    return 1;
}

// For the counters without a slider: the eye position and the perspective.
int16_t RedrawCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (CounterClick(dialog, item, click))
        DrawRotatedCube(dialog);
    return 1;
}

// A press on a slider follows it with the live action.
int16_t SliderClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // The action procedure runs repeatedly while the mouse is down, which is what lets the counter
    // and the cube follow the drag.
    if (const DialogItemRec* slider = DialogItem(dialog, item); slider && slider->control)
        TrackControl(slider->control, click->where, RotationActionProc);
    return 1;
}

// Sets up one counter with its limits from RangeOf and then attaches its step procedure; the
// procedures used here all end in StepCounter.
void InitRotationCounter(DialogDataHandle dialog, int16_t item, double stored, ProcID step)
{
    const Range range = RangeOf(item);
    InitCounterItem(dialog, item, stored, range.low, range.high, kStep);
    if (const CounterHandle counter = CounterOf(dialog, item))
        (**counter).stepProc = step;
}

int16_t InitRotationDialogCounters(DialogDataHandle dialog, Options3dRec* options)
{
    // A result above 0 is a failure. The 0 returned then makes InitRotationDialog fail before the
    // sliders or the preview are touched.
    if (GetFormat(kPartOptions3d, 0, 0, options, sizeof *options) > 0)
        return 0;
    stc_theDialogSpec = dialog;
    InitRotationCounter(dialog, kElevation, options->elevation, ProcedureID(IncrementCounterPointer));
    InitRotationCounter(dialog, kRotation, options->rotation, ProcedureID(IncrementCounterPointer));
    const Point3dRec& eye = options->rotationCentreFraction;
    // The record holds the eye as fractions and the counters show percent: 0.25 appears as 25, and
    // the save divides by 100 again.
    InitRotationCounter(dialog, kEyeZ, 100 * eye.z, ProcedureID(IncrementVanishingPoint));
    InitRotationCounter(dialog, kEyeX, 100 * eye.x, ProcedureID(IncrementVanishingPoint));
    InitRotationCounter(dialog, kEyeY, 100 * eye.y, ProcedureID(IncrementVanishingPoint));
    InitRotationCounter(dialog, kPerspective, options->perspective, ProcedureID(IncrementPerspectiveRatio));
    InitVanishingPointEyespot(dialog, options);
    return 1;
}

// Needs the counters to be filled already, since the sliders take their first positions from them.
int16_t InitRotationDialogSliders(DialogDataHandle dialog)
{
    static const EventTypeSpec kHit = {kEventClassControl, kEventControlHit};
    const int16_t arrows[] = {kElevationUp, kElevationDown, kRotationUp, kRotationDown};
    // All six controls are checked before anything is installed, so a missing one leaves no
    // handler behind.
    for (int16_t n : {kElevationUp, kElevationSlider, kElevationDown, kRotationUp, kRotationSlider, kRotationDown})
        if (!DialogItem(dialog, n) || !DialogItem(dialog, n)->control)
            return 0;
    for (int k = 0; k < 4; ++k) {
        const ControlRef control = DialogItem(dialog, arrows[k])->control;
        SetControlReference(control, SRefCon(DialogUserData(dialog)));
        InstallControlEventHandler(control, RotationClickHandler, 1, &kHit, DialogUserData(dialog),
                                   &stc_arrowHandlers[k]);
    }
    for (int16_t n : {kElevationSlider, kRotationSlider}) {
        const ControlRef control = DialogItem(dialog, n)->control;
        SetControlAction(control, RotationActionProc);
        // The action procedure receives only the control, so the control's reference carries what
        // is needed to find the dialog again.
        SetControlReference(control, SRefCon(DialogUserData(dialog)));
        UpdatePointer(dialog, StoredValue(dialog, n == kElevationSlider ? kElevation : kRotation), n);
    }
    return 1;
}

}  // namespace

// Places a slider from a value in whole degrees: elevation 30.9 gives the control -30, rotation 90
// gives it 270. RotationActionProc does the reverse.
void UpdatePointer(DialogDataHandle dialog, double value, int16_t slider)
{
    const DialogItemRec* item = DialogItem(dialog, slider);
    // A value that is not finite has no defined conversion to an integer, so it is turned away
    // before the cast.
    if (!item || !item->control || !std::isfinite(value))
        return;
    const int32_t v = int32_t(std::trunc(value));
    SetControl32BitValue(item->control, slider == kElevationSlider ? -v : 360 - v);
}

// Runs during a slider drag: finds the dialog through the control's reference, turns the position
// into a value, shows it in the matching counter and draws the cube from it.
void RotationActionProc(ControlRef control, ControlPartCode)
{
    const DialogDataHandle dialog = DialogFromUserData(reinterpret_cast<void*>(GetControlReference(control)));
    if (!DialogItem(dialog, 1))
        return;
    ControlID id{};
    GetControlID(control, &id);
    const int16_t slider = int16_t(id.id);
    const int16_t counter = slider == kElevationSlider ? kElevation : slider == kRotationSlider ? kRotation : 0;
    if (!counter)
        return;
    (**dialog).changed = 1;
    const int32_t v = GetControl32BitValue(control);
    // The inverse of UpdatePointer: a control value of -30 reads as elevation 30, and 270 as
    // rotation 90.
    const double value = counter == kElevation ? std::clamp(-v, -90, 90) : std::clamp(360 - v, 0, 360);
    // Taken before ShowValue overwrites it, for the case that the new value gives no view.
    const double was = StoredValue(dialog, counter);
    ShowValue(dialog, counter, value);
    if (!DrawRotatedCube(dialog)) {
        SetStored(dialog, counter, was);   // the text shows the new number
        RedrawRotatedCube(dialog);
    }
}

// Turns a hit on one of the four arrow buttons into a counter and a direction, told apart by
// control id. The dialog comes from the user data given at installation.
OSStatus RotationClickHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    ControlRef control = 0;
    const DialogDataHandle dialog = DialogFromUserData(userData);
    if (GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr,
                          &control) != noErr ||
        !control || !DialogItem(dialog, 1))
        return eventNotHandledErr;
    ControlID id{};
    GetControlID(control, &id);
    int16_t counter = 0, direction = 0;
    switch (id.id) {
    case kElevationUp: counter = kElevation, direction = 1; break;
    case kElevationDown: counter = kElevation, direction = -1; break;
    case kRotationUp: counter = kRotation, direction = 1; break;
    case kRotationDown: counter = kRotation, direction = -1; break;
    default: return noErr;
    }
    (**dialog).changed = 1;
    IncCounter(dialog, counter, direction);
    // The edited mark makes the save take the counter's number instead of the stored one.
    MarkCounterEdited(dialog, counter);
    return noErr;
}

int16_t IncrementCounterPointer(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    return StepCounter(dialog, item, direction);
}

int16_t IncrementVanishingPoint(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    return StepCounter(dialog, item, direction);
}

int16_t IncrementPerspectiveRatio(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    return StepCounter(dialog, item, direction);
}

// Elevation and rotation keep the typed text when a value is refused, while the eye and
// perspective counters get their old text back.
int16_t ElevationRotationTextAdjust(DialogDataHandle dialog, int16_t item) { return TextAdjust(dialog, item, false); }
int16_t VanishingPointTextAdjust(DialogDataHandle dialog, int16_t item) { return TextAdjust(dialog, item, true); }
int16_t PerspectiveRatioTextAdjust(DialogDataHandle dialog, int16_t item) { return TextAdjust(dialog, item, true); }

// Attaches the click, key and draw procedures to the items. Elevation and rotation have a click
// procedure of their own because their sliders must follow.
void InitRotationProcs(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(RotationShowButtonClick);
    for (int16_t n : {kElevation, kRotation}) {
        DialogItem(dialog, n)->clickProc = ProcedureID(ElevationRotationCounterClick);
        DialogItem(dialog, n)->keyProc = ProcedureID(ElevationRotationTextAdjust);
    }
    for (int16_t n : {kEyeZ, kEyeX, kEyeY}) {
        DialogItem(dialog, n)->clickProc = ProcedureID(RedrawCounterClick);
        DialogItem(dialog, n)->keyProc = ProcedureID(VanishingPointTextAdjust);
    }
    DialogItem(dialog, kPerspective)->clickProc = ProcedureID(RedrawCounterClick);
    DialogItem(dialog, kPerspective)->keyProc = ProcedureID(PerspectiveRatioTextAdjust);
    DialogItem(dialog, kElevationRuler)->drawProc = ProcedureID(ElevationRulerDraw);
    DialogItem(dialog, kElevationScale)->drawProc = ProcedureID(ElevationScaleDraw);
    DialogItem(dialog, kRotationRuler)->drawProc = ProcedureID(RotationRulerDraw);
    DialogItem(dialog, kRotationScale)->drawProc = ProcedureID(RotationScaleDraw);
    DialogItem(dialog, kPreview)->drawProc = ProcedureID(CubeDraw);
    for (int16_t n : {kElevationSlider, kRotationSlider})
        DialogItem(dialog, n)->clickProc = ProcedureID(SliderClick);
}

int16_t InitRotationDialog(DialogDataHandle dialog)
{
    InitRotationProcs(dialog);
    Options3dRec options{};
    // The order matters: the sliders read the counters, and the preview started afterwards
    // projects from the counters' values.
    if (!InitRotationDialogCounters(dialog, &options) || !InitRotationDialogSliders(dialog))
        return 0;
    StartRotationPreview(dialog);
    return 1;
}

// Stores the view for OK (item 1) and Show, and puts the snapshot back for any other item.
// Returning 0 keeps the dialog open.
int16_t SaveRotationDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    if (!CheckAllCounters(dialog))
        return 0;
    Options3dRec options{};
    // The record is read afresh so that the fields this dialog does not show are written back as
    // they stand.
    if (GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    // Counters the user left alone keep what was stored, even beyond the dialog's ranges.
    options.elevation = int16_t(std::trunc(CounterOr(dialog, kElevation, options.elevation)));
    // The angles and the perspective are stored as whole numbers, so an entered 45.8 is stored as
    // 45.
    options.rotation = int16_t(std::trunc(CounterOr(dialog, kRotation, options.rotation)));
    options.perspective = int16_t(std::trunc(CounterOr(dialog, kPerspective, options.perspective)));
    Point3dRec& eye = options.rotationCentreFraction;
    // An untouched eye coordinate is not written at all, as multiplying by 100 and dividing again
    // could alter its last digits and make the record look changed.
    if (CounterEdited(dialog, kEyeX))
        eye.x = StoredValue(dialog, kEyeX) / 100;
    if (CounterEdited(dialog, kEyeY))
        eye.y = StoredValue(dialog, kEyeY) / 100;
    if (CounterEdited(dialog, kEyeZ))
        eye.z = StoredValue(dialog, kEyeZ) / 100;
    if (RotationValuesBad()) {
        OKAlert(kMsgNoProjection);
        return 0;   // nothing written while the values give no view
    }
    if (SetFormatIfChanged(kPartOptions3d, 0, 0, &options, sizeof options) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    // With no change standing, the status from an earlier Show is dropped, so that RotationDialog
    // does not count it when the dialog ends with result 2.
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

// Removes the arrow handlers and empties their slots, so a second call removes nothing twice and
// the next opening starts clear.
void DisposeRotationDialog(DialogDataHandle dialog)
{
    for (EventHandlerRef& handler : stc_arrowHandlers) {
        if (handler)
            RemoveEventHandler(handler);
        handler = nullptr;
    }
    // These items' controls give up their references, so none keeps a value from the closed
    // dialog.
    for (int16_t n : {kElevationRuler, kElevationScale, kRotationRuler, kRotationScale, kPreview})
        if (const DialogItemRec* item = DialogItem(dialog, n); item && item->control)
            SetControlReference(item->control, 0);
}

// Runs the dialog for one chart window. The window and the cleared status must be in place before
// DoDialog, because the Show and save procedures use them while it runs.
int16_t RotationDialog(int16_t level, DocWindow window)
{
    stc_currentChartWindow = window;
    gl_currentChartWindow = window;
    stc_shownStatus = 0;
    gl_currentLevel = level;
    // The view dialog leaves the caller's transfer state and change mark alone.
    const int16_t result = DoDialog(InitRotationDialog, SaveRotationDialog, DisposeRotationDialog, kRotationDialog,
                                    level != kDialogLevelNested ? 1 : 0, window, kTitleIndex);
    // 1 tells the caller the view was accepted: either the dialog ended with result 1, or it ended
    // with 2 while the status of a Show still stood.
    return result == 1 || (result == 2 && stc_shownStatus) ? 1 : 0;
}
