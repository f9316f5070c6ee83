// DateScanTest.cpp - reading numbers, dates and times from text, and the token classes of the locale.
#include "core/DateScan.h"

#include "core/LocaleFormatter.h"
#include "tests/core/StringsFixture.h"
#include "toolbox/intl/Calendar.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Gives texts to StrData and to its helpers and checks the kind, the value and the cell format
// that come out. Scan works on a private buffer, because a recognised text is overwritten by its
// result, and Read carries that result to the tests. A kind of 256 or more means a value was
// found, and 0 means the text stays text. Dates are seconds since the start of 1904, and a time
// alone is seconds since midnight. What a text means depends on the locale, which one test
// switches through the environment.
struct Read {
    int16_t kind;
    double value = 0;
    CellFormat format = 0;
};

Read Scan(const char* text) {
    char buf[256] = {};
    // Longer texts are cut to 255 bytes, and the zeroed last byte still terminates them.
    std::strncpy(buf, text, sizeof buf - 1);
    char before[256];
    std::memcpy(before, buf, sizeof buf);
    Read r{StrData(buf)};
    // On success the start of the buffer holds a record in place of the text: the double at 0, the
    // format at 10 and four zero bytes at 12. The fields are copied out with memcpy because a char
    // buffer need not be aligned for them.
    if (r.kind >= 256) {
        std::memcpy(&r.value, buf, 8);
        int16_t f;
        std::memcpy(&f, buf + 10, 2);
        r.format = static_cast<CellFormat>(f);
        uint32_t zero;
        std::memcpy(&zero, buf + 12, 4);
        EXPECT_EQ(zero, 0u);
    } else {
        // A text that is not a value must come back untouched, since the caller goes on using it
        // as text.
        EXPECT_EQ(std::memcmp(before, buf, sizeof buf), 0) << "buffer changed for " << text;
    }
    return r;
}

using DateScanTest = StringsTest;

TEST_F(DateScanTest, Numbers) {
    // The low byte of the format is 0x0C throughout, and the high byte tells the style: 0 plain, 1
    // currency, 2 percent, 3 scientific. A percentage is stored divided by 100, so 12.5% becomes
    // 0.125.
    struct Case { const char* text; int16_t kind; double value; CellFormat format; } cases[] = {
        {"12.5", kParsedNumber, 12.5, 0x000C},
        {"12.5%", kParsedPercent, 0.125, 0x020C},
        {"1.5E3", kParsedScientific, 1500, 0x030C},
        {"$5.00", kParsedNumber, 5, 0x010C},
        {"+42", kParsedNumber, 42, 0x000C},
        {"42  ", kParsedNumber, 42, 0x000C},
        {"2003", kParsedNumber, 2003, 0x000C},
        {"-1,234.5", kParsedNumber, -1234.5, 0x000C},
    };
    for (const auto& c : cases) {
        Read r = Scan(c.text);
        EXPECT_EQ(r.kind, c.kind) << c.text;
        EXPECT_DOUBLE_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.format, c.format) << c.text;
    }
}

TEST_F(DateScanTest, NotValues) {
    // A valid beginning is not enough: 12abc and Januaryx start well but have letters left over,
    // so the whole text is refused.
    for (const char* text : {"", "   ", "abc", "12abc", "1..2", "Januaryx"}) EXPECT_EQ(Scan(text).kind, 0) << text;
}

TEST_F(DateScanTest, Dates) {
    Read d = Scan("1/2/03");
    EXPECT_EQ(d.kind, kParsedDate);
    EXPECT_EQ(d.format, 0x8100);
    // 99 years of 365 days, 25 leap days and one more day make 36161 days, times 86400 seconds.
    EXPECT_EQ(d.value, 3124310400.0);   // 2003-01-02 00:00 UTC

    Read dt = Scan("1/2/03 3:04 PM");   // date first: read on the second pass
    EXPECT_EQ(dt.kind, kParsedDateTime);
    // 3:04 PM is 15 * 3600 + 4 * 60 = 54240 seconds on top of the date above.
    EXPECT_EQ(dt.value, 3124364640.0);

    Read t = Scan("3:04 PM");
    EXPECT_EQ(t.kind, kParsedTime);

    Read m = Scan("jaNUary");
    EXPECT_EQ(m.kind, kParsedDate);
    EXPECT_EQ(m.format, 0x8A00);
}

TEST_F(DateScanTest, DatesOutsideThe32BitClockRead) {
    Read early = Scan("2-Jan-1850");
    EXPECT_EQ(early.kind, kParsedDate);
    // Days before 1904 are negative, and days past 2040 exceed what 32 unsigned bits can count, so
    // the value has to stay a double all the way.
    EXPECT_LT(early.value, 0);
    Read late = Scan("2-Jan-2050");
    EXPECT_EQ(late.kind, kParsedDate);
    EXPECT_GT(late.value, 4294967295.0);
    // Formatted and read back, the value is kept.
    char out[256];
    for (double v : {early.value, late.value}) {
        // The text written here must carry the full year: with two digits, 1850 and 2050 would
        // both read 50 and could not give back different values.
        NewFormatANumber(&v, out, 0x8600, 0, nullptr);
        EXPECT_EQ(Scan(out).value, v) << out;
    }
    // The 1904 instant itself is never a date.
    EXPECT_NE(Scan("1/1/04 12:00:00 AM").value, 0);
}

TEST_F(DateScanTest, Helpers) {
    EXPECT_TRUE(JustANumber(CFSTR("1,234.5e-3")));
    EXPECT_TRUE(JustANumber(CFSTR("")));
    EXPECT_FALSE(JustANumber(CFSTR("1/2")));
    EXPECT_TRUE(SomeDigits(CFSTR("a1")));
    EXPECT_FALSE(SomeDigits(CFSTR("abc")));
    EXPECT_EQ(WhatWasItFromFormat(0x80), kParsedDateTime);
    // 0x81 is the high byte of the 0x8100 that the short date above receives, and both stand for a
    // date.
    EXPECT_EQ(WhatWasItFromFormat(0x81), kParsedDate);
    EXPECT_EQ(WhatWasItFromFormat(0xB0), kParsedTime);
    EXPECT_EQ(WhatWasItFromFormat(0xB1), kParsedDateTime);
}

TEST_F(DateScanTest, TokenClasses) {
    ASSERT_EQ(MyFormatInit(), 0);
    ASSERT_EQ(StrDataInit(), 0);
    EXPECT_EQ(Intl0Tokens(45, ",", 1), 1);
    EXPECT_EQ(Intl0Tokens(68, ":", 1), 2);
    EXPECT_EQ(Intl0Tokens(53, ";", 1), 7);
    EXPECT_EQ(Intl0Tokens(70, "$", 1), 3);
    // The day-half markers match in either case. The token code alone does not decide: another
    // word with the same code 4 gets class 0.
    EXPECT_EQ(Intl0Tokens(4, "am", 2), 4);
    EXPECT_EQ(Intl0Tokens(4, "Pm", 2), 5);
    EXPECT_EQ(Intl0Tokens(4, "hours", 5), 0);
    // Only the given number of characters is compared, so the x after pm is not seen. A shorter
    // text is no match, even when it begins the marker.
    EXPECT_TRUE(CompIntl0ToToken("pmx", 2, "PM"));
    EXPECT_FALSE(CompIntl0ToToken("P", 1, "PM"));
}

}  // namespace

namespace {

TEST_F(DateScanTest, PlainReader) {
    // This reader tells whole numbers from decimals: 42 gives 256, -4.5 gives 257 and an exponent
    // gives 258, whereas StrData reports 42 and 12.5 as the same kind.
    struct Case { const char* text; int16_t kind; double value; } cases[] = {
        {"42", 256, 42}, {"-4.5", 257, -4.5}, {"1.5e-3", 258, 0.0015}, {"$7", 256, 7}, {"+1E+2", 258, 100},
        {"", 0, 0}, {"1e", 0, 0}, {"1.2.3", 0, 0}, {"12a", 0, 0}, {"e5", 0, 0},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(ReadNumber(c.text, &v), c.kind) << c.text;
        // The value is compared only when a number was found; after a refusal nothing is required
        // of it.
        if (c.kind) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace

namespace {

// Readings are remembered from one call to the next: a text read again gives what the first reading
// gave, and in another locale what that locale reads.
TEST_F(DateScanTest, ARememberedReadingIsTheLocalesOwn) {
    const char* was = std::getenv("LC_ALL");
    // The text is copied because setenv may invalidate the pointer from getenv. The pointer itself
    // is still used below to tell an unset variable from an empty one.
    const std::string saved = was ? was : "";
    setenv("LC_ALL", "en_US.UTF-8", 1);
    // The order matters: the second reading may come from memory, the German one must not, and the
    // last US one shows that the German reading did not replace it.
    const Read usFirst = Scan("1/2/2003");
    const Read usAgain = Scan("1/2/2003");
    const Read usNumber = Scan("1,5");
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    const Read german = Scan("1/2/2003");
    const Read germanNumber = Scan("1,5");
    setenv("LC_ALL", "en_US.UTF-8", 1);
    const Read usLast = Scan("1/2/2003");
    // The environment is restored before the checks, so the tests that follow run in the locale
    // they expect.
    if (was)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");

    EXPECT_EQ(usFirst.kind, kParsedDate);
    EXPECT_EQ(usAgain.kind, usFirst.kind);
    EXPECT_EQ(usAgain.value, usFirst.value);
    EXPECT_EQ(usAgain.format, usFirst.format);
    EXPECT_EQ(usLast.value, usFirst.value);
    // The US reading is January 2, while German puts the day first. A different kind or a
    // different value is enough here.
    EXPECT_FALSE(german.kind == usFirst.kind && german.value == usFirst.value) << "the US reading was kept";
    EXPECT_FALSE(usNumber.kind >= 256 && usNumber.value == 1.5);   // not the US decimal point
    EXPECT_EQ(germanNumber.kind, kParsedNumber);                    // the German one
    EXPECT_EQ(germanNumber.value, 1.5);
}

}  // namespace
namespace {

// Seconds since 1904 of local midnight starting a day.
double Midnight(int year, unsigned month, unsigned day)
{
    // Both days are counted on the calendar, so no time zone or daylight saving enters: 1904-01-01
    // gives 0 and 1970-01-01 gives 24107 * 86400 = 2082844800.
    return double(DaysFromCivil(year, month, day) - DaysFromCivil(1904, 1, 1)) * 86400.0;
}

// A value with parts missing takes them from the scanner's defaults, never from 1970: the current year for
// a date without one, a time of day for a time alone; dates written the international way are dates; and
// texts of any length or bytes give a date within the formatters' range, a number, or nothing.
TEST_F(DateScanTest, MissingPartsTakeTheCurrentYearOrTheTimeOfDayAndStrangeTextsReadSafely) {
    const std::time_t now = std::time(nullptr);
    // Local time is used because around New Year the local year and the UTC year can differ.
    std::tm local{};
    localtime_r(&now, &local);
    const int year = local.tm_year + 1900;
    struct Case {
        std::string text;
        int16_t kind;
        double value;   // -1: not checked
        const char* why;
    };
    const Case cases[] = {
        {"Jan", kParsedDate, Midnight(year, 1, 1), "a month alone: its first day, this year"},
        {"March", kParsedDate, Midnight(year, 3, 1), "a month's whole name"},
        {"12:30", kParsedTime, 12.5 * 3600, "a time alone: that time of day"},
        {"3:04 PM", kParsedTime, 15 * 3600 + 4 * 60, "a time with its marker"},
        {"2024-01-01", kParsedDate, Midnight(2024, 1, 1), "the international form"},
        {"2024-02-29T13:05", kParsedDateTime, Midnight(2024, 2, 29) + 13 * 3600 + 5 * 60, "with a time of day"},
        {"1/1/24", kParsedDate, Midnight(2024, 1, 1), "the locale's short date"},
        {"2023-02-29", kParsedNone, -1, "no such day: not a date"},
        {"31/02/2024", kParsedNone, -1, "no such date in any form"},
        {std::string(300, '9'), kParsedNumber, -1, "300 digits are a number"},
        {std::string(300, '/'), kParsedNone, -1, "300 slashes are nothing"},
        {"\xFF\xFE\x80", kParsedNone, -1, "bytes that are no text"},
    };
    for (const Case& c : cases) {
        const Read r = Scan(c.text.c_str());
        EXPECT_EQ(r.kind, c.kind) << c.why;
        // No case expects a negative value, which lets -1 serve as the mark for unchecked.
        if (c.value >= 0) {
            EXPECT_DOUBLE_EQ(r.value, c.value) << c.why;
        }
        if (r.kind >= kParsedDate) {
            // Had the missing parts been taken from the Unix epoch, the value would land in the
            // day that begins at 2082844800.
            EXPECT_FALSE(r.value >= Midnight(1970, 1, 1) && r.value < Midnight(1970, 1, 2)) << c.why << ": 1970";
            EXPECT_GT(r.value, 0) << c.why;
        }
    }
}

}  // namespace
