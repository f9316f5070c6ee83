// VectorCharts.cpp - the default records of the vector charts (see the header).
#include "chart/special/VectorCharts.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/types2d/ChartTypePredicates.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint8_t kSpecialFrameFill = 106;
constexpr uint8_t kSpecialArrowColour = 109;
constexpr uint32_t kAxisFlagAdded = kAxisFlagCrossAtEnd;   // 0x100 on the added axes 2 and 4

bool SpecialColours()
{
    return (theGeneral.flags & kGeneralFlagSpecialColors) != 0;
}

OSErr DefaultVectorGeneral(FormatRequestRec* request)
{
    switch (theChartType) {
    case kChartTypeXYVector: return DefaultGeneral(request, kChartTypeXYVector, 0x800188);
    case kChartTypeRTVector: return DefaultGeneral(request, kChartTypeRTVector, 0x2088);
    default: return DefaultGeneral(request, kChartTypeVector, 0x2008);
    }
}

// The grid axes: categories run down the north-south axes (first category at the top), series along the
// east-west axes; any other axis is a plain value axis of 0..10.
OSErr DefaultVectorAxis(FormatRequestRec* request)
{
    const int16_t axis = request->series;
    AxisRec record{};
    if (ItIsANSAxis(axis)) {
        record.flags = 0xC0000;
        record.omega.value = 1.0;
        record.alpha.value = theNumCategories;
        record.majorStep.value = 1.0;
        record.minorCount = 2;
        record.breakStart.value = theNumCategories;
        record.breakEnd.value = 1.0;
        record.labelInterval = 1;
    } else if (ItIsAnEWAxis(axis)) {
        record.flags = 0x40008;
        record.omega.value = theNumSeries;
        record.alpha.value = 1.0;
        record.majorStep.value = 1.0;
        record.minorCount = 2;
        record.breakStart.value = 1.0;
        record.breakEnd.value = theNumSeries;
        record.labelInterval = 1;
    } else {
        record.flags = 0x3C04;
        record.omega.value = 10.0;
        record.alpha.value = 0.0;
        record.majorStep.value = 2.0;
        record.minorCount = 4;
        record.breakStart.value = 0.0;
        record.breakEnd.value = 10.0;
    }
    record.majorTimeUnit = 0;
    record.minorTimeUnit = 0;
    record.axisOn = 1;
    record.axisNumber = axis;
    GetDefaultGraphic(&record.graphic, 0);
    if (SpecialColours())
        record.graphic.lineColor = kSpecialPenColor;
    if (axis == 2 || axis == 4)
        record.flags |= kAxisFlagAdded;
    return AnswerDefault(request, &record, sizeof record);
}

OSErr DefaultVectorOptions(FormatRequestRec* request)
{
    // The legend length of the other types stays what the caller's buffer holds.
    VectorOptionsRec options{};
    if (request->size >= int32_t(sizeof options))
        std::memcpy(&options, request->buffer, sizeof options);
    const int32_t keptLength = options.legendLength;
    options = VectorOptionsRec{};
    options.form = kVectorFormOffset;
    if (theChartType == kChartTypeXYVector) {
        options.flags = kVectorFlagScaledMagnitude | kVectorFlagClockwise;
        options.legendLength = GetDefaultLegendAxisLength();
    } else {
        options.flags = kVectorFlagClockwise;
        options.legendLength = keptLength;
    }
    options.angleOffset.value = 0.0;
    options.anchor = kVectorAnchorCentre;
    options.scale.value = 1.0;
    return AnswerDefault(request, &options, sizeof options);
}

}  // namespace

OSErr DefaultVectorParts(FormatRequestRec* request)
{
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    switch (part) {
    case kPartGeneral: return DefaultVectorGeneral(request);
    case kPartAxis: return DefaultVectorAxis(request);
    case kPartBubbleOptions: {
        BubbleOptionsRec options{};
        const OSErr status = DefaultPart(request);
        if (status != noErr)
            return status;
        if (request->size >= int32_t(sizeof options)) {
            std::memcpy(&options, request->buffer, sizeof options);
            options.sizeMethod = 1;
            return AnswerDefault(request, &options, sizeof options);
        }
        return noErr;
    }
    case kPartBubble236: {
        GraphicElement graphic{};
        GetDefaultGraphic(&graphic, 1);
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    case kPartGraphicElement237:
    case kPartGraphicElement238: {
        GraphicElement graphic{};
        GetDefaultGraphic(&graphic, 0);
        if (SpecialColours()) {
            graphic.fillColor = kSpecialFrameFill;
            graphic.fillPattern = 3;
            graphic.lineColor = kSpecialPenColor;
        } else {
            graphic.fillColor = 0;
            graphic.fillPattern = 2;
        }
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    case kPartGraphicElement272: {
        GraphicElement graphic{};
        GetDefaultGraphic(&graphic, 0);
        graphic.penWidth = 128;
        graphic.secondShapeSize = 5;
        graphic.firstShapeSize = 3;
        graphic.fillPattern = 3;
        if (SpecialColours()) {
            graphic.fillColor = kSpecialArrowColour;
            graphic.lineColor = kSpecialArrowColour;
        } else {
            graphic.fillColor = 1;
        }
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    case kPartVectorOptions: return DefaultVectorOptions(request);
    default: return DefaultPart(request);
    }
}
