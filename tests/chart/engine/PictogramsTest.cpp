// PictogramsTest.cpp - the pictogram store of the current chart: numbers are taken from the first free one,
// copies go out, and records that are no pictogram (a table whose slots do not fit, a display list that
// loops) are neither stored nor handed out.
#include "chart/engine/Pictograms.h"

#include "chart/engine/FormatList.h"
#include "core/SparseList.h"
#include "drawing/core/ElementTable.h"
#include "tests/chart/engine/ExceptionFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using test_support::ExceptionChart;

// A pictogram record: a 32-bit value, then a table of this platform with slots linked first to last.
std::vector<uint8_t> Picture(uint32_t value, int16_t slots, int16_t loopAt = -1)
{
    std::vector<uint8_t> bytes(kPictoHeaderSize + kElementTableHeaderSize + kElementSlotSize * slots);
    std::memcpy(bytes.data(), &value, 4);
    ElementTableRec header{};
    header.platform = gl_Platform;
    header.first = slots ? 0 : -1;
    header.last = int16_t(slots - 1);
    header.freeHead = -1;
    header.capacity = slots;
    header.count = slots;
    std::memcpy(bytes.data() + kPictoHeaderSize, &header, sizeof header);
    for (int16_t i = 0; i < slots; ++i) {
        int16_t next = i + 1 < slots ? int16_t(i + 1) : int16_t(-1);
        if (i == loopAt)
            next = 0;
        uint8_t* slot = bytes.data() + kPictoHeaderSize + kElementTableHeaderSize + kElementSlotSize * i;
        std::memcpy(slot + offsetof(ElementRec, next), &next, 2);
    }
    return bytes;
}

Handle ToHandle(const std::vector<uint8_t>& bytes)
{
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

int16_t Install(const std::vector<uint8_t>& bytes)
{
    Handle h = ToHandle(bytes);
    int16_t number = InstallPicto(h);
    DisposeHandle(h);
    return number;
}

TEST(Pictograms, InstallTakesTheFirstFreeNumberAndCopiesGoOut)
{
    ExceptionChart chart(1);
    EXPECT_EQ(Install(Picture(11, 2)), 1) << "an empty store starts at 1";
    EXPECT_EQ(Install(Picture(12, 0)), 2);
    EXPECT_EQ(Install(Picture(13, 1)), 3);
    ASSERT_EQ(SetFormatHandle(nullptr, -147, 3, 0, 0), noErr);   // 1, 2 and 4 taken
    EXPECT_EQ(Install(Picture(14, 1)), 3);
    EXPECT_EQ(Install(Picture(15, 1)), 4);

    Handle copy = GetPictoHandle(3);
    ASSERT_NE(copy, nullptr);
    uint32_t value;
    std::memcpy(&value, *copy, 4);
    EXPECT_EQ(value, 14u);
    DisposeHandle(copy);
    int32_t size = 0;
    EXPECT_NE(GetPictoOffset(1, &size), 0);
    EXPECT_EQ(size, int32_t(Picture(11, 2).size()));
    EXPECT_EQ(GetPictoOffset(9, &size), 0);
    EXPECT_EQ(GetPictoHandle(9), nullptr);
    EXPECT_EQ(GetPictoHandle(0), nullptr);
}

TEST(Pictograms, AFullStoreAndDamagedRecordsGiveNothing)
{
    ExceptionChart chart(1);
    std::vector<uint8_t> short_(kPictoHeaderSize + 10);
    std::vector<uint8_t> missingSlots = Picture(1, 3);
    missingSlots.resize(missingSlots.size() - kElementSlotSize);
    struct Case { std::vector<uint8_t> bytes; const char* why; };
    const Case kCases[] = {
        {short_, "shorter than a table header"},
        {missingSlots, "fewer slots than the capacity names"},
        {Picture(1, 3, 2), "a display list that loops"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Install(c.bytes), 0) << c.why;
        Handle h = ToHandle(c.bytes);   // the same bytes stored by a document
        ASSERT_EQ(SetFormatHandle(h, -147, 7, 0, 0), noErr);
        DisposeHandle(h);
        EXPECT_EQ(GetPictoHandle(7), nullptr) << c.why;
    }
    ASSERT_EQ(SetFormatHandle(nullptr, -147, 7, 0, 0), noErr);
    for (int16_t n = 1; n <= 255; ++n)
        ASSERT_EQ(Install(Picture(n, 0)), n);
    EXPECT_EQ(Install(Picture(0, 0)), 0) << "all 255 taken";
}

}  // namespace
