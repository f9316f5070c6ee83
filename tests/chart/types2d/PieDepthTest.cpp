// PieDepthTest.cpp - the clockwise-between test pie slices and arcs share.
#include "chart/types2d/PieDepth.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct BetweenCase {
    int32_t a, b, c;
    int16_t want;
    const char* why;
};
constexpr int32_t T = 92160;
constexpr BetweenCase kBetweenCases[] = {
    {T, 0, 23040, 1, "the same direction one turn apart"},
    {0, 46080, 0, 0, "an empty way holds nothing but its start"},
    {0, 0, 0, 1, "the start itself"},
    {0, 23040, 46080, 1, "inside"},
    {0, 46080, 46080, 1, "the end is included"},
    {0, 69120, 46080, 0, "past the end"},
    {69120, 0, 23040, 1, "across twelve o'clock"},
    {69120, 46080, 23040, 0, "outside a way across twelve o'clock"},
    {-15360, 0, 7680, 1, "a negative start"},
    {0, 46080, T, 1, "a whole turn covers everything"},
    {0, 46080, -T, 1, "exactly a turn below counts as a whole turn"},
    {0, 46080, -2 * T, 1, "two turns below as well"},
    {0, 23040, 46080 - 3 * T, 1, "c whole turns below comes back to its place"},
    {0, 69120, 46080 - 3 * T, 0, "and keeps its extent"},
    {5 * T + 100, 100 - 7 * T, 5 * T + 200, 1, "b any number of turns away"},
    {INT32_MIN, INT32_MAX, INT32_MIN + 10, 0, "angles a 32-bit range apart do not overflow"},
    {INT32_MAX - 10, INT32_MAX, INT32_MIN, 1, "nor across the wrap of the type"},
};

TEST(IsCWBetween, AnswersForEveryWayRoundTheCircle)
{
    for (const BetweenCase& c : kBetweenCases)
        EXPECT_EQ(IsCWBetween(c.a, c.b, c.c), c.want) << c.why << ": " << c.a << ", " << c.b << ", " << c.c;
}

}  // namespace
