// AxisDragTest.cpp - dragging an axis line of a built chart with scripted mouse gestures: the line moves
// across itself only, the axis offset grows as it moves away from the middle of the plot and shrinks as it
// moves toward it, the rebuilt chart draws the line where it was dropped, and clicks and charts whose axes do
// not move leave the record alone.
#include "chart/engine/ChartAxes.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "drawing/core/LargeCoords.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/PolarTestCharts.h"
#include "tests/support/GestureScript.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::GestureStep;

constexpr int32_t kPx = 256;   // one pixel of the 1:1 test window, in large coordinates

// A column chart built into its window, the whole window its drawing area, its plot frame 50 to 250 points
// down and 50 to 300 across (inside the 400 x 300 pixel window).
struct DragChart {
    DragChart()
    {
        chart.window.State().activeRect = Rect{0, 0, 300, 400};
        chart.Prepare(kChartTypeColumn, {{1.0}, {3.0}, {2.0}});
        chart.record.plotFrame = LargeRectRec{12800, 12800, 64000, 76800};
        EXPECT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
        HeadlessResetInput();
    }
    ~DragChart() { HeadlessResetInput(); }

    // The index of the axis line of |axis| in the built table, -1 when there is none.
    int16_t AxisLine(int16_t axis) const
    {
        int16_t found = -1;
        ForEachLinked(chart.table, [&](int16_t i) {
            const ElementRec* e = ElementAt(chart.table, i);
            if (e->partId == -kPartAxis && e->series == axis)
                found = i;
            return found < 0;
        });
        return found;
    }
    LargeRectRec Line(int16_t axis) const { return ElementAt(chart.table, AxisLine(axis))->defRect; }
    int32_t Offset(int16_t axis) const
    {
        AxisRec record{};
        EXPECT_LE(GetFormat(-kPartAxis, axis, 0, &record, sizeof record), 0);
        return record.axisOffset;
    }

    // Presses on the middle of the axis line, drags by (dv, dh) pixels in steps and releases: DragAxis's
    // answer.
    int16_t Drag(int16_t axis, int16_t dv, int16_t dh)
    {
        const int16_t index = AxisLine(axis);
        EXPECT_GE(index, 0);
        const LargeRectRec line = ElementAt(chart.table, index)->defRect;
        const LargePointRec press{(line.top + line.bottom) / 2, (line.left + line.right) / 2};
        Point at{};
        LargeToLocal(chart.window.window, press.v, press.h, &at);
        std::vector<GestureStep> steps{{at}};
        for (int k = 1; k <= 4; ++k)
            steps.push_back({Point{int16_t(at.v + dv * k / 4), int16_t(at.h + dh * k / 4)}});
        test_support::PlayGesture(chart.window.window, steps);
        return DragAxis(chart.window.window, ElementTableHandle{}, chart.table, index, press.v, press.h,
                        int16_t(-kPartAxis), theChartType);
    }

    BuiltChart chart;
};

TEST(DragAxis, TheLineMovesAcrossItselfAndTheOffsetGrowsAwayFromThePlot)
{
    struct Case {
        const char* why;
        int16_t axis, dv, dh;
        int32_t offset;          // the stored offset after the drag
        int32_t lineV, lineH;    // how far the rebuilt line moved
    };
    // Axis 1 stands at the plot's left, axis 3 lies along its bottom: left and down are away from the plot.
    const Case cases[] = {
        {"axis 1 to the left", 1, 0, -20, 20 * kPx, 0, -20 * kPx},
        {"axis 1 to the left, the mouse also going down", 1, 30, -20, 20 * kPx, 0, -20 * kPx},
        {"axis 1 toward the plot", 1, 0, 12, -12 * kPx, 0, 12 * kPx},
        {"axis 3 down", 3, 16, 0, 16 * kPx, 16 * kPx, 0},
        {"axis 3 down, the mouse also going right", 3, 16, 40, 16 * kPx, 16 * kPx, 0},
        {"axis 3 toward the plot", 3, -8, 0, -8 * kPx, -8 * kPx, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DragChart drag;
        const LargeRectRec before = drag.Line(c.axis);
        ASSERT_EQ(drag.Drag(c.axis, c.dv, c.dh), 1);
        EXPECT_EQ(drag.Offset(c.axis), c.offset);
        ASSERT_EQ(drag.chart.Rebuild(), noErr);
        const LargeRectRec after = drag.Line(c.axis);
        EXPECT_EQ(after.top - before.top, c.lineV);
        EXPECT_EQ(after.bottom - before.bottom, c.lineV);
        EXPECT_EQ(after.left - before.left, c.lineH);
        EXPECT_EQ(after.right - before.right, c.lineH);
    }
}

TEST(DragAxis, TheFeedbackOnlyFollowsTheMouseAcrossTheLine)
{
    // The window's region left to redraw after the drag is where the line's image ended: the same whether
    // or not the mouse also went along the line.
    struct Case {
        int16_t axis, dv, dh, alongV, alongH;
    };
    for (const Case& c : {Case{1, 0, -20, 30, 0}, Case{3, 16, 0, 0, 40}}) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis);
        Rect across{}, both{};
        for (int along = 0; along <= 1; ++along) {
            DragChart drag;
            drag.chart.window.Validate();
            ASSERT_EQ(drag.Drag(c.axis, int16_t(c.dv + along * c.alongV), int16_t(c.dh + along * c.alongH)), 1);
            (along ? both : across) = drag.chart.window.UpdateBounds();
        }
        EXPECT_FALSE(EmptyRect(&across));
        EXPECT_TRUE(EqualRect(&across, &both));
    }
}

TEST(DragAxis, ASecondDragAddsToTheOffset)
{
    DragChart drag;
    ASSERT_EQ(drag.Drag(1, 0, -10), 1);
    ASSERT_EQ(drag.chart.Rebuild(), noErr);
    ASSERT_EQ(drag.Drag(1, 0, -6), 1);
    EXPECT_EQ(drag.Offset(1), 16 * kPx);
}

TEST(DragAxis, AClickOrAChartWhoseAxesStayChangesNothing)
{
    {
        DragChart drag;
        EXPECT_EQ(drag.Drag(1, 0, 0), 0) << "released where it was pressed";
        EXPECT_EQ(drag.Offset(1), 0);
    }
    // A polar chart's radial axis line is part -2 too; it does not move.
    BuiltChart chart;
    ASSERT_EQ(test_support::BuildPolar(chart), noErr);
    const std::vector<ElementRec> axes = chart.ElementsOf(-kPartAxis);
    ASSERT_FALSE(axes.empty());
    int16_t index = -1;
    ForEachLinked(chart.table, [&](int16_t i) {
        if (ElementAt(chart.table, i)->partId == -kPartAxis)
            index = i;
        return index < 0;
    });
    AxisRec before{};
    EXPECT_LE(GetFormat(-kPartAxis, 3, 0, &before, sizeof before), 0);
    test_support::PlayGesture(chart.window.window, {{Point{100, 100}}, {Point{100, 60}}});
    EXPECT_EQ(DragAxis(chart.window.window, ElementTableHandle{}, chart.table, index, 100 * kPx, 100 * kPx,
                       int16_t(-kPartAxis), theChartType),
              0);
    AxisRec after{};
    EXPECT_LE(GetFormat(-kPartAxis, 3, 0, &after, sizeof after), 0);
    EXPECT_EQ(after.axisOffset, before.axisOffset);
    HeadlessResetInput();
}

}  // namespace
