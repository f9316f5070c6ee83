// ListClassTest.cpp - stored keyed lists between memory and file layouts: offsets and padding, spare
// bytes, index lists, heritage records, damaged lists, the link-list walk, list and record handles as
// linked blocks, and every list the core builds surviving memory -> common file -> memory unchanged.
#include "core/SparseList.h"
#include "fileio/lists/ListClass.h"
#include "fileio/records/AttributeRecords.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/streams/MemoryStreams.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

// One call of the adapter as the walk made it. Comparing whole lists of calls checks the order of
// the items as well as their ids, levels and sizes.
struct Call {
    int16_t id, currentId, level;
    int32_t size;
    bool operator==(const Call& o) const
    {
        return std::tie(id, currentId, level, size) == std::tie(o.id, o.currentId, o.level, o.size);
    }
};
// The calls pile up over every walk made with RawAdapter, so a test that looks at them has to
// clear the list just before its walk.
std::vector<Call> gCalls;

// Items as opaque bytes: what the walk hands over is copied as it is, and every call is recorded.
class RawAdapter : public ListAdapter {
public:
    const char* GetName() const override { return "RawAdapter"; }
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId, int16_t level,
                   TranslationData&) override
    {
        gCalls.push_back({id, currentId, level, size});
        list_detail::CopyRaw(in, out, size);
    }
};

// Copies all but the last byte of each item: an adapter that does not consume its item.
class ShortAdapter : public RawAdapter {
public:
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t, int16_t, int16_t, TranslationData&) override
    {
        // An item of size 0 copies nothing, as size - 1 would be a negative count. No call is
        // recorded here.
        list_detail::CopyRaw(in, out, size > 0 ? size - 1 : 0);
    }
};

class LinkRawAdapter : public RawAdapter {
public:
    // ListClass is given its walk by this constant. The link walk can read a list in the other
    // byte order and insists that each item is used up exactly.
    static constexpr bool kLinkListWalk = true;
};
class LinkShortAdapter : public ShortAdapter {
public:
    static constexpr bool kLinkListWalk = true;
};

TranslationParams In(const TranslationParams& p)
{
    // Keeps the byte order, float format and alignment and changes just the usage, so one set of
    // constants describes a layout for both reading and writing.
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

const TranslationParams kMem = fileio_test::MemParams();
const VPRInfo kMemVPR = fileio_test::MemVPR();
const TranslationParams kCommon = fileio_test::CommonParams(kStreamUsageOutput);
const VPRInfo kCommonVPR = fileio_test::CommonVPR();

Handle ToHandle(const Bytes& b)
{
    Handle h = QVIONewHandle(static_cast<int32_t>(b.size()));
    if (!b.empty())
        std::memcpy(*h, b.data(), b.size());
    return h;
}

// Translates the list in source (a stream of inParams) to a stream of outParams; the source must be
// consumed to its end.
template <typename A = RawAdapter>
Bytes Translate(const Bytes& source, const TranslationParams& inParams, const VPRInfo& inVPR,
                const TranslationParams& outParams, const VPRInfo& outVPR)
{
    // The stream gets a handle of its own, so source stays intact for the comparisons made after
    // the walk.
    QVHandleStream in(ToHandle(source), In(inParams), inVPR);
    QVHandleStream out(outParams, outVPR);
    TranslationData td;
    ListClass<A>().Translate(in, out, td);
    // Spare bytes at the end of the list count as part of it, so the marker must stand behind them
    // too.
    EXPECT_EQ(in.GetMarker(), static_cast<int32_t>(source.size())) << "the list was not consumed whole";
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

// These two are the halves of the round trip. Applying both should give back the same bytes for a
// compacted list without sub-list growth space.
Bytes MemToCommon(const Bytes& m) { return Translate(m, kMem, kMemVPR, kCommon, kCommonVPR); }
Bytes CommonToMem(const Bytes& c) { return Translate(c, kCommon, kCommonVPR, kMem, kMemVPR); }

// Returns 0 when the walk ends without an error. Other exceptions than LException are let through,
// so they fail the test instead of looking like a code.
int32_t TranslateError(const Bytes& source, const TranslationParams& params = kCommon,
                       const VPRInfo& vpr = kCommonVPR)
{
    try {
        Translate(source, params, vpr, kMem, kMemVPR);
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

// The copy avoids an unaligned read: in the memory form the first entry's offset lies at 18, which
// is no multiple of 4.
int32_t Get32(const Bytes& b, size_t at)
{
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
int16_t Get16(const Bytes& b, size_t at)
{
    int16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// Little-endian byte builder of hand-made stored lists.
struct Builder {
    Bytes b;
    Builder& I8(int v) { b.push_back(static_cast<uint8_t>(v)); return *this; }
    // The low byte goes first and negative values keep their two's complement bits, so -1 becomes
    // FF FF and can serve as a sub-list id.
    Builder& I16(int v) { I8(v & 0xFF); return I8((v >> 8) & 0xFF); }
    Builder& I32(int64_t v) { I16(static_cast<int>(v & 0xFFFF)); return I16(static_cast<int>((v >> 16) & 0xFFFF)); }
    Builder& Fill(size_t n, uint8_t v) { b.insert(b.end(), n, v); return *this; }
    // The head is 16 bytes: the end offset at 0, the type at 4, the count at 8, the first id at 10
    // and the number of spare bytes at 12.
    Builder& Head(int32_t end, int type, int count, int first, int32_t empty)
    {
        return I32(end).I8(type).I8(0).I16(2).I16(count).I16(first).I32(empty);
    }
    // An entry here is 8 bytes, with two filler bytes between the id and the offset. The filler
    // has to be the value the writer uses, because whole lists are compared with it. In memory an
    // entry is 6 bytes, without filler.
    Builder& Entry8(int id, int32_t offset) { return I16(id).I16(0xFBFB).I32(offset); }   // packing 8
};

// A memory-form list built through the core, its spare bytes released.
Bytes CoreBytes(Handle list)
{
    CompactList(list, 0, 1);
    Bytes b = fileio_test::HandleBytes(list);
    // The list is disposed of here, so callers hand it over and go on with the bytes.
    DisposeHandle(list);
    return b;
}

Handle CoreList(int16_t kind, const std::vector<std::pair<int16_t, int32_t>>& items)
{
    Handle list = NewListHandle(kind);
    for (auto [id, size] : items) {
        // The content depends on the id, so item 4 is a run of 'e' and item 5 a run of 'f'. Items
        // that changed places would be noticed.
        const std::string data(static_cast<size_t>(size), static_cast<char>('a' + id));
        EXPECT_EQ(SetListItem(list, 0, id, data.data(), size), 0);
    }
    return list;
}

// Same kinds, ids and item bytes at every level (spare bytes aside).
void ExpectSameContents(Handle a, int32_t posA, Handle b, int32_t posB)
{
    // The type is the byte at offset 4 of a list's head. Offsets are left out of the comparison,
    // since spare bytes may move the items.
    ASSERT_EQ((*a)[posA + 4], (*b)[posB + 4]) << "list kind";
    // The search goes on from the id given, so it starts at the lowest 16-bit value to reach
    // sub-lists, whose ids are negative, before the items.
    int16_t idA = -32768, idB = -32768;
    for (;;) {
        const int32_t offA = GetNextOffset(a, posA, &idA);
        const int32_t offB = GetNextOffset(b, posB, &idB);
        // An offset of 0 marks the end, and both lists have to reach it in the same step.
        // Otherwise one holds more items than the other.
        ASSERT_EQ(offA != 0, offB != 0);
        if (offA == 0)
            return;
        ASSERT_EQ(idA, idB);
        if (idA < 0) {
            // The offset of a sub-list counts from the list that holds it, so the position of that
            // list is added to get a place in the handle.
            ExpectSameContents(a, posA + offA, b, posB + offB);
            continue;
        }
        const int32_t size = GetItemSize(a, posA, idA);
        ASSERT_EQ(GetItemSize(b, posB, idB), size) << "item " << idA;
        EXPECT_EQ(std::memcmp(*a + posA + offA, *b + posB + offB, static_cast<size_t>(size)), 0) << "item " << idA;
    }
}

}  // namespace

TEST(ListClass, TablesAndItemOffsetsFollowEachLayout)
{
    struct Case {
        const char* name;
        int16_t kind;
        std::vector<std::pair<int16_t, int32_t>> items;
        std::vector<int32_t> memOffsets, commonOffsets;
        int32_t memEnd, commonEnd;
    };
    const Case cases[] = {
        {"empty", kListKindBS, {}, {}, {}, 16, 16},
        {"two entries", kListKindBS, {{3, 10}, {7, 4}}, {28, 38}, {32, 42}, 42, 46},
        {"three entries", kListKindBS, {{1, 2}, {2, 2}, {9, 2}}, {34, 36, 38}, {40, 42, 44}, 40, 46},
        {"index list", kListKindBX, {{4, 6}, {5, 2}}, {24, 30}, {24, 30}, 32, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The items begin behind the 16-byte head and the table. Two entries of 6 bytes put the
        // first item at 28 in memory, and two of 8 bytes put it at 32 in the common file. Index
        // lists have slots of 4 bytes in both, so their offsets do not change.
        const Bytes mem = CoreBytes(CoreList(c.kind, c.items));
        ASSERT_EQ(Get32(mem, 0), c.memEnd);
        const Bytes common = MemToCommon(mem);
        ASSERT_EQ(static_cast<int32_t>(common.size()), c.commonEnd);
        EXPECT_EQ(Get32(common, 0), c.commonEnd);
        EXPECT_EQ(Get32(common, 12), 0);
        const size_t entry = c.kind == kListKindBS ? 8 : 4;
        for (size_t i = 0; i < c.commonOffsets.size(); ++i) {
            // In a common file the offset lies 4 bytes into a keyed entry, while an index slot is
            // nothing but the offset. That is also why the id is checked for keyed lists alone.
            const size_t at = 16 + i * entry + (c.kind == kListKindBS ? 4 : 0);
            EXPECT_EQ(Get32(common, at), c.commonOffsets[i]) << "slot " << i;
            if (c.kind == kListKindBS) {
                EXPECT_EQ(Get16(common, 16 + i * entry), c.items[i].first);
            }
        }
        EXPECT_EQ(CommonToMem(common), mem);
    }
}

TEST(ListClass, OddItemsArePaddedAndSpareBytesAreNotCarriedOver)
{
    // Common-file list: items of 5 and 3 bytes at 32 and 37, then 12 spare bytes.
    Builder src;
    // The 12 spare bytes are announced in the head and included in the end offset: 32 + 5 + 3 + 12
    // = 52. The last item therefore measures 52 - 12 - 37 = 3 bytes.
    src.Head(52, kListKindBS, 2, 8, 12).Entry8(4, 32).Entry8(8, 37).Fill(5, 0x11).Fill(3, 0x22).Fill(12, 0xEE);
    gCalls.clear();
    const Bytes out = Translate(src.b, kCommon, kCommonVPR, kCommon, kCommonVPR);
    Builder want;
    // The first item takes 5 bytes and one of padding, which moves the second from 37 to 38. Its
    // own padding ends the list at 42 and is counted as 1 spare byte, so the 3-byte item can still
    // be measured exactly.
    want.Head(42, kListKindBS, 2, 8, 1).Entry8(4, 32).Entry8(8, 38).Fill(5, 0x11).I8(0xBB).Fill(3, 0x22).I8(0xBB);
    EXPECT_EQ(out, want.b);
    EXPECT_EQ(gCalls, (std::vector<Call>{{4, 4, 0, 5}, {8, 8, 0, 3}}));

    // Read back, the padded first item measures 6 bytes.
    gCalls.clear();
    Translate(out, kCommon, kCommonVPR, kMem, kMemVPR);
    ASSERT_EQ(gCalls.size(), 2u);
    // An item reaches up to the offset of the next one, and 38 - 32 is 6. Nothing in the list
    // tells the padding from the data.
    EXPECT_EQ(gCalls[0].size, 6);
}

TEST(ListClass, IndexListsKeepEmptySlotsAndTheirIds)
{
    Handle list = CoreList(kListKindBX, {{4, 2}, {5, 2}, {6, 4}});
    // Clearing an item in the middle leaves a slot with offset 0. The slot has to stay, because
    // the ids of an index list are counted from the first id in the head.
    ASSERT_EQ(ClearListItem(list, 0, 5), 0);
    const Bytes mem = CoreBytes(list);
    gCalls.clear();
    const Bytes common = MemToCommon(mem);
    EXPECT_EQ(Get16(common, 10), 4);
    // Slot 1 stands for id 5, the first id 4 plus 1. If it were closed up, item 6 would be read
    // back as 5.
    EXPECT_EQ(Get32(common, 16 + 4), 0);
    EXPECT_EQ(gCalls, (std::vector<Call>{{4, 4, 0, 2}, {6, 6, 0, 4}}));
    EXPECT_EQ(CommonToMem(common), mem);
}

TEST(ListClass, SubListsGetTheirHeritageFromTheWalkAndTheirPartIdAsCurrentId)
{
    Handle list = NewListHandle(kListKindBS);
    ASSERT_EQ(SetListItem(list, 0, 1, "top!", 4), 0);
    const int32_t outer = NewListItem(list, 0, kListKindBS, -2);
    ASSERT_NE(outer, 0);
    ASSERT_EQ(SetListItem(list, outer, 3, "in", 2), 0);
    const int32_t innerOffset = NewListItem(list, outer, kListKindBX, -5);
    ASSERT_NE(innerOffset, 0);
    // NewListItem answers with an offset within the list it was given, and 0 when it fails. For
    // outer that list starts at 0, so the offset is already a position; for inner the position of
    // outer must be added.
    const int32_t inner = outer + innerOffset;
    ASSERT_EQ(SetListItem(list, inner, 1, "deep", 4), 0);
    // Damage the inner heritage: depth 7, ids 9 and 9.
    const int32_t heritage = inner + GetItemOffset(list, inner, 0);
    const int16_t wrong[3] = {7, 9, 9};
    std::memcpy(*list + heritage, wrong, sizeof wrong);
    const Bytes mem = CoreBytes(list);

    gCalls.clear();
    const Bytes common = MemToCommon(mem);
    // Sub-lists come first in id order; items after a heritage get the top sub-list's id made positive.
    EXPECT_EQ(gCalls, (std::vector<Call>{{1, 2, 2, 4}, {3, 2, 1, 2}, {1, 1, 0, 4}}));
    const Bytes back = CommonToMem(common);
    Bytes want = mem;
    // The walk must write the path it took itself, depth 2 through -2 and -5, whatever the source
    // record said.
    const int16_t right[3] = {2, -2, -5};
    // The offset was worked out before CoreBytes compacted the list. This works because the
    // compaction leaves the inner heritage where it was.
    std::memcpy(want.data() + heritage, right, sizeof right);
    EXPECT_EQ(back, want);
}

TEST(ListClass, DamagedListsAreRefusedBeforeTheyDriveAnything)
{
    struct Case {
        const char* name;
        Bytes bytes;
        int32_t code;
    };
    // Wraps an empty 16-byte list from the inside out. Each round adds a head and one entry, 24
    // bytes, so the sub-list begins at 24 and the end offset is 24 plus its size: 40, 64, 88 and
    // so on.
    auto nested = [](int depth) {
        // depth sub-lists, each the only item of the one above (no heritage needed to reach the limit).
        std::vector<Bytes> lists(1, Builder().Head(16, kListKindBS, 0, 0, 0).b);
        for (int i = 0; i < depth; ++i) {
            const Bytes& inner = lists.back();
            Builder b;
            b.Head(static_cast<int32_t>(24 + inner.size()), kListKindBS, 1, -1, 0).Entry8(-1, 24);
            b.b.insert(b.b.end(), inner.begin(), inner.end());
            lists.push_back(b.b);
        }
        return lists.back();
    };
    // A code of 0 means that the walk ends quietly. An offset that goes backwards, such as 34
    // followed by 32, stops it without an error, while an offset inside the table is refused. Five
    // nested levels pass and a sixth does not. The 8-byte case cannot fill a head, so the error is
    // the stream's own and not that of the list.
    const Case cases[] = {
        {"unknown type", Builder().Head(16, 3, 0, 0, 0).b, kQVErrDamagedList},
        {"end past the data", Builder().Head(400, kListKindBS, 0, 0, 0).b, kQVErrDamagedList},
        {"end inside the head", Builder().Head(8, kListKindBS, 0, 0, 0).Fill(8, 0).b, kQVErrDamagedList},
        {"table past the end", Builder().Head(24, kListKindBS, 60000, 0, 0).Fill(8, 0).b, kQVErrDamagedList},
        {"negative empty bytes", Builder().Head(16, kListKindBS, 0, 0, -4).b, kQVErrDamagedList},
        {"item inside the table", Builder().Head(28, kListKindBS, 1, 1, 0).Entry8(1, 20).Fill(4, 0).b,
         kQVErrDamagedList},
        {"items out of order end the walk",
         Builder().Head(36, kListKindBS, 2, 2, 0).Entry8(1, 34).Entry8(2, 32).Fill(4, 0).b, 0},
        {"five levels", nested(5), 0},
        {"six levels", nested(6), kQVErrDamagedList},
        {"truncated head", Bytes(8, 0x10), kQVErrReadPastEnd},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslateError(c.bytes), c.code) << c.name;
}

TEST(ListClass, SlotsPastTheEndStopTheWalkAndAreWrittenEmpty)
{
    // The second slot points past the end offset: the walk ends there and its slot is not left pointing
    // into the source's layout.
    Builder src;
    // The end offset is 44, so an offset of 900 cannot belong to this list. Item 1 is still
    // translated.
    src.Head(44, kListKindBS, 2, 2, 0).Entry8(1, 32).Entry8(2, 900).Fill(12, 0x33);
    gCalls.clear();
    const Bytes mem = Translate(src.b, kCommon, kCommonVPR, kMem, kMemVPR);
    ASSERT_EQ(gCalls.size(), 1u);
    // The second entry begins at 22 in memory, behind the head and one 6-byte entry, and its
    // offset lies 2 bytes further on.
    EXPECT_EQ(Get32(mem, 16 + 6 + 2), 0);
}

TEST(ListClass, EveryCoreListSurvivesTheCommonFileUnchanged)
{
    int deepest = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        // The seed alone decides the list, so a failure can be repeated from the number in the
        // trace. Taking the remainder keeps the numbers the same across standard libraries, which
        // the library distributions do not promise.
        std::mt19937 rng(seed);
        auto rand = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
        Handle list = NewListHandle(rand(2) ? kListKindBS : kListKindBX);
        std::vector<int32_t> positions{0};
        std::vector<int> depths{0};
        for (int step = 0; step < 120; ++step) {
            const size_t which = static_cast<size_t>(rand(static_cast<int>(positions.size())));
            const int32_t pos = positions[which];
            const int16_t id = static_cast<int16_t>(1 + rand(40));
            // Of ten values, six set an item, two clear one and two try to add a sub-list. The
            // last is skipped at the deepest level allowed.
            const int op = rand(10);
            if (op < 6) {
                std::string data(static_cast<size_t>(1 + rand(30)), '\0');
                for (char& ch : data)
                    ch = static_cast<char>(rand(256));
                SetListItem(list, pos, id, data.data(), static_cast<int32_t>(data.size()));
            } else if (op < 8) {
                ClearListItem(list, pos, id);
            } else if (depths[which] < kListMaxDepth) {
                const int16_t sid = static_cast<int16_t>(-1 - rand(3));
                // A sub-list is added just where the id is still free, since there are no more
                // than three ids to choose from at each level.
                if (GetItemOffset(list, pos, sid) == 0)
                    NewListItem(list, pos, rand(2) ? kListKindBS : kListKindBX, sid);
            }
            // Sub-lists reachable from the top, with their depth, found again after every change.
            positions.assign(1, 0);
            depths.assign(1, 0);
            // The vector grows while it is being walked, so each sub-list found is searched in its
            // turn. An index is used because push_back may move the elements. The positions cannot
            // be kept from the step before, as an edit shifts whatever lies behind it.
            for (size_t k = 0; k < positions.size(); ++k) {
                int16_t sub = -32768;
                // Sub-list ids are negative and come first in id order, so the search can stop at
                // the first ordinary item.
                while (GetNextOffset(list, positions[k], &sub) != 0 && sub < 0) {
                    positions.push_back(positions[k] + GetItemOffset(list, positions[k], sub));
                    depths.push_back(depths[k] + 1);
                }
            }
        }
        ASSERT_EQ(ListSanity(list, 0, 1), 0);
        deepest = std::max(deepest, *std::max_element(depths.begin(), depths.end()));
        const Bytes mem = CoreBytes(list);
        // The first pass drops the spare bytes sub-lists keep for growth; after it the form is fixed.
        const Bytes common = MemToCommon(mem);
        const Bytes back = CommonToMem(common);
        // The bytes of mem and back may differ in spare room, so equality is asked for from here
        // on, once the first pass has settled the form.
        EXPECT_EQ(MemToCommon(back), common);
        EXPECT_EQ(CommonToMem(MemToCommon(back)), back);
        Handle original = ToHandle(mem);
        Handle rebuilt = ToHandle(back);
        EXPECT_EQ(ListSanity(rebuilt, 0, 1), 0);
        // The original is compared by content, which shows that the first pass dropped spare bytes
        // and no items.
        ExpectSameContents(original, 0, rebuilt, 0);
        QVIODisposeHandle(original);
        QVIODisposeHandle(rebuilt);
    }
    // This guards the test itself. If a change to the random steps kept the lists shallow, the
    // checks above would still pass without having tried the deepest nesting.
    EXPECT_EQ(deepest, kListMaxDepth) << "the lists built do not reach the deepest nesting";
}

TEST(ListClass, LinkListsAreWalkedInEitherByteOrderAndExactly)
{
    // A little-endian link list in a stream that says big-endian: its end offset reads as 0x28000000.
    Builder src;
    // The entries are 6 bytes, so the items start at 16 + 12 = 28 and at 34, and the list ends at
    // 40. That is 0x28, which is how the end comes to read as 0x28000000 in the wrong order.
    src.Head(40, kListKindBS, 2, 2, 0).I16(1).I32(28).I16(2).I32(34).Fill(6, 0x44).Fill(6, 0x55);
    const TranslationParams big = fileio_test::OldBigParams(kStreamUsageInput);
    const VPRInfo oldVPR = fileio_test::OldVPR(kPlatformMac);
    QVHandleStream in(ToHandle(src.b), big, oldVPR);
    QVHandleStream out(kMem, kMemVPR);
    TranslationData td;
    gCalls.clear();
    ListClass<LinkRawAdapter>().Translate(in, out, td);
    EXPECT_EQ(gCalls, (std::vector<Call>{{1, 1, 0, 6}, {2, 2, 0, 6}}));
    // The walk has to switch the stream to the other byte order for this list. Left switched, it
    // would misread whatever follows.
    EXPECT_EQ(in.GetEndian(), kEndianBig) << "the source's byte order is restored";
    EXPECT_EQ(fileio_test::HandleBytes(out.DetachDataHandle()), src.b);

    // The link walk takes no empty slot and no item left partly unread.
    Builder empty;
    // Entry 1 has the offset 0, an empty slot. Entry 2 points to the end at 28 and so holds no
    // bytes.
    empty.Head(28, kListKindBS, 2, 2, 0).I16(1).I32(0).I16(2).I32(28);
    EXPECT_EQ(TranslateError(empty.b, kMem, kMemVPR), 0);   // the ordinary walk skips it
    try {
        Translate<LinkRawAdapter>(empty.b, kMem, kMemVPR, kMem, kMemVPR);
        ADD_FAILURE() << "an empty slot was accepted";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kQVErrDamagedList);
    }
    try {
        // The adapter leaves one byte of the first 6-byte item unread. That gets an error of its
        // own, apart from the one for a damaged list.
        Translate<LinkShortAdapter>(src.b, kMem, kMemVPR, kMem, kMemVPR);
        ADD_FAILURE() << "a short item was accepted";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kQVErrWrongItemSize);
    }
}

namespace {

// A record of two linked fields: a list, then a colour list.
struct TwoLinks {
    AdaptedListHandle<RawAdapter> list;
    LinkHandle<AColorListClass> colours;

    void Translate(QVStream& in, QVStream& out, TranslationData& td)
    {
        in >> list >> colours;
        out << list << colours;
        // Both fields are passed on before the first block, and the blocks follow in the order of
        // the fields. Writing and reading use this same method, so the order agrees; changing it
        // would change what is stored.
        list.TranslateHandle(in, out, td, kBlockCalcList);
        colours.TranslateHandle(in, out, td, kBlockColorList);
    }
};

}  // namespace

TEST(ListClass, ListAndRecordHandlesTravelAsLinkedBlocks)
{
    fileio_test::ScratchDir dir;
    const Bytes listBytes = CoreBytes(CoreList(kListKindBS, {{2, 6}, {5, 10}}));
    Builder colourBytes;
    colourBytes.I16(1).I16(1).I16(2).I16(3).I16(4).I16(5).I16(6).I16(7).I16(0);
    TranslationData td;

    // Null handles write only their flags; read back, the probe for an empty block finds the value that
    // follows the record instead and leaves it unread.
    for (const bool set : {true, false}) {
        SCOPED_TRACE(set ? "handles set" : "handles null");
        const std::string path = dir.Path(set ? "set" : "null");
        // The file is created empty first, so that there is something for the stream to open.
        fileio_test::WriteFileBytes(path, {});
        Handle list = set ? ToHandle(listBytes) : Handle();
        Handle colours = set ? ToHandle(colourBytes.b) : Handle();
        QVHandleStream record(kMem, kMemVPR);
        // In memory the record is just the ids of the two handles, 4 bytes each. The data behind
        // them reaches the file through TranslateHandle.
        record << list.Id() << colours.Id();
        {
            QVHandleStream in(record.DetachDataHandle(), In(kMem), kMemVPR);
            QVMTypeFileStream file(FileRef{path}, kCommon, kCommonVPR);
            file.OpenDataFork(2);
            TwoLinks().Translate(in, file, td);
            // A known value behind the blocks shows on reading whether too much or too little was
            // taken.
            file << int32_t{0x7A7A7A7A};   // what follows the record's blocks
            file.CloseDataFork();
        }
        QVMTypeFileStream file(FileRef{path}, In(kCommon), kCommonVPR);
        file.OpenDataFork(1);
        QVHandleStream back(kMem, kMemVPR);
        TwoLinks().Translate(file, back, td);
        int32_t after = 0;
        file >> after;
        EXPECT_EQ(after, 0x7A7A7A7A) << "the blocks were not consumed exactly";
        const Bytes fields = fileio_test::HandleBytes(back.DetachDataHandle());
        ASSERT_EQ(fields.size(), 8u);
        // The record read back again holds ids, and these belong to handles newly made for the
        // blocks.
        const Handle listBack = Handle::FromId(static_cast<uint32_t>(Get32(fields, 0)));
        const Handle coloursBack = Handle::FromId(static_cast<uint32_t>(Get32(fields, 4)));
        EXPECT_EQ(bool(listBack), set);
        EXPECT_EQ(bool(coloursBack), set);
        if (set) {
            EXPECT_EQ(fileio_test::HandleBytes(listBack), listBytes);
            EXPECT_EQ(fileio_test::HandleBytes(coloursBack), colourBytes.b);
            // Translating leaves the source handles to their owner, so the originals are disposed
            // of along with the ones read back.
            for (Handle h : {listBack, coloursBack, list, colours})
                QVIODisposeHandle(h);
        }
        file.CloseDataFork();
    }
}

TEST(ListClass, ALinkedBlockOfAnotherTypeIsDamaged)
{
    fileio_test::ScratchDir dir;
    const std::string path = dir.Path("doc");
    fileio_test::WriteFileBytes(path, {});
    TranslationData td;
    Handle list = ToHandle(CoreBytes(CoreList(kListKindBS, {{2, 6}})));
    {
        QVHandleStream record(kMem, kMemVPR);
        record << list.Id();
        QVHandleStream in(record.DetachDataHandle(), In(kMem), kMemVPR);
        QVMTypeFileStream file(FileRef{path}, kCommon, kCommonVPR);
        file.OpenDataFork(2);
        AdaptedListHandle<RawAdapter> field;
        in >> field;
        file << field;
        // The block is written under the gather-list type. Its content is an ordinary list that
        // would read well, so the type is all that can give it away below.
        field.TranslateHandle(in, file, td, kBlockGatherList);
        file.CloseDataFork();
    }
    // Writing the block did not take the list over, so it is still the test's to dispose of.
    QVIODisposeHandle(list);
    QVMTypeFileStream file(FileRef{path}, In(kCommon), kCommonVPR);
    file.OpenDataFork(1);
    QVHandleStream back(kMem, kMemVPR);
    AdaptedListHandle<RawAdapter> field;
    file >> field;
    // The field is passed on before its block, in the same order as TwoLinks does it.
    back << field;
    try {
        field.TranslateHandle(file, back, td, kBlockCalcList);
        ADD_FAILURE() << "a gather-list block was read as a calculation list";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kQVErrReadingFile);
    }
    file.CloseDataFork();
}
