/*
 * Runs hand-built big-endian buffers through the resource flippers and checks both the result code
 * and the bytes. The flag argument gives the direction: false turns stored data into host order,
 * true turns it back. Data that fails a size check or is declined must come out byte for byte as
 * it went in. The later tests check which types the installer registers and how the record
 * converters treat handles and short data.
 */
#include "UI_Sources/UIFile/ResourceFlippers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr OSType kRsrc = kCoreEndianResourceManagerDomain;

std::vector<uint8_t> BigEndian16(const std::vector<uint16_t>& values)
{
    std::vector<uint8_t> bytes;
    for (uint16_t v : values) {
        bytes.push_back(uint8_t(v >> 8));
        bytes.push_back(uint8_t(v));
    }
    return bytes;
}

uint16_t Host16(const std::vector<uint8_t>& bytes, size_t at)
{
    uint16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
}

TEST(ResourceFlippers, CountedTypesConvertOnlyWhenTheSizeAgrees)
{
    // 'COLL': count 1 and one 16-byte colour.
    std::vector<uint8_t> coll = BigEndian16({1, 10, 20, 30, 40, 50, 60, 70, 80});
    ASSERT_EQ(FlipCOLL(kRsrc, FOUR_CHAR_CODE("COLL"), 0, coll.data(), uint32_t(coll.size()), false, nullptr), noErr);
    EXPECT_EQ(Host16(coll, 0), 1);
    EXPECT_EQ(Host16(coll, 16), 80);
    // Written back (host order in, stored order out).
    ASSERT_EQ(FlipCOLL(kRsrc, FOUR_CHAR_CODE("COLL"), 0, coll.data(), uint32_t(coll.size()), true, nullptr), noErr);
    EXPECT_EQ(coll, BigEndian16({1, 10, 20, 30, 40, 50, 60, 70, 80}));
    // The count says 2, which needs 2 + 2 * 16 = 34 bytes, and the buffer has 18.
    std::vector<uint8_t> shortColl = BigEndian16({2, 1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<uint8_t> before = shortColl;
    EXPECT_EQ(FlipCOLL(kRsrc, FOUR_CHAR_CODE("COLL"), 0, shortColl.data(), uint32_t(shortColl.size()), false, nullptr),
              kResourceSizeErr);
    EXPECT_EQ(shortColl, before);

    // 'PCL#': a count that claims more 78-byte records than the data holds is refused, untouched.
    std::vector<uint8_t> pcl(4 + 78, 0);
    // The count is a word at offset 2, and the 78-byte records start at 4.
    pcl[3] = 1;
    pcl[4 + 64] = 0x12, pcl[4 + 65] = 0x34;
    ASSERT_EQ(FlipPCL(kRsrc, FOUR_CHAR_CODE("PCL#"), 0, pcl.data(), uint32_t(pcl.size()), false, nullptr), noErr);
    EXPECT_EQ(Host16(pcl, 2), 1);
    EXPECT_EQ(Host16(pcl, 4 + 64), 0x1234);
    std::vector<uint8_t> overrun = {0, 0, 0, 2};
    // Two records need 4 + 2 * 78 = 160 bytes; there are 82.
    overrun.resize(4 + 78, 7);
    const std::vector<uint8_t> kept = overrun;
    EXPECT_EQ(FlipPCL(kRsrc, FOUR_CHAR_CODE("PCL#"), 0, overrun.data(), uint32_t(overrun.size()), false, nullptr),
              kResourceSizeErr);
    EXPECT_EQ(overrun, kept);
}

TEST(ResourceFlippers, HexaOnlyForItsIdAndDeclinedTypesStayAsStored)
{
    std::vector<uint8_t> hexa(92);
    for (size_t i = 0; i < hexa.size(); ++i)
        hexa[i] = uint8_t(i);
    const std::vector<uint8_t> stored = hexa;
    // The same type and size are declined under id 8000 and converted under 8001, so the id alone
    // decides.
    EXPECT_EQ(FlipHEXA(kRsrc, FOUR_CHAR_CODE("HEXA"), 8000, hexa.data(), 92, false, nullptr), kFlipperDeclinedErr);
    EXPECT_EQ(hexa, stored);
    ASSERT_EQ(FlipHEXA(kRsrc, FOUR_CHAR_CODE("HEXA"), 8001, hexa.data(), 92, false, nullptr), noErr);
    EXPECT_EQ(hexa[0], 1);
    EXPECT_EQ(hexa[91], 90) << "two records of 23 values";

    std::vector<uint8_t> cmap = stored;
    // CMAP counts an unchanged resource as success, while OBJT and a call for another domain
    // report that they declined.
    EXPECT_EQ(FlipCMAP(kRsrc, FOUR_CHAR_CODE("CMAP"), 1004, cmap.data(), 92, false, nullptr), noErr);
    EXPECT_EQ(cmap, stored);
    EXPECT_EQ(FlipOBJT(kRsrc, FOUR_CHAR_CODE("OBJT"), 0, cmap.data(), 92, false, nullptr), kFlipperDeclinedErr);
    EXPECT_EQ(FlipLNDX(FOUR_CHAR_CODE("othr"), FOUR_CHAR_CODE("LNDX"), 0, cmap.data(), 92, false, nullptr),
              kFlipperDeclinedErr);
    EXPECT_EQ(cmap, stored);
}

// The installed flippers for one test; removed after it, so that resources other tests load are read as
// those tests expect.
class Installer : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A null procedure takes a type's flipper out again.
        for (ResType type : types_)
            RegisterResourceFlipper(type, nullptr);
    }
    std::vector<ResType> types_;
};

TEST_F(Installer, TheInstallerRegistersEveryTypeInItsOrder)
{
    // A successful install must not write to failed, so it starts at 1 and is still 1 afterwards.
    ResType failed = 1;
    ASSERT_EQ(InstallResourceFlippers(&failed), noErr);
    EXPECT_EQ(failed, 1u);
    for (const char* name : {"CLST", "PNEL", "PSRC", "ASID", "DLGI", "SRVC", "BTTM", "PCL#", "CMAP", "CNFG", "DASH",
                             "ppnl", "OBJT", "CHDA", "CHRN", "CHRT", "LFNT", "LNDX", "DESC", "HEXA", "QVI4", "CSCR"}) {
        // The names are run-time strings, so the code is put together here, first letter in the
        // high byte; the casts keep a char from being sign-extended.
        const ResType type = (ResType(uint8_t(name[0])) << 24) | (ResType(uint8_t(name[1])) << 16) |
                             (ResType(uint8_t(name[2])) << 8) | ResType(uint8_t(name[3]));
        types_.push_back(type);
        CoreEndianFlipProc proc = nullptr;
        void* ref = nullptr;
        EXPECT_EQ(CoreEndianGetFlipper(kRsrc, type, &proc, &ref), noErr) << name;
    }
    CoreEndianFlipProc proc = nullptr;
    EXPECT_NE(CoreEndianGetFlipper(kRsrc, FOUR_CHAR_CODE("COLL"), &proc, nullptr), noErr)
        << "the colour list's reader converts it itself";
}

TEST(ResourceFlippers, RecordFlippers)
{
    // Four slots of four bytes, each with a 16-bit value in front. Slot 0 has 0xAABB behind its
    // value, and the result 0xFFFE shows that those bytes are overwritten as the value widens.
    uint8_t slots[16] = {0xFF, 0xFE, 0xAA, 0xBB, 0x00, 0x02, 0, 0, 0x80, 0x00, 0, 0, 0, 0, 0, 0};
    Handle h = NewHandle(16);
    std::memcpy(*h, slots, 16);
    ASSERT_EQ(SwapEpsPDFList(h), noErr);
    uint32_t v[4];
    std::memcpy(v, *h, 16);
    EXPECT_EQ(v[0], 0xFFFEu) << "widened without sign";
    EXPECT_EQ(v[1], 2u);
    EXPECT_EQ(v[2], 0x8000u);
    SetHandleSize(h, 12);
    EXPECT_EQ(SwapEpsPDFList(h), -50);
    EXPECT_EQ(SwapEpsPDFList(nullptr), -50);
    EXPECT_EQ(SwapPantoneColors(h), -50) << "32 records of 82 bytes do not fit";
    DisposeHandle(h);

    // The word at offset 2 is 0x012C, or 300, so its low byte 0x2C comes first on a little-endian
    // host.
    uint8_t rot[4] = {1, 2, 0x01, 0x2C};
    EXPECT_EQ(FlipRotTextRec(rot, false), noErr);
    EXPECT_EQ(rot[2], 0x2C);
    EXPECT_EQ(FlipPoint(rot, false), kFlipperDeclinedErr);
    // There is no result to compare: the call must simply return when given null.
    FlipAColor(nullptr, false);
}

}  // namespace
