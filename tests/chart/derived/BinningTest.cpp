// BinningTest.cpp - the bins of histogram, Pareto and ogive charts computed from a chart's own slick: range
// bins in both edge modes, the open-ended bins, distinct values and their labels, pooled series, automatic
// edges stored back, the tick cap on manual edges, and the binned-data columns (Pareto order, shares,
// running sums, the distinct-value ogive).
#include "chart/derived/Binning.h"

#include "chart/derived/BinnedColumns.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "core/CellBlock.h"
#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::SheetCell;

BinInfoRec Bins(uint8_t flags, double first = 0, double last = 0, double width = 0, int16_t method = 2,
                uint8_t style = 0)
{
    BinInfoRec bins{};
    bins.binMethod = method;
    bins.binCount = 9;
    bins.lowEdge = first;
    bins.highEdge = last;
    bins.binWidth = width;
    bins.binFlags = flags;
    bins.labelSelection = style;
    return bins;
}

constexpr uint8_t kAutomatic = kBinAutoFirstEdge | kBinAutoLastEdge | kBinAutoWidth;

// Values of one series, one per category.
std::vector<std::vector<SheetCell>> OneSeries(const std::vector<double>& values)
{
    std::vector<std::vector<SheetCell>> rows;
    for (double v : values)
        rows.push_back({SheetCell(v)});
    return rows;
}

class BinningTest : public ::testing::Test {
protected:
    int16_t nextId = 4;

    void SetUp() override
    {
        // Open for this test only: a file left open would change what later tests' charts are made of.
        resFile = OpenApplicationResFile();
        ASSERT_GE(resFile, 0);
        UseResFile(resFile);
        ASSERT_EQ(MyFormatInit(), 0);
        SKeyInit();
    }
    void TearDown() override
    {
        FreeDerived();
        if (resFile >= 0)
            CloseResFile(resFile);
    }
    void FreeDerived()
    {
        if (derived.form)
            DisposeHandle(derived.form);
        if (derived.cells)
            DisposeHandle(derived.cells);
        derived = SlickRec{};
    }

    // Makes chart kId of the type over the values with the binning settings and runs the build up to the
    // first data pass; then the binning. Its status.
    OSErr Bin(int16_t type, const std::vector<std::vector<SheetCell>>& values, const BinInfoRec& bins,
              uint32_t ogive = 0, uint32_t pareto = 0)
    {
        const int16_t id = nextId++;   // a fresh chart each time
        charts.SetSeriesSheet(values);
        charts.AddDataChart(id, type, 0, int16_t(values[0].size()), int16_t(values.size()));
        charts.StorePart(id, kPartBinInfoRec, 0, &bins, sizeof bins);
        charts.StorePart(id, kPartOgiveOptions, 0, &ogive, sizeof ogive);
        charts.StorePart(id, kPartParetoOptions, 0, &pareto, sizeof pareto);
        EXPECT_EQ(charts.RunPass1(id), noErr);
        FreeDerived();
        return DoProcBinning(&derived);
    }

    SlickFormEntryRec Entry(int16_t id)
    {
        SlickFormEntryRec entry{};
        EXPECT_EQ(GetFormEntry(derived.form, id, &entry), noErr) << std::hex << id;
        return entry;
    }
    int16_t Header()
    {
        SlickHeaderRec header{};
        EXPECT_EQ(GetListItem(derived.form, 0, 1, &header, sizeof header), noErr);
        return header.seriesCount;
    }
    // The numbers of a form entry's cells.
    std::vector<double> Values(int16_t id)
    {
        const SlickFormEntryRec entry = Entry(id);
        std::vector<double> out;
        for (int16_t k = 0; k < entry.valueCount; ++k) {
            CellValueRec cell{};
            EXPECT_EQ(CellGet(derived.cells, &cell, int16_t(entry.firstRow + k), entry.firstColumn), noErr);
            out.push_back((cell.flags & kCellNumber) ? +cell.n.number : -999);
        }
        return out;
    }
    std::vector<std::string> Texts(int16_t id)
    {
        const SlickFormEntryRec entry = Entry(id);
        std::vector<std::string> out;
        for (int16_t k = 0; k < entry.valueCount; ++k) {
            CellValueRec cell{};
            const int16_t row = entry.runsAlongRow ? entry.firstRow : int16_t(entry.firstRow + k);
            const int16_t column = entry.runsAlongRow ? int16_t(entry.firstColumn + k) : entry.firstColumn;
            EXPECT_EQ(CellGet(derived.cells, &cell, row, column), noErr);
            out.push_back((cell.flags & kCellText) ? cell.text : "?");
        }
        return out;
    }
    BinInfoRec Stored()
    {
        BinInfoRec bins{};
        EXPECT_LE(GetFormat(kPartBinInfoRec, 0, 0, &bins, sizeof bins), 0);
        return bins;
    }

    int16_t resFile = -1;
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    SlickRec derived{};
};

TEST_F(BinningTest, ValuesOnAnEdgeCountIntoTheBinTheEdgeModeNames)
{
    const auto values = OneSeries({1, 2, 2, 3, 5});
    struct Case {
        uint8_t flags;
        std::vector<double> counts;
        SlickFormEntryRec entry;
    } cases[] = {
        {kBinKeepEndBins | kBinUpperEdgeInclusive, {3, 1, 1}, {0, 1, 1, 3}},
        {kBinKeepEndBins, {1, 3, 1}, {0, 1, 1, 3}},
        {kBinUpperEdgeInclusive, {1}, {0, 2, 1, 1}},   // the open-ended bins are left out
        {0, {3}, {0, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flags));
        ASSERT_EQ(Bin(kChartTypeHistogram, values, Bins(c.flags, 2, 4, 2)), noErr);
        const SlickFormEntryRec entry = Entry(0x1001);
        EXPECT_EQ(entry.firstRow, c.entry.firstRow);
        EXPECT_EQ(entry.firstColumn, 1);
        EXPECT_EQ(entry.valueCount, c.entry.valueCount);
        EXPECT_EQ(Values(0x1001), c.counts);
        EXPECT_EQ(Values(0x2000), (std::vector<double>{2, 4})) << "the edges label the categories";
        EXPECT_EQ(Header(), 1);
        FreeDerived();
    }
}

TEST_F(BinningTest, BinLabelsAndDistinctValues)
{
    struct Case {
        const char* name;
        std::vector<double> data;
        BinInfoRec bins;
        std::vector<double> counts;
        SlickFormEntryRec labelEntry;   // valueCount 0: no labels
        std::vector<std::string> labels;
    } cases[] = {
        {"ranges, every bin", {1, 2, 2, 3, 5}, Bins(kBinKeepEndBins | kBinLabelBins, 2, 4, 2), {1, 3, 1},
         {0, 1, 0, 3}, {"<2", "[2;4)", ">=4"}},
        {"ranges, inner bins", {1, 2, 2, 3, 5}, Bins(kBinLabelBins | kBinUpperEdgeInclusive, 2, 4, 2, 2, 1), {1},
         {0, 2, 0, 1}, {"3"}},   // style 1 is the midpoint
        {"distinct values", {1, 1, 2.5}, Bins(kBinLabelBins | kAutomatic, 0, 0, 0, 0), {2, 1}, {0, 1, 0, 2}, {"[1]", "[2.5]"}},
        {"distinct, style 1", {2.5, 1, 1}, Bins(kBinLabelBins | kAutomatic, 0, 0, 0, 0, 3), {2, 1}, {0, 1, 0, 2}, {"1", "2.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Bin(kChartTypeHistogram, OneSeries(c.data), c.bins), noErr);
        EXPECT_EQ(Values(0x1001), c.counts);
        const SlickFormEntryRec entry = Entry(0x2000);
        EXPECT_EQ(entry.firstRow, c.labelEntry.firstRow);
        EXPECT_EQ(entry.valueCount, c.labelEntry.valueCount);
        EXPECT_EQ(Texts(0x2000), c.labels);
    }
    // Distinct values without labels: no category labels at all.
    ASSERT_EQ(Bin(kChartTypeHistogram, OneSeries({1, 1, 2.5}), Bins(kAutomatic, 0, 0, 0, 0)), noErr);
    SlickFormEntryRec none;
    EXPECT_EQ(GetFormEntry(derived.form, 0x2000, &none), 2003);
}

TEST_F(BinningTest, SeriesArePooledAndAutomaticEdgesAreStoredBack)
{
    // Three series binned together as one.
    ASSERT_EQ(Bin(kChartTypeHistogram, {{1.0, 2.0, 5.0}, {2.0, 3.0, SheetCell("n/a")}, {SheetCell(), 4.0, 9.0}},
                  Bins(kBinKeepEndBins | kBinUpperEdgeInclusive, 2, 4, 2)),
              noErr);
    EXPECT_EQ(Values(0x1001), (std::vector<double>{3, 2, 2}));
    EXPECT_EQ(Header(), 1);

    // Automatic edges: the scaled range; an automatic last edge moves one width up unless values on an
    // edge count into the bin ending there.
    const auto values = OneSeries({1, 2, 2, 3, 5});
    const uint8_t automatic = kBinAutoFirstEdge | kBinAutoLastEdge | kBinAutoWidth | kBinKeepEndBins;
    ASSERT_EQ(Bin(kChartTypeHistogram, values, Bins(automatic | kBinUpperEdgeInclusive)), noErr);
    const BinInfoRec inclusive = Stored();
    EXPECT_GT(+inclusive.binWidth, 0);
    EXPECT_GE(+inclusive.highEdge, 5);
    EXPECT_LE(+inclusive.lowEdge, 1);
    EXPECT_EQ(Values(0x2000).back(), +inclusive.highEdge);
    ASSERT_EQ(Bin(kChartTypeHistogram, values, Bins(automatic)), noErr);
    const BinInfoRec exclusive = Stored();
    EXPECT_DOUBLE_EQ(+exclusive.highEdge, inclusive.highEdge + inclusive.binWidth);
    EXPECT_EQ(Values(0x2000).back(), +exclusive.highEdge);
    double total = 0;
    for (double count : Values(0x1001))
        total += count;
    EXPECT_EQ(total, 5) << "every value lies in a bin";
}

TEST_F(BinningTest, ManualEdgesPastTheTickCapFailWithTheEnginesStatus)
{
    const auto values = OneSeries({1, 2, 3});
    struct Case {
        BinInfoRec bins;
        OSErr status;
    } cases[] = {
        {Bins(kBinKeepEndBins, 0, 1e6, 1), kChartErrCannotScale},    // more intervals than an axis takes
        {Bins(kBinKeepEndBins, 0, 32767, 1), kChartErrTooManyTicks},  // more edges than a slick has rows
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bin(kChartTypeHistogram, values, c.bins), c.status);
        EXPECT_FALSE(derived.form);
        EXPECT_FALSE(derived.cells);
        EXPECT_EQ(+Stored().highEdge, +c.bins.highEdge) << "the settings are not written back";
    }
    // A manual width below the edges' distance within the cap still bins.
    EXPECT_EQ(Bin(kChartTypeHistogram, values, Bins(kBinKeepEndBins, 0, 30000, 1)), noErr);
    EXPECT_EQ(Entry(0x2000).valueCount, 30001);
}

TEST_F(BinningTest, ParetoOrderSharesAndRunningSums)
{
    ASSERT_EQ(Bin(kChartTypePareto, OneSeries({1}), Bins(kBinKeepEndBins, 2, 4, 2)), noErr);
    auto column = [](Handle cells, int16_t col, int16_t rows) {
        std::vector<std::string> out;
        for (int16_t r = 1; r <= rows; ++r) {
            CellValueRec cell{};
            CellGet(cells, &cell, r, col);
            out.push_back((cell.flags & kCellText) ? std::string(cell.text)
                                                   : (cell.flags & kCellNumber) ? std::to_string(cell.n.number)
                                                                                : std::string("-"));
        }
        return out;
    };
    auto put = [](Handle cells, int16_t row, int16_t col, SheetCell v) {
        CellValueRec cell{};
        if (v.kind == SheetCell::kText) {
            cell.flags = kCellText;
            std::strcpy(cell.text, v.text.c_str());
        } else {
            cell.flags = kCellNumber;
            cell.n.number = v.number;
        }
        ASSERT_EQ(CellBufferSet(cells, &cell, row, col), noErr);
    };
    auto n = [](double v) { return std::to_string(v); };

    // Pareto: counts 3, 7, 7, 1 of bins A to D; equal counts keep their bin order.
    struct ParetoCase {
        uint32_t options;
        bool reversedAxis;
        std::vector<std::string> labels;
    } paretoCases[] = {
        {0, false, {"B", "C", "A", "D"}},
        {kParetoAscending, false, {"D", "A", "B", "C"}},
        {kParetoAscending, true, {"B", "C", "A", "D"}},   // a reversed category axis flips the direction
    };
    for (const ParetoCase& c : paretoCases) {
        ASSERT_LE(SetFormat(kPartParetoOptions, 0, 0, &c.options, sizeof c.options), 0);
        AxisRec axis{};
        axis.flags = c.reversedAxis ? uint32_t(kAxisFlagReversed) : 0u;
        ASSERT_LE(SetFormat(-kPartAxis, 3, 0, &axis, sizeof axis), 0);
        Handle cells = CellNewHandle();
        const char* names[] = {"A", "B", "C", "D"};
        const double counts[] = {3, 7, 7, 1};
        for (int16_t k = 0; k < 4; ++k) {
            put(cells, int16_t(k + 1), 0, SheetCell(names[k]));
            put(cells, int16_t(k + 1), 1, SheetCell(counts[k]));
        }
        put(cells, 1, 3, SheetCell("kept"));
        ASSERT_EQ(ParetoSort(cells, 1, 4), noErr);
        EXPECT_EQ(column(cells, 0, 4), c.labels);
        EXPECT_EQ(column(cells, 2, 1), (std::vector<std::string>{"kept"})) << "later columns move left";
        DisposeHandle(cells);
    }
    const uint32_t none = 0;
    ASSERT_LE(SetFormat(kPartParetoOptions, 0, 0, &none, sizeof none), 0);

    // Running sums of 2, 3, 5, shifted one row down; reversed when exactly one of the axis and the option
    // asks for it.
    struct SumCase {
        uint32_t options;
        bool reversedAxis;
        std::vector<std::string> sums;
    } sumCases[] = {
        {0, false, {n(0), n(2), n(5), n(10)}},
        {kCumulativeReversed, false, {n(10), n(8), n(5), n(0)}},
        {0, true, {n(10), n(8), n(5), n(0)}},
        {kCumulativeReversed, true, {n(0), n(2), n(5), n(10)}},
    };
    for (const SumCase& c : sumCases) {
        AxisRec axis{};
        axis.flags = c.reversedAxis ? uint32_t(kAxisFlagReversed) : 0u;
        ASSERT_LE(SetFormat(-kPartAxis, 3, 0, &axis, sizeof axis), 0);
        Handle cells = CellNewHandle();
        put(cells, 1, 1, 2.0);
        put(cells, 2, 1, 3.0);
        put(cells, 3, 1, 5.0);
        ASSERT_EQ(RunningSum(cells, cells, 1, 2, &c.options), noErr);
        EXPECT_EQ(column(cells, 2, 4), c.sums);
        CellValueRec top{};
        EXPECT_EQ(CellGetIfThereIsOne(cells, &top, 0, 2) == noErr && top.flags, 0) << "row 0 is empty";
        DisposeHandle(cells);
    }

    Handle cells = CellNewHandle();
    put(cells, 1, 1, 1.0);
    put(cells, 2, 1, 1.0);
    put(cells, 3, 1, 2.0);
    ASSERT_EQ(SumToOne(cells, cells, 1, 1), noErr);
    EXPECT_EQ(column(cells, 1, 3), (std::vector<std::string>{n(0.25), n(0.25), n(0.5)}));
    DisposeHandle(cells);
}

TEST_F(BinningTest, OgivesAndCumulativeColumns)
{
    // The distinct-value ogive: at each value the number of values below it, then the grand total.
    ASSERT_EQ(Bin(kChartTypeOgive, OneSeries({4, 1, 2, 1}), Bins(kAutomatic, 0, 0, 0, 0)), noErr);
    EXPECT_EQ(Values(0x2000), (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(Values(0x1001), (std::vector<double>{0, 2, 3, 4}));
    EXPECT_EQ(Header(), 1);

    // Range bins of two series: each series its own running counts, and the series names.
    ASSERT_EQ(Bin(kChartTypeOgive, {{1.0, 5.0}, {3.0, 5.0}, {5.0, 5.0}},
                  Bins(kBinKeepEndBins | kBinUpperEdgeInclusive, 2, 4, 2)),
              noErr);
    EXPECT_EQ(Header(), 2);
    EXPECT_EQ(Values(0x1001), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(Values(0x1002), (std::vector<double>{0, 0, 0, 3}));
    EXPECT_EQ(Texts(0x4000), (std::vector<std::string>{"S1", "S2"}));

    // A histogram with a cumulative column and shares of the total.
    ASSERT_EQ(Bin(kChartTypeHistogram, OneSeries({1, 2, 2, 3, 5}),
                  Bins(kBinKeepEndBins | kBinUpperEdgeInclusive, 2, 4, 2), kCumulativeColumn | kBinSharesOfTotal),
              noErr);
    EXPECT_EQ(Values(0x1001), (std::vector<double>{0.6, 0.2, 0.2}));
    const SlickFormEntryRec sums = Entry(0x1301);
    EXPECT_EQ(sums.firstColumn, 2);
    EXPECT_EQ(sums.valueCount, 4);
    EXPECT_EQ(Values(0x1301), (std::vector<double>{0, 0.6, 0.8, 1.0}));
}

}  // namespace
