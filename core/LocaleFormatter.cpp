// LocaleFormatter.cpp - CellFormat -> configured formatter -> text, and the date-value conversions.
#include "core/LocaleFormatter.h"

#include "framework/Utilities.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/intl/Calendar.h"
#include "toolbox/intl/TextEncoding.h"

#include <charconv>
#include <string>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <unordered_map>

namespace {

std::u16string U16(const char* ascii) {
    std::u16string s;
    while (*ascii) s.push_back(static_cast<char16_t>(*ascii++));
    return s;
}

bool IsScientificStyle(int style) {
    return style == kNumStyleScientific || style == kNumStyleScientific3 || style == kNumStyleScientificX10 ||
           style == kNumStyleScientific3X10;
}

// How a general decimal formatter writes: its minus sign and decimal separator, when it writes a number as
// those and ASCII digits alone (no grouping, no other digits); else plain is false.
struct PlainDecimalForm {
    bool plain = false;
    std::u16string minus, point;
    std::string minus8, point8;   // the same as UTF-8
};

// Values kept for one locale object at a time, by key: when another locale comes, or too many keys, the
// values made for the old ones go. The locale is retained while values are kept for it.
template <typename Key, typename Value>
class LocaleKeyed {
public:
    LocaleKeyed() = default;
    LocaleKeyed(const LocaleKeyed&) = delete;
    LocaleKeyed& operator=(const LocaleKeyed&) = delete;
    ~LocaleKeyed() {
        entries_.clear();
        if (locale_) CFRelease(locale_);
    }

    // The value of key for loc, default-made when it is new.
    Value& SlotFor(CFLocaleRef loc, Key key) {
        if (loc != locale_ || entries_.size() > 256) {
            entries_.clear();
            if (locale_) CFRelease(locale_);
            locale_ = loc;
            if (locale_) CFRetain(locale_);
        }
        return entries_[key];
    }

private:
    CFLocaleRef locale_ = nullptr;
    std::unordered_map<Key, Value> entries_;
};

// Formatters made for the number text, kept per locale object: making one is far dearer than using it.
struct NumberFormatterCache {
    struct Entry {
        std::unique_ptr<NumberFormatter> formatter;
        int8_t probed = 0;   // 1: form holds what the formatter was seen to write
        PlainDecimalForm form;
    };
    LocaleKeyed<uint64_t, Entry> entries;

    Entry& EntryOf(CFLocaleRef loc, CellFormat format, FormatExtra extra) {
        uint64_t key = (static_cast<uint64_t>(extra) << 16) | format;
        auto& slot = entries.SlotFor(loc, key);
        if (!slot.formatter) slot.formatter = NumberFormatterFromFormat(format, loc, extra);
        return slot;
    }
    const NumberFormatter& Get(CFLocaleRef loc, CellFormat format, FormatExtra extra) {
        return *EntryOf(loc, format, extra).formatter;
    }
    // The form of an entry's formatter, found from one number it writes.
    static const PlainDecimalForm& PlainForm(Entry& e) {
        if (!e.probed) {
            e.probed = 1;
            e.form.minus = e.formatter->MinusSign();
            e.form.point = e.formatter->DecimalSeparator();
            const std::u16string seen = e.formatter->StringFromNumber(-1234567.25);
            e.form.plain = !e.form.minus.empty() && !e.form.point.empty() &&
                           seen == e.form.minus + u"1234567" + e.form.point + u"25";
            e.form.minus8 = toolbox_intl::UTF8FromUTF16(e.form.minus);
            e.form.point8 = toolbox_intl::UTF8FromUTF16(e.form.point);
        }
        return e.form;
    }
};

// The digits of the text the general format's formatter (at most 24 places, no grouping, rounding half to
// even) writes for value, from the value's shortest decimal digits, which are the formatter's own, rounded
// as it rounds them: into digits (zero-ended, at most 17 digits) with *whole, the count before the point
// (zero or less: zeros after the point first). False for zero, what rounds to zero (the formatter signs
// it), and what is not finite.
bool PlainDecimalDigits(double value, char (&digits)[40], int* whole) {
    if (!std::isfinite(value) || value == 0) return false;
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    if (written.ec != std::errc{}) return false;
    // buffer: D[.DDD]e(+|-)XX
    int count = 0;
    const char* p = buffer;
    for (; p < written.ptr && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    if (p == written.ptr) return false;
    int exponent = 0;
    if (std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, exponent).ec != std::errc{}) return false;
    int before = exponent + 1;
    if (count - before > 24) {
        // Rounded half to even at the 24th place, on the decimal digits; a value that rounds to zero is
        // left to the formatter.
        const int keep = before + 24;
        if (keep <= 0) return false;
        const char next = digits[keep];
        bool rest = false;
        for (int k = keep + 1; k < count; ++k) rest = rest || digits[k] != '0';
        const bool up = next > '5' || (next == '5' && (rest || (digits[keep - 1] - '0') % 2 == 1));
        count = keep;
        if (up) {
            int k = keep - 1;
            while (k >= 0 && digits[k] == '9') digits[k--] = '0';
            if (k >= 0) {
                ++digits[k];
            } else {
                std::memmove(digits + 1, digits, static_cast<size_t>(count));
                digits[0] = '1';
                ++count;
                ++before;
            }
        }
        while (count > 1 && digits[count - 1] == '0' && count > before) --count;
        bool nonZero = false;
        for (int k = 0; k < count; ++k) nonZero = nonZero || digits[k] != '0';
        if (!nonZero) return false;
    }
    digits[count] = 0;
    *whole = before;
    return true;
}

// The general format's text laid out from its digits: the minus, the digits with the point among them or
// zeros before or after them.
template <typename Text>
void LayPlainDecimal(bool negative, const char* digits, int whole, const Text& minus, const Text& point, Text* out) {
    const int count = static_cast<int>(std::strlen(digits));
    out->clear();
    if (negative) *out += minus;
    if (whole <= 0) {
        out->push_back('0');
        *out += point;
        out->append(static_cast<size_t>(-whole), '0');
        out->append(digits, digits + count);
    } else if (whole >= count) {
        out->append(digits, digits + count);
        out->append(static_cast<size_t>(whole - count), '0');
    } else {
        out->append(digits, digits + whole);
        *out += point;
        out->append(digits + whole, digits + count);
    }
}

bool WritePlainDecimal(double value, const PlainDecimalForm& form, std::u16string* text) {
    char digits[40];
    int whole = 0;
    if (!form.plain || !PlainDecimalDigits(value, digits, &whole)) return false;
    LayPlainDecimal(value < 0, digits, whole, form.minus, form.point, text);
    return true;
}

// One cache a thread: a formatter writes with state of its own, so threads writing at once (the text of a
// large sheet) each use their own.
NumberFormatterCache& FormatterCache() {
    thread_local NumberFormatterCache cache;
    return cache;
}

// The date formatters of the formats written, built once each: building one reads the locale's patterns
// and costs a hundred times what writing a date with it does. A formatter depends on the format and the
// locale only.
struct DateFormatterCache {
    LocaleKeyed<uint16_t, std::unique_ptr<DateFormatter>> entries;

    const DateFormatter& Get(CFLocaleRef loc, CellFormat format) {
        auto& slot = entries.SlotFor(loc, static_cast<uint16_t>(format));
        if (!slot) slot = DateFormatterFromFormat(format, loc);
        return *slot;
    }
};

DateFormatterCache& DateCache() {
    thread_local DateFormatterCache cache;
    return cache;
}

// A general number is written from its 15 most significant digits, as many as every double holds
// faithfully: the binary noise of a computed value (0.6000000000000001, 1.9999999999999998) lies past
// them, and the formatter would otherwise write it. NaN, infinities and a value whose rounding leaves the
// double range are kept as they are.
double RoundToGeneralDigits(double value) {
    if (!std::isfinite(value) || value == 0) return value;
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    if (written.ec != std::errc{}) return value;
    double rounded = value;
    const auto read = std::from_chars(buf, written.ptr, rounded);
    return read.ec == std::errc{} && std::isfinite(rounded) ? rounded : value;
}

}  // namespace

std::unique_ptr<NumberFormatter> NumberFormatterFromFormat(CellFormat format, CFLocaleRef locale, FormatExtra extra) {
    const int style = FormatNumberStyle(format);
    const int digits = format & 0xFF;
    NumberFormatterStyle nsStyle = kNumberFormatterDecimalStyle;
    if (style == kNumStyleCurrency) nsStyle = kNumberFormatterCurrencyStyle;
    else if (style == kNumStylePercent) nsStyle = kNumberFormatterPercentStyle;
    else if (IsScientificStyle(style)) nsStyle = kNumberFormatterScientificStyle;
    auto f = std::make_unique<NumberFormatter>(locale, nsStyle);

    if (style == kNumStyleCurrency) {
        if (CFLocaleRef cur = CreateLocaleWithLCID(extra)) {
            auto code = static_cast<CFStringRef>(CFLocaleGetValue(cur, kCFLocaleCurrencyCode));
            if (code) f->SetCurrencyCode(CFStringToUTF16(code));
            CFRelease(cur);
        }
    }
    if (style != 0) {
        f->SetMinimumFractionDigits(digits);
        if (digits == 0) f->SetAlwaysShowsDecimalSeparator(false);
    }
    if (style == kNumStyleScientificX10 || style == kNumStyleScientific3X10) f->SetExponentSymbol(u"x10|+");
    if (style == kNumStyleScientific3 || style == kNumStyleScientific3X10) {
        f->SetMaximumIntegerDigits(3);
        f->SetMinimumIntegerDigits(1);
        f->SetMaximumFractionDigits(digits);
    } else if (style == kNumStyleScientific || style == kNumStyleScientificX10) {
        f->SetMaximumIntegerDigits(1);
        f->SetMinimumIntegerDigits(1);
        f->SetMaximumFractionDigits(digits);
    } else if (style != 0) {
        f->SetMaximumFractionDigits(digits);
    } else {
        f->SetMaximumFractionDigits(24);
    }
    f->SetGroupingSize(3);
    f->SetUsesGroupingSeparator((format & kFormatGroupingFlag) != 0);
    return f;
}

std::u16string StringForNumber(double value, CFLocaleRef locale, CellFormat format, FormatExtra extra) {
    const bool general = (format & kFormatGeneralBit) != 0;
    if (general) format = 0;
    const int style = FormatNumberStyle(format);
    NumberFormatterCache& cache = FormatterCache();
    NumberFormatterCache::Entry& entry = cache.EntryOf(locale, format, extra);
    const NumberFormatter* f = entry.formatter.get();
    if (style == kNumStyleGeneral) value = RoundToGeneralDigits(value);
    std::u16string text;
    // The general format's numbers, most of any sheet, are written without the formatter where its text is
    // known: the formatter takes microseconds a number.
    if (format != 0 || !WritePlainDecimal(value, NumberFormatterCache::PlainForm(entry), &text))
        text = f->StringFromNumber(value);
    if (general && text.size() > 6) {
        f = &cache.Get(locale, kFormatGeneralLong, extra);
        text = f->StringFromNumber(value);
    }
    const std::u16string minus = f->MinusSign();
    if ((format & kFormatParensFlag) && !minus.empty() && text.compare(0, minus.size(), minus) == 0) {
        text.replace(0, minus.size(), u"(");
        text.push_back(u')');
    } else if (!(format & kFormatParensFlag) && !text.empty() && text[0] == u'(') {
        text.replace(0, 1, minus);
        auto close = text.find(u')');
        if (close != std::u16string::npos) text.erase(close, 1);
    }
    if (IsScientificStyle(style)) {
        const std::u16string sym = f->ExponentSymbol();
        auto at = sym.empty() ? std::u16string::npos : text.find(sym);
        if (at != std::u16string::npos) {
            size_t p = at + sym.size();
            const std::u16string plus = f->PlusSign();
            bool signed_ = (!plus.empty() && text.compare(p, plus.size(), plus) == 0) ||
                           (!minus.empty() && text.compare(p, minus.size(), minus) == 0);
            if (!signed_) text.insert(p, plus.empty() ? u"+" : plus);
        }
    }
    return text;
}

bool GeneralNumberUTF8(double value, CFLocaleRef locale, FormatExtra extra, char* out) {
    NumberFormatterCache::Entry& entry = FormatterCache().EntryOf(locale, 0, extra);
    const PlainDecimalForm& form = NumberFormatterCache::PlainForm(entry);
    if (!form.plain) return false;
    char digits[40];
    int whole = 0;
    size_t count = 0;
    const double size = std::fabs(value);
    if (size >= DBL_MIN && size < 1e308) {
        // A normal double rounded to 15 significant digits reads back as a double whose shortest digits
        // are those 15 without their trailing zeros (every decimal of 15 digits survives the round trip), so
        // one conversion gives what the rounding and the shortest digits give; where the 24th place cuts
        // them, the long way below rounds there.
        char buffer[40];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, size, std::chars_format::scientific, 14);
        int exponent = 0;
        if (written.ec == std::errc{} && written.ptr - buffer > 17 && buffer[16] == 'e' &&
            std::from_chars(buffer + (buffer[17] == '+' ? 18 : 17), written.ptr, exponent).ec == std::errc{}) {
            digits[0] = buffer[0];
            std::memcpy(digits + 1, buffer + 2, 14);
            count = 15;
            while (count > 1 && digits[count - 1] == '0') --count;
            whole = exponent + 1;
            if (static_cast<int>(count) - whole <= 24) digits[count] = 0;
            else count = 0;
        }
    }
    if (count == 0) {
        value = RoundToGeneralDigits(value);
        if (!PlainDecimalDigits(value, digits, &whole)) return false;
        count = std::strlen(digits);
    }
    const size_t zeros = whole <= 0 ? static_cast<size_t>(1 - whole) : whole > static_cast<int>(count) ? static_cast<size_t>(whole) - count : 0;
    if ((value < 0 ? form.minus8.size() : 0) + form.point8.size() + count + zeros >= 256) return false;
    std::string text;
    LayPlainDecimal(value < 0, digits, whole, form.minus8, form.point8, &text);
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

CFStringRef CreateStringForNumber(double value, CFLocaleRef locale, CellFormat format, FormatExtra extra) {
    std::u16string text = StringForNumber(value, locale, format, extra);
    return CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(text.data()),
                                        static_cast<CFIndex>(text.size()));
}

// ---- date formatter ----

namespace {

std::u16string LocalizedPattern(const char* key, const char* fallback) {
    CFStringRef k = CFStringCreateWithUTF8(key);
    CFStringRef d = CFStringCreateWithUTF8(fallback);
    CFStringRef s = CFBundleCopyLocalizedString(CFBundleGetMainBundle(), k, d, nullptr);
    std::u16string out = s ? CFStringToUTF16(s) : U16(fallback);
    if (s) CFRelease(s);
    CFRelease(k);
    CFRelease(d);
    return out;
}

void Trim(std::u16string& s) {
    auto isSpace = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xA0; };
    while (!s.empty() && isSpace(s.back())) s.pop_back();
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    s.erase(0, i);
}

// Replaces every from by to, outside quoted literals ('...').
void MapPatternLetters(std::u16string& p, char16_t from, char16_t to) {
    bool quoted = false;
    for (auto& c : p) {
        if (c == u'\'') quoted = !quoted;
        else if (!quoted && c == from) c = to;
    }
}

void DeletePatternLetter(std::u16string& p, char16_t letter) {
    std::u16string out;
    bool quoted = false;
    for (char16_t c : p) {
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == letter) continue;
        out.push_back(c);
    }
    p = out;
}

// Removes one letter from the first occurrence (case-insensitive) of four.
void ShortenFirst(std::u16string& p, char16_t letter) {
    char16_t lower = letter | 0x20;
    for (size_t i = 0; i + 4 <= p.size(); ++i) {
        bool run = true;
        for (size_t k = 0; k < 4; ++k) run = run && (p[i + k] | 0x20) == lower;
        if (run) {
            p.erase(i, 1);
            return;
        }
    }
}

std::u16string TimePattern(DateFormatter& f, int timeStyle) {
    std::u16string p;
    switch (timeStyle) {
    case 1: case 2: case 3: case 4:
        f.SetTimeStyle(timeStyle == 1 || timeStyle == 3 ? kDateFormatterShortStyle : kDateFormatterMediumStyle);
        p = f.Pattern();
        if (timeStyle <= 2) {
            MapPatternLetters(p, u'H', u'h');
            MapPatternLetters(p, u'k', u'K');
        } else {
            MapPatternLetters(p, u'h', u'H');
            MapPatternLetters(p, u'K', u'k');
            DeletePatternLetter(p, u'a');
        }
        Trim(p);
        break;
    case 5:
        p = u"mm:ss";
        break;
    case 6:
        f.SetTimeStyle(kDateFormatterMediumStyle);
        p = f.Pattern();
        break;
    default:
        break;
    }
    return p;
}

std::u16string DatePattern(DateFormatter& f, int dateStyle) {
    static const char* const kKeys[] = {"d-MMM-yyyy", "d-MMM", "MMM-yyyy", "yyyy", "MMMM", "MMM", "EEEE", "EEE"};
    auto styled = [&f](DateFormatterStyle s) {
        f.SetDateStyle(s);
        std::u16string p = f.Pattern();
        f.SetDateStyle(kDateFormatterNoStyle);
        return p;
    };
    switch (dateStyle) {
    case 1: case 14: return styled(kDateFormatterShortStyle);
    case 2: return styled(kDateFormatterLongStyle);
    case 3: return styled(kDateFormatterFullStyle);
    case 4: return styled(kDateFormatterMediumStyle);
    case 5: {
        if (IsKanjiVersion()) return LocalizedPattern("y", "yyyy/MM/dd EEEE");
        std::u16string p = styled(kDateFormatterFullStyle);
        ShortenFirst(p, u'M');
        ShortenFirst(p, u'E');
        return p;
    }
    default:
        if (dateStyle >= 6 && dateStyle <= 13) return LocalizedPattern(kKeys[dateStyle - 6], kKeys[dateStyle - 6]);
        return {};
    }
}

}  // namespace

std::unique_ptr<DateFormatter> DateFormatterFromFormat(CellFormat format, CFLocaleRef locale) {
    auto f = std::make_unique<DateFormatter>(locale);
    int dateStyle = FormatDateStyle(format);
    int timeStyle = FormatTimeStyle(format);
    if (dateStyle == 0 && timeStyle == 0) {
        dateStyle = 14;
        timeStyle = 6;
    }
    std::u16string pattern = TimePattern(*f, timeStyle);
    f->SetTimeStyle(kDateFormatterNoStyle);
    f->SetDateStyle(kDateFormatterNoStyle);
    std::u16string date = DatePattern(*f, dateStyle);
    if (!pattern.empty() && !date.empty()) pattern += u" ";
    pattern += date;
    if (!pattern.empty()) f->SetPattern(pattern);
    return f;
}

// ---- date values ----

namespace {

// The calendar is Gregorian throughout: dates before its adoption (1582) would show in another calendar.
constexpr double kMinSeconds = -9593251200.0;    // 1600-01-01 00:00:00, seconds from 1904-01-01
constexpr double kMaxSeconds = 255485145599.0;   // 9999-12-31 23:59:59

}  // namespace

bool LocalSecondsToAbsoluteTime(double seconds, CFAbsoluteTime* at) {
    if (!std::isfinite(seconds) || seconds < kMinSeconds || seconds > kMaxSeconds) return false;
    const int64_t s = static_cast<int64_t>(seconds);   // toward zero
    if (s >= 0 && s <= 0xFFFFFFFFLL) return UCConvertSecondsToCFAbsoluteTime(static_cast<UInt32>(s), at) == 0;
    const int64_t t = LocalWallSecondsToUnix(s + kDays1904 * 86400);
    *at = static_cast<double>(t) - kCFAbsoluteTimeIntervalSince1970;
    return true;
}

bool AbsoluteTimeToLocalSeconds(CFAbsoluteTime at, double* seconds) {
    if (!std::isfinite(at)) return false;
    UInt32 s32 = 0;
    if (UCConvertCFAbsoluteTimeToSeconds(at, &s32) == 0) {
        *seconds = s32;
        return true;
    }
    const double unix = std::floor(at + kCFAbsoluteTimeIntervalSince1970);
    if (unix < -11676096000.0 - 86400.0 || unix > 253402300799.0 + 86400.0) return false;
    const time_t t = static_cast<time_t>(unix);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return false;
    const int64_t days = DaysFromCivil(tm.tm_year + 1900LL, tm.tm_mon + 1, tm.tm_mday) - kDays1904;
    const double s = static_cast<double>(days) * 86400.0 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    if (s < kMinSeconds || s > kMaxSeconds) return false;
    *seconds = s;
    return true;
}

std::u16string StringForDateTime(double value, CFLocaleRef locale, CellFormat format) {
    CFAbsoluteTime at = 0;
    if (!LocalSecondsToAbsoluteTime(value, &at)) return {};
    return DateCache().Get(locale, format).StringFromDate(at);
}

CFStringRef CreateStringForDateTime(double value, CFLocaleRef locale, CellFormat format) {
    std::u16string text = StringForDateTime(value, locale, format);
    return CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(text.data()),
                                        static_cast<CFIndex>(text.size()));
}
