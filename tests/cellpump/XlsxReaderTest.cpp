// XlsxReaderTest.cpp - XML workbooks: every cell kind, bounds, dates, and damaged packages.
#include "cellpump/ReadWrite.h"
#include "cellpump/SheetText.h"
#include "tests/cellpump/WorkbookFixtures.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <filesystem>

namespace cellpump::test {
namespace {

// A workbook as a spreadsheet program writes it: shared strings, styles, formulas with cached
// results, a rich string, a sheet whose first cell is C3, and an empty sheet.
void MakeKindsWorkbook(const std::string& path)
{
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_format* dateTime = workbook_add_format(book);
    // One date style is given by its format code and the other by a built-in number, the two ways
    // in which a style can say that a number is a date.
    format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");
    lxw_format* dateOnly = workbook_add_format(book);
    format_set_num_format_index(dateOnly, 14);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);

    lxw_worksheet* s = workbook_add_worksheet(book, "Data");
    worksheet_write_string(s, 0, 0, "text", nullptr);
    // These values show rounding to 15 significant digits: 0.1 stays short, a third is cut off,
    // and the two large ones take an exponent, while 42 has no decimal point.
    worksheet_write_number(s, 0, 1, 0.1, nullptr);
    worksheet_write_number(s, 0, 2, 1.0 / 3.0, nullptr);
    worksheet_write_number(s, 0, 3, 1e20, nullptr);
    worksheet_write_number(s, 0, 4, 123456789012345678.0, nullptr);
    worksheet_write_number(s, 0, 5, 42, nullptr);
    lxw_datetime when = {2021, 3, 5, 14, 7, 9};
    worksheet_write_datetime(s, 1, 0, &when, dateTime);
    lxw_datetime day = {2021, 3, 5, 0, 0, 0};
    worksheet_write_datetime(s, 1, 1, &day, dateOnly);
    // A boolean and a formatted blank both come out as empty text, yet each keeps its column.
    worksheet_write_boolean(s, 1, 2, 1, nullptr);
    worksheet_write_blank(s, 1, 3, bold);
    // The formulas are not worked out here: the last argument is the result stored with each, and
    // that result is what the sheet text shows.
    worksheet_write_formula_num(s, 1, 4, "=1+1", nullptr, 2);
    worksheet_write_formula_str(s, 1, 5, "=\"A\"&\"B\"", nullptr, "AB");
    // The tab, the carriage return and the line feed are part of the text and pass through
    // unchanged, so this one cell looks like several in the output.
    worksheet_write_string(s, 2, 0, "a\tb\rc\nd", nullptr);
    lxw_rich_string_tuple first = {bold, const_cast<char*>("bold")};
    lxw_rich_string_tuple second = {nullptr, const_cast<char*>("plain")};
    // The array ends with a null pointer. A tuple with a null format is a run without formatting,
    // and the runs come out joined as "boldplain".
    lxw_rich_string_tuple* runs[] = {&first, &second, nullptr};
    worksheet_write_rich_string(s, 2, 1, runs, nullptr);

    lxw_worksheet* offset = workbook_add_worksheet(book, "Offset");
    worksheet_write_number(offset, 2, 2, 7, nullptr);
    workbook_add_worksheet(book, "Empty");
    // Closing is what writes the file, and it frees the workbook with its sheets and formats, so
    // no pointer from above may be used after it. A failure here leaves only this function; the
    // caller finds out when it opens the file.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

TEST(XlsxReader, EveryCellKindAsTheSheetTextWantsIt)
{
    TempFolder folder;
    std::string path = folder.Path("kinds.xlsx");
    MakeKindsWorkbook(path);
    auto book = OpenOrFail(path);
    ASSERT_TRUE(book);
    ASSERT_EQ(book->SheetCount(), 3u);
    EXPECT_EQ(book->SheetName(0), "Data");
    // Dates come out as month/day/year with a time and no padding zeros, whatever the format of
    // the cell, so the date-only style still shows 0:0:0. The first row uses six columns, and the
    // shorter third row is padded to match.
    EXPECT_EQ(ConvertSheet(*book, 0),
              "text\t0.1\t0.333333333333333\t1e+20\t1.23456789012346e+17\t42\t\r"
              "3/5/2021 14:7:9\t3/5/2021 0:0:0\t\t\t2\tAB\t\r"
              "a\tb\rc\nd\tboldplain\t\t\t\t\t\r");
    // Rows and columns before the first used cell are empty cells.
    EXPECT_EQ(ConvertSheet(*book, 1), "\t\t\t\r\t\t\t\r\t\t7\t\r");
    EXPECT_EQ(ConvertSheet(*book, 2), "");

    // Bounds are counts from A1, not the size of the used block: a sheet with nothing but C3 has
    // three rows and three columns, and an empty one has none.
    const SheetBounds want[] = {{3, 6}, {3, 3}, {0, 0}};
    for (size_t i = 0; i < 3; ++i) {
        BoundsSink bounds;
        std::string error;
        ASSERT_TRUE(book->ScanSheet(i, bounds, false, error)) << error;
        EXPECT_EQ(bounds.bounds.rows, want[i].rows) << i;
        EXPECT_EQ(bounds.bounds.columns, want[i].columns) << i;
    }
}

// A cell's s attribute counts from 0 within cellXfs. The three entries in cellStyleXfs all carry a
// date format, so a reader that counted them as well would turn plain numbers into dates and this
// test would fail.
const char kStyles[] =
    "<styleSheet><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"d&quot;d&quot;\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"&quot;day &quot;0\"/></numFmts>"
    "<cellStyleXfs><xf numFmtId=\"14\"/><xf numFmtId=\"14\"/><xf numFmtId=\"14\"/></cellStyleXfs>"
    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"22\"/></cellXfs>"
    "</styleSheet>";
// Item 1 joins its two runs, keeps the space at the end of "ch " and leaves out the phonetic text.
// In item 2, _x005F_ stands for an underscore and _x000D_ for a carriage return, giving
// "under_score", the return and "cr".
const char kStrings[] =
    "<sst><si><t>zero</t></si>"
    "<si><r><t>ri</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">ch </t></r><rPh><t>PHONETIC</t></rPh></si>"
    "<si><t>under_x005F_score_x000D_cr</t></si></sst>";

TEST(XlsxReader, HandWrittenPartsOfEveryShape)
{
    TempFolder folder;
    std::string path = folder.Path("parts.xlsx");
    // A cell without a reference takes the column after the one before it, so the first row fills
    // A1, B1 and an empty C1, then jumps to E1. A row without a number follows the last one, here
    // as row 2. The rest covers an error value, a boolean, styled numbers, an ISO date, a
    // formula's text and a cell with no value.
    std::string sheet =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c><c t=\"s\"/>"
        "<c r=\"E1\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r><rPh><t>x</t></rPh></is></c></row>"
        "<row><c t=\"e\"><v>#DIV/0!</v></c><c t=\"b\"><v>1</v></c><c s=\"1\"><v>1</v></c>"
        "<c s=\"2\"><v>3</v></c><c s=\"3\"><v>0.25</v></c></row>"
        "<row r=\"4\"><c r=\"B4\" t=\"d\"><v>2021-03-05T14:07:09</v></c><c r=\"C4\" t=\"str\"><f>A1</f><v>zero</v></c>"
        "<c r=\"D4\"><v>1</v></c><c r=\"D4\"><v>2</v></c></row>"
        "<row r=\"3\"><c r=\"A3\"><v>-1.5E-7</v></c><c r=\"B3\"/></row>";
    WriteZip(path, XlsxParts({sheet}, "date1904=\"true\"", kStyles, kStrings));
    auto book = OpenOrFail(path);
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->Uses1904Dates());
    // Row 3 came after row 4, and D4 twice: rows are sorted, the later D4 wins. Style 1 ("d" plus
    // a quoted "d") is a date, style 2 (only a quoted "day") is not, style 3 is built-in 22.
    EXPECT_EQ(ConvertSheet(*book, 0),
              "rich \tunder_score\rcr\t\t\tinline\t\r"
              "\t\t1/2/1904 0:0:0\t3\t1/1/1904 6:0:0\t\r"
              "-1.5e-07\t\t\t\t\t\r"
              "\t3/5/2021 14:7:9\tzero\t2\t\t\r");
}

// An escape holds one UTF-16 unit; a character past U+FFFF is two escapes side by side.
TEST(XlsxReader, EscapedSurrogatesPairIntoOneCharacter)
{
    struct Case { const char* stored; const char* text; const char* why; };
    // The pair D83D and DE00 makes 0x10000 + (0x3D << 10) + 0x200 = U+1F600, four bytes in UTF-8.
    // A unit without its partner becomes U+FFFD, the bytes EF BF BD. Some literals are split
    // because a letter such as b right after \xBD would be read as another hex digit.
    const Case cases[] = {
        {"_xD83D__xDE00_", "\xF0\x9F\x98\x80", "lead then trail: one character"},
        {"_xd83d__xde00_", "\xF0\x9F\x98\x80", "lower-case digits"},
        {"a_xD83D_b", "a\xEF\xBF\xBD" "b", "a lead alone"},
        {"_xDE00__xD83D_", "\xEF\xBF\xBD\xEF\xBF\xBD", "trail before lead: both alone"},
        {"_xD83D__x0041_", "\xEF\xBF\xBD" "A", "a lead before a unit that is no trail"},
        {"_xD83D_x_xDE00_", "\xEF\xBF\xBD" "x\xEF\xBF\xBD", "not side by side"},
        {"_x005F_xD83D_", "_xD83D_", "an escaped underscore leaves the rest as text"},
    };
    std::string strings = "<sst>", sheet;
    // Case i is shared string i and the only cell of row i + 1, so the rows of the output follow
    // the order of the cases.
    for (size_t i = 0; i < std::size(cases); ++i) {
        strings += std::string("<si><t>") + cases[i].stored + "</t></si>";
        sheet += "<row><c t=\"s\"><v>" + std::to_string(i) + "</v></c></row>";
    }
    strings += "</sst>";
    TempFolder folder;
    std::string path = folder.Path("escapes.xlsx");
    WriteZip(path, XlsxParts({sheet}, "", kStyles, strings));
    auto book = OpenOrFail(path);
    ASSERT_TRUE(book);
    std::string text = ConvertSheet(*book, 0);
    for (const Case& c : cases) {
        // No expected text holds a carriage return, so the first one ends the row. The row is then
        // cut off, which leaves the next case at the front.
        size_t end = text.find('\r');
        ASSERT_NE(end, std::string::npos) << c.why;
        EXPECT_EQ(text.substr(0, end), std::string(c.text) + "\t") << c.why;   // each cell ends with a tab
        text.erase(0, end + 1);
    }
}

TEST(XlsxReader, WorkbookWithoutSheetsHasNone)
{
    TempFolder folder;
    std::string path = folder.Path("none.xlsx");
    // An empty list of sheets is a valid workbook with a count of 0; opening it must not fail.
    WriteZip(path, XlsxParts({}));
    auto book = OpenOrFail(path);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->SheetCount(), 0u);
}

TEST(XlsxReader, FarCornerCellIsRefusedNotWritten)
{
    TempFolder folder;
    std::string path = folder.Path("corner.xlsx");
    // This is the last cell a sheet can have. Its one value implies 1,048,576 rows of 16,384
    // columns, over 17 thousand million tabs.
    WriteZip(path, XlsxParts({"<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>"}));
    auto book = OpenOrFail(path);
    ASSERT_TRUE(book);
    BoundsSink bounds;
    std::string error;
    // Finding the bounds needs no text, so it succeeds; only the conversion is refused.
    ASSERT_TRUE(book->ScanSheet(0, bounds, false, error));
    EXPECT_EQ(bounds.bounds.rows, 1048576u);
    EXPECT_EQ(bounds.bounds.columns, 16384u);
    // Finding the text at position 0 means that the result starts with it, so the rest of the
    // message may vary.
    EXPECT_EQ(ConvertSheet(*book, 0).rfind("ERROR: the sheet is too large", 0), 0u);
}

// Damaged packages: each gives a clear error, at opening or at reading its sheet, and no crash.
TEST(XlsxReader, DamagedPackagesGiveErrors)
{
    TempFolder folder;
    std::string good = folder.Path("good.xlsx");
    MakeKindsWorkbook(good);
    std::string goodBytes = ReadFileBytes(good);

    // A case with no parts is written from raw, byte for byte; the others go through WriteZip. The
    // empty file has neither and so takes the raw way.
    struct Case { const char* why; std::map<std::string, std::string> parts; std::string raw; };
    // XFE is one past the last column, XFD, and 1048577 one past the last row. Half of a zip has
    // lost its directory, which stands at the end.
    std::vector<Case> cases = {
        {"bad XML in a sheet", XlsxParts({"<row><c r=\"A1\"><v>1</v></row>"}), ""},
        {"cell reference without a row", XlsxParts({"<row><c r=\"A\"><v>1</v></c></row>"}), ""},
        {"row 0", XlsxParts({"<row r=\"0\"><c><v>1</v></c></row>"}), ""},
        {"column beyond XFD", XlsxParts({"<row><c r=\"XFE1\"><v>1</v></c></row>"}), ""},
        {"row beyond the last", XlsxParts({"<row><c r=\"A1048577\"><v>1</v></c></row>"}), ""},
        {"bad XML in the shared strings", XlsxParts({"<row><c t=\"s\"><v>0</v></c></row>"}, "", "", "<sst><si>"), ""},
        {"truncated zip", {}, goodBytes.substr(0, goodBytes.size() / 2)},
        {"empty file", {}, std::string()},
        {"not a zip", {}, std::string(4096, 'x')},
    };
    auto noWorkbook = XlsxParts({"<row/>"});
    noWorkbook.erase("xl/workbook.xml");
    cases.push_back({"no workbook part", noWorkbook, ""});
    auto badWorkbook = XlsxParts({"<row/>"});
    badWorkbook["xl/workbook.xml"] = "<workbook><sheets><sheet name=\"x\" r:id=\"rId9\"/></sheets>";
    cases.push_back({"workbook part not well-formed", badWorkbook, ""});
    auto unknownRel = XlsxParts({"<row/>"});
    // This part is well-formed, but XlsxParts makes only rId1 for the one sheet, so rId9 leads
    // nowhere.
    unknownRel["xl/workbook.xml"] = "<workbook xmlns:r=\"r\"><sheets><sheet name=\"x\" r:id=\"rId9\"/></sheets></workbook>";
    cases.push_back({"sheet without relationship", unknownRel, ""});

    for (const Case& c : cases) {
        std::string path = folder.Path("damaged.xlsx");
        if (c.parts.empty())
            WriteFileBytes(path, c.raw);
        else
            WriteZip(path, c.parts);
        std::string error;
        // The kind is stated instead of being found from the first bytes, so the empty file and
        // the run of x reach the XML reader too.
        auto book = OpenWorkbookFile(path, WorkbookKind::kXml, error);
        if (book) {
            SheetCells cells;
            // The scan stops at the first error, so a later sheet cannot change what the check
            // below sees.
            for (size_t i = 0; i < book->SheetCount() && error.empty(); ++i)
                book->ScanSheet(i, cells, true, error);
        }
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

// One digit changed inside a part, a stored entry or a deflated one in stored blocks, leaves a package
// that unzips: only the entry's CRC-32 tells. Every part is checked as it is read, the sheet streamed
// one thread or in pieces, the shared strings, the small parts read whole; so are the local headers
// against the directory. Each damage is the conversion's one error, and no file is written.
TEST(XlsxReader, DamagedEntriesAreFoundByTheirChecksums)
{
    TempFolder folder;
    const std::string sheetPart = "xl/worksheets/sheet1.xml", stringsPart = "xl/sharedStrings.xml";
    // A list rather than a map, because ZipPackage writes entries in the order given and the case
    // with two entries of one name needs both.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& part : XlsxParts({"<row r=\"1\"><c r=\"A1\"><v>49</v></c><c r=\"B1\" t=\"s\"><v>0</v></c></row>"},
                                      "", "", "<sst><si><t>x49</t></si></sst>"))
        entries.push_back(part);
    const auto damaged = [](const std::string& part, const char* why) {
        return "the workbook part \"" + part + "\" is damaged: " + why;
    };
    const char* kChecksum = "its CRC-32 does not match its contents";
    struct Case {
        const char* why;
        std::string find, replace;   // the first find in the package becomes replace
        std::string error;
    };
    // Each replacement has the length of what it replaces, so all sizes and offsets in the package
    // stay right and the checksum is the only thing that no longer fits.
    const std::vector<Case> cases = {
        {"a digit in the sheet", "<v>49</v>", "<v>79</v>", "sheet \"Sheet1\": " + damaged(sheetPart, kChecksum)},
        {"a digit in the shared strings", "x49", "x79", "sheet \"Sheet1\": " + damaged(stringsPart, kChecksum)},
        {"a letter in the workbook part", "name=\"Sheet1\"", "name=\"Sheet7\"", damaged("xl/workbook.xml", kChecksum)},
    };
    // Both methods leave the content readable in the file, so the same search finds the bytes to
    // change in either package.
    for (ZipMethod method : {ZipMethod::kStored, ZipMethod::kDeflatedStoredBlocks}) {
        const std::string good = ZipPackage(entries, method);
        const std::string how = method == ZipMethod::kStored ? " (stored)" : " (deflated)";
        std::string path = folder.Path("book.xlsx"), out = folder.Path("out.txt");
        WriteFileBytes(path, good);
        {
            // The undamaged package has to convert first, which shows that the later errors come
            // from the changed byte. The output is then removed, or the later checks that no file
            // exists would find this one.
            ReadWrite run;
            std::string error;
            ASSERT_TRUE(run.Init(path, error)) << error << how;
            ASSERT_TRUE(run.WriteWorksheet(0, out, error)) << error << how;
            EXPECT_EQ(ReadFileBytes(out), "49\tx49\t\r") << how;
            std::filesystem::remove(out);
        }
        for (const Case& c : cases) {
            std::string bytes = good;
            size_t at = bytes.find(c.find);
            ASSERT_NE(at, std::string::npos) << c.why;
            bytes.replace(at, c.find.size(), c.replace);
            WriteFileBytes(path, bytes);
            for (bool pieces : {true, false}) {
                ReadWrite run;
                std::string error;
                // Damage to the workbook part is found in Init, which reads the list of sheets.
                // Damage to the sheet or the strings lets Init pass and shows when the sheet is
                // written, whether in pieces or not.
                if (run.Init(path, error)) {
                    PieceOptions options;
                    options.enabled = pieces;
                    run.Book()->SetPieceOptions(options);
                    EXPECT_FALSE(run.WriteWorksheet(0, out, error)) << c.why << how;
                }
                // An error from Init starts with the quoted path of the file, one from
                // WriteWorksheet with the sheet's name, which the case already includes. Only the
                // workbook part's message holds "workbook.xml".
                EXPECT_EQ(error, c.error.find("workbook.xml") != std::string::npos ? "\"" + path + "\": " + c.error : c.error)
                    << c.why << how;
                EXPECT_FALSE(std::filesystem::exists(out)) << c.why << how;
            }
        }
    }

    // The local header and the directory disagree, or the directory names a part twice.
    const std::string good = ZipPackage(entries, ZipMethod::kStored);
    // From the start of the local header, byte 8 begins the method, byte 14 the CRC-32 and byte 22
    // the content size. The directory keeps the true values, so the two then disagree.
    const size_t local = LocalHeaderOf(good, sheetPart);
    auto duplicated = entries;
    // The second entry of this name goes in front and has other content, so a reader that took
    // either one would give a sheet text instead of the error.
    duplicated.insert(duplicated.begin(), {sheetPart, "<worksheet/>"});
    const struct {
        const char* why;
        std::string bytes;
        std::string error;
    } headers[] = {
        {"local CRC-32", std::string(good).replace(local + 14, 1, "\x01"),
         damaged(sheetPart, "its local header states another CRC-32 or size")},
        {"local size", std::string(good).replace(local + 22, 1, "\x01"),
         damaged(sheetPart, "its local header states another CRC-32 or size")},
        {"local method", std::string(good).replace(local + 8, 1, "\x08"),
         damaged(sheetPart, "its local header is not its directory entry's")},
        {"two entries of one name", ZipPackage(duplicated, ZipMethod::kStored),
         "the workbook holds two parts named \"" + sheetPart + "\""},
    };
    for (const auto& c : headers) {
        std::string path = folder.Path("header.xlsx");
        WriteFileBytes(path, c.bytes);
        // All of these packages open, since only the sheet's own entry is affected; the error
        // comes when that sheet is read. ConvertSheet does not add the sheet's name as ReadWrite
        // does.
        auto book = OpenOrFail(path);
        ASSERT_TRUE(book) << c.why;
        EXPECT_EQ(ConvertSheet(*book, 0), "ERROR: " + c.error) << c.why;
    }
}

// A deflate bomb made small: strings of one repeated letter inflate a thousandfold. Held text is
// bounded by the file's size, so the conversion stops as the bound passes, one thread or in pieces,
// while a workbook holding as much text that does not compress so converts.
TEST(XlsxReader, HeldTextIsBoundedByTheFilesSize)
{
    TempFolder folder;
    const size_t kStrings = 12, kBytes = 1000000;   // 12 MB of text in a file of about 12 KB
    std::string bomb = "<sst>", inlineCells;
    for (size_t i = 0; i < kStrings; ++i) {
        // The number in front makes each string different from the others, though nearly all of it
        // is the same letter.
        std::string text = std::to_string(i) + std::string(kBytes, 'a');
        bomb += "<si><t>" + text + "</t></si>";
        // rows going back: the cells are held before they are written
        inlineCells += "<row r=\"" + std::to_string(kStrings - i) + "\"><c t=\"inlineStr\"><is><t>" + text +
                       "</t></is></c></row>";
    }
    bomb += "</sst>";
    std::string honest = "<sst>";   // as many bytes, of letters that do not repeat so
    uint32_t state = 1;
    for (size_t i = 0; i < kStrings; ++i) {
        honest += "<si><t>";
        for (size_t k = 0; k < kBytes; ++k) {
            // The generator wraps at 32 bits, and the letter is taken from the top eight, as the
            // low bits of such a generator repeat after a few steps. With 26 letters equally
            // likely, a byte carries about 4.7 bits, so the file stays over half the size of its
            // text.
            state = state * 1664525u + 1013904223u;
            honest.push_back(char('a' + (state >> 24) % 26));
        }
        honest += "</t></si>";
    }
    honest += "</sst>";
    // Index 11 is the last of the twelve strings, so the cell can be filled only once the whole
    // table has been read.
    const std::string cell = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>11</v></c></row>";
    const struct {
        const char* why;
        std::map<std::string, std::string> parts;
        const char* error;   // empty: converts
    } cases[] = {
        {"shared strings", XlsxParts({cell}, "", "", bomb), "the shared strings are larger than a workbook of this size holds"},
        {"cells held", XlsxParts({inlineCells}), "the sheet holds more than a workbook of this size can"},
        {"incompressible strings", XlsxParts({cell}, "", "", honest), ""},
    };
    for (const auto& c : cases) {
        std::string path = folder.Path("bomb.xlsx");
        WriteZip(path, c.parts);
        for (bool pieces : {true, false}) {
            // Each way of reading gets a newly opened workbook, so nothing held from the first can
            // help or hinder the second.
            auto book = OpenOrFail(path);
            ASSERT_TRUE(book);
            PieceOptions options;
            options.enabled = pieces;
            book->SetPieceOptions(options);
            std::string text = ConvertSheet(*book, 0);
            // For the case that converts, the expected text is built from the result itself: it
            // must be exactly 1,000,000 characters, a tab and a carriage return. That checks the
            // length and the ending, not the letters.
            std::string want = *c.error ? "ERROR: " + std::string(c.error) : text.substr(0, kBytes) + "\t\r";
            EXPECT_EQ(text, want) << c.why << (pieces ? " in pieces" : "");
        }
        ReadWrite run;
        std::string error, out = folder.Path("out.txt");
        // The workbook opens even when its strings are too large; the bound is met only when the
        // sheet is written, so the error carries the sheet's name.
        ASSERT_TRUE(run.Init(path, error)) << error;
        EXPECT_EQ(run.WriteWorksheet(0, out, error), !*c.error) << c.why;
        EXPECT_EQ(error, *c.error ? "sheet \"Sheet1\": " + std::string(c.error) : "") << c.why;
    }
}

TEST(XlsxReader, EntitiesAreNeverExpanded)
{
    TempFolder folder;
    std::string path = folder.Path("laughs.xlsx");
    // Each entity repeats the one before it some twenty times, so the five references in the cell
    // stand for tens of thousands of copies of the first one's text.
    std::string sheet =
        "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&d;&d;&d;&d;&d;</t></is></c></row></sheetData></worksheet>";
    WriteZip(path, XlsxParts({sheet}));
    auto book = OpenOrFail(path);
    ASSERT_TRUE(book);
    std::string text = ConvertSheet(*book, 0);
    // A short limit accepts either outcome, an error message or a cell without the expanded text;
    // only real expansion would pass 1,000 characters.
    EXPECT_LT(text.size(), 1000u) << "an entity was expanded";
}

}  // namespace
}  // namespace cellpump::test
