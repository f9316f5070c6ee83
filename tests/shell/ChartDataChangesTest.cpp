// ChartDataChangesTest.cpp - charts hear of every change to the cells they read: after a paste, a clear, a
// cut, the sample data filled in, or a row or column inserted or deleted in the data sheet, Data > Update
// rebuilds the chart and its page shows it changed; with automatic recalculation on, the page shows it
// changed as soon as it is shown again, with no Update.
#include "tests/shell/AppCommandsFixture.h"

#include "document/notebook/SampleData.h"
#include "document/notebook/SheetLimits.h"
#include "shell/ViewCommands.h"
#include "tests/support/render/ElementRender.h"

#include <functional>

namespace {

using namespace app_commands;
using ChartDataChanges = AppCommands;

// The page as the window draws it: its element table into the window's port.
render_support::Picture PagePicture(DocWindow window)
{
    return render_support::RenderTable(window, ElementTableHandle((**GetWindowState(window)).classData),
                                       render_support::DrawPath::Quartz);
}

void Perform(uint32_t command)
{
    HandleCommandFromMenu(FromMenu(command));
    DataDocumentFixture::Pump();
}

void Select(DocWindow window, CellRect cells)
{
    WindowSheet(window)->selection = cells;
    WindowSheet(window)->currentCell = {cells.top, cells.left};
}

TEST_F(ChartDataChanges, EveryEditOfTheChartsCellsShowsInItAfterUpdateOrAtOnceWhenRecalculatedAutomatically)
{
    struct Case {
        const char* what;
        std::function<void(DocWindow)> edit;
    };
    const Case cases[] = {
        {"a paste over a value", [](DocWindow w) { Select(w, {3, 3, 3, 3}); Perform(FOUR_CHAR_CODE("past")); }},
        {"a clear", [](DocWindow w) { Select(w, {1, 1, 2, 1}); Perform(FOUR_CHAR_CODE("clea")); }},
        {"a cut", [](DocWindow w) { Select(w, {2, 2, 2, 3}); Perform(FOUR_CHAR_CODE("cut ")); }},
        {"the sample data filled in", [](DocWindow w) { Select(w, {0, 0, 0, 0}); PasteSampleData(128, 1); }},   // WSTR 128: what Control-Shift-Space pastes
        {"a row inserted", [](DocWindow w) { Select(w, {2, 0, 2, kSheetLastColumn}); Perform(FOUR_CHAR_CODE("INSI")); }},
        {"a row deleted", [](DocWindow w) { Select(w, {2, 0, 2, kSheetLastColumn}); Perform(FOUR_CHAR_CODE("DELI")); }},
        {"a column inserted", [](DocWindow w) { Select(w, {0, 2, kSheetWholeColumnBottom, 2}); Perform(FOUR_CHAR_CODE("INSI")); }},
        {"a column deleted", [](DocWindow w) { Select(w, {0, 2, kSheetWholeColumnBottom, 2}); Perform(FOUR_CHAR_CODE("DELI")); }},
    };
    for (const bool automatic : {false, true})
    for (const Case& c : cases) {
        const DocWindow window = ChartedQuarters();
        ASSERT_NE(window, 0u) << c.what;
        if (automatic)
            (**currentPrefs).optionFlags |= kPrefsAutoRecalc;
        else
            (**currentPrefs).optionFlags &= ~kPrefsAutoRecalc;
        // The page as a round trip to the data sheet and back leaves it, with no edit between.
        GotoDataView(window);
        GotoDrawView(window);
        DataDocumentFixture::Pump();
        const render_support::Picture before = PagePicture(window);
        GotoDataView(window);
        HeadlessResetModalScripts();
        HeadlessSetFailureProc([](const std::string&) {});
        for (int i = 0; i < 3; i++)   // "charts use these columns: change them?": yes
            HeadlessScriptModal(HeadlessModal().Answer(1));
        c.edit(window);
        HeadlessResetModalScripts();
        if (!automatic)
            Perform(FOUR_CHAR_CODE("UPDT"));
        GotoDrawView(window);
        DataDocumentFixture::Pump();
        ASSERT_TRUE(IsDrawWindow(window)) << c.what;
        EXPECT_GT(render_support::DifferentPixels(before, PagePicture(window), 24), 100)
            << c.what << (automatic ? ", recalculated automatically" : ", then Update") << ": the chart shows the change";
    }
}

}  // namespace
