// DocumentStateTest.cpp - the changed state of the current document, and narrowing a cell rectangle to the
// cells a store holds.
#include "document/notebook/DocumentState.h"

#include "core/CellBlock.h"
#include "document/notebook/CellCommands.h"
#include "framework/WindowState.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using test_support::NotebookFixture;
using test_support::WindowFixture;

namespace {

// One call has to keep three things in step: what CheckIfDirty answers, bit 0 of the document's
// registry entry and the window's modified mark.
TEST(DocumentState, SetDirtyMarksTheRegistryEntryAndTheThumbnails)
{
    WindowFixture window;
    NotebookFixture doc(window);
    EXPECT_FALSE(CheckIfDirty());
    SetDirty(1);
    EXPECT_TRUE(CheckIfDirty());
    EXPECT_EQ((*GlobalDocList)->entries[doc.docIndex].flags & 0x1, 0x1);
    EXPECT_TRUE(IsWindowModified(window.window));
    // Cleared by hand so that the 1 found below can come only from SetDirty(0).
    window.State().thumbnailsStale = 0;
    SetDirty(0);
    EXPECT_FALSE(CheckIfDirty());
    EXPECT_FALSE(IsWindowModified(window.window));
    EXPECT_EQ(window.State().thumbnailsStale, 1) << "marked stale whatever the flag";

    // The entry's bit is already clear at this point, so a SetDirty that still reached the
    // document would show as a set bit.
    global_NoteBook = 0;   // no current document window: nothing
    SetDirty(1);
    EXPECT_FALSE(CheckIfDirty());
    EXPECT_EQ((*GlobalDocList)->entries[doc.docIndex].flags & 0x1, 0);
}

// Each test gets its own empty store, disposed of with the fixture.
struct ClipCellRectTest : ::testing::Test {
    Handle cells = CellNewHandle();
    ~ClipCellRectTest() override { DisposeHandle(cells); }
    void Put(int16_t row, int16_t column, uint8_t flags)
    {
        // The record starts zeroed, so a number cell put here holds 0. It still counts as a value,
        // because the flags decide and not the number.
        CellValueRec value{};
        value.flags = flags;
        if (flags & kCellText)
            std::strcpy(value.text, "x");
        ASSERT_EQ(CellSet(cells, &value, row, column), noErr);
    }
};

TEST_F(ClipCellRectTest, TheRectangleEndsAtTheLastCellHoldingAValue)
{
    ASSERT_EQ(CellSetSize(cells, 20, 10), noErr);   // the store reaches row 20, column 10
    Put(3, 2, kCellNumber);
    Put(5, 1, kCellText);
    Put(12, 8, kCellFormatted);   // a format alone is no value
    struct Case { CellRect in; bool found; CellRect out; const char* why; };
    // In the first case the bottom comes from the text at (5, 1) and the right from the number at
    // (3, 2). Starting at row 4 leaves the number out, so the right edge falls back to 1. Without
    // a value the answer is false, yet the rectangle is still cut to the store.
    const Case cases[] = {
        {{0, 0, 31999, 255}, true, {0, 0, 5, 2}, "a whole-sheet rectangle"},
        {{4, 0, 100, 100}, true, {4, 0, 5, 1}, "below the number"},
        {{0, 3, 31999, 255}, false, {0, 3, 20, 10}, "right of every value: cut to the store only"},
        {{6, 0, 8, 4}, false, {6, 0, 8, 4}, "inside the store, nothing in it"},
    };
    for (const Case& c : cases) {
        // The rectangle is narrowed in place, so a copy is passed and the case stays as written.
        CellRect r = c.in;
        EXPECT_EQ(ClipCellRect(cells, &r), c.found) << c.why;
        EXPECT_EQ(r.top, c.out.top) << c.why;
        EXPECT_EQ(r.left, c.out.left) << c.why;
        EXPECT_EQ(r.bottom, c.out.bottom) << c.why;
        EXPECT_EQ(r.right, c.out.right) << c.why;
    }
    CellRect r = {0, 0, 5, 5};
    EXPECT_FALSE(ClipCellRect(nullptr, &r));
}

}  // namespace
