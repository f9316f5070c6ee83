// CellTextTest.cpp - number texts, date texts and date-format recognition.
#include "cellpump/CellText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace cellpump {
namespace {

// Checks the text forms of cell values: numbers against what the C library's printf writes with 15
// significant digits, dates in both day-count systems, the recognition of date formats, and the
// test for number texts that may be kept as they stand. Number and Date wrap the two formatters,
// which fill a caller's buffer of kMaxCellNumberText characters and return a length, so that the
// cases can compare strings. The last test closes the circle: a text accepted as already formatted
// is parsed, formatted again and must come back unchanged.
std::string Number(double v)
{
    char text[kMaxCellNumberText];
    return std::string(text, FormatNumber(v, text));
}

// The returned length bounds the string, so nothing here relies on a terminating zero. The 1900
// day count is the default because most cases use it.
std::string Date(double v, bool uses1904 = false)
{
    char text[kMaxCellNumberText];
    return std::string(text, FormatDate(v, uses1904, text));
}

TEST(CellText, NumbersAsPrintfWritesThem)
{
    struct Case { double value; const char* want; };
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},   // 15 significant digits
        {1e20, "1e+20"},
        {123456789012345678.0, "1.23456789012346e+17"},
        {42, "42"},
        {-0.5, "-0.5"},
        {0.0001, "0.0001"},                 // exponent -4 still fixed
        {0.00001, "1e-05"},                 // below -4: exponent form
        {123456789012345.0, "123456789012345"},
        {1e15, "1e+15"},                    // exponent 15: exponent form
        {2.5e-300, "2.5e-300"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Number(c.value), c.want) << c.value;
}

TEST(CellText, NumbersMatchPrintfOnRandomValues)
{
    // The fixed seed gives the same values on each run, so a mismatch can be repeated.
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-30, 30);
    char want[64];
    for (int i = 0; i < 20000; ++i) {
        // Powers from -30 to 30 reach both sides of the switch between fixed and exponent form,
        // which lies at exponents -5 and 15.
        double v = mantissa(random) * std::pow(10.0, exponent(random));
        std::snprintf(want, sizeof want, "%.15lg", v);
        ASSERT_EQ(Number(v), want);
    }
}

TEST(CellText, DatesInBothSystems)
{
    struct Case { double serial; bool uses1904; const char* want; };
    // The fraction is the time of day: 50829 seconds are 14 x 3600 + 7 x 60 + 9, written 14:7:9
    // without padding zeros.
    const Case cases[] = {
        {44260 + 50829.0 / 86400, false, "3/5/2021 14:7:9"},
        {44260, false, "3/5/2021 0:0:0"},
        {42798, true, "3/5/2021 0:0:0"},     // 1462 days fewer in the 1904 system
        {0, true, "1/1/1904 0:0:0"},
        {1, false, "1/1/1900 0:0:0"},
        {0, false, "1/0/1900 0:0:0"},
        {59, false, "2/28/1900 0:0:0"},
        {60, false, "2/29/1900 0:0:0"},      // the day the 1900 system counts that never was
        {61, false, "3/1/1900 0:0:0"},
        {0.5, false, "1/0/1900 12:0:0"},
        {0.99999999999, false, "1/1/1900 0:0:0"},   // rounds to the millisecond, then to the next day
        {2958465.999988426, false, "12/31/9999 23:59:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Date(c.serial, c.uses1904), c.want) << c.serial;
    EXPECT_EQ(Date(std::nan("")), "nan");   // no date: the number text
    EXPECT_EQ(Date(1e300), "1e+300");
}

TEST(CellText, DateFormatRecognition)
{
    struct Case { const char* code; bool isDate; };
    // A date letter counts only where it acts as a format letter. The d in [Red], in quotes or
    // after a backslash does not, while [h] and [hh], which are elapsed hours, do.
    const Case cases[] = {
        {"yyyy-mm-dd", true},      {"d/m/yy h:mm", true},  {"mm:ss", true},
        {"[h]:mm", true},          {"[hh]", true},         {"DD.MM.YYYY", true},
        {"0.00", false},           {"General", false},     {"[Red]0.00", false},
        {"\"day\" 0", false},      {"0\\d", false},        {"#,##0 \"yrs\"", false},
        {"[$-409]#,##0", false},   {"_(* #,##0_)", false}, {"0.00E+00", false},
        {"[$-409]mmm yy", true},   {"@", false},           {"\"unterminated", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDateFormatCode(c.code), c.isDate) << c.code;
    for (uint32_t id : {14u, 15u, 22u, 27u, 36u, 45u, 47u, 50u, 58u})
        EXPECT_TRUE(IsBuiltInDateFormat(id)) << id;
    // The refused ids lie right beside accepted ones (13 and 14, 22 and 23, 36 and 37, 44 and 45,
    // 47 and 48, 49 and 50, 58 and 59), so a range bound that is off by one shows.
    for (uint32_t id : {0u, 1u, 13u, 23u, 37u, 44u, 48u, 49u, 59u, 164u})
        EXPECT_FALSE(IsBuiltInDateFormat(id)) << id;
}

}  // namespace
}  // namespace cellpump

namespace cellpump {
namespace {

TEST(CellText, NumberTextsThatNeedNoFormatting)
{
    struct Case { const char* text; bool asFormatted; };
    // The zero before the point is no significant digit: 0.123456789012345 has 15 and passes, one
    // digit more is refused. 1.50 is refused because formatting would drop its last zero.
    const Case cases[] = {
        {"0", true},           {"-0", true},          {"42", true},         {"-12.5", true},
        {"0.0001", true},      {"0.00001", false},    {"123456789012345", true},
        {"1234567890123456", false},                  {"0.123456789012345", true},
        {"0.1234567890123456", false},                {"1.50", false},      {"1.", false},
        {"01", false},         {"1e5", false},        {".5", false},        {"", false},
        {"-", false},          {"+1", false},         {"12345678.1234567", true},
    };
    char formatted[kMaxCellNumberText];
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumberTextAsFormatted(c.text), c.asFormatted) << c.text;
        if (c.asFormatted) {   // the claim itself: formatting the parsed number gives the text back
            EXPECT_EQ(std::string(formatted, FormatNumber(std::strtod(c.text, nullptr), formatted)), c.text);
        }
    }
    // Random decimals of 1 to 17 digits with the point anywhere: whenever the text is taken as it
    // stands, formatting its number gives the same text.
    std::mt19937 random(15);
    int taken = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string digits;
        for (int n = 1 + int(random() % 17); n > 0; --n)
            digits.push_back(char('0' + random() % 10));
        // A point at the very end is left out, which gives a whole number; at 0 the text begins
        // with the point.
        size_t point = random() % (digits.size() + 1);
        std::string text = (random() % 2 ? "-" : "") + digits.substr(0, point) +
                           (point < digits.size() ? "." + digits.substr(point) : "");
        if (!IsNumberTextAsFormatted(text))
            continue;
        ++taken;
        ASSERT_EQ(std::string(formatted, FormatNumber(std::strtod(text.c_str(), nullptr), formatted)), text);
    }
    // Guards against a test that proves nothing: if nearly every text were refused, the loop would
    // pass without comparing.
    EXPECT_GT(taken, 1000);
}

}  // namespace
}  // namespace cellpump
