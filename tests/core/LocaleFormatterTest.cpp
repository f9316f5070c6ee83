// LocaleFormatterTest.cpp - the LCID tables, currency formats by LCID and the currency menu.
#include "core/LocaleFormatter.h"

#include "core/NumberFormat.h"
#include "tests/core/StringsFixture.h"

#include <set>
#include <string>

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

}  // namespace
