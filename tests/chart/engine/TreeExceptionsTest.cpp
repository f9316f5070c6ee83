// TreeExceptionsTest.cpp - exception trees of organisation and bullet charts: node paths from the level
// list, the node and entry arrays as they are made and grown, applying, withdrawing and offsetting an
// exception, and damaged trees from documents read as "no exception".
#include "chart/engine/TreeExceptions.h"

#include "chart/engine/FormatExceptions.h"
#include "core/SparseList.h"
#include "tests/chart/engine/ExceptionFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using test_support::ExceptionChart;

constexpr int16_t kOrg = 31;
constexpr int16_t kTreeBoxGraphic = -226;   // a tree part as its elements carry it
constexpr uint32_t kFillColor = 0x4;        // kAttrFillForeColor

// Returns the path as a vector without its closing 0, so the root compares equal to {}. A
// kTreeNoNode step is kept as the last element, which lets a node with no place in the tree be
// told apart from the root.
std::vector<int16_t> PathOf(int16_t n, OSErr* result = nullptr)
{
    int16_t path[kTreePathMax];
    OSErr err = GetTreeXPath(0, n, path);
    if (result)
        *result = err;
    std::vector<int16_t> v;
    // The bound is tested before path[k] is read, so a path that fills the buffer without a 0
    // still ends the loop.
    for (int k = 0; k < kTreePathMax && path[k] != 0; ++k) {
        v.push_back(path[k]);
        if (path[k] == kTreeNoNode)
            break;
    }
    return v;
}

ElementRec Box(int16_t node, uint8_t fillColor)
{
    ElementRec e = ExceptionChart::Element(kTreeBoxGraphic, 1, node);
    e.attr.graphic.fillColor = fillColor;
    return e;
}

// Sizes of the node array (item 1) and entry array (item 2) of the part's tree.
int32_t NodeBytes() { return ExceptionChart::ItemSize({kTreeBoxGraphic, -1, 1}); }
// Both sizes are in bytes and cover the spare slots as well as the used ones, which is how the
// tests below see the arrays grow.
int32_t EntryBytes() { return ExceptionChart::ItemSize({kTreeBoxGraphic, -1, 2}); }

TEST(TreeExceptions, PathsFollowTheLevelList)
{
    ExceptionChart chart(kOrg);
    // Node numbers count from 1 in list order. Levels 1, 2, 2, 1 give (1), (1,1), (1,2), (2); the
    // 3 would jump from level 1 past level 2, so node 5 stays at (2), and the closing 2 becomes
    // the first child there, (2,1).
    chart.SetLevels({1, 2, 2, 1, 3, 2});
    struct Case { int16_t n; std::vector<int16_t> path; const char* why; };
    const Case kCases[] = {
        {0, {}, "node 0 is the root"},
        {1, {1}, "first child of the root"},
        {2, {1, 1}, "its first child"},
        {3, {1, 2}, "its next sibling"},
        {4, {2}, "back up a level"},
        {5, {2}, "a level two deeper is skipped"},
        {6, {2, 1}, "the skip does not count"},
        {7, {kTreeNoNode}, "past the level list: no place in the tree"},
        {-1, {kTreeNoNode}, "negative"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(PathOf(c.n), c.path) << c.why;
}

TEST(TreeExceptions, WithoutALevelListThePathIsTheRootAnd2999)
{
    ExceptionChart chart(kOrg);
    OSErr err = 0;
    // The call fails, yet the path must still be ended, because PathOf reads the buffer whatever
    // the status is.
    EXPECT_EQ(PathOf(3, &err), std::vector<int16_t>{});
    EXPECT_EQ(err, kChartErrNoLevelList);
    EXPECT_EQ(ZeroSeriesTreeXOffsets(theFormatList, kTreeBoxGraphic, 1), kChartErrNoLevelList);
}

TEST(TreeExceptions, ALevelListDeeperThan255LevelsGivesThatNodeNoException)
{
    ExceptionChart chart(kOrg);
    std::vector<int16_t> levels;
    // Each node is the only child of the one before, so node n has a path of n steps, all of them
    // 1.
    for (int16_t l = 1; l <= 256; ++l)
        levels.push_back(l);
    ASSERT_EQ(SetListItem(theFormatList, 0, kPartLevelInfoType, levels.data(), 2 * 256), noErr);
    EXPECT_EQ(PathOf(255).size(), 255u);
    EXPECT_EQ(PathOf(256), std::vector<int16_t>{kTreeNoNode});
    ElementRec deep = Box(256, 9);
    // Storing for a node without a path is quietly skipped: the status is noErr, and the size
    // check below is what shows that no tree was begun.
    EXPECT_EQ(SetTreeXFormat(&deep, kFillColor, nullptr, 1), noErr);
    EXPECT_EQ(NodeBytes(), 0) << "nothing made for it";
}

TEST(TreeExceptions, FirstExceptionMakesRootFiveNodesAndTwoEntriesAndTheSixthNodeGrowsByFive)
{
    ExceptionChart chart(kOrg);
    chart.SetLevels({1, 1, 1, 1, 1, 1});
    ElementRec first = Box(1, 9);
    ASSERT_EQ(SetTreeXFormat(&first, kFillColor, nullptr, 1), noErr);
    // A node takes 6 bytes, and the root fills slot 0.
    EXPECT_EQ(NodeBytes(), 6 * 6) << "the root and five nodes";
    // An entry takes 46 bytes. The header fills slot 0 of this array, so an entry index of 0 in a
    // node can mean "no entry".
    EXPECT_EQ(EntryBytes(), 2 * 46) << "the header and one entry";

    // Siblings are linked one to the next, so reaching (6) needs nodes for 2 to 5 as well. Those
    // four use up the free slots left after node 1, and the sixth node finds none.
    ElementRec sixth = Box(6, 11);   // path (6): five siblings after node 1's
    ASSERT_EQ(SetTreeXFormat(&sixth, kFillColor, nullptr, 1), noErr);
    EXPECT_EQ(NodeBytes(), 11 * 6) << "the sixth new node grows the array by five";
    EXPECT_EQ(EntryBytes(), 7 * 46) << "the second entry grows the entries by five";

    uint32_t mask = 0;
    EXPECT_EQ(GetTreeXFlags(&mask, kTreeBoxGraphic, 0, 6), 1);
    EXPECT_EQ(mask, kFillColor);
    // It was made only as a link in the sibling chain on the way to node 6.
    EXPECT_EQ(GetTreeXFlags(&mask, kTreeBoxGraphic, 0, 3), 0) << "node 3 has a node but no entry";
}

TEST(TreeExceptions, ReadsApplyTheNodesAttributesAndOffset)
{
    ExceptionChart chart(kOrg);
    chart.SetLevels({1, 2, 2, 1});
    ElementRec box = Box(3, 21);
    ASSERT_EQ(SetTreeXFormat(&box, kFillColor, nullptr, 1), noErr);
    LargePointRec drag = {512, -256};
    // With an attribute mask of 0 only the offset is stored, and the fill colour set above must
    // survive. The same drag is given twice to show that moves add up: 512 + 512 = 1024 and -256 -
    // 256 = -512.
    ASSERT_EQ(SetTreeXFormat(&box, 0, &drag, 1), noErr);
    ASSERT_EQ(SetTreeXFormat(&box, 0, &drag, 1), noErr);

    uint8_t record[38] = {};   // a 38-byte tree box graphic: offsets at 30 and 34
    // The all-zero base record gives GetFormat something to lay the exception over; any non-zero
    // value read back comes from the tree.
    ASSERT_LE(SetFormat(kTreeBoxGraphic, 1, 0, record, sizeof record), 0);
    GetFormat(kTreeBoxGraphic, 1, 3, record, sizeof record);
    GraphicElement graphic;
    std::memcpy(&graphic, record, sizeof graphic);
    EXPECT_EQ(graphic.fillColor, 21);
    int32_t v, h;
    std::memcpy(&v, record + 30, 4);
    std::memcpy(&h, record + 34, 4);
    EXPECT_EQ(v, 1024) << "other parts add the drags";
    EXPECT_EQ(h, -512);

    uint8_t other[38] = {};
    GetFormat(kTreeBoxGraphic, 1, 2, other, sizeof other);
    std::memcpy(&graphic, other, sizeof graphic);
    EXPECT_EQ(graphic.fillColor, 0) << "node 2 has no exception";
}

// A stored offset and a move may each lie anywhere in the 32-bit range (a damaged document, a layout's
// growth held at the ends): their sum stays at the end it went past instead of wrapping to the other.
TEST(TreeExceptions, OffsetsAddedPastTheEndsOfTheRangeStayThere)
{
    ExceptionChart chart(kOrg);
    chart.SetLevels({1, 2, 2, 1});
    ElementRec box = Box(3, 21);
    const LargePointRec first = {-1434, 1434}, second = {INT32_MIN, INT32_MAX};
    ASSERT_EQ(SetTreeXFormat(&box, 0, &first, 1), noErr);
    // A wrapping sum would give v = 2147482214 and h = -2147482215, each near the opposite end.
    ASSERT_EQ(SetTreeXFormat(&box, 0, &second, 1), noErr);

    uint8_t record[38] = {};
    ASSERT_LE(SetFormat(kTreeBoxGraphic, 1, 0, record, sizeof record), 0);
    GetFormat(kTreeBoxGraphic, 1, 3, record, sizeof record);
    int32_t v, h;
    std::memcpy(&v, record + 30, 4);
    std::memcpy(&h, record + 34, 4);
    EXPECT_EQ(v, INT32_MIN);
    EXPECT_EQ(h, INT32_MAX);
}

TEST(TreeExceptions, WithdrawingKeepsTheEntryAndAbsentOnesAreNotMade)
{
    ExceptionChart chart(kOrg);
    chart.SetLevels({1, 1});
    ElementRec box = Box(2, 5);
    ASSERT_EQ(SetTreeXFormat(&box, kFillColor | 0x40000000, nullptr, 1), noErr);
    ASSERT_EQ(SetTreeXFormat(&box, kFillColor | 0x40000000, nullptr, 0), noErr);
    // Starts with a value that differs from the expected one, so a call that leaves the mask
    // unwritten fails the check below.
    uint32_t mask = 0xFFFF;
    EXPECT_EQ(GetTreeXFlags(&mask, kTreeBoxGraphic, 0, 2), 1) << "the entry stays in the tree";
    EXPECT_EQ(mask, 0x40000000u) << "only the text bit is left";

    ElementRec none = Box(1, 5);
    // Node 1 already exists here as the sibling before node 2, but has no entry. Withdrawing from
    // it must add neither.
    int32_t before = NodeBytes();
    EXPECT_EQ(SetTreeXFormat(&none, kFillColor, nullptr, 0), noErr) << "nothing to withdraw is no error";
    EXPECT_EQ(NodeBytes(), before);
    EXPECT_EQ(GetTreeXFlags(&mask, kTreeBoxGraphic, 0, 1), 0);
}

TEST(TreeExceptions, TheEmptyPathIsTheRootsEntry)
{
    ExceptionChart chart(kOrg);
    chart.SetLevels({1});
    const int16_t root[1] = {0};
    EXPECT_EQ(GetTreeXOffset(kTreeBoxGraphic, root), 0) << "no tree yet";
    ElementRec child = Box(1, 3);
    ASSERT_EQ(SetTreeXFormat(&child, kFillColor, nullptr, 1), noErr);
    // The root node was made along with its child, but it holds no entry index until one is asked
    // for.
    EXPECT_EQ(GetTreeXOffset(kTreeBoxGraphic, root), 0) << "the root has no entry";
    int32_t made = NewTreeXEntry(kTreeBoxGraphic, root, 1);
    ASSERT_NE(made, 0);
    EXPECT_EQ(GetTreeXOffset(kTreeBoxGraphic, root), made);
}

TEST(TreeExceptions, ZeroSeriesTreeXOffsetsClearsOneLevel)
{
    ExceptionChart chart(kOrg);
    chart.SetLevels({1, 2, 1});
    LargePointRec drag = {256, 256};
    for (int16_t n : {1, 2, 3}) {
        ElementRec box = Box(n, 1);
        ASSERT_EQ(SetTreeXFormat(&box, 0, &drag, 1), noErr);
    }
    ASSERT_EQ(ZeroSeriesTreeXOffsets(theFormatList, kTreeBoxGraphic, 1), noErr);
    uint32_t mask = 0;
    // Nodes 1 and 3 lie on level 1 and lose their offset bit, while node 2 on level 2 keeps it.
    // The entries themselves remain, so the lookup still answers 1 with a mask of 0.
    for (auto [n, want] : {std::pair<int16_t, uint32_t>{1, 0}, {2, kXMaskOffset}, {3, 0}}) {
        ASSERT_EQ(GetTreeXFlags(&mask, kTreeBoxGraphic, 0, n), 1);
        EXPECT_EQ(mask, want) << "node " << n;
    }
}

// Damaged trees, as a document may hold them: walks end, indexes stay inside the arrays.
TEST(TreeExceptions, DamagedTreesReadAsNoException)
{
    ExceptionChart chart(kOrg);
    chart.SetLevels({1, 1, 1, 1});
    ElementRec box = Box(1, 3);
    ASSERT_EQ(SetTreeXFormat(&box, kFillColor, nullptr, 1), noErr);
    // Item offsets are relative to the list they are found in, so the inner list's offset is added
    // to the outer one's.
    int32_t tree = GetItemOffset(theFormatList, 0, kTreeBoxGraphic);
    tree += GetItemOffset(theFormatList, tree, -1);
    // Goes through the handle anew on each call, so no node pointer is held while the functions
    // under test work on the list.
    auto nodes = [&] { return reinterpret_cast<XTreeNodeRec*>(*theFormatList + tree + GetItemOffset(theFormatList, tree, 1)); };

    XTreeNodeRec cycle = {1, 0, 0};   // node 1 is its own next sibling
    std::memcpy(&nodes()[1], &cycle, sizeof cycle);
    // Step 100 lies far beyond the real siblings, so the walk has to notice the cycle by itself
    // rather than reach its target first.
    int16_t far[2] = {100, 0};
    EXPECT_EQ(GetTreeXOffset(kTreeBoxGraphic, far), 0) << "the sibling walk ends";
    EXPECT_EQ(NewTreeXEntry(kTreeBoxGraphic, far, 1), 0) << "and nothing is made on a cycle";

    XTreeNodeRec wild = {0, 0, 300};   // an entry index past the entry array
    std::memcpy(&nodes()[1], &wild, sizeof wild);
    const int16_t one[2] = {1, 0};
    EXPECT_EQ(GetTreeXOffset(kTreeBoxGraphic, one), 0);

    // In the root the first field holds the number of slots, where other nodes hold their next
    // sibling.
    XTreeNodeRec root = {30000, -7, 0};   // a slot count past the item and a child index below 0
    std::memcpy(&nodes()[0], &root, sizeof root);
    EXPECT_EQ(GetTreeXOffset(kTreeBoxGraphic, one), 0);
    uint32_t mask;
    EXPECT_EQ(GetTreeXFlags(&mask, kTreeBoxGraphic, 0, 1), 0);
}

// The answer depends on part and chart type together, so the cases pair parts of either sign with
// types 37, 31 and 1.
TEST(TreeExceptions, IsTreeIDByChartType)
{
    EXPECT_EQ(IsTreeID(-11, 37), 1);
    EXPECT_EQ(IsTreeID(142, 37), 1);
    EXPECT_EQ(IsTreeID(226, 37), 0);
    EXPECT_EQ(IsTreeID(-251, 31), 1);
    EXPECT_EQ(IsTreeID(11, 31), 0);
    EXPECT_EQ(IsTreeID(145, 1), 0);
}

}  // namespace
