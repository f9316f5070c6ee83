// NumberTextTest.cpp - a cell value's number or date replaced in place by the text its format shows.
#include "framework/NumberText.h"

#include "tests/core/StringsFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using NumberTextTest = StringsTest;

TEST_F(NumberTextTest, TheValueBecomesItsFormattedText)
{
    struct Case {
        uint8_t flags;
        double number;
        uint16_t format;
        const char* text;
    } cases[] = {
        {kCellNumber | kCellFormatted, 3.5, 0x0602, "3.50"},
        {kCellNumber | kCellFormatted, 1234567, 0x1602, "1,234,567.00"},
        {kCellNumber, 3.5, 0, "3.5"},
        {kCellNumber | kCellDate | kCellFormatted, 3124364645.0, 0x8900, "2003"},   // mid-2003, seconds since 1904
    };
    for (const Case& c : cases) {
        CellValueRec value;
        std::memset(&value, 0x5A, sizeof value);   // whatever lies past the number must not leak into the text
        value.flags = c.flags;
        value.n.number = c.number;
        value.n.format = static_cast<int16_t>(c.format);
        value.n.formatExtra = 0;
        FormatNumber(&value);
        EXPECT_STREQ(value.text, c.text) << std::hex << c.format;
        EXPECT_EQ(value.flags, c.flags) << "the caller decides what the record is now";
    }

    char out[256];
    const double share = 0.125;
    FormatValue(&share, 0x0201, out);
    EXPECT_STREQ(out, "12.5%");
}

}  // namespace
