// SorterTrackingTest.cpp - dragging a slide's outline in the sorter's list view with the mouse: the offset a
// vertical drag answers, the band of rows it covers, and the row a drop lands on.
#include "document/slides/SorterTracking.h"

#include "document/slides/SlideManagement.h"
#include "document/slides/Slides.h"
#include "drawing/core/DrawingSetup.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/GestureScript.h"
#include "toolbox/events/CarbonEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test_support::DataDocumentFixture;

constexpr int32_t kRow = 16 * 256;   // 16-point rows

// Five list rows in the document's window; the sorter record is the test's own.
class SorterTracking : public ::testing::Test {
protected:
    DataDocumentFixture doc;
    Handle sorter;

    void SetUp() override
    {
        sorter = NewHandleClear(Size(sizeof(SorterRec)));
        gSorterList = sorter;
        reinterpret_cast<SorterRec*>(*sorter)->listStyle.rowHeight = kRow;
        for (int16_t i = 0; i < 5; ++i)
            ASSERT_EQ(AddSlide(doc.window, int16_t(i + 1)), i);
        UpdateSorterBounds();
        SetSorterGlobals(doc.window);
        allowCursorChange = 1;
        allowScroll = 0;
        selectOrder = 2;
    }
    void TearDown() override
    {
        DisposeHandle(sorter);
        gSorterList = nullptr;
        selectOrder = 1;
    }
    // The local point of (v, h) in LCS.
    Point Local(int32_t v, int32_t h) const
    {
        Point p{};
        LargeToLocal(doc.window, v, h, &p);
        return p;
    }
    // A press at from, the mouse moved to to and released, the press taken as the click.
    void Gesture(Point from, Point to)
    {
        test_support::PostLocalGesture(doc.window, {from, to}, 6);
        const EventTypeSpec press{kEventClassMouse, kEventMouseDown};
        EventRef event = nullptr;
        ASSERT_EQ(ReceiveNextEvent(1, &press, kEventDurationNoWait, true, &event), noErr);
        ReleaseEvent(event);
        gSorterList = sorter;   // the document's activation made its own sorter current
    }
};

TEST_F(SorterTracking, AVerticalDragAnswersTheDistanceAndTheBandOfRowsItCrossed)
{
    const LargePointRec click = {3 * kRow + kRow / 2, 40 * 256};
    const Point from = Local(click.v, click.h);
    const int16_t twoRows = int16_t(Local(kRow * 2, 0).v - Local(0, 0).v);
    Gesture(from, Point{int16_t(from.v - twoRows), int16_t(from.h + 30)});
    const Point offset = DragSorterList(doc.window, 3, click, SpecialDragGrayRgn, kDragVertical, GetUpdateItems, nullptr);
    EXPECT_EQ(offset.v, -twoRows);
    EXPECT_EQ(offset.h, 0) << "a vertical drag has no horizontal part";
    // The band from the drop to the start, widened to whole rows 1 to 3.
    EXPECT_EQ(LUpdateRect.top, kRow + 1);
    EXPECT_EQ(LUpdateRect.bottom, 4 * kRow - 1);

    int16_t target = 3;
    EXPECT_EQ(NearestItem(click.v - 2 * kRow, click.h, 0, 0, &target), 1);
    EXPECT_EQ(target, 1);
    EXPECT_EQ(NearestItem(click.v - 2 * kRow, click.h, 0, 0, &target), 0) << "already the target";
}

TEST_F(SorterTracking, AReleaseWithoutMovingDragsNothingAndADropBelowTheRowsTakesTheLast)
{
    const LargePointRec click = {kRow / 2, 40 * 256};
    const Point from = Local(click.v, click.h);
    Gesture(from, Point{int16_t(from.v + 1), from.h});   // within the dead zone
    const Point offset = DragSorterList(doc.window, 0, click, SpecialDragGrayRgn, kDragVertical, GetUpdateItems, nullptr);
    EXPECT_EQ(offset.v, 0);
    EXPECT_EQ(offset.h, 0);

    LUpdateRect = LargeRectRec{kRow + 1, 0, 5 * kRow - 1, 0};
    int16_t target = 1;
    EXPECT_EQ(NearestItem(9 * kRow, 10, 0, 0, &target), 1);
    EXPECT_EQ(target, 4) << "below the last row: the last row";
    int16_t first = 0, last = 0;
    const LargeRectRec beyond = {6 * kRow, 0, 7 * kRow, 0};
    GetUpdateItems(&beyond, &first, &last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

TEST_F(SorterTracking, APressHeldStillEndsTheDragAfter20TicksOr40WhileSlidesAreSelected)
{
    // The mouse held within 2 pixels of the press for `held` polls (a tick each), then moved two rows down.
    struct Case {
        int16_t selectOrder;
        int held;
        bool dragged;
    } const cases[] = {{1, 10, true}, {1, 32, false}, {2, 32, true}, {2, 64, false}};
    const LargePointRec click = {kRow / 2, 40 * 256};
    const Point from = Local(click.v, click.h);
    const int16_t twoRows = int16_t(Local(kRow * 2, 0).v - Local(0, 0).v);
    for (const Case& c : cases) {
        selectOrder = c.selectOrder;
        std::vector<Point> path = {from};
        path.insert(path.end(), size_t(c.held), Point{int16_t(from.v + 1), int16_t(from.h + 1)});
        path.insert(path.end(), 8, Point{int16_t(from.v + twoRows), from.h});
        test_support::PostLocalGesture(doc.window, path, 1);
        const EventTypeSpec press{kEventClassMouse, kEventMouseDown};
        EventRef event = nullptr;
        ASSERT_EQ(ReceiveNextEvent(1, &press, kEventDurationNoWait, true, &event), noErr);
        ReleaseEvent(event);
        gSorterList = sorter;
        const Point offset = DragSorterList(doc.window, 0, click, SpecialDragGrayRgn, kDragVertical, GetUpdateItems, nullptr);
        EXPECT_EQ(offset.v, c.dragged ? twoRows : 0) << "select order " << c.selectOrder << ", held " << c.held;
        HeadlessResetInput();
    }
}

}  // namespace
