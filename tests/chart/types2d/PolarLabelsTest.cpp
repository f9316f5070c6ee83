// PolarLabelsTest.cpp - the radius and angle labels of polar charts: their texts, which ticks get one, where
// each sits against its anchor, and the texts that are refused.
#include "chart/engine/ChartStatus.h"
#include "chart/types2d/PolarLabels.h"
#include "tests/chart/types2d/PolarTestCharts.h"
#include "tests/support/ElementDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using test_support::BuildPolar;
using test_support::BuiltChart;
using test_support::BuiltPolarState;
using test_support::Polar;
using test_support::PolarSetup;

const std::string kDegree = "\xC2\xB0";

std::string TextOf(const BuiltChart& chart, const ElementRec& e)
{
    std::string t = test_support::element_dump::LabelText(chart.table, e);   // ` text="..." w=.. h=..`
    const size_t open = t.find('"'), close = t.rfind('"');
    return open == std::string::npos || close <= open ? std::string() : t.substr(open + 1, close - open - 1);
}

std::vector<ElementRec> Labels(const BuiltChart& chart, int16_t series)
{
    std::vector<ElementRec> out;
    for (const ElementRec& e : chart.ElementsOf(-kPartShowValues70))
        if (e.series == series)
            out.push_back(e);
    return out;
}

TEST(PolarLabels, DefaultOptionsLabelRadiiUnderTheAxisAndAnglesRoundTheCircle)
{
    BuiltChart chart;
    ASSERT_EQ(BuildPolar(chart), noErr);
    const PolarBuildRec state = BuiltPolarState();
    const int32_t distance = state.radiusLabel.offset;

    // Radius labels 0..8 by 2 below the right-pointing axis, centred under their ticks.
    const std::vector<ElementRec> radius = Labels(chart, 3);
    ASSERT_EQ(radius.size(), 5u);
    for (size_t i = 0; i < radius.size(); ++i) {
        const ElementRec& e = radius[i];
        const double value = 2.0 * double(i);
        SCOPED_TRACE("radius label " + std::to_string(i));
        EXPECT_EQ(TextOf(chart, e), std::to_string(int(value)));
        EXPECT_EQ(+e.attr.text.alignment, 2);
        const LargePointRec tick = Polar(state, value, state.slots[3].value);
        EXPECT_LE(std::abs((e.defRect.left + e.defRect.right) / 2 - tick.h), 1);
        EXPECT_EQ(e.defRect.top, tick.v + distance);
        // Label numbers of slot 3: index + 3 n + 1, n the radius axis's tick count.
        EXPECT_EQ(e.category % 4, 0) << "majors every fourth entry";
    }

    // Angle labels at every major angle tick but the last (360 would sit on 0), each with its degree sign.
    const std::vector<ElementRec> angle = Labels(chart, 1);
    ASSERT_EQ(angle.size(), 12u);
    for (size_t i = 0; i < angle.size(); ++i)
        EXPECT_EQ(TextOf(chart, angle[i]), std::to_string(30 * i) + kDegree);
    // 0 degrees: right of the circle, left-aligned, centred on the level of the centre.
    const ElementRec& right = angle[0];
    EXPECT_EQ(+right.attr.text.alignment, 1);
    EXPECT_EQ(right.defRect.left, 76800 + state.angleLabel.offset);
    EXPECT_LE(std::abs((right.defRect.top + right.defRect.bottom) / 2 - 44800), 1);
    // 90 degrees, exactly at the top: centred above its anchor.
    const ElementRec& top = angle[3];
    EXPECT_EQ(+top.attr.text.alignment, 2);
    EXPECT_EQ(top.defRect.bottom, 12800 - state.angleLabel.offset);
    EXPECT_LE(std::abs((top.defRect.left + top.defRect.right) / 2 - 44800), 1);
    // 180 degrees: left of the circle, right-aligned.
    const ElementRec& left = angle[6];
    EXPECT_EQ(+left.attr.text.alignment, 4);
    EXPECT_EQ(left.defRect.right, 12800 - state.angleLabel.offset);
}

TEST(PolarLabels, TheCentreValueIsLabelledOnceOnTheFirstRadialAxis)
{
    BuiltChart chart;
    ASSERT_EQ(BuildPolar(chart, PolarSetup{.options = kPolarAxisRight | kPolarAxisUp | kPolarFirstSpoke}), noErr);
    const PolarBuildRec state = BuiltPolarState();
    const int32_t n = state.radiusTickCount;
    const std::vector<ElementRec> radius = Labels(chart, 3);
    ASSERT_EQ(radius.size(), 9u) << "0..8 on the up axis, 2..8 on the right one";
    int zeros = 0;
    for (const ElementRec& e : radius) {
        const bool up = e.category <= n * 2;   // slot 1: numbers n + 1 .. 2n
        EXPECT_EQ(+e.attr.text.alignment, up ? 4 : 2) << "up axis: left of it, right-aligned";
        if (TextOf(chart, e) == "0") {
            ++zeros;
            EXPECT_EQ(e.category, n + 1) << "index 0 on slot 1";
        }
    }
    EXPECT_EQ(zeros, 1);
}

TEST(PolarLabels, LogarithmicRadiusAxisLabelsPowersOfTen)
{
    BuiltChart chart;
    test_support::PreparePolar(chart, PolarSetup{.values = {{1.0, 30.0}, {1000.0, 120.0}, {10.0, 250.0}}});
    AxisRec radius = test_support::ReadBefore<AxisRec>(chart, -kPartAxis, 3);
    radius.flags |= kAxisFlagLog;
    test_support::StoreBefore(chart, -kPartAxis, 3, radius);
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    std::vector<std::string> texts;
    for (const ElementRec& e : Labels(chart, 3))
        texts.push_back(TextOf(chart, e));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "1000") << "the last tick, 10 to the power 3";
    for (const std::string& t : texts)
        EXPECT_TRUE(t == "1" || t == "10" || t == "100" || t == "1000") << t;
}

TEST(PolarLabels, LabelTexts)
{
    struct Case {
        size_t length;
        bool angle;
        OSErr status;
        size_t result;   // bytes of the text made
    };
    const Case cases[] = {
        {2, true, noErr, 4},        // "30" + U+00B0
        {2, false, noErr, 2},
        {253, true, noErr, 255},    // the degree sign still fits in 255 bytes
        {254, true, noErr, 254},    // it does not: left off
        {255, false, noErr, 255},
        {256, true, kChartErrPolarLabelTooLong, 0},
        {256, false, kChartErrPolarLabelTooLong, 0},
        {1000, false, kChartErrPolarLabelTooLong, 0},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(PolarLabelText(std::string(c.length, '7'), c.angle, &out), c.status) << c.length;
        EXPECT_EQ(out.size(), c.result) << c.length;
        if (c.result > c.length) {
            EXPECT_EQ(out.substr(c.length), kDegree);
        }
    }
}

TEST(PolarLabels, RegionCases)
{
    // Label 40 wide and 21 high; a against c, b against d.
    struct Case {
        int32_t a, b, c, d;
        int32_t h, v;
        int16_t alignment;
    };
    const Case cases[] = {
        {0, 0, 5, 5, 0, 0, 1},     {0, 5, 5, 5, 0, -10, 1},   {0, 9, 5, 5, 0, -21, 1},
        {5, 0, 5, 5, -20, 0, 2},   {5, 5, 5, 5, 0, 0, 2},     {5, 9, 5, 5, -20, -21, 2},
        {9, 0, 5, 5, -40, 0, 4},   {9, 5, 5, 5, -40, -10, 4}, {9, 9, 5, 5, -40, -21, 4},
    };
    for (const Case& c : cases) {
        PolarBuildRec state{};
        state.labelWidth = 40;
        state.labelHeight = 21;
        DoRegionCase(&state, c.a, c.b, c.c, c.d);
        EXPECT_EQ(state.shiftH, c.h) << c.a << " " << c.b;
        EXPECT_EQ(state.shiftV, c.v) << c.a << " " << c.b;
        EXPECT_EQ(state.alignment, c.alignment) << c.a << " " << c.b;
    }
}

}  // namespace
