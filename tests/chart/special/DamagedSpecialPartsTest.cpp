// DamagedSpecialPartsTest.cpp - ternary, vector and time-line charts rebuilt over format lists holding records
// as a document from elsewhere may: the ternary options (132), the time-line options (149) and auto-move
// information (155), the vector (280) and bubble options (150) and the per-point records of the marks, each
// of a random size and random bytes; options whose lengths, scales and angles are huge, infinite or not a
// number; sheets whose values are ±1e308, not numbers or text. Every build ends with a status, within its
// time, without overrun and without leaving its tick list behind. Fixed seeds: every run builds the same cases.
#include "chart/special/TernaryFrame.h"
#include "chart/special/TimeLine.h"
#include "chart/special/VectorCharts.h"

#include "chart/engine/ChartGlobals.h"
#include "core/SparseList.h"
#include "tests/chart/special/SpecialCharts.h"
#include "tests/support/DamagedRecords.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::RandomRecordBytes;
using test_support::SheetCell;

constexpr int kCases = 24;

struct TypeCase {
    int16_t type;
    int16_t sets;   // columns a series
};
constexpr TypeCase kTypes[] = {
    {kChartTypeTernary, 3},  {kChartTypeTernary2, 2}, {kChartTypeVector, 1},
    {kChartTypeXYVector, 4}, {kChartTypeRTVector, 2}, {kChartTypeTimeLine, 2},
};

double Wild(std::mt19937& rng)
{
    switch (rng() % 7) {
    case 0: return std::numeric_limits<double>::infinity();
    case 1: return std::nan("");
    case 2: return 1e308;
    case 3: return -1e308;
    case 4: return double(int32_t(rng()));
    default: return double(rng() % 720) - 360;
    }
}

std::vector<std::vector<SheetCell>> RandomSheet(std::mt19937& rng, int16_t sets, bool labels)
{
    const int series = std::uniform_int_distribution<int>(1, 3)(rng);
    const int categories = std::uniform_int_distribution<int>(1, 8)(rng);
    // One sheet in four holds values no axis reaches across (the build then ends with its status at once).
    const bool wild = rng() % 4 == 0;
    std::vector<std::vector<SheetCell>> rows(categories);
    for (auto& row : rows)
        for (int s = 0; s < series * sets; ++s) {
            if (labels && s % 2 == 0) {
                row.emplace_back(rng() % 5 ? SheetCell(("E" + std::to_string(rng() % 100)).c_str()) : SheetCell());
                continue;
            }
            switch (rng() % 10) {
            case 0: row.emplace_back(); break;
            case 1: row.emplace_back(SheetCell::NaN()); break;
            case 2: row.emplace_back(wild ? (rng() % 2 ? 1e308 : -1e308) : 1e6); break;
            case 3: row.emplace_back("n/a"); break;
            default: row.emplace_back(double(rng() % 1000) / 10.0 - 10); break;
            }
        }
    return rows;
}

void StoreRandom(std::mt19937& rng, int16_t part, int minSize, int maxSize)
{
    const std::vector<uint8_t> bytes = RandomRecordBytes(rng, minSize, maxSize);
    SetListItem(theFormatList, 0, part, bytes.data(), int32_t(bytes.size()));
}

// Per-series or per-point records of a part: random bytes under random keys.
void StoreRandomUnder(std::mt19937& rng, int16_t part)
{
    const int16_t id = int16_t(-part);
    if (GetItemOffset(theFormatList, 0, id) == 0 && NewListItem(theFormatList, 0, kListKindBS, id) == 0)
        return;
    for (int r = 0; r < 3; ++r) {
        const std::vector<uint8_t> bytes = RandomRecordBytes(rng, 1, 80);
        const int16_t key = int16_t(std::uniform_int_distribution<int>(-3, 6)(rng));
        SetListItem(theFormatList, GetItemOffset(theFormatList, 0, id), key, bytes.data(), int32_t(bytes.size()));
    }
}

void Damage(std::mt19937& rng)
{
    // Records of any size and bytes.
    for (int16_t part : {kPartTernaryOptions, kPartTimeLineOptions, kPartVectorOptions, kPartBubbleOptions,
                         kPartSymbolLabels})
        if (rng() % 3 == 0)
            StoreRandom(rng, part, 1, 90);
    // Auto-move information of a wrong count: a few entries too few or too many, or a size no entry divides.
    if (rng() % 2 == 0)
        StoreRandom(rng, kPartAutoMoveInfo, 1, 48 * 12 + 7);
    for (int16_t part : {kPartSymbol21, kPartShowValues45, kPartBox67, kPartGridTick129, kPartTickLabel130,
                         kPartGraphicElement272, kPartLabelInfo, kPartTickLength})
        if (rng() % 3 == 0)
            StoreRandomUnder(rng, part);
    // Well-formed options with wild numbers.
    if (rng() % 2 == 0) {
        VectorOptionsRec options{};
        GetFormat(kPartVectorOptions, 0, 0, &options, sizeof options);
        options.flags = rng();
        options.form = int16_t(rng() % 6);
        options.anchor = int16_t(rng() % 6);
        options.legendLength = int32_t(rng());
        options.angleOffset.value = Wild(rng);
        options.scale.value = rng() % 2 ? Wild(rng) : 1.0;
        SetFormat(kPartVectorOptions, 0, 0, &options, sizeof options);
    }
    if (rng() % 2 == 0) {
        TimeLineOptionsRec options{};
        GetFormat(kPartTimeLineOptions, 0, 0, &options, sizeof options);
        for (int32_t* length : {&options.nearLength, &options.midLength, &options.farLength, &options.labelGap,
                                &options.labelMargin, &options.lastNearLength})
            *length = rng() % 2 ? int32_t(rng()) : int32_t(rng() % 20000) - 5000;
        options.flags = rng() % 16;
        SetFormat(kPartTimeLineOptions, 0, 0, &options, sizeof options);
    }
    if (rng() % 2 == 0) {
        TernaryOptionsRec options{};
        options.arrangement = int16_t(rng());
        options.flags = rng();
        SetFormat(kPartTernaryOptions, 0, 0, &options, sizeof options);
    }
    if (rng() % 3 == 0) {
        LabelInfoRec info{};
        GetFormat(-kPartLabelInfo, 1, 0, &info, sizeof info);
        info.labelRotation = int16_t(rng() % 8);
        info.titleRotation = int16_t(rng() % 8);
        SetFormat(-kPartLabelInfo, 1, 0, &info, sizeof info);
    }
    // Axis ranges that are empty, reversed or huge.
    for (int16_t axis : {1, 3, 5}) {
        if (rng() % 4 != 0)
            continue;
        AxisRec record{};
        GetFormat(-kPartAxis, axis, 0, &record, sizeof record);
        record.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor);
        record.alpha.value = rng() % 3 ? double(rng() % 100) - 50 : Wild(rng);
        record.omega.value = rng() % 4 == 0 ? record.alpha.value : double(rng() % 400) - 50;
        record.majorStep.value = double(rng() % 100) - 10;
        SetFormat(-kPartAxis, axis, 0, &record, sizeof record);
    }
}

TEST(DamagedSpecialParts, EveryBuildEndsWithAStatus)
{
    HeadlessResetModalScripts();
    for (const TypeCase& t : kTypes)
        for (int n = 0; n < kCases; ++n) {
            const uint32_t seed = 83000u + uint32_t(t.type) * 100u + uint32_t(n);
            SCOPED_TRACE("type " + std::to_string(t.type) + ", seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            BuiltChart chart;
            // Any status: random values may give no axis at all; what matters is that the build returns, clean.
            const int16_t showWas = ShowNoWindows;
            ShowNoWindows = 1;   // a time line placed again says so in an alert
            test_support::BuildSets(chart, t.type, RandomSheet(rng, t.sets, t.type == kChartTypeTimeLine), t.sets);
            EXPECT_FALSE(theTickList) << "the build's tick list is gone whatever the status";
            if (SetFormatGlobals(BuiltChart::kId) == noErr) {
                Damage(rng);
                chart.Rebuild();
                EXPECT_FALSE(theTickList);
                chart.Rebuild();   // over what the damaged build left
                EXPECT_FALSE(theTickList);
            }
            ShowNoWindows = showWas;
            EXPECT_EQ(ternaryPercent, 0);
            EXPECT_EQ(xyVector + rtVector, 0);
        }
}

}  // namespace
