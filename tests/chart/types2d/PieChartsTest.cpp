// PieChartsTest.cpp - the pie and stacked pie procedures: their default records and new format lists.
#include "chart/types2d/PieCharts.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "tests/chart/engine/BuiltChart.h"

#include <gtest/gtest.h>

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

}  // namespace
