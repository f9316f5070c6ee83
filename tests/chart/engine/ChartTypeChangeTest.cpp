// ChartTypeChangeTest.cpp - turning a chart into another type: switched axes, rewritten flags, the records
// that depend on the type; and a failed change that leaves the chart as it was.
#include "chart/engine/ChartTypeChange.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/types2d/Overlay.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace {

using test_support::ChartFixture;
using test_support::NotebookFixture;
using test_support::WindowFixture;

constexpr uint32_t kValueForm = 0x3C04;        // value axis, scaled automatically
constexpr uint32_t kCategoryForm = 0x40040;    // category axis, on-ticks choice fixed

// A chart of 4 series x 3 categories whose format list holds the records a test stores.
struct TypeChart {
    static constexpr int16_t kId = 5;

    TypeChart(int16_t type, uint32_t flags = 0)
    {
        charts.SetSeriesSheet({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
        charts.AddDataChart(kId, type, flags, 4, 3);
    }

    void StoreAxis(int16_t axis, uint32_t flags, double alpha = 0, double omega = 10)
    {
        AxisRec record{};
        record.flags = flags;
        record.alpha.value = alpha;
        record.omega.value = omega;
        record.axisOn = 1;
        record.axisNumber = axis;
        charts.StorePart(kId, -kPartAxis, axis, &record, sizeof record);
    }
    template <typename Record>
    void Store(int16_t part, int16_t series, const Record& record)
    {
        charts.StorePart(kId, part, series, &record, sizeof record);
    }

    ChartListRec Item() const
    {
        ChartListRec item{};
        EXPECT_EQ(GetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        return item;
    }
    // A stored record of the chart's current format list; false when it is not stored.
    template <typename Record>
    bool Read(int16_t part, int16_t series, Record* out) const
    {
        Handle list = Item().formatList;
        int32_t sub = part > 0 ? 0 : GetItemOffset(list, 0, part);
        if (part < 0 && sub == 0)
            return false;
        return GetListItem(list, sub, part > 0 ? part : series, out, sizeof *out) == noErr;
    }
    AxisRec Axis(int16_t axis) const
    {
        AxisRec record{};
        EXPECT_TRUE(Read(-kPartAxis, axis, &record)) << axis;
        return record;
    }
    GeneralRec General() const
    {
        GeneralRec record{};
        EXPECT_TRUE(Read(kPartGeneral, 0, &record));
        return record;
    }

    WindowFixture window;
    NotebookFixture book{window};
    ChartFixture charts{book};
};

TEST(ChartTypeChange, WhenAxesAreSwitched)
{
    struct Case {
        int16_t current;
        uint32_t flags;
        int16_t next;
        int16_t switched;
    } cases[] = {
        {kChartTypeColumn, 0, kChartTypeBar, 1},
        {kChartTypeBar, 0, kChartTypeColumn, 1},
        {kChartTypeBar, 0, kChartTypeLine, 1},
        {kChartTypeLine, 0, kChartTypeBar, 1},
        {kChartTypeLine, kGeneralFlagAxesSwitched, kChartTypeBar, 0},
        {kChartTypeLine, kGeneralFlagAxesSwitched, kChartTypeColumn, 1},
        {kChartTypeLine, 0, kChartTypeColumn, 0},
        {kChartTypeStep, kGeneralFlagAxesSwitched, kChartTypeArea, 1},
        {kChartTypeColumn, 0, kChartTypeStackedColumn, 0},
        {kChartTypeBar, 0, kChartTypeStackedBar, 0},
        {kChartTypeBar, 0, kChartTypeColumnSegmentation, 1},   // 63 is a vertical target
        {kChartTypeColumn, 0, kChartTypePie, 0},
        {kChartTypeScatter, kGeneralFlagAxesSwitched, kChartTypeColumn, 0},
    };
    for (const Case& c : cases) {
        theChartType = c.current;
        theGeneral.flags = c.flags;
        EXPECT_EQ(DoAxesNeedSwitching(c.next), c.switched) << c.current << " -> " << c.next;
    }
}

TEST(ChartTypeChange, ColumnToBarSwitchesTheAxes)
{
    TypeChart chart(kChartTypeColumn, kGeneralFlagErrorBars);
    chart.StoreAxis(1, kValueForm);
    chart.StoreAxis(3, kAxisFlagOnTicks | 0x40);
    GridTickRec valueGrid{};
    valueGrid.style = 0x8;
    valueGrid.shown = 1;
    chart.Store(-kPartGridTick3, 1, valueGrid);
    ErrorBarValueRec bar{};
    bar.kind = 2;
    chart.Store(-kPartErrorBarInfo, 2, bar);
    const Handle before = chart.Item().formatList;

    ASSERT_EQ(ChangeChartType(TypeChart::kId, kChartTypeBar), 0);

    EXPECT_NE(Handle(chart.Item().formatList), before) << "the chart took the changed copy";
    EXPECT_EQ(+chart.General().chartType, kChartTypeBar);
    EXPECT_EQ(theChartType, kChartTypeBar);
    const uint32_t flags = chart.General().flags;
    EXPECT_TRUE(flags & kGeneralFlagNoSymbols);
    EXPECT_TRUE(flags & kGeneralFlagReverseLegend);
    EXPECT_FALSE(flags & kGeneralFlagErrorBars);
    ASSERT_TRUE(chart.Read(-kPartErrorBarInfo, 2, &bar));
    EXPECT_EQ(+bar.kind, 0) << "error bars no longer apply to bars";

    const AxisRec value = chart.Axis(3);
    EXPECT_EQ(value.flags & kValueForm, kValueForm) << std::hex << value.flags;
    EXPECT_EQ(+value.axisNumber, 1) << "axis 1's record moved to axis 3";
    const AxisRec category = chart.Axis(1);
    EXPECT_FALSE(category.flags & kAxisFlagValue);
    EXPECT_FALSE(category.flags & kAxisFlagOnTicks);
    EXPECT_TRUE(category.flags & kAxisFlagOnTicksFixed);
    GridTickRec moved{};
    EXPECT_TRUE(chart.Read(-kPartGridTick3, 3, &moved));
    EXPECT_EQ(+moved.style, 0x8u);
    BarPlacementRec placement{};
    EXPECT_TRUE(chart.Read(kPartBarPlacement72, 0, &placement)) << "bar placement made anew";
}

TEST(ChartTypeChange, LineWithSwitchedAxesToColumnSwitchesBack)
{
    TypeChart chart(kChartTypeLine, kGeneralFlagAxesSwitched | kGeneralFlagLines);
    chart.StoreAxis(1, 0x40);            // category, drawn vertically
    chart.StoreAxis(3, kValueForm);      // value, drawn horizontally

    ASSERT_EQ(ChangeChartType(TypeChart::kId, kChartTypeColumn), 0);
    EXPECT_EQ(+chart.Axis(1).axisNumber, 3);
    EXPECT_EQ(chart.Axis(1).flags & kValueForm, kValueForm);
    const AxisRec category = chart.Axis(3);
    EXPECT_EQ(+category.axisNumber, 1);
    EXPECT_TRUE(category.flags & kAxisFlagOnTicksFixed);
    EXPECT_FALSE(chart.General().flags & kGeneralFlagLines);
}

TEST(ChartTypeChange, AxisThatBecomesAValueAxisScalesItself)
{
    // A line without switched axes to a scatter chart: axis 3 turns into a value axis.
    TypeChart chart(kChartTypeLine);
    chart.StoreAxis(1, kValueForm);
    AxisRec category{};
    category.flags = 0x40;
    category.axisOn = 1;
    category.labelInterval = 0;
    chart.Store(-kPartAxis, 3, category);
    ASSERT_EQ(ChangeChartType(TypeChart::kId, kChartTypeScatter), 0);
    EXPECT_EQ(chart.Axis(3).flags & kValueForm, kValueForm);

    // Back to a column chart: axis 3 stops being one and labels every category.
    ASSERT_EQ(ChangeChartType(TypeChart::kId, kChartTypeColumn), 0);
    const AxisRec back = chart.Axis(3);
    EXPECT_EQ(back.flags & (kValueForm & ~0x4u), 0u);
    EXPECT_FALSE(back.flags & kAxisFlagValue);
    EXPECT_EQ(+back.labelInterval, 1);
}

TEST(ChartTypeChange, StackedColumnDropsTheLogScaleAndTheOverlay)
{
    TypeChart chart(kChartTypeColumn);
    chart.StoreAxis(1, kAxisFlagValue | kAxisFlagLog | kAxisFlagAutoOmega, 2, 3);
    chart.StoreAxis(3, kCategoryForm);
    OverlayInfoRec overlay{};
    overlay.overlayType = kChartTypeLine;
    overlay.firstOverlaySeries = 4;
    chart.Store(kPartOverlayInfo, 0, overlay);

    ASSERT_EQ(ChangeChartType(TypeChart::kId, kChartTypeStackedColumn), 0);
    const AxisRec value = chart.Axis(1);
    EXPECT_FALSE(value.flags & kAxisFlagLog);
    EXPECT_DOUBLE_EQ(+value.alpha.value, 100);
    EXPECT_DOUBLE_EQ(+value.omega.value, 3) << "an automatic end is left to the scaling";
    EXPECT_TRUE(value.flags & kAxisFlagAutoMajor);
    EXPECT_TRUE(chart.General().flags & kGeneralFlagStacked);
    EXPECT_FALSE(chart.Read(kPartOverlayInfo, 0, &overlay)) << "a changed chart has no overlay";
}

TEST(ChartTypeChange, PiesGetASquareFrameAndStackedPiesNoExplodedSlices)
{
    TypeChart chart(kChartTypeColumn);
    chart.StoreAxis(1, kValueForm);
    chart.StoreAxis(3, kCategoryForm);
    ChartListRec item = chart.Item();
    item.plotFrame = {1000, 2000, 9000, 5000};
    ASSERT_EQ(SetListItem(chart.book.Book().chartList, 0, TypeChart::kId, &item, sizeof item), noErr);

    ASSERT_EQ(ChangeChartType(TypeChart::kId, kChartTypePie), 0);
    EXPECT_EQ(+chart.Item().plotFrame.bottom, 4000);
    EXPECT_EQ(+chart.General().plotSize.v, 3000);

    for (int16_t category = 1; category <= 3; ++category) {
        PieTopFaceRec face{};
        face.field32 = 7;
        face.explode = 500 * category;
        chart.Store(-kPartPieTopFace33, category, face);
    }
    ASSERT_EQ(ChangeChartType(TypeChart::kId, kChartTypeStackedPie), 0);
    for (int16_t category = 1; category <= 3; ++category) {
        PieTopFaceRec face{};
        ASSERT_TRUE(chart.Read(-kPartPieTopFace33, category, &face));
        EXPECT_EQ(+face.explode, 0) << category;
        EXPECT_EQ(+face.field32, 0);
    }
}

// The code of the last entry of a script whose code has the absolute value of code; 0 when none.
int32_t LastEntry(Handle script, int32_t code)
{
    for (int32_t i = ScriptEntryCount(script) - 1; i >= 0; --i) {
        const int32_t op = GetScriptEntry(script, i).op;
        if (op == code || op == -code)
            return op;
    }
    return 0;
}

TEST(ChartTypeChange, FlagsAndTheOldTypesScriptFollowTheNewType)
{
    {
        TypeChart chart(kChartTypeLine, kGeneralFlagErrorBars | kGeneralFlagLines);
        chart.StoreAxis(1, kValueForm);
        chart.StoreAxis(3, 0x40);
        ASSERT_EQ(ChangeChartType(TypeChart::kId, kChartTypeScatterLine), 0);
        const uint32_t flags = chart.General().flags;
        EXPECT_TRUE(flags & kGeneralFlagErrorBars) << "kept for scatter lines";
        EXPECT_TRUE(flags & kGeneralFlagNoSymbols);
        EXPECT_TRUE(flags & kGeneralFlagSortX);
        EXPECT_TRUE(flags & kGeneralFlagHasX);

        // The line script, stored in the chart's list, now draws error bars and lines and no symbols.
        Handle script = GetChartScriptHandle(kChartTypeLine, 0, 0);
        ASSERT_TRUE(script);
        EXPECT_EQ(LastEntry(script, kScriptOpErrorBars), kScriptOpErrorBars);
        EXPECT_EQ(LastEntry(script, kScriptOpLines), kScriptOpLines);
        EXPECT_EQ(LastEntry(script, kScriptOpSymbols), -kScriptOpSymbols);
        DisposeHandle(script);
    }

    // Column to line: symbols shown and lines drawn.
    TypeChart column(kChartTypeColumn, kGeneralFlagNoSymbols);
    column.StoreAxis(1, kValueForm);
    column.StoreAxis(3, kCategoryForm);
    ASSERT_EQ(ChangeChartType(TypeChart::kId, kChartTypeLine), 0);
    EXPECT_FALSE(column.General().flags & kGeneralFlagNoSymbols);
    EXPECT_TRUE(column.General().flags & kGeneralFlagLines);
}

TEST(ChartTypeChange, AFailedChangeLeavesTheChartAsItWas)
{
    // No axis 3, and a new type without an axis default: making axis 3 fails half way through.
    TypeChart chart(kChartTypeColumn);
    chart.StoreAxis(1, kValueForm);
    ASSERT_EQ(SetFormatGlobals(TypeChart::kId), noErr);   // loading stores the overlay record once
    const ChartListRec before = chart.Item();
    const Size size = GetHandleSize(before.formatList);

    EXPECT_EQ(ChangeChartType(TypeChart::kId, kChartTypeBullet), kChartErrNoDefault);
    const ChartListRec after = chart.Item();
    EXPECT_EQ(Handle(after.formatList), Handle(before.formatList));
    EXPECT_EQ(GetHandleSize(after.formatList), size);
    EXPECT_EQ(+chart.General().chartType, kChartTypeColumn);
    EXPECT_EQ(theChartType, kChartTypeColumn);
    EXPECT_EQ(theFormatList, Handle(before.formatList));

    EXPECT_EQ(ChangeChartType(TypeChart::kId, 77), kChartErrBadType);
    EXPECT_EQ(ChangeChartType(TypeChart::kId, 0), kChartErrBadType);
}

TEST(ChartTypeChange, SwitchAxesExchangesTheAxesInPlace)
{
    TypeChart chart(kChartTypeLine);
    chart.StoreAxis(1, kValueForm);
    chart.StoreAxis(2, kValueForm);
    chart.StoreAxis(3, 0x40);
    OverlayInfoRec overlay{};
    overlay.flags = kOverlayAddAxis2;
    overlay.overlayType = kChartTypeLine;
    overlay.firstOverlaySeries = 4;
    chart.Store(kPartOverlayInfo, 0, overlay);
    ASSERT_EQ(SetFormatGlobals(TypeChart::kId), noErr);
    const Handle list = theFormatList;

    ASSERT_EQ(SwitchAxes(), 0);
    EXPECT_EQ(Handle(chart.Item().formatList), list);
    EXPECT_EQ(+chart.Axis(1).axisNumber, 3);
    EXPECT_EQ(+chart.Axis(3).axisNumber, 1);
    EXPECT_EQ(+chart.Axis(4).axisNumber, 2);
    ASSERT_TRUE(chart.Read(kPartOverlayInfo, 0, &overlay));
    EXPECT_EQ(overlay.flags & (kOverlayAddAxis2 | kOverlayAddAxis4), uint32_t(kOverlayAddAxis4));
}

}  // namespace
