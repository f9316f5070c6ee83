// DropLines.cpp - drop lines and high-low lines.
//
// Both renderers run once per pair of axis segments (a broken axis has two) and clip to the pair's
// rectangle while kGeneralFlagClipBroken is set. Drop lines keep one poly-list item per series and
// direction, one point pair per drop (drawn as separate strokes); high-low lines are one line element per
// category. Coordinates are large coordinates (1/256 point), v growing downwards.
#include "chart/types2d/DropLines.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/Overlay.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"

#include <algorithm>
#include <utility>

namespace {

// Reads the global flag on each call, so the answer holds for the running segment loop:
// ForEachSegmentPair has SaveAndSetClipFlag set the flag before its first pass and clears it again
// afterwards if it was clear before.
bool ClipBroken()
{
    return (theGeneral.flags & kGeneralFlagClipBroken) != 0;
}

// ---- Drop lines -------------------------------------------------------------------------------------------

struct DropLineBuildRec {
    int16_t series;
    int16_t category;
    CellValueRec xValue, yValue;
    AxisRec hAxis;                  // AxisID(3)
    AxisRec vAxis;                  // AxisID(1)
    // Both ends of the current drop in axis values: previousX and previousY on the crossing level
    // side, x and y at the data point. One coordinate is equal at both ends, which makes the drop
    // axis-parallel.
    double previousX, previousY, x, y;
    int32_t item;
    AxisRec valueAxis;
    DataCursorRec xCursor, yCursor;
    int16_t verticalDrops;
    int16_t horizontalDrops;
    int16_t pass;                   // 0 horizontal drops, 1 vertical drops
    uint16_t settings;
    int16_t partId;                 // of the current pass
    LargeRectRec clip;
};

// A positive status is a failure; a negative one is turned into noErr, so the callers' tests
// against noErr trip on real failures alone. The number is stored after the read because the read
// fills the whole record.
OSErr ReadAxisNumbered(int16_t axis, AxisRec* record)
{
    const OSErr status = GetFormat(int16_t(-kPartAxis), axis, 0, record, sizeof *record);
    if (status > 0)
        return status;
    record->axisNumber = axis;
    return noErr;
}

// Turns the two settings bits into drop directions. With settings 0x1 and switched 0 the result is
// vertical drops; with switched 1 the same bit gives horizontal drops, since the X axis then
// stands upright. With neither bit set it returns noErr before reading the axes, so the caller
// must test both directions before using the records.
OSErr InitDropLines(DropLineBuildRec* r, int16_t switched)
{
    OSErr status = GetFormat(GetDropLinesInfoID(), 0, 0, &r->settings, sizeof r->settings);
    if (status > 0)
        return status;
    const bool toX = (r->settings & kDropLinesToXAxis) != 0;
    const bool toY = (r->settings & kDropLinesToYAxis) != 0;
    r->verticalDrops = (switched ? toY : toX) ? 1 : 0;
    r->horizontalDrops = (switched ? toX : toY) ? 1 : 0;
    if (!r->verticalDrops && !r->horizontalDrops)
        return noErr;
    if ((status = ReadAxisNumbered(AxisID(3), &r->hAxis)) != noErr
        || (status = ReadAxisNumbered(AxisID(1), &r->vAxis)) != noErr)
        return status;
    r->valueAxis = switched ? r->hAxis : r->vAxis;
    return noErr;
}

// Adds exactly two points per drop or none, which keeps the item a list of point pairs. The
// conversion uses the axis records as currently narrowed to a segment, and clipping may exchange
// the ends, which is harmless for separate strokes.
OSErr ConvertAndAdd(DropLineBuildRec* r)
{
    int32_t line[4] = {LargeOf(r->previousY, &r->vAxis), LargeOf(r->previousX, &r->hAxis), LargeOf(r->y, &r->vAxis),
                       LargeOf(r->x, &r->hAxis)};
    if (ClipBroken() && ClipLineRect(line, &r->clip))
        return noErr;
    // Tested after clipping, so a drop cut down to a single point on the clip edge is left out as
    // well.
    if (line[0] == line[2] && line[1] == line[3])
        return noErr;   // a point on the crossing level has no drop
    if (AddPolyListItem(line[0], line[1]) != 0 || AddPolyListItem(line[2], line[3]) != 0)
        return kChartErrNoMemory;
    return noErr;
}

// For a point at (3, 40) with both crossing levels at 0, pass 1 draws from (3, 0) to (3, 40) and
// pass 0 from (0, 40) to (3, 40).
OSErr ExtendDropLine(DropLineBuildRec* r)
{
    const double x = r->xValue.n.number;
    const double y = r->yValue.n.number;
    if (r->pass == 1) {
        r->previousX = r->x = x;
        r->previousY = GetIntersectValue(AxisID(3), 1);
        r->y = y;
    } else {
        r->previousY = r->y = y;
        r->previousX = GetIntersectValue(AxisID(1), 1);
        r->x = x;
    }
    return ConvertAndAdd(r);
}

OSErr BuildDropPass(DropLineBuildRec* r, int16_t switched)
{
    // The part follows the settings bit, not the direction on screen: drops to the X axis take 185
    // and drops to the Y axis 186, switched or not. For example, pass 0 when switched compares
    // true with true and yields 185.
    r->partId = int16_t(((r->pass == 0) != (switched != 0)) ? -kPartGraphicElement186 : -kPartGraphicElement185);
    // From here to the close below, each early return has to close the item first.
    r->item = OpenPolyListItem();
    if (r->item < 0)
        return kChartErrNoMemory;
    OSErr status = noErr;
    // When switched, the series' values run along the horizontal axis, so the two cursors exchange
    // their data kinds while each keeps the axis it is plotted on.
    const int16_t xKind = switched ? kDataKindX : kDataKindValues;
    const int16_t yKind = switched ? kDataKindValues : kDataKindX;
    if ((status = InitGetValue(&r->xCursor, xKind, r->series, &r->hAxis)) != noErr
        || (status = InitGetValue(&r->yCursor, yKind, r->series, &r->vAxis)) != noErr) {
        ClosePolyListItem();
        return status;
    }
    for (int16_t c = 1; c <= theNumCategories; ++c) {
        if ((status = Stop()) != noErr) {
            ClosePolyListItem();
            return status;
        }
        r->category = c;
        // A category lacking either coordinate is passed over without ending the series.
        if (GetValue(&r->xCursor, c, &r->xValue) != noErr || GetValue(&r->yCursor, c, &r->yValue) != noErr)
            continue;
        // Unusable geometry only skips the drop; a poly list that cannot grow ends the build.
        if ((status = ExtendDropLine(r)) == kChartErrNoMemory) {
            ClosePolyListItem();
            return status;
        }
    }
    // A zero from the close means no element is made, and that is not an error.
    if (ClosePolyListItem() == 0)
        return noErr;
    GraphicElement graphic{};
    if ((status = GetFormat(r->partId, r->series, 0, &graphic, sizeof graphic)) > 0)
        return status;
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return kChartErrNoMemory;
    FinishPolyElement(index, r->item, graphic, r->partId, r->series);
    return noErr;
}

OSErr BuildBrokenDropLines(DropLineBuildRec* r, int16_t switched)
{
    for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); ++s) {
        r->series = s;
        for (int16_t pass = 0; pass < 2; ++pass) {
            if (!(pass == 0 ? r->horizontalDrops : r->verticalDrops))
                continue;
            r->pass = pass;
            if (OSErr status = BuildDropPass(r, switched))
                return status;
        }
    }
    return noErr;
}

// The segment loop both renderers share: every pair of segments of the two records, the clip rectangle
// set for the pair, kGeneralFlagClipBroken set for the loop when either axis is broken.
template <typename Record, typename Pass>
OSErr ForEachSegmentPair(Record* r, Pass pass)
{
    // The returned old state decides at the end whether the flag is cleared, so a flag that was
    // already set on entry survives.
    const uint32_t clipWas = SaveAndSetClipFlag(&r->vAxis, &r->hAxis);
    OSErr status = noErr;
    // The bound is inclusive: a break count of 0 still gives one pass, a count of 1 gives two.
    for (int16_t i = 0; status == noErr && i <= AxisBreakCount(&r->vAxis); ++i) {
        // Narrows the record in place, so the conversions made by the pass work on this segment.
        // Failures leave by break rather than return, so that the flag is still restored below.
        if ((status = GetBrokenAxisRecord(&r->vAxis, i)) > 0)
            break;
        // Drops a negative status, which would otherwise stop the inner loop before its first
        // pass.
        status = noErr;
        for (int16_t j = 0; status == noErr && j <= AxisBreakCount(&r->hAxis); ++j) {
            if ((status = GetBrokenAxisRecord(&r->hAxis, j)) > 0)
                break;
            // Must follow both narrowing calls, because the rectangle is derived from the two
            // current segments.
            SetUpBrokenClipRect(&r->clip, &r->vAxis, &r->hAxis);
            status = pass(r);
        }
    }
    if (!clipWas)
        theGeneral.flags &= ~uint32_t(kGeneralFlagClipBroken);
    return status;
}

// ---- High-low lines ---------------------------------------------------------------------------------------

struct HighLowBuildRec {
    int16_t series;
    int16_t category;
    CellValueRec high, low;
    AxisRec hAxis;
    AxisRec vAxis;
    int32_t line[4];                // first v, h, second v, h
    LargeRectRec clip;
};

// Reads the axis that carries the values by its fixed number, 3 when switched and 1 otherwise, and
// gets the category axis as its partner. Unlike in ReadAxisNumbered, a negative read status also
// ends the build here.
OSErr InitHighLow(HighLowBuildRec* r, int16_t switched)
{
    int16_t partner = 0;
    OSErr status = noErr;
    if (switched) {
        if ((status = GetFormat(int16_t(-kPartAxis), 3, 0, &r->hAxis, sizeof r->hAxis)) != noErr)
            return status;
        r->hAxis.axisNumber = 3;
        status = GetNextAxisAndID(3, 1, &r->vAxis, &partner);
        r->vAxis.axisNumber = partner;
    } else {
        if ((status = GetFormat(int16_t(-kPartAxis), 1, 0, &r->vAxis, sizeof r->vAxis)) != noErr)
            return status;
        r->vAxis.axisNumber = 1;
        status = GetNextAxisAndID(1, 1, &r->hAxis, &partner);
        r->hAxis.axisNumber = partner;
    }
    return status;
}

// Category 3 lies at 2.5, or at 2.0 when the category axis has its categories on ticks. When
// switched, that position becomes the vertical coordinate and the high and low the horizontal
// ones.
void CalcLineRect(HighLowBuildRec* r, int16_t switched)
{
    const AxisRec& category = switched ? r->vAxis : r->hAxis;
    const double p = r->category - ((category.flags & kAxisFlagOnTicks) ? 1.0 : 0.5);
    double x1 = p, y1 = r->high.n.number, x2 = p, y2 = r->low.n.number;
    if (switched) {
        x1 = r->high.n.number;
        x2 = r->low.n.number;
        y1 = y2 = p;
    }
    // The category cursors are set up without an axis, so logarithmic scaling is applied here,
    // before the conversion: a high of 1000 is placed at 3.
    if (r->hAxis.flags & kAxisFlagLog) {
        x1 = chLog10(x1);
        x2 = chLog10(x2);
    }
    if (r->vAxis.flags & kAxisFlagLog) {
        y1 = chLog10(y1);
        y2 = chLog10(y2);
    }
    r->line[0] = LargeOf(y1, &r->vAxis);
    r->line[1] = LargeOf(x1, &r->hAxis);
    r->line[2] = LargeOf(y2, &r->vAxis);
    r->line[3] = LargeOf(x2, &r->hAxis);
}

OSErr BuildBrokenHighLowLines(HighLowBuildRec* r, int16_t switched)
{
    for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); ++s) {
        r->series = s;
        CategoryCursorRec highCursor{}, lowCursor{};
        InitGetCategory(&highCursor, kDataKindValues, s);
        InitGetCategory(&lowCursor, kDataKindX, s);
        for (int16_t c = 1; c <= theNumCategories; ++c) {
            OSErr status = Stop();
            if (status != noErr)
                return status;
            r->category = c;
            // A series shorter than the category count (-1 past its end) only lacks those categories.
            status = GetCategory(&highCursor, c, &r->high);
            if (status > 0)
                return status;
            if (status < 0 || !isOKNumber(&r->high))
                continue;
            status = GetCategory(&lowCursor, c, &r->low);
            if (status > 0)
                return status;
            if (status < 0 || !isOKNumber(&r->low))
                continue;
            CalcLineRect(r, switched);
            // Clipping comes before the element is created, so a line wholly outside this segment
            // pair leaves nothing behind. A line crossing several segments yields one element in
            // each.
            if (ClipBroken() && ClipLineRect(r->line, &r->clip))
                continue;
            LineRec format{};
            // Read per series and category, so single lines can differ in format. A negative
            // status is accepted and the line goes on with the record that was zeroed above.
            if ((status = GetFormat(int16_t(-kPartLine66), s, c, &format, sizeof format)) > 0)
                return status;
            const int16_t index = NewChartElement(kDrawingTypeLine);
            if (index < 0)
                return kChartErrNoMemory;
            ElementRec* e = ElementAt(theEHH, index);
            e->defRect = LargeRectRec{r->line[0], r->line[1], r->line[2], r->line[3]};
            e->attr.graphic = format.graphic;
            SetLineBounds(theEHH, index);
            SetChartInfo(index, int16_t(-kPartLine66), s, c);
        }
    }
    return noErr;
}

}  // namespace

// The line must be axis-parallel: v and h are ordered independently, which would mirror a slanting
// line. With top 150 and bottom 400, a vertical line {300, 50, 100, 50} is ordered to {100, 50,
// 300, 50} and cut to {150, 50, 300, 50}.
int16_t ClipLineRect(int32_t line[4], const LargeRectRec* clip)
{
    const bool vertical = line[1] == line[3];
    if (line[0] > line[2])
        std::swap(line[0], line[2]);
    if (line[1] > line[3])
        std::swap(line[1], line[3]);
    // The comparisons are strict, so a line that just touches an edge is kept. Passing this test
    // also ensures that the cuts below cannot make the ends cross.
    if (line[2] < clip->top || line[0] > clip->bottom || line[1] > clip->right || line[3] < clip->left)
        return 1;
    if (vertical) {
        line[0] = std::max(line[0], clip->top);
        line[2] = std::min(line[2], clip->bottom);
    } else {
        line[1] = std::max(line[1], clip->left);
        line[3] = std::min(line[3], clip->right);
    }
    return 0;
}

OSErr BuildDropLines(int16_t switched)
{
    DropLineBuildRec record{};
    OSErr status = InitDropLines(&record, switched);
    // Leaves before the segment loop when there is nothing to draw, so the clip flag is not
    // touched and the unread axis records are not used.
    if (status != noErr || (!record.verticalDrops && !record.horizontalDrops))
        return status;
    return ForEachSegmentPair(&record, [switched](DropLineBuildRec* r) { return BuildBrokenDropLines(r, switched); });
}

OSErr BuildHighLowLines(int16_t switched)
{
    HighLowBuildRec record{};
    if (OSErr status = InitHighLow(&record, switched))
        return status;
    // One record serves all segment pairs; its axes and clip rectangle are replaced for each pair
    // while the lambda carries the orientation along.
    return ForEachSegmentPair(&record,
                              [switched](HighLowBuildRec* r) { return BuildBrokenHighLowLines(r, switched); });
}
