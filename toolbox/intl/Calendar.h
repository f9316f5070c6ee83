// Calendar.h - the platform's long-date calendar: calendar fields to and from seconds since 1904-01-01
// 00:00:00, proleptic Gregorian in both directions, and the day arithmetic underneath it.
//
// Seconds count a local wall clock: no time zone or daylight-saving shift enters here (the date numbers of
// cells, fills and time axes are local already). The day count is exact over the whole 64-bit range of
// seconds; the record's 16-bit year limits what LongSecondsToDate can express to years -32768..32767.
//
// LongDateToSeconds carries fields outside their ranges into their neighbours, in any direction: month 0 is
// December of the year before, month 13 January of the year after, day 0 the last day of the month before,
// day 35 of May 4 June, hour 25 1 a.m. of the next day, second -1 the last second of the day before.
#pragma once

#include <cstdint>

#pragma pack(push, 2)
// The platform's long-date record: fourteen 16-bit fields.
struct LongDateRec {
    int16_t era;          //  0 always 0 (the Gregorian era)
    int16_t year;         //  2
    int16_t month;        //  4 1-12
    int16_t day;          //  6 1-31
    int16_t hour;         //  8 0-23
    int16_t minute;       // 10
    int16_t second;       // 12
    int16_t dayOfWeek;    // 14 1 Sunday ... 7 Saturday
    int16_t dayOfYear;    // 16 1 for 1 January
    int16_t weekOfYear;   // 18 Sunday-started weeks; the week holding 1 January is week 1
    int16_t pm;           // 20 1 from noon on
    int16_t res1;         // 22
    int16_t res2;         // 24
    int16_t res3;         // 26
};
#pragma pack(pop)
static_assert(sizeof(LongDateRec) == 28);

constexpr int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of year y, month m (1-12), day d (1-31) of the proleptic Gregorian calendar, and
// back. Exact for every day count whose year fits in 64 bits.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d);
void CivilFromDays(int64_t days, int64_t* y, unsigned* m, unsigned* d);
// Days from 1970-01-01 to 1904-01-01 (negative).
extern const int64_t kDays1904;

// Seconds since 1904-01-01 00:00:00 of the record's year, month, day, hour, minute and second, each
// carried into its neighbours when out of range. Era, day of week, day of year, week of year, pm and the
// reserved fields are not read.
int64_t LongDateToSeconds(const LongDateRec* date);

// Fills every field of *date for the given seconds (era and reserved fields 0). False when the year does
// not fit in the record's 16 bits: the record then holds the nearest day that does (1 January -32768 or
// 31 December 32767, at the same time of day).
bool LongSecondsToDate(int64_t seconds, LongDateRec* date);
