// SymbolsTest.cpp - data-point symbols and shown values in whole builds: one symbol set per series and
// sub-series, where the points sit, which points get none, and value labels placed against their points.
#include "chart/engine/Symbols.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "core/CellFormat.h"
#include "core/SparseList.h"
#include "drawing/elements/FastSymbols.h"
#include "chart/engine/ColourRamps.h"
#include "chart/threed/Globals3d.h"
#include "tests/chart/engine/AxisChart.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/support/FixedAdvanceFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;

struct Centre {
    int16_t partId;
    int16_t series;
    int16_t point;
    LargePointRec at;
};

// The symbols of a symbol-set element: part id, series, point and centre of each.
std::vector<Centre> Symbols(const ElementRec& set)
{
    std::vector<Centre> out;
    if (!set.data)
        return out;
    // The data is a 4-byte header followed by 16-byte records: four 16-bit words, the first of
    // them not used here, then the point at offset 8. Three symbols take 52 bytes and are read at
    // 4, 20 and 36. The fields are copied out with memcpy, which asks nothing of their alignment.
    const int32_t size = GetHandleSize(set.data);
    for (int32_t at = 4; at + 16 <= size; at += 16) {
        int16_t words[4];
        std::memcpy(words, *set.data + at, sizeof words);
        LargePointRec p;
        std::memcpy(&p, *set.data + at + 8, sizeof p);
        out.push_back({words[1], words[2], words[3], p});
    }
    return out;
}

// Reads the axis as the build left it, scale and mapping included, so it must be called after the
// build whose positions are compared. Any result up to 0 counts as success; only a positive one is
// a failure.
AxisRec StoredAxis(int16_t axis)
{
    AxisRec record{};
    EXPECT_LE(GetFormat(int16_t(-kPartAxis), axis, 0, &record, sizeof record), 0);
    record.axisNumber = axis;
    return record;
}

// Stores a record into the new chart's format list before it is built.
template <typename T>
void StoreBefore(BuiltChart& chart, int16_t partId, int16_t series, const T& record)
{
    Handle list = chart.record.formatList;
    // A positive part id is a record directly at the top of the list. A negative one names a
    // sublist with one record per series, which has to exist before a record can go into it.
    if (partId > 0) {
        ASSERT_EQ(SetListItem(list, 0, partId, &record, sizeof record), noErr);
        return;
    }
    if (GetItemOffset(list, 0, partId) == 0) {
        ASSERT_NE(NewListItem(list, 0, kListKindBS, partId), 0);
    }
    // The offset is looked up again, because the sublist may only just have been made.
    ASSERT_EQ(SetListItem(list, GetItemOffset(list, 0, partId), series, &record, sizeof record), noErr);
}

// Reads the general record, adds the flags and writes it back, so that the flags set by Prepare
// stay. It therefore has to come after Prepare and before the build.
void AddGeneralFlags(BuiltChart& chart, uint32_t flags)
{
    GeneralRec general{};
    ASSERT_EQ(GetListItem(chart.record.formatList, 0, 1, &general, sizeof general), noErr);
    general.flags |= flags;
    StoreBefore(chart, 1, 0, general);
}

// A chart of one series whose value sets lie in the sheet's columns 1 (values), 2 (second values) and 3
// (third values), as high-low and range charts gather them. The chart is made as a line chart (the types
// without a format procedure of their own cannot be made new yet) and then given the type, whose script
// builds it.
OSErr BuildMultiValue(BuiltChart& chart, int16_t type, const std::vector<std::vector<SheetCell>>& columns)
{
    chart.Prepare(kChartTypeLine, columns);
    const int16_t sheet = chart.book.Sheet(0).id;
    const int16_t categories = int16_t(columns.size());
    Handle gather = chart.book.Book().gatherList;
    const int32_t entry = GetItemOffset(gather, 0, int16_t(-BuiltChart::kId));
    int16_t header[9];
    EXPECT_EQ(GetListItem(gather, entry, 1, header, sizeof header), noErr);
    // Prepare laid out every column as a series of its own. These two words are set to 1 for the
    // single series, and the further columns are then attached to it as second and third values.
    header[0] = header[8] = 1;
    EXPECT_EQ(SetListItem(gather, entry, 1, header, sizeof header), noErr);
    const int16_t kinds[2] = {kDataKindX, kDataKindZ};
    // The first column is already the series' values, so k = 0 attaches column 2 and k = 1 column
    // 3. With three categories the range for k = 1 covers rows 1 to 3 of column 3.
    for (size_t k = 0; k + 1 < columns[0].size(); ++k) {
        const int16_t column = int16_t(k + 2);
        const int16_t range[7] = {1, sheet, 0, 1, column, categories, column};
        EXPECT_EQ(SetListItem(gather, entry, int16_t(kinds[k] + 1), range, sizeof range), noErr);
    }
    AddGeneralFlags(chart, columns[0].size() > 2 ? kGeneralFlagHasX | kGeneralFlagHasZ : kGeneralFlagHasX);
    // The record is read again after the flags were added; storing an older copy with the new type
    // would lose them.
    GeneralRec general{};
    EXPECT_EQ(+GetListItem(chart.record.formatList, 0, 1, &general, sizeof general), noErr);
    general.chartType = type;
    StoreBefore(chart, 1, 0, general);
    return MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table);
}

TEST(BuildSymbols, LineChartPointsSitInTheMiddleOfTheirCategories)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(3, {{3.2, -1.5}, {5.5, 2.25}, {9.7, 4}, {SheetCell(), 6.5}}), noErr);
    const std::vector<ElementRec> sets = chart.ElementsOf(int16_t(-kPartSymbol21));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(+sets[0].type, kDrawingTypeFSymbol);
    EXPECT_EQ(+sets[0].series, 1);
    EXPECT_EQ(+sets[1].series, 2);
    // Series 1 has no value in category 4, so its set holds three symbols, 52 bytes, against 68
    // for series 2.
    EXPECT_EQ(GetHandleSize(sets[0].data), 4 + 16 * 3) << "the empty cell has no symbol";
    EXPECT_EQ(GetHandleSize(sets[1].data), 4 + 16 * 4);

    const AxisRec axis1 = StoredAxis(1), axis3 = StoredAxis(3);
    // The second series is used because it has a value in every category, so the entry at c - 1 is
    // the symbol of point c.
    const std::vector<Centre> second = Symbols(sets[1]);
    const double values[4] = {-1.5, 2.25, 4, 6.5};
    for (int16_t c = 1; c <= 4; ++c) {
        EXPECT_EQ(+second[c - 1].point, c);
        // Category c covers c - 1 to c on axis 3, so its middle is c - 0.5: category 1 sits at 0.5
        // and category 4 at 3.5.
        EXPECT_EQ(+second[c - 1].at.h, LargeOf(c - 0.5, &axis3)) << c;
        EXPECT_EQ(+second[c - 1].at.v, LargeOf(values[c - 1], &axis1)) << c;
    }
}

TEST(BuildSymbols, CategoriesOnTheTicksSitOnTheTicks)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(3, {{1}, {2}, {3}}), noErr);
    AxisRec axis3 = StoredAxis(3);
    // With this flag category c sits at c - 1, so three categories lie at 0, 1 and 2 instead of
    // 0.5, 1.5 and 2.5. The axis record exists only after a first build, hence the change and the
    // rebuild.
    axis3.flags |= kAxisFlagOnTicks;
    ASSERT_EQ(SetFormat(int16_t(-kPartAxis), 3, 0, &axis3, sizeof axis3), noErr);
    ASSERT_EQ(chart.Rebuild(), noErr);
    const std::vector<ElementRec> sets = chart.ElementsOf(int16_t(-kPartSymbol21));
    ASSERT_EQ(sets.size(), 1u);
    // Read again after the rebuild, since the record fetched before it has the old mapping.
    const AxisRec mapped = StoredAxis(3);
    const std::vector<Centre> points = Symbols(sets[0]);
    ASSERT_EQ(points.size(), 3u);
    for (int16_t c = 1; c <= 3; ++c)
        EXPECT_EQ(+points[c - 1].at.h, LargeOf(c - 1.0, &mapped)) << c;
}

TEST(BuildSymbols, HighLowAndRangeChartsDrawASetPerValueSet)
{
    struct Case { int16_t type; std::vector<std::vector<SheetCell>> columns; std::vector<int16_t> parts; };
    // Two value columns give two sets and three give three, each under its own part id. The parts
    // are compared as an ordered list, so the order in which the sets are drawn is checked too.
    const Case cases[] = {
        {10, {{8, 2}, {9, 3}, {7, 1}}, {-64, -65}},
        {20, {{8, 2, 5}, {9, 3, 6}, {7, 1, 4}}, {-64, -65, -21}},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        ASSERT_EQ(BuildMultiValue(chart, c.type, c.columns), noErr) << c.type;
        std::vector<int16_t> parts;
        for (const ElementRec& e : chart.Elements()) {
            if (e.type == kDrawingTypeFSymbol) {
                parts.push_back(e.partId);
                EXPECT_EQ(Symbols(e).size(), 3u) << c.type << " part " << e.partId;
            }
        }
        EXPECT_EQ(parts, c.parts) << c.type;
        const AxisRec axis1 = StoredAxis(1);
        const std::vector<ElementRec> lows = chart.ElementsOf(-65);
        ASSERT_EQ(lows.size(), 1u);
        // The lows come from the second column, whose value in category 1 is 2.
        EXPECT_EQ(+Symbols(lows[0])[0].at.v, LargeOf(2, &axis1)) << "the low of category 1";
    }
}

TEST(BuildSymbols, PointsInAnAxisBreakAreClipped)
{
    // 20 points, two of them inside the break of axis 1 (12 to 13.5 on an axis scaled to 14): the lower
    // segment's set holds the other 18, the upper segment's set none (and is not kept).
    std::vector<std::vector<SheetCell>> values;
    // Points 5 and 11 get 13, inside the break. The others run from 1 to 10 (point 9 gives 1 + 9 =
    // 10, point 10 gives 1), so all of them lie below it.
    for (int c = 1; c <= 20; ++c)
        values.push_back({c == 5 || c == 11 ? 13.0 : 1.0 + (c % 10)});
    BuiltChart chart;
    chart.Prepare(kChartTypeLine, values);
    AxisRec axis1{};
    ASSERT_EQ(GetListItem(chart.record.formatList, GetItemOffset(chart.record.formatList, 0, int16_t(-kPartAxis)), 1,
                          &axis1, sizeof axis1),
              noErr);
    // The break count in the axis record and the break record itself belong together, and both
    // must be in the list before the chart is built.
    axis1.breakCount = 1;
    StoreBefore(chart, int16_t(-kPartAxis), 1, axis1);
    AxisBreakRec axisBreak = test_support::MakeBreak(12, 13.5);
    StoreBefore(chart, int16_t(-kPartAxisBreak), 1, axisBreak);
    ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
    const std::vector<ElementRec> sets = chart.ElementsOf(int16_t(-kPartSymbol21));
    ASSERT_EQ(sets.size(), 1u);
    // 4 + 16 * 18 = 292 bytes, that is 18 symbols. The size is given as a number so that a clipped
    // point still taking up room in the set would show.
    EXPECT_EQ(GetHandleSize(sets[0].data), 292);
    for (const Centre& point : Symbols(sets[0]))
        EXPECT_TRUE(point.point != 5 && point.point != 11) << point.point;
}

TEST(BuildSymbols, NoSymbolCodeOrSymbolsOffDrawNothing)
{
    {
        BuiltChart chart;
        chart.Prepare(3, {{1}, {2}});
        SymbolRec none{};
        none.text.labelTextId = -1;   // the symbol code; the number format (0 here) says nothing of it
        StoreBefore(chart, int16_t(-kPartSymbol21), 1, none);
        ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
        EXPECT_TRUE(chart.ElementsOf(int16_t(-kPartSymbol21)).empty()) << "an empty set is not kept";
    }
    {
        BuiltChart chart;
        chart.Prepare(3, {{1}, {2}});
        // Here the symbol record is left alone and a flag in the general record turns symbols off
        // for the whole chart.
        AddGeneralFlags(chart, kGeneralFlagNoSymbols);
        ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
        EXPECT_TRUE(chart.ElementsOf(int16_t(-kPartSymbol21)).empty());
    }
}

// A series reads its symbol record once unless it keeps per-point exceptions: a point recoloured on its own
// marks its series' set as holding symbols of differing attributes, and only that series'.
TEST(BuildSymbols, APointsOwnSymbolAttributesReachItsSetAndNoOtherSeries)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(3, {{1, 4}, {2, 5}, {3, 6}}), noErr);
    // Reads the flag from each set's 4-byte header, one entry per series in drawing order.
    auto differs = [&] {
        std::vector<bool> out;
        for (const ElementRec& set : chart.ElementsOf(int16_t(-kPartSymbol21))) {
            uint32_t header = 0;
            EXPECT_GE(GetHandleSize(set.data), 4);
            std::memcpy(&header, *set.data, sizeof header);
            out.push_back((header & kFastSymbolsDiffer) != 0);
        }
        return out;
    };
    EXPECT_EQ(differs(), (std::vector<bool>{false, false}));

    ElementRec point{};
    point.partId = int16_t(-kPartSymbol21);
    point.series = 1;
    point.category = 2;
    point.attr.text.color = 7;
    // The series' own record is set up first, and SetXFormat then keeps the new colour for point 2
    // of series 1 as an exception to it.
    ASSERT_EQ(InitPartFormat(point.partId, 1, 0, int32_t(sizeof(SymbolRec))), noErr);
    ASSERT_EQ(SetXFormat(&point, kAttrIsText | kAttrTextColor, 1), noErr);
    SymbolRec read{};
    // Checks that the exception can be read back before the rebuild, so a failure to store it is
    // not mistaken for one in building the symbols.
    ASSERT_LE(GetFormat(point.partId, 1, 2, &read, sizeof read), 0);
    ASSERT_EQ(+read.text.color, 7);
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_EQ(differs(), (std::vector<bool>{true, false}));
    const std::vector<ElementRec> sets = chart.ElementsOf(int16_t(-kPartSymbol21));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(Symbols(sets[0]).size(), 3u);
    EXPECT_EQ(Symbols(sets[1]).size(), 3u);
}

// Value labels of a line chart, chart-wide record at the given position, in the 12-point test font.
struct ValueLabels {
    // All records and flags are stored between Prepare and MakeNewChart, since the build reads
    // them once. The third category is empty on purpose. The result is kept in status for the test
    // to check, because a constructor cannot return it.
    explicit ValueLabels(uint8_t position, uint8_t content = 1)
    {
        chart.Prepare(3, {{2.5}, {5}, {SheetCell()}, {7.5}});
        AddGeneralFlags(chart, kGeneralFlagShowValues);
        ShowValuesRec labels{};
        labels.text = FixedAdvanceText(12);
        labels.position = position;
        labels.content = content;
        labels.flags = 0x1;
        labels.rotation = 1;
        StoreBefore(chart, kPartSymbolLabels, 0, labels);
        // The series record is a copy of the chart-wide one that differs only in its number
        // format, fixed with one decimal, so the first value reads 2.5.
        ShowValuesRec point = labels;
        point.text.numberFormat = int16_t((kNumStyleFixed << 8) | 1);
        StoreBefore(chart, int16_t(-kPartShowValues45), 1, point);
        // Showing values turns the chart script's value step on, as the options dialog does.
        EXPECT_EQ(SaveScriptItem(kGeneralFlagShowValues, kGeneralFlagShowValues, kChartTypeLine, 0, nullptr,
                                 kScriptOpValues),
                  noErr);
        status = MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table);
    }
    std::vector<ElementRec> Labels() { return chart.ElementsOf(int16_t(-kPartShowValues45)); }
    BuiltChart chart;
    OSErr status = -1;
};

TEST(BuildValues, PositionTwoSitsCentredTwoPointsAboveItsPoint)
{
    ValueLabels values(2);
    ASSERT_EQ(values.status, noErr);
    const std::vector<ElementRec> labels = values.Labels();
    ASSERT_EQ(labels.size(), 3u) << "no label for the empty cell";
    const AxisRec axis1 = StoredAxis(1), axis3 = StoredAxis(3);
    const double v[3] = {2.5, 5, 7.5};
    // Category 3 is empty, so the third label belongs to category 4; the labels follow the points
    // that have values, not the categories.
    const int16_t c[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        const ElementRec& e = labels[i];
        EXPECT_EQ(+e.type, kDrawingTypeLabel);
        EXPECT_EQ(+e.category, c[i]);
        EXPECT_EQ(+e.defRect.bottom, LargeOf(v[i], &axis1) - 512) << i;
        // The label's width is an odd number of units, 4609, so its middle falls on a half unit
        // and a tolerance of 1 is needed.
        EXPECT_NEAR((e.defRect.left + e.defRect.right) / 2.0, LargeOf(c[i] - 0.5, &axis3), 1) << i;
        // Three characters of 6 points at 256 units each, plus one unit: 4609. The code that
        // follows the value in the text adds no width.
        EXPECT_EQ(+e.defRect.right - e.defRect.left, 3 * 6 * 256 + 1) << "\"2.5\"; its baseline code draws nothing";
    }
}

TEST(BuildValues, CentredAndFloatingLabels)
{
    {
        ValueLabels values(6);
        ASSERT_EQ(values.status, noErr);
        const AxisRec axis1 = StoredAxis(1);
        const ElementRec e = values.Labels().at(0);
        EXPECT_NEAR((e.defRect.top + e.defRect.bottom) / 2.0, LargeOf(2.5, &axis1), 2) << "centred on the point";
    }
    {
        ValueLabels values(20);
        ASSERT_EQ(values.status, noErr);
        const ElementRec e = values.Labels().at(0);
        // Position 20 also changes the element's type, and its rectangle is the fixed box around
        // the point, not the size of the text.
        EXPECT_EQ(+e.type, kDrawingTypeValueLabel);
        EXPECT_EQ(+e.defRect.bottom - e.defRect.top, 1024) << "the 4-point box";
    }
    {
        ValueLabels values(1);
        ASSERT_EQ(values.status, noErr);
        EXPECT_TRUE(values.Labels().empty()) << "position 1 shows no values";
    }
}

TEST(BuildValues, DraggedLabelsKeepTheirOffsetUntilTheChartAsksForAReset)
{
    ValueLabels values(2);
    ASSERT_EQ(values.status, noErr);
    // Entry 1 is the label of category 2, the same point that is dragged below.
    const int32_t placed = values.Labels().at(1).defRect.top;
    ElementRec dragged{};
    dragged.partId = int16_t(-kPartShowValues45);
    dragged.series = 1;
    dragged.category = 2;
    // The first field of the point is the vertical one: 2560 units move the label 10 points down,
    // and the offset is kept for this point alone.
    ASSERT_EQ(SetXOffset(&dragged, LargePointRec{2560, 0}, 1), noErr);
    ASSERT_EQ(values.chart.Rebuild(), noErr);
    EXPECT_EQ(+values.Labels().at(1).defRect.top, placed + 2560) << "the point's offset is applied";

    ShowValuesRec chartWide{};
    ASSERT_LE(GetFormat(kPartSymbolLabels, 0, 0, &chartWide, sizeof chartWide), 0);
    // Flag 0x4 in the chart-wide record asks the next build to drop the offsets. That build also
    // clears the flag, so labels dragged later are not reset again.
    chartWide.flags |= 0x4;
    ASSERT_LE(SetFormat(kPartSymbolLabels, 0, 0, &chartWide, sizeof chartWide), 0);
    ASSERT_EQ(values.chart.Rebuild(), noErr);
    EXPECT_EQ(+values.Labels().at(1).defRect.top, placed) << "reset";
    ASSERT_LE(GetFormat(kPartSymbolLabels, 0, 0, &chartWide, sizeof chartWide), 0);
    EXPECT_EQ(chartWide.flags & 0x4, 0u) << "the request is done";
    ShowValuesRec point{};
    ASSERT_LE(GetFormat(int16_t(-kPartShowValues45), 1, 2, &point, sizeof point), 0);
    EXPECT_EQ(+point.vOffset, 0) << "the exception's offset is cleared where it is kept";
    // With the request gone, a further build would apply the offset once more if it had only been
    // skipped and not removed from the point's record.
    ASSERT_EQ(values.chart.Rebuild(), noErr);
    EXPECT_EQ(+values.Labels().at(1).defRect.top, placed) << "and stays cleared";
    ShowValuesRec series{};
    ASSERT_LE(GetFormat(int16_t(-kPartShowValues45), 1, 0, &series, sizeof series), 0);
    // The reset touches the offsets only; the number format stored for the series must survive it.
    EXPECT_EQ(+series.text.numberFormat, int16_t((kNumStyleFixed << 8) | 1)) << "the series record is kept";
}

// An intensity-scatter point on an axis-5 tick list of 10, 20, 30, 40: its band from z, coloured by the ramp.
// Bands 2 to 4 hold the values between the levels, the top level included; band 1 lies below, 5 above.
TEST(CalcSymbolIntensity, EachZTakesTheBandBetweenItsLevelsAndTheTopLevelTheLast)
{
    test_support::AxisChart chart(kGeneralFlagScatter, kChartTypeIntensityScatter);
    ContourRampRec ramp{};
    ramp.primaryFill = 10;
    ramp.primaryBack = 50;
    ramp.colourBelow = 3;
    ramp.colourAbove = 4;
    chart.Store(kPartContourRamp, 0, ramp);
    // A tick list item is a 16-bit count followed directly by that many entries, without padding,
    // so it is put together as bytes.
    std::vector<uint8_t> bytes(2 + 4 * sizeof(TickEntryRec));
    const uint16_t n = 4;
    std::memcpy(bytes.data(), &n, 2);
    for (int i = 0; i < 4; ++i) {
        TickEntryRec tick{};
        tick.value.value = 10.0 * (i + 1);
        tick.kind = 1;
        std::memcpy(bytes.data() + 2 + i * sizeof tick, &tick, sizeof tick);
    }
    theTickList = NewListHandle(kListKindBS);
    // The item number is the axis number, so the levels 10 to 40 are filed under axis 5.
    ASSERT_EQ(SetListItem(theTickList, 0, 5, bytes.data(), int32_t(bytes.size())), noErr);
    AxisZ.alpha.value = 10;
    AxisZ.omega.value = 40;

    // The symbol's colour, its blend's end colour and its step.
    using Shade = std::tuple<int, int, int>;
    // Starts from a new pass record each time, so no colour is left over from the previous z. The
    // z value goes into the third cursor, and the range 10 to 40 is given to the pass's own axis
    // as well as to the global one.
    auto shadeOf = [&](double z) {
        SymbolPassRec pass{};
        InitSubSeries(&pass);
        pass.series = 1;
        pass.category = 1;
        pass.firstPoint = 1;
        pass.symbolSet = -1;
        pass.axis5.alpha.value = 10;
        pass.axis5.omega.value = 40;
        pass.cursors[2].raw = z;
        EXPECT_EQ(CalcSymbolIntensity(&pass), noErr);
        // Four levels enclose three bands; the two outer bands for values below and above are not
        // counted.
        EXPECT_EQ(nRampUnits, 3);
        const TextElement& t = pass.symbol.text;
        return Shade{t.color, t.option3, t.option1};
    };
    // The expected colours come from SetupRampFormat with the band given outright, so the cases
    // check which band a z falls into and not the ramp's colour values.
    auto band = [&](int16_t b) {
        GraphicElement graphic{};
        RampStateRec state{};
        SetupRampFormat(kPartSymbol21, &graphic, &ramp, b, &state, 1);
        return Shade{graphic.fillColor, graphic.fillBackColor, graphic.shadeLevel};
    };
    struct Case { double z; int16_t band; };
    // A level belongs to the band above it, so 20 gives band 3 while 19.9 still gives 2. The top
    // level is the exception: 40 stays in band 4, and only 40.5 reaches 5. Anything under 10 falls
    // into band 1.
    const Case cases[] = {{10, 2}, {19.9, 2}, {20, 3}, {35, 4}, {40, 4}, {40.5, 5}, {9.5, 1}, {-3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(shadeOf(c.z), band(c.band)) << "z " << c.z << " band " << c.band;
    // The bands must differ in colour, or the comparisons above would pass for a wrong band as
    // well.
    EXPECT_NE(band(2), band(4));
    EXPECT_NE(band(4), band(5));
    shadeOf(std::nan(""));   // an unusable z leaves the colour as stored, no crash
    // AxisZ is global, so it is put back to an empty record for the tests that run afterwards.
    AxisZ = AxisRec{};
}

}  // namespace
