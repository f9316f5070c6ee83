// DamagedCurvePartsTest.cpp - charts with fitted curves rebuilt over curve records damaged as a document from
// elsewhere may hold them: the curve settings (-100: any kind, direction, node count, degree, digits, flags and
// term mask, or a record cut short), the formula texts (-102, without their zero) and the curves' line
// attributes (-105), each of a random size and random bytes, over random values (empty, text, not a number,
// +-1e308, zero and negative). Every build ends with a status; none may crash, overrun or leave its state
// behind. Fixed seeds: every run builds the same cases.
#include "chart/derived/CurveFitDialog.h"
#include "chart/derived/Curves.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/support/DamagedRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::RandomRecordBytes;
using test_support::SheetCell;

constexpr int16_t kTypes[] = {kChartTypeLine, kChartTypeScatter, kChartTypeStep, kChartTypeScatterLine,
                              kChartTypeBubble};
constexpr int kCasesPerType = 40;

std::vector<std::vector<SheetCell>> RandomValues(std::mt19937& rng, int sets)
{
    const int columns = sets * std::uniform_int_distribution<int>(1, 3)(rng);
    const int categories = std::uniform_int_distribution<int>(1, 12)(rng);
    std::vector<std::vector<SheetCell>> values(categories);
    for (auto& row : values)
        for (int s = 0; s < columns; ++s) {
            switch (rng() % 14) {
            case 0: row.emplace_back(); break;
            case 1: row.emplace_back("n/a"); break;
            case 2: row.emplace_back(SheetCell::NaN()); break;
            case 3: row.emplace_back(rng() % 2 ? 1e308 : -1e308); break;
            case 4: row.emplace_back(0.0); break;
            case 5: row.emplace_back(-double(rng() % 50)); break;
            case 6: row.emplace_back(5.0); break;   // many equal abscissas
            default: row.emplace_back(double(rng() % 1000) / 10.0 + 0.1); break;
            }
        }
    return values;
}

// A curve record with plausible numbers in some fields and noise in others.
std::vector<uint8_t> CurveRecord(std::mt19937& rng)
{
    if (rng() % 4 == 0)
        return RandomRecordBytes(rng, 1, 24);   // any size, any bytes
    CurveInfoRec info{};
    info.kind = int16_t(std::uniform_int_distribution<int>(-1, 9)(rng));
    info.direction = int16_t(rng() % 3);
    const int16_t counts[] = {0, 1, 2, 25, -3, 300, 32767, int16_t(rng())};
    info.nodeCount = counts[rng() % 8];
    const int16_t degrees[] = {0, 1, 3, 10, 11, 300, -1, int16_t(rng())};
    info.degree = degrees[rng() % 8];
    info.digits = int16_t(rng() % 3 == 0 ? int16_t(rng()) : int16_t(rng() % 17));
    info.flags = rng() % 2 ? uint32_t(rng()) : uint32_t(rng() % 16);
    const int32_t masks[] = {-1, 0, -2, 0x5, int32_t(rng())};
    info.termMask = masks[rng() % 5];
    std::vector<uint8_t> bytes(sizeof info);
    std::memcpy(bytes.data(), &info, sizeof info);
    return bytes;
}

void Damage(std::mt19937& rng)
{
    for (int16_t part : {int16_t(-kPartCurveInfo), int16_t(-kPartCurveFormula), int16_t(-kPartGraphicElement105)}) {
        if (GetItemOffset(theFormatList, 0, part) == 0 && NewListItem(theFormatList, 0, kListKindBS, part) == 0)
            return;
        for (int16_t series = 1; series <= 3; ++series) {
            if (rng() % 5 == 0)
                continue;
            const std::vector<uint8_t> bytes = part == -kPartCurveInfo       ? CurveRecord(rng)
                                               : part == -kPartCurveFormula ? RandomRecordBytes(rng, 1, 300, false)
                                                                            : RandomRecordBytes(rng, 1, 40);
            SetListItem(theFormatList, GetItemOffset(theFormatList, 0, part), series, bytes.data(),
                        int32_t(bytes.size()));
        }
    }
    CurveInfoRec info{};
    if (GetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info) <= 0)
        SetCurveScriptItem(info.kind != 0 ? info.kind : int16_t(1), 1, 0);
}

class DamagedCurveParts : public ::testing::TestWithParam<int16_t> {};

TEST_P(DamagedCurveParts, EveryBuildEndsWithAStatus)
{
    const int16_t type = GetParam();
    for (int n = 0; n < kCasesPerType; ++n) {
        const uint32_t seed = uint32_t(type) * 1000u + uint32_t(n);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        BuiltChart chart;
        const int sets = type == kChartTypeBubble ? 3 : test_support::ValueSets(type);   // bubbles: x, y, size
        OSErr built;
        if (sets > 1) {
            test_support::PreparePairs(chart, type, type, RandomValues(rng, sets), 0, int16_t(sets));
            built = test_support::BuildPrepared(chart);
        } else {
            built = chart.Build(type, RandomValues(rng, 1));
        }
        if (built != noErr)
            continue;   // the type refuses the values themselves
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        Damage(rng);
        justMadeChartID = BuiltChart::kId;
        chart.Rebuild();   // any status: what matters is that the build returns, clean
        EXPECT_FALSE(theTickList) << "the build's tick list is gone whatever the status";
        // A curve's elements name their own points: every point lies in the poly list.
        for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartGraphicElement105))) {
            EXPECT_EQ(e.type, kDrawingTypeCBezier);
            EXPECT_EQ(chart.Points(e).size() % 3, 0u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CurveChartTypes, DamagedCurveParts, ::testing::ValuesIn(kTypes));

}  // namespace
