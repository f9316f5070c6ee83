// TableServicesTest.cpp - the editor's operations on whole tables and their selection: locks, moves and
// nudges, aligning, deleting, text numbering and renumbering, moving the selection into a new table, the
// click walk, deselecting, rotating the selection, sending attribute changes and drawing a table, with the
// user's interruption.
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/WindowUpdate.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/NotebookFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/Events.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

using namespace drawing_test;

namespace {

// Bounds are kept in large units; the tests think in points and multiply by this.
constexpr int32_t kPt = kLargeUnitsPerPoint;

// The array can be compared with == and printed by the test framework, so a failure shows all four
// edges, in the order top, left, bottom, right.
std::array<int32_t, 4> R(const LargeRectRec& r) { return {r.top, r.left, r.bottom, r.right}; }

LargeRectRec Pts(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    LargeRectRec r;
    SetLRect(&r, top * kPt, left * kPt, bottom * kPt, right * kPt);
    return r;
}

// What the recording class was sent: the message and the element's slot.
struct Sent {
    int16_t message;
    int16_t index;
    bool operator==(const Sent&) const = default;
};
// The log shared by the class procedure and the tests: RecordingClass appends to it, Taken reads
// and empties it, and SetUp clears it so that nothing carries over from the test before.
std::vector<Sent> gSent;
// The table IndexOf measures against. Draw and attribute messages carry only an element pointer,
// so SetUp must set this before such a message is sent.
ElementTableHandle gTable;
int16_t gDeleteValue;
LargeRectRec gRotateRect;
int16_t gRotateCommand;

// Turns an element pointer back into its index: the distance in bytes from slot 0 divided by the
// slot size, so an element two slots in gives 2. The result has a meaning only for elements of
// gTable.
int16_t IndexOf(const ElementRec* e)
{
    return int16_t((reinterpret_cast<const char*>(e) - reinterpret_cast<const char*>(ElementAt(gTable, 0)))
                   / kElementSlotSize);
}

// Records the messages the services send. An element's partId says how it answers a click, a draw or a
// delete: 1 takes clicks (and sets the click count to 7), 2 refuses to draw, 3 refuses to be deleted.
int16_t RecordingClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgOffset:
        // After being noted, the message goes on to ElementClass at the end, which does the actual
        // move; the tests can therefore check both the order of the messages and the new bounds.
        gSent.push_back({message, static_cast<ElementTrackRec*>(data)->index});
        break;
    // These three messages share one record type and are answered here without reaching
    // ElementClass. A rotation thus leaves the element where it is, and the tests look at the
    // rectangle and command it was sent.
    case kMsgUnhilite:
    case kMsgClick:
    case kMsgRotate: {
        auto* m = static_cast<ElementMsgRec*>(data);
        gSent.push_back({message, m->index});
        if (message == kMsgRotate) {
            gRotateRect = m->rotateRect;
            gRotateCommand = m->rotateCommand;
            return 1;
        }
        if (message == kMsgClick && m->element->partId == 1) {
            // Written into the message's own click record, so a test that finds 7 in its ClickRec
            // knows the record was handed back to the caller.
            m->click.clickCount = 7;
            return 1;
        }
        // A 0 for a click means it was not taken, and the walk goes on to the element behind.
        return message == kMsgUnhilite ? 1 : 0;
    }
    case kMsgDelete: {
        auto* m = static_cast<ElementMsgRec*>(data);
        gSent.push_back({message, m->index});
        // The value given to DeleteOneObject arrives in the message's rotateCommand field.
        gDeleteValue = m->rotateCommand;
        // Returning before ElementClass runs leaves the element in its table, and the 0 keeps it
        // out of the count of deletions.
        if (m->element->partId == 3)
            return 0;   // refuses the delete
        break;
    }
    case kMsgDraw:
        gSent.push_back({message, IndexOf(static_cast<ElementRec*>(data))});
        return static_cast<ElementRec*>(data)->partId == 2 ? 0 : 1;
    case kMsgSetGraphics:
        // The change is noted here and then applied by ElementClass, so the new attribute can be
        // read from the element afterwards.
        gSent.push_back({message, IndexOf(static_cast<AttribChangeRec*>(data)->target)});
        break;
    default:
        break;
    }
    return ElementClass(message, window, data);
}

class TableServicesTest : public ::testing::Test {
protected:
    test_support::WindowFixture w{ProcedureID(DrawWindClass)};
    ElementTableHandle table;

    void SetUp() override
    {
        // Being static, the reserve is built once, by the first test that runs, and stays for the
        // ones after it.
        static ReserveSetUp reserve;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        gTable = table;
        w.State().classData = table;
        SetPort(w.Port());
        gSent.clear();
    }
    void TearDown() override
    {
        EXPECT_EQ(CheckTable(table), "");
        // The window lets go of the page before the table is deleted, so it is not left holding a
        // dead handle.
        w.State().classData = nullptr;
        DeleteATable(w.window, table, 0);
    }

    // Each new element goes in front of the earlier ones, which is why front-most-first results
    // list the indices in reverse order of adding. The flags are assigned and not merged, so the
    // element has exactly those the caller names.
    int16_t Add(const LargeRectRec& r, uint32_t flags = 0, int16_t type = kDrawingTypeRect)
    {
        const int16_t i = MakeNewElement(w.window, table, type, ProcedureID(RecordingClass));
        ElementRec* e = ElementAt(table, i);
        e->defRect = e->bounds = r;
        e->flags = flags;
        return i;
    }
    ElementRec* At(int16_t i) { return ElementAt(table, i); }
    // Returns the messages of one kind and then empties the whole log, other kinds included. Two
    // kinds sent by the same operation can therefore not be fetched by two calls.
    std::vector<Sent> Taken(int16_t message)
    {
        std::vector<Sent> got;
        for (const Sent& s : gSent)
            if (s.message == message)
                got.push_back(s);
        gSent.clear();
        return got;
    }
};

TEST_F(TableServicesTest, LocksMovesAndNudges)
{
    const int16_t back = Add(Pts(0, 0, 10, 10), kElemFlagSelected);
    const int16_t locked = Add(Pts(0, 20, 10, 30), kElemFlagSelected | kElemFlagLocked);
    const int16_t plain = Add(Pts(0, 40, 10, 50));
    const int16_t layout = Add(Pts(0, 60, 10, 70), kElemFlagSelected, kDrawingTypeMaster);
    const int16_t front = Add(Pts(0, 80, 10, 90), kElemFlagSelected);

    EXPECT_EQ(CheckForLocks(w.window), 1);
    At(locked)->flags &= ~uint32_t(kElemFlagSelected);
    EXPECT_EQ(CheckForLocks(w.window), 0) << "a locked element that is not selected";
    EXPECT_EQ(CheckForLocks(0), 0);
    At(locked)->flags |= kElemFlagSelected;

    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    tracker.anchor = LargePointRec{kPt, kPt};
    // The movement is current minus anchor: 3 - 1 = 2 points down and 6 - 1 = 5 right, so the
    // front element goes from (0, 80) to (2, 85).
    tracker.current = LargePointRec{3 * kPt, 6 * kPt};   // 2 points down, 5 right
    ElementTrackRec request{&tracker, table, -1, {}};
    // Front-most first; locked elements never, layout items only in the layout window.
    MoveATable(w.window, &request, 1);
    EXPECT_EQ(Taken(kMsgOffset), (std::vector<Sent>{{kMsgOffset, front}, {kMsgOffset, back}}));
    EXPECT_EQ(R(At(front)->bounds), R(Pts(2, 85, 12, 95)));
    EXPECT_EQ(R(At(locked)->bounds), R(Pts(0, 20, 10, 30)));
    // A last argument of 0 disregards the selection, so plain moves as well; the locked element
    // and the layout item still stay behind.
    MoveATable(w.window, &request, 0);
    EXPECT_EQ(Taken(kMsgOffset), (std::vector<Sent>{{kMsgOffset, front}, {kMsgOffset, plain}, {kMsgOffset, back}}));
    // With the layout window's class the selected layout item joins in, in its place between front
    // and back. The lock holds in this window too.
    w.State().classProc = ProcedureID(TemplateWindClass);
    MoveATable(w.window, &request, 1);
    EXPECT_EQ(Taken(kMsgOffset),
              (std::vector<Sent>{{kMsgOffset, front}, {kMsgOffset, layout}, {kMsgOffset, back}}));

    // The horizontal distance comes before the vertical one here: -3 is left and 4 is down. The
    // element stood at (2, 45) after its single move above and ends at (6, 42).
    EXPECT_EQ(ShiftObject(w.window, table, plain, -3 * kPt, 4 * kPt), 1);
    EXPECT_EQ(R(At(plain)->bounds), R(Pts(6, 42, 16, 52))) << "one move of (2, 5), then (4, -3)";
    EXPECT_EQ(ShiftObject(w.window, table, 99, kPt, kPt), 0);
}

TEST_F(TableServicesTest, OffsetsMoveTheChosenElementsByExactlyTheOffset)
{
    const int16_t chosen = Add(Pts(10, 10, 20, 20), kElemFlagSelected);
    const int16_t locked = Add(Pts(0, 20, 10, 30), kElemFlagSelected | kElemFlagLocked);
    const int16_t plain = Add(Pts(30, 40, 40, 50));
    const int16_t far = Add(Pts(0, 0, 10, 10), kElemFlagSelected);
    struct Case {
        int16_t selectedOnly;
        int32_t v, h;
        std::vector<Sent> moved;   // front-most first
        const char* why;
    };
    const Case cases[] = {
        {1, -2 * kPt, 5 * kPt, {{kMsgOffset, far}, {kMsgOffset, chosen}}, "the selection, up and right"},
        {0, 3 * kPt, 0, {{kMsgOffset, far}, {kMsgOffset, plain}, {kMsgOffset, chosen}}, "every unlocked element"},
        {1, 0, 0, {{kMsgOffset, far}, {kMsgOffset, chosen}}, "a zero offset still reaches the classes"},
    };
    for (const Case& c : cases) {
        // The offsets add up from case to case, so each case compares with the bounds just before
        // its own call and not with the starting ones.
        std::vector<std::array<int32_t, 4>> before;
        for (int16_t i : {chosen, locked, plain, far})
            before.push_back(R(At(i)->bounds));
        OffsetATable(w.window, table, c.selectedOnly, c.v, c.h);
        EXPECT_EQ(Taken(kMsgOffset), c.moved) << c.why;
        size_t k = 0;
        for (int16_t i : {chosen, locked, plain, far}) {
            // A locked element never moves, and plain, which is not selected, moves only when the
            // whole table is asked for.
            const bool moves = i != locked && (i != plain || c.selectedOnly == 0);
            const std::array<int32_t, 4> b = before[k++];
            const std::array<int32_t, 4> want =
                moves ? std::array<int32_t, 4>{b[0] + c.v, b[1] + c.h, b[2] + c.v, b[3] + c.h} : b;
            EXPECT_EQ(R(At(i)->bounds), want) << c.why << ", element " << i;
        }
    }

    // Far out in the coordinate range the move is still exactly the offset.
    const int32_t edge = std::numeric_limits<int32_t>::max() - 100;
    // These coordinates lie just under the 32-bit limit, where single-precision floating point can
    // only step by 128. A move computed that way would miss the exact result expected below.
    At(far)->bounds = At(far)->defRect = LargeRectRec{edge - 50, edge - 50, edge, edge};
    // Leaves far as the only element that is both selected and unlocked, so a single message is
    // expected.
    At(chosen)->flags &= ~uint32_t(kElemFlagSelected);
    OffsetATable(w.window, table, 1, -1000, -2000);
    EXPECT_EQ(R(At(far)->bounds), (std::array<int32_t, 4>{edge - 1050, edge - 2050, edge - 1000, edge - 2000}));
    EXPECT_EQ(Taken(kMsgOffset).size(), 1u);
    OffsetATable(w.window, ElementTableHandle{}, 0, kPt, kPt);   // no table: nothing to move
    EXPECT_TRUE(Taken(kMsgOffset).empty());
}

TEST_F(TableServicesTest, NumberingCountsTextElementsAndKeepsLockedPairsNegative)
{
    struct Case {
        int16_t type, series, category;
        uint32_t flags;
        int16_t wantSeries, wantCategory;
    };
    // Series is the running number over all counted elements, category the number within the kind.
    // The bullet is second overall but first of its kind: 2 and 1. The locked text is third
    // overall and second of its kind, stored as -3 and -2. The locked chart takes the fourth place
    // yet keeps its own 7 and 31, made negative, so the text placeholder gets 5 and 3.
    const Case cases[] = {
        {kDrawingTypeTX, 0, 0, 0, 1, 1},
        {kDrawingTypeTXBullet, 0, 0, 0, 2, 1},
        {kDrawingTypeRect, 0, 0, 0, 0, 0},
        {kDrawingTypeTX, 0, 0, kElemFlagLocked, -3, -2},
        {kDrawingTypeProto, 5, 5, 0, 5, 5},            // a placeholder of type 120 is not numbered
        {kDrawingTypeChart, 7, 31, kElemFlagLocked, -7, -31},   // a locked organisation chart counts
        {121, 0, 0, 0, 5, 3},                          // a text placeholder
    };
    std::vector<int16_t> made;
    for (const Case& c : cases) {
        made.push_back(Add(Pts(0, 0, 1, 1), c.flags, c.type));
        At(made.back())->series = c.series;
        At(made.back())->category = c.category;
    }
    // Numbering again must change nothing. The second pass meets pairs that are already negative,
    // and these must not flip back to positive.
    for (int pass = 1; pass <= 2; ++pass) {
        EXPECT_EQ(NumberDrawingElements(w.window, table), 1);
        for (size_t k = 0; k < made.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << "pass " << pass << " case " << k);
            EXPECT_EQ(+At(made[k])->series, cases[k].wantSeries);
            EXPECT_EQ(+At(made[k])->category, cases[k].wantCategory);
        }
        // Five of the seven elements count; the rectangle and the type 120 placeholder do not. The
        // text total of 3 includes the locked text and the placeholder of type 121.
        EXPECT_EQ(Total_Count, 5);
        EXPECT_EQ(TX_Count, 3);
        EXPECT_EQ(TXBULLET_Count, 1);
    }
}

TEST_F(TableServicesTest, TheSelectionMovesIntoANewTableWholeOrNotAtAll)
{
    const int16_t a = Add(Pts(0, 0, 10, 10), kElemFlagSelected);
    const int16_t b = Add(Pts(0, 20, 10, 30));
    const int16_t c = Add(Pts(0, 40, 10, 50), kElemFlagSelected);
    // This handle serves to follow ownership: exactly one element may own it at a time, whichever
    // table that element is in.
    Handle data = NewHandleClear(8);
    At(c)->data = data;

    // A table that can take no more slots: nothing moves, and the full table gains nothing.
    ElementTableHandle full;
    ASSERT_EQ(MakeNewElemTable(&full, 0), 1);
    // Only slots are added, not elements: the table's count is still 0 when it is checked below.
    ASSERT_EQ(AddElements(full, kMaxElements + 1), 1);
    EXPECT_EQ(SelectedToNewTable(w.window, table, full), 0);
    EXPECT_EQ(+(*table)->count, 3);
    const Handle kept = At(c)->data;
    EXPECT_EQ(kept, data);
    EXPECT_EQ(+(*full)->count, 0);
    DeleteATable(w.window, full, 0);
    EXPECT_TRUE(IsValidHdl(data)) << "the failed copy owned nothing";

    ElementTableHandle members;
    ASSERT_EQ(MakeNewElemTable(&members, 0), 1);
    EXPECT_EQ(SelectedToNewTable(w.window, table, members), 1);
    EXPECT_EQ(CheckTable(members), "");
    std::vector<LargeRectRec> moved;
    // Follows the table's links, not its slot numbers, so the order found is the drawing order
    // from back to front.
    ForEachLinked(members, [&](int16_t i) { moved.push_back(ElementAt(members, i)->bounds); });
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(R(moved[0]), R(Pts(0, 0, 10, 10))) << "back to front as before";
    EXPECT_EQ(R(moved[1]), R(Pts(0, 40, 10, 50)));
    // c was the front-most of the two moved elements, so its copy is the last in the new table.
    const Handle owned = ElementAt(members, (*members)->last)->data;
    EXPECT_EQ(owned, data) << "the copy owns the handle";
    EXPECT_EQ(+(*table)->count, 1);
    // Only b is left on the page and so becomes its first element; the slot a had is marked free
    // and not closed up.
    EXPECT_EQ(+(*table)->first, b);
    EXPECT_EQ(+At(a)->type, kDrawingTypeFree);
    // Deleting the new table must take the data handle with it, as the copy is now the owner. The
    // handle may not be used after this.
    DeleteATable(w.window, members, 0);
    EXPECT_FALSE(IsValidHdl(data));
}

TEST_F(TableServicesTest, ClicksGoToTheFrontMostTakerWithinTheSlop)
{
    const int16_t back = Add(Pts(0, 0, 50, 50));
    const int16_t middle = Add(Pts(0, 0, 50, 50));
    Add(Pts(0, 0, 50, 50));                  // in front, refuses the click
    const int16_t far = Add(Pts(200, 200, 210, 210));
    At(back)->partId = 1;
    At(middle)->partId = 1;
    At(far)->partId = 1;
    ClickRec click{};
    const LargePointRec inside{20 * kPt, 20 * kPt};
    // The far element is front-most but too distant to be asked. The next one refuses, middle
    // accepts, and back never hears of the click although it would take it.
    EXPECT_EQ(ClickATable(w.window, table, &inside, &click), middle);
    EXPECT_EQ(+click.clickCount, 7u) << "the taker's click record comes back";
    EXPECT_EQ(Taken(kMsgClick).size(), 2u) << "the refusing front element, then the middle one";
    // 12 points right of the bounds is within the 13-pixel slop at 1:1; 14 points is not.
    const LargePointRec nearBy{20 * kPt, 62 * kPt}, beyond{20 * kPt, 64 * kPt};
    EXPECT_EQ(ClickATable(w.window, table, &nearBy, nullptr), middle);
    EXPECT_EQ(ClickATable(w.window, table, &beyond, nullptr), -1);
}

TEST_F(TableServicesTest, UnHiliteAllClearsTheSelectionAndErasesTheVisibleHandles)
{
    w.State().activeRect = Rect{0, 0, 300, 400};
    const int16_t seen = Add(Pts(10, 10, 20, 20), kElemFlagSelected | kElemFlagEditPoints);
    const int16_t away = Add(Pts(2000, 2000, 2010, 2010), kElemFlagSelected);
    const int16_t text = Add(Pts(2000, 2000, 2010, 2010), kElemFlagSelected, kDrawingTypeTX);
    // Only partly selected: it gets no unhilite message below, but its flag must be cleared all
    // the same.
    const int16_t plain = Add(Pts(10, 10, 20, 20), kElemFlagPartSelected);

    w.State().classProc = 0;   // not a drawing window: nothing happens
    UnHiliteAll(w.window, nullptr);
    EXPECT_TRUE(At(seen)->flags & kElemFlagSelected);

    w.State().classProc = ProcedureID(DrawWindClass);
    // All four elements lose their flags, but only two are told. The message order is front to
    // back, so text, added later, comes before seen.
    UnHiliteAll(w.window, nullptr);
    EXPECT_EQ(Taken(kMsgUnhilite), (std::vector<Sent>{{kMsgUnhilite, text}, {kMsgUnhilite, seen}}))
        << "elements outside the update area are not erased, text elements always";
    for (int16_t i : {seen, away, text, plain})
        EXPECT_EQ(At(i)->flags & (kElemFlagSelected | kElemFlagEditPoints | kElemFlagPartSelected), 0u) << i;
}

TEST_F(TableServicesTest, RotateSelectedTurnsAboutTheSelectionOrTheGivenRectangle)
{
    const int16_t a = Add(Pts(0, 0, 10, 10), kElemFlagSelected);
    const int16_t locked = Add(Pts(50, 50, 60, 60), kElemFlagSelected | kElemFlagLocked);
    const int16_t b = Add(Pts(20, 30, 40, 40));
    // Without a rectangle only selected, unlocked elements turn. The rectangle they get still
    // spans the whole selection: (0, 0, 10, 10) joined with the locked (50, 50, 60, 60) is (0, 0,
    // 60, 60).
    EXPECT_EQ(RotateSelected(w.window, table, kRotateLeft, nullptr), 1);
    EXPECT_EQ(Taken(kMsgRotate), (std::vector<Sent>{{kMsgRotate, a}}));
    EXPECT_EQ(R(gRotateRect), R(Pts(0, 0, 60, 60))) << "the selection's bounds, the locked element's too";
    EXPECT_EQ(gRotateCommand, kRotateLeft);

    const LargeRectRec about = Pts(5, 5, 6, 6);
    // A given rectangle does two things: it replaces the selection's bounds and makes the turn
    // reach unselected elements too, so b is sent the message as well.
    EXPECT_EQ(RotateSelected(w.window, table, kFlipVertical, &about), 1);
    EXPECT_EQ(Taken(kMsgRotate), (std::vector<Sent>{{kMsgRotate, b}, {kMsgRotate, a}})) << "all unlocked";
    EXPECT_EQ(R(gRotateRect), R(about));
    (void)locked;

    // The call still reports 1, although no element is sent anything.
    EXPECT_EQ(RotateSelected(w.window, table, kRotateAsk, nullptr), 1);
    EXPECT_TRUE(Taken(kMsgRotate).empty()) << "no angle was asked for";
}

TEST_F(TableServicesTest, ChangesReachUnlockedElementsAndSayWhetherAnyWasReached)
{
    const int16_t a = Add(Pts(0, 0, 10, 10), kElemFlagSelected);
    Add(Pts(0, 0, 10, 10), kElemFlagSelected | kElemFlagLocked);
    const int16_t b = Add(Pts(0, 0, 10, 10));
    AttribChangeRec change{};
    change.mask = kAttrPenWidth;
    change.graphic.penWidth = 3 * kPt;
    EXPECT_EQ(ChangeGraphicInfo(w.window, table, &change, 1), 1);
    EXPECT_EQ(Taken(kMsgSetGraphics), (std::vector<Sent>{{kMsgSetGraphics, a}}));
    EXPECT_EQ(+At(a)->attr.graphic.penWidth, 3 * kPt);
    // With 0 as the last argument the unselected b is reached as well; the locked element is
    // passed over in both modes.
    EXPECT_EQ(ChangeGraphicInfo(w.window, table, &change, 0), 1);
    EXPECT_EQ(Taken(kMsgSetGraphics), (std::vector<Sent>{{kMsgSetGraphics, a}, {kMsgSetGraphics, b}}));
    At(a)->flags &= ~uint32_t(kElemFlagSelected);
    EXPECT_EQ(ChangeGraphicInfo(w.window, table, &change, 1), 0) << "only a locked element is selected";
}

TEST_F(TableServicesTest, UpdateATableDrawsWhatMeetsTheUpdateAreaAndStopsAtARefusal)
{
    const LargeRectRec updateWas = LUpdateRect;
    // The update area is a global, so the old value is kept and put back at the end for the tests
    // that follow.
    LUpdateRect = Pts(0, 0, 100, 100);
    const int16_t a = Add(Pts(10, 10, 20, 20));
    Add(Pts(130, 130, 140, 140));                          // 30 points off: within the 37-point growth
    const int16_t c = Add(Pts(10, 10, 20, 20), kElemFlagHidden);
    Add(Pts(10, 10, 20, 20), kElemFlagInDragImage);
    Add(Pts(500, 500, 510, 510));                          // far outside
    const int16_t f = Add(Pts(10, 10, 20, 20));
    (void)c;
    const ElementTableHandle outer(NewHandle(4));
    CurrentTable = outer;
    EXPECT_EQ(UpdateATable(w.window, table), 1);
    // Drawing goes from back to front, so elements in front paint over those behind. The second
    // entry is the element at 130 points, which took the slot after a; the hidden one, the one in
    // the drag image and the distant one get no message.
    EXPECT_EQ(Taken(kMsgDraw), (std::vector<Sent>{{kMsgDraw, a}, {kMsgDraw, int16_t(a + 1)}, {kMsgDraw, f}}));
    EXPECT_TRUE(CurrentTable == outer) << "a nested update puts the outer table back";

    At(a)->partId = 2;   // refuses: the walk ends there
    EXPECT_EQ(UpdateATable(w.window, table), 0);
    EXPECT_EQ(Taken(kMsgDraw), (std::vector<Sent>{{kMsgDraw, a}}));
    // Having no table counts as success: 0 is kept for a walk that was refused or cancelled.
    EXPECT_EQ(UpdateATable(w.window, ElementTableHandle()), 1);
    // The global must stop naming the outer table before that handle is disposed of.
    CurrentTable = ElementTableHandle();
    DisposeHandle(outer);
    LUpdateRect = updateWas;
}

// An interruptible walk looks for the user every few ticks: a waiting command-key press stops it (the rest
// is drawn on a later pass) with the tick count recorded; a command-period cancels it. Walks nested in the
// same update stop with it. Without the two switches nothing interrupts.
TEST_F(TableServicesTest, AnInterruptibleUpdateStopsForAWaitingEventAndACommandPeriodCancelsIt)
{
    const LargeRectRec updateWas = LUpdateRect;
    LUpdateRect = Pts(0, 0, 100, 100);
    // The walk looks for the user only now and then, so there must be enough elements for it to be
    // stopped before the last one.
    constexpr int kCount = 300;
    for (int k = 0; k < kCount; ++k)
        Add(Pts(10, 10, 20, 20));
    const int16_t allowWas = gAllowInterrupt;
    HeadlessResetInput();
    FlushEvents(everyEvent, 0);
    auto drawn = [&] { return Taken(kMsgDraw).size(); };

    gAllowInterrupt = 1;
    // gAllowInterrupt alone is not enough: with this switch off, the waiting key changes nothing
    // and all 300 elements are drawn.
    LookForInterrupt = 0;
    HeadlessPostKey(w.window, 8, 'c', cmdKey);
    EXPECT_EQ(UpdateATable(w.window, table), 1);
    EXPECT_EQ(drawn(), size_t(kCount)) << "not an interruptible update";

    LookForInterrupt = 1;
    // Cleared first, so a value found afterwards was recorded by this walk.
    w.State().updateInterrupted = 0;
    // Stopping for an event still returns 1, because the rest is only put off. A command-period,
    // tested further down, returns 0.
    EXPECT_EQ(UpdateATable(w.window, table), 1);
    const size_t part = drawn();
    EXPECT_LT(part, size_t(kCount)) << "the waiting key stopped the walk";
    EXPECT_NE(w.State().updateInterrupted, 0u);
    // The waiting key is removed; left in the queue, it could stop the next walk before the
    // command-period is noticed.
    FlushEvents(everyEvent, 0);

    const uint32_t cmdPeriod[] = {55, 47};
    HeadlessHoldKeys(cmdPeriod, 2);
    HeadlessAdvanceClock(0.5);   // past the keyboard's last reading
    EXPECT_EQ(UpdateATable(w.window, table), 0) << "command-period cancels";
    EXPECT_LT(drawn(), size_t(kCount));
    HeadlessHoldKeys(nullptr, 0);
    HeadlessAdvanceClock(0.5);
    // Reads the keyboard once more with the keys released and the clock moved on, so the
    // command-period of the last walk does not cancel the next one.
    CommandPeriod();
    EXPECT_EQ(UpdateATable(w.window, table), 1);
    EXPECT_EQ(drawn(), size_t(kCount)) << "nothing waiting: the whole table";

    gAllowInterrupt = allowWas;
    LookForInterrupt = 0;
    HeadlessResetInput();
    LUpdateRect = updateWas;
}

TEST_F(TableServicesTest, HiddenLayoutItemsAreDrawnOnlyInTheLayoutApplicationWindow)
{
    const LargeRectRec updateWas = LUpdateRect;
    LUpdateRect = Pts(0, 0, 100, 100);
    const int16_t plain = Add(Pts(10, 10, 20, 20));
    const int16_t layout = Add(Pts(10, 10, 20, 20), 0, kDrawingTypeMaster);
    const int16_t proto = Add(Pts(10, 10, 20, 20), 0, kDrawingTypeProto);
    test_support::NotebookFixture book(w);
    struct Case {
        uint32_t options;
        ProcPtr windowClass;
        std::vector<Sent> drawn;
    };
    // Option 0x20 hides both the layout item and the placeholder in an ordinary drawing window.
    // The third case keeps the option and changes only the window class, which brings both back.
    const Case cases[] = {
        {0, ProcedureID(DrawWindClass), {{kMsgDraw, plain}, {kMsgDraw, layout}, {kMsgDraw, proto}}},
        {0x20, ProcedureID(DrawWindClass), {{kMsgDraw, plain}}},
        {0x20, ProcedureID(TempApplicClass), {{kMsgDraw, plain}, {kMsgDraw, layout}, {kMsgDraw, proto}}},
    };
    for (const Case& c : cases) {
        book.Book().options = c.options;
        w.State().classProc = c.windowClass;
        EXPECT_EQ(UpdateATable(w.window, table), 1);
        EXPECT_EQ(Taken(kMsgDraw), c.drawn) << "options " << c.options;
    }
    w.State().classProc = ProcedureID(DrawWindClass);
    LUpdateRect = updateWas;
}

// A delete of the selection spares locked and unselected elements and counts what the classes accepted; a
// delete of everything takes the locked ones too. One element alone gets the caller's value with it.
TEST_F(TableServicesTest, DeletesReachTheChosenElementsAndCountTheAccepted)
{
    const int16_t a = Add(Pts(0, 0, 10, 10), kElemFlagSelected);
    const int16_t locked = Add(Pts(0, 20, 10, 30), kElemFlagSelected | kElemFlagLocked);
    const int16_t plain = Add(Pts(0, 40, 10, 50));
    const int16_t refuses = Add(Pts(0, 60, 10, 70), kElemFlagSelected);
    At(refuses)->partId = 3;
    // Two elements are asked but only a agrees, so the count is 1. The locked and the unselected
    // element get no message at all.
    EXPECT_EQ(DeleteElements(w.window, table, 1), 1);
    EXPECT_EQ(Taken(kMsgDelete), (std::vector<Sent>{{kMsgDelete, a}, {kMsgDelete, refuses}})) << "back to front";
    EXPECT_EQ(At(a)->type, kDrawingTypeFree);
    EXPECT_EQ(At(locked)->type, kDrawingTypeRect);

    // A single element is deleted by its index, selected or not; the value passed must arrive
    // unchanged in the message.
    DeleteOneObject(w.window, table, plain, 0x1234);
    EXPECT_EQ(Taken(kMsgDelete), (std::vector<Sent>{{kMsgDelete, plain}}));
    EXPECT_EQ(gDeleteValue, 0x1234);
    // An index outside the table sends nothing.
    DeleteOneObject(w.window, table, 999, 1);
    EXPECT_TRUE(Taken(kMsgDelete).empty());

    // The element now accepts, so the delete of the whole table can take it along with the locked
    // one and leave the list empty, with first at -1.
    At(refuses)->partId = 0;
    EXPECT_EQ(DeleteElements(w.window, table, 0), 2) << "the locked one and the one that refused before";
    EXPECT_EQ((**table).first, -1);
    EXPECT_EQ(DeleteElements(w.window, ElementTableHandle(), 0), 0);
}

// Each alignment bit against the common bounds of two elements, a lone element against the page, and the
// grid bit alone (which snaps and moves nothing else).
TEST_F(TableServicesTest, AlignmentMovesTheSelectionToItsBoundsOrALoneElementToThePage)
{
    w.State().pageHeight = 792 * kPt;
    w.State().pageWidth = 612 * kPt;
    struct Case {
        int16_t choice;
        std::array<int32_t, 4> a, b;   // the two elements afterwards, points
        const char* why;
    };
    // a (10, 10, 30, 50) and b (40, 100, 50, 120): common bounds (10, 10, 50, 120).
    const Case cases[] = {
        {kAlignLeft, {10, 10, 30, 50}, {40, 10, 50, 30}, "left edges"},
        {kAlignRight, {10, 80, 30, 120}, {40, 100, 50, 120}, "right edges"},
        {kAlignCentreH, {10, 45, 30, 85}, {40, 55, 50, 75}, "centred across"},
        {kAlignTop | kAlignBottom, {10, 10, 30, 50}, {10, 100, 20, 120}, "top wins over bottom"},
        {kAlignBottom, {30, 10, 50, 50}, {40, 100, 50, 120}, "bottom edges"},
        {kAlignCentreV | kAlignLeft, {20, 10, 40, 50}, {25, 10, 35, 30}, "centred down and left"},
    };
    for (const Case& c : cases) {
        const int16_t a = Add(Pts(10, 10, 30, 50), kElemFlagSelected);
        const int16_t b = Add(Pts(40, 100, 50, 120), kElemFlagSelected);
        // This rectangle lies inside the bounds of the other two, so it leaves the expected
        // positions the same whether or not locked elements count towards the common bounds.
        const int16_t locked = Add(Pts(20, 20, 25, 25), kElemFlagSelected | kElemFlagLocked);
        AlignObjects(w.window, c.choice);
        auto points = [&](int16_t i) {
            const LargeRectRec r = At(i)->bounds;
            return std::array<int32_t, 4>{r.top / kPt, r.left / kPt, r.bottom / kPt, r.right / kPt};
        };
        EXPECT_EQ(points(a), c.a) << c.why;
        EXPECT_EQ(points(b), c.b) << c.why;
        EXPECT_EQ(points(locked), (std::array<int32_t, 4>{20, 20, 25, 25})) << c.why << ": locked stays";
        // Passing 0 removes the locked element too, so the next case starts from an empty page.
        DeleteElements(w.window, table, 0);
        gSent.clear();
    }
    // A lone element goes to the page; centred wider than the page it moves left of it.
    const int16_t lone = Add(Pts(100, 100, 120, 800), kElemFlagSelected);
    AlignObjects(w.window, kAlignCentreH | kAlignTop);
    // The page is 612 points wide with its centre at 306. The element is 700 wide, so its left
    // edge goes to 306 - 350 = -44 and its right edge to 656; the top goes to the page's 0.
    EXPECT_EQ(R(At(lone)->bounds), R(Pts(0, -44, 20, 656)));
    EXPECT_EQ(Taken(kMsgOffset), (std::vector<Sent>{{kMsgOffset, lone}}));
    AlignObjects(w.window, kAlignToGrid);
    EXPECT_TRUE(Taken(kMsgOffset).empty()) << "the grid alone moves nothing else";
    At(lone)->flags &= ~uint32_t(kElemFlagSelected);
    AlignObjects(w.window, kAlignLeft);
    EXPECT_TRUE(Taken(kMsgOffset).empty()) << "nothing selected";
}

// Renumbering closes a gap in one kind: numbers above the threshold step toward zero (a locked pair's
// negative numbers up), other kinds and numbers at the threshold stay; group members are renumbered too.
TEST_F(TableServicesTest, RenumberingStepsTheNumbersAboveTheThresholdTowardZero)
{
    struct Case {
        int16_t type, series, category, wantSeries, wantCategory;
    };
    // The threshold is 2. A 3 becomes 2 and a 2 stays. For the locked pair the size of the number
    // decides: -5 becomes -4 and -4 becomes -3. The bullet keeps its 6 because only plain text
    // elements are renumbered.
    const Case cases[] = {
        {kDrawingTypeTX, 3, 3, 2, 2},
        {kDrawingTypeTX, 2, 2, 2, 2},     // at the threshold
        {kDrawingTypeTX, -5, -4, -4, -3}, // locked: the negative pair steps up
        {kDrawingTypeTXBullet, 6, 6, 6, 6},
    };
    std::vector<int16_t> made;
    for (const Case& c : cases) {
        made.push_back(Add(Pts(0, 0, 1, 1), 0, c.type));
        At(made.back())->series = c.series;
        At(made.back())->category = c.category;
    }
    ElementTableHandle members;
    ASSERT_EQ(MakeNewElemTable(&members, 0), 1);
    const int16_t member = MakeNewElement(w.window, members, kDrawingTypeTX, ProcedureID(RecordingClass));
    ElementAt(members, member)->series = ElementAt(members, member)->category = 9;
    // Only the flag and the data handle set on the next line lead from the page to the member
    // table; the member must be found through them.
    const int16_t group = Add(Pts(0, 0, 1, 1), kElemFlagGroupTable, kDrawingTypeGroup);
    At(group)->data = members;
    // The result is not the number of elements changed: it is 5, for the four cases and one more,
    // although two of the cases keep their numbers.
    EXPECT_EQ(RenumberDrawingElements(w.window, table, kDrawingTypeTX, 2), int16_t(made.size() + 1));
    for (size_t k = 0; k < made.size(); ++k) {
        EXPECT_EQ(+At(made[k])->series, cases[k].wantSeries) << "case " << k;
        EXPECT_EQ(+At(made[k])->category, cases[k].wantCategory) << "case " << k;
    }
    // The member's 9 lies above the threshold of 2 and steps down to 8, just as it would on the
    // page itself.
    EXPECT_EQ(+ElementAt(members, member)->category, 8) << "a group's member";
    EXPECT_EQ(RenumberDrawingElements(w.window, ElementTableHandle(), kDrawingTypeTX, 0), 0);
}

}  // namespace
