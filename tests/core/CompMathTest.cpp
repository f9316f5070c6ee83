// CompMathTest.cpp - CompRec word order, signed/unsigned comparisons, exact products, integer powers.
#include "core/CompMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void ExpectComp(CompRec c, int32_t hi, uint32_t lo) { EXPECT_EQ(c.hi, hi); EXPECT_EQ(c.lo, lo); }

TEST(CompMath, WordsSignsAndComparisons)
{
    // Sign extension fills the high word, so -1 is all ones in both words.
    ExpectComp(longToComp(-1), -1, 0xFFFFFFFF);
    EXPECT_EQ(compZeroComp(longToComp(-1)), -1);
    EXPECT_EQ(compZeroComp(longToComp(0)), 0);
    EXPECT_EQ(compZeroComp(CompRec{0, 1}), 1);
    EXPECT_EQ(compLessThan(CompRec{0, 0xFFFFFFFF}, CompRec{1, 0}), 1);   // low words compare unsigned
    EXPECT_EQ(compLessThan(CompRec{1, 0}, CompRec{1, 0}), 0);
    EXPECT_EQ(compLessThanEqual(CompRec{1, 0}, CompRec{1, 0}), 1);
    EXPECT_EQ(compLessThan(longToComp(-1), longToComp(0)), 1);
    // The low word borrows from the high one: 2^32 - 1 leaves 0 and 0xFFFFFFFF.
    ExpectComp(compSub(CompRec{1, 0}, longToComp(1)), 0, 0xFFFFFFFF);
    ExpectComp(compNegate(longToComp(5)), -1, 0xFFFFFFFB);
    ExpectComp(compNegate(longToComp(0)), 0, 0);
    CompRec twoWords = {1, 2};
    // Reading single bytes this way finds 1 and 2 only on a little-endian machine, where each
    // word's lowest byte comes first.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&twoWords);
    EXPECT_EQ(bytes[0], 1);   // the high word comes first
    EXPECT_EQ(bytes[4], 2);
}

TEST(CompMath, ProductsAreExact)
{
    // 65536 * 65536 is 2^32, one past the low word, so it carries into hi.
    ExpectComp(longToCompMultiply(65536, 65536), 1, 0);
    ExpectComp(longToCompMultiply(0, -5), 0, 0);
    EXPECT_EQ(compToDouble(longToCompMultiply(-2, 3)), -6.0);
    EXPECT_EQ(compToDouble(longToCompMultiply(INT32_MIN, INT32_MIN)), std::ldexp(1.0, 62));
    // The product needs only 31 significant bits, so a double holds it exactly and EXPECT_EQ needs
    // no tolerance.
    EXPECT_EQ(compToDouble(longToCompMultiply(INT32_MAX, INT32_MIN)), -2147483647.0 * 2147483648.0);
    EXPECT_EQ(compToDouble(CompRec{256, 1}), std::ldexp(1.0, 40) + 1);
    // Conversion truncates toward zero: -6.9 becomes -6, whose low word is 0xFFFFFFFA; rounding
    // down would give -7.
    ExpectComp(doubleToComp(-6.9), -1, 0xFFFFFFFA);
}

TEST(CompMath, QuotientInZeroToOne)
{
    // Both ends count as inside, and so does 0/0, but 0/-4 is expected to be rejected although its
    // quotient is zero.
    struct { int32_t a, b; int16_t want; } cases[] = {
        {3, 4, 1}, {-3, -4, 1}, {4, 4, 1}, {0, 0, 1}, {5, 4, 0}, {3, -4, 0}, {0, -4, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(compDivideIsInZeroToOne(longToComp(c.a), longToComp(c.b)), c.want) << c.a << "/" << c.b;
}

TEST(CompMath, IntegerPowers)
{
    // A zero exponent gives 1 even for NaN. INT32_MIN cannot be negated in int32_t, and 2 to that
    // power underflows to 0.
    struct { double x; int32_t n; double want; } cases[] = {
        {2, 10, 1024}, {2, -2, 0.25}, {0, -1, std::numeric_limits<double>::infinity()}, {7.5, 0, 1},
        {std::nan(""), 0, 1}, {-3, 3, -27}, {2, INT32_MIN, 0},
    };
    for (auto& c : cases) {
        // IPower overwrites its base with the result, so a copy keeps c.x intact for the failure
        // message.
        double x = c.x;
        IPower(&x, &c.n);
        EXPECT_EQ(x, c.want) << c.x << "^" << c.n;
    }
}

}  // namespace
