/*
 * Checks two sorts: DoShellSort, which reaches its items only through a compare and a swap
 * procedure, and SortData, which reorders the rows of a cell block by up to three keys. The
 * procedures work on a file-level list and counters that Sort loads and resets, so the ShellSort
 * tests go through it. The row tests fill a fresh block each time, and several keep the original
 * row number beside the key to show that whole rows move.
 */
#include "formula/Sorting.h"

#include "core/CellBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The items the procedures sort, and a log of the calls.
std::vector<int> gItems;
// Both counters are reset by Sort, so what a test reads afterwards belongs to the last run alone.
int gCompares = 0;
int gSwaps = 0;

// Positions count from 0, and just the sign of the result carries meaning: positive when the item
// at a belongs after the one at b.
int16_t CompareItems(int16_t a, int16_t b)
{
    ++gCompares;
    return gItems[a] > gItems[b] ? 1 : (gItems[a] < gItems[b] ? -1 : 0);
}

void SwapItems(int16_t a, int16_t b)
{
    ++gSwaps;
    std::swap(gItems[a], gItems[b]);
}

// The count is passed as a 16-bit integer, so a list may hold at most 32,767 items.
void Sort(std::vector<int> items)
{
    gItems = std::move(items);
    gCompares = gSwaps = 0;
    EXPECT_EQ(DoShellSort(static_cast<int16_t>(gItems.size()), CompareItems, SwapItems), 0);
}

TEST(ShellSort, NoneOrOneItemCallsNeitherProcedure)
{
    for (std::vector<int> items : {std::vector<int>{}, std::vector<int>{7}}) {
        Sort(items);
        EXPECT_EQ(gCompares, 0);
        EXPECT_EQ(gSwaps, 0);
    }
}

TEST(ShellSort, SortsRandomListsOfManySizesUpToTheInt16Limit)
{
    // The fixed seed gives the same lists on every run, so a failure can be repeated.
    std::mt19937 random(17);
    for (int n : {2, 3, 4, 5, 13, 14, 40, 41, 1000, 32767}) {
        std::vector<int> items(n);
        for (int& item : items)
            item = static_cast<int>(random() % 100);   // many equal items
        std::vector<int> want = items;
        // Equal integers cannot be told apart, so there is exactly one right result even if the
        // sort does not keep equal items in their order.
        std::sort(want.begin(), want.end());
        Sort(items);
        EXPECT_EQ(gItems, want) << n << " items";
    }
}

TEST(ShellSort, SortedInputIsComparedButNeverSwapped)
{
    std::vector<int> items(100);
    for (int i = 0; i < 100; ++i)
        items[i] = i;
    Sort(items);
    EXPECT_EQ(gSwaps, 0);
    // Some comparisons must have happened. Otherwise a sort that did nothing would pass the check
    // for no swaps.
    EXPECT_GT(gCompares, 0);
}

}  // namespace

namespace {

// Rows of one key column and a companion column (the row's original position), sorted by the key.
class RowSortTest : public ::testing::Test {
protected:
    void SetUp() override {
        block_ = CellNewHandle();
        ASSERT_NE(block_, nullptr);
    }
    void TearDown() override { DisposeHandle(block_); }
    void PutNumber(int16_t row, int16_t column, double v) {
        CellValueRec cell{};
        cell.flags = kCellNumber;
        cell.n.number = v;
        ASSERT_EQ(CellBufferSet(block_, &cell, row, column), noErr);
    }
    void PutText(int16_t row, int16_t column, const char* t) {
        CellValueRec cell{};
        cell.flags = kCellText;
        std::strcpy(cell.text, t);
        ASSERT_EQ(CellBufferSet(block_, &cell, row, column), noErr);
    }
    // Rows from 1 down are joined with blanks, and "_" stands for a cell that is empty or cannot
    // be read. Numbers are cut to whole numbers, so the tests use whole values.
    std::string Column(int16_t column, int16_t rows) {
        std::string out;
        for (int16_t row = 1; row <= rows; ++row) {
            CellValueRec cell;
            if (!out.empty()) out += ' ';
            if (CellGet(block_, &cell, row, column) != noErr || !(cell.flags & (kCellNumber | kCellText))) out += '_';
            else if (cell.flags & kCellText) out += cell.text;
            else out += std::to_string(static_cast<int>(cell.n.number));
        }
        return out;
    }
    Handle block_ = nullptr;
};

TEST_F(RowSortTest, NumbersThenTextsThenEmptyCellsInEitherDirection) {
    PutNumber(1, 1, 3);
    PutText(2, 1, "b");
    PutNumber(4, 1, 1);
    PutText(5, 1, "a");
    for (int16_t row = 1; row <= 5; ++row) PutNumber(row, 2, row);
    // The rectangle covers rows 1 to 5 and columns 1 to 2. Keys count from its left edge, so key 0
    // is column 1, and -1 marks a key that is not used.
    const CellRect rect{1, 1, 5, 2};
    SortData(block_, rect, 0, -1, -1, kSortAscending, kSortAscending, kSortAscending);
    EXPECT_EQ(Column(1, 5), "1 3 a b _");
    EXPECT_EQ(Column(2, 5), "4 1 5 2 3");   // whole rows move
    SortData(block_, rect, 0, -1, -1, kSortDescending, kSortAscending, kSortAscending);
    // Descending order reverses numbers and texts together, so texts now come first. The empty
    // cell of row 3 is not reversed and stays last.
    EXPECT_EQ(Column(1, 5), "b a 3 1 _");
    EXPECT_EQ(Column(2, 5), "2 5 1 4 3");
}

TEST_F(RowSortTest, LaterKeysOrderRowsTheEarlierKeysFindEqual) {
    // The first key forms the groups 1 and 2. Inside them the second key runs downward: 7, 5 and
    // then 9, 4, 1.
    const int keys[][2] = {{2, 9}, {1, 5}, {2, 1}, {1, 7}, {2, 4}};
    for (int16_t row = 1; row <= 5; ++row) {
        PutNumber(row, 0, keys[row - 1][0]);
        PutNumber(row, 1, keys[row - 1][1]);
    }
    SortData(block_, CellRect{1, 0, 5, 1}, 0, 1, -1, kSortAscending, kSortDescending, kSortAscending);
    EXPECT_EQ(Column(0, 5), "1 1 2 2 2");
    EXPECT_EQ(Column(1, 5), "7 5 9 4 1");
    // A rectangle of the middle rows only leaves the others where they are.
    SortData(block_, CellRect{2, 0, 4, 1}, 1, -1, -1, kSortAscending, kSortAscending, kSortAscending);
    // Rows 2 to 4 held 5, 9 and 4 and are put in order, while 7 and 1 in rows 1 and 5 stay outside
    // the rectangle.
    EXPECT_EQ(Column(1, 5), "7 4 5 9 1");
}

TEST_F(RowSortTest, ManyRowsEndInOrderWithEveryRowKept) {
    for (int16_t row = 1; row <= 2000; ++row) {
        // 2003 is prime and does not divide 7919, so the 2000 rows get 2000 different keys in
        // scrambled order.
        PutNumber(row, 0, (row * 7919) % 2003);
        PutNumber(row, 1, row);
    }
    SortData(block_, CellRect{1, 0, 2000, 1}, 0, -1, -1, kSortAscending, kSortAscending, kSortAscending);
    std::vector<bool> seen(2001, false);
    double previous = -1;
    for (int16_t row = 1; row <= 2000; ++row) {
        CellValueRec key, original;
        ASSERT_EQ(CellGet(block_, &key, row, 0), noErr);
        ASSERT_EQ(CellGet(block_, &original, row, 1), noErr);
        EXPECT_GE(+key.n.number, previous);
        previous = key.n.number;
        // The key is worked out again from the original row number. A mismatch would mean that a
        // key was parted from its row.
        EXPECT_EQ((static_cast<int>(original.n.number) * 7919) % 2003, static_cast<int>(key.n.number));
        seen[static_cast<size_t>(original.n.number)] = true;
    }
    // Index 0 is skipped because rows start at 1. With 2000 rows read, 2000 marks mean that none
    // was lost or doubled.
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), 2000);
}

// A rectangle reaching past the block's rows and columns (as a whole-column selection does) sorts the rows
// the block holds and loses none; the block stays sound.
TEST_F(RowSortTest, ARectanglePastTheBlockSortsTheRowsItHolds) {
    // The block's last row is 6 and its last column is 1, far inside the rectangle sorted below,
    // which reaches row 3000 and column 40.
    ASSERT_EQ(CellSetSize(block_, 6, 1), noErr);
    const double keys[] = {5, 2, 9, 1};
    for (int16_t row = 1; row <= 4; ++row) {
        PutNumber(row, 0, keys[row - 1]);
        PutNumber(row, 1, row);
    }
    PutNumber(6, 1, 6);   // a row with no key: empty keys end last
    SortData(block_, CellRect{1, 0, 3000, 40}, 0, -1, -1, kSortAscending, kSortAscending, kSortAscending);
    EXPECT_EQ(Column(0, 6), "1 2 5 9 _ _");
    EXPECT_EQ(Column(1, 6).substr(0, 7), "4 2 1 3");
    // Row 5 is wholly empty and row 6 has just a companion value, so both have empty keys and may
    // end in either order. The first seven characters cover the four rows with keys, and the tail
    // starts after the next blank.
    const std::string tail = Column(1, 6).substr(8);
    EXPECT_TRUE(tail == "_ 6" || tail == "6 _") << tail;
    // The size packs the last row into the low 16 bits and the last column above them. An
    // unchanged value shows that the large rectangle did not make the block grow.
    EXPECT_EQ(CellGetSize(block_), 6 | (1 << 16));
    EXPECT_EQ(CellSanity(block_), noErr);
}

}  // namespace
