// FlatLabelsTest.cpp - flat labels centred and turned on a point, and the shifts that put a label beside a
// slanted line.
#include "chart/threed/FlatLabels.h"

#include "chart/engine/ChartGlobals.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/ChartLabels.h"
#include "tests/support/FixedAdvanceFont.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A label element as AddChartLabel leaves it: 2560 wide, 1024 high, descent 256, at the origin.
struct LabelTable {
    LabelTable()
    {
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        theEHH = table;
        index = NewElement(DocWindow{}, table);
        ElementRec* e = ElementAt(table, index);
        e->type = kDrawingTypeLabel;
        e->defRect = LargeRectRec{0, 0, 1024, 2560};
        e->bounds = e->defRect;
        e->polyOffset = 256;
    }
    ~LabelTable()
    {
        DeleteATable(DocWindow{}, table, 0);
        theEHH = ElementTableHandle{};
    }
    // A copy: the element lies in a handle at two-byte alignment.
    ElementRec E() const { return *ElementAt(table, index); }

    ElementTableHandle table;
    int16_t index = -1;
};

void ExpectRect(LargeRectRec r, int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.right, right);
}

TEST(FlatLabels, CentredAndTurnedOnAPoint)
{
    {
        LabelTable t;
        ASSERT_EQ(RotateTheFlatLabel(t.index, 0, LargePointRec{10000, 20000}), 0);
        ExpectRect(t.E().defRect, 9616, 18720, 10640, 21280);
        ExpectRect(t.E().bounds, 9616, 18720, 10640, 21280);
        EXPECT_FALSE(t.E().flags & kElemFlagTurned);
    }
    struct Case {
        int16_t angle;
        LargeRectRec corners;   // TL, TR
        LargePointRec bl;
        LargeRectRec bounds;
    };
    const Case cases[] = {
        {90, {8720, 20384, 11280, 20384}, {8720, 19360}, {8720, 19360, 11280, 20384}},
        // 180: TL (v + (H - D)/2, h + W/2), the box above and left of it.
        {180, {10384, 21280, 10384, 18720}, {9360, 21280}, {9360, 18720, 10384, 21280}},
        // 270: TL (v + W/2, h - (H - D)/2).
        {270, {11280, 19616, 8720, 19616}, {11280, 20640}, {8720, 19616, 11280, 20640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        LabelTable t;
        ASSERT_EQ(RotateTheFlatLabel(t.index, c.angle, LargePointRec{10000, 20000}), 0);
        ExpectRect(t.E().defRect, c.corners.top, c.corners.left, c.corners.bottom, c.corners.right);
        EXPECT_EQ(+t.E().origin.v, +c.bl.v);
        EXPECT_EQ(+t.E().origin.h, +c.bl.h);
        ExpectRect(t.E().bounds, c.bounds.top, c.bounds.left, c.bounds.bottom, c.bounds.right);
        EXPECT_EQ(+t.E().flags & (kElemFlagTurned | kElemFlagRightAngleTurn),
                  uint32_t(kElemFlagTurned | kElemFlagRightAngleTurn));
    }
}

TEST(FlatLabels, FreeAnglesTurnAlongALine)
{
    // 45 degrees: the line runs 7240 units right and 7240 down, read forwards.
    for (int16_t angle : {45, 135, -30, 400}) {
        SCOPED_TRACE(angle);
        LabelTable t;
        ElementAt(t.table, t.index)->attr.text = FixedAdvanceText(12);
        ASSERT_EQ(AddChartLabel(t.table, "Turned", t.index, 0), noErr);
        ASSERT_EQ(RotateTheFlatLabel(t.index, angle, LargePointRec{10000, 20000}), 0);
        EXPECT_TRUE(t.E().flags & kElemFlagTurned);
        EXPECT_FALSE(t.E().flags & kElemFlagRightAngleTurn);
        // The label's middle lies on the position along the line (the text stands beside the line).
        const LargeRectRec b = t.E().bounds;
        const double a = angle * 3.14159265358979323846 / 180;
        const double along = ((b.top + b.bottom) / 2.0 - 10000) * std::sin(a) + ((b.left + b.right) / 2.0 - 20000) * std::cos(a);
        EXPECT_NEAR(along, 0, 256);
        EXPECT_GT(b.right - b.left, 0);
    }
}

TEST(FlatLabels, ShiftsBesideASlantedLine)
{
    // A vertical line: a1 = 0 gives f = 50; a2 limited to pi/4 gives g = 35, reversed to -pi/4 gives 64.
    struct Case {
        LargePointRec from, to;
        int16_t side;
        LargePointRec percent, fixed;
    };
    const LargePointRec down{20000, 100}, up{10000, 100};
    const Case cases[] = {
        {down, up, kDirectionUp, {-100, -35}, {-512, 0}},
        {up, down, kDirectionUp, {-100, -64}, {-512, 0}},
        {down, up, kDirectionDown, {0, -65}, {512, 0}},
        {down, up, kDirectionPlusZ, {-100, -35}, {-512, 0}},
        {down, up, kDirectionMinusZ, {0, -65}, {512, 0}},
        {down, up, kDirectionLeft, {-50, -100}, {0, -512}},
        {down, up, kDirectionRight, {-50, 0}, {0, 512}},
        {down, up, kDirectionPlusY, {-50, -100}, {0, -512}},
        {down, up, kDirectionMinusY, {-50, 0}, {0, 512}},
        // A horizontal line: a1 limited to pi/4 (f = 35, a point down on the left, up on the right); the
        // reversed line limits it to -pi/4 (f = 64, the other way round).
        {LargePointRec{100, 20000}, LargePointRec{100, 10000}, kDirectionLeft, {-35, -100}, {256, -512}},
        {LargePointRec{100, 20000}, LargePointRec{100, 10000}, kDirectionRight, {-65, 0}, {-256, 512}},
        {LargePointRec{100, 10000}, LargePointRec{100, 20000}, kDirectionLeft, {-64, -100}, {-256, -512}},
        {down, up, 0, {0, 0}, {0, 0}},
        {down, up, 11, {0, 0}, {0, 0}},
        {up, up, kDirectionRight, {-50, 0}, {0, 512}},   // a line of no length
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " from " << +c.from.v << "," << +c.from.h << " to "
                                        << +c.to.v << "," << +c.to.h);
        LargePointRec percent{1, 1}, fixed{1, 1};
        ASSERT_EQ(GetLabelShifts(c.from, c.to, c.side, &percent, &fixed), 0);
        EXPECT_EQ(+percent.v, +c.percent.v);
        EXPECT_EQ(+percent.h, +c.percent.h);
        EXPECT_EQ(+fixed.v, +c.fixed.v);
        EXPECT_EQ(+fixed.h, +c.fixed.h);
    }
}

TEST(FlatLabels, TurnedBesideAPoint)
{
    struct Case {
        int16_t turn;
        LargeRectRec corners;
        LargePointRec bl;
        LargeRectRec bounds;
    };
    // Point (10000, 20000), fixed shift (512, -256), percent (-50, -100): c = point + fixed + extent x %.
    const Case cases[] = {
        // 90: extents (2560, 1024): c = (10512 - 1280, 19744 - 1024) = (9232, 18720).
        {2, {9232, 19744, 11792, 19744}, {9232, 18720}, {9232, 18720, 11792 + 256, 19744 + 256}},
        // 180: extents (1024, 2560): c = (10512 - 512, 19744 - 2560) = (10000, 17184).
        {3, {11024, 19744, 11024, 17184}, {10000, 19744}, {10000, 17184, 11024 + 256, 19744 + 256}},
        // Any other code: 270.
        {4, {11792, 18720, 9232, 18720}, {11792, 19744}, {9232, 18720, 11792 + 256, 19744 + 256}},
        {5, {11792, 18720, 9232, 18720}, {11792, 19744}, {9232, 18720, 11792 + 256, 19744 + 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        LabelTable t;
        ASSERT_EQ(RotateAFlatLabel(t.index, c.turn, LargePointRec{512, -256}, LargePointRec{-50, -100},
                                   LargePointRec{10000, 20000}),
                  0);
        ExpectRect(t.E().defRect, c.corners.top, c.corners.left, c.corners.bottom, c.corners.right);
        EXPECT_EQ(+t.E().origin.v, +c.bl.v);
        EXPECT_EQ(+t.E().origin.h, +c.bl.h);
        ExpectRect(t.E().bounds, c.bounds.top, c.bounds.left, c.bounds.bottom, c.bounds.right);
        EXPECT_TRUE(t.E().flags & kElemFlagTurned);
        EXPECT_TRUE(t.E().flags & kElemFlagRightAngleTurn);
    }
}

}  // namespace
