// ChartDocument.h - a document shown in its window with a data sheet of two series over three categories
// (series names in row 0, categories in column 0), the application's resources open, the column chart
// chosen for the next new chart and alerts written to standard error instead of shown. NewChart(0) makes a
// chart of the selection on a new drawing page of the document.
#pragma once

#include "chart/objects/ChartObjects.h"
#include "chart/objects/NewChart.h"
#include "core/SparseList.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/OutlineItems.h"
#include "drawing/editor/ElementTables.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "tests/chart/types2d/PageCharts.h"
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

}  // namespace test_support
