// Locales.h - locale identifiers shared by the formatters, the collation calls and the script calls.
//
// Identifiers are ICU/POSIX style ("en_US", "de_DE", "ja_JP"). The current locale is Core Foundation's
// (CurrentLocaleIdentifier, toolbox/cf/CFLocale.h), so formatters and CFLocaleCopyCurrent agree.
#pragma once

#include "toolbox/cf/CFLocale.h"

#include <string>
#include <string_view>

#include <unicode/locid.h>

// The ICU locale of an identifier; "" is the current locale.
icu::Locale LocaleFromIdentifier(std::string_view identifier);

// UTF-16 text to and from ICU strings.
icu::UnicodeString ToICU(std::u16string_view text);
std::u16string FromICU(const icu::UnicodeString& text);
