// BiffImportTest.cpp - old binary workbooks (record versions 2 to 4) built record by record: where the
// cells land, numbers, dates, RK values, formats, texts, booleans and errors, formula results, named
// ranges, and the refusals of damaged or protected files.
#include "UI_Sources/UIFile/BiffImport.h"

#include "tests/UIFile/ImportBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A workbook's bytes, record by record.
struct Book {
    std::vector<uint8_t> bytes;

    // Appends one record: number and data length as 16-bit words, then the data, so Eof() yields
    // 0A 00 00 00. Nothing is checked, which lets the tests write records of a wrong length or in
    // a wrong order. Returning *this makes the order of chained calls the order in the file.
    Book& Record(uint16_t number, std::vector<uint8_t> data)
    {
        Put16(bytes, number);
        Put16(bytes, uint16_t(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    // Low byte first, as the file stores its words: 0x0409 becomes 09 04.
    static void Put16(std::vector<uint8_t>& v, uint16_t x)
    {
        v.push_back(uint8_t(x));
        v.push_back(uint8_t(x >> 8));
    }
    static std::vector<uint8_t> U16s(std::initializer_list<uint16_t> values)
    {
        std::vector<uint8_t> v;
        for (uint16_t x : values)
            Put16(v, x);
        return v;
    }
    // The second word, 0x0010, marks a worksheet; the refusal test writes 0x0100 there for a
    // workbook's global records.
    Book& Bof(uint16_t number = 0x0409) { return Record(number, U16s({0x0000, 0x0010, 0, 0})); }
    // The end row and end column are one past the last used: (3, 5, 2, 4) covers rows 3 and 4 and
    // columns 2 and 3.
    Book& Dimensions(uint16_t top, uint16_t endRow, uint16_t left, uint16_t endColumn)
    {
        std::vector<uint8_t> d = U16s({top, endRow, left, endColumn, 0});
        return Record(0x0200, d);
    }
    Book& Eof() { return Record(0x000A, {}); }
    // Formats carry no number of their own: an XF refers to them by their order in the file, from
    // 0. The length is a single byte, so text must stay within 255 bytes.
    Book& Format(const std::string& text)
    {
        std::vector<uint8_t> d = U16s({0});
        d.push_back(uint8_t(text.size()));
        d.insert(d.end(), text.begin(), text.end());
        return Record(0x041E, d);
    }
    // Byte 1 holds the format index. Cells in turn name an XF by its position, so both lists have
    // to be written in the intended order.
    Book& XF(uint8_t formatIndex)
    {
        std::vector<uint8_t> d(12, 0);
        d[1] = formatIndex;
        return Record(0x0443, d);
    }
    Book& Number(uint16_t row, uint16_t column, uint16_t xf, double value)
    {
        std::vector<uint8_t> d = U16s({row, column, xf});
        // The double's bytes are copied as they lie in memory, which matches the file's order on a
        // little-endian machine.
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
        d.insert(d.end(), p, p + 8);
        return Record(0x0203, d);
    }
    Book& RK(uint16_t row, uint16_t column, uint16_t xf, uint32_t rk)
    {
        std::vector<uint8_t> d = U16s({row, column, xf, uint16_t(rk), uint16_t(rk >> 16)});
        return Record(0x027E, d);
    }
    // Several RK numbers along a row, from column first on, all of extended format xf.
    Book& MultiRK(uint16_t row, uint16_t first, uint16_t xf, const std::vector<uint32_t>& rks)
    {
        std::vector<uint8_t> d = U16s({row, first});
        for (uint32_t rk : rks) {
            const std::vector<uint8_t> e = U16s({xf, uint16_t(rk), uint16_t(rk >> 16)});
            d.insert(d.end(), e.begin(), e.end());
        }
        // The record closes with its last column: three values from column 0 end with 2. An empty
        // list would give first - 1, so pass at least one value.
        const std::vector<uint8_t> last = U16s({uint16_t(first + rks.size() - 1)});
        d.insert(d.end(), last.begin(), last.end());
        return Record(0x00BD, d);
    }
    Book& Label(uint16_t row, uint16_t column, const std::string& text)
    {
        std::vector<uint8_t> d = U16s({row, column, 0, uint16_t(text.size())});
        d.insert(d.end(), text.begin(), text.end());
        return Record(0x0204, d);
    }
    // With isError 0 the value is a boolean, with 1 it is an error code, such as 7 for #DIV/0!.
    Book& BoolErr(uint16_t row, uint16_t column, uint8_t value, uint8_t isError)
    {
        std::vector<uint8_t> d = U16s({row, column, 0});
        d.push_back(value);
        d.push_back(isError);
        return Record(0x0205, d);
    }
};

// Owns the imported cells and disposes of them once. request.cells holds the same handle, so a
// copy of this struct would dispose of it twice; Import therefore returns it through a unique_ptr.
struct Imported {
    OSErr status;
    Handle cells;
    ImportRec request;
    ~Imported() { DisposeHandle(cells); }
    CellValueRec Cell(int16_t row, int16_t column) const
    {
        CellValueRec v{};
        // A failed read gives a cleared record, so flags of 0 stand for a cell that is empty or
        // cannot be read.
        if (CellGet(cells, &v, row, column) != noErr)
            v = CellValueRec{};
        return v;
    }
};

std::unique_ptr<Imported> Import(const std::vector<uint8_t>& bytes, const char* range = "")
{
    auto out = std::make_unique<Imported>();
    out->request = ImportRec{};
    std::strncpy(out->request.rangeName, range, 255);
    out->status = test_support::ImportFromBytes(bytes.data(), bytes.size(), BiffImport, &out->request);
    // Taken over whatever the status, since a refused import also leaves a handle that has to be
    // disposed of.
    out->cells = out->request.cells;
    return out;
}

TEST(BiffImport, DataFromRow3Column2LandAtTheBlocksFirstCellWithNumbersTextsAndBooleans)
{
    Book b;
    // The used area starts at row 3, column 2, which becomes cell (0, 0) of the block; row 4,
    // column 3 thus lands at (1, 1).
    b.Bof().Dimensions(3, 5, 2, 4)
        .Number(3, 2, 0, 1.5).Label(3, 3, "caf\xE9").RK(4, 2, 0, 0x193).RK(4, 3, 0, 0x192)
        .BoolErr(5, 5, 1, 0)   // outside the used area: skipped
        .Eof();
    auto r = Import(b.bytes);
    ASSERT_EQ(r->status, noErr);
    // The size packs the last column into the high half and the last row into the low half, both
    // counted from 0: a block of two by two gives 1 and 1.
    EXPECT_EQ(CellGetSize(r->cells), (1 << 16) | 1);
    EXPECT_EQ(+r->Cell(0, 0).n.number, 1.5);
    EXPECT_STREQ(r->Cell(0, 1).text, "caf\xC3\xA9");   // Windows-1252 made the cells' UTF-8
    EXPECT_EQ(+r->Cell(1, 0).n.number, 1.0);             // RK 0x193: 100 / 100
    EXPECT_EQ(+r->Cell(1, 1).n.number, 100.0);
    EXPECT_EQ(CellSanity(r->cells), noErr);
}

TEST(BiffImport, BooleansAndErrorValues)
{
    Book b;
    b.Bof().Dimensions(0, 1, 0, 3).BoolErr(0, 0, 1, 0).BoolErr(0, 1, 7, 1).BoolErr(0, 2, 99, 1).Eof();
    auto r = Import(b.bytes);
    ASSERT_EQ(r->status, noErr);
    EXPECT_EQ(r->Cell(0, 0).flags & kCellNumber, kCellNumber);
    EXPECT_EQ(+r->Cell(0, 0).n.number, 1.0);
    EXPECT_STREQ(r->Cell(0, 1).text, "#DIV/0!");
    EXPECT_EQ(r->Cell(0, 2).flags, 0);   // an unknown error code stores nothing
}

TEST(BiffImport, DateSerialsBecomeSecondsSince1904)
{
    struct Case {
        bool dates1904;
        double serial;
        double seconds;
    };
    // Serial 1462 of the 1900 system is 1 January 1904, the zero of the cells' seconds. Because
    // that system counts a 29 February 1900 that never was, serials below 60 subtract 1461 and
    // later ones 1462: 59 and 60 both give -1402 days, 61 gives -1401.
    const Case cases[] = {
        {false, 1, (1.0 - 1461) * 86400},    // 1 January 1900
        {false, 59, (59.0 - 1461) * 86400},
        {false, 60, (60.0 - 1462) * 86400},  // the 29 February 1900 the 1900 system counts: 28 February again
        {false, 61, (61.0 - 1462) * 86400},
        {true, 0, 0},
        {true, 1.5, 1.5 * 86400},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.serial);
        Book b;
        b.Bof();
        // Record 0x0022 with the value 1 switches the workbook to the 1904 system, where serials
        // count from the cells' own zero and need no shift.
        if (k.dates1904)
            b.Record(0x0022, Book::U16s({1}));
        b.Format("General").Format("m/d/yy").XF(0).XF(1).Dimensions(0, 1, 0, 2);
        // The first cell uses XF 1 and so "m/d/yy", the second XF 0 and so "General": the format
        // alone turns a number into a date, and 42 has to stay a plain number.
        b.Number(0, 0, 1, k.serial).Number(0, 1, 0, 42).Eof();
        auto r = Import(b.bytes);
        ASSERT_EQ(r->status, noErr);
        const CellValueRec date = r->Cell(0, 0);
        EXPECT_EQ(date.flags & (kCellDate | kCellNumber), kCellDate | kCellNumber);
        EXPECT_DOUBLE_EQ(date.n.number, k.seconds);
        EXPECT_EQ(CellFormat(date.n.format), CellFormat(0x8100));   // short date
        EXPECT_EQ(+r->Cell(0, 1).n.number, 42.0);
        EXPECT_FALSE(r->Cell(0, 1).flags & kCellDate);
    }
}

TEST(BiffImport, FormatStringsBecomeCellFormats)
{
    struct Case {
        const char* text;
        CellFormat format;
    };
    // In the number formats the low byte counts the decimals: "0.000" gives 0x0603. The
    // parenthesized negative section adds 0x4000, as in 0x5100 against the 0x1102 of the plain
    // dollar format, which also has two decimals.
    const Case cases[] = {
        {"0.00%", 0x0202},                 // percent, 2 digits
        {"#,##0", 0x1600},                 // fixed, thousands, 0 digits
        {"0.000", 0x0603},
        {"General", 0},
        {"0.00E+00", 0x0302},
        {"\"$\"#,##0.00", 0x1102},
        {"$#,##0_);($#,##0)", 0x5100},
        {"d-mmm-yy", 0x8600},
        {"mmmm d, yyyy", 0x8200},
        {"h:mm AM/PM", 0x9000},
        {"h:mm:ss", 0xC000},
        {"h:mm", 0xB000},
        {"mm:ss", 0x8000},
        {"@", 0},
    };
    for (const Case& k : cases) {
        // Starts at a value no case expects, so a call that leaves it untouched fails even where
        // the result should be 0.
        CellFormat f = 0xFFFF;
        EXPECT_EQ(SylkPAnalyze(k.text, &f), noErr);
        EXPECT_EQ(f, k.format) << k.text;
    }
}

TEST(BiffImport, AFormulasStringResultLandsAtTheFormulasCell)
{
    Book b;
    b.Bof().Dimensions(0, 1, 0, 2);
    std::vector<uint8_t> formula = Book::U16s({0, 1, 0});
    // The two closing 0xFF bytes say that the result is no number; with a first byte of 0 it is a
    // string, held by the record that follows.
    const uint8_t stringResult[8] = {0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    formula.insert(formula.end(), stringResult, stringResult + 8);
    formula.insert(formula.end(), {0, 0, 0, 0});   // flags and token length: more than 15 bytes
    b.Record(0x0406, formula);
    // The string record has only a length and the characters, no row or column. The importer has
    // to remember the formula it belongs to, here row 0, column 1.
    std::vector<uint8_t> text = Book::U16s({5});
    text.insert(text.end(), {'h', 'e', 'l', 'l', 'o'});
    b.Record(0x0207, text);
    std::vector<uint8_t> number = Book::U16s({0, 0, 0});
    const double value = 2.25;
    number.insert(number.end(), reinterpret_cast<const uint8_t*>(&value), reinterpret_cast<const uint8_t*>(&value) + 8);
    number.insert(number.end(), {0, 0, 0, 0});
    b.Record(0x0406, number).Eof();
    auto r = Import(b.bytes);
    ASSERT_EQ(r->status, noErr);
    EXPECT_STREQ(r->Cell(0, 1).text, "hello");
    EXPECT_EQ(+r->Cell(0, 0).n.number, 2.25);
}

TEST(BiffImport, ANamedRangeLimitsTheImport)
{
    Book b;
    b.Bof();
    // Byte 3 is the name's length, 4, and the next word the size of its formula, 7: the area token
    // 0x25, two row words and two column bytes.
    std::vector<uint8_t> name = {0, 0, 0, 4, 7, 0, 'D', 'a', 't', 'a', 0x25};
    const std::vector<uint8_t> area = Book::U16s({2, 3});
    name.insert(name.end(), area.begin(), area.end());
    name.insert(name.end(), {1, 1});   // rows 2-3, column 1
    b.Record(0x0218, name).Dimensions(0, 10, 0, 5);
    // Each row holds its own number, so the values read back show which rows were taken.
    for (uint16_t row = 0; row < 10; ++row)
        b.Number(row, 1, 0, row);
    b.Eof();
    auto r = Import(b.bytes, "Data");
    ASSERT_EQ(r->status, noErr);
    EXPECT_EQ(CellGetSize(r->cells), 1);   // two rows, one column
    EXPECT_EQ(+r->Cell(0, 0).n.number, 2.0);
    EXPECT_EQ(+r->Cell(1, 0).n.number, 3.0);

    Book single;
    // The name is found, but its three-byte formula does not begin with the area token 0x25, so it
    // cannot limit the import.
    std::vector<uint8_t> bad = {0, 0, 0, 1, 3, 0, 'x', 0x99, 0, 0};
    single.Bof().Record(0x0218, bad).Dimensions(0, 1, 0, 1).Eof();
    EXPECT_EQ(Import(single.bytes, "x")->status, kImportRangeNotArea);
}

TEST(BiffImport, ASecondSheetEndsTheImportWithTheFirstSheetsCells)
{
    Book b;
    // Both sheets fill the same cell: had the import gone on past the second beginning record, the
    // 8 would have replaced the 7.
    b.Bof().Dimensions(0, 1, 0, 1).Number(0, 0, 0, 7).Bof().Dimensions(0, 1, 0, 1).Number(0, 0, 0, 8).Eof();
    auto r = Import(b.bytes);
    ASSERT_EQ(r->status, noErr);
    EXPECT_EQ(+r->Cell(0, 0).n.number, 7.0);
}

TEST(BiffImport, DamagedAndProtectedFilesAreRefused)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        OSErr status;
        // Whether cell (0, 0) is filled despite the error. Only the file without an end record
        // keeps what was read before it broke off.
        bool anyCell;
    };
    std::vector<Case> cases;
    {
        Book b;
        b.Bof().Dimensions(0, 1, 0, 1).Number(0, 0, 0, 1);
        cases.push_back({"no end-of-file record", b.bytes, eofErr, true});
    }
    {
        Book b;
        b.Bof().Record(0x002F, {0, 0}).Dimensions(0, 1, 0, 1).Number(0, 0, 0, 1).Eof();
        cases.push_back({"password", b.bytes, kImportPassword, false});
    }
    {
        Book b;
        b.Bof().Dimensions(0, 1, 0, 1);
        // The header announces 14 bytes (0x0E), the length of a number record, but just two
        // follow.
        b.bytes.insert(b.bytes.end(), {0x03, 0x02, 0x0E, 0x00, 0, 0});   // a number record cut short
        cases.push_back({"record past the file end", b.bytes, kImportMalformed, false});
    }
    {
        Book b;
        b.Number(0, 0, 0, 1).Eof();
        cases.push_back({"cell before the beginning", b.bytes, kImportMalformed, false});
    }
    {
        Book b;
        b.Record(0x0409, Book::U16s({0, 0x0100, 0, 0})).Eof();
        cases.push_back({"a workbook's global records, no worksheet", b.bytes, kImportMalformed, false});
    }
    {
        Book b;
        b.Bof().Number(0, 0, 0, 1).Eof();
        cases.push_back({"cell before the dimensions", b.bytes, kImportMalformed, false});
    }
    {
        Book b;
        // Four words make 8 bytes, where an RK record for one cell has 10.
        b.Bof().Dimensions(0, 1, 0, 1).Record(0x027E, Book::U16s({0, 0, 0, 0})).Eof();
        cases.push_back({"RK record of a wrong length", b.bytes, kImportMalformed, false});
    }
    {
        Book b;
        b.Bof().Dimensions(0, 0, 0, 0).Eof();
        cases.push_back({"empty area", b.bytes, kImportNothing, false});
    }
    {
        Book b;
        // This layout has 32-bit rows: the first is 0x00010000, or 65,536, and the end row 65,535.
        // Rows cut to 16 bits would hide that the first is out of range.
        std::vector<uint8_t> d = {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0, 1, 0};
        b.Bof().Record(0x0200, d).Eof();
        cases.push_back({"a row past 32,767 in the later layout", b.bytes, kImportRowTooFar, false});
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto r = Import(k.bytes);
        EXPECT_EQ(r->status, k.status);
        // The handle must exist after a refusal too, as Cell reads from it.
        ASSERT_TRUE(r->cells);
        EXPECT_EQ(r->Cell(0, 0).flags != 0, k.anyCell);
    }
}

TEST(BiffImport, AWorkbookBombIsBoundedByTheSheet)
{
    // A few bytes claim the whole row range: the block is sized to the sheet's limits, no more.
    Book b;
    // Row 40000 lies within the claimed area but beyond the sheet, so it is skipped without an
    // error; row 31999, column 255 is the last cell that fits.
    b.Bof().Dimensions(0, 0xFFFF, 0, 0xFFFF).Number(40000, 0, 0, 1).Number(31999, 255, 0, 2).Eof();
    auto r = Import(b.bytes);
    ASSERT_EQ(r->status, noErr);
    const int32_t size = CellGetSize(r->cells);
    EXPECT_EQ(int16_t(size & 0xFFFF), 31999);
    EXPECT_EQ(int16_t(size >> 16), 255);
    EXPECT_EQ(+r->Cell(31999, 255).n.number, 2.0);
}

// Numbers along a row: an RK that holds a double's upper half is rounded to 14 significant digits before its
// division by 100 (1.2345657348632812 keeps 1.2345657348633); integers stay exact.
TEST(BiffImport, SeveralRKNumbersAlongARowRoundTheirDoubles)
{
    Book b;
    // The low two bits of an RK are flags: bit 0 divides by 100, bit 1 marks an integer.
    // 0x3FF3C0C9 and 0x3FF3C0C8 therefore hold the same double, the first to be divided, and 0x192
    // is the integer 100.
    b.Bof().Dimensions(0, 1, 0, 3).MultiRK(0, 0, 0, {0x3FF3C0C9, 0x192, 0x3FF3C0C8}).Eof();
    auto r = Import(b.bytes);
    ASSERT_EQ(r->status, noErr);
    EXPECT_DOUBLE_EQ(+r->Cell(0, 0).n.number, 0.012345657348633);
    EXPECT_NE(+r->Cell(0, 0).n.number, 1.2345657348632812 / 100) << "rounded before the division";
    EXPECT_EQ(+r->Cell(0, 1).n.number, 100.0);
    EXPECT_DOUBLE_EQ(+r->Cell(0, 2).n.number, 1.2345657348633);
}

TEST(BiffImport, RKValues)
{
    EXPECT_EQ(xlsrk(0x193), 1.0);
    EXPECT_EQ(xlsrk(0x192), 100.0);
    // Without the two flag bits this is -1; a shift that filled with zeros would give
    // 1,073,741,823.
    EXPECT_EQ(xlsrk(int32_t(0xFFFFFFFE)), -1.0);   // integer, shifted arithmetically
    EXPECT_EQ(xlsrk(0x3FF00000), 1.0);            // the upper half of a double
    // The same double as above with bit 0 set: 1.0 / 100.
    EXPECT_EQ(xlsrk(0x3FF00001), 0.01);
    EXPECT_EQ(xlsrk(0), 0.0);
}

}  // namespace
