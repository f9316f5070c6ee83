// GroupClassTest.cpp - groups: making one of the selection (locks, shadows in the bounds), hits through the
// members and the drawing of a rectangle and a line on both paths, moves past locked members, nested
// resizes against the outermost old rectangle, rotation about the group's rectangle, grid alignment,
// attribute changes and deletion of the members.
#include "drawing/elements/GroupClass.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "document/notebook/Undo.h"
#include "drawing/elements/DrawUndo.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/LargeRects.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

using namespace drawing_test;

namespace {

// Table units in a point; multiply point values by it before storing them in rectangles, points or
// pen widths.
constexpr int32_t kPt = kLargeUnitsPerPoint;

using test_support::ExpectNearRect;
using test_support::Pts;
using test_support::R;

// Gives each test a window whose class data is a new element table. Tests add elements with Add,
// which selects them by default, collect them with Group, then send the group class messages and
// read the members back through the group's data. Globals that the tests change are saved in SetUp
// and restored in TearDown, which also checks the table's consistency.
class GroupClassTest : public ::testing::Test {
protected:
    test_support::WindowFixture w{ProcedureID(DrawWindClass)};
    test_support::NotebookFixture book{w};
    ElementTableHandle table;
    uint8_t quartzWas = 0;
    LargeRectRec updateWas{};
    // Tells TearDown that MakeSelectionRecord made the window's otherInfo and that it has to be
    // disposed of. A test that calls InitOtherInfo itself leaves this false and must free the
    // record.
    bool madeInfo = false;

    static void SetUpTestSuite()
    {
        // A function-local static is constructed once and lives until the program ends, so a
        // repeated suite set-up does not build it again.
        static ReserveSetUp reserve;
        // The file is opened once for the whole suite; the negative initial value means not opened
        // yet.
        if (resFile_ < 0)
            resFile_ = OpenApplicationResFile();
    }
    void SetUp() override
    {
        ASSERT_GE(resFile_, 0);
        UseResFile(resFile_);
        // The hit port is global and outlives a test, so it is made only if an earlier one has not
        // done so.
        if (!HitWorld) {
            ASSERT_NE(CreateHitPort(), nullptr);
        }
        book.UseGreyColors();   // colour 1 is black
        if (!PatternList)
            InitPatterns();
        HeadlessResetInput();
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        // Calls that are given only the window, such as GroupClass(kMsgCreate, ...) and
        // UngroupSelected, work on this table.
        w.State().classData = table;
        SetPort(w.Port());
        quartzWas = GetQuartzAvailable();
        updateWas = LUpdateRect;
        LUpdateRect = Pts(-1000, -1000, 1000, 1000);   // everything is in the update area
    }
    void TearDown() override
    {
        if (madeInfo) {
            DisposeHandle(w.State().otherInfo);
            w.State().otherInfo = nullptr;
        }
        LUpdateRect = updateWas;
        SetQuartzAvailable(quartzWas);
        HeadlessResetInput();
        // Detached before the table is deleted, so the window does not go on naming a freed
        // handle.
        w.State().classData = nullptr;
        // An empty string means a consistent table. The check covers whatever state the test left
        // behind, so an operation that breaks the links fails here even if its own expectations
        // passed.
        EXPECT_EQ(CheckTable(table), "");
        DeleteATable(w.window, table, 0);
    }

    // A selected shape or line over the rectangle (points) with a solid 1-point black frame and no fill.
    int16_t Add(int16_t type, const LargeRectRec& r, bool selected = true)
    {
        // Looks up the class procedure registered for the type, so the elements answer messages
        // with their real class.
        ProcPtr proc = 0;
        ToolToClass(type, &proc);
        const int16_t i = MakeNewElement(w.window, table, type, proc);
        ElementRec* e = ElementAt(table, i);
        e->defRect = r;
        e->bounds = r;
        // A line's defRect holds its two end points, not an ordered rectangle: Pts(20, 100, 30,
        // 20) starts at h = 100 and ends at h = 20. The bounds have to be worked out from them.
        if (type == kDrawingTypeLine)
            AdjustLineBound(e);
        e->rotation = kRotationNone;
        GraphicElement& g = e->attr.graphic;
        g.fillPattern = 1;
        g.linePattern = 3;
        g.fillColor = g.lineColor = 1;
        g.penWidth = int16_t(kPt);
        g.shadowKind = 0;
        // Assigned, not or-ed, so whatever flags the new element had are dropped. Further flags,
        // such as locked, must be set after Add.
        e->flags = selected ? uint32_t(kElemFlagSelected) : 0u;
        // Callers keep the index and fetch the record again through At, rather than holding a
        // pointer while elements are added.
        return i;
    }
    // The drawing window's selection record, as a new drawing window has it.
    void MakeSelectionRecord()
    {
        InitOtherInfo(w.window, 1);
        madeInfo = true;
    }
    ElementRec* At(int16_t i) { return ElementAt(table, i); }
    // Groups the selection; the group is the front-most element.
    int16_t Group()
    {
        EXPECT_EQ(GroupClass(kMsgCreate, w.window, nullptr), 1);
        // Grouping puts the new element at the front, which is the end of the list. The selection
        // must not be empty, or the expectation above fails and this names some other element.
        return (*table)->last;
    }
    void SelectOnly(std::initializer_list<int16_t> indexes)
    {
        // Clearing comes first because Add selects by default and a new group is selected too;
        // without it, leftovers would join the next group.
        ForEachLinked(table, [&](int16_t i) { At(i)->flags &= ~uint32_t(kElemFlagSelected); });
        for (int16_t i : indexes)
            At(i)->flags |= kElemFlagSelected;
    }
    // A group's data is itself an element table. The cast is right only for an element with
    // kElemFlagGroupTable set.
    static ElementTableHandle Members(const ElementRec* group) { return ElementTableHandle(group->data); }
    static std::vector<int16_t> Types(ElementTableHandle t)
    {
        std::vector<int16_t> types;
        // The list is walked from first to last, which is back to front, so the result also shows
        // the stacking order.
        ForEachLinked(t, [&](int16_t i) { types.push_back(ElementAt(t, i)->type); });
        return types;
    }
    static LargeRectRec MembersRect(ElementTableHandle t)
    {
        LargeRectRec r;
        // Computed from the members themselves, independently of the bounds stored in the group.
        TableLRect(0, t, &r, 0, nullptr);
        return r;
    }
    ElementMsgRec Message(int16_t index) { return test_support::ElementMessage(w.window, table, index); }
    // The pixel whose top-left corner is (h, v) at 1:1 is painted when the group is drawn.
    bool GroupPaints(int16_t group, int h, int v)
    {
        ElementMsgRec m = Message(group);
        // Aims the message at one pixel, so the answer tells about that pixel and not about the
        // group's rectangle.
        m.clickPoint = test_support::PixelClick(h, v);
        return HitElement(w.window, &m) == 1;
    }
    // The element a click at the point (points) reaches: the front-most taker in the window's table.
    int16_t ClickAt(int h, int v)
    {
        // The record stores v before h, the reverse of this helper's arguments.
        const LargePointRec p{v * kPt, h * kPt};
        ClickRec click{};
        // Answers -1 when no element takes the click.
        return ClickATable(w.window, table, &p, &click);
    }

    // Shared by the suite's tests, since it is static; SetUp makes the file current again each
    // time.
    static inline int16_t resFile_ = -1;
};

TEST_F(GroupClassTest, CreateMovesTheSelectionIntoAGroupBoundedByItsMembersWithTheirShadows)
{
    // Left unselected as a control: it has to stay in the window's table, behind the new group.
    const int16_t oval = Add(kDrawingTypeOval, Pts(200, 200, 220, 240), false);
    const int16_t rect = Add(kDrawingTypeRect, Pts(10, 10, 50, 60));
    At(rect)->attr.graphic.shadowKind = 1;   // a drawn shadow 3 points right and 4 below
    At(rect)->attr.graphic.shadowH = 3;
    At(rect)->attr.graphic.shadowV = 4;
    const int16_t line = Add(kDrawingTypeLine, Pts(20, 100, 30, 20));
    // Copied now, because grouping moves the line out of this table and its slot no longer
    // describes it.
    const LargeRectRec lineBounds = At(line)->bounds;
    MakeSelectionRecord();

    const int16_t g = Group();
    EXPECT_EQ(HeadlessModalLog().size(), 0u) << "no alert without a locked element";
    // Three elements become two: the oval and the group.
    EXPECT_EQ(+(*table)->count, 2);
    EXPECT_EQ(+(*table)->first, oval) << "the group lies in front of the rest";
    const ElementRec* group = At(g);
    EXPECT_EQ(+group->type, kDrawingTypeGroup);
    EXPECT_EQ(+group->classProc, ProcedureID(GroupClass));
    // Compared as a whole, so an unexpected locked flag would fail as well.
    EXPECT_EQ(+group->flags, kElemFlagSelected | kElemFlagGroupTable);
    ASSERT_TRUE(IsElementTable(Members(group)));
    EXPECT_EQ(CheckTable(Members(group)), "");
    EXPECT_EQ(Types(Members(group)), (std::vector<int16_t>{kDrawingTypeRect, kDrawingTypeLine}))
        << "back to front as they were";
    LargeRectRec want = Pts(10, 10, 54, 63);   // the rectangle and its shadow
    // The shadow takes the rectangle's bottom to 50 + 4 = 54 and its right to 60 + 3 = 63; the
    // line then widens the union beyond h = 100.
    UnionLRect(&lineBounds, &want);
    EXPECT_EQ(R(group->bounds), R(want));
    EXPECT_EQ(R(group->defRect), R(want));
    ProcPtr proc = 0;
    ToolToClass(kDrawingTypeGroup, &proc);
    EXPECT_EQ(+proc, ProcedureID(GroupClass)) << "the class table's class for type 16";
    const OtherInfoHandle info = WindowOtherInfo(w.window);
    ASSERT_TRUE(info);
    EXPECT_EQ((**info).selElement, g) << "the window's selection names the group";
    EXPECT_EQ(+(**info).oneSelected, 1);

    // Nothing selected: nothing is made.
    SelectOnly({});
    // The selection was emptied, and the count of 2 below shows that no empty group was added.
    EXPECT_EQ(GroupClass(kMsgCreate, w.window, nullptr), 0);
    EXPECT_EQ(+(*table)->count, 2);
}

TEST_F(GroupClassTest, ALockedElementAmongTheSelectionAlertsOnceAndLocksTheGroup)
{
    Add(kDrawingTypeRect, Pts(10, 10, 50, 60));
    const int16_t a = Add(kDrawingTypeRect, Pts(70, 10, 90, 60));
    const int16_t b = Add(kDrawingTypeOval, Pts(100, 10, 120, 60));
    At(a)->flags |= kElemFlagLocked;
    At(b)->flags |= kElemFlagLocked;
    // The answer has to be queued before Group, because the alert comes up inside it.
    HeadlessScriptModal(HeadlessModal().Return());
    const int16_t g = Group();
    const auto log = HeadlessModalLog();
    ASSERT_EQ(log.size(), 1u) << "one alert for two locked elements";
    EXPECT_NE(log[0].text.find("locked"), std::string::npos) << log[0].text;
    EXPECT_EQ(+At(g)->flags, kElemFlagSelected | kElemFlagGroupTable | kElemFlagLocked);
    // Locked elements are grouped along with the rest; they are not left out.
    EXPECT_EQ(CountTable(Members(At(g)), 0), 3);
}

TEST_F(GroupClassTest, ARectangleAndALineHitAndDrawThroughTheGroupOnBothPaths)
{
    // A 4-point pen: the outline's pixels are solid on both paths, whichever side of the edge the pen takes.
    At(Add(kDrawingTypeRect, Pts(40, 40, 80, 100)))->attr.graphic.penWidth = int16_t(4 * kPt);
    const int16_t line = Add(kDrawingTypeLine, Pts(40, 200, 120, 200));   // vertical at h = 200
    At(line)->attr.graphic.penWidth = int16_t(4 * kPt);
    // The bounds depend on the pen width, so they are worked out again after the width changes and
    // before the group takes its own from them.
    AdjustLineBound(At(line));
    const int16_t g = Group();
    // The same group is used for both passes; TearDown puts the Quartz setting back.
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        SCOPED_TRACE(::testing::Message() << "quartz " << int(quartz));
        // Hits: on the rectangle's left side and on the line; misses between them, inside the hollow
        // rectangle and outside the group.
        EXPECT_EQ(ClickAt(40, 60), g);
        // The answer is the group's index, not a member's: members live in their own table and
        // cannot be named in the window's.
        EXPECT_EQ(ClickAt(200, 100), g);
        // The point (150, 60) is inside the group's bounds but on neither member, so the bounds
        // alone do not count as a hit.
        EXPECT_EQ(ClickAt(150, 60), -1);
        EXPECT_EQ(ClickAt(70, 60), -1);
        EXPECT_EQ(ClickAt(300, 60), -1);
        // Drawn as a whole, the group paints its members' outlines and nothing between them.
        EXPECT_TRUE(GroupPaints(g, 40, 60));
        EXPECT_TRUE(GroupPaints(g, 200, 100));
        // On the rectangle's top side, v = 40, midway between its left and right sides.
        EXPECT_TRUE(GroupPaints(g, 70, 40));
        EXPECT_FALSE(GroupPaints(g, 150, 60));
        EXPECT_FALSE(GroupPaints(g, 70, 60));
    }
}

TEST_F(GroupClassTest, MovingAGroupLeavesALockedMemberWhereItIs)
{
    Add(kDrawingTypeRect, Pts(10, 10, 50, 60));
    Add(kDrawingTypeRect, Pts(70, 10, 90, 60));
    const int16_t g = Group();
    const LargeRectRec before = At(g)->bounds;
    ElementTableHandle members = Members(At(g));
    // Locked after grouping. Had it been locked before, the alert would have come up and the group
    // itself would be locked.
    ElementAt(members, (*members)->last)->flags |= kElemFlagLocked;

    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    tracker.anchor = LargePointRec{5 * kPt, 5 * kPt};
    tracker.current = LargePointRec{25 * kPt, 15 * kPt};   // 20 points down, 10 right
    // The record names the group by table and index. It has to name the same group when the call
    // returns, which the expectations after the call check.
    ElementTrackRec move{&tracker, table, g, {}};
    EXPECT_EQ(GroupClass(kMsgOffset, w.window, &move), 1);
    EXPECT_EQ(move.table, table);
    EXPECT_EQ(move.index, g);
    LargeRectRec moved = before;
    // The arguments are h, then v: 10 right and 20 down.
    OffsetLRect(&moved, 10 * kPt, 20 * kPt);
    // The group's rectangle moves by the whole offset, from (10, 10, 90, 60) to (30, 20, 110, 70).
    // It is not fitted again around the locked member, whose left edge stays at 10.
    EXPECT_EQ(R(At(g)->bounds), R(moved));
    EXPECT_EQ(R(ElementAt(members, (*members)->first)->bounds), R(Pts(30, 20, 70, 70)));
    EXPECT_EQ(R(ElementAt(members, (*members)->last)->bounds), R(Pts(70, 10, 90, 60))) << "locked";
}

TEST_F(GroupClassTest, NestedGroupsScaleTheirMembersAgainstTheOutermostOldRectangle)
{
    // Outer group: a rectangle and an inner group of a rectangle and a line. Resized from 100 x 100 points
    // to 300 wide and 200 high, every member maps from the outer group's old rectangle.
    const int16_t inner = Add(kDrawingTypeRect, Pts(50, 50, 100, 100));
    const int16_t line = Add(kDrawingTypeLine, Pts(60, 60, 90, 80));
    At(line)->attr.graphic.penWidth = 0;   // the line's bounds are its end points
    AdjustLineBound(At(line));
    SelectOnly({inner, line});
    const int16_t h = Group();
    // Added after the inner group, so it is in front of it: in the outer group's table the nested
    // group is first and this rectangle last.
    const int16_t outer = Add(kDrawingTypeRect, Pts(0, 0, 50, 50));
    SelectOnly({outer, h});
    const int16_t g = Group();
    ExpectNearRect(At(g)->bounds, Pts(0, 0, 100, 100));

    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    ElementTrackRec rec{&tracker, table, g, LargePointRec{100 * kPt, 100 * kPt}};
    // A global that a failed set-up raises; cleared here, and again at the end so that later tests
    // do not see it.
    SizeSetupFailed = 0;
    ASSERT_EQ(GroupClass(kMsgSizeSetup, w.window, &rec), 1);
    EXPECT_EQ(+tracker.image.classProc, ProcedureID(RectClass)) << "tracked as a rectangle";
    EXPECT_EQ(R(tracker.image.defRect), R(At(g)->bounds));
    // The image is a copy of the group's record that shares its member table. The table still
    // belongs to the group, and ownData stays empty because the tracker has nothing of its own to
    // free.
    const Handle imageData = tracker.image.data, groupData = At(g)->data, ownData = tracker.ownData;
    EXPECT_EQ(imageData, groupData) << "the member table is not copied";
    EXPECT_EQ(ownData, Handle());

    // From 100 x 100 to 200 high and 300 wide: v doubles and h triples for every member, however
    // deeply nested.
    tracker.currentRect = Pts(0, 0, 200, 300);
    EXPECT_EQ(GroupClass(kMsgResize, w.window, &rec), 1);
    EXPECT_EQ(rec.table, table) << "the record names the group again";
    EXPECT_EQ(rec.index, g);
    ExpectNearRect(At(g)->bounds, Pts(0, 0, 200, 300));

    ElementTableHandle members = Members(At(g));
    // The rectangle (0, 0, 50, 50) becomes (0, 0, 100, 150).
    ExpectNearRect(ElementAt(members, (*members)->last)->bounds, Pts(0, 0, 100, 150));
    const ElementRec* nested = ElementAt(members, (*members)->first);
    ASSERT_EQ(+nested->type, kDrawingTypeGroup);
    ElementTableHandle innerMembers = Members(nested);
    // (50, 50, 100, 100) maps to (100, 150, 200, 300). Scaling by the outer group and again by the
    // inner one would give other numbers.
    ExpectNearRect(ElementAt(innerMembers, (*innerMembers)->first)->bounds, Pts(100, 150, 200, 300));
    const ElementRec* scaledLine = ElementAt(innerMembers, (*innerMembers)->last);
    // (60, 60) goes to (120, 180) and (90, 80) to (180, 240).
    EXPECT_EQ(R(scaledLine->defRect), R(Pts(120, 180, 180, 240))) << "both end points scale";
    ExpectNearRect(nested->bounds, Pts(100, 150, 200, 300));

    // A size set-up of a bad reference fails.
    ElementTrackRec bad{&tracker, table, -1, {}};
    EXPECT_EQ(GroupClass(kMsgSizeSetup, w.window, &bad), 0);
    EXPECT_EQ(SizeSetupFailed, 1);
    SizeSetupFailed = 0;
}

TEST_F(GroupClassTest, RotatingTurnsUnlockedMembersAboutTheGivenRectangle)
{
    Add(kDrawingTypeLine, Pts(0, 0, 0, 100));
    Add(kDrawingTypeRect, Pts(10, 10, 20, 20));
    Add(kDrawingTypeRect, Pts(30, 10, 40, 20));
    const int16_t g = Group();
    ElementTableHandle members = Members(At(g));
    ElementRec* locked = ElementAt(members, (*members)->last);
    locked->flags |= kElemFlagLocked;

    ElementMsgRec m = Message(g);
    // Deliberately not the group's own bounds: its centre (50, 100) is the pivot, so the result
    // shows which rectangle was used.
    m.rotateRect = Pts(0, 0, 100, 200);
    m.rotateCommand = kRotateRight;
    EXPECT_EQ(GroupClass(kMsgRotate, w.window, &m), 1);
    // A quarter turn right about (0, 0, 100, 200): the turned rectangle is (-50, 50, 150, 150); the line's
    // start (0, 0) goes to (-50, 150) and its end (0, 100) to (50, 150).
    const ElementRec* line = ElementAt(members, (*members)->first);
    // About (50, 100) an offset (dv, dh) turns into (dh, -dv). The start's (-50, -100) becomes
    // (-100, 50), which is the point (-50, 150). A line turns by moving its end points.
    EXPECT_EQ(R(line->defRect), R(Pts(-50, 150, 50, 150)));
    const ElementRec* turned = ElementAt(members, ElementAt(members, (*members)->first)->next);
    // A rectangle records the turn in its rotation field, which counts degrees from kRotationNone.
    EXPECT_EQ(+turned->rotation, kRotationNone + 90);
    EXPECT_EQ(+locked->rotation, kRotationNone) << "a locked member does not turn";
    // The bounds are fitted again around all the members, including the locked one that did not
    // turn.
    EXPECT_EQ(R(At(g)->bounds), R(MembersRect(members)));
}

TEST_F(GroupClassTest, AlignToGridRecomputesTheGroupBoundsFromItsMembers)
{
    const int16_t r = Add(kDrawingTypeRect, Pts(0, 0, 100, 100));
    At(r)->rotation = kRotationNone + 45;
    // Setting the rotation leaves the bounds as they were, so they are recomputed before Group
    // takes them up.
    UpdateLBounds(w.window, At(r));   // the turned square's box, about 141 points wide
    Add(kDrawingTypeRect, Pts(150, 0, 160, 10));
    const int16_t g = Group();
    const LargeRectRec before = At(g)->bounds;
    EXPECT_EQ(GroupClass(kMsgAlignToGrid, w.window, At(g)), 1);
    // The members' aligned bounds are their defining rectangles: the group shrinks with them.
    EXPECT_LT(+before.left, -20 * kPt);
    // The union of (0, 0, 100, 100) and (150, 0, 160, 10). Before, the turned square reached half
    // its diagonal, about 70.7 points, left of its centre at h = 50, to about -20.7.
    EXPECT_EQ(R(At(g)->bounds), R(Pts(0, 0, 160, 100)));
}

TEST_F(GroupClassTest, GraphicChangesReachEveryUnlockedMemberOfNestedGroups)
{
    const int16_t a = Add(kDrawingTypeRect, Pts(0, 0, 10, 10));
    const int16_t b = Add(kDrawingTypeOval, Pts(20, 0, 30, 10));
    SelectOnly({a, b});
    const int16_t inner = Group();
    const int16_t c = Add(kDrawingTypeRect, Pts(40, 0, 50, 10));
    At(c)->flags |= kElemFlagLocked;
    SelectOnly({inner, c});
    // Grouping the locked rectangle brings up the alert, so its answer must be waiting.
    HeadlessScriptModal(HeadlessModal().Return());
    Group();
    // The locked element made the group locked; unlock it so that the selection reaches it.
    ElementRec* group = At((*table)->last);
    group->flags &= ~uint32_t(kElemFlagLocked);

    AttribChangeRec change{};
    change.window = w.window;
    // The mask names the attributes to apply; the other fields of change.graphic stay zero and
    // must not reach the members.
    change.mask = kAttrFillForeColor;
    change.graphic.fillColor = 5;
    EXPECT_EQ(ChangeGraphicInfo(w.window, table, &change, 1), 1);
    EXPECT_EQ(change.target, group) << "the record's target is the group again";
    std::vector<int> colours;
    // A std::function, because the lambda calls itself for nested groups; it captures itself by
    // reference.
    std::function<void(ElementTableHandle)> collect = [&](ElementTableHandle t) {
        ForEachLinked(t, [&](int16_t i) {
            const ElementRec* e = ElementAt(t, i);
            if (e->type == kDrawingTypeGroup)
                collect(Members(e));
            else
                colours.push_back(e->attr.graphic.fillColor);
        });
    };
    collect(table);
    // In back-to-front order: the inner group's two members, then the locked rectangle with the
    // colour 1 that Add gave it.
    EXPECT_EQ(colours, (std::vector<int>{5, 5, 1})) << "nested members changed, the locked one kept";
}

TEST_F(GroupClassTest, AFillChangeUndoneRestoresEveryMemberAndRedoneChangesThemAgain)
{
    InitOtherInfo(w.window, 1);
    const int16_t a = Add(kDrawingTypeRect, Pts(0, 0, 10, 10));
    const int16_t b = Add(kDrawingTypeOval, Pts(20, 0, 30, 10));
    // Two different fills, so an undo that gave every member the same colour back would show.
    At(a)->attr.graphic.fillColor = 10;
    At(b)->attr.graphic.fillColor = 11;
    SelectOnly({a, b});
    const int16_t group = Group();
    auto fills = [&] {
        std::vector<int> f;
        // The member table is looked up through the group at each call, not kept from before the
        // undo.
        ForEachLinked(Members(At(group)), [&](int16_t i) { f.push_back(ElementAt(Members(At(group)), i)->attr.graphic.fillColor); });
        return f;
    };
    ASSERT_EQ(fills(), (std::vector<int>{10, 11}));

    // Has to come before the change, since it records the state to go back to.
    SaveDrawUndo(w.window, kUndoAttributes);
    AttribChangeRec change{};
    change.window = w.window;
    change.mask = kAttrFillForeColor;
    change.graphic.fillColor = 5;
    ASSERT_EQ(ChangeGraphicInfo(w.window, table, &change, 1), 1);
    EXPECT_EQ(fills(), (std::vector<int>{5, 5}));

    EXPECT_EQ(DoUndo(w.window), 1);
    EXPECT_EQ(fills(), (std::vector<int>{10, 11})) << "each member gets its own fill back";
    // A second DoUndo reverses the first, which makes it the redo.
    EXPECT_EQ(DoUndo(w.window), 1);
    EXPECT_EQ(fills(), (std::vector<int>{5, 5})) << "redone";
    CommitUndo(w.window);
    // This test called InitOtherInfo directly, so madeInfo is false and TearDown will not free the
    // record.
    DeleteHandle(w.State().otherInfo);
    w.State().otherInfo = Handle();
}

TEST_F(GroupClassTest, DeleteFreesTheMembersWithTheirHandlesAndTheSlot)
{
    const int16_t a = Add(kDrawingTypeRect, Pts(0, 0, 10, 10));
    Handle data = NewHandleClear(16);
    At(a)->data = data;
    const int16_t b = Add(kDrawingTypeRect, Pts(20, 0, 30, 10));
    SelectOnly({a, b});
    const int16_t inner = Group();
    // Read while the inner group is still in the window's table; the next Group moves it out of
    // this slot.
    const Handle innerMembers = At(inner)->data;
    Add(kDrawingTypeRect, Pts(40, 0, 50, 10));
    // The inner group is still selected from its creation, so this takes it together with the new
    // rectangle.
    const int16_t g = Group();
    const Handle members = At(g)->data;
    const LargeRectRec bounds = At(g)->bounds;
    // Cleared so that the value checked below can come only from the deletion.
    w.State().invalPending = 0;

    ElementMsgRec m = Message(g);
    EXPECT_EQ(GroupClass(kMsgDelete, w.window, &m), 1);
    EXPECT_EQ(+(*table)->count, 0);
    EXPECT_FALSE(IsValidHdl(members));
    EXPECT_FALSE(IsValidHdl(innerMembers));
    EXPECT_FALSE(IsValidHdl(data)) << "a member's own data goes with it";
    EXPECT_EQ(+w.State().invalPending, 1);
    EXPECT_EQ(R(w.State().invalRect), R(bounds)) << "the group's area is redrawn";
}

}  // namespace

// Only the group-table flag makes a group's data its members: without it (a damaged library item) the data
// is a block of stored bytes, freed as one, even when those bytes read as a table whose slots name live
// handles of the program's own.
TEST_F(GroupClassTest, DataWithoutTheGroupTableFlagIsFreedAsAPlainBlock)
{
    const Handle bystander = NewHandleClear(16);
    ElementTableHandle lookalike;
    ASSERT_EQ(MakeNewElemTable(&lookalike, 0), 1);
    // The slot names a live handle. Code that took this block for a member table would dispose of
    // it.
    ElementAt(lookalike, MakeNewElement(0, lookalike, kDrawingTypeRect, 0))->data = bystander;
    const int16_t g = Add(kDrawingTypeGroup, Pts(0, 0, 10, 10), false);
    At(g)->data = lookalike;
    // States the precondition: the type says group, but the flag that makes the data a member
    // table is not set.
    ASSERT_FALSE(At(g)->flags & kElemFlagGroupTable);

    ElementMsgRec m = Message(g);
    EXPECT_EQ(GroupClass(kMsgDelete, w.window, &m), 1);
    EXPECT_EQ(+(*table)->count, 0);
    EXPECT_FALSE(IsValidHdl(lookalike)) << "the group's data goes with it";
    EXPECT_TRUE(IsValidHdl(bystander)) << "what its bytes name is not the group's";
    // The test still owns this handle after the deletion.
    DisposeHandle(bystander);
}

TEST_F(GroupClassTest, UngroupingPutsTheMembersInFrontSelectedAndFreesTheGroup)
{
    const int16_t oval = Add(kDrawingTypeOval, Pts(200, 200, 220, 240), false);
    Add(kDrawingTypeRect, Pts(10, 10, 50, 60));
    const int16_t line = Add(kDrawingTypeLine, Pts(20, 100, 30, 20));
    At(line)->flags |= kElemFlagPlainValue;   // a rendering index travels with a moved element
    // With the plain-value flag, subTable carries a number and not a handle to a block. The 3 has
    // to arrive unchanged with the moved line.
    At(line)->subTable = Handle::FromId(3);
    const int16_t g = Group();
    const Handle members = At(g)->data;
    // In front of the group, so members put back at the group's old depth would fail the order
    // check.
    const int16_t front = Add(kDrawingTypeRect, Pts(300, 0, 310, 10), false);
    At(g)->flags |= kElemFlagSelected;
    w.State().invalPending = 0;

    UngroupSelected(w.window);
    std::vector<int16_t> order;
    ForEachLinked(table, [&](int16_t i) { order.push_back(At(i)->type); });
    EXPECT_EQ(order, (std::vector<int16_t>{kDrawingTypeOval, kDrawingTypeRect, kDrawingTypeRect, kDrawingTypeLine}))
        << "the members land in front of everything, in their order";
    EXPECT_FALSE(At(oval)->flags & kElemFlagSelected);
    EXPECT_FALSE(At(front)->flags & kElemFlagSelected);
    const ElementRec* last = At((*table)->last);
    EXPECT_TRUE(last->flags & kElemFlagSelected);
    EXPECT_EQ(last->subTable.Id(), 3u);
    EXPECT_EQ(+At(g)->type, kDrawingTypeFree);
    EXPECT_FALSE(IsValidHdl(members));
    EXPECT_EQ(+w.State().invalPending, 1);
    // The number 3 is not a handle of the test's, so the flag and the field are both cleared
    // before TearDown deletes the table.
    At((*table)->last)->flags &= ~uint32_t(kElemFlagPlainValue);
    At((*table)->last)->subTable = nullptr;
}

TEST_F(GroupClassTest, AnUngroupTheWindowCannotTakeWholeLosesNoMember)
{
    Add(kDrawingTypeRect, Pts(10, 10, 50, 60));
    Add(kDrawingTypeRect, Pts(70, 10, 90, 60));
    const int16_t g = Group();
    // Fill the window's table to one slot short of its 32,000 elements: its free slots first, since new
    // slots join the free list only when it is empty.
    while ((*table)->freeHead >= 0)
        ASSERT_GE(NewElement(w.window, table), 0);
    // Grows the table to its limit in one step. The difference fits an int16_t because the limit
    // itself, 32,000, is below 32,767.
    ASSERT_EQ(AddElements(table, int16_t(kMaxElements - (*table)->capacity)), 1);
    // Stops with one slot left, enough for one of the group's two members.
    while ((*table)->count < kMaxElements - 1)
        ASSERT_GE(NewElement(w.window, table), 0);

    // The result 0 means not completely ungrouped, not unchanged: the first member has moved out
    // by then.
    EXPECT_EQ(UngroupOne(w.window, g), 0);
    EXPECT_EQ(+(*table)->count, kMaxElements) << "one member moved out";
    ASSERT_EQ(+At(g)->type, kDrawingTypeGroup);
    ElementTableHandle members = Members(At(g));
    ASSERT_EQ(CountTable(members, 0), 1) << "the other stays in the group";
    // The group shrinks to the member it still holds, so its bounds match what it draws.
    EXPECT_EQ(R(At(g)->bounds), R(Pts(70, 10, 90, 60)));
    EXPECT_EQ(R(At((*table)->last)->bounds), R(Pts(10, 10, 50, 60)));
    // The front-most element is the rectangle that moved out.
    EXPECT_EQ(UngroupOne(w.window, (*table)->last), 0) << "not a group";
}
