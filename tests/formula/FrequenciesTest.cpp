// FrequenciesTest.cpp - counts and labels of bins: distinct values, bounds in both directions, the label
// styles, parameter errors, and counts past 16 bits.
#include "formula/Frequencies.h"

#include "core/CellBlock.h"
#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace {

using Cell = std::variant<std::monostate, double, std::string>;

// Column builds input blocks, Params arranges them as the functions expect, and Numbers or Texts
// read the bins back from dest. Stack entries carry just the handle, so one column can appear in
// several parameter lists. The blocks belong to the fixture, which frees them in TearDown.
class FrequenciesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (resFile_ < 0)
            resFile_ = OpenApplicationResFile();
    }
    void SetUp() override
    {
        ASSERT_GE(resFile_, 0);
        UseResFile(resFile_);
        ASSERT_EQ(MyFormatInit(), 0);
        SKeyInit();
        ASSERT_TRUE(hTokenStrings);
        dest.block = CellNewHandle();
    }
    void TearDown() override
    {
        for (Handle h : blocks)
            DisposeHandle(h);
        DisposeHandle(dest.block);
    }
    // A column value whose rows 1 down hold the cells (row 0 empty).
    FormulaStackEntry Column(const std::vector<Cell>& cells, bool scalar = false)
    {
        // The block is recorded at once, so it is freed even if storing a cell fails later.
        Handle block = CellNewHandle();
        blocks.push_back(block);
        for (size_t i = 0; i < cells.size(); ++i) {
            CellValueRec value{};
            if (const double* d = std::get_if<double>(&cells[i])) {
                value.flags = kCellNumber;
                value.n.number = *d;
            } else if (const std::string* s = std::get_if<std::string>(&cells[i])) {
                value.flags = kCellText;
                std::strcpy(value.text, s->c_str());
            } else {
                // An empty variant stores nothing but still uses up its row: 10, empty, 20 fills
                // rows 1 and 3.
                continue;
            }
            // A scalar is read from row 0, while a column's values start at row 1, so the index
            // shifts by one for columns.
            EXPECT_EQ(CellBufferSet(block, &value, int16_t(scalar ? i : i + 1), 0), noErr);
        }
        return FormulaStackEntry{int16_t(scalar ? kValueScalar : 0), block, 0};
    }
    // The parameter array of the written parameters.
    std::vector<FormulaStackEntry> Params(const std::vector<FormulaStackEntry>& written)
    {
        // The parameters stand in reverse, as on a stack, behind an end marker that holds their
        // count. For {data, bounds}, entry 0 has the count 2, entry 1 is bounds and entry 2 is
        // data.
        std::vector<FormulaStackEntry> array(written.size() + 1);
        array[0] = FormulaStackEntry{kValueListEnd, nullptr, int16_t(written.size())};
        for (size_t k = 0; k < written.size(); ++k)
            array[written.size() - k] = written[k];
        return array;
    }
    std::vector<double> Numbers(int16_t rows)
    {
        std::vector<double> out;
        // Results start at row 1 like the input columns, so row 1 is the lowest bin.
        for (int16_t r = 1; r <= rows; ++r) {
            CellValueRec cell{};
            EXPECT_EQ(CellGet(dest.block, &cell, r, 0), noErr);
            EXPECT_EQ(cell.flags & kCellNumber, kCellNumber) << r;
            // The unary plus makes a temporary double, so push_back gets a value and not a
            // reference to the field inside the cell record.
            out.push_back(+cell.n.number);
        }
        return out;
    }
    std::vector<std::string> Texts(int16_t rows)
    {
        std::vector<std::string> out;
        for (int16_t r = 1; r <= rows; ++r) {
            CellValueRec cell{};
            EXPECT_EQ(CellGet(dest.block, &cell, r, 0), noErr);
            EXPECT_EQ(cell.flags & kCellText, kCellText) << r;
            out.push_back(cell.text);
        }
        return out;
    }
    // As results start at row 1, the last filled row is also the number of bins written.
    int16_t LastRow() { return CellLastInColumn(dest.block, 0, 0xE0, 0, 32767); }

    static inline int16_t resFile_ = -1;
    std::vector<Handle> blocks;
    FormulaStackEntry dest{};
};

TEST_F(FrequenciesTest, DistinctValuesAreCountedAndLabelledInAscendingOrder)
{
    // Text and empty cells are skipped. Of the rest, 1 occurs twice (once as 1.000000001), 2 once
    // and 3 three times, which gives the counts 2, 1, 3 in ascending order of value.
    auto params = Params({Column({3.0, 1.0, 3.0, "t", Cell{}, 2.0, 3.0, 1.000000001})});
    ASSERT_EQ(FEFreqFunction(params.data(), &dest, 8), noErr);
    EXPECT_EQ(LastRow(), 3);
    EXPECT_EQ(Numbers(3), (std::vector<double>{2, 1, 3})) << "1.000000001 counts as 1";

    struct Case {
        int16_t style;
        std::vector<std::string> labels;
    } cases[] = {{0, {"[1]", "[2]", "[3]"}}, {1, {"1", "2", "3"}}, {2, {"[1]", "[2]", "[3]"}}};
    for (const Case& c : cases) {
        // The destination is reused by every pass, so old results are cleared first. Otherwise
        // labels left by the previous style could satisfy the check.
        CellClearCells(dest.block, 0, LastRow(), 0, 0);
        ASSERT_EQ(FEFreqLFunction(params.data(), &dest, 8, c.style), noErr);
        EXPECT_EQ(Texts(3), c.labels) << c.style;
    }
}

TEST_F(FrequenciesTest, ValuesOnABoundGoToTheBinTheDirectionNames)
{
    // Three of the six values sit on or next to a bound. With lower-closed bins 5 is below 10,
    // then 10 and 15 fall in the middle, and 20, 25 and 20.0000000001 go to the top: 1, 2, 3. With
    // upper-closed bins 5 and 10 come first, then 15, 20 and 20.0000000001, which counts as equal
    // to 20, and 25 is left: 2, 3, 1.
    const FormulaStackEntry data = Column({5.0, 10.0, 15.0, 20.0, 25.0, 20.0000000001});
    const FormulaStackEntry bounds = Column({10.0, Cell{}, 20.0});   // row 2 empty: still two bounds
    // A direction of zero, or none at all, closes bins at their lower bound. Any other number
    // tried here, including a negative one and NaN, closes them at the upper bound. In a column
    // the direction is the first number found, so the empty cell and the text before -2 are passed
    // over.
    struct Case {
        std::vector<FormulaStackEntry> written;
        std::vector<double> counts;
    } cases[] = {
        {{data, bounds}, {1, 2, 3}},                              // two parameters: lower-closed bins
        {{data, bounds, Column({0.0}, true)}, {1, 2, 3}},
        {{data, bounds, Column({1.0}, true)}, {2, 3, 1}},
        {{data, bounds, Column({std::nan("")}, true)}, {2, 3, 1}},
        {{data, bounds, Column({Cell{}, "up", -2.0})}, {2, 3, 1}},   // the first number of a column
    };
    for (const Case& c : cases) {
        CellClearCells(dest.block, 0, LastRow(), 0, 0);
        auto params = Params(c.written);
        ASSERT_EQ(FEFreqFunction(params.data(), &dest, 6), noErr);
        EXPECT_EQ(Numbers(3), c.counts) << c.written.size();
    }
}

TEST_F(FrequenciesTest, BoundLabelsInEveryStyleAndDirection)
{
    const FormulaStackEntry data = Column({5.0});
    const FormulaStackEntry bounds = Column({10.0, 20.0, 30.0});
    const std::string le = "<=", ge = ">=";   // the US locale's signs
    // Three bounds make four bins, the outer two open-ended. Style 2 names an inner bin by its
    // midpoint, so 10 to 20 becomes 15. In styles 0 and 3 the direction moves the equals sign or
    // square bracket to the other end of each bin.
    struct Case {
        double direction;
        int16_t style;
        std::vector<std::string> labels;
    } cases[] = {
        {0, 0, {"<10", "[10;20)", "[20;30)", ge + "30"}},
        {1, 0, {le + "10", "(10;20]", "(20;30]", ">30"}},
        {0, 1, {"<10", "10;20", "20;30", ge + "30"}},
        {0, 2, {"<10", "15", "25", ge + "30"}},
        {0, 3, {"x<10", "10 " + le + " x < 20", "20 " + le + " x < 30", "x" + ge + "30"}},
        {1, 3, {"x" + le + "10", "10 < x " + le + " 20", "20 < x " + le + " 30", "x>30"}},
    };
    for (const Case& c : cases) {
        CellClearCells(dest.block, 0, LastRow(), 0, 0);
        auto params = Params({data, bounds, Column({c.direction}, true)});
        // The labels follow from the bounds alone: the data hold a single 5, yet the bins without
        // values are labelled too.
        ASSERT_EQ(FEFreqLFunction(params.data(), &dest, 1, c.style), noErr);
        EXPECT_EQ(LastRow(), 4);
        EXPECT_EQ(Texts(4), c.labels) << c.direction << " style " << c.style;
    }
}

TEST_F(FrequenciesTest, BadParametersFailWithTheirStatus)
{
    const FormulaStackEntry data = Column({1.0, 2.0});
    // One to three parameters are accepted. Bounds must rise strictly, so two equal bounds fail
    // like falling ones. A direction that is left out has a default, but one that is given and
    // holds no number is an error.
    struct Case {
        std::vector<FormulaStackEntry> written;
        OSErr status;
    } cases[] = {
        {{}, kFormulaErrParameterCount},
        {{data, data, data, data}, kFormulaErrParameterCount},
        {{data, Column({10.0, 10.0})}, kFormulaErrNoNumber},          // bounds not rising
        {{data, Column({20.0, 10.0})}, kFormulaErrNoNumber},
        {{data, Column({"a", Cell{}})}, kFormulaErrNoNumber},         // no bound
        {{data, Column({10.0}), Column({"up"})}, kFormulaErrNoNumber},   // no direction number
    };
    for (const Case& c : cases) {
        auto params = Params(c.written);
        // Counting and labelling must refuse the same input with the same status, so each case
        // goes through both.
        EXPECT_EQ(FEFreqFunction(params.data(), &dest, 2), c.status) << c.written.size();
        EXPECT_EQ(FEFreqLFunction(params.data(), &dest, 2, 0), c.status) << c.written.size();
    }
}

TEST_F(FrequenciesTest, CountsPassSixteenBits)
{
    std::vector<Cell> cells(32000, Cell{7.0});
    // resize keeps the 32,000 sevens and appends 760 fifties. The last value lands in row 32,760,
    // still within a 16-bit row number.
    cells.resize(32760, Cell{50.0});
    auto params = Params({Column(cells), Column({10.0})});
    ASSERT_EQ(FEFreqFunction(params.data(), &dest, 32760), noErr);
    EXPECT_EQ(Numbers(2), (std::vector<double>{32000, 760}));

    // A single bin of more than 32,767 values: two pooled columns through the counter directly.
    Handle sorted = NewHandle(sizeof(double));
    // One bound makes two bins, so two 32-bit counters are needed, and they must start at zero
    // because the counter adds to them.
    Handle counts = NewHandleClear(2 * sizeof(int32_t));
    const double bound = 10;
    std::memcpy(*sorted, &bound, sizeof bound);
    const double value = 3;
    for (int i = 0; i < 40000; ++i)
        PutInABin(sorted, counts, 1, &value, -1);
    // The counters are read as 32-bit integers. 40,000 is past 32,767, so a count kept in a signed
    // 16-bit integer would come out wrong here.
    int32_t first;
    std::memcpy(&first, *counts, sizeof first);
    EXPECT_EQ(first, 40000);
    DisposeHandle(sorted);
    DisposeHandle(counts);
}

TEST_F(FrequenciesTest, PercentilesOfEachColumnLeaveTheInputAlone)
{
    // Column 0: 4, 1, 3, 2 (unsorted); column 1: 1, 2, 3; column 2: text only; column 3: one value.
    Handle block = CellNewHandle();
    ASSERT_NE(block, nullptr);
    // A fatal assertion inside the lambda leaves just the lambda, so the test goes on after a
    // failed put.
    auto put = [&](int16_t row, int16_t column, double v) {
        CellValueRec cell{};
        cell.flags = kCellNumber;
        cell.n.number = v;
        ASSERT_EQ(CellBufferSet(block, &cell, row, column), noErr);
    };
    const double column0[] = {4, 1, 3, 2};
    for (int16_t r = 0; r < 4; ++r) put(r, 0, column0[r]);
    for (int16_t r = 0; r < 3; ++r) put(r, 1, r + 1);
    CellValueRec text{};
    text.flags = kCellText;
    std::strcpy(text.text, "x");
    ASSERT_EQ(CellBufferSet(block, &text, 0, 2), noErr);
    put(0, 3, 7);
    // The whole handle is saved, not just the cell values, so any change to the block's bytes
    // shows up at the end.
    const std::vector<char> before(*block, *block + GetHandleSize(block));
    struct Case { double p; double expected[4]; };
    // The expected values fit the position p * n + 0.5 in the sorted column, held between 1 and n,
    // with interpolation between neighbours. For p = 0.25, four values give position 1.5 and so
    // 1.5, and three values give 1.25. At p = 0 and p = 1 the limits apply and give the smallest
    // and largest value. NAN marks a column without numbers.
    const Case cases[] = {{0.5, {2.5, 2, NAN, 7}}, {0.25, {1.5, 1.25, NAN, 7}}, {0, {1, 1, NAN, 7}}, {1, {4, 3, NAN, 7}}};
    for (const Case& c : cases) {
        // The result is a new block with one row, holding a cell for each input column, and the
        // caller disposes of it.
        Handle result = ComputePercentiles(block, false, &c.p);
        ASSERT_NE(result, nullptr);
        for (int16_t column = 0; column < 4; ++column) {
            CellValueRec cell;
            ASSERT_EQ(CellGet(result, &cell, 0, column), noErr);
            if (std::isnan(c.expected[column])) {
                // NAN in the table is just a marker: the result cell must lack the number flag,
                // not hold a NaN.
                EXPECT_FALSE(cell.flags & kCellNumber) << c.p << " column " << column;
            } else {
                ASSERT_TRUE(cell.flags & kCellNumber) << c.p << " column " << column;
                EXPECT_DOUBLE_EQ(+cell.n.number, c.expected[column]) << c.p << " column " << column;
            }
        }
        DisposeHandle(result);
    }
    // The caller's cells are where they were: percentiles sort a copy.
    ASSERT_EQ(GetHandleSize(block), static_cast<Size>(before.size()));
    // The size was compared first, so memcmp stays inside both buffers.
    EXPECT_EQ(std::memcmp(*block, before.data(), before.size()), 0);
    DisposeHandle(block);
}

}  // namespace
