// VectorCharts.cpp - the vector charts' builders, format procedures and default records (see the header);
// the arrows themselves are VectorArrows.cpp's.
#include "chart/special/VectorCharts.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/special/SpecialElements.h"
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

// Any type other than 44 and 50 gets the record of type 43, which therefore also answers for other
// chart types that use these defaults.
OSErr DefaultVectorGeneral(FormatRequestRec* request)
{
    switch (theChartType) {
    case kChartTypeXYVector: return DefaultGeneral(request, kChartTypeXYVector, 0x800188);
    case kChartTypeRTVector: return DefaultGeneral(request, kChartTypeRTVector, 0x2088);
    default: return DefaultGeneral(request, kChartTypeVector, 0x2008);
    }
}

enum class AxisDefault { kNorthSouth, kEastWest, kOther };

// The grid axes: categories run down the north-south axes (first category at the top), series along the
// east-west axes; any other axis is a plain value axis of 0..10 (flags 0x3C04, or |otherFlags|).
OSErr AnswerVectorAxis(FormatRequestRec* request, AxisDefault kind, uint32_t otherFlags, bool numbered)
{
    // For an axis part the request's series field carries the axis number.
    const int16_t axis = request->series;
    AxisRec record{};
    if (kind == AxisDefault::kNorthSouth) {
        record.flags = 0xC0000;
        // The axis runs backwards: with five categories alpha is 5 and omega 1, while the step
        // stays positive. Code that takes omega minus alpha gets -4 here.
        record.omega.value = 1.0;
        record.alpha.value = theNumCategories;
        record.majorStep.value = 1.0;
        record.minorCount = 2;
        record.breakStart.value = theNumCategories;
        record.breakEnd.value = 1.0;
        record.labelInterval = 1;
    } else if (kind == AxisDefault::kEastWest) {
        record.flags = 0x40008;
        record.omega.value = theNumSeries;
        record.alpha.value = 1.0;
        record.majorStep.value = 1.0;
        record.minorCount = 2;
        record.breakStart.value = 1.0;
        record.breakEnd.value = theNumSeries;
        record.labelInterval = 1;
    } else {
        record.flags = otherFlags;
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
    // Without this the number stays 0, and InitVectorStructure fills it in for axes 1 and 3 when a
    // chart is built.
    if (numbered)
        record.axisNumber = axis;
    // The default graphic must come first, as the special line colour replaces one of its fields.
    GetDefaultGraphic(&record.graphic, 0);
    if (SpecialColours())
        record.graphic.lineColor = kSpecialPenColor;
    // Added with OR after the branches above, so axes 2 and 4 get it whatever kind they were
    // given.
    if (axis == 2 || axis == 4)
        record.flags |= kAxisFlagAdded;
    return AnswerDefault(request, &record, sizeof record);
}

OSErr DefaultVectorAxis(FormatRequestRec* request)
{
    const int16_t axis = request->series;
    const AxisDefault kind = ItIsANSAxis(axis)    ? AxisDefault::kNorthSouth
                             : ItIsAnEWAxis(axis) ? AxisDefault::kEastWest
                                                  : AxisDefault::kOther;
    return AnswerVectorAxis(request, kind, 0x3C04, true);
}

OSErr DefaultVectorOptions(FormatRequestRec* request)
{
    // The legend length of the other types stays what the caller's buffer holds.
    VectorOptionsRec options{};
    // The buffer is read only when it can hold a whole record; with a smaller one the kept length
    // is 0.
    if (request->size >= int32_t(sizeof options))
        std::memcpy(&options, request->buffer, sizeof options);
    const int32_t keptLength = options.legendLength;
    // Cleared again after the copy, so the legend length is the only thing that survives from the
    // caller's buffer.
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

// An arrow of half a point with a head 3 points wide and 5 long, filled.
GraphicElement ArrowGraphic(int16_t series)
{
    GraphicElement graphic{};
    GetDefaultGraphic(&graphic, series);
    // The pen width counts in 1/256 point, so 128 is half a point, while the two head sizes are in
    // whole points.
    graphic.penWidth = 128;
    graphic.secondShapeSize = 5;
    graphic.firstShapeSize = 3;
    graphic.fillPattern = 3;
    return graphic;
}

OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

// Clears the type flags on every way out of a build.
struct TypeFlagsOff {
    // A destructor does this because the build has several early returns. A flag left at 1 would
    // make a following type-43 build read its values and place its arrows as another type.
    ~TypeFlagsOff() { xyVector = rtVector = 0; }
};

}  // namespace

int16_t xyVector = 0;
int16_t rtVector = 0;
int16_t legendAxisLengthSet = 0;

OSErr BuildVectorChart()
{
    // Declared before the first call that can fail, so that an error there clears the flags too.
    TypeFlagsOff off;
    VectorOptionsRec options{};
    if (OSErr err = Positive(GetFormat(kPartVectorOptions, 0, 0, &options, sizeof options)))
        return err;
    // The grid types are always magnitude and angle. The form is stored, not just set locally,
    // because InitVectorStructure reads the options again from the format list.
    if (!xyVector) {
        options.form = kVectorFormMagnitudeAngle;
        if (OSErr err = Positive(SetFormat(kPartVectorOptions, 0, 0, &options, sizeof options)))
            return err;
    }
    const bool switched = (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
    // The grid types pass the opposite of the switch flag: unswitched, type 43 passes 1 and type
    // 44 passes 0. The frame is built before the arrows, which are measured against the plot
    // frame.
    if (OSErr err = BuildFrameAxesAndLabels(true, (xyVector ? switched : !switched) ? 1 : 0))
        return err;
    // Starts zeroed, so scale5, offset5 and axis 5 are 0 for a form that never loads them.
    VectorBuildRec build{};
    return BuildVectors(&build);
}

OSErr BuildXYVectorChart()
{
    // Set before the shared builder runs, which tests it from its first decisions on; that builder
    // also clears it on return.
    xyVector = 1;
    return BuildVectorChart();
}

OSErr BuildRTVectorChart()
{
    rtVector = 1;
    return BuildVectorChart();
}

OSErr FormatVectorChart()
{
    struct Part {
        int16_t id, series;
        int32_t size;
    };
    static constexpr Part kParts[] = {
        {kPartGeneral, 0, 58},    {-kPartAxis, 3, 166},     {-kPartAxis, 1, 166},     {-kPartAxis, 5, 166},
        {-kPartGridTick3, 3, 36}, {-kPartGridTick3, 1, 36}, {-kPartGridTick5, 3, 36}, {-kPartGridTick5, 1, 36},
    };
    // Unlike the builders, this stops at any status other than zero, negative ones included, and
    // the parts after it are not initialised.
    for (const Part& p : kParts)
        if (OSErr err = InitPartFormat(p.id, p.series, 0, p.size))
            return err;
    return noErr;
}

OSErr FormatXYVectorChart()
{
    return FormatVectorChart();
}

OSErr FormatRTVectorChart()
{
    return FormatVectorChart();
}

OSErr DefaultXYVectorParts(FormatRequestRec* request)
{
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    // Both values of an XY point are numbers, so every axis is a plain value axis and none counts
    // categories or series.
    if (part == kPartAxis)
        return AnswerVectorAxis(request, AxisDefault::kOther, 0x3C04, false);
    if (part == kPartGraphicElement272) {
        // The graphic is chosen by series, so series can differ in look; the grid types below use
        // one graphic for all.
        const GraphicElement graphic = ArrowGraphic(request->series);
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    return DefaultVectorParts(request);
}

OSErr DefaultRTVectorParts(FormatRequestRec* request)
{
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    // Type 50 differs from the shared defaults only in its axes: other flags on the value axes,
    // and no axis number. The arrow graphic and the options are those of type 43.
    if (part != kPartAxis)
        return DefaultVectorParts(request);
    const int16_t axis = request->series;
    const AxisDefault kind = ItIsANSAxis(axis)    ? AxisDefault::kNorthSouth
                             : ItIsAnEWAxis(axis) ? AxisDefault::kEastWest
                                                  : AxisDefault::kOther;
    return AnswerVectorAxis(request, kind, 0x3804, false);
}

OSErr DefaultVectorParts(FormatRequestRec* request)
{
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    switch (part) {
    case kPartGeneral: return DefaultVectorGeneral(request);
    case kPartAxis: return DefaultVectorAxis(request);
    case kPartBubbleOptions: {
        BubbleOptionsRec options{};
        // The generic default is written to the caller's buffer first, then copied out, changed in
        // one field and answered again. A buffer too small for the record keeps the generic answer
        // as it is.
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
        // Both branches set fill colour and pattern, but only the special colours touch the line
        // colour; otherwise it stays as GetDefaultGraphic gave it.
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
        // Series 0 is passed whatever the request says, so the arrows of every series share one
        // default look.
        GraphicElement graphic = ArrowGraphic(0);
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
