// DateAxes.cpp - time-axis scaling in calendar units and the time tick list.
//
// The alignment works on calendar records A (alpha) and B (omega) and leans on DateRecToDouble carrying
// fields outside their ranges: month 0 (reached by rounding January down to a quarter) is December of the
// year before, day 0 the last day of the month before.
#include "chart/engine/DateAxes.h"

#include "chart/engine/ChartStatus.h"
#include "core/CellBlock.h"
#include "formula/DateRoutines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int64_t kYearFirst = -30000;
constexpr int64_t kYearLast = 30000;

// C++ division truncates toward zero; this rounds down instead, so fields below zero or below
// their base land in the right group: FloorDiv(-1, 12) is -1 where -1 / 12 is 0. b must not be 0.
int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
// The result takes the sign of b, so with a positive b it lies in 0..b - 1 even for a negative a:
// FloorMod(-3, 5) is 2. AdjustDates relies on this to round years before year 0 down and not
// toward zero.
int64_t FloorMod(int64_t a, int64_t b)
{
    return a - FloorDiv(a, b) * b;
}

// The day number (days since 1970-01-01) of year y, month m, day d, carrying months and days out of range.
int64_t DayNumber(int64_t y, int64_t m, int64_t d)
{
    // Month 0 gives -1 here and becomes month 12 of the year before; month 14 gives 1 and becomes
    // February of the year after.
    const int64_t years = FloorDiv(m - 1, 12);
    // The civil conversion is asked only for the first of a valid month, and the day is added
    // afterwards as a plain count, so d may be zero, negative or longer than the month.
    return DaysFromCivil(y + years, unsigned(m - 1 - years * 12) + 1, 1) + d - 1;
}

// Whether a date number lies within the years the time scaling accepts.
bool TimeInRange(double seconds)
{
    // DaysFromCivil counts from 1970, so kDays1904 is subtracted to reach the date numbers' 1904
    // origin. Both bounds are worked out once. The upper one is the first second of the year after
    // kYearLast and is excluded, so that kYearLast counts in full.
    static const double first = double((DaysFromCivil(kYearFirst, 1, 1) - kDays1904) * kSecondsPerDay);
    static const double last = double((DaysFromCivil(kYearLast + 1, 1, 1) - kDays1904) * kSecondsPerDay);
    return std::isfinite(seconds) && seconds >= first && seconds < last;
}

LongDateRec DateOf(double seconds)
{
    LongDateRec date;
    DoubleToDateRec(&seconds, &date);
    return date;
}

// The record is taken by value, so DateRecToDouble is handed a local copy and the caller's record
// stays as it was.
double SecondsOf(LongDateRec date)
{
    double seconds = 0;
    DateRecToDouble(&date, &seconds);
    return seconds;
}

// The pointer reaches into the caller's record, so AdjustDates can round a field in place. Null
// stands for a level outside 1..6, and AdjustDates uses that as its level check.
int16_t* FieldAt(LongDateRec* date, int16_t level)
{
    switch (level) {
    case kDateLevelYear: return &date->year;
    case kDateLevelMonth: return &date->month;
    case kDateLevelDay: return &date->day;
    case kDateLevelHour: return &date->hour;
    case kDateLevelMinute: return &date->minute;
    case kDateLevelSecond: return &date->second;
    default: return nullptr;
    }
}

// The value is the whole span in that unit only if the difference was folded to the same level: 2
// years 3 months folded to months gives 27, while unfolded it gives 3.
int64_t DifferenceAt(const DateDifferenceRec& d, int16_t level)
{
    switch (level) {
    case kDateLevelYear: return d.year;
    case kDateLevelMonth: return d.month;
    case kDateLevelDay: return d.day;
    case kDateLevelHour: return d.hour;
    case kDateLevelMinute: return d.minute;
    case kDateLevelSecond: return d.second;
    default: return 0;
    }
}

// Tested on the 64-bit value before it is narrowed to a record field, since a narrowing that
// wrapped would pass unnoticed as a different date.
bool FitsField(int64_t value)
{
    return value >= -32768 && value <= 32767;
}

// The week alignment: an automatic alpha goes back to the Sunday that starts its week, an automatic omega
// forward to the Sunday after its week; both at midnight.
OSErr AlignWeeks(const AxisRec* copy, LongDateRec* a, LongDateRec* b)
{
    if (copy->flags & kAxisFlagAutoAlpha) {
        // Days of the week run from 1 for Sunday, so this asks whether the week began in the month
        // before. Thursday 2 March gives 2 - 5 + 1 = -2 and has to borrow.
        if (a->day - a->dayOfWeek + 1 < 1) {
            // Borrow a month: its length is the distance in days between the two dates.
            LongDateRec borrowed = *a;
            if (--borrowed.month < 1) {
                borrowed.month = 12;
                --borrowed.year;
            }
            // The day is below dayOfWeek here, hence at most 6, so the same day exists in the
            // month before and the distance is that month's length.
            const int64_t length = DayNumber(a->year, a->month, a->day) -
                                   DayNumber(borrowed.year, borrowed.month, borrowed.day);
            // This still names the same date, counted from the earlier month. In a common year 2
            // March becomes "30 February", and the subtraction below then gives 30 - 5 + 1 = 26
            // February.
            borrowed.day = int16_t(borrowed.day + length);
            *a = borrowed;
        }
        a->day = int16_t(a->day - a->dayOfWeek + 1);
        a->dayOfWeek = 1;
        a->hour = a->minute = a->second = a->pm = 0;
    }
    if (copy->flags & kAxisFlagAutoOmega) {
        // A Thursday moves 3 days on to Sunday. An omega that is already a Sunday moves a full 7
        // days. The day may run past the month's end; SecondsOf has it carried.
        b->day = int16_t(b->day + 8 - b->dayOfWeek);
        b->dayOfWeek = 7;
        b->hour = b->minute = b->second = b->pm = 0;
    }
    return 0;
}

// Writes the aligned automatic ends back into the copy.
void StoreEnds(AxisRec* copy, const LongDateRec& a, const LongDateRec& b)
{
    // A manual end keeps its exact value and is not sent through the calendar and back. This test
    // also drops changes made to b without looking at the flags, as AdjustDayMajor and the week
    // case of ScaleTimeEnds do.
    if (copy->flags & kAxisFlagAutoAlpha)
        copy->alpha.value = SecondsOf(a);
    if (copy->flags & kAxisFlagAutoOmega)
        copy->omega.value = SecondsOf(b);
}

}  // namespace

double AboutTime(double amount, int16_t unit)
{
    // Indexed by time unit, with slot 0 only a filler. Months and longer units use their greatest
    // length, so tick counts estimated from them come out slightly low, never high.
    static constexpr double kUnitSeconds[11] = {
        0, 1, 60, 3600, 86400, 604800, 2678400, 8035200, 31622400, 316224000, 3162240000.0,
    };
    if (unit < kTimeUnitSeconds || unit > kTimeUnitCenturies)
        return amount;
    return amount * kUnitSeconds[unit];
}

OSErr AboutMajor(const AxisRec* axis, double* seconds)
{
    *seconds = (axis->flags & kAxisFlagTime) ? AboutTime(axis->majorStep.value, axis->majorTimeUnit)
                                             : axis->majorStep.value;
    return 0;
}

// Replaces whatever label format the record held. ScaleTime calls it on its copy after the last
// check, so a failed scaling leaves the axis's format alone.
int16_t TimeAxisFormat(AxisRec* copy)
{
    copy->labelFormat = kTimeAxisLabelFormat;
    return 1;
}

// Despite the name, the result is the size of the minor step in the major's unit, not a number of
// divisions: a major step of 12 gives 3, hence four minor steps to each major; 30 gives 10, hence
// three.
int16_t MinorMajorDivision(int16_t /*unit*/, int16_t major)
{
    if (major <= 5)
        return 1;
    if (major <= 10)
        return 2;
    if (major <= 12)
        return 3;
    if (major <= 100)
        return 10;
    return 100;
}

void LocalZeroDateRec(LongDateRec* date)
{
    *date = LongDateRec{};
}

int16_t TruncDateRec(LongDateRec* date, int16_t level)
{
    // Nothing lies below seconds, so that level clears nothing and returns 0, as does an unknown
    // level.
    if (level < kDateLevelYear || level > kDateLevelMinute)
        return 0;
    // Tells AdjustDates whether the date lay past the start of its unit. Without it, June 2005 and
    // 1 January 2005 would look the same once truncated to the year.
    int16_t above = 0;
    auto clear = [&above](int16_t* field, int16_t base) {
        if (*field > base)
            above = 1;
        *field = base;
    };
    // The tests cascade: a coarse level passes each one that follows, so all finer fields are
    // cleared as well. Month and day go back to 1, the time fields to 0.
    if (level <= kDateLevelYear)
        clear(&date->month, 1);
    if (level <= kDateLevelMonth)
        clear(&date->day, 1);
    if (level <= kDateLevelDay)
        clear(&date->hour, 0);
    if (level <= kDateLevelHour)
        clear(&date->minute, 0);
    clear(&date->second, 0);
    // At the hour and minute levels the hour keeps its value, so its pm mark must stay with it.
    if (level < kDateLevelHour)
        date->pm = 0;
    return above;
}

// Subtracts field by field, borrows from the finest field up so that the fields below the year are
// not negative, then folds from the coarsest field down. The folding steps depend on their order,
// as each empties its field into the next finer one.
OSErr DateRecDifference(const LongDateRec* a, const LongDateRec* b, DateDifferenceRec* out, int16_t level)
{
    int64_t second = int64_t(b->second) - a->second;
    int64_t minute = int64_t(b->minute) - a->minute;
    int64_t hour = int64_t(b->hour) - a->hour;
    int64_t day = int64_t(b->day) - a->day;
    int64_t month = int64_t(b->month) - a->month;
    int64_t year = int64_t(b->year) - a->year;
    // Borrow from b: 60 seconds, 60 minutes, 24 hours, then the length of b's preceding month for each
    // missing month of days, then 12 months.
    int64_t k = FloorDiv(second, 60);
    second -= k * 60, minute += k;
    k = FloorDiv(minute, 60);
    minute -= k * 60, hour += k;
    k = FloorDiv(hour, 24);
    hour -= k * 24, day += k;
    int64_t bYear = b->year;
    int64_t bMonth = b->month;
    // One borrowed month may not be enough. From 31 January to 1 March of a common year the day
    // starts at -30; February's 28 days leave -2, January's 31 then give 29, and the month count
    // falls from 2 to 0.
    while (day < 0) {
        const int64_t length = DayNumber(bYear, bMonth, 1) - DayNumber(bYear, bMonth - 1, 1);
        --bMonth;
        --month;
        day += length;
    }
    // From November 2001 to February 2003 the month is -9 and the year 2; the floor division gives
    // -1, leaving 1 year and 3 months.
    k = FloorDiv(month, 12);
    month -= k * 12, year += k;

    if (level > kDateLevelYear) {
        month += year * 12;
        year = 0;
    }
    // bMonth has already been moved back by the borrowed months, so no month counts twice. From 15
    // January to 10 March of a common year the borrow leaves 1 month and 23 days; 10 January to 10
    // February adds 31, giving 54 days.
    if (level > kDateLevelMonth) {
        // Month by month back from b: the distances add up to the days between b and b less the months.
        day += DayNumber(bYear, bMonth, b->day) - DayNumber(bYear, bMonth - month, b->day);
        month = 0;
    }
    if (level > kDateLevelDay) {
        hour += day * 24;
        day = 0;
    }
    if (level > kDateLevelHour) {
        minute += hour * 60;
        hour = 0;
    }
    if (level > kDateLevelMinute) {
        second += minute * 60;
        minute = 0;
    }
    *out = DateDifferenceRec{year, month, day, hour, minute, second};
    return 0;
}

OSErr AdjustDates(AxisRec* copy, LongDateRec* a, LongDateRec* b, DateDifferenceRec* difference, int16_t level,
                  int32_t n)
{
    // n is a divisor below and FieldAt's result is dereferenced, so both are checked before either
    // record is touched.
    if (n < 1 || !FieldAt(a, level))
        return kChartErrCannotScale;
    if (copy->flags & kAxisFlagAutoAlpha) {
        // Down to the multiple of n at or below the field (also for years before year 0).
        int16_t* field = FieldAt(a, level);
        *field = int16_t(*field - FloorMod(*field, n));
        // Dropping the finer fields also only moves alpha earlier, so the returned flag is not
        // needed here.
        TruncDateRec(a, level);
    }
    if (copy->flags & kAxisFlagAutoOmega) {
        // Truncation comes first because its result decides the rounding. With n = 5, May 2003
        // goes to 2003 - 3 + 5 = 2005; 1 January 2005 at midnight stays; June 2005 has remainder 0
        // but a cleared month, so it goes to 2010.
        const int16_t cleared = TruncDateRec(b, level);
        int16_t* field = FieldAt(b, level);
        const int64_t remainder = FloorMod(*field, n);
        if (cleared || remainder != 0) {
            const int64_t raised = int64_t(*field) - remainder + n;
            // Large manual steps get here: 400 centuries make n 40000, which would lift the year
            // 2000 to 40000, beyond a 16-bit field.
            if (!FitsField(raised))
                return kChartErrCannotScale;
            *field = int16_t(raised);
        }
    }
    // Measured after the rounding, so the callers choose their step from the span the axis will
    // really show.
    return DateRecDifference(a, b, difference, level);
}

OSErr AdjustDateMajor(AxisRec* copy, LongDateRec* a, LongDateRec* b, DateDifferenceRec* difference, int16_t level,
                      int32_t n)
{
    // The step counts major units while n counts calendar fields: with decades, step 5 goes with n
    // = 50 years.
    copy->majorStep.value = 1;
    if (OSErr status = AdjustDates(copy, a, b, difference, level, n))
        return status;
    const int64_t v = DifferenceAt(*difference, level);
    // For n = 1 a span of 24 or more takes step 5, 10 to 23 takes step 2, and less keeps step 1.
    // The second alignment works on ends already rounded to n and moves them further out where
    // needed.
    if (v / (2 * n) >= 12) {
        copy->majorStep.value = 5;
        return AdjustDates(copy, a, b, difference, level, 5 * n);
    }
    if (v / n >= 10) {
        copy->majorStep.value = 2;
        return AdjustDates(copy, a, b, difference, level, 2 * n);
    }
    return 0;
}

OSErr AdjustDayMajor(AxisRec* copy, LongDateRec* a, LongDateRec* b, DateDifferenceRec* difference)
{
    copy->majorStep.value = 1;
    // Days are aligned with n = 1 only, to midnight. Multiples of a larger step would start afresh
    // in each month and give uneven intervals.
    if (OSErr status = AdjustDates(copy, a, b, difference, kDateLevelDay, 1))
        return status;
    // Alpha stays; omega moves out so that the span is a whole number of steps.
    const int64_t d = difference->day;
    if (d >= 24) {
        if (d % 5 != 0)
            b->day = int16_t(b->day + 5 - d % 5);
        copy->majorStep.value = 5;
    } else if (d >= 10) {
        // A span of 13 days becomes 14, seven steps of two. The difference record is not updated
        // for this move.
        if (d % 2 != 0)
            b->day = int16_t(b->day + 1);
        copy->majorStep.value = 2;
    }
    return 0;
}

OSErr AdjustHourMajor(AxisRec* copy, LongDateRec* a, LongDateRec* b, DateDifferenceRec* difference, int16_t level,
                      int32_t n)
{
    copy->majorStep.value = 1;
    if (OSErr status = AdjustDates(copy, a, b, difference, level, n))
        return status;
    const int64_t h = difference->hour;
    // The steps all divide 24, so ticks counted from a multiple of the step meet every midnight. A
    // span of 30 hours takes step 6. The n passed in serves only the first alignment.
    n = h >= 48 ? 12 : h >= 24 ? 6 : h >= 12 ? 3 : 1;
    copy->majorStep.value = n;
    // Omega's hour may become 24, as when 23 is raised with n = 6 (23 - 5 + 6); the conversion
    // back to seconds carries it into the next day.
    return AdjustDates(copy, a, b, difference, level, n);
}

OSErr AdjustTimeMajor(AxisRec* copy, LongDateRec* a, LongDateRec* b, DateDifferenceRec* difference, int16_t level,
                      int32_t n)
{
    copy->majorStep.value = 1;
    if (OSErr status = AdjustDates(copy, a, b, difference, level, n))
        return status;
    const int64_t v = DifferenceAt(*difference, level);
    // These steps all divide 60, so ticks meet each full minute or hour. A span of 45 takes step
    // 10.
    n = v >= 120 ? 30 : v >= 40 ? 10 : v >= 20 ? 5 : v >= 10 ? 2 : 1;
    copy->majorStep.value = n;
    return AdjustDates(copy, a, b, difference, level, n);
}

namespace {

// The major unit by the span of A..B, from the coarsest down, and the alignment of the ends to it.
OSErr ChooseMajorUnit(AxisRec* copy, LongDateRec* a, LongDateRec* b)
{
    DateDifferenceRec d;
    // Level 0 keeps the fields apart, so d.year holds whole years only. Years, decades and
    // centuries are each chosen once at least four of them fit.
    DateRecDifference(a, b, &d, 0);
    if (d.year >= 12001)
        return kChartErrCannotScale;
    if (d.year >= 400) {
        copy->majorTimeUnit = kTimeUnitCenturies;
        return AdjustDateMajor(copy, a, b, &d, kDateLevelYear, 100);
    }
    if (d.year >= 40) {
        copy->majorTimeUnit = kTimeUnitDecades;
        return AdjustDateMajor(copy, a, b, &d, kDateLevelYear, 10);
    }
    if (d.year >= 4) {
        copy->majorTimeUnit = kTimeUnitYears;
        return AdjustDateMajor(copy, a, b, &d, kDateLevelYear, 1);
    }
    // The difference is taken again for each finer unit, folding the coarser fields in; otherwise
    // d.month would lack the years, and 3 years 2 months would count as 2 months and not 38.
    DateRecDifference(a, b, &d, kDateLevelMonth);
    if (d.month / 3 >= 4) {
        copy->majorTimeUnit = kTimeUnitQuarters;
        return AdjustDateMajor(copy, a, b, &d, kDateLevelMonth, 3);
    }
    if (d.month >= 3) {
        copy->majorTimeUnit = kTimeUnitMonths;
        return AdjustDateMajor(copy, a, b, &d, kDateLevelMonth, 1);
    }
    DateRecDifference(a, b, &d, kDateLevelDay);
    if (d.day / 7 >= 3) {
        copy->majorTimeUnit = kTimeUnitWeeks;
        // Spans of three whole months or more were taken above, so one-week steps remain few
        // enough and no wider step is tried.
        copy->majorStep.value = 1;
        return AlignWeeks(copy, a, b);
    }
    if (d.day >= 4) {
        copy->majorTimeUnit = kTimeUnitDays;
        return AdjustDayMajor(copy, a, b, &d);
    }
    DateRecDifference(a, b, &d, kDateLevelHour);
    if (d.hour >= 4) {
        copy->majorTimeUnit = kTimeUnitHours;
        return AdjustHourMajor(copy, a, b, &d, kDateLevelHour, 1);
    }
    DateRecDifference(a, b, &d, kDateLevelMinute);
    if (d.minute >= 4) {
        copy->majorTimeUnit = kTimeUnitMinutes;
        return AdjustTimeMajor(copy, a, b, &d, kDateLevelMinute, 1);
    }
    DateRecDifference(a, b, &d, kDateLevelSecond);
    // The last resort has no lower limit. Equal ends arrive here with a difference of 0, take step
    // 1 and are not moved apart.
    copy->majorTimeUnit = kTimeUnitSeconds;
    return AdjustTimeMajor(copy, a, b, &d, kDateLevelSecond, 1);
}

}  // namespace

// The ends are stored only on success, but the unit and step may already be changed when an error
// returns, so the caller must then discard the copy, as ScaleTime does.
OSErr ScaleMajorTime(AxisRec* copy)
{
    LongDateRec a = DateOf(copy->alpha.value);
    LongDateRec b = DateOf(copy->omega.value);
    if (OSErr status = ChooseMajorUnit(copy, &a, &b))
        return status;
    StoreEnds(copy, a, b);
    return 0;
}

OSErr ScaleTimeEnds(AxisRec* copy)
{
    LongDateRec a = DateOf(copy->alpha.value);
    LongDateRec b = DateOf(copy->omega.value);
    DateDifferenceRec d;
    // Steps beyond the accepted years align nothing further; n stays within 32 bits.
    const double step = copy->majorStep.value;
    // The clamp has to come before the cast, because converting a double outside the int32 range
    // is undefined. At the upper limit centuries still give n = 10,000,000.
    const int32_t s = int32_t(std::clamp(step, 1.0, 100000.0));
    OSErr status = 0;
    switch (copy->majorTimeUnit) {
    case kTimeUnitSeconds: status = AdjustDates(copy, &a, &b, &d, kDateLevelSecond, s); break;
    case kTimeUnitMinutes: status = AdjustDates(copy, &a, &b, &d, kDateLevelMinute, s); break;
    case kTimeUnitHours: status = AdjustDates(copy, &a, &b, &d, kDateLevelHour, s); break;
    case kTimeUnitDays: status = AdjustDates(copy, &a, &b, &d, kDateLevelDay, s); break;
    case kTimeUnitMonths: status = AdjustDates(copy, &a, &b, &d, kDateLevelMonth, s); break;
    case kTimeUnitQuarters: status = AdjustDates(copy, &a, &b, &d, kDateLevelMonth, 3 * s); break;
    case kTimeUnitYears: status = AdjustDates(copy, &a, &b, &d, kDateLevelYear, s); break;
    case kTimeUnitDecades: status = AdjustDates(copy, &a, &b, &d, kDateLevelYear, 10 * s); break;
    case kTimeUnitCenturies: status = AdjustDates(copy, &a, &b, &d, kDateLevelYear, 100 * s); break;
    case kTimeUnitWeeks: {
        AlignWeeks(copy, &a, &b);
        // Weeks have no calendar field to round, so the span is widened instead. With a two-week
        // step and 21 days, 21 % 14 = 7, and omega moves 14 - 7 = 7 days to make 28.
        DateRecDifference(&a, &b, &d, kDateLevelDay);
        const int64_t week = 7 * int64_t(s);
        if (s > 1 && d.day % week != 0) {
            const int64_t raised = b.day + week - d.day % week;
            if (!FitsField(raised))
                return kChartErrCannotScale;
            b.day = int16_t(raised);
        }
        break;
    }
    default:
        return kChartErrCannotScale;
    }
    if (status != 0)
        return status;
    StoreEnds(copy, a, b);
    return 0;
}

OSErr ScaleMinorTime(AxisRec* copy)
{
    if (!(copy->flags & kAxisFlagAutoMinor)) {
        // A manual minor step with no valid unit falls back to one major unit; otherwise it is
        // left as given, and ScaleTime checks it against the major step.
        if (copy->minorTimeUnit < kTimeUnitSeconds) {
            copy->minorTimeUnit = copy->majorTimeUnit;
            copy->minorCount = 1;
        }
        return 0;
    }
    const double major = std::clamp(std::trunc(copy->majorStep.value), 0.0, 32767.0);
    // A major step of several units is divided within its own unit; a step of one has to go to a
    // finer unit below, except for days and shorter.
    if (major > 1) {
        copy->minorTimeUnit = copy->majorTimeUnit;
        copy->minorCount = MinorMajorDivision(copy->majorTimeUnit, int16_t(major));
        return 0;
    }
    int16_t unit = copy->majorTimeUnit;
    int16_t step = 1;
    switch (copy->majorTimeUnit) {
    // For these units the minor step equals the major one, so each minor tick falls on a major and
    // TimeTicks drops it.
    case kTimeUnitSeconds:
    case kTimeUnitMinutes:
    case kTimeUnitHours:
    case kTimeUnitDays: break;
    case kTimeUnitWeeks: unit = kTimeUnitDays; break;
    case kTimeUnitMonths: unit = kTimeUnitWeeks; break;
    case kTimeUnitQuarters: unit = kTimeUnitMonths; break;
    case kTimeUnitYears: unit = kTimeUnitQuarters; break;
    // Two years, and two decades for centuries, give five minor steps to a major.
    case kTimeUnitDecades: unit = kTimeUnitYears, step = 2; break;
    case kTimeUnitCenturies: unit = kTimeUnitDecades, step = 2; break;
    default: return kChartErrCannotScale;
    }
    copy->minorTimeUnit = unit;
    copy->minorCount = step;
    return 0;
}

OSErr ScaleTime(double minimum, double maximum, AxisRec* axis)
{
    // All work is done on this copy, so each early return leaves the caller's axis untouched.
    AxisRec copy = *axis;
    const bool autoAlpha = copy.flags & kAxisFlagAutoAlpha;
    const bool autoOmega = copy.flags & kAxisFlagAutoOmega;
    bool swapped = false;
    if (autoAlpha && autoOmega) {
        copy.alpha.value = minimum;
        copy.omega.value = maximum;
    } else if (autoAlpha) {
        copy.alpha.value = minimum;
        if (minimum > copy.omega.value) {
            // A manual omega before all data: the axis runs backward from beyond the data to it, so the
            // automatic end is taken from the far end of the data, as on a value axis.
            copy.alpha.value = axis->omega.value;
            copy.omega.value = maximum;
            // The automatic flag moves with the data's end, so alignment shifts that end and not
            // the manual one. With a manual omega of 100 and data 200..300 the copy runs 100..300,
            // and the axis gets alpha from the aligned 300 and omega 100.
            copy.flags = (copy.flags & ~uint32_t(kAxisFlagAutoAlpha)) | kAxisFlagAutoOmega;
            swapped = true;
        }
    } else if (autoOmega) {
        copy.omega.value = maximum;
        if (copy.alpha.value > maximum) {
            // A manual alpha after all data: the axis runs backward from it to before the data.
            copy.omega.value = axis->alpha.value;
            copy.alpha.value = minimum;
            copy.flags = (copy.flags & ~uint32_t(kAxisFlagAutoOmega)) | kAxisFlagAutoAlpha;
            swapped = true;
        }
    } else if (copy.alpha.value > copy.omega.value) {
        const double alpha = copy.alpha.value;   // packed doubles: swapped through a local
        copy.alpha.value = copy.omega.value;
        copy.omega.value = alpha;
        swapped = true;
    }
    // Ends outside the calendar's accepted years (or not numbers at all) cannot be aligned.
    if (!TimeInRange(copy.alpha.value) || !TimeInRange(copy.omega.value))
        return kChartErrCannotScale;

    OSErr status = 0;
    // A manual step must be at least 1; the test is written as a negated comparison so that a NaN
    // step is refused too.
    if (copy.flags & kAxisFlagAutoMajor)
        status = ScaleMajorTime(&copy);
    else if (!(copy.majorStep.value >= 1))
        return kChartErrCannotScale;
    else
        status = ScaleTimeEnds(&copy);
    // Must follow the major scaling, since an automatic minor step is derived from the major unit
    // and step just settled.
    if (status == 0)
        status = ScaleMinorTime(&copy);
    if (status != 0)
        return status;

    const double minorSeconds = AboutTime(copy.minorCount, copy.minorTimeUnit);
    if (!(minorSeconds >= 1))
        return kChartErrCannotScale;   // a minor step below one unit never reaches omega
    // Ten days in one-day steps give 12: eleven ticks on the axis and the first one beyond it, the
    // row at which TimeTicks stops.
    const double ticks = 2 + std::fabs(copy.omega.value - copy.alpha.value) / minorSeconds;
    if (ticks > kTimeTicksMax)
        return kChartErrTooManyTicks;   // the copy's tick count would be 32767; the axis stays
    copy.tickCount = int16_t(ticks);

    // The unit numbers rise with length, so they can be compared directly. The counts are compared
    // only within one unit: a major of 2 days with a minor of 3 is refused, but a major of 1 week
    // with a minor of 10 days passes.
    if (copy.majorTimeUnit < copy.minorTimeUnit ||
        (copy.majorTimeUnit == copy.minorTimeUnit && copy.minorCount > copy.majorStep.value))
        return kChartErrCannotScale;
    TimeAxisFormat(&copy);

    // The flags are not written back, so the exchange of automatic flags for a backward axis stays
    // within the copy.
    axis->majorStep = copy.majorStep;
    axis->minorCount = copy.minorCount;
    axis->tickCount = copy.tickCount;
    axis->majorTimeUnit = copy.majorTimeUnit;
    axis->minorTimeUnit = copy.minorTimeUnit;
    axis->labelFormat = copy.labelFormat;
    axis->alpha.value = swapped ? copy.omega.value : copy.alpha.value;
    axis->omega.value = swapped ? copy.alpha.value : copy.omega.value;
    return 0;
}

Handle GetTickSeries2(const AxisRec* axis, int16_t major)
{
    double step = major ? axis->majorStep.value : double(axis->minorCount);
    const int16_t unit = major ? axis->majorTimeUnit : axis->minorTimeUnit;
    if (unit < kTimeUnitSeconds || unit > kTimeUnitCenturies || !(std::trunc(step) >= 1))
        return nullptr;
    const double alpha = axis->alpha.value;
    const double omega = axis->omega.value;
    // Checked before any cell is filled, to bound the size of the block. The negated form also
    // refuses a NaN.
    if (!(std::fabs(omega - alpha) / AboutTime(step, unit) <= kTimeTicksMax))
        return nullptr;
    // Quarters, decades and centuries are expressed in months or years, with the step multiplied
    // to match; the units not named below pass through with their own number.
    int16_t fillUnit = unit;
    switch (unit) {
    case kTimeUnitQuarters: fillUnit = kFillMonths, step *= 3; break;
    case kTimeUnitYears: fillUnit = kFillYears; break;
    case kTimeUnitDecades: fillUnit = kFillYears, step *= 10; break;
    case kTimeUnitCenturies: fillUnit = kFillYears, step *= 100; break;
    default: break;
    }
    if (alpha > omega)
        step = -step;
    Handle block = CellNewHandle();
    if (!block)
        return nullptr;
    if (FEFillDT(block, 0, alpha, step, omega, -1, fillUnit) != 0) {
        DisposeHandle(block);
        return nullptr;
    }
    return block;
}

OSErr TimeTicks(AxisRec* axis, Handle* out)
{
    *out = nullptr;
    if (axis->tickCount > kTimeTicksMax)
        return kChartErrTooManyTicks;
    Handle majors = GetTickSeries2(axis, 1);
    Handle minors = GetTickSeries2(axis, 0);
    // Either series may be missing or fail to trim, so each is disposed of only if it was made.
    if (!majors || !minors || CellTrim(majors) != 0 || CellTrim(minors) != 0) {
        if (majors)
            DisposeHandle(majors);
        if (minors)
            DisposeHandle(minors);
        return kCellNoMemory;
    }
    const bool backward = axis->alpha.value > axis->omega.value;
    const double omega = axis->omega.value;
    auto first = [backward](double x, double y) { return backward ? x > y : x < y; };
    auto beyond = [backward, omega](double x) { return backward ? x < omega : x > omega; };
    // A read of a row: 0, or 2100 past the series' end.
    auto read = [](Handle block, int16_t row, double* time) -> OSErr {
        CellValueRec cell{};
        if (OSErr status = CellGet(block, &cell, row, 0))
            return status;
        if (!(cell.flags & kCellNumber))
            return kCellOutside;
        *time = cell.n.number;
        return 0;
    };

    std::vector<TimeTickRec> ticks;
    double major = 0, minor = 0;
    int16_t majorRow = 1, minorRow = 1;
    OSErr status = read(majors, majorRow, &major);
    if (status == 0)
        read(minors, minorRow, &minor);
    // The earlier of the two times is the one stored, and it is beyond omega only when both are;
    // stopping at that point keeps times past omega out of the list.
    while (status == 0 && !(beyond(major) && beyond(minor))) {
        // Each stored tick advances a row, so this limit also holds the list to 800 entries, and
        // its count fits the int16 header.
        if (majorRow > kTimeTicksMax || minorRow > kTimeTicksMax) {
            status = kChartErrCannotScale;
            break;
        }
        // The comparison is strict, so equal times go to the major branch.
        if (first(minor, major)) {
            ticks.push_back(TimeTickRec{{minor, 0}, 0});
            read(minors, ++minorRow, &minor);   // a failed read keeps the old minor time
        } else {
            ticks.push_back(TimeTickRec{{major, 0}, 1});
            // Compared before the next read overwrites major. On a match both series advance,
            // which is how the coinciding minor tick is left out.
            const bool same = major == minor;
            status = read(majors, ++majorRow, &major);
            if (same)
                read(minors, ++minorRow, &minor);
        }
    }
    DisposeHandle(majors);
    DisposeHandle(minors);
    // Running off the end of the major series is a normal finish; other errors are passed on after
    // both blocks are released.
    if (status != 0 && status != kCellOutside)
        return status;

    const int32_t size = int32_t(sizeof(int16_t) + ticks.size() * sizeof(TimeTickRec));
    Handle list = NewHandle(size);
    if (!list)
        return kCellNoMemory;
    const int16_t count = int16_t(ticks.size());
    // Copied as bytes because the entries start 2 bytes into the block, where their doubles need
    // not be aligned.
    std::memcpy(*list, &count, sizeof count);
    if (!ticks.empty())
        std::memcpy(*list + sizeof count, ticks.data(), ticks.size() * sizeof(TimeTickRec));
    // Replaces the estimate from ScaleTime, and is reached only once the list exists, so a failure
    // leaves the axis's count as it was.
    axis->tickCount = minorRow;
    *out = list;
    return 0;
}
