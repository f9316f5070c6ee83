// LineClassTest.cpp - lines and arrow lines: the head geometry, hits on both drawing paths at several pen
// widths, the end a resize drags, creation, sizing, quarter turns and flips, and the end-point handles.
#include "drawing/elements/LineClass.h"

#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/drawing/elements/ClassTableFixture.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/LargeRects.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <array>

using namespace drawing_test;
using test_support::WindowFixture;

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;

using test_support::R;

std::array<int32_t, 2> P(const LargePointRec& p) { return {p.v, p.h}; }

TEST(ArrowHead, TipBaseAndWingsOfAHorizontalArrow)
{
    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec& e = *reinterpret_cast<ElementRec*>(storage);
    e.attr.graphic.firstShapeSize = 4;
    e.attr.graphic.secondShapeSize = 8;
    ArrowHeadRec h{};
    h.tail = {0, 0};
    h.tip = {0, 100 * kPt};
    SetArrowSize(&h, &e);
    EXPECT_EQ(+h.length, 8 * kPt);
    EXPECT_EQ(+h.halfWidth, 4 * kPt);
    MakeArrowPoints(&h);
    EXPECT_EQ(P(h.tipAgain), P(LargePointRec{0, 100 * kPt}));
    EXPECT_EQ(P(h.base), P(LargePointRec{0, 92 * kPt}));
    EXPECT_EQ(P(h.firstWing), P(LargePointRec{-4 * kPt, 92 * kPt}));
    EXPECT_EQ(P(h.secondWing), P(LargePointRec{4 * kPt, 92 * kPt}));
    EXPECT_EQ(P(h.firstWingAgain), P(h.firstWing));

    // Pointing down and diagonally: the base is length back along the line, the wings across it.
    h.tail = {0, 0};
    h.tip = {30 * kPt, 40 * kPt};   // a 3-4-5 triangle: D = 50 pt
    h.length = 10 * kPt;
    h.halfWidth = 5 * kPt;
    MakeArrowPoints(&h);
    EXPECT_EQ(P(h.base), P(LargePointRec{24 * kPt, 32 * kPt}));
    EXPECT_EQ(P(h.firstWing), P(LargePointRec{20 * kPt, 35 * kPt}));
    EXPECT_EQ(P(h.secondWing), P(LargePointRec{28 * kPt, 29 * kPt}));

    h.tail = h.tip;   // no direction: no division by zero, the head collapses onto the tip
    MakeArrowPoints(&h);
    EXPECT_EQ(P(h.base), P(h.tip));
    EXPECT_EQ(P(h.firstWing), P(h.tip));
}

// A window whose element table holds lines made by the tests.
class LineClassTest : public test_support::ClassTableFixture {
protected:
    // A line from (v1, h1) to (v2, h2) in points, with a solid pen of penPoints.
    int16_t Add(int16_t type, int v1, int h1, int v2, int h2, int penPoints = 1)
    {
        ProcPtr proc = 0;
        ToolToClass(type, &proc);
        const int16_t i = MakeNewElement(w.window, table, type, proc);
        ElementRec* e = ElementAt(table, i);
        SetLRect(&e->defRect, v1 * kPt, h1 * kPt, v2 * kPt, h2 * kPt);
        e->attr.graphic.penWidth = int16_t(penPoints * kPt);
        e->attr.graphic.linePattern = 3;
        e->attr.graphic.fillPattern = 3;
        e->attr.graphic.firstShapeSize = 4;
        e->attr.graphic.secondShapeSize = 8;
        AdjustLineBound(e);
        return i;
    }
    // Whether a click at (v, h) points hits the element; the pixel read is the one up and left of it.
    bool Hits(int16_t index, double v, double h)
    {
        ElementMsgRec m = Message(index);
        m.clickPoint = {int32_t(v * kPt) + kPt, int32_t(h * kPt) + kPt};
        return HitElement(w.window, &m) == 1;
    }
    int16_t Send(int16_t index, int16_t message, void* data)
    {
        return QVSendMessage(ElementAt(table, index)->classProc, message, w.window, data);
    }
};

TEST_F(LineClassTest, TheClassTableGivesLinesTheirClasses)
{
    ProcPtr line = 0, arrow = 0;
    ToolToClass(kDrawingTypeLine, &line);
    ToolToClass(kDrawingTypeLineArrow, &arrow);
    EXPECT_EQ(line, ProcedureID(LineClass));
    EXPECT_EQ(arrow, ProcedureID(LineArrowClass));
}

// The hit world widens the pen by 4 points (Quartz) or 8 pixels (QuickDraw): a click within about half
// of the widened pen from the line hits, one past it misses, whatever the pen width.
TEST_F(LineClassTest, HitOnTheLineWithinTheWidenedPenOnBothPaths)
{
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        for (int pen : {0, 1, 4, 12}) {
            SCOPED_TRACE(testing::Message() << "quartz " << int(quartz) << " pen " << pen);
            const int16_t i = Add(kDrawingTypeLine, 50, 20, 50, 120, pen);   // horizontal at v = 50
            const double reach = quartz ? (pen + 4) / 2.0 : pen / 2.0 + 4;   // half the widened pen
            EXPECT_TRUE(Hits(i, 50, 70));
            EXPECT_TRUE(Hits(i, 50 + reach - 1.5, 70));
            EXPECT_TRUE(Hits(i, 50 - reach + 1.5, 70));
            EXPECT_FALSE(Hits(i, 50 + reach + 2, 70));
            EXPECT_FALSE(Hits(i, 50 - reach - 2, 70));
            EXPECT_FALSE(Hits(i, 50, 125 + pen));   // past the end
            DeleteAnElement(table, i);
        }
    }
}

TEST_F(LineClassTest, ArrowHeadsAreHitAndTheirWingsLimitTheHit)
{
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        SCOPED_TRACE(int(quartz));
        const int16_t i = Add(kDrawingTypeLineArrow, 50, 20, 50, 120, 1);
        ElementAt(table, i)->attr.graphic.firstShapeSize = 10;   // wide heads: wings 10 pt off the line
        ElementAt(table, i)->attr.graphic.secondShapeSize = 20;
        ElementAt(table, i)->flags |= kElemFlagArrowAtStart | kElemFlagArrowAtEnd;
        EXPECT_TRUE(Hits(i, 58, 105)) << "within the end head's wing";
        EXPECT_TRUE(Hits(i, 58, 35)) << "within the start head's wing";
        EXPECT_FALSE(Hits(i, 58, 70)) << "beside the line between the heads";
        EXPECT_FALSE(Hits(i, 66, 101)) << "past the wing";
        ElementAt(table, i)->flags &= ~kElemFlagArrowAtStart;
        EXPECT_FALSE(Hits(i, 58, 35)) << "no head at the start";
        // Coinciding points: an arrow line draws nothing, even with its heads.
        SetLRect(&ElementAt(table, i)->defRect, 50 * kPt, 70 * kPt, 50 * kPt, 70 * kPt);
        EXPECT_FALSE(Hits(i, 50, 70));
        DeleteAnElement(table, i);
    }
}

TEST_F(LineClassTest, SizeSetupDragsTheNearerEndStartOnTies)
{
    const int16_t i = Add(kDrawingTypeLine, 0, 0, 100, 100);
    struct Case {
        int v, h;
        uint8_t corner;
    };
    for (const Case& c : {Case{50, 50, 4}, Case{10, 10, 4}, Case{90, 90, 5}, Case{90, 10, 5}, Case{10, 90, 5}}) {
        TrackerRec t{};
        NewTrackerObject(&t);
        ElementTrackRec rec{&t, table, i, {c.v * kPt, c.h * kPt}};
        ASSERT_EQ(Send(i, kMsgSizeSetup, &rec), 1);
        EXPECT_EQ(+t.corner, c.corner) << c.v << "," << c.h;
        EXPECT_EQ(+t.image.type, kDrawingTypeLine);
        if (t.image.data)
            DisposeHandle(t.image.data);
    }
}

TEST_F(LineClassTest, SizeMovesTheDraggedEndTheNewEndOrTheWholeLine)
{
    struct Case {
        uint8_t corner, creating, moving;
        std::array<int32_t, 4> want;   // points
    };
    for (const Case& c : {Case{4, 0, 0, {15, 12, 60, 80}}, Case{5, 0, 0, {10, 10, 65, 82}},
                          Case{5, 0, 1, {15, 12, 65, 82}}, Case{4, 1, 0, {10, 10, 30, 40}}}) {
        TrackerRec t{};
        NewTrackerObject(&t);
        t.image.type = kDrawingTypeLine;
        SetLRect(&t.image.defRect, 10 * kPt, 10 * kPt, 60 * kPt, 80 * kPt);
        t.corner = c.corner;
        t.creating = c.creating;
        t.moving = c.moving;
        t.anchor = {0, 0};
        t.current = c.creating ? LargePointRec{30 * kPt, 40 * kPt} : LargePointRec{5 * kPt, 2 * kPt};
        ASSERT_EQ(LineClass(kMsgSize, w.window, &t), 1);
        std::array<int32_t, 4> want = c.want;
        for (int32_t& x : want)
            x *= kPt;
        EXPECT_EQ(R(t.image.defRect), want) << int(c.corner) << int(c.creating) << int(c.moving);
    }
}

TEST_F(LineClassTest, CreateKeepsTheEndsInOrderGivesArrowsAndAnswersZeroWhenNothingWasStored)
{
    TrackerRec t{};
    NewTrackerObject(&t);
    SetLRect(&t.startRect, 80 * kPt, 90 * kPt, 80 * kPt, 90 * kPt);
    ASSERT_EQ(LineArrowClass(kMsgSetup, w.window, &t), 1);
    EXPECT_EQ(+t.image.type, kDrawingTypeLineArrow);
    EXPECT_EQ(+t.image.flags, kElemFlagArrowAtEnd);
    EXPECT_EQ(+t.image.attr.graphic.firstShapeSize, 4);
    EXPECT_EQ(+t.image.attr.graphic.secondShapeSize, 8);
    t.image.classProc = ProcedureID(LineArrowClass);
    SetLRect(&t.image.defRect, 80 * kPt, 90 * kPt, 20 * kPt, 30 * kPt);   // drawn up and to the left
    const int16_t answer = LineArrowClass(kMsgCreate, w.window, &t);
    ASSERT_GT(answer, 0);
    const ElementRec* e = ElementAt(table, int16_t(answer - 1));
    EXPECT_EQ(R(e->defRect), R(t.image.defRect)) << "start and end stay as drawn";
    EXPECT_EQ(e->flags & (kElemFlagArrowAtStart | kElemFlagArrowAtEnd), kElemFlagArrowAtEnd);
    EXPECT_EQ(+e->attr.graphic.firstShapeSize, 4);
    EXPECT_EQ(+e->attr.graphic.secondShapeSize, 8);
    // Grown by the pen and the larger arrow size so that a head is never cut off by invalidation.
    const int32_t grow = e->attr.graphic.penWidth + 8 * kPt;
    EXPECT_EQ(R(e->bounds), (std::array<int32_t, 4>{20 * kPt - grow, 30 * kPt - grow, 80 * kPt + grow, 90 * kPt + grow}));

    w.State().classData = nullptr;   // the base class cannot store the element
    EXPECT_EQ(LineArrowClass(kMsgCreate, w.window, &t), 0);
    EXPECT_EQ(LineClass(kMsgCreate, w.window, &t), 0);
    w.State().classData = table;
}

TEST_F(LineClassTest, QuarterTurnsAndFlipsMoveTheEnds)
{
    const int16_t i = Add(kDrawingTypeLine, 10, 20, 30, 60);
    struct Case {
        int16_t command;
        std::array<int32_t, 4> want;   // points, start then end
    };
    // Turned within the line's own bounds: (10, 20)-(30, 60), centre (20, 40).
    for (const Case& c : {Case{kFlipHorizontal, {10, 60, 30, 20}}, Case{kFlipVertical, {30, 20, 10, 60}},
                          Case{kRotateRight, {0, 50, 40, 30}}, Case{kRotateLeft, {40, 30, 0, 50}},
                          Case{kRotateAsk, {10, 20, 30, 60}}}) {
        SetLRect(&ElementAt(table, i)->defRect, 10 * kPt, 20 * kPt, 30 * kPt, 60 * kPt);
        AdjustLineBound(ElementAt(table, i));
        ElementMsgRec m = Message(i);
        m.rotateRect = ElementAt(table, i)->bounds;
        m.rotateCommand = c.command;
        ASSERT_EQ(Send(i, kMsgRotate, &m), 1);
        std::array<int32_t, 4> want = c.want;
        for (int32_t& x : want)
            x *= kPt;
        EXPECT_EQ(R(ElementAt(table, i)->defRect), want) << c.command;
        EXPECT_EQ(ElementAt(table, i)->rotation, 0) << "a line's rotation code is not used";
    }
    // Two quarter turns right make half a turn: the ends change places.
    SetLRect(&ElementAt(table, i)->defRect, 10 * kPt, 20 * kPt, 30 * kPt, 60 * kPt);
    AdjustLineBound(ElementAt(table, i));
    for (int k = 0; k < 2; ++k) {
        ElementMsgRec m = Message(i);
        m.rotateRect = ElementAt(table, i)->bounds;
        m.rotateCommand = kRotateRight;
        Send(i, kMsgRotate, &m);
    }
    EXPECT_EQ(R(ElementAt(table, i)->defRect), (std::array<int32_t, 4>{30 * kPt, 60 * kPt, 10 * kPt, 20 * kPt}));
}

TEST_F(LineClassTest, ResizeAndGroupResizeKeepTheEndsUnnormalised)
{
    const int16_t i = Add(kDrawingTypeLine, 10, 20, 30, 60);
    TrackerRec t{};
    NewTrackerObject(&t);
    SetLRect(&t.image.defRect, 50 * kPt, 70 * kPt, 5 * kPt, 6 * kPt);
    ElementTrackRec rec{&t, table, i, {}};
    ASSERT_EQ(Send(i, kMsgResize, &rec), 1);
    EXPECT_EQ(R(ElementAt(table, i)->defRect), R(t.image.defRect));
    EXPECT_EQ(R(ElementAt(table, i)->bounds), (std::array<int32_t, 4>{5 * kPt, 6 * kPt, 50 * kPt, 70 * kPt}));

    // The group grows from (0, 0)-(100, 100) to (0, 0)-(200, 50): each end maps on its own.
    SetLRect(&t.startRect, 0, 0, 100 * kPt, 100 * kPt);
    SetLRect(&t.currentRect, 0, 0, 200 * kPt, 50 * kPt);
    ASSERT_EQ(Send(i, kMsgGroupResize, &rec), 1);
    EXPECT_EQ(R(ElementAt(table, i)->defRect), (std::array<int32_t, 4>{100 * kPt, 35 * kPt, 10 * kPt, 3 * kPt}));
}
}  // namespace

namespace {

// Handles sit on the two end points only, and a chart line of part -228 shows none.
TEST_F(LineClassTest, HandlesOnTheEndPointsExceptForPartMinus228)
{
    const int16_t i = Add(kDrawingTypeLine, 20, 20, 60, 100);
    auto hiliteHits = [&](int v, int h) {
        ElementMsgRec m = Message(i);
        m.clickPoint = test_support::PixelClick(h, v);
        return HitHilite(w.window, &m) == 1;
    };
    EXPECT_TRUE(hiliteHits(20, 20));
    EXPECT_TRUE(hiliteHits(60, 100));
    EXPECT_FALSE(hiliteHits(20, 100)) << "no handle on the other corners of the bounds";
    EXPECT_FALSE(hiliteHits(60, 20));
    ElementAt(table, i)->partId = -228;
    EXPECT_FALSE(hiliteHits(20, 20));
    EXPECT_FALSE(hiliteHits(60, 100));
}

}  // namespace

namespace {

TEST_F(LineClassTest, NinetyDegreeArcRegionIsTheOvalWithinTheTriangle)
{
    const Rect r{0, 0, 100, 100};   // top, left, bottom, right
    // From the centre towards the top and the right edge: the quarter of the circle at the top right.
    RgnHandle rgn = Make90ArcRgn(&r, Point{50, 50}, Point{0, 50}, Point{50, 100});
    ASSERT_NE(rgn, nullptr);
    struct Case {
        int16_t v, h;
        bool in;
    };
    for (const Case& c : {Case{25, 75, true}, Case{10, 55, true}, Case{25, 25, false}, Case{75, 75, false},
                          Case{5, 95, false}}) {
        EXPECT_EQ(+bool(PtInRgn(Point{c.v, c.h}, rgn)), c.in) << c.v << "," << c.h;
    }
    DisposeRgn(rgn);
}

}  // namespace
