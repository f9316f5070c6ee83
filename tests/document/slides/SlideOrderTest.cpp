// SlideOrderTest.cpp - a new document's drawing list put into the order of its outline: the background
// first, drawings without page items next in their former order, the pages last in outline order; page items
// without a page get one; nothing moves without an outline.
#include "document/slides/SlideOrder.h"

#include "document/notebook/SheetMenus.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "tests/support/DataDocumentFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

constexpr Size kHeader = 26, kItem = 22, kCountAt = 24, kPageIdAt = 16;

struct SlideOrder : ::testing::Test {
    DataDocumentFixture doc;

    // The drawing ids in record order.
    std::vector<int16_t> Drawings() const
    {
        std::vector<int16_t> ids;
        for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(doc.Notebook(), i); ++i)
            ids.push_back(d->id);
        return ids;
    }
    int16_t NewPage()
    {
        EXPECT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        return NotebookHeader(doc.Notebook())->lastDrawingId;
    }
    static int16_t Count()
    {
        int16_t n;
        std::memcpy(&n, *gOut + kCountAt, 2);
        return n;
    }
    static int16_t PageOf(int16_t item)
    {
        int16_t id;
        std::memcpy(&id, *gOut + kHeader + kItem * item + kPageIdAt, 2);
        return id;
    }
    // Puts the outline's items in the order of the indexes given (a permutation of them all).
    static void Reorder(std::vector<int16_t> order)
    {
        std::vector<char> items(size_t(kItem) * order.size());
        for (size_t i = 0; i < order.size(); ++i)
            std::memcpy(items.data() + kItem * i, *gOut + kHeader + kItem * order[i], kItem);
        std::memcpy(*gOut + kHeader, items.data(), items.size());
    }
    // Appends a copy of item `like` with its page id set to page (and its level, when given).
    static void AppendItem(int16_t like, int16_t page, int8_t level = 0)
    {
        const int16_t n = Count();
        SetHandleSize(gOut, kHeader + kItem * (n + 1));
        std::memcpy(*gOut + kHeader + kItem * n, *gOut + kHeader + kItem * like, kItem);
        std::memcpy(*gOut + kHeader + kItem * n + kPageIdAt, &page, 2);
        std::memcpy(*gOut + kHeader + kItem * n + 2, &level, 1);
        const int16_t count = int16_t(n + 1);
        std::memcpy(*gOut + kCountAt, &count, 2);
    }
};

TEST_F(SlideOrder, TheDrawingListFollowsTheOutlineWithTheBackgroundFirst)
{
    Handle notebook = doc.Notebook();
    ASSERT_TRUE(gOut);
    const int16_t background = NotebookHeader(notebook)->backgroundId;
    ASSERT_GT(background, 0);
    const int16_t a = NewPage(), b = NewPage(), c = NewPage();
    ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
    const int16_t layout = NotebookHeader(notebook)->lastDrawingId;
    ASSERT_EQ(Count(), 3);
    // The background at the end of the list, the outline read C, A, B.
    DrawRec* first = NotebookDrawingAt(notebook, 0);
    ASSERT_EQ(first->id, background);
    const DrawRec saved = *first;
    const int16_t n = int16_t(Drawings().size());
    std::memmove(first, first + 1, sizeof(DrawRec) * size_t(n - 1));
    *NotebookDrawingAt(notebook, int16_t(n - 1)) = saved;
    SetIndexTable(notebook);
    ASSERT_EQ(Drawings(), (std::vector<int16_t>{a, b, c, layout, background}));
    Reorder({2, 0, 1});
    // A bullet under C, and an item naming no drawing: both leave the list alone.
    AppendItem(0, 0, 1);
    std::memset(*gOut + kHeader + kItem * 3 + 4, 0, 4);   // no kind: not a page item
    AppendItem(0, 99);

    EXPECT_EQ(SortOutlines(), 1);
    EXPECT_EQ(Drawings(), (std::vector<int16_t>{background, layout, c, a, b}));
    EXPECT_EQ(PageOf(0), c);
    EXPECT_EQ(PageOf(3), 0) << "the bullet is not given a page";
    EXPECT_EQ(PageOf(4), 99);
    // The id table follows the records.
    for (int16_t id : {background, layout, a, b, c}) {
        DrawRec* found = nullptr;
        ASSERT_TRUE(IDtoPDrawHandle(notebook, id, &found));
        EXPECT_EQ(found->id, id);
    }
    // Sorting again changes nothing.
    EXPECT_EQ(SortOutlines(), 1);
    EXPECT_EQ(Drawings(), (std::vector<int16_t>{background, layout, c, a, b}));
}

TEST_F(SlideOrder, APageItemWithoutAPageGetsANewEmptyPage)
{
    Handle notebook = doc.Notebook();
    const int16_t a = NewPage();
    AppendItem(0, 0);   // a page item, at the end, without a page
    const int16_t pages = NotebookHeader(notebook)->pageCounter;
    ASSERT_EQ(UpdateDrawingList(notebook), 1);
    const int16_t made = PageOf(1);
    EXPECT_EQ(made, NotebookHeader(notebook)->lastDrawingId);
    EXPECT_NE(made, a);
    EXPECT_EQ(NotebookHeader(notebook)->pageCounter, pages + 1);
    DrawRec* page = nullptr;
    ASSERT_TRUE(IDtoPDrawHandle(notebook, made, &page));
    EXPECT_EQ(page->flags & (kDrawRecBackground | kDrawRecTemplate), 0);
    EXPECT_TRUE(page->flags & kDrawRecNotInstalled) << "shown later, when it gets its window";
    EXPECT_EQ(page->order, 2);
    ASSERT_TRUE(IDtoPDrawHandle(notebook, a, &page));
    EXPECT_EQ(page->order, 1);
    ASSERT_TRUE(IDtoPDrawHandle(notebook, NotebookHeader(notebook)->backgroundId, &page));
    EXPECT_EQ(page->order, -5001);
    // The new page is found by the next pass: no second page is made.
    ASSERT_EQ(UpdateDrawingList(notebook), 1);
    EXPECT_EQ(PageOf(1), made);
    EXPECT_EQ(NotebookHeader(notebook)->pageCounter, pages + 1);
}

TEST_F(SlideOrder, WithoutAnOutlineNothingMoves)
{
    Handle notebook = doc.Notebook();
    NewPage();
    NewPage();
    Reorder({1, 0});
    const std::vector<int16_t> before = Drawings();
    const Handle outline = gOut;
    gOut = nullptr;
    EXPECT_EQ(UpdateDrawingList(notebook), 0);
    EXPECT_EQ(SortOutlines(), 0);
    EXPECT_EQ(Drawings(), before);
    gOut = outline;
}

}   // namespace
