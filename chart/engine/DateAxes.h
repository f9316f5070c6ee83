// DateAxes.h - date and time axes: the scaling of a kAxisFlagTime value axis in calendar units (its ends
// aligned to whole units, its major and minor steps and tick count), the calendar arithmetic it runs on,
// and the merged list of major and minor tick times.
//
// | function                                                     | status | built by |
// |--------------------------------------------------------------|--------|----------|
// | ScaleTime, ScaleMajorTime, ScaleTimeEnds, ScaleMinorTime     | built  |          |
// | AboutTime, AboutMajor, TimeAxisFormat, MinorMajorDivision    | built  |          |
// | DateRecDifference, TruncDateRec, LocalZeroDateRec            | built  |          |
// | AdjustDates, AdjustDateMajor, AdjustDayMajor, AdjustHourMajor, AdjustTimeMajor | built | |
// | TimeTicks, GetTickSeries2                                    | built  |          |
//
// A time axis measures date numbers: seconds since 1 January 1904 (formula/DateRoutines.h). Its record
// holds alpha and omega in seconds, the major step in major time units, the minor step (in the minor count
// field) in minor time units, and the tick count.
//
// Dates are accepted over years -30000..30000, so that the field arithmetic of the alignment (steps up to
// 500 years, plus a carry) never leaves the calendar record's 16-bit fields; a span of more than 12000 years
// cannot be scaled (4013).
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/intl/Calendar.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

enum TimeUnit : int16_t {
    kTimeUnitSeconds = 1,
    kTimeUnitMinutes = 2,
    kTimeUnitHours = 3,
    kTimeUnitDays = 4,
    kTimeUnitWeeks = 5,
    kTimeUnitMonths = 6,     // counted as 31 days by AboutTime
    kTimeUnitQuarters = 7,   // 93 days
    kTimeUnitYears = 8,      // 366 days
    kTimeUnitDecades = 9,
    kTimeUnitCenturies = 10,
};

// A calendar field as a precision level.
enum DateLevel : int16_t {
    kDateLevelYear = 1,
    kDateLevelMonth = 2,
    kDateLevelDay = 3,
    kDateLevelHour = 4,
    kDateLevelMinute = 5,
    kDateLevelSecond = 6,
};

constexpr int16_t kTimeAxisLabelFormat = int16_t(0x8000);   // the default date-and-time CellFormat
constexpr int16_t kTimeTicksMax = 400;                       // ticks of one time axis

#pragma pack(push, 2)
// One entry of a time tick list (after its int16 count).
struct TimeTickRec {
    ChartReal time;   // 0 seconds since 1904
    int16_t kind;     // 10 1 major, 0 minor
};
#pragma pack(pop)
static_assert(sizeof(TimeTickRec) == 12);

// The difference b - a of two dates, field by field; 64-bit fields, since a difference folded into days or
// seconds outgrows the calendar record's 16 bits.
struct DateDifferenceRec {
    int64_t year;
    int64_t month;
    int64_t day;
    int64_t hour;
    int64_t minute;
    int64_t second;
};

// Scales a time axis over the data minimum..maximum (seconds). Works on a copy of the record and, only on
// success, writes back major step, minor count, tick count, major and minor time units, label format, alpha
// and omega. 0, 4013 (cannot be scaled) or 4008 (more than 400 ticks).
OSErr ScaleTime(double minimum, double maximum, AxisRec* axis);
// The automatic major unit and step from the span of the copy's alpha..omega, its automatic ends aligned.
OSErr ScaleMajorTime(AxisRec* copy);
// The automatic ends aligned to the copy's manual major step and unit.
OSErr ScaleTimeEnds(AxisRec* copy);
// The minor unit and step.
OSErr ScaleMinorTime(AxisRec* copy);

// amount x the unit's length in seconds; an amount of another unit unchanged.
double AboutTime(double amount, int16_t unit);
// The major step in seconds on a time axis, else the major step. 0.
OSErr AboutMajor(const AxisRec* axis, double* seconds);
// Label format 0x8000. 1.
int16_t TimeAxisFormat(AxisRec* copy);
// The minor step for a major step of more than one unit.
int16_t MinorMajorDivision(int16_t unit, int16_t major);

// b - a, borrowing from b, folded down to the level (0 none: years, months, days ... stay apart; 2 years
// into months; 3 months into days; 4 days into hours; 5 hours into minutes; 6 minutes into seconds). 0.
OSErr DateRecDifference(const LongDateRec* a, const LongDateRec* b, DateDifferenceRec* difference, int16_t level);
// Clears the fields below the level to their base values: 1 when a cleared field was above its base.
int16_t TruncDateRec(LongDateRec* date, int16_t level);
void LocalZeroDateRec(LongDateRec* date);

// Rounds the automatic ends A (down) and B (up) to multiples of n at the level and recomputes the
// difference: 0, or 4013 when a field would leave the calendar's range.
OSErr AdjustDates(AxisRec* copy, LongDateRec* a, LongDateRec* b, DateDifferenceRec* difference, int16_t level,
                  int32_t n);
OSErr AdjustDateMajor(AxisRec* copy, LongDateRec* a, LongDateRec* b, DateDifferenceRec* difference, int16_t level,
                      int32_t n);
OSErr AdjustHourMajor(AxisRec* copy, LongDateRec* a, LongDateRec* b, DateDifferenceRec* difference, int16_t level,
                      int32_t n);
OSErr AdjustTimeMajor(AxisRec* copy, LongDateRec* a, LongDateRec* b, DateDifferenceRec* difference, int16_t level,
                      int32_t n);
OSErr AdjustDayMajor(AxisRec* copy, LongDateRec* a, LongDateRec* b, DateDifferenceRec* difference);

// The merged tick list of a scaled time axis: a handle of an int16 count and that many TimeTickRec, major
// and minor ticks in axis order, a minor tick under a major one dropped; the axis's tick count becomes the
// minor row reached. *out is null on failure: 4008 (tick count above 400), 4013 (a series of more than 400
// rows), 2000 (no memory, or a series not made).
OSErr TimeTicks(AxisRec* axis, Handle* out);
// A cell block (column 0, rows 1..) of tick times from alpha by the major (major != 0) or minor step up to
// the first time beyond omega; null when the steps over the axis exceed 400, the unit is outside 1..10 or
// memory runs out.
Handle GetTickSeries2(const AxisRec* axis, int16_t major);
