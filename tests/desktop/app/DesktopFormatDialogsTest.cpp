// DesktopFormatDialogsTest.cpp - the drawing editor's format dialogs opened on the desktop as a person opens
// them: on a chart's page, each menu item chosen with clicks (Drawing Size, Rulers and Guides, Edit Colors,
// Apply to All Text, and Number Format with the chart clicked first); each dialog shows, on the screen as its
// dump draws it, and Escape closes it.
#include "tests/desktop/app/AppFixture.h"

#include "chart/objects/SelectedChart.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "toolbox/events/CarbonEvents.h"

#include <X11/keysym.h>

#include <atomic>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopFormatDialogs = DesktopApp;

// Chooses the command's item with clicks and answers the id of the dialog that showed (Escape closes it),
// 0 when none did.
int16_t OpenByItsMenu(DocWindow window, uint32_t command, int16_t dialogID)
{
    MenuRef menu = nullptr;
    MenuItemIndex item = 0;
    if (GetIndMenuItemWithCommandID(nullptr, command, 1, &menu, &item) != noErr || !menu)
        return 0;
    std::atomic<int16_t> shown{0};
    EveryTick([&](int tick) {
        if (DialogDataHandle d = ShownDialog(dialogID, true)) {
            shown = (**d).dialogID;
            XTestTap(XK_Escape);
            return true;
        }
        return tick > 400;   // 20 s
    });
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), menu);
    const MenuID menuID = GetMenuID(menu);
    std::atomic<bool> handDone{false};
    std::thread hand([&] {
        ClickMenuItem(title, menuID, item, targets);
        handDone = true;
    });
    RunLoopUntil([&] { return handDone && shown != 0 && !GetModalLoopWindow(); }, 25);
    hand.join();
    return shown;
}

TEST_F(DesktopFormatDialogs, EachDialogOpensFromItsMenuItem)
{
    const DocWindow window = OpenChartDocument("column", "\tA\tB\nx\t1\t2\ny\t3\t4\n");
    ASSERT_TRUE(window);
    const struct { uint32_t command; int16_t dialog; } items[] = {
        {FOUR_CHAR_CODE("CNPG"), 1007},   // Drawing Size
        {FOUR_CHAR_CODE("RNGS"), 4012},   // Rulers and Guides
        {FOUR_CHAR_CODE("ECOL"), 1900},   // Edit Colors
        {FOUR_CHAR_CODE("TEXA"), 5007},   // Apply to All Text
    };
    for (const auto& i : items)
        EXPECT_EQ(OpenByItsMenu(window, i.command, i.dialog), i.dialog);
    ASSERT_TRUE(ClickChart(window));
    EXPECT_EQ(OpenByItsMenu(window, FOUR_CHAR_CODE("CFMT"), 1120), 1120) << "Number Format of the chart";
}

}  // namespace
