// OutlineItemsTest.cpp - page items appended for new drawing pages, found by their page and deleted with
// their family.
#include "document/windows/outline/OutlineItems.h"

#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Item n starts at 26 + 22 * n, so item 1 starts at byte 48 and its page id, at 16 within the
// item, at byte 64.
constexpr Size kHeader = 26, kItem = 22;

int16_t Count(Handle outline)
{
    int16_t n;
    std::memcpy(&n, *outline + 24, 2);
    return n;
}
// T decides how many bytes are read, so it must match the stored field's width. The index is not
// checked against the count.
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
    // The cleared header already has a count of 0 at offset 24, so only the next id and the list's
    // id need writing. Both handles stay the caller's to dispose of.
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
    // Only the two plain drawings may get outline items; the background and the template must be
    // refused with 0.
    const int16_t page1 = book.AddDrawing(0), background = book.AddDrawing(kDrawRecBackground),
                  layout = book.AddDrawing(kDrawRecTemplate), page2 = book.AddDrawing(0);

    EXPECT_EQ(AppendNewOutlineItem(book.notebook, window.window, outline, 2, page1), 1);
    EXPECT_EQ(AppendNewOutlineItem(book.notebook, window.window, outline, 2, background), 0);
    EXPECT_EQ(AppendNewOutlineItem(book.notebook, window.window, outline, 2, layout), 0);
    EXPECT_EQ(AppendNewOutlineItem(book.notebook, window.window, outline, 2, 99), 0) << "no such drawing";
    EXPECT_EQ(AppendNewOutlineItem(book.notebook, window.window, nullptr, 2, page1), 0) << "no outline";
    EXPECT_EQ(AppendNewOutlineItem(book.notebook, window.window, outline, 2, page2), 1);
    ASSERT_EQ(Count(outline), 2);
    ASSERT_EQ(GetHandleSize(outline), kHeader + 2 * kItem);
    EXPECT_EQ(Field<int16_t>(outline, 0, 0), 1) << "item ids from the header";
    // Id 2 for the second page shows that the refused calls in between used up no ids.
    EXPECT_EQ(Field<int16_t>(outline, 1, 0), 2);
    EXPECT_EQ(Field<uint32_t>(outline, 1, 4), kOutlineItemPage | kOutlineItemDefaultText);
    EXPECT_GT(Field<int32_t>(outline, 0, 12), kOutlineItemMargin) << "the page's name is its text";
    EXPECT_EQ(Field<int32_t>(outline, 1, 8), Field<int32_t>(outline, 0, 12)) << "stacked under the first";
    EXPECT_EQ(Field<int16_t>(outline, 1, 16), page2);

    // Searches the page ids in place, starting at the first item's field and stepping one item
    // size at a time. The result is an item index, or -1 for a page without an item, such as the
    // template.
    EXPECT_EQ(GetAnIndex(*outline + kHeader + 16, kItem, Count(outline), page2), 1);
    EXPECT_EQ(GetAnIndex(*outline + kHeader + 16, kItem, Count(outline), layout), -1);

    // A bullet under the first page belongs to its family.
    SetHandleSize(outline, kHeader + 3 * kItem);
    // Opens slot 1 by copying the second page's item to slot 2. Slot 1 still holds the same bytes
    // and becomes the bullet once its level and id are overwritten; its flags and page id stay
    // those of the second page's item.
    std::memmove(*outline + kHeader + 2 * kItem, *outline + kHeader + kItem, kItem);
    const int8_t deeper = 1;
    std::memcpy(*outline + kHeader + kItem + 2, &deeper, 1);
    // Growing the handle does not change the stored count, so it is raised by hand to take in the
    // third item.
    const int16_t three = 3;
    std::memcpy(*outline + 24, &three, 2);
    // An id of its own, unlike the pages' 1 and 2, so that deleting the bullet's text cannot touch
    // the text of the page that stays.
    const int16_t bulletId = 9;
    std::memcpy(*outline + kHeader + kItem, &bulletId, 2);
    ASSERT_EQ(SetListItem(texts, 0, bulletId, "t", 1), noErr);

    // Takes item 0 and the deeper item after it, and stops at the next item of level 0: three
    // items become one and the handle shrinks from 92 bytes to 48.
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

// A packed text as stored: version byte, then 32-bit part sizes at 6, 10, 14, (18,) then the text part,
// each part filled with its own byte so a misplaced read shows.
std::vector<uint8_t> Packed(uint8_t version, const std::vector<int32_t>& parts, const std::string& text)
{
    // The longer prefix goes with a fourth part: version 3 needs four sizes in parts, which puts
    // the text size at 22, and older versions three, which puts it at 18.
    const size_t prefix = version >= 3 ? 128 : 120;
    std::vector<uint8_t> b(prefix, 0);
    b[0] = version;
    for (size_t k = 0; k < parts.size(); ++k)
        std::memcpy(b.data() + 6 + 4 * k, &parts[k], 4);
    // The stored size counts the closing space, which the reader is expected to leave out: an
    // empty text has size 1 and comes back with length 0.
    const int32_t textSize = int32_t(text.size() + 1);
    std::memcpy(b.data() + 6 + 4 * parts.size(), &textSize, 4);
    // A negative size adds no bytes; without the max it would turn into an enormous size_t.
    for (size_t k = 0; k < parts.size(); ++k)
        b.insert(b.end(), size_t(std::max(parts[k], 0)), uint8_t('0' + k));
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(' ');
    return b;
}

TEST(OutlineItems, JustGetTextReadsBothPackedFormsInPlace)
{
    Handle texts = NewListHandle(kListKindBS);
    Handle outline = NewOutline(texts);
    // Four sizes of this value add up to -4 in wrapping 32-bit arithmetic, which would place the
    // text at 128 - 4 = 124, inside the item. The sum has to be checked without wrapping for the
    // text to be refused.
    constexpr int32_t kHuge = 0x7FFFFFFF;
    // In the first case the parts add up to 182, so the text starts at 128 + 182 = 310; in the
    // third, at 120 + 74 = 194.
    struct Case {
        uint8_t version;
        std::vector<int32_t> parts;
        const char* stored;
        std::vector<std::pair<int, int32_t>> sizes;   // part sizes written over the true ones (offset, value)
        const char* text;                             // null: no text
    } const cases[] = {
        {3, {22, 24, 28, 108}, "Current form", {}, "Current form"},
        {3, {22, 0, 14, 0}, "", {}, ""},
        {2, {22, 24, 28}, "Old form", {}, "Old form"},
        {0, {0, 0, 0}, "Oldest", {}, "Oldest"},
        {3, {22, 24, 28, 0}, "x", {{10, -1}}, nullptr},                      // a negative part
        {3, {22, 24, 28, 0}, "x", {{14, 1 << 30}}, nullptr},                 // a part past the item
        {3, {22, 24, 28, 0}, "abc", {{22, 100}}, nullptr},                   // the text part past the item
        {3, {0, 0, 0, 0}, "x", {{6, kHuge}, {10, kHuge}, {14, kHuge}, {18, kHuge}}, nullptr},   // overflow
    };
    int16_t id = 1;
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Packed(c.version, c.parts, c.stored);
        // The bytes are laid out from the true sizes first, so a case with replaced sizes is wrong
        // in those fields alone.
        for (auto [at, value] : c.sizes)
            std::memcpy(bytes.data() + at, &value, 4);
        ASSERT_EQ(SetListItem(texts, 0, id, bytes.data(), int32_t(bytes.size())), noErr);
        const char* text = nullptr;
        // Starts at -1 so that the 0 expected for a refused item must have been written by the
        // call.
        int32_t length = -1;
        JustGetText(outline, id, &text, &length);
        if (c.text) {
            ASSERT_TRUE(text) << id;
            EXPECT_EQ(std::string(text, size_t(length)), c.text);
        } else {
            EXPECT_FALSE(text) << id;
            EXPECT_EQ(length, 0);
        }
        ++id;
    }
    // Starts non-null, so the call has to clear the pointer itself for an id of 0, a negative id
    // or one that is not in the list.
    const char* text = "";
    int32_t length = -1;
    for (int16_t missing : {int16_t(0), int16_t(-3), int16_t(77)}) {
        JustGetText(outline, missing, &text, &length);
        EXPECT_FALSE(text) << missing;
        EXPECT_EQ(length, 0);
    }
    // A short item cannot hold the header.
    ASSERT_EQ(SetListItem(texts, 0, 90, "\x03" "abc", 4), noErr);
    JustGetText(outline, 90, &text, &length);
    EXPECT_FALSE(text);
    DisposeHandle(outline);
    DisposeHandle(texts);
}

}  // namespace

namespace {

TEST(OutlineItems, SheetIDToOutlineDataFindsTheOutlinerAndNothingElse)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    const int16_t index = GetOutlinerIndex(book.notebook);
    // The index is used to reach into the notebook's sheets below, so the test cannot go on
    // without an outliner.
    ASSERT_GE(index, 0);
    Handle texts, outline;
    ASSERT_EQ(SheetIDToOutlineData(book.notebook, book.Sheet(index).id, &texts, &outline), 1);
    // The outliner sheet's content is its text list; the outline is a separate handle, and both
    // must be the notebook's own handles.
    EXPECT_EQ(texts, book.Sheet(index).content);
    EXPECT_EQ(outline, GetOutlineHandleV2(book.notebook, index));
    // An existing sheet that is not the outliner, then two ids of no sheet. Both handles still
    // hold the values of the successful call, so the null checks prove that a failing call clears
    // them.
    for (int16_t id : {book.Sheet(0).id, int16_t(-1), int16_t(999)}) {
        EXPECT_EQ(SheetIDToOutlineData(book.notebook, id, &texts, &outline), 0) << id;
        EXPECT_FALSE(texts) << id;
        EXPECT_FALSE(outline) << id;
    }
}

}  // namespace
