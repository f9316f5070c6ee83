// TimeLineTest.cpp - time-line charts: the squashed frame, axis line and ticks in both orientations, event
// labels and their kinked ticks, automatic placement (rows, sliding, packing, centring), the way back to
// manual placement, and builds that fail or have too many events.
#include "chart/special/TimeLine.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ShowValues.h"
#include "core/SparseList.h"
#include "framework/Alerts.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "tests/chart/special/SpecialCharts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using test_support::BuildSets;
using test_support::BuiltChart;
using test_support::LargeH;
using test_support::LargeV;
using test_support::RecordBefore;
using test_support::SheetCell;
using test_support::StoreBefore;
using test_support::Stored;

// The default plot frame squashed about its vertical middle: the axis's centre line.
constexpr int32_t kMiddle = 44800;
constexpr int32_t kReach = 1536 + 3072 + 1536;   // the default event tick: near, middle and far lengths

using Events = std::vector<std::vector<SheetCell>>;

void SetTimeLine(BuiltChart& chart, uint32_t flags, int16_t labelRotation = 1)
{
    TimeLineOptionsRec options = RecordBefore<TimeLineOptionsRec>(chart, kPartTimeLineOptions);
    options.flags = flags;
    StoreBefore(chart, kPartTimeLineOptions, 0, options);
    LabelInfoRec info = RecordBefore<LabelInfoRec>(chart, -kPartLabelInfo, 1);
    info.labelRotation = labelRotation;
    StoreBefore(chart, -kPartLabelInfo, 1, info);
}

// Fixes the time axis at 0..100, so that positions do not depend on the automatic scale.
// (A chart whose axes are switched keeps its time axis's record as axis 1: that record is in use.)
void FixAxis(BuiltChart& chart, int16_t axis = 3)
{
    AxisRec record = RecordBefore<AxisRec>(chart, -kPartAxis, axis);
    record.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor);
    record.flags |= kAxisFlagValue;
    record.axisOn = 1;
    record.alpha.value = 0;
    record.omega.value = 100;
    record.majorStep.value = 20;
    StoreBefore(chart, -kPartAxis, axis, record);
}

std::vector<ElementRec> Labels(const BuiltChart& chart)
{
    return chart.ElementsOf(-kPartTickLabel130);
}

const ElementRec* LabelOf(const std::vector<ElementRec>& labels, int16_t category)
{
    for (const ElementRec& e : labels)
        if (e.category == category)
            return &e;
    return nullptr;
}

int32_t Descent(const ElementRec& label)
{
    Handle record = GetLabelRecord(&label);
    LabelTextRec header{};
    if (record)
        std::memcpy(&header, *record, sizeof header);
    DisposeHandle(record);
    return header.descent;
}

bool Overlap(const LargeRectRec& a, const LargeRectRec& b)
{
    return a.top < b.bottom && b.top < a.bottom && a.left < b.right && b.left < a.right;
}

TEST(TimeLine, TheFrameIsABandAlongTheAxisInEitherOrientation)
{
    for (bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "vertical" : "horizontal");
        BuiltChart chart;
        ASSERT_EQ(BuildSets(chart, kChartTypeTimeLine, {{"A", 20.0}, {"B", 70.0}}, 2,
                            [&](BuiltChart& b) {
                                if (switched)
                                    test_support::ChangeGeneral(b, kGeneralFlagAxesSwitched);
                                FixAxis(b, switched ? 1 : 3);
                            }),
                  noErr);
        const LargeRectRec f = theChart.plotFrame;
        const LargeRectRec band = switched ? LargeRectRec{12800, kMiddle, 76800, kMiddle + 1}
                                           : LargeRectRec{kMiddle, 12800, kMiddle + 1, 76800};
        EXPECT_EQ(+f.top, +band.top);
        EXPECT_EQ(+f.left, +band.left);
        EXPECT_EQ(+f.bottom, +band.bottom);
        EXPECT_EQ(+f.right, +band.right);

        const std::vector<ElementRec> axes = chart.ElementsOf(-kPartAxis);
        ASSERT_EQ(axes.size(), 1u);
        EXPECT_EQ(+axes[0].series, switched ? 1 : 3);
        // The major ticks (kind 1 on the first side): below a horizontal axis, left of a vertical one.
        const std::vector<ElementRec> majors = chart.ElementsOf(-kPartGridTick5);
        ASSERT_EQ(majors.size(), 1u);
        const std::vector<LargePointRec> p = chart.Points(majors[0]);
        ASSERT_EQ(p.size(), 12u) << "0, 20 ... 100";
        if (!switched) {
            EXPECT_EQ(+p[0].v, kMiddle + 1536);
            EXPECT_EQ(+p[1].v, kMiddle);
            EXPECT_EQ(p[2].h - p[0].h, 12800) << "20 of 100 across 64000";
        } else {
            EXPECT_EQ(+p[0].h, kMiddle - 1536);
            EXPECT_EQ(+p[1].h, kMiddle);
        }
        EXPECT_EQ(Labels(chart).size(), 2u);
        EXPECT_EQ(chart.ElementsOf(-kPartGridTick129).size(), 2u);
    }
    theNumSeries = 3;
    theNumCategories = 7;
    EXPECT_EQ(kqHai(1, 1), 0);
    EXPECT_EQ(kqHai(3, 7), 3 * 7 - 1);
}

TEST(TimeLine, SquashingForTheOtherOrientationWidensTheBandFirst)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeTimeLine, {{"A", 20.0}}, 2), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    theGeneral.flags |= kGeneralFlagAxesSwitched;
    ASSERT_EQ(SquashThePlotFrame(), noErr);
    const LargeRectRec f = theChart.plotFrame;
    EXPECT_EQ(+f.left, kMiddle);
    EXPECT_EQ(+f.right, kMiddle + 1);
    EXPECT_EQ(+f.top, kMiddle - 32000);
    EXPECT_EQ(f.bottom - f.top, 2 * (64000 / 2));
}

TEST(TimeLine, EventsWithoutLabelsHaveNoTicks)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeTimeLine, {{SheetCell(), 20.0}, {SheetCell(), 70.0}}, 2), noErr);
    EXPECT_TRUE(Labels(chart).empty());
    EXPECT_TRUE(chart.ElementsOf(-kPartGridTick129).empty());
    EXPECT_FALSE(test_support::Stored<TimeLineOptionsRec>(kPartTimeLineOptions).lastNearLength)
        << "no placement ran";
}

// A single event below the axis: the outer row, its top at m + E + 6 points (the inner row is empty); the
// run fits, so the label is centred on its event, and the kinked tick ends 2 points above it.
TEST(TimeLine, OneEventStandsInTheOuterRowCentredOnIt)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeTimeLine, {{"Launch", 30.0}}, 2,
                        [](BuiltChart& b) {
                            SetTimeLine(b, kTimeLineLabelsMove);
                            FixAxis(b);
                        }),
              noErr);
    const std::vector<ElementRec> labels = Labels(chart);
    ASSERT_EQ(labels.size(), 1u);
    const LargeRectRec& b = labels[0].bounds;
    EXPECT_EQ(+b.top, kMiddle + kReach + 1536);
    EXPECT_NEAR((int64_t(b.left) + b.right) / 2, LargeH(30), 1);

    const std::vector<ElementRec> ticks = chart.ElementsOf(-kPartGridTick129);
    ASSERT_EQ(ticks.size(), 1u);
    const std::vector<LargePointRec> p = chart.Points(ticks[0]);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(+p[0].v, kMiddle + 1536) << "the straight segment below the axis";
    EXPECT_EQ(+p[1].v, kMiddle);
    EXPECT_EQ(+p[3].v, kMiddle + 1536 + 3072) << "the kink";
    EXPECT_EQ(+p[5].v, b.top - 512);
    EXPECT_EQ(+p[5].h, (b.left + b.right) / 2);
}

// Far apart, labels slide to their events; where slid labels of a row would overlap, the packed run is
// centred on the frame instead; a run longer than the axis is centred without sliding.
TEST(TimeLine, AutomaticPlacementSlidesPacksOrCentres)
{
    struct Case {
        Events events;
        bool slid;
        const char* why;
    };
    Events many;
    for (int i = 0; i < 12; ++i)
        many.push_back({("A rather long event name " + std::to_string(i)).c_str(), double(10 + i)});
    const Case cases[] = {
        {{{"A", 10.0}, {"B", 50.0}, {"C", 90.0}}, true, "far apart"},
        {{{"Event A", 50.0}, {"Event B", 50.2}, {"Event C", 50.4}}, false, "crowded: slid, A and C overlap"},
        {many, false, "longer than the axis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BuiltChart chart;
        ASSERT_EQ(BuildSets(chart, kChartTypeTimeLine, c.events, 2,
                            [](BuiltChart& b) {
                                SetTimeLine(b, kTimeLineLabelsMove | kTimeLineTicksInside);
                                FixAxis(b);
                            }),
                  noErr);
        const std::vector<ElementRec> labels = Labels(chart);
        ASSERT_EQ(labels.size(), c.events.size());
        int32_t low = INT32_MAX, high = INT32_MIN;
        for (size_t i = 0; i < labels.size(); ++i) {
            const ElementRec* e = LabelOf(labels, int16_t(i + 1));
            ASSERT_TRUE(e);
            low = std::min(low, e->bounds.left);
            high = std::max(high, e->bounds.right);
            EXPECT_LT(+e->bounds.bottom, kMiddle) << "above the axis";
            if (c.slid) {
                EXPECT_NEAR((int64_t(e->bounds.left) + e->bounds.right) / 2, LargeH(c.events[i][1].number), 1);
            }
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(e->bounds, LabelOf(labels, int16_t(j + 1))->bounds)) << i << " and " << j;
        }
        // Rows alternate: the first event outer, the second inner.
        EXPECT_LT(+LabelOf(labels, 1)->bounds.bottom, +LabelOf(labels, 2)->bounds.top);
        if (!c.slid) {
            EXPECT_NEAR((int64_t(low) + high) / 2, kMiddle, 1 + int32_t(labels.size())) << "centred on the frame";
        }
        EXPECT_EQ(GetItemSize(theFormatList, 0, kPartAutoMoveInfo), int32_t(48 * c.events.size()));
    }
}

// After automatic placement the stored offsets keep every label where it was when placement turns manual,
// but for a label turned half round, which manual placement meets half its descent along.
TEST(TimeLine, ManualPlacementKeepsTheAutomaticPlaces)
{
    for (int16_t code : {1, 2, 3, 4}) {
        SCOPED_TRACE("orientation " + std::to_string(code));
        BuiltChart chart;
        ASSERT_EQ(BuildSets(chart, kChartTypeTimeLine, {{"Alpha", 10.0}, {"Beta", 45.0}, {"Gamma", 80.0}}, 2,
                            [&](BuiltChart& b) {
                                SetTimeLine(b, kTimeLineLabelsMove | kTimeLineTicksInside, code);
                                FixAxis(b);
                            }),
                  noErr);
        const std::vector<ElementRec> automatic = Labels(chart);
        ASSERT_EQ(automatic.size(), 3u);
        const int32_t descent = Descent(automatic[0]);   // read while its table stands
        ASSERT_GT(descent, 0);
        TimeLineOptionsRec options = Stored<TimeLineOptionsRec>(kPartTimeLineOptions);
        options.flags &= ~kTimeLineLabelsMove;
        ASSERT_LE(SetFormat(kPartTimeLineOptions, 0, 0, &options, sizeof options), 0);
        ASSERT_EQ(chart.Rebuild(), noErr);
        const std::vector<ElementRec> manual = Labels(chart);
        ASSERT_EQ(manual.size(), 3u);
        for (int16_t c = 1; c <= 3; ++c) {
            const ElementRec* a = LabelOf(automatic, c);
            const ElementRec* m = LabelOf(manual, c);
            ASSERT_TRUE(a && m);
            const int32_t shift = code == 3 ? -(descent / 2) : 0;
            EXPECT_NEAR(m->bounds.left, a->bounds.left + shift, 1) << c;
            EXPECT_NEAR(m->bounds.right, a->bounds.right + shift, 1) << c;
            EXPECT_EQ(+m->bounds.top, +a->bounds.top) << c;
            EXPECT_EQ(+m->bounds.bottom, +a->bounds.bottom) << c;
        }

        // Longer ticks since the last automatic placement move manual labels away from the axis by the change.
        if (code != 1)
            continue;
        options.nearLength += 1000;
        options.farLength += 24;
        ASSERT_LE(SetFormat(kPartTimeLineOptions, 0, 0, &options, sizeof options), 0);
        ASSERT_EQ(chart.Rebuild(), noErr);
        for (int16_t c = 1; c <= 3; ++c)
            EXPECT_EQ(LabelOf(Labels(chart), c)->bounds.bottom, LabelOf(automatic, c)->bounds.bottom - 1024) << c;
    }
}

// Manual placement needs the layout automatic placement stores; without it the labels are placed
// automatically, with a message, and the layout is stored for the next build.
TEST(TimeLine, ManualPlacementWithoutAStoredLayoutPlacesTheLabelsAutomatically)
{
    BuiltChart chart;
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ClickItem(1));
    ASSERT_EQ(BuildSets(chart, kChartTypeTimeLine, {{"A", 10.0}, {"B", 60.0}}, 2,
                        [](BuiltChart& b) {
                            SetTimeLine(b, kTimeLineTicksInside);
                            FixAxis(b);
                        }),
              noErr);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().text.find("placed automatically"), std::string::npos) << log.back().text;
    HeadlessResetModalScripts();
    EXPECT_EQ(GetItemSize(theFormatList, 0, kPartAutoMoveInfo), 2 * 48);
    const std::vector<ElementRec> labels = Labels(chart);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NEAR((int64_t(labels[0].bounds.left) + labels[0].bounds.right) / 2, LargeH(10), 1);
    EXPECT_EQ(Stored<TimeLineOptionsRec>(kPartTimeLineOptions).flags & kTimeLineLabelsMove, 0u) << "still manual";
}

// More event slots than the event order numbers is an error, and a build that fails leaves none of its
// elements behind: neither the axis made before the failure nor labels.
TEST(TimeLine, AFailedBuildLeavesNothing)
{
    BuiltChart chart;
    Events events(300, std::vector<SheetCell>(254));   // 127 series x 300 categories
    events[0][0] = "First";
    events[0][1] = 5.0;
    ASSERT_EQ(BuildSets(chart, kChartTypeTimeLine, events, 2), kChartErrTooManyEvents);
    EXPECT_TRUE(chart.Elements().empty());

    // The second event's label is one label too many for the table: the first, made already, goes again.
    BuiltChart full;
    const OSErr status = BuildSets(full, kChartTypeTimeLine, {{"A", 10.0}, {"B", 60.0}}, 2, [](BuiltChart& b) {
        test_support::ChangeGeneral(b, kGeneralFlagDataOnly | kGeneralFlagNoLegend);
        ResetLabelCounter(32766);
    });
    EXPECT_EQ(status, kChartErrTooManyLabels);
    BuiltChart& damaged = full;
    EXPECT_TRUE(damaged.Elements().empty());
    ResetLabelCounter(0);   // the counter outlives the test: a later build in this process would find it full
}

}  // namespace
