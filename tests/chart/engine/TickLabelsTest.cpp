// TickLabelsTest.cpp - tick labels of built charts and of hand-made axes: their texts (category names,
// values in the axis's format, 10 to the tick on a logarithmic axis), where they sit against the frame and
// their ticks, the thinning of category labels, end ticks in the two passes, hidden labels and the far-side
// and depth rules.
#include "chart/engine/TickLabels.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/TickLists.h"
#include "drawing/elements/LabelText.h"
#include "tests/chart/engine/AxisChart.h"
#include "tests/chart/engine/BuiltChart.h"
#include "toolbox/memory/Handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::AxisChart;
using test_support::BuiltChart;
using test_support::MakeAxis;
using test_support::ValueAxisChart;

std::string TextOf(const ElementRec& e)
{
    Handle record = GetLabelRecord(&e);
    if (!record)
        return "<no record>";
    std::string text(*record + kLabelTextHeaderSize);
    DisposeHandle(record);
    return text;
}

std::vector<std::string> Texts(const std::vector<ElementRec>& labels)
{
    std::vector<std::string> out;
    for (const ElementRec& e : labels)
        out.push_back(TextOf(e));
    return out;
}

int32_t Width(const ElementRec& e) { return e.defRect.right - e.defRect.left; }
int32_t Height(const ElementRec& e) { return e.defRect.bottom - e.defRect.top; }

// Changes a stored axis record of the built chart and builds it again.
template <typename Edit>
void EditAxisAndRebuild(BuiltChart& chart, int16_t axis, Edit edit)
{
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    AxisRec record{};
    ASSERT_EQ(GetFormat(-kPartAxis, axis, 0, &record, sizeof record), noErr);
    edit(record);
    ASSERT_EQ(SetFormat(-kPartAxis, axis, 0, &record, sizeof record), noErr);
    ASSERT_EQ(chart.Rebuild(), noErr);
}

TEST(TickLabels, ColumnChartLabelsItsValuesLeftAndItsCategoriesBelowTheFrame)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(2, {{3.2}, {5.5}, {9.7}}), noErr);

    const std::vector<ElementRec> values = chart.ElementsOf(-kPartTickLabel44);
    ASSERT_EQ(Texts(values), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    for (size_t k = 0; k < values.size(); ++k) {
        const ElementRec& e = values[k];
        EXPECT_EQ(e.type, kDrawingTypeLabel);
        EXPECT_EQ(e.series, 1);
        // 6-point major ticks outside the frame, then 2 points: the labels end 8 points left of it.
        EXPECT_EQ(e.defRect.right, 12800 - 8 * 256) << TextOf(e);
        // Centred on the tick at v = 76800 - 6400k.
        EXPECT_EQ(e.defRect.top, 76800 - 6400 * int32_t(k) - Height(e) / 2) << TextOf(e);
        EXPECT_EQ(e.bounds.top, e.defRect.top);
        EXPECT_EQ(e.flags & kElemFlagText, kElemFlagText);
    }

    const std::vector<ElementRec> categories = chart.ElementsOf(-kPartTickLabel43);
    ASSERT_EQ(Texts(categories), (std::vector<std::string>{"C1", "C2", "C3"}));
    for (size_t c = 0; c < categories.size(); ++c) {
        const ElementRec& e = categories[c];
        EXPECT_EQ(e.series, 3);
        // Centred in its category (a third of the 64000-unit frame each), 6 + 2 points below the frame.
        const int32_t centre = 12800 + int32_t((c + 0.5) * 64000 / 3);
        EXPECT_EQ(e.defRect.left, centre - Width(e) / 2) << TextOf(e);
        EXPECT_EQ(e.defRect.top, 76800 + 8 * 256) << TextOf(e);
    }
    // A missing tick-label record was stored with the number format derived from the data.
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    TickLabelRec stored{};
    EXPECT_EQ(GetFormat(-kPartTickLabel44, 1, 0, &stored, sizeof stored), noErr);
}

TEST(TickLabels, LabelIntervalTwoOnTenCategoriesLabelsEveryOtherCategoryAtItsTick)
{
    BuiltChart chart;
    std::vector<std::vector<test_support::SheetCell>> values;
    for (int c = 1; c <= 10; ++c)
        values.push_back({c});
    ASSERT_EQ(chart.Build(2, values), noErr);
    EditAxisAndRebuild(chart, 3, [](AxisRec& axis) { axis.labelInterval = 2; });

    const std::vector<ElementRec> labels = chart.ElementsOf(-kPartTickLabel43);
    ASSERT_EQ(Texts(labels), (std::vector<std::string>{"C1", "C3", "C5", "C7", "C9"}));
    for (size_t k = 0; k < labels.size(); ++k) {
        // Ticks 0, 2, 4, 6, 8, each label centred half a category further (6400 units a category).
        const int32_t centre = 12800 + 6400 * int32_t(2 * k) + 3200;
        EXPECT_EQ(labels[k].defRect.left, centre - Width(labels[k]) / 2) << TextOf(labels[k]);
    }
}

TEST(TickLabels, AnEmptyCategoryUsesUpItsNumber)
{
    BuiltChart chart;
    chart.Prepare(2, {{1}, {2}, {3}});
    chart.charts.SetDataSheet({{"", "S1"}, {"C1", 1}, {test_support::SheetCell(), 2}, {"C3", 3}});
    ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
    const std::vector<ElementRec> labels = chart.ElementsOf(-kPartTickLabel43);
    ASSERT_EQ(Texts(labels), (std::vector<std::string>{"C1", "C3"}));
    EXPECT_EQ(labels[1].defRect.left, 12800 + int32_t(2.5 * 64000 / 3) - Width(labels[1]) / 2);
}

TEST(TickLabels, LogarithmicTicksShowTenToTheirValue)
{
    ValueAxisChart chart(MakeAxis(0, 2, 1, 0, kAxisFlagValue | kAxisFlagLog));
    ASSERT_EQ(BuildOneAxisTickLabels(0, 1), noErr);
    EXPECT_EQ(Texts(chart.ElementsOf(-kPartTickLabel44)), (std::vector<std::string>{"1", "10", "100"}));
    EXPECT_EQ(theFirstTime, 0) << "the first label clears the build's first-label flag";
}

TEST(TickLabels, FractionalStepsShowTheirDecimalValues)
{
    struct Case {
        AxisRec axis;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {MakeAxis(0, 2, 0.2, 0), {"0", "0.2", "0.4", "0.6", "0.8", "1", "1.2", "1.4", "1.6", "1.8", "2"}},
        {MakeAxis(0, 1, 0.1, 0), {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
        {MakeAxis(-0.6, 0, 0.2, 0), {"-0.6", "-0.4", "-0.2", "0"}},
        {MakeAxis(0, 6e-7, 1e-7, 0),
         {"0", "0.0000001", "0.0000002", "0.0000003", "0.0000004", "0.0000005", "0.0000006"}},
        {MakeAxis(0, 5.1e22, 1.7e22, 0),
         {"0", "17000000000000000000000", "34000000000000000000000", "51000000000000000000000"}},
    };
    for (const Case& c : cases) {
        ValueAxisChart chart(c.axis);
        ASSERT_EQ(BuildOneAxisTickLabels(0, 1), noErr);
        EXPECT_EQ(Texts(chart.ElementsOf(-kPartTickLabel44)), c.texts) << c.axis.omega.value;
    }
}

TEST(TickLabels, OnlyTheWholeChartPassLabelsAnEndTickOffTheStep)
{
    for (const bool wholeChart : {false, true}) {
        // Majors 0-8 by 2 and an end tick at 9 marked only as off the step (kind 2).
        ValueAxisChart chart(MakeAxis(0, 9, 2, 0, kAxisFlagValue | kAxisFlagRange));
        int32_t count = 0;
        const int32_t offset = TickArrayAt(1, &count);
        ASSERT_EQ(count, 6);
        TickEntryRec last = TickAt(offset, 5);
        ASSERT_EQ(last.value.value, 9);
        last.kind = 2;
        std::memcpy(*theTickList + offset + 2 + 5 * 12, &last, sizeof last);

        ASSERT_EQ(wholeChart ? BuildTickLabels(0) : BuildOneAxisTickLabels(0, 1), noErr);
        std::vector<std::string> expected{"0", "2", "4", "6", "8"};
        if (wholeChart)
            expected.push_back("9");
        EXPECT_EQ(Texts(chart.ElementsOf(-kPartTickLabel44)), expected) << "whole chart " << wholeChart;
    }
}

TEST(TickLabels, HiddenLabelsStillStoreTheDerivedRecord)
{
    ValueAxisChart chart(MakeAxis(0, 10, 2, 0));
    LabelInfoRec info{};
    info.flags = kLabelInfoLabelsAuto;
    info.labelRotation = 6;
    chart.Store(-kPartLabelInfo, 1, info);
    TickLabelRec record{};
    ASSERT_EQ(GetFormat(-kPartTickLabel44, 1, 0, &record, sizeof record), kChartDefaulted);
    ASSERT_EQ(BuildOneAxisTickLabels(0, 1), noErr);
    EXPECT_TRUE(chart.Elements().empty());
    EXPECT_EQ(GetFormat(-kPartTickLabel44, 1, 0, &record, sizeof record), noErr);

    // An axis not in use gets neither labels nor a stored record.
    AxisRec off = MakeAxis(0, 10, 2, 0);
    off.axisOn = 0;
    chart.StoreAxis(2, off);
    ASSERT_EQ(BuildOneAxisTickLabels(0, 2), noErr);
    EXPECT_EQ(GetFormat(-kPartTickLabel44, 2, 0, &record, sizeof record), kChartDefaulted);
    EXPECT_EQ(BuildOneAxisTickLabels(0, 5), noErr) << "axis 5 gets no labels";
}

// A manual major step is kept however many intervals it gives, and every major tick gets its label and its
// record, in both passes, on an axis long enough that storing the records one by one (each moving every
// record stored before it) would show. How the time grows with the number of ticks is measured by
// bench/chart's tick-label benchmark. AddressSanitizer makes laying out each label dozens of times dearer:
// there a shorter axis.
#if defined(__SANITIZE_ADDRESS__)
constexpr int32_t kManyTicks = 1500;
#else
constexpr int32_t kManyTicks = 6000;
#endif

TEST(TickLabels, AManualStepLabelsEveryMajorTick)
{
    for (const bool wholeChart : {false, true}) {
        ValueAxisChart chart(MakeAxis(0, kManyTicks, 1, 0));
        ResetLabelCounter(0);   // as every build does: keys from 1
        EXPECT_EQ(wholeChart ? BuildTickLabels(0) : BuildOneAxisTickLabels(0, 1), noErr);
        const std::vector<ElementRec> labels = chart.ElementsOf(-kPartTickLabel44);
        ASSERT_EQ(labels.size(), size_t(kManyTicks) + 1) << (wholeChart ? "whole chart" : "one axis");
        EXPECT_EQ(TextOf(labels.front()), "0");
        EXPECT_EQ(TextOf(labels[labels.size() / 2]), std::to_string(kManyTicks / 2));
        EXPECT_EQ(TextOf(labels.back()), std::to_string(kManyTicks));
        EXPECT_EQ(labels.back().attr.text.labelTextId, labels.front().attr.text.labelTextId + kManyTicks);
        ResetLabelCounter(0);
    }
}

TEST(TickLabels, TickRoomAndSideDecideWhereLabelsSitAndHowTheyAlign)
{
    struct Case {
        uint32_t labelFlags;
        uint32_t axisFlags;
        bool far;
    } cases[] = {
        {kLabelInfoLabelsAuto, 0, false},
        {kLabelInfoLabelsAuto, kAxisFlagFarSide, true},   // automatic labels follow the axis
        {kLabelInfoLabelsFar, 0, true},                   // otherwise the option chooses
        {0, kAxisFlagFarSide, false},
    };
    for (const Case& c : cases) {
        ValueAxisChart chart(MakeAxis(0, 10, 2, 0));
        // The far-side bit as the crossings of a build leave it.
        AxisRec axis = chart.Axis(1);
        axis.flags |= c.axisFlags;
        chart.StoreAxis(1, axis);
        // Major ticks of 6 points shown outside, minor ticks of 9 points placed to take no room.
        GridTickRec major{};
        major.shown = 1;
        major.style = 1;
        chart.Store(-kPartGridTick5, 1, major);
        GridTickRec minor = major;
        minor.style = 4;
        chart.Store(-kPartGridTick6, 1, minor);
        chart.Store(-kPartTickLength, 1, TickLengthRec{1536, 2304, 1024});
        // Labels without an alignment of their own.
        TickLabelRec record{};
        record.text.size = 12;
        chart.Store(-kPartTickLabel44, 1, record);
        LabelInfoRec info{};
        info.flags = c.labelFlags;
        info.labelRotation = 1;
        chart.Store(-kPartLabelInfo, 1, info);

        ASSERT_EQ(BuildOneAxisTickLabels(0, 1), noErr);
        const std::vector<ElementRec> labels = chart.ElementsOf(-kPartTickLabel44);
        ASSERT_EQ(labels.size(), 6u);
        for (const ElementRec& e : labels) {
            if (c.far)
                EXPECT_EQ(e.defRect.left, 76800 + 1536 + 512) << TextOf(e);
            else
                EXPECT_EQ(e.defRect.right, 12800 - 1536 - 512) << TextOf(e);
            EXPECT_EQ(e.attr.text.alignment, c.far ? 1 : 4) << TextOf(e);
        }
    }
}

TEST(TickLabels, TimeLineChartsLabelOneAxisOnTheNearSide)
{
    for (const bool switched : {false, true}) {
        AxisChart chart(kGeneralFlagPlotBack | (switched ? uint32_t(kGeneralFlagAxesSwitched) : 0u), kChartTypeTimeLine);
        chart.StoreAxis(1, MakeAxis(0, 10, 2, 0));
        chart.StoreAxis(3, MakeAxis(0, 10, 2, 0));
        chart.Map();
        ASSERT_EQ(SetTickList(), noErr);
        LabelInfoRec info{};
        info.flags = kLabelInfoLabelsFar;   // ignored: time-line labels stay near
        info.labelRotation = 1;
        chart.Store(-kPartLabelInfo, 1, info);
        chart.Store(-kPartLabelInfo, 3, info);
        // The value axis labelled runs across the chart: east-west on an unswitched time line.
        ASSERT_EQ(BuildTickLabels(switched ? 0 : 1), noErr);
        const std::vector<ElementRec> labels = chart.ElementsOf(-kPartTickLabel44);
        ASSERT_EQ(labels.size(), 6u) << "switched " << switched;
        for (const ElementRec& e : labels) {
            EXPECT_EQ(e.series, switched ? 1 : 3);
            if (switched)
                EXPECT_LT(e.defRect.right, 12800);
            else
                EXPECT_GT(e.defRect.top, 76800);
        }
    }
}

TEST(TickLabels, FarSideAndDepthRules)
{
    AxisChart chart;
    AxisRec axis = MakeAxis(0, 10, 2, 0);
    LabelInfoRec info{};
    info.flags = kLabelInfoLabelsAuto;
    EXPECT_EQ(IsLabelOmega(&axis, &info, 1), 0);
    axis.flags |= kAxisFlagFarSide;
    EXPECT_EQ(IsLabelOmega(&axis, &info, 1), 1) << "automatic labels follow the axis";
    info.flags = 0;
    EXPECT_EQ(IsLabelOmega(&axis, &info, 1), 0) << "placed labels keep the near side";

    // Depth offsets apply on the side the depth extends to.
    const DepthRec depth{-1000, 2000};
    struct Case {
        int16_t axis;
        uint32_t labelFlags;
        bool added;
    } cases[] = {
        {1, 0, false},                     // near, dx > 0: not added
        {1, kLabelInfoLabelsFar, true},    // far, dx > 0
        {3, 0, false},                     // near, dy <= 0
        {3, kLabelInfoLabelsFar, true},    // far, dy <= 0
    };
    for (const Case& c : cases) {
        LargePointRec p{10, 20};
        info.flags = c.labelFlags;
        LRectLabelDepth(&p, &axis, c.axis, &depth, &info);
        EXPECT_EQ(p.v, c.added ? 10 - 1000 : 10) << "axis " << c.axis << " flags " << c.labelFlags;
        EXPECT_EQ(p.h, c.added ? 20 + 2000 : 20) << "axis " << c.axis << " flags " << c.labelFlags;
    }
}

}  // namespace
