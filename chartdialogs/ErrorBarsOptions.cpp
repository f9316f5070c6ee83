// ErrorBarsOptions.cpp - the error bars dialog (see the header).
#include "chartdialogs/ErrorBarsOptions.h"

#include "chart/derived/CurveFitDialog.h"
#include "chart/derived/ErrorBars.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chart/types2d/Overlay.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TickCounters.h"
#include "core/CellBlock.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLabels.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/Units.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

// Lets the user edit a chart's error bars, for all series at once or for one series as an
// exception. InitErrorBarsDialog builds the menus, picks the orientation and loads the items.
// After that a change of series or direction first saves what is shown through
// SaveErrorBarsDialog, and only then changes the items or gl_currentOrientation and reloads
// through UpdateErrorBarDialogValues. The order matters because the save finds its record from the
// current orientation, the series items and the direction pop-up. stc_lastSeriesModified remembers
// which series was edited, so that looking at a series stores no exception. ErrorBarsDialog hands
// the procedures to RunOptionDialog, which drives the modal loop.
constexpr int16_t kShow = 3, kNone = 5, kPercent = 6, kPercentValue = 7, kStdError = 9, kStdDeviation = 10,
                  kDeviations = 11, kConstant = 13, kConstantValue = 14, kColumn = 15, kColumnPopup = 16,
                  kX = 18, kY = 19, kAllSeries = 21, kOneSeries = 22, kSeriesPopup = 23, kDirectionSet = 25,
                  kHelp = 27, kClear = 28, kCapUnits = 29, kCapLength = 30;
constexpr int16_t kSeriesMenu = 95, kColumnMenu = 94, kDirectionMenu = 88;
constexpr int16_t kClearAllText = 20, kClearSeriesText = 19;
constexpr uint8_t kCellHasValue = 64;
// The index is the kind stored in the record: LoadValues looks up the radio by kind and
// SaveErrorBarsDialog turns the checked radio's index back into a kind. Kind 3, for example, is
// kStdDeviation. Reordering the entries would change what stored charts mean.
constexpr int16_t kTypeRadios[6] = {kNone, kPercent, kStdError, kStdDeviation, kConstant, kColumn};

// Kept for the Show button, whose click procedure gets no window argument.
DocWindow stc_currentChartWindow = 0;
// Set to 1 by a Show, cleared when the dialog opens and when a save finds nothing edited since the
// Show. It is also the dirty argument when the snapshot is put back.
int16_t stc_shownStatus = 0;
// The series whose items the user last touched, or 0 when that was the all-series settings or
// nothing yet. SaveErrorBarsDialog writes a series' record only when it matches the series shown.
int16_t stc_lastSeriesModified = 0;
int16_t stc_capUnitsShown = 0;   // the cap units the pop-up was last set to by the dialog

bool On(DialogDataHandle dialog, int16_t n) { return ItemValueOf(dialog, n) != 0; }

void Live(DialogDataHandle dialog, std::initializer_list<int16_t> items, bool live)
{
    for (int16_t n : items)
        SetItemLive(dialog, n, live);
}

// The series item n of the series pop-up stands for.
int16_t SeriesOfItem(int16_t n)
{
    // The separator before the first overlay series takes one item number. With the division at 3,
    // items 1 and 2 are series 1 and 2, item 3 is the separator and item 4 is series 3.
    return gl_baseOverlayDivision != 0 && n > gl_baseOverlayDivision ? int16_t(n - 1) : n;
}

int16_t ItemOfSeries(int16_t series)
{
    // The inverse of SeriesOfItem: with the division at 3, series 2 stays item 2 and series 3
    // becomes item 4.
    return gl_baseOverlayDivision != 0 && series >= gl_baseOverlayDivision ? int16_t(series + 1) : series;
}

int16_t PopupSeries(DialogDataHandle dialog) { return SeriesOfItem(ItemValueOf(dialog, kSeriesPopup)); }

// Pairs 1 with 2 and 3 with 4; 0 means that the orientation has no partner, and callers must test
// for it.
int16_t PartnerOrientation(int16_t o) { return o == 1 ? 2 : o == 2 ? 1 : o == 3 ? 4 : o == 4 ? 3 : 0; }

bool ReadSettings(int16_t series, ErrorBarSettingsRec* record)
{
    *record = ErrorBarSettingsRec{};
    // The all-series record is keyed by the orientation alone. A series' record is keyed by the
    // negated orientation and the series number, so StoreSettings has to build its keys the same
    // way.
    const OSErr status = series == 0
        ? GetFormat(int16_t(-kPartErrorBarInfo2_115), gl_currentOrientation, 0, record, sizeof *record)
        : GetFormat(int16_t(-kPartErrorBarInfo2_110), int16_t(-gl_currentOrientation), series, record, sizeof *record);
    // Only a status above 0 is an error.
    return status <= 0;
}

// Writes a series' record under the orientation and under its partner, where a series drawn against the
// added axis beside it finds it, or the all-series record under the orientation and, in a save, under the
// added axis beside it when the chart has one. Every write checked: false when one failed.
bool StoreSettings(int16_t series, const ErrorBarSettingsRec* record, bool orientationOnly)
{
    const auto store = [&](int16_t part, int16_t key, int16_t s) {
        return SetFormatIfChanged(part, key, s, record, sizeof *record) <= 0;
    };
    if (series != 0) {
        const int16_t partner = PartnerOrientation(gl_currentOrientation);
        // The second write is not tried when the first fails; the callers then undo the
        // half-finished pair through StoreFailed.
        return store(int16_t(-kPartErrorBarInfo2_110), int16_t(-gl_currentOrientation), series) &&
               (partner == 0 || store(int16_t(-kPartErrorBarInfo2_110), int16_t(-partner), series));
    }
    if (!store(int16_t(-kPartErrorBarInfo2_115), gl_currentOrientation, 0))
        return false;
    // UpdateCombo passes true to touch just the current orientation, a save passes false. For
    // orientation 1 the second write goes to 2, for orientation 3 to 4.
    return orientationOnly || !AddedAxisExists(int16_t(gl_currentOrientation + 1)) ||
           store(int16_t(-kPartErrorBarInfo2_115), int16_t(gl_currentOrientation + 1), 0);
}

ErrorBarValueRec* Definition(ErrorBarSettingsRec* record)
{
    // Answers a pointer into the record itself, chosen by mode, so mode must be set before the
    // call. Any mode other than 1 or 2 selects the definition for both sides.
    return record->mode == 1 ? &record->upper : record->mode == 2 ? &record->lower : &record->both;
}

void ShowDirection(DialogDataHandle dialog, const ErrorBarSettingsRec* record)
{
    // Modes 0, 1 and 2 show as items 1, 2 and 3. A mode outside that range leaves the pop-up as it
    // stands.
    if (record->mode >= 0 && record->mode <= 2)
        SetItemValue(dialog, kDirectionSet, record->mode == 1 ? 2 : record->mode == 2 ? 3 : 1);
}

void SetEBHelpMessage(DialogDataHandle dialog)
{
    // Message 1 is for all series without exceptions, 2 for all series when some series has its
    // own settings, 3 for a single series.
    const int16_t message = On(dialog, kAllSeries) ? (IsThereASeriesException() ? 2 : 1) : 3;
    if (ItemValueOf(dialog, kHelp) != message)
        SetItemValue(dialog, kHelp, message);
}

void EnableDisableOptionsControls(DialogDataHandle dialog)
{
    Live(dialog, {kPercentValue}, On(dialog, kPercent));
    Live(dialog, {kDeviations}, On(dialog, kStdDeviation));
    // The radio's own state is tested too, because VariableErrorMenuInit turns the column choice
    // off when the sheet holds no values; without the test the pop-up could come alive again.
    Live(dialog, {kColumnPopup}, On(dialog, kColumn) && ItemIsLive(dialog, kColumn));
    Live(dialog, {kConstantValue}, On(dialog, kConstant));
}

void SetupRadioButtons(DialogDataHandle dialog, int16_t item)
{
    // All six are cleared before one is set, so exactly one type is on afterwards.
    for (int16_t n : {kStdDeviation, kNone, kStdError, kPercent, kConstant, kColumn})
        SetItemValue(dialog, n, 0);
    SetItemValue(dialog, item, 1);
}

void SetupLastSeriesModified(DialogDataHandle dialog)
{
    // Called after each edit of a value, with the series items still showing what the edit belongs
    // to.
    stc_lastSeriesModified = On(dialog, kAllSeries) ? 0 : PopupSeries(dialog);
}

void SetClearTitle(DialogDataHandle dialog, int16_t stringIndex) { ChangeRadioText(dialog, stringIndex, kClear); }

// The orientation an overlay series draws against.
void OverlayOrientation(int16_t series)
{
    // Series before the division belong to the base chart and keep the orientation they have.
    if (gl_baseOverlayDivision == 0 || series < gl_baseOverlayDivision)
        return;
    // AxisID has to be asked while the overlay is switched in, and the base chart must be back
    // before returning. If the switch fails, the orientation stays as it was.
    if (SwitchInOverlay() == noErr) {
        gl_currentOrientation = AxisID(gl_currentOrientation);
        SwitchOutOverlay();
    }
}

void PrimaryOrientation()
{
    // Takes 2 to 1, 4 to 3 and 6 to 5; other values, 0 included, are left alone.
    if (gl_currentOrientation == 2 || gl_currentOrientation == 4 || gl_currentOrientation == 6)
        --gl_currentOrientation;
}

void LoadCounters(DialogDataHandle dialog, const ErrorBarValueRec* definition, bool first)
{
    // The record holds a fraction and the counter a percentage: 0.05 is shown as 5.
    const double percent = definition->fraction.value * 100, deviations = definition->deviations.value,
                 constant = definition->constant.value;
    // The first load sets ranges and steps along with the values; later loads replace only the
    // values and rely on those ranges.
    if (first) {
        const double zero = 0, percentMax = 10000, percentStep = 10, deviationsMax = 100, one = 1, huge = 1e300;
        SetCatPlacementCounter(dialog, &percent, &percentMax, &zero, &percentStep, kPercentValue);
        SetCatPlacementCounter(dialog, &deviations, &deviationsMax, &zero, &one, kDeviations);
        SetCatPlacementCounter(dialog, &constant, &huge, &zero, &one, kConstantValue);
    } else {
        SetCounterValue(dialog, kPercentValue, &percent);
        SetCounterValue(dialog, kDeviations, &deviations);
        SetCounterValue(dialog, kConstantValue, &constant);
    }
}

int16_t LoadValues(DialogDataHandle dialog, int16_t* series, bool first, int16_t takeDirection)
{
    // Read before *series is changed: a 0 (all series) is replaced by 1 below, so callers pass a
    // variable they can afford to lose.
    const bool seriesMode = *series != 0;
    ErrorBarSettingsRec record;
    if (!ReadSettings(*series, &record))
        return 0;
    if (!seriesMode)
        *series = 1;
    SetItemValue(dialog, kAllSeries, seriesMode ? 0 : 1);
    SetItemValue(dialog, kOneSeries, seriesMode ? 1 : 0);
    if (seriesMode) {
        SetItemValue(dialog, kSeriesPopup, ItemOfSeries(*series));
    } else {
        const int16_t type = theChartType;
        const bool plain = type == kChartTypeBar || type == kChartTypeColumn || type == kChartTypeLine ||
                           type == kChartTypeScatter || type == kChartTypeStep ||
                           (type >= kChartTypeScatter1XnY && type <= kChartTypeScatterLine1XnY);
        // Other chart types start at the first overlay series: with the division at 3 this is item
        // 4, just past the separator. Without an overlay it is item 1.
        SetItemValue(dialog, kSeriesPopup, plain ? int16_t(1) : int16_t(gl_baseOverlayDivision + 1));
    }
    ShowDirection(dialog, &record);
    // A copy, so that the all-series definition can take its place below without touching the
    // record.
    ErrorBarValueRec definition = *Definition(&record);
    // The flag marks a series that still follows the all-series settings, so the values shown come
    // from that record, not from the series' own.
    if (!first && seriesMode && (definition.flags & kErrorBarFlagAllSeries)) {
        ErrorBarSettingsRec all;
        if (!ReadSettings(0, &all))
            return 0;
        // Keeps the direction the user just picked for this series; otherwise the pop-up would
        // jump back to the all-series direction and the values of another side would be shown.
        if (takeDirection)
            all.mode = record.mode;
        ShowDirection(dialog, &all);
        definition = *Definition(&all);
    }
    for (int16_t n : kTypeRadios)
        SetItemValue(dialog, n, 0);
    // A kind outside the table leaves every radio off instead of reading past its end.
    if (definition.kind >= 0 && definition.kind <= 5)
        SetItemValue(dialog, kTypeRadios[definition.kind], 1);
    LoadCounters(dialog, &definition, first);
    // Columns are stored from 0, pop-up items count from 1.
    SetItemValue(dialog, kColumnPopup, int16_t(definition.column + 1));
    if (first) {
        const MenuRef units = InstallAMenu(kAxisUnitsMenu);
        if (!units)
            return 0;
        InitUnits(dialog, kCapUnits, units, int16_t(record.capUnits + 1), ErrorBarCapLengthToCounterValues);
        double value = 0, maximum = 0, minimum = 0, step = 0;
        // The counter is first set up in the units the record was stored in; the value is
        // converted to the ruler's units below when they differ.
        ErrorBarCapLengthToCounterValues(record.capUnits, record.capLength, &value, &maximum, &minimum, &step);
        // Replaces the small positive minimum of the unit table, so a cap length of 0 can be
        // entered.
        minimum = 0;
        SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, kCapLength);
        const int16_t ruler = theRuler[0];
        if (ruler != record.capUnits) {
            SetItemValue(dialog, kCapUnits, int16_t(ruler + 1));
            double length = 0;
            // Converts by way of a length: the counter value becomes a length in the record's
            // units, and that length becomes a value in the ruler's units.
            CounterValueToLength(record.capUnits, value, &length);
            ErrorBarCapLengthToCounterValues(ruler, length, &value, &maximum, &minimum, &step);
            const double lowest = -maximum;
            SetCounterRange(dialog, kCapLength, &maximum, &lowest);
            SetCounterInc(dialog, kCapLength, &step, nullptr);
            SetCounterValue(dialog, kCapLength, &value);
            SetOldUnits(kCapUnits, ruler);
        }
        // The save compares the pop-up with this, so a switch to the ruler's units made here is
        // not mistaken for a change by the user.
        stc_capUnitsShown = int16_t(ItemValueOf(dialog, kCapUnits) - 1);
    } else {
        // Only on reloads; on the first load InitErrorBarsDialog sets the message itself once
        // loading has succeeded.
        SetEBHelpMessage(dialog);
        SetItemValue(dialog, kCapUnits, int16_t(record.capUnits + 1));
        SetOldUnits(kCapUnits, record.capUnits);
        stc_capUnitsShown = record.capUnits;
        double value = 0;
        LengthToCounterValue(record.capUnits, record.capLength, &value);
        SetCounterValue(dialog, kCapLength, &value);
    }
    return 1;
}

// ---- item procedures ----

int16_t ErrorBarsRadioButtonsClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    SetupRadioButtons(dialog, item);
    SetupLastSeriesModified(dialog);
    // Must follow SetupRadioButtons, since it decides from the radios which fields are live.
    EnableDisableOptionsControls(dialog);
    return 1;
}

int16_t RadioOf(int16_t counter)
{
    // Any counter but the first two maps to the constant radio, so only the three value counters
    // may be passed, not the cap length.
    return counter == kPercentValue ? kPercent : counter == kDeviations ? kStdDeviation : kConstant;
}

int16_t ErrorBarsCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (CounterClick(dialog, item, click)) {
        // Working a counter also selects the error type it belongs to.
        SetupRadioButtons(dialog, RadioOf(item));
        SetupLastSeriesModified(dialog);
    }
    return 1;
}

int16_t ErrorBarsCounterKeyAfter(DialogDataHandle dialog, int16_t item)
{
    // Typing counts as an edit even when the value ends up as it was.
    SetupRadioButtons(dialog, RadioOf(item));
    SetupLastSeriesModified(dialog);
    return 0;
}

int16_t ErrorBarsVariablePopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericPopupClick(dialog, item, click)) {
        SetupRadioButtons(dialog, kColumn);
        SetupLastSeriesModified(dialog);
    }
    return 1;
}

int16_t CapLengthCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // The cap length applies to every error type, so the radios stay as they are and only the
    // edited series is noted.
    if (CounterClick(dialog, item, click))
        SetupLastSeriesModified(dialog);
    return 1;
}

int16_t CapLengthKeyAfter(DialogDataHandle dialog, int16_t)
{
    SetupLastSeriesModified(dialog);
    return 0;
}

int16_t DirectionRadioClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    const int16_t other = item == kX ? kY : kX;
    // When the other direction is not on, this one is already chosen and there is nothing to
    // switch.
    if (!On(dialog, other))
        return 1;
    SetItemValue(dialog, item, 0);   // the values shown are stored under the old direction
    // Item 1 makes the save store the items as OK would. With no snapshot given, a failure goes
    // back to the running dialog's own.
    SaveErrorBarsDialog(dialog, 1, Handle());
    const int16_t old = gl_currentOrientation;
    ChartStuffRec stuff{};
    if (GetChartStuff(&stuff, theChartID) != 0) {
        const int16_t o = GetValueAxisIndex(&stuff, item == kX ? 0 : 1);
        // An answer of 0 means there is no such value axis, and the orientation is kept.
        if (o != 0)
            gl_currentOrientation = o;
    }
    int16_t series = 0;
    if (On(dialog, kAllSeries)) {
        // The all-series settings are kept under the primary axis, while a single overlay series
        // may draw against another one.
        PrimaryOrientation();
    } else {
        series = PopupSeries(dialog);
        OverlayOrientation(series);
    }
    if (UpdateErrorBarDialogValues(dialog, &series, 0)) {
        SetItemValue(dialog, item, 1);
        SetItemValue(dialog, other, 0);
    } else {
        // The load failed, so the old direction returns. The clicked radio was already cleared
        // before the save, so only the other one needs setting.
        gl_currentOrientation = old;
        SetItemValue(dialog, other, 1);
    }
    return 1;
}

int16_t SeriesRadioButtonsClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    const int16_t other = item == kAllSeries ? kOneSeries : kAllSeries;
    if (!On(dialog, other))
        return 1;
    // Cleared while saving, so that the save still sees the old mode and writes the record that
    // was on show.
    SetItemValue(dialog, item, 0);
    SaveErrorBarsDialog(dialog, 1, Handle());
    SetItemValue(dialog, item, 1);
    SetItemValue(dialog, other, 0);
    SetClearTitle(dialog, item == kAllSeries ? kClearAllText : kClearSeriesText);
    int16_t series = 0;
    if (item == kOneSeries) {
        series = PopupSeries(dialog);
        OverlayOrientation(series);
    } else {
        PrimaryOrientation();
    }
    UpdateErrorBarDialogValues(dialog, &series, 0);
    // After the reload, which may have changed the type radios.
    EnableDisableOptionsControls(dialog);
    return 1;
}

int16_t SeriesPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // Remembered because GenericPopupClick changes the item's value, while the save must still
    // find the old series there.
    const int16_t before = ItemValueOf(dialog, item);
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    const int16_t chosen = ItemValueOf(dialog, item);
    // What the pop-up showed is stored before another series is shown.
    SetItemValue(dialog, item, before);
    SaveErrorBarsDialog(dialog, 1, Handle());
    // Picking a series while all series is on switches to single-series mode. This comes after the
    // save, which has by then stored the all-series settings.
    if (On(dialog, kAllSeries)) {
        SetItemValue(dialog, kAllSeries, 0);
        SetItemValue(dialog, kOneSeries, 1);
        SetClearTitle(dialog, kClearSeriesText);
    }
    SetItemValue(dialog, item, chosen);
    int16_t series = SeriesOfItem(chosen);
    // The series shown before may have left the orientation on an added axis, so each switch
    // starts again from the primary one.
    PrimaryOrientation();
    OverlayOrientation(series);
    UpdateErrorBarDialogValues(dialog, &series, 0);
    EnableDisableOptionsControls(dialog);
    return 1;
}

int16_t SetDirectionPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    const int16_t old = ItemValueOf(dialog, item);
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    const int16_t chosen = ItemValueOf(dialog, item);
    // The save takes the record's mode from this pop-up; with the new choice showing, the old
    // values would be stored under the wrong side.
    SetItemValue(dialog, item, old);
    int16_t series = On(dialog, kAllSeries) ? 0 : PopupSeries(dialog);
    SaveErrorBarsDialog(dialog, 1, Handle());
    SetItemValue(dialog, item, chosen);
    // Stores the new mode first, so that the reload finds it in the record and shows that side's
    // values.
    UpdateCombo(dialog, chosen, series);
    UpdateErrorBarDialogValues(dialog, &series, 1);
    return 1;
}

// Clear: the values shown are stored first, then the exceptions go from both directions (X and Y) and from
// the added axis beside each, where the same series records are kept.
int16_t ClearButtonClick(DialogDataHandle dialog, int16_t, ClickRec*)
{
    // A counter out of range or a failed write stops the clearing before any exception is removed.
    if (!SaveErrorBarsDialog(dialog, 1, Handle()))
        return 1;
    const int16_t axis = gl_currentOrientation;
    const int16_t other = axis == 1 ? 3 : 1;
    const bool all = On(dialog, kAllSeries);
    const int16_t series = all ? int16_t(0) : PopupSeries(dialog);
    for (int16_t o : {axis, PartnerOrientation(axis), other, PartnerOrientation(other)}) {
        // An orientation without a partner appears as 0 in the list.
        if (o == 0)
            continue;
        const OSErr cleared = all ? ClearAllType2Exceptions(kPartErrorBarInfo2_110, o)
                                  : ClearAType2Exception(kPartErrorBarInfo2_110, o, series);
        if (cleared > 0) {
            // Exceptions already cleared by earlier turns of the loop come back with the snapshot.
            StoreFailed(Handle(), stc_shownStatus);
            return 1;
        }
    }
    // Without this the next save would take the series as edited and write the cleared exception
    // back.
    stc_lastSeriesModified = 0;
    // A copy, since the load overwrites a 0 with 1.
    int16_t shown = series;
    UpdateErrorBarDialogValues(dialog, &shown, 0);
    SetEBHelpMessage(dialog);
    EnableDisableOptionsControls(dialog);
    // The cleared exceptions may have been the only reason for the flag. This changes theGeneral
    // alone, so the record is written to the format list next.
    SaveErrorBarsFlag();
    GeneralRec general = theGeneral;
    if (SetFormatIfChanged(kPartGeneral, 0, 0, &general, sizeof general) > 0)
        StoreFailed(Handle(), stc_shownStatus);
    return 1;
}

int16_t ErrorBarsShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    ShowFromOptionDialog(dialog, kShow, stc_currentChartWindow, &stc_shownStatus, SaveErrorBarsDialog);
    return 1;
}

void InitErrorBarsProcs(DialogDataHandle dialog)
{
    auto click = [&](int16_t n, ItemClickProc* proc) { DialogItem(dialog, n)->clickProc = ProcedureID(proc); };
    click(kShow, ErrorBarsShowButtonClick);
    for (int16_t n : kTypeRadios)
        click(n, ErrorBarsRadioButtonsClick);
    for (int16_t n : {kPercentValue, kDeviations, kConstantValue}) {
        click(n, ErrorBarsCounterClick);
        DialogItem(dialog, n)->keyProc = ProcedureID(ErrorBarsCounterKeyAfter);
    }
    click(kColumnPopup, ErrorBarsVariablePopupClick);
    click(kX, DirectionRadioClick);
    click(kY, DirectionRadioClick);
    click(kAllSeries, SeriesRadioButtonsClick);
    click(kOneSeries, SeriesRadioButtonsClick);
    click(kSeriesPopup, SeriesPopupClick);
    click(kDirectionSet, SetDirectionPopupClick);
    click(kClear, ClearButtonClick);
    click(kCapLength, CapLengthCounterClick);
    DialogItem(dialog, kCapLength)->keyProc = ProcedureID(CapLengthKeyAfter);
}

void CleanupMenus()
{
    // Runs from the dispose procedure and from a failed init, where perhaps only some of the menus
    // exist yet.
    for (int16_t id : {kSeriesMenu, kColumnMenu})
        RemoveUserItemMenu(id);
    RemoveAMenu(kDirectionMenu);
    RemoveAMenu(kAxisUnitsMenu);
}

MenuRef MakeEmptyMenu(int16_t id)
{
    // Drops a menu still installed under this id before a new one takes its place.
    RemoveUserItemMenu(id);
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(id, empty);
    // hierMenu makes the menu available to controls without showing it in the menu bar.
    if (menu)
        InsertMenu(menu, hierMenu);
    return menu;
}

void AppendUtf8(MenuRef menu, const char* text, size_t length)
{
    if (CFStringRef item = CFStringCreateWithBytes(nullptr, reinterpret_cast<const uint8_t*>(text), CFIndex(length),
                                                   kCFStringEncodingUTF8, false)) {
        AppendMenuItemTextWithCFString(menu, item, 0, 0, nullptr);
        // The Create call gave this code ownership of the string, so it is released here.
        CFRelease(item);
    }
}

bool ErrorBarSeriesMenuInit(DialogDataHandle dialog)
{
    MenuRef menu = MakeEmptyMenu(kSeriesMenu);
    if (!menu)
        return false;
    for (int16_t series = 1; series <= theNumSeries; ++series) {
        // The separator shifts the items after it by one, which SeriesOfItem and ItemOfSeries
        // allow for. gl_baseOverlayDivision must therefore be set before this menu is built.
        if (gl_baseOverlayDivision != 0 && series == gl_baseOverlayDivision)
            AppendMenuItemText(menu, reinterpret_cast<const unsigned char*>("\x01-"));
        unsigned char name[256] = {};
        GetDataLabel(series, name);
        AppendUtf8(menu, reinterpret_cast<const char*>(name + 1), name[0]);
    }
    DialogItemRec* item = DialogItem(dialog, kSeriesPopup);
    item->resID = kSeriesMenu;
    // A control does not take values above its maximum, so it has to match the finished menu,
    // separator included.
    if (item->control)
        SetControl32BitMaximum(item->control, CountMenuItems(menu));
    return true;
}

bool VariableErrorMenuInit(DialogDataHandle dialog)
{
    MenuRef menu = MakeEmptyMenu(kColumnMenu);
    if (!menu)
        return false;
    DialogItem(dialog, kColumnPopup)->resID = kColumnMenu;
    const int16_t sheet = GetDataSheetID();
    if (sheet < 0)
        return false;
    Handle notebook = GetCurrentNoteBook();
    Handle cells = notebook ? SheetToData(notebook, sheet) : Handle();
    Rect all = {0, 0, 32767, 256};
    // Without any values the column choice is turned off but the dialog still opens. Otherwise the
    // rectangle now ends at the last cell in use, and its right edge bounds the loop below.
    if (!cells || CellLastInRect(cells, kCellHasValue, &all) != 0) {
        Live(dialog, {kColumn, kColumnPopup}, false);
        return true;
    }
    const int16_t sheetNumber = int16_t(SheetToIndex(notebook, sheet) + 1);
    // Columns are added from 0 without gaps, so item n stands for column n - 1, as LoadValues and
    // the save assume.
    for (int16_t column = 0; column <= all.right; ++column) {
        char label[256] = {};
        // A column without a label of its own is listed under its standard column label.
        if (!ReturnALabel(sheetNumber, false, int16_t(column + 1), label))
            GetColumnLabel(column, label);
        std::string text = " ";
        text += label;
        AppendUtf8(menu, text.data(), text.size());
    }
    if (const ControlRef control = DialogItem(dialog, kColumnPopup)->control)
        SetControl32BitMaximum(control, CountMenuItems(menu));
    return true;
}

}  // namespace

int16_t ErrorBarCapLengthToCounterValues(int16_t units, double length, double* value, double* maximum,
                                         double* minimum, double* step)
{
    // Each case gives range and step in its own units; an unknown code gets 0.01 to 2 in steps of
    // 0.1. The value is converted afterwards and is not limited to the range here.
    switch (units) {
    case 1: *maximum = 5.079785035138487, *minimum = 0.003937174479166667, *step = 0.5; break;
    case 2: *maximum = 144, *minimum = 0.0001388888888888889, *step = 7.2; break;
    case 3: *maximum = 12, *minimum = 0.0016666666666666666, *step = 0.6; break;
    case 4: *maximum = 11.26134107224683, *minimum = 0.0017759874131944445, *step = 0.563063063; break;
    default: *maximum = 2, *minimum = 0.01, *step = 0.1; break;
    }
    LengthToCounterValue(units, length, value);
    return 1;
}

int16_t InitErrorBarDialogValues(DialogDataHandle dialog, int16_t* series)
{
    return LoadValues(dialog, series, true, 0);
}

int16_t UpdateErrorBarDialogValues(DialogDataHandle dialog, int16_t* series, int16_t takeDirection)
{
    return LoadValues(dialog, series, false, takeDirection);
}

int16_t UpdateCombo(DialogDataHandle dialog, int16_t value, int16_t series)
{
    ErrorBarSettingsRec record;
    if (!ReadSettings(series, &record))
        return 0;
    // The same mapping as in the save: items 1, 2 and 3 become modes 0, 1 and 2. The rest of the
    // record is written back as it was read.
    record.mode = value == 2 ? 1 : value == 3 ? 2 : 0;
    (void)dialog;
    if (!StoreSettings(series, &record, true)) {
        StoreFailed(Handle(), stc_shownStatus);
        return 0;
    }
    return 1;
}

void SaveErrorBarsFlag()
{
    // One series exception is enough to turn the flag on; only without any does the all-series
    // record decide.
    if (IsThereASeriesException()) {
        theGeneral.flags |= kGeneralFlagErrorBars;
    } else {
        ErrorBarSettingsRec all;
        // When the record cannot be read, the flag and the script items stay as they were.
        if (!ReadSettings(0, &all))
            return;
        if (Definition(&all)->kind != kErrorBarNone)
            theGeneral.flags |= kGeneralFlagErrorBars;
        else
            theGeneral.flags &= ~uint32_t(kGeneralFlagErrorBars);
    }
    SynchScriptItems(theGeneral.flags, kGeneralFlagErrorBars, kScriptOpErrorBars, theGeneral.chartType,
                     IsThereAnOverlay());
}

int16_t InitErrorBarsDialog(DialogDataHandle dialog)
{
    InitErrorBarsProcs(dialog);
    ChartStuffRec stuff{};
    if (GetChartStuff(&stuff, theChartID) == 0)
        return 0;
    OverlayInfoRec overlay{};
    // A missing or empty overlay record gives 0, which stands for no division throughout this
    // code.
    gl_baseOverlayDivision = GetFormat(kPartOverlayInfo, 0, 0, &overlay, sizeof overlay) <= 0 && overlay.overlayType != 0
                                 ? overlay.firstOverlaySeries : int16_t(0);
    if (!ErrorBarSeriesMenuInit(dialog) || !InstallAMenu(kDirectionMenu)) {
        // The driver does not call the dispose procedure when init answers 0, so the menus are
        // removed here.
        CleanupMenus();
        return 0;
    }
    DialogItem(dialog, kDirectionSet)->resID = kDirectionMenu;
    int16_t direction = 0;
    // Only these charts can have error bars in both directions, and they open on Y. On the others
    // both radios are dead and the axis is looked up with direction 0.
    if ((theGeneral.flags & kGeneralFlagScatter) || theChartType == kChartTypeXYColumn) {
        SetItemValue(dialog, kX, 0);
        SetItemValue(dialog, kY, 1);
        direction = 1;
    } else {
        Live(dialog, {kX, kY}, false);
        SetItemValue(dialog, kX, 1);
        SetItemValue(dialog, kY, 0);
    }
    gl_currentOrientation = GetValueAxisIndex(&stuff, direction);
    stc_lastSeriesModified = 0;
    int16_t series = 0;
    // The orientation comes first because loading reads the record stored under it; 0 means there
    // is no value axis to edit. The column menu must also exist before the pop-up is given its
    // value.
    if (gl_currentOrientation == 0 || !VariableErrorMenuInit(dialog) || !InitErrorBarDialogValues(dialog, &series)) {
        CleanupMenus();
        return 0;
    }
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 1);
    SetEBHelpMessage(dialog);
    EnableDisableOptionsControls(dialog);
    return 1;
}

int16_t SaveErrorBarsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    // Tells DoDialog that a save ran, which it turns into gl_transferDestination = 1 when the
    // dialog ends.
    gl_transferItem = 1;
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    // Checked before anything is written, so a refused counter leaves the format list as it was.
    if (!CheckAllCounters(dialog))
        return 0;
    const bool seriesMode = On(dialog, kOneSeries);
    const int16_t series = seriesMode ? PopupSeries(dialog) : int16_t(0);
    ErrorBarSettingsRec record;
    // Starting from the stored record keeps the definitions for the sides not on show.
    if (!ReadSettings(series, &record))
        return StoreFailed(snapshot, stc_shownStatus);
    const int16_t set = ItemValueOf(dialog, kDirectionSet);
    // Set before Definition is called, which picks the side to fill from the mode.
    record.mode = set == 2 ? 1 : set == 3 ? 2 : 0;
    ErrorBarValueRec definition = *Definition(&record);
    // From here the series has values of its own, though this takes effect only if the record is
    // stored below.
    if (seriesMode)
        definition.flags &= int16_t(~kErrorBarFlagAllSeries);
    // The column kind is what remains when none of the first five radios is on.
    int16_t kind = kErrorBarColumn;
    for (int16_t k = 0; k < 5; ++k)
        if (On(dialog, kTypeRadios[k])) {
            kind = k;
            break;
        }
    definition.kind = kind;
    // Provisional, from the settings on show alone; SaveErrorBarsFlag decides again below from the
    // stored records.
    if (kind != kErrorBarNone)
        theGeneral.flags |= kGeneralFlagErrorBars;
    else
        theGeneral.flags &= ~uint32_t(kGeneralFlagErrorBars);
    SynchScriptItems(theGeneral.flags, kGeneralFlagErrorBars, kScriptOpErrorBars, theGeneral.chartType,
                     IsThereAnOverlay());
    double value = 0;
    GetCounterValue(dialog, kPercentValue, &value);
    // A percentage left as it was shown keeps the stored fraction (value / 100 need not give it back).
    const double fraction = definition.fraction.value;
    // A stored 0.07 times 100 gives 7.000000000000001, so a rounding difference under 1e-12 must
    // not count as a change. Going from 5 to 6 percent differs by 0.01 and is stored.
    if (CounterEdited(dialog, kPercentValue) || std::fabs(value / 100 - fraction) > 1e-12 * std::max(1.0, std::fabs(fraction)))
        definition.fraction.value = value / 100;
    GetCounterValue(dialog, kDeviations, &value);
    definition.deviations.value = value;
    GetCounterValue(dialog, kConstantValue, &value);
    definition.constant.value = value;
    definition.column = int16_t(ItemValueOf(dialog, kColumnPopup) - 1);
    *Definition(&record) = definition;
    // The cap as it was shown (in the units it opened with, the length untouched) keeps the stored length
    // and units; a length shown in the ruler's units is stored in them only once the user changes it.
    const int16_t units = int16_t(ItemValueOf(dialog, kCapUnits) - 1);
    if (CounterEdited(dialog, kCapLength) || units != stc_capUnitsShown) {
        // Set before the conversion on the next line, which reads it.
        record.capUnits = units;
        record.capLength = UnitCounterValueToLength(dialog, kCapLength, record.capUnits);
    }
    // A series' record is written only once its values were changed, so that looking at a series makes no
    // exception of it.
    if ((!seriesMode || series == stc_lastSeriesModified) && !StoreSettings(series, &record, false))
        return StoreFailed(snapshot, stc_shownStatus);
    // Must follow StoreSettings, because it reads the format list to see which error bars are
    // left.
    SaveErrorBarsFlag();
    GeneralRec general = theGeneral;
    if (SetFormatIfChanged(kPartGeneral, 0, 0, &general, sizeof general) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    // Nothing was edited since the last Show, so the chart already shows these settings. OK right
    // after a Show then gives 2 from DoDialog with the mark clear, and the caller is told of no
    // change.
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeErrorBarsDialog(DialogDataHandle) { CleanupMenus(); }

int16_t ErrorBarsDialog(int16_t level, DocWindow window)
{
    stc_currentChartWindow = window;
    // Cleared for each run, or a Show from an earlier dialog would make this one report a change.
    stc_shownStatus = 0;
    return RunOptionDialog(InitErrorBarsDialog, SaveErrorBarsDialog, DisposeErrorBarsDialog, kErrorBarsDialog, level,
                           window, 36, &stc_shownStatus);
}
