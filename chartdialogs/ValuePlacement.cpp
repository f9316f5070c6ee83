// ValuePlacement.cpp - the value placement dialog (see the header).
#include "chartdialogs/ValuePlacement.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TickCounters.h"
#include "chartdialogs/ValueAxis.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Runs the dialog that says where one axis crosses its perpendicular axis, and writes the answer
// back to the format list. The init procedure reads both axis records through PlacementValuesInit
// and fills the radios, pop-up and crossing counter; clicks then change only dialog items. OK and
// Show both go through SaveValuePlacementDialog, which writes the crossing first, then the pop-up
// choice, the length and the offset. The globals gl_currentAxis and gl_currentOrientation select
// the records throughout, so they must be set before the dialog opens. SaveAlphaOmegaValue and
// GetAxisRange work on the value axis dialog instead.
constexpr int16_t kShow = 3, kAtStart = 5, kAtEnd = 6, kAtValue = 7, kCrossing = 8, kLengthUnits = 10,
                  kLength = 11, kAxisChoice = 12, kAxisChoiceCaption = 13, kOffsetUnits = 14, kOffset = 15;

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
int16_t stc_isExtraOtherAxis = 0;
LargeRectRec stc_oldPlotFrame{};   // the frame when the dialog opened: Cancel puts it back

// Axes 1 and 2 are one parallel pair, 3 and 4 the other, and the second of each pair is the added
// one. An axis of orientation 3 or 4 therefore gets 2 here, and one of orientation 1 or 2 gets 4.
int16_t AddedCrossed() { return gl_currentOrientation == 3 || gl_currentOrientation == 4 ? 2 : 4; }

// GetFormat reports failure with a positive result, so zero and negative results count as read.
// The record is cleared first and holds no leftovers from the caller.
bool ReadAxis(int16_t number, AxisRec* axis)
{
    *axis = AxisRec{};
    return GetFormat(int16_t(-kPartAxis), number, 0, axis, sizeof *axis) <= 0;
}

bool ReadRecords(AxisRec* current, AxisRec* other)
{
    AxisRec third{};
    return (gl_currentAxis == 1 ? GetOriginalValueAxisFormats(current, other, &third)
                                : GetExtraValueAxisFormats(current, other)) != 0;
}

// Returns a reference into the caller's record, so assigning through it edits that record; nothing
// reaches the format list until the record is written.
ChartReal& CrossField(AxisRec* other) { return gl_currentAxis != 1 ? other->breakEnd : other->breakStart; }

// Flags 0 (enabled) or 2 (disabled) for the crossed-axis pop-up and its caption.
void SetChoiceFlags(DialogDataHandle dialog, int16_t flags)
{
    for (int16_t n : {kAxisChoice, kAxisChoiceCaption})
        SetItemLive(dialog, n, flags == 0);
}

// The three radios are cleared before the clicked one is set, which keeps exactly one on. The
// crossing counter is live only for a typed value, and the pop-up follows it only when an added
// axis exists.
int16_t LocationRadioClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    for (int16_t n : {kAtEnd, kAtStart, kAtValue})
        SetItemValue(dialog, n, 0);
    SetItemValue(dialog, item, 1);
    SetItemLive(dialog, kCrossing, item == kAtValue);
    if (stc_isExtraOtherAxis)
        SetChoiceFlags(dialog, item == kAtValue ? 0 : 2);
    return 1;
}

// Choosing another crossed axis implies crossing at a value. PlacementValuesInit reloads the
// counter for the new axis but also sets the radios from the stored flags, so the radios must be
// forced to the value choice after that call, not before.
int16_t VAxisSelectionClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    AxisRec scratch;
    int16_t valueCrossed = 0, added = 0;
    if (!PlacementValuesInit(dialog, &scratch, &valueCrossed, 0, &added))
        return 1;
    SetItemValue(dialog, kAtStart, 0);
    SetItemValue(dialog, kAtEnd, 0);
    SetItemValue(dialog, kAtValue, 1);
    SetItemLive(dialog, kCrossing, true);
    if (stc_isExtraOtherAxis)
        SetChoiceFlags(dialog, 0);
    return 1;
}

int16_t PlacementShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    ShowFromOptionDialog(dialog, kShow, stc_currentChartWindow, &stc_shownStatus, SaveValuePlacementDialog);
    return 1;
}

}  // namespace

bool SaveAlphaOmegaValue(DialogDataHandle dialog, AxisRec* axis, int16_t item)
{
    double value = 0;
    GetCounterValue(dialog, item, &value);
    // The counter shows a plain number while the record holds its logarithm: typing 1000 stores 3.
    // Going through pow and log10 can shift the last bits, so an untouched counter gets back the
    // logarithm it was shown from, the manual end being tried before the current one. Zero or a
    // negative number has no logarithm and becomes minus infinity.
    if (axis->flags & kAxisFlagLog) {
        // An untouched counter shows the power of a stored logarithm: that logarithm stays, exactly.
        const double manual = item == 7 ? axis->unreversedAlpha.value : axis->unreversedOmega.value;
        const double end = item == 7 ? axis->alpha.value : axis->omega.value;
        const bool untouched = !CounterEdited(dialog, item);
        if (untouched && std::pow(10.0, manual) == value)
            value = manual;
        else if (untouched && std::pow(10.0, end) == value)
            value = end;
        else
            value = value > 0 ? std::log10(value) : -HUGE_VAL;
    }
    if (item == 7) {
        axis->alpha.value = value;
        axis->unreversedAlpha.value = value;
    } else {
        axis->omega.value = value;
        axis->unreversedOmega.value = value;
    }
    return true;
}

bool GetAxisRange(AxisRec* axis)
{
    const DialogDataHandle dialog = theDialogSpecCopy;
    // Both counters are checked before either is copied, so a bad maximum cannot leave the record
    // with only a new minimum.
    if (!dialog || !CheckCounter(dialog, 7) || !CheckCounter(dialog, 10))
        return false;
    SaveAlphaOmegaValue(dialog, axis, 7);
    SaveAlphaOmegaValue(dialog, axis, 10);
    return true;
}

// Fills the dialog from the records. On the first call the stored flag decides which crossed axis
// is read, because the pop-up has no value yet; on later calls the pop-up decides. Returns 0 when
// a record cannot be read.
int16_t PlacementValuesInit(DialogDataHandle dialog, AxisRec* current, int16_t* valueCrossed, int16_t first,
                            int16_t* addedExists)
{
    AxisRec other;
    if (!ReadRecords(current, &other))
        return 0;
    *addedExists = AddedAxisExists(AddedCrossed());
    SetChoiceFlags(dialog, *addedExists ? 0 : 2);
    if ((first && (current->flags & kAxisFlagCrossOnAdded) && *addedExists) ||
        (!first && ItemValueOf(dialog, kAxisChoice) == 2)) {
        if (!ReadAxis(AddedCrossed(), &other))
            return 0;
    }
    *valueCrossed = (other.flags & kAxisFlagValue) ? 1 : 0;
    double value = CrossField(&other).value;
    // The low end may hold the larger number, so the range is sorted: ends of 100 and 0 give
    // maximum 100 and minimum 0. Sorting comes before the conversion from logarithms, which keeps
    // the order.
    double maximum = std::max(+other.alpha.value, +other.omega.value);
    double minimum = std::min(+other.alpha.value, +other.omega.value);
    // An axis without the value flag is stepped by 1; a value axis uses its own major step.
    double step = *valueCrossed ? other.majorStep.value : 1;
    if (other.flags & kAxisFlagLog) {
        value = std::pow(10.0, value);
        maximum = std::pow(10.0, maximum);
        minimum = std::pow(10.0, minimum);
    }
    if (current->flags & kAxisFlagCrossAtValue) {
        SetItemValue(dialog, kAtValue, 1);
        SetItemValue(dialog, kAtStart, 0);
        SetItemValue(dialog, kAtEnd, 0);
        SetItemLive(dialog, kCrossing, true);
        if (*addedExists)
            SetChoiceFlags(dialog, 0);
    } else {
        const bool atEnd = current->flags & kAxisFlagCrossAtEnd;
        SetItemValue(dialog, kAtEnd, atEnd ? 1 : 0);
        SetItemValue(dialog, kAtStart, atEnd ? 0 : 1);
        SetItemValue(dialog, kAtValue, 0);
        SetItemLive(dialog, kCrossing, false);
        if (*addedExists)
            SetChoiceFlags(dialog, 2);
    }
    // The first call sets the counter up. Later calls, if the counter is live, carry its present
    // number over and replace only the range and step; if it is not live, the crossing stored with
    // the newly read axis is shown.
    if (first) {
        SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, kCrossing);
    } else if (ItemIsLive(dialog, kCrossing)) {
        CheckCounter(dialog, kCrossing);
        GetCounterValue(dialog, kCrossing, &value);
        SetCounterRange(dialog, kCrossing, &maximum, &minimum);
        SetCounterInc(dialog, kCrossing, &step, nullptr);
    }
    if (CounterHandle counter = CounterOf(dialog, kCrossing))
        (**counter).format = (other.flags & kAxisFlagTime) ? int16_t(0x8000) : int16_t(0);
    SetCounterValue(dialog, kCrossing, &value);
    return 1;
}

int16_t SavePlacementValues(DialogDataHandle dialog)
{
    bool storeFailed = false;
    return WritePlacement(dialog, &storeFailed);
}

int16_t WritePlacement(DialogDataHandle dialog, bool* storeFailed)
{
    // The failure mark is raised before the reads and lowered once they have succeeded. An early
    // return thus reports a storage failure, while a refused number returns 0 with the mark down.
    AxisRec current, other;
    *storeFailed = true;
    if (!ReadRecords(&current, &other))
        return 0;
    // A crossing chosen as it was read keeps the flags it was read from; a new choice writes its pair.
    const uint32_t read = current.flags & uint32_t(0x40 | 0x100 | 0x80 | 0x200);
    // The choice the flags stood for is worked out in the same order everywhere below: value
    // first, then end, otherwise start.
    const int16_t readChoice = (read & 0x40) ? kAtValue : (read & 0x100) ? kAtEnd : kAtStart;
    current.flags &= ~uint32_t(0x40 | 0x100 | 0x80 | 0x200);
    // If that radio is still on, the bits go back exactly as read: 0x40 without 0x80 stays 0x40.
    // Moving from there to the end choice writes 0x300 instead, and moving to the start leaves all
    // four bits clear.
    if (ItemValueOf(dialog, readChoice))
        current.flags |= read;
    if (ItemValueOf(dialog, kAxisChoice) == 2 && !ReadAxis(AddedCrossed(), &other))
        return 0;
    *storeFailed = false;
    ChartReal& cross = CrossField(&other);
    if (ItemValueOf(dialog, kAtStart)) {
        // The end is copied in its stored form, so a logarithmic axis needs no conversion here.
        cross = other.alpha;
    } else if (ItemValueOf(dialog, kAtEnd)) {
        if (readChoice != kAtEnd)
            current.flags |= 0x100 | 0x200;
        cross = other.omega;
    } else if (ItemValueOf(dialog, kAtValue)) {
        if (readChoice != kAtValue)
            current.flags |= 0x40 | 0x80;
        double v = 0;
        GetCounterValue(dialog, kCrossing, &v);
        const bool log = other.flags & kAxisFlagLog;
        const double stored = cross.value;
        // Comparison is made in the units the counter shows, then the stored number is put back,
        // so opening the dialog and pressing OK does not disturb the crossing through rounding.
        if (!CounterEdited(dialog, kCrossing) && (log ? std::pow(10.0, stored) : stored) == v)
            v = stored;   // untouched: the stored crossing stays exactly
        else if (log)
            v = v > 0 ? std::log10(v) : -HUGE_VAL;
        const double s = other.alpha.value, e = other.omega.value;
        // The ends are sorted because they may run either way, and IsClose admits a number that
        // misses an end only by rounding. With ends 0 and 10, 12 is refused; on a logarithmic axis
        // running from 1 to 1000, a typed 10 becomes 1 and lies between 0 and 3. Nothing has been
        // written yet when a number is refused.
        if (!((v >= std::min(s, e) && v <= std::max(s, e)) || IsClose(v, s) || IsClose(v, e))) {
            SelectTextItem(dialog, kCrossing, 1);
            ShowError(kMsgCrossingOutside, 0);
            return 0;
        }
        cross.value = v;
    }
    const bool across = gl_currentOrientation == 1 || gl_currentOrientation == 2;
    const int16_t choice = ItemValueOf(dialog, kAxisChoice);
    // The crossing goes to the axis named by the pop-up: for orientation 1, choice 1 writes axis 3
    // and choice 2 writes axis 4.
    const int16_t otherNumber = across ? (choice == 1 ? 3 : 4) : (choice == 1 ? 1 : 2);
    // The current axis is written first; if that fails, the crossed axis is not attempted.
    if (SetFormatIfChanged(int16_t(-kPartAxis), gl_currentOrientation, 0, &current, sizeof current) > 0 ||
        SetFormatIfChanged(int16_t(-kPartAxis), otherNumber, 0, &other, sizeof other) > 0) {
        *storeFailed = true;
        return 0;
    }
    return 1;
}

// Reads the record afresh because WritePlacement has just changed its crossing flags; writing an
// older copy would undo them.
int16_t SaveVAxisSelectionPopup(DialogDataHandle dialog)
{
    AxisRec current;
    if (!ReadAxis(gl_currentOrientation, &current))
        return 0;
    if (ItemValueOf(dialog, kAxisChoice) == 1)
        current.flags &= ~kAxisFlagCrossOnAdded;
    else
        current.flags |= kAxisFlagCrossOnAdded;
    return SetFormatIfChanged(int16_t(-kPartAxis), gl_currentOrientation, 0, &current, sizeof current) > 0 ? 0 : 1;
}

int16_t InitValuePlacementDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(PlacementShowButtonClick);
    for (int16_t n : {kAtStart, kAtEnd, kAtValue})
        DialogItem(dialog, n)->clickProc = ProcedureID(LocationRadioClick);
    DialogItem(dialog, kLengthUnits)->clickProc = ProcedureID(AxisLengthUnitsClick);
    DialogItem(dialog, kAxisChoice)->clickProc = ProcedureID(VAxisSelectionClick);
    DialogItem(dialog, kOffsetUnits)->clickProc = ProcedureID(AxisOffsetUnitsClick);
    AxisRec current;
    int16_t valueCrossed = 0, added = 0;
    if (!PlacementValuesInit(dialog, &current, &valueCrossed, 1, &added))
        return 0;
    // The pop-up is set only after PlacementValuesInit, which supplies both the flags and whether
    // an added axis exists. A stored choice of the added axis falls back to 1 when that axis is
    // gone.
    SetItemValue(dialog, kAxisChoice, (current.flags & kAxisFlagCrossOnAdded) && added ? 2 : 1);
    if (!InstallAMenu(kCrossedAxisMenu))
        return 0;
    const int16_t axis = gl_currentOrientation;
    int16_t units = 0;
    // From here each failing step undoes what was installed before it: the menu alone, then the
    // length units and the menu.
    if (!InitAxisLengthUnits(dialog, kLengthUnits, axis, &units)) {
        RemoveAMenu(kCrossedAxisMenu);
        return 0;
    }
    InitAxisLength(dialog, kLength, axis, &units);
    if (!InitAxisOffsetUnits(dialog, kOffsetUnits, axis) || !InitAxisOffset(dialog, kOffset, axis)) {
        DeleteAxisLengthUnits();
        RemoveAMenu(kCrossedAxisMenu);
        return 0;
    }
    if (axis != 3 && axis != 4) {
        ChangeRadioText(dialog, 6, kAtStart);
        ChangeRadioText(dialog, 7, kAtEnd);
    }
    if (valueCrossed) {
        ChangeRadioText(dialog, 8, kAtValue);
        ChangeRadioText(dialog, 26, kAxisChoiceCaption);
    }
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 1);
    // For these chart types the three radios, the crossing counter and the offset items are
    // disabled, while the length items are left as they are. This follows the earlier setup, which
    // may have made the counter live.
    const int16_t type = theChartType;
    if (type == kChartTypeTimeLine || type == kChartTypePolar || type == kChartTypeTernary ||
        type == kChartTypeSpider || type == kChartTypeTernary2)
        for (int16_t n : {4, 5, 6, 7, 8, 14, 15, 16})
            SetItemFlagEX(dialog, n, kItemFlagDisabled, 2);
    stc_isExtraOtherAxis = added;
    stc_oldPlotFrame = theChart.plotFrame;
    return 1;
}

int16_t SaveValuePlacementDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    // Any item but OK and Show counts as cancelling: the plot frame and the chart format are both
    // put back.
    if (item != 1 && item != kShow) {
        PutPlotFrameBack(&stc_oldPlotFrame);
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    // Every live counter is checked before the first write, so an invalid number keeps the dialog
    // open with the records unchanged.
    if ((ItemIsLive(dialog, kCrossing) && !CheckCounter(dialog, kCrossing)) ||
        (ItemIsLive(dialog, kLength) && !CheckCounter(dialog, kLength)) ||
        (ItemIsLive(dialog, kOffset) && !CheckCounter(dialog, kOffset)))
        return 0;
    bool storeFailed = false;
    if (!WritePlacement(dialog, &storeFailed))
        return storeFailed ? StoreFailed(snapshot, stc_shownStatus) : int16_t(0);
    if (!SaveVAxisSelectionPopup(dialog))
        return StoreFailed(snapshot, stc_shownStatus);
    const int16_t axis = gl_currentOrientation;
    int16_t units = 0;
    // The units are saved first because saving the length takes them as an argument.
    if (!SaveAxisLengthUnits(dialog, kLengthUnits, axis, &units))
        return StoreFailed(snapshot, stc_shownStatus);
    SaveAxisLength(dialog, kLength, axis, &units);
    if (ItemIsLive(dialog, kOffset) &&
        (!SaveAxisOffsetUnits(dialog, kOffsetUnits, axis, nullptr) || !SaveAxisOffset(dialog, kOffset, axis, nullptr)))
        return StoreFailed(snapshot, stc_shownStatus);
    // With a Show standing but no change marked, the status drops to 0, so ValuePlacementDialog
    // does not report 2.
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeValuePlacementDialog(DialogDataHandle)
{
    DeleteAxisLengthUnits();
    RemoveAMenu(kCrossedAxisMenu);
}

int16_t ValuePlacementDialog(int16_t orientation, int16_t axis, int16_t level, DocWindow window)
{
    // The init procedure reads these globals, so they are set before DoDialog runs.
    gl_currentAxis = axis;
    gl_currentOrientation = orientation;
    gl_currentLevel = level;
    stc_currentChartWindow = window;
    stc_shownStatus = 0;
    const int16_t result = DoDialog(InitValuePlacementDialog, SaveValuePlacementDialog, DisposeValuePlacementDialog,
                                    kValuePlacementDialog, level != 1 ? 1 : 0, window, 5);
    if (result == 1)
        return 1;
    return stc_shownStatus ? 2 : 0;
}
