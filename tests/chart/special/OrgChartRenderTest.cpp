// OrgChartRenderTest.cpp - reference pictures of organisation charts drawn as a window draws them: four
// levels of side-by-side groups, managers with their assistants in two columns, a chart running from left
// to right, and a chart after a box was moved by hand and the chart turned upside down.
#include "chart/special/OrgChart.h"
#include "chart/special/OrgTree.h"
#include "tests/chart/special/OrgCharts.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using test_support::OrgChartDocument;

const std::vector<std::pair<int16_t, std::string>> kFourLevels = {
    {1, "Director"}, {2, "Research"}, {3, "Materials"}, {4, "Alloys"}, {4, "Ceramics"}, {3, "Devices"},
    {2, "Operations"}, {3, "Plant"}, {3, "Logistics"}, {4, "Inbound"}, {4, "Outbound"}};

void ExpectPicture(OrgChartDocument& doc, const char* golden)
{
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(doc.Picture(), std::string("tests/chart/golden/") + golden, {24, 120});
    EXPECT_TRUE(result.matches) << result.message;
}

// Boxes of 84 by 30 points, so that the pictures stay small.
void SmallBoxes()
{
    for (int16_t level = 1; level <= 4; ++level) {
        OrgBoxRec box{};
        GetFormat(-kPartTreeBoxGraphic226, level, 0, &box, sizeof box);
        box.height = 30 * 256;
        box.width = 84 * 256;
        EXPECT_LE(SetFormat(-kPartTreeBoxGraphic226, level, 0, &box, sizeof box), 0);
    }
}

// The direction changed by change degrees as the options dialog changes it: the stored offsets and the
// groups' angles turned, the offsets moved with their boxes, the options' structure set.
void TurnChart(OrgChartDocument& doc, int16_t change, int16_t structure)
{
    optLevelHdl = RetrieveTreeLevelInfo(int32_t(doc.texts.size()));
    for (TreeLevelInfoRec& r : optLevelHdl) {
        r.mgrAngle = SetAngle(r.mgrAngle + change);
        int32_t offset[2] = {0, 0};
        GetFormat(-kPartTreeBoxOffset227, r.level, r.key, offset, sizeof offset);
        int32_t h = offset[1], v = offset[0];
        RotateLargeVec(&h, &v, change);
        if (v != offset[0] || h != offset[1])
            OrgChartDocument::AddOffset(-kPartTreeBoxOffset227, r.level, r.key, v - offset[0], h - offset[1]);
    }
    ASSERT_EQ(ReverseUserOffsets(change), noErr);
    ASSERT_EQ(SaveTreeLevelInfo(optLevelHdl), noErr);
    optLevelHdl.clear();
    OrgChartDocument::ChangeOptions([&](OrgOptionsRec& o) { o.structure = structure; });
}

TEST(OrgChartRender, FourLevelsOfSideBySideGroups)
{
    OrgChartDocument doc;
    doc.before = SmallBoxes;
    ASSERT_EQ(doc.Make(kFourLevels), 1);
    ExpectPicture(doc, "org-four-levels.png");
}

TEST(OrgChartRender, ManagersWithAssistantsInTwoColumns)
{
    OrgChartDocument doc;
    doc.before = SmallBoxes;
    ASSERT_EQ(doc.Make({{1, "Board"}, {2, "Sales"}, {3, "North"}, {3, "South"}, {3, "East"}, {3, "West"},
                        {2, "Finance"}, {3, "Ledger"}, {3, "Payroll"}, {3, "Audit"}, {3, "Tax"}}),
              1);
    doc.before = [] {
        std::vector<TreeLevelInfoRec> records = RetrieveTreeLevelInfo(11);
        for (TreeLevelInfoRec& r : records)
            if (r.level == 3)
                r.mgrType = 4;
        EXPECT_EQ(SaveTreeLevelInfo(records), noErr);
    };
    ASSERT_EQ(doc.Remake(), 1);
    ExpectPicture(doc, "org-assistants-two-columns.png");
}

TEST(OrgChartRender, AChartFromLeftToRight)
{
    OrgChartDocument doc;
    doc.before = [] {
        SmallBoxes();
        OrgChartDocument::ChangeLayout([](OrgOptionsRec& o) { o.structure = 3; });
    };
    ASSERT_EQ(doc.Make(kFourLevels), 1);
    ExpectPicture(doc, "org-left-to-right.png");
}

TEST(OrgChartRender, AMovedBoxStaysWithItsBoxWhenTheChartTurns)
{
    OrgChartDocument doc;
    doc.before = SmallBoxes;
    ASSERT_EQ(doc.Make(kFourLevels), 1);
    // "Plant" moved 20 points further from its parent and "Logistics" 24 points aside, as drags store them.
    doc.before = [] {
        OrgChartDocument::AddOffset(-kPartTreeBoxOffset227, 3, 8, 20 * 256, 0);
        OrgChartDocument::AddOffset(-kPartTreeBoxOffset227, 3, 9, 0, 24 * 256);
    };
    ASSERT_EQ(doc.Remake(), 1);
    doc.before = [&] { TurnChart(doc, 180, 2); };
    ASSERT_EQ(doc.Remake(), 1);
    ExpectPicture(doc, "org-moved-and-turned.png");
}

}  // namespace
