/*
 * Checks the numeric helpers and a few small text and memory helpers on fixed inputs. The cases
 * concentrate on the edges: infinities, NaNs, arguments outside a function's domain, halves in
 * rounding and overlapping moves. The tests share no state, so they can run in any order.
 */
#include "formula/NumericRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

TEST(NaNCheck, ClassifiesFiniteNaNAndBothInfinities)
{
    const double zero = 0.0;
    struct Case { double value; int16_t want; const char* why; };
    // An infinity gives 256 with its own sign, while a NaN gives 1 whatever its sign bit or kind.
    // Subnormals and the largest finite value still count as ordinary numbers.
    const Case cases[] = {
        {0.0, 0, "zero"},
        {-0.0, 0, "negative zero"},
        {std::numeric_limits<double>::denorm_min(), 0, "the smallest subnormal"},
        {std::numeric_limits<double>::max(), 0, "the largest finite"},
        {1.0 / zero, 256, "1/0"},
        {-1.0 / zero, -256, "-1/0"},
        {zero / zero, 1, "0/0"},
        {-std::numeric_limits<double>::quiet_NaN(), 1, "a NaN with its sign bit set"},
        {std::numeric_limits<double>::signaling_NaN(), 1, "a signalling NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NaNCheck(c.value), c.want) << c.why;
        EXPECT_EQ(PNaNCheck(&c.value), c.want) << c.why;
    }
}

}  // namespace

TEST(NumericRoutines, ReciprocalFunctionsAndRounding)
{
    EXPECT_DOUBLE_EQ(CSC(0.5), 1 / std::sin(0.5));
    EXPECT_DOUBLE_EQ(ACOT(1), M_PI / 4);
    EXPECT_DOUBLE_EQ(ACOTH(2), std::atanh(0.5));
    EXPECT_DOUBLE_EQ(ACSCH(-2), std::asinh(-0.5));
    // Outside their domain these give NaN, not an infinity. ASECH accepts 1 but not 1.5, whose
    // reciprocal is below the smallest argument of acosh, and ACOTH(1) would need atanh at its
    // pole.
    EXPECT_TRUE(std::isnan(ACSCH(0)));
    EXPECT_TRUE(std::isnan(ASECH(0)));
    EXPECT_TRUE(std::isnan(ASECH(1.5)));
    EXPECT_EQ(ASECH(1), 0);
    EXPECT_TRUE(std::isnan(ACOTH(1)));
    // Halves round away from zero in both directions. Rounding to even would give 2 and -2.
    EXPECT_EQ(ROUND(2.5), 3);
    EXPECT_EQ(ROUND(-2.5), -3);
    EXPECT_EQ(TRUNCATE(-2.7), -2);
    EXPECT_TRUE(std::isnan(Nan(34)));
    const double inf = HUGE_VAL, nan = Nan(1);
    EXPECT_EQ(PFullNaNCheck(&inf), 256);
    EXPECT_EQ(PFullNaNCheck(&nan), 1);
}

TEST(NumericRoutines, SpreadsheetNumbersKeepAboutFourteenDigits)
{
    struct Case { double in, out; };
    const Case cases[] = {{1.0 / 3, 0.3333333333333}, {990.00000000000011, 990}, {123456.78901234567, 123456.78901235},
                          {0, 0}, {-2.0 / 3, -0.6666666666667}};
    for (const Case& c : cases) {
        // WKSAdjust changes its argument in place, so it works on a copy and the case stays intact
        // for the message.
        double v = c.in;
        WKSAdjust(&v);
        EXPECT_DOUBLE_EQ(v, c.out) << c.in;
    }
    // Values that have 14 digits or fewer come back exactly (a workbook's whole numbers and dates' serials).
    for (double exact : {59.0, 60.0, 61.0, 0.3, -7.25, 12345678901234.0, 1e-300, 1e300}) {
        double v = exact;
        WKSAdjust(&v);
        EXPECT_EQ(v, exact) << exact;
    }
    double sum = 0.1 + 0.2;
    WKSAdjust(&sum);
    // The sum is slightly above 0.3 before the call. The comparison is exact, so the result must
    // be the very double that 0.3 is stored as.
    EXPECT_EQ(sum, 0.3);
    double inf = HUGE_VAL;
    WKSAdjust(&inf);
    EXPECT_EQ(inf, HUGE_VAL);
}

TEST(NumericRoutines, TextAndMemoryHelpers)
{
    char text[] = "abc\xE9z1";
    // The result points at the closing zero, six characters in. The byte 0xE9 is not a plain ASCII
    // letter and stays as it is.
    EXPECT_EQ(MyUprString(text), text + 6);
    EXPECT_STREQ(text, "ABC\xE9Z1");
    char buffer[8] = "1234567";
    EXPECT_EQ(SmallMove(buffer, buffer + 1, 3), 3);   // one byte at a time: the first byte repeats
    EXPECT_STREQ(buffer, "1111567");
    EXPECT_EQ(SmallMove(buffer, buffer, 0), 0);
    Handle a = NewHandle(2), b = NewHandle(3);
    std::memcpy(*a, "xy", 2);
    std::memcpy(*b, "123", 3);
    EXPECT_EQ(AppendHandle(a, b), 0);
    // Growing a handle may move its block, so *a is read again after the append. b is left to the
    // caller to dispose of.
    EXPECT_EQ(std::string(*a, 5), "xy123");
    DisposeHandle(a);
    DisposeHandle(b);
    // The given lengths decide, so the third letter of "abc" plays no part.
    EXPECT_EQ(Intcmp("ab", 2, "abc", 2), 0);
}
