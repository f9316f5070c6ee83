// OutlineItemsTest.cpp - page items appended for new drawing pages, found by their page and deleted with
// their family.
#include "document/windows/OutlineItems.h"

#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// An outline is one block: a 26-byte header, with the text list's id at 18, the next item id at 22
// and the count at 24, then 22 bytes for each item. Two items take 26 + 44 = 70 bytes.
constexpr Size kHeader = 26, kItem = 22;

int16_t Count(Handle outline)
{
    int16_t n;
    std::memcpy(&n, *outline + 24, 2);
    return n;
}
// Copies the bytes out because fields need not be aligned: the flags of item 0 lie at 26 + 4 = 30.
// T must have the width of the stored field, and item is not checked against the count.
template <typename T>
T Field(Handle outline, int16_t item, Size at)
{
    T v;
    std::memcpy(&v, *outline + kHeader + kItem * item + at, sizeof v);
    return v;
}

// An empty outline of a new outliner: next item id 1, the given text list.
Handle NewOutline(Handle texts)
{
    // The cleared block gives a count of 0. The outline stores the list's id and not its handle,
    // so the caller disposes of both.
    Handle outline = NewHandleClear(kHeader);
    const int16_t next = 1;
    std::memcpy(*outline + 22, &next, 2);
    const uint32_t id = texts.Id();
    std::memcpy(*outline + 18, &id, 4);
    return outline;
}

TEST(OutlineItems, NewPagesAppendPageItemsThatCanBeFoundAndDeleted)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    Handle texts = NewListHandle(kListKindBS);
    Handle outline = NewOutline(texts);
    const int16_t page1 = book.AddDrawing(0), background = book.AddDrawing(kDrawRecBackground),
                  layout = book.AddDrawing(kDrawRecTemplate), page2 = book.AddDrawing(0);

    // The refused calls stand between the two accepted ones, so the ids 1 and 2 checked below also
    // show that a refusal uses up no id.
    EXPECT_EQ(AppendNewOutlineItem(book.notebook, window.window, outline, 2, page1), 1);
    EXPECT_EQ(AppendNewOutlineItem(book.notebook, window.window, outline, 2, background), 0);
    EXPECT_EQ(AppendNewOutlineItem(book.notebook, window.window, outline, 2, layout), 0);
    EXPECT_EQ(AppendNewOutlineItem(book.notebook, window.window, outline, 2, 99), 0) << "no such drawing";
    EXPECT_EQ(AppendNewOutlineItem(book.notebook, window.window, nullptr, 2, page1), 0) << "no outline";
    EXPECT_EQ(AppendNewOutlineItem(book.notebook, window.window, outline, 2, page2), 1);
    ASSERT_EQ(Count(outline), 2);
    ASSERT_EQ(GetHandleSize(outline), kHeader + 2 * kItem);
    EXPECT_EQ(Field<int16_t>(outline, 0, 0), 1) << "item ids from the header";
    EXPECT_EQ(Field<int16_t>(outline, 1, 0), 2);
    EXPECT_EQ(Field<uint32_t>(outline, 1, 4), kOutlineItemPage | kOutlineItemDefaultText);
    EXPECT_EQ(Field<int32_t>(outline, 1, 8), kOutlineItemMargin) << "stacked under the first";
    EXPECT_EQ(Field<int16_t>(outline, 1, 16), page2);

    // The search starts at the page id of item 0 and steps one item at a time, so the result is an
    // item index. A page without an item gives -1.
    EXPECT_EQ(GetAnIndex(*outline + kHeader + 16, kItem, Count(outline), page2), 1);
    EXPECT_EQ(GetAnIndex(*outline + kHeader + 16, kItem, Count(outline), layout), -1);

    // A bullet under the first page belongs to its family.
    SetHandleSize(outline, kHeader + 3 * kItem);
    // Moves a copy of the second page's item to slot 2, which exists only after the resize. The
    // original in slot 1 is then made into the bullet by giving it level 1 and id 9, and the count
    // is raised by hand.
    std::memmove(*outline + kHeader + 2 * kItem, *outline + kHeader + kItem, kItem);
    const int8_t deeper = 1;
    std::memcpy(*outline + kHeader + kItem + 2, &deeper, 1);
    const int16_t three = 3;
    std::memcpy(*outline + 24, &three, 2);
    const int16_t bulletId = 9;
    std::memcpy(*outline + kHeader + kItem, &bulletId, 2);
    ASSERT_EQ(SetListItem(texts, 0, bulletId, "t", 1), noErr);

    // Deleting item 0 takes the deeper item after it as well and stops at the next page item, so
    // three items become one and the block shrinks to 48 bytes.
    EXPECT_EQ(DeleteBranch(window.window, outline, 0, 0), 1);
    ASSERT_EQ(Count(outline), 1);
    EXPECT_EQ(GetHandleSize(outline), kHeader + kItem);
    EXPECT_EQ(Field<int16_t>(outline, 0, 16), page2) << "the second page stays";
    EXPECT_EQ(Field<int32_t>(outline, 0, 8), 0) << "and moves to the top";
    EXPECT_EQ(GetItemOffset(texts, 0, bulletId), 0) << "the family's texts are gone";
    EXPECT_EQ(DeleteBranch(window.window, outline, 5, 0), 1) << "an index outside the outline: nothing";
    EXPECT_EQ(Count(outline), 1);
    DisposeHandle(outline);
    DisposeHandle(texts);
}

}  // namespace
