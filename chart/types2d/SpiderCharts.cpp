// SpiderCharts.cpp - the spider chart's state and geometry, its chart-type procedures and its series areas
// and outlines (see the header).
#include "chart/types2d/SpiderCharts.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBacks.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/Symbols.h"
#include "chart/types2d/SpiderAxes.h"
#include "chart/types2d/SpiderLabels.h"
#include "drawing/core/PolyList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Turns each series into a filled polygon and a separate outline around a common centre, and
// supplies the chart's build order and default records. A build fills one SpiderBuildRec, then
// every series is walked category by category: load that category's axis and scales, read the
// value, then extend, pinch or break the open poly item. The axis in the state changes with each
// category, so a point is right only while the matching axis, scales and angle are loaded. One
// poly item is open at a time, and closing it yields the element.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 57.29577951308232;

// Keeps only positive statuses as failures; a negative one becomes 0, so the caller carries on
// with whatever its record then holds.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : 0;
}

bool SpecialColours()
{
    return (theGeneral.flags & kGeneralFlagSpecialColors) != 0;
}

OSErr DefaultGridTick(FormatRequestRec* request, uint32_t style, int16_t penWidth, bool noFill)
{
    GridTickRec record{};
    GetDefaultGraphic(&record.graphic, 0);
    if (SpecialColours())
        record.graphic.lineColor = kSpecialPenColor;
    if (noFill)
        record.graphic.fillPattern = 1;
    record.style = style;
    record.shown = 1;
    record.graphic.penWidth = penWidth;
    return AnswerDefault(request, &record, sizeof record);
}

OSErr DefaultLabel(FormatRequestRec* request, uint8_t colour, uint8_t position)
{
    ShowValuesRec record{};
    GetDefaultText(&record.text);
    if (SpecialColours())
        record.text.color = colour;
    record.text.option1 = 0;
    record.text.option2 = 1;
    record.position = position;
    record.content = 1;
    record.oldRotation = 1;
    record.flags = 1;
    record.rotation = 1;
    return AnswerDefault(request, &record, sizeof record);
}

// The arrow heads copy the line colour into the fill, so this must follow the special-colour
// override or a head would be filled in a different colour from its edge.
OSErr DefaultGroupGraphic(FormatRequestRec* request, bool heads)
{
    GraphicElement graphic{};
    GetDefaultGraphic(&graphic, 0);
    if (SpecialColours())
        graphic.lineColor = kSpecialPenColor;
    if (heads) {
        graphic.fillColor = graphic.lineColor;
        graphic.firstShapeSize = 4;
        graphic.secondShapeSize = 8;
    }
    return AnswerDefault(request, &graphic, sizeof graphic);
}

// The point at |radius| (already measured from the centre, in axis units) in direction t (radians from
// straight up, clockwise), with the given scales.
LargePointRec PolarPoint(const SpiderBuildRec* state, double r, double t, double hScale, double vScale)
{
    // Up is negative v, hence the minus on the cosine: t = 0 moves only v, t = pi/2 only h.
    // Separate scales turn a constant radius into an ellipse when the frame is not square. The 0.5
    // makes the truncation round to the nearest unit.
    return LargePointRec{TruncLarge(-std::cos(t) * r * vScale + state->centre.v + 0.5),
                         TruncLarge(std::sin(t) * r * hScale + state->centre.h + 0.5)};
}

// ---- Areas and outlines ---------------------------------------------------------------------------------

LargePointRec CurrentPoint(const SpiderBuildRec* state, const SpiderAreaWorkRec* work)
{
    LargePointRec p{};
    PolarToLCS(state, work->cell.n.number, work->angle, &p);
    return p;
}

// Marks the item open only once it exists; AreaAction and RunAreaPass use that mark to tell
// whether there is anything to extend or close.
OSErr StartItem(SpiderAreaWorkRec* work)
{
    work->item = OpenPolyListItem();
    if (work->item < 0)
        return kChartErrNoMemory;
    work->open = 1;
    return 0;
}

// Outlines are stored as separate segments, two points each, which is what lets one element hold
// gaps.
OSErr AddPair(SpiderBuildRec* state, SpiderAreaWorkRec* work, LargePointRec a, LargePointRec b)
{
    OSErr err = AddSpiderCorner(state, work, a);
    return err ? err : AddSpiderCorner(state, work, b);
}

OSErr AddArea(SpiderBuildRec* state, SpiderAreaWorkRec* work)
{
    return AddSpiderCorner(state, work, CurrentPoint(state, work));
}

// Runs at the first usable category. However many categories were missing before it, they add one
// centre corner; with category 1 usable the polygon starts directly at its point.
OSErr StartArea(SpiderBuildRec* state, SpiderAreaWorkRec* work)
{
    if (OSErr err = StartItem(work))
        return err;
    if (work->firstMissing)
        if (OSErr err = AddSpiderCorner(state, work, state->centre))
            return err;
    return AddArea(state, work);
}

// A missing value pulls the polygon in to the centre. With values at 1, 2 and 4 of four categories
// the corners are p1, p2, centre, p4.
OSErr PinchArea(SpiderBuildRec* state, SpiderAreaWorkRec* work)
{
    return AddSpiderCorner(state, work, state->centre);
}

// Joins the new point to the previous one. After a gap hasPrevious is 0: the segment then comes
// from the centre, or with kSpiderBreakAtMissing nothing is drawn and the point only starts a new
// run.
OSErr AddOutline(SpiderBuildRec* state, SpiderAreaWorkRec* work)
{
    const LargePointRec p = CurrentPoint(state, work);
    OSErr err = 0;
    if (work->hasPrevious)
        err = AddPair(state, work, work->previous, p);
    else if (!(state->options.flags & kSpiderBreakAtMissing))
        err = AddPair(state, work, state->centre, p);
    if (err)
        return err;
    work->previous = p;
    work->hasPrevious = 1;
    return 0;
}

// Without a leading gap no segment is added yet, since one point makes no line; the point is
// remembered as first so that CloseOutline can return to it.
OSErr StartAndAddOutline(SpiderBuildRec* state, SpiderAreaWorkRec* work)
{
    if (OSErr err = StartItem(work))
        return err;
    const LargePointRec p = CurrentPoint(state, work);
    if (work->firstMissing) {
        work->previous = state->centre;
        if (OSErr err = AddPair(state, work, state->centre, p))
            return err;
    }
    work->previous = work->first = p;
    work->hasPrevious = 1;
    return 0;
}

// Draws the line in to the centre and leaves previous there, so that closing after a trailing gap
// starts from the centre. A second missing category in a row adds a segment of no length.
OSErr PinchOutline(SpiderBuildRec* state, SpiderAreaWorkRec* work)
{
    if (OSErr err = AddPair(state, work, work->previous, state->centre))
        return err;
    work->previous = state->centre;
    work->hasPrevious = 0;
    return 0;
}

// Leaves previous as it was; clearing hasPrevious is enough to keep the next point from being
// joined across the gap.
OSErr BreakOutline(SpiderBuildRec*, SpiderAreaWorkRec* work)
{
    work->hasPrevious = 0;
    return 0;
}

// Picks the step from pass, usable and open. Missing values before the item is opened do nothing
// here; StartArea and StartAndAddOutline account for them through firstMissing.
OSErr AreaAction(SpiderBuildRec* state, SpiderAreaWorkRec* work)
{
    if (work->pass == 0) {
        if (work->usable)
            return work->open ? AddArea(state, work) : StartArea(state, work);
        return work->open ? PinchArea(state, work) : 0;
    }
    if (work->usable)
        return work->open ? AddOutline(state, work) : StartAndAddOutline(state, work);
    if (!work->open)
        return 0;
    return (state->options.flags & kSpiderBreakAtMissing) ? BreakOutline(state, work) : PinchOutline(state, work);
}

// Makes the area or outline element of the closed item: 0 or a status.
OSErr MakeAreaElement(SpiderBuildRec* state, SpiderAreaWorkRec* work, int16_t type, uint32_t flags,
                      int16_t* made = nullptr)
{
    if (OSErr err = Positive(GetFormat(-kPartArea24, state->series, 0, &work->area, sizeof work->area)))
        return err;
    const int16_t index = NewChartElement(type);
    if (index < 0)
        return kChartErrNoMemory;
    // A copy of the series' graphic is handed over, so area and outline share one format record
    // and differ only in type, flags and later changes to the element.
    GraphicElement graphic = work->area.graphic;
    FinishPolyElement(index, work->item, graphic, -kPartArea24, state->series);
    ElementRec* e = ElementAt(theEHH, index);
    e->flags |= flags;
    if (made)
        *made = index;
    return 0;
}

// The pass number must be set first because GetFirstLastGoodCat depends on it. A series with no
// usable value never opens an item and so makes no element.
OSErr RunAreaPass(SpiderBuildRec* state, SpiderAreaWorkRec* work, int16_t pass)
{
    work->pass = pass;
    if (OSErr err = InitSpiderAreaSeries(state, work))
        return err;
    if (OSErr err = GetFirstLastGoodCat(state, work))
        return err;
    for (int16_t i = 1; i <= theNumCategories; ++i) {
        if (int16_t stop = Stop())
            return stop;
        state->category = i;
        if (OSErr err = InitSpiderAreaCategory(state, work))
            return err;
        // Comes after InitSpiderAreaCategory because the reader is set up with the axis just
        // loaded.
        if (OSErr err = GetSpiderData(state, work))
            return err;
        if (OSErr err = AreaAction(state, work))
            return err;
    }
    if (work->open)
        return pass == 0 ? CloseArea(state, work) : CloseOutline(state, work);
    return 0;
}

}  // namespace

// ---- State and geometry ---------------------------------------------------------------------------------

OSErr InitSpider(SpiderBuildRec* state)
{
    *state = SpiderBuildRec{};
    if (OSErr err = Positive(GetFormat(kPartSpiderOptions, 0, 0, &state->options, sizeof state->options)))
        return err;
    const double degrees = state->options.startAngle.value;
    // A start angle that is not finite counts as 0, which keeps NaN out of every later sine and
    // cosine. 90 degrees becomes about 1.571 and turns category 1 to the right.
    state->startAngle = std::isfinite(degrees) ? degrees / kDegreesPerRadian : 0;
    const LargeRectRec frame = theChart.plotFrame;
    // The sums are taken in 64 bits because two large 32-bit edges could overflow before the
    // halving.
    state->centre = LargePointRec{int32_t((int64_t(frame.top) + frame.bottom) / 2),
                                  int32_t((int64_t(frame.left) + frame.right) / 2)};
    return 0;
}

// The category number serves as the series key of the format list. Category 3 reads the record
// keyed 3, or the one keyed 1 when the axis is common.
OSErr GetSpiderAxisFormat(int16_t category, AxisRec* axis, int16_t flags)
{
    const int16_t series = (flags & kSpiderCommonAxis) ? 1 : category;
    return Positive(GetFormat(-kPartAxis, series, 0, axis, sizeof *axis));
}

OSErr GetSpiderTickFormat(int16_t partId, int16_t category, GridTickRec* format, int16_t flags)
{
    const int16_t series = (flags & kSpiderCommonAxis) ? 1 : category;
    return Positive(GetFormat(partId, series, 0, format, sizeof *format));
}

OSErr GetSpiderTickLengthFormat(int16_t category, TickLengthRec* lengths, int16_t flags)
{
    const int16_t series = (flags & kSpiderCommonAxis) ? 1 : category;
    return Positive(GetFormat(-kPartTickLength, series, 0, lengths, sizeof *lengths));
}

// Works from state->category, which must be set beforehand. A frame 2560 units wide with an axis
// from 0 to 10 gives hScale = 1280 / 10 = 128.
OSErr InitSpiderAxis(SpiderBuildRec* state)
{
    if (OSErr err = GetSpiderAxisFormat(state->category, &state->axis, state->options.flags))
        return err;
    const LargeRectRec frame = theChart.plotFrame;
    // The span keeps its sign: on an axis with omega below alpha both scale and radius turn
    // negative, so their product still points outwards.
    const double span = state->axis.omega.value - state->axis.alpha.value;
    const double halfWidth = double((int64_t(frame.right) - frame.left) / 2);
    const double halfHeight = double((int64_t(frame.bottom) - frame.top) / 2);
    // An empty axis (omega = alpha) or a damaged one has no scale: its values all sit at the centre.
    const bool usable = span != 0 && std::isfinite(span);
    state->hScale = usable ? halfWidth / span : 0;
    state->vScale = usable ? halfHeight / span : 0;
    return 0;
}

// With four categories, category 2 lies at pi/2, or -pi/2 counter-clockwise. The category is a
// double, so 1.5 gives pi/4, half-way between two axes.
double SpiderAngle(const SpiderBuildRec* state, double category)
{
    if (theNumCategories <= 0)
        return 0;
    const double s = (state->options.flags & kSpiderCounterClockwise) ? -1.0 : 1.0;
    return s * 2 * kPi * (category - 1) / theNumCategories;
}

// With alpha 2, omega 12 and a half height of 1280, the value 7 has radius 5 and scale 128, so it
// lies 640 units from the centre when pointing straight up. A value below alpha lands on the
// opposite side of the centre. The start angle is added after the direction sign, so it turns
// clockwise in both orders.
void PolarToLCS(const SpiderBuildRec* state, double radius, double angle, LargePointRec* point)
{
    *point = PolarPoint(state, radius - state->axis.alpha.value, angle + state->startAngle, state->hScale,
                        state->vScale);
}

OSErr InitSpiderAreaCategory(SpiderBuildRec* state, SpiderAreaWorkRec* work)
{
    if (OSErr err = InitSpiderAxis(state))
        return err;
    if (work)
        work->angle = SpiderAngle(state, state->category);
    return 0;
}

// ---- Chart-type procedures ------------------------------------------------------------------------------

OSErr BuildSpiderChart()
{
    SpiderBuildRec state{};
    if (OSErr err = InitSpider(&state))
        return err;
    if (OSErr err = BuildBack())
        return err;
    if (OSErr err = BuildSpiderAreas(&state))
        return err;
    if (OSErr err = BuildSymbols(0))
        return err;
    if (OSErr err = BuildValues(0))
        return err;
    if (!(theGeneral.flags & kGeneralFlagDataOnly)) {
        // The frame steps run in this order and the first failure ends the build. They follow the
        // series, which puts grids and axes over the filled areas.
        OSErr (*const steps[])(SpiderBuildRec*) = {BuildSpiderRadiusGrids, BuildSpiderCategoryGrids,
                                                  BuildSpiderAxes, BuildSpiderTicks, BuildSpiderLabelsEtc};
        for (auto step : steps)
            if (OSErr err = step(&state))
                return err;
    }
    // With areas off, the part 24 elements are outlines alone, so moving them forward hides
    // nothing. Symbols move afterwards and therefore end up in front of the outlines.
    if (state.options.flags & kSpiderNoAreas)
        MoveToLast(kPartArea24);
    MoveToLast(kPartSymbol21);
    return 0;
}

OSErr FormatSpiderChart()
{
    return InitPartFormat(kPartGeneral, 0, 0, sizeof(GeneralRec));
}

OSErr DefaultSpiderParts(FormatRequestRec* request)
{
    // Parts are requested with either sign, such as -kPartAxis for a category's axis; dropping the
    // sign gives both forms the same default.
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    switch (part) {
    case kPartGeneral: {
        return DefaultGeneral(request, kChartTypeSpider, 0);
    }
    case kPartAxis: {
        AxisRec axis{};
        // The starting scale runs from 0 to 10 in major steps of 2 and is the same for each
        // category, as the requested series plays no part.
        axis.flags = kAxisFlagValue | kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor
                     | kAxisFlagAutoMinor;
        axis.omega.value = 10;
        axis.majorStep.value = 2;
        axis.minorCount = 4;
        axis.axisOn = 1;
        GetDefaultGraphic(&axis.graphic, 0);
        if (SpecialColours())
            axis.graphic.lineColor = kSpecialPenColor;
        return AnswerDefault(request, &axis, sizeof axis);
    }
    case kPartGridTick3: return DefaultGridTick(request, 0, 128, true);
    case kPartGridTick4: return DefaultGridTick(request, 0, 64, true);
    case kPartGridTick5: return DefaultGridTick(request, 2, 128, false);
    case kPartGridTick6: return DefaultGridTick(request, 0, 64, false);
    case kPartSymbol21: {
        SymbolRec symbol{};
        GetDefaultSymbol(&symbol, request->series);
        return AnswerDefault(request, &symbol, sizeof symbol);
    }
    case kPartArea24: {
        AreaRec area{};
        // Passing the series number lets each series have its own default look, unlike the axis
        // and grid defaults, which pass 0.
        GetDefaultGraphic(&area.graphic, request->series);
        return AnswerDefault(request, &area, sizeof area);
    }
    case kPartSpiderOptions: {
        SpiderOptionsRec options{};
        options.flags = kSpiderArrows;
        options.groupTickHalfLength = 1280;
        options.labelGap = 768;
        return AnswerDefault(request, &options, sizeof options);
    }
    case kSpiderPartMaxLabels:
    case kSpiderPartCategoryLabels:
    case kSpiderPartGroupLabels: return DefaultLabel(request, kSpecialLabelColor, 6);
    case kSpiderPartValueLabels: return DefaultLabel(request, kSpecialValueColor, 1);
    case kSpiderPartGroupArcs:
    case kSpiderPartGroupTicks: return DefaultGroupGraphic(request, false);
    case kSpiderPartGroupHeads: return DefaultGroupGraphic(request, true);
    default: return DefaultPart(request);
    }
}

// ---- Areas and outlines ---------------------------------------------------------------------------------

OSErr BuildSpiderAreas(SpiderBuildRec* state)
{
    const int16_t flags = state->options.flags;
    if ((flags & kSpiderNoAreas) && (flags & kSpiderNoOutlines))
        return 0;
    SpiderAreaWorkRec work{};
    // Counting down leaves series 1 as the last one added, hence in front of the others.
    for (int16_t s = theNumSeries; s >= 1; --s) {
        state->series = s;
        if (!(flags & kSpiderNoAreas))
            if (OSErr err = RunAreaPass(state, &work, 0))
                return err;
        if (!(flags & kSpiderNoOutlines))
            if (OSErr err = RunAreaPass(state, &work, 1))
                return err;
    }
    return 0;
}

// Runs before each pass, not just each series, so the outline opens an item of its own after the
// area's has been closed.
OSErr InitSpiderAreaSeries(SpiderBuildRec*, SpiderAreaWorkRec* work)
{
    work->open = 0;
    work->hasPrevious = 0;
    return 0;
}

// Probes the first and last category ahead of the walk, because the figure's start and end depend
// on whether they are missing. It leaves the last category's axis in the state without matching
// scales, so no point may be computed until InitSpiderAxis runs again.
OSErr GetFirstLastGoodCat(SpiderBuildRec* state, SpiderAreaWorkRec* work)
{
    work->firstMissing = work->lastMissing = 0;
    const int16_t n = theNumCategories;
    const int16_t flags = state->options.flags;
    int16_t usable[2] = {0, 0};
    const int16_t categories[2] = {1, n};
    for (int k = 0; k < 2; ++k) {
        if (OSErr err = GetSpiderAxisFormat(categories[k], &state->axis, flags))
            return err;
        if (OSErr err = InitGetValue(&work->reader, kDataKindValues, state->series, &state->axis))
            return err;
        // Any nonzero answer from GetValue counts as a missing value, not as an error that ends
        // the build.
        usable[k] = GetValue(&work->reader, categories[k], &work->cell) == 0 ? 1 : 0;
    }
    work->firstUsable = usable[0];
    work->firstMissing = usable[0] ? 0 : 1;
    work->lastMissing = usable[1] ? 0 : 1;
    // A broken outline never visits the centre, so both flags are cleared for that pass;
    // firstUsable stays, as CloseOutline still needs it.
    if (work->pass == 1 && (flags & kSpiderBreakAtMissing))
        work->firstMissing = work->lastMissing = 0;
    return 0;
}

// Sets the reader up again for every category, since each may have its own axis.
OSErr GetSpiderData(SpiderBuildRec* state, SpiderAreaWorkRec* work)
{
    if (OSErr err = InitGetValue(&work->reader, kDataKindValues, state->series, &state->axis))
        return err;
    work->usable = GetValue(&work->reader, state->category, &work->cell) == 0 ? 1 : 0;
    return 0;
}

OSErr AddSpiderCorner(SpiderBuildRec*, SpiderAreaWorkRec*, LargePointRec point)
{
    return AddPolyListItem(point.v, point.h) < 0 ? kChartErrNoMemory : 0;
}

OSErr CloseArea(SpiderBuildRec* state, SpiderAreaWorkRec* work)
{
    if (work->lastMissing)
        if (OSErr err = AddSpiderCorner(state, work, state->centre))
            return err;
    const int32_t count = ClosePolyListItem();
    work->open = 0;
    // An item without points makes no element and is not an error.
    if (count <= 0)
        return 0;
    int16_t index = -1;
    if (OSErr err = MakeAreaElement(state, work, kDrawingTypeCPoly, kElemFlagClosed, &index))
        return err;
    // The area is filled without a stroke: its outline is its own element.
    ElementAt(theEHH, index)->attr.graphic.penWidth = 0;
    return 0;
}

// Adds the segment that completes the ring. With three usable values the walk gives p1-p2 and
// p2-p3, and this adds p3-p1.
OSErr CloseOutline(SpiderBuildRec* state, SpiderAreaWorkRec* work)
{
    const bool breaks = (state->options.flags & kSpiderBreakAtMissing) != 0;
    OSErr err = 0;
    if (breaks) {
        // In break mode the ring closes only if both ends are present: category 1 usable and the
        // last category part of a current run.
        if (work->firstUsable && work->hasPrevious)
            err = AddPair(state, work, work->previous, work->first);
    } else if (work->firstUsable) {
        // After a trailing gap previous is the centre, so this segment runs from the centre out to
        // the first point.
        err = AddPair(state, work, work->previous, work->first);
    } else if (!work->lastMissing) {
        // Category 1 is missing but the last is usable, so the figure goes back to the centre
        // where it began. If both are missing, PinchOutline has already ended it there.
        err = AddPair(state, work, work->previous, state->centre);
    }
    if (err)
        return err;
    const int32_t count = ClosePolyListItem();
    work->open = 0;
    if (count <= 0)
        return 0;
    // A broken outline is left without the closed flag because its segments need not form a ring.
    return MakeAreaElement(state, work, kDrawingTypeCPolyLine, (breaks ? 0u : uint32_t(kElemFlagClosed)) | uint32_t(kElemFlagDataPart));
}
