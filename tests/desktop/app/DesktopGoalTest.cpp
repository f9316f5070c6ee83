// DesktopGoalTest.cpp - the way a user makes a chart, on the desktop: the application's start-up, handlers
// and menu bars on the GTK backend under Xvfb; a new document whose cells come from a tab-separated file
// through the import (its link question answered with a real click); the cells selected with the mouse;
// New Chart chosen with its key; the window then showing a new drawing page with the chart, its picture
// equal to the one the headless display draws and the screen equal to that picture; and Quit, by its key,
// asking whether to save the changed document (answered with a click on Don't Save) before the
// application's loop ends.
#include "tests/desktop/app/AppFixture.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/SelectedChart.h"
#include "drawing/core/LargeCoords.h"
#include "framework/WindowScaling.h"
#include "tests/chartdialogs/AxisRoute.h"
#include "tests/support/DialogSnapshots.h"
#include "core/DocList.h"
#include "core/SparseList.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementTable.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/CommandTable.h"
#include "shell/EditCommands.h"
#include "shell/EventLoop.h"
#include "shell/FileCommands.h"
#include "shell/ImportCommand.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/RequiredEvents.h"
#include "shell/Startup.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "UI_Sources/UIFile/File7Class.h"

#include <X11/keysym.h>
#include <gtk/gtk.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;

using DesktopGoal = DesktopApp;

TEST_F(DesktopGoal, TheChartMenusKeyChartsTheImportedCellsOnANewPageAndQuitAsksToSave)
{
    // File > New, at the headless reference's size.
    NoLoadDefault = 1;
    ASSERT_NE(NewItemDo(kNewCommand), 0);
    NoLoadDefault = 0;
    const DocWindow window = GetCurrentDocumentWindow();
    ASSERT_NE(window, 0u);
    MoveWindow(window, 60, 80, false);
    SizeWindow(window, 480, 360, true);
    ASSERT_EQ(WaitForScreenToMatch(window), 0) << "the new document's sheet";

    // File > Import of the tab-separated file; the link question is answered OK with a click.
    const std::string path = std::string(CORVANTINE_SOURCE_DIR) + "/tests/fixtures/three-series.txt";
    FileParamRec record{};
    Str255 name{};
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), name[0]);
    ASSERT_EQ(FSMakeFSSpec(0, 0, name, &record.spec), noErr);
    int linkQuestions = 0;
    EveryTick([&](int) {
        WindowRef question = GetModalLoopWindow();
        ControlRef ok = 0;
        const ControlID okID = {FOUR_CHAR_CODE("okok"), 0};
        if (!question || !IsWindowVisible(question) || GetControlByID(question, &okID, &ok) != noErr)
            return false;
        if (ScreenDifference(question) != 0)
            return false;   // not on the screen yet
        Rect r{};
        GetControlBounds(ok, &r);
        const Point centre = Global(question, Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
        ++linkQuestions;
        XTestClick(centre.h, centre.v);
        return true;
    });
    EXPECT_EQ(DoImports(window, 1, &record), 1);
    EXPECT_EQ(linkQuestions, 1);
    SheetRec* sheet = WindowSheet(window);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(WaitForScreenToMatch(window), 0) << "the imported cells";

    // The cells selected with the mouse: a click on the first, Shift and a click on the last.
    Rect first{}, last{};
    CellToRect(window, CellPos{0, 0}, &first);
    CellToRect(window, CellPos{4, 3}, &last);
    const Point from = Global(window, Point{int16_t((first.top + first.bottom) / 2), int16_t((first.left + first.right) / 2)});
    const Point to = Global(window, Point{int16_t((last.top + last.bottom) / 2), int16_t((last.left + last.right) / 2)});
    auto selected = [&](int16_t bottom, int16_t right) {
        return RunLoopUntil([&] {
            const CellRect s = WindowSheet(window)->selection;
            return s.top == 0 && s.left == 0 && s.bottom == bottom && s.right == right;
        });
    };
    XTestClick(from.h, from.v);
    EXPECT_TRUE(selected(0, 0)) << "the click selects its cell alone";
    XTestKey(XK_Shift_L, true);
    XTestClick(to.h, to.v);
    XTestKey(XK_Shift_L, false);
    XTestSync();
    EXPECT_TRUE(selected(4, 3)) << "Shift and a click extend the selection to the cell clicked";
    // The pointer rests over the window, where the page will show (the status strip tells where).
    const Point rest = Global(window, Point{200, 240});
    XTestMove(rest.h, rest.v);
    RunLoopFor(0.1);
    EXPECT_TRUE(IsDataWindow(window));

    // Chart > New Chart by its key.
    NewChartByItsKey();
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window); }, 10)) << "a drawing page in front";
    ElementTableHandle page((**GetWindowState(window)).classData);
    ASSERT_TRUE(IsElementTable(page));
    int16_t charts = 0;
    for (int16_t i = (**page).first; i >= 0; i = ElementAt(page, i)->next)
        charts += ElementAt(page, i)->type == kDrawingTypeChart;
    EXPECT_EQ(charts, 1);

    // The picture the headless display draws of the same page, and the screen showing it.
    Rect all{};
    GetWindowPortBounds(window, &all);
    InvalWindowRect(window, &all);
    RunLoopFor(0.1);
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(render_support::ReadPort(window), "tests/shell/golden/new-chart-goal.png");
    EXPECT_TRUE(picture.matches) << picture.message;
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the chart's page on the screen";

    // File > Quit by its key: the changed document is asked about, Don't Save is clicked, and the
    // application's loop ends. A loop still running after 20 s is ended so that the test reports it.
    ASSERT_TRUE(CheckIfDirty());
    int questions = 0;
    GtkWidget* answered = nullptr;
    EveryTick([&](int) {
        GtkWidget* question = ShownQuestion();
        if (!question || question == answered)
            return false;
        ++questions;
        answered = question;
        ClickResponse(question, 3);   // Don't Save
        return true;
    });
    bool timedOut = false;
    const guint guard = g_timeout_add_seconds(20, [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        QuitApplicationEventLoop();
        return G_SOURCE_REMOVE;
    }, &timedOut);
    Chord(XK_Control_L, XK_q);
    RunApplicationEventLoopWithSpecialEventLoopSupport();
    if (!timedOut)
        g_source_remove(guard);
    EXPECT_FALSE(timedOut) << "the loop did not end";
    EXPECT_FALSE(notDone) << "the application ends";
    EXPECT_EQ(questions, 1) << "the save question";
    EXPECT_TRUE(std::filesystem::exists(folder_.Path("home/corvantine/Corvantine Preferences")));
    EXPECT_EQ(std::filesystem::file_size(folder_.Path("home/corvantine/Corvantine Preferences")), 1966u);
}

// The value axis of a column chart set through its dialog by a person: the chart of a 3 x 10 sheet made by
// New Chart's key, a real click and double click on its value axis, then, once the dialog shows, Tab, 5 0,
// Tab, 1 0 and Return typed on the keyboard; the page then shows what the headless display draws of the same
// steps. A double click on the category axis and Escape leave the chart's format as it was, and the screen
// showing the page as before.
TEST_F(DesktopGoal, TheValueAxisDialogTakesTypingAndTheCategoryAxisDialogEscape)
{
    NoLoadDefault = 1;
    ASSERT_NE(NewItemDo(kNewCommand), 0);
    NoLoadDefault = 0;
    const DocWindow window = GetCurrentDocumentWindow();
    ASSERT_NE(window, 0u);
    MoveWindow(window, 60, 80, false);
    SizeWindow(window, 480, 360, true);
    ASSERT_EQ(route_test::FillAxisRouteSheet(window), noErr);
    const Point rest = Global(window, Point{200, 240});
    XTestMove(rest.h, rest.v);
    RunLoopFor(0.1);
    NewChartByItsKey();
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window); }, 10)) << "a drawing page in front";
    const int16_t chartId = GetSelectedChart(window);
    ASSERT_GT(chartId, 0);
    ScaleWindow(window, int32_t(route_test::kRouteScale));   // the whole chart in view
    RunLoopFor(0.2);
    ElementTableHandle page((**GetWindowState(window)).classData);
    // The chart's parts as they stand (a rebuild gives the chart a new table).
    auto chartParts = [&] {
        ElementTableHandle parts;
        for (int16_t i = (**page).first; i >= 0; i = ElementAt(page, i)->next)
            if (ElementAt(page, i)->type == kDrawingTypeChart)
                parts = ElementTableHandle(ElementAt(page, i)->subTable);
        return parts;
    };
    ASSERT_TRUE(IsElementTable(chartParts()));
    // The middle of an axis line of the chart, on the screen.
    auto axisPoint = [&](int16_t axis) {
        Point local{};
        const ElementTableHandle parts = chartParts();
        for (int16_t i = (**parts).first; i >= 0; i = ElementAt(parts, i)->next) {
            const ElementRec* e = ElementAt(parts, i);
            if (e->partId == -kPartAxis && e->series == axis)
                LargeToLocal(window, (e->defRect.top + e->defRect.bottom) / 2, (e->defRect.left + e->defRect.right) / 2,
                             &local);
        }
        return Global(window, local);
    };
    // The chart's records, what drawing the page marks for the next rebuild (part 131) aside.
    auto format = [&] {
        SetFormatGlobals(chartId);
        Handle copy = theFormatList;
        EXPECT_EQ(HandToHand(&copy), noErr);
        ClearListItem(copy, 0, 131);
        const std::string bytes(*copy, size_t(GetHandleSize(copy)));
        DisposeHandle(copy);
        return bytes;
    };
    // Once a dialog is on the screen: the pointer over it (the keyboard follows the pointer) and the keys.
    auto typeIntoDialog = [&](std::vector<uint32_t> keys, int* shown) {
        EveryTick([keys, shown](int) {
            WindowRef dialog = GetModalLoopWindow();
            if (!dialog || !IsWindowVisible(dialog) || ScreenDifference(dialog) != 0)
                return false;
            Rect r{};
            GetWindowPortBounds(dialog, &r);
            const Point centre = Global(dialog, Point{int16_t(r.bottom / 2), int16_t(r.right / 2)});
            XTestMove(centre.h, centre.v);
            XTestSync();
            for (uint32_t key : keys)
                XTestTap(key);
            XTestSync();
            ++*shown;
            return true;
        });
    };
    auto doubleClick = [&](Point where) {
        XTestClick(where.h, where.v);
        RunLoopFor(0.8);   // past the double-click time: the first click selects the axis
        XTestClick(where.h, where.v);
        XTestClick(where.h, where.v);
        XTestSync();
    };

    int valueDialogs = 0;
    typeIntoDialog({XK_Tab, XK_5, XK_0, XK_Tab, XK_1, XK_0, XK_Return}, &valueDialogs);
    doubleClick(axisPoint(1));
    ASSERT_TRUE(RunLoopUntil([&] {
        SetFormatGlobals(chartId);
        AxisRec axis{};
        return GetFormat(-kPartAxis, 1, 0, &axis, sizeof axis) <= 0 && axis.omega.value == 50 && axis.majorStep.value == 10;
    }, 20)) << "the value axis runs to 50 by tens";
    EXPECT_EQ(valueDialogs, 1);
    Rect all{};
    GetWindowPortBounds(window, &all);
    InvalWindowRect(window, &all);
    RunLoopFor(0.2);
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(route_test::PageOf(render_support::ReadPort(window)), "tests/shell/golden/value-axis-route.png");
    EXPECT_TRUE(picture.matches) << picture.message;
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the page on the screen";

    const std::string before = format();
    int categoryDialogs = 0;
    typeIntoDialog({XK_Tab, XK_3, XK_Escape}, &categoryDialogs);
    doubleClick(axisPoint(3));
    EXPECT_TRUE(RunLoopUntil([&] { return categoryDialogs == 1 && !GetModalLoopWindow(); }, 20));
    RunLoopFor(0.2);
    EXPECT_EQ(test_support::ByteDifference(format(), before), "") << "Escape kept the format";
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the page on the screen";
}

}  // namespace
