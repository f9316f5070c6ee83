// OrgLayoutTest.cpp - the organisation chart's tree and layout: trees from outline levels, the reordering
// of rotated groups, the places of the group types, and random outlines of every type whose boxes never
// overlap.
#include "chart/special/OrgTree.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Tree {
    ~Tree() { DisposeOrgStorage(0); }
};

OrgNodeRec& N(int16_t i) { return gOrgTree->nodes[size_t(i)]; }

// Gives every group below the root the manager type and turns angles the way the build would have.
// Type 0 gives each group a type of its own, from pick.
void SetGroupTypes(int16_t type, int16_t structure, std::mt19937* pick = nullptr)
{
    int32_t base = structure == 2 ? 180 : structure == 3 ? 90 : structure == 4 ? -90 : 0;
    for (int16_t i = 1; i < gOrgTree->mgrCnt; ++i) {
        OrgMgrRec& m = gOrgTree->mgrs[size_t(i)];
        m.type = type ? type : int16_t(1 + (*pick)() % 6);
        int32_t a = m.type > 1 ? base - 90 : base;
        m.angle = int16_t(a > 180 ? a - 360 : a < -180 ? a + 360 : a);
    }
    gOrgTree->type6Flag = false;
    for (int16_t i = 1; i < gOrgTree->mgrCnt; ++i)
        gOrgTree->type6Flag |= gOrgTree->mgrs[size_t(i)].type == 6;
    for (int16_t j = 0; j < gOrgTree->nodeCnt; ++j)
        N(j).angle = CalcSibAngle(j);
}

void SetBoxes(int32_t width, int32_t height)
{
    for (int16_t j = 0; j < gOrgTree->nodeCnt; ++j) {
        N(j).width = width;
        N(j).height = height;
    }
}

int32_t CentreH(const LargeRectRec& r) { return (r.left + r.right) / 2; }
int32_t CentreV(const LargeRectRec& r) { return (r.top + r.bottom) / 2; }

TEST(OrgTreeBuild, LevelsMakeParentsChildrenAndSiblings)
{
    Tree t;
    // Item 3 jumps two levels deeper: still one level below item 2. Item 5 is back at the top: left out.
    ASSERT_EQ(BuildTreeFromLevels({1, 2, 4, 3, 2, 1, 2}, {}), noErr);
    EXPECT_EQ(gOrgTree->nodeCnt, 6);
    EXPECT_EQ(N(0).firstChild, 1);
    EXPECT_EQ(N(1).firstChild, 2);
    EXPECT_EQ(N(2).nextSibling, 3);
    EXPECT_EQ(N(2).level, 2);
    EXPECT_EQ(N(3).level, 2);
    EXPECT_EQ(N(1).nextSibling, 4);
    EXPECT_EQ(N(4).position, 2);
    EXPECT_EQ(N(1).siblingCount, 3);
    EXPECT_EQ(gOrgTree->numOfLevels, 3);

    ASSERT_EQ(BuildTreeFromLevels({3}, {}), noErr);
    EXPECT_EQ(gOrgTree->nodeCnt, 1);
    EXPECT_EQ(N(0).firstChild, 0);
    ASSERT_EQ(LayOutOrgTree(0, 0), noErr);
    EXPECT_EQ(ConvertOldGroupingToManager(0), 1);
    EXPECT_EQ(ConvertOldGroupingToManager(7), 1);
    EXPECT_EQ(ConvertOldGroupingToManager(6), 5);
}

TEST(OrgTreeBuild, RotatedGroupsAreReordered)
{
    Tree t;
    struct Case { int16_t members; bool half; const char* order; };
    for (Case c : {Case{4, false, "3412"}, Case{5, false, "34512"}, Case{4, true, "2143"}, Case{5, true, "32154"},
                   Case{1, false, "1"}, Case{1, true, "1"}}) {
        std::vector<int16_t> levels{1};
        levels.insert(levels.end(), size_t(c.members), 2);
        ASSERT_EQ(BuildTreeFromLevels(levels, {}), noErr);
        if (c.half)
            ExchangeHalfTwins(N(0).firstChild);
        else
            ExchangeTwins(N(0).firstChild);
        int16_t head = N(0).firstChild;
        std::string order;
        for (int16_t m = head; m; m = N(m).nextSibling) {
            order += char('0' + N(m).item);
            EXPECT_EQ(N(m).siblingCount, c.members);
            EXPECT_EQ(N(m).firstSibling, head);
            EXPECT_EQ(N(m).prevSibling == 0, m == head);
        }
        EXPECT_EQ(order, c.order) << c.members << (c.half ? " by halves" : "");
    }

    // A chart turned to the right (structure 3) with rotation on reads every type-1 group backwards.
    OrgTreeOptions options;
    options.structure = 3;
    ASSERT_EQ(BuildTreeFromLevels({1, 2, 3, 3, 2, 2}, options), noErr);
    std::string top;
    for (int16_t m = N(0).firstChild; m; m = N(m).nextSibling)
        top += char('0' + N(m).item);
    EXPECT_EQ(top, "541");
    int16_t last = N(0).firstChild;
    while (N(last).nextSibling)
        last = N(last).nextSibling;
    EXPECT_EQ(N(N(last).firstChild).item, 3);
    EXPECT_EQ(N(0).sequence, 1);
    EXPECT_EQ(N(last).sequence, 4);  // pre-order in the new order: 0, 5, 4, 1, 3, 2
}

TEST(OrgLayout, GroupTypesPlaceTheirMembers)
{
    Tree t;
    OrgTreeOptions options;  // spacing 4608: orgMinDist 2304
    const int32_t w = 20000, h = 8000, gap = 2 * 2304;

    // Three equal boxes of a type-1 group: one bar, centred under the parent, 2 x orgMinDist apart.
    ASSERT_EQ(BuildTreeFromLevels({1, 2, 2, 2}, options), noErr);
    SetBoxes(w, h);
    ASSERT_EQ(LayOutOrgTree(0, 0), noErr);
    EXPECT_EQ(N(1).box.top, N(2).box.top);
    EXPECT_EQ(N(2).box.top, N(3).box.top);
    EXPECT_GT(N(1).box.top, N(0).box.bottom);
    EXPECT_EQ(CentreH(N(2).box), CentreH(N(0).box));
    EXPECT_EQ(N(2).box.left - N(1).box.right, gap);
    EXPECT_EQ(N(3).box.left - N(2).box.right, gap);

    // Type 4 of four members below a second-level manager: 1 and 3 face each other, then 2 and 4.
    ASSERT_EQ(BuildTreeFromLevels({1, 2, 3, 3, 3, 3}, options), noErr);
    SetGroupTypes(4, 1);
    SetBoxes(w, h);
    ASSERT_EQ(LayOutOrgTree(0, 0), noErr);
    EXPECT_EQ(N(2).box.top, N(4).box.top);
    EXPECT_EQ(N(3).box.top, N(5).box.top);
    EXPECT_GT(N(3).box.top, N(2).box.bottom);
    EXPECT_LT(N(2).box.right, CentreH(N(1).box));
    EXPECT_GT(N(4).box.left, CentreH(N(1).box));

    // Type 6: leaves stacked at half the sum of their heights (boxes of different heights).
    ASSERT_EQ(BuildTreeFromLevels({1, 2, 3, 3, 3}, options), noErr);
    SetGroupTypes(6, 1);
    SetBoxes(w, h);
    N(3).height = 2 * h;
    ASSERT_EQ(LayOutOrgTree(0, 0), noErr);
    EXPECT_EQ(CentreV(N(3).box) - CentreV(N(2).box), (h + 2 * h) / 2);
    EXPECT_EQ(CentreV(N(4).box) - CentreV(N(3).box), (2 * h + h) / 2);
    EXPECT_EQ(N(2).box.left, N(3).box.left);
}

bool Overlap(const LargeRectRec& a, const LargeRectRec& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(OrgLayout, RandomOutlinesOfEveryTypeNeverOverlap)
{
    std::mt19937 random(31);
    for (int16_t type = 0; type <= 6; ++type)  // 0: every group a type of its own
        for (int16_t structure = 1; structure <= 4; ++structure)
            for (int trial = 0; trial < 4; ++trial) {
                Tree t;
                // One outline of 500 items for each type (under a structure that changes with the type).
                bool large = trial == 3 && structure == (type % 4) + 1;
                int32_t count = large ? 500 : 5 + int32_t(random() % 60);
                std::vector<int16_t> levels{1};
                int16_t level = 1;
                for (int32_t i = 1; i < count; ++i) {
                    int32_t step = int32_t(random() % 5);
                    level = int16_t(step == 0 ? level + 1 : step == 1 ? std::max(2, level - 1)
                                              : step == 2 ? 2 : std::max<int16_t>(level, 2));
                    level = std::min<int16_t>(level, 7);
                    levels.push_back(level);
                }
                OrgTreeOptions options;
                options.structure = structure;
                options.spacing = 1024 + int32_t(random() % 8000);
                ASSERT_EQ(BuildTreeFromLevels(levels, options), noErr);
                SetGroupTypes(type, structure, &random);
                for (int16_t j = 0; j < gOrgTree->nodeCnt; ++j) {
                    N(j).width = 2560 + int32_t(random() % 30000);
                    N(j).height = 2560 + int32_t(random() % 12000);
                }
                ASSERT_EQ(LayOutOrgTree(0, 0), noErr);
                int16_t n = gOrgTree->nodeCnt;
                for (int16_t i = 0; i < n; ++i)
                    for (int16_t j = int16_t(i + 1); j < n; ++j)
                        ASSERT_FALSE(Overlap(N(i).box, N(j).box))
                            << "type " << type << " structure " << structure << " trial " << trial << ": boxes "
                            << i << " and " << j << " of " << n;
                EXPECT_EQ(OrgRgnSlotsInUse(), 0);
            }
}

}  // namespace
