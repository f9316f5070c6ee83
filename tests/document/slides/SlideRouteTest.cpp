// SlideRouteTest.cpp - a presentation from start to end as a user runs it, with input through the headless
// display: three slides (a title page of bullet text, a chart, a placed picture), slide 3 dragged before
// slide 1 in the slide view (order 3, 1, 2 in the sorter and in the outline), Undo (1, 2, 3), then the show:
// its window covers the screen, each step shows its page as the page exports at the screen's size, and
// Escape returns to the sorter.
#include "chart/objects/NewChart.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/Undo.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlidePictures.h"
#include "document/slides/SlideShow.h"
#include "document/slides/Slides.h"
#include "document/slides/SorterViews.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/outline/OutlinePages.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/resources/ShareFolder.h"
#include "framework/ClassMessages.h"
#include "shell/CommandTable.h"
#include "shell/EditCommands.h"
#include "shell/ViewCommands.h"
#include "tests/document/slides/ShowPages.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/GestureScript.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>


#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
namespace show_pages = test_support::show_pages;

constexpr int32_t kPt = 256;
constexpr Rect kBulletBox = {160, 72, 400, 540};   // points of the title page

class SlideRoute : public ::testing::Test {
protected:
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    test_support::ScratchFolder scratch{"slide-route"};
    std::map<int16_t, int> slideOfPage;   // page id -> 1, 2, 3
    std::vector<int16_t> pages;

    void TearDown() override
    {
        HeadlessResetScreens();
        CloseResFile(resources);
        EndSlideShow();
        CommitUndo(doc.window);
        gSorterList = GetSorterHandle();
        while (SorterSlideCount(gSorterList) > 0)
            DeleteSlide(0);
    }
    void Titled(int16_t page, const std::string& name)
    {
        unsigned char title[64] = {uint8_t(name.size())};
        std::memcpy(title + 1, name.data(), name.size());
        ASSERT_TRUE(SetOutlinerPTitle(doc.window, page, title));
        slideOfPage[page] = int(pages.size()) + 1;
        pages.push_back(page);
    }
    WStateHandle PageState(int16_t page) const
    {
        DrawRec rec{};
        return IDtoDrawHandle(doc.Notebook(), page, &rec) ? WStateHandle(rec.windowState) : WStateHandle();
    }
    void Box(int16_t page, int t, int l, int b, int r, uint8_t colour)
    {
        ElementTableHandle table((**PageState(page)).classData);
        ProcPtr proc = 0;
        ToolToClass(kDrawingTypeRect, &proc);
        const int16_t i = MakeNewElement(0, table, kDrawingTypeRect, proc);
        ASSERT_GE(i, 0);
        ElementRec* e = ElementAt(table, i);
        SetLRect(&e->defRect, t * kPt, l * kPt, b * kPt, r * kPt);
        e->bounds = e->defRect;
        e->attr.graphic.fillPattern = 3;
        e->attr.graphic.linePattern = 1;
        e->attr.graphic.fillColor = colour;
        e->attr.graphic.penWidth = 0;
        e->rotation = kRotationNone;
    }
    std::vector<int> SorterOrder() const
    {
        std::vector<int> order;
        for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i)
            order.push_back(slideOfPage.count(slide->sheetId) ? slideOfPage.at(slide->sheetId) : 0);
        return order;
    }
    std::vector<int> OutlineOrder() const
    {
        std::vector<int> order;
        for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
            if (const OutlineItemRec* item = OutlineItemPtr(gOut, i); item->flags & kOutlineItemPage)
                order.push_back(slideOfPage.count(item->pageId) ? slideOfPage.at(item->pageId) : 0);
        return order;
    }
    static bool RunCommand(uint32_t command)
    {
        const CommandTableRec* row = FindCommandRow(command, true);
        if (!row || !row->check(nullptr, command))
            return false;
        row->doProc(command);
        DataDocumentFixture::Pump();
        return true;
    }
    Point CentreOf(int16_t slide) const
    {
        LargeRectRec cell{};
        std::memcpy(&cell, SorterSlideAt(gSorterList, slide)->frame, sizeof cell);
        Rect r{};
        LargeRectToRect(doc.window, &cell, &r);
        return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
    }
};

TEST_F(SlideRoute, ThreeSlidesReorderedUndoneAndShownFullScreen)
{
    ASSERT_GT(resources, 0);
    // New text in black 18-point type, as the preferences give it.
    TextElement& type = (**prefs.prefs).drawingText;
    type.font = 21;
    type.size = 18;
    type.color = 1;
    type.option2 = 1;
    // Slide 1: a title page of bullet text; slide 2: a chart of the data sheet; slide 3: a placed picture.
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    Titled(NotebookHeader(doc.Notebook())->lastDrawingId, "Quarterly results");
    Box(pages[0], 60, 60, 100, 552, 1);
    show_pages::AddBullets(doc.window, kBulletBox.top, kBulletBox.left, kBulletBox.bottom, kBulletBox.right,
                           show_pages::kBulletLines);
    DisplaySheet(doc.window, FirstSheet(doc.Notebook()), 1);
    doc.SetCells(0, 0, {{DataDocumentFixture::Value(), "North", "South"}, {"Q1", 4.0, 6.0}, {"Q2", 5.0, 3.0}});
    doc.Sheet().selection = CellRect{0, 0, 3, 3};
    NewChartToPlot = TemplateDesc{};
    NewChartToPlot.sourceKind = kSourceBuiltIn;
    NewChartToPlot.chartType = 2;
    NewChartToPlot.itemId = 1002;
    NewChartToPlotOptions = kPlotAtDefaultFrame;
    ASSERT_NE(NewChart(0), 0);
    Titled(NotebookHeader(doc.Notebook())->lastDrawingId, "Sales by region");
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    Titled(NotebookHeader(doc.Notebook())->lastDrawingId, "The new plant");
    show_pages::PlacePicture(doc.window, scratch.Path("plant.pict"));

    // A screen as tall as the pages, so that the show draws them a point a pixel.
    const ScreenDeviceRec tall = {{0, 0, int16_t((**PageState(pages[0])).pageHeight / kPt),
                                   int16_t((**PageState(pages[0])).pageWidth / kPt * 2)}, 32, false, 22};
    ASSERT_EQ(HeadlessSetScreens(&tall, 1), noErr);
    SizeWindow(doc.window, 900, 500, true);
    ViewMenuSorter(FOUR_CHAR_CODE("GOTH"));
    ASSERT_EQ(doc.State().classProc, ProcedureID(SlideClass));
    SetSorterGlobals(doc.window);
    UpdateWindow(doc.window, 0);
    ASSERT_EQ(SorterOrder(), (std::vector<int>{1, 2, 3}));

    // Slide 3 dragged onto slide 1.
    const Point from = CentreOf(2), to = CentreOf(0);
    std::vector<Point> path;
    for (int k = 0; k <= 10; ++k)
        path.push_back(Point{int16_t(from.v + (to.v - from.v) * k / 10), int16_t(from.h + (to.h - from.h) * k / 10)});
    test_support::PostLocalGesture(doc.window, path, 3);
    DataDocumentFixture::Pump();
    EXPECT_EQ(SorterOrder(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(OutlineOrder(), (std::vector<int>{3, 1, 2}));

    // The menu commands as the menu bar runs them: their check, then their action.
    ASSERT_TRUE(RunCommand(FOUR_CHAR_CODE("undo")));
    SetSorterGlobals(doc.window);
    EXPECT_EQ(SorterOrder(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(OutlineOrder(), (std::vector<int>{1, 2, 3}));

    // The show.
    ASSERT_TRUE(RunCommand(FOUR_CHAR_CODE("SLSH")));
    const WindowRef show = SlideShowWindow();
    ASSERT_NE(show, 0u);
    Rect bounds{}, screen{};
    GetWindowBounds(show, kWindowContentRgn, &bounds);
    GetDeviceRect(GetMainDevice(), &screen);
    EXPECT_TRUE(EqualRect(&bounds, &screen)) << "the window covers the screen";
    // Each slide as shown against its page exported at the screen's size.
    for (int step = 0; step < 3; ++step) {
        if (step > 0) {
            HeadlessPostKey(show, 0x7C, 0);
            DataDocumentFixture::Pump();
        }
        ASSERT_EQ(SlideShowPosition(), step);
        EXPECT_EQ(SlideShowPage(int16_t(step)), pages[size_t(step)]);
        const show_pages::Comparison seen = show_pages::CompareWithExport(
            doc.window, pages[size_t(step)], scratch.Path("page.png"), SlideShowFrame(),
            [&](int16_t h, int16_t v, RGBColor* c) { return HeadlessReadPixel(show, h, v, c); }, kBulletBox);
        EXPECT_TRUE(seen.exported) << "slide " << step + 1;
        EXPECT_LE(seen.differing, 40) << "slide " << step + 1;   // of about 19,000 samples: edges of text at most
        EXPECT_GT(seen.dark, 60) << "slide " << step + 1 << " shows its content";
        if (step == 0) {
            EXPECT_GT(seen.darkInArea, 15) << "the bullet lines show";
        }
    }

    HeadlessPostKey(show, 0x35, 0);
    DataDocumentFixture::Pump();
    EXPECT_EQ(SlideShowWindow(), 0u);
    EXPECT_EQ(FrontWindow(), doc.window);
    EXPECT_EQ(doc.State().classProc, ProcedureID(SlideClass)) << "back in the sorter";
}

}  // namespace
