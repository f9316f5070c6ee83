// ChartTypes2D.cpp - table procedures of the two-dimensional chart types and InitBuildDepth (see the
// header's status table).
#include "chart/types2d/ChartTypes2D.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Copies a default record into the request's buffer, no more than the caller asked for.
OSErr Answer(FormatRequestRec* request, const void* record, size_t size)
{
    std::memcpy(request->buffer, record, std::min(size, size_t(std::max<int32_t>(request->size, 0))));
    return noErr;
}

OSErr DefaultGeneral(FormatRequestRec* request, int16_t chartType, uint32_t flags)
{
    GeneralRec general{};
    general.chartType = chartType;
    general.flags = flags;
    general.legendH.value = 1.25;
    general.legendV.value = 0.25;
    general.legendWidth = 256;
    general.legendHeight = 256;
    return Answer(request, &general, sizeof general);
}

struct AxisDefaults {
    bool valueAxis;          // the value form, else the category form
    uint32_t categoryFlags;  // flags of the category form
    bool breakEnd;           // column type: break end 10 or the category count, axis number on both forms
    bool specialColour;      // pen colour 112 under kGeneralFlagSpecialColors
    bool clearOnTicks;       // axes 2 and 4 also lose 0x40
};

OSErr DefaultAxis(FormatRequestRec* request, const AxisDefaults& d)
{
    const int16_t axis = request->series;
    AxisRec record{};
    record.axisOn = 1;
    if (d.valueAxis) {
        record.flags = kAxisFlagValue | kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor
                       | kAxisFlagAutoMinor;
        record.omega.value = 10;
        record.majorStep.value = 2;
        record.minorCount = 4;
        record.labelInterval = 0;
        if (d.breakEnd)
            record.breakEnd.value = 10;
        record.axisNumber = axis;
    } else {
        record.flags = d.categoryFlags;
        record.omega.value = theNumCategories;
        record.majorStep.value = 1;
        record.minorCount = 2;
        record.labelInterval = 1;
        if (d.breakEnd) {
            record.breakEnd.value = theNumCategories;
            record.axisNumber = axis;
        }
    }
    GetDefaultGraphic(&record.graphic, 0);
    if (d.specialColour && (theGeneral.flags & kGeneralFlagSpecialColors))
        record.graphic.lineColor = kSpecialPenColor;
    if (axis == 2 || axis == 4) {
        record.flags |= 0x100;
        if (d.clearOnTicks)
            record.flags &= ~uint32_t(0x40);
    }
    return Answer(request, &record, sizeof record);
}

int16_t PartOf(const FormatRequestRec* request)
{
    return int16_t(std::abs(int32_t(request->partId)));
}

struct PartEntry {
    int16_t partId, series, category;
    int32_t size;
};

template <size_t N>
OSErr InitParts(const PartEntry (&parts)[N])
{
    for (const PartEntry& p : parts) {
        OSErr status = InitPartFormat(p.partId, p.series, p.category, p.size);
        if (status != noErr)
            return status;
    }
    return noErr;
}

constexpr uint32_t kCategoryBarFlags = 0x40 | kAxisFlagOnTicksFixed;

}  // namespace

OSErr InitBuildDepth(BuildDepthRec* depth)
{
    if (!(theGeneral.flags & kGeneralFlagDepth)) {
        depth->hasDepth = 0;
        depth->depth = DepthRec{};
        return noErr;
    }
    depth->hasDepth = 1;
    OSErr status = GetFormat(kPartDepth, 0, 0, &depth->depth, sizeof depth->depth);
    if (status > 0)
        return status;
    status = GetFormat(-kPartAxis, 1, 0, &depth->axis1, sizeof depth->axis1);
    if (status > 0)
        return status;
    status = GetFormat(-kPartAxis, 3, 0, &depth->axis3, sizeof depth->axis3);
    return status > 0 ? status : OSErr(noErr);
}

OSErr DefaultBarParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeBar, 0x400008);
    case kPartAxis:
        return DefaultAxis(request, {ItIsAnEWAxis(request->series) != 0, kCategoryBarFlags, false, false, false});
    default: return DefaultPart(request);
    }
}

OSErr DefaultColumnParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeColumn, 0x8);
    case kPartAxis:
        return DefaultAxis(request, {ItIsANSAxis(request->series) != 0, kCategoryBarFlags, true, true, true});
    default: return DefaultPart(request);
    }
}

OSErr DefaultLineParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeLine, 0x1008);
    case kPartAxis: return DefaultAxis(request, {ItIsANSAxis(request->series) != 0, 0x40, false, true, false});
    default: return DefaultPart(request);
    }
}

OSErr FormatBarChart()
{
    static constexpr PartEntry kParts[] = {
        {1, 0, 0, 58},   {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-3, 3, 0, 36},  {-3, 1, 0, 36},  {-5, 3, 0, 36},
        {-5, 1, 0, 36},  {-6, 3, 0, 36},  {72, 0, 0, 4},   {-73, 1, 0, 32}, {-73, 3, 0, 32}, {-73, 5, 0, 32}};
    return InitParts(kParts);
}

OSErr FormatColumnChart()
{
    static constexpr PartEntry kParts[] = {{1, 0, 0, 58},  {-2, 3, 0, 166}, {-2, 1, 0, 166},
                                           {-3, 3, 0, 36}, {-3, 1, 0, 36},  {-5, 3, 0, 36},
                                           {-5, 1, 0, 36}, {-6, 1, 0, 36},  {72, 0, 0, 4}};
    return InitParts(kParts);
}

OSErr FormatLineChart()
{
    static constexpr PartEntry kParts[] = {{1, 0, 0, 58},  {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-3, 3, 0, 36},
                                           {-3, 1, 0, 36}, {-5, 3, 0, 36},  {-5, 1, 0, 36},  {-6, 1, 0, 36}};
    return InitParts(kParts);
}
