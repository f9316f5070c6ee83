// LinkListsTest.cpp - the data-link list (alias record, link record, trailing bytes) and the link-location
// list between memory and common files, including a data-link list stored in the other byte order.
#include "ChartRecordsSupport.h"

#include "core/SparseList.h"
#include "fileio/lists/LinkListAdapters.h"

#include <gtest/gtest.h>

using namespace QVIO;
using namespace chart_records_test;

namespace {

// An alias record of the toolbox's form whose paths total pathBytes, padded with 'p'.
Bytes Alias(int32_t absolute, int32_t relative)
{
    Bytes a = {'a', 'l', 'i', 's', 0, 1, static_cast<uint8_t>(absolute >> 8), static_cast<uint8_t>(absolute),
               static_cast<uint8_t>(relative >> 8), static_cast<uint8_t>(relative)};
    a.resize(static_cast<size_t>(10 + absolute + relative), 'p');
    return a;
}

// A link record in memory (544 bytes).
Bytes MemoryLink()
{
    Bytes l(544, 0);
    Put<uint16_t>(l, 0, 3);
    Put<int16_t>(l, 2, 0);
    Put<int16_t>(l, 6, 32767);
    Put<int32_t>(l, 10, 123456789);
    std::memcpy(l.data() + 14, "/home/u/data.xlsx", 18);
    std::memcpy(l.data() + 270, "Sheet 2", 8);
    Put<int32_t>(l, 526, 0x584C5358);   // 'XLSX'
    Put<int16_t>(l, 530, 2);
    std::memcpy(l.data() + 532, "\t", 2);
    return l;
}

Result LinkItem(const Bytes& item, const Kind& from, const Kind& to)
{
    return RunThrough([&](QVStream& in, QVStream& out, TranslationData& td) {
        LinkClassAdapter().Translate(in, out, static_cast<int32_t>(item.size()), 1, 1, 0, td);
    }, item, from, to);
}

}  // namespace

// An alias of 150 bytes and an item of 700: 150 unchanged bytes, the link record in the destination's
// layout, and the 6 trailing bytes unchanged.
TEST(LinkLists, DataLinkItemsKeepTheirAliasAndTrailingBytes)
{
    Bytes item = Alias(100, 40);
    ASSERT_EQ(item.size(), 150u);
    const Bytes link = MemoryLink();
    item.insert(item.end(), link.begin(), link.end());
    for (uint8_t b : {1, 2, 3, 4, 5, 6})
        item.push_back(b);
    ASSERT_EQ(item.size(), 700u);
    const Result c = LinkItem(item, Memory(), Common());
    EXPECT_EQ(c.consumed, 700);
    ASSERT_EQ(c.written.size(), 150u + 548u + 6u);
    EXPECT_EQ(Bytes(c.written.begin(), c.written.begin() + 150), Alias(100, 40));
    EXPECT_EQ(Get<int32_t>(c.written, 150 + 12), 123456789) << "the date at 12 in packing 8";
    EXPECT_EQ(Get<int32_t>(c.written, 150 + 528), 0x584C5358);
    EXPECT_EQ(Bytes(c.written.end() - 6, c.written.end()), (Bytes{1, 2, 3, 4, 5, 6}));
    const Result back = LinkItem(c.written, Common(), Memory());
    EXPECT_EQ(back.consumed, 704);
    EXPECT_EQ(Bytes(back.written.begin(), back.written.begin() + 150 + 543), Bytes(item.begin(), item.begin() + 150 + 543));
    EXPECT_EQ(back.written.size(), 700u);

    // No alias record, one whose paths run past the item, or no room for the link record: damaged.
    Bytes noLink = Alias(100, 0);
    noLink.resize(300, 0);
    for (const Bytes& bad : {Bytes(600, 0), Alias(1000, 0), noLink}) {
        try {
            LinkItem(bad, Memory(), Common());
            ADD_FAILURE() << "a damaged data link was read";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), kQVErrReadingFile);
        }
    }
}

TEST(LinkLists, ListsInEitherByteOrderAndEmptyLocations)
{
    // A data-link list of one item, stored big-endian (an old Macintosh document's) though read as a
    // little-endian stream: its end offset reads as more than 1 MB, so the walk reads it swapped.
    Handle list = NewListHandle(kListKindBS);
    Bytes item = Alias(20, 0);
    const Bytes link = MemoryLink();
    item.insert(item.end(), link.begin(), link.end());
    ASSERT_EQ(SetListItem(list, 0, 1, item.data(), static_cast<int32_t>(item.size())), 0);
    const Bytes memory(reinterpret_cast<uint8_t*>(*list), reinterpret_cast<uint8_t*>(*list) + GetHandleSize(list));
    DisposeHandle(list);
    auto walk = [](QVStream& in, QVStream& out, TranslationData& td) { ListClass<LinkClassAdapter>().Translate(in, out, td); };
    const Bytes old = RunThrough(walk, memory, Memory(), OldMac()).written;
    Kind oldAsLittle = OldMac();
    oldAsLittle.params = fileio_test::OldLittleParams(kStreamUsageOutput);
    const Result fromOld = RunThrough(walk, old, oldAsLittle, Memory());
    EXPECT_EQ(fromOld.consumed, static_cast<int32_t>(old.size()));
    const Bytes settled = RunThrough(walk, memory, Memory(), Memory()).written;
    EXPECT_EQ(fromOld.written, settled);

    // Link locations: one record per item (38 bytes in memory, 40 in a common file); size 0 writes nothing.
    auto location = [](int32_t size) {
        return [size](QVStream& in, QVStream& out, TranslationData& td) {
            LinkLocationAdapter().Translate(in, out, size, 1, 1, 0, td);
        };
    };
    Bytes record(38, 0);
    Put<int16_t>(record, 0, 4);
    std::memcpy(record.data() + 6, "B3:F20", 7);
    const Result c = RunThrough(location(38), record, Memory(), Common());
    ASSERT_EQ(c.written.size(), 40u);
    EXPECT_EQ(RunThrough(location(40), c.written, Common(), Memory()).written, record);
    const Result none = RunThrough(location(0), record, Memory(), Common());
    EXPECT_EQ(none.consumed, 0);
    EXPECT_TRUE(none.written.empty());
}
