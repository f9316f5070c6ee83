// DesktopTableChartTest.cpp - a table chart on its page edited as a person edits it: a real click selects
// it and its grey border ring shows, a click on the ring's corner box selects no cell, and a row divider's
// dragger dragged down with the mouse makes that row taller. The screen shows what the window's dump does
// at every step.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/special/Table2Chart.h"
#include "chart/special/TableCharts.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "framework/WindowState.h"
#include "toolbox/display/WindowPixels.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopTableChart = DesktopApp;

const ElementRec* SelectedTable(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info || (**info).selTableChartElem < 0 || !IsElementTable(ElementTableHandle((**info).selTableChartTable)))
        return nullptr;
    return ElementAt(ElementTableHandle((**info).selTableChartTable), (**info).selTableChartElem);
}

const TableSelectionRec* Selection(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    return info && (**info).selectionHandle ? reinterpret_cast<const TableSelectionRec*>(*(**info).selectionHandle)
                                            : nullptr;
}

// The grey level (0-255, the mean of red, green and blue) of the window's content at a local point.
int GreyAt(DocWindow window, Point local)
{
    Rect bounds{};
    cairo_surface_t* image = DisplayPortImage(GetWindowPort(WindowRef(window)), &bounds);
    if (!image)
        return -1;
    cairo_surface_flush(image);
    const int x = local.h - bounds.left, y = local.v - bounds.top;
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(image) || y >= cairo_image_surface_get_height(image)) {
        cairo_surface_destroy(image);
        return -1;
    }
    const uint8_t* px = cairo_image_surface_get_data(image) + size_t(y) * size_t(cairo_image_surface_get_stride(image)) + size_t(x) * 4;
    const int grey = (px[0] + px[1] + px[2]) / 3;
    cairo_surface_destroy(image);
    return grey;
}

int32_t LabelRowHeight(int16_t chartId)
{
    Table2SizeRec row{};
    if (SetFormatGlobals(chartId) != noErr || GetFormat(kPartTable2Row306, 0, 0, &row, sizeof row) != noErr)
        return -1;
    return row.size;
}

TEST_F(DesktopTableChart, TheBorderShowsItsCornerClearsTheSelectionAndADraggedDividerMakesTheRowTaller)
{
    std::string cells;
    for (const auto& row : QuarterCells())
        cells += row[0] + '\t' + row[1] + '\t' + row[2] + '\t' + row[3] + '\n';
    const DocWindow window = OpenChartDocument("table", cells);
    ASSERT_TRUE(window);
    ASSERT_TRUE(ClickChart(window));
    ASSERT_TRUE(RunLoopUntil([&] { return SelectedTable(window) && Selection(window) && !WindowsNeedUpdate(); }));
    EXPECT_EQ(WaitForScreenToMatch(window), 0);

    LargeRectRec bounds = SelectedTable(window)->bounds;
    const int16_t chartId = SelectedTable(window)->series;
    Rect table{};
    LargeRectToRect(window, &bounds, &table);
    // The ring: grey below the table and left of its middle, every cell selected (the corner's white icon).
    EXPECT_NEAR(GreyAt(window, Point{int16_t(table.bottom + 8), int16_t((table.left + table.right) / 2)}), 178, 3);
    const Point inCorner{int16_t(table.top - 4), int16_t(table.left - 12)};
    EXPECT_EQ(Selection(window)->kind, kTableSelAll);
    EXPECT_EQ(GreyAt(window, inCorner), 255);

    // The corner box clicked: no cell selected, its icon grey.
    ClickAt(window, inCorner);
    ASSERT_TRUE(RunLoopUntil([&] { return Selection(window)->kind == kTableSelNone && !WindowsNeedUpdate(); }));
    EXPECT_EQ(WaitForScreenToMatch(window), 0);
    EXPECT_NEAR(GreyAt(window, inCorner), 178, 3);

    // The label row's dragger (left of the divider below the first row) dragged down 20 pixels.
    const int32_t before = LabelRowHeight(chartId);
    ASSERT_GT(before, 0);
    const TableLineEntry* lines = reinterpret_cast<const TableLineEntry*>(
        *(**WindowOtherInfo(window)).selectionHandle + sizeof(TableSelectionRec));
    Point divider{};
    LargeToLocal(window, bounds.top + lines[0].cumulative, bounds.left, &divider);
    const Point start{int16_t(divider.v + 1), int16_t(divider.h - 8)};
    LargePointRec from{}, to{};
    LocalToLarge(window, start, &from);
    LocalToLarge(window, Point{int16_t(start.v + 20), start.h}, &to);
    const Point press = Global(WindowRef(window), start);
    std::atomic<bool> handDone{false};
    std::thread hand([&] {
        XTestMove(press.h, press.v);
        XTestButton(1, true);
        XTestSync();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (int step = 1; step <= 5; ++step) {
            XTestMove(press.h, press.v + 4 * step);
            XTestSync();
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XTestButton(1, false);
        XTestSync();
        handDone = true;
    });
    RunLoopUntil([&] { return handDone && LabelRowHeight(chartId) != before && !WindowsNeedUpdate(); }, 10);
    hand.join();
    const int32_t after = LabelRowHeight(chartId);
    EXPECT_NEAR(after - before, to.v - from.v, (to.v - from.v) / 10) << "the row grew by the drag";
    ASSERT_TRUE(SelectedTable(window));
    EXPECT_NEAR((SelectedTable(window)->bounds.bottom - SelectedTable(window)->bounds.top) - (bounds.bottom - bounds.top),
                after - before, 512)
        << "the rebuilt table is taller by as much";
    EXPECT_EQ(WaitForScreenToMatch(window), 0);
}

}  // namespace
