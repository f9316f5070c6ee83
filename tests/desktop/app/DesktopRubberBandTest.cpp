// DesktopRubberBandTest.cpp - the rubber band a person drags with the arrow from an empty part of a page: while
// the button is held, the band is a frame over the page and what it passes over still shows through it; let
// go, it selects what it enclosed.
#include "tests/desktop/app/AppFixture.h"

#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopRubberBand = DesktopApp;

TEST_F(DesktopRubberBand, TheBandIsAFrameThroughWhichWhatItSelectsShows)
{
    const DocWindow window = NewDocumentOnAPage(60, 80, 600, 460);
    ASSERT_TRUE(window);
    // A rectangle filled with colour 2, as the rectangle tool leaves one.
    const Point from{200, 200}, to{280, 340};
    const int16_t rect = PutFilledRectangle(window, from, to);
    ASSERT_GE(rect, 0);
    ASSERT_EQ(WaitForScreenToMatch(WindowRef(window)), 0);

    // The rectangle's inside on the screen, clear of the band's edges and the selection's handles.
    const Point inside = Global(window, Point{int16_t(from.v + 12), int16_t(from.h + 12)});
    const XTestRect area{inside.h, inside.v, to.h - from.h - 24, to.v - from.v - 24};
    const Point start = Global(window, Point{int16_t(from.v - 40), int16_t(from.h - 40)});
    const Point end = Global(window, Point{int16_t(to.v + 40), int16_t(to.h + 40)});
    std::vector<uint32_t> before, during;
    std::atomic<bool> done{false};
    std::thread hand([&] {
        before = XTestScreenPixels(area);
        XTestMove(start.h, start.v);
        XTestButton(1, true);
        XTestSync();
        Pause(200);
        for (int step = 1; step <= 8; step++) {
            XTestMove(start.h + (end.h - start.h) * step / 8, start.v + (end.v - start.v) * step / 8);
            XTestSync();
            Pause(60);
        }
        Pause(600);   // the band drawn at its full size
        during = XTestScreenPixels(area);
        XTestButton(1, false);
        XTestSync();
        Pause(300);
        done = true;
    });
    const bool selected = RunLoopUntil(
        [&] { return done && (ElementAt(WindowDrawingTable(window), rect)->flags & kElemFlagSelected); }, 15);
    hand.join();
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.size(), during.size());
    size_t same = 0;
    for (size_t i = 0; i < before.size(); i++)
        same += before[i] == during[i];
    EXPECT_EQ(same, before.size()) << "inside the band the rectangle shows as it did: " << same << " of "
                                   << before.size() << " pixels";
    EXPECT_TRUE(selected) << "the band selected the rectangle it enclosed";
}

}  // namespace
