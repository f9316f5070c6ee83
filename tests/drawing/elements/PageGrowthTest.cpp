// PageGrowthTest.cpp - the page grid of a drawing window grown to hold a rectangle.
#include "drawing/elements/PageGrowth.h"

#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <vector>

using test_support::NotebookFixture;
using test_support::WindowFixture;

namespace {

constexpr int32_t kPageWidth = 612 * 256, kPageHeight = 792 * 256;

// A class procedure is a plain function with no access to the fixture, so the messages it gets are
// collected in a global that each test starts empty.
std::vector<int16_t> gSeen;

int16_t RecordingClass(int16_t message, DocWindow, void*)
{
    gSeen.push_back(message);
    return 1;
}

class PageGrowthTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.Book().pageSetup.pageWidth = kPageWidth;
        book.Book().pageSetup.pageHeight = kPageHeight;
        SetPageData(w.window, 2, 1);
        w.State().viewRect = {0, 0, 200, 300};
        // Clears the pending update, so that a later NeedsUpdate can come just from growing the
        // pages.
        w.Validate();
        gSeen.clear();
    }
    // A rectangle from the origin to (bottom, right) in pages.
    int32_t Grow(double downPages, double acrossPages)
    {
        // The rectangle is built from the constants, not from the window's page size, so it stays
        // as large when a test sets that size to zero.
        const LargeRectRec r = {0, 0, int32_t(downPages * kPageHeight), int32_t(acrossPages * kPageWidth)};
        return AutoExpandPages(w.window, &r);
    }

    WindowFixture w{ProcedureID(RecordingClass)};
    NotebookFixture book{w};
};

TEST_F(PageGrowthTest, PagesGrowToHoldTheRectangleUpToTen)
{
    struct Case {
        double down, across;
        int16_t wantDown, wantAcross;
        const char* why;
    };
    const Case cases[] = {
        {0.5, 2.5, 1, 3, "one more page across"},
        {1.5, 1.0, 2, 2, "one more page down, the pages across stay"},
        {0.5, 25, 1, 10, "25 pages wide on 2 gives 10"},
        {0.5, 9.5, 1, 10, "exactly 10"},
    };
    // Needed pages are rounded up, held at ten and never below the present count: 2.5 across gives
    // 3, 25 gives 10, and 1.0 across keeps the 2 there are.
    for (const Case& c : cases) {
        SetPageData(w.window, 2, 1);
        gSeen.clear();
        w.Validate();
        EXPECT_EQ(Grow(c.down, c.across), 1) << c.why;
        EXPECT_EQ(+w.State().pagesDown, c.wantDown) << c.why;
        EXPECT_EQ(+w.State().pagesAcross, c.wantAcross) << c.why;
        // One message per growth, even when the rectangle calls for many new pages.
        EXPECT_EQ(gSeen, std::vector<int16_t>{kMsgSizeStructure}) << c.why;
        EXPECT_TRUE(w.NeedsUpdate()) << c.why;
    }
}

TEST_F(PageGrowthTest, ARectangleInsideSendsNothing)
{
    EXPECT_EQ(Grow(1.0, 2.0), 0) << "the edges of the document are inside";
    EXPECT_EQ(Grow(0.2, 1.5), 0);
    EXPECT_TRUE(gSeen.empty());
    EXPECT_FALSE(w.NeedsUpdate());
    EXPECT_EQ(+w.State().pagesAcross, 2);
}

TEST_F(PageGrowthTest, APageSizeOfZeroKeepsItsCount)
{
    // A rectangle beyond the document whose needed pages come only from the direction with a page size:
    // the other direction keeps the pages it has instead of dividing by zero.
    w.State().pageHeight = 0;
    // Across, 3.5 pages need 4. Down, the rectangle is 3 pages deep, but with no page height the
    // count stays 1.
    EXPECT_EQ(Grow(3.0, 3.5), 1);
    EXPECT_EQ(+w.State().pagesAcross, 4);
    EXPECT_EQ(+w.State().pagesDown, 1);

    // Back to 2 by 1, since the growth above left 4 across and 3.0 would fit inside that anyway.
    SetPageData(w.window, 2, 1);
    w.State().pageWidth = 0;
    w.State().pageHeight = 0;
    gSeen.clear();
    EXPECT_EQ(Grow(3.0, 3.0), 0) << "no page size at all: nothing to grow";
    EXPECT_TRUE(gSeen.empty());
}

}  // namespace
