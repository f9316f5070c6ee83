// DrawUndoTest.cpp - undo and redo of a drawing window's changes through the window's undo service:
// deletions (stacking order, what a commit frees), attributes of groups and text, moves, resizes and turns,
// the chart format and plot frame, text frame blocks, and damaged or short records.
#include "drawing/elements/DrawUndo.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/LargeRects.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

// Coordinates are written in points and multiplied into the large units that elements store, so 10
// * kPt is ten points.
constexpr int32_t kPt = kLargeUnitsPerPoint;

using test_support::R;

// Each test starts with a window whose class data is an empty element table. The usual course is
// to save an undo record, change the elements, call DoUndo once to undo and once more to redo, and
// commit. The record belongs to the window's state, so it outlives the test body and TearDown has
// to commit it.
class DrawUndoTest : public ::testing::Test {
protected:
    // Declared before book, which is built from it; members are constructed in the order of their
    // declaration.
    test_support::WindowFixture window{ProcedureID(WindClass)};
    test_support::NotebookFixture book{window};
    ElementTableHandle table;

    void SetUp() override
    {
        // The other info holds the selected chart's id and element, which the chart tests read and
        // set. TearDown deletes its handle.
        InitOtherInfo(window.window, 1);
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        // The save, undo and commit calls are given only the window, so the table must be
        // reachable through its class data.
        window.State().classData = table;
    }
    void TearDown() override
    {
        // The commit has to come while the table still exists and is still the window's class
        // data: with a deletion in force it frees elements in that table.
        CommitUndo(window.window);
        window.State().classData = Handle();
        // By now the window no longer refers to the table, so no stale handle is left in its class
        // data.
        DeleteATable(window.window, table, 0);
        DeleteHandle(window.State().otherInfo);
        window.State().otherInfo = Handle();
    }

    // A rectangle over (t, l, b, r) points, at the front of the drawing.
    int16_t Rect(int t, int l, int b, int r, bool selected = true)
    {
        const int16_t i = MakeNewElement(window.window, table, kDrawingTypeRect, ProcedureID(RectClass));
        // Fetched only after the element is made, because making one can grow the table and a
        // pointer taken earlier could go stale.
        ElementRec* e = ElementAt(table, i);
        SetLRect(&e->defRect, t * kPt, l * kPt, b * kPt, r * kPt);
        // Bounds and origin are filled in by hand for an unturned shape. A test that sets a
        // rotation afterwards leaves them as they are, so its expected values stay plain numbers.
        e->bounds = e->defRect;
        e->origin = LargePointRec{t * kPt, l * kPt};
        e->rotation = kRotationNone;
        if (selected)
            e->flags |= kElemFlagSelected;
        return i;
    }
    // Looks the record up on each call. Tests fetch the pointer again after a DoUndo instead of
    // keeping one across it.
    ElementRec* At(int16_t i) { return ElementAt(table, i); }
    // Lists the linked elements from back to front. An element that a deletion has unlinked is
    // absent here although its slot is still in the table.
    std::vector<int16_t> Order()
    {
        std::vector<int16_t> order;
        ForEachLinked(table, [&](int16_t i) { order.push_back(i); });
        return order;
    }
    // Read afresh each time, since the record lives in the window's state and the next save puts
    // another in its place.
    UndoHandle Pending() { return UndoHandle(window.State().undo); }
    // A deletion is recorded in two parts. The delete record is made while the elements are still
    // linked; PseudoDelete then unlinks the selected ones without freeing them, and its result is
    // handed to that record, which needs it to find them again.
    void Delete()
    {
        SaveDrawUndo(window.window, kUndoDelete);
        SaveDeleteUndo(window.window, PseudoDelete(window.window, table));
    }
};

TEST_F(DrawUndoTest, DeletionsComeBackInPlaceAndACommitFreesOnlyWhatIsStillDeleted)
{
    // Delete the second and fourth of four; undo, redo, and undo again, committing after each number of
    // steps: only a commit while the deletion is in force frees the two elements and their data.
    for (int steps : {0, 1, 2, 3}) {
        SCOPED_TRACE(::testing::Message() << steps << " steps");
        // The default argument leaves b and d selected, a and c not. One element is taken from the
        // middle of the order and one from its end, so both kinds of place have to be restored.
        const int16_t a = Rect(0, 0, 10, 10, false), b = Rect(20, 0, 30, 10), c = Rect(40, 0, 50, 10, false),
                      d = Rect(60, 0, 70, 10);
        // The contents do not matter; the handles are there so that IsValidHdl can tell whether
        // the commit freed the elements' data too.
        const Handle bData = NewHandle(8), dData = NewHandle(8);
        At(b)->data = bData;
        At(d)->data = dData;
        // Cleared so that the rectangle checked below comes from the deletion alone and not from
        // making the elements.
        window.State().invalPending = 0;
        Delete();
        EXPECT_EQ(Order(), (std::vector<int16_t>{a, c}));
        // The union of b, 20 to 30 points down, and d, 60 to 70, so the untouched c between them
        // lies inside it as well.
        EXPECT_EQ(R(window.State().invalRect), R(LargeRectRec{20 * kPt, 0, 70 * kPt, 10 * kPt}))
            << "the removed elements are invalidated";
        for (int s = 0; s < steps; ++s) {
            window.State().invalPending = 0;
            EXPECT_EQ(DoUndo(window.window), 1);
            // Calls alternate: step 0 undoes, step 1 redoes and step 2 undoes again.
            const bool undone = s % 2 == 0;
            EXPECT_EQ(Order(), undone ? (std::vector<int16_t>{a, b, c, d}) : (std::vector<int16_t>{a, c}));
            // One record serves both directions. Its action turns negative once undone and
            // positive again once redone, which tells the next call which way to go.
            EXPECT_EQ((**Pending()).action, undone ? -kUndoDelete : kUndoDelete);
            EXPECT_EQ(window.State().invalPending, 1) << "what came back or went is redrawn";
            EXPECT_EQ(+window.State().invalRect.bottom, 70 * kPt);
        }
        CommitUndo(window.window);
        // After 0 or 2 steps the deletion is in force, so b and d are freed and the count falls
        // from 4 to 2. After 1 or 3 steps they are back in the drawing and the commit must leave
        // all four.
        const bool freed = steps % 2 == 0;
        // A freed slot stays in the table with its type marked free, so it can still be read by
        // its index.
        EXPECT_EQ(At(b)->type == kDrawingTypeFree, freed);
        EXPECT_EQ(At(d)->type == kDrawingTypeFree, freed);
        EXPECT_EQ(IsValidHdl(bData), !freed);
        EXPECT_EQ(IsValidHdl(dData), !freed);
        EXPECT_EQ((*table)->count, freed ? 2 : 4);
        EXPECT_EQ(Order(), freed ? (std::vector<int16_t>{a, c}) : (std::vector<int16_t>{a, b, c, d}));

        // Start again from an empty table.
        CommitUndo(window.window);
        DeleteATable(window.window, table, 0);
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        // The new table is another handle, and the next round's calls would otherwise go to the
        // deleted one.
        window.State().classData = table;
    }
}

// PseudoDelete passes over a locked element, selected or not, so nothing is unlinked and the chain
// is -1. The record exists all the same: undo and redo both answer 1, and the commit must not take
// -1 for an element to free.
TEST_F(DrawUndoTest, ADeletionOfOnlyLockedElementsKeepsARecordWithAnEmptyChain)
{
    const int16_t a = Rect(0, 0, 10, 10);
    At(a)->flags |= kElemFlagLocked;
    Delete();
    ASSERT_TRUE(Pending());
    EXPECT_EQ(DrawUndoOf(Pending())->deleteChain, -1);
    EXPECT_EQ(Order(), std::vector<int16_t>{a});
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ(DoUndo(window.window), 1);
    CommitUndo(window.window);
    EXPECT_EQ(At(a)->type, kDrawingTypeRect);
}

TEST_F(DrawUndoTest, AChartLeftAloneByAnUndoneDeletionBecomesTheSelectedChart)
{
    const int16_t chart = MakeNewElement(window.window, table, kDrawingTypeChart, 0);
    At(chart)->flags |= kElemFlagSelected | kElemFlagLiveChart;
    // The chart's id, which the undo copies to selChartId; the element's index goes to
    // selChartElem.
    At(chart)->series = 7;
    SetLRect(&At(chart)->bounds, 0, 0, 10 * kPt, 10 * kPt);
    Rect(20, 0, 30, 10, false);
    Delete();
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ((**WindowOtherInfo(window.window)).selChartId, 7);
    EXPECT_EQ((**WindowOtherInfo(window.window)).selChartElem, chart);
    // The redo takes the whole drawing's rectangle: two elements, so the chart stays selected.
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ((**WindowOtherInfo(window.window)).selChartId, 7);
    CommitUndo(window.window);

    // A drawing of the chart alone: the redo deselects it.
    const int16_t only = MakeNewElement(window.window, table, kDrawingTypeChart3D, 0);
    // RemoveElement unlinks without freeing, so the table keeps the earlier slots while the
    // drawing's order holds the new chart alone.
    ForEachLinked(table, [&](int16_t i) {
        if (i != only)
            RemoveElement(table, i);
    });
    At(only)->flags |= kElemFlagSelected | kElemFlagLiveChart;
    At(only)->series = 9;
    Delete();
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ((**WindowOtherInfo(window.window)).selChartId, 9);
    // This redo leaves no linked element at all, so the selected chart's id goes back to -1.
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ((**WindowOtherInfo(window.window)).selChartId, -1);
}

// A deletion record keeps the stacking links as they stood in a table of a certain capacity. Put
// into a larger table, they would leave out the elements made since. The undo therefore answers 1
// but leaves the order alone.
TEST_F(DrawUndoTest, LinksSavedForATableOfAnotherSizeAreNotExchanged)
{
    const int16_t a = Rect(0, 0, 10, 10), b = Rect(20, 0, 30, 10, false);
    Delete();
    // The table grows after the deletion (a new element made without a new undo record).
    const int16_t capacity = (*table)->capacity;
    // Adds elements until the capacity changes, so the test does not depend on how many slots a
    // table starts with or grows by.
    while ((*table)->capacity == capacity)
        Rect(80, 0, 90, 10, false);
    const std::vector<int16_t> before = Order();
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ(Order(), before);
    // Element a was behind b, so b at the head of the order shows that a was not linked in again;
    // the next check shows that its slot was not freed either.
    EXPECT_EQ(Order().front(), b);
    EXPECT_NE(At(a)->type, kDrawingTypeFree);
}

TEST_F(DrawUndoTest, AResizedTurnedRectangleGetsItsGeometryBackAndRedoRepeatsTheResize)
{
    const int16_t r = Rect(10, 20, 50, 80);
    ElementRec* e = At(r);
    e->rotation = kRotationNone + 30;
    // Of these two entries the resize below changes the first and leaves the second, so the test
    // sees both a value that must come back and one that must not be disturbed.
    e->typeData[1] = 11;
    e->typeData[4] = 44;
    // A copy by value, since the record itself is overwritten below.
    const ElementRec before = *e;
    SaveDrawUndo(window.window, kUndoResize);
    ASSERT_TRUE(Pending());
    EXPECT_EQ(R(DrawUndoOf(Pending())->savedRect), R(before.bounds)) << "the selection's rectangle";
    // The resize: a larger rectangle turned the other way.
    e = At(r);
    // Written straight into the record instead of being sent as a resize message, so each value
    // the redo must bring back is known exactly.
    SetLRect(&e->defRect, 0, 0, 100 * kPt, 200 * kPt);
    e->bounds = e->defRect;
    e->origin = LargePointRec{kPt, 2 * kPt};
    e->rotation = kRotationNone + 300;
    e->typeData[1] = 99;
    const ElementRec resized = *e;

    EXPECT_EQ(DoUndo(window.window), 1);
    e = At(r);
    EXPECT_EQ(+e->rotation, +before.rotation);
    EXPECT_EQ(R(e->defRect), R(before.defRect));
    EXPECT_EQ(R(e->bounds), R(before.bounds));
    EXPECT_EQ(+e->origin.h, +before.origin.h);
    EXPECT_EQ(+e->typeData[1], 11);
    EXPECT_EQ(+e->typeData[4], 44);

    // The redo can only produce these values if the undo stored what it replaced: rotation goes
    // from 300 degrees to 30 and now back to 300.
    EXPECT_EQ(DoUndo(window.window), 1);
    e = At(r);
    EXPECT_EQ(+e->rotation, +resized.rotation);
    EXPECT_EQ(R(e->defRect), R(resized.defRect));
    EXPECT_EQ(+e->origin.v, kPt);
    EXPECT_EQ(+e->typeData[1], 99);
}

TEST_F(DrawUndoTest, TurnsAreUndoneThroughTheRotationCode)
{
    const int16_t r = Rect(10, 20, 50, 80);
    At(r)->rotation = kRotationNone + 30;
    // Saved before the turn, because the record has to hold the state at 30 degrees.
    SaveDrawUndo(window.window, kUndoRotate);
    ElementMsgRec m = test_support::ElementMessage(window.window, table, r);
    m.rotateRect = At(r)->bounds;
    m.rotateCommand = kRotateRight;
    // A right turn adds a quarter: 30 + 90 = 120. The undo then goes back to 30 and the redo to
    // 120 again.
    ASSERT_EQ(RectClass(kMsgRotate, window.window, &m), 1);
    EXPECT_EQ(+At(r)->rotation, kRotationNone + 120);
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ(+At(r)->rotation, kRotationNone + 30);
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ(+At(r)->rotation, kRotationNone + 120);
}

// Moves are undone in two ways. The rectangle has a class whose offset handler shifts bounds and
// defining rectangle together; the multi-chart is made without a class procedure and gets its
// saved bounds written back.
TEST_F(DrawUndoTest, MovesGoBackThroughTheOffsetHandlerAndAMultiChartByItsBounds)
{
    const int16_t r = Rect(10, 20, 50, 80);
    const int16_t multi = MakeNewElement(window.window, table, kDrawingTypeMultiChart, 0);
    SetLRect(&At(multi)->bounds, 0, 0, 10 * kPt, 10 * kPt);
    At(multi)->defRect = At(multi)->bounds;
    At(multi)->flags |= kElemFlagSelected;
    SaveDrawUndo(window.window, kUndoMove);
    // One item for each selected element.
    EXPECT_EQ(+DrawUndoOf(Pending())->count, 2);
    // The drop: the rectangle by (5, 7) points, the multi-chart's bounds only.
    for (int16_t i : {r, multi}) {
        // The horizontal distance comes first: the rectangle's left edge goes from 20 to 25 and
        // its top from 10 to 17.
        OffsetLRect(&At(i)->bounds, 5 * kPt, 7 * kPt);
        OffsetLRect(&At(i)->defRect, 5 * kPt, 7 * kPt);
    }
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ(R(At(r)->bounds), R(LargeRectRec{10 * kPt, 20 * kPt, 50 * kPt, 80 * kPt}));
    EXPECT_EQ(R(At(r)->defRect), R(At(r)->bounds)) << "the rectangle's offset handler moved it whole";
    EXPECT_EQ(R(At(multi)->bounds), R(LargeRectRec{0, 0, 10 * kPt, 10 * kPt}));
    // The drop moved this top from 0 to 7, and the undo leaves it there.
    EXPECT_EQ(+At(multi)->defRect.top, 7 * kPt) << "only a multi-chart's bounds are set";
    EXPECT_EQ(DoUndo(window.window), 1);
    // The redo moves the rectangle again: 20 + 5 = 25.
    EXPECT_EQ(+At(r)->defRect.left, 25 * kPt);
}

TEST_F(DrawUndoTest, AGroupsAttributesComeBackForEveryMember)
{
    // A group holding two rectangles in its member table (element data); the fill changes for all three.
    ElementTableHandle members;
    ASSERT_EQ(MakeNewElemTable(&members, 0), 1);
    for (int k = 0; k < 2; ++k) {
        const int16_t m = MakeNewElement(window.window, members, kDrawingTypeRect, ProcedureID(RectClass));
        // The members get different fills, 10 and 11, so that values restored to the wrong member
        // would show.
        ElementAt(members, m)->attr.graphic.fillColor = uint8_t(10 + k);
    }
    const int16_t g = MakeNewElement(window.window, table, kDrawingTypeGroup, 0);
    // The second flag marks the group's data handle as a table of members, which the save then
    // walks as well.
    At(g)->flags |= kElemFlagSelected | kElemFlagGroupTable;
    At(g)->data = members;
    At(g)->attr.graphic.fillColor = 9;
    const int16_t other = Rect(0, 0, 10, 10, false);
    At(other)->attr.graphic.fillColor = 8;

    SaveDrawUndo(window.window, kUndoAttributes);
    // The group and its two members. The other rectangle is not selected and is not counted.
    EXPECT_EQ(+DrawUndoOf(Pending())->count, 3);
    // Gives the fills in a fixed order: the group, its members from back to front, then the
    // unselected rectangle, whose 8 must never change.
    auto fills = [&] {
        std::vector<int> f{At(g)->attr.graphic.fillColor};
        ForEachLinked(members, [&](int16_t i) { f.push_back(ElementAt(members, i)->attr.graphic.fillColor); });
        f.push_back(At(other)->attr.graphic.fillColor);
        return f;
    };
    At(g)->attr.graphic.fillColor = 5;
    ForEachLinked(members, [&](int16_t i) { ElementAt(members, i)->attr.graphic.fillColor = 5; });
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ(fills(), (std::vector<int>{9, 10, 11, 8}));
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ(fills(), (std::vector<int>{5, 5, 5, 8}));
}

TEST_F(DrawUndoTest, NestedTablesThatMeetThemselvesAreCountedAndSavedOnce)
{
    // A damaged drawing: a group whose member table is the drawing's own table.
    const int16_t g = MakeNewElement(window.window, table, kDrawingTypeGroup, 0);
    At(g)->flags |= kElemFlagSelected | kElemFlagGroupTable;
    At(g)->data = table;
    // Following the group's data leads back to the table already being counted. It is not entered
    // a second time, so the count ends at its single element.
    EXPECT_EQ(CountObjectsToSave(table, 1), 1);
    SaveDrawUndo(window.window, kUndoAttributes);
    EXPECT_EQ(+DrawUndoOf(Pending())->count, 1);
    // The loop is taken out before TearDown, whose deletion of the table would otherwise find that
    // same table as the group's data.
    At(g)->data = Handle();
}

TEST_F(DrawUndoTest, TextAttributesAndTheEditRecordAreExchangedAndTheCopiesFreedOnCommit)
{
    // A master item (a text element) with its packed text as data, and one being edited (its unpacked
    // edit record in the long after its data handle).
    const int16_t plain = MakeNewElement(window.window, table, kDrawingTypeMaster, 0);
    const int16_t edited = MakeNewElement(window.window, table, kDrawingTypeMaster + 1, 0);
    At(plain)->flags |= kElemFlagSelected;
    At(edited)->flags |= kElemFlagSelected;
    // The old text is 4 bytes and the new one 6, so the size alone tells them apart.
    const Handle oldText = NewHandle(4);
    At(plain)->data = oldText;
    const LargeRectRec rects[2] = {{0, 0, 10 * kPt, 10 * kPt}, {0, 0, 10 * kPt, 10 * kPt}};
    TXHandle edit = TXNew(0, rects, nullptr, nullptr);
    ASSERT_TRUE(edit && TXSet(edit, "Edited", 6));
    (**edit).flags = 0x1234;
    // The field holds the handle's id as a number; FromId turns it back into a handle below.
    At(edited)->polyOffset = int32_t(edit.Id());
    At(plain)->attr.text.color = 3;

    SaveDrawUndo(window.window, kUndoAttributes);
    ASSERT_EQ(+DrawUndoOf(Pending())->count, 2);
    // The item's index word carries flag bits besides the element's index, so it is masked before
    // the comparison.
    EXPECT_EQ(uint16_t(DrawUndoItemAt(Pending(), 1)->index) & kSavedPackedText, kSavedPackedText);
    const Handle newText = NewHandle(6);
    // The old handle is replaced without being freed. The record has its own copy, so the test
    // still has to delete the original at the end.
    At(plain)->data = newText;
    At(plain)->attr.text.color = 4;
    (**edit).flags = 0x5678;

    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_NE(At(plain)->data, newText);
    EXPECT_EQ(GetHandleSize(At(plain)->data), 4) << "a copy of the old text";
    EXPECT_EQ(At(plain)->attr.text.color, 3);
    const TXHandle restored = TXHandle::FromId(uint32_t(At(edited)->polyOffset));
    ASSERT_TRUE(IsValidHdl(restored));
    EXPECT_EQ((**restored).flags, 0x1234);
    EXPECT_FALSE(IsValidHdl(edit)) << "the replaced edit record is disposed of";

    EXPECT_EQ(DoUndo(window.window), 1);
    // The very handle the undo took out comes back: the text handles change places and are not
    // copied again.
    EXPECT_EQ(At(plain)->data, newText);
    // The redo restores the flags set after the save, so the undo must have kept the edited state
    // before it disposed of that record.
    EXPECT_EQ((**TXHandle::FromId(uint32_t(At(edited)->polyOffset))).flags, 0x5678);
    const Handle savedCopy = DrawUndoItemAt(Pending(), 0)->data;
    EXPECT_TRUE(IsValidHdl(savedCopy));
    CommitUndo(window.window);
    EXPECT_FALSE(IsValidHdl(savedCopy)) << "the record's copies go with it";
    DeleteHandle(oldText);
    // The restored edit record now hangs on the element. The test disposes of it and clears the
    // field so that TearDown does not meet a dead id.
    TXDispose(TXHandle::FromId(uint32_t(At(edited)->polyOffset)));
    At(edited)->polyOffset = 0;
}

// The class of a text object that records the resize it is asked for.
std::vector<std::array<int32_t, 8>> gResizes;
// The resize is answered here and not passed on to ElementClass, so bounds that change during an
// undo were set by the undo code, not by the class.
int16_t RecordingTextClass(int16_t message, DocWindow window, void* data)
{
    if (message == kMsgResize) {
        const TrackerRec* t = static_cast<ElementTrackRec*>(data)->tracker;
        const auto s = R(t->startRect), c = R(t->currentRect);
        // The rectangles are copied out as eight numbers, start then current, because the tracker
        // belongs to the sender of the message.
        gResizes.push_back({s[0], s[1], s[2], s[3], c[0], c[1], c[2], c[3]});
        return 1;
    }
    return ElementClass(message, window, data);
}

// What happens depends on the packed text's rotation record. If it is there both at the save and
// at the undo, the class is asked for a resize; if only one side has it, the records are exchanged
// and no resize is sent.
TEST_F(DrawUndoTest, TextObjectsGetTheirRotationBackOrAreLaidOutInTheSavedFrame)
{
    const LargeRectRec rects[2] = {{0, 0, 10 * kPt, 10 * kPt}, {0, 0, 10 * kPt, 10 * kPt}};
    TXHandle text = TXNew(0, rects, nullptr, nullptr);
    ASSERT_TRUE(text && TXSet(text, "Turned", 6));
    const Handle packed = TXPack(text);
    // The edit record served only to produce the packed text, which is a handle of its own.
    TXDispose(text);
    ASSERT_TRUE(packed);
    TxRotationInfo thirty{};
    thirty.angle = 30;
    ASSERT_EQ(TXSetPackedRotation(packed, &thirty), noErr);
    const int16_t t = MakeNewElement(window.window, table, kDrawingTypeTX, ProcedureID(RecordingTextClass));
    At(t)->data = packed;
    At(t)->flags |= kElemFlagSelected;
    SetLRect(&At(t)->bounds, 0, 0, 10 * kPt, 10 * kPt);
    gResizes.clear();

    // A rotation record on both sides, another size: the class lays the text out in the saved frame.
    SaveDrawUndo(window.window, kUndoResize);
    SetLRect(&At(t)->bounds, 0, 0, 20 * kPt, 30 * kPt);
    EXPECT_EQ(DoUndo(window.window), 1);
    ASSERT_EQ(gResizes.size(), 1u);
    // The present 20 by 30 point frame is the start and the saved 10 by 10 frame is the target.
    EXPECT_EQ(gResizes[0], (std::array<int32_t, 8>{0, 0, 20 * kPt, 30 * kPt, 0, 0, 10 * kPt, 10 * kPt}));
    EXPECT_EQ(R(At(t)->bounds), R(LargeRectRec{0, 0, 10 * kPt, 10 * kPt}));

    // The record gone since: the records change places and the text is marked for a new layout; redo takes it
    // away again.
    gResizes.clear();
    SaveDrawUndo(window.window, kUndoResize);
    ASSERT_EQ(TXSetPackedRotation(At(t)->data, nullptr), noErr);
    // Cleared by hand, so that finding it set below can only be the work of the undo.
    At(t)->flags &= ~uint32_t(0x40);
    EXPECT_EQ(DoUndo(window.window), 1);
    TxRotationInfo got{};
    ASSERT_TRUE(TXGetPackedRotation(At(t)->data, &got));
    EXPECT_EQ(got.angle, 30);
    EXPECT_TRUE(At(t)->flags & 0x40);
    EXPECT_TRUE(gResizes.empty());
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_FALSE(TXGetPackedRotation(At(t)->data, &got));

    // A saved state without a record removes the present one, and redo brings it back.
    SaveDrawUndo(window.window, kUndoResize);
    // The redo above took the record away, so the save saw none; this one is added afterwards and
    // is what the undo must remove.
    ASSERT_EQ(TXSetPackedRotation(At(t)->data, &thirty), noErr);
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_FALSE(TXGetPackedRotation(At(t)->data, &got));
    EXPECT_EQ(DoUndo(window.window), 1);
    ASSERT_TRUE(TXGetPackedRotation(At(t)->data, &got));
    EXPECT_EQ(got.angle, 30);
}

TEST_F(DrawUndoTest, ChartFormatAndPlotFrameAreExchangedOnlyForAChartInTheList)
{
    test_support::ChartFixture charts{book};
    // Real format lists (the exchange marks them dirty, which writes into them), told apart by item 1.
    const auto formatList = [](int32_t mark) {
        Handle list = NewListHandle(kListKindBS);
        SetListItem(list, 0, 1, &mark, sizeof mark);
        return list;
    };
    const auto markOf = [](Handle list) {
        // Stays 0 if the item cannot be read, which matches neither 10 nor 12.
        int32_t mark = 0;
        return GetListItem(list, 0, 1, &mark, sizeof mark) == noErr ? mark : 0;
    };
    const Handle before = formatList(10), after = formatList(12);
    charts.AddChart(7, LargeRectRec{1, 2, 3, 4}, before);
    (**WindowOtherInfo(window.window)).selChartId = 7;
    SaveDrawUndo(window.window, kUndoChartFormat);
    ASSERT_TRUE(DrawUndoOf(Pending())->header.data) << "a copy of the format list";
    Handle replaced = nullptr;
    // The swap installs the new list and hands back the old one, which then belongs to the caller.
    // Once it is deleted, the record's copy is the only list still marked 10.
    ASSERT_EQ(SwapChartsFormats(7, &replaced, after, 0), 1);
    EXPECT_EQ(replaced, before);
    DeleteHandle(before);
    const LargeRectRec moved{10, 20, 30, 40};
    SetAPlotFrame(7, &moved);

    EXPECT_EQ(DoUndo(window.window), 1);
    Handle formats = nullptr;
    ASSERT_EQ(GetChartFormat(7, &formats), noErr);
    EXPECT_EQ(markOf(formats), 10) << "the saved copy of the list before";
    LargeRectRec frame;
    ASSERT_EQ(GetAPlotFrame(7, &frame), 1);
    EXPECT_EQ(R(frame), R(LargeRectRec{1, 2, 3, 4}));
    EXPECT_EQ(DoUndo(window.window), 1);
    ASSERT_EQ(GetChartFormat(7, &formats), noErr);
    // The same handle as before the undo, so the lists change places and the redo makes no copy.
    EXPECT_EQ(formats, after);
    GetAPlotFrame(7, &frame);
    EXPECT_EQ(R(frame), R(moved));

    // A chart gone from the list: nothing is exchanged, the record keeps its copy.
    (**WindowOtherInfo(window.window)).selChartId = 8;
    const Handle kept = DrawUndoOf(Pending())->header.data;
    // The undo still answers 1 although chart 8 is not in the list, so the answer alone does not
    // show that anything was exchanged.
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ(DrawUndoOf(Pending())->header.data, kept);
    ASSERT_EQ(GetChartFormat(7, &formats), noErr);
    EXPECT_EQ(formats, after);
    Handle none = nullptr;
    EXPECT_EQ(SwapChartsFormats(8, &none, kept, 1), 0);
    EXPECT_EQ(SaveChartsFormat(0), Handle());
}

TEST_F(DrawUndoTest, APlotFrameRecordExchangesTheSelectedChartsFrame)
{
    // Nothing records kind 16; a record made for it by hand is undone and redone.
    test_support::ChartFixture charts{book};
    charts.AddChart(7, LargeRectRec{1, 2, 3, 4});
    (**WindowOtherInfo(window.window)).selChartId = 7;
    SaveDrawUndo(window.window, kUndoPlotFrame);
    ASSERT_TRUE(Pending());
    // Stands for the saved frame. The undo gives it to the chart and leaves the chart's old frame,
    // 1, 2, 3, 4, in its place for the redo.
    DrawUndoOf(Pending())->savedRect = LargeRectRec{10, 20, 30, 40};
    EXPECT_EQ(DoUndo(window.window), 1);
    LargeRectRec frame;
    ASSERT_EQ(GetAPlotFrame(7, &frame), 1);
    EXPECT_EQ(R(frame), R(LargeRectRec{10, 20, 30, 40}));
    EXPECT_EQ(R(DrawUndoOf(Pending())->savedRect), R(LargeRectRec{1, 2, 3, 4}));
    EXPECT_EQ(DoUndo(window.window), 1);
    GetAPlotFrame(7, &frame);
    EXPECT_EQ(R(frame), R(LargeRectRec{1, 2, 3, 4}));
}

TEST_F(DrawUndoTest, AKindWithoutExchangesIsNotHandledAndNothingSavedStillUndoes)
{
    SaveDrawUndo(window.window, 3);
    ASSERT_TRUE(Pending());
    // Calls the drawing's own undo routine directly to see its answer, 0 for a kind it has no
    // exchange for.
    EXPECT_EQ(DoDrawUndo(Pending()), 0);
    // No selection: a record of no items, whose undo changes nothing.
    const int16_t r = Rect(0, 0, 10, 10, false);
    SaveDrawUndo(window.window, kUndoResize);
    EXPECT_EQ(+DrawUndoOf(Pending())->count, 0);
    // Changed after a save that recorded no items, so the undo has nothing to put back and the 10
    // degrees remain.
    At(r)->rotation = kRotationNone + 10;
    EXPECT_EQ(DoUndo(window.window), 1);
    EXPECT_EQ(+At(r)->rotation, kRotationNone + 10);
}

}  // namespace
