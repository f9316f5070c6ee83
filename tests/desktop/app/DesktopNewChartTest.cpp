// DesktopNewChartTest.cpp - the New Chart dialog and the formula dialog on the desktop, as a person uses
// them: Data > New Chart chosen with clicks, a real double click on the bar chart's picture in the gallery,
// the chart made on a new page that the screen shows as its dump draws it; Data > Formula by its key, a
// formula typed with real keys and OK clicked, the column filled.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/ChartTypes.h"
#include "chart/objects/chooser/PlotDialog.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "core/CellBlock.h"
#include "drawing/core/ElementTable.h"
#include "formula/CalcList.h"
#include "framework/WindowState.h"
#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "tests/support/NewChartAnswer.h"
#include "tests/support/PackedFields.h"
#include "toolbox/menus/Menus.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopNewChart = DesktopApp;

constexpr MenuID kDataMenu = 136;

bool WaitFor(const std::atomic<bool>& flag)
{
    for (int i = 0; i < 400 && !flag; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return bool(flag);
}

TEST_F(DesktopNewChart, ADoubleClickOnAGalleryPictureMakesThatChart)
{
    const DocWindow window = NewDocument(40, 60, 800, 600);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(TypeCells(window, 0, 0, QuarterCells()));
    Chord(XK_Control_L, XK_a);
    ASSERT_TRUE(RunLoopUntil([&] { return WindowSheet(window)->selection.bottom == 3; }));
    test_support::RememberTheColumnChart();

    // Where the gallery's fourth picture of the first row (the bar chart) lies on the screen, once the
    // dialog has been shown a moment.
    std::atomic<bool> shown{false};
    std::atomic<int> cellH{0}, cellV{0};
    auto watching = std::make_shared<bool>(true);
    EveryTick([&, watching](int) {
        static int ticks = 0;
        if (!*watching)
            return true;
        if (!PlotDialogIsOpen || !DialogWindow || !IsWindowVisible(DialogWindow) || !PlotDialogData || shown)
            return false;
        if (++ticks < 6)
            return false;
        const Rect gallery = DialogItem(PlotDialogData, kPlotItemGallery)->rect;
        const Point p = Global(DialogWindow, Point{int16_t(gallery.top + 38), int16_t(gallery.left + 3 * 105 + 52)});
        cellH = p.h, cellV = p.v;
        shown = true;
        return false;
    });
    const MenuRef data = GetMenuHandle(kDataMenu);
    ASSERT_TRUE(data);
    MenuItemIndex item = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(data, FOUR_CHAR_CODE("CHTN"), 1, nullptr, &item), noErr);
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), data);
    std::atomic<bool> chosen{false}, handDone{false};
    std::thread hand([&] {
        chosen = ClickMenuItem(title, kDataMenu, item, targets);
        if (chosen && WaitFor(shown)) {
            XTestClick(cellH, cellV);
            XTestClick(cellH, cellV);
            XTestSync();
        } else if (chosen) {
            XTestTap(XK_Escape);
        }
        handDone = true;
    });
    const bool done = RunLoopUntil([&] { return handDone && !GetModalLoopWindow() && IsDrawWindow(window); }, 40);
    hand.join();
    *watching = false;
    EXPECT_TRUE(chosen) << "the click on New Chart reached its item";
    ASSERT_TRUE(done) << "the double click made the chart on a new page";
    EXPECT_EQ(test_support::ChartTypeOnPage(window), kChartTypeBar);
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the page on the screen as its dump draws it";
}

TEST_F(DesktopNewChart, AFormulaTypedWithRealKeysFillsItsColumn)
{
    const DocWindow window = NewDocument(40, 60, 800, 600);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(TypeCells(window, 1, 1, {{"1"}, {"2"}, {"3"}}));
    WindowSheet(window)->selection = CellRect{0, 2, kSheetWholeColumnBottom, 2};   // column B

    std::atomic<bool> shown{false};
    std::atomic<int> okH{0}, okV{0};
    auto watching = std::make_shared<bool>(true);
    EveryTick([&, watching](int) {
        static int ticks = 0;
        if (!*watching)
            return true;
        WindowRef dialog = GetModalLoopWindow();
        DialogDataHandle dataHandle = dialog ? GetDialogData(dialog) : DialogDataHandle();
        if (!dataHandle || (**dataHandle).dialogID != 1222 || !IsWindowVisible(dialog) || shown)
            return false;
        if (++ticks < 6)
            return false;
        const Rect ok = DialogItem(dataHandle, 1)->rect;
        const Point o = Global(dialog, Point{int16_t((ok.top + ok.bottom) / 2), int16_t((ok.left + ok.right) / 2)});
        okH = o.h, okV = o.v;
        shown = true;
        return false;
    });
    std::atomic<bool> handDone{false};
    std::thread hand([&] {
        XTestKey(XK_Control_L, true);
        XTestKey(XK_Shift_L, true);
        XTestTap(XK_f);
        XTestKey(XK_Shift_L, false);
        XTestKey(XK_Control_L, false);
        XTestSync();
        if (WaitFor(shown)) {
            XTestType("A*2");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            XTestClick(okH, okV);
            XTestSync();
        }
        handDone = true;
    });
    const bool done = RunLoopUntil([&] { return handDone && !GetModalLoopWindow(); }, 40);
    hand.join();
    *watching = false;
    ASSERT_TRUE(shown) << "Data > Formula by its key opens the dialog";
    ASSERT_TRUE(done);
    const int16_t sheet = WindowSheet(window)->id;
    Handle formula = GetColumnFormula(sheet, 2);
    EXPECT_TRUE(formula) << "the formula is stored for column B";
    DisposeHandle(formula);
    CellValueRec value{};
    ASSERT_EQ(CellGet(WindowSheet(window)->content, &value, 3, 2), noErr);
    EXPECT_EQ(test_support::Unpacked(value.n.number), 6.0);
}

}  // namespace
