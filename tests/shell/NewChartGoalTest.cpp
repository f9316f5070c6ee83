// NewChartGoalTest.cpp - the way a user makes a chart, run through the application's own handlers on the
// headless display: the menu bars and command handlers installed, a document holding the cells of a
// tab-separated file, New Chart chosen through the Chart menu's command, the document window then showing a
// new drawing page with the chart (its picture compared with a reference), and Quit asking whether to save
// the changed document.
#include "tests/support/NewChartAnswer.h"
#include "chart/objects/ChartClass.h"
#include "document/notebook/DocumentState.h"
#include "document/slides/ChartCommand.h"
#include "document/windows/DocumentWindows.h"
#include "shell/CommandTable.h"
#include "shell/EditCommands.h"
#include "shell/EventLoop.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/RequiredEvents.h"
#include "shell/Startup.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "drawing/core/LargeCoords.h"
#include "framework/WindowScaling.h"
#include "tests/chartdialogs/AxisRoute.h"
#include "core/SparseList.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/DialogSnapshots.h"
#include "tests/support/ElementDump.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

std::vector<uint32_t> MenuIds(Handle list)
{
    std::vector<uint32_t> ids;
    if (!list)
        return ids;
    uint16_t count = 0;
    std::memcpy(&count, *list, 2);
    for (uint16_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        std::memcpy(&id, *list + 2 + 4 * i, 4);
        ids.push_back(id);
    }
    return ids;
}

bool BarInstalled(const char* name)
{
    Handle now = GetMenuBar();
    const bool same = MenuIds(now) == MenuIds(StoredMenuBar(name));
    DisposeHandle(now);
    return same;
}

OSStatus StopTheLoop(EventHandlerCallRef, EventRef event, void*)
{
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
    if (command.commandID != FOUR_CHAR_CODE("stop"))
        return eventNotHandledErr;
    QuitApplicationEventLoop();
    return noErr;
}

// The application's handlers and menu bars, a private configuration home with new preferences.
class NewChartGoal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(resources_, 0);
        ASSERT_TRUE(InstallAppleEvents());
        currentPrefs = PrefsHandle();
        ASSERT_TRUE(OpenPrefs());
        ASSERT_EQ(InstallMenuBars(), noErr) << MenuBarFailure();
        ASSERT_EQ(InstallCommandHandlers(), noErr);
        const EventTypeSpec process = {kEventClassCommand, kEventCommandProcess};
        InstallApplicationEventHandler(StopTheLoop, 1, &process, nullptr, &stop_);
        HeadlessResetInput();
    }
    void TearDown() override
    {
        RemoveEventHandler(stop_);
        for (AEEventID id : {kAEOpenApplication, kAEOpenDocuments, kAEPrintDocuments, kAEQuitApplication})
            AERemoveEventHandler(kCoreEventClass, id, nullptr, false);
        ClearMenuBar();
        DisposeHandle(currentPrefs);
        currentPrefs = savedPrefs_;
        notDone = true;
        HeadlessResetInput();
        CloseResFile(resources_);
    }
    // Runs the application's loop over what was posted, to a 'stop' command posted after it.
    static void Run()
    {
        HeadlessPostCommand(0, FOUR_CHAR_CODE("stop"));
        RunApplicationEventLoopWithSpecialEventLoopSupport();
    }

    int16_t resources_ = OpenApplicationResFile();
    test_support::ScratchFolder folder_{"corvantine-goal"};
    test_support::ScopedEnv home_{"XDG_CONFIG_HOME", folder_.Path("home")};
    PrefsHandle savedPrefs_ = currentPrefs;
    EventHandlerRef stop_ = nullptr;
};

TEST_F(NewChartGoal, TheChartMenusNewChartPutsAChartOfTheFilesCellsOnANewPageAndQuitAsksToSave)
{
    DataDocumentFixture doc;
    SizeWindow(doc.window, 480, 360, true);
    CellGrid grid;
    std::string error;
    ASSERT_TRUE(ReadCellsFile(std::string(CORVANTINE_SOURCE_DIR) + "/tests/fixtures/three-series.txt", &grid, &error))
        << error;
    ASSERT_EQ(grid.rows.size(), 5u);
    for (size_t r = 0; r < grid.rows.size(); ++r)
        for (size_t c = 0; c < grid.rows[r].size(); ++c) {
            double number = 0;
            if (grid.rows[r][c].empty())
                continue;
            if (CellNumber(grid.rows[r][c], &number))
                doc.SetCells(int16_t(r), int16_t(c), {{number}});
            else
                doc.SetCells(int16_t(r), int16_t(c), {{std::string(grid.rows[r][c])}});
        }
    doc.Select(0, 0, 4, 3);
    // The pointer rests over the window, where the page will show (the status strip tells where).
    DisplayInputRec move{};
    move.kind = DisplayInputKind::MouseMoved;
    move.window = doc.window;
    move.where = Point{200, 240};
    WindowLocalToGlobal(doc.window, &move.where);
    HeadlessPostInput(move);
    DataDocumentFixture::Pump();
    QVSetMenuBar(doc.window);
    EXPECT_TRUE(BarInstalled("Data MenuBar"));

    test_support::AnswerNewChartWithReturn();
    HeadlessPostCommand(doc.window, FOUR_CHAR_CODE("CHTN"));
    Run();
    ASSERT_TRUE(IsDrawWindow(doc.window)) << "a drawing page in front";
    EXPECT_TRUE(BarInstalled("Chart MenuBar"));
    ElementTableHandle page((**GetWindowState(doc.window)).classData);
    ASSERT_TRUE(IsElementTable(page));
    int16_t charts = 0;
    for (int16_t i = (**page).first; i >= 0; i = ElementAt(page, i)->next)
        charts += ElementAt(page, i)->type == kDrawingTypeChart;
    EXPECT_EQ(charts, 1);

    Rect all{};
    GetWindowPortBounds(doc.window, &all);
    InvalWindowRect(doc.window, &all);
    UpdateWindow(doc.window, 0);
    const render_support::GoldenResult picture = render_support::CompareWithGolden(
        render_support::ReadPort(doc.window), "tests/shell/golden/new-chart-goal.png");
    EXPECT_TRUE(picture.matches) << picture.message;

    // Quit: the changed document is asked about (Don't Save), and the application ends.
    ASSERT_TRUE(CheckIfDirty());
    HeadlessScriptModal(HeadlessModal().ClickItem(3));
    HeadlessPostCommand(0, kHICommandQuit);
    Run();
    EXPECT_FALSE(notDone) << "the application ends";
    const std::vector<HeadlessModalOpening> asked = HeadlessModalLog();
    ASSERT_EQ(asked.size(), 2u) << "the New Chart dialog, then the save question";
    EXPECT_EQ(asked[0].title, "New Chart");
    EXPECT_TRUE(std::filesystem::exists(folder_.Path("home/corvantine/Corvantine Preferences")));
    EXPECT_EQ(std::filesystem::file_size(folder_.Path("home/corvantine/Corvantine Preferences")), 1966u);
}

// The value axis of a column chart set through its dialog: the chart of a 3 x 10 sheet made with New Chart,
// a click on its value axis and a double click there open the dialog with the axis as stored, every value
// automatic; Tab to the maximum, 50, Tab to the major step, 10, Return store them with their automatic
// boxes off, and the page redrawn labels the axis 0 to 50 by tens. Escape after edits changes nothing.
TEST_F(NewChartGoal, TheValueAxisDialogOfADoubleClickedAxisSetsItsMaximumAndStep)
{
    DataDocumentFixture doc;
    SizeWindow(doc.window, 480, 360, true);
    ASSERT_EQ(route_test::FillAxisRouteSheet(doc.window), noErr);
    DataDocumentFixture::Pump();
    QVSetMenuBar(doc.window);
    test_support::AnswerNewChartWithReturn();
    HeadlessPostCommand(doc.window, FOUR_CHAR_CODE("CHTN"));
    Run();
    ASSERT_TRUE(IsDrawWindow(doc.window));
    const int16_t chartId = GetSelectedChart(doc.window);
    ASSERT_GT(chartId, 0) << "the new chart is selected";
    ScaleWindow(doc.window, int32_t(route_test::kRouteScale));   // the whole chart in view
    Run();
    ElementTableHandle page((**GetWindowState(doc.window)).classData);
    int16_t chart = -1;
    for (int16_t i = (**page).first; i >= 0; i = ElementAt(page, i)->next)
        if (ElementAt(page, i)->type == kDrawingTypeChart)
            chart = i;
    ASSERT_GE(chart, 0);
    auto parts = [&] { return ElementTableHandle(ElementAt(page, chart)->subTable); };
    // The middle of the value axis's line, in the window.
    Point axisPoint{};
    for (int16_t i = (**parts()).first; i >= 0; i = ElementAt(parts(), i)->next) {
        const ElementRec* e = ElementAt(parts(), i);
        if (e->partId == -kPartAxis && e->series == 1)
            LargeToLocal(doc.window, (e->defRect.top + e->defRect.bottom) / 2, e->defRect.left, &axisPoint);
    }
    ASSERT_NE(axisPoint.v, 0);
    auto stored = [&] {
        SetFormatGlobals(chartId);
        AxisRec axis{};
        EXPECT_LE(GetFormat(-kPartAxis, 1, 0, &axis, sizeof axis), 0);
        return axis;
    };
    const AxisRec before = stored();
    ASSERT_EQ(before.flags & 0x3C00u, 0x3C00u) << "every value automatic";
    ASSERT_EQ(+before.omega.value, 100);

    test_support::DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal().Command(test_support::kSnapCommand).Key(kVK_Tab).Type("50").Key(kVK_Tab)
                            .Type("10").Return());
    HeadlessPostClick(doc.window, axisPoint, 1);
    HeadlessPostClick(doc.window, axisPoint, 2);
    Run();
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_EQ(snaps.size(), 1u) << "the value axis dialog opened";
    EXPECT_EQ(HeadlessModalLog().back().title, "Value Axis");
    for (int16_t box : {8, 11, 14, 17, 22})
        EXPECT_EQ(snaps[0].Value(box), 1) << "automatic box " << box;
    EXPECT_EQ(snaps[0].Counter(7), +before.unreversedAlpha.value);
    EXPECT_EQ(snaps[0].Counter(10), +before.unreversedOmega.value);
    EXPECT_EQ(snaps[0].Counter(13), +before.majorStep.value);

    const AxisRec after = stored();
    EXPECT_EQ(+after.omega.value, 50);
    EXPECT_EQ(+after.majorStep.value, 10);
    EXPECT_EQ(after.flags & (kAxisFlagAutoOmega | kAxisFlagAutoMajor), 0u) << "typing took them off automatic";
    EXPECT_EQ(after.flags & (kAxisFlagAutoAlpha | kAxisFlagAutoMinor), uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoMinor));
    std::vector<std::string> labels;
    for (int16_t i = (**parts()).first; i >= 0; i = ElementAt(parts(), i)->next) {
        const ElementRec e = *ElementAt(parts(), i);
        if ((e.partId == kPartTickLabel43 || e.partId == -kPartTickLabel43 || e.partId == kPartTickLabel44 ||
             e.partId == -kPartTickLabel44) && e.series == 1)
            labels.push_back(test_support::element_dump::LabelText(parts(), e));
    }
    std::sort(labels.begin(), labels.end());
    std::vector<std::string> expected;
    for (const char* v : {"0", "10", "20", "30", "40", "50"})
        expected.push_back(std::string(" text=\"") + v + "\"");
    std::vector<std::string> shown;
    for (const std::string& l : labels)
        shown.push_back(l.substr(0, l.find(" w=")));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected) << "the value axis labelled 0 to 50 by tens";

    Rect all{};
    GetWindowPortBounds(doc.window, &all);
    InvalWindowRect(doc.window, &all);
    UpdateWindow(doc.window, 0);
    const render_support::GoldenResult picture = render_support::CompareWithGolden(
        route_test::PageOf(render_support::ReadPort(doc.window)), "tests/shell/golden/value-axis-route.png");
    EXPECT_TRUE(picture.matches) << picture.message;

    // Escape after edits: the chart's records stay byte for byte (what drawing the page marks for the next
    // rebuild aside).
    auto records = [&] {
        SetFormatGlobals(chartId);
        Handle copy = theFormatList;
        EXPECT_EQ(HandToHand(&copy), noErr);
        ClearListItem(copy, 0, 131);
        const std::string bytes(*copy, size_t(GetHandleSize(copy)));
        DisposeHandle(copy);
        return bytes;
    };
    const std::string format = records();
    HeadlessScriptModal(HeadlessModal().Key(kVK_Tab).Type("30").Key(kVK_Tab).Type("5").Escape());
    HeadlessPostClick(doc.window, axisPoint, 1);
    HeadlessPostClick(doc.window, axisPoint, 2);
    Run();
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_EQ(test_support::ByteDifference(records(), format), "");
}

}  // namespace
