// BoxStatisticsTest.cpp - the derived data of box charts: five percentiles and the mean per category over all
// series, the category labels, categories without numbers, and the NIST univariate sets (tests/data/strd/
// univariate, the files as published) through the box means and the error bars' mean and deviation.
#include "chart/derived/BoxStatistics.h"

#include "chart/derived/DerivedData.h"
#include "chart/derived/ErrorBars.h"
#include "chart/engine/ChartGlobals.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::SheetCell;
using Rows = std::vector<std::vector<SheetCell>>;

class BoxStatisticsTest : public ::testing::Test {
protected:
    void TearDown() override { FreeDerived(); }
    void FreeDerived()
    {
        if (derived.form)
            DisposeHandle(derived.form);
        if (derived.cells)
            DisposeHandle(derived.cells);
        derived = SlickRec{};
    }
    // A box chart over rows[category - 1][series - 1], built up to its first data pass; then DoProcBox.
    OSErr Compute(const Rows& rows)
    {
        const int16_t id = nextId++;
        charts.SetSeriesSheet(rows);
        charts.AddDataChart(id, kChartTypeBox, 0, int16_t(rows[0].size()), int16_t(rows.size()));
        EXPECT_EQ(charts.RunPass1(id), noErr);
        FreeDerived();
        return DoProcBox(&derived);
    }
    bool Has(int16_t row, int16_t column)
    {
        CellValueRec cell{};
        return CellGetIfThereIsOne(derived.cells, &cell, row, column) == noErr && (cell.flags & (kCellNumber | kCellText));
    }
    double At(int16_t row, int16_t column)
    {
        CellValueRec cell{};
        if (CellGetIfThereIsOne(derived.cells, &cell, row, column) != noErr || !(cell.flags & kCellNumber))
            return std::nan("");
        return cell.n.number;
    }

    int16_t nextId = 4;
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    SlickRec derived{};
};

TEST_F(BoxStatisticsTest, EachCategoryGetsFivePercentilesAndItsMeanOverAllSeries)
{
    const SheetCell text("n/a"), empty;
    // Category 1: 1, 2, 3 (in any series order); 2: one number among a text and an empty cell; 3: nothing
    // usable; 4: four numbers.
    ASSERT_EQ(Compute({{3.0, 1.0, 2.0, empty}, {text, 7.5, empty, text}, {text, empty, text, empty}, {4.0, 1.0, 3.0, 2.0}}),
              noErr);
    struct Case {
        int16_t category;
        double p10, p25, median, p75, p90, mean;
    };
    const Case cases[] = {
        {1, 1, 1.25, 2, 2.75, 3, 2},
        {2, 7.5, 7.5, 7.5, 7.5, 7.5, 7.5},
        {4, 1, 1.5, 2.5, 3.5, 4, 2.5},   // n = 4: positions -0.1, 0.5, 1.5, 2.5, 3.1
    };
    for (const Case& c : cases) {
        const double want[6] = {c.p10, c.p25, c.median, c.p75, c.p90, c.mean};
        for (int16_t column = 1; column <= 6; ++column)
            EXPECT_DOUBLE_EQ(At(c.category, column), want[column - 1]) << c.category << ", column " << column;
    }
    for (int16_t column = 1; column <= 6; ++column)
        EXPECT_FALSE(Has(3, column)) << "a category without numbers gets no statistic, column " << column;

    // One series, the chart's category labels, and every statistic as a run of four categories.
    SlickHeaderRec header{};
    ASSERT_EQ(GetListItem(derived.form, 0, kSlickHeaderId, &header, sizeof header), noErr);
    EXPECT_EQ(header.seriesCount, 1);
    for (int k = 0; k < kBoxStatisticCount; ++k) {
        SlickFormEntryRec entry{};
        ASSERT_EQ(GetFormEntry(derived.form, kBoxStatistics[k].formId, &entry), noErr) << k;
        EXPECT_EQ(entry.firstColumn, k + 1);
        EXPECT_EQ(entry.firstRow, 1);
        EXPECT_EQ(entry.valueCount, 4);
        EXPECT_EQ(entry.runsAlongRow, 0);
    }
    CellValueRec label{};
    ASSERT_EQ(CellGetIfThereIsOne(derived.cells, &label, 3, 0), noErr);
    EXPECT_STREQ(label.text, "C3");
}

TEST_F(BoxStatisticsTest, TrailingCategoriesWithoutNumbersShortenTheStatisticsRuns)
{
    ASSERT_EQ(Compute({{5.0, 5.0}, {SheetCell(), SheetCell("x")}}), noErr);
    SlickFormEntryRec entry{};
    ASSERT_EQ(GetFormEntry(derived.form, 0x1401, &entry), noErr);
    EXPECT_EQ(entry.valueCount, 1);
    EXPECT_EQ(At(1, 3), 5.0);
    SlickFormEntryRec labels{};
    ASSERT_EQ(GetFormEntry(derived.form, kGatherCategoryLabels, &labels), noErr);
    EXPECT_EQ(labels.valueCount, 2) << "every category keeps its label";
}

// The certified values and data of a NIST univariate file: the data from line 61.
struct Univariate {
    double mean = 0, deviation = 0;
    std::vector<double> y;
};

Univariate ReadUnivariate(const std::string& path)
{
    Univariate d;
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (const size_t at = line.find("ybar:"); at != std::string::npos)
            d.mean = std::stod(line.substr(at + 5));
        else if (const size_t sd = line.find("s:"); sd != std::string::npos && line.starts_with("Sample Standard"))
            d.deviation = std::stod(line.substr(sd + 2));
        else if (number >= 61) {
            std::istringstream words(line);
            double y;
            if (words >> y)
                d.y.push_back(y);
        }
    }
    return d;
}

double LRE(double estimate, double certified)
{
    const double error = std::fabs(estimate - certified) / std::fabs(certified);
    if (!std::isfinite(error))
        return 0;
    return error == 0 ? 15 : std::clamp(-std::log10(error), 0.0, 15.0);
}

// A box holds at most one value a series (255 series), so the sets, up to 5,000 values, go through the
// routine the box statistics use for each category; the error bars read them as one series of the chart.
TEST_F(BoxStatisticsTest, NistUnivariateSetsKeepTheirDigits)
{
    struct Case {
        const char* name;
        double needed;
    };
    const Case cases[] = {{"PiDigits", 13}, {"Lottery", 13}, {"Lew", 13}, {"NumAcc1", 13}, {"NumAcc2", 10}, {"NumAcc4", 8}};
    std::string table = "dataset    n      box mean   error-bar mean   error-bar SD   needed\n";
    for (const Case& c : cases) {
        const Univariate d = ReadUnivariate(std::string(CORVANTINE_SOURCE_DIR) + "/tests/data/strd/univariate/" + c.name + ".dat");
        ASSERT_FALSE(d.y.empty()) << c.name;
        std::vector<double> sorted = d.y;
        std::sort(sorted.begin(), sorted.end());
        const double boxMean = BoxMean(sorted.data(), sorted.size());

        Rows rows;
        for (double y : d.y)
            rows.push_back({y});
        const int16_t id = nextId++;
        charts.SetSeriesSheet(rows);
        charts.AddDataChart(id, kChartTypeColumn, 0, 1, int16_t(rows.size()));
        ASSERT_EQ(charts.RunPass1(id), noErr) << c.name;
        ErrorBarStateRec state{};
        state.series = 1;
        ErrorBarValueRec half{};
        ASSERT_EQ(CalcMean(kDataKindValues, nullptr, &half, &state), noErr);
        ASSERT_EQ(CalcStandardDeviation(kDataKindValues, nullptr, &half, &state), noErr);

        const double digits[3] = {LRE(boxMean, d.mean), LRE(half.mean.value, d.mean),
                                  LRE(half.stdDeviation.value, d.deviation)};
        char row[160];
        std::snprintf(row, sizeof row, "%-10s %-6zu %-10.1f %-16.1f %-14.1f %.0f\n", c.name, d.y.size(), digits[0],
                      digits[1], digits[2], c.needed);
        table += row;
        for (double got : digits)
            EXPECT_GE(got, c.needed) << c.name;
    }
    std::printf("%s", table.c_str());
}

}  // namespace
