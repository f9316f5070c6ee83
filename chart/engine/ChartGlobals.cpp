// ChartGlobals.cpp - the current chart's globals, making a chart current, chart-list entries, and the plot
// and legend frames.
#include "chart/engine/ChartGlobals.h"

#include "chart/derived/ProcessData.h"
#include "chart/derived/Slick.h"
#include "chart/engine/ChartRevision.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "chart/threed/Globals3d.h"
#include "chart/types2d/Overlay.h"
#include "core/ResourceStrings.h"
#include "core/SparseList.h"
#include "drawing/core/FontNumbers.h"
#include "shell/preferences/Preferences.h"

int16_t theChartID = -1;
Handle theChartList = nullptr;
ChartListRec theChart{};
Handle theFormatList = nullptr;
GeneralRec theGeneral{};
int16_t theChartType = 0;
Handle theDataTypeList = nullptr;
Handle theGatherList = nullptr;
int32_t theGatherOffset = 0;
int16_t theNumSeries = 0;
int16_t theNumCategories = 0;
DocWindow theChartWindow = 0;
ElementTableHandle theEHH = nullptr;
Handle theTickList = nullptr;
int16_t theFirstTime = 0;
int16_t UsePictoSymbols = 0;

namespace {

// The steps of SetFormatGlobals after the id is recorded.
OSErr LoadChart(int16_t chartId)
{
    theChartList = GetChartList();
    if (!theChartList)
        return kChartErrNoChartList;
    if (OSErr err = GetListItem(theChartList, 0, chartId, &theChart, sizeof theChart))
        return err;
    theFormatList = theChart.formatList;
    if (OSErr err = SetGeneral())
        return err;
    theChartType = theGeneral.chartType;
    if (!IsChartType(theChartType))
        return kChartErrBadType;   // read from a document: never index a chart-type table with it
    theDataTypeList = theChart.dataTypeList;
    theGatherList = GetGatherList();
    if (!theGatherList)
        return kChartErrNoGatherList;
    if (OSErr err = SetGatherOffset())
        return err;
    // The counts come from the slick's form; the cells are copied only when a build or a reader needs them.
    if (OSErr err = InitSlick(chartId, 0))
        return err;
    if (OSErr err = SetNumSeries())
        return err;
    if (OSErr err = InitOverlayTemp())
        return err;
    if (OSErr err = SetNumCategories())
        return err;
    return (theGeneral.flags & kGeneralFlag3D) ? Init3dGlobals() : OSErr(noErr);
}

// Writes theGeneral straight into part 1 of theFormatList (no dirty bookkeeping, no default).
OSErr StoreGeneral()
{
    return SetListItem(theFormatList, 0, kPartGeneral, &theGeneral, sizeof theGeneral);
}

}  // namespace

void InitChartGlobals()
{
    InitFormatSizeTable();
    InitColorTable();
    InitPatternTable();
    InitSymbolTable();
    InitSlickStatics();
    InitProcessStatics();
    UsePictoSymbols = SymbolFontNumber() == 0 ? 1 : 0;
    gSuppressDirty = 0;
}

int16_t SymbolFontNumber()
{
    constexpr int16_t kSymbolFontStrings = 12345;   // 'STR#': 1 the symbol font's family name
    unsigned char name[256];
    QVGetIndString(name, kSymbolFontStrings, 1);
    int16_t family = 0;
    if (name[0] == 0 || !GetFontNumber(name, &family))
        family = 0;
    return family;
}

OSErr SetFormatGlobals(int16_t chartId)
{
    if (chartId == theChartID)
        return noErr;
    theChartID = chartId;
    OSErr err = LoadChart(chartId);
    if (err != noErr)
        theChartID = -1;   // a half-loaded chart is not current: the next call loads it again
    return err;
}

OSErr SetGeneral()
{
    return GetListItem(theFormatList, 0, kPartGeneral, &theGeneral, sizeof theGeneral);
}

OSErr SetUsesSpecialColors()
{
    OSErr err = GetFormat(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral);
    if (err > 0)
        return err;
    bool special = currentPrefs && ((*currentPrefs)->optionFlags & kPrefsSpecialColors);
    if (special)
        theGeneral.flags |= kGeneralFlagSpecialColors;
    else
        theGeneral.flags &= ~uint32_t(kGeneralFlagSpecialColors);
    GeneralRec record = theGeneral;
    err = SetFormat(kPartGeneral, 0, 0, &record, sizeof record);
    return err > 0 ? err : OSErr(noErr);
}

OSErr InitChFormat(int16_t chartType, ChartListRec* record)
{
    theFormatList = nullptr;
    theDataTypeList = nullptr;
    theChartType = chartType;
    if (!IsChartType(chartType))
        return kChartErrBadType;
    // A type with neither a script nor a format procedure cannot be made: answered before anything is
    // read through the type's (missing) defaults. A new chart has no stored scripts yet.
    if (!FormatCharts[chartType]) {
        Handle script = GetChartScriptHandle(chartType, 0, 0);
        if (!script)
            return kChartErrBadType;
        DisposeHandle(script);
    }
    theFormatList = NewListHandle(kListKindBS);
    if (!theFormatList)
        return ListError != noErr ? ListError : OSErr(kChartErrNoMemory);
    OSErr err = AddDirtyItem();
    if (err == noErr)
        err = SetUsesSpecialColors();
    if (err == noErr)
        err = SetDefaultText();
    if (err == noErr)
        err = InitNewDefPatColors();
    if (err == noErr && InitChartFromScript(chartType, 0) != noErr) {
        // No script: the type's own format procedure, when it has one.
        ChartFormatProc format = FormatCharts[chartType];
        err = format ? format() : OSErr(kChartErrBadType);
    }
    if (err == noErr)
        err = SetGeneral();
    if (err == noErr)
        err = InitRevisionNewFormat();
    if (err != noErr) {
        DeleteHandle(theFormatList);
        DeleteHandle(theDataTypeList);
        theFormatList = nullptr;
        theDataTypeList = nullptr;
        return err;
    }
    record->formatList = theFormatList;
    record->dataTypeList = nullptr;
    return noErr;
}

Handle InitChList()
{
    return NewListHandle(kListKindBS);
}

OSErr AddChartItem(int16_t, int16_t chartId)
{
    Handle list = GetChartList();
    if (!list)
        return kChartErrNoChartList;
    ChartListRec item{};
    item.plotFrame = DefaultPlotFrame;
    return SetListItem(list, 0, chartId, &item, sizeof item);
}

OSErr SetPlotFrame(const LargeRectRec* frame)
{
    ChartListRec item;
    if (OSErr err = GetListItem(theChartList, 0, theChartID, &item, sizeof item))
        return err;
    item.plotFrame = *frame;
    if (OSErr err = SetListItem(theChartList, 0, theChartID, &item, sizeof item))
        return err;
    theChart = item;
    if (OSErr err = SetGeneral())
        return err;
    theGeneral.plotSize.v = TruncToInt32(double(frame->bottom) - frame->top);
    theGeneral.plotSize.h = TruncToInt32(double(frame->right) - frame->left);
    return StoreGeneral();
}

OSErr SetNewPlotFrame(int16_t chartId, const LargeRectRec* from, const LargeRectRec* to)
{
    int16_t id = chartId < 0 ? int16_t(-chartId) : chartId;
    Handle list = GetChartList();
    if (!list)
        return kChartErrNoChartList;
    if (OSErr err = GetListItem(list, 0, id, &theChart, sizeof theChart))
        return err;
    LargePointRec topLeft = {theChart.plotFrame.top, theChart.plotFrame.left};
    LargePointRec bottomRight = {theChart.plotFrame.bottom, theChart.plotFrame.right};
    MapLPoint(&topLeft, from, to);
    MapLPoint(&bottomRight, from, to);
    theChart.plotFrame = {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    return SetListItem(list, 0, id, &theChart, sizeof theChart);
}

OSErr SetLegendFrame()
{
    const LargeRectRec& plot = theChart.plotFrame;
    double height = double(plot.bottom) - double(plot.top);
    double width = double(plot.right) - double(plot.left);
    LargeRectRec& legend = theGeneral.legendFrame;
    // The fractions and sizes come from the document: every sum is done in doubles and brought back into
    // 32 bits, so a huge or NaN field gives a far-off frame, never an overflow.
    legend.top = TruncToInt32(plot.top + height * theGeneral.legendV.value);
    legend.left = TruncToInt32(plot.left + width * theGeneral.legendH.value);
    legend.right = TruncToInt32(double(legend.left) + theGeneral.legendWidth);
    legend.bottom = TruncToInt32(double(legend.top) + theGeneral.legendHeight);
    return StoreGeneral();
}
