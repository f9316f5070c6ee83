// PieCharts.cpp - the pie and stacked pie chart procedures (see the header).
#include "chart/types2d/PieCharts.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/ShowValues.h"
#include "chart/types2d/PieDecorations.h"
#include "chart/types2d/PieDepth.h"
#include "chart/types2d/PieLabels.h"
#include "chart/types2d/PieSlices.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Builds pie and stacked pie charts and answers requests for their default records. Both builders
// fill one SliceBuildRec and pass it through slices, labels and depth in a fixed order, stopping
// at the first error, since later steps rely on the series range it holds. The default procedures
// pick a record by part number, fill it on the stack and hand it to AnswerDefault. theNumSeries
// and theGeneral are shared chart state and must be set before a build.
constexpr uint8_t kSpecialLabelColour = 110;   // slice labels under special colours

int16_t PartOf(const FormatRequestRec* request)
{
    // Dropping the sign lets a request for part -22 and one for part 22 reach the same case.
    return int16_t(std::abs(int32_t(request->partId)));
}

// Axes 1 and 2 in the value form (without the axis number); every axis takes the default axis line.
OSErr PieAxis(FormatRequestRec* request)
{
    AxisRec axis{};
    // For an axis request the series field holds the axis number. Other axes keep zeros everywhere
    // but in the line attributes, so their axisOn stays 0.
    if (request->series == 1 || request->series == 2) {
        axis.flags = kAxisFlagValue | kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor
                     | kAxisFlagAutoMinor;
        // The range starts at 0 from the zeroed record, so 10 in steps of 2 gives five major
        // steps.
        axis.omega.value = 10;
        axis.majorStep.value = 2;
        axis.minorCount = 4;
        axis.axisOn = 1;
    }
    GetDefaultGraphic(&axis.graphic, 0);
    return AnswerDefault(request, &axis, sizeof axis);
}

// A face or skirt in the series' colours, outlined in pen colour 1 and shown.
template <typename Record>
OSErr SeriesFace(FormatRequestRec* request, uint8_t fillPattern = 0)
{
    Record record{};
    GetDefaultGraphic(&record.graphic, request->series);
    record.graphic.linePattern = 3;
    record.graphic.lineColor = 1;
    // A fillPattern of 0 means "keep the pattern GetDefaultGraphic chose", so 0 itself cannot be
    // forced through this argument.
    if (fillPattern)
        record.graphic.fillPattern = fillPattern;
    // The shown field is written by byte offset so that one template serves several record types.
    // A type used here must start with its 30-byte graphic and have the 16-bit shown field right
    // behind it.
    static_assert(offsetof(Record, graphic) == 0 && sizeof(GraphicElement) == 30);
    const int16_t shown = 1;   // the 16-bit field after the graphic attributes
    std::memcpy(reinterpret_cast<char*>(&record) + 30, &shown, sizeof shown);
    return AnswerDefault(request, &record, sizeof record);
}

OSErr PieLabels(FormatRequestRec* request, bool specialColour)
{
    ShowValuesRec labels{};
    GetDefaultText(&labels.text);
    if (specialColour && (theGeneral.flags & kGeneralFlagSpecialColors))
        labels.text.color = kSpecialLabelColour;
    labels.shown = 1;
    labels.offset = 2000;
    return AnswerDefault(request, &labels, sizeof labels);
}

OSErr PieValues(FormatRequestRec* request, bool stacked)
{
    ShowValuesRec values{};
    values.offset = 2000;
    values.position = 3;
    values.content = 3;
    values.oldRotation = 1;
    // Exactly one of field40 and flags is 1: flags for the plain pie, field40 for the stacked pie.
    values.field40 = stacked ? 1 : 0;
    values.flags = stacked ? 0 : 1;
    values.rotation = 1;
    return AnswerDefault(request, &values, sizeof values);
}

OSErr PieOptions(FormatRequestRec* request, bool stacked)
{
    PieOptionsRec options{};
    options.referenceAngle.value = 0;
    // BuildStackedSeriesLabels makes no names for direction 0, so the stacked pie needs a non-zero
    // default to show them. The plain pie's 50 is a percentage: a plot frame 200 wide would get a
    // hole 100 wide, but only once kPieOptDonut is set, which this record leaves clear.
    if (stacked)
        options.labelDirection = 2;
    else
        options.holeSize.value = 50;
    return AnswerDefault(request, &options, sizeof options);
}

struct PartEntry {
    int16_t partId, series, category;
    int32_t size;
};

OSErr FormatPieParts()
{
    static constexpr PartEntry kParts[] = {{1, 0, 0, 58}, {-2, 1, 0, 166}, {-44, 1, 0, 40}, {-43, 3, 0, 40}};
    // Rows are set up in table order; the first non-zero status ends the loop, and nothing here
    // undoes the rows before it.
    for (const PartEntry& e : kParts)
        if (OSErr status = InitPartFormat(e.partId, e.series, e.category, e.size))
            return status;
    return noErr;
}

// The slice build record as both pie builders hand it on: series theNumSeries, the outermost ring, first.
SliceBuildRec NewSliceBuild()
{
    SliceBuildRec build;
    std::memset(&build, 0, sizeof build);
    // With three series the range runs 3, 2, 1. BuildDonutHole and BuildSumLabel read firstSeries,
    // so the outermost ring supplies the hole's look and the total.
    build.step = -1;
    build.firstSeries = theNumSeries;
    build.lastSeries = 1;
    build.ringCount = theNumSeries;
    return build;
}

}  // namespace

OSErr BuildPieChart()
{
    // Without series the build record would start at series 0, below its last series 1, so an
    // empty chart ends here with success and no elements.
    if (theNumSeries == 0 || theNumCategories == 0)
        return noErr;
    SliceBuildRec build = NewSliceBuild();
    const bool dataOnly = (theGeneral.flags & kGeneralFlagDataOnly) != 0;
    if (OSErr status = BuildPieSlices(&build))
        return status;
    if (OSErr status = MoveAllTopFaces())
        return status;
    if (!dataOnly)
        if (OSErr status = BuildPieLabels(&build))
            return status;
    if (OSErr status = BuildPieDepth(&build))
        return status;
    if (OSErr status = BuildDonutHole(&build))
        return status;
    if (!dataOnly) {
        // The slice labels were made before the depth and the hole, so they are moved behind both
        // in the drawing order. The total is created after this move and so needs none. A
        // data-only chart skips both but can still have a hole.
        MoveToLast(kPartShowValues70);   // the labels on top
        if (OSErr status = BuildSumLabel(&build))
            return status;
    }
    return noErr;
}

OSErr BuildStackedPieChart()
{
    SliceBuildRec build = NewSliceBuild();
    const bool dataOnly = (theGeneral.flags & kGeneralFlagDataOnly) != 0;
    if (OSErr status = BuildPieSlices(&build))
        return status;
    if (OSErr status = MoveAllTopFaces())
        return status;
    if (!dataOnly) {
        // With three series this narrows the range from 3..1 to just 3. It must come after
        // BuildPieSlices, which needs the full range to draw every ring.
        build.lastSeries = theNumSeries;   // only the outermost ring is labelled
        if (OSErr status = BuildPieLabels(&build))
            return status;
    }
    if (OSErr status = BuildPieDepth(&build))
        return status;
    if (!dataOnly)
        if (OSErr status = BuildStackedSeriesLabels())
            return status;
    // This has to follow BuildPieDepth, or the depth faces made there would come after the slice
    // labels and could cover them.
    MoveToLast(kPartShowValues70);
    return noErr;
}

OSErr FormatPieChart()
{
    return FormatPieParts();
}

OSErr FormatStackedPieChart()
{
    return FormatPieParts();
}

OSErr DefaultPieParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypePie, 0x8);
    case kPartAxis: return PieAxis(request);
    case kPartPieTopFace33: return SeriesFace<PieTopFaceRec>(request);
    case kPartPieTopFace35:
    case kPartPieTopFace36:
    case kPartPieTopFace37:
    // The request is passed on unchanged and its part is looked up again there, so only parts with
    // the same default for both chart types belong in this group.
    case kPartPieSkirt: return DefaultStackedPieParts(request);
    case kPartShowValues70: return PieLabels(request, true);
    case kPartShowValues77: return PieValues(request, false);
    case kPartPieOptions: return PieOptions(request, false);
    default: return DefaultPart(request);
    }
}

OSErr DefaultStackedPieParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeStackedPie, 0);
    case kPartAxis: return PieAxis(request);
    // The leader lines of the series names read this record as part -22, one per series. The plain
    // pie has no case for it and leaves it to DefaultPart.
    case kPartLine22: {
        LineRec line{};
        GetDefaultGraphic(&line.graphic, 0);
        line.shown = 1;
        return AnswerDefault(request, &line, sizeof line);
    }
    case kPartPieTopFace33:
    case kPartPieTopFace35:
    case kPartPieTopFace37: return SeriesFace<PieTopFaceRec>(request);
    case kPartPieSkirt: return SeriesFace<PieSkirtRec>(request);
    // Part 36 is the one face with a forced fill pattern, 1; the others keep the pattern of their
    // series' default graphic.
    case kPartPieTopFace36: return SeriesFace<PieTopFaceRec>(request, 1);
    case kPartShowValues70: return PieLabels(request, false);
    case kPartShowValues77: return PieValues(request, true);
    case kPartPieOptions: return PieOptions(request, true);
    default: return DefaultPart(request);
    }
}
