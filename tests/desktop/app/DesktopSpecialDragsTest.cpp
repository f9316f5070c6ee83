// DesktopSpecialDragsTest.cpp - the special charts moved with the mouse as a person moves them, with real
// input: a table chart dragged by the ring around it, a box chart dragged by one of its boxes, and an
// organisation chart dragged whole, its level dragged down (never sideways), one of its boxes dragged as far as its place in
// the tree allows and then made smaller than a box may be. The element tables say where things went; the screen shows what the window's dump
// draws.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/ChartTypes.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/SelectedChart.h"
#include "chart/special/TableCharts.h"
#include "document/notebook/Notebook.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopSpecialDrags = DesktopApp;

// The chart element on the window's page: its index, -1 when there is none.
int16_t PageChart(DocWindow window)
{
    const ElementTableHandle page = WindowDrawingTable(window);
    int16_t found = -1;
    ForEachLinked(page, [&](int16_t i) {
        if (found < 0 && IsItAChart(ElementAt(page, i)->type))
            found = i;
    });
    return found;
}

LargeRectRec ChartBounds(DocWindow window)
{
    const int16_t i = PageChart(window);
    return i >= 0 ? ElementAt(WindowDrawingTable(window), i)->bounds : LargeRectRec{};
}

// The chart's own elements (its boxes, lines and texts).
ElementTableHandle ChartParts(DocWindow window)
{
    const int16_t i = PageChart(window);
    if (i < 0)
        return ElementTableHandle();
    const ElementRec* e = ElementAt(WindowDrawingTable(window), i);
    return HoldsSubTable(e->flags) ? ElementTableHandle(e->subTable) : ElementTableHandle();
}

Point Centre(DocWindow window, const LargeRectRec& r)
{
    Point p{};
    LargeToLocal(window, (r.top + r.bottom) / 2, (r.left + r.right) / 2, &p);
    return p;
}

// The large offset a drag between two window points stands for.
LargePointRec Offset(DocWindow window, Point from, Point to)
{
    LargePointRec a{}, b{};
    LocalToLarge(window, from, &a);
    LocalToLarge(window, to, &b);
    return LargePointRec{b.v - a.v, b.h - a.h};
}

// One drag of the hand from one window point to another, the program running until done says it showed.
bool DragIn(DocWindow window, Point from, Point to, const std::function<bool()>& done)
{
    const Point a = Global(WindowRef(window), from), b = Global(WindowRef(window), to);
    return HandStep([&] { DragFromTo(a, b); }, done);
}

// Long enough after a click that the next press at the same place is not its second click.
void PastDoubleClick() { std::this_thread::sleep_for(std::chrono::milliseconds(800)); }

bool Moved(const LargeRectRec& now, const LargeRectRec& was)
{
    return now.top != was.top || now.left != was.left;
}

TEST_F(DesktopSpecialDrags, ATableChartIsDraggedByItsRing)
{
    std::string cells;
    for (const auto& row : QuarterCells())
        cells += row[0] + '\t' + row[1] + '\t' + row[2] + '\t' + row[3] + '\n';
    const DocWindow window = OpenChartDocument("table", cells);
    ASSERT_TRUE(window);
    ASSERT_TRUE(ClickChart(window));
    ASSERT_TRUE(RunLoopUntil([&] { return !WindowsNeedUpdate(); }));
    PastDoubleClick();
    const LargeRectRec was = ChartBounds(window);
    Rect table{};
    LargeRectToRect(window, &was, &table);
    // The ring below the table, halfway along: no cell, no dragger, no corner.
    const Point from{int16_t(table.bottom + 8), int16_t((table.left + table.right) / 2)};
    const Point to{int16_t(from.v + 24), int16_t(from.h + 40)};
    ASSERT_TRUE(DragIn(window, from, to, [&] { return Moved(ChartBounds(window), was); })) << "the table moved";
    const LargeRectRec now = ChartBounds(window);
    const LargePointRec by = Offset(window, from, to);
    EXPECT_NEAR(now.top - was.top, by.v, 2 * 256) << "down by the drag";
    EXPECT_NEAR(now.left - was.left, by.h, 2 * 256) << "right by the drag";
    EXPECT_EQ(now.bottom - now.top, was.bottom - was.top) << "its size kept";
    EXPECT_EQ(now.right - now.left, was.right - was.left);
    EXPECT_EQ(WaitForScreenToMatch(window), 0);
}

// A box chart pressed on one of its boxes (the middle of the largest), a whisker chart on one of its whiskers
// (the middle of the longest): the chart moves whole.
TEST_F(DesktopSpecialDrags, BoxAndWhiskerChartsAreDraggedByTheirGlyphs)
{
    const struct {
        const char* type;
        const char* cells;
        int16_t glyph;   // the part of the glyph pressed: the largest one is taken
    } cases[] = {
        {"box", "\tNorth\tSouth\n1\t12\t9\n2\t15\t11\n3\t9\t14\n4\t20\t6\n5\t11\t10\n", -kPartCandleInc274},
        {"whisker", "\tOpen\tHigh\tLow\tClose\nMon\t22\t35\t12\t24\nTue\t24\t30\t15\t25\nWed\t25\t33\t14\t21\n",
         -kPartGraphicElement273},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const DocWindow window = OpenChartDocument(c.type, c.cells);
        ASSERT_TRUE(window);
        ASSERT_TRUE(ClickChart(window));
        ASSERT_TRUE(RunLoopUntil([&] { return !WindowsNeedUpdate(); }));
        PastDoubleClick();
        const ElementTableHandle parts = ChartParts(window);
        ASSERT_TRUE(IsElementTable(parts));
        LargeRectRec glyph{};
        int64_t size = 0;
        ForEachLinked(parts, [&](int16_t i) {
            const ElementRec* e = ElementAt(parts, i);
            const LargeRectRec& b = e->bounds;
            const int64_t area = int64_t(b.bottom - b.top) * (b.right - b.left);
            if (e->partId == c.glyph && area > size) {
                size = area;
                glyph = b;
            }
        });
        ASSERT_GT(size, 0) << "a glyph among the chart's parts";
        const LargeRectRec was = ChartBounds(window);
        const Point from = Centre(window, glyph);
        const Point to{int16_t(from.v + 30), int16_t(from.h - 36)};
        ASSERT_TRUE(DragIn(window, from, to, [&] { return Moved(ChartBounds(window), was); })) << "the chart moved";
        const LargeRectRec now = ChartBounds(window);
        const LargePointRec by = Offset(window, from, to);
        EXPECT_NEAR(now.top - was.top, by.v, 2 * 256);
        EXPECT_NEAR(now.left - was.left, by.h, 2 * 256);
        EXPECT_EQ(now.bottom - now.top, was.bottom - was.top);
        EXPECT_EQ(WaitForScreenToMatch(window), 0);
        // Closed through the window class, which asks nothing: the next case opens a file of the same name.
        DataWindClass(kMsgClose, window, nullptr);
    }
}

// The boxes of one level of the organisation chart: (category, bounds) in page order. The category is held
// in 32 bits so that the bounds' fields lie at aligned addresses for the assertions that bind them.
std::vector<std::pair<int32_t, LargeRectRec>> LevelBoxes(DocWindow window, int16_t level)
{
    std::vector<std::pair<int32_t, LargeRectRec>> boxes;
    const ElementTableHandle parts = ChartParts(window);
    if (!IsElementTable(parts))
        return boxes;
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec* e = ElementAt(parts, i);
        if ((e->type == kDrawingTypeRect || e->type == kDrawingTypeRRect) && e->series == level
            && (e->partId == -kPartTreeBoxGraphic226 || e->partId == -kPartTreeBoxGraphic250))
            boxes.emplace_back(e->category, e->bounds);
    });
    return boxes;
}

TEST_F(DesktopSpecialDrags, AnOrganisationChartsLevelMovesOnlyDownAndABoxWithinItsLimitsAndSize)
{
    const DocWindow window = OpenChartDocument("organization", "Board\n\tAlice\n\tBob\n\tCarol\n");
    ASSERT_TRUE(window);
    ASSERT_EQ(LevelBoxes(window, 2).size(), 3u) << "three boxes under the root";
    ASSERT_EQ(LevelBoxes(window, 1).size(), 1u);
    // A click on the root selects the chart; with nothing of it selected, a drag moves the chart whole.
    const Point rootAt = Centre(window, LevelBoxes(window, 1)[0].second);
    ClickAt(window, rootAt);
    ASSERT_TRUE(RunLoopUntil([&] { return GetSelectedChart(window) > 0 && !WindowsNeedUpdate(); }));
    PastDoubleClick();
    const LargeRectRec chartWas = ChartBounds(window);
    const Point rootTo{int16_t(rootAt.v + 20), int16_t(rootAt.h + 30)};
    ASSERT_TRUE(DragIn(window, rootAt, rootTo, [&] { return Moved(ChartBounds(window), chartWas); })) << "the chart moved";
    const LargePointRec whole = Offset(window, rootAt, rootTo);
    EXPECT_NEAR(ChartBounds(window).top - chartWas.top, whole.v, 2 * 256);
    EXPECT_NEAR(ChartBounds(window).left - chartWas.left, whole.h, 2 * 256);
    const auto before = LevelBoxes(window, 2);
    ASSERT_EQ(before.size(), 3u);
    const auto root = LevelBoxes(window, 1);
    ASSERT_EQ(root.size(), 1u);
    PastDoubleClick();

    // A click on the middle box selects its level; a drag of it down and to the right moves the level down
    // only: a level keeps its place across.
    const Point middle = Centre(window, before[1].second);
    ClickAt(window, middle);
    ASSERT_TRUE(RunLoopUntil([&] { return !WindowsNeedUpdate(); }));
    PastDoubleClick();
    const Point lower{int16_t(middle.v + 30), int16_t(middle.h + 40)};
    auto levelMoved = [&] {
        const auto now = LevelBoxes(window, 2);
        return now.size() == 3 && now[1].second.top != before[1].second.top;
    };
    ASSERT_TRUE(DragIn(window, middle, lower, levelMoved)) << "the level moved";
    const auto after = LevelBoxes(window, 2);
    const LargePointRec by = Offset(window, middle, lower);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(after[k].second.top - before[k].second.top, by.v, 2 * 256) << "box " << k << " down by the drag";
        EXPECT_EQ(after[k].second.left, before[k].second.left) << "box " << k << " not across";
    }
    EXPECT_EQ(LevelBoxes(window, 1)[0].second.top, root[0].second.top) << "the root stays";
    EXPECT_EQ(WaitForScreenToMatch(window), 0);

    // A second click on the box selects it alone; dragged up past its manager it stops at the level the
    // tree gives it (its distance below the root), and it moves across.
    const Point box = Centre(window, after[1].second);
    PastDoubleClick();
    ClickAt(window, box);
    ASSERT_TRUE(RunLoopUntil([&] { return !WindowsNeedUpdate(); }));
    PastDoubleClick();
    const Point high{int16_t(box.v - 200), int16_t(box.h + 24)};
    auto boxMoved = [&] {
        const auto now = LevelBoxes(window, 2);
        return now.size() == 3 && (now[1].second.top != after[1].second.top || now[1].second.left != after[1].second.left);
    };
    ASSERT_TRUE(DragIn(window, box, high, boxMoved)) << "the box moved";
    const auto last = LevelBoxes(window, 2);
    EXPECT_GT(last[1].second.top, LevelBoxes(window, 1)[0].second.bottom) << "still below its manager";
    EXPECT_GT(last[1].second.left, after[1].second.left) << "across as dragged";
    EXPECT_EQ(last[0].second.top, after[0].second.top) << "its siblings stay";
    EXPECT_EQ(last[2].second.top, after[2].second.top);
    EXPECT_EQ(WaitForScreenToMatch(window), 0);

    // The selected box's lower right handle dragged to just inside its upper left corner: the box becomes
    // as small as a box may be, 10 points each way.
    Point corner{};
    LargeToLocal(window, last[1].second.bottom, last[1].second.right, &corner);
    Point nearTop{};
    LargeToLocal(window, last[1].second.top, last[1].second.left, &nearTop);
    nearTop.v += 2;
    nearTop.h += 2;
    PastDoubleClick();
    auto boxResized = [&] {
        const auto now = LevelBoxes(window, 2);
        return now.size() == 3 && now[1].second.right - now[1].second.left != last[1].second.right - last[1].second.left;
    };
    ASSERT_TRUE(DragIn(window, corner, nearTop, boxResized)) << "the box resized";
    const auto small = LevelBoxes(window, 2);
    EXPECT_EQ(small[1].second.right - small[1].second.left, 2560);
    EXPECT_EQ(small[1].second.bottom - small[1].second.top, 2560);
    EXPECT_EQ(WaitForScreenToMatch(window), 0);
}

}  // namespace
