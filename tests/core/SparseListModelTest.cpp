// SparseListModelTest.cpp - a sparse list against a plain model of maps, under random operations and
// random heap limits: no divergence, ListSanity stays 0, and a failed growth leaves the block untouched.
#include "core/SparseList.h"

#include "framework/Utilities.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// One list of the model, with its sub-lists nested by value, so erasing a sub-list drops
// everything below it. The maps keep IDs in ascending order, which CheckNode relies on.
struct Node {
    int16_t kind = kListKindBS;
    int depth = 0;
    std::map<int16_t, std::string> items;   // positive IDs, contents padded to even
    std::map<int16_t, Node> subs;           // negative IDs
};

// Holds the real list and its model together. Each operation goes to the list first and to the
// model once the result has been asserted, so the two stay comparable step by step.
struct ModelRun {
    std::mt19937 rng;
    // Owned here and deleted with the run. Growth may move the block, so places in it are kept as
    // offsets and *list is read afresh at each use.
    Handle list;
    Node top;
    // Counts the steps refused for lack of memory; the test needs at least one, or the limit was
    // never felt.
    int failures = 0;
    int deepest = 0;

    explicit ModelRun(uint32_t seed, int16_t kind) : rng(seed)
    {
        list = NewListHandle(kind);
        top.kind = kind;
    }
    ~ModelRun() { DeleteHandle(list); }

    // Gives 0 to n - 1, so n must be positive. The generator is used directly, so a seed replays
    // the same operations on any standard library.
    int Rand(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }

    // A random node and its position, walking down through the list itself.
    Node& PickNode(int32_t* position)
    {
        Node* node = &top;
        *position = 0;
        // While there are sub-lists, two times in three the walk goes one level deeper. Offsets
        // are relative to the enclosing list, so the position is their running sum.
        while (!node->subs.empty() && Rand(3) != 0) {
            auto it = node->subs.begin();
            std::advance(it, Rand(static_cast<int>(node->subs.size())));
            int32_t off = GetItemOffset(list, *position, it->first);
            // The function returns a reference, so it can't use a fatal assertion, which needs a
            // void function.
            EXPECT_NE(off, 0);
            *position += off;
            node = &it->second;
        }
        return *node;
    }

    std::string RandomBytes(int length)
    {
        std::string s(static_cast<size_t>(length), '\0');
        for (char& c : s)
            c = static_cast<char>(Rand(256));
        return s;
    }
    // Lists store even sizes: five bytes count as six, the last one zero.
    static std::string Padded(std::string s) { if (s.size() & 1) s.push_back('\0'); return s; }

    // IDs range of a BX table: lowest to highest present (ID 0 for the heritage of a sub-list).
    static void TableRange(const Node& n, int* lo, int* hi)
    {
        *lo = 32767; *hi = -32768;
        // An empty top list leaves lo at 32767 and hi at -32768, so no ID is in range.
        auto see = [&](int id) { *lo = std::min(*lo, id); *hi = std::max(*hi, id); };
        for (auto& [id, v] : n.items) see(id);
        for (auto& [id, v] : n.subs) see(id);
        if (n.depth > 0) see(0);
    }

    // The branches share out 100 draws, but one whose extra condition fails passes its draws on. A
    // draw of 62 deletes an item in a BX list, while in a BS list it falls through to making a
    // sub-list.
    void Step()
    {
        int32_t pos;
        Node& node = PickNode(&pos);
        int16_t id = static_cast<int16_t>(1 + Rand(node.kind == kListKindBX ? 30 : 200));
        int op = Rand(100);
        if (op < 35) {
            std::string data = RandomBytes(1 + Rand(24));
            ASSERT_EQ(SetListItem(list, pos, id, data.data(), int32_t(data.size())), 0);
            node.items[id] = Padded(data);
        } else if (op < 45) {
            int32_t size = 1 + Rand(30);
            OSErr err = SetItemSize(list, pos, id, size);
            auto it = node.items.find(id);
            if (it == node.items.end()) {
                ASSERT_EQ(err, kListNoItem);
            } else {
                ASSERT_EQ(err, 0);
                std::string& s = it->second;
                // Shrinking to 5 keeps 6 bytes, and the sixth is old content, not a zero.
                size_t even = size_t((size + 1) & ~1);
                if (even < s.size())
                    s.resize(even);
                else if (even > s.size()) {
                    // The offset is looked up after the resize, since the item may have moved. s
                    // still has its old length, so growing from 6 to 10 copies bytes 6 to 9 from
                    // the list.
                    int32_t off = GetItemOffset(list, pos, id);
                    s.append(*list + pos + off + s.size(), even - s.size());   // new bytes: unspecified
                }
            }
        } else if (op < 60) {
            OSErr err = ClearListItem(list, pos, id);
            ASSERT_EQ(err, node.items.erase(id) ? 0 : kListNoItem);
        } else if (op < 66 && node.kind == kListKindBX) {
            int lo, hi;
            TableRange(node, &lo, &hi);
            // Deleting closes the gap even when the ID holds no item but lies in the table's
            // range: with items 3, 5 and 9, deleting 4 leaves 3, 4 and 8, while deleting 2 is
            // refused and moves nothing.
            OSErr err = DeleteListItem(list, pos, id);
            if (id < lo || id > hi) {
                ASSERT_EQ(err, kListNoItem);
                return;
            }
            ASSERT_EQ(err, 0);
            std::map<int16_t, std::string> moved;
            for (auto& [k, v] : node.items)
                if (k != id)
                    moved[int16_t(k > id ? k - 1 : k)] = v;
            node.items = moved;
        } else if (op < 72 && node.kind == kListKindBX) {
            std::string data = RandomBytes(1 + Rand(12));
            ASSERT_EQ(InsertListItem(list, pos, id, data.data(), int32_t(data.size())), 0);
            // Later items move up only when the ID is taken: with 3, 4 and 8, inserting at 4 gives
            // 3, 4, 5 and 9, but inserting at 5 moves nothing.
            if (node.items.count(id)) {
                std::map<int16_t, std::string> moved;
                for (auto& [k, v] : node.items)
                    moved[int16_t(k >= id ? k + 1 : k)] = v;
                node.items = moved;
            }
            node.items[id] = Padded(data);
        } else if (op < 80) {
            int16_t sid = static_cast<int16_t>(-1 - Rand(4));
            int16_t kind = Rand(2) ? kListKindBX : kListKindBS;
            // The result is the new list's offset from pos, or 0 with the reason in ListError.
            int32_t off = NewListItem(list, pos, kind, sid);
            if (node.depth >= kListMaxDepth) {
                ASSERT_EQ(off, 0);
                ASSERT_EQ(ListError, kListTooDeep);
            } else if (node.subs.count(sid)) {
                ASSERT_EQ(off, 0);
                ASSERT_EQ(ListError, kListItemExists);
            } else {
                ASSERT_NE(off, 0);
                Node& child = node.subs[sid];
                child.kind = kind;
                child.depth = node.depth + 1;
                deepest = std::max(deepest, child.depth);
                // A third of the new lists get another blocking factor, even and from 2 to 40, so
                // that growth happens in varied steps.
                if (Rand(3) == 0)
                    SetListBlockingFactor(list, pos + off, 2 + 2 * Rand(20));
            }
        } else if (op < 84 && !node.subs.empty()) {
            int16_t sid = node.subs.begin()->first;
            ASSERT_EQ(ClearListItem(list, pos, sid), 0);
            node.subs.erase(sid);
        } else if (op < 87 && node.kind == kListKindBS) {
            // Squashing renumbers the items from 1 without gaps and returns a map indexed by old
            // ID minus 1. Items 3, 7 and 20 become 1, 2 and 3, with map[2], map[6] and map[19]
            // holding those numbers. Without items the map is null. Sub-lists keep their IDs, and
            // the caller deletes the map.
            THandle<int16_t> map = SquashSparseList(list, pos);
            ASSERT_EQ(bool(map), !node.items.empty());
            std::map<int16_t, std::string> moved;
            int16_t n = 0;
            for (auto& [k, v] : node.items) {
                ASSERT_EQ((*map)[k - 1], n + 1);
                moved[++n] = v;
            }
            node.items = moved;
            DeleteHandle(map);
        } else {
            CheckNode(node, pos);
        }
    }

    void CheckNode(const Node& node, int32_t pos)
    {
        std::vector<int16_t> ids;
        // GetNextOffset moves id to the next one present and returns 0 at the end, so the walk
        // starts from the lowest 16-bit value.
        int16_t id = -32768;
        while (GetNextOffset(list, pos, &id) != 0)
            ids.push_back(id);
        // Negative IDs go in before positive ones, each group ascending, so the comparison checks
        // the order of the walk as well as its content.
        std::vector<int16_t> want;
        for (auto& [k, v] : node.subs) want.push_back(k);
        for (auto& [k, v] : node.items) want.push_back(k);
        ASSERT_EQ(ids, want);
        for (auto& [k, v] : node.items) {
            ASSERT_EQ(GetItemSize(list, pos, k), int32_t(v.size()));
            ASSERT_EQ(0, std::memcmp(*list + pos + GetItemOffset(list, pos, k), v.data(), v.size()));
        }
        for (auto& [k, child] : node.subs) {
            ASSERT_EQ(GetListType(list, pos, k), child.kind);
            CheckNode(child, pos + GetItemOffset(list, pos, k));
        }
    }

    // One step under a heap limit just above what is in use. A step the limit refuses stops at its first
    // refused call (the model is updated only after a call succeeds): the code must be 2000 and the block
    // must be exactly as it was.
    void StepUnderLimit()
    {
        std::vector<char> before(*list, *list + GetHandleSize(list));
        // Cleared so that a code left by an earlier step can't pass for this step's refusal.
        ListError = 0;
        ::testing::TestPartResultArray results;
        // Leaves 0 to 39 bytes of room, so some growths fit and others don't.
        SetHeapLimit(HeapBytesInUse() + Rand(40));
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            // Failed assertions are collected in results instead of failing the test. The
            // reporter's scope ends before the checks below, so those count as real failures. A
            // divergence that is not a refusal is still caught, because its code is not
            // kListNoMemory.
            Step();
        }
        SetHeapLimit(0);
        if (results.size() == 0)
            return;
        ASSERT_EQ(ListError, kListNoMemory) << results.GetTestPartResult(0).message();
        ASSERT_EQ(std::vector<char>(*list, *list + GetHandleSize(list)), before);
        ++failures;
    }
};

// Odd seeds start from a BX list and even ones from a BS list, 5,000 steps each, about one in ten
// under a heap limit.
TEST(SparseListModel, RandomOperationsMatchTheModel)
{
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        ModelRun run(seed, seed % 2 ? kListKindBX : kListKindBS);
        for (int step = 0; step < 5000; ++step) {
            if (run.Rand(10) == 0)
                run.StepUnderLimit();
            else
                run.Step();
            // A fatal assertion inside Step returns only from Step, so the loop has to look for it
            // here, or it would go on with a model that no longer matches.
            ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "seed " << seed << " step " << step;
            ASSERT_EQ(ListSanity(run.list, 0, 1), 0) << "seed " << seed << " step " << step;
        }
        run.CheckNode(run.top, 0);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_GT(run.failures, 0) << "the heap limit should refuse some growth";
        EXPECT_EQ(run.deepest, kListMaxDepth) << "sub-lists should reach the deepest level";
    }
}

}  // namespace
