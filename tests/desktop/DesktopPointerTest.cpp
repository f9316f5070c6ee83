// DesktopPointerTest.cpp - the pointer during a press: a drag that leaves the window it began in, over the
// desktop and over another of the program's windows, keeps reporting to that window until the release.
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "toolbox/events/Events.h"

#include <utility>
#include <vector>

namespace {

using namespace desktop_test;

// Synthetic X input presses, moves and releases the button, while an application-wide handler,
// RecordMouse, appends what the toolbox reports to a vector the test owns. The test waits after
// each step until the newest record shows that step, so the records keep the order of the input.
// The vector is then checked as a whole: the window, the kind and the exact list of dragged
// points.
struct MouseRecord {
    uint32_t kind;
    WindowRef window;
    Point where;
};

OSStatus RecordMouse(EventHandlerCallRef, EventRef event, void* userData)
{
    // Window 0 and point (0, 0) stay in the record when a parameter cannot be read, so the later
    // check against the first window fails.
    MouseRecord r{GetEventKind(event), 0, {0, 0}};
    GetEventParameter(event, kEventParamWindowRef, typeWindowRef, nullptr, sizeof r.window, nullptr, &r.window);
    GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof r.where, nullptr, &r.where);
    static_cast<std::vector<MouseRecord>*>(userData)->push_back(r);
    return eventNotHandledErr;
}

using DesktopPointer = DesktopTest;

TEST_F(DesktopPointer, ADragThatLeavesItsWindowReportsToThatWindowUntilTheRelease)
{
    WindowRef first = 0, second = 0;
    const Rect a = {100, 100, 200, 300}, b = {100, 500, 200, 700};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &a, &first), noErr);
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &b, &second), noErr);
    ShowWindow(first);
    ShowWindow(second);
    ASSERT_EQ(WaitForScreenToMatch(first), 0);
    ASSERT_EQ(WaitForScreenToMatch(second), 0);
    std::vector<MouseRecord> seen;
    EventHandlerRef handler = nullptr;
    const EventTypeSpec specs[] = {{kEventClassMouse, kEventMouseDown}, {kEventClassMouse, kEventMouseDragged},
                                   {kEventClassMouse, kEventMouseUp}, {kEventClassMouse, kEventMouseMoved}};
    InstallApplicationEventHandler(RecordMouse, 4, specs, &seen, &handler);
    // A Rect is top, left, bottom, right: the first window spans x 100 to 300 and y 100 to 200, so
    // (200, 150) lies inside it. The clear drops the moves this causes, because a mouse-moved
    // record later counts as a failure.
    XTestMove(200, 150);
    RunLoopFor(0.05);
    seen.clear();
    XTestButton(1, true);
    XTestSync();
    // The waits below read seen.back(), which needs at least one record, so an unreported press
    // ends the test here.
    ASSERT_TRUE(RunLoopUntil([&] { return !seen.empty(); }));
    // Out of the window to the right, down over the bare desktop, then over the second window.
    const std::vector<std::pair<int, int>> path = {{250, 150}, {350, 350}, {450, 150}, {600, 150}};
    for (const auto& point : path) {
        const int x = point.first, y = point.second;   // plain variables: lambdas may capture them
        XTestMove(x, y);
        XTestSync();
        EXPECT_TRUE(RunLoopUntil([&] { return seen.back().where.h == x && seen.back().where.v == y; }))
            << "no report of " << x << "," << y;
    }
    XTestButton(1, false);
    XTestSync();
    EXPECT_TRUE(RunLoopUntil([&] { return seen.back().kind == kEventMouseUp; }));
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().kind, uint32_t(kEventMouseDown));
    for (const MouseRecord& r : seen) {
        EXPECT_EQ(r.window, first) << "kind " << r.kind << " at " << r.where.h << "," << r.where.v;
        EXPECT_NE(r.kind, uint32_t(kEventMouseMoved)) << "a move with the button held";
    }
    std::vector<std::pair<int, int>> dragged;
    for (const MouseRecord& r : seen)
        if (r.kind == kEventMouseDragged)
            dragged.emplace_back(r.where.h, r.where.v);
    // Equality asks for each point once and in order: a repeated, merged or missing drag fails.
    EXPECT_EQ(dragged, path) << "every step, global";
    EXPECT_EQ(seen.back().where.h, 600) << "released over the second window, for the first";
    RemoveEventHandler(handler);
    DisposeWindow(first);
    DisposeWindow(second);
}

}  // namespace
