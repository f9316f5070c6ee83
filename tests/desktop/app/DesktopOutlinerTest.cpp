// DesktopOutlinerTest.cpp - the outliner on the desktop, used as a person uses it: typed items, Return and
// Tab making a page and a bullet, Shift-Tab raising the bullet to a page, a page's family dragged by its
// symbol box below the next family, Ctrl-Z putting it back, and the notebook's pages following the
// outline's order when the view is left.
#include "tests/desktop/app/AppFixture.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineView.h"
#include "drawing/core/LargeCoords.h"
#include "tests/support/OutlineFixture.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopOutliner = DesktopApp;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }


// Level and text of each item: "0 Intro".
std::vector<std::string> Items()
{
    std::vector<std::string> out;
    for (int16_t i = 0; gOut && i < OutlineItemCount(gOut); ++i)
        out.push_back(std::to_string(OutlineItemPtr(gOut, i)->level) + " " + test_support::OutlineItemText(i));
    return out;
}

// The centre of an item's symbol box and a point in the lower half of another item's band, local.
Point SymbolCentre(DocWindow window, int16_t index)
{
    LargeRectRec box{};
    GetSymbolBox(index, &box);
    Rect r{};
    LargeRectToRect(window, &box, &r);
    return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
}
Point LowerHalf(DocWindow window, int16_t index, int16_t h)
{
    const OutlineItemRec* item = OutlineItemPtr(gOut, index);
    Point p{};
    LargeToLocal(window, item->start + item->height * 3 / 4, 0, &p);
    return Point{p.v, h};
}

// A press on from, slow moves and the release on to, from the hand's thread.
void Drag(Point from, Point to)
{
    XTestMove(from.h, from.v);
    XTestButton(1, true);
    XTestSync();
    Pause(300);   // held past the outline's 10 ticks
    for (int step = 1; step <= 8; ++step) {
        XTestMove(from.h + (to.h - from.h) * step / 8, from.v + (to.v - from.v) * step / 8);
        XTestSync();
        Pause(50);
    }
    Pause(150);
    XTestButton(1, false);
    XTestSync();
}

TEST_F(DesktopOutliner, TypedItemsShiftAndAFamilyDraggedBelowTheNextReordersThePagesAndCtrlZPutsItBack)
{
    const DocWindow window = NewDocument(40, 60, 700, 500);
    ASSERT_NE(window, 0u);
    Handle notebook = GetCurrentNoteBook();
    ASSERT_EQ(DisplaySheet(window, NotebookHeader(notebook)->outlinerId, 1), 1);
    ASSERT_TRUE(RunLoopUntil([&] { return IsOutlinerWindow(window) && OutlineItemCount(gOut) == 1; }));

    // A click into the first page's text, as a person starts typing there (it also gives the window the
    // keyboard).
    const OutlineItemRec first = *OutlineItemPtr(gOut, 0);
    Point text{};
    LargeToLocal(window, first.start + first.height / 2, OutlineGet<int32_t>(gOut, kOutlineLeftAt) + 4 * 256, &text);
    ClickAt(window, text);
    ASSERT_TRUE(RunLoopUntil([&] { return OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt) == 0; }));
    XTestType("Intro");
    XTestTap(XK_Return);
    XTestTap(XK_Tab);
    XTestType("Point");
    XTestSync();
    const std::vector<std::string> made{"0 Intro", "1 Point"};
    ASSERT_TRUE(RunLoopUntil([&] { return Items() == made; })) << ::testing::PrintToString(Items());
    EXPECT_TRUE(OutlineItemPtr(gOut, 0)->flags & kOutlineItemPage);
    EXPECT_TRUE(OutlineItemPtr(gOut, 1)->flags & kOutlineItemBullet);

    Chord(XK_Shift_L, XK_Tab);
    const std::vector<std::string> raised{"0 Intro", "0 Point"};
    ASSERT_TRUE(RunLoopUntil([&] { return Items() == raised; })) << ::testing::PrintToString(Items());
    ASSERT_TRUE(OutlineItemPtr(gOut, 1)->flags & kOutlineItemPage) << "raised to a page";

    // Intro's family dragged by its symbol box into the lower half of Point's band: below Point's family.
    const auto drag = [&] {
        const Point from = Global(window, SymbolCentre(window, 0));
        const Point to = Global(window, LowerHalf(window, 1, SymbolCentre(window, 0).h));
        std::atomic<bool> done{false};
        std::thread hand([&] {
            Drag(from, to);
            done = true;
        });
        const std::vector<std::string> moved{"0 Point", "0 Intro"};
        const bool ok = RunLoopUntil([&] { return done && Items() == moved; }, 10);
        hand.join();
        return ok;
    };
    ASSERT_TRUE(drag()) << ::testing::PrintToString(Items());

    Chord(XK_Control_L, XK_z);
    ASSERT_TRUE(RunLoopUntil([&] { return Items() == raised; })) << "undone: " << ::testing::PrintToString(Items());

    ASSERT_TRUE(drag()) << "again: " << ::testing::PrintToString(Items());
    ASSERT_EQ(DisplaySheet(window, FirstSheet(notebook), 1), 1);
    ASSERT_TRUE(RunLoopUntil([&] { return IsDataWindow(window); }));
    const int16_t point = OutlineItemPtr(gOut, 0)->pageId, intro = OutlineItemPtr(gOut, 1)->pageId;
    std::vector<int16_t> pages;
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(notebook, i); ++i)
        if (!(d->flags & (kDrawRecBackground | kDrawRecTemplate)))
            pages.push_back(d->id);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(point, 0) << "leaving gave the raised page its drawing";
    EXPECT_EQ(pages, (std::vector<int16_t>{point, intro})) << "the notebook's pages in the outline's order";
}

}  // namespace
