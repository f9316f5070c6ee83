// ElementTablesTest.cpp - element tables between memory and the stored forms: the block order, the per-version
// fields, spare data, payloads, packed tables, and damaged tables answered with a code.
#include "FileioTestSupport.h"
#include "PackedTexts.h"

#include "drawing/core/ElementTable.h"
#include "fileio/drawingrecords/ElementTables.h"
#include "fileio/sheetrecords/PolyPoints.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/streams/StreamEnvelope.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace QVIO;
using namespace fileio_test;

namespace {

TranslationParams MemIn() { return TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput); }
TranslationParams Reading(TranslationParams p) { return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput); }

Handle BytesHandle(const std::vector<uint8_t>& bytes)
{
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

template <typename T>
void Put(std::vector<uint8_t>& v, T value)
{
    const size_t at = v.size();
    v.resize(at + sizeof value);
    std::memcpy(v.data() + at, &value, sizeof value);
}

// A table under construction: capacity slots, all free until set.
struct TableBuilder {
    std::vector<uint8_t> bytes;
    explicit TableBuilder(int16_t capacity)
    {
        bytes.assign(static_cast<size_t>(kElementTableHeaderSize + kElementSlotSize * capacity), 0);
        Header().first = Header().last = Header().freeHead = -1;
        Header().capacity = capacity;
        Header().platform = 1;   // little-endian, as a table made in this process
        for (int16_t i = 0; i < capacity; ++i) {
            Slot(i).type = kDrawingTypeFree;
            Slot(i).next = Slot(i).previous = -1;
        }
    }
    ElementTableRec& Header() { return *reinterpret_cast<ElementTableRec*>(bytes.data()); }
    ElementRec& Slot(int16_t i)
    {
        return *reinterpret_cast<ElementRec*>(bytes.data() + kElementTableHeaderSize + kElementSlotSize * i);
    }
    // Sets slot i to type with flags; defining rectangle and trailing values distinct per slot.
    ElementRec& Use(int16_t i, int16_t type, uint32_t flags = 0)
    {
        ElementRec& e = Slot(i);
        e.type = type;
        e.flags = flags;
        e.rotation = static_cast<int16_t>(7 + i);
        e.reserved2 = 0x01020304;
        e.classProc = 0x4242;
        e.bounds = LargeRectRec{10 * i, 20, 30, 40 + i};
        e.defRect = LargeRectRec{1, 2, 3, 4 + i};
        e.origin = LargePointRec{5, 6};
        e.partId = 3;
        e.series = 4;
        e.category = 5;
        for (int k = 0; k < 5; ++k)
            e.typeData[k] = 100 * (k + 1) + i;
        ++Header().count;
        return e;
    }
    // The display list in the given order.
    void Display(std::vector<int16_t> order)
    {
        Header().first = order.empty() ? -1 : order.front();
        Header().last = order.empty() ? -1 : order.back();
        for (size_t k = 0; k < order.size(); ++k) {
            Slot(order[k]).next = k + 1 < order.size() ? order[k + 1] : -1;
            Slot(order[k]).previous = k > 0 ? order[k - 1] : -1;
        }
    }
    Handle Make() const { return BytesHandle(bytes); }
};

std::vector<uint8_t> PolyItem(std::vector<std::pair<int32_t, int32_t>> points)
{
    std::vector<uint8_t> v;
    Put<uint16_t>(v, static_cast<uint16_t>(points.size()));
    for (auto [pv, ph] : points) {
        Put(v, pv);
        Put(v, ph);
    }
    return v;
}

// Writes the memory table to a data-fork file of params/vpr and reads it back; the file's bytes and the new
// table come back. translate may be replaced to translate something other than a whole table.
struct RoundTrip {
    std::vector<uint8_t> file;
    Handle table;
};

using Translator = std::function<void(QVStream&, QVStream&, TranslationData&)>;

void TranslateTable(QVStream& in, QVStream& out, TranslationData& td)
{
    ElementHeadClass().Translate(in, out, td);
}

std::vector<uint8_t> ToFile(Handle memory, const std::string& path, const TranslationParams& params,
                            const VPRInfo& vpr, const Translator& translate = TranslateTable)
{
    WriteFileBytes(path, {});
    QVHandleStream in(memory, MemIn(), MemVPR());
    QVMTypeFileStream out(FileRef{path}, params, vpr);
    out.OpenDataFork(2);
    TranslationData td;
    translate(in, out, td);
    out.CloseDataFork();
    in.DetachDataHandle();
    return ReadFileBytes(path);
}

Handle FromFile(const std::string& path, const TranslationParams& params, const VPRInfo& vpr,
                const Translator& translate = TranslateTable)
{
    QVMTypeFileStream in(FileRef{path}, Reading(params), vpr);
    in.OpenDataFork(1);
    QVHandleStream out(MemParams(), MemVPR());
    TranslationData td;
    translate(in, out, td);
    EXPECT_EQ(in.GetMarker(), in.GetLength()) << "the reader consumed what the writer wrote";
    in.CloseDataFork();
    return out.DetachDataHandle();
}

RoundTrip ThroughCommonFile(Handle memory, const Translator& translate = TranslateTable)
{
    test_support::ScratchFile scratch("fileio-elements");
    RoundTrip r;
    r.file = ToFile(memory, scratch.Path(), CommonParams(kStreamUsageOutput), CommonVPR(), translate);
    r.table = FromFile(scratch.Path(), CommonParams(kStreamUsageInput), CommonVPR(), translate);
    return r;
}

// The code an exception of a translation carries; 0 when it succeeds.
int32_t CodeOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

// Translates memory to memory (a library item's copy).
Handle MemoryCopy(Handle memory, const Translator& translate = TranslateTable)
{
    QVHandleStream in(memory, MemIn(), MemVPR());
    QVHandleStream out(MemParams(), MemVPR());
    TranslationData td;
    translate(in, out, td);
    in.DetachDataHandle();
    return out.DetachDataHandle();
}

// The block types in a data fork, in file order, from the headers found where blocks begin.
std::vector<int16_t> BlockTypes(const std::vector<uint8_t>& file)
{
    std::vector<int16_t> types;
    for (size_t at = 0; at + 16 <= file.size(); ++at) {
        int32_t signature = 0;
        std::memcpy(&signature, &file[at], 4);
        if (signature != kBlockSignature)
            continue;
        int16_t type = 0;
        std::memcpy(&type, &file[at + 4], 2);
        types.push_back(type);
    }
    return types;
}

// A copy of slot i (the record has no default constructor: it is copied out of the table's bytes).
struct SlotCopy {
    alignas(8) char bytes[sizeof(ElementRec)];
    ElementRec& operator*() { return *reinterpret_cast<ElementRec*>(bytes); }
    ElementRec* operator->() { return reinterpret_cast<ElementRec*>(bytes); }
};

SlotCopy SlotOf(Handle table, int16_t i)
{
    SlotCopy e;
    std::memcpy(e.bytes, *table + kElementTableHeaderSize + kElementSlotSize * i, sizeof e.bytes);
    return e;
}

}  // namespace

// Capacity 3, slots 2 and 0 displayed in that order, each with a data block, and a spare block: header and
// slots first, then spare data, then the data of slot 2 and of slot 0. Read back, every value of the table and
// its blocks is as it was; the class procedure (a code address) is not stored.
TEST(ElementTables, CommonFileKeepsTheTableAndOrdersItsBlocks)
{
    TableBuilder t(3);
    ElementRec& poly = t.Use(0, kDrawingTypePoly);
    ElementRec& chartPoly = t.Use(2, kDrawingTypeCPoly, kElemFlagPolyList);
    t.Display({2, 0});
    std::vector<uint8_t> points;
    Put<int32_t>(points, 7), Put<int32_t>(points, -8), Put<int32_t>(points, 9), Put<int32_t>(points, 10);
    poly.data = BytesHandle(points);
    const std::vector<uint8_t> spare = PolyItem({{1, 2}, {3, 4}, {5, 6}});
    Handle spareList = BytesHandle(spare);
    t.Header().polyList = spareList;
    chartPoly.polyOffset = 0;
    chartPoly.subTable = spareList;   // a chart polygon names its table's poly list here
    const std::vector<uint8_t> opaque = {0xDE, 0xAD, 0xBE, 0xEF, 0x01};
    chartPoly.data = BytesHandle(opaque);
    chartPoly.type = 60;   // a type the dispatch does not name keeps its bytes
    chartPoly.type = kDrawingTypeCPoly;
    Handle memory = t.Make();

    RoundTrip r = ThroughCommonFile(memory);
    EXPECT_EQ(BlockTypes(r.file), (std::vector<int16_t>{kBlockSpareData, kBlockElementHead, kBlockElementHead}));
    EXPECT_EQ(r.file.size(), 24u + 3 * 132 + (16 + 8 + 3 * 8) + (16 + 5) + (16 + 16) + 0u)
        << "header, 3 version-7 slots, spare block, slot 2's data, slot 0's data";

    ASSERT_EQ(GetHandleSize(r.table), GetHandleSize(memory));
    const ElementTableRec& back = *reinterpret_cast<ElementTableRec*>(*r.table);
    EXPECT_EQ(back.first, 2);
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.platform, 1) << "written little-endian";
    ASSERT_TRUE(back.polyList);
    EXPECT_EQ(HandleBytes(back.polyList), spare);
    for (int16_t i : {0, 2}) {
        SlotCopy a = SlotOf(memory, i);
        SlotCopy b = SlotOf(r.table, i);
        EXPECT_EQ(b->classProc, 0u) << "slot " << i;
        ASSERT_TRUE(b->data);
        EXPECT_EQ(HandleBytes(b->data), HandleBytes(a->data));
        a->classProc = b->classProc = 0;
        a->data = b->data = nullptr;
        a->subTable = b->subTable = nullptr;
        // Bytes 78-79 are the graphic attributes' shadow filler, which the attribute record writes as 0xCCCC.
        std::memset(a.bytes + 78, 0, 2);
        std::memset(b.bytes + 78, 0, 2);
        EXPECT_EQ(std::memcmp(a.bytes, b.bytes, sizeof a.bytes), 0) << "slot " << i;
    }
    EXPECT_EQ(SlotOf(r.table, 2)->subTable, back.polyList) << "the chart polygon names the new poly list";
    EXPECT_EQ(SlotOf(r.table, 1)->type, kDrawingTypeFree);
}

// One slot through each older form: a version-6 common file has no value 108 and trailing rectangle (read as
// the defining rectangle), an arc keeps its own rectangle in the defining-rectangle place there, a rectangle
// read from a common file loses its anchor, a text object its spare offset, and a plain value passes as is.
TEST(ElementTables, SlotFieldsByVersion)
{
    struct Case {
        int16_t type;
        uint32_t flags;
        const char* why;
    };
    const Case cases[] = {
        {kDrawingTypeOval, 0, "value 108 and trailing rectangle absent from version 6"},
        {kDrawingTypeArc, 0, "an arc stores its trailing rectangle as its defining rectangle"},
        {kDrawingTypeTX, kElemFlagPlainValue, "text object: spare offset 0, plain value kept"},
    };
    for (const Case& c : cases) {
        TableBuilder t(1);
        ElementRec& e = t.Use(0, c.type, c.flags);
        e.polyOffset = 77;
        e.subTable = Handle::FromId(0x12345);   // a plain value when the flag says so
        e.typeData[0] = 9;
        e.typeData[1] = 11, e.typeData[2] = 12, e.typeData[3] = 13, e.typeData[4] = 14;
        t.Display({0});
        Handle memory = t.Make();
        test_support::ScratchFile scratch("fileio-elements");
        const VPRInfo v6(kVersion6, kPlatformMac, kRepresentationFile);
        const std::vector<uint8_t> file = ToFile(memory, scratch.Path(), CommonParams(kStreamUsageOutput), v6);
        EXPECT_EQ(file.size(), 24u + 112u) << c.why;
        Handle back = FromFile(scratch.Path(), CommonParams(kStreamUsageInput), v6);
        SlotCopy copy = SlotOf(back, 0);
        const ElementRec& b = *copy;
        EXPECT_EQ(b.typeData[0], 0) << c.why;
        const LargeRectRec expectDef = c.type == kDrawingTypeArc ? LargeRectRec{12, 11, 14, 13} : e.defRect;
        EXPECT_EQ(std::memcmp(&b.defRect, &expectDef, sizeof expectDef), 0) << c.why;
        EXPECT_EQ(b.typeData[1], expectDef.left) << c.why;
        EXPECT_EQ(b.typeData[2], expectDef.top) << c.why;
        EXPECT_EQ(b.typeData[3], expectDef.right) << c.why;
        EXPECT_EQ(b.typeData[4], expectDef.bottom) << c.why;
        if (c.type == kDrawingTypeOval) {
            EXPECT_EQ(b.origin.v, 0) << "an oval's anchor is not stored";
        }
        if (c.type == kDrawingTypeTX) {
            EXPECT_EQ(b.polyOffset, 0);
            EXPECT_EQ(b.subTable.Id(), 0x12345u);
        }
        DisposeHandle(memory);
        DisposeHandle(back);
    }
}

// The spare items of two chart polygons at offsets 40 and 0 are written in the order 0, 40, packed, and the
// offsets rewritten; an element that is not on the display list keeps its item. The bytes after the last item
// are copied.
TEST(ElementTables, SpareItemsRepackedInOffsetOrder)
{
    TableBuilder t(3);
    t.Use(0, kDrawingTypeCPoly, kElemFlagPolyList).polyOffset = 40;
    t.Use(1, kDrawingTypeCPolyLine, kElemFlagPolyList).polyOffset = 0;
    t.Use(2, kDrawingTypeCBezier, kElemFlagPolyList | kElemFlagUnlinked).polyOffset = 60;
    t.Display({0, 1});
    std::vector<uint8_t> spare = PolyItem({{1, 1}, {2, 2}});            // 0: 18 bytes
    spare.resize(40, 0x55);                                              // 18-39 unreferenced
    const std::vector<uint8_t> second = PolyItem({{3, 3}, {4, 4}});     // 40: 18 bytes
    spare.insert(spare.end(), second.begin(), second.end());
    spare.resize(60, 0x66);
    const std::vector<uint8_t> third = PolyItem({{5, 5}});              // 60: 10 bytes
    spare.insert(spare.end(), third.begin(), third.end());
    spare.push_back(0x77);
    spare.push_back(0x78);
    t.Header().polyList = BytesHandle(spare);
    Handle memory = t.Make();

    RoundTrip r = ThroughCommonFile(memory);
    const ElementTableRec& back = *reinterpret_cast<ElementTableRec*>(*r.table);
    std::vector<uint8_t> expect = PolyItem({{1, 1}, {2, 2}});
    expect.insert(expect.end(), second.begin(), second.end());
    expect.insert(expect.end(), third.begin(), third.end());
    expect.push_back(0x77);
    expect.push_back(0x78);
    EXPECT_EQ(HandleBytes(back.polyList), expect);
    EXPECT_EQ(SlotOf(r.table, 1)->polyOffset, 0);
    EXPECT_EQ(SlotOf(r.table, 0)->polyOffset, 18);
    EXPECT_EQ(SlotOf(r.table, 2)->polyOffset, 36) << "an undisplayed element keeps its points";
}

// Stored data that would drive a walk or a read outside its place ends the translation with a code.
TEST(ElementTables, DamagedTablesAnswerACode)
{
    struct Case {
        const char* why;
        std::function<Handle()> make;
        int32_t code;
    };
    const Case cases[] = {
        {"a display list that loops (the count would let a walk visit slot 0 twice)", [] {
             TableBuilder t(3);
             t.Use(0, kDrawingTypeRect).data = BytesHandle({1});
             t.Use(1, kDrawingTypeRect);
             t.Use(2, kDrawingTypeRect);
             t.Display({0, 1});
             t.Slot(1).next = 0;
             return t.Make();
         }, kElemTableDamaged},
        {"a display link outside the table", [] {
             TableBuilder t(1);
             t.Use(0, kDrawingTypeRect);
             t.Display({0});
             t.Slot(0).next = 5;
             return t.Make();
         }, kElemTableDamaged},
        {"a capacity larger than the table", [] {
             TableBuilder t(1);
             t.Header().capacity = 400;
             return t.Make();
         }, kQVErrReadingFile},
        {"a spare item at an offset outside the spare data", [] {
             TableBuilder t(1);
             t.Use(0, kDrawingTypeCPoly, kElemFlagPolyList).polyOffset = 100;
             t.Display({0});
             t.Header().polyList = BytesHandle(PolyItem({{1, 1}}));
             return t.Make();
         }, kQVErrReadingFile},
        {"a spare item whose points run past the spare data", [] {
             TableBuilder t(1);
             t.Use(0, kDrawingTypeCPoly, kElemFlagPolyList).polyOffset = 0;
             t.Display({0});
             std::vector<uint8_t> item = PolyItem({{1, 1}});
             item[0] = 9;   // nine points claimed, one stored
             t.Header().polyList = BytesHandle(item);
             return t.Make();
         }, kQVErrReadingFile},
        {"a spare item of a type that has none", [] {
             TableBuilder t(1);
             t.Use(0, kDrawingTypeLabel, kElemFlagPolyList).polyOffset = 0;
             t.Display({0});
             t.Header().polyList = BytesHandle(PolyItem({{1, 1}}));
             return t.Make();
         }, -31121},
        {"a damaged nested table: the whole translation fails, nothing is dropped", [] {
             TableBuilder inner(1);
             inner.Use(0, kDrawingTypeRect);
             inner.Display({0});
             inner.Slot(0).next = 0;
             TableBuilder t(1);
             t.Use(0, kDrawingTypeChart, kElemFlagSubTable).subTable = inner.Make();
             t.Display({0});
             return t.Make();
         }, kElemTableDamaged},
        {"a bitmap whose rows overrun its data", [] {
             TableBuilder t(1);
             ElementRec& e = t.Use(0, kDrawingTypeTIFF);
             t.Display({0});
             std::vector<uint8_t> image(128 + 100, 0);
             const int16_t bottom = 30000, rowBytes = 30000;
             std::memcpy(&image[4], &bottom, 2);
             std::memcpy(&image[10], &rowBytes, 2);
             e.data = BytesHandle(image);
             return t.Make();
         }, kQVErrReadingFile},
    };
    for (const Case& c : cases) {
        Handle memory = c.make();
        EXPECT_EQ(CodeOf([&] { DisposeHandle(MemoryCopy(memory)); }), c.code) << c.why;
    }
}

// Groups nest; a table that holds itself, or tables nested deeper than the bound, are damaged.
TEST(ElementTables, NestingIsBounded)
{
    auto group = [](Handle member) {
        TableBuilder t(1);
        t.Use(0, kDrawingTypeGroup, kElemFlagGroupTable).data = member;
        t.Display({0});
        return t.Make();
    };
    TableBuilder leaf(1);
    leaf.Use(0, kDrawingTypeRect);
    leaf.Display({0});
    Handle table = leaf.Make();
    for (int depth = 1; depth < kMaxTableNesting; ++depth)
        table = group(table);
    RoundTrip r = ThroughCommonFile(table);   // 64 levels: translated whole
    Handle inner = r.table;
    for (int depth = 1; depth < kMaxTableNesting; ++depth)
        inner = SlotOf(inner, 0)->data;
    EXPECT_EQ(SlotOf(inner, 0)->type, kDrawingTypeRect);
    EXPECT_EQ(CodeOf([&] { DisposeHandle(MemoryCopy(group(table))); }), kElemTableDamaged) << "65 levels";

    Handle self = group(nullptr);
    reinterpret_cast<ElementRec*>(*self + kElementTableHeaderSize)->data = self;
    EXPECT_EQ(CodeOf([&] { DisposeHandle(MemoryCopy(self)); }), kElemTableDamaged) << "a table inside itself";
}

// A file's bytes for a class procedure or a label's owner table (of whatever run wrote it) never reach memory
// as references: a label reading them would take a foreign handle for its table.
TEST(ElementTables, StoredReferencesAreNotTrusted)
{
    for (uint32_t flags : {uint32_t{kElemFlagText}, uint32_t{0}}) {
        TableBuilder t(1);
        ElementRec& label = t.Use(0, kDrawingTypeLabel, flags);
        label.attr.text.labelTable = Handle::FromId(77);
        t.Display({0});
        test_support::ScratchFile scratch("fileio-elements");
        std::vector<uint8_t> file = ToFile(t.Make(), scratch.Path(), CommonParams(kStreamUsageOutput), CommonVPR());
        const size_t slot = 24;
        uint32_t stored = 0;
        std::memcpy(&stored, &file[slot + 8], 4);
        EXPECT_EQ(stored, 0u) << "no class procedure is written";
        std::memcpy(&stored, &file[slot + 56 + 10], 4);
        EXPECT_EQ(stored, 0u) << "no owner table is written";
        const uint32_t foreign = 0x1234;
        std::memcpy(&file[slot + 8], &foreign, 4);
        std::memcpy(&file[slot + 56 + 10], &foreign, 4);
        WriteFileBytes(scratch.Path(), file);
        Handle back = FromFile(scratch.Path(), CommonParams(kStreamUsageInput), CommonVPR());
        EXPECT_EQ(SlotOf(back, 0)->classProc, 0u) << "flags " << flags;
        EXPECT_FALSE(SlotOf(back, 0)->attr.text.labelTable) << "flags " << flags;
    }
}

// Slots off the display list carry no handle into the copy: their blocks are not translated, so a field that
// said "present" would name a stale id.
TEST(ElementTables, UndisplayedSlotsLoseTheirHandles)
{
    TableBuilder t(2);
    t.Use(0, kDrawingTypeRect).data = BytesHandle({1, 2, 3});
    t.Use(1, kDrawingTypeGroup, kElemFlagSubTable).subTable = NewHandle(4);
    t.Display({});
    t.Header().count = 2;
    Handle copy = MemoryCopy(t.Make());
    EXPECT_FALSE(SlotOf(copy, 0)->data);
    EXPECT_FALSE(SlotOf(copy, 1)->subTable);
}

// A packed table carries its byte order: one written big-endian reads back from inside a little-endian stream.
TEST(ElementTables, PackedTableReadInItsOwnByteOrder)
{
    TableBuilder t(1);
    t.Use(0, kDrawingTypeRect);
    t.Display({0});
    Handle memory = t.Make();
    auto pack = [](QVStream& in, QVStream& out, TranslationData& td) {
        QVPackedDataStreamWrapper writer(out);
        LinkInfo link;
        QVStream* w = writer.CreateWriteStreamForHandle(Handle(), link, kBlockPending, td);
        ElementHeadClass().Translate(in, *w, td);
        writer.Finalize(w, link, kBlockPending, td);
    };
    QVHandleStream big(TranslationParams(kEndianBig, kFloatFormatDouble, kAlign2, kStreamUsageOutput), MemVPR());
    {
        QVHandleStream in(memory, MemIn(), MemVPR());
        TranslationData td;
        pack(in, big, td);
        in.DetachDataHandle();
    }
    Handle packed = big.DetachDataHandle();
    EXPECT_EQ(reinterpret_cast<uint8_t*>(*packed)[8], 0) << "the flag of a big-endian table";
    QVHandleStream in(packed, MemIn(), MemVPR());
    QVHandleStream out(MemParams(), MemVPR());
    QVHandleStream unpacked(MemParams(), MemVPR());
    TranslationData td;
    PackedElementHeadClass().Translate(in, out, td);
    Handle repacked = out.DetachDataHandle();
    QVHandleStream again(repacked, MemIn(), MemVPR());
    LinkInfo link;
    BlockInfo block;
    QVPackedDataStreamWrapper reader(again);
    QVStream* r = reader.CreateReadStreamForHandle(Handle(), link, block, kBlockPending, td);
    ElementHeadClass().Translate(*r, unpacked, td);
    Handle back = unpacked.DetachDataHandle();
    std::vector<uint8_t> want = HandleBytes(memory), got = HandleBytes(back);
    ASSERT_EQ(got.size(), want.size());
    got[20 + 78] = got[20 + 79] = 0;   // the shadow filler, as above
    EXPECT_EQ(got, want);
}

// Payload records in their stored sizes.
TEST(ElementTables, PayloadsInTheirStoredForms)
{
    // Fast symbols: 4 + 3 x 16 in memory, 4 + 3 x 20 in a common file, the count copied whatever it says.
    TableBuilder t(3);
    std::vector<uint8_t> symbols;
    Put<int32_t>(symbols, 99);
    for (int16_t k = 0; k < 3; ++k) {
        Put<int16_t>(symbols, k), Put<int16_t>(symbols, 1), Put<int16_t>(symbols, 2), Put<int16_t>(symbols, 3);
        Put<int32_t>(symbols, 100 + k), Put<int32_t>(symbols, -100 - k);
    }
    t.Use(0, kDrawingTypeFSymbol).data = BytesHandle(symbols);
    // A bitmap of rows 0 to 10, 40 bytes each: 400 pixel bytes after the header.
    std::vector<uint8_t> image(128, 0);
    const int16_t bottom = 10, rowBytes = 40;
    std::memcpy(&image[4], &bottom, 2);
    std::memcpy(&image[10], &rowBytes, 2);
    for (int k = 0; k < 400; ++k)
        image.push_back(static_cast<uint8_t>(k));
    t.Use(1, kDrawingTypeTIFF).data = BytesHandle(image);
    // A multi-polygon of two polygons keeps its byte size, which counts the memory form.
    std::vector<uint8_t> multi;
    const std::vector<uint8_t> a = PolyItem({{1, 2}}), b = PolyItem({});
    Put<int32_t>(multi, 8 + static_cast<int32_t>(a.size() + b.size()));
    Put<int32_t>(multi, 2);
    multi.insert(multi.end(), a.begin(), a.end());
    multi.insert(multi.end(), b.begin(), b.end());
    t.Use(2, kDrawingTypeMultiPoly).data = BytesHandle(multi);
    t.Display({0, 1, 2});
    Handle memory = t.Make();
    RoundTrip r = ThroughCommonFile(memory);
    EXPECT_EQ(r.file.size(), 24u + 3 * 132 + (16 + 4 + 3 * 20) + (16 + 136 + 400) + (16 + 8 + 16 + 8));
    // The fast-symbol records' common form, field by field: value 0, part id, series, category, the chart
    // information's filler 0xCCCC, the point's pad 0xBB 0xBB, vertical, horizontal (little-endian).
    std::vector<uint8_t> stored;
    Put<int32_t>(stored, 99);
    for (int16_t k = 0; k < 3; ++k) {
        Put<int16_t>(stored, k), Put<int16_t>(stored, 1), Put<int16_t>(stored, 2), Put<int16_t>(stored, 3);
        stored.insert(stored.end(), {0xCC, 0xCC, 0xBB, 0xBB});
        Put<int32_t>(stored, 100 + k), Put<int32_t>(stored, -100 - k);
    }
    const size_t symbolsAt = 24 + 3 * 132 + 16;
    ASSERT_GE(r.file.size(), symbolsAt + stored.size());
    EXPECT_EQ(std::vector<uint8_t>(r.file.begin() + long(symbolsAt), r.file.begin() + long(symbolsAt + stored.size())),
              stored);
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_EQ(HandleBytes(SlotOf(r.table, i)->data), HandleBytes(SlotOf(memory, i)->data)) << "slot " << i;
}

// A movie's file form is big-endian in a little-endian file; read back it has new poster and alias handles and
// zeros for its live references; a memory copy gets handles of its own.
TEST(ElementTables, MovieRecords)
{
    std::vector<uint8_t> movie(102, 0);
    uint32_t live = 0x11111111;
    std::memcpy(&movie[0], &live, 4);
    const int16_t volume = -3;
    std::memcpy(&movie[8], &volume, 2);
    Handle poster = BytesHandle({9, 8, 7});
    Handle alias = BytesHandle({1, 2, 3, 4, 5});
    uint32_t id = poster.Id();
    std::memcpy(&movie[90], &id, 4);
    id = alias.Id();
    std::memcpy(&movie[98], &id, 4);
    TableBuilder t(1);
    t.Use(0, kDrawingTypeMoov).data = BytesHandle(movie);
    t.Display({0});
    Handle memory = t.Make();
    RoundTrip r = ThroughCommonFile(memory);
    const size_t data = 24 + 132 + 16;
    EXPECT_EQ(r.file[data + 8], 0xFF);   // volume -3, big-endian
    EXPECT_EQ(r.file[data + 9], 0xFD);
    EXPECT_EQ(r.file[data + 89], 3) << "poster size, big-endian";
    for (Handle back : {SlotOf(r.table, 0)->data, SlotOf(MemoryCopy(memory), 0)->data}) {
        ASSERT_EQ(GetHandleSize(back), 102);
        uint32_t first = 1, posterId = 0, aliasId = 0;
        std::memcpy(&first, *back, 4);
        std::memcpy(&posterId, *back + 90, 4);
        std::memcpy(&aliasId, *back + 98, 4);
        EXPECT_EQ(first, 0u);
        ASSERT_NE(posterId, poster.Id());
        EXPECT_EQ(HandleBytes(Handle::FromId(posterId)), HandleBytes(poster));
        EXPECT_EQ(HandleBytes(Handle::FromId(aliasId)), HandleBytes(alias));
    }
}

// Polygons: no points is the head alone, 2 bytes in memory and 8 in a common file, fillers 0xCCCC/0xCCCCCCCC.
TEST(ElementTables, PolygonHeads)
{
    Handle memory = BytesHandle(PolyItem({}));
    test_support::ScratchFile scratch("fileio-poly");
    auto poly = [](QVStream& in, QVStream& out, TranslationData& td) { PolyPointsClass().Translate(in, out, td); };
    const std::vector<uint8_t> file = ToFile(memory, scratch.Path(), CommonParams(kStreamUsageOutput), CommonVPR(), poly);
    EXPECT_EQ(file, (std::vector<uint8_t>{0, 0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}));
    EXPECT_EQ(HandleBytes(FromFile(scratch.Path(), CommonParams(kStreamUsageInput), CommonVPR(), poly)),
              HandleBytes(memory));
}

namespace {

// The text engine's packing of a laid-out text record with a rotation record.
std::vector<uint8_t> EnginePackedText()
{
    const LargeRectRec rects[2] = {{256, 512, 2560, 5120}, {256, 512, 2560, 5120}};
    TXHandle record = TXNew(0, rects, nullptr, nullptr);
    EXPECT_TRUE(record && TXSet(record, "Engine text", 11));
    (*record)->flags |= 0x0100;
    Handle packed = TXPack(record);
    TxRotationInfo rotation{};
    rotation.angle = 45;
    rotation.sine = rotation.cosine = 0.7071067811865476;
    EXPECT_EQ(TXSetPackedRotation(packed, &rotation), noErr);
    std::vector<uint8_t> bytes = HandleBytes(packed);
    DisposeHandle(packed);
    TXDispose(record);
    return bytes;
}

}  // namespace

// Text objects, bulleted texts (one with a pictograph bullet), master and prototype items hold packed text:
// through a common file and into a memory copy each comes back byte for byte, and a second round trip writes
// the same file and reads the same table. Through an old big-endian file every text comes back byte for byte
// too, the engine's own packing included.
TEST(ElementTables, TextElementsInEveryForm)
{
    const std::vector<uint8_t> engine = EnginePackedText();
    fileio_test::BulletedText pictograph{0, -1, {fileio_test::ShapeTable(kDrawingTypeRect, {0, 0, 512, 768})}};
    const std::vector<uint8_t> bulleted = pictograph.Build();
    const std::vector<uint8_t> plainBullets = fileio_test::BulletedText{-1, -1, {}}.Build();
    auto table = [&](bool withEngineText) {
        TableBuilder t(4);
        const int16_t types[4] = {kDrawingTypeTX, kDrawingTypeTXBullet, kDrawingTypeMaster + 2, kDrawingTypeProto + 5};
        const std::vector<uint8_t>* data[4] = {withEngineText ? &engine : &plainBullets, &bulleted, &plainBullets,
                                              &bulleted};
        for (int16_t i = 0; i < 4; ++i)
            t.Use(i, types[i], kElemFlagPlainValue).data = BytesHandle(*data[i]);
        t.Display({0, 1, 2, 3});
        return t.Make();
    };
    auto sameTables = [](Handle a, Handle b) {
        ASSERT_EQ(GetHandleSize(a), GetHandleSize(b));
        EXPECT_EQ(std::memcmp(*a, *b, kElementTableHeaderSize), 0);
        for (int16_t i = 0; i < 4; ++i) {
            SlotCopy x = SlotOf(a, i), y = SlotOf(b, i);
            ASSERT_TRUE(x->data && y->data) << "slot " << i;
            EXPECT_EQ(HandleBytes(x->data), HandleBytes(y->data)) << "slot " << i;
            x->data = y->data = nullptr;
            EXPECT_EQ(std::memcmp(x.bytes, y.bytes, sizeof x.bytes), 0) << "slot " << i;
        }
    };

    Handle memory = table(true);
    const RoundTrip first = ThroughCommonFile(memory);
    const RoundTrip second = ThroughCommonFile(first.table);
    EXPECT_EQ(second.file, first.file) << "a second save writes what the first wrote";
    sameTables(first.table, second.table);
    EXPECT_EQ(HandleBytes(SlotOf(first.table, 0)->data), engine);
    EXPECT_EQ(HandleBytes(SlotOf(first.table, 1)->data), bulleted);
    Handle copy = MemoryCopy(memory);   // a library item's copy
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_EQ(HandleBytes(SlotOf(copy, i)->data), HandleBytes(SlotOf(memory, i)->data)) << "slot " << i;

    test_support::ScratchFile scratch("fileio-elements-old");
    for (bool withEngineText : {false, true}) {
        Handle stored = table(withEngineText);
        ToFile(stored, scratch.Path(), OldBigParams(kStreamUsageOutput), OldVPR(kPlatformMac));
        Handle old = FromFile(scratch.Path(), OldBigParams(kStreamUsageInput), OldVPR(kPlatformMac));
        for (int16_t i = 0; i < 4; ++i)
            EXPECT_EQ(HandleBytes(SlotOf(old, i)->data), HandleBytes(SlotOf(stored, i)->data)) << "slot " << i;
    }

    // Windows files: a version-6 common file as a Macintosh one; from a version-5 file each text record copy
    // (its flag word at 30) gets bit 0x1.
    const VPRInfo windows[] = {VPRInfo(kVersion6, kPlatformWin, kRepresentationFile),
                               VPRInfo(kVersion5, kPlatformWin, kRepresentationFile)};
    for (const VPRInfo& vpr : windows) {
        ToFile(memory, scratch.Path(), CommonParams(kStreamUsageOutput), vpr);
        Handle back = FromFile(scratch.Path(), CommonParams(kStreamUsageInput), vpr);
        for (int16_t i = 1; i < 4; ++i) {
            std::vector<uint8_t> want = HandleBytes(SlotOf(memory, i)->data);
            if (vpr.IsWin50File())
                want[30] |= 0x1;
            EXPECT_EQ(HandleBytes(SlotOf(back, i)->data), want) << "slot " << i;
        }
        EXPECT_EQ(HandleBytes(SlotOf(back, 0)->data).size(), engine.size());
    }
    for (Handle h : pictograph.tables)
        DisposeHandle(h);
}
