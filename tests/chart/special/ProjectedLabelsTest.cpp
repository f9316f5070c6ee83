// ProjectedLabelsTest.cpp - a label laid along a line: which end or edge is its pivot, where the pivot
// lands, how its three corners and bounds are stored, lines drawn either way, and a label without a text
// record left as it was.
#include "chart/special/ProjectedLabels.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/LabelText.h"
#include "tests/chart/engine/AxisChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using test_support::AxisChart;

struct Label {
    int16_t index;
    int32_t width, height, descent;
};

Label MakeLabel(const char* text)
{
    Label label{NewChartElement(kDrawingTypeLabel), 0, 0, 0};
    EXPECT_GE(label.index, 0);
    ElementAt(theEHH, label.index)->attr.text.size = 12;
    EXPECT_EQ(AddChartLabel(theEHH, text, label.index, 1), noErr);
    const ElementRec* e = ElementAt(theEHH, label.index);
    label.width = e->defRect.right;
    label.height = e->defRect.bottom;
    Handle record = GetLabelRecord(e);
    LabelTextRec header{};
    std::memcpy(&header, *record, sizeof header);
    DisposeHandle(record);
    label.descent = header.descent;
    EXPECT_GT(label.descent, 0);
    return label;
}

// The stored form: top-left corner, top-right corner, bottom-left corner.
struct Corners {
    LargePointRec topLeft, topRight, bottomLeft;
};

Corners CornersOf(int16_t index)
{
    const ElementRec* e = ElementAt(theEHH, index);
    return {{e->defRect.top, e->defRect.left}, {e->defRect.bottom, e->defRect.right}, e->origin};
}

void ExpectPoint(LargePointRec p, int32_t v, int32_t h, const char* what)
{
    EXPECT_EQ(p.v, v) << what;
    EXPECT_EQ(p.h, h) << what;
}

TEST(ProjectedLabels, HorizontalLinesKeepTheTextUnturnedWhicheverWayTheyRun)
{
    AxisChart chart;
    const Label label = MakeLabel("Wide");
    const int32_t row = ((label.height - label.descent) / 3) * 2;   // the pivot row

    // Drawn to the right: the label's start is the pivot and lands 500 along the line.
    ASSERT_EQ(BuildProjectedLabels(label.index, {0, 0}, {0, 1000}, 500, 0), noErr);
    Corners c = CornersOf(label.index);
    ExpectPoint(c.topLeft, -row, 500, "rightward top-left");
    ExpectPoint(c.topRight, -row, 500 + label.width, "rightward top-right");
    ExpectPoint(c.bottomLeft, label.height - row, 500, "rightward bottom-left");
    const LargeRectRec bounds = ElementAt(theEHH, label.index)->bounds;
    EXPECT_EQ(bounds.top, -row);
    EXPECT_EQ(bounds.left, 500);
    EXPECT_EQ(bounds.bottom, label.height - row);
    EXPECT_EQ(bounds.right, 500 + label.width);

    // Drawn to the left: still read left to right, its end is the pivot.
    const Label second = MakeLabel("Wide");
    ASSERT_EQ(BuildProjectedLabels(second.index, {0, 1000}, {0, 0}, 500, 0), noErr);
    c = CornersOf(second.index);
    ExpectPoint(c.topLeft, -row, 500 - second.width, "leftward top-left");
    ExpectPoint(c.topRight, -row, 500, "leftward top-right");
}

TEST(ProjectedLabels, VerticalLinesTurnTheTextUpwardEitherWay)
{
    AxisChart chart;
    const Label up = MakeLabel("Up");
    const int32_t row = ((up.height - up.descent) / 3) * 2;
    // Drawn upward: base angle 0, the text's start is the pivot, 500 up from the start at v = 1000.
    ASSERT_EQ(BuildProjectedLabels(up.index, {1000, 0}, {0, 0}, 500, 0), noErr);
    Corners c = CornersOf(up.index);
    ExpectPoint(c.topLeft, 500, -row, "upward top-left");
    ExpectPoint(c.topRight, 500 - up.width, -row, "upward top-right: the text reads upward");
    ExpectPoint(c.bottomLeft, 500, up.height - row, "upward bottom-left");

    // Drawn downward: the same turn, the text's end is the pivot, 500 down from v = 0.
    const Label down = MakeLabel("Up");
    ASSERT_EQ(BuildProjectedLabels(down.index, {0, 0}, {1000, 0}, 500, 0), noErr);
    c = CornersOf(down.index);
    ExpectPoint(c.topRight, 500, -row, "downward top-right");
    ExpectPoint(c.topLeft, 500 + down.width, -row, "downward top-left");
}

TEST(ProjectedLabels, AQuarterTurnMoreOnTheReversedBasePivotsOnTheTopEdgeMiddle)
{
    AxisChart chart;
    const Label label = MakeLabel("Side");
    const int32_t half = label.width / 2;
    // Total 270: the middle of the top edge lands on the line; the text reads downward.
    ASSERT_EQ(RotateLabelsOnLine(label.index, {0, 0}, {0, 1000}, 500, 90, 180), noErr);
    const Corners c = CornersOf(label.index);
    ExpectPoint(c.topLeft, -half, 500, "top-left");
    ExpectPoint(c.topRight, label.width - half, 500, "top-right");
    ExpectPoint(c.bottomLeft, -half, 500 - label.height, "bottom-left");
}

TEST(ProjectedLabels, ALabelWithoutARecordOrALineWithoutLength)
{
    AxisChart chart;
    const Label label = MakeLabel("Kept");
    ElementAt(theEHH, label.index)->attr.text.labelTextId = 999;
    const ElementRec before = *ElementAt(theEHH, label.index);
    EXPECT_NE(BuildProjectedLabels(label.index, {0, 0}, {0, 1000}, 500, 0), noErr);
    EXPECT_EQ(std::memcmp(&before, ElementAt(theEHH, label.index), sizeof before), 0);

    // No direction: unturned, its end (base angle 180) on the point.
    const Label point = MakeLabel("Dot");
    const int32_t row = ((point.height - point.descent) / 3) * 2;
    ASSERT_EQ(BuildProjectedLabels(point.index, {300, 400}, {300, 400}, 500, 0), noErr);
    const Corners c = CornersOf(point.index);
    ExpectPoint(c.topRight, 300 - row, 400, "top-right");
    ExpectPoint(c.topLeft, 300 - row, 400 - point.width, "top-left");
}

TEST(ProjectedLabels, RotatePointTurnsAboutThePivotAndTruncates)
{
    LargePointRec p{};
    RotatePoint(0, 100, 0, 0, 1, 0, &p);   // a quarter turn: h' = -v a ... v' = h a
    EXPECT_EQ(p.v, 100);
    EXPECT_EQ(p.h, 0);
    const double s = std::sqrt(0.5);
    RotatePoint(10, 20, 10, 10, s, s, &p);   // 10 along h turned 45 degrees: 7.07 each way, truncated
    EXPECT_EQ(p.v, 17);
    EXPECT_EQ(p.h, 17);
    RotatePoint(10, 0, 10, 10, s, s, &p);
    EXPECT_EQ(p.v, 2);   // 10 - 7.07 truncated toward zero
    EXPECT_EQ(p.h, 2);
}

}  // namespace
