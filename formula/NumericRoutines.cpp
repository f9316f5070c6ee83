// NumericRoutines.cpp - the classification of special doubles.
#include "formula/NumericRoutines.h"

#include "core/DateScan.h"
#include "core/NumberFormat.h"
#include "formula/DateRoutines.h"
#include "framework/InputUtilities.h"
#include "toolbox/events/Events.h"
#include "toolbox/intl/ScriptManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

int16_t NaNCheck(double value)
{
    if (std::isnan(value))
        return kNaNCheckNaN;
    if (std::isinf(value))
        return value > 0 ? kNaNCheckPlusInfinity : kNaNCheckMinusInfinity;
    return kNaNCheckFinite;
}

int16_t PNaNCheck(const double* value)
{
    return NaNCheck(*value);
}

int16_t str2ext(char* text, double* value)
{
    // Reads a number from the start of the text and returns how many characters follow it, 0 when
    // the text was used up and -1 when there is no number: "12.5abc" gives 12.5 and 3. Leading
    // blanks are not skipped, so " 5" gives -1.
    char point = '.';
    if (Intl0Stuff && *Intl0Stuff)
        point = reinterpret_cast<const Intl0Rec*>(*Intl0Stuff)->decimalPt;
    if (point != '.' && point != 0) {
        // The first locale decimal sign is replaced in the caller's own buffer, so "3,14" stays
        // "3.14" after the call.
        if (char* at = std::strchr(text, point))
            *at = '.';
    }
    const size_t length = std::strlen(text);
    auto digit = [&](size_t k) { return k < length && text[k] >= '0' && text[k] <= '9'; };
    size_t i = 0;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers while
    // "+" and "." are not.
    size_t digits = 0;
    while (digit(i)) { ++i; ++digits; }
    if (i < length && text[i] == '.') {
        ++i;
        while (digit(i)) { ++i; ++digits; }
    }
    if (digits == 0) {
        *value = std::nan("");
        return -1;
    }
    // The exponent belongs to the number only when it has a digit. "2e+" is therefore read as 2
    // with two characters left over.
    size_t end = i;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        size_t k = i + 1;
        if (k < length && (text[k] == '+' || text[k] == '-'))
            ++k;
        if (digit(k)) {
            while (digit(k))
                ++k;
            end = k;
        }
    }
    // from_chars takes no leading "+" and no bare trailing "."; give it the plain form.
    std::string number(text, end);
    if (number[0] == '+')
        number.erase(0, 1);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    // On this error from_chars leaves v as it was, so the result is chosen from the text: 1e-400
    // becomes 0 and -1e400 minus infinity.
    if (ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: infinity for huge magnitudes, zero for tiny ones.
        const size_t e = number.find_first_of("eE");
        const bool tiny = e != std::string::npos && number.find('-', e) != std::string::npos;
        v = tiny ? 0.0 : HUGE_VAL;
        if (number[0] == '-')
            v = -v;
    } else if (ec != std::errc() || ptr != number.data() + number.size()) {
        *value = std::nan("");
        return -1;
    }
    *value = v;
    const size_t rest = length - end;
    // The cap keeps a very long remainder from turning negative in 16 bits, where it could pass
    // for the failure code.
    return static_cast<int16_t>(rest > 0x7FFF ? 0x7FFF : rest);
}

int16_t str2short(char* text, int16_t* value)
{
    double v;
    const int16_t r = str2ext(text, &v);
    // Text after the number fails as well, and value is left untouched on every nonzero return.
    if (r != 0)
        return r;
    // The range is symmetric, so -32768 is refused. The test precedes the truncation: 32767.5
    // fails, while 12.9 becomes 12 and -12.9 becomes -12.
    if (v > 32767 || v < -32767)
        return 1;
    *value = static_cast<int16_t>(std::trunc(v));
    return 0;
}

namespace {

int16_t CompareBytes(const char* a, int32_t aLength, const char* b, int32_t bLength)
{
    // The length is capped before the cast, since a larger one could turn negative; bytes past
    // 32,767 take no part in the comparison.
    const int16_t aLen = static_cast<int16_t>(aLength > 0x7FFF ? 0x7FFF : aLength);
    const int16_t bLen = static_cast<int16_t>(bLength > 0x7FFF ? 0x7FFF : bLength);
    if (IdenticalText(a, b, aLen, bLen, nullptr) == 0)
        return 0;
    const int16_t order = CompareText(a, b, aLen, bLen, nullptr);
    if (order != 0)
        return order < 0 ? -1 : 1;
    // Not identical yet equal in the sort order: fall back to the bytes, so "not identical" never reads 0.
    const int c = std::memcmp(a, b, static_cast<size_t>(std::min(aLen, bLen)));
    if (c != 0)
        return c < 0 ? -1 : 1;
    // One text is the start of the other here, and the shorter goes first: "ab" before "abc".
    return aLen < bLen ? -1 : 1;
}

}  // namespace

int16_t CIntcmp(const char* a, const char* b)
{
    return CompareBytes(a, static_cast<int32_t>(std::strlen(a)), b, static_cast<int32_t>(std::strlen(b)));
}

int16_t PIntcmp(const unsigned char* a, const unsigned char* b)
{
    // Byte 0 of a Pascal string is its length and the text starts at byte 1.
    return CompareBytes(reinterpret_cast<const char*>(a + 1), a[0], reinterpret_cast<const char*>(b + 1), b[0]);
}

double CSC(double x) { return 1 / std::sin(x); }
double SEC(double x) { return 1 / std::cos(x); }
double COT(double x) { return 1 / std::tan(x); }
double ACSC(double x) { return std::asin(1 / x); }
double ASEC(double x) { return std::acos(1 / x); }
// Subtracting from pi/2 keeps the result between 0 and pi and continuous through x = 0; atan(1 /
// x) would jump there.
double ACOT(double x) { return 1.57079632679489661923 - std::atan(x); }
double CSCH(double x) { return 1 / std::sinh(x); }
double SECH(double x) { return 1 / std::cosh(x); }
double COTH(double x) { return 1 / std::tanh(x); }

double ACSCH(double x)
{
    const double root = std::sqrt(1 + x * x);
    // For negative x the root is taken with a minus sign, so that numerator and denominator are
    // both negative and the logarithm gets a positive argument: -1 gives log(0.4142), about
    // -0.881, the mirror of the result for 1.
    return x > 0 ? std::log((1 + root) / x) : std::log((1 - root) / x);
}

double ASECH(double x)
{
    // Written as a negation so that NaN is turned away along with values outside the domain.
    if (!(x > 0 && x <= 1))
        return Nan(34);
    return std::log((1 + std::sqrt(1 - x * x)) / x);
}

double ACOTH(double x)
{
    if (!(std::fabs(x) > 1))
        return Nan(34);
    return std::log((x + 1) / (x - 1)) / 2;
}

double SQUARE(double x) { return x * x; }
// The code passed in is ignored; every call returns the same quiet NaN.
double Nan(int16_t) { return std::numeric_limits<double>::quiet_NaN(); }
double TRUNCATE(double x) { return std::trunc(x); }
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
double ROUND(double x) { return std::round(x); }

int16_t PFullNaNCheck(const double* value) { return NaNCheck(*value); }

void WKSAdjust(double* value)
{
    const double x = *value;
    // Zero has no logarithm, and special values have no digits to round, so they stay as they are.
    if (PNaNCheck(value) != kNaNCheckFinite || x == 0)
        return;
    // The natural logarithm over ln 10 is log10, rounded to the nearest power. This leaves 13 or
    // 14 significant digits: 0.1 + 0.2 has e = -1 and 14 places, so its trailing ...04 disappears
    // and 0.3 remains.
    const auto e = static_cast<int16_t>(std::round(std::log(std::fabs(x)) / 2.302585092994046));
    // round(x * 10^(13 - e)) * 10^(e - 13), with the scaling back done by dividing by the exact power of ten
    // where there is one: multiplying by 10^-11, which no double holds, turned 60 into 59.99999999999999.
    const int16_t places = static_cast<int16_t>(13 - e);
    if (places >= -22 && places <= 22) {   // 10^22 is the largest power of ten a double holds exactly
        const double scale = TenPower(static_cast<int16_t>(places >= 0 ? places : -places));
        *value = places >= 0 ? std::round(x * scale) / scale : std::round(x / scale) * scale;
        return;
    }
    // Very small and very large values: the same digits through their decimal form (a power of ten past
    // 10^308 would overflow).
    const int digits = std::clamp(places + int(std::floor(std::log10(std::fabs(x)))) + 1, 1, 17);
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
    *value = std::strtod(text, nullptr);
}

char* MyUprString(char* text)
{
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z')
            *text = static_cast<char>(*text - 'a' + 'A');
    // The pointer has moved along with the loop, so the caller receives the position of the
    // terminating zero.
    return text;
}

int16_t Intcmp(const char* a, int16_t aLength, const char* b, int16_t bLength)
{
    // A negative length counts as empty text.
    return CompareBytes(a, aLength < 0 ? 0 : aLength, b, bLength < 0 ? 0 : bLength);
}

int16_t AppendHandle(Handle destination, Handle source)
{
    // Both sizes are read before the resize, so appending a handle to itself doubles its contents.
    const Size old = GetHandleSize(destination);
    const Size add = GetHandleSize(source);
    SetHandleSize(destination, old + add);
    if (MemError() != noErr || GetHandleSize(destination) != old + add) {
        if (GetHandleSize(destination) != old)
            SetHandleSize(destination, old);
        return 2;
    }
    // The handles are dereferenced only after the resize, which may have moved the block.
    if (add > 0)
        std::memmove(*destination + old, *source, static_cast<size_t>(add));
    return 0;
}

int16_t SmallMove(const void* source, void* destination, int16_t n)
{
    if (n <= 0)
        return 0;
    // Volatile access makes each byte a separate read and write in ascending order, so an
    // overlapping move to a lower address works.
    const auto* from = static_cast<const volatile uint8_t*>(source);
    auto* to = static_cast<volatile uint8_t*>(destination);
    for (int16_t i = 0; i < n; ++i)
        to[i] = from[i];
    return n;
}

uint32_t TermCheckSaveTicks;

int16_t TermCheck()
{
    // Until the saved tick has passed, the keyboard is not asked, which keeps the call cheap
    // inside tight loops.
    if (TickCount() <= TermCheckSaveTicks)
        return 0;
    if (CommandPeriod())
        return 1;
    // The next check is due in 60 ticks, about a second. A detected cancel returns before this
    // line, so the following call asks again at once.
    TermCheckSaveTicks = TickCount() + 60;
    return 0;
}
