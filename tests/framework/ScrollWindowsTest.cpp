// ScrollWindowsTest.cpp - the scrolling window class on a plain document: its two bars and the view laid
// out inside them, line and page steps at different scales with the origin snapped to the quantum, the bars
// set from the origin, and a document smaller than its view.
#include "framework/ScrollWindows.h"

#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/DisplayInput.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int32_t kLine = 5120;   // 20 points

struct ScrollWindows : ::testing::Test {
    DocWindow window = 0;

    void Make(int32_t docHeight, int32_t docWidth)
    {
        HeadlessResetScreens();
        WindowCreationRec rec{};
        rec.kind = kWindowKindPlain;
        rec.flags = kWindowNoButtonStrip;
        rec.docHeight = docHeight;
        rec.docWidth = docWidth;
        ASSERT_EQ(ScrollWindClass(kMsgNew, 0, &rec), 1);
        window = rec.window;
        SizeWindow(window, 300, 200, false);
        ScrollWindClass(kMsgSizeStructure, window, nullptr);
    }
    ~ScrollWindows() override
    {
        if (window)
            ScrollWindClass(kMsgClose, window, nullptr);
    }
    WStateRec& State() const { return **GetWindowState(window); }
    void Scroll(int16_t direction)
    {
        ScrollRec r = {window, Point{0, 0}, direction, 0};
        ScrollWindClass(kMsgScroll, window, &r);
    }
};

TEST_F(ScrollWindows, TheBarsHoldTheRightAndBottomEdgesAndTheViewLiesInside)
{
    Make(100000 * 256, 100000 * 256);
    ControlRef v = FindScrollBar(window, kVScrollBarRef);
    ControlRef h = FindScrollBar(window, kHScrollBarRef);
    ASSERT_TRUE(v && h);
    Rect bv{}, bh{}, port{};
    GetControlBounds(v, &bv);
    GetControlBounds(h, &bh);
    GetWindowPortBounds(window, &port);
    EXPECT_EQ(bv.left, port.right - 15);
    EXPECT_EQ(bv.right - bv.left, 16);
    EXPECT_EQ(bh.top, port.bottom - 15);
    EXPECT_EQ(State().viewRect.right, port.right - 15);
    EXPECT_EQ(State().viewRect.bottom, port.bottom - 15);
    EXPECT_EQ(GetControl32BitMaximum(v), 19998);
}

TEST_F(ScrollWindows, LineAndPageStepsSnapToTheQuantumOfTheScale)
{
    struct Case {
        int16_t num, den;
        int16_t direction;
        int32_t origin;   // after one step from 0 (page steps: the view less one line, snapped)
    };
    Make(100000 * 256, 100000 * 256);
    const int32_t viewV = (State().activeRect.bottom - State().activeRect.top) * 256;
    const Case cases[] = {
        {1, 1, kScrollDown, kLine},
        {1, 1, kScrollRight, kLine},
        {1, 1, kScrollPageDown, (viewV - kLine) / 1024 * 1024},
        {2, 3, kScrollDown, kLine * 3 / 2 / 768 * 768},   // one line is 20 screen points at any zoom
    };
    for (const Case& c : cases) {
        State().scaleNum = c.num;
        State().scaleDen = c.den;
        State().originV = State().originH = 0;
        Scroll(c.direction);
        const int32_t origin = (c.direction == kScrollRight) ? State().originH : State().originV;
        EXPECT_EQ(origin, c.origin) << c.num << ":" << c.den << " direction " << c.direction;
        EXPECT_EQ(origin % (c.num == 2 && c.den == 3 ? 768 : 1024), 0);
    }
    // Back up stops at the top.
    State().scaleNum = State().scaleDen = 1;
    State().originV = 0;
    Scroll(kScrollUp);
    EXPECT_EQ(State().originV, 0);
}

TEST_F(ScrollWindows, ThumbAndBarFollowTheOriginAndStopAtTheEnd)
{
    Make(40000 * 256, 1000 * 256);
    ControlRef v = FindScrollBar(window, kVScrollBarRef);
    const int32_t viewV = (State().viewRect.bottom - State().viewRect.top) * 256;
    const int64_t range = int64_t(40000) * 256 - viewV;
    State().originV = int32_t(range / 2);
    SetAScrollBar(window, true, false);
    EXPECT_EQ(GetControl32BitValue(v), int32_t(19998LL * (range / 2) / range));
    State().originV = 50000 * 256;   // past the end: pulled back to the end
    EXPECT_TRUE(SetAScrollBar(window, true, false));
    EXPECT_EQ(State().originV, range);
    EXPECT_EQ(GetControl32BitValue(v), 19998);
}

TEST_F(ScrollWindows, ADocumentSmallerThanItsViewDoesNotScroll)
{
    Make(50 * 256, 60 * 256);
    EXPECT_EQ(GetControl32BitMaximum(FindScrollBar(window, kVScrollBarRef)), 0);
    EXPECT_EQ(GetControl32BitMaximum(FindScrollBar(window, kHScrollBarRef)), 0);
    EXPECT_EQ(State().originV, 0);
    EXPECT_EQ(State().activeRect.bottom, State().activeRect.top + 50);
    Scroll(kScrollDown);
    EXPECT_EQ(State().originV, 0);
}

// The pointer put at a window-local point, as the next poll of the mouse reads it.
void MovePointer(DocWindow window, Point local)
{
    DisplayInputRec move{};
    move.kind = DisplayInputKind::MouseMoved;
    move.window = window;
    move.where = local;
    WindowLocalToGlobal(window, &move.where);
    HeadlessPostInput(move);
}

TEST_F(ScrollWindows, AMouseHeldOutsideTheViewScrollsAfterAQuarterSecond)
{
    Make(100000 * 256, 100000 * 256);
    HeadlessResetInput();
    const Rect view = State().viewRect;
    MovePointer(window, Point{int16_t(view.bottom + 1), int16_t((view.left + view.right) / 2)});
    MouseTrackRec track{};
    EXPECT_EQ(ScrollWindClass(kMsgGetMouse, window, &track), 0);   // it just got there
    const uint32_t start = TickCount();
    int polls = 0;
    while (ScrollWindClass(kMsgGetMouse, window, &track) == 0 && polls < 100)
        ++polls;
    const uint32_t held = TickCount() - start;
    EXPECT_GE(held, 14u);   // 15 ticks without moving more than 2 pixels (every poll moves the clock)
    EXPECT_LE(held, 20u);
    EXPECT_EQ(State().originV, kLine);   // one line down
    // Above the view with noUp set: never.
    State().originV = 2 * kLine;
    MovePointer(window, Point{int16_t(view.top - 1), int16_t((view.left + view.right) / 2)});
    track.noUp = 1;
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(ScrollWindClass(kMsgGetMouse, window, &track), 0);
    EXPECT_EQ(State().originV, 2 * kLine);
    HeadlessResetInput();
}

}   // namespace

namespace {

TEST_F(ScrollWindows, TheSorterStepsWholeRowsAndBringsAnItemsRowToTheTopOrBottom)
{
    Make(100000 * 256, 100000 * 256);
    constexpr int32_t h = 90 * 256;   // a row of slides 90 points high
    const SorterRows rows = {h, 4};
    Rect area = State().activeRect;
    const int64_t view = int64_t(area.bottom - area.top) * 256;
    struct Case {
        int32_t from;
        int16_t direction;
        int32_t item;   // directions 10 and 11
        int64_t to;
    };
    const Case cases[] = {
        {0, kScrollDown, 0, h},
        {3 * h, kScrollUp, 0, 2 * h},
        {3 * h + h / 2, kScrollUp, 0, 3 * h},          // from a row's lower half: that row's top
        {3 * h + h / 2 - 256, kScrollUp, 0, 2 * h},
        {0, kScrollUp, 0, 0},                           // never above the top
        {10 * h, kScrollPageUp, 0, (10 * h - view) / h * h},
        {0, kScrollPageDown, 0, std::max<int64_t>(view / h, 1) * h},
        {0, kScrollItemToTop, 9, 2 * h},                // item 9 of 4 a row: row 2
        {0, kScrollItemToBottom, 9, std::max<int64_t>(3 * h - view, 0)},
        {40 * h, kScrollItemToBottom, 81, 21 * h - view},
    };
    for (const Case& c : cases) {
        State().originV = c.from;
        area = State().activeRect;
        ScrollRec r = {window, Point{0, 0}, c.direction, ControlRef(c.item)};
        int16_t amount = 0;
        SScrollUpDown(&r, &area, rows, &amount);
        EXPECT_EQ(State().originV, c.to) << c.from << " direction " << c.direction;
        EXPECT_EQ(amount, (c.from - State().originV) / 256) << c.from << " direction " << c.direction;
    }
    // One item a row: the index is the row.
    State().originV = 0;
    ScrollRec r = {window, Point{0, 0}, kScrollItemToTop, ControlRef(5)};
    int16_t amount = 0;
    SScrollUpDown(&r, &area, SorterRows{h, 1}, &amount);
    EXPECT_EQ(State().originV, 5 * h);
}

}   // namespace

namespace {

// A window with the scroll-area strip: the horizontal bar starts right of the strip and runs to the
// vertical bar's corner, whatever the window's width (the strip's room is not taken twice).
TEST(ScrollWindowsStrip, TheHorizontalBarStartsRightOfTheStripAndReachesTheCorner)
{
    HeadlessResetScreens();
    InitDocHandles();
    for (int16_t width : {360, 640}) {
        WindowCreationRec rec{};
        rec.kind = kWindowKindPlain;
        rec.flags = kWindowShortHScroll;
        rec.docHeight = rec.docWidth = 100000 * 256;
        ASSERT_EQ(ScrollWindClass(kMsgNew, 0, &rec), 1);
        global_NoteBook = rec.window;   // the strip is laid out for the current document window only
        SizeWindow(rec.window, width, 240, false);
        ScrollWindClass(kMsgSizeStructure, rec.window, nullptr);
        ControlRef h = FindScrollBar(rec.window, kHScrollBarRef);
        ASSERT_TRUE(h);
        Rect b{};
        GetControlBounds(h, &b);
        EXPECT_EQ(b.left, 274) << width;
        EXPECT_EQ(b.right, width - 34) << width << ": up to the split button (right - 34 to right - 15)";
        global_NoteBook = 0;
        ScrollWindClass(kMsgClose, rec.window, nullptr);
    }
}

}   // namespace
