// ChartDocument.h - a document shown in its window with a data sheet of two series over three categories
// (series names in row 0, categories in column 0), the application's resources open, the column chart
// chosen for the next new chart and alerts written to standard error instead of shown. NewChart(0) makes a
// chart of the selection on a new drawing page of the document; UpdatedChart is such a chart, made, with
// the cell edits a test types and the pictures of its page.
#pragma once

#include "chart/objects/ChartObjects.h"
#include "chart/objects/NewChart.h"
#include "core/SparseList.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/editor/ElementTables.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "tests/chart/types2d/PageCharts.h"
#include "tests/support/render/ElementRender.h"
#include "core/CellBlock.h"
#include "chart/engine/Dirt.h"
#include "drawing/core/DrawingSetup.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

namespace test_support {

// A document shown in its window with a data sheet of two series over three categories, the application's
// resources open and alerts written to standard error instead of shown.
struct ChartDocument : ApplicationResources {
    ChartDocument()
    {
        InitPrefs(true);
        prefs = currentPrefs;
        ShowNoWindows = 1;
        HeadlessResetScreens();
        EXPECT_EQ(InitWindowStorage(), 1);
        book.Book().sheetViewState = window.state;   // the sheets are shown through the window's own state
        charts.SetSeriesSheet({{1, 2}, {3, 4}, {5, 6}});
        SelectCells(CellRect{0, 0, 3, 2});
        gOut = GetOutlineHandleV2(book.notebook, GetOutlinerIndex(book.notebook));
        NewChartToPlot = TemplateDesc{};
        NewChartToPlot.sourceKind = kSourceBuiltIn;
        NewChartToPlot.chartType = kChartTypeColumn;
        NewChartToPlot.itemId = 1000 + kChartTypeColumn;
        NewChartToPlotOptions = kPlotAtDefaultFrame;
        ProtoChartToUse = -1;
    }
    ~ChartDocument()
    {
        ShowNoWindows = 0;
        SheetRef data{book.Sheet(0).id, kSheetData};
        SetFrontSheet(window.window, book.notebook, data);
        while (NotebookHeader(book.notebook)->drawingCount > 0)
            DeleteDrawingSheetID(book.notebook, NotebookDrawingAt(book.notebook, 0)->id);
        if (gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
            DisposeWindow(gSharedDrawingWindow);
        gSharedDrawingWindow = 0;
        currentPrefs = savedPrefs;
        DisposeHandle(prefs);
    }
    void SelectCells(CellRect r) { book.Sheet(0).selection = r; }
    NoteBookRec& Book() { return book.Book(); }
    int16_t OutlineCount() const
    {
        int16_t n = 0;
        if (gOut)
            BlockMoveData(*gOut + 24, &n, 2);
        return n;
    }

    PrefsHandle savedPrefs = currentPrefs;
    PrefsHandle prefs;
    WindowFixture window{ProcedureID(DataWindClass)};
    NotebookFixture book{window};
    ChartFixture charts{book};
};

constexpr int16_t kBarPart = -11;   // the bars of a column chart

// A chart made from the document's selection, on its new page.
struct UpdatedChart : ChartDocument {
    // With values, the chart is made of that sheet (a row per category, a column per series) instead.
    explicit UpdatedChart(int16_t chartType = kChartTypeColumn, const std::vector<std::vector<SheetCell>>& values = {})
    {
        if (!values.empty()) {
            charts.SetSeriesSheet(values);
            SelectCells(CellRect{0, 0, int16_t(values.size()), int16_t(values[0].size())});
        }
        NewChartToPlot.chartType = chartType;
        NewChartToPlot.itemId = int16_t(1000 + chartType);
        EXPECT_TRUE(book.UseApplicationColors());   // the colours a new document has
        EXPECT_EQ(NewChart(0), 1);
        page = WindowDrawingTable(window.window);
        ForEachLinked(page, [&](int16_t i) {
            if (IsItAChart(ElementAt(page, i)->type))
                index = i;
        });
        EXPECT_GE(index, 0);
        if (index >= 0)
            chartId = ElementAt(page, index)->series;
    }
    ~UpdatedChart() { LUpdateRect = updateWas; }
    ElementTableHandle Page() const { return page; }
    // The page drawn into a window of its own (the document window shows it through the drawing's state).
    render_support::Picture Picture()
    {
        picture.State().classData = Page();
        LUpdateRect = LargeRectRec{-1000 * 256, -1000 * 256, 2000 * 256, 2000 * 256};   // all is drawn
        auto drawn = render_support::RenderTable(picture.window, Page(), render_support::DrawPath::Quartz);
        picture.State().classData = Handle();
        return drawn;
    }
    ElementRec& Chart() const { return *ElementAt(Page(), index); }
    ElementTableHandle Parts() const { return ElementTableHandle(Chart().subTable); }
    int16_t SheetId() { return book.Sheet(0).id; }

    // What typing into a cell leaves: the new number in the sheet's cell block and the column's data dirt.
    void Type(int16_t row, int16_t column, double number)
    {
        CellValueRec value{};
        value.flags = kCellNumber;
        value.n.number = number;
        ASSERT_EQ(CellBufferSet(book.Sheet(0).content, &value, row, column), noErr);
        ASSERT_EQ(NewDirt(SheetId(), column, column), noErr);
    }
    // What clearing a cell leaves: the cell empty and the column's data dirt.
    void Clear(int16_t row, int16_t column)
    {
        CellValueRec empty{};
        ASSERT_EQ(CellBufferSet(book.Sheet(0).content, &empty, row, column), noErr);
    }
    int Count(int16_t partId) const
    {
        int n = 0;
        ForEachLinked(Parts(), [&](int16_t i) { n += ElementAt(Parts(), i)->partId == partId ? 1 : 0; });
        return n;
    }
    // The bar of a series and category (its height in large coordinates).
    int32_t BarHeight(int16_t series, int16_t category) const
    {
        int32_t height = -1;
        ForEachLinked(Parts(), [&](int16_t i) {
            const ElementRec* e = ElementAt(Parts(), i);
            if (e->partId == kBarPart && e->series == series && e->category == category)
                height = e->bounds.bottom - e->bounds.top;
        });
        return height;
    }

    WindowFixture picture{0, Rect{40, 40, 400, 580}};
    LargeRectRec updateWas = LUpdateRect;
    ElementTableHandle page;
    int16_t index = -1;
    int16_t chartId = 0;
};

}  // namespace test_support
