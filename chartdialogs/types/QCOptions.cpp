// QCOptions.cpp - the options of the quality-control charts (X-bar, range, p and u charts): the statistic
// a chart of two plots, symbols, data only, frame, clipping, switched axes, how the control lines are
// labelled, and the five control lines, the centre line alone and the two pairs around it, each pair as a
// multiple of the spread or as values typed. The settings live in the options record (part 316) and in
// flags of the chart's general record.
#include "chartdialogs/types/TypeOptions.h"

#include "chart/derived/QCStatistics.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/Overlay.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/resources/StringResources.h"

#include <cmath>
#include <initializer_list>

namespace {

// Moves the settings of quality-control charts between the dialog, the options record and the
// general record. QCChartOptionsDialog runs it through RunTypeOptionDialog with stc_qc as shared
// state, and Show calls the same save procedure as OK. Init takes down what each item showed at
// opening; save compares against that, so many settings the user left alone keep their stored form
// even where the dialog could not show it exactly. The two pairs of control lines go through the
// same code, told apart by a LinePair.
constexpr int16_t kShow = 3, kStatistic = 5, kSymbols = 6, kDataOnly = 7, kFrame = 8, kClip = 9, kAxesSwitch = 10,
                  kLabelsOnLines = 12, kLabelsInLegend = 13, kNoLabels = 14, kValuesInLabels = 15, kCentreLine = 16,
                  kOuterLines = 18, kOuterMultiple = 19, kOuterValues = 20, kOuterFactor = 21, kOuterUpper = 22,
                  kOuterLower = 23, kInnerLines = 25, kInnerMultiple = 26, kInnerValues = 27, kInnerFactor = 28,
                  kInnerUpper = 29, kInnerLower = 30, kNegativeAllowed = 31;
constexpr int16_t kStatisticMenu = 143, kStatisticNames = 8009, kQCTitle = 127;
constexpr uint32_t kQCSymbols = 0x200, kQCValuesInLabels = 0x800, kQCLabelsInLegend = 0x1000;
// Bits of a single line's lineFlags, apart from the kQC bits above, which belong to the qcFlags of
// the whole record.
constexpr uint32_t kLineDrawn = 0x1, kLineMultiple = 0x2, kLineLabelled = 0x4, kLineValueInLabel = 0x8;

// The two pairs of lines: the items that edit them and the lines they stand for.
struct LinePair {
    // The first six are dialog item numbers, the two below are indexes into the record's lines
    // array.
    int16_t drawn, multiple, values, factor, upperValue, lowerValue;
    int16_t upperLine, lowerLine;
};
constexpr LinePair kOuter{kOuterLines, kOuterMultiple, kOuterValues, kOuterFactor, kOuterUpper, kOuterLower,
                          kQCUpperLine1, kQCLowerLine2};
constexpr LinePair kInner{kInnerLines, kInnerMultiple, kInnerValues, kInnerFactor, kInnerUpper, kInnerLower,
                          kQCUpperLine2, kQCLowerLine1};

OptionDialogState stc_qc;
// What the dialog opened with: what the user leaves alone is written back as it was stored.
QCOptionsRec stc_stored{};
int16_t stc_statisticShown = 0;
// Indexed by dialog item number. The highest item is 31, so 32 entries just suffice; an item
// numbered 32 or more needs larger arrays here and a longer loop in init.
int16_t stc_boxesWere[32] = {};
double stc_countersWere[32] = {};

bool On(DialogDataHandle dialog, int16_t n) { return ItemValueOf(dialog, n) != 0; }

// An item that the dialog does not have is passed over.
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

// Compares with the value at opening, so a box clicked on and off again counts as untouched. The
// item number must be below 32.
bool Touched(DialogDataHandle dialog, int16_t n) { return ItemValueOf(dialog, n) != stc_boxesWere[n]; }

// A counter showing a stored line value: not a number, or not above 0 where no negative value may stand,
// shows as 0 (a multiple of 0 stays below its minimum, so the first OK asks for a valid one).
void InitLineCounter(DialogDataHandle dialog, int16_t item, double stored, double minimum, bool negativeAllowed)
{
    double shown = stored;
    // With negative values not allowed, a stored -2.5 shows as 0; with them allowed it shows as it
    // is. Infinities and NaN show as 0 either way.
    if (!std::isfinite(shown) || (shown <= 0 && !negativeAllowed))
        shown = 0;
    CounterRec description{};
    description.value = shown;
    description.minimum = minimum;
    description.maximum = 1e300;
    // Multiples step by 0.5 up to 9, line values by 1 with a practically open top.
    description.increment = item == kOuterFactor || item == kInnerFactor ? 0.5 : 1;
    if (item == kOuterFactor || item == kInnerFactor)
        description.maximum = 9;
    InitCounter(dialog, item, &description);
    // Remembers the shown value and not the stored one, since LineCounter compares it with what
    // the counter holds later.
    stc_countersWere[item] = shown;
}

// The counter's value, or the stored one while the counter shows, untouched, what it opened with.
double LineCounter(DialogDataHandle dialog, int16_t item, double stored)
{
    double value = 0;
    GetCounterValue(dialog, item, &value);
    // Both tests are needed. A line stored as -2.5 but shown as 0 comes back as -2.5 while
    // untouched. A counter whose value moved without being marked as edited, for instance when it
    // was put back within its range, differs from its opening value and is taken.
    if (!CounterEdited(dialog, item) && value == stc_countersWere[item])
        return stored;
    return value;
}

// A pair that is not drawn has all its other items dimmed. A drawn one has both radio buttons
// live, and then either the factor or the two values, whichever the multiple button selects.
void PairLive(DialogDataHandle dialog, const LinePair& pair)
{
    const bool drawn = On(dialog, pair.drawn);
    Live(dialog, {pair.multiple, pair.values}, drawn);
    const bool multiple = On(dialog, pair.multiple);
    SetItemLive(dialog, pair.factor, drawn && multiple);
    Live(dialog, {pair.upperValue, pair.lowerValue}, drawn && !multiple);
}

void InitPair(DialogDataHandle dialog, const LinePair& pair, const QCOptionsRec& options)
{
    const QCLineRec& upper = options.lines[pair.upperLine];
    // The lower line supplies only its value: whether the pair is drawn, whether it uses a
    // multiple, and the multiple shown all come from the upper line.
    const QCLineRec& lower = options.lines[pair.lowerLine];
    const bool negative = (options.qcFlags & kQCAllowNonPositive) != 0;
    SetItemValue(dialog, pair.drawn, (upper.lineFlags & kLineDrawn) ? 1 : 0);
    const bool multiple = (upper.lineFlags & kLineMultiple) != 0;
    SetItemValue(dialog, pair.multiple, multiple ? 1 : 0);
    SetItemValue(dialog, pair.values, multiple ? 0 : 1);
    InitLineCounter(dialog, pair.factor, upper.lineMultiplier, 0.5, false);
    InitLineCounter(dialog, pair.upperValue, upper.lineValue, 0, false);
    // Only the lower value may go below 0, and only when the record allows it; the upper value and
    // the multiple have fixed minimums.
    InitLineCounter(dialog, pair.lowerValue, lower.lineValue, negative ? -1e300 : 0, negative);
    PairLive(dialog, pair);
}

void SavePair(DialogDataHandle dialog, const LinePair& pair, QCOptionsRec* options)
{
    QCLineRec& upper = options->lines[pair.upperLine];
    QCLineRec& lower = options->lines[pair.lowerLine];
    // Drawn and labelled go on and off together for both lines. If the box was left alone, two
    // lines whose bits differ keep their difference.
    if (Touched(dialog, pair.drawn))
        for (QCLineRec* line : {&upper, &lower})
            line->lineFlags = On(dialog, pair.drawn) ? (line->lineFlags | kLineDrawn | kLineLabelled)
                                                     : (line->lineFlags & ~(kLineDrawn | kLineLabelled));
    const bool multiple = On(dialog, pair.multiple);
    if (Touched(dialog, pair.multiple))
        for (QCLineRec* line : {&upper, &lower})
            line->lineFlags = multiple ? (line->lineFlags | kLineMultiple) : (line->lineFlags & ~kLineMultiple);
    // Only the numbers of the chosen kind are stored; those of the other kind stay in the record
    // as they were.
    if (multiple) {
        // One multiple for both lines; left alone, each keeps its own.
        upper.lineMultiplier = LineCounter(dialog, pair.factor, upper.lineMultiplier);
        // With 3 stored above and 2 below, the counter shows 3. Untouched, the lines keep 3 and 2;
        // edited to 2.5, both get 2.5.
        lower.lineMultiplier = LineCounter(dialog, pair.factor, lower.lineMultiplier);
    } else {
        upper.lineValue = LineCounter(dialog, pair.upperValue, upper.lineValue);
        lower.lineValue = LineCounter(dialog, pair.lowerValue, lower.lineValue);
    }
}

// The statistic pop-up of a chart that plots one of two (types 58-60): its two names, the one the record
// holds chosen, and the other not offered while the data cannot give it.
void InitQCPopup(DialogDataHandle dialog, const QCOptionsRec& options)
{
    // Entry 1 is the setting for charts without a choice of statistic, which leave just below.
    SetItemValue(dialog, kStatistic, 1);
    stc_statisticShown = 1;
    const int16_t type = theGeneral.chartType;
    const MenuRef menu = GetMenuHandle(kStatisticMenu);
    if (type <= kChartTypeQCXBar || type > kChartTypeQCUC || !menu)
        return;
    // Entry 1 is deleted again and again because the remaining entries move up.
    while (CountMenuItems(menu) > 0)
        DeleteMenuItem(menu, 1);
    // Each type has two neighbouring names in the list: type 58 takes strings 1 and 2, type 59
    // takes 3 and 4, type 60 takes 5 and 6.
    for (int16_t n : {int16_t(2 * type - 115), int16_t(2 * type - 114)}) {
        Str255 name{};
        GetIndString(name, kStatisticNames, n);
        AppendMenuItemText(menu, name);
        EnableMenuItem(menu, MenuItemIndex(CountMenuItems(menu)));
    }
    // The control's maximum has to follow the refilled menu, so that both entries are within its
    // range.
    if (DialogItemRec* item = DialogItem(dialog, kStatistic); item && item->control)
        SetControl32BitMaximum(item->control, int32_t(CountMenuItems(menu)));
    const uint32_t flags = options.qcFlags;
    int16_t shown = 1;
    if (type == kChartTypeQCRS) {
        // An explicit choice wins, with the first statistic tested before the second. Without one,
        // entry 1 is shown if ranges are possible; otherwise, if statistics are set, entry 2 is
        // shown and entry 1 disabled. With none of these flags entry 1 stays.
        if (flags & kQCUseFirstStatistic) {
            shown = 1;
        } else if (flags & kQCUseSecondStatistic) {
            shown = 2;
        } else if (flags & kQCRangesPossible) {
            shown = 1;
        } else if (flags & kQCStatisticsSet) {
            shown = 2;
            DisableMenuItem(menu, 1);
        }
    } else if (!(flags & kQCStatisticsSet)) {
        shown = 1;
        DisableMenuItem(menu, 2);
    } else if (flags & kQCUseSecondStatistic) {
        shown = 1;
    } else if (flags & kQCUseFirstStatistic) {
        shown = 2;
    }
    SetItemValue(dialog, kStatistic, shown);
    // SaveQCPopup compares with this to tell a real choice from a default that was merely
    // displayed.
    stc_statisticShown = shown;
}

void SaveQCPopup(DialogDataHandle dialog, QCOptionsRec* options)
{
    const int16_t type = theGeneral.chartType;
    const int16_t choice = ItemValueOf(dialog, kStatistic);
    uint32_t& flags = options->qcFlags;
    if (type == kChartTypeQCXBar) {
        // A chart of this type has no choice of statistic, so both flags are cleared on each save.
        flags &= ~(kQCUseFirstStatistic | kQCUseSecondStatistic);
        return;
    }
    if (choice == stc_statisticShown || type < kChartTypeQCRS || type > kChartTypeQCUC)
        return;   // the pop-up left alone keeps what the record holds
    // The reverse of the mapping in InitQCPopup: entry 1 means the first statistic for type 58 but
    // the second for types 59 and 60.
    const bool first = type == kChartTypeQCRS ? choice == 1 : choice == 2;
    // Both flags are cleared before one is set, so the record never leaves here with two choices.
    flags &= ~(kQCUseFirstStatistic | kQCUseSecondStatistic);
    flags |= first ? kQCUseFirstStatistic : kQCUseSecondStatistic;
}

int16_t LabelGroupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    // Makes the three boxes act as one radio group, with exactly the clicked one on.
    for (int16_t n : {kLabelsOnLines, kLabelsInLegend, kNoLabels})
        SetItemValue(dialog, n, n == item ? 1 : 0);
    // Values in labels can be edited only with labels on the lines. Dimming does not clear the
    // box, and saving still stores its value.
    SetItemLive(dialog, kValuesInLabels, On(dialog, kLabelsOnLines));
    return 1;
}

// Tells the pairs apart by item number alone: 18 to 23 are outer, 25 to 30 inner. It suits only
// items of a pair; the negative-values box, 31, would be taken for inner.
const LinePair& PairOf(int16_t item) { return item >= kInnerLines ? kInner : kOuter; }

int16_t PairDrawnClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    PairLive(dialog, PairOf(item));
    return 1;
}

int16_t PairRadioClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    const LinePair& pair = PairOf(item);
    SetItemValue(dialog, pair.multiple, item == pair.multiple ? 1 : 0);
    SetItemValue(dialog, pair.values, item == pair.values ? 1 : 0);
    // Run after both radio values are set, because PairLive reads the multiple button to choose
    // which counters are live.
    PairLive(dialog, pair);
    return 1;
}

// Stepping or typing a pair's multiple chooses the multiple; its values, the values.
void ChooseByCounter(DialogDataHandle dialog, int16_t item)
{
    const LinePair& pair = PairOf(item);
    const bool multiple = item == pair.factor;
    SetItemValue(dialog, pair.multiple, multiple ? 1 : 0);
    SetItemValue(dialog, pair.values, multiple ? 0 : 1);
}

int16_t LineCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // A click that leaves the counter unedited does not switch the pair between multiple and
    // values.
    if (CounterClick(dialog, item, click) && CounterEdited(dialog, item))
        ChooseByCounter(dialog, item);
    return 1;
}

int16_t LineCounterKeyAfter(DialogDataHandle dialog, int16_t item)
{
    ChooseByCounter(dialog, item);
    return 1;
}

int16_t NegativeAllowedClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    // Only the two lower values get a new range, the same one InitPair gives them: from 0 upward,
    // or from -1e300 while negative values are allowed.
    const double maximum = 1e300, minimum = On(dialog, item) ? -1e300 : 0;
    for (int16_t n : {kOuterLower, kInnerLower})
        SetCounterRange(dialog, n, &maximum, &minimum);
    return 1;
}

int16_t QCShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_qc.window, &stc_qc.shownStatus, SaveQCOptionsDialog,
                           stc_qc.isOverlay);
}

}  // namespace

int16_t InitQCOptionsDialog(DialogDataHandle dialog)
{
    // Loaded first because InitQCPopup looks the menu up by its number and fills it.
    if (!InstallAMenu(kStatisticMenu))
        return 0;
    SetProc(dialog, kShow, QCShowButtonClick);
    SetProc(dialog, kDataOnly, GenericShowDataOnlyClick);
    SetProc(dialog, kFrame, ShowFrameClick);
    for (int16_t n : {kLabelsOnLines, kLabelsInLegend, kNoLabels})
        SetProc(dialog, n, LabelGroupClick);
    for (int16_t n : {kOuterLines, kInnerLines})
        SetProc(dialog, n, PairDrawnClick);
    for (int16_t n : {kOuterMultiple, kOuterValues, kInnerMultiple, kInnerValues})
        SetProc(dialog, n, PairRadioClick);
    // The counters need both procedures, so that clicks and typing alike select the radio button
    // that belongs to them.
    for (int16_t n : {kOuterFactor, kOuterUpper, kOuterLower, kInnerFactor, kInnerUpper, kInnerLower}) {
        SetProc(dialog, n, LineCounterClick);
        DialogItem(dialog, n)->keyProc = ProcedureID(LineCounterKeyAfter);
    }
    SetProc(dialog, kNegativeAllowed, NegativeAllowedClick);

    if (GetFormat(kPartQCOptions, 0, 0, &stc_stored, sizeof stc_stored) > 0)
        return 0;
    const QCOptionsRec& options = stc_stored;
    InitQCPopup(dialog, options);
    const uint32_t flags = options.qcFlags;
    // The box shows the record's own symbol bit; the matching flag of the general record is
    // changed on saving only if the box was touched.
    SetItemValue(dialog, kSymbols, (flags & kQCSymbols) ? 1 : 0);
    InitShowOptions(dialog, kDataOnly, kFrame);
    GenericCheckboxInit(dialog, kClip, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    if (!InitAxesSwitch(dialog, kAxesSwitch))
        return 0;
    SetItemValue(dialog, kNegativeAllowed, (flags & kQCAllowNonPositive) ? 1 : 0);
    SetItemValue(dialog, kLabelsOnLines, (flags & kQCLimitLabelsShown) ? 1 : 0);
    SetItemValue(dialog, kLabelsInLegend, (flags & kQCLabelsInLegend) ? 1 : 0);
    // No labels is derived and has no bit of its own: it is on when neither of the other two
    // places is set.
    SetItemValue(dialog, kNoLabels, (flags & (kQCLimitLabelsShown | kQCLabelsInLegend)) ? 0 : 1);
    SetItemValue(dialog, kValuesInLabels, (flags & kQCValuesInLabels) ? 1 : 0);
    // Value labels that are not shown leave the lines nothing to be labelled with.
    LabelInfoRec labels{};
    // Looks at axis 3 when the axes are switched and at axis 1 otherwise. The correction below is
    // made before the opening values are taken down, so the label boxes count as untouched. Saving
    // still stores them off, since it reads those boxes directly, but leaves the chart's legend
    // flag alone.
    const int16_t valueAxis = (theGeneral.flags & kGeneralFlagAxesSwitched) ? 3 : 1;
    if (GetFormat(int16_t(-kPartLabelInfo), valueAxis, 0, &labels, sizeof labels) <= 0 && labels.labelRotation == 6 &&
        !On(dialog, kNoLabels)) {
        SetItemValue(dialog, kLabelsOnLines, 0);
        SetItemValue(dialog, kLabelsInLegend, 0);
        SetItemValue(dialog, kNoLabels, 1);
        (**dialog).changed = 1;   // OK then stores the labels off
    }
    SetItemLive(dialog, kValuesInLabels, On(dialog, kLabelsOnLines));
    SetItemValue(dialog, kCentreLine, (options.lines[kQCCentreLine].lineFlags & kLineDrawn) ? 1 : 0);
    InitPair(dialog, kOuter, options);
    InitPair(dialog, kInner, options);
    // Must come after the last value has been set: a box changed by init below this loop would
    // look as if the user had touched it.
    for (int16_t n = 0; n < 32; ++n)
        stc_boxesWere[n] = ItemValueOf(dialog, n);
    if (stc_qc.isOverlay) {
        if (!ReadEditedGeneral(1))
            return 0;
        // An overlay cannot change data only or the frame from here, so both boxes are dimmed.
        Live(dialog, {kDataOnly, kFrame}, false);
    }
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    return 1;
}

int16_t SaveQCOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow)
        return RestoreOnOtherItem(&stc_qc, snapshot);
    if (!CheckAllCounters(dialog)) {
        // The refused value was put within the range: what OK stores next is a change.
        (**dialog).changed = 1;
        return 0;
    }
    // Copied before ReadEditedGeneral, which may put another chart's record into theGeneral; each
    // failure after this point goes through the lambda, which puts the copy back.
    const GeneralRec before = theGeneral;
    auto fail = [&] {
        theGeneral = before;
        return StoreFailed(snapshot, stc_qc.shownStatus);
    };
    // The flags of the edit go into the record of the chart edited: the overlay's own general record keeps
    // its chart type.
    const int16_t overlay = stc_qc.isOverlay;
    if (!ReadEditedGeneral(overlay))
        return fail();
    // Read afresh and not taken from stc_stored, so the edits go onto the record as it stands now,
    // for instance after an earlier Show.
    QCOptionsRec options{};
    if (GetFormat(kPartQCOptions, 0, 0, &options, sizeof options) > 0)
        return fail();
    SaveQCPopup(dialog, &options);
    // The five bits that the boxes decide outright. They are cleared together and set again one by
    // one below; the rest, including the statistic chosen in SaveQCPopup, pass through unchanged.
    const uint32_t edited = kQCSymbols | kQCLimitLabelsShown | kQCValuesInLabels | kQCLabelsInLegend | kQCAllowNonPositive;
    options.qcFlags &= ~edited;
    if (On(dialog, kSymbols))
        options.qcFlags |= kQCSymbols;
    // Symbols are held twice, as a positive bit here and a negative one in the general record. The
    // general one follows only a touched box, so merely pressing OK does not alter it.
    if (Touched(dialog, kSymbols))
        theGeneral.flags = On(dialog, kSymbols) ? (theGeneral.flags & ~uint32_t(kGeneralFlagNoSymbols))
                                                : (theGeneral.flags | kGeneralFlagNoSymbols);
    if (!SaveShowOptions(dialog, kDataOnly, kFrame, overlay))
        return fail();
    SaveClipDataCheckbox(dialog, kClip, true);
    if (!SaveAxesSwitch(dialog, kAxesSwitch, overlay))
        return fail();
    if (On(dialog, kNegativeAllowed))
        options.qcFlags |= kQCAllowNonPositive;
    if (On(dialog, kLabelsOnLines))
        options.qcFlags |= kQCLimitLabelsShown;
    if (On(dialog, kLabelsInLegend))
        options.qcFlags |= kQCLabelsInLegend;
    if (On(dialog, kValuesInLabels))
        options.qcFlags |= kQCValuesInLabels;
    // The bit is copied to every line, the centre line and undrawn lines included, so that all of
    // them agree with the one box.
    for (QCLineRec& line : options.lines)
        line.lineFlags = (options.qcFlags & kQCValuesInLabels) ? (line.lineFlags | kLineValueInLabel)
                                                               : (line.lineFlags & ~kLineValueInLabel);
    // Moving the labels into the legend also turns the chart's legend on, and moving them out
    // turns it off. A legend the user did not touch through this box stays as it was.
    if (Touched(dialog, kLabelsInLegend))
        theGeneral.flags = On(dialog, kLabelsInLegend) ? (theGeneral.flags & ~uint32_t(kGeneralFlagNoLegend))
                                                       : (theGeneral.flags | kGeneralFlagNoLegend);
    QCLineRec& centre = options.lines[kQCCentreLine];
    // Switching the centre line on sets both bits; switching it off clears the drawn bit and
    // leaves the labelled one.
    if (Touched(dialog, kCentreLine))
        centre.lineFlags = On(dialog, kCentreLine) ? (centre.lineFlags | kLineDrawn | kLineLabelled)
                                                   : (centre.lineFlags & ~kLineDrawn);
    SavePair(dialog, kOuter, &options);
    SavePair(dialog, kInner, &options);
    // Taken after the last step that edits theGeneral; a flag changed below this line would not
    // reach the stored record.
    GeneralRec general = theGeneral;
    // GetGeneralID picks the overlay's general record or the main chart's. If the second store
    // fails after the first has succeeded, the failure still goes through StoreFailed with the
    // snapshot.
    if (SetFormatIfChanged(GetGeneralID(overlay), 0, 0, &general, sizeof general) > 0 ||
        SetFormatIfChanged(kPartQCOptions, 0, 0, &options, sizeof options) > 0)
        return fail();
    // With nothing marked as changed, a status left by an earlier Show is cleared in the state
    // that RunTypeOptionDialog shares.
    if (stc_qc.shownStatus && (**dialog).changed == 0)
        stc_qc.shownStatus = 0;
    return 1;
}

void DisposeQCOptionsDialog(DialogDataHandle)
{
    // The pop-up's menu was filled for the chart: the next opening loads it afresh.
    RemoveUserItemMenu(kStatisticMenu);
}

int16_t QCChartOptionsDialog(int16_t level, DocWindow window, int16_t overlay)
{
    // Set before the dialog runs, since init reads the level to decide whether Show is hidden.
    gl_currentLevel = level;
    // A type of 0 gives title 0; any other gets the one title that all these charts share.
    const int16_t type = OptionEntryType(window, level, overlay);
    return RunTypeOptionDialog(&stc_qc, InitQCOptionsDialog, SaveQCOptionsDialog, DisposeQCOptionsDialog,
                               kQCOptionsDialog, level, window, overlay, type ? kQCTitle : 0);
}
