// BubbleLegendTest.cpp - the size legend of bubble charts: the axis mode's ticks along the size mapping,
// the sample bubbles of the bubbles mode and their layout, and where the legend goes across builds.
#include "chart/types2d/BubbleLegend.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/TickLists.h"
#include "chart/types2d/Bubbles.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "drawing/core/PolyList.h"
#include "tests/chart/types2d/LineCharts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;

constexpr LargeRectRec kWideFrame = {12800, 12800, 12800 + 76800, 12800 + 102400};   // 400 x 300 points

std::vector<std::vector<SheetCell>> SizeRows()
{
    return {{1, 2, 0}, {2, 3, 5}, {3, 4, 10}, {4, 5, 20}, {5, 6, 37}};
}

BubbleOptionsRec Options(uint32_t flags, int16_t method = kBubbleSizeArea)
{
    BubbleOptionsRec o{};
    o.maxBubbleSize = 19200;
    o.legendAxisLine = {89600, 120320, 89600, 120320 + 19200};
    o.sizeMethod = method;
    o.legendFlags = flags;
    o.legendGap = 2048;
    return o;
}

// A bubble chart over SizeRows, built with the stored options (none: the defaults).
void BuildChart(BuiltChart& chart, const BubbleOptionsRec* options, uint32_t setFlags = 0)
{
    test_support::PreparePairs(chart, kChartTypeBubble, kChartTypeBubble, SizeRows(), setFlags, 3);
    chart.record.plotFrame = kWideFrame;
    if (options)
        test_support::StoreBefore(chart, kPartBubbleOptions, 0, *options);
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
}

BubbleOptionsRec StoredOptions()
{
    BubbleOptionsRec o{};
    EXPECT_LE(GetFormat(kPartBubbleOptions, 0, 0, &o, sizeof o), 0);
    return o;
}

// Empties the built chart's element table, so that a legend built next stands alone in it, and makes the
// tick list again, which lives for one build only.
void FreshTable(BuiltChart& chart)
{
    ASSERT_EQ(SetTickList(), noErr);
    (*chart.table)->polyList = EndPolyList();
    (*chart.table)->listsOwned = 1;
    DeleteATable(DocWindow{}, chart.table, 0);
    ASSERT_EQ(MakeNewElemTable(&chart.table, 0), 1);
    (*chart.table)->polyList = StartPolyList();
    theEHH = chart.table;
}

std::vector<ElementRec> Tagged(const BuiltChart& chart, int16_t part, int16_t series)
{
    std::vector<ElementRec> out;
    for (const ElementRec& e : chart.Elements())
        if (e.partId == part && (series < 0 || e.series == series))
            out.push_back(e);
    return out;
}

TEST(BubbleLegend, TheDefaultAxisOfA400By300PointFrame)
{
    BuiltChart chart;
    BuildChart(chart, nullptr);
    EXPECT_EQ(GetDefaultLegendAxisLength(), 19200);   // 75 points
    LargeRectRec line{};
    EXPECT_EQ(GetDefaultLegendAxisPosition(&line, 19200), kWideFrame.bottom);
    EXPECT_EQ(line.left, kWideFrame.right + 5120);
    EXPECT_EQ(line.right, line.left + 19200);
    EXPECT_EQ(line.top, kWideFrame.bottom);
    EXPECT_EQ(line.bottom, kWideFrame.bottom);
    // The defaults make an auto-placed horizontal axis legend with a fitted frame.
    const BubbleOptionsRec o = StoredOptions();
    EXPECT_EQ(o.legendFlags & 0xFF, 0x61u | kSizeLegendBuilt);
    EXPECT_EQ(Tagged(chart, int16_t(-kPartAxis), 5).size(), 1u);
    EXPECT_EQ(Tagged(chart, kPartGraphicElement237, -1).size(), 1u);
}

TEST(BubbleLegend, AxisTicksFollowTheSizeMapping)
{
    // Size axis 0..40 by 20 on a 19200-unit legend axis: with the area method 10 lies at start + 9600.
    struct Case { int16_t method; double value; int32_t offset; };
    const Case cases[] = {
        {kBubbleSizeArea, 10, 9600},   {kBubbleSizeArea, 40, 19200},   {kBubbleSizeArea, 20, 13576},
        {kBubbleSizeVolume, 5, 9600},  {kBubbleSizeLinear, 10, 4800}, {kBubbleSizeLinear, 40, 19200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("method " + std::to_string(c.method) + " value " + std::to_string(c.value));
        BuiltChart chart;
        const BubbleOptionsRec options = Options(0x61, c.method);
        BuildChart(chart, &options);
        const std::vector<ElementRec> lines = Tagged(chart, int16_t(-kPartAxis), 5);
        const std::vector<ElementRec> ticks = Tagged(chart, -5, 5);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(ticks.size(), 1u);
        const int32_t start = lines[0].defRect.left;
        EXPECT_EQ(lines[0].defRect.right - start, 19200);
        std::set<int32_t> at;
        for (const LargePointRec& p : chart.Points(ticks[0]))
            at.insert(p.h - start);
        EXPECT_TRUE(at.count(c.offset) || at.count(c.offset - 1) || at.count(c.offset + 1))
            << "no tick at start + " << c.offset;
        EXPECT_TRUE(at.count(0));
        // The labels of the major ticks, below the axis, left to right.
        const std::vector<ElementRec> labels = Tagged(chart, -242, 5);
        ASSERT_EQ(labels.size(), 3u);
        for (const ElementRec& label : labels)
            EXPECT_GT(label.bounds.top, lines[0].defRect.top);
        EXPECT_LT(labels[0].bounds.left, labels[2].bounds.left);
        // The frame lies behind the legend and around it.
        const std::vector<ElementRec> frames = Tagged(chart, kPartGraphicElement237, -1);
        ASSERT_EQ(frames.size(), 1u);
        for (const ElementRec& label : labels) {
            EXPECT_GE(label.bounds.left, frames[0].defRect.left);
            EXPECT_LE(label.bounds.bottom, frames[0].defRect.bottom);
        }
    }
}

TEST(BubbleLegend, HiddenLegendsAndVectorChartsWithoutTheirModeBuildNothing)
{
    BuiltChart chart;
    const BubbleOptionsRec hidden = Options(0x61 | kSizeLegendHidden);
    BuildChart(chart, &hidden);
    EXPECT_TRUE(Tagged(chart, kPartGraphicElement237, -1).empty());
    EXPECT_TRUE(Tagged(chart, int16_t(-kPartAxis), 5).empty());

    // A vector chart asks its vector options (part 280), not the hidden bit.
    struct Case { int16_t mode; uint32_t flags; bool legend; };
    const Case cases[] = {{3, 0x9, true}, {3, 0x1, false}, {2, 0x9, false}, {3, 0x8, false}};
    for (const Case& c : cases) {
        FreshTable(chart);
        const size_t before = chart.Elements().size();
        const int16_t type = theGeneral.chartType;
        theGeneral.chartType = kChartTypeXYVector;
        VectorOptionsRec vector{};
        vector.flags = c.flags;
        vector.form = c.mode;
        vector.scale.value = 0.5;
        ASSERT_LE(SetFormat(kPartVectorOptions, 0, 0, &vector, sizeof vector), 0);
        GraphicElement line{};
        GetDefaultGraphic(&line, 0);
        ASSERT_LE(SetFormat(kPartGraphicElement272, 0, 0, &line, sizeof line), 0);
        BubbleOptionsRec o = Options(0x61);
        ASSERT_LE(SetFormat(kPartBubbleOptions, 0, 0, &o, sizeof o), 0);
        const LargePointRec at{20000, 120000};
        EXPECT_EQ(BuildSizeLegend(&at, 1), noErr);
        theGeneral.chartType = type;
        EXPECT_EQ(chart.Elements().size() > before, c.legend) << c.mode << " " << c.flags;
        if (c.legend) {
            // The vector axis line is the legend extra's share of the axis line.
            const std::vector<ElementRec> lines = Tagged(chart, int16_t(-kPartAxis), 5);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back().defRect.right - lines.back().defRect.left, 9600);
        }
    }
}

TEST(BubbleLegend, PlacementAcrossBuilds)
{
    BuiltChart chart;
    BuildChart(chart, nullptr);
    FreshTable(chart);
    BubbleOptionsRec o = Options(0x61);
    ASSERT_LE(SetFormat(kPartBubbleOptions, 0, 0, &o, sizeof o), 0);
    auto frameTopLeft = [&] {
        const std::vector<ElementRec> frames = Tagged(chart, kPartGraphicElement237, -1);
        EXPECT_FALSE(frames.empty());
        return frames.empty() ? LargePointRec{} : LargePointRec{frames.back().defRect.top, frames.back().defRect.left};
    };
    // First build: at the proposed position, auto-placed, built.
    const LargePointRec first{30000, 125000};
    ASSERT_EQ(BuildSizeLegend(&first, 0), noErr);
    EXPECT_EQ(frameTopLeft().v, first.v);
    EXPECT_EQ(frameTopLeft().h, first.h);
    o = StoredOptions();
    EXPECT_NE(o.legendFlags & kSizeLegendAutoPlace, 0u);
    EXPECT_NE(o.legendFlags & kSizeLegendBuilt, 0u);
    EXPECT_EQ(+o.frameOffset.v, first.v - kWideFrame.top);
    EXPECT_EQ(+o.frameOffset.h, first.h - kWideFrame.left);
    // Auto-placed with the place flag: it follows the proposal.
    const LargePointRec second{40000, 126000};
    ASSERT_EQ(BuildSizeLegend(&second, 1), noErr);
    EXPECT_EQ(frameTopLeft().v, second.v);
    EXPECT_EQ(frameTopLeft().h, second.h);
    // Without the place flag: the stored frame keeps its place and auto placement ends.
    ASSERT_EQ(BuildSizeLegend(&first, 0), noErr);
    EXPECT_EQ(frameTopLeft().v, second.v);
    EXPECT_EQ(frameTopLeft().h, second.h);
    EXPECT_EQ(StoredOptions().legendFlags & kSizeLegendAutoPlace, 0u);
}

TEST(BubbleLegend, TheUserMovingOrResizingTheFrame)
{
    struct Case { LargeRectRec to; int16_t byUser; bool autoPlace, fit; };
    const LargeRectRec from{30000, 120000, 40000, 130000};
    const Case cases[] = {
        {{31000, 121000, 41000, 131000}, 1, false, true},    // dragged: no more auto placement
        {{30000, 120000, 45000, 135000}, 1, true, false},    // resized: no more fitting
        {{31000, 121000, 41000, 131000}, 0, true, true},     // set by the program: flags kept
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        BuildChart(chart, nullptr);
        BubbleOptionsRec o = Options(0x61 | kSizeLegendBuilt);
        o.legendFrame = from;
        ASSERT_LE(SetFormat(kPartBubbleOptions, 0, 0, &o, sizeof o), 0);
        ASSERT_EQ(SetBubbleLegendFrame(&from, &c.to, c.byUser), noErr);
        const BubbleOptionsRec after = StoredOptions();
        EXPECT_EQ((after.legendFlags & kSizeLegendAutoPlace) != 0, c.autoPlace);
        EXPECT_EQ((after.legendFlags & kSizeLegendFitFrame) != 0, c.fit);
        EXPECT_EQ(+after.legendFrame.bottom, c.to.bottom);
        EXPECT_EQ(+after.frameSize.h, c.to.right - c.to.left);
        EXPECT_EQ(+after.legendAxisLine.left, +o.legendAxisLine.left + c.to.left - from.left);
        EXPECT_EQ(+after.frameOffset.v, c.to.top - kWideFrame.top);
    }
}

TEST(BubbleLegend, AResizedFrameIsKeptAndTheAxisCentredInIt)
{
    BuiltChart chart;
    BuildChart(chart, nullptr);
    FreshTable(chart);
    BubbleOptionsRec o = Options(0x41 | kSizeLegendBuilt);   // not fitted
    o.legendFrame = {30000, 120000, 50000, 160000};
    o.frameOffset = {30000 - kWideFrame.top, 120000 - kWideFrame.left};
    ASSERT_LE(SetFormat(kPartBubbleOptions, 0, 0, &o, sizeof o), 0);
    const LargePointRec at{0, 0};
    ASSERT_EQ(BuildSizeLegend(&at, 0), noErr);
    const std::vector<ElementRec> frames = Tagged(chart, kPartGraphicElement237, -1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].defRect.top, 30000);
    EXPECT_EQ(frames[0].defRect.left, 120000);
    EXPECT_EQ(frames[0].defRect.right, 160000);
    // The axis with its ticks and labels sits in the middle of the frame.
    LargeRectRec pieces{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int16_t part : {int16_t(-kPartAxis), int16_t(-5), int16_t(-242)})
        for (const ElementRec& e : Tagged(chart, part, 5))
            MaxRect(&pieces, part == -kPartAxis ? &e.defRect : &e.bounds);
    ASSERT_EQ(Tagged(chart, int16_t(-kPartAxis), 5).size(), 1u);
    EXPECT_NEAR((pieces.left + pieces.right) / 2.0, 140000, 1);
    EXPECT_NEAR((pieces.top + pieces.bottom) / 2.0, 40000, 1);
}

TEST(BubbleLegend, OverlappingLabelsTurn)
{
    // A 2-point legend axis puts its three labels on top of each other: with the automatic rotation (5)
    // they are rebuilt turned a quarter (4), each label's width and height swapped against flat labels (1).
    std::map<int16_t, std::vector<std::pair<int32_t, int32_t>>> sizes;   // by rotation: (width, height)
    for (int16_t rotation : {5, 1}) {
        BuiltChart chart;
        BubbleOptionsRec o = Options(0x61);
        o.maxBubbleSize = 512;
        o.legendAxisLine.right = o.legendAxisLine.left + 512;
        test_support::PreparePairs(chart, kChartTypeBubble, kChartTypeBubble, SizeRows(), 0, 3);
        chart.record.plotFrame = kWideFrame;
        test_support::StoreBefore(chart, kPartBubbleOptions, 0, o);
        LabelInfoRec info{};
        info.flags = 12;
        info.titleRotation = 5;
        info.labelRotation = rotation;
        test_support::StoreBefore(chart, -kPartLabelInfo, 5, info);
        ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
        const std::vector<ElementRec> labels = Tagged(chart, -242, 5);
        ASSERT_EQ(labels.size(), 3u) << rotation;
        for (const ElementRec& label : labels)
            sizes[rotation].push_back({label.bounds.right - label.bounds.left, label.bounds.bottom - label.bounds.top});
        EXPECT_EQ(StoredOptions().legendFlags & 0x7F, 0x61u);
    }
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(sizes[5][k].first, sizes[1][k].second, 2) << k;
        EXPECT_NEAR(sizes[5][k].second, sizes[1][k].first, 2) << k;
    }
    EXPECT_GT(sizes[1][0].second, sizes[1][0].first) << "the flat \"0\" is taller than wide";
}

TEST(BubbleLegend, SampleBubblesForTheNonZeroMajorTicks)
{
    for (uint32_t extra : {0u, uint32_t(kSizeLegendCentreBubbles)}) {
        BuiltChart chart;
        const BubbleOptionsRec options = Options(0x63 | extra);
        BuildChart(chart, &options);
        const std::vector<ElementRec> bubbles = Tagged(chart, int16_t(-kPartBubble236), -1);
        ASSERT_EQ(bubbles.size(), 2u);
        // Area method: 20 of 40 gives sqrt(1/2) of the maximum size, 40 the full 19200.
        EXPECT_NEAR(bubbles[0].defRect.right - bubbles[0].defRect.left, 13576, 1);
        EXPECT_EQ(bubbles[1].defRect.right - bubbles[1].defRect.left, 19200);
        // The big bubble is the 1-based place of the 40 tick in the size axis's tick list.
        ASSERT_EQ(SetTickList(), noErr);
        const std::vector<TickEntryRec> ticks = GetTickArray(5);
        int16_t place = 0;
        for (size_t n = 0; n < ticks.size(); ++n)
            if (ticks[n].value.value == 40)
                place = int16_t(n + 1);
        EXPECT_GT(place, 0);
        EXPECT_EQ(+StoredOptions().bigBubble, place);
        EXPECT_EQ(bubbles[1].series, place);
        EXPECT_EQ(GetBigBubSeries(), place);
        // Labels underneath, bubbles bottom-aligned towards them (or centred in their row).
        const std::vector<ElementRec> labels = Tagged(chart, -242, 5);
        ASSERT_EQ(labels.size(), 2u);
        for (size_t k = 0; k < 2; ++k)
            EXPECT_GT(labels[k].bounds.top, bubbles[1].bounds.bottom);
        if (extra)
            EXPECT_EQ(bubbles[0].bounds.top + bubbles[0].bounds.bottom, bubbles[1].bounds.top + bubbles[1].bounds.bottom);
        else
            EXPECT_EQ(bubbles[0].bounds.bottom, bubbles[1].bounds.bottom);
        EXPECT_LT(bubbles[0].bounds.right, bubbles[1].bounds.left);
        EXPECT_EQ(Tagged(chart, kPartGraphicElement238, -1).size(), 1u);
    }
}

TEST(BubbleLegend, GetGapSpreadsOverTheSpareRoom)
{
    struct Case { uint32_t flags; int16_t bubbles; int32_t gapH, gapV; };
    // Frame 40000 x 20000, measured 30000 x 14000: spare 10000 across, 6000 down.
    const Case cases[] = {
        {kSizeLegendHorizontal, 2, 2048 + 10000 / 4, 2048 + 6000 / 3},
        {0, 2, 2048 + 10000 / 3, 2048 + 6000 / 4},
        {kSizeLegendHorizontal, 0, 2048, 2048},   // no sample bubbles: the gaps stay
    };
    for (const Case& c : cases) {
        SizeLegendRec record;
        record.options.legendFrame = {0, 0, 20000, 40000};
        record.horizontal = (c.flags & kSizeLegendHorizontal) ? 1 : 0;
        record.gapH = record.gapV = 2048;
        record.bubbleCount = c.bubbles;
        const LargeRectRec measured{0, 0, 14000, 30000};
        EXPECT_EQ(GetGap(&record, &measured), 1);
        EXPECT_EQ(record.gapH, c.gapH);
        EXPECT_EQ(record.gapV, c.gapV);
    }
}

TEST(BubbleLegend, AWiderStoredFrameSpreadsTheBubbles)
{
    BuiltChart chart;
    BuildChart(chart, nullptr);
    auto centres = [&] {
        std::vector<int32_t> out;
        for (const ElementRec& e : Tagged(chart, int16_t(-kPartBubble236), -1))
            out.push_back((e.bounds.left + e.bounds.right) / 2);
        return out;
    };
    FreshTable(chart);
    BubbleOptionsRec o = Options(0x63 | kSizeLegendBuilt);
    ASSERT_LE(SetFormat(kPartBubbleOptions, 0, 0, &o, sizeof o), 0);
    const LargePointRec at{30000, 120000};
    ASSERT_EQ(BuildSizeLegend(&at, 1), noErr);
    const std::vector<int32_t> fitted = centres();
    const LargeRectRec fittedFrame = StoredOptions().legendFrame;
    ASSERT_EQ(fitted.size(), 2u);

    // The same legend in a stored frame 20000 units wider: each of the two bubbles gets a quarter of the
    // spare width on both sides, so their centres move apart by half of it.
    o = StoredOptions();
    o.legendFlags &= ~uint32_t(kSizeLegendFitFrame | kSizeLegendAutoPlace);
    o.legendFrame.right += 20000;
    o.legendFrame.top -= 4000;   // spare height grows the vertical gap
    ASSERT_LE(SetFormat(kPartBubbleOptions, 0, 0, &o, sizeof o), 0);
    FreshTable(chart);
    ASSERT_EQ(BuildSizeLegend(&at, 0), noErr);
    const std::vector<int32_t> spread = centres();
    ASSERT_EQ(spread.size(), 2u);
    EXPECT_NEAR((spread[1] - spread[0]) - (fitted[1] - fitted[0]), 20000 / 2, 2);
    EXPECT_EQ(StoredOptions().legendFrame.right - StoredOptions().legendFrame.left,
              fittedFrame.right - fittedFrame.left + 20000);
}

TEST(BubbleLegend, DamagedOptionsAndLabelRecordsEndWithAStatus)
{
    std::mt19937 random(150242);
    for (int round = 0; round < 24; ++round) {
        BuiltChart chart;
        test_support::PreparePairs(chart, kChartTypeBubble, kChartTypeBubble, SizeRows(), 0, 3);
        chart.record.plotFrame = kWideFrame;
        uint8_t options[sizeof(BubbleOptionsRec)];
        for (uint8_t& b : options)
            b = uint8_t(random());
        test_support::StoreBefore(chart, kPartBubbleOptions, 0, options);
        uint8_t label[40];
        for (uint8_t& b : label)
            b = uint8_t(random());
        test_support::StoreBefore(chart, -242, 5, label);
        const OSErr status = test_support::BuildPrepared(chart);
        EXPECT_GE(status, -1) << "round " << round;
    }
}

TEST(BubbleLegend, OptionServicesForTheFrameAxisAndBubble)
{
    BuiltChart chart;
    BuildChart(chart, nullptr);
    const LargeRectRec frame{30000, 120000, 40000, 150000};
    auto store = [&](uint32_t flags) {
        BubbleOptionsRec o = Options(flags | kSizeLegendBuilt);
        o.legendFrame = frame;
        ASSERT_LE(SetFormat(kPartBubbleOptions, 0, 0, &o, sizeof o), 0);
    };
    LargeRectRec read{};

    store(0x61);
    ASSERT_EQ(GetBubbleLegendFrame(&read), noErr);
    EXPECT_EQ(+read.right, frame.right);

    // The frame moved (same size): no more auto placement; resized: no more fitting, the axis line centred.
    store(0x61);
    LargeRectRec moved = frame;
    moved.top += 1000;
    moved.bottom += 1000;
    ASSERT_EQ(ResizeBSFrame(&moved), noErr);
    EXPECT_EQ(StoredOptions().legendFlags & (kSizeLegendAutoPlace | kSizeLegendFitFrame), uint32_t(kSizeLegendFitFrame));
    store(0x61);
    const LargeRectRec bigger{30000, 120000, 50000, 170000};
    ASSERT_EQ(ResizeBSFrame(&bigger), noErr);
    BubbleOptionsRec o = StoredOptions();
    EXPECT_EQ(o.legendFlags & (kSizeLegendAutoPlace | kSizeLegendFitFrame), uint32_t(kSizeLegendAutoPlace));
    EXPECT_EQ(+o.legendAxisLine.left, 145000 - 19200 / 2);
    EXPECT_EQ(+o.legendAxisLine.right, 145000 + 19200 / 2);
    EXPECT_EQ(+o.legendAxisLine.top, 40000);
    EXPECT_EQ(+o.legendAxisLine.bottom, 40000);

    // A new axis line sets the maximum bubble size to its length; a new largest bubble to its smaller side.
    const LargeRectRec line{60000, 100000, 60000, 112800};
    ASSERT_EQ(ResizeBSAxis(&line), noErr);
    EXPECT_EQ(+StoredOptions().maxBubbleSize, 12800);
    const LargeRectRec bubble{0, 0, 9000, 11000};
    ASSERT_EQ(ResizeBSBubble(&bubble), noErr);
    o = StoredOptions();
    EXPECT_EQ(+o.maxBubbleSize, 9000);
    EXPECT_EQ(+o.legendAxisLine.right, 100000 + 9000);

    // Back to automatic: the stored frame's size kept, auto placement on.
    store(0x21);
    ASSERT_EQ(UpdateBubbleOptions(), noErr);
    o = StoredOptions();
    EXPECT_NE(o.legendFlags & kSizeLegendAutoPlace, 0u);
    EXPECT_EQ(+o.frameSize.v, 10000);
    EXPECT_EQ(+o.frameSize.h, 30000);

    // The largest sample bubble's number only in bubbles mode; none for a hidden legend.
    struct Case { uint32_t flags; int16_t big; };
    for (const Case& c : {Case{0x61, -1}, Case{0x63, 7}, Case{0x73, 0}}) {
        BubbleOptionsRec b = Options(c.flags);
        b.bigBubble = 7;
        ASSERT_LE(SetFormat(kPartBubbleOptions, 0, 0, &b, sizeof b), 0);
        EXPECT_EQ(GetBigBubSeries(), c.big) << c.flags;
    }
}

}  // namespace
