// ChartPageFixture.h - a new document (DataDocumentFixture) whose data sheet holds two series over three
// categories, with a column chart of them on a page and a rectangle beside it, both selected; alerts are
// written to standard error instead of shown. Helpers read the charts of a page, their bars, gather sheets
// and cells, make pages, and type into a sheet as the user's typing leaves it.
#pragma once

#include "chart/engine/ChartData.h"
#include "chart/engine/Dirt.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/NewChart.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace test_support::chart_page {

using test_support::DataDocumentFixture;
using V = DataDocumentFixture::Value;
constexpr int32_t kPt = 256;
constexpr int16_t kBarPart = -11;
constexpr uint32_t kControlKeyCode = 0x3B;

struct NoWindows {
    NoWindows() { ShowNoWindows = 1; }
    ~NoWindows() { ShowNoWindows = 0; }
};

// Lays out a document as the chart engine reads it: series names in row 0, categories in column 0.
inline void FillSeries(DataDocumentFixture& doc)
{
    doc.SetCells(0, 0, {{V(), V("S1"), V("S2")}, {V("C1"), V(1.0), V(2.0)}, {V("C2"), V(3.0), V(4.0)},
                        {V("C3"), V(5.0), V(6.0)}});
    doc.Select(0, 0, 3, 2);
}

inline void ChooseColumnChart()
{
    NewChartToPlot = TemplateDesc{};
    NewChartToPlot.sourceKind = kSourceBuiltIn;
    NewChartToPlot.chartType = kChartTypeColumn;
    NewChartToPlot.itemId = 1000 + kChartTypeColumn;
    NewChartToPlotOptions = kPlotAtDefaultFrame;
    ProtoChartToUse = -1;
}

inline std::vector<int16_t> ChartsOf(ElementTableHandle page)
{
    std::vector<int16_t> charts;
    ForEachLinked(page, [&](int16_t i) {
        if (IsItAChart(ElementAt(page, i)->type))
            charts.push_back(i);
    });
    return charts;
}

inline int Count(ElementTableHandle page, int16_t type)
{
    int n = 0;
    ForEachLinked(page, [&](int16_t i) { n += ElementAt(page, i)->type == type ? 1 : 0; });
    return n;
}

// The height of a column chart's bar (series, category), -1 when the chart has none.
inline int32_t BarHeight(ElementTableHandle page, int16_t index, int16_t series, int16_t category)
{
    const ElementRec* chart = ElementAt(page, index);
    if (!HoldsSubTable(chart->flags))
        return -1;
    const ElementTableHandle parts(chart->subTable);
    int32_t height = -1;
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec* e = ElementAt(parts, i);
        if (e->partId == kBarPart && e->series == series && e->category == category)
            height = e->bounds.bottom - e->bounds.top;
    });
    return height;
}

// The sheet a chart's gather header names.
inline int16_t GatherSheet(int16_t chartId)
{
    Handle gather = GetGatherList();
    GatherHeaderRec header{};
    const int32_t entry = gather ? GetItemOffset(gather, 0, int16_t(-chartId)) : 0;
    if (!entry || GetListItem(gather, entry, kGatherHeader, &header, sizeof header) != noErr)
        return 0;
    return header.sheetId;
}

inline double Number(Handle notebook, int16_t sheetId, int16_t row, int16_t column)
{
    CellValueRec value{};
    if (CellGet(SheetToData(notebook, sheetId), &value, row, column) != noErr || !(value.flags & kCellNumber))
        return -1;
    return value.n.number;
}

// What typing a number into a cell of a sheet leaves: the number in its cell block and the column's dirt.
inline void Type(Handle notebook, int16_t sheetId, int16_t row, int16_t column, double number)
{
    CellValueRec value{};
    value.flags = kCellNumber;
    value.n.number = number;
    ASSERT_EQ(CellBufferSet(SheetToData(notebook, sheetId), &value, row, column), noErr);
    ASSERT_EQ(NewDirt(sheetId, column, column), noErr);
}

// A document with a column chart of its three categories on a page, and a rectangle beside it; both selected.
struct ChartPage : ::testing::Test {
    test_support::PrefsFixture prefs;
    NoWindows quiet;
    DataDocumentFixture doc;
    int16_t chartPage = -1;
    int16_t chart = -1;
    int16_t chartId = 0;
    int16_t rect = -1;

    void SetUp() override
    {
        KillScraps();
        FillSeries(doc);
        ChooseColumnChart();
        ASSERT_EQ(NewChart(0), 1);
        chartPage = NotebookHeader(doc.Notebook())->lastDrawingMade.id;
        const auto charts = ChartsOf(Page());
        ASSERT_EQ(charts.size(), 1u);
        chart = charts[0];
        chartId = ElementAt(Page(), chart)->series;
        rect = AddRect(doc.window, 300, 40, 340, 120);
        SelectAll();
    }
    void TearDown() override
    {
        KillScraps();
        HeadlessHoldKeys(nullptr, 0);
    }

    ElementTableHandle Page() const { return WindowDrawingTable(doc.window); }
    void SelectAll() const
    {
        ForEachLinked(Page(), [&](int16_t i) { ElementAt(Page(), i)->flags |= kElemFlagSelected; });
    }
    // A rectangle made as a drag makes it, in points, left unselected; its index.
    static int16_t AddRect(DocWindow window, int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        TrackerRec t{};
        NewTrackerObject(&t);
        t.creating = 1;
        t.corner = 3;
        t.startRect = {top * kPt, left * kPt, top * kPt, left * kPt};
        t.currentRect = t.startRect;
        t.anchor = {top * kPt, left * kPt};
        EXPECT_EQ(RectClass(kMsgSetup, window, &t), 1);
        t.current = {bottom * kPt, right * kPt};
        t.currentRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
        RectClass(kMsgSize, window, &t);
        const int16_t answer = RectClass(kMsgCreate, window, &t);
        EXPECT_GT(answer, 0);
        ElementTableHandle page = WindowDrawingTable(window);
        ElementAt(page, int16_t(answer - 1))->flags &= ~uint32_t(kElemFlagSelected);
        return int16_t(answer - 1);
    }
    // Shows a new page of the window's document; its id.
    static int16_t NewPage(DocWindow window, Handle notebook)
    {
        EXPECT_EQ(MakeNewDrawingWindow(notebook, 0, kPageKindDrawing), 1);
        const int16_t id = NotebookHeader(notebook)->lastDrawingMade.id;
        EXPECT_EQ(DisplaySheet(window, id, -1), 1);
        return id;
    }
    // The one chart of the window's page that is not oldId; -1 when there is not exactly one.
    static int16_t OtherChart(ElementTableHandle page, int16_t oldId)
    {
        int16_t found = -1, n = 0;
        for (int16_t i : ChartsOf(page))
            if (ElementAt(page, i)->series != oldId) {
                found = i;
                ++n;
            }
        return n == 1 ? found : -1;
    }
};

}  // namespace test_support::chart_page
