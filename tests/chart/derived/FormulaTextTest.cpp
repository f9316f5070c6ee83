// FormulaTextTest.cpp - the formula text appenders: strings, bytes, numbers by format and the closing zero.
#include "chart/derived/FormulaText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Contents(const FillHandleRec& buffer)
{
    return std::string(*buffer.handle + buffer.head, size_t(buffer.used - buffer.head));
}

TEST(FormulaText, AppendsInOrderWithOneClosingZero)
{
    FillHandleRec buffer{};
    ASSERT_TRUE(InitFillHandle(&buffer, 8));
    EXPECT_EQ(TackOnFormulaString(&buffer, "Category"), noErr);
    EXPECT_EQ(TackOnFormulaChar(&buffer, ' '), noErr);
    EXPECT_EQ(TackOnFormulaValue(&buffer, 12, 0, 0), noErr);
    EXPECT_EQ(TackOnFormulaNull(&buffer), noErr);
    EXPECT_EQ(TackOnFormulaString(&buffer, ""), noErr);
    EXPECT_EQ(Contents(buffer), std::string("Category 12\0", 12));
    DestroyFillHandle(&buffer);
}

TEST(FormulaText, NumberFormats)
{
    struct Case {
        double value;
        int16_t format;
        int16_t digits;
        const char* text;
    };
    const Case cases[] = {
        {2, kFormulaPowerFormat, 6, "2"},          // powers: whole numbers whatever the digits
        {1.5, 0x0100, 0, "1.5"},                   // digits 0: general
        {-0.25, 0, 0, "-0.25"},
        {1234.5, 0x0100, 2, "1.23E+3"},            // scientific with two fraction digits
        {1234.5, 0, 0x0102, "1.23E+3"},            // only the digits' low byte counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FillHandleRec buffer{};
        ASSERT_TRUE(InitFillHandle(&buffer, 8));
        EXPECT_EQ(TackOnFormulaValue(&buffer, c.value, c.format, c.digits), noErr);
        EXPECT_EQ(Contents(buffer), c.text);
        DestroyFillHandle(&buffer);
    }
}

}  // namespace
