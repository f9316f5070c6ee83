// The defaults of an organisation chart's parts: a new chart's boxes, options and lines, the options of an
// older chart converted, and the per-level boxes of older charts found for a node of the tree being built.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/special/OrgChart.h"
#include "chart/special/OrgTree.h"
#include "core/SparseList.h"
#include "tests/chart/engine/CurrentChart.h"
#include "toolbox/memory/Handles.h"
#include "tests/support/PackedFields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

class OrgChartParts : public ::testing::Test {
protected:
    void SetUp() override
    {
        theChartID = -1;
        ASSERT_EQ(SetFormatGlobals(test_support::CurrentChart::kId), noErr);
    }
    void TearDown() override { DisposeOrgStorage(0); }

    template <typename Record>
    Record Read(int16_t partId, int16_t series = 0, int16_t category = 0)
    {
        Record record{};
        EXPECT_LE(GetFormat(partId, series, category, &record, sizeof record), 0) << partId;
        return record;
    }

    test_support::CurrentChart chart{kChartTypeOrg};
};

TEST_F(OrgChartParts, ANewChartGetsPlainBoxesOptionsAndLines)
{
    const OrgBoxRec box = Read<OrgBoxRec>(kPartTreeBoxGraphic226);
    EXPECT_EQ(box.graphic.fillPattern, 3);
    EXPECT_EQ(box.graphic.fillColor, 0);
    EXPECT_EQ(+box.height, 9216);   // 36 by 90 points
    EXPECT_EQ(test_support::Unpacked(box.width), 23040);

    const OrgOptionsRec options = Read<OrgOptionsRec>(kPartOrgOptions);
    EXPECT_EQ(options.flags, 0x420u);
    EXPECT_EQ(options.structure, 1);
    EXPECT_EQ(options.spacing, 4608);
    EXPECT_EQ(options.frame, 1);
    EXPECT_EQ(options.grouping, 1);
    EXPECT_EQ(test_support::Unpacked(options.vMargin), 1843);
    EXPECT_EQ(test_support::Unpacked(options.hMargin), 1843);
    EXPECT_DOUBLE_EQ(options.spacingShown.value, 4608.0);
    EXPECT_DOUBLE_EQ(options.hMarginShown.value, 1843.2);
    EXPECT_DOUBLE_EQ(options.vMarginShown.value, 1843.2);

    const OrgBoxRec bullet = Read<OrgBoxRec>(kPartTreeBoxGraphic250);
    EXPECT_EQ(bullet.graphic.fillPattern, 3);
    EXPECT_EQ(bullet.graphic.linePattern, 1);
    EXPECT_EQ(test_support::Unpacked(bullet.height), 9216);
    EXPECT_EQ(Read<OrgLineRec>(kPartTreeLine141).weight, 50);
    EXPECT_EQ(Read<OrgLineRec>(kPartTreeLine251).weight, 50);
    EXPECT_EQ(Read<OrgTextRec>(kPartTreeText).text.alignment, 2);
    const auto treeBox = Read<std::array<int32_t, 2>>(kPartTreeBox);
    EXPECT_EQ(treeBox[0], 8);
    EXPECT_EQ(treeBox[1], 4608);

    // The second box of a node without a box of its own takes its own defaults.
    const OrgBoxRec second = Read<OrgBoxRec>(-kPartTreeBoxGraphic240, 2, 1);
    EXPECT_EQ(second.graphic.fillPattern, 2);
    EXPECT_EQ(second.graphic.linePattern, 1);
    EXPECT_EQ(second.graphic.fillColor, 1);
    EXPECT_EQ(test_support::Unpacked(second.width), 23040);

    // A chart without older records leaves a manager frame's buffer as it was passed.
    uint8_t frame[38];
    std::memset(frame, 0xAB, sizeof frame);
    FormatRequestRec request{kPartTreeBoxGraphic247, 0, 0, frame, int32_t(sizeof frame), 0, 1, 0};
    ASSERT_EQ(DefaultOrgParts(&request), noErr);
    for (uint8_t b : frame)
        EXPECT_EQ(b, 0xAB);
    GeneralRec general{};
    request = FormatRequestRec{kPartGeneral, 0, 0, &general, int32_t(sizeof general), 0, 1, 0};
    ASSERT_EQ(DefaultOrgParts(&request), noErr);
    EXPECT_EQ(general.chartType, kChartTypeOrg);
    EXPECT_EQ(FormatOrgChart(), noErr);
}

TEST_F(OrgChartParts, TheOptionsOfAnOlderChartAreCarriedForward)
{
    OldOrgOptionsRec old = Read<OldOrgOptionsRec>(kPartOldOrgOptions);
    OrgOptionsRec head{};
    std::memcpy(&head, old.head, sizeof old.head);
    EXPECT_EQ(head.flags, 0x420u);
    head.flags = 0x20;   // older charts were not reordered for their angle
    head.structure = 3;
    head.spacing = 1000;
    head.frame = 4;
    head.grouping = 9;
    head.vMargin = 300;
    head.hMargin = 400;
    std::memcpy(old.head, &head, sizeof old.head);
    ASSERT_LE(SetFormat(kPartOldOrgOptions, 0, 0, &old, sizeof old), 0);

    const OrgOptionsRec options = Read<OrgOptionsRec>(kPartOrgOptions);
    EXPECT_EQ(options.flags, 0x20u | kOrgRotateBox);
    EXPECT_EQ(options.structure, 3);
    EXPECT_EQ(options.spacing, 1000);
    EXPECT_EQ(options.frame, 4);
    EXPECT_EQ(options.grouping, 9);   // converted by the build, not here
    EXPECT_EQ(+options.vMargin, 300);
    EXPECT_EQ(test_support::Unpacked(options.hMargin), 400);
    EXPECT_DOUBLE_EQ(options.spacingShown.value, 4608.0);
    EXPECT_DOUBLE_EQ(options.hMarginShown.value, 1843.2);
}

// The older per-level records are keyed by the negated level and the count the walk gives: on level 1 the
// first node counted is 2, deeper levels start at 1; the walk follows first children where there are any.
TEST_F(OrgChartParts, OlderPerLevelBoxesAreFoundForTheNodesTheWalkReaches)
{
    ASSERT_EQ(BuildTreeFromLevels({1, 2, 3, 3, 2}, {}), noErr);
    struct Case {
        int16_t node, level, count;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{1, 1, 2}, Case{2, 2, 1}, Case{3, 2, 2}, Case{4, -1, -1}}) {
        int16_t level = 0, count = 0;
        FindOldLevelAndCount(c.node, &level, &count);
        EXPECT_EQ(level, c.level) << c.node;
        EXPECT_EQ(count, c.count) << c.node;
    }

    OldOrgBoxRec old{1032, 4608, 5000, 6000, 70, -80};
    ASSERT_LE(SetFormat(-kPartOldTreeBox140, -2, 1, &old, sizeof old), 0);
    GraphicElement oldGraphic{};
    oldGraphic.fillPattern = 7;
    ASSERT_LE(SetFormat(-kPartOldTreeBoxGraphic, -2, 1, &oldGraphic, sizeof oldGraphic), 0);

    // Without the older tree structure the records are not looked at.
    EXPECT_EQ(+Read<OrgBoxRec>(-kPartTreeBoxGraphic226, 3, 3).height, 9216);

    const uint8_t structure[4] = {1, 2, 3, 4};
    ASSERT_EQ(SetListItem(theFormatList, 0, kPartTreeNode, structure, sizeof structure), noErr);
    const OrgBoxRec box = Read<OrgBoxRec>(-kPartTreeBoxGraphic226, 3, 3);   // node 2
    EXPECT_EQ(box.graphic.fillPattern, 7);
    EXPECT_EQ(test_support::Unpacked(box.height), 5000);
    EXPECT_EQ(test_support::Unpacked(box.width), 6000);
    const auto offset = Read<std::array<int32_t, 2>>(-kPartTreeBoxOffset227, 3, 3);
    EXPECT_EQ(offset[0], 70);
    EXPECT_EQ(offset[1], -80);
    // Another node has the older defaults of its own key.
    EXPECT_EQ(Read<OrgBoxRec>(-kPartTreeBoxGraphic226, 2, 2).graphic.fillPattern, 2);
    EXPECT_EQ(test_support::Unpacked(Read<OrgBoxRec>(-kPartTreeBoxGraphic226, 2, 2).height), 9216);
    EXPECT_EQ(Read<GraphicElement>(-kPartTreeBoxGraphic247, 3, 3).linePattern, 1);
}

}  // namespace

namespace {

// Levels count down the chain of first children; an item two levels below the one before it sits one level
// deeper only. Every step down opens a group.
TEST(OrgChartLevels, TheRangeGivesLevelsItemsAndGroups)
{
    struct Case {
        std::vector<int16_t> levels;
        int16_t levelCount, items, groups;
    };
    const Case cases[] = {
        {{}, 1, 0, 0},
        {{3}, 1, 1, 1},                      // one box: no group, but room for one
        {{1, 2, 2, 2}, 2, 4, 1},
        {{1, 2, 3, 3, 2, 3}, 3, 6, 3},
        {{2, 5, 6, 3}, 3, 4, 2},             // a jump of three levels goes one deeper
    };
    for (const Case& c : cases) {
        int16_t items = -1, groups = -1;
        EXPECT_EQ(CountOrgLevels(c.levels, &items, &groups), c.levelCount) << ::testing::PrintToString(c.levels);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(groups, c.groups);
    }
}

TEST_F(OrgChartParts, EveryItemsLevelBelowTheTopIsStored)
{
    ASSERT_EQ(SaveOrgLevels({2, 3, 4, 3, 2}), noErr);
    Handle h = GetFormatHandle(kPartLevelInfoType, 0, 0, 0, 0);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(GetHandleSize(h), 10);
    const int16_t* stored = reinterpret_cast<const int16_t*>(*h);
    EXPECT_EQ(std::vector<int16_t>(stored, stored + 5), (std::vector<int16_t>{1, 2, 3, 2, 1}));
    DisposeHandle(h);
}

}  // namespace
