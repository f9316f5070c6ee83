// ContourOptions.cpp - the options of flat contour charts: for contour lines their labels, depression
// ticks, equal scaling, the data region's outline and what is drawn besides the data; for contour fills
// equal scaling, data only or frame, clipping and the colour ramp. Equal scaling lets the builder resize
// the plot frame, so a cancelled edit puts back the frame the chart had when the dialog opened.
#include "chartdialogs/threed/Options3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/menus/Menus.h"

#include <algorithm>
#include <cmath>

namespace {

// Both dialogs use this item number for their Show button. Their save routines accept item 1 and
// this one; every other item is handled as a cancel.
constexpr int16_t kShow = 3;
// Free contour items.
constexpr int16_t kDataOnly = 4, kFrame = 5, kSymbols = 6, kEqualScaling = 7, kLabels = 8, kLabelSpacing = 9,
                  kDepressions = 10, kTickLength = 11, kTickSpacing = 12, kAxesOnly = 14, kOutline = 16, kClip = 17;
constexpr int16_t kNoLabels = 6;   // the label menu's item for no labels
// Contour fill items.
constexpr int16_t kFillDataOnly = 5, kFillFrame = 6, kFillEqualScaling = 7, kFillRamp = 8, kFillClip = 9;
// Bits of contourFlags in the one FreeContourOptionsRec that both dialogs edit. The equal scaling
// bit is therefore common to line and fill contours, and a save must leave the bits it has no box
// for as they were.
constexpr uint32_t kFlagLabels = 0x1, kFlagDepressions = 0x4, kFlagEqualScaling = 0x8, kFlagOutline = 0x80;

// Shown marks, one for each dialog: cleared when the dialog opens, lent by address to the Show
// handler and the dialog runner, and passed on whenever the old format has to be restored.
int16_t stc_freeShown = 0, stc_fillShown = 0;
// The plot frames as the init routines found them; only the cancel path reads them back.
LargeRectRec stc_freeOldPlotFrame{}, stc_fillOldPlotFrame{};
int16_t stc_initialLabelItem = 0;   // the labels pop-up as it opened

// Lends the common Show handler this dialog's window, shown mark and save routine, so Show stores
// through the same code as an accepted dialog.
int16_t FreeContourShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, gl_currentChartWindow, &stc_freeShown, SaveFreeContourOptionsDialog, 0);
}

int16_t ContourFillShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, gl_currentChartWindow, &stc_fillShown, SaveContourFillOptionsDialog, 0);
}

// A cancelled dialog: the snapshot, and the plot frame of the time the dialog opened.
int16_t Cancelled(Handle snapshot, int16_t shown, const LargeRectRec& frame)
{
    gl_transferItem = 1;
    PutPlotFrameBack(&frame);
    RestoreOldChartFormat(snapshot, shown);
    return 1;
}

// Turns the stored label flag and placement into one menu item: labels off gives item 6, otherwise
// the placement is the item. The record belongs to the caller, and the init routine never stores
// it, so correcting a placement here changes only what is displayed. Returns 0 when the menu
// cannot be installed, which makes the whole init fail.
int16_t InitContourLabelRotation(DialogDataHandle dialog, FreeContourOptionsRec* record)
{
    const MenuRef menu = InstallAMenu(kContourLabelMenu);
    if (!menu)
        return 0;
    DialogItemRec* popup = DialogItem(dialog, kLabels);
    popup->resID = kContourLabelMenu;
    // The maximum is set before any value, because a control limits its value to its maximum.
    if (popup->control)
        SetControl32BitMaximum(popup->control, CountMenuItems(menu));
    if (!(record->contourFlags & kFlagLabels)) {
        SetItemValue(dialog, kLabels, kNoLabels);
        return 1;
    }
    if (record->labelPlacement == 0)
        record->labelPlacement = 1;
    // A placement outside the menu is pulled to its nearest end: 9 shows as item 5, so it can
    // never be mistaken for item 6, no labels.
    SetItemValue(dialog, kLabels, std::clamp<int16_t>(record->labelPlacement, 1, kNoLabels - 1));
    return 1;
}

// The pop-up as it opened leaves the labels as stored (a placement of 0 with labels on shows as 1).
void SaveContourLabelRotation(DialogDataHandle dialog, FreeContourOptionsRec* record)
{
    const int16_t value = ItemValueOf(dialog, kLabels);
    if (value == stc_initialLabelItem)
        return;
    // Item 6 clears both the flag and the placement; items 1 to 5 set the flag and are themselves
    // the placement, so choosing item 3 stores 3.
    if (value == kNoLabels) {
        record->contourFlags &= ~int32_t(kFlagLabels);
        record->labelPlacement = 0;
    } else {
        record->contourFlags |= int32_t(kFlagLabels);
        record->labelPlacement = value;
    }
}


}  // namespace

// Connects the click routines, then fills the items from three sources: theGeneral for what is
// shown and clipping, the contour record for lines and labels, and the chart type for which boxes
// are live. Returns 0 if the record cannot be read or the label menu is not available.
int16_t InitFreeContourOptionsDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(FreeContourShowButtonClick);
    DialogItem(dialog, kDataOnly)->clickProc = ProcedureID(GenericShowDataOnlyClick);
    DialogItem(dialog, kFrame)->clickProc = ProcedureID(ShowFrameClickToo);
    DialogItem(dialog, kAxesOnly)->clickProc = ProcedureID(ShowAxesOnlyClick);
    const bool grid = theChartType == kChartTypeContourLine;
    if (grid) {
        SetItemLive(dialog, kOutline, false);
        SetItemLive(dialog, kSymbols, false);
    }
    // Must be taken before the user can press Show, since a stored equal scaling may resize the
    // frame.
    stc_freeOldPlotFrame = theChart.plotFrame;
    InitSymbolShowOptions(dialog, kDataOnly, kFrame, kSymbols);
    // With neither flag set the chart shows its axes only. This comes after InitSymbolShowOptions
    // because it overrides the choice made there for the same two buttons.
    if (!(theGeneral.flags & (kGeneralFlagDataOnly | kGeneralFlagShowBack))) {
        SetItemValue(dialog, kAxesOnly, 1);
        SetItemValue(dialog, kDataOnly, 0);
        SetItemValue(dialog, kFrame, 0);
    }
    FreeContourOptionsRec record{};
    // Only a result above 0 is a failure; zero or less still leaves a record the dialog can work
    // with.
    if (GetFormat(kPartFreeContourOptions, 0, 0, &record, sizeof record) > 0)
        return 0;
    InitCounterItem(dialog, kLabelSpacing, record.labelDistance.value, 0, 1e300, 1);
    // The tick length is kept in 256ths of a point and shown in whole points: 640 shows as 2.
    InitCounterItem(dialog, kTickLength, double(record.dTickLength / 256), 0, 25, 1);
    InitCounterItem(dialog, kTickSpacing, record.dTickDistance.value, 0, 1e300, 0.125);
    GenericCheckboxInit(dialog, kDepressions, record.contourFlags, kFlagDepressions);
    GenericCheckboxInit(dialog, kEqualScaling, record.contourFlags, kFlagEqualScaling);
    GenericCheckboxInit(dialog, kOutline, record.contourFlags, kFlagOutline);
    if (!InitContourLabelRotation(dialog, &record))
        return 0;
    // Read back from the item after it is filled, so that the save compares like with like.
    stc_initialLabelItem = ItemValueOf(dialog, kLabels);
    GenericCheckboxInit(dialog, kClip, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    if (grid)
        SetItemLive(dialog, kClip, false);
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    return 1;
}

// Cancels, or checks the counters, rereads the record, lays the dialog's values over it and writes
// the two parts. Returns 0 if a counter is refused or a write fails.
int16_t SaveFreeContourOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    if (item != 1 && item != kShow)
        return Cancelled(snapshot, stc_freeShown, stc_freeOldPlotFrame);
    gl_transferItem = 1;
    if (!CheckAllCounters(dialog))
        return 0;
    FreeContourOptionsRec record{};
    // The record is read afresh so that fields without an item in this dialog are written back
    // with their stored values.
    if (GetFormat(kPartFreeContourOptions, 0, 0, &record, sizeof record) > 0)
        return StoreFailed(snapshot, stc_freeShown);
    record.labelDistance.value = CounterOr(dialog, kLabelSpacing, record.labelDistance.value);
    record.dTickDistance.value = CounterOr(dialog, kTickSpacing, record.dTickDistance.value);
    // Only an edited length is converted. An untouched 640 shows as 2, and writing that back would
    // cut it to 512.
    if (CounterEdited(dialog, kTickLength)) {
        double points = 0;
        GetCounterValue(dialog, kTickLength, &points);
        record.dTickLength = int16_t(std::trunc(points * 256));
    }
    uint32_t flags = uint32_t(record.contourFlags);
    FlagFromBox(dialog, kDepressions, &flags, kFlagDepressions);
    FlagFromBox(dialog, kEqualScaling, &flags, kFlagEqualScaling);
    FlagFromBox(dialog, kOutline, &flags, kFlagOutline);
    record.contourFlags = int32_t(flags);
    // The routines below work on the global theGeneral itself, so each failing exit from here on
    // has to put this copy back.
    const GeneralRec before = theGeneral;
    if (!SaveSymbolShowOptions(dialog, kDataOnly, kFrame, kSymbols, 0)) {
        theGeneral = before;
        return StoreFailed(snapshot, stc_freeShown);
    }
    SaveContourLabelRotation(dialog, &record);
    SaveClipDataCheckbox(dialog, kClip, true);
    // The contour record goes first. If the second write fails, the first is already in the chart,
    // which is why StoreFailed is given the snapshot.
    if (SetFormatIfChanged(kPartFreeContourOptions, 0, 0, &record, sizeof record) > 0 ||
        SetFormatIfChanged(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral) > 0) {
        theGeneral = before;
        return StoreFailed(snapshot, stc_freeShown);
    }
    // The mark stays set only while the dialog still counts as changed.
    if (stc_freeShown && (**dialog).changed == 0)
        stc_freeShown = 0;
    return 1;
}

// Removes the menu that InitContourLabelRotation installed.
void DisposeFreeContourOptionsDialog(DialogDataHandle) { RemoveAMenu(kContourLabelMenu); }

int16_t InitContourFillOptionsDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(ContourFillShowButtonClick);
    DialogItem(dialog, kFillDataOnly)->clickProc = ProcedureID(GenericShowDataOnlyClick);
    DialogItem(dialog, kFillFrame)->clickProc = ProcedureID(ShowFrameClick);
    DialogItem(dialog, kFillRamp)->clickProc = ProcedureID(RampClick);
    stc_fillOldPlotFrame = theChart.plotFrame;
    InitShowOptions(dialog, kFillDataOnly, kFillFrame);
    FreeContourOptionsRec record{};
    if (GetFormat(kPartFreeContourOptions, 0, 0, &record, sizeof record) > 0)
        return 0;
    GenericCheckboxInit(dialog, kFillEqualScaling, record.contourFlags, kFlagEqualScaling);
    GenericCheckboxInit(dialog, kFillClip, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    // Clipping can be chosen here only for the other fill type.
    if (theChartType == kChartTypeContourFill)
        SetItemLive(dialog, kFillClip, false);
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    return 1;
}

// Follows the line dialog's save, but without a counter check, as this dialog has no counters.
int16_t SaveContourFillOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    if (item != 1 && item != kShow)
        return Cancelled(snapshot, stc_fillShown, stc_fillOldPlotFrame);
    gl_transferItem = 1;
    const GeneralRec before = theGeneral;
    FreeContourOptionsRec record{};
    // SaveShowOptions runs first and may already have altered theGeneral when the read fails, so
    // both failures share the same restoring exit.
    if (!SaveShowOptions(dialog, kFillDataOnly, kFillFrame, 0) ||
        GetFormat(kPartFreeContourOptions, 0, 0, &record, sizeof record) > 0) {
        theGeneral = before;
        return StoreFailed(snapshot, stc_fillShown);
    }
    uint32_t flags = uint32_t(record.contourFlags);
    // Only this bit can change, so labels, depressions and outline set in the line dialog survive.
    FlagFromBox(dialog, kFillEqualScaling, &flags, kFlagEqualScaling);
    record.contourFlags = int32_t(flags);
    SaveClipDataCheckbox(dialog, kFillClip, true);
    if (SetFormatIfChanged(kPartFreeContourOptions, 0, 0, &record, sizeof record) > 0 ||
        SetFormatIfChanged(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral) > 0) {
        theGeneral = before;
        return StoreFailed(snapshot, stc_fillShown);
    }
    if (stc_fillShown && (**dialog).changed == 0)
        stc_fillShown = 0;
    return 1;
}

void DisposeContourFillOptionsDialog(DialogDataHandle) {}

int16_t FreeContourOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    // Set before the dialog runs, because the Show click reads the window from this global.
    gl_currentChartWindow = window;
    stc_freeShown = 0;
    // The type picks the title index: 0 when there is no type, 73 for the contour line type and 77
    // for any other.
    const int16_t type = SelectedChartType(window, level);
    return RunOptionDialog(InitFreeContourOptionsDialog, SaveFreeContourOptionsDialog, DisposeFreeContourOptionsDialog,
                           kFreeContourOptionsDialog, level, window,
                           type == 0 ? 0 : type == kChartTypeContourLine ? 73 : 77, &stc_freeShown);
}

int16_t ContourFillOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    gl_currentChartWindow = window;
    stc_fillShown = 0;
    const int16_t type = SelectedChartType(window, level);
    return RunOptionDialog(InitContourFillOptionsDialog, SaveContourFillOptionsDialog, DisposeContourFillOptionsDialog,
                           kContourFillOptionsDialog, level, window,
                           type == 0 ? 0 : type == kChartTypeContourFill ? 82 : 83, &stc_fillShown);
}
