// DesktopSpecialOptionsTest.cpp - the ternary options and the series symbols worked on the desktop as a
// person works them: the menu command chosen with clicks, the corner pop-up pressed and the pointer moved
// down its menu to the fourth picture and released there, the symbol pop-up pressed and released on the
// letter A of the symbol grid, OK. The chart's records then hold the choices, and each dialog was on the
// screen as its dump draws it, before the choice and after it.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chart/special/TernaryFrame.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "framework/WindowState.h"
#include "chartdialogs/SeriesSymbols.h"
#include "chartdialogs/types/SpecialOptions.h"
#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/MenuBar.h"
#include "toolbox/menus/Menus.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopSpecialOptions = DesktopApp;

DialogDataHandle ShownDialog(int16_t id, bool drawn = false)
{
    WindowRef window = GetModalLoopWindow();
    if (!window || !IsWindowVisible(window))
        return nullptr;
    DialogDataHandle data = GetDialogData(window);
    if (!data || (**data).dialogID != id || (drawn && ScreenDifference(window) != 0))
        return nullptr;
    return data;
}

// A click on the middle of the chart's bounds (a ternary chart has nothing at its frame's corner).
bool ClickChartMiddle(DocWindow window)
{
    ElementTableHandle page((**GetWindowState(window)).classData);
    LargeRectRec bounds{};
    TableLRect(window, page, &bounds, 0, nullptr);
    Point middle{};
    LargeToLocal(window, (bounds.top + bounds.bottom) / 2, (bounds.left + bounds.right) / 2, &middle);
    ClickAt(window, middle);
    return RunLoopUntil([&] { return GetSelectedChart(window) > 0; });
}

Point ItemCentre(DialogDataHandle data, int16_t n)
{
    const Rect r = DialogItem(data, n)->rect;
    return Global((**data).window, Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
}

// Runs a dialog opened by the Chart menu's command: pick, once the dialog id is on the screen as its dump
// draws it, gets the pop-up item's centre and answers where in the open menu (its screen rectangle) to
// click; then, once done says the choice arrived, OK. The screen's differences from the dumps before and
// after the choice, or -1 for a step not reached.
struct Route {
    int16_t dialog;
    int16_t popup;
    std::function<Point(const XTestRect&)> pick;
    std::function<bool(DialogDataHandle)> done;
    long before = -1, after = -1;
    bool chosen = false;
};

void RunRoute(DocWindow window, uint32_t command, Route* route)
{
    int stage = 0;
    int clickedAt = 0;
    std::thread hand;
    std::atomic<bool> picked{false};
    EveryTick([&](int tick) {
        if (tick > 600 && stage < 4) {   // 30 s: close what is open, the test fails at its step
            if (!GetModalLoopWindow())
                return true;
            XTestTap(XK_Escape);
            return false;
        }
        switch (stage) {
        case 0:
            if (DialogDataHandle d = ShownDialog(route->dialog, true)) {
                route->before = ScreenDifference((**d).window);
                const Point at = ItemCentre(d, route->popup);
                hand = std::thread([&, at] {
                    // Pressed on the pop-up, down through its open menu to the cell, released there.
                    XTestMove(at.h, at.v);
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                    XTestButton(1, true);
                    if (PopupsBecome(1)) {
                        const XTestRect open = XTestPopupWindows()[0];
                        const Point cell = route->pick(open);
                        for (int step = 1; step <= 10; ++step) {
                            XTestMove(at.h + (cell.h - at.h) * step / 10, at.v + (cell.v - at.v) * step / 10);
                            std::this_thread::sleep_for(std::chrono::milliseconds(40));
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    }
                    XTestButton(1, false);
                    picked = true;
                });
                stage = 1;
            }
            return false;
        case 1:   // the choice arrived and is drawn: the screen against the dump, then OK
            if (DialogDataHandle d = ShownDialog(route->dialog); d && picked && route->done(d)) {
                route->after = WaitForScreenToMatch((**d).window);
                const Point ok = ItemCentre(d, 1);
                XTestClick(ok.h, ok.v);
                clickedAt = tick;
                stage = 2;
            }
            return false;
        case 2:
            if (!GetModalLoopWindow()) {
                stage = 4;
                return true;
            }
            if (tick - clickedAt > 40)
                stage = 1;
            return false;
        }
        return true;
    });
    ASSERT_TRUE(gChartMenu);
    MenuItemIndex item = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(gChartMenu, command, 1, nullptr, &item), noErr);
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), gChartMenu);
    std::atomic<bool> handDone{false};
    std::thread menu([&] {
        route->chosen = ClickMenuItem(title, GetMenuID(gChartMenu), item, targets);
        handDone = true;
    });
    RunLoopUntil([&] { return handDone && stage == 4 && !GetModalLoopWindow(); }, 40);
    menu.join();
    if (hand.joinable())
        hand.join();
    EXPECT_EQ(stage, 4) << "the dialog stopped at a step";
}

TEST_F(DesktopSpecialOptions, TheTernaryCornersChosenFromTheirPictures)
{
    const DocWindow window = OpenChartDocument("30", "\tA\tB\tC\nP1\t6\t3\t1\nP2\t2\t5\t3\nP3\t1\t2\t7\n");
    ASSERT_TRUE(window);
    ASSERT_TRUE(ClickChartMiddle(window));
    const int16_t chartId = GetSelectedChart(window);
    ASSERT_GT(chartId, 0);
    Route route;
    route.dialog = kTernaryOptionsDialog;
    route.popup = 14;
    // The scrolling menu stacks its six 40-pixel cells from the menu's top: the fourth one's middle.
    route.pick = [](const XTestRect& menu) { return Point{int16_t(menu.y + 3 * 40 + 20), int16_t(menu.x + menu.width / 2)}; };
    route.done = [](DialogDataHandle d) { return DialogItem(d, 14)->value == 4; };
    RunRoute(window, FOUR_CHAR_CODE("COPT"), &route);
    EXPECT_TRUE(route.chosen) << "the click on Chart Options reached its item";
    EXPECT_EQ(route.before, 0) << "the dialog on the screen as its dump draws it";
    EXPECT_EQ(route.after, 0) << "the fourth picture in the pop-up, as the dump draws it";
    SetFormatGlobals(chartId);
    TernaryOptionsRec options{};
    ASSERT_LE(GetFormat(kPartTernaryOptions, 0, 0, &options, sizeof options), 0);
    EXPECT_EQ(options.arrangement, 4);
}

TEST_F(DesktopSpecialOptions, ASymbolChosenInTheSymbolGrid)
{
    const DocWindow window = OpenChartDocument("line", "\tNorth\tSouth\nQ1\t12\t9\nQ2\t15\t11\nQ3\t9\t14\n");
    ASSERT_TRUE(window);
    ASSERT_TRUE(ClickChartMiddle(window));
    const int16_t chartId = GetSelectedChart(window);
    ASSERT_GT(chartId, 0);
    Route route;
    route.dialog = kSymbolDialog;
    route.popup = 7;
    // The grid is filled column by column below its title strip: 'A' (65) is the first cell of column 4.
    route.pick = [](const XTestRect& menu) {
        const Rect bounds = {int16_t(menu.y), int16_t(menu.x), int16_t(menu.y + menu.height), int16_t(menu.x + menu.width)};
        Rect cell{};
        SymbolRect(MenuRef(), &bounds, &cell, 'A');
        return Point{int16_t((cell.top + cell.bottom) / 2), int16_t((cell.left + cell.right) / 2)};
    };
    route.done = [](DialogDataHandle d) { return DialogItem(d, 7)->value == 'A'; };
    RunRoute(window, FOUR_CHAR_CODE("SYMB"), &route);
    EXPECT_TRUE(route.chosen) << "the click on the symbols command reached its item";
    EXPECT_EQ(route.before, 0) << "the dialog on the screen as its dump draws it";
    EXPECT_EQ(route.after, 0) << "the letter in the symbol pop-up, as the dump draws it";
    SetFormatGlobals(chartId);
    SymbolRec symbol{};
    ASSERT_LE(GetFormat(int16_t(-kPartSymbol21), 1, 0, &symbol, sizeof symbol), 0);
    EXPECT_EQ(symbol.text.labelTextId, 'A') << "the first series, selected when the dialog opened";
}

}  // namespace
