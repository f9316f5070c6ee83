// DamagedAreaPartsTest.cpp - area charts rebuilt over format lists whose area records were damaged as a
// document from elsewhere may hold them: the depth offsets (71) and the per-series records of the areas and
// their faces (-24, -25, -26, -27, -61), each of a random size and random bytes, some keyed by a negative
// series, with random depth, stacking, clipping, percent and axis-switch flags and a value axis that may be
// logarithmic, reversed or broken. Every build ends with a status; none may crash, overrun or leave its
// build state behind. Fixed seeds: every run builds the same cases.
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/support/DamagedRecords.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using test_support::RandomRecordBytes;

using test_support::BuiltChart;
using test_support::SheetCell;

constexpr int16_t kSeriesParts[] = {-24, -25, -26, -27, -61};
constexpr int kCases = 64;

std::vector<std::vector<SheetCell>> RandomValues(std::mt19937& rng)
{
    const int series = std::uniform_int_distribution<int>(1, 4)(rng);
    const int categories = std::uniform_int_distribution<int>(2, 9)(rng);
    std::vector<std::vector<SheetCell>> values(categories);
    for (auto& row : values)
        for (int s = 0; s < series; ++s) {
            switch (rng() % 10) {
            case 0: row.emplace_back(); break;
            case 1: row.emplace_back("n/a"); break;
            case 2: row.emplace_back(SheetCell::NaN()); break;
            case 3: row.emplace_back(-double(rng() % 50)); break;
            case 4: row.emplace_back(1e300); break;
            default: row.emplace_back(double(rng() % 1000) / 10.0); break;
            }
        }
    return values;
}

void Damage(std::mt19937& rng)
{
    Handle list = theFormatList;
    if (rng() % 4 != 0) {
        const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 0, 16);
        SetListItem(list, 0, kPartDepth, bytes.data(), int32_t(bytes.size()));   // an empty item: refused
    }
    for (int16_t part : kSeriesParts) {
        if (rng() % 3 == 0)
            continue;
        if (GetItemOffset(list, 0, part) == 0) {
            ASSERT_NE(NewListItem(list, 0, kListKindBS, part), 0);
        }
        const int records = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int r = 0; r < records; ++r) {
            const int16_t key = int16_t(std::uniform_int_distribution<int>(-3, 5)(rng));
            const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 0, 64);
            SetListItem(list, GetItemOffset(list, 0, part), key, bytes.data(), int32_t(bytes.size()));
        }
    }
    GeneralRec general = theGeneral;
    for (uint32_t bit : {kGeneralFlagDepth, kGeneralFlagStackFromZero, kGeneralFlagClipBroken, kGeneralFlagPercent,
                         kGeneralFlagAxesSwitched, kGeneralFlagStackNonPositive, kGeneralFlagDataOnly})
        if (rng() % 2)
            general.flags ^= bit;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    for (int16_t axisNumber : {int16_t(1), int16_t(3)}) {
        AxisRec axis{};
        if (GetFormat(int16_t(-kPartAxis), axisNumber, 0, &axis, sizeof axis) > 0)
            continue;
        for (uint32_t bit : {kAxisFlagLog, kAxisFlagReversed, kAxisFlagOnTicks})
            if (rng() % 3 == 0)
                axis.flags ^= bit;
        if (rng() % 3 == 0) {
            axis.breakCount = 1;
            AxisBreakRec axisBreak{};
            std::memset(&axisBreak, 0, sizeof axisBreak);
            axisBreak.breakLow.value = double(rng() % 20);
            axisBreak.breakHigh.value = axisBreak.breakLow.value + double(rng() % 20);
            axisBreak.position.value = double(rng() % 100) / 100.0;
            if (GetItemOffset(list, 0, int16_t(-kPartAxisBreak)) == 0)
                NewListItem(list, 0, kListKindBS, int16_t(-kPartAxisBreak));
            SetListItem(list, GetItemOffset(list, 0, int16_t(-kPartAxisBreak)), axisNumber, &axisBreak,
                        sizeof axisBreak);
        }
        SetFormat(int16_t(-kPartAxis), axisNumber, 0, &axis, sizeof axis);
    }
}

TEST(DamagedAreaParts, EveryBuildEndsWithAStatus)
{
    for (int n = 0; n < kCases; ++n) {
        const uint32_t seed = 4000u + uint32_t(n);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        BuiltChart chart;
        ASSERT_EQ(chart.Build(kChartTypeArea, RandomValues(rng)), noErr) << "the undamaged chart builds";
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        Damage(rng);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        chart.Rebuild();   // any status: what matters is that the build returns, clean
        EXPECT_FALSE(theTickList) << "the build's tick list is gone whatever the status";
    }
}

}  // namespace
