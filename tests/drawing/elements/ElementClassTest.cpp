// ElementClassTest.cpp - what every element class inherits from the root class: creation into the stacking
// order, size set-up and its failures, rotation codes and the turned outline, deletion and its
// invalidation, unhiliting through the class's own hilite, and bounds from the outline path.
#include "drawing/elements/ElementClass.h"

#include "drawing/core/ElementLoop.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/LargeRects.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

using namespace drawing_test;
using test_support::WindowFixture;

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;

using test_support::ExpectNearRect;
using test_support::kPathBias;
using test_support::Pts;
using test_support::R;

// A drawing window whose element table holds the elements the tests make, all of the root class.
class ElementClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so this set-up runs once for the whole test program and not for each test.
        static ReserveSetUp reserve;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        w.State().classData = table;
        SetPort(w.Port());
        // A global that a failed size set-up raises; left over from an earlier test it would look
        // like a failure here.
        SizeSetupFailed = 0;
    }
    void TearDown() override
    {
        // Releases the keys that a test holds down, which would otherwise still be down in the
        // next one.
        HeadlessResetInput();
        w.State().classData = nullptr;
        DisposeHandle(table);
    }

    // Stores the rectangle as both shape and bounds without asking the class, so the two agree
    // only while the element is unturned.
    int16_t Add(const LargeRectRec& r, ProcPtr classProc = ProcedureID(ElementClass))
    {
        int16_t i = MakeNewElement(w.window, table, kDrawingTypeRect, classProc);
        ElementAt(table, i)->defRect = r;
        ElementAt(table, i)->bounds = r;
        return i;
    }
    std::vector<int16_t> DisplayOrder() const
    {
        std::vector<int16_t> order;
        ForEachLinked(table, [&](int16_t i) { order.push_back(i); });
        return order;
    }
    // Calls the root class directly, whatever class procedure the element itself has.
    int16_t Send(int16_t message, void* data) { return ElementClass(message, w.window, data); }
    ElementMsgRec Message(int16_t index) { return test_support::ElementMessage(w.window, table, index); }

    WindowFixture w;
    ElementTableHandle table;
};

TEST_F(ElementClassTest, CreateStoresTheImageSelectedAndOnlyControlAloneSendsItToTheBack)
{
    struct Case {
        std::vector<uint32_t> keys;   // key codes held: 59 control, 56 shift
        bool toBack;
    };
    for (const Case& c : {Case{{}, false}, Case{{59}, true}, Case{{59, 56}, false}, Case{{56}, false}}) {
        // There has to be another element in the drawing, or front and back would be the same
        // place.
        const int16_t older = Add(Pts(0, 0, 10, 10));
        HeadlessHoldKeys(c.keys.data(), c.keys.size());
        TrackerRec t{};
        NewTrackerObject(&t);
        t.image.type = kDrawingTypeRect;
        t.image.classProc = ProcedureID(ElementClass);
        t.image.defRect = Pts(50, 80, 20, 30);   // dragged up and to the left
        // A flag in the tracker's image that the new element must not inherit; the check below
        // masks both bits and expects only the selection.
        t.image.flags = 0x10000000;
        const int16_t answer = Send(kMsgCreate, &t);
        ASSERT_GT(answer, 0);
        // The answer is the index plus one, which leaves 0 free to mean that nothing was made.
        const int16_t made = int16_t(answer - 1);
        const ElementRec* e = ElementAt(table, made);
        EXPECT_EQ(R(e->defRect), R(Pts(50, 80, 20, 30))) << "the defining rectangle keeps the drag order";
        EXPECT_EQ(R(e->bounds), R(Pts(20, 30, 50, 80)));
        EXPECT_EQ(e->flags & (kElemFlagSelected | 0x10000000u), kElemFlagSelected);
        const std::vector<int16_t> order = DisplayOrder();
        EXPECT_EQ(order.front() == made, c.toBack) << c.keys.size();
        EXPECT_EQ(order.back() == made, !c.toBack);
        EXPECT_EQ(CheckTable(table), "");
        // Clears the selection, so the next round starts with no selected elements.
        ElementAt(table, made)->flags = 0;
        ElementAt(table, older)->flags = 0;
    }
}

TEST_F(ElementClassTest, CreateWithoutATableAnswersZero)
{
    w.State().classData = nullptr;
    TrackerRec t{};
    NewTrackerObject(&t);
    EXPECT_EQ(Send(kMsgCreate, &t), 0);
}

// The corner is a number of two bits: 1 for the right half and 2 for the bottom half. A click on a
// centre line counts as right or bottom, so (50, 100) gives 3 while (49, 99) still gives 0.
TEST_F(ElementClassTest, SizeSetupCornerIsTheClickQuadrantWithCentreLinesRightAndBottom)
{
    const int16_t i = Add(Pts(0, 0, 100, 200));   // centre at (50, 100) pt
    struct Case { int32_t v, h; uint8_t corner; };
    for (Case c : {Case{10, 10, 0}, Case{10, 150, 1}, Case{90, 10, 2}, Case{90, 150, 3}, Case{10, 100, 1},
                   Case{50, 10, 2}, Case{50, 100, 3}, Case{49, 99, 0}}) {
        TrackerRec t{};
        NewTrackerObject(&t);
        // The last member is the click, vertical before horizontal.
        ElementTrackRec rec{&t, table, i, {c.v * kPt, c.h * kPt}};
        EXPECT_EQ(Send(kMsgSizeSetup, &rec), 1);
        EXPECT_EQ(t.corner, c.corner) << c.v << "," << c.h;
    }
}

TEST_F(ElementClassTest, SizeSetupTracksACopyOfTheDataAndFailsOnABadReference)
{
    // Compared at the end to show that the element's data and the tracker's copy have both been
    // freed.
    const int32_t before = LiveHandleCount();
    const int16_t i = Add(Pts(0, 0, 100, 200));
    ElementRec* e = ElementAt(table, i);
    e->data = NewHandle(16);
    (*e->data)[0] = 42;
    e->rotation = 190;
    e->flags = kElemFlagClosed | kElemFlagSelected;
    TrackerRec t{};
    NewTrackerObject(&t);
    ElementTrackRec rec{&t, table, i, {0, 0}};
    ASSERT_EQ(Send(kMsgSizeSetup, &rec), 1);
    EXPECT_EQ(SizeSetupFailed, 0);
    // The tracker keeps the element's own handle beside a separate copy in its image, so work on
    // the image cannot change the element's data.
    EXPECT_EQ(t.ownData, e->data);
    ASSERT_TRUE(t.image.data);
    EXPECT_NE(t.image.data, e->data);
    EXPECT_EQ((*t.image.data)[0], 42);
    EXPECT_EQ(t.image.rotation, 190);
    // The closed flag describes the shape and is carried over; the selection is dropped.
    EXPECT_EQ(t.image.flags & (kElemFlagClosed | kElemFlagSelected), kElemFlagClosed);
    EXPECT_EQ(R(t.saved.defRect), R(e->defRect));
    // Deleting the element frees only its own data, so the copy has to be disposed of here.
    DisposeHandle(t.image.data);

    // An index of -1 and an empty table are both refused: the answer is 0 and the global is
    // raised. It is reset each time, so each case has to raise it itself.
    for (ElementTrackRec bad : {ElementTrackRec{&t, table, -1, {}}, ElementTrackRec{&t, ElementTableHandle(), 0, {}}}) {
        SizeSetupFailed = 0;
        EXPECT_EQ(Send(kMsgSizeSetup, &bad), 0);
        EXPECT_EQ(SizeSetupFailed, 1);
    }
    ElementMsgRec del = Message(i);
    Send(kMsgDelete, &del);
    EXPECT_EQ(LiveHandleCount(), before);
}

// A code is 100 plus the degrees, and 0 counts as unturned too, so a right turn from 0 gives 190
// and a left turn 370. Sums wrap at a full turn: 400 is 300 degrees, and 90 more makes 390, which
// is 30, or code 130. Commands from 100 to 459 are stored as they are.
TEST_F(ElementClassTest, RotateSetsCodesQuarterTurnsAddAndFlipsKeepTheShape)
{
    struct Case { int16_t code, command, want; };
    for (Case c : {Case{0, 100, 100}, Case{0, 459, 459}, Case{0, kRotateRight, 190}, Case{0, kRotateLeft, 370},
                   Case{190, kRotateLeft, 100}, Case{400, kRotateRight, 130}, Case{150, kFlipVertical, 150},
                   Case{150, kFlipHorizontal, 150}, Case{150, kRotateAsk, 150}}) {
        const int16_t i = Add(Pts(100, 100, 150, 200));
        ElementAt(table, i)->rotation = c.code;
        ElementMsgRec m = Message(i);
        m.rotateCommand = c.command;
        EXPECT_EQ(Send(kMsgRotate, &m), 1);
        EXPECT_EQ(ElementAt(table, i)->rotation, c.want) << c.code << " " << c.command;
    }
}

TEST_F(ElementClassTest, Command459TurnsTheOutline359DegreesAboutTheDefiningRectanglesCentre)
{
    const int16_t i = Add(Pts(100, 100, 150, 200));   // 100 x 50 pt, centre (125, 150)
    ElementMsgRec m = Message(i);
    m.rotateCommand = 459;
    ASSERT_EQ(Send(kMsgRotate, &m), 1);
    EXPECT_EQ(WRotationToRealRotation(ElementAt(table, i)->rotation), 359);
    const LargeRectRec b = ElementAt(table, i)->bounds;
    // One degree widens the box to w cos + h sin by h cos + w sin, centred where it was.
    const double a = M_PI / 180;
    // About 100.86 by 51.74 points. A turn of 359 degrees gives the same box as one degree the
    // other way, so the sine can be taken as positive.
    const double wantW = 100 * std::cos(a) + 50 * std::sin(a), wantH = 50 * std::cos(a) + 100 * std::sin(a);
    EXPECT_NEAR(double(b.right - b.left) / kPt, wantW, 0.02);
    EXPECT_NEAR(double(b.bottom - b.top) / kPt, wantH, 0.02);
    EXPECT_NEAR((b.left + b.right) / 2.0, 150 * kPt, kPathBias);
    EXPECT_NEAR((b.top + b.bottom) / 2.0, 125 * kPt, kPathBias);
    EXPECT_EQ(R(ElementAt(table, i)->defRect), R(Pts(100, 100, 150, 200))) << "the shape itself is unchanged";
}

TEST(ElementRotationTransform, TurnsClockwiseOnThePageAboutTheCentre)
{
    const Rect port = {0, 0, 300, 400};
    ElementRec e{};
    SetLRect(&e.defRect, 100 * kPt, 100 * kPt, 200 * kPt, 300 * kPt);
    const LargePointRec c = CalcCenterOfRotation(&e);
    EXPECT_EQ(+c.v, 150 * kPt);
    EXPECT_EQ(+c.h, 200 * kPt);
    // The angle is in plain degrees here, not a rotation code: 90 is a quarter turn and 0 none.
    const CGAffineTransform t = GetElementRotationTransform(0, &port, 90, c);
    // A point right of the centre goes below it on the page: y points up in Quartz.
    const LCGPoint centre = LargeToCGLocal(0, c.v, c.h, &port);
    const double x = centre.x + 10, y = centre.y;
    EXPECT_NEAR(t.a * x + t.c * y + t.tx, centre.x, 1e-9);
    // Ten points to the right become ten points below, which is a smaller y.
    EXPECT_NEAR(t.b * x + t.d * y + t.ty, centre.y - 10, 1e-9);
}

TEST(ElementRotationTransform, UnturnedIsTheTurnAboutTheCentreBitForBit)
{
    // The unturned transform is the one the turn about the centre composes, to the bit (no -0 either):
    // shapes drawn with it leave the same pixels and the same page numbers.
    const Rect port = {0, 0, 300, 400};
    // The origin, a negative centre and centres off the whole points are included because signed
    // zeros and rounding would show there first.
    const LargePointRec centres[] = {{150 * kPt, 200 * kPt}, {0, 0}, {-37 * kPt, 12345}, {299 * kPt + 77, -1}};
    for (const LargePointRec& centre : centres) {
        const LCGPoint c = LargeToCGLocal(0, centre.v, centre.h, &port);
        CGAffineTransform composed = CGAffineTransformMakeTranslation(c.x, c.y);
        // The angle is negated because a clockwise turn on the page is a negative one where y
        // points up. For no turn this is -0.0, which could leave negative zeros in the matrix.
        composed = CGAffineTransformRotate(composed, -0.0 * M_PI / 180.0);
        composed = CGAffineTransformTranslate(composed, -c.x, -c.y);
        const CGAffineTransform t = GetElementRotationTransform(0, &port, 0, centre);
        // Compares bytes, since == would treat 0 and -0 as equal.
        EXPECT_EQ(std::memcmp(&t, &composed, sizeof t), 0) << centre.v << ", " << centre.h;
        EXPECT_FALSE(std::signbit(t.b) || std::signbit(t.c) || std::signbit(t.tx) || std::signbit(t.ty));
    }
}

TEST_F(ElementClassTest, DeleteFreesWhatTheElementOwnsAndAnUnlinkedOneInvalidatesNothing)
{
    for (bool unlinked : {false, true}) {
        const int32_t before = LiveHandleCount();
        const int16_t i = Add(Pts(10, 10, 60, 60));
        ElementRec* e = ElementAt(table, i);
        e->data = NewHandle(8);
        ElementTableHandle sub;
        ASSERT_EQ(MakeNewElemTable(&sub, 0), 1);
        e->subTable = sub;
        e->flags |= kElemFlagSubTable;
        if (unlinked) {
            // Unlinking and setting the flag go together: the flag tells the delete handler that
            // the element is no longer in the stacking order and not on show.
            RemoveElement(table, i);
            e->flags |= kElemFlagUnlinked;
        }
        w.State().invalPending = 0;
        ElementMsgRec m = Message(i);
        EXPECT_EQ(Send(kMsgDelete, &m), 1);
        // A linked element leaves a hole to redraw. An unlinked one was already gone from the
        // drawing, so deleting it must not cause a redraw.
        EXPECT_EQ(w.State().invalPending != 0, !unlinked);
        EXPECT_EQ(LiveHandleCount(), before) << "data handle and sub-table freed";
        EXPECT_EQ(CheckTable(table), "");
        EXPECT_EQ((*table)->count, 0);
    }
}

// A class that draws its own handles, recording the unhilite flag it was asked with; a path it refuses.
std::vector<uint8_t> gHiliteFlags;
// Unhilite is not handled here and goes on to ElementClass, which sends a hilite back to this
// procedure with the unhilite flag set.
int16_t OwnHandlesClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgHilite:
        gHiliteFlags.push_back(static_cast<ElementMsgRec*>(data)->unhilite);
        return 1;
    case kMsgGetPath:
        return 0x100;   // only the low byte counts: no path
    default:
        return ElementClass(message, window, data);
    }
}

TEST_F(ElementClassTest, UnhiliteErasesThroughTheClassesOwnHilite)
{
    gHiliteFlags.clear();
    const int16_t i = Add(Pts(10, 10, 60, 60), ProcedureID(OwnHandlesClass));
    ElementMsgRec m = Message(i);
    EXPECT_EQ(QVSendMessage(m.classProc, kMsgUnhilite, w.window, &m), 1);
    EXPECT_EQ(gHiliteFlags, (std::vector<uint8_t>{1}));
    // The flag is put back, so the same message record can be used again for an ordinary hilite.
    EXPECT_EQ(m.unhilite, 0);
}

TEST_F(ElementClassTest, BoundsFollowTheOutlinePathOrCopyTheDefiningRectangle)
{
    // No path: an exact copy, not normalised.
    const int16_t own = Add(Pts(0, 0, 0, 0), ProcedureID(OwnHandlesClass));
    // Top and bottom, left and right are reversed, so a bounds calculation that put them in order
    // would show.
    ElementAt(table, own)->defRect = Pts(60, 80, 20, 30);
    UpdateLBounds(w.window, ElementAt(table, own));
    EXPECT_EQ(R(ElementAt(table, own)->bounds), R(Pts(60, 80, 20, 30)));
    // The base path: a quarter turn of a 100 x 50 pt rectangle stands it upright about its centre.
    const int16_t turned = Add(Pts(0, 0, 0, 0));
    ElementAt(table, turned)->defRect = Pts(100, 100, 150, 200);
    ElementAt(table, turned)->rotation = 190;
    UpdateLBounds(w.window, ElementAt(table, turned));
    // The centre stays at (125, 150) while width and height change places: 50 wide gives 125 to
    // 175 and 100 high gives 75 to 175. The comparison allows a small difference because the box
    // comes from a path.
    ExpectNearRect(ElementAt(table, turned)->bounds, Pts(75, 125, 175, 175));
}

TEST_F(ElementClassTest, SizeResizeAndOffsetReshapeAndMove)
{
    const int16_t i = Add(Pts(10, 10, 60, 110));
    TrackerRec t{};
    NewTrackerObject(&t);
    // The click is on the bottom-right corner, so set-up selects that corner for the drag.
    ElementTrackRec rec{&t, table, i, {60 * kPt, 110 * kPt}};
    ASSERT_EQ(Send(kMsgSizeSetup, &rec), 1);
    struct Case { uint8_t square, proportional; LargeRectRec want; };
    // Dragged by the bottom-right corner to 200 x 30 pt: a square takes the smaller side; the proportions of
    // the 100 x 50 pt element follow the height, the smaller change.
    for (Case c : {Case{0, 0, Pts(10, 10, 40, 210)}, Case{1, 0, Pts(10, 10, 40, 40)},
                   Case{0, 1, Pts(10, 10, 40, 70)}}) {
        t.square = c.square;
        t.proportional = c.proportional;
        // Set again for each case. The square takes the height of 30, so its right edge is at 40;
        // the 2 to 1 shape becomes 60 wide, with its right edge at 70.
        t.currentRect = Pts(10, 10, 40, 210);
        EXPECT_EQ(Send(kMsgSize, &t), 1);
        EXPECT_EQ(R(t.image.defRect), R(c.want)) << int(c.square) << int(c.proportional);
    }
    // A reversed rectangle, to show that the resize stores it in order.
    t.image.defRect = Pts(40, 210, 10, 10);
    ASSERT_EQ(Send(kMsgResize, &rec), 1);
    EXPECT_EQ(R(ElementAt(table, i)->defRect), R(Pts(10, 10, 40, 210)));
    ExpectNearRect(ElementAt(table, i)->bounds, Pts(10, 10, 40, 210));
    t.anchor = {0, 0};
    // The shift is current minus anchor, 5 points up and 20 to the right: top 10 becomes 5 and
    // left 10 becomes 30.
    t.current = {-5 * kPt, 20 * kPt};
    ASSERT_EQ(Send(kMsgOffset, &rec), 1);
    ExpectNearRect(ElementAt(table, i)->bounds, Pts(5, 30, 35, 230));
    EXPECT_EQ(ElementAt(table, i)->origin.h, 20 * kPt);
}

TEST_F(ElementClassTest, GroupResizeMapsTheShapeFromTheGroupsOldRectangleToItsNewOne)
{
    const int16_t i = Add(Pts(10, 10, 20, 30));
    TrackerRec t{};
    NewTrackerObject(&t);
    t.startRect = Pts(0, 0, 40, 40);
    t.currentRect = Pts(80, 100, 0, 20);   // dragged backwards: normalised to (0, 20, 80, 100)
    ElementTrackRec rec{&t, table, i, {}};
    w.State().invalPending = 0;
    ASSERT_EQ(Send(kMsgGroupResize, &rec), 1);
    // The group goes from 40 to 80 points each way, a factor of 2, and its left edge moves to 20.
    // So top 10 becomes 20, left 10 becomes 20 + 20 = 40, and right 30 becomes 60 + 20 = 80.
    EXPECT_EQ(R(ElementAt(table, i)->defRect), R(Pts(20, 40, 40, 80)));
    ExpectNearRect(ElementAt(table, i)->bounds, Pts(20, 40, 40, 80));
    EXPECT_EQ(w.State().invalPending, 0) << "the group invalidates";
}

}  // namespace
