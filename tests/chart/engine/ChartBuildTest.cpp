// ChartBuildTest.cpp - whole chart builds: MakeNewChart and MakeOldChart over a data sheet into a new element
// table, the state a build leaves, the overlay pass, and the failures that end a build.
#include "chart/engine/ChartBuild.h"

#include "chart/derived/Slick.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "chart/types2d/Overlay.h"
#include "core/ListErrors.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/support/ElementDump.h"

#include <gtest/gtest.h>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;

AxisRec StoredAxis(int16_t axis)
{
    AxisRec record{};
    EXPECT_LE(GetFormat(int16_t(-kPartAxis), axis, 0, &record, sizeof record), 0) << "axis " << axis;
    return record;
}

bool SlickFreed()
{
    SlickRec slick{};
    GetSlick(&slick);
    return !slick.form && !slick.cells;
}

uint16_t GatherState(int16_t chartId)
{
    GatherHeaderRec header{};
    const int32_t entry = GetItemOffset(GetGatherList(), 0, int16_t(-chartId));
    EXPECT_EQ(GetListItem(GetGatherList(), entry, kGatherHeader, &header, sizeof header), noErr);
    return header.state;
}

TEST(ChartBuild, ANewColumnChartIsScaledMappedAndLeavesNoBuildState)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(2, {{3.2}, {5.5}, {9.7}}), noErr);
    EXPECT_EQ(theChartID, BuiltChart::kId);
    EXPECT_EQ(theChartType, 2);

    // 3.2..9.7 scales to 0..10 by 1; the value axis runs up the frame from 76800 to 12800.
    const AxisRec value = StoredAxis(1);
    EXPECT_EQ(value.alpha.value, 0);
    EXPECT_EQ(value.omega.value, 10);
    EXPECT_EQ(value.majorStep.value, 1);
    for (int k = 0; k <= 10; ++k) {
        int32_t v;
        UserToLarge(k, &v, &value);
        EXPECT_EQ(v, 76800 - 6400 * k);
    }
    // The category axis crosses the value axis at its start: axis 3 lies on the frame's bottom.
    EXPECT_EQ(value.breakStart.value, 0);
    const AxisRec category = StoredAxis(3);
    EXPECT_EQ(category.omega.value, 3);
    int32_t h;
    UserToLarge(0, &h, &category);
    EXPECT_EQ(h, 12800);
    UserToLarge(3, &h, &category);
    EXPECT_EQ(h, 76800);

    EXPECT_FALSE(theTickList) << "the tick list lives for one build";
    EXPECT_TRUE(SlickFreed()) << "so does the slick";
    EXPECT_EQ(GatherState(BuiltChart::kId) & kGatherStateDirty, 0) << "the data was read";
}

TEST(ChartBuild, ARebuildGivesTheSameElements)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(2, {{3.2}, {5.5}, {9.7}}), noErr);
    const std::string first = test_support::DumpElements(chart.table);
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_EQ(test_support::DumpElements(chart.table), first);
}

TEST(ChartBuild, BuildingAChartLeavesTheListsOfTheChartBeforeIt)
{
    // The data-type list replaced by a build is the built chart's own, never the one of the chart that was
    // current before.
    BuiltChart chart;
    ASSERT_EQ(chart.Build(2, {{1, 2}, {3, 4}}), noErr);
    ChartListRec first{};
    ASSERT_EQ(GetListItem(GetChartList(), 0, BuiltChart::kId, &first, sizeof first), noErr);
    ASSERT_TRUE(IsValidHdl(first.dataTypeList));

    constexpr int16_t kOther = 6;
    chart.charts.AddDataChart(kOther, 2, kGeneralFlagPlotBack, 2, 2);
    ChartListRec other{};
    ASSERT_EQ(GetListItem(GetChartList(), 0, kOther, &other, sizeof other), noErr);
    ASSERT_EQ(chart.Rebuild(kOther), noErr);
    EXPECT_TRUE(IsValidHdl(first.dataTypeList));
    ChartListRec after{};
    ASSERT_EQ(GetListItem(GetChartList(), 0, BuiltChart::kId, &after, sizeof after), noErr);
    EXPECT_EQ(after.dataTypeList, first.dataTypeList);
}

TEST(ChartBuild, AnOverlayBuildsASecondPassAndRestoresTheBaseChart)
{
    // Four series: a line overlay draws the last one over the columns of the first three.
    BuiltChart chart;
    chart.Prepare(2, {{1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 6}});
    const GeneralRec base = theGeneral;
    const OverlayInfoRec overlay{0, 3, 0};
    ASSERT_LE(SetFormat(kPartOverlayInfo, 0, 0, &overlay, sizeof overlay), 0);
    ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
    EXPECT_EQ(AmIAnOverlay(), 0);
    EXPECT_EQ(theChartType, 2);
    EXPECT_EQ(theGeneral.chartType, base.chartType);
    EXPECT_EQ(theGeneral.flags, base.flags);
    GeneralRec overlayGeneral{};
    ASSERT_EQ(GetFormat(kPartOverlayGeneral, 0, 0, &overlayGeneral, sizeof overlayGeneral), noErr);
    EXPECT_EQ(overlayGeneral.chartType, 3) << "the overlay pass had its own general record";
}

TEST(ChartBuild, FailuresEndTheBuildAndFreeItsState)
{
    // Part 1 names no chart type: nothing indexes the type tables with it.
    for (int16_t type : {0, 77, -3}) {
        BuiltChart chart;
        chart.Prepare(2, {{1.0}, {2.0}});
        GeneralRec general = theGeneral;
        general.chartType = type;
        ASSERT_EQ(SetListItem(chart.record.formatList, 0, 1, &general, sizeof general), noErr);
        EXPECT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), kChartErrBadType)
            << type;
        ChartListRec item{};
        EXPECT_EQ(GetListItem(GetChartList(), 0, BuiltChart::kId, &item, sizeof item), kListNoItem)
            << "a new chart that cannot be built is removed with its lists";
        EXPECT_FALSE(theTickList);
        EXPECT_TRUE(SlickFreed());
    }
    {
        // An area chart needs two categories: the counting step fails after the slick was made.
        BuiltChart chart;
        chart.Prepare(2, {{1.0}});
        GeneralRec general = theGeneral;
        general.chartType = 4;
        ASSERT_EQ(SetListItem(chart.record.formatList, 0, 1, &general, sizeof general), noErr);
        EXPECT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table),
                  kChartErrTooFewCategories);
        EXPECT_TRUE(SlickFreed());
        EXPECT_EQ(chart.Elements().size(), 0u);
    }
    {
        BuiltChart chart;
        chart.Prepare(2, {{1.0}, {2.0}});
        Handle gather = chart.book.Book().gatherList;
        chart.book.Book().gatherList = Handle{};
        EXPECT_EQ(MakeChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table, 0), kChartErrNoGatherList);
        chart.book.Book().gatherList = gather;
        Handle charts = chart.book.Book().chartList;
        chart.book.Book().chartList = Handle{};
        EXPECT_EQ(MakeOldChart(BuiltChart::kId, DocWindow{}, &chart.table), kChartErrNoChartList);
        EXPECT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), kChartErrNoChartList);
        chart.book.Book().chartList = charts;
        EXPECT_EQ(MakeOldChart(99, DocWindow{}, &chart.table), kListNoItem) << "no such chart";
    }
}

TEST(ChartBuild, ATypeWithoutScriptOrBuilderAddsNothing)
{
    BuiltChart chart;
    chart.Prepare(2, {{1.0}, {2.0}});
    GeneralRec general = theGeneral;
    general.chartType = 13;
    ASSERT_EQ(SetListItem(chart.record.formatList, 0, 1, &general, sizeof general), noErr);
    EXPECT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
    EXPECT_EQ(chart.Elements().size(), 0u);
}

}  // namespace
