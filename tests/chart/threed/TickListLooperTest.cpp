// TickListLooperTest.cpp - the tick-list looper over a hand-made tick list: its kind, start, step, every and
// first/last filters, the item lookup of the 3-D scatter and surface types, and a missing item.
#include "chart/threed/TickListLooper.h"

#include "chart/engine/ChartGlobals.h"
#include "core/SparseList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A tick list holding, under each id, entries valued 0, 1, 2 ... of the given kinds.
struct TickListFixture {
    // The looper finds the axes by the current chart's type: a plain type whatever ran before.
    TickListFixture()
    {
        theGeneral = GeneralRec{};
        // The list lives in a global, so only one fixture may exist at a time; a second would
        // overwrite the first one's handle.
        theTickList = NewListHandle(kListKindBS);
    }
    ~TickListFixture()
    {
        DisposeHandle(theTickList);
        theTickList = nullptr;
        theGeneral = GeneralRec{};
    }
    // Lays an item out as a 2-byte count followed by 12-byte entries with no padding. Three kinds,
    // for example, make 2 + 12 x 3 = 38 bytes.
    void Add(int16_t id, const std::vector<int16_t>& kinds)
    {
        std::vector<char> item(2 + 12 * kinds.size());
        const uint16_t n = uint16_t(kinds.size());
        std::memcpy(item.data(), &n, 2);
        for (size_t i = 0; i < kinds.size(); ++i) {
            TickEntryRec e{};
            // The value names both item and index: entry 2 of item 3 holds 302, so a read from the
            // wrong item shows up in the value.
            e.value.value = double(i) + 100 * id;
            e.kind = kinds[i];
            // Entries start at offset 2, which is not aligned for a double, hence the byte copy.
            // An entry record larger than 12 bytes would make the last copy run past the buffer.
            std::memcpy(item.data() + 2 + 12 * i, &e, sizeof e);
        }
        // A failure here returns from Add only; the calling test carries on.
        ASSERT_EQ(SetListItem(theTickList, 0, id, item.data(), int32_t(item.size())), noErr);
    }
};

// Collects entry indexes until the looper returns a negative one. The looper is left exhausted, so
// it must be reset or set up again before another walk.
std::vector<int16_t> Walk(TickListLooperRec* looper, std::vector<double>* values = nullptr)
{
    std::vector<int16_t> out;
    TickEntryRec e{};
    for (int16_t i; (i = GetNextTickListEntry(looper, &e)) >= 0;) {
        out.push_back(i);
        if (values)
            values->push_back(e.value.value);
    }
    return out;
}

TEST(TickListLooper, FiltersTakeTheEntriesTheirCountersAllow)
{
    TickListFixture list;
    // Majors at 0, 3, 6, 9 (9 an end tick of kind 2); minors between.
    list.Add(1, {1, 0, 0, 1, 0, 0, 3, 0, 0, 2});
    struct Case {
        uint32_t flags;
        int16_t step, start, every;
        std::vector<int16_t> expected;
        const char* what;
    };
    // The minors case with step 1, start 1, every 2: the minors are 1, 2, 4, 5, 7, 8; the start
    // drops 1, the rest are numbered 0 to 4, and numbers 0 and 4 are entries 2 and 8.
    const Case cases[] = {
        {kTickLoopMajors, 0, 0, 1, {0, 3, 6, 9}, "majors, every kind other than 0"},
        {kTickLoopMinors, 0, 0, 0, {1, 2, 4, 5, 7, 8}, "minors"},
        {kTickLoopMajors | kTickLoopMinors, 0, 0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "all"},
        {kTickLoopMajors, 1, 0, 1, {0, 6}, "step 1 passes over one after each"},
        {kTickLoopMajors, 0, 1, 1, {3, 6, 9}, "start 1 passes over the first"},
        {kTickLoopMajors, 0, 0, 2, {0, 6}, "every second"},
        {kTickLoopMinors, 1, 1, 2, {2, 8}, "after start 1, the minors numbered 0 and (1 + 1) x 2"},
        {kTickLoopMajors | kTickLoopSkipFirst | kTickLoopSkipLast, 0, 0, 1, {3, 6}, "ends dropped"},
        // The dropped entry 0 still counts for the every filter: 2 and 4 are the next taken.
        {kTickLoopMajors | kTickLoopMinors | kTickLoopSkipFirst, 0, 0, 2, {2, 4, 6, 8}, "dropped first counts"},
        {0x10000 | kTickLoopMajors, 0, 0, 1, {0, 3, 6, 9}, "a caller's own high bits are ignored"},
    };
    for (const Case& c : cases) {
        TickListLooperRec looper;
        ASSERT_EQ(InitTickListLooper(&looper, c.flags, 1, c.step, c.start, c.every), noErr) << c.what;
        EXPECT_EQ(Walk(&looper), c.expected) << c.what;
        TickEntryRec e{};
        // No entry of item 1 is below 100, so -7 can only survive if nothing was written.
        e.value.value = -7;
        EXPECT_EQ(GetNextTickListEntry(&looper, &e), -1) << c.what;
        EXPECT_EQ(e.value.value, -7) << "an exhausted looper leaves the entry: " << c.what;
        // The reset must bring back the start, step and every counters as well as the position, or
        // the second walk would differ.
        ResetTickListLooper(&looper);
        EXPECT_EQ(Walk(&looper), c.expected) << "after a reset: " << c.what;
    }
}

TEST(TickListLooper, DirectAccessIgnoresTheFilters)
{
    TickListFixture list;
    list.Add(3, {1, 0, 1, 0, 1});
    TickListLooperRec looper;
    // The looper asks for minors, yet entries 4, 0 and 2 read below are all of kind 1.
    ASSERT_EQ(InitTickListLooper(&looper, kTickLoopMinors, 3, 0, 0, 1), noErr);
    TickEntryRec e{};
    // The top is the last index, not the count: five entries give 4.
    EXPECT_EQ(GetTickEntryTop(&looper), 4);
    EXPECT_EQ(GetLastTickEntry(&looper, &e), 4);
    EXPECT_EQ(e.value.value, 304);
    EXPECT_EQ(GetFirstTickEntry(&looper, &e), 0);
    EXPECT_EQ(e.value.value, 300);
    EXPECT_EQ(GetTickEntry(&looper, &e, 2), 2);
    EXPECT_EQ(e.value.value, 302);
    // The index comes back even though no such entry exists, so the return value does not show
    // whether anything was read.
    EXPECT_EQ(GetTickEntry(&looper, &e, 9), 9);
    EXPECT_EQ(e.value.value, 302) << "an index past the item leaves the entry";
}

TEST(TickListLooper, ThreeDScatterAndSurfaceTypesKeepTheirAxesUnderOtherItems)
{
    TickListFixture list;
    list.Add(1, {1});
    list.Add(3, {1});
    list.Add(5, {1});
    const struct {
        int16_t type, axis;
        double value;
    } cases[] = {{16, 3, 100}, {23, 1, 300}, {25, 2, 500}, {29, 6, 500}, {2, 3, 300}, {2, 1, 100}};
    // The value tells which item was used: type 16 reads item 1 for axis 3, while plain type 2
    // reads item 3 for the same axis.
    for (const auto& c : cases) {
        theGeneral.chartType = c.type;
        TickListLooperRec looper;
        ASSERT_EQ(InitTickListLooper(&looper, kTickLoopMajors, c.axis, 0, 0, 1), noErr);
        TickEntryRec e{};
        EXPECT_EQ(GetNextTickListEntry(&looper, &e), 0);
        EXPECT_EQ(e.value.value, c.value) << "type " << c.type << " axis " << c.axis;
        // The looper keeps the axis it was asked for, not the id of the item it read.
        EXPECT_EQ(looper.axis, c.axis);
    }
}

TEST(TickListLooper, AMissingOrShortItemIsAListError)
{
    TickListFixture list;
    list.Add(1, {1, 1});
    TickListLooperRec looper;
    EXPECT_EQ(InitTickListLooper(&looper, kTickLoopMajors, 4, 0, 0, 1), kListNoItem);
    // A count larger than the item holds is cut to the entries present.
    const uint16_t wrongCount = 500;
    // Overwrites only the count in place; the item keeps its 26 bytes, room for two entries.
    std::memcpy(*theTickList + GetItemOffset(theTickList, 0, 1), &wrongCount, 2);
    ASSERT_EQ(InitTickListLooper(&looper, kTickLoopMajors, 1, 0, 0, 1), noErr);
    EXPECT_EQ(Walk(&looper), (std::vector<int16_t>{0, 1}));
    DisposeHandle(theTickList);
    theTickList = nullptr;
    EXPECT_EQ(InitTickListLooper(&looper, kTickLoopMajors, 1, 0, 0, 1), kListNoItem) << "no tick list";
    // Gives the fixture's destructor a live handle to dispose of.
    theTickList = NewListHandle(kListKindBS);
}

}  // namespace
