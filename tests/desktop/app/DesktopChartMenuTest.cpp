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

// The menu and item the pointer last targeted in an open menu, as the menus report it.
std::atomic<uint32_t> gTargetMenu{0};
std::atomic<uint32_t> gTargetItem{0};
OSStatus RecordTarget(EventHandlerCallRef, EventRef event, void*)
{
    MenuRef menu = 0;
    MenuItemIndex item = 0;
    GetEventParameter(event, kEventParamDirectObject, typeMenuRef, nullptr, sizeof menu, nullptr, &menu);
    GetEventParameter(event, kEventParamMenuItemIndex, typeMenuItemIndex, nullptr, sizeof item, nullptr, &item);
    gTargetMenu = menu ? uint32_t(GetMenuID(menu)) : 0;
    gTargetItem = item;
    return eventNotHandledErr;
}

// From the hand's thread: waits (at most 5 s) until the pointer targets item of menu.
bool Targets(MenuRef menu, MenuItemIndex item)
{
    for (int wait = 0; wait < 100; wait++) {
        if (gTargetMenu == uint32_t(GetMenuID(menu)) && gTargetItem == item)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool PopupsBecome(size_t wanted)
{
    for (int wait = 0; wait < 200; wait++) {   // at most 10 s on a loaded machine
        if (XTestPopupWindows().size() == wanted)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST_F(DesktopChartMenu, ADragThroughAxisToTheValueAxisItemOpensItsDialogAndEscapeChangesNothing)
{
    const DocWindow window = NewDocument();
    ASSERT_TRUE(window);
    ASSERT_TRUE(TypeCells(window, 0, 0, QuarterCells()));
    Chord(XK_Control_L, XK_a);
    Chord(XK_Control_L, XK_k);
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
    Rect title{}, structure{};
    ASSERT_TRUE(GetMenuTitleRect(GetMenuID(gChartMenu), &title));
    GetWindowBounds(WindowRef(window), kWindowStructureRgn, &structure);
    const int stripTop = structure.top - GetMBarHeight();
    const int pressX = structure.left + title.left + 6, pressY = stripTop + GetMBarHeight() / 2;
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
    gTargetMenu = 0;
    gTargetItem = 0;
    EventHandlerRef targets = nullptr;
    const EventTypeSpec target = {kEventClassMenu, kEventMenuTargetItem};
    InstallApplicationEventHandler(RecordTarget, 1, &target, nullptr, &targets);
    const MenuID chartID = GetMenuID(gChartMenu);
    std::thread hand([&] {
        XTestMove(pressX, pressY);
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
                if (gTargetMenu == chartID && gTargetItem == axisItem)
                    break;
            }
            axisOpened = gTargetMenu == chartID && gTargetItem == axisItem && PopupsBecome(2);
            if (axisOpened) {
                // Straight across into the submenu: its first item lies beside Axis.
                const std::vector<XTestRect> both = XTestPopupWindows();
                const XTestRect& sub = both[0].x > both[1].x ? both[0] : both[1];
                for (int step = 1; step <= 4; step++) {
                    XTestMove(x + (sub.x + 20 - x) * step / 4, y + 2);
                    std::this_thread::sleep_for(std::chrono::milliseconds(40));
                }
                valueTargeted = Targets(gAxisSubMenu, 1);
            }
        }
        XTestButton(1, false);
        released = true;
    });
    const bool done = RunLoopUntil([&] { return released && dialogs > 0 && XTestPopupWindows().empty(); }, 20);
    hand.join();
    *watching = false;
    RemoveEventHandler(targets);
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
