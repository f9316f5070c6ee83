// SwapSectionsTest.cpp - sections of the older platform's documents, built big-endian byte by byte, turned
// to host order; damaged counts fail with the error shown.
#include "UI_Sources/UIFile/SwapSections.h"

#include "UI_Sources/UIFile/ByteOrder.h"
#include "UI_Sources/UIFile/Naturalize.h"
#include "drawing/core/ElementTable.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "fileio/streams/PlatformConversion.h"
#include "framework/Alerts.h"
#include "drawing/core/FontNumbers.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Big-endian bytes, written field by field.
struct BE {
    // The bytes built so far, most significant first. Each writer returns the builder, so a record
    // reads as one chain in field order.
    std::vector<uint8_t> b;
    BE& U8(uint8_t v) { b.push_back(v); return *this; }
    BE& U16(uint16_t v) { return U8(uint8_t(v >> 8)).U8(uint8_t(v)); }
    BE& U32(uint32_t v) { return U16(uint16_t(v >> 16)).U16(uint16_t(v)); }
    BE& Ext(double d)
    {
        // A big-endian real starts with its sign and exponent, which the host-order form keeps at
        // the end, so the ten bytes are written from index 9 down to 0.
        const QVIO::PdFloat x = QVIO_dtox80(&d);
        for (int i = 9; i >= 0; --i)
            U8(x.bytes[i]);
        return *this;
    }
    BE& Zeros(size_t n) { b.insert(b.end(), n, 0); return *this; }
    size_t size() const { return b.size(); }
};

// The handle is exactly as long as the bytes given. SwapIt is passed no byte count, so the
// handle's size is what tells it where a damaged section ends.
Handle HandleOf(const std::vector<uint8_t>& bytes)
{
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// Reads a host-order value at a byte offset. Copying instead of casting the pointer allows the
// unaligned places these packed records use, such as the 32-bit value at offset 10 of the cell
// block.
template <typename T>
T At(Handle h, size_t at)
{
    T v;
    std::memcpy(&v, *h + at, sizeof v);
    return v;
}

double ExtAt(Handle h, size_t at)
{
    QVIO::PdFloat x;
    std::memcpy(x.bytes, *h + at, 10);
    return QVIO_x80tod(&x);
}

class Sections : public ::testing::Test {
protected:
    // With ShowNoWindows set, the alert of a failed conversion does not appear, and its text can
    // be read from LastUnshownAlertText. The old value is saved for TearDown, while
    // gWriteUnshownAlerts goes back to true whatever it was before.
    void SetUp() override
    {
        ASSERT_GE(OpenApplicationResFile(), 0);
        windows_ = ShowNoWindows;
        ShowNoWindows = 1;
        gWriteUnshownAlerts = false;
    }
    void TearDown() override
    {
        ShowNoWindows = windows_;
        gWriteUnshownAlerts = true;
        for (Handle h : owned_)
            DisposeHandle(h);
    }
    // The fixture disposes of the handle in TearDown, so a test may stop at a failed ASSERT, or
    // pass the handle straight into SwapIt, without freeing it.
    Handle Own(const std::vector<uint8_t>& bytes)
    {
        owned_.push_back(HandleOf(bytes));
        return owned_.back();
    }
    int16_t windows_ = 0;
    std::vector<Handle> owned_;
};

// A one-column cell block: H = 4, two rows, a number in row 0 and a formatted number in row 1.
BE CellBlock(int16_t lastRow)
{
    BE c;
    // The offsets in this header count from byte 4, after H. The table starts at 4 + 18 = 22, the
    // data area at 4 + 26 = 30, and the block ends at 4 + 62 = 66.
    c.U32(4).U16(uint16_t(lastRow)).U16(0).U16(0xFFFF).U32(18 + 8).U32(18 + 8 + 2 + 14 + 20).U32(0);
    // Record offsets count from byte 30: 2 leads past the reserved word to the number record at
    // 32, and 2 + 14 = 16 to the formatted record at 46.
    c.U32(2).U32(2 + 14);   // the table: offsets from the data area
    c.U16(0);               // reserved
    c.U32(0x40000000).Ext(2.5);            // number record
    c.U32(0x10000001).Ext(-0.125).U16(7).U32(0);   // formatted record: value, format code, extra
    return c;
}

TEST_F(Sections, ACellBlockConvertsItsTableAndValues)
{
    Handle h = Own(CellBlock(1).b);
    ASSERT_EQ(SwapIt(2, h, nullptr, 0, 70), 1);
    EXPECT_EQ(At<int32_t>(h, 0), 4);
    EXPECT_EQ(At<int16_t>(h, 4), 1);
    EXPECT_EQ(At<int32_t>(h, 10), 26);
    // The head 0x40000000 is one 32-bit word, so on a little-endian host its high byte ends up
    // fourth, at 32 + 3 = 35.
    EXPECT_EQ(At<uint8_t>(h, 4 + 26 + 2 + 3), 0x40) << "the flag byte, high byte of the head";
    QVIO::PdFloat x;
    std::memcpy(x.bytes, *h + 4 + 26 + 2 + 4, 10);
    EXPECT_EQ(QVIO_x80tod(&x), 2.5);
    std::memcpy(x.bytes, *h + 4 + 26 + 16 + 4, 10);
    EXPECT_EQ(QVIO_x80tod(&x), -0.125);
    EXPECT_EQ(At<int16_t>(h, 4 + 26 + 16 + 14), 7) << "the format code";

    // A table that claims more rows than the block holds.
    Handle damaged = Own(CellBlock(3000).b);
    // A last row of 3000 means 3001 offsets, or 12004 bytes of table, while the block has 66 bytes
    // in all.
    EXPECT_EQ(SwapIt(2, damaged, nullptr, 0, 70), 0);
    EXPECT_NE(LastUnshownAlertText().find("older format could not be converted"), std::string::npos);
}

// A BX list (first id 1) of the given items, big-endian.
BE List(const std::vector<std::vector<uint8_t>>& items)
{
    // Sixteen bytes of header and one 32-bit offset per item; the offsets count from the start of
    // the list. Items of 18 and 14 bytes give a head of 24, offsets 24 and 42 and a size of 56.
    const uint32_t head = 16 + 4 * uint32_t(items.size());
    uint32_t size = head;
    for (const auto& item : items)
        size += uint32_t(item.size());
    BE l;
    l.U32(size).U8(kListKindBX).U8(0).U16(2).U16(uint16_t(items.size())).U16(1).U32(0);
    uint32_t at = head;
    for (const auto& item : items) {
        l.U32(at);
        at += uint32_t(item.size());
    }
    for (const auto& item : items)
        l.b.insert(l.b.end(), item.begin(), item.end());
    return l;
}

TEST_F(Sections, GatherAndCalculationListsConvertTheirItems)
{
    BE header;
    header.U16(3).U16(4).U16(5).U16(6).U16(1).U16(10).U16(20).U16(30).U16(40);   // one rectangle
    BE ranges;
    ranges.U16(1).U16(7).U16(8).U16(1).U16(2).U16(3).U16(4);
    Handle gather = Own(List({header.b, ranges.b}).b);
    ASSERT_EQ(SwapIt(3, gather, nullptr, 0, 70), 1);
    const size_t first = 16 + 8;
    EXPECT_EQ(At<int16_t>(gather, first), 3);
    EXPECT_EQ(At<int16_t>(gather, first + 16), 40) << "the rectangle's last coordinate";
    EXPECT_EQ(At<int16_t>(gather, first + 18 + 2), 7);

    // A formula: head 0xFFFF, a constant of 10 bytes, a reference (class 7) of 4, the end.
    BE tokens;
    // After the head each token is a code word, a length word and that many operand bytes. The
    // constant therefore lies at item offset 6, the reference's operand at 20 and the closing zero
    // word at 24.
    tokens.U16(0xFFFF).U16(0x0501).U16(10).Ext(0.1).U16(0x0700).U16(4).U32(0x01020304).U16(0);
    Handle calc = Own(List({tokens.b}).b);
    ASSERT_EQ(SwapIt(13, calc, nullptr, 0, 70), 1);
    EXPECT_EQ(ExtAt(calc, 16 + 4 + 6), 0.1);
    EXPECT_EQ(At<uint32_t>(calc, 16 + 4 + 20), 0x01020304u);

    // An item whose length word runs past the list.
    BE overrun;
    overrun.U16(0xFFFF).U16(0x0501).U16(200).Zeros(4);
    EXPECT_EQ(SwapIt(13, Own(List({overrun.b}).b), nullptr, 0, 70), 0);
    // An offset past the list's end.
    BE bad = List({tokens.b});
    // The item's offset is the long at byte 16. Changing its third byte turns 20 into 0x4014, or
    // 16404, in a list of 46 bytes.
    bad.b[16 + 2] = 0x40;
    EXPECT_EQ(SwapIt(13, Own(bad.b), nullptr, 0, 70), 0);
}

TEST_F(Sections, AWindowRecordConvertsItsFields)
{
    BE w;
    // The reals lie at 6, 16, 40 and 50, and the last field set, the long at 76, ends at 80; zeros
    // fill the record to 126 bytes. The numbers count up from 3, so a value taken from a
    // neighbouring field shows.
    w.U32(0x11223344).U8(1).U8(2).Ext(0.5).Ext(1.5).U16(3).U16(4).U8(5).U8(6).U32(7).U32(8).Ext(-2.0).Ext(4.0)
        .U32(9).U32(10).U16(11).U16(12).U16(13).U16(14).U32(15);
    w.Zeros(126 - w.size());
    Handle h = Own(w.b);
    ASSERT_EQ(SwapIt(18, h, nullptr, 0, 70), 1);
    EXPECT_EQ(At<uint32_t>(h, 0), 0x11223344u);
    EXPECT_EQ(ExtAt(h, 6), 0.5);
    EXPECT_EQ(ExtAt(h, 50), 4.0);
    EXPECT_EQ(At<int16_t>(h, 26), 3);
    EXPECT_EQ(At<int16_t>(h, 74), 14);
    EXPECT_EQ(At<uint32_t>(h, 76), 15u);
}

TEST_F(Sections, AnElementTableTakesTheHostPlatformAndItsAttributes)
{
    BE t;
    // A 20-byte header and one 128-byte element. Byte 4 is written as 0 and must read 1
    // afterwards, the mark of the host platform.
    t.U32(0).U8(0).U8(1).U16(0).U16(0).U16(0xFFFF).U32(0).U16(1).U16(1);
    t.U16(9).Zeros(6).U32(0).U32(0x20);   // type 9; class procedure; flags: text
    for (int i = 0; i < 10; ++i)
        t.U32(uint32_t(100 + i));
    t.U16(3).Zeros(28);                   // text attributes: font 3
    // From here the values are their own offsets inside the element: the words 86, 88 and 90, then
    // the longs 92, 96 and 100. A value read from the wrong place would show where it came from.
    t.U16(86).U16(88).U16(90).U32(92).U32(96).U32(100).U16(0xFFFF).U16(0xFFFF).Zeros(20);
    ASSERT_EQ(t.size(), 20u + 128u);
    Handle h = Own(t.b);
    ASSERT_EQ(SwapIt(10, h, nullptr, 1, 70), 1);
    EXPECT_EQ(At<uint8_t>(h, 4), 1);
    EXPECT_EQ(At<int16_t>(h, 20), 9);
    EXPECT_EQ(At<uint32_t>(h, 20 + 12), 0x20u);
    EXPECT_EQ(At<int16_t>(h, 20 + 56), 3) << "text attributes by their template";
    EXPECT_EQ(At<uint32_t>(h, 20 + 96), 96u);

    // A capacity the block does not hold.
    BE big = t;
    // The high byte of the capacity word changes 1 into 0x1001, so the header claims 4097 elements
    // of 128 bytes in a block that holds one.
    big.b[16] = 0x10;
    EXPECT_EQ(SwapIt(10, Own(big.b), nullptr, 1, 70), 0);
}

TEST_F(Sections, DamagedOrNotConvertibleSectionsFail)
{
    Handle h = Own(std::vector<uint8_t>(64, 0));
    // A notebook too short for its header, lists of no kind, and the types that have no conversion.
    for (int16_t type : {1, 4, 5, 23, 27, 29}) {
        EXPECT_EQ(SwapIt(type, h, nullptr, 1, 70), 0) << type;
    }
    // Types 0 and 20 report success, while the types above report failure for the same 64 zero
    // bytes; a caller learns the difference from the result alone.
    EXPECT_EQ(SwapIt(0, h, nullptr, 0, 70), 1);
    EXPECT_EQ(SwapIt(20, h, nullptr, 0, 70), 1);
    EXPECT_EQ(std::vector<uint8_t>(*h, *h + 64), std::vector<uint8_t>(64, 0));
    EXPECT_FALSE(TypeSwappingOpen()) << "each section closes the scope it opened";
}

}  // namespace

namespace {

BE FontRecord(const std::string& name, uint16_t saved)
{
    // A font record takes 68 bytes: a length-prefixed name in 64 bytes, the number when saved at
    // 64, and a word at 66 that the conversion fills in with this system's number. The name may
    // have at most 63 characters, because the padding count is unsigned and would wrap.
    BE f;
    f.U8(uint8_t(name.size()));
    f.b.insert(f.b.end(), name.begin(), name.end());
    f.Zeros(63 - name.size());
    f.U16(saved).U16(0);
    return f;
}

std::string NameAt(Handle h, size_t at)
{
    return std::string(*h + at + 1, uint8_t((*h)[at]));
}

TEST_F(Sections, FontTablesTakeTheInstalledFamiliesOrAUsableFont)
{
    Str255 installed;
    GetFontName(1, installed);   // the application font's family
    const std::string family(reinterpret_cast<char*>(installed + 1), installed[0]);
    ASSERT_FALSE(family.empty());
    BE table = FontRecord(family, 5);
    // The three records start at 0, 68 and 136: a family that is installed, a short name and a
    // name no font has. The last two must both come out as Helvetica.
    const BE helv = FontRecord("Helv", 6), unknown = FontRecord("No Such Face", 7);
    table.b.insert(table.b.end(), helv.b.begin(), helv.b.end());
    table.b.insert(table.b.end(), unknown.b.begin(), unknown.b.end());
    Handle h = Own(table.b);
    ASSERT_EQ(SwapIt(14, h, nullptr, 0, 70), 1);
    int16_t want = 0;
    GetFNum(installed, &want);
    EXPECT_EQ(NameAt(h, 0), family);
    EXPECT_EQ(At<int16_t>(h, 64), 5) << "the number when saved";
    EXPECT_EQ(At<int16_t>(h, 66), want);
    EXPECT_EQ(NameAt(h, 68), "Helvetica");
    EXPECT_EQ(NameAt(h, 136), "Helvetica");
    int16_t helvetica = 0;
    GetFontNumber(reinterpret_cast<const unsigned char*>("\x09Helvetica"), &helvetica);
    EXPECT_EQ(At<int16_t>(h, 68 + 66), helvetica);
}

TEST_F(Sections, LibraryItemsAndLayoutPartsConvertInTheirOwnScope)
{
    BE header;
    header.U16(3).U16(4).U16(5);   // a gather header of 6 bytes: only its first two values convert
    // The list holds one item, at 16 + 4 = 20. Its third word, 00 05 as stored, reads as 0x0500 on
    // a little-endian host, which shows that it was not swapped.
    Handle gather = Own(List({header.b}).b);
    EXPECT_EQ(SwapLibraryType(gather, FOUR_CHAR_CODE("CHRN")), 1);
    EXPECT_EQ(At<int16_t>(gather, 20), 3);
    EXPECT_EQ(At<int16_t>(gather, 22), 4);
    EXPECT_EQ(At<uint16_t>(gather, 24), 0x0500) << "left as stored";
    EXPECT_EQ(SwapLibraryType(gather, FOUR_CHAR_CODE("PICT")), 1);
    EXPECT_EQ(SwapLibraryType(gather, FOUR_CHAR_CODE("ZZZZ")), 0);
    uint8_t part[8] = {1, 2, 3, 4};
    EXPECT_EQ(SwapTemplatePart(3, part, 8), 1);
    EXPECT_EQ(SwapTemplatePart(9, part, 8), 0);
    EXPECT_EQ(part[0], 1);
    EXPECT_FALSE(TypeSwappingOpen());
}

}  // namespace

namespace {

// A BS list (ids ascending) of (id, item) pairs, big-endian; a negative id's item is itself a list.
BE BSList(const std::vector<std::pair<int16_t, std::vector<uint8_t>>>& items)
{
    // Each slot is a 16-bit id and a 32-bit offset from the start of the list, six bytes. The
    // caller must pass the ids in ascending order, since nothing here sorts them; highest starts
    // at 0, so a list of negative ids alone records 0.
    const uint32_t head = 16 + 6 * uint32_t(items.size());
    uint32_t size = head;
    int16_t highest = 0;
    for (const auto& [id, item] : items) {
        size += uint32_t(item.size());
        highest = std::max(highest, id);
    }
    BE l;
    l.U32(size).U8(kListKindBS).U8(0).U16(2).U16(uint16_t(items.size())).U16(uint16_t(highest)).U32(0);
    uint32_t at = head;
    for (const auto& [id, item] : items) {
        l.U16(uint16_t(id)).U32(at);
        at += uint32_t(item.size());
    }
    for (const auto& [id, item] : items)
        l.b.insert(l.b.end(), item.begin(), item.end());
    return l;
}

// A sub-list of a format list: its heritage record (item 0) names the part.
BE SubList(int16_t part, const std::vector<std::pair<int16_t, std::vector<uint8_t>>>& items)
{
    // Item 0 goes first to keep the ids ascending, so the ids passed in must be above 0. Its
    // second word holds the part with the sign turned: part -42 is written as 42.
    std::vector<std::pair<int16_t, std::vector<uint8_t>>> all;
    all.push_back({0, BE().U16(1).U16(uint16_t(-part)).b});
    all.insert(all.end(), items.begin(), items.end());
    return BSList(all);
}

BE Graphic(uint16_t penWidth)
{
    BE g;
    g.Zeros(6).U16(penWidth).Zeros(2).U16(0x0102).U16(0x0304).Zeros(16);
    return g;
}

BE TextAttributes(uint16_t font)
{
    BE t;
    t.U16(font).Zeros(4).U16(0x1234).Zeros(22);
    return t;
}

template <typename T>
T Field(const uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

double Ext(const uint8_t* p)
{
    QVIO::PdFloat x;
    std::memcpy(x.bytes, p, 10);
    return QVIO_x80tod(&x);
}

// The item of id in a host-order BS list at offset, or null.
const uint8_t* Item(Handle h, size_t list, int16_t id)
{
    // Offsets count from the list's own start. For a nested list the caller passes its distance
    // from the handle's first byte, and the item is then found in the same way.
    const uint8_t* base = reinterpret_cast<uint8_t*>(*h) + list;
    const uint16_t slots = Field<uint16_t>(base + 8);
    for (uint16_t s = 0; s < slots; ++s)
        if (Field<int16_t>(base + 16 + 6 * s) == id)
            return base + Field<int32_t>(base + 16 + 6 * s + 2);
    return nullptr;
}

TEST_F(Sections, AChartFormatListConvertsEachPartByItsRecord)
{
    BE general;
    // A format list needs this general record under id 1; AProcessDataListConvertsInsideItsPart
    // expects one without it to fail.
    general.U16(2).U32(0x4).Ext(1.25).Ext(0.25).U32(256).U32(256).Zeros(24);   // 3-D column chart
    BE axis = Graphic(2);
    axis.U32(0x11223344).U32(0).Ext(10.0).Ext(-5.0).Ext(2.5).U16(4).Ext(-5.0).U16(12).Zeros(8).U16(1).U16(2)
        .U16(1).Ext(0.75).Ext(100.0).U16(1).U16(0x0102).Ext(10.0).U16(0).U16(0).U16(0).U32(0x01020304).U16(0)
        .U16(1).U16(0).Ext(-5.0).Ext(7.5);
    ASSERT_EQ(axis.size(), 166u);
    BE pie;
    pie.Ext(90.0).U16(2).U16(1).Ext(50.0);   // pie options: a 24-byte record of a variable id
    BE shown;                                // shown values: two 58-byte records
    // Two records in one item check that the conversion goes on after the first: the second starts
    // at 58, and its rotation, 101, lies at 58 + 56.
    for (uint16_t rotation : {5, 101}) {
        const BE text = TextAttributes(3);
        shown.b.insert(shown.b.end(), text.b.begin(), text.b.end());
        shown.U16(1).U32(512).U8(2).U8(3).U8(0).U8(0).U32(0).U32(0x100).U32(0x200).U32(1).U16(rotation);
    }
    ASSERT_EQ(shown.size(), 116u);
    BE ticks;
    ticks.U16(2).Ext(0.5).U16(1).Ext(1.5).U16(0);   // tick list: a count and 12-byte entries
    BE script;
    script.U32(7).U32(0xFFFFFFF9);
    BE dirty;                                       // the dirty record, 64 bytes of 32-bit words
    for (uint32_t w = 0; w < 16; ++w)
        dirty.U32(w << 8);
    BE title = TextAttributes(4);                   // axis titles of series 1: a C string
    title.U16(0).U16(0).U16(0).U16(0);
    const std::string text = "Depth";
    title.b.insert(title.b.end(), text.begin(), text.end());
    title.Zeros(128 - text.size()).U32(0).U32(0).U32(0).U32(0);
    ASSERT_EQ(title.size(), 182u);

    // The slots are in ascending id order, so the sub-lists of axis titles and axes come ahead of
    // the general record that gives the chart's kind; the titles must still convert as those of a
    // 3-D chart.
    const BE list = BSList({{-42, SubList(-42, {{1, title.b}}).b},
                            {-2, SubList(-2, {{1, axis.b}}).b},
                            {1, general.b}, {45, shown.b}, {95, pie.b}, {131, dirty.b}, {231, ticks.b},
                            {319, script.b}});
    Handle h = Own(list.b);
    ASSERT_EQ(SwapIt(5, h, nullptr, 1, 70), 1) << LastUnshownAlertText();

    const uint8_t* g = Item(h, 0, 1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Field<int16_t>(g), 2);
    EXPECT_EQ(Field<uint32_t>(g + 2), 0x4u);
    EXPECT_EQ(Ext(g + 6), 1.25);
    EXPECT_EQ(Field<int32_t>(g + 30), 256);

    const uint8_t* axes = Item(h, 0, -2);
    ASSERT_NE(axes, nullptr);
    const uint8_t* a = Item(h, size_t(axes - reinterpret_cast<uint8_t*>(*h)), 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Field<int16_t>(a + 6), 2) << "the axis line's pen width";
    EXPECT_EQ(Field<uint32_t>(a + 30), 0x11223344u);
    EXPECT_EQ(Ext(a + 38), 10.0);
    EXPECT_EQ(Ext(a + 48), -5.0);
    EXPECT_EQ(Field<int16_t>(a + 68), 4);
    EXPECT_EQ(Field<int16_t>(a + 118), 0x0102);
    EXPECT_EQ(Field<int32_t>(a + 136), 0x01020304);
    EXPECT_EQ(Field<int16_t>(a + 142), 1) << "the axis number";
    EXPECT_EQ(Ext(a + 156), 7.5);

    const uint8_t* p = Item(h, 0, 95);
    EXPECT_EQ(Ext(p), 90.0);
    EXPECT_EQ(Field<int16_t>(p + 10), 2);
    EXPECT_EQ(Ext(p + 14), 50.0);

    const uint8_t* v = Item(h, 0, 45);
    EXPECT_EQ(Field<int16_t>(v), 3) << "the first record's font";
    EXPECT_EQ(Field<int32_t>(v + 32), 512);
    EXPECT_EQ(Field<int16_t>(v + 56), 5);
    EXPECT_EQ(Field<int16_t>(v + 58), 3) << "the second record's font";
    EXPECT_EQ(Field<uint32_t>(v + 58 + 44), 0x100u);
    EXPECT_EQ(Field<int16_t>(v + 58 + 56), 101);

    const uint8_t* t = Item(h, 0, 231);
    EXPECT_EQ(Field<int16_t>(t), 2);
    EXPECT_EQ(Ext(t + 14), 1.5);
    EXPECT_EQ(Field<int32_t>(Item(h, 0, 319) + 4), -7);
    EXPECT_EQ(Field<uint32_t>(Item(h, 0, 131) + 60), 15u << 8);

    // A 3-D chart's axis titles take their text as a length-prefixed string.
    const uint8_t* titles = Item(h, 0, -42);
    const uint8_t* s1 = Item(h, size_t(titles - reinterpret_cast<uint8_t*>(*h)), 1);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(Field<int16_t>(s1), 4);
    // The text was written as a C string at offset 38. Afterwards byte 38 holds its length, 5, and
    // the characters have moved up to 39.
    EXPECT_EQ(s1[38], text.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s1 + 39), text.size()), text);
}

TEST_F(Sections, FormatItemsThatDoNotFitTheirRecordFail)
{
    struct Case {
        int16_t part;
        std::vector<uint8_t> item;
        const char* why;
    } cases[] = {
        {231, BE().U16(3).Ext(0.5).U16(1).b, "a tick list counting more entries than it holds"},
        {95, BE().Zeros(50).b, "50 bytes are no whole number of 24-byte pie options"},
        {262, BE().Zeros(6).b, "an array of 32-bit values of 6 bytes"},
        {322, BE().Zeros(4).b, "a part id past the last"},
        {89, BE().Zeros(40).b, "a part whose record has no template"},
    };
    for (const Case& c : cases) {
        Handle h = Own(BSList({{c.part, c.item}}).b);
        EXPECT_EQ(SwapIt(5, h, nullptr, 1, 70), 0) << c.why;
    }
    // An empty item converts nothing and succeeds; a part without a stored record is left as it is.
    Handle h = Own(BSList({{1, BE().U16(2).U32(0).Zeros(52).b}, {16, {}}, {17, BE().U16(0x0102).b}}).b);
    // Items 16 and 17 have the same offset, since item 16 has no bytes. Item 17 keeps its two
    // bytes as stored, 01 02, which a little-endian host reads as 0x0201.
    ASSERT_EQ(SwapIt(5, h, nullptr, 1, 70), 1);
    EXPECT_EQ(Field<uint16_t>(Item(h, 0, 17)), 0x0201) << "plain bytes";
}

TEST_F(Sections, ChartListAndChartDataItemsConvertByTheirRecords)
{
    BE chart;
    chart.U32(0).U32(100).U32(200).U32(300).U32(400).U32(0);
    Handle charts = Own(List({chart.b}).b);
    ASSERT_EQ(SwapIt(4, charts, nullptr, 0, 70), 1);
    EXPECT_EQ(At<int32_t>(charts, 20 + 4), 100);
    EXPECT_EQ(At<int32_t>(charts, 20 + 16), 400);

    BE data;
    for (double d : {1.0, 2.0, 3.0, 4.0, 5.0, -6.0})
        data.Ext(d);
    Handle h = Own(List({data.b}).b);
    // The fourth argument decides what section type 5 means: with 0 it is a plain list of chart
    // data items, and with 1, as above, a format list.
    ASSERT_EQ(SwapIt(5, h, nullptr, 0, 70), 1);
    EXPECT_EQ(ExtAt(h, 20), 1.0);
    EXPECT_EQ(ExtAt(h, 20 + 50), -6.0);
    // 130 bytes are thirteen whole reals, so the failure shows that a data record is longer than
    // one real.
    EXPECT_EQ(SwapIt(5, Own(List({BE().Zeros(130).b}).b), nullptr, 0, 70), 0) << "not whole records";
}

// The stored notebook header and count sheet records.
BE NotebookBytes(int16_t count)
{
    // The padding calls bring the fields to fixed places: 32 after the name, 130 for the stamp,
    // 1812 for the word 40 and 1908 for the first sheet record. What comes before each place must
    // not be longer than it, because the padding count is unsigned.
    BE n;
    const std::string name = "Old notebook";
    n.U8(uint8_t(name.size()));
    n.b.insert(n.b.end(), name.begin(), name.end());
    n.Zeros(32 - n.size()).U32(0x00010002).U16(1).U16(2).U16(3).U16(4).Zeros(8).U32(5).U32(6).U32(7).U32(8).U16(9)
        .U16(3);
    n.Zeros(130 - n.size());
    n.U32(0xAABBCCDD).U32(0x11223344);               // the document stamp
    for (uint16_t c = 1; c <= 8; ++c)
        n.U16(c);                                    // sheet counters
    n.Zeros(20).U16(21).U16(22);                     // print handles, ids
    n.U8(0).U8(0).U16(4).U16(0).U16(0).U32(792 * 256).U32(612 * 256).U32(0x00010001);   // page set-up
    n.U16(0xFFFF).U16(17).Zeros(8).U16(592).U16(618).U16(1210).U16(5).U16(2).U32(0).Zeros(20).U16(0).Zeros(72)
        .Zeros(8);
    const std::string title = "Title";
    n.U8(uint8_t(title.size()));
    n.b.insert(n.b.end(), title.begin(), title.end());
    n.Zeros(1812 - n.size());
    n.U16(40).Zeros(24).U16(uint16_t(count)).U16(uint16_t(count)).U16(3).U16(1).U16(0).Zeros(16);
    n.Zeros(1908 - n.size());
    for (int16_t i = 0; i < count; ++i) {
        const size_t s = n.size();
        // A sheet record is 1166 bytes, with 257 longs from 70 to 1098 and smaller fields on both
        // sides. The size check at the end catches a field added or left out here.
        n.U8(6).Zeros(63).U16(uint16_t(1 + i)).U32(0x20);
        for (int e = 0; e < 257; ++e)
            n.U32(uint32_t(e * 1000));
        n.U32(3072).U32(0).U32(0).U32(0).U16(21).U8(9).U8(0).U8(0).U8(1).U16(9).U16(2).U16(11).U16(0).U16(0)
            .U16(3).U16(4).U16(1).U16(2).U16(5).U16(6).U32(0).U32(0xDEADBEEF).U32(0x12345678).U16(0xABCD)
            .Zeros(2).U32(0).U8(1).U8(2).U16(0x0102);
        EXPECT_EQ(n.size() - s, 1166u);
    }
    return n;
}

TEST_F(Sections, ANotebookConvertsItsHeaderAndSheetRecordsByVersion)
{
    // Both versions get the same bytes. The results expected here differ only in the last word of
    // a sheet record, which is converted for version 33 and set to 0 for version 32.
    for (int16_t version : {33, 32}) {
        const BE stored = NotebookBytes(2);
        Handle h = Own(stored.b);
        ASSERT_EQ(SwapIt(1, h, nullptr, 2, version), 1) << version;
        EXPECT_EQ(std::memcmp(*h, stored.b.data(), 32), 0) << "the name is text";
        EXPECT_EQ(At<uint16_t>(h, 70), 3u) << "the drawing count";
        EXPECT_EQ(At<uint32_t>(h, 130), 0xAABBCCDDu);
        EXPECT_EQ(At<uint16_t>(h, 138 + 14), 8u);
        EXPECT_EQ(At<int32_t>(h, 178 + 8), 792 * 256) << "the page height";
        EXPECT_EQ(At<int16_t>(h, 198), -1) << "no background";
        EXPECT_EQ(At<int16_t>(h, 216), 5) << "the chart state's sheet";
        EXPECT_EQ(std::string(*h + 327, 5), "Title");
        EXPECT_EQ(At<int16_t>(h, 1812), 40);
        EXPECT_EQ(At<int16_t>(h, 1840), 2) << "the sheet count";
        for (int i = 0; i < 2; ++i) {
            const size_t s = 1908 + 1166 * size_t(i);
            EXPECT_EQ(At<int16_t>(h, s + 64), 1 + i);
            EXPECT_EQ(At<int32_t>(h, s + 70 + 4 * 256), 256000);
            EXPECT_EQ(At<int16_t>(h, s + 1114), 21);
            EXPECT_EQ(At<int16_t>(h, s + 1130), 3) << "the current cell";
            // The ten bytes from 1146 were stored as 0xDEADBEEF, 0x12345678 and 0xABCD, so a zero
            // here comes from the conversion and not from the input.
            EXPECT_EQ(At<uint64_t>(h, s + 1146), 0u) << "runtime bytes cleared";
            EXPECT_EQ(At<int16_t>(h, s + 1154), 0);
            EXPECT_EQ(At<int16_t>(h, s + 1164), version > 32 ? 0x0102 : 0) << version;
        }
    }
    // A sheet count the section does not hold.
    EXPECT_EQ(SwapIt(1, Own(NotebookBytes(2).b), nullptr, 3, 33), 0);
}

TEST_F(Sections, OutlinesOfBothItemSizesConvert)
{
    auto outline = [](int16_t count, int itemSize, int items) {
        BE o;
        // The header takes 26 bytes, with the count at 24. An item has 12 bytes, or 22 with the
        // three further fields added below.
        o.U32(1).U32(2).U32(3).U16(4).U32(5).U32(6).U16(7).U16(uint16_t(count));
        for (int i = 0; i < items; ++i) {
            o.U16(uint16_t(10 + i)).U8(1).U8(2).U32(uint32_t(100 + i)).U32(0x01020304);
            if (itemSize == 22)
                o.U32(7).U16(8).U32(9);
        }
        return o;
    };
    Handle second = Own(outline(2, 22, 2).b);
    ASSERT_EQ(SwapIt(19, second, nullptr, 0, 70), 1);
    EXPECT_EQ(At<int16_t>(second, 24), 2);
    EXPECT_EQ(At<int16_t>(second, 26 + 22), 11);
    EXPECT_EQ(At<int32_t>(second, 26 + 22 + 18), 9);

    // First-layout items, with a count above what the handle holds: lowered to the items present.
    Handle first = Own(outline(9, 12, 3).b);
    // The arguments are the same for both layouts, so the item size has to be found from the
    // handle itself. Here 36 bytes follow the header, room for three items of 12, and the count
    // drops from 9 to 3.
    ASSERT_EQ(SwapIt(19, first, nullptr, 0, 70), 1);
    EXPECT_EQ(At<int16_t>(first, 24), 3);
    EXPECT_EQ(At<int32_t>(first, 26 + 24 + 4), 102);
    EXPECT_EQ(SwapIt(19, Own(BE().Zeros(20).b), nullptr, 0, 70), 0) << "shorter than the header";
}

// A version-3 packed text of a bulleted text: bullet data with bullets bullets.
BE BulletedText(uint8_t bullets, int extraBullets)
{
    // The ruler takes 22 bytes of head and 370 of bullet data, which already hold one bullet; each
    // further bullet adds 10. With two extra bullets, first is 412.
    const uint32_t first = 22 + 370 + 10 * uint32_t(extraBullets);
    BE t;
    t.U8(3).U8(0).U32(0).U32(first).U32(0).U32(14).U32(0);
    t.U32(0).U32(0).U16(0x800).U16(0).Zeros(32).U32(0).U32(0).U8(0).U8(0).U32(0).Zeros(16).U32(0).U32(0).U16(0)
        .U32(0).U16(0).U32(0).U32(0).U32(0).U32(0);
    EXPECT_EQ(t.size(), 128u);
    t.U32(1).U32(2).U32(3).U32(4).U32(5).U16(0);   // the ruler head
    t.U8(bullets).U8(0);
    // Five levels of 58 bytes are written whatever the bullet count is, with the bullet kind at 14
    // and the text attributes at 20. The level number is worked into the values, so that the last
    // level can be told from the first.
    for (int level = 0; level < 5; ++level) {
        t.U32(uint32_t(100 + level)).U32(0).U32(0).U16(uint16_t(level)).U16(0xFFFE).U8(0).U8(0).U16(0);
        const BE text = TextAttributes(uint16_t(20 + level));
        t.b.insert(t.b.end(), text.b.begin(), text.b.end());
        t.U16(1).U16(2).U16(3).U16(4);
    }
    t.U32(0).U32(0).U32(10).U32(0).U32(0).U32(0).Zeros(20).U32(0).U32(0);   // pictograph table
    t.Zeros(16);
    for (int b = 0; b <= extraBullets; ++b)
        t.U16(uint16_t(0x2022)).U16(uint16_t(b)).U16(0xFFFE).U8(0).U8(0).U16(0);
    t.U32(0).U32(0).U32(0).U8(0).U8(0);   // the one line
    return t;
}

TEST_F(Sections, ABulletedPackedTextConvertsItsBulletData)
{
    Handle h = Own(BulletedText(3, 2).b);
    ElementRec element{};
    // Given together with this element, section type 10 is a packed text; the element table test
    // passes no element, and 1 as the fourth argument.
    element.type = 34;
    ASSERT_EQ(SwapIt(10, h, &element, 0, 70), 1);
    const size_t data = 128 + 22;
    EXPECT_EQ(At<uint8_t>(h, data), 3);
    EXPECT_EQ(At<int32_t>(h, data + 2), 100) << "the first level's first long";
    EXPECT_EQ(At<int16_t>(h, data + 2 + 58 * 4 + 14), -2) << "the last level's bullet kind";
    EXPECT_EQ(At<int16_t>(h, data + 2 + 58 * 4 + 20), 24) << "the last level's font";
    EXPECT_EQ(At<int32_t>(h, data + 2 + 290 + 8), 10) << "a pictograph offset";
    EXPECT_EQ(At<int16_t>(h, data + 360 + 2), 0) << "the first bullet's index";
    EXPECT_EQ(At<int16_t>(h, data + 370 + 10 + 2), 2) << "the third bullet";
    EXPECT_EQ(At<int16_t>(h, data + 370 + 10 + 4), -2);

    // More bullets than the block holds fail; a count of 0 claims no further bullets.
    EXPECT_EQ(SwapIt(10, Own(BulletedText(4, 2).b), &element, 0, 70), 0);
    // The fixed 370 bytes hold one bullet record even when the count says 0, so this text is as
    // long as one with a count of 1.
    Handle none = Own(BulletedText(0, 0).b);
    EXPECT_EQ(SwapIt(10, none, &element, 0, 70), 1);
}

TEST_F(Sections, LibraryDescriptionsAndLayoutPartsConvertByTheirRecords)
{
    BE desc;
    desc.U8(1).U8(2).U8(3).U8(4).Zeros(32).U16(0x0102).U16(0x0304).U8(1).U8(70);
    const std::string name = "Sales chart";
    desc.U8(uint8_t(name.size()));
    desc.b.insert(desc.b.end(), name.begin(), name.end());
    desc.Zeros(298 - desc.size()).U32(0x00001000);
    Handle d = Own(desc.b);
    ASSERT_EQ(SwapLibraryType(d, FOUR_CHAR_CODE("DESC")), 1);
    EXPECT_EQ(At<uint8_t>(d, 3), 4);
    EXPECT_EQ(At<int16_t>(d, 36), 0x0102);
    EXPECT_EQ(std::string(*d + 43, name.size()), name);
    EXPECT_EQ(At<int32_t>(d, 298), 0x1000);
    SetHandleSize(d, 298);
    EXPECT_EQ(SwapLibraryType(d, FOUR_CHAR_CODE("DESC")), 0) << "the 298-byte resource form is not a record";

    BE header;
    header.U16(0x0102).U16(9).U16(2).U16(1).U16(3).U16(7);
    for (int c = 0; c < 16; ++c)
        header.U16(uint16_t(c)).U16(0).U16(0xFFFF).U16(0).U16(0).U16(0).U16(0).U16(0);
    header.Zeros(40);
    ASSERT_EQ(header.size(), 308u);
    ASSERT_EQ(SwapTemplatePart(0, header.b.data(), 308), 1);
    EXPECT_EQ(Field<uint16_t>(header.b.data()), 0x0102u);
    EXPECT_EQ(Field<int16_t>(header.b.data() + 10), 7);
    EXPECT_EQ(Field<uint16_t>(header.b.data() + 12 + 16 * 15), 15u) << "the last colour's red";

    BE format;
    format.U8(1).U8(2).U16(3).U16(4).U16(5).U32(792 * 256).U32(612 * 256).U32(6);
    ASSERT_EQ(SwapTemplatePart(1, format.b.data(), 20), 1);
    EXPECT_EQ(Field<int32_t>(format.b.data() + 12), 612 * 256);

    BE block;
    // The code is written as a 32-bit number and takes part in the swap: it must equal the same
    // constant in host order, and not keep its letters in their stored order.
    block.U32(FOUR_CHAR_CODE("DAZO")).U32(62);
    ASSERT_EQ(SwapTemplatePart(6, block.b.data(), 8), 1);
    EXPECT_EQ(Field<uint32_t>(block.b.data()), uint32_t(FOUR_CHAR_CODE("DAZO")));

    // The page record: byte order, then its two spacings as doubles.
    BE page;
    page.U16(3).U16(4).U32(0x00030002).U8(1).U8(2).U32(9216).U32(9216).Ext(0.125).Ext(2.5).Zeros(24);
    ASSERT_EQ(page.size(), 62u);
    ASSERT_EQ(SwapTemplatePart(4, page.b.data(), 62), 1);
    EXPECT_EQ(Field<uint32_t>(page.b.data() + 4), 0x00030002u);
    ASSERT_EQ(Naturalization(true), 1);
    // Naturalizing comes after the swap, because it reads the reals in host order. Each ten-byte
    // real becomes an eight-byte double at the same offset, 18 or 28, so the fields behind it do
    // not move.
    EXPECT_EQ(NaturalizeTemplatePart(4, page.b.data(), 62, 1), 1);
    EXPECT_EQ(Field<double>(page.b.data() + 18), 0.125);
    EXPECT_EQ(Field<double>(page.b.data() + 28), 2.5);
    EXPECT_EQ(NaturalizeTemplatePart(6, block.b.data(), 8, 1), 0) << "part types above 5 hold no record";
    Naturalization(false);
}

TEST_F(Sections, ThreeDOptionsSwapAndNaturalizeByTheirRecord)
{
    // Part 55 of 144 bytes: two words, flags, three axis lengths, a point, a word, three 3-D points (nine
    // reals), six values.
    BE options;
    options.U16(1).U16(2).U32(0x100).U32(30).U32(10).U32(20).U32(5).U32(6).U16(7);
    for (int k = 0; k < 9; ++k)
        options.Ext(k + 0.5);
    for (uint32_t v = 1; v <= 6; ++v)
        options.U32(v * 1000);
    ASSERT_EQ(options.size(), 144u);
    // SwapFormatTypes is called directly here, without a section around it, so the test itself
    // opens and closes the scope that SwapIt handles for a section. The two scope calls are given
    // no handle.
    SwapIt(kSwapOpenScope, nullptr, nullptr, 0, 70);
    ASSERT_EQ(SwapFormatTypes(options.b.data(), 144, 55, 55, 1, 70), 1);
    SwapIt(kSwapCloseScope, nullptr, nullptr, 0, 70);
    EXPECT_EQ(Field<uint32_t>(options.b.data() + 4), 0x100u);
    EXPECT_EQ(Field<int16_t>(options.b.data() + 28), 7);
    EXPECT_EQ(Ext(options.b.data() + 30 + 80), 8.5) << "the last real";
    EXPECT_EQ(Field<uint32_t>(options.b.data() + 140), 6000u);

    ASSERT_EQ(Naturalization(true), 1);
    ASSERT_EQ(LockNaturalization(true), 1);
    EXPECT_EQ(NaturalFormatTypes(options.b.data(), 144, 55, 55, 1, 1), 1);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(Field<double>(options.b.data() + 30 + 10 * k), k + 0.5) << k;
    EXPECT_EQ(Field<uint32_t>(options.b.data() + 140), 6000u) << "only the reals change";
    LockNaturalization(false);
    Naturalization(false);
}

TEST_F(Sections, AProcessDataListConvertsInsideItsPart)
{
    // Part 285's item 1 is itself a list: a header (two words) and entries (entry, start row, column,
    // length).
    const BE inner = List({BE().U16(2).U16(3).b, BE().U16(1).U16(10).U16(2).U16(300).b});
    Handle h = Own(BSList({{285, inner.b}}).b);
    ASSERT_EQ(SwapIt(5, h, nullptr, 1, 70), 0) << "the item id of a top-level part is the part itself";

    BE wrapped = SubList(-285, {{1, inner.b}});
    const BE general = BE().U16(2).U32(0).Zeros(52);
    Handle list = Own(BSList({{-285, wrapped.b}, {1, general.b}}).b);
    ASSERT_EQ(SwapIt(5, list, nullptr, 1, 70), 1);
    const uint8_t* sub = Item(list, 0, -285);
    // Three lists lie inside each other: the format list, the sub-list of part -285 and its item
    // 1. The innermost has its header at 16 + 2 * 4 = 24 and its entry at 28.
    const uint8_t* data = Item(list, size_t(sub - reinterpret_cast<uint8_t*>(*list)), 1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Field<int16_t>(data + 24), 2) << "the header";
    EXPECT_EQ(Field<int16_t>(data + 28 + 6), 300) << "the entry's length";

    // An entry of another size than its record fails the list.
    const BE odd = List({BE().U16(2).U16(3).b, BE().U16(1).U16(10).U16(2).b});
    // The entry has three words, 6 bytes, where its record has four. The general record is
    // present, so the list fails for the entry and not for a lack of that record.
    EXPECT_EQ(SwapIt(5, Own(BSList({{-285, SubList(-285, {{1, odd.b}}).b}, {1, general.b}}).b), nullptr, 1, 70), 0);
    // A format list without its general record fails.
    EXPECT_EQ(SwapIt(5, Own(BSList({{-285, wrapped.b}}).b), nullptr, 1, 70), 0);
}

TEST_F(Sections, PartRecordsConvertEachFieldWhereItLies)
{
    // One item of each part, zero but for one stored value; the value must come out in host order at its
    // place.
    struct Case {
        int16_t part;
        // at is the value's byte offset in the item. Sums spell out records within records: 628 +
        // 136 is the long at 136 of the axis that starts at 628, and 92 + 4 is the word at 4 in
        // the second 92-byte entry.
        int32_t length, at;
        int width;   // 2, 4 or 10 (a real)
    } cases[] = {
        {2, 166, 136, 4},     // axis offset
        {3, 36, 30, 4},       // grid style
        {21, 38, 30, 2},      // symbol option word
        {62, 12, 8, 4},       // label gap
        {98, 24, 12, 4},      // label info, second point
        {124, 402, 82, 4},    // contour settings, a network value
        {124, 402, 292, 10},  // contour settings, the cut point's real
        {224, 58, 46, 10},    // organisation-chart options, third size
        {249, 40, 14, 4},     // tree level info, drag reference
        {281, 4, 0, 4},       // candle options
        {309, 36, 24, 10},    // bin width
        {318, 94, 88, 4},     // axis break, mark size
        {89, 30, 12, 10},     // 3-D column options, second width
        {132, 6, 2, 4},       // ternary options
        {101, 2858, 546, 10},         // curve parameters: the first input value
        {101, 2858, 628 + 136, 4},    // the first axis's offset
        {101, 2858, 2570 + 24 * 5 + 20, 4},   // the last fill control's last value
        {101, 2858, 2760 + 50, 10},   // the data record's last real
        {149, 38, 34, 4},     // time-line options, the last value
        {211, 92, 14, 4},     // function identity entry: the fourth value
        {211, 92, 18, 10},    // and its real
        {211, 184, 92 + 4, 2},   // two entries: the second's word
        {215, 6, 4, 2},       // level-info type: the third node's level
        {276, 120, 30, 2},    // matrix map: its value after the text attributes
        {276, 120, 42, 10},   // its second real
        {276, 116, 0, 2},     // the text attributes' font; an item without the last value
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> item(size_t(c.length), 0);
        // No two bytes of the 2- and 4-byte values are alike, so a wrong width shows as well as a
        // missing swap: 0x01020304 swapped as two words would read 0x03040102.
        BE value;
        if (c.width == 2)
            value.U16(0x0102);
        else if (c.width == 4)
            value.U32(0x01020304);
        else
            value.Ext(2.75);
        std::copy(value.b.begin(), value.b.end(), item.begin() + c.at);
        SwapIt(kSwapOpenScope, nullptr, nullptr, 0, 70);
        // The part number goes in twice because the item id of a top-level part is the part
        // itself; each case gets a scope of its own.
        const int16_t ok = SwapFormatTypes(item.data(), c.length, c.part, c.part, 1, 70);
        SwapIt(kSwapCloseScope, nullptr, nullptr, 0, 70);
        ASSERT_EQ(ok, 1) << c.part;
        const uint8_t* p = item.data() + c.at;
        if (c.width == 2)
            EXPECT_EQ(Field<uint16_t>(p), 0x0102u) << c.part;
        else if (c.width == 4)
            EXPECT_EQ(Field<uint32_t>(p), 0x01020304u) << c.part << " at " << c.at;
        else
            EXPECT_EQ(Ext(p), 2.75) << c.part << " at " << c.at;
    }
}

}  // namespace

