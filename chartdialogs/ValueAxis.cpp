// ValueAxis.cpp - the value axis scaling dialog and its scale arithmetic (see the header).
#include "chartdialogs/ValueAxis.h"

#include "chart/engine/AxisScaling.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/Axes3D.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/ValuePlacement.h"
#include "formula/DateRoutines.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

// Edits the scale of one value axis. Loading copies the stored axis record into radios, check
// boxes and counters; the click procedures change those controls, and a new scale kind, or an
// automatic box turned on, goes through ScaleChange, which rescales, stores the record and refills
// the counters. OK and Show read the controls back, validate them, settle the crossing and scale
// the axis again. The format list therefore changes while the dialog is still open, and cancelling
// depends on the snapshot. The globals for orientation and axis kind choose the record at each
// step, so they must be right before any load or save.
DialogDataHandle theDialogSpecCopy;
// What one arrow click adds to a linear Minimum or Maximum. It is worked out once, when the dialog
// opens, and does not follow later changes of the range.
double current_increment = 1;

namespace {

// Each automatic box has the number just after its counter: 7 and 8, 10 and 11, 13 and 14, 16 and
// 17. The click and key procedures find the box as item + 1, so renumbering one without the other
// breaks them.
constexpr int16_t kShow = 3, kMinimum = 7, kAutoMinimum = 8, kMaximum = 10, kAutoMaximum = 11, kMajor = 13,
                  kAutoMajor = 14, kMinorLabel = 15, kMinor = 16, kAutoMinor = 17, kLinear = 19, kLog = 20,
                  kTime = 21, kAllAuto = 22, kMajorUnit = 23, kMinorUnit = 24, kWithZero = 26, kFreeOfZero = 27,
                  kRangeScale = 28, kPlacement = 29, kAxisBreak = 30, kReverse = 31;
constexpr int16_t kRangeScaleQuestion = 8009;
// Stands for "no limit" in counter ranges; it is still a finite double, so comparisons and
// negation work as usual.
constexpr double kHuge = 1e300;

// Kept by ValueAxisDialog because the click procedures receive only the dialog, yet Show and the
// nested dialogs need the chart's window.
DocWindow stc_currentChartWindow = 0;
// Shared by Show, the save procedure and the dialog runner through its address; the cancel and
// failure paths pass it on when they put the format back.
int16_t stc_shownStatus = 0;
// The plot frame as it was at the end of initialization; cancelling puts it back before the format
// list is restored.
LargeRectRec stc_oldPlotFrame{};

bool Percent() { return (theGeneral.flags & kGeneralFlagPercent) != 0; }
bool Ternary() { return theChartType == kChartTypeTernary || theChartType == kChartTypeTernary2; }
bool On(DialogDataHandle dialog, int16_t n) { return ItemValueOf(dialog, n) != 0; }
void Disable(DialogDataHandle dialog, std::initializer_list<int16_t> items)
{
    for (int16_t n : items)
        SetItemFlagEX(dialog, n, kItemFlagDisabled, 2);
}
void Enable(DialogDataHandle dialog, std::initializer_list<int16_t> items)
{
    for (int16_t n : items)
        SetItemLive(dialog, n, true);
}

// The zero start is the answer when GetCounterValue writes nothing.
double CounterNow(DialogDataHandle dialog, int16_t n)
{
    double value = 0;
    GetCounterValue(dialog, n, &value);
    return value;
}

void SetCounter(DialogDataHandle dialog, int16_t n, double value)
{
    SetCounterValue(dialog, n, &value);
}

// An item without a counter is passed over silently.
void SetFormatCode(DialogDataHandle dialog, int16_t n, int16_t format)
{
    if (CounterHandle counter = CounterOf(dialog, n))
        (**counter).format = format;
}

// Reads the axis edited and the axis it crosses, as the axis's kind (primary or added) asks.
int16_t ReadRecords(AxisRec* axis, AxisRec* cross)
{
    AxisRec third{};
    return gl_currentAxis == 1 ? GetOriginalValueAxisFormats(axis, cross, &third)
                               : GetExtraValueAxisFormats(axis, cross);
}

// The number of the axis ReadRecords reads as the crossing axis.
int16_t CrossingAxisNumber()
{
    // An added axis of orientation 4 crosses axis 1, other added axes cross 3. A primary axis 3
    // crosses 1, or 5 in a three-dimensional chart; primary axis 1 crosses 3 and the rest cross 1.
    // CheckAxisIntersection writes the crossing record back under this number, so it must agree
    // with ReadRecords or another axis is overwritten.
    const int16_t o = gl_currentOrientation;
    if (gl_currentAxis != 1)
        return o == 4 ? 1 : 3;
    return o == 3 ? (gl_is3D ? 5 : 1) : o == 1 ? 3 : 1;
}

// The step of 1 is only a filler: LinearOrLogIncrement takes its step from current_increment or a
// factor of ten, and AlphaOmegaIncrement from the minor time unit.
void SetStepProcs(DialogDataHandle dialog, bool time)
{
    const double step = 1;
    for (int16_t n : {kMinimum, kMaximum})
        SetCounterInc(dialog, n, &step, time ? AlphaOmegaIncrement : LinearOrLogIncrement);
}

// Sets the box and passes the opposite state to EnableDisableCheckBox, so the two change together;
// setting the value alone would skip the second half.
void SetAuto(DialogDataHandle dialog, int16_t box, bool on)
{
    SetItemValue(dialog, box, on ? 1 : 0);
    EnableDisableCheckBox(dialog, box, on ? 0 : 1);
}

// The all-automatic box is derived: it is on exactly when the four single boxes are on, so one
// manual value turns it off.
void AllAutoFollows(DialogDataHandle dialog)
{
    const bool all = On(dialog, kAutoMinimum) && On(dialog, kAutoMaximum) && On(dialog, kAutoMajor) && On(dialog, kAutoMinor);
    SetItemValue(dialog, kAllAuto, all ? 1 : 0);
}

// Fills the four counters from a record. When opening is false this is a refresh after Show, which
// takes the ends as the scaling stored them and loosens the lower limit of the major step.
void LoadCounters(DialogDataHandle dialog, const AxisRec* axis, bool opening)
{
    const bool log = axis->flags & kAxisFlagLog, time = axis->flags & kAxisFlagTime;
    double start = axis->alpha.value, end = axis->omega.value;
    // On opening, ordinary charts show the ends as they were before any reversal. Percent scales
    // and the chart types excluded here keep alpha and omega.
    if (opening && !Percent() && !Ternary() && theChartType != kChartTypeSpider && theChartType != kChartTypePolar &&
        theChartType != kChartTypeTimeLine) {
        start = axis->unreversedAlpha.value;
        end = axis->unreversedOmega.value;
    }
    // A reversed percent axis stored as 1 to 0 is shown as 0 in Minimum and 1 in Maximum; the
    // Reverse box carries the direction.
    if ((axis->flags & kAxisFlagReversed) && Percent())
        std::swap(start, end);
    double major = axis->majorStep.value;
    // A logarithmic record holds exponents while the fields show plain values: ends 0 and 3 with a
    // step of 1 appear as 1, 1000 and 10.
    if (log) {
        start = std::pow(10.0, start);
        end = std::pow(10.0, end);
        major = std::pow(10.0, major);
    }
    CounterRec description{};
    description.format = time ? axis->labelFormat : 0;
    description.increment = 1;
    description.maximum = kHuge;
    description.minimum = -kHuge;
    description.value = start;
    InitCounter(dialog, kMinimum, &description);
    description.value = end;
    InitCounter(dialog, kMaximum, &description);
    SetStepProcs(dialog, time);

    // Starts from an empty description so that the format and limits of the two ends do not carry
    // over to the major step.
    description = CounterRec{};
    description.value = major;
    description.maximum = time ? 100 : kHuge;
    // The major step may not be smaller than a hundredth of the span, so 0 to 50 allows 0.5 and
    // up. A refresh lowers this to 2e-300 for scales without time, until AdjustCounterRange
    // derives the limit from the fields again.
    description.minimum = time ? 1 : std::fabs(end - start) / 100;
    if (!opening && !time)
        description.minimum = 2e-300;
    description.increment = description.minimum;
    InitCounter(dialog, kMajor, &description);
    SetCounterInc(dialog, kMajor, &description.increment, MajorArrowIncrement);

    description = CounterRec{};
    description.value = axis->minorCount;
    description.maximum = time ? 100 : 200;
    const double count = description.value, most = description.maximum;   // copies: the fields are packed
    // Brings a stored count into range before it is shown: 0 becomes 1, and 250 becomes 200, or
    // 100 on a time scale.
    description.value = std::clamp(count, 1.0, most);
    description.minimum = 1;
    description.increment = 1;
    InitCounter(dialog, kMinor, &description);
}

// The format code set here is provisional: LoadCounters and a successful ScaleChange replace it
// with the axis's own labelFormat. It stays only when the rescale after a click on the time radio
// fails.
void TimeUpdate(DialogDataHandle dialog)
{
    SetFormatCode(dialog, kMinimum, int16_t(0x8000));
    SetFormatCode(dialog, kMaximum, int16_t(0x8000));
    ChangeRadioText(dialog, 15, kMinorLabel);
}

// Must run whenever the scale stops being a time scale, because ScaleChange sets the format code
// of the two ends only for time axes; without this the fields would keep the date format for plain
// numbers.
void NoTimeUpdate(DialogDataHandle dialog)
{
    SetFormatCode(dialog, kMinimum, 0);
    SetFormatCode(dialog, kMaximum, 0);
    ChangeRadioText(dialog, 16, kMinorLabel);
}

// For an axis without time only the time radio is cleared; LoadAxis and LogInit settle the linear
// and logarithmic ones.
bool TimeInit(DialogDataHandle dialog, const AxisRec* axis)
{
    const bool time = axis->flags & kAxisFlagTime;
    SetItemValue(dialog, kMajorUnit, axis->majorTimeUnit);
    SetItemValue(dialog, kMinorUnit, axis->minorTimeUnit);
    if (time) {
        SetItemValue(dialog, kTime, 1);
        SetItemValue(dialog, kLog, 0);
        SetItemValue(dialog, kLinear, 0);
        Enable(dialog, {kMajorUnit, kMinorUnit});
    } else {
        SetItemValue(dialog, kTime, 0);
        Disable(dialog, {kMajorUnit, kMinorUnit});
    }
    return time;
}

// Runs after TimeInit, so if a record carries both flags the logarithmic radio wins and the time
// radio goes off. The answer is the radio's final state, not the flag that was passed in.
bool LogInit(DialogDataHandle dialog, uint32_t flags)
{
    const bool log = flags & kAxisFlagLog;
    const bool stacked = theGeneral.flags & kGeneralFlagStacked;
    if (!log) {
        SetItemValue(dialog, kLog, 0);
    } else {
        SetItemValue(dialog, kLog, 1);
        SetItemValue(dialog, kLinear, 0);
        SetItemValue(dialog, kTime, 0);
        Disable(dialog, {kMinorLabel, kAutoMinor, 12, kAutoMajor});
        // Stacked charts do not keep a logarithmic scale. The radios go back to linear before
        // ScaleChange is called, because it builds the new scale flags from them; the rescaled
        // linear record is then stored. Passing 1 for fromLog turns crossing values from exponents
        // back into plain values.
        if (stacked || theChartType == kChartTypeStackedCake) {
            SetItemValue(dialog, kLog, 0);
            SetItemValue(dialog, kLinear, 1);
            Enable(dialog, {kMinorLabel, kAutoMinor, 12, kAutoMajor});
            AxisRec axis{};
            if (GetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, &axis, sizeof axis) <= 0)
                ScaleChange(dialog, &axis, 1, 1);
        }
    }
    // Also done when the axis was linear already, so that a stacked chart offers no way into a
    // logarithmic scale.
    if (stacked)
        Disable(dialog, {kLog});
    return On(dialog, kLog);
}

bool Finite(double v) { return std::isfinite(v); }

// A record no scaling made (a damaged document): an end, the step or a manual end that is no number, a
// linear or logarithmic step that does not move, or logarithms whose powers of ten are no numbers.
bool IsDamaged(const AxisRec& axis)
{
    const double ends[] = {axis.alpha.value, axis.omega.value, axis.unreversedAlpha.value, axis.unreversedOmega.value};
    const double major = axis.majorStep.value;
    for (double v : ends)
        if (!Finite(v))
            return true;
    // A time axis is excused from the positive step; its spacing also depends on the time units.
    if (!Finite(major) || (!(axis.flags & kAxisFlagTime) && !(major > 0)))
        return true;
    // An exponent can be finite and still be unusable: 400 overflows to infinity as a power of
    // ten, and -400 underflows to 0.
    if (axis.flags & kAxisFlagLog)
        for (double v : ends)
            if (!Finite(std::pow(10.0, v)) || !(std::pow(10.0, v) > 0))
                return true;
    return false;
}

// A damaged axis is scaled afresh with every value automatic before the dialog shows it; one that cannot
// be scaled becomes 0 to 1 by 1, linear.
void RepairAxis(AxisRec* axis)
{
    axis->flags |= kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor | kAxisFlagAutoMinor;
    // A successful scaling has already stored its record, so this path returns without SetFormat.
    // The result is tested again because a scaling that reports success may still leave unusable
    // numbers.
    if (ScaleOneAxis(axis, gl_currentOrientation, 1) == 0 && !IsDamaged(*axis))
        return;
    // The logarithmic flag has to go first, since the ends written below are plain values and
    // would otherwise be read as the exponents 0 and 1.
    axis->flags &= ~uint32_t(kAxisFlagLog);
    axis->alpha.value = axis->unreversedAlpha.value = 0;
    axis->omega.value = axis->unreversedOmega.value = 1;
    axis->majorStep.value = 1;
    if (axis->minorCount < 1 || axis->minorCount > 200)
        axis->minorCount = 1;
    SetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, axis, sizeof *axis);
}

// Sets the scale kind radios, the time items and the counters from the stored axis.
int16_t LoadAxis(DialogDataHandle dialog, bool opening)
{
    AxisRec axis{}, cross{};
    if (!ReadRecords(&axis, &cross))
        return 0;
    // Repair happens only on opening. The records are read again afterwards because the repair
    // works through the format list, and the copies taken before it would be stale.
    if (opening && IsDamaged(axis)) {
        RepairAxis(&axis);
        if (!ReadRecords(&axis, &cross))
            return 0;
    }
    // The automatic boxes come from the record only on opening; a refresh after Show leaves them
    // as the user set them.
    if (opening) {
        SetAuto(dialog, kAutoMinimum, axis.flags & kAxisFlagAutoAlpha);
        SetAuto(dialog, kAutoMaximum, axis.flags & kAxisFlagAutoOmega);
        SetAuto(dialog, kAutoMajor, axis.flags & kAxisFlagAutoMajor);
        SetAuto(dialog, kAutoMinor, axis.flags & kAxisFlagAutoMinor);
        AllAutoFollows(dialog);
    }
    // Only a linear axis gets all three radios here; for the others just the linear one is
    // cleared, and TimeInit and LogInit turn on the right one.
    if (!(axis.flags & (kAxisFlagLog | kAxisFlagTime))) {
        SetItemValue(dialog, kLinear, 1);
        SetItemValue(dialog, kLog, 0);
        SetItemValue(dialog, kTime, 0);
    } else {
        SetItemValue(dialog, kLinear, 0);
    }
    if (TimeInit(dialog, &axis))
        TimeUpdate(dialog);
    else
        NoTimeUpdate(dialog);
    LogInit(dialog, axis.flags);
    // LogInit may have rescaled the axis as linear.
    if (GetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, &axis, sizeof axis) > 0)
        return 0;
    LoadCounters(dialog, &axis, opening);
    if (opening) {
        SetItemValue(dialog, kWithZero, (axis.flags & kAxisFlagFreeOfZero) ? 0 : 1);
        SetItemValue(dialog, kFreeOfZero, (axis.flags & kAxisFlagFreeOfZero) ? 1 : 0);
        GenericCheckboxInit(dialog, kRangeScale, int32_t(axis.flags), int32_t(kAxisFlagRange));
        GenericCheckboxInit(dialog, kReverse, int32_t(axis.flags), int32_t(kAxisFlagReversed));
    }
    return 1;
}

// ---- click procedures ----

int16_t AlphaOmegaTextClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // A click in Minimum or Maximum makes that end manual: item 7 clears box 8, item 10 clears box
    // 11, and the all-automatic box goes off with them.
    CounterClick(dialog, item, click);
    if (On(dialog, kAllAuto))
        SetItemValue(dialog, kAllAuto, 0);
    const int16_t box = int16_t(item + 1);
    if (On(dialog, box))
        SetAuto(dialog, box, false);
    return 1;
}

// Typing makes the value manual just as clicking does, except that a ternary chart keeps its
// automatic box. Setting changed matters to SaveAxisValuesDialog, which drops the shown status
// when nothing was changed.
int16_t AutoOffKeyProc(DialogDataHandle dialog, int16_t item)
{
    if (!Ternary())
        SetAuto(dialog, int16_t(item + 1), false);
    SetItemValue(dialog, kAllAuto, 0);
    (**dialog).changed = 1;
    return 0;
}

int16_t MajorMinorCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // The range is renewed before the click is handled, since the limits and the step depend on
    // the scale kind and on ends that may have been edited meanwhile. An item that is not live
    // then stops here and keeps its automatic box.
    AdjustCounterRange(dialog, item);
    if (!ItemIsLive(dialog, item))
        return 1;
    CounterClick(dialog, item, click);
    SelectTextItem(dialog, item, 1);
    if (On(dialog, kAllAuto))
        SetItemValue(dialog, kAllAuto, 0);
    const int16_t box = int16_t(item + 1);
    if (On(dialog, box))
        SetAuto(dialog, box, false);
    return 1;
}

// The record is only scratch space: ScaleChange fills it from the controls, stores it and writes
// the outcome back into the counters.
void RescaleWithSettings(DialogDataHandle dialog)
{
    AxisRec axis{};
    ScaleChange(dialog, &axis, 0, 0);
}

// Turning a box on rescales at once so that the counter shows the computed value. Turning it off
// leaves the number standing as the starting point for a manual value.
int16_t ValueItemAutoClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    const bool on = On(dialog, item);
    EnableDisableCheckBox(dialog, item, on ? 0 : 1);
    AllAutoFollows(dialog);
    if (on)
        RescaleWithSettings(dialog);
    return 1;
}

// Works in one direction only: turning the box on makes all four values automatic and rescales,
// while turning it off leaves the four boxes as they are.
int16_t AutoScaleCheckClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    if (!On(dialog, item))
        return 1;
    for (int16_t box : {kAutoMinimum, kAutoMajor, kAutoMaximum, kAutoMinor})
        SetAuto(dialog, box, true);
    RescaleWithSettings(dialog);
    return 1;
}

// Gives a radio's click procedure the stored record that ScaleChange needs in its rescale mode.
// False means the record could not be read, and the caller then changes nothing.
bool ReadForScaleKind(DialogDataHandle dialog, AxisRec* axis)
{
    *axis = AxisRec{};
    if (GetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, axis, sizeof *axis) > 0)
        return false;
    if (Percent())
        Disable(dialog, {kAutoMinimum, kAutoMaximum});
    return true;
}

// The clicked radio is already on while the previous one has not yet been cleared, so the other
// radio still on tells which kind is being left. If neither is on, the time scale was already
// chosen and nothing is rescaled.
int16_t TimeScaleRadioClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    AxisRec axis;
    if (!ReadForScaleKind(dialog, &axis) || !On(dialog, item))
        return 1;
    if (On(dialog, kLog)) {
        SetItemValue(dialog, kLog, 0);
        Enable(dialog, {kMinorLabel, kAutoMinor, 12, kAutoMajor, kMajorUnit, kMinorUnit});
        TimeUpdate(dialog);
        // The last argument is 1 only when leaving a logarithmic scale: crossing values held as
        // exponents must become plain values again, 2 becoming 100.
        ScaleChange(dialog, &axis, 1, 1);
    } else if (On(dialog, kLinear)) {
        SetItemValue(dialog, kLinear, 0);
        Enable(dialog, {kMajorUnit, kMinorUnit});
        TimeUpdate(dialog);
        ScaleChange(dialog, &axis, 1, 0);
    }
    return 1;
}

// Leaving a time scale needs NoTimeUpdate as well as the rescale, and also disables the unit
// pop-ups; coming from linear, only the step and minor items are disabled. No exponents are
// converted back here, so fromLog is 0.
int16_t LogRadioClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    AxisRec axis;
    if (!ReadForScaleKind(dialog, &axis) || !On(dialog, item))
        return 1;
    if (On(dialog, kTime)) {
        SetItemValue(dialog, kTime, 0);
        NoTimeUpdate(dialog);
        ScaleChange(dialog, &axis, 1, 0);
        Disable(dialog, {kMajorUnit, kMinorUnit, 12, kAutoMajor, kMinorLabel, kAutoMinor});
    } else if (On(dialog, kLinear)) {
        SetItemValue(dialog, kLinear, 0);
        ScaleChange(dialog, &axis, 1, 0);
        Disable(dialog, {12, kAutoMajor, kMinorLabel, kAutoMinor});
    }
    return 1;
}

// Both paths rescale from the stored record, but only the one from a logarithmic scale passes 1
// for fromLog, since a time axis holds its crossing values plainly.
int16_t LinearRadioClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    AxisRec axis;
    if (!ReadForScaleKind(dialog, &axis) || !On(dialog, item))
        return 1;
    if (On(dialog, kTime)) {
        SetItemValue(dialog, kTime, 0);
        Disable(dialog, {kMajorUnit, kMinorUnit});
        NoTimeUpdate(dialog);
        ScaleChange(dialog, &axis, 1, 0);
    } else if (On(dialog, kLog)) {
        SetItemValue(dialog, kLog, 0);
        Enable(dialog, {kMinorLabel, kAutoMinor, 12, kAutoMajor});
        ScaleChange(dialog, &axis, 1, 1);
    }
    return 1;
}

int16_t TimeUnitsPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    const bool minorWasAuto = On(dialog, kAutoMinor);
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    const int16_t box = item == kMajorUnit ? kAutoMajor : kAutoMinor;
    // The box is cleared before the rescale because ScaleChange reads it: left on, the unit just
    // chosen would count as automatic.
    SetItemValue(dialog, box, 0);
    AxisRec axis{};
    if (ScaleChange(dialog, &axis, 0, 0)) {
        EnableDisableCheckBox(dialog, box, 1);
        SetItemValue(dialog, kAllAuto, 0);
    } else {
        if (minorWasAuto)
            SetItemValue(dialog, box, 1);
        SetItemValue(dialog, kMinorUnit, ItemValueOf(dialog, kMajorUnit));
    }
    return 1;
}

// The two radios form a group: both are cleared and the clicked one is set, so one is on at the
// end. Only the controls change; ReadDialogIntoAxis turns them into the flag later.
int16_t ScalingStyleRadioButtonClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    SetItemValue(dialog, kWithZero, 0);
    SetItemValue(dialog, kFreeOfZero, 0);
    SetItemValue(dialog, item, 1);
    return 1;
}

int16_t RangeScaleCheckClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    if (!On(dialog, item))
        return 1;
    // The question is asked only if the axis has breaks to lose. On yes they are removed from the
    // format list at once, not at OK, so only restoring the snapshot brings them back.
    AxisRec axis{};
    if (GetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, &axis, sizeof axis) > 0 || axis.breakCount <= 0)
        return 1;
    if (!YesNoAlert(kRangeScaleQuestion, ""))
        return 1;
    axis.breakCount = 0;
    SetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, &axis, sizeof axis);
    return 1;
}

int16_t PlacementButtonClick(DialogDataHandle, int16_t, ClickRec*)
{
    // The nested dialog may change the axis globals, so they are saved first and put back
    // afterwards; otherwise the next load or save here could address another axis.
    const int16_t axis = gl_currentOrientation, kind = gl_currentAxis;
    if (gl_is3D)
        Value3DPlacementDialog(axis, kind, kDialogLevelNested, stc_currentChartWindow);
    else
        ValuePlacementDialog(axis, kind, kDialogLevelNested, stc_currentChartWindow);
    gl_currentOrientation = axis;
    gl_currentAxis = kind;
    gl_currentLevel = kDialogLevelChart;
    if (gl_theWindow)
        SetPortWindowPort(gl_theWindow);
    return 1;
}

int16_t AxisBreakButtonClick(DialogDataHandle dialog, int16_t, ClickRec*)
{
    const int16_t axis = gl_currentOrientation, kind = gl_currentAxis;
    AxisBreakDialog(axis, kind, kDialogLevelNested, stc_currentChartWindow);
    gl_currentOrientation = axis;
    gl_currentAxis = kind;
    gl_currentLevel = kDialogLevelChart;
    // The break dialog may have changed the range flag in the stored axis. Without this reading,
    // the old state of the box would be written back over it at OK.
    AxisRec record{};
    if (GetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, &record, sizeof record) == 0)
        SetItemValue(dialog, kRangeScale, (record.flags & kAxisFlagRange) ? 1 : 0);
    if (gl_theWindow)
        SetPortWindowPort(gl_theWindow);
    return 1;
}

int16_t ShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    ShowFromOptionDialog(dialog, item, stc_currentChartWindow, &stc_shownStatus, SaveAxisValuesDialog);
    // The chart globals are set again before the refresh, because LoadAxis reads the axis through
    // them. The refresh then shows the values the scaling chose for the automatic fields.
    SetFormatGlobals(GetSelectedChart(stc_currentChartWindow));
    UpdateAutoAxisValues(dialog);
    Stop_Watch(0);
    return 1;
}

void InitValueProcs(DialogDataHandle dialog)
{
    auto set = [&](int16_t n, ItemClickProc* proc) { DialogItem(dialog, n)->clickProc = ProcedureID(proc); };
    set(kShow, ShowButtonClick);
    set(kMinimum, AlphaOmegaTextClick);
    set(kMaximum, AlphaOmegaTextClick);
    set(kMajor, MajorMinorCounterClick);
    set(kMinor, MajorMinorCounterClick);
    // Typing is watched in the four counters alone, because AutoOffKeyProc takes the following
    // item to be an automatic box.
    for (int16_t n : {kMinimum, kMaximum, kMajor, kMinor})
        DialogItem(dialog, n)->keyProc = ProcedureID(AutoOffKeyProc);
    for (int16_t n : {kAutoMinimum, kAutoMaximum, kAutoMajor, kAutoMinor})
        set(n, ValueItemAutoClick);
    set(kLinear, LinearRadioClick);
    set(kLog, LogRadioClick);
    set(kTime, TimeScaleRadioClick);
    set(kAllAuto, AutoScaleCheckClick);
    set(kMajorUnit, TimeUnitsPopupClick);
    set(kMinorUnit, TimeUnitsPopupClick);
    set(kWithZero, ScalingStyleRadioButtonClick);
    set(kFreeOfZero, ScalingStyleRadioButtonClick);
    set(kRangeScale, RangeScaleCheckClick);
    set(kPlacement, PlacementButtonClick);
    set(kAxisBreak, AxisBreakButtonClick);
}

}  // namespace

// Gives the power of ten that brings the range to more than 1 and at most 10: a range of 50 gives
// 10, 500 gives 100, 0.5 gives 0.1, and exactly 1 also gives 0.1. Zero, negative and non-finite
// ranges give 1. The count of 700 bounds the loops; a finite double needs fewer rounds.
double IncrementForRange(double r)
{
    if (!(r > 0) || !std::isfinite(r))
        return 1;
    if (r > 1 && r <= 10)
        return 1;
    double step = 1;
    if (r > 10) {
        for (int i = 0; r > 10 && i < 700; ++i) {
            r /= 10;
            step *= 10;
        }
        return step;
    }
    for (int i = 0; r <= 1 && i < 700; ++i) {
        r *= 10;
        step /= 10;
    }
    return step;
}

// Sets the limits and step of the major or minor counter from the radios and the two ends as they
// stand in the dialog. It must run again after either changes and before the counters are checked.
void AdjustCounterRange(DialogDataHandle dialog, int16_t item)
{
    double maximum = kHuge, minimum = 1, step = 1;
    CounterStepProc* proc = nullptr;
    if (ItemValueOf(dialog, kTime) == 1) {
        SetStepProcs(dialog, true);
        if (item == kMajor)
            proc = MajorArrowIncrement;
    } else if (On(dialog, kLog)) {
        // Equal limits and a zero step pin the value: a logarithmic axis takes a major step of 10
        // and a minor count of 9.
        maximum = minimum = item == kMajor ? 10 : 9;
        step = 0;
    } else if (item == kMajor) {
        // The ends are checked before their values are used, since the lower limit is a hundredth
        // of their distance: 0 and 50 give 0.5, which is also the step.
        CheckCounter(dialog, kMinimum);
        CheckCounter(dialog, kMaximum);
        minimum = std::fabs(CounterNow(dialog, kMaximum) - CounterNow(dialog, kMinimum)) / 100;
        step = minimum;
        proc = MajorArrowIncrement;
    } else {
        maximum = 200;
    }
    SetCounterRange(dialog, item, &maximum, &minimum);
    SetCounterInc(dialog, item, &step, proc);
}

namespace {

// The counter of a step procedure, when its text is valid and the step stays inside its range.
CounterHandle SteppableCounter(DialogDataHandle dialog, int16_t item, int16_t direction, double* value)
{
    if (!CheckCounter(dialog, item))
        return CounterHandle();
    CounterHandle counter = CounterOf(dialog, item);
    if (!counter)
        return CounterHandle();
    *value = (**counter).value;
    // A value at or past a limit is refused only in the outward direction, so the opposite arrow
    // can still bring it back.
    if ((*value <= (**counter).minimum && direction < 0) || (*value >= (**counter).maximum && direction > 0))
        return CounterHandle();
    return counter;
}

}  // namespace

// On a linear scale with an increment of 10, the down arrow takes 50 to 40; on a logarithmic one,
// the up arrow takes 100 to 1000. The answer is 0 when the text is invalid or the value already
// stands at the limit.
int16_t LinearOrLogIncrement(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    double v = 0;
    if (!SteppableCounter(dialog, item, direction, &v))
        return 0;
    const double next = On(dialog, kLog) ? (direction < 0 ? v / 10 : v * 10) : v + current_increment * direction;
    SetCounter(dialog, item, next);
    return 1;
}

int16_t AlphaOmegaIncrement(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    double v = 0;
    if (!SteppableCounter(dialog, item, direction, &v))
        return 0;
    LongDateRec date{};
    DoubleToDateRec(&v, &date);
    const int16_t d = direction < 0 ? -1 : 1;
    // The minor unit decides which part of the date moves; 5 moves seven days and 7 moves three
    // months. A part may pass its usual range, such as month 13, and goes to DateRecToDouble in
    // that form. A unit outside 1 to 10 makes no step.
    switch (ItemValueOf(dialog, kMinorUnit)) {
    case 1: date.second = int16_t(date.second + d); break;
    case 2: date.minute = int16_t(date.minute + d); break;
    case 3: date.hour = int16_t(date.hour + d); break;
    case 4: date.day = int16_t(date.day + d); break;
    case 5: date.day = int16_t(date.day + 7 * d); break;
    case 6: date.month = int16_t(date.month + d); break;
    case 7: date.month = int16_t(date.month + 3 * d); break;
    case 8: date.year = int16_t(date.year + d); break;
    case 9: date.year = int16_t(date.year + 10 * d); break;
    case 10: date.year = int16_t(date.year + 100 * d); break;
    default: return 0;
    }
    DateRecToDouble(&date, &v);
    SetCounter(dialog, item, v);
    return 1;
}

// Moves to the neighbouring value in the series 1, 2, 5, 10. It starts at least a decade above the
// current step and divides by 2, 2.5 and 2 in turn: 100, 50, 20, 10, 5, 2. For 3 the walk stops
// between 5 and 2, so up gives 5 and down gives 2.
int16_t MajorArrowIncrement(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    double c = 0;
    if (!SteppableCounter(dialog, item, direction, &c) || !(c > 0))
        return 0;
    int16_t count = 0;
    const double n = CloseCeiling(std::log10(c), 1, &count);
    double s = std::pow(10.0, n + 1), previous = s;
    static constexpr double kDivisors[3] = {2, 2.5, 2};
    for (int i = 0; i < 4000; ++i) {
        s /= kDivisors[i % 3];
        if (previous >= c && c > s)
            break;
        // A value equal to the current step is not remembered, or the up arrow would return it
        // unchanged: from 5, previous stays 10 while the walk goes on to 2.
        if (s != c)
            previous = s;
    }
    SetCounter(dialog, item, direction > 0 ? previous : s);
    return 1;
}

// With rescale set, the caller supplies the record and everything is scaled afresh as automatic;
// without it, the record is only an output, read from the controls and validated. On success the
// record is stored and the counters are refilled. A result of 0 means the scaling or reading
// failed and the counters were not refilled.
int16_t ScaleChange(DialogDataHandle dialog, AxisRec* axis, int16_t rescale, int16_t fromLog)
{
    if (rescale) {
        // A percent scale does not take its ends automatically, so those two boxes and the
        // all-automatic box are left alone.
        if (!Percent()) {
            SetAuto(dialog, kAutoMinimum, true);
            SetAuto(dialog, kAutoMaximum, true);
            SetItemValue(dialog, kAllAuto, 1);
        }
        SetAuto(dialog, kAutoMajor, true);
        SetAuto(dialog, kAutoMinor, true);
        // The scale bits are cleared and rebuilt from the controls; the record's other bits, such
        // as reversal, are kept.
        uint32_t flags = axis->flags & ~(kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor |
                                          kAxisFlagAutoMinor | kAxisFlagLog | kAxisFlagTime);
        if (On(dialog, kAutoMinimum)) flags |= kAxisFlagAutoAlpha;
        if (On(dialog, kAutoMaximum)) flags |= kAxisFlagAutoOmega;
        if (On(dialog, kAutoMajor)) flags |= kAxisFlagAutoMajor;
        if (On(dialog, kAutoMinor)) flags |= kAxisFlagAutoMinor;
        if (On(dialog, kLog)) flags |= kAxisFlagLog;
        if (On(dialog, kTime)) flags |= kAxisFlagTime;
        axis->flags = flags;
        axis->majorTimeUnit = ItemValueOf(dialog, kMajorUnit);
        axis->minorTimeUnit = ItemValueOf(dialog, kMinorUnit);
        if (ScaleOneAxis(axis, gl_currentOrientation, 1) != 0)
            return 0;
    } else if (!UpdateAxisFormat(dialog, axis, 1)) {
        return 0;
    }
    double start = axis->alpha.value, end = axis->omega.value, major = axis->majorStep.value;
    if (axis->flags & kAxisFlagLog) {
        // Zero has no logarithm, so a percent scale from 0 to 1 becomes the exponents -1 to 0,
        // shown as 0.1 to 1.
        if (Percent() && axis->unreversedAlpha.value == 0 && axis->unreversedOmega.value == 1) {
            axis->alpha.value = -1;
            axis->omega.value = 0;
        }
        start = std::pow(10.0, axis->alpha.value);
        end = std::pow(10.0, axis->omega.value);
        major = std::pow(10.0, axis->majorStep.value);
        // Crossing values are made logarithms only when the scale has just become logarithmic: after a
        // rescale without the rescale flag the record already holds them as logarithms.
        if (rescale)
            for (ChartReal* cross : {&axis->breakStart, &axis->breakEnd}) {
                const double v = cross->value;
                // A crossing value of zero or less has no logarithm either and moves to the lower
                // end of the axis, whichever way the axis runs.
                cross->value = v > 0 ? std::log10(v) : (start > end ? axis->omega.value : axis->alpha.value);
            }
    } else {
        if (Percent()) {
            const double lo = axis->unreversedAlpha.value, hi = axis->unreversedOmega.value;
            // The reverse of the percent case above: ends of -1 and 0 are leftover exponents and
            // become 0 and 1 again. IsClose allows for rounding.
            if (IsClose(lo, 0) && IsClose(hi, 1)) {
                axis->alpha.value = lo;
                axis->omega.value = hi;
            } else if (IsClose(lo, -1) && IsClose(hi, 0)) {
                axis->unreversedAlpha.value = axis->alpha.value = 0;
                axis->unreversedOmega.value = axis->omega.value = 1;
            }
        }
        start = axis->alpha.value;
        end = axis->omega.value;
        major = axis->majorStep.value;
        // Crossing values become plain again only if the axis was logarithmic and its flags mark
        // them as in use; applied twice, this would turn 2 into 100 and then into 10 to the power
        // 100.
        if (fromLog && !Percent() && (axis->flags & (kAxisFlagCrossAtValue | 0x80)))
            for (ChartReal* cross : {&axis->breakStart, &axis->breakEnd})
                cross->value = std::pow(10.0, cross->value);
    }
    SetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, axis, sizeof *axis);
    const bool time = axis->flags & kAxisFlagTime;
    SetStepProcs(dialog, time);
    if (time) {
        SetItemValue(dialog, kMajorUnit, axis->majorTimeUnit);
        SetItemValue(dialog, kMinorUnit, axis->minorTimeUnit);
        SetFormatCode(dialog, kMinimum, axis->labelFormat);
        SetFormatCode(dialog, kMaximum, axis->labelFormat);
    } else {
        SetItemValue(dialog, kMajorUnit, 0);
        SetItemValue(dialog, kMinorUnit, 0);
    }
    // The limits of the ends are opened before the new values go in, so that limits left from the
    // previous scale do not restrict them.
    const double maximum = kHuge, minimum = -kHuge;
    SetCounterRange(dialog, kMinimum, &maximum, &minimum);
    SetCounterRange(dialog, kMaximum, &maximum, &minimum);
    SetCounter(dialog, kMinimum, start);
    SetCounter(dialog, kMaximum, end);
    // The order counts: the range of the major step comes from the two end counters, so it is
    // renewed after they are set and before the step itself goes in.
    AdjustCounterRange(dialog, kMajor);
    AdjustCounterRange(dialog, kMinor);
    SetCounter(dialog, kMajor, major);
    SetCounter(dialog, kMinor, axis->minorCount);
    if ((**dialog).window)
        ClearKeyboardFocus((**dialog).window);
    return 1;
}

// Settles where the edited axis and the axis it crosses meet, pulling crossing values back inside
// the axes, then stores the crossing axis if it changed. The edited axis is changed only in the
// caller's record. A result of 0 means the store failed; spider charts skip all this and answer 1.
int16_t CheckAxisIntersection(AxisRec* a, AxisRec* o, int16_t added)
{
    if (theChartType == kChartTypeSpider)
        return 1;
    const bool reversed = a->alpha.value > a->omega.value || (a->flags & kAxisFlagReversed);
    bool aMoved = false, oMoved = false;
    // The crossing axis holds two positions: breakStart for the primary axis and breakEnd for an
    // added one.
    ChartReal& oCross = added ? o->breakEnd : o->breakStart;
    constexpr uint32_t kCrossValid = 0x80;
    // With no crossing chosen at the end or at a value, the axis sits at the start of the one it
    // crosses, on the near side.
    if (!(a->flags & (kAxisFlagCrossAtEnd | kAxisFlagCrossAtValue))) {
        oCross = o->alpha;
        aMoved = true;
        a->flags &= ~(kAxisFlagFarSide | kCrossValid);
    }
    // A crossing value moves only when it lies past the end it must not pass; one at the end already is
    // left (and counts as no move).
    const double aStart = a->alpha.value;
    // For an ascending axis that starts at 10, a crossing value of 0 moves up to 10; on a reversed
    // axis the comparison turns round.
    for (ChartReal* own : {&a->breakStart, &a->breakEnd}) {
        const double v = own->value;
        if (reversed ? v > aStart : v < aStart) {
            own->value = aStart;
            aMoved = true;
            a->flags &= ~(kAxisFlagFarSide | kCrossValid);
        }
    }
    // Tested after the start has been handled, so a crossing at the end has the last word on the
    // side flag.
    if (a->flags & kAxisFlagCrossAtEnd) {
        oCross = o->omega;
        oMoved = true;
        a->flags = (a->flags | kAxisFlagFarSide) & ~kCrossValid;
    }
    const double oEnd = o->omega.value;
    const bool oDown = o->alpha.value > oEnd;
    for (ChartReal* cross : {&o->breakStart, &o->breakEnd}) {
        const double v = cross->value;
        if (oDown ? v < oEnd : v > oEnd) {
            cross->value = oEnd;
            oMoved = true;
            a->flags = (a->flags | kAxisFlagFarSide) & ~kCrossValid;
        }
    }
    // The position counts as valid if nothing had to move, or if the user asked for a fixed value,
    // even one that was just pulled in.
    if ((!aMoved && !oMoved) || (a->flags & kAxisFlagCrossAtValue))
        a->flags |= kCrossValid;
    // The crossing axis goes back where ReadRecords took it from (for axis 6 too).
    return SetFormatIfChanged(int16_t(-kPartAxis), CrossingAxisNumber(), 0, o, sizeof *o) > 0 ? 0 : 1;
}

// Picks the field to select when scaling fails: the first value the user set, as that is the one
// that can be edited. If all four are automatic, it falls back to Minimum.
int16_t FindFirstManualItem(DialogDataHandle dialog)
{
    if (!On(dialog, kAutoMinimum)) return kMinimum;
    if (!On(dialog, kAutoMaximum)) return kMaximum;
    if (!On(dialog, kAutoMajor)) return kMajor;
    if (!On(dialog, kAutoMinor)) return kMinor;
    return kMinimum;
}

// For callers that need no distinction between a refused value and a failed store; both come back
// as 0.
int16_t CheckAxisValues(DialogDataHandle dialog, AxisRec* axis)
{
    bool storeFailed = false;
    return CheckAndScale(dialog, axis, &storeFailed);
}

int16_t CheckAndScale(DialogDataHandle dialog, AxisRec* axis, bool* storeFailed)
{
    *storeFailed = false;
    // A three-dimensional chart takes no descending ends, so they are refused with their own
    // message before any scaling is tried.
    if (gl_is3D && axis->alpha.value > axis->omega.value) {
        SelectTextItem(dialog, kMinimum, 1);
        ShowError(kMsgAxis3DOrder, 0);
        return 0;
    }
    const OSErr status = ScaleOneAxis(axis, gl_currentOrientation, 1);
    if (status == noErr)
        return 1;
    // The scaling writes the axis it made: an error other than the scaling's own is a failed store.
    if (status != kChartErrCannotScale && status != kChartErrTooManyTicks && status != kChartErrZeroFrame) {
        *storeFailed = true;
        return 0;
    }
    // Here the scaling itself refused the values, so the user gets the message with the first
    // manual field selected for correction.
    SelectTextItem(dialog, FindFirstManualItem(dialog), 1);
    ShowError(kMsgAxisUnscalable, 0);
    return 0;
}

int16_t UpdateAxisFormat(DialogDataHandle dialog, AxisRec* axis, int16_t validate)
{
    bool storeFailed = false;
    return ReadDialogIntoAxis(dialog, axis, validate, &storeFailed);
}

// Turns the controls into a complete, scaled axis record. The sequence is fixed: ends, counter
// limits, flags, values, crossing, direction, scaling and finally breaks. A 0 with storeFailed
// unset means a refused value; with it set, the format list could not be read or written.
int16_t ReadDialogIntoAxis(DialogDataHandle dialog, AxisRec* axis, int16_t validate, bool* storeFailed)
{
    AxisRec cross{};
    if (!ReadRecords(axis, &cross)) {
        *storeFailed = true;
        return 0;
    }
    const int16_t added = gl_currentAxis == 1 ? 0 : 1;
    // The major step's range comes from the ends: an end refused stops the save there, on its field.
    if (validate && (!CheckCounter(dialog, kMinimum) || !CheckCounter(dialog, kMaximum)))
        return 0;
    // The limits are renewed before CheckAllCounters, which would otherwise test both counters
    // against those of an earlier range or scale kind.
    AdjustCounterRange(dialog, kMajor);
    AdjustCounterRange(dialog, kMinor);
    uint32_t flags = axis->flags;
    GenericCheckboxSave(dialog, kAutoMinimum, &flags, kAxisFlagAutoAlpha);
    GenericCheckboxSave(dialog, kAutoMaximum, &flags, kAxisFlagAutoOmega);
    GenericCheckboxSave(dialog, kAutoMajor, &flags, kAxisFlagAutoMajor);
    GenericCheckboxSave(dialog, kAutoMinor, &flags, kAxisFlagAutoMinor);
    GenericCheckboxSave(dialog, kLog, &flags, kAxisFlagLog);
    GenericCheckboxSave(dialog, kTime, &flags, kAxisFlagTime);
    axis->flags = flags;
    axis->majorTimeUnit = ItemValueOf(dialog, kMajorUnit);
    axis->minorTimeUnit = ItemValueOf(dialog, kMinorUnit);
    if (validate && !CheckAllCounters(dialog))
        return 0;
    SaveAlphaOmegaValue(dialog, axis, kMinimum);
    SaveAlphaOmegaValue(dialog, axis, kMaximum);
    double major = CounterNow(dialog, kMajor);
    if (axis->flags & kAxisFlagLog) {
        // An untouched step shows the stored logarithm's power: that logarithm stays, exactly.
        const double stored = axis->majorStep.value;
        // On a logarithmic axis an edited step of 100 is stored as 2; a step of zero or less has
        // no logarithm and is stored as 1, a full decade.
        major = !CounterEdited(dialog, kMajor) && std::pow(10.0, stored) == major ? stored
                : major > 0 ? std::log10(major) : 1;
    }
    axis->majorStep.value = major;
    // The value is clamped before the cast because converting a double outside the range of
    // int16_t is undefined.
    axis->minorCount = int16_t(std::clamp(CounterNow(dialog, kMinor), -32768.0, 32767.0));
    flags = axis->flags;
    ReverseGenericCheckboxSave(dialog, kWithZero, &flags, kAxisFlagFreeOfZero);
    GenericCheckboxSave(dialog, kRangeScale, &flags, kAxisFlagRange);
    axis->flags = flags;
    // The crossing is settled before the Reverse box is read, so CheckAxisIntersection sees the
    // direction still in the stored record.
    if (!gl_is3D && !CheckAxisIntersection(axis, &cross, added)) {
        *storeFailed = true;
        return 0;
    }
    flags = axis->flags;
    GenericCheckboxSave(dialog, kReverse, &flags, kAxisFlagReversed);
    axis->flags = flags;
    // True when a reversed axis has at least one manual end. The flag is raised just for the
    // scaling call and cleared right after it, so the record handed back does not carry it.
    const bool keepOrder = (axis->flags & kAxisFlagReversed) &&
                           (axis->flags & (kAxisFlagAutoAlpha | kAxisFlagAutoOmega)) !=
                               (kAxisFlagAutoAlpha | kAxisFlagAutoOmega);
    if (keepOrder)
        axis->flags |= kAxisFlagKeepOrder;
    const int16_t valid = CheckAndScale(dialog, axis, storeFailed);
    axis->flags &= ~kAxisFlagKeepOrder;
    if (!valid)
        return 0;
    // If the scale includes zero and no valid fixed crossing is set, the crossing goes to zero or
    // to the lower end when that lies above zero: a start of -10 gives 0, a start of 20 gives 20.
    // On a logarithmic axis the floor is an exponent, -500, which in practice leaves the lower end
    // itself.
    if (!gl_is3D && !(axis->flags & kAxisFlagFreeOfZero) &&
        (cross.flags & (kAxisFlagCrossAtValue | 0x80)) != (kAxisFlagCrossAtValue | 0x80)) {
        const double floor = (axis->flags & kAxisFlagLog) ? -500 : 0;
        if (axis->omega.value > axis->alpha.value)
            axis->breakStart.value = std::max(floor, +axis->alpha.value);
        else
            axis->breakEnd.value = std::max(floor, +axis->omega.value);
    }
    ClearInvalidAxisBreak(axis);
    return 1;
}

int16_t InitAxisDlgValues(DialogDataHandle dialog) { return LoadAxis(dialog, true); }

int16_t UpdateAutoAxisValues(DialogDataHandle dialog) { return LoadAxis(dialog, false); }

// Prepares the dialog once: procedures, orientation, time units menu, stored values, and then the
// limits of the chart type. Those limits come after loading, because loading enables and disables
// items itself.
int16_t InitAxisValuesDialog(DialogDataHandle dialog)
{
    theDialogSpecCopy = dialog;
    InitValueProcs(dialog);
    const int16_t type = theChartType;
    // For these types orientations 1 and 3 change places. The swap is made in the global before
    // anything is read, so loading and saving both use the swapped axis.
    if (type == kChartType3DScatter || type == kChartType3DScatterLine || type == kChartTypeXYZSurfaceLine ||
        type == kChartTypeXYZSurfaceFill) {
        if (gl_currentOrientation == 1)
            gl_currentOrientation = 3;
        else if (gl_currentOrientation == 3)
            gl_currentOrientation = 1;
    } else if (Ternary()) {
        gl_currentOrientation = 1;
    }
    const int16_t o = gl_currentOrientation;
    if (o == 3 || o == 4 || (o == 1 && gl_is3D)) {
        ChangeRadioText(dialog, gl_is3D ? 9 : 4, 6);
        ChangeRadioText(dialog, gl_is3D ? 10 : 5, 9);
    }
    // The menu must exist before the axis is loaded, since loading sets the two unit pop-ups and
    // their controls take their maximum from its item count.
    if (!InstallAMenu(kTimeUnitsMenu))
        return 0;
    for (int16_t n : {kMajorUnit, kMinorUnit}) {
        DialogItemRec* item = DialogItem(dialog, n);
        item->resID = kTimeUnitsMenu;
        item->flags &= uint8_t(~kItemFlagEnds);
        if (item->control)
            SetControl32BitMaximum(item->control, CountMenuItems(GetMenuHandle(kTimeUnitsMenu)));
    }
    if (!InitAxisDlgValues(dialog)) {
        // Balances the InstallAMenu call above when loading fails.
        RemoveAMenu(kTimeUnitsMenu);
        return 0;
    }
    if (Ternary()) {
        // A ternary chart has a fixed range, so the ends, scale kinds, units and style items are
        // disabled; the step and minor items, 12 to 17, are not in the list.
        Disable(dialog, {5, 6, 7, 8, 9, 10, 11, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31});
        const double maximum = 1, minimum = 0;
        SetCounterRange(dialog, kMajor, &maximum, &minimum);
    }
    if (gl_is3D || o == 5 || o == 6)
        Disable(dialog, {kAxisBreak, kReverse});
    if (o == 5 && (type == kChartTypeXYZContourLine || type == kChartTypeXYZContourFill ||
                   type == kChartTypeContourLine || type == kChartTypeContourFill ||
                   type == kChartTypeIntensityScatter || type == kChartTypePairedIntensityScatter))
        Disable(dialog, {kPlacement, kAxisBreak});
    if (type == kChartTypeSpider || (type == kChartTypeBubble && (o == 5 || o == 6))) {
        Disable(dialog, {kPlacement, kAxisBreak});
    } else if (type == kChartTypePolar || type == kChartTypeXYVector) {
        SetItemFlagEX(dialog, kAxisBreak, kItemFlagHidden, 1);
    } else if (type >= kChartTypeColumnSegmentation && type <= kChartTypeStackedBarSegmentation && (o == 5 || o == 6)) {
        ChangeRadioText(dialog, 4, 6);
        ChangeRadioText(dialog, 5, 9);
        Disable(dialog, {20, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31});
    } else if ((type >= kChartTypeQCVariable && type <= kChartTypeQCUC) || type == kChartTypeTimeLine) {
        Disable(dialog, {kAxisBreak});
    }
    // The ends of a percent scale are not computed from the data, so their automatic boxes are
    // turned off and disabled, and the all-automatic box with them.
    if (Percent()) {
        Disable(dialog, {kAutoMinimum, kAutoMaximum, kTime, kAllAuto});
        for (int16_t n : {kAutoMinimum, kAutoMaximum, kAllAuto})
            SetItemValue(dialog, n, 0);
    }
    stc_oldPlotFrame = theChart.plotFrame;
    for (int16_t box : {kAutoMinimum, kAutoMaximum, kAutoMajor, kAutoMinor})
        EnableDisableCheckBox(dialog, box, On(dialog, box) ? 0 : 1);
    // Taken from the values shown, after loading: a range of 0 to 50 makes the arrows of Minimum
    // and Maximum move by 10.
    current_increment = IncrementForRange(std::fabs(CounterNow(dialog, kMaximum) - CounterNow(dialog, kMinimum)));
    return 1;
}

// OK, Show and the two buttons that open nested dialogs save the controls; any other item cancels.
// A result of 0 means a value was refused, while a failed store goes through StoreFailed with the
// snapshot.
int16_t SaveAxisValuesDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item == 1 || item == kShow || item == kPlacement || item == kAxisBreak) {
        AxisRec axis{};
        bool storeFailed = false;
        if (!ReadDialogIntoAxis(dialog, &axis, 1, &storeFailed))
            return storeFailed ? StoreFailed(snapshot, stc_shownStatus) : int16_t(0);
        // The scaling has already stored the axis, but ReadDialogIntoAxis changes crossings,
        // breaks and flags after it, so the final record has to be written too.
        if (SetFormatIfChanged(int16_t(-kPartAxis), gl_currentOrientation, 0, &axis, sizeof axis) > 0)
            return StoreFailed(snapshot, stc_shownStatus);
        if (stc_shownStatus && (**dialog).changed == 0)
            stc_shownStatus = 0;
        return 1;
    }
    // Cancelling puts back the plot frame first and then the format list, which undoes what clicks
    // and Show stored in the meantime.
    PutPlotFrameBack(&stc_oldPlotFrame);
    RestoreOldChartFormat(snapshot, stc_shownStatus);
    return 1;
}

void DisposeAxisValuesDialog(DialogDataHandle) { RemoveAMenu(kTimeUnitsMenu); }

// The globals are set before RunOptionDialog, because the initialization picks its axis record by
// them. The handle kept for other code is cleared at the end, so that it does not outlive the
// dialog.
int16_t ValueAxisDialog(int16_t orientation, int16_t axis, DocWindow window, int16_t level)
{
    gl_currentOrientation = orientation;
    gl_currentAxis = axis;
    gl_currentLevel = level;
    stc_shownStatus = 0;
    stc_currentChartWindow = window;
    const int16_t title = FindTitleIndex(orientation, window, kAxisDialogAxis);
    const int16_t result = RunOptionDialog(InitAxisValuesDialog, SaveAxisValuesDialog, DisposeAxisValuesDialog,
                                           kValueAxisDialog, level, window, title, &stc_shownStatus);
    theDialogSpecCopy = DialogDataHandle();
    return result;
}
