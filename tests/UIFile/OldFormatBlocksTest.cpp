/*
 * Widens 16-byte text and graphic records to the 30-byte layout and compares every byte, so that
 * mapped colours, filled-in values and untouched bytes are checked together. The fixture points
 * the global OldToNewColorMap, which the conversions read, at its own table and puts the saved
 * pointer back afterwards.
 */
#include "UI_Sources/UIFile/OldFormatBlocks.h"

#include "drawing/core/color/ColorEntries.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A colour map for the test: index i becomes i + 100, and index 9 has no equivalent.
class ColorMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 256; ++i)
            map_[i] = static_cast<uint8_t>(i + 100);
        map_[9] = 255;
        saved_ = OldToNewColorMap;
        OldToNewColorMap = map_;
    }
    void TearDown() override { OldToNewColorMap = saved_; }
    uint8_t map_[256];
    uint8_t* saved_ = nullptr;
};

TEST_F(ColorMap, TextRecordsWidenInPlaceWithTheirColours)
{
    uint8_t record[30];
    for (int i = 0; i < 30; ++i)
        record[i] = static_cast<uint8_t>(i);   // bytes 0-15 are the old record, 16-29 what was there
    record[14] = 9;
    ExpandTextInfo(record, reinterpret_cast<TextElement*>(record));
    // Byte 5 is a colour and maps to 105; byte 14 held 9, which has no equivalent, and becomes 1.
    // Bytes 20-23 keep what was there.
    const uint8_t want[30] = {0, 1, 2, 3, 4, 105, 6, 7, 8, 9, 10, 11, 12, 13, 1, 15,
                              1, 2, 2, 0, 20, 21, 22, 23, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(record, want, 30), 0);
}

TEST_F(ColorMap, GraphicRecordsWidenFromASeparateOldRecord)
{
    uint8_t old[16];
    for (int i = 0; i < 16; ++i)
        old[i] = static_cast<uint8_t>(i);
    uint8_t record[30];
    // The 0xEE fill shows which bytes the call leaves alone: 22, 23, 28 and 29.
    std::memset(record, 0xEE, sizeof record);
    ExpandGraphicInfo(old, reinterpret_cast<GraphicElement*>(record));
    const uint8_t want[30] = {0, 1, 102, 103, 104, 105, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                              1, 0, 1, 5, 5, 0, 0xEE, 0xEE, 0, 0, 0, 0, 0xEE, 0xEE};
    EXPECT_EQ(std::memcmp(record, want, 30), 0);
}

TEST(ConvertColorSet, LeavesTheIndexWhileNoMapIsLoaded)
{
    uint8_t* saved = OldToNewColorMap;
    OldToNewColorMap = nullptr;
    uint8_t index = 42;
    ConvertColorSet(&index);
    EXPECT_EQ(index, 42);
    OldToNewColorMap = saved;
}

}  // namespace
