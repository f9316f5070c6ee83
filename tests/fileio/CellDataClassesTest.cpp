// CellDataClassesTest.cpp - cells and cell blocks between memory and file layouts: record shapes by kind,
// every cell kind and format surviving a common file, and damaged cell lists refused.
#include "core/CellBlock.h"
#include "core/CellFormat.h"
#include "fileio/lists/ListClass.h"
#include "fileio/sheetrecords/CellConversion.h"
#include "fileio/sheetrecords/CellDataClasses.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/text/TextConverter.h"

#include "FileioTestSupport.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <functional>
#include <string>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

// The tests use three forms, each given as a parameter and version pair: memory, the common file
// and the old big-endian file. The two halves of a pair go to a stream together. kCommon and
// kOldBig are made for output, so a stream that reads takes its parameters through In.
const TranslationParams kMem = fileio_test::MemParams();
const VPRInfo kMemVPR = fileio_test::MemVPR();
const TranslationParams kCommon = fileio_test::CommonParams(kStreamUsageOutput);
const VPRInfo kCommonVPR = fileio_test::CommonVPR();
const TranslationParams kOldBig = fileio_test::OldBigParams(kStreamUsageOutput);
const VPRInfo kOldVPR = fileio_test::OldVPR(kPlatformMac);

// Byte order, float format and alignment stay and the usage becomes input, so one constant can
// describe a form both as the target of one translation and as the source of the next.
TranslationParams In(const TranslationParams& p)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

// The caller owns the new handle. The size test matters for an empty vector, whose data() may be
// null and must not reach memcpy.
Handle ToHandle(const Bytes& b)
{
    Handle h = QVIONewHandle(static_cast<int32_t>(b.size()));
    if (!b.empty())
        std::memcpy(*h, b.data(), b.size());
    return h;
}

// Runs one translation between two handle streams and returns the bytes written. An LException
// thrown by run leaves before the marker check and before the output is detached, so a damaged
// source shows up as the code ErrorOf catches and not as a marker failure.
template <typename Run>
Bytes Through(const Bytes& source, const TranslationParams& from, const VPRInfo& fromVPR,
              const TranslationParams& to, const VPRInfo& toVPR, Run run)
{
    QVHandleStream in(ToHandle(source), In(from), fromVPR);
    QVHandleStream out(to, toVPR);
    TranslationData td;
    run(in, out, td);
    // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in a
    // function that returns Bytes.
    EXPECT_EQ(in.GetMarker(), static_cast<int32_t>(source.size())) << "the source was not consumed whole";
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

template <typename T>
Bytes Record(const Bytes& source, const TranslationParams& from, const VPRInfo& fromVPR,
             const TranslationParams& to, const VPRInfo& toVPR)
{
    return Through(source, from, fromVPR, to, toVPR,
                   [](QVStream& in, QVStream& out, TranslationData& td) { T().Translate(in, out, td); });
}

Bytes CellList(const Bytes& source, const TranslationParams& from, const VPRInfo& fromVPR,
               const TranslationParams& to, const VPRInfo& toVPR)
{
    return Record<CellListClass>(source, from, fromVPR, to, toVPR);
}

// Turns a throw into a code that can be compared. 0 stands for no exception, so a test that needs
// a failure must also check for a nonzero code before comparing two results. Exceptions of other
// types pass through and fail the test.
int32_t ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

// Reads four bytes in the host's order. memcpy is used because the offset need not be a multiple
// of four, as with the data offset at byte 10 of a memory list. The caller must keep at + 4 within
// the vector.
int32_t Get32(const Bytes& b, size_t at)
{
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Puts the low byte first on any host. For a record head this leaves the flags last: 0x40000009
// becomes 09 00 00 40, which is back reference 9 in the low 24 bits and flags 0x40 in the top
// byte.
Bytes Le32(uint32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// The first argument is taken by value, extended and returned, so the caller's vector stays as it
// was and calls can be nested to build a record piece by piece.
Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Starts from a zeroed record. The format fields are filled in whatever the flags are, so a caller
// that gives a format must pass kCellFormatted too; the default flags mark a plain number.
CellValueRec Number(double d, uint8_t flags = kCellNumber, int16_t format = 0, int32_t extra = 0)
{
    CellValueRec c{};
    c.flags = flags;
    c.n.number = d;
    c.n.format = format;
    c.n.formatExtra = extra;
    return c;
}

CellValueRec Text(const std::string& s, uint8_t justification = 0)
{
    CellValueRec c{};
    // A justification of 0 leaves kCellJustSet out, so this helper cannot make a text cell whose
    // justification is explicitly 0.
    c.flags = static_cast<uint8_t>(kCellText | (justification ? kCellJustSet : 0));
    c.justification = justification;
    // Copies at most one byte less than the field holds. As the record was zeroed, the last byte
    // stays 0 and a longer string is cut but still terminated.
    std::strncpy(c.text, s.c_str(), sizeof c.text - 1);
    return c;
}

// A block as a sheet holds it after editing settles: grid trimmed to its cells, no growth room.
Bytes BlockBytes(Handle block)
{
    // The block is taken over: its bytes are copied out and the handle is disposed, so the caller
    // must not use it afterwards. Trimming and compacting come first because the round trips
    // compare whole byte vectors, in which spare room would count as a difference.
    EXPECT_EQ(CellTrim(block), noErr);
    CellCompact(block);
    EXPECT_EQ(CellSanity(block), noErr);
    Bytes b = fileio_test::HandleBytes(block);
    DisposeHandle(block);
    return b;
}

class CellDataClassesTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so a test that translates text to or from a common
    // file does not depend on another test having run first.
    void SetUp() override { InstallTextConversionForCommonFiles(); }
};

}  // namespace

TEST_F(CellDataClassesTest, PackedRecordsByKind)
{
    // 3.25 is exact in binary, so its double, its 10-byte memory form and its 80-bit form hold the
    // same value and the records can be compared byte for byte.
    const double pi = 3.25;
    const PdFloat x80 = QVIO_dtox80(&pi);
    struct Case {
        const char* name;
        Bytes memory;
        size_t commonSize;
    };
    // In memory a packed number is the 4-byte head followed directly by the 10 value bytes, 14 in
    // all, with no padding between them.
    const PdFloat inMemory = PdFloatFromDouble(pi);
    const Bytes value(inMemory.bytes, inMemory.bytes + 10);
    const Bytes number = Cat(Le32(0x40000009), value);
    // Sizes traced: a number is 4 + 10 = 14 bytes in memory; in the common file the value starts
    // at 8, ends at 18, and the record is 20 long. With a format (2 bytes) and its extra (4),
    // memory takes 20 and the file 8 + 10 + 2 + 4 = 24. The text "x" takes 4 + 2 = 6 in memory and
    // is padded to 8. In the last case the text bit decides the shape although number bits are set
    // too.
    const Case cases[] = {
        {"justification only", Le32(0x0B000002), 4},
        {"number", number, 20},
        {"formatted number", Cat(Cat(Le32(0x50000003), value), {0x02, 0x01, 0x09, 0x04, 0, 0}), 24},
        {"text", Cat(Le32(0x81000005), {'a', 'b', 'c', 0}), 8},
        {"text with number bits", Cat(Le32(0xD0000006), {'x', 0}), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes common = Record<tInsideCellClass>(c.memory, kMem, kMemVPR, kCommon, kCommonVPR);
        EXPECT_EQ(common.size(), c.commonSize);
        // The head word has the same four bytes in both forms; the forms differ in what follows
        // it.
        EXPECT_EQ(Bytes(common.begin(), common.begin() + 4), Bytes(c.memory.begin(), c.memory.begin() + 4));
        // The way back must give the exact memory bytes, which shows that the padding is dropped
        // and does not count as text or value.
        EXPECT_EQ(Record<tInsideCellClass>(common, kCommon, kCommonVPR, kMem, kMemVPR), c.memory);
    }
    // The number lies 8-aligned in a common file, as an 80-bit value.
    const Bytes common = Record<tInsideCellClass>(number, kMem, kMemVPR, kCommon, kCommonVPR);
    EXPECT_EQ(Bytes(common.begin() + 8, common.begin() + 18), Bytes(x80.bytes, x80.bytes + 10));

    // Old Macintosh files store no format extra: it reads as 0.
    Bytes old = {0x50, 0, 0, 7};
    // Builds the packed old record by hand: flags 0x50 and back reference 7 with the high byte
    // first, the 80-bit value with its ten bytes reversed into that order, then format 0x0102.
    // That makes 16 bytes, and the memory record has 20 because it has room for the extra.
    old.insert(old.end(), x80.bytes, x80.bytes + 10);
    std::reverse(old.end() - 10, old.end());
    old.insert(old.end(), {0x01, 0x02});
    const Bytes mem = Record<tInsideCellClass>(old, kOldBig, kOldVPR, kMem, kMemVPR);
    // An ASSERT, since the read at offset 16 below needs all 20 bytes to be there.
    ASSERT_EQ(mem.size(), 20u);
    EXPECT_EQ(Get32(mem, 0), 0x50000007);
    EXPECT_EQ(Get32(mem, 16), 0);
}

TEST_F(CellDataClassesTest, UnpackedValuesFillTheirField)
{
    CellValueRec number = Number(-2.5, kCellNumber | kCellFormatted, 0x0102, 0x0409);
    Bytes mem(reinterpret_cast<uint8_t*>(&number), reinterpret_cast<uint8_t*>(&number) + sizeof number);
    const Bytes common = Record<tCellClass>(mem, kMem, kMemVPR, kCommon, kCommonVPR);
    // This record has a fixed size whatever the cell holds. The number's value lies at 8 to 17 and
    // its format at 18 and 19, so bytes 20 and 257 both belong to the unused rest of the field,
    // which is filled with 0xFF.
    ASSERT_EQ(common.size(), 264u);
    EXPECT_EQ(common[0], kCellNumber | kCellFormatted);
    EXPECT_EQ(common[20], 0xFF);
    EXPECT_EQ(common[257], 0xFF);
    const Bytes back = Record<tCellClass>(common, kCommon, kCommonVPR, kMem, kMemVPR);
    ASSERT_EQ(back.size(), 258u);
    // The first 14 bytes are flags, justification, the 10-byte value and the 2-byte format. Byte
    // 14 is where the format extra starts in memory.
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 14), Bytes(mem.begin(), mem.begin() + 14));
    EXPECT_EQ(back[14], 0xFF) << "the format extra is not stored in this record";

    CellValueRec text = Text("hello");
    mem.assign(reinterpret_cast<uint8_t*>(&text), reinterpret_cast<uint8_t*>(&text) + sizeof text);
    // The text field starts at offset 2, where Text put a C string. The length byte takes that
    // place and the five characters move up by one, to offsets 3 to 7.
    mem[2] = 5;   // memory holds the Pascal form in this record
    std::memcpy(&mem[3], "hello", 5);
    const Bytes textCommon = Record<tCellClass>(mem, kMem, kMemVPR, kCommon, kCommonVPR);
    ASSERT_EQ(textCommon.size(), 264u);
    EXPECT_EQ(textCommon[2], 5);
    EXPECT_EQ(std::string(textCommon.begin() + 3, textCommon.begin() + 8), "hello");
}

TEST_F(CellDataClassesTest, EveryCellKindAndFormatSurvivesTheCommonFile)
{
    Handle block = CellNewHandle();
    ASSERT_TRUE(block);
    // Each format gets its own row and its own value (1234.5, 1235.5 and so on, all exact), so
    // cells that were swapped would show. Date formats need the date flag in place of the number
    // flag, and 0x0102 is the one format here with a nonzero extra.
    const CellFormat formats[] = {
        0x0002, 0x0102, 0x1102, 0x4102, 0x0202, 0x0303, 0x0403, 0x0606, 0x0D03, 0x0E02, 0x0080,
        static_cast<CellFormat>(kFormatDateBit | 0x0100), static_cast<CellFormat>(kFormatDateBit | 0x2A00),
        static_cast<CellFormat>(kFormatDateBit | 0x7F00),
    };
    int16_t row = 0;
    for (CellFormat f : formats) {
        const uint8_t flags = IsDateFormat(f) ? kCellDate | kCellFormatted : kCellNumber | kCellFormatted;
        CellValueRec c = Number(1234.5 + row, flags, static_cast<int16_t>(f), f == 0x0102 ? 0x0407 : 0);
        ASSERT_EQ(CellBufferSet(block, &c, row++, 0), noErr);
    }
    // Values that a careless conversion would change: the sign of zero, both infinities, a NaN, a
    // subnormal (1e-310) and a fraction that fills the whole mantissa. The test compares bytes,
    // since NaN is unequal to itself and 0.0 equals -0.0 when compared as numbers.
    const double specials[] = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), std::nan("0x7ff"), 1e-310, 1.0 / 3.0};
    row = 0;
    for (double d : specials) {
        CellValueRec c = Number(d);
        ASSERT_EQ(CellBufferSet(block, &c, row++, 1), noErr);
    }
    // The texts are 3, 6 and 9 characters long. With the terminator that is 4, 7 and 10 bytes,
    // which need 0, 1 and 2 bytes of padding to reach a multiple of four in the common file.
    for (uint8_t j = 1; j < 4; ++j) {
        CellValueRec c = Text(std::string(j * 3, 'a' + j), j);
        ASSERT_EQ(CellBufferSet(block, &c, j, 2), noErr);
        // A record with a justification and no value consists of its head alone, the shortest kind
        // in the list.
        CellValueRec justify{};
        justify.flags = kCellJustSet;
        justify.justification = j;
        ASSERT_EQ(CellBufferSet(block, &justify, j, 3), noErr);
    }
    CellValueRec unicode = Text("caf\xC3\xA9 \xE6\x97\xA5");
    ASSERT_EQ(CellBufferSet(block, &unicode, 0, 4), noErr);
    // One cell far from the rest stretches the grid to 301 rows by 10 columns, so nearly all of
    // the 3010 slots are empty.
    CellValueRec far = Number(7.0);
    ASSERT_EQ(CellBufferSet(block, &far, 300, 9), noErr);
    ASSERT_EQ(CellSanity(block), noErr);
    const Bytes mem = BlockBytes(block);

    const Bytes common = CellList(mem, kMem, kMemVPR, kCommon, kCommonVPR);
    const Bytes back = CellList(common, kCommon, kCommonVPR, kMem, kMemVPR);
    // Both directions are checked: memory comes back unchanged, and writing it a second time gives
    // the same common bytes, padding and fill included.
    EXPECT_EQ(back, mem);
    EXPECT_EQ(CellList(back, kMem, kMemVPR, kCommon, kCommonVPR), common);

    // An old big-endian file (which keeps no format extra): its offset table (after the 4-byte start and
    // the 18-byte head, 301 x 10 slots) in that byte order, each occupied slot's offset inside the list, and
    // the same slots occupied when read back.
    const Bytes old = CellList(mem, kMem, kMemVPR, kOldBig, kOldVPR);
    const Bytes fromOld = CellList(old, kOldBig, kOldVPR, kMem, kMemVPR);
    // Guards the loop below, which reads up to byte 22 + 4 x 3010 = 12062 of this vector.
    ASSERT_GE(fromOld.size(), 22u + 4 * 3010);
    int occupied = 0;
    for (size_t k = 0; k < 3010; ++k) {
        int32_t inMemory = 0, readBack = 0;
        std::memcpy(&inMemory, mem.data() + 22 + 4 * k, 4);
        std::memcpy(&readBack, fromOld.data() + 22 + 4 * k, 4);
        // Occupied slots are compared and not whole lists, because the extra of the 0x0102 cell is
        // lost in the old form and the bytes cannot all match.
        EXPECT_EQ(readBack != 0, inMemory != 0) << "slot " << k;
        if (inMemory == 0)
            continue;
        // The offset is put together with the high byte first by hand, so the check does not rest
        // on the translator that wrote it.
        const uint32_t stored = static_cast<uint32_t>(old[22 + 4 * k]) << 24 | old[23 + 4 * k] << 16 |
                                old[24 + 4 * k] << 8 | old[25 + 4 * k];
        EXPECT_GT(stored, 0u) << "slot " << k;
        EXPECT_LT(stored, old.size()) << "slot " << k;
        ++occupied;
    }
    // Keeps the loop from passing with nothing checked. The cells set above are 14 formats, 7
    // special values, 3 texts, 3 justifications, the accented text and the far cell, 29 in all.
    EXPECT_GT(occupied, 20);
}

// Cell records between two handle streams move in one pass; read from a file stream they take the field
// translators. Both give the same bytes, both ways, for runs of numbers broken by text and empty records.
TEST_F(CellDataClassesTest, TheOnePassRecordPathWritesWhatTheFieldTranslatorsWrite)
{
    Handle block = CellNewHandle();
    ASSERT_TRUE(block);
    for (int16_t row = 0; row < 40; ++row) {
        CellValueRec c = Number(row * 0.1 - 2, kCellNumber | kCellFormatted, static_cast<int16_t>((row % 14) << 8 | 2),
                                row % 5 == 0 ? 0x0409 : 0);
        ASSERT_EQ(CellBufferSet(block, &c, row, 0), noErr);
        // Every third row, from row 0, holds a NaN. The others hold 2 to the power 40 x row: 2^40
        // in row 1, 2^1000 in row 25, and infinity from row 26 on, as 2^1040 is beyond the range
        // of a double.
        CellValueRec plain = Number(row % 3 ? std::ldexp(1.0, row * 40) : std::numeric_limits<double>::quiet_NaN());
        ASSERT_EQ(CellBufferSet(block, &plain, row, 1), noErr);
        // Rows 0, 7, 14, 21, 28 and 35 get a text of 1, 3, 5, 2, 4 and 1 characters and a
        // justification without a value, so the records between the numbers differ in length.
        if (row % 7 == 0) {
            CellValueRec t = Text(std::string(static_cast<size_t>(row % 5 + 1), 'x'), 1);
            ASSERT_EQ(CellBufferSet(block, &t, row, 2), noErr);
            CellValueRec justify{};
            justify.flags = kCellJustSet;
            justify.justification = 2;
            ASSERT_EQ(CellBufferSet(block, &justify, row, 3), noErr);
        }
    }
    const Bytes mem = BlockBytes(block);
    test_support::ScratchFolder dir{"fileio-cells"};
    // The list read from a file stream, which has no one-pass path.
    auto fromFile = [&](const Bytes& source, const TranslationParams& from, const VPRInfo& fromVPR,
                        const TranslationParams& to, const VPRInfo& toVPR) {
        // Each call writes the same path again, so the calls must not overlap; each reads its file
        // to the end before the next begins.
        const std::string path = dir.Path("list.bin");
        fileio_test::WriteFileBytes(path, source);
        QVMTypeFileStream in(FileRef{path}, In(from), fromVPR);
        in.OpenDataFork(1);
        QVHandleStream out(to, toVPR);
        TranslationData td;
        CellListClass().Translate(in, out, td);
        // The same check as in Through: a translator that stopped early could still give the right
        // output.
        EXPECT_EQ(in.GetMarker(), static_cast<int32_t>(source.size()));
        in.CloseDataFork();
        return fileio_test::HandleBytes(out.DetachDataHandle());
    };
    const Bytes common = CellList(mem, kMem, kMemVPR, kCommon, kCommonVPR);
    EXPECT_EQ(fromFile(mem, kMem, kMemVPR, kCommon, kCommonVPR), common);
    const Bytes back = CellList(common, kCommon, kCommonVPR, kMem, kMemVPR);
    EXPECT_EQ(fromFile(common, kCommon, kCommonVPR, kMem, kMemVPR), back);
    // Comparing the two paths with each other would not show an error they share, so the result is
    // also held against the original memory.
    EXPECT_EQ(back, mem);
    // A list cut inside its last record fails the same way on both paths.
    const Bytes cut(common.begin(), common.end() - 3);
    // The code must be nonzero before the comparison means anything; two paths that both accepted
    // the cut list would agree on 0.
    const auto direct = ErrorOf([&] { CellList(cut, kCommon, kCommonVPR, kMem, kMemVPR); });
    EXPECT_NE(direct, 0);
    EXPECT_EQ(ErrorOf([&] { fromFile(cut, kCommon, kCommonVPR, kMem, kMemVPR); }), direct);
}

TEST_F(CellDataClassesTest, ALoneCellAndOutOfOrderRecords)
{
    Handle block = CellNewHandle();
    CellValueRec c = Number(42.0);
    // Row 7 and column 3, counted from 0, give a grid of 8 x 4 = 32 slots with the cell in the
    // last one.
    ASSERT_EQ(CellBufferSet(block, &c, 7, 3), noErr);
    const Bytes mem = BlockBytes(block);
    // 8 rows x 4 columns; the one record names slot 7 + 3 x 8 = 31.
    EXPECT_EQ(Get32(mem, 4), 0x00030007);
    // The list's head starts at byte 4, after the start value, and the data offset lies 6 bytes
    // into it. Offsets count from the head, not from the start of the bytes: 18 for the head plus
    // 32 slots of 4 gives 146.
    const int32_t dataOffset = Get32(mem, 4 + 6);
    EXPECT_EQ(dataOffset, 18 + 32 * 4);
    // The data begins with a 2-byte gap, so the record's head is at 4 + 146 + 2 = 152. The mask
    // removes the flags and leaves the back reference.
    EXPECT_EQ(Get32(mem, 4 + dataOffset + 2) & 0xFFFFFF, 31);

    // Two records stored in the order opposite to their slots (as the core may leave them).
    Handle two = CellNewHandle();
    CellValueRec a = Number(1.0), b = Number(2.0);
    // Row 1 is set before row 0, so the record for slot 1 is made first. The back reference ties a
    // record to its slot, and a translation that paired them by position would swap the two
    // values.
    ASSERT_EQ(CellBufferSet(two, &b, 1, 0), noErr);
    ASSERT_EQ(CellBufferSet(two, &a, 0, 0), noErr);
    const Bytes twoMem = BlockBytes(two);
    const Bytes back = CellList(CellList(twoMem, kMem, kMemVPR, kCommon, kCommonVPR), kCommon, kCommonVPR, kMem,
                                kMemVPR);
    EXPECT_EQ(back, twoMem);
    // Handles made by ToHandle are returned through QVIODisposeHandle, while blocks from
    // CellNewHandle go to DisposeHandle in BlockBytes.
    Handle readBack = ToHandle(back);
    CellValueRec got{};
    ASSERT_EQ(CellGet(readBack, &got, 0, 0), noErr);
    // The unary plus yields a temporary value for EXPECT_EQ, which takes its arguments by
    // reference, so no reference is bound to a field inside the record.
    EXPECT_EQ(+got.n.number, 1.0);
    ASSERT_EQ(CellGet(readBack, &got, 1, 0), noErr);
    EXPECT_EQ(+got.n.number, 2.0);
    QVIODisposeHandle(readBack);

    // One empty cell: no record, the list ends after the gap.
    Handle empty = CellNewHandle();
    const Bytes emptyMem = BlockBytes(empty);
    const Bytes emptyCommon = CellList(emptyMem, kMem, kMemVPR, kCommon, kCommonVPR);
    EXPECT_EQ(CellList(emptyCommon, kCommon, kCommonVPR, kMem, kMemVPR), emptyMem);
}

TEST_F(CellDataClassesTest, TextLongerThanACellHoldsIsCutOnACharacter)
{
    // A common-file cell list of one text cell of 300 bytes (two-byte characters).
    std::string text;
    while (text.size() < 300)
        text += "\xC3\xA9";
    // The record is 4 head bytes, 300 of text, a terminator and 3 bytes of padding, 308 in all.
    // Its back reference is 0, the one slot of the list.
    const Bytes record = Cat(Cat(Le32(0x80000000), Bytes(text.begin(), text.end())), {0, 0xBB, 0xBB, 0xBB});
    // Offsets here count from the layout mark, just after the start value. The used end is 28 + 2
    // + 308 = 338, and the slot holds 2 because a slot's offset counts from the data and the
    // 2-byte gap comes first.
    const int32_t dataOffset = 24 + 4;   // the head, then one slot
    Bytes list = Cat(Le32(4), {0xFF, 0xFF, 0xFB, 0xFB});   // start value, layout mark and its pad
    for (uint32_t v : {0u, 0u, uint32_t(dataOffset), uint32_t(dataOffset + 2 + record.size()), 0u, 2u})
        list = Cat(list, Le32(v));   // last row, last column, data offset, used end, free bytes, the slot
    list = Cat(Cat(list, {0, 0}), record);
    const Bytes mem = CellList(list, kCommon, kCommonVPR, kMem, kMemVPR);
    Handle block = ToHandle(mem);
    EXPECT_EQ(CellSanity(block), noErr);
    CellValueRec got{};
    ASSERT_EQ(CellGet(block, &got, 0, 0), noErr);
    // 254 bytes are 127 whole two-byte characters. A 255th byte would be the first half of the
    // next character and leave invalid UTF-8 at the end.
    EXPECT_EQ(std::strlen(got.text), 254u);
    EXPECT_EQ(std::string(got.text), text.substr(0, 254));
    QVIODisposeHandle(block);
}

// A common file's cell list read into the block that held it gives the bytes a translation into a new block
// gives, for every kind of record, fails as that one does, and leaves any other pair of forms alone.
TEST_F(CellDataClassesTest, ACellListTranslatedWithinItsOwnBlockIsTheOneTranslatedIntoANewBlock)
{
    auto inPlace = [](const Bytes& source, bool* translated = nullptr) {
        Handle h = ToHandle(source);
        TranslationData td;
        // The guard disposes the handle on every way out, including a throw from a damaged list.
        // The bytes returned are copied before the destructor runs, so the result does not refer
        // to the freed block.
        struct Dispose {
            Handle h;
            ~Dispose() { QVIODisposeHandle(h); }
        } dispose{h};
        const bool done = CellListClass::TranslateInPlace(h, In(kCommon), kCommonVPR, kMem, kMemVPR, td);
        // Set after a normal return alone; when the translation throws, the caller's flag keeps
        // its old value.
        if (translated)
            *translated = done;
        return fileio_test::HandleBytes(h);
    };
    Handle block = CellNewHandle();
    ASSERT_TRUE(block);
    for (int16_t row = 0; row < 300; ++row) {
        CellValueRec c = Number(row * 0.25 - 7, kCellNumber | kCellFormatted, static_cast<int16_t>((row % 14) << 8 | 2),
                                row % 5 == 0 ? 0x0409 : 0);
        ASSERT_EQ(CellBufferSet(block, &c, row, 0), noErr);
        // The powers run from 2^-397 in row 1 to 2^497 in row 299, all finite, with a NaN in every
        // third row.
        CellValueRec plain = Number(row % 3 ? std::ldexp(1.0, row * 3 - 400) : std::nan("0x7ff"));
        ASSERT_EQ(CellBufferSet(block, &plain, row, 1), noErr);
        // Every fourth row puts a text of 1 to 9 characters in column 2 and a justification in the
        // row below it, so the longer number runs are broken by records of other sizes.
        if (row % 4 == 0) {
            CellValueRec t = Text(std::string(static_cast<size_t>(row % 9 + 1), 'q'), 1);
            ASSERT_EQ(CellBufferSet(block, &t, row, 2), noErr);
            CellValueRec justify{};
            justify.flags = kCellJustSet;
            justify.justification = 3;
            ASSERT_EQ(CellBufferSet(block, &justify, static_cast<int16_t>(row + 1), 2), noErr);
        }
    }
    // Widens the grid to 4001 x 13 = 52,013 slots for 751 cells, so the translation also has to
    // carry a long table of mostly empty slots.
    CellValueRec far = Number(-1.5);
    ASSERT_EQ(CellBufferSet(block, &far, 4000, 12), noErr);
    const Bytes mem = BlockBytes(block);
    const Bytes common = CellList(mem, kMem, kMemVPR, kCommon, kCommonVPR);
    ASSERT_GT(common.size(), 70000u) << "more records than one run of the one-pass path holds";
    bool translated = false;
    EXPECT_EQ(inPlace(common, &translated), mem);
    // The flag tells a translation that was done from one that was declined, in which case the
    // block would keep its common bytes.
    EXPECT_TRUE(translated);

    // A text longer than a memory cell holds, which shrinks most; a list with a list head and free bytes.
    std::string text(300, 'w');
    const Bytes record = Cat(Cat(Le32(0x80000000), Bytes(text.begin(), text.end())), {0, 0xBB, 0xBB, 0xBB});
    Bytes list = Cat(Le32(4), {0xFF, 0xFF, 0xFB, 0xFB});
    // As in the list built above, the used end is 28 + 2 + 308 = 338. The free count of 8 must
    // match the 8 bytes of 0xEE added after the record.
    for (uint32_t v : {0u, 0u, 28u, uint32_t(28 + 2 + record.size()), 8u, 2u})
        list = Cat(list, Le32(v));
    list = Cat(Cat(Cat(list, {0, 0}), record), Bytes(8, 0xEE));
    EXPECT_EQ(inPlace(list), CellList(list, kCommon, kCommonVPR, kMem, kMemVPR));

    // Damage fails with the code the copying translation gives.
    const Bytes cut(common.begin(), common.end() - 3);
    Bytes badStart = common;
    badStart[0] = 8;
    Bytes pastUsedEnd = common;
    std::memcpy(&pastUsedEnd[4 + 16], Le32(40).data(), 4);
    const Bytes* const damagedLists[] = {&cut, &badStart, &pastUsedEnd};
    for (const Bytes* damaged : damagedLists) {
        // The copying translation sets the expected code, so this test does not fix the number and
        // follows any change made there, as long as it stays an error.
        const int32_t copying = ErrorOf([&] { CellList(*damaged, kCommon, kCommonVPR, kMem, kMemVPR); });
        EXPECT_NE(copying, 0);
        EXPECT_EQ(ErrorOf([&] { inPlace(*damaged); }), copying);
    }

    // Other forms are not translated here, and their bytes are not touched.
    Handle other = ToHandle(mem);
    TranslationData td;
    // The bytes in the handle are memory bytes in both calls, although the second names the old
    // form. That is harmless here, because a declined pair returns false without reading them.
    EXPECT_FALSE(CellListClass::TranslateInPlace(other, In(kMem), kMemVPR, kCommon, kCommonVPR, td));
    EXPECT_FALSE(CellListClass::TranslateInPlace(other, In(kOldBig), kOldVPR, kMem, kMemVPR, td));
    EXPECT_EQ(fileio_test::HandleBytes(other), mem);
    QVIODisposeHandle(other);
}

TEST_F(CellDataClassesTest, DamagedCellListsAreRefused)
{
    Handle block = CellNewHandle();
    CellValueRec a = Number(1.0), b = Number(2.0);
    ASSERT_EQ(CellBufferSet(block, &a, 0, 0), noErr);
    ASSERT_EQ(CellBufferSet(block, &b, 1, 0), noErr);
    const Bytes good = BlockBytes(block);
    const size_t table = 4 + 18;
    // With two rows and one column the records start at 22 + 8 + 2 = 32. Each number record is 14
    // bytes, so the second head is at records + 14, and its first byte is the low byte of its back
    // reference.
    const size_t records = table + 8 + 2;   // two slots, then the gap

    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        int32_t code;
    };
    // An expected code of 0 marks a list that must still be accepted: a start value of 16 followed
    // by 12 more bytes before the list. In the others, last row 0xFFFE is -2; last row 0x7F00 with
    // last column 0xFF asks for 32,513 x 256 slots, over 33 million bytes of table; and back
    // reference 9 does not fit two slots. A used end of 12 falls inside the 18-byte head, and 64
    // free bytes are more than the whole 60-byte list.
    const Case cases[] = {
        {"bad start value", [](Bytes& b) { b[0] = 8; }, kQVErrBadCellList},
        {"list head start", [](Bytes& b) { b = Cat(Cat(Le32(16), {1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Bytes(b.begin() + 4, b.end())); }, 0},
        {"negative size", [](Bytes& b) { b[4] = 0xFE; b[5] = 0xFF; }, kQVErrReadingFile},
        {"table past the data", [](Bytes& b) { b[4] = 0x00; b[5] = 0x7F; b[6] = 0xFF; b[7] = 0x00; }, kQVErrReadingFile},
        {"back reference outside the table",
         [&](Bytes& b) { b[records] = 9; }, kQVErrIndexOutOfRange},
        {"two records for one slot", [&](Bytes& b) { b[records + 14] = 0; }, kQVErrReadingFile},
        {"record for an empty slot",
         [&](Bytes& b) { std::memset(&b[table + 4], 0, 4); std::memcpy(&b[table], Le32(2).data(), 4); b[records] = 1; },
         kQVErrReadingFile},
        {"used end short of the records", [](Bytes& b) { b[4 + 10] = 12; b[4 + 11] = 0; }, kQVErrReadingFile},
        {"free bytes past the data", [](Bytes& b) { b[4 + 14] = 0x40; }, kQVErrReadingFile},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so one change cannot hide or cause the failure of the
        // next.
        Bytes damaged = good;
        c.damage(damaged);
        EXPECT_EQ(ErrorOf([&] { CellList(damaged, kMem, kMemVPR, kCommon, kCommonVPR); }), c.code) << c.name;
    }
}

namespace {

// A list of cell lists, as library data items hold them.
Bytes ListOfCellLists(const std::vector<Bytes>& blocks)
{
    // Items get the ids 1, 2 and so on in the order of the vector. Compacting before the copy
    // removes spare room, which the byte comparison after the round trip would otherwise see.
    Handle list = NewListHandle(kListKindBS);
    int16_t id = 1;
    for (const Bytes& b : blocks)
        EXPECT_EQ(SetListItem(list, 0, id++, b.data(), static_cast<int32_t>(b.size())), 0);
    CompactList(list, 0, 1);
    Bytes out = fileio_test::HandleBytes(list);
    DisposeHandle(list);
    return out;
}

}  // namespace

TEST_F(CellDataClassesTest, ListsOfCellListsTravelWhole)
{
    Handle one = CellNewHandle();
    CellValueRec t = Text("sheet one");
    ASSERT_EQ(CellBufferSet(one, &t, 2, 1), noErr);
    Handle two = CellNewHandle();
    CellValueRec n = Number(9.75, kCellNumber | kCellFormatted, 0x0203, 0);
    ASSERT_EQ(CellBufferSet(two, &n, 0, 5), noErr);
    // BlockBytes disposes each block as it copies it, so one and two are dead handles after this
    // line.
    const Bytes mem = ListOfCellLists({BlockBytes(one), BlockBytes(two)});
    auto translate = [](const Bytes& b, const TranslationParams& f, const VPRInfo& fv, const TranslationParams& t,
                        const VPRInfo& tv) {
        return Through(b, f, fv, t, tv, [](QVStream& in, QVStream& out, TranslationData& td) {
            ListClass<CellListAdapter>().Translate(in, out, td);
        });
    };
    const Bytes common = translate(mem, kMem, kMemVPR, kCommon, kCommonVPR);
    // The common form of the same cells is larger: the list head takes 24 bytes where memory takes
    // 18, and the formatted number takes 24 where memory takes 20.
    EXPECT_GT(common.size(), mem.size());
    EXPECT_EQ(translate(common, kCommon, kCommonVPR, kMem, kMemVPR), mem);
}

namespace {

// Cells made here differ in format through attrA alone, so two cells with the same attrA share a
// format whatever their text and place. Each string is copied into its buffer and then
// ResetInputStringBytes is called on it, a pair that callers changing a string keep to as well.
QVWinCell::data WinCell(int32_t row, int32_t column, const char* text, int32_t attrA)
{
    QVWinCell::data c;
    c.leadValue = 1;
    c.propertyMask = QVWinCell::kMaskText | 0x10;
    std::strcpy(c.text.GetString(), text);
    c.text.ResetInputStringBytes();
    std::strcpy(c.fontFace.GetString(), "Geneva");
    c.fontFace.ResetInputStringBytes();
    c.cellType = 1;
    c.attrA = attrA;
    c.numberStyle = 0x01;
    c.row = row;
    c.column = column;
    // Makes the value follow from the place, such as 4.2 for row 4 and column 2, so a value read
    // into the wrong cell is noticed.
    c.value = row + column / 10.0;
    return c;
}

Bytes WriteCells(const std::vector<QVWinCell::data>& cells, const VPRInfo& vpr)
{
    // The list of formats is static and outlives a stream. Without clearing it, a format left from
    // an earlier write could match and the first cell would be stored as an index into a list the
    // reader does not have. The list filled by this write stays, so a test can ask for its count
    // afterwards.
    QVWinCell::ClearUniqueCells();
    QVHandleStream out(kCommon, vpr);
    for (const QVWinCell::data& c : cells)
        out << c;
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

std::vector<QVWinCell::data> ReadCells(const Bytes& b, size_t n, const VPRInfo& vpr)
{
    // The reader builds the list again from the full cells it meets, so it must start empty for
    // the stored indexes to name the same entries. The stream holds no count, which is why n is
    // passed in. Blocks in the returned cells belong to the caller.
    QVWinCell::ClearUniqueCells();
    QVHandleStream in(ToHandle(b), In(kCommon), vpr);
    std::vector<QVWinCell::data> cells(n);
    for (QVWinCell::data& c : cells)
        in >> c;
    EXPECT_EQ(in.GetMarker(), static_cast<int32_t>(b.size()));
    return cells;
}

int16_t Get16(const Bytes& b, size_t at)
{
    int16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

}  // namespace

TEST_F(CellDataClassesTest, WindowsCellsShareTheirFormatsWithinASheet)
{
    QVWinCell::data a = WinCell(0, 0, "alpha", 7);
    std::strcpy(a.secondText.GetString(), "first");
    a.secondText.ResetInputStringBytes();
    QVWinCell::data b = WinCell(4, 2, "beta", 7);   // same format, other text, place, value, type
    b.cellType = 2;
    std::strcpy(b.secondText.GetString(), "second");
    b.secondText.ResetInputStringBytes();
    const QVWinCell::data c = WinCell(1, 1, "gamma", 8);   // another format
    const Bytes common = WriteCells({a, b, c}, kCommonVPR);
    // An index of -1 announces a full cell whose format joins the list. A later cell of that
    // format stores the entry's position instead, so b is written with index 0.
    EXPECT_EQ(Get16(common, 0), -1);
    // Three cells but two formats: a and b share attrA 7, and c has 8.
    EXPECT_EQ(QVWinCell::UniqueCellCount(), 2u);
    const auto back = ReadCells(common, 3, kCommonVPR);
    EXPECT_STREQ(back[1].text.GetString(), "beta");
    EXPECT_EQ(back[1].cellType, 2);
    EXPECT_EQ(back[1].row, 4);
    EXPECT_EQ(back[1].value, b.value);
    EXPECT_STREQ(back[1].secondText.GetString(), "first") << "the short form carries the entry's strings";
    EXPECT_STREQ(back[2].text.GetString(), "gamma");
    EXPECT_EQ(back[2].attrA, 8);
    EXPECT_STREQ(back[2].fontFace.GetString(), "Geneva");

    // Version-6 common files and Windows files store every cell in full, with no index.
    const VPRInfo v6(kVersion6, kPlatformMac, kRepresentationFile);
    const VPRInfo win5(kVersion5, kPlatformWin, kRepresentationFile);
    for (const VPRInfo& vpr : {v6, win5}) {
        const Bytes full = WriteCells({a, b}, vpr);
        EXPECT_EQ(Get16(full, 0), 1) << "the lead value comes first";
        EXPECT_STREQ(ReadCells(full, 2, vpr)[1].secondText.GetString(), "second");
    }
}

// Number cells of a format already written: each is stored as its index, lead, mask, the empty text's
// terminator, type, decimals, (format extra and a zero block size when extended,) column, row and value,
// whichever cells are around it, and reads back as written; a text or a block among them changes nothing.
TEST_F(CellDataClassesTest, NumberCellsOfAKnownFormatKeepTheirStoredLayout)
{
    // All cells made here have the same format and differ in row, value and mask, so after the
    // first one each is stored in the short form. The extra is set in every cell, but it is
    // written only where the mask has the extended bit.
    auto number = [](int32_t row, uint32_t mask) {
        QVWinCell::data c = WinCell(row, 2, "", 4);
        c.propertyMask = mask;
        c.cellType = 2;
        c.decimals = 2;
        c.formatExtra = 0x0407;
        c.value = row * 1.5;
        return c;
    };
    QVWinCell::data first = number(0, 0x10);
    std::strcpy(first.secondText.GetString(), "kept");
    first.secondText.ResetInputStringBytes();
    QVWinCell::data withText = number(3, 0x10 | QVWinCell::kMaskText);
    std::strcpy(withText.text.GetString(), "t");
    withText.text.ResetInputStringBytes();
    QVWinCell::data withBlock = number(4, 0x10 | QVWinCell::kMaskExtended);
    // blockSize must agree with the handle, as it is what gets stored ahead of the bytes. Copies
    // of this cell share the one handle, and writing any of them uses it up.
    withBlock.block = ToHandle({9, 8, 7});
    withBlock.blockSize = 3;
    const std::vector<QVWinCell::data> cells = {first, number(1, 0x10), number(2, 0x10 | QVWinCell::kMaskExtended),
                                                withText, withBlock, number(5, 0x10)};
    const Bytes common = WriteCells(cells, kCommonVPR);
    // Checked before the next WriteCells call, which clears the list.
    ASSERT_EQ(QVWinCell::UniqueCellCount(), 1u);

    // The first cell's full form is taken from a write of its own, so only the short forms after
    // it are put together by hand.
    Bytes expected = WriteCells({first}, kCommonVPR);
    // Appends the raw bytes of a value with no padding, so the type of each argument fixes how
    // many bytes are expected; the index, for example, must be an int16_t.
    auto put = [&](const auto& v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        expected.insert(expected.end(), p, p + sizeof v);
    };
    for (size_t i = 1; i < cells.size(); ++i) {
        const QVWinCell::data& c = cells[i];
        put(int16_t{0});
        put(c.leadValue);
        put(c.propertyMask);
        const std::string text = c.text.GetString();
        expected.insert(expected.end(), text.begin(), text.end());
        expected.push_back(0);
        put(c.cellType);
        put(c.decimals);
        if (c.propertyMask & QVWinCell::kMaskExtended) {
            put(c.formatExtra);
            put(int32_t{i == 4 ? 3 : 0});   // the cell's block went with the write
            if (i == 4)
                expected.insert(expected.end(), {9, 8, 7});
        }
        put(c.column);
        put(c.row);
        put(c.value);
    }
    // Equal sizes are required first, so the byte loop cannot read past expected.
    ASSERT_EQ(common.size(), expected.size());
    for (size_t k = 0; k < common.size(); ++k)
        ASSERT_EQ(common[k], expected[k]) << "byte " << k << " of " << common.size();

    const auto back = ReadCells(common, cells.size(), kCommonVPR);
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].row, cells[i].row);
        EXPECT_EQ(back[i].value, cells[i].value);
        EXPECT_EQ(back[i].propertyMask, cells[i].propertyMask);
        EXPECT_EQ(back[i].cellType, cells[i].cellType);
        EXPECT_EQ(back[i].formatExtra, cells[i].propertyMask & QVWinCell::kMaskExtended ? 0x0407u : 0u)
            << "stored only with the extended part";
        EXPECT_STREQ(back[i].text.GetString(), cells[i].text.GetString());
        EXPECT_STREQ(back[i].secondText.GetString(), "kept") << "the format's strings come from its entry";
        EXPECT_EQ(back[i].blockSize, i == 4 ? 3 : 0);
    }
    ASSERT_TRUE(back[4].block);
    EXPECT_EQ(fileio_test::HandleBytes(back[4].block), (Bytes{9, 8, 7}));
    QVIODisposeHandle(back[4].block);

    // Their places read alone (as a sheet is sized): the same places and block, the whole stream consumed.
    auto places = [&](const Bytes& b) {
        QVWinCell::ClearUniqueCells();
        QVHandleStream in(ToHandle(b), In(kCommon), kCommonVPR);
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            // Starting values that no cell has, so a place left unset fails the comparison.
            int32_t column = -7, row = -7;
            Handle block;
            ReadWinCellPlace(in, column, row, block);
            EXPECT_EQ(column, cells[i].column);
            EXPECT_EQ(row, cells[i].row);
            EXPECT_EQ(block != Handle(), i == 4);
            if (block) {
                EXPECT_EQ(fileio_test::HandleBytes(block), (Bytes{9, 8, 7}));
                QVIODisposeHandle(block);
            }
        }
        // Reading a place must also step over the value and all else in the cell, or the next cell
        // would be read from the wrong byte.
        EXPECT_EQ(in.GetMarker(), static_cast<int32_t>(b.size()));
    };
    places(common);

    // Many cells read in chunks: the places and the end are those of reading cell by cell, whatever the
    // chunk boundaries cut (runs of short cells, text and block cells among them).
    std::vector<QVWinCell::data> many;
    for (int32_t i = 0; i < 5000; ++i) {
        // Every third cell is extended, so short cells of two lengths alternate. Texts stand at 5,
        // 1002, 1999, 2996, 3993 and 4990, which leaves long runs without text, and in every odd
        // cell after 4000, which leaves hardly any.
        QVWinCell::data c = number(i, i % 3 ? 0x10 : 0x10 | QVWinCell::kMaskExtended);
        c.column = i % 7;
        if (i % 997 == 5 || (i > 4000 && i % 2)) {
            c.propertyMask |= QVWinCell::kMaskText;
            std::strcpy(c.text.GetString(), "t");
            c.text.ResetInputStringBytes();
        }
        many.push_back(c);
    }
    const Bytes manyBytes = WriteCells(many, kCommonVPR);
    QVWinCell::ClearUniqueCells();
    QVHandleStream manyIn(ToHandle(manyBytes), In(kCommon), kCommonVPR);
    std::vector<WinCellPlace> got;
    ReadWinCellPlaces(manyIn, many.size(), got);
    EXPECT_EQ(manyIn.GetMarker(), static_cast<int32_t>(manyBytes.size()));
    ASSERT_EQ(got.size(), many.size());
    for (size_t i = 0; i < many.size(); ++i) {
        ASSERT_EQ(got[i].column, many[i].column) << i;
        ASSERT_EQ(got[i].row, many[i].row) << i;
        ASSERT_FALSE(got[i].block) << i;
    }

    // Cut inside the last cell: refused, never read past the end, whichever way the cells are read.
    const Bytes cut(common.begin(), common.end() - 3);
    EXPECT_NE(ErrorOf([&] { ReadCells(cut, cells.size(), kCommonVPR); }), 0);
    EXPECT_NE(ErrorOf([&] { places(cut); }), 0);
    EXPECT_NE(ErrorOf([&] {
                  QVWinCell::ClearUniqueCells();
                  QVHandleStream in(ToHandle(cut), In(kCommon), kCommonVPR);
                  // ReadWinCellPlaces is expected to throw after it may have passed the cell with
                  // the block, so the destructor disposes whatever blocks were collected while the
                  // exception unwinds.
                  struct Places {
                      std::vector<WinCellPlace> p;
                      ~Places()
                      {
                          for (WinCellPlace& c : p)
                              if (c.block)
                                  QVIODisposeHandle(c.block);
                      }
                  } read;
                  ReadWinCellPlaces(in, cells.size(), read.p);
              }),
              0);
}

TEST_F(CellDataClassesTest, ColumnFormulaCellsCarryTheirBlockOnce)
{
    QVWinCell::data formula = WinCell(-1, 3, "", 0);
    formula.propertyMask = QVWinCell::kMaskExtended;
    formula.formatExtra = 0x0409;
    const Bytes tokens = {0xFF, 0xFF, 0x01, 0x05, 0, 0};
    formula.block = ToHandle(tokens);
    formula.blockSize = static_cast<int32_t>(tokens.size());
    QVWinCell::data plain = WinCell(2, 3, "x", 0);
    plain.blockSize = 50;   // no extended part: neither extra nor block is stored
    QVWinCell::ClearUniqueCells();
    QVHandleStream out(kCommon, kCommonVPR);
    // Written directly and not through WriteCells, because the test looks at this very object
    // afterwards, and WriteCells would be given copies.
    out << formula << plain;
    EXPECT_FALSE(formula.block) << "written, the block is gone";
    EXPECT_EQ(formula.blockSize, 0);
    const Bytes common = fileio_test::HandleBytes(out.DetachDataHandle());
    const auto back = ReadCells(common, 2, kCommonVPR);
    ASSERT_TRUE(back[0].block);
    // The reader makes a new handle with the same bytes; the one written is gone, so the
    // comparison is with the token vector.
    EXPECT_EQ(fileio_test::HandleBytes(back[0].block), tokens);
    EXPECT_EQ(back[0].row, -1);
    EXPECT_EQ(back[0].formatExtra, 0x0409u);
    EXPECT_FALSE(back[1].block);
    EXPECT_EQ(back[1].blockSize, 0);
    QVIODisposeHandle(back[0].block);
}

TEST_F(CellDataClassesTest, DamagedWindowsCellsAreRefused)
{
    // An index of -2 reads a full cell and leaves the list alone.
    Bytes one = WriteCells({WinCell(0, 0, "a", 1)}, kCommonVPR);
    // The stored index -1 is FF FF; changing the low byte to FE gives -2.
    one[0] = 0xFE;
    ReadCells(one, 1, kCommonVPR);
    EXPECT_EQ(QVWinCell::UniqueCellCount(), 0u);

    // A block longer than the bytes left.
    QVWinCell::data formula = WinCell(-1, 0, "", 0);
    formula.propertyMask = QVWinCell::kMaskExtended;
    formula.block = ToHandle({1, 2, 3, 4});
    formula.blockSize = 4;
    Bytes damaged = WriteCells({formula}, kCommonVPR);
    // Counting back from the end: column, row and value take 4 + 4 + 8 = 16 bytes, the block 4 and
    // its size field 4. Setting the top byte of that field to 0x40 turns a size of 4 into
    // 0x40000004, over a thousand million bytes.
    const size_t sizeAt = damaged.size() - 16 - 4 - 4;   // before the block, column, row and value
    damaged[sizeAt + 3] = 0x40;
    EXPECT_EQ(ErrorOf([&] { ReadCells(damaged, 1, kCommonVPR); }), kQVErrReadingFile);

    // A sheet section holds at most 32,767 distinct formats.
    QVWinCell::ClearUniqueCells();
    // The list is filled directly and not by writing cells. Each entry has its own attrA, from 0
    // to 32,766, so -5 matches none and needs a new entry, while 9 matches one already there.
    QVWinCell::s_uniqueCells.reserve(QVWinCell::kMaxUniqueCells);
    for (int32_t i = 0; i < QVWinCell::kMaxUniqueCells; ++i)
        QVWinCell::s_uniqueCells.push_back(WinCell(0, 0, "", i));
    QVHandleStream out(kCommon, kCommonVPR);
    EXPECT_EQ(ErrorOf([&] { out << WinCell(0, 0, "", -5); }), kQVErrReadingFile);
    out << WinCell(0, 0, "", 9);   // an existing format still goes
    // The full list is static and would otherwise still be there for whatever writes cells next.
    QVWinCell::ClearUniqueCells();
}

TEST_F(CellDataClassesTest, CellsBetweenTheMacintoshAndWindowsForms)
{
    // The way there and back loses detail, so the expected format and flags have columns of their
    // own. For example 0x1102 comes back as 0x0102, 0x0613 as 0x0603, and 0x0503 as a plain number
    // with no format. 0x8407 gains the date flag, going from 0x50 to 0x70, and justification bits
    // are not restored.
    struct Case {
        const char* name;
        uint8_t flags;
        uint16_t format;
        int16_t cellType, alignment;
        uint16_t formatBack;   // the Macintosh format made again from the Windows cell
        uint8_t flagsBack;
    };
    const Case cases[] = {
        {"currency 2 digits", 0x50, 0x0102, 5, 2, 0x0102, 0x50},
        {"currency with separators", 0x50, 0x1102, 5, 2, 0x0102, 0x50},
        {"style 5", 0x50, 0x0503, 3, 2, 0x0000, 0x40},
        {"fixed 3 digits", 0x50, 0x0613, 2, 2, 0x0603, 0x50},
        {"date format without the date flag", 0x50, 0x8407, 4, 2, 0x8400, 0x70},
        {"date, right-justified", 0x70 | 0x08 | 2, 0x8100, 4, 4, 0x8100, 0x70},
        {"text and number: the number wins", 0xD0 | 0x08 | 1, 0x0202, 2, 1, 0x0202, 0x50},
        {"justification only", 0x08 | 4, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tInsideCellClass::data mac;
        // The flags are widened to uint32_t before the shift, since 0xD0 << 24 would overflow an
        // int.
        mac.head.word = (uint32_t{c.flags} << 24) | 31;
        mac.cell.format = static_cast<int16_t>(c.format);
        mac.cell.formatExtra = 0x0409;
        mac.cell.value = PdFloatFromDouble(12.5);
        QVWinCell::data win;
        CopyMacCellToWinCell(mac, win);
        EXPECT_EQ(win.cellType, c.cellType);
        EXPECT_EQ(win.alignment, c.alignment);
        EXPECT_EQ(win.formatExtra, 0x0409u);
        EXPECT_EQ(win.propertyMask & (0x8 | QVWinCell::kMaskExtended), 0x8 | QVWinCell::kMaskExtended);
        // The back reference is passed in separately and must come out in the head of the new
        // cell.
        const tInsideCellClass::data back = MakeMacCell(win, 31);
        EXPECT_EQ(back.head.GetFlags(), c.flagsBack);
        EXPECT_EQ(back.head.GetBackRef(), 31);
        // The case of type 0 has a justification and no value, so its format and value are not
        // compared.
        if (c.cellType != 0) {
            EXPECT_EQ(static_cast<uint16_t>(back.cell.format), c.formatBack);
            EXPECT_EQ(PdFloatToDouble(back.cell.value), 12.5);
        }
    }
    // Text keeps its characters; its justification does not come back.
    tInsideCellClass::data text;
    // Flags 0x8A, which are text, justification set and justification 2, with back reference 4.
    // Only 0x80 is expected back.
    text.head.word = (uint32_t{0x80 | 0x08 | 2} << 24) | 4;
    std::strcpy(text.cell.text.GetString(), "caf\xC3\xA9");
    text.cell.text.ResetInputStringBytes();
    QVWinCell::data win;
    CopyMacCellToWinCell(text, win);
    EXPECT_EQ(win.cellType, 1);
    EXPECT_EQ(win.alignment, 4);
    const tInsideCellClass::data back = MakeMacCell(win, 4);
    EXPECT_EQ(back.head.GetFlags(), 0x80);
    EXPECT_STREQ(back.cell.text.GetString(), "caf\xC3\xA9");
    EXPECT_TRUE(IsCurrencyFormat(0x0B));
    EXPECT_FALSE(IsCurrencyFormat(0x81));
}
