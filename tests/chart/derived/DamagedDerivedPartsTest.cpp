// DamagedDerivedPartsTest.cpp - charts rebuilt over format lists whose derived-data records were damaged as
// a document from elsewhere may hold them: the process-data settings (285, often naming binning, box
// statistics or quality control), the binning settings (309), the ogive and Pareto options (310, 311), the
// quality-control options (316) and the quality-control label records (-317), each of a random size and
// random bytes. Every build ends with a status; none may crash, overrun or leave its build state behind.
// Fixed seeds: every run builds the same cases.
#include "chart/derived/ProcessData.h"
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

constexpr int16_t kTypes[] = {2, 3, 49, 54, 55, 57, 58, 59, 60};
constexpr int kCasesPerType = 20;

std::vector<std::vector<SheetCell>> RandomValues(std::mt19937& rng)
{
    const int series = std::uniform_int_distribution<int>(1, 4)(rng);
    const int categories = std::uniform_int_distribution<int>(1, 9)(rng);
    std::vector<std::vector<SheetCell>> values(categories);
    for (auto& row : values)
        for (int s = 0; s < series; ++s) {
            switch (rng() % 10) {
            case 0: row.emplace_back(); break;
            case 1: row.emplace_back("n/a"); break;
            case 2: row.emplace_back(SheetCell::NaN()); break;
            case 3: row.emplace_back(-double(rng() % 50)); break;
            default: row.emplace_back(double(rng() % 1000) / 10.0); break;
            }
        }
    return values;
}

void Damage(std::mt19937& rng)
{
    Handle list = theFormatList;
    std::vector<uint8_t> settings = RandomRecordBytes(rng, 1, 24);
    if (settings.size() >= 2 && rng() % 4 != 0) {
        settings[0] = uint8_t(2 + rng() % 3);   // binning, box statistics or quality control
        settings[1] = 0;
    }
    SetListItem(list, 0, 285, settings.data(), int32_t(settings.size()));
    for (auto [part, size] : {std::pair{309, 44}, {310, 8}, {311, 8}, {316, 160}})
        if (rng() % 4 != 0) {
            const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 1, size);
            SetListItem(list, 0, int16_t(part), bytes.data(), int32_t(bytes.size()));
        }
    if (rng() % 2 == 0) {
        if (GetItemOffset(list, 0, -317) == 0 && NewListItem(list, 0, kListKindBS, -317) == 0)
            return;
        for (int r = 0; r < 3; ++r) {
            const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 1, 120);
            const int16_t key = int16_t(std::uniform_int_distribution<int>(-2, 6)(rng));
            SetListItem(list, GetItemOffset(list, 0, -317), key, bytes.data(), int32_t(bytes.size()));
        }
    }
}

bool CanMakeNewChart(int16_t type)
{
    BuiltChart probe;
    probe.charts.SetSeriesSheet({{1.0}});
    probe.charts.AddDataChart(BuiltChart::kId, type, 0, 1, 1);
    ChartListRec fresh{};
    fresh.plotFrame = DefaultPlotFrame;
    if (InitChFormat(type, &fresh) != noErr)
        return false;
    DeleteHandle(fresh.formatList);
    DeleteHandle(fresh.dataTypeList);
    return true;
}

class DamagedDerivedParts : public ::testing::TestWithParam<int16_t> {};

TEST_P(DamagedDerivedParts, EveryBuildEndsWithAStatus)
{
    const int16_t type = GetParam();
    if (!CanMakeNewChart(type))
        GTEST_SKIP() << "a new chart of type " << type << " cannot be made yet";
    for (int n = 0; n < kCasesPerType; ++n) {
        const uint32_t seed = uint32_t(type) * 1000u + uint32_t(n);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        BuiltChart chart;
        chart.Build(type, RandomValues(rng));   // the type's own data may already be refused
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        Damage(rng);
        chart.Rebuild();   // any status: what matters is that the build returns, clean
        EXPECT_FALSE(theTickList) << "the build's tick list is gone whatever the status";
        EXPECT_FALSE(ProcessDataRequested()) << "the process-data state is cleared";
    }
}

INSTANTIATE_TEST_SUITE_P(DerivedDataTypes, DamagedDerivedParts, ::testing::ValuesIn(kTypes));

}  // namespace
