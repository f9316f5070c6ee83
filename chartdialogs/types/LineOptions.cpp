// LineOptions.cpp - the options of line, step, survival, XY column and waterfall charts, of area charts and
// of hi-lo and range charts, for the chart itself or its overlay: switched axes, data only, frame,
// symbols, connected points and the gaps they bridge, filled lines, clipping, the overlay's own axes, the
// grid in front of the data and the legend.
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

namespace {

constexpr int16_t kShow = 3;
constexpr uint32_t kLineOptionFilled = 0x1, kLineOptionFilledToo = 0x2;
constexpr uint32_t kClosingColumnChart = 0x10, kClosingColumnOverlay = 0x20;

OptionDialogState stc_line, stc_area, stc_hilo;
int16_t OptionDialogType = 1;   // 4 XY column (62), 2 survival (61), 1 the other types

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

void Hide(DialogDataHandle dialog, int16_t n, bool hidden)
{
    SetItemFlagEX(dialog, n, kItemFlagHidden, hidden ? 2 : 3);
}

bool HasDepth() { return (theGeneral.flags & kGeneralFlagDepth) != 0; }

int16_t PartOf(int16_t overlay, int16_t chart, int16_t overlayPart) { return overlay ? overlayPart : chart; }

// A script entry following a general flag that the dialog changed (an unchanged flag leaves the script).
bool FollowFlag(uint32_t was, uint32_t mask, int32_t code, int16_t overlay)
{
    if (((was ^ theGeneral.flags) & mask) == 0)
        return true;
    return SaveScriptItem(theGeneral.flags, mask, theGeneral.chartType, overlay, Handle(), code) <= 0;
}

// Connect points: off, the bridge-gaps box goes to 0 and dim. A stored bridge flag so cleared counts as an
// edit, so that OK reports the change it makes.
void InitConnectPoints(DialogDataHandle dialog, int16_t connect, int16_t bridge)
{
    if (GenericCheckboxInit(dialog, connect, int32_t(theGeneral.flags), int32_t(kGeneralFlagConnectPoints))) {
        SetItemLive(dialog, bridge, true);
    } else {
        if (ItemValueOf(dialog, bridge))
            (**dialog).changed = 1;
        SetItemValue(dialog, bridge, 0);
        SetItemLive(dialog, bridge, false);
    }
}

// The overlay axes of the line dialog: items 17 (axis 1) and 16 (axis 3), swapped over a bar chart's
// overlay; 21 and 20 on survival and XY column charts.
void LineOverlayAxisItems(int16_t* axis1Item, int16_t* axis3Item)
{
    if (OptionDialogType & 6) {
        *axis1Item = 21;
        *axis3Item = 20;
    } else if (stc_line.isOverlay && theChartType == kChartTypeBar) {
        *axis1Item = 16;
        *axis3Item = 17;
    } else {
        *axis1Item = 17;
        *axis3Item = 16;
    }
}

// ---- Line, step and area ('DLGI' 4014) ----

int16_t LSAConnectPointsClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    if (OptionDialogType & 6)
        return 1;
    if (ItemValueOf(dialog, item)) {
        SetItemLive(dialog, 9, !ItemValueOf(dialog, 12));
    } else {
        SetItemValue(dialog, 9, 0);
        SetItemLive(dialog, 9, false);
    }
    return 1;
}

int16_t FilledLinesClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    if (ItemValueOf(dialog, item)) {
        SetItemValue(dialog, 9, 0);
        SetItemLive(dialog, 9, false);
        if (!HasDepth()) {
            SetItemLive(dialog, 13, true);
            Hide(dialog, 14, true);
        }
    } else {
        SetItemLive(dialog, 13, false);
        SetItemLive(dialog, 9, ItemValueOf(dialog, 11) != 0);
        if (HasDepth())
            Hide(dialog, 14, false);
    }
    return 1;
}

int16_t LineStepAreaShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_line.window, &stc_line.shownStatus, SaveLineStepAreaOptionsDialog,
                           stc_line.isOverlay);
}

// ---- Area ('DLGI' 4028) ----

int16_t AreaShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    const int16_t shownBefore = stc_area.shownStatus;
    stc_area.shownStatus = 0;
    const int16_t answer = OptionShowClick(dialog, item, click, stc_area.window, &stc_area.shownStatus,
                                           SaveAreaOptionsDialog, stc_area.isOverlay);
    if (stc_area.shownStatus)
        stc_originallyPercentage = ItemValueOf(dialog, 9) ? 1 : 0;
    else
        stc_area.shownStatus = shownBefore;
    return answer;
}

// ---- Hi-lo ('DLGI' 4019) ----

int16_t HiloShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_hilo.window, &stc_hilo.shownStatus, SaveHiloOptionsDialog,
                           stc_hilo.isOverlay);
}

}  // namespace

int16_t InitLineStepAreaOptionsDialog(DialogDataHandle dialog)
{
    SetProc(dialog, kShow, LineStepAreaShowButtonClick);
    SetProc(dialog, 6, GenericShowDataOnlyClick);
    SetProc(dialog, 7, ShowFrameClick);
    SetProc(dialog, 11, LSAConnectPointsClick);
    SetProc(dialog, 12, FilledLinesClick);
    SetProc(dialog, 14, DepthPlacementButtonClick);
    const int16_t overlay = stc_line.isOverlay;
    if (!ReadEditedGeneral(overlay))
        return 0;
    GenericCheckboxInit(dialog, 9, int32_t(theGeneral.flags), int32_t(kGeneralFlagJoinGaps));
    if (OptionDialogType & 6)
        SetItemLive(dialog, 9, false);
    InitConnectPoints(dialog, 11, 9);
    if (!InitAxesSwitch(dialog, 5))
        return 0;
    GenericCheckboxInit(dialog, 10, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    InitSymbolShowOptions(dialog, 6, 7, 8);
    if (gl_currentLevel == kDialogLevelNested)
        Hide(dialog, kShow, true);
    if (overlay)
        Live(dialog, {6, 7, 5}, false);
    uint32_t options = 0;
    if (GetFormat(PartOf(overlay, kPartLineOptions, kPartOverlayLineOptions), 0, 0, &options, sizeof options) > 0)
        return 0;
    if (GenericCheckboxInit(dialog, 12, int32_t(options), int32_t(kLineOptionFilled))) {
        SetItemLive(dialog, 13, !HasDepth());
        SetItemLive(dialog, 9, false);
    } else {
        SetItemLive(dialog, 13, false);
    }
    GenericCheckboxInit(dialog, 13, int32_t(options), int32_t(kLineOptionFilledToo));
    if (!HasDepth())
        Hide(dialog, 14, true);
    if (OptionDialogType & 6) {
        Live(dialog, {12, 13}, false);
        if (OptionDialogType & 4) {
            Live(dialog, {11, 9}, false);
            GenericCheckboxInit(dialog, 15, int32_t(options),
                                int32_t(overlay ? kClosingColumnOverlay : kClosingColumnChart));
        }
        Hide(dialog, 14, true);
        Live(dialog, {16, 17}, false);
    } else {
        Live(dialog, {20, 21}, false);
    }
    int16_t axis1 = 0, axis3 = 0;
    LineOverlayAxisItems(&axis1, &axis3);
    if (InitOverlayAxes(dialog, axis1, 1) || InitOverlayAxes(dialog, axis3, 3))
        return 0;
    if (!(OptionDialogType & 4))
        SetItemLive(dialog, 15, false);
    if (HasDepth() || overlay)
        SetItemLive(dialog, 18, false);
    else
        InitGridBox(dialog, 18, 0, &stc_line.gridWas);
    ReverseGenericCheckboxInit(dialog, 19, int32_t(theGeneral.flags), int32_t(kGeneralFlagNoLegend));
    return 1;
}

int16_t SaveLineStepAreaOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow)
        return RestoreOnOtherItem(&stc_line, snapshot);
    const int16_t overlay = stc_line.isOverlay;
    const GeneralRec before = theGeneral;
    auto fail = [&] {
        theGeneral = before;
        return StoreFailed(snapshot, stc_line.shownStatus);
    };
    const uint32_t was = theGeneral.flags;
    uint32_t flags = theGeneral.flags;
    FlagFromBox(dialog, 9, &flags, kGeneralFlagJoinGaps);
    theGeneral.flags = flags;
    if (!SaveAxesSwitch(dialog, 5, overlay))
        return fail();
    SaveClipDataCheckbox(dialog, 10, false);
    flags = theGeneral.flags;
    FlagFromBox(dialog, 11, &flags, kGeneralFlagConnectPoints);
    theGeneral.flags = flags;
    if (!FollowFlag(was, kGeneralFlagConnectPoints, kScriptOpLines, overlay))
        return fail();
    if (!SaveSymbolShowOptions(dialog, 6, 7, 8, overlay))
        return fail();
    const int16_t optionsPart = PartOf(overlay, kPartLineOptions, kPartOverlayLineOptions);
    uint32_t options = 0;
    if (GetFormat(optionsPart, 0, 0, &options, sizeof options) > 0)
        return fail();
    const uint32_t optionsWas = options;
    FlagFromBox(dialog, 12, &options, kLineOptionFilled);
    if (((options ^ optionsWas) & kLineOptionFilled) &&
        SaveScriptItem(options, kLineOptionFilled, theGeneral.chartType, overlay, Handle(), kScriptOpFilledLines) > 0)
        return fail();
    if (options & kLineOptionFilled)
        theGeneral.flags &= ~uint32_t(kGeneralFlagDepth);   // filled lines have no depth
    FlagFromBox(dialog, 13, &options, kLineOptionFilledToo);
    if (ItemIsLive(dialog, 18) && ItemValueOf(dialog, 18) != stc_line.gridWas) {
        const OSErr moved = ItemValueOf(dialog, 18) ? SetScriptItemOnTopOfData(Handle(), theChartType, overlay, 12)
                                                    : SetScriptItemBehindData(Handle(), theChartType, overlay, 12);
        if (moved > 1)
            return fail();
    }
    if (OptionDialogType & 4)
        FlagFromBox(dialog, 15, &options, overlay ? kClosingColumnOverlay : kClosingColumnChart);
    int16_t axis1 = 0, axis3 = 0;
    LineOverlayAxisItems(&axis1, &axis3);
    if (SaveOverlayAxes(dialog, axis1, 1) || SaveOverlayAxes(dialog, axis3, 3))
        return fail();
    if (!SaveGridBox(dialog, 18, overlay, stc_line.gridWas))
        return fail();
    flags = theGeneral.flags;
    FlagFromBox(dialog, 19, &flags, kGeneralFlagNoLegend, true);
    theGeneral.flags = flags;
    GeneralRec general = theGeneral;
    if (SetFormatIfChanged(GetGeneralID(overlay), 0, 0, &general, sizeof general) > 0 ||
        SetFormatIfChanged(optionsPart, 0, 0, &options, sizeof options) > 0)
        return fail();
    if (stc_line.shownStatus && (**dialog).changed == 0)
        stc_line.shownStatus = 0;
    return 1;
}

void DisposeLineStepAreaOptionsDialog(DialogDataHandle) {}

int16_t LineStepAreaOptionsDialog(int16_t level, DocWindow window, int16_t overlay)
{
    gl_currentLevel = level;
    const int16_t type = OptionEntryType(window, level, overlay);
    OptionDialogType = type == kChartTypeXYColumn ? 4 : type == kChartTypeSurvival ? 2 : 1;
    int16_t title = 0;
    if (type)
        title = type == kChartTypeXYColumn   ? (overlay ? 139 : 138)
                : type == kChartTypeSurvival ? (overlay ? 137 : 136)
                                             : (overlay ? 2 : 21);
    return RunTypeOptionDialog(&stc_line, InitLineStepAreaOptionsDialog, SaveLineStepAreaOptionsDialog,
                         DisposeLineStepAreaOptionsDialog, kLineStepAreaOptionsDialog, level, window, overlay, title);
}

int16_t InitAreaOptionsDialog(DialogDataHandle dialog)
{
    SetProc(dialog, kShow, AreaShowButtonClick);
    SetProc(dialog, 6, GenericShowDataOnlyClick);
    SetProc(dialog, 7, ShowFrameClick);
    SetProc(dialog, 11, ClickStackFromAxis);
    SetProc(dialog, 12, ClickStackFromZero);
    const int16_t overlay = stc_area.isOverlay;
    if (!ReadEditedGeneral(overlay) || !InitAxesSwitch(dialog, 5))
        return 0;
    GenericCheckboxInit(dialog, 8, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    InitShowOptions(dialog, 6, 7);
    InitPercentageCheckBox(dialog, 9, 0);
    InitStackFrom(dialog, 12, 11);
    if (gl_currentLevel == kDialogLevelNested)
        Hide(dialog, kShow, true);
    if (overlay)
        Live(dialog, {6, 7, 5}, false);
    if (InitOverlayAxes(dialog, 14, 1) || InitOverlayAxes(dialog, 13, 3))
        return 0;
    if (HasDepth() || overlay)
        SetItemLive(dialog, 15, false);
    else
        InitGridBox(dialog, 15, 0, &stc_area.gridWas);
    ReverseGenericCheckboxInit(dialog, 16, int32_t(theGeneral.flags), int32_t(kGeneralFlagNoLegend));
    return 1;
}

int16_t SaveAreaOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow)
        return RestoreOnOtherItem(&stc_area, snapshot);
    const int16_t overlay = stc_area.isOverlay;
    const GeneralRec before = theGeneral;
    auto fail = [&] {
        theGeneral = before;
        return StoreFailed(snapshot, stc_area.shownStatus);
    };
    if (!SaveAxesSwitch(dialog, 5, overlay))
        return fail();
    SaveClipDataCheckbox(dialog, 8, false);
    if (SaveOverlayAxes(dialog, 14, 1) || SaveOverlayAxes(dialog, 13, 3) || !SaveGridBox(dialog, 15, overlay, stc_area.gridWas))
        return fail();
    uint32_t flags = theGeneral.flags;
    FlagFromBox(dialog, 16, &flags, kGeneralFlagNoLegend, true);
    theGeneral.flags = flags;
    if (!SavePercentageCheckBox(dialog, 9, overlay))
        return fail();
    SaveStackFrom(dialog, 12, 11);
    if (!SaveShowOptions(dialog, 6, 7, overlay))
        return fail();
    if (stc_area.shownStatus && (**dialog).changed == 0)
        stc_area.shownStatus = 0;
    return 1;
}

void DisposeAreaOptionsDialog(DialogDataHandle) {}

int16_t AreaOptionsDialog(int16_t level, DocWindow window, int16_t overlay)
{
    gl_currentLevel = level;
    const int16_t type = OptionEntryType(window, level, overlay);
    return RunTypeOptionDialog(&stc_area, InitAreaOptionsDialog, SaveAreaOptionsDialog, DisposeAreaOptionsDialog,
                         kAreaOptionsDialog, level, window, overlay, type ? int16_t(overlay ? 118 : 119) : int16_t(0));
}

int16_t InitHiloOptionsDialog(DialogDataHandle dialog)
{
    SetProc(dialog, kShow, HiloShowButtonClick);
    SetProc(dialog, 6, GenericShowDataOnlyClick);
    SetProc(dialog, 7, ShowFrameClick);
    const int16_t overlay = stc_hilo.isOverlay;
    if (!ReadEditedGeneral(overlay) || !InitAxesSwitch(dialog, 5))
        return 0;
    InitSymbolShowOptions(dialog, 6, 7, 8);
    GenericCheckboxInit(dialog, 15, int32_t(theGeneral.flags), int32_t(kGeneralFlagJoinGaps));
    InitConnectPoints(dialog, 9, 15);
    if (theGeneral.chartType == kChartTypeHiLo)
        SetItemLive(dialog, 9, false);
    GenericCheckboxInit(dialog, 10, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    if (overlay)
        Live(dialog, {6, 7, 5}, false);
    if (InitOverlayAxes(dialog, 12, 1) || InitOverlayAxes(dialog, 11, 3))
        return 0;
    if (HasDepth() || overlay)
        SetItemLive(dialog, 13, false);
    else
        InitGridBox(dialog, 13, 0, &stc_hilo.gridWas);
    ReverseGenericCheckboxInit(dialog, 14, int32_t(theGeneral.flags), int32_t(kGeneralFlagNoLegend));
    return 1;
}

int16_t SaveHiloOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow)
        return RestoreOnOtherItem(&stc_hilo, snapshot);
    const int16_t overlay = stc_hilo.isOverlay;
    const GeneralRec before = theGeneral;
    auto fail = [&] {
        theGeneral = before;
        return StoreFailed(snapshot, stc_hilo.shownStatus);
    };
    if (!SaveAxesSwitch(dialog, 5, overlay))
        return fail();
    const uint32_t was = theGeneral.flags;
    uint32_t flags = theGeneral.flags;
    FlagFromBox(dialog, 9, &flags, kGeneralFlagConnectPoints);
    FlagFromBox(dialog, 15, &flags, kGeneralFlagJoinGaps);
    theGeneral.flags = flags;
    if (!FollowFlag(was, kGeneralFlagConnectPoints, kScriptOpLines, overlay))
        return fail();
    SaveClipDataCheckbox(dialog, 10, false);
    if (!SaveSymbolShowOptions(dialog, 6, 7, 8, overlay))
        return fail();
    if (SaveOverlayAxes(dialog, 12, 1) || SaveOverlayAxes(dialog, 11, 3) ||
        !SaveGridBox(dialog, 13, overlay, stc_hilo.gridWas))
        return fail();
    if (!StoreOptionsGeneral(dialog, 14, overlay, &stc_hilo.shownStatus))
        return fail();
    return 1;
}

void DisposeHiloOptionsDialog(DialogDataHandle) {}

int16_t HiloOptionsDialog(int16_t level, DocWindow window, int16_t overlay)
{
    gl_currentLevel = level;
    const int16_t type = OptionEntryType(window, level, overlay);
    return RunTypeOptionDialog(&stc_hilo, InitHiloOptionsDialog, SaveHiloOptionsDialog, DisposeHiloOptionsDialog,
                         kHiloOptionsDialog, level, window, overlay, type ? int16_t(overlay ? 4 : 24) : int16_t(0));
}
