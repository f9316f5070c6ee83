// DamagedQCPartsTest.cpp - histogram, Pareto, ogive and quality-control charts rebuilt over format lists
// whose records of the derived data and the limit labels were damaged as a document from elsewhere may hold
// them: the process-data request (285), the binning settings (309), the quality-control options (316) and
// the limit-label records (-317, per axis and per line, some keyed as per-point sub-lists), each of a random
// size and random bytes. Every build ends with a status; none may crash, overrun or leave its build state
// behind. Fixed seeds: every run builds the same cases.
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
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

// One of the histogram's seeds gives binning edges near 1e-308 with an automatic width: the axis scaling's
// trials must end there too.
constexpr int16_t kTypes[] = {49, 54, 55, 57, 58, 59, 60};
constexpr int kCasesPerType = 24;

std::vector<std::vector<SheetCell>> RandomValues(std::mt19937& rng)
{
    const int series = std::uniform_int_distribution<int>(1, 4)(rng);
    const int categories = std::uniform_int_distribution<int>(1, 9)(rng);
    std::vector<std::vector<SheetCell>> values(categories);
    for (auto& row : values)
        for (int s = 0; s < series; ++s) {
            const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
            if (kind == 0)
                row.push_back(SheetCell());
            else if (kind == 1)
                row.push_back(SheetCell::NaN());
            else
                row.push_back(std::uniform_real_distribution<double>(-50, 50)(rng));
        }
    return values;
}

void Damage(std::mt19937& rng)
{
    Handle list = theFormatList;
    for (int16_t part : {kPartProcessDataFormat, kPartBinInfoRec, kPartQCOptions})
        if (rng() % 4 != 0) {
            const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 0, 200);
            SetListItem(list, 0, part, bytes.data(), int32_t(bytes.size()));   // an empty item: refused
        }
    const int16_t labels = int16_t(-kPartQCLabels);
    if (GetItemOffset(list, 0, labels) == 0 && NewListItem(list, 0, kListKindBS, labels) == 0)
        return;
    const int records = std::uniform_int_distribution<int>(1, 6)(rng);
    for (int r = 0; r < records; ++r) {
        const int16_t key = int16_t(std::uniform_int_distribution<int>(-3, 4)(rng));
        const int32_t sub = GetItemOffset(list, 0, labels);
        if (key < 0 && rng() % 2 == 0) {
            // A per-line sub-list with a record for one line.
            ClearListItem(list, sub, key);
            if (NewListItem(list, GetItemOffset(list, 0, labels), kListKindBS, key) == 0)
                continue;
            const int32_t holder = GetItemOffset(list, 0, labels);
            const int32_t lines = holder + GetItemOffset(list, holder, key);
            const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 0, 200);
            const int16_t line = int16_t(std::uniform_int_distribution<int>(0, 6)(rng));
            SetListItem(list, lines, line, bytes.data(), int32_t(bytes.size()));
        } else {
            const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 0, 200);
            SetListItem(list, sub, key, bytes.data(), int32_t(bytes.size()));   // over a sub-list: refused
        }
    }
}

class DamagedQCParts : public ::testing::TestWithParam<int16_t> {};

TEST_P(DamagedQCParts, EveryBuildEndsWithAStatus)
{
    const int16_t type = GetParam();
    for (int n = 0; n < kCasesPerType; ++n) {
        const uint32_t seed = uint32_t(type) * 1000u + uint32_t(n);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        BuiltChart chart;
        // Random data may already fail the statistics (a p chart without a first size): nothing to damage then.
        if (chart.Build(type, RandomValues(rng)) != noErr)
            continue;
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        Damage(rng);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        chart.Rebuild();   // any status: what matters is that the build returns, clean
        EXPECT_FALSE(theTickList) << "the build's tick list is gone whatever the status";
    }
}

INSTANTIATE_TEST_SUITE_P(BinnedAndQualityControlTypes, DamagedQCParts, ::testing::ValuesIn(kTypes));

}  // namespace
