// PolyCreationTest.cpp - polygons and Bezier curves made click by click and edited point by point through
// scripted gestures: vertices at release points, a click on the last vertex adding none, closing a curve
// near its start, creation refused without an element, a handle that cannot grow, dragged anchors and
// controls, anchor removal and vertex drags.
#include "drawing/elements/BezierClass.h"
#include "drawing/elements/PolyClass.h"

#include "document/notebook/DocumentState.h"
#include "drawing/core/Bezier.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/ObjectTracking.h"
#include "drawing/editor/PolyEditing.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/GestureScript.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace drawing_test;
using test_support::GestureStep;

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;

struct P {
    int32_t v, h;   // points
    bool operator==(const P&) const = default;
};

std::vector<P> PointsOf(Handle h)
{
    std::vector<P> out;
    const int32_t n = GetHandleSize(h) / 8;
    for (int32_t i = 0; i < n; ++i) {
        LargePointRec p;
        std::memcpy(&p, *h + 8 * i, 8);
        out.push_back({p.v / kPt, p.h / kPt});
    }
    return out;
}

class PolyCreationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static ReserveSetUp reserve;
        static const bool weights = (SetupBeziers(), true);
        (void)weights;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        w.State().classData = table;
        w.State().activeRect = Rect{0, 0, 300, 400};
        w.State().currentTool = 7;
        SetPort(w.Port());
        HeadlessResetInput();
        SetPolyMode(0);
    }
    void TearDown() override
    {
        EXPECT_EQ(CurrentTracker, nullptr);
        SetPolyMode(0);
        HeadlessResetInput();
        w.State().classData = nullptr;
        DeleteATable(w.window, table, 0);
    }
    // A click (press and release in place) or a drag at window points, as the drawing window gets it.
    void Click(Point at) { test_support::PlayGesture(w.window, {{at}, {at}}); }
    void Drag(Point from, Point to) { test_support::PlayGesture(w.window, {{from}, {to}}); }
    ElementRec* Newest() { return (**table).last >= 0 ? ElementAt(table, (**table).last) : nullptr; }
    int16_t NewestIndex() { return (**table).last; }
    // A point-by-point edit as the editor starts it: the element's class gets the click.
    int16_t Edit(int16_t index, Point at) { return EditObject(w.window, index, at.v * kPt, at.h * kPt); }

    test_support::WindowFixture w;
    test_support::NotebookFixture book{w};
    ElementTableHandle table;
};

TEST_F(PolyCreationTest, APolygonGetsAVertexAtEachReleaseAwayFromTheLastOne)
{
    ASSERT_EQ(CreateObject(w.window, PolyClass, Point{50, 40}, 0), 1);
    EXPECT_EQ(PolyMode, kPolyModePolygon);
    ElementRec* e = Newest();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, kDrawingTypePoly);
    EXPECT_NE(e->flags & kElemFlagSelected, 0u);
    EXPECT_EQ(PointsOf(e->data), (std::vector<P>{{50, 40}}));

    Click(Point{50, 120});
    NewPolyPoint(w.window, Point{50, 120});
    Drag(Point{80, 120}, Point{90, 150});   // the release point counts, not the press
    NewPolyPoint(w.window, Point{80, 120});
    Click(Point{90, 150});   // released on the last vertex: nothing added
    NewPolyPoint(w.window, Point{90, 150});
    e = Newest();
    EXPECT_EQ(PointsOf(e->data), (std::vector<P>{{50, 40}, {50, 120}, {90, 150}}));
    EXPECT_EQ(+e->bounds.bottom, 90 * kPt);
    EXPECT_EQ(+e->bounds.right, 150 * kPt);
    EXPECT_EQ(e->flags & kElemFlagClosed, 0u) << "the tool's polygons stay open";

    EXPECT_EQ(SetPolyMode(0), 1) << "a creation was under way";
    EXPECT_EQ(PolyMode, kPolyModeNone);
    EXPECT_EQ(SetPolyMode(0), 0);
    NewPolyPoint(w.window, Point{10, 10});   // no creation: nothing to add to
    EXPECT_EQ(PointsOf(Newest()->data).size(), 3u);
}

TEST_F(PolyCreationTest, NoCreationModeWithoutAnElementToAddTo)
{
    w.State().classData = nullptr;   // no table to take the element
    Click(Point{50, 40});
    CreateObject(w.window, BezierClass, Point{50, 40}, 0);
    EXPECT_EQ(PolyMode, kPolyModeNone);
    CreateObject(w.window, PolyClass, Point{50, 40}, 0);
    EXPECT_EQ(PolyMode, kPolyModeNone);
    w.State().classData = table;
    EXPECT_EQ(NewestIndex(), -1);
}

TEST_F(PolyCreationTest, AVertexOrAnchorThatCannotBeStoredLeavesTheShapeAsItWas)
{
    for (bool curve : {false, true}) {
        SCOPED_TRACE(curve);
        SetPolyMode(0);
        Click(Point{20, 20});
        CreateObject(w.window, curve ? BezierClass : PolyClass, Point{20, 20}, 0);
        ASSERT_EQ(PolyMode, curve ? kPolyModeBezier : kPolyModePolygon);
        const int32_t size = GetHandleSize(Newest()->data);
        Click(Point{60, 200});
        SetHeapLimit(HeapBytesInUse());   // nothing more can be had
        if (curve)
            NewBezierPoint(w.window, Point{60, 200}, 0);
        else
            NewPolyPoint(w.window, Point{60, 200});
        SetHeapLimit(0);
        EXPECT_EQ(GetHandleSize(Newest()->data), size);
    }
}

TEST_F(PolyCreationTest, ThreeClicksMakeANinePointCurveAndAClickNearTheStartClosesIt)
{
    Click(Point{50, 40});
    ASSERT_EQ(CreateObject(w.window, BezierClass, Point{50, 40}, 0), 1);
    EXPECT_EQ(PolyMode, kPolyModeBezier);
    for (Point at : {Point{50, 120}, Point{120, 80}}) {
        Click(at);
        NewBezierPoint(w.window, at, 0);
    }
    ElementRec* e = Newest();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, kDrawingTypeBezier);
    EXPECT_EQ(PointsOf(e->data),
              (std::vector<P>{{50, 40}, {50, 40}, {50, 40}, {50, 120}, {50, 120}, {50, 120}, {120, 80}, {120, 80},
                              {120, 80}}))
        << "every control on its anchor: two straight segments";

    NewBezierPoint(w.window, Point{59, 40}, 0);   // 9 pixels off: a new anchor, not a close
    EXPECT_EQ(PointsOf(Newest()->data).size(), 12u);
    EXPECT_EQ(PolyMode, kPolyModeBezier);
    NewBezierPoint(w.window, Point{58, 48}, 1);   // within 8 on both axes
    e = Newest();
    EXPECT_EQ(PointsOf(e->data).size(), 12u) << "closing adds no anchor";
    EXPECT_NE(e->flags & kElemFlagClosed, 0u);
    EXPECT_EQ(PolyMode, kPolyModeNone);
    EXPECT_EQ(w.State().currentTool, 0) << "the selection tool is chosen again";
}

TEST_F(PolyCreationTest, DraggingANewAnchorPullsOutItsHandleSymmetrically)
{
    Drag(Point{50, 40}, Point{50, 60});   // the first anchor's outgoing control 20 points right
    CreateObject(w.window, BezierClass, Point{50, 40}, 0);
    EXPECT_EQ(PointsOf(Newest()->data), (std::vector<P>{{50, 40}, {50, 40}, {50, 60}}));
    Drag(Point{100, 120}, Point{110, 150});
    NewBezierPoint(w.window, Point{100, 120}, 0);
    const std::vector<P> p = PointsOf(Newest()->data);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[4], (P{100, 120})) << "the anchor stays at the click";
    EXPECT_EQ(p[5], (P{110, 150})) << "the outgoing control follows the mouse";
    EXPECT_EQ(p[3], (P{90, 90})) << "the incoming control mirrors it";
}

TEST_F(PolyCreationTest, AnchorEditingDragsTheAnchorWithItsControlsAndOptionRemovesIt)
{
    Click(Point{50, 40});
    CreateObject(w.window, BezierClass, Point{50, 40}, 0);
    for (Point at : {Point{50, 120}, Point{120, 80}}) {
        Click(at);
        NewBezierPoint(w.window, at, 0);
    }
    SetPolyMode(0);
    const int16_t i = NewestIndex();
    ElementAt(table, i)->flags |= kElemFlagEditing;

    // Picking the middle anchor shows its controls and drags it: the controls move with it.
    Drag(Point{50, 120}, Point{60, 130});
    SetDirty(0);
    Edit(i, Point{50, 120});
    EXPECT_TRUE(CheckIfDirty()) << "an edit marks the document changed";
    std::vector<P> p = PointsOf(ElementAt(table, i)->data);
    EXPECT_EQ(p[3], (P{60, 130}));
    EXPECT_EQ(p[4], (P{60, 130}));
    EXPECT_EQ(p[5], (P{60, 130}));
    EXPECT_EQ(p[0], (P{50, 40}));
    EXPECT_NE(ElementAt(table, i)->flags & kElemFlagShowControls, 0u);
    EXPECT_EQ(BezierHit, 4);

    // A click on nothing changes nothing.
    Click(Point{200, 300});
    EXPECT_EQ(Edit(i, Point{200, 300}), 1);
    EXPECT_EQ(PointsOf(ElementAt(table, i)->data), p);

    // The first anchor of an open curve: its seven-point window wraps to the end of the curve, and only
    // the anchor's own three points move.
    Drag(Point{50, 40}, Point{40, 30});
    Edit(i, Point{50, 40});
    p = PointsOf(ElementAt(table, i)->data);
    EXPECT_EQ(p[0], (P{40, 30}));
    EXPECT_EQ(p[1], (P{40, 30}));
    EXPECT_EQ(p[2], (P{40, 30}));
    EXPECT_EQ(p[8], (P{120, 80})) << "the wrapped end stays";

    // Option on an anchor removes it with its controls; a curve keeps two anchors.
    test_support::PlayGesture(w.window, {{Point{60, 130}, optionKey}, {Point{60, 130}, optionKey}});
    Edit(i, Point{60, 130});
    p = PointsOf(ElementAt(table, i)->data);
    EXPECT_EQ(p, (std::vector<P>{{40, 30}, {40, 30}, {40, 30}, {120, 80}, {120, 80}, {120, 80}}));
    EXPECT_EQ(ElementAt(table, i)->flags & kElemFlagShowControls, 0u) << "no controls of a gone anchor";
    test_support::PlayGesture(w.window, {{Point{120, 80}, optionKey}, {Point{120, 80}, optionKey}});
    Edit(i, Point{120, 80});
    EXPECT_EQ(PointsOf(ElementAt(table, i)->data).size(), 6u);
}

TEST_F(PolyCreationTest, AVertexIsDraggedWithItsEdgesToTheReleasePoint)
{
    ASSERT_EQ(CreateObject(w.window, PolyClass, Point{50, 40}, 0), 1);
    for (Point at : {Point{50, 120}, Point{120, 80}}) {
        Click(at);
        NewPolyPoint(w.window, at);
    }
    SetPolyMode(0);
    const int16_t i = NewestIndex();
    struct Case {
        Point from, to;
        std::vector<P> want;
    };
    for (const Case& c : {Case{{50, 120}, {70, 140}, {{50, 40}, {70, 140}, {120, 80}}},    // a middle vertex
                          Case{{50, 40}, {30, 20}, {{30, 20}, {70, 140}, {120, 80}}},      // the first
                          Case{{120, 80}, {130, 60}, {{30, 20}, {70, 140}, {130, 60}}}}) {  // the last
        Drag(c.from, c.to);
        EXPECT_EQ(Edit(i, c.from), 1);
        EXPECT_EQ(PointsOf(ElementAt(table, i)->data), c.want);
    }
    EXPECT_EQ(ElementAt(table, i)->bounds.bottom, 130 * kPt);
    Click(Point{100, 100});   // no vertex under the click
    Edit(i, Point{100, 100});
    EXPECT_EQ(PointsOf(ElementAt(table, i)->data).size(), 3u);
}

}  // namespace
