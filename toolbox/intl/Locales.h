// Locales.h - locale identifiers shared by the formatters, the collation calls and the script calls.
//
// Identifiers are ICU/POSIX style ("en_US", "de_DE", "ja_JP"). The current locale is the process's (from
// LC_ALL, LC_MESSAGES or LANG, as ICU reads them), except that the C/POSIX locale, which has no grouping,
// no currency and no month names, stands for US English as it does on the platform.
#pragma once

#include <string>
#include <string_view>

#include <unicode/locid.h>

// The identifier of the current locale, canonical ("en_US").
std::string CurrentLocaleIdentifier();

// The ICU locale of an identifier; "" is the current locale.
icu::Locale LocaleFromIdentifier(std::string_view identifier);

// UTF-16 text to and from ICU strings.
icu::UnicodeString ToICU(std::u16string_view text);
std::u16string FromICU(const icu::UnicodeString& text);
