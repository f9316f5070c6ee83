// RotationTest.cpp - quarter turns and flips of selections, and points turned about a centre.
#include "drawing/editor/Rotation.h"

#include "drawing/core/LargeCoords.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;

TEST(MakeRotateRect, QuarterTurnsExchangeTheSidesAboutTheCentreAndFlipsKeepTheRectangle)
{
    const LargeRectRec r = {0, 0, 100, 300};   // 300 wide, 100 high, centre (50, 150)
    LargeRectRec t;
    for (int16_t command : {0, 1}) {
        MakeRotateRect(&r, &t, command);
        EXPECT_EQ(+t.top, -100);
        EXPECT_EQ(+t.left, 100);
        EXPECT_EQ(+t.bottom, 200);
        EXPECT_EQ(+t.right, 200);
    }
    for (int16_t command : {2, 3, 100}) {
        MakeRotateRect(&r, &t, command);
        EXPECT_TRUE(EqualLargeRect(&t, &r)) << command;
    }
}

TEST(MapRotate, CornersGoWhereTheTurnOrFlipTakesThem)
{
    // The top-left corner of a 300 x 100 rectangle: a quarter turn right takes it to the top-right of the
    // turned rectangle, left to its bottom-left; a vertical flip to the bottom-left, a horizontal one to
    // the top-right of the same rectangle.
    const LargeRectRec r = {0, 0, 100, 300};
    struct Case {
        int16_t command;
        LargePointRec from, to;
    };
    const Case cases[] = {
        {0, {0, 0}, {-100, 200}},  {1, {0, 0}, {200, 100}},   {2, {0, 0}, {100, 0}},
        {3, {0, 0}, {0, 300}},     {0, {100, 300}, {200, 100}}, {2, {25, 10}, {75, 10}},
        {3, {25, 10}, {25, 290}},  {100, {25, 10}, {25, 10}},
    };
    for (const Case& c : cases) {
        LargeRectRec t;
        MakeRotateRect(&r, &t, c.command);
        LargePointRec p = c.from;
        MapRotate(&p, &r, &t, c.command);
        EXPECT_EQ(+p.v, +c.to.v) << c.command << " from " << c.from.v << "," << c.from.h;
        EXPECT_EQ(+p.h, +c.to.h) << c.command << " from " << c.from.v << "," << c.from.h;
    }
}

TEST(RotateLPoint, TurnsClockwiseOnThePageAboutTheCentre)
{
    test_support::WindowFixture w;
    Rect port;
    GetPortBounds(w.Port(), &port);
    const LargePointRec centre = {100 * kPt, 100 * kPt};
    const LargePointRec above = {50 * kPt, 100 * kPt};   // 50 points above the centre
    struct Case {
        double degrees;
        LargePointRec want;
    };
    for (const Case& c : {Case{90, {100 * kPt, 150 * kPt}}, Case{180, {150 * kPt, 100 * kPt}},
                          Case{-90, {100 * kPt, 50 * kPt}}, Case{0, above}}) {
        const LargePointRec p = RotateLPoint(above, w.window, c.degrees, centre, &port);
        EXPECT_NEAR(p.v, c.want.v, 2) << c.degrees;
        EXPECT_NEAR(p.h, c.want.h, 2) << c.degrees;
    }
    // Turned and turned back, a point stays where it was: repeated turns of an element do not creep.
    LargePointRec p = {1234567, -765432};
    for (int i = 0; i < 50; ++i)
        p = RotateLPoint(RotateLPoint(p, w.window, 37, centre, &port), w.window, -37, centre, &port);
    EXPECT_NEAR(p.v, 1234567, 1);
    EXPECT_NEAR(p.h, -765432, 1);
}

}  // namespace
