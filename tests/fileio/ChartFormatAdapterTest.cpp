// ChartFormatAdapterTest.cpp - format-list items by level and part, the chart list's adapters, whole format
// lists between memory and common files, and the check a list read from a file passes before a chart is
// built from it.
#include "ChartRecordsSupport.h"

#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "fileio/chartrecords/ChartFormatAdapter.h"
#include "fileio/chartrecords/ChartLevelRecords.h"
#include "fileio/chartrecords/ChartPartDispatch.h"
#include "fileio/chartrecords/ExceptionRecords.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/StreamUtils.h"

#include <gtest/gtest.h>

using namespace QVIO;
using namespace chart_records_test;

namespace {

Bytes SeededBytes(size_t n, uint8_t seed = 1)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(seed + 5 * i);
    return b;
}

Bytes ListBytes(Handle list)
{
    return Bytes(reinterpret_cast<uint8_t*>(*list), reinterpret_cast<uint8_t*>(*list) + GetHandleSize(list));
}

// One item of the given format level through the adapter.
Result Item(const Bytes& item, int16_t id, int16_t currentId, int16_t formatLevel, const Kind& from, const Kind& to)
{
    return RunThrough([&](QVStream& in, QVStream& out, TranslationData& td) {
        ChartFormatAdapter().Translate(in, out, static_cast<int32_t>(item.size()), id, currentId,
                                       static_cast<int16_t>(formatLevel - 1), td);
    }, item, from, to);
}

// A memory record with every filler in its memory form: the given bytes through the record once.
template <typename Record>
Bytes Normalised(const Bytes& raw)
{
    return RunThrough([](QVStream& in, QVStream& out, TranslationData& td) { Record().Translate(in, out, td); }, raw, Memory(),
               Memory()).written;
}

// A by-value exception in memory: graphic attributes, mask, flags and two values.
Bytes ByValue(uint8_t seed, double low, double high)
{
    Bytes b = SeededBytes(56, seed);
    const PdFloat a = PdFloatFromDouble(low);
    const PdFloat z = PdFloatFromDouble(high);
    std::memcpy(b.data() + 36, &a, 10);
    std::memcpy(b.data() + 46, &z, 10);
    return Normalised<byValueFormatClass>(b);
}


Bytes TranslateList(const Bytes& list, const Kind& from, const Kind& to)
{
    const Result r = RunThrough([](QVStream& in, QVStream& out, TranslationData& td) {
        ListClass<ChartFormatAdapter>().Translate(in, out, td);
    }, list, from, to);
    EXPECT_EQ(r.consumed, static_cast<int32_t>(list.size())) << "the list was not consumed whole";
    return r.written;
}

}  // namespace

TEST(ChartFormatAdapter, EmptyItemsTouchNothing)
{
    for (int16_t part : {1, 68, 285, 400}) {
        const Result r = Item({}, part, part, 1, Memory(), Common());
        EXPECT_EQ(r.consumed, 0);
        EXPECT_TRUE(r.written.empty());
    }
}

// Part 68 at the top level: an array of by-value exceptions, as many as the item holds; what follows the
// last whole record is skipped so the next item starts at its own offset.
TEST(ChartFormatAdapter, ByValueExceptionArrays)
{
    const Bytes one = ByValue(1, -2.5, 1e300);
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        const Result c = Item(Repeat(one, n), 68, 68, 1, Memory(), Common());
        EXPECT_EQ(c.written.size(), 72u * n);
        EXPECT_EQ(Item(c.written, 68, 68, 1, Common(), Memory()).written, Repeat(one, n));
    }
    Bytes longer = Repeat(one, 2);
    longer.resize(longer.size() + 20, 0x66);
    const Result r = Item(longer, 68, 68, 1, Memory(), Common());
    EXPECT_EQ(r.consumed, 132);
    EXPECT_EQ(r.written.size(), 144u);
    // Smaller than one record: skipped whole, nothing written.
    const Result small = Item(Bytes(one.begin(), one.begin() + 40), 68, 68, 1, Memory(), Common());
    EXPECT_EQ(small.consumed, 40);
    EXPECT_TRUE(small.written.empty());
}

// Level 3 of part 45: full exceptions when the size is a multiple of theirs, short ones when it is a
// multiple of those, else one symbol record; the item's rest is skipped.
TEST(ChartFormatAdapter, PerPointExceptionForms)
{
    const Bytes full = Normalised<tXFormatClass>(SeededBytes(46, 9));
    Bytes brief = SeededBytes(34, 4);
    Put<uint32_t>(brief, 0, 0x100u);
    brief = Normalised<tXShortFormatClass>(brief);

    Result r = Item(Repeat(full, 2), 1, 45, 3, Memory(), Common());
    EXPECT_EQ(r.written.size(), 96u) << "two full exceptions";
    EXPECT_EQ(Item(r.written, 1, 45, 3, Common(), Memory()).written, Repeat(full, 2));
    r = Item(Repeat(brief, 3), 2, 45, 3, Memory(), Common());
    EXPECT_EQ(r.written.size(), 108u) << "three short exceptions (102 is no multiple of 46)";
    EXPECT_EQ(Item(r.written, 2, 45, 3, Common(), Memory()).written, Repeat(brief, 3));
    r = Item(SeededBytes(50), 3, 45, 3, Memory(), Common());
    EXPECT_EQ(r.consumed, 50) << "the rest after the symbol record skipped";
    EXPECT_EQ(r.written.size(), 40u) << "one symbol record";

    // Item 1 of a tree part holds the tree exception index: 6-byte entries in every stream (92 bytes are
    // 15 entries and 2 skipped); the same item of part 10 is read as exceptions, 10 being no tree part.
    const Bytes twice = Repeat(full, 2);
    r = Item(twice, 1, 225, 3, Memory(), Common());
    EXPECT_EQ(r.consumed, 92);
    EXPECT_EQ(r.written, Bytes(twice.begin(), twice.begin() + 90));
    const Bytes entries = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0};
    r = Item(entries, 1, -250, 3, Memory(), OldMac());
    EXPECT_EQ(r.written, (Bytes{0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9})) << "three entries, swapped";
    EXPECT_EQ(Item(Repeat(full, 2), 1, 10, 3, Memory(), Common()).written.size(), 96u);
    // Parts whose level-3 items are no exceptions go to the dispatcher like level-2 items.
    EXPECT_FALSE(ChartFormatAdapter::isSpecialLevel3Format(212));
    EXPECT_TRUE(ChartFormatAdapter::isSpecialLevel3Format(45));
}

TEST(ChartFormatAdapter, ProcessDataDroppedAndUnknownParts)
{
    // Item 1 of part 285 holds the process-data list: its header and an entry.
    Handle process = NewListHandle(kListKindBS);
    const Bytes header = {1, 0, 2, 0};
    const Bytes entry = {7, 0, 1, 0, 2, 0, 3, 0};
    ASSERT_EQ(SetListItem(process, 0, 1, header.data(), 4), 0);
    ASSERT_EQ(SetListItem(process, 0, 2, entry.data(), 8), 0);
    const Bytes processList = ListBytes(process);
    DisposeHandle(process);
    const Result c = Item(processList, 1, 285, 2, Memory(), Common());
    EXPECT_EQ(c.consumed, static_cast<int32_t>(processList.size()));
    EXPECT_EQ(c.written.size(), 16u + 2 * 8u + 8u + 20u);
    EXPECT_EQ(Item(c.written, 1, 285, 2, Common(), Memory()).written, processList);

    try {
        Item(SeededBytes(16), 2, 285, 2, Memory(), Common());
        ADD_FAILURE() << "item 2 of part 285 must fail";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kQVErrItemMismatch);
    }
    for (int16_t part : {323, 400}) {
        const Result r = Item(SeededBytes(12), part, part, 1, Memory(), Common());
        EXPECT_EQ(r.consumed, 12);
        EXPECT_TRUE(r.written.empty());
    }
    // A level-2 item before its sub-list's heritage (current id -1) is skipped whole.
    const Result r = Item(SeededBytes(30), 4, -1, 2, Memory(), Common());
    EXPECT_EQ(r.consumed, 30);
    EXPECT_TRUE(r.written.empty());
}

// Part -249, series 1: 40-byte tree level records (44 in common files), whatever the item's remainder.
TEST(ChartFormatAdapter, FortyByteTreeLevelRecords)
{
    Bytes levels;
    for (int16_t i = 0; i < 3; ++i) {
        Bytes rec(40, 0);
        for (int k = 0; k < 5; ++k)
            Put<int16_t>(rec, 2 * k, static_cast<int16_t>(i * 10 + k));
        Put<int32_t>(rec, 10, 1000 + i);
        Put<int32_t>(rec, 14, -i);
        Put<int16_t>(rec, 18, 2);
        Put<int16_t>(rec, 20, 180);
        Put<int32_t>(rec, 22, 77);
        Put<int16_t>(rec, 26, static_cast<int16_t>(i + 1));
        Put<int16_t>(rec, 28, static_cast<int16_t>(3 - i));
        levels.insert(levels.end(), rec.begin(), rec.end());
    }
    const Result c = Item(levels, 1, 249, 2, Memory(), Common());
    ASSERT_EQ(c.written.size(), 132u);
    EXPECT_EQ(Get<int32_t>(c.written, 44 + 12), 1001) << "distance at 12 in the common form";
    EXPECT_EQ(Get<int16_t>(c.written, 44 + 30), 2) << "key at 30";
    EXPECT_EQ(Item(c.written, 1, 249, 2, Common(), Memory()).written, levels);
    Bytes odd = levels;
    odd.resize(odd.size() + 26, 0);
    const Result r = Item(odd, 1, 249, 2, Memory(), Common());
    EXPECT_EQ(r.consumed, 146);
    EXPECT_EQ(r.written.size(), 132u);
}

// A part of repeated records on the dispatcher path (a graphic part here): the path ends at the item's end
// however many whole records it holds.
TEST(ChartFormatAdapter, DispatcherPathRepeatsAndEndsAtTheItem)
{
    const Bytes graphic = Normalised<GraphicElementClass>(SeededBytes(30, 2));
    Bytes item = Repeat(graphic, 2);
    item.resize(75, 0x44);   // two and a half records
    const Result r = Item(item, 41, 41, 1, Memory(), Common());
    EXPECT_EQ(r.consumed, 75);
    EXPECT_EQ(r.written.size(), 64u);
    const Result opaque = Item(SeededBytes(9), 16, 16, 1, Memory(), Common());
    EXPECT_EQ(opaque.consumed, 9);
    EXPECT_EQ(opaque.written, SeededBytes(9)) << "opaque bytes in one call, no repetition";

    // A counted list (part 294's default colours) repeated in one item: each further list is judged by
    // the bytes the item has left. The second list's count of 4 fits the whole 12-byte item but not the
    // 6 bytes left; it was read 2 bytes into the next item (found by fuzzing: the memory list then read
    // past its end when it was saved).
    Bytes colours;
    for (int16_t v : {2, 7, 8, 4, 9, 10})
        Put<int16_t>(colours, colours.size(), v);
    const Result counted = Item(colours, kPartDefaultColors, kPartDefaultColors, 1, Memory(), OldMac());
    EXPECT_EQ(counted.consumed, 12);
    EXPECT_EQ(counted.written, (Bytes{0, 2, 0, 7, 0, 8})) << "the first list only";
}

// A format list with parts of every translated kind, including sub-lists of series and of points, goes
// to a common file and back unchanged (once the walk has settled the list's own spare room).
TEST(ChartFormatAdapter, WholeListsBetweenMemoryAndCommonFiles)
{
    Handle list = NewListHandle(kListKindBS);
    ASSERT_TRUE(list);
    const Bytes graphic = Normalised<GraphicElementClass>(SeededBytes(30, 3));
    ASSERT_EQ(SetListItem(list, 0, 41, graphic.data(), 30), 0);
    ASSERT_EQ(SetListItem(list, 0, 16, SeededBytes(7).data(), 7), 0);
    const Bytes byValue = ByValue(5, 0.1, 7);
    const Bytes byValues = Repeat(byValue, 2);
    ASSERT_EQ(SetListItem(list, 0, 68, byValues.data(), static_cast<int32_t>(byValues.size())), 0);
    Bytes script(24, 0);
    Put<int32_t>(script, 0, 1);
    Put<int32_t>(script, 4, 12);
    ASSERT_EQ(SetListItem(list, 0, kPartChartScript, script.data(), 24), 0);
    // -249: series 1 holds the tree level records; -41: series 2 a sub-list of per-point exceptions.
    const int32_t tree = NewListItem(list, 0, kListKindBS, -249);
    ASSERT_NE(tree, 0);
    const Bytes levels = SeededBytes(80, 8);
    ASSERT_EQ(SetListItem(list, tree, 1, levels.data(), 80), 0);
    const int32_t series = NewListItem(list, 0, kListKindBS, -41);
    ASSERT_NE(series, 0);
    ASSERT_EQ(SetListItem(list, series, 1, graphic.data(), 30), 0);
    const int32_t points = NewListItem(list, series, kListKindBS, -2);
    ASSERT_NE(points, 0);
    const Bytes exception = Normalised<tXFormatClass>(SeededBytes(46, 6));
    ASSERT_EQ(SetListItem(list, series + points, 4, exception.data(), 46), 0);
    ASSERT_EQ(ListSanity(list, 0, 1), 0);

    const Bytes memory = ListBytes(list);
    DisposeHandle(list);
    const Bytes settled = TranslateList(TranslateList(memory, Memory(), Common()), Common(), Memory());
    const Bytes common = TranslateList(settled, Memory(), Common());
    EXPECT_EQ(TranslateList(common, Common(), Memory()), settled);
    EXPECT_EQ(TranslateList(settled, Memory(), Common()), common);

    Handle back = NewHandle(static_cast<Size>(settled.size()));
    std::memcpy(*back, settled.data(), settled.size());
    EXPECT_EQ(ListSanity(back, 0, 1), 0);
    EXPECT_EQ(GetItemSize(back, 0, 68), 112);
    int32_t sub = GetItemOffset(back, 0, -249);
    ASSERT_NE(sub, 0);
    EXPECT_EQ(GetItemSize(back, sub, 1), 80);
    Bytes got(80);
    ASSERT_EQ(GetListItem(back, sub, 1, got.data(), 80), 0);
    EXPECT_EQ(got, levels);
    DisposeHandle(back);
}

// Parts a read drops or skips leave entries of no bytes, which a memory list may not hold; they are removed
// at every level and the list passes ListSanity with its other items intact.
TEST(ChartFormatAdapter, ItemsLeftEmptyByAReadAreRemoved)
{
    Handle list = NewListHandle(kListKindBS);
    const Bytes graphic = Normalised<GraphicElementClass>(SeededBytes(30, 3));
    ASSERT_EQ(SetListItem(list, 0, 41, graphic.data(), 30), 0);
    ASSERT_EQ(SetListItem(list, 0, 400, SeededBytes(12).data(), 12), 0);      // dropped: id above 322
    ASSERT_EQ(SetListItem(list, 0, 56, SeededBytes(20).data(), 20), 0);       // too small for its record
    const int32_t series = NewListItem(list, 0, kListKindBS, -55);        // 3-D options of 144 bytes
    ASSERT_NE(series, 0);
    ASSERT_EQ(SetListItem(list, series, 1, SeededBytes(100).data(), 100), 0);
    ASSERT_EQ(SetListItem(list, series, 2, graphic.data(), 30), 0);
    const Bytes common = TranslateList(ListBytes(list), Memory(), Common());
    DisposeHandle(list);

    const Bytes memory = TranslateList(common, Common(), Memory());
    Handle read = NewHandle(static_cast<Size>(memory.size()));
    std::memcpy(*read, memory.data(), memory.size());
    EXPECT_NE(ListSanity(read, 0, 1), 0) << "entries of no bytes";
    RemoveEmptyFormatItems(read);
    EXPECT_EQ(ListSanity(read, 0, 1), 0);
    EXPECT_EQ(GetItemOffset(read, 0, 400), 0);
    EXPECT_EQ(GetItemOffset(read, 0, 56), 0);
    Bytes got(30);
    ASSERT_EQ(GetListItem(read, 0, 41, got.data(), 30), 0);
    EXPECT_EQ(got, graphic);
    const int32_t sub = GetItemOffset(read, 0, -55);
    ASSERT_NE(sub, 0);
    EXPECT_EQ(GetItemOffset(read, sub, 1), 0);
    EXPECT_EQ(GetItemOffset(read, sub, 2), 0) << "part 55's series items are skipped whole too";
    EXPECT_EQ(CheckChartFormatList(read), noErr);
    DisposeHandle(read);

    // A stored table whose ids do not rise (two entries of id 41) reaches memory as it stood: the removal
    // stops there (it looped for ever before) and the check refuses the list.
    Bytes damaged = common;
    ASSERT_EQ(Get<int16_t>(damaged, 16 + 8), 41) << "the table: -55, 41, 56, 400";
    Put<int16_t>(damaged, 16 + 16, 41);
    const Bytes damagedMemory = TranslateList(damaged, Common(), Memory());
    Handle bad = NewHandle(static_cast<Size>(damagedMemory.size()));
    std::memcpy(*bad, damagedMemory.data(), damagedMemory.size());
    RemoveEmptyFormatItems(bad);
    EXPECT_NE(CheckChartFormatList(bad), noErr);
    DisposeHandle(bad);
}

TEST(ChartFormatAdapter, ChartListAdaptersAndTheBuildCheck)
{
    // ChartAdapter: an item is a whole format list; size 0 is nothing.
    Handle list = NewListHandle(kListKindBS);
    GeneralRec general{};
    general.chartType = kChartTypeLast + 1;
    ASSERT_EQ(SetListItem(list, 0, kPartGeneral, &general, sizeof general), 0);
    const Bytes memory = ListBytes(list);
    const Result r = RunThrough([&](QVStream& in, QVStream& out, TranslationData& td) {
        ChartAdapter().Translate(in, out, static_cast<int32_t>(memory.size()), 1, 1, 0, td);
    }, memory, Memory(), Common());
    EXPECT_EQ(r.consumed, static_cast<int32_t>(memory.size()));
    EXPECT_FALSE(r.written.empty());

    // A chart type outside 1-76 in the general or overlay record is refused before any chart is built.
    EXPECT_EQ(CheckChartFormatList(list), kQVErrItemMismatch);
    general.chartType = 1;
    ASSERT_EQ(SetListItem(list, 0, kPartGeneral, &general, sizeof general), 0);
    EXPECT_EQ(CheckChartFormatList(list), noErr);
    OverlayInfoRec overlay{};
    overlay.overlayType = 0;
    ASSERT_EQ(SetListItem(list, 0, kPartOverlayInfo, &overlay, sizeof overlay), 0);
    EXPECT_EQ(CheckChartFormatList(list), noErr) << "no overlay";
    overlay.overlayType = 77;
    ASSERT_EQ(SetListItem(list, 0, kPartOverlayInfo, &overlay, sizeof overlay), 0);
    EXPECT_EQ(CheckChartFormatList(list), kQVErrItemMismatch);
    overlay.overlayType = 2;
    ASSERT_EQ(SetListItem(list, 0, kPartOverlayInfo, &overlay, sizeof overlay), 0);
    EXPECT_EQ(CheckChartFormatList(list), noErr);
    general.chartType = 0;
    ASSERT_EQ(SetListItem(list, 0, kPartOverlayGeneral, &general, sizeof general), 0);
    EXPECT_EQ(CheckChartFormatList(list), kQVErrItemMismatch) << "the overlay's general record";
    // A damaged list fails ListSanity.
    const int32_t end = 3;
    std::memcpy(*list, &end, sizeof end);
    EXPECT_NE(CheckChartFormatList(list), noErr);
    DisposeHandle(list);
}

// A bar or column chart keeps the exception of a series' first point under part -11, item 1, where a bullet
// chart keeps its tree exception index: the list's chart type decides. Taken for an index, the exception
// came back 4 bytes short (42 of 46) and unreadable after every save.
TEST(ChartFormatAdapter, TheFirstPointOfABarIsNoTreeIndex)
{
    const Bytes exception = Normalised<tXFormatClass>(SeededBytes(46, 5));
    auto list = [&](int16_t chartType) {
        Handle h = NewListHandle(kListKindBS);
        if (chartType != 0) {
            Bytes general = Normalised<GeneralClass>(SeededBytes(58, 2));
            Put<int16_t>(general, 0, chartType);
            EXPECT_EQ(SetListItem(h, 0, kPartGeneral, general.data(), 58), noErr);
        }
        EXPECT_NE(NewListItem(h, 0, kListKindBS, -kPartBox11), 0);
        EXPECT_NE(NewListItem(h, GetItemOffset(h, 0, -kPartBox11), kListKindBS, -1), 0);
        const int32_t series = GetItemOffset(h, 0, -kPartBox11);
        const int32_t points = series + GetItemOffset(h, series, -1);
        EXPECT_EQ(SetListItem(h, points, 1, exception.data(), 46), noErr);
        const Bytes memory = ListBytes(h);
        DisposeHandle(h);
        return memory;
    };
    auto firstPoint = [](const Bytes& memory) {
        Handle h = NewHandle(static_cast<Size>(memory.size()));
        std::memcpy(*h, memory.data(), memory.size());
        const int32_t series = GetItemOffset(h, 0, -kPartBox11);
        const int32_t points = series + GetItemOffset(h, series, -1);
        Bytes item(static_cast<size_t>(GetItemSize(h, points, 1)));
        GetListItem(h, points, 1, item.data(), static_cast<int32_t>(item.size()));
        DisposeHandle(h);
        return item;
    };
    for (int16_t type : {int16_t(kChartTypeColumn), int16_t(kChartTypeBar)}) {
        SCOPED_TRACE(type);
        const Bytes common = TranslateList(list(type), Memory(), Common());
        EXPECT_EQ(firstPoint(TranslateList(common, Common(), Memory())), exception);
        EXPECT_EQ(firstPoint(TranslateList(TranslateList(list(type), Memory(), OldMac()), OldMac(), Memory())), exception);
    }
    // A bullet chart's item 1 is its index of 6-byte entries; so is it in a list without a general record.
    for (int16_t type : {int16_t(37), int16_t(0)}) {
        SCOPED_TRACE(type);
        const Bytes back = TranslateList(TranslateList(list(type), Memory(), Common()), Common(), Memory());
        EXPECT_EQ(firstPoint(back), Bytes(exception.begin(), exception.begin() + 42));
    }
}
