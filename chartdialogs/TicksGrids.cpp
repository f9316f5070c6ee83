// TicksGrids.cpp - the ticks and grids dialog (see the header).
#include "chartdialogs/TicksGrids.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TickCounters.h"
#include "chartdialogs/TickLines3D.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <initializer_list>
#include <memory>

namespace {

// Item numbers of the dialog's resource. The bare numbers used further down (7, 11, 14, 15, 17,
// 18, 20) belong to the same numbering and are dimmed together with the controls beside them.
constexpr int16_t kShowItem = 3, kMajorPopup = 5, kMinorPopup = 6, kMajorLength = 8, kMinorLength = 9,
                  kDiagram = 10, kMajorGrid = 12, kMinorGrid = 13, kInterval = 16, kFirstTick = 19, kAuto = 21;
// A single menu serves both direction pop-ups, so it is made once and removed once per dialog.
constexpr int16_t kTickMenu = 91;
constexpr uint32_t kAxisFlagAutoInterval = 0x800000;
// kGridSecond comes into play only when a caller passes a second check box; the calls in this
// dialog pass 0 and leave that bit as read.
constexpr uint32_t kGridDrawn = 0x8, kGridSecond = 0x20;
// The side bits within the flag words 6, 5, 7 and 4 that SaveValueTicksValues writes: 6 is 0x4
// with 0x2, 5 is 0x4 with 0x1, 7 has both and 4 has neither.
constexpr uint32_t kTicksOneSide = 0x2, kTicksOtherSide = 0x1;

DocWindow stc_currentChartWindow = 0;
// Shared by address with RunOptionDialog and ShowFromOptionDialog, and handed to the restore and
// failure paths. It outlives a dialog, so ValueTicksGridsDialog clears it on each opening.
int16_t stc_shownStatus = 0;

// An item the dialog does not have reads as 0, the same as a box that is off.
int16_t Value(DialogDataHandle dialog, int16_t n)
{
    const DialogItemRec* item = DialogItem(dialog, n);
    return item ? int16_t(item->value) : int16_t(0);
}

bool ReadAxis(AxisRec* axis)
{
    *axis = AxisRec{};
    // The part is passed negated and the axis number is the key. As elsewhere in this dialog, a
    // result above 0 means failure.
    return GetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, axis, sizeof *axis) <= 0;
}

bool ReadLengths(TickLengthRec* lengths)
{
    *lengths = TickLengthRec{};
    return GetFormat(int16_t(-kPartTickLength), gl_currentOrientation, 0, lengths, sizeof *lengths) <= 0;
}

// The direction pop-up's value for a tick record's side bits: both 3, one side 1, the other 2, none 4.
int16_t DirectionOf(uint32_t style)
{
    // The 0x4 bit and any higher ones play no part: 6 gives 1, 5 gives 2, 7 gives 3 and 4 gives 4.
    const bool one = style & kTicksOneSide, other = style & kTicksOtherSide;
    return one && other ? 3 : one ? 1 : other ? 2 : 4;
}

// Opening and saving both ask this, so the minor records are written back only for the axis kinds
// whose minor controls were filled from them.
bool MinorsShown(int16_t kind)
{
    return kind == kAxisKindValue || kind == kAxisKindPolarAngle || kind == kAxisKindPolarRadius;
}

// Typing into or stepping the interval takes the choice away from the automatic interval.
int16_t NTicksClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // Auto goes off only when the counter accepts the click; a refused click leaves the choice as
    // it was.
    if (CounterClick(dialog, item, click)) {
        SetItemValue(dialog, kAuto, 0);
        EnableDisableCheckBox(dialog, kAuto, 1);
    }
    return 1;
}

// Unlike a click, a keystroke clears Auto without asking the counter first, so typing anything
// into the interval makes it the user's own.
int16_t NTicksType(DialogDataHandle dialog, int16_t)
{
    SetItemValue(dialog, kAuto, 0);
    EnableDisableCheckBox(dialog, kAuto, 1);
    return 0;
}

// The Auto box's companion control is active only while the interval is the user's.
int16_t AutoClick(DialogDataHandle dialog, int16_t, ClickRec*)
{
    // The box is read as it stands, not toggled here: on passes 0 and off passes 1, the same rule
    // the dialog applies when it opens.
    EnableDisableCheckBox(dialog, kAuto, Value(dialog, kAuto) ? 0 : 1);
    return 1;
}

int16_t TicksGridsShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // Showing runs the dialog's own save procedure with the Show item, so the chart is drawn from
    // records stored just as OK would store them.
    ShowFromOptionDialog(dialog, kShowItem, stc_currentChartWindow, &stc_shownStatus, SaveValueTicksGridsDialog);
    // The rebuild may have thinned the ticks itself.
    auto axis = std::make_unique<AxisRec>();
    if (!ReadAxis(axis.get()))
        return 0;
    // Only these two kinds have live interval controls. gl_axisType is the kind found when the
    // dialog opened, and the counter is refilled from the axis record just read again.
    if (gl_axisType == kAxisKindCategory || gl_axisType == kAxisKindSeries)
        InitNTicksCounter(dialog, kInterval, axis.get());
    return 1;
}

// The item records are used directly, without a null test, so each number named here has to exist
// in the dialog's resource.
void InitTicksGridsProcs(DialogDataHandle dialog, int16_t kind)
{
    DialogItem(dialog, kShowItem)->clickProc = ProcedureID(TicksGridsShowButtonClick);
    DialogItem(dialog, kMajorPopup)->clickProc = ProcedureID(TicksPopupClick);
    DialogItem(dialog, kMinorPopup)->clickProc = ProcedureID(TicksPopupClick);
    // The pop-ups show their direction's sample; a category or series axis has no minor ticks to show.
    DialogItem(dialog, kMajorPopup)->drawProc = ProcedureID(DrawGraphicsPopup);
    if (kind != kAxisKindCategory && kind != kAxisKindSeries)
        DialogItem(dialog, kMinorPopup)->drawProc = ProcedureID(DrawGraphicsPopup);
    // Both length counters share one click and one key procedure, told apart by the item number
    // they are called with.
    for (int16_t n : {kMajorLength, kMinorLength}) {
        DialogItem(dialog, n)->clickProc = ProcedureID(TickLengthCounterClick);
        DialogItem(dialog, n)->keyProc = ProcedureID(TickLengthTextAdjust);
    }
    DialogItem(dialog, kDiagram)->drawProc = ProcedureID(DrawTickLengthDiagram);
    DialogItem(dialog, kInterval)->clickProc = ProcedureID(NTicksClick);
    DialogItem(dialog, kInterval)->keyProc = ProcedureID(NTicksType);
    DialogItem(dialog, kAuto)->clickProc = ProcedureID(AutoClick);
}

}  // namespace

int16_t ValueTickPlacementMenuInit(DialogDataHandle dialog)
{
    // The menu is always built anew under its fixed id, so one left from an earlier dialog must go
    // first.
    RemoveUserItemMenu(kTickMenu);
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(kTickMenu, empty);
    if (!menu)
        return 0;
    // One side, the other side, across, none (the direction pop-ups' values 1 to 4), drawn as samples.
    InstallTicksMenu(menu);
    InsertMenu(menu, hierMenu);
    // Both pop-ups point at the one menu, and each control's highest value follows that menu's
    // item count. A pop-up without a control gets just the menu id.
    for (int16_t n : {kMajorPopup, kMinorPopup}) {
        DialogItemRec* popup = DialogItem(dialog, n);
        popup->resID = kTickMenu;
        if (popup->control)
            SetControl32BitMaximum(popup->control, CountMenuItems(menu));
    }
    return 1;
}

// part is the positive part number, negated for the format list. second is the item of an optional
// second check box, with 0 meaning there is none. The result 0 tells the caller that the record
// could not be read.
int16_t InitValueGridSettings(DialogDataHandle dialog, int16_t part, int16_t item, int16_t second)
{
    GridTickRec grid{};
    if (GetFormat(int16_t(-part), gl_currentOrientation, 0, &grid, sizeof grid) > 0)
        return 0;
    GenericCheckboxInit(dialog, item, int32_t(grid.style), int32_t(kGridDrawn));
    if (second)
        GenericCheckboxInit(dialog, second, int32_t(grid.style), int32_t(kGridSecond));
    return 1;
}

int16_t SaveValueGridSettings(DialogDataHandle dialog, int16_t part, int16_t item, int16_t second)
{
    GridTickRec grid{};
    // The record is read again and only the boxes' bits are changed in it, so the rest of the
    // style survives: 0x28 with the first box off is stored as 0x20.
    if (GetFormat(int16_t(-part), gl_currentOrientation, 0, &grid, sizeof grid) > 0)
        return 0;
    uint32_t style = grid.style;
    style = Value(dialog, item) ? (style | kGridDrawn) : (style & ~kGridDrawn);
    if (second)
        style = Value(dialog, second) ? (style | kGridSecond) : (style & ~kGridSecond);
    grid.style = style;
    return SetFormatIfChanged(int16_t(-part), gl_currentOrientation, 0, &grid, sizeof grid) > 0 ? 0 : 1;
}

int16_t InitValueTicksValues(DialogDataHandle dialog, int16_t part, int16_t item)
{
    GridTickRec ticks{};
    // Tick records are keyed by GetTickSelector(), whereas the grid, axis and length records use
    // gl_currentOrientation. Reading and saving must use the same key, or a direction would land
    // on another record.
    if (GetFormat(int16_t(-part), GetTickSelector(), 0, &ticks, sizeof ticks) > 0)
        return 0;
    SetItemValue(dialog, item, DirectionOf(ticks.style));
    return 1;
}

int16_t SaveValueTicksValues(DialogDataHandle dialog, int16_t part, int16_t item)
{
    GridTickRec ticks{};
    if (GetFormat(int16_t(-part), GetTickSelector(), 0, &ticks, sizeof ticks) > 0)
        return 0;
    // The flag word is written whole from a direction chosen; one left as it was keeps its other bits.
    const int16_t direction = Value(dialog, item);
    // Comparing directions rather than words protects the extra bits: a style of 0x16 shows
    // direction 1 and stays 0x16 while the pop-up still says 1. Choosing 2 replaces it with plain
    // 5.
    if (direction == DirectionOf(ticks.style))
        return 1;
    // The four words share 0x4 and differ in the side bits, so DirectionOf reads back the same
    // direction that was chosen. The default takes in 4, no ticks.
    switch (direction) {
    case 1: ticks.style = 6; break;
    case 2: ticks.style = 5; break;
    case 3: ticks.style = 7; break;
    default: ticks.style = 4; break;
    }
    return SetFormatIfChanged(int16_t(-part), GetTickSelector(), 0, &ticks, sizeof ticks) > 0 ? 0 : 1;
}

int16_t InitValueTicksGridsDialog(DialogDataHandle dialog)
{
    // These globals carry the dialog's item numbers to code outside this dialog, and are set
    // before the shared tick procedures are attached.
    gl_majorPopupNumber = kMajorPopup;
    gl_minorPopupNumber = kMinorPopup;
    gl_majorCounterNumber = kMajorLength;
    gl_minorCounterNumber = kMinorLength;
    gl_diagramNumber = kDiagram;
    // No menu exists yet when this fails, so it can return directly; the later failures go through
    // fail.
    if (!ValueTickPlacementMenuInit(dialog))
        return 0;
    // From here on menu 91 is installed and has to be taken away before giving up. Disposing tests
    // for the menu first, so a second call does no harm.
    auto fail = [&] {
        DisposeValueTickGridsDialog(dialog);
        return int16_t(0);
    };
    auto axis = std::make_unique<AxisRec>();
    if (!ReadAxis(axis.get()))
        return fail();
    const int16_t kind = FindAxisType(axis->flags);
    // Kept beyond this call for the Show button, which decides by it whether to refill the
    // interval counter.
    gl_axisType = kind;
    InitTicksGridsProcs(dialog, kind);
    // The two branches dim opposite halves: a category or series axis has an interval but no minor
    // ticks, and the other kinds have their interval controls disabled.
    if (kind == kAxisKindCategory || kind == kAxisKindSeries) {
        for (int16_t n : {kMinorGrid, kMinorLength, kMinorPopup})
            SetItemFlagEX(dialog, n, kItemFlagDisabled, 2);
        InitNTicksCounter(dialog, kInterval, axis.get());
        InitNthTickCounter(dialog, kFirstTick, axis.get());
        // The state the box was given also settles its companion control: with automatic on it
        // gets 0, with it off 1.
        const int16_t automatic = GenericCheckboxInit(dialog, kAuto, int32_t(axis->flags), int32_t(kAxisFlagAutoInterval));
        EnableDisableCheckBox(dialog, kAuto, automatic ? 0 : 1);
    } else {
        // Item 14 frames the interval controls: they go dim with it.
        for (int16_t n : std::initializer_list<int16_t>{14, 15, kInterval, 17, 18, kFirstTick, 20, kAuto})
            SetItemFlagEX(dialog, n, kItemFlagDisabled, 2);
    }
    TickLengthRec lengths{};
    if (!ReadLengths(&lengths))
        return fail();
    if (!InitValueGridSettings(dialog, kPartGridTick3, kMajorGrid, 0) ||
        !InitValueTicksValues(dialog, kPartGridTick5, kMajorPopup))
        return fail();
    InitTickLengthCounter(dialog, lengths.major, kMajorLength);
    // The minor grid, direction and length are read only for the kinds MinorsShown accepts; a
    // category or series axis leaves those three controls disabled and unfilled.
    if (MinorsShown(kind)) {
        if (!InitValueGridSettings(dialog, kPartGridTick4, kMinorGrid, 0) ||
            !InitValueTicksValues(dialog, kPartGridTick6, kMinorPopup))
            return fail();
        InitTickLengthCounter(dialog, lengths.minor, kMinorLength);
    }
    // At the nested level the dialog offers no Show button of its own.
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShowItem, kItemFlagHidden, 1);
    const int16_t type = theChartType;
    // The first three types lose their grid controls on any axis, the others only on orientation
    // 5. The segmentation test is a range, so it relies on those chart types staying consecutive
    // in their numbering.
    const bool noGrids = type == kChartTypeTimeLine || type == kChartTypeSpider || type == kChartTypeRTVector ||
                         (gl_currentOrientation == 5 &&
                          (type == kChartTypeBubble || type == kChartTypeXYVector ||
                           (type >= kChartTypeColumnSegmentation && type <= kChartTypeStackedBarSegmentation)));
    if (noGrids) {
        for (int16_t n : std::initializer_list<int16_t>{11, kMajorGrid, kMinorGrid})
            SetItemFlagEX(dialog, n, kItemFlagDisabled, 2);
    } else if (type == kChartTypePolar && kind != kAxisKindPolarRadius) {
        for (int16_t n : std::initializer_list<int16_t>{7, kMajorLength, kMinorLength, kDiagram})
            SetItemFlagEX(dialog, n, kItemFlagDisabled, 2);
    }
    return 1;
}

int16_t SaveValueTicksGridsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    // Anything but OK (item 1) or Show is a cancel: the chart's format goes back to the snapshot,
    // including what an earlier Show had stored.
    if (item != 1 && item != kShowItem) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    auto axis = std::make_unique<AxisRec>();
    TickLengthRec lengths{};
    if (!ReadAxis(axis.get()) || !ReadLengths(&lengths))
        return StoreFailed(snapshot, stc_shownStatus);
    const int16_t kind = FindAxisType(axis->flags);
    // This also picks which counters get checked: the major length always, then either the minor
    // length or the interval and first tick, never controls that belong to the other branch.
    const bool minors = MinorsShown(kind);
    // Every counter is checked before anything is written: a refused one leaves the format list alone.
    if (!CheckCounter(dialog, kMajorLength) || (minors && !CheckCounter(dialog, kMinorLength)) ||
        (!minors && (!CheckCounter(dialog, kInterval) || !CheckCounter(dialog, kFirstTick))))
        return 0;
    // Writing to the format list starts here, so a failure from this point on may follow a partial
    // store and is passed to StoreFailed with the snapshot.
    if (!SaveValueGridSettings(dialog, kPartGridTick3, kMajorGrid, 0) ||
        !SaveValueTicksValues(dialog, kPartGridTick5, kMajorPopup))
        return StoreFailed(snapshot, stc_shownStatus);
    // Both lengths gather in the one local record, which is written once near the end. Without
    // minor ticks its minor length goes back as it was read.
    SaveTickLength(dialog, kMajorLength, &lengths.major);
    if (minors) {
        if (!SaveValueGridSettings(dialog, kPartGridTick4, kMinorGrid, 0) ||
            !SaveValueTicksValues(dialog, kPartGridTick6, kMinorPopup))
            return StoreFailed(snapshot, stc_shownStatus);
        SaveTickLength(dialog, kMinorLength, &lengths.minor);
    } else {
        // The interval, first tick and automatic flag live in the axis record, so that record is
        // written in this branch alone. Its flag word keeps the bits other than the automatic one.
        SaveNTicksCounter(dialog, kInterval, axis.get());
        SaveNthTickCounter(dialog, kFirstTick, axis.get());
        axis->flags = Value(dialog, kAuto) ? (axis->flags | kAxisFlagAutoInterval) : (axis->flags & ~kAxisFlagAutoInterval);
        if (SetFormatIfChanged(int16_t(-kPartAxis), gl_currentOrientation, 0, axis.get(), sizeof *axis) > 0)
            return StoreFailed(snapshot, stc_shownStatus);
    }
    // Comes after the branch so that a single write covers the minor length as well as the major.
    if (SetFormatIfChanged(int16_t(-kPartTickLength), gl_currentOrientation, 0, &lengths, sizeof lengths) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    // The status is dropped only when the dialog's changed field is 0; otherwise it stays set for
    // RunOptionDialog, which was given its address.
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

// The controls keep their references to the dialog, which closes with them.
void DisposeValueTickGridsDialog(DialogDataHandle)
{
    // The test allows this to run when the menu is already gone, as after a failed opening that
    // has cleaned up.
    if (GetMenuHandle(kTickMenu))
        RemoveUserItemMenu(kTickMenu);
}

int16_t ValueTicksGridsDialog(int16_t axis, int16_t level, DocWindow window)
{
    // The dialog's procedures take no axis argument and read this global instead, so it has to be
    // set before RunOptionDialog and stay unchanged while the dialog is open.
    gl_currentOrientation = axis;
    // A status left from the previous dialog would otherwise be taken for this one's.
    stc_shownStatus = 0;
    stc_currentChartWindow = window;
    gl_currentLevel = level;   // the title lookup reads it
    const int16_t title = FindTitleIndex(axis, window, kAxisDialogTicksGrids);
    return RunOptionDialog(InitValueTicksGridsDialog, SaveValueTicksGridsDialog, DisposeValueTickGridsDialog,
                           kTicksGridsDialog, level, window, title, &stc_shownStatus);
}
