// ChartPagesTest.cpp - two-dimensional charts built headless from a data sheet as a new chart is, drawn to
// an 800 x 600-pixel PNG and an 800 x 600-point PDF page, and read back: one page of that size whose text
// holds the category names, the series names of the legend and the value axis's labels.
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "shell/Preferences.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::SheetCell;

constexpr int16_t kId = 7;
constexpr int kWidth = 800, kHeight = 600;
// The types that read one value set per series (the scatter, high-low and range types pair values).
constexpr int16_t kTypes[] = {1, 2, 3, 14, 17, 18, 72, 73};

// A document shown in an 800 x 600 window, with a chart whose plot frame leaves room for the axis labels and
// the legend; the table and its lists are freed at the end.
struct PageChart {
    PageChart()
    {
        InitPrefs(true);
        prefs = currentPrefs;
        book.UseGreyColors();
        book.BuildColorTable();
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        (*table)->polyList = StartPolyList();
    }
    ~PageChart()
    {
        (*table)->polyList = EndPolyList();
        (*table)->listsOwned = 1;
        DeleteATable(DocWindow{}, table, 0);
        theEHH = ElementTableHandle{};
        currentPrefs = savedPrefs;
        DisposeHandle(prefs);
    }

    // The sheet, the chart's entries and a new chart's format list; false when the format list cannot be made.
    bool Prepare(int16_t type, const std::vector<std::vector<SheetCell>>& values)
    {
        charts.SetSeriesSheet(values);
        charts.AddDataChart(kId, type, 0, int16_t(values[0].size()), int16_t(values.size()));
        ChartListRec item{};
        EXPECT_EQ(GetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        DeleteHandle(item.formatList);
        DeleteHandle(item.dataTypeList);
        item = ChartListRec{};
        // 60 points free on three sides, 160 on the right for the legend.
        item.plotFrame = LargeRectRec{60 * 256, 60 * 256, (kHeight - 60) * 256, (kWidth - 160) * 256};
        EXPECT_EQ(SetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        record = item;
        return InitChFormat(type, &record) == noErr;
    }

    PrefsHandle savedPrefs = currentPrefs;
    PrefsHandle prefs;
    test_support::WindowFixture window{0, Rect{40, 40, 40 + kHeight, 40 + kWidth}};
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    ChartListRec record{};
    ElementTableHandle table;
};

class ChartPages : public ::testing::TestWithParam<int16_t> {};

TEST_P(ChartPages, OnePageWithTheChartsNamesAndLabels)
{
    const int16_t type = GetParam();
    PageChart chart;
    ASSERT_TRUE(chart.Prepare(type, {{3.2, 4.1}, {5.5, 2.5}, {9.7, 6.0}}));
    ASSERT_EQ(MakeNewChart(kId, chart.window.window, &chart.record, &chart.table), noErr);

    test_support::ScratchFolder folder;
    const std::string png = folder.Path("chart.png"), pdf = folder.Path("chart.pdf");
    ASSERT_TRUE(render_support::RenderTableToPNG(chart.window.window, chart.table, render_support::DrawPath::Quartz,
                                                 png));
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(png, &picture));
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);

    ASSERT_EQ(render_support::RenderTableToPDF(chart.window.window, chart.table, pdf), noErr);
    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].width, kWidth);
    EXPECT_DOUBLE_EQ(pages[0].height, kHeight);
    // The floating stacked types float their bars on the first series, which draws nothing and has no
    // legend entry.
    const bool floating = type == 72 || type == 73;
    for (const char* text : {"C1", "C2", "C3", "S1", "S2", "10"}) {
        if (floating && std::string(text) == "S1")
            continue;
        EXPECT_NE(pages[0].text.find(text), std::string::npos) << text << " in:\n" << pages[0].text;
    }
}

INSTANTIATE_TEST_SUITE_P(TwoDimensionalTypes, ChartPages, ::testing::ValuesIn(kTypes));

}  // namespace
