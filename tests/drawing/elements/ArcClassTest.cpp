// ArcClassTest.cpp - arc elements: the normal form of the angles, the bounds, hits on both drawing paths
// at several pen widths, creation by dragging, turns and flips, resizing, the end handles and dragging an
// end. Arcs stored with the start above the end cover the angles between the two, like the ordered pair.
#include "drawing/elements/ArcClass.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/drawing/elements/ClassTableFixture.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/GestureScript.h"
#include "tests/support/LargeRects.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/PictureFills.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/quartz/QDContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

using namespace drawing_test;
using test_support::WindowFixture;

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;
constexpr int32_t Q = 23040, T = 92160;

using test_support::R;

std::array<int32_t, 2> Angles(const ElementRec* e) { return {e->typeData[kArcStartAngle], e->typeData[kArcEndAngle]}; }
std::array<int32_t, 2> Radii(const ElementRec* e) { return {e->typeData[kArcHRadius], e->typeData[kArcVRadius]}; }

TEST(MakeNiceAngles, BringsEveryPairToAStartBelowTheEndWithinOneTurn)
{
    struct Case {
        int32_t start, end, wantStart, wantEnd;
        const char* why;
    };
    const Case cases[] = {
        {76800, 7680, -15360, 7680, "a 90-degree arc across twelve o'clock"},
        {0, T, 0, T, "the full ellipse stays"},
        {5000, 5000, 5000, 5000 + T, "equal angles become a full turn"},
        {Q, 2 * Q, Q, 2 * Q, "already normal"},
        {T + 100, 2 * T + 200, 100, 200, "whole turns fall away"},
        {-80000, 80000, 12160, 80000, "a sweep past one turn is taken clockwise from the start"},
        {5000, -10000, -87160, -10000, "an end below the start wraps clockwise"},
    };
    for (const Case& c : cases) {
        ElementRec e{};
        e.typeData[kArcStartAngle] = c.start;
        e.typeData[kArcEndAngle] = c.end;
        MakeNiceAngles(&e);
        EXPECT_EQ(Angles(&e), (std::array<int32_t, 2>{c.wantStart, c.wantEnd})) << c.why;
    }
}

// An arc centred at (100, 100) points with a horizontal radius of 50 and a vertical one of 30 points.
ElementRec Arc(int32_t start, int32_t end, int16_t partId = 0)
{
    ElementRec e{};
    e.type = kDrawingTypeArc;
    e.origin = {100 * kPt, 100 * kPt};
    e.typeData[kArcHRadius] = 50 * kPt;
    e.typeData[kArcVRadius] = -30 * kPt;   // signed radii are taken by their size
    e.typeData[kArcStartAngle] = start;
    e.typeData[kArcEndAngle] = end;
    e.partId = partId;
    return e;
}

TEST(SetArcElementBounds, HoldTheCentreTheEndsAndTheExtremesTheArcPasses)
{
    const LargeRectRec ellipse = {70 * kPt, 50 * kPt, 130 * kPt, 150 * kPt};
    struct Case {
        int32_t start, end;
        int16_t part;
        LargeRectRec want;
        const char* why;
    };
    // The point at -15360 (-60 degrees) lies at (85, 56.70) points, the one at 7680 (30 degrees) at
    // (74.02, 125) points, truncated towards the centre.
    const Case cases[] = {
        {0, Q, 0, {70 * kPt, 100 * kPt, 100 * kPt, 150 * kPt}, "the centre to the top and right points"},
        {0, 3 * Q, 0, ellipse, "270 degrees or more: the whole ellipse"},
        {0, Q, -3, ellipse, "chart part -3"},
        {Q, 2 * Q, -73, ellipse, "chart part -73"},
        {3 * Q, Q, 0, {100 * kPt, 50 * kPt, 130 * kPt, 150 * kPt}, "start above end: the lower half"},
        {-15360, 7680, 0, {70 * kPt, 14515, 100 * kPt, 125 * kPt}, "across twelve o'clock takes the top"},
    };
    for (const Case& c : cases) {
        ElementRec e = Arc(c.start, c.end, c.part);
        SetArcElementBounds(&e);
        EXPECT_EQ(R(e.bounds), R(c.want)) << c.why;
        EXPECT_EQ(R(e.defRect), R(c.want)) << c.why;
    }
}

// A window whose element table holds the arcs made by the tests.
class ArcClassTest : public test_support::ClassTableFixture {
protected:
    // A circular arc of radius 60 points about (100, 100) points with a solid pen and no fill; open unless
    // wedge.
    int16_t Add(int32_t start, int32_t end, int penPoints = 1, bool wedge = false)
    {
        ProcPtr proc = 0;
        ToolToClass(kDrawingTypeArc, &proc);
        const int16_t i = MakeNewElement(w.window, table, kDrawingTypeArc, proc);
        ElementRec* e = ElementAt(table, i);
        e->origin = {100 * kPt, 100 * kPt};
        e->typeData[kArcHRadius] = e->typeData[kArcVRadius] = 60 * kPt;
        e->typeData[kArcStartAngle] = start;
        e->typeData[kArcEndAngle] = end;
        e->flags |= wedge ? 0 : kElemFlagArcNoStartSide | kElemFlagArcNoEndSide;
        e->attr.graphic.penWidth = int16_t(penPoints * kPt);
        e->attr.graphic.linePattern = 3;
        e->attr.graphic.fillPattern = 1;
        e->rotation = kRotationNone;
        SetArcBounds(table, i);
        return i;
    }
    // Whether the pixel whose top-left corner is (h, v) points at 1:1 is painted by the hit drawing.
    bool HitsPixel(int16_t index, int h, int v)
    {
        ElementMsgRec m = Message(index);
        m.clickPoint = test_support::PixelClick(h, v);
        return HitElement(w.window, &m) == 1;
    }
    int16_t Rotate(int16_t index, int16_t command, const LargeRectRec& about)
    {
        ElementMsgRec m = Message(index);
        m.rotateRect = about;
        m.rotateCommand = command;
        return ArcClass(kMsgRotate, w.window, &m);
    }
};

TEST_F(ArcClassTest, TheClassTableGivesArcsTheirClass)
{
    ProcPtr proc = 0;
    ToolToClass(kDrawingTypeArc, &proc);
    EXPECT_EQ(proc, ProcedureID(ArcClass));
}

TEST_F(ArcClassTest, ArcsHitOnTheirCurveAndMissPastTheToleranceOnBothPaths)
{
    // The hit pen is 4 points wider on the Quartz path and 8 on the QuickDraw path, centred on the curve,
    // and every arc has one while hit-testing, a pen of 0 too: 6 points past half the pen misses on both.
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        for (int pen : {0, 1, 4, 12}) {
            SCOPED_TRACE(::testing::Message() << "pen " << pen << " quartz " << int(quartz));
            const int miss = pen / 2 + 6;
            const int16_t right = Add(0, 2 * Q, pen);   // the right half, its rightmost point at (100, 160)
            EXPECT_TRUE(HitsPixel(right, 159, 100));
            EXPECT_FALSE(HitsPixel(right, 160 + miss, 100));
            EXPECT_FALSE(HitsPixel(right, 160 - miss - 1, 100));
            EXPECT_FALSE(HitsPixel(right, 40, 100)) << "the left point is not on the arc";
            EXPECT_FALSE(HitsPixel(right, 100, 70)) << "an open arc has no radius lines";
            const int16_t wedge = Add(0, 2 * Q, pen, true);
            EXPECT_TRUE(HitsPixel(wedge, 100, 70)) << "a wedge's radius to twelve o'clock";
            EXPECT_FALSE(HitsPixel(wedge, 130, 100)) << "a hollow wedge misses inside";
            ElementAt(table, wedge)->attr.graphic.fillPattern = 3;
            EXPECT_TRUE(HitsPixel(wedge, 130, 100)) << "a filled one hits there";
            // Stored with the start above the end: the same angles as the ordered pair.
            const int16_t lower = Add(3 * Q, Q, pen);
            EXPECT_TRUE(HitsPixel(lower, 100, 159)) << "six o'clock lies between";
            EXPECT_FALSE(HitsPixel(lower, 100, 40)) << "twelve o'clock does not";
            const int16_t top = Add(-Q, Q, pen);   // across twelve o'clock from a negative start
            EXPECT_TRUE(HitsPixel(top, 100, 40));
            EXPECT_FALSE(HitsPixel(top, 100, 159));
            const int16_t hidden = Add(0, T, pen);
            EXPECT_TRUE(HitsPixel(hidden, 159, 100));
            ElementAt(table, hidden)->flags |= kElemFlagHidden;
            EXPECT_FALSE(HitsPixel(hidden, 159, 100)) << "a hidden arc draws nothing";
        }
    }
}

TEST_F(ArcClassTest, OneRadiusFlagDrawsOneLineInQuickDrawAndNoneInQuartz)
{
    // Only the start side's line is dropped: QuickDraw draws the radius to the end (three o'clock); the
    // Quartz outline of an arc with either flag is the open arc.
    const int16_t arc = Add(0, Q, 1, true);
    ElementAt(table, arc)->flags |= kElemFlagArcNoStartSide;
    SetQuartzAvailable(0);
    EXPECT_TRUE(HitsPixel(arc, 130, 100)) << "the radius to the end";
    EXPECT_FALSE(HitsPixel(arc, 100, 70)) << "no radius to the start";
    SetQuartzAvailable(1);
    EXPECT_FALSE(HitsPixel(arc, 130, 100));
    EXPECT_FALSE(HitsPixel(arc, 100, 70));
}

TEST_F(ArcClassTest, DraggingMakesAQuarterFromThePressPointToTheMouse)
{
    struct Case {
        int dh, dv;   // points from the press point at (100, 100)
        std::array<int32_t, 2> angles;
        LargeRectRec bounds;
    };
    const Case cases[] = {
        {50, 30, {0, Q}, {100 * kPt, 100 * kPt, 130 * kPt, 150 * kPt}},       // right and down
        {-50, -30, {2 * Q, 3 * Q}, {70 * kPt, 50 * kPt, 100 * kPt, 100 * kPt}},   // left and up
        {50, -30, {Q, 2 * Q}, {70 * kPt, 100 * kPt, 100 * kPt, 150 * kPt}},     // right and up
        {-50, 30, {3 * Q, T}, {100 * kPt, 50 * kPt, 130 * kPt, 100 * kPt}},     // left and down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dh << ", " << c.dv);
        TrackerRec t{};
        NewTrackerObject(&t);
        t.creating = 1;
        t.startRect = {100 * kPt, 100 * kPt, 100 * kPt, 100 * kPt};
        t.anchor = {100 * kPt, 100 * kPt};
        ASSERT_EQ(ArcClass(kMsgSetup, w.window, &t), 1);
        // Two mouse moves: the displacement of each step counts, the anchor following the mouse.
        t.current = {t.anchor.v + c.dv * kPt / 2, t.anchor.h + c.dh * kPt / 2};
        ArcClass(kMsgSize, w.window, &t);
        t.anchor = t.current;
        t.current = {100 * kPt + c.dv * kPt, 100 * kPt + c.dh * kPt};
        ArcClass(kMsgSize, w.window, &t);
        EXPECT_EQ(Angles(&t.image), c.angles);
        const int16_t answer = ArcClass(kMsgCreate, w.window, &t);
        ASSERT_GT(answer, 0);
        const ElementRec* e = ElementAt(table, int16_t(answer - 1));
        EXPECT_EQ(+e->type, kDrawingTypeArc);
        EXPECT_EQ(e->flags & 0x1801u, 0x1801u) << "selected, an open arc";
        EXPECT_EQ(Radii(e), (std::array<int32_t, 2>{std::abs(c.dh) * kPt, std::abs(c.dv) * kPt}));
        EXPECT_EQ(+e->origin.v, (100 + c.dv) * kPt) << "the centre is level with the mouse";
        EXPECT_EQ(+e->origin.h, 100 * kPt) << "and below or above the press point";
        EXPECT_EQ(R(e->defRect), R(c.bounds)) << "the press point and the mouse are the arc's ends";
    }
}

TEST_F(ArcClassTest, ReleasingLevelWithThePressPointGivesAnEmptyArc)
{
    TrackerRec t{};
    NewTrackerObject(&t);
    t.creating = 1;
    t.startRect = {100 * kPt, 100 * kPt, 100 * kPt, 100 * kPt};
    t.anchor = {100 * kPt, 100 * kPt};
    ArcClass(kMsgSetup, w.window, &t);
    t.current = {100 * kPt, 150 * kPt};
    ArcClass(kMsgSize, w.window, &t);
    EXPECT_EQ(Angles(&t.image), (std::array<int32_t, 2>{Q, Q})) << "both take the previous end angle";

    w.State().classData = nullptr;   // no table to store it in
    EXPECT_EQ(ArcClass(kMsgCreate, w.window, &t), 0);
    w.State().classData = table;
}

TEST_F(ArcClassTest, FlipsAndQuarterTurnsMoveTheAnglesCentreAndRadii)
{
    struct Case {
        int32_t start, end;
        int16_t command;
        std::array<int32_t, 2> angles;
        LargePointRec centre;   // turned about the rectangle (0, 0, 200, 300) points
        bool swapped;
    };
    const Case cases[] = {
        {0, Q, kFlipVertical, {Q, 2 * Q}, {100 * kPt, 100 * kPt}, false},
        {0, Q, kFlipHorizontal, {-Q, 0}, {100 * kPt, 200 * kPt}, false},
        {0, Q, kRotateRight, {Q, 2 * Q}, {50 * kPt, 150 * kPt}, true},
        {0, Q, kRotateLeft, {-Q, 0}, {150 * kPt, 150 * kPt}, true},
        // Start above end (the lower half, from three to nine o'clock): a vertical flip gives the upper half.
        {3 * Q, Q, kFlipVertical, {-Q, Q}, {100 * kPt, 100 * kPt}, false},
    };
    const LargeRectRec about = {0, 0, 200 * kPt, 300 * kPt};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end << " command " << c.command);
        const int16_t i = Add(c.start, c.end);
        ElementRec* e = ElementAt(table, i);
        e->typeData[kArcHRadius] = 50 * kPt;
        e->typeData[kArcVRadius] = 30 * kPt;
        ASSERT_EQ(Rotate(i, c.command, about), 1);
        EXPECT_EQ(Angles(e), c.angles);
        EXPECT_EQ(+e->origin.v, +c.centre.v);
        EXPECT_EQ(+e->origin.h, +c.centre.h);
        const std::array<int32_t, 2> radii = c.swapped ? std::array<int32_t, 2>{30 * kPt, 50 * kPt}
                                                        : std::array<int32_t, 2>{50 * kPt, 30 * kPt};
        EXPECT_EQ(Radii(e), radii) << "a quarter turn of an ellipse exchanges its radii";
    }
}

TEST_F(ArcClassTest, ASetAngleTurnsTheDrawingAndTheBoundsGrowToTheTurnedOutline)
{
    const int16_t i = Add(0, 2 * Q);   // the right half of a circle of radius 60 about (100, 100)
    ASSERT_EQ(Rotate(i, 190, {}), 1);
    const ElementRec* e = ElementAt(table, i);
    EXPECT_EQ(+e->rotation, 190);
    EXPECT_EQ(R(e->defRect), R({40 * kPt, 100 * kPt, 160 * kPt, 160 * kPt}));
    // Turned 90 degrees about the centre of that box (100, 130): the half now spans 70 to 190 across and
    // 70 to 130 down.
    EXPECT_NEAR(e->bounds.left, 70 * kPt, kPt);
    EXPECT_NEAR(e->bounds.right, 190 * kPt, kPt);
    EXPECT_NEAR(e->bounds.top, 70 * kPt, kPt);
    EXPECT_NEAR(e->bounds.bottom, 130 * kPt, kPt);
}

TEST_F(ArcClassTest, ResizeScalesTheCentreAndRadiiAndAGroupResizeToo)
{
    const int16_t i = Add(0, Q);   // bounds (40, 100) - (100, 160) points
    TrackerRec t{};
    NewTrackerObject(&t);
    ElementTrackRec rec{&t, table, i, {}};
    ASSERT_EQ(ArcClass(kMsgSizeSetup, w.window, &rec), 1);
    t.currentRect = {40 * kPt, 100 * kPt, 160 * kPt, 130 * kPt};   // twice as high, half as wide
    ArcClass(kMsgSize, w.window, &t);
    ASSERT_EQ(ArcClass(kMsgResize, w.window, &rec), 1);
    ElementRec* e = ElementAt(table, i);
    EXPECT_EQ(Radii(e), (std::array<int32_t, 2>{30 * kPt, 120 * kPt}));
    EXPECT_EQ(+e->origin.v, 160 * kPt);
    EXPECT_EQ(+e->origin.h, 100 * kPt);
    EXPECT_EQ(R(e->defRect), R({40 * kPt, 100 * kPt, 160 * kPt, 130 * kPt}));

    // A group twice its size from its top-left corner (0, 0): centre and radii double.
    t.startRect = {0, 0, 200 * kPt, 200 * kPt};
    t.currentRect = {0, 0, 400 * kPt, 400 * kPt};
    ASSERT_EQ(ArcClass(kMsgGroupResize, w.window, &rec), 1);
    EXPECT_EQ(Radii(e), (std::array<int32_t, 2>{60 * kPt, 240 * kPt}));
    EXPECT_EQ(+e->origin.v, 320 * kPt);
    EXPECT_EQ(+e->origin.h, 200 * kPt);
}

TEST_F(ArcClassTest, MovingTheImageMovesTheCentreAndAnOffsetMovesTheElement)
{
    const int16_t i = Add(0, Q);
    TrackerRec t{};
    NewTrackerObject(&t);
    t.anchor = {0, 0};
    t.current = {10 * kPt, 20 * kPt};
    ElementTrackRec rec{&t, table, i, {}};
    const LargeRectRec before = ElementAt(table, i)->bounds;
    ASSERT_EQ(ArcClass(kMsgOffset, w.window, &rec), 1);
    const ElementRec* e = ElementAt(table, i);
    EXPECT_EQ(+e->origin.v, 110 * kPt);
    EXPECT_EQ(+e->origin.h, 120 * kPt);
    EXPECT_EQ(+e->bounds.top, before.top + 10 * kPt);
    EXPECT_EQ(+e->bounds.left, before.left + 20 * kPt);

    t.image = *e;
    t.moving = 1;
    ArcClass(kMsgSize, w.window, &t);
    EXPECT_EQ(+t.image.origin.v, 120 * kPt);
    EXPECT_EQ(+t.image.origin.h, 140 * kPt);
}

TEST_F(ArcClassTest, DraggingAnEndTakesTheEllipsesAngleUnderTheMouse)
{
    // An ellipse with radii 50 across and 30 down: a mouse at the point of parametric angle 45 degrees
    // (h + 50 sin, v - 30 cos) gives 11520 whatever the radii.
    ElementRec image = Arc(0, Q);
    image.typeData[kArcVRadius] = 30 * kPt;
    image.rotation = kRotationNone;
    TrackerRec t{};
    NewTrackerObject(&t);
    t.image = image;
    t.sparePoint = CalcCenterOfRotation(&image);
    struct Case {
        int16_t index;
        double degrees;
        std::array<int32_t, 2> angles;
    };
    for (const Case& c : {Case{1, 45, {0, 11520}}, Case{0, 45, {11520, Q}}, Case{1, 315, {0, 80640}},
                          Case{0, 315, {-11520, Q}}}) {
        t.image = image;
        t.pointIndex = c.index;
        const double a = c.degrees * 3.14159265358979323846 / 180;
        t.current = {int32_t(100 * kPt - 30 * kPt * std::cos(a)), int32_t(100 * kPt + 50 * kPt * std::sin(a))};
        ASSERT_EQ(EditArcClass(kMsgSize, w.window, &t), 1);
        EXPECT_NEAR(t.image.typeData[kArcStartAngle], c.angles[0], 8) << c.index << " " << c.degrees;
        EXPECT_NEAR(t.image.typeData[kArcEndAngle], c.angles[1], 8) << c.index << " " << c.degrees;
    }
    EXPECT_EQ(EditArcClass(kMsgUsesInvalidation, w.window, &t.image), 0);
}

TEST_F(ArcClassTest, EndHandlesShowInEditModeAndChartArcsAddTheCentre)
{
    // Ends at twelve o'clock, (40, 100) points, and at 45 degrees, about (57.6, 142.4); erasing a handle
    // invalidates the 24-pixel square around it.
    const int16_t i = Add(0, Q / 2);
    const DocWindow front = global_NoteBook, drawn = whatWindow;
    global_NoteBook = whatWindow = w.window;   // handles are erased in the window being drawn
    auto erased = [&] {
        ElementMsgRec m = Message(i);
        w.Validate();
        EXPECT_EQ(ArcClass(kMsgUnhilite, w.window, &m), 1);
        return w.UpdateBounds();
    };
    ElementAt(table, i)->flags |= kElemFlagEditing;
    const Rect ends = erased();
    EXPECT_EQ(+ends.top, 40 - 12);
    EXPECT_EQ(+ends.left, 100 - 12);
    EXPECT_NEAR(ends.right, 142 + 12, 1);
    EXPECT_NEAR(ends.bottom, 58 + 12, 1) << "in edit mode only the two ends";
    ElementAt(table, i)->flags &= ~uint32_t(kElemFlagEditing);
    (*table)->listsOwned = 1;   // a chart's part table
    const Rect chart = erased();
    EXPECT_EQ(+chart.bottom, 100 + 12) << "a chart arc also shows its centre";
    EXPECT_EQ(+chart.right, +ends.right);
    (*table)->listsOwned = 0;
    global_NoteBook = front;
    whatWindow = drawn;
}

TEST_F(ArcClassTest, DraggingAnEndHandleInTheEditorMovesThatEnd)
{
    // A quarter from twelve to three o'clock: pressing on the end's handle at (100, 160) and releasing at
    // six o'clock makes a half; pressing anywhere else drags the start, here to nine o'clock, across
    // twelve o'clock from the end.
    struct Case {
        Point press, release;
        std::array<int32_t, 2> angles;
    };
    const Case cases[] = {
        {{100, 160}, {160, 100}, {0, 2 * Q}},
        {{40, 100}, {100, 40}, {-Q, Q}},
        {{103, 155}, {100, 160}, {0, Q}},   // within the handle: the end, dropped where it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.press.v << "," << c.press.h);
        const int16_t i = Add(0, Q);
        ElementAt(table, i)->flags |= kElemFlagEditing;
        HeadlessResetInput();
        test_support::PlayGesture(w.window, {{c.press}, {{int16_t((c.press.v + c.release.v) / 2),
                                                           int16_t((c.press.h + c.release.h) / 2)}},
                                              {c.release}});
        ElementEditRec rec{i, {c.press.v * kPt, c.press.h * kPt}};
        ASSERT_EQ(ArcClass(kMsgEdit, w.window, &rec), 1);
        EXPECT_NEAR(ElementAt(table, i)->typeData[kArcStartAngle], c.angles[0], 300);
        EXPECT_NEAR(ElementAt(table, i)->typeData[kArcEndAngle], c.angles[1], 300);
        HeadlessResetInput();
    }
}

// A pictograph fill (a picture of one black rectangle stretched over the bounds) covers the wedge and
// nothing of its box outside it on the Quartz path; the QuickDraw path draws no pictograph for arcs.
TEST(ArcPictograph, ThePictureFillsTheWedgeOnQuartzOnly)
{
    WindowFixture window;
    test_support::NotebookFixture book{window};
    book.UseGreyColors();
    book.BuildColorTable();
    ASSERT_TRUE(test_support::LoadPatterns());
    SetPort(GetWindowPort(window.window));
    const ElementTableHandle picture = test_support::BlackSquarePicture(window.window);
    ASSERT_TRUE(picture);

    // A wedge from twelve to three o'clock of radius 60 points about (100, 100).
    ElementRec arc = Arc(0, Q);
    arc.classProc = ProcedureID(ArcClass);
    arc.typeData[kArcHRadius] = arc.typeData[kArcVRadius] = 60 * kPt;
    arc.rotation = kRotationNone;
    SetArcElementBounds(&arc);
    arc.flags = kElemFlagSubTable;
    arc.subTable = picture;
    arc.attr.graphic.fillPattern = 1;
    arc.attr.graphic.linePattern = 1;
    arc.attr.graphic.blendKind = 51;   // the picture stretched over the bounds
    for (uint8_t quartz : {1, 0}) {
        SCOPED_TRACE(int(quartz));
        SetQuartzAvailable(quartz);
        test_support::EraseToWhite();
        ASSERT_EQ(ArcClass(kMsgDraw, window.window, &arc), 1);
        EXPECT_EQ(test_support::Dark(130, 70), quartz == 1) << "inside the wedge";
        EXPECT_FALSE(test_support::Dark(155, 45)) << "in the box, outside the wedge";
        EXPECT_EQ(+window.State().quartzContext, nullptr) << "the drawing context is put back";
    }
    SetQuartzAvailable(0);
    DeleteATable(window.window, picture, 0);
}

// The window's drawing block is begun once for a whole update, with the port's clip of that moment; the
// clip narrowed afterwards (to the area an element's turn updates) bounds the outline drawn after a
// pictograph fill, while the fill itself is clipped to the wedge.
TEST(ArcPictograph, TheOutlineAfterTheFillKeepsToThePortsClipInsideADrawingBlock)
{
    WindowFixture window;
    test_support::NotebookFixture book{window};
    book.UseGreyColors();
    book.BuildColorTable();
    if (!PatternList) {
        const int16_t ref = OpenApplicationResFile();
        ASSERT_GE(ref, 0);
        InitPatterns();
        CloseResFile(ref);
    }
    CGrafPtr port = GetWindowPort(window.window);
    SetPort(port);
    ElementTableHandle picture = nullptr;
    ASSERT_EQ(MakeNewElemTable(&picture, 0), 1);
    ElementRec* rect = ElementAt(picture, MakeNewElement(window.window, picture, kDrawingTypeRect, 0));
    ToolToClass(kDrawingTypeRect, &rect->classProc);
    SetLRect(&rect->defRect, 0, 0, 10 * kPt, 10 * kPt);
    rect->bounds = rect->defRect;
    rect->attr.graphic.fillPattern = 3;
    rect->attr.graphic.linePattern = 1;
    rect->attr.graphic.fillColor = 1;

    // A wedge from twelve to three o'clock of radius 60 points about (100, 100), outlined 3 points wide:
    // its radius to three o'clock runs along v = 100 from h = 100 to 160.
    ElementRec arc = Arc(0, Q);
    arc.classProc = ProcedureID(ArcClass);
    arc.typeData[kArcHRadius] = arc.typeData[kArcVRadius] = 60 * kPt;
    arc.rotation = kRotationNone;
    SetArcElementBounds(&arc);
    arc.flags = kElemFlagSubTable;
    arc.subTable = picture;
    arc.attr.graphic.fillPattern = 1;
    arc.attr.graphic.linePattern = 3;
    arc.attr.graphic.lineColor = 1;
    arc.attr.graphic.penWidth = int16_t(3 * kPt);
    arc.attr.graphic.blendKind = 51;
    auto dark = [](int h, int v) {
        RGBColor c;
        GetCPixel(int16_t(h), int16_t(v), &c);
        return c.red < 0x8000;
    };
    SetQuartzAvailable(1);
    Rect all{0, 0, 300, 400};
    ForeColor(blackColor);
    BackColor(whiteColor);
    EraseRect(&all);
    CGContextRef block = nullptr;
    ASSERT_EQ(QDBeginCGContext(port, &block), noErr);
    window.State().quartzContext = block;
    window.State().quartzPort = port;
    Rect leftPart{0, 0, 300, 130};
    ClipRect(&leftPart);
    EXPECT_EQ(ArcClass(kMsgDraw, window.window, &arc), 1);
    CGContextFlush(block);
    window.State().quartzContext = nullptr;
    window.State().quartzPort = nullptr;
    QDEndCGContext(port, &block);
    ClipRect(&all);
    EXPECT_TRUE(dark(115, 100)) << "the radius inside the clip";
    EXPECT_FALSE(dark(145, 100)) << "the radius outside the clip";
    EXPECT_FALSE(dark(159, 90)) << "the curve outside the clip";
    SetQuartzAvailable(0);
    DeleteATable(window.window, picture, 0);
}

}  // namespace
