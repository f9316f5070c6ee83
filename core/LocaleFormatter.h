// LocaleFormatter.h - the bridge from a CellFormat and its format extra to the locale's number and date
// formatters, the date-value conversions, and the tables that connect Windows locale ids (LCIDs, the
// format extras stored in documents) to locale identifiers and currencies.
//
// Bundle files: "LCID2l.plist" (key = the LCID as 8 zero-padded decimal digits, value = a locale
// identifier) and "l2LCID.plist" (key = locale identifier, value = the LCID, a number or numeric string).
// Localized date patterns come from the main bundle's default string table under the keys "d-MMM-yyyy",
// "d-MMM", "MMM-yyyy", "yyyy", "MMMM", "MMM", "EEEE", "EEE" (and "y" in the Japanese edition), each key
// its own default.
#pragma once

#include "core/CellFormat.h"
#include "toolbox/cf/CFDate.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFLocale.h"
#include "toolbox/intl/DateFormatter.h"
#include "toolbox/intl/NumberFormatter.h"
#include "toolbox/menus/Menus.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A new formatter configured for a number format (the caller owns it).
std::unique_ptr<NumberFormatter> NumberFormatterFromFormat(CellFormat format, CFLocaleRef locale, FormatExtra extra);
// A new formatter for the date and time styles of a date format (the caller owns it).
std::unique_ptr<DateFormatter> DateFormatterFromFormat(CellFormat format, CFLocaleRef locale);

// The text of value in a number format (a new string the caller releases).
CFStringRef CreateStringForNumber(double value, CFLocaleRef locale, CellFormat format, FormatExtra extra);
// The same text as UTF-16, without the CFString.
std::u16string StringForNumber(double value, CFLocaleRef locale, CellFormat format, FormatExtra extra);
// The text StringForNumber gives value in the general format (format 0) as zero-ended UTF-8 in out (256
// bytes), where it is known without the locale's formatter (most numbers, in locales writing ASCII digits
// and no grouping); false otherwise, out unchanged.
bool GeneralNumberUTF8(double value, CFLocaleRef locale, FormatExtra extra, char* out);
// The text of value (seconds since 1904-01-01 local time) in a date format; possibly empty (a new string
// the caller releases). Empty too when the value is not a date of the years 1600 to 9999.
CFStringRef CreateStringForDateTime(double value, CFLocaleRef locale, CellFormat format);
std::u16string StringForDateTime(double value, CFLocaleRef locale, CellFormat format);

// Seconds since 1904-01-01 00:00:00 local time (whole seconds, any sign) and absolute times, over the
// years 1600 to 9999; false outside them. Inside 1904..2040 these agree with the 32-bit clock conversions.
bool LocalSecondsToAbsoluteTime(double seconds, CFAbsoluteTime* at);
bool AbsoluteTimeToLocalSeconds(CFAbsoluteTime at, double* seconds);

// The current locale for 0; otherwise the locale the LCID table names, or null when it names none.
// The caller releases the locale it gets.
CFLocaleRef CreateLocaleWithLCID(FormatExtra lcid);

// Loads the two bundle tables and builds the currency-code table. Once at start-up; again reloads.
void InitQVLocaleStuff();

// One currency of the format dialog's currency menu: its localized name and the LCID it stands for.
struct CurrencyMenuItem {
    std::string name;   // UTF-8
    FormatExtra lcid;
};
// The items AddCurrencyNamesToMenu appends after item 1 (the default currency, LCID 0), one per
// currency of the currency-code table, ordered by name; also rebuilds the name <-> LCID tables.
std::vector<CurrencyMenuItem> CurrencyMenuItems();
// The currency pop-up of the format dialog: item 1 (already in the menu, the default currency) gets the
// reference constant 0; then one item per currency (CurrencyMenuItems), its reference constant the LCID.
// Without the currency-code table nothing is appended.
void AddCurrencyNamesToMenu(MenuRef menu);

// The tables (null until InitQVLocaleStuff found them). Not retained for the caller.
CFDictionaryRef LCIDToLocaleTable();
CFDictionaryRef LocaleToLCIDTable();
CFDictionaryRef CurrencyCodeToLCIDTable();
CFDictionaryRef CurrencyNameToLCIDTable();
CFDictionaryRef LCIDToCurrencyNameTable();

// True when the bundle's localized "Language" (table "Localizable", default "English") is "Japanese".
bool IsJapaneseVersion();
