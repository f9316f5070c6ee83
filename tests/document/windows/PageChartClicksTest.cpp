// PageChartClicksTest.cpp - a chart on a drawing page and the page's selection: a rubber band round the
// chart alone makes it the selected chart, one round the chart and a rectangle selects no chart; Go to
// Chart Data is offered only with a selected chart and shows the chart's data sheet.
#include "tests/document/windows/ChartPageFixture.h"

#include "chart/objects/ChartAppend.h"
#include "chart/objects/SelectedChart.h"
#include "document/windows/MenuCommands.h"
#include "drawing/editor/Clicks.h"

#include <gtest/gtest.h>

namespace {

using namespace test_support::chart_page;

TEST_F(ChartPage, ABandRoundTheChartAloneSelectsItAndOneRoundMoreSelectsNoChart)
{
    UnHiliteAll(doc.window, Page());
    LargeRectRec chartBounds = ElementAt(Page(), chart)->bounds;
    InsetLRect(&chartBounds, -kPt, -kPt);
    SectATable(doc.window, Page(), &chartBounds);
    EXPECT_TRUE(ElementAt(Page(), chart)->flags & kElemFlagSelected);
    EXPECT_FALSE(ElementAt(Page(), rect)->flags & kElemFlagSelected);
    EXPECT_EQ(GetSelectedChart(doc.window), chartId);

    UnHiliteAll(doc.window, Page());
    LargeRectRec both = chartBounds;
    UnionLRect(&ElementAt(Page(), rect)->bounds, &both);
    SectATable(doc.window, Page(), &both);
    EXPECT_TRUE(ElementAt(Page(), chart)->flags & kElemFlagSelected);
    EXPECT_TRUE(ElementAt(Page(), rect)->flags & kElemFlagSelected);
    EXPECT_EQ(GetSelectedChart(doc.window), -1) << "two elements: no chart";

    // Brought to the front, the chart is the last element of the page's list, the rectangle before it: the band
    // still holds two elements.
    SelectNewOne(doc.window, Page(), chart);
    MoveInPile(doc.window, 1);
    ASSERT_EQ((**Page()).last, chart);
    UnHiliteAll(doc.window, Page());
    SectATable(doc.window, Page(), &both);
    EXPECT_TRUE(ElementAt(Page(), chart)->flags & kElemFlagSelected);
    EXPECT_TRUE(ElementAt(Page(), rect)->flags & kElemFlagSelected);
    EXPECT_EQ(GetSelectedChart(doc.window), -1) << "two elements, the chart in front: no chart";
}

TEST_F(ChartPage, GoToChartDataNeedsASelectedChartAndShowsItsDataSheet)
{
    UnHiliteAll(doc.window, Page());
    EXPECT_FALSE(GotoChartDataCheck()) << "no chart selected";
    SelectNewOne(doc.window, Page(), chart);
    ASSERT_EQ(GetSelectedChart(doc.window), chartId);
    EXPECT_TRUE(GotoChartDataCheck());
    AppendingData = 1;
    EXPECT_FALSE(GotoChartDataCheck()) << "while an append runs";
    AppendingData = 0;

    EXPECT_EQ(GotoChartData(), 1);
    EXPECT_FALSE(IsDrawWindow(doc.window)) << "the chart's data sheet is in front";
    EXPECT_EQ(AppendingData, 0);
    EXPECT_EQ(AppendingChartID, -1);
    EXPECT_FALSE(GotoChartDataCheck()) << "a data sheet has no selected chart";
}

}  // namespace
