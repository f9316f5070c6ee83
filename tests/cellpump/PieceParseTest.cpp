// PieceParseTest.cpp - sheets and shared strings parsed in pieces on several threads give the text
// of the one-thread parse byte for byte, and anything a piece cannot stand for alone declines.
#include "cellpump/SheetText.h"
#include "tests/cellpump/WorkbookFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace cellpump::test {
namespace {

const char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A whole sheet part: the declaration, the root with its namespaces, a dimension and the rows.
std::string SheetPart(const std::string& dimension, const std::string& rows, const std::string& declaration =
                      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n")
{
    // The x14ac prefix is declared here because some rows carry x14ac:dyDescent, which would
    // otherwise be an undeclared prefix. The pageMargins element puts markup after the rows, so
    // the end of sheetData is not the end of the part.
    return declaration + "<worksheet xmlns=\"" + kMain +
           "\" xmlns:x14ac=\"urn:x14ac\"><dimension ref=\"" + dimension +
           "\"/><sheetViews/><sheetData>" + rows + "</sheetData><pageMargins left=\"0.7\"/></worksheet>";
}

// The second xf, index 1, uses number format 14, a built-in date format. A cell with s="1"
// therefore comes out as a date: 44260.5 becomes 3/5/2021 12:0:0.
const char kStyles[] = "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
// Four strings, indexes 0 to 3: "zero"; "rich ", joined from two runs with the phonetic text left
// out; "under_score", where _x005F_ stands for an underscore; and "a&b<c". Index 4 is thus the
// first one out of range, which the damaged sheets rely on.
const char kStrings[] =
    "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t>zero</t></si><si><r><t>ri</t></r><r><t xml:space=\"preserve\">ch </t></r><rPh><t>P</t></rPh></si>"
    "<si><t>under_x005F_score</t></si><si><t>a&amp;b&lt;c</t></si></sst>";

// Every piece a single row or two, on three workers.
PieceOptions SmallPieces()
{
    PieceOptions options;
    options.pieceBytes = 1;
    options.workers = 3;
    return options;
}

struct Conversion {
    std::string serial;   // the cells held and written, as ever
    bool inPieces = false;
    std::string pieces;   // what the pieces wrote, when they did not decline
};

// Converts one sheet by both ways from the same file. WriteSheetInPieces is called directly, so
// that a decline shows in inPieces and is not hidden by the usual conversion taking over. When a
// book cannot be opened, the result stays empty with inPieces false.
Conversion Convert(const std::string& sheet, const PieceOptions& options, const std::string& strings = kStrings)
{
    TempFolder folder;
    std::string path = folder.Path("book.xlsx");
    auto parts = XlsxParts({"<?xml"}, "", kStyles, strings);
    parts["xl/worksheets/sheet1.xml"] = sheet;   // as it stands, a byte-order mark too
    WriteZip(path, parts);
    Conversion result;
    // Two separate readers are opened so that nothing the serial conversion has loaded, such as
    // the shared strings, can help the one working in pieces.
    auto serialBook = OpenOrFail(path);
    auto piecesBook = OpenOrFail(path);
    if (!serialBook || !piecesBook)
        return result;
    PieceOptions serial;
    // Pieces have to be switched off before the conversion; otherwise the reference text could
    // itself come from pieces.
    serial.enabled = false;
    serialBook->SetPieceOptions(serial);
    result.serial = ConvertSheet(*serialBook, 0);
    piecesBook->SetPieceOptions(options);
    StringOutput out(size_t(1) << 30);
    result.inPieces = piecesBook->WriteSheetInPieces(0, out);
    result.pieces = out.text;
    // This runs after the direct attempt, on the same book, whether or not that attempt declined.
    // It so checks too that a decline leaves the book able to give the one-thread text, or the
    // same error text.
    EXPECT_EQ(ConvertSheet(*piecesBook, 0), result.serial) << "shared strings read in pieces differ";
    return result;
}

TEST(PieceParse, UsualSheetsGiveTheSameTextInPieces)
{
    // Rows 3, 4, 7 and 8 are missing and row 6 is empty, so blank lines have to be made between
    // rows that may lie in different pieces. The cells of row 9 have no references and take
    // columns A to D in turn.
    const std::string rows =
        "<row r=\"1\" spans=\"1:4\" x14ac:dyDescent=\"0.25\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>0.1</v></c>"
        "<c r=\"C1\" s=\"1\"><v>44260.5</v></c><c r=\"D1\" t=\"s\"><v>1</v></c></row>\n"
        "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>in&lt;row&gt;line</t><rPh><t>x</t></rPh></is></c>"
        "<c r=\"C2\" t=\"b\"><v>1</v></c><c r=\"D2\" t=\"str\"><f>A1</f><v>f&amp;x</v></c></row>"
        "<row r=\"5\"><c r=\"A5\"><v>123456789012345678</v></c><c r=\"D5\" t=\"s\"><v>3</v></c></row>"
        "<row r=\"6\"/>"
        "<row r=\"9\"><c><v>1e20</v></c><c t=\"s\"><v>2</v></c><c t=\"e\"><v>#N/A</v></c><c><v>-0</v></c></row>";
    // Here each element carries a prefix, so a plain search for "<row" finds nothing. The
    // dimension also begins at B2, not at A1.
    const std::string prefixed =
        "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"" + std::string(kMain) +
        "\"><x:dimension ref=\"B2:C3\"/><x:sheetData><x:row r=\"2\"><x:c r=\"C2\"><x:v>7</x:v></x:c></x:row>"
        "<x:row r=\"3\"><x:c r=\"B3\"><x:v>8</x:v></x:c></x:row></x:sheetData></x:worksheet>";
    // The byte-order mark comes before the XML declaration, so the part does not begin with
    // "<?xml".
    const std::string bom = "\xEF\xBB\xBF" + SheetPart("A1:A2", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                                                "<row r=\"2\"><c r=\"A2\"><v>2</v></c></row>");
    const std::string cases[] = {SheetPart("A1:D9", rows), prefixed, bom,
                                 SheetPart("A1:D9", rows, "<?xml version='1.0' encoding='utf-8'?>")};
    for (const std::string& sheet : cases) {
        // Tiny pieces put boundaries between the rows; the default options check that the same
        // sheets are also accepted with the ordinary settings, small as they are.
        for (PieceOptions options : {SmallPieces(), PieceOptions{}}) {
            Conversion c = Convert(sheet, options);
            EXPECT_TRUE(c.inPieces) << sheet;
            EXPECT_EQ(c.pieces, c.serial) << sheet;
        }
    }
    // The literal text guards against both ways being wrong alike. Each cell ends in a tab and
    // each row in \r, so an empty row of four columns is four tabs and \r: two such rows follow
    // row 2 and three follow row 5. The boolean in C2 and the error in C9 come out empty, and
    // 123456789012345678 is cut to 15 significant digits.
    EXPECT_EQ(Convert(SheetPart("A1:D9", rows), SmallPieces()).pieces,
              "zero\t0.1\t3/5/2021 12:0:0\trich \t\r"
              "\tin<row>line\t\tf&x\t\r\t\t\t\t\r\t\t\t\t\r"
              "1.23456789012346e+17\t\t\ta&b<c\t\r\t\t\t\t\r\t\t\t\t\r\t\t\t\t\r"
              "1e+20\tunder_score\t\t-0\t\r");
}

// Sheets as other producers write them, and sheets whose width is not what their first rows or
// their dimension say: the pieces find the width and give the one-thread text byte for byte.
TEST(PieceParse, SheetsOfEveryProducerAndWidthGiveTheSameTextInPieces)
{
    // A program writing a large sheet row by row: no dimension, t="n" on every number, shortest
    // round-trip doubles, inline strings.
    const std::string streamed =
        "<worksheet xmlns=\"" + std::string(kMain) + "\"><sheetPr><outlinePr summaryBelow=\"1\"/></sheetPr>"
        "<sheetFormatPr baseColWidth=\"8\"/><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"n\"><v>0.12345678901234568</v></c><c r=\"B1\" t=\"n\"><v>-12.3456789012345</v></c>"
        "<c r=\"C1\" s=\"1\" t=\"n\"><v>44260.58829861111</v></c><c r=\"D1\" t=\"inlineStr\"><is><t>caf\xC3\xA9 1</t></is></c>"
        "<c r=\"E1\" t=\"n\"><v>1e-07</v></c><c r=\"F1\" t=\"b\"><v>1</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"n\"><v>42</v></c><c r=\"C2\" t=\"n\"><v>-3.1663964051030044e-05</v></c></row>"
        "</sheetData><pageMargins left=\"0.75\"/></worksheet>";
    // A spreadsheet program: indented, 21 significant digits, spans, namespaces it alone knows.
    const std::string indented =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet xmlns=\"" + std::string(kMain) +
        "\" xmlns:r=\"urn:r\" xmlns:gnmx=\"urn:gnmx\">\n  <dimension ref=\"A1:C3\"/>\n  <cols>\n"
        "    <col min=\"1\" max=\"3\" width=\"11.5\"/>\n  </cols>\n  <sheetData>\n"
        "    <row r=\"1\" spans=\"1:3\">\n      <c r=\"A1\" t=\"inlineStr\">\n        <is>\n          <t>a b</t>\n"
        "        </is>\n      </c>\n    </row>\n"
        "    <row r=\"2\" spans=\"1:3\">\n      <c r=\"A2\">\n        <v>0.123456789012345000001</v>\n      </c>\n"
        "      <c r=\"B2\">\n        <v>-3.16639640510300439992e-05</v>\n      </c>\n"
        "      <c r=\"C2\" s=\"1\">\n        <v>44260.5882986111111101</v>\n      </c>\n    </row>\n"
        "    <row r=\"3\" spans=\"1:3\">\n      <c r=\"B3\">\n        <v>-536.799999999999999989</v>\n      </c>\n"
        "    </row>\n  </sheetData>\n  <printOptions/>\n</worksheet>\n";
    // Only column A is used here, while the table reaches D. A width taken from the first row
    // would be three columns short.
    const std::string title = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    // Rows 3 to 40 fill only columns A and D, so row 2 is a gap and B and C must come out empty in
    // each row of the table.
    std::string table;
    for (int r = 3; r <= 40; ++r)
        table += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" + std::to_string(r) +
                 "</v></c><c r=\"D" + std::to_string(r) + "\"><v>" + std::to_string(r * 0.1) + "</v></c></row>";
    // G41 raises the width from four columns to seven in the very last row, so even the lines for
    // the first rows cannot be finished until the last piece has been looked at.
    const std::string wider = "<row r=\"41\"><c r=\"G41\"><v>7</v></c></row>";
    std::string unnumbered;   // rows and cells without numbers, empty rows among them, one row numbered
    // Rows 7, 14, 21 and 28 are empty elements, and the twentieth is numbered 25. A piece starting
    // at an unnumbered row cannot tell its row number from its own bytes; it depends on the rows
    // before it. The bare <c/> still takes up column B, which puts the "x" in C.
    for (int r = 1; r <= 30; ++r)
        unnumbered += r == 20 ? "<row r=\"25\"><c><v>25</v></c></row>"
                      : r % 7 == 0 ? "<row/>"
                                   : "<row><c><v>" + std::to_string(r) + "</v></c><c/><c t=\"inlineStr\"><is><t>x</t></is></c></row>";
    // Leaves sheetData open and gives no dimension; each case that uses it adds its own rows and
    // closing tags.
    const std::string bare = "<?xml version=\"1.0\"?><worksheet xmlns=\"" + std::string(kMain) + "\"><sheetData>";
    // The dimension cases set the declared range against the cells: the table ends at D, so A1:B40
    // is too narrow and A1:Z40 too wide, and "A1" claims a single cell while the cells reach G41.
    // The width expected in each case is whatever the one-thread text has.
    const struct {
        const char* why;
        std::string sheet;
    } cases[] = {
        {"written row by row", streamed},
        {"indented", indented},
        {"no dimension, a title row narrower than the table", bare + title + table + "</sheetData></worksheet>"},
        {"no dimension, the widest row last", bare + title + table + wider + "</sheetData></worksheet>"},
        {"a dimension after the rows", bare + title + table + "</sheetData><dimension ref=\"A1:D40\"/></worksheet>"},
        {"a dimension narrower than the cells", SheetPart("A1:B40", title + table)},
        {"a dimension wider than the cells", SheetPart("A1:Z40", title + table)},
        {"a placeholder dimension", SheetPart("A1", title + table + wider)},
        {"rows and cells without numbers", bare + unnumbered + "</sheetData></worksheet>"},
    };
    for (const auto& c : cases) {
        for (PieceOptions options : {SmallPieces(), PieceOptions{}}) {
            Conversion result = Convert(c.sheet, options);
            EXPECT_TRUE(result.inPieces) << c.why;
            EXPECT_EQ(result.pieces, result.serial) << c.why;
        }
    }
    // F1 makes the sheet six columns wide, though its boolean prints as nothing. The date's
    // fraction .58829861111 is 50829 seconds, hence 14:7:9. Rounding -3.1663964051030044e-05 to 15
    // digits leaves trailing zeros, which are dropped.
    EXPECT_EQ(Convert(streamed, SmallPieces()).pieces,
              "0.123456789012346\t-12.3456789012345\t3/5/2021 14:7:9\tcaf\xC3\xA9 1\t1e-07\t\t\r"
              "42\t\t-3.166396405103e-05\t\t\t\t\r");
    // The line breaks and indentation around the values must not reach the text. The 21-digit
    // numbers are rounded to 15 digits as well, so -536.799999999999999989 becomes -536.8.
    EXPECT_EQ(Convert(indented, SmallPieces()).pieces,
              "a b\t\t\t\r0.123456789012345\t-3.166396405103e-05\t3/5/2021 14:7:9\t\r\t-536.8\t\t\r");
}

// Sheets the pieces cannot stand for: each declines, and the usual conversion still gives the text.
TEST(PieceParse, AnythingAPieceCannotStandForDeclines)
{
    // Row 2 is left free between these two, so that most cases can put the odd markup exactly
    // where a boundary between pieces might fall.
    const std::string row1 = "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>";
    const std::string row3 = "<row r=\"3\"><c r=\"A3\"><v>3</v></c><c r=\"B3\"><v>4</v></c></row>";
    // The comment, CDATA and processing instruction cases contain text that looks like the start
    // of a row but is not one, so cutting the bytes at each "<row" would go wrong there. The
    // extLst case has real row elements, but outside sheetData.
    const struct {
        const char* why;
        std::string sheet;
    } cases[] = {
        {"a comment among the rows", SheetPart("A1:B3", row1 + "<!-- <row r=\"2\"><c><v>9</v></c></row> -->" + row3)},
        {"a CDATA section holding a row", SheetPart("A1:B3", row1 +
             "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t><![CDATA[<row r=\"7\">]]></t></is></c><c r=\"B2\"/></row>" + row3)},
        {"a processing instruction", SheetPart("A1:B3", row1 + "<?pi <row r=\"2\"> ?>" + row3)},
        {"a comment before the rows", SheetPart("A1:B3", "<!-- x -->" + row1 + row3)},
        {"a row that follows the one before", SheetPart("A1:B3", row1 + "<row><c r=\"A2\"><v>5</v></c></row>" + row3)},
        {"one row in two elements", SheetPart("A1:B3", row1 + "<row r=\"1\"><c r=\"B1\"><v>5</v></c></row>" + row3)},
        {"rows going back", SheetPart("A1:B3", row3 + row1)},
        {"a dimension among the rows", SheetPart("A1:B3", row1 + "<dimension ref=\"A1:C3\"/>" + row3)},
        {"a row after the rows", "<?xml version=\"1.0\"?><worksheet><dimension ref=\"A1:B3\"/><sheetData>" + row1 +
                                     "</sheetData><extLst>" + row3 + "</extLst></worksheet>"},
        {"another encoding", SheetPart("A1:B3", row1 + row3, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")},
        {"a phonetic run left open into the next row",
         SheetPart("A1:B3", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><rPh><c r=\"B1\"/></rPh></is></c></row>"
                            "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>lost</t></is></c><c r=\"B3\"/></row>")},
        {"an undeclared prefix (only a namespace error)", SheetPart("A1:B3", row1 + "<row r=\"2\"><y:c r=\"A2\"/></row>" + row3)},
        {"an empty sheetData", "<?xml version=\"1.0\"?><worksheet><dimension ref=\"A1\"/><sheetData/></worksheet>"},
    };
    for (const auto& c : cases) {
        Conversion result = Convert(c.sheet, SmallPieces());
        EXPECT_FALSE(result.inPieces) << c.why;
        // rfind with position 0 returns npos when the text does not begin with "ERROR". These
        // sheets are unusual but readable, so declining must not turn into a failure for the user.
        EXPECT_EQ(result.serial.rfind("ERROR", 0), std::string::npos) << c.why << ": " << result.serial;
    }
}

TEST(PieceParse, DamagedSheetsDeclineAndTheUsualReadTellsWhy)
{
    const std::string row1 = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    // In order: a cell never closed, an undefined entity, row number 0 where rows count from 1,
    // string index 4 with only 0 to 3 present, an index that is not a number, a part cut off
    // inside the root's start tag, and a second root element. The first row is good in each case
    // but the cut one, so the damage often lies beyond a piece that parses well by itself.
    const std::string cases[] = {
        SheetPart("A1:A3", row1 + "<row r=\"2\"><c r=\"A2\"><v>2</v></row>" + row1),
        SheetPart("A1:A3", row1 + "<row r=\"2\"><c r=\"A2\"><v>&undefined;</v></c></row>"),
        SheetPart("A1:A3", row1 + "<row r=\"0\"/>"),
        SheetPart("A1:A3", row1 + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>4</v></c></row>"),   // 4 strings
        SheetPart("A1:A3", row1 + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>first</v></c></row>"),
        SheetPart("A1:A3", row1).substr(0, 150),
        "<?xml version=\"1.0\"?><worksheet><dimension ref=\"A1\"/><sheetData>" + row1 + "</sheetData></worksheet>"
            "<worksheet/>",
    };
    for (const std::string& sheet : cases) {
        Conversion result = Convert(sheet, SmallPieces());
        EXPECT_FALSE(result.inPieces) << sheet;
        // A result of 0 means the text begins with "ERROR", whatever the message after it says.
        EXPECT_EQ(result.serial.rfind("ERROR", 0), 0u) << sheet;
    }
}

TEST(PieceParse, DamagedSharedStringsAreFoundByTheUsualRead)
{
    // The sheet needs only string 0, so where the expected text is an error although "a" comes
    // first, damage further on has spoiled the whole table.
    const std::string sheet = SheetPart("A1", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>");
    const std::string sst = "<?xml version=\"1.0\"?><sst xmlns=\"" + std::string(kMain) + "\">";
    // The <si> inside the comment is not a string. The next two cases leave an si and then the sst
    // itself unclosed, and the last has a well-formed table with nothing in it.
    const struct {
        std::string strings;
        std::string want;
    } cases[] = {
        {sst + "<si><t>a</t></si><!-- <si><t>b</t></si> --><si><t>c</t></si></sst>", "a\t\r"},
        {sst + "<si><t>a</t></si><si><t>b</t></sst>", "ERROR"},
        {sst + "<si><t>a</t></si><si><t>b</t></si>", "ERROR"},
        {sst + "</sst>", "ERROR"},   // no string 0
    };
    for (const auto& c : cases) {
        Conversion result = Convert(sheet, SmallPieces(), c.strings);
        // Only the beginning is compared, so "ERROR" matches any message. Convert has already
        // checked that the book reading its strings in pieces gives the same text as the serial
        // one.
        EXPECT_EQ(result.serial.substr(0, c.want.size()), c.want) << c.strings;
    }
}

TEST(PieceParse, SharedStringsTakeAPieceAtOnce)
{
    SharedStrings one, many;
    const std::string bytes = "alphabetagamma";
    // Each entry is the offset where a string ends, and the next begins there: 0 to 5 is "alpha",
    // 5 to 9 "beta", 9 to 9 the empty string and 9 to 14 "gamma".
    const uint32_t ends[] = {5, 9, 9, 14};
    for (std::string_view s : {"alpha", "beta", "", "gamma"})
        ASSERT_TRUE(one.Add(s));
    // With a string already held, the ends passed to AddMany count from 0 while the stored text
    // starts at 5. An offset not shifted would show up in the comparison below, where index i + 1
    // here matches i in the other table.
    ASSERT_TRUE(many.Add("first"));
    ASSERT_TRUE(many.AddMany(bytes, ends, 4));
    EXPECT_EQ(many.Count(), 5u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(many.At(i + 1), one.At(i)) << i;
    EXPECT_EQ(many.At(0), "first");
    // Index 5 is one past the last string and gives an empty view.
    EXPECT_EQ(many.At(5), "");

    // A string longer than a shared string may be, or ends out of order: nothing is added.
    std::string longText(SharedStrings::kMaxSharedStringBytes + 2, 'x');
    // The first string is one byte long and fine; the second runs from 1 to kMaxSharedStringBytes
    // + 2, one byte over the limit. The good one must not be added either.
    const uint32_t longEnds[] = {1, uint32_t(longText.size())};
    const uint32_t backwards[] = {4, 2};
    EXPECT_FALSE(many.AddMany(longText, longEnds, 2));
    EXPECT_FALSE(many.AddMany(bytes, backwards, 2));
    EXPECT_EQ(many.Count(), 5u);
    // The tables differ by "first" alone: 5 bytes of text and one uint32_t. Any bytes left behind
    // by the refused calls would break the equality.
    EXPECT_EQ(many.HeldBytes(), one.HeldBytes() + 5 + sizeof(uint32_t));
}

// A large sheet of every cell kind with gaps, in pieces of a few rows, against the usual read.
TEST(PieceParse, LargeSheetInManyPieces)
{
    // The seed is fixed and the standard defines this generator's sequence, so each run builds the
    // same sheet and a failure can be repeated.
    std::mt19937 random(17);
    std::string rows;
    uint32_t row = 0;
    for (int i = 0; i < 3000; ++i) {
        // Row numbers always rise, by 1 as a rule and by up to 40 about one time in eight. Rows
        // going back would make the pieces decline.
        row += 1 + (random() % 8 == 0 ? random() % 40 : 0);
        rows += "<row r=\"" + std::to_string(row) + "\">";
        for (uint32_t col = 0; col < 6; ++col) {
            std::string ref = std::string(1, char('A' + col)) + std::to_string(row);
            switch (random() % 6) {
            case 0: rows += "<c r=\"" + ref + "\"><v>" + std::to_string(int(random() % 100000) - 5000) + ".125</v></c>"; break;
            case 1: rows += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(random() % 4) + "</v></c>"; break;
            case 2: rows += "<c r=\"" + ref + "\" s=\"1\"><v>" + std::to_string(random() % 60000) + "</v></c>"; break;
            case 3: rows += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>t" + std::to_string(i) + "</t></is></c>"; break;
            // Without a reference the cell lands right after the one before it, which may be left
            // of col when earlier columns were skipped. It never lands further right, so the
            // references that follow still go forward.
            case 4: rows += "<c><v>" + std::to_string(random()) + "e-3</v></c>"; break;
            default: break;   // no cell
            }
        }
        // The empty cell in G closes each row, so the width is seven columns, as the dimension
        // says, whatever the random cells were.
        rows += "<c r=\"G" + std::to_string(row) + "\"/></row>\n";
    }
    std::string sheet = SheetPart("A1:G" + std::to_string(row), rows);
    // The sizes run from the smallest possible pieces to ones holding many rows, so the boundaries
    // fall at different rows each time while the text must stay the same.
    for (size_t bytes : {size_t(1), size_t(700), size_t(20000)}) {
        PieceOptions options;
        options.pieceBytes = bytes;
        options.workers = 4;
        Conversion c = Convert(sheet, options);
        EXPECT_TRUE(c.inPieces) << bytes;
        EXPECT_EQ(c.pieces, c.serial) << bytes;
    }
}

}  // namespace
}  // namespace cellpump::test
