// DesktopDragRouteTest.cpp - a page's selection worked with the mouse as a person works it, with real input:
// a band dragged round a rectangle and an oval, both dragged 72 points right with shift held while they
// move, the oval shift-clicked off, the rectangle dragged onto a second document's page, and a stroke drawn
// with the pen. The element tables afterwards are compared field by field, and the screen shows what each
// window's dump draws.
#include "tests/desktop/app/AppFixture.h"

#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/elements/BezierClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "tests/support/ElementDump.h"
#include "tests/support/ShapeElements.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopDragRoute = DesktopApp;

constexpr int32_t kPt = 256;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// From the hand's thread: a press at the first point, the mouse moved through the others in small steps,
// the release at the last; with shift held from the first move to the release when asked.
void Drag(const std::vector<Point>& points, bool shift = false)
{
    XTestMove(points[0].h, points[0].v);
    XTestButton(1, true);
    XTestSync();
    Pause(150);
    if (shift)
        XTestKey(XK_Shift_L, true);
    for (size_t k = 1; k < points.size(); ++k)
        for (int step = 1; step <= 6; ++step) {
            const Point& a = points[k - 1];
            const Point& b = points[k];
            XTestMove(a.h + (b.h - a.h) * step / 6, a.v + (b.v - a.v) * step / 6);
            XTestSync();
            Pause(40);
        }
    Pause(150);
    XTestButton(1, false);
    if (shift)
        XTestKey(XK_Shift_L, false);
    XTestSync();
    Pause(300);
}

// A page shown at 100 % in the window, scrolled to its corner.
void ShowPage(DocWindow window)
{
    Handle book = GetNoteBookForQVWindow(window);
    ASSERT_EQ(MakeNewDrawingWindow(book, 0, kPageKindDrawing), 1);
    ASSERT_EQ(DisplaySheet(window, NotebookHeader(book)->lastDrawingMade.id, -1), 1);
    ScaleWindow(window, 0x00010001);
    (**GetWindowState(window)).originV = (**GetWindowState(window)).originH = 0;
}

TEST_F(DesktopDragRoute, ABandADragAShiftClickADragOntoAnotherDocumentsPageAndAPenStroke)
{
    const DocWindow second = NewDocument(580, 60, 420, 360);
    ASSERT_TRUE(second);
    ShowPage(second);
    const DocWindow window = NewDocument(60, 60, 480, 400);
    ASSERT_TRUE(window);
    ShowPage(window);
    const int16_t rect = test_support::MakeShape(window, RectClass, 40, 40, 100, 120);
    const int16_t oval = test_support::MakeShape(window, OvalClass, 60, 160, 120, 240);
    ElementTableHandle page = WindowDrawingTable(window);
    const ElementRec rectWas = *ElementAt(page, rect), ovalWas = *ElementAt(page, oval);
    SelectWindow(window);
    Rect all{};
    GetWindowPortBounds(window, &all);
    InvalWindowRect(window, &all);
    ASSERT_TRUE(RunLoopUntil([] { return !WindowsNeedUpdate(); }, 10));

    auto at = [&](DocWindow w, int32_t v, int32_t h) {
        Point p{};
        LargeToLocal(w, v * kPt, h * kPt, &p);
        return Global(w, p);
    };
    auto selected = [&](int16_t i) { return (ElementAt(WindowDrawingTable(window), i)->flags & kElemFlagSelected) != 0; };
    // One step of the hand at a time, the program running meanwhile until the step shows.
    auto step = [&](std::function<void()> act, std::function<bool()> done, const char* what) {
        std::atomic<bool> acted{false};
        std::thread hand([&] {
            act();
            acted = true;
        });
        const bool shown = RunLoopUntil([&] { return acted && done() && !WindowsNeedUpdate(); }, 15);
        hand.join();
        EXPECT_TRUE(shown) << what;
        return shown;
    };
    ASSERT_TRUE(step([&] { Drag({at(window, 20, 20), at(window, 80, 140), at(window, 140, 260)}); },
                     [&] { return selected(rect) && selected(oval); }, "the band round both"));
    const int32_t right = 72 * kPt;
    ASSERT_TRUE(step([&] { Drag({at(window, 70, 80), at(window, 70, 116), at(window, 70, 152)}, true); },
                     [&] { return ElementAt(WindowDrawingTable(window), oval)->bounds.left == ovalWas.bounds.left + right; },
                     "both dragged 72 points right"));
    ASSERT_TRUE(step([&] {
                         XTestKey(XK_Shift_L, true);
                         const Point p = at(window, 90, 272);
                         XTestClick(p.h, p.v);
                         XTestKey(XK_Shift_L, false);
                         XTestSync();
                         Pause(300);
                     },
                     [&] { return !selected(oval) && selected(rect); }, "the oval shift-clicked off"));
    ASSERT_TRUE(step([&] { Drag({at(window, 70, 152), at(window, 70, 300), at(second, 50, 50), at(second, 80, 90),
                                 at(second, 100, 110)}); },
                     [&] { return CountTable(WindowDrawingTable(second), 0) == 1; }, "the rectangle dropped on the second page"));

    using test_support::ElementDifferences;
    using test_support::Moved;
    page = WindowDrawingTable(window);
    EXPECT_EQ(ElementDifferences(*ElementAt(page, rect), Moved(rectWas, 0, right, true)), "");
    EXPECT_EQ(ElementDifferences(*ElementAt(page, oval), Moved(ovalWas, 0, right, false, true)), "");
    const ElementTableHandle copied = WindowDrawingTable(second);
    ASSERT_EQ(CountTable(copied, 0), 1);
    // Pressed 30 points below and 40 right of its corner, released at (100, 110) of the second page.
    EXPECT_EQ(ElementDifferences(*ElementAt(copied, (**copied).first), Moved(rectWas, 30 * kPt, 30 * kPt, true)), "");

    // The pen: a straight stroke along the page below the shapes keeps its two ends, each its own control.
    SelectWindow(window);
    ASSERT_TRUE(RunLoopUntil([&] { return FrontWindow() == WindowRef(window) && !WindowsNeedUpdate(); }, 10));
    SetToolPalette(window, kToolPen);
    ASSERT_EQ((**GetWindowState(window)).currentTool, kToolPen);
    auto bezier = [&] {
        int16_t found = -1;
        const ElementTableHandle t = WindowDrawingTable(window);
        for (int16_t i = (**t).first; i >= 0; i = ElementAt(t, i)->next)
            if (ElementAt(t, i)->type == kDrawingTypeBezier)
                found = i;
        return found;
    };
    ASSERT_TRUE(step([&] { Drag({at(window, 200, 40), at(window, 200, 120), at(window, 200, 200)}); },
                     [&] { return bezier() >= 0; }, "a pen stroke"));
    page = WindowDrawingTable(window);
    const ElementRec& stroke = *ElementAt(page, bezier());
    EXPECT_EQ(CountTable(page, 0), 3);
    EXPECT_TRUE(stroke.flags & kElemFlagSelected);
    EXPECT_FALSE(ElementAt(page, rect)->flags & kElemFlagSelected) << "the stroke alone is selected";
    ASSERT_TRUE(stroke.data);
    ASSERT_EQ(GetHandleSize(stroke.data), Size(6 * sizeof(LargePointRec))) << "two points and their controls";
    const LargePointRec* points = reinterpret_cast<const LargePointRec*>(*stroke.data);
    const LargePointRec from{200 * kPt, 40 * kPt}, to{200 * kPt, 200 * kPt};
    for (int k : {0, 1})
        EXPECT_TRUE(EqualLargePoint(&points[k], &from)) << k << ": " << points[k].v << ", " << points[k].h;
    for (int k : {4, 5})
        EXPECT_TRUE(EqualLargePoint(&points[k], &to)) << k << ": " << points[k].v << ", " << points[k].h;
    for (int k : {2, 3}) {
        EXPECT_EQ(points[k].v, 200 * kPt) << "the controls lie on the stroke";
        EXPECT_GT(points[k].h, from.h);
        EXPECT_LE(points[k].h, to.h);
    }
    EXPECT_EQ((**GetWindowState(window)).currentTool, kToolArrow) << "the palette went back to the arrow";

    RunLoopUntil([] { return !WindowsNeedUpdate(); }, 10);
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the first page on the screen";
    EXPECT_EQ(WaitForScreenToMatch(second), 0) << "the second page on the screen";
}

}  // namespace
