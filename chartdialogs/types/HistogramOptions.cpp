// HistogramOptions.cpp - the options of histogram, pareto and ogive charts, for the chart itself or its
// overlay: data only, frame, clipping, switched axes, counts as shares of the total, the ogive line of a
// histogram or pareto chart and which way its running sum counts, the pareto's sort order, the overlay's own
// axes, the grid in front of the data and the legend; their Placement and Binning buttons open those
// dialogs over them.
#include "chartdialogs/types/TypeOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/Overlay.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "framework/dialogs/DialogItems.h"

#include <initializer_list>

namespace {

constexpr int16_t kShow = 3;

// The items of the histogram and pareto dialogs that stand at different numbers.
struct BinnedItems {
    int16_t axesSwitch, showOgive, sumRegular, sumSwitched, overlayAxis3, overlayAxis1, grid;
};
constexpr BinnedItems kHistogramItems{11, 12, 13, 14, 15, 16, 17};
constexpr BinnedItems kParetoItems{12, 13, 14, 15, 17, 18, 19};
constexpr int16_t kStatisticalPercent = 5, kDataOnly = 6, kFrame = 7, kPlacement = 8, kClip = 9, kBinning = 10;
constexpr int16_t kParetoSortRegular = 11, kParetoSortSwitched = 16, kParetoLegend = 20;

OptionDialogState stc_histogram, stc_pareto, stc_ogive;

void SetProc(DialogDataHandle dialog, int16_t n, ItemClickProc* proc)
{
    if (DialogItemRec* item = DialogItem(dialog, n))
        item->clickProc = ProcedureID(proc);
}

void Live(DialogDataHandle dialog, std::initializer_list<int16_t> items, bool live)
{
    for (int16_t n : items)
        SetItemLive(dialog, n, live);
}

bool HasDepth() { return (theGeneral.flags & kGeneralFlagDepth) != 0; }

// The bar placement of a histogram or pareto chart: one bar per slot, so only the category gap is set.
int16_t BinnedPlacementClick(OptionDialogState* state, DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!ItemIsLive(dialog, item))
        return 0;
    if (GenericButtonClick(dialog, item, click))
        BarPlacementDialog(kDialogLevelNested, state->window, 4, state->isOverlay, 1);
    return 1;
}

int16_t HistogramPlacementButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return BinnedPlacementClick(&stc_histogram, dialog, item, click);
}

int16_t ParetoPlacementButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return BinnedPlacementClick(&stc_pareto, dialog, item, click);
}

int16_t HistogramShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_histogram.window, &stc_histogram.shownStatus,
                           SaveHistogramOptionsDialog, stc_histogram.isOverlay);
}

int16_t ParetoShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_pareto.window, &stc_pareto.shownStatus, SaveParetoOptionsDialog,
                           stc_pareto.isOverlay);
}

int16_t OgiveShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_ogive.window, &stc_ogive.shownStatus, SaveOgiveOptionsDialog,
                           stc_ogive.isOverlay);
}

int16_t ParetoShowDataOnlyClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click) && ItemValueOf(dialog, item))
        SetItemValue(dialog, kFrame, 0);
    return 1;
}

// A sort choice in one pop-up is copied into the other: 0 for a hidden or disabled pop-up, else 1.
int16_t ParetoSortPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!ItemIsLive(dialog, item))
        return 0;
    if (SPopupClick(dialog, item, click))
        SetItemValue(dialog, item == kParetoSortRegular ? kParetoSortSwitched : kParetoSortRegular,
                     ItemValueOf(dialog, item));
    return 1;
}

// What the histogram and pareto dialogs open with alike, in the order their sets-up run.
int16_t InitBinnedOptions(DialogDataHandle dialog, const BinnedItems& items, OptionDialogState* state, bool pareto)
{
    SetProc(dialog, kFrame, ShowFrameClick);
    SetProc(dialog, kBinning, BinningButtonClick);
    SetProc(dialog, items.axesSwitch, OgiveSwitchAxesClick);
    SetProc(dialog, items.showOgive, ShowOgiveClick);
    SetProc(dialog, items.sumRegular, OgiveSumPopupClick);
    SetProc(dialog, items.sumSwitched, OgiveSumPopupClick);
    const int16_t overlay = state->isOverlay;
    if (!ReadEditedGeneral(overlay) || !InitAxesSwitch(dialog, items.axesSwitch))
        return 0;
    GenericCheckboxInit(dialog, kClip, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    InitShowOptions(dialog, kDataOnly, kFrame);
    uint32_t options = 0;
    if (GetFormat(kPartOgiveOptions, 0, 0, &options, sizeof options) > 0)
        return 0;
    InitStatisticalPercentageCheckBox(dialog, kStatisticalPercent, int32_t(options));
    InitOgiveSumPopup(dialog, items.sumRegular, items.sumSwitched, int32_t(options));
    InitShowOgive(dialog, items.showOgive, int32_t(options));
    if (pareto) {
        SetProc(dialog, kParetoSortRegular, ParetoSortPopupClick);
        SetProc(dialog, kParetoSortSwitched, ParetoSortPopupClick);
        if (!InitParetoSortPopup(dialog))
            return 0;
    }
    if (overlay)
        Live(dialog, {kDataOnly, kFrame, kPlacement}, false);
    // Shares of the total need an axis of their own when an overlay shares the value axis.
    if (IsThereAnOverlay() && IsAddValueAxis(0) == 0)
        SetItemLive(dialog, kStatisticalPercent, false);
    if (InitOverlayAxes(dialog, items.overlayAxis1, 1) || InitOverlayAxes(dialog, items.overlayAxis3, 3))
        return 0;
    if (!pareto && (HasDepth() || overlay))
        SetItemLive(dialog, items.grid, false);
    else
        InitGridBox(dialog, items.grid, overlay, &state->gridWas);
    if (pareto)
        ReverseGenericCheckboxInit(dialog, kParetoLegend, int32_t(theGeneral.flags), int32_t(kGeneralFlagNoLegend));
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    return 1;
}

// The ogive options (part 310) from the boxes and the sum pop-up: false when it cannot be read or written.
bool SaveOgiveWord(DialogDataHandle dialog, int16_t percentItem, int16_t sumItem, int16_t showOgiveItem)
{
    uint32_t options = 0;
    if (GetFormat(kPartOgiveOptions, 0, 0, &options, sizeof options) > 0)
        return false;
    int32_t word = int32_t(options);
    SaveStatisticalPercentageCheckBox(dialog, percentItem, &word);
    SaveOgiveSumPopup(dialog, sumItem, &word);
    if (showOgiveItem)
        SaveShowOgive(dialog, showOgiveItem, &word);
    options = uint32_t(word);
    return SetFormatIfChanged(kPartOgiveOptions, 0, 0, &options, sizeof options) <= 0;
}

int16_t SaveBinnedOptions(DialogDataHandle dialog, int16_t item, Handle snapshot, const BinnedItems& items,
                          OptionDialogState* state, bool pareto)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow)
        return RestoreOnOtherItem(state, snapshot);
    const int16_t overlay = state->isOverlay;
    const GeneralRec before = theGeneral;
    auto fail = [&] {
        theGeneral = before;
        return StoreFailed(snapshot, state->shownStatus);
    };
    if (!SaveAxesSwitch(dialog, items.axesSwitch, overlay))
        return fail();
    SaveClipDataCheckbox(dialog, kClip, true);
    if (!SaveShowOptions(dialog, kDataOnly, kFrame, overlay))
        return fail();
    if (pareto && !SaveParetoSortPopup(dialog, kParetoSortRegular))
        return fail();
    if (!SaveOgiveWord(dialog, kStatisticalPercent, items.sumRegular, items.showOgive))
        return fail();
    if (SaveOverlayAxes(dialog, items.overlayAxis1, 1) || SaveOverlayAxes(dialog, items.overlayAxis3, 3))
        return fail();
    if (!SaveGridBox(dialog, items.grid, overlay, state->gridWas))
        return fail();
    if (!StoreOptionsGeneral(dialog, pareto ? kParetoLegend : int16_t(0), overlay, &state->shownStatus))
        return fail();
    return 1;
}

// ---- Ogive ('DLGI' 4029) ----
constexpr int16_t kOgiveAxesSwitch = 5, kOgiveDataOnly = 6, kOgiveFrame = 7, kOgiveClip = 8, kOgiveConnect = 9,
                  kOgiveDepthPlacement = 10, kOgiveBinning = 11, kOgiveSumRegular = 12, kOgiveSumSwitched = 13,
                  kOgivePercent = 14, kOgiveOverlayAxis3 = 15, kOgiveOverlayAxis1 = 16, kOgiveGrid = 17,
                  kOgiveLegend = 18;

}  // namespace

int16_t InitHistogramOptionsDialog(DialogDataHandle dialog)
{
    SetProc(dialog, kShow, HistogramShowButtonClick);
    SetProc(dialog, kDataOnly, GenericShowDataOnlyClick);
    SetProc(dialog, kPlacement, HistogramPlacementButtonClick);
    return InitBinnedOptions(dialog, kHistogramItems, &stc_histogram, false);
}

int16_t SaveHistogramOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    return SaveBinnedOptions(dialog, item, snapshot, kHistogramItems, &stc_histogram, false);
}

void DisposeHistogramOptionsDialog(DialogDataHandle) {}

int16_t InitParetoOptionsDialog(DialogDataHandle dialog)
{
    SetProc(dialog, kShow, ParetoShowButtonClick);
    SetProc(dialog, kDataOnly, ParetoShowDataOnlyClick);
    SetProc(dialog, kPlacement, ParetoPlacementButtonClick);
    return InitBinnedOptions(dialog, kParetoItems, &stc_pareto, true);
}

int16_t SaveParetoOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    return SaveBinnedOptions(dialog, item, snapshot, kParetoItems, &stc_pareto, true);
}

void DisposeParetoOptionsDialog(DialogDataHandle) {}

int16_t InitOgiveOptionsDialog(DialogDataHandle dialog)
{
    SetProc(dialog, kShow, OgiveShowButtonClick);
    SetProc(dialog, kOgiveDataOnly, GenericShowDataOnlyClick);
    SetProc(dialog, kOgiveFrame, ShowFrameClick);
    SetProc(dialog, kOgiveDepthPlacement, DepthPlacementButtonClick);
    SetProc(dialog, kOgiveBinning, BinningButtonClick);
    SetProc(dialog, kOgiveSumRegular, OgiveSumPopupClick);
    SetProc(dialog, kOgiveSumSwitched, OgiveSumPopupClick);
    SetProc(dialog, kOgiveAxesSwitch, OgiveSwitchAxesClick);
    const int16_t overlay = stc_ogive.isOverlay;
    if (!ReadEditedGeneral(overlay))
        return 0;
    GenericCheckboxInit(dialog, kOgiveConnect, int32_t(theGeneral.flags), int32_t(kGeneralFlagConnectPoints));
    if (!InitAxesSwitch(dialog, kOgiveAxesSwitch))
        return 0;
    GenericCheckboxInit(dialog, kOgiveClip, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    InitShowOptions(dialog, kOgiveDataOnly, kOgiveFrame);
    uint32_t options = 0;
    if (GetFormat(kPartOgiveOptions, 0, 0, &options, sizeof options) > 0)
        return 0;
    InitStatisticalPercentageCheckBox(dialog, kOgivePercent, int32_t(options));
    InitOgiveSumPopup(dialog, kOgiveSumRegular, kOgiveSumSwitched, int32_t(options));
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    if (overlay)
        Live(dialog, {kOgiveDataOnly, kOgiveFrame, kOgiveAxesSwitch}, false);
    if (!HasDepth())
        SetItemLive(dialog, kOgiveDepthPlacement, false);
    if (InitOverlayAxes(dialog, kOgiveOverlayAxis1, 1) || InitOverlayAxes(dialog, kOgiveOverlayAxis3, 3))
        return 0;
    InitGridBox(dialog, kOgiveGrid, overlay, &stc_ogive.gridWas);
    ReverseGenericCheckboxInit(dialog, kOgiveLegend, int32_t(theGeneral.flags), int32_t(kGeneralFlagNoLegend));
    return 1;
}

int16_t SaveOgiveOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow)
        return RestoreOnOtherItem(&stc_ogive, snapshot);
    const int16_t overlay = stc_ogive.isOverlay;
    const GeneralRec before = theGeneral;
    auto fail = [&] {
        theGeneral = before;
        return StoreFailed(snapshot, stc_ogive.shownStatus);
    };
    if (!SaveAxesSwitch(dialog, kOgiveAxesSwitch, overlay))
        return fail();
    SaveClipDataCheckbox(dialog, kOgiveClip, false);
    uint32_t flags = theGeneral.flags;
    if (FlagFromBox(dialog, kOgiveConnect, &flags, kGeneralFlagConnectPoints)) {
        theGeneral.flags = flags;
        if (SaveScriptItem(theGeneral.flags, kGeneralFlagConnectPoints, theGeneral.chartType, overlay, Handle(),
                           kScriptOpLines) > 0)
            return fail();
    }
    if (!SaveShowOptions(dialog, kOgiveDataOnly, kOgiveFrame, overlay))
        return fail();
    if (!SaveOgiveWord(dialog, kOgivePercent, kOgiveSumRegular, 0))
        return fail();
    if (SaveOverlayAxes(dialog, kOgiveOverlayAxis1, 1) || SaveOverlayAxes(dialog, kOgiveOverlayAxis3, 3))
        return fail();
    if (!SaveGridBox(dialog, kOgiveGrid, overlay, stc_ogive.gridWas))
        return fail();
    if (!StoreOptionsGeneral(dialog, kOgiveLegend, overlay, &stc_ogive.shownStatus))
        return fail();
    return 1;
}

void DisposeOgiveOptionsDialog(DialogDataHandle) {}

int16_t HistogramChartOptionsDialog(int16_t level, DocWindow window, int16_t overlay)
{
    gl_currentLevel = level;
    const int16_t type = OptionEntryType(window, level, overlay);
    const int16_t title = type ? (overlay ? 122 : 115) : 0;
    return RunTypeOptionDialog(&stc_histogram, InitHistogramOptionsDialog, SaveHistogramOptionsDialog,
                     DisposeHistogramOptionsDialog, kHistogramOptionsDialog, level, window, overlay, title);
}

int16_t ParetoOptionsDialog(int16_t level, DocWindow window, int16_t overlay)
{
    gl_currentLevel = level;
    const int16_t type = OptionEntryType(window, level, overlay);
    const int16_t title = type ? (overlay ? 123 : 124) : 0;
    return RunTypeOptionDialog(&stc_pareto, InitParetoOptionsDialog, SaveParetoOptionsDialog, DisposeParetoOptionsDialog,
                     kParetoOptionsDialog, level, window, overlay, title);
}

int16_t OgiveOptionsDialog(int16_t level, DocWindow window, int16_t overlay)
{
    gl_currentLevel = level;
    const int16_t type = OptionEntryType(window, level, overlay);
    const int16_t title = type ? (overlay ? 120 : 121) : 0;
    return RunTypeOptionDialog(&stc_ogive, InitOgiveOptionsDialog, SaveOgiveOptionsDialog, DisposeOgiveOptionsDialog,
                     kOgiveOptionsDialog, level, window, overlay, title);
}
