// ChartNumericsTest.cpp - tolerant comparison, step rounding (a true ceiling and floor, counts bounded by
// int16), logarithms, the rounded integer square root and vector lengthening.
#include "chart/engine/ChartNumerics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Runs the numeric helpers mainly over tables whose rows hold the inputs, the wanted result and
// often the reason, with one loop applying the function to each row. The two constants here serve
// the edge cases. Infinity can be compared directly as a wanted result, while a NaN result has to
// be tested with isnan, because NaN equals nothing, itself included.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ChartNumerics, IsCloseIsRelativeAndAbsoluteAtZero)
{
    struct Case { double a, b; int16_t want; const char* why; };
    // The absolute limit applies only when b is exactly 0, which is why 1e-301 against 0 is close
    // but 0 against 1e-20 is not. Otherwise the difference is measured relative to the values: 1e6
    // and 1e6 + 1 differ by about 1e-6, a hundred times the tolerance.
    constexpr Case kCases[] = {
        {1.0, 1.0 + 1e-9, 1, "within 1e-8 relative"},
        {1.0, 1.0001, 0, "1e-4 apart"},
        {1e-301, 0.0, 1, "below the absolute zero tolerance"},
        {1e-299, 0.0, 0, "above it"},
        {1e6, 1e6 + 1, 0, "one in a million is not within 1e-8"},
        {0.0, 1e-20, 0, "a tiny b still asks for a relatively close a"},
        {kNaN, 1.0, 0, "NaN compares unequal"},
        {1.0, kNaN, 0, "NaN as b"},
        {kNaN, 0.0, 0, "NaN against zero"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(IsClose(c.a, c.b), c.want) << c.why;
}

TEST(ChartNumerics, CloseCeilingAndFloorRoundToTheStepWithTheTolerance)
{
    struct Case { bool ceiling; double value, step, want; int16_t count; const char* why; };
    // The count is the signed number of steps in the result, so want is count times step. For 2.1
    // in steps of 0.5 the quotient is 4.2, the ceiling 5, and the value 5 * 0.5 = 2.5.
    constexpr Case kCases[] = {
        {true, 2.0000000001, 0.5, 2.0, 4, "a hair above a multiple counts as the multiple"},
        {true, 2.1, 0.5, 2.5, 5, "else the next multiple up"},
        {true, 2.0, 0.5, 2.0, 4, "an exact multiple"},
        {true, -2.5, 1.0, -2.0, -2, "a true ceiling for negatives (not -1 by truncation)"},
        {true, -2.0000000001, 1.0, -2.0, -2, "a hair below a negative multiple"},
        {true, 0.0, 1.0, 0.0, 0, "zero"},
        {false, 2.99999999999, 1.0, 3.0, 3, "a hair below a multiple counts as the multiple"},
        {false, 2.5, 1.0, 2.0, 2, "else the multiple below"},
        {false, -2.5, 1.0, -3.0, -3, "a true floor for negatives"},
        {false, 32767.0, 1.0, 32767.0, 32767, "the largest count"},
    };
    for (const Case& c : kCases) {
        // No row wants 999, so a call that left the count unwritten would fail.
        int16_t count = 999;
        double got = c.ceiling ? CloseCeiling(c.value, c.step, &count) : CloseFloor(c.value, c.step, &count);
        EXPECT_DOUBLE_EQ(got, c.want) << c.why;
        EXPECT_EQ(count, c.count) << c.why;
    }
}

TEST(ChartNumerics, CloseCeilingAndFloorRefuseUnusableStepsAndCountsBeyondInt16)
{
    for (auto round : {CloseCeiling, CloseFloor}) {
        int16_t count = 7;
        // Failures come back in two forms: an unusable step gives 0.0, while a quotient that is
        // NaN or outside int16 gives NaN. A caller that tests only for NaN takes the first form
        // for a real zero.
        EXPECT_EQ(round(5.0, 1e-301, &count), 0.0) << "a step below 1e-300";
        EXPECT_EQ(round(5.0, -1.0, &count), 0.0) << "a negative step";
        EXPECT_EQ(count, 7);
        EXPECT_TRUE(std::isnan(round(32768.0, 1.0, &count))) << "one past int16";
        EXPECT_TRUE(std::isnan(round(-32769.0, 1.0, &count)));
        // The step is just large enough to be accepted, but 1e300 / 1e-299 would be 1e599, beyond
        // the range of a double.
        EXPECT_TRUE(std::isnan(round(1e300, 1e-299, &count))) << "an infinite quotient";
        EXPECT_TRUE(std::isnan(round(kNaN, 1.0, &count)));
        EXPECT_TRUE(std::isnan(round(1.0, kNaN, &count))) << "a NaN step";
        EXPECT_EQ(count, 7) << "a failure leaves the count";
    }
    int16_t count = 0;
    // The lowest int16 is still a valid count, so the accepted range is -32768 to 32767.
    EXPECT_EQ(CloseFloor(-32768.0, 1.0, &count), -32768.0);
    EXPECT_EQ(count, -32768);
}

TEST(ChartNumerics, LogarithmsAndNearZero)
{
    // The sign is positive, unlike the standard log10, which gives negative infinity for 0 and NaN
    // for -3.
    EXPECT_EQ(chLog10(0.0), kInf);
    EXPECT_EQ(chLog10(-3.0), kInf);
    EXPECT_DOUBLE_EQ(chLog10(1000.0), 3.0);
    AxisRec axis{};
    double v = 100.0;
    Log10ByAxis(&v, &axis);
    EXPECT_EQ(v, 100.0) << "a linear axis leaves the value";
    axis.flags = kAxisFlagLog;
    Log10ByAxis(&v, &axis);
    EXPECT_DOUBLE_EQ(v, 2.0);
    Pow10ByAxis(&v, &axis);
    EXPECT_DOUBLE_EQ(v, 100.0);
    v = 0.0;
    Log10ByAxis(&v, &axis);
    EXPECT_EQ(v, kInf) << "zero on a logarithmic axis";

    struct Case { double value, reference, want; };
    // A value becomes 0 only when it is under both limits, and signs are ignored. 5e-9 is under
    // 1e-8, but a hundredth of 1e-7 is 1e-9, so it stays.
    constexpr Case kCases[] = {
        {5e-17, 1.0, 0.0},       // 0.1 + 0.2 - 0.3 on an axis of step 1
        {5e-9, 1e-7, 5e-9},      // not under a hundredth of the reference
        {2e-8, 1.0, 2e-8},       // not under 1e-8
        {-5e-17, -1.0, 0.0},
    };
    for (const Case& c : kCases) {
        double v = c.value;
        CorrectNearZero(&v, c.reference);
        EXPECT_EQ(v, c.want) << c.value;
    }
}

TEST(ChartNumerics, LongSqrtRoundsToTheNearest)
{
    struct Case { uint32_t n, want; };
    // The result steps from k to k + 1 just after k * k + k: 20 is 4 * 4 + 4 and gives 4, 21 gives
    // 5. The largest input rounds up to 65536, which no longer fits 16 bits.
    constexpr Case kCases[] = {
        {0, 0}, {1, 1}, {2, 1}, {3, 2}, {12, 3}, {15, 4}, {16, 4}, {20, 4}, {21, 5},
        {0xFFFFFFFF, 65536}, {0xFFFE0001, 65535},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(LongSqrt(c.n), c.want) << c.n;
}

TEST(ChartNumerics, SmallHelpersAndPictographTypes)
{
    EXPECT_EQ(LongMin(-3, 2), -3);
    EXPECT_EQ(LongMax(-3, 2), 2);
    EXPECT_EQ(DblAbs(-0.5), 0.5);
    // A logical exclusive or: any nonzero argument counts as true, so 0 and 5 give 1, not the
    // bitwise 5.
    EXPECT_EQ(eor(0, 5), 1);
    EXPECT_EQ(eor(-1, 5), 0);
    EXPECT_EQ(eor(0, 0), 0);
    int taken = 0;
    for (int16_t type = -1; type <= 80; ++type)
        taken += IsPictoChartType(type);
    // The total fixes the size of the accepted set, so a type added or dropped outside the two
    // lists below still shows.
    EXPECT_EQ(taken, 41);
    for (int16_t type : {1, 4, 9, 36, 49, 53, 57, 73, 75, 76})
        EXPECT_EQ(IsPictoChartType(type), 1) << type;
    for (int16_t type : {0, 5, 8, 11, 56, 74, 77})
        EXPECT_EQ(IsPictoChartType(type), 0) << type;
}

TEST(ChartNumerics, AddLengthToLargeVectorLengthensInWholePoints)
{
    LargePointRec start = {0, 0};
    LargePointRec end = {3 * 256, 4 * 256};   // 5 points long
    AddLengthToLargeVector(start, &end, 5 * 256);
    EXPECT_EQ(end.v, 6 * 256);
    EXPECT_EQ(end.h, 8 * 256);

    // The distance is about 224 units, less than the 256 of one point, so the length in whole
    // points is 0 and gives no scale to lengthen by.
    LargePointRec near = {100, 200};   // within the same whole point as the start
    AddLengthToLargeVector(start, &near, 10 * 256);
    EXPECT_EQ(near.v, 100);
    EXPECT_EQ(near.h, 200);

    // Adding 256 to 0x7FFFFF00 gives 0x80000000, one more than an int32 can hold.
    LargePointRec far = {0x7FFFFF00, 0};   // 2^23 points: its square does not fit 32 bits
    AddLengthToLargeVector(start, &far, 256);
    EXPECT_EQ(far.v, 0x7FFFFFFF) << "clamped, not wrapped";
    EXPECT_EQ(far.h, 0);
}

}  // namespace
