// VectorOptions.cpp - the options of vector charts (grid vectors 43, XY vectors 44, radius-angle vectors
// 50): where a vector is pinned on its point, clock direction and reference angle, size, square grids,
// how XY vectors give their end, and the size legend's axis.
#include "chartdialogs/types/SpecialOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/special/VectorCharts.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/menus/Menus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Item numbers of the dialogs. Live dims whole runs of them, 9 to 14 for the pivot and direction
// and 21 to 27 for the legend's details, so renumbering an item can move it into or out of a run.
constexpr int16_t kShow = 3, kDataOnly = 5, kSwitch = 6, kClip = 7, kFrame = 8, kPivot = 9;
constexpr int16_t kClockwise = 12, kCounterClockwise = 13, kReference = 14, kSize = 15, kSizeCompanion = 16;
constexpr int16_t kSquare = 17, kDataType = 18, kLegendGroup = 19, kShowLegend = 20;
constexpr int16_t kHorizontal = 22, kVertical = 23, kRight = 25, kLeft = 26, kAutoFrame = 27, kMagnitude = 28;
constexpr int16_t kGridDialog = 5012, kXYDialog = 5013;
constexpr int16_t kPivotMenu = 5012, kFormMenu = 5013;
constexpr uint32_t kLegendHorizontal = 0x1, kLegendLabelsRight = 0x4, kLegendAutoFrame = 0x20;

DocWindow gl_vectorWindow = 0;
int16_t gl_shownStatus = 0;
// The dialog's own copies of the two counters, which clicks and typing both update. The percentage
// is a hundred times the stored scale.
double refAngleValue = 0, percentValue = 100;
// VectorOptionsDialog sets this before the dialog runs; setup and save use it to tell which items
// to handle.
int16_t WhichDLGIResource = kGridDialog;

bool XY() { return theChartType == kChartTypeXYVector; }
bool RadiusAngle() { return theChartType == kChartTypeRTVector; }

bool ReadVector(VectorOptionsRec* vector)
{
    *vector = VectorOptionsRec{};
    return GetFormat(kPartVectorOptions, 0, 0, vector, sizeof *vector) <= 0;
}

void Live(DialogDataHandle dialog, int16_t first, int16_t last, bool live)
{
    for (int16_t n = first; n <= last; ++n)
        SetItemLive(dialog, n, live);
}

// Only XY vectors have a choice here; the others count as 3, the form with pivot, direction and
// angle. For XY the pop-up itself is read, so it must be set before this is called.
int16_t EffectiveDataType(DialogDataHandle dialog)
{
    return XY() ? ItemValueOf(dialog, kDataType) : 3;
}

// Serves the first setup and each change of the data type. Forms 1 and 2 dim items 9 to 14 and
// stop there. Form 3 reads the record again and shows its stored pivot and direction, while the
// angle comes from refAngleValue and so keeps what was entered meanwhile.
int16_t InitVectorOrientationBox(DialogDataHandle dialog)
{
    const int16_t type = EffectiveDataType(dialog);
    InitCounterItem(dialog, kReference, refAngleValue, -360, 360, 5);
    if (type == 1 || type == 2) {
        Live(dialog, kPivot, kReference, false);
        return 1;
    }
    Live(dialog, kPivot, kReference, true);
    VectorOptionsRec vector;
    if (!ReadVector(&vector))
        return 0;
    // A stored anchor other than 1 and 2 shows as 3; the save takes care not to overwrite such an
    // odd value for that reason alone.
    SetItemValue(dialog, kPivot, vector.anchor == 1 || vector.anchor == 2 ? vector.anchor : 3);
    const bool clockwise = (vector.flags & kVectorFlagClockwise) != 0;
    SetItemValue(dialog, kClockwise, clockwise ? 1 : 0);
    SetItemValue(dialog, kCounterClockwise, clockwise ? 0 : 1);
    return 1;
}

// Each handler passes the other radio of its pair, so that one half is never handled without the
// other.
int16_t ClockRadioClick(DialogDataHandle d, int16_t i, ClickRec* c) { return RadioPairClick(d, i, c, kCounterClockwise); }
int16_t CounterRadioClick(DialogDataHandle d, int16_t i, ClickRec* c) { return RadioPairClick(d, i, c, kClockwise); }
int16_t HorizontalRadioClick(DialogDataHandle d, int16_t i, ClickRec* c) { return RadioPairClick(d, i, c, kVertical); }
int16_t VerticalRadioClick(DialogDataHandle d, int16_t i, ClickRec* c) { return RadioPairClick(d, i, c, kHorizontal); }
int16_t RightRadioClick(DialogDataHandle d, int16_t i, ClickRec* c) { return RadioPairClick(d, i, c, kLeft); }
int16_t LeftRadioClick(DialogDataHandle d, int16_t i, ClickRec* c) { return RadioPairClick(d, i, c, kRight); }

// Data only excludes the frame and, where the type has one, the legend, so checking it unchecks
// them; unchecking it brings neither back. The handlers of those two boxes clear data only in
// turn.
int16_t ShowDataOnlyClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    if (ItemValueOf(dialog, item)) {
        SetItemValue(dialog, kFrame, 0);
        if (XY() || RadiusAngle())
            SetItemValue(dialog, kShowLegend, 0);
    }
    return 1;
}

int16_t VectorShowFrameClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    if (ItemValueOf(dialog, item))
        SetItemValue(dialog, kDataOnly, 0);
    return 1;
}

int16_t ShowLegendClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    const bool on = ItemValueOf(dialog, item) != 0;
    if (on)
        SetItemValue(dialog, kDataOnly, 0);
    Live(dialog, 21, 27, on);
    return 1;
}

int16_t DataTypePopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    if (ItemValueOf(dialog, item) != 3) {
        for (int16_t n : {kShowLegend, kPivot, kLegendGroup, kMagnitude})
            SetItemLive(dialog, n, false);
        Live(dialog, 21, 27, false);
    } else {
        for (int16_t n : {kShowLegend, kPivot, kLegendGroup, kMagnitude})
            SetItemLive(dialog, n, true);
        // Back at form 3, the legend's details come alive only if the stored record has both
        // magnitude and legend on; the boxes on screen aren't asked.
        VectorOptionsRec vector;
        if (ReadVector(&vector) && (vector.flags & kVectorFlagScaledMagnitude) && (vector.flags & kVectorFlagLegend))
            Live(dialog, 21, 27, true);
    }
    // Runs last since it reads the pop-up's new value, and it settles all of items 9 to 14, of
    // which the loops above touched only the pivot.
    InitVectorOrientationBox(dialog);
    return 1;
}

int16_t VectorMagnitudeClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    bool on = ItemValueOf(dialog, item) != 0;
    for (int16_t n : {kShowLegend, kPivot, kLegendGroup})
        SetItemLive(dialog, n, on);
    VectorOptionsRec vector;
    if (!ReadVector(&vector))
        return 1;
    // Both the stored legend flag and the box must be on: with magnitude just checked, the flag
    // set and the box empty, items 21 to 27 stay dim.
    if (on && (!(vector.flags & kVectorFlagLegend) || !ItemValueOf(dialog, kShowLegend)))
        on = false;
    Live(dialog, 21, 27, on);
    return 1;
}

// Typed text: a number beyond the limits becomes the limit, shown and reported (message 10); it is the
// counter's value and the dialog's copy at once. Other text changes nothing.
void TakeLimitedValue(DialogDataHandle dialog, int16_t item, double low, double high, double* copy)
{
    SaveTextItem(dialog, item);
    const std::string text = ItemTextString(DialogItem(dialog, item));
    char* end = nullptr;
    // The whole text has to be a number, so "12x" is refused as well as blank text, and the finite
    // test drops "inf" and "nan", which strtod accepts.
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end == text.c_str() || *end != 0 || !std::isfinite(value))
        return;
    if (value > high || value < low) {
        // Typing 400 as the reference angle gives 360. The counter is marked edited so that the
        // save takes this number from it.
        value = std::clamp(value, low, high);
        SetCounterValue(dialog, item, &value);
        MarkCounterEdited(dialog, item);
        ShowError(10, 0);
    } else if (CounterHandle counter = CounterOf(dialog, item)) {
        (**counter).value = value;
    }
    *copy = value;
}

int16_t RefAngleCounterSet(DialogDataHandle dialog, int16_t item)
{
    TakeLimitedValue(dialog, item, -360, 360, &refAngleValue);
    return 0;
}

int16_t PercentCounterSet(DialogDataHandle dialog, int16_t item)
{
    TakeLimitedValue(dialog, item, 0, 100, &percentValue);
    return 0;
}

int16_t RefAngleCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (CounterClick(dialog, item, click))
        refAngleValue = CounterOr(dialog, item, refAngleValue);
    return 1;
}

int16_t PercentCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (CounterClick(dialog, item, click))
        percentValue = CounterOr(dialog, item, percentValue);
    return 1;
}

int16_t VectorShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, gl_vectorWindow, &gl_shownStatus, SaveVectorOptionsDialog, 0);
}

void InitVectorProcs(DialogDataHandle dialog)
{
    auto set = [&](int16_t n, auto* proc) { SetClickProc(dialog, n, proc); };
    set(kShow, VectorShowButtonClick);
    set(kDataOnly, ShowDataOnlyClick);
    set(kFrame, VectorShowFrameClick);
    set(kClockwise, ClockRadioClick);
    set(kCounterClockwise, CounterRadioClick);
    set(kReference, RefAngleCounterClick);
    set(kSize, PercentCounterClick);
    // Typing goes through these key procedures and clicks through the ones above; both end in the
    // same copies. These lines run for both dialogs, so items 14 and 15 must exist in each.
    DialogItem(dialog, kReference)->keyProc = ProcedureID(RefAngleCounterSet);
    DialogItem(dialog, kSize)->keyProc = ProcedureID(PercentCounterSet);
    // The grid dialog stops here: data type, legend and magnitude get handlers only in the dialog
    // that XY and radius-angle vectors share.
    if (WhichDLGIResource == kGridDialog)
        return;
    set(kDataType, DataTypePopupClick);
    set(kShowLegend, ShowLegendClick);
    set(kHorizontal, HorizontalRadioClick);
    set(kVertical, VerticalRadioClick);
    set(kRight, RightRadioClick);
    set(kLeft, LeftRadioClick);
    set(kMagnitude, VectorMagnitudeClick);
}

// The size legend's layout comes from the bubble options record, not the vector's own. With
// magnitude off, both radios of each pair are left off, a state the save reads as "keep the stored
// bits".
int16_t InitVectorLegendBox(DialogDataHandle dialog, const VectorOptionsRec& vector)
{
    BubbleOptionsRec legend{};
    if (GetFormat(kPartBubbleOptions, 0, 0, &legend, sizeof legend) > 0)
        return 0;
    const bool on = (vector.flags & kVectorFlagScaledMagnitude) != 0;
    const bool horizontal = (legend.legendFlags & kLegendHorizontal) != 0;
    const bool right = (legend.legendFlags & kLegendLabelsRight) != 0;
    SetItemValue(dialog, kHorizontal, on && horizontal);
    SetItemValue(dialog, kVertical, on && !horizontal);
    SetItemValue(dialog, kRight, on && right);
    SetItemValue(dialog, kLeft, on && !right);
    SetItemValue(dialog, kAutoFrame, on && (legend.legendFlags & kLegendAutoFrame));
    if (XY())
        SetItemLive(dialog, kLegendGroup, vector.form != 1 && vector.form != 2 && on);
    else
        SetItemLive(dialog, kLegendGroup, on);
    Live(dialog, 21, 27, on && (vector.flags & kVectorFlagLegend));
    return 1;
}

// A pair of radios into a flag: the flag set when the first is on.
uint32_t FlagFromRadio(DialogDataHandle dialog, int16_t first, uint32_t flags, uint32_t mask)
{
    // Only the first radio is read and the second is taken to be its opposite, so a caller must
    // rule out both being off where that can happen.
    return ItemValueOf(dialog, first) ? flags | mask : flags & ~mask;
}

}  // namespace

int16_t InitVectorOptionsDialog(DialogDataHandle dialog)
{
    VectorOptionsRec vector;
    if (!ReadVector(&vector))
        return 0;
    // Set before the counters, as InitVectorOrientationBox and the size counter show these copies.
    // A scale of 0.5 becomes 50.
    refAngleValue = vector.angleOffset.value;
    percentValue = 100 * vector.scale.value;
    // The pop-ups need their menus before a value is set in them.
    if (!InstallAMenu(kPivotMenu) || (WhichDLGIResource == kXYDialog && !InstallAMenu(kFormMenu)))
        return 0;
    InitVectorProcs(dialog);
    const int32_t general = int32_t(theGeneral.flags);
    GenericCheckboxInit(dialog, kDataOnly, general, kGeneralFlagDataOnly);
    GenericCheckboxInit(dialog, kClip, general, int32_t(kGeneralFlagClipBroken));
    GenericCheckboxInit(dialog, kFrame, general, kGeneralFlagShowBack);
    GenericCheckboxInit(dialog, kSwitch, general, kGeneralFlagAxesSwitched);
    const int32_t flags = int32_t(vector.flags);
    if (WhichDLGIResource == kXYDialog)
        GenericCheckboxInit(dialog, kMagnitude, flags, kVectorFlagScaledMagnitude);
    if (XY())
        SetItemLive(dialog, kSquare, false);
    else
        GenericCheckboxInit(dialog, kSquare, flags, kVectorFlagSquareGrids);
    if (RadiusAngle())
        SetItemLive(dialog, kMagnitude, false);
    if (XY() || RadiusAngle()) {
        if (vector.form == 3) {
            SetItemLive(dialog, kShowLegend, (vector.flags & kVectorFlagScaledMagnitude) != 0);
            GenericCheckboxInit(dialog, kShowLegend, flags, kVectorFlagLegend);
        } else {
            SetItemLive(dialog, kShowLegend, false);
        }
        // Dimmed for both types first, then made live again only for XY vectors whose pop-up shows
        // 3.
        SetItemLive(dialog, kMagnitude, false);
        if (XY()) {
            SetItemValue(dialog, kDataType, vector.form == 1 || vector.form == 2 ? vector.form : 3);
            if (ItemValueOf(dialog, kDataType) == 3)
                SetItemLive(dialog, kMagnitude, true);
        } else {
            SetItemValue(dialog, kDataType, 3);
            SetItemLive(dialog, kDataType, false);
        }
        if (!InitVectorLegendBox(dialog, vector))
            return 0;
    }
    // Comes after the data type pop-up is filled, because for XY vectors its value decides whether
    // the pivot and direction are live.
    if (!InitVectorOrientationBox(dialog))
        return 0;
    // XY vectors take their lengths from the data: the size stays as stored, dim.
    InitCounterItem(dialog, kSize, percentValue, 0, 100, 5);
    EnableDisableCheckBox(dialog, kSizeCompanion, XY() ? 0 : 1);
    if (XY())
        SetItemLive(dialog, kSize, false);
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    return 1;
}

int16_t SaveVectorOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    // Item 1 and the Show button store; any other item puts the snapshot back and counts as done.
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, gl_shownStatus);
        return 1;
    }
    VectorOptionsRec vector;
    BubbleOptionsRec legend{};
    // The legend record is read only for the types that write it back below, and before anything
    // is changed.
    if (!ReadVector(&vector) || ((XY() || RadiusAngle()) &&
                                 GetFormat(kPartBubbleOptions, 0, 0, &legend, sizeof legend) > 0))
        return StoreFailed(snapshot, gl_shownStatus);
    // Returning 0 here, before theGeneral or the format list is touched, leaves nothing to undo.
    if (!CheckAllCounters(dialog))
        return 0;
    // The general flags first: a failed axis swap keeps the dialog open with its box put back.
    const GeneralRec before = theGeneral;
    if (!SaveAxesSwitch(dialog, kSwitch, 0))
        return StoreFailed(snapshot, gl_shownStatus);
    // Copied only now, because SaveAxesSwitch may have changed the flags; an earlier copy would
    // put the old ones back.
    uint32_t general = theGeneral.flags;
    FlagFromBox(dialog, kClip, &general, kGeneralFlagClipBroken);
    theGeneral.flags = general;
    if (!SaveShowOptions(dialog, kDataOnly, kFrame, 0)) {
        theGeneral = before;
        return StoreFailed(snapshot, gl_shownStatus);
    }
    const VectorOptionsRec stored = vector;
    if (XY()) {
        const int16_t form = ItemValueOf(dialog, kDataType);
        if (form >= 1 && form <= 3 && (form != 3 || stored.form == 1 || stored.form == 2))
            vector.form = form;   // a stored form the pop-up shows as 3 stays unless chosen
    }
    // An XY vector of form 1 or 2 has its pivot, direction and angle dimmed, so those stored
    // values are kept. The form just chosen counts, not the stored one.
    const bool directed = !XY() || vector.form == 3;
    if (directed) {
        const int16_t pivot = ItemValueOf(dialog, kPivot);
        // The pop-up shows a stored anchor of 0 as 3, and leaving it there keeps the 0. A stored 1
        // with 3 chosen does become 3.
        if (pivot >= 1 && pivot <= 3 && (pivot != 3 || stored.anchor == 1 || stored.anchor == 2))
            vector.anchor = pivot;
    }
    uint32_t flags = vector.flags;
    if (!XY())
        FlagFromBox(dialog, kSquare, &flags, kVectorFlagSquareGrids);
    if (WhichDLGIResource == kXYDialog && XY())
        FlagFromBox(dialog, kMagnitude, &flags, kVectorFlagScaledMagnitude);
    // An angle typed within the limits reaches refAngleValue without TakeLimitedValue marking the
    // counter edited, so the second branch compares it with the stored angle.
    if (directed && CounterEdited(dialog, kReference)) {
        double value = 0;
        GetCounterValue(dialog, kReference, &value);
        refAngleValue = value;
        vector.angleOffset.value = refAngleValue;
    } else if (directed && refAngleValue != stored.angleOffset.value) {
        vector.angleOffset.value = refAngleValue;
    }
    // The counter works in percent and the record in fractions, so 50 is stored as 0.5.
    if (!XY() && CounterEdited(dialog, kSize)) {
        double value = 0;
        GetCounterValue(dialog, kSize, &value);
        percentValue = value;
        vector.scale.value = percentValue / 100;
    }
    if (ItemIsLive(dialog, kClockwise) || directed)
        flags = FlagFromRadio(dialog, kClockwise, flags, kVectorFlagClockwise);
    if ((XY() || RadiusAngle()) && vector.form == 3)
        FlagFromBox(dialog, kShowLegend, &flags, kVectorFlagLegend);
    vector.flags = flags;
    if (SetFormatIfChanged(kPartVectorOptions, 0, 0, &vector, sizeof vector) > 0)
        return StoreFailed(snapshot, gl_shownStatus);
    if (XY() || RadiusAngle()) {
        // The legend radios mean nothing while they are both off (no magnitude shown).
        if (ItemValueOf(dialog, kHorizontal) || ItemValueOf(dialog, kVertical))
            legend.legendFlags = FlagFromRadio(dialog, kHorizontal, legend.legendFlags, kLegendHorizontal);
        if (ItemValueOf(dialog, kRight) || ItemValueOf(dialog, kLeft))
            legend.legendFlags = FlagFromRadio(dialog, kRight, legend.legendFlags, kLegendLabelsRight);
        // Setup empties and dims this box when magnitude is off; reading it then would clear the
        // stored bit.
        if (ItemIsLive(dialog, kAutoFrame))
            FlagFromBox(dialog, kAutoFrame, &legend.legendFlags, kLegendAutoFrame);
        AdjustAxisPosition(&legend);
        if (SetFormatIfChanged(kPartBubbleOptions, 0, 0, &legend, sizeof legend) > 0)
            return StoreFailed(snapshot, gl_shownStatus);
    }
    if (gl_shownStatus && (**dialog).changed == 0)
        gl_shownStatus = 0;
    return 1;
}

void DisposeVectorOptionsDialog(DialogDataHandle)
{
    // The grid dialog installs only the pivot menu, and setup can stop halfway, so each menu is
    // removed only if it's there.
    for (int16_t menu : {kPivotMenu, kFormMenu})
        if (GetMenuHandle(menu))
            RemoveAMenu(menu);
}

int16_t VectorOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    gl_vectorWindow = window;
    gl_currentChartWindow = window;
    gl_shownStatus = 0;
    // Must come before the choice of dialog: at chart level it makes the selected chart current,
    // and the type picks both resource and title. Radius-angle vectors share the XY dialog under a
    // title of their own.
    const int16_t type = SelectedChartType(window, level);
    WhichDLGIResource = type == kChartTypeVector ? kGridDialog : kXYDialog;
    const int16_t title = type == kChartTypeVector ? 112 : type == kChartTypeXYVector ? 113 : 126;
    return RunOptionDialog(InitVectorOptionsDialog, SaveVectorOptionsDialog, DisposeVectorOptionsDialog,
                           WhichDLGIResource, level, window, title, &gl_shownStatus);
}
