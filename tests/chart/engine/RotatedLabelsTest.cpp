// Tests of turned label geometry.
#include "chart/engine/RotatedLabels.h"

#include "drawing/core/QuartzSwitch.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(RotatedLabels, CleanValueZeroesOnlyTheOpenBand)
{
    EXPECT_EQ(CleanValue(1e-6), 1e-6);
    EXPECT_EQ(CleanValue(-1e-6), -1e-6);
    EXPECT_EQ(CleanValue(-9.9e-7), 0.0);
    EXPECT_EQ(CleanValue(9.9e-7), 0.0);
    EXPECT_EQ(CleanValue(-3.5), -3.5);
}

TEST(RotatedLabels, APolygonClosesOnTheFourthCorner)
{
    // A 40 x 10 point box turned a quarter left: A bottom-left, B top-left, C bottom-right.
    LabelRotateRec r{};
    r.p1 = {20000, 1000};
    r.p2 = {20000 - 40 * 256, 1000};
    r.p3 = {20000, 1000 + 10 * 256};
    ASSERT_EQ(GetRotatedPoly(&r), noErr);
    const LargePointRec want[4] = {r.p3, r.p1, r.p2, {20000 - 40 * 256, 1000 + 10 * 256}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(+r.poly[i].v, +want[i].v) << i;
        EXPECT_EQ(+r.poly[i].h, +want[i].h) << i;
    }
}

TEST(RotatedLabels, TheTransformTurnsPerPointOfTextAndStartsOnTheBaseline)
{
    const uint8_t saved = GetQuartzAvailable();
    LabelRotateRec r{};
    r.bounds = {1000, 2000, 99999, 99999};
    r.p1 = {1000 + 20 * 256, 2000};             // text starts bottom-left, runs upwards
    r.p2 = {1000, 2000};
    r.p3 = {1000 + 20 * 256, 2000 + 10 * 256};
    r.width = 20 * 256;
    r.height = 10 * 256;
    r.descent = 2 * 256;
    for (uint8_t quartz : {0, 1}) {
        SetQuartzAvailable(quartz);
        ASSERT_EQ(GetRotatedTransform(&r), noErr);
        const int32_t sign = quartz ? -1 : 1;
        EXPECT_EQ(r.transform[0], 0);
        EXPECT_EQ(r.transform[1], sign * -256);
        EXPECT_EQ(r.transform[2], sign * 256);
        EXPECT_EQ(r.transform[3], 0);
        EXPECT_EQ(r.transform[4], 2000 + 8 * 256) << "moved 8 points (height - descent) towards C";
        EXPECT_EQ(r.transform[5], 1000 + 20 * 256);
    }

    // A label below one point wide and high divides by one point.
    LabelRotateRec tiny{};
    tiny.p2 = {0, 100};
    tiny.p3 = {100, 0};
    tiny.width = 100;
    tiny.height = 0;
    ASSERT_EQ(GetRotatedTransform(&tiny), noErr);
    EXPECT_EQ(tiny.transform[0], 100);
    EXPECT_EQ(tiny.transform[3], 100);
    SetQuartzAvailable(saved);
}

int64_t Shift(double degrees, LargePointRec a, LargePointRec b, LargePointRec m, LargePointRec o,
                    int32_t height, int32_t width)
{
    const double radians = degrees * M_PI / 180;
    const ShiftBlockRec block{a, b, std::sin(radians), std::cos(radians), m, o, height, width};
    return ShiftRotatedLabel(&block);
}

TEST(RotatedLabels, AnUnturnedBoxTouchesTheFarPointWithItsNearerEdge)
{
    // A horizontal edge at v 10000; the label goes above it (O above M), then below it.
    const int32_t h = 12 * 256, w = 40 * 256;
    const int64_t above =
        Shift(0, {10000, 0}, {10000, 50000}, {10000, 25000}, {9000, 25000}, h, w);
    EXPECT_EQ(ShiftVertical(above), -h / 2);
    EXPECT_EQ(ShiftHorizontal(above), 0);
    const int64_t below =
        Shift(0, {10000, 0}, {10000, 50000}, {10000, 25000}, {11000, 25000}, h, w);
    EXPECT_EQ(ShiftVertical(below), h / 2);
    EXPECT_EQ(ShiftHorizontal(below), 0);

    // Against a vertical edge, to its right: the box's left edge touches O.
    const int64_t right =
        Shift(0, {0, 10000}, {50000, 10000}, {25000, 10000}, {25000, 11000}, h, w);
    EXPECT_EQ(ShiftHorizontal(right), w / 2);
    EXPECT_EQ(ShiftVertical(right), 0);

    // A quarter turn against the same vertical edge: the box's height now lies across it.
    const int64_t turned =
        Shift(90, {0, 10000}, {50000, 10000}, {25000, 10000}, {25000, 11000}, h, w);
    EXPECT_EQ(ShiftHorizontal(turned), h / 2);
    EXPECT_EQ(ShiftVertical(turned), 0);
}

}  // namespace
