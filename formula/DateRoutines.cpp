// DateRoutines.cpp - powers of ten, date numbers and calendar records, and the date fill.
#include "formula/DateRoutines.h"

#include "core/CellBlock.h"
#include "core/CompMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Nearest doubles to 10^1 .. 10^30 and 10^-1 .. 10^-30 (decimal literals round to nearest).
constexpr double kPowersOf10[30] = {
    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30,
};
constexpr double kNegPowersOf10[30] = {
    1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
    1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22, 1e-23, 1e-24, 1e-25, 1e-26, 1e-27, 1e-28, 1e-29, 1e-30,
};

int64_t WideToInt64(WideRec w)
{
    return int64_t((uint64_t(uint32_t(w.hi)) << 32) | w.lo);
}

// Day of week (1 Sunday ... 7 Saturday) of a date number.
int16_t DayOfWeek(double date)
{
    LongDateRec fields;
    DoubleToDateRec(&date, &fields);
    return fields.dayOfWeek;
}

// Cell format of the cells a date fill writes, by unit.
int16_t FillFormat(int16_t unit)
{
    switch (unit) {
    case kFillSeconds:
    case kFillMinutes:
    case kFillHours:
        return int16_t(0xA000);   // time
    case kFillWeeks:
        return int16_t(0x8500);
    default:
        return int16_t(0x8100);   // date
    }
}

// The date s months (or years) after value, on the preferred day of month, its time of day kept; a day past
// the end of the target month falls back to that month's last day.
double AdvanceCalendar(double value, int16_t unit, int32_t s, int16_t preferredDay)
{
    const double fraction = value - std::trunc(value);
    LongDateRec fields;
    DoubleToDateRec(&value, &fields);
    int64_t year = fields.year;
    int64_t month = fields.month;
    if (unit == kFillMonths) {
        // Borrow whole years while the month is below 1; months above 12 carry into the year.
        month += s;
        const int64_t months = month - 1;
        const int64_t years = months >= 0 ? months / 12 : -((-months + 11) / 12);
        year += years;
        month = months - years * 12 + 1;
    } else {
        year += s;
    }
    // Years outside the record are held at its ends; the fill still moves, and ends by its count.
    fields.year = int16_t(std::clamp<int64_t>(year, -32768, 32767));
    fields.month = int16_t(month);
    fields.day = preferredDay;
    double next = 0;
    DateRecToDouble(&fields, &next);
    if (preferredDay > 28) {
        LongDateRec landed;
        DoubleToDateRec(&next, &landed);
        if (landed.month != month)
            next -= double(landed.day) * kSecondsPerDay;
    }
    return next + fraction;
}

}  // namespace

double IntExp(double x, int16_t n)
{
    const int32_t power = n;
    IPower(&x, &power);
    return x;
}

double TenPower(int16_t n)
{
    if (n == 0)
        return 1.0;
    if (n >= 1 && n <= 30)
        return kPowersOf10[n - 1];
    if (n >= -30 && n <= -1)
        return kNegPowersOf10[-n - 1];
    return IntExp(10.0, n);
}

WideRec DoubleToWide(double x)
{
    int64_t v = 0;
    if (std::isnan(x))
        v = 0;
    else if (x >= 9223372036854775807.0)
        v = std::numeric_limits<int64_t>::max();
    else if (x <= -9223372036854775808.0)
        v = std::numeric_limits<int64_t>::min();
    else
        v = int64_t(x);   // toward zero
    return WideRec{int32_t(uint64_t(v) >> 32), uint32_t(uint64_t(v))};
}

double WideToDouble(WideRec w)
{
    return double(WideToInt64(w));
}

void DoubleToDateRec(const double* date, LongDateRec* fields)
{
    // Callers pass fields of packed records: the double is copied out, not read through the pointer.
    double seconds;
    std::memcpy(&seconds, date, sizeof seconds);
    LongSecondsToDate(WideToInt64(DoubleToWide(seconds)), fields);
}

int16_t DateRecToDouble(LongDateRec* fields, double* date)
{
    fields->era = 0;
    fields->res1 = fields->res2 = fields->res3 = 0;
    const int64_t seconds = LongDateToSeconds(fields);
    const double value = WideToDouble(WideRec{int32_t(uint64_t(seconds) >> 32), uint32_t(uint64_t(seconds))});
    std::memcpy(date, &value, sizeof value);
    return 0;
}

void ZeroDateRec(LongDateRec* fields)
{
    *fields = LongDateRec{};
    fields->year = 1904;
    fields->month = 1;
    fields->day = 1;
    fields->dayOfWeek = 6;
    fields->dayOfYear = 1;
    fields->weekOfYear = 1;
}

int16_t FEFillDT(Handle block, int16_t column, double start, double step, double end, int16_t count,
                 int16_t unit)
{
    const double truncated = std::trunc(step);
    if (!(std::fabs(truncated) >= 1.0))   // 0, or NaN
        return kFillErrZeroStep;
    if (unit < kFillSeconds || unit > kFillWeekdays)
        return kFillErrBadUnit;
    // Steps beyond 32 bits reach past every representable date in one step.
    const int32_t s = int32_t(std::clamp(truncated, -2147483647.0, 2147483647.0));

    CellValueRec cell{};
    cell.flags = kCellNumber | kCellDate | kCellFormatted;
    cell.n.format = FillFormat(unit);

    const bool openEnded = count < 0;
    if (openEnded)
        count = 32767;

    double value = start;
    int16_t preferredDay = 1;
    if (unit == kFillMonths || unit == kFillYears) {
        LongDateRec fields, tomorrow;
        DoubleToDateRec(&value, &fields);
        const double next = value + kSecondsPerDay;
        DoubleToDateRec(&next, &tomorrow);
        preferredDay = tomorrow.month != fields.month ? 31 : fields.day;
    } else if (unit == kFillWeekdays) {
        const int16_t weekday = DayOfWeek(value);
        if (weekday == 1)
            value += kSecondsPerDay;
        else if (weekday == 7)
            value += 2 * kSecondsPerDay;
    }

    for (int32_t k = 1; k <= count; ++k) {
        cell.n.number = value;
        if (OSErr status = CellBufferSet(block, &cell, int16_t(k), column))
            return status;
        if (openEnded && (s > 0 ? value > end : value < end))
            break;
        switch (unit) {
        case kFillSeconds:
            value += double(s);
            break;
        case kFillMinutes:
            value += 60.0 * s;
            break;
        case kFillHours:
            value += 3600.0 * s;
            break;
        case kFillDays:
            value += double(kSecondsPerDay) * s;
            break;
        case kFillWeeks:
            value += 7.0 * kSecondsPerDay * s;
            break;
        case kFillMonths:
        case kFillYears:
            value = AdvanceCalendar(value, unit, s, preferredDay);
            break;
        case kFillWeekdays:
            // The value is always a weekday here, so five weekdays are one week; the rest is stepped a day
            // at a time over weekends. A step below 1 leaves the value.
            if (s < 1)
                break;
            value += 7.0 * kSecondsPerDay * (s / 5);
            for (int32_t i = 0; i < s % 5; ++i) {
                value += kSecondsPerDay;
                const int16_t weekday = DayOfWeek(value);
                if (weekday == 1)
                    value += kSecondsPerDay;
                else if (weekday == 7)
                    value += 2 * kSecondsPerDay;
            }
            break;
        }
    }
    return 0;
}
