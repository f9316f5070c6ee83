// QCStatisticsTest.cpp - the derived data of quality-control charts: X-bar and R/S lines from subgroup
// ranges or deviations, p/np and u/c lines from sizes and counts, the flags the computation sets, the lines
// written back into the options, and the slick the chart types read.
#include "chart/derived/QCStatistics.h"

#include "chart/derived/DerivedData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "core/CellBlock.h"
#include "core/KeywordTables.h"
#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/resources/StringResources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using test_support::SheetCell;
using Rows = std::vector<std::vector<SheetCell>>;

// The options the quality-control chart types start with: every line shown, computed and positive.
QCOptionsRec DefaultOptions(uint32_t extraFlags = 0)
{
    QCOptionsRec options{};
    options.qcFlags = 0xE00 | extraFlags;
    options.reserved = 1024;
    const double multipliers[kQCLineCount] = {3, 2, 2, 2, 3};
    for (int line = 0; line < kQCLineCount; ++line) {
        options.lines[line].lineFlags = 0xF;
        options.lines[line].lineMultiplier = multipliers[line];
    }
    return options;
}

// Five subgroups of four values, each with mean 10 and range 2.
Rows FiveSubgroupsOfFour()
{
    return {{9.0, 11.0, 10.0, 10.0},
            {9.0, 9.5, 10.5, 11.0},
            {9.5, 9.0, 11.0, 10.5},
            {10.0, 9.0, 11.0, 10.0},
            {11.0, 10.0, 9.0, 10.0}};
}

class QCStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Open for this test only: a file left open would change what later tests' charts are made of.
        resFile = OpenApplicationResFile();
        ASSERT_GE(resFile, 0);
        UseResFile(resFile);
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

    // Chart of the type over the rows (rows[category - 1][series - 1]) with the options stored; the build
    // up to the first data pass, then the statistics. Their status.
    OSErr Compute(int16_t type, const Rows& rows, const QCOptionsRec& options)
    {
        const int16_t id = nextId++;
        charts.SetSeriesSheet(rows);
        charts.AddDataChart(id, type, 0, int16_t(rows[0].size()), int16_t(rows.size()));
        charts.StorePart(id, kPartQCOptions, 0, &options, sizeof options);
        EXPECT_EQ(charts.RunPass1(id), noErr);
        FreeDerived();
        return DoProcQC(&derived);
    }
    QCOptionsRec Stored()
    {
        QCOptionsRec options{};
        EXPECT_LE(GetFormat(kPartQCOptions, 0, 0, &options, sizeof options), 0);
        return options;
    }
    // Cell (row, column) of the derived cells: its number, NaN when it holds none.
    double At(int16_t row, int16_t column)
    {
        CellValueRec cell{};
        if (CellGetIfThereIsOne(derived.cells, &cell, row, column) != noErr || !(cell.flags & kCellNumber))
            return std::nan("");
        return cell.n.number;
    }
    std::string Text(int16_t row, int16_t column)
    {
        CellValueRec cell{};
        if (CellGetIfThereIsOne(derived.cells, &cell, row, column) != noErr || !(cell.flags & kCellText))
            return "-";
        return cell.text;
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
    static std::string LineName(int16_t line)
    {
        Str255 name;
        GetIndString(name, kQCLineNamesList, int16_t(line + 1));
        ConvertToUTF8String(name);
        return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
    }

    int16_t resFile = -1;
    int16_t nextId = 4;
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    SlickRec derived{};
};

TEST_F(QCStatisticsTest, XBarLinesOfFiveSubgroupsOfFour)
{
    ASSERT_EQ(Compute(kChartTypeQCXBar, FiveSubgroupsOfFour(), DefaultOptions()), noErr);
    // Upper line 1 at 10 + A2 x R-bar = 10 + 0.729 x 2; the 2-sigma lines at two thirds of that distance.
    const double limits[kQCLineCount] = {11.458, 10 + 2 * 1.458 / 3, 10, 10 - 2 * 1.458 / 3, 8.542};
    for (int16_t k = 1; k <= 5; ++k) {
        EXPECT_EQ(Text(k, 0), "C" + std::to_string(k));
        EXPECT_EQ(At(k, 1), 4);
        EXPECT_DOUBLE_EQ(At(k, 2), 10);
        EXPECT_DOUBLE_EQ(At(k, 3), 2);
        for (int16_t line = 0; line < kQCLineCount; ++line)
            EXPECT_NEAR(At(k, int16_t(4 + line)), limits[line], 1e-9) << k << " line " << line;
    }
    const QCOptionsRec stored = Stored();
    for (int16_t line = 0; line < kQCLineCount; ++line) {
        const double value = stored.lines[line].lineValue;
        EXPECT_NEAR(value, limits[line], 1e-9) << line;
    }
    EXPECT_EQ(stored.qcFlags & (kQCStatisticsSet | kQCRangesPossible), kQCStatisticsSet | kQCRangesPossible);
    EXPECT_TRUE(stored.lines[kQCCentreLine].lineFlags & kQCCentreComputed);

    // The statistic is series 1, each line the next; the names along row 0 from column 2.
    EXPECT_EQ(Header(), 6);
    EXPECT_EQ(Entry(0x1001).firstColumn, 2);
    EXPECT_EQ(Entry(0x1001).valueCount, 5);
    for (int16_t line = 0; line < kQCLineCount; ++line) {
        EXPECT_EQ(Entry(int16_t(0x1002 + line)).firstColumn, 4 + line);
        if (!LineName(line).empty()) {
            EXPECT_EQ(Text(0, int16_t(3 + line)), LineName(line));
        }
    }
    const SlickFormEntryRec names = Entry(0x4000);
    EXPECT_EQ(names.runsAlongRow, 1);
    EXPECT_EQ(names.firstColumn, 2);
    EXPECT_EQ(names.valueCount, 6);
    EXPECT_EQ(Text(0, 2), "S1");
    EXPECT_EQ(Entry(0x2000).valueCount, 5);
}

TEST_F(QCStatisticsTest, RangesOrDeviationsAndTheLowerLimit)
{
    // A shown line that is not computed keeps its stored value; a hidden line is no series.
    QCOptionsRec partial = DefaultOptions();
    partial.lines[kQCUpperLine2].lineFlags = 0;
    partial.lines[kQCLowerLine1].lineFlags = kQCLineShown;
    partial.lines[kQCLowerLine1].lineValue = 1.5;

    const double rangeH = 3 * 0.880 / 2.059 * 2;   // 3 d3 / d2 x R-bar, n = 4
    struct Case {
        const char* name;
        QCOptionsRec options;
        double upper1, lower2;      // at subgroup 1
        double storedLower2;        // the line value written back
        bool lower2Positive;
    } cases[] = {
        {"R chart", DefaultOptions(), 2 + rangeH, 1e-16, 2 - rangeH, false},
        {"R chart, non-positive lines allowed", DefaultOptions(kQCAllowNonPositive), 2 + rangeH, 2 - rangeH,
         2 - rangeH, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Compute(kChartTypeQCRS, FiveSubgroupsOfFour(), c.options), noErr);
        EXPECT_DOUBLE_EQ(At(1, 3), 2);
        EXPECT_DOUBLE_EQ(At(1, 6), 2);
        EXPECT_NEAR(At(1, 4), c.upper1, 1e-9);
        EXPECT_NEAR(At(1, 8), c.lower2, 1e-12);
        const QCOptionsRec stored = Stored();
        EXPECT_NEAR(+stored.lines[kQCLowerLine2].lineValue, c.storedLower2, 1e-9);
        EXPECT_EQ((stored.lines[kQCLowerLine2].lineFlags & kQCLinePositive) != 0, c.lower2Positive);
        EXPECT_EQ(Entry(0x1001).firstColumn, 3);
    }

    ASSERT_EQ(Compute(kChartTypeQCXBar, FiveSubgroupsOfFour(), partial), noErr);
    EXPECT_EQ(Header(), 5);
    EXPECT_EQ(Entry(0x1003).firstColumn, 6) << "upper line 2 is hidden: the centre line is series 3";
    EXPECT_EQ(Entry(0x1004).firstColumn, 7);
    EXPECT_DOUBLE_EQ(At(2, 7), 1.5);
    EXPECT_TRUE(std::isnan(At(2, 5)));

    // The spread by the largest subgroup: 12 values use deviations unless ranges are forced; 30 always.
    Rows twelve(1), thirty(1);
    for (int i = 0; i < 12; ++i)
        twelve[0].push_back(SheetCell(double(i)));
    for (int i = 0; i < 30; ++i)
        thirty[0].push_back(SheetCell(double(i % 3)));
    twelve.push_back(twelve[0]);
    thirty.push_back(thirty[0]);
    struct SpreadCase {
        const char* name;
        const Rows& rows;
        uint32_t flags;
        double spread;
        uint32_t flagsAfter;   // of kQCUseFirstStatistic | kQCRangesPossible
    } spreads[] = {
        {"12 values", twelve, 0, std::sqrt(13.0), kQCRangesPossible},
        {"12 values, ranges", twelve, kQCUseFirstStatistic, 11, kQCUseFirstStatistic | kQCRangesPossible},
        {"30 values", thirty, kQCUseFirstStatistic, std::sqrt(20.0 / 29), 0},
    };
    for (const SpreadCase& c : spreads) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Compute(kChartTypeQCRS, c.rows, DefaultOptions(c.flags)), noErr);
        EXPECT_NEAR(At(1, 3), c.spread, 1e-12);
        EXPECT_EQ(Stored().qcFlags & (kQCUseFirstStatistic | kQCRangesPossible), c.flagsAfter);
    }

    // A subgroup of one value: the factors of n = 1 are 0, so its X-bar limits have no width.
    ASSERT_EQ(Compute(kChartTypeQCXBar, {{4.0, 6.0}, {7.0, SheetCell()}}, DefaultOptions()), noErr);
    EXPECT_EQ(At(2, 1), 1);
    EXPECT_DOUBLE_EQ(At(2, 4), At(2, 6));
    EXPECT_GT(At(1, 4), At(1, 6));
}

TEST_F(QCStatisticsTest, ProportionAndCountCharts)
{
    struct Case {
        const char* name;
        int16_t type;
        Rows rows;                  // size, count
        int16_t statisticColumn;
        bool counts;                // np or c chart
        double centre;
        std::vector<double> upper;  // upper line 1 per subgroup
        std::vector<double> third;  // column 3 per subgroup
    } cases[] = {
        {"np chart", kChartTypeQCP, {{50.0, 2.0}, {50.0, 4.0}, {50.0, 3.0}}, 2, true, 3,
         {3 + 3 * std::sqrt(3 * 0.94), 3 + 3 * std::sqrt(3 * 0.94), 3 + 3 * std::sqrt(3 * 0.94)}, {4, 8, 6}},
        {"p chart, a missing size repeats", kChartTypeQCP, {{50.0, 2.0}, {100.0, 4.0}, {SheetCell(), 3.0}}, 3,
         false, 3.6,
         {3.6 + 300 * std::sqrt(0.036 * 0.964) / std::sqrt(50.0), 3.6 + 300 * std::sqrt(0.036 * 0.964) / 10,
          3.6 + 300 * std::sqrt(0.036 * 0.964) / 10},
         {4, 4, 3}},
        {"c chart", kChartTypeQCUC, {{2.0, 4.0}, {2.0, 6.0}, {2.0, 8.0}}, 2, true, 6,
         {6 + 3 * std::sqrt(6.0), 6 + 3 * std::sqrt(6.0), 6 + 3 * std::sqrt(6.0)}, {2, 3, 4}},
        {"u chart", kChartTypeQCUC, {{1.0, 3.0}, {2.0, 4.0}, {4.0, 8.0}}, 3, false, 15.0 / 7,
         {15.0 / 7 + 3 * std::sqrt(15.0 / 7), 15.0 / 7 + 3 * std::sqrt(15.0 / 7) / std::sqrt(2.0),
          15.0 / 7 + 3 * std::sqrt(15.0 / 7) / 2},
         {3, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Compute(c.type, c.rows, DefaultOptions(kQCUseFirstStatistic)), noErr);
        EXPECT_EQ(Entry(0x1001).firstColumn, c.statisticColumn);
        EXPECT_EQ(Text(0, 2), "S2");
        for (int16_t k = 1; k <= 3; ++k) {
            EXPECT_NEAR(At(k, 6), c.centre, 1e-12) << k;
            EXPECT_NEAR(At(k, 4), c.upper[size_t(k - 1)], 1e-9) << k;
            EXPECT_NEAR(At(k, 3), c.third[size_t(k - 1)], 1e-12) << k;
        }
        const uint32_t set = kQCUseFirstStatistic | kQCStatisticsSet;
        EXPECT_EQ(Stored().qcFlags & set, c.counts ? set : 0u);
    }
}

TEST_F(QCStatisticsTest, FailuresLeaveNoSlickAndTheOptionsUnwritten)
{
    QCOptionsRec options = DefaultOptions();
    options.lines[kQCCentreLine].lineValue = 77;
    struct Case {
        const char* name;
        int16_t type;
        Rows rows;
        OSErr status;
    } cases[] = {
        {"the first subgroup has no size", kChartTypeQCP, {{SheetCell(), 2.0}, {50.0, 4.0}}, 4019},
        {"no count series", kChartTypeQCUC, {{50.0}, {50.0}}, 2003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Compute(c.type, c.rows, options), c.status);
        EXPECT_FALSE(derived.form);
        EXPECT_FALSE(derived.cells);
        EXPECT_EQ(+Stored().lines[kQCCentreLine].lineValue, 77);
    }
}

}  // namespace
