// OptionControls.cpp - the controls the chart option dialogs share (see the header).
#include "chartdialogs/OptionControls.h"

#include "chart/derived/CurveFitDialog.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypeChange.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/DialogDriver.h"
#include "core/ResourceStrings.h"
#include "document/notebook/SheetLabels.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/ItemDrawing.h"
#include "shell/CustomMenus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

// Fills the check boxes, radio pairs and pop-ups of the chart option dialogs from flags and option
// words, and turns them back into format records on saving. The general-flag controls edit
// theGeneral in memory; most savers then write it to the chart's or the overlay's part, with a
// script entry where an operation follows a flag. Click procedures let the toolkit take the click
// first and then adjust related items, found by fixed offsets or by remembered item numbers. Those
// numbers are statics, so the sum pop-ups have to be set up before the ogive box. The drawing
// procedures test the update area before they draw.
int16_t gl_baseOverlayDivision = 0;
int16_t gl_firstItemOffset = 0;
int16_t gl_sheetId = 0;

namespace {

constexpr uint32_t kOgiveSumFirst = 0x1, kOgiveShown = 0x2, kStatisticalPercent = 0x4;
constexpr uint32_t kParetoSortOrder = 0x1;
constexpr int16_t kParetoSortRegular = 11, kParetoSortSwitched = 16;
constexpr int16_t kItemFlagsShown = 0, kItemFlagsHidden = 1, kItemFlagsDisabled = 2;

// Item numbers remembered by the init procedures, because a click procedure is told only which
// item was clicked.
int16_t stc_showOgiveItem = 0;
int16_t stc_regularSumPopupItem = 0;
int16_t stc_switchedAxesSumPopupItem = 0;

bool On(DialogDataHandle dialog, int16_t n) { return ItemValueOf(dialog, n) != 0; }

bool Hidden(DialogDataHandle dialog, int16_t n)
{
    // A missing item counts as hidden, so ShownSumPopup then falls back to the switched-axes
    // pop-up.
    const DialogItemRec* item = DialogItem(dialog, n);
    return !item || (item->flags & kItemFlagHidden);
}

void SetFlags(DialogDataHandle dialog, int16_t n, int16_t flags)
{
    SetItemFlagEX(dialog, n, uint8_t(flags), 1);
}

// The general record as the dialog edits it written back (part 117 for the overlay): 1, or 0 on a failure.
int16_t WriteGeneral(int16_t overlay)
{
    // theGeneral is the source in both cases, so with overlay nonzero it has to hold the overlay's
    // record by now.
    GeneralRec general = theGeneral;
    const int16_t part = overlay ? int16_t(kPartOverlayGeneral) : int16_t(kPartGeneral);
    return SetFormatIfChanged(part, 0, 0, &general, sizeof general) > 0 ? 0 : 1;
}

// The script entry of operation code follows flag of theGeneral, when the flag changed from was.
int16_t FollowScript(uint32_t was, uint32_t flag, int16_t code, int16_t overlay)
{
    // The exclusive or leaves the bits that differ: 0x5 before and 0x1 now differ in 0x4, so only
    // a flag of 0x4 goes on to the script. An unchanged flag counts as success.
    if (((was ^ theGeneral.flags) & flag) == 0)
        return 1;
    return SaveScriptItem(theGeneral.flags, flag, theGeneral.chartType, overlay, Handle(), code) > 0 ? 0 : 1;
}

void SetFlag(uint32_t flag, bool on)
{
    theGeneral.flags = on ? (theGeneral.flags | flag) : (theGeneral.flags & ~flag);
}

// The sum pop-up that shows now: the regular one unless it is hidden.
int16_t ShownSumPopup(DialogDataHandle dialog)
{
    return Hidden(dialog, stc_regularSumPopupItem) ? stc_switchedAxesSumPopupItem : stc_regularSumPopupItem;
}

// Whether the chart's axis is the overlay's vertical one: north-south for a chart whose categories run
// across, the other way for a horizontal-bar chart.
bool IsOverlayVerticalAxis(int16_t axis)
{
    // Comparing the two truth values with != works as an exclusive or: a north-south axis is
    // vertical on an ordinary chart, and on a horizontal-bar chart the other axis is.
    return (ItIsANSAxis(axis) != 0) != (ItIsABarTypeChart(theChartType) != 0);
}

// Whether the item's rectangle meets area (null: everything is drawn).
bool Meets(const DialogItemRec* item, const Rect* area)
{
    Rect common{};
    // A missing item never meets the area, even a null one, so the draw procedures can use the
    // item freely after this test.
    return item && (!area || SectRect(&item->rect, area, &common));
}

}  // namespace

// ---- The general flags ----

int16_t InitShowOptions(DialogDataHandle dialog, int16_t dataOnly, int16_t background)
{
    GenericCheckboxInit(dialog, dataOnly, int32_t(theGeneral.flags), kGeneralFlagDataOnly);
    return GenericCheckboxInit(dialog, background, int32_t(theGeneral.flags), kGeneralFlagShowBack);
}

int16_t InitSymbolShowOptions(DialogDataHandle dialog, int16_t dataOnly, int16_t background, int16_t symbols)
{
    InitShowOptions(dialog, dataOnly, background);
    // The flag means no symbols, so the box shows its inverse.
    return ReverseGenericCheckboxInit(dialog, symbols, int32_t(theGeneral.flags), kGeneralFlagNoSymbols);
}

int16_t SaveShowOptions(DialogDataHandle dialog, int16_t dataOnly, int16_t background, int16_t overlay)
{
    // Taken before the boxes are applied, because FollowScript needs the old flags to see a
    // change.
    const uint32_t was = theGeneral.flags;
    SetFlag(kGeneralFlagDataOnly, On(dialog, dataOnly));
    SetFlag(kGeneralFlagShowBack, On(dialog, background));
    // Only the background flag has a script operation here; data-only goes to the record alone.
    // The script comes first, and if it fails the record is not written.
    if (!FollowScript(was, kGeneralFlagShowBack, kScriptOpFrame, overlay))
        return 0;
    return WriteGeneral(overlay);
}

int16_t SaveSymbolShowOptions(DialogDataHandle dialog, int16_t dataOnly, int16_t background, int16_t symbols,
                              int16_t overlay)
{
    // SaveShowOptions leaves the no-symbols flag alone, so this copy is still good for the
    // comparison after it.
    const uint32_t was = theGeneral.flags;
    if (!SaveShowOptions(dialog, dataOnly, background, overlay))
        return 0;
    // With the box on the flag is cleared, and its inverted bit, which the script call receives,
    // is set. The general record is written a second time below, as SaveShowOptions stored it
    // before this flag changed.
    SetFlag(kGeneralFlagNoSymbols, !On(dialog, symbols));
    // The symbols operation runs while the flag is clear: the entry follows the box, not the flag.
    if (((was ^ theGeneral.flags) & kGeneralFlagNoSymbols) != 0 &&
        SaveScriptItem(~theGeneral.flags, kGeneralFlagNoSymbols, theGeneral.chartType, overlay, Handle(),
                       kScriptOpSymbols) > 0)
        return 0;
    return WriteGeneral(overlay);
}

int16_t SaveShowOptionsToo(DialogDataHandle dialog, int16_t dataOnly, int16_t overlay)
{
    SetFlag(kGeneralFlagDataOnly, On(dialog, dataOnly));
    return WriteGeneral(overlay);
}

int16_t InitStackFrom(DialogDataHandle dialog, int16_t fromZero, int16_t fromAxis)
{
    // Both buttons show the same flag, one directly and one inverted, so one of them is on and the
    // other off.
    GenericCheckboxInit(dialog, fromZero, int32_t(theGeneral.flags), int32_t(kGeneralFlagStackFromZero));
    ReverseGenericCheckboxInit(dialog, fromAxis, int32_t(theGeneral.flags), int32_t(kGeneralFlagStackFromZero));
    return 1;
}

// Changes theGeneral in memory only; nothing is written to the format list here.
int16_t SaveStackFrom(DialogDataHandle dialog, int16_t fromZero, int16_t fromAxis)
{
    SetFlag(kGeneralFlagStackFromZero, On(dialog, fromZero));
    SetFlag(kGeneralFlagStackFromZero, !On(dialog, fromAxis));
    return 1;
}

int16_t InitAxesSwitch(DialogDataHandle dialog, int16_t item)
{
    GenericCheckboxInit(dialog, item, int32_t(theGeneral.flags), kGeneralFlagAxesSwitched);
    OverlayInfoRec info{};
    if (GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info) > 0)
        return 0;
    // The overlays whose axes can be turned with the chart's: lines, areas, scatter, hi-lo, steps and the
    // quality-control types.
    static constexpr int16_t kSwitchable[] = {kChartTypeLine,        kChartTypeArea,        kChartTypeScatter,
                                              kChartTypeHiLo,        kChartTypeStep,        kChartTypeRange,
                                              kChartTypeScatter1XnY, kChartTypeScatterLine, kChartTypeScatterLine1XnY,
                                              kChartTypeQCVariable,  kChartTypeQCXBar,      kChartTypeQCRS,
                                              kChartTypeQCP,         kChartTypeQCUC,        kChartTypeXYColumn};
    const int16_t type = info.overlayType;
    // A type of 0 is let through first and leaves the box usable; a type outside the list makes it
    // dim.
    if (type != 0 && std::find(std::begin(kSwitchable), std::end(kSwitchable), type) == std::end(kSwitchable))
        EnableAnItem(dialog, item, 0);
    return 1;
}

int16_t SaveAxesSwitch(DialogDataHandle dialog, int16_t item, int16_t overlay)
{
    const bool on = On(dialog, item);
    const bool switched = (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
    // SwitchAxes is not told which state is wanted, so it runs only when the box and the flag
    // disagree; saving again with the same box must not turn the axes once more.
    if (on != switched) {
        SetFlag(kGeneralFlagAxesSwitched, on);
        if (SwitchAxes() != noErr) {
            // The flag and the box go back, so that the dialog and the format list agree.
            SetFlag(kGeneralFlagAxesSwitched, switched);
            SetItemValue(dialog, item, switched ? 1 : 0);
            return 0;
        }
    }
    return WriteGeneral(overlay);
}

// Returns 0 on success and 1 on a failed read, the reverse of the init procedures above.
int16_t InitOverlayAxes(DialogDataHandle dialog, int16_t item, int16_t axis)
{
    OverlayInfoRec info{};
    if (GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info) > 0)
        return 1;
    // Each overlay axis has its own bit: flags of 0x3 turn both boxes on, and 0x2 only the one for
    // the axis that is not vertical.
    const uint32_t bit = IsOverlayVerticalAxis(axis) ? 0x1 : 0x2;
    SetItemValue(dialog, item, (info.flags & bit) ? 1 : 0);
    return 0;
}

// The choice is kept in two places, a bit of the overlay record and axisOn of the axis record, and
// both are brought in line with the box. As in InitOverlayAxes, 0 is success.
int16_t SaveOverlayAxes(DialogDataHandle dialog, int16_t item, int16_t axis)
{
    const bool vertical = IsOverlayVerticalAxis(axis);
    const uint32_t bit = vertical ? 0x1 : 0x2;
    const int16_t number = vertical ? 2 : 4;
    OverlayInfoRec info{};
    AxisRec record{};
    if (GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info) > 0)
        return 1;
    const OSErr read = GetFormat(int16_t(-kPartAxis), number, 0, &record, sizeof record);
    if (read > 0)
        return 1;
    // A defaulted axis counts as off whatever the record says. Turning the box on therefore writes
    // an axis record, while leaving it off writes none and the default stays in force.
    const int16_t shownWas = read == kChartDefaulted ? int16_t(0) : record.axisOn;
    const uint32_t flagsWas = info.flags;
    const bool on = On(dialog, item);
    info.flags = on ? (info.flags | bit) : (info.flags & ~bit);
    record.axisOn = on ? 1 : 0;
    // Each record is written only when its own value changed, so an untouched box adds nothing to
    // the format list.
    if (info.flags != flagsWas && SetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info) > 0)
        return 1;
    if (record.axisOn != shownWas && SetFormat(int16_t(-kPartAxis), number, 0, &record, sizeof record) > 0)
        return 1;
    return 0;
}

// ---- Click procedures ----

namespace {

// Once the toolkit took the click on item and the item is now on, the given neighbours go off.
int16_t TurnOthersOff(DialogDataHandle dialog, int16_t item, ClickRec* click, std::initializer_list<int> offsets)
{
    // The order matters: the item's value is read only after GenericButtonClick has handled the
    // click.
    if (!GenericButtonClick(dialog, item, click) || !On(dialog, item))
        return 1;
    // Offsets count from the clicked item: 4 with {1, 10} clears 5 and 14.
    for (int offset : offsets)
        SetItemValue(dialog, int16_t(item + offset), 0);
    return 1;
}

}  // namespace

// The offsets fix the numbering of the dialog: with this box at n, the frame box is n + 1 and the
// axes-only box n + 10. A dialog that uses these procedures must keep those distances.
int16_t GenericShowDataOnlyClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return TurnOthersOff(dialog, item, click, {1, 10});
}

// For a dialog with only the two boxes side by side; it touches no third one.
int16_t ShowFrameClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return TurnOthersOff(dialog, item, click, {-1});
}

// Seen from n + 1, the other two boxes lie at -1 and +9: item 5 clears 4 and 14.
int16_t ShowFrameClickToo(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return TurnOthersOff(dialog, item, click, {-1, 9});
}

// Seen from n + 10, the other two lie at -10 and -9: item 14 clears 4 and 5.
int16_t ShowAxesOnlyClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return TurnOthersOff(dialog, item, click, {-10, -9});
}

int16_t ClickStackFromAxis(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click)) {
        // Set to 1 whatever the generic click left there, so that clicking the chosen button again
        // cannot leave both off. The from-zero button must be the next item.
        SetItemValue(dialog, item, 1);
        SetItemValue(dialog, int16_t(item + 1), 0);
    }
    return 1;
}

int16_t ClickStackFromZero(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // The mirror of ClickStackFromAxis, with its partner one item before.
    if (GenericButtonClick(dialog, item, click)) {
        SetItemValue(dialog, item, 1);
        SetItemValue(dialog, int16_t(item - 1), 0);
    }
    return 1;
}

// ---- Ogive, pareto and statistics ----

int16_t InitStatisticalPercentageCheckBox(DialogDataHandle dialog, int16_t item, int32_t options)
{
    return GenericCheckboxInit(dialog, item, options, int32_t(kStatisticalPercent));
}

int16_t SaveStatisticalPercentageCheckBox(DialogDataHandle dialog, int16_t item, int32_t* options)
{
    // GenericCheckboxSave works on an unsigned word, so the signed options pass through a copy
    // that starts with all the caller's bits.
    uint32_t word = uint32_t(*options);
    GenericCheckboxSave(dialog, item, &word, kStatisticalPercent);
    *options = int32_t(word);
    return 1;
}

int16_t InitShowOgive(DialogDataHandle dialog, int16_t item, int32_t options)
{
    // Remembered for OgiveSwitchAxesClick, which has to know whether the ogive is on.
    stc_showOgiveItem = item;
    if (options & kOgiveShown) {
        SetItemValue(dialog, item, 1);
    } else {
        SetItemValue(dialog, item, 0);
        // InitOgiveSumPopup has to run first: it sets the item numbers used here, and run later it
        // would replace the disabled state with shown.
        SetFlags(dialog, ShownSumPopup(dialog), kItemFlagsDisabled);
    }
    return 1;
}

int16_t SaveShowOgive(DialogDataHandle dialog, int16_t item, int32_t* options)
{
    uint32_t word = uint32_t(*options);
    GenericCheckboxSave(dialog, item, &word, kOgiveShown);
    *options = int32_t(word);
    return 1;
}

// Two pop-ups stand for one choice, and only the one that fits the direction of the axes is
// visible.
int16_t InitOgiveSumPopup(DialogDataHandle dialog, int16_t regular, int16_t switched, int32_t options)
{
    stc_regularSumPopupItem = regular;
    stc_switchedAxesSumPopupItem = switched;
    const bool axesSwitched = (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
    SetFlags(dialog, regular, axesSwitched ? kItemFlagsHidden : kItemFlagsShown);
    SetFlags(dialog, switched, axesSwitched ? kItemFlagsShown : kItemFlagsHidden);
    const int16_t choice = (options & kOgiveSumFirst) ? 1 : 2;
    // Both get the choice, so switching the axes while the dialog is open shows the same
    // selection.
    SetItemValue(dialog, regular, choice);
    SetItemValue(dialog, switched, choice);
    return 1;
}

// The inverse of InitOgiveSumPopup: choice 1 sets bit 0x1 and any other clears it, so options of
// 0x7 with choice 2 become 0x6.
int16_t SaveOgiveSumPopup(DialogDataHandle dialog, int16_t item, int32_t* options)
{
    *options = ItemValueOf(dialog, item) == 1 ? int32_t(uint32_t(*options) | kOgiveSumFirst)
                                              : int32_t(uint32_t(*options) & ~kOgiveSumFirst);
    return 1;
}

int16_t ShowOgiveClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // Only the visible pop-up is changed; giving the other one the shown state would make it
    // appear as well.
    if (GenericButtonClick(dialog, item, click))
        SetFlags(dialog, ShownSumPopup(dialog), On(dialog, item) ? kItemFlagsShown : kItemFlagsDisabled);
    return 1;
}

int16_t OgiveSumPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // A dim or hidden pop-up gives 0, so the click is not reported as handled.
    if (!ItemIsLive(dialog, item))
        return 0;
    if (SPopupClick(dialog, item, click)) {
        // The hidden twin takes the same choice, which keeps the two in step for a later switch of
        // the axes.
        const int16_t other = item == stc_regularSumPopupItem ? stc_switchedAxesSumPopupItem : stc_regularSumPopupItem;
        SetItemValue(dialog, other, ItemValueOf(dialog, item));
    }
    return 1;
}

int16_t OgiveSwitchAxesClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    const bool on = On(dialog, item);
    // The box has already changed, so on means that the switched-axes pop-up is the one to show.
    const int16_t hide = on ? stc_regularSumPopupItem : stc_switchedAxesSumPopupItem;
    const int16_t show = on ? stc_switchedAxesSumPopupItem : stc_regularSumPopupItem;
    SetFlags(dialog, hide, kItemFlagsHidden);
    // The sum pop-up shown is usable while there is an ogive: always on an ogive chart, else while its box
    // is on.
    const bool usable = theChartType == kChartTypeOgive || On(dialog, stc_showOgiveItem);
    SetFlags(dialog, show, usable ? kItemFlagsShown : kItemFlagsDisabled);
    // A pareto chart has a second pair of pop-ups, for its sort order, at the fixed items 11 and
    // 16; they change places in the same way.
    if (theChartType == kChartTypePareto) {
        SetFlags(dialog, kParetoSortRegular, on ? kItemFlagsHidden : kItemFlagsShown);
        SetFlags(dialog, kParetoSortSwitched, on ? kItemFlagsShown : kItemFlagsHidden);
    }
    return 1;
}

int16_t InitParetoSortPopup(DialogDataHandle dialog)
{
    const bool axesSwitched = (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
    SetFlags(dialog, kParetoSortRegular, axesSwitched ? kItemFlagsHidden : kItemFlagsShown);
    SetFlags(dialog, kParetoSortSwitched, axesSwitched ? kItemFlagsShown : kItemFlagsHidden);
    uint32_t options = 0;
    if (GetFormat(kPartParetoOptions, 0, 0, &options, sizeof options) > 0)
        return 0;
    // Here the set bit means choice 2, the opposite of the sum pop-up, where the set bit means
    // choice 1.
    const int16_t choice = (options & kParetoSortOrder) ? 2 : 1;
    SetItemValue(dialog, kParetoSortRegular, choice);
    SetItemValue(dialog, kParetoSortSwitched, choice);
    return 1;
}

int16_t SaveParetoSortPopup(DialogDataHandle dialog, int16_t item)
{
    uint32_t options = 0;
    // The stored word is read again so that the other option bits survive: 0x5 with choice 1
    // becomes 0x4.
    if (GetFormat(kPartParetoOptions, 0, 0, &options, sizeof options) > 0)
        return 0;
    options = ItemValueOf(dialog, item) == 1 ? (options & ~kParetoSortOrder) : (options | kParetoSortOrder);
    return SetFormatIfChanged(kPartParetoOptions, 0, 0, &options, sizeof options) > 0 ? 0 : 1;
}

// ---- Pop-ups drawn by their dialogs ----

namespace {

// Draws with a normal pen and gives the caller's pen back afterwards.
struct NormalPen {
    // Needs a named local variable: a temporary would give the pen back at the end of its own
    // statement, before anything is drawn.
    NormalPen()
    {
        GetPenState(&saved);
        PenNormal();
    }
    ~NormalPen() { SetPenState(&saved); }
    PenState saved{};
};

}  // namespace

int16_t DrawCustomTextPopupToo(DialogDataHandle dialog, int16_t n, const Rect* area)
{
    const DialogItemRec* item = DialogItem(dialog, n);
    if (!Meets(item, area))
        return 0;
    NormalPen pen;
    int16_t series = int16_t(item->value);
    // Values past the division are one too high for the series number: with a division of 3,
    // values 1 to 3 stand as they are and 5 becomes 4. A division of 0 turns the shift off.
    if (gl_baseOverlayDivision != 0 && series > gl_baseOverlayDivision)
        --series;
    Rect r = item->rect;
    r.left = int16_t(r.left + 10);
    r.right = int16_t(r.right - 20);
    r.top = int16_t(r.top + 3);
    r.bottom = int16_t(r.bottom - 3);
    unsigned char name[256] = {};
    GetDataLabel(series, name);
    DrawLeftText(name, &r);
    return 1;
}

int16_t DrawCustomTextPopup(DialogDataHandle dialog, int16_t n, const Rect* area)
{
    const DialogItemRec* item = DialogItem(dialog, n);
    if (!Meets(item, area))
        return 0;
    NormalPen pen;
    // Value 2 with an offset of 4 gives column 7; the fallback below passes one less, 6.
    const int16_t column = int16_t(item->value + gl_firstItemOffset + 1);
    char label[256] = {};
    // An empty label is treated like a missing one, so the pop-up shows the column's own label
    // instead of a blank.
    if (!ReturnALabel(gl_sheetId, false, column, label) || label[0] == 0)
        GetColumnLabel(int16_t(column - 1), label);
    unsigned char own[kDialogItemTextSize] = {};
    // Text, rectangle and flags are all taken from the item before drawing begins, and nothing is
    // read through it afterwards.
    std::memcpy(own, item->text, sizeof own);
    const Rect whole = item->rect;
    Rect box{};
    GetPopupRect(item, &box);
    const int16_t flags = item->flags;
    Rect title = whole;
    // The item's own text gets the space to the left of the pop-up box.
    title.right = box.left;
    DrawLeftText(own, &title);
    unsigned char shown[256] = {};
    // The length goes into the first byte of a Pascal string, which can hold no more than 255.
    const size_t length = std::min<size_t>(std::strlen(label), 255);
    shown[0] = uint8_t(length);
    std::memcpy(shown + 1, label, length);
    DrawPopupWithArrow(&box, shown, flags);
    return 1;
}

int16_t DrawGraphicsPopup(DialogDataHandle dialog, int16_t n, const Rect* area)
{
    const DialogItemRec* item = DialogItem(dialog, n);
    if (!Meets(item, area))
        return 0;
    NormalPen pen;
    Rect box{};
    GetPopupRect(item, &box);
    box.right = int16_t(box.right - 17);
    const int16_t value = int16_t(item->value);
    // A menu without a custom record or draw procedure skips this step and gets only the standard
    // drawing.
    if (const MenuRef menu = GetMenuHandle(item->resID))
        if (const CustomMenuRec* record = Find_MyMenu(menu); record && record->drawProc)
            record->drawProc(menu, &box, value, nullptr);
    // Comes after the custom drawing and supplies the result in both cases.
    return DrawPopupItem(dialog, n, area);
}

// ---- Texts and menus ----

void ChangeBorderText(DialogDataHandle dialog, int16_t stringIndex, int16_t n)
{
    // TakeDialogText needs a buffer for the text; its contents are not used here.
    unsigned char text[256] = {};
    TakeDialogText(dialog, stringIndex, n, text);
}

int16_t IntegerTextFilter(DialogDataHandle, int16_t, int16_t character)
{
    // Digits only: a minus sign, a decimal point or a space gives 0.
    return character >= '0' && character <= '9' ? 1 : 0;
}

int16_t GeneralEnableItem(MenuRef menu, int16_t item)
{
    // Items count from 1, so 0 and anything past the end of the menu are refused.
    return item >= 1 && item <= int16_t(CountMenuItems(menu)) ? 1 : 0;
}
