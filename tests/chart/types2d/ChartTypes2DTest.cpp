// ChartTypes2DTest.cpp - the table procedures of the two-dimensional chart types: default records of each
// type, the parts a new chart gets, and what the builders build when the script gives way to them.
#include "chart/types2d/ChartTypes2D.h"

#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/types2d/Lines.h"
#include "core/ListErrors.h"
#include "tests/chart/types2d/LineCharts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;

// Asks the type's default procedure directly, through the DefaultParts table, so a record stored
// in the format list is not simply read back. Record must be the structure that belongs to partId,
// because its size goes into the request.
template <typename Record>
Record DefaultOf(int16_t type, int16_t partId, int16_t series, OSErr want = noErr)
{
    // Zeroed first, so a field the procedure does not write reads as 0 in the checks.
    Record record{};
    FormatRequestRec request{partId, series, 0, &record, int32_t(sizeof record), 0, 1, 0};
    const ChartDefaultProc procedure = DefaultParts[type];
    // ASSERT macros cannot be used in a function that returns a value, so a null entry is reported
    // here, the call is skipped and the zeroed record is returned.
    EXPECT_NE(procedure, nullptr) << "type " << type;
    if (procedure) {
        EXPECT_EQ(procedure(&request), want) << "type " << type << " part " << partId;
    }
    return record;
}

// A chart of the type made current with its new format list, and |categories| categories counted.
struct CurrentChart {
    // Points the engine's globals at this chart. They stay set after the constructor, and
    // theFormatList is the handle held in the chart's record, so the object has to stay in scope
    // for as long as defaults are read.
    CurrentChart(int16_t type, int16_t categories)
    {
        // The sheet gets at least one row even when 0 categories are asked for; the count of 0
        // reaches the default procedures through theNumCategories below.
        std::vector<std::vector<SheetCell>> values(size_t(std::max<int16_t>(categories, 1)), {1.0, 2.0});
        chart.Prepare(type, values);
        theFormatList = chart.record.formatList;
        theChartType = type;
        theNumCategories = categories;
        theNumSeries = 2;
    }
    // Also the way back to the chart's own format list for tests that put another list in
    // theFormatList.
    BuiltChart chart;
};

// Flag word expected of an axis that carries values. Rows with a further bit OR it on: column axis
// 2 expects 0x3C04 | 0x100 = 0x3D04.
constexpr uint32_t kValueFlags = 0x3C04;

// One expected default axis record. The omega of a category axis depends on the count: with three
// categories it is 3 where they lie between the ticks and 2 where they lie on them. The text in
// why is printed when a check fails.
struct AxisCase {
    int16_t type;
    int16_t axis;
    uint32_t flags;
    double omega;
    double breakEnd;
    int16_t axisNumber;
    const char* why;
};

// Three categories.
constexpr AxisCase kAxisCases[] = {
    {1, 3, kValueFlags, 10, 0, 3, "bar: the east-west axis carries the values"},
    {1, 1, 0x40040, 3, 0, 0, "bar: categories on the upright axis, no axis number"},
    {1, 2, 0x40140, 3, 0, 0, "bar: axis 2 only gains 0x100"},
    {2, 1, kValueFlags, 10, 10, 1, "column: value form with break end 10"},
    {2, 3, 0x40040, 3, 3, 3, "column: category form, break end and axis number"},
    {2, 4, 0x40100, 3, 3, 4, "column: axis 4 gains 0x100 and loses 0x40"},
    {2, 2, kValueFlags | 0x100, 10, 10, 2, "column: an added value axis"},
    {3, 3, 0x40, 3, 0, 0, "line: categories between the ticks"},
    {3, 1, kValueFlags, 10, 0, 1, "line: value axis"},
    {4, 3, 0x20000, 2, 0, 0, "area: categories on the ticks end at n - 1"},
    {9, 3, kValueFlags, 10, 0, 3, "scatter: every axis carries values"},
    {10, 3, 0x20040, 2, 0, 0, "high-low: categories on the ticks"},
    {14, 3, 0x40, 3, 0, 0, "step: as line"},
    {17, 1, 0x40040, 3, 0, 0, "stacked bar: as bar"},
    {18, 4, 0x40140, 3, 0, 0, "stacked column: axis 4 keeps 0x40"},
    {20, 3, 0x20040, 2, 0, 0, "range: as high-low"},
    {27, 1, kValueFlags, 10, 0, 1, "scatter line: the scatter axes"},
    {72, 3, 0x40040, 3, 0, 0, "floating stacked column: as stacked column"},
    {73, 3, kValueFlags, 10, 0, 3, "floating stacked bar: as bar"},
};

TEST(ChartTypes2D, DefaultAxisRecordsFollowTheType)
{
    for (const AxisCase& c : kAxisCases) {
        CurrentChart current(c.type, 3);
        // The part is asked for under both signs of its id, and both must give the same record.
        for (int16_t partId : {int16_t(-kPartAxis), int16_t(kPartAxis)}) {
            const AxisRec axis = DefaultOf<AxisRec>(c.type, partId, c.axis);
            // The unary plus hands the macro a plain value instead of a reference to the record's
            // field, and makes a small integer print as a number.
            EXPECT_EQ(+axis.flags, c.flags) << c.why;
            EXPECT_EQ(+axis.omega.value, c.omega) << c.why;
            EXPECT_EQ(+axis.alpha.value, 0) << c.why;
            EXPECT_EQ(+axis.breakEnd.value, c.breakEnd) << c.why;
            EXPECT_EQ(+axis.axisNumber, c.axisNumber) << c.why;
            EXPECT_EQ(+axis.axisOn, 1) << c.why;
            // The remaining fields follow from the kind of axis alone: a value axis steps by 2
            // with minor count 4 and label interval 0, a category axis by 1 with 2 and 1.
            const bool value = (c.flags & kAxisFlagValue) != 0;
            EXPECT_EQ(+axis.majorStep.value, value ? 2 : 1) << c.why;
            EXPECT_EQ(+axis.minorCount, value ? 4 : 2) << c.why;
            EXPECT_EQ(+axis.labelInterval, value ? 0 : 1) << c.why;
            EXPECT_EQ(+axis.graphic.penWidth, 256) << c.why;
        }
    }
}

TEST(ChartTypes2D, WithoutCategoriesTheCategoryAxisEndsAtZeroOrMinusOne)
{
    // The end is not clamped at zero: between the ticks it is the count, 0, and on the ticks the
    // count less one, 0 - 1 = -1.
    struct Case { int16_t type; double omega; };
    for (const Case& c : {Case{2, 0}, Case{3, 0}, Case{4, -1}, Case{10, -1}, Case{20, -1}}) {
        CurrentChart current(c.type, 0);
        EXPECT_EQ(+DefaultOf<AxisRec>(c.type, kPartAxis, 3).omega.value, c.omega) << "type " << c.type;
    }
}

TEST(ChartTypes2D, SpecialColoursGiveAxisLinesPenColour112ExceptOnBars)
{
    for (int16_t type : {1, 2, 3, 4, 9, 10, 14, 17, 18, 20, 26, 27, 28, 72, 73}) {
        CurrentChart current(type, 3);
        // Set on the general record after the chart was made current, so the default procedure has
        // to look at the flag at the time of the request.
        theGeneral.flags |= kGeneralFlagSpecialColors;
        for (int16_t axis : {1, 3}) {
            const AxisRec record = DefaultOf<AxisRec>(type, kPartAxis, axis);
            // Type 1 alone keeps pen colour 1. The stacked bar types 17 and 73 take the special
            // colour like the rest of the list.
            EXPECT_EQ(+record.graphic.lineColor, type == 1 ? 1 : kSpecialPenColor) << type << " axis " << axis;
        }
        // The same chart is asked again without the flag, which shows that the colour came from
        // the flag and not from the type. The cast makes the complement as wide as the flag word,
        // so the other bits stay.
        theGeneral.flags &= ~uint32_t(kGeneralFlagSpecialColors);
        EXPECT_EQ(+DefaultOf<AxisRec>(type, kPartAxis, 1).graphic.lineColor, 1) << type;
    }
}

TEST(ChartTypes2D, GeneralRecordsCarryTheTypeAndItsFlagWord)
{
    // The legend member stands for four fields at once: types 26, 27 and 28 expect 0 in the
    // position and the size, the other types the same non-zero values.
    struct Case { int16_t type; uint32_t flags; bool legend; };
    constexpr Case kCases[] = {
        {1, 0x400008, true},   {2, 0x8, true},        {3, 0x1008, true},    {4, 0x2500009, true},
        {9, 0x10088, true},    {10, 0x88, true},      {14, 0x1208, true},   {17, 0x2300009, true},
        {18, 0x2700009, true}, {20, 0x1188, true},    {26, 0x30088, false}, {27, 0x51098, false},
        {28, 0x71098, false},  {72, 0x2700009, true}, {73, 0x2300009, true},
    };
    for (const Case& c : kCases) {
        CurrentChart current(c.type, 3);
        const GeneralRec general = DefaultOf<GeneralRec>(c.type, kPartGeneral, 0);
        EXPECT_EQ(+general.chartType, c.type);
        // Whole words are compared, so an extra bit fails as much as a missing one. Types 9 and
        // 26, for example, differ by 0x20000 only: 0x10088 and 0x30088.
        EXPECT_EQ(+general.flags, c.flags) << "type " << c.type;
        // 1.25 and 0.25 are exact in binary, so comparing them with EXPECT_EQ needs no tolerance.
        EXPECT_EQ(+general.legendH.value, c.legend ? 1.25 : 0) << "type " << c.type;
        EXPECT_EQ(+general.legendV.value, c.legend ? 0.25 : 0) << "type " << c.type;
        EXPECT_EQ(+general.legendWidth, c.legend ? 256 : 0) << "type " << c.type;
        EXPECT_EQ(+general.legendHeight, c.legend ? 256 : 0) << "type " << c.type;
    }
}

TEST(ChartTypes2D, LineFamilyPartsDeriveFromTheSeriesArea)
{
    CurrentChart current(3, 3);
    // The fields get different numbers so that a result names its source: the derived pen must
    // show the fill's 42 and 43, not the area's own line colours 7 and 8, and line pattern 3, not
    // 1.
    AreaRec area{};
    area.graphic.fillPattern = 9;
    area.graphic.fillColor = 42;
    area.graphic.lineColor = 7;
    area.graphic.fillBackColor = 43;
    area.graphic.lineBackColor = 8;
    area.graphic.linePattern = 1;
    // Stored for series 2, the series the derived parts are asked for below. A zero or negative
    // status passes here; a positive one counts as a failure.
    ASSERT_LE(SetFormat(int16_t(-kPartArea24), 2, 0, &area, sizeof area), 0);
    // The current chart stays of type 3; for 14 only the default procedure changes, and it must
    // derive from the same stored area.
    for (int16_t type : {3, 14}) {
        for (int16_t part : {kPartArea23, kPartArea25, kPartArea26, kPartArea27, kPartArea298}) {
            const AreaRec derived = DefaultOf<AreaRec>(type, part, 2);
            EXPECT_EQ(+derived.graphic.fillPattern, 9) << part;
            EXPECT_EQ(+derived.graphic.fillColor, 42) << part;
            EXPECT_EQ(+derived.graphic.lineColor, 42) << "the pen takes the fill colour, part " << part;
            EXPECT_EQ(+derived.graphic.lineBackColor, 43) << part;
            EXPECT_EQ(+derived.graphic.linePattern, 3) << part;
            EXPECT_EQ(+derived.shown, 0) << part;
        }
        const BarPlacementRec placement = DefaultOf<BarPlacementRec>(type, kPartBarPlacement72, 0);
        // Compares the record's first four bytes with two 16-bit values of 50. The temporary array
        // lives until the end of the statement, so the pointer stays valid during the compare.
        EXPECT_EQ(std::memcmp(&placement, std::array<int16_t, 2>{50, 50}.data(), 4), 0);
    }
}

TEST(ChartTypes2D, AreaAndGridPartsOfTheirTypes)
{
    {
        CurrentChart current(4, 3);
        const AreaRec base = DefaultOf<AreaRec>(4, -kPartArea24, 1);
        EXPECT_EQ(+base.graphic.linePattern, 3);
        EXPECT_EQ(+base.graphic.lineColor, 1);
        EXPECT_EQ(+base.shown, 1);
        const AreaRec front = DefaultOf<AreaRec>(4, kPartArea61, 1);
        EXPECT_EQ(+front.graphic.fillPattern, 7);
        EXPECT_EQ(+front.shown, 1);
    }
    {
        CurrentChart current(14, 3);
        const GridTickRec major = DefaultOf<GridTickRec>(14, -kPartGridTick3, 1);
        EXPECT_EQ(+major.graphic.penWidth, 128);
        EXPECT_EQ(+major.style, 0u);
        EXPECT_EQ(+major.shown, 1);
        const GridTickRec minor = DefaultOf<GridTickRec>(14, -kPartGridTick4, 1);
        EXPECT_EQ(+minor.graphic.penWidth, 64);
        EXPECT_EQ(+minor.graphic.linePattern, 3);
        // Starts non-zero, unlike the record in DefaultOf, because the expected answer is 0 and a
        // procedure that wrote nothing would otherwise pass.
        uint32_t options = 0xFFFF;
        FormatRequestRec request{kPartLineOptions, 0, 0, &options, 4, 0, 1, 0};
        EXPECT_EQ(DefaultStepParts(&request), noErr);
        EXPECT_EQ(options, 0u) << "pre steps, no fill";
    }
    {
        // High-low grids: plain across the values, grid kind 8 along the categories.
        struct Case { uint32_t generalFlags; int16_t axis; uint32_t style; };
        // Style 8 moves with the categories: normally axis 1 has it and axis 3 has 0, and with the
        // axes switched axis 3 has it and axis 1 has 0.
        for (const Case& c : {Case{0, 3, 0}, Case{0, 1, 8}, Case{0, 2, 0}, Case{0, 4, 0},
                              Case{kGeneralFlagAxesSwitched, 1, 0}, Case{kGeneralFlagAxesSwitched, 3, 8}}) {
            CurrentChart current(10, 3);
            theGeneral.flags |= c.generalFlags;
            const GridTickRec grid = DefaultOf<GridTickRec>(10, -kPartGridTick3, c.axis);
            EXPECT_EQ(+grid.style, c.style) << "axis " << c.axis << " flags " << c.generalFlags;
            EXPECT_EQ(+grid.graphic.penWidth, 128);
            EXPECT_EQ(+grid.shown, 1);
        }
    }
}

// The parts a format procedure creates, in the order it lists them.
std::vector<std::pair<int16_t, int16_t>> StoredParts()
{
    std::vector<std::pair<int16_t, int16_t>> out;
    // The walk starts from the lowest 16-bit value; each call moves id on to the next item, and a
    // result of 0 ends the loop.
    int16_t id = -32768;
    while (GetNextOffset(theFormatList, 0, &id) != 0) {
        // An id of zero or more is one record and is listed with series 0. A negative id holds a
        // list of its own, keyed by series or axis number, so a part stored for axes 1 and 3 gives
        // two pairs.
        if (id >= 0) {
            out.push_back({id, 0});
            continue;
        }
        const int32_t sub = GetItemOffset(theFormatList, 0, id);
        // Starts afresh for each inner list, since the walk before it left its own last key
        // behind.
        int16_t series = -32768;
        while (GetNextOffset(theFormatList, sub, &series) != 0)
            out.push_back({id, series});
    }
    return out;
}

TEST(ChartTypes2D, FormatProceduresCreateTheirTypesParts)
{
    using Parts = std::set<std::pair<int16_t, int16_t>>;
    // Part -6 goes with the axes that carry values: axis 1 in this set and the column set, axis 3
    // in the bar set, and both in the scatter set.
    const Parts lineParts = {{1, 0}, {-2, 1}, {-2, 3}, {-3, 1}, {-3, 3}, {-5, 1}, {-5, 3}, {-6, 1}};
    const Parts columnParts = {{1, 0}, {-2, 1}, {-2, 3}, {-3, 1}, {-3, 3}, {-5, 1}, {-5, 3}, {-6, 1}, {72, 0}};
    const Parts barParts = {{1, 0},  {-2, 1},  {-2, 3},  {-3, 1},  {-3, 3},  {-5, 1},
                            {-5, 3}, {-6, 3},  {72, 0},  {-73, 1}, {-73, 3}, {-73, 5}};
    const Parts hiLoParts = {{1, 0}, {-2, 1}, {-2, 3}, {-3, 1}, {-5, 1}, {-5, 3}, {-6, 1}};
    const Parts stepParts = {{1, 0}, {-2, 1}, {-2, 3}, {-5, 1}, {-5, 3}, {-6, 1}};
    const Parts scatterParts = {{1, 0},  {-2, 1}, {-2, 3}, {-3, 1}, {-3, 3}, {-4, 1},
                                {-4, 3}, {-5, 1}, {-5, 3}, {-6, 1}, {-6, 3}};
    struct Case { int16_t type; const Parts* parts; };
    const Case cases[] = {{1, &barParts},     {2, &columnParts},   {3, &lineParts},  {4, &lineParts},
                          {9, &scatterParts}, {10, &hiLoParts},    {14, &stepParts}, {17, &barParts},
                          {18, &columnParts}, {20, &hiLoParts},    {26, &scatterParts}, {27, &scatterParts},
                          {28, &scatterParts}, {72, &columnParts}, {73, &barParts}};
    for (const Case& c : cases) {
        CurrentChart current(c.type, 3);
        // An empty list takes the place of the one the chart was prepared with, so that what is
        // found afterwards was put there by the format procedure and not by Prepare.
        theFormatList = NewListHandle(kListKindBS);
        ASSERT_TRUE(theFormatList);
        const DirtyRec dirty{};
        ASSERT_EQ(SetListItem(theFormatList, 0, kPartDirty, &dirty, sizeof dirty), noErr);
        EXPECT_EQ(FormatCharts[c.type](), noErr) << "type " << c.type;
        // Only the parts a format procedure lists (writes may add bookkeeping parts of their own).
        Parts stored;
        // The ids kept are -6 to 1, 72 and -73, which cover the sets above. If a format procedure
        // starts to create a part with another id, this filter has to be widened before the
        // comparison can see it.
        for (const auto& part : StoredParts())
            if ((part.first >= -6 && part.first <= 1) || part.first == 72 || part.first == -73)
                stored.insert(part);
        EXPECT_EQ(stored, *c.parts) << "type " << c.type;
        GeneralRec general{};
        EXPECT_EQ(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), noErr);
        EXPECT_EQ(+general.chartType, c.type);
        // The chart's own list goes back into the global before current leaves scope; otherwise
        // theFormatList would keep the handle just disposed.
        DisposeHandle(theFormatList);
        theFormatList = current.chart.record.formatList;
    }
}

TEST(ChartTypes2D, TheScatterFormatAddsAxis5ForIntensityScatters)
{
    // The scatter list is also the one of types 75 and 76: the general record it has just stored decides.
    for (int16_t type : {9, 75, 76}) {
        // The chart is prepared as type 9 in each round; 75 and 76 appear only in the general
        // record stored below.
        CurrentChart current(9, 3);
        theFormatList = NewListHandle(kListKindBS);
        const DirtyRec dirty{};
        ASSERT_EQ(SetListItem(theFormatList, 0, kPartDirty, &dirty, sizeof dirty), noErr);
        theChartType = kChartTypeScatter;   // the scatter defaults answer the reads
        GeneralRec general{};
        general.chartType = type;
        ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
        // An ASSERT, because the procedure called next goes by theGeneral: if the stored type had
        // not reached it, the axis 5 result would mean nothing.
        ASSERT_EQ(+theGeneral.chartType, type) << "a stored general record is the current one";
        EXPECT_EQ(FormatScatterChart(), noErr);
        const auto stored = StoredParts();
        // A pair's second number is the axis here, so {-2, 5} is the axis record of axis 5. It
        // must be present for 75 and 76 and absent for 9.
        const bool axis5 = std::find(stored.begin(), stored.end(), std::pair<int16_t, int16_t>{-2, 5}) != stored.end();
        EXPECT_EQ(axis5, type != 9) << "type " << type;
        DisposeHandle(theFormatList);
        theFormatList = current.chart.record.formatList;
    }
}

// ---- Builders -----------------------------------------------------------------------------------------------

std::set<int16_t> PartIds(const BuiltChart& chart)
{
    // Ids keep their sign, and several elements of one part become a single entry.
    std::set<int16_t> ids;
    for (const ElementRec& e : chart.Elements())
        ids.insert(e.partId);
    return ids;
}

// The data elements of a built table: type, chart info, defining rectangle and poly-list points, one line
// each in display order.
std::string DataElements(const BuiltChart& chart)
{
    std::ostringstream out;
    for (const ElementRec& e : chart.Elements()) {
        // The sign is dropped for the filter only; the text prints the id as stored, so a change
        // of sign still shows as a difference.
        const int16_t part = int16_t(std::abs(e.partId));
        if (part != kPartLine22 && part != kPartSymbol21 && part != kPartLine66 && part != 185 && part != 186)
            continue;
        out << e.type << " " << e.partId << "/" << e.series << "/" << e.category << " [" << e.defRect.top << " "
            << e.defRect.left << " " << e.defRect.bottom << " " << e.defRect.right << "] pen " << +e.attr.graphic.lineColor;
        // Points are read only where the flag says that the element has a poly list.
        if (e.flags & kElemFlagPolyList)
            for (const LargePointRec& p : chart.Points(e))
                out << " (" << p.v << "," << p.h << ")";
        out << "\n";
    }
    return out.str();
}

// Builds the current chart again with the type's own builder into a fresh table (the chart's axes were
// scaled and stored by the build before): the data elements it makes.
std::string DataElementsByBuilder(BuiltChart& chart, int16_t type)
{
    (*chart.table)->polyList = EndPolyList();
    (*chart.table)->listsOwned = 1;
    // The poly list in progress is ended and handed to the old table first, because a new one is
    // started for the fresh table below.
    DeleteATable(DocWindow{}, chart.table, 0);
    // Success is 1 here, not noErr.
    EXPECT_EQ(MakeNewElemTable(&chart.table, 0), 1);
    (*chart.table)->polyList = StartPolyList();
    // Builders take no arguments and add their elements to the table in theEHH, so it must name
    // the fresh table before the call.
    theEHH = chart.table;
    EXPECT_EQ(BuildFunctions[type](), noErr) << "type " << type;
    return DataElements(chart);
}

TEST(ChartTypes2D, ScriptAndBuilderDrawTheSameSeries)
{
    // Two series; the value-pair types read each series' second value set from the next column.
    const std::vector<std::vector<SheetCell>> pairs = {{1.0, 4.0, 2.0, 3.0}, {2.0, 6.0, 3.0, 1.0}, {3.0, 5.0, 4.0, 2.0}};
    const std::vector<std::vector<SheetCell>> values = {{1.0, 4.0}, {2.0, 6.0}, {3.0, 5.0}};
    // Range charts: high, low and the line's value (kDataKindZ) per series.
    const std::vector<std::vector<SheetCell>> triples = {
        {5.0, 1.0, 3.0, 6.0, 2.0, 4.0}, {6.0, 2.0, 4.0, 7.0, 3.0, 5.0}, {7.0, 3.0, 5.0, 8.0, 4.0, 6.0}};
    // The counts follow from two series and three categories: one line per series makes 2, and one
    // high-low line per series and category makes 2 x 3 = 6.
    struct Case { int16_t type; int16_t sets; size_t lines; size_t highLow; };
    const Case cases[] = {
        {3, 1, 2, 0},  {14, 1, 2, 0}, {9, 2, 0, 0},  {26, 2, 0, 0},
        {27, 2, 2, 0}, {28, 2, 2, 0}, {10, 2, 0, 6}, {20, 3, 2, 6},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        // With two sets, row {1, 4, 2, 3} gives series 1 the values 1 and 4 and series 2 the
        // values 2 and 3. With three sets each series takes three neighbouring columns.
        if (c.sets > 1) {
            test_support::PreparePairs(chart, c.type, c.type, c.sets == 3 ? triples : pairs,
                                       kGeneralFlagDataOnly, c.sets);
        } else {
            chart.Prepare(c.type, values);
            test_support::ChangeGeneral(chart, kGeneralFlagDataOnly);
        }
        // Without the X sort, which lives for one build only and so is gone when the builder runs again.
        test_support::ChangeGeneral(chart, 0, kGeneralFlagSortX);
        // This build has to come first: it scales and stores the axes that the builder relies on
        // when it runs alone afterwards.
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr) << "type " << c.type;
        EXPECT_EQ(chart.ElementsOf(int16_t(-kPartLine22)).size(), c.lines) << "type " << c.type;
        EXPECT_EQ(chart.ElementsOf(int16_t(-kPartLine66)).size(), c.highLow) << "type " << c.type;
        // Each series line in the pen colour of its own line record.
        for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartLine22))) {
            // The line record is read through GetFormat for the element's own series, so a line
            // drawn with another series' colour fails. A negative status is accepted here too.
            LineRec format{};
            EXPECT_LE(GetFormat(int16_t(-kPartLine22), e.series, 0, &format, sizeof format), 0);
            EXPECT_EQ(+e.attr.graphic.lineColor, +format.graphic.lineColor) << "type " << c.type;
        }
        // Taken as text now, because the rebuild below deletes this table.
        const std::string byScript = DataElements(chart);
        // Two empty texts would compare equal, so the script's build must have produced data
        // elements for the comparison to count.
        EXPECT_FALSE(byScript.empty()) << "type " << c.type;
        EXPECT_EQ(DataElementsByBuilder(chart, c.type), byScript) << "type " << c.type;
    }
}

TEST(ChartTypes2D, DataOnlyBuildersMakeOnlyTheDataParts)
{
    const std::vector<std::vector<SheetCell>> values = {{1.0, 2.0}, {3.0, 4.0}, {2.0, 1.0}};
    for (int16_t type : {1, 2, 3, 14, 17, 18, 72, 73}) {
        BuiltChart chart;
        chart.Prepare(type, values);
        test_support::ChangeGeneral(chart, kGeneralFlagDataOnly);
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr) << "type " << type;
        // Called for the table it leaves in the chart; the returned text is not needed. The parts
        // checked below are therefore the builder's, not the script's.
        DataElementsByBuilder(chart, type);
        for (int16_t id : PartIds(chart)) {
            const int16_t part = int16_t(std::abs(id));
            // Checks that nothing outside the list turns up, not that each listed part is there.
            // Error bars, part 105, are on the list, so the data-only flag by itself does not rule
            // them out.
            EXPECT_TRUE(part == kPartSymbol21 || part == kPartLine22 || part == kPartShowValues45
                        || part == kPartGraphicElement105 || (part >= 10 && part <= 15) || part == 66
                        || (part >= 23 && part <= 27) || part == 103 || part == 111 || part == 113)
                << "type " << type << ": data-only builds no part " << id;
        }
    }
}

TEST(ChartTypes2D, StackedBuildersNeverBuildErrorBars)
{
    const std::vector<std::vector<SheetCell>> values = {{1.0, 2.0}, {3.0, 4.0}, {2.0, 1.0}};
    for (int16_t type : {17, 18, 72, 73}) {
        BuiltChart chart;
        chart.Prepare(type, values);
        // Error bars are asked for outright, so their absence below comes from the stacked types
        // and not from a missing request.
        test_support::ChangeGeneral(chart, kGeneralFlagDataOnly | kGeneralFlagErrorBars);
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr) << "type " << type;
        DataElementsByBuilder(chart, type);
        // Looked for under both signs of the id, since an element may carry either.
        EXPECT_TRUE(chart.ElementsOf(int16_t(kPartGraphicElement105)).empty()) << "type " << type;
        EXPECT_TRUE(chart.ElementsOf(int16_t(-kPartGraphicElement105)).empty()) << "type " << type;
    }
}

TEST(ChartTypes2D, ALineChartWhoseOptionsCannotBeReadBuildsNothing)
{
    // Both builders run on a chart of type 3; they are called by name instead of through the
    // BuildFunctions table.
    for (ChartBuildProc builder : {BuildLineChart, BuildStepChart}) {
        BuiltChart chart;
        chart.Prepare(3, {{1.0}, {2.0}});
        theEHH = chart.table;
        // Without a format list every read fails with a positive status, the line options' first.
        const Handle list = theFormatList;
        // Taken away only for the call and put back before the last check, so the chart is cleaned
        // up with its own list in place.
        theFormatList = nullptr;
        EXPECT_GT(builder(), 0);
        theFormatList = list;
        // The failing read must come before the first element is added: the table has to be empty,
        // not partly built.
        EXPECT_TRUE(chart.Elements().empty());
    }
}

}  // namespace
