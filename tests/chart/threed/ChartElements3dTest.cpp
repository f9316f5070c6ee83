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

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/ThreeDGeometry.h"
#include "core/SparseList.h"

namespace {

TEST(ChartElements3d, LinesPolygonsAndMultiPolygonsCarryTheirGeometryFlagsAndTags)
{
    AxisChart chart;
    GraphicElement graphic{};
    graphic.lineColor = 6;
    const ChartInfoRec info{-2, 3, 0};
    const LargePointRec a{500, 100}, b{200, 900};
    const int16_t line = BuildALine(&a, &b, &info, &graphic);
    ASSERT_GE(line, 0);
    ElementRec e = *ElementAt(chart.table, line);
    EXPECT_EQ(e.type, kDrawingTypeLine);
    EXPECT_EQ(e.defRect.top, 500) << "the start point first";
    EXPECT_EQ(e.defRect.right, 900);
    EXPECT_EQ(e.bounds.top, 200);
    EXPECT_EQ(e.series, 3);

    // Two points only: a closed two-point polygon, marked a data polygon after its tag.
    const int16_t two = Build4Poly(&graphic, &info, &a, &b, nullptr, nullptr);
    ASSERT_GE(two, 0);
    e = *ElementAt(chart.table, two);
    EXPECT_EQ(e.type, kDrawingTypeCPoly);
    EXPECT_EQ(e.flags & (kElemFlagPolyList | kElemFlagClosed | kElemFlagDataPart),
              kElemFlagPolyList | kElemFlagClosed | kElemFlagDataPart);
    EXPECT_EQ(chart.Points(e).size(), 2u);

    const int32_t item = StartMultiPoly();
    const int16_t multi = BuildMultiPolyElement(&graphic, &info, item, 0);
    ASSERT_GE(multi, 0);
    e = *ElementAt(chart.table, multi);
    EXPECT_EQ(e.type, kDrawingTypeCMultiPoly);
    EXPECT_EQ(e.flags & (kElemFlagClosed | kElemFlagDataPart), 0u);
    EXPECT_EQ(e.polyOffset, item);
}

TEST(ThreeDGeometry, DirectionsVolumeFlagsIndexesAndScreenTests)
{
    EXPECT_EQ(SwitchDirection(0), 0);
    EXPECT_EQ(SwitchDirection(11), 0);
    EXPECT_EQ(SwitchDirection(6), 9);
    EXPECT_EQ(SwitchDirection(10), 7);

    Point3dRec p{};
    LargePointRec q{0, 100};
    Offset3dPoint(&p, &q, -4, 10.7);
    EXPECT_EQ(q.h, 110) << "truncated toward zero";
    Offset3dPoint(&p, &q, -9, 2.5);
    Offset3dPoint(&p, &q, 3, 1);
    EXPECT_EQ(+p.y, -2.5);
    EXPECT_EQ(p.x, 1);

    AxisX = test_support::MakeAxis(0, 5, 1, 0, 0);
    AxisY = test_support::MakeAxis(0, 4, 1, 0, 0);
    AxisZ = test_support::MakeAxis(0, 10, 2, 0);
    p = Point3dRec{};
    p.x = -1, p.y = 2, p.z = 11;
    EXPECT_EQ(Point3dVolumeFlags(&p), 0x21);
    AxisX.flags |= kAxisFlagReversed;   // runs from 5 down to 0: -1 lies past its end
    AxisX.alpha.value = 5, AxisX.omega.value = 0;
    EXPECT_EQ(Point3dVolumeFlags(&p), 0x22);
    const int16_t categories = theNumCategories;
    theNumCategories = 5;
    EXPECT_EQ(GetCategoryIndex(1), 5);
    EXPECT_EQ(GetSeriesIndex(2), 2);
    theNumCategories = categories;
    AxisX = AxisY = AxisZ = AxisRec{};

    const LargePointRec r1[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    const LargePointRec small[4] = {{40, 40}, {40, 60}, {60, 60}, {60, 40}};
    EXPECT_EQ(IntersectPoly(r1, 4, r1, 4), 1) << "identical rectangles";
    EXPECT_EQ(IntersectPoly(small, 4, r1, 4), 0) << "inside, no crossing edges";
    const LargePointRec a{0, 0}, b{0, 10}, c{0, 10}, d{10, 10};
    EXPECT_EQ(LineSegmentIntersect(&a, &b, &c, &d), 1) << "touching at an end";
    const LargePointRec e{5, 0}, f{5, 10};
    EXPECT_EQ(LineSegmentIntersect(&a, &b, &e, &f), 0) << "parallel";
    // Large coordinates near the 32-bit ends: the products are exact.
    const LargePointRec g{-2000000000, -2000000000}, h{2000000000, 2000000000}, i{-2000000000, 2000000000},
        j{2000000000, -2000000000};
    EXPECT_EQ(LineSegmentIntersect(&g, &h, &i, &j), 1);
    EXPECT_EQ(IsToTheRight(&g, &h, &i), 0);
    EXPECT_EQ(IsToTheRight(&g, &h, &j), 1);
}

TEST(Set3dTickListInfo, CopiesTheThreeAxesListsOrAnswersTheMissingOne)
{
    AxisChart chart;
    theTickList = NewListHandle(kListKindBS);
    uint8_t list[2 + 2 * 12] = {};
    list[0] = 2;
    double value = 7.5;
    std::memcpy(list + 2 + 12, &value, sizeof value);
    for (int16_t axis : {5, 3})
        ASSERT_EQ(SetListItem(theTickList, 0, axis, list, sizeof list), noErr);
    EXPECT_NE(Set3dTickListInfo(), noErr) << "axis 1 has no list";
    EXPECT_EQ(GetItemOffset(chart.formatList, 0, int16_t(-kPartTickListItem)), 0) << "nothing stored";
    ASSERT_EQ(SetListItem(theTickList, 0, 1, list, 2 + 12), noErr);   // count 2 in an item of one entry
    ASSERT_EQ(Set3dTickListInfo(), noErr);
    const int32_t sub = GetItemOffset(chart.formatList, 0, int16_t(-kPartTickListItem));
    ASSERT_NE(sub, 0);
    EXPECT_EQ(GetItemSize(chart.formatList, sub, 5), int32_t(sizeof list));
    EXPECT_EQ(GetItemSize(chart.formatList, sub, 1), int32_t(sizeof list)) << "its count's worth";
    uint8_t copy[sizeof list] = {};
    ASSERT_EQ(GetListItem(chart.formatList, sub, 3, copy, sizeof copy), noErr);
    EXPECT_EQ(std::memcmp(copy, list, sizeof list), 0);
}

}  // namespace
