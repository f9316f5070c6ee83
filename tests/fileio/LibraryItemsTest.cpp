// LibraryItemsTest.cpp - library parts between memory and the stored forms of their version codes.
#include "fileio/library/LibraryItems.h"

#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "drawing/editor/ElementTables.h"
#include "tests/fileio/FileioTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the bytes into a new handle. An empty vector gives a zero-length handle, and the copy is
// skipped because data() may then be null.
Handle HandleOf(const Bytes& b)
{
    Handle h = NewHandle(Size(b.size()));
    if (!b.empty())
        std::memcpy(*h, b.data(), b.size());
    return h;
}

// Two font records in memory form (68 bytes each: a 64-byte name, then three 16-bit values).
Bytes Fonts()
{
    Bytes b(2 * 68, 0);
    const char* names[] = {"\x06Geneva", "\x09Helvetica"};
    for (int i = 0; i < 2; ++i) {
        // The first byte of a name is its length, so length + 1 bytes are copied: 7 for the first
        // record and 10 for the second. The rest of the name field stays zero from the vector's
        // fill.
        std::memcpy(b.data() + 68 * i, names[i], size_t(names[i][0]) + 1);
        const int16_t values[2] = {int16_t(3 + i), int16_t(20 + i)};
        // The second record starts at 68, so its values 4 and 21 land at 132 and 134, the last
        // four of the 136 bytes.
        std::memcpy(b.data() + 68 * i + 66, &values[1], 2);
        std::memcpy(b.data() + 68 * i + 64, &values[0], 2);
    }
    return b;
}

TEST(LibraryItems, FontPartsTravelToEachStoredFormAndBack)
{
    // Neither the handle passed in nor stored is touched again once its conversion has succeeded.
    // Only back is left for the test to dispose of.
    for (int code : {70, 38}) {
        Handle stored = MakeALibraryFontHandle(HandleOf(Fonts()), code);
        ASSERT_NE(stored, nullptr) << code;
        Handle back = MakeANativeFontHandle(stored, code, false);
        ASSERT_NE(back, nullptr) << code;
        EXPECT_EQ(fileio_test::HandleBytes(back), Fonts()) << code;
        DisposeHandle(back);
    }
    // Zero bytes count as a whole number of records, so an empty part must come back as an empty
    // handle. Null would mean failure.
    Handle empty = MakeANativeFontHandle(NewHandle(0), 70, false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0);
    DisposeHandle(empty);
}

TEST(LibraryItems, AFontPartOfNoWholeNumberOfRecordsFailsAndIsKept)
{
    Bytes odd = Fonts();
    // Cutting three bytes from 136 leaves 133, which ends inside the second record.
    odd.resize(odd.size() - 3);
    Handle given = HandleOf(odd);
    EXPECT_EQ(MakeANativeFontHandle(given, 70, false), nullptr);
    EXPECT_EQ(fileio_test::HandleBytes(given), odd) << "the caller keeps the part";
    DisposeHandle(given);
}

TEST(LibraryItems, ChartDataTravelsAsAListOfCellBlocks)
{
    Handle block = CellNewHandle();
    CellValueRec v{};
    v.flags = kCellNumber;
    v.n.number = 0.1;
    ASSERT_EQ(CellBufferSet(block, &v, 3, 1), noErr);
    ASSERT_EQ(CellTrim(block), noErr);
    CellCompact(block);
    // The block's bytes are taken out after trimming and compacting and before the handle is
    // disposed of, since the list item is filled from this copy.
    const Bytes cells = fileio_test::HandleBytes(block);
    DisposeHandle(block);
    Handle list = NewListHandle(kListKindBS);
    ASSERT_EQ(SetListItem(list, 0, 1, cells.data(), int32_t(cells.size())), 0);
    CompactList(list, 0, 1);
    // The reference copy is taken after CompactList has released the spare bytes, because the
    // round trip is compared byte for byte.
    const Bytes memory = fileio_test::HandleBytes(list);

    // Code 38 has to run first: it hands back the same handle, so list is still there for the
    // conversion to code 70. The other order would use a list already given away.
    Handle same = MakeALibraryDataHandle(list, 38);
    EXPECT_EQ(same, list) << "the older libraries keep chart data in memory form";
    Handle stored = MakeALibraryDataHandle(list, 70);
    ASSERT_NE(stored, nullptr);
    Handle back = MakeANativeDataHandle(stored, 70, false);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(fileio_test::HandleBytes(back), memory);
    DisposeHandle(back);
}

TEST(LibraryItems, ChartFormatsTravelAsAListOfFormatLists)
{
    // One chart: a format list holding its general record (part 1, 58 bytes).
    Handle formats = NewListHandle(kListKindBS);
    uint8_t general[58] = {};
    general[0] = 1, general[2] = 7;
    ASSERT_EQ(SetListItem(formats, 0, 1, general, sizeof general), 0);
    CompactList(formats, 0, 1);
    // The compacted inner list becomes the single item of the outer one, so the conversion has two
    // list levels to get through.
    const Bytes inner = fileio_test::HandleBytes(formats);
    DisposeHandle(formats);
    Handle charts = NewListHandle(kListKindBS);
    ASSERT_EQ(SetListItem(charts, 0, 1, inner.data(), int32_t(inner.size())), 0);
    CompactList(charts, 0, 1);
    const Bytes memory = fileio_test::HandleBytes(charts);

    Handle stored = MakeALibraryChartHandle(charts, 70);
    ASSERT_NE(stored, nullptr);
    // Without this check the round trip below would also pass if both directions did nothing.
    EXPECT_NE(fileio_test::HandleBytes(stored), memory) << "the stored form is the common file's";
    Handle back = MakeANativeChartHandle(stored, 70, false);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(fileio_test::HandleBytes(back), memory);
    DisposeHandle(back);
}

TEST(LibraryItems, GatherListsTravelToTheStoredFormAndBack)
{
    // A head (count, state) and one range list: count, sheet id, flags, the cell rectangle.
    Handle list = NewListHandle(kListKindBS);
    const int16_t head[2] = {3, 0};
    // The cast is needed because 0x8000 does not fit a signed 16-bit value, and narrowing inside
    // braces does not compile.
    const int16_t range[7] = {1, 5, int16_t(0x8000), 3, 1, 12, 4};
    ASSERT_EQ(SetListItem(list, 0, 1, head, sizeof head), 0);
    ASSERT_EQ(SetListItem(list, 0, 0x1001, range, sizeof range), 0);
    CompactList(list, 0, 1);
    const Bytes memory = fileio_test::HandleBytes(list);

    EXPECT_EQ(MakeALibraryGatherHandle(list, 38), list) << "the older libraries keep gather lists as they are";
    Handle stored = MakeALibraryGatherHandle(list, 70);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(fileio_test::HandleBytes(stored), memory) << "the stored form is the common file's";
    // The stored bytes are saved before the next call, which takes stored over when it succeeds.
    // The cut list further down is made from them.
    const Bytes kept = fileio_test::HandleBytes(stored);
    Handle back = MakeANativeGatherHandle(stored, 70, false);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(fileio_test::HandleBytes(back), memory);
    DisposeHandle(back);

    // A stored list cut inside its items is refused; the caller keeps it.
    Handle cut = HandleOf(Bytes(kept.begin(), kept.end() - 10));
    EXPECT_EQ(MakeANativeGatherHandle(cut, 70, false), nullptr);
    EXPECT_TRUE(IsValidHdl(cut));
    DisposeHandle(cut);
}

}  // namespace
