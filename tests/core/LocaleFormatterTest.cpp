// LocaleFormatterTest.cpp - the LCID tables, currency formats by LCID and the currency menu.
#include "core/LocaleFormatter.h"

#include "core/NumberFormat.h"
#include "tests/core/StringsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFNumber.h"

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using LocaleFormatterTest = StringsTest;

std::string Fmt(double v, CellFormat f, FormatExtra extra) {
    char out[256];
    NewFormatANumber(&v, out, f, extra, nullptr);
    return out;
}

TEST_F(LocaleFormatterTest, LCIDTables) {
    InitQVLocaleStuff();
    ASSERT_TRUE(LCIDToLocaleTable());
    ASSERT_TRUE(CurrencyCodeToLCIDTable());
    CFLocaleRef current = CreateLocaleWithLCID(0);
    ASSERT_TRUE(current);
    CFRelease(current);
    CFLocaleRef fr = CreateLocaleWithLCID(1036);
    ASSERT_TRUE(fr);
    EXPECT_EQ(CFStringToUTF8(CFLocaleGetIdentifier(fr)), "fr_FR");
    CFRelease(fr);
    EXPECT_EQ(CreateLocaleWithLCID(99999), nullptr);
}

TEST_F(LocaleFormatterTest, CurrencyByLCID) {
    InitQVLocaleStuff();
    // The currency changes; the separators and symbol placement stay the current locale's.
    EXPECT_EQ(Fmt(1234.5, 0x1102, 0), "$1,234.50");
    const std::string euro = Fmt(1234.5, 0x1102, 1036);
    EXPECT_NE(euro.find("\xE2\x82\xAC"), std::string::npos) << euro;   // the euro sign
    EXPECT_NE(euro.find("1,234.50"), std::string::npos) << euro;
    // An LCID missing from the table keeps the current locale's currency.
    EXPECT_EQ(Fmt(5, 0x0102, 99999), "$5.00");
}

TEST_F(LocaleFormatterTest, CurrencyMenuOncePerCurrency) {
    InitQVLocaleStuff();
    auto items = CurrencyMenuItems();
    ASSERT_FALSE(items.empty());
    std::set<std::string> names;
    bool euroFirstMet = false;
    for (const auto& item : items) {
        EXPECT_TRUE(names.insert(item.name).second) << item.name;
        if (item.name == "Euro") euroFirstMet = item.lcid == 1031;   // de_DE has the lowest LCID using EUR
    }
    EXPECT_TRUE(euroFirstMet);
    EXPECT_EQ(CFDictionaryGetCount(CurrencyNameToLCIDTable()), static_cast<CFIndex>(items.size()));
    EXPECT_FALSE(IsJapaneseVersion());
}

// A currency pop-up as the format dialog makes it: item 1 is the default currency.
MenuRef CurrencyPopup() {
    MenuRef menu = NewMenu(150, reinterpret_cast<const unsigned char*>("\x08" "Currency"));
    AppendMenuItemText(menu, reinterpret_cast<const unsigned char*>("\x07" "Default"));
    SetMenuItemRefCon(menu, 1, 77);
    return menu;
}

TEST_F(LocaleFormatterTest, CurrencyMenuItemsCarryTheirLCIDs) {
    InitQVLocaleStuff();
    MenuRef menu = CurrencyPopup();
    AddCurrencyNamesToMenu(menu);
    CFDictionaryRef nameToLCID = CurrencyNameToLCIDTable();
    ASSERT_TRUE(nameToLCID);
    const CFIndex currencies = CFDictionaryGetCount(nameToLCID);
    ASSERT_GT(currencies, 1);
    ASSERT_EQ(CountMenuItems(menu), currencies + 1);
    URefCon refCon = 1;
    ASSERT_EQ(GetMenuItemRefCon(menu, 1, &refCon), noErr);
    EXPECT_EQ(refCon, 0u) << "item 1 is the current locale's currency";
    std::set<std::string> names;
    for (MenuItemIndex i = 2; i <= CountMenuItems(menu); ++i) {
        CFStringRef name = nullptr;
        ASSERT_EQ(CopyMenuItemTextAsCFString(menu, i, &name), noErr);
        EXPECT_TRUE(names.insert(CFStringToUTF8(name)).second) << "one item per currency: " << CFStringToUTF8(name);
        ASSERT_EQ(GetMenuItemRefCon(menu, i, &refCon), noErr);
        auto lcid = static_cast<CFNumberRef>(CFDictionaryGetValue(nameToLCID, name));
        ASSERT_TRUE(lcid) << CFStringToUTF8(name);
        int64_t want = 0;
        CFNumberGetValue(lcid, kCFNumberSInt64Type, &want);
        EXPECT_EQ(refCon, static_cast<URefCon>(want)) << CFStringToUTF8(name);
        auto back = static_cast<CFStringRef>(CFDictionaryGetValue(LCIDToCurrencyNameTable(), lcid));
        ASSERT_TRUE(back);
        EXPECT_TRUE(CFEqual(back, name));
        // The LCID formats in that currency.
        CFLocaleRef loc = CreateLocaleWithLCID(refCon);
        ASSERT_TRUE(loc) << refCon;
        CFRelease(loc);
        CFRelease(name);
    }
    EXPECT_EQ(names.count("Euro"), 1u);
    EXPECT_EQ(names.count("US Dollar"), 1u);

    // A second menu remakes both tables; they match the new menu.
    MenuRef again = CurrencyPopup();
    AddCurrencyNamesToMenu(again);
    EXPECT_EQ(CountMenuItems(again), CountMenuItems(menu));
    EXPECT_EQ(CFDictionaryGetCount(CurrencyNameToLCIDTable()), currencies);
    EXPECT_EQ(CFDictionaryGetCount(LCIDToCurrencyNameTable()), currencies);
    DisposeMenu(menu);
    DisposeMenu(again);
}

TEST_F(LocaleFormatterTest, CurrencyMenuWithoutTheLocaleTableHasOnlyItemOne) {
    const char* was = std::getenv("CORVANTINE_SHARE");
    const std::string saved = was ? was : "";
    const test_support::ScratchFolder empty("corvantine-no-plists");
    setenv("CORVANTINE_SHARE", empty.Path().c_str(), 1);
    InitQVLocaleStuff();
    MenuRef menu = CurrencyPopup();
    AddCurrencyNamesToMenu(menu);
    EXPECT_EQ(CountMenuItems(menu), 1);
    URefCon refCon = 1;
    ASSERT_EQ(GetMenuItemRefCon(menu, 1, &refCon), noErr);
    EXPECT_EQ(refCon, 0u);
    EXPECT_EQ(CFDictionaryGetCount(CurrencyNameToLCIDTable()), 0);
    DisposeMenu(menu);
    if (was) setenv("CORVANTINE_SHARE", saved.c_str(), 1);
    else unsetenv("CORVANTINE_SHARE");
    InitQVLocaleStuff();
    EXPECT_TRUE(CurrencyCodeToLCIDTable());
}

}  // namespace

namespace {

// Dates are written through formatters kept from one call to the next: formats taken in turns, and a
// change of locale between them, give what a formatter made for that call gives.
TEST_F(LocaleFormatterTest, DatesWrittenInTurnsOfFormatsAndLocalesMatchAFreshFormatter) {
    const CellFormat formats[] = {CellFormat(0x8000), CellFormat(0x8100), CellFormat(0xA000), CellFormat(0xA100),
                                  CellFormat(0x8300), CellFormat(0x8000)};
    const double when = 3218003880.0;   // 1 December 2005, 6:38
    const char* was = std::getenv("LC_ALL");
    const std::string saved = was ? was : "";
    for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        CFLocaleRef current = CFLocaleCopyCurrent();
        for (CellFormat f : formats) {
            SCOPED_TRACE(testing::Message() << locale << " format " << std::hex << f);
            CFAbsoluteTime at = 0;
            ASSERT_TRUE(LocalSecondsToAbsoluteTime(when, &at));
            const std::u16string fresh = DateFormatterFromFormat(f, current)->StringFromDate(at);
            EXPECT_FALSE(fresh.empty());
            EXPECT_EQ(StringForDateTime(when, current, f), fresh);
        }
        CFRelease(current);
    }
    if (was)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace

namespace {

// The general format's numbers are written without the formatter where its text is known: that text must
// be the formatter's own, in locales of other separators and digits, at every magnitude, and where the
// 24th place rounds (half to even, carries, ties, what rounds to nothing).
TEST_F(LocaleFormatterTest, GeneralNumbersAreWrittenAsTheFormatterWritesThem) {
    const char* was = std::getenv("LC_ALL");
    const std::string saved = was ? was : "";
    std::vector<double> values = {0.1, 0.3, -0.5, 1.5e-24, 2.5e-24, 3.5e-24, 5e-25, 4e-25, 9.99999999999999e-25,
                                  -9.99999999999999e-25, 1.00000000000005e-10, 1.23456789012345e-20,
                                  -1.17341587973268e-18, 8.02558281932703e-14, 123456789012345.0, 1e15, 1e22,
                                  5.29676431572232e+18, -3.166396405103e-05, 99999999999999.9, 0.999999999999999,
                                  1e-24, 1e-25, 5.5e-24, 6.5e-24, 1.99999999999999e-23, 1e300, -2.5e-300};
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    auto next = [&seed] { seed ^= seed << 13; seed ^= seed >> 7; seed ^= seed << 17; return seed; };
    for (int k = 0; k < 20000; ++k) {
        // Fifteen significant digits (what the general format keeps) at magnitudes 1e-40 to 1e40.
        const double mantissa = 1.0 + double(next() % 900000000000000ull) / 1e14;
        const int exponent = int(next() % 81) - 40;
        char text[40];
        std::snprintf(text, sizeof text, "%s%.14fe%d", next() % 2 ? "-" : "", mantissa, exponent);
        values.push_back(std::strtod(text, nullptr));
    }
    for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ar_EG.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        CFLocaleRef current = CFLocaleCopyCurrent();
        const std::unique_ptr<NumberFormatter> formatter = NumberFormatterFromFormat(0, current, 0);
        int differing = 0;
        for (double v : values) {
            const std::u16string expected = formatter->StringFromNumber(v);
            const std::u16string written = StringForNumber(v, current, 0, 0);
            if (written != expected && ++differing <= 5)
                ADD_FAILURE() << locale << ": " << std::setprecision(17) << v;
        }
        EXPECT_EQ(differing, 0) << locale;
        CFRelease(current);
    }
    if (was)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace

namespace {

// The cell text of a general number goes straight to UTF-8 where its digits are known; the text must be
// the one the locale's road writes (asked for here with the text object as well, which takes that road),
// for awkward values and at every magnitude, in locales of other separators and digits.
TEST_F(LocaleFormatterTest, GeneralNumbersGoStraightToTheTextTheLocaleRoadWrites) {
    const char* was = std::getenv("LC_ALL");
    const std::string saved = was ? was : "";
    std::vector<double> values = {0.0, -0.0, 1e-7, -1e-7, 123456789012345.0, 1234567890123456.0, 0.1 + 0.2,
                                  1.0 / 3.0, -2.0 / 3.0, 1e22, 1e23, 1e100, -1e300, 1e307, 9.999999999999999e307,
                                  DBL_MAX, -DBL_MAX, DBL_MIN, 4.9e-324, -2.5e-310, 1e-10, 1.00000000000005e-10,
                                  1.5e-24, 2.5e-24, 5e-25, 9.99999999999999e-25, 0.999999999999999, 0.9999999999999999,
                                  99999999999999.95, 0.5, 100, 42, -7, 1e15, 1e16,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    uint64_t seed = 0xD1B54A32D192ED03ull;
    auto next = [&seed] { seed ^= seed << 13; seed ^= seed >> 7; seed ^= seed << 17; return seed; };
    for (int k = 0; k < 3000; ++k) {
        double v;
        const uint64_t bits = next();
        std::memcpy(&v, &bits, sizeof v);   // any double, most of them far from 1
        values.push_back(v);
        values.push_back(double(int64_t(next() % 2000001) - 1000000) / 1000.0);   // money-like
    }
    for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ar_EG.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        int differing = 0;
        for (double v : values) {
            char straight[256], road[256];
            CFStringRef text = nullptr;
            NewFormatANumber(&v, straight, 0, 0, nullptr);
            NewFormatANumber(&v, road, 0, 0, &text);
            if (text)
                CFRelease(text);
            if (std::strcmp(straight, road) != 0 && ++differing <= 5)
                ADD_FAILURE() << locale << ": " << std::setprecision(17) << v << " gave " << straight << ", not " << road;
        }
        EXPECT_EQ(differing, 0) << locale;
    }
    if (was)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
