// OrgBuildTest.cpp - organisation charts made from a document's outline: the boxes, texts, connectors and
// group frames of the built chart, boxes grown to their texts, user offsets cut where they would carry a
// box past its parent, stacked groups with their bars, the level information and tree size kept, and the
// charts that have no outline branch.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/special/OrgChart.h"
#include "chart/special/OrgTree.h"
#include "tests/chart/special/OrgCharts.h"
#include "tests/support/PackedFields.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using test_support::OrgChartDocument;

TEST(OrgBuild, AnOutlineBranchBecomesBoxesWithTextsConnectorsAndGroupFrames)
{
    OrgChartDocument doc;
    ASSERT_EQ(doc.Make({{1, "President"}, {2, "Sales"}, {3, "North"}, {3, "South"}, {2, "Finance"}}), 1);
    EXPECT_EQ(doc.Count(-kPartTreeBoxGraphic226), 5);
    EXPECT_EQ(doc.Count(-kPartTreeText), 5);
    EXPECT_EQ(doc.Count(-kPartTreeBoxGraphic247), 2) << "a frame per group";
    // A connector per box below the root and two lines per group (its bar and its stem).
    EXPECT_EQ(doc.Count(-kPartTreeLine141), 4 + 2 * 2);
    const std::vector<std::string> texts = doc.Texts();
    EXPECT_EQ(texts, (std::vector<std::string>{"South", "North", "Finance", "Sales", "President"}))
        << "a box's children and the members after it come before it";
    // No two boxes overlap, and every box lies in the plot frame fitted to the tree.
    const std::vector<LargeRectRec> boxes = doc.Boxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].left < boxes[j].right && boxes[j].left < boxes[i].right &&
                         boxes[i].top < boxes[j].bottom && boxes[j].top < boxes[i].bottom)
                << i << " " << j;
    const LargeRectRec frame = doc.PlotFrame();
    for (const LargeRectRec& b : boxes) {
        EXPECT_GE(b.top, frame.top);
        EXPECT_GE(b.left, frame.left);
        EXPECT_LE(b.bottom, frame.bottom);
        EXPECT_LE(b.right, frame.right);
    }
    // The tree's size is kept, and a level record per item in sequence order.
    const auto size = doc.Stored<std::array<int32_t, 2>>(kPartOldFrame);
    EXPECT_EQ(size[0], frame.bottom - frame.top);
    EXPECT_EQ(size[1], frame.right - frame.left);
    const std::vector<TreeLevelInfoRec> levels = doc.LevelInfo();
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[0].level, 1);
    EXPECT_EQ(levels[2].level, 3);
}

TEST(OrgBuild, OneItemIsOneBoxWithItsTextAndNoConnector)
{
    OrgChartDocument doc;
    ASSERT_EQ(doc.Make({{1, "Alone"}}), 1);
    EXPECT_EQ(doc.Count(-kPartTreeBoxGraphic226), 1);
    EXPECT_EQ(doc.Count(-kPartTreeLine141), 0);
    EXPECT_EQ(doc.Texts(), std::vector<std::string>{"Alone"});
}

TEST(OrgBuild, ABoxGrowsToItsTextUnlessTheOptionsKeepItsSize)
{
    OrgChartDocument doc;
    ASSERT_EQ(doc.Make({{1, "Top"}, {2, std::string(200, 'w')}}), 1);
    const int32_t grown = doc.BoxOf(2).bottom - doc.BoxOf(2).top;
    EXPECT_GT(grown, 9216 * 2) << "several lines of text in a box of 36 points";
    EXPECT_EQ(test_support::Unpacked(doc.Stored<OrgBoxRec>(-kPartTreeBoxGraphic226, 2, 2).height), grown)
        << "the growth is stored with the box";
    // The box made small again: it grows back to its text, unless the options keep box sizes.
    for (const bool keep : {false, true}) {
        doc.before = [&] {
            OrgChartDocument::AddOffset(-kPartTreeBoxGraphic226, 2, 2, 9216 - grown, 0);
            if (keep)
                OrgChartDocument::ChangeOptions([](OrgOptionsRec& o) { o.flags |= kOrgNoAutoBoxSize; });
        };
        ASSERT_EQ(doc.Remake(), 1);
        EXPECT_EQ(doc.BoxOf(2).bottom - doc.BoxOf(2).top, keep ? 9216 : grown) << keep;
        EXPECT_EQ(test_support::Unpacked(doc.Stored<OrgBoxRec>(-kPartTreeBoxGraphic226, 2, 2).height), keep ? 9216 : grown)
            << keep;
    }
}

TEST(OrgBuild, AUserOffsetTowardsTheParentIsCutAndTheStoredOffsetCorrected)
{
    OrgChartDocument doc;
    ASSERT_EQ(doc.Make({{1, "Top"}, {2, "A"}, {2, "B"}}), 1);
    const LargeRectRec before = doc.BoxOf(2);
    // Up by far more than the box's distance from its parent, and 10 points to the right.
    doc.before = [] { OrgChartDocument::AddOffset(-kPartTreeBoxOffset227, 2, 2, -1000 * 256, 0); };
    ASSERT_EQ(doc.Remake(), 1);
    const auto offset = doc.Stored<std::array<int32_t, 2>>(-kPartTreeBoxOffset227, 2, 2);
    EXPECT_EQ(offset[0], 0) << "the stored offset is what was applied: nothing";
    EXPECT_EQ(doc.BoxOf(2).top, before.top) << "never above where the layout puts it";
}

TEST(OrgBuild, AStackedGroupDrawsOneFrameAndBarsOnItsMembers)
{
    OrgChartDocument doc;
    ASSERT_EQ(doc.Make({{1, "Top"}, {2, "A"}, {3, "x"}, {3, "y"}, {3, "z"}}), 1);
    EXPECT_EQ(doc.Count(-kPartTreeBoxGraphic247), 2);
    // The members of A's group stacked, as the level information kept for the next build says.
    doc.before = [] {
        std::vector<TreeLevelInfoRec> records = RetrieveTreeLevelInfo(5);
        for (TreeLevelInfoRec& r : records)
            if (r.level == 3)
                r.mgrType = 6;
        EXPECT_EQ(SaveTreeLevelInfo(records), noErr);
    };
    ASSERT_EQ(doc.Remake(), 1);
    EXPECT_EQ(doc.Count(-kPartTreeBoxGraphic250), 3) << "bullet boxes";
    EXPECT_EQ(doc.Count(-kPartTreeBoxGraphic247), 2) << "one frame round the stacked group";
    // Both side edges of every member, the top of the first and the bottom of the last.
    EXPECT_EQ(doc.Count(-kPartTreeLine251), 3 * 2 + 2);
    // The stacked members are equally wide and one under another.
    const LargeRectRec x = doc.BoxOf(3), y = doc.BoxOf(4), z = doc.BoxOf(5);
    EXPECT_EQ(x.right - x.left, y.right - y.left);
    EXPECT_LE(x.bottom, y.top);
    EXPECT_LE(y.bottom, z.top);
}

TEST(OrgBuild, ABarredBoxShowsABarOnTheEdgeItsAngleNames)
{
    OrgChartDocument doc;
    doc.before = [] { OrgChartDocument::ChangeLayout([](OrgOptionsRec& o) { o.frame = 4; }); };
    ASSERT_EQ(doc.Make({{1, "Top"}, {2, "A"}}), 1);
    // The member hangs below its parent: its bar runs along its top edge.
    const LargeRectRec box = doc.BoxOf(2);
    bool found = false;
    doc.ForEachPart([&](const ElementRec& e) {
        if (e.partId == -kPartTreeLine141 && e.bounds.top == box.top && e.bounds.bottom == box.top &&
            e.bounds.left == box.left && e.bounds.right == box.right)
            found = true;
    });
    EXPECT_TRUE(found);
}

TEST(OrgBuild, AChartWithoutAnOutlineBranchIsRefused)
{
    OrgChartDocument doc;
    // Branch 2 of a family that holds one.
    EXPECT_EQ(doc.Make({{1, "Top"}}, 2), 0);
    EXPECT_EQ(LastChartError, kChartErrNoDataSheet);
}

// Deep and wide outlines: a chain a hundred levels deep is a chart of a hundred boxes; a group too large
// for the chart's table (every box, text and connector one element) is refused before it is laid out.
TEST(OrgBuild, DeepChainsAreDrawnAndTreesTooLargeForTheTableRefused)
{
    {
        OrgChartDocument doc;
        std::vector<std::pair<int16_t, std::string>> chain;
        for (int16_t level = 1; level <= 100; ++level)
            chain.push_back({level, "L" + std::to_string(level)});
        ASSERT_EQ(doc.Make(chain), 1);
        EXPECT_EQ(doc.Count(-kPartTreeBoxGraphic226), 100);
        const std::vector<LargeRectRec> boxes = doc.Boxes();
        for (size_t i = 1; i < boxes.size(); ++i)
            EXPECT_NE(boxes[i].top, boxes[0].top) << "one box a level";
    }
    OrgChartDocument doc;
    std::vector<std::pair<int16_t, std::string>> wide{{1, "Top"}};
    wide.insert(wide.end(), 10700, {2, ""});
    EXPECT_EQ(doc.Make(wide), 0);
    EXPECT_EQ(LastChartError, kChartErrTooManyElements);
}

}  // namespace
