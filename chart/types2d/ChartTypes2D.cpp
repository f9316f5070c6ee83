// ChartTypes2D.cpp - default, format and builder procedures of the two-dimensional chart types in the
// chart-type tables, and InitBuildDepth.
//
// Every default procedure answers a request for the absolute part id: a request for -2 (the axis sub-list)
// and one for 2 with the same axis get one record. The buffer arrives cleared and is filled no further than
// the caller's size. Builders re-read the general flag word before every test: a step may change it.
#include "chart/types2d/ChartTypes2D.h"

#include "chart/derived/Curves.h"
#include "chart/derived/ErrorBars.h"
#include "chart/engine/AxisTitles.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBacks.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/LabelRotation.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/Symbols.h"
#include "chart/engine/TickLabels.h"
#include "chart/engine/TickLists.h"
#include "chart/types2d/Areas.h"
#include "chart/types2d/Boxes.h"
#include "chart/types2d/DropLines.h"
#include "chart/types2d/LineDepth.h"
#include "chart/types2d/LineOrder.h"
#include "chart/types2d/Lines.h"
#include "chart/types2d/Overlay.h"
#include "chart/types2d/SeriesBuilders.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Which axes carry values, and how the two axis forms differ between the types.
enum class ValueAxes { kNorthSouth, kEastWest, kEvery };

// Built as an unnamed brace list at each DefaultAxis call, so the order of the members is part of
// the contract: {kEastWest, kCategoryBarFlags, false, false, true} gives values on the east-west
// axes, categories between ticks, no column form, and the special pen colour allowed.
struct AxisDefaults {
    ValueAxes valueAxes;
    uint32_t categoryFlags;  // flag word of the category form
    bool omegaOnTicks;       // category omega = count - 1 (categories on the ticks), else the count
    bool columnForm;         // break end (10 or the count) and axis number on both forms; axes 2, 4 lose 0x40
    bool specialColour;      // pen colour 112 under kGeneralFlagSpecialColors
};

// The 0x100 flag of the added value axes 2 and 4.
constexpr uint32_t kAxisFlagAdded = kAxisFlagCrossAtEnd;

// Decides which of the two record forms an axis number gets. With kEvery the answer is true for
// any number, so the category members of such an AxisDefaults are never read.
bool IsValueAxis(ValueAxes valueAxes, int16_t axis)
{
    switch (valueAxes) {
    case ValueAxes::kNorthSouth: return ItIsANSAxis(axis) != 0;
    case ValueAxes::kEastWest: return ItIsAnEWAxis(axis) != 0;
    case ValueAxes::kEvery: return true;
    }
    return true;
}

// The axis number arrives in the request's series field. The record starts cleared, so whatever
// neither form sets goes out as 0; the steps after the two forms apply to both.
OSErr DefaultAxis(FormatRequestRec* request, const AxisDefaults& d)
{
    const int16_t axis = request->series;
    AxisRec record{};
    record.axisOn = 1;
    if (IsValueAxis(d.valueAxes, axis)) {
        // With the automatic flags set, the numbers below are only starting values: an end of 10
        // in major steps of 2 gives five steps from 0.
        record.flags = kAxisFlagValue | kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor
                       | kAxisFlagAutoMinor;
        record.omega.value = 10;
        record.majorStep.value = 2;
        record.minorCount = 4;
        if (d.columnForm)
            record.breakEnd.value = 10;
        record.axisNumber = axis;
    } else {
        record.flags = d.categoryFlags;
        // With 5 categories the end is 4 when they sit on the ticks (0 to 4, the last one on the
        // axis end) and 5 when each takes the space between two ticks. The count is read at the
        // time of the request, so the answer follows the current data.
        record.omega.value = d.omegaOnTicks ? theNumCategories - 1 : theNumCategories;
        record.majorStep.value = 1;
        record.minorCount = 2;
        record.labelInterval = 1;
        if (d.columnForm) {
            record.breakEnd.value = theNumCategories;
            record.axisNumber = axis;
        }
    }
    // The default graphic goes in before the colour test, because the special pen colour replaces
    // just one of its fields. Series 0 is passed since an axis belongs to no series.
    GetDefaultGraphic(&record.graphic, 0);
    if (d.specialColour && (theGeneral.flags & kGeneralFlagSpecialColors))
        record.graphic.lineColor = kSpecialPenColor;
    // Runs after the form is chosen, so it corrects both. In the column form a category axis 2
    // goes from 0x40040 to 0x40140 and then, without 0x40, to 0x40100; the value form never sets
    // 0x40, so nothing changes there.
    if (axis == 2 || axis == 4) {
        record.flags |= kAxisFlagAdded;
        if (d.columnForm)
            record.flags &= ~uint32_t(kAxisFlagCrossAtValue);
    }
    return AnswerDefault(request, &record, sizeof record);
}

// Folds the sub-list form of an id into the plain one, so the switches below need only positive
// part constants: -2 and 2 both reach kPartAxis.
int16_t PartOf(const FormatRequestRec* request)
{
    return int16_t(std::abs(int32_t(request->partId)));
}

constexpr uint32_t kCategoryBarFlags = kAxisFlagCrossAtValue | kAxisFlagOnTicksFixed;   // 0x40040
constexpr uint32_t kCategoryHiLoFlags = kAxisFlagCrossAtValue | kAxisFlagOnTicks;       // 0x20040

// A series' area-like record with the default graphic: pen pattern 3, pen colour 1, shown; fill pattern 7
// for the parts drawn over the filled area.
OSErr DefaultAreaRecord(FormatRequestRec* request, bool overFill)
{
    AreaRec area{};
    // The default graphic of the series is the base; the pen settings, and the fill pattern when
    // asked for, then replace single fields, so this call has to stay first.
    GetDefaultGraphic(&area.graphic, request->series);
    area.graphic.linePattern = 3;
    area.graphic.lineColor = 1;
    if (overFill)
        area.graphic.fillPattern = 7;
    area.shown = 1;
    return AnswerDefault(request, &area, sizeof area);
}

// Line parts that take the series' filled-area graphic with its fill colours as pen colours.
OSErr DefaultFromSeriesArea(FormatRequestRec* request)
{
    AreaRec area{};
    // If the series has no stored area, this read can come back as a default request for part 24.
    // DefaultLineFamily answers that one from GetDefaultGraphic without reading another part,
    // which is what ends the recursion. Only a status above 0 counts as a failure here.
    const OSErr status = GetFormat(int16_t(-kPartArea24), request->series, 0, &area, sizeof area);
    if (status > 0)
        return status;
    // A fresh record rather than a changed copy: only the graphic is taken over, so the shown
    // field stays 0, unlike in DefaultAreaRecord.
    AreaRec record{};
    record.graphic = area.graphic;
    record.graphic.lineColor = area.graphic.fillColor;
    record.graphic.lineBackColor = area.graphic.fillBackColor;
    record.graphic.linePattern = 3;
    return AnswerDefault(request, &record, sizeof record);
}

// Last stop before DefaultPart for line charts, and for step charts too, which arrive through
// DefaultLineParts. Part 24 is answered on its own; the parts grouped below it are derived from
// part 24, so a change to a series' fill colours carries over to their pens.
OSErr DefaultLineFamily(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartArea24: {
        AreaRec area{};
        GetDefaultGraphic(&area.graphic, request->series);
        return AnswerDefault(request, &area, sizeof area);
    }
    case kPartArea23:
    case kPartArea25:
    case kPartArea26:
    case kPartArea27:
    case kPartArea298: return DefaultFromSeriesArea(request);
    case kPartBarPlacement72:
    case kPartBarPlacement119: {
        // Two 16-bit values make 4 bytes, the same size the format lists give part 72.
        const int16_t placement[2] = {50, 50};
        return AnswerDefault(request, placement, sizeof placement);
    }
    default: return DefaultPart(request);
    }
}

// Grid records of the step, high-low and range types: shown, pen width 2 points (style as given).
OSErr DefaultGrid(FormatRequestRec* request, uint32_t style, int16_t penWidth, bool dotted)
{
    GridTickRec grid{};
    GetDefaultGraphic(&grid.graphic, 0);
    if (theGeneral.flags & kGeneralFlagSpecialColors)
        grid.graphic.lineColor = kSpecialPenColor;
    if (dotted)
        grid.graphic.linePattern = 3;
    // The width counts 64 to the point: 128 is the 2 points of the major grids, and the 64 that
    // the step type passes for part kPartGridTick4 is 1 point.
    grid.graphic.penWidth = penWidth;
    grid.style = style;
    grid.shown = 1;
    return AnswerDefault(request, &grid, sizeof grid);
}

// One row holds the arguments of one InitPartFormat call. For the axis-bound parts the series
// member carries the axis number, so {-2, 3, 0, 166} makes the 166-byte record of axis 3.
struct PartEntry {
    int16_t partId, series, category;
    int32_t size;
};

// Rows are created strictly in array order, and the first non-zero status ends the loop; parts
// created by earlier rows are not taken back. The row count comes from the array type, so a list
// can grow without another edit.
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

// ---- Builder steps ----------------------------------------------------------------------------------------

bool DataOnly()
{
    return (theGeneral.flags & kGeneralFlagDataOnly) != 0;
}

// Turns the flag bit into the plain 0 or 1 that the builders take as their orientation argument.
// It is called anew for each step rather than kept in a variable, so a step that changes the flags
// is followed by the right value.
int16_t Switched()
{
    return (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 0;
}

// BuildBack, grids, ticks, axes, tick labels, their rotation and titles, each skipped under data-only.
OSErr BuildFrameSteps()
{
    // In each line below the call sits behind the data-only test, so a skipped step leaves status
    // at noErr and the next test still runs. Rotation comes after the tick labels because it works
    // on labels already made.
    OSErr status = noErr;
    if (!DataOnly() && (status = BuildBack()) != noErr)
        return status;
    if (!DataOnly() && (status = BuildGridsTicks(0)) != noErr)
        return status;
    if (!DataOnly() && (status = BuildGridsTicks(1)) != noErr)
        return status;
    if (!DataOnly() && (status = BuildAxes()) != noErr)
        return status;
    if (!DataOnly() && (status = BuildTickLabels(Switched())) != noErr)
        return status;
    if (!DataOnly() && (status = RotateLabels(0, 2)) != noErr)
        return status;
    if (!DataOnly() && (status = BuildTitles()) != noErr)
        return status;
    return noErr;
}

// Axes, tick labels, their rotation and titles (skipped under data-only).
OSErr BuildAxisLabelSteps(int16_t switched)
{
    // One test covers all four steps here, whereas BuildFrameSteps asks again before each one.
    // Under data-only the answer is success, so callers carry on with their remaining steps.
    if (DataOnly())
        return noErr;
    OSErr status = BuildAxes();
    if (status == noErr)
        status = BuildTickLabels(switched);
    if (status == noErr)
        status = RotateLabels(0, 2);
    if (status == noErr)
        status = BuildTitles();
    return status;
}

// The bar-like builders: horizontal 1 for bars (back planes of axes 1 then 3), 0 for columns (3 then 1).
OSErr BuildBoxChart(int16_t horizontal, bool errorBars)
{
    // Only hasDepth is used in this function; it decides on the back planes. The read is made even
    // under data-only, so a failing depth or axis record ends the build before any element exists.
    BuildDepthRec depth{};
    OSErr status = InitBuildDepth(&depth);
    if (status != noErr)
        return status;
    if (!DataOnly()) {
        if ((status = BuildBack()) != noErr || (status = BuildGridsTicks(1)) != noErr)
            return status;
        if (depth.hasDepth) {
            // 4 - first names the other plane: 1 gives 3 and 3 gives 1. Both planes come before
            // the grids of BuildGridsTicks(0), which are therefore built over them.
            const int16_t first = horizontal ? 1 : 3;
            if ((status = BuildBackPlane2(first)) != noErr || (status = BuildBackPlane2(int16_t(4 - first))) != noErr)
                return status;
        }
    }
    if (!DataOnly() && (status = BuildGridsTicks(0)) != noErr)
        return status;
    // Not guarded by the data-only test: the boxes are the data, as are the error bars after them.
    if ((status = BuildBoxes(horizontal)) != noErr)
        return status;
    if (errorBars && (status = BuildErrorBars()) != noErr)
        return status;
    // The chart type's own orientation is passed here, not Switched(): for these types a bar is
    // horizontal by type, whatever the axes-switched flag says.
    if ((status = BuildAxisLabelSteps(horizontal)) != noErr)
        return status;
    // Reached only when every step succeeded; after a failure the elements keep the order in which
    // they were built.
    MoveToLast(kPartShowValues45);
    return noErr;
}

// The steps of a line or step chart after the line options were read.
OSErr BuildLineSteps(uint32_t lineOptions)
{
    // May return from the middle at any failure without cleaning up, because BuildLineChart, its
    // caller, releases the depth bands afterwards. Keep that release if this is ever called from
    // elsewhere.
    OSErr status = noErr;
    if (!DataOnly()) {
        if ((status = BuildBack()) != noErr || (status = BuildGridsTicks(1)) != noErr)
            return status;
        // Only the yes or no of the flag is needed, so it is read directly instead of through
        // InitBuildDepth. The planes are made in the order 3, 1 even when the axes are switched.
        if ((theGeneral.flags & kGeneralFlagDepth)
            && ((status = BuildBackPlane2(3)) != noErr || (status = BuildBackPlane2(1)) != noErr))
            return status;
        if ((status = BuildGridsTicks(0)) != noErr)
            return status;
    }
    // The order of building is the drawing order unless it is rearranged later, so fills come
    // first, then the lines over them, then error bars and curves. The chain stops at the first
    // step that fails.
    if ((status = BuildFilledLines(Switched())) != noErr || (status = BuildLines(Switched())) != noErr
        || (status = BuildErrorBars()) != noErr || (status = BuildCurve()) != noErr)
        return status;
    if ((status = BuildAxisLabelSteps(Switched())) != noErr)
        return status;
    // Symbols and values follow the axes and labels so that they lie over them, and they are built
    // under data-only as well.
    if ((status = BuildSymbols(Switched())) != noErr || (status = BuildValues(Switched())) != noErr)
        return status;
    // Their statuses are not the build's: a list that cannot be made leaves the drawing order as built.
    RearrangeLineChart();
    AdjustCurveEBForDepth();
    // Each move puts its part in front of those moved before it, so the list below reads
    // backwards: the filled areas are moved first and end up last of the group, the back planes
    // are moved last and end up first.
    if (lineOptions & kLineOptionsBehind) {
        // Back planes, then the tick and grid kinds 6, 5, 4, 3, then the filled areas, from the back.
        for (int16_t part : {kPartArea24, kPartGridTick3, kPartGridTick4, kPartGridTick5, kPartGridTick6,
                             kPartBackPlane2})
            MoveToFirst(part);
    }
    return noErr;
}

}  // namespace

// Without depth, axis1 and axis3 are left untouched, so a caller must test hasDepth before using
// them or clear the record beforehand, as BuildBoxChart does.
OSErr InitBuildDepth(BuildDepthRec* depth)
{
    if (!(theGeneral.flags & kGeneralFlagDepth)) {
        depth->hasDepth = 0;
        depth->depth = DepthRec{};
        return noErr;
    }
    depth->hasDepth = 1;
    // The depth offsets are a single part for the whole chart; the axis records below are reached
    // by the negative id with the axis number in the series place.
    OSErr status = GetFormat(kPartDepth, 0, 0, &depth->depth, sizeof depth->depth);
    if (status > 0)
        return status;
    status = GetFormat(-kPartAxis, 1, 0, &depth->axis1, sizeof depth->axis1);
    if (status > 0)
        return status;
    status = GetFormat(-kPartAxis, 3, 0, &depth->axis3, sizeof depth->axis3);
    // A status below 0 is turned into noErr, because callers such as BuildBoxChart treat anything
    // other than noErr as a failure.
    return status > 0 ? status : OSErr(noErr);
}

// ---- Default procedures -----------------------------------------------------------------------------------

OSErr DefaultBarParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeBar, 0x400008);
    // Values lie on the east-west axes because bars run sideways; the column types use the same
    // category flags with the north-south axes instead.
    case kPartAxis: return DefaultAxis(request, {ValueAxes::kEastWest, kCategoryBarFlags, false, false, false});
    default: return DefaultPart(request);
    }
}

namespace {

// Serves both the plain and the floating stacked bars. The chart type goes into part 1 and nowhere
// else, so the two differ in no other default.
OSErr DefaultStackedBarFamily(FormatRequestRec* request, int16_t chartType)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, chartType, 0x2300009);
    case kPartAxis: return DefaultAxis(request, {ValueAxes::kEastWest, kCategoryBarFlags, false, false, true});
    default: return DefaultPart(request);
    }
}

OSErr DefaultStackedColumnFamily(FormatRequestRec* request, int16_t chartType)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, chartType, 0x2700009);
    case kPartAxis: return DefaultAxis(request, {ValueAxes::kNorthSouth, kCategoryBarFlags, false, false, true});
    default: return DefaultPart(request);
    }
}

// Shared by the high-low and range types, which differ only in the type and flag word of part 1.
// Categories sit on the ticks, so the category axis ends at the count minus 1.
OSErr DefaultHiLoFamily(FormatRequestRec* request, int16_t chartType, uint32_t flags)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, chartType, flags);
    case kPartAxis: return DefaultAxis(request, {ValueAxes::kNorthSouth, kCategoryHiLoFlags, true, false, true});
    case kPartGridTick3: {
        // Grids across the value axis are plain lines; those of the category axis (axis 3, or 1 when the
        // axes are switched) are drawn as the grid kind 8.
        const int16_t axis = request->series;
        const bool switched = (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
        // Worked out: unswitched, axis 3 gets style 0 and axis 1 gets style 8; switched, the two
        // trade places. Axes 2 and 4 get 0 either way.
        const bool plain = axis == 2 || axis == 4 || (axis == 3 && !switched) || (axis == 1 && switched);
        return DefaultGrid(request, plain ? 0 : 8, 128, false);
    }
    default: return DefaultPart(request);
    }
}

}  // namespace

OSErr DefaultColumnParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeColumn, 0x8);
    // The one type that asks for the column form: a value axis gets a break end of 10, a category
    // axis one equal to the category count, and both carry their axis number.
    case kPartAxis: return DefaultAxis(request, {ValueAxes::kNorthSouth, kCategoryBarFlags, false, true, true});
    default: return DefaultPart(request);
    }
}

OSErr DefaultLineParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeLine, 0x1008);
    case kPartAxis:
        return DefaultAxis(request, {ValueAxes::kNorthSouth, kAxisFlagCrossAtValue, false, false, true});
    default: return DefaultLineFamily(request);
    }
}

OSErr DefaultAreaParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeArea, 0x2500009);
    // Categories sit on the ticks so that the area fills the axis from end to end: with 4
    // categories the axis runs from 0 to 3 and the last point lies on its end.
    case kPartAxis: return DefaultAxis(request, {ValueAxes::kNorthSouth, kAxisFlagOnTicks, true, false, true});
    case kPartArea24: return DefaultAreaRecord(request, false);
    case kPartArea25:
    case kPartArea26:
    case kPartArea27:
    case kPartArea61: return DefaultAreaRecord(request, true);
    default: return DefaultPart(request);
    }
}

OSErr DefaultScatterParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeScatter, 0x10088);
    // Both directions carry values, so the category flags of 0 and the two false switches after
    // them have no effect on the category side: that form is never built.
    case kPartAxis: return DefaultAxis(request, {ValueAxes::kEvery, 0, false, false, true});
    default: return DefaultPart(request);
    }
}

OSErr DefaultHiLoParts(FormatRequestRec* request)
{
    return DefaultHiLoFamily(request, kChartTypeHiLo, 0x88);
}

// Takes out the parts in which a step chart differs and leaves the rest, axes included, to the
// line defaults. Part 1 has to be caught here, since DefaultLineParts would answer it with the
// line type.
OSErr DefaultStepParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeStep, 0x1208);
    case kPartGridTick3: return DefaultGrid(request, 0, 128, false);
    case kPartGridTick4: return DefaultGrid(request, 0, 64, true);
    case kPartLineOptions: {
        const uint32_t options = 0;   // pre steps, no fill
        return AnswerDefault(request, &options, sizeof options);
    }
    default: return DefaultLineParts(request);
    }
}

OSErr DefaultStackedBarParts(FormatRequestRec* request)
{
    return DefaultStackedBarFamily(request, kChartTypeStackedBar);
}

OSErr DefaultStackedColumnParts(FormatRequestRec* request)
{
    return DefaultStackedColumnFamily(request, kChartTypeStackedColumn);
}

OSErr DefaultRangeParts(FormatRequestRec* request)
{
    return DefaultHiLoFamily(request, kChartTypeRange, 0x1188);
}

OSErr DefaultScatter1XnYChartParts(FormatRequestRec* request)
{
    // Part 1 is taken before the hand-over because DefaultScatterParts would answer it with the
    // plain scatter type. The two scatter-line procedures below depend on the same order.
    if (PartOf(request) == kPartGeneral)
        return DefaultGeneral(request, kChartTypeScatter1XnY, 0x30088, false);
    return DefaultScatterParts(request);
}

OSErr DefaultScatterLineChartParts(FormatRequestRec* request)
{
    if (PartOf(request) == kPartGeneral)
        return DefaultGeneral(request, kChartTypeScatterLine, 0x51098, false);
    return DefaultScatterParts(request);
}

OSErr DefaultScatterLine1XnYChartParts(FormatRequestRec* request)
{
    if (PartOf(request) == kPartGeneral)
        return DefaultGeneral(request, kChartTypeScatterLine1XnY, 0x71098, false);
    return DefaultScatterParts(request);
}

OSErr DefaultFloatingStackedColumnParts(FormatRequestRec* request)
{
    return DefaultStackedColumnFamily(request, kChartTypeFloatingStackedColumn);
}

OSErr DefaultFloatingStackedBarParts(FormatRequestRec* request)
{
    return DefaultStackedBarFamily(request, kChartTypeFloatingStackedBar);
}

// ---- Format procedures ------------------------------------------------------------------------------------

OSErr FormatBarChart()
{
    // Part 1 leads this list and the ones below: storing it makes theGeneral the new chart's, and
    // default procedures such as DefaultAxis read the flags from there. Moving it down would let
    // them see the previous chart's flags.
    static constexpr PartEntry kParts[] = {
        {1, 0, 0, 58},   {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-3, 3, 0, 36},  {-3, 1, 0, 36},  {-5, 3, 0, 36},
        {-5, 1, 0, 36},  {-6, 3, 0, 36},  {72, 0, 0, 4},   {-73, 1, 0, 32}, {-73, 3, 0, 32}, {-73, 5, 0, 32}};
    return InitParts(kParts);
}

OSErr FormatColumnChart()
{
    // Differs from the bar list in two ways: part -6 is made for axis 1 instead of axis 3, and
    // there are no -73 rows.
    static constexpr PartEntry kParts[] = {{1, 0, 0, 58},  {-2, 3, 0, 166}, {-2, 1, 0, 166},
                                           {-3, 3, 0, 36}, {-3, 1, 0, 36},  {-5, 3, 0, 36},
                                           {-5, 1, 0, 36}, {-6, 1, 0, 36},  {72, 0, 0, 4}};
    return InitParts(kParts);
}

OSErr FormatLineChart()
{
    // The column list without its last row, the bar placement part 72.
    static constexpr PartEntry kParts[] = {{1, 0, 0, 58},  {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-3, 3, 0, 36},
                                           {-3, 1, 0, 36}, {-5, 3, 0, 36},  {-5, 1, 0, 36},  {-6, 1, 0, 36}};
    return InitParts(kParts);
}

OSErr FormatAreaChart()
{
    return FormatLineChart();
}

OSErr FormatHiLoChart()
{
    // The line list without part -3 of axis 3. The step list further down leaves out part -3 for
    // both axes.
    static constexpr PartEntry kParts[] = {{1, 0, 0, 58},  {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-3, 1, 0, 36},
                                           {-5, 3, 0, 36}, {-5, 1, 0, 36},  {-6, 1, 0, 36}};
    return InitParts(kParts);
}

OSErr FormatRangeChart()
{
    return FormatHiLoChart();
}

OSErr FormatStepChart()
{
    static constexpr PartEntry kParts[] = {{1, 0, 0, 58},  {-2, 3, 0, 166}, {-2, 1, 0, 166},
                                           {-5, 3, 0, 36}, {-5, 1, 0, 36},  {-6, 1, 0, 36}};
    return InitParts(kParts);
}

OSErr FormatScatterChart()
{
    // Split in two so that axis 5 can be created directly after axes 3 and 1, and only once part 1
    // is stored and the chart type can be tested.
    static constexpr PartEntry kHead[] = {{1, 0, 0, 58}, {-2, 3, 0, 166}, {-2, 1, 0, 166}};
    static constexpr PartEntry kTail[] = {{-3, 3, 0, 36}, {-4, 1, 0, 36}, {-3, 1, 0, 36}, {-4, 3, 0, 36},
                                          {-5, 3, 0, 36}, {-5, 1, 0, 36}, {-6, 1, 0, 36}, {-6, 3, 0, 36}};
    OSErr status = InitParts(kHead);
    if (status != noErr)
        return status;
    // Storing part 1 has just made theGeneral the new chart's: intensity scatters keep their size axis.
    if (theGeneral.chartType == kChartTypeIntensityScatter
        || theGeneral.chartType == kChartTypePairedIntensityScatter) {
        if ((status = InitPartFormat(-kPartAxis, 5, 0, 166)) != noErr)
            return status;
    }
    return InitParts(kTail);
}

OSErr FormatStackedBarChart()
{
    return FormatBarChart();
}

OSErr FormatStackedColumnChart()
{
    return FormatColumnChart();
}

// ---- Builders ---------------------------------------------------------------------------------------------

OSErr BuildBarChart()
{
    return BuildBoxChart(1, true);
}

OSErr BuildColumnChart()
{
    return BuildBoxChart(0, true);
}

OSErr BuildStackedBarChart()
{
    return BuildBoxChart(1, false);
}

OSErr BuildStackedColumnChart()
{
    return BuildBoxChart(0, false);
}

OSErr BuildAreaChart()
{
    OSErr status = noErr;
    if (!DataOnly()) {
        if ((status = BuildBack()) != noErr || (status = BuildGridsTicks(1)) != noErr)
            return status;
        if ((theGeneral.flags & kGeneralFlagDepth)
            && ((status = BuildBackPlane2(3)) != noErr || (status = BuildBackPlane2(1)) != noErr))
            return status;
    }
    // The areas stand between the two grid calls: the grids of call 1 and the back planes are
    // built before them, those of call 0 after them.
    if ((status = BuildAreas(Switched())) != noErr)
        return status;
    // Done at this point rather than at the end, so that the grids, axes and labels built next
    // still follow the areas instead of being covered by them.
    MoveToLast(kPartArea24);
    if (!DataOnly() && (status = BuildGridsTicks(0)) != noErr)
        return status;
    return BuildAxisLabelSteps(Switched());
}

OSErr BuildLineChart()
{
    uint32_t lineOptions = 0;
    // The return on a failed read comes before any renderer has run. A status of 0 or below goes
    // on with whatever is in lineOptions, which starts at 0, so the reordering for
    // kLineOptionsBehind stays off unless the record asks for it.
    const OSErr read = GetFormat(GetLineOptionsID(), 0, 0, &lineOptions, sizeof lineOptions);
    if (read > 0)
        return read;
    const OSErr status = BuildLineSteps(lineOptions);
    // The depth bands the renderers filled are released on every way out: a failed step would otherwise
    // leave them to the next chart.
    DeleteDepthHandle();
    return status;
}

OSErr BuildStepChart()
{
    return BuildLineChart();
}

OSErr BuildHiLoChart()
{
    // Each step runs only if status is still noErr, so the first failure falls through to the
    // return. The frame is complete before the data, so high-low lines, symbols and values lie
    // over axes and titles.
    OSErr status = BuildFrameSteps();
    if (status == noErr)
        status = BuildHighLowLines(Switched());
    if (status == noErr)
        status = BuildSymbols(Switched());
    if (status == noErr)
        status = BuildValues(Switched());
    if (status == noErr)
        MoveToLast(kPartShowValues45);
    return status;
}

OSErr BuildRangeChart()
{
    // Does not use BuildFrameSteps because the lines have to go in the middle of the frame: after
    // the axes, before the tick labels and titles. That is also why the data-only test is made
    // twice.
    OSErr status = noErr;
    if (!DataOnly()) {
        if ((status = BuildBack()) != noErr || (status = BuildGridsTicks(0)) != noErr
            || (status = BuildGridsTicks(1)) != noErr || (status = BuildAxes()) != noErr)
            return status;
    }
    if ((status = BuildLines(Switched())) != noErr)
        return status;
    if (!DataOnly()) {
        if ((status = BuildTickLabels(Switched())) != noErr || (status = RotateLabels(0, 2)) != noErr
            || (status = BuildTitles()) != noErr)
            return status;
    }
    // High-low lines come after the connecting lines and the labels, and symbols after both, so
    // the symbols mark the ends on top.
    if ((status = BuildHighLowLines(Switched())) != noErr || (status = BuildSymbols(Switched())) != noErr
        || (status = BuildValues(Switched())) != noErr)
        return status;
    MoveToLast(kPartShowValues45);
    return noErr;
}

OSErr BuildScatterChart()
{
    // The order runs from back to front: drop lines and error bars lie under the lines and curves,
    // and the symbols cover them where they meet a point. The values are moved to the end only
    // when every step succeeded.
    OSErr status = BuildFrameSteps();
    if (status == noErr)
        status = BuildDropLines(Switched());
    if (status == noErr)
        status = BuildErrorBars();
    if (status == noErr)
        status = BuildLines(Switched());
    if (status == noErr)
        status = BuildCurve();
    if (status == noErr)
        status = BuildSymbols(Switched());
    if (status == noErr)
        status = BuildValues(Switched());
    if (status == noErr)
        MoveToLast(kPartShowValues45);
    return status;
}
