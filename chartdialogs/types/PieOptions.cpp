// PieOptions.cpp - the options of pie and stacked pie charts: where the first slice starts, the donut and
// its hole, the sum, slice borders, the direction of a stacked pie's series labels, data only and legend.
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
#include "toolbox/controls/Controls.h"
#include "toolbox/menus/Menus.h"

#include <algorithm>
#include <cmath>

namespace {

// Fills the pie options dialog from the pie options record and the chart's general flags, and
// writes both back when the dialog is confirmed or Show is clicked. PieOptionsDialog sets the
// globals first, then hands the init, save and dispose procedures to RunOptionDialog. The Show
// button passes the same save procedure to OptionShowClick, so both routes store alike.
// stc_shownStatus is shared by the two routes and goes to the restore and failure calls. Stacked
// pies have the sum and donut items turned off, plain pies the direction menu.
constexpr int16_t kShow = 3, kAngle = 5, kDataOnly = 6, kDirection = 7, kDonut = 8, kSum = 9, kHole = 10;
constexpr int16_t kLegend = 11, kHideBorders = 12;
constexpr int16_t kDonutFlag = 0x1, kSumFlag = 0x2, kHideBordersFlag = 0x4;

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

bool Stacked() { return theChartType == kChartTypeStackedPie; }

// Gives an empty reference when the item is missing as well as when it has no control, so callers
// test the result and fall back on the item's value.
ControlRef BordersControl(DialogDataHandle dialog)
{
    const DialogItemRec* item = DialogItem(dialog, kHideBorders);
    return item ? item->control : ControlRef();
}

int16_t ClickDonutCheckbox(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    // The box is read after the generic click has handled it, so the hole counter follows the new
    // state.
    SetItemLive(dialog, kHole, ItemValueOf(dialog, item) != 0);
    return 1;
}

int16_t PieShowDataOnlyClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    // Init has already dimmed the sum box of a stacked pie; leaving here keeps the else branch
    // from making it live again.
    if (Stacked())
        return 1;
    if (ItemValueOf(dialog, item)) {
        // Data only clears the sum as well as dimming it. Unchecking makes the box live again but
        // does not bring back an earlier check.
        SetItemValue(dialog, kSum, 0);
        SetItemLive(dialog, kSum, false);
    } else {
        SetItemLive(dialog, kSum, true);
    }
    return 1;
}

int16_t PieOptionsShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_currentChartWindow, &stc_shownStatus, SavePieOptionsDialog, 0);
}

}  // namespace

int16_t InitPieOptionsDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(PieOptionsShowButtonClick);
    DialogItem(dialog, kDonut)->clickProc = ProcedureID(ClickDonutCheckbox);
    DialogItem(dialog, kDataOnly)->clickProc = ProcedureID(PieShowDataOnlyClick);
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    if (Stacked()) {
        SetItemLive(dialog, kSum, false);
        EnableDisableCheckBox(dialog, kDonut, 0);
    } else {
        SetItemLive(dialog, kDirection, false);
    }
    PieOptionsRec pie{};
    // A result above 0 is a failed read; 0 and negative results go on with the record.
    if (GetFormat(kPartPieOptions, 0, 0, &pie, sizeof pie) > 0)
        return 0;
    InitCounterItem(dialog, kAngle, pie.referenceAngle.value, -360, 360, 10);
    DialogItemRec* direction = DialogItem(dialog, kDirection);
    if (!direction)
        return 0;
    // Menu 99 is also the tick-line menu of three-dimensional dialogs: this dialog loads its own and takes
    // it away when it closes.
    RemoveUserItemMenu(kPieLabelDirectionMenu);
    direction->resID = kPieLabelDirectionMenu;
    const MenuRef menu = InstallAMenu(kPieLabelDirectionMenu);
    if (!menu)
        return 0;
    // The item is looked up again after the menu calls, so the pointer used from here on was
    // obtained after them.
    direction = DialogItem(dialog, kDirection);
    // Stored directions count from 0 and menu entries from 1, so a stored 0 shows as entry 1. With
    // an empty menu the inner max keeps the upper bound at 1; std::clamp needs its bounds in
    // order.
    const int16_t count = int16_t(CountMenuItems(menu));
    if (direction->control)
        SetControl32BitMaximum(direction->control, count);
    // A direction outside the menu (from a document) shows as the last entry; untouched it is kept.
    SetItemValue(dialog, kDirection, int16_t(std::clamp<int>(pie.labelDirection + 1, 1, std::max<int>(1, count))));
    GenericCheckboxInit(dialog, kDataOnly, int32_t(theGeneral.flags), int32_t(kGeneralFlagDataOnly));
    GenericCheckboxInit(dialog, kDonut, pie.options, kDonutFlag);
    GenericCheckboxInit(dialog, kSum, pie.options, kSumFlag);
    // The state goes into both the control and the item value, because saving reads the control
    // when there is one and the item value otherwise.
    if (ControlRef borders = BordersControl(dialog))
        SetControl32BitValue(borders, (pie.options & kHideBordersFlag) ? 1 : 0);
    SetItemValue(dialog, kHideBorders, (pie.options & kHideBordersFlag) ? 1 : 0);
    // Unlike the click on data only, opening just dims the sum box, so a stored sum flag is still
    // there when the dialog is saved.
    if (!Stacked() && ItemValueOf(dialog, kDataOnly))
        SetItemLive(dialog, kSum, false);
    InitCounterItem(dialog, kHole, pie.holeSize.value, 0, 100, 5);
    if (!Stacked())
        SetItemLive(dialog, kHole, ItemValueOf(dialog, kDonut) != 0);
    // The flag says that there is no legend, so the box shows its opposite; saving passes true to
    // FlagFromBox for the same reason.
    ReverseGenericCheckboxInit(dialog, kLegend, int32_t(theGeneral.flags), int32_t(kGeneralFlagNoLegend));
    return 1;
}

// Items other than 1 and Show put the old format back and end with 1. A refused counter returns 0
// before anything is stored.
int16_t SavePieOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    if (!CheckAllCounters(dialog))
        return 0;
    // The record is read afresh, so fields and option bits that the dialog does not edit are
    // written back as they were.
    PieOptionsRec pie{};
    if (GetFormat(kPartPieOptions, 0, 0, &pie, sizeof pie) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    pie.referenceAngle.value = CounterOr(dialog, kAngle, pie.referenceAngle.value);
    const int16_t shownDirection = int16_t(std::clamp<int>(pie.labelDirection + 1, 1, 32767));
    if (ItemValueOf(dialog, kDirection) != shownDirection) {
        // Back from menu entries to stored values: entry 3 is stored as 2.
        pie.labelDirection = int16_t(ItemValueOf(dialog, kDirection) - 1);
        (**dialog).changed = 1;
    }
    // The step through uint16_t stops a set top bit from being sign-extended: 0x8000 stays 0x8000
    // instead of becoming 0xFFFF8000.
    uint32_t options = uint16_t(pie.options);
    FlagFromBox(dialog, kDonut, &options, kDonutFlag);
    FlagFromBox(dialog, kSum, &options, kSumFlag);
    const ControlRef borders = BordersControl(dialog);
    const bool hide = borders ? GetControl32BitValue(borders) != 0 : ItemValueOf(dialog, kHideBorders) != 0;
    if (hide != ((options & kHideBordersFlag) != 0)) {
        // The bit is flipped only where box and record differ: options 0x5 with the box off become
        // 0x1, and the donut bit stays.
        options ^= kHideBordersFlag;
        (**dialog).changed = 1;   // the borders box alone counts as an edit
    }
    pie.options = int16_t(options);
    // The hole keeps its size while the donut is off.
    pie.holeSize.value = CounterOr(dialog, kHole, pie.holeSize.value);
    if (SetFormatIfChanged(kPartPieOptions, 0, 0, &pie, sizeof pie) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    // The general flags are touched only once the pie record has been stored.
    uint32_t flags = theGeneral.flags;
    FlagFromBox(dialog, kLegend, &flags, kGeneralFlagNoLegend, true);
    theGeneral.flags = flags;
    if (!SaveShowOptionsToo(dialog, kDataOnly, 0))
        return StoreFailed(snapshot, stc_shownStatus);
    return 1;
}

// Init has exits before the menu is installed, so the menu may not be there to remove.
void DisposePieOptionsDialog(DialogDataHandle)
{
    if (GetMenuHandle(kPieLabelDirectionMenu))
        RemoveUserItemMenu(kPieLabelDirectionMenu);
}

int16_t PieOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    // Init reads this level to decide whether Show is hidden, so it has to be set before the
    // dialog runs.
    gl_currentLevel = level;
    stc_currentChartWindow = window;
    gl_currentChartWindow = window;
    stc_shownStatus = 0;
    const int16_t type = SelectedChartType(window, level);
    // The title index follows the selected type: 0 when there is none, 22 for a plain pie, 98 for
    // the rest.
    const int16_t title = type == 0 ? int16_t(0) : type == kChartTypePie ? int16_t(22) : int16_t(98);
    return RunOptionDialog(InitPieOptionsDialog, SavePieOptionsDialog, DisposePieOptionsDialog, kPieOptionsDialog,
                           level, window, title, &stc_shownStatus);
}
