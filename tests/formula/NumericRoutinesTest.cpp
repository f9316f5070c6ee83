#include "formula/NumericRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NaNCheck, ClassifiesFiniteNaNAndBothInfinities)
{
    const double zero = 0.0;
    struct Case { double value; int16_t want; const char* why; };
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
