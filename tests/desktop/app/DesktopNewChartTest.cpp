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

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopNewChart = DesktopApp;

// Each test runs the application's loop on its own thread while a second thread, the hand, sends
// the pointer and key input. A callback given to EveryTick waits for the dialog to be visible,
// turns item rectangles into screen coordinates, stores them in atomics and sets shown last. The
// hand sends its clicks inside the dialog only after it has seen shown. The test's thread keeps
// the loop running until the hand has finished and the dialog is gone, and then checks the result
// in the document or in pixels captured from the screen.
constexpr MenuID kDataMenu = 136;

// Polls every 50 ms for at most 400 rounds, about 20 seconds, and returns the flag's final state,
// so a timeout gives false. It blocks its caller, so it belongs on the hand's thread: the loop has
// to go on running for the flag to be set.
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
    // The menu must not be opened on the old selection, so the loop first runs until the
    // select-all has reached row 3.
    ASSERT_TRUE(RunLoopUntil([&] { return WindowSheet(window)->selection.bottom == 3; }));
    test_support::RememberTheColumnChart();

    // Where the gallery's fourth picture of the first row (the bar chart) lies on the screen, once the
    // dialog has been shown a moment.
    std::atomic<bool> shown{false};
    std::atomic<int> cellH{0}, cellV{0};
    // The callback holds its own copy of this pointer, so the flag outlives the test's locals. It
    // is tested before anything captured by reference is touched.
    auto watching = std::make_shared<bool>(true);
    EveryTick([&, watching](int) {
        static int ticks = 0;
        if (!*watching)
            return true;
        if (!PlotDialogIsOpen || !DialogWindow || !IsWindowVisible(DialogWindow) || !PlotDialogData || shown)
            return false;
        // Only calls that find the dialog ready are counted: five of them return here and the
        // sixth records the position.
        if (++ticks < 6)
            return false;
        const Rect gallery = DialogItem(PlotDialogData, kPlotItemGallery)->rect;
        // Point takes v before h. The horizontal offset skips three cells of 105 and goes 52 into
        // the fourth, 3 * 105 + 52 = 367 from the gallery's left edge.
        const Point p = Global(DialogWindow, Point{int16_t(gallery.top + 38), int16_t(gallery.left + 3 * 105 + 52)});
        cellH = p.h, cellV = p.v;
        // Set after both coordinates, so a hand that sees shown also sees the finished position.
        shown = true;
        return false;
    });
    const MenuRef data = GetMenuHandle(kDataMenu);
    ASSERT_TRUE(data);
    MenuItemIndex item = 0;
    // Finding the item by its command keeps the test independent of its place in the menu.
    ASSERT_EQ(GetIndMenuItemWithCommandID(data, FOUR_CHAR_CODE("CHTN"), 1, nullptr, &item), noErr);
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), data);
    std::atomic<bool> chosen{false}, handDone{false};
    std::thread hand([&] {
        chosen = ClickMenuItem(title, kDataMenu, item, targets);
        if (chosen && WaitFor(shown)) {
            // The two clicks go to the same point with no wait between them, so that they count as
            // one double click.
            XTestClick(cellH, cellV);
            XTestClick(cellH, cellV);
            XTestSync();
        } else if (chosen) {
            // The dialog was chosen but never reported as shown; Escape is sent so that a modal
            // loop does not hold up the end of the test.
            XTestTap(XK_Escape);
        }
        handDone = true;
    });
    // handDone only says that the input was sent. The other two conditions wait until the loop has
    // acted on it.
    const bool done = RunLoopUntil([&] { return handDone && !GetModalLoopWindow() && IsDrawWindow(window); }, 40);
    // Joined before any assertion can return, because the hand uses this function's locals by
    // reference and destroying a joinable thread ends the process.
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
    // Column 2 from row 0 down, the column whose formula and values are checked at the end.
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
        // Other modal windows are passed over by the dialog's ID, and a position already recorded
        // is not taken again.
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
        // The modifiers are released before any text is typed, or the formula's letters would
        // arrive as key combinations.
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
    // The typed values start at row 1 of column 1, so row 3 holds 3 and A*2 must give 6 in column
    // 2.
    ASSERT_EQ(CellGet(WindowSheet(window)->content, &value, 3, 2), noErr);
    EXPECT_EQ(test_support::Unpacked(value.n.number), 6.0);
}

}  // namespace

// Adds the three colour bytes and ignores the top one. The sum must be below 300: 0x636363 gives
// 297 and is dark, 0x646464 gives 300 and is not.
bool IsDark(uint32_t pixel)
{
    return ((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) < 3 * 100;
}

// The pop-up "Put the chart on:" shows the place chosen (a new page) in its box, and a click on it lists its
// items; Escape closes the list, then the dialog.
TEST_F(DesktopNewChart, ThePlaceForTheChartShowsItsChoiceAndListsItsItems)
{
    const DocWindow window = NewDocument(40, 60, 800, 600);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(TypeCells(window, 0, 0, QuarterCells()));
    test_support::RememberTheColumnChart();
    std::atomic<bool> shown{false};
    std::atomic<int> boxLeft{0}, boxTop{0}, boxRight{0}, boxBottom{0};
    auto watching = std::make_shared<bool>(true);
    EveryTick([&, watching](int) {
        static int ticks = 0;
        if (!*watching)
            return true;
        if (!PlotDialogIsOpen || !DialogWindow || !IsWindowVisible(DialogWindow) || !PlotDialogData || shown)
            return false;
        if (++ticks < 6)
            return false;
        ticks = 0;
        // Both corners are converted to screen coordinates, since the hand needs the box's size
        // for its capture as well as its centre for the click.
        const Rect r = DialogItem(PlotDialogData, kPlotItemChartWindow)->rect;
        const Point topLeft = Global(DialogWindow, Point{r.top, r.left});
        const Point bottomRight = Global(DialogWindow, Point{r.bottom, r.right});
        boxLeft = topLeft.h, boxTop = topLeft.v, boxRight = bottomRight.h, boxBottom = bottomRight.v;
        shown = true;
        return false;
    });
    const MenuTargetWatch watch;
    std::vector<uint32_t> box, list;
    size_t listed = 0;
    bool closed = false;
    const bool done = HandStep([&] {
        Chord(XK_Control_L, XK_k);
        // Returning here leaves box empty, which the assertion after the step reports as a dialog
        // that never showed.
        if (!WaitFor(shown))
            return;
        // Captured before the click, while no list can cover the box.
        box = XTestRootPixels(boxLeft, boxTop, boxRight - boxLeft, boxBottom - boxTop);
        XTestClick((boxLeft + boxRight) / 2, (boxTop + boxBottom) / 2);
        // Waits up to 60 * 50 ms, 3 seconds, for the menu to open; the pause after it leaves time
        // for the list to be drawn.
        for (int wait = 0; wait < 60 && watch.opened_ != kChartWindowMenu; wait++)
            Pause(50);
        Pause(300);
        const std::vector<XTestRect> popups = XTestPopupWindows();
        listed = popups.size();
        if (!popups.empty())
            list = XTestRootPixels(popups[0].x, popups[0].y, popups[0].width, popups[0].height);
        XTestTap(XK_Escape);
        XTestSync();
        Pause(300);
        // Read between the two Escapes, so it tells whether the first one closed the list by
        // itself.
        closed = XTestPopupWindows().empty();
        XTestTap(XK_Escape);
        XTestSync();
    }, [] { return !PlotDialogIsOpen; });
    *watching = false;
    ASSERT_TRUE(done) << "the dialog closed";
    ASSERT_FALSE(box.empty()) << "the dialog showed";
    // Text in the box: dark pixels inside its frame and left of its arrow, as "New Page" draws.
    const int width = boxRight - boxLeft, height = int(box.size()) / std::max(width, 1);
    int dark = 0;
    // The margins keep the frame and the arrow out of the count. In a box 120 wide and 20 high, x
    // runs from 6 to 89 and y from 4 to 15.
    for (int y = 4; y < height - 4; y++)
        for (int x = 6; x < width - 30; x++)
            dark += IsDark(box[size_t(y * width + x)]);
    EXPECT_GT(dark, 20) << "the box shows the chosen place's name";
    EXPECT_EQ(watch.opened_.load(), kChartWindowMenu) << "a click lists the places";
    EXPECT_GT(listed, 0u) << "the list shows";
    EXPECT_GT(std::count_if(list.begin(), list.end(), IsDark), 40) << "the list shows its items' names";
    EXPECT_TRUE(closed) << "Escape closes the list";
}
