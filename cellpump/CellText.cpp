// CellText.cpp - number and date texts of cells, and which number formats are dates.
#include "cellpump/CellText.h"

#include <charconv>
#include <cmath>

namespace cellpump {

char* FormatNumber(double value, char* out)
{
    // to_chars with general format and a precision is specified as printf's "%.*g", without the
    // locale: the same text as "%.15lg" in the C locale, several times faster.
    return std::to_chars(out, out + kMaxCellNumberText, value, std::chars_format::general, 15).ptr;
}

bool IsNumberTextAsFormatted(std::string_view text)
{
    auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    size_t intStart = i;
    while (digit(i))
        ++i;
    size_t intDigits = i - intStart;
    if (intDigits == 0 || intDigits > 15 || (intDigits > 1 && text[intStart] == '0'))
        return false;
    if (i == text.size())
        return true;
    if (text[i] != '.' || text.back() == '0')
        return false;
    size_t fracStart = ++i;
    while (digit(i))
        ++i;
    if (i != text.size() || i == fracStart)
        return false;
    size_t significant = intDigits + (i - fracStart);
    if (text[intStart] == '0') {   // 0.000ddd: the zeros after the point do not count, and at most
        size_t zeros = 0;          // three of them keep the exponent at -4 or above
        while (text[fracStart + zeros] == '0')
            ++zeros;
        if (zeros > 3)
            return false;
        significant = i - fracStart - zeros;
    }
    return significant <= 15;
}

namespace {

constexpr int64_t kMillisecondsPerDay = 86400000;
// Serial dates further out than this are no calendar dates (year 9999 ends at serial 2,958,465).
constexpr double kSerialLimit = 1e7;

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
void CivilFromDays(int64_t z, int64_t& year, int& month, int& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// Days from 1970-01-01 of the dates that serial day 0 stands for in each system.
constexpr int64_t kDays1899Dec30 = -25569;
constexpr int64_t kDays1899Dec31 = -25568;
constexpr int64_t kDays1904Jan1 = -24107;

}  // namespace

bool DateUnpack(double serial, bool uses1904, DateParts& parts)
{
    if (!std::isfinite(serial) || std::fabs(serial) >= kSerialLimit)
        return false;
    double whole = std::floor(serial);
    int64_t days = int64_t(whole);
    int64_t ms = std::llround((serial - whole) * double(kMillisecondsPerDay));
    if (ms >= kMillisecondsPerDay) {
        ++days;
        ms -= kMillisecondsPerDay;
    }
    parts.hour = int(ms / 3600000);
    parts.minute = int(ms / 60000 % 60);
    parts.second = int(ms / 1000 % 60);
    parts.millisecond = int(ms % 1000);

    if (uses1904) {
        CivilFromDays(kDays1904Jan1 + days, parts.year, parts.month, parts.day);
    } else if (days == 0) {   // shown as the day before 1 January 1900
        parts.year = 1900, parts.month = 1, parts.day = 0;
    } else if (days == 60) {  // the 29 February 1900 that the 1900 system counts
        parts.year = 1900, parts.month = 2, parts.day = 29;
    } else {
        CivilFromDays((days < 60 ? kDays1899Dec31 : kDays1899Dec30) + days, parts.year, parts.month,
                      parts.day);
    }
    return true;
}

char* FormatDate(double serial, bool uses1904, char* out)
{
    DateParts p;
    if (!DateUnpack(serial, uses1904, p))
        return FormatNumber(serial, out);
    char* end = out + kMaxCellNumberText;
    out = std::to_chars(out, end, p.month).ptr;
    *out++ = '/';
    out = std::to_chars(out, end, p.day).ptr;
    *out++ = '/';
    out = std::to_chars(out, end, p.year).ptr;
    *out++ = ' ';
    out = std::to_chars(out, end, p.hour).ptr;
    *out++ = ':';
    out = std::to_chars(out, end, p.minute).ptr;
    *out++ = ':';
    return std::to_chars(out, end, p.second).ptr;
}

bool IsBuiltInDateFormat(uint32_t formatId)
{
    return (formatId >= 14 && formatId <= 22) || (formatId >= 27 && formatId <= 36) ||
           (formatId >= 45 && formatId <= 47) || (formatId >= 50 && formatId <= 58);
}

namespace {

bool IsDateLetter(char c)
{
    switch (c) {
    case 'd': case 'D': case 'm': case 'M': case 'y': case 'Y':
    case 'h': case 'H': case 's': case 'S':
        return true;
    default:
        return false;
    }
}

// "[h]", "[mm]", "[ss]": elapsed time, the only bracketed parts that make a time format.
bool IsElapsedTime(std::string_view inside)
{
    if (inside.empty())
        return false;
    char first = char(inside[0] | 0x20);
    if (first != 'h' && first != 'm' && first != 's')
        return false;
    for (char c : inside)
        if (char(c | 0x20) != first)
            return false;
    return true;
}

}  // namespace

bool IsDateFormatCode(std::string_view code)
{
    for (size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (c == '"') {   // quoted text runs to the next quote
            size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos)
                return false;
            i = close;
        } else if (c == '[') {
            size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos)
                return false;
            if (IsElapsedTime(code.substr(i + 1, close - i - 1)))
                return true;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {   // the next character is literal
            ++i;
        } else if (IsDateLetter(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace cellpump
