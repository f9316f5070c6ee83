// Cricket3ImportTest.cpp - Cricket Graph III data files built from their layout: titles and values of
// numeric and text columns, formats from the format records, infinities and NaNs, and files whose sizes
// run past their end.
#include "UI_Sources/UIFile/Cricket3Import.h"

#include "fileio/streams/PlatformConversion.h"
#include "tests/UIFile/CricketBytes.h"
#include "tests/UIFile/ImportBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using test_support::Column;
using test_support::Put16;
using test_support::Put32;
using test_support::DataFile;

struct Imported {
    OSErr status;
    Handle cells;
    ~Imported() { DisposeHandle(cells); }
    CellValueRec Cell(int16_t row, int16_t column) const
    {
        CellValueRec v{};
        if (CellGet(cells, &v, row, column) != noErr)
            v = CellValueRec{};
        return v;
    }
};

std::unique_ptr<Imported> Import(const std::vector<uint8_t>& bytes)
{
    ImportRec request{};
    auto out = std::make_unique<Imported>();
    out->status = test_support::ImportFromBytes(bytes.data(), bytes.size(), Cricket3Import, &request);
    out->cells = request.cells;
    return out;
}

TEST(Cricket3Import, ColumnsGiveTitlesInRow0AndValuesBelowWithInfinitiesAndNaNs)
{
    DataFile f;
    Column numbers;
    numbers.title = "Time";
    numbers.numbers = {1.25, -std::numeric_limits<double>::infinity(), std::nan(""), 3.0,
                       std::numeric_limits<double>::infinity()};
    Column texts;
    texts.numeric = false;
    texts.title = std::string(64, 'T');   // 64 non-zero bytes: cut to 63
    texts.texts = {"alpha", "caf\x8E", ""};
    Column untitled;
    untitled.numbers = {9};
    f.columns = {numbers, texts, untitled};
    auto r = Import(f.Bytes());
    ASSERT_EQ(r->status, noErr);
    EXPECT_STREQ(r->Cell(0, 0).text, "Time");
    EXPECT_EQ(+r->Cell(1, 0).n.number, 1.25);
    EXPECT_STREQ(r->Cell(2, 0).text, "-INF");
    EXPECT_EQ(r->Cell(3, 0).flags, 0);         // the NaN's cell stays empty
    EXPECT_EQ(+r->Cell(4, 0).n.number, 3.0);    // and the rows below keep their places
    EXPECT_STREQ(r->Cell(5, 0).text, "+INF");
    EXPECT_EQ(std::string(r->Cell(0, 1).text), std::string(63, 'T'));
    EXPECT_STREQ(r->Cell(1, 1).text, "alpha");
    EXPECT_STREQ(r->Cell(2, 1).text, "caf\xC3\xA9");   // Mac Roman made UTF-8
    EXPECT_EQ(r->Cell(0, 2).flags, 0);         // no title flag: no row-0 cell
    EXPECT_EQ(+r->Cell(1, 2).n.number, 9.0);
    EXPECT_EQ(CellGetSize(r->cells), (2 << 16) | 5);
    EXPECT_EQ(CellSanity(r->cells), noErr);
}

TEST(Cricket3Import, ATwoEntryDirectoryGivesOneColumnAndAnExtendedValueIsExact)
{
    DataFile f;
    Column c;
    // 1 + 2^-52 spelt out in 80 bits (exponent 0x3FFF, explicit integer bit, the last double bit set):
    // the double is exact, not rounded to 1.
    c.exactValue = {0x3F, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00};
    f.columns = {c};
    auto r = Import(f.Bytes());
    ASSERT_EQ(r->status, noErr);
    EXPECT_EQ(CellGetSize(r->cells), 1);   // rows 0-1 of one column
    EXPECT_EQ(+r->Cell(1, 0).n.number, 1.0 + std::ldexp(1.0, -52));
}

TEST(Cricket3Import, FormatsComeFromTheColumnsKindAndItsFormatRecord)
{
    struct Case {
        uint16_t formatId;
        uint16_t display;   // of the record with that id
        int16_t region;
        CellFormat format;
    };
    const Case cases[] = {
        {0x0102, 75 << 8, 0, 0x0303},   // scientific, 3 digits
        {0x0102, 12 << 8, 0, 0x0300},   // scientific, another code: 0 digits
        {0x0005, 70 << 8, 0, 0x0602},   // decimal, 2 digits
        {0x0005, 12 << 8, 0, 0x0000},   // decimal, another code: general
        {0x0300, 72 << 8, 0, 0x0202},   // percent, 2 digits
        {0x0400, 73 << 8, 14, 0x1100},  // currency in Japan
        {0x0400, 64 << 8, 14, 0x0000},  // the United States' code in Japan: general
        {0x0400, 64 << 8, 0, 0x1100},
        {0x0600, 75 << 8, 0, 0x0000},   // past the kinds considered
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.formatId << " " << k.display);
        EXPECT_EQ(GetCorrectFormat(k.formatId, int16_t(k.display >> 8), k.region), k.format);
    }
    // Through a file: the format record with the column's id gives the digits.
    DataFile f;
    f.formats = {{0x0101, 63 << 8}, {0x0102, 75 << 8}};
    Column c;
    c.formatId = 0x0102;
    c.numbers = {12345.678};
    f.columns = {c};
    auto r = Import(f.Bytes());
    ASSERT_EQ(r->status, noErr);
    EXPECT_EQ(CellFormat(r->Cell(1, 0).n.format), CellFormat(0x0303));
}

TEST(Cricket3Import, SizesRunningPastTheFileAreRefused)
{
    DataFile f;
    Column c;
    c.numbers = {1, 2, 3};
    f.columns = {c};
    const std::vector<uint8_t> good = f.Bytes();
    struct Case {
        const char* what;
        size_t at;          // a 32-bit big-endian value to replace (SIZE_MAX: cut the file instead)
        uint32_t value;
        OSErr status;
    };
    const size_t directory = 128;
    const Case cases[] = {
        {"head block cut", SIZE_MAX, 100, eofErr},
        {"directory past the end", 20, 0x7FFFFFF0, kImportMalformed},
        {"directory not beginning with 156", directory, 155, kImportMalformed},
        {"format block past the end", 28, 304 * 1000, kImportMalformed},
        {"column block past the end", directory + 4, 0x10000000, kImportMalformed},
        {"column shorter than its head", directory + 4, 20, kImportMalformed},
        {"offset region huge", 8, 0xFFFFFF00, kImportMalformed},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<uint8_t> bytes = good;
        if (k.at == SIZE_MAX)
            bytes.resize(k.value);
        else
            Put32(bytes, k.at, k.value);
        auto r = Import(bytes);
        EXPECT_EQ(r->status, k.status);
    }
    // A count larger than the column block holds reads the values the block has.
    std::vector<uint8_t> bytes = good;
    const size_t column = 128 + 8 + 156;
    Put16(bytes, column + 4, 60000);
    auto r = Import(bytes);
    ASSERT_EQ(r->status, noErr);
    EXPECT_EQ(double{r->Cell(3, 0).n.number}, 3.0);
    EXPECT_EQ(int16_t(CellGetSize(r->cells) & 0xFFFF), 3);
}

}  // namespace
