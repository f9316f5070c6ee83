// ChartBacksTest.cpp - the plot background and its outline on the default plot frame, the outline's gap at an
// axis break, spider backgrounds, and the floor and side wall of a chart drawn with depth.
#include "chart/engine/ChartBacks.h"

#include "chart/engine/ChartAxes.h"
#include "tests/chart/engine/AxisChart.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test_support::AxisChart;
using test_support::MakeAxis;
using test_support::MakeBreak;

struct BackChart : AxisChart {
    // Unlike the axis tests' chart, this one is mapped by its constructor, so depth and plane
    // records that a test stores later must be picked up by the builders themselves.
    explicit BackChart(uint32_t flags = kGeneralFlagPlotBack, int16_t type = 2, int16_t breaks = 0)
        : AxisChart(flags, type)
    {
        AxisRec axis1 = MakeAxis(0, 10, 1, 0);
        // The count on the axis and the stored break record go together: the count says there is a
        // break, the record says where.
        axis1.breakCount = breaks;
        StoreAxis(1, axis1);
        StoreAxis(3, MakeAxis(0, 3, 1, 0, 0));
        if (breaks)
            Store(-kPartAxisBreak, 1, MakeBreak(5, 5));
        // Fill 9, line pattern 2 and shadow 1 are chosen to be told apart later: they show which
        // parts of the record go to the background and which to its outline.
        BoxRec back{};
        back.graphic.fillColor = 9;
        back.graphic.linePattern = 2;
        back.graphic.shadowKind = 1;
        Store(-kPartBackPlane2, 5, back);
        Map();
    }
};

// The segments of a polyline as (v0, h0, v1, h1).
std::vector<std::vector<int32_t>> Segments(const std::vector<LargePointRec>& points)
{
    std::vector<std::vector<int32_t>> out;
    // Points are taken two at a time as separate segments, not as one connected path, so a gap
    // needs no special point. Comparing i + 1 with the size also copes with an empty list and
    // drops an odd last point.
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        out.push_back({points[i].v, points[i].h, points[i + 1].v, points[i + 1].h});
    return out;
}

TEST(ChartBacks, BackgroundWithoutOutlineThenTheOutlineOfTheFourEdges)
{
    BackChart chart;
    ASSERT_EQ(BuildChartBack(), noErr);
    const std::vector<ElementRec> elements = chart.Elements();
    ASSERT_EQ(elements.size(), 2u);
    const ElementRec& back = elements[0];
    EXPECT_EQ(back.type, kDrawingTypeRect);
    EXPECT_EQ(back.partId, -kPartBackPlane2);
    EXPECT_EQ(back.series, 5);
    EXPECT_EQ(back.attr.graphic.fillColor, 9);
    // The rectangle gets line pattern 1 instead of the record's 2, since the edges are drawn by
    // the polyline that follows. That one takes pattern 2 but not the shadow.
    EXPECT_EQ(back.attr.graphic.linePattern, 1);
    EXPECT_EQ(back.defRect.top, 12800);
    EXPECT_EQ(back.defRect.right, 76800);
    // The pen override is a global, so it must be 0 after the build or it would carry over into
    // later drawing.
    EXPECT_EQ(OverrideBackgroundPen, 0);

    const ElementRec& outline = elements[1];
    EXPECT_EQ(outline.type, kDrawingTypeCPolyLine);
    EXPECT_EQ(outline.partId, -kPartBackPlane2);
    EXPECT_EQ(outline.series, 5);
    EXPECT_TRUE(outline.flags & kElemFlagPolyList);
    EXPECT_EQ(outline.attr.graphic.linePattern, 2);
    EXPECT_EQ(outline.attr.graphic.shadowKind, 0);
    const std::vector<std::vector<int32_t>> expected = {
        {76800, 12800, 76800, 76800},   // bottom
        {12800, 12800, 12800, 76800},   // top
        {76800, 12800, 12800, 12800},   // left
        {76800, 76800, 12800, 76800},   // right
    };
    EXPECT_EQ(Segments(chart.Points(outline)), expected);
}

TEST(ChartBacks, ABreakOnAxisOneLeavesAGapInTheSideEdges)
{
    BackChart chart(kGeneralFlagPlotBack, 2, 1);
    ASSERT_EQ(BuildChartBack(), noErr);
    const std::vector<ElementRec> elements = chart.Elements();
    ASSERT_EQ(elements.size(), 2u);
    // The break cuts the upright axis, so only the left and right edges are split, at the same
    // 45721 and 43879 where the axis line stops and resumes. The segments come half by half: the
    // lower half with the bottom edge, then the upper half with the top edge.
    const std::vector<std::vector<int32_t>> expected = {
        {76800, 12800, 76800, 76800},   // bottom, whole
        {76800, 12800, 45721, 12800},   // left, lower piece
        {76800, 76800, 45721, 76800},   // right, lower piece
        {12800, 12800, 12800, 76800},   // top, whole
        {43879, 12800, 12800, 12800},   // left, upper piece
        {43879, 76800, 12800, 76800},   // right, upper piece
    };
    EXPECT_EQ(Segments(chart.Points(elements[1])), expected);
}

TEST(ChartBacks, NoBackFlagSpiderOvalAndDepth)
{
    {
        BackChart chart(0);
        ASSERT_EQ(BuildChartBack(), noErr);
        // Without kGeneralFlagPlotBack both builders succeed and add nothing.
        ASSERT_EQ(BuildBack(), noErr);
        EXPECT_TRUE(chart.Elements().empty());
    }
    {
        BackChart chart(kGeneralFlagPlotBack, 41);
        ASSERT_EQ(BuildChartBack(), noErr);
        const std::vector<ElementRec> elements = chart.Elements();
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(elements[0].type, kDrawingTypeOval);
        // The oval has no separate outline element, so it keeps the record's own line pattern 2.
        EXPECT_EQ(elements[0].attr.graphic.linePattern, 2);
    }
    {
        BackChart chart(kGeneralFlagPlotBack | kGeneralFlagDepth);
        chart.Store(kPartDepth, 0, DepthRec{-2560, 2560});
        ASSERT_EQ(BuildBack(), noErr);
        const std::vector<ElementRec> elements = chart.Elements();
        ASSERT_EQ(elements.size(), 1u);
        // Depth moves the whole back without resizing it: -2560 is added to top and bottom, 2560
        // to left and right.
        EXPECT_EQ(elements[0].defRect.top, 12800 - 2560);
        EXPECT_EQ(elements[0].defRect.left, 12800 + 2560);
        EXPECT_EQ(elements[0].defRect.bottom, 76800 - 2560);
        EXPECT_EQ(elements[0].defRect.right, 76800 + 2560);
    }
}

TEST(ChartBacks, FloorAndSideWallFollowTheDepth)
{
    // Each plane is a closed outline of five {v, h} points, the last repeating the first. It runs
    // from a front corner to that corner plus the depth, along the back edge, and returns to the
    // front. In the first case (76800, 12800) plus {-2560, 2560} gives (74240, 15360). Axis 1
    // gives the floor, axis 3 the side wall.
    struct Case {
        DepthRec depth;
        int16_t axis;
        std::vector<LargePointRec> points;
    };
    const Case cases[] = {
        {{-2560, 2560}, 1, {{76800, 12800}, {74240, 15360}, {74240, 79360}, {76800, 76800}, {76800, 12800}}},
        {{-2560, 2560}, 3, {{76800, 12800}, {74240, 15360}, {10240, 15360}, {12800, 12800}, {76800, 12800}}},
        // Depth downwards puts the floor on the top edge; depth to the left puts the wall on the right.
        {{2560, -2560}, 1, {{12800, 12800}, {15360, 10240}, {15360, 74240}, {12800, 76800}, {12800, 12800}}},
        {{2560, -2560}, 3, {{76800, 76800}, {79360, 74240}, {15360, 74240}, {12800, 76800}, {76800, 76800}}},
    };
    for (const Case& c : cases) {
        BackChart chart(kGeneralFlagPlotBack | kGeneralFlagDepth);
        chart.Store(kPartDepth, 0, c.depth);
        BoxRec plane{};
        // The fill differs by axis, 21 or 23, so the check below shows that the plane used the
        // record stored for its own axis.
        plane.graphic.fillColor = uint8_t(20 + c.axis);
        chart.Store(-kPartBackPlane2, c.axis, plane);
        ASSERT_EQ(BuildBackPlane2(c.axis), noErr);
        // Axis 2 has no plane: the call succeeds and the table still holds one element.
        ASSERT_EQ(BuildBackPlane2(2), noErr);
        const std::vector<ElementRec> elements = chart.Elements();
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(elements[0].type, kDrawingTypeCPoly);
        EXPECT_EQ(elements[0].partId, -kPartBackPlane2);
        EXPECT_EQ(elements[0].series, c.axis);
        EXPECT_EQ(elements[0].attr.graphic.fillColor, 20 + c.axis);
        EXPECT_TRUE(elements[0].flags & kElemFlagPolyList);
        const std::vector<LargePointRec> points = chart.Points(elements[0]);
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].v, c.points[i].v) << "axis " << c.axis << " point " << i;
            EXPECT_EQ(points[i].h, c.points[i].h) << "axis " << c.axis << " point " << i;
        }
    }
}

}  // namespace
