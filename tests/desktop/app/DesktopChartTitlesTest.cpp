// DesktopChartTitlesTest.cpp - a chart's title linked to a cell on the desktop as a person links it: the
// title typed into a cell of the sheet, the chart clicked, its data asked for (Append Data), the
// window's titles button clicked, the cell clicked, Chart Title clicked (the window on the screen as its
// dump draws it), Done clicked: the chart's title is the cell's text.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/LinkedTitles.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/Gather.h"
#include "chart/objects/SelectedChart.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ChartTitles.h"
#include "framework/ScrollBarButtons.h"
#include "toolbox/controls/Controls.h"
#include "shell/DataMenus.h"

#include <cstring>
#include <memory>

namespace {

using namespace desktop_test;
using DesktopChartTitles = DesktopApp;

Point ButtonCentre(int16_t reference)
{
    Rect r{};
    if (ControlRef c = AppendWindowControl(AppDataWindow, reference))
        GetControlBounds(c, &r);
    return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
}

TEST_F(DesktopChartTitles, ATitleLinkedToACellWithClicksShowsTheCellsText)
{
    const DocWindow window = OpenChartDocument("column", "\tNorth\tSouth\nQ1\t12\t9\nQ2\t15\t11\nQ3\t9\t14\n");
    ASSERT_TRUE(window);
    // The title typed into a cell below the chart's data, then back to the page.
    ClickStripButton(window, kDataViewButton);
    ASSERT_TRUE(RunLoopUntil([&] { return !IsDrawWindow(window) && !WindowsNeedUpdate(); }));
    ASSERT_TRUE(TypeCells(window, 5, 1, {{"Regional sales"}}));
    ClickStripButton(window, kPageViewButton);
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window) && !WindowsNeedUpdate(); }));
    ASSERT_TRUE(ClickChart(window));
    const int16_t chartId = GetSelectedChart(window);

    // The append request as the toolbar's Append Data button sends it (the drawing's menus hold no item
    // of it); from here on every step is the user's own input.
    ASSERT_EQ(AppendDataItemDo(FOUR_CHAR_CODE("RVSD")), 1);
    ASSERT_TRUE(RunLoopUntil([] { return AppDataWindow && IsWindowVisible(AppDataWindow) && !WindowsNeedUpdate(); }))
        << "the append-data window shows over the sheet";

    ClickAt(WindowRef(AppDataWindow), ButtonCentre(kAppendTitles));
    ASSERT_TRUE(RunLoopUntil([] { return AppendingType == 4; })) << "the titles part opens";
    ClickAt(WindowRef(window), CellCentre(window, 5, 1));
    ASSERT_TRUE(RunLoopUntil([&] {
        const CellRect s = WindowSheet(window)->selection;
        return s.top == 5 && s.left == 1 && s.bottom == 5 && s.right == 1;
    }));
    ClickAt(WindowRef(AppDataWindow), ButtonCentre(kAppendFirstTitleSlot));
    ASSERT_TRUE(RunLoopUntil([&] {
        Handle titles = WindowSheet(window)->titles;
        SheetTitleEntryRec slot{};
        if (titles)
            std::memcpy(&slot, *titles + kSheetTitlesHead, sizeof slot);
        return slot.kind == 2 && slot.first.row == 5 && slot.first.column == 1;
    })) << "Chart Title links the clicked cell";
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(AppDataWindow)), 0) << "the titles window as its dump draws it";

    ClickAt(WindowRef(AppDataWindow), ButtonCentre(kAppendPerform));
    ASSERT_TRUE(RunLoopUntil([] { return !AppDataWindow && AppendingType == 0; })) << "Done closes the window";
    ASSERT_EQ(SetFormatGlobals(chartId), noErr);
    auto stuff = std::make_unique<ChartStuffRec>();
    ASSERT_TRUE(GetChartStuff(stuff.get(), chartId));
    char text[128] = {};
    EXPECT_EQ(Get2DLabel(stuff.get(), 0, text), 1);
    EXPECT_STREQ(text, "Regional sales");
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the page shows the chart as its dump draws it";
}

}  // namespace
