// DateAxesTest.cpp - time-axis scaling in calendar units, its failures, and the merged tick list.
#include "chart/engine/DateAxes.h"

#include "chart/engine/ChartStatus.h"
#include "core/CellBlock.h"
#include "formula/DateRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// With all four flags set, ScaleTime chooses both ends and both steps. A test clears one flag to
// make that setting manual.
constexpr uint32_t kAutoAll = kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor | kAxisFlagAutoMinor;

// Turns a calendar date into the seconds the axis works in, so the tables below can be written as
// dates. Time parts left out are 0, which means midnight.
double At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    LongDateRec f{};
    f.year = int16_t(y);
    f.month = int16_t(mo);
    f.day = int16_t(d);
    f.hour = int16_t(h);
    f.minute = int16_t(mi);
    f.second = int16_t(s);
    double seconds;
    DateRecToDouble(&f, &seconds);
    return seconds;
}

// Makes a zeroed axis marked as a time axis, with major and minor steps of 1. The time units stay
// 0, so a test that makes a step manual has to set its unit too.
AxisRec TimeAxis(uint32_t flags = kAutoAll)
{
    AxisRec axis{};
    axis.flags = kAxisFlagValue | kAxisFlagTime | flags;
    axis.majorStep.value = 1;
    axis.minorCount = 1;
    return axis;
}

TEST(ScaleTime, ChoosesUnitsAndAlignsTheEnds)
{
    // Gives the data's extremes and the ends, steps and units expected for them. The spans run
    // from seconds to centuries, so each case lands on a different unit or step.
    struct Case {
        const char* why;
        double min, max;
        double alpha, omega, major;
        int16_t majorUnit, minorStep, minorUnit, ticks;   // ticks -1: not checked
    };
    // In the 11-day case steps of 2 days from 3 May reach 13 May at midnight, but the data end at
    // 8:00 that day, so omega moves on to 15 May. In the case before year 0, -1972 has to become
    // -1975; cutting towards zero would give -1970 and start the axis after its first value.
    const Case cases[] = {
        {"90 minutes: by 10 minutes", At(2003, 5, 7, 10, 15, 30), At(2003, 5, 7, 11, 45),
         At(2003, 5, 7, 10, 10), At(2003, 5, 7, 11, 50), 10, kTimeUnitMinutes, 2, kTimeUnitMinutes, 52},
        {"11 days: by 2 days, omega moved out", At(2003, 5, 3, 10), At(2003, 5, 13, 8),
         At(2003, 5, 3), At(2003, 5, 15), 2, kTimeUnitDays, 1, kTimeUnitDays, 14},
        {"31 years: by 5 years", At(1972, 6, 15), At(2002, 2, 1),
         At(1970, 1, 1), At(2005, 1, 1), 5, kTimeUnitYears, 1, kTimeUnitYears, -1},
        {"29 days: weeks from Sunday to Sunday", At(2003, 5, 7), At(2003, 6, 5),
         At(2003, 5, 4), At(2003, 6, 8), 1, kTimeUnitWeeks, 1, kTimeUnitDays, -1},
        {"20 months: quarters from 1 December", At(2002, 2, 15), At(2003, 10, 15),
         At(2001, 12, 1), At(2003, 12, 1), 1, kTimeUnitQuarters, 1, kTimeUnitMonths, -1},
        {"30 hours: by 6 hours", At(2003, 5, 7, 0, 20), At(2003, 5, 8, 6),
         At(2003, 5, 7), At(2003, 5, 8, 6), 6, kTimeUnitHours, 2, kTimeUnitHours, -1},
        {"50 seconds: by 10 seconds", At(2003, 5, 7, 12), At(2003, 5, 7, 12, 0, 47),
         At(2003, 5, 7, 12), At(2003, 5, 7, 12, 0, 50), 10, kTimeUnitSeconds, 2, kTimeUnitSeconds, 27},
        {"2000 years: by 2 centuries", At(1000, 3, 1), At(2999, 6, 1),
         At(1000, 1, 1), At(3000, 1, 1), 2, kTimeUnitCenturies, 1, kTimeUnitCenturies, -1},
        {"years before year 0 round down as well", At(-1972, 1, 1), At(-1943, 6, 1),
         At(-1975, 1, 1), At(-1940, 1, 1), 5, kTimeUnitYears, 1, kTimeUnitYears, -1},
    };
    for (const Case& c : cases) {
        AxisRec axis = TimeAxis();
        ASSERT_EQ(ScaleTime(c.min, c.max, &axis), 0) << c.why;
        EXPECT_EQ(+axis.alpha.value, c.alpha) << c.why;
        EXPECT_EQ(+axis.omega.value, c.omega) << c.why;
        EXPECT_EQ(+axis.majorStep.value, c.major) << c.why;
        EXPECT_EQ(axis.majorTimeUnit, c.majorUnit) << c.why;
        EXPECT_EQ(axis.minorCount, c.minorStep) << c.why;
        EXPECT_EQ(axis.minorTimeUnit, c.minorUnit) << c.why;
        EXPECT_EQ(axis.labelFormat, kTimeAxisLabelFormat) << c.why;
        if (c.ticks >= 0) {
            // The count is two more than the number of minor steps: 10:10 to 11:50 is 50 steps of
            // 2 minutes, giving 52, and 3 to 15 May is 12 steps of a day, giving 14.
            EXPECT_EQ(axis.tickCount, c.ticks) << c.why;
        }
        // Whatever unit is chosen, automatic ends must enclose the data.
        EXPECT_LE(+axis.alpha.value, c.min) << c.why;
        EXPECT_GE(+axis.omega.value, c.max) << c.why;
    }
}

TEST(ScaleTime, ManualEndsStayAndOneBeyondTheDataRunsBackward)
{
    // A manual alpha after all data: the axis runs from it back to before the data.
    AxisRec axis = TimeAxis(kAutoAll & ~kAxisFlagAutoAlpha);
    // All data lie in May, so this alpha is later than the maximum. It stays as given, and omega
    // is placed at or before the minimum, which leaves alpha greater than omega.
    axis.alpha.value = At(2003, 6, 30);
    ASSERT_EQ(ScaleTime(At(2003, 5, 3, 10), At(2003, 5, 13, 8), &axis), 0);
    EXPECT_EQ(+axis.alpha.value, At(2003, 6, 30));
    EXPECT_LE(+axis.omega.value, At(2003, 5, 3, 10));
    EXPECT_EQ(axis.majorTimeUnit, kTimeUnitWeeks);

    // A manual major step aligns the automatic ends to it.
    axis = TimeAxis(kAutoAll & ~kAxisFlagAutoMajor);
    // With 15 minutes given, 10:07 goes back to 10:00 and 11:20 forward to 11:30, both multiples
    // of the step.
    axis.majorStep.value = 15;
    axis.majorTimeUnit = kTimeUnitMinutes;
    ASSERT_EQ(ScaleTime(At(2003, 5, 7, 10, 7), At(2003, 5, 7, 11, 20), &axis), 0);
    EXPECT_EQ(+axis.alpha.value, At(2003, 5, 7, 10));
    EXPECT_EQ(+axis.omega.value, At(2003, 5, 7, 11, 30));
    EXPECT_EQ(axis.minorCount, 10);   // 15 minutes: 10 is the next division
    EXPECT_EQ(axis.minorTimeUnit, kTimeUnitMinutes);
    double seconds;
    // AboutMajor gives the major step in seconds: 15 minutes are 900.
    AboutMajor(&axis, &seconds);
    EXPECT_EQ(seconds, 900);

    // Equal times keep alpha = omega here; the value scaling then adds one second.
    axis = TimeAxis();
    // Extremes that coincide aren't an error, but the axis comes back with no length, so a caller
    // must widen it before dividing by omega - alpha.
    ASSERT_EQ(ScaleTime(At(2003, 5, 7, 9), At(2003, 5, 7, 9), &axis), 0);
    EXPECT_EQ(+axis.alpha.value, At(2003, 5, 7, 9));
    EXPECT_EQ(+axis.omega.value, +axis.alpha.value);
}

TEST(ScaleTime, FailuresLeaveTheAxisUnchanged)
{
    struct Case {
        const char* why;
        uint32_t clear;     // auto flags cleared
        double major;
        int16_t majorUnit, minor, minorUnit;
        double min, max;
        OSErr want;
    };
    // The last case counts as ScaleTime does: a day by the minute is 1440 steps, and two more make
    // 1442.
    const Case cases[] = {
        {"13000 years", 0, 1, 0, 1, 0, At(-6000, 1, 1), At(7001, 1, 1), kChartErrCannotScale},
        {"dates beyond the calendar", 0, 1, 0, 1, 0, 0, 1e15, kChartErrCannotScale},
        {"NaN data", 0, 1, 0, 1, 0, 0, std::nan(""), kChartErrCannotScale},
        {"manual step below 1", kAxisFlagAutoMajor, 0.5, kTimeUnitDays, 1, 0, At(2003, 1, 1), At(2003, 2, 1),
         kChartErrCannotScale},
        {"manual unit outside 1-10", kAxisFlagAutoMajor, 1, 11, 1, 0, At(2003, 1, 1), At(2003, 2, 1),
         kChartErrCannotScale},
        {"minor step coarser than the major", kAxisFlagAutoMajor | kAxisFlagAutoMinor, 1, kTimeUnitDays, 2,
         kTimeUnitDays, At(2003, 1, 1), At(2003, 1, 9), kChartErrCannotScale},
        {"minor unit coarser than the major", kAxisFlagAutoMajor | kAxisFlagAutoMinor, 1, kTimeUnitDays, 1,
         kTimeUnitWeeks, At(2003, 1, 1), At(2003, 1, 9), kChartErrCannotScale},
        {"manual minor step 0", kAxisFlagAutoMinor, 1, 0, 0, kTimeUnitDays, At(2003, 1, 1), At(2003, 1, 9),
         kChartErrCannotScale},
        {"1442 minute ticks", kAxisFlagAutoMajor, 1, kTimeUnitMinutes, 1, 0, At(2003, 1, 1), At(2003, 1, 2),
         kChartErrTooManyTicks},
    };
    for (const Case& c : cases) {
        AxisRec axis = TimeAxis(kAutoAll & ~c.clear);
        // Both ends are automatic in every case, so a scaling that stored its results early would
        // overwrite 17 and 99. The copy taken below is compared byte for byte, which means that
        // nothing may be written to the axis until all the checks have passed.
        axis.alpha.value = 17;
        axis.omega.value = 99;
        axis.majorStep.value = c.major;
        axis.majorTimeUnit = c.majorUnit;
        axis.minorCount = c.minor;
        axis.minorTimeUnit = c.minorUnit;
        axis.tickCount = 5;
        const AxisRec before = axis;
        EXPECT_EQ(ScaleTime(c.min, c.max, &axis), c.want) << c.why;
        EXPECT_EQ(std::memcmp(&axis, &before, sizeof axis), 0) << c.why;
    }
}

// Unpacks a tick list, an int16_t count followed at once by that many records. The records start 2
// bytes into the block and may not be aligned, so they are copied with memcpy instead of being
// read in place. The result is a copy, and the caller can dispose of the handle straight away. The
// list must not be null.
std::vector<TimeTickRec> Ticks(Handle list)
{
    int16_t count;
    std::memcpy(&count, *list, sizeof count);
    std::vector<TimeTickRec> ticks(static_cast<size_t>(count));
    std::memcpy(ticks.data(), *list + sizeof count, ticks.size() * sizeof(TimeTickRec));
    return ticks;
}

TEST(TimeTicks, MergesMajorsAndMinorsInAxisOrder)
{
    AxisRec axis = TimeAxis();
    ASSERT_EQ(ScaleTime(At(2003, 5, 7, 10, 15, 30), At(2003, 5, 7, 11, 45), &axis), 0);
    Handle list = nullptr;
    ASSERT_EQ(TimeTicks(&axis, &list), 0);
    ASSERT_TRUE(list);
    const std::vector<TimeTickRec> ticks = Ticks(list);
    DisposeHandle(list);
    // 10:10 to 11:50 by 2 minutes, every fifth a major: 51 ticks, 11 of them major.
    ASSERT_EQ(ticks.size(), 51u);
    int majors = 0;
    for (size_t i = 0; i < ticks.size(); ++i) {
        // Ticks run from alpha in steps of the minor unit, here 120 seconds, and a time where a
        // major and a minor meet appears once, as a major.
        EXPECT_EQ(+ticks[i].time.value, At(2003, 5, 7, 10, 10) + 120.0 * double(i)) << i;
        EXPECT_EQ(ticks[i].kind, i % 5 == 0 ? 1 : 0) << i;
        majors += ticks[i].kind;
    }
    EXPECT_EQ(majors, 11);
    // The axis keeps the 52 that ScaleTime gave it, one more than the ticks in the list.
    EXPECT_EQ(axis.tickCount, 52);

    // Quarters: majors on the first of every third month, minors monthly between.
    axis = TimeAxis();
    ASSERT_EQ(ScaleTime(At(2002, 2, 15), At(2003, 10, 15), &axis), 0);
    ASSERT_EQ(TimeTicks(&axis, &list), 0);
    const std::vector<TimeTickRec> quarters = Ticks(list);
    DisposeHandle(list);
    // 1 December 2001 to 1 December 2003 is 24 months, so 25 ticks with both ends. Tick 3 falls on
    // 1 March 2002 and is the second major; a step of fixed length in seconds would miss the first
    // of the month.
    ASSERT_EQ(quarters.size(), 25u);
    EXPECT_EQ(+quarters[3].time.value, At(2002, 3, 1));
    EXPECT_EQ(quarters[3].kind, 1);
    EXPECT_EQ(+quarters[4].time.value, At(2002, 4, 1));
    EXPECT_EQ(quarters[4].kind, 0);
}

TEST(TimeTicks, BackwardAxesAndTooManyTicks)
{
    // No flag is automatic and ScaleTime isn't called: the ends and steps set by hand go straight
    // to TimeTicks.
    AxisRec axis = TimeAxis(0);
    axis.alpha.value = At(2003, 5, 10);
    axis.omega.value = At(2003, 5, 4);
    axis.majorStep.value = 2;
    axis.majorTimeUnit = kTimeUnitDays;
    axis.minorCount = 1;
    axis.minorTimeUnit = kTimeUnitDays;
    Handle list = nullptr;
    ASSERT_EQ(TimeTicks(&axis, &list), 0);
    const std::vector<TimeTickRec> ticks = Ticks(list);
    DisposeHandle(list);
    // From 10 May back to 4 May by single days makes 7 ticks, latest first. Majors are counted
    // from alpha, so indexes 0, 2, 4 and 6 carry them.
    ASSERT_EQ(ticks.size(), 7u);
    EXPECT_EQ(+ticks.front().time.value, At(2003, 5, 10));
    EXPECT_EQ(+ticks.back().time.value, At(2003, 5, 4));
    EXPECT_EQ(ticks[1].kind, 0);
    EXPECT_EQ(ticks[2].kind, 1);

    axis.tickCount = 401;
    EXPECT_EQ(TimeTicks(&axis, &list), kChartErrTooManyTicks);
    // The variable still held the handle disposed of above, so null here shows that TimeTicks
    // clears its output on failure and a caller can't dispose of that handle twice.
    EXPECT_EQ(list, nullptr);

    // A series of more than 400 steps is not made.
    axis.tickCount = 10;
    // Six days by the second are 518400 steps, though tickCount says 10. The steps are therefore
    // bounded by themselves as well, with a different error from the one for a large tickCount.
    axis.minorTimeUnit = kTimeUnitSeconds;
    EXPECT_EQ(TimeTicks(&axis, &list), kCellNoMemory);
    EXPECT_EQ(list, nullptr);
}

}  // namespace
