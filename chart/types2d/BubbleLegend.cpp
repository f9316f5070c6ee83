// BubbleLegend.cpp - the size legend (see the header).
#include "chart/types2d/BubbleLegend.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/TickLabels.h"
#include "chart/engine/TickLists.h"
#include "chart/types2d/Boxes.h"
#include "chart/types2d/Bubbles.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/Overlay.h"
#include "core/ListErrors.h"
#include "core/NumberFormat.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/ChartLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kFar = 100000;   // how far a label's reference rectangle reaches past its anchor

bool IsVectorChart()
{
    return theGeneral.chartType == kChartTypeXYVector || theGeneral.chartType == kChartTypeRTVector;
}

// This is a range test on the type numbers, so a chart type whose number lies between the two ends
// counts as a segmentation type as well. A new type placed inside that range would take the
// segmentation path of InitBubbleAxis.
bool IsSegmentationChart()
{
    return theGeneral.chartType >= kChartTypeColumnSegmentation &&
           theGeneral.chartType <= kChartTypeStackedBarSegmentation;
}

bool BubblesMode(const SizeLegendRec* r)
{
    return (r->options.legendFlags & kSizeLegendBubbles) != 0;
}

bool LabelsAfter(const SizeLegendRec* r)
{
    return (r->options.legendFlags & kSizeLegendLabelsAfter) != 0;
}

LargePointRec PlotTopLeft()
{
    return {theChart.plotFrame.top, theChart.plotFrame.left};
}

// Each sum is formed in 64 bits, so a coordinate near the 32-bit limit does not wrap before
// SatLarge brings it back to 32 bits. The same pattern is used for the other coordinate sums here.
void ShiftRect(LargeRectRec* r, int32_t dv, int32_t dh)
{
    r->top = SatLarge(int64_t(r->top) + dv);
    r->bottom = SatLarge(int64_t(r->bottom) + dv);
    r->left = SatLarge(int64_t(r->left) + dh);
    r->right = SatLarge(int64_t(r->right) + dh);
}

int32_t Width(const LargeRectRec& r)
{
    return SatLarge(int64_t(r.right) - r.left);
}

int32_t Height(const LargeRectRec& r)
{
    return SatLarge(int64_t(r.bottom) - r.top);
}

// A rectangle of zero width or height is not empty: a horizontal axis line has top equal to bottom
// and must still count as contents. What does count as empty is the inside-out state left by
// InitMaxRect.
bool Empty(const LargeRectRec& r)
{
    return r.left > r.right || r.top > r.bottom;
}

// Positive statuses are errors and are passed on. Negative ones are turned into 0, so callers can
// test the result as a plain yes or no.
OSErr StoreOptions(const BubbleOptionsRec& options)
{
    const OSErr status = SetFormat(kPartBubbleOptions, 0, 0, &options, sizeof options);
    return status > 0 ? status : 0;
}

// Part 150 as stored: -1 when it is only the default.
OSErr ReadStoredOptions(BubbleOptionsRec* options)
{
    // The option services below leave at once on the -1. A chart that has no stored options
    // therefore does not get the defaults written back as if they had been set.
    const OSErr status = GetFormat(kPartBubbleOptions, 0, 0, options, sizeof *options);
    if (status == kChartDefaulted)
        return -1;
    return status > 0 ? status : 0;
}

// Moves a legend element by (dv, dh): a polyline's points in the poly list under construction, any other
// element through its anchor, defining rectangle and bounds.
void MoveLegendElement(int16_t index, int32_t dv, int32_t dh)
{
    ElementRec* e = ElementAt(theEHH, index);
    if (!(e->flags & kElemFlagPolyList)) {
        MoveText(index, LargePointRec{dv, dh});
        return;
    }
    // While a poly list is under construction the points are in currentList, not yet in the
    // table's own list, so that one is tried first.
    Handle list = currentList ? currentList : (*theEHH)->polyList;
    const int32_t offset = e->polyOffset;
    if (!list || PolyListItemSize(e->type, list, offset) < 2)
        return;
    // An item is a 16-bit point count followed by 8-byte points, so point k starts at offset + 2 +
    // 8k, for example at offset + 10 for k = 1. The 2-byte count can leave the points misaligned,
    // hence the copies through memcpy.
    uint16_t n = 0;
    std::memcpy(&n, *list + offset, sizeof n);
    for (uint16_t k = 0; k < n; ++k) {
        LargePointRec p;
        std::memcpy(&p, *list + offset + 2 + 8 * k, sizeof p);
        p.v = SatLarge(int64_t(p.v) + dv);
        p.h = SatLarge(int64_t(p.h) + dh);
        std::memcpy(*list + offset + 2 + 8 * k, &p, sizeof p);
    }
    // The bounds were computed from the old points. Without this step the frame and overlap
    // arithmetic, which reads bounds, would still see the former place.
    CSetPolyBounds(theEHH, index);
}

// Moves every element of the legend's tags by (dv, dh).
void MoveLegendElements(int32_t dv, int32_t dh, bool withBubblesAndFrames)
{
    // Legend elements are recognised by their tags alone: axis line, ticks and labels by a
    // negative part with series 5, bubbles and frames by the part. An element added to the legend
    // under another tag would stay behind when the legend moves.
    ForEachLinked(theEHH, [&](int16_t i) {
        const ElementRec* e = ElementAt(theEHH, i);
        const int16_t part = e->partId;
        bool ours = e->series == 5 && (part == -kPartAxis || part == -5 || part == -6 || part == -242);
        if (withBubblesAndFrames)
            ours = ours || part == -kPartBubble236 || part == kPartGraphicElement237
                   || part == kPartGraphicElement238;
        if (ours)
            MoveLegendElement(i, dv, dh);
    });
}

// The axis line back from the moved axis-line element, and the frame from the moved frame element.
void TakeBackLineAndFrame(SizeLegendRec* record)
{
    // The options must describe what was drawn, because the next build starts from them. This
    // therefore has to run after the elements have moved and before the options are stored.
    ForEachLinked(theEHH, [&](int16_t i) {
        const ElementRec* e = ElementAt(theEHH, i);
        if (e->partId == -kPartAxis && e->series == 5)
            record->options.legendAxisLine = e->defRect;
        if (e->partId == kPartGraphicElement237 || e->partId == kPartGraphicElement238)
            record->options.legendFrame = e->defRect;
    });
}

// The index the next new element will take: the free-list head, or the capacity when no slot is free.
int16_t NextElementIndex()
{
    return (*theEHH)->freeHead >= 0 ? (*theEHH)->freeHead : (*theEHH)->capacity;
}

}  // namespace

// ---- Build ------------------------------------------------------------------------------------------------

OSErr BuildSizeLegend(const LargePointRec* at, int16_t autoPlace)
{
    // Works in three stages: InitBubbleAxis reads the formats and sets the scale, one of the two
    // modes builds its elements, and MoveIfAutoplace shifts the result to its final place. An
    // error in an earlier stage skips the later ones and is returned.
    BubbleOptionsRec options;
    OSErr status = GetFormat(kPartBubbleOptions, 0, 0, &options, sizeof options);
    if (status > 0)
        return status;
    if (IsVectorChart()) {
        VectorOptionsRec vector{};
        if ((status = GetFormat(kPartVectorOptions, 0, 0, &vector, sizeof vector)) > 0)
            return status;
        // A vector chart gets the legend just with form 3 and both flag bits set.
        // kSizeLegendHidden is not consulted for it, since that test sits in the other branch.
        if (!(vector.form == 3 && (vector.flags & 0x1) && (vector.flags & 0x8)))
            return 0;
    } else if (options.legendFlags & kSizeLegendHidden) {
        return 0;
    }
    // A chart without ticks on its size axis has no scale to explain: no legend, and the chart stands.
    int32_t ticks = 0;
    // The test has to come before anything is built, because InitZTickList reports the same zero
    // offset as an error, which would end the build with a failure status.
    if (TickArrayAt(5, &ticks) == 0)
        return 0;

    SizeLegendRec record;
    status = InitBubbleAxis(&record, at, autoPlace);
    if (status == noErr && !BubblesMode(&record))
        status = IsVectorChart() ? BuildVectorAxisLine(&record) : BuildBubbleAxisLine(&record);
    if (status == noErr) {
        if (BubblesMode(&record)) {
            if ((status = BuildBubblesLabels(&record)) == noErr)
                status = MoveBubblesLabels(&record);
        } else {
            // With the fit flag the frame is drawn tightly around the axis and its labels. Without
            // it the frame keeps at least its stored size, and the axis is centred in whatever
            // room is left over.
            const bool fit = (record.options.legendFlags & kSizeLegendFitFrame) != 0;
            if ((status = BuildBubbleAxisTicks(&record)) == noErr
                && (status = BuildBubbleAxisLabels(&record)) == noErr)
                status = LegendFrame(&record, fit ? 0 : 1, 0, nullptr);
            if (status == noErr && !fit)
                status = CenterAxisInFrame(&record);
        }
    }
    if (status == noErr) {
        // The frame must be final by now, since the shift is measured from its top left corner.
        // The options are stored after the move, so they hold the final coordinates, and the built
        // flag is set here once every stage has succeeded.
        MoveIfAutoplace(&record);
        record.options.bigBubble = record.bigNumber;
        record.options.legendFlags |= kSizeLegendBuilt;
        status = StoreOptions(record.options);
    }
    return status;
}

OSErr InitBubbleAxis(SizeLegendRec* record, const LargePointRec* at, int16_t place)
{
    // Remembers the chart's last element before any legend element exists. LegendFrame later links
    // the frame right after it, ahead of the legend's own elements.
    record->firstElement = (*theEHH)->last;
    GetFormat(-kPartAxis, AxisID(1), 0, &record->yAxis, sizeof record->yAxis);
    GetFormat(-kPartAxis, AxisID(3), 0, &record->xAxis, sizeof record->xAxis);
    const bool switched = (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
    record->firstAxis = switched ? record->yAxis : record->xAxis;
    record->secondAxis = switched ? record->xAxis : record->yAxis;
    GetFormat(-kPartAxis, 5, 0, &record->sizeAxis, sizeof record->sizeAxis);
    if (OSErr status = GetFormat(kPartBubbleOptions, 0, 0, &record->options, sizeof record->options); status > 0)
        return status;
    BubbleOptionsRec& o = record->options;
    record->proposed = at ? *at : LargePointRec{o.legendFrame.top, o.legendFrame.left};
    const bool built = (o.legendFlags & kSizeLegendBuilt) != 0;
    // A first build turns automatic placing on. A later build keeps it when it was on and the
    // caller passes place; otherwise the flag is cleared, and MoveIfAutoplace then brings the
    // frame back to its stored corner instead of the proposed one.
    if (!built || ((o.legendFlags & kSizeLegendAutoPlace) && place)) {
        o.legendFlags |= kSizeLegendAutoPlace;
    } else {
        o.legendFlags &= ~uint32_t(kSizeLegendAutoPlace);
    }
    if (OSErr status = StoreOptions(o))
        return status;
    // First the stored rectangles are brought in line with the present plot frame, then the corner
    // is noted. In the reverse order storedTopLeft would hold the position from before the plot
    // moved, and the legend would not follow the plot.
    OffsetToLegendRect(record, built ? 1 : 0);
    record->storedTopLeft = {o.legendFrame.top, o.legendFrame.left};

    GetFormat(kPartVectorOptions, 0, 0, &record->vector, sizeof record->vector);
    int32_t extra = 0;
    const bool extraLength = IsVectorChart() || IsSegmentationChart();
    if (IsVectorChart())
        GetVecPercentAxisLength(record, &extra);
    else if (IsSegmentationChart())
        if (OSErr status = GetSegmentationAxisLength(record, &extra))
            return status;

    record->horizontal = (o.legendFlags & kSizeLegendHorizontal) ? 1 : 0;
    LargeRectRec& line = o.legendAxisLine;
    // In bubbles mode the scale yields diameters rather than positions, so it runs from 0 to the
    // largest bubble size.
    if (BubblesMode(record)) {
        record->axisStart = 0;
        record->axisEnd = o.maxBubbleSize;
    } else if (record->horizontal) {
        record->axisStart = line.left;
        record->axisEnd = extraLength ? SatLarge(int64_t(line.left) + extra) : line.right;
        if (IsSegmentationChart())
            line.right = record->axisEnd;
    } else {
        // Values grow upwards while v grows downwards, so a vertical axis starts at its lower end.
        // axisEnd is then smaller than axisStart and the scale comes out negative.
        record->axisStart = extraLength ? SatLarge(int64_t(line.top) + extra) : line.bottom;
        record->axisEnd = line.top;
        if (IsSegmentationChart())
            line.bottom = record->axisStart;
    }
    record->gapV = record->gapH = o.legendGap;
    // Position is scale times value plus offset. With values 0 to 100 on a horizontal line from
    // 1000 to 3000 the scale is 20 and the offset 1000, so 50 lands at 2000. The same line
    // standing upright has scale -20 and offset 3000. A span of 0 gives scale 0, which puts each
    // value at axisStart.
    const double span = record->sizeAxis.omega.value - record->sizeAxis.alpha.value;
    const double scale = span != 0 ? (double(record->axisEnd) - record->axisStart) / span : 0;
    record->sizeAxis.displayScale.value = scale;
    record->sizeAxis.displayOffset.value = record->axisStart - scale * record->sizeAxis.alpha.value;
    record->oneThird = 1.0 / 3.0;

    GetFormat(-kPartTickLength, 5, 0, &record->tickLength, sizeof record->tickLength);
    GetFormat(-5, 5, 0, &record->majorTick, sizeof record->majorTick);
    GetFormat(-6, 5, 0, &record->minorTick, sizeof record->minorTick);
    if (OSErr status = GetFormat(-kPartLabelInfo, 5, 0, &record->labelInfo, sizeof record->labelInfo); status > 0)
        return status;
    // The lowest integer lets the first bubble become the biggest even when its diameter is 0.
    // bigNumber stays 0 if no bubble gets built.
    record->bigDiameter = INT32_MIN;
    record->bigNumber = 0;
    record->bubbleCount = 0;
    InitMaxRect(&record->bubbleRow);
    InitMaxRect(&record->labelRow);
    return noErr;
}

// A built legend keeps its distance from the plot's corner: with the plot top at 500, an offset of
// 2000 and the frame top at 2300, frame and axis line move down by 200. On a first build the frame
// shrinks to a point at the proposed place, so that LegendFrame can grow it from there to the size
// of the contents.
void OffsetToLegendRect(SizeLegendRec* record, int16_t built)
{
    BubbleOptionsRec& o = record->options;
    const LargePointRec plot = PlotTopLeft();
    if (built) {
        const int32_t dv = SatLarge(int64_t(plot.v) + o.frameOffset.v - o.legendFrame.top);
        const int32_t dh = SatLarge(int64_t(plot.h) + o.frameOffset.h - o.legendFrame.left);
        if (dv || dh) {
            ShiftRect(&o.legendFrame, dv, dh);
            ShiftRect(&o.legendAxisLine, dv, dh);
        }
        return;
    }
    o.frameOffset = {SatLarge(int64_t(record->proposed.v) - plot.v), SatLarge(int64_t(record->proposed.h) - plot.h)};
    o.legendFrame = {record->proposed.v, record->proposed.h, record->proposed.v, record->proposed.h};
}

// Takes the scale's share of the stored line length: a scale of 0.5 on a line of 4000 gives 2000.
// The direction is read from the flags and not from record->horizontal, because InitBubbleAxis
// calls this before it sets that field.
OSErr GetVecPercentAxisLength(SizeLegendRec* record, int32_t* length)
{
    const LargeRectRec& line = record->options.legendAxisLine;
    const int64_t along = (record->options.legendFlags & kSizeLegendHorizontal) ? int64_t(line.right) - line.left
                                                                               : int64_t(line.bottom) - line.top;
    *length = TruncLarge(record->vector.scale.value * double(along));
    return noErr;
}

// Finds the length at which the legend shows sizes on the scale of the boxes themselves. If a bar
// fills half of a category 2000 wide, its width is 1000; with a largest value of 80 and an axis
// maximum of 100 the axis becomes 1000 x 100 / 80 = 1250 long.
OSErr GetSegmentationAxisLength(SizeLegendRec* record, int32_t* length)
{
    *length = 0;
    double maximum = 0;
    // Without a largest value there is nothing to scale by. The length stays 0 and the build goes
    // on without an error.
    if (!GetSegmentationMaximum(&maximum))
        return noErr;
    BarPlacementRec placement{};
    if (OSErr status = GetFormat(kPartBarPlacement72, 0, 0, &placement, sizeof placement); status > 0)
        return status;
    // One whole slot of 65,536 units is laid out for the first bar, so the bar's extent divided by
    // 65,536 is the fraction of a category that it covers.
    BoxSidesRec sides{};
    sides.position = 1;
    sides.barGap = placement.barGap;
    sides.categoryGap = placement.categoryGap;
    sides.slotStart = 0;
    sides.slotEnd = 65536;
    GetBoxSides(&sides);
    const double share = (double(sides.barEnd) - sides.barStart) / 65536.0;
    const bool columns = theGeneral.chartType == kChartTypeColumnSegmentation ||
                         theGeneral.chartType == kChartTypeStackedColumnSegmentation;
    // The category axis is the first axis for columns and the second for bars. Its display scale
    // is the width of one category, because categories lie one unit apart.
    const AxisRec& category = columns ? record->firstAxis : record->secondAxis;
    const double w = share * category.displayScale.value;
    double m = maximum;
    if (record->sizeAxis.flags & kAxisFlagLog)
        m = maximum > 0 ? std::log10(maximum) : 0;
    // A maximum of 0, or of 1 on a log axis, would make the division below impossible, so the
    // length is left at 0.
    if (m == 0)
        return noErr;
    *length = TruncLarge(std::fabs(w * record->sizeAxis.omega.value / m));
    return noErr;
}

// ---- Mapping ----------------------------------------------------------------------------------------------

OSErr InitLinearToLarge(SizeLegendRec* record)
{
    record->sizeScale = record->sizeAxis.displayScale.value;
    record->sizeOffset = record->sizeAxis.displayOffset.value;
    return noErr;
}

// Taking the root makes the area of a bubble, rather than its diameter, proportional to the value.
// For values 0 to 100 and a size of 3000 the span is 10 and the scale 300, so 25 gets a diameter
// of 1500: half the width for a quarter of the value.
OSErr InitAreaToLarge(SizeLegendRec* record)
{
    const double span = std::sqrt(std::fabs(record->sizeAxis.omega.value - record->sizeAxis.alpha.value));
    record->sizeScale = span > 0 ? (double(record->axisEnd) - record->axisStart) / span : 0;
    record->sizeOffset = record->axisStart;
    return noErr;
}

// The cube root does the same for volume. For values 0 to 1000 and a size of 3000 the scale is
// about 300, so 125 gets a diameter of about 1500, half the width for an eighth of the value.
OSErr InitVolumeToLarge(SizeLegendRec* record)
{
    const double span =
        std::pow(std::fabs(record->sizeAxis.omega.value - record->sizeAxis.alpha.value), record->oneThird);
    record->sizeScale = span > 0 ? (double(record->axisEnd) - record->axisStart) / span : 0;
    record->sizeOffset = record->axisStart;
    return noErr;
}

// Must run after axisStart and axisEnd are set and before BubbleUserToLarge is called. An unknown
// method sets no scale, which does no harm because BubbleUserToLarge answers 0 for it without
// reading one.
static void InitLegendMapping(SizeLegendRec* record)
{
    switch (record->options.sizeMethod) {
    case kBubbleSizeLinear: InitLinearToLarge(record); break;
    case kBubbleSizeArea: InitAreaToLarge(record); break;
    case kBubbleSizeVolume: InitVolumeToLarge(record); break;
    default: break;
    }
}

// In bubbles mode a value has no position along an axis, so the plain call gives 0. AddBubble
// passes force to get the diameter from the same formulas.
int32_t BubbleUserToLarge(const SizeLegendRec* record, int16_t force)
{
    if (BubblesMode(record) && !force)
        return 0;
    const double v = record->tickValue;
    const double alpha = record->sizeAxis.alpha.value;
    switch (record->options.sizeMethod) {
    case kBubbleSizeLinear: return TruncLarge(record->sizeOffset + record->sizeScale * v);
    case kBubbleSizeArea: return TruncLarge(record->sizeOffset + record->sizeScale * std::sqrt(std::fabs(v - alpha)));
    case kBubbleSizeVolume:
        return TruncLarge(record->sizeOffset + record->sizeScale * std::pow(std::fabs(v - alpha), record->oneThird));
    default: return 0;
    }
}

// The sides are set inside out, so the first rectangle merged by MaxRect replaces all four of
// them. Until that happens Empty reports true.
void InitMaxRect(LargeRectRec* rect)
{
    rect->top = rect->left = INT32_MAX;
    rect->bottom = rect->right = INT32_MIN;
}

void MaxRect(LargeRectRec* accumulator, const LargeRectRec* rect)
{
    // Copies: either rectangle may be a field of a packed record.
    const LargeRectRec r = *rect;
    LargeRectRec a = *accumulator;
    a.top = r.top < a.top ? r.top : a.top;
    a.left = r.left < a.left ? r.left : a.left;
    a.bottom = r.bottom > a.bottom ? r.bottom : a.bottom;
    a.right = r.right > a.right ? r.right : a.right;
    *accumulator = a;
}

// A tick array offset of 0 means that there is no array. The status is then ListError if that is
// set and kListNoItem otherwise, so a zero offset is not returned together with noErr.
int32_t InitZTickList(SizeLegendRec*, int32_t* count, OSErr* status)
{
    *count = 0;
    const int32_t offset = TickArrayAt(5, count);
    *status = offset == 0 ? (ListError != noErr ? ListError : OSErr(kListNoItem)) : OSErr(noErr);
    return offset;
}

// ---- Axis mode --------------------------------------------------------------------------------------------

OSErr BuildBubbleAxisLine(SizeLegendRec* record)
{
    const int16_t index = NewChartElement(kDrawingTypeLine);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->defRect = record->options.legendAxisLine;
    e->attr.graphic = record->sizeAxis.graphic;
    // The part and series given here are what the moving and centring steps search for. The line
    // is also merged into labelRow, so the frame encloses it even when there are no labels.
    SetChartInfo(index, -kPartAxis, 5, 0);
    SetRectBounds(theEHH, index);
    MaxRect(&record->labelRow, &record->options.legendAxisLine);
    return noErr;
}

// Draws the line at the vector scale's share of its length. An upright line is measured from its
// top downwards, which agrees with InitBubbleAxis placing axisStart at the top plus that same
// length.
OSErr BuildVectorAxisLine(SizeLegendRec* record)
{
    GraphicElement graphic{};
    if (OSErr status = GetFormat(kPartGraphicElement272, 0, 0, &graphic, sizeof graphic); status > 0)
        return status;
    int32_t extra = 0;
    GetVecPercentAxisLength(record, &extra);
    LargeRectRec line = record->options.legendAxisLine;
    if (record->horizontal)
        line.right = SatLarge(int64_t(line.left) + extra);
    else
        line.bottom = SatLarge(int64_t(line.top) + extra);
    const int16_t index = NewChartElement(kDrawingTypeLine);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->defRect = line;
    e->attr.graphic = graphic;
    SetChartInfo(index, -kPartAxis, 5, 0);
    SetRectBounds(theEHH, index);
    MaxRect(&record->labelRow, &line);
    return noErr;
}

OSErr BuildBubbleAxisTicks(SizeLegendRec* record)
{
    InitLegendMapping(record);
    int32_t count = 0;
    OSErr status = noErr;
    const int32_t offset = InitZTickList(record, &count, &status);
    if (status != noErr)
        return status;
    // The marks of all ticks are gathered in one poly list item and become a single element. The
    // item has to be closed on the failure path too, or it would remain open after the build has
    // ended.
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kChartErrNoMemory;
    for (int32_t n = 0; n < count && status == noErr; ++n) {
        const TickEntryRec entry = TickAt(offset, n);
        record->tickValue = entry.value.value;
        // The lowest bit of the kind tells major ticks from minor ones.
        record->tickKind = int16_t(entry.kind & 1);
        status = AddBubbleTick(record);
    }
    if (status != noErr) {
        ClosePolyListItem();
        return status;
    }
    return CreateBubbleTicksElement(record, item);
}

// The style bits give the sides on which a mark extends: bit 0x1 is below or left of the line, 0x2
// above or right. The label anchor lies one gap beyond the mark's end. With the line at v 5000,
// bit 0x1, length 200 and gap 100, the mark runs from 5000 to 5200 and a label underneath is
// anchored at 5300.
OSErr AddBubbleTick(SizeLegendRec* record)
{
    const bool major = record->tickKind != 0;
    const int32_t length = major ? record->tickLength.major : record->tickLength.minor;
    const uint32_t placement = major ? record->majorTick.style : record->minorTick.style;
    const int32_t gap = record->tickLength.labelGap;
    const int32_t p = BubbleUserToLarge(record, 0);
    const LargeRectRec& line = record->options.legendAxisLine;
    LargePointRec a, b, anchor;
    if (record->horizontal) {
        a = {SatLarge(int64_t(line.top) - ((placement & 0x2) ? length : 0)), p};
        b = {SatLarge(int64_t(line.top) + ((placement & 0x1) ? length : 0)), p};
        anchor = LabelsAfter(record) ? LargePointRec{SatLarge(int64_t(a.v) - gap), p}
                                     : LargePointRec{SatLarge(int64_t(b.v) + gap), p};
    } else {
        a = {p, SatLarge(int64_t(line.left) - ((placement & 0x1) ? length : 0))};
        b = {p, SatLarge(int64_t(line.left) + ((placement & 0x2) ? length : 0))};
        anchor = LabelsAfter(record) ? LargePointRec{p, SatLarge(int64_t(b.h) + gap)}
                                     : LargePointRec{p, SatLarge(int64_t(a.h) - gap)};
    }
    // Minor ticks are drawn but get no label, so they are not recorded. An index into
    // record->ticks therefore counts major ticks and differs from the index in the tick list.
    if (major)
        record->ticks.push_back({record->tickValue, anchor.v, anchor.h});
    if (AddPolyListItem(a.v, a.h) < 0 || AddPolyListItem(b.v, b.h) < 0)
        return kChartErrNoMemory;
    return noErr;
}

OSErr CreateBubbleTicksElement(SizeLegendRec* record, int32_t item)
{
    // An item without points yields no element, and that is not an error.
    if (ClosePolyListItem() <= 0)
        return noErr;
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return kChartErrNoMemory;
    // Major and minor marks share this element, so both are drawn with the major tick's graphic.
    FinishPolyElement(index, item, record->majorTick.graphic, -5, 5);
    const LargeRectRec bounds = ElementAt(theEHH, index)->bounds;
    MaxRect(&record->labelRow, &bounds);
    return noErr;
}

OSErr BuildBubbleAxisLabels(SizeLegendRec* record)
{
    // Rotation 6 suppresses the labels in axis mode. In bubbles mode BuildBubblesLabels calls
    // BuildBubbleAxisLabel directly, which replaces 6 by 1, so bubbles are still labelled.
    if (BubblesMode(record) || record->labelInfo.labelRotation == 6)
        return noErr;
    const int16_t first = NextElementIndex();
    for (size_t n = 0; n < record->ticks.size(); ++n)
        BuildBubbleAxisLabel(record, int16_t(n));
    const int16_t end = NextElementIndex();
    return RotateBubbleAxisLabels(record, first, end);
}

// Failures here cost one label and not the legend: the result is 0 on each path. The rotation may
// be changed for the duration of the call and is put back before every return.
OSErr BuildBubbleAxisLabel(SizeLegendRec* record, int16_t n)
{
    const int16_t savedRotation = record->labelInfo.labelRotation;
    if (savedRotation == 6)
        record->labelInfo.labelRotation = 1;
    TickLabelRec label{};
    if (GetFormat(-242, 5, n, &label, sizeof label) > 0 || n < 0 || size_t(n) >= record->ticks.size()) {
        record->labelInfo.labelRotation = savedRotation;
        return 0;
    }
    const SizeLegendTickRec tick = record->ticks[size_t(n)];
    double value = tick.value;
    // The conversion works on the local copy, so record->ticks keeps the value as it stands on the
    // axis.
    Pow10ByAxis(&value, &record->sizeAxis);
    // On a time axis a format without bit 0x8000 gives way to plain 0x8000, while a format that
    // has the bit is kept.
    int16_t format = label.text.numberFormat;
    if ((record->sizeAxis.flags & kAxisFlagTime) && !(uint16_t(format) & 0x8000))
        format = int16_t(0x8000);
    char number[256] = {};
    NewFormatANumber(&value, number, CellFormat(format), FormatExtra(label.text.formatLocale), nullptr);
    const int16_t index = NewChartElement(kDrawingTypeLabel);
    if (index >= 0) {
        // The text attributes must be in the element before MoveBubbleTextRect runs, because that
        // copies them into the record it passes to SetShowValue.
        ElementAt(theEHH, index)->attr.text = label.text;
        if (AddChartLabel(theEHH, number, index, theFirstTime) == noErr) {
            theFirstTime = 0;
            if (MoveBubbleTextRect(record, index, tick) == noErr) {
                SetChartInfo(index, -242, 5, n);
                const uint8_t alignment = record->horizontal ? 2 : (LabelsAfter(record) ? 1 : 4);
                SetTickLabelTextInfo(index, &label.text, alignment);
                // A bubble's label gets its place later from AlignPieces, so here its bounds and
                // index are just noted. In axis mode the label is already at its tick, and the
                // user's own offset is added on top.
                if (BubblesMode(record)) {
                    record->piece.label = ElementAt(theEHH, index)->bounds;
                    record->piece.labelElement = index;
                } else {
                    MoveText(index, label.userOffset);
                }
                const LargeRectRec bounds = ElementAt(theEHH, index)->bounds;
                MaxRect(&record->labelRow, &bounds);
            }
        } else {
            DeleteAnElement(theEHH, index);
        }
    }
    record->labelInfo.labelRotation = savedRotation;
    return 0;
}

// Places the label through the same service that places value labels beside a box. The tick's
// anchor plays the part of the box's edge.
OSErr MoveBubbleTextRect(SizeLegendRec* record, int16_t element, const SizeLegendTickRec& tick)
{
    ElementRec* e = ElementAt(theEHH, element);
    ShiftRect(&e->defRect, -e->defRect.top, -e->defRect.left);
    // The rectangle starts as a point at the anchor and is stretched back over the tick and the
    // axis line, and far to both sides. The one side left in place passes through the anchor, and
    // edge names it: 0 top, 1 left, 2 bottom, 3 right.
    LargeRectRec r{tick.v, tick.h, tick.v, tick.h};
    int16_t edge;
    if (record->horizontal) {
        r.left = SatLarge(int64_t(r.left) - kFar);
        r.right = SatLarge(int64_t(r.right) + kFar);
        if (LabelsAfter(record)) {
            r.bottom = SatLarge(int64_t(r.bottom) + kFar);
            edge = 0;
        } else {
            r.top = SatLarge(int64_t(r.top) - kFar);
            edge = 2;
        }
    } else {
        r.top = SatLarge(int64_t(r.top) - kFar);
        r.bottom = SatLarge(int64_t(r.bottom) + kFar);
        if (LabelsAfter(record)) {
            r.left = SatLarge(int64_t(r.left) - kFar);
            edge = 3;
        } else {
            r.right = SatLarge(int64_t(r.right) + kFar);
            edge = 1;
        }
    }
    ShowValuesRec values{};
    values.text = e->attr.text;
    values.position = 5;
    values.rotation = record->labelInfo.labelRotation;
    return SetShowValue(element, &r, edge, &values);
}

OSErr RotateBubbleAxisLabels(SizeLegendRec* record, int16_t, int16_t)
{
    // The axis-5 labels of the chart are the legend's own: the chart labels axes 1 to 4 only.
    if (record->labelInfo.labelRotation != 5)
        return noErr;
    // The indexes are collected before anything is deleted, since deleting an element while
    // walking the list would change the links being followed.
    std::vector<int16_t> labels;
    ForEachLinked(theEHH, [&](int16_t i) {
        const ElementRec* e = ElementAt(theEHH, i);
        if (e->partId == -242 && e->series == 5)
            labels.push_back(i);
    });
    // Rotation 5 means choose by fit. If two neighbouring labels overlap, all of them are deleted
    // and built again with rotation 4; otherwise the first set stays.
    bool overlap = false;
    for (size_t k = 1; k < labels.size() && !overlap; ++k) {
        const LargeRectRec a = ElementAt(theEHH, labels[k - 1])->bounds;
        const LargeRectRec b = ElementAt(theEHH, labels[k])->bounds;
        overlap = Lintersect(&a, &b);
    }
    if (!overlap)
        return noErr;
    for (int16_t i : labels)
        DeleteAnElement(theEHH, i);
    // The row still includes the deleted labels, so it is rebuilt from the axis line and the
    // ticks. If it were kept, the frame would be sized for text that is gone. The new labels then
    // add their own bounds.
    InitMaxRect(&record->labelRow);
    ForEachLinked(theEHH, [&](int16_t i) {
        const ElementRec* e = ElementAt(theEHH, i);
        if (e->series == 5 && (e->partId == -kPartAxis || e->partId == -5)) {
            const LargeRectRec b = e->partId == -kPartAxis ? e->defRect : e->bounds;
            MaxRect(&record->labelRow, &b);
        }
    });
    record->labelInfo.labelRotation = 4;
    for (size_t n = 0; n < record->ticks.size(); ++n)
        BuildBubbleAxisLabel(record, int16_t(n));
    // The setting goes back to 5, so the record again holds the rotation that was read from the
    // format.
    record->labelInfo.labelRotation = 5;
    return noErr;
}

// Computes the frame from the two rows plus the gaps. With measure it hands back the rectangle and
// changes nothing, and grow is then ignored. Otherwise it creates the frame element and stores the
// new frame in the options.
OSErr LegendFrame(SizeLegendRec* record, int16_t grow, int16_t measure, LargeRectRec* out)
{
    LargeRectRec r = record->bubbleRow;
    // In axis mode bubbleRow is still in its inside-out starting state and adds nothing, so the
    // result is labelRow alone.
    MaxRect(&r, &record->labelRow);
    if (Empty(r)) {
        const LargeRectRec& line = record->options.legendAxisLine;
        r = {line.bottom, line.left, line.bottom, line.left};
    }
    const bool bubbles = BubblesMode(record);
    // In bubbles mode AlignPieces has already left a gap at both ends of the row, so a gap is
    // added just across it. Adding it in both directions would count the end gaps twice.
    if (!(bubbles && !record->horizontal)) {
        r.top = SatLarge(int64_t(r.top) - record->gapV);
        r.bottom = SatLarge(int64_t(r.bottom) + record->gapV);
    }
    if (!(bubbles && record->horizontal)) {
        r.left = SatLarge(int64_t(r.left) - record->gapH);
        r.right = SatLarge(int64_t(r.right) + record->gapH);
    }
    BubbleOptionsRec& o = record->options;
    // The frame keeps its top left corner and is not made smaller. A height of 3000 stays for
    // contents of 2500 and becomes 3400 for contents of 3400. On a first build the frame is a
    // point, so the contents decide.
    if (grow && !measure) {
        LargeRectRec f = o.legendFrame;
        f.bottom = SatLarge(int64_t(f.top) + std::max(Height(f), Height(r)));
        f.right = SatLarge(int64_t(f.left) + std::max(Width(f), Width(r)));
        r = f;
    }
    if (measure) {
        if (out)
            *out = r;
        return noErr;
    }
    const int16_t part = bubbles ? kPartGraphicElement238 : kPartGraphicElement237;
    GraphicElement graphic{};
    if (OSErr status = GetFormat(part, 0, 0, &graphic, sizeof graphic); status > 0)
        return status;
    const int16_t index = NewChartElement(kDrawingTypeRect);
    if (index < 0)
        return kChartErrNoMemory;
    // A new element would come after the legend's others and could cover them. It is relinked
    // behind the chart's last earlier element, or to the front of the list when the chart had
    // none.
    if (record->firstElement >= 0 && record->firstElement != index) {
        RemoveElement(theEHH, index);
        InsertAfter(theEHH, index, record->firstElement);
    } else if (record->firstElement < 0 && (*theEHH)->first != index) {
        RemoveElement(theEHH, index);
        InsertBefore(theEHH, index, (*theEHH)->first);
    }
    ElementRec* e = ElementAt(theEHH, index);
    e->defRect = r;
    e->attr.graphic = graphic;
    SetChartInfo(index, part, 0, 0);
    SetRectBounds(theEHH, index);
    o.legendFrame = r;
    o.frameSize = {Height(r), Width(r)};
    const LargePointRec plot = PlotTopLeft();
    // The distance to the plot is kept beside the absolute frame, because OffsetToLegendRect uses
    // it on the next build to follow a plot that has moved.
    o.frameOffset = {SatLarge(int64_t(r.top) - plot.v), SatLarge(int64_t(r.left) - plot.h)};
    if (out)
        *out = r;
    return StoreOptions(o);
}

OSErr CenterAxisInFrame(SizeLegendRec* record)
{
    const LargeRectRec& f = record->options.legendFrame;
    const LargeRectRec& l = record->labelRow;
    if (Empty(l))
        return noErr;
    // The difference of the two sums of sides, halved, is the distance between the centres. A
    // frame from 1000 to 5000 and a row from 1200 to 3800 give (6000 - 5000) / 2 = 500, so the row
    // moves to 1700 to 4300.
    const int32_t dv = SatLarge(((int64_t(f.top) + f.bottom) - (int64_t(l.top) + l.bottom)) / 2);
    const int32_t dh = SatLarge(((int64_t(f.left) + f.right) - (int64_t(l.left) + l.right)) / 2);
    if (!dv && !dh)
        return noErr;
    // The frame is left out of the move, as it is what the axis is being centred in.
    MoveLegendElements(dv, dh, false);
    ShiftRect(&record->labelRow, dv, dh);
    ForEachLinked(theEHH, [&](int16_t i) {
        const ElementRec* e = ElementAt(theEHH, i);
        if (e->partId == -kPartAxis && e->series == 5)
            record->options.legendAxisLine = e->defRect;
    });
    return noErr;
}

// The modes build their elements where it suits the arithmetic: a fitted bubble legend, for
// instance, forms around the axis line. This last step carries the whole group, frame included, to
// the proposed corner or back to the stored one.
void MoveIfAutoplace(SizeLegendRec* record)
{
    BubbleOptionsRec& o = record->options;
    const LargePointRec target =
        (o.legendFlags & kSizeLegendAutoPlace) ? record->proposed : record->storedTopLeft;
    const int32_t dv = SatLarge(int64_t(target.v) - o.legendFrame.top);
    const int32_t dh = SatLarge(int64_t(target.h) - o.legendFrame.left);
    if (!dv && !dh)
        return;
    MoveLegendElements(dv, dh, true);
    TakeBackLineAndFrame(record);
    if (BubblesMode(record)) {
        // The axis line has no element in bubbles mode: it moves with the frame.
        ShiftRect(&o.legendAxisLine, dv, dh);
    }
    const LargePointRec plot = PlotTopLeft();
    o.frameOffset = {SatLarge(int64_t(target.v) - plot.v), SatLarge(int64_t(target.h) - plot.h)};
}

// ---- Bubbles mode -----------------------------------------------------------------------------------------

OSErr BuildBubblesLabels(SizeLegendRec* record)
{
    record->axisStart = 0;
    record->axisEnd = record->options.maxBubbleSize;
    InitLegendMapping(record);
    int32_t count = 0;
    OSErr status = noErr;
    const int32_t offset = InitZTickList(record, &count, &status);
    if (status != noErr)
        return status;
    for (int32_t n = 0; n < count; ++n) {
        const TickEntryRec entry = TickAt(offset, n);
        record->tickValue = entry.value.value;
        record->tickKind = int16_t(entry.kind & 1);
        // Minor ticks and the value zero get no bubble. The loop index n still counts them: with
        // major ticks 0, 10 and 20, the value 10 gets bubble number 2 but label number 0, as the
        // label is numbered by its place in record->ticks.
        if (!record->tickKind || IsClose(record->tickValue, 0))
            continue;
        record->ticks.push_back({record->tickValue, 0, 0});
        // The two calls below fill this one working piece, so it must be reset for each tick. An
        // index left at -1 means that the element was not made, and the later steps pass over it.
        record->piece = SizeLegendPieceRec{};
        record->piece.labelElement = record->piece.bubbleElement = -1;
        InitMaxRect(&record->piece.label);
        if ((status = AddBubble(record, int16_t(n))) != noErr)
            return status;
        BuildBubbleAxisLabel(record, int16_t(record->ticks.size() - 1));
        record->pieces.push_back(record->piece);
    }
    return noErr;
}

OSErr AddBubble(SizeLegendRec* record, int16_t n)
{
    // A diameter below 0 is raised to 0. The bubble is made at the origin, because its place
    // depends on the largest of the pieces, which is not known yet.
    const int32_t d = std::max(0, BubbleUserToLarge(record, 1));
    GraphicElement graphic{};
    if (OSErr status = GetFormat(-kPartBubble236, int16_t(n + 1), 0, &graphic, sizeof graphic); status > 0)
        return status;
    const int16_t index = NewChartElement(kDrawingTypeOval);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->defRect = {0, 0, d, d};
    e->attr.graphic = graphic;
    SetChartInfo(index, -kPartBubble236, int16_t(n + 1), 0);
    SetRectBounds(theEHH, index);
    record->piece.bubble = ElementAt(theEHH, index)->bounds;
    record->piece.bubbleElement = index;
    // The strict comparison keeps the first of several equal bubbles. The number noted is the
    // bubble's tag, and it ends up in the options for GetBigBubSeries.
    if (d > record->bigDiameter) {
        record->bigDiameter = d;
        record->bigNumber = int16_t(n + 1);
    }
    ++record->bubbleCount;
    return noErr;
}

// With the fit flag the frame follows the bubbles. Without it the frame is given, and the gaps
// between the bubbles are adjusted to fill it.
OSErr MoveBubblesLabels(SizeLegendRec* record)
{
    return (record->options.legendFlags & kSizeLegendFitFrame) ? Bub2Frame(record) : Frame2Bub(record);
}

// The merged extents give the largest sizes just because the pieces still lie together at the
// origin. After AlignPieces has spread them out the result would be the length of the row, so this
// is called once, before the first placing.
void GetMax(SizeLegendRec* record)
{
    InitMaxRect(&record->maxLabel);
    InitMaxRect(&record->maxBubble);
    for (const SizeLegendPieceRec& p : record->pieces) {
        if (p.labelElement >= 0)
            MaxRect(&record->maxLabel, &p.label);
        if (p.bubbleElement >= 0)
            MaxRect(&record->maxBubble, &p.bubble);
    }
    // Empty extents measure 0.
    for (LargeRectRec* r : {&record->maxLabel, &record->maxBubble})
        if (Empty(*r))
            *r = LargeRectRec{0, 0, 0, 0};
}

// Sets the depth of both rows, stacked upwards or to the right from the reference. For a
// horizontal legend with the reference at 10000, gap 100, label height 300 and bubble height 2000,
// labels underneath occupy 9600 to 9900 and the bubbles 7500 to 9500. Along the row both start
// with a single gap, which AlignPieces extends.
void RefRect(SizeLegendRec* record, const LargeRectRec* reference)
{
    const int64_t LH = Height(record->maxLabel), LW = Width(record->maxLabel);
    const int64_t BH = Height(record->maxBubble), BW = Width(record->maxBubble);
    const int64_t gV = record->gapV, gH = record->gapH;
    LargeRectRec& b = record->bubbleRow;
    LargeRectRec& l = record->labelRow;
    if (record->horizontal) {
        if (LabelsAfter(record)) {
            b.bottom = SatLarge(reference->top - gV);
            b.top = SatLarge(b.bottom - BH);
            l.bottom = SatLarge(b.top - gV);
            l.top = SatLarge(l.bottom - LH);
        } else {
            l.bottom = SatLarge(reference->top - gV);
            l.top = SatLarge(l.bottom - LH);
            b.bottom = SatLarge(l.top - gV);
            b.top = SatLarge(b.bottom - BH);
        }
        b.left = l.left = reference->left;
        b.right = l.right = SatLarge(reference->left + gH);
    } else {
        if (LabelsAfter(record)) {
            b.left = SatLarge(reference->left + gH);
            b.right = SatLarge(b.left + BW);
            l.left = SatLarge(b.right + gH);
            l.right = SatLarge(l.left + LW);
        } else {
            l.left = SatLarge(reference->left + gH);
            l.right = SatLarge(l.left + LW);
            b.left = SatLarge(l.right + gH);
            b.right = SatLarge(b.left + BW);
        }
        b.bottom = l.bottom = reference->bottom;
        b.top = l.top = SatLarge(reference->bottom - gV);
    }
}

// Lays the pieces out one after another, each row's right side (or top, when vertical) being the
// running position. With gap 100 and pieces 400 and 600 wide, starting from 0, they lie at 100 to
// 500 and 700 to 1300, and the row ends at 1400. Shifts are taken from the current bounds, so it
// can be run a second time after new gaps.
void AlignPieces(SizeLegendRec* record)
{
    const bool after = LabelsAfter(record);
    const bool centre = (record->options.legendFlags & kSizeLegendCentreBubbles) != 0;
    enum Across { kStart, kEnd, kMiddle };   // top/left, bottom/right, centred
    auto place = [&](int16_t element, LargeRectRec& row, int32_t m, Across across) {
        if (element < 0)
            return;
        const LargeRectRec r = ElementAt(theEHH, element)->bounds;
        int32_t dv = 0, dh = 0;
        if (record->horizontal) {
            const int32_t ext = Width(r);
            dh = SatLarge(int64_t(row.right) + (int64_t(m) - ext) / 2 - r.left);
            switch (across) {
            case kStart: dv = SatLarge(int64_t(row.top) - r.top); break;
            case kEnd: dv = SatLarge(int64_t(row.bottom) - r.bottom); break;
            case kMiddle: dv = SatLarge((int64_t(row.top) + row.bottom - r.top - r.bottom) / 2); break;
            }
        } else {
            const int32_t ext = Height(r);
            // A vertical legend is filled from the bottom up, so the piece's lower side is set
            // against the row's top. With the top at 9900, m 400 and a height of 300, the piece's
            // bottom lands at 9850, centred in its share.
            dv = SatLarge(int64_t(row.top) - (int64_t(m) - ext) / 2 - r.bottom);
            switch (across) {
            case kStart: dh = SatLarge(int64_t(row.left) - r.left); break;
            case kEnd: dh = SatLarge(int64_t(row.right) - r.right); break;
            case kMiddle: dh = SatLarge((int64_t(row.left) + row.right - r.left - r.right) / 2); break;
            }
        }
        MoveText(element, LargePointRec{dv, dh});
    };
    for (SizeLegendPieceRec& p : record->pieces) {
        const LargeRectRec bb = p.bubbleElement >= 0 ? ElementAt(theEHH, p.bubbleElement)->bounds : LargeRectRec{};
        const LargeRectRec lb = p.labelElement >= 0 ? ElementAt(theEHH, p.labelElement)->bounds : LargeRectRec{};
        // Bubble and label share the larger of their two extents, so both are centred on the same
        // line and neither reaches into the next piece. A missing element counts as 0.
        const int32_t m = record->horizontal ? std::max(Width(bb), Width(lb)) : std::max(Height(bb), Height(lb));
        Across bubbleAcross, labelAcross;
        // Unless the bubbles are centred, each row is aligned to the side that faces the other, so
        // a small bubble stays close to its label instead of standing apart from it.
        if (record->horizontal) {
            labelAcross = after ? kEnd : kStart;
            bubbleAcross = centre ? kMiddle : (after ? kStart : kEnd);
        } else {
            labelAcross = after ? kStart : kEnd;
            bubbleAcross = centre ? kMiddle : (after ? kEnd : kStart);
        }
        place(p.bubbleElement, record->bubbleRow, m, bubbleAcross);
        place(p.labelElement, record->labelRow, m, labelAcross);
        if (p.bubbleElement >= 0)
            p.bubble = ElementAt(theEHH, p.bubbleElement)->bounds;
        if (p.labelElement >= 0)
            p.label = ElementAt(theEHH, p.labelElement)->bounds;
        if (record->horizontal) {
            record->bubbleRow.right = SatLarge(int64_t(record->bubbleRow.right) + m + 2 * int64_t(record->gapH));
            record->labelRow.right = SatLarge(int64_t(record->labelRow.right) + m + 2 * int64_t(record->gapH));
        } else {
            record->bubbleRow.top = SatLarge(int64_t(record->bubbleRow.top) - m - 2 * int64_t(record->gapV));
            record->labelRow.top = SatLarge(int64_t(record->labelRow.top) - m - 2 * int64_t(record->gapV));
        }
    }
    // Every piece was followed by two gaps. Taking one back leaves a single gap at the end, equal
    // to the one at the start.
    if (record->horizontal) {
        record->bubbleRow.right = SatLarge(int64_t(record->bubbleRow.right) - record->gapH);
        record->labelRow.right = SatLarge(int64_t(record->labelRow.right) - record->gapH);
    } else {
        record->bubbleRow.top = SatLarge(int64_t(record->bubbleRow.top) + record->gapV);
        record->labelRow.top = SatLarge(int64_t(record->labelRow.top) + record->gapV);
    }
}

OSErr Bub2Frame(SizeLegendRec* record)
{
    GetMax(record);
    RefRect(record, &record->options.legendAxisLine);
    AlignPieces(record);
    return LegendFrame(record, 0, 0, nullptr);
}

OSErr Frame2Bub(SizeLegendRec* record)
{
    GetMax(record);
    LargeRectRec reference = record->options.legendFrame;
    // Collapses the frame to its bottom edge for a horizontal legend, or its left edge for a
    // vertical one, because RefRect stacks the rows upwards or to the right from there.
    if (record->horizontal)
        reference.top = reference.bottom;
    else
        reference.right = reference.left;
    RefRect(record, &reference);
    AlignPieces(record);
    LargeRectRec measured{};
    // The first placing serves for measuring: the size it needs with the present gaps tells GetGap
    // how much room is left. The second placing uses the corrected gaps, and the frame is drawn
    // after that.
    LegendFrame(record, 1, 1, &measured);
    GetGap(record, &measured);
    RefRect(record, &reference);
    AlignPieces(record);
    return LegendFrame(record, 1, 0, nullptr);
}

// Shares the spare room among the gaps. Along the row there are two per bubble, across it three:
// outside, between bubbles and labels, and outside again. With three bubbles, a frame 6000 wide
// and contents of 4800, gapH grows by 1200 / 6 = 200. Contents larger than the frame make the
// spare room negative, and the gaps shrink.
int16_t GetGap(SizeLegendRec* record, const LargeRectRec* measured)
{
    const int32_t n = record->bubbleCount;
    // No bubbles means no gaps along the row, and the division below would be by zero.
    if (n <= 0)
        return 1;
    const LargeRectRec& f = record->options.legendFrame;
    const int64_t spareW = int64_t(Width(f)) - Width(*measured);
    const int64_t spareH = int64_t(Height(f)) - Height(*measured);
    if (record->horizontal) {
        record->gapH = SatLarge(record->gapH + spareW / (2 * n));
        record->gapV = SatLarge(record->gapV + spareH / 3);
    } else {
        record->gapH = SatLarge(record->gapH + spareW / 3);
        record->gapV = SatLarge(record->gapV + spareH / (2 * n));
    }
    return 1;
}

// ---- Option services --------------------------------------------------------------------------------------

OSErr GetBubbleLegendFrame(LargeRectRec* frame)
{
    BubbleOptionsRec o;
    const OSErr status = ReadStoredOptions(&o);
    if (status != noErr)
        return status;
    *frame = o.legendFrame;
    return noErr;
}

// A change by the user ends the automatic behaviour it contradicts: moving the corner turns off
// automatic placing, and a new size turns off fitting the frame to its contents. Other callers
// leave both flags alone.
OSErr SetBubbleLegendFrame(const LargeRectRec* oldFrame, const LargeRectRec* newFrame, int16_t byUser)
{
    BubbleOptionsRec o;
    const OSErr status = ReadStoredOptions(&o);
    if (status != noErr)
        return status;
    const LargeRectRec old = oldFrame ? *oldFrame : o.legendFrame;
    if (byUser) {
        if (newFrame->top != old.top || newFrame->left != old.left)
            o.legendFlags &= ~uint32_t(kSizeLegendAutoPlace);
        if (Height(*newFrame) != Height(old) || Width(*newFrame) != Width(old))
            o.legendFlags &= ~uint32_t(kSizeLegendFitFrame);
    }
    o.frameSize = {Height(*newFrame), Width(*newFrame)};
    // The axis line follows the frame's corner. The shift is measured from the stored frame, so it
    // has to be done before that frame is replaced.
    ShiftRect(&o.legendAxisLine, SatLarge(int64_t(newFrame->top) - o.legendFrame.top),
                SatLarge(int64_t(newFrame->left) - o.legendFrame.left));
    o.legendFrame = *newFrame;
    const LargePointRec plot = PlotTopLeft();
    o.frameOffset = {SatLarge(int64_t(newFrame->top) - plot.v), SatLarge(int64_t(newFrame->left) - plot.h)};
    return StoreOptions(o);
}

OSErr UpdateBubbleOptions()
{
    BubbleOptionsRec o;
    const OSErr status = ReadStoredOptions(&o);
    if (status != noErr)
        return status;
    o.frameSize = {Height(o.legendFrame), Width(o.legendFrame)};
    o.legendFlags |= kSizeLegendAutoPlace;
    return StoreOptions(o);
}

OSErr ResizeBSFrame(const LargeRectRec* frame)
{
    BubbleOptionsRec o;
    if (OSErr status = GetFormat(kPartBubbleOptions, 0, 0, &o, sizeof o); status > 0)
        return status;
    // An unchanged size means that the frame was moved, which ends automatic placing. A changed
    // size ends the fitting of the frame instead.
    if (Height(*frame) == Height(o.legendFrame) && Width(*frame) == Width(o.legendFrame))
        o.legendFlags &= ~uint32_t(kSizeLegendAutoPlace);
    else
        o.legendFlags &= ~uint32_t(kSizeLegendFitFrame);
    o.legendFrame = *frame;
    // The axis line is centred in the new frame with its length kept at maxBubbleSize. For a
    // horizontal frame from 1000 to 5000 and a size of 2000 it runs from 2000 to 4000. The far end
    // is computed from the near one, so an odd size loses nothing to the halving.
    const int32_t cv = SatLarge((int64_t(frame->top) + frame->bottom) / 2);
    const int32_t ch = SatLarge((int64_t(frame->left) + frame->right) / 2);
    if (o.legendFlags & kSizeLegendHorizontal) {
        o.legendAxisLine.left = SatLarge(int64_t(ch) - o.maxBubbleSize / 2);
        o.legendAxisLine.right = SatLarge(int64_t(o.legendAxisLine.left) + o.maxBubbleSize);
        o.legendAxisLine.top = o.legendAxisLine.bottom = cv;
    } else {
        o.legendAxisLine.top = SatLarge(int64_t(cv) - o.maxBubbleSize / 2);
        o.legendAxisLine.bottom = SatLarge(int64_t(o.legendAxisLine.top) + o.maxBubbleSize);
        o.legendAxisLine.left = o.legendAxisLine.right = ch;
    }
    return StoreOptions(o);
}

OSErr ResizeBSAxis(const LargeRectRec* line)
{
    BubbleOptionsRec o;
    if (OSErr status = GetFormat(kPartBubbleOptions, 0, 0, &o, sizeof o); status > 0)
        return status;
    o.legendAxisLine = *line;
    // A level line gives its width as the new largest size, any other line its height.
    o.maxBubbleSize = line->top == line->bottom ? Width(*line) : Height(*line);
    return StoreOptions(o);
}

OSErr ResizeBSBubble(const LargeRectRec* bubble)
{
    BubbleOptionsRec o;
    if (OSErr status = GetFormat(kPartBubbleOptions, 0, 0, &o, sizeof o); status > 0)
        return status;
    // The smaller side is taken, so the bubble stays round and inside the rectangle that was
    // drawn. The axis line then changes length with its starting end fixed, the left one when
    // level and the bottom one otherwise.
    const int32_t d = std::min(Width(*bubble), Height(*bubble));
    o.maxBubbleSize = d;
    if (o.legendAxisLine.top == o.legendAxisLine.bottom)
        o.legendAxisLine.right = SatLarge(int64_t(o.legendAxisLine.left) + d);
    else
        o.legendAxisLine.top = SatLarge(int64_t(o.legendAxisLine.bottom) - d);
    return StoreOptions(o);
}

// Answers 0 for a hidden legend, the number of the biggest bubble in bubbles mode and -1 in axis
// mode. The record is cleared first, so if nothing were read into it the answer would be -1.
int16_t GetBigBubSeries()
{
    BubbleOptionsRec o{};
    GetFormat(kPartBubbleOptions, 0, 0, &o, sizeof o);
    if (o.legendFlags & kSizeLegendHidden)
        return 0;
    if (o.legendFlags & kSizeLegendBubbles)
        return o.bigBubble;
    return -1;
}
