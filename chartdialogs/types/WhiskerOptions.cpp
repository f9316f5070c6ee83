// WhiskerOptions.cpp - the options of whisker (45), candle (46), box (53) and volume whisker (74) charts:
// open-close ticks, the whisker and candle legends, the box chart's mean and capped whiskers with the cap
// length in the ruler's units, the object placement (the bar placement dialog over this one), data only,
// frame, clipping, switched axes, the overlay's axes, grid in front and the legend.
#include "chartdialogs/types/SpecialOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/special/Whiskers.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TickCounters.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/Units.h"

namespace {

// Item numbers of the one dialog that all four chart types use; setup hides or dims what the
// current type has no use for.
constexpr int16_t kShow = 3, kDataOnly = 5, kSwitch = 6, kOpenClose = 7, kWhiskerLegend = 8, kClip = 9;
constexpr int16_t kFrame = 10, kCandleLegend = 11, kPlacement = 12, kHideOpen = 13, kHideClose = 14;
constexpr int16_t kShowMean = 15, kCaps = 16, kCapUnits = 17, kCapLength = 18, kCapsCompanion = 19;
constexpr int16_t kOverlayAxis3 = 20, kOverlayAxis1 = 21, kGridInFront = 22, kLegend = 23;
constexpr int16_t kUnitsMenu = 72;

DocWindow gl_whiskerWindow = 0;
int16_t gl_shownStatus = 0;
// The grid box's value at setup; SaveGridBox writes only if the box differs from it.
int16_t stc_gridInitial = 0;
int32_t stc_capShown = 0;   // the cap length the counter was set up from

// Volume whiskers count as whiskers for the ticks and the legend.
bool WhiskerLike() { return theChartType == kChartTypeWhisker || theChartType == kChartTypeVolumeWhisker; }
bool Candle() { return theChartType == kChartTypeCandle; }
bool Box() { return theChartType == kChartTypeBox; }

bool ReadWhiskers(WhiskerOptionsRec* options)
{
    *options = WhiskerOptionsRec{};
    return GetFormat(kPartWhiskerOptions, 0, 0, options, sizeof *options) <= 0;
}

int16_t ShowDataOnlyClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    if (ItemValueOf(dialog, item)) {
        SetItemValue(dialog, kFrame, 0);
        // Only the type's own box is cleared: the whisker legend, the candle legend, or for a box
        // chart the mean.
        SetItemValue(dialog, WhiskerLike() ? kWhiskerLegend : Candle() ? kCandleLegend : kShowMean, 0);
    }
    return 1;
}

// The legends, the mean and the frame each exclude data only; a hidden item takes no click.
int16_t UncheckDataOnlyClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    const DialogItemRec* record = DialogItem(dialog, item);
    if (!record || (record->flags & kItemFlagHidden))
        return 0;
    GenericButtonClick(dialog, item, click);
    if (ItemValueOf(dialog, item))
        SetItemValue(dialog, kDataOnly, 0);
    return 1;
}

// The cap length and its units matter only while caps are on, so both follow the box.
int16_t ShowOutliersButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    const bool on = ItemValueOf(dialog, item) != 0;
    SetItemLive(dialog, kCapLength, on);
    SetItemLive(dialog, kCapUnits, on);
    return 1;
}

int16_t ObjectPlacementButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // The nested dialog runs at another level, so gl_currentLevel is held here and put back for
    // this dialog to go on with its own.
    const int16_t level = gl_currentLevel;
    BarPlacementDialog(kDialogLevelNested, gl_whiskerWindow, 4, 0, 0);
    gl_currentLevel = level;
    return 1;
}

int16_t WhiskerShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, gl_whiskerWindow, &gl_shownStatus, SaveWhiskerOptionsDialog, 0);
}

void InitWhiskerProcs(DialogDataHandle dialog)
{
    auto set = [&](int16_t n, auto* proc) { SetClickProc(dialog, n, proc); };
    set(kShow, WhiskerShowButtonClick);
    set(kDataOnly, ShowDataOnlyClick);
    set(kWhiskerLegend, UncheckDataOnlyClick);
    set(kFrame, UncheckDataOnlyClick);
    set(kCandleLegend, UncheckDataOnlyClick);
    set(kPlacement, ObjectPlacementButtonClick);
    set(kShowMean, UncheckDataOnlyClick);
    set(kCaps, ShowOutliersButtonClick);
}

void InitBoxCaps(DialogDataHandle dialog, const WhiskerOptionsRec& options)
{
    // Other types get no menu, no units and no counter; the save likewise leaves the cap fields
    // alone for them.
    if (!Box()) {
        EnableDisableCheckBox(dialog, kCapsCompanion, 0);
        return;
    }
    const bool caps = GenericCheckboxInit(dialog, kCaps, int32_t(options.flags), kWhiskerOptOutlierCaps) != 0;
    SetItemLive(dialog, kCapLength, caps);
    SetItemLive(dialog, kCapUnits, caps);
    const MenuRef units = InstallAMenu(kUnitsMenu);
    if (!units)
        return;
    const int16_t ruler = theRuler[0];
    // Ruler units count from 0 and menu items from 1: ruler 2 selects item 3, and the save
    // subtracts 1 again.
    InitUnits(dialog, kCapUnits, units, int16_t(ruler + 1), WhiskerLengthToCounterValues);
    SetOldUnits(kCapUnits, ruler);
    // Noted so that the save can tell through UnitsUntouched whether the pop-up was changed.
    RememberUnitsShown(dialog, kCapUnits);
    double value = 0, maximum = 0, minimum = 0, step = 0;
    WhiskerLengthToCounterValues(ruler, options.capLength, &value, &maximum, &minimum, &step);
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, kCapLength);
    stc_capShown = options.capLength;
}

}  // namespace

// Fills the counter's limits and step for a unit, then converts the length into that unit. Maximum
// and step grow together: unit 0 has 2 and 0.1, unit 2 has 72 times that, 144 and 7.2, and unit 3
// has 6 times that, 12 and 0.6. The result is 1 for every unit.
int16_t WhiskerLengthToCounterValues(int16_t units, double length, double* value, double* maximum, double* minimum,
                                     double* step)
{
    switch (units) {
    case 1: *maximum = 36864.0 / 7257; *minimum = 0.05 * 7257 / 18432; *step = 0.5; break;
    case 2: *maximum = 144; *minimum = 0.05 / 72; *step = 7.2; break;
    case 3: *maximum = 12; *minimum = 0.05 / 6; *step = 0.6; break;
    case 4: *maximum = 36864 / 3273.5; *minimum = 0.05 * 3273.5 / 18432; *step = 0.563063063; break;
    // An unknown unit is reset to 0, so the conversion below uses the same unit as these limits.
    default: units = 0; *maximum = 2; *minimum = 0.05; *step = 0.1; break;
    }
    LengthToCounterValue(units, length, value);
    return 1;
}

int16_t InitWhiskerOptionsDialog(DialogDataHandle dialog)
{
    WhiskerOptionsRec options;
    if (!ReadWhiskers(&options))
        return 0;
    InitWhiskerProcs(dialog);
    const int32_t general = int32_t(theGeneral.flags), flags = int32_t(options.flags);
    GenericCheckboxInit(dialog, kDataOnly, general, kGeneralFlagDataOnly);
    GenericCheckboxInit(dialog, kClip, general, int32_t(kGeneralFlagClipBroken));
    GenericCheckboxInit(dialog, kFrame, general, kGeneralFlagShowBack);
    GenericCheckboxInit(dialog, kSwitch, general, kGeneralFlagAxesSwitched);
    // The tick boxes show the stored flags on every type; only whiskers draw them.
    GenericCheckboxInit(dialog, kOpenClose, flags, kWhiskerOptSwapTicks);
    GenericCheckboxInit(dialog, kHideOpen, flags, kWhiskerOptHideOpen);
    GenericCheckboxInit(dialog, kHideClose, flags, kWhiskerOptHideClose);
    // Dimmed but still filled from the record: the save reads these three boxes for every type,
    // and so writes back the bits it found.
    if (!WhiskerLike())
        for (int16_t n : {kOpenClose, kHideOpen, kHideClose})
            SetItemLive(dialog, n, false);
    if (Box())
        ReverseGenericCheckboxInit(dialog, kShowMean, general, kGeneralFlagNoSymbols);
    else
        SetItemFlagEX(dialog, kShowMean, kItemFlagHidden, 2);
    InitBoxCaps(dialog, options);
    // Both legend boxes show the same flag; the hiding below leaves at most one of them visible,
    // and the save reads just that one.
    GenericCheckboxInit(dialog, kWhiskerLegend, flags, kWhiskerOptShowLegend);
    GenericCheckboxInit(dialog, kCandleLegend, flags, kWhiskerOptShowLegend);
    if (!WhiskerLike())
        SetItemFlagEX(dialog, kWhiskerLegend, kItemFlagHidden, 2);
    if (!Candle())
        SetItemFlagEX(dialog, kCandleLegend, kItemFlagHidden, 2);
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    InitOverlayAxes(dialog, kOverlayAxis1, 1);
    InitOverlayAxes(dialog, kOverlayAxis3, 3);
    // Comes after InitOverlayAxes has set up the axis 1 box, so that the dimming for volume
    // whiskers has the last word.
    if (theChartType == kChartTypeVolumeWhisker) {
        SetItemLive(dialog, kOverlayAxis1, false);
        SetItemLive(dialog, kSwitch, false);
    }
    stc_gridInitial = 0;
    InitGridBox(dialog, kGridInFront, 0, &stc_gridInitial);
    // Dimmed only after InitGridBox has noted the value; SaveGridBox skips a dimmed box, so the
    // stored setting stays.
    if (theGeneral.flags & kGeneralFlagDepth)
        SetItemLive(dialog, kGridInFront, false);
    ReverseGenericCheckboxInit(dialog, kLegend, general, kGeneralFlagNoLegend);
    return 1;
}

int16_t SaveWhiskerOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, gl_shownStatus);
        return 1;
    }
    WhiskerOptionsRec options;
    if (!ReadWhiskers(&options))
        return StoreFailed(snapshot, gl_shownStatus);
    // Checked before anything changes, so a return of 0 leaves theGeneral and the format list
    // alone.
    if (!CheckAllCounters(dialog))
        return 0;
    const GeneralRec before = theGeneral;
    if (!SaveAxesSwitch(dialog, kSwitch, 0))
        return StoreFailed(snapshot, gl_shownStatus);
    // Taken after SaveAxesSwitch, which may have changed the flags; an older copy would undo that
    // when it is written back.
    uint32_t general = theGeneral.flags;
    FlagFromBox(dialog, kClip, &general, kGeneralFlagClipBroken);
    FlagFromBox(dialog, kLegend, &general, kGeneralFlagNoLegend, true);
    // Other types hide this box and don't fill it from the flag, so reading it there could change
    // their symbols flag.
    if (Box())
        FlagFromBox(dialog, kShowMean, &general, kGeneralFlagNoSymbols, true);
    // Must be compared while theGeneral still has the old flags. The XOR leaves the bit set only
    // if the old and new words differ in it.
    const bool symbolsChanged = (general ^ theGeneral.flags) & kGeneralFlagNoSymbols;
    theGeneral.flags = general;
    // Data only and the frame, with the frame's operation of the chart script.
    if (!SaveShowOptions(dialog, kDataOnly, kFrame, 0)) {
        // The flags were already replaced above, so the whole record goes back to what it was
        // before the axis switch.
        theGeneral = before;
        return StoreFailed(snapshot, gl_shownStatus);
    }
    // The means' symbols are drawn while the flag is clear, as on the other charts with symbols.
    if (symbolsChanged && SaveScriptItem(~theGeneral.flags, kGeneralFlagNoSymbols, theChartType, 0, Handle(),
                                         kScriptOpSymbols) > 0)
        return StoreFailed(snapshot, gl_shownStatus);
    uint32_t flags = options.flags;
    FlagFromBox(dialog, kOpenClose, &flags, kWhiskerOptSwapTicks);
    FlagFromBox(dialog, kHideOpen, &flags, kWhiskerOptHideOpen);
    FlagFromBox(dialog, kHideClose, &flags, kWhiskerOptHideClose);
    if (WhiskerLike())
        FlagFromBox(dialog, kWhiskerLegend, &flags, kWhiskerOptShowLegend);
    else if (Candle())
        FlagFromBox(dialog, kCandleLegend, &flags, kWhiskerOptShowLegend);
    // The cap length is converted from the counter if either the number or the units were changed;
    // item 3 of the pop-up then means unit 2. Left alone, the length keeps its exact value,
    // without a trip through the counter's units that could round it.
    if (Box()) {
        FlagFromBox(dialog, kCaps, &flags, kWhiskerOptOutlierCaps);
        // A length left alone keeps what was stored; one typed or stepped is taken in the units shown.
        if (CounterEdited(dialog, kCapLength) || !UnitsUntouched(dialog, kCapUnits))
            options.capLength = UnitCounterValueToLength(dialog, kCapLength, int16_t(ItemValueOf(dialog, kCapUnits) - 1));
        else
            options.capLength = stc_capShown;
    }
    options.flags = flags;
    SaveOverlayAxes(dialog, kOverlayAxis1, 1);
    SaveOverlayAxes(dialog, kOverlayAxis3, 3);
    if (!SaveGridBox(dialog, kGridInFront, 0, stc_gridInitial))
        return StoreFailed(snapshot, gl_shownStatus);
    // The options record goes last and is written only if it differs; a failure here hands the
    // snapshot to StoreFailed like the earlier ones.
    if (SetFormatIfChanged(kPartWhiskerOptions, 0, 0, &options, sizeof options) > 0)
        return StoreFailed(snapshot, gl_shownStatus);
    if (gl_shownStatus && (**dialog).changed == 0)
        gl_shownStatus = 0;
    return 1;
}

void DisposeWhiskerOptionsDialog(DialogDataHandle)
{
    // The menu is installed only for box charts, so it may not be there.
    if (GetMenuHandle(kUnitsMenu))
        RemoveAMenu(kUnitsMenu);
}

int16_t WhiskerOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    gl_whiskerWindow = window;
    gl_currentChartWindow = window;
    gl_shownStatus = 0;
    // At chart level this makes the selected chart current before setup reads theChartType, on
    // which the type tests above depend.
    const int16_t type = SelectedChartType(window, level);
    const int16_t title = type == kChartTypeWhisker || type == kChartTypeVolumeWhisker ? 110
                          : type == kChartTypeCandle                                   ? 111
                                                                                       : 125;
    return RunOptionDialog(InitWhiskerOptionsDialog, SaveWhiskerOptionsDialog, DisposeWhiskerOptionsDialog,
                           kWhiskerOptionsDialog, level, window, title, &gl_shownStatus);
}
