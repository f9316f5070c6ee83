// TableChartsTest.cpp - table charts: the default records a new table reads, in both colour sets, and the
// upgrade of an old table's sizes over records of any size and bytes.
#include "chart/special/TableFormats.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRevision.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"
#include "tests/chart/engine/CurrentChart.h"
#include "tests/support/DamagedRecords.h"
#include "tests/support/PackedFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using test_support::CurrentChart;

// A current matrix-single chart (or table chart) with the general flags given. The matrix-single chart reads
// the table's default records through its type's slot.
struct TableChart : CurrentChart {
    explicit TableChart(int16_t type = kChartTypeMatrixSingle, uint32_t flags = 0) : CurrentChart(type)
    {
        general.flags = flags;
        EXPECT_EQ(SetListItem(formatList, 0, kPartGeneral, &general, sizeof general), noErr);
        EXPECT_EQ(SetFormatGlobals(kId), noErr);
    }
    template <typename Record> Record Read(int16_t part, int16_t series = 0)
    {
        Record record{};
        EXPECT_LE(GetFormat(part, series, 0, &record, sizeof record), 0) << part;
        return record;
    }
};

TEST(TableDefaults, ANewTableSizesItselfAndDrawsItsRules)
{
    TableChart chart;
    const auto options = chart.Read<Table2OptionsRec>(kPartTable2Options);
    EXPECT_EQ(options.flags, 0x40E7);
    EXPECT_EQ(options.rows, 0);
    EXPECT_EQ(options.columns, 0);
    EXPECT_EQ(options.secondFlags, 0x10);
    EXPECT_EQ(options.mostRows, 0);
    for (int part : {-kPartTable2Row304, -kPartTable2Col305, +kPartTable2Row306, +kPartTable2Col307,
                     -kPartTable2Row158, -kPartTable2Col159}) {
        const auto size = chart.Read<Table2SizeRec>(int16_t(part), part < 0 ? 3 : 0);
        EXPECT_EQ(size.size, 0) << part;
        EXPECT_EQ(size.leading, 1536) << part;
        EXPECT_EQ(size.trailing, 1536) << part;
    }
    // Nothing is stored by reading a default.
    EXPECT_EQ(GetItemOffset(chart.formatList, 0, kPartTable2Options), 0);
}

// The records whose colours depend on the chart's colour set, in the old set and the new one.
TEST(TableDefaults, PartsTakeTheirColoursFromTheChartsColourSet)
{
    for (bool newColours : {false, true}) {
        SCOPED_TRACE(newColours);
        TableChart chart(kChartTypeMatrixSingle, newColours ? uint32_t(kGeneralFlagSpecialColors) : 0u);

        const auto back = chart.Read<GraphicElement>(-kPartGraphicElement81, 1);
        EXPECT_EQ(back.linePattern, 3);
        EXPECT_EQ(back.fillPattern, newColours ? 3 : 2);
        EXPECT_EQ(back.fillColor, newColours ? 106 : 1);

        const auto frame = chart.Read<GraphicElement>(-kPartBox11, 1);
        EXPECT_EQ(frame.fillPattern, 1);
        EXPECT_EQ(frame.linePattern, 3);
        EXPECT_EQ(frame.lineColor, 1);

        for (int16_t rulePart : {kPartGraphicElement78, kPartGraphicElement79}) {
            const auto rule = chart.Read<BoxRec>(int16_t(-rulePart), 2);
            EXPECT_EQ(rule.graphic.lineColor, newColours ? 0x70 : 1) << rulePart;
            EXPECT_EQ(rule.shown, 1) << rulePart;
        }

        for (int16_t textPart : {kPartTable2GenericText163, kPartTable2GenericText166, kPartTable2GenericText233}) {
            const auto text = chart.Read<TextElement>(int16_t(-textPart), 1);
            if (newColours) {
                EXPECT_EQ(text.color, textPart == kPartTable2GenericText233 ? 109 : 110) << textPart;
            }
        }
        for (int16_t cellPart : {kPartTable2GenericCell164, kPartTable2GenericCell234, kPartTable2GenericCell170}) {
            const auto cell = chart.Read<BoxRec>(cellPart == kPartTable2GenericCell170 ? cellPart : int16_t(-cellPart),
                                                 cellPart == kPartTable2GenericCell170 ? 0 : 1);
            EXPECT_EQ(cell.graphic.fillPattern, 1) << cellPart;
            EXPECT_EQ(cell.graphic.linePattern, 1) << cellPart;
            EXPECT_EQ(cell.graphic.fillColor, 1) << cellPart;
            EXPECT_EQ(cell.graphic.lineColor, 1) << cellPart;
            EXPECT_EQ(cell.shown, 0) << cellPart;
        }

        for (int16_t axisNumber : {1, 2}) {
            const auto axis = chart.Read<AxisRec>(-kPartAxis, axisNumber);
            EXPECT_EQ(test_support::Unpacked(axis.flags), axisNumber == 2 ? 0x3D04u : 0x3C04u);
            EXPECT_EQ(+axis.omega.value, 10.0);
            EXPECT_EQ(+axis.majorStep.value, 2.0);
            EXPECT_EQ(axis.minorCount, 4);
            EXPECT_EQ(axis.axisOn, 1);
            if (newColours) {
                EXPECT_EQ(axis.graphic.lineColor, 0x70);
            }
        }
    }
}

TEST(TableDefaults, GeneralRecordsOfBothTypesAndOtherParts)
{
    TableChart chart;
    ASSERT_EQ(ClearListItem(chart.formatList, 0, kPartGeneral), noErr);
    ASSERT_EQ(FormatCharts[kChartTypeMatrixSingle](), noErr);
    GeneralRec stored{};
    ASSERT_EQ(GetListItem(chart.formatList, 0, kPartGeneral, &stored, sizeof stored), noErr);
    GeneralRec table{};
    FormatRequestRec request{kPartGeneral, 0, 0, &table, sizeof table, 0, 1, 0};
    ASSERT_EQ(DefaultTable2Parts(&request), noErr);
    for (const GeneralRec& general : {stored, table}) {
        EXPECT_EQ(+general.flags, 0x2008u);
        EXPECT_EQ(+general.legendH.value, 1.25);
        EXPECT_EQ(+general.legendV.value, 0.25);
        EXPECT_EQ(test_support::Unpacked(general.legendWidth), 256);
        EXPECT_EQ(test_support::Unpacked(general.legendHeight), 256);
    }
    EXPECT_EQ(stored.chartType, kChartTypeMatrixSingle);
    EXPECT_EQ(table.chartType, kChartTypeTable2);

    // A part the table has no record of its own for takes the engine's generic default.
    GridTickRec generic{};
    FormatRequestRec genericRequest{kPartGridTick3, 0, 0, &generic, sizeof generic, 0, 1, 0};
    ASSERT_EQ(DefaultPart(&genericRequest), noErr);
    const auto grid = chart.Read<GridTickRec>(kPartGridTick3);
    EXPECT_EQ(std::memcmp(&grid, &generic, sizeof grid), 0);

    EXPECT_EQ(BuildFunctions[kChartTypeMatrixSingle](), kChartErrBadType);
}

// Options, old and current size records of any size and bytes under any keys: the revision ends with a
// status, and a size record it wrote is a whole one. Fixed seed: every run makes the same cases.
TEST(TableUpgrade, DamagedOldTablesEndWithAStatus)
{
    std::mt19937 rng(84);
    for (int c = 0; c < 150; ++c) {
        SCOPED_TRACE(c);
        TableChart chart(kChartTypeTable2);
        const int16_t revision = 30;
        ASSERT_EQ(SetListItem(chart.formatList, 0, kPartRevision, &revision, sizeof revision), noErr);
        std::vector<uint8_t> options = test_support::RandomRecordBytes(rng, 1, 24);
        if (rng() % 2 && options.size() >= 12) {
            // Counts within reach of the stored keys, or at the largest.
            const int16_t count = rng() % 3 ? int16_t(rng() % 12) : int16_t(32767);
            std::memcpy(&options[2], &count, sizeof count);
            std::memcpy(&options[10], &count, sizeof count);
        }
        ASSERT_EQ(SetListItem(chart.formatList, 0, kPartTable2Options, options.data(), int32_t(options.size())),
                  noErr);
        for (int16_t part : {kPartTable2Row158, kPartTable2Col159, kPartTable2Row304, kPartTable2Col305}) {
            const int16_t id = int16_t(-part);
            if (rng() % 4 == 0 || NewListItem(chart.formatList, 0, kListKindBS, id) == 0)
                continue;
            for (int r = 0; r < 6; ++r) {
                const std::vector<uint8_t> bytes = test_support::RandomRecordBytes(rng, 1, 40);
                const int16_t key = rng() % 5 ? int16_t(rng() % 12 + 1) : int16_t(rng());
                SetListItem(chart.formatList, GetItemOffset(chart.formatList, 0, id), key, bytes.data(),
                            int32_t(bytes.size()));
            }
        }
        if (rng() % 3 == 0) {
            const std::vector<uint8_t> bytes = test_support::RandomRecordBytes(rng, 1, 40);
            SetListItem(chart.formatList, 0, kPartTable2Col307, bytes.data(), int32_t(bytes.size()));
        }
        const OSErr status = ReviseChart(chart.formatList, 0);
        EXPECT_TRUE(status == noErr || status == kChartErrRevision) << status;
        // The label row's size, when the upgrade wrote it, is a whole record.
        if (GetItemOffset(chart.formatList, 0, kPartTable2Row306)) {
            EXPECT_EQ(GetItemSize(chart.formatList, 0, kPartTable2Row306), int32_t(sizeof(Table2SizeRec)));
        }
    }
}

}  // namespace
