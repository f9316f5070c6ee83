// LayoutToolPaletteTest.cpp - the layout tool palette: made hidden, its tools chosen by clicks (a click between
// two tools chooses nothing), the bullet and organisation tools shown as text and picture, the close box keeping
// it hidden, and its picture.
#include "document/windows/DocumentWindows.h"

#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/layout/LayoutPages.h"
#include "document/windows/MenuCommands.h"
#include "framework/ClassMessages.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using test_support::DataDocumentFixture;

struct LayoutToolPalette : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    DocWindow made = 0, was = TemplateToolWindow;   // the application's own palette, when it made one

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        HiddenTempTool = 0;
        TemplateToolWindow = 0;
        ASSERT_EQ(TemplateToolClass(kMsgNew, 0, nullptr), 1);
        ASSERT_TRUE(TemplateToolWindow);
        made = TemplateToolWindow;
    }
    void TearDown() override
    {
        if (made)
            DisposeWindow(made);
        TemplateToolWindow = was;
        HiddenTempTool = 0;
        CloseResFile(resources);
    }
    int16_t Tool() const { return TemplateToolClass(kMsgGetTool, TemplateToolWindow, nullptr); }
    // A click at the palette's local point (h, v from the top of the tools' strip).
    int16_t ClickAt(int16_t h, int16_t v)
    {
        ClickRec click{};
        const int16_t top = (**GetWindowState(TemplateToolWindow)).viewRect.top;
        click.where = Point{int16_t(top + v), h};
        WindowLocalToGlobal(TemplateToolWindow, &click.where);
        click.window = TemplateToolWindow;
        return TemplateToolClass(kMsgClick, TemplateToolWindow, &click);
    }
};

TEST_F(LayoutToolPalette, ItIsMadeHiddenAndShownOnlyUntilTheUserClosesIt)
{
    EXPECT_FALSE(IsWindowVisible(TemplateToolWindow));
    Rect port{};
    GetWindowPortBounds(TemplateToolWindow, &port);
    EXPECT_EQ(port.right - port.left, 120);
    TemplateToolClass(kMsgShowPalette, TemplateToolWindow, nullptr);
    EXPECT_TRUE(IsWindowVisible(TemplateToolWindow));
    TemplateToolClass(kMsgClose, TemplateToolWindow, nullptr);
    EXPECT_FALSE(IsWindowVisible(TemplateToolWindow));
    EXPECT_EQ(HiddenTempTool, 1);
    TemplateToolClass(kMsgShowPalette, TemplateToolWindow, nullptr);
    EXPECT_FALSE(IsWindowVisible(TemplateToolWindow)) << "closed by the user: stays hidden";
    // 'SHLT' shows it again and clears the user's choice.
    EXPECT_EQ(TemplateMenuDo(FOUR_CHAR_CODE("SHLT")), 1);
    EXPECT_TRUE(IsWindowVisible(TemplateToolWindow));
    EXPECT_EQ(HiddenTempTool, 0);
}

TEST_F(LayoutToolPalette, ClicksChooseTheToolUnderThemAndNothingBetweenTools)
{
    ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
    struct Case { int16_t h; int16_t tool; };
    for (const Case& c : {Case{10, 100}, Case{30, 101}, Case{50, 103}, Case{80, 105}, Case{22, 105}}) {
        SCOPED_TRACE(c.h);
        EXPECT_EQ(ClickAt(c.h, 10), 1);
        EXPECT_EQ(Tool(), c.tool);
        EXPECT_EQ((**GetWindowState(doc.window)).currentTool, c.tool) << "the page's tool follows";
    }
    // Tools chosen from elsewhere: the bullet list shows as text, the organisation chart as picture.
    for (const auto& [asked, shown] : {std::pair{102, 101}, std::pair{104, 105}, std::pair{0, 0}}) {
        TemplateToolClass(kMsgSetTool, TemplateToolWindow, reinterpret_cast<void*>(intptr_t(asked)));
        EXPECT_EQ(Tool(), shown) << asked;
    }
}

TEST_F(LayoutToolPalette, TheSelectedToolShowsThePicturesSelectedHalf)
{
    TemplateToolClass(kMsgShowPalette, TemplateToolWindow, nullptr);
    auto draw = [&] {
        SetPortWindowPort(TemplateToolWindow);
        TemplateToolClass(kMsgDrawContent, TemplateToolWindow, nullptr);
        return render_support::ReadPort(TemplateToolWindow);
    };
    const render_support::Picture none = draw();
    TemplateToolClass(kMsgSetTool, TemplateToolWindow, reinterpret_cast<void*>(intptr_t(103)));
    const render_support::Picture chart = draw();
    EXPECT_GT(render_support::DifferentPixels(none, chart, 16), 100) << "the chart tool drawn selected";
    const render_support::GoldenResult r =
        render_support::CompareWithGolden(chart, "tests/document/windows/golden/layout-tools-chart.png");
    EXPECT_TRUE(r.matches) << r.message;
}

}  // namespace
