// DateScan.cpp - StrData and the formatter caches it reads through.
#include "core/DateScan.h"

#include "core/LocaleFormatter.h"
#include "core/NumberFormat.h"
#include "toolbox/intl/Calendar.h"
#include "toolbox/intl/ScriptManager.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

constexpr int kTimeStyles = 7;
constexpr int kDateStyles = 15;

struct FormatterCaches {
    CFLocaleRef locale = nullptr;
    std::array<std::array<std::unique_ptr<DateFormatter>, kDateStyles>, kTimeStyles> dates;
    // For each formatter, the first (time style x 15 + date style) whose pattern is the same: formatters
    // of one pattern read every text alike, so one reading serves them all.
    std::array<std::array<int16_t, kDateStyles>, kTimeStyles> twin{};
    std::array<std::unique_ptr<NumberFormatter>, 4> numbers;   // decimal, scientific, percent, currency
    int32_t year = 0;   // the year the date formatters' default dates were set for
};

// The year now, in local time.
int32_t CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// The absolute time of local midnight starting a day (year, month, day).
CFAbsoluteTime LocalMidnight(int32_t year, unsigned month, unsigned day) {
    const double seconds = double(DaysFromCivil(year, month, day) - DaysFromCivil(1904, 1, 1)) * 86400.0;
    CFAbsoluteTime at = 0;
    LocalSecondsToAbsoluteTime(seconds, &at);
    return at;
}

FormatterCaches& Caches() {
    static FormatterCaches c;
    return c;
}

bool IsWhite(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xA0 || c == 0x2028; }

std::u16string Trimmed(std::u16string s, bool plusToo) {
    auto strip = [plusToo](char16_t c) { return IsWhite(c) || (plusToo && c == u'+'); };
    size_t b = 0, e = s.size();
    while (b < e && strip(s[b])) ++b;
    while (e > b && strip(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool JustANumberU(const std::u16string& s) {
    for (char16_t c : s) {
        if (!(c >= u'0' && c <= u'9') && c != u'+' && c != u',' && c != u'-' && c != u'.' && c != u'E' && c != u'e')
            return false;
    }
    return true;
}

bool SomeDigitsU(const std::u16string& s) {
    for (char16_t c : s)
        if (c >= u'0' && c <= u'9') return true;
    return false;
}

bool EqualIgnoringCase(const std::u16string& a, const std::u16string& b) {
    CFStringRef x = CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(a.data()), static_cast<CFIndex>(a.size()));
    CFStringRef y = CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(b.data()), static_cast<CFIndex>(b.size()));
    bool eq = CFStringCompare(x, y, kCFCompareCaseInsensitive | kCFCompareLocalized) == kCFCompareEqualTo;
    CFRelease(x);
    CFRelease(y);
    return eq;
}

// 2024-01-31, 2024-01-31 14:30 or 2024-01-31T14:30:05 (the year 1600 to 9999, the day in its month): the
// seconds since 1904 (local), the kind and the short date (with the short time) format. False for any other
// text.
bool ReadISODate(const std::u16string& text, double* value, int16_t* kind, CellFormat* format) {
    auto digits = [&](size_t at, size_t n, int32_t* out) {
        if (at + n > text.size()) return false;
        int32_t v = 0;
        for (size_t k = at; k < at + n; ++k) {
            if (text[k] < u'0' || text[k] > u'9') return false;
            v = v * 10 + (text[k] - u'0');
        }
        *out = v;
        return true;
    };
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(0, 4, &year) || text.size() < 10 || text[4] != u'-' || !digits(5, 2, &month) || text[7] != u'-' ||
        !digits(8, 2, &day))
        return false;
    bool timed = false;
    if (text.size() > 10) {
        if ((text[10] != u'T' && text[10] != u' ') || !digits(11, 2, &hour) || text.size() < 16 || text[13] != u':' ||
            !digits(14, 2, &minute))
            return false;
        if (text.size() > 16 && (text.size() != 19 || text[16] != u':' || !digits(17, 2, &second))) return false;
        timed = true;
    }
    static constexpr int kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (year < 1600 || month < 1 || month > 12 || day < 1 || day > kDaysIn[month - 1] + (month == 2 && leap) ||
        hour > 23 || minute > 59 || second > 59)
        return false;
    const double seconds = double(DaysFromCivil(year, unsigned(month), unsigned(day)) - DaysFromCivil(1904, 1, 1)) *
                               86400.0 + hour * 3600.0 + minute * 60.0 + second;
    if (seconds == 0) return false;   // the first instant of 1904, never a date read
    *value = seconds;
    *kind = timed ? kParsedDateTime : kParsedDate;
    *format = static_cast<CellFormat>(timed ? 0x9100 : 0x8100);   // short date (with the short time)
    return true;
}

// One pass over the date formatters. Accepted: *seconds set, true. lastRead: the range of the last
// formatter that read part of the text (length 0 when none did).
bool TryDateFormatters(const std::u16string& text, int* ti, int* tj, double* seconds, TextRange* lastRead) {
    FormatterCaches& c = Caches();
    const bool hasDigits = SomeDigitsU(text);
    // What each pattern read of this text, read once: formatters sharing a pattern take its reading.
    struct Reading {
        bool done = false, read = false;
        TextRange range{0, 0};
        CFAbsoluteTime at = 0;
    };
    std::array<Reading, kTimeStyles * kDateStyles> readings{};
    for (int i = 0; i < kTimeStyles; ++i) {
        for (int j = 0; j < kDateStyles; ++j) {
            if (j == kDateStyleYear) continue;
            const int16_t k = c.twin[static_cast<size_t>(i)][static_cast<size_t>(j)];
            const DateFormatter& f = *c.dates[static_cast<size_t>(k / kDateStyles)][static_cast<size_t>(k % kDateStyles)];
            Reading& r = readings[static_cast<size_t>(k)];
            if (!r.done) {
                r.done = true;
                r.range = TextRange{0, static_cast<int32_t>(text.size())};
                r.read = f.GetDate(text, &r.range, &r.at);
            }
            if (!r.read) continue;
            TextRange range = r.range;
            const CFAbsoluteTime at = r.at;
            *lastRead = range;
            if (range.location != 0 || range.length != static_cast<int32_t>(text.size())) continue;
            if (!(hasDigits || EqualIgnoringCase(f.StringFromDate(at), text))) continue;
            double s = 0;
            if (at == 0 || !AbsoluteTimeToLocalSeconds(at, &s) || s == 0) continue;
            *ti = i;
            *tj = j;
            *seconds = s;
            return true;
        }
    }
    return false;
}

}  // namespace

namespace {

// What a text leaves unsaid takes the default dates: a date without a year (a month name alone, a day and
// month) is of the current year, from its first day; a time alone is that time of the day the seconds count
// from, a time of day and no date.
void SetDefaultDates() {
    FormatterCaches& c = Caches();
    c.year = CurrentYear();
    const CFAbsoluteTime thisYear = LocalMidnight(c.year, 1, 1), timeOnly = LocalMidnight(1904, 1, 1);
    for (int i = 0; i < kTimeStyles; ++i)
        for (int j = 0; j < kDateStyles; ++j)
            if (DateFormatter* f = c.dates[static_cast<size_t>(i)][static_cast<size_t>(j)].get())
                f->SetDefaultDate(WhatWasItFromFormat(static_cast<uint8_t>(i * 16 + j)) == kParsedTime ? timeOnly
                                                                                                         : thisYear);
}

}  // namespace

void InitDateTimeFormattersArray() {
    FormatterCaches& c = Caches();
    for (int i = 0; i < kTimeStyles; ++i) {
        for (int j = 0; j < kDateStyles; ++j) {
            const CellFormat f = static_cast<CellFormat>((i * 16 + j) << 8);
            c.dates[static_cast<size_t>(i)][static_cast<size_t>(j)] = DateFormatterFromFormat(f, c.locale);
        }
    }
    SetDefaultDates();
    for (int k = 0; k < kTimeStyles * kDateStyles; ++k) {
        const std::u16string& pattern = c.dates[static_cast<size_t>(k / kDateStyles)][static_cast<size_t>(k % kDateStyles)]->Pattern();
        int16_t first = static_cast<int16_t>(k);
        // An empty pattern is the formatter's own default: not taken as the same as another.
        for (int e = 0; e < k && !pattern.empty(); ++e)
            if (c.dates[static_cast<size_t>(e / kDateStyles)][static_cast<size_t>(e % kDateStyles)]->Pattern() == pattern) {
                first = static_cast<int16_t>(e);
                break;
            }
        c.twin[static_cast<size_t>(k / kDateStyles)][static_cast<size_t>(k % kDateStyles)] = first;
    }
}

void InitFormattersArrays(CFLocaleRef locale) {
    FormatterCaches& c = Caches();
    if (locale == c.locale && c.numbers[0]) {
        if (c.year != CurrentYear()) SetDefaultDates();   // a new year began since: a month alone is of it
        return;
    }
    if (c.locale) CFRelease(c.locale);
    c.locale = locale;
    if (locale) CFRetain(locale);
    InitDateTimeFormattersArray();
    const NumberFormatterStyle styles[4] = {kNumberFormatterDecimalStyle, kNumberFormatterScientificStyle,
                                            kNumberFormatterPercentStyle, kNumberFormatterCurrencyStyle};
    for (size_t k = 0; k < 4; ++k) c.numbers[k] = std::make_unique<NumberFormatter>(locale, styles[k]);
}

bool JustANumber(CFStringRef text) { return JustANumberU(CFStringToUTF16(text)); }
bool SomeDigits(CFStringRef text) { return SomeDigitsU(CFStringToUTF16(text)); }

int16_t WhatWasItFromFormat(uint8_t styleByte) {
    int time = styleByte >> 4 & 7, date = styleByte & 15;
    if (time == 0 && date == 0) return kParsedDateTime;   // short date with medium time
    const bool hasTime = time != 0 && time != 7;
    const bool hasDate = date != 0 && date != 15;
    if (hasTime && hasDate) return kParsedDateTime;
    return hasDate ? kParsedDate : kParsedTime;
}

CellFormat NumberFormatFromNumberFormatter(const NumberFormatter& f) {
    switch (f.Style()) {
    case kNumberFormatterCurrencyStyle: return 0x010C;
    case kNumberFormatterPercentStyle: return 0x020C;
    case kNumberFormatterScientificStyle: return 0x030C;
    default: return 0x000C;
    }
}

int16_t WhatWasItFromNumberFormatter(const NumberFormatter& f) {
    switch (f.Style()) {
    case kNumberFormatterDecimalStyle:
    case kNumberFormatterCurrencyStyle: return kParsedNumber;
    case kNumberFormatterPercentStyle: return kParsedPercent;
    case kNumberFormatterScientificStyle: return kParsedScientific;
    default: return kParsedNone;
    }
}

bool FindDateInString(CFStringRef cfText, CFLocaleRef locale, double* value, int16_t* kind, CellFormat* format) {
    InitFormattersArrays(locale);
    std::u16string text = CFStringToUTF16(cfText);
    // A date written the international way (2024-01-31, perhaps with a time of day), which every locale's
    // users type: read before the rule that digits and hyphens alone are never a date.
    if (ReadISODate(Trimmed(text, false), value, kind, format)) return true;
    int ti = 0, tj = 0;
    double seconds = 0;
    bool accepted = false;
    for (int pass = 0; pass < 2 && !accepted; ++pass) {
        if (text.empty() || JustANumberU(text)) return false;
        TextRange read{0, 0};
        accepted = TryDateFormatters(text, &ti, &tj, &seconds, &read);
        if (accepted || pass == 1 || read.length <= 0 || read.length > 511) break;
        // Move the part read to the end: a date followed by a time becomes time then date, the order of
        // the combined patterns.
        std::u16string part = text.substr(static_cast<size_t>(read.location), static_cast<size_t>(read.length));
        std::u16string rest = text;
        rest.erase(static_cast<size_t>(read.location), static_cast<size_t>(read.length));
        text = Trimmed(rest + u" " + part, false);
    }
    if (!accepted) return false;
    const uint8_t styleByte = static_cast<uint8_t>(0x80 | (ti * 16 + tj));
    *value = seconds;
    *format = static_cast<CellFormat>(styleByte << 8);
    *kind = WhatWasItFromFormat(styleByte);
    return true;
}

bool FindNumberInString(CFStringRef cfText, CFLocaleRef locale, double* value, int16_t* kind, CellFormat* format) {
    InitFormattersArrays(locale);
    const std::u16string text = Trimmed(CFStringToUTF16(cfText), true);
    if (text.empty()) return false;
    // The decimal, percent and currency patterns have no exponent: a text with the exponent symbol is
    // left to the scientific formatter (the parser underneath would otherwise take it as decimal).
    const std::u16string exponent = Caches().numbers[1]->ExponentSymbol();
    const bool hasExponent = !exponent.empty() && text.find(exponent) != std::u16string::npos;
    for (const auto& f : Caches().numbers) {
        double v = 0;
        if (hasExponent && f->Style() != kNumberFormatterScientificStyle) continue;
        if (!f->NumberFromString(text, &v)) continue;
        *value = v;
        *format = NumberFormatFromNumberFormatter(*f);
        *kind = WhatWasItFromNumberFormatter(*f);
        return true;
    }
    return false;
}

namespace {

// What StrData made of texts read before: a column of a sheet repeats its names, labels and dates, and
// each reading tries a hundred date formatters. A reading depends on the text, the locale and the time
// zone alone, so the memory is dropped when either of those changes, and when it is full.
struct StrDataMemory {
    struct Reading {
        int16_t kind = 0;
        double value = 0;
        CellFormat format = 0;
    };
    CFLocaleRef locale = nullptr;
    std::string zone;
    int32_t year = 0;   // a month alone is read as of the current year
    std::unordered_map<std::string, Reading> readings;
    static constexpr size_t kMostKept = 16384;

    // The readings of this locale and zone, emptied when they are not the ones kept.
    void Use(CFLocaleRef current) {
        const char* tz = std::getenv("TZ");
        const std::string nowZone = tz ? tz : "";
        const int32_t nowYear = CurrentYear();
        if (current != locale || nowZone != zone || nowYear != year || readings.size() >= kMostKept) {
            readings.clear();
            if (locale) CFRelease(locale);
            locale = current;
            if (locale) CFRetain(locale);
            zone = nowZone;
            year = nowYear;
        }
    }
};

StrDataMemory& Memory() {
    static StrDataMemory memory;
    return memory;
}

}  // namespace

int16_t StrData(char* text) {
    CFLocaleRef locale = CFLocaleCopyCurrent();
    StrDataMemory& memory = Memory();
    memory.Use(locale);
    double value = 0;
    int16_t kind = 0;
    CellFormat format = 0;
    if (const auto seen = memory.readings.find(text); seen != memory.readings.end()) {
        kind = seen->second.kind;
        value = seen->second.value;
        format = seen->second.format;
    } else {
        CFStringRef s = CFStringCreateWithUTF8(text);
        if (!s) {
            CFRelease(locale);
            return 0;
        }
        CFMutableStringRef m = CFStringCreateMutableCopy(nullptr, 0, s);
        CFStringTrimWhitespace(m);
        if (!FindDateInString(m, locale, &value, &kind, &format) && !FindNumberInString(m, locale, &value, &kind, &format))
            kind = 0;
        CFRelease(m);
        CFRelease(s);
        memory.readings.emplace(text, StrDataMemory::Reading{kind, value, format});
    }
    CFRelease(locale);
    if (kind < 256) return 0;
    const int16_t f = static_cast<int16_t>(format);
    const uint32_t zero = 0;
    std::memcpy(text, &value, 8);
    std::memcpy(text + 10, &f, 2);
    std::memcpy(text + 12, &zero, 4);
    return kind;
}

// ---- token classes ----

Intl0Strings intl0Strings;

namespace {

void CopyTrimmed(char* dst, const char* src, size_t n, bool firstWord) {
    std::memcpy(dst, src, n);
    dst[n] = 0;
    if (firstWord) {
        if (char* sp = std::strchr(dst, ' ')) *sp = 0;
    }
    ConditionCString(dst);
}

void Upper(char* dst, const char* src) {
    for (; *src; ++src, ++dst) *dst = (*src >= 'a' && *src <= 'z') ? static_cast<char>(*src - 32) : *src;
    *dst = 0;
}

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

}  // namespace

OSErr StrDataInit() {
    intl0Strings = Intl0Strings{};
    if (Intl0Stuff && *Intl0Stuff) {
        const auto& r = *reinterpret_cast<const Intl0Rec*>(*Intl0Stuff);
        char cur[4];
        const char sym[3] = {r.currSym1, r.currSym2, r.currSym3};
        CopyTrimmed(cur, sym, 3, false);
        Upper(intl0Strings.currency, cur);
        CopyTrimmed(intl0Strings.morningOrig, r.mornStr, 4, false);
        Upper(intl0Strings.morning, intl0Strings.morningOrig);
        CopyTrimmed(intl0Strings.eveningOrig, r.eveStr, 4, false);
        Upper(intl0Strings.evening, intl0Strings.eveningOrig);
        CopyTrimmed(intl0Strings.suffixOrig, &r.time1Suff, 8, true);   // the eight suffix bytes lie together
        Upper(intl0Strings.suffix, intl0Strings.suffixOrig);
    }
    static DateCacheRecord cache;
    return InitDateCache(&cache);
}

bool CompIntl0ToToken(const char* token, int32_t len, const char* str) {
    if (len < 0 || static_cast<size_t>(len) != std::strlen(str)) return false;
    for (int32_t i = 0; i < len; ++i)
        if (UpperChar(token[i]) != str[i]) return false;
    return true;
}

int16_t Intl0Tokens(int16_t code, const char* token, int32_t len) {
    if (!Intl0Stuff || !*Intl0Stuff) return 0;
    const auto& r = *reinterpret_cast<const Intl0Rec*>(*Intl0Stuff);
    if (code == 209 && Intl0Version(r) == 2) return 3;
    const char thous = UpperChar(r.thousSep);
    if (code == 1 && thous == ' ') return 1;
    if (len > 4) return 0;
    if (len == 1) {
        const char c = UpperChar(token[0]);
        if (c == thous) return 1;
        if (c == UpperChar(r.timeSep)) return 2;
        if (c == UpperChar(r.listSep)) return 7;
    }
    if (intl0Strings.currency[0] && CompIntl0ToToken(token, len, intl0Strings.currency)) return 3;
    if (intl0Strings.morning[0] && CompIntl0ToToken(token, len, intl0Strings.morning)) return 4;
    if (intl0Strings.suffix[0] && CompIntl0ToToken(token, len, intl0Strings.suffix)) return 6;
    if (intl0Strings.evening[0] && CompIntl0ToToken(token, len, intl0Strings.evening)) return 5;
    return 0;
}

int16_t ReadNumber(const char* text, double* value) {
    char point = '.', currency = '$';
    if (Intl0Stuff && *Intl0Stuff) {
        const auto& r = *reinterpret_cast<const Intl0Rec*>(*Intl0Stuff);
        point = r.decimalPt;
        currency = r.currSym1;
    }
    if (currency && *text == currency) ++text;
    char buf[128];
    size_t n = 0;
    bool digits = false, hasPoint = false, hasExp = false, expDigits = false;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (n + 1 >= sizeof buf) return 0;
        if (c >= '0' && c <= '9') {
            digits = true;
            expDigits = hasExp;
            buf[n++] = c;
        } else if ((c == '+' || c == '-') && (p == text || p[-1] == 'e' || p[-1] == 'E')) {
            buf[n++] = c;
        } else if (c == point && !hasPoint && !hasExp) {
            hasPoint = true;
            buf[n++] = '.';
        } else if ((c == 'e' || c == 'E') && digits && !hasExp) {
            hasExp = true;
            buf[n++] = 'e';
        } else {
            return 0;
        }
    }
    if (!digits || (hasExp && !expDigits)) return 0;
    buf[n] = 0;
    *value = std::strtod(buf, nullptr);
    return hasExp ? 258 : hasPoint ? 257 : 256;
}
