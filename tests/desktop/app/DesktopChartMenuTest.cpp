// DesktopChartMenuTest.cpp - the Chart menu used with the mouse on the desktop: a press on its title, a drag
// down to Axis and across into its submenu, and a release on the value axis item open the value axis dialog
// on the chart's first value axis; Escape leaves the chart as it was.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/DialogDriver.h"
#include "document/windows/DocumentWindows.h"
#include "shell/MenuBar.h"
#include "toolbox/menus/Menus.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopChartMenu = DesktopApp;

TEST_F(DesktopChartMenu, ADragThroughAxisToTheValueAxisItemOpensItsDialogAndEscapeChangesNothing)
{
    const DocWindow window = NewDocument();
    ASSERT_TRUE(window);
    ASSERT_TRUE(TypeCells(window, 0, 0, QuarterCells()));
    Chord(XK_Control_L, XK_a);
    NewChartByItsKey();
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window); }, 10)) << "a drawing page in front";
    const int16_t chartId = GetSelectedChart(window);
    ASSERT_GT(chartId, 0) << "the new chart is selected";
    // The chart's records, what drawing the page marks for the next rebuild (part 131) aside.
    auto format = [&] {
        SetFormatGlobals(chartId);
        Handle copy = theFormatList;
        EXPECT_EQ(HandToHand(&copy), noErr);
        ClearListItem(copy, 0, 131);
        const std::string bytes(*copy, size_t(GetHandleSize(copy)));
        DisposeHandle(copy);
        return bytes;
    };
    const std::string before = format();

    ASSERT_TRUE(gChartMenu && gAxisSubMenu);
    const Point press = MenuTitlePoint(WindowRef(window), gChartMenu);
    MenuItemIndex axisItem = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(gChartMenu, FOUR_CHAR_CODE("CAXS"), 1, nullptr, &axisItem), noErr);

    // Once the value axis dialog is on the screen, Escape.
    int dialogs = 0;
    int16_t orientation = 0, axis = 0;
    auto watching = std::make_shared<bool>(true);   // the watch outlives the test when no dialog opens
    EveryTick([&, watching](int) {
        if (!*watching)
            return true;
        WindowRef dialog = GetModalLoopWindow();
        if (!dialog || !IsWindowVisible(dialog) || ScreenDifference(dialog) != 0)
            return false;
        ++dialogs;
        orientation = gl_currentOrientation;
        axis = gl_currentAxis;
        XTestTap(XK_Escape);
        return true;
    });
    std::atomic<bool> released{false};
    bool chartOpened = false, axisOpened = false, valueTargeted = false;
    const MenuTargetWatch targets;
    const MenuID chartID = GetMenuID(gChartMenu), axisID = GetMenuID(gAxisSubMenu);
    std::thread hand([&] {
        XTestMove(press.h, press.v);
        XTestButton(1, true);
        chartOpened = PopupsBecome(1);
        if (chartOpened) {
            // Down the menu a few pixels at a time until the pointer is on Axis, whose submenu then opens.
            const std::vector<XTestRect> open = XTestPopupWindows();
            const int x = open[0].x + open[0].width / 3;
            int y = open[0].y + 2;
            for (; y < open[0].y + open[0].height; y += 3) {
                XTestMove(x, y);
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
                if (targets.Targets(chartID, axisItem))
                    break;
            }
            axisOpened = targets.Targets(chartID, axisItem) && PopupsBecome(2);
            if (axisOpened) {
                // Straight across into the submenu: its first item lies beside Axis.
                const std::vector<XTestRect> both = XTestPopupWindows();
                const XTestRect& sub = both[0].x > both[1].x ? both[0] : both[1];
                for (int step = 1; step <= 4; step++) {
                    XTestMove(x + (sub.x + 20 - x) * step / 4, y + 2);
                    std::this_thread::sleep_for(std::chrono::milliseconds(40));
                }
                valueTargeted = targets.WaitFor(axisID, 1);
            }
        }
        XTestButton(1, false);
        released = true;
    });
    const bool done = RunLoopUntil([&] { return released && dialogs > 0 && XTestPopupWindows().empty(); }, 20);
    hand.join();
    *watching = false;
    EXPECT_TRUE(chartOpened) << "the press opened the Chart menu";
    EXPECT_TRUE(axisOpened) << "resting on Axis opened its submenu";
    EXPECT_TRUE(valueTargeted) << "the pointer reached the value axis item";
    EXPECT_TRUE(done);
    EXPECT_EQ(dialogs, 1) << "the value axis dialog opened";
    EXPECT_EQ(orientation, 1) << "on the chart's first value axis";
    EXPECT_EQ(axis, 1);
    EXPECT_EQ(format(), before) << "Escape left the chart as it was";
}

}  // namespace
