// DateRoutines.h - exact powers of ten, the conversion between date numbers and calendar records, and
// the date fill of the column functions (also the time axes' source of tick times).
//
// | function                                              | status | built by |
// |-------------------------------------------------------|--------|----------|
// | IntExp, TenPower                                      | built  |          |
// | DoubleToWide, WideToDouble                            | built  |          |
// | DateRecToDouble, DoubleToDateRec, ZeroDateRec         | built  |          |
// | FEFillDT                                              | built: the destination entry given as its cell block and column | |
//
// Date numbers are doubles counting seconds since 00:00:00 on 1 January 1904, local time; the calendar is
// proleptic Gregorian over every date whose year fits the record's 16 bits (toolbox/intl/Calendar.h), with
// no 1904-2040 limit.
#pragma once

#include "toolbox/intl/Calendar.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// The platform's signed 64-bit integer: value = hi x 2^32 + lo, lo unsigned.
struct WideRec {
    int32_t hi;
    uint32_t lo;
};

// x to the integer power n by repeated squaring.
double IntExp(double x, int16_t n);
// 10^n: the nearest double for |n| <= 30 (from tables), else IntExp(10, n).
double TenPower(int16_t n);

// The date number truncated toward zero to a wide integer; NaN gives 0 and values beyond the 64-bit range
// the nearest end of it.
WideRec DoubleToWide(double x);
double WideToDouble(WideRec w);

// The calendar fields of a date number (truncated to whole seconds). A date whose year does not fit 16 bits
// gives the nearest one that does (Calendar.h).
void DoubleToDateRec(const double* date, LongDateRec* fields);
// Clears era and the reserved fields, then converts, carrying fields outside their ranges into the next
// unit (month 13, day 31 of a 30-day month, day 0, month 0 ...). 0.
int16_t DateRecToDouble(LongDateRec* fields, double* date);
// All fields 0, then 1 January 1904, a Friday: date number 0.
void ZeroDateRec(LongDateRec* fields);

// Fill units of FEFillDT.
enum FillDateUnit : int16_t {
    kFillSeconds = 1,
    kFillMinutes = 2,
    kFillHours = 3,
    kFillDays = 4,
    kFillWeeks = 5,
    kFillMonths = 6,
    kFillYears = 7,
    kFillWeekdays = 8,
};

enum : int16_t {
    kFillErrZeroStep = 2862,   // the step truncates to 0
    kFillErrBadUnit = 2863,    // a unit outside 1-8
};

// Fills rows 1..count of column |column| of the cell block with dates from start, advancing by the step
// (truncated to an integer) in the unit; the cells are numbers flagged as dates with the unit's date
// format. A negative count fills open-ended: at most 32767 rows, stopping after the first value beyond end
// (above it for a positive step, below for a negative one). Months and years keep the start's day of month
// (the last day when the start is the last of its month), falling back to the last day of a shorter
// month; weekdays skip Saturdays and Sundays. 0, 2862, 2863 or the cell store's error.
int16_t FEFillDT(Handle block, int16_t column, double start, double step, double end, int16_t count,
                 int16_t unit);
