// DesktopToolbarTest.cpp - the document toolbars used with the mouse on the desktop: a new document's data
// toolbar below the menu strip as the toolbox draws it, a click on Transpose, the customize dialog from
// the strip's menu, the drawing toolbar after New Chart, the curve-fit item refused with one bell for a
// pie chart, the chart view button's list of pages opened by a held press, and the sorter's toolbar with its
// view buttons.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/ChartTypeChange.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/SelectedChart.h"
#include "core/CellBlock.h"
#include "document/notebook/DocumentState.h"
#include "document/slides/Slides.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"
#include "shell/CommandTable.h"
#include "shell/ToolbarItems.h"
#include "shell/Toolbars.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Toolbars.h"

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace desktop_test;

class DesktopToolbar : public DesktopApp {
protected:
    void TearDown() override
    {
        if (!IsSkipped())
            for (CCarbonToolbar* t : {CCarbonToolbar::GetDataToolbar(), CCarbonToolbar::GetDrawToolbar()})
                HIToolbarSetIdentifiers(t->GetToolbar(), nullptr);
        DesktopApp::TearDown();
    }

    static ControlRef ItemView(WindowRef window, const std::string& name)
    {
        std::vector<HIToolbarItemRef> items(GetWindowToolbarItems(window, nullptr, 0));
        GetWindowToolbarItems(window, items.data(), items.size());
        for (HIToolbarItemRef item : items)
            if (CFStringToUTF8(HIToolbarItemGetIdentifier(item)) == "com.fenholtsw." + name)
                return HIToolbarItemGetView(item);
        return 0;
    }
    static Point Centre(ControlRef control)
    {
        Rect r{};
        GetControlBounds(control, &r);
        return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
    }
    static HIToolbarRef Toolbar(WindowRef window)
    {
        HIToolbarRef toolbar = 0;
        GetWindowToolbar(window, &toolbar);
        return toolbar;
    }
    static std::string CellText(DocWindow window, int16_t row, int16_t column)
    {
        CellValueRec v{};
        CellGet(WindowSheet(window)->content, &v, row, column);
        return (v.flags & kCellText) ? std::string(v.text) : std::string();
    }
};

TEST_F(DesktopToolbar, TheDataToolbarShowsBelowTheMenuStripTransposesOnAClickAndOpensItsCustomizeDialog)
{
    const DocWindow window = NewDocument(60, 80, 640, 400);
    ASSERT_TRUE(window);
    ASSERT_TRUE(IsWindowToolbarVisible(window));
    EXPECT_EQ(Toolbar(window), CCarbonToolbar::GetDataToolbar()->GetToolbar());
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the screen shows the strip as the toolbox draws it";
    // The strip is the content's top: the menu strip lies above the content on the desktop.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(window);
    RGBColor band{};
    GetCPixel(2, 2, &band);
    SetPort(saved);
    EXPECT_EQ(band.red >> 8, 0xEE) << "the strip's band at the content's top";

    ASSERT_TRUE(TypeCells(window, 0, 0, QuarterCells()));
    Chord(XK_Control_L, XK_a);
    const ControlRef transpose = ItemView(window, "transposetoolbaritem");
    ASSERT_TRUE(transpose);
    ClickAt(window, Centre(transpose));
    EXPECT_TRUE(RunLoopUntil([&] { return CellText(window, 1, 0) == "North"; }, 10)) << "the cells transposed";
    EXPECT_EQ(CellText(window, 0, 1), "Q1");
    EXPECT_EQ(CellText(window, 3, 0), "West");

    // A secondary click on the strip's empty end, "Customize Toolbar…", and the dialog on the screen; Return.
    int dialogs = 0, seen = 0;
    long difference = -1;
    EveryTick([&](int) {
        WindowRef dialog = GetModalLoopWindow();
        if (!dialog || !IsWindowVisible(dialog))
            return false;
        difference = ScreenDifference(dialog);
        if (difference != 0 && ++seen < 100)   // at most 5 s for the screen to show it, then closed anyway
            return false;
        if (difference == 0)
            ++dialogs;
        // The pointer over the dialog (the keyboard follows the pointer), then Return.
        Rect r{};
        GetWindowPortBounds(dialog, &r);
        const Point centre = Global(dialog, Point{int16_t(r.bottom / 2), int16_t(r.right / 2)});
        XTestMove(centre.h, centre.v);
        XTestSync();
        XTestTap(XK_Return);
        XTestSync();
        return true;
    });
    std::atomic<bool> done{false};
    bool menuOpened = false;
    const Point empty = Global(window, Point{20, 620});
    std::thread hand([&] {
        XTestMove(empty.h, empty.v);
        XTestButton(3, true);
        XTestButton(3, false);   // a click: the menu stays open for the next one
        menuOpened = PopupsBecome(1);
        if (menuOpened) {
            const XTestRect menu = XTestPopupWindows()[0];
            XTestClick(menu.x + menu.width / 2, menu.y + menu.height / 2);
        }
        done = true;
    });
    EXPECT_TRUE(RunLoopUntil([&] { return done && dialogs > 0; }, 20));
    hand.join();
    EXPECT_TRUE(menuOpened) << "the strip's menu opened";
    EXPECT_EQ(dialogs, 1) << "the customize dialog showed as the toolbox draws it (difference " << difference << ")";
    EXPECT_TRUE(RunLoopUntil([&] { return GetModalLoopWindow() == 0; }, 10)) << "Return closed it";
}

TEST_F(DesktopToolbar, NewChartShowsTheDrawingToolbarWhoseCurveFitItemRingsOnceForAPieAndTheChartButtonListsPages)
{
    const DocWindow window = NewDocument(60, 80, 640, 400);
    ASSERT_TRUE(window);
    ASSERT_TRUE(TypeCells(window, 0, 0, QuarterCells()));
    Chord(XK_Control_L, XK_a);
    NewChartByItsKey();
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window); }, 10)) << "a drawing page in front";
    EXPECT_EQ(Toolbar(window), CCarbonToolbar::GetDrawToolbar()->GetToolbar());
    EXPECT_TRUE(IsWindowToolbarVisible(window)) << "still shown";
    EXPECT_EQ(WaitForScreenToMatch(window), 0);

    // A pie chart selected and the curve-fit item added to the strip: a click rings the bell once.
    const int16_t chartId = GetSelectedChart(window);
    ASSERT_GT(chartId, 0);
    ASSERT_EQ(ChangeChartType(chartId, kChartTypePie), noErr);
    CFArrayRef defaults = HIToolbarCopyDefaultIdentifiers(Toolbar(window));
    CFMutableArrayRef list = CFArrayCreateMutableCopy(nullptr, 0, defaults);
    CFRelease(defaults);
    CFStringRef fit = CFStringCreateWithUTF8("com.fenholtsw.curvefittoolbaritem");
    CFArrayAppendValue(list, fit);
    CFRelease(fit);
    HIToolbarSetIdentifiers(Toolbar(window), list);
    CFRelease(list);
    const ControlRef curveFit = ItemView(window, "curvefittoolbaritem");
    ASSERT_TRUE(curveFit);
    EXPECT_EQ(WaitForScreenToMatch(window), 0);
    ASSERT_TRUE(XTestWatchBells());
    const Boolean dirty = CheckIfDirty();
    ClickAt(window, Centre(curveFit));
    RunLoopUntil([] { return XTestBells() >= 1; }, 10);
    RunLoopFor(0.5);
    EXPECT_EQ(XTestBells(), 1);
    EXPECT_EQ(GetModalLoopWindow(), 0u) << "no dialog";
    EXPECT_EQ(CheckIfDirty(), dirty) << "nothing changed";

    // A second page; from the data view a held press on the chart button lists the pages and a release on
    // the first shows it.
    SheetRef first = kNoSheet;
    GetFrontSheet(window, &first);
    ASSERT_EQ(HandleCommandFromMenu(HICommand{kHICommandFromMenu, FOUR_CHAR_CODE("CVNS"), {0, 0}}), noErr);
    ASSERT_TRUE(RunLoopUntil([&] {
        SheetRef now = kNoSheet;
        GetFrontSheet(window, &now);
        return now.id != first.id;
    }));
    ClickAt(window, Centre(ItemView(window, "dataviewbuttontoolbaritem")));
    ASSERT_TRUE(RunLoopUntil([&] { return IsDataWindow(window); }, 10)) << "a short click shows the data";
    const Point chartButton = Global(window, Centre(ItemView(window, "chartviewbuttontoolbaritem")));
    std::atomic<bool> released{false};
    bool listed = false, onFirst = false;
    MenuTargetWatch watch;
    const MenuID pages = GetMenuID(gChartSheetButtonMenu);
    std::thread hand([&] {
        XTestMove(chartButton.h, chartButton.v);
        XTestButton(1, true);
        listed = PopupsBecome(1);   // after the press delay
        if (listed) {
            // Title, separator, then the pages: down the list until the pointer is on the first page.
            const XTestRect menu = XTestPopupWindows()[0];
            for (int y = menu.y + 2; y < menu.y + menu.height && !watch.Targets(pages, 3); y += 3) {
                XTestMove(menu.x + menu.width / 2, y);
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
            }
            onFirst = watch.Targets(pages, 3);
        }
        XTestButton(1, false);
        released = true;
    });
    EXPECT_TRUE(RunLoopUntil([&] { return released && IsDrawWindow(window); }, 20));
    hand.join();
    EXPECT_TRUE(listed) << "the held press opened the list of pages";
    EXPECT_TRUE(onFirst) << "the pointer reached the first page";
    SheetRef shown = kNoSheet;
    GetFrontSheet(window, &shown);
    EXPECT_EQ(shown.id, first.id) << "the page chosen shows";
}

TEST_F(DesktopToolbar, TheSorterButtonShowsTheSorterWithItsToolbarWhoseDataButtonGoesBack)
{
    const DocWindow window = NewDocument(60, 80, 640, 400);
    ASSERT_TRUE(window);
    ASSERT_TRUE(TypeCells(window, 0, 0, QuarterCells()));
    Chord(XK_Control_L, XK_a);
    NewChartByItsKey();
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window); }, 10)) << "a page to show as a slide";

    const auto inSorter = [&] {
        const WStateHandle state = GetWindowState(window);
        return state && ((**state).classProc == ProcedureID(SorterClass) || (**state).classProc == ProcedureID(SlideClass));
    };
    ClickAt(window, Centre(ItemView(window, "sorterviewbuttontoolbaritem")));
    ASSERT_TRUE(RunLoopUntil(inSorter, 10)) << "the sorter shows";
    EXPECT_EQ(Toolbar(window), CCarbonToolbar::GetSorterToolbar()->GetToolbar());
    EXPECT_TRUE(IsWindowToolbarVisible(window)) << "still shown";
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the screen shows the sorter's strip as the toolbox draws it";

    const ControlRef data = ItemView(window, "dataviewbuttontoolbaritem");
    ASSERT_TRUE(data) << "the sorter's strip has the view buttons";
    ClickAt(window, Centre(data));
    ASSERT_TRUE(RunLoopUntil([&] { return IsDataWindow(window); }, 10)) << "a click on the data button shows the data";
    EXPECT_EQ(Toolbar(window), CCarbonToolbar::GetDataToolbar()->GetToolbar());
    EXPECT_TRUE(IsWindowToolbarVisible(window));
    EXPECT_EQ(CellText(window, 0, 1), "North") << "the sheet as it was";
}

}  // namespace
