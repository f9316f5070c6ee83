// PolarOptions.cpp - the options of polar charts: where the angle labels stand on a full and on a partial
// circle, symbols, connected points and bridged gaps, data only and clipping.
#include "chartdialogs/types/TypeOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"

#include <utility>

namespace {

// Edits the label locations in the polar options record together with several flags of the chart's
// general record. PolarOptionsDialog keeps the window, clears stc_shownStatus and hands the init,
// save and dispose procedures to RunOptionDialog; Show passes the same save procedure to
// OptionShowClick. Init and save both read the options record and the angle axis through
// ReadRecords: init needs the axis to tell a full circle from a partial one, save to write it back
// when label places change.
constexpr int16_t kShow = 3, kDataOnly = 14, kSymbols = 15, kConnect = 16, kBridge = 17, kClip = 18;
constexpr int16_t kTitleIndex = 26;
constexpr int16_t kAngleAxis = 1;
// Label locations: the full-circle boxes 6 to 9 and the partial-circle boxes 11 and 12, by flag bit.
constexpr std::pair<int16_t, uint32_t> kFullCircle[] = {{8, 0x4}, {9, 0x8}, {6, 0x2}, {7, 0x1}};
// The two tables share one flags word without overlapping: the full-circle bits add up to 0xF,
// these two to 0x30.
constexpr std::pair<int16_t, uint32_t> kPartialCircle[] = {{11, 0x10}, {12, 0x20}};

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

// Succeeds only when both reads give 0 or less. After a failed options read the axis is not read
// at all and keeps what the caller put in it.
bool ReadRecords(PolarOptionsRec* options, AxisRec* axis)
{
    return GetFormat(kPartPolarOptions74, 0, 0, options, sizeof *options) <= 0 &&
           GetFormat(int16_t(-kPartAxis), kAngleAxis, 0, axis, sizeof *axis) <= 0;
}

int16_t PolarConnectPointsClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    // Bridging gaps is offered only while points are connected; dimming leaves the box's value as
    // it is.
    SetItemLive(dialog, kBridge, ItemValueOf(dialog, item) != 0);
    return 1;
}

int16_t PolarOptionsShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_currentChartWindow, &stc_shownStatus, SavePolarOptionsDialog, 0);
}

}  // namespace

// Partial means that the axis spans less than 360: from 0 to 270 gives 1, from 90 to 450 gives 0.
// An end below the start, such as 270 to 90, gives -180 and so counts as partial too. The axis
// must not be null.
int16_t DeterminePartialCircle(const AxisRec* axis)
{
    return axis->omega.value - axis->alpha.value < 360 ? 1 : 0;
}

int16_t InitPolarOptionsDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(PolarOptionsShowButtonClick);
    DialogItem(dialog, kConnect)->clickProc = ProcedureID(PolarConnectPointsClick);
    PolarOptionsRec options{};
    AxisRec axis{};
    if (!ReadRecords(&options, &axis))
        return 0;
    for (auto [item, bit] : kFullCircle)
        GenericCheckboxInit(dialog, item, int32_t(options.flags), int32_t(bit));
    const bool partial = DeterminePartialCircle(&axis) != 0;
    // The partial-circle boxes are filled from the record even on a full circle, where they are
    // merely dimmed.
    for (auto [item, bit] : kPartialCircle) {
        GenericCheckboxInit(dialog, item, int32_t(options.flags), int32_t(bit));
        SetItemLive(dialog, item, partial);
    }
    // The general flag says that there are no symbols, so the box shows its opposite.
    ReverseGenericCheckboxInit(dialog, kSymbols, int32_t(theGeneral.flags), int32_t(kGeneralFlagNoSymbols));
    GenericCheckboxInit(dialog, kDataOnly, int32_t(theGeneral.flags), int32_t(kGeneralFlagDataOnly));
    GenericCheckboxInit(dialog, kBridge, int32_t(theGeneral.flags), int32_t(kGeneralFlagJoinGaps));
    // The result of setting up the connect box decides whether the bridge box starts live.
    SetItemLive(dialog, kBridge,
                GenericCheckboxInit(dialog, kConnect, int32_t(theGeneral.flags), int32_t(kGeneralFlagConnectPoints)));
    GenericCheckboxInit(dialog, kClip, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    return 1;
}

int16_t SavePolarOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    PolarOptionsRec options{};
    AxisRec axis{};
    // A failed read counts as a failed store here, whereas a refused counter below returns 0 and
    // leaves the chart alone.
    if (!ReadRecords(&options, &axis))
        return StoreFailed(snapshot, stc_shownStatus);
    if (!CheckAllCounters(dialog))
        return 0;
    // Kept so that a failed SaveShowOptionsToo can put the general record in memory back as it
    // was.
    const GeneralRec before = theGeneral;
    uint32_t bits = options.flags;
    for (auto [n, bit] : kFullCircle)
        FlagFromBox(dialog, n, &bits, bit);
    for (auto [n, bit] : kPartialCircle)   // dim boxes keep and store their values
        FlagFromBox(dialog, n, &bits, bit);
    // Compared before the new bits are assigned; afterwards the two would always be equal and new
    // label places would not be written.
    const bool optionsChanged = bits != options.flags;
    options.flags = bits;
    uint32_t flags = theGeneral.flags;
    FlagFromBox(dialog, kSymbols, &flags, kGeneralFlagNoSymbols, true);
    FlagFromBox(dialog, kBridge, &flags, kGeneralFlagJoinGaps);
    FlagFromBox(dialog, kConnect, &flags, kGeneralFlagConnectPoints);
    // Assigned before the clip box is saved: assigning the local copy later would undo any change
    // that call makes to the general flags.
    theGeneral.flags = flags;
    SaveClipDataCheckbox(dialog, kClip, false);
    if (!SaveShowOptionsToo(dialog, kDataOnly, 0)) {
        theGeneral = before;
        return StoreFailed(snapshot, stc_shownStatus);
    }
    // New label places: the angle axis is written too, so that its labels are built again.
    if (optionsChanged && (SetFormat(kPartPolarOptions74, 0, 0, &options, sizeof options) > 0 ||
                           SetFormat(int16_t(-kPartAxis), kAngleAxis, 0, &axis, sizeof axis) > 0))
        return StoreFailed(snapshot, stc_shownStatus);
    // When nothing is marked as changed, the status left by an earlier Show is cleared.
    // RunOptionDialog holds a pointer to this variable.
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

// Init loads no menu of its own, so there is nothing to take away.
void DisposePolarOptionsDialog(DialogDataHandle) {}

int16_t PolarOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    // The window is kept for the Show button, whose click procedure is not given one.
    stc_currentChartWindow = window;
    gl_currentChartWindow = window;
    stc_shownStatus = 0;
    return RunOptionDialog(InitPolarOptionsDialog, SavePolarOptionsDialog, DisposePolarOptionsDialog,
                           kPolarOptionsDialog, level, window, kTitleIndex, &stc_shownStatus);
}
