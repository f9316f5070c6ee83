// ChartBuildTest.cpp - whole chart builds: MakeNewChart and MakeOldChart over a data sheet into a new element
// table, the state a build leaves, the overlay pass, and the failures that end a build.
#include "chart/engine/ChartBuild.h"

#include "chart/derived/Slick.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "chart/types2d/Overlay.h"
#include "core/ListErrors.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/support/ElementDump.h"

#include <gtest/gtest.h>

#include <cstring>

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
    EXPECT_EQ(+value.alpha.value, 0);
    EXPECT_EQ(+value.omega.value, 10);
    EXPECT_EQ(+value.majorStep.value, 1);
    for (int k = 0; k <= 10; ++k) {
        int32_t v;
        UserToLarge(k, &v, &value);
        EXPECT_EQ(v, 76800 - 6400 * k);
    }
    // The category axis crosses the value axis at its start: axis 3 lies on the frame's bottom.
    EXPECT_EQ(+value.breakStart.value, 0);
    const AxisRec category = StoredAxis(3);
    EXPECT_EQ(+category.omega.value, 3);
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
    // Four series: a line overlay draws the last one over the columns of the first three. The overlay pass
    // runs its own script, here one that builds the back, which only a general record with
    // kGeneralFlagPlotBack asks for: a second back shows a second pass on the overlay's general record.
    struct Case { uint32_t overlayFlags; uint32_t overlayGeneralFlags; size_t backs; };
    const Case cases[] = {
        {0, kGeneralFlagLines | kGeneralFlagPlotBack, 2},
        {0, kGeneralFlagLines, 1},
        {kOverlaySinglePass, kGeneralFlagLines | kGeneralFlagPlotBack, 1},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        chart.Prepare(2, {{1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 6}});
        const GeneralRec base = theGeneral;
        const OverlayInfoRec overlay{c.overlayFlags, 3, 0};
        ASSERT_LE(SetFormat(kPartOverlayInfo, 0, 0, &overlay, sizeof overlay), 0);
        GeneralRec overlayGeneral = base;
        overlayGeneral.chartType = 3;
        overlayGeneral.flags = c.overlayGeneralFlags;
        ASSERT_LE(SetFormat(kPartOverlayGeneral, 0, 0, &overlayGeneral, sizeof overlayGeneral), 0);
        const int32_t script[6] = {1, kScriptOpBack, 0, 0, 0, 0};
        Handle overlayScript = NewHandle(sizeof script);
        std::memcpy(*overlayScript, script, sizeof script);
        ASSERT_EQ(SetChartScriptHandle(overlayScript, 3, 1), noErr);
        DisposeHandle(overlayScript);

        ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
        size_t backs = 0;
        for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartBackPlane2)))
            backs += e.type == kDrawingTypeRect;
        EXPECT_EQ(backs, c.backs) << std::hex << c.overlayFlags << " " << c.overlayGeneralFlags;
        EXPECT_EQ(IsThereAnOverlay(), 3);
        EXPECT_EQ(AmIAnOverlay(), 0);
        EXPECT_EQ(theChartType, 2);
        EXPECT_EQ(theGeneral.chartType, base.chartType);
        EXPECT_EQ(+theGeneral.flags, +base.flags);
    }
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


namespace {

using test_support::BuiltChart;

TEST(ChartBuildGolden, TheColumnChartsBackGridsTicksAndAxes)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(2, {{3.2}, {5.5}, {9.7}}), noErr);

    // The back and its outline, part -73 on series 5.
    const std::vector<ElementRec> back = chart.ElementsOf(int16_t(-kPartBackPlane2));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].type, kDrawingTypeRect);
    EXPECT_EQ(back[0].series, 5);
    EXPECT_EQ(back[1].series, 5);
    // Axis 1's major grid: 11 segments, one at v = 76800 - 6400k for k = 0..10, across the frame.
    std::vector<LargePointRec> grid;
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartGridTick3)))
        if (e.series == 1)
            grid = chart.Points(e);
    ASSERT_EQ(grid.size(), 22u);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(grid[2 * k].v, 76800 - 6400 * k);
        EXPECT_EQ(grid[2 * k + 1].v, 76800 - 6400 * k);
        EXPECT_EQ(grid[2 * k].h, 12800);
        EXPECT_EQ(grid[2 * k + 1].h, 76800);
    }
    EXPECT_FALSE(chart.ElementsOf(-5).empty()) << "major ticks";
    // Axis 1 runs up the frame's left edge, axis 3 along its bottom.
    const std::vector<ElementRec> axes = chart.ElementsOf(int16_t(-kPartAxis));
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0].series, 1);
    EXPECT_EQ(axes[0].defRect.top, 76800);
    EXPECT_EQ(axes[0].defRect.bottom, 12800);
    EXPECT_EQ(axes[0].defRect.left, 12800);
    EXPECT_EQ(axes[0].defRect.right, 12800);
    EXPECT_EQ(axes[1].series, 3);
    EXPECT_EQ(axes[1].defRect.top, 76800);
    EXPECT_EQ(axes[1].defRect.bottom, 76800);

    test_support::ExpectMatchesGolden(test_support::DumpElements(chart.table), "column");
}

TEST(ChartBuildGolden, LineAndBarCharts)
{
    struct Case { int16_t type; const char* golden; };
    for (const Case& c : {Case{3, "line"}, Case{1, "bar"}}) {
        BuiltChart chart;
        ASSERT_EQ(chart.Build(c.type, {{3.2, -1.5}, {5.5, 2.25}, {9.7, 4}, {SheetCell(), 6.5}}), noErr) << c.golden;
        test_support::ExpectMatchesGolden(test_support::DumpElements(chart.table), c.golden);
    }
}

}  // namespace
