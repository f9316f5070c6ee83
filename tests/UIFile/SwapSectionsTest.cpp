// SwapSectionsTest.cpp - sections of the older platform's documents, built big-endian byte by byte, turned
// to host order; damaged counts fail with the error shown.
#include "UI_Sources/UIFile/SwapSections.h"

#include "UI_Sources/UIFile/ByteOrder.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "fileio/streams/PlatformConversion.h"
#include "framework/Alerts.h"
#include "drawing/core/FontNumbers.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Big-endian bytes, written field by field.
struct BE {
    std::vector<uint8_t> b;
    BE& U8(uint8_t v) { b.push_back(v); return *this; }
    BE& U16(uint16_t v) { return U8(uint8_t(v >> 8)).U8(uint8_t(v)); }
    BE& U32(uint32_t v) { return U16(uint16_t(v >> 16)).U16(uint16_t(v)); }
    BE& Ext(double d)
    {
        const QVIO::PdFloat x = QVIO_dtox80(&d);
        for (int i = 9; i >= 0; --i)
            U8(x.bytes[i]);
        return *this;
    }
    BE& Zeros(size_t n) { b.insert(b.end(), n, 0); return *this; }
    size_t size() const { return b.size(); }
};

Handle HandleOf(const std::vector<uint8_t>& bytes)
{
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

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
    c.U32(4).U16(uint16_t(lastRow)).U16(0).U16(0xFFFF).U32(18 + 8).U32(18 + 8 + 2 + 14 + 20).U32(0);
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
    EXPECT_EQ(At<uint8_t>(h, 4 + 26 + 2 + 3), 0x40) << "the flag byte, high byte of the head";
    QVIO::PdFloat x;
    std::memcpy(x.bytes, *h + 4 + 26 + 2 + 4, 10);
    EXPECT_EQ(QVIO_x80tod(&x), 2.5);
    std::memcpy(x.bytes, *h + 4 + 26 + 16 + 4, 10);
    EXPECT_EQ(QVIO_x80tod(&x), -0.125);
    EXPECT_EQ(At<int16_t>(h, 4 + 26 + 16 + 14), 7) << "the format code";

    // A table that claims more rows than the block holds.
    Handle damaged = Own(CellBlock(3000).b);
    EXPECT_EQ(SwapIt(2, damaged, nullptr, 0, 70), 0);
    EXPECT_NE(LastUnshownAlertText().find("older format could not be converted"), std::string::npos);
}

// A BX list (first id 1) of the given items, big-endian.
BE List(const std::vector<std::vector<uint8_t>>& items)
{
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
    bad.b[16 + 2] = 0x40;
    EXPECT_EQ(SwapIt(13, Own(bad.b), nullptr, 0, 70), 0);
}

TEST_F(Sections, AWindowRecordConvertsItsFields)
{
    BE w;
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
    t.U32(0).U8(0).U8(1).U16(0).U16(0).U16(0xFFFF).U32(0).U16(1).U16(1);
    t.U16(9).Zeros(6).U32(0).U32(0x20);   // type 9; class procedure; flags: text
    for (int i = 0; i < 10; ++i)
        t.U32(uint32_t(100 + i));
    t.U16(3).Zeros(28);                   // text attributes: font 3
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
    big.b[16] = 0x10;
    EXPECT_EQ(SwapIt(10, Own(big.b), nullptr, 1, 70), 0);
}

TEST_F(Sections, SectionsNotBuiltOrNotConvertibleFail)
{
    Handle h = Own(std::vector<uint8_t>(64, 0));
    for (int16_t type : {1, 4, 5, 19, 23, 27, 29}) {
        EXPECT_EQ(SwapIt(type, h, nullptr, 1, 70), 0) << type;
    }
    EXPECT_EQ(SwapIt(0, h, nullptr, 0, 70), 1);
    EXPECT_EQ(SwapIt(20, h, nullptr, 0, 70), 1);
    EXPECT_EQ(std::vector<uint8_t>(*h, *h + 64), std::vector<uint8_t>(64, 0));
    EXPECT_FALSE(TypeSwappingOpen()) << "each section closes the scope it opened";
}

}  // namespace

namespace {

BE FontRecord(const std::string& name, uint16_t saved)
{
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
