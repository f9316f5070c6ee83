/*
 * Checks in-place byte swapping of stored data, from single scalars through template-described
 * records to block and file headers. Template conversion works only while a scope is open, so the
 * fixture opens one around each of its tests, while the other tests open their own or make calls
 * that need none. Most records start with each byte equal to its offset, so a result shows where
 * each byte came from. The open scope outlives a single call, so a test that left one open would
 * upset the test that begins by requiring none.
 */
#include "UI_Sources/UIFile/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace {

// A conversion scope for the length of one test.
class Scope : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes googletest skip the test body, so no fixture test runs
        // without its scope. TearDown still runs, and closing when none is open is harmless.
        ASSERT_EQ(SwapIt(kSwapOpenScope, nullptr, nullptr, 0, kSwapVersionStored), 1);
        ASSERT_EQ(SwapIt(kSwapRectPoints, nullptr, nullptr, 0, kSwapVersionStored), 1);
    }
    void TearDown() override { SwapIt(kSwapCloseScope, nullptr, nullptr, 0, kSwapVersionStored); }
};

// Byte k holds k, which is unambiguous up to 256 bytes; beyond that the values wrap.
std::vector<uint8_t> Ramp(int n)
{
    std::vector<uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), uint8_t(0));
    return bytes;
}

TEST_F(Scope, GraphicAttributesSwapOnlyThePenWidthAndTheShapeSizes)
{
    std::vector<uint8_t> record = Ramp(30);
    ASSERT_EQ(SwapStructType(record.data(), 30, kSwapTemplateGraphicElement, kSwapVersionStored), 1);
    std::vector<uint8_t> want = Ramp(30);
    // The 16-bit values sit at offsets 6, 10 and 12; bytes 8 and 9 between them must stay as they
    // are.
    std::swap(want[6], want[7]);
    std::swap(want[10], want[11]);
    std::swap(want[12], want[13]);
    EXPECT_EQ(record, want);
}

TEST_F(Scope, TextAttributesSwapTheFontFormatIdsTableAndLocale)
{
    std::vector<uint8_t> record = Ramp(30);
    ASSERT_EQ(SwapStructType(record.data(), 30, kSwapTemplateTextElement, kSwapVersionStored), 1);
    // The 16-bit values at 0, 6 and 8 swap in pairs, and the 32-bit ones at 10 and 18 reverse as
    // four bytes: 10 11 12 13 becomes 13 12 11 10.
    const std::vector<uint8_t> want = {1, 0, 2, 3, 4, 5, 7, 6, 9, 8, 13, 12, 11, 10, 14, 15,
                                       16, 17, 21, 20, 19, 18, 22, 23, 24, 25, 26, 27, 28, 29};
    EXPECT_EQ(record, want);
}

TEST_F(Scope, AWalkStopsBeforeAMemberPastTheGivenLength)
{
    // Template -48: three 66-byte error-bar records, then 16, 32, 16, 32 and 16-bit values; the last two (at
    // 206 and 210) lie past its stated size of 206.
    for (int length : {206, 212}) {
        // The buffer is 212 bytes in both passes, so bytes 206 to 211 can be checked even when the
        // call is told of only 206. The records fill 3 * 66 = 198 bytes, which puts the following
        // values at 198, 200, 204, 206 and 210.
        std::vector<uint8_t> record = Ramp(212);
        ASSERT_EQ(SwapStructType(record.data(), length, -48, kSwapVersionStored), 1) << length;
        EXPECT_EQ(record[0], 1) << "first error-bar record's 16-bit value";
        EXPECT_EQ(record[2], 11) << "its first extended value, reversed as 10 bytes";
        EXPECT_EQ(record[198], 199) << "the 16-bit value after the records";
        EXPECT_EQ(record[200], 203);
        const bool reached = length == 212;
        EXPECT_EQ(record[206], reached ? 209 : 206) << length;
        EXPECT_EQ(record[210], reached ? 211 : 210) << length;
    }
}

TEST_F(Scope, ScalarIdsReverseThatManyBytesAndNoMore)
{
    std::vector<uint8_t> data = Ramp(8);
    // Id 4 means one four-byte value: bytes 0 to 3 reverse, and the rest of the eight is not
    // treated as a second value.
    ASSERT_EQ(SwapStructType(data.data(), 8, 4, kSwapVersionStored), 1);
    EXPECT_EQ(data, (std::vector<uint8_t>{3, 2, 1, 0, 4, 5, 6, 7}));
    // An unresolved variable id is no scalar size: 1004 for a length its layouts do not have reaches past
    // the data, and is refused with the data untouched.
    data = Ramp(8);
    EXPECT_EQ(SwapStructType(data.data(), 8, 1004, kSwapVersionStored), 0);
    EXPECT_EQ(SwapStructType(data.data(), 8, 1008, kSwapVersionStored), 0);
    EXPECT_EQ(data, Ramp(8));
}

TEST_F(Scope, UnlistedOrOutOfRangeTemplatesFailWithoutTouchingTheData)
{
    std::vector<uint8_t> data = Ramp(64);
    // Id -24 is also what 1003 over 100 bytes resolves to, so a resolved id can still be one that
    // has no conversion.
    for (int16_t id : {int16_t(-162), int16_t(-24), int16_t(-200)})
        EXPECT_EQ(SwapStructType(data.data(), 64, id, kSwapVersionStored), 0) << id;
    EXPECT_EQ(data, Ramp(64));
    EXPECT_EQ(StructTypeSize(-4, 30), 30);
    // The size is 0 for a template that cannot be converted, whatever length is passed.
    EXPECT_EQ(StructTypeSize(-24, 166), 0);
    EXPECT_EQ(StructTypeSize(-14, 166), 166);
}

// The same id can stand for several layouts, and the record's length picks one: 1004 is -149 over
// 54 bytes and -41 over 58. With no match, as for 1004 over 70, the id stays as it was, and so
// does a template id such as -7.
TEST(SwapIds, VariableIdsResolveByLength)
{
    struct Case {
        int16_t id;
        uint32_t length;
        int16_t want;
    } cases[] = {
        {1002, 116, -133}, {1002, 56, -18}, {1005, 58, -133}, {1003, 288, -134}, {1003, 100, -24},
        {1004, 54, -149}, {1004, 58, -41}, {1004, 62, -135}, {1004, 70, 1004}, {1008, 52, -144},
        {1008, 56, -56}, {1008, 60, -159}, {1008, 64, -138}, {1008, 66, 1008}, {1014, 92, -52},
        {1014, 40, 1}, {1017, 256, -118}, {1017, 144, -157}, {-7, 30, -7}, {1018, 30, 1018},
    };
    for (const Case& c : cases) {
        // The call rewrites the id in place, so it gets a copy and the failure message can still
        // name the original.
        int16_t id = c.id;
        SpecialSwapID(&id, c.length);
        EXPECT_EQ(id, c.want) << c.id << " over " << c.length;
    }
}

TEST(SwapScopes, TemplatesNeedAScopeAndAnInnerCloseKeepsTheOuterOne)
{
    ASSERT_FALSE(TypeSwappingOpen());
    uint8_t record[30] = {};
    // The pen width at offset 6 holds the bytes 1, 0. A refused call leaves the 1 at offset 6; a
    // conversion moves it to offset 7.
    record[6] = 1;
    EXPECT_EQ(SwapStructType(record, 30, -4, kSwapVersionStored), 0);
    EXPECT_EQ(record[6], 1);

    // Scopes nest: after two opens the first close leaves one open, and only the second ends
    // conversion.
    ASSERT_EQ(SwapIt(kSwapOpenScope, nullptr, nullptr, 0, kSwapVersionStored), 1);
    ASSERT_EQ(SwapIt(kSwapOpenScope, nullptr, nullptr, 0, kSwapVersionStored), 1);
    EXPECT_EQ(SwapIt(kSwapCloseScope, nullptr, nullptr, 0, kSwapVersionStored), 1);
    EXPECT_EQ(SwapStructType(record, 30, -4, kSwapVersionStored), 1) << "the outer scope is still open";
    EXPECT_EQ(record[7], 1);
    EXPECT_EQ(SwapIt(kSwapCloseScope, nullptr, nullptr, 0, kSwapVersionStored), 1);
    EXPECT_FALSE(TypeSwappingOpen());
    EXPECT_EQ(SwapIt(kSwapCloseScope, nullptr, nullptr, 0, kSwapVersionStored), 1) << "closing none is harmless";
    EXPECT_FALSE(TypeSwappingOpen());
}

TEST(SwapIt, CodesAnswerAsTheirTableSays)
{
    EXPECT_EQ(SwapIt(kSwapQuery, nullptr, nullptr, 0, kSwapVersionStored), 1);
    Handle h = NewHandle(14);
    // A big-endian block header of 4 + 2 + 4 + 4 = 14 bytes: mark, type 10, number 1 and size
    // 0x9C40, which is 40000.
    std::vector<uint8_t> block = {'T', 'C', 'H', 'T', 0, 10, 0, 0, 0, 1, 0, 0, 0x9C, 0x40};
    std::memcpy(*h, block.data(), block.size());
    EXPECT_EQ(SwapIt(40, h, nullptr, 0, kSwapVersionStored), 0);
    EXPECT_EQ(SwapIt(23, h, nullptr, 0, kSwapVersionStored), 0) << "a section that cannot be converted";
    EXPECT_EQ(std::memcmp(*h, block.data(), block.size()), 0);

    ASSERT_EQ(SwapIt(kSwapFileBlock, h, nullptr, 0, kSwapVersionStored), 1);
    uint32_t mark, number, size;
    int16_t type;
    // The number and size start at offsets 6 and 10, which are not multiples of four, so the
    // fields are copied out rather than read through a cast pointer.
    std::memcpy(&mark, *h, 4);
    std::memcpy(&type, *h + 4, 2);
    std::memcpy(&number, *h + 6, 4);
    std::memcpy(&size, *h + 10, 4);
    EXPECT_EQ(mark, kStoredFileMark);
    EXPECT_EQ(type, 10);
    EXPECT_EQ(number, 1u);
    EXPECT_EQ(size, 40000u);
    SetHandleSize(h, 13);
    EXPECT_EQ(SwapIt(kSwapFileBlock, h, nullptr, 0, kSwapVersionStored), 0) << "a short block header";
    DisposeHandle(h);
}

TEST(SwapIt, AFileHeaderWhoseMarkIsNotTheDocumentsIsLeftAlone)
{
    uint8_t header[100] = {'T', 'C', 'H', 'T', 0, 5, 0, 70};
    EXPECT_EQ(SwapFileHeader(header, 100, 70), 1);
    int16_t version;
    std::memcpy(&version, header + 6, 2);
    EXPECT_EQ(version, 70);
    uint8_t other[100] = {'X', 'C', 'H', 'T', 0, 5};
    // Refusal must come before any swapping: had the word at offset 4 been converted, its 5 would
    // have moved from byte 5 to byte 4.
    EXPECT_EQ(SwapFileHeader(other, 100, 70), 0);
    EXPECT_EQ(other[0], 'X');
    EXPECT_EQ(other[5], 5);
    EXPECT_EQ(SwapFileHeader(header, 99, 70), 0);
}

TEST(SwapScalars, SizesOneAndTwoFourTenReverseEachValue)
{
    uint8_t data[20];
    for (int i = 0; i < 20; ++i)
        data[i] = uint8_t(i);
    SwapBytes(data, 1, 20);
    EXPECT_EQ(data[0], 0);
    // The third argument counts values, not bytes: two ten-byte values reverse separately, so byte
    // 0 becomes 9 and byte 10 becomes 19.
    SwapBytes(data, 10, 2);
    EXPECT_EQ(data[0], 9);
    EXPECT_EQ(data[10], 19);
    // One word is two bytes, now 9 and 8 after the reversal above, so the swap puts 8 first.
    EXPECT_EQ(SwapWordBytes(data, 1), 1);
    EXPECT_EQ(data[0], 8);
}

}  // namespace
