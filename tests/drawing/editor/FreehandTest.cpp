// FreehandTest.cpp - pen strokes: turns folded across the half turn, samples thinned where the direction
// changes, the spline fitted into Bezier points with their own end controls, and whole strokes played as
// gestures into a drawing window.
#include "drawing/editor/Freehand.h"

#include "drawing/core/Bezier.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/BezierClass.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/GestureScript.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace drawing_test;
using test_support::GestureStep;

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;

struct P {
    int32_t v, h;
    bool operator==(const P&) const = default;
};

Handle HandleOf(const std::vector<P>& points)
{
    Handle h = NewHandle(Size(points.size() * 8));
    for (size_t i = 0; i < points.size(); ++i) {
        const LargePointRec p{points[i].v, points[i].h};
        std::memcpy(*h + 8 * i, &p, 8);
    }
    return h;
}

std::vector<P> PointsOf(Handle h)
{
    std::vector<P> out;
    for (int32_t i = 0; i < GetHandleSize(h) / 8; ++i) {
        LargePointRec p;
        std::memcpy(&p, *h + 8 * i, 8);
        out.push_back({p.v, p.h});
    }
    return out;
}

TEST(Freehand, TurnsAreFoldedIntoAHalfTurnEitherWay)
{
    struct Case {
        int16_t a, b, want;
    };
    const Case cases[] = {
        {89, 0, -87}, {0, 89, 87}, {-89, 0, 87}, {88, 0, 88}, {-88, 0, -88},
        {80, -80, -16}, {-80, 80, 16}, {5, 1, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcCurvature(c.a, c.b), c.want) << c.a << " from " << c.b;
}

// n samples 100,000 large units apart heading down the page, turning by `units` of 1/28 radian from sample
// `turnAt` on (measured as the thinning measures: from each sample back to the one before).
std::vector<P> Stroke(int n, int turnAt, double units)
{
    std::vector<P> out{{0, 0}};
    for (int i = 1; i < n; ++i) {
        const double phi = i >= turnAt ? units / 28.0 : 0.0;
        const P last = out.back();
        out.push_back({int32_t(last.v - std::lround(100000 * std::cos(phi))),
                       int32_t(last.h - std::lround(100000 * std::sin(phi)))});
    }
    return out;
}

TEST(Freehand, SamplesAreKeptWhereTheTurnChangesByMoreThanFourUnitsAfterSixSamples)
{
    struct Case {
        const char* name;
        int turnAt;
        double units;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {"straight", 100, 0, {0, 15}},
        {"a turn of 4 units", 10, 4.5, {0, 15}},
        {"a turn of 5 units", 10, 5.5, {0, 4, 9, 15}},
        {"5 units too soon after the start", 6, 5.5, {0, 15}},
        {"5 units seven samples on", 7, 5.5, {0, 3, 6, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<P> stroke = Stroke(16, c.turnAt, c.units);
        Handle kept = FilterPts(HandleOf(stroke), 16);
        ASSERT_TRUE(kept);
        std::vector<P> want;
        for (int i : c.kept)
            want.push_back(stroke[i]);
        EXPECT_EQ(PointsOf(kept), want);
        DisposeHandle(kept);
    }
    // Six samples or fewer are fitted through as they are.
    Handle six = HandleOf(Stroke(6, 2, 40));
    EXPECT_EQ(FilterPts(six, 6), six);
    DisposeHandle(six);
}

TEST(Freehand, TheFittedCurvePassesThroughThePointsAndItsEndsAreTheirOwnControls)
{
    Handle points = HandleOf({{0, 0}, {300, 600}, {600, 1200}});
    Handle bezier = nullptr;
    ASSERT_EQ(Pt2Bez(points, &bezier), 0);
    DisposeHandle(points);
    ASSERT_TRUE(bezier);
    // On a straight run the spline's slope is the step: the controls lie a third of the way along.
    const std::vector<P> want = {{0, 0},     {0, 0},     {100, 200},  {200, 400}, {300, 600},
                                 {400, 800}, {600, 1200}, {600, 1200}, {600, 1200}};
    EXPECT_EQ(PointsOf(bezier), want);
    DisposeHandle(bezier);

    Handle two = HandleOf({{0, 0}, {900, -300}});
    ASSERT_EQ(Pt2Bez(two, &bezier), 0);
    DisposeHandle(two);
    const std::vector<P> line = PointsOf(bezier);
    ASSERT_EQ(line.size(), 6u);
    EXPECT_EQ(line[0], line[1]);
    EXPECT_EQ(line[4], line[5]);
    EXPECT_EQ(line[2], (P{300, -100}));
    DisposeHandle(bezier);
}

class FreehandStrokeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static ReserveSetUp reserve;
        static const bool weights = (SetupBeziers(), true);
        (void)weights;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        w.State().classData = table;
        w.State().activeRect = Rect{0, 0, 300, 400};
        SetPort(w.Port());
        HeadlessResetInput();
    }
    void TearDown() override
    {
        HeadlessResetInput();
        w.State().classData = nullptr;
        DeleteATable(w.window, table, 0);
    }
    int16_t Stroke(const std::vector<GestureStep>& steps)
    {
        test_support::PlayGesture(w.window, steps);
        ClickRec click{};
        click.where = steps.front().at;
        return DoFreehand(w.window, &click);
    }

    test_support::WindowFixture w;
    test_support::NotebookFixture book{w};
    ElementTableHandle table;
};

TEST_F(FreehandStrokeTest, AStraightStrokeBecomesACurveOfItsTwoEndsAndAClickMakesNothing)
{
    // One point at a time from (100, 50) to (100, 150): samples 6 points apart and the release point.
    std::vector<GestureStep> steps;
    for (int h = 50; h <= 150; ++h)
        steps.push_back({{100, int16_t(h)}, 0, 2});
    const int16_t index = Stroke(steps);
    ASSERT_GE(index, 0);
    const ElementRec* e = ElementAt(table, index);
    EXPECT_EQ(e->type, kDrawingTypeBezier);
    EXPECT_EQ(e->classProc, ProcedureID(BezierClass));
    EXPECT_TRUE(e->flags & kElemFlagSelected);
    const std::vector<P> got = PointsOf(e->data);
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[1], (P{100 * kPt, 50 * kPt}));
    EXPECT_EQ(got[4], (P{100 * kPt, 150 * kPt}));
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[5], got[4]);
    EXPECT_EQ((**table).count, 1);

    // A click, and a stroke shorter than 6 points, record one sample: nothing is made.
    EXPECT_EQ(Stroke({{{200, 200}}}), -1);
    EXPECT_EQ(Stroke({{{200, 200}}, {{200, 203}}, {{202, 205}}}), -1);
    EXPECT_EQ((**table).count, 1);
}

TEST_F(FreehandStrokeTest, AStrokeThatMakesNoCurveHasItsLineDrawnOver)
{
    // A page whose table takes no element: the stroke's line was drawn, and the page redraws under it.
    std::vector<GestureStep> steps;
    for (int h = 50; h <= 150; h += 2)
        steps.push_back({{100, int16_t(h)}, 0, 2});
    w.State().classData = nullptr;
    w.State().invalPending = 0;
    EXPECT_EQ(Stroke(steps), -1);
    w.State().classData = table;
    ASSERT_TRUE(w.State().invalPending);
    const LargeRectRec redrawn = w.State().invalRect;
    EXPECT_TRUE(redrawn.top <= 100 * kPt && redrawn.bottom >= 100 * kPt && redrawn.left <= 50 * kPt
                && redrawn.right >= 150 * kPt);
    EXPECT_EQ((**table).count, 0);
}

TEST_F(FreehandStrokeTest, ABentStrokeKeepsItsCornerAmongTheAnchors)
{
    // Right along v = 50 for 120 points, then straight down for 120: an L.
    std::vector<GestureStep> steps;
    for (int h = 40; h <= 160; h += 2)
        steps.push_back({{50, int16_t(h)}, 0, 2});
    for (int v = 52; v <= 170; v += 2)
        steps.push_back({{int16_t(v), 160}, 0, 2});
    const int16_t index = Stroke(steps);
    ASSERT_GE(index, 0);
    const std::vector<P> got = PointsOf(ElementAt(table, index)->data);
    ASSERT_EQ(got.size() % 3, 0u);
    ASSERT_GT(got.size(), 6u) << "the corner keeps anchors between the ends";
    EXPECT_EQ(got.front(), (P{50 * kPt, 40 * kPt}));
    EXPECT_EQ(got.back(), (P{170 * kPt, 160 * kPt}));
    // An anchor lies near the corner.
    bool nearCorner = false;
    for (size_t i = 1; i < got.size(); i += 3)
        nearCorner = nearCorner || (std::abs(got[i].v - 50 * kPt) <= 8 * kPt && std::abs(got[i].h - 160 * kPt) <= 8 * kPt);
    EXPECT_TRUE(nearCorner);
    const LargeRectRec b = ElementAt(table, index)->bounds;
    EXPECT_LE(b.top, 50 * kPt);
    EXPECT_GE(b.bottom, 170 * kPt);
}

}  // namespace
