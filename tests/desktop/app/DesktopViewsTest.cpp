// DesktopViewsTest.cpp - the view buttons of the strip below a document window, clicked as a person clicks
// them: from the data sheet to the chart's page and back any number of times, the screen showing each view
// as its dump does; then a value typed into the sheet reaches the chart after Update, and at once when
// charts recalculate automatically.
#include "tests/desktop/app/AppFixture.h"

#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ScrollBarButtons.h"
#include "framework/WindowState.h"
#include "shell/CommandTable.h"
#include "tests/support/render/ElementRender.h"

#include <X11/keysym.h>

namespace {

using namespace desktop_test;
using DesktopViews = DesktopApp;

// Waits until the window's drawing is done and the screen shows it: 0 then, else the pixels that differ.
long Settled(DocWindow window)
{
    RunLoopUntil([&] { return !(**GetWindowState(window)).updateInterrupted && !WindowsNeedUpdate(); }, 8);
    return WaitForScreenToMatch(window);
}

// A value typed into a cell of the sheet, committed with Return.
void TypeValue(DocWindow window, int16_t row, int16_t column, const char* text)
{
    ClickAt(window, CellCentre(window, row, column));
    ASSERT_TRUE(RunLoopUntil([&] { return WindowSheet(window)->currentCell.row == row; }));
    XTestType(text);
    XTestTap(XK_Return);
    XTestSync();
    ASSERT_TRUE(RunLoopUntil([&] { return WindowSheet(window)->currentCell.row == row + 1; }));
}

TEST_F(DesktopViews, TheViewButtonsGoBetweenSheetAndPageAnyNumberOfTimesAndTypedValuesReachTheChart)
{
    const DocWindow window = NewDocument(40, 60, 800, 600);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(TypeCells(window, 0, 0, QuarterCells()));
    Chord(XK_Control_L, XK_a);
    ASSERT_TRUE(RunLoopUntil([&] { return WindowSheet(window)->selection.bottom == 3; }));
    NewChartByItsKey();
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window); }, 10)) << "the chart's page";
    ASSERT_EQ(Settled(window), 0);

    // Each round the page shows as the first return to it showed it (the new chart's selection gone).
    render_support::Picture charted;
    for (int round = 1; round <= 4; round++) {
        ClickStripButton(window, kDataViewButton);
        ASSERT_TRUE(RunLoopUntil([&] { return IsDataWindow(window); })) << "round " << round << ": the sheet";
        EXPECT_EQ(Settled(window), 0) << "round " << round << ": the sheet on the screen";
        ClickStripButton(window, kPageViewButton);
        ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window); })) << "round " << round << ": the page";
        EXPECT_EQ(Settled(window), 0) << "round " << round << ": the page on the screen";
        if (round == 1)
            charted = render_support::ReadPort(window);
        else
            EXPECT_EQ(render_support::DifferentPixels(charted, render_support::ReadPort(window), 24), 0)
                << "round " << round << ": the page as it was";
    }

    // A value typed, then Update: the page shows the chart changed.
    (**currentPrefs).optionFlags &= ~kPrefsAutoRecalc;
    ClickStripButton(window, kDataViewButton);
    ASSERT_TRUE(RunLoopUntil([&] { return IsDataWindow(window); }));
    TypeValue(window, 1, 1, "40");
    HandleCommandFromMenu(HICommand{kHICommandFromMenu, FOUR_CHAR_CODE("UPDT"), {}});
    ClickStripButton(window, kPageViewButton);
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window); }));
    ASSERT_EQ(Settled(window), 0);
    const render_support::Picture updated = render_support::ReadPort(window);
    EXPECT_GT(render_support::DifferentPixels(charted, updated, 24), 100) << "Update: the chart shows 40";

    // With automatic recalculation, the page shows the next value as soon as it is shown again.
    (**currentPrefs).optionFlags |= kPrefsAutoRecalc;
    ClickStripButton(window, kDataViewButton);
    ASSERT_TRUE(RunLoopUntil([&] { return IsDataWindow(window); }));
    TypeValue(window, 2, 2, "1");
    ClickStripButton(window, kPageViewButton);
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window); }));
    ASSERT_EQ(Settled(window), 0);
    EXPECT_GT(render_support::DifferentPixels(updated, render_support::ReadPort(window), 24), 100)
        << "automatically: the chart shows 1";
}

}  // namespace
