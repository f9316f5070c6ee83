// TypeOptionsShared.cpp - what the options dialogs of the chart types share (see TypeOptions.h).
#include "chartdialogs/types/TypeOptions.h"

#include "chart/derived/ErrorBars.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/Gather.h"
#include "chart/objects/SelectedChart.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/Overlay.h"
#include "chartdialogs/AxisControls.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "core/DateScan.h"

#include <cstring>
#include <string>

// Holds whether the percent flag was set when the box was set up, so that the save touches the
// value axis only if the box was really turned.
int16_t stc_originallyPercentage = 0;

namespace {

// A click procedure gets only the dialog, the item and the click, so the window and overlay for
// the nested placement dialog wait here; RunTypeOptionDialog fills them before the dialog runs.
DocWindow stc_placementWindow = 0;
int16_t stc_placementOverlay = 0;

}  // namespace

// Sets or clears all bits of mask together and returns 1 only if the word changed. With flags 0x5,
// mask 0x4 and the box off, the word becomes 0x1 and the result is 1. With reversed, a checked box
// clears the bits, which suits flags that say "no", such as kGeneralFlagNoLegend.
int16_t FlagFromBox(DialogDataHandle dialog, int16_t item, uint32_t* flags, uint32_t mask, bool reversed)
{
    // flags is often a packed record's field: read and written whole.
    uint32_t was;
    std::memcpy(&was, flags, sizeof was);
    const bool on = (ItemValueOf(dialog, item) != 0) != reversed;
    const uint32_t now = on ? (was | mask) : (was & ~mask);
    std::memcpy(flags, &now, sizeof now);
    return now != was ? 1 : 0;
}

int16_t SaveClipDataCheckbox(DialogDataHandle dialog, int16_t item, bool regather)
{
    uint32_t flags = theGeneral.flags;
    if (!FlagFromBox(dialog, item, &flags, kGeneralFlagClipBroken))
        return 0;
    theGeneral.flags = flags;
    if (regather)
        SetChartDirty(GetSelectedChart(gl_currentChartWindow));
    return 1;
}

void SetDepthPlacementTarget(DocWindow window, int16_t overlay)
{
    stc_placementWindow = window;
    stc_placementOverlay = overlay;
}

int16_t DepthPlacementButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!ItemIsLive(dialog, item))
        return 0;
    if (GenericButtonClick(dialog, item, click))
        BarPlacementDialog(kDialogLevelNested, stc_placementWindow, 4, stc_placementOverlay, 0);
    return 1;
}

void InitPercentageCheckBox(DialogDataHandle dialog, int16_t item, int16_t dependent)
{
    stc_originallyPercentage = GenericCheckboxInit(dialog, item, int32_t(theGeneral.flags), kGeneralFlagPercent);
    if (dependent && ItIsAStackedTypeChart(theChartType) && stc_originallyPercentage)
        SetItemLive(dialog, dependent, false);
}

// Returns 0 if the axis can't be found, read or stored, and 1 otherwise. The axis is read before
// theGeneral changes, so a failed read leaves the flags as they were. The general record is
// changed only in memory here, not stored.
int16_t SavePercentageCheckBox(DialogDataHandle dialog, int16_t item, int16_t overlay)
{
    int16_t axisNumber = 0;
    if (overlay)
        axisNumber = IsAddValueAxis(0);   // the overlay state its entry set up
    // Still 0 for the chart itself, and for an overlay where IsAddValueAxis gives no axis; both
    // then use the chart's value axis.
    if (axisNumber == 0) {
        ChartStuffRec stuff{};
        if (!GetChartStuff(&stuff, theChartID))
            return 0;
        axisNumber = GetValueAxisIndex(&stuff, 0);
    }
    AxisRec axis{};
    if (axisNumber == 0 || GetFormat(int16_t(-kPartAxis), axisNumber, 0, &axis, sizeof axis) > 0)
        return 0;
    uint32_t flags = theGeneral.flags;
    FlagFromBox(dialog, item, &flags, kGeneralFlagPercent);
    theGeneral.flags = flags;
    const bool on = (flags & kGeneralFlagPercent) != 0;
    if (on == (stc_originallyPercentage != 0))
        return 1;   // the axis is left as it is
    if (on) {
        // Percentage fixes the axis at 0 to 1: the automatic bits for both ends go off and the
        // unreversed copies get the same numbers. Turning it off only hands both ends back to
        // automatic scaling.
        axis.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega);
        axis.alpha.value = axis.unreversedAlpha.value = 0;
        axis.omega.value = axis.unreversedOmega.value = 1;
    } else {
        axis.flags |= kAxisFlagAutoAlpha | kAxisFlagAutoOmega;
    }
    // Comes after the change of range, since a break that fitted the old ends may not fit the new
    // ones.
    ClearInvalidAxisBreak(&axis);
    return SetFormat(int16_t(-kPartAxis), axisNumber, 0, &axis, sizeof axis) > 0 ? 0 : 1;
}

int16_t CurrentChartOverlay()
{
    // The series range of the overlay is counted from the chart's data as they are now.
    if (SetGatherOffset() == noErr) {
        SetNumSeries();
        SetNumCategories();
    }
    // Setting up the overlay state stores the overlay record back with its first series worked out: what
    // the dialog only reads stays in the format list as it was.
    Handle before = SaveOldChartFormat();
    const int16_t overlay = InitOverlayTemp() == noErr ? IsThereAnOverlay() : int16_t(0);
    if (before && CompareForChange(before, theFormatList))
        RestoreOldChartFormat(before, 0);
    DisposeHandle(before);
    return overlay;
}

int16_t InitGridBox(DialogDataHandle dialog, int16_t item, int16_t overlay, int16_t* initial)
{
    InitGridOnTopOfDataCheckbox(dialog, item, theGeneral.chartType, overlay, Handle());
    *initial = ItemValueOf(dialog, item);
    return *initial;
}

// Returns 1 for success, which includes a dimmed box and one that still has the value InitGridBox
// noted; nothing is written then. A positive error from the save becomes 0.
int16_t SaveGridBox(DialogDataHandle dialog, int16_t item, int16_t overlay, int16_t initial)
{
    if (!ItemIsLive(dialog, item) || ItemValueOf(dialog, item) == initial)
        return 1;
    return SaveGridOnTopOfDataCheckbox(dialog, item, theGeneral.chartType, overlay, Handle()) > 0 ? 0 : 1;
}

// While an overlay is edited, theGeneral holds the overlay's general record instead of the
// chart's, until RestoreChartGeneral puts the chart's back. Reading into a local first keeps
// theGeneral whole if the read fails.
bool ReadEditedGeneral(int16_t overlay)
{
    if (!overlay)
        return true;
    GeneralRec general{};
    if (GetFormat(kPartOverlayGeneral, 0, 0, &general, sizeof general) > 0)
        return false;
    theGeneral = general;
    return true;
}

void RestoreChartGeneral()
{
    GeneralRec general{};
    if (GetFormat(kPartGeneral, 0, 0, &general, sizeof general) <= 0)
        theGeneral = general;
}

int16_t OptionShowClick(DialogDataHandle dialog, int16_t item, ClickRec* click, DocWindow window,
                        int16_t* shownStatus, DialogSaveProc* save, int16_t overlay)
{
    if (GenericButtonClick(dialog, item, click))
        ShowFromOptionDialog(dialog, item, window, shownStatus, save);
    // The overlay's record is loaded again after each click, shown or not, so later handlers go on
    // editing the overlay's flags rather than the chart's.
    return ReadEditedGeneral(overlay) ? 1 : 0;
}

// At chart level the selected chart is first made the current one; at other levels theChartType is
// taken as it stands. Returns 0 if no chart is selected or its globals can't be set up.
int16_t SelectedChartType(DocWindow window, int16_t level)
{
    if (level == kDialogLevelChart) {
        const int16_t chartId = GetSelectedChart(window);
        if (chartId == -1 || SetFormatGlobals(chartId) != noErr)
            return 0;
    }
    return theChartType;
}

int16_t OptionEntryType(DocWindow window, int16_t level, int16_t overlay)
{
    const int16_t type = SelectedChartType(window, level);
    if (!type)
        return 0;
    // Must follow SelectedChartType, which makes the chart current. It runs even when the chart
    // itself is edited, as it also sets up the overlay state. Asked for an overlay that isn't
    // there, the method returns 0.
    const int16_t overlayType = CurrentChartOverlay();
    return overlay ? overlayType : type;
}

int16_t RunTypeOptionDialog(OptionDialogState* state, DialogInitProc* init, DialogSaveProc* save,
                            DialogDisposeProc* dispose, int16_t dialogId, int16_t level, DocWindow window,
                            int16_t overlay, int16_t title)
{
    state->window = window;
    state->shownStatus = 0;
    state->isOverlay = overlay;
    gl_currentChartWindow = window;
    SetDepthPlacementTarget(window, overlay);
    const int16_t answer = RunOptionDialog(init, save, dispose, dialogId, level, window, title, &state->shownStatus);
    if (overlay)
        RestoreChartGeneral();
    return answer;
}

int16_t RestoreOnOtherItem(OptionDialogState* state, Handle snapshot)
{
    // The format list goes back first, because RestoreChartGeneral reads the chart's general
    // record from it.
    RestoreOldChartFormat(snapshot, state->shownStatus);
    if (state->isOverlay)
        RestoreChartGeneral();
    return 1;
}

bool StoreOptionsGeneral(DialogDataHandle dialog, int16_t legendItem, int16_t overlay, int16_t* shownStatus)
{
    if (legendItem) {
        uint32_t flags = theGeneral.flags;
        FlagFromBox(dialog, legendItem, &flags, kGeneralFlagNoLegend, true);
        theGeneral.flags = flags;
    }
    GeneralRec general = theGeneral;
    if (SetFormatIfChanged(GetGeneralID(overlay), 0, 0, &general, sizeof general) > 0)
        return false;
    if (*shownStatus && (**dialog).changed == 0)
        *shownStatus = 0;
    return true;
}

void InitCounterItem(DialogDataHandle dialog, int16_t item, double stored, double minimum, double maximum, double step)
{
    CounterRec description{};
    description.format = 0;
    // An infinite or NaN number shows as 0, and one out of range as the nearer limit: 400 with
    // limits -360 and 360 gives 360. Only the counter gets this value, so CounterOr can still
    // return the stored one.
    description.value = std::isfinite(stored) ? std::clamp(stored, minimum, maximum) : 0;
    description.minimum = minimum;
    description.maximum = maximum;
    description.increment = step;
    InitCounter(dialog, item, &description);
}

// The counter's value, or what was stored when the user left it alone.
double CounterOr(DialogDataHandle dialog, int16_t item, double stored)
{
    if (!CounterEdited(dialog, item))
        return stored;
    double value = 0;
    GetCounterValue(dialog, item, &value);
    return value;
}

bool TypedNumber(DialogDataHandle dialog, int16_t item, double* value)
{
    SaveCurrentTextItem(dialog);
    const std::string text = ItemTextString(DialogItem(dialog, item));
    char buffer[256] = {};
    text.copy(buffer, sizeof buffer - 17);
    if (StrData(buffer) < 256)
        return false;
    double typed = 0;
    // StrData has turned the text into a number in place, so the double's bytes are read from the
    // start of the buffer. The caller's value is written only once the number proves finite.
    std::memcpy(&typed, buffer, sizeof typed);
    if (!std::isfinite(typed))
        return false;
    *value = typed;
    return true;
}
