// AxisMappingTest.cpp - the mapping of axis values to large coordinates, the display scaling of a chart's
// axes over its plot frame, the crossings of the axes and the gather header's dirty bit.
#include "chart/engine/ChartBuild.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "chart/types2d/Overlay.h"
#include "tests/chart/engine/CurrentChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

using test_support::CurrentChart;

AxisRec Axis(double alpha, double omega, uint32_t flags = kAxisFlagValue)
{
    AxisRec axis{};
    axis.alpha.value = alpha;
    axis.omega.value = omega;
    axis.flags = flags;
    axis.axisOn = 1;
    return axis;
}

AxisRec Stored(int16_t number)
{
    AxisRec axis{};
    EXPECT_EQ(GetFormat(int16_t(-kPartAxis), number, 0, &axis, sizeof axis), noErr) << "axis " << number;
    return axis;
}

// A chart made current with the given axis records stored (axis numbers 1-4; absent ones stay absent).
struct AxesChart : CurrentChart {
    explicit AxesChart(int16_t type, std::initializer_list<std::pair<int16_t, AxisRec>> axes,
                       LargeRectRec frame = DefaultPlotFrame)
        : CurrentChart(type)
    {
        for (const auto& [number, record] : axes)
            charts.StorePart(kId, int16_t(-kPartAxis), number, &record, sizeof record);
        ChartListRec item{};
        EXPECT_EQ(GetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        item.plotFrame = frame;
        EXPECT_EQ(SetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        EXPECT_EQ(SetFormatGlobals(kId), noErr);
    }
};

TEST(AxisMapping, VerticalAndHorizontalAxesMapValuesOntoTheFrame)
{
    // Frame top 1000, bottom 5000, left 2000, right 6000.
    AxisRec vertical = Axis(0, 100);
    ASSERT_EQ(SetDisplayScalingOnAnAxis(&vertical, 1, 4000, 1000 - 5000, 2000, 5000), noErr);
    EXPECT_EQ(vertical.axisNumber, 1);
    AxisRec horizontal = Axis(0, 100);
    ASSERT_EQ(SetDisplayScalingOnAnAxis(&horizontal, 3, 4000, 1000 - 5000, 2000, 5000), noErr);

    struct Case { const AxisRec* axis; double value; int32_t large; };
    const Case cases[] = {
        {&vertical, 0, 5000}, {&vertical, 100, 1000}, {&vertical, 50, 3000}, {&vertical, 0.01, 4999},
        {&horizontal, 0, 2000}, {&horizontal, 100, 6000}, {&horizontal, 25, 3000},
        // Far out of range and not a number: kept within int32.
        {&vertical, 1e300, INT32_MIN}, {&vertical, -1e300, INT32_MAX},
        {&vertical, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        int32_t large = -1;
        UserToLarge(c.value, &large, c.axis);
        EXPECT_EQ(large, c.large) << "value " << c.value << " on axis " << c.axis->axisNumber;
    }
    double value = -1;
    LargeToUser(&value, 3000, &vertical);
    EXPECT_EQ(value, 50);
    LargeToUser(&value, 5000, &horizontal);
    EXPECT_EQ(value, 75);
}

TEST(AxisMapping, AnAxisWithoutARangeIsNeverDividedBy)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> ranges[] = {{5, 5}, {0, nan}, {nan, 10}, {0, inf}, {-inf, inf}};
    for (auto [alpha, omega] : ranges) {
        AxisRec axis = Axis(alpha, omega);
        axis.displayScale.value = 7;
        axis.displayOffset.value = 9;
        EXPECT_EQ(SetDisplayScalingOnAnAxis(&axis, 1, 4000, -4000, 0, 5000), kChartErrCannotScale)
            << alpha << ".." << omega;
        EXPECT_EQ(+axis.displayScale.value, 7) << "unchanged";
        EXPECT_EQ(+axis.displayOffset.value, 9);
    }
    // Axes 5 and 6 keep their own scale; an axis never mapped maps back to its start.
    AxisRec series = Axis(5, 5);
    series.displayScale.value = 3;
    EXPECT_EQ(SetDisplayScalingOnAnAxis(&series, 5, 4000, -4000, 0, 5000), noErr);
    EXPECT_EQ(series.axisNumber, 5);
    EXPECT_EQ(+series.displayScale.value, 3);
    AxisRec unmapped = Axis(2, 8);
    double value = 0;
    LargeToUser(&value, 1234, &unmapped);
    EXPECT_EQ(value, 2);
}

TEST(AxisMapping, DisplayScalingMapsEveryStoredAxisOverThePlotFrame)
{
    AxesChart chart(2, {{1, Axis(0, 10)}, {3, Axis(0, 4, 0x40040)}}, LargeRectRec{12800, 12800, 76800, 76800});
    ASSERT_EQ(SetDisplayScaling(), noErr);
    const AxisRec vertical = Stored(1);
    const AxisRec horizontal = Stored(3);
    EXPECT_EQ(vertical.axisNumber, 1);
    EXPECT_EQ(horizontal.axisNumber, 3);
    int32_t large;
    for (int k = 0; k <= 10; ++k) {
        UserToLarge(k, &large, &vertical);
        EXPECT_EQ(large, 76800 - 6400 * k);
    }
    UserToLarge(4, &large, &horizontal);
    EXPECT_EQ(large, 76800);
    EXPECT_DOUBLE_EQ(UserToUser(5, 1, 3), 2) << "half way up is half way along";
    AxisRec absent;
    EXPECT_EQ(GetFormat(int16_t(-kPartAxis), 2, 0, &absent, sizeof absent), kChartDefaulted) << "not made";
}

TEST(AxisMapping, DisplayScalingFailsOnAFlatFrameAndSkipsChartsWithoutAxes)
{
    {
        AxesChart chart(2, {{1, Axis(0, 10)}}, LargeRectRec{5000, 12800, 5000, 76800});
        EXPECT_EQ(SetDisplayScaling(), kChartErrZeroFrame);
        EXPECT_EQ(+Stored(1).displayScale.value, 0) << "no mapping";
    }
    {
        AxesChart chart(2, {{1, Axis(0, 10)}}, LargeRectRec{12800, 9000, 76800, 9000});
        EXPECT_EQ(SetDisplayScaling(), kChartErrZeroFrame);
    }
    {
        AxesChart chart(2, {{1, Axis(3, 3)}});
        EXPECT_EQ(SetDisplayScaling(), kChartErrCannotScale);
    }
    for (int16_t type : {15, 31, 37, 40}) {
        AxesChart chart(type, {{1, Axis(3, 3)}}, LargeRectRec{5000, 12800, 5000, 76800});
        EXPECT_EQ(SetDisplayScaling(), noErr) << "type " << type;
    }
}

TEST(AxisMapping, EqualScalingShrinksTheFrameToTheDataShape)
{
    // The default frame is square (12800-76800 both ways); the frame keeps its top-left corner.
    struct Case {
        int16_t type;
        int32_t contourFlags;
        double height, width;   // the ranges of axes 1 and 3
        LargeRectRec frame;
    };
    const Case cases[] = {
        {75, 0x5 | 0x8, 20, 10, {12800, 12800, 76800, 44800}},   // twice as tall: half the width
        {76, 0x8, 10, 20, {12800, 12800, 44800, 76800}},         // twice as wide: half the height
        {75, 0x8, 30, 7, {12800, 12800, 76800, 27733}},          // 64000 x 7 / 30, truncated
        {76, 0x8, 10, 10, DefaultPlotFrame},                     // the shapes agree
        {75, 0x5, 20, 10, DefaultPlotFrame},                     // no equal scaling asked for
        {9, 0x8, 20, 10, DefaultPlotFrame},                      // a plain scatter is not reshaped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " flags " + std::to_string(c.contourFlags) + " " +
                     std::to_string(c.height) + " by " + std::to_string(c.width));
        AxesChart chart(c.type, {{1, Axis(0, c.height)}, {3, Axis(0, c.width)}});
        FreeContourOptionsRec options{};
        options.contourFlags = c.contourFlags;
        ASSERT_LE(SetFormat(kPartFreeContourOptions, 0, 0, &options, sizeof options), 0);
        ASSERT_EQ(SetDisplayScaling(), noErr);
        const LargeRectRec& frame = theChart.plotFrame;
        EXPECT_EQ(frame.top, c.frame.top);
        EXPECT_EQ(frame.left, c.frame.left);
        EXPECT_EQ(frame.bottom, c.frame.bottom);
        EXPECT_EQ(frame.right, c.frame.right);
        ChartListRec item{};
        ASSERT_EQ(GetListItem(chart.book.Book().chartList, 0, CurrentChart::kId, &item, sizeof item), noErr);
        EXPECT_EQ(item.plotFrame.right, c.frame.right) << "the chart keeps the frame";
        EXPECT_EQ(item.plotFrame.bottom, c.frame.bottom);
        if (c.contourFlags & 0x8 && c.type != 9) {
            EXPECT_NEAR(-Stored(1).displayScale.value / Stored(3).displayScale.value, 1.0, 1e-4) << "one scale";
        }
        // A rebuild finds the frame in shape and keeps it.
        ASSERT_EQ(SetDisplayScaling(), noErr);
        EXPECT_EQ(theChart.plotFrame.bottom, c.frame.bottom);
        EXPECT_EQ(theChart.plotFrame.right, c.frame.right);
    }
    // An axis without a range has no shape: the frame stays and the scaling reports the axis.
    AxesChart chart(75, {{1, Axis(0, 10)}, {3, Axis(4, 4)}});
    FreeContourOptionsRec options{};
    options.contourFlags = 0x8;
    ASSERT_LE(SetFormat(kPartFreeContourOptions, 0, 0, &options, sizeof options), 0);
    EXPECT_EQ(SetDisplayScaling(), kChartErrCannotScale);
    EXPECT_EQ(theChart.plotFrame.right, DefaultPlotFrame.right);
}

struct CrossingCase {
    double alpha, omega, crossing;
    double stored;
    bool farSide;
};

TEST(AxisCrossings, AStoredCrossingIsClampedIntoThePartnersRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CrossingCase cases[] = {
        {0, 100, 150, 100, true}, {0, 100, -5, 0, false}, {0, 100, 40, 40, false}, {0, 100, 100, 100, true},
        // Reversed partner: omega below alpha.
        {100, 0, 150, 100, false}, {100, 0, -5, 0, true}, {100, 0, 60, 60, false},
        {0, 100, nan, 0, false},
    };
    for (const CrossingCase& c : cases) {
        // Axis 3 crosses axis 1 at the value kept in axis 1's low end.
        AxisRec partner = Axis(c.alpha, c.omega);
        partner.breakStart.value = c.crossing;
        AxisRec crossing = Axis(0, 4, 0x40040 | kAxisFlagFarSide);
        AxesChart chart(2, {{1, partner}, {3, crossing}});
        ASSERT_EQ(FixIntersect(), noErr);
        const AxisRec after = Stored(1);
        EXPECT_EQ(+after.breakStart.value, c.stored) << c.alpha << ".." << c.omega << " at " << c.crossing;
        EXPECT_EQ((Stored(3).flags & kAxisFlagFarSide) != 0, c.farSide)
            << c.alpha << ".." << c.omega << " at " << c.crossing;
        EXPECT_EQ(+Stored(3).breakStart.value, 0) << "axis 1 crosses axis 3 at its alpha";
    }
}

TEST(AxisCrossings, AxesWithoutAStoredValueCrossAtTheirPartnersEnds)
{
    // The crossing asked for answers the partner's omega for a value axis, and for another axis only when
    // the partner is reversed; the stored crossing is the omega whenever kAxisFlagCrossAtEnd is set.
    struct Case { uint32_t flags; bool partnerReversed; double value; double stored; bool farSide; };
    const Case cases[] = {
        {0, false, 2, 2, false},
        {0, true, 2, 2, false},
        {kAxisFlagCrossAtEnd, false, 2, 8, true},
        {kAxisFlagCrossAtEnd, true, 8, 8, true},
        {kAxisFlagCrossAtEnd | kAxisFlagValue, false, 8, 8, true},
    };
    for (const Case& c : cases) {
        AxisRec partner = Axis(2, 8, kAxisFlagValue | (c.partnerReversed ? uint32_t(kAxisFlagReversed) : 0u));
        partner.breakStart.value = 5;
        AxesChart chart(2, {{1, partner}, {3, Axis(0, 4, c.flags)}});
        EXPECT_EQ(GetIntersectValue(3, 0), c.value) << std::hex << c.flags << " reversed " << c.partnerReversed;
        ASSERT_EQ(FixIntersect(), noErr);
        EXPECT_EQ(+Stored(1).breakStart.value, c.stored) << std::hex << c.flags;
        EXPECT_EQ((Stored(3).flags & kAxisFlagFarSide) != 0, c.farSide) << std::hex << c.flags;
    }
}

TEST(AxisCrossings, ASecondAxisThatIsNotAddedFollowsTheFirstIntoTheHighEnd)
{
    // Axes 1 and 2 cross axis 3 at a stored value. Axis 2 is not added, so it reads axis 3's low end (the
    // first axis's crossing), and its result goes into axis 3's high end.
    AxisRec partner = Axis(0, 4, 0x40040);
    partner.breakStart.value = 1;
    partner.breakEnd.value = 3;
    const uint32_t atValue = kAxisFlagValue | kAxisFlagCrossAtValue;
    AxesChart chart(2, {{1, Axis(0, 10, atValue)}, {2, Axis(0, 10, atValue)}, {3, partner}});
    EXPECT_EQ(GetIntersectValue(2, 0), 1);
    ASSERT_EQ(FixIntersect(), noErr);
    EXPECT_EQ(+Stored(3).breakStart.value, 1);
    EXPECT_EQ(+Stored(3).breakEnd.value, 1);
}

TEST(AxisCrossings, ACrossingOnAnAxisThatIsNotAddedIsConvertedAndForgotten)
{
    // Axis 3 says its crossing lies on axis 2, which the chart does not add: the value is read from axis
    // 2's low end, converted to axis 1's units through the mapping, and the flag is cleared.
    AxisRec first = Axis(0, 10);
    AxisRec second = Axis(0, 100);
    ASSERT_EQ(SetDisplayScalingOnAnAxis(&first, 1, 64000, -64000, 12800, 76800), noErr);
    ASSERT_EQ(SetDisplayScalingOnAnAxis(&second, 2, 64000, -64000, 12800, 76800), noErr);
    second.breakStart.value = 50;
    AxesChart chart(2, {{1, first}, {2, second},
                        {3, Axis(0, 4, 0x40040 | kAxisFlagCrossOnAdded)}});
    int16_t crossNumber = 0;
    int16_t partnerNumber = 0;
    AxisRec cross{};
    AxisRec partner{};
    EXPECT_DOUBLE_EQ(GetIntersectEverything(3, 0, &crossNumber, &cross, &partnerNumber, &partner), 5);
    EXPECT_EQ(crossNumber, 2);
    EXPECT_EQ(partnerNumber, 1);
    EXPECT_EQ(partner.axisNumber, 1);
    ASSERT_EQ(FixIntersect(), noErr);
    EXPECT_DOUBLE_EQ(+Stored(1).breakStart.value, 5);
    EXPECT_EQ(Stored(3).flags & kAxisFlagCrossOnAdded, 0u);
}

TEST(AxisCrossings, PieLikeChartsHaveNoCrossings)
{
    for (int16_t type : {11, 15, 19, 21, 31, 37, 38, 40, 41}) {
        AxisRec partner = Axis(0, 100);
        partner.breakStart.value = 150;
        AxesChart chart(type, {{1, partner}, {3, Axis(0, 4, 0x40040)}});
        ASSERT_EQ(FixIntersect(), noErr);
        EXPECT_EQ(+Stored(1).breakStart.value, 150) << "type " << type;
        EXPECT_EQ(Stored(3).flags & kAxisFlagFarSide, 0u);
    }
}

TEST(AxisPartners, PrimaryPartnersAndTheirRecords)
{
    for (auto [axis, primary] : {std::pair<int16_t, int16_t>{1, 3}, {2, 3}, {3, 1}, {4, 1}, {5, 1}, {6, 1}})
        EXPECT_EQ(GetPrimaryOtherAxisID(axis), primary) << axis;
    // Type 13 never has axis defaults of its own: a missing record stays missing.
    AxesChart chart(13, {{1, Axis(0, 10)}, {3, Axis(0, 4, 0x40040)}});
    AxisRec partner{};
    int16_t number = 0;
    ASSERT_EQ(GetNextAxisAndID(1, 0, &partner, &number), noErr);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(partner.axisNumber, 3);
    EXPECT_EQ(+partner.omega.value, 4);
    ASSERT_EQ(GetNextAxis(3, 1, &partner), noErr);
    EXPECT_EQ(partner.axisNumber, 1);
    EXPECT_EQ(+partner.omega.value, 10);
    EXPECT_EQ(Stop(), 0);
}

TEST(AxisPartners, TheOverlayDrawsAgainstItsAddedAxis)
{
    // Four series, the last a line overlay with value axis 2 of its own beside axis 1.
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    constexpr int16_t kId = 4;
    charts.SetSeriesSheet({{1, 2, 3, 40}, {2, 3, 4, 50}});
    charts.AddDataChart(kId, 2, kGeneralFlagPlotBack, 4, 2);
    const OverlayInfoRec overlay{kOverlayAddAxis2, 3, 0};
    charts.StorePart(kId, kPartOverlayInfo, 0, &overlay, sizeof overlay);
    const AxisRec onAdded = Axis(0, 2, 0x40040 | kAxisFlagCrossOnAdded);
    for (auto [number, record] : {std::pair<int16_t, AxisRec>{1, Axis(0, 5)}, {2, Axis(0, 60)}, {3, onAdded}, {4, Axis(0, 2, 0x40040)}})
        charts.StorePart(kId, int16_t(-kPartAxis), number, &record, sizeof record);
    ASSERT_EQ(charts.RunPass1(kId), noErr);
    ASSERT_NE(IsThereAnOverlay(), 0);
    ASSERT_EQ(IsAddAxis(2), 1);

    struct Case { int16_t axis, fromOverlay; bool overlayPass; int16_t partner; };
    const Case cases[] = {
        {1, 1, true, 3}, {1, 0, false, 3},
        {3, 1, true, 2},     // the overlay pass asks for the added axis
        {3, 1, false, 1},    // the base pass does not
        {3, 0, false, 2},    // a crossing stored on the added axis
        {4, 1, true, 2}, {4, 0, true, 1},
    };
    for (const Case& c : cases) {
        if (c.overlayPass) {
            ASSERT_EQ(SwitchInOverlay(), noErr);
        }
        AxisRec partner{};
        int16_t number = 0;
        EXPECT_EQ(GetNextAxisAndID(c.axis, c.fromOverlay, &partner, &number), noErr);
        EXPECT_EQ(number, c.partner) << "axis " << c.axis << " from overlay " << c.fromOverlay << " pass "
                                     << c.overlayPass;
        EXPECT_EQ(partner.axisNumber, c.partner);
        if (c.overlayPass)
            SwitchOutOverlay();
    }
}

TEST(GatherDirt, ClearingTheDirtyBitNeedsTheHeader)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    const int32_t entry = GetItemOffset(theGatherList, 0, int16_t(-CurrentChart::kId));
    GatherHeaderRec header{};
    ASSERT_EQ(GetListItem(theGatherList, entry, kGatherHeader, &header, sizeof header), noErr);
    header.state = kGatherStateDirty | 0x8;
    ASSERT_EQ(SetListItem(theGatherList, entry, kGatherHeader, &header, sizeof header), noErr);
    ASSERT_EQ(ClearGatherDirty(), noErr);
    ASSERT_EQ(GetListItem(theGatherList, entry, kGatherHeader, &header, sizeof header), noErr);
    EXPECT_EQ(header.state, 0x8) << "only the dirty bit";
    EXPECT_EQ(header.seriesCount, 1);

    const char shortHeader[2] = {1, 0};
    ASSERT_EQ(SetListItem(theGatherList, entry, kGatherHeader, shortHeader, sizeof shortHeader), noErr);
    EXPECT_EQ(ClearGatherDirty(), kChartErrNoGatherHeader);
    ASSERT_EQ(ClearListItem(theGatherList, entry, kGatherHeader), noErr);
    EXPECT_EQ(ClearGatherDirty(), kChartErrNoGatherHeader);
    theChartID = 99;
    EXPECT_EQ(ClearGatherDirty(), kChartErrNoGatherHeader) << "no entry";
}

}  // namespace
