/*
 * Tests how element tables are cloned, appended, rebuilt and deleted, using counts of live handles
 * to prove ownership. Most tests fill the fixture's source table, run one of the copying calls,
 * and then inspect the elements, lists and nested tables of the result. Deleting a copy must leave
 * the source usable, and a failed clone must answer 0. The fixture owns the source, so a test that
 * deletes it has to make a new one before TearDown.
 */
#include "drawing/core/ElementCopy.h"

#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ElementClass.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "toolbox/ByteOrder.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace drawing_test;

namespace {

class ElementCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A function-local static is constructed once per process, so the reserve is booted before
        // the first table here and not again for later tests.
        static ReserveSetUp reserve;
        ASSERT_EQ(MakeNewElemTable(&source, 0), 1);
        // Counted after the source is made, so it includes that handle: a test that frees the
        // source and leaves nothing else ends at handlesBefore - 1.
        handlesBefore = LiveHandleCount();
    }
    void TearDown() override
    {
        DeleteATable(0, source, 0);
        // Lifts the limit even when a fatal assertion ended the test body early, so a small heap
        // cannot spill into the next test.
        SetHeapLimit(0);
    }
    int16_t Add(int16_t type, uint32_t flags = 0)
    {
        int16_t i = MakeNewElement(0, source, type, 0);
        ElementAt(source, i)->flags |= flags;
        return i;
    }
    Handle Data(const char* bytes)
    {
        // Only the characters are stored, without the terminating zero, so contents must be
        // compared by length: "points!!" makes an 8-byte handle. The element it is hung on owns
        // it, and DeleteATable frees it with the table.
        Handle h = NewHandle(Size(std::strlen(bytes)));
        std::memcpy(*h, bytes, std::strlen(bytes));
        return h;
    }
    ElementTableHandle source;
    int32_t handlesBefore = 0;
};

// With no options a live chart is dropped and the rect alone arrives. With kCloneUnlinkCharts it
// arrives under another type and class procedure, with the live flag cleared, no subTable, and a
// table in data instead.
TEST_F(ElementCopyTest, ChartsAreLeftOutOrUnlinked)
{
    Add(kDrawingTypeRect);
    int16_t c = Add(kDrawingTypeChart3D, kElemFlagLiveChart | kElemFlagSubTable);
    ElementTableHandle parts;
    MakeNewElemTable(&parts, 0);
    MakeNewElement(0, parts, kDrawingTypeLine, 0);
    ElementAt(source, c)->subTable = parts;

    ElementTableHandle copy;
    ASSERT_EQ(CloneTable(0, source, &copy, 0, 0), 1);
    EXPECT_EQ(CountTable(copy, 0), 1);
    DeleteATable(0, copy, 0);

    ASSERT_EQ(CloneTable(0, source, &copy, 0, kCloneUnlinkCharts), 1);
    ASSERT_EQ(CountTable(copy, 0), 2);
    ElementRec* u = ElementAt(copy, (*copy)->last);
    EXPECT_EQ(u->type, kDrawingTypeUnChart3D);
    EXPECT_EQ(u->classProc, ProcedureID(UnChartClass));
    EXPECT_EQ(u->flags & kElemFlagLiveChart, 0u);
    EXPECT_EQ(u->subTable, nullptr);
    ASSERT_TRUE(IsValidHdl(u->data));
    // The source's parts table holds one line, yet this table is empty: the parts are not carried
    // over.
    EXPECT_EQ(CountTable(ElementTableHandle(u->data), 0), 0);
    DeleteATable(0, copy, 0);
    EXPECT_EQ(CountTable(parts, 0), 1);   // the source's parts table is untouched
}

// Of the five elements only the oval is copied. The movies share a single alert, and the
// subscriber and publisher are dropped without one, as the single logged line shows.
TEST_F(ElementCopyTest, MoviesAlertOnceAndEditionsAreSkipped)
{
    Add(kDrawingTypeMoov);
    Add(kDrawingTypeOval);
    Add(kDrawingTypeMoov);
    Add(kDrawingTypeSubscriber);
    Add(kDrawingTypePublisher);
    ElementTableHandle copy;
    // Windowless, an alert is written to standard error instead of shown.
    ShowNoWindows = 1;
    testing::internal::CaptureStderr();
    ASSERT_EQ(CloneTable(0, source, &copy, 0, 0), 1);
    const std::string logged = testing::internal::GetCapturedStderr();
    ShowNoWindows = 0;
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << "one alert for both movies: " << logged;
    EXPECT_NE(logged.find("alert 1000 not shown"), std::string::npos) << logged;
    EXPECT_NE(logged.find("message 85"), std::string::npos) << logged;
    EXPECT_EQ(CountTable(copy, 0), 1);
    DeleteATable(0, copy, 0);
}

// Follows the points through each level: group, member table, points handle. Each must be a new
// handle in the copy, because the two tables are deleted separately and a shared handle would go
// with the first.
TEST_F(ElementCopyTest, GroupCopyIsDeep)
{
    int16_t g = Add(kDrawingTypeGroup, kElemFlagGroupTable);
    ElementTableHandle members;
    MakeNewElemTable(&members, 0);
    int16_t m = MakeNewElement(0, members, kDrawingTypePoly, 0);
    ElementAt(members, m)->data = Data("points!!");
    ElementAt(source, g)->data = members;

    ElementTableHandle copy;
    ASSERT_EQ(CloneTable(0, source, &copy, 0, 0), 1);
    ElementTableHandle copiedMembers(ElementAt(copy, 0)->data);
    ASSERT_NE(copiedMembers, members);
    Handle copiedPoints = ElementAt(copiedMembers, 0)->data;
    ASSERT_NE(copiedPoints, ElementAt(members, 0)->data);
    EXPECT_EQ(std::memcmp(*copiedPoints, "points!!", 8), 0);
    DeleteATable(0, copy, 0);
    ASSERT_TRUE(IsValidHdl(members));
    EXPECT_EQ(std::memcmp(*ElementAt(members, 0)->data, "points!!", 8), 0);
}

// The selected-only clone keeps just the first rect: the second is not selected, the oval is
// flagged as coming from a proto, and the type 121 element is not selected either. With
// kCloneProtoItems and no selection filter, all four arrive.
TEST_F(ElementCopyTest, SelectedOnlyAndProtoItems)
{
    Add(kDrawingTypeRect, kElemFlagSelected);
    Add(kDrawingTypeRect);
    Add(kDrawingTypeOval, kElemFlagSelected | kElemFlagFromProto);
    MakeNewElement(0, source, 121, ProcedureID(ProtoClass));
    ElementTableHandle copy;
    ASSERT_EQ(CloneTable(0, source, &copy, 1, 0), 1);
    // The capacity counts the selected oval although it is then left out, so one copied element
    // sits in a table of two slots.
    EXPECT_EQ(CountTable(copy, 0), 1);
    EXPECT_EQ((*copy)->capacity, 2);   // sized for the two selected elements
    DeleteATable(0, copy, 0);
    ASSERT_EQ(CloneTable(0, source, &copy, 0, kCloneProtoItems), 1);
    EXPECT_EQ(CountTable(copy, 0), 4);
    DeleteATable(0, copy, 0);
}

// Elements refer back to lists that belong to their table: the label by labelTable and a text id,
// the poly by holding the table's own polyList in subTable. The copy must point both at itself and
// its own lists, or they would dangle once the source is deleted.
TEST_F(ElementCopyTest, OwnedListsFollowTheTable)
{
    (*source)->listsOwned = 1;
    Handle text = NewListHandle(1);
    ASSERT_TRUE(text);
    // Six bytes are stored, the five letters and the terminating zero; the copy must hold the same
    // 6 bytes under the same id, 5.
    ASSERT_EQ(SetListItem(text, 0, 5, "label", 6), noErr);
    (*source)->textList = text;
    // The builder is passed no handle, so its state lives between these calls and their order
    // matters: start, open an item, add points, close it, take the finished list.
    StartPolyList();
    OpenPolyListItem();
    AddPolyListItem(1, 2);
    ClosePolyListItem();
    (*source)->polyList = EndPolyList();
    int16_t label = Add(kDrawingTypeLabel, kElemFlagText);
    ElementAt(source, label)->attr.text.labelTextId = 5;
    ElementAt(source, label)->attr.text.labelTable = source;
    int16_t poly = Add(kDrawingTypeCPoly, kElemFlagPolyList);
    ElementAt(source, poly)->subTable = (*source)->polyList;

    ElementTableHandle copy;
    ASSERT_EQ(CloneTable(0, source, &copy, 0, 0), 1);
    EXPECT_EQ((*copy)->listsOwned, 1);
    EXPECT_NE((*copy)->polyList, (*source)->polyList);
    EXPECT_EQ(ElementAt(copy, 0)->attr.text.labelTable, copy);
    EXPECT_EQ(ElementAt(copy, 1)->subTable, (*copy)->polyList);
    EXPECT_EQ(GetItemSize((*copy)->textList, 0, 5), 6);
    DeleteATable(0, copy, 0);
}

TEST_F(ElementCopyTest, FailedCloneLeavesNothingBehind)
{
    for (int i = 0; i < 30; ++i) {
        int16_t e = Add(kDrawingTypePoly);
        ElementAt(source, e)->data = Data("0123456789abcdef0123456789abcdef");
    }
    int32_t before = LiveHandleCount();
    // A full copy needs 20 + 30 * 128 + 30 * 32 = 4820 bytes and the limit leaves 20 + 3840 + 320
    // = 4180. The table can be made, so the failure comes while element data is being copied, when
    // there are already handles to give back.
    SetHeapLimit(HeapBytesInUse() + 20 + 30 * 128 + 10 * 32);   // room for the table and a third of the data
    ElementTableHandle copy;
    EXPECT_EQ(CloneTable(0, source, &copy, 0, 0), 0);
    SetHeapLimit(0);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(LiveHandleCount(), before);
    EXPECT_EQ(CheckTable(source), "");
    EXPECT_EQ(CountTable(source, 0), 30);
}

// A sub-table word flagged as a plain value (a placed EPS's index in the document's PDF list, say) is a
// number, even when the sub-table flag is set too and the number happens to be a live handle's id, as the
// small indexes are for the handles made at start-up: a copy does not carry it, and deleting the element
// leaves the handle of that id alone.
TEST_F(ElementCopyTest, APlainValueInTheSubTableWordIsNeverTakenForATable)
{
    ElementTableHandle bystander;
    ASSERT_EQ(MakeNewElemTable(&bystander, 0), 1);
    const Handle plain = NewHandle(8);
    for (Handle live : {Handle(bystander), plain}) {
        const int16_t i = MakeNewElement(0, source, kDrawingTypeRect, ProcedureID(&ElementClass));
        ElementAt(source, i)->flags |= kElemFlagSubTable | kElemFlagPlainValue;
        ElementAt(source, i)->subTable = live;
    }
    const int32_t before = LiveHandleCount();
    ElementTableHandle copy;
    ASSERT_EQ(CloneTable(0, source, &copy, 0, 0), 1);
    ASSERT_EQ(CountTable(copy, 0), 2);
    for (int16_t i = (*copy)->first; i >= 0; i = ElementAt(copy, i)->next)
        EXPECT_EQ(ElementAt(copy, i)->subTable, nullptr);
    EXPECT_EQ(DeleteATable(0, copy, 0), 1);
    EXPECT_EQ(LiveHandleCount(), before);

    DeleteATable(0, source, 0);
    EXPECT_TRUE(IsValidHdl(bystander));
    EXPECT_TRUE(IsValidHdl(plain));
    EXPECT_EQ(LiveHandleCount(), before - 1);   // the source table itself
    DeleteATable(0, bystander, 0);
    DisposeHandle(plain);
    ASSERT_EQ(MakeNewElemTable(&source, 0), 1);   // for TearDown
}

// The window's class procedure decides whether type 102 comes along. The first append brings only
// the rect; the second, into a template window, brings both, so the destination grows from 1
// element to 1 + 2 = 3.
TEST_F(ElementCopyTest, AppendTableCopiesMasterItemsOnlyIntoTemplates)
{
    Add(kDrawingTypeRect);
    MakeNewElement(0, source, 102, 0);
    ElementAt(source, 0)->bounds = {0, 0, 100, 200};
    ElementTableHandle dest;
    MakeNewElemTable(&dest, 0);
    test_support::WindowFixture wWindow;
    DocWindow w = wWindow.window;
    LargeRectRec bounds;
    ASSERT_EQ(AppendTable(w, source, dest, &bounds), 1);
    EXPECT_EQ(CountTable(dest, 0), 1);
    EXPECT_EQ(CountTable(dest, 1), 1);   // copies are selected
    EXPECT_EQ(bounds.right, 200);
    (*GetWindowState(w))->classProc = ProcedureID(TemplateWindClass);
    ASSERT_EQ(AppendTable(w, source, dest, &bounds), 1);
    EXPECT_EQ(CountTable(dest, 0), 3);
    DeleteATable(0, dest, 0);
}

// The capacity is the smallest link that lies past the table, since valid slots end one below it.
// Unlike a failed CloneTable, AppendTable keeps what it copied before the bad link, and still
// answers 0.
TEST_F(ElementCopyTest, AppendTableStopsAtALinkPastTheTable)
{
    Add(kDrawingTypeRect);
    int16_t last = Add(kDrawingTypeOval);
    ElementAt(source, last)->next = (*source)->capacity;   // a damaged stored table
    ElementTableHandle dest;
    MakeNewElemTable(&dest, 0);
    LargeRectRec bounds;
    test_support::WindowFixture window;
    EXPECT_EQ(AppendTable(window.window, source, dest, &bounds), 0) << "the damage is reported";
    EXPECT_EQ(CountTable(dest, 0), 2) << "the elements before the damage, and nothing past the table";
    ElementAt(source, last)->next = -1;
    DeleteATable(0, dest, 0);
}

// Walks that descend into member tables must end by themselves: CloneTable refuses, GetTableMemory
// reports the damage, and DeleteATable still frees everything. TableLRect does not descend, so it
// succeeds.
TEST_F(ElementCopyTest, NestedTablesThatHoldThemselvesEndEveryWalk)
{
    // A damaged drawing: a group whose member table is the drawing itself, and two groups sharing one
    // member table whose only element is a group holding that same member table again.
    ElementTableHandle shared;
    MakeNewElemTable(&shared, 0);
    int16_t inner = MakeNewElement(0, shared, kDrawingTypeGroup, 0);
    ElementAt(shared, inner)->flags = kElemFlagGroupTable;
    ElementAt(shared, inner)->data = shared;
    for (int i = 0; i < 2; ++i)
        ElementAt(source, Add(kDrawingTypeGroup, kElemFlagGroupTable))->data = shared;
    ElementAt(source, Add(kDrawingTypeGroup, kElemFlagGroupTable))->data = source;
    Add(kDrawingTypeRect);

    ElementTableHandle copy;
    EXPECT_EQ(CloneTable(0, source, &copy, 0, 0), 0);
    EXPECT_FALSE(copy);
    int32_t total = 0;
    EXPECT_EQ(GetTableMemory(0, source, &total), kElemTableDamaged);
    LargeRectRec bounds;
    int16_t backMost = -1;
    EXPECT_EQ(TableLRect(0, source, &bounds, 0, &backMost), 1) << "a flat walk meets no nested table";
    EXPECT_EQ(backMost, (*source)->first);

    // Disposing of it frees every handle once: the two tables and nothing else.
    DeleteATable(0, source, 0);
    EXPECT_FALSE(IsValidHdl(source));
    EXPECT_FALSE(IsValidHdl(shared));
    // The test added one handle, shared, and the deletion frees two: +1 - 2 = -1. The three
    // references to shared must not free it three times.
    EXPECT_EQ(LiveHandleCount(), handlesBefore - 1);
    MakeNewElemTable(&source, 0);   // for TearDown
}

// The copying works through globals: TheOldChart names the table to copy from and must be set
// before SetupForChartCopying, which answers 0 when there is none.
TEST_F(ElementCopyTest, ChartRebuildCopiesLabelTextAndPolyItems)
{
    (*source)->listsOwned = 1;
    (*source)->textList = NewListHandle(1);
    SetListItem((*source)->textList, 0, 9, "nine", 4);
    StartPolyList();
    OpenPolyListItem();
    AddPolyListItem(7, 8);
    ClosePolyListItem();
    (*source)->polyList = EndPolyList();
    int16_t label = Add(kDrawingTypeLabel, kElemFlagText);
    ElementAt(source, label)->attr.text.labelTextId = 9;
    int16_t poly = Add(kDrawingTypeCPolyLine, kElemFlagPolyList);
    ElementAt(source, poly)->polyOffset = 0;

    ElementTableHandle dest;
    MakeNewElemTable(&dest, 0);
    (*dest)->textList = NewListHandle(1);
    TheOldChart = source;
    rowCounter = 0;
    EXPECT_EQ(SetupForChartCopying(), 1);
    StartPolyList();
    OpenPolyListItem();   // an item of the new build before the copies
    AddPolyListItem(1, 1);
    ClosePolyListItem();
    EXPECT_EQ(CopyChartElement(0, label, dest), 1);
    // Has to run between StartPolyList and EndPolyList, because the old item is appended to the
    // list being built, which dest then receives.
    EXPECT_EQ(CopyChartElement(0, poly, dest), 1);
    (*dest)->polyList = EndPolyList();
    // The text gets a new id in the new list, 1 instead of 9, and the copied label must name that
    // one.
    EXPECT_EQ(ElementAt(dest, 0)->attr.text.labelTextId, 1);
    EXPECT_EQ(GetItemSize((*dest)->textList, 0, 1), 4);
    // The one-point item added before the copies takes offsets 0 to 9, so the copied item starts
    // at 10 although it stood at 0 in the old list.
    EXPECT_EQ(ElementAt(dest, 1)->polyOffset, 10);
    TheOldChart = nullptr;
    EXPECT_EQ(SetupForChartCopying(), 0);
    DeleteATable(0, dest, 0);
}

}  // namespace

namespace {

// A multiple chart (the variable-control type) with a gather entry, a chart-list item whose format list
// holds the sub-chart list (part 65222), and its data record.
TEST_F(ElementCopyTest, DuplicatedChartGetsItsOwnIdAndRecords)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    test_support::ChartFixture charts(book);
    // The counter holds the last id given, so from 10 the duplicates become 11 and 12 in display
    // order, and it ends at 12.
    book.Book().chartIdCounter = 10;
    charts.AddGather(4, {{1, "head"}, {3, "range!"}});
    Handle formats = NewListHandle(kListKindBS);
    // Nested lists are keyed by the negated id. For part 65222 the cast keeps 16 bits: -65222 +
    // 65536 = 314.
    ASSERT_NE(NewListItem(formats, 0, kListKindBS, int16_t(-kPartMultipleChart)), 0);
    for (int16_t type : {57, 58}) {
        const int16_t none = 0;
        ASSERT_EQ(SetListItem(formats, GetItemOffset(formats, 0, int16_t(-kPartMultipleChart)), type, &none, 2), noErr);
    }
    charts.AddChart(4, {1, 2, 3, 4}, formats);
    ChartDataRec old{};
    old.chartType = kChartTypeQCVariable;
    old.chartId = 4;
    old.drawingId = 2;
    charts.AddData(old);
    // A sub-chart of another chart: its duplicate is collected for the multiple chart's format.
    charts.AddChart(5);
    ChartDataRec member{};
    member.chartType = 57;
    member.chartId = 5;
    member.ownerChartId = 9;
    charts.AddData(member);

    int16_t c = Add(kDrawingTypeChart, kElemFlagLiveChart);
    // For a chart element, series holds the chart's id, which ties it to its gather entry,
    // chart-list item and data record.
    ElementAt(source, c)->series = 5;
    c = Add(kDrawingTypeChart, kElemFlagLiveChart);
    ElementAt(source, c)->series = 4;
    ElementTableHandle copy;
    ASSERT_EQ(CloneTable(0, source, &copy, 0, kCloneDuplicateCharts), 1);
    const int16_t newMember = ElementAt(copy, (*copy)->first)->series;
    const int16_t newId = ElementAt(copy, (*copy)->last)->series;
    EXPECT_EQ(newMember, 11);
    EXPECT_EQ(newId, 12);
    EXPECT_EQ(book.Book().chartIdCounter, 12);

    Handle gather = book.Book().gatherList;
    int32_t newSub = GetItemOffset(gather, 0, int16_t(-newId));
    // An offset of 0 also addresses the outermost list, so without this stop the size checks below
    // would look in the wrong list.
    ASSERT_NE(newSub, 0);
    EXPECT_EQ(GetItemSize(gather, newSub, 1), 4);
    EXPECT_EQ(GetItemSize(gather, newSub, 3), 6);
    ChartListRec copied{};
    ASSERT_EQ(GetListItem(book.Book().chartList, 0, newId, &copied, sizeof copied), noErr);
    EXPECT_NE(copied.formatList, formats);
    EXPECT_EQ(copied.plotFrame.right, 4);

    ChartDataRec made{};
    ASSERT_NE(GetChartData(int16_t(-newId), &made), 0);
    // The record is packed: its fields are read by value, never bound to a reference.
    EXPECT_EQ(LoadUnaligned<int32_t>(&made.elementIndex), -1);
    EXPECT_EQ(LoadUnaligned<int16_t>(&made.drawingId), 2);
    EXPECT_EQ(LoadUnaligned<int16_t>(&made.sheetId), book.Sheet(0).id);
    // The duplicated multiple chart lists the duplicated sub-chart, which it now owns.
    int16_t listed = -1;
    ASSERT_EQ(GetListItem(copied.formatList, GetItemOffset(copied.formatList, 0, int16_t(-kPartMultipleChart)), 57, &listed, 2),
              noErr);
    EXPECT_EQ(listed, newMember);
    ASSERT_NE(GetChartData(int16_t(-newMember), &made), 0);
    EXPECT_EQ(made.ownerChartId, newId);
    int16_t untouched = -1;
    GetListItem(formats, GetItemOffset(formats, 0, int16_t(-kPartMultipleChart)), 57, &untouched, 2);
    EXPECT_EQ(untouched, 0) << "the original's format list is its own";
    DeleteATable(0, copy, 0);

    // A document without a gather list: the duplicate is refused and the clone fails cleanly.
    Handle savedGather = book.Book().gatherList;
    book.Book().gatherList = nullptr;
    EXPECT_EQ(CloneTable(0, source, &copy, 0, kCloneDuplicateCharts), 0);
    book.Book().gatherList = savedGather;
}

}  // namespace

namespace {

// The table owns handles in several ways: its poly list, a group's member table with points
// inside, a chart's parts table, and the points of an unlinked element. The count must return to
// its start, and the plain value must not be followed.
TEST(DeleteATableTest, FreesEveryHandleItOwns)
{
    static ReserveSetUp reserve;
    int32_t before = LiveHandleCount();
    ElementTableHandle t;
    ASSERT_EQ(MakeNewElemTable(&t, 0), 1);
    (*t)->polyList = NewHandle(16);
    int16_t g = MakeNewElement(0, t, kDrawingTypeGroup, 0);
    ElementTableHandle members;
    MakeNewElemTable(&members, 0);
    ElementAt(members, MakeNewElement(0, members, kDrawingTypePoly, 0))->data = NewHandle(8);
    ElementAt(t, g)->data = members;
    ElementAt(t, g)->flags |= kElemFlagGroupTable;
    int16_t chart = MakeNewElement(0, t, kDrawingTypeChart, 0);
    ElementTableHandle parts;
    MakeNewElemTable(&parts, 0);
    ElementAt(t, chart)->subTable = parts;
    ElementAt(t, chart)->flags |= kElemFlagSubTable;
    int16_t loose = MakeNewElement(0, t, kDrawingTypePoly, 0);
    ElementAt(t, loose)->data = NewHandle(24);
    int16_t chain = -1;
    // A walk along the display links no longer meets this element, so its 24-byte handle is freed
    // only if the deletion looks beyond them.
    TakeOut(t, loose, &chain);   // out of the display list, still owning its points
    int16_t plain = MakeNewElement(0, t, kDrawingTypeRect, 0);
    ElementAt(t, plain)->flags |= kElemFlagPlainValue | kElemFlagSubTable;
    ElementAt(t, plain)->subTable = Handle::FromId(12345);   // a plain value, not a handle
    EXPECT_EQ(DeleteATable(0, t, 0), 1);
    EXPECT_EQ(LiveHandleCount(), before);
    EXPECT_EQ(DeleteATable(0, ElementTableHandle(), 0), 1);
}

}  // namespace
