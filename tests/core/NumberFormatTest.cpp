// NumberFormatTest.cpp - CellFormat formatting, the general writer and the locale records.
#include "core/NumberFormat.h"

#include "core/DateScan.h"
#include "core/LocaleFormatter.h"
#include "tests/core/StringsFixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Every call also expects status 0, so each table built on this helper checks success as well as
// text. The null last argument means no text object is asked for; the result is the C string left
// in out.
std::string Fmt(double v, CellFormat f, FormatExtra extra = 0) {
    char out[256];
    EXPECT_EQ(NewFormatANumber(&v, out, f, extra, nullptr), 0);
    return out;
}

// The counterpart of Fmt for the general writer, which takes no format and has its own spellings:
// NaN is "NAN" here and "NaN" through Fmt.
std::string General(double v) {
    char out[256];
    EXPECT_EQ(GetGeneralString(out, &v), 0);
    return out;
}

using NumberFormatTest = StringsTest;

// Rows that differ in one part of the format show what that part does. The low digit sets the
// decimals: 0x4600 gives none, 0x0602 two. Adding 0x1000 groups thousands (0x0602 gives
// 1234567.00, 0x1602 gives 1,234,567.00). Adding 0x4000 puts negatives in parentheses, except in
// the general style, where 0x4080 still writes -5. The -2.5 row gives (2) because a tie goes to
// the even digit. 1e300 leaves the grouped style for the power-of-ten form with three decimals.
TEST_F(NumberFormatTest, NumberStylesTable) {
    struct Case { double v; CellFormat f; const char* text; } cases[] = {
        {1234.5, 0x0000, "1234.5"},
        {1234.5, 0x0002, "1234.5"},
        {1234567.8, 0x0080, "1.235x10|+6"},
        {123456, 0x0080, "123456"},
        {0.123456, 0x0080, "1.235x10|+-1"},
        {-5, 0x4080, "-5"},
        {1500, 0x0D02, "1.50x10|++3"},
        {0.015, 0x0D02, "1.50x10|+-2"},
        {-5, 0x4102, "($5.00)"},
        {-5, 0x0102, "-$5.00"},
        {1234567, 0x1602, "1,234,567.00"},
        {1234567, 0x0602, "1234567.00"},
        {0.125, 0x0201, "12.5%"},
        {1500, 0x0302, "1.50E+3"},
        {15000, 0x0402, "15.0E+3"},
        {-2.5, 0x4600, "(2)"},
        {1e300, 0x0000, "1.000x10|++300"},
        {0, 0x0602, "0.00"},
        {1e-300, 0x0302, "1.00E-300"},
        {1e-300, 0x0D03, "1.000x10|+-300"},
        {-9.2e18, 0x1602, "-9,200,000,000,000,000,000.00"},
        {-9.2e18, 0x4602, "(9200000000000000000.00)"},
        {1e300, 0x1602, "1.000x10|++300"},
    };
    for (const auto& c : cases) EXPECT_EQ(Fmt(c.v, c.f), c.text) << std::hex << c.f << " " << c.v;
}

// The largest double is the edge case: at 15 digits it would be 1.79769313486232e308, just above
// the 1.7976931348623157e308 a double can hold. 1e-30 has no digit within the places written, so
// it becomes 0. With 0x060F the noise of 0.6000000000000001 sits in the 16th decimal and falls to
// the style's own rounding.
TEST_F(NumberFormatTest, GeneralStyleWritesFifteenSignificantDigits) {
    // Computed values carry binary noise past the 15th digit; general numbers are written without it.
    struct Case { double v; CellFormat f; const char* text; } cases[] = {
        {1.9999999999999998, 0x0000, "2"},
        {1.7999999999999998, 0x0000, "1.8"},
        {0.6000000000000001, 0x0000, "0.6"},
        {0.30000000000000004, 0x0000, "0.3"},
        {-0.7000000000000001, 0x0000, "-0.7"},
        {3.0000000000000004e-7, 0x0000, "0.0000003"},
        {1.1900000000000001e23, 0x0000, "119000000000000000000000"},
        {0.6000000000000001, 0x0080, "0.6"},
        {1.2000000000000002, 0x0002, "1.2"},
        {0.123456789012345678, 0x0000, "0.123456789012346"},
        {123456789012345.67, 0x0000, "123456789012346"},
        {1234.5, 0x0000, "1234.5"},
        {0.0000001, 0x0000, "0.0000001"},
        {1e-30, 0x0000, "0"},
        // Rounding the largest double to 15 digits leaves the range: it is written as it is.
        {std::numeric_limits<double>::max(), 0x0000, "1.798x10|++308"},
        // Other styles keep their own digits.
        {1.9999999999999998, 0x0602, "2.00"},
        {0.6000000000000001, 0x060F, "0.600000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(Fmt(c.v, c.f), c.text) << std::hex << c.f << " " << c.v;
}

// Apart from NaN in the fixed style, only the bounds are checked: each style must write something,
// and the text with its terminator must fit the 256 bytes that Fmt provides.
TEST_F(NumberFormatTest, ExtremeValuesEveryStyle) {
    // The literal 9007199254740993 is 2^53 + 1, which a double can't hold, so the value tested is
    // 9007199254740992.
    const double values[] = {0, -1, -1234.5, 1e-300, 1e300, std::numeric_limits<double>::quiet_NaN(),
                             9007199254740993.0, -9.2e18, std::numeric_limits<double>::infinity()};
    const CellFormat formats[] = {0x0000, 0x0080, 0x0102, 0x0202, 0x0302, 0x0402, 0x0602, 0x1602, 0x4602,
                                  0x0D03, 0x0E03, 0x8000, 0x8100, 0x8600, 0xB000, 0xFF00};
    for (CellFormat f : formats) {
        for (double v : values) {
            std::string s = Fmt(v, f);
            EXPECT_FALSE(s.empty()) << std::hex << f << " " << v;
            EXPECT_LT(s.size(), 256u);
        }
    }
    EXPECT_EQ(Fmt(std::nan(""), 0x0602), "NaN");
}

// The rows are chosen so that their decimals lose nothing. For example, 0.125 with three percent
// decimals is 12.500%, which reads back as exactly 0.125; a value with more digits than its format
// shows would not return.
TEST_F(NumberFormatTest, FormatsScanBack) {
    // Formats that keep the value read back to it.
    struct Case { double v; CellFormat f; } cases[] = {
        {1234.5, 0x0000}, {-0.001953125, 0x0000}, {1234567, 0x1602}, {-42.25, 0x0602},
        {0.125, 0x0203}, {1.5e-7, 0x0303}, {-5, 0x0102}, {12345678.25, 0x1102},
    };
    for (const auto& c : cases) {
        char buf[256];
        std::string s = Fmt(c.v, c.f);
        // StrData puts its result over the text it reads, so it gets a writable copy and s stays
        // whole for the failure messages.
        std::strcpy(buf, s.c_str());
        // Only after a result of 257 or more are the first eight bytes of buf taken as a double.
        // They are copied out with memcpy because a char array need not be aligned for one.
        ASSERT_GE(StrData(buf), 257) << s;
        double back;
        std::memcpy(&back, buf, 8);
        EXPECT_DOUBLE_EQ(back, c.v) << s;
    }
}

// The value is 36,161 whole days (3,124,310,400 seconds) plus 54,245 seconds, which is 15:04:05.
// One moment serves all the formats, so the rows differ only by format.
TEST_F(NumberFormatTest, DateFormats) {
    // 2003-01-02 15:04:05 in seconds since 1904 (UTC here).
    const double t = 3124364645.0;
    EXPECT_EQ(Fmt(t, 0x8000), "3:04:05 PM 1/2/03");
    EXPECT_EQ(Fmt(t, 0x8100), "1/2/03");
    // The next two formats write only a time: hours and minutes on a 24-hour clock, then minutes
    // and seconds.
    EXPECT_EQ(Fmt(t, 0xB000), "15:04");
    EXPECT_EQ(Fmt(t, 0xD000), "04:05");
    EXPECT_EQ(Fmt(t, 0x8600), "2-Jan-2003");
    EXPECT_EQ(Fmt(t, 0x8900), "2003");
    EXPECT_EQ(Fmt(t, 0x8A00), "January");
    EXPECT_EQ(Fmt(t, 0x8D00), "Thu");
    EXPECT_EQ(Fmt(t, 0x8500), "Thu, Jan 2, 2003");
    // No date and no time: the fallback number format.
    EXPECT_EQ(Fmt(t, 0xFF00), "3124364645.000000000000000");
}

// Seconds are kept as a signed double, so dates run past both ends of an unsigned 32-bit count.
// The supported range is 1600 to 9999, tested at its first and last second.
TEST_F(NumberFormatTest, DatesOutsideThe32BitClock) {
    // One second before 1904 is 1903, not a date in 2040.
    EXPECT_EQ(Fmt(-1, 0x8600), "31-Dec-1903");
    // 2^32 seconds after the start of 1904 is 6 February 2040, 06:28:16; one more day must give
    // the 7th and not wrap to 1904.
    EXPECT_EQ(Fmt(4294967296.0 + 86400, 0x8600), "7-Feb-2040");
    // 304 years before 1904 are 111,033 days, since 1700, 1800 and 1900 have no leap day; times
    // 86,400 that is 9,593,251,200 seconds.
    EXPECT_EQ(Fmt(-9593251200.0, 0x8600), "1-Jan-1600");
    EXPECT_EQ(Fmt(255485145599.0, 0x8600), "31-Dec-9999");
    // Beyond the supported years the value is shown as a number.
    EXPECT_EQ(Fmt(255485145600.0, 0x8600), "255485145600.000000000000000");
    EXPECT_EQ(Fmt(1e300, 0x8600), "1.000x10|++300");
    // The way there and back must be exact, not merely close: whole seconds of this size have
    // exact doubles.
    for (double s : {-1.0, -3e9, -9593251200.0, 5e9, 255485145599.0}) {
        CFAbsoluteTime at;
        double back;
        ASSERT_TRUE(LocalSecondsToAbsoluteTime(s, &at));
        ASSERT_TRUE(AbsoluteTimeToLocalSeconds(at, &back));
        EXPECT_EQ(back, s);
    }
}

// The rows mark where plain digits give way to an exponent: 1e-7 is still written out and 1e-8 is
// not; 1e23 is written out with 24 digits and 1e24 is not. Digits past the 15th are rounded and
// filled with zeros, so 123456789012345678 ends in 346000. Negative zero loses its sign.
TEST_F(NumberFormatTest, GeneralWriter) {
    ASSERT_EQ(NPartsInit(), 0);
    struct Case { double v; const char* text; } cases[] = {
        {0, "0"}, {-0.0, "0"}, {-2.5, "-2.5"}, {1234.5, "1234.5"},
        {0.0000001, "0.0000001"}, {0.00000001, "1E-8"}, {1e23, "100000000000000000000000"},
        {1e24, "1E+24"}, {123456789012345678.0, "123456789012346000"}, {1.5e-300, "1.5E-300"},
        {-1e300, "-1E+300"}, {std::nan(""), "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(General(c.v), c.text) << c.v;
}

// The record stands for its digits times ten to exp, and rounding keeps at most 18 digits. In the
// first case dropping the 19th digit raises exp to -2, the carry turns 18 nines into 1 and 18
// zeros, and removing those zeros gives exp 16. In the second a final 5 rounds up although the
// digit before it, 8, is even.
TEST_F(NumberFormatTest, RoundGeneralCarries) {
    DecimalRecord d;
    std::strcpy(d.text, "9999999999999999999");
    d.length = 19;
    d.exp = -3;
    RoundGeneral(&d);
    // The digits are read by length, not up to a terminator.
    EXPECT_EQ(std::string(d.text, d.length), "1");
    EXPECT_EQ(d.exp, 16 + 18 - 18 + 0);   // -3 + 1 dropped + 18
    std::strcpy(d.text, "1234567890123456785");
    d.length = 19;
    d.exp = 0;
    RoundGeneral(&d);
    EXPECT_EQ(std::string(d.text, d.length), "123456789012345679");
    EXPECT_EQ(d.exp, 1);
}

// A width of 4 with padding fills with zeros and drops the sign. A number that is too wide, or a
// part index out of range, returns an error and leaves an empty string, not a cut one or the
// previous text. An exponent of 0 gets a bare E.
TEST_F(NumberFormatTest, NumberStringsAndParts) {
    char out[16];
    EXPECT_EQ(GetNumberString(out, -42, 4, true), 0);
    EXPECT_STREQ(out, "0042");
    EXPECT_EQ(GetNumberString(out, 12345, 4, true), kErrNumberTooWide);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(GetNumberString(out, 12345, 0, false), 0);
    EXPECT_STREQ(out, "12345");
    ASSERT_EQ(NPartsInit(), 0);
    EXPECT_EQ(NPartsString(out, kNPartsMinus), 0);
    EXPECT_STREQ(out, "-");
    EXPECT_EQ(NPartsString(out, 31), kErrNumberParts);
    EXPECT_STREQ(out, "");
    NPartsEString(out, -1);
    EXPECT_STREQ(out, "E-");
    NPartsEString(out, 0);
    EXPECT_STREQ(out, "E");
}

TEST_F(NumberFormatTest, ConditionStrings) {
    char s[] = "  AM \r";
    ConditionCString(s);
    EXPECT_STREQ(s, "AM");
    // The length byte 5 covers the space, P, M, the tab and the 0x01. The result starts at p[0],
    // where the length was, so afterwards the buffer is a C string and no longer a Pascal string.
    unsigned char p[] = "\x05 PM\t\x01";
    ConditionPString(p);
    EXPECT_STREQ(reinterpret_cast<char*>(p), "PM");
}

// Both records are reached through handles, so MyFormatInit must succeed before they are read. Day
// names lie in 16-byte slots: Saturday is the seventh, 96 bytes past the first.
TEST_F(NumberFormatTest, LocaleRecords) {
    ASSERT_EQ(MyFormatInit(), 0);
    const auto& r0 = *reinterpret_cast<const Intl0Rec*>(*Intl0Stuff);
    EXPECT_EQ(r0.decimalPt, '.');
    EXPECT_EQ(r0.listSep, ';');
    EXPECT_STREQ(*Intl1Stuff + kIntl1MonthsOffset, "January");
    EXPECT_STREQ(*Intl1Stuff + kIntl1DaysOffset + 16 * 6, "Saturday");
    EXPECT_EQ(InitFormats(), 0);
    EXPECT_FALSE(gIsMetric);
}

}  // namespace
