// DateRoutinesTest.cpp - powers of ten, wide integers, date numbers and the date fill.
#include "formula/DateRoutines.h"

#include "core/CellBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(TenPower, TablesInsideThirtyAndSquaringBeyond)
{
    EXPECT_EQ(TenPower(0), 1.0);
    EXPECT_EQ(TenPower(5), 100000.0);
    EXPECT_EQ(TenPower(22), 1e22);   // the largest power of ten a double holds exactly
    EXPECT_EQ(TenPower(30), 1e30);
    EXPECT_EQ(TenPower(-30), 1e-30);
    EXPECT_EQ(TenPower(-1), 0.1);
    // Past 30 the result must be bit for bit what IntExp gives, so it is compared with that and
    // not with the literal 1e31, which repeated multiplication can miss by a rounding step. The
    // ratio checks that follow bound that miss.
    EXPECT_EQ(TenPower(31), IntExp(10.0, 31));
    EXPECT_NEAR(TenPower(31) / 1e31, 1.0, 1e-15);
    EXPECT_NEAR(TenPower(-31) / 1e-31, 1.0, 1e-14);   // squaring 1/10 loses a few units
    EXPECT_EQ(TenPower(400), std::numeric_limits<double>::infinity());
}

TEST(DoubleToWide, TruncatesIntoTwoWordsAndSaturates)
{
    struct Case { double x; int32_t hi; uint32_t lo; };
    // The pair stands for hi * 2^32 + lo with only hi signed, so -1 is hi -1 and lo 0xFFFFFFFF.
    // NaN gives zero, and values beyond 64 bits stop at the largest or smallest pair and do not
    // wrap.
    const Case cases[] = {
        {4294967296.0 + 5, 1, 5},
        {-1.0, -1, 0xFFFFFFFFu},
        {-1.9, -1, 0xFFFFFFFFu},                    // toward zero
        {std::nan(""), 0, 0},
        {1e300, 0x7FFFFFFF, 0xFFFFFFFFu},
        {-1e300, int32_t(0x80000000), 0},
    };
    for (const Case& c : cases) {
        WideRec w = DoubleToWide(c.x);
        EXPECT_EQ(w.hi, c.hi) << c.x;
        EXPECT_EQ(w.lo, c.lo) << c.x;
    }
    EXPECT_EQ(WideToDouble(WideRec{1, 5}), 4294967301.0);
    // -1 * 4294967296 + 4294967294 = -2: the low word is added as unsigned even when the value is
    // negative.
    EXPECT_EQ(WideToDouble(WideRec{-1, 0xFFFFFFFEu}), -2.0);
}

TEST(DateRecords, ZeroIs1904AndFieldsCarry)
{
    LongDateRec zero;
    ZeroDateRec(&zero);
    zero.era = 7;    // era and the reserved fields are cleared, never read
    zero.res2 = 99;
    // Starts at 1 so that the 0.0 expected below can only come from the call.
    double date = 1;
    EXPECT_EQ(DateRecToDouble(&zero, &date), 0);
    EXPECT_EQ(date, 0.0);
    EXPECT_EQ(zero.era, 0);
    EXPECT_EQ(zero.res2, 0);

    // Dates count seconds, so one day after the zero date must read as 2 January 1904.
    const double day = 86400;
    LongDateRec fields;
    DoubleToDateRec(&day, &fields);
    EXPECT_EQ(fields.year, 1904);
    EXPECT_EQ(fields.month, 1);
    EXPECT_EQ(fields.day, 2);

    // Day 35 of May 2003 is 4 June 2003, whole-double dates far from 1904 included.
    fields = LongDateRec{};
    fields.year = 2003;
    fields.month = 5;
    fields.day = 35;
    DateRecToDouble(&fields, &date);
    LongDateRec back;
    DoubleToDateRec(&date, &back);
    EXPECT_EQ(back.month, 6);
    EXPECT_EQ(back.day, 4);
    // Only the year changes. Whether the first conversion left May 35 in the record or carried it
    // to June 4, the day that comes back must still be 4.
    fields.year = 9000;
    DateRecToDouble(&fields, &date);
    DoubleToDateRec(&date, &back);
    EXPECT_EQ(back.year, 9000);
    EXPECT_EQ(back.day, 4);
}

// Each test starts with an empty block. TearDown disposes whatever handle the member holds at the
// end, so a test that replaces the block must dispose the old one itself.
class DateFill : public ::testing::Test {
protected:
    void SetUp() override { block = CellNewHandle(); }
    void TearDown() override { DisposeHandle(block); }

    static double At(int y, int m, int d, int h = 0)
    {
        LongDateRec f{};
        f.year = int16_t(y);
        f.month = int16_t(m);
        f.day = int16_t(d);
        f.hour = int16_t(h);
        double date;
        DateRecToDouble(&f, &date);
        return date;
    }

    // The filled dates of column 0 as (year, month, day), with each cell's flags and format checked.
    std::vector<std::vector<int>> Dates(int16_t wantFormat)
    {
        std::vector<std::vector<int>> out;
        // Reads down from row 1 and stops at the first missing or empty cell, so the length of the
        // result also shows how many rows the fill wrote. The checks are EXPECT because ASSERT
        // cannot be used in a function that returns a value.
        for (int16_t row = 1;; ++row) {
            CellValueRec cell{};
            if (CellGetIfThereIsOne(block, &cell, row, 0) != 0 || cell.flags == 0)
                break;
            EXPECT_EQ(cell.flags, kCellNumber | kCellDate | kCellFormatted);
            EXPECT_EQ(cell.n.format, wantFormat);
            LongDateRec f;
            DoubleToDateRec(&cell.n.number, &f);
            out.push_back({f.year, f.month, f.day});
        }
        return out;
    }

    Handle block = nullptr;
};

TEST_F(DateFill, MonthsAndYearsKeepTheDayOrFallBackToTheMonthsEnd)
{
    const int16_t date = int16_t(0x8100);
    // The third value is 31 March, not 28 March: each month is counted from the start date, so a
    // day cut to fit February comes back in the next long month.
    ASSERT_EQ(FEFillDT(block, 0, At(2003, 1, 31), 1, 0, 4, kFillMonths), 0);
    EXPECT_EQ(Dates(date), (std::vector<std::vector<int>>{{2003, 1, 31}, {2003, 2, 28}, {2003, 3, 31}, {2003, 4, 30}}));

    // A new block is needed for a shorter fill: the fourth row of the last one would otherwise
    // still be there and be read by Dates.
    DisposeHandle(block);
    block = CellNewHandle();
    ASSERT_EQ(FEFillDT(block, 0, At(2004, 1, 30), 1, 0, 3, kFillMonths), 0);
    EXPECT_EQ(Dates(date), (std::vector<std::vector<int>>{{2004, 1, 30}, {2004, 2, 29}, {2004, 3, 30}}));

    DisposeHandle(block);
    block = CellNewHandle();
    ASSERT_EQ(FEFillDT(block, 0, At(2003, 2, 15), -1.9, 0, 3, kFillMonths), 0);   // step truncates to -1
    EXPECT_EQ(Dates(date), (std::vector<std::vector<int>>{{2003, 2, 15}, {2003, 1, 15}, {2002, 12, 15}}));

    DisposeHandle(block);
    block = CellNewHandle();
    ASSERT_EQ(FEFillDT(block, 0, At(2004, 2, 29), 1, 0, 3, kFillYears), 0);
    EXPECT_EQ(Dates(date), (std::vector<std::vector<int>>{{2004, 2, 29}, {2005, 2, 28}, {2006, 2, 28}}));
}

TEST_F(DateFill, WeekdaysSkipWeekendsAndTheTimeOfDayStays)
{
    // Friday 9 May 2003, 10 a.m.
    ASSERT_EQ(FEFillDT(block, 0, At(2003, 5, 9, 10), 1, 0, 4, kFillWeekdays), 0);
    EXPECT_EQ(Dates(int16_t(0x8100)),
              (std::vector<std::vector<int>>{{2003, 5, 9}, {2003, 5, 12}, {2003, 5, 13}, {2003, 5, 14}}));
    CellValueRec cell{};
    ASSERT_EQ(CellGet(block, &cell, 2, 0), 0);
    // Row 2 is Monday 12 May. 36000 is 10 hours of 3600 seconds, so jumping the weekend left the
    // part below a whole day alone.
    EXPECT_EQ(std::fmod(cell.n.number, 86400.0), 36000.0);

    // A start on Saturday moves to Monday; a step of 6 weekdays is a week and a day.
    DisposeHandle(block);
    block = CellNewHandle();
    ASSERT_EQ(FEFillDT(block, 0, At(2003, 5, 10), 6, 0, 2, kFillWeekdays), 0);
    EXPECT_EQ(Dates(int16_t(0x8100)), (std::vector<std::vector<int>>{{2003, 5, 12}, {2003, 5, 20}}));
}

TEST_F(DateFill, OpenEndedStopsAfterTheFirstValuePastTheEnd)
{
    const double start = At(2003, 5, 1);
    // A count of -1 leaves the end date to stop the fill. The end is 6 May and the step 2 days, so
    // 5 May is still inside, 7 May is the first value past it, and that one is written too.
    ASSERT_EQ(FEFillDT(block, 0, start, 2, start + 5 * 86400.0, -1, kFillDays), 0);
    EXPECT_EQ(Dates(int16_t(0x8100)),
              (std::vector<std::vector<int>>{{2003, 5, 1}, {2003, 5, 3}, {2003, 5, 5}, {2003, 5, 7}}));

    DisposeHandle(block);
    block = CellNewHandle();
    // With a negative step, past the end means earlier. The step is in minutes but the end is a
    // date in seconds, hence 25 * 60.
    ASSERT_EQ(FEFillDT(block, 0, start, -10, start - 25 * 60.0, -1, kFillMinutes), 0);
    int rows = 0;
    // The cell is cleared after each round so that flags from the row before cannot count a row
    // that was not read.
    for (CellValueRec cell{}; CellGetIfThereIsOne(block, &cell, int16_t(rows + 1), 0) == 0 && cell.flags; cell = {})
        ++rows;
    EXPECT_EQ(rows, 4);   // 0, -10, -20, -30 minutes
}

TEST_F(DateFill, BadStepOrUnitWritesNothing)
{
    struct Case { double step; int16_t unit; int16_t want; };
    // 0.9 truncates to a step of 0, which would never advance; NaN is refused with the same
    // status. Units 0 and 9 lie outside the accepted ones.
    const Case cases[] = {
        {0.9, kFillDays, kFillErrZeroStep},
        {std::nan(""), kFillDays, kFillErrZeroStep},
        {1, 0, kFillErrBadUnit},
        {1, 9, kFillErrBadUnit},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FEFillDT(block, 0, 0, c.step, 0, 5, c.unit), c.want);
        // With no cell written Dates returns before it compares a format, so the 0 passed here is
        // never used.
        EXPECT_TRUE(Dates(0).empty());
    }
}

}  // namespace
