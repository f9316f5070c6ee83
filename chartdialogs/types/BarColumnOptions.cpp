// BarColumnOptions.cpp - the options of bar, column, stacked, segmentation, cake and floating charts, and
// of such a chart as an overlay: percentage and negative stacking, where stacks start, data only, frame,
// legends, box guides, clipping, the overlay's own axes and the grid in front of the data.
#include "chartdialogs/types/TypeOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/Overlay.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "framework/dialogs/DialogItems.h"

namespace {

constexpr int16_t kShow = 3, kPercent = 5, kDataOnly = 6, kFrame = 7, kNegative = 8, kPlacement = 9, kClip = 10;
constexpr int16_t kStackCaption = 11, kFromAxis = 12, kFromZero = 13, kLegend = 14, kSizeLegend = 15;
constexpr int16_t kBoxGuides = 16, kOverlayAxis3 = 17, kOverlayAxis1 = 18, kGrid = 19;
constexpr uint32_t kSizeLegendHidden = 0x10;   // bubble options' legend flags

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
int16_t stc_isOverlay = 0;
// Filled by InitGridBox when the dialog opens and handed back to SaveGridBox, which can then
// compare the box with its starting state.
int16_t stc_gridWas = 0;

// A range test: it holds only while the segmentation types keep consecutive numbers between these
// two constants.
bool IsSegmentation(int16_t type)
{
    return type >= kChartTypeColumnSegmentation && type <= kChartTypeStackedBarSegmentation;
}

void Disable(DialogDataHandle dialog, std::initializer_list<int16_t> items)
{
    for (int16_t n : items)
        SetItemLive(dialog, n, false);
}

// Items that the dialog lacks are skipped, so the setup can list every procedure without testing
// for each item.
void SetProc(DialogDataHandle dialog, int16_t n, ItemClickProc* proc)
{
    if (DialogItem(dialog, n))
        DialogItem(dialog, n)->clickProc = ProcedureID(proc);
}

// Ticking "data only" clears the frame and both legends. Unticking it brings none of them back;
// the user has to tick them again.
int16_t ShowDataOnlyClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    if (ItemValueOf(dialog, item))
        for (int16_t n : {kFrame, kLegend, kSizeLegend})
            SetItemValue(dialog, n, 0);
    return 1;
}

int16_t ShowLegendClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    // The reverse of ShowDataOnlyClick: a ticked legend contradicts "data only". For an overlay
    // that box is disabled during setup and is left alone here.
    if (!stc_isOverlay && ItemValueOf(dialog, item))
        SetItemValue(dialog, kDataOnly, 0);
    return 1;
}

int16_t BarColumnPlacementButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // The 4 makes the placement dialog read the stored gaps instead of defaults, and the nested
    // level makes it hide its own Show button.
    if (GenericButtonClick(dialog, item, click))
        BarPlacementDialog(kDialogLevelNested, stc_currentChartWindow, 4, stc_isOverlay, 1);
    return 1;
}

int16_t BarColumnShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // The status is cleared first so that a nonzero value afterwards can only come from this
    // click. If this click shows nothing, the earlier status returns: a chart shown once before
    // stays marked as shown and can still be rolled back.
    const int16_t shownBefore = stc_shownStatus;
    stc_shownStatus = 0;
    const int16_t answer = OptionShowClick(dialog, item, click, stc_currentChartWindow, &stc_shownStatus,
                                           SaveBarColumnOptionsDialog, stc_isOverlay);
    // What was just shown has been stored, so the percentage state it was stored with becomes the
    // new starting point.
    if (stc_shownStatus)
        stc_originallyPercentage = ItemValueOf(dialog, kPercent) ? 1 : 0;
    else
        stc_shownStatus = shownBefore;
    return answer;
}

}  // namespace

// Looks the type up in inclusive ranges, each with a title for the chart and one for the overlay.
// Type 64 gives 130, or 132 as an overlay; type 67 falls in no row and gives 20, or 1 as an
// overlay.
int16_t BarColumnTitleIndex(int16_t type, int16_t overlay)
{
    struct Row {
        int16_t low, high, chart, overlay;
    };
    static const Row kRows[] = {{63, 64, 130, 132}, {65, 66, 131, 133}, {17, 18, 94, 93}, {72, 73, 94, 93},
                                {70, 71, 134, 135}, {68, 68, 140, 141}, {69, 69, 145, 146}};
    for (const Row& r : kRows)
        if (type >= r.low && type <= r.high)
            return overlay ? r.overlay : r.chart;
    return overlay ? 1 : 20;
}

// Percentage and negative stacking exclude each other. Ticking one clears and disables the other;
// unticking it makes the other available again but leaves it unticked.
int16_t PercentNegativeCheck(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    const int16_t other = item == kPercent ? kNegative : kPercent;
    if (ItemValueOf(dialog, item)) {
        SetItemValue(dialog, other, 0);
        SetItemLive(dialog, other, false);
    } else {
        SetItemLive(dialog, other, true);
    }
    return 1;
}

int16_t InitBarColumnOptionsDialog(DialogDataHandle dialog)
{
    SetProc(dialog, kShow, BarColumnShowButtonClick);
    SetProc(dialog, kPlacement, BarColumnPlacementButtonClick);
    SetProc(dialog, kDataOnly, ShowDataOnlyClick);
    SetProc(dialog, kFrame, ShowFrameClick);
    SetProc(dialog, kLegend, ShowLegendClick);
    SetProc(dialog, kSizeLegend, ShowLegendClick);
    // Only stacked charts get these procedures. On other types the percentage box must not switch
    // the negative box on and off.
    auto stackedProcs = [&] {
        SetProc(dialog, kPercent, PercentNegativeCheck);
        SetProc(dialog, kNegative, PercentNegativeCheck);
        SetProc(dialog, kFromAxis, ClickStackFromAxis);
        SetProc(dialog, kFromZero, ClickStackFromZero);
    };
    const int16_t type = theChartType;
    if (stc_isOverlay) {
        // From here on theGeneral describes the overlay, so the stacking test below reads its
        // chartType and not the type of the main chart. RestoreChartGeneral undoes this when the
        // dialog ends.
        if (!ReadEditedGeneral(1))
            return 0;
        if (ItIsAStackedTypeChart(theGeneral.chartType))
            stackedProcs();
        else
            Disable(dialog, {kStackCaption, kFromAxis, kFromZero});
        Disable(dialog, {kGrid});
    } else if (ItIsAStackedTypeChart(type) && type != kChartTypeStackedCake &&
               type != kChartTypeFloatingStackedColumn && type != kChartTypeFloatingStackedBar) {
        // Stacked cakes and the floating stacked types pass the general stacked test but are
        // excluded above; they take the other branch, where the choice of stack origin is
        // disabled.
        stackedProcs();
    } else {
        if (type == kChartTypeCake || type == kChartTypeStackedCake)
            Disable(dialog, {kPercent});
        Disable(dialog, {kStackCaption, kFromAxis, kFromZero});
    }
    InitPercentageCheckBox(dialog, kPercent, kNegative);
    if (theGeneral.flags & kGeneralFlagStacked) {
        const int16_t on = GenericCheckboxInit(dialog, kNegative, int32_t(theGeneral.flags),
                                               int32_t(kGeneralFlagStackNonPositive));
        // Opens the dialog in the state that PercentNegativeCheck would have produced: negative
        // stacking ticked, percentage dead.
        if (ItIsAStackedTypeChart(type) && on)
            Disable(dialog, {kPercent});
    } else {
        // The value is loaded although the box is then disabled, because the save copies it back
        // into the flags in every case.
        GenericCheckboxInit(dialog, kNegative, int32_t(theGeneral.flags), int32_t(kGeneralFlagStackNonPositive));
        Disable(dialog, {kNegative});
    }
    InitStackFrom(dialog, kFromZero, kFromAxis);
    GenericCheckboxInit(dialog, kClip, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    InitShowOptions(dialog, kDataOnly, kFrame);
    if (stc_isOverlay)
        Disable(dialog, {kDataOnly, kFrame, kPlacement});
    if (IsThereAnOverlay() && IsAddValueAxis(0) == 0)
        Disable(dialog, {kPercent});
    // The flag means "no legend" while the box means "legend", so the sense is reversed here and
    // again on saving.
    ReverseGenericCheckboxInit(dialog, kLegend, int32_t(theGeneral.flags), int32_t(kGeneralFlagNoLegend));
    // The size legend is stored in the bubble options, which are read only for segmentation charts
    // that are not overlays. The save repeats this condition, and the two must stay in step.
    if (IsSegmentation(type) && !stc_isOverlay) {
        BubbleOptionsRec bubbles{};
        if (GetFormat(kPartBubbleOptions, 0, 0, &bubbles, sizeof bubbles) > 0)
            return 0;
        ReverseGenericCheckboxInit(dialog, kSizeLegend, int32_t(bubbles.legendFlags), int32_t(kSizeLegendHidden));
    } else {
        Disable(dialog, {kSizeLegend});
    }
    GenericCheckboxInit(dialog, kBoxGuides, int32_t(theGeneral.flags), int32_t(kGeneralFlagGuideLines));
    // These helpers answer nonzero on failure, the opposite of the Save... helpers that return
    // true on success.
    if (InitOverlayAxes(dialog, kOverlayAxis1, 1) || InitOverlayAxes(dialog, kOverlayAxis3, 3))
        return 0;
    if ((theGeneral.flags & kGeneralFlagDepth) || stc_isOverlay)
        Disable(dialog, {kGrid});
    else
        InitGridBox(dialog, kGrid, 0, &stc_gridWas);
    return 1;
}

int16_t SaveBarColumnOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    // Any item other than OK or Show counts as Cancel: the snapshot is put back, and for an
    // overlay the main chart's general record as well.
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        if (stc_isOverlay)
            RestoreChartGeneral();
        return 1;
    }
    auto fail = [&] { return StoreFailed(snapshot, stc_shownStatus); };
    // SavePercentageCheckBox and SaveShowOptions may have altered theGeneral before they fail, so
    // this copy is put back ahead of the common failure path.
    const GeneralRec before = theGeneral;
    if (!SavePercentageCheckBox(dialog, kPercent, stc_isOverlay)) {
        theGeneral = before;
        return fail();
    }
    uint32_t flags = theGeneral.flags;
    FlagFromBox(dialog, kNegative, &flags, kGeneralFlagStackNonPositive);
    theGeneral.flags = flags;
    SaveStackFrom(dialog, kFromZero, kFromAxis);
    SaveClipDataCheckbox(dialog, kClip, false);
    // Fetched again rather than reusing the earlier copy, since the two calls above may have
    // changed theGeneral.flags; writing the old copy back would drop their bits.
    flags = theGeneral.flags;
    FlagFromBox(dialog, kLegend, &flags, kGeneralFlagNoLegend, true);
    FlagFromBox(dialog, kBoxGuides, &flags, kGeneralFlagGuideLines);
    theGeneral.flags = flags;
    if (!SaveShowOptions(dialog, kDataOnly, kFrame, stc_isOverlay)) {
        theGeneral = before;
        return fail();
    }
    if (IsSegmentation(theChartType) && !stc_isOverlay) {
        BubbleOptionsRec bubbles{};
        // Read afresh so that only the size legend bit changes and the other bubble settings are
        // stored as they were.
        if (GetFormat(kPartBubbleOptions, 0, 0, &bubbles, sizeof bubbles) > 0)
            return fail();
        FlagFromBox(dialog, kSizeLegend, &bubbles.legendFlags, kSizeLegendHidden, true);
        if (SetFormatIfChanged(kPartBubbleOptions, 0, 0, &bubbles, sizeof bubbles) > 0)
            return fail();
    }
    if (SaveOverlayAxes(dialog, kOverlayAxis1, 1) || SaveOverlayAxes(dialog, kOverlayAxis3, 3))
        return fail();
    if (!SaveGridBox(dialog, kGrid, stc_isOverlay, stc_gridWas))
        return fail();
    // If nothing in the dialog changed, there is no shown edit left to account for.
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeBarColumnOptionsDialog(DialogDataHandle) {}

int16_t BarColumnOptionsDialog(int16_t level, DocWindow window, int16_t overlay)
{
    gl_currentLevel = level;
    stc_currentChartWindow = window;
    gl_currentChartWindow = window;
    stc_shownStatus = 0;
    stc_isOverlay = overlay;
    // A type of 0 means there is no chart to set up: the overlay call is skipped and the title
    // index is 0.
    const int16_t type = SelectedChartType(window, level);
    if (type)
        CurrentChartOverlay();   // before the snapshot: setting it up may store the overlay record
    const int16_t title = type ? BarColumnTitleIndex(type, overlay) : int16_t(0);
    const int16_t answer = RunOptionDialog(InitBarColumnOptionsDialog, SaveBarColumnOptionsDialog,
                                           DisposeBarColumnOptionsDialog, kBarColumnOptionsDialog, level, window,
                                           title, &stc_shownStatus);
    // Needed whatever the answer was, because the setup left the overlay's record in theGeneral
    // and later code expects the main chart's.
    if (overlay)
        RestoreChartGeneral();
    return answer;
}
