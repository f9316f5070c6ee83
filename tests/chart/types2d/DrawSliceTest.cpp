// DrawSliceTest.cpp - arcs of an ellipse as cubic Bezier pieces walked on the unit circle.
#include "chart/types2d/DrawSlice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

std::vector<LargePointRec> Points(Handle arc)
{
    std::vector<LargePointRec> out(size_t(GetHandleSize(arc)) / sizeof(LargePointRec));
    if (!out.empty())
        std::memcpy(out.data(), *arc, out.size() * sizeof(LargePointRec));
    return out;
}

TEST(CalcDrawSlice, PiecesOfTheMaximumAngleThenTheRemainder)
{
    const LargeRectRec r = {0, 0, 200, 400};
    struct Case { int32_t start, end, maxPiece; int points; const char* why; };
    const Case cases[] = {
        {0, kFullTurn, kQuarterTurn, 14, "a full turn: 2 + 4 x 3"},
        {0, kQuarterTurn, kQuarterTurn, 5, "one quarter"},
        {0, 30000, kQuarterTurn, 8, "a quarter and a remainder"},
        {0, kFullTurn, 7680, 38, "cylinder pieces of 30 degrees"},
        {-15360, 7680, kQuarterTurn, 5, "across twelve o'clock"},
        {0, 0, kQuarterTurn, 0, "no span: the piece's tangents are parallel"},
        {0, 46080, 46080, 0, "a half-turn piece cannot be placed"},
        {kQuarterTurn, 0, kQuarterTurn, 0, "end before start"},
        {0, kFullTurn, 0, 0, "no piece angle"},
        {0, kFullTurn, -5, 0, "a negative piece angle"},
    };
    for (const Case& c : cases) {
        Handle arc = CalcDrawSlice(&r, c.start, c.end, c.maxPiece);
        if (c.points == 0) {
            EXPECT_FALSE(arc) << c.why;
            continue;
        }
        ASSERT_TRUE(arc) << c.why;
        EXPECT_EQ(int(Points(arc).size()), c.points) << c.why;
        DisposeHandle(arc);
    }
}

TEST(CalcDrawSlice, FullTurnRunsClockwiseFromTwelveOClockOnTheInscribedEllipse)
{
    // Radii 200.5 and 100.5 about (100, 200): after truncation toward zero the extreme points land on the
    // rectangle's edges, within a unit.
    const LargeRectRec r = {0, 0, 200, 400};
    Handle arc = CalcDrawSlice(&r, 0, kFullTurn, kQuarterTurn);
    ASSERT_TRUE(arc);
    const std::vector<LargePointRec> p = Points(arc);
    DisposeHandle(arc);
    ASSERT_EQ(p.size(), 14u);
    struct Expect { int i; int32_t v, h; const char* why; };
    const Expect joints[] = {
        {0, 100, 200, "the centre first"}, {1, 0, 200, "twelve o'clock"}, {4, 100, 400, "three o'clock"},
        {7, 200, 200, "six o'clock"},       {10, 100, 0, "nine o'clock"},  {13, 0, 200, "back at twelve"},
    };
    for (const Expect& e : joints) {
        EXPECT_NEAR(p[size_t(e.i)].v, e.v, 1) << e.why;
        EXPECT_NEAR(p[size_t(e.i)].h, e.h, 1) << e.why;
    }
    // Control points: 0.5553 of the way from each end point towards the crossing of the end tangents
    // (the corner (0, 400) for the first quarter).
    const double k = 0.7229696464355106 - 0.0018625440321630548 * 90;
    EXPECT_NEAR(k, 0.5553, 1e-4);
    EXPECT_EQ(p[2].v, p[1].v) << "on the top tangent";
    EXPECT_EQ(p[2].h, int32_t(200 + k * 200.5));
    EXPECT_EQ(p[3].h, 400) << "on the right tangent";
    EXPECT_NEAR(p[3].v, 100 - k * 100.5, 1);
}

TEST(CalcDrawSlice, ArcsStartAtTheirStartAngle)
{
    // A quarter from three to six o'clock on a circle of radius 100 about (100, 100).
    const LargeRectRec r = {0, 0, 200, 200};
    Handle arc = CalcDrawSlice(&r, kQuarterTurn, 2 * kQuarterTurn, kQuarterTurn);
    ASSERT_TRUE(arc);
    const std::vector<LargePointRec> p = Points(arc);
    DisposeHandle(arc);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_NEAR(p[1].v, 100, 1);
    EXPECT_NEAR(p[1].h, 200, 1);
    EXPECT_NEAR(p[4].v, 200, 1);
    EXPECT_NEAR(p[4].h, 100, 1);
    EXPECT_NEAR(p[2].h, 200, 1) << "the first control point on the vertical tangent at three o'clock";
    EXPECT_GT(p[2].v, 150);
}

}  // namespace
