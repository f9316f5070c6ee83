// ElementTablesTest.cpp - the class procedure of each element type, and the delete message every element
// of a table gets before the table frees what the class left.
#include "drawing/editor/ElementTables.h"

#include "chart/objects/Chart3D.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/MultiChart.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/core/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace drawing_test;

namespace {

TEST(ToolToClass, ChartsUnlinkedChartsMastersAndPrototypesHaveTheirClasses)
{
    struct Case { int16_t type; ProcPtr want; };
    const ProcPtr unchart = ProcedureID(UnChartClass), master = ProcedureID(MasterClass),
                  proto = ProcedureID(ProtoClass);
    // Both ends of the ranges 100 to 105 and 120 to 125 are tried, then the numbers just outside
    // them (99, 106, 126) and values far off, negative ones included, which have no class.
    for (Case c : {Case{kDrawingTypeUnChart, unchart}, Case{kDrawingTypeUnChart3D, unchart},
                   Case{kDrawingTypeUnMultiChart, unchart}, Case{100, master}, Case{105, master},
                   Case{120, proto}, Case{125, proto}, Case{kDrawingTypeChart, ProcedureID(ChartClass)},
                   Case{kDrawingTypeChart3D, ProcedureID(Chart3DClass)},
                   Case{kDrawingTypeMultiChart, ProcedureID(MultiChartClass)}, Case{kDrawingTypeRect, ProcedureID(RectClass)},
                   Case{99, 0}, Case{106, 0}, Case{126, 0}, Case{255, 0}, Case{-1, 0}, Case{300, 0}}) {
        // Starts at a value no row wants, so a type without a class passes only if ToolToClass
        // really writes 0.
        ProcPtr got = 1;
        ToolToClass(c.type, &got);
        EXPECT_EQ(got, c.want) << c.type;
    }
}

// A class that frees its element's data on delete (and clears the field), recording who was deleted.
std::vector<int16_t> gDeleted;
int16_t FreeingClass(int16_t message, DocWindow, void* data)
{
    if (message != kMsgDelete)
        return 0;
    auto* m = static_cast<ElementMsgRec*>(data);
    // The message names its element twice, by pointer and by table and index, and the two have to
    // agree.
    EXPECT_EQ(m->element, ElementAt(m->table, m->index));
    gDeleted.push_back(int16_t(m->element->typeData[0]));
    DeleteHandle(m->element->data);
    // The table frees whatever data is still there after this message, so a handle left in the
    // field would be freed twice.
    m->element->data = nullptr;
    return 1;
}

TEST(DeleteATableTest, EveryElementGetsTheDeleteMessageOnce)
{
    // Made before the handles are counted, so that anything it allocates does not upset the
    // comparison at the end.
    static ReserveSetUp reserve;
    gDeleted.clear();
    const int32_t before = LiveHandleCount();
    ElementTableHandle t;
    ASSERT_EQ(MakeNewElemTable(&t, 0), 1);
    for (int16_t tag : {1, 2, 3}) {
        int16_t i = MakeNewElement(0, t, kDrawingTypePoly, ProcedureID(FreeingClass));
        // The tag tells the elements apart in gDeleted, so an element that is skipped, met twice
        // or met out of order shows.
        ElementAt(t, i)->typeData[0] = tag;
        ElementAt(t, i)->data = NewHandle(8);
    }
    // An element of a class that frees nothing: the table frees its data.
    int16_t plain = MakeNewElement(0, t, kDrawingTypePoly, 0);
    ElementAt(t, plain)->data = NewHandle(8);
    EXPECT_EQ(DeleteATable(0, t, 0), 1);
    EXPECT_EQ(gDeleted, (std::vector<int16_t>{1, 2, 3}));
    // A handle left behind makes the count higher than before. The table's own handle is part of
    // it too, since the table is made after the first count.
    EXPECT_EQ(LiveHandleCount(), before) << "each handle freed once, by the class or by the table";
}

// A rectangle as (top, left, bottom, right), for comparisons with readable failures.
std::array<int32_t, 4> R(const LargeRectRec& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

// A table of rectangles with the given bounds, graphic shadows and selection.
struct Shape {
    // Only the bounds have to be given. The order after them is kind, across, down, blur, flags,
    // so {box, 1, -2, 4} is a drop shadow 2 points left and 4 down.
    LargeRectRec bounds;
    uint8_t shadowKind = 0;
    int8_t shadowH = 0, shadowV = 0;
    uint8_t blur = 0;
    uint32_t flags = 0;
};
// Adds the shapes from back to front, as rectangles with class 0. The caller owns the table and
// ends it with DeleteATable.
ElementTableHandle TableOf(const std::vector<Shape>& shapes)
{
    ElementTableHandle t;
    EXPECT_EQ(MakeNewElemTable(&t, 0), 1);
    for (const Shape& s : shapes) {
        int16_t i = MakeNewElement(0, t, kDrawingTypeRect, 0);
        ElementRec* e = ElementAt(t, i);
        e->bounds = s.bounds;
        // Added to the flags MakeNewElement has set, not put in their place.
        e->flags |= s.flags;
        e->attr.graphic.shadowKind = s.shadowKind;
        e->attr.graphic.shadowH = s.shadowH;
        e->attr.graphic.shadowV = s.shadowV;
        // A soft shadow keeps its blur in the byte where a drop shadow has its pattern.
        e->attr.graphic.shadowPattern = s.blur;
    }
    return t;
}

// The result is the number of elements counted less one: 1 for two, 0 for one, -1 for none. The
// rectangle is the union of theirs, so tops 1000 and 500 give 500 and rights 4000 and 6000 give
// 6000. The index is the back-most element that counted, which is not the table's first when only
// selected ones count.
TEST(TableLRectTest, CountsBoundsAndBackMostIndex)
{
    static ReserveSetUp reserve;
    const LargeRectRec a{1000, 2000, 3000, 4000}, b{500, 2500, 2000, 6000};
    ElementTableHandle t = TableOf({{a}, {b, 0, 0, 0, 0, kElemFlagSelected}});
    const int16_t back = (*t)->first;
    LargeRectRec r;
    int16_t index = -7;
    EXPECT_EQ(TableLRect(0, t, &r, 0, &index), 1);
    EXPECT_EQ(R(r), R((LargeRectRec{500, 2000, 3000, 6000})));
    EXPECT_EQ(index, back);
    EXPECT_EQ(TableLRect(0, t, &r, 1, &index), 0) << "one selected element";
    EXPECT_EQ(R(r), R(b));
    EXPECT_EQ(index, ElementAt(t, back)->next);
    ElementAt(t, index)->flags &= ~kElemFlagSelected;
    // Filled with a real rectangle first, so the test sees that an empty result is written and not
    // just left over.
    r = a;
    EXPECT_EQ(TableLRect(0, t, &r, 1, &index), -1) << "nothing selected";
    EXPECT_EQ(R(r), R(LargeEmptyRect));
    DeleteATable(0, t, 0);
    // A null table counts as an empty one, and the index may be left out by passing nullptr.
    EXPECT_EQ(TableLRect(0, ElementTableHandle{}, &r, 0, nullptr), -1);
    EXPECT_EQ(R(r), R(LargeEmptyRect));
}

// Offsets are in points of 256 units: 3 to the right is 768, so the right side goes from 20000 to
// 20768. For blur 101 the growth is 16 points, 4096 units, so 10000 becomes 5904 and 20000 becomes
// 24096. The rows with blur 100 and 101 stand on either side of the limit where blur begins to
// count.
TEST(TableLRectTest, ShadowsWidenTheSideTheyPointTo)
{
    static ReserveSetUp reserve;
    const LargeRectRec box{10000, 10000, 20000, 20000};
    struct Case { Shape shape; LargeRectRec want; const char* what; };
    const Case cases[] = {
        {{box, 1, 3, 0}, {10000, 10000, 20000, 20768}, "+3 points right widens only the right side"},
        {{box, 1, -2, 4}, {10000, 9488, 21024, 20000}, "negative left, positive down"},
        {{box, 1, 0, 0}, box, "zero offsets widen nothing"},
        {{box, 3, 2, -1, 100}, {9744, 10000, 20000, 20512}, "soft shadow of blur 100: only the offset"},
        {{box, 3, 0, 0, 101}, {5904, 5904, 24096, 24096}, "blur 101 grows 10 points and 6 more every side"},
        {{box, 2, 5, 5}, box, "an inline shadow adds nothing"},
        {{box, 1, 5, 5, 0, kElemFlagText}, box, "text attributes carry no graphic shadow"},
    };
    for (const Case& c : cases) {
        ElementTableHandle t = TableOf({c.shape});
        LargeRectRec r;
        int16_t index;
        EXPECT_EQ(TableLRect(0, t, &r, 0, &index), 0) << c.what;
        EXPECT_EQ(R(r), R(c.want)) << c.what;
        DeleteATable(0, t, 0);
    }
}

TEST(ObjectsBoundTest, PensShadowsAndGroupMembersCount)
{
    static ReserveSetUp reserve;
    const LargeRectRec box{10000, 10000, 20000, 20000};
    // A rectangle with a 4-point pen (512 large units: 256 on each side) and a shadow 2 points right.
    ElementTableHandle t = TableOf({{box, 1, 2, 0}});
    ElementAt(t, (*t)->first)->attr.graphic.penWidth = 512;
    LargeRectRec r;
    EXPECT_EQ(ObjectsBound(0, t, &r, 0), 0);
    // The pen adds 256 on every side, and the right side takes the shadow's 2 * 256 = 512 as well:
    // 20000 + 256 + 512 = 20768.
    EXPECT_EQ(R(r), R((LargeRectRec{9744, 9744, 20256, 20768})));

    // A group reaching beyond its own bounds: the members count (recursively), then its own bounds.
    ElementTableHandle members = TableOf({{{0, 0, 500, 500}}, {{30000, 30000, 31000, 31000}}});
    const int16_t group = MakeNewElement(0, t, kDrawingTypeGroup, 0);
    ElementAt(t, group)->bounds = {100, 100, 200, 40000};
    ElementAt(t, group)->flags |= kElemFlagGroupTable | kElemFlagSubTable;
    ElementAt(t, group)->subTable = members;
    // The result counts the rectangle and the group, not the group's members. Top and left 0 come
    // from the first member, bottom 31000 from the second, and right 40000 from the group's own
    // bounds, so both sources are needed.
    EXPECT_EQ(ObjectsBound(0, t, &r, 0), 1);
    EXPECT_EQ(R(r), R((LargeRectRec{0, 0, 31000, 40000})));
    EXPECT_EQ(ObjectsBound(0, t, &r, 1), -1) << "nothing selected";
    EXPECT_EQ(R(r), R(LargeEmptyRect));

    // A group holding its own table is entered once: no endless walk.
    ElementAt(t, group)->subTable = t;
    EXPECT_EQ(ObjectsBound(0, t, &r, 0), 1);
    // The members' table goes back in before the delete, so that DeleteATable does not find t
    // inside itself.
    ElementAt(t, group)->subTable = members;
    DeleteATable(0, t, 0);
}

TEST(TableToTest, MovesTheCountedElementsToThePlace)
{
    static ReserveSetUp reserve;
    ElementTableHandle t = TableOf({{{1000, 2000, 3000, 4000}}, {{500, 2500, 2000, 6000}, 0, 0, 0, 0, kElemFlagSelected}});
    // TableOf makes its elements without a class, so they are given a real one before they are
    // moved.
    ForEachLinked(t, [&](int16_t i) { ElementAt(t, i)->classProc = ProcedureID(RectClass); });
    // The place is top, then left. The union starts at (500, 2000) and is 2500 high and 4000 wide,
    // so both elements shift by 9500 down and 18000 right and keep their distance from each other.
    TableTo(0, t, 0, 10000, 20000);
    LargeRectRec r;
    TableLRect(0, t, &r, 0, nullptr);
    EXPECT_EQ(R(r), R((LargeRectRec{10000, 20000, 12500, 24000}))) << "the union starts at the place, size kept";

    TableTo(0, t, 1, 0, 0);   // the selected one only
    const int16_t back = (*t)->first, front = ElementAt(t, back)->next;
    // Only the selected element counts now, so its own corner goes to (0, 0), not the corner of
    // the whole table; its size of 1500 by 3500 is kept.
    EXPECT_EQ(R(ElementAt(t, front)->bounds), R((LargeRectRec{0, 0, 1500, 3500})));
    // This is where the first move left it: 1000 + 9500 = 10500 and 2000 + 18000 = 20000.
    EXPECT_EQ(R(ElementAt(t, back)->bounds), R((LargeRectRec{10500, 20000, 12500, 22000}))) << "not selected: stays";
    DeleteATable(0, t, 0);
}

}  // namespace
