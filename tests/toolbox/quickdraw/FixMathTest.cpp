// FixMathTest.cpp - fixed-point results at the values callers depend on, including saturation.
#include "toolbox/quickdraw/FixMath.h"

#include <gtest/gtest.h>

// Compares fixed-point results with exact bit patterns, where 0x10000 stands for 1.0 and 0x18000
// for 1.5; a division by zero or a product too large gives the end of the range.
TEST(FixMath, ConversionsAndArithmetic)
{
    EXPECT_EQ(FixRatio(1, 2), 0x8000);
    EXPECT_EQ(FixRatio(-3, 2), -0x18000);
    EXPECT_EQ(FixRatio(1, 0), 0x7FFFFFFF);
    EXPECT_EQ(FixRatio(-1, 0), INT32_MIN);
    EXPECT_EQ(FixMul(0x18000, 0x20000), 0x30000);
    EXPECT_EQ(FixMul(0x7FFF0000, 0x20000), 0x7FFFFFFF) << "saturates";
    EXPECT_EQ(FixDiv(0x30000, 0x20000), 0x18000);
    // Halves round up: 1.5 gives 2, while the next value below it gives 1.
    EXPECT_EQ(FixRound(0x18000), 2);
    EXPECT_EQ(FixRound(0x17FFF), 1);
    EXPECT_EQ(Fix2Long(0x28000), 3);
    EXPECT_EQ(Long2Fix(-2), -0x20000);
    EXPECT_DOUBLE_EQ(Fix2X(0x8000), 0.5);
    EXPECT_EQ(X2Fix(-1.25), -0x14000);
    EXPECT_EQ(FracSqrt(fract1), fract1);
    EXPECT_EQ(FracSqrt(fract1 / 4), fract1 / 2);
    EXPECT_EQ(FracSqrt(static_cast<Fract>(0x80000000u)), 0x5A82799A) << "sqrt(2), rounded, from the unsigned reading";
}
