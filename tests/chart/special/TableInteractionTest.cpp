// TableInteractionTest.cpp - a table chart on a page, selected: its selection record, clicks that select
// cells or whole rows, attribute changes of the selected cells, and its stored sizes scaled with the chart.
#include "chart/special/TableCharts.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/PlotFrames.h"
#include "chart/objects/SelectedChart.h"
#include "chart/special/Table2Chart.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "tests/chart/objects/ChartDocument.h"
#include "tests/support/GestureScript.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

namespace {

// A new table chart of the document's cells (three categories of two series) on a page, selected as a
// table chart.
struct TablePage : test_support::ChartDocument {
    TablePage()
    {
        NewChartToPlot.chartType = kChartTypeTable2;
        NewChartToPlot.itemId = 1000 + kChartTypeTable2;
        EXPECT_EQ(NewChart(0), 1);
        page = WindowDrawingTable(window.window);
        ForEachLinked(page, [&](int16_t i) {
            if (ElementAt(page, i)->category == kChartTypeTable2)
                index = i;
        });
        EXPECT_GE(index, 0);
        SelectTableChart(window.window, page, index);
    }
    OtherInfoHandle Info() { return WindowOtherInfo(window.window); }
    const TableSelectionRec& Selection() { return *reinterpret_cast<TableSelectionRec*>(*(**Info()).selectionHandle); }
    const TableLineEntry* LineEntries()
    {
        return reinterpret_cast<const TableLineEntry*>(*(**Info()).selectionHandle + sizeof(TableSelectionRec));
    }
    const ElementRec& Chart() { return *ElementAt(page, index); }
    ElementTableHandle page;
    int16_t index = -1;
};

TEST(TableInteraction, TheSelectionRecordHoldsEveryLineAndStartsWithAllSelected)
{
    TablePage doc;
    ASSERT_TRUE((**doc.Info()).selectionHandle);
    const TableSelectionRec& s = doc.Selection();
    EXPECT_EQ(s.kind, kTableSelAll);
    EXPECT_EQ(s.rows, 4);
    EXPECT_EQ(s.columns, 3);
    EXPECT_EQ(s.flags, 0) << "a label row and a label column";
    // The lines' far edges add up to the table's extent.
    const TableLineEntry* lines = doc.LineEntries();
    EXPECT_EQ(+lines[s.rows - 1].cumulative, doc.Chart().bounds.bottom - doc.Chart().bounds.top);
    EXPECT_EQ(lines[s.rows + s.columns - 1].cumulative, doc.Chart().bounds.right - doc.Chart().bounds.left);
    EXPECT_EQ(lines[0].leading, 1536);
}

TEST(TableInteraction, ClicksSelectACellOrWholeRows)
{
    TablePage doc;
    const LargeRectRec b = doc.Chart().bounds;
    const TableLineEntry* lines = doc.LineEntries();
    ClickRec click{};
    // Inside: the cell under the click.
    const int32_t v = b.top + lines[1].cumulative + 100, h = b.left + lines[4].cumulative + 100;   // row 2, column 1
    EXPECT_EQ(ClickTableChart(doc.window.window, doc.page, doc.index, v, h, &click), 1);
    EXPECT_EQ(doc.Selection().kind, kTableSelCells);
    EXPECT_EQ(doc.Selection().range[0], 2);
    EXPECT_EQ(doc.Selection().range[1], 1);
    EXPECT_EQ(doc.Selection().range[2], 2);
    EXPECT_EQ(doc.Selection().range[3], 1);
    // Left of the table: the whole row.
    EXPECT_EQ(ClickTableChart(doc.window.window, doc.page, doc.index, v, b.left - 1000, &click), 1);
    EXPECT_EQ(doc.Selection().kind, kTableSelRows);
    EXPECT_EQ(doc.Selection().range[1], 0);
    EXPECT_EQ(doc.Selection().range[3], 2);
    // Above it: the whole column.
    EXPECT_EQ(ClickTableChart(doc.window.window, doc.page, doc.index, b.top - 1000, h, &click), 1);
    EXPECT_EQ(doc.Selection().kind, kTableSelColumns);
    EXPECT_EQ(doc.Selection().range[0], 0);
    EXPECT_EQ(doc.Selection().range[2], 3);
}

// A drag from one cell to another selects the cells between, whichever way it runs; the outline that follows
// the mouse is drawn in exclusive-or, so that once the drag is over the picture is as it was before it.
TEST(TableInteraction, ADragOverTheCellsSelectsTheRangeAndItsOutlineLeavesNoTrace)
{
    TablePage doc;
    const DocWindow window = doc.window.window;
    const LargeRectRec b = doc.Chart().bounds;
    const TableLineEntry* lines = doc.LineEntries();
    const int16_t rows = doc.Selection().rows;
    // The middle of a cell, large units, and the same point in the window.
    auto cell = [&](int16_t row, int16_t column) {
        const int32_t top = row ? lines[row - 1].cumulative : 0, left = column ? lines[rows + column - 1].cumulative : 0;
        return LargePointRec{b.top + (top + lines[row].cumulative) / 2,
                             b.left + (left + lines[rows + column].cumulative) / 2};
    };
    auto local = [&](LargePointRec p) {
        Point q{};
        LargeToLocal(window, p.v, p.h, &q);
        return q;
    };
    struct Case {
        int16_t fromRow, fromColumn, toRow, toColumn;
        int16_t range[4];
    } cases[] = {
        {1, 1, 3, 2, {1, 1, 3, 2}},
        {3, 2, 0, 1, {0, 1, 3, 2}},   // up and to the left
        {2, 0, 2, 0, {2, 0, 2, 0}},   // no move: the cell pressed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromRow << "," << c.fromColumn << " to " << c.toRow << "," << c.toColumn);
        ForceUpdate(window);
        const render_support::Picture before = render_support::ReadPort(window);
        const LargePointRec from = cell(c.fromRow, c.fromColumn), to = cell(c.toRow, c.toColumn);
        const Point middle{int16_t((local(from).v + local(to).v) / 2), int16_t((local(from).h + local(to).h) / 2)};
        test_support::PlayGesture(window, {{local(from)}, {middle}, {local(to)}});
        ClickRec click{};
        ASSERT_EQ(ClickTableChart(window, doc.page, doc.index, from.v, from.h, &click), 1);
        EXPECT_EQ(CurrentTracker, nullptr);
        EXPECT_EQ(doc.Selection().kind, kTableSelCells);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(doc.Selection().range[k], c.range[k]) << "range " << k;
        const render_support::Picture after = render_support::ReadPort(window);
        EXPECT_TRUE(after.pixels == before.pixels) << "every outline drawn was taken away again";
    }

    // One outline shows; a second one at the same place takes it away.
    ForceUpdate(window);
    const render_support::Picture before = render_support::ReadPort(window);
    ElementRec image{};
    image.defRect = MakeTableSelectionLRect(&doc.Selection(), lines, b);
    SetPort(GetWindowPort(window));
    DragCellsClass(kMsgDraw, window, &image);
    const render_support::Picture once = render_support::ReadPort(window);
    Rect r{};
    LargeRectToRect(window, &image.defRect, &r);
    EXPECT_NE(once.RGB(r.left + 1, (r.top + r.bottom) / 2), before.RGB(r.left + 1, (r.top + r.bottom) / 2))
        << "the outline's left side";
    EXPECT_EQ(once.RGB((r.left + r.right) / 2, (r.top + r.bottom) / 2),
              before.RGB((r.left + r.right) / 2, (r.top + r.bottom) / 2)) << "not its inside";
    DragCellsClass(kMsgDraw, window, &image);
    EXPECT_TRUE(render_support::ReadPort(window).pixels == before.pixels);
}

// A fill change with a column selected reaches that column's cell backs and the rules at its edges, and
// neither the other columns nor the table back.
TEST(TableInteraction, AChangeReachesTheSelectedCellsAndTheirRules)
{
    TablePage doc;
    const LargeRectRec b = doc.Chart().bounds;
    const TableLineEntry* lines = doc.LineEntries();
    ClickRec click{};
    ASSERT_EQ(ClickTableChart(doc.window.window, doc.page, doc.index, b.top - 1000,
                              b.left + lines[4].cumulative + 100, &click), 1);   // column 1: series 1's values
    ElementRec chart = doc.Chart();
    AttribChangeRec change{};
    change.window = doc.window.window;
    change.mask = kAttrFillForeColor;
    change.graphic.fillColor = 6;
    EXPECT_EQ(ChangeTableChart(doc.window.window, &chart, &change, 0), 1);
    ASSERT_EQ(SetFormatGlobals(chart.series), noErr);
    BoxRec back{};
    GetFormat(-kPartTable2GenericCell234, -1, 2, &back, sizeof back);
    EXPECT_EQ(back.graphic.fillColor, 6) << "series 1, category 2";
    GetFormat(-kPartTable2GenericCell234, -2, 2, &back, sizeof back);
    EXPECT_NE(back.graphic.fillColor, 6) << "series 2 is not selected";
    GraphicElement tableBack{};
    GetFormat(-kPartGraphicElement81, 1, 0, &tableBack, sizeof tableBack);
    EXPECT_NE(tableBack.fillColor, 6);
}

// Resizing the chart to twice its height doubles every stored row height and keeps the gutters; the
// widths follow the width.
TEST(TableInteraction, StoredSizesScaleWithTheChart)
{
    TablePage doc;
    ASSERT_EQ(SetFormatGlobals(doc.Chart().series), noErr);
    Table2SizeRec row{}, column{};
    ASSERT_EQ(GetFormat(-kPartTable2Row304, 2, 0, &row, sizeof row), noErr);
    ASSERT_EQ(GetFormat(kPartTable2Col307, 0, 0, &column, sizeof column), noErr);
    const LargeRectRec from{0, 0, 1000, 1000}, to{0, 0, 2000, 1500};
    EXPECT_EQ(MapTableSizes(&from, &to), 1);
    Table2SizeRec after{};
    ASSERT_EQ(GetFormat(-kPartTable2Row304, 2, 0, &after, sizeof after), noErr);
    EXPECT_EQ(after.size, row.size * 2);
    EXPECT_EQ(after.leading, row.leading);
    ASSERT_EQ(GetFormat(kPartTable2Col307, 0, 0, &after, sizeof after), noErr);
    EXPECT_EQ(after.size, int32_t(column.size * 1.5));

    // A size record missing: nothing is scaled.
    ClearFormatItem(-kPartTable2Row304, 3);
    ASSERT_EQ(GetFormat(kPartTable2Col307, 0, 0, &column, sizeof column), noErr);
    EXPECT_EQ(MapTableSizes(&from, &to), 0);
    ASSERT_EQ(GetFormat(kPartTable2Col307, 0, 0, &after, sizeof after), noErr);
    EXPECT_EQ(after.size, column.size) << "all or nothing";
}

// Resizing the chart element on its page scales its rows with it.
TEST(TableInteraction, ResizingTheTableOnItsPageScalesItsRows)
{
    TablePage doc;
    ASSERT_EQ(SetFormatGlobals(doc.Chart().series), noErr);
    Table2SizeRec row{};
    ASSERT_EQ(GetFormat(-kPartTable2Row304, 1, 0, &row, sizeof row), noErr);
    const LargeRectRec b = doc.Chart().bounds;
    TrackerRec tracker{};
    tracker.startRect = b;
    tracker.currentRect = LargeRectRec{b.top, b.left, b.top + 2 * (b.bottom - b.top), b.right};
    ElementTrackRec rec{&tracker, doc.page, doc.index, {}};
    QVSendMessage(doc.Chart().classProc, kMsgResize, doc.window.window, &rec);
    ASSERT_EQ(SetFormatGlobals(doc.Chart().series), noErr);
    Table2SizeRec after{};
    ASSERT_EQ(GetFormat(-kPartTable2Row304, 1, 0, &after, sizeof after), noErr);
    EXPECT_EQ(after.size, row.size * 2);
}

// A table given a new plot frame (a template or a layout's placeholder fitting it) scales its stored rows and
// columns with it, as a resize on its page does.
TEST(TableInteraction, ANewPlotFrameScalesTheStoredSizes)
{
    TablePage doc;
    ASSERT_EQ(SetFormatGlobals(doc.Chart().series), noErr);
    Table2SizeRec row{};
    ASSERT_EQ(GetFormat(-kPartTable2Row304, 1, 0, &row, sizeof row), noErr);
    LargeRectRec frame = theChart.plotFrame;
    frame.bottom = frame.top + 2 * (frame.bottom - frame.top);
    ASSERT_EQ(ResetPlotFrame(doc.Chart().series, &frame), noErr);
    Table2SizeRec after{};
    ASSERT_EQ(GetFormat(-kPartTable2Row304, 1, 0, &after, sizeof after), noErr);
    EXPECT_EQ(after.size, row.size * 2);
}

// Clicks on the border ring, at window points: the corner box toggles between every cell and none, the band
// left of the table selects a row, a click beyond the ring is not the border's.
TEST(TableInteraction, TheBorderTakesCornerAndBandClicks)
{
    TablePage doc;
    const LargeRectRec b = doc.Chart().bounds;
    const TableLineEntry* lines = doc.LineEntries();
    auto clickAt = [&](int32_t v, int32_t h) {
        ClickRec click{};
        LargeToLocal(doc.window.window, v, h, &click.where);
        return TableBorderClick(doc.window.window, &click);
    };
    EXPECT_EQ(doc.Selection().kind, kTableSelAll);
    EXPECT_EQ(clickAt(b.top - 2048, b.left - 2048), 1);
    EXPECT_EQ(doc.Selection().kind, kTableSelNone) << "the corner clears every selection";
    EXPECT_EQ(clickAt(b.top - 2048, b.left - 2048), 1);
    EXPECT_EQ(doc.Selection().kind, kTableSelAll) << "and selects every cell again";

    EXPECT_EQ(clickAt(b.top + (lines[1].cumulative + lines[2].cumulative) / 2, b.left - 1024), 1);   // left of row 2
    EXPECT_EQ(doc.Selection().kind, kTableSelRows);
    EXPECT_EQ(doc.Selection().range[0], 2);
    EXPECT_EQ(doc.Selection().range[3], 2);

    EXPECT_EQ(clickAt(b.top - 40 * 256, b.left - 40 * 256), 0) << "beyond the ring";
    EXPECT_EQ(clickAt((b.top + b.bottom) / 2, (b.left + b.right) / 2), 0) << "inside the table";
    EXPECT_EQ(doc.Selection().kind, kTableSelRows);

    EXPECT_EQ(TestInCorner(b, b.top - 4096, b.left), 1) << "edges included";
    EXPECT_EQ(TestInCorner(b, b.top + 1, b.left - 10), 0);
}

// A dragged divider adds its distance to the line's stored size, never below 4 points, gutters kept.
TEST(TableInteraction, ADraggedDividerChangesItsLineAndKeepsFourPoints)
{
    TablePage doc;
    const TableSelectionRec s = doc.Selection();
    ASSERT_EQ(SetFormatGlobals(doc.Chart().series), noErr);
    Table2SizeRec row{}, column{}, after{};
    ASSERT_EQ(GetFormat(-kPartTable2Row304, 1, 0, &row, sizeof row), noErr);
    ASSERT_EQ(GetFormat(-kPartTable2Col305, 1, 0, &column, sizeof column), noErr);
    struct Case {
        bool rows;
        int32_t distance, expected;
    } cases[] = {
        {true, 2048, row.size + 2048},
        {true, -row.size - 2048 - 5000, 1024},   // dragged above the row's top
        {false, 3000, column.size + 3000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rows ? SaveRowHeight(&s, 1, c.distance) : SaveColHeight(&s, 1, c.distance), 1);
        ASSERT_EQ(GetFormat(c.rows ? -kPartTable2Row304 : -kPartTable2Col305, 1, 0, &after, sizeof after), noErr);
        EXPECT_EQ(after.size, c.expected);
        EXPECT_EQ(after.leading, c.rows ? row.leading : column.leading);
    }
}

}  // namespace
