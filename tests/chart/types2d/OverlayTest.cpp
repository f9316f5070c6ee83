// OverlayTest.cpp - the overlay state of real charts: series ranges, the two passes, bar positions, the
// added axes and the first-pass ranges.
#include "chart/types2d/Overlay.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using test_support::SheetCell;

// Each test builds a chart from its type numbers, flags and series split, runs the first pass,
// then reads the overlay state from globals such as sOv and theGeneral. Those globals take no
// chart argument, so expectations describe the chart that last went through RunPass1. That is why
// a test can build a second chart on its own local fixtures while the members below still exist.
class Overlay : public ::testing::Test {
protected:
    static constexpr int16_t kChart = 9;

    // A chart of |series| series (series s holds s x 10 in both categories) with an overlay of overlayType.
    OSErr Chart(int16_t baseType, uint32_t baseFlags, int16_t series, int16_t overlayType, uint32_t overlayFlags,
                int16_t firstOverlay = 0)
    {
        // Two rows, one per category, with one cell per series. With series = 4, both rows hold
        // 10, 20, 30, 40, so a value range shows directly which series it was taken from.
        std::vector<std::vector<SheetCell>> values(2);
        for (auto& row : values)
            for (int16_t s = 1; s <= series; ++s)
                row.push_back(SheetCell(s * 10.0));
        charts.SetSeriesSheet(values);
        charts.AddDataChart(kChart, baseType, baseFlags, series, 2);
        OverlayInfoRec info{overlayFlags, overlayType, firstOverlay};
        // The overlay record has to be stored before RunPass1, since the pass reads it to split
        // the series. The firstOverlay default of 0 suits charts that set kOverlayAutoFirst.
        charts.StorePart(kChart, kPartOverlayInfo, 0, &info, sizeof info);
        return charts.RunPass1(kChart);
    }

    // Declaration order matters: book is built from window and charts from book. Members are
    // constructed top to bottom and destroyed in reverse, so each one outlives its user.
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
};

TEST_F(Overlay, AutomaticFirstSeriesTakesTheLastHalf)
{
    ASSERT_EQ(Chart(2, 0x8, 4, 3, kOverlayAutoFirst), 0);
    // The result is not a plain 0 or 1: it is 3 here, but 1 for the floating chart tested further
    // down. Only zero against nonzero is common to both.
    EXPECT_EQ(IsThereAnOverlay(), 3);
    EXPECT_EQ(sOv.overlayFirst, 3);
    EXPECT_EQ(sOv.overlayLast, 4);
    EXPECT_EQ(sOv.baseLast, 2);
    EXPECT_EQ(sOv.baseCount, 2);
    EXPECT_EQ(sOv.overlayCount, 2);
    OverlayInfoRec stored{};
    ASSERT_EQ(GetFormat(kPartOverlayInfo, 0, 0, &stored, sizeof stored), 0);
    EXPECT_EQ(stored.firstOverlaySeries, 3) << "part 108 is stored back";

    test_support::WindowFixture w;
    test_support::NotebookFixture b(w);
    test_support::ChartFixture c(b);
    // An odd count leaves the extra series with the base: of five, 1 to 3 stay and 4 to 5 become
    // the overlay. The stored first series of 1 is ignored because the automatic flag is set.
    c.SetSeriesSheet({{1.0, 2.0, 3.0, 4.0, 5.0}});
    c.AddDataChart(kChart, 2, 0x8, 5, 1);
    OverlayInfoRec info{kOverlayAutoFirst, 3, 1};
    c.StorePart(kChart, kPartOverlayInfo, 0, &info, sizeof info);
    ASSERT_EQ(c.RunPass1(kChart), 0);
    EXPECT_EQ(sOv.overlayFirst, 4);
    EXPECT_EQ(sOv.overlayLast, 5);
    EXPECT_EQ(sOv.baseLast, 3);
}

TEST_F(Overlay, SameTypeOverlayKeepsAllPositions)
{
    // The split at series 3 still applies, so baseLast is 2, but both counts stay at 4. Base and
    // overlay bars of one type therefore share four positions per category instead of two.
    ASSERT_EQ(Chart(2, 0x8, 4, 2, 0, 3), 0);
    EXPECT_EQ(sOv.baseCount, 4);
    EXPECT_EQ(sOv.overlayCount, 4);
    EXPECT_EQ(sOv.baseLast, 2);
    EXPECT_EQ(GetBoxSeries(), 4);
}

TEST_F(Overlay, BarPositionsPerCategory)
{
    struct Case {
        int16_t base;
        uint32_t baseFlags;
        int16_t overlay;
        int16_t positions;
    };
    const Case cases[] = {
        {18, 0x2700009, 18, 2},       // stacked column on stacked column
        {2, 0x8, 18, 3},              // column + stacked column: base count (2) + 1
        {18, 0x2700009, 2, 3},        // the reverse: overlay count (2) + 1
        {2, 0x8, 3, 2},               // column + line: the base's bars
        {3, 0x1008, 2, 2},            // line + column: the overlay's bars
        {3, 0x1008, 4, 0},            // no bars at all
    };
    for (const Case& c : cases) {
        test_support::WindowFixture w;
        test_support::NotebookFixture b(w);
        test_support::ChartFixture f(b);
        f.SetSeriesSheet({{1.0, 2.0, 3.0, 4.0}, {1.0, 2.0, 3.0, 4.0}});
        f.AddDataChart(kChart, c.base, c.baseFlags, 4, 2);
        // A first overlay series of 3 out of four gives each side two series, so both counts in
        // the table's sums are 2.
        OverlayInfoRec info{0, c.overlay, 3};
        f.StorePart(kChart, kPartOverlayInfo, 0, &info, sizeof info);
        ASSERT_EQ(f.RunPass1(kChart), 0);
        EXPECT_EQ(GetBoxSeries(), c.positions) << c.base << " + " << c.overlay;
    }
}

TEST_F(Overlay, NoOverlayAndFloatingOverlaysJustPastTheEnd)
{
    // Overlay type 0 means no overlay, even though a first overlay series of 2 is stored. All
    // three series stay with the base.
    ASSERT_EQ(Chart(2, 0x8, 3, 0, 0, 2), 0);
    EXPECT_EQ(IsThereAnOverlay(), 0);
    EXPECT_EQ(GetBoxSeries(), 3);
    EXPECT_EQ(GetFirstSeries(), 1);
    EXPECT_EQ(GetLastSeries(), 3);

    test_support::WindowFixture w;
    test_support::NotebookFixture b(w);
    test_support::ChartFixture c(b);
    c.SetSeriesSheet({{1.0, 2.0}});
    c.AddDataChart(kChart, 70, 0x8, 2, 1);
    // The chart has two series, so a first overlay series of 3 lies exactly one past the end.
    OverlayInfoRec info{0, 3, 3};
    c.StorePart(kChart, kPartOverlayInfo, 0, &info, sizeof info);
    ASSERT_EQ(c.RunPass1(kChart), 0);
    EXPECT_EQ(IsThereAnOverlay(), 1) << "a floating chart's overlay past the last series still counts";
}

TEST_F(Overlay, OverlayTypesFromDocumentsOutsideTheTypeRangeAreNone)
{
    // Type 77 is treated like type 0: the stored split at 3 is dropped and the base keeps all four
    // series.
    ASSERT_EQ(Chart(2, 0x8, 4, 77, 0, 3), 0);
    EXPECT_EQ(IsThereAnOverlay(), 0);
    EXPECT_EQ(sOv.baseLast, 4);
}

TEST_F(Overlay, LineOverlayOnBarsIsDrawnWithSwitchedAxes)
{
    ASSERT_EQ(Chart(1, 0x400008, 4, 3, 0, 3), 0);
    // Taken after the first pass and before the switch, so it can prove that SwitchOutOverlay
    // restores the base's flags exactly.
    const uint32_t baseFlags = theGeneral.flags;
    ASSERT_EQ(SwitchInOverlay(), 0);
    EXPECT_EQ(AmIAnOverlay(), 1);
    EXPECT_EQ(theChartType, 3);
    EXPECT_TRUE(theGeneral.flags & kGeneralFlagAxesSwitched);
    EXPECT_EQ(GetFirstSeries(), 3);
    EXPECT_EQ(GetLastSeries(), 4);
    // The ID getters depend on which chart is switched in. The same calls return the base's IDs,
    // 75 and 297, after SwitchOutOverlay.
    EXPECT_EQ(GetBarLabelsID(), 244);
    EXPECT_EQ(GetSymbolLabelsID(), 243);
    EXPECT_EQ(GetDropLinesInfoID(), 299);
    EXPECT_EQ(GetLineOptionsID(), 312);
    SwitchOutOverlay();
    EXPECT_EQ(AmIAnOverlay(), 0);
    EXPECT_EQ(theChartType, 1);
    EXPECT_EQ(+theGeneral.flags, baseFlags);
    EXPECT_EQ(GetBarLabelsID(), 75);
    EXPECT_EQ(GetLineOptionsID(), 297);

    GeneralRec overlay{};
    ASSERT_EQ(GetFormat(kPartOverlayGeneral, 0, 0, &overlay, sizeof overlay), 0);
    EXPECT_EQ(overlay.chartType, 3);
    EXPECT_TRUE(overlay.flags & kGeneralFlagDataOnly) << "a new overlay builds its data only";
    EXPECT_TRUE(overlay.flags & kGeneralFlagAxesSwitched) << "bars and lines have opposite orientations";
}

TEST_F(Overlay, SharedValueAxisScalesBothChartsFromAllSeries)
{
    // Series 1-2 hold 10 and 20, the overlay's series 3-4 hold 30 and 40.
    ASSERT_EQ(Chart(2, 0x8, 4, 3, 0, 3), 0);
    DataTypeEntryRec shared = charts.DataType(kDataKindValues);
    EXPECT_EQ(+shared.baseMin.value, 10.0);
    EXPECT_EQ(+shared.baseMax.value, 40.0);
    EXPECT_EQ(+shared.overlayMin.value, 10.0);
    EXPECT_EQ(+shared.overlayMax.value, 40.0);

    test_support::WindowFixture w;
    test_support::NotebookFixture b(w);
    test_support::ChartFixture c(b);
    c.SetSeriesSheet({{10.0, 20.0, 30.0, 40.0}});
    c.AddDataChart(kChart, 2, 0x8, 4, 1);
    AxisRec valueAxis{};
    valueAxis.flags = kAxisFlagValue;
    valueAxis.axisOn = 1;
    c.StorePart(kChart, -kPartAxis, 1, &valueAxis, sizeof valueAxis);
    // With its own value axis, each chart scales from its own series only: 10 to 20 for the base,
    // 30 to 40 for the overlay. Without this flag, both got 10 to 40 above.
    OverlayInfoRec info{kOverlayAddAxis2, 3, 3};
    c.StorePart(kChart, kPartOverlayInfo, 0, &info, sizeof info);
    ASSERT_EQ(c.RunPass1(kChart), 0);
    DataTypeEntryRec added = c.DataType(kDataKindValues);
    EXPECT_EQ(+added.baseMin.value, 10.0);
    EXPECT_EQ(+added.baseMax.value, 20.0);
    EXPECT_EQ(+added.overlayMin.value, 30.0);
    EXPECT_EQ(+added.overlayMax.value, 40.0);
    EXPECT_EQ(IsAddValueAxis(kDataKindValues), 2);
    EXPECT_EQ(IsAddAxis(2), 1);
    EXPECT_EQ(IsAddAxis(4), 0);
    EXPECT_EQ(AxisID(1), 1);
    ASSERT_EQ(SwitchInOverlay(), 0);
    // Axis 1 maps to the added axis 2 only while the overlay is switched in. Axis 3 keeps its
    // number because axis 4 was not added.
    EXPECT_EQ(AxisID(1), 2);
    EXPECT_EQ(AxisID(3), 3);
    SwitchOutOverlay();
}

TEST_F(Overlay, SwitchingAxesExchangesTheAddedAxisBits)
{
    ASSERT_EQ(Chart(2, 0x8, 4, 3, kOverlayAddAxis2 | kOverlaySeparateLegend, 3), 0);
    // Each call exchanges the two added-axis bits and stores the record back, leaving other bits
    // such as the separate legend alone. A second call therefore restores the first state.
    ASSERT_EQ(FixOverlayBits(), 0);
    EXPECT_EQ(sOv.flags & (kOverlayAddAxis2 | kOverlayAddAxis4), uint32_t(kOverlayAddAxis4));
    OverlayInfoRec stored{};
    ASSERT_EQ(GetFormat(kPartOverlayInfo, 0, 0, &stored, sizeof stored), 0);
    EXPECT_EQ(+stored.flags, uint32_t(kOverlayAddAxis4 | kOverlaySeparateLegend));
    EXPECT_NE(IsSeparateOverlayLegend(), 0u);
    ASSERT_EQ(FixOverlayBits(), 0);
    EXPECT_EQ(sOv.flags & (kOverlayAddAxis2 | kOverlayAddAxis4), uint32_t(kOverlayAddAxis2));
    // The two arguments set or clear the low two bits and the rest of the mask passes through:
    // 0xF0 becomes 0xF3, and 0xF3 becomes 0xF0.
    EXPECT_EQ(SwapAxisBits(1, 1, 0xF0), 0xF3u);
    EXPECT_EQ(SwapAxisBits(0, 0, 0xF3), 0xF0u);
}

TEST_F(Overlay, TurningOffAnAxisNeverStoredChangesNothing)
{
    ASSERT_EQ(Chart(2, 0x8, 2, 0, 0, 2), 0);
    const Size before = GetHandleSize(theFormatList);
    // A copy is needed because the calls below could change the list in place. The size is
    // asserted first so that memcmp never reads beyond a shortened list.
    std::vector<char> bytes(*theFormatList, *theFormatList + before);
    EXPECT_EQ(TurnOffAxis(2), 0);
    EXPECT_EQ(TurnOffGridTick(-5, 2), 0);
    ASSERT_EQ(GetHandleSize(theFormatList), before);
    EXPECT_EQ(std::memcmp(bytes.data(), *theFormatList, size_t(before)), 0);

    // Turned on, then off: the stored records are switched off.
    ASSERT_EQ(TurnOnAxis(2), 0);
    AxisRec axis{};
    ASSERT_EQ(GetFormat(-kPartAxis, 2, 0, &axis, sizeof axis), 0);
    EXPECT_EQ(axis.axisOn, 1);
    ASSERT_EQ(TurnOffAxis(2), 0);
    ASSERT_EQ(GetFormat(-kPartAxis, 2, 0, &axis, sizeof axis), 0);
    EXPECT_EQ(axis.axisOn, 0);
}

TEST_F(Overlay, AddedAxesFollowTheOverlayFlags)
{
    ASSERT_EQ(Chart(2, 0x8, 4, 3, kOverlayAddAxis2, 3), 0);
    AxisRec valueAxis{};
    valueAxis.flags = kAxisFlagValue;
    // SetFormat is expected to return -1 here, unlike the calls that return 0 on success. The
    // record goes in with axisOn at 0, so the 1 read back below comes from PrepareAddAxes.
    ASSERT_EQ(SetFormat(-kPartAxis, 2, 0, &valueAxis, sizeof valueAxis), -1);
    ASSERT_EQ(PrepareAddAxes(), 0);
    AxisRec axis{};
    ASSERT_EQ(GetFormat(-kPartAxis, 2, 0, &axis, sizeof axis), 0);
    EXPECT_EQ(axis.axisOn, 1);
    GridTickRec ticks{};
    for (int16_t part : {-5, -6}) {
        ASSERT_EQ(GetFormat(part, 2, 0, &ticks, sizeof ticks), 0) << part;
        EXPECT_EQ(ticks.shown, 1) << part;
        EXPECT_TRUE(ticks.style & 0x8) << part;
    }
    LabelInfoRec title{};
    ASSERT_EQ(GetFormat(-kPartLabelInfo, 4, 0, &title, sizeof title), 0) << "axis 4 is turned off";
    EXPECT_EQ(title.titleRotation, 6);
    // The inner call finds the axis part and the outer one looks for item 4 within it. An offset
    // of 0 means there is no such item, so turning axis 4 off did not create an axis record.
    EXPECT_EQ(GetItemOffset(theFormatList, GetItemOffset(theFormatList, 0, -kPartAxis), 4), 0)
        << "never stored, still not stored";
}

TEST_F(Overlay, OrientationAndGeneralIds)
{
    for (int16_t type : {1, 9, 26, 27, 28, 62})
        EXPECT_EQ(IsXUp(type), 0) << type;
    EXPECT_EQ(IsXUp(2), 1);
    // Opposite means that IsXUp differs between the two types. Types 1 and 9 both give 0, so they
    // agree, as do 2 and 3.
    EXPECT_EQ(OrientationsAreOpposite(1, 3), 1);
    EXPECT_EQ(OrientationsAreOpposite(1, 9), 0);
    EXPECT_EQ(OrientationsAreOpposite(2, 3), 0);
    EXPECT_EQ(GetGeneralID(0), 1);
    EXPECT_EQ(GetGeneralID(1), 117);
}

}  // namespace
