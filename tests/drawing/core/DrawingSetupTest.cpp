#include "drawing/core/DrawingSetup.h"

#include "tests/drawing/core/DrawingTestSupport.h"

#include <gtest/gtest.h>

using namespace drawing_test;

namespace {

class DrawingSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = MakeWindow(21);
        Rect bounds = {0, 0, 200, 300};
        ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
        Ports()[w] = world;
        WStateRec& s = **GetWindowState(w);
        s.activeRect = {0, 0, 150, 300};
    }
    void TearDown() override
    {
        CleanupDrawing();
        DisposeGWorld(world);
        DropWindows();
    }
    DocWindow w = 0;
    GWorldPtr world = nullptr;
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
    (*GetWindowState(w))->creationFlags = kWindowNoSlop;
    SetupDrawing(w, 0);
    EXPECT_EQ(LUpdateRect.top, 0);
}

TEST_F(DrawingSetupTest, InvalLRectAccumulatesAndInvalidatesTheVisiblePart)
{
    LargeRectRec r = {2560, 2560, 5120, 5120};   // 10..20 points
    InvalLRect(w, &r);
    WStateRec& s = **GetWindowState(w);
    EXPECT_EQ(s.invalidValid, 1);
    EXPECT_TRUE(EqualLargeRect(&s.invalidRect, &r));
    ASSERT_EQ(Invalidated().size(), 1u);
    EXPECT_EQ(Invalidated()[0].top, 7);   // three points of slop
    EXPECT_EQ(Invalidated()[0].right, 23);
    LargeRectRec outside = {-100000, -100000, -90000, -90000};
    InvalLRect(w, &outside);
    EXPECT_EQ(Invalidated().size(), 1u);
    EXPECT_EQ(s.invalidRect.top, -100000);
    InvalXRect(0, &r);   // nothing for no window
    EXPECT_EQ(Invalidated().size(), 1u);
}

}  // namespace
