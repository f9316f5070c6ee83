// OrgGesturesTest.cpp - what drags and resizes of an organisation chart's boxes store: sizes never below 10
// points, a level of a two-column group moved with its other side the opposite way, a dragged box kept
// within its limits, and the siblings and twins of level records.
#include "chart/special/OrgGestures.h"

#include "chart/special/OrgChart.h"
#include "tests/chart/special/OrgCharts.h"
#include "tests/support/PackedFields.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using test_support::OrgChartDocument;

// Level records of a root (1) with A (2, children 3-6 in two columns) and B (7).
std::vector<TreeLevelInfoRec> TwinRecords()
{
    std::vector<TreeLevelInfoRec> records(7, TreeLevelInfoRec{});
    const int16_t levels[7] = {1, 2, 3, 3, 3, 3, 2};
    for (int16_t i = 0; i < 7; ++i) {
        records[size_t(i)].level = levels[i];
        // Sequence and key both equal the 1-based record number, so the cases can name records and
        // nodes by the same number.
        records[size_t(i)].sequence = records[size_t(i)].key = int16_t(i + 1);
        records[size_t(i)].mgrType = levels[i] == 3 ? 4 : 1;
    }
    return records;
}

TEST(OrgGestures, SiblingsAndTwinsOfLevelRecords)
{
    // GetItemInfo and GetTwin work on the global levelHdl, which is emptied at the end so that no
    // later test sees these records.
    levelHdl = TwinRecords();
    struct Case {
        int16_t record, first, count, number, prev, twin;
    } const cases[] = {
        {2, 2, 2, 1, 2, 7},   // A heads the root's group; B follows it past A's children
        {7, 2, 2, 2, 2, 2},
        {3, 3, 4, 1, 3, 5},   // the two columns: 3 and 5, 4 and 6 are twins
        {4, 3, 4, 2, 3, 6},
        {5, 3, 4, 3, 5, 3},   // the first of the second side follows no one
        {6, 3, 4, 4, 5, 4},
    };
    // A twin sits half a group away: record 3 is number 1 of 4, so its twin is number 3, record 5.
    // GetItemInfo leaves its answers in the its... globals, which the next call overwrites.
    for (const Case& c : cases) {
        GetItemInfo(c.record);
        EXPECT_EQ(itsFirstSib, c.first) << c.record;
        EXPECT_EQ(itsNumOfSibs, c.count) << c.record;
        EXPECT_EQ(itsSibNum, c.number) << c.record;
        EXPECT_EQ(itsPrevSib, c.prev) << c.record;
        EXPECT_EQ(GetTwin(c.record), c.twin) << c.record;
    }
    levelHdl.clear();
}

TEST(OrgGestures, TheDragLimitsTurnWithTheBoxAndHoldTheDraggedRectangle)
{
    LargeRectRec r;
    RotateRect(&r, 0, 1, 2, 3, 4);
    EXPECT_EQ(r.top, 1);
    // A quarter turn maps (top, left, bottom, right) to (-right, top, -left, bottom), which keeps
    // top above bottom: 1, 2, 3, 4 gives -4, 1, -2, 3.
    RotateRect(&r, 90, 1, 2, 3, 4);
    EXPECT_EQ((std::array<int32_t, 4>{r.top, r.left, r.bottom, r.right}), (std::array<int32_t, 4>{-4, 1, -2, 3}));
    RotateRect(&r, -90, 1, 2, 3, 4);   // three quarter turns
    EXPECT_EQ((std::array<int32_t, 4>{r.top, r.left, r.bottom, r.right}), (std::array<int32_t, 4>{2, -3, 4, -1}));

    LRDrag = {100, 200, 1000, 2000};
    LPSize = {50, 80};
    LargeRectRec dragged{20, 150, 70, 230};
    // The box is 50 high and 80 wide. Top 20 and left 150 lie before the limits 100 and 200, so it
    // moves there whole and ends at 150 and 280.
    OrgBoxLimiter(&dragged);
    EXPECT_EQ((std::array<int32_t, 4>{dragged.top, dragged.left, dragged.bottom, dragged.right}),
              (std::array<int32_t, 4>{100, 200, 150, 280}));
    dragged = {990, 1990, 1040, 2070};
    // Now the far edges overrun: bottom 1040 is held to 1000 and right 2070 to 2000, and the near
    // edges follow from the size, 1000 - 50 and 2000 - 80.
    OrgBoxLimiter(&dragged);
    EXPECT_EQ((std::array<int32_t, 4>{dragged.top, dragged.left, dragged.bottom, dragged.right}),
              (std::array<int32_t, 4>{950, 1920, 1000, 2000}));
}

TEST(OrgGestures, ABoxResizedBelowTenPointsIsTenPointsAndBoxesKeepTheirSizes)
{
    OrgChartDocument doc;
    ASSERT_EQ(doc.Make({{1, "Top"}, {2, "A"}, {2, "B"}}), 1);
    ASSERT_EQ(SetFormatGlobals(doc.chartId), noErr);
    // Reads the records of the current chart, so SetFormatGlobals has to come first; 3 is the
    // number of boxes.
    levelHdl = RetrieveTreeLevelInfo(3);
    ElementRec box{};
    box.partId = -kPartTreeBoxGraphic226;
    box.series = 2;
    box.category = 2;
    box.bounds = doc.BoxOf(2);
    const auto before = doc.Stored<OrgBoxRec>(-kPartTreeBoxGraphic226, 2, 2);
    ASSERT_EQ(SetFormatGlobals(doc.chartId), noErr);
    // The arguments are changes, not sizes: they would leave a box 1 point wide and 2 points high,
    // and both are raised to 10 points, 2560.
    EXPECT_EQ(ResizeOrgBox(&box, -before.width + 256, -before.height + 512, kOrgDragBox), noErr);
    const auto after = doc.Stored<OrgBoxRec>(-kPartTreeBoxGraphic226, 2, 2);
    EXPECT_EQ(test_support::Unpacked(after.width), 2560);
    EXPECT_EQ(test_support::Unpacked(after.height), 2560);
    EXPECT_NE(doc.Stored<OrgOptionsRec>(kPartOrgOptions).flags & kOrgNoAutoBoxSize, 0u);
    // The resize has rebuilt the chart, so its index and id are looked up again before BoxOf reads
    // the new parts.
    doc.FindChart();
    EXPECT_EQ(doc.BoxOf(2).right - doc.BoxOf(2).left, 2560) << "the rebuilt chart keeps the size";
    EXPECT_EQ(doc.BoxOf(3).right - doc.BoxOf(3).left, test_support::Unpacked(before.width)) << "the other box is as it was";
    levelHdl.clear();
}

TEST(OrgGestures, ALevelOfTwinsMovesItsOtherSideTheOppositeWay)
{
    OrgChartDocument doc;
    ASSERT_EQ(doc.Make({{1, "Top"}, {2, "A"}, {3, "w"}, {3, "x"}, {3, "y"}, {3, "z"}}), 1);
    ASSERT_EQ(SetFormatGlobals(doc.chartId), noErr);
    levelHdl = RetrieveTreeLevelInfo(6);
    // Only the records in levelHdl become two-column ones; they are not saved to the chart.
    for (TreeLevelInfoRec& r : levelHdl)
        if (r.level == 3)
            r.mgrType = 4;
    OrgOptionsRec options = doc.Stored<OrgOptionsRec>(kPartOrgOptions);
    ASSERT_EQ(SetFormatGlobals(doc.chartId), noErr);
    ElementRec w{};
    w.partId = -kPartTreeBoxGraphic226;
    w.series = 3;
    w.category = 3;
    // One box is handed in, but the move of 10 points applies to its whole level, keys 3 to 6.
    EXPECT_EQ(DragLevel(0, 2560, 3, 3, options, &w), noErr);
    using Pair = std::array<int32_t, 2>;
    for (int16_t key = 3; key <= 6; ++key) {
        const Pair offset = doc.Stored<Pair>(-kPartTreeBoxOffset227, 3, key);
        // Four members make two sides of two: keys 3 and 4 move with the dragged box, their twins
        // 5 and 6 by the same amount with the sign turned.
        EXPECT_EQ(offset[0], key <= 4 ? 2560 : -2560) << key;
    }
    levelHdl.clear();
}

}  // namespace
