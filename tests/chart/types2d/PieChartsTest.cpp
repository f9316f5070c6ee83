// PieChartsTest.cpp - the pie and stacked pie procedures: their default records and new format lists.
#include "chart/types2d/PieCharts.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Legends.h"
#include "drawing/elements/ChartPolys.h"
#include "tests/chart/engine/BuiltChart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using test_support::BuiltChart;

template <typename Record>
Record Ask(ChartDefaultProc procedure, int16_t partId, int16_t series)
{
    Record record{};
    FormatRequestRec request{partId, series, 0, &record, int32_t(sizeof record), 0, 1, 0};
    EXPECT_EQ(procedure(&request), noErr) << "part " << partId;
    return record;
}

TEST(PieCharts, DefaultRecords)
{
    BuiltChart chart;
    chart.Prepare(kChartTypeColumn, {{1.0, 2.0}, {3.0, 4.0}});
    for (uint32_t special : {0u, uint32_t(kGeneralFlagSpecialColors)}) {
        theGeneral.flags = special;
        struct Case { ChartDefaultProc procedure; int16_t type; uint32_t flags; bool stacked; };
        for (const Case& c : {Case{DefaultPieParts, 11, 0x8, false}, Case{DefaultStackedPieParts, 19, 0, true}}) {
            SCOPED_TRACE(c.type);
            const GeneralRec general = Ask<GeneralRec>(c.procedure, kPartGeneral, 0);
            EXPECT_EQ(+general.chartType, c.type);
            EXPECT_EQ(+general.flags, c.flags);
            EXPECT_EQ(+general.legendH.value, 1.25);
            EXPECT_EQ(+general.legendHeight, 256);

            // Value form on axes 1 and 2 without axis numbers; no 0x100 and no special pen colour anywhere.
            GraphicElement line{};
            GetDefaultGraphic(&line, 0);
            for (int16_t axis : {1, 2, 3, 4}) {
                const AxisRec record = Ask<AxisRec>(c.procedure, int16_t(-kPartAxis), axis);
                EXPECT_EQ(+record.flags, axis <= 2 ? 0x3C04u : 0u) << axis;
                EXPECT_EQ(+record.axisNumber, 0) << axis;
                EXPECT_EQ(+record.graphic.lineColor, +line.lineColor) << axis;
            }

            // Slices in the series' colours, outlined in pen colour 1, shown, not exploded.
            const PieTopFaceRec slice = Ask<PieTopFaceRec>(c.procedure, int16_t(-kPartPieTopFace33), 2);
            GraphicElement series2{};
            GetDefaultGraphic(&series2, 2);
            EXPECT_EQ(+slice.graphic.fillColor, +series2.fillColor);
            EXPECT_EQ(+slice.graphic.linePattern, 3);
            EXPECT_EQ(+slice.graphic.lineColor, 1);
            EXPECT_EQ(+slice.spare, 1);
            EXPECT_EQ(+slice.explode, 0);
            // Depth faces and skirts are the stacked pie's for both types; face 36 is filled solid.
            EXPECT_EQ(+Ask<PieTopFaceRec>(c.procedure, int16_t(-kPartPieTopFace36), 1).graphic.fillPattern, 1);
            EXPECT_EQ(+Ask<PieSkirtRec>(c.procedure, int16_t(-kPartPieSkirt), 1).shown, 1);

            const ShowValuesRec labels = Ask<ShowValuesRec>(c.procedure, kPartShowValues70, 0);
            EXPECT_EQ(+labels.shown, 1);
            EXPECT_EQ(+labels.offset, 2000);
            TextElement text{};
            GetDefaultText(&text);
            EXPECT_EQ(+labels.text.color, (special && !c.stacked) ? 110 : +text.color);

            const ShowValuesRec values = Ask<ShowValuesRec>(c.procedure, kPartShowValues77, 0);
            EXPECT_EQ(+values.shown, 0);
            EXPECT_EQ(+values.offset, 2000);
            EXPECT_EQ(+values.position, 3);
            EXPECT_EQ(+values.content, 3);
            EXPECT_EQ(+values.oldRotation, 1);
            EXPECT_EQ(+values.field40, c.stacked ? 1 : 0);
            EXPECT_EQ(+values.flags, c.stacked ? 0u : 1u);
            EXPECT_EQ(+values.rotation, 1);

            const PieOptionsRec options = Ask<PieOptionsRec>(c.procedure, kPartPieOptions, 0);
            EXPECT_EQ(+options.referenceAngle.value, 0.0);
            EXPECT_EQ(+options.holeSize.value, c.stacked ? 0.0 : 50.0);
            EXPECT_EQ(+options.labelDirection, c.stacked ? 2 : 0);
        }
        // The stacked pie's series-name leader line.
        const LineRec leader = Ask<LineRec>(DefaultStackedPieParts, int16_t(-kPartLine22), 3);
        EXPECT_EQ(+leader.shown, 1);
    }
    theGeneral.flags = 0;
}

// A pie of 32,000 values, one element per slice, label and legend entry, would need four times what one
// chart holds: the slices of each look gather into one element, every slice in its place; only slices of
// a degree or more are labelled, and the legend lists the first entries that fill the plot frame's height,
// its stored record unchanged.
TEST(PieCharts, APieOfMoreSlicesThanTheTableHoldsDrawsThemAllGathered)
{
    constexpr int kSlices = 32000;
    std::vector<std::vector<test_support::SheetCell>> values;
    int shown = 0;
    for (int c = 1; c <= kSlices; ++c) {
        const double v = c <= 3 ? 10000.0 : double(c % 5);   // three wide slices, the rest thin or empty
        values.push_back({v});
        shown += v != 0;
    }
    BuiltChart chart;
    ASSERT_EQ(chart.Build(kChartTypePie, values), noErr);
    EXPECT_LT(chart.Elements().size(), 1000u);
    const std::vector<ElementRec> groups = chart.ElementsOf(-kPartPieTopFace33);
    ASSERT_GT(groups.size(), 1u);
    int polygons = 0;
    LargePointRec first{};
    for (const ElementRec& e : groups) {
        EXPECT_EQ(e.type, kDrawingTypeCMultiPoly);
        uint16_t n = 0;
        for (const char* p = GetNextPoly(e.subTable, e.polyOffset, &n); p; p = GetNextPoly(e.subTable, -1, &n)) {
            ASSERT_GE(n, 3);
            if (polygons == 0)
                std::memcpy(&first, p + 8, sizeof first);   // the first slice's arc starts the turn
            ++polygons;
        }
    }
    EXPECT_EQ(polygons, shown) << "every slice but the empty ones";
    // The slices run in turn through the groups of their looks: one of them ends where the first began.
    bool closes = false;
    for (const ElementRec& e : groups) {
        uint16_t n = 0;
        for (const char* p = GetNextPoly(e.subTable, e.polyOffset, &n); p; p = GetNextPoly(e.subTable, -1, &n)) {
            LargePointRec end;
            std::memcpy(&end, p + 8 * (n - 1), sizeof end);
            closes = closes || (std::abs(end.v - first.v) <= 2 && std::abs(end.h - first.h) <= 2);
        }
    }
    EXPECT_TRUE(closes) << "the slices fill the whole turn";
    EXPECT_EQ(chart.ElementsOf(-kPartShowValues70).size(), 3u) << "the three wide slices";
    const std::vector<ElementRec> names = chart.ElementsOf(-kPartLegendLabel);
    ASSERT_GT(names.size(), 3u);
    EXPECT_LT(names.size(), 200u);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i].series, int16_t(i + 1)) << "the first entries, in order";
    LegendInfoRec legend{};
    ASSERT_LE(GetFormat(kPartLegendInfo96, 0, 0, &legend, sizeof legend), 0);
    EXPECT_EQ(+legend.last, kSlices);
}

}  // namespace
