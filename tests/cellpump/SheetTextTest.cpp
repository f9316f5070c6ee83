// SheetTextTest.cpp - the held and the streamed sheet text against a model, and replacing files.
#include "cellpump/SheetText.h"

#include "cellpump/CellText.h"
#include "cellpump/ReadWrite.h"
#include "tests/cellpump/WorkbookFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sys/stat.h>

namespace cellpump::test {
namespace {

// The text of cells given as (row, col) -> text, the later of two at one place winning.
std::string ModelText(const std::map<std::pair<uint32_t, uint32_t>, std::string>& cells)
{
    // The grid runs from (0, 0) to the largest row and the largest column in use, each taken on
    // its own: cells at (0, 2) and (4, 1) make five rows of three columns. An empty map leaves
    // both at 0, and the text is empty.
    uint32_t rows = 0, columns = 0;
    for (const auto& [at, text] : cells) {
        rows = std::max(rows, at.first + 1);
        columns = std::max(columns, at.second + 1);
    }
    std::string out;
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t c = 0; c < columns; ++c) {
            // A place without a cell still gets its tab, so every row has as many tabs as there
            // are columns. One cell "1" at (0, 1) gives "\t1\t\r".
            auto it = cells.find({r, c});
            if (it != cells.end())
                out += it->second;
            out += '\t';
        }
        out += '\r';
    }
    return out;
}

// The digits come from FormatNumber itself, so a comparison with the model checks where numbers
// land, not how they should look. The returned length ends the string; no closing null is relied
// on.
std::string NumberText(double value)
{
    char text[kMaxCellNumberText];
    return std::string(text, FormatNumber(value, text));
}

// The false is the 1904 date flag, which ConvertSheet takes from the workbook. A failed write is
// recorded with EXPECT, so the caller still gets whatever text was gathered and its own comparison
// runs too.
std::string HeldText(const SheetCells& cells, const SharedStrings& strings)
{
    StringOutput out(size_t(1) << 30);
    std::string error;
    EXPECT_TRUE(WriteSheetText(cells, strings, false, out, error)) << error;
    return out.text;
}

TEST(SheetText, CellsInAnyOrderMatchTheModel)
{
    // A fixed seed gives the same twenty sheets on every run, so a round that fails can be run
    // again as it was.
    std::mt19937 random(7);
    SharedStrings strings;
    strings.Add("s0");
    strings.Add("s1");
    for (int round = 0; round < 20; ++round) {
        SheetCells cells;
        std::map<std::pair<uint32_t, uint32_t>, std::string> model;
        // There may be no cells at all, which must give an empty text. The 8 by 6 grid has 48
        // places, so a round with more cells than that is sure to write some place twice.
        int count = int(random() % 60);
        for (int i = 0; i < count; ++i) {
            uint32_t row = random() % 8, col = random() % 6;
            switch (random() % 4) {
            case 0:
                // Eighths are exact in binary, so the value carries no rounding of its own: row 3,
                // column 5 gives 3.625.
                cells.Number(row, col, row + col / 8.0, false);
                model[{row, col}] = NumberText(row + col / 8.0);
                break;
            case 1:
                cells.SharedText(row, col, col % 2);
                model[{row, col}] = col % 2 ? "s1" : "s0";
                break;
            case 2:
                // The text carries i, so when two such cells fall on one place the comparison
                // shows which of them was kept.
                cells.Text(row, col, "t" + std::to_string(i));
                model[{row, col}] = "t" + std::to_string(i);
                break;
            default:
                // A cell without text still counts: it replaces an earlier cell at its place and
                // can widen or lengthen the sheet. The model therefore stores an empty string
                // rather than leaving the place out.
                cells.NoText(row, col);
                model[{row, col}] = "";
            }
        }
        EXPECT_EQ(HeldText(cells, strings), ModelText(model)) << "round " << round;
    }
}

TEST(SheetText, RowsLongerThanAnArenaBlock)
{
    // 3,000 cells of 1,000 bytes in each of two rows: every row spans several blocks.
    SheetCells cells;
    StringOutput streamed(size_t(1) << 30);
    StreamingSheetText stream(SharedStrings(), false, streamed);
    // The claim has to come before the cells and be exactly the width used, or Finish() would
    // return false.
    stream.Dimension(3000);
    std::map<std::pair<uint32_t, uint32_t>, std::string> model;
    for (uint32_t row = 0; row < 2; ++row) {
        for (uint32_t col = 0; col < 3000; ++col) {
            // The letter changes from column to column, so text taken from a neighbouring cell
            // would differ from the model.
            std::string text(1000, char('a' + col % 26));
            cells.Text(row, col, text);
            stream.Text(row, col, text);
            model[{row, col}] = text;
        }
    }
    EXPECT_TRUE(cells.InOrder());
    // Two rows in more than two runs means that at least one row was split. Without this check the
    // test could pass without ever reaching the case it is named for.
    EXPECT_GT(cells.Runs().size(), 2u);
    EXPECT_EQ(HeldText(cells, SharedStrings()), ModelText(model));
    EXPECT_TRUE(stream.Finish());
    EXPECT_EQ(streamed.text, ModelText(model));
}

TEST(SheetText, StreamingGivesUpOnAnythingButTheUsualSheet)
{
    struct Cell { uint32_t row, col; };
    // A claimed width of 0 stands for a sheet that states none. The field streams is what Finish()
    // has to return.
    struct Case { const char* why; uint32_t claimed; std::vector<Cell> cells; bool streams; };
    // The width is the largest column index plus one. Under a claim of 4, cells up to column 2
    // would leave each row one tab too long; under a claim of 2 the first row is already closed
    // with two tabs when column 2 turns up. The last case claims its width correctly, but 16,384
    // columns by 1,048,576 rows would take over 17 thousand million tabs.
    const Case cases[] = {
        {"in order, claimed width right", 3, {{0, 0}, {0, 2}, {4, 1}}, true},
        {"no dimension", 0, {{0, 0}}, false},
        {"wider than claimed", 2, {{0, 0}, {1, 2}}, false},
        {"narrower than claimed", 4, {{0, 0}, {1, 2}}, false},
        {"rows out of order", 2, {{1, 0}, {0, 1}}, false},
        {"columns out of order", 2, {{0, 1}, {0, 0}}, false},
        {"the same cell twice", 2, {{0, 1}, {0, 1}}, false},
        {"claimed width times rows too large", 16384, {{1048575, 16383}}, false},
    };
    for (const Case& c : cases) {
        StringOutput out(size_t(1) << 20);
        StreamingSheetText stream(SharedStrings(), false, out);
        stream.Dimension(c.claimed);
        std::map<std::pair<uint32_t, uint32_t>, std::string> model;
        for (const Cell& cell : c.cells) {
            // Cells go on being passed after one that makes the stream give up; the calls report
            // nothing, and the outcome is read from Finish() alone.
            stream.Number(cell.row, cell.col, 1, false);
            model[{cell.row, cell.col}] = "1";
        }
        EXPECT_EQ(stream.Finish(), c.streams) << c.why;
        // After a refusal the content of out is left unchecked, since the caller is to write the
        // held text instead.
        if (c.streams) {
            EXPECT_EQ(out.text, ModelText(model)) << c.why;
        }
    }
}

// A sheet may claim its width more than once. A later claim that differs, once rows are written, would
// leave the rows before it padded to the old width: the stream gives up and the held text is written.
TEST(SheetText, StreamingGivesUpWhenTheClaimedWidthChangesAmongTheRows)
{
    // The first claim is made before any cell, the second once the first row is complete. The
    // cells use columns 0 to 2, so 3 is the right width.
    struct Case { const char* why; std::vector<uint32_t> claims; bool streams; };
    const Case cases[] = {
        {"a wider claim, then the right one, among the rows", {5, 3}, false},
        {"the right claim, then a wider one, among the rows", {3, 5}, false},
        {"the same claim again among the rows", {3, 3}, true},
    };
    for (const Case& c : cases) {
        StringOutput out(size_t(1) << 20);
        StreamingSheetText stream(SharedStrings(), false, out);
        stream.Dimension(c.claims[0]);
        stream.Number(0, 0, 1, false);
        stream.Number(0, 2, 2, false);
        stream.Number(1, 1, 3, false);   // the first row is closed at the first claim's width
        // Row 0 already stands in the output here. In the first case it has five tabs where the
        // sheet needs three, and the right claim comes too late to take them back.
        stream.Dimension(c.claims[1]);
        stream.Number(2, 0, 4, false);
        EXPECT_EQ(stream.Finish(), c.streams) << c.why;
        if (c.streams) {
            EXPECT_EQ(out.text, "1\t\t2\t\r\t3\t\t\r4\t\t\t\r") << c.why;
        }
    }
    // Before any cell a later claim simply replaces the first.
    StringOutput out(size_t(1) << 20);
    StreamingSheetText stream(SharedStrings(), false, out);
    stream.Dimension(9);
    stream.Dimension(2);
    stream.Number(0, 1, 1, false);
    EXPECT_TRUE(stream.Finish());
    EXPECT_EQ(out.text, "\t1\t\r");

    // Through ReadWrite, as a workbook with two DIMENSIONS records gives them.
    TempFolder folder;
    using B = BiffBuilder;
    // The body gives the first row, one past the last row, the first column, one past the last
    // column and an unused field, so columns is the claimed width.
    auto dimensions = [](uint16_t columns) {
        return B::Record(0x0200, B::U32(0) + B::U32(3) + B::U16(0) + B::U16(columns) + B::U16(0));
    };
    BiffBuilder b;
    // These are the claims and cells of the first case above, in the same order, with the second
    // claim between row 1 and row 2.
    b.AddSheet("Claims", dimensions(5) + B::Record(0x0203, B::Cell(0, 0) + B::F64(1)) +
                             B::Record(0x0203, B::Cell(0, 2) + B::F64(2)) +
                             B::Record(0x0203, B::Cell(1, 1) + B::F64(3)) + dimensions(3) +
                             B::Record(0x0203, B::Cell(2, 0) + B::F64(4)));
    const std::string path = folder.Path("claims.xls"), text = folder.Path("claims.txt");
    WriteCompoundFile(path, "Workbook", b.Build());
    ReadWrite readWrite;
    std::string error;
    ASSERT_TRUE(readWrite.Init(path, error)) << error;
    ASSERT_TRUE(readWrite.WriteWorksheet(0, text, error)) << error;
    // The fixed text pins the result itself; the next line ties it to the held conversion, so a
    // mistake common to both ways would still show here.
    EXPECT_EQ(ReadFileBytes(text), "1\t\t2\t\r\t3\t\t\r4\t\t\t\r");
    EXPECT_EQ(ReadFileBytes(text), ConvertSheet(*readWrite.Book(), 0));
}

// Through ReadWrite: sheets the stream gives up on come out exactly as the held text has them.
TEST(SheetText, ConversionFallsBackToHeldCells)
{
    TempFolder folder;
    // In order: a sheet whose claim is right, with most places counted rather than named; a cell
    // in C under a claim that ends at B; a claim of 26 columns over a single cell; rows going
    // backwards with no dimension at all; and a claim of one cell over no cells.
    const std::vector<std::string> sheets = {
        "<?xml version=\"1.0\"?><worksheet><dimension ref=\"A1:B2\"/><sheetData><row><c><v>1</v></c><c><v>2</v></c>"
        "</row><row><c r=\"B2\"><v>3</v></c></row></sheetData></worksheet>",
        "<?xml version=\"1.0\"?><worksheet><dimension ref=\"A1:B2\"/><sheetData><row r=\"2\"><c r=\"C2\"><v>1</v></c>"
        "</row></sheetData></worksheet>",
        "<?xml version=\"1.0\"?><worksheet><dimension ref=\"A1:Z99\"/><sheetData><row><c><v>1</v></c></row>"
        "</sheetData></worksheet>",
        "<row r=\"2\"><c r=\"A2\"><v>2</v></c></row><row r=\"1\"><c r=\"B1\"><v>1</v></c></row>",
        "<?xml version=\"1.0\"?><worksheet><dimension ref=\"A1\"/><sheetData/></worksheet>",
    };
    std::string path = folder.Path("fallback.xlsx");
    WriteZip(path, XlsxParts(sheets));
    ReadWrite readWrite;
    std::string error;
    ASSERT_TRUE(readWrite.Init(path, error)) << error;
    // WriteWorksheet counts sheets from 0, while XlsxParts names them from 1, so sheet0.txt holds
    // the text of "Sheet1".
    for (size_t i = 0; i < sheets.size(); ++i) {
        std::string out = folder.Path("sheet" + std::to_string(i) + ".txt");
        ASSERT_TRUE(readWrite.WriteWorksheet(int64_t(i), out, error)) << error;
        EXPECT_EQ(ReadFileBytes(out), ConvertSheet(*readWrite.Book(), i)) << "sheet " << i;
    }
    // The other comparisons set one conversion against the other; this one states the text
    // outright. The second row names only B2, so its first cell is empty.
    EXPECT_EQ(ReadFileBytes(folder.Path("sheet0.txt")), "1\t2\t\r\t3\t\r");
}

}  // namespace
}  // namespace cellpump::test
