// OrgOffsetsTest.cpp - the user offsets of an organisation chart's boxes when its direction changes: turns
// and rotation states, a group whose order flips passing its lateral offsets along, a group that keeps its
// order left alone, and a two-column group whose members keep only their offsets along their connectors.
#include "chart/special/OrgChart.h"
#include "chart/special/OrgTree.h"
#include "tests/chart/special/OrgCharts.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using test_support::OrgChartDocument;

TEST(OrgOffsets, AnglesTurnsAndRotatedGroups)
{
    for (const auto& [in, out] : {std::pair{0, 0}, {180, 180}, {-180, 180}, {270, -90}, {-270, 90}, {450, 90}, {360, 0}})
        EXPECT_EQ(SetAngle(in), out) << in;
    struct Turn {
        int32_t angle, h, v;
    } const turns[] = {{0, 3, 4}, {90, 4, -3}, {-90, -4, 3}, {180, -3, -4}, {-180, -3, -4}, {270, -4, 3}};
    for (const Turn& t : turns) {
        int32_t h = 3, v = 4;
        RotateLargeVec(&h, &v, t.angle);
        EXPECT_EQ(h, t.h) << t.angle;
        EXPECT_EQ(v, t.v) << t.angle;
    }
    struct Rotated {
        int16_t type;
        int32_t angle;
        bool rotated;
    } const cases[] = {{1, 90, true}, {2, 180, true}, {3, 0, false}, {3, -90, false}, {4, 0, true}, {5, 180, true},
                       {4, 90, false}, {6, 90, true}, {6, 180, false}, {7, 90, false}, {1, -180, true}};
    for (const Rotated& c : cases)
        EXPECT_EQ(ChartIsRotated(c.type, c.angle), c.rotated) << c.type << " " << c.angle;
}

// The chart's level records and offsets as the options dialog leaves them before the reversal: every
// offset turned by the change, every group's angle changed.
struct TurnedChart : OrgChartDocument {
    void Turn(int16_t change, const std::vector<std::array<int32_t, 4>>& offsets)   // series, key, v, h
    {
        ASSERT_EQ(SetFormatGlobals(chartId), noErr);
        for (const auto& o : offsets) {
            int32_t h = o[3], v = o[2];
            RotateLargeVec(&h, &v, change);
            AddOffset(-kPartTreeBoxOffset227, int16_t(o[0]), int16_t(o[1]), v, h);
        }
        optLevelHdl = RetrieveTreeLevelInfo(int32_t(texts.size()));
        for (TreeLevelInfoRec& r : optLevelHdl)
            r.mgrAngle = SetAngle(r.mgrAngle + change);
    }
    std::array<int32_t, 2> Offset(int16_t series, int16_t key)
    {
        return Stored<std::array<int32_t, 2>>(-kPartTreeBoxOffset227, series, key);
    }
    ~TurnedChart() { optLevelHdl.clear(); }
};

TEST(OrgOffsets, AReversedGroupPassesItsLateralOffsetsAlong)
{
    TurnedChart chart;
    ASSERT_EQ(chart.Make({{1, "Top"}, {2, "A"}, {2, "B"}, {2, "C"}}), 1);
    chart.Turn(180, {{2, 2, 5, 10}, {2, 3, 0, 20}, {2, 4, 0, 30}});
    ASSERT_EQ(ReverseUserOffsets(180), noErr);
    // A keeps its own; B takes A's lateral offset and C takes B's, as the order runs the other way now.
    EXPECT_EQ(chart.Offset(2, 2), (std::array<int32_t, 2>{-5, -10}));
    EXPECT_EQ(chart.Offset(2, 3), (std::array<int32_t, 2>{0, 10}));
    EXPECT_EQ(chart.Offset(2, 4), (std::array<int32_t, 2>{0, 20}));
}

TEST(OrgOffsets, AGroupThatKeepsItsOrderKeepsItsOffsets)
{
    TurnedChart chart;
    ASSERT_EQ(chart.Make({{1, "Top"}, {2, "A"}, {2, "B"}}), 1);
    chart.Turn(-90, {{2, 2, 5, 10}, {2, 3, 0, 20}});
    const auto a = chart.Offset(2, 2), b = chart.Offset(2, 3);
    ASSERT_EQ(ReverseUserOffsets(-90), noErr);
    EXPECT_EQ(chart.Offset(2, 2), a);
    EXPECT_EQ(chart.Offset(2, 3), b);
    // One record: nothing to move.
    optLevelHdl.resize(1);
    EXPECT_EQ(ReverseUserOffsets(180), noErr);
    EXPECT_EQ(chart.Offset(2, 2), a);
}

TEST(OrgOffsets, TwinsKeepOnlyTheirOffsetsAlongTheirConnectors)
{
    TurnedChart chart;
    ASSERT_EQ(chart.Make({{1, "Top"}, {2, "A"}, {3, "w"}, {3, "x"}, {3, "y"}, {3, "z"}}), 1);
    // A's members in two columns.
    ASSERT_EQ(SetFormatGlobals(chart.chartId), noErr);
    std::vector<TreeLevelInfoRec> records = RetrieveTreeLevelInfo(6);
    for (TreeLevelInfoRec& r : records)
        if (r.level == 3)
            r.mgrType = 4;
    ASSERT_EQ(SaveTreeLevelInfo(records), noErr);
    chart.Turn(180, {{3, 3, 7, 1}, {3, 4, 8, 2}, {3, 5, 9, 3}, {3, 6, 10, 4}});
    ASSERT_EQ(ReverseUserOffsets(180), noErr);
    // The group turned upside down: every member changes side, its offset along the stem is dropped and
    // its offset along its connector mirrored with it.
    for (int16_t key = 3; key <= 6; ++key)
        EXPECT_EQ(chart.Offset(3, key), (std::array<int32_t, 2>{0, key - 2})) << key;
}

TEST(OrgOffsets, NothingMovesWhileAChartIsBeingBuilt)
{
    TurnedChart chart;
    ASSERT_EQ(chart.Make({{1, "Top"}, {2, "A"}, {2, "B"}}), 1);
    chart.Turn(180, {{2, 2, 5, 10}});
    const auto a = chart.Offset(2, 2), b = chart.Offset(2, 3);
    ASSERT_TRUE(AllocateOrgStorage(2, 1));
    EXPECT_EQ(ReverseUserOffsets(180), kOrgOutOfMemory);
    DisposeOrgStorage(0);
    EXPECT_EQ(chart.Offset(2, 2), a);
    EXPECT_EQ(chart.Offset(2, 3), b);
}

}  // namespace
