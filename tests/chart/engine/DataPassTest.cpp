// DataPassTest.cpp - counts, the first data pass and the data cursors over a real notebook, gather entry,
// chart list and slick.
#include "chart/engine/DataPass.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test_support::SheetCell;

// Fixture for the data-pass tests. Pass() writes a grid of cells to a sheet, adds one chart over
// it and runs the first pass. The pass leaves its results in engine globals such as theNumSeries
// and theDataTypeList, so the tests read those, or open cursors on them, only after it has run.
class DataPass : public ::testing::Test {
protected:
    static constexpr int16_t kChart = 5;

    // One chart of the given type and flags over these values (values[category - 1][series - 1]).
    OSErr Pass(int16_t type, uint32_t flags, const std::vector<std::vector<SheetCell>>& values)
    {
        // The sheet has to be filled before the chart is added over it. The series count is the
        // width of the first row and the category count the number of rows; an empty grid gives 0
        // and 0, and the test for empty() keeps values[0] from being read then.
        charts.SetSeriesSheet(values);
        charts.AddDataChart(kChart, type, flags, int16_t(values.empty() ? 0 : values[0].size()),
                            int16_t(values.size()));
        return charts.RunPass1(kChart);
    }

    // Reads category c of series s through a value cursor on the given axis record.
    OSErr Value(int16_t series, int16_t category, double* plotted, const AxisRec* axis = nullptr)
    {
        DataCursorRec cursor{};
        OSErr status = InitGetValue(&cursor, kDataKindValues, series, axis);
        if (status != 0)
            return status;
        CellValueRec cell;
        status = GetValue(&cursor, category, &cell);
        *plotted = cursor.plotted;
        return status;
    }

    // Declaration order matters: the notebook is built on the window and the charts on the
    // notebook, and C++ destroys them in reverse.
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
};

TEST_F(DataPass, ExtremesSkipEmptyTextNaNAndInfiniteCells)
{
    // Five rows are five categories, two columns two series. The usable numbers are 3.5, -2.0 and
    // 0.25, all in series 1, so the minimum is -2.0, the maximum 3.5 and the smallest number above
    // 0 is 0.25. Had the infinity in series 2 counted, the maximum would be infinite.
    ASSERT_EQ(Pass(2, 0x8, {{3.5, "x"}, {SheetCell(), "y"}, {SheetCell::NaN(), SheetCell()},
                            {-2.0, SheetCell::Infinity()}, {0.25, "z"}}),
              0);
    EXPECT_EQ(theNumSeries, 2);
    EXPECT_EQ(theNumCategories, 5);
    DataTypeEntryRec values = charts.DataType(kDataKindValues);
    // The unary plus yields a copy of the number, so EXPECT_EQ binds its reference parameters to a
    // temporary and not to the record's field.
    EXPECT_EQ(+values.baseMin.value, -2.0);
    EXPECT_EQ(+values.baseMax.value, 3.5);
    EXPECT_EQ(+values.baseMinPositive.value, 0.25);
    // Series 2 holds no usable number, but series 1 does; a kind with none keeps the initial extremes.
    DataTypeEntryRec names = charts.DataType(kDataKindSeriesNames);
    // The starting extremes are inverted, minimum 1e300 and maximum -1e300, so the first usable
    // number replaces both. Series names are texts and replace neither, and a minimum above the
    // maximum then marks a kind without numbers.
    EXPECT_EQ(+names.baseMin.value, 1e300);
    EXPECT_EQ(+names.baseMax.value, -1e300);
    EXPECT_EQ(+values.overlayMin.value, 1e300) << "no overlay pass";
}

TEST_F(DataPass, AKindWithoutUsableNumbersKeepsItsInitialExtremes)
{
    ASSERT_EQ(Pass(2, 0x8, {{"a"}, {SheetCell()}, {SheetCell::NaN()}}), 0);
    DataTypeEntryRec values = charts.DataType(kDataKindValues);
    EXPECT_EQ(+values.baseMin.value, 1e300);
    EXPECT_EQ(+values.baseMax.value, -1e300);
    EXPECT_EQ(+values.baseMinPositive.value, 1e300);
}

TEST_F(DataPass, AreaChartsNeedTwoCategories)
{
    // One category is refused by the pass itself, before any cursor is opened.
    EXPECT_EQ(Pass(4, 0x2500009, {{1.0}}), kChartErrTooFewCategories);
    // The passing case gets a window, notebook and charts of its own, so the chart id can be used
    // again without meeting the chart added above.
    test_support::WindowFixture window2;
    test_support::NotebookFixture book2(window2);
    test_support::ChartFixture charts2(book2);
    charts2.SetSeriesSheet({{1.0}, {2.0}});
    charts2.AddDataChart(kChart, 4, 0x2500009, 1, 2);
    EXPECT_EQ(charts2.RunPass1(kChart), 0);
}

TEST_F(DataPass, PieOrganisationAndBulletChartsHaveOneSeries)
{
    for (int16_t type : {11, 31, 37}) {
        test_support::WindowFixture w;
        test_support::NotebookFixture b(w);
        test_support::ChartFixture c(b);
        // The sheet offers three series over two categories, so a count of 1 can't come from the
        // data; it follows from the chart type.
        c.SetSeriesSheet({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}});
        c.AddDataChart(kChart, type, 0, 3, 2);
        // 99 is a marker no pass over this sheet would produce. Types 31 and 37 must leave it
        // standing; for type 11 the category count isn't checked.
        theNumCategories = 99;
        ASSERT_EQ(c.RunPass1(kChart), 0) << type;
        EXPECT_EQ(theNumSeries, 1) << type;
        if (type != 11) {
            EXPECT_EQ(theNumCategories, 99) << "organisation and bullet charts keep their category count";
        }
    }
}

TEST_F(DataPass, GetCategoryPastTheRunLeavesTheBufferUntouched)
{
    ASSERT_EQ(Pass(2, 0x8, {{1.0}, {2.0}, {3.0}}), 0);
    CategoryCursorRec cursor{};
    ASSERT_EQ(InitGetCategory(&cursor, kDataKindValues, 1), 0);
    CellValueRec cell;
    // The whole buffer is filled with a known byte and copied, so comparing all its bytes
    // afterwards shows even a partial write by a failed read.
    std::memset(&cell, 0x5A, sizeof cell);
    CellValueRec before = cell;
    EXPECT_EQ(GetCategory(&cursor, 4, &cell), -1);
    EXPECT_EQ(std::memcmp(&cell, &before, sizeof cell), 0);
    EXPECT_EQ(GetCategory(&cursor, 0, &cell), -1) << "before the run: nothing is read from the row above";
    EXPECT_EQ(std::memcmp(&cell, &before, sizeof cell), 0);
    // The two failed reads don't spoil the cursor: category 3, the last of the run, is still read
    // through it.
    EXPECT_EQ(GetCategory(&cursor, 3, &cell), 0);
    EXPECT_EQ(+cell.n.number, 3.0);
    EXPECT_EQ(InitGetCategory(&cursor, kDataKindValues, 7), kListNoItem) << "no such series";

    // Categories and series names are opened with series 0, since neither belongs to one series.
    // For series names the number given to GetCategory then picks the series, so 1 answers "S1".
    ASSERT_EQ(InitGetCategory(&cursor, kDataKindCategories, 0), 0);
    ASSERT_EQ(GetCategory(&cursor, 2, &cell), 0);
    EXPECT_STREQ(cell.text, "C2");
    ASSERT_EQ(InitGetCategory(&cursor, kDataKindSeriesNames, 0), 0);
    ASSERT_EQ(GetCategory(&cursor, 1, &cell), 0);
    EXPECT_STREQ(cell.text, "S1");
}

TEST_F(DataPass, ValuesTheChartCannotPlotAnswerOne)
{
    // Category 1 holds 0, category 2 -3, category 3 a text, category 4 an empty cell, category 5 is 4.
    const std::vector<std::vector<SheetCell>> values = {{0.0}, {-3.0}, {"t"}, {SheetCell()}, {4.0}};
    // One row per chart type and axis, with the answer expected for each of the five categories: 0
    // for a value that can be plotted, 1 for a cell that is there but can't be.
    struct Case {
        const char* what;
        int16_t type;
        uint32_t flags;
        bool logAxis;
        int expected[5];
    };
    // Texts and empty cells answer 1 in every row; what differs is how 0 and -3 are taken. In the
    // stacked area row the 0 of category 1 answers 1 as well, not just the -3, while the stacked
    // column plots both.
    const Case cases[] = {
        {"plain column", 2, 0x8, false, {0, 0, 1, 1, 0}},
        {"pie: not above 0", 11, 0, false, {1, 1, 1, 1, 0}},
        {"log axis: not above 0", 2, 0x8, true, {1, 1, 1, 1, 0}},
        {"stacked area: negatives", 4, 0x2500009, false, {1, 1, 1, 1, 0}},
        {"stacked column plots them", 18, 0x2700009, false, {0, 0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        // Each case builds its own window, notebook and chart, so no sheet or gather entry of the
        // case before it is left in the lists.
        test_support::WindowFixture w;
        test_support::NotebookFixture b(w);
        test_support::ChartFixture f(b);
        f.SetSeriesSheet(values);
        f.AddDataChart(kChart, c.type, c.flags, 1, 5);
        ASSERT_EQ(f.RunPass1(kChart), 0) << c.what;
        AxisRec axis{};
        axis.flags = c.logAxis ? uint32_t(kAxisFlagLog) : 0u;
        for (int16_t k = 1; k <= 5; ++k) {
            // A new cursor for each category keeps the previous value held by a cursor from
            // playing any part in the answer.
            DataCursorRec cursor{};
            ASSERT_EQ(InitGetValue(&cursor, kDataKindValues, 1, &axis), 0);
            CellValueRec cell;
            EXPECT_EQ(GetValue(&cursor, k, &cell), c.expected[k - 1]) << c.what << ", category " << k;
            if (c.logAxis) {
                // On a log axis the raw read refuses the same cells as the plotted one, so a
                // caller can't get a raw value whose logarithm doesn't exist.
                EXPECT_EQ(GetRawValue(&cursor, k, &cell), c.expected[k - 1]) << c.what << ", raw " << k;
            }
        }
        DataCursorRec cursor{};
        ASSERT_EQ(InitGetValue(&cursor, kDataKindValues, 1, &axis), 0);
        CellValueRec cell;
        // Past the run the answer is -1, not 1, so a loop over categories can tell the end of the
        // data from a cell it should skip.
        EXPECT_EQ(GetValue(&cursor, 6, &cell), -1) << c.what;
    }
}

TEST_F(DataPass, ValueCursorsKeepThePreviousValueAndLogAxesPlotLogarithms)
{
    ASSERT_EQ(Pass(2, 0x8 | kGeneralFlagPercent, {{100.0}, {1000.0}, {"text"}}), 0);
    {
        // A text cell read as a value answers 1 and keeps its text: no plotted double is written over it.
        DataCursorRec cursor{};
        ASSERT_EQ(InitGetValue(&cursor, kDataKindValues, 1, nullptr), 0);
        CellValueRec cell;
        EXPECT_EQ(GetValue(&cursor, 3, &cell), 1);
        EXPECT_STREQ(cell.text, "text");
    }
    // The pass ran with the percent flag. It is cleared in the global record before the next
    // cursor is set up, so the values expected below are plain logarithms.
    theGeneral.flags &= ~uint32_t(kGeneralFlagPercent);
    AxisRec axis{};
    axis.flags = kAxisFlagLog;
    DataCursorRec cursor{};
    ASSERT_EQ(InitGetValue(&cursor, kDataKindValues, 1, &axis), 0);
    CellValueRec cell;
    ASSERT_EQ(GetValue(&cursor, 1, &cell), 0);
    // The second read moves the results of the first into the previous fields: 100 with its
    // logarithm 2 there, 1000 with its logarithm 3 as the current value.
    ASSERT_EQ(GetValue(&cursor, 2, &cell), 0);
    EXPECT_EQ(+cursor.raw, 1000.0);
    EXPECT_DOUBLE_EQ(+cursor.plotted, 3.0);
    EXPECT_EQ(+cursor.previousRaw, 100.0);
    EXPECT_DOUBLE_EQ(+cursor.previousPlotted, 2.0);
    // The cell handed back carries the plotted number, 3, and not the 1000 of the sheet; a caller
    // who needs that takes cursor.raw.
    EXPECT_DOUBLE_EQ(+cell.n.number, 3.0);
}

TEST_F(DataPass, XSortReadsUsableNumbersFirstInDescendingOrder)
{
    ASSERT_EQ(Pass(2, 0x8 | kGeneralFlagSortX, {{3.0, 1.0}, {"text", 1.0}, {5.0, 2.0}}), 0);
    // The sort table is built after the pass, from the data it gathered. From here on a category
    // number passed to a cursor is a place in the sorted order: series 1 holds 3, text, 5 and
    // reads as 5, 3, text.
    ASSERT_EQ(InitXSort(), 0);
    EXPECT_EQ(theXSort.valid, 1);
    CategoryCursorRec cursor{};
    ASSERT_EQ(InitGetCategory(&cursor, kDataKindValues, 1), 0);
    CellValueRec cell;
    ASSERT_EQ(GetCategory(&cursor, 1, &cell), 0);
    EXPECT_EQ(+cell.n.number, 5.0);
    ASSERT_EQ(GetCategory(&cursor, 2, &cell), 0);
    EXPECT_EQ(+cell.n.number, 3.0);
    ASSERT_EQ(GetCategory(&cursor, 3, &cell), 0);
    EXPECT_STREQ(cell.text, "text");
    // Series 2: 2 first, then the equal values 1, 1 in descending category order (2, then 1).
    int16_t order[3] = {1, 2, 3};
    // AdjustCatForSort replaces a sorted place by the sheet's category, in the variable it is
    // given. Series 2 holds 1, 1, 2, so place 1 becomes category 3.
    for (int16_t& c : order)
        AdjustCatForSort(&c, 2);
    EXPECT_EQ(order[0], 3);
    EXPECT_EQ(order[1], 2);
    EXPECT_EQ(order[2], 1);
    // Series names are never sorted.
    ASSERT_EQ(InitGetCategory(&cursor, kDataKindSeriesNames, 0), 0);
    // Bit 0 of sortFlags tells whether the cursor reads in sorted order.
    EXPECT_EQ(cursor.sortFlags & 1, 0);
    // Cleaning drops the table and its valid mark together. The cursor is then set up again before
    // it is read.
    CleanXSort();
    EXPECT_EQ(theXSort.valid, 0);
    EXPECT_FALSE(theXSort.table);
    ASSERT_EQ(InitGetCategory(&cursor, kDataKindValues, 1), 0);
    ASSERT_EQ(GetCategory(&cursor, 1, &cell), 0);
    EXPECT_EQ(+cell.n.number, 3.0) << "without the table the sheet order returns";
}

TEST_F(DataPass, ParetoChartsDoNotSortXCursors)
{
    ASSERT_EQ(Pass(54, 0x3008, {{1.0}}), 0);
    CategoryCursorRec cursor{};
    InitGetCategory(&cursor, kDataKindX, 1);
    EXPECT_EQ(cursor.sortFlags & 1, 0);
    InitGetCategory(&cursor, kDataKindValues, 1);
    EXPECT_EQ(cursor.sortFlags & 1, 1);
    // Changing the global type alone turns sorting of x cursors back on, so the choice is made
    // from theChartType when the cursor is set up, not during the pass.
    theChartType = 2;
    InitGetCategory(&cursor, kDataKindX, 1);
    EXPECT_EQ(cursor.sortFlags & 1, 1);
    // The series argument is 0 here; the 3 comes from the low bits of the kind.
    InitGetCategory(&cursor, int16_t(kDataKindDerived | 3), 0);
    EXPECT_EQ(cursor.sortSeries, 3) << "derived output sorts by the series its id names";
}

TEST_F(DataPass, SumSeriesAddsAbsoluteValuesAndStopsAtTheRunsEnd)
{
    ASSERT_EQ(Pass(2, 0x8, {{1.5, -1.0}, {-2.5, "x"}, {3.0, SheetCell()}}), 0);
    // A sum of absolute values can't be negative, so -1 would show a result that was never
    // written.
    double sum = -1;
    EXPECT_EQ(SumSeries(kDataKindValues, 1, &sum), 0);
    // 1.5 + 2.5 + 3.0 = 7.0. In series 2 the text and the empty cell add nothing, which leaves
    // 1.0.
    EXPECT_EQ(sum, 7.0);
    EXPECT_EQ(SumSeries(kDataKindValues, 2, &sum), 0);
    EXPECT_EQ(sum, 1.0);
    theNumCategories = 4;   // longer than the run
    EXPECT_EQ(SumSeries(kDataKindValues, 1, &sum), -1);
    // The sum was 1.0 before this call, so 7.0 shows that what was added up to the end of the run
    // is stored even though the call answers -1.
    EXPECT_EQ(sum, 7.0);
}

TEST_F(DataPass, DataSheetAndFirstRangeOfTheGatherEntry)
{
    ASSERT_EQ(Pass(2, 0x8, {{1.0}}), 0);
    EXPECT_EQ(GetDataSheetID(), book.Sheet(0).id);
    EXPECT_EQ(GetFirstRangeTop(), -1) << "no item 0x1000";
    const int16_t range[7] = {1, book.Sheet(0).id, 0, 4, 2, 9, 2};
    // A chart's gather entry is found under the negated chart id. Its offset then serves as the
    // parent under which item 0x1000 is stored.
    int32_t entry = GetItemOffset(book.Book().gatherList, 0, -kChart);
    ASSERT_EQ(SetListItem(book.Book().gatherList, entry, 0x1000, range, sizeof range), noErr);
    // The top row is the fourth number of the range, 4.
    EXPECT_EQ(GetFirstRangeTop(), 4);
    // Both functions look up the entry of the current chart, and chart 6 has none.
    theChartID = 6;
    EXPECT_EQ(GetDataSheetID(), -1);
    EXPECT_EQ(GetFirstRangeTop(), -1);
}

TEST_F(DataPass, DataTypeListHoldsTheGatheredKindsAndIsKeptInTheChartList)
{
    ASSERT_EQ(Pass(2, 0x8, {{1.0, 2.0}}), 0);
    // The walk starts from the lowest int16_t, so no key is passed over. Each call moves key on to
    // the next item and answers 0 after the last.
    int16_t key = -32768;
    std::vector<int16_t> kinds;
    while (GetNextOffset(theDataTypeList, 0, &key) != 0)
        kinds.push_back(key);
    EXPECT_EQ(kinds, (std::vector<int16_t>{kDataKindValues, kDataKindCategories, kDataKindSeriesNames}));
    ChartListRec stored{};
    ASSERT_EQ(GetListItem(book.Book().chartList, 0, kChart, &stored, sizeof stored), noErr);
    // The stored chart item, theChart and theDataTypeList must name the same handle; a copy left
    // behind in one of them would point to another list.
    EXPECT_EQ(stored.dataTypeList, theDataTypeList);
    EXPECT_EQ(theChart.dataTypeList, theDataTypeList);
}

TEST_F(DataPass, BadSeriesCountsFromTheGatherHeaderAreBounded)
{
    charts.SetSeriesSheet({{1.0}});
    charts.AddDataChart(kChart, 2, 0x8, 1, 1);
    int32_t entry = GetItemOffset(book.Book().gatherList, 0, -kChart);
    // The series count is the first number of the gather header. One count lies below 0 and one
    // far above 255; the pass must succeed with both and bring theNumSeries into 0 to 255.
    for (int16_t count : {int16_t(-4), int16_t(30000)}) {
        int16_t header[9] = {count, 0, 3, book.Sheet(0).id, 1, 0, 0, 1, 1};
        ASSERT_EQ(SetListItem(book.Book().gatherList, entry, 1, header, sizeof header), noErr);
        ASSERT_EQ(charts.RunPass1(kChart), 0);
        EXPECT_GE(theNumSeries, 0);
        EXPECT_LE(theNumSeries, 255);
    }
}

}  // namespace
