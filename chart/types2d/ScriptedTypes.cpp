// ScriptedTypes.cpp - the types built by their chart scripts, and the intensity scatters (see the header).
#include "chart/types2d/ScriptedTypes.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/special/VectorCharts.h"
#include "chart/types2d/Bubbles.h"
#include "chart/types2d/ChartTypes2D.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Drops the sign of the requested part id, so the positive constants in the switches below match a
// request in either form: -231 and 231 both give 231.
int16_t PartOf(const FormatRequestRec* request)
{
    return int16_t(std::abs(int32_t(request->partId)));
}

// Asks |base| for the whole record into a local copy, lets |change| alter it, and answers the result: the
// bases answer no more than the caller asked for, so a change never works on a cut record.
template <typename Record, typename Change>
OSErr FromBase(FormatRequestRec* request, ChartDefaultProc base, Change change)
{
    // Zero-filled, so a field that the base leaves unwritten reaches the change and the caller as
    // zero.
    Record record{};
    // The copy keeps the part id and series of the request and redirects only the buffer and size.
    // The caller's request must stay as it was, because the final answer is made against it.
    FormatRequestRec local = *request;
    local.buffer = &record;
    local.size = int32_t(sizeof record);
    // A status of either sign ends the call before the change runs and before anything is answered
    // to the caller.
    if (OSErr status = base(&local))
        return status;
    change(record);
    // Answers through the original request, with the full record on offer, so the caller's own
    // size applies only after the change is done.
    return AnswerDefault(request, &record, sizeof record);
}

// Part 1 of a family member: its base's general record with the type and more flags.
OSErr GeneralFrom(FormatRequestRec* request, ChartDefaultProc base, int16_t chartType, uint32_t flags)
{
    // The type replaces the base's, but the flags are only added: bits set by the base survive,
    // and this path has no way to clear one. A type that must lose a base flag needs its own
    // change, or BareGeneral.
    return FromBase<GeneralRec>(request, base, [&](GeneralRec& general) {
        general.chartType = chartType;
        general.flags |= flags;
    });
}

// Part 1 of the types whose general record is the type and its flag word only.
OSErr BareGeneral(FormatRequestRec* request, int16_t chartType, uint32_t flags)
{
    // No base is asked here, so fields other than the type and the flags are answered as zero. A
    // type that uses this does not pick up later changes to another type's general record.
    GeneralRec general{};
    general.chartType = chartType;
    general.flags = flags;
    return AnswerDefault(request, &general, sizeof general);
}

// Combines two sources: the column or bar procedure given as base, and the segmentation defaults
// for the size legend. A part not named in the switch falls to the base, so the four segmentation
// types differ only in base and type number.
OSErr Segmentation(FormatRequestRec* request, ChartDefaultProc base, int16_t chartType)
{
    switch (PartOf(request)) {
    case kPartGeneral: return GeneralFrom(request, base, chartType, 0x80);
    case kPartAxis:
        // For an axis part the series field holds the axis number. Axis 5 takes the vector chart's
        // defaults, while the other axes stay as the base has them.
        if (request->series == 5)
            return DefaultVectorParts(request);
        return base(request);
    case kPartBubbleOptions:
    case kPartGraphicElement237:
    case kPartVectorOptions: return DefaultSegmentationParts(request);
    default: return base(request);
    }
}

OSErr StoreColourBarTicks()
{
    // A missing tick list and a list without an item for axis 5 both end up as offset 0 and share
    // the error path below.
    const int32_t offset = theTickList ? GetItemOffset(theTickList, 0, 5) : 0;
    if (offset == 0) {
        // The list's own error is preferred. When it reports none, kListNoItem stands in, so a
        // missing item cannot be returned as success.
        const OSErr error = ListError;
        return error != noErr ? error : OSErr(kListNoItem);
    }
    // An item shorter than two bytes cannot hold even the leading count, so it is treated as
    // absent.
    const int32_t itemSize = GetItemSize(theTickList, 0, 5);
    if (itemSize < 2)
        return kListNoItem;
    // Copied bytewise, because an item's offset in the list need not be aligned for a 16-bit read.
    // The array is this count followed by 12-byte entries: a count of 6 takes 2 + 12 * 6 = 74
    // bytes, and if the item holds only 62, then 62 are copied.
    uint16_t count;
    std::memcpy(&count, *theTickList + offset, sizeof count);
    // The entry count leads the array; a count larger than the item keeps to what the item holds.
    const int32_t size = std::min<int32_t>(2 + 12 * int32_t(count), itemSize);
    // The bytes go through a buffer of their own, so SetFormat is not handed a pointer into the
    // tick list's block.
    std::vector<char> ticks(size_t(size), 0);
    std::memcpy(ticks.data(), *theTickList + offset, size_t(size));
    (void)SetFormat(int16_t(-kPartTickListItem), 5, 0, ticks.data(), size);   // a copy for the colour bar
    // The status of the store is dropped, so only a missing or too short tick item stops the
    // build.
    return noErr;
}

}  // namespace

// ---- Types built by their scripts -------------------------------------------------------------------------

OSErr BuildScriptOnlyChart()
{
    return noErr;
}

OSErr FormatScriptOnlyChart()
{
    return noErr;
}

OSErr DefaultNoParts(FormatRequestRec*)
{
    return noErr;
}

// Column defaults throughout, except that three bits are added to the general flags. The stacked
// form below adds the same bits without 0x200000.
OSErr DefaultCakeParts(FormatRequestRec* request)
{
    if (PartOf(request) == kPartGeneral)
        return GeneralFrom(request, DefaultColumnParts, kChartTypeCake, 0x30200000);
    return DefaultColumnParts(request);
}

OSErr DefaultStackedCakeParts(FormatRequestRec* request)
{
    if (PartOf(request) == kPartGeneral)
        return GeneralFrom(request, DefaultStackedColumnParts, kChartTypeStackedCake, 0x30000000);
    return DefaultStackedColumnParts(request);
}

// Adds the same 0x80 bit that the segmentation types add to their base's general flags.
OSErr DefaultFloatingColumnParts(FormatRequestRec* request)
{
    if (PartOf(request) == kPartGeneral)
        return GeneralFrom(request, DefaultColumnParts, kChartTypeFloatingColumn, 0x80);
    return DefaultColumnParts(request);
}

OSErr DefaultFloatingBarParts(FormatRequestRec* request)
{
    if (PartOf(request) == kPartGeneral)
        return GeneralFrom(request, DefaultBarParts, kChartTypeFloatingBar, 0x80);
    return DefaultBarParts(request);
}

OSErr DefaultColumnSegmentationParts(FormatRequestRec* request)
{
    return Segmentation(request, DefaultColumnParts, kChartTypeColumnSegmentation);
}

OSErr DefaultBarSegmentationParts(FormatRequestRec* request)
{
    return Segmentation(request, DefaultBarParts, kChartTypeBarSegmentation);
}

OSErr DefaultStackedColumnSegmentationParts(FormatRequestRec* request)
{
    return Segmentation(request, DefaultStackedColumnParts, kChartTypeStackedColumnSegmentation);
}

OSErr DefaultStackedBarSegmentationParts(FormatRequestRec* request)
{
    return Segmentation(request, DefaultStackedBarParts, kChartTypeStackedBarSegmentation);
}

OSErr DefaultSegmentationParts(FormatRequestRec* request)
{
    // Unlisted parts go to the general DefaultPart, not to a column or bar procedure, because no
    // base is known here. Segmentation therefore forwards only the parts it names.
    switch (PartOf(request)) {
    case kPartLabelInfo:
    case kPartGraphicElement237: return DefaultBubbleParts(request);
    case kPartBubbleOptions:
        // Only the size method is replaced; the other bubble options stay as the bubble chart
        // answers them.
        return FromBase<BubbleOptionsRec>(request, DefaultBubbleParts,
                                          [](BubbleOptionsRec& options) { options.sizeMethod = 1; });
    case kPartVectorOptions: return DefaultVectorParts(request);
    default: return DefaultPart(request);
    }
}

// The general record is built bare, so the scatter-line type's general flags are not inherited,
// while the remaining parts start from that type's defaults.
OSErr DefaultSurvivalParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return BareGeneral(request, kChartTypeSurvival, 0x13298);
    case kPartGridTick3:
        return FromBase<GridTickRec>(request, DefaultScatterLine1XnYChartParts,
                                     [](GridTickRec& grid) { grid.style = 0; });
    case kPartLineOptions:
        // Assigned, not added: the base's option bits are dropped and exactly 4 remains.
        // DefaultXYColumnParts does the opposite and keeps them.
        return FromBase<uint32_t>(request, DefaultScatterLine1XnYChartParts,
                                  [](uint32_t& options) { options = 4; });
    default: return DefaultScatterLine1XnYChartParts(request);
    }
}

OSErr DefaultXYColumnParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return BareGeneral(request, kChartTypeXYColumn, 0x150098);
    case kPartAxis:
        return FromBase<AxisRec>(request, DefaultScatterLine1XnYChartParts,
                                 [](AxisRec& axis) { axis.flags |= kAxisFlagOnTicksFixed; });
    case kPartGridTick3: {
        // For this part the series is the axis number. It is copied out so that the change can
        // test it.
        const int16_t axis = request->series;
        return FromBase<GridTickRec>(request, DefaultScatterLine1XnYChartParts, [axis](GridTickRec& grid) {
            // Clears one style bit on the axes this test accepts and leaves the rest: a style of
            // 0xF becomes 0x7. Other axes keep the base's style.
            if (ItIsAnEWAxis(axis))
                grid.style &= ~uint32_t(0x8);
        });
    }
    case kPartLineOptions:
    case kPartOverlayLineOptions:
        // Adds two bits to whatever the base answered: options of 4 become 0x34. Plain and overlay
        // lines take the same change.
        return FromBase<uint32_t>(request, DefaultScatterLine1XnYChartParts,
                                  [](uint32_t& options) { options |= 0x30; });
    default: return DefaultScatterLine1XnYChartParts(request);
    }
}

OSErr DefaultWaterfallParts(FormatRequestRec* request)
{
    if (PartOf(request) == kPartGeneral)
        return BareGeneral(request, kChartTypeWaterfall, 0x180);
    return DefaultPart(request);
}

// ---- Intensity scatters -----------------------------------------------------------------------------------

namespace {

// Both types get the same ramp and the same common parts. Their general records differ only in the
// type and in flag 0x20000, which the paired type lacks.
OSErr IntensityScatter(FormatRequestRec* request, int16_t chartType, uint32_t flags)
{
    switch (PartOf(request)) {
    case kPartGeneral: return BareGeneral(request, chartType, flags);
    case kPartContourRamp: {
        ContourRampRec ramp{};
        ramp.flags = 0;
        ramp.primaryFill = 114;
        ramp.primaryBack = 115;
        ramp.secondaryFill = 1;
        ramp.secondaryBack = 0;
        ramp.split.value = 0;
        ramp.colourBelow = 0;
        ramp.colourAbove = 1;
        return AnswerDefault(request, &ramp, sizeof ramp);
    }
    default: return CommonIntensityScatterParts(request);
    }
}

}  // namespace

OSErr DefaultIntensityScatterParts(FormatRequestRec* request)
{
    return IntensityScatter(request, kChartTypeIntensityScatter, 0x30188);
}

OSErr DefaultPairedIntensityScatterParts(FormatRequestRec* request)
{
    return IntensityScatter(request, kChartTypePairedIntensityScatter, 0x10188);
}

OSErr CommonIntensityScatterParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartAxis: {
        if (request->series != 5)
            return DefaultScatterParts(request);   // the value form, numbered, colour-112 rule, 0x100 on 2 and 4
        // The colour bar's axis: 0..10 by 2, no graphic of its own.
        AxisRec axis{};
        // Together with the step of 2 below, the range gives major values at 0, 2, 4, 6, 8 and 10.
        axis.flags = kAxisFlagValue | kAxisFlagFromOne | kAxisFlagAutoAlpha | kAxisFlagAutoOmega
                     | kAxisFlagAutoMajor | kAxisFlagOnTicksFixed;
        axis.omega.value = 10;
        axis.alpha.value = 0;
        axis.majorStep.value = 2;
        axis.minorCount = 2;
        axis.axisOn = 1;
        axis.labelInterval = 1;
        return AnswerDefault(request, &axis, sizeof axis);
    }
    case kPartGraphicElement106: {
        GraphicElement graphic{};
        GetDefaultGraphic(&graphic, 0);
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    case kPartFreeContourOptions: {
        FreeContourOptionsRec options{};
        options.contourFlags = 5;
        options.lengthUnits = 0;
        options.reserved6.value = 0;
        options.labelDistance.value = 4;
        options.reserved26.value = 0;
        options.dTickLength = 768;
        options.dTickDistance.value = 0.125;
        return AnswerDefault(request, &options, sizeof options);
    }
    case kPartTicks3dFormat128: {
        GraphicElement graphic{};
        GetDefaultGraphic(&graphic, 0);
        // Set after GetDefaultGraphic, which fills the record and would otherwise overwrite the
        // width.
        graphic.penWidth = 64;
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    default: return DefaultScatterParts(request);
    }
}

OSErr BuildIntensityScatterChart()
{
    // The tick list must already hold axis 5 when this runs. The copy is stored first so that it
    // is in place while the scatter builder works.
    if (OSErr status = StoreColourBarTicks())
        return status;
    return BuildScatterChart();
}

OSErr BuildPairedIntensityScatterChart()
{
    return BuildIntensityScatterChart();
}

OSErr FormatIntensityScatterChart()
{
    // Adds nothing to the scatter chart's parts; the colour bar's ticks are stored at build time,
    // not here.
    return FormatScatterChart();
}

OSErr FormatPairedIntensityScatterChart()
{
    return FormatScatterChart();
}
