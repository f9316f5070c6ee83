// PolarTestCharts.h - polar charts (type 22) of a test document: a new chart whose series carry radius values
// and angles (the angle in the series' second value set), with its polar options and angle axis changed
// before the build, and the polar state of the built chart as the line and symbol builders prepare it.
#pragma once

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/TickLists.h"
#include "chart/types2d/PolarCharts.h"
#include "tests/chart/types2d/LineCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace test_support {

// What a test changes in a new polar chart before it is built.
struct PolarSetup {
    std::optional<uint32_t> options{};      // polar option flags (part 74)
    std::optional<double> startAngle{};     // degrees
    std::optional<double> angleAlpha{};     // a fixed angle-axis range (automatic bits cleared)
    std::optional<double> angleOmega{};
    std::optional<double> radiusOmega{};    // a fixed radius-axis range from 0
    uint32_t setFlags = 0;                  // general flags set
    std::vector<std::vector<SheetCell>> values = {{5.0, 30.0}, {8.0, 120.0}, {3.0, 250.0}};
};

// A record of the new chart's format list (negative ids: under the part's sub-list, by series) before the
// build; the part's default record when none is stored.
template <typename T>
T ReadBefore(BuiltChart& chart, int16_t partId, int16_t series)
{
    T record{};
    Handle list = chart.record.formatList;
    if (partId > 0) {
        GetListItem(list, 0, partId, &record, sizeof record);
        return record;
    }
    const int32_t sub = GetItemOffset(list, 0, partId);
    if (sub != 0)
        GetListItem(list, sub, series, &record, sizeof record);
    return record;
}

inline void PreparePolar(BuiltChart& chart, const PolarSetup& s)
{
    PreparePairs(chart, kChartTypePolar, kChartTypePolar, s.values, s.setFlags);
    if (s.options || s.startAngle) {
        PolarOptionsRec options{};
        options.flags = s.options.value_or(kPolarAxisRight | kPolarFirstSpoke);
        options.startAngle.value = s.startAngle.value_or(90);
        StoreBefore(chart, kPartPolarOptions74, 0, options);
    }
    auto fix = [&](int16_t axis, double alpha, double omega) {
        AxisRec record = ReadBefore<AxisRec>(chart, -kPartAxis, axis);
        record.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega);
        record.alpha.value = alpha;
        record.omega.value = omega;
        StoreBefore(chart, -kPartAxis, axis, record);
    };
    if (s.angleAlpha || s.angleOmega)
        fix(1, s.angleAlpha.value_or(0), s.angleOmega.value_or(360));
    if (s.radiusOmega)
        fix(3, 0, *s.radiusOmega);
}

inline OSErr BuildPolar(BuiltChart& chart, const PolarSetup& s = {})
{
    PreparePolar(chart, s);
    if (::testing::Test::HasFatalFailure())
        return -1;
    return BuildPrepared(chart);
}

// The polar state of the built chart, as the line and symbol builders make it (the tick list is made for
// the call and disposed of after it).
inline PolarBuildRec BuiltPolarState()
{
    PolarBuildRec state{};
    EXPECT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    EXPECT_EQ(SetTickList(), noErr);
    EXPECT_EQ(InitPolarGridsTicks(&state), noErr);
    EXPECT_EQ(AdjustPolarGridsTicks(&state), noErr);
    DisposeHandle(theTickList);
    theTickList = nullptr;
    return state;
}

inline LargePointRec Polar(const PolarBuildRec& state, double r, double a)
{
    LargePointRec p{};
    UserToPolar(&state, r, a, &p);
    return p;
}

}  // namespace test_support
