// TrackingTest.cpp - the mouse tracking loop driven by scripted gestures: rectangles, ovals and lines created
// and resized by dragging, groups resized by their corner, the square, proportional and axis constraints the modifier keys ask for, clicks
// that do not move, the final invalidation and a move dropped outside the window.
#include "drawing/editor/Tracking.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Undo.h"
#include "document/windows/Rulers.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/ObjectTracking.h"
#include "drawing/editor/Rotation.h"
#include "drawing/elements/ArcClass.h"
#include "drawing/elements/BezierClass.h"
#include "drawing/elements/DragFeedback.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/GroupClass.h"
#include "drawing/elements/LineClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/GestureScript.h"
#include "tests/support/LargeRects.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace drawing_test;

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;

using test_support::Pts;
using test_support::R;

using test_support::GestureStep;

class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static ReserveSetUp reserve;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        w.State().classData = table;
        w.State().activeRect = Rect{0, 0, 300, 400};
        SetPort(w.Port());
        HeadlessResetInput();
    }
    void TearDown() override
    {
        EXPECT_EQ(CurrentTracker, nullptr);
        HeadlessResetInput();
        w.State().classData = nullptr;
        DisposeHandle(table);
    }

    void Gesture(const std::vector<GestureStep>& steps) { test_support::PlayGesture(w.window, steps); }
    int16_t Add(int16_t type, ClassProc cls, const LargeRectRec& r)
    {
        const int16_t i = MakeNewElement(w.window, table, type, ProcedureID(cls));
        ElementAt(table, i)->defRect = r;
        ElementAt(table, i)->bounds = r;
        NormalLRect(&ElementAt(table, i)->bounds);
        ElementAt(table, i)->rotation = 100;
        return i;
    }
    // The element the last creation added: the front of the display list.
    ElementRec* Newest() { return (**table).last >= 0 ? ElementAt(table, (**table).last) : nullptr; }

    test_support::WindowFixture w;
    test_support::NotebookFixture book{w};
    ElementTableHandle table;
};

TEST_F(TrackingTest, ShapesAreCreatedByADragAndSquaredWhileShiftIsHeldFromTheFirstMove)
{
    struct Case {
        const char* name;
        ClassProc cls;
        int16_t type;
        EventModifiers first, later;   // modifiers at the first move and for the rest of the drag
        LargeRectRec want;
    };
    // From (30, 20) dragged to (90, 120): 100 pt across, 60 down. A square keeps the smaller side with the
    // press corner fixed, even when shift is let go after the first move; shift first seen later squares
    // too, as the constraint is fixed by the first pass that sees it; shift with another key is no square.
    const Case cases[] = {
        {"rect", RectClass, kDrawingTypeRect, 0, 0, Pts(30, 20, 90, 120)},
        {"oval", OvalClass, kDrawingTypeOval, 0, 0, Pts(30, 20, 90, 120)},
        {"square rect", RectClass, kDrawingTypeRect, shiftKey, shiftKey, Pts(30, 20, 90, 80)},
        {"circle, shift let go", OvalClass, kDrawingTypeOval, shiftKey, 0, Pts(30, 20, 90, 80)},
        {"shift first seen later", RectClass, kDrawingTypeRect, 0, shiftKey, Pts(30, 20, 90, 80)},
        {"shift with option is no square", RectClass, kDrawingTypeRect, shiftKey | optionKey, 0, Pts(30, 20, 90, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gesture({{{30, 20}, c.first}, {{40, 40}, c.first}, {{90, 120}, c.later}});
        ASSERT_EQ(CreateObject(w.window, c.cls, Point{30, 20}, 0), 1);
        ElementRec* e = Newest();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type, c.type);
        EXPECT_EQ(e->classProc, ProcedureID(c.cls));
        EXPECT_EQ(R(e->defRect), R(c.want));
        EXPECT_EQ(e->flags & kElemFlagTracking, 0u);
    }
}

TEST_F(TrackingTest, ALineIsDrawnFromItsStartAndTheCommandKeyLocksItToTheAxisOfTheFirstMove)
{
    struct Case {
        const char* name;
        Point first;        // the first move from the press at (100, 100)
        EventModifiers keys;
        LargeRectRec want;  // start, end as dragged
    };
    // The end goes on to (160, 130): 30 across, 60 down from the press.
    const Case cases[] = {
        {"free", {110, 140}, 0, Pts(100, 100, 160, 130)},
        {"first move wider: horizontal only", {110, 140}, cmdKey, Pts(100, 100, 100, 130)},
        {"first move taller: vertical only", {140, 110}, cmdKey, Pts(100, 100, 160, 100)},
        {"a tie moves vertically", {120, 120}, cmdKey, Pts(100, 100, 160, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gesture({{{100, 100}, c.keys}, {c.first, c.keys}, {{160, 130}, c.keys}});
        ASSERT_EQ(CreateObject(w.window, LineClass, Point{100, 100}, 0), 1);
        ASSERT_NE(Newest(), nullptr);
        EXPECT_EQ(Newest()->type, kDrawingTypeLine);
        EXPECT_EQ(R(Newest()->defRect), R(c.want));
    }
    // A rectangle ignores the command key: only lines lock to an axis.
    Gesture({{{100, 100}, cmdKey}, {{110, 140}, cmdKey}, {{160, 130}, cmdKey}});
    ASSERT_EQ(CreateObject(w.window, RectClass, Point{100, 100}, 0), 1);
    EXPECT_EQ(R(Newest()->defRect), R(Pts(100, 100, 160, 130)));
}

TEST_F(TrackingTest, AClickWithoutMovementCreatesAndChangesNothing)
{
    Gesture({{{50, 50}}});
    EXPECT_EQ(CreateObject(w.window, RectClass, Point{50, 50}, 0), 0);
    EXPECT_EQ((**table).count, 0);

    const int16_t i = Add(kDrawingTypeRect, RectClass, Pts(40, 40, 90, 140));
    w.Validate();
    Gesture({{{90, 140}}});
    EXPECT_EQ(ResizeObject(w.window, i, 90 * kPt, 140 * kPt), 0);
    EXPECT_EQ(R(ElementAt(table, i)->defRect), R(Pts(40, 40, 90, 140)));
    EXPECT_FALSE(w.NeedsUpdate()) << "nothing moved and nothing asked to be drawn first";
}

TEST_F(TrackingTest, ShapesAreResizedByTheCornerNearestTheClickWithTheOppositeCornerFixed)
{
    struct Case {
        const char* name;
        int16_t type;
        ClassProc cls;
        Point press, release;
        EventModifiers keys;
        LargeRectRec want;
    };
    // A 100 x 50 pt shape at (40, 40).
    const Case cases[] = {
        {"rect by bottom-right", kDrawingTypeRect, RectClass, {90, 140}, {150, 200}, 0, Pts(40, 40, 150, 200)},
        {"oval by top-left", kDrawingTypeOval, OvalClass, {40, 40}, {20, 10}, 0, Pts(20, 10, 90, 140)},
        {"rect by top-right, square", kDrawingTypeRect, RectClass, {40, 140}, {10, 160}, shiftKey,
         Pts(10, 40, 90, 120)},
        {"oval by bottom-left, square", kDrawingTypeOval, OvalClass, {90, 40}, {120, 20}, shiftKey,
         Pts(40, 60, 120, 140)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int16_t i = Add(c.type, c.cls, Pts(40, 40, 90, 140));
        Gesture({{c.press, c.keys}, {c.release, c.keys}});
        ASSERT_EQ(ResizeObject(w.window, i, c.press.v * kPt, c.press.h * kPt), 1);
        EXPECT_EQ(R(ElementAt(table, i)->defRect), R(c.want));
        EXPECT_EQ(CurrentTracker, nullptr);
    }
    // A line's dragged end follows the mouse; its other end stays.
    const int16_t line = Add(kDrawingTypeLine, LineClass, Pts(40, 40, 90, 140));
    Gesture({{{90, 140}}, {{120, 200}}});
    ASSERT_EQ(ResizeObject(w.window, line, 90 * kPt, 140 * kPt), 1);
    EXPECT_EQ(R(ElementAt(table, line)->defRect), R(Pts(40, 40, 120, 200)));
}

TEST_F(TrackingTest, AGroupMadeOfTheSelectionIsResizedByItsCornerAndScalesItsMembers)
{
    // A rectangle and an oval side by side, 50 x 50 pt each, grouped; the group's bottom-right corner is
    // dragged from (90, 140) to (140, 240): twice as high and twice as wide about its top-left corner.
    const int16_t a = Add(kDrawingTypeRect, RectClass, Pts(40, 40, 90, 90));
    const int16_t b = Add(kDrawingTypeOval, OvalClass, Pts(40, 90, 90, 140));
    ElementAt(table, a)->flags |= kElemFlagSelected;
    ElementAt(table, b)->flags |= kElemFlagSelected;
    ASSERT_EQ(GroupClass(kMsgCreate, w.window, nullptr), 1);
    const int16_t group = (**table).last;
    ASSERT_EQ(ElementAt(table, group)->type, kDrawingTypeGroup);
    auto near = [](const LargeRectRec& got, const LargeRectRec& want) {
        constexpr int32_t kSlack = kPt / 4;   // outline paths round to the window's pixels
        return std::abs(got.top - want.top) <= kSlack && std::abs(got.left - want.left) <= kSlack
            && std::abs(got.bottom - want.bottom) <= kSlack && std::abs(got.right - want.right) <= kSlack;
    };
    EXPECT_TRUE(near(ElementAt(table, group)->defRect, Pts(40, 40, 90, 140)));

    Gesture({{{90, 140}}, {{140, 240}}});
    ASSERT_EQ(ResizeObject(w.window, group, 90 * kPt, 140 * kPt), 1);
    EXPECT_EQ(CurrentTracker, nullptr);
    // The group keeps its defining rectangle from its creation; its bounds follow the members.
    EXPECT_TRUE(near(ElementAt(table, group)->bounds, Pts(40, 40, 140, 240)));
    const ElementTableHandle members = ElementTableHandle(ElementAt(table, group)->data);
    std::vector<LargeRectRec> rects;
    ForEachLinked(members, [&](int16_t i) { rects.push_back(ElementAt(members, i)->defRect); });
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_TRUE(near(rects[0], Pts(40, 40, 140, 140)));
    EXPECT_TRUE(near(rects[1], Pts(40, 140, 140, 240)));
}

TEST_F(TrackingTest, AProportionalResizeScalesTheOldShapeByTheSmallerChange)
{
    struct Case {
        const char* name;
        Point release;
        LargeRectRec want;
    };
    // A 100 x 50 pt rectangle at (40, 40) dragged by its bottom-right corner.
    const Case cases[] = {
        {"wider than high: by the height", {140, 400}, Pts(40, 40, 140, 240)},    // 360 x 100: height x 2
        {"higher than wide: by the width", {240, 90}, Pts(40, 40, 65, 90)},        // 50 x 200: width x 0.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int16_t i = Add(kDrawingTypeRect, RectClass, Pts(40, 40, 90, 140));
        TrackerRec t{};
        NewTrackerObject(&t);
        ElementTrackRec rec{&t, table, i, {90 * kPt, 140 * kPt}};
        ASSERT_EQ(RectClass(kMsgSizeSetup, w.window, &rec), 1);
        t.proportional = 1;
        t.anchor = rec.clickPoint;
        t.currentRect = t.startRect = t.image.defRect;
        // Shift asks for no square while the proportions are kept.
        Gesture({{{90, 140}, shiftKey}, {c.release, shiftKey}});
        ASSERT_EQ(TrackMouse(w.window, &t), 1);
        EXPECT_EQ(t.square, 0);
        ASSERT_EQ(RectClass(kMsgResize, w.window, &rec), 1);
        EXPECT_EQ(R(ElementAt(table, i)->defRect), R(c.want));
    }
}

TEST_F(TrackingTest, AMoveFollowsTheMouseAndTheOptionKeyTurnsTheGridOffForTheRestOfTheDrag)
{
    TrackerRec t{};
    NewTrackerObject(&t);
    t.moving = 1;
    t.image.classProc = ProcedureID(RectClass);
    t.image.type = kDrawingTypeRect;
    t.image.defRect = t.image.bounds = t.currentRect = t.startRect = Pts(10, 10, 30, 50);
    t.anchor = LargePointRec{20 * kPt, 20 * kPt};
    Gesture({{{20, 20}}, {{30, 25}, optionKey}, {{60, 80}}});
    ASSERT_EQ(TrackMouse(w.window, &t), 1);
    EXPECT_EQ(R(t.currentRect), R(Pts(50, 70, 70, 110)));
    EXPECT_EQ(t.noGrid, 1) << "option seen once keeps the grid off after its release";
    EXPECT_EQ(+t.startPoint.v, 20 * kPt);
    EXPECT_EQ(+t.current.h, 80 * kPt);
}

int16_t gDrops = 0;
int16_t NeverOver(DocWindow, Point) { return 0; }
int16_t Refuse(DocWindow, TrackerRec*, Point, int16_t)
{
    ++gDrops;
    return 0;
}

TEST_F(TrackingTest, AMoveReleasedOutsideTheWindowReturnsToItsStartWhenADropHandlerIsInstalled)
{
    struct Case {
        const char* name;
        Point release;
        bool drop;
        int16_t answer;
    };
    const Case cases[] = {
        {"inside, with a drop handler", {100, 150}, true, 1},
        {"outside, with a drop handler", {100, 900}, true, 0},
        {"outside, without one", {100, 900}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerRec t{};
        NewTrackerObject(&t);
        t.moving = 1;
        t.image.classProc = ProcedureID(RectClass);
        t.currentRect = t.startRect = Pts(90, 90, 110, 110);
        t.anchor = LargePointRec{100 * kPt, 100 * kPt};
        if (c.drop) {
            t.leaveProc = ProcedureID(NeverOver);
            t.dropProc = ProcedureID(Refuse);
        }
        Gesture({{{100, 100}}, {c.release}});
        EXPECT_EQ(TrackMouse(w.window, &t), c.answer);
        if (c.answer == 0) {
            EXPECT_EQ(+t.current.h, +t.startPoint.h);
        }
    }
    EXPECT_EQ(gDrops, 0) << "the mouse never left for another window";
}

TEST_F(TrackingTest, FeedbackIsInvalidatedAroundTheExtentAndDrawFirstInvalidatesEvenWithoutAMove)
{
    // A class that leaves invalidation to the loop (a dragged pixel image, which draws nothing here without
    // a world): the extent grown by 16 pixels is marked, within the drawing area.
    TrackerRec t{};
    NewTrackerObject(&t);
    t.drawFirst = 1;
    t.image.classProc = ProcedureID(DragBitsClass);
    t.currentRect = t.startRect = Pts(100, 100, 120, 140);
    t.anchor = LargePointRec{100 * kPt, 100 * kPt};
    w.Validate();
    Gesture({{{100, 100}}});
    EXPECT_EQ(TrackMouse(w.window, &t), 0);
    const Rect r = w.UpdateBounds();
    EXPECT_EQ(+r.top, 84);
    EXPECT_EQ(+r.left, 84);
    EXPECT_EQ(+r.bottom, 136);
    EXPECT_EQ(+r.right, 156);

    t.noFinalInval = 1;
    w.Validate();
    Gesture({{{100, 100}}});
    EXPECT_EQ(TrackMouse(w.window, &t), 0);
    EXPECT_FALSE(w.NeedsUpdate());
}

// What waits for redrawing at each move, before the window is redrawn: the three places of the test below.
std::vector<std::array<bool, 3>> gPendingAtMoves;
void NotePending(DocWindow window, TrackerRec*)
{
    RgnHandle pending = NewRgn();
    GetWindowRegion(window, kWindowUpdateRgn, pending);
    gPendingAtMoves.push_back({bool(PtInRgn(Point{30, 30}, pending)), bool(PtInRgn(Point{30, 130}, pending)),
                               bool(PtInRgn(Point{30, 230}, pending))});
    DisposeRgn(pending);
}

TEST_F(TrackingTest, EveryMoveErasesTheFeedbackLastShownWhereTheLoopInvalidatesForTheClass)
{
    // A 20 pt image moved 100 pt right twice in a shown window, which is redrawn after every move: each
    // move marks the place the image was last shown and the place it goes to, and nothing else.
    ShowWindow(w.window);
    TrackerRec t{};
    NewTrackerObject(&t);
    t.moving = 1;
    t.image.classProc = ProcedureID(DragBitsClass);
    t.image.bounds = t.currentRect = t.startRect = Pts(20, 20, 40, 40);
    t.anchor = LargePointRec{30 * kPt, 30 * kPt};
    t.statusProc = ProcedureID(NotePending);
    gPendingAtMoves.clear();
    w.Validate();
    Gesture({{{30, 30}}, {{30, 130}, 0, 12}, {{30, 230}, 0, 12}});
    EXPECT_EQ(TrackMouse(w.window, &t), 1);
    EXPECT_EQ(gPendingAtMoves, (std::vector<std::array<bool, 3>>{{true, true, false}, {false, true, true}}));
    EXPECT_EQ(R(t.image.bounds), R(Pts(20, 220, 40, 240)));
}

// Whether the whole drawing area waited for redrawing at each move.
std::vector<bool> gAreaPendingAtMoves;
void NoteAreaPending(DocWindow window, TrackerRec*)
{
    RgnHandle pending = NewRgn();
    GetWindowRegion(window, kWindowUpdateRgn, pending);
    bool all = true;
    for (Point p : {Point{0, 0}, Point{0, 399}, Point{299, 0}, Point{299, 399}, Point{150, 200}})
        all = all && PtInRgn(p, pending);
    gAreaPendingAtMoves.push_back(all);
    DisposeRgn(pending);
}

// The editors whose images reach past their extent (an arc's end, a curve, a rounded corner, a dragged
// outline) have the whole drawing area redrawn at every move; other images only their extent.
TEST_F(TrackingTest, AnArcsEndBeingDraggedHasTheWholeDrawingAreaRedrawnAtEveryMove)
{
    const struct {
        ClassProc cls;
        uint8_t complex;
    } classes[] = {{EditArcClass, 1}, {EditBezierClass, 1}, {EditRRectClass, 1}, {DragRgnClass, 1},
                   {RectClass, 0}, {DragBitsClass, 0}};
    for (const auto& c : classes) {
        TrackerRec t{};
        t.image.classProc = ProcedureID(c.cls);
        EXPECT_EQ(EditingComplexObject(&t), c.complex);
    }

    // A quarter arc about (100, 100) points of radius 60, its end at three o'clock dragged to six o'clock.
    ShowWindow(w.window);
    TrackerRec t{};
    NewTrackerObject(&t);
    t.image.type = kDrawingTypeArc;
    t.image.classProc = ProcedureID(EditArcClass);
    t.image.origin = {100 * kPt, 100 * kPt};
    t.image.typeData[kArcHRadius] = t.image.typeData[kArcVRadius] = 60 * kPt;
    t.image.typeData[kArcStartAngle] = 0;
    t.image.typeData[kArcEndAngle] = 23040;
    t.image.rotation = kRotationNone;
    SetArcElementBounds(&t.image);
    t.pointIndex = 1;
    t.noGrid = 1;
    t.sparePoint = CalcCenterOfRotation(&t.image);
    t.currentRect = t.startRect = t.image.bounds;
    t.anchor = LargePointRec{100 * kPt, 160 * kPt};
    t.statusProc = ProcedureID(NoteAreaPending);
    gAreaPendingAtMoves.clear();
    w.Validate();
    Gesture({{{100, 160}}, {{140, 140}, 0, 12}, {{160, 100}, 0, 12}});
    EXPECT_EQ(TrackMouse(w.window, &t), 1);
    EXPECT_EQ(gAreaPendingAtMoves, std::vector<bool>(2, true));
    EXPECT_NEAR(t.image.typeData[kArcEndAngle], 46080, 8) << "the end followed the mouse to six o'clock";
}

// A grid of 10 points snapping in the directions of flags.
void SetGrid(DocWindow window, uint8_t flags)
{
    RulerRec ruler{};
    WindowRuler(window, &ruler);
    ruler.flags = flags;
    ruler.spacing = {10 * kPt, 10 * kPt};
    ruler.hSpacing = ruler.vSpacing = 10 * kPt;
    SetWindowRuler(window, ruler);
}

TEST_F(TrackingTest, AResizeIsOneUndoStepThatMarksTheDocumentChanged)
{
    w.State().classProc = ProcedureID(WindClass);   // the window class that performs undo
    const int16_t i = Add(kDrawingTypeRect, RectClass, Pts(40, 40, 90, 140));
    ElementAt(table, i)->flags |= kElemFlagSelected;
    SetDirty(0);
    Gesture({{{90, 140}}, {{150, 200}}});
    ASSERT_EQ(ResizeObject(w.window, i, 90 * kPt, 140 * kPt), 1);
    EXPECT_EQ(R(ElementAt(table, i)->defRect), R(Pts(40, 40, 150, 200)));
    EXPECT_TRUE(CheckIfDirty());
    EXPECT_EQ(DoUndo(w.window), 1);
    EXPECT_EQ(R(ElementAt(table, i)->defRect), R(Pts(40, 40, 90, 140)));
    CommitUndo(w.window);

    // A layout element outside a layout window is left alone, and nothing is recorded for it.
    const int16_t layout = Add(120, RectClass, Pts(40, 40, 90, 140));
    SetDirty(0);
    Gesture({{{90, 140}}, {{150, 200}}});
    EXPECT_EQ(ResizeObject(w.window, layout, 90 * kPt, 140 * kPt), 0);
    EXPECT_FALSE(CheckIfDirty());
    EXPECT_EQ(R(ElementAt(table, layout)->defRect), R(Pts(40, 40, 90, 140)));
    w.State().classProc = 0;
}

TEST_F(TrackingTest, AResizeSnapsTheGrabbedEdgesToTheGridEvenWithoutAMoveUnlessOptionIsDown)
{
    // A shape off the 10-point grid, grabbed by its bottom-right corner and released where it was pressed.
    SetGrid(w.window, kSnapHorizontal | kSnapVertical);
    const int16_t i = Add(kDrawingTypeRect, RectClass, Pts(43, 43, 87, 136));
    Gesture({{{87, 136}}});
    EXPECT_EQ(ResizeObject(w.window, i, 87 * kPt, 136 * kPt), 1);
    EXPECT_EQ(R(ElementAt(table, i)->defRect), R(Pts(43, 43, 90, 140))) << "only the grabbed edges snap";
    CommitUndo(w.window);

    const int16_t j = Add(kDrawingTypeRect, RectClass, Pts(43, 43, 87, 136));
    Gesture({{{87, 136}, optionKey}});
    EXPECT_EQ(ResizeObject(w.window, j, 87 * kPt, 136 * kPt), 0);
    EXPECT_EQ(R(ElementAt(table, j)->defRect), R(Pts(43, 43, 87, 136)));
}

TEST_F(TrackingTest, GridARectSnapsTheEdgesNearestTheClickInTheDirectionsThatSnap)
{
    struct Case {
        const char* name;
        uint8_t flags;
        Point click;   // (v, h) in points
        int16_t type;
        LargeRectRec want;
        uint8_t drawFirst;
    };
    const LargeRectRec r = Pts(43, 43, 87, 136);   // middle at (65, 89.5)
    const Case cases[] = {
        {"top-left", kSnapHorizontal | kSnapVertical, {50, 50}, kDrawingTypeRect, Pts(40, 40, 87, 136), 1},
        {"bottom-right", kSnapHorizontal | kSnapVertical, {80, 120}, kDrawingTypeRect, Pts(43, 43, 90, 140), 1},
        {"vertical only", kSnapVertical, {50, 120}, kDrawingTypeRect, Pts(40, 43, 87, 136), 1},
        {"horizontal only", kSnapHorizontal, {50, 120}, kDrawingTypeRect, Pts(43, 43, 87, 140), 1},
        {"no snapping", 0, {50, 50}, kDrawingTypeRect, r, 0},
        {"a chart", kSnapHorizontal | kSnapVertical, {50, 50}, kDrawingTypeChart, r, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetGrid(w.window, c.flags);
        TrackerRec t{};
        LargeRectRec got = r;
        EXPECT_EQ(GridARect(w.window, &t, &got, c.click.v * kPt, c.click.h * kPt, c.type), 0);
        EXPECT_EQ(R(got), R(c.want));
        EXPECT_EQ(t.drawFirst, c.drawFirst);
    }
    // A rectangle already on the grid does not ask to be drawn first.
    SetGrid(w.window, kSnapHorizontal | kSnapVertical);
    TrackerRec t{};
    LargeRectRec on = Pts(40, 40, 90, 140);
    GridARect(w.window, &t, &on, 50 * kPt, 50 * kPt, kDrawingTypeRect);
    EXPECT_EQ(t.drawFirst, 0);
}

TEST_F(TrackingTest, ARubberRectangleIsNormalisedAndNotSnappedAndAClickGivesNone)
{
    SetGrid(w.window, kSnapHorizontal | kSnapVertical);
    LargeRectRec out{};
    Gesture({{{100, 101}}, {{70, 80}}, {{43, 61}}});
    ASSERT_EQ(DragRect(w.window, &out, 100 * kPt, 101 * kPt), 1);
    EXPECT_EQ(R(out), R(Pts(43, 61, 100, 101)));

    Gesture({{{100, 101}}});
    EXPECT_EQ(DragRect(w.window, &out, 100 * kPt, 101 * kPt), 0);
    EXPECT_EQ(R(out), R(Pts(100, 101, 100, 101)));
    EXPECT_EQ((**table).count, 0) << "a rubber rectangle makes no element";
}

TEST_F(TrackingTest, ATableDividerMovesAlongItsAxisOnly)
{
    struct Case {
        const char* name;
        int16_t horizontal;
        int32_t want;
    };
    // A column divider from (50, 100) down to (150, 100), a row divider from (100, 50) across to (100, 150);
    // each is pressed at (100, 100) and released 20 points lower and 35 points further right.
    const Case cases[] = {{"column", 1, 35 * kPt}, {"row", 0, 20 * kPt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LargeRectRec line = c.horizontal ? Pts(50, 100, 150, 100) : Pts(100, 50, 100, 150);
        int32_t offset = -1;
        Gesture({{{100, 100}}, {{110, 120}}, {{120, 135}}});
        ASSERT_EQ(DragTableBar(w.window, line.top, line.left, line.bottom, line.right, 100 * kPt, 100 * kPt,
                               &offset, c.horizontal),
                  1);
        EXPECT_EQ(offset, c.want);
    }
    int32_t offset = -1;
    Gesture({{{100, 100}}, {{130, 100}}});
    EXPECT_EQ(DragTableBar(w.window, 50 * kPt, 100 * kPt, 150 * kPt, 100 * kPt, 100 * kPt, 100 * kPt, &offset, 1), 0)
        << "a move across the axis alone is no move";
    EXPECT_EQ(offset, -1);
}

TEST(TrackerGeometry, SquareAndProportionalKeepTheCornerOppositeTheDraggedOne)
{
    struct Case {
        uint8_t corner;
        LargeRectRec current;
        LargeRectRec square, proportional;
    };
    // The saved bounds are (0, 0, 50, 100) pt; the current rectangles are 80 x 40 pt.
    const Case cases[] = {
        {0, Pts(10, 20, 50, 100), Pts(10, 60, 50, 100), Pts(10, 20, 50, 100)},
        {1, Pts(10, 20, 50, 100), Pts(10, 20, 50, 60), Pts(10, 0, 50, 80)},
        {2, Pts(10, 20, 50, 100), Pts(10, 60, 50, 100), Pts(0, 20, 40, 100)},
        {3, Pts(10, 20, 50, 100), Pts(10, 20, 50, 60), Pts(0, 0, 40, 80)},
        {5, Pts(10, 20, 50, 100), Pts(10, 20, 50, 100), Pts(0, 0, 50, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.corner));
        TrackerRec t{};
        NewTrackerObject(&t);
        t.corner = c.corner;
        t.currentRect = c.current;
        t.saved.bounds = Pts(0, 0, 50, 100);
        MakeSquare(&t);
        EXPECT_EQ(R(t.image.defRect), R(c.square));
        MakeProportional(&t);
        EXPECT_EQ(R(t.image.defRect), R(c.proportional));
    }
    // Saved bounds of no height: nothing to keep, the current rectangle stands.
    TrackerRec t{};
    NewTrackerObject(&t);
    t.corner = 3;
    t.currentRect = Pts(0, 0, 40, 80);
    t.saved.bounds = Pts(0, 0, 0, 100);
    MakeProportional(&t);
    EXPECT_EQ(R(t.image.defRect), R(Pts(0, 0, 40, 80)));
}

}  // namespace
