// TimeLine.cpp - the time-line chart's procedures, its squashed frame, axis line and axis ticks, and the event
// label table (see TimeLine.h).
#include "chart/special/TimeLine.h"

#include "chart/engine/AxisTitles.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/LabelRotation.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/TickLabels.h"
#include "chart/engine/TickLists.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// Builds the time-line chart as one ordered run of steps that either completes or takes its new
// elements away again. The plot frame is squashed first, since the middle of that thin band is the
// centre line from which ticks and event labels are measured. Axis ticks and the axis line follow,
// then a table that maps each series and category to its label element; the label, placement and
// event-tick procedures all work through this table. Tick offsets travel from InitGridTickLoop to
// the point-making procedures in the shared build context. The remaining procedures supply default
// records for the chart's parts.
int16_t oneLabelExists = 0;
Handle myPositionIndexHandle = nullptr;
Handle myPositionsHandle = nullptr;

namespace {

// Lets negative statuses through as success, so that only a positive status stops a caller.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

bool SpecialColours()
{
    return (theGeneral.flags & kGeneralFlagSpecialColors) != 0;
}

GraphicElement ChartGraphic()
{
    GraphicElement graphic{};
    GetDefaultGraphic(&graphic, 0);
    if (SpecialColours())
        graphic.lineColor = kSpecialPenColor;
    return graphic;
}

// Only the time axis is switched on by default. Its scale runs from 0 to 10 in major steps of 2.
OSErr DefaultAxis(FormatRequestRec* request)
{
    const bool timeAxis = request->series == TimeAxis();
    AxisRec record{};
    record.graphic = ChartGraphic();
    record.flags = timeAxis ? 0x3C04 : 0x3C00;
    record.omega.value = 10.0;
    record.alpha.value = 0.0;
    record.majorStep.value = 2.0;
    record.minorCount = 4;
    record.breakStart.value = 0.0;
    record.axisOn = timeAxis ? 1 : 0;
    return AnswerDefault(request, &record, sizeof record);
}

OSErr DefaultTicks(FormatRequestRec* request, int16_t part)
{
    GridTickRec record{};
    record.graphic = ChartGraphic();
    // Major ticks get a pen twice as thick as minor ones.
    record.graphic.penWidth = part == kPartGridTick5 ? 128 : 64;
    // Bit 0 alone puts the ticks below a horizontal axis or left of a vertical one.
    record.style = 0x1;
    record.shown = 1;
    return AnswerDefault(request, &record, sizeof record);
}

// The linked elements of theEHH, by index: what a build that fails takes away again.
std::vector<bool> LinkedElements()
{
    // The capacity is held at 0 or above before the cast, because a negative value would turn into
    // a huge size.
    std::vector<bool> linked(size_t(std::max<int16_t>((*theEHH)->capacity, 0)), false);
    ForEachLinked(theEHH, [&](int16_t i) { linked[size_t(i)] = true; });
    return linked;
}

// Removes the elements that are linked now but were not when |before| was taken. An index past the
// end of |before| counts as new, as the table may have grown during the build.
void DropNewElements(const std::vector<bool>& before)
{
    // The indexes are collected first and removed afterwards, so that the chain of links is not
    // changed while ForEachLinked walks it.
    std::vector<int16_t> made;
    ForEachLinked(theEHH, [&](int16_t i) {
        if (size_t(i) >= before.size() || !before[size_t(i)])
            made.push_back(i);
    });
    for (int16_t i : made) {
        RemoveElement(theEHH, i);
        MakeFree(theEHH, i);
    }
}

// Step 4 of the build: the event label table, every slot without a label.
OSErr MakeEventLabelTable(Handle* table)
{
    // Widened before multiplying, so that the product of two 16-bit counts cannot overflow. With 3
    // series and 4 categories there are 12 slots, which take 24 bytes.
    const int32_t slots = int32_t(theNumSeries) * theNumCategories;
    if (slots > kMostTimeLineSlots)
        return kChartErrTooManyEvents;
    *table = NewHandle(2 * std::max<int32_t>(slots, 0));
    if (!*table)
        return kChartErrNoMemory;
    // Each slot is set to -1 because 0 is a valid element index, so a zeroed slot would read as a
    // label.
    for (int16_t s = 1; s <= theNumSeries; ++s)
        for (int16_t c = 1; c <= theNumCategories; ++c)
            kqStoreF(s, c, -1, *table);
    return noErr;
}

// Steps 2-8 of the build.
OSErr BuildTimeLineSteps(const TimeLineOptionsRec& options, TimeLineBuildRec* context, Handle* table)
{
    // Must come first: the middle across the axis and the value scaling used by the later steps
    // both depend on the squashed frame.
    if (OSErr err = SquashThePlotFrame())
        return err;
    // A data-only chart skips the axis, its ticks, tick labels and titles, but still gets its
    // events.
    const bool frame = !(theGeneral.flags & kGeneralFlagDataOnly);
    if (frame) {
        if (OSErr err = BuildTimeLineGridsTicks(context))
            return err;
        if (OSErr err = BuildTimeLineAxes(context))
            return err;
    }
    // The table goes back to the caller through |table| even when a later step fails, and the
    // caller deletes it.
    if (OSErr err = MakeEventLabelTable(table))
        return err;
    if (frame) {
        if (OSErr err = BuildTickLabels(VerticalTimeAxis() ? 0 : 1))
            return err;
        if (OSErr err = RotateLabels(0, 3))
            return err;
    }
    if (OSErr err = BuildEventLabels(*table, context))
        return err;
    // BuildEventLabels sets this flag. Placement has to run before BuildEventTicks, because each
    // event tick is drawn to the bounds its label has by then.
    if (oneLabelExists) {
        const OSErr err = (options.flags & kTimeLineLabelsMove) ? AutoMovement2(*table, context)
                                                                 : ManualMovement(*table, context);
        if (err != noErr)
            return err;
        if (OSErr ticks = BuildEventTicks(*table, context))
            return ticks;
    }
    return frame ? BuildTitles() : OSErr(noErr);
}

}  // namespace

// ---- Orientation and shared stores ---------------------------------------------------------------------------

bool VerticalTimeAxis()
{
    return (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
}

int16_t TimeAxis()
{
    return VerticalTimeAxis() ? 1 : 3;
}

// Added in 64 bits so that two large coordinates cannot overflow. On a squashed frame from 200 to
// 201 the result is 401 / 2 = 200, the band's first edge.
int32_t AcrossMiddle()
{
    const LargeRectRec& f = theChart.plotFrame;
    return VerticalTimeAxis() ? int32_t((int64_t(f.left) + f.right) / 2) : int32_t((int64_t(f.top) + f.bottom) / 2);
}

int32_t AlongMiddle()
{
    const LargeRectRec& f = theChart.plotFrame;
    return VerticalTimeAxis() ? int32_t((int64_t(f.top) + f.bottom) / 2) : int32_t((int64_t(f.left) + f.right) / 2);
}

int16_t OppositeAxis(int16_t axis)
{
    return axis == 1 ? 3 : 1;
}

int16_t IsTickInside(const TimeLineOptionsRec* options)
{
    return (options->flags & kTimeLineTicksInside) ? 1 : 0;
}

// The record is cleared before reading, and a negative status from GetFormat counts as success.
OSErr ReadTimeLineOptions(TimeLineOptionsRec* options)
{
    *options = TimeLineOptionsRec{};
    return Positive(GetFormat(kPartTimeLineOptions, 0, 0, options, sizeof *options));
}

// Numbers slots series by series. With 4 categories, series 2 and category 3 give 4 + 2 = slot 6.
// The category must lie in 1 to theNumCategories, since series 1, category 5 would give 4, the
// slot of series 2, category 1.
int32_t kqHai(int16_t series, int16_t category)
{
    return (int32_t(series) - 1) * theNumCategories + (int32_t(category) - 1);
}

// Returns 1 when the element was stored and 0 when there is no table or the slot lies outside it.
int16_t kqStoreF(int16_t series, int16_t category, int16_t element, Handle table)
{
    const int32_t slot = kqHai(series, category);
    // The slot's last byte must lie within the handle. In a 24-byte table slot 11 ends at byte 24
    // and fits, while slot 12 would need 26 and is refused.
    if (!table || slot < 0 || int64_t(slot) * 2 + 2 > GetHandleSize(table))
        return 0;
    std::memcpy(*table + 2 * slot, &element, sizeof element);
    return 1;
}

// Answers -1 for a slot outside the table or a null table, the same value as for an event without
// a label, so callers need only one test.
int16_t kqReadSlot(int32_t slot, Handle table)
{
    if (!table || slot < 0 || int64_t(slot) * 2 + 2 > GetHandleSize(table))
        return -1;
    int16_t element;
    std::memcpy(&element, *table + 2 * slot, sizeof element);
    return element;
}

int16_t kqReadF(int16_t series, int16_t category, Handle table)
{
    return kqReadSlot(kqHai(series, category), table);
}

// ---- Frame, axis line and ticks ------------------------------------------------------------------------------

OSErr SquashThePlotFrame()
{
    // The whole item is read, changed and written back, so its other fields keep their values.
    ChartListRec item{};
    if (OSErr err = GetListItem(theChartList, 0, theChartID, &item, sizeof item))
        return err;
    LargeRectRec& f = item.plotFrame;
    if (!VerticalTimeAxis()) {
        // The squashed frame is stored, so after a change of orientation the direction that must
        // now be long is still one unit wide.
        if (int64_t(f.right) - f.left == 1) {   // squashed for a vertical axis before: widen it again
            // The lost width is rebuilt from the height. With left 500, right 501, top 0 and
            // bottom 400, h is 200 and the frame becomes 300 to 700, as wide as it was high. This
            // has to happen before the height is squashed below.
            const int64_t h = (int64_t(f.bottom) - f.top) / 2;
            f.left = SatLarge(f.left - h);
            f.right = SatLarge(f.right + h - 1);
        }
        // For a frame from 0 to 400, m is 200 and the band is 200 to 201. Squashing that band
        // again gives m = 401 / 2 = 200, so a rebuild leaves it in place.
        const int64_t m = (int64_t(f.top) + f.bottom) / 2;
        f.top = SatLarge(m);
        f.bottom = SatLarge(m + 1);
    } else {
        if (int64_t(f.bottom) - f.top == 1) {
            // The same repair for the other direction, with the height taken from the width before
            // the width is squashed.
            const int64_t w = (int64_t(f.right) - f.left) / 2;
            f.top = SatLarge(f.top - w);
            f.bottom = SatLarge(f.bottom + w - 1);
        }
        const int64_t m = (int64_t(f.left) + f.right) / 2;
        f.left = SatLarge(m);
        f.right = SatLarge(m + 1);
    }
    // The global copy is updated too, because AcrossMiddle, AlongMiddle and the axis line read
    // theChart and not the list item.
    theChart.plotFrame = f;
    if (OSErr err = SetListItem(theChartList, 0, theChartID, &item, sizeof item))
        return err;
    // Scaling is set again after the frame has changed, since UserToLarge must map values along
    // the new band.
    return SetDisplayScaling();
}

// Draws the line from the axis's alpha value to its omega value, converted to large coordinates,
// and across the band's one unit of thickness.
OSErr BuildTimeLineAxes(TimeLineBuildRec*)
{
    const int16_t axis = TimeAxis();
    AxisRec record{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartAxis), axis, 0, &record, sizeof record)))
        return err;
    const int16_t index = NewChartElement(kDrawingTypeLine);
    if (index < 0)
        return kChartErrNoMemory;
    int32_t low = 0, high = 0;
    UserToLarge(record.alpha.value, &low, &record);
    UserToLarge(record.omega.value, &high, &record);
    const LargeRectRec& f = theChart.plotFrame;
    ElementRec* e = ElementAt(theEHH, index);
    // The rectangle's order is top, left, bottom, right, so the scaled ends go into top and bottom
    // on a vertical axis and into left and right on a horizontal one.
    e->defRect = VerticalTimeAxis() ? LargeRectRec{low, f.left, high, f.right} : LargeRectRec{f.top, low, f.bottom, high};
    e->attr.graphic = record.graphic;
    SetLineBounds(theEHH, index);
    SetChartInfo(index, int16_t(-kPartAxis), axis, 0);
    return noErr;
}

int32_t InitUserTickLength(int16_t partId, int16_t axis)
{
    TickLengthRec lengths{};
    GetFormat(int16_t(-kPartTickLength), axis, 0, &lengths, sizeof lengths);
    // Widened before abs, because the negative of the lowest 16-bit number does not fit in 16
    // bits. Both signs of a part id are accepted.
    switch (std::abs(int32_t(partId))) {
    case kPartGridTick5:
    case kPartGridTick129: return lengths.major;
    case kPartGridTick6: return lengths.minor;
    default: return 0;
    }
}

// Fills in only the pair of offsets that belongs to the axis's direction. The first offset holds
// the end left of or below the axis and the second the end right of or above it; an end left at 0
// lies on the centre line. KinkyTickPoints relies on this order to find a tick's outer end.
OSErr InitGridTickLoop(int16_t axis, int16_t partId, TimeLineBuildRec* context, const GridTickRec* tick,
                       int32_t length)
{
    TimeLineOptionsRec options;
    if (OSErr err = ReadTimeLineOptions(&options))
        return err;
    const bool vertical = axis == 1;
    int32_t& first = vertical ? context->verticalFirst : context->horizontalFirst;
    int32_t& second = vertical ? context->verticalSecond : context->horizontalSecond;
    first = second = 0;
    const int16_t part = int16_t(std::abs(int32_t(partId)));
    // Vertical coordinates grow downwards, so a negative offset means up on a horizontal axis and
    // left on a vertical one.
    const int32_t negated = SatLarge(-int64_t(length));
    // With a length of 1000 on a horizontal axis, style 1 gives offsets 1000 and 0, a tick below
    // the line. Style 3 gives 1000 and -1000, a tick across it.
    if (part == kPartGridTick5 || part == kPartGridTick6) {
        // Bit 0: left of a vertical axis, below a horizontal one; bit 1 the other side.
        if (tick->style & 0x1)
            first = vertical ? negated : length;
        if (tick->style & 0x2)
            second = vertical ? length : negated;
    } else {
        // Event ticks ignore |length| and the tick's style: the options give both length and side.
        // With nearLength 1536 and the events inside, a horizontal axis gets offsets 0 and -1536.
        const int32_t near = options.nearLength, away = SatLarge(-int64_t(near));
        if (IsTickInside(&options))
            second = vertical ? near : away;
        else
            first = vertical ? away : near;
    }
    context->partId = part;
    return noErr;
}

// Adds one stroke as two points to the poly item that the caller has opened. Points are given
// vertical coordinate first, so the scaled value comes first on axis 1 and second on axis 3.
OSErr TickPoints(TimeLineBuildRec* context, const AxisRec* axis, int16_t axisNumber, double value)
{
    int32_t along = 0;
    UserToLarge(value, &along, axis);
    const int32_t centre = AcrossMiddle();
    if (axisNumber == 1) {
        if (AddPolyListItem(along, SatLarge(int64_t(centre) + context->verticalFirst)) != 0 ||
            AddPolyListItem(along, SatLarge(int64_t(centre) + context->verticalSecond)) != 0)
            return kChartErrNoMemory;
    } else {
        if (AddPolyListItem(SatLarge(int64_t(centre) + context->horizontalFirst), along) != 0 ||
            AddPolyListItem(SatLarge(int64_t(centre) + context->horizontalSecond), along) != 0)
            return kChartErrNoMemory;
    }
    return noErr;
}

OSErr DoGridTickLoop(TimeLineBuildRec* context, const AxisRec* axis, int16_t axisNumber)
{
    int32_t count = 0;
    const int32_t ticks = TickArrayAt(axisNumber, &count);
    // A missing tick list must end in an error even when ListError holds none, hence the fallback
    // status.
    if (ticks == 0)
        return ListError != noErr ? ListError : OSErr(kListNoItem);
    for (int32_t i = 0; i < count; ++i) {
        const TickEntryRec entry = TickAt(ticks, i);
        // Major ticks skip entries of kind 0. Minor ticks are drawn at every entry, also where a
        // major tick stands.
        if (context->partId == kPartGridTick5 && entry.kind == 0)
            continue;
        if (OSErr err = TickPoints(context, axis, axisNumber, entry.value.value))
            return err;
    }
    return noErr;
}

OSErr BuildTimeLineGridsTicks(TimeLineBuildRec* context)
{
    const int16_t axis = TimeAxis();
    // Minor ticks are made before major ones, each part as a single poly-line element that holds
    // all its strokes.
    for (int16_t part : {int16_t(kPartGridTick6), int16_t(kPartGridTick5)}) {
        GridTickRec tick{};
        if (OSErr err = Positive(GetFormat(int16_t(-part), axis, 0, &tick, sizeof tick)))
            return err;
        // With neither side bit set there is nothing to draw, so no element is made.
        if (!(tick.style & 0x3))
            continue;
        const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
        if (index < 0)
            return kChartErrNoMemory;
        AxisRec record{};
        OSErr err = Positive(GetFormat(int16_t(-kPartAxis), axis, 0, &record, sizeof record));
        const int32_t item = err == noErr ? OpenPolyListItem() : -1;
        if (err == noErr && item < 0)
            err = kChartErrNoMemory;
        if (err == noErr) {
            InitGridTickLoop(axis, part, context, &tick, InitUserTickLength(part, axis));
            context->partId = part;
            err = DoGridTickLoop(context, &record, axis);
        }
        // The item is closed before the error test, so it does not stay open on failure.
        if (item >= 0)
            ClosePolyListItem();
        if (err != noErr) {
            RemoveElement(theEHH, index);
            MakeFree(theEHH, index);
            return err;
        }
        FinishPolyElement(index, item, tick.graphic, int16_t(-part), axis);
    }
    return noErr;
}

// ---- Chart-type procedures ---------------------------------------------------------------------------------

OSErr BuildTimeLineChart()
{
    // The order handles and the label flag are globals shared with the other time-line procedures,
    // so each build starts by clearing them.
    myPositionIndexHandle = nullptr;
    myPositionsHandle = nullptr;
    oneLabelExists = 0;
    TimeLineOptionsRec options;
    if (OSErr err = ReadTimeLineOptions(&options))
        return err;
    // Taken before the first element is made, as DropNewElements can only tell new elements from
    // old ones by this snapshot.
    const std::vector<bool> before = LinkedElements();
    TimeLineBuildRec context{};
    Handle table = nullptr;
    // The status is kept and not returned at once, so that the clean-up below runs after success
    // and failure alike.
    const OSErr status = BuildTimeLineSteps(options, &context, &table);
    if (oneLabelExists)
        MoveToLast(kPartTickLabel130);
    DeleteHandle(table);
    DeleteHandle(myPositionIndexHandle);
    DeleteHandle(myPositionsHandle);
    // Cleared after deletion so that no later code reaches the freed handles through the globals.
    myPositionIndexHandle = myPositionsHandle = nullptr;
    if (status != noErr)
        DropNewElements(before);
    return status;
}

// Prepares the formats of the listed parts in turn and stops at the first error. Each entry gives
// part, axis and record size.
OSErr FormatTimeLineChart()
{
    struct Part {
        int16_t id, series;
        int32_t size;
    };
    static constexpr Part kParts[] = {
        {kPartGeneral, 0, 58},    {-kPartAxis, 3, 166},     {-kPartAxis, 1, 166},     {-kPartGridTick3, 3, 36},
        {-kPartGridTick3, 1, 36}, {-kPartGridTick5, 3, 36}, {-kPartGridTick5, 1, 36}, {-kPartGridTick6, 1, 36},
        {-kPartTickLabel43, 3, 40},
    };
    for (const Part& p : kParts)
        if (OSErr err = InitPartFormat(p.id, p.series, 0, p.size))
            return err;
    return noErr;
}

OSErr DefaultTimeLineParts(FormatRequestRec* request)
{
    // Part ids arrive with either sign, so the sign is dropped before the case is chosen.
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    switch (part) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeTimeLine, 0x80);
    case kPartAxis: return DefaultAxis(request);
    case kPartGridTick5:
    case kPartGridTick6: return DefaultTicks(request, part);
    case kPartLabelInfo: {
        LabelInfoRec info{};
        info.flags = 12;
        info.titleRotation = 1;
        info.labelRotation = 1;
        return AnswerDefault(request, &info, sizeof info);
    }
    // The graphic comes from the series number here, whereas the axis and its ticks use number 0.
    case kPartGridTick129: {
        GridTickRec record{};
        GetDefaultGraphic(&record.graphic, request->series);
        record.style = 0x2;
        record.shown = 1;
        return AnswerDefault(request, &record, sizeof record);
    }
    case kPartTimeLineOptions: {
        TimeLineOptionsRec options{};
        // The three lengths add up to 1536 + 3072 + 1536 = 6144, or 24 points from the axis to the
        // label.
        options.nearLength = 1536;
        options.midLength = 3072;
        options.farLength = 1536;
        options.labelGap = 2560;
        options.labelMargin = 1536;
        // 15 sets all four flag bits: labels placed automatically, events on the inside, and both
        // of the dialog's remembered choices.
        options.flags = 15;
        return AnswerDefault(request, &options, sizeof options);
    }
    default: return DefaultPart(request);
    }
}
