// DamagedSeriesPartsTest.cpp - two-dimensional charts rebuilt over format lists whose series records were
// damaged as a document from elsewhere may hold them: bar placement (72), shown values (75), drop lines
// (187), line options (297), part 321, the per-series records of parts -11, -22 and -45, and the error-bar
// settings (-110, -115), each of a random size and random bytes, some keyed by a negative series (a
// per-point sub-list) or holding bytes where a sub-list belongs. Every build ends with a status; none may
// crash, overrun or leave its build state behind. Fixed seeds: every run builds the same cases.
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/support/DamagedRecords.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using test_support::RandomRecordBytes;

using test_support::BuiltChart;
using test_support::SheetCell;

constexpr int16_t kTypes[] = {1, 2, 3, 9, 10, 14, 17, 18, 20, 26, 27, 28, 72, 73};
constexpr int16_t kTopParts[] = {72, 75, 187, 297, 321};
constexpr int16_t kSeriesParts[] = {-11, -22, -45, -110, -115};
constexpr int kCasesPerType = 24;

std::vector<std::vector<SheetCell>> RandomValues(std::mt19937& rng, int sets = 1)
{
    const int series = std::uniform_int_distribution<int>(1, 4)(rng) * sets;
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

// Stores the damaged records into the current chart's format list.
void Damage(std::mt19937& rng)
{
    Handle list = theFormatList;
    for (int16_t part : kTopParts)
        if (rng() % 4 != 0) {
            const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 0, 80);
            SetListItem(list, 0, part, bytes.data(), int32_t(bytes.size()));   // an empty item: refused
        }
    for (int16_t part : kSeriesParts) {
        if (rng() % 4 == 0)
            continue;
        if (GetItemOffset(list, 0, part) == 0) {
            ASSERT_NE(NewListItem(list, 0, kListKindBS, part), 0);
        }
        const int records = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int r = 0; r < records; ++r) {
            const int16_t key = int16_t(std::uniform_int_distribution<int>(-3, 5)(rng));
            const int32_t sub = GetItemOffset(list, 0, part);
            if (key < 0 && rng() % 2 == 0) {
                // A per-point sub-list with a record for one category.
                ClearListItem(list, sub, key);
                if (NewListItem(list, GetItemOffset(list, 0, part), kListKindBS, key) == 0)
                    continue;
                const int32_t holder = GetItemOffset(list, 0, part);
                const int32_t points = holder + GetItemOffset(list, holder, key);
                const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 0, 240);
                const int16_t category = int16_t(std::uniform_int_distribution<int>(0, 10)(rng));
                SetListItem(list, points, category, bytes.data(), int32_t(bytes.size()));
            } else {
                const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 0, 240);
                SetListItem(list, sub, key, bytes.data(), int32_t(bytes.size()));   // over a sub-list: refused
            }
        }
    }
    // Half the cases also build every optional step the records drive.
    if (rng() % 2 == 0) {
        GeneralRec general = theGeneral;
        general.flags |= kGeneralFlagErrorBars | kGeneralFlagShowValues | kGeneralFlagGuideLines;
        ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
        for (int32_t code : {kScriptOpErrorBars, kScriptOpDropLines, kScriptOpHighLowLines, kScriptOpValues})
            SynchScriptItems(general.flags | 0xFFFFFFFFu, 0xFFFFFFFFu, code, general.chartType, 0);
    }
}

// Whether a new chart of the type gets its format list (its format and default procedures exist).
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

class DamagedSeriesParts : public ::testing::TestWithParam<int16_t> {};

TEST_P(DamagedSeriesParts, EveryBuildEndsWithAStatus)
{
    const int16_t type = GetParam();
    if (!CanMakeNewChart(type))
        GTEST_SKIP() << "a new chart of type " << type << " cannot be made yet";
    for (int n = 0; n < kCasesPerType; ++n) {
        const uint32_t seed = uint32_t(type) * 1000u + uint32_t(n);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        BuiltChart chart;
        const int16_t sets = test_support::ValueSets(type);
        if (sets == 1) {
            ASSERT_EQ(chart.Build(type, RandomValues(rng)), noErr) << "the undamaged chart builds";
        } else {
            test_support::PreparePairs(chart, type, type, RandomValues(rng, sets), 0, sets);
            ASSERT_EQ(test_support::BuildPrepared(chart), noErr) << "the undamaged chart builds";
        }
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        Damage(rng);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        chart.Rebuild();   // any status: what matters is that the build returns, clean
        EXPECT_FALSE(theTickList) << "the build's tick list is gone whatever the status";
    }
}

INSTANTIATE_TEST_SUITE_P(TwoDimensionalTypes, DamagedSeriesParts, ::testing::ValuesIn(kTypes));

}  // namespace
