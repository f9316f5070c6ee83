// SplitWindowsTest.cpp - a document window split into its data sheet and a drawing page on the headless
// display: turning the split on from either view and off again, the pages and sheets it finds or makes, the
// pane layout and its ratio across resizes, preparing a pane, clicks that switch the active pane, the
// separator dragged with the mouse (moved, released in place, dragged off either edge), the view that ends
// the split, and the borders.
#include "document/windows/SplitWindows.h"

#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "framework/ClassMessages.h"
#include "shell/DocumentCommand.h"
#include "shell/FileCommands.h"
#include "tests/document/windows/ChartPageFixture.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/GestureScript.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
using test_support::chart_page::ChartPage;
constexpr int16_t kWidth = 603, kHeight = 400;   // the window's content: 588 wide less the scroll bars

struct SplitWindow : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        (**prefs.prefs).pagesDown = (**prefs.prefs).pagesAcross = 1;
        SizeWindow(doc.window, kWidth, kHeight, true);
        DataDocumentFixture::Pump();
    }
    void TearDown() override { CloseResFile(resources); }

    SplitInfoHandle Info() const { return GetSplitInfo(doc.window); }
    bool Split() const { return SplitWindClass(kMsgCheckForSplit, doc.window, nullptr) != 0; }
    ProcPtr WindowClass() const { return (**GetWindowState(doc.window)).classProc; }
    Rect PaneOf(ProcPtr cls) const
    {
        Rect r{};
        GetSplitPaneRect(doc.window, cls == ProcedureID(DataWindClass) ? 0 : 1, &r);
        return r;
    }
    int PageCount() const
    {
        int pages = 0;
        for (int16_t i = 0; i < NotebookHeader(doc.Notebook())->drawingCount; ++i)
            pages += !(NotebookDrawingAt(doc.Notebook(), i)->flags & (kDrawRecBackground | kDrawRecTemplate));
        return pages;
    }
    Rect DataPane() const { return PaneOf(ProcedureID(DataWindClass)); }
    Rect DrawPane() const { return PaneOf(ProcedureID(DrawWindClass)); }
    int16_t Page()
    {
        const int16_t id = ChartPage::NewPage(doc.window, doc.Notebook());
        ChartPage::AddRect(doc.window, 20, 20, 80, 120);
        return id;
    }
    // A press at the window-local point from, moves through the points between and a release at the last,
    // each where the last one left the mouse, run through the event dispatcher as the user's would be.
    void Drag(std::vector<Point> path)
    {
        test_support::PostLocalGesture(doc.window, path, 4);
        DataDocumentFixture::Pump();
    }
    void Click(Point local) { Drag({local}); }
};

TEST_F(SplitWindow, SplittingTheSheetShowsANewPageBesideItInEqualPanesAndSplittingAgainEndsIt)
{
    ASSERT_EQ(PageCount(), 0);
    ASSERT_EQ(SplitWindClass(kMsgNew, doc.window, nullptr), 1);
    EXPECT_EQ(PageCount(), 1) << "a notebook without pages gets one";
    EXPECT_TRUE(Split());
    EXPECT_EQ(WindowClass(), ProcedureID(SplitWindClass));
    EXPECT_TRUE(IsDrawWindow(doc.window)) << "the view that was not shown is the active pane";
    EXPECT_FALSE(IsDataWindow(doc.window));
    EXPECT_EQ(ChangeClassIfSplit(doc.window, ProcedureID(DrawWindClass)), ProcedureID(SplitWindClass));
    const int16_t room = kWidth - 15 - 3;
    const Rect data = DataPane(), draw = DrawPane();
    EXPECT_EQ(data.left, 0);
    EXPECT_EQ(data.right, room / 2);
    EXPECT_EQ(draw.left, room / 2 + 3);
    EXPECT_EQ(draw.right, kWidth - 15);
    EXPECT_EQ(data.bottom, kHeight - 15);
    ProcPtr shows = 0;
    EXPECT_EQ(SplitWindClass(kMsgCheckForSplit, doc.window, &shows), 1);
    EXPECT_EQ(shows, ProcedureID(DrawWindClass));

    ASSERT_EQ(SplitWindClass(kMsgNew, doc.window, nullptr), 1);
    EXPECT_FALSE(Split());
    EXPECT_EQ(WindowClass(), ProcedureID(DrawWindClass)) << "the active pane's view stays";
    EXPECT_EQ(ChangeClassIfSplit(doc.window, ProcedureID(DrawWindClass)), ProcedureID(DrawWindClass));
    // Split off, a message goes to the class of the pane the window's state belongs to.
    EXPECT_EQ(SplitWindClass(kMsgCheckButton, doc.window, nullptr), DrawWindClass(kMsgCheckButton, doc.window, nullptr));
    EXPECT_EQ(WindowClass(), ProcedureID(DrawWindClass));
}

TEST_F(SplitWindow, SplittingAPageShowsTheSheetAndTheLayoutKeepsItsRatioAcrossResizes)
{
    const int16_t page = Page();
    ASSERT_TRUE(IsDrawWindow(doc.window));
    ASSERT_EQ(SplitWindClass(kMsgNew, doc.window, nullptr), 1);
    EXPECT_TRUE(IsDataWindow(doc.window));
    SheetRef front{};
    GetFrontSheet(doc.window, &front);
    EXPECT_EQ(front.kind, kSheetData);
    EXPECT_EQ(PageCount(), 1) << "the page shown is the drawing pane's";
    EXPECT_EQ((**Info()).panes[1].sheet.id, page);

    // One third for the sheet, then twice the width: still a third.
    SplitInfoHandle info = Info();
    const int16_t data = PaneForClass(info, ProcedureID(DataWindClass));
    const int16_t draw = PaneForClass(info, ProcedureID(DrawWindClass));
    (**info).panes[data].paneRect.right = 195;
    (**info).panes[draw].paneRect.left = 198;
    struct Case {
        int16_t width;
        int16_t dataRight;
    };
    for (const Case& c : {Case{1203, (1203 - 18) * 195 / 585}, Case{403, (403 - 18) * 395 / 1185}}) {
        SizeWindow(doc.window, c.width, kHeight, true);
        QVSendMessage(ProcedureID(SplitWindClass), kMsgJustChangedSize, doc.window, nullptr);
        EXPECT_EQ(DataPane().right, c.dataRight) << c.width;
        EXPECT_EQ(DrawPane().left, c.dataRight + 3) << c.width;
        EXPECT_EQ(DrawPane().right, c.width - 15) << c.width;
        EXPECT_TRUE(IsDataWindow(doc.window));
    }
}

TEST_F(SplitWindow, APaneIsPreparedOnceAndGivenBack)
{
    Page();
    ASSERT_EQ(SplitWindClass(kMsgNew, doc.window, nullptr), 1);
    const uint32_t record = GetWRefCon(doc.window);
    const ProcPtr draw = ProcedureID(DrawWindClass);
    EXPECT_FALSE(PreparePane(ProcedureID(TemplateWindClass), doc.window)) << "no pane shows a layout";
    Handle info = PreparePane(draw, doc.window);
    ASSERT_TRUE(info);
    EXPECT_FALSE(PreparePane(draw, doc.window)) << "prepared already";
    EXPECT_TRUE(IsDrawWindow(doc.window));
    WStateRec& pane = **GetWindowState(doc.window);
    EXPECT_EQ(pane.classProc, draw);
    EXPECT_GE(pane.viewRect.left, DrawPane().left) << "narrowed to the drawing pane";
    EXPECT_LE(pane.viewRect.right, DrawPane().right);
    UnpreparePane(draw, doc.window, Handle::FromId(uint32_t(-1)));
    EXPECT_TRUE(PreparePane(draw, doc.window)) << "given back, it can be prepared again";
    UnpreparePane(draw, doc.window, info);
    SplitWindClass(kMsgCheckButton, doc.window, nullptr);   // any routed message ends where it began
    EXPECT_EQ(GetWRefCon(doc.window), record);
    EXPECT_EQ(WindowClass(), ProcedureID(SplitWindClass));
}

TEST_F(SplitWindow, AClickInTheOtherPaneMakesItActiveAndTheSeparatorDragsOrEndsTheSplit)
{
    Page();
    ASSERT_EQ(SplitWindClass(kMsgNew, doc.window, nullptr), 1);
    ASSERT_TRUE(IsDataWindow(doc.window));
    const Rect draw = DrawPane();
    Click(Point{int16_t(draw.top + 200), int16_t(draw.left + 150)});
    EXPECT_TRUE(IsDrawWindow(doc.window)) << "the drawing pane took the click";
    EXPECT_TRUE(Split());

    // A press one point right of the separator is the drawing pane's; on it, a drag.
    const int16_t sep = DataPane().right, mid = 200;
    Drag({Point{mid, int16_t(sep + 3)}, Point{mid, int16_t(sep - 100)}});
    EXPECT_EQ(DataPane().right, sep) << "a click beside the separator moves nothing";
    Drag({Point{mid, int16_t(sep + 1)}, Point{mid, int16_t(sep - 100)}});
    EXPECT_EQ(DataPane().right, sep - 101) << "the separator follows the mouse's movement";
    EXPECT_EQ(DrawPane().left, sep - 101 + 3);
    EXPECT_TRUE(IsDrawWindow(doc.window)) << "the active pane stays";

    // Released where it was pressed, or below the window: nothing changes.
    Drag({Point{mid, int16_t(sep - 99)}, Point{mid, int16_t(sep - 40)}, Point{mid, int16_t(sep - 99)}});
    EXPECT_EQ(DataPane().right, sep - 101);
    Drag({Point{mid, int16_t(sep - 99)}, Point{int16_t(kHeight + 30), int16_t(sep + 50)}});
    EXPECT_EQ(DataPane().right, sep - 101);

    // Off the right edge: only the sheet is left.
    Drag({Point{mid, int16_t(sep - 99)}, Point{mid, int16_t(kWidth + 40)}});
    EXPECT_FALSE(Split());
    EXPECT_TRUE(IsDataWindow(doc.window));
    EXPECT_EQ(WindowClass(), ProcedureID(DataWindClass));

    // Split again, then off the left edge: only the page.
    ASSERT_EQ(SplitWindClass(kMsgNew, doc.window, nullptr), 1);
    const int16_t again = DataPane().right;
    Drag({Point{mid, int16_t(again + 1)}, Point{mid, -30}});
    EXPECT_FALSE(Split());
    EXPECT_TRUE(IsDrawWindow(doc.window));
}

TEST_F(SplitWindow, AnotherPageShownWhileSplitTakesTheDrawingPane)
{
    const int16_t first = Page();
    const int16_t second = Page();
    ASSERT_EQ(DisplaySheet(doc.window, first, -1), 1);
    ASSERT_EQ(SplitWindClass(kMsgNew, doc.window, nullptr), 1);
    Click(Point{200, int16_t(DrawPane().left + 100)});
    ASSERT_TRUE(IsDrawWindow(doc.window));
    ASSERT_EQ(DisplaySheet(doc.window, second, -1), 1);
    EXPECT_TRUE(Split());
    EXPECT_TRUE(IsDrawWindow(doc.window));
    SplitInfoHandle info = Info();
    const int16_t draw = PaneForClass(info, ProcedureID(DrawWindClass));
    EXPECT_EQ((**info).panes[draw].sheet.id, second);
    EXPECT_EQ(GetWRefCon(doc.window), (**info).panes[draw].state.Id());
}

TEST_F(SplitWindow, ShowingTheOutlinerEndsTheSplit)
{
    Page();
    ASSERT_EQ(SplitWindClass(kMsgNew, doc.window, nullptr), 1);
    const int16_t outliner = NotebookHeader(doc.Notebook())->outlinerId;
    ASSERT_GE(outliner, 0);
    DisplaySheet(doc.window, outliner, 1);
    EXPECT_FALSE(Split());
    EXPECT_FALSE(IsDataWindow(doc.window));
    EXPECT_FALSE(IsDrawWindow(doc.window));
    EXPECT_EQ(WindowClass(), ProcedureID(OutlinerClass));
}

TEST_F(SplitWindow, BothPanesPaintWithABorderBetweenThem)
{
    Page();
    ASSERT_EQ(SplitWindClass(kMsgNew, doc.window, nullptr), 1);
    Rect all{};
    GetWindowPortBounds(doc.window, &all);
    InvalWindowRect(doc.window, &all);
    UpdateWindow(doc.window, 0);
    const render_support::Picture picture = render_support::ReadPort(doc.window);
    const Rect draw = DrawPane(), data = DataPane();
    const int16_t v = int16_t((draw.top + draw.bottom) / 2 + 40);
    EXPECT_EQ(picture.RGB(draw.left - 1, v) & 0xFFFFFF, 0x000000u) << "the drawing pane's left border";
    EXPECT_EQ(picture.RGB(draw.left - 2, v) & 0xFFFFFF, 0xFFFFFFu) << "and its white line";
    EXPECT_EQ(picture.RGB(data.right, v) & 0xFFFFFF, 0x000000u) << "the data pane's right border";
}

TEST_F(SplitWindow, ASplitDocumentSavesAndClosesWhileSplit)
{
    Page();
    ASSERT_EQ(SplitWindClass(kMsgNew, doc.window, nullptr), 1);
    test_support::ScratchFolder folder{"split-save"};
    const std::string path = folder.Path("split.qv7");
    EXPECT_EQ(SaveFrontDocumentTo(path), "");
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(Split()) << "still split after the save";
    EXPECT_TRUE(IsDataWindow(doc.window));
    SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
    CloseNotebookDo(kCloseCommand);
    EXPECT_FALSE(GetWindowState(doc.window)) << "the window closed with its document";
}

TEST(SplitGeometry, BordersGrowOnlyWhereThePaneLeavesRoom)
{
    const Rect bounds = {0, 0, 385, 588};
    struct Case {
        Rect pane, grown;
    };
    const Case cases[] = {
        {{0, 0, 385, 292}, {0, 0, 385, 294}},        // the data pane: only its right side
        {{0, 295, 385, 588}, {0, 293, 385, 588}},    // the drawing pane: only its left side
        {{10, 1, 380, 587}, {8, 0, 382, 588}},       // never beyond the bounds
    };
    for (const Case& c : cases) {
        Rect r = c.pane;
        AddBorderToPane(&r, &bounds, 1, 1);
        EXPECT_TRUE(EqualRect(&r, &c.grown)) << r.top << " " << r.left << " " << r.bottom << " " << r.right;
    }
    Rect moved = {50, 20, 385, 588};
    const Rect pane = {0, 295, 385, 588};
    ShrinkRect(&moved, &pane);
    const Rect inPane = {50, 315, 385, 588};
    EXPECT_TRUE(EqualRect(&moved, &inPane));
    Rect open = {50, 20, 0, 588};   // laid out, its scroll bars not set yet: the zero bottom stays
    ShrinkRect(&open, &pane);
    EXPECT_EQ(open.bottom, 0);
}

}  // namespace
