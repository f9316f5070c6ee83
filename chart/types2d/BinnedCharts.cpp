// BinnedCharts.cpp - the table procedures of the histogram, Pareto and ogive charts.
#include "chart/types2d/BinnedCharts.h"

#include "chart/derived/DerivedData.h"
#include "chart/derived/ProcessData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/ChartTypes2D.h"
#include "chart/types2d/Lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kHistogramFlags = kGeneralFlagNoLegend | kGeneralFlagLines | kGeneralFlagShowBack;   // 0x3008
constexpr uint32_t kOgiveFlags = kGeneralFlagLines | kGeneralFlagNoSymbols | kGeneralFlagShowBack;       // 0x1018
// The ogive's category axes: half-shifted labels, categories between the ticks by the type, crossing at a
// stored value.
constexpr uint32_t kOgiveCategoryFlags =
    kAxisFlagLabelHalfShift | kAxisFlagOnTicksFixed | kAxisFlagOnTicks | kAxisFlagCrossAtValue;   // 0x4060040

int16_t PartOf(const FormatRequestRec* request)
{
    return int16_t(std::abs(int32_t(request->partId)));
}

OSErr DefaultBinnedGeneral(FormatRequestRec* request, int16_t chartType, uint32_t flags)
{
    GeneralRec general{};
    general.chartType = chartType;
    general.flags = flags;
    return AnswerDefault(request, &general, sizeof general);
}

// Part 285: binning of all series.
OSErr DefaultBinningRequest(FormatRequestRec* request)
{
    ProcessDataFormatRec process{};
    process.kind = kProcessBinning;
    process.series = -1;
    process.processFlags = 0;
    return AnswerDefault(request, &process, sizeof process);
}

OSErr DefaultBinning(FormatRequestRec* request)
{
    BinInfoRec bins{};
    GetDefaultBinningOptions(&bins, theChartType);
    return AnswerDefault(request, &bins, sizeof bins);
}

// The parts histogram and Pareto charts answer alike; 0 when the part is not one of them.
bool DefaultBoxBinnedPart(FormatRequestRec* request, int16_t chartType, OSErr* status)
{
    switch (PartOf(request)) {
    case kPartGeneral: *status = DefaultBinnedGeneral(request, chartType, kHistogramFlags); return true;
    case kPartBarPlacement72:
    case kPartBarPlacement119: {
        const BarPlacementRec placement{};
        *status = AnswerDefault(request, &placement, sizeof placement);
        return true;
    }
    case kPartProcessDataFormat: *status = DefaultBinningRequest(request); return true;
    default: return false;
    }
}

// The boxes of the bins, then the series lines over them.
OSErr BuildBinnedBoxes()
{
    const int16_t switched = (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 0;
    const OSErr status = switched ? BuildBarChart() : BuildColumnChart();
    if (status != noErr)
        return status;
    return BuildLines(switched);
}

}  // namespace

OSErr BuildHistogramChart()
{
    return BuildBinnedBoxes();
}

OSErr BuildParetoChart()
{
    return BuildBinnedBoxes();
}

void SyncOgiveBinAxis()
{
    const int16_t axisNumber = (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 3;
    AxisRec axis{};
    BinInfoRec bins{};
    const OSErr axisRead = GetFormat(int16_t(-kPartAxis), axisNumber, 0, &axis, sizeof axis);
    GetFormat(kPartBinInfoRec, 0, 0, &bins, sizeof bins);
    // The bin axis's labels sit between the ticks when the bins are labelled by position. Neither read's
    // status ends the build, but an axis record that could not be read is not written back over the stored one.
    if (axisRead > 0)
        return;
    if (bins.binFlags & 0x4)
        axis.flags |= kAxisFlagLabelHalfShift;
    else
        axis.flags &= ~uint32_t(kAxisFlagLabelHalfShift);
    SetFormat(int16_t(-kPartAxis), axisNumber, 0, &axis, sizeof axis);
}

OSErr BuildOgiveChart()
{
    SyncOgiveBinAxis();
    return BuildLineChart();
}

OSErr FormatHistogramChart()
{
    return FormatColumnChart();
}

OSErr FormatParetoChart()
{
    return FormatColumnChart();
}

OSErr FormatOgiveChart()
{
    return FormatLineChart();
}

OSErr DefaultHistogramParts(FormatRequestRec* request)
{
    OSErr status = noErr;
    if (DefaultBoxBinnedPart(request, kChartTypeHistogram, &status))
        return status;
    return DefaultColumnParts(request);
}

OSErr DefaultParetoParts(FormatRequestRec* request)
{
    OSErr status = noErr;
    if (DefaultBoxBinnedPart(request, kChartTypePareto, &status))
        return status;
    if (PartOf(request) == kPartBinInfoRec)
        return DefaultBinning(request);
    return DefaultColumnParts(request);
}

OSErr DefaultOgiveParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultBinnedGeneral(request, kChartTypeOgive, kOgiveFlags);
    case kPartAxis: {
        // The line chart's axis forms, full size; the ogive's differ only in the category flags and in the
        // value form carrying no axis number.
        AxisRec axis{};
        FormatRequestRec full = *request;
        full.buffer = &axis;
        full.size = int32_t(sizeof axis);
        const OSErr status = DefaultLineParts(&full);
        if (status != noErr)
            return status;
        if (axis.flags & kAxisFlagValue) {
            axis.axisNumber = 0;
        } else {
            const uint32_t added = axis.flags & kAxisFlagCrossAtEnd;   // axes 2 and 4
            axis.flags = kOgiveCategoryFlags | added;
        }
        return AnswerDefault(request, &axis, sizeof axis);
    }
    case kPartProcessDataFormat: return DefaultBinningRequest(request);
    case kPartBinInfoRec: return DefaultBinning(request);
    default: return DefaultLineParts(request);
    }
}
