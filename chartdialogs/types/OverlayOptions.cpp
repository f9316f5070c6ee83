// OverlayOptions.cpp - the overlay dialog: whether the last series of a chart are drawn as a second chart
// type over it, which type (a template of the chart-type pop-up that suits the chart), from which series
// on, and whether the overlay gets added axes and a legend of its own. Everything lives in the overlay
// record (part 108) and the in-use marks of the added axes 2 and 4.
#include "chartdialogs/types/TypeOptions.h"

#include "chart/derived/ErrorBars.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/NewChart.h"
#include "chart/objects/chooser/ChangeChartType.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "chart/types2d/Overlay.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr int16_t kShow = 3, kExample = 4, kTypeCaption = 5, kClassPopup = 6, kNoOverlay = 7, kOverlayOn = 8,
                  kDivisionCaption = 9, kFirstSeries = 10, kAutoDivision = 11, kValueSideAxis = 13,
                  kOtherSideAxis = 14, kSeparateLegend = 15;
constexpr int16_t kOverlayTitle = 60;
constexpr int16_t kScatterValueSideText = 17, kScatterOtherSideText = 18, kContourAxisText = 22;

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// What the dialog opened with, so that what the user left alone is written back as it was stored.
OverlayInfoRec stc_stored{};
int16_t stc_valueSideWas = 0, stc_otherSideWas = 0;
bool stc_typeChosen = false;   // a template was chosen in the pop-up

bool On(DialogDataHandle dialog, int16_t n) { return ItemValueOf(dialog, n) != 0; }

void Live(DialogDataHandle dialog, std::initializer_list<int16_t> items, bool live)
{
    for (int16_t n : items)
        SetItemLive(dialog, n, live);
}

void SetProc(DialogDataHandle dialog, int16_t n, ItemClickProc* proc)
{
    if (DialogItemRec* item = DialogItem(dialog, n))
        item->clickProc = ProcedureID(proc);
}

bool FloatingStacked(int16_t type)
{
    return type == kChartTypeFloatingStackedColumn || type == kChartTypeFloatingStackedBar;
}

// Counter 10 for a first overlay series: a chart of one series has only series 1; the floating stacked
// types count their first series apart (the counter shows one less than is stored).
void InitSeriesStartCounter(DialogDataHandle dialog, int16_t first)
{
    if (theNumSeries <= 1) {
        InitCounterItem(dialog, kFirstSeries, 1, 1, 1, 1);
        return;
    }
    if (FloatingStacked(theChartType)) {
        SetNumSeries();
        InitCounterItem(dialog, kFirstSeries, first - 1, 2, std::max<int16_t>(2, int16_t(theNumSeries - 1)), 1);
        return;
    }
    InitCounterItem(dialog, kFirstSeries, first, 2, std::max<int16_t>(2, theNumSeries), 1);
}

void CompanionFollowsAuto(DialogDataHandle dialog)
{
    EnableDisableCheckBox(dialog, kAutoDivision, On(dialog, kAutoDivision) ? 0 : 1);
}

// The added-axis boxes from the stored bits: on a chart of value pairs by the bits themselves, on any other
// chart by the kind of the added axis each bit turns on. 0 when an axis record cannot be read.
int16_t InitOverlayAxesSelection(DialogDataHandle dialog, uint32_t flags)
{
    SetItemValue(dialog, kValueSideAxis, 0);
    SetItemValue(dialog, kOtherSideAxis, 0);
    if (theGeneral.flags & kGeneralFlagScatter) {
        const bool switched = (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
        if (flags & kOverlayAddAxis2)
            SetItemValue(dialog, switched ? kValueSideAxis : kOtherSideAxis, 1);
        if (flags & kOverlayAddAxis4)
            SetItemValue(dialog, switched ? kOtherSideAxis : kValueSideAxis, 1);
    } else {
        for (const auto& [bit, number] : {std::pair<uint32_t, int16_t>{kOverlayAddAxis2, 2}, {kOverlayAddAxis4, 4}}) {
            if (!(flags & bit))
                continue;
            AxisRec axis{};
            if (GetFormat(int16_t(-kPartAxis), number, 0, &axis, sizeof axis) > 0)
                return 0;
            SetItemValue(dialog, (axis.flags & (kAxisFlagValue | kAxisFlagSeries)) ? kValueSideAxis : kOtherSideAxis, 1);
        }
    }
    SetItemValue(dialog, kSeparateLegend, (flags & kOverlaySeparateLegend) ? 1 : 0);
    return 1;
}

// One added axis from its box: in use with the overlay's bit (its scale copied from its partner: a time
// scale, else a logarithmic one), or out of use without it. 0 when the record cannot be read or written.
int16_t SaveAddedAxis(DialogDataHandle dialog, int16_t item, int16_t number, uint32_t* flags)
{
    if (number != 2 && number != 4)
        return 1;   // a chart without such an axis pair has nothing to add
    AxisRec axis{}, partner{};
    if (GetFormat(int16_t(-kPartAxis), number, 0, &axis, sizeof axis) > 0 ||
        GetFormat(int16_t(-kPartAxis), int16_t(number - 1), 0, &partner, sizeof partner) > 0)
        return 0;
    const uint32_t bit = number == 2 ? kOverlayAddAxis2 : kOverlayAddAxis4;
    if (On(dialog, item)) {
        axis.axisOn = 1;
        *flags |= bit;
        if (partner.flags & kAxisFlagTime)
            axis.flags |= kAxisFlagTime;
        else if (partner.flags & kAxisFlagLog)
            axis.flags |= kAxisFlagLog;
    } else {
        axis.axisOn = 0;
        *flags &= ~bit;
    }
    return SetFormatIfChanged(int16_t(-kPartAxis), number, 0, &axis, sizeof axis) > 0 ? 0 : 1;
}

// The added axes and the legend box into flags. Boxes the user left alone leave the axes as they are.
int16_t SaveOverlayAxesSelection(DialogDataHandle dialog, uint32_t* flags)
{
    if (On(dialog, kSeparateLegend))
        *flags |= kOverlaySeparateLegend;
    else
        *flags &= ~uint32_t(kOverlaySeparateLegend);
    if (ItemValueOf(dialog, kValueSideAxis) == stc_valueSideWas && ItemValueOf(dialog, kOtherSideAxis) == stc_otherSideWas)
        return 1;
    ChartStuffRec stuff{};
    if (!GetChartStuff(&stuff, theChartID))
        return 0;
    int16_t first = 0, second = 0;
    if (theChartType == kChartTypeOldContourFill || theChartType == kChartTypeXYZContourLine) {
        first = (stuff.axes[2].flags & kAxisFlagSeries) ? 2 : 4;
    } else {
        first = int16_t(GetValueAxisIndex(&stuff, 0) + 1);
    }
    if (stuff.general.flags & kGeneralFlagScatter)
        second = int16_t(GetValueAxisIndex(&stuff, 1) + 1);
    else
        second = first == 2 ? 4 : 2;
    if (second == first)
        second = first == 2 ? 4 : 2;
    return SaveAddedAxis(dialog, kValueSideAxis, first, flags) && SaveAddedAxis(dialog, kOtherSideAxis, second, flags)
               ? 1
               : 0;
}

// The chart type of the template the pop-up shows, 0 when there is none.
int16_t ChosenOverlayType()
{
    TemplateDesc chosen{};
    if (!ReturnInfo(int16_t(CurrentClass + kTemplateMenuBase), CurrentItem, &chosen))
        return 0;
    return chosen.chartType;
}

int16_t OverlayTypeButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    SetItemValue(dialog, kNoOverlay, item == kNoOverlay ? 1 : 0);
    SetItemValue(dialog, kOverlayOn, item == kOverlayOn ? 1 : 0);
    Live(dialog, {kClassPopup, kExample}, item == kOverlayOn);
    return 1;
}

int16_t OverlayChartMenuDraw(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    return DrawTypePopup(dialog, item, area);
}

int16_t OverlayChartMenuClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!ItemIsLive(dialog, item) || !HPopupClick(dialog, item, click))
        return 0;
    stc_typeChosen = true;
    (**dialog).changed = 1;
    if (theGeneral.chartType == kChartTypeFloatingColumn || theGeneral.chartType == kChartTypeFloatingBar) {
        // A floating chart's overlay starts at its second series: the type is kept at once.
        OverlayInfoRec info{};
        if (GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info) <= 0) {
            info.overlayType = ChosenOverlayType();
            if (SetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info) > 0)
                ShowError(8, 0);
        }
        InitSeriesStartCounter(dialog, 2);
        MarkCounterEdited(dialog, kFirstSeries);
    }
    if (theNumSeries > 1) {
        SetItemValue(dialog, kNoOverlay, 0);
        SetItemValue(dialog, kOverlayOn, 1);
        Live(dialog, {kClassPopup, kExample}, true);
    }
    return 1;
}

int16_t AutoSeriesDivisionClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    if (On(dialog, item)) {
        const double first = (theNumSeries + 1) / 2 + 1;
        SetCounterValue(dialog, kFirstSeries, &first);
        MarkCounterEdited(dialog, kFirstSeries);
    }
    CompanionFollowsAuto(dialog);
    return 1;
}

int16_t SeriesDivisionCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (CounterClick(dialog, item, click))
        SetItemValue(dialog, kAutoDivision, 0);
    return 1;
}

int16_t SeriesAutoOffKeyProc(DialogDataHandle dialog, int16_t)
{
    if (On(dialog, kAutoDivision))
        SetItemValue(dialog, kAutoDivision, 0);
    return 1;
}

int16_t OverlayShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click))
        ShowFromOptionDialog(dialog, item, stc_currentChartWindow, &stc_shownStatus, SaveOverlayDialog);
    return 1;
}

}  // namespace

int16_t DisableChartTypes(const TemplateDesc* candidate, int16_t baseType)
{
    static constexpr int16_t kNeverOffered[] = {6, 7, 8, 9, 11, 12, 13, 14, 15, 18};
    if (std::find(std::begin(kNeverOffered), std::end(kNeverOffered), candidate->chartClass) != std::end(kNeverOffered))
        return 0;
    if (candidate->sourceKind != kSourceBuiltIn)
        return 0;
    const int16_t t = candidate->chartType;
    const auto any = [t](std::initializer_list<int16_t> types) {
        return std::find(types.begin(), types.end(), t) != types.end();
    };
    switch (baseType) {
    case kChartTypeBar: case kChartTypeStackedBar: case kChartTypeFloatingStackedBar:
        return any({kChartTypeBar, kChartTypeLine, kChartTypeStackedBar});
    case kChartTypeColumn: case kChartTypeLine: case kChartTypeArea: case kChartTypeHiLo: case kChartTypeStep:
    case kChartTypeStackedColumn: case kChartTypeRange:
        if (any({kChartTypeLine, kChartTypeArea, kChartTypeStep}))
            return 1;
        return (theGeneral.flags & kGeneralFlagAxesSwitched) ? any({kChartTypeBar, kChartTypeStackedBar})
                                                             : any({kChartTypeColumn, kChartTypeStackedColumn});
    case kChartTypeScatter: case kChartTypeScatterLine:
        return any({kChartTypeScatter, kChartTypeScatterLine});
    case kChartTypeScatter1XnY: case kChartTypeScatterLine1XnY:
        return any({kChartTypeScatter1XnY, kChartTypeScatterLine1XnY});
    case kChartTypeSurvival: case kChartTypeXYColumn:
        return t == baseType;
    case kChartTypeColumnSegmentation: case kChartTypeStackedColumnSegmentation:
        return any({kChartTypeColumnSegmentation, kChartTypeStackedColumnSegmentation});
    case kChartTypeBarSegmentation: case kChartTypeStackedBarSegmentation:
        return any({kChartTypeBarSegmentation, kChartTypeStackedBarSegmentation});
    case kChartTypeCake: case kChartTypeStackedCake:
        return t == baseType;
    case kChartTypeFloatingColumn: case kChartTypeFloatingBar:
        return any({baseType, kChartTypeLine});
    case kChartTypeFloatingStackedColumn:
        return any({kChartTypeColumn, kChartTypeLine, kChartTypeArea, kChartTypeStep});
    default:
        return 0;
    }
}

int16_t InitOverlayDialog(DialogDataHandle dialog)
{
    SetProc(dialog, kShow, OverlayShowButtonClick);
    SetProc(dialog, kClassPopup, OverlayChartMenuClick);
    SetProc(dialog, kNoOverlay, OverlayTypeButtonClick);
    SetProc(dialog, kOverlayOn, OverlayTypeButtonClick);
    SetProc(dialog, kFirstSeries, SeriesDivisionCounterClick);
    SetProc(dialog, kAutoDivision, AutoSeriesDivisionClick);
    DialogItem(dialog, kFirstSeries)->keyProc = ProcedureID(SeriesAutoOffKeyProc);
    DialogItem(dialog, kExample)->drawProc = ProcedureID(DrawExample);
    DialogItem(dialog, kClassPopup)->drawProc = ProcedureID(OverlayChartMenuDraw);
    stc_typeChosen = false;

    CurrentChartOverlay();   // the series counted as the chart's data stand now
    if (GetFormat(kPartOverlayInfo, 0, 0, &stc_stored, sizeof stc_stored) > 0)
        return 0;
    if (!ConstructChartMenu(DisableChartTypes, theChartType))
        return 0;
    CurrentClass = 1;
    CurrentItem = 0;
    const bool several = theNumSeries > 1;
    if (stc_stored.overlayType != 0) {
        // With one series neither radio is on: the stored overlay stands unless the user turns it off.
        SetItemValue(dialog, kNoOverlay, 0);
        SetItemValue(dialog, kOverlayOn, several ? 1 : 0);
        if (several)
            SetInitialChart(4, stc_stored.overlayType);
    } else {
        SetItemValue(dialog, kNoOverlay, 1);
        SetItemValue(dialog, kOverlayOn, 0);
    }
    SetItemValue(dialog, kClassPopup, CurrentClass);
    if (!several)
        Live(dialog, {kOverlayOn, kClassPopup, kExample, kAutoDivision}, false);

    if (theGeneral.flags & kGeneralFlagScatter) {
        ChangeRadioText(dialog, kScatterValueSideText, kValueSideAxis);
        ChangeRadioText(dialog, kScatterOtherSideText, kOtherSideAxis);
    }
    if (theChartType == kChartTypeOldContourFill || theChartType == kChartTypeXYZContourLine)
        ChangeRadioText(dialog, kContourAxisText, kValueSideAxis);
    static constexpr int16_t kAddAxisOnly[] = {13, 10, 20, 11, 15, 22, 24};
    if (std::find(std::begin(kAddAxisOnly), std::end(kAddAxisOnly), theChartType) != std::end(kAddAxisOnly)) {
        Live(dialog, {kNoOverlay, kOverlayOn, kClassPopup, kTypeCaption}, false);
        if (theChartType == kChartTypeOldContourFill || theChartType == kChartTypeXYZContourLine || theChartType == kChartTypeRange ||
            theChartType == kChartTypeHiLo)
            Live(dialog, {kFirstSeries, kDivisionCaption, kAutoDivision}, false);
    }
    if (theGeneral.flags & kGeneralFlagDepth) {
        Live(dialog, {kNoOverlay, kOverlayOn, kClassPopup, kExample, kTypeCaption}, false);
        SetItemFlagEX(dialog, kSeparateLegend, kItemFlagHidden, 3);
        SetItemLive(dialog, kSeparateLegend, true);
    }
    InitSeriesStartCounter(dialog, stc_stored.firstOverlaySeries);
    SetItemValue(dialog, kAutoDivision, (stc_stored.flags & kOverlayAutoFirst) ? 1 : 0);
    if (!InitOverlayAxesSelection(dialog, stc_stored.flags))
        return 0;
    stc_valueSideWas = ItemValueOf(dialog, kValueSideAxis);
    stc_otherSideWas = ItemValueOf(dialog, kOtherSideAxis);
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    if (On(dialog, kNoOverlay))
        Live(dialog, {kClassPopup, kExample}, false);
    else if (several)
        Live(dialog, {kClassPopup, kExample}, true);
    CompanionFollowsAuto(dialog);
    return 1;
}

int16_t SaveOverlayDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    if (item == kShow)
        FilthifyFormat(theFormatList);
    const bool several = theNumSeries > 1;
    if (several && !CheckAllCounters(dialog))
        return 0;
    OverlayInfoRec info{};
    if (GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    // The first overlay series: what was stored while the counter is left alone.
    if (CounterEdited(dialog, kFirstSeries)) {
        double first = 0;
        GetCounterValue(dialog, kFirstSeries, &first);
        info.firstOverlaySeries = int16_t(std::trunc(first) + (FloatingStacked(theChartType) ? 1 : 0));
    }
    info.flags = On(dialog, kAutoDivision) ? (info.flags | kOverlayAutoFirst) : (info.flags & ~uint32_t(kOverlayAutoFirst));
    if (On(dialog, kNoOverlay))
        info.overlayType = 0;
    else if (stc_typeChosen || stc_stored.overlayType == 0)
        info.overlayType = ChosenOverlayType();
    else
        info.overlayType = stc_stored.overlayType;   // the stored type stands while the pop-up is untouched
    if (!SaveOverlayAxesSelection(dialog, &info.flags))
        return StoreFailed(snapshot, stc_shownStatus);
    if (SetFormatIfChanged(kPartOverlayInfo, 0, 0, &info, sizeof info) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeOverlayDialog(DialogDataHandle)
{
    TossChartMenu();
}

int16_t OverlayDialog(int16_t level, DocWindow window)
{
    gl_currentLevel = level;
    gl_currentChartWindow = window;
    stc_currentChartWindow = window;
    stc_shownStatus = 0;
    const int16_t result = DoDialog(InitOverlayDialog, SaveOverlayDialog, DisposeOverlayDialog, kOverlayDialog,
                                    level != kDialogLevelNested ? 1 : 0, window, kOverlayTitle);
    if (result == 1 || (result == 2 && stc_shownStatus)) {
        FilthifyFormat(theFormatList);
        return 1;
    }
    return 0;
}
