// LegendOptions.cpp - the legend options dialog and the legend part mapping (see the header).
#include "chartdialogs/LegendOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Legends.h"
#include "chart/objects/SelectedChart.h"
#include "chart/types2d/Overlay.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/types/TypeOptions.h"
#include "core/ResourceStrings.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Windows.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Runs the dialog that edits the visibility, order and sample sizes of one or two legends, and
// maps a legend part to the chart part it stands for. LegendOptionsDialog hands the init, save and
// dispose procedures to the shared driver; init fills the items from the format list, and save
// writes them back or restores the snapshot. Statics carry state between those calls: the window,
// the Show status, the overlay's general record and the sizes measured before anything moves. The
// mapping at the end uses none of that dialog state and searches a table by legend part and chart
// type.
constexpr int16_t kShowItem = 3;
constexpr int16_t kShowLegend = 6, kReverseLegend = 7, kShowSecond = 8, kReverseSecond = 9;
constexpr int16_t kWidth = 10, kHeight = 11, kSecondWidth = 12, kSecondHeight = 13, kGap = 14, kSecondGap = 15;
constexpr int16_t kTabItem = 20, kWidthSwitchItem = 21;
constexpr int16_t kTitleIndex = 92;             // 'STR#' 4023
constexpr int16_t kIntensityLegendTitles = 2010;   // 'STR#': item 1 titles check box 8 on intensity charts
constexpr int16_t kShrunkWidth = 275;
constexpr int16_t kButtonMargin = 20, kButtonGap = 12;
constexpr uint32_t kLegendHidden = kGeneralFlagNoLegend;        // 0x2000
constexpr uint32_t kLegendReversed = kGeneralFlagReverseLegend;   // 0x400000
constexpr uint32_t kXYNoLines = kGeneralFlagScatter;            // with 0x1000 clear: symbols only

DocWindow stc_currentChartWindow = 0;
// Shared by address with the driver and the Show button; each new dialog starts it at 0.
int16_t stc_shownStatus = 0;
// Filled by init only when there is a second legend. SaveShowLegendCheckbox edits its flags here,
// and SaveLegendOptionsDialog stores it.
GeneralRec stc_theOverlay{};
// Measured at each opening, since ShowOverlayLegend resizes the window and the full width could
// not be read back from it afterwards.
Point legendLargeDialogSize{}, legendShrunkDialogSize{};   // v height, h width
Point legendButtonSize[3]{};                               // OK, Cancel, Show: v height, h width
int16_t lastTabIndex = 1;

bool IsIntensity(int16_t type)
{
    return type == kChartTypeIntensityScatter || type == kChartTypePairedIntensityScatter;
}

// Part 96 or 116; a chart without one gets the legend defaults.
OSErr ReadLegendInfo(int16_t partId, LegendInfoRec* info)
{
    std::memset(info, 0, sizeof *info);
    const OSErr err = GetFormat(partId, 0, 0, info, sizeof *info);
    if (err == kChartErrLegendDefault)
        return GetLegendDefaults(info, partId);
    // Only a positive code is a failure. Negative ones become 0 here, so callers can simply test
    // for nonzero.
    return err > 0 ? err : OSErr(0);
}

// Sizes are stored in 1/256 points: 2688 is 10.5 points and shows as 10, and -384 is -1.5 points
// and shows as -1.
void InitCounterItem(DialogDataHandle dialog, int16_t item, int32_t stored, double minimum, double maximum,
                     double step)
{
    CounterRec description{};
    description.format = 0;
    description.value = double(stored / 256);   // whole points, truncated toward zero
    description.minimum = minimum;
    description.maximum = maximum;
    description.increment = step;
    InitCounter(dialog, item, &description);
}

// The counter's points as 1/256 points; a counter the user left alone keeps what was stored (whole points
// shown would round it).
int32_t CounterStored(DialogDataHandle dialog, int16_t item, int32_t stored)
{
    if (!CounterEdited(dialog, item))
        return stored;
    double value = 0;
    GetCounterValue(dialog, item, &value);
    // A 10 entered by the user gives 2560, while an untouched counter that shows 10 for a stored
    // 2688 has already returned 2688 above.
    return int32_t(value * 256);
}

// The counters of a legend go dim with its check box.
int16_t ShowLegendClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    const DialogItemRec* box = DialogItem(dialog, item);
    if (!box)
        return 0;
    const int16_t on = int16_t(box->value != 0);
    const std::initializer_list<int16_t> first{kWidth, kHeight, kGap, kReverseLegend};
    const std::initializer_list<int16_t> second{kSecondWidth, kSecondHeight, kSecondGap, kReverseSecond};
    // Every item but kShowLegend selects the second set, so this procedure belongs on the two show
    // boxes only, where init installs it.
    for (int16_t n : item == kShowLegend ? first : second)
        EnableAnItem(dialog, n, on);
    (**dialog).changed = 1;
    return 0;
}

void MoveButton(DialogDataHandle dialog, int16_t n, int16_t top, int16_t left)
{
    DialogItemRec* item = DialogItem(dialog, n);
    if (!item || !item->control)
        return;
    Rect bounds{};
    // Read before the control moves, because the item's rectangle is shifted by the difference: a
    // left edge going from 200 to 180 shifts it by -20. Shifting instead of assigning keeps any
    // offset between the rectangle and the control.
    GetControlBounds(item->control, &bounds);
    const int16_t dv = int16_t(top - bounds.top), dh = int16_t(left - bounds.left);
    MoveControl(item->control, left, top);
    OffsetRect(&item->rect, dh, dv);
}

}  // namespace

// The order of the tests counts: an intensity chart answers 1 without looking at an overlay, and
// IsSeparateOverlayLegend is asked only once CurrentChartOverlay has returned nonzero.
int16_t IsSecondLegend()
{
    if (IsIntensity(theGeneral.chartType))
        return 1;
    // The overlay state set up without storing the overlay record back (OK untouched changes nothing).
    return CurrentChartOverlay() != 0 && IsSeparateOverlayLegend() != 0 ? 1 : 0;
}

// Works from the sizes that init measured, so it must not run before them. The buttons are placed
// from the bottom right corner, which lets one calculation serve both widths.
void ShowOverlayLegend(DialogDataHandle dialog, bool large)
{
    const WindowRef window = (**dialog).window;
    const Point size = large ? legendLargeDialogSize : legendShrunkDialogSize;
    SizeWindow(window, size.h, size.v, true);
    const int16_t W = size.h, H = size.v;
    const Point ok = legendButtonSize[0], cancel = legendButtonSize[1], show = legendButtonSize[2];
    // With buttons 70 wide in the 275 wide window, OK starts at 275 - 70 - 20 = 185 and Cancel at
    // 185 - 12 - 70 = 103.
    const int16_t okLeft = int16_t(W - ok.h - kButtonMargin);
    const int16_t cancelLeft = int16_t(okLeft - kButtonGap - cancel.h);
    MoveButton(dialog, 1, int16_t(H - ok.v - kButtonMargin), okLeft);
    MoveButton(dialog, 2, int16_t(H - cancel.v - kButtonMargin), cancelLeft);
    if (large)
        MoveButton(dialog, kShowItem, int16_t(H - show.v - kButtonMargin), int16_t(cancelLeft - kButtonGap - show.h));
    else   // above Cancel, right edges aligned
        MoveButton(dialog, kShowItem, int16_t(H - cancel.v - kButtonMargin - kButtonGap - show.v),
                   int16_t(okLeft - kButtonGap - show.h));
    // The whole port is redrawn, as both the old and the new places of the buttons need it.
    Rect all{};
    GetWindowPortBounds(window, &all);
    InvalWindowRect(window, &all);
}

// Edits the flags of both legends but stores only the chart's record. The overlay's flags stay in
// stc_theOverlay for SaveLegendOptionsDialog to store afterwards.
bool SaveShowLegendCheckbox(DialogDataHandle dialog, int16_t)
{
    // The show box is the inverse of its flag and the reverse box follows its flag directly:
    // 0x402000 with show on and reverse off becomes 0.
    auto apply = [&](uint32_t* flags, int16_t show, int16_t reverse) {
        if (DialogItem(dialog, show)->value)
            *flags &= ~kLegendHidden;
        else
            *flags |= kLegendHidden;
        if (DialogItem(dialog, reverse)->value)
            *flags |= kLegendReversed;
        else
            *flags &= ~kLegendReversed;
    };
    uint32_t flags = theGeneral.flags;
    apply(&flags, kShowLegend, kReverseLegend);
    theGeneral.flags = flags;
    if (IsSecondLegend()) {
        uint32_t overlay = stc_theOverlay.flags;
        apply(&overlay, kShowSecond, kReverseSecond);
        stc_theOverlay.flags = overlay;
    }
    GeneralRec general = theGeneral;
    return SetFormatIfChanged(kPartGeneral, 0, 0, &general, sizeof general) <= 0;
}

// Returns 0 when a legend or overlay record cannot be read. The window and buttons are measured
// first, because ShowOverlayLegend changes both.
int16_t InitLegendOptionsDialog(DialogDataHandle dialog)
{
    const WindowRef window = (**dialog).window;
    Rect content{};
    GetWindowPortBounds(window, &content);
    legendLargeDialogSize = Point{int16_t(content.bottom - content.top), int16_t(content.right - content.left)};
    legendShrunkDialogSize = Point{legendLargeDialogSize.v, kShrunkWidth};
    // A button without a control keeps a zero size, and MoveButton later leaves it where it is.
    for (int16_t n = 1; n <= 3; ++n) {
        Rect r{};
        if (const DialogItemRec* item = DialogItem(dialog, n); item && item->control)
            GetControlBounds(item->control, &r);
        legendButtonSize[n - 1] = Point{int16_t(r.bottom - r.top), int16_t(r.right - r.left)};
    }
    lastTabIndex = 1;
    SetItemFlagEX(dialog, kTabItem, kItemFlagHidden | kItemFlagDisabled, 2);
    // Only a dialog that has item 21 is resized; without it the window and buttons stay as loaded.
    if (DialogItem(dialog, kWidthSwitchItem)) {
        SetItemFlagEX(dialog, kWidthSwitchItem, kItemFlagHidden, 2);
        ShowOverlayLegend(dialog, IsSecondLegend() != 0);
    }
    DialogItem(dialog, kShowLegend)->clickProc = ProcedureID(ShowLegendClick);
    DialogItem(dialog, kShowSecond)->clickProc = ProcedureID(ShowLegendClick);

    LegendInfoRec legend{};
    if (ReadLegendInfo(kPartLegendInfo96, &legend) != 0)
        return 0;
    DialogItem(dialog, kShowItem)->clickProc = ProcedureID(LegendShowButtonClick);
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShowItem, kItemFlagHidden, 2);
    // The flag means hidden, so the box shows its inverse.
    SetItemValue(dialog, kShowLegend, (theGeneral.flags & kLegendHidden) ? 0 : 1);
    GenericCheckboxInit(dialog, kReverseLegend, int32_t(theGeneral.flags), int32_t(kLegendReversed));
    InitCounterItem(dialog, kWidth, legend.keyWidth, 0, 127, 5);
    InitCounterItem(dialog, kHeight, legend.keyHeight, 0, 127, 5);
    InitCounterItem(dialog, kGap, legend.spacing, -40, 40, 1);

    if (IsSecondLegend()) {
        LegendInfoRec second{};
        // Cleared first, because the static may still hold the flags of the chart from an earlier
        // opening.
        std::memset(&stc_theOverlay, 0, sizeof stc_theOverlay);
        const OSErr err = GetFormat(kPartOverlayGeneral, 0, 0, &stc_theOverlay, sizeof stc_theOverlay);
        if (err > 0 || ReadLegendInfo(kPartLegendInfo116, &second) != 0)
            return 0;
        SetItemValue(dialog, kShowSecond, (stc_theOverlay.flags & kLegendHidden) ? 0 : 1);
        GenericCheckboxInit(dialog, kReverseSecond, int32_t(stc_theOverlay.flags), int32_t(kLegendReversed));
        InitCounterItem(dialog, kSecondWidth, second.keyWidth, 0, 127, 5);
        InitCounterItem(dialog, kSecondHeight, second.keyHeight, 0, 127, 5);
        InitCounterItem(dialog, kSecondGap, second.spacing, -40, 40, 1);
        if (IsIntensity(theGeneral.chartType)) {
            // A Pascal string: title[0] is the length and the text starts at title + 1. If the
            // bytes are not valid UTF-8 no CFString is made and the box keeps its title.
            unsigned char title[256] = {};
            QVGetIndString(title, kIntensityLegendTitles, 1);
            if (CFStringRef text = CFStringCreateWithBytes(nullptr, title + 1, title[0], kCFStringEncodingUTF8, false)) {
                if (ControlRef box = DialogItem(dialog, kShowSecond)->control)
                    SetControlTitleWithCFString(box, text);
                CFRelease(text);
            }
        }
    }
    // Without lines, or on this chart type, the sample width and height of both legends cannot be
    // edited, while the gap counters stay usable.
    const bool symbolsOnly = (theGeneral.flags & kXYNoLines) && !(theGeneral.flags & kGeneralFlagLines);
    if (symbolsOnly || theGeneral.chartType == kChartTypeVolumeWhisker)
        for (int16_t n : {kWidth, kHeight, kSecondHeight, kSecondWidth})
            SetItemFlagEX(dialog, n, kItemFlagDisabled, 2);
    return 1;
}

// Any item other than OK and Show counts as a cancel and puts the snapshot back. A return of 0 for
// a rejected counter comes before the first write.
int16_t SaveLegendOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    if (item != 1 && item != kShowItem) {
        gl_transferItem = 1;
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    const bool second = IsSecondLegend() != 0;
    // Every counter is checked before anything is written.
    for (int16_t n : {kWidth, kHeight, kGap})
        if (!CheckCounter(dialog, n))
            return 0;
    if (second)
        for (int16_t n : {kSecondWidth, kSecondHeight, kSecondGap})
            if (!CheckCounter(dialog, n))
                return 0;
    // SaveShowLegendCheckbox changes theGeneral in place, so a failure at any later step has to
    // put this copy back as well as pass on the snapshot.
    const GeneralRec before = theGeneral;
    auto fail = [&] {
        theGeneral = before;
        return StoreFailed(snapshot, stc_shownStatus);
    };
    LegendInfoRec legend{};
    // Read again so that fields without an item are written back as they were and untouched
    // counters find their exact stored value.
    if (ReadLegendInfo(kPartLegendInfo96, &legend) != 0)
        return fail();
    legend.keyWidth = CounterStored(dialog, kWidth, legend.keyWidth);
    legend.keyHeight = CounterStored(dialog, kHeight, legend.keyHeight);
    legend.spacing = CounterStored(dialog, kGap, legend.spacing);
    if (SetFormatIfChanged(kPartLegendInfo96, 0, 0, &legend, sizeof legend) > 0 || !SaveShowLegendCheckbox(dialog, item))
        return fail();
    if (second) {
        // Must follow SaveShowLegendCheckbox, which has just put the state of boxes 8 and 9 into
        // stc_theOverlay.
        GeneralRec overlay = stc_theOverlay;
        if (SetFormatIfChanged(kPartOverlayGeneral, 0, 0, &overlay, sizeof overlay) > 0)
            return fail();
        LegendInfoRec other{};
        if (ReadLegendInfo(kPartLegendInfo116, &other) != 0)
            return fail();
        other.keyWidth = CounterStored(dialog, kSecondWidth, other.keyWidth);
        other.keyHeight = CounterStored(dialog, kSecondHeight, other.keyHeight);
        other.spacing = CounterStored(dialog, kSecondGap, other.spacing);
        if (IsIntensity(theGeneral.chartType))
            other.flags |= stc_theOverlay.flags;
        if (SetFormatIfChanged(kPartLegendInfo116, 0, 0, &other, sizeof other) > 0)
            return fail();
    }
    gl_transferItem = 1;
    // When the dialog is not marked as changed, the Show status goes back to 0, and the driver
    // sees that through the address it was given.
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeLegendOptionsDialog(DialogDataHandle) {}

// Show stores through the same procedure as OK, which is why SaveLegendOptionsDialog accepts item
// 3 as a store. The click returns 1 whether or not the button was taken.
int16_t LegendShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    ShowFromOptionDialog(dialog, kShowItem, stc_currentChartWindow, &stc_shownStatus, SaveLegendOptionsDialog);
    return 1;
}

int16_t LegendOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    // Set before the driver runs, because the Show button reads the window from here while the
    // dialog is open.
    stc_currentChartWindow = window;
    stc_shownStatus = 0;
    return RunOptionDialog(InitLegendOptionsDialog, SaveLegendOptionsDialog, DisposeLegendOptionsDialog,
                           kLegendOptionsDialog, level, window, kTitleIndex, &stc_shownStatus);
}

// ---- The legend part mapping --------------------------------------------------------------------------

namespace {

// One answer for one legend part, valid for the chart types listed.
struct LegendMapRow {
    // Kept positive, since the lookup compares it with an absolute value.
    int16_t legendPart;
    int16_t chartPart;
    // The numbers live as long as the table, because the list is initialised in place with it; a
    // copied row would share them, not own them.
    std::initializer_list<int16_t> types;
};

// No type occurs in two rows of the same legend part, so the row order decides nothing. A type may
// occur under several parts: 46 gives -273 for part 40, -274 for 289 and -275 for 290.
const LegendMapRow kLegendMap[] = {
    {38, -11, {1, 2, 5, 17, 18, 63, 64, 65, 66, 68, 69, 70, 71, 72, 73}},
    {38, -24, {3, 4, 6, 7, 14, 41}},
    {38, -33, {11, 19, 38}},
    {38, -152, {39}},
    {39, -21, {3, 9, 10, 14, 16, 22, 26, 27, 28, 30, 57, 58, 59, 60, 62, 75, 76}},
    {39, 8, {12, 13}},
    {40, -22, {3, 9, 14, 22, 26, 27, 28, 55, 57, 58, 59, 60, 61, 75, 76}},
    {40, -66, {10}},
    {40, -129, {21}},
    {40, -272, {44}},
    {40, -273, {45, 46}},
    {88, -68, {8, 12, 13, 24, 25, 29, 32, 33, 34, 35, 36}},
    {88, -21, {75, 76}},
    {289, -274, {46}},
    {290, -275, {46}},
};

}  // namespace

// The sign of legendPart is ignored: 38 and -38 on type 3 both give -24. A pair that is not in the
// table gives 0.
int16_t LegendToChartID(int16_t chartType, int16_t legendPart)
{
    const int16_t part = int16_t(std::abs(legendPart));
    for (const LegendMapRow& row : kLegendMap) {
        if (row.legendPart != part)
            continue;
        for (int16_t type : row.types)
            if (type == chartType)
                return row.chartPart;
    }
    return 0;
}

// Returns 0 for an unknown pair and for a failed read alike, so a caller cannot tell them apart.
int16_t LegendIDToChartID(int16_t chartId, int16_t legendPartId, int16_t series)
{
    if (SetFormatGlobals(chartId) != noErr)
        return 0;
    // Valid only after SetFormatGlobals has succeeded for chartId.
    int16_t type = theGeneral.chartType;
    InitOverlayTemp();
    if (IsThereAnOverlay()) {
        OverlayInfoRec overlay{};
        if (GetFormat(kPartOverlayInfo, 0, 0, &overlay, sizeof overlay) > 0)
            return 0;
        // With a first overlay series of 4, series 3 keeps the chart's type and series 4 takes the
        // overlay's.
        if (series >= overlay.firstOverlaySeries)
            type = overlay.overlayType;
    }
    return LegendToChartID(type, legendPartId);
}
