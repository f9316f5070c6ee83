// CellBlockColumnTest.cpp - a column run replaced in one step against CellClearData followed by CellFFSet
// of each cell, over every kind of old record and new value; refusals that leave the block as it was; the
// edge look of CellTrim against the full scan; room reserved for stores at once; rows moved by a permutation.
#include "core/CellBlock.h"

#include "framework/Utilities.h"

#include "toolbox/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Bulk operations on cell blocks are checked against slower, simpler references: a twin block
// edited cell by cell, a byte copy taken beforehand, or expected sizes worked out by hand. The
// helpers build cell values, compare cells by meaning and check that unused bytes are zero, and
// the fixture supplies a pair of equal blocks to the column tests. Refused calls are judged on the
// raw bytes of the whole handle, since a change inside could escape a cell-by-cell comparison.
CellValueRec Number(double d, uint8_t extra = 0, int16_t format = 0)
{
    CellValueRec v = {};
    v.flags = static_cast<uint8_t>(kCellNumber | extra);
    v.n.number = d;
    v.n.format = format;
    return v;
}

// The text gets its closing zero from the cleared record, as only the characters are copied, so s
// must be shorter than the text field. A justification of 0 leaves its flag unset.
CellValueRec Text(const std::string& s, uint8_t justification = 0)
{
    CellValueRec v = {};
    v.flags = static_cast<uint8_t>(kCellText | (justification ? kCellJustSet : 0));
    v.justification = justification;
    std::memcpy(v.text, s.data(), s.size());
    return v;
}

// Every kind of record a sheet cell can hold, and nothing.
std::vector<CellValueRec> OldCells()
{
    CellValueRec justified = {};
    justified.flags = kCellJustSet;
    justified.justification = 2;
    // A zero number with a format but no date or justification bit.
    CellValueRec formatOnly = Number(0, kCellFormatted, 0x0202);
    return {
        {},
        Number(1.25),
        Number(-3e12, kCellFormatted, 0x0202),
        Number(44000, kCellDate | kCellFormatted, static_cast<int16_t>(0x8100)),
        Number(7, kCellJustSet),
        Text("x"),
        Text(std::string(200, 'w')),
        Text("right", 3),
        justified,
        formatOnly,
    };
}

// What a formula stores: nothing, a number (with or without a format of its own), a date, texts.
std::vector<CellValueRec> NewValues()
{
    CellValueRec none = {};
    return {none, Number(2.5), Number(0.001, kCellFormatted, 0x0303), Number(45000, kCellDate),
            Text("new"), Text(std::string(120, 'n')), Text("")};
}

// Values are compared by content, because two blocks may hold equal cells at different offsets.
// The return codes of the two reads must agree as well, so an empty cell matches only another
// empty one.
bool SameCell(Handle a, Handle b, int16_t row, int16_t column)
{
    CellValueRec x{}, y{};   // a read fills only the fields its cell holds
    if (CellGet(a, &x, row, column) != CellGet(b, &y, row, column) || x.flags != y.flags
        || x.justification != y.justification)
        return false;
    if (x.flags & kCellText)
        return std::strcmp(x.text, y.text) == 0;
    // This compares the number and its format as raw bytes, so both records must start cleared, or
    // leftovers in fields the read skips would count as differences.
    return std::memcmp(&x.n, &y.n, sizeof x.n) == 0;
}

// The bytes past the used end are zero: a stored block carries no stale bytes.
bool FreeBytesZero(Handle block)
{
    const auto* h = reinterpret_cast<const CellBlockHeaderRec*>(*block + 4);
    // usedEnd is counted from the header, which lies 4 bytes into the handle, so 4 is added to get
    // an offset from the start of the handle.
    const int32_t used = 4 + LoadUnaligned<int32_t>(&h->usedEnd);
    for (Size i = used; i < GetHandleSize(block); ++i)
        if ((*block)[i] != 0)
            return false;
    return true;
}

// The fixture owns both handles and deletes whatever is not null after each test. A test that
// deletes them itself must set them to null, or they would be deleted twice.
struct ColumnRun : ::testing::Test {
    Handle reference = nullptr, block = nullptr;
    void TearDown() override
    {
        // The limit is lifted first, so a test that stopped early while it was set does not starve
        // the tests that follow.
        SetHeapLimit(0);
        if (reference)
            DeleteHandle(reference);
        if (block)
            DeleteHandle(block);
    }
    // Two equal blocks of 4 columns: every old kind down column 2 (seeded order), noise around it.
    void Fill(uint32_t seed, int16_t lastRow)
    {
        std::mt19937 rng(seed);
        const std::vector<CellValueRec> kinds = OldCells();
        reference = CellNewHandle();
        ASSERT_TRUE(reference);
        ASSERT_EQ(CellSetSize(reference, lastRow, 3), 0);
        for (int16_t row = 0; row <= lastRow; ++row)
            for (int16_t column = 0; column <= 3; ++column) {
                // Column 2 gets its kinds from the seeded generator, so a failing seed can be
                // repeated. The other columns cycle through the ten kinds by row plus column and
                // show whether a replacement strays into its neighbours.
                const CellValueRec& v = column == 2 ? kinds[rng() % kinds.size()] : kinds[(row + column) % kinds.size()];
                ASSERT_EQ(CellSet(reference, &v, row, column), 0);
            }
        // HandToHand overwrites the handle it is given with one to a fresh copy, so block starts
        // as the same handle as reference and ends as a separate twin.
        block = reference;
        ASSERT_EQ(HandToHand(&block), noErr);
    }
};

// The reference block is edited the slow way, clearing by mask and then setting each cell, and the
// other block in one CellReplaceColumn call. Then every cell of both is compared, inside the run
// and outside it.
TEST_F(ColumnRun, LeavesTheCellsThatClearingThenSettingEachCellLeaves)
{
    const std::vector<CellValueRec> values = NewValues();
    for (uint8_t mask : {uint8_t(kCellNumber | kCellText), uint8_t(255), uint8_t(0)})
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "mask " << int(mask) << " seed " << seed);
            Fill(seed, 60);
            std::mt19937 rng(seed * 7);
            // The choice for each row is fixed before either block changes, so both get the same
            // value for a row in whatever order the callback is asked. There are 61 entries
            // because they are indexed by row, 0 to 60.
            std::vector<size_t> pick(61);
            for (size_t& p : pick)
                p = rng() % values.size();
            // Rows 0 to 2 and 58 to 60 stay outside the run, to catch a replacement that goes past
            // either end.
            const int16_t first = 3, last = 57;
            // A mask of 0 clears nothing, so new values land on top of the old records, and rows
            // without a value keep what they had.
            if (mask != 0) {
                ASSERT_EQ(CellClearData(reference, first, last, 2, 2, mask), 0);
            }
            for (int16_t row = first; row <= last; ++row) {
                if (const CellValueRec& v = values[pick[static_cast<size_t>(row)]]; v.flags != 0) {
                    ASSERT_EQ(CellFFSet(reference, &v, row, 2), 0);
                }
            }
            ASSERT_EQ(CellReplaceColumn(block, 2, first, last, mask,
                                        [&](int16_t row, CellValueRec* v) {
                                            *v = values[pick[static_cast<size_t>(row)]];
                                            // Returning false means the row has no new value,
                                            // matching the skipped CellFFSet in the loop above.
                                            return v->flags != 0;
                                        }),
                      0);
            EXPECT_EQ(CellSanity(block), 0);
            EXPECT_TRUE(FreeBytesZero(block));
            EXPECT_EQ(CellGetSize(block), CellGetSize(reference));
            for (int16_t row = 0; row <= 60; ++row)
                for (int16_t column = 0; column <= 3; ++column)
                    ASSERT_TRUE(SameCell(block, reference, row, column)) << row << "," << column;
            DeleteHandle(reference);
            DeleteHandle(block);
            // Null handles keep TearDown from deleting these blocks again after the last round.
            reference = block = nullptr;
        }
}

TEST_F(ColumnRun, SameSizedRecordsStayWhereTheyLie)
{
    Fill(4, 20);
    // Clearing column 2 removes the random kinds, so rows 1 to 20 then hold only formatted numbers
    // and the replacement has records of one kind to overwrite.
    ASSERT_EQ(CellClearCells(block, 0, 20, 2, 2), 0);
    for (int16_t row = 1; row <= 20; ++row) {
        CellValueRec v = Number(row, kCellFormatted, 0x0202);
        ASSERT_EQ(CellSet(block, &v, row, 2), 0);
    }
    const auto* h = reinterpret_cast<const CellBlockHeaderRec*>(*block + 4);
    const int32_t usedEnd = LoadUnaligned<int32_t>(&h->usedEnd);
    ASSERT_EQ(CellReplaceColumn(block, 2, 1, 20, kCellNumber | kCellText,
                                [](int16_t row, CellValueRec* v) {
                                    *v = Number(row * 10.0);
                                    return true;
                                }),
              0);
    // The header is found again through the handle, because the block may have moved during the
    // call and h would then point at its old place.
    EXPECT_EQ(LoadUnaligned<int32_t>(&reinterpret_cast<const CellBlockHeaderRec*>(*block + 4)->usedEnd), usedEnd);
    for (int16_t row = 1; row <= 20; ++row) {
        CellValueRec got;
        CellGet(block, &got, row, 2);
        // The new value carries only the number flag, so the format flag seen here comes from the
        // old record. That is also why the record keeps its size.
        EXPECT_EQ(got.flags, kCellNumber | kCellFormatted);
        EXPECT_EQ(got.n.format, 0x0202);   // the cell's own format stays
        EXPECT_EQ(LoadUnaligned<double>(&got.n.number), row * 10.0);
    }
}

TEST_F(ColumnRun, ARefusalLeavesTheBlockByteForByte)
{
    Fill(5, 40);
    const std::vector<char> before(*block, *block + GetHandleSize(block));
    // The whole handle is compared, including its length and unused bytes, so even growth without
    // a stored value would be noticed.
    auto same = [&] { return std::vector<char>(*block, *block + GetHandleSize(block)) == before; };
    auto texts = [](int16_t row, CellValueRec* v) {
        *v = Text(std::string(150, char('a' + row % 26)));
        return true;
    };
    // A value no record can hold (a text without its end) at the last row: nothing was stored before it.
    EXPECT_EQ(CellReplaceColumn(block, 2, 1, 40, kCellNumber | kCellText,
                                [](int16_t row, CellValueRec* v) {
                                    *v = Number(row);
                                    if (row == 40) {
                                        v->flags = kCellText;
                                        // Filling the whole field leaves no closing zero. Rows 1
                                        // to 39 are valid, so a call that stored as it went would
                                        // already have changed them by now.
                                        std::memset(v->text, 'z', sizeof v->text);
                                    }
                                    return true;
                                }),
              kCellTooLong);
    EXPECT_TRUE(same());
    // The block's last row is 40 and its last column 3, so row 41 and column 4 lie outside. A run
    // from 5 to 4 is refused with the same code.
    EXPECT_EQ(CellReplaceColumn(block, 2, 1, 41, 0, texts), kCellOutside);
    EXPECT_EQ(CellReplaceColumn(block, 4, 1, 40, 0, texts), kCellOutside);
    EXPECT_EQ(CellReplaceColumn(block, 2, 5, 4, 0, texts), kCellOutside);
    EXPECT_TRUE(same());
    // The growth for 40 long texts refused.
    SetHeapLimit(HeapBytesInUse() + 64);
    // Forty texts of 150 characters need at least 6000 bytes, far more than the 64 left under the
    // limit.
    EXPECT_EQ(CellReplaceColumn(block, 2, 1, 40, kCellNumber | kCellText, texts), kCellNoMemory);
    SetHeapLimit(0);
    EXPECT_TRUE(same());
    // The same call succeeds once the limit is gone, so memory alone caused the refusal.
    EXPECT_EQ(CellReplaceColumn(block, 2, 1, 40, kCellNumber | kCellText, texts), 0);
    EXPECT_EQ(CellSanity(block), 0);
}

// CellTrim answers from the edges only when both hold a filled cell; every other block gets the full scan.
TEST(CellTrimEdges, AgreesWithTheFullScan)
{
    struct Case {
        const char* name;
        int16_t lastRow, lastColumn;
        std::vector<std::pair<int16_t, int16_t>> filled;   // (row, column) of number cells
        bool justifiedCorner;                              // a justification-only record at the far corner
        int16_t wantRow, wantColumn;
    };
    // In the first case the last row is filled at (9,1) and the last column at (2,4), so neither
    // edge needs its corner cell. A block without any filled cell shrinks to last row 0 and last
    // column 0, not to nothing.
    const Case cases[] = {
        {"edges filled", 9, 4, {{9, 1}, {2, 4}}, false, 9, 4},
        {"last row empty", 9, 4, {{5, 1}, {2, 4}}, false, 5, 4},
        {"last column empty", 9, 4, {{9, 1}, {2, 3}}, false, 9, 3},
        {"both empty", 9, 4, {{3, 2}}, false, 3, 2},
        {"justification counts as filled", 9, 4, {{1, 1}}, true, 9, 4},
        {"nothing", 9, 4, {}, false, 0, 0},
        {"one row", 0, 4, {{0, 2}}, false, 0, 2},
        {"one column", 9, 0, {{4, 0}}, false, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle block = CellNewHandle();
        ASSERT_TRUE(block);
        // CellSetSize takes the last indices, not counts, so a last row of 0 still gives one row.
        ASSERT_EQ(CellSetSize(block, c.lastRow, c.lastColumn), 0);
        for (auto [row, column] : c.filled) {
            CellValueRec v = Number(row + column);
            ASSERT_EQ(CellSet(block, &v, row, column), 0);
        }
        if (c.justifiedCorner) {
            CellValueRec j = {};
            j.flags = kCellJustSet;
            j.justification = 1;
            ASSERT_EQ(CellSet(block, &j, c.lastRow, c.lastColumn), 0);
        }
        EXPECT_EQ(CellTrim(block), 0);
        // The size packs the last row into the low 16 bits and the last column into the high ones,
        // so row 9 and column 4 come back as 0x00040009.
        EXPECT_EQ(CellGetSize(block) & 0xFFFF, c.wantRow);
        EXPECT_EQ(CellGetSize(block) >> 16, c.wantColumn);
        EXPECT_EQ(CellSanity(block), 0);
        DeleteHandle(block);
    }
}

}  // namespace

namespace {

// Room reserved at once: the stores it was made for leave the handle's size alone; a refusal changes nothing.
TEST(CellReserveRoom, StoresFitWithoutGrowingAndARefusalChangesNothing)
{
    Handle block = CellNewHandle();
    ASSERT_TRUE(block);
    ASSERT_EQ(CellSetSize(block, 1000, 0), 0);
    const std::vector<char> before(*block, *block + GetHandleSize(block));
    SetHeapLimit(HeapBytesInUse() + 1024);
    // The request is for 14000 bytes with only 1024 left under the limit, so it has to be refused.
    EXPECT_EQ(CellReserve(block, 14 * 1000), kCellNoMemory);
    SetHeapLimit(0);
    EXPECT_EQ(std::vector<char>(*block, *block + GetHandleSize(block)), before);
    // Room is asked for 1000 plain numbers at 14 bytes each, the same number of cells that the
    // loop below stores.
    ASSERT_EQ(CellReserve(block, 14 * 1000), 0);
    EXPECT_TRUE(FreeBytesZero(block));
    const Size reserved = GetHandleSize(block);
    for (int16_t row = 1; row <= 1000; ++row) {
        CellValueRec v = Number(row * 0.25);
        ASSERT_EQ(CellSet(block, &v, row, 0), 0);
    }
    // Equal sizes show that none of the stores had to grow the handle.
    EXPECT_EQ(GetHandleSize(block), reserved);
    EXPECT_EQ(CellReserve(block, 0), 0);
    EXPECT_EQ(CellSanity(block), 0);
    DeleteHandle(block);
}

}  // namespace

namespace {

// Whole rows move once for any permutation; anything else moves nothing.
TEST(CellPermuteRowsMoves, RowsTakeTheirNewPlacesAndBadOrdersChangeNothing)
{
    Handle block = CellNewHandle();
    ASSERT_TRUE(block);
    ASSERT_EQ(CellSetSize(block, 6, 3), 0);
    for (int16_t row = 0; row <= 6; ++row)
        for (int16_t column = 0; column <= 3; ++column)
            if ((row + column) % 3 != 0) {
                // Odd sums of row and column give numbers and even ones texts, while multiples of
                // 3 stay empty, so all three kinds move. Row 4, column 1 holds 41, which names its
                // own origin.
                CellValueRec v = (row + column) % 2 ? Number(row * 10 + column) : Text(std::to_string(row * 10 + column));
                ASSERT_EQ(CellSet(block, &v, row, column), 0);
            }
    Handle copy = block;
    ASSERT_EQ(HandToHand(&copy), noErr);
    // Each entry says which row of the range supplies the new contents, counted from the first
    // row: row 1 takes row 4, row 2 takes row 1 and row 3 takes row 5. The order holds a cycle of
    // three rows and a swap of two.
    const int16_t order[] = {3, 0, 4, 1, 2};   // rows 1-5 of columns 1-2
    ASSERT_EQ(CellPermuteRows(block, 1, 1, 2, order, 5), 0);
    EXPECT_EQ(CellSanity(block), 0);
    for (int16_t row = 0; row <= 6; ++row)
        for (int16_t column = 0; column <= 3; ++column) {
            const bool moved = row >= 1 && row <= 5 && column >= 1 && column <= 2;
            // Cells outside rows 1 to 5 and columns 1 to 2 must match their own old place, so a
            // move that drags whole sheet rows along fails here.
            const int16_t from = moved ? static_cast<int16_t>(1 + order[row - 1]) : row;
            CellValueRec a, b;
            CellGet(block, &a, row, column);
            CellGet(copy, &b, from, column);
            ASSERT_EQ(a.flags, b.flags) << row << "," << column;
            if (a.flags & kCellText) {
                EXPECT_STREQ(a.text, b.text);
            } else if (a.flags) {
                EXPECT_EQ(LoadUnaligned<double>(&a.n.number), LoadUnaligned<double>(&b.n.number));
            }
        }
    const std::vector<char> before(*block, *block + GetHandleSize(block));
    const int16_t repeated[] = {0, 0, 1};
    const int16_t outside[] = {0, 1, 3};
    // Offset 0 occurs twice in one order, and in the other offset 3 is past a range of three rows,
    // so neither is a permutation of 0 to 2.
    EXPECT_EQ(CellPermuteRows(block, 1, 0, 3, repeated, 3), kCellOutside);
    EXPECT_EQ(CellPermuteRows(block, 1, 0, 3, outside, 3), kCellOutside);
    EXPECT_EQ(CellPermuteRows(block, 5, 0, 3, order, 5), kCellOutside);   // rows past the block
    EXPECT_EQ(CellPermuteRows(block, 1, 0, 4, order, 5), kCellOutside);   // a column past it
    EXPECT_EQ(std::vector<char>(*block, *block + GetHandleSize(block)), before);
    DeleteHandle(copy);
    DeleteHandle(block);
}

}  // namespace
