// TimeLineEvents.cpp - the event labels of a time line and the kinked event ticks that join each labelled
// event's point on the axis to wherever its label was placed (see TimeLine.h).
//
// An event tick is three segments: straight across the axis for nearLength from the centre line, slanted
// midLength further out to the level (along the axis) of the label's meeting point, then straight to 2
// points short of the label. A tick is switched, drawn on the other side, when its label lies there: wholly
// beyond the band of half-width midLength on the other side, or across the centre line.
#include "chart/special/TimeLine.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/ShowValues.h"
#include "chart/special/SpecialElements.h"
#include "chart/types2d/Overlay.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/ChartLabels.h"
#include "framework/NumberText.h"

#include <cstring>

namespace {

// Makes the event labels and, once these have been placed, the ticks that lead to them. The two
// passes walk the same series and categories and are linked by the label table: the first stores
// each label's element index, the second reads it back and skips slots without one. For each label
// the second pass finds the meeting point from the label's bounds, decides whether the tick
// changes sides, and writes six points into an open poly item. Both passes read values through the
// axis record in the shared context, so each loads that record before it sets up a cursor.
constexpr uint32_t kEventLabelFlags = 0x462;   // chart label, turned, text attributes, a right-angle turn
constexpr int32_t kTickShortOfLabel = 512;     // 2 points between a tick's end and its label

OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

// Adds in 64 bits and limits the result to the range of a large coordinate, so that extreme input
// cannot wrap around.
int32_t Sum(int64_t a, int64_t b)
{
    return SatLarge(a + b);
}

// The label text of an event: false when the category cell has none.
bool EventText(TimeLineBuildRec* context)
{
    CellValueRec& cell = context->categoryCell;
    if (GetCategory(&context->categoryCursor, context->category, &cell) != noErr)
        return false;
    if (cell.flags & kCellNumber) {
        if (!isOKNumber(&cell))
            return false;
        // A number or date is turned into text in the same cell, so the code below treats it like
        // a text label.
        FormatNumber(&cell);
    } else if (!(cell.flags & kCellText)) {
        return false;
    }
    // Ends the text within its buffer whatever the cell held, before it is read as a string.
    cell.text[sizeof cell.text - 1] = 0;
    // An empty text counts as no label, so the event gets neither a label element nor a tick.
    return cell.text[0] != 0;
}

OSErr ReadTimeAxis(TimeLineBuildRec* context)
{
    const int16_t axis = TimeAxis();
    if (OSErr err = Positive(GetFormat(int16_t(-kPartAxis), axis, 0, &context->axis, sizeof context->axis)))
        return err;
    // The axis number is set by hand after the read, so the record names the axis it was read for.
    context->axis.axisNumber = axis;
    return noErr;
}

// Makes one label for each category that has both a usable position and a text. The position comes
// through the value cursor and the text through the category cursor.
OSErr LabelsOfSeries(Handle table, TimeLineBuildRec* context, ChartLabelBatch* batch)
{
    if (OSErr err = InitGetValue(&context->valueCursor, kDataKindX, context->series, &context->axis))
        return err;
    if (OSErr err = InitGetCategory(&context->categoryCursor, kDataKindValues, context->series))
        return err;
    for (int16_t c = 1; c <= theNumCategories; ++c) {
        context->category = c;
        // An unusable value or text only skips this event; its table slot keeps the -1 it was
        // filled with.
        if (GetValue(&context->valueCursor, c, &context->valueCell) != noErr || !EventText(context))
            continue;
        oneLabelExists = 1;
        TickLabelRec format{};
        if (OSErr err = Positive(GetFormat(int16_t(-kPartTickLabel130), context->series, c, &format, sizeof format)))
            return err;
        LabelInfoRec info{};
        // The rotation setting is held by the axis opposite the time axis, as in
        // EventLabelRotation.
        const int16_t opposite = OppositeAxis(TimeAxis());
        if (OSErr err = Positive(GetFormat(int16_t(-kPartLabelInfo), opposite, 0, &info, sizeof info)))
            return err;
        const int16_t index = NewChartElement(kDrawingTypeLabel);
        if (index < 0)
            return NoElementStatus();
        // Placement and the event ticks find the label only through this slot.
        kqStoreF(context->series, c, index, table);
        ElementRec* e = ElementAt(theEHH, index);
        e->attr.text = format.text;
        StripTextTable(&e->attr.text);
        e->flags |= kEventLabelFlags;
        // Codes 1 and 5 mean upright text, so the two turn flags set just above are taken off
        // again.
        if (info.labelRotation == 1 || info.labelRotation == 5)
            e->flags &= ~uint32_t(kElemFlagRightAngleTurn | kElemFlagTurned);
        if (OSErr err = AddChartLabel(batch, context->categoryCell.text, index, theFirstTime))
            return err;
        // Only the first label is added with theFirstTime still set; the labels after it are added
        // with 0.
        theFirstTime = 0;
        SetRectBounds(theEHH, index);
        SetChartInfo(index, int16_t(-kPartTickLabel130), context->series, c);
    }
    return noErr;
}

// The event tick of one event whose label is element |label|, its points into the open poly item at |item|,
// which is closed on every way out: 0, 4022 or an error of the formats or the label.
OSErr EventTick(TimeLineBuildRec* context, int16_t label, const TimeLineOptionsRec& options, int16_t rotation,
                const GridTickRec& tick, int32_t item)
{
    // The header is needed for the font's descent, which shifts the meeting point on turned
    // labels.
    LabelTextRec header{};
    OSErr err = GetLabelRec(label, &header);
    // The bounds are copied, so they do not depend on the element table when a new element is
    // added below.
    const LargeRectRec bounds = ElementAt(theEHH, label)->bounds;
    const int16_t axis = TimeAxis();
    int16_t switched = 0;
    LargePointRec meeting{};
    if (err == noErr)
        err = FindWhereLabelMeetsTick(axis, rotation, &meeting, bounds, &switched, header.descent,
                                      LabelIntrudes(bounds, options));
    if (err == noErr)
        KinkyTickPoints(context, &context->axis, axis, context->valueCell.n.number, meeting.v, meeting.h, switched);
    // The element is made only when the meeting point is known, so a failure before this leaves no
    // empty tick element behind.
    const int16_t index = err == noErr ? NewChartElement(kDrawingTypeCPolyLine) : int16_t(-1);
    // Closed ahead of both error returns, which keeps the promise that the item is closed on every
    // way out.
    ClosePolyListItem();
    if (err != noErr)
        return err;
    if (index < 0)
        return NoElementStatus();
    FinishPolyElement(index, item, tick.graphic, int16_t(-kPartGridTick129), context->series);
    // Sets the chart information with the category as well, so that the tick belongs to a single
    // event and not just to its series.
    SetChartInfo(index, int16_t(-kPartGridTick129), context->series, context->category);
    // A switched tick has overwritten the context's offsets, so they are set back to the options'
    // own side.
    if (switched)
        InitGridTickLoop(axis, kPartGridTick129, context, &tick, 0);
    return noErr;
}

}  // namespace

// Labels share a single rotation. It is set to 0 before the read, so a failed read also leaves
// upright. Code 3, for example, gives (3 - 1) x 90 = 180.
OSErr EventLabelRotation(int16_t* rotation)
{
    LabelInfoRec info{};
    *rotation = 0;
    if (OSErr err = Positive(GetFormat(int16_t(-kPartLabelInfo), OppositeAxis(TimeAxis()), 0, &info, sizeof info)))
        return err;
    // Codes 2-4 turn by quarter turns; 1, 5 and anything a document may hold otherwise leave labels upright.
    if (info.labelRotation >= 2 && info.labelRotation <= 4)
        *rotation = int16_t((info.labelRotation - 1) * 90);
    return noErr;
}

OSErr BuildEventLabels(Handle table, TimeLineBuildRec* context)
{
    TimeLineOptionsRec options;
    if (OSErr err = ReadTimeLineOptions(&options))
        return err;
    if (OSErr err = ReadTimeAxis(context))
        return err;
    // The labels' records go into the table's text list together: placement reads them back afterwards.
    ChartLabelBatch batch(theEHH);
    for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); ++s) {
        context->series = s;
        if (OSErr err = LabelsOfSeries(table, context, &batch)) {
            // The batch is stored on failure too, so that labels already made get their text
            // records.
            batch.Store();
            return err;
        }
    }
    return batch.Store();
}

// The test looks only at the edge that faces the axis from the own side, so a label lying wholly
// on the other side counts as intruding as well. With the middle at 10000, a band of 3072 and
// events above, the limit is 6928: a bottom edge at 7000 intrudes, one at exactly 6928 does not.
bool LabelIntrudes(const LargeRectRec& bounds, const TimeLineOptionsRec& options)
{
    const int64_t m = AcrossMiddle(), band = options.midLength;
    const bool inside = IsTickInside(&options) != 0;
    if (!VerticalTimeAxis())
        return inside ? bounds.bottom > m - band : bounds.top < m + band;
    return inside ? bounds.left < m + band : bounds.right > m - band;
}

// Picks the label edge the tick runs to and the point along that edge. |switched| is only ever set
// to 1 here, so the caller must pass it in as 0.
OSErr FindWhereLabelMeetsTick(int16_t axis, int16_t rotation, LargePointRec* meeting, const LargeRectRec& b,
                              int16_t* switched, int32_t descent, bool intrudes)
{
    TimeLineOptionsRec options;
    if (OSErr err = ReadTimeLineOptions(&options))
        return err;
    const int64_t m = AcrossMiddle(), band = options.midLength;
    const bool inside = IsTickInside(&options) != 0;
    if (axis != 1) {
        const int64_t sum = int64_t(b.left) + b.right;
        // Text turned sideways is not centred in its box because of the descent, so the point
        // moves by half of it. With edges at 1000 and 3000 and a descent of 200, rotation 90 gives
        // 2100 and rotation 270 gives 1900.
        meeting->h = SatLarge(rotation == 0 || rotation == 180 ? sum / 2
                              : rotation == 90                ? (sum + descent) / 2
                                                              : (sum - descent) / 2);
        if (!inside) {
            // Without intrusion the tick meets the edge that faces the axis.
            meeting->v = b.top;
            if (intrudes) {
                // Here the label lies wholly beyond the band on the other side, so its near edge
                // is the opposite one and the tick switches.
                if (b.bottom < m - band) {
                    meeting->v = b.bottom;
                    *switched = 1;
                } else if (b.top > m && b.bottom > m) {
                    // The label is on its own side but inside the band: the tick keeps its side
                    // and takes the edge away from the axis. In the remaining case the label
                    // crosses the middle or lies within the band on the other side; the edge stays
                    // and the tick switches.
                    meeting->v = b.bottom;
                } else {
                    *switched = 1;
                }
            }
        } else {
            meeting->v = b.bottom;
            if (intrudes) {
                // With the middle at 10000 and a band of 3072, a label from 14000 to 15000 lies
                // below 13072, so the tick switches and meets it at 14000.
                if (b.top > m + band) {
                    meeting->v = b.top;
                    *switched = 1;
                } else if (b.top < m && b.bottom < m) {
                    meeting->v = b.top;
                } else {
                    *switched = 1;
                }
            }
        }
        return noErr;
    }
    const int64_t sum = int64_t(b.top) + b.bottom;
    // On a vertical axis the upright rotations are the ones that need the descent correction, as
    // the tick arrives from the side.
    meeting->v = SatLarge(rotation == 90 || rotation == 270 ? sum / 2
                          : rotation == 0                  ? (sum - descent) / 2
                                                           : (sum + descent) / 2);
    // The same three cases as for a horizontal axis, with left and right in place of top and
    // bottom.
    if (!inside) {
        meeting->h = b.right;
        if (intrudes) {
            if (b.left > m + band) {
                meeting->h = b.left;
                *switched = 1;
            } else if (b.left < m && b.right < m) {
                meeting->h = b.left;
            } else {
                *switched = 1;
            }
        }
    } else {
        meeting->h = b.left;
        if (intrudes) {
            if (b.right < m - band) {
                meeting->h = b.right;
                *switched = 1;
            } else if (b.left > m && b.right > m) {
                meeting->h = b.right;
            } else {
                *switched = 1;
            }
        }
    }
    return noErr;
}

// Writes the tick as three strokes of two points each, so the kinks appear twice in the list.
// farLength is not used: the last stroke is as long as the label's place requires.
OSErr KinkyTickPoints(TimeLineBuildRec* context, const AxisRec* axis, int16_t axisNumber, double value,
                      int32_t meetV, int32_t meetH, int16_t switched)
{
    TimeLineOptionsRec options;
    if (OSErr err = ReadTimeLineOptions(&options))
        return err;
    const bool vertical = axisNumber == 1;
    const bool inside = IsTickInside(&options) != 0;
    const int32_t n = options.nearLength;
    // A switched tick needs its near length on the other side. The offsets in the context are
    // replaced, which is why the caller sets them up again afterwards.
    if (switched) {
        int32_t& first = vertical ? context->verticalFirst : context->horizontalFirst;
        int32_t& second = vertical ? context->verticalSecond : context->horizontalSecond;
        first = second = 0;
        if (vertical)
            (inside ? first : second) = inside ? SatLarge(-int64_t(n)) : n;
        else
            (inside ? first : second) = inside ? n : SatLarge(-int64_t(n));
    }
    // The tick runs up or right when exactly one of the two holds: events inside, or tick
    // switched.
    const bool upperOrRight = inside != (switched != 0);
    const int64_t k = upperOrRight ? kTickShortOfLabel : -kTickShortOfLabel;
    int64_t d = options.midLength;
    // The slanted step must be negative when the tick runs up from a horizontal axis or left from
    // a vertical one.
    if (upperOrRight ? !vertical : vertical)
        d = -d;
    int32_t u = 0;
    UserToLarge(value, &u, axis);
    const int32_t c = AcrossMiddle();
    LargePointRec p[6];
    if (vertical) {
        p[0] = {u, Sum(c, context->verticalFirst)};
        p[1] = {u, Sum(c, context->verticalSecond)};
        // The outer end of the first stroke is the second point when the tick runs up or right and
        // the first point otherwise, matching the order in which InitGridTickLoop fills the
        // offsets.
        const LargePointRec q = upperOrRight ? p[1] : p[0];
        p[2] = q;
        p[3] = p[4] = {meetV, Sum(q.h, d)};
        p[5] = {meetV, Sum(meetH, -k)};
    } else {
        // With the centre at 10000, an event at 5000, default lengths and a label above whose
        // bottom is 3000 and centre 6000, the tick runs (10000, 5000) to (8464, 5000), slants to
        // (5392, 6000) and ends at (3512, 6000), vertical coordinate first.
        p[0] = {Sum(c, context->horizontalFirst), u};
        p[1] = {Sum(c, context->horizontalSecond), u};
        const LargePointRec q = upperOrRight ? p[1] : p[0];
        p[2] = q;
        p[3] = p[4] = {Sum(q.v, d), meetH};
        p[5] = {Sum(meetV, k), meetH};
    }
    for (const LargePointRec& point : p)
        if (AddPolyListItem(point.v, point.h) != 0)
            return kChartErrNoMemory;
    return noErr;
}

// Has to run after placement, since it reads the labels' final bounds. It walks the events again
// and not just the table, because each tick also needs its event's value.
OSErr BuildEventTicks(Handle table, TimeLineBuildRec* context)
{
    TimeLineOptionsRec options;
    if (OSErr err = ReadTimeLineOptions(&options))
        return err;
    if (OSErr err = ReadTimeAxis(context))
        return err;
    int16_t rotation = 0;
    if (OSErr err = EventLabelRotation(&rotation))
        return err;
    const int16_t axis = TimeAxis();
    for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); ++s) {
        context->series = s;
        if (OSErr err = InitGetValue(&context->valueCursor, kDataKindX, s, &context->axis))
            return err;
        for (int16_t c = 1; c <= theNumCategories; ++c) {
            context->category = c;
            if (GetValue(&context->valueCursor, c, &context->valueCell) != noErr)
                continue;
            const int16_t label = kqReadF(s, c, table);
            if (label < 0)
                continue;   // an event without a label has no tick
            GridTickRec tick{};
            if (OSErr err = Positive(GetFormat(int16_t(-kPartGridTick129), s, c, &tick, sizeof tick)))
                return err;
            // Set up anew for each event, as a switched tick changes the offsets. The length of 0
            // has no effect for part 129.
            InitGridTickLoop(axis, kPartGridTick129, context, &tick, 0);
            const int32_t item = OpenPolyListItem();
            if (item < 0)
                return kChartErrNoMemory;
            // EventTick takes over the open item and closes it, so nothing is left to close on
            // this return.
            if (OSErr err = EventTick(context, label, options, rotation, tick, item))
                return err;
        }
    }
    return noErr;
}
