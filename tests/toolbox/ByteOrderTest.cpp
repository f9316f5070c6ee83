// ByteOrderTest.cpp - big-endian integers at a pointer, and the bounds of the reading cursor.
#include "toolbox/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ByteOrder, ReadsAndWritesMostSignificantByteFirst)
{
    const uint8_t b[] = {0xFE, 0xDC, 0xBA, 0x98, 0x76};
    EXPECT_EQ(ReadBEU16(b), 0xFEDC);
    // The same two bytes read as signed: 0xFEDC is 65244, and 65244 - 65536 = -292.
    EXPECT_EQ(ReadBE16(b), -292);
    EXPECT_EQ(ReadBEU24(b), 0xFEDCBAu);
    EXPECT_EQ(ReadBEU32(b), 0xFEDCBA98u);
    EXPECT_EQ(ReadBE32(b), int32_t(0xFEDCBA98u));
    EXPECT_EQ(ReadLEU16(b), 0xDCFE);
    // A width of 0 reads nothing and gives 0; a width of 5 needs a result wider than 32 bits.
    EXPECT_EQ(ReadBEUInt(b, 0), 0u);
    EXPECT_EQ(ReadBEUInt(b, 5), 0xFEDCBA9876u);

    uint8_t w[9] = {};
    WriteBE16(w, 0x1234);
    WriteBE24(w + 2, 0x56789A);
    WriteBE32(w + 5, 0xBCDEF012);
    const uint8_t want[9] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12};
    EXPECT_EQ(0, std::memcmp(w, want, sizeof w));
}

TEST(ByteOrder, WriterAndReaderRoundTrip)
{
    BigEndianWriter w;
    w.U8(7);
    // One byte is written so far, so this pads to an even offset: 1 + 1 pad + 2 + 4 + 2 makes the
    // 10 bytes expected below.
    w.Align();
    w.U16(0xFFFE);
    w.U32(0x80000001);
    w.Bytes("ab", 2);
    ASSERT_EQ(w.bytes.size(), 10u);

    BigEndianReader r{w.bytes.data(), w.bytes.size()};
    EXPECT_EQ(r.U8(), 7);
    // The reader must align where the writer did, or S16 would start on the pad byte.
    r.Align();
    EXPECT_EQ(r.S16(), -2);
    EXPECT_EQ(r.S32(), INT32_MIN + 1);
    const uint8_t* ab = r.Take(2);
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab[1], 'b');
    EXPECT_FALSE(r.bad);
    EXPECT_EQ(r.Left(), 0u);
}

TEST(ByteOrder, AReadPastTheEndFailsAndSticks)
{
    const uint8_t b[] = {1, 2, 3};
    BigEndianReader r{b, sizeof b};
    EXPECT_EQ(r.U16(), 0x0102);
    EXPECT_EQ(r.U16(), 0);          // one byte left: nothing is read
    EXPECT_TRUE(r.bad);
    EXPECT_EQ(r.pos, 2u);
    EXPECT_EQ(r.U8(), 0);           // would fit, but the reader stays bad
    EXPECT_EQ(r.Take(0), nullptr);

    BigEndianReader huge{b, sizeof b};
    // Moving to offset 1 matters: 1 + SIZE_MAX wraps to 0, so a bounds check that added the two
    // would let the read through.
    huge.Skip(1);
    EXPECT_EQ(huge.Take(SIZE_MAX), nullptr) << "a length near the address space does not wrap";
    EXPECT_TRUE(huge.bad);
    EXPECT_EQ(huge.pos, 1u);
}

}  // namespace
