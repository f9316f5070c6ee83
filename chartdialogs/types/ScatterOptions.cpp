// ScatterOptions.cpp - the options of scatter, scatter line and intensity scatter charts, for the chart or
// its overlay: connected points and bridged gaps, drop lines, symbols, frame, data only, switched axes,
// clipping, the overlay's own axes, the grid in front of the data, the legend and the colour ramp.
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

// Runs one options dialog for a scatter-type chart or for its overlay. The entry procedure notes
// in stc_isOverlay which of the two is edited, then hands init and save to the dialog runner; both
// read that static, so it has to be set first. Init fills the boxes from theGeneral's flags and
// the drop-lines part. Save carries the boxes back into theGeneral, updates the script operations
// for lines and drop lines when their bits changed, and stores the general record last. Show goes
// through the same save as OK.
constexpr int16_t kShow = 3, kSwitch = 5, kConnect = 6, kSymbols = 7, kDataOnly = 8, kFrame = 9, kBridge = 10;
constexpr int16_t kClip = 11, kDropFirst = 13, kDropSecond = 14, kOverlayAxis3 = 15, kOverlayAxis1 = 16;
constexpr int16_t kGrid = 17, kLegend = 18, kRamp = 19;
constexpr uint32_t kDropLinesBits = 0x3;

// Non-zero sends the drop-lines part, the general record and the script items to the overlay's
// versions.
int16_t stc_isOverlay = 0;
int16_t stc_shownStatus = 0;
// Filled by InitGridBox when the dialog opens and passed to SaveGridBox, so init has to run before
// a save.
int16_t stc_gridWas = 0;

int16_t DropLinesPart() { return stc_isOverlay ? kPartOverlayDropLinesInfo : kPartDropLinesInfo; }

bool IsIntensity(int16_t type)
{
    return type == kChartTypeIntensityScatter || type == kChartTypePairedIntensityScatter;
}

void SetProc(DialogDataHandle dialog, int16_t n, ItemClickProc* proc)
{
    if (DialogItemRec* item = DialogItem(dialog, n))
        item->clickProc = ProcedureID(proc);
}

// Bridging gaps means something only between connected points, so the bridge box is live just
// while this box is checked. Init applies the same rule to the stored flag.
int16_t ConnectPointsClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    SetItemLive(dialog, kBridge, ItemValueOf(dialog, item) != 0);   // the box keeps its value
    return 1;
}

int16_t ScatterShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, gl_currentChartWindow, &stc_shownStatus, SaveScatterOptionsDialog,
                           stc_isOverlay);
}

// Returns 1 on success. A GetFormat result above zero counts as a failed read, and the 0 returned
// here makes the dialog's init give up as well.
int16_t InitDropLinesCheckboxes(DialogDataHandle dialog, int16_t first, int16_t second)
{
    uint16_t bits = 0;
    if (GetFormat(DropLinesPart(), 0, 0, &bits, sizeof bits) > 0)
        return 0;
    GenericCheckboxInit(dialog, first, bits, 0x1);
    GenericCheckboxInit(dialog, second, bits, 0x2);
    return 1;
}

// The word starts from the stored bits, so bits outside the two boxes are carried through. With
// 0x1 stored and both boxes checked, word becomes 0x3, the difference is 0x2, and both the part
// and the script item are written. With no difference it returns 1 without writing anything.
int16_t SaveDropLinesCheckboxes(DialogDataHandle dialog, int16_t first, int16_t second)
{
    uint16_t bits = 0;
    if (GetFormat(DropLinesPart(), 0, 0, &bits, sizeof bits) > 0)
        return 0;
    uint32_t word = bits;
    FlagFromBox(dialog, first, &word, 0x1);
    FlagFromBox(dialog, second, &word, 0x2);
    const bool changed = ((word ^ bits) & kDropLinesBits) != 0;
    bits = uint16_t(word);
    if (!changed)
        return 1;
    if (SetFormat(DropLinesPart(), 0, 0, &bits, sizeof bits) > 0)
        return 0;
    // The drop-lines operation runs exactly while either bit is set.
    return SaveScriptItem(bits, kDropLinesBits, theGeneral.chartType, stc_isOverlay, Handle(), kScriptOpDropLines) > 0
               ? 0
               : 1;
}

}  // namespace

// Returns 0 when no chart type is selected, the overlay record cannot be read, or the type is not
// a scatter type. The selected chart must have a type even when the overlay's title is wanted.
int16_t FindScatterTitleIndex(DocWindow window, int16_t level, int16_t overlay)
{
    const int16_t chartType = SelectedChartType(window, level);
    if (!chartType)
        return 0;
    int16_t type = chartType;
    if (overlay) {
        OverlayInfoRec info{};
        if (GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info) > 0)
            return 0;
        type = info.overlayType;
    }
    switch (type) {
    case kChartTypeScatter: return overlay ? 70 : 67;
    case kChartTypeScatter1XnY: return overlay ? 3 : 23;
    case kChartTypeScatterLine: return overlay ? 72 : 69;
    case kChartTypeScatterLine1XnY: return overlay ? 71 : 68;
    case kChartTypeIntensityScatter:
    case kChartTypePairedIntensityScatter: return 176;   // an intensity overlay gets the intensity title too
    default: return 0;
    }
}

int16_t InitScatterOptionsDialog(DialogDataHandle dialog)
{
    SetProc(dialog, kShow, ScatterShowButtonClick);
    SetProc(dialog, kDataOnly, GenericShowDataOnlyClick);
    SetProc(dialog, kFrame, ShowFrameClick);
    SetProc(dialog, kConnect, ConnectPointsClick);
    // The ramp button works only for the main chart of an intensity type; for an overlay or a
    // plain scatter chart it is dimmed.
    if (IsIntensity(theChartType) && !stc_isOverlay)
        SetProc(dialog, kRamp, RampClick);
    else
        SetItemLive(dialog, kRamp, false);
    // Has to come before the boxes below, which take their state from theGeneral.
    if (!ReadEditedGeneral(stc_isOverlay))
        return 0;
    GenericCheckboxInit(dialog, kBridge, int32_t(theGeneral.flags), int32_t(kGeneralFlagJoinGaps));
    if (!InitAxesSwitch(dialog, kSwitch))
        return 0;
    // The connect box's starting state also decides whether the bridge box is live, matching
    // ConnectPointsClick.
    SetItemLive(dialog, kBridge,
                GenericCheckboxInit(dialog, kConnect, int32_t(theGeneral.flags), int32_t(kGeneralFlagConnectPoints)));
    GenericCheckboxInit(dialog, kClip, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    InitSymbolShowOptions(dialog, kDataOnly, kFrame, kSymbols);
    // Data only, frame and switched axes are not offered for an overlay, so their items are
    // dimmed.
    if (stc_isOverlay)
        for (int16_t n : {kDataOnly, kFrame, kSwitch})
            SetItemLive(dialog, n, false);
    if (!InitDropLinesCheckboxes(dialog, kDropFirst, kDropSecond))
        return 0;
    if (InitOverlayAxes(dialog, kOverlayAxis1, 1) || InitOverlayAxes(dialog, kOverlayAxis3, 3))
        return 0;
    InitGridBox(dialog, kGrid, stc_isOverlay, &stc_gridWas);
    ReverseGenericCheckboxInit(dialog, kLegend, int32_t(theGeneral.flags), int32_t(kGeneralFlagNoLegend));
    return 1;
}

int16_t SaveScatterOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    // Item 1 and Show save; any other item puts the old format back and returns 1.
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        if (stc_isOverlay)
            RestoreChartGeneral();
        return 1;
    }
    // Later steps change theGeneral before they can fail, so each failure path first puts this
    // copy back and then reports through StoreFailed.
    const GeneralRec before = theGeneral;
    auto fail = [&] {
        theGeneral = before;
        return StoreFailed(snapshot, stc_shownStatus);
    };
    uint32_t flags = theGeneral.flags;
    FlagFromBox(dialog, kBridge, &flags, kGeneralFlagJoinGaps);
    theGeneral.flags = flags;
    if (!SaveAxesSwitch(dialog, kSwitch, stc_isOverlay))
        return fail();
    // Taken after the axes switch is saved, so the comparison below sees only the connect box's
    // change and the lines operation is left alone when that box did not move.
    const uint32_t was = theGeneral.flags;
    flags = theGeneral.flags;
    FlagFromBox(dialog, kConnect, &flags, kGeneralFlagConnectPoints);
    theGeneral.flags = flags;
    if (((was ^ flags) & kGeneralFlagConnectPoints) &&
        SaveScriptItem(flags, kGeneralFlagConnectPoints, theGeneral.chartType, stc_isOverlay, Handle(),
                       kScriptOpLines) > 0)
        return fail();
    SaveClipDataCheckbox(dialog, kClip, false);
    if (!SaveSymbolShowOptions(dialog, kDataOnly, kFrame, kSymbols, stc_isOverlay))
        return fail();
    if (!SaveDropLinesCheckboxes(dialog, kDropFirst, kDropSecond))
        return fail();
    if (SaveOverlayAxes(dialog, kOverlayAxis1, 1) || SaveOverlayAxes(dialog, kOverlayAxis3, 3) ||
        !SaveGridBox(dialog, kGrid, stc_isOverlay, stc_gridWas))
        return fail();
    // The flag means no legend while the box means legend, so the last argument reverses the box,
    // as the reversed init did.
    flags = theGeneral.flags;
    FlagFromBox(dialog, kLegend, &flags, kGeneralFlagNoLegend, true);
    theGeneral.flags = flags;
    GeneralRec general = theGeneral;
    // Written after all the flag edits above, so one store carries them together.
    if (SetFormatIfChanged(GetGeneralID(stc_isOverlay), 0, 0, &general, sizeof general) > 0)
        return fail();
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeScatterOptionsDialog(DialogDataHandle) {}

int16_t ScatterOptionsDialog(int16_t level, DocWindow window, int16_t overlay)
{
    gl_currentLevel = level;
    gl_currentChartWindow = window;
    stc_isOverlay = overlay;
    stc_shownStatus = 0;
    const int16_t title = FindScatterTitleIndex(window, level, overlay);
    if (SelectedChartType(window, level))
        CurrentChartOverlay();
    const int16_t answer = RunOptionDialog(InitScatterOptionsDialog, SaveScatterOptionsDialog,
                                           DisposeScatterOptionsDialog, kScatterOptionsDialog, level, window, title,
                                           &stc_shownStatus);
    // An overlay session worked on the overlay's general record, so the chart's own is brought
    // back before returning.
    if (overlay)
        RestoreChartGeneral();
    return answer;
}
