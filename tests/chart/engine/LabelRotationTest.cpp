// LabelRotationTest.cpp - automatic turning of overlapping tick labels (touching labels stay flat), manual
// rotations, the axes and parts each considers, and the wrap width of labels written along their axis.
#include "chart/engine/LabelRotation.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/TickLabels.h"
#include "drawing/elements/ChartLabels.h"
#include "tests/chart/engine/AxisChart.h"
#include "tests/support/FixedAdvanceFont.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test_support::AxisChart;
using test_support::MakeAxis;

constexpr uint32_t kQuarterTurn = kElemFlagTurned | kElemFlagRightAngleTurn;

// A chart with category axis 3 and value axis 1 and label options of |rotation| on both.
struct LabelChart : AxisChart {
    explicit LabelChart(int16_t rotation, uint32_t flags = kGeneralFlagPlotBack) : AxisChart(flags)
    {
        StoreAxis(1, MakeAxis(0, 10, 2, 0));
        StoreAxis(3, MakeAxis(0, 4, 1, 0, 0));
        Map();
        for (int16_t axis : {1, 3}) {
            LabelInfoRec info{};
            info.flags = kLabelInfoLabelsAuto;
            info.labelRotation = rotation;
            Store(-kPartLabelInfo, axis, info);
        }
    }

    // A 12-point label "WW" (12 points wide, 3073 units) of |partId| on |axis|, moved to (v, h).
    int16_t Label(int16_t partId, int16_t axis, int32_t v, int32_t h)
    {
        const int16_t index = NewChartElement(kDrawingTypeLabel);
        ElementAt(table, index)->attr.text = FixedAdvanceText(12);
        EXPECT_EQ(AddChartLabel(table, "WW", index, 0), noErr);
        SetChartInfo(index, partId, axis, 1);
        MoveText(index, {v, h});
        return index;
    }
};

TEST(LabelRotation, TouchingLabelsStayFlatAndOneUnitOfOverlapTurnsThemAll)
{
    for (const int32_t overlap : {0, 1}) {
        LabelChart chart(5);
        const int32_t width = ElementAt(chart.table, chart.Label(-kPartTickLabel43, 3, 80000, 20000))->defRect.right
                              - 20000;
        chart.Label(-kPartTickLabel43, 3, 80000, 20000 + width - overlap);
        chart.Label(-kPartTickLabel43, 3, 80000, 20000 + 2 * (width - overlap));
        ASSERT_EQ(RotateLabels(0, 2), noErr);
        for (const ElementRec& e : chart.ElementsOf(-kPartTickLabel43)) {
            EXPECT_EQ(e.flags & kQuarterTurn, overlap ? kQuarterTurn : 0u) << "overlap " << overlap;
            if (overlap) {
                // Turned a quarter turn counter-clockwise, its upper end 2 points below the old top edge.
                EXPECT_EQ(e.bounds.top, 80000 + 512);
                EXPECT_EQ(e.bounds.bottom - e.bounds.top, width);
                // It reads upward: P1 at the lower end, P2 a label width above it.
                EXPECT_EQ(e.defRect.top - e.defRect.bottom, width);
            }
        }
        LabelInfoRec info{};
        ASSERT_EQ(GetFormat(-kPartLabelInfo, 3, 0, &info, sizeof info), noErr);
        EXPECT_EQ(info.labelRotation, 5) << "the options keep automatic rotation";
    }
}

TEST(LabelRotation, AutomaticTurningConsidersOnlyItsAxesAndParts)
{
    // Overlapping labels on vertical axis 1: automatic turning looks only at axes 3 and 4.
    {
        LabelChart chart(5);
        chart.Label(-kPartTickLabel44, 1, 20000, 1000);
        chart.Label(-kPartTickLabel44, 1, 20500, 1000);
        ASSERT_EQ(RotateLabels(0, 2), noErr);
        for (const ElementRec& e : chart.ElementsOf(-kPartTickLabel44))
            EXPECT_EQ(e.flags & kQuarterTurn, 0u);
    }
    // Time-line labels are never turned automatically on a chart with switched axes.
    {
        LabelChart chart(5, kGeneralFlagPlotBack | kGeneralFlagAxesSwitched);
        chart.Label(-kPartTickLabel130, 2, 80000, 20000);
        chart.Label(-kPartTickLabel130, 2, 80000, 20500);
        ASSERT_EQ(RotateLabels(0, 5), noErr);
        for (const ElementRec& e : chart.ElementsOf(-kPartTickLabel130))
            EXPECT_EQ(e.flags & kQuarterTurn, 0u);
    }
    // Outside the asked index range the part is left.
    {
        LabelChart chart(5);
        chart.Label(-kPartTickLabel43, 3, 80000, 20000);
        chart.Label(-kPartTickLabel43, 3, 80000, 20500);
        ASSERT_EQ(RotateLabels(1, 2), noErr);
        for (const ElementRec& e : chart.ElementsOf(-kPartTickLabel43))
            EXPECT_EQ(e.flags & kQuarterTurn, 0u);
    }
}

TEST(LabelRotation, ManualRotationTurnsUnlessFlatOrAutomatic)
{
    const struct {
        int16_t rotation;
        bool turned;
    } cases[] = {{1, false}, {5, false}, {2, true}, {4, true}};
    for (const auto& c : cases) {
        LabelChart chart(c.rotation);
        // Far apart: no overlap.
        chart.Label(-kPartTickLabel44, 1, 20000, 1000);
        chart.Label(-kPartTickLabel44, 1, 40000, 1000);
        ASSERT_EQ(RotateLabels(0, 2), noErr);
        for (const ElementRec& e : chart.ElementsOf(-kPartTickLabel44))
            EXPECT_EQ(e.flags & kQuarterTurn, c.turned ? kQuarterTurn : 0u) << "rotation " << c.rotation;
    }
}

TEST(LabelRotation, WrapWidthIsOneTickIntervalForTextAlongTheAxis)
{
    LabelChart chart(1);
    AxisRec vertical = chart.Axis(1);   // 0..10 by 2 over 64000 units: 12800 a step
    AxisRec horizontal = chart.Axis(3);  // 0..4 by 1: 16000 a category
    horizontal.gridThinning = 1;         // a drawn tick every other category
    const struct {
        const AxisRec* axis;
        int16_t number, rotation;
        int32_t width;
    } cases[] = {
        {&horizontal, 3, 1, 32000}, {&horizontal, 3, 3, 32000}, {&horizontal, 3, 2, 0}, {&horizontal, 3, 5, 0},
        {&horizontal, 3, 145, 0},   {&vertical, 1, 2, 12800},   {&vertical, 1, 4, 12800}, {&vertical, 1, 1, 0},
    };
    for (const auto& c : cases) {
        const int16_t index = NewChartElement(kDrawingTypeLabel);
        ASSERT_EQ(WrapMaybe(c.axis, c.number, c.rotation, index), noErr);
        EXPECT_EQ(ElementAt(chart.table, index)->defRect.right, c.width)
            << "axis " << c.number << " rotation " << c.rotation;
    }
}

}  // namespace
