// FormatterTest.cpp - number and date formatters: each style in four locales, digit limits, signs and
// symbols, strict parsing of the whole text, partial date reads, and format -> parse round trips.
#include "toolbox/intl/DateFormatter.h"
#include "toolbox/intl/NumberFormatter.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Turns the formatters' UTF-16 into UTF-8, so that results can be compared with narrow literals
// and a failed check prints readable text. The length is passed along, so the conversion does not
// depend on a terminating null.
std::string U8(const std::u16string& s)
{
    std::string out;
    icu::UnicodeString(s.data(), static_cast<int32_t>(s.size())).toUTF8String(out);
    return out;
}

// One row of the number table. The text is both the expected output for the value and the input
// read back, so the value must survive the style's default digits. Yen shows no fraction, which is
// why the ja_JP currency row uses 1234 and not 1234.5.
struct NumberCase {
    const char* locale;
    NumberFormatterStyle style;
    double value;
    const char16_t* text;
};

// U+202F is the French grouping separator; U+00A0 separates number and unit in German and French.
const NumberCase kNumberCases[] = {
    {"en_US", kNumberFormatterDecimalStyle, 1234.5, u"1,234.5"},
    {"en_US", kNumberFormatterDecimalStyle, -0.125, u"-0.125"},
    {"en_US", kNumberFormatterCurrencyStyle, 1234.5, u"$1,234.50"},
    {"en_US", kNumberFormatterCurrencyStyle, 5, u"$5.00"},
    {"en_US", kNumberFormatterPercentStyle, 0.25, u"25%"},
    {"en_US", kNumberFormatterScientificStyle, 1234.5, u"1.2345E3"},
    {"en_US", kNumberFormatterScientificStyle, -0.125, u"-1.25E-1"},
    {"de_DE", kNumberFormatterDecimalStyle, 1234.5, u"1.234,5"},
    {"de_DE", kNumberFormatterCurrencyStyle, 1234.5, u"1.234,50\u00A0€"},
    {"de_DE", kNumberFormatterPercentStyle, 0.5, u"50\u00A0%"},
    {"de_DE", kNumberFormatterScientificStyle, 1234.5, u"1,2345E3"},
    {"fr_FR", kNumberFormatterDecimalStyle, 1234.5, u"1\u202F234,5"},
    {"fr_FR", kNumberFormatterCurrencyStyle, 1234.5, u"1\u202F234,50\u00A0€"},
    {"fr_FR", kNumberFormatterPercentStyle, 0.5, u"50\u00A0%"},
    {"fr_FR", kNumberFormatterScientificStyle, 0.00125, u"1,25E-3"},
    {"ja_JP", kNumberFormatterDecimalStyle, 1234.5, u"1,234.5"},
    {"ja_JP", kNumberFormatterCurrencyStyle, 1234, u"￥1,234"},
    {"ja_JP", kNumberFormatterPercentStyle, 0.5, u"50%"},
    {"ja_JP", kNumberFormatterScientificStyle, 1234.5, u"1.2345E3"},
};

TEST(NumberFormatter, EachStyleInFourLocalesFormatsAndReadsBack)
{
    // The traces name the failing row, because a failed ASSERT_TRUE leaves the whole test and not
    // just the current row.
    for (const NumberCase& c : kNumberCases) {
        NumberFormatter f(c.locale, c.style);
        SCOPED_TRACE(std::string(c.locale) + " style " + std::to_string(c.style));
        EXPECT_EQ(U8(f.StringFromNumber(c.value)), U8(c.text));
        double back = 0;
        ASSERT_TRUE(f.NumberFromString(c.text, &back));
        // The comparison allows for a few units of rounding, since reading a percent divides by
        // 100 and the quotient need not be the nearest double to the table's value.
        EXPECT_DOUBLE_EQ(back, c.value);
    }
}

TEST(NumberFormatter, ANaNShowsNoSign)
{
    const double zero = 0;
    // Builds NaNs with and without the sign bit. The sign of zero / zero depends on the processor,
    // so the explicit negations make sure that a set sign bit is covered whatever the platform
    // does.
    const double nans[] = {std::nan(""), -std::nan(""), zero / zero, std::copysign(std::nan(""), -1.0)};
    for (NumberFormatterStyle style : {kNumberFormatterDecimalStyle, kNumberFormatterScientificStyle}) {
        NumberFormatter f("en_US", style);
        for (double nan : nans)
            EXPECT_EQ(U8(f.StringFromNumber(nan)), "NaN") << "style " << style << ", sign bit " << std::signbit(nan);
    }
    // The counterpart to the loop above: dropping the sign must stay limited to NaN.
    EXPECT_EQ(U8(NumberFormatter("en_US").StringFromNumber(-0.5)), "-0.5") << "other numbers keep their sign";
}

TEST(NumberFormatter, LocaleDefaults)
{
    // Follows the Core Foundation create rule: the test owns this reference and releases it. Both
    // formatters that use it are temporaries, gone at the end of their own statements and so
    // before the CFRelease.
    CFLocaleRef german = CFLocaleCreate(nullptr, CFSTR("de_DE"));
    EXPECT_EQ(U8(NumberFormatter(german).StringFromNumber(1234.5)), "1.234,5");
    // With the time style left out, the pattern holds date fields only.
    EXPECT_EQ(U8(DateFormatter(german, kDateFormatterShortStyle).Pattern()), "dd.MM.yy");
    CFRelease(german);
    EXPECT_EQ(U8(NumberFormatter("de_DE", kNumberFormatterCurrencyStyle).CurrencyCode()), "EUR");
    EXPECT_EQ(U8(NumberFormatter("ja_JP", kNumberFormatterCurrencyStyle).CurrencyCode()), "JPY");
    EXPECT_EQ(U8(NumberFormatter("en_US").MinusSign()), "-");
    EXPECT_EQ(U8(NumberFormatter("en_US").PlusSign()), "+");
    EXPECT_EQ(U8(NumberFormatter("en_US", kNumberFormatterScientificStyle).ExponentSymbol()), "E");
    EXPECT_EQ(U8(NumberFormatter("de_DE").DecimalSeparator()), ",");
    EXPECT_EQ(U8(NumberFormatter("de_DE").GroupingSeparator()), ".");
}

TEST(NumberFormatter, ParsingIsStrictAndMustReadTheWholeText)
{
    NumberFormatter dec("en_US");
    NumberFormatter pct("en_US", kNumberFormatterPercentStyle);
    NumberFormatter cur("en_US", kNumberFormatterCurrencyStyle);
    // The value -1 is a marker that none of the texts here spells, so it can show whether a read
    // wrote to v.
    double v = -1;
    EXPECT_TRUE(dec.NumberFromString(u"12.5", &v));
    EXPECT_EQ(v, 12.5);
    // Strict reading still accepts digits with no grouping at all. Only separators that are
    // present have to stand in the right places.
    EXPECT_TRUE(dec.NumberFromString(u"2003", &v));
    EXPECT_EQ(v, 2003);
    // Puts the marker back after the successful reads, so that the check after the next five calls
    // proves none of them wrote to v.
    v = -1;
    EXPECT_FALSE(dec.NumberFromString(u"12.5%", &v));   // the percent sign is left over
    EXPECT_FALSE(dec.NumberFromString(u"12abc", &v));
    EXPECT_FALSE(dec.NumberFromString(u"1,2,3", &v));   // grouping in the wrong places
    EXPECT_FALSE(dec.NumberFromString(u"", &v));
    EXPECT_FALSE(dec.NumberFromString(u"$5.00", &v));
    EXPECT_EQ(v, -1);   // untouched on failure
    EXPECT_TRUE(pct.NumberFromString(u"12.5%", &v));
    EXPECT_DOUBLE_EQ(v, 0.125);
    // The percent sign is required, not optional: a bare 12.5 is refused and does not become
    // 0.125. The currency formatter treats a missing dollar sign the same way below.
    EXPECT_FALSE(pct.NumberFromString(u"12.5", &v));
    EXPECT_TRUE(cur.NumberFromString(u"$5.00", &v));
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(cur.NumberFromString(u"5", &v));
    EXPECT_FALSE(cur.NumberFromString(u"$5.00 and more", &v));
    EXPECT_FALSE(dec.NumberFromString(u"1,2345", &v));   // grouping of four

    // A partial read reports how much it read.
    TextRange range{2, 6};
    // The range is both input and output. On entry it covers "42.5ab", six units from index 2. On
    // return the location is unchanged and the length has shrunk to the four units of "42.5".
    // Unlike NumberFromString, leftover text is no failure here.
    EXPECT_TRUE(dec.GetValue(u"x 42.5abc", &range, &v));
    EXPECT_EQ(range.location, 2);
    EXPECT_EQ(range.length, 4);
    EXPECT_EQ(v, 42.5);
    EXPECT_FALSE(dec.IsLenient());
    dec.SetLenient(true);
    EXPECT_TRUE(dec.NumberFromString(u"1,2345", &v));  // near misses read when asked
    EXPECT_EQ(v, 12345);
    dec.SetStyle(kNumberFormatterDecimalStyle);
    EXPECT_TRUE(dec.IsLenient());                       // and the setting survives a style change
    dec.SetLenient(false);
    // The text has five units, so this range starts at its very end and runs past it. GetValue
    // must refuse it and not read beyond the text.
    TextRange outside{5, 10};
    EXPECT_FALSE(dec.GetValue(u"short", &outside, &v));
}

// The configurations the application's cell formats make: digits, grouping, exponent symbol.
TEST(NumberFormatter, DigitLimitsGroupingAndSymbols)
{
    NumberFormatter general("en_US");
    // A limit of 24 allows digits but does not force them. 0.1 prints as the shortest text that
    // identifies the double, not as its long binary expansion.
    general.SetMaximumFractionDigits(24);
    general.SetGroupingSize(3);
    // Switching the separator off wins over the grouping size set just before, so 1234567.891
    // prints without commas.
    general.SetUsesGroupingSeparator(false);
    EXPECT_EQ(U8(general.StringFromNumber(0.1)), "0.1");
    EXPECT_EQ(U8(general.StringFromNumber(1234567.891)), "1234567.891");

    NumberFormatter fixed("en_US");
    fixed.SetMinimumFractionDigits(2);
    fixed.SetMaximumFractionDigits(2);
    fixed.SetUsesGroupingSeparator(true);
    EXPECT_EQ(U8(fixed.StringFromNumber(1234567.891)), "1,234,567.89");
    fixed.SetMinimumFractionDigits(0);
    fixed.SetMaximumFractionDigits(0);
    fixed.SetAlwaysShowsDecimalSeparator(true);
    EXPECT_EQ(U8(fixed.StringFromNumber(12)), "12.");
    fixed.SetAlwaysShowsDecimalSeparator(false);
    EXPECT_EQ(U8(fixed.StringFromNumber(12)), "12");
    // Padding takes part in grouping, which is still on from above: 12 becomes 0012 and then
    // 0,012.
    fixed.SetMinimumIntegerDigits(4);
    EXPECT_EQ(U8(fixed.StringFromNumber(12)), "0,012");

    NumberFormatter sci("en_US", kNumberFormatterScientificStyle);
    sci.SetMinimumFractionDigits(2);
    sci.SetMaximumIntegerDigits(1);
    sci.SetMinimumIntegerDigits(1);
    sci.SetMaximumFractionDigits(2);
    EXPECT_EQ(U8(sci.StringFromNumber(12345)), "1.23E4");
    // The symbol is put in literally between mantissa and exponent, even though it holds digits
    // and a plus. The exponent's own minus still follows it: 0.00012345 is 1.2345 times ten to the
    // -4, giving 1.23, then x10|+, then -4.
    sci.SetExponentSymbol(u"x10|+");
    EXPECT_EQ(U8(sci.ExponentSymbol()), "x10|+");
    EXPECT_EQ(U8(sci.StringFromNumber(12345)), "1.23x10|+4");
    EXPECT_EQ(U8(sci.StringFromNumber(0.00012345)), "1.23x10|+-4");

    // At most 3 and at least 1 integer digit: exponents in steps of 3.
    NumberFormatter eng("en_US", kNumberFormatterScientificStyle);
    eng.SetMaximumIntegerDigits(3);
    eng.SetMinimumIntegerDigits(1);
    eng.SetMinimumFractionDigits(2);
    eng.SetMaximumFractionDigits(2);
    // With more integer digits allowed than required, the fraction limit no longer counts decimals
    // directly. The mantissa gets the minimum integer digits plus the maximum fraction digits,
    // here 1 + 2 = 3 significant digits. So 12345 is 12.345 times ten to the 3 and prints as
    // 12.3E3, not with two decimals.
    EXPECT_EQ(U8(eng.StringFromNumber(12345)), "12.3E3");

    NumberFormatter signs("en_US");
    signs.SetMinusSign(u"~");
    signs.SetPlusSign(u"#");
    // Only the minus replacement appears in output. A positive number shows no plus, so the plus
    // symbol is checked through its getter.
    EXPECT_EQ(U8(signs.StringFromNumber(-5)), "~5");
    EXPECT_EQ(U8(signs.MinusSign()), "~");
    EXPECT_EQ(U8(signs.PlusSign()), "#");
}

TEST(NumberFormatter, PropertiesSurviveAStyleChange)
{
    NumberFormatter f("de_DE");
    // Currency and digits are set while the formatter is still in its default style, where the
    // currency does not show. Changing the style must carry both over: 1234.5 then gets three
    // decimals instead of the two usual for dollars.
    f.SetCurrencyCode(u"USD");
    f.SetMinimumFractionDigits(3);
    f.SetMaximumFractionDigits(3);
    f.SetStyle(kNumberFormatterCurrencyStyle);
    // The locale's separators and symbol placement, the set currency and digits.
    EXPECT_EQ(U8(f.StringFromNumber(1234.5)), U8(u"1.234,500\u00A0$"));
    EXPECT_EQ(U8(f.CurrencyCode()), "USD");
}

TEST(NumberFormatter, PatternsReadAndSet)
{
    NumberFormatter f("en_US");
    EXPECT_EQ(U8(f.Pattern()), "#,##0.###");
    // The part after the semicolon is the form for negative numbers. It replaces the minus sign,
    // and reading "(3.50)" has to restore the sign from the brackets alone.
    EXPECT_TRUE(f.SetPattern(u"0.00;(0.00)"));
    EXPECT_EQ(U8(f.StringFromNumber(-3.5)), "(3.50)");
    double v = 0;
    EXPECT_TRUE(f.NumberFromString(u"(3.50)", &v));
    EXPECT_EQ(v, -3.5);
    EXPECT_FALSE(f.SetPattern(u"0.0.0;;;'"));   // malformed: the old pattern stays
    EXPECT_EQ(U8(f.StringFromNumber(2)), "2.00");
}

TEST(NumberFormatter, RoundTripsOverManyValues)
{
    const char* locales[] = {"en_US", "de_DE", "fr_FR", "ja_JP"};
    const double values[] = {0, 1, -1, 0.5, 1234567.25, -98765.4321, 1e-7, 3.0e15, 0.1 + 0.2};
    for (const char* locale : locales) {
        NumberFormatter f(locale);
        // With few fraction digits small values would be lost in the text: 1e-7 needs seven
        // decimals, and 0.1 + 0.2 is 0.30000000000000004 with seventeen. The wide limit is what
        // lets the check below demand exact equality.
        f.SetMaximumFractionDigits(24);
        for (double value : values) {
            // The start value -7 is not in the table, so a read that reports success without
            // storing a result cannot pass.
            double back = -7;
            std::u16string text = f.StringFromNumber(value);
            ASSERT_TRUE(f.NumberFromString(text, &back)) << locale << " " << U8(text);
            EXPECT_EQ(back, value) << locale << " " << U8(text);
        }
    }
}

// 2003-01-02 15:04:05 UTC as an absolute time.
constexpr CFAbsoluteTime kJan2 = 63212645.0;

// One row of the date table. Each row describes the same instant, kJan2, so only locale and styles
// vary.
struct DateCase {
    const char* locale;
    DateFormatterStyle dateStyle;
    DateFormatterStyle timeStyle;
    const char16_t* text;
};

const DateCase kDateCases[] = {
    {"en_US", kDateFormatterShortStyle, kDateFormatterNoStyle, u"1/2/03"},
    {"en_US", kDateFormatterMediumStyle, kDateFormatterNoStyle, u"Jan 2, 2003"},
    {"en_US", kDateFormatterLongStyle, kDateFormatterNoStyle, u"January 2, 2003"},
    {"en_US", kDateFormatterFullStyle, kDateFormatterNoStyle, u"Thursday, January 2, 2003"},
    {"en_US", kDateFormatterNoStyle, kDateFormatterShortStyle, u"3:04 PM"},
    {"en_US", kDateFormatterNoStyle, kDateFormatterMediumStyle, u"3:04:05 PM"},
    {"en_US", kDateFormatterShortStyle, kDateFormatterShortStyle, u"1/2/03, 3:04 PM"},
    {"de_DE", kDateFormatterShortStyle, kDateFormatterNoStyle, u"02.01.03"},
    {"de_DE", kDateFormatterLongStyle, kDateFormatterNoStyle, u"2. Januar 2003"},
    {"de_DE", kDateFormatterNoStyle, kDateFormatterMediumStyle, u"15:04:05"},
    {"fr_FR", kDateFormatterShortStyle, kDateFormatterNoStyle, u"02/01/2003"},
    {"fr_FR", kDateFormatterFullStyle, kDateFormatterNoStyle, u"jeudi 2 janvier 2003"},
    {"ja_JP", kDateFormatterShortStyle, kDateFormatterNoStyle, u"2003/01/02"},
    {"ja_JP", kDateFormatterLongStyle, kDateFormatterNoStyle, u"2003年1月2日"},
    {"ja_JP", kDateFormatterNoStyle, kDateFormatterMediumStyle, u"15:04:05"},
};

TEST(DateFormatter, StylesInFourLocalesFormatAndReadBack)
{
    for (const DateCase& c : kDateCases) {
        DateFormatter f(c.locale, c.dateStyle, c.timeStyle);
        // The expected texts hold UTC clock times, so the zone is fixed here. Otherwise the 3:04
        // PM rows would depend on the machine's zone.
        ASSERT_TRUE(f.SetTimeZone("UTC"));
        SCOPED_TRACE(std::string(c.locale) + " " + U8(f.Pattern()));
        EXPECT_EQ(U8(f.StringFromDate(kJan2)), U8(c.text));
        CFAbsoluteTime back = 0;
        ASSERT_TRUE(f.DateFromString(c.text, &back));
        // The time read back is not compared with kJan2, because a style drops fields: "1/2/03"
        // has no time of day and "15:04:05" has no date. Formatting it again must give the same
        // text, which checks the fields the style does show.
        EXPECT_EQ(f.StringFromDate(back), c.text);
    }
}

TEST(DateFormatter, CombinedPatternTimeFirst)
{
    // A time pattern, a space, then a date pattern, as cell formats combine them.
    DateFormatter time("en_US", kDateFormatterNoStyle, kDateFormatterMediumStyle);
    DateFormatter date("en_US", kDateFormatterShortStyle, kDateFormatterNoStyle);
    DateFormatter f("en_US");
    // The zone is set once, before there is any pattern, and must outlast each SetPattern below
    // for 15:04 to come out.
    f.SetTimeZone("UTC");
    EXPECT_EQ(f.Pattern(), u"");
    EXPECT_EQ(f.StringFromDate(kJan2), u"");   // no styles, no pattern: empty text
    f.SetPattern(time.Pattern() + u" " + date.Pattern());
    EXPECT_EQ(U8(f.Pattern()), "h:mm:ss a M/d/yy");
    EXPECT_EQ(U8(f.StringFromDate(kJan2)), "3:04:05 PM 1/2/03");
    f.SetPattern(u"HH:mm");
    EXPECT_EQ(U8(f.StringFromDate(kJan2)), "15:04");
    // Lower case mm means minutes while M means months, so this gives 04:05 from 15:04:05 and has
    // no month in it.
    f.SetPattern(u"mm:ss");
    EXPECT_EQ(U8(f.StringFromDate(kJan2)), "04:05");
}

TEST(DateFormatter, ReadsPartOfATextAndRejectsGarbage)
{
    DateFormatter f("en_US", kDateFormatterShortStyle, kDateFormatterNoStyle);
    f.SetTimeZone("UTC");
    CFAbsoluteTime when = 0;
    TextRange range{0, 14};
    ASSERT_TRUE(f.GetDate(u"1/2/03 3:04 PM", &range, &when));
    EXPECT_EQ(range.length, 6);
    // The time left unread counts as midnight: 15:04:05 is 54245 seconds, and 63212645 - 54245 =
    // 63158400, exactly 731 days after the start of 2001.
    EXPECT_EQ(when, kJan2 - (15 * 3600 + 4 * 60 + 5));
    // DateFromString refuses the same text that GetDate read in part, because it must use all of
    // it.
    EXPECT_FALSE(f.DateFromString(u"1/2/03 3:04 PM", &when));
    EXPECT_FALSE(f.DateFromString(u"2/30/03", &when));   // not lenient: no 30 February
    EXPECT_FALSE(f.IsLenient());
    f.SetLenient(true);
    EXPECT_TRUE(f.DateFromString(u"2/30/03", &when));    // 2 March when asked
    EXPECT_EQ(U8(f.StringFromDate(when)), "3/2/03");
    f.SetLenient(false);
    EXPECT_FALSE(f.DateFromString(u"", &when));
    EXPECT_FALSE(f.DateFromString(u"2003", &when));

    DateFormatter month("en_US");
    month.SetTimeZone("UTC");
    month.SetPattern(u"MMMM");
    // The text gives neither day nor year, so only the month is checked, by formatting the result
    // again.
    ASSERT_TRUE(month.DateFromString(u"January", &when));
    EXPECT_EQ(U8(month.StringFromDate(when)), "January");
}

TEST(DateFormatter, StylesRebuildThePattern)
{
    DateFormatter f("en_US", kDateFormatterShortStyle, kDateFormatterNoStyle);
    f.SetPattern(u"yyyy");
    // Setting either style builds the pattern anew from both stored styles. The hand-set "yyyy" is
    // lost, and the short date style from the constructor comes back beside the new time.
    f.SetTimeStyle(kDateFormatterShortStyle);
    EXPECT_EQ(U8(f.Pattern()), "M/d/yy, h:mm a");
    f.SetTimeStyle(kDateFormatterNoStyle);
    f.SetDateStyle(kDateFormatterNoStyle);
    EXPECT_EQ(f.Pattern(), u"");
    EXPECT_FALSE(f.SetTimeZone("Not/AZone"));
}

}  // namespace

namespace {

// Numeric patterns are written from the calendar's fields without the formatter: the text must be the
// formatter's own in every locale (other digits, calendars and markers fall back to it), for every style
// pair and hand-made patterns with quotes, across the years shown, in a zone with daylight saving and
// after the pattern or the zone changes.
TEST(DateFormatter, DatesWrittenFromTheirFieldsAreTheFormattersOwnText)
{
    // Some of these locales default to more than other names. Thai dates use the Buddhist
    // calendar, where 2003 is 2546, and Persian ones have their own calendar and digits.
    const char* locales[] = {"en_US", "en_GB", "de_DE", "fr_FR", "ja_JP", "ko_KR", "zh_CN", "ar_EG", "fa_IR", "th_TH", "hi_IN", "ru_RU"};
    // A doubled quote stands for one apostrophe, inside or outside quoted text, so the third
    // pattern starts with o'clock. K counts hours from 0 to 11 and k from 1 to 24, which differ
    // from h and H at noon and midnight. The last pattern never closes its quote.
    const char16_t* patterns[] = {u"h:mm:ss a M/d/yy", u"H:mm d.MM.yyyy", u"'o''clock' h a ''yy''", u"K:mm a, k:mm", u"y",
                                  u"hh:mm:ss", u"M/d/y H:m:s", u"'open quote h"};
    std::vector<double> dates;   // absolute times, 1600 to 9999
    // A fixed seed gives the same dates on each run, so a failure can be repeated. It must not be
    // zero, since the shifts and exclusive ors below would then yield zero forever.
    uint64_t seed = 0x2545F4914F6CDD1Dull;
    for (int k = 0; k < 400; ++k) {
        seed ^= seed << 13; seed ^= seed >> 7; seed ^= seed << 17;
        // The offset is 146097 days, one full Gregorian cycle of 400 years before 2001, so the
        // dates begin at 1601-01-01 UTC. The span of about 8397 years keeps them below the year
        // 10000. Every third date gets a fraction, which matters before 2001: -9.25 lies in the
        // second that starts at -10, and cutting it towards zero would give -9.
        dates.push_back(-12622780800.0 + double(seed % 265000000000ull) + (k % 3 == 0 ? 0.75 : 0.0));
    }
    int differing = 0;
    // Formats each date with a newly built ICU formatter and with f, and counts the differences.
    // The reference uses the pattern f reports, so both work from the same text. A null zone
    // leaves the reference in ICU's default zone.
    auto compare = [&differing](DateFormatter& f, const char* locale, const std::vector<double>& when,
                                const char* zone = nullptr) {
        UErrorCode status = U_ZERO_ERROR;
        icu::SimpleDateFormat fresh(icu::UnicodeString(f.Pattern().data(), int32_t(f.Pattern().size())), icu::Locale(locale), status);
        ASSERT_TRUE(U_SUCCESS(status));
        // The reference takes ownership of the zone object, so nothing is deleted here.
        if (zone)
            fresh.adoptTimeZone(icu::TimeZone::createTimeZone(zone));
        for (double at : when) {
            icu::UnicodeString expected;
            // ICU counts milliseconds from 1970 and absolute time counts seconds from 2001.
            // 978307200 seconds lie between them, so an absolute time of 0 becomes 978307200000.
            fresh.format((at + 978307200.0) * 1000.0, expected);
            const std::u16string written = f.StringFromDate(at);
            // The counter sits behind the comparison, so it rises for each mismatch, but only the
            // first five print a message. The check at the end still sees the full number.
            if (written != std::u16string(reinterpret_cast<const char16_t*>(expected.getBuffer()), size_t(expected.length())) &&
                ++differing <= 5)
                ADD_FAILURE() << locale << " " << U8(f.Pattern()) << " at " << at << ": " << U8(written);
        }
    };
    for (const char* locale : locales) {
        for (int d = kDateFormatterNoStyle; d <= kDateFormatterFullStyle; ++d)
            for (int t = kDateFormatterNoStyle; t <= kDateFormatterFullStyle; ++t) {
                DateFormatter f(locale, DateFormatterStyle(d), DateFormatterStyle(t));
                // No date style together with no time style gives an empty pattern, which leaves
                // nothing to compare.
                if (!f.Pattern().empty())
                    compare(f, locale, dates);
            }
        // One formatter goes through all the patterns, so anything it kept from an earlier pattern
        // would show up as a difference.
        DateFormatter f(locale);
        for (const char16_t* p : patterns) {
            f.SetPattern(p);
            compare(f, locale, dates);
        }
    }
    // The same formatter is used first in its initial zone and then in each named one, so stale
    // zone data would show. New York has daylight saving, Kathmandu is 5:45 ahead of UTC, and Lord
    // Howe shifts by only half an hour.
    DateFormatter zoned("en_US", kDateFormatterShortStyle, kDateFormatterMediumStyle);
    compare(zoned, "en_US", dates);
    for (const char* zone : {"America/New_York", "Asia/Kathmandu", "Australia/Lord_Howe", "UTC"}) {
        ASSERT_TRUE(zoned.SetTimeZone(zone));
        compare(zoned, "en_US", dates, zone);
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
