// DesktopTypeOptionsTest.cpp - the options of a stacked column chart worked on the desktop as a person
// works them: Chart > Options chosen with clicks, negative stacking unchecked and Percent checked with clicks, the
// Placement button clicked, the right category handle of the placement diagram dragged ten pixels with the
// mouse, OK in both dialogs. The value axis is then fixed at 0 to 1, the category gap is the one whose layout
// puts the handle where the pointer let it go, and each dialog was on the screen as its dump draws it.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypeChange.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/MenuBar.h"
#include "tests/support/PackedFields.h"
#include "toolbox/menus/Menus.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopTypeOptions = DesktopApp;

void ClickItem(DialogDataHandle data, int16_t n)
{
    const Rect r = DialogItem(data, n)->rect;
    ClickAt((**data).window, Point{int16_t((r.top + r.bottom) / 2), int16_t(r.left + 8)});
}

TEST_F(DesktopTypeOptions, PercentByClicksAndAPlacementHandleDraggedWithTheMouse)
{
    const DocWindow window = OpenChartDocument("column", "\tNorth\tSouth\nQ1\t12\t9\nQ2\t15\t11\nQ3\t9\t14\n");
    ASSERT_TRUE(window);
    ASSERT_TRUE(ClickChart(window));
    const int16_t chartId = GetSelectedChart(window);
    ASSERT_GT(chartId, 0);
    ASSERT_EQ(ChangeChartType(chartId, kChartTypeStackedColumn), noErr);
    ASSERT_TRUE(ShowTheChart(window));

    int stage = 0;
    long optionsDifference = -1, placementDifference = -1;
    int16_t dragged = -1;
    Point releasedAt{};   // window-local
    int16_t handleAt = 0;
    int clickedAt = 0;
    constexpr int kDrag = 10;
    std::atomic<bool> dragDone{false};
    std::thread drag;
    EveryTick([&](int tick) {
        if (tick > 600 && stage < 7) {   // 30 s: close what is open, the test fails at its step
            if (!GetModalLoopWindow())
                return true;
            XTestTap(XK_Escape);
            return false;
        }
        switch (stage) {
        case 0:   // the options: negative stacking off first when on, it excludes Percent
            if (DialogDataHandle d = ShownDialog(kBarColumnOptionsDialog, true)) {
                if (DialogItem(d, 8)->value)
                    ClickItem(d, 8);
                stage = 1;
            }
            return false;
        case 1:
            if (DialogDataHandle d = ShownDialog(kBarColumnOptionsDialog); d && DialogItem(d, 8)->value == 0) {
                ClickItem(d, 5);
                stage = 2;
            }
            return false;
        case 2:   // Percent on and drawn: the screen against the dump, then Placement
            if (DialogDataHandle d = ShownDialog(kBarColumnOptionsDialog); d && DialogItem(d, 5)->value == 1) {
                optionsDifference = WaitForScreenToMatch((**d).window);
                ClickItem(d, 9);
                stage = 3;
            }
            return false;
        case 3:   // the placement diagram on the screen: the right category handle pressed and moved 1 pixel
            if (DialogDataHandle d = ShownDialog(kBarPlacementDialog, true)) {
                placementDifference = ScreenDifference((**d).window);
                Rect handles[4];
                BarPlacementDraggers(handles);
                const Point from = Global((**d).window, Point{int16_t((handles[1].top + handles[1].bottom) / 2),
                                                              int16_t((handles[1].left + handles[1].right) / 2)});
                releasedAt = Point{int16_t((handles[1].top + handles[1].bottom) / 2),
                                   int16_t((handles[1].left + handles[1].right) / 2 + kDrag)};
                drag = std::thread([&, from] {
                    XTestMove(from.h, from.v);
                    XTestButton(1, true);
                    XTestSync();
                    for (int step = 1; step <= kDrag; ++step) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(60));
                        XTestMove(from.h + step, from.v);
                        XTestSync();
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    XTestButton(1, false);
                    XTestSync();
                    dragDone = true;
                });
                stage = 4;
            }
            return false;
        case 4:   // released: the counter shows the new gap, the handle is drawn where it was let go; OK
            if (DialogDataHandle d = ShownDialog(kBarPlacementDialog); d && dragDone) {
                const CounterHandle gap = CounterOf(d, 6);
                if (!gap || (**gap).value == 100)
                    return false;
                dragged = int16_t((**gap).value);
                Rect handles[4];
                BarPlacementDraggers(handles);
                handleAt = int16_t((handles[1].left + handles[1].right) / 2);
                ClickItem(d, 1);
                stage = 5;
            }
            return false;
        case 5:   // back in the options, drawn again: OK
            if (DialogDataHandle d = ShownDialog(kBarColumnOptionsDialog, true)) {
                ClickItem(d, 1);
                clickedAt = tick;
                stage = 6;
            }
            return false;
        case 6:   // closed; a click the dialog did not take yet is given again
            if (!GetModalLoopWindow()) {
                stage = 7;
                return true;
            }
            if (tick - clickedAt > 40)
                stage = 5;
            return false;
        }
        return true;
    });
    // Chart > Options, by clicks.
    ASSERT_TRUE(gChartMenu);
    MenuItemIndex options = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(gChartMenu, FOUR_CHAR_CODE("COPT"), 1, nullptr, &options), noErr);
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), gChartMenu);
    std::atomic<bool> chosen{false}, handDone{false};
    std::thread hand([&] {
        chosen = ClickMenuItem(title, GetMenuID(gChartMenu), options, targets);
        handDone = true;
    });
    RunLoopUntil([&] { return handDone && stage == 7 && !GetModalLoopWindow(); }, 40);
    hand.join();
    if (drag.joinable())
        drag.join();
    EXPECT_TRUE(chosen) << "the click on Chart Options reached its item";
    ASSERT_EQ(stage, 7) << "the dialogs stopped at a step";
    EXPECT_EQ(optionsDifference, 0) << "the options on the screen as their dump draws them";
    EXPECT_EQ(placementDifference, 0) << "the placement diagram on the screen as its dump draws it";

    EXPECT_LT(dragged, 100) << "the right handle dragged right narrows the category gap";
    EXPECT_NEAR(handleAt, releasedAt.h, 2) << "the gap the handle's place gives: drawn under the pointer";

    SetFormatGlobals(chartId);
    BarPlacementRec placement{};
    ASSERT_LE(GetFormat(kPartBarPlacement72, 0, 0, &placement, sizeof placement), 0);
    EXPECT_EQ(placement.categoryGap, dragged);
    GeneralRec general{};
    ASSERT_LE(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    EXPECT_TRUE(general.flags & kGeneralFlagPercent);
    EXPECT_FALSE(general.flags & kGeneralFlagStackNonPositive);
    AxisRec axis{};
    for (int16_t n : {1, 3}) {
        ASSERT_LE(GetFormat(int16_t(-kPartAxis), n, 0, &axis, sizeof axis), 0);
        if (axis.flags & kAxisFlagValue)
            break;
    }
    EXPECT_EQ(axis.flags & (kAxisFlagAutoAlpha | kAxisFlagAutoOmega), 0u);
    EXPECT_EQ(test_support::Unpacked(axis.alpha.value), 0);
    EXPECT_EQ(test_support::Unpacked(axis.omega.value), 1);
}

}  // namespace
