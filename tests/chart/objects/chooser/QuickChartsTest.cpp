// The quick-chart list: the ten charts made last, each once, most recent first, and making one again.
#include "chart/engine/FormatList.h"
#include "chart/objects/QuickCharts.h"
#include "tests/chart/objects/ChartDocument.h"

#include <gtest/gtest.h>

#include <string>

using namespace test_support;

namespace {

TemplateDesc Named(const std::string& name, int16_t type = kChartTypeColumn)
{
    TemplateDesc d{};
    d.sourceKind = kSourceBuiltIn;
    d.chartType = uint8_t(type);
    d.itemId = int16_t(1000 + type);
    d.name[0] = uint8_t(name.size());
    std::memcpy(d.name + 1, name.data(), name.size());
    return d;
}

std::string NameAt(int i) { return std::string(reinterpret_cast<char*>(QuickPlot[i].name + 1), QuickPlot[i].name[0]); }

}  // namespace

TEST(QuickCharts, EachChartOnceMostRecentFirst)
{
    InitQuickChart();
    const TemplateDesc column = Named("Column"), line = Named("Line", kChartTypeLine);
    AddToQuickChart(&column);
    AddToQuickChart(&line);
    AddToQuickChart(&column);
    EXPECT_EQ(NameAt(0), "Column");
    EXPECT_EQ(NameAt(1), "Line");
    EXPECT_EQ(QuickPlot[2].name[0], 0) << "one entry per name";
    AddToQuickChart(&QuickPlot[1]);   // an entry of the list itself
    EXPECT_EQ(NameAt(0), "Line");
    EXPECT_EQ(NameAt(1), "Column");

    InitQuickChart();
    for (int i = 1; i <= 11; ++i) {
        const TemplateDesc d = Named("Chart " + std::to_string(i));
        AddToQuickChart(&d);
    }
    EXPECT_EQ(NameAt(0), "Chart 11");
    EXPECT_EQ(NameAt(9), "Chart 2") << "the eleventh pushed the oldest out";
    InitQuickChart();
}

// Menu item 4 makes the most recent chart from the selection on a new page; an item without an entry
// makes nothing.
TEST(QuickCharts, MenuItemFourMakesTheMostRecentChart)
{
    ChartDocument doc;
    InitQuickChart();
    const TemplateDesc line = Named("Line", kChartTypeLine), pie = Named("Pie", kChartTypePie);
    AddToQuickChart(&line);
    AddToQuickChart(&pie);
    EXPECT_EQ(HandleQuickPlot(6), 0);
    EXPECT_EQ(HandleQuickPlot(14), 0);
    EXPECT_EQ(NotebookHeader(doc.book.notebook)->drawingCount, 0);
    EXPECT_NE(HandleQuickPlot(4), 0);
    ElementTableHandle page = WindowDrawingTable(doc.window.window);
    int16_t chartId = 0;
    ForEachLinked(page, [&](int16_t i) {
        if (IsItAChart(ElementAt(page, i)->type))
            chartId = ElementAt(page, i)->series;
    });
    ASSERT_GT(chartId, 0);
    ChartStuffRec stuff{};
    ASSERT_TRUE(GetChartStuff(&stuff, chartId));
    EXPECT_EQ(stuff.general.chartType, kChartTypePie);
    EXPECT_EQ(NameAt(0), "Pie");
    EXPECT_EQ(NameAt(1), "Line");
    InitQuickChart();
}

// A custom chart whose library item cannot be read is dropped nowhere: nothing is made and no page stays.
TEST(QuickCharts, ACustomChartThatCannotBeDroppedMakesNothing)
{
    ChartDocument doc;
    NewChartToPlot.sourceKind = kSourceCustom;
    NewChartToPlot.flags = kTemplateFromLibrary;
    NewChartToPlot.libraryRef = 4242;   // no such library
    NewChartToPlot.itemId = 7;
    EXPECT_EQ(NewChart(0), 0);
    EXPECT_EQ(LastChartError, -1);
    EXPECT_EQ(NotebookHeader(doc.book.notebook)->drawingCount, 0) << "the page made for it goes again";
}
