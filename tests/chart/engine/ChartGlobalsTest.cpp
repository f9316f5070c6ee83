// ChartGlobalsTest.cpp - making a chart current, the chart list's entries, and the plot and legend frames.
#include "chart/engine/ChartGlobals.h"

#include "chart/engine/FormatList.h"
#include "core/SparseList.h"
#include "tests/chart/engine/CurrentChart.h"
#include "tests/support/PrefsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test_support::CurrentChart;

// Reads the entry afresh from the chart list, so a test sees what was stored and not the copy in
// the global theChart.
ChartListRec ItemOf(const CurrentChart& chart, int16_t id)
{
    ChartListRec item{};
    EXPECT_EQ(GetListItem(chart.book.Book().chartList, 0, id, &item, sizeof item), noErr);
    return item;
}

TEST(ChartGlobals, SetFormatGlobalsLoadsOncePerChart)
{
    CurrentChart chart(kChartTypeLine);
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    EXPECT_EQ(theChartID, CurrentChart::kId);
    EXPECT_EQ(theFormatList, chart.formatList);
    EXPECT_EQ(theChartType, kChartTypeLine);
    EXPECT_EQ(theGatherList, chart.book.Book().gatherList);
    EXPECT_EQ(theChartList, chart.book.Book().chartList);

    // The changed global works as a marker: a reload would set it back to the line type, so
    // finding the bar type shows that the call returned early.
    theChartType = kChartTypeBar;   // a second call for the same chart does not reload
    EXPECT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    EXPECT_EQ(theChartType, kChartTypeBar);

    GeneralRec pie{};
    pie.chartType = kChartTypePie;
    Handle other = NewListHandle(kListKindBS);
    ASSERT_EQ(SetListItem(other, 0, kPartGeneral, &pie, sizeof pie), noErr);
    DirtyRec dirty{};
    ASSERT_EQ(SetListItem(other, 0, kPartDirty, &dirty, sizeof dirty), noErr);
    chart.charts.AddChart(8, DefaultPlotFrame, other);
    chart.AddGatherHeader(8);
    // A different id does force a load. The new type and list replace the marker and the handle of
    // the previous chart.
    EXPECT_EQ(SetFormatGlobals(8), noErr);
    EXPECT_EQ(theChartType, kChartTypePie);
    EXPECT_EQ(theFormatList, other);
}

TEST(ChartGlobals, AFailedLoadForgetsTheChart)
{
    CurrentChart chart;
    chart.charts.AddChart(9, DefaultPlotFrame, NewListHandle(kListKindBS));   // no part 1
    EXPECT_EQ(SetFormatGlobals(9), kListNoItem);
    EXPECT_EQ(theChartID, -1);
    // If the failed load had left 9 as the current id, this second call would take the early way
    // out and report noErr for a chart that has no usable format.
    EXPECT_EQ(SetFormatGlobals(9), kListNoItem) << "loaded again, not taken for current";
    EXPECT_EQ(SetFormatGlobals(10), kListNoItem) << "no chart-list item";

    GeneralRec bad{};
    bad.chartType = 77;   // from a damaged document
    Handle list = NewListHandle(kListKindBS);
    ASSERT_EQ(SetListItem(list, 0, kPartGeneral, &bad, sizeof bad), noErr);
    chart.charts.AddChart(11, DefaultPlotFrame, list);
    EXPECT_EQ(SetFormatGlobals(11), kChartErrBadType);
    EXPECT_EQ(theChartID, -1);

    // The failures above left no chart current, so the calls below really load and reach the
    // missing list. Each handle is put back before the next step, so that only one list is missing
    // at a time.
    Handle gather = chart.book.Book().gatherList;
    chart.book.Book().gatherList = nullptr;
    EXPECT_EQ(SetFormatGlobals(CurrentChart::kId), kChartErrNoGatherList);
    chart.book.Book().gatherList = gather;
    Handle charts = chart.book.Book().chartList;
    chart.book.Book().chartList = nullptr;
    EXPECT_EQ(SetFormatGlobals(CurrentChart::kId), kChartErrNoChartList);
    chart.book.Book().chartList = charts;
    EXPECT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
}

TEST(ChartGlobals, NewChartItemsHaveTheDefaultFrameAndNoLists)
{
    CurrentChart chart;
    ASSERT_EQ(AddChartItem(0, 12), noErr);
    ChartListRec item = ItemOf(chart, 12);
    // The default frame is 64000 wide and high, from 12800 to 76800. SetNewPlotFrame is checked
    // further down against results that start from these numbers.
    EXPECT_EQ(+item.plotFrame.top, 12800);
    EXPECT_EQ(+item.plotFrame.left, 12800);
    EXPECT_EQ(+item.plotFrame.bottom, 76800);
    EXPECT_EQ(+item.plotFrame.right, 76800);
    EXPECT_FALSE(item.formatList);
    EXPECT_FALSE(item.dataTypeList);

    Handle list = InitChList();
    // An empty list is still a real block: the handle must exist although the count is 0.
    ASSERT_TRUE(list);
    EXPECT_EQ(GetListCount(list, 0), 0);
    DisposeHandle(list);
}

TEST(ChartGlobals, SetPlotFrameKeepsThePlotSizeInPartOne)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    const LargeRectRec frame = {1000, 2000, 5000, 9000};
    ASSERT_EQ(SetPlotFrame(&frame), noErr);
    GeneralRec general;
    ASSERT_EQ(GetListItem(theFormatList, 0, kPartGeneral, &general, sizeof general), noErr);
    // The size is bottom less top and right less left: 5000 - 1000 gives 4000 and 9000 - 2000
    // gives 7000. The frame itself goes to the chart-list entry and to theChart, and all three
    // must agree.
    EXPECT_EQ(+general.plotSize.v, 4000);
    EXPECT_EQ(+general.plotSize.h, 7000);
    EXPECT_EQ(+ItemOf(chart, CurrentChart::kId).plotFrame.right, 9000);
    EXPECT_EQ(+theChart.plotFrame.bottom, 5000);
}

TEST(ChartGlobals, SetNewPlotFrameMapsByTheAbsoluteId)
{
    CurrentChart chart;
    // The target is twice as high and half as wide. The default frame's 12800 and 76800 therefore
    // become 25600 and 153600 vertically, and 6400 and 38400 horizontally.
    const LargeRectRec from = {0, 0, 102400, 102400};
    const LargeRectRec to = {0, 0, 204800, 51200};
    ASSERT_EQ(SetNewPlotFrame(-CurrentChart::kId, &from, &to), noErr);
    LargeRectRec frame = ItemOf(chart, CurrentChart::kId).plotFrame;
    EXPECT_EQ(+frame.top, 25600);
    EXPECT_EQ(+frame.left, 6400);
    EXPECT_EQ(+frame.bottom, 153600);
    EXPECT_EQ(+frame.right, 38400);
    EXPECT_EQ(+theChart.plotFrame.bottom, 153600);
    EXPECT_EQ(SetNewPlotFrame(99, &from, &to), kListNoItem);
}

TEST(ChartGlobals, SetLegendFramePlacesTheLegendByItsFractions)
{
    struct Case { double h, v; int32_t width, height; LargeRectRec want; const char* why; };
    // Fractions read from a document can be anything. NaN is expected to give 0, 1e300 the largest
    // 32-bit value, and adding the legend's 5 units to that must stay there instead of wrapping to
    // a negative edge.
    const double nan = std::nan("");
    const Case cases[] = {
        {0.5, 0.25, 3000, 1000, {2500, 10000, 3500, 13000}, "fractions of the plot frame"},
        {1.25, 0.25, 256, 256, {2500, 25000, 2756, 25256}, "the default fractions lie outside the frame"},
        {nan, 1e300, 2147483647, 5, {2147483647, 0, 2147483647, 2147483647}, "damaged fields stay in range"},
    };
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    // The frame is 20000 wide and 10000 high. In the first case 0.5 gives left 10000 and 0.25
    // gives top 2500, and adding width 3000 and height 1000 gives right 13000 and bottom 3500.
    theChart.plotFrame = {0, 0, 10000, 20000};
    for (const Case& c : cases) {
        theGeneral.legendH.value = c.h;
        theGeneral.legendV.value = c.v;
        theGeneral.legendWidth = c.width;
        theGeneral.legendHeight = c.height;
        ASSERT_EQ(SetLegendFrame(), noErr) << c.why;
        // The frame is read back from the format list, because setting it only in theGeneral would
        // be lost at the next load.
        GeneralRec stored;
        ASSERT_EQ(GetListItem(theFormatList, 0, kPartGeneral, &stored, sizeof stored), noErr);
        EXPECT_EQ(+stored.legendFrame.top, +c.want.top) << c.why;
        EXPECT_EQ(+stored.legendFrame.left, +c.want.left) << c.why;
        EXPECT_EQ(+stored.legendFrame.bottom, +c.want.bottom) << c.why;
        EXPECT_EQ(+stored.legendFrame.right, +c.want.right) << c.why;
    }
}

TEST(ChartGlobals, SpecialColoursFollowThePreferences)
{
    CurrentChart chart;
    ASSERT_EQ(SetFormatGlobals(CurrentChart::kId), noErr);
    {
        // The first preferences live only inside this block, so they are gone before the second
        // set is made.
        test_support::PrefsFixture prefs(0x800);
        ASSERT_EQ(SetUsesSpecialColors(), noErr);
        GeneralRec stored;
        ASSERT_EQ(GetFormat(kPartGeneral, 0, 0, &stored, sizeof stored), noErr);
        EXPECT_TRUE(stored.flags & kGeneralFlagSpecialColors);
    }
    test_support::PrefsFixture plain(0);
    // The flag is still set from the block above, so this call has to clear it and not merely
    // leave it alone.
    ASSERT_EQ(SetUsesSpecialColors(), noErr);
    EXPECT_FALSE(theGeneral.flags & kGeneralFlagSpecialColors);
}

}  // namespace
