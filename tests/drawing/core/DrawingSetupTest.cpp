#include "drawing/core/DrawingSetup.h"

#include "document/windows/DocumentWindows.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/ByteOrder.h"

#include <gtest/gtest.h>

using test_support::NotebookFixture;
using test_support::WindowFixture;

namespace {

// A drawing window 300 pixels wide and 200 high whose document area is its top 150 rows.
class DrawingSetupTest : public ::testing::Test {
protected:
    void SetUp() override { window.State().activeRect = {0, 0, 150, 300}; }
    void TearDown() override { CleanupDrawing(); }
    WindowFixture window{ProcedureID(DrawWindClass), Rect{40, 40, 240, 340}};
    DocWindow w = window.window;
};

TEST_F(DrawingSetupTest, UpdateRectIsVisibleAreaWithinActiveRect)
{
    EXPECT_EQ(SetupDrawing(w, 0), 1);
    EXPECT_EQ(whatWindow, w);
    EXPECT_EQ(updateRect.bottom, 150);
    EXPECT_EQ(updateRect.right, 300);
    EXPECT_EQ(gUpdateRgn, nullptr);
    EXPECT_EQ(LUpdateRect.top, -1280);
    EXPECT_EQ(LUpdateRect.bottom, 150 * 256 + 1280);
    CleanupDrawing();
    window.State().flags = kWindowNoSlop;
    SetupDrawing(w, 0);
    EXPECT_EQ(LUpdateRect.top, 0);
}

TEST_F(DrawingSetupTest, InvalLRectAccumulatesAndInvalidatesTheVisiblePart)
{
    LargeRectRec r = {2560, 2560, 5120, 5120};   // 10..20 points
    InvalLRect(w, &r);
    WStateRec& s = window.State();
    EXPECT_EQ(s.invalPending, 1);
    EXPECT_TRUE(EqualLargeRect(&s.invalRect, &r));
    Rect marked = window.UpdateBounds();
    EXPECT_EQ(marked.top, 7);   // three points of slop
    EXPECT_EQ(marked.right, 23);
    window.Validate();
    LargeRectRec outside = {-100000, -100000, -90000, -90000};
    InvalLRect(w, &outside);
    EXPECT_FALSE(window.NeedsUpdate());
    EXPECT_EQ(LoadUnaligned<int32_t>(&s.invalRect.top), -100000);   // a packed field, read by value
    InvalXRect(0, &r);   // nothing for no window
    EXPECT_FALSE(window.NeedsUpdate());
}

// The current document's window is invalidated only while it shows the sheet the notebook remembers, or
// one of its kind.
TEST_F(DrawingSetupTest, TheCurrentDocumentsWindowFollowsTheRememberedSheet)
{
    NotebookFixture doc(window);
    window.State().drawingID = doc.AddDrawing(0);
    LargeRectRec r = {2560, 2560, 5120, 5120};
    struct Case { SheetRef remembered; bool invalidates; };
    const Case cases[] = {
        {{window.State().drawingID, kSheetDrawing}, true},
        {{99, kSheetDrawing}, true},                             // another page
        {{window.State().drawingID, kSheetBackground}, true},    // the same id
        {{99, kSheetBackground}, false},
        {kNoSheet, false},
    };
    for (const Case& c : cases) {
        window.Validate();
        window.State().invalPending = 0;
        doc.Book().chartState = c.remembered;
        InvalLRect(w, &r);
        EXPECT_EQ(window.NeedsUpdate(), c.invalidates) << c.remembered.id << "," << c.remembered.kind;
        EXPECT_EQ(window.State().invalPending, 1) << "the invalid rectangle accumulates anyway";
    }
}

}  // namespace
