// DrawingPagesTest.cpp - new drawing pages, backgrounds and layouts: their records, titles, counters and
// zoom, and the chart target.
#include "document/windows/DrawingPages.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What one new page should look like. The scale holds two 16-bit halves, so drawings open at 3:2
// and backgrounds and layouts at 1:1.
struct PageCase {
    int16_t kind;
    uint16_t recordFlags;
    const char* title;
    int32_t scale;
};
// The order matters, as all cases go into one notebook. The last drawing comes after a background
// and a layout and must still be "Page 2": each kind counts its own titles, where a shared counter
// would give 4.
constexpr PageCase kPages[] = {
    {kPageKindDrawing, 0, "Page 1", 3 << 16 | 2},
    {kPageKindBackground, kDrawRecBackground, "Background 1", 0x00010001},
    {kPageKindLayout, kDrawRecTemplate, "Layout 1", 0x00010001},
    {kPageKindDrawing, 0, "Page 2", 3 << 16 | 2},
};

TEST(MakeNewDrawingWindow, EntersAPageOfEachKind)
{
    const int16_t resources = OpenApplicationResFile();
    ASSERT_GT(resources, 0);
    ASSERT_EQ(InitWindowStorage(), 1);
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    int16_t index = 0;
    for (const PageCase& c : kPages) {
        ASSERT_EQ(MakeNewDrawingWindow(book.notebook, 0, c.kind), 1) << c.title;
        ASSERT_EQ(book.Book().drawingCount, index + 1);
        // Copied by value, so the checks do not depend on where the notebook keeps its records.
        const DrawRec rec = *NotebookDrawingAt(book.notebook, index);
        EXPECT_EQ(rec.flags, c.recordFlags) << c.title;
        EXPECT_EQ(rec.id, book.Book().lastDrawingId) << c.title;
        EXPECT_EQ(book.Book().lastDrawingMade.id, rec.id) << c.title << ": the target of new charts";
        EXPECT_EQ(book.Book().lastDrawingMade.kind, kSheetDrawing);
        // The name is a Pascal string: "Page 1" has 6 in its first byte and the characters after
        // it.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.name + 1), rec.name[0]), c.title);
        WStateHandle state(rec.windowState);
        ASSERT_TRUE(GetWindowState(window.window)) << "the document window keeps its own state";
        ASSERT_TRUE(IsElementTable(rec.elements)) << c.title;
        // Record and state must hold the same table and draw info handles, not copies, so that a
        // change made through one is seen through the other.
        EXPECT_EQ((**state).classData, rec.elements);
        EXPECT_EQ((**state).otherInfo, rec.drawInfo);
        EXPECT_EQ((**state).drawingID, rec.id);
        EXPECT_EQ((**state).scale, c.scale) << c.title;
        ++index;
    }
    // The page windows lent their states and went; the shared drawing-page window goes with the test.
    if (gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
        DisposeWindow(gSharedDrawingWindow);
    // The global outlives this test; left set, it would name a disposed window.
    gSharedDrawingWindow = 0;
    CloseResFile(resources);
    // Deleting moves the remaining records down, so the first is taken until none is left.
    while (book.Book().drawingCount > 0)
        DeleteDrawingSheetID(book.notebook, NotebookDrawingAt(book.notebook, 0)->id);
}

TEST(MakeNewDrawingWindow, RefusesAnUnknownKindOrNotebook)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    EXPECT_EQ(MakeNewDrawingWindow(book.notebook, 0, 3), 0);
    EXPECT_EQ(MakeNewDrawingWindow(nullptr, 0, 0), 0);
    // A refused call must leave no half-made record behind.
    EXPECT_EQ(book.Book().drawingCount, 0);
}

}  // namespace
