// ChartElements3dTest.cpp - rectangle and chart-polyline elements made into the table of a chart build:
// their geometry, attributes and chart tags, and an empty poly item that makes nothing.
#include "chart/threed/ChartElements3d.h"

#include "drawing/core/PolyList.h"
#include "tests/chart/engine/AxisChart.h"

#include <gtest/gtest.h>

namespace {

using test_support::AxisChart;

TEST(ChartElements3d, RectangleTakesItsRectangleAttributesAndTag)
{
    AxisChart chart;
    GraphicElement graphic{};
    graphic.fillColor = 9;
    const ChartInfoRec info{-41, 2, 3};
    const LargeRectRec rect{100, 200, 900, 700};
    const int16_t index = BuildRectElement(&graphic, &info, &rect);
    ASSERT_GE(index, 0);
    const ElementRec e = *ElementAt(chart.table, index);
    EXPECT_EQ(e.type, kDrawingTypeRect);
    EXPECT_EQ(e.attr.graphic.fillColor, 9);
    EXPECT_EQ(e.defRect.bottom, 900);
    EXPECT_EQ(e.bounds.top, 100);
    EXPECT_EQ(e.bounds.right, 700);
    EXPECT_EQ(e.partId, -41);
    EXPECT_EQ(e.series, 2);
    EXPECT_EQ(e.category, 3);
}

TEST(ChartElements3d, PolyLineClosesItsItemAndAnEmptyItemMakesNothing)
{
    AxisChart chart;
    GraphicElement graphic{};
    graphic.lineColor = 4;
    const ChartInfoRec info{-5, 1, 0};

    const int32_t empty = OpenPolyListItem();
    EXPECT_EQ(BuildPolyLineElement(&graphic, &info, empty), 0);
    EXPECT_TRUE(chart.Elements().empty());

    const int32_t item = OpenPolyListItem();
    ASSERT_EQ(AddPolyListItem(300, 100), 0);
    ASSERT_EQ(AddPolyListItem(-50, 800), 0);
    ASSERT_EQ(AddPolyListItem(120, 400), 0);
    const int16_t index = BuildPolyLineElement(&graphic, &info, item);
    ASSERT_GE(index, 0);
    const ElementRec e = *ElementAt(chart.table, index);
    EXPECT_EQ(e.type, kDrawingTypeCPolyLine);
    EXPECT_EQ(e.flags & kElemFlagPolyList, kElemFlagPolyList);
    EXPECT_EQ(e.attr.graphic.lineColor, 4);
    EXPECT_EQ(e.polyOffset, item);
    EXPECT_EQ(e.subTable, (*chart.table)->polyList);
    EXPECT_EQ(e.bounds.top, -50);
    EXPECT_EQ(e.bounds.left, 100);
    EXPECT_EQ(e.bounds.bottom, 300);
    EXPECT_EQ(e.bounds.right, 800);
    EXPECT_EQ(e.partId, -5);
    EXPECT_EQ(chart.Points(e).size(), 3u);
    // The item is closed: the next one starts after it.
    EXPECT_GT(OpenPolyListItem(), item);
}

}  // namespace
