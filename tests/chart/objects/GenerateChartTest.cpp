// GenerateChartTest.cpp - making a chart of a data sheet's selection on a drawing page: where it goes, what a
// failure removes again, and chart ids that are never given twice.
#include "chart/objects/NewChart.h"

#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/DrawingWindow.h"
#include "drawing/core/LargeCoords.h"
#include "framework/ClassMessages.h"
#include "framework/WindowEvents.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/editor/ElementTables.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "tests/chart/objects/ChartDocument.h"
#include "tests/support/GestureScript.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

namespace {

using test_support::SheetCell;

using test_support::ChartDocument;

TEST(NewChart, AFailedChartTakesOnlyThePageMadeForIt)
{
    ChartDocument doc;
    doc.SelectCells(CellRect{10, 10, 10, 10});   // one empty cell: nothing to chart
    EXPECT_EQ(NewChart(0), 0);
    EXPECT_NE(LastChartError, 0);
    EXPECT_EQ(doc.Book().drawingCount, 0) << "the page made for it is gone";
    EXPECT_EQ(GetItemOffset(GetGatherList(), 0, int16_t(-justMadeChartID)), 0);
    EXPECT_EQ(doc.OutlineCount(), 0) << "with its outline item";
    SheetRef front;
    GetFrontSheet(doc.window.window, &front);
    EXPECT_EQ(front.kind, kSheetData) << "the data sheet stays in front";

    // From a page that was there before: the page stays.
    ASSERT_EQ(MakeNewDrawingWindow(doc.book.notebook, 0, kPageKindDrawing), 1);
    const SheetRef page = doc.Book().lastDrawingMade;
    ASSERT_EQ(DisplaySheet(doc.window.window, page.id, -1), 1);
    EXPECT_EQ(NewChart(0), 0);
    EXPECT_EQ(doc.Book().drawingCount, 1);
    GetFrontSheet(doc.window.window, &front);
    EXPECT_EQ(front.id, page.id);
}

TEST(NewChart, AChartOfOnlyLabelsLeavesNoGatherEntryBehind)
{
    ChartDocument doc;
    doc.SelectCells(CellRect{0, 0, 0, 2});   // the series names alone
    EXPECT_EQ(NewChart(0), 0);
    EXPECT_NE(LastChartError, 0);
    EXPECT_EQ(GetItemOffset(GetGatherList(), 0, int16_t(-justMadeChartID)), 0) << "the partly built entry is removed";
}

TEST(NewChart, TheSelectionBecomesAChartOnANewPage)
{
    ChartDocument doc;
    ASSERT_EQ(NewChart(0), 1);
    EXPECT_EQ(LastChartError, 0);
    EXPECT_EQ(doc.Book().drawingCount, 1);
    EXPECT_EQ(doc.OutlineCount(), 1) << "the page has its outline item";
    SheetRef front;
    GetFrontSheet(doc.window.window, &front);
    EXPECT_EQ(front.id, doc.Book().lastDrawingMade.id) << "the new page is shown";

    // One chart element, installed by the chart class, selected alone, at the column chart's default frame.
    ElementTableHandle table = WindowDrawingTable(doc.window.window);
    ASSERT_TRUE(IsElementTable(table));
    int16_t charts = 0, selected = 0, chartIndex = -1;
    for (int16_t i = 0; i < (*table)->count; ++i) {
        const ElementRec* e = ElementAt(table, i);
        if (IsItAChart(e->type)) {
            ++charts;
            chartIndex = i;
        }
        selected += (e->flags & kElemFlagSelected) ? 1 : 0;
    }
    ASSERT_EQ(charts, 1);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(ElementAt(table, chartIndex)->flags & kElemFlagSelected);
    const int16_t id = justMadeChartID;
    EXPECT_EQ(id, 1);
    EXPECT_NE(GetItemOffset(doc.Book().chartList, 0, id), 0) << "its chart record";
    EXPECT_NE(GetItemOffset(doc.Book().gatherList, 0, int16_t(-id)), 0) << "its gather";
    const LargeRectRec frame = ElementAt(table, chartIndex)->bounds;
    EXPECT_GT(frame.right - frame.left, 0);
    EXPECT_GT(frame.bottom - frame.top, 0);
}

TEST(GenerateChart, ChartIdsNeverGoBack)
{
    ChartDocument doc;
    ASSERT_EQ(MakeNewDrawingWindow(doc.book.notebook, 0, kPageKindDrawing), 1);
    SetFrontSheet(doc.window.window, doc.book.notebook, doc.Book().lastDrawingMade);
    doc.SelectCells(CellRect{10, 10, 10, 10});
    for (int16_t want : {1, 2}) {
        EXPECT_EQ(GenerateChart(), 0);
        EXPECT_EQ(justMadeChartID, want);
        EXPECT_EQ(doc.Book().chartIdCounter, want);
        EXPECT_EQ(GetItemOffset(doc.Book().chartList, 0, want), 0) << "the failed chart's record is gone";
        EXPECT_EQ(GetItemOffset(doc.Book().gatherList, 0, int16_t(-want)), 0) << "so is its gather";
    }
}

TEST(NewChart, WithoutPlacingAtOnceNothingIsMade)
{
    ChartDocument doc;
    ASSERT_EQ(MakeNewDrawingWindow(doc.book.notebook, 0, kPageKindDrawing), 1);
    NewChartToPlotOptions = 0;
    UserMakePlotframe = 0;
    EXPECT_EQ(NewChart(kNewChartPrepared), 1) << "the user is to draw the frame";
    EXPECT_EQ(UserMakePlotframe, 1);
    EXPECT_EQ(doc.Book().chartIdCounter, 0) << "no chart was made";
    SheetRef front;
    GetFrontSheet(doc.window.window, &front);
    EXPECT_EQ(front.id, doc.Book().lastDrawingMade.id) << "the target page is shown";
    UserMakePlotframe = 0;
    DeleteHandle(NewCharts3dOptions);
    NewCharts3dOptions = nullptr;
}

// The frame of a chart to place is drawn on the page: a rectangle dragged from the click holds the chart;
// a click without a drag puts a frame of the proposed size with its corner at the click.
TEST(NewChart, TheFrameDraggedOnThePageHoldsTheChart)
{
    ChartDocument doc;
    ASSERT_EQ(MakeNewDrawingWindow(doc.book.notebook, 0, kPageKindDrawing), 1);
    const DocWindow page = doc.window.window;
    struct Placed {
        LargePointRec from, to;      // the press and the release on the page shown for the chart
        LargeRectRec proposed;       // the frame proposed before the click
        LargeRectRec made;           // the frame the chart was made in
        int16_t answer;
    };
    auto place = [&](Point from, Point to) {
        Placed p{};
        NewChartToPlotOptions = 0;
        EXPECT_EQ(NewChart(kNewChartPrepared), 1);
        EXPECT_EQ(UserMakePlotframe, 1);
        p.proposed = NewChartsPlotFrame;
        LocalToLarge(page, from, &p.from);
        LocalToLarge(page, to, &p.to);
        test_support::PlayGesture(page, {{from}, {Point{int16_t((from.v + to.v) / 2), int16_t((from.h + to.h) / 2)}},
                                         {to}});
        ClickRec click{};
        click.where = from;
        click.clickCount = 1;
        p.answer = DrawWindClass(kMsgContentClick, page, &click);
        p.made = NewChartsPlotFrame;
        HeadlessResetInput();
        return p;
    };
    // Dragged up and to the left: the frame is normalised.
    const Placed dragged = place(Point{260, 300}, Point{120, 100});
    EXPECT_EQ(dragged.answer, 1);
    EXPECT_EQ(UserMakePlotframe, 0);
    EXPECT_EQ(doc.Book().chartIdCounter, 1) << "a chart was made";
    EXPECT_EQ(dragged.made.top, dragged.to.v);
    EXPECT_EQ(dragged.made.left, dragged.to.h);
    EXPECT_EQ(dragged.made.bottom, dragged.from.v);
    EXPECT_EQ(dragged.made.right, dragged.from.h);

    // A click in place: the proposed size, its corner at the click.
    const Placed clicked = place(Point{80, 60}, Point{80, 60});
    EXPECT_EQ(clicked.answer, 1);
    EXPECT_EQ(doc.Book().chartIdCounter, 2);
    EXPECT_EQ(clicked.made.top, clicked.from.v);
    EXPECT_EQ(clicked.made.left, clicked.from.h);
    EXPECT_EQ(clicked.made.bottom - clicked.made.top, clicked.proposed.bottom - clicked.proposed.top);
    EXPECT_EQ(clicked.made.right - clicked.made.left, clicked.proposed.right - clicked.proposed.left);
}

TEST(NewChart, APrototypesFrameWins)
{
    ChartDocument doc;
    ASSERT_EQ(MakeNewDrawingWindow(doc.book.notebook, 0, kPageKindDrawing), 1);
    const SheetRef page = doc.Book().lastDrawingMade;
    SetFrontSheet(doc.window.window, doc.book.notebook, page);
    ElementTableHandle table = WindowDrawingTable(doc.window.window);
    const int16_t proto = MakeNewElement(0, table, 123, 0);
    const LargeRectRec bounds = {20 * 256, 30 * 256, 200 * 256, 400 * 256};
    ElementAt(table, proto)->bounds = bounds;
    (**WindowOtherInfo(doc.window.window)).masterState = WStateHandle(doc.window.state);   // a layout attached
    NewChartToPlotOptions = 0;
    EXPECT_EQ(NewChart(kNewChartPrepared), 1);
    EXPECT_EQ(NewChartsPlotFrame.top, bounds.top);
    EXPECT_EQ(NewChartsPlotFrame.left, bounds.left);
    EXPECT_EQ(NewChartsPlotFrame.bottom, bounds.bottom);
    EXPECT_EQ(NewChartsPlotFrame.right, bounds.right);
    SetFrontSheet(doc.window.window, doc.book.notebook, page);
    (**WindowOtherInfo(doc.window.window)).masterState = nullptr;
    UserMakePlotframe = 0;
    ProtoChartToUse = -1;
    DeleteHandle(NewCharts3dOptions);
    NewCharts3dOptions = nullptr;
}

}  // namespace
