// TernaryFrame.cpp - the ternary chart's triangle, build order, frame elements and default records (see the
// header).
#include "chart/special/TernaryFrame.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/TickLists.h"
#include "chart/special/TernaryLabels.h"
#include "chart/special/TernaryPoints.h"
#include "core/ListErrors.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/memory/Handles.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Builds the triangle, back, ticks, grids and axis lines of a ternary chart and supplies its
// default records. A build fills one TernaryBuildRec: InitTriPoints puts the sides, the selectors
// and the options in it, and the later steps read them from there, so it must run first. The frame
// elements are made before the data loop, and the labels and titles after it. Steps hand back a
// status, and the first error ends the build. The type and the switched-axes setting come from the
// current chart's globals, while the percent form is passed to the data code through the variable
// below.
int16_t ternaryPercent = 0;

namespace {

// GetFormat and SetFormat can answer with a status that is not an error, such as a defaulted
// record. Only positive values count as failures here, so zero and negative ones both become
// noErr.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

bool SpecialColours()
{
    return (theGeneral.flags & kGeneralFlagSpecialColors) != 0;
}

bool Switched()
{
    return (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
}

// The six points are stored in pairs, and sides count from 1: side 3 starts at entry 4 and ends at
// entry 5. A side outside 1-3 would index past the array.
LargePointRec SideStart(const TernaryBuildRec* build, int16_t side)
{
    return build->sides[2 * (side - 1)];
}

LargePointRec SideEnd(const TernaryBuildRec* build, int16_t side)
{
    return build->sides[2 * (side - 1) + 1];
}

// Goes from side to axis through the selector. With arrangement 1 as drawn, side 2 holds 768 and
// so carries axis 3.
int16_t SideAxis(const TernaryBuildRec* build, int16_t side)
{
    return GetFakeSelector(build->selectors[side - 1]);
}

OSErr ReadOptions(TernaryOptionsRec* options)
{
    *options = TernaryOptionsRec{};
    return Positive(GetFormat(kPartTernaryOptions, 0, 0, options, sizeof *options));
}

// The percent form is off on every way out of a build.
struct PercentFormOff {
    // Being a destructor, this also runs on the early error returns of BuildTernaryChart, so a
    // failed type-42 build cannot leave the percent form on for the next chart.
    ~PercentFormOff() { ternaryPercent = 0; }
};

// ---- Ticks and grids ---------------------------------------------------------------------------------------

// The unit direction of side |side| scaled by length: (v, h). A side of no length has no direction: (0, 0).
void SideDirection(const TernaryBuildRec* build, int16_t side, double length, double* dv, double* dh)
{
    const LargePointRec s = SideStart(build, side), e = SideEnd(build, side);
    // Widened to double before subtracting, because the difference of two 32-bit coordinates may
    // not fit in 32 bits.
    const double v = double(e.v) - s.v, h = double(e.h) - s.h;
    const double len = std::sqrt(v * v + h * h);
    *dv = len > 0 ? length * v / len : 0;
    *dh = len > 0 ? length * h / len : 0;
}

LargePointRec Offset(LargePointRec p, double dv, double dh)
{
    return LargePointRec{TruncLarge(double(p.v) + dv), TruncLarge(double(p.h) + dh)};
}

// The tick at value t on |side| as one or two pairs of points: outward (style 0x1) and inward (0x2).
OSErr TernaryTickPoints(double t, const TernaryBuildRec* build, int16_t side, int32_t length, uint32_t style)
{
    const LargePointRec p = FindPointOnLine(build, side, t);
    double dv = 0, dh = 0;
    if (build->options.flags & kTernaryFlagFlat) {
        // Straight out of the triangle: right of the right side, below the base, left of the left side.
        const bool switched = Switched();
        // Side 1 is the right side either way. Switching makes side 2 the left side and side 3 the
        // base, so these two trade directions.
        if (side == 1)
            dh = length;
        else if (side == 2)
            switched ? dh = -double(length) : dv = length;
        else
            switched ? dv = length : dh = -double(length);
    } else {
        // The neighbour side ends at the corner where this side starts, so its direction, carried
        // on from this side, leads out of the triangle. Ticks of the base, side 2 as drawn,
        // therefore slope down and right like side 1.
        SideDirection(build, NeighbourSide(side), length, &dv, &dh);
    }
    // Each set bit adds its own pair starting at the side. With style 0x3 and a length of 100, a
    // flat tick on side 1 becomes two strokes, one to h + 100 and one to h - 100.
    for (uint32_t bit : {0x1u, 0x2u}) {
        if (!(style & bit))
            continue;
        const double sign = bit == 0x1 ? 1 : -1;
        const LargePointRec q = Offset(p, sign * dv, sign * dh);
        // The points go into whichever list item is open, so the caller must have opened one.
        if (AddPolyListItem(p.v, p.h) != 0 || AddPolyListItem(q.v, q.h) != 0)
            return kChartErrNoMemory;
    }
    return noErr;
}

// The grid line of value t on |side|: from the point t along it to the point 1 - t along the next side, the
// line of equal share of the side's component.
OSErr TernaryGridPoints(double t, const TernaryBuildRec* build, int16_t side)
{
    const int16_t next = side == 3 ? 1 : int16_t(side + 1);
    const LargePointRec a = FindPointOnLine(build, side, t);
    // At t = 0.2 on side 1 the first point is 0.8 A + 0.2 B and the second, 0.8 along side 2, is
    // 0.2 B + 0.8 C. Both hold 0.2 of B, so the line runs parallel to side 3.
    const LargePointRec b = FindPointOnLine(build, next, 1.0 - t);
    if (AddPolyListItem(a.v, a.h) != 0 || AddPolyListItem(b.v, b.h) != 0)
        return kChartErrNoMemory;
    return noErr;
}

// Picks the point builder and the test for whether a kind is drawn, so that ticks and grids can
// share one loop.
enum class Walk { kTicks, kGrids };

// One axis's tick or grid lines of one kind (5, 6 ticks; 3, 4 grids) as one chart polyline: every tick-list
// entry for minor kinds, the major entries for the others.
OSErr DoTernaryLines(Walk walk, int16_t kind, const GridTickRec& record, TernaryBuildRec* build, int16_t side)
{
    const int16_t axis = SideAxis(build, side);
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return kChartErrNoMemory;
    int32_t length = 0;
    // Grid lines run from side to side and need no length, so it stays 0 for them.
    OSErr err = walk == Walk::kTicks ? InitUserTickLength(kind, axis, &length) : OSErr(noErr);
    // Stays negative until an item is open, which tells the clean-up below whether there is one to
    // close.
    int32_t item = -1;
    if (err == noErr) {
        item = OpenPolyListItem();
        if (item < 0)
            err = kChartErrNoMemory;
    }
    if (err == noErr) {
        int32_t count = 0;
        const int32_t ticks = TickArrayAt(axis, &count);
        // An axis without a tick list is an error even when ListError reports none; kListNoItem
        // then stands in for it.
        if (ticks == 0)
            err = ListError != noErr ? ListError : OSErr(kListNoItem);
        const bool majorsOnly = kind == kPartGridTick5 || kind == kPartGridTick3;
        for (int32_t i = 0; err == noErr && i < count; ++i) {
            const TickEntryRec entry = TickAt(ticks, i);
            // Entries of kind 0 are the minor ones. The minor parts do not skip the majors, so a
            // minor line also lies at each major value.
            if (majorsOnly && entry.kind == 0)
                continue;
            err = walk == Walk::kTicks ? TernaryTickPoints(entry.value.value, build, side, length, record.style)
                                       : TernaryGridPoints(entry.value.value, build, side);
        }
    }
    // Closed after a failure as well, since the point calls name no item and would otherwise go on
    // adding to this one.
    if (item >= 0)
        ClosePolyListItem();
    if (err != noErr) {
        // The element was made before its points were known, so a failure has to take it out of
        // the list and then free its slot. No empty polyline is left in the chart.
        RemoveElement(theEHH, index);
        MakeFree(theEHH, index);
        return err;
    }
    FinishPolyElement(index, item, record.graphic, int16_t(-kind), axis);
    return noErr;
}

// Makes the minor lines of all three sides before the major ones, so at a shared value the major
// element comes later in the list. A side whose record says not to draw it gets no element.
OSErr BuildTernaryLines(Walk walk, TernaryBuildRec* build)
{
    const int16_t kinds[2] = {walk == Walk::kTicks ? int16_t(kPartGridTick6) : int16_t(kPartGridTick4),
                              walk == Walk::kTicks ? int16_t(kPartGridTick5) : int16_t(kPartGridTick3)};
    for (int16_t kind : kinds)
        for (int16_t side = 1; side <= 3; ++side) {
            GridTickRec record{};
            if (OSErr err = Positive(GetFormat(int16_t(-kind), SideAxis(build, side), 0, &record, sizeof record)))
                return err;
            // A tick needs the outward or inward bit, so style 0x1 draws and 0x4 alone does not. A
            // grid needs both its shown field and bit 0x8.
            const bool drawn = walk == Walk::kTicks ? (record.style & 0x3) != 0
                                                    : record.shown != 0 && (record.style & 0x8) != 0;
            if (!drawn)
                continue;
            if (OSErr err = DoTernaryLines(walk, kind, record, build, side))
                return err;
        }
    return noErr;
}

// ---- Defaults ----------------------------------------------------------------------------------------------

GraphicElement ChartGraphic()
{
    GraphicElement graphic{};
    GetDefaultGraphic(&graphic, 0);
    // Only the line colour is replaced; the rest of the default graphic stays as it is.
    if (SpecialColours())
        graphic.lineColor = kSpecialPenColor;
    return graphic;
}

// The scale from 0.0 to 1.0 matches the fractions along a side, since tick values are used
// directly as positions. The major step of 0.2 cuts it into five parts, at 0.2, 0.4, 0.6 and 0.8.
OSErr DefaultAxis(FormatRequestRec* request)
{
    AxisRec record{};
    record.graphic = ChartGraphic();
    record.flags = kAxisFlagValue | kAxisFlagAutoMinor;   // 0x2004
    record.omega.value = 1.0;
    record.alpha.value = 0.0;
    record.majorStep.value = 0.2;
    record.minorCount = 4;
    record.breakStart.value = 0.0;
    record.majorTimeUnit = 0;
    record.minorTimeUnit = 0;
    record.axisOn = 1;
    return AnswerDefault(request, &record, sizeof record);
}

OSErr DefaultTicks(FormatRequestRec* request, int16_t part)
{
    GridTickRec record{};
    record.graphic = ChartGraphic();
    // Major ticks are drawn twice as thick as minor ones. Both kinds point outward only, through
    // style 0x1.
    record.graphic.penWidth = part == kPartGridTick5 ? 128 : 64;
    record.style = 0x1;
    record.shown = 1;
    return AnswerDefault(request, &record, sizeof record);
}

// Shared by both chart types, which differ here only in the type and the general flags passed on.
// Parts without a ternary default of their own go to DefaultPart.
OSErr DefaultTernaryPartsOf(FormatRequestRec* request, int16_t chartType, uint32_t generalFlags)
{
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    switch (part) {
    case kPartGeneral: return DefaultGeneral(request, chartType, generalFlags);
    case kPartAxis: return DefaultAxis(request);
    case kPartGridTick5:
    case kPartGridTick6: return DefaultTicks(request, part);
    case kPartBox67: {
        GraphicElement graphic{};
        GetDefaultGraphic(&graphic, request->series);
        graphic.fillColor = 0;
        graphic.fillPattern = 2;
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    case kPartGridTick129: {
        GridTickRec record{};
        GetDefaultGraphic(&record.graphic, request->series);
        record.style = 0x2;
        record.shown = 1;
        return AnswerDefault(request, &record, sizeof record);
    }
    case kPartTernaryOptions: {
        TernaryOptionsRec options{};
        options.arrangement = 1;
        // The preferences handle may be null, which counts as the preference being off, so the
        // labels are then projected.
        const bool alternative = currentPrefs && ((*currentPrefs)->optionFlags & kPrefsAlternative3DParts);
        options.flags = alternative ? 0u : uint32_t(kTernaryFlagProjectedLabels);
        return AnswerDefault(request, &options, sizeof options);
    }
    default: return DefaultPart(request);
    }
}

}  // namespace

// ---- Geometry ----------------------------------------------------------------------------------------------

int16_t GetFakeSelector(int16_t selector)
{
    // Selector 0 is a real value and names axis 1. A zeroed build record therefore reads as axis 1
    // on all three sides until InitTriPoints has filled in the selectors.
    switch (selector) {
    case 0: return 1;
    case 768: return 3;
    case 1536: return 5;
    default: return 0;
    }
}

void TernarySelectors(int16_t arrangement, bool switched, int16_t selectors[3])
{
    // Rows: arrangements 1-6; as drawn, sides 1, 2, 3. Switching exchanges sides 2 and 3, so that each axis
    // keeps its side of the triangle and only runs the other way along it.
    static constexpr int16_t kTable[6][3] = {{0, 768, 1536}, {1536, 0, 768}, {768, 1536, 0},
                                             {1536, 768, 0}, {768, 0, 1536}, {0, 1536, 768}};
    // Values outside 1-6 fall back to the first row, which keeps a stray stored number from
    // indexing outside the table.
    const int16_t row = arrangement >= 1 && arrangement <= 6 ? int16_t(arrangement - 1) : 0;
    selectors[0] = kTable[row][0];
    // Arrangement 2 gives 1536, 0, 768 as drawn and 1536, 768, 0 when switched. Side 1 keeps its
    // selector.
    selectors[1] = kTable[row][switched ? 2 : 1];
    selectors[2] = kTable[row][switched ? 1 : 2];
}

LargePointRec FindPointOnLine(const TernaryBuildRec* build, int16_t side, double f)
{
    const LargePointRec s = SideStart(build, side), e = SideEnd(build, side);
    // With f = 0.25, a side from v 1000 to v 3000 gives 1500. The fraction is not limited here, so
    // a value outside 0-1 gives a point on the side's extension.
    return LargePointRec{TruncLarge(s.v + f * (double(e.v) - s.v)), TruncLarge(s.h + f * (double(e.h) - s.h))};
}

// Prepares the record that the other build steps depend on. It fails only if the options cannot be
// read, and then leaves the sides unset.
OSErr InitTriPoints(TernaryBuildRec* build)
{
    if (OSErr err = ReadOptions(&build->options))
        return err;
    const LargeRectRec f = theChart.plotFrame;
    // Summed in 64 bits so that two large edges cannot overflow; left 1000 and right 4001 give
    // 2500.
    const int32_t m = int32_t((int64_t(f.left) + f.right) / 2);
    LargePointRec a, b, c;
    if (!Switched()) {
        a = {f.top, m};
        b = {f.bottom, f.right};
        c = {f.bottom, f.left};
    } else {
        a = {f.bottom, f.right};
        b = {f.top, m};
        c = {f.bottom, f.left};
    }
    // Each corner is stored twice, as the end of one side and the start of the next, so the three
    // sides close. Entries 0, 2 and 4 are then the three corners.
    const LargePointRec sides[6] = {a, b, b, c, c, a};
    std::memcpy(build->sides, sides, sizeof sides);
    TernarySelectors(build->options.arrangement, Switched(), build->selectors);
    // BuildTriLabels only raises these distances, so they must start at 0.
    for (int32_t& d : build->labelDistances)
        d = 0;
    return noErr;
}

int16_t FindCorrectTernarySide(int16_t position, const GeneralRec* general)
{
    TernaryOptionsRec options{};
    if (OSErr err = ReadOptions(&options))
        return err;
    // Uses the general record passed in, not the current chart's global one as InitTriPoints does.
    const bool switched = (general->flags & kGeneralFlagAxesSwitched) != 0;
    int16_t side;
    // With arrangement 1, position 1 is side 3 as drawn and side 2 when switched. Both hold 1536,
    // so the user's left side names axis 5 either way.
    if (!switched)
        side = position == 1 ? 3 : position == 2 ? 1 : 2;
    else
        side = position == 1 ? 2 : position == 2 ? 1 : 3;
    int16_t selectors[3];
    TernarySelectors(options.arrangement, switched, selectors);
    const int16_t selector = selectors[side - 1];
    return selector == 0 ? 1 : selector == 768 ? 3 : 5;
}

// Reads all three axis records before storing, so a failed read changes nothing. Axis 3 is stored
// before axis 5, and axis 1 is never written.
OSErr GetTriAxisFormats()
{
    AxisRec axis3{}, axis5{}, axis1{};
    if (OSErr err = Positive(GetFormat(-kPartAxis, 3, 0, &axis3, sizeof axis3)))
        return err;
    if (OSErr err = Positive(GetFormat(-kPartAxis, 5, 0, &axis5, sizeof axis5)))
        return err;
    if (OSErr err = Positive(GetFormat(-kPartAxis, 1, 0, &axis1, sizeof axis1)))
        return err;
    for (AxisRec* own : {&axis3, &axis5}) {
        AxisRec copy = axis1;
        copy.graphic = own->graphic;
        copy.axisNumber = own == &axis3 ? 3 : 5;
        if (OSErr err = Positive(SetFormat(-kPartAxis, copy.axisNumber, 0, &copy, sizeof copy)))
            return err;
    }
    return noErr;
}

// ---- Frame elements ----------------------------------------------------------------------------------------

OSErr InitUserTickLength(int16_t kind, int16_t axis, int32_t* length)
{
    TickLengthRec lengths{};
    *length = 0;
    if (OSErr err = Positive(GetFormat(-kPartTickLength, axis, 0, &lengths, sizeof lengths)))
        return err;
    *length = kind == kPartGridTick5 ? lengths.major : lengths.minor;
    return noErr;
}

OSErr BuildTernaryBack(TernaryBuildRec* build)
{
    BoxRec back{};
    if (OSErr err = Positive(GetFormat(-kPartBackPlane2, 1, 0, &back, sizeof back)))
        return err;
    // The first corner is repeated at the end to close the outline.
    const LargePointRec corners[4] = {build->sides[0], build->sides[2], build->sides[4], build->sides[0]};
    Handle points = NewHandle(sizeof corners);
    if (!points)
        return kChartErrNoMemory;
    std::memcpy(*points, corners, sizeof corners);
    const int16_t index = NewChartElement(kDrawingTypePoly);
    if (index < 0) {
        // Until it is put in an element, the handle belongs to this function and must be disposed
        // of here.
        DisposeHandle(points);
        return kChartErrNoMemory;
    }
    ElementRec* e = ElementAt(theEHH, index);
    e->data = points;
    e->attr.graphic = back.graphic;
    // Comes after the data is attached, because the bounds are worked out from the element's
    // points.
    SetPolyBounds(theEHH, index);
    SetChartInfo(index, int16_t(-kPartBackPlane2), 1, 0);
    return noErr;
}

OSErr BuildTernaryTicks(TernaryBuildRec* build)
{
    return BuildTernaryLines(Walk::kTicks, build);
}

OSErr BuildTernaryGrids(TernaryBuildRec* build)
{
    return BuildTernaryLines(Walk::kGrids, build);
}

OSErr BuildTernaryAxes(TernaryBuildRec* build)
{
    for (int16_t side = 1; side <= 3; ++side) {
        const int16_t axis = SideAxis(build, side);
        AxisRec record{};
        if (OSErr err = Positive(GetFormat(-kPartAxis, axis, 0, &record, sizeof record)))
            return err;
        const int16_t index = NewChartElement(kDrawingTypeLine);
        if (index < 0)
            return kChartErrNoMemory;
        ElementRec* e = ElementAt(theEHH, index);
        const LargePointRec s = SideStart(build, side), t = SideEnd(build, side);
        // Holds the line's start and end, not a sorted rectangle. Side 3 as drawn climbs from C to
        // A, so its top value is greater than its bottom.
        e->defRect = {s.v, s.h, t.v, t.h};
        e->attr.graphic = record.graphic;
        SetLineBounds(theEHH, index);
        SetChartInfo(index, int16_t(-kPartAxis), axis, 0);
    }
    return noErr;
}

// ---- Chart-type procedures ---------------------------------------------------------------------------------

OSErr BuildTernaryChart()
{
    PercentFormOff off;
    TernaryBuildRec build{};
    if (OSErr err = InitTriPoints(&build))
        return err;
    // A data-only chart skips the back, frame, labels and titles, but still needs the triangle to
    // place its points.
    const bool frame = !(theGeneral.flags & kGeneralFlagDataOnly);
    if (frame) {
        if (theGeneral.flags & kGeneralFlagShowBack)
            if (OSErr err = BuildTernaryBack(&build))
                return err;
        for (auto step : {BuildTernaryTicks, BuildTernaryGrids, BuildTernaryAxes})
            if (OSErr err = step(&build))
                return err;
    }
    if (OSErr err = TernaryDataLoop(&build))
        return err;
    // Labels come before titles, because the titles read the label distances and corner titles are
    // set outside what has been built so far.
    if (frame) {
        if (OSErr err = BuildTriLabels(&build))
            return err;
        if (OSErr err = BuildTriTitles(&build))
            return err;
    }
    return noErr;
}

OSErr BuildTernary2Chart()
{
    // Must be set before the call; the guard in BuildTernaryChart clears it again.
    ternaryPercent = 1;
    return BuildTernaryChart();
}

OSErr FormatTernaryChart()
{
    // For the axis, grid and tick parts, series holds the axis number. Size is the record length
    // handed to InitPartFormat.
    struct Part {
        int16_t id, series;
        int32_t size;
    };
    static constexpr Part kParts[] = {
        {kPartGeneral, 0, 58},  {-kPartAxis, 3, 166},     {-kPartAxis, 1, 166},     {-kPartAxis, 5, 166},
        {-kPartGridTick3, 3, 36}, {-kPartGridTick4, 1, 36}, {-kPartGridTick3, 1, 36}, {-kPartGridTick5, 3, 36},
        {-kPartGridTick5, 1, 36}, {-kPartGridTick6, 1, 36}, {-kPartTickLabel43, 3, 40},
    };
    // Stops at the first error, with the parts before it already set up.
    for (const Part& p : kParts)
        if (OSErr err = InitPartFormat(p.id, p.series, 0, p.size))
            return err;
    return noErr;
}

OSErr FormatTernary2Chart()
{
    return FormatTernaryChart();
}

OSErr DefaultTernaryParts(FormatRequestRec* request)
{
    return DefaultTernaryPartsOf(request, kChartTypeTernary, 0x188);
}

OSErr DefaultTernary2Parts(FormatRequestRec* request)
{
    return DefaultTernaryPartsOf(request, kChartTypeTernary2, 0x88);
}
