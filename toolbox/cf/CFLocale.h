// CFLocale.h - locales over ICU: the current locale, locales by identifier, their values (currency code,
// separators, language and country codes) and display names of values such as currency codes.
//
// The current locale comes from LC_ALL, else LANG ("ja_JP.UTF-8" -> "ja_JP"; "C", "POSIX" or unset ->
// "en_US"). CFLocaleCopyCurrent hands out the same object for as long as that identifier stays the
// same, so callers may cache per-locale data and compare locales by identity.
#pragma once

#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFString.h"

#include <string>

CFTypeID CFLocaleGetTypeID();

// Keys of CFLocaleGetValue; the values are CFStrings (null when the locale has none).
extern const CFStringRef kCFLocaleIdentifier;
extern const CFStringRef kCFLocaleLanguageCode;
extern const CFStringRef kCFLocaleCountryCode;
extern const CFStringRef kCFLocaleCurrencyCode;     // ISO 4217, e.g. "USD"
extern const CFStringRef kCFLocaleCurrencySymbol;
extern const CFStringRef kCFLocaleDecimalSeparator;
extern const CFStringRef kCFLocaleGroupingSeparator;

CFLocaleRef CFLocaleCopyCurrent();
CFLocaleRef CFLocaleGetSystem();   // the root locale, identifier ""
// A locale for identifier ("en_US", "ja-JP" ...), canonicalized; null for a null or malformed identifier.
CFLocaleRef CFLocaleCreate(CFAllocatorRef alloc, CFStringRef identifier);
CFStringRef CFLocaleGetIdentifier(CFLocaleRef locale);
CFTypeRef CFLocaleGetValue(CFLocaleRef locale, CFStringRef key);
CFStringRef CFLocaleCreateCanonicalLocaleIdentifierFromString(CFAllocatorRef alloc, CFStringRef identifier);
// The name of value (of the kind key names: currency code, language code, country code, identifier)
// in displayLocale's language, e.g. "USD" -> "US Dollar"; null when there is none.
CFStringRef CFLocaleCopyDisplayNameForPropertyValue(CFLocaleRef displayLocale, CFStringRef key, CFStringRef value);

// The identifier the current locale would have now (toolbox helper, UTF-8).
std::string CurrentLocaleIdentifier();
