// PolarDamagedPartsTest.cpp - polar charts rebuilt over format lists holding records as a document from
// elsewhere may: the polar options (74), the spider options (172), shown-value records (216-222), tick
// labels (242) and the polar label records (-70), each of a random size and random bytes, at the top level
// or under a series; options with start angles of any size (infinite, not a number) and any flags; axis
// ranges that are empty or reversed. Every build ends with a status; none may crash, overrun or leave its
// tick list behind. Fixed seeds: every run builds the same cases.
#include "chart/engine/ChartBuild.h"
#include "core/SparseList.h"
#include "tests/chart/types2d/PolarTestCharts.h"
#include "tests/support/DamagedRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using test_support::RandomRecordBytes;

using test_support::BuiltChart;
using test_support::SheetCell;

constexpr int16_t kParts[] = {74, 172, 216, 217, 218, 219, 220, 221, 222, 242};
constexpr int kCases = 48;

double RandomAngle(std::mt19937& rng)
{
    switch (rng() % 6) {
    case 0: return std::numeric_limits<double>::infinity();
    case 1: return std::nan("");
    case 2: return -1e300;
    case 3: return double(int32_t(rng()));
    default: return double(rng() % 720) - 360;
    }
}

std::vector<std::vector<SheetCell>> RandomPairs(std::mt19937& rng)
{
    const int series = std::uniform_int_distribution<int>(1, 3)(rng);
    const int categories = std::uniform_int_distribution<int>(1, 7)(rng);
    std::vector<std::vector<SheetCell>> values(categories);
    for (auto& row : values)
        for (int s = 0; s < 2 * series; ++s) {
            switch (rng() % 8) {
            case 0: row.emplace_back(); break;
            case 1: row.emplace_back(SheetCell::NaN()); break;
            case 2: row.emplace_back(-double(rng() % 500)); break;
            default: row.emplace_back(double(rng() % 1000) / 10.0); break;
            }
        }
    return values;
}

void Damage(std::mt19937& rng)
{
    Handle list = theFormatList;
    for (int16_t part : kParts) {
        if (rng() % 3 == 0)
            continue;
        if (rng() % 2 == 0) {
            const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 1, 120, false);
            SetListItem(list, 0, part, bytes.data(), int32_t(bytes.size()));
            continue;
        }
        const int16_t id = int16_t(-part);
        if (GetItemOffset(list, 0, id) == 0 && NewListItem(list, 0, kListKindBS, id) == 0)
            continue;
        for (int r = 0; r < 3; ++r) {
            const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 1, 120, false);
            const int16_t series = int16_t(std::uniform_int_distribution<int>(-2, 5)(rng));
            SetListItem(list, GetItemOffset(list, 0, id), series, bytes.data(), int32_t(bytes.size()));
        }
    }
    // The polar label records, with random distances and number formats.
    for (int16_t series : {1, 3}) {
        if (rng() % 2 == 0)
            continue;
        ShowValuesRec label{};
        GetFormat(-kPartShowValues70, series, 0, &label, sizeof label);
        label.offset = int32_t(rng());
        label.text.numberFormat = int16_t(rng());
        label.text.size = int8_t(rng() % 40);
        SetFormat(-kPartShowValues70, series, 0, &label, sizeof label);
    }
    // Options of any start angle and flags.
    if (rng() % 2 == 0) {
        PolarOptionsRec options{};
        options.flags = rng();
        options.startAngle.value = RandomAngle(rng);
        SetFormat(kPartPolarOptions74, 0, 0, &options, sizeof options);
    }
    // Fixed axis ranges, some empty, some reversed or huge, and tick records of random styles.
    for (int16_t axis : {1, 3}) {
        if (rng() % 4 != 0)
            continue;
        AxisRec record{};
        GetFormat(-kPartAxis, axis, 0, &record, sizeof record);
        record.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor);
        const bool wild = rng() % 3 == 0;
        record.alpha.value = wild ? RandomAngle(rng) : double(rng() % 100) - 50;
        record.omega.value = rng() % 4 == 0 ? record.alpha.value : wild ? RandomAngle(rng) : double(rng() % 400) - 50;
        record.majorStep.value = double(rng() % 100) - 10;
        SetFormat(-kPartAxis, axis, 0, &record, sizeof record);
    }
    for (int16_t part : {-3, -4, -5, -6}) {
        GridTickRec record{};
        GetFormat(part, int16_t(rng() % 2 ? 1 : 3), 0, &record, sizeof record);
        record.style = rng() % 16;
        SetFormat(part, int16_t(rng() % 2 ? 1 : 3), 0, &record, sizeof record);
    }
    TickLengthRec lengths{int32_t(rng()), int32_t(rng()), int32_t(rng())};
    if (rng() % 2 == 0)
        SetFormat(-kPartTickLength, 3, 0, &lengths, sizeof lengths);
}

TEST(PolarDamagedParts, EveryBuildEndsWithAStatus)
{
    for (int n = 0; n < kCases; ++n) {
        const uint32_t seed = 22000u + uint32_t(n);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        BuiltChart chart;
        test_support::PreparePairs(chart, kChartTypePolar, kChartTypePolar, RandomPairs(rng));
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr) << "the undamaged chart builds";
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        Damage(rng);
        chart.Rebuild();   // any status: what matters is that the build returns, clean
        EXPECT_FALSE(theTickList) << "the build's tick list is gone whatever the status";
    }
}

}  // namespace
