// AxisTitlesTest.cpp - axis titles of a built column chart: the vertical axis's title turned beside its
// tick labels, the horizontal axis's title flat below them, titles that are hidden or empty, and the side
// rules.
#include "chart/engine/AxisTitles.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "tests/chart/engine/BuiltChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using test_support::BuiltChart;

// Both bits together mark a quarter turn. The tests mask with this value and compare with all of
// it, so one bit alone counts neither as turned nor as flat.
constexpr uint32_t kQuarterTurn = kElemFlagTurned | kElemFlagRightAngleTurn;

// Changes just the text: the record is read, edited and written back. No chart id is passed, so
// SetFormatGlobals must have chosen the chart first. Results of 0 or below are accepted and only a
// positive one fails, which ends this helper but not the test that called it. The copy leaves the
// last byte of the title alone.
void StoreTitle(int16_t axis, const char* text)
{
    AxisTitlesRec titles{};
    ASSERT_LE(GetFormat(-kPartAxisTitles42, axis, 0, &titles, sizeof titles), 0);
    std::strncpy(titles.title, text, sizeof titles.title - 1);
    ASSERT_LE(SetFormat(-kPartAxisTitles42, axis, 0, &titles, sizeof titles), 0);
}

// Grows the given rectangle until it covers all the elements. Without elements it comes back
// unchanged, so the result is at least the frame passed in.
LargeRectRec UnionOf(const std::vector<ElementRec>& elements, LargeRectRec r)
{
    for (const ElementRec& e : elements) {
        r.top = std::min(r.top, e.bounds.top);
        r.left = std::min(r.left, e.bounds.left);
        r.bottom = std::max(r.bottom, e.bounds.bottom);
        r.right = std::max(r.right, e.bounds.right);
    }
    return r;
}

TEST(AxisTitles, VerticalTitleTurnsLeftOfItsLabelsAndHorizontalTitleLiesBelowThem)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(2, {{3.2}, {5.5}, {9.7}}), noErr);
    EXPECT_TRUE(chart.ElementsOf(-kPartAxisTitles42).empty()) << "default titles are empty";

    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    StoreTitle(1, "Values");
    StoreTitle(3, "Items");
    // Titles become elements during a build, so the stored texts show up after this call.
    ASSERT_EQ(chart.Rebuild(), noErr);

    const std::vector<ElementRec> titles = chart.ElementsOf(-kPartAxisTitles42);
    ASSERT_EQ(titles.size(), 2u);
    // The series field of a title holds its axis number. Going by it keeps the test independent of
    // the order in which titles are made.
    const ElementRec& vertical = titles[0].series == 1 ? titles[0] : titles[1];
    const ElementRec& horizontal = titles[0].series == 1 ? titles[1] : titles[0];

    // Reference: the frame united with axis 1's ticks and labels.
    const LargeRectRec frame = DefaultPlotFrame;
    std::vector<ElementRec> around = chart.ElementsOf(-kPartTickLabel44);
    // Ticks of all axes share these two parts, so they are filtered by axis number.
    for (int16_t part : {-5, -6})
        for (const ElementRec& e : chart.ElementsOf(part))
            if (e.series == 1)
                around.push_back(e);
    const LargeRectRec ref1 = UnionOf(around, frame);
    EXPECT_EQ(vertical.flags & kQuarterTurn, kQuarterTurn) << "automatic rotation turns it (code 4)";
    // 256 units make a point, so 512 is the gap of 2 points.
    EXPECT_EQ(vertical.bounds.right, ref1.left - 512) << "2 points left of the left-most label";
    // The tolerance of 1 absorbs the rounding when the sums are halved as integers.
    EXPECT_NEAR((vertical.bounds.top + vertical.bounds.bottom) / 2, (ref1.top + ref1.bottom) / 2, 1);

    std::vector<ElementRec> below = chart.ElementsOf(-kPartTickLabel43);
    for (int16_t part : {-5, -6})
        for (const ElementRec& e : chart.ElementsOf(part))
            if (e.series == 3)
                below.push_back(e);
    const LargeRectRec ref3 = UnionOf(below, frame);
    EXPECT_EQ(horizontal.flags & kQuarterTurn, 0u) << "flat";
    EXPECT_EQ(horizontal.bounds.top, ref3.bottom + 512) << "2 points below the lowest label";
    EXPECT_NEAR((horizontal.bounds.left + horizontal.bounds.right) / 2, (ref3.left + ref3.right) / 2, 1);
    EXPECT_EQ(horizontal.category, 0);
}

TEST(AxisTitles, HiddenTitlesAndSides)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(2, {{3.2}, {5.5}, {9.7}}), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    StoreTitle(1, "Values");
    LabelInfoRec info{};
    ASSERT_LE(GetFormat(-kPartLabelInfo, 1, 0, &info, sizeof info), 0);
    // The title has a text, so its absence after the rebuild must come from this setting.
    info.titleRotation = 6;
    ASSERT_LE(SetFormat(-kPartLabelInfo, 1, 0, &info, sizeof info), 0);
    ASSERT_EQ(chart.Rebuild(), noErr);
    EXPECT_TRUE(chart.ElementsOf(-kPartAxisTitles42).empty()) << "title rotation 6 hides it";

    // Sides: automatic titles follow the axis to its far side, placed ones take the option.
    AxisRec axis{};
    LabelInfoRec options{};
    options.flags = kLabelInfoTitleAuto;
    // Starts at a value that is none of the expected edges, so a call that sets nothing is
    // noticed.
    int16_t edge = -1;
    // An automatic title of axis 1 goes to edge 1, and to the opposite edge 3 once the axis is on
    // its far side. For the horizontal axes the pair is 2 and 0.
    SetTitleValueEdge(&edge, &axis, 1, &options);
    EXPECT_EQ(edge, 1);
    SetTitleValueEdge(&edge, &axis, 3, &options);
    EXPECT_EQ(edge, 2);
    axis.flags = kAxisFlagFarSide;
    SetTitleValueEdge(&edge, &axis, 1, &options);
    EXPECT_EQ(edge, 3);
    SetTitleValueEdge(&edge, &axis, 4, &options);
    EXPECT_EQ(edge, 0);
    // Without the automatic flag the title's own option decides. The two checks set option and
    // axis against each other, and the answer follows the option both times.
    options.flags = kLabelInfoTitleFar;
    axis.flags = 0;
    EXPECT_EQ(IsTitleOmega(&axis, &options), 1);
    options.flags = 0;
    axis.flags = kAxisFlagFarSide;
    EXPECT_EQ(IsTitleOmega(&axis, &options), 0);
}

}  // namespace
