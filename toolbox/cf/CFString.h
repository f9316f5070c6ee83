// CFString.h - immutable and mutable Unicode strings: UTF-16 content made from and turned into bytes
// in the text encodings of toolbox/intl/TextEncoding.h, editing, search, comparison and formatting.
//
// Indexes and lengths count UTF-16 code units. CFStringEncoding values are the TextEncoding values
// (Mac Roman 0, Mac Japanese 1, UTF-8 0x08000100, ...). A call given a range outside the string, or a
// mutating call given an immutable string, does nothing (and returns the failure value when it has one).
#pragma once

#include "toolbox/cf/CFBase.h"
#include "toolbox/intl/TextEncoding.h"

#include <cstdarg>
#include <string>
#include <string_view>

using CFStringEncoding = UInt32;
using CFLocaleRef = const struct OpaqueCFLocale*;
using CFDictionaryRef = const struct OpaqueCFDictionary*;

enum : CFStringEncoding {
    kCFStringEncodingMacRoman = 0,
    kCFStringEncodingMacJapanese = 1,
    kCFStringEncodingDOSLatinUS = 0x0400,
    kCFStringEncodingDOSLatin1 = 0x0410,
    kCFStringEncodingWindowsLatin1 = 0x0500,
    kCFStringEncodingWindowsLatin2 = 0x0501,
    kCFStringEncodingWindowsCyrillic = 0x0502,
    kCFStringEncodingWindowsGreek = 0x0503,
    kCFStringEncodingWindowsLatin5 = 0x0504,
    kCFStringEncodingWindowsHebrew = 0x0505,
    kCFStringEncodingWindowsArabic = 0x0506,
    kCFStringEncodingWindowsBalticRim = 0x0507,
    kCFStringEncodingWindowsVietnamese = 0x0508,
    kCFStringEncodingISOLatin1 = 0x0201,
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingShiftJIS = 0x0A01,
    kCFStringEncodingUnicode = 0x0100,
    kCFStringEncodingUTF16 = 0x0100,
    kCFStringEncodingUTF16BE = 0x10000100,
    kCFStringEncodingUTF16LE = 0x14000100,
    kCFStringEncodingUTF8 = 0x08000100,
    kCFStringEncodingNonLossyASCII = 0x0BFF,
    kCFStringEncodingInvalidId = 0xFFFFFFFFu,
};

using CFStringCompareFlags = CFOptionFlags;
enum : CFStringCompareFlags {
    kCFCompareCaseInsensitive = 1,
    kCFCompareBackwards = 4,        // find only: search from the end
    kCFCompareAnchored = 8,         // find only: match at the start (or the end when backwards)
    kCFCompareNonliteral = 16,      // canonically equivalent forms compare equal
    kCFCompareLocalized = 32,       // the locale's collation order (current locale unless given)
    kCFCompareNumerically = 64,     // digit runs compare by value: "a2" < "a10"
    kCFCompareDiacriticInsensitive = 128,
    kCFCompareWidthInsensitive = 256,   // full-width and half-width forms compare equal
    kCFCompareForcedOrdering = 512,     // strings equal under the options still order by their text
};

// A constant string from a literal (UTF-8 in the source). Never freed; retain and release are no-ops.
CFStringRef CFStringMakeConstant(const char* text);
#define CFSTR(text) CFStringMakeConstant("" text "")

CFTypeID CFStringGetTypeID();

// Creation. Byte-taking calls fail (null) when the bytes are not valid in the encoding.
CFStringRef CFStringCreateWithPascalString(CFAllocatorRef alloc, ConstStr255Param text, CFStringEncoding encoding);
CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* text, CFStringEncoding encoding);
// isExternalRepresentation: a byte-order mark may lead and is not part of the text.
CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const UInt8* bytes, CFIndex length,
                                    CFStringEncoding encoding, Boolean isExternalRepresentation);
CFStringRef CFStringCreateWithCharacters(CFAllocatorRef alloc, const UniChar* chars, CFIndex length);
CFStringRef CFStringCreateCopy(CFAllocatorRef alloc, CFStringRef string);
CFStringRef CFStringCreateWithSubstring(CFAllocatorRef alloc, CFStringRef string, CFRange range);
// printf-style formatting; see CFStringFormat.cpp for the specifiers. formatOptions is ignored.
CFStringRef CFStringCreateWithFormat(CFAllocatorRef alloc, CFDictionaryRef formatOptions, CFStringRef format, ...);
CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef alloc, CFDictionaryRef formatOptions,
                                                 CFStringRef format, va_list args);
// maxLength 0 means unbounded; a bounded string refuses edits that would pass the bound.
CFMutableStringRef CFStringCreateMutable(CFAllocatorRef alloc, CFIndex maxLength);
CFMutableStringRef CFStringCreateMutableCopy(CFAllocatorRef alloc, CFIndex maxLength, CFStringRef string);

// Access.
CFIndex CFStringGetLength(CFStringRef string);
UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index);
void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer);
const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding);   // always null here
const UniChar* CFStringGetCharactersPtr(CFStringRef string);
// Into a length-prefixed buffer of bufferSize bytes (at most 256): false, buffer[0] = 0, when the text
// cannot be encoded or does not fit.
Boolean CFStringGetPascalString(CFStringRef string, StringPtr buffer, CFIndex bufferSize, CFStringEncoding encoding);
// Into a zero-terminated buffer of bufferSize bytes: false when the text cannot be encoded or its bytes
// and the terminator do not fit.
Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding);
// Encodes range; lossByte 0 stops at the first unencodable character, else replaces it. Never writes a
// partial character. buffer null: counts only. Returns the characters converted; usedBufLen receives the
// bytes (that would be) written.
CFIndex CFStringGetBytes(CFStringRef string, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                         Boolean isExternalRepresentation, UInt8* buffer, CFIndex maxBufLen, CFIndex* usedBufLen);
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
SInt32 CFStringGetIntValue(CFStringRef string);     // leading integer, 0 when none
double CFStringGetDoubleValue(CFStringRef string);  // leading number in C notation, 0 when none

// Encodings.
CFStringEncoding CFStringGetSystemEncoding();   // Mac Roman
CFStringEncoding CFStringGetSmallestEncoding(CFStringRef string);
CFStringEncoding CFStringGetFastestEncoding(CFStringRef string);
CFStringEncoding CFStringGetMostCompatibleMacStringEncoding(CFStringEncoding encoding);
Boolean CFStringIsEncodingAvailable(CFStringEncoding encoding);
// The encoding of a Windows code page number (437, 850, 1250 to 1258, 10000 Mac Roman, 65001 UTF-8 ...);
// kCFStringEncodingInvalidId for a code page these strings do not read.
CFStringEncoding CFStringConvertWindowsCodepageToEncoding(UInt32 codepage);

// Editing (mutable strings only).
void CFStringAppend(CFMutableStringRef string, CFStringRef appended);
void CFStringAppendCharacters(CFMutableStringRef string, const UniChar* chars, CFIndex length);
void CFStringAppendCString(CFMutableStringRef string, const char* text, CFStringEncoding encoding);
void CFStringAppendPascalString(CFMutableStringRef string, ConstStr255Param text, CFStringEncoding encoding);
void CFStringAppendFormat(CFMutableStringRef string, CFDictionaryRef formatOptions, CFStringRef format, ...);
void CFStringInsert(CFMutableStringRef string, CFIndex index, CFStringRef inserted);
void CFStringDelete(CFMutableStringRef string, CFRange range);
void CFStringReplace(CFMutableStringRef string, CFRange range, CFStringRef replacement);
void CFStringReplaceAll(CFMutableStringRef string, CFStringRef replacement);
void CFStringSetValue(CFMutableStringRef string, CFStringRef value);
// Removes leading and trailing Unicode white space and line ends.
void CFStringTrimWhitespace(CFMutableStringRef string);
void CFStringTrim(CFMutableStringRef string, CFStringRef trimString);
void CFStringUppercase(CFMutableStringRef string, CFLocaleRef locale);
void CFStringLowercase(CFMutableStringRef string, CFLocaleRef locale);
// Replaces every match of find inside range (options: case, width and diacritic insensitivity, anchored,
// backwards); returns the number replaced.
CFIndex CFStringFindAndReplace(CFMutableStringRef string, CFStringRef find, CFStringRef replacement, CFRange range,
                               CFStringCompareFlags options);

// Comparison and search.
CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags options);
CFComparisonResult CFStringCompareWithOptions(CFStringRef a, CFStringRef b, CFRange rangeOfA,
                                              CFStringCompareFlags options);
CFComparisonResult CFStringCompareWithOptionsAndLocale(CFStringRef a, CFStringRef b, CFRange rangeOfA,
                                                       CFStringCompareFlags options, CFLocaleRef locale);
CFRange CFStringFind(CFStringRef string, CFStringRef find, CFStringCompareFlags options);
Boolean CFStringFindWithOptions(CFStringRef string, CFStringRef find, CFRange range, CFStringCompareFlags options,
                                CFRange* result);
Boolean CFStringHasPrefix(CFStringRef string, CFStringRef prefix);
Boolean CFStringHasSuffix(CFStringRef string, CFStringRef suffix);

// Toolbox conveniences for C++ callers (not platform calls).
CFStringRef CFStringCreateWithUTF8(std::string_view text);   // null when not valid UTF-8
std::string CFStringToUTF8(CFStringRef string);              // "" for null
std::u16string CFStringToUTF16(CFStringRef string);
