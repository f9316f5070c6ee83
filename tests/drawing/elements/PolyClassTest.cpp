// PolyClassTest.cpp - polygons and Bezier curves: hits on both drawing paths at several pen widths, the
// closing edge, drop shadows, pictograph fills, free and quarter turns of the vertices, resizing from the
// untouched points, handles, the handle hit tests, the chart polygons' scratch points, the control-point
// geometry and anchor removal.
#include "drawing/elements/BezierClass.h"
#include "drawing/elements/PolyClass.h"

#include "drawing/core/Bezier.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/PolyEditing.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/drawing/elements/ClassTableFixture.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/LargeRects.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/PictureFills.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace drawing_test;
using test_support::WindowFixture;

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;

struct Pt {
    double v, h;   // points
};

using test_support::R;

std::vector<LargePointRec> PointsOf(Handle h)
{
    std::vector<LargePointRec> p(size_t(GetHandleSize(h)) / sizeof(LargePointRec));
    std::memcpy(p.data(), *h, p.size() * sizeof(LargePointRec));
    return p;
}

Handle MakePoints(const std::vector<LargePointRec>& p)
{
    Handle h = NewHandle(int32_t(p.size() * sizeof(LargePointRec)));
    std::memcpy(*h, p.data(), p.size() * sizeof(LargePointRec));
    return h;
}

LargePointRec L(Pt p) { return {int32_t(p.v * kPt), int32_t(p.h * kPt)}; }

// Polygons and curves own their point blocks: the table goes with all its elements' blocks.
class PolyClassTest : public test_support::ClassTableFixture {
protected:
    void SetUp() override
    {
        ClassTableFixture::SetUp();
        static const bool weights = (SetupBeziers(), true);
        (void)weights;
    }
    void TearDown() override
    {
        SetQuartzAvailable(0);
        w.State().classData = nullptr;
        DeleteATable(w.window, table, 0);
    }

    // A polygon through the vertices (points), a solid line of penPoints, filled or not.
    int16_t AddPoly(const std::vector<Pt>& vertices, int penPoints = 1, bool filled = false, bool closed = false)
    {
        std::vector<LargePointRec> p;
        for (Pt v : vertices)
            p.push_back(L(v));
        return Add(kDrawingTypePoly, p, penPoints, filled, closed);
    }
    // A Bezier curve through the anchors with every control on its anchor: straight segments.
    int16_t AddCurve(const std::vector<Pt>& anchors, int penPoints = 1, bool filled = false, bool closed = false)
    {
        std::vector<LargePointRec> p;
        for (Pt a : anchors)
            for (int k = 0; k < 3; ++k)
                p.push_back(L(a));
        return Add(kDrawingTypeBezier, p, penPoints, filled, closed);
    }
    int16_t Add(int16_t type, const std::vector<LargePointRec>& p, int penPoints, bool filled, bool closed)
    {
        ProcPtr proc = 0;
        ToolToClass(type, &proc);
        const int16_t i = MakeNewElement(w.window, table, type, proc);
        ElementRec* e = ElementAt(table, i);
        e->data = MakePoints(p);
        GraphicElement& g = e->attr.graphic;
        g.penWidth = int16_t(penPoints * kPt);
        g.linePattern = 3;
        g.fillPattern = filled ? 3 : 1;
        g.lineColor = g.fillColor = 1;
        if (closed)
            e->flags |= kElemFlagClosed;
        if (type == kDrawingTypeBezier)
            SetBezierBounds(w.window, table, i);
        else
            SetPolyBounds(table, i);
        return i;
    }
    ElementRec* E(int16_t i) { return ElementAt(table, i); }
    // Whether a click at (v, h) points hits the element; the pixel read is the one up and left of it.
    bool Hits(int16_t index, double v, double h)
    {
        ElementMsgRec m = Message(index);
        m.clickPoint = {int32_t(v * kPt) + kPt, int32_t(h * kPt) + kPt};
        return HitElement(w.window, &m) == 1;
    }
    bool HiliteHits(int16_t index, double v, double h)
    {
        ElementMsgRec m = Message(index);
        m.clickPoint = {int32_t(v * kPt) + kPt, int32_t(h * kPt) + kPt};
        return HitHilite(w.window, &m) == 1;
    }
    int16_t Send(int16_t index, int16_t message, void* data)
    {
        return QVSendMessage(E(index)->classProc, message, w.window, data);
    }
    void Turn(int16_t index, int16_t command, const LargeRectRec* about = nullptr)
    {
        ElementMsgRec m = Message(index);
        m.rotateRect = about ? *about : E(index)->bounds;
        m.rotateCommand = command;
        ASSERT_EQ(Send(index, kMsgRotate, &m), 1);
    }
};

TEST_F(PolyClassTest, TheClassTableGivesPolygonsAndCurvesTheirClasses)
{
    ProcPtr poly = 0, curve = 0;
    ToolToClass(kDrawingTypePoly, &poly);
    ToolToClass(kDrawingTypeBezier, &curve);
    EXPECT_EQ(poly, ProcedureID(PolyClass));
    EXPECT_EQ(curve, ProcedureID(BezierClass));
}

// The hit pen is 4 points wider on the Quartz path and 8 pixels on the QuickDraw path: a click within
// about half of the widened pen from an edge hits, one past it misses. An open outline has no edge from
// the last vertex back to the first; the closed flag adds it.
TEST_F(PolyClassTest, EdgesHitWithinTheWidenedPenOnBothPathsAndOnlyAClosedOutlineReturns)
{
    const std::vector<Pt> square{{40, 40}, {40, 200}, {160, 200}, {160, 40}};
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        for (bool curve : {false, true}) {
            for (int pen : {0, 1, 4, 12}) {
                SCOPED_TRACE(testing::Message() << "quartz " << int(quartz) << " curve " << curve << " pen " << pen);
                const int16_t i = curve ? AddCurve(square, pen) : AddPoly(square, pen);
                const double reach = quartz ? (pen + 4) / 2.0 : pen / 2.0 + 4;
                EXPECT_TRUE(Hits(i, 40, 120)) << "top edge";
                EXPECT_TRUE(Hits(i, 100, 200)) << "right edge";
                EXPECT_TRUE(Hits(i, 160 + reach - 1.5, 120)) << "just within the bottom edge's pen";
                EXPECT_TRUE(Hits(i, 160 - reach + 1.5, 120));
                EXPECT_FALSE(Hits(i, 160 + reach + 2, 120)) << "past the bottom edge's pen";
                EXPECT_FALSE(Hits(i, 40 - reach - 2, 120)) << "past the top edge's pen";
                EXPECT_FALSE(Hits(i, 100, 120)) << "an unfilled outline misses inside";
                EXPECT_FALSE(Hits(i, 100, 40)) << "an open outline has no closing edge";
                E(i)->flags |= kElemFlagClosed;
                // A closed curve's closing segment is drawn on the Quartz path only.
                EXPECT_EQ(Hits(i, 100, 40), !curve || quartz) << "the closing edge";
                DeleteAnElement(table, i);
            }
        }
    }
}

TEST_F(PolyClassTest, FilledShapesAndTheirDropShadowsHitInsideOnBothPaths)
{
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        for (bool curve : {false, true}) {
            SCOPED_TRACE(testing::Message() << "quartz " << int(quartz) << " curve " << curve);
            const std::vector<Pt> triangle{{40, 40}, {40, 200}, {160, 120}};
            const int16_t i = curve ? AddCurve(triangle, 1, true) : AddPoly(triangle, 1, true);
            EXPECT_TRUE(Hits(i, 60, 120));
            EXPECT_FALSE(Hits(i, 150, 60)) << "outside the triangle";
            // A drop shadow 30 points down and right is drawn as an offset copy: below the tip.
            EXPECT_FALSE(Hits(i, 175, 150));
            E(i)->attr.graphic.shadowKind = 1;
            E(i)->attr.graphic.shadowH = E(i)->attr.graphic.shadowV = 30;
            E(i)->attr.graphic.shadowPattern = 3;
            E(i)->attr.graphic.shadowColor = 1;
            EXPECT_TRUE(Hits(i, 175, 150)) << "the shadow";
            DeleteAnElement(table, i);
        }
    }
}

// A free turn is applied to the points about the defining rectangle's centre; the code stored is the
// command. From code 0 (taken as 100) to 190 is +90 degrees, from 190 back to 100 is -90.
TEST_F(PolyClassTest, FreeTurnsMoveTheVerticesByTheDifferenceOfTheCodes)
{
    const int16_t i = AddPoly({{20, 20}, {20, 100}, {60, 100}});
    E(i)->origin = {5 * kPt, 10 * kPt};   // folded into the points by the turn
    SetPolyBounds(table, i);
    const std::vector<LargePointRec> start = PointsOf(E(i)->data);
    const LargePointRec c = CalcCenterOfRotation(E(i));
    const LargePointRec o = E(i)->origin;
    E(i)->rotation = 0;
    Turn(i, 190);
    EXPECT_EQ(E(i)->rotation, 190);
    EXPECT_EQ(+E(i)->origin.v, 0);
    EXPECT_EQ(+E(i)->origin.h, 0);
    const std::vector<LargePointRec> turned = PointsOf(E(i)->data);
    for (size_t k = 0; k < start.size(); ++k) {
        // Clockwise on the page (v grows downwards): an offset (dv, dh) from the centre becomes (dh, -dv).
        const int32_t dv = start[k].v + o.v - c.v, dh = start[k].h + o.h - c.h;
        EXPECT_NEAR(turned[k].v, c.v + dh, 1) << k;
        EXPECT_NEAR(turned[k].h, c.h - dv, 1) << k;
    }
    Turn(i, 190);   // the same code: the points stay
    EXPECT_EQ(+PointsOf(E(i)->data)[1].h, +turned[1].h);
    Turn(i, 100);
    EXPECT_EQ(E(i)->rotation, 100);
    const std::vector<LargePointRec> back = PointsOf(E(i)->data);
    for (size_t k = 0; k < start.size(); ++k) {
        EXPECT_NEAR(back[k].v, start[k].v + o.v, 1) << k;
        EXPECT_NEAR(back[k].h, start[k].h + o.h, 1) << k;
    }
    EXPECT_NEAR(E(i)->bounds.top, 25 * kPt, 2);   // the box starts a unit above its first vertex
    EXPECT_NEAR(E(i)->bounds.right, 110 * kPt, 2);
}

TEST_F(PolyClassTest, QuarterTurnsAndFlipsMapTheVerticesWithinTheRotationRectangle)
{
    struct Case {
        int16_t command;
        std::array<int32_t, 2> first;   // where the vertex at (10, 20) goes, in points
    };
    // Rectangle (10, 20)-(30, 60): centre (20, 40); turned a quarter it is (0, 30)-(40, 50).
    for (const Case& c : {Case{kRotateRight, {0, 50}}, Case{kRotateLeft, {40, 30}}, Case{kFlipVertical, {30, 20}},
                          Case{kFlipHorizontal, {10, 60}}}) {
        const int16_t i = AddPoly({{10, 20}, {30, 60}});
        LargeRectRec about;
        SetLRect(&about, 10 * kPt, 20 * kPt, 30 * kPt, 60 * kPt);
        Turn(i, c.command, &about);
        const std::vector<LargePointRec> p = PointsOf(E(i)->data);
        EXPECT_EQ(+p[0].v, c.first[0] * kPt) << c.command;
        EXPECT_EQ(+p[0].h, c.first[1] * kPt) << c.command;
        EXPECT_EQ(E(i)->rotation, 0) << "quarter turns leave the code";
        EXPECT_EQ(R(E(i)->bounds), R(E(i)->defRect));
        DeleteAnElement(table, i);
    }
}

TEST_F(PolyClassTest, TrackedResizeStartsFromTheUntouchedPointsSoOutAndBackIsExact)
{
    for (bool curve : {false, true}) {
        SCOPED_TRACE(curve);
        // Odd coordinates: mapping the mapped points back would not return them exactly.
        const std::vector<Pt> shape{{10.3, 20.7}, {13.1, 77.9}, {41.9, 50.5}};
        const int16_t i = curve ? AddCurve(shape) : AddPoly(shape);
        const std::vector<LargePointRec> start = PointsOf(E(i)->data);
        TrackerRec t{};
        NewTrackerObject(&t);
        ElementTrackRec rec{&t, table, i, {}};
        ASSERT_EQ(Send(i, kMsgSizeSetup, &rec), 1);
        ASSERT_NE(t.image.data, E(i)->data) << "the image reshapes a copy";
        EXPECT_EQ(R(t.image.bounds), R(t.image.defRect));
        const LargeRectRec original = t.image.defRect;
        SetLRect(&t.currentRect, original.top, original.left, original.bottom + 333 * 7, original.right + 1000 * 3);
        ASSERT_EQ(Send(i, kMsgSize, &t), 1);
        EXPECT_NE(+PointsOf(t.image.data)[2].h, +start[2].h);
        EXPECT_EQ(R(t.image.bounds), R(t.currentRect));
        t.currentRect = original;
        ASSERT_EQ(Send(i, kMsgSize, &t), 1);
        const std::vector<LargePointRec> back = PointsOf(t.image.data);
        for (size_t k = 0; k < start.size(); ++k) {
            EXPECT_EQ(+back[k].v, +start[k].v) << k;
            EXPECT_EQ(+back[k].h, +start[k].h) << k;
        }
        EXPECT_EQ(+PointsOf(E(i)->data)[2].h, +start[2].h) << "the element's own points are untouched";
        DisposeHandle(t.image.data);
        DeleteAnElement(table, i);
    }
}

// The final resize gives the shape the feedback showed: a curve's points map from its defining rectangle
// (the box of the curve), not from its bounds (which reach out to control points off the curve).
TEST_F(PolyClassTest, ResizeMapsThePointsIntoTheNewRectangleAsTheFeedbackDid)
{
    for (bool curve : {false, true}) {
        SCOPED_TRACE(curve);
        const int16_t i = curve ? AddCurve({{20, 20}, {60, 100}}) : AddPoly({{20, 20}, {60, 100}, {20, 100}});
        if (curve) {
            // The first anchor's outgoing control far above the curve: bounds and curve box differ.
            Handle h = E(i)->data;
            LargePointRec out = L({-40, 30});
            std::memcpy(*h + 2 * sizeof(LargePointRec), &out, sizeof out);
            SetBezierBounds(w.window, table, i);
            ASSERT_LT(+E(i)->bounds.top, +E(i)->defRect.top);
        }
        TrackerRec t{};
        NewTrackerObject(&t);
        ElementTrackRec rec{&t, table, i, {}};
        ASSERT_EQ(Send(i, kMsgSizeSetup, &rec), 1);
        LargeRectRec to = E(i)->defRect;
        to.right += 40 * kPt;
        to.bottom += 10 * kPt;
        t.currentRect = to;
        Send(i, kMsgSize, &t);
        const std::vector<LargePointRec> feedback = PointsOf(t.image.data);
        ASSERT_EQ(Send(i, kMsgResize, &rec), 1);
        EXPECT_EQ(PointsOf(E(i)->data).size(), feedback.size());
        const std::vector<LargePointRec> done = PointsOf(E(i)->data);
        for (size_t k = 0; k < done.size(); ++k) {
            EXPECT_EQ(+done[k].v, +feedback[k].v) << k;
            EXPECT_EQ(+done[k].h, +feedback[k].h) << k;
        }
        if (!curve) {
            EXPECT_EQ(R(E(i)->bounds), R(to));
        }
        DisposeHandle(t.image.data);
        DeleteAnElement(table, i);
    }
}

TEST_F(PolyClassTest, GroupResizeMapsFromTheGroupsOldRectangleToItsNewOne)
{
    const int16_t i = AddPoly({{10, 10}, {50, 30}});
    E(i)->origin = {10 * kPt, 0};   // the vertices lie at (20, 10) and (60, 30) on the page
    SetPolyBounds(table, i);
    TrackerRec t{};
    NewTrackerObject(&t);
    SetLRect(&t.startRect, 0, 0, 100 * kPt, 100 * kPt);
    SetLRect(&t.currentRect, 0, 0, 50 * kPt, 200 * kPt);
    ElementTrackRec rec{&t, table, i, {}};
    ASSERT_EQ(Send(i, kMsgGroupResize, &rec), 1);
    // Half as high, twice as wide: (20, 10) and (60, 30) go to (10, 20) and (30, 60) on the page.
    const std::vector<LargePointRec> p = PointsOf(E(i)->data);
    EXPECT_EQ(p[0].v + E(i)->origin.v, 10 * kPt);
    EXPECT_EQ(p[0].h + E(i)->origin.h, 20 * kPt);
    EXPECT_EQ(p[1].v + E(i)->origin.v, 30 * kPt);
    EXPECT_EQ(p[1].h + E(i)->origin.h, 60 * kPt);
    EXPECT_EQ(+E(i)->bounds.bottom, 30 * kPt);
    EXPECT_EQ(R(E(i)->defRect), R(E(i)->bounds));
}

TEST_F(PolyClassTest, HandlesOnTheCornersOrInEditModeOnEveryVertexOrAnchor)
{
    for (bool curve : {false, true}) {
        SCOPED_TRACE(curve);
        const std::vector<Pt> zig{{20, 20}, {100, 60}, {20, 100}};
        const int16_t i = curve ? AddCurve(zig) : AddPoly(zig);
        EXPECT_TRUE(HiliteHits(i, 20, 20));
        EXPECT_TRUE(HiliteHits(i, 100, 100)) << "a corner of the box";
        EXPECT_FALSE(HiliteHits(i, 100, 60));
        E(i)->flags |= kElemFlagEditing;
        EXPECT_TRUE(HiliteHits(i, 100, 60)) << "a vertex";
        EXPECT_FALSE(HiliteHits(i, 100, 100));
        DeleteAnElement(table, i);
    }
}

// In a chart's part table every vertex has a handle, or for part 63 every edge's midpoint.
TEST_F(PolyClassTest, ChartPartHandlesSitOnTheVerticesOrOnTheEdgeMidpoints)
{
    const int16_t i = AddPoly({{20, 20}, {100, 60}, {20, 100}});
    (*table)->listsOwned = 1;   // the chart-table byte
    EXPECT_TRUE(HiliteHits(i, 100, 60));
    EXPECT_FALSE(HiliteHits(i, 60, 40));
    E(i)->partId = 63;
    EXPECT_FALSE(HiliteHits(i, 100, 60));
    EXPECT_TRUE(HiliteHits(i, 60, 40)) << "between the first two vertices";
    EXPECT_TRUE(HiliteHits(i, 60, 80));
    (*table)->listsOwned = 0;
}

TEST_F(PolyClassTest, CheckHandleTakesSevenPixelsBeforeTheCentreAndFewerAfter)
{
    const LargePointRec centre = L({50, 50});
    struct Case {
        double dv, dh;
        bool in;
    };
    for (const Case& c : {Case{-7, -7, true}, Case{6, 6, true}, Case{7, 0, false}, Case{0, 7, false},
                          Case{-8, 0, false}, Case{0, 0, true}}) {
        const LargePointRec p = L({50 + c.dv, 50 + c.dh});
        EXPECT_EQ(CheckHandle(w.window, &p, &centre), c.in) << c.dv << "," << c.dh;
    }
    // Bezier mode tries the anchors only: indexes 1, 4, 7 ..., reported 1-based.
    Handle h = MakePoints({L({10, 10}), L({30, 30}), L({50, 50}), L({50, 50}), L({70, 70}), L({90, 90})});
    EXPECT_EQ(CheckPolyHandle(w.window, h, 0, 0, 50 * kPt, 50 * kPt, 0), 3);
    EXPECT_EQ(CheckPolyHandle(w.window, h, 0, 0, 50 * kPt, 50 * kPt, 1), 0) << "points 2 and 3 are controls";
    EXPECT_EQ(CheckPolyHandle(w.window, h, 0, 0, 70 * kPt, 70 * kPt, 1), 5);
    EXPECT_EQ(CheckPolyHandle(w.window, h, 0, 10 * kPt, 30 * kPt, 40 * kPt, 1), 2) << "the origin is added";
    DisposeHandle(h);
}

TEST_F(PolyClassTest, PatchPolyLendsTheScratchPointsAndRefusesAnItemPastTheList)
{
    // A list of one item at offset 4: count 3, then three points.
    std::vector<char> bytes(4 + 2 + 3 * 8, 0);
    const uint16_t count = 3;
    std::memcpy(bytes.data() + 4, &count, 2);
    const LargePointRec pts[3] = {L({1, 2}), L({3, 4}), L({5, 6})};
    std::memcpy(bytes.data() + 6, pts, sizeof pts);
    Handle list = NewHandle(int32_t(bytes.size()));
    std::memcpy(*list, bytes.data(), bytes.size());
    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec& e = *reinterpret_cast<ElementRec*>(storage);
    e.polyOffset = 4;
    ASSERT_EQ(PatchPoly(list, &e), 1);
    EXPECT_EQ(e.data, tempHandle);
    ASSERT_EQ(PointsOf(e.data).size(), 3u);
    EXPECT_EQ(+PointsOf(e.data)[2].h, 6 * kPt);
    UnPatchPoly(&e);
    EXPECT_EQ(e.data, nullptr);
    EXPECT_LE(GetHandleSize(tempHandle), kTempHandleRest);
    // A count that runs past the list (a damaged document): no points lent.
    const uint16_t tooMany = 40;
    std::memcpy(*list + 4, &tooMany, 2);
    EXPECT_EQ(PatchPoly(list, &e), 0);
    EXPECT_EQ(e.data, nullptr);
    e.polyOffset = 1000;
    EXPECT_EQ(PatchPoly(list, &e), 0);
    DisposeHandle(list);
}

TEST(BezierGeometry, CoLinearPutsTheOppositeControlAcrossTheAnchorAtItsOldDistance)
{
    const LargePointRec a{1000, 1000};
    struct Case {
        LargePointRec moved, opposite, want;
    };
    for (const Case& c : {
             Case{{1000, 1300}, {900, 700}, {900, 700}},    // level with the anchor: the opposite stays
             Case{{1300, 1000}, {900, 700}, {900, 700}},    // plumb below it: stays
             Case{{1300, 1400}, {1000, 500}, {700, 600}},   // distance 500 kept, opposite direction
             Case{{1003, 1004}, {1000, 993}, {995, 994}},   // 995.8 and 994.4 truncated toward zero
         }) {
        LargePointRec o = c.opposite;
        CoLinear(&a, &c.moved, &o);
        EXPECT_EQ(+o.v, +c.want.v) << c.moved.v << "," << c.moved.h;
        EXPECT_EQ(+o.h, +c.want.h) << c.moved.v << "," << c.moved.h;
    }
    LargePointRec p;
    const LargePointRec control{1300, 700};
    ReflectPoint(&a, &control, &p);
    EXPECT_EQ(+p.v, 700);
    EXPECT_EQ(+p.h, 1300);
}

TEST_F(PolyClassTest, RemovingAnAnchorKeepsTwoAndHidesTheControls)
{
    const int16_t i = AddCurve({{10, 10}, {20, 20}, {30, 30}});
    Handle h = E(i)->data;
    for (int k = 0; k < 9; ++k) {   // number every point to follow them
        LargePointRec p{k, k};
        std::memcpy(*h + k * 8, &p, 8);
    }
    E(i)->flags |= kElemFlagShowControls;
    BezierHit = 7;
    ElementEditRec rec{i, {}};
    TossBezierPoint(w.window, &rec, 4);   // the middle anchor
    std::vector<LargePointRec> p = PointsOf(E(i)->data);
    ASSERT_EQ(p.size(), 6u);
    const int32_t want[6] = {0, 1, 2, 6, 7, 8};
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(+p[k].v, want[k]) << k;
    EXPECT_EQ(E(i)->flags & kElemFlagShowControls, 0u);
    EXPECT_EQ(BezierHit, 0);
    TossBezierPoint(w.window, &rec, 4);   // two anchors left: nothing goes
    EXPECT_EQ(PointsOf(E(i)->data).size(), 6u);
}

// A curve of 745 segments or more without fill or dashes is drawn on the QuickDraw path segment by
// segment in line pieces: all of it, far beyond what one flattened polygon could hold.
// Below 745 segments the QuickDraw curve is flattened into one polygon of at most 8,189 points: a long
// curve is flattened more coarsely to fit rather than cut short. Filled, as a polygon must be.
TEST_F(PolyClassTest, ALongFilledQuickDrawCurveIsFlattenedWhole)
{
    SetQuartzAvailable(0);
    std::vector<Pt> anchors;
    for (int k = 0; k <= 300; ++k)
        anchors.push_back({k % 2 ? 100.0 : 110.0, 20 + k * 1.2});   // a zigzag 10 points high
    const int16_t i = AddCurve(anchors, 1, true);
    EXPECT_TRUE(Hits(i, 105, 25));
    EXPECT_TRUE(Hits(i, 105, 375)) << "the far end of the curve";
}

TEST_F(PolyClassTest, TheLongUnfilledQuickDrawCurveIsDrawnWholeInLinePieces)
{
    SetQuartzAvailable(0);
    std::vector<Pt> anchors;
    for (int k = 0; k <= 745; ++k)
        anchors.push_back({k % 2 ? 100.0 : 110.0, 20 + k * 0.5});   // a zigzag 10 points high
    const int16_t i = AddCurve(anchors, 1);
    ASSERT_EQ(PointsOf(E(i)->data).size() / 3 - 1, 745u);
    EXPECT_TRUE(Hits(i, 105, 25));
    EXPECT_TRUE(Hits(i, 105, 380)) << "the far end of the curve";
    EXPECT_FALSE(Hits(i, 130, 380));
}

// A pictograph fill (here a picture of one black rectangle stretched over the bounds) is clipped to the
// outline on both paths: it covers the inside of a triangle and nothing of its box outside it.
TEST(PolyPictograph, ThePictureFillsTheOutlineOnly)
{
    WindowFixture window;
    test_support::NotebookFixture book{window};
    book.UseGreyColors();
    book.BuildColorTable();
    ASSERT_TRUE(test_support::LoadPatterns());
    SetPort(GetWindowPort(window.window));
    const ElementTableHandle picture = test_support::BlackSquarePicture(window.window);
    ASSERT_TRUE(picture);

    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec& poly = *reinterpret_cast<ElementRec*>(storage);
    poly.type = kDrawingTypePoly;
    poly.classProc = ProcedureID(PolyClass);
    poly.data = MakePoints({L({40, 40}), L({40, 200}), L({160, 120})});
    BoundPoly(&poly);
    poly.flags = kElemFlagSubTable;
    poly.subTable = picture;
    GraphicElement& g = poly.attr.graphic;
    g.fillPattern = 1;
    g.linePattern = 1;
    g.blendKind = 51;   // the picture stretched over the bounds
    for (uint8_t quartz : {1, 0}) {
        SCOPED_TRACE(int(quartz));
        SetQuartzAvailable(quartz);
        test_support::EraseToWhite();
        ASSERT_EQ(PolyClass(kMsgDraw, window.window, &poly), 1);
        EXPECT_TRUE(test_support::Dark(120, 60)) << "inside the triangle";
        EXPECT_TRUE(test_support::Dark(120, 150));
        EXPECT_FALSE(test_support::Dark(50, 150)) << "in the box, outside the triangle";
        EXPECT_FALSE(test_support::Dark(190, 150));
        EXPECT_EQ(+window.State().quartzContext, nullptr) << "the drawing context is put back";
    }
    SetQuartzAvailable(0);
    DisposeHandle(poly.data);
    DeleteATable(window.window, picture, 0);
}

}  // namespace
