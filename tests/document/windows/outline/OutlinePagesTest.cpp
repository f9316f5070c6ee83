// OutlinePagesTest.cpp - page families deleted, duplicated and moved as the sorter and the sheet commands
// ask the outliner, and the outline's families through the clipboard: tabbed text with at most 31 tabs, the
// 'FLAG' kinds applied only to the items pasted, a single string pasted into the open item's selection.
#include "document/windows/outline/OutlinePages.h"

#include "chart/objects/ChartObjects.h"
#include "document/notebook/Clipboard.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "document/windows/outline/OutlineOrgCharts.h"
#include "document/windows/outline/OutlineView.h"
#include "tests/support/OutlineFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test_support::OutlineFixture;
using test_support::OutlineRow;

constexpr uint32_t P = kOutlineItemPage, B = kOutlineItemBullet, N = kOutlineItemNote, O = kOutlineItemOrg;

std::vector<std::string> Texts(const OutlineFixture& outline)
{
    std::vector<std::string> out;
    for (const OutlineRow& r : outline.Rows())
        out.push_back(r.text);
    return out;
}

// Looks the id up at the item's present position, so after a deletion or a move the same index can
// give another item's id.
int16_t Id(int16_t index) { return OutlineItemPtr(gOut, index)->itemId; }

// The sign of itemId selects the work: a positive id deletes that item and its branch at once, a
// negative one only marks the item, and 0 deletes what is marked.
TEST(OutlinePages, DeletingByItemIdTakesTheBranchAndANegativeMissingIdCancelsTheMarks)
{
    OutlineFixture outline;
    outline.Fill({{0, P, "A"}, {1, B, "a1"}, {2, B, "a1x"}, {1, B, "a2"}, {0, P, "B"}, {1, B, "b1"}});
    const OutlineDeleteRec nested{Id(1), 0};
    EXPECT_EQ(DeleteOutlineFamilies(0, &nested), 1);
    EXPECT_EQ(Texts(outline), (std::vector<std::string>{"A", "a2", "B", "b1"})) << "a1 and what hangs under it";

    // The rows are now A, a2, B, b1, so Id(1) is a2 and Id(3) is b1. The records stay valid for
    // the second round below because marking removes nothing.
    const OutlineDeleteRec markA{int16_t(-Id(1)), 0}, markB{int16_t(-Id(3)), 0}, missing{-999, 0}, now{0, 0};
    DeleteOutlineFamilies(0, &markA);
    DeleteOutlineFamilies(0, &markB);
    DeleteOutlineFamilies(0, &missing);
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
        EXPECT_FALSE(OutlineItemPtr(gOut, i)->flags & kOutlineItemHilited) << "a missing id cancels every mark";
    DeleteOutlineFamilies(0, &markA);
    DeleteOutlineFamilies(0, &markB);
    EXPECT_EQ(DeleteOutlineFamilies(0, &now), 1);
    EXPECT_EQ(Texts(outline), (std::vector<std::string>{"A", "B"}));
}

// The page item is tied to a drawing through pageId, and the duplicate is asked for by that
// drawing id, while the value returned is the item id of the new page item.
TEST(OutlinePages, ADuplicatedPageTakesACopyOfItsFamilyAfterIt)
{
    OutlineFixture outline;
    ElementTableHandle elements;
    ASSERT_EQ(MakeNewElemTable(&elements, 0), 1);
    ElementAt(elements, NewElement(0, elements))->type = kDrawingTypeRect;
    const int16_t page = outline.book.AddDrawing(0, Handle(elements));
    outline.Fill({{0, P, "A"}, {1, B, "a"}, {1, N, "note"}, {0, P, "B"}});
    OutlineItemPtr(gOut, 0)->pageId = page;
    const int16_t id = DuplicateOutlinePage(0, page);
    ASSERT_NE(id, 0);
    EXPECT_EQ(Texts(outline), (std::vector<std::string>{"A", "a", "note", "A", "a", "note", "B"}));
    // The family is items 0 to 2, so the copy's page item lands at 3 and its note at 5. The record
    // is taken by value because its pageId is needed again in the cleanup.
    const OutlineItemRec copy = *OutlineItemPtr(gOut, 3);
    EXPECT_EQ(copy.itemId, id);
    EXPECT_NE(copy.pageId, page) << "the copy stands for a page of its own";
    DrawRec rec{};
    ASSERT_TRUE(IDtoDrawHandle(outline.book.notebook, copy.pageId, &rec));
    ASSERT_TRUE(IsElementTable(rec.elements));
    EXPECT_EQ((**ElementTableHandle(rec.elements)).count, 1) << "the page's elements copied";
    // A different handle shows that the two pages do not share one table; the cleanup below relies
    // on that, since it deletes both.
    EXPECT_NE(rec.elements, Handle(elements));
    EXPECT_EQ(OutlineItemPtr(gOut, 5)->flags & kOutlineItemKindMask, N) << "kinds copied";
    EXPECT_EQ(DuplicateOutlinePage(0, 999), 0) << "no such page";
    for (int16_t id : {page, copy.pageId})
        if (IDtoDrawHandle(outline.book.notebook, id, &rec))
            DeleteHandle(rec.elements);
}

// Which side of the target the family lands on depends on where it comes from: moved down it goes
// behind the target's last item, moved up it goes in front of the target's page item.
TEST(OutlinePages, ASlideMovedInTheSorterTakesItsFamilyBehindOrBeforeTheTargetsFamily)
{
    OutlineFixture outline;
    outline.Fill({{0, P, "A"}, {1, B, "a"}, {0, P, "B"}, {1, B, "b"}, {0, P, "C"}, {1, B, "c"}});
    for (int16_t i : {0, 2, 4})
        OutlineItemPtr(gOut, i)->pageId = int16_t(100 + i);
    EXPECT_EQ(MoveOutlinerItems(Id(0), Id(4)), 1);
    EXPECT_EQ(Texts(outline), (std::vector<std::string>{"B", "b", "C", "c", "A", "a"})) << "down: after C's family";
    EXPECT_EQ(MoveOutlinerItems(Id(4), Id(2)), 1);
    EXPECT_EQ(Texts(outline), (std::vector<std::string>{"B", "b", "A", "a", "C", "c"})) << "up: before C's family";
    EXPECT_EQ(MoveOutlinerItems(-5, Id(0)), 1) << "a missing item moves nothing";
}

TEST(OutlineClipboard, AFamilyCopiesAsTabbedTextWithItsKindsAndPastesBack)
{
    OutlineFixture outline;
    outline.Fill({{0, P, "page"}, {1, O, "head"}, {2, B, "deep"}, {1, N, "note"}});
    OutlineItemPtr(gOut, 2)->level = 40;   // deeper than tabs can say
    for (int16_t i : {1, 2})
        OutlineItemPtr(gOut, i)->flags |= kOutlineItemHilited;
    int16_t first = -1, last = -1;
    // Only the two hilited items are copied, so first and last come back as 1 and 2. Each line is
    // one tab per level, the text and a return: head at level 1 gets one tab, deep at level 40 is
    // held to 31.
    Handle text = CopyPageToText(0, 0, 0, &first, &last);
    ASSERT_TRUE(text);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(std::string(*text, size_t(GetHandleSize(text))), "\thead\r" + std::string(31, '\t') + "deep\r");
    DisposeHandle(text);

    OutlineItemPtr(gOut, 2)->level = 2;
    CopyFamilyToScrap(0);
    Handle words = NewHandle(0);
    int32_t offset = 0;
    // Four bytes are one 16-bit kind for each of the two copied items, in item order.
    ASSERT_EQ(QVGetScrap(words, FOUR_CHAR_CODE("FLAG"), &offset), 4);
    uint16_t kinds[2];
    std::memcpy(kinds, *words, 4);
    EXPECT_EQ(kinds[0], O);
    EXPECT_EQ(kinds[1], B);

    // Back in after the note, with one word too many and an odd byte: the two items pasted take their kinds,
    // at the note's level, and the note goes on ending the family.
    const uint16_t surplus[3] = {uint16_t(O), uint16_t(B), uint16_t(N)};
    QVPutScrap(7, FOUR_CHAR_CODE("FLAG"), surplus);
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
        OutlineItemPtr(gOut, i)->flags &= ~kOutlineItemHilited;
    SelectOutlineItem(gOut, 3, 0);
    EXPECT_EQ(PasteClip(0), 1);
    EXPECT_EQ(outline.Rows(), (std::vector<OutlineRow>{{0, P, "page"}, {1, O, "head"}, {2, B, "deep"},
                                                       {1, O, "head"}, {2, B, "deep"}, {1, N, "note"}}));
    DisposeHandle(words);
    KillScraps();
}

TEST(OutlineClipboard, OneStringWithoutATabGoesIntoTheOpenItemAndOneWithATabIsAnItem)
{
    OutlineFixture outline;
    outline.Fill({{0, P, "page"}, {1, B, "Hello"}});
    SelectOutlineItem(gOut, 1, 0);
    // The outline header keeps the open item's edit text as a handle id, so the item has to be
    // opened first. The caret then goes to 5, behind the last letter of Hello.
    TXHandle edit(Handle::FromId(OutlineGet<uint32_t>(gOut, kOutlineEditTextAt)));
    TXSetSelect(edit, 5, 5);
    const auto paste = [](const std::string& s) {
        Handle h = NewHandle(Size(s.size()));
        std::memcpy(*h, s.data(), s.size());
        PasteSomeText(0, h, 0, kPasteFromClipboard);
        DisposeHandle(h);
    };
    paste(" world");
    EXPECT_EQ(Texts(outline), (std::vector<std::string>{"page", "Hello world"}));
    // The leading tab turns into level 1 and is not part of the text, and the new item goes in
    // behind the open one.
    paste("\tnext");
    EXPECT_EQ(outline.Rows(), (std::vector<OutlineRow>{{0, P, "page"}, {1, B, "Hello world"}, {1, B, "next"}}));
}

}  // namespace

namespace {

TEST(OutlineOrgCharts, DefaultGroupsFollowTheLevelListAndAreDefaultTexts)
{
    OutlineFixture outline;
    outline.Fill({{0, P, "page"}, {1, B, "point"}, {0, P, "next"}});
    // Without a level list, a count of 1 still gives a whole group, a head at level 1 with two
    // items at level 2, placed at the end of the first page's family.
    InsertDefaultOrgGroup(Handle(), 1);
    EXPECT_EQ(outline.Rows(), (std::vector<OutlineRow>{{0, P, "page"}, {1, B, "point"}, {1, O, "Name 1", kOutlineIconOrg},
                                                       {2, B, "Name 2", 1}, {2, B, "Name 3", 1}, {0, P, "next"}}));
    for (int16_t i : {2, 3, 4})
        EXPECT_TRUE(OutlineItemPtr(gOut, i)->flags & kOutlineItemDefaultText) << i;

    Handle levels = NewHandle(8);
    const int16_t list[4] = {3, 4, 4, 5};
    std::memcpy(*levels, list, 8);
    // The list is shifted as a whole so that its first entry becomes level 1: 3, 4, 4, 5 give 1,
    // 2, 2, 3. The four items stand at 5 to 8, behind the three of the first group.
    InsertDefaultOrgGroup(levels, 4);
    DisposeHandle(levels);
    std::vector<int> got;
    for (int16_t i = 5; i < 9; ++i)
        got.push_back(OutlineItemPtr(gOut, i)->level);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(outline.Rows()[5].kind, O);
}

TEST(OutlineOrgCharts, APageWithoutAGroupConvertsNothingAndChartZeroHasNoRangeList)
{
    OutlineFixture outline;
    ElementTableHandle elements;
    ASSERT_EQ(MakeNewElemTable(&elements, 0), 1);
    const int16_t proto = NewElement(0, elements);
    ElementAt(elements, proto)->type = kDrawingTypeProto + 4;
    const int16_t page = outline.book.AddDrawing(0, Handle(elements));
    outline.Fill({{0, P, "page"}, {1, B, "point"}});
    OutlineItemPtr(gOut, 0)->pageId = page;
    outline.window.State().drawingID = page;
    ProtoChartToUse = proto;
    // The page holds a plain point and no org group, so 0 comes back, yet both counters checked
    // below are left at 1.
    EXPECT_EQ(ConvertOrgProto(outline.window.window), 0);
    EXPECT_EQ(OutlineItemCount(gOut), 2) << "the outline unchanged";
    EXPECT_EQ(orgMasterCount, 1) << "the placeholder counts";
    EXPECT_EQ(OrgInsert, 1);
    // ProtoChartToUse is a global, so it is put back to -1 for whatever runs next.
    ProtoChartToUse = -1;

    // A chart made from the outline names the outliner in its gather header.
    Handle texts, data;
    EXPECT_EQ(ChartIDToTXData(7, &texts, &data), 0) << "no such chart";
    Handle gather = NewListHandle(kListKindBS);
    DeleteHandle(outline.book.Book().gatherList);
    outline.book.Book().gatherList = gather;
    // The chart's entry is filed under its negated id, -7 for chart 7, and the GatherHeaderRec in
    // its first item names the source sheet. With the outliner's id there, the lookup gives the
    // outline itself as data and the sheet's content as texts.
    const int32_t sub = NewListItem(gather, 0, kListKindBS, -7);
    ASSERT_GT(sub, 0);
    GatherHeaderRec header{};
    header.sheetId = outline.Outliner()->id;
    ASSERT_EQ(SetListItem(gather, sub, 1, &header, int32_t(sizeof header)), noErr);
    EXPECT_EQ(ChartIDToTXData(7, &texts, &data), 1);
    EXPECT_EQ(data, gOut);
    EXPECT_EQ(texts, outline.Outliner()->content);
    Handle list = NewListHandle(kListKindBS);
    EXPECT_EQ(GetRangeListPtr(0, list, 4096), nullptr);
    EXPECT_EQ(GetRangeListPtr(5, list, 4096), nullptr);
    DisposeHandle(list);
    DeleteHandle(Handle(elements));
}

}  // namespace
