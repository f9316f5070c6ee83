// DrawSliceTest.cpp - arcs of an ellipse as Bezier sections.
#include "chart/types2d/DrawSlice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CalcDrawSlice, QuarterSectionsFromTwelveOClockClockwise)
{
    LargeRectRec r = {0, 0, 200, 200};
    Handle arc = CalcDrawSlice(&r, 0, kFullTurn, kQuarterTurn);
    ASSERT_TRUE(arc);
    ASSERT_EQ(GetHandleSize(arc), 14 * 8);
    auto at = [&](int i) { LargePointRec p; std::memcpy(&p, *arc + 8 * i, 8); return p; };
    EXPECT_EQ(at(0).v, 100);
    EXPECT_EQ(at(0).h, 100);
    EXPECT_EQ(at(1).v, 0);
    EXPECT_EQ(at(1).h, 100);
    EXPECT_EQ(at(4).v, 100) << "three o'clock";
    EXPECT_EQ(at(4).h, 200);
    EXPECT_EQ(at(13).v, 0);
    EXPECT_EQ(at(13).h, 100);
    EXPECT_EQ(at(2).v, 0) << "the first handle runs along the tangent";
    EXPECT_GT(at(2).h, 100);
    DisposeHandle(arc);
    EXPECT_FALSE(CalcDrawSlice(&r, 0x5A00, 0x5A00, kQuarterTurn));
}

}  // namespace
