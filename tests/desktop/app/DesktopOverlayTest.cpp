// DesktopOverlayTest.cpp - a line drawn over a column chart on the desktop as a person draws it: a saved
// column chart of five series opened on its page and clicked, Chart > Overlay chosen with clicks, the
// overlay radio clicked, the class pop-up pressed and dragged through the line class's menu to Line, the
// added axis and the legend of its own clicked, Return. The dialog is on the screen as its dump draws it,
// the overlay record holds the line overlay, and the page on the screen is the page's dump with it drawn.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "chart/types2d/Overlay.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/MenuBar.h"
#include "toolbox/menus/Menus.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopOverlay = DesktopApp;

constexpr int16_t kLineClass = 3;
constexpr int16_t kClassPopup = 6, kOverlayOn = 8, kValueSide = 13, kLegend = 15;

struct ScreenPoint {
    std::atomic<int> h{0}, v{0};
    void Set(WindowRef window, const Rect& r, bool centre)
    {
        const Point p = Global(window, Point{int16_t((r.top + r.bottom) / 2),
                                             int16_t(centre ? (r.left + r.right) / 2 : r.left + 8)});
        h = p.h, v = p.v;
    }
};

TEST_F(DesktopOverlay, ALineOverColumnsChosenThroughTheClassPopup)
{
    const DocWindow window = OpenChartDocument(
        "column", "\tA\tB\tC\tD\tE\nQ1\t1\t2\t3\t4\t5\nQ2\t2\t3\t4\t5\t6\nQ3\t3\t4\t5\t6\t7\nQ4\t4\t5\t6\t7\t8\n");
    ASSERT_TRUE(window);
    ASSERT_TRUE(ClickChart(window)) << "a click on the chart selects it";
    const int16_t chartId = GetSelectedChart(window);

    // Where the dialog's items lie on the screen once it is shown as its dump draws it; then what they hold.
    std::atomic<bool> shown{false}, overlayOn{false}, lineChosen{false}, boxesOn{false};
    ScreenPoint radio, popup, axis, legend;
    long dialogDifference = -1;
    auto watching = std::make_shared<bool>(true);
    EveryTick([&, watching](int) {
        if (!*watching)
            return true;
        WindowRef dialog = GetModalLoopWindow();
        DialogDataHandle data = dialog ? GetDialogData(dialog) : DialogDataHandle();
        if (!data || (**data).dialogID != kOverlayDialog || !IsWindowVisible(dialog))
            return false;
        if (!shown) {
            if ((dialogDifference = ScreenDifference(dialog)) != 0)
                return false;
            radio.Set(dialog, DialogItem(data, kOverlayOn)->rect, false);
            popup.Set(dialog, DialogItem(data, kClassPopup)->rect, false);
            axis.Set(dialog, DialogItem(data, kValueSide)->rect, false);
            legend.Set(dialog, DialogItem(data, kLegend)->rect, false);
            shown = true;
        }
        overlayOn = DialogItem(data, kOverlayOn)->value == 1;
        lineChosen = CurrentClass == kLineClass && CurrentItem == 0;
        boxesOn = DialogItem(data, kValueSide)->value == 1 && DialogItem(data, kLegend)->value == 1;
        return false;
    });

    ASSERT_TRUE(gChartMenu);
    MenuItemIndex overlay = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(gChartMenu, FOUR_CHAR_CODE("CRTO"), 1, nullptr, &overlay), noErr);
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), gChartMenu);
    const MenuID chartMenu = GetMenuID(gChartMenu);
    std::atomic<bool> chosen{false}, picked{false}, handDone{false};
    std::thread hand([&] {
        auto waitFor = [](const std::atomic<bool>& flag) {
            for (int i = 0; i < 400 && !flag; i++)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return bool(flag);
        };
        chosen = ClickMenuItem(title, chartMenu, overlay, targets);
        if (chosen && waitFor(shown)) {
            XTestClick(radio.h, radio.v);
            if (waitFor(overlayOn))
                picked = DragToSubmenuItem(Point{int16_t(popup.v), int16_t(popup.h)}, targets, kClassMenuID, kLineClass,
                                           kTemplateMenuBase + kLineClass, 1);
            if (picked && waitFor(lineChosen)) {
                XTestClick(axis.h, axis.v);
                XTestClick(legend.h, legend.v);
                waitFor(boxesOn);
                XTestTap(XK_Return);
            } else {
                XTestTap(XK_Escape);
            }
        } else if (chosen) {
            XTestTap(XK_Escape);   // the dialog never matched its dump: closed, and the test fails below
        }
        handDone = true;
    });
    const bool done = RunLoopUntil([&] { return handDone && !GetModalLoopWindow(); }, 40);
    hand.join();
    *watching = false;
    EXPECT_TRUE(done);
    EXPECT_TRUE(chosen) << "the click on Overlay reached its item";
    EXPECT_EQ(dialogDifference, 0) << "the dialog on the screen as its dump draws it";
    EXPECT_TRUE(picked) << "the pointer reached Line in the line class's menu";
    EXPECT_TRUE(boxesOn) << "the added axis and the legend clicked on";

    SetFormatGlobals(chartId);
    OverlayInfoRec info{};
    ASSERT_LE(GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info), 0);
    EXPECT_EQ(info.overlayType, kChartTypeLine);
    EXPECT_EQ(info.firstOverlaySeries, 4);
    EXPECT_EQ(info.flags, uint32_t(kOverlayAutoFirst | kOverlayAddAxis2 | kOverlaySeparateLegend));
    EXPECT_FALSE(GetMenuHandle(kClassMenuID)) << "the menus went with the dialog";
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the page shows the overlay as its dump draws it";
}

}  // namespace
