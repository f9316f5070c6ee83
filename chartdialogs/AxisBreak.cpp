// AxisBreak.cpp - the axis break dialog (see the header).
#include "chartdialogs/AxisBreak.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TickCounters.h"
#include "chartdialogs/ValuePlacement.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/Units.h"
#include "toolbox/intl/Calendar.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Edits the break of one axis, which is spread over two format records: the axis record says
// whether a break is in use, and the break record holds its ends, stepping, position, gap and
// mark. InitAxisBreakDialog loads both, derives defaults for ends not yet stored and switches
// items on or off to match the check boxes. SaveAxisBreakDialog reads both records again and
// changes mainly what the user edited, so that rounding in a counter does not alter stored values.
// AxisBreakDialog sets the orientation, level and window that these routines read, and the shown
// flag links the Show button with the final result.
constexpr int16_t kShow = 3, kUseBreak = 5, kBegin = 6, kEnd = 7, kInterval = 8, kPosition = 9, kGapUnits = 10,
                  kGap = 11, kMark = 12, kMarkUnits = 13, kMarkSize = 14, kAutoInterval = 18, kDivisions = 19,
                  kAutoDivisions = 20;
constexpr uint32_t kBreakAutoInterval = 0x1, kBreakAutoDivisions = 0x2;
// Seconds in seven days, 7 x 86400. On longer time axes the default break ends are moved to
// midnight.
constexpr double kWeek = 604800;
constexpr int16_t kBreakGroup = 105;

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// A logarithmic axis is stepped by decades beyond its break too: its interval counter stays off.
bool stc_logAxis = false;

bool On(DialogDataHandle dialog, int16_t n) { return ItemValueOf(dialog, n) != 0; }

void SetLive(DialogDataHandle dialog, int16_t n, bool live) { SetItemLive(dialog, n, live); }

void FollowUseBreak(DialogDataHandle dialog, bool time)
{
    const bool on = On(dialog, kUseBreak);
    // The loop relies on the item numbers from kBegin to kAutoDivisions being one unbroken block.
    // It must come first: the exceptions below switch items off again that it has just switched
    // on.
    for (int16_t n = kBegin; n <= kAutoDivisions; ++n)
        SetLive(dialog, n, on);
    if (on) {
        if (On(dialog, kAutoInterval) || stc_logAxis)
            SetLive(dialog, kInterval, false);
        if (On(dialog, kAutoDivisions))
            SetLive(dialog, kDivisions, false);
        // A time axis does not offer the automatic choices, so both check boxes are switched off
        // even while the break is in use.
        if (time) {
            SetLive(dialog, kAutoInterval, false);
            SetLive(dialog, kAutoDivisions, false);
        }
    }
}

double Midnight(double seconds)
{
    LongDateRec date{};
    // The fraction of a second is dropped and the time of day cleared: 90000, one hour into the
    // second day, becomes 86400.
    LongSecondsToDate(int64_t(uint32_t(seconds)), &date);
    date.hour = date.minute = date.second = 0;
    return double(LongDateToSeconds(&date));
}

struct Ends {
    double low, high;
};

// Returns the true ends in ascending order, and in lo and hi the ends moved inward by 1 percent of
// the span. An axis from 0 to 200 gives 2 and 198. On a logarithmic axis the inset is taken on the
// exponents before they are raised: 0 to 4 gives ends 1 and 10000, with limits of about 1.1 and
// 9120.
Ends DataEnds(const AxisRec* axis, double* lo, double* hi)
{
    const double a = axis->alpha.value, o = axis->omega.value;
    const double span = std::fabs(o - a);
    *hi = std::max(a, o) - span / 100;
    *lo = std::min(a, o) + span / 100;
    Ends ends{std::min(a, o), std::max(a, o)};
    if (axis->flags & kAxisFlagLog) {
        ends.low = std::pow(10.0, ends.low);
        ends.high = std::pow(10.0, ends.high);
        *hi = std::pow(10.0, *hi);
        *lo = std::pow(10.0, *lo);
    }
    return ends;
}

double BreakStep(const AxisRec* axis, const AxisBreakRec* brk)
{
    // Zero in upperMajor means that the break has no step of its own, so the axis's major step is
    // used.
    return brk->upperMajor.value != 0 ? brk->upperMajor.value : axis->majorStep.value;
}

void SetFormatCode(DialogDataHandle dialog, int16_t n, int16_t format)
{
    if (CounterHandle counter = CounterOf(dialog, n))
        (**counter).format = format;
}

void InitBreakBegin(DialogDataHandle dialog, const AxisRec* axis, const AxisBreakRec* brk)
{
    double lo = 0, hi = 0;
    const Ends ends = DataEnds(axis, &lo, &hi);
    // A stored 0 counts as not set, and the break then begins at 45 percent of the span;
    // InitBreakEnd uses 55 percent. On an axis from 0 to 200 the defaults are 90 and 110. On a
    // logarithmic axis the share is taken of the raised values, not of the exponents.
    double value = brk->breakLow.value != 0 ? brk->breakLow.value : ends.low + 0.45 * (ends.high - ends.low);
    value = std::clamp(value, std::min(lo, hi), std::max(lo, hi));
    const double step = BreakStep(axis, brk);
    const bool time = axis->flags & kAxisFlagTime;
    // Only a default is moved to midnight; a stored begin keeps its time of day.
    if (time && brk->breakLow.value == 0 && ends.high - ends.low > kWeek)
        value = Midnight(value);
    SetCatPlacementCounter(dialog, &value, &hi, &lo, &step, kBegin);
    // The counter is first set up as a plain number. Once it has the axis's label format, the
    // value is set again so that it appears in that format.
    if (time) {
        SetFormatCode(dialog, kBegin, axis->labelFormat);
        SetCounterValue(dialog, kBegin, &value);
    }
}

void InitBreakEnd(DialogDataHandle dialog, const AxisRec* axis, const AxisBreakRec* brk)
{
    double lo = 0, hi = 0;
    const Ends ends = DataEnds(axis, &lo, &hi);
    double value = brk->breakHigh.value != 0 ? brk->breakHigh.value : ends.low + 0.55 * (ends.high - ends.low);
    const double step = BreakStep(axis, brk);
    const bool time = axis->flags & kAxisFlagTime;
    if (time && brk->breakHigh.value == 0 && ends.high - ends.low > kWeek)
        value = Midnight(value);
    // The end counter may reach the full ends of the axis, whereas the begin counter stops 1
    // percent short of them.
    double high = ends.high, low = ends.low;
    SetCatPlacementCounter(dialog, &value, &high, &low, &step, kEnd);
    if (time) {
        SetFormatCode(dialog, kEnd, axis->labelFormat);
        SetCounterValue(dialog, kEnd, &value);
    }
}

void InitLength(DialogDataHandle dialog, int16_t counter, int32_t stored, int16_t units)
{
    // The stored length is converted in its own units first, with the lower limit replaced by 0
    // and a tenth of the usual step.
    double value = 0, maximum = 0, minimum = 0, step = 0;
    AxisBreakLengthToCounterValues(units, stored, &value, &maximum, &minimum, &step);
    minimum = 0;
    step /= 10;
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, counter);
    // The units pop-up must be the item directly before its counter, as kGapUnits is before kGap
    // and kMarkUnits before kMarkSize. Units count from 0 and pop-up items from 1, hence the + 1
    // below.
    const int16_t popup = int16_t(counter - 1);
    const int16_t ruler = theRuler[0];
    if (ruler != units) {
        SetItemValue(dialog, popup, int16_t(ruler + 1));
        // Shown in the ruler's units straight from the stored length, not from its rounded value in the
        // stored units.
        double newMaximum = 0, newMinimum = 0, newStep = 0;
        AxisBreakLengthToCounterValues(ruler, stored, &value, &newMaximum, &newMinimum, &newStep);
        // A gap or a mark is never shorter than nothing.
        const double lowest = 0;
        SetCounterRange(dialog, counter, &newMaximum, &lowest);
        SetCounterInc(dialog, counter, &newStep, nullptr);
        SetCounterValue(dialog, counter, &value);
        SetOldUnits(popup, ruler);
    }
    // Comes after a possible switch to the ruler's units, so that UnitsUntouched in
    // SaveAxisBreakDialog does not take that switch for a choice by the user.
    RememberUnitsShown(dialog, popup);
}

// What a counter saves into a field: the counter's value when the user edited it, or when the field holds
// nothing yet and the break is being used (the default the counter shows is then taken); else the
// stored value, whole.
double Kept(DialogDataHandle dialog, int16_t counter, double stored, bool breakOn)
{
    double value = stored;
    if (CounterEdited(dialog, counter) || (stored == 0 && breakOn))
        GetCounterValue(dialog, counter, &value);
    return value;
}

// A length counter in the units of its pop-up (the item before it): the typed length, or the stored one.
int32_t KeptLength(DialogDataHandle dialog, int16_t counter, int32_t stored, int16_t units)
{
    return CounterEdited(dialog, counter) ? UnitCounterValueToLength(dialog, counter, units) : stored;
}

int16_t UseBreakClick(DialogDataHandle dialog, int16_t, ClickRec*)
{
    // The check box is changed first, because the lines below read its new value to set the
    // control group and then the single items.
    EnableDisableCheckBox(dialog, kUseBreak, 1);
    if (ControlRef group = FindItemControl(dialog, kBreakGroup))
        On(dialog, kUseBreak) ? ActivateControl(group) : DeactivateControl(group);
    FollowUseBreak(dialog, false);
    return 1;
}

int16_t AutoButtonClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    // A ticked automatic box switches its counter off. For the interval an unticked box is not
    // enough: on a logarithmic axis the counter stays off regardless.
    if (item == kAutoInterval)
        SetLive(dialog, kInterval, !On(dialog, item) && !stc_logAxis);
    else
        SetLive(dialog, kDivisions, !On(dialog, item));
    return 1;
}

int16_t BreakCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return CounterClick(dialog, item, click);
}

int16_t BreakShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    ShowFromOptionDialog(dialog, kShow, stc_currentChartWindow, &stc_shownStatus, SaveAxisBreakDialog);
    return 1;
}

void RemoveMenus()
{
    // Also serves the failed set-up in InitAxisBreakDialog, where perhaps only one of the two
    // menus was installed.
    RemoveAMenu(kAxisUnitsMenu);
    RemoveAMenu(kBreakMarkMenu);
}

}  // namespace

int16_t AxisBreakLengthToCounterValues(int16_t units, double length, double* value, double* maximum,
                                       double* minimum, double* step)
{
    // Limits and step are fixed for each unit, and only the value depends on the length. Unit 0
    // and unknown units share the default case. InitUnits receives this function as well, so its
    // signature has to suit that call.
    switch (units) {
    case 1: *maximum = 5.079785035138487, *minimum = 0.019685872395833335, *step = 0.5; break;
    case 2: *maximum = 144, *minimum = 0.0006944444444444445, *step = 7.2; break;
    case 3: *maximum = 12, *minimum = 0.008333333333333335, *step = 0.6; break;
    case 4: *maximum = 11.26134107224683, *minimum = 0.008879937065972223, *step = 0.563063063; break;
    default: *maximum = 2, *minimum = 0.05, *step = 0.1; break;
    }
    LengthToCounterValue(units, length, value);
    return 1;
}

int16_t InitAxisBreakDialog(DialogDataHandle dialog)
{
    AxisRec axis{};
    if (GetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, &axis, sizeof axis) > 0)
        return 0;
    // When nested, alpha and omega come from GetAxisRange rather than from the stored record. It
    // works on a copy, so if it reports failure the stored ends stay in use, and the other fields
    // of axis are never affected.
    if (gl_currentLevel == kDialogLevelNested) {
        AxisRec range = axis;
        if (GetAxisRange(&range)) {
            axis.alpha = range.alpha;
            axis.omega = range.omega;
        }
    }
    AxisBreakRec brk{};
    if (GetFormat(int16_t(-kPartAxisBreak), gl_currentOrientation, 0, &brk, sizeof brk) > 0)
        return 0;
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 1);
    else
        DialogItem(dialog, kShow)->clickProc = ProcedureID(BreakShowButtonClick);
    const MenuRef units = InstallAMenu(kAxisUnitsMenu);
    const MenuRef marks = InstallAMenu(kBreakMarkMenu);
    // Both menus are needed; if either is absent, both are removed before the dialog is refused.
    if (!units || !marks) {
        RemoveMenus();
        return 0;
    }
    const bool time = axis.flags & kAxisFlagTime;
    // Set before FollowUseBreak, which reads this flag and the three check box values to decide
    // which items are live.
    stc_logAxis = axis.flags & kAxisFlagLog;
    SetItemValue(dialog, kUseBreak, axis.breakCount > 0 ? 1 : 0);
    SetItemValue(dialog, kAutoInterval, (brk.flags & kBreakAutoInterval) ? 1 : 0);
    SetItemValue(dialog, kAutoDivisions, (brk.flags & kBreakAutoDivisions) ? 1 : 0);
    DialogItem(dialog, kUseBreak)->clickProc = ProcedureID(UseBreakClick);
    FollowUseBreak(dialog, time);
    InitBreakBegin(dialog, &axis, &brk);
    InitBreakEnd(dialog, &axis, &brk);
    // The break's own step is shown only if one is stored and the automatic flag is off; otherwise
    // the axis's major step appears.
    double interval = brk.upperMajor.value != 0 && !(brk.flags & kBreakAutoInterval) ? brk.upperMajor.value
                                                                                      : axis.majorStep.value;
    const double most = DBL_MAX, least = -DBL_MAX;
    // The starting interval doubles as the counter's increment, so a counter starting at 20 moves
    // by 20. The range is left practically open.
    SetCatPlacementCounter(dialog, &interval, &most, &least, &interval, kInterval);
    double divisions = (brk.flags & kBreakAutoDivisions) ? axis.minorCount : brk.upperMinor;
    const double divisionsMax = 200, zero = 0, one = 1;
    SetCatPlacementCounter(dialog, &divisions, &divisionsMax, &zero, &one, kDivisions);
    // These click handlers are installed only on axes that are not time axes.
    if (!time) {
        DialogItem(dialog, kAutoInterval)->clickProc = ProcedureID(AutoButtonClick);
        DialogItem(dialog, kAutoDivisions)->clickProc = ProcedureID(AutoButtonClick);
        DialogItem(dialog, kBegin)->clickProc = ProcedureID(BreakCounterClick);
        DialogItem(dialog, kEnd)->clickProc = ProcedureID(BreakCounterClick);
    }
    // The position is stored as a fraction and shown in percent: 0.5 appears as 50. The counter
    // runs from 5 to 95 in steps of 5.
    double position = 100 * brk.position.value;
    const double positionMax = 95, positionMin = 5, positionStep = 5;
    SetCatPlacementCounter(dialog, &position, &positionMax, &positionMin, &positionStep, kPosition);
    InitUnits(dialog, kGapUnits, units, int16_t(brk.gapUnits + 1), AxisBreakLengthToCounterValues);
    // Axes 3 and 4 run across the plot frame, the others up and down it.
    const LargeRectRec frame = theChart.plotFrame;
    const bool across = gl_currentOrientation == 3 || gl_currentOrientation == 4;
    const double axisLength = across ? double(frame.right) - frame.left : double(frame.bottom) - frame.top;
    // At most 90 percent of the axis length is shown: on an axis 1000 long, a stored gap of 1200
    // appears as 900. The shortening affects the display only, since KeptLength returns the stored
    // gap unless the counter is edited. InitUnits has to come first, because InitLength may change
    // the pop-up.
    InitLength(dialog, kGap, int32_t(std::min<double>(brk.gap, 0.9 * axisLength)), brk.gapUnits);
    DialogItemRec* mark = DialogItem(dialog, kMark);
    mark->resID = kBreakMarkMenu;
    // The maximum is raised to the menu's item count before the value is set, because a control
    // limits its value to its maximum.
    if (mark->control)
        SetControl32BitMaximum(mark->control, CountMenuItems(marks));
    SetItemValue(dialog, kMark, int16_t(brk.markStyle + 1));
    InitUnits(dialog, kMarkUnits, units, int16_t(brk.markSizeUnits + 1), AxisBreakLengthToCounterValues);
    InitLength(dialog, kMarkSize, brk.markSize, brk.markSizeUnits);
    // FollowUseBreak has already switched these off, but the counters and pop-ups were set up
    // after it. Repeating the loop makes sure they end up off when no break is in use.
    if (!On(dialog, kUseBreak))
        for (int16_t n = kBegin; n <= kAutoDivisions; ++n)
            SetLive(dialog, n, false);
    return 1;
}

int16_t SaveAxisBreakDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    const bool on = On(dialog, kUseBreak);
    // With the break off its counters are disabled, so their contents cannot keep the dialog from
    // being accepted.
    if (on && !CheckAllCounters(dialog))
        return 0;
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    // Both records are read again, so fields this dialog does not show are written back with their
    // stored contents.
    AxisRec axis{};
    AxisBreakRec brk{};
    if (GetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, &axis, sizeof axis) > 0 ||
        GetFormat(int16_t(-kPartAxisBreak), gl_currentOrientation, 0, &brk, sizeof brk) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    // Switching the break off keeps the range scale flag: charts made with a break rely on it.
    axis.breakCount = on ? 1 : 0;
    if (axis.breakCount)
        axis.flags |= kAxisFlagRange;
    // The flags are updated before the interval and divisions are looked at, so the tests below
    // follow the boxes as they are now, not as they were stored.
    brk.flags = (brk.flags & ~(kBreakAutoInterval | kBreakAutoDivisions)) |
                (On(dialog, kAutoInterval) ? kBreakAutoInterval : 0) | (On(dialog, kAutoDivisions) ? kBreakAutoDivisions : 0);
    const double begin = Kept(dialog, kBegin, brk.breakLow.value, on);
    const double end = Kept(dialog, kEnd, brk.breakHigh.value, on);
    // The ends may be typed in either order: 60 and 40 are stored as low 40 and high 60.
    brk.breakLow.value = std::min(begin, end);
    brk.breakHigh.value = std::max(begin, end);
    // With the automatic box ticked the stored step is left alone, so it is still there if the box
    // is cleared later.
    if (!(brk.flags & kBreakAutoInterval))
        brk.upperMajor.value = Kept(dialog, kInterval, brk.upperMajor.value, on);
    // Limited before the cast, because a double outside the range of int16_t cannot be converted
    // reliably.
    if (!(brk.flags & kBreakAutoDivisions))
        brk.upperMinor = int16_t(std::clamp(Kept(dialog, kDivisions, brk.upperMinor, on), -32768.0, 32767.0));
    // An untouched position is not converted to percent and back, so the stored fraction stays
    // exact.
    if (CounterEdited(dialog, kPosition)) {
        double percent = 0;
        GetCounterValue(dialog, kPosition, &percent);
        brk.position.value = percent / 100;
    }
    // The pop-up may show the ruler's units without the user having chosen them, and then the
    // stored units stay. The length below is still converted with the units the pop-up shows,
    // since a typed number is meant in those.
    if (!UnitsUntouched(dialog, kGapUnits))
        brk.gapUnits = int16_t(ItemValueOf(dialog, kGapUnits) - 1);
    brk.gap = KeptLength(dialog, kGap, brk.gap, int16_t(ItemValueOf(dialog, kGapUnits) - 1));
    brk.markStyle = int16_t(ItemValueOf(dialog, kMark) - 1);
    if (!UnitsUntouched(dialog, kMarkUnits))
        brk.markSizeUnits = int16_t(ItemValueOf(dialog, kMarkUnits) - 1);
    brk.markSize = KeptLength(dialog, kMarkSize, brk.markSize, int16_t(ItemValueOf(dialog, kMarkUnits) - 1));
    // The axis record goes first and the break record only if that succeeded. A failure of either
    // hands the snapshot to StoreFailed, so that the two records do not end up disagreeing.
    if (SetFormatIfChanged(int16_t(-kPartAxis), gl_currentOrientation, 0, &axis, sizeof axis) > 0 ||
        SetFormatIfChanged(int16_t(-kPartAxisBreak), gl_currentOrientation, 0, &brk, sizeof brk) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    return 1;
}

void DisposeAxisBreakDialog(DialogDataHandle) { RemoveMenus(); }

int16_t AxisBreakDialog(int16_t orientation, int16_t axis, int16_t level, DocWindow window)
{
    // Set before DoDialog, because the routines it calls get their axis and level from these
    // globals.
    gl_currentAxis = axis;
    gl_currentOrientation = orientation;
    gl_currentLevel = level;
    stc_currentChartWindow = window;
    stc_shownStatus = 0;
    const int16_t result = DoDialog(InitAxisBreakDialog, SaveAxisBreakDialog, DisposeAxisBreakDialog, kAxisBreakDialog,
                                    level != kDialogLevelNested ? 1 : 0, window, 129);
    // Gives 1 when the dialog itself ended with 1, 2 when it ended otherwise with the shown flag
    // still set, and 0 in the remaining case.
    if (result == 1)
        return 1;
    return stc_shownStatus ? 2 : 0;
}
