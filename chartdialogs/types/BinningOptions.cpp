// BinningOptions.cpp - the binning of histogram, pareto and ogive charts, opened over their options
// dialogs: the method, the range of the bins (each end and the width typed or automatic), the end bins,
// the side a value on a bin edge falls to, where the bin labels stand and what they show, and whether the
// bins' scale must take in zero. Everything lives in the binning record (part 309); the label position also
// goes into the bin axis's flags.
#include "chartdialogs/types/TypeOptions.h"

#include "chart/derived/DerivedData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr int16_t kMinimum = 5, kMaximum = 6, kWidth = 7, kMinimumAuto = 9, kMaximumAuto = 10, kWidthAuto = 11,
                  kMethod = 12, kEnds = 15, kToLower = 17, kToUpper = 18, kLabelsOnEdges = 20,
                  kLabelsOnBins = 21, kWithZero = 23, kFreeOfZero = 24, kLabelsLower = 25, kLabelsUpper = 26;
constexpr uint8_t kMinimumAutoFlag = 0x80, kMaximumAutoFlag = 0x40, kWidthAutoFlag = 0x20, kEndsFlag = 0x10,
                  kUpperFlag = 0x08, kEdgeLabelsFlag = 0x04, kFreeOfZeroFlag = 0x02;
constexpr int16_t kMethodAutomatic = 0, kMethodRange = 2;
constexpr int16_t kBinningTitle = 116;
constexpr int16_t kMsgOutOfRange = 10;
constexpr double kMostBins = 32000;

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;   // the dialog has no Show of its own
int16_t stc_methodShown = 0;   // the method pop-up as it opened

bool On(DialogDataHandle dialog, int16_t n) { return ItemValueOf(dialog, n) != 0; }

void SetProc(DialogDataHandle dialog, int16_t n, ItemClickProc* proc)
{
    if (DialogItemRec* item = DialogItem(dialog, n))
        item->clickProc = ProcedureID(proc);
}

void Hide(DialogDataHandle dialog, int16_t n, bool hidden)
{
    SetItemFlagEX(dialog, n, kItemFlagHidden, hidden ? 2 : 3);
}

bool IsPareto() { return theChartType == kChartTypePareto; }

// The range of the bins is edited only for the range method; each end and the width only while its
// automatic box is off.
void UpdateRange(DialogDataHandle dialog)
{
    const bool range = ItemValueOf(dialog, kMethod) == 2;
    for (int16_t i = 0; i < 3; ++i) {
        SetItemLive(dialog, int16_t(kMinimumAuto + i), range);
        SetItemLive(dialog, int16_t(kMinimum + i), range && !On(dialog, int16_t(kMinimumAuto + i)));
    }
}

// The label-selection pop-up shown is the one of the side chosen; it is usable while the labels stand on
// the bin edges.
int16_t ShownLabelPopup(DialogDataHandle dialog) { return On(dialog, kToUpper) ? kLabelsUpper : kLabelsLower; }

void ShowLabelPopups(DialogDataHandle dialog)
{
    const int16_t shown = ShownLabelPopup(dialog);
    Hide(dialog, kLabelsLower, shown != kLabelsLower);
    Hide(dialog, kLabelsUpper, shown != kLabelsUpper);
    SetItemLive(dialog, shown, On(dialog, kLabelsOnEdges));
}

void Pair(DialogDataHandle dialog, int16_t on, int16_t off)
{
    SetItemValue(dialog, on, 1);
    SetItemValue(dialog, off, 0);
}

int16_t BinRangeCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!ItemIsLive(dialog, item))
        return 0;
    if (CounterClick(dialog, item, click) && CounterEdited(dialog, item))
        SetItemValue(dialog, int16_t(item + 4), 0);
    return 1;
}

int16_t BinRangeAfterText(DialogDataHandle dialog, int16_t item)
{
    SetItemValue(dialog, int16_t(item + 4), 0);
    return 1;
}

int16_t AutoClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    UpdateRange(dialog);
    return 1;
}

int16_t BinMethodClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!ItemIsLive(dialog, item))
        return 0;
    GenericPopupClick(dialog, item, click);
    UpdateRange(dialog);
    if (ItemValueOf(dialog, item) == 2) {
        SetItemLive(dialog, kLabelsOnBins, !IsPareto());
    } else {
        Pair(dialog, kLabelsOnEdges, kLabelsOnBins);
        ShowLabelPopups(dialog);
    }
    return 1;
}

int16_t BetweenBinsClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    Pair(dialog, item, item == kToLower ? kToUpper : kToLower);
    ShowLabelPopups(dialog);
    return 1;
}

int16_t BinLabelPositionClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    Pair(dialog, item, item == kLabelsOnEdges ? kLabelsOnBins : kLabelsOnEdges);
    ShowLabelPopups(dialog);
    return 1;
}

int16_t ScalingMethodClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!ItemIsLive(dialog, item))
        return 0;
    GenericButtonClick(dialog, item, click);
    Pair(dialog, item, item == kWithZero ? kFreeOfZero : kWithZero);
    return 1;
}

int16_t BinLabelSelectionClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!ItemIsLive(dialog, item))
        return 0;
    GenericPopupClick(dialog, item, click);
    SetItemValue(dialog, item == kLabelsLower ? kLabelsUpper : kLabelsLower, ItemValueOf(dialog, item));
    Pair(dialog, kLabelsOnEdges, kLabelsOnBins);
    ShowLabelPopups(dialog);
    return 1;
}

// The range as it will be stored: a counter the user left alone keeps what was stored.
bool ReadRange(DialogDataHandle dialog, BinInfoRec* bins)
{
    bins->lowEdge = CounterOr(dialog, kMinimum, bins->lowEdge);
    bins->highEdge = CounterOr(dialog, kMaximum, bins->highEdge);
    bins->binWidth = CounterOr(dialog, kWidth, bins->binWidth);
    if (bins->lowEdge > bins->highEdge) {
        const double below = bins->highEdge - 1;
        SetCounterValue(dialog, kMinimum, &below);
        SelectTextItem(dialog, kMinimum, 1);
        OKAlert(kMsgOutOfRange);
        return false;
    }
    // Typed ends and width that would make more bins than a chart can hold.
    const bool typed = !On(dialog, kMinimumAuto) && !On(dialog, kMaximumAuto) && !On(dialog, kWidthAuto);
    if (typed && ItemValueOf(dialog, kMethod) == 2 && (bins->highEdge - bins->lowEdge) / bins->binWidth > kMostBins) {
        SelectTextItem(dialog, kWidth, 1);
        OKAlert(kMsgOutOfRange);
        return false;
    }
    return true;
}

void FlagFromItem(uint8_t* flags, uint8_t mask, bool on)
{
    *flags = on ? uint8_t(*flags | mask) : uint8_t(*flags & ~mask);
}

// The bin axis's labels as the binning places them: on the bin edges, the categories stand on the ticks
// with their labels shifted half a bin; centred on the bins, the end bins decide which of the two. Only
// when where the labels stand or the end bins changed, so an untouched dialog leaves the axis alone. False
// when the axis cannot be read or written.
bool SaveBinLabelPosition(const BinInfoRec* bins)
{
    const int16_t axisNumber = (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 3;
    AxisRec axis{};
    if (GetFormat(int16_t(-kPartAxis), axisNumber, 0, &axis, sizeof axis) > 0)
        return false;
    if (bins->binFlags & kEdgeLabelsFlag)
        axis.flags |= kAxisFlagOnTicks | kAxisFlagLabelHalfShift;
    else if (bins->binFlags & kEndsFlag)
        axis.flags = (axis.flags | kAxisFlagLabelHalfShift) & ~uint32_t(kAxisFlagOnTicks);
    else
        axis.flags = (axis.flags | kAxisFlagOnTicks) & ~uint32_t(kAxisFlagLabelHalfShift);
    return SetFormatIfChanged(int16_t(-kPartAxis), axisNumber, 0, &axis, sizeof axis) <= 0;
}

}  // namespace

int16_t InitVchBinningDialog(DialogDataHandle dialog)
{
    for (int16_t n : {kMinimum, kMaximum, kWidth}) {
        SetProc(dialog, n, BinRangeCounterClick);
        DialogItem(dialog, n)->keyProc = ProcedureID(BinRangeAfterText);
    }
    for (int16_t n : {kMinimumAuto, kMaximumAuto, kWidthAuto})
        SetProc(dialog, n, AutoClick);
    SetProc(dialog, kMethod, BinMethodClick);
    SetProc(dialog, kToLower, BetweenBinsClick);
    SetProc(dialog, kToUpper, BetweenBinsClick);
    SetProc(dialog, kLabelsOnEdges, BinLabelPositionClick);
    SetProc(dialog, kLabelsOnBins, BinLabelPositionClick);
    SetProc(dialog, kWithZero, ScalingMethodClick);
    SetProc(dialog, kFreeOfZero, ScalingMethodClick);
    SetProc(dialog, kLabelsLower, BinLabelSelectionClick);
    SetProc(dialog, kLabelsUpper, BinLabelSelectionClick);

    BinInfoRec bins{};
    if (GetFormat(kPartBinInfoRec, 0, 0, &bins, sizeof bins) > 0)
        return 0;
    if (bins.binMethod != kMethodAutomatic && bins.binMethod != kMethodRange)
        return 0;
    // The pop-up opens on the stored method, so that an untouched pop-up keeps it.
    stc_methodShown = bins.binMethod == kMethodRange ? 2 : 1;
    SetItemValue(dialog, kMethod, stc_methodShown);
    InitCounterItem(dialog, kMinimum, bins.lowEdge, -1e300, 1e300, 10);
    InitCounterItem(dialog, kMaximum, bins.highEdge, -1e300, 1e300, 10);
    InitCounterItem(dialog, kWidth, bins.binWidth, 2e-300, 1e300, 10);
    SetItemValue(dialog, kMinimumAuto, (bins.binFlags & kMinimumAutoFlag) ? 1 : 0);
    SetItemValue(dialog, kMaximumAuto, (bins.binFlags & kMaximumAutoFlag) ? 1 : 0);
    SetItemValue(dialog, kWidthAuto, (bins.binFlags & kWidthAutoFlag) ? 1 : 0);
    UpdateRange(dialog);
    if (bins.binFlags & kFreeOfZeroFlag)
        Pair(dialog, kFreeOfZero, kWithZero);
    else
        Pair(dialog, kWithZero, kFreeOfZero);
    SetItemValue(dialog, kEnds, (bins.binFlags & kEndsFlag) ? 1 : 0);
    if (bins.binFlags & kUpperFlag)
        Pair(dialog, kToUpper, kToLower);
    else
        Pair(dialog, kToLower, kToUpper);
    if (bins.binFlags & kEdgeLabelsFlag)
        Pair(dialog, kLabelsOnEdges, kLabelsOnBins);
    else
        Pair(dialog, kLabelsOnBins, kLabelsOnEdges);
    ShowLabelPopups(dialog);
    const int16_t selection = bins.labelSelection == 0 ? 1 : bins.labelSelection == 1 ? 2 : 3;
    SetItemValue(dialog, kLabelsLower, selection);
    SetItemValue(dialog, kLabelsUpper, selection);
    if (IsPareto())
        SetItemLive(dialog, kLabelsOnBins, false);
    return 1;
}

int16_t SaveVchBinningDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != 3) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    if (!CheckAllCounters(dialog))
        return 0;
    BinInfoRec bins{};
    if (GetFormat(kPartBinInfoRec, 0, 0, &bins, sizeof bins) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    const int16_t method = ItemValueOf(dialog, kMethod);
    if (method != stc_methodShown && (method == 1 || method == 2))
        bins.binMethod = method == 1 ? kMethodAutomatic : kMethodRange;
    if (!ReadRange(dialog, &bins))
        return 0;
    FlagFromItem(&bins.binFlags, kMinimumAutoFlag, On(dialog, kMinimumAuto));
    FlagFromItem(&bins.binFlags, kMaximumAutoFlag, On(dialog, kMaximumAuto));
    FlagFromItem(&bins.binFlags, kWidthAutoFlag, On(dialog, kWidthAuto));
    FlagFromItem(&bins.binFlags, kFreeOfZeroFlag, On(dialog, kFreeOfZero));
    FlagFromItem(&bins.binFlags, kEndsFlag, On(dialog, kEnds));
    FlagFromItem(&bins.binFlags, kUpperFlag, On(dialog, kToUpper));
    const uint8_t labelsWere = bins.binFlags & (kEdgeLabelsFlag | kEndsFlag);
    FlagFromItem(&bins.binFlags, kEdgeLabelsFlag, On(dialog, kLabelsOnEdges));
    const int16_t selection = ItemValueOf(dialog, kLabelsLower);
    if (selection >= 1 && selection <= 3)
        bins.labelSelection = uint8_t(selection - 1);
    if ((bins.binFlags & (kEdgeLabelsFlag | kEndsFlag)) != labelsWere && !SaveBinLabelPosition(&bins))
        return StoreFailed(snapshot, stc_shownStatus);
    if (SetFormatIfChanged(kPartBinInfoRec, 0, 0, &bins, sizeof bins) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    return 1;
}

void DisposeVchBinningDialog(DialogDataHandle) {}

int16_t VchBinningDialog(int16_t level, DocWindow window)
{
    stc_currentChartWindow = window;
    stc_shownStatus = 0;
    return RunOptionDialog(InitVchBinningDialog, SaveVchBinningDialog, DisposeVchBinningDialog, kBinningDialog, level,
                           window, kBinningTitle, &stc_shownStatus);
}

int16_t BinningButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!ItemIsLive(dialog, item))
        return 0;
    if (GenericButtonClick(dialog, item, click))
        VchBinningDialog(kDialogLevelNested, gl_currentChartWindow);
    return 1;
}
