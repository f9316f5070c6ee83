// CellBlockTest.cpp - cell-block layouts byte by byte, record sizes and merges, reshaping, clearing,
// refused growth, CellSanity faults and the older layout.
#include "core/CellBlock.h"

#include "core/MemReserve.h"
#include "framework/Utilities.h"

#include "toolbox/ByteOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Setting a format does not set its flag: the caller passes kCellFormatted in extra as well.
// Number(1.5, kCellFormatted) therefore asks for format 0.
CellValueRec Number(double d, uint8_t extra = 0, int16_t format = 0)
{
    CellValueRec v = {};
    v.flags = static_cast<uint8_t>(kCellNumber | extra);
    v.n.number = d;
    v.n.format = format;
    return v;
}

// Takes at most 255 characters, so that the zeroed record still ends the text with a terminator.
CellValueRec Text(const std::string& s)
{
    CellValueRec v = {};
    v.flags = kCellText;
    std::memcpy(v.text, s.data(), s.size());
    return v;
}

// Reads a block's raw bytes. It keeps the handle and dereferences it on each call, so a view stays
// valid when a change moves the memory; a reference from H() or a pointer from Record() does not.
struct BlockView {
    Handle block;
    int32_t Get32(int32_t at) const { int32_t v; std::memcpy(&v, *block + at, 4); return v; }
    const CellBlockHeaderRec& H() const { return *reinterpret_cast<CellBlockHeaderRec*>(*block + 4); }
    // Entries follow the 18-byte header at handle byte 22, four bytes each, column by column: the
    // index is row + column * rows. An entry of 0 marks an empty cell.
    int32_t Entry(int32_t i) const { return Get32(4 + 18 + 4 * i); }
    // Entries count from the start of the data area, and dataOffset counts from the header at byte
    // 4, hence the three terms.
    const char* Record(int32_t i) const { return *block + 4 + H().dataOffset + Entry(i); }
};

// For the tests that do not use the Cells fixture.
BlockView View(Handle block) { return {block}; }

// Gives each test a new block of one cell. TearDown deletes whatever handle block holds by then,
// so a test that swaps in another handle hands over its ownership. It also lifts the heap limit,
// which a test stopped by a fatal assertion may have left set.
struct Cells : ::testing::Test {
    Handle block;
    void SetUp() override { block = CellNewHandle(); ASSERT_TRUE(block); }
    void TearDown() override { DeleteHandle(block); SetHeapLimit(0); }
    BlockView View() const { return {block}; }
    // Copies the whole handle, free bytes included, so comparing two copies also compares the
    // handle sizes.
    std::vector<char> Bytes() const { return std::vector<char>(*block, *block + GetHandleSize(block)); }
};

TEST_F(Cells, NewBlockAndSetSizeLayout)
{
    // 282 is 4 bytes before the header, 18 of header, one 4-byte entry, 2 bytes at the start of
    // the data and 254 free ones. Those 2 bytes keep a record from ever having offset 0, which
    // means empty.
    EXPECT_EQ(GetHandleSize(block), 282);
    EXPECT_EQ(CellGetSize(block), 0);
    CellValueRec v;
    EXPECT_EQ(CellGet(block, &v, 0, 0), 0);
    EXPECT_EQ(v.flags, 0);
    EXPECT_EQ(LoadUnaligned<double>(&v.n.number), 0.0);
    // Row 1 lies past the only row. An empty cell inside the block reads as flags 0 without an
    // error; a cell outside is an error.
    EXPECT_EQ(CellGet(block, &v, 1, 0), kCellOutside);

    ASSERT_EQ(CellSetSize(block, 2, 1), 0);
    // Five more cells add five entries of 4 bytes, 282 + 20, and the free bytes stay at 254.
    EXPECT_EQ(GetHandleSize(block), 302);
    BlockView b = View();
    EXPECT_EQ(b.Get32(0), 4);
    EXPECT_EQ(b.H().mark, -1);
    // 18 + 4 * 6 entries is 42, and the 2 leading data bytes take the used end to 44. The field
    // starts at handle byte 10, which is not a multiple of 4, so it is loaded by value before the
    // macro binds a reference to it.
    EXPECT_EQ(LoadUnaligned<int32_t>(&b.H().dataOffset), 42);
    EXPECT_EQ(LoadUnaligned<int32_t>(&b.H().usedEnd), 44);
    EXPECT_EQ(LoadUnaligned<int32_t>(&b.H().freeBytes), 254);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(b.Entry(i), 0);
    CellValueRec n = Number(1.5);
    ASSERT_EQ(CellSet(block, &n, 1, 0), 0);
    // Row 1 of column 0 is entry 1, and the first record goes to offset 2. The view made before
    // the store still reads correctly because it holds the handle.
    EXPECT_EQ(b.Entry(1), 2);
    // A plain number takes 14 bytes: the used end goes from 44 to 58 and the free bytes from 254
    // to 240.
    EXPECT_EQ(LoadUnaligned<int32_t>(&b.H().usedEnd), 58);
    EXPECT_EQ(LoadUnaligned<int32_t>(&b.H().freeBytes), 240);
    const uint8_t* rec = reinterpret_cast<const uint8_t*>(b.Record(1));
    // The record starts with the number of the entry that points at it, here 1; this is the back
    // reference that CellSanity checks.
    const uint8_t want[14] = {1, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0};
    EXPECT_EQ(0, std::memcmp(rec, want, 14));
    EXPECT_EQ(CellGetSize(block), (1 << 16) | 2);
    EXPECT_EQ(CellSanity(block), 0);
    EXPECT_EQ(CellSetSize(block, -1, 3), kCellBadSize);
    // 32768 rows by 512 columns would be 16,777,216 cells; the size is refused although each
    // argument fits its type.
    EXPECT_EQ(CellSetSize(block, 32767, 511), kCellBadSize);
}

TEST_F(Cells, RecordSizesFollowTheValue)
{
    ASSERT_EQ(CellSetSize(block, 3, 0), 0);
    CellValueRec a = Number(1.5), b = Number(2.5);
    ASSERT_EQ(CellSet(block, &a, 0, 0), 0);
    ASSERT_EQ(CellSet(block, &b, 1, 0), 0);
    BlockView view = View();
    int32_t second = view.Entry(1);
    CellValueRec formatted = Number(1.5, kCellFormatted, 0x0102);
    ASSERT_EQ(CellSet(block, &formatted, 0, 0), 0);
    // The first record grows from 14 to 20 bytes to hold a format, so the second moves from offset
    // 16 to 22 and its entry must follow. Reading 2.5 back below proves that it did.
    EXPECT_EQ(view.Entry(1), second + 6);
    EXPECT_EQ(CDInSize(view.Record(0)), 20);
    CellValueRec got;
    ASSERT_EQ(CellGet(block, &got, 1, 0), 0);
    EXPECT_EQ(LoadUnaligned<double>(&got.n.number), 2.5);

    // A date that carries no format of its own: in an empty cell it takes the plain 14 bytes, but
    // stored over an existing plain number it makes the record a formatted one.
    CellValueRec date = Number(100, kCellDate);
    ASSERT_EQ(CellSet(block, &date, 2, 0), 0);
    EXPECT_EQ(CDInSize(view.Record(2)), 14);
    ASSERT_EQ(CellSet(block, &date, 1, 0), 0);   // into an unformatted record: format 0x8000
    ASSERT_EQ(CellGet(block, &got, 1, 0), 0);
    EXPECT_EQ(got.flags, kCellNumber | kCellDate | kCellFormatted);
    EXPECT_EQ(uint16_t(got.n.format), 0x8000);

    CellValueRec longText = Text(std::string(255, 'x'));
    ASSERT_EQ(CellSet(block, &longText, 3, 0), 0);
    // 4 bytes of record head, 255 characters and the terminator make 260.
    EXPECT_EQ(CDInSize(view.Record(3)), 260);
    CellValueRec formatOnly = {};
    formatOnly.flags = kCellFormatted;
    std::vector<char> before = Bytes();
    // A text record has no place for a format, so storing a format alone into it is refused with
    // the block unchanged.
    EXPECT_EQ(CellSet(block, &formatOnly, 3, 0), kCellFormatOnText);
    EXPECT_EQ(Bytes(), before);
    CellValueRec tooLong = Text(std::string(255, 'y'));
    tooLong.text[255] = 'z';   // 256 characters, no terminator: 262 bytes
    EXPECT_EQ(CellSet(block, &tooLong, 3, 0), kCellTooLong);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(CellSanity(block), 0);
}

TEST_F(Cells, JustificationAndMerging)
{
    // A value with a justification and nothing else still occupies the cell, in a record of 4
    // bytes.
    CellValueRec just = {};
    just.flags = kCellJustSet;
    just.justification = 2;
    ASSERT_EQ(CellSet(block, &just, 0, 0), 0);
    EXPECT_EQ(CDInSize(View().Record(0)), 4);
    // Neither this number nor the text after it sets kCellJustSet, so both take over the
    // justification already in the cell.
    CellValueRec n = Number(3);
    ASSERT_EQ(CellSet(block, &n, 0, 0), 0);
    CellValueRec got;
    CellGet(block, &got, 0, 0);
    EXPECT_EQ(got.flags, kCellNumber | kCellJustSet);
    EXPECT_EQ(got.justification, 2);
    CellValueRec t = Text("abc");
    ASSERT_EQ(CellSet(block, &t, 0, 0), 0);
    CellGet(block, &got, 0, 0);
    EXPECT_EQ(got.flags, kCellText | kCellJustSet);
    EXPECT_STREQ(got.text, "abc");
    // An empty value is not merged: it removes the record, justification included, and the entry
    // returns to 0.
    CellValueRec empty = {};
    ASSERT_EQ(CellSet(block, &empty, 0, 0), 0);
    EXPECT_EQ(View().Entry(0), 0);
    EXPECT_EQ(CellSanity(block), 0);
}

TEST_F(Cells, ShrinkingCutsTheHandleBackTo256FreeBytes)
{
    ASSERT_EQ(CellSetSize(block, 9, 0), 0);
    // 4 + 250 + 1 bytes, rounded up to even, make each record 256 bytes long, so clearing one cell
    // gives back exactly 256.
    CellValueRec t = Text(std::string(250, 'q'));
    for (int16_t r = 0; r < 8; ++r)
        ASSERT_EQ(CellSet(block, &t, r, 0), 0);
    CellValueRec empty = {};
    int16_t r = 0;
    // Clears cells until one more would take the free bytes past 1280, and leaves r at the cell
    // that will do it. At 1024 free the loop goes on, since 1280 itself is not past the limit.
    for (; View().H().freeBytes <= 1280 - 256; ++r)
        ASSERT_EQ(CellSet(block, &empty, r, 0), 0);
    int32_t freeBefore = View().H().freeBytes;
    ASSERT_EQ(CellSet(block, &empty, r, 0), 0);
    ASSERT_GT(freeBefore + 256, 1280);
    EXPECT_EQ(LoadUnaligned<int32_t>(&View().H().freeBytes), 256);
    // usedEnd counts from the header, so the 4 bytes before it are added to get a handle size.
    EXPECT_EQ(GetHandleSize(block), 4 + View().H().usedEnd + 256);
    EXPECT_EQ(CellSanity(block), 0);
}

TEST_F(Cells, CopiedCellsReadAsTheirSourcesWhereverTheyLand)
{
    // One value of each kind, the last one empty. They go into column 1, so a copy that kept the
    // source's column or entry number would show.
    const CellValueRec sources[] = {Number(2.5), Number(7, kCellFormatted, 12), Text("label"), {}};
    for (int16_t r = 0; r < 4; ++r)
        ASSERT_EQ(CellBufferSet(block, &sources[r], r, 1), 0);
    Handle to = CellNewHandle();
    ASSERT_EQ(CellSetSize(to, 3, 2), 0);
    CellValueRec occupied = Number(99);
    // This number is in the way of the text, which is copied to row 2, column 2.
    ASSERT_EQ(CellSet(to, &occupied, 2, 2), 0);
    struct Where { int16_t row, column; const char* why; };
    const Where targets[] = {{0, 2, "an empty cell inside"}, {1, 0, "another"}, {2, 2, "an occupied cell"},
                             {3, 9, "outside: the block grows"}};
    for (int16_t r = 0; r < 4; ++r) {
        ASSERT_EQ(CellCopy(block, r, 1, to, targets[r].row, targets[r].column), 0) << targets[r].why;
        CellValueRec want{}, got{};
        CellGet(block, &want, r, 1);
        CellGet(to, &got, targets[r].row, targets[r].column);
        EXPECT_EQ(got.flags, want.flags) << targets[r].why;
        if (want.flags & kCellText) {
            EXPECT_STREQ(got.text, want.text);
        } else if (want.flags & kCellNumber) {
            // The unary plus makes a temporary value, so the macro does not bind a reference to a
            // field that may be unaligned.
            EXPECT_EQ(+got.n.number, +want.n.number);
        }
    }
    EXPECT_EQ(CellSanity(to), 0) << "back references name the copies' own cells";
    // The column lies outside the source, which CellCopy reports and does not treat as an empty
    // cell.
    EXPECT_EQ(CellCopy(block, 50, 50, to, 0, 0), kCellOutside);
    DeleteHandle(to);
}

// Growth memory comes from the allocator uncleared (here filled on purpose): an insertion that opens the
// offset table leaves the free bytes after the records zero all the same.
TEST_F(Cells, InsertionsLeaveTheFreeBytesZero)
{
    // With this setting glibc fills newly allocated memory with a nonzero byte, so free bytes that
    // were never cleared cannot pass as zero by luck.
    mallopt(M_PERTURB, 0x5A);
    for (int16_t r = 0; r < 4; ++r) {
        CellValueRec v = Number(r);
        ASSERT_EQ(CellBufferSet(block, &v, r, 0), 0);
    }
    // Opening 300 rows and then 41 columns enlarges the offset table and pushes the records up, so
    // the free bytes come to lie in new memory.
    ASSERT_EQ(CellRowInsert(block, 1, 300), 0);
    ASSERT_EQ(CellColInsert(block, 0, 40), 0);
    mallopt(M_PERTURB, 0);
    const Size size = GetHandleSize(block);
    const int32_t used = 4 + LoadUnaligned<int32_t>(&View().H().usedEnd);
    // Without any free bytes the comparison below would pass on two empty vectors.
    ASSERT_GT(size, used);
    EXPECT_EQ(std::vector<char>(*block + used, *block + size), std::vector<char>(size_t(size - used), 0));
}

// A strip copied in one call against the same cells copied one by one (a source cell outside its block
// stored as an empty cell): the same records in the same order, byte for byte, and no stale free bytes.
struct StripCase {
    int16_t fromRow, fromColumn;
    bool fromDown;
    int16_t row, column;
    bool toDown;
    int32_t count;
    bool occupy;   // the target holds a cell in the strip's path beforehand
    const char* why;
};
constexpr StripCase kStripCases[] = {
    {0, 1, true, 1, 2, true, 8, false, "down a column into an empty block, past the source's last row"},
    {2, 0, false, 0, 1, true, 3, false, "along a row into a column"},
    {0, 1, true, 0, 0, false, 6, false, "down a column along a row"},
    {0, 1, true, 1, 2, true, 6, true, "an occupied target cell on the way"},
    {0, 1, true, 8, 3, true, 6, false, "running past the target's last row: the target grows"},
    {-2, 1, true, 0, 0, true, 4, false, "source rows before the first"},
};

TEST_F(Cells, AStripCopiesAsItsCellsOneByOne)
{
    // Covers the record kinds and sizes, with an empty cell between records and a text of the
    // greatest length.
    const CellValueRec sources[] = {Number(2.5), Number(7, kCellFormatted, 12), Text("label"), {},
                                    Text(std::string(255, 'x')), Number(-1, kCellDate)};
    for (int16_t r = 0; r < 6; ++r)
        ASSERT_EQ(CellBufferSet(block, &sources[r], r, 1), 0);
    // Row 2 gets neighbours on both sides so that the strip along a row has three occupied cells
    // to read.
    ASSERT_EQ(CellBufferSet(block, &sources[1], 2, 0), 0);
    ASSERT_EQ(CellBufferSet(block, &sources[2], 2, 2), 0);
    CellValueRec just = {};
    just.flags = kCellJustSet;
    just.justification = 2;
    ASSERT_EQ(CellBufferSet(block, &just, 5, 0), 0);
    // CellBufferSet left spare rows behind when it grew the block; without this cut the strips
    // would never run past the last row.
    ASSERT_EQ(CellNewSize(block, 6, 2), 0);   // row 6 is in the block and empty; rows 7 on lie outside

    for (const StripCase& c : kStripCases) {
        Handle bulk = CellNewHandle();
        Handle single = CellNewHandle();
        for (Handle to : {bulk, single}) {
            ASSERT_EQ(CellSetSize(to, 9, 3), 0);
            if (c.occupy) {
                CellValueRec v = Number(99);
                // The strip of the occupied case starts at row 1 of column 2, so its third cell
                // lands here.
                ASSERT_EQ(CellSet(to, &v, 3, 2), 0);
            }
        }
        ASSERT_EQ(CellCopyStrip(block, c.fromRow, c.fromColumn, c.fromDown, bulk, c.row, c.column, c.toDown,
                                c.count), 0) << c.why;
        for (int32_t k = 0; k < c.count; ++k) {
            // The third case reads (k, 1) and writes (0, k): rows of the source become columns of
            // the target, and the last two lie past the target's four columns.
            const int16_t r = static_cast<int16_t>(c.fromDown ? c.fromRow + k : c.fromRow);
            const int16_t col = static_cast<int16_t>(c.fromDown ? c.fromColumn : c.fromColumn + k);
            const int16_t tr = static_cast<int16_t>(c.toDown ? c.row + k : c.row);
            const int16_t tc = static_cast<int16_t>(c.toDown ? c.column : c.column + k);
            // CellCopy refuses a source cell outside its block, where a strip goes on with an
            // empty cell, so the loop stores that empty cell itself.
            if (CellCopy(block, r, col, single, tr, tc) == kCellOutside) {
                const CellValueRec empty = {};
                ASSERT_EQ(CellBufferSet(single, &empty, tr, tc), 0);
            }
        }
        EXPECT_EQ(CellSanity(bulk), 0) << c.why;
        const Size size = GetHandleSize(bulk);
        const int32_t used = 4 + LoadUnaligned<int32_t>(&BlockView{bulk}.H().usedEnd);
        // Looked at before compacting, which would take the free bytes away.
        EXPECT_EQ(std::vector<char>(*bulk + used, *bulk + size), std::vector<char>(size_t(size - used), 0))
            << c.why << ": free bytes are zero";
        // The two blocks may have grown in different steps and hold different amounts of free
        // bytes. Compacting removes those and leaves the table and the records, in their order, to
        // compare.
        CellCompact(bulk);
        CellCompact(single);
        EXPECT_EQ(std::vector<char>(*bulk, *bulk + GetHandleSize(bulk)),
                  std::vector<char>(*single, *single + GetHandleSize(single))) << c.why;
        DeleteHandle(bulk);
        DeleteHandle(single);
    }
}

TEST_F(Cells, AStripStopsAtItsFirstFaultAndARefusedGrowthChangesNothing)
{
    for (int16_t r = 0; r < 3; ++r) {
        // The text goes in last so that its record ends the used data, where the damage further
        // down can find it.
        CellValueRec v = r == 2 ? Text("end") : Number(r);
        ASSERT_EQ(CellBufferSet(block, &v, r, 0), 0);
    }
    Handle to = CellNewHandle();
    ASSERT_EQ(CellSetSize(to, 2000, 1), 0);

    // Neither the target's row limit nor memory can be passed: nothing is stored past the fault.
    EXPECT_EQ(CellCopyStrip(block, 0, 0, true, to, 32766, 0, true, 3), kCellOutside);
    CellCompact(to);   // no free bytes: the strip's records need a growth
    std::vector<char> before(*to, *to + GetHandleSize(to));
    // More than one byte is already in use, so any growth is refused under this limit.
    SetHeapLimit(1);
    EXPECT_EQ(CellCopyStrip(block, 0, 0, true, to, 0, 1, true, 3), kCellNoMemory);
    SetHeapLimit(0);
    EXPECT_EQ(std::vector<char>(*to, *to + GetHandleSize(to)), before);

    // A text record without its terminator inside the used data: the cells before it are copied.
    const int32_t used = 4 + LoadUnaligned<int32_t>(&View().H().usedEnd);
    // The record of "end" is 4 bytes of head and 4 of text with its terminator, so these four
    // bytes are the whole text.
    std::memset(*block + used - 4, 'x', 4);
    EXPECT_EQ(CellCopyStrip(block, 0, 0, true, to, 0, 1, true, 3), kCellTooLong);
    CellValueRec got{};
    // Source row 1 came before the damaged text, so its number has to be in the target in spite of
    // the error.
    ASSERT_EQ(CellGet(to, &got, 1, 1), 0);
    EXPECT_EQ(+got.n.number, 1.0);
    EXPECT_EQ(CellSanity(to), 0);
    DeleteHandle(to);
}

// Several strips in one call against the same strips copied by single calls: the same status and the same
// block byte for byte, handle size and free bytes included, whether the strips share one growth, fit the
// free bytes, land on cells an earlier strip filled, grow the target's rows or stop at a fault.
struct StripsCase {
    // These are the arguments of one CellCopyStrips call, which are also replayed one by one
    // through CellCopyStrip.
    std::vector<CellStripRec> strips;
    bool compact;       // the target starts without free bytes
    int64_t heapRoom;   // > 0: the heap limit leaves this many bytes
    const char* why;
};

TEST_F(Cells, StripsCopyAsSingleStripCallsByteForByte)
{
    // Filled row by row, as sheets are typed or read: a column's records lie apart.
    constexpr int16_t kRows = 40;
    for (int16_t r = 0; r < kRows; ++r)
        for (int16_t c = 0; c < 4; ++c) {
            // The first match wins. Row 6, column 1 sums to 7 and gets seven letters b; row 3,
            // column 2 sums to 5 and gets a formatted 3; row 9, column 2 sums to 11 and stays
            // empty.
            CellValueRec v = Number(r * 10 + c);
            if ((r + c) % 7 == 0)
                v = Text(std::string(size_t(1 + (r * c) % 40), 'a' + c));
            else if ((r + c) % 5 == 0)
                v = Number(r, kCellFormatted, 7);
            else if ((r + c) % 11 == 0)
                v = {};
            ASSERT_EQ(CellBufferSet(block, &v, r, c), 0);
        }
    auto Down = [](int16_t fromRow, int16_t fromColumn, int16_t row, int16_t column, int32_t count) {
        // In this record count comes before the two direction flags, unlike in the parameter list
        // of CellCopyStrip.
        return CellStripRec{fromRow, fromColumn, row, column, count, true, true};
    };
    const CellStripRec names{0, 1, 0, 1, 3, false, false};   // along row 0
    const std::vector<StripsCase> cases = {
        {{Down(1, 0, 1, 0, 39), Down(1, 1, 1, 1, 39), Down(1, 2, 1, 2, 39), Down(1, 3, 1, 3, 39), names}, true, 0,
         "a chart's labels, series and names: one growth"},
        {{Down(1, 1, 1, 1, 39), Down(1, 2, 1, 2, 39)}, false, 0, "free bytes to start with"},
        {{Down(0, 1, 0, 1, 2), Down(2, 1, 5, 1, 2)}, false, 0, "small strips inside the free bytes"},
        {{Down(1, 1, 1, 1, 39), Down(1, 2, 10, 1, 20), Down(1, 3, 1, 3, 39)}, true, 0,
         "a strip onto cells an earlier one filled"},
        {{Down(1, 1, 1, 1, 39), Down(1, 2, 30, 2, 39), Down(1, 3, 1, 3, 39)}, true, 0,
         "a strip past the target's last row"},
        {{Down(-3, 1, 1, 1, 50), CellStripRec{5, -2, 3, 0, 9, false, true}}, true, 0,
         "source cells outside the source block at both ends"},
        {{Down(1, 0, 1, 0, 39), Down(1, 1, 1, 1, 39), Down(1, 2, 1, 2, 39), Down(1, 3, 1, 3, 39)}, true, 1000,
         "memory for some strips only"},
    };
    for (const StripsCase& c : cases) {
        Handle bulk = CellNewHandle();
        Handle single = CellNewHandle();
        for (Handle to : {bulk, single}) {
            // 40 rows by 6 columns: the strip of 39 cells that starts at row 30 would end at row
            // 68 and has to grow the block.
            ASSERT_EQ(CellSetSize(to, kRows - 1, 5), 0);
            if (c.compact)
                CellCompact(to);
        }
        if (c.heapRoom)
            SetHeapLimit(HeapBytesInUse() + c.heapRoom);
        OSErr singleErr = noErr;
        // After the first error no more strips are copied, which is how the combined call has to
        // behave too.
        for (const CellStripRec& st : c.strips)
            if (singleErr == noErr)
                singleErr = CellCopyStrip(block, st.fromRow, st.fromColumn, st.fromDown, single, st.row, st.column,
                                          st.toDown, st.count);
        if (c.heapRoom)   // the same room again: single's growth is held now
            SetHeapLimit(HeapBytesInUse() + c.heapRoom);
        // The combined call may grow the block once for several strips, yet it must end with the
        // same handle size as the separate growths.
        const OSErr bulkErr = CellCopyStrips(block, bulk, c.strips.data(), int32_t(c.strips.size()));
        SetHeapLimit(0);
        EXPECT_EQ(bulkErr, singleErr) << c.why;
        // Checks the case itself: the limited one must really run out of memory, and the others
        // must not.
        EXPECT_EQ(singleErr, c.heapRoom ? OSErr(kCellNoMemory) : OSErr(noErr)) << c.why;
        EXPECT_EQ(CellSanity(bulk), 0) << c.why;
        // Compared without compacting, so the number of free bytes has to agree as well.
        EXPECT_EQ(std::vector<char>(*bulk, *bulk + GetHandleSize(bulk)),
                  std::vector<char>(*single, *single + GetHandleSize(single))) << c.why;
        DeleteHandle(bulk);
        DeleteHandle(single);
    }
}

// A reader may read a block in place of the strips' copy only when the copy would hold its cells, each where
// it was: every claim of "holds" is checked against the copy itself, cell for cell.
TEST_F(Cells, StripsHoldTheBlockOnlyWhenTheirCopyWouldGiveItsCells)
{
    // 6 rows by 3 columns: names along row 0, labels down column 0 and numbers in the rest. Cells
    // (0, 0) and (5, 2) stay empty.
    ASSERT_EQ(CellSetSize(block, 5, 2), 0);
    for (int16_t r = 1; r <= 5; ++r)
        for (int16_t c = 1; c <= 2; ++c) {
            CellValueRec v = Number(100 * r + c);
            if (r < 5 || c < 2)   // the last cell stays empty
                ASSERT_EQ(CellBufferSet(block, &v, r, c), 0);
        }
    for (int16_t r = 1; r <= 5; ++r) {
        CellValueRec label = Text("row " + std::to_string(r));
        ASSERT_EQ(CellBufferSet(block, &label, r, 0), 0);
    }
    // Stored after everything else so that "series 2" is the last record, which the damage at the
    // end of the test relies on.
    for (int16_t c = 1; c <= 2; ++c) {   // the last record: a text
        CellValueRec name = Text("series " + std::to_string(c));
        ASSERT_EQ(CellBufferSet(block, &name, 0, c), 0);
    }
    auto Down = [](int16_t row, int16_t column, int32_t count) {
        // Source and target positions are the same, so the strip leaves its cells in place.
        return CellStripRec{row, column, row, column, count, true, true};
    };
    const CellStripRec names{0, 1, 0, 1, 2, false, false};
    struct HoldCase {
        std::vector<CellStripRec> strips;
        bool holds;
        const char* why;
    };
    // A block counts as held when each occupied cell lies in exactly one strip that keeps its
    // place. The order of the strips does not matter, and an empty cell such as (0, 0) may be in
    // none.
    const std::vector<HoldCase> cases = {
        {{names, Down(1, 0, 5), Down(1, 1, 5), Down(1, 2, 5)}, true, "names, labels and two series in place"},
        {{Down(1, 0, 5), Down(1, 1, 5), names, Down(1, 2, 4)}, true, "in another order, an empty cell left out"},
        {{names, Down(1, 0, 5), Down(1, 1, 5)}, false, "a column of the block in no strip"},
        {{names, Down(1, 0, 5), Down(1, 1, 5), CellStripRec{1, 2, 1, 1, 5, true, true}}, false,
         "a strip that moves its cells"},
        {{names, Down(1, 0, 5), Down(1, 1, 5), Down(1, 2, 5), Down(2, 1, 2)}, false, "a cell in two strips"},
        {{names, Down(1, 0, 6), Down(1, 1, 5), Down(1, 2, 5)}, false, "a strip past the block's last row"},
        {{CellStripRec{0, 1, 0, 1, 2, false, true}, Down(1, 0, 5), Down(1, 1, 5), Down(1, 2, 5)}, false,
         "a row read as a column"},
        {{}, false, "no strip"},
    };
    for (const HoldCase& c : cases) {
        const bool holds = CellStripsHoldBlock(block, c.strips.data(), int32_t(c.strips.size()));
        EXPECT_EQ(holds, c.holds) << c.why;
        // A false answer promises nothing about the copy, so there is nothing to compare.
        if (!holds)
            continue;
        Handle copy = CellNewHandle();
        ASSERT_EQ(CellSetSize(copy, 5, 2), 0);
        ASSERT_EQ(CellCopyStrips(block, copy, c.strips.data(), int32_t(c.strips.size())), 0) << c.why;
        for (int16_t r = 0; r <= 5; ++r)
            for (int16_t col = 0; col <= 2; ++col) {
                // Both records start zeroed, so comparing them whole does not read bytes that
                // CellGet left unset.
                CellValueRec a{}, b{};
                ASSERT_EQ(CellGet(block, &a, r, col), 0);
                ASSERT_EQ(CellGet(copy, &b, r, col), 0);
                EXPECT_EQ(a.flags, b.flags) << c.why << " at " << r << "," << col;
                EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << c.why << " at " << r << "," << col;
            }
        DeleteHandle(copy);
    }
    // A text record that loses its terminator stops the copy: the block is not held then.
    const int32_t used = 4 + LoadUnaligned<int32_t>(&View().H().usedEnd);
    // The last four bytes cover the end of "series 2", its terminator and the padding byte that
    // makes the record even.
    std::memset(*block + used - 4, 'x', 4);
    // The first case was held before the damage, so a false answer now can come from nothing but
    // the text.
    const std::vector<CellStripRec>& whole = cases[0].strips;
    EXPECT_FALSE(CellStripsHoldBlock(block, whole.data(), int32_t(whole.size())));
}

TEST_F(Cells, StripsStopAtTheFirstFaultAsSingleCallsDo)
{
    for (int16_t r = 0; r < 6; ++r) {
        CellValueRec v = r == 5 ? Text("end") : Number(r);
        ASSERT_EQ(CellBufferSet(block, &v, r, 0), 0);
    }
    // The last record, a text, loses its terminator: the second strip stops there.
    const int32_t used = 4 + LoadUnaligned<int32_t>(&View().H().usedEnd);
    std::memset(*block + used - 4, 'x', 4);
    // Column 0 takes source rows 0 to 2, column 1 rows 3 to 5 with the damaged text as its last
    // cell, and column 2 would take rows 0 to 2 again.
    const CellStripRec strips[] = {{0, 0, 0, 0, 3, true, true}, {3, 0, 0, 1, 3, true, true}, {0, 0, 0, 2, 3, true, true}};
    Handle bulk = CellNewHandle();
    Handle single = CellNewHandle();
    for (Handle to : {bulk, single}) {
        ASSERT_EQ(CellSetSize(to, 5, 2), 0);
        CellCompact(to);
    }
    EXPECT_EQ(CellCopyStrip(block, 0, 0, true, single, 0, 0, true, 3), 0);
    EXPECT_EQ(CellCopyStrip(block, 3, 0, true, single, 0, 1, true, 3), kCellTooLong);
    EXPECT_EQ(CellCopyStrips(block, bulk, strips, 3), kCellTooLong);
    CellValueRec got{};
    // Source row 4 is the cell just before the fault, in the same strip, and must have arrived.
    ASSERT_EQ(CellGet(bulk, &got, 1, 1), 0);
    EXPECT_EQ(+got.n.number, 4.0);
    ASSERT_EQ(CellGet(bulk, &got, 0, 2), 0);
    EXPECT_EQ(got.flags, 0) << "nothing after the fault";
    // The single calls stopped at the fault, so space that the combined call might set aside for
    // the third strip must not be left in the block.
    EXPECT_EQ(std::vector<char>(*bulk, *bulk + GetHandleSize(bulk)),
              std::vector<char>(*single, *single + GetHandleSize(single)));
    DeleteHandle(bulk);
    DeleteHandle(single);
}

// Columns longer than the groups the table walks take at a time, filled in stretches (whole groups empty,
// others partly filled): an insertion at the top, inside a group, at a group's edge and after the last row,
// then a record early in the data growing and shrinking, each leave every cell where it belongs.
TEST_F(Cells, LongColumnsKeepTheirCellsThroughInsertionsAndResizedRecords)
{
    const int16_t rows = 53, cols = 4;
    // Stretches of seven rows are filled or empty, shifted by column: in column 0 rows 0 to 6 are
    // empty, 7 to 20 filled and 21 to 27 empty. Row 52 is filled in every column, so the last row
    // always has something to lose.
    auto filled = [](int r, int c) { return (r / 7 + c) % 3 != 0 || r == 52; };
    auto value = [](int r, int c) { return r * 100.0 + c; };
    struct Case {
        // The pairs are the first new row and the number of rows. In the last pair, row 53 is the
        // one just past the 53 rows.
        int16_t first, count;
    } cases[] = {{0, 1}, {9, 3}, {16, 16}, {53, 2}};
    for (const Case& k : cases) {
        // Each case starts on the block of the one before and relies on CellSetSize leaving it
        // empty.
        ASSERT_EQ(CellSetSize(block, rows - 1, cols - 1), 0);
        for (int16_t c = 0; c < cols; ++c)
            for (int16_t r = 0; r < rows; ++r)
                if (filled(r, c)) {
                    CellValueRec v = r % 5 == 0 ? Text("t" + std::to_string(r)) : Number(value(r, c));
                    ASSERT_EQ(CellSet(block, &v, r, c), 0);
                }
        ASSERT_EQ(CellRowInsert(block, k.first, int16_t(k.first + k.count - 1)), 0);
        ASSERT_EQ(CellSanity(block), 0) << k.first;
        // The cell in row 1 of column 0 comes early in the data: growing it moves every record after it.
        const int16_t moved = k.first <= 1 ? int16_t(1 + k.count) : 1;
        CellValueRec formatted = Number(7.5, kCellFormatted, 3);
        ASSERT_EQ(CellSet(block, &formatted, moved, 0), 0);
        ASSERT_EQ(CellSanity(block), 0) << k.first;
        CellValueRec got;
        for (int16_t c = 0; c < cols; ++c)
            for (int16_t r = 0; r < rows + k.count; ++r) {
                CellGet(block, &got, r, c);
                const bool opened = r >= k.first && r < k.first + k.count;
                // Maps a row back to where it was before the insertion. With three rows opened at
                // 9, rows 9 to 11 are new and row 14 was row 11.
                const int old = r < k.first ? r : r - k.count;
                // Tested first, because this cell was changed after the insertion and no longer
                // follows the filling rule.
                if (r == moved && c == 0) {
                    EXPECT_EQ(got.flags, kCellNumber | kCellFormatted);
                    EXPECT_EQ(LoadUnaligned<double>(&got.n.number), 7.5);
                } else if (opened || !filled(old, c)) {
                    EXPECT_EQ(got.flags, 0) << k.first << ": " << r << "," << c;
                } else if (old % 5 == 0) {
                    EXPECT_EQ(std::string(got.text), "t" + std::to_string(old)) << k.first << ": " << r << "," << c;
                } else {
                    EXPECT_EQ(LoadUnaligned<double>(&got.n.number), value(old, c)) << k.first << ": " << r << "," << c;
                }
            }
        CellValueRec empty = {};
        ASSERT_EQ(CellSet(block, &empty, moved, 0), 0);   // the shrinking way: the records after move down
        EXPECT_EQ(CellSanity(block), 0) << k.first;
        // The last cell of the last column. Its row stays 52 when the rows were opened after it
        // and otherwise moves down by their number.
        CellGet(block, &got, int16_t(52 < k.first ? 52 : 52 + k.count), 3);
        EXPECT_EQ(LoadUnaligned<double>(&got.n.number), value(52, 3)) << k.first;
    }
}

TEST_F(Cells, RowsAndColumnsMoveWithTheirBackReferences)
{
    ASSERT_EQ(CellSetSize(block, 4, 2), 0);
    for (int16_t c = 0; c < 3; ++c)
        for (int16_t r = 0; r < 5; ++r) {
            // The value spells its own position, so row 4, column 2 holds 42 and can be recognised
            // wherever it moves.
            CellValueRec v = Number(r * 10 + c);
            ASSERT_EQ(CellSet(block, &v, r, c), 0);
        }
    ASSERT_EQ(CellRowInsert(block, 2, 3), 0);
    EXPECT_EQ(CellSanity(block), 0);
    CellValueRec got;
    for (int16_t c = 0; c < 3; ++c) {
        for (int16_t r = 0; r < 7; ++r) {
            CellGet(block, &got, r, c);
            if (r == 2 || r == 3)
                EXPECT_EQ(got.flags, 0);
            else
                EXPECT_EQ(LoadUnaligned<double>(&got.n.number), (r < 2 ? r : r - 2) * 10 + c) << r << "," << c;
        }
    }
    ASSERT_EQ(CellColInsert(block, 1, 1), 0);
    EXPECT_EQ(CellSanity(block), 0);
    // Old row 4 moved down by two and old column 2 right by one, so 42 is now at (6, 3).
    CellGet(block, &got, 6, 3);
    EXPECT_EQ(LoadUnaligned<double>(&got.n.number), 42);
    // Removes old column 0 and the column just opened, which leaves old columns 1 and 2. Deleting
    // rows 0 to 3 next drops old rows 0 and 1 and the two opened rows.
    ASSERT_EQ(CellColDelete(block, 0, 1), 0);
    ASSERT_EQ(CellRowDelete(block, 0, 3), 0);
    EXPECT_EQ(CellSanity(block), 0);
    EXPECT_EQ(CellGetSize(block), (1 << 16) | 2);
    CellGet(block, &got, 0, 0);
    // The first cell left is old row 2, column 1.
    EXPECT_EQ(LoadUnaligned<double>(&got.n.number), 21);
    // The block has three rows left, and a range that covers all of them is refused.
    EXPECT_EQ(CellRowDelete(block, 0, 2), kCellOutside);
    // With three rows, 3 is the furthest place to insert; 4 would leave a gap.
    EXPECT_EQ(CellRowInsert(block, 4, 5), kCellOutside);
    EXPECT_EQ(CellRowInsert(block, -1, 0), kCellOutside);
    EXPECT_EQ(CellColDelete(block, 1, 0), kCellOutside);
}

// A deletion keeps the other cells' records in the order they were stored, renumbered, with no free bytes
// left: the block is byte for byte the one made by storing the surviving cells afresh in that order and
// compacting. Cells of every record kind, stored in a shuffled order, some left empty; sheets large enough
// that the records move in several runs.
TEST_F(Cells, DeletionsLeaveTheSurvivorsAsIfStoredAfresh)
{
    // rows chooses whether first and last are rows or columns; both ends belong to the deleted
    // range.
    struct Case {
        int16_t lastRow, lastColumn;
        bool rows;
        int16_t first, last;
    };
    // The small sheets lose their first, middle and last rows or columns. The large ones have
    // 120,000 cells and lose either one row or column or nearly all of them.
    const Case cases[] = {
        {5, 3, true, 0, 0},       {5, 3, true, 2, 3},      {5, 3, true, 5, 5},       {5, 3, false, 0, 0},
        {5, 3, false, 1, 2},      {5, 3, false, 3, 3},     {2999, 39, true, 1, 1},   {2999, 39, true, 100, 2998},
        {2999, 39, false, 1, 1},  {2999, 39, false, 5, 38},
    };
    std::mt19937 rng(7);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.lastRow << "x" << k.lastColumn << (k.rows ? " rows " : " columns ")
                                        << k.first << "-" << k.last);
        struct Stored {
            int16_t row, column;
            CellValueRec value;
        };
        std::vector<Stored> order;
        for (int16_t c = 0; c <= k.lastColumn; ++c)
            for (int16_t r = 0; r <= k.lastRow; ++r) {
                CellValueRec v = {};
                switch (rng() % 6) {
                // Goes on with the next cell of the inner loop, so an empty cell never enters the
                // list of stored ones.
                case 0: continue;   // empty
                case 1: v = Number(r + c * 0.5); break;
                case 2: v = Number(r, kCellFormatted, int16_t(1 + rng() % 300)); break;
                case 3: v = Text(std::string(1 + rng() % 30, char('a' + rng() % 26))); break;
                case 4: v = Number(-r, kCellJustSet); v.justification = 2; break;
                default: v.flags = kCellJustSet; v.justification = 3; break;
                }
                order.push_back({r, c, v});
            }
        // Records are stored in this order, so their places in the data have nothing to do with
        // their places in the table, and the deletion cannot count on neighbours lying together.
        std::shuffle(order.begin(), order.end(), rng);
        ASSERT_EQ(CellSetSize(block, k.lastRow, k.lastColumn), 0);
        for (const Stored& s : order)
            ASSERT_EQ(CellSet(block, &s.value, s.row, s.column), 0);
        const int16_t n = int16_t(k.last - k.first + 1);
        ASSERT_EQ(k.rows ? CellRowDelete(block, k.first, k.last) : CellColDelete(block, k.first, k.last), 0);
        EXPECT_EQ(CellSanity(block), 0);

        Handle expected = CellNewHandle();
        ASSERT_EQ(CellSetSize(expected, int16_t(k.lastRow - (k.rows ? n : 0)),
                              int16_t(k.lastColumn - (k.rows ? 0 : n))),
                  0);
        for (const Stored& s : order) {
            // The coordinate along the deleted axis; the other one does not change.
            const int16_t at = k.rows ? s.row : s.column;
            if (at >= k.first && at <= k.last)
                continue;
            // Deleting columns 1 and 2 makes n 2, so column 3 becomes column 1 and column 0 stays.
            const int16_t moved = at > k.last ? int16_t(at - n) : at;
            ASSERT_EQ(CellSet(expected, &s.value, k.rows ? moved : s.row, k.rows ? s.column : moved), 0);
        }
        // The deletion leaves no free bytes, so the block built for comparison must give up its
        // own.
        CellCompact(expected);
        EXPECT_TRUE(Bytes() == std::vector<char>(*expected, *expected + GetHandleSize(expected)));
        DeleteHandle(expected);
    }
}

TEST_F(Cells, BufferSetGrowsByAHundredRows)
{
    ASSERT_EQ(CellSetSize(block, 4, 0), 0);
    CellValueRec n = Number(7);
    ASSERT_EQ(CellBufferSet(block, &n, 10, 2), 0);
    // The row grows to 10 + 100, but the column only to the one that was asked for.
    EXPECT_EQ(CellGetSize(block), (2 << 16) | 110);
    ASSERT_EQ(CellTrim(block), 0);
    EXPECT_EQ(CellGetSize(block), (2 << 16) | 10);
    EXPECT_EQ(CellSanity(block), 0);
    CellValueRec got;
    ASSERT_EQ(CellGetIfThereIsOne(block, &got, 10, 2), 0);
    // Row 9 is inside the block but empty: CellGetIfThereIsOne reports that as an error, where
    // CellGet would return 0 with flags 0.
    EXPECT_EQ(CellGetIfThereIsOne(block, &got, 9, 2), kCellOutside);
}

TEST_F(Cells, ClearingMasksAndTrim)
{
    ASSERT_EQ(CellSetSize(block, 9, 3), 0);
    for (int16_t r = 0; r < 8; ++r) {
        CellValueRec v = Number(r, kCellFormatted, 5);
        ASSERT_EQ(CellSet(block, &v, r, 2), 0);
    }
    ASSERT_EQ(CellClearData(block, 0, 3, 2, 2, kCellFormatted), 0);   // per-cell path
    ASSERT_EQ(CellClearData(block, 4, 9, 0, 3, kCellFormatted), 0);   // the compacting pass
    EXPECT_EQ(CellSanity(block), 0);
    for (int16_t r = 0; r < 8; ++r) {
        CellValueRec got;
        CellGet(block, &got, r, 2);
        EXPECT_EQ(got.flags, kCellNumber) << r;
        EXPECT_EQ(LoadUnaligned<double>(&got.n.number), r);
    }
    // No free bytes are left, which shows that the second call compacted the data.
    EXPECT_EQ(LoadUnaligned<int32_t>(&View().H().freeBytes), 0);
    Rect rect = {0, 0, 9, 3};
    // The rectangle is narrowed in place to the last row and column that hold a match, here 7 and
    // 2, and 0 says that something was found.
    EXPECT_EQ(CellLastInRect(block, kCellNumber, &rect), 0);
    EXPECT_EQ(rect.bottom, 7);
    EXPECT_EQ(rect.right, 2);
    EXPECT_EQ(CellLastInColumn(block, 2, kCellNumber, 0, 9), 7);
    // -1 says that no cell in the range matches; the next check shows -2 for a range whose first
    // row comes after its last.
    EXPECT_EQ(CellLastInColumn(block, 1, kCellNumber, 0, 9), -1);
    EXPECT_EQ(CellLastInColumn(block, 2, kCellNumber, 5, 4), -2);
    ASSERT_EQ(CellClearCells(block, 0, 9, 0, 3), 0);
    // Only the 2 leading bytes of the data area are still in use, so no record was left behind.
    EXPECT_EQ(LoadUnaligned<int32_t>(&View().H().usedEnd), View().H().dataOffset + 2);
    // The earlier call rewrote the rectangle, so it is set again.
    rect = {0, 0, 9, 3};
    // With nothing left to match, the result is 1.
    EXPECT_EQ(CellLastInRect(block, 0xF8, &rect), 1);
    EXPECT_EQ(CellSanity(block), 0);
}

TEST_F(Cells, FormatsFromFFSetAndSetFormat)
{
    CellValueRec n = Number(2);
    // Unlike CellSet, CellFFSet marks the number as formatted even though the value carries no
    // format flag.
    ASSERT_EQ(CellFFSet(block, &n, 0, 0), 0);
    CellValueRec got;
    CellGet(block, &got, 0, 0);
    EXPECT_EQ(got.flags, kCellNumber | kCellFormatted);
    CellValueRec fmt = {};
    fmt.flags = kCellFormatted;
    fmt.n.format = 0x0302;
    ASSERT_EQ(CellSetFormat(block, &fmt, 0, 0), 0);
    CellValueRec three = Number(3);
    ASSERT_EQ(CellFFSet(block, &three, 0, 0), 0);   // keeps the cell's format
    CellGet(block, &got, 0, 0);
    EXPECT_EQ(got.n.format, 0x0302);
    EXPECT_EQ(LoadUnaligned<double>(&got.n.number), 3);
    // Setting a format does not grow the block: row 4 of a block with one cell is an error.
    EXPECT_EQ(CellSetFormat(block, &fmt, 4, 0), kCellOutside);
    EXPECT_EQ(CellSanity(block), 0);
}

TEST_F(Cells, SwapAndSparsify)
{
    ASSERT_EQ(CellSetSize(block, 3, 3), 0);
    CellValueRec a = Number(1), t = Text("hi");
    CellValueRec just = {};
    just.flags = kCellJustSet;
    just.justification = 1;
    ASSERT_EQ(CellSet(block, &a, 0, 0), 0);
    ASSERT_EQ(CellSet(block, &t, 3, 3), 0);
    ASSERT_EQ(CellSet(block, &just, 1, 1), 0);
    // The second cell is empty, so the swap amounts to a move, and the record must then refer back
    // to its new entry.
    ASSERT_EQ(CellSwap(block, 0, 0, 2, 1), 0);
    EXPECT_EQ(CellSanity(block), 0);
    // Rows 0 to 2 and columns 0 to 3, both ends included, so the text in row 3 falls outside.
    Rect all = {0, 0, 2, 3};
    Handle sparse = SparsifyCells(block, &all);
    ASSERT_NE(sparse, block);
    // The result is a different handle; the fixture takes it over, and TearDown deletes it.
    block = sparse;
    CellValueRec got;
    CellGet(block, &got, 2, 1);
    EXPECT_EQ(LoadUnaligned<double>(&got.n.number), 1);
    CellGet(block, &got, 3, 3);
    EXPECT_EQ(got.flags, 0);   // outside the rectangle
    CellGet(block, &got, 1, 1);
    EXPECT_EQ(got.flags, 0);   // justification only
    EXPECT_EQ(CellSanity(block), 0);
}

// The memory reserve as at launch: none. A reserve another test left would be released to make room.
void DropMemoryReserve()
{
    // The handles are set to null after disposal, so a second call finds nothing to dispose of.
    for (Handle* h : {&ReserveOne, &ReserveTwo, &ReserveThree}) {
        if (*h)
            DisposeHandle(*h);
        *h = nullptr;
    }
    // The state goes back as well, because CellSet refuses growth while it says that the reserve
    // is critically short.
    MemState = 0;
}

// Plain numbers set into empty cells, as a sheet being filled sets them, make the block that the general
// path makes of the same numbers (here through a justification bit that merges to nothing), across many
// growth steps and a refused growth.
TEST_F(Cells, PlainNumbersIntoEmptyCellsStoreAsTheGeneralPathDoes)
{
    Handle general = CellNewHandle();
    ASSERT_TRUE(general);
    ASSERT_EQ(CellSetSize(block, 199, 2), 0);
    ASSERT_EQ(CellSetSize(general, 199, 2), 0);
    const double values[] = {1.5, -0.0, 0.0, 1e300, -2.25e-300, 7};
    int k = 0;
    for (int16_t c = 0; c <= 2; ++c)
        for (int16_t r = 0; r <= 199; r += 1 + (r % 3 == 0)) {
            CellValueRec plain = Number(values[k++ % 6]);
            CellValueRec justified = plain;
            // The flag is set while the justification stays 0, so the stored record should come
            // out the same as the plain one.
            justified.flags |= kCellJustSet;
            ASSERT_EQ(CellSet(block, &plain, r, c), 0);
            ASSERT_EQ(CellSet(general, &justified, r, c), 0);
        }
    // Comparing bytes also tells -0.0 from 0.0, which compare equal as numbers.
    EXPECT_EQ(Bytes(), std::vector<char>(*general, *general + GetHandleSize(general)));
    EXPECT_EQ(CellSanity(block), 0);
    DeleteHandle(general);

    DropMemoryReserve();
    ASSERT_EQ(CellSetSize(block, 399, 0), 0);
    // The limit is exactly what is in use: stores succeed while the block has free bytes, and the
    // first one that needs a growth is refused.
    SetHeapLimit(HeapBytesInUse());
    OSErr err = 0;
    std::vector<char> before;
    for (int16_t r = 0; r < 400 && err == 0; ++r) {
        // Taken again before each store, so after the loop it holds the block as it was just
        // before the refused one.
        before = Bytes();
        CellValueRec n = Number(r);
        err = CellSet(block, &n, r, 0);
    }
    EXPECT_EQ(err, kCellNoMemory);
    EXPECT_EQ(Bytes(), before);
    SetHeapLimit(0);
}

TEST_F(Cells, RefusedGrowthLeavesTheBlockAsItWas)
{
    DropMemoryReserve();
    ASSERT_EQ(CellSetSize(block, 99, 9), 0);
    // Each record takes 206 bytes, 4 + 200 + 1 rounded up to even. Starting from 254 free bytes,
    // the first fits and the second needs a growth.
    CellValueRec t = Text(std::string(200, 'w'));
    SetHeapLimit(HeapBytesInUse());
    int16_t r = 0;
    OSErr err = 0;
    std::vector<char> before;
    for (; r < 100 && err == 0; ++r) {
        before = Bytes();
        err = CellSet(block, &t, r, 0);
    }
    EXPECT_EQ(err, kCellNoMemory);
    EXPECT_EQ(Bytes(), before);
    before = Bytes();
    // Eleven rows over ten columns need 440 more bytes of table and one column needs 400, so both
    // calls have to grow the handle.
    EXPECT_EQ(CellRowInsert(block, 0, 10), kCellNoMemory);
    EXPECT_EQ(CellColInsert(block, 0, 0), kCellNoMemory);
    EXPECT_EQ(CellNewSize(block, 120, 12), kCellNoMemory);
    EXPECT_EQ(Bytes(), before);
    SetHeapLimit(0);

    // While the reserve is critically short, cell growth is refused outright.
    MemBoot();
    // Drops the memory of one reserve handle but keeps the handle. With just 100 bytes allowed on
    // top of what is in use, MemInit cannot fill it again, and the status becomes 3.
    EmptyHandle(ReserveThree);
    SetHeapLimit(HeapBytesInUse() + 100);
    MemInit();
    ASSERT_EQ(MemStatus(), 3);
    // Lifted before the store, so the refusal that follows comes from the state of the reserve and
    // not from the limit.
    SetHeapLimit(0);
    before = Bytes();
    EXPECT_EQ(CellSet(block, &t, 99, 9), kCellNoMemory);
    EXPECT_EQ(Bytes(), before);
    // With memory available again the reserve is refilled and the status returns to 0.
    EXPECT_EQ(MemInit(), 0);
    DropMemoryReserve();
}

// Sanity faults, each on a 3 x 1 block holding 1.5 in every cell: data offset 30 (data area at byte 34),
// used end 74, free 212, entries at bytes 22, 26, 30 = 2, 16, 30.
struct CellSanityCase { int32_t at; int width; int32_t value; int32_t at2; int32_t value2; OSErr want; const char* why; };
// Each fault leaves the checks with lower codes satisfied. The last case shows how: the used end
// rises by 2 to 76 and the free bytes fall by 2 to 210, so the sum still fits the handle and only
// the walk over the records notices.
constexpr CellSanityCase kCellSanityCases[] = {
    {4, 2, -1, 0, 0, 2150, "last row negative"},
    {8, 2, 0, 0, 0, 2151, "layout mark 0"},
    {10, 4, 46, 0, 0, 2152, "data offset not 18 + 4 x cells"},
    {14, 4, 400, 0, 0, 2153, "used end beyond the handle"},
    {18, 4, 100, 0, 0, 2154, "free bytes do not add up"},
    {22, 4, 3, 0, 0, 2155, "odd entry"},
    {22, 4, 300, 0, 0, 2155, "entry beyond the data"},
    {34 + 16, 2, 0, 0, 0, 2156, "back reference to another entry"},
    {26, 4, 0, 0, 0, 2157, "a walked record whose entry does not point at it"},
    {14, 4, 76, 18, 210, 2158, "records end before the used end"},
};

TEST(CellSanity, ReportsEachFaultOfACraftedBlock)
{
    for (const CellSanityCase& c : kCellSanityCases) {
        Handle block = CellNewHandle();
        ASSERT_EQ(CellSetSize(block, 2, 0), 0);
        CellValueRec n = Number(1.5);
        for (int16_t r = 0; r < 3; ++r)
            ASSERT_EQ(CellSet(block, &n, r, 0), 0);
        ASSERT_EQ(CellSanity(block), 0);
        // Confirms the layout that the byte positions in the table assume: 18 + 3 * 4 is 30, plus
        // 2 leading bytes and three records of 14 gives 74.
        ASSERT_EQ(LoadUnaligned<int32_t>(&View(block).H().usedEnd), 74);
        if (c.width == 2) {
            int16_t v = static_cast<int16_t>(c.value);
            std::memcpy(*block + c.at, &v, 2);
        } else {
            std::memcpy(*block + c.at, &c.value, 4);
        }
        if (c.at2)
            std::memcpy(*block + c.at2, &c.value2, 4);
        EXPECT_EQ(CellSanity(block), c.want) << c.why;
        DeleteHandle(block);
    }
}

// The older layout: header {last row, last column, data offset, 8 bytes}, entries flag << 24 | offset.
// Two cells in one column: a formatted 2.25 and the text "ok" (justification 1) at textOffset in the data.
std::vector<char> OldLayoutBlock(uint32_t textOffset = 16)
{
    // 4 bytes before the header, 16 of header and two entries of 4; the data is appended after
    // these 28 bytes.
    std::vector<char> b(4 + 16 + 4 * 2);
    b[0] = 4;
    int16_t lastRow = 1, lastColumn = 0;
    // Counted from the header, like the current layout's data offset, but with a 16-byte header.
    int32_t dataOffset = 16 + 8;
    std::memcpy(&b[4], &lastRow, 2);
    std::memcpy(&b[6], &lastColumn, 2);
    std::memcpy(&b[8], &dataOffset, 4);
    // The first cell's data: the number in bytes 0 to 7 and its format at byte 10. The text
    // follows at 16, the default textOffset.
    std::vector<char> data(16, 0);
    double d = 2.25;
    std::memcpy(data.data(), &d, 8);
    int16_t format = 0x0102;
    std::memcpy(data.data() + 10, &format, 2);
    data.insert(data.end(), {'o', 'k', 0, 0});
    // Here offset 0 belongs to a real cell, while in the current layout an entry of 0 means empty.
    uint32_t e0 = (uint32_t(kCellNumber | kCellFormatted) << 24) | 0;
    // The justification travels in the low bits of the flags byte, and the conversion has to take
    // it out into its own field.
    uint32_t e1 = (uint32_t(kCellText | kCellJustSet | 1) << 24) | textOffset;
    std::memcpy(&b[20], &e0, 4);
    std::memcpy(&b[24], &e1, 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(CellUpdate, ConvertsTheOlderLayout)
{
    std::vector<char> b = OldLayoutBlock();
    Handle block = NewHandle(Size(b.size()));
    std::memcpy(*block, b.data(), b.size());
    // The conversion keeps the handle, so the caller's handle stays valid.
    ASSERT_EQ(CellUpdate(block), block);
    EXPECT_EQ(CellSanity(block), 0);
    CellValueRec got;
    CellGet(block, &got, 0, 0);
    EXPECT_EQ(LoadUnaligned<double>(&got.n.number), 2.25);
    EXPECT_EQ(got.n.format, 0x0102);
    CellGet(block, &got, 1, 0);
    EXPECT_STREQ(got.text, "ok");
    EXPECT_EQ(got.justification, 1);
    EXPECT_EQ(CellUpdate(block), block);   // a current block is only checked
    DeleteHandle(block);

    // Apart from the leading 4 and the data offset the block is zero; that offset alone has to
    // make the conversion fail.
    Handle bad = NewHandleClear(40);
    (*bad)[0] = 4;
    int32_t huge = 5000;
    std::memcpy(*bad + 8, &huge, 4);   // data offset beyond the handle
    EXPECT_FALSE(CellUpdate(bad));
    DeleteHandle(bad);
}

TEST(CellUpdate, ABadEntryLeavesTheBlockAsItWas)
{
    // The second cell's record lies past the data: the first cell converts, the second cannot.
    std::vector<char> b = OldLayoutBlock(0x400);
    Handle block = NewHandle(Size(b.size()));
    std::memcpy(*block, b.data(), b.size());
    EXPECT_EQ(CellUpdate(block), nullptr);
    // The size is checked first, so the comparison that follows does not read past a handle that
    // has shrunk.
    ASSERT_EQ(GetHandleSize(block), Size(b.size()));
    EXPECT_EQ(std::memcmp(*block, b.data(), b.size()), 0) << "the only copy of the cells is kept";
    DeleteHandle(block);
}

}  // namespace

namespace {

// A batch stores what CellSet would have stored into the same empty cells, each cell reading back its
// value; its records lie column by column; a batch naming an occupied cell, a cell twice or one outside
// the block stores nothing.
TEST_F(Cells, ABatchStoresWhatCellSetWouldAndRefusesWhatItMayNot)
{
    // The text's record is 20 bytes, as a formatted number's is.
    const CellValueRec values[] = {Number(1.5, kCellFormatted), Text("fourteen chars"), Number(3124310400.0, kCellDate | kCellFormatted, int16_t(0x8100)),
                                   Number(-2.25), Text(std::string(255, 'x'))};
    ASSERT_EQ(CellSetSize(block, 3, 2), noErr);
    // The same values go through CellSet into this second block, which says what the batch has to
    // produce.
    Handle bySet = CellNewHandle();
    ASSERT_EQ(CellSetSize(bySet, 3, 2), noErr);
    CellBatch batch;
    // Row by row, as text is read: (0,0) (0,2) (1,1) (2,0) (3,2).
    const int16_t at[][2] = {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {3, 2}};
    for (size_t k = 0; k < 5; ++k) {
        ASSERT_EQ(batch.Add(at[k][0], at[k][1], values[k]), noErr);
        ASSERT_EQ(CellSet(bySet, &values[k], at[k][0], at[k][1]), noErr);
    }
    CellValueRec empty{};
    ASSERT_EQ(batch.Add(2, 2, empty), noErr);   // stores nothing, as CellSet into an empty cell
    EXPECT_EQ(batch.Add(0, 512, values[0]), kCellOutside) << "past the columns a batch names";
    EXPECT_EQ(batch.Add(-1, 0, values[0]), kCellOutside);
    // The empty value and the two refused cells were not counted, and the refusals did not disturb
    // the five cells already there.
    EXPECT_EQ(batch.Count(), 5);
    ASSERT_EQ(CellStoreBatch(block, batch), noErr);
    EXPECT_EQ(CellSanity(block), noErr);
    for (int16_t r = 0; r <= 3; ++r)
        for (int16_t c = 0; c <= 2; ++c) {
            CellValueRec got{}, want{};
            ASSERT_EQ(CellGet(block, &got, r, c), noErr);
            ASSERT_EQ(CellGet(bySet, &want, r, c), noErr);
            EXPECT_EQ(got.flags, want.flags) << r << "," << c;
            // Both records start zeroed, so the whole text field can be compared, bytes after the
            // terminator included.
            EXPECT_EQ(std::memcmp(got.text, want.text, sizeof got.text), 0) << r << "," << c;
        }
    // Column order: column 0's records first, then 1's, then 2's.
    EXPECT_LT(View().Entry(0 + 0 * 4), View().Entry(2 + 0 * 4));
    EXPECT_LT(View().Entry(2 + 0 * 4), View().Entry(1 + 1 * 4));
    EXPECT_LT(View().Entry(1 + 1 * 4), View().Entry(0 + 2 * 4));
    DeleteHandle(bySet);

    const std::vector<char> before = Bytes();
    struct Case {
        int16_t row, column;
    };
    for (const Case refused : {Case{1, 1}, Case{9, 0}, Case{0, 3}}) {   // occupied, outside, outside
        CellBatch more;
        // This cell is empty and valid, so it must be held back as well when the other one is
        // refused: a batch is stored whole or not at all.
        ASSERT_EQ(more.Add(3, 0, Number(7.0)), noErr);
        ASSERT_EQ(more.Add(refused.row, refused.column, Number(8.0)), noErr);
        EXPECT_EQ(CellStoreBatch(block, more), kCellOutside);
        EXPECT_EQ(Bytes(), before) << refused.row << "," << refused.column;
    }
    // Both additions succeed, because Add does not look for duplicates; storing the batch is what
    // refuses them.
    CellBatch twice;
    ASSERT_EQ(twice.Add(3, 0, Number(7.0)), noErr);
    ASSERT_EQ(twice.Add(3, 0, Number(8.0)), noErr);
    EXPECT_EQ(CellStoreBatch(block, twice), kCellOutside);
    EXPECT_EQ(Bytes(), before);
}

}  // namespace
