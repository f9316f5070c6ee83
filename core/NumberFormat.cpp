// NumberFormat.cpp - NewFormatANumber, the general number writer and the number-parts strings.
#include "core/NumberFormat.h"

#include "core/LocaleFormatter.h"
#include "toolbox/cf/CFLocale.h"
#include "toolbox/intl/TextEncoding.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// Turns doubles into display text along two separate paths. NewFormatANumber picks a date or
// number writer by the cell format, works in UTF-16 and converts to UTF-8 at the end.
// GetGeneralString needs no locale object: Num2Dec makes a decimal record, RoundGeneral and
// UnPadGeneral shorten it in place, and GetIGeneral or GetEGeneral writes it out. Those two append
// to out, so it must already be terminated, and they take the decimal point from the number parts.
// The two Condition functions trim strings in place.
OSErr NewFormatANumber(const double* value, char* out, CellFormat format, FormatExtra extra, CFStringRef* outString) {
    if (outString) *outString = nullptr;
    CFLocaleRef locale = CFLocaleCopyCurrent();
    // The general format's plain numbers, most of any sheet, go straight to UTF-8.
    if (format == 0 && !outString && GeneralNumberUTF8(*value, locale, extra, out)) {
        CFRelease(locale);
        return 0;
    }
    std::u16string text;
    if (IsDateFormat(format)) text = StringForDateTime(*value, locale, format);
    else text = StringForNumber(*value, locale, format, extra);
    // An empty text is how either writer reports failure, so this one test covers dates and
    // numbers alike.
    if (text.empty()) text = StringForNumber(*value, locale, kFormatFallback, extra);
    if (text.empty()) text = u"NAN";

    std::string utf8 = toolbox_intl::UTF8FromUTF16(text);
    if (utf8.size() >= 256) {
        // A text that does not fit (300 digits of 1e300) is shown in the long general form instead of
        // leaving the cell blank.
        text = StringForNumber(*value, locale, kFormatGeneralLong, 0);
        utf8 = toolbox_intl::UTF8FromUTF16(text);
    }
    // The size is tested again because the long general form may have replaced the text; 255 bytes
    // and the terminator just fill out.
    if (utf8.size() < 256) std::memcpy(out, utf8.c_str(), utf8.size() + 1);
    else out[0] = 0;
    CFRelease(locale);
    if (outString) {
        *outString = CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(text.data()),
                                                  static_cast<CFIndex>(text.size()));
    }
    return 0;
}

// ---- the general writer ----

void Num2Dec(double x, int digits, DecimalRecord* d) {
    *d = DecimalRecord{};
    d->sgn = std::signbit(x) ? 1 : 0;
    if (std::isnan(x)) {
        d->length = 1;
        d->text[0] = 'N';
        return;
    }
    if (std::isinf(x)) {
        d->length = 1;
        d->text[0] = 'I';
        return;
    }
    if (x == 0) {
        d->length = 1;
        d->text[0] = '0';
        return;
    }
    if (digits < 1) digits = 1;
    // With at most 36 digits, the last byte of text stays the zero terminator set by the reset
    // above.
    if (digits > 36) digits = 36;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(x));
    // buf: D.DDDDe[+-]XX
    int n = 0;
    const char* p = buf;
    // Keeping only digits skips the decimal point, whatever character the C locale prints for it.
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d->text[n++] = *p;
    }
    const int e10 = *p == 'e' ? std::atoi(p + 1) : 0;
    d->length = static_cast<uint8_t>(n);
    // The digits count as one integer, so the n - 1 digits after the point come off the exponent:
    // 1234.5 at 15 digits prints as 1.23450000000000e+03 and gives exp 3 - 14 = -11.
    d->exp = static_cast<int16_t>(e10 - (n - 1));
}

// Rounds half up on the first dropped digit alone. GetGeneralString asks for 15 digits, so its
// records pass through unchanged.
void RoundGeneral(DecimalRecord* d) {
    constexpr int kMax = 18;
    if (d->length <= kMax) return;
    const int dropped = d->length - kMax;
    bool carry = d->text[kMax] >= '5';
    d->length = kMax;
    d->exp = static_cast<int16_t>(d->exp + dropped);
    // A 9 becomes 0 and hands the carry to the left; the first other digit absorbs it and ends the
    // loop.
    for (int i = kMax - 1; carry && i >= 0; --i) {
        if (d->text[i] == '9') {
            d->text[i] = '0';
        } else {
            ++d->text[i];
            carry = false;
        }
    }
    if (carry) {   // every digit was 9: the number becomes 1 followed by kMax zeros
        d->text[0] = '1';
        d->length = 1;
        d->exp = static_cast<int16_t>(d->exp + kMax);
    }
    d->text[d->length] = 0;
}

int16_t UnPadGeneral(DecimalRecord* d) {
    int n = d->length;
    while (n > 0 && d->text[n - 1] == '0') --n;
    if (n == 0) {
        d->length = 1;
        d->text[0] = '0';
        d->text[1] = 0;
        d->exp = 0;
        return 1;
    }
    // Each zero removed raises exp by one, which keeps the value: 123450000000000 with exp -11
    // becomes 12345 with exp -1.
    d->exp = static_cast<int16_t>(d->exp + (d->length - n));
    d->length = static_cast<uint8_t>(n);
    d->text[n] = 0;
    return 0;
}

OSErr GetIGeneral(char* out, const DecimalRecord* d) {
    char point[3];
    NPartsString(point, kNPartsDecimalPoint);
    const int n = d->length;
    // e is the number of digits before the point: 12345 with exp -1 gives 4 and 1234.5, 123 with
    // exp -5 gives -2 and 0.00123, 12 with exp 2 gives 4 and 1200.
    const int e = d->exp + n;
    char* o = out + std::strlen(out);
    if (e <= 0) {
        *o++ = '0';
        for (const char* p = point; *p; ++p) *o++ = *p;
        for (int i = 0; i < -e; ++i) *o++ = '0';
        std::memcpy(o, d->text, static_cast<size_t>(n));
        o += n;
    } else if (e < n) {
        std::memcpy(o, d->text, static_cast<size_t>(e));
        o += e;
        for (const char* p = point; *p; ++p) *o++ = *p;
        std::memcpy(o, d->text + e, static_cast<size_t>(n - e));
        o += n - e;
    } else {
        std::memcpy(o, d->text, static_cast<size_t>(n));
        o += n;
        for (int i = 0; i < e - n; ++i) *o++ = '0';
    }
    *o = 0;
    return 0;
}

OSErr GetEGeneral(char* out, const DecimalRecord* d) {
    const int n = d->length;
    // The exponent with one digit before the point: 15 with exp -11 gives -10.
    const int e = d->exp + n - 1;
    char* o = out + std::strlen(out);
    *o++ = d->text[0];
    if (n > 1) {
        char point[3];
        NPartsString(point, kNPartsDecimalPoint);
        for (const char* p = point; *p; ++p) *o++ = *p;
        std::memcpy(o, d->text + 1, static_cast<size_t>(n - 1));
        o += n - 1;
    }
    *o = 0;
    char marker[24];
    NPartsEString(marker, e < 0 ? -1 : 1);
    std::strcat(out, marker);
    char digits[8];
    // The marker already carries the sign, so only the magnitude is written; without pad the width
    // has no effect.
    GetNumberString(digits, static_cast<int16_t>(e < 0 ? -e : e), 4, false);
    std::strcat(out, digits);
    return 0;
}

OSErr GetGeneralString(char* out, const double* value) {
    DecimalRecord d;
    Num2Dec(*value, 15, &d);
    out[0] = 0;
    if (d.text[0] == 'N') {
        std::strcpy(out, "NAN");
        return 0;
    }
    if (!(d.text[0] == 'I')) {
        RoundGeneral(&d);
        // Zero returns before the sign is written, so negative zero also shows as a plain 0.
        if (UnPadGeneral(&d)) {
            std::strcpy(out, "0");
            return 0;
        }
    }
    if (d.sgn) NPartsString(out, kNPartsMinus);
    if (d.text[0] == 'I') {
        std::strcat(out, "INF");
        return 0;
    }
    const int e = d.exp + d.length;
    // Here e is the point position, one more than the scientific exponent: 1e-7 (e = -6) and 1e23
    // (e = 24) stay plain, while 1e-8 and 1e24 get an exponent.
    return e < -6 || e > 24 ? GetEGeneral(out, &d) : GetIGeneral(out, &d);
}

OSErr GetNumberString(char* out, int16_t n, int16_t width, bool pad) {
    // Widening to int before negating keeps -32768 from overflowing.
    unsigned magnitude = static_cast<unsigned>(n < 0 ? -static_cast<int>(n) : n);
    char digits[8];
    int len = std::snprintf(digits, sizeof digits, "%u", magnitude);
    if (pad) {
        if (width > 4 || len > width) {
            out[0] = 0;
            return kErrNumberTooWide;
        }
        int zeros = width - len;
        std::memset(out, '0', static_cast<size_t>(zeros));
        std::memcpy(out + zeros, digits, static_cast<size_t>(len) + 1);
        return 0;
    }
    std::memcpy(out, digits, static_cast<size_t>(len) + 1);
    return 0;
}

// ---- trimming ----

OSErr ConditionPString(unsigned char* s) {
    const size_t len = s[0];
    // The text moves down over its length byte, which frees exactly the byte the terminator needs.
    std::memmove(s, s + 1, len);
    s[len] = 0;
    return ConditionCString(reinterpret_cast<char*>(s));
}

OSErr ConditionCString(char* s) {
    size_t len = std::strlen(s);
    while (len > 0 && static_cast<unsigned char>(s[len - 1]) <= 32) --len;
    s[len] = 0;
    size_t lead = 0;
    while (s[lead] == ' ') ++lead;
    // The count includes the terminator. Only blanks are removed in front, so a leading tab stays,
    // although a trailing one is cut.
    if (lead) std::memmove(s, s + lead, len - lead + 1);
    return 0;
}
