// CellTextTest.cpp - delimited text to cells and back: rows and fields as other programs write them
// (line ends, quotes, byte-order mark, Windows-1252), what the limits cut and how the user hears of it,
// and cells written as text that reads back as the same cells.
#include "UI_Sources/UIFile/CellText.h"

#include "core/DateScan.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/intl/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>

namespace {

Handle TextHandle(std::string_view text)
{
    Handle h = NewHandle(Size(text.size()));
    if (!text.empty())
        std::memcpy(*h, text.data(), text.size());
    return h;
}

// A block's cells as "row,column" -> "n:value" / "t:text" / "d:format:value".
using Cells = std::map<std::pair<int, int>, std::string>;

Cells Dump(Handle block)
{
    Cells out;
    const int32_t extent = CellGetSize(block);
    CellValueRec v;
    for (int c = 0; c <= int16_t(extent >> 16); ++c)
        for (int r = 0; r <= int16_t(extent & 0xFFFF); ++r) {
            CellGet(block, &v, int16_t(r), int16_t(c));
            if (v.flags & kCellText)
                out[{r, c}] = std::string("t:") + v.text;
            else if (v.flags & kCellDate)
                out[{r, c}] = "d:" + std::to_string(uint16_t(v.n.format)) + ":" + std::to_string(v.n.number);
            else if (v.flags & kCellNumber)
                out[{r, c}] = "n:" + std::to_string(v.n.number);
        }
    return out;
}

struct Converted {
    Cells cells;
    int lastRow = -1, lastColumn = -1;
    TextCutRec cut;
};

Converted Convert(std::string_view text, char delimiter = '\t')
{
    Converted out;
    Handle h = TextHandle(text);
    Handle block = TextToCell(h, delimiter, &out.cut);
    DisposeHandle(h);
    if (!block)
        return out;
    out.cells = Dump(block);
    out.lastRow = int16_t(CellGetSize(block) & 0xFFFF);
    out.lastColumn = int16_t(CellGetSize(block) >> 16);
    DisposeHandle(block);
    return out;
}

std::string UTF8Of(Handle utf16)
{
    const Size n = GetHandleSize(utf16);
    std::u16string units(size_t(n / 2), u'\0');
    std::memcpy(units.data(), *utf16, size_t(n));
    return toolbox_intl::UTF8FromUTF16(units);
}

TEST(TextToCell, RowsAndFieldsAsOtherProgramsWriteThem)
{
    const Cells two = {{{0, 0}, "n:1.000000"}, {{0, 1}, "t:a"}, {{1, 0}, "n:2.000000"}, {{1, 1}, "t:b"}};
    struct Case {
        const char* name;
        std::string text;
        char delimiter;
        Cells cells;
    } cases[] = {
        {"LF", "1\ta\n2\tb\n", '\t', two},
        {"CR LF", "1\ta\r\n2\tb\r\n", '\t', two},
        {"CR", "1\ta\r2\tb", '\t', two},
        {"LF CR", "1\ta\n\r2\tb", '\t', two},
        {"byte-order mark", "\xEF\xBB\xBF" "1\ta\n2\tb", '\t', two},
        {"NUL and other control bytes dropped", std::string("1\ta\0\x01\n2\tb", 10), '\t', two},
        {"empty field leaves its cell empty", "1,2,,4", ',', {{{0, 0}, "n:1.000000"}, {{0, 1}, "n:2.000000"},
                                                                {{0, 3}, "n:4.000000"}}},
        {"two spaces make an empty field", "a  b", ' ', {{{0, 0}, "t:a"}, {{0, 2}, "t:b"}}},
        {"quoted tab stays in its field", "\"x\ty\"\t2", '\t', {{{0, 0}, "t:x y"}, {{0, 1}, "n:2.000000"}}},
        {"quoted line end stays in its field", "\"x\r\ny\"\t2\n3", '\t',
         {{{0, 0}, "t:x y"}, {{0, 1}, "n:2.000000"}, {{1, 0}, "n:3.000000"}}},
        {"quoted comma and doubled quotes", "\"a,\"\"b\"\"\",7", ',', {{{0, 0}, "t:a,\"b\""}, {{0, 1}, "n:7.000000"}}},
        {"spaces around a quoted field are not its own", "  \"a b\"  ,5", ',',
         {{{0, 0}, "t:a b"}, {{0, 1}, "n:5.000000"}}},
        {"three quotes strip to one", "\"\"\"", ',', {{{0, 0}, "t:\""}}},
        {"a quoted number is a number", "\"12\"", '\t', {{{0, 0}, "n:12.000000"}}},
        {"an unclosed quote is a character", "\"a\tb", '\t', {{{0, 0}, "t:\"a"}, {{0, 1}, "t:b"}}},
        {"two quotes place nothing", "\"\"\t5", '\t', {{{0, 1}, "n:5.000000"}}},
        {"Windows-1252 when not UTF-8", "caf\xE9\t\x80" "5", '\t', {{{0, 0}, "t:caf\xC3\xA9"}, {{0, 1}, "t:\xE2\x82\xAC" "5"}}},
        {"a date", "1/2/03", '\t', {{{0, 0}, "d:33024:3124310400.000000"}}},
        {"a time", "3:04 PM", '\t', {}},   // value checked below: only the format is fixed
    };
    for (const auto& c : cases) {
        const Converted got = Convert(c.text, c.delimiter);
        if (std::string(c.name) == "a time") {
            ASSERT_EQ(got.cells.size(), 1u);
            EXPECT_EQ(got.cells.begin()->second.substr(0, 8), "d:40960:") << c.name;
            continue;
        }
        EXPECT_EQ(got.cells, c.cells) << c.name;
        EXPECT_FALSE(got.cut.AnythingCut()) << c.name;
    }
    EXPECT_TRUE(Convert("caf\xE9").cut.fromWindows1252);
    EXPECT_FALSE(Convert("caf\xC3\xA9").cut.fromWindows1252);
}

// Read as the sheet's label column reads what is typed there: a word stays a word even where it would
// read as a date; a date written with digits stays a date, and other columns read as before.
TEST(TextToCell, ALabelColumnKeepsItsWords)
{
    const Converted plain = Convert("Jan\tJan\n");
    ASSERT_EQ(plain.cells.size(), 2u);
    ASSERT_EQ(plain.cells.at({0, 0}).substr(0, 2), "d:") << "without the option a month name is a date";
    Handle h = TextHandle("Jan\tJan\nMonday\t3\n1/2/03\t4\n");
    Handle block = TextToCell(h, '\t', nullptr, true);
    DisposeHandle(h);
    ASSERT_NE(block, nullptr);
    const Cells cells = Dump(block);
    DisposeHandle(block);
    EXPECT_EQ(cells.at({0, 0}), "t:Jan");
    EXPECT_EQ(cells.at({1, 0}), "t:Monday");
    EXPECT_EQ(cells.at({2, 0}), "d:33024:3124310400.000000") << "written with digits, a date";
    EXPECT_EQ(cells.at({0, 1}), plain.cells.at({0, 1})) << "only the label column";
}

TEST(TextToCell, PlainNumbersReadAsTheLocaleReadsThem)
{
    // Each shape twice, so the second is read by the quick path: the values must be the locale's.
    const char* numbers[] = {"7", "0", "-7", "-0", "12.5", "99.25", "007", "1.50", "0.1", "-3.25",
                             "123456789012345", "999999999999999", "1234567890.12345", "1234567890123456",
                             "1.5E+07", "2.25e-3", "-1.23457E+11", "1E+10"};
    std::string text;
    for (const char* n : numbers)
        text += std::string(n) + "\t" + n + "\n";
    Handle h = TextHandle(text);
    Handle block = TextToCell(h, '\t');
    DisposeHandle(h);
    ASSERT_TRUE(block);
    for (size_t i = 0; i < std::size(numbers); ++i) {
        char buffer[256];
        std::strcpy(buffer, numbers[i]);
        ASSERT_GE(StrData(buffer), 256) << numbers[i];
        double want;
        std::memcpy(&want, buffer, sizeof want);
        for (int16_t column = 0; column < 2; ++column) {
            CellValueRec v;
            ASSERT_EQ(CellGet(block, &v, int16_t(i), column), noErr);
            EXPECT_EQ(v.flags & (kCellNumber | kCellText), kCellNumber) << numbers[i];
            EXPECT_EQ(std::memcmp(&v.n.number, &want, sizeof want), 0) << numbers[i] << " " << v.n.number;
        }
    }
    DisposeHandle(block);
}

TEST(TextToCell, EveryPlainNumberIsTheNumberItsDigitsSpell)
{
    // Numbers of every digit count and point position up to 15 digits: bit for bit what the locale reads
    // (each shape's first is read by the locale itself, the rest by the quick path).
    std::string text;
    std::vector<std::string> written;
    uint64_t seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const int total = 1 + int((seed >> 33) % 15);
        const int point = int((seed >> 20) % uint64_t(total));
        std::string n = (seed & 1) ? "-" : "";
        uint64_t d = seed >> 7;
        for (int k = 0; k < total; ++k, d /= 10) {
            if (k == total - point && point > 0)
                n += '.';
            n += char('0' + (k == 0 ? 1 + d % 9 : d % 10));
        }
        written.push_back(n);
        text += n + "\n";
    }
    Handle h = TextHandle(text);
    Handle block = TextToCell(h, '\t');
    DisposeHandle(h);
    ASSERT_TRUE(block);
    for (size_t i = 0; i < written.size(); ++i) {
        char buffer[256];
        std::strcpy(buffer, written[i].c_str());
        ASSERT_GE(StrData(buffer), 256) << written[i];
        double want;
        std::memcpy(&want, buffer, sizeof want);
        CellValueRec v;
        ASSERT_EQ(CellGet(block, &v, int16_t(i), 0), noErr);
        ASSERT_EQ(v.flags & (kCellNumber | kCellText), kCellNumber) << written[i];
        EXPECT_EQ(std::memcmp(&v.n.number, &want, sizeof want), 0) << written[i];
    }
    DisposeHandle(block);
}

TEST(TextToCell, RepeatedNamesDatesAndFormattedNumbersReadAsTheirFirst)
{
    // The locale reads each text once; a repeat must come out as that reading did, whatever it was.
    const char* fields[] = {"12/19/2026", "North", "12.5%", "1,234.50", "3:45 PM", "NaN", "12/19/2026"};
    std::string text;
    for (int row = 0; row < 3; ++row) {
        for (const char* f : fields)
            text += std::string(f) + "\t";
        text += "\r\n";
    }
    const Converted converted = Convert(text);
    ASSERT_EQ(converted.lastRow, 2);
    for (int c = 0; c < int(std::size(fields)); ++c) {
        const auto first = converted.cells.find({0, c});
        ASSERT_NE(first, converted.cells.end()) << fields[c];
        for (int row = 1; row < 3; ++row)
            EXPECT_EQ(converted.cells.at({row, c}), first->second) << fields[c];
    }
    EXPECT_EQ(converted.cells.at({0, 1}), "t:North");
    EXPECT_EQ(converted.cells.at({0, 0}), converted.cells.at({0, 6}));
    EXPECT_EQ(converted.cells.at({0, 0}).rfind("d:", 0), 0u) << converted.cells.at({0, 0});
}

TEST(TextToCell, ThousandsOfDistinctTextsKeepTheirOwnReadings)
{
    // More distinct texts than a first table of readings holds, each repeated later: no text takes another's
    // reading (names sharing a start, dates one day apart).
    constexpr int kDistinct = 2500;
    std::string text;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kDistinct; ++i)
            text += "Item " + std::to_string(i) + "\t" + std::to_string(i % 12 + 1) + "/" +
                    std::to_string(i % 28 + 1) + "/" + std::to_string(1990 + i / 336) + "\r\n";
    const Converted converted = Convert(text);
    ASSERT_EQ(converted.lastRow, 2 * kDistinct - 1);
    for (int i = 0; i < kDistinct; ++i) {
        ASSERT_EQ(converted.cells.at({i, 0}), "t:Item " + std::to_string(i));
        ASSERT_EQ(converted.cells.at({i + kDistinct, 0}), converted.cells.at({i, 0}));
        ASSERT_EQ(converted.cells.at({i, 1}).rfind("d:", 0), 0u) << i;
        ASSERT_EQ(converted.cells.at({i + kDistinct, 1}), converted.cells.at({i, 1})) << i;
        if (i > 0) {
            ASSERT_NE(converted.cells.at({i, 1}), converted.cells.at({i - 1, 1})) << i;
        }
    }
}

TEST(TextToCell, ExtentEndsAtTheLastValue)
{
    // A closing line end, trailing empty lines and trailing delimiters add no row or column.
    const Converted got = Convert("1\t2\t\n\n3\n\n\n");
    EXPECT_EQ(got.lastRow, 2);
    EXPECT_EQ(got.lastColumn, 1);
    // An empty text is an empty block, not a failure.
    Handle h = TextHandle("");
    Handle block = TextToCell(h, '\t');
    ASSERT_TRUE(block);
    EXPECT_TRUE(Dump(block).empty());
    DisposeHandle(block);
    DisposeHandle(h);
    // Only tab, comma and space delimit.
    h = TextHandle("1;2");
    EXPECT_FALSE(TextToCell(h, ';'));
    DisposeHandle(h);
}

// The block is sized ahead from the text's line ends and delimiters and filled a band of rows at a time: a
// quoted line end joins two lines into one row wider than either, after many bands are in the block, and
// every cell stays where the text put it.
TEST(TextToCell, AQuotedLineEndWideningTheLastRowKeepsEveryCell)
{
    std::string text;
    Cells want;
    constexpr int kRows = 20000;   // 40,000 number records: several bands
    for (int r = 0; r < kRows; ++r) {
        text += std::to_string(r) + "\t" + std::to_string(-r) + "\r\n";
        want[{r, 0}] = "n:" + std::to_string(double(r));
        want[{r, 1}] = "n:" + std::to_string(double(-r));
    }
    text += "a\tb\t\"x\r\ny\"\tc\td\r\n";   // two lines of two delimiters each: one row of five fields
    int column = 0;
    for (const char* field : {"t:a", "t:b", "t:x y", "t:c", "t:d"})
        want[{kRows, column++}] = field;
    const Converted got = Convert(text);
    EXPECT_EQ(got.lastRow, kRows);
    EXPECT_EQ(got.lastColumn, 4);
    EXPECT_EQ(got.cells, want);
}

TEST(TextToCell, LongFieldsAreShortenedOnACharacterAndCounted)
{
    // 300 bytes: 255 kept; the next field (comma) is not lost with the rest of the long one.
    Converted got = Convert(std::string(300, 'x') + ",5", ',');
    EXPECT_EQ((got.cells[std::pair(0, 0)]), "t:" + std::string(255, 'x'));
    EXPECT_EQ((got.cells[std::pair(0, 1)]), "n:5.000000");
    EXPECT_EQ(got.cut.fieldsShortened, 1);
    // A two-byte character across byte 255 is left out whole.
    got = Convert(std::string(254, 'y') + "\xC3\xA9" "z");
    EXPECT_EQ((got.cells[std::pair(0, 0)]), "t:" + std::string(254, 'y'));
    EXPECT_EQ(got.cut.fieldsShortened, 1);
}

TEST(TextToCell, WhatPassesTheSheetsEdgesIsLeftOutAndTold)
{
    // 32,003 rows: rows 0-32000 kept, 2 left out.
    std::string rows;
    for (int r = 0; r < 32003; ++r)
        rows += std::to_string(r) + "\n";
    Converted got = Convert(rows);
    EXPECT_EQ(got.lastRow, 32000);
    EXPECT_EQ((got.cells[std::pair(32000, 0)]), "n:32000.000000");
    EXPECT_EQ(got.cut.rowsDropped, 2);
    // 259 fields: columns 0-255 kept, 3 left out.
    std::string wide;
    for (int c = 0; c < 259; ++c)
        wide += (c ? "\t" : "") + std::to_string(c);
    got = Convert(wide);
    EXPECT_EQ(got.lastColumn, 255);
    EXPECT_EQ(got.cut.fieldsDropped, 3);
    EXPECT_EQ(got.cut.rowsDropped, 0);
    EXPECT_TRUE(got.cut.AnythingCut());
}

TEST(NextString, ReportsWhatEndedEachField)
{
    const std::string text = "ab\tc\r\nd";
    Handle h = TextHandle(text);
    CellValueRec v;
    int32_t at = 0;
    std::string seen;
    for (char ended; (ended = NextString(h, &v, &at, int32_t(text.size()), '\t')) != 0;)
        seen += std::string(v.text) + "|" + std::to_string(int(ended)) + " ";
    EXPECT_EQ(seen, "ab|9 c|10 d|9 ");   // CR LF answers the LF; the text's end ends "d" as a delimiter
    EXPECT_EQ(at, int32_t(text.size()));
    DisposeHandle(h);
}

TEST(StripOutLiteral, Cases)
{
    struct Case { const char* in; const char* out; bool stripped; } cases[] = {
        {" \"a\"\"b\" ", "a\"b", true}, {"\"\"\"", "\"", true}, {"\"a", "\"a", false},
        {"   ", "   ", false}, {"a\"b\"", "a\"b\"", false},
    };
    for (const auto& c : cases) {
        char buf[256];
        std::strcpy(buf, c.in);
        EXPECT_EQ(StripOutLiteral(buf), c.stripped) << c.in;
        EXPECT_STREQ(buf, c.out) << c.in;
    }
}

class CellToTextTest : public ::testing::Test {
protected:
    void SetUp() override { block_ = CellNewHandle(); }
    void TearDown() override { DisposeHandle(block_); }
    void Put(int r, int c, const char* text)
    {
        CellValueRec v{};
        v.flags = kCellText;
        std::strcpy(v.text, text);
        ASSERT_EQ(CellBufferSet(block_, &v, int16_t(r), int16_t(c)), noErr);
    }
    void Put(int r, int c, double number, int16_t format = 0)
    {
        CellValueRec v{};
        v.flags = kCellNumber | (format ? kCellFormatted : 0);
        v.n.number = number;
        v.n.format = format;
        ASSERT_EQ(CellBufferSet(block_, &v, int16_t(r), int16_t(c)), noErr);
    }
    // What CellToFile writes of the block into a new file, read back.
    std::string WrittenToFile()
    {
        test_support::ScratchFile file("celltext", ".txt");
        Str255 name;
        name[0] = uint8_t(file.Path().size());
        std::memcpy(name + 1, file.Path().data(), file.Path().size());
        FSSpec spec;
        FSIORefNum ref = 0;
        if (FSMakeFSSpec(0, 0, name, &spec) != noErr || FSpOpenDF(&spec, fsRdWrPerm, &ref) != noErr) {
            ADD_FAILURE() << "cannot open " << file.Path();
            return {};
        }
        EXPECT_EQ(CellToFile(block_, ref), noErr);
        FSClose(ref);
        std::ifstream in(file.Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    Handle block_ = nullptr;
};

TEST_F(CellToTextTest, SeparatorsBeforeEveryCellButTheFirst)
{
    EXPECT_FALSE(CellToText(block_));   // no text or number cell: nothing
    Put(2, 1, 7.0);
    Handle text = CellToText(block_);
    ASSERT_TRUE(text);
    EXPECT_EQ(UTF8Of(text), "\t\r\t\r\t7");
    DisposeHandle(text);
}

TEST_F(CellToTextTest, TextReadsBackAsTheSameCells)
{
    Put(0, 0, "name");
    Put(0, 1, "\"quoted\" start");
    Put(1, 0, "caf\xC3\xA9");
    Put(1, 1, 2.5);
    Put(2, 2, -40.0);
    Handle text = CellToText(block_);
    ASSERT_TRUE(text);
    const std::string utf8 = UTF8Of(text);
    DisposeHandle(text);
    // Every row runs to the last column.
    EXPECT_EQ(utf8, "name\t\"\"\"quoted\"\" start\"\t\r" "caf\xC3\xA9\t2.5\t\r\t\t-40");
    EXPECT_EQ(Convert(utf8).cells, Dump(block_));
}

TEST_F(CellToTextTest, CellToFileWritesTheSameTextAsUTF8)
{
    Put(0, 0, "caf\xC3\xA9");
    Put(1, 1, 3.0);
    EXPECT_EQ(WrittenToFile(), "caf\xC3\xA9\t\r\t3");
}

// CellToFile walks the block on one thread; CellToUTF8 cuts a large block's rows into ranges formatted on
// several. Both must give the same bytes: every row's separators, the order of the rows, numbers and dates
// of several formats (each thread builds formatters of its own), quoted texts and empty cells, in two
// locales.
TEST_F(CellToTextTest, ALargeBlockWrittenOnThreadsIsTheTextOfOneWalk)
{
    std::mt19937 random(56);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    const int16_t formats[] = {0, 0x0102, 0x0202, 0x1103, 0x0304, int16_t(0x8000), int16_t(0x8100), int16_t(0xA000)};
    for (int r = 0; r < 5003; ++r) {
        for (int c = 0; c < 9; ++c) {
            const int pick = int(random() % 11);
            if (pick == 0)
                continue;   // an empty cell
            if (pick == 1)
                Put(r, c, ((r % 7 == 0 ? "\"q\" " : "row ") + std::to_string(r)).c_str());
            else if (pick <= 3)
                Put(r, c, 3.0e9 + any(random) * 100, formats[5 + (r + c) % 3]);   // dates
            else
                Put(r, c, any(random) / (c + 1), formats[(r + c) % 8]);
        }
    }
    for (int r = 0; r < 5003; r += 997)
        for (int c = 0; c < 9; ++c)
            Put(r, c, 3.1e9 + r, int16_t(0x8000));
    for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"}) {
        test_support::ScopedEnv env("LC_ALL", locale);
        const std::string walked = WrittenToFile();
        std::string threaded;
        ASSERT_TRUE(CellToUTF8(block_, &threaded));
        EXPECT_EQ(std::count(threaded.begin(), threaded.end(), '\r'), 5002) << locale;
        EXPECT_TRUE(threaded == walked) << locale << ": " << threaded.size() << " bytes against " << walked.size();
    }
}

// The text of the cells from a row and column on is the text of the block with the rows above and the
// columns before deleted, for a small block and a large one (written on threads).
TEST_F(CellToTextTest, TheTextFromACellOnIsTheTextWithoutTheRowsAndColumnsBefore)
{
    for (const int rows : {3, 6000}) {
        DisposeHandle(block_);
        block_ = CellNewHandle();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 8; ++c)
                if ((r * 8 + c) % 5 == 0)
                    Put(r, c, ("t" + std::to_string(r) + "." + std::to_string(c)).c_str());
                else if ((r + c) % 7 != 0)
                    Put(r, c, r * 0.5 - c, c == 3 ? int16_t(0x8000) : int16_t(0));
        for (const auto& [top, left] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 3}}) {
            Handle copy = block_;
            ASSERT_EQ(HandToHand(&copy), noErr);
            if (left > 0) {
                ASSERT_EQ(CellColDelete(copy, 0, int16_t(left - 1)), noErr);
            }
            if (top > 0) {
                ASSERT_EQ(CellRowDelete(copy, 0, int16_t(top - 1)), noErr);
            }
            std::string whole, from;
            ASSERT_TRUE(CellToUTF8(copy, &whole));
            DisposeHandle(copy);
            ASSERT_TRUE(CellRangeToUTF8(block_, int16_t(top), int16_t(left), &from));
            EXPECT_TRUE(from == whole) << rows << " rows from " << top << "," << left << ": " << from.size() << " bytes against " << whole.size();
        }
    }
}

}  // namespace
