/*
 * Checks how the dash table travels from a resource file into memory: the flippers that swap its
 * byte order, then LoadDashTable reading a sound and a damaged table from a scratch file. A table
 * is a two-byte count followed by seven-byte entries, each a count and six lengths. Flippers are
 * registered for the whole process and run when a resource is read or written, so whether one is
 * installed at each moment decides which bytes reach the file. The fixture's TearDown closes the
 * file, clears dashData and removes both flippers.
 */
#include "drawing/core/graphics/Dashes.h"

#include "toolbox/resources/Resources.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- The resource and its flipper ----------------------------------------------------------------------

TEST(DashResources, FlippersConvertCountsAndDeclineWrongSizes)
{
    // One entry in stored order: the count 0, 1 is big-endian 1, and 2 + 7 * 1 gives the nine
    // bytes.
    uint8_t dash[9] = {0, 1, 2, 6, 3, 0, 0, 0, 0};
    EXPECT_EQ(FlipDASH(kCoreEndianResourceManagerDomain, kDashResType, 128, dash, 9, false, nullptr), noErr);
    int16_t count;
    std::memcpy(&count, dash, 2);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(dash[3], 6) << "entries are bytes";
    EXPECT_EQ(FlipDASH(kCoreEndianResourceManagerDomain, kDashResType, 128, dash, 9, true, nullptr), noErr);
    EXPECT_EQ(dash[1], 1) << "back to stored order";
    // Ten bytes do not fit a count of 1, and one byte cannot even hold the count.
    EXPECT_EQ(FlipDASH(kCoreEndianResourceManagerDomain, kDashResType, 128, dash, 10, false, nullptr), kFlipperDeclinedErr);
    EXPECT_EQ(FlipDASH(kCoreEndianResourceManagerDomain, kDashResType, 128, dash, 1, false, nullptr), kFlipperDeclinedErr);
    EXPECT_EQ(FlipDASH(kCoreEndianResourceManagerDomain, kConfigResType, 128, dash, 9, false, nullptr), kFlipperDeclinedErr);
    EXPECT_EQ(dash[1], 1) << "declined: untouched";

    // The first and last words are swapped, while the four single bytes between them stay as they
    // are.
    uint8_t config[8] = {0x12, 0x34, 1, 2, 3, 4, 0x56, 0x78};
    EXPECT_EQ(FlipCNFG(kCoreEndianResourceManagerDomain, kConfigResType, 128, config, 8, false, nullptr), noErr);
    EXPECT_EQ(config[0], 0x34);
    EXPECT_EQ(config[2], 1);
    EXPECT_EQ(config[6], 0x78);
    EXPECT_EQ(FlipCNFG(kCoreEndianResourceManagerDomain, kConfigResType, 128, config, 9, false, nullptr), kFlipperDeclinedErr);
    // A second swap would have brought 0x12 back, so 0x34 shows that the declined call changed
    // nothing.
    EXPECT_EQ(config[0], 0x34);
}

class DashTableFile : public ::testing::Test {
protected:
    void Write(std::vector<uint8_t> bytes)
    {
        ASSERT_EQ(InstallDrawingFlippers(), noErr);
        CreateResFile(path_);
        int16_t file = OpenResFile(path_, fsRdWrPerm);
        ASSERT_GT(file, 0);
        Handle h = NewHandle(static_cast<Size>(bytes.size()));
        std::memcpy(*h, bytes.data(), bytes.size());
        // Added in machine order: the flipper turns it to stored order when the file is written.
        AddResource(h, kDashResType, kDashResId, reinterpret_cast<const unsigned char*>("\0"));
        // Closing writes the resource out, so the reopened file delivers it from disk through the
        // flipper. It also leaves that file current for LoadDashTable, which takes no file
        // argument.
        CloseResFile(file);
        file_ = OpenResFile(path_, fsRdPerm);
        ASSERT_GT(file_, 0);
    }
    void TearDown() override
    {
        if (file_ > 0)
            CloseResFile(file_);
        dashData = nullptr;
        RegisterResourceFlipper(kDashResType, nullptr);
        RegisterResourceFlipper(kConfigResType, nullptr);
    }
    test_support::ScratchFolder folder_{"dash-table"};
    // Built from folder_, so it must stay declared after it: members are initialised in
    // declaration order.
    const std::string path_ = folder_.Path("dashes.rsrc");
    int16_t file_ = 0;
};

TEST_F(DashTableFile, LoadsTheTableInMachineOrder)
{
    int16_t count = 2;
    std::vector<uint8_t> bytes(2 + 14, 0);
    std::memcpy(bytes.data(), &count, 2);
    // Entry 1 is {1, 1} with count 2, entry 2 is {12, 3, 1, 3} with count 4; the trailing zeros
    // fill the unused lengths.
    const uint8_t entries[14] = {2, 1, 1, 0, 0, 0, 0, 4, 12, 3, 1, 3, 0, 0};
    std::memcpy(bytes.data() + 2, entries, 14);
    Write(bytes);
    EXPECT_EQ(LoadDashTable(), noErr);
    ASSERT_TRUE(dashData);
    DashEntryRec e;
    GetDashData(2, &e);
    EXPECT_EQ(e.count, 4);
    EXPECT_EQ(e.lengths[0], 12);
    // 12 + 3 + 1 + 3 = 19 points, in units of 1/256 point.
    EXPECT_EQ(GetDashLength(2), 19 * 256);
    // Code 3 lies past the two entries and yields an empty one.
    GetDashData(3, &e);
    EXPECT_EQ(e.count, 0);
}

TEST_F(DashTableFile, ADamagedTableIsRefusedAndLeftEmpty)
{
    int16_t count = 3;   // claims three entries, holds one
    std::vector<uint8_t> bytes(2 + 7, 1);
    std::memcpy(bytes.data(), &count, 2);
    // The flipper is taken out while writing so that the bytes reach the file exactly as given.
    // Three entries would need 2 + 21 = 23 bytes, and the block has 9.
    RegisterResourceFlipper(kDashResType, nullptr);
    CreateResFile(path_);
    int16_t file = OpenResFile(path_, fsRdWrPerm);
    ASSERT_GT(file, 0);
    // Stored big-endian by hand, as a damaged bundle would hold it.
    bytes[0] = 0;
    bytes[1] = 3;
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    AddResource(h, kDashResType, kDashResId, reinterpret_cast<const unsigned char*>("\0"));
    CloseResFile(file);
    // Installed again before the file is reopened, so loading takes the normal path.
    ASSERT_EQ(InstallDrawingFlippers(), noErr);
    file_ = OpenResFile(path_, fsRdPerm);
    ASSERT_GT(file_, 0);
    EXPECT_EQ(LoadDashTable(), kDashTableDamaged);
    EXPECT_FALSE(dashData);
    // Lookups must also cope with no table at all and report an empty entry.
    DashEntryRec e;
    GetDashData(1, &e);
    EXPECT_EQ(e.count, 0);
}

}  // namespace
