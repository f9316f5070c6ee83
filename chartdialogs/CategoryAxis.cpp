// CategoryAxis.cpp - the category axis dialog (see the header).
#include "chartdialogs/CategoryAxis.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TickCounters.h"
#include "formula/DateRoutines.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Runs the dialog that edits one category axis and the value axis it crosses. CategoryAxisDialog
// sets the globals that name the axis and the end used for the crossing, then hands the init, save
// and dispose procedures to RunOptionDialog. The crossing is spread over two records: the
// category's flags tell where it lies, the partner's record holds its value, so most steps read
// both. CatPlacementValuesInit fills the crossing items at set-up and again when another crossed
// axis is picked, and SaveCatPlacementValues turns them back into records that
// SaveAxisCategoryDialog stores.
constexpr int16_t kShow = 3, kLabelInterval = 6, kAtMinimum = 9, kAtMaximum = 10, kAtValue = 11, kCrossing = 12,
                  kDataOnAxis = 13, kReverse = 14, kTickPlacement = 15, kLengthUnits = 18, kLength = 19,
                  kAxisChoice = 20, kAxisChoiceCaption = 21, kOffsetUnits = 22, kOffset = 23;
// Both pairs of crossing bits: 0xC0 for a crossing at a value and 0x300 for one at the maximum.
// With all four clear the axis crosses at the minimum.
constexpr uint32_t kCrossFlags = 0x3C0;

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// The plot frame as it was when set-up ended; a cancel puts it back.
LargeRectRec stc_oldPlotFrame{};
// Noted at set-up so that CatRadioClick knows whether the crossed axis pop-up may go live without
// looking for the added axis again.
int16_t stc_isExtraOtherAxis = 0;

bool AcrossAxis() { return gl_currentOrientation == 1 || gl_currentOrientation == 2; }
// Category axis 1 or 2 crosses value axis 3, or 4 when the added one is chosen; any other category
// axis crosses 1 or 2.
int16_t PrimaryPartner() { return AcrossAxis() ? 3 : 1; }
int16_t AddedPartner() { return AcrossAxis() ? 4 : 2; }

bool ReadAxis(int16_t number, AxisRec* axis)
{
    *axis = AxisRec{};
    // A result above 0 is a failure; zero and negative results count as read.
    return GetFormat(int16_t(-kPartAxis), number, 0, axis, sizeof *axis) <= 0;
}

bool ReadRecords(AxisRec* category, AxisRec* partner)
{
    return ReadAxis(gl_currentOrientation, category) && ReadAxis(PrimaryPartner(), partner);
}

// Answers a reference into the caller's record, so assigning to it changes the partner itself. It
// depends on gl_currentAxis, which CategoryAxisDialog sets before the dialog runs.
ChartReal& CrossField(AxisRec* partner) { return gl_currentAxis == 1 ? partner->breakStart : partner->breakEnd; }

void SetChoiceLive(DialogDataHandle dialog, bool live)
{
    for (int16_t n : {kAxisChoice, kAxisChoiceCaption})
        SetItemLive(dialog, n, live);
}

// Seconds per unit of the fixed time units 1 (seconds) to 5 (weeks); 0 for the calendar units.
double TimeFactor(int16_t unit)
{
    switch (unit) {
    case 1: return 1;
    case 2: return 60;
    case 3: return 3600;
    case 4: return 86400;
    case 5: return 604800;
    default: return 0;
    }
}

int16_t CatRadioClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    if (ItemValueOf(dialog, item) == 0)
        return 1;
    // The radios do not clear each other, so the other two are switched off here to keep one
    // choice standing.
    for (int16_t n : {kAtMinimum, kAtMaximum, kAtValue})
        if (n != item)
            SetItemValue(dialog, n, 0);
    const bool atValue = item == kAtValue;
    SetItemLive(dialog, kCrossing, atValue);
    if (stc_isExtraOtherAxis)
        SetChoiceLive(dialog, atValue);
    return 1;
}

int16_t AxisSelectionClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    AxisRec category, partner;
    int16_t isExtra = 0;
    // Passing 0 for initial makes the pop-up, not the stored flag, decide which partner is read.
    if (!CatPlacementValuesInit(dialog, &category, &partner, 0, &isExtra))
        return 1;
    // Must follow CatPlacementValuesInit, which sets the radios from the stored flags. Picking an
    // axis to cross thus always ends with the crossing at a value.
    SetItemValue(dialog, kAtMinimum, 0);
    SetItemValue(dialog, kAtMaximum, 0);
    SetItemValue(dialog, kAtValue, 1);
    SetItemLive(dialog, kCrossing, true);
    SetChoiceLive(dialog, true);
    return 1;
}

int16_t CatAxisShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // The save procedure is passed along because it treats the Show item like item 1 and stores
    // the dialog's values.
    ShowFromOptionDialog(dialog, kShow, stc_currentChartWindow, &stc_shownStatus, SaveAxisCategoryDialog);
    return 1;
}

void InitCategoryProcs(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(CatAxisShowButtonClick);
    for (int16_t n : {kAtMinimum, kAtMaximum, kAtValue})
        DialogItem(dialog, n)->clickProc = ProcedureID(CatRadioClick);
    DialogItem(dialog, kLengthUnits)->clickProc = ProcedureID(AxisLengthUnitsClick);
    DialogItem(dialog, kAxisChoice)->clickProc = ProcedureID(AxisSelectionClick);
    DialogItem(dialog, kOffsetUnits)->clickProc = ProcedureID(AxisOffsetUnitsClick);
}

void InitCatVerticalPlacementText(DialogDataHandle dialog)
{
    ChangeRadioText(dialog, 6, kAtMinimum);
    ChangeRadioText(dialog, 7, kAtMaximum);
}

void DisableDataOnAxis(DialogDataHandle dialog)
{
    if (OverlayChartType() == kChartTypeColumn && (theChartType == kChartTypeLine || theChartType == kChartTypeArea))
        SetItemFlagEX(dialog, kDataOnAxis, kItemFlagDisabled, 2);
}

}  // namespace

int16_t CatPlacementValuesInit(DialogDataHandle dialog, AxisRec* category, AxisRec* partner, int16_t initial,
                               int16_t* isExtra)
{
    if (!ReadRecords(category, partner))
        return 0;
    *isExtra = AddedAxisExists(AddedPartner());
    SetChoiceLive(dialog, *isExtra != 0);
    // At set-up the pop-up has no value yet, so the stored flag decides, and only if the added
    // axis exists. Later the pop-up decides. Either way the added axis's record replaces the
    // primary partner's, and all values below come from it.
    if ((initial && (category->flags & kAxisFlagCrossOnAdded) && *isExtra) ||
        (!initial && ItemValueOf(dialog, kAxisChoice) == 2)) {
        if (!ReadAxis(AddedPartner(), partner))
            return 0;
    }
    double value = 0;
    if (category->flags & kAxisFlagCrossAtValue) {
        SetItemValue(dialog, kAtValue, 1);
        SetItemValue(dialog, kAtMinimum, 0);
        SetItemValue(dialog, kAtMaximum, 0);
        SetItemLive(dialog, kCrossing, true);
        if (*isExtra)
            SetChoiceLive(dialog, true);
        value = CrossField(partner).value;
    } else {
        const bool atMaximum = category->flags & kAxisFlagCrossAtEnd;
        SetItemValue(dialog, kAtMaximum, atMaximum ? 1 : 0);
        SetItemValue(dialog, kAtMinimum, atMaximum ? 0 : 1);
        SetItemValue(dialog, kAtValue, 0);
        SetItemLive(dialog, kCrossing, false);
        if (*isExtra)
            SetChoiceLive(dialog, false);
        // The counter is off for this choice but still shows the partner's end that the axis
        // crosses at.
        value = atMaximum ? partner->omega.value : partner->alpha.value;
    }
    // Omega may be smaller than alpha, so the range is sorted. The unary plus makes a temporary of
    // each value, so that max and min bind no reference to a field of the record.
    double upper = std::max(+partner->omega.value, +partner->alpha.value);
    double lower = std::min(+partner->omega.value, +partner->alpha.value);
    double step = (partner->flags & kAxisFlagValue) ? partner->majorStep.value : 1.0;
    CounterStepProc* stepProc = nullptr;
    const bool dated = partner->flags & kAxisFlagTime;
    if (dated) {
        // Units 1 to 5 have a fixed length and go into the step as seconds: a step of 2 in unit 3
        // becomes 7200. Units 6 to 10 vary in length, so no constant step fits and a procedure
        // moves the counter instead.
        const int16_t unit = partner->majorTimeUnit;
        if (unit >= 1 && unit <= 5)
            step *= TimeFactor(unit);
        else if (unit >= 6 && unit <= 10)
            stepProc = IncrementUnevenTimeUnits;
    }
    // A logarithmic partner stores exponents while the counter shows plain numbers: ends 0 and 3
    // become a range from 1 to 1000.
    if (partner->flags & kAxisFlagLog) {
        value = std::pow(10.0, value);
        upper = std::pow(10.0, upper);
        lower = std::pow(10.0, lower);
    }
    if (initial) {
        SetCatPlacementCounter(dialog, &value, &upper, &lower, &step, kCrossing);
    } else if (ItemIsLive(dialog, kCrossing)) {
        // What the counter holds now replaces the value taken from the record, so a typed crossing
        // outlives the change of partner.
        CheckCounter(dialog, kCrossing);
        GetCounterValue(dialog, kCrossing, &value);
        SetCounterRange(dialog, kCrossing, &upper, &lower);
        SetCounterInc(dialog, kCrossing, &step, stepProc);
    }
    if (CounterHandle counter = CounterOf(dialog, kCrossing))
        (**counter).format = dated ? int16_t(0x8000) : int16_t(0);
    SetCounterValue(dialog, kCrossing, &value);
    // SetCatPlacementCounter takes no step procedure, so at set-up the calendar one is installed
    // only here.
    if (stepProc)
        SetCounterInc(dialog, kCrossing, &step, stepProc);
    return 1;
}

double StepCalendarUnits(double seconds, int16_t unit, double count, int16_t direction)
{
    if (!std::isfinite(seconds) || !std::isfinite(count))
        return seconds;
    // Months a step moves: a month, a quarter, a year, a decade or a century per unit counted, at least
    // one month or year whatever the fraction the axis's step has.
    static constexpr int32_t kMonthsPerUnit[] = {1, 3, 12, 120, 1200};
    if (unit < 6 || unit > 10)
        return seconds;
    // The sign of count is dropped, as direction alone decides the way: 2.7 moves 2 units and 0.4
    // moves 1. The cap of a million keeps the conversion to an integer and the product with 1200
    // far inside 64 bits.
    const double units = std::max(1.0, std::trunc(std::min(std::fabs(count), 1e6)));
    const int64_t months = int64_t(units) * kMonthsPerUnit[unit - 6] * (direction > 0 ? 1 : -1);
    LongDateRec date{};
    DoubleToDateRec(&seconds, &date);
    // The months carry into the years whole (a step of 14 months from November lands in January two years
    // on), and the day is the same day of the month, or the month's last when it is shorter.
    const int64_t index = int64_t(date.year) * 12 + (date.month - 1) + months;
    // November 2020 is index 24250; 14 months on is 24264, which gives year 2022 and month 1.
    // Integer division truncates toward zero, so a negative index is rounded down by hand to keep
    // the month within 1 to 12: index -1 gives year -1, month 12.
    const int64_t year = index >= 0 ? index / 12 : -((-index + 11) / 12);
    const int64_t month = index - year * 12 + 1;
    // Tested before the year is narrowed to 16 bits below, where a larger one would not fit.
    if (year < 1 || year > 32767)
        return direction > 0 ? HUGE_VAL : -HUGE_VAL;   // past every date: the counter's range end
    static constexpr int16_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int16_t last = int16_t(kDays[month - 1] + (month == 2 && leap ? 1 : 0));
    date.year = int16_t(year);
    date.month = int16_t(month);
    // January 31, 2023 moved up a month becomes February 28. The lost days do not come back: a
    // month down from there is January 28.
    date.day = std::min(date.day, last);
    double stepped = seconds;
    DateRecToDouble(&date, &stepped);
    return stepped;
}

int16_t IncrementUnevenTimeUnits(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    CounterHandle counter = CounterOf(dialog, item);
    if (!counter)
        return 0;
    const double value = (**counter).value;
    const double minimum = (**counter).minimum, maximum = (**counter).maximum;
    // At an end, a step further out is refused while a step back in is allowed. Direction 0 counts
    // as down, as it does in StepCalendarUnits.
    if ((value <= minimum && direction <= 0) || (value >= maximum && direction > 0))
        return 0;
    AxisRec category, partner;
    // A step procedure is given only the dialog, the item and the direction, so the unit and the
    // step are read from the partner's record at each step.
    if (!ReadRecords(&category, &partner))
        return 0;
    if (ItemValueOf(dialog, kAxisChoice) == 2 && !ReadAxis(AddedPartner(), &partner))
        return 0;
    double stepped = StepCalendarUnits(value, partner.majorTimeUnit, partner.majorStep.value, direction);
    // Also turns the infinity that StepCalendarUnits answers for a year out of range into the
    // counter's own end.
    stepped = std::clamp(stepped, minimum, maximum);
    SetCounterValue(dialog, item, &stepped);
    return 1;
}

int16_t InitAxisCategoryDialog(DialogDataHandle dialog)
{
    InitCategoryProcs(dialog);
    if (gl_currentOrientation == 1 || gl_currentOrientation == 2)
        InitCatVerticalPlacementText(dialog);
    AxisRec category, partner;
    int16_t isExtra = 0;
    if (!CatPlacementValuesInit(dialog, &category, &partner, 1, &isExtra))
        return 0;
    // From here on each failure must undo what was set up before it: first the menu, then also the
    // length units. DisposeAxisCategoryDialog undoes the same two.
    if (!InstallAMenu(kCrossedAxisMenu))
        return 0;
    // 2 stands for the added partner and 1 for the primary one. A stored flag whose added axis is
    // gone falls back to 1.
    SetItemValue(dialog, kAxisChoice, (category.flags & kAxisFlagCrossOnAdded) && isExtra ? 2 : 1);
    const int16_t axis = gl_currentOrientation;
    int16_t units = 0;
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
    InitDataOnAxisCheck(dialog, category.flags, kDataOnAxis);
    DisableDataOnAxis(dialog);
    GenericCheckboxInit(dialog, kReverse, int32_t(category.flags), int32_t(kAxisFlagReversed));
    GenericCheckboxInit(dialog, kTickPlacement, int32_t(category.flags), int32_t(kAxisFlagMajorOnMinor));
    InitLabelCounter(dialog, &category, kLabelInterval);
    // On the two contour types neither the radio for a typed crossing nor its counter can be used.
    if (theChartType == kChartTypeContourLine || theChartType == kChartTypeContourFill)
        for (int16_t n : {kAtValue, kCrossing})
            SetItemFlagEX(dialog, n, kItemFlagDisabled, 2);
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 1);
    stc_oldPlotFrame = theChart.plotFrame;
    stc_isExtraOtherAxis = isExtra;
    return 1;
}

int16_t SaveCatPlacementValues(DialogDataHandle dialog, AxisRec* category, AxisRec* partner)
{
    if (!ReadRecords(category, partner))
        return 0;
    // A crossing chosen as it was read keeps the flags it was read from (0x40 alone reads as at a value,
    // as 0xC0 does); a new choice writes both bits of its pair.
    const uint32_t read = category->flags & kCrossFlags;
    const int16_t readChoice = (read & kAxisFlagCrossAtValue) ? kAtValue : (read & kAxisFlagCrossAtEnd) ? kAtMaximum : kAtMinimum;
    category->flags &= ~kCrossFlags;
    // Stored bits 0x40 with the value radio still on are put back as 0x40. Changing to the maximum
    // writes 0x300, and changing to the minimum leaves all four bits clear.
    if (ItemValueOf(dialog, readChoice))
        category->flags |= read;
    // The partner has to be settled before the crossing is written, since both the ends copied and
    // the range tested below come from its record.
    if (ItemValueOf(dialog, kAxisChoice) == 2 && !ReadAxis(AddedPartner(), partner))
        return 0;
    ChartReal& cross = CrossField(partner);
    if (ItemValueOf(dialog, kAtMinimum)) {
        cross = partner->alpha;
    } else if (ItemValueOf(dialog, kAtMaximum)) {
        if (readChoice != kAtMaximum)
            category->flags |= 0x300;
        cross = partner->omega;
    } else if (ItemValueOf(dialog, kAtValue)) {
        if (readChoice != kAtValue)
            category->flags |= 0xC0;
        double shown = 0;
        GetCounterValue(dialog, kCrossing, &shown);
        const bool log = partner->flags & kAxisFlagLog;
        // An untouched counter showing the stored crossing keeps it exactly (no power and logarithm taken).
        const double stored = cross.value;
        // This return also skips the range test, so a stored crossing outside the partner's ends
        // does not block a dialog in which it was not touched.
        if (!CounterEdited(dialog, kCrossing) && (log ? std::pow(10.0, stored) : stored) == shown)
            return 1;
        double v = shown;
        // 100 becomes 2. Zero and negative numbers have no logarithm and become minus infinity,
        // which lies below any finite end and so fails the range test.
        if (log)
            v = v > 0 ? std::log10(v) : -HUGE_VAL;
        // Compared in stored units, exponents on a logarithmic partner. IsClose admits a value
        // that rounding has put just past an end.
        const double s = partner->alpha.value, e = partner->omega.value;
        const bool inside = (v >= std::min(s, e) && v <= std::max(s, e)) || IsClose(v, s) || IsClose(v, e);
        if (!inside) {
            SelectTextItem(dialog, kCrossing, 1);
            ShowError(kMsgCrossingOutside, 0);
            return 0;
        }
        cross.value = v;
    }
    return 1;
}

int16_t SaveLabelCounter(DialogDataHandle dialog, AxisRec* category)
{
    double value = 0;
    GetCounterValue(dialog, kLabelInterval, &value);
    // The fraction is cut off and the value held to 16 bits: 2.9 gives 2 and 40000 gives 32767.
    category->labelInterval = int16_t(std::clamp(value, -32768.0, 32767.0));
    return 1;
}

int16_t SaveAxisSelectionPopup(DialogDataHandle dialog, AxisRec* category)
{
    // A pop-up value of 0 counts as the primary partner, the same as 1.
    if (ItemValueOf(dialog, kAxisChoice) == 1 || ItemValueOf(dialog, kAxisChoice) == 0)
        category->flags &= ~kAxisFlagCrossOnAdded;
    else
        category->flags |= kAxisFlagCrossOnAdded;
    return 1;
}

int16_t SaveAxisCategoryDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    // Every item other than 1 and Show is a cancel: the plot frame and the snapshot taken earlier
    // are put back.
    if (item != 1 && item != kShow) {
        PutPlotFrameBack(&stc_oldPlotFrame);
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    if (!CheckAllCounters(dialog))
        return 0;
    const int16_t axis = gl_currentOrientation;
    AxisRec category, partner;
    {
        // The crossing is checked first: a value outside the partner keeps the dialog open, nothing written.
        AxisRec c, p;
        const int16_t placed = SaveCatPlacementValues(dialog, &c, &p);
        // A 0 can mean a refused crossing or a failed read. Reading the records again tells them
        // apart: if that works, the value was refused and the dialog stays open; if not, the store
        // has failed.
        if (!placed)
            return ReadRecords(&c, &p) ? int16_t(0) : StoreFailed(snapshot, stc_shownStatus);
    }
    int16_t units = 0;
    if (!SaveAxisLengthUnits(dialog, kLengthUnits, axis, &units))
        return StoreFailed(snapshot, stc_shownStatus);
    SaveAxisLength(dialog, kLength, axis, &units);
    // The records are read afresh instead of using the copies of the trial run, because the length
    // was saved in between and older copies could overwrite what that stored.
    if (!SaveCatPlacementValues(dialog, &category, &partner))
        return StoreFailed(snapshot, stc_shownStatus);
    SaveLabelCounter(dialog, &category);
    SaveAxisOffsetUnits(dialog, kOffsetUnits, axis, &category);
    SaveAxisOffset(dialog, kOffset, axis, &category);
    SaveDataOnAxisCheck(dialog, &category, kDataOnAxis);
    SaveReverseOrderCheck(dialog, &category, &partner, kReverse);
    uint32_t flags = category.flags;
    GenericCheckboxSave(dialog, kTickPlacement, &flags, kAxisFlagMajorOnMinor);
    category.flags = flags;
    SaveAxisSelectionPopup(dialog, &category);
    // Has to follow the same pop-up test as SaveCatPlacementValues; otherwise the record of one
    // value axis would be written over the other's.
    const int16_t partnerNumber = ItemValueOf(dialog, kAxisChoice) == 2 ? AddedPartner() : PrimaryPartner();
    // The category goes first, and if it fails the partner is not tried. A failure of either goes
    // to StoreFailed with the snapshot.
    if (SetFormatIfChanged(int16_t(-kPartAxis), axis, 0, &category, sizeof category) > 0 ||
        SetFormatIfChanged(int16_t(-kPartAxis), partnerNumber, 0, &partner, sizeof partner) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeAxisCategoryDialog(DialogDataHandle)
{
    DeleteAxisLengthUnits();
    RemoveAMenu(kCrossedAxisMenu);
}

int16_t CategoryAxisDialog(int16_t axis, int16_t primary, DocWindow window)
{
    // All of this is set before the title is looked up and the dialog runs: FindTitleIndex selects
    // the window's chart only at chart level, and the procedures learn their axis from these
    // globals alone.
    gl_currentOrientation = axis;
    gl_currentLevel = kDialogLevelChart;
    gl_currentAxis = primary;
    stc_currentChartWindow = window;
    stc_shownStatus = 0;
    const int16_t title = FindTitleIndex(axis, window, kAxisDialogAxis);
    return RunOptionDialog(InitAxisCategoryDialog, SaveAxisCategoryDialog, DisposeAxisCategoryDialog,
                           kCategoryAxisDialog, kDialogLevelChart, window, title, &stc_shownStatus);
}
