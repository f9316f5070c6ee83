// SummationsTest.cpp - the stacked maxima of stacked, percent, floating, cake and stacked cake charts, made
// by the first data pass over a real chart.
#include "chart/engine/Summations.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DataPass.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test_support::SheetCell;

// Each test stores a sheet, runs the first data pass over it and reads the table of totals that
// the pass left behind. In stacked charts the first n entries are the positive totals and the next
// n the negative ones, n being the number of categories.
class Summations : public ::testing::Test {
protected:
    static constexpr int16_t kChart = 3;

    // Rows are categories and columns are series. The sheet must be stored before the chart is
    // added, as the chart is laid over its cells.
    void Pass(int16_t type, uint32_t flags, const std::vector<std::vector<SheetCell>>& values)
    {
        charts.SetSeriesSheet(values);
        charts.AddDataChart(kChart, type, flags, int16_t(values[0].size()), int16_t(values.size()));
        ASSERT_EQ(charts.RunPass1(kChart), 0);
    }

    // Copies the entries out of the handle, so the result stays usable after the table is cleaned.
    // A chart without a table gives an empty vector.
    std::vector<double> Table()
    {
        Handle table;
        GetStackedMax(&table);
        if (!table)
            return {};
        const double* entries = reinterpret_cast<const double*>(*table);
        return std::vector<double>(entries, entries + GetHandleSize(table) / sizeof(double));
    }

    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
};

TEST_F(Summations, PercentChartsPlotFractionsOfTheCategoryTotal)
{
    Pass(2, 0x8 | kGeneralFlagPercent, {{2.0, 6.0}, {1.0, SheetCell()}});
    const std::vector<double> table = Table();
    ASSERT_EQ(table.size(), 2u * (2 + 2));
    EXPECT_EQ(table[0], 8.0);
    EXPECT_EQ(table[1], 1.0);
    // Category 1 totals 2 + 6 = 8, so the series plot 2/8 = 0.25 and 6/8 = 0.75, while raw keeps
    // the sheet's number. The empty cell in category 2 adds nothing to its total of 1.
    for (auto [series, expected] : {std::pair<int16_t, double>{1, 0.25}, {2, 0.75}}) {
        DataCursorRec cursor{};
        ASSERT_EQ(InitGetValue(&cursor, kDataKindValues, series, nullptr), 0);
        CellValueRec cell;
        ASSERT_EQ(GetValue(&cursor, 1, &cell), 0);
        // The unary plus hands the macro a copy of the value instead of a reference to the
        // record's field.
        EXPECT_EQ(+cursor.plotted, expected);
        EXPECT_EQ(+cursor.raw, series == 1 ? 2.0 : 6.0);
    }
}

TEST_F(Summations, StackedChartsKeepPositiveAndNegativeTotalsApart)
{
    // Category 1 has 5 above zero and -3 below; category 2 has 1 + 2 = 3 above and nothing below,
    // which is stored as 0. The axis range takes the extremes of both halves, -3 to 5.
    Pass(18, 0x2700009, {{5.0, -3.0}, {1.0, 2.0}});
    const std::vector<double> table = Table();
    const size_t n = 2;
    EXPECT_EQ(table[0], 5.0);
    EXPECT_EQ(table[n + 0], -3.0);
    EXPECT_EQ(table[1], 3.0);
    EXPECT_EQ(table[n + 1], 0.0);
    DataTypeEntryRec values = charts.DataType(kDataKindValues);
    EXPECT_EQ(+values.baseMin.value, -3.0);
    EXPECT_EQ(+values.baseMax.value, 5.0);
}

TEST_F(Summations, FloatingStackedChartsLeaveTheBaseSeriesNegativesOut)
{
    // Only the base's negatives are dropped: its -3 in category 1 is missing from the totals, but
    // its 2 in category 2 still counts as positive.
    Pass(72, 0x2700009, {{-3.0, 4.0}, {2.0, -1.0}});
    const std::vector<double> table = Table();
    const size_t n = 2;
    EXPECT_EQ(table[n + 0], 0.0) << "series 1 is the floating base";
    EXPECT_EQ(table[0], 4.0);
    EXPECT_EQ(table[n + 1], -1.0);
    EXPECT_EQ(table[1], 2.0);
}

TEST_F(Summations, CakeChartsKeepTheRunningTotalsOfEachSeries)
{
    // Entries are kept per series from index 1, the highest running total at s and the lowest at n
    // + s, with n still the category count. Series 1 runs 1, 3, -1, giving 3 and -1. Series 2 runs
    // 5, 5, 6, the text cell adding nothing, giving 6 and 5.
    Pass(68, kGeneralFlagSeriesSums, {{1.0, 5.0}, {2.0, "x"}, {-4.0, 1.0}});
    const std::vector<double> table = Table();
    const size_t n = 3;
    EXPECT_EQ(table[1], 3.0);
    EXPECT_EQ(table[n + 1], -1.0);
    EXPECT_EQ(table[2], 6.0);
    EXPECT_EQ(table[n + 2], 5.0);
    EXPECT_EQ(table[0], 6.0) << "the series handled last";
    DataTypeEntryRec values = charts.DataType(kDataKindValues);
    EXPECT_EQ(+values.baseMin.value, -1.0);
    EXPECT_EQ(+values.baseMax.value, 6.0);
    EXPECT_EQ(+values.baseMinPositive.value, -1.0) << "the first series' smallest running total";
}

TEST_F(Summations, StackedCakeChartsCarryOneTotalThroughTheCategories)
{
    // Here the entries go by category: the total after it at c and the one before it at n + c. The
    // total runs from 0 to 3 and on to 10. The base minimum is 3, the lowest total reached, not
    // the starting 0.
    Pass(69, kGeneralFlagSeriesSums | kGeneralFlagStacked, {{1.0, 2.0}, {3.0, 4.0}});
    const std::vector<double> table = Table();
    const size_t n = 2;
    EXPECT_EQ(table[1], 3.0);
    EXPECT_EQ(table[n + 1], 0.0);
    EXPECT_EQ(table[2], 10.0);
    EXPECT_EQ(table[n + 2], 3.0);
    EXPECT_EQ(table[0], 10.0);
    DataTypeEntryRec values = charts.DataType(kDataKindValues);
    EXPECT_EQ(+values.baseMin.value, 3.0);
    EXPECT_EQ(+values.baseMax.value, 10.0);
    EXPECT_EQ(+values.baseMinPositive.value, 3.0);
}

TEST_F(Summations, APlainChartMakesNoTable)
{
    Pass(2, 0x8, {{1.0, 2.0}});
    Handle table = nullptr;
    GetStackedMax(&table);
    EXPECT_FALSE(table);
    // Having no table is not an error: the call returns 0 and leaves the handle empty.
    EXPECT_EQ(GetStackedMax2(&table, 0), 0) << "the pass runs again and still makes none";
    EXPECT_FALSE(table);
}

TEST_F(Summations, PercentageLabelsNeedATable)
{
    charts.SetSeriesSheet({{1.0, 2.0}});
    charts.AddDataChart(kChart, 2, 0x8, 2, 1);
    ShowValuesRec labels{};
    // Content 4 shows a percentage, and that alone makes this otherwise plain chart build a table,
    // with 1 + 2 = 3 for its category. The labels have to be stored before the pass. TestPercent
    // answers for each label part separately.
    labels.content = 4;
    charts.StorePart(kChart, kPartBarLabels, 0, &labels, sizeof labels);
    ASSERT_EQ(charts.RunPass1(kChart), 0);
    EXPECT_EQ(Table().at(0), 3.0);
    EXPECT_EQ(TestPercent(kPartBarLabels), 1);
    EXPECT_EQ(TestPercent(kPartSymbolLabels), 0);
}

TEST_F(Summations, TablesAreCleanedAtTheEndOfTheBuild)
{
    Pass(18, 0x2700009, {{1.0}});
    Handle base = nullptr;
    ASSERT_EQ(GetStackedMax2(&base, 0), 0);
    EXPECT_TRUE(base);
    Handle overlay = nullptr;
    ASSERT_EQ(GetStackedMax2(&overlay, 1), 0);
    EXPECT_FALSE(overlay) << "no overlay pass";
    CleanStackedMax();
    // The handle still holds the earlier table, so it ends up empty only because GetStackedMax
    // overwrites it when there is none.
    GetStackedMax(&base);
    EXPECT_FALSE(base);
}

}  // namespace
