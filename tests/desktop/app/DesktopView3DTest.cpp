// DesktopView3DTest.cpp - a 3-D column chart worked on the desktop as a person works it: Chart > 3-D View
// chosen with clicks, the rotation slider's thumb dragged with the mouse while the counter and the cube
// follow, 30 typed into the rotation and Return; then Chart > Options, the right handle of the column
// footprint dragged ten pixels and OK. Each dialog was on the screen as its dump draws it, and the chart
// holds what the dialogs showed.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypeChange.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/threed/Options3D.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/MenuBar.h"
#include "tests/support/PackedFields.h"
#include "toolbox/menus/Menus.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopView3D = DesktopApp;

double CounterValue(DialogDataHandle d, int16_t item)
{
    const CounterHandle counter = CounterOf(d, item);
    return counter ? (**counter).value : -1;
}

// A press at from (global), the mouse moved by dx pixels across in steps, released.
std::thread DragAcross(Point from, int dx, std::atomic<bool>* done)
{
    return std::thread([from, dx, done] {
        XTestMove(from.h, from.v);
        XTestButton(1, true);
        XTestSync();
        const int steps = dx < 0 ? -dx : dx;
        for (int step = 1; step <= steps; ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            XTestMove(from.h + (dx < 0 ? -step : step), from.v);
            XTestSync();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        XTestButton(1, false);
        XTestSync();
        *done = true;
    });
}

// Chooses command of the Chart menu with clicks, running the loop until stop says the dialogs are done.
bool ChooseChartCommand(DocWindow window, uint32_t command, const std::function<bool()>& stop)
{
    MenuItemIndex item = 0;
    if (!gChartMenu || GetIndMenuItemWithCommandID(gChartMenu, command, 1, nullptr, &item) != noErr)
        return false;
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), gChartMenu);
    std::atomic<bool> chosen{false}, handDone{false};
    std::thread hand([&] {
        chosen = ClickMenuItem(title, GetMenuID(gChartMenu), item, targets);
        handDone = true;
    });
    RunLoopUntil([&] { return handDone && stop(); }, 40);
    hand.join();
    return chosen;
}

TEST_F(DesktopView3D, TheViewBySliderAndTypingAndTheColumnsByAHandle)
{
    const DocWindow window = OpenChartDocument("column", "\tNorth\tSouth\nQ1\t12\t9\nQ2\t15\t11\nQ3\t9\t14\n");
    ASSERT_TRUE(window);
    ASSERT_TRUE(ClickChart(window));
    const int16_t chartId = GetSelectedChart(window);
    ASSERT_GT(chartId, 0);
    // Made a 3-D column chart, its cube 4 inches a side.
    ASSERT_EQ(ChangeChartType(chartId, kChartType3DColumn), noErr);
    SetFormatGlobals(chartId);
    theGeneral.flags |= kGeneralFlag3D;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral), 0);
    Options3dRec box{};
    ASSERT_LE(GetFormat(kPartOptions3d, 0, 0, &box, sizeof box), 0);
    box.boxExtent[0] = box.boxExtent[1] = box.boxExtent[2] = 4 * 18432;
    ASSERT_LE(SetFormat(kPartOptions3d, 0, 0, &box, sizeof box), 0);
    ASSERT_TRUE(ShowTheChart(window));

    // The view: the slider's thumb dragged 30 pixels left, then 30 typed into the rotation.
    int stage = 0;
    long viewDifference = -1, draggedDifference = -1;
    double slid = -1, shownAfterDrag = -1;
    int32_t sliderAfterDrag = -1;
    std::atomic<bool> dragDone{false};
    std::thread drag;
    int clickedAt = 0;
    EveryTick([&](int tick) {
        if (tick > 600 && stage < 4) {   // 30 s: close what is open, the test fails at its step
            if (!GetModalLoopWindow())
                return true;
            XTestTap(XK_Escape);
            return false;
        }
        switch (stage) {
        case 0:
            if (DialogDataHandle d = ShownDialog(kRotationDialog, true)) {
                viewDifference = ScreenDifference((**d).window);
                const ControlRef slider = DialogItem(d, 19)->control;
                Rect b{};
                GetControlBounds(slider, &b);
                const int32_t v = GetControl32BitValue(slider);
                // A 12-pixel thumb travels the slider's width less its own.
                const int16_t thumb = int16_t(b.left + (b.right - b.left - 12) * v / 360 + 6);
                drag = DragAcross(Global((**d).window, Point{int16_t((b.top + b.bottom) / 2), thumb}), -30, &dragDone);
                stage = 1;
            }
            return false;
        case 1:   // released: the counter shows 360 - the slider; the dialog drawn as its dump draws it
            if (DialogDataHandle d = ShownDialog(kRotationDialog); d && dragDone) {
                sliderAfterDrag = GetControl32BitValue(DialogItem(d, 19)->control);
                shownAfterDrag = CounterValue(d, 6);
                slid = LastPreviewCube().rotation;
                draggedDifference = WaitForScreenToMatch((**d).window);
                XTestTap(XK_Tab);   // from the elevation to the rotation, its text selected
                XTestType("30");
                XTestTap(XK_Tab);
                stage = 2;
            }
            return false;
        case 2:
            if (DialogDataHandle d = ShownDialog(kRotationDialog); d && CounterValue(d, 6) == 30) {
                XTestTap(XK_Return);
                clickedAt = tick;
                stage = 3;
            }
            return false;
        case 3:
            if (!GetModalLoopWindow()) {
                stage = 4;
                return true;
            }
            if (tick - clickedAt > 40)
                stage = 2;
            return false;
        }
        return true;
    });
    EXPECT_TRUE(ChooseChartCommand(window, FOUR_CHAR_CODE("3DVW"), [&] { return stage == 4 && !GetModalLoopWindow(); }))
        << "the click on 3-D View reached its item";
    if (drag.joinable())
        drag.join();
    ASSERT_EQ(stage, 4) << "the view dialog stopped at a step";
    EXPECT_EQ(viewDifference, 0) << "the view dialog on the screen as its dump draws it";
    EXPECT_EQ(draggedDifference, 0) << "and after the drag";
    EXPECT_EQ(shownAfterDrag, 360 - sliderAfterDrag) << "the rotation counter follows the slider";
    EXPECT_EQ(slid, shownAfterDrag) << "the cube drawn at that rotation";
    SetFormatGlobals(chartId);
    Options3dRec options{};
    ASSERT_LE(GetFormat(kPartOptions3d, 0, 0, &options, sizeof options), 0);
    EXPECT_EQ(options.rotation, 30);

    // The columns: the right handle of the footprint dragged 10 pixels out.
    stage = 0;
    dragDone = false;
    long columnDifference = -1;
    double widthBefore = -1, widthAfter = -1;
    EveryTick([&](int tick) {
        if (tick > 600 && stage < 3) {
            if (!GetModalLoopWindow())
                return true;
            XTestTap(XK_Escape);
            return false;
        }
        switch (stage) {
        case 0:
            if (DialogDataHandle d = ShownDialog(kColumn3DOptionsDialog, true)) {
                columnDifference = ScreenDifference((**d).window);
                widthBefore = CounterValue(d, 24);
                const Rect h = LastColumnWidthLayout().handles[0];
                drag = DragAcross(Global((**d).window, Point{int16_t((h.top + h.bottom) / 2), int16_t((h.left + h.right) / 2)}),
                                  10, &dragDone);
                stage = 1;
            }
            return false;
        case 1:
            if (DialogDataHandle d = ShownDialog(kColumn3DOptionsDialog); d && dragDone) {
                widthAfter = CounterValue(d, 24);
                XTestTap(XK_Return);
                clickedAt = tick;
                stage = 2;
            }
            return false;
        case 2:
            if (!GetModalLoopWindow()) {
                stage = 3;
                return true;
            }
            if (tick - clickedAt > 40)
                stage = 1;
            return false;
        }
        return true;
    });
    EXPECT_TRUE(ChooseChartCommand(window, FOUR_CHAR_CODE("COPT"), [&] { return stage == 3 && !GetModalLoopWindow(); }));
    if (drag.joinable())
        drag.join();
    ASSERT_EQ(stage, 3) << "the column options stopped at a step";
    EXPECT_EQ(columnDifference, 0) << "the column options on the screen as their dump draws them";
    EXPECT_GT(widthAfter, widthBefore) << "the right handle dragged out widens the columns";
    SetFormatGlobals(chartId);
    struct {
        int16_t word0;
        ChartReal widthFraction;
    } __attribute__((packed)) column{};
    uint8_t bytes[30] = {};
    ASSERT_LE(GetFormat(kPartOptions3dColumn, 0, 0, bytes, sizeof bytes), 0);
    std::memcpy(&column, bytes, sizeof column);
    EXPECT_DOUBLE_EQ(test_support::Unpacked(column.widthFraction.value), widthAfter / 100);
}

}  // namespace
