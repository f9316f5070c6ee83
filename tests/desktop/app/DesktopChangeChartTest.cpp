// DesktopChangeChartTest.cpp - a chart's type changed on the desktop as a person changes it: a saved column
// chart opened on its page and clicked, Chart > Change Chart Type chosen with clicks, the class pop-up
// clicked (its items show their names, nothing before them), the line class's menu opened by resting on its
// item and Line clicked in it, OK clicked. The dialog is on the screen as its dump draws it, and the chart is
// a line chart afterwards, its page on the screen as its dump draws it, and the status strip names it Line.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/FormatList.h"
#include "core/ResourceStrings.h"
#include "document/windows/StatusBox.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/chooser/ChangeChartType.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/MenuBar.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/menus/Menus.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopChangeChart = DesktopApp;

constexpr int16_t kLineClass = 3;

TEST_F(DesktopChangeChart, TheClassPopupAndItsLineTemplateMakeAColumnChartALineChart)
{
    const DocWindow window = OpenChartDocument("column", "\tNorth\tSouth\nQ1\t12\t9\nQ2\t15\t11\nQ3\t9\t14\n");
    ASSERT_TRUE(window);
    ASSERT_TRUE(ClickChart(window)) << "a click on the chart selects it";
    const int16_t chartId = GetSelectedChart(window);
    ChangeDataName[0] = 0;

    // Where the dialog's pop-up and OK button lie on the screen, once it is shown as its dump draws it;
    // then whether the line template became the choice.
    std::atomic<bool> shown{false}, lineChosen{false};
    std::atomic<int> popupH{0}, popupV{0}, okH{0}, okV{0};
    long dialogDifference = -1;
    auto watching = std::make_shared<bool>(true);
    EveryTick([&, watching](int) {
        if (!*watching)
            return true;
        WindowRef dialog = GetModalLoopWindow();
        DialogDataHandle data = dialog ? GetDialogData(dialog) : DialogDataHandle();
        if (!data || (**data).dialogID != kChangeChartDialog || !IsWindowVisible(dialog))
            return false;
        if (!shown) {
            if ((dialogDifference = ScreenDifference(dialog)) != 0)
                return false;
            const Rect popup = DialogItem(data, kChangeClassPopup)->rect;
            const Point p = Global(dialog, Point{int16_t((popup.top + popup.bottom) / 2), int16_t(popup.left + 20)});
            const Rect ok = DialogItem(data, 1)->rect;
            const Point o = Global(dialog, Point{int16_t((ok.top + ok.bottom) / 2), int16_t((ok.left + ok.right) / 2)});
            popupH = p.h, popupV = p.v, okH = o.h, okV = o.v;
            shown = true;
        }
        lineChosen = CurrentClass == kLineClass && CurrentItem == 0;
        return false;
    });

    ASSERT_TRUE(gChartMenu);
    MenuItemIndex change = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(gChartMenu, FOUR_CHAR_CODE("CHTP"), 1, nullptr, &change), noErr);
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), gChartMenu);
    const MenuID chartMenu = GetMenuID(gChartMenu);
    std::atomic<bool> chosen{false}, picked{false}, handDone{false}, menuSeen{false};
    std::atomic<int> markPixels{0};
    std::thread hand([&] {
        auto waitFor = [](const std::atomic<bool>& flag) {
            for (int i = 0; i < 400 && !flag; i++)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return bool(flag);
        };
        chosen = ClickMenuItem(title, chartMenu, change, targets);
        if (chosen && waitFor(shown)) {
            // A click opens the class menu (it stays open); its items show their names and nothing in the
            // mark column at their left. Escape closes it again.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            XTestClick(popupH, popupV);
            // The class menu opens under the pointer with the chart's class chosen, and that class's template
            // menu opens beside it a moment later: the class menu is the pop-up under the click.
            auto classMenu = [&](XTestRect* found) {
                for (const XTestRect& r : XTestPopupWindows())
                    if (popupH >= r.x && popupH < r.x + r.width && popupV >= r.y && popupV < r.y + r.height)
                        return *found = r, true;
                return false;
            };
            XTestRect menu{};
            for (int i = 0; i < 200 && !classMenu(&menu); i++)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (classMenu(&menu)) {
                for (uint32_t pixel : XTestScreenPixels(XTestRect{menu.x + 1, menu.y + 1, 13, menu.height - 2}))
                    markPixels += (pixel & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel >> 16) < 0x80;
                menuSeen = true;   // and still open after a click
            }
            XTestTap(XK_Escape);
            PopupsBecome(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            picked = DragToSubmenuItem(Point{int16_t(popupV), int16_t(popupH)}, targets, kClassMenuID, kLineClass,
                                       kTemplateMenuBase + kLineClass, 1);
            if (picked && waitFor(lineChosen))
                XTestClick(okH, okV);
            else
                XTestTap(XK_Escape);
        } else if (chosen) {
            XTestTap(XK_Escape);   // the dialog never matched its dump: closed, and the test fails below
        }
        handDone = true;
    });
    const bool done = RunLoopUntil([&] { return handDone && !GetModalLoopWindow(); }, 40);
    hand.join();
    *watching = false;
    EXPECT_TRUE(done);
    EXPECT_TRUE(chosen) << "the click on Change Chart Type reached its item";
    EXPECT_EQ(dialogDifference, 0) << "the dialog on the screen as its dump draws it";
    EXPECT_TRUE(menuSeen) << "a click on the class pop-up opened its menu";
    EXPECT_EQ(markPixels.load(), 0) << "no class shows a stray mark before its name";
    EXPECT_TRUE(picked) << "the pointer reached Line in the line class's menu";
    EXPECT_TRUE(lineChosen);

    ChartStuffRec stuff{};
    ASSERT_TRUE(GetChartStuff(&stuff, chartId));
    EXPECT_EQ(stuff.general.chartType, kChartTypeLine);
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the page shows the line chart as its dump draws it";
    // The status strip above the page names the selected chart's new type.
    const ControlID objectField = {kStatusControlSignature, 1};
    ControlRef field = 0;
    ASSERT_EQ(GetControlByID(WindowRef(window), &objectField, &field), noErr);
    CFStringRef status = nullptr;
    ASSERT_EQ(GetControlData(field, 0, kControlStaticTextCFStringTag, sizeof status, &status, nullptr), noErr);
    Str255 lineName{};
    QVGetIndString(lineName, 1600, kChartTypeLine);
    EXPECT_EQ(CFStringToUTF8(status), std::string(reinterpret_cast<const char*>(lineName + 1), lineName[0]));
    if (status)
        CFRelease(status);
}

}  // namespace
