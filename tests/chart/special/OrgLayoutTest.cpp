// OrgLayoutTest.cpp - the organisation chart's tree and layout: trees from outline levels, the reordering
// of rotated groups, the places of the group types, and random outlines of every type whose boxes never
// overlap; the level information a build keeps, read back by size and checked.
#include "chart/special/OrgTree.h"

#include "chart/engine/ChartGlobals.h"
#include "core/SparseList.h"
#include "tests/support/PackedFields.h"

#include <gtest/gtest.h>

#include <cstring>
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

TEST(OrgLayout, ExtremeOutlinesAreBuiltAndLaidOut)
{
    // 1,000 items under one head, a chain 100 levels deep, and a comb of 100-level teeth: each is made
    // whole and laid out without running out of anything. (One group of 32,000 members is built in the
    // benchmark: its spacing grows with the square of the group.)
    std::vector<std::vector<int16_t>> outlines(3);
    outlines[0].assign(1000, 2);
    outlines[0][0] = 1;
    for (int16_t l = 1; l <= 100; ++l)
        outlines[1].push_back(l);
    outlines[2].push_back(1);
    for (int tooth = 0; tooth < 40; ++tooth)
        for (int16_t l = 2; l <= 101; ++l)
            outlines[2].push_back(l);
    const size_t made[] = {1000, 100, 4001};
    for (size_t k = 0; k < outlines.size(); ++k) {
        Tree t;
        ASSERT_EQ(BuildTreeFromLevels(outlines[k], {}), noErr) << k;
        EXPECT_EQ(size_t(gOrgTree->nodeCnt), made[k]) << k;
        SetBoxes(8000, 4000);
        ASSERT_EQ(LayOutOrgTree(0, 0), noErr) << k;
        const LargeRectRec box = OrgRgnBox(N(0).region);
        EXPECT_LT(box.left, box.right);
        for (int16_t i = 1; i < gOrgTree->nodeCnt; ++i)
            ASSERT_GT(N(i).box.top, N(N(i).parent).box.top) << k << " node " << i;
    }
    // Past the 16-bit count: the first 32,767 items make the tree.
    std::vector<int16_t> many(40000, 3);
    many[0] = 2;
    Tree t;
    ASSERT_EQ(BuildTreeFromLevels(many, {}), noErr);
    EXPECT_EQ(gOrgTree->nodeCnt, 32767);
}

// ---- level information -------------------------------------------------------------------------------------

TreeLevelInfoRec Record(int16_t level, int16_t boxShape, int16_t mgrType, int16_t sequence = 0, int16_t key = 0)
{
    TreeLevelInfoRec r{};
    r.level = level;
    r.boxShape = boxShape;
    r.distance = 1000 * level;
    r.mgrType = mgrType;
    r.mgrDistance = -7;
    r.sequence = sequence;
    r.key = key;
    return r;
}

std::vector<uint8_t> Bytes(const std::vector<TreeLevelInfoRec>& records)
{
    std::vector<uint8_t> bytes(records.size() * sizeof(TreeLevelInfoRec));
    std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

// An older record: five int16, then distance, drag reference, manager type and angle, manager distance,
// packed (26 bytes) or with the 32-bit fields at multiples of 4 (28 bytes).
void AppendOld(std::vector<uint8_t>& bytes, const TreeLevelInfoRec& r, bool aligned)
{
    auto put = [&](const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    };
    const int16_t head[5] = {r.level, r.boxShape, r.dragType, r.prevSequence, r.angle};
    const uint8_t pad[2] = {0xEE, 0xEE};
    put(head, sizeof head);
    if (aligned)
        put(pad, 2);
    put(&r.distance, 4);
    put(&r.dragReference, 4);
    put(&r.mgrType, 2);
    put(&r.mgrAngle, 2);
    put(&r.mgrDistance, 4);
}

TEST(OrgLevelInfo, StoredRecordsAreReadBySizeAndTheirMapsChecked)
{
    // Three nodes whose records were stored in another order: record k - 1's sequence names the record of
    // the node with formatKey k, whose key names k back.
    std::vector<TreeLevelInfoRec> permuted{Record(1, 2, 1, 3, 2), Record(2, 3, 4, 1, 3), Record(2, 4, 5, 2, 1)};
    std::vector<uint8_t> bytes = Bytes(permuted);
    auto read = ReadTreeLevelInfo(bytes.data(), bytes.size(), 3);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].boxShape, 3);
    EXPECT_EQ(+read[1].distance, 2000);
    EXPECT_EQ(read[2].mgrType, 5);
    EXPECT_EQ(read[0].sequence, 3);
    EXPECT_EQ(read[2].key, 1);

    // Maps that send two keys to one record, or out of range, give way to the identity.
    for (auto [sequence, key] : {std::pair{int16_t(2), int16_t(2)}, std::pair{int16_t(9), int16_t(1)},
                                 std::pair{int16_t(0), int16_t(0)}, std::pair{int16_t(-1), int16_t(3)}}) {
        std::vector<TreeLevelInfoRec> bad = permuted;
        bad[0].sequence = sequence;
        bad[1].key = key;
        bytes = Bytes(bad);
        read = ReadTreeLevelInfo(bytes.data(), bytes.size(), 3);
        ASSERT_EQ(read.size(), 3u);
        for (int16_t i = 0; i < 3; ++i)
            EXPECT_TRUE(read[size_t(i)].sequence == i + 1 && read[size_t(i)].key == i + 1) << sequence << key;
    }

    // Older records, packed and aligned, widened with identity maps (1-based, as the new records').
    for (bool aligned : {false, true}) {
        bytes.clear();
        for (const TreeLevelInfoRec& r : permuted)
            AppendOld(bytes, r, aligned);
        ASSERT_EQ(bytes.size(), aligned ? 84u : 78u);
        read = ReadTreeLevelInfo(bytes.data(), bytes.size(), 3);
        ASSERT_EQ(read.size(), 3u) << aligned;
        EXPECT_EQ(read[2].boxShape, 4);
        EXPECT_EQ(test_support::Unpacked(read[2].distance), 2000);
        EXPECT_EQ(read[2].mgrType, 5);
        EXPECT_EQ(test_support::Unpacked(read[2].mgrDistance), -7);
        EXPECT_EQ(read[0].sequence, 1);
        EXPECT_EQ(read[2].key, 3);
    }

    // 520 bytes are 13 records of 40 or 20 of 26: the expected count decides, else the wider form.
    bytes.assign(520, 0);
    EXPECT_EQ(ReadTreeLevelInfo(bytes.data(), bytes.size(), 20).size(), 20u);
    EXPECT_EQ(ReadTreeLevelInfo(bytes.data(), bytes.size(), 13).size(), 13u);
    EXPECT_EQ(ReadTreeLevelInfo(bytes.data(), bytes.size(), 7).size(), 13u);
    // No whole record, or a size of no form: nothing.
    for (size_t size : {size_t(0), size_t(25), size_t(41), size_t(79)})
        EXPECT_TRUE(ReadTreeLevelInfo(bytes.data(), size, 1).empty()) << size;
    // Counts are bounded.
    bytes.assign(size_t(40) * 40000, 0);
    EXPECT_EQ(ReadTreeLevelInfo(bytes.data(), bytes.size(), 40000).size(), 32767u);

    // Any bytes: whatever is read has maps that name every record once, both ways.
    std::mt19937 random(249);
    for (int trial = 0; trial < 300; ++trial) {
        bytes.resize(random() % 1200);
        for (uint8_t& b : bytes)
            b = uint8_t(random() % 4 ? random() % 6 : random());
        read = ReadTreeLevelInfo(bytes.data(), bytes.size(), int32_t(random() % 40));
        const int32_t n = int32_t(read.size());
        EXPECT_LE(size_t(n) * 26, bytes.size());
        for (int32_t k = 0; k < n; ++k) {
            int32_t s = read[size_t(k)].sequence;
            ASSERT_TRUE(s >= 1 && s <= n && read[size_t(s - 1)].key == k + 1) << trial;
        }
    }
}

TEST(OrgLevelInfo, NewNodesTakeTheirShapesAndGroupTypesFromTheRecords)
{
    Tree t;
    OrgTreeOptions options;
    options.frame = 2;
    options.grouping = 5;  // without records an older code: type 4

    // One record a node at its level: every node takes its own record's shape.
    const std::vector<int16_t> levels{1, 2, 3, 3, 2};
    std::vector<TreeLevelInfoRec> records{Record(1, 1, 1), Record(2, 3, 1), Record(3, 4, 2), Record(3, 2, 2),
                                          Record(2, 4, 1)};
    ASSERT_EQ(BuildTreeFromLevels(levels, options, ReadTreeLevelInfo(Bytes(records).data(), 200, 5)), noErr);
    EXPECT_EQ(N(0).boxShape, 1);
    EXPECT_EQ(N(3).boxShape, 2);
    EXPECT_EQ(N(4).boxShape, 4);
    // A first child reads from its parent's place, whose level is not its own: the scan gives the first
    // record of its level.
    EXPECT_EQ(N(1).boxShape, 3);
    EXPECT_EQ(N(2).boxShape, 4);
    EXPECT_EQ(gOrgTree->mgrs[size_t(N(2).mgr)].type, 2);

    // Records of another count: the scan by level; a level they lack takes the deepest level's value
    // below it; shapes and types out of range are 1.
    records = {Record(1, 3, 1), Record(2, 9, 7)};
    ASSERT_EQ(BuildTreeFromLevels(levels, options, ReadTreeLevelInfo(Bytes(records).data(), 80, 2)), noErr);
    EXPECT_EQ(N(0).boxShape, 3);
    EXPECT_EQ(N(1).boxShape, 1);
    EXPECT_EQ(N(2).boxShape, 1);
    EXPECT_EQ(gOrgTree->mgrs[size_t(N(2).mgr)].type, 1);

    // No records: the options' frame and the converted grouping.
    ASSERT_EQ(BuildTreeFromLevels(levels, options), noErr);
    EXPECT_EQ(N(2).boxShape, 2);
    EXPECT_EQ(gOrgTree->mgrs[size_t(N(2).mgr)].type, 4);
    EXPECT_EQ(TreeLevelRecordForKey(1), nullptr);
}

TEST(OrgLevelInfo, TheLaidOutTreeIsRecordedInSequenceOrderAndReadBack)
{
    Tree t;
    // Rotated so that the sequences are not the indices: the maps must carry the difference.
    OrgTreeOptions options;
    options.structure = 2;
    options.frame = 3;
    const std::vector<int16_t> levels{1, 2, 4, 3, 2, 3, 3};
    ASSERT_EQ(BuildTreeFromLevels(levels, options), noErr);
    SetBoxes(12000, 6000);
    ASSERT_EQ(LayOutOrgTree(0, 0), noErr);
    std::vector<TreeLevelInfoRec> records = MakeTreeLevelInfo(levels);
    ASSERT_EQ(records.size(), 7u);
    std::vector<uint8_t> bytes = Bytes(records);
    std::vector<TreeLevelInfoRec> read = ReadTreeLevelInfo(bytes.data(), bytes.size(), 7);
    gOrgTree->levelInfo = read;
    bool reordered = false;
    for (int16_t i = 0; i < gOrgTree->nodeCnt; ++i) {
        const TreeLevelInfoRec* r = TreeLevelRecordForKey(N(i).formatKey);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->key, N(i).formatKey);
        EXPECT_EQ(r, &gOrgTree->levelInfo[size_t(N(i).sequence - 1)]);
        EXPECT_EQ(r->prevSequence, N(i).prevSibling + 1);
        EXPECT_EQ(r->boxShape, 3);
        reordered |= N(i).sequence != i + 1;
    }
    EXPECT_TRUE(reordered);
    // The item two levels deeper than the one before it keeps its own level below the top item.
    EXPECT_EQ(TreeLevelRecordForKey(3)->level, 4);
    EXPECT_EQ(TreeLevelRecordForKey(1)->level, 1);

    // Drag types by group type and place: the head, a first-side member, the first of the second side and
    // a member after it.
    // (references: O its own sibOffset, P its previous sibling's, Z none).
    struct Case { int16_t type; int16_t drags[4]; const char* references; };
    for (Case c : {Case{1, {1, 2, 2, 2}, "OPPP"}, Case{3, {1, 2, 2, 2}, "OPPP"}, Case{2, {2, 1, 1, 1}, "OPPP"},
                   Case{4, {1, 2, 2, 1}, "OPOP"}, Case{6, {1, 2, 2, 1}, "OPOP"}, Case{0, {0, 0, 0, 0}, "ZZZZ"}}) {
        ASSERT_EQ(BuildTreeFromLevels({1, 2, 3, 3, 3, 3, 3}, {}), noErr);  // five members: positions 1 2 4 5
        gOrgTree->mgrs[size_t(N(2).mgr)].type = c.type;
        for (int16_t m = 2; m <= 6; ++m)
            N(m).sibOffset = 100 * m;
        const int16_t members[4] = {2, 3, 5, 6};
        for (int k = 0; k < 4; ++k) {
            int32_t reference = -1;
            EXPECT_EQ(CalcDragType(members[k], &reference), c.drags[k]) << c.type << " member " << k;
            char r = c.references[k];
            EXPECT_EQ(reference, r == 'Z' ? 0 : 100 * (members[k] - (r == 'P' ? 1 : 0))) << c.type << " member " << k;
        }
    }
}

TEST(OrgLevelInfo, StoredAsPartMinus249AndRetrieved)
{
    Tree t;
    Handle saved = theFormatList;
    theFormatList = NewListHandle(kListKindBS);
    ASSERT_TRUE(theFormatList);
    ASSERT_EQ(BuildTreeFromLevels({1, 2, 2, 3}, {}), noErr);
    std::vector<TreeLevelInfoRec> records = MakeTreeLevelInfo({1, 2, 2, 3});
    records[2].boxShape = 4;
    ASSERT_EQ(SaveTreeLevelInfo(records), noErr);
    std::vector<TreeLevelInfoRec> back = RetrieveTreeLevelInfo(4);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(std::memcmp(back.data(), records.data(), sizeof(TreeLevelInfoRec) * 4), 0);
    DisposeHandle(theFormatList);
    theFormatList = saved;
}

}  // namespace
