// BinnedChartsTest.cpp - histogram, Pareto and ogive charts: their default records, and what their builders
// make over a chart whose data are already bin counts (the binning request turned off, so the sheet plays
// the binned data).
#include "chart/types2d/BinnedCharts.h"

#include "chart/derived/DerivedData.h"
#include "chart/derived/ProcessData.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/support/ElementDump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;

template <typename Record>
Record DefaultOf(int16_t type, int16_t partId, int16_t series)
{
    Record record{};
    FormatRequestRec request{partId, series, 0, &record, int32_t(sizeof record), 0, 1, 0};
    EXPECT_EQ(DefaultParts[type](&request), noErr) << "type " << type << " part " << partId;
    return record;
}

// A new chart of the type over the counts, its binning request off; not built yet. With running sums, each
// count is paired with its running sum as the series' second value set, where the binning step leaves the
// cumulative column that histogram and Pareto lines draw.
void PrepareCounts(BuiltChart& chart, int16_t type, const std::vector<std::vector<SheetCell>>& counts,
                   bool runningSums = false)
{
    if (runningSums) {
        std::vector<std::vector<SheetCell>> pairs;
        double sum = 0;
        for (const auto& row : counts) {
            sum += row[0].number;
            pairs.push_back({row[0], sum});
        }
        test_support::PreparePairs(chart, type, type, pairs);
    } else {
        chart.Prepare(type, counts);
    }
    ProcessDataFormatRec none{};
    test_support::StoreBefore(chart, kPartProcessDataFormat, 0, none);
}

size_t Count(const BuiltChart& chart, int16_t partId)
{
    return chart.ElementsOf(partId).size();
}

TEST(BinnedCharts, DefaultRecordsOfTheThreeTypes)
{
    // Three categories counted.
    BuiltChart chart;
    chart.Prepare(kChartTypeHistogram, {{1.0}, {2.0}, {3.0}});
    theFormatList = chart.record.formatList;
    theNumCategories = 3;
    struct Case { int16_t type; uint32_t flags; };
    for (const Case& c : {Case{49, 0x3008}, Case{54, 0x3008}, Case{55, 0x1018}}) {
        theChartType = c.type;
        const GeneralRec general = DefaultOf<GeneralRec>(c.type, kPartGeneral, 0);
        EXPECT_EQ(general.chartType, c.type);
        EXPECT_EQ(+general.flags, c.flags) << c.type;
        EXPECT_EQ(+general.legendH.value, 0.0) << "nothing but the type and flags: " << c.type;
        EXPECT_EQ(+general.legendWidth, 0) << c.type;
        const ProcessDataFormatRec process = DefaultOf<ProcessDataFormatRec>(c.type, kPartProcessDataFormat, 0);
        EXPECT_EQ(process.kind, kProcessBinning);
        EXPECT_EQ(process.series, -1);
        EXPECT_EQ(+process.processFlags, 0u);
        // Part 309 for the type: the label-position bit set for histogram and Pareto, clear for the ogive.
        const BinInfoRec bins = DefaultOf<BinInfoRec>(c.type, kPartBinInfoRec, 0);
        EXPECT_EQ(bins.binMethod, 2);
        EXPECT_EQ(bins.binCount, 9);
        EXPECT_EQ(+bins.binFlags, c.type == 55 ? 0xF0 : 0xF4) << c.type;
    }
    for (int16_t type : {49, 54}) {
        theChartType = type;
        for (int16_t part : {72, 119}) {
            const BarPlacementRec placement = DefaultOf<BarPlacementRec>(type, part, 0);
            EXPECT_EQ(placement.barGap, 0);
            EXPECT_EQ(placement.categoryGap, 0) << "type " << type << " part " << part;
        }
        // Columns: the value form on axis 1, the category form on axis 3.
        EXPECT_EQ(DefaultOf<AxisRec>(type, -kPartAxis, 1).flags & kAxisFlagValue, uint32_t(kAxisFlagValue));
    }

    // Part 309 asked of another type: the automatic bits, label position left clear.
    theChartType = kChartTypeLine;
    const BinInfoRec other = DefaultOf<BinInfoRec>(kChartTypeLine, kPartBinInfoRec, 0);
    EXPECT_EQ(other.binMethod, 2);
    EXPECT_EQ(other.binCount, 9);
    EXPECT_EQ(+other.binFlags, 0xF0);

    theChartType = kChartTypeOgive;
    struct AxisCase { int16_t axis; uint32_t flags; double omega; int16_t axisNumber; };
    const AxisCase axes[] = {
        {1, 0x3C04, 10, 0},          // value form without its axis number
        {2, 0x3C04 | 0x100, 10, 0},  // an added value axis
        {3, 0x4060040, 3, 0},        // half-shifted categories, the category count
        {4, 0x4060140, 3, 0},
    };
    for (const AxisCase& a : axes) {
        const AxisRec axis = DefaultOf<AxisRec>(kChartTypeOgive, -kPartAxis, a.axis);
        EXPECT_EQ(+axis.flags, a.flags) << "axis " << a.axis;
        EXPECT_EQ(+axis.omega.value, a.omega) << "axis " << a.axis;
        EXPECT_EQ(axis.axisNumber, a.axisNumber) << "axis " << a.axis;
        EXPECT_EQ(axis.axisOn, 1);
        if (a.axis >= 3) {
            EXPECT_EQ(+axis.majorStep.value, 1.0);
            EXPECT_EQ(axis.minorCount, 2);
            EXPECT_EQ(axis.labelInterval, 1);
        }
    }
}

TEST(BinnedCharts, FormatProceduresMakeTheColumnAndLineParts)
{
    for (int16_t type : {49, 54, 55}) {
        BuiltChart chart;
        chart.Prepare(type, {{1.0}, {2.0}});
        theFormatList = NewListHandle(kListKindBS);
        ASSERT_TRUE(theFormatList);
        const DirtyRec dirty{};
        ASSERT_EQ(SetListItem(theFormatList, 0, kPartDirty, &dirty, sizeof dirty), noErr);
        EXPECT_EQ(FormatCharts[type](), noErr) << "type " << type;
        // Columns have bar placement 72; the ogive's line list has none.
        EXPECT_EQ(GetItemSize(theFormatList, 0, kPartBarPlacement72) == 4, type != 55) << "type " << type;
        EXPECT_NE(GetItemSize(theFormatList, 0, int16_t(-kPartAxis)), 0) << "type " << type;
        DisposeHandle(theFormatList);
        theFormatList = chart.record.formatList;
    }
}

TEST(BinnedCharts, HistogramsDrawBoxesThenTheirLines)
{
    const std::vector<std::vector<SheetCell>> counts = {{3.0}, {1.0}, {4.0}, {2.0}};
    struct Case { int16_t type; uint32_t ogiveOptions; bool switched; size_t lines; };
    const Case cases[] = {
        {49, 0x0, false, 0},   // lines only with the cumulative bit of the ogive options
        {49, 0x2, false, 1},
        {54, 0x2, false, 1},
        {54, 0x2, true, 1},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        PrepareCounts(chart, c.type, counts, true);
        test_support::StoreBefore(chart, kPartOgiveOptions, 0, c.ogiveOptions);
        // The frame steps are the column builder's own; the data alone shows the boxes and lines.
        test_support::ChangeGeneral(chart, kGeneralFlagDataOnly | (c.switched ? uint32_t(kGeneralFlagAxesSwitched) : 0u));
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr) << "type " << c.type;

        // The builder alone into a fresh table.
        (*chart.table)->polyList = EndPolyList();
        (*chart.table)->listsOwned = 1;
        DeleteATable(DocWindow{}, chart.table, 0);
        ASSERT_EQ(MakeNewElemTable(&chart.table, 0), 1);
        (*chart.table)->polyList = StartPolyList();
        theEHH = chart.table;
        ASSERT_EQ(BuildFunctions[c.type](), noErr) << "type " << c.type;

        const std::vector<ElementRec> boxes = chart.ElementsOf(int16_t(-kPartBox11));
        ASSERT_EQ(boxes.size(), 4u) << "type " << c.type << test_support::DumpElements(chart.table);
        EXPECT_EQ(Count(chart, int16_t(-kPartLine22)), c.lines) << "type " << c.type;
        // Bars when switched: each box is wider than tall only then (counts 3, 1, 4, 2 against 4 slots).
        const ElementRec& tallest = boxes[2];
        const int32_t w = tallest.defRect.right - tallest.defRect.left;
        const int32_t h = tallest.defRect.bottom - tallest.defRect.top;
        EXPECT_EQ(w > h, c.switched) << "type " << c.type;
        // The line comes after every box.
        if (c.lines) {
            int16_t lastBox = -1, line = -1, n = 0;
            for (const ElementRec& e : chart.Elements()) {
                if (e.partId == -kPartBox11)
                    lastBox = n;
                if (e.partId == -kPartLine22)
                    line = n;
                ++n;
            }
            EXPECT_GT(line, lastBox) << "type " << c.type;
        }
    }
}

TEST(BinnedCharts, AHistogramWhoseBoxesFailDrawsNoLine)
{
    BuiltChart chart;
    PrepareCounts(chart, kChartTypeHistogram, {{3.0}, {1.0}}, true);
    test_support::StoreBefore(chart, kPartOgiveOptions, 0, uint32_t(0x2));
    test_support::ChangeGeneral(chart, kGeneralFlagDataOnly);
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    (*chart.table)->polyList = EndPolyList();
    (*chart.table)->listsOwned = 1;
    DeleteATable(DocWindow{}, chart.table, 0);
    ASSERT_EQ(MakeNewElemTable(&chart.table, 0), 1);
    (*chart.table)->polyList = StartPolyList();
    theEHH = chart.table;
    // Without a format list the back's first read fails.
    const Handle list = theFormatList;
    theFormatList = nullptr;
    EXPECT_GT(BuildHistogramChart(), 0);
    theFormatList = list;
    EXPECT_EQ(Count(chart, int16_t(-kPartLine22)), 0u);
}

TEST(BinnedCharts, TheOgiveHalfShiftsItsBinAxisAsTheBinningSays)
{
    struct Case { uint8_t binFlags; bool switched; int16_t axis; bool shifted; };
    const Case cases[] = {
        {0xF4, false, 3, true},
        {0xF0, false, 3, false},   // the ogive's own default: labels on the edges
        {0xF4, true, 1, true},
        {0xF0, true, 1, false},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        PrepareCounts(chart, kChartTypeOgive, {{1.0}, {3.0}, {6.0}});
        BinInfoRec bins{};
        GetDefaultBinningOptions(&bins, kChartTypeOgive);
        bins.binFlags = c.binFlags;
        test_support::StoreBefore(chart, kPartBinInfoRec, 0, bins);
        test_support::ChangeGeneral(chart, kGeneralFlagDataOnly | (c.switched ? uint32_t(kGeneralFlagAxesSwitched) : 0u));
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
        theEHH = chart.table;
        // Flip the stored flag the wrong way first: the builder must set it from the binning record.
        AxisRec axis = test_support::BuiltAxis(c.axis);
        axis.flags ^= c.shifted ? 0u : uint32_t(kAxisFlagLabelHalfShift);
        axis.flags &= c.shifted ? ~uint32_t(kAxisFlagLabelHalfShift) : ~uint32_t(0);
        ASSERT_EQ(SetFormat(int16_t(-kPartAxis), c.axis, 0, &axis, sizeof axis), noErr);
        EXPECT_EQ(BuildOgiveChart(), noErr);
        const AxisRec after = test_support::BuiltAxis(c.axis);
        EXPECT_EQ((after.flags & kAxisFlagLabelHalfShift) != 0, c.shifted) << "axis " << c.axis;
        EXPECT_FALSE(chart.ElementsOf(int16_t(-kPartLine22)).empty());
    }
}

}  // namespace
