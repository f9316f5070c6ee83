// SparseListTest.cpp - byte layouts, codes and edge behaviour of BX and BS lists.
#include "core/SparseList.h"

#include "framework/Utilities.h"

#include "toolbox/ByteOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Checks lists that live in one relocatable block, addressed by a position: 0 for the top list,
// and for a sub-list the sum of the offsets leading down to it. Most tests build a list through
// the fixture, then compare raw bytes, header fields or item sizes with figures worked out by
// hand, and often finish with ListSanity. Offsets and header pointers go stale once a change moves
// bytes, so the tests fetch them again after changes that matter. Failures show up as a returned
// code, or as a zero offset with the code left in ListError.
std::vector<uint8_t> Bytes(Handle h)
{
    // Copies the block at its full handle size, so spare bytes and pad bytes take part in
    // comparisons too.
    return std::vector<uint8_t>(reinterpret_cast<uint8_t*>(*h), reinterpret_cast<uint8_t*>(*h) + GetHandleSize(h));
}

// Low byte first, so the expected layouts are little-endian whatever the host. For example 0x0102
// gives 02 01.
void Put16(std::vector<uint8_t>& b, int16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); }
// The low half goes first, which keeps the four bytes little-endian as well.
void Put32(std::vector<uint8_t>& b, int32_t v) { Put16(b, int16_t(v)); Put16(b, int16_t(v >> 16)); }
// Builds the 16 header bytes in stored order: size in 4 bytes, kind and flags in 1 each, then
// three 2-byte fields ending in count and first, and spare in the last 4. The table of entries
// starts right behind, at offset 16.
std::vector<uint8_t> HeaderBytes(int32_t size, uint8_t kind, uint16_t count, int16_t first, int32_t spare)
{
    std::vector<uint8_t> b;
    Put32(b, size);
    b.push_back(kind);
    b.push_back(0);
    Put16(b, 2);
    Put16(b, int16_t(count));
    Put16(b, first);
    Put32(b, spare);
    return b;
}

// The bytes are distinct and non-zero, so a shifted copy or a zero fill shows in a comparison.
// Stores taken from here must stay within 16 bytes; longer items need a buffer of their own.
const uint8_t kData[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Holds the one list that a test works on. TearDown deletes whatever the field holds at the end,
// so a test that deletes the list itself must put a live one back.
struct ListFixture : ::testing::Test {
    Handle list;
    void Make(int16_t kind) { list = NewListHandle(kind); ASSERT_TRUE(list); }
    void TearDown() override { DeleteHandle(list); }
};

using SparseListLayout = ListFixture;

TEST_F(SparseListLayout, BSListWithTwoItemsIsByteExact)
{
    Make(kListKindBS);
    ASSERT_EQ(SetListItem(list, 0, 3, kData, 6), 0);
    ASSERT_EQ(SetListItem(list, 0, 7, kData + 8, 2), 0);
    // Each BS entry takes 6 bytes, a 2-byte ID and a 4-byte offset from the list's start. Two
    // entries put the first item at 16 + 2 x 6 = 28, the second at 28 + 6 = 34 and the end at 36.
    // The header's firstID field holds 7 here, the highest ID stored and not the lowest.
    std::vector<uint8_t> want = HeaderBytes(36, 1, 2, 7, 0);
    Put16(want, 3); Put32(want, 28);
    Put16(want, 7); Put32(want, 34);
    want.insert(want.end(), kData, kData + 6);
    want.insert(want.end(), kData + 8, kData + 10);
    EXPECT_EQ(Bytes(list), want);
}

TEST_F(SparseListLayout, BXListWithTwoItemsIsByteExact)
{
    Make(kListKindBX);
    ASSERT_EQ(SetListItem(list, 0, 5, kData, 4), 0);
    ASSERT_EQ(SetListItem(list, 0, 7, kData + 8, 2), 0);
    // A BX table has a 4-byte offset for each ID from the first to the last, with no ID stored.
    // IDs 5 to 7 need three slots, so items start at 16 + 3 x 4 = 28. The slot for the absent ID 6
    // holds 0, and the size is 28 + 4 + 2 = 34.
    std::vector<uint8_t> want = HeaderBytes(34, 2, 3, 5, 0);
    Put32(want, 28); Put32(want, 0); Put32(want, 32);
    want.insert(want.end(), kData, kData + 4);
    want.insert(want.end(), kData + 8, kData + 10);
    EXPECT_EQ(Bytes(list), want);
}

TEST_F(SparseListLayout, BXPrependThenClearTrimsLeadingSlots)
{
    Make(kListKindBX);
    // One slot behind the header puts the item at 16 + 4 = 20.
    EXPECT_EQ(NewItemOffset(list, 0, 5, 2), 20);
    auto* h = reinterpret_cast<ListHeaderRec*>(*list);
    EXPECT_EQ(h->firstID, 5);
    ASSERT_NE(NewItemOffset(list, 0, 2, 2), 0);
    // The header is looked up through the handle again because a growing block may move, which
    // leaves the earlier pointer stale.
    h = reinterpret_cast<ListHeaderRec*>(*list);
    EXPECT_EQ(h->firstID, 2);
    // Going from first ID 5 down to 2 opens slots for 2, 3 and 4 beside the one for 5. IDs 3 and 4
    // stay empty, so asking for 3 gives offset 0 and kListNoItem.
    EXPECT_EQ(h->slotCount, 4);
    EXPECT_EQ(GetItemOffset(list, 0, 3), 0);
    EXPECT_EQ(ListError, kListNoItem);
    ASSERT_EQ(ClearListItem(list, 0, 2), 0);
    h = reinterpret_cast<ListHeaderRec*>(*list);
    // Clearing ID 2 drops its slot and also the empty ones for 3 and 4, since a BX table starts at
    // an occupied slot. Item 5 is therefore back at offset 20.
    EXPECT_EQ(h->firstID, 5);
    EXPECT_EQ(h->slotCount, 1);
    EXPECT_EQ(GetItemOffset(list, 0, 5), 20);
    EXPECT_EQ(ListSanity(list, 0, 1), 0);
}

TEST_F(SparseListLayout, OddSizesRoundUpAndShrinkLeavesSpare)
{
    Make(kListKindBS);
    ASSERT_EQ(SetListItem(list, 0, 1, kData, 7), 0);
    // Items are kept at even lengths, so the stored size is 8 and the caller's 7 is not recorded
    // anywhere the size call reports.
    EXPECT_EQ(GetItemSize(list, 0, 1), 8);
    uint8_t buf[12];
    std::memset(buf, 0xEE, sizeof buf);
    ASSERT_EQ(GetListItem(list, 0, 1, buf, 7), 0);
    EXPECT_EQ(0, std::memcmp(buf, kData, 7));
    // A read of 7 bytes must leave the eighth alone, although the stored item has one.
    EXPECT_EQ(buf[7], 0xEE);
    ASSERT_EQ(GetListItem(list, 0, 1, buf, 12), 0);
    EXPECT_EQ(0, std::memcmp(buf, kData, 7));
    // A buffer longer than the item is filled up with zeros: the item supplies bytes 0 to 7 and
    // the fill covers 8 to 11.
    EXPECT_EQ(buf[8], 0);
    EXPECT_EQ(buf[11], 0);

    int32_t sizeBefore = reinterpret_cast<ListHeaderRec*>(*list)->size;
    ASSERT_EQ(SetListItem(list, 0, 1, kData, 2), 0);
    auto* h = reinterpret_cast<ListHeaderRec*>(*list);
    // Shrinking from 8 bytes to 2 moves the 6 freed bytes into spare and leaves the list's size as
    // it was. Giving them back takes a separate CompactList call.
    EXPECT_EQ(h->size, sizeBefore);
    EXPECT_EQ(h->spare, 6);
    EXPECT_EQ(GetItemSize(list, 0, 1), 2);
}

TEST_F(SparseListLayout, ClearingOnlyBSItemThenRecreating)
{
    Make(kListKindBS);
    ASSERT_EQ(SetListItem(list, 0, 4, kData, 10), 0);
    ASSERT_EQ(ClearListItem(list, 0, 4), 0);
    auto* h = reinterpret_cast<ListHeaderRec*>(*list);
    EXPECT_EQ(h->slotCount, 0);
    EXPECT_EQ(h->firstID, 0);
    // The table is empty again after the clear, so one new entry puts the item at 16 + 6 = 22. Its
    // 3 bytes are rounded up to 4.
    ASSERT_EQ(NewItemOffset(list, 0, 9, 3), 22);
    EXPECT_EQ(GetItemSize(list, 0, 9), 4);
    EXPECT_EQ(ListSanity(list, 0, 1), 0);
}

// An item's size runs to the next occupied slot, however many empty ones lie between (none, three, four,
// nine, and runs of 63, 64, 255, 256 and 835 about the blocks of empties passed over at once), or to the used
// end for the last.
TEST_F(SparseListLayout, BXItemSizesReachAcrossEmptySlots)
{
    Make(kListKindBX);
    struct Item {
        int16_t id;
        int32_t length;
    };
    // The gaps between neighbouring IDs give the runs of empty slots: 22 to 86 leaves 63, 86 to
    // 151 leaves 64, 151 to 407 leaves 255 and 407 to 664 leaves 256. Changing an ID changes which
    // run length is covered.
    const Item items[] = {{1, 6},  {2, 3},   {6, 8},   {11, 2},  {21, 10},
                          {22, 4}, {86, 2},  {151, 6}, {407, 4}, {664, 2}, {1500, 8}};
    for (const Item& item : items)
        ASSERT_EQ(SetListItem(list, 0, item.id, kData, item.length), 0);
    // Sizes are checked after the last store, because the later items create the gaps. The
    // expected value is the length rounded up to even: 3 gives (3 + 1) & ~1 = 4, while 6 stays 6.
    for (const Item& item : items)
        EXPECT_EQ(GetItemSize(list, 0, item.id), (item.length + 1) & ~1) << item.id;
    EXPECT_EQ(GetItemSize(list, 0, 4), 0);
    EXPECT_EQ(ListSanity(list, 0, 1), 0);
}

TEST_F(SparseListLayout, NewSubListsHaveTheirLayoutAndHeritage)
{
    Make(kListKindBX);
    int32_t bx = NewListItem(list, 0, kListKindBX, -2);
    ASSERT_NE(bx, 0);
    // That is 16 for the header, 4 for one BX slot, and a 4-byte heritage item made of a count and
    // one ID.
    EXPECT_EQ(GetItemSize(list, 0, -2), 24);   // 22 + 2 x depth 1
    // The returned offset counts from the list that contains the new one, so the BS list's
    // position from the top is bx + bs.
    int32_t bs = NewListItem(list, bx, kListKindBS, -1);
    ASSERT_NE(bs, 0);
    EXPECT_EQ(GetItemSize(list, bx, -1), 28);  // 24 + 2 x depth 2
    int16_t heritage[3];
    // The heritage is stored as item 0 of the sub-list: first the depth, then the IDs passed on
    // the way down from the top, here -2 and -1.
    ASSERT_EQ(GetListItem(list, bx + bs, 0, heritage, 6), 0);
    EXPECT_EQ(heritage[0], 2);
    EXPECT_EQ(heritage[1], -2);
    EXPECT_EQ(heritage[2], -1);
    // The heritage follows the header and the single 6-byte BS entry, hence 16 + 6 = 22 from the
    // start of the sub-list.
    EXPECT_EQ(GetListItemPtr(list, bx + bs, 0, 6) - *list, bx + bs + 22);
    EXPECT_EQ(GetListType(list, bx, -1), kListKindBS);
    EXPECT_EQ(ListSanity(list, 0, 1), 0);
}

TEST_F(SparseListLayout, GrowthTwoLevelsDownWidensAncestors)
{
    Make(kListKindBS);
    ASSERT_EQ(SetListItem(list, 0, 1, kData, 4), 0);
    int32_t a = NewListItem(list, 0, kListKindBX, -3);
    int32_t sibling = NewListItem(list, 0, kListKindBS, -1);
    ASSERT_EQ(SetListItem(list, sibling, 5, kData, 8), 0);
    a = GetItemOffset(list, 0, -3);   // the sibling's table entry moved every item
    ASSERT_NE(NewListItem(list, a, kListKindBS, -1), 0);
    a = GetItemOffset(list, 0, -3);
    ASSERT_EQ(SetListItem(list, a, 2, kData, 6), 0);
    int32_t b = GetItemOffset(list, a, -1);
    // This position remains usable for the next three stores, because they grow item 9 inside that
    // sub-list and do not move its start.
    int32_t pos = a + b;
    ASSERT_EQ(SetListItem(list, pos, 9, kData, 16), 0);
    ASSERT_EQ(SetListItem(list, pos, 9, kData, 16 + 0), 0);
    std::vector<uint8_t> big(300, 0x5A);
    // Going from 16 to 300 bytes has to widen the innermost list, the list around it and the top
    // list, and to shift what lies behind. The reads below confirm that items outside the grown
    // one kept their bytes.
    ASSERT_EQ(SetListItem(list, pos, 9, big.data(), 300), 0);
    EXPECT_EQ(ListSanity(list, 0, 1), 0);
    uint8_t buf[16];
    sibling = GetItemOffset(list, 0, -1);
    ASSERT_EQ(GetListItem(list, sibling, 5, buf, 8), 0);
    EXPECT_EQ(0, std::memcmp(buf, kData, 8));
    a = GetItemOffset(list, 0, -3);
    ASSERT_EQ(GetListItem(list, a, 2, buf, 6), 0);
    EXPECT_EQ(0, std::memcmp(buf, kData, 6));
    ASSERT_EQ(GetListItem(list, 0, 1, buf, 4), 0);
    EXPECT_EQ(0, std::memcmp(buf, kData, 4));
    pos = a + GetItemOffset(list, a, -1);
    EXPECT_EQ(GetItemSize(list, pos, 9), 300);
    // A sub-list is an item of its parent, so the size the parent's table gives must equal the
    // size in the sub-list's own header. Items are only 2-byte aligned, hence the unaligned load
    // of a 4-byte field.
    EXPECT_EQ(GetItemSize(list, a, -1), LoadUnaligned<int32_t>(&reinterpret_cast<ListHeaderRec*>(*list + pos)->size));
}

TEST_F(SparseListLayout, SpareBytesThatJustSufficeAreUsedBeforeGrowing)
{
    // Reads through the handle on each call, so the value is current even after the block has
    // moved.
    auto topSpare = [&] { return reinterpret_cast<ListHeaderRec*>(*list)->spare; };
    Make(kListKindBS);
    ASSERT_EQ(SetListItem(list, 0, 1, kData, 8), 0);
    ASSERT_NE(NewListItem(list, 0, kListKindBS, -1), 0);
    ASSERT_EQ(SetListItem(list, GetItemOffset(list, 0, -1), 5, kData, 2), 0);
    ASSERT_EQ(SetListItem(list, 0, 1, kData, 4), 0);   // the top list now has 4 spare bytes
    ASSERT_EQ(topSpare(), 4);
    const Size size = GetHandleSize(list);

    // A sub-list item grown by exactly the parent's spare bytes takes them; the handle keeps its size.
    ASSERT_EQ(SetListItem(list, GetItemOffset(list, 0, -1), 5, kData, 6), 0);
    EXPECT_EQ(GetHandleSize(list), size);
    EXPECT_EQ(topSpare(), 0);
    EXPECT_EQ(ListSanity(list, 0, 1), 0);
}

// A change of two size changes (an item and its table entry) grows the list by what the two would grow it
// one after the other, each rounded up to the blocking from the spare bytes left: the stored size and spare
// bytes are those, whichever step finds the spare short.
TEST_F(SparseListLayout, AnItemAndItsTableEntryGrowTheListAsTwoGrowthsInTurn)
{
    constexpr int32_t kBlocking = 16;
    // A model of the size bookkeeping alone. It starts as an empty list, a 16-byte header with no
    // spare bytes.
    struct Expected {
        int32_t size = 16, spare = 0;
        void Step(int32_t amount)
        {
            if (spare < amount) {
                // Rounds the shortfall up to whole blocks. With 4 spare bytes and 10 wanted, 6 are
                // missing, so grow is (6 + 15) / 16 x 16 = 16; the size rises by 16 and 4 + 16 -
                // 10 = 10 bytes stay spare.
                const int32_t grow = (amount - spare + kBlocking - 1) / kBlocking * kBlocking;
                size += grow;
                spare += grow;
            }
            spare -= amount;
        }
    };
    struct Change {
        int16_t id;
        int32_t length;
        bool insert;   // InsertListItem before an existing BX item
    };
    struct Case {
        const char* what;
        int16_t kind;
        std::vector<Change> changes;
    };
    // Lengths are even because Step does no rounding to even, while the list does. For BX, IDs
    // that are not inserted must lie outside the range already covered, since the slot count below
    // is worked out from its two ends.
    const Case cases[] = {
        {"BS items after and before the last", kListKindBS,
         {{3, 6, false}, {7, 10, false}, {9, 12, false}, {1, 16, false}, {12, 30, false}, {13, 2, false},
          {5, 14, false}, {20, 24, false}}},
        {"BX items past the end and before the first", kListKindBX,
         {{5, 6, false}, {9, 10, false}, {10, 12, false}, {2, 16, false}, {16, 30, false}, {17, 2, false},
          {1, 14, false}}},
        {"BX items inserted before others", kListKindBX,
         {{2, 6, false}, {3, 10, false}, {2, 12, true}, {2, 16, true}, {4, 30, true}, {2, 2, true},
          {3, 14, true}}},
    };
    const std::vector<uint8_t> bytes(32, 0x5A);   // as long as the longest item
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.kind);
        // Must come before the first store, so that the first growth is already rounded to 16 as
        // the model assumes.
        ASSERT_EQ(SetListBlockingFactor(list, 0, kBlocking), kBlocking);
        Expected want;
        int32_t items = 0;
        int16_t first = 0, last = 0;
        for (const Change& change : c.changes) {
            SCOPED_TRACE(change.id);
            if (change.insert) {
                ASSERT_EQ(InsertListItem(list, 0, change.id, bytes.data(), change.length), 0);
                // An insertion adds the item and one 4-byte slot, and the IDs from there on move
                // up by one, so the last ID rises while the first stays.
                want.Step(change.length);
                want.Step(4);
                ++last;
            } else {
                ASSERT_EQ(SetListItem(list, 0, change.id, bytes.data(), change.length), 0);
                if (items == 0) {
                    // The first item and its entry count as one step. In the first case 6 + 6 = 12
                    // bytes on an empty list grow it by 16, to size 32 with 4 spare.
                    want.Step(change.length + (c.kind == kListKindBS ? 6 : 4));
                    first = last = change.id;
                } else if (c.kind == kListKindBS) {
                    want.Step(change.length);
                    want.Step(6);
                } else {
                    // The BX table opens its new slots first, then the item.
                    const int32_t slots = change.id < first ? first - change.id : change.id - last;
                    want.Step(4 * slots);
                    want.Step(change.length);
                    first = std::min(first, change.id);
                    last = std::max(last, change.id);
                }
            }
            ++items;
            const auto* h = reinterpret_cast<const ListHeaderRec*>(*list);
            EXPECT_EQ(h->size, want.size);
            EXPECT_EQ(h->spare, want.spare);
            // The handle is as long as the stored size, which counts the spare bytes as well.
            EXPECT_EQ(GetHandleSize(list), want.size);
            EXPECT_EQ(ListSanity(list, 0, 1), 0);
        }
        DeleteHandle(list);
    }
    // The loop deleted its last list, and TearDown would otherwise delete that handle a second
    // time.
    list = NewListHandle(kListKindBS);   // for the fixture's TearDown
}

TEST_F(SparseListLayout, DepthAndIDRules)
{
    Make(kListKindBS);
    int32_t pos = 0;
    for (int depth = 1; depth <= kListMaxDepth; ++depth) {
        int32_t off = NewListItem(list, pos, kListKindBS, -1);
        ASSERT_NE(off, 0) << depth;
        // Each offset is relative to the enclosing list, so adding them up gives the position of
        // the innermost one.
        pos += off;
    }
    EXPECT_EQ(NewListItem(list, pos, kListKindBS, -1), 0);
    EXPECT_EQ(ListError, kListTooDeep);
    // Sub-lists take negative IDs and plain items do not: a positive ID is refused here, and
    // negative ones are refused by the two item calls that follow.
    EXPECT_EQ(NewListItem(list, 0, kListKindBS, 4), 0);
    EXPECT_EQ(ListError, kListBadID);
    EXPECT_EQ(SetListItem(list, 0, -4, kData, 2), kListBadID);
    EXPECT_EQ(SetItemSize(list, 0, -1, 2), kListBadID);
    EXPECT_EQ(SetListItem(list, 0, 4, kData, 0), kListBadSize);
    // The first sub-list made above already holds ID -1, so a new item cannot be made there.
    EXPECT_EQ(NewItemOffset(list, 0, -1, 2), 0);
    EXPECT_EQ(ListError, kListItemExists);
    EXPECT_EQ(SetListItem(list, pos, 3, kData, 2), 0);   // items at depth 5 still grow every ancestor
    EXPECT_EQ(ListSanity(list, 0, 1), 0);
    EXPECT_EQ(DeleteListItem(list, 0, 1), kListNotForBS);
    EXPECT_EQ(InsertListItem(list, 0, 1, kData, 2), kListNotForBS);
    Handle bx = NewListHandle(kListKindBX);
    int16_t id = 0;
    EXPECT_EQ(GetNthOffset(bx, 0, 1, &id), 0);
    EXPECT_EQ(ListError, kListNotForBX);
    EXPECT_EQ(SquashTerminalIDs(bx, 0), kListNotForBX);
    // ID 0 is refused as an ID, whereas 3 is a valid one that merely has no item, so the two calls
    // give different codes.
    EXPECT_EQ(DeleteListItem(bx, 0, 0), kListBadID);
    EXPECT_EQ(DeleteListItem(bx, 0, 3), kListNoItem);
    DeleteHandle(bx);
}

TEST_F(SparseListLayout, ReachingTheSizeLimitFailsUnchanged)
{
    list = NewHandle(kListMaxUsed - 16);
    ASSERT_TRUE(list);
    // A header made by hand claims the whole block as used with nothing spare, which leaves 16
    // bytes below the limit. The store needs 14 for the item and 4 for its slot, 18 in all, so it
    // must fail.
    ListHeaderRec h = {kListMaxUsed - 16, kListKindBX, 0, 2, 0, 0, 0};
    std::memcpy(*list, &h, sizeof h);
    EXPECT_EQ(SetListItem(list, 0, 1, kData, 14), kListTooBig);
    EXPECT_EQ(GetHandleSize(list), kListMaxUsed - 16);
    // The header must match byte for byte: a refused store may not leave a slot added or a field
    // changed.
    EXPECT_EQ(0, std::memcmp(*list, &h, sizeof h));
}

TEST_F(SparseListLayout, LockedListRefusesSizeChanges)
{
    Make(kListKindBX);
    ASSERT_EQ(SetListItem(list, 0, 1, kData, 2), 0);
    // Sets the lock directly in the header. From then on a store of equal length still goes
    // through, as it only overwrites bytes, while adding or clearing an item is refused.
    reinterpret_cast<ListHeaderRec*>(*list)->flags = 1;
    EXPECT_EQ(SetListItem(list, 0, 2, kData, 2), kListLocked);
    EXPECT_EQ(SetListItem(list, 0, 1, kData, 2), 0);   // same size: no size change
    EXPECT_EQ(ClearListItem(list, 0, 1), kListLocked);
}

// Items appended in one call are the bytes of the same items stored one by one: at the top and in a
// sub-list with an item after it, into a list with items below them or into an empty one. IDs that do not
// ascend above every stored one (a replacement, one between, a BX list) are stored one by one, and a bad
// ID or size among them stores nothing.
TEST_F(SparseListLayout, AppendedItemsAreTheBytesOfTheItemsStoredOneByOne)
{
    struct Case {
        const char* what;
        int16_t kind;
        bool nested;
        bool empty;
        std::vector<int16_t> ids;
    };
    const Case cases[] = {
        {"top list", kListKindBS, false, false, {4, 9, 10, 200}},
        {"empty top list", kListKindBS, false, true, {0, 9, 10, 200}},
        {"sub-list", kListKindBS, true, false, {4, 9, 10, 200}},
        {"a replacement", kListKindBS, false, false, {3, 9, 10, 200}},
        {"one between", kListKindBS, false, false, {4, 9, 2, 200}},
        {"BX list", kListKindBX, false, false, {4, 9, 10, 200}},
        {"empty BX list", kListKindBX, false, true, {2, 9, 10, 200}},
        {"BX sub-list", kListKindBX, true, false, {4, 9, 10, 200}},
        {"a BX replacement", kListKindBX, false, false, {3, 9, 10, 200}},
        {"one between in a BX list", kListKindBX, false, false, {4, 9, 2, 200}},
    };
    const int32_t lengths[] = {3, 6, 1, 16};   // odd ones take a zero pad byte
    std::vector<uint8_t> data;
    // The items lie end to end without padding, so they start at 0, 3, 9 and 10. Pad bytes are
    // added by the list and are not part of the input.
    for (int32_t length : lengths)
        data.insert(data.end(), kData, kData + length);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored items to append after: 1 and 3 of their own list (with item 7 after it when nested).
        auto prepare = [&](Handle h) {
            int32_t position = 0;
            if (c.nested) {
                // EXPECT is used because ASSERT returns without a value on failure, which does not
                // compile in a lambda that returns a position. Item 7 is placed first so that the
                // sub-list has neighbouring data to move when it grows.
                EXPECT_EQ(SetListItem(h, 0, 7, kData + 8, 4), 0);
                position = NewListItem(h, 0, c.kind, -1);
            }
            if (!c.empty) {
                EXPECT_EQ(SetListItem(h, position, 1, kData, 2), 0);
                EXPECT_EQ(SetListItem(h, position, 3, kData + 2, 5), 0);
            }
            return position;
        };
        Handle oneByOne = NewListHandle(c.kind);
        const int32_t position = prepare(oneByOne);
        // The running offset moves on by the length just stored, and the index is raised in the
        // same expression, after its old value has been used.
        for (size_t k = 0, at = 0; k < c.ids.size(); at += size_t(lengths[k++]))
            ASSERT_EQ(SetListItem(oneByOne, position, c.ids[k], data.data() + at, lengths[k]), 0);
        Handle together = NewListHandle(c.kind);
        // Both lists need the same starting layout, or the byte comparison below would say nothing
        // about appending.
        ASSERT_EQ(prepare(together), position);
        ASSERT_EQ(AppendListItems(together, position, int32_t(c.ids.size()), c.ids.data(), lengths, data.data()),
                  noErr);
        EXPECT_EQ(Bytes(together), Bytes(oneByOne));
        EXPECT_EQ(ListSanity(together, 0, 1), 0);
        DeleteHandle(oneByOne);
        DeleteHandle(together);
    }

    Make(kListKindBS);
    ASSERT_EQ(SetListItem(list, 0, 1, kData, 2), 0);
    const std::vector<uint8_t> before = Bytes(list);
    // The valid ID comes first and the bad one second, so a call that stored items as it checked
    // them would leave item 4 behind. The sizes 3 and 0 below work the same way.
    const int16_t negative[] = {4, -2};
    EXPECT_EQ(AppendListItems(list, 0, 2, negative, lengths, data.data()), kListBadID);
    const int32_t empty[] = {3, 0};
    const int16_t ids[] = {4, 5};
    EXPECT_EQ(AppendListItems(list, 0, 2, ids, empty, data.data()), kListBadSize);
    EXPECT_EQ(ListError, kListBadSize);
    EXPECT_EQ(AppendListItems(list, 0, 0, ids, lengths, data.data()), noErr);
    EXPECT_EQ(Bytes(list), before) << "nothing stored";
    reinterpret_cast<ListHeaderRec*>(*list)->flags = 1;
    // Taken after the flag is set, because the flag is itself one of the bytes compared.
    const std::vector<uint8_t> locked = Bytes(list);
    EXPECT_EQ(AppendListItems(list, 0, 2, ids, lengths, data.data()), kListLocked);
    EXPECT_EQ(Bytes(list), locked) << "a locked list stays as it was";
}

using SparseListWalk = ListFixture;

TEST_F(SparseListWalk, NextOffsetSkipsHeritageAndVisitsSubListsFirst)
{
    Make(kListKindBS);
    int32_t sub = NewListItem(list, 0, kListKindBX, -5);
    ASSERT_NE(NewListItem(list, 0, kListKindBS, -2), 0);
    ASSERT_EQ(SetListItem(list, 0, 4, kData, 2), 0);
    // Both additions to the top list enlarged its table and may have moved the sub-list, so its
    // offset is looked up again.
    sub = GetItemOffset(list, 0, -5);
    ASSERT_EQ(SetListItem(list, sub, 3, kData, 2), 0);
    int16_t id = 0;
    EXPECT_NE(GetNextOffset(list, sub, &id), 0);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(GetNextOffset(list, sub, &id), 0);
    std::vector<int16_t> seen;
    // The walk goes to the next ID above the one passed in, so it has to start below the lowest
    // possible sub-list ID. Starting at 0 would miss -5 and -2.
    id = -32768;
    while (GetNextOffset(list, 0, &id) != 0)
        seen.push_back(id);
    EXPECT_EQ(seen, (std::vector<int16_t>{-5, -2, 4}));
    id = -32768;
    ASSERT_NE(GetNextOffset(list, sub, &id), 0);
    EXPECT_EQ(id, 3);   // the heritage record (ID 0) is stepped over
    EXPECT_EQ(GetNextOffset(nullptr, 0, &id), 0);
}

TEST_F(SparseListWalk, EmptyBXWithFirstIDSevenYieldsNothing)
{
    Make(kListKindBX);
    // With no slots, a first ID of 7 must not be taken for a stored item: the walk and the last-ID
    // call both give 0.
    reinterpret_cast<ListHeaderRec*>(*list)->firstID = 7;
    int16_t id = 0;
    EXPECT_EQ(GetNextOffset(list, 0, &id), 0);
    EXPECT_EQ(GetLastID(list, 0), 0);
}

TEST_F(SparseListWalk, SquashSparseListMapsOldIDs)
{
    Make(kListKindBS);
    for (int16_t id : {3, 7, 9})
        ASSERT_EQ(SetListItem(list, 0, id, kData, 2), 0);
    THandle<int16_t> map = SquashSparseList(list, 0);
    ASSERT_TRUE(map);
    // The map has one 2-byte entry for each old ID from 1 to the highest, so 9 entries make 18
    // bytes. Old ID n is found at index n - 1: index 6 holds 2, so 7 became 2, and a 0 marks an ID
    // that had no item.
    ASSERT_EQ(GetHandleSize(map), 18);
    std::vector<int16_t> got(*map, *map + 9);
    EXPECT_EQ(got, (std::vector<int16_t>{0, 0, 1, 0, 0, 0, 2, 0, 3}));
    EXPECT_EQ(GetLastID(list, 0), 3);
    for (int16_t id : {1, 2, 3})
        EXPECT_NE(GetItemOffset(list, 0, id), 0);
    EXPECT_EQ(ListSanity(list, 0, 1), 0);
    DeleteHandle(map);

    Handle bx = NewListHandle(kListKindBX);
    ASSERT_EQ(SetListItem(bx, 0, 3, kData, 2), 0);
    std::vector<uint8_t> before = Bytes(bx);
    // A BX list is refused with a null map, and its bytes must stay as they were.
    EXPECT_FALSE(SquashSparseList(bx, 0));
    EXPECT_EQ(Bytes(bx), before);
    DeleteHandle(bx);
}

TEST_F(SparseListWalk, NthOffsetCountsPositiveEntries)
{
    Make(kListKindBS);
    ASSERT_NE(NewListItem(list, 0, kListKindBS, -1), 0);
    for (int16_t id : {4, 8, 12})
        ASSERT_EQ(SetListItem(list, 0, id, kData, 2), 0);
    int16_t id = 0;
    // The sub-list at -1 is not counted, so entry 2 is ID 8. Asking for a fourth among three gives
    // 0.
    EXPECT_EQ(GetNthOffset(list, 0, 2, &id), GetItemOffset(list, 0, 8));
    EXPECT_EQ(id, 8);
    EXPECT_EQ(GetNthOffset(list, 0, 4, &id), 0);
    EXPECT_EQ(GetNthOffset(list, 0, 0, &id), 0);   // n = 0: the highest ID, result 0
    EXPECT_EQ(id, 12);
}

// Key minus item: negative when the key sorts before the item, zero on a match. BSearchList hands
// the key through as the user pointer.
int16_t CompareByte(void* user, const void* item)
{
    return int16_t(*static_cast<uint8_t*>(user) - *static_cast<const uint8_t*>(item));
}

TEST_F(SparseListWalk, BSearchAndRenumberingOfBXLists)
{
    Make(kListKindBX);
    for (int16_t id = 1; id <= 5; ++id) {
        uint8_t v[2] = {uint8_t(id * 10), 0};
        ASSERT_EQ(SetListItem(list, 0, id, v, 2), 0);
    }
    uint8_t key = 45;
    // A miss returns the negated ID at which the key would belong. Among 10, 20, 30, 40 and 50,
    // the key 45 belongs at 5, giving -5, and 99 belongs past the end, giving -6.
    EXPECT_EQ(BSearchList(list, 0, CompareByte, &key), -5);
    key = 30;
    EXPECT_EQ(BSearchList(list, 0, CompareByte, &key), 3);
    key = 99;
    EXPECT_EQ(BSearchList(list, 0, CompareByte, &key), -6);

    // Deleting closes the gap, so 40 and 50 move from IDs 4 and 5 to 3 and 4. The insertion below
    // reverses this: 25 takes ID 3 and 40 goes back to 4.
    ASSERT_EQ(DeleteListItem(list, 0, 3), 0);
    EXPECT_EQ(GetLastID(list, 0), 4);
    uint8_t v[2];
    ASSERT_EQ(GetListItem(list, 0, 3, v, 2), 0);
    EXPECT_EQ(v[0], 40);
    ASSERT_EQ(GetListItem(list, 0, 4, v, 2), 0);
    EXPECT_EQ(v[0], 50);
    uint8_t n[2] = {25, 0};
    ASSERT_EQ(InsertListItem(list, 0, 3, n, 2), 0);
    ASSERT_EQ(GetListItem(list, 0, 3, v, 2), 0);
    EXPECT_EQ(v[0], 25);
    ASSERT_EQ(GetListItem(list, 0, 4, v, 2), 0);
    EXPECT_EQ(v[0], 40);
    EXPECT_EQ(GetLastID(list, 0), 5);
    EXPECT_EQ(ListSanity(list, 0, 1), 0);
}

TEST_F(SparseListWalk, CopiedSubListGrowsAsAListOfItsOwn)
{
    Make(kListKindBS);
    int32_t sub = NewListItem(list, 0, kListKindBS, -1);
    ASSERT_EQ(SetListItem(list, sub, 2, kData, 4), 0);
    Handle copy = GetListItemHandle(list, 0, -1);
    ASSERT_TRUE(copy);
    ASSERT_EQ(SetListItem(copy, 0, 3, kData, 16), 0);   // holds ID 0, yet grows its own handle
    EXPECT_EQ(ListSanity(copy, 0, 1), 0);
    EXPECT_EQ(GetItemSize(copy, 0, 3), 16);
    // A whole sub-list can be stored under a negative ID this way, although SetListItem refuses
    // such IDs.
    ASSERT_EQ(SetListItemHandle(list, 0, -4, copy), 0);
    EXPECT_EQ(ListSanity(list, 0, 1), 0);
    int32_t stored = GetItemOffset(list, 0, -4);
    ASSERT_EQ(SetListItem(list, stored, 5, kData, 8), 0);   // heritage says -1, it sits at -4: still sound
    EXPECT_EQ(ListSanity(list, 0, 1), 0);
    // The growth of the copy and of the one stored at -4 must not reach the original, whose item 2
    // still has 4 bytes.
    EXPECT_EQ(GetItemSize(list, GetItemOffset(list, 0, -1), 2), 4);
    DeleteHandle(copy);
}

TEST_F(SparseListWalk, InvalidHandlesAndCompaction)
{
    EXPECT_EQ(GetItemOffset(Handle::FromId(12345), 0, 1), 0);
    EXPECT_EQ(ListError, kListBadHandle);
    // A null handle is reported as a missing item, unlike the unknown handle above, which is
    // reported as a bad one.
    EXPECT_EQ(SetListItem(nullptr, 0, 1, kData, 2), kListNoItem);
    Make(kListKindBX);
    ASSERT_EQ(SetListItem(list, 0, 1, kData, 10), 0);
    ASSERT_EQ(SetListItem(list, 0, 1, kData, 2), 0);
    EXPECT_EQ(CompactList(list, 0, 0), 0);
    // Shrinking the item from 10 to 2 bytes left 8 spare. With 0 as the last argument nothing is
    // given back; with 1 the 8 bytes go, leaving 16 + 4 + 2 = 22.
    EXPECT_EQ(CompactList(list, 0, 1), 8);
    EXPECT_EQ(GetHandleSize(list), 22);
    EXPECT_EQ(ListSanity(list, 0, 1), 0);
    // The call returns the factor now in force: 7 is rounded up to the even 8, and 0 becomes the
    // smallest, 2.
    EXPECT_EQ(SetListBlockingFactor(list, 0, 7), 8);
    EXPECT_EQ(SetListBlockingFactor(list, 0, 0), 2);
}

TEST_F(SparseListLayout, ADamagedListNeverReadsOrWritesOutsideItsBlockOrTheBuffer)
{
    // Two BS items whose offsets are out of order (the second before the first) give the first a negative
    // size; one whose end is past the block claims bytes the block does not hold. A read gives what lies
    // in the block, zero-fills the rest of the buffer and writes nothing before it.
    Make(kListKindBS);
    ASSERT_EQ(SetListItem(list, 0, 3, kData, 6), 0);
    ASSERT_EQ(SetListItem(list, 0, 7, kData + 8, 2), 0);
    struct Case {
        int32_t secondOffset;   // the second entry's offset, which ends the first item
        int32_t copied;         // bytes from the first item's start that are read
    } const cases[] = {
        {20, 0},      // the second item before the first: a negative size
        {34, 6},      // intact
        {4000, 8},    // the first item's end past the block: the read stops at the block's end (36 bytes)
    };
    for (const Case& c : cases) {
        // Overwrites the second entry's offset in place: past the 16-byte header, the first 6-byte
        // entry and the second entry's 2-byte ID, at byte 24. The first item still starts at 28,
        // so offset 20 makes its size -8.
        std::memcpy(*list + 16 + 6 + 2, &c.secondOffset, 4);
        // Three guard bytes on either side of the 16 that are read, so a write outside the buffer
        // shows up.
        uint8_t buffer[3 + 16 + 3];
        std::memset(buffer, 0xEE, sizeof buffer);
        ASSERT_EQ(GetListItem(list, 0, 3, buffer + 3, 16), noErr) << c.secondOffset;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(buffer[k], 0xEE) << "before the buffer, " << c.secondOffset;
            EXPECT_EQ(buffer[3 + 16 + k], 0xEE) << "after it, " << c.secondOffset;
        }
        for (int k = 0; k < 16; ++k) {
            // With offset 4000 the read runs from 28 to the block's end at 36. Bytes 6 and 7 then
            // come from the second item, which holds kData[8] and kData[9], and the remaining ones
            // must be zero.
            const int expected = k < c.copied ? (k < 6 ? kData[k] : kData[8 + k - 6]) : 0;
            EXPECT_EQ(buffer[3 + k], expected) << c.secondOffset << " byte " << k;
        }
    }
    // Puts the intact offset back before TearDown runs.
    const int32_t second = 34;
    std::memcpy(*list + 16 + 6 + 2, &second, 4);
}

}  // namespace
