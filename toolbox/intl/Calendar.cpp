// Calendar.cpp - proleptic Gregorian day arithmetic (days from a civil date and back, 400-year eras of
// 146097 days) and the long-date conversions built on it.
#include "toolbox/intl/Calendar.h"

namespace {

// Rounds towards minus infinity where / rounds towards zero, so that negative counts land in the
// unit before: FloorDiv(-1, 12) has q = 0 and remainder -1, the signs differ, and the result is
// -1. b must not be 0.
int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr int64_t kYearMin = -32768;
constexpr int64_t kYearMax = 32767;

}  // namespace

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Years run from 1 March here, which puts the leap day last; January and February count to the
    // year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month, March being month 0: for May (153 * 2 + 2) / 5 = 61, the days of
    // March and April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365: on the last day of an era 146096 - 100 + 4 -
    // 1 = 145999, which gives year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

const int64_t kDays1904 = DaysFromCivil(1904, 1, 1);

int64_t LongDateToSeconds(const LongDateRec* date)
{
    // Months first (they change the length of the days that follow), then everything else is linear.
    const int64_t months = int64_t(date->month) - 1;
    const int64_t year = int64_t(date->year) + FloorDiv(months, 12);
    const unsigned month = unsigned(months - FloorDiv(months, 12) * 12) + 1;
    const int64_t days = DaysFromCivil(year, month, 1) - kDays1904 + (int64_t(date->day) - 1);
    return days * kSecondsPerDay + int64_t(date->hour) * 3600 + int64_t(date->minute) * 60 + date->second;
}

bool LongSecondsToDate(int64_t seconds, LongDateRec* date)
{
    int64_t days = FloorDiv(seconds, kSecondsPerDay);
    // The remainder, not seconds - days * 86400: near the least 64-bit count that product overflows.
    const int64_t rest = seconds % kSecondsPerDay;
    const int64_t secondOfDay = rest < 0 ? rest + kSecondsPerDay : rest;
    days += kDays1904;   // from here on: days since 1970-01-01
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, &y, &m, &d);
    const bool fits = y >= kYearMin && y <= kYearMax;
    if (!fits) {
        // Replacing days, not just the year, makes the weekday and day of year below those of the
        // nearest day too.
        days = y < kYearMin ? DaysFromCivil(kYearMin, 1, 1) : DaysFromCivil(kYearMax, 12, 31);
        CivilFromDays(days, &y, &m, &d);
    }
    const int64_t yearStart = DaysFromCivil(y, 1, 1);
    // Both weekdays are (days + 5) mod 7, plus 1: day 2, a Sunday, gives 2 - 7 + 6 = 1.
    const int64_t since1904 = days - kDays1904;
    // 1 January 1904 was a Friday (6).
    const int64_t weekday = since1904 - FloorDiv(since1904 + 5, 7) * 7 + 5 + 1;
    const int64_t jan1Weekday = (yearStart - kDays1904) - FloorDiv(yearStart - kDays1904 + 5, 7) * 7 + 5 + 1;
    const int64_t dayOfYear = days - yearStart + 1;

    *date = LongDateRec{};
    date->year = int16_t(y);
    date->month = int16_t(m);
    date->day = int16_t(d);
    date->hour = int16_t(secondOfDay / 3600);
    date->minute = int16_t(secondOfDay / 60 % 60);
    date->second = int16_t(secondOfDay % 60);
    date->dayOfWeek = int16_t(weekday);
    date->dayOfYear = int16_t(dayOfYear);
    // With 1 January a Friday (6), day 2 gives (1 + 5) / 7 + 1 = 1 and day 3, the Sunday, 7 / 7 +
    // 1 = 2.
    date->weekOfYear = int16_t((dayOfYear - 1 + jan1Weekday - 1) / 7 + 1);
    date->pm = date->hour >= 12 ? 1 : 0;
    return fits;
}
