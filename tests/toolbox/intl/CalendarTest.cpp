// CalendarTest.cpp - the long-date calendar: carrying of out-of-range fields, weekdays and days of the
// year, round trips over a whole 400-year cycle and the ends of the 16-bit year.
#include "toolbox/intl/Calendar.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

LongDateRec Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    LongDateRec r{};
    r.year = int16_t(y);
    r.month = int16_t(mo);
    r.day = int16_t(d);
    r.hour = int16_t(h);
    r.minute = int16_t(mi);
    r.second = int16_t(s);
    return r;
}

TEST(Calendar, OutOfRangeFieldsCarryIntoTheirNeighbours)
{
    struct Case { LongDateRec in; int y, mo, d, h, mi, s; const char* why; };
    const Case cases[] = {
        {Date(2003, 0, 15), 2002, 12, 15, 0, 0, 0, "month 0 is December of the year before"},
        {Date(2003, 13, 1), 2004, 1, 1, 0, 0, 0, "month 13 is January of the year after"},
        {Date(2003, -11, 1), 2002, 1, 1, 0, 0, 0, "month -11"},
        {Date(2003, 5, 0), 2003, 4, 30, 0, 0, 0, "day 0 is the last day of the month before"},
        {Date(2004, 3, 0), 2004, 2, 29, 0, 0, 0, "day 0 of March in a leap year"},
        {Date(2003, 5, 35), 2003, 6, 4, 0, 0, 0, "day 35 of May is 4 June"},
        {Date(2003, 4, 31), 2003, 5, 1, 0, 0, 0, "31 April"},
        {Date(2003, 12, 31, 25), 2004, 1, 1, 1, 0, 0, "hour 25"},
        {Date(2003, 1, 1, 0, 0, -1), 2002, 12, 31, 23, 59, 59, "second -1"},
        {Date(2003, 1, 1, 0, 90, 0), 2003, 1, 1, 1, 30, 0, "minute 90"},
    };
    for (const Case& c : cases) {
        LongDateRec in = c.in;
        LongDateRec out;
        ASSERT_TRUE(LongSecondsToDate(LongDateToSeconds(&in), &out)) << c.why;
        EXPECT_EQ(out.year, c.y) << c.why;
        EXPECT_EQ(out.month, c.mo) << c.why;
        EXPECT_EQ(out.day, c.d) << c.why;
        EXPECT_EQ(out.hour, c.h) << c.why;
        EXPECT_EQ(out.minute, c.mi) << c.why;
        EXPECT_EQ(out.second, c.s) << c.why;
    }
}

TEST(Calendar, SecondsCountFrom1904WithWeekdaysAndDaysOfTheYear)
{
    struct Case { int64_t seconds; int y, mo, d, dayOfWeek, dayOfYear, weekOfYear; };
    const Case cases[] = {
        {0, 1904, 1, 1, 6, 1, 1},                 // a Friday
        {86400, 1904, 1, 2, 7, 2, 1},
        {86400 * 2, 1904, 1, 3, 1, 3, 2},         // the first Sunday starts week 2
        {-1, 1903, 12, 31, 5, 365, 53},
    };
    for (const Case& c : cases) {
        LongDateRec out;
        ASSERT_TRUE(LongSecondsToDate(c.seconds, &out));
        EXPECT_EQ(out.year, c.y) << c.seconds;
        EXPECT_EQ(out.month, c.mo) << c.seconds;
        EXPECT_EQ(out.day, c.d) << c.seconds;
        EXPECT_EQ(out.dayOfWeek, c.dayOfWeek) << c.seconds;
        EXPECT_EQ(out.dayOfYear, c.dayOfYear) << c.seconds;
        EXPECT_EQ(out.weekOfYear, c.weekOfYear) << c.seconds;
    }
    LongDateRec wednesday = Date(2003, 5, 7, 13);
    LongDateRec out;
    LongSecondsToDate(LongDateToSeconds(&wednesday), &out);
    EXPECT_EQ(out.dayOfWeek, 4);
    EXPECT_EQ(out.pm, 1);
    LongDateRec lastOfLeapYear = Date(2000, 12, 31);
    LongSecondsToDate(LongDateToSeconds(&lastOfLeapYear), &out);
    EXPECT_EQ(out.dayOfYear, 366);
}

// Every day of a 400-year cycle (and the days on either side of the year 0) converts to fields and back to
// the same seconds, one day after the day before.
TEST(Calendar, EveryDayOfACycleRoundTrips)
{
    for (int64_t start : {DaysFromCivil(1600, 1, 1) - kDays1904, DaysFromCivil(-200, 1, 1) - kDays1904}) {
        LongDateRec previous;
        ASSERT_TRUE(LongSecondsToDate((start - 1) * kSecondsPerDay, &previous));
        for (int64_t day = start; day < start + 146097; ++day) {
            LongDateRec fields;
            ASSERT_TRUE(LongSecondsToDate(day * kSecondsPerDay + 3661, &fields));
            ASSERT_EQ(LongDateToSeconds(&fields), day * kSecondsPerDay + 3661) << day;
            LongDateRec next = previous;
            next.day = int16_t(next.day + 1);
            next.hour = 1;
            next.minute = 1;
            next.second = 1;
            ASSERT_EQ(LongDateToSeconds(&next), day * kSecondsPerDay + 3661) << day;
            ASSERT_EQ(fields.dayOfWeek, (previous.dayOfWeek % 7) + 1) << day;
            previous = fields;
        }
    }
}

TEST(Calendar, YearsBeyondSixteenBitsAreHeldAtTheEnds)
{
    LongDateRec out;
    EXPECT_FALSE(LongSecondsToDate(std::numeric_limits<int64_t>::max(), &out));
    EXPECT_EQ(out.year, 32767);
    EXPECT_EQ(out.month, 12);
    EXPECT_EQ(out.day, 31);
    EXPECT_FALSE(LongSecondsToDate(std::numeric_limits<int64_t>::min(), &out));
    EXPECT_EQ(out.year, -32768);
    EXPECT_EQ(out.month, 1);
    EXPECT_EQ(out.day, 1);

    LongDateRec last = Date(32767, 12, 31, 23, 59, 59);
    ASSERT_TRUE(LongSecondsToDate(LongDateToSeconds(&last), &out));
    EXPECT_EQ(out.year, 32767);
    EXPECT_FALSE(LongSecondsToDate(LongDateToSeconds(&last) + 1, &out));
}

}  // namespace
