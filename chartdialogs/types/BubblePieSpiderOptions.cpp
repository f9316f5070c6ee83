// BubblePieSpiderOptions.cpp - the options of bubble charts (how values size the bubbles and how the size
// legend looks), of multiple pie charts (the grid of pies, their titles and sizes, and the pie options all
// pies share) and of spider charts (the spokes, which pieces are built, missing values, label distances).
#include "chartdialogs/types/TypeOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/MultiPies.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// The three dialogs share this item number for their Show button. The Save procedures treat it
// like item 1: both store, while other items go through OtherItemEnds.
constexpr int16_t kShow = 3;

// RunEntry sets this before the dialog runs, because the Show handlers are given no window and
// take it from here.
DocWindow stc_currentChartWindow = 0;
// The status of what Show has put on the chart. RunEntry clears it and hands its address to
// RunOptionDialog, the Show handlers hand it to OptionShowClick, and the Save procedures pass its
// value on when they restore or fail.
int16_t stc_shownStatus = 0;

// An item the dialog does not have is skipped, so a click handler can be set without checking for
// it first.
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

void Off(DialogDataHandle dialog, std::initializer_list<int16_t> items)
{
    for (int16_t n : items)
        SetItemValue(dialog, n, 0);
}

bool On(DialogDataHandle dialog, int16_t n) { return ItemValueOf(dialog, n) != 0; }

// A pop-up of the values 1 to 3: a stored value outside them shows as the nearest and, untouched, is kept.
void InitChoice(DialogDataHandle dialog, int16_t item, int16_t stored)
{
    SetItemValue(dialog, item, int16_t(std::clamp<int>(stored, 1, 3)));
}

// Compares the pop-up with what InitChoice showed, not with the stored value. A stored 0 shows as
// 1: if the pop-up still reads 1 the result is 0 and nothing is marked, but if it reads 2 the
// result is 2 and the dialog counts as changed.
int16_t ChoiceOr(DialogDataHandle dialog, int16_t item, int16_t stored)
{
    const int16_t shown = int16_t(std::clamp<int>(stored, 1, 3));
    const int16_t now = ItemValueOf(dialog, item);
    if (now == shown)
        return stored;
    (**dialog).changed = 1;
    return now;
}

// Stores theGeneral as it stands in memory, so callers change its flags first and put their copy
// back if this returns false. A format result above 0 means failure, here as elsewhere in these
// dialogs.
bool WriteGeneral()
{
    GeneralRec general = theGeneral;
    return SetFormatIfChanged(kPartGeneral, 0, 0, &general, sizeof general) <= 0;
}

// Everything the dialog procedures read from globals has to be in place before RunOptionDialog:
// the Init procedures look at gl_currentLevel to decide whether Show is hidden, and the Show
// handlers use the window and the cleared status.
int16_t RunEntry(DialogInitProc* init, DialogSaveProc* save, DialogDisposeProc* dispose, int16_t id, int16_t level,
                 DocWindow window, int16_t title)
{
    gl_currentLevel = level;
    stc_currentChartWindow = window;
    gl_currentChartWindow = window;
    stc_shownStatus = 0;
    if (SelectedChartType(window, level))
        CurrentChartOverlay();   // the series count the automatic multi-pie length is taken from
    return RunOptionDialog(init, save, dispose, id, level, window, title, &stc_shownStatus);
}

// ---- Bubbles ('DLGI' 3001) ----

constexpr int16_t kBubbleDataOnly = 5, kBubbleSizeRule = 6, kCompanionA = 7, kHorizontal = 9, kVertical = 10;
constexpr int16_t kScaleAxis = 11, kSamples = 12, kCompanionB = 13, kLabelsRight = 14, kLabelsLeft = 15;
constexpr int16_t kSampleAlign = 16, kNoLegend = 17, kFitted = 19, kBubbleClip = 20, kBubbleSwitch = 21;
// Three of these bits each stand for a pair of radio buttons, and a clear bit means the partner:
// vertical for 0x1, the scale axis for 0x2, labels on the left for 0x4.
constexpr uint32_t kLegendHorizontal = 0x1, kLegendSamples = 0x2, kLegendLabelsRight = 0x4, kLegendAlign = 0x8;
constexpr uint32_t kLegendNone = 0x10, kLegendFitted = 0x20;

// The items that go dead when no legend is chosen. The sample alignment box is left out because it
// is live with samples alone, so each handler sets it separately.
const std::initializer_list<int16_t> kLayoutItems = {kLabelsLeft, kLabelsRight, kCompanionB, kHorizontal,
                                                     kVertical,   kCompanionA,  kFitted};

// The two-button radio group shared by all three dialogs. The clicked item is set to 1 outright,
// so clicking the button that is already on leaves it on and the pair cannot end up with both off.
int16_t BubbleRadio(DialogDataHandle dialog, int16_t item, ClickRec* click, int16_t partner)
{
    if (GenericButtonClick(dialog, item, click)) {
        SetItemValue(dialog, item, 1);
        SetItemValue(dialog, partner, 0);
    }
    return 1;
}

int16_t BubbleOptionsHorizontalClick(DialogDataHandle d, int16_t i, ClickRec* c) { return BubbleRadio(d, i, c, kVertical); }
int16_t BubbleOptionsVerticalClick(DialogDataHandle d, int16_t i, ClickRec* c) { return BubbleRadio(d, i, c, kHorizontal); }
int16_t BORTClick(DialogDataHandle d, int16_t i, ClickRec* c) { return BubbleRadio(d, i, c, kLabelsLeft); }
int16_t BOLBClick(DialogDataHandle d, int16_t i, ClickRec* c) { return BubbleRadio(d, i, c, kLabelsRight); }

// One of three handlers that together form a radio group of scale axis, samples and no legend.
// Each switches the other two off and sets which items are live, so a fourth choice would have to
// be added to all three.
int16_t BubbleOptionsAxisClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click)) {
        SetItemValue(dialog, item, 1);
        Off(dialog, {kSamples, kNoLegend});
        Live(dialog, kLayoutItems, true);
        SetItemLive(dialog, kSampleAlign, false);
    }
    return 1;
}

int16_t BubbleOptionsSampleClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click)) {
        SetItemValue(dialog, item, 1);
        Off(dialog, {kScaleAxis, kNoLegend});
        // Choosing samples also turns this box on. It stays live, so the user can switch it off
        // again afterwards; opening the dialog shows the stored bit instead.
        SetItemValue(dialog, kFitted, 1);
        Live(dialog, kLayoutItems, true);
        SetItemLive(dialog, kSampleAlign, true);
    }
    return 1;
}

int16_t BONoneClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click)) {
        SetItemValue(dialog, item, 1);
        Off(dialog, {kSamples, kScaleAxis});
        // The layout items go dead but keep their values, so going back to a legend finds the
        // earlier direction and label side still set.
        Live(dialog, kLayoutItems, false);
        SetItemLive(dialog, kSampleAlign, false);
    }
    return 1;
}

// Show is given the same Save procedure that OK uses, which is why that procedure accepts kShow as
// well as item 1.
int16_t BubbleOptionsShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_currentChartWindow, &stc_shownStatus, SaveBubbleOptionsDialog, 0);
}

void InitBubbleItems(DialogDataHandle dialog, const BubbleOptionsRec& bubbles)
{
    const int32_t flags = int32_t(bubbles.legendFlags);
    GenericCheckboxInit(dialog, kBubbleDataOnly, int32_t(theGeneral.flags), int32_t(kGeneralFlagDataOnly));
    GenericCheckboxInit(dialog, kSampleAlign, flags, kLegendAlign);
    GenericCheckboxInit(dialog, kFitted, flags, kLegendFitted);
    InitChoice(dialog, kBubbleSizeRule, bubbles.sizeMethod);
    // The no-legend bit wins over the samples bit. Flags of 0x12 hold both, and the dialog then
    // shows no legend on with samples and scale axis off.
    const bool horizontal = flags & kLegendHorizontal, samples = flags & kLegendSamples;
    const bool right = flags & kLegendLabelsRight, none = flags & kLegendNone;
    SetItemValue(dialog, kHorizontal, horizontal);
    SetItemValue(dialog, kVertical, !horizontal);
    SetItemValue(dialog, kSamples, samples && !none);
    SetItemValue(dialog, kScaleAxis, !samples && !none);
    SetItemValue(dialog, kNoLegend, none);
    SetItemValue(dialog, kLabelsRight, right);
    SetItemValue(dialog, kLabelsLeft, !right);
    if (none) {
        Live(dialog, kLayoutItems, false);
        SetItemLive(dialog, kSampleAlign, false);
    } else if (!samples) {
        SetItemLive(dialog, kSampleAlign, false);
    }
    GenericCheckboxInit(dialog, kBubbleClip, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
}

// Changes the caller's record and also theGeneral in memory, and stores neither. The caller must
// therefore copy theGeneral beforehand to be able to undo a failed store.
void SaveBubbleOptions(DialogDataHandle dialog, BubbleOptionsRec* bubbles)
{
    uint32_t flags = theGeneral.flags;
    FlagFromBox(dialog, kBubbleDataOnly, &flags, kGeneralFlagDataOnly);
    FlagFromBox(dialog, kBubbleClip, &flags, kGeneralFlagClipBroken);
    theGeneral.flags = flags;
    bubbles->sizeMethod = ChoiceOr(dialog, kBubbleSizeRule, bubbles->sizeMethod);
    uint32_t legend = bubbles->legendFlags;
    // The last argument reverses the box: the bit is set while the box is off. With vertical,
    // labels on the left and no legend chosen and the other legend boxes off, 0x1 is cleared, the
    // scale axis being off sets 0x2, and 0x10 is added, giving 0x12.
    FlagFromBox(dialog, kVertical, &legend, kLegendHorizontal, true);
    FlagFromBox(dialog, kScaleAxis, &legend, kLegendSamples, true);   // no size legend keeps 0x2 with 0x10
    FlagFromBox(dialog, kNoLegend, &legend, kLegendNone);
    FlagFromBox(dialog, kLabelsRight, &legend, kLegendLabelsRight);
    FlagFromBox(dialog, kSampleAlign, &legend, kLegendAlign);
    FlagFromBox(dialog, kFitted, &legend, kLegendFitted);
    bubbles->legendFlags = legend;
    // Has to follow the assignment of legendFlags, since it reads the new direction from the
    // record.
    AdjustAxisPosition(bubbles);
}

// ---- Multiple pies ('DLGI' 3000) ----

constexpr int16_t kMultiAngle = 5, kMultiDataOnly = 6, kTitlePlacement = 7, kAutoSuper = 8, kAutoTargets = 9;
constexpr int16_t kByRows = 10, kByColumns = 11, kAutoLength = 12, kLength = 13, kSizeMode = 14, kHideBorders = 16;
constexpr uint32_t kMultiByRows = 0x1, kMultiAutoTargets = 0x2, kMultiAutoSuper = 0x4, kMultiAutoLength = 0x8;
constexpr int16_t kPieHideBorders = 0x4;
constexpr double kMaxLength = 32767;   // the record's count is 16 bits

int16_t MultiPieOptionsRowsButtonClick(DialogDataHandle d, int16_t i, ClickRec* c) { return BubbleRadio(d, i, c, kByColumns); }
int16_t MultiPieOptionsColumnsButtonClick(DialogDataHandle d, int16_t i, ClickRec* c) { return BubbleRadio(d, i, c, kByRows); }

// To be called after every change of the automatic length box, because it reads the box as it
// stands. Init, the counter handlers and the box's own handler all do so.
void LengthGroupLive(DialogDataHandle dialog)
{
    EnableDisableCheckBox(dialog, kAutoLength, On(dialog, kAutoLength) ? 0 : 1);
}

// Stepping the counter means the user wants a length of their own, so an accepted click switches
// the automatic length off. A click that is not accepted leaves the box as it was.
int16_t MultiPieOptionsLengthCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (CounterClick(dialog, item, click)) {
        SetItemValue(dialog, kAutoLength, 0);
        LengthGroupLive(dialog);
    }
    return 1;
}

int16_t MultiPieOptionsLengthKeyAfter(DialogDataHandle dialog, int16_t)
{
    SetItemValue(dialog, kAutoLength, 0);   // a typed length ends the automatic one
    LengthGroupLive(dialog);
    return 0;
}

// Turning the box on works out the length straight away and shows it in the counter. Turning it
// off computes nothing and leaves the length shown.
int16_t MultiPieOptionsAutoLengthClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    if (On(dialog, item)) {
        // The record is read afresh instead of being filled from the dialog, so writing it does
        // not store choices in other items that the user has not yet confirmed.
        MultiPieOptionsRec multi{};
        if (GetFormat(kPartMultiPieOptions, 0, 0, &multi, sizeof multi) <= 0) {
            MultiPieSetAutoLength(&multi);
            // Written at once (the dialog's Cancel takes it back with the rest).
            if (SetFormat(kPartMultiPieOptions, 0, 0, &multi, sizeof multi) <= 0) {
                const double length = multi.gridLength;
                SetCounterValue(dialog, kLength, &length);
                MarkCounterEdited(dialog, kLength);
            }
        }
    }
    // Runs even when the record could not be read or written, because the box itself has changed
    // by then.
    LengthGroupLive(dialog);
    return 1;
}

int16_t MultiPieOptionsShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_currentChartWindow, &stc_shownStatus, SaveMultiPieOptionsDialog, 0);
}

// ---- Spiders ('DLGI' 3004) ----

constexpr int16_t kSpiderDataOnly = 5, kClockwise = 8, kCounterclockwise = 9, kStartAngle = 10, kArrows = 12;
constexpr int16_t kMarkLength = 13, kLabelDistance = 15, kShareFormat = 17, kLabels = 18, kCategoryGrid = 20;
constexpr int16_t kMajorGrid = 21, kMinorGrid = 22, kFilled = 23, kOutlines = 24, kAxes = 25, kSymbols = 26;
constexpr int16_t kBackground = 27, kPinched = 28;
constexpr double kMaxPoints = 32768;

// The option bits of the spider record by box: reversed boxes are on while their bit is clear.
struct SpiderBox {
    int16_t item;
    uint16_t bit;
    // True where the bit means that the piece is left out.
    bool reversed;
};
// Init and Save both walk this table, so a box added here is shown and stored without further
// code. Bit 0x2 is missing because it is the direction, which a pair of radio buttons handles. The
// data only, symbols and background boxes belong to the general flags instead.
constexpr SpiderBox kSpiderBoxes[] = {
    {kArrows, 0x1, false},       {kShareFormat, 0x4, false}, {kLabels, 0x8, true},   {kCategoryGrid, 0x10, false},
    {kMajorGrid, 0x20, false},   {kFilled, 0x40, true},      {kOutlines, 0x80, true}, {kMinorGrid, 0x100, false},
    {kAxes, 0x200, true},        {kPinched, 0x400, true},
};
// Used in both directions: data only switches these items off, and Init gives each of them
// SpiderPieceClick, which switches data only off. An item added here gets both halves of that
// rule.
const std::initializer_list<int16_t> kDataOnlyClears = {kArrows, kLabels, kBackground, kAxes, kMinorGrid, kMajorGrid,
                                                        kCategoryGrid};

int16_t SpiderOptionsCWClick(DialogDataHandle d, int16_t i, ClickRec* c) { return BubbleRadio(d, i, c, kCounterclockwise); }
int16_t SpiderOptionsCCWClick(DialogDataHandle d, int16_t i, ClickRec* c) { return BubbleRadio(d, i, c, kClockwise); }

// Goes by the box's value after the click, not by the click's result. Switching data only off
// again does not bring back the pieces it cleared.
int16_t SpiderShowDataOnlyClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    if (On(dialog, item))
        Off(dialog, kDataOnlyClears);
    return 1;
}

// Arrows, labels, background, axes and the grids: turned on, data only goes off.
int16_t SpiderPieceClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    if (On(dialog, item))
        SetItemValue(dialog, kSpiderDataOnly, 0);
    return 1;
}

// A length typed is the user's even where it reads as the whole points shown (5 over a stored 1400).
int16_t SpiderLengthTyped(DialogDataHandle dialog, int16_t item)
{
    // Without this mark PointsOr would take the counter as untouched and return the stored length,
    // dropping what was typed.
    MarkCounterEdited(dialog, item);
    return 0;
}

int16_t SpiderOptionsShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_currentChartWindow, &stc_shownStatus, SaveSpiderOptionsDialog, 0);
}

// A length in whole points: an untouched counter keeps the stored 1/256 points.
int32_t PointsOr(DialogDataHandle dialog, int16_t item, int32_t stored)
{
    // The counter shows stored >> 8, so a stored 1400 reads as 5. Left alone it stays 1400;
    // writing back the number shown would turn it into 5 * 256 = 1280 merely by opening the dialog
    // and pressing OK.
    if (!CounterEdited(dialog, item))
        return stored;
    double value = 0;
    GetCounterValue(dialog, item, &value);
    // Fractions finer than 1/256 point are cut off: 5.3 gives 1356.8 and is stored as 1356. The
    // counter's top value of 32768 gives 8388608, well inside 32 bits.
    return int32_t(std::trunc(value * 256));
}

// How the dialogs end without storing. The chart format must still be put back, because Show or
// the automatic pie length may already have written to it. The result is 1, unlike the 0 returned
// when a counter is refused.
int16_t OtherItemEnds(Handle snapshot)
{
    RestoreOldChartFormat(snapshot, stc_shownStatus);
    return 1;
}

}  // namespace

// Turns the legend's axis line by a quarter about its centre when the direction bit no longer
// matches it. A line from left 100 to right 200 at height 50 becomes, once vertical is chosen, a
// line from top 0 to bottom 100 at 150.
void AdjustAxisPosition(BubbleOptionsRec* bubbles)
{
    LargeRectRec& line = bubbles->legendAxisLine;
    const bool horizontal = (bubbles->legendFlags & kLegendHorizontal) != 0;
    // A line that already lies the right way is kept, so saving several times, as Show followed by
    // OK does, does not turn it back and forth.
    if ((horizontal && line.top == line.bottom) || (!horizontal && line.left == line.right))
        return;
    // All four values are taken before the first edge is overwritten, since each edge is needed
    // for the new ones. Integer halves shorten an odd length by one: a width of 101 becomes a
    // height of 100.
    const int32_t halfWidth = (line.right - line.left) / 2, halfHeight = (line.bottom - line.top) / 2;
    const int32_t centreX = (line.left + line.right) / 2, centreY = (line.top + line.bottom) / 2;
    line.top = centreY - halfWidth;
    line.bottom = centreY + halfWidth;
    line.left = centreX - halfHeight;
    line.right = centreX + halfHeight;
}

// A record that cannot be read ends this with 0 before any item has been touched.
int16_t InitBubbleOptionsDialog(DialogDataHandle dialog)
{
    BubbleOptionsRec bubbles{};
    if (GetFormat(kPartBubbleOptions, 0, 0, &bubbles, sizeof bubbles) > 0)
        return 0;
    SetProc(dialog, kShow, BubbleOptionsShowButtonClick);
    SetProc(dialog, kHorizontal, BubbleOptionsHorizontalClick);
    SetProc(dialog, kVertical, BubbleOptionsVerticalClick);
    SetProc(dialog, kScaleAxis, BubbleOptionsAxisClick);
    SetProc(dialog, kSamples, BubbleOptionsSampleClick);
    SetProc(dialog, kLabelsRight, BORTClick);
    SetProc(dialog, kLabelsLeft, BOLBClick);
    SetProc(dialog, kNoLegend, BONoneClick);
    InitBubbleItems(dialog, bubbles);
    // In a nested dialog the Show button is hidden; the spider and multiple pie dialogs do the
    // same.
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    return InitAxesSwitch(dialog, kBubbleSwitch) ? 1 : 0;
}

// Handles OK, Show and every other ending. It works in stages: refuse bad counters, read the
// record, apply the items, store, and only then save the axes switch. The snapshot serves to put
// the format back on the endings that store nothing and on failure.
int16_t SaveBubbleOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow)
        return OtherItemEnds(snapshot);
    // Comes before anything is read or changed, so a refused counter leaves the format and
    // theGeneral alone.
    if (!CheckAllCounters(dialog))
        return 0;
    // Read again and not kept from Init, so that fields without an item in the dialog, and
    // anything written since, are carried through the store.
    BubbleOptionsRec bubbles{};
    if (GetFormat(kPartBubbleOptions, 0, 0, &bubbles, sizeof bubbles) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    // Must be copied before SaveBubbleOptions, which edits the flags of theGeneral directly.
    const GeneralRec before = theGeneral;
    SaveBubbleOptions(dialog, &bubbles);
    // The general record is not tried once the bubble record has failed. On either failure the
    // copy goes back first, so the flags in memory do not keep choices that were not stored.
    if (SetFormatIfChanged(kPartBubbleOptions, 0, 0, &bubbles, sizeof bubbles) > 0 || !WriteGeneral()) {
        theGeneral = before;
        return StoreFailed(snapshot, stc_shownStatus);
    }
    // With nothing changed in the dialog there is nothing shown that would need taking back, so
    // the status is cleared.
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    if (!SaveAxesSwitch(dialog, kBubbleSwitch, 0))
        return StoreFailed(snapshot, stc_shownStatus);
    return 1;
}

// Nothing to release: the record lives on the stack of Init and Save. RunEntry still takes a
// dispose procedure, so an empty one is supplied.
void DisposeBubbleOptionsDialog(DialogDataHandle) {}

// Works on two records, the grid of pies and the pie options they share, and both must be readable
// before any item is set.
int16_t InitMultiPieOptionsDialog(DialogDataHandle dialog)
{
    MultiPieOptionsRec multi{};
    PieOptionsRec pie{};
    if (GetFormat(kPartMultiPieOptions, 0, 0, &multi, sizeof multi) > 0 ||
        GetFormat(kPartPieOptions, 0, 0, &pie, sizeof pie) > 0)
        return 0;
    SetProc(dialog, kShow, MultiPieOptionsShowButtonClick);
    SetProc(dialog, kByRows, MultiPieOptionsRowsButtonClick);
    SetProc(dialog, kByColumns, MultiPieOptionsColumnsButtonClick);
    SetProc(dialog, kAutoLength, MultiPieOptionsAutoLengthClick);
    SetProc(dialog, kLength, MultiPieOptionsLengthCounterClick);
    // Typing in the length field does not pass through the click handler, so it needs a handler of
    // its own to end the automatic length.
    DialogItem(dialog, kLength)->keyProc = ProcedureID(MultiPieOptionsLengthKeyAfter);
    InitCounterItem(dialog, kMultiAngle, pie.referenceAngle.value, -360, 360, 10);
    GenericCheckboxInit(dialog, kMultiDataOnly, int32_t(theGeneral.flags), int32_t(kGeneralFlagDataOnly));
    InitChoice(dialog, kTitlePlacement, multi.titlePosition);
    GenericCheckboxInit(dialog, kAutoSuper, int32_t(multi.flags), int32_t(kMultiAutoSuper));
    GenericCheckboxInit(dialog, kAutoTargets, int32_t(multi.flags), int32_t(kMultiAutoTargets));
    SetItemValue(dialog, kByRows, (multi.flags & kMultiByRows) ? 1 : 0);
    SetItemValue(dialog, kByColumns, (multi.flags & kMultiByRows) ? 0 : 1);
    GenericCheckboxInit(dialog, kAutoLength, int32_t(multi.flags), int32_t(kMultiAutoLength));
    InitCounterItem(dialog, kLength, multi.gridLength, 1, kMaxLength, 1);
    InitChoice(dialog, kSizeMode, multi.sizeMode);
    GenericCheckboxInit(dialog, kHideBorders, pie.options, kPieHideBorders);
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    // Has to come after the automatic length box has its value, because it reads that box.
    LengthGroupLive(dialog);
    return 1;
}

// Follows the same stages as the bubble dialog but stores three records in turn: grid, general and
// pie. A failure at any of them puts back theGeneral and hands the snapshot to StoreFailed, since
// the earlier ones may already be written.
int16_t SaveMultiPieOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow)
        return OtherItemEnds(snapshot);
    if (!CheckAllCounters(dialog))
        return 0;
    MultiPieOptionsRec multi{};
    PieOptionsRec pie{};
    if (GetFormat(kPartMultiPieOptions, 0, 0, &multi, sizeof multi) > 0 ||
        GetFormat(kPartPieOptions, 0, 0, &pie, sizeof pie) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    const GeneralRec before = theGeneral;
    uint32_t flags = theGeneral.flags;
    FlagFromBox(dialog, kMultiDataOnly, &flags, kGeneralFlagDataOnly);
    theGeneral.flags = flags;
    multi.titlePosition = ChoiceOr(dialog, kTitlePlacement, multi.titlePosition);
    uint32_t options = multi.flags;
    FlagFromBox(dialog, kAutoSuper, &options, kMultiAutoSuper);
    FlagFromBox(dialog, kAutoTargets, &options, kMultiAutoTargets);
    FlagFromBox(dialog, kByRows, &options, kMultiByRows);
    FlagFromBox(dialog, kAutoLength, &options, kMultiAutoLength);
    multi.flags = options;
    multi.sizeMode = ChoiceOr(dialog, kSizeMode, multi.sizeMode);
    // Cut to a whole number and then limited before the conversion, as the field has 16 bits: 2.7
    // becomes 2, 0 becomes 1 and 40000 becomes 32767.
    multi.gridLength = int16_t(std::clamp(std::trunc(CounterOr(dialog, kLength, multi.gridLength)), 1.0, kMaxLength));
    pie.referenceAngle.value = CounterOr(dialog, kMultiAngle, pie.referenceAngle.value);
    // The bit is flipped only where box and record disagree, which leaves the other pie options
    // alone. The change has to be marked by hand here, because no helper does it for this field.
    if (On(dialog, kHideBorders) != ((pie.options & kPieHideBorders) != 0)) {
        pie.options = int16_t(pie.options ^ kPieHideBorders);
        (**dialog).changed = 1;
    }
    if (SetFormatIfChanged(kPartMultiPieOptions, 0, 0, &multi, sizeof multi) > 0 || !WriteGeneral() ||
        SetFormatIfChanged(kPartPieOptions, 0, 0, &pie, sizeof pie) > 0) {
        theGeneral = before;
        return StoreFailed(snapshot, stc_shownStatus);
    }
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeMultiPieOptionsDialog(DialogDataHandle) {}

int16_t InitSpiderOptionsDialog(DialogDataHandle dialog)
{
    SpiderOptionsRec spider{};
    if (GetFormat(kPartSpiderOptions, 0, 0, &spider, sizeof spider) > 0)
        return 0;
    SetProc(dialog, kShow, SpiderOptionsShowButtonClick);
    SetProc(dialog, kSpiderDataOnly, SpiderShowDataOnlyClick);
    SetProc(dialog, kClockwise, SpiderOptionsCWClick);
    SetProc(dialog, kCounterclockwise, SpiderOptionsCCWClick);
    for (int16_t n : kDataOnlyClears)
        SetProc(dialog, n, SpiderPieceClick);
    // The two lengths are held in 1/256 points but shown in whole points, so typing has to be
    // recorded as an edit.
    for (int16_t n : {kMarkLength, kLabelDistance})
        DialogItem(dialog, n)->keyProc = ProcedureID(SpiderLengthTyped);
    InitCounterItem(dialog, kStartAngle, spider.startAngle.value, -360, 360, 10);
    InitCounterItem(dialog, kMarkLength, spider.groupTickHalfLength >> 8, 0, kMaxPoints, 1);
    InitCounterItem(dialog, kLabelDistance, spider.labelGap >> 8, 0, kMaxPoints, 1);
    // Taken as unsigned so that a record with its top bit set does not spread that bit through the
    // upper half of the wider word. Save does the same.
    const int32_t bits = uint16_t(spider.flags);
    SetItemValue(dialog, kClockwise, (bits & 0x2) ? 0 : 1);
    SetItemValue(dialog, kCounterclockwise, (bits & 0x2) ? 1 : 0);
    // Comparing with reversed flips the sense where needed. With flags 0x41, arrows (0x1, not
    // reversed) are on and filled (0x40, reversed) is off.
    for (const SpiderBox& box : kSpiderBoxes)
        SetItemValue(dialog, box.item, ((bits & box.bit) != 0) != box.reversed);
    GenericCheckboxInit(dialog, kSpiderDataOnly, int32_t(theGeneral.flags), int32_t(kGeneralFlagDataOnly));
    ReverseGenericCheckboxInit(dialog, kSymbols, int32_t(theGeneral.flags), int32_t(kGeneralFlagNoSymbols));
    GenericCheckboxInit(dialog, kBackground, int32_t(theGeneral.flags), int32_t(kGeneralFlagShowBack));
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    return 1;
}

// Stores the spider record and the general flags. Bits of the spider flags that have neither a
// table row nor the direction buttons are carried over from the record just read.
int16_t SaveSpiderOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow)
        return OtherItemEnds(snapshot);
    if (!CheckAllCounters(dialog))
        return 0;
    SpiderOptionsRec spider{};
    if (GetFormat(kPartSpiderOptions, 0, 0, &spider, sizeof spider) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    uint32_t bits = uint16_t(spider.flags);
    FlagFromBox(dialog, kCounterclockwise, &bits, 0x2);
    for (const SpiderBox& box : kSpiderBoxes)
        FlagFromBox(dialog, box.item, &bits, box.bit, box.reversed);
    spider.flags = int16_t(bits);
    spider.startAngle.value = CounterOr(dialog, kStartAngle, spider.startAngle.value);
    spider.groupTickHalfLength = PointsOr(dialog, kMarkLength, spider.groupTickHalfLength);
    spider.labelGap = PointsOr(dialog, kLabelDistance, spider.labelGap);
    // The copy can wait until here because the lines above change just the local spider record.
    const GeneralRec before = theGeneral;
    uint32_t flags = theGeneral.flags;
    FlagFromBox(dialog, kSpiderDataOnly, &flags, kGeneralFlagDataOnly);
    FlagFromBox(dialog, kSymbols, &flags, kGeneralFlagNoSymbols, true);
    FlagFromBox(dialog, kBackground, &flags, kGeneralFlagShowBack);
    theGeneral.flags = flags;
    if (SetFormatIfChanged(kPartSpiderOptions, 0, 0, &spider, sizeof spider) > 0 || !WriteGeneral()) {
        theGeneral = before;
        return StoreFailed(snapshot, stc_shownStatus);
    }
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeSpiderOptionsDialog(DialogDataHandle) {}

// The three entry functions differ in their procedures, dialog and title; the shared state is set
// up by RunEntry, so a dialog started around it would find the globals of the previous one.
int16_t BubbleOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    return RunEntry(InitBubbleOptionsDialog, SaveBubbleOptionsDialog, DisposeBubbleOptionsDialog, kBubbleOptionsDialog,
                    level, window, 91);
}

int16_t MultiPieOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    return RunEntry(InitMultiPieOptionsDialog, SaveMultiPieOptionsDialog, DisposeMultiPieOptionsDialog,
                    kMultiPieOptionsDialog, level, window, 85);
}

int16_t SpiderOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    return RunEntry(InitSpiderOptionsDialog, SaveSpiderOptionsDialog, DisposeSpiderOptionsDialog,
                    kSpiderOptionsDialog, level, window, 97);
}
