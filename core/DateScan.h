// DateScan.h - reading a value from text: the locale's date formatters, then its number formatters.
// The first formatter that reads the whole text decides the value, its kind and a cell format that
// shows it the same way. The formatters are cached per locale object (compared by identity).
//
// Dates read are seconds since 1904-01-01 00:00:00 local time, over the years 1600 to 9999 (a date of
// exactly that instant, seconds 0, is never accepted).
#pragma once

#include "core/CellFormat.h"
#include "toolbox/cf/CFLocale.h"
#include "toolbox/cf/CFString.h"

#include <cstdint>

enum ParsedKind : int16_t {
    kParsedNone = 0,
    kParsedNumber = 257,
    kParsedScientific = 258,
    kParsedPercent = 259,
    kParsedDate = 260,
    kParsedTime = 261,
    kParsedDateTime = 262,
};

class NumberFormatter;

// text: a buffer of at least 16 bytes holding zero-terminated UTF-8. When read, bytes 0-7 become the
// value (double), bytes 10-11 the cell format (int16), bytes 12-15 zero, and the kind is returned;
// otherwise the buffer stays and 0 is returned.
int16_t StrData(char* text);

bool FindDateInString(CFStringRef text, CFLocaleRef locale, double* value, int16_t* kind, CellFormat* format);
bool FindNumberInString(CFStringRef text, CFLocaleRef locale, double* value, int16_t* kind, CellFormat* format);

void InitFormattersArrays(CFLocaleRef locale);
void InitDateTimeFormattersArray();

bool JustANumber(CFStringRef text);   // only digits and + , - . E e (true for empty)
bool SomeDigits(CFStringRef text);
int16_t WhatWasItFromFormat(uint8_t styleByte);
CellFormat NumberFormatFromNumberFormatter(const NumberFormatter& f);
int16_t WhatWasItFromNumberFormatter(const NumberFormatter& f);

// Locale strings for classifying scanner tokens, from Intl0Stuff (StrDataInit).
struct Intl0Strings {
    char currency[4];          // upper case
    char morning[5], morningOrig[5];
    char evening[5], eveningOrig[5];
    char suffix[9], suffixOrig[9];   // first word of the time suffix
};
extern Intl0Strings intl0Strings;
OSErr StrDataInit();   // the date cache's result

// True when the len bytes of a token, upper-cased (a-z only), equal str exactly.
bool CompIntl0ToToken(const char* token, int32_t len, const char* str);
// The class of a scanner token against the locale: 1 thousands separator, 2 time separator,
// 3 currency, 4 morning, 5 evening, 6 time suffix, 7 list separator, 0 none.
int16_t Intl0Tokens(int16_t code, const char* token, int32_t len);

// The plain number reader: digits, signs, at most one decimal point (the locale's) and one exponent
// marker (e or E), after an optional leading currency symbol. 256 for a whole number, 257 with a
// decimal point, 258 with an exponent, *value set; 0 when the text is not such a number.
int16_t ReadNumber(const char* text, double* value);
