// TextImportTest.cpp - delimited text files read into cells: each text kind's splitting, quotes, line
// ends, encodings, the line and field limits, the limit rectangle, and the label room made afterwards.
#include "UI_Sources/UIFile/TextImport.h"

#include "core/CellFormat.h"
#include "tests/UIFile/ImportBytes.h"
#include "toolbox/intl/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Owns the cell handle of one import. The destructor disposes of it, so a copy of this struct
// would dispose of the same handle twice; Import therefore hands it out through a unique_ptr and
// tests only borrow cells.
struct Imported {
    OSErr status;
    Handle cells;
    ~Imported() { DisposeHandle(cells); }
    // Turns a cell into a string that shows its kind: text comes back as it is, anything else gets
    // a leading "#" and std::to_string's six decimals, so the number 1 reads "#1.000000" and
    // cannot be taken for the text "1". A failed CellGet and a cell with no flags both give "", so
    // an expected "" means no more than that no content was found.
    std::string Text(int16_t row, int16_t column) const
    {
        CellValueRec v{};
        if (CellGet(cells, &v, row, column) != noErr || !v.flags)
            return "";
        if (v.flags & kCellText)
            return v.text;
        return "#" + std::to_string(v.n.number);
    }
    // CellGetSize packs two zero-based indexes into one value, the last column in the high 16 bits
    // and the last row in the low 16. A block of two rows by two columns gives (1 << 16) | 1, and
    // this returns 1.
    int16_t LastRow() const { return int16_t(CellGetSize(cells) & 0xFFFF); }
};

// Runs TextImport over the bytes of a string. The request starts as a copy of base, so the
// caller's record can be used again, and kind and custom then replace whatever base held for them.
std::unique_ptr<Imported> Import(const std::string& text, int16_t kind, const char* custom = "",
                                 const ImportRec* base = nullptr)
{
    ImportRec request = base ? *base : ImportRec{};
    request.textKind = kind;
    // strncpy fills the rest of the 10 bytes with zeros after a short delimiter, so no tail of
    // base's delimiter is left behind it.
    std::strncpy(request.customDelimiter, custom, 10);
    auto out = std::make_unique<Imported>();
    out->status = test_support::ImportFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), TextImport,
                                                &request);
    // The handle is read only after the call, and whatever the status, so that Imported disposes
    // of it even when a test stops at a failed status.
    out->cells = request.cells;
    return out;
}

TEST(TextImport, EachKindSplitsItsLinesIntoTheRightColumns)
{
    struct Case {
        const char* what;
        std::string text;
        int16_t kind;
        const char* custom;
        std::vector<std::string> row0;   // columns 0.. of row 0 ("" empty)
    };
    // The same "a  b" appears under two kinds to pin their difference: kImportTextMultiSpace must
    // leave an empty column between the letters, while kImportTextSpace must put them side by
    // side. In the three-quote case the first quote opens the field and the next two stand for one
    // literal quote, with no closing quote needed.
    const Case cases[] = {
        {"comma with an empty field", "1,2,,4", kImportTextComma, "", {"#1.000000", "#2.000000", "", "#4.000000"}},
        {"two spaces as runs of spaces", "a  b", kImportTextMultiSpace, "", {"a", "", "b"}},
        {"two spaces as space-delimited", "a  b", kImportTextSpace, "", {"a", "b"}},
        {"tabs", "x\ty\t\tz", kImportTextTab, "", {"x", "y", "", "z"}},
        {"a quoted comma", "\"a,b\",c", kImportTextComma, "", {"a,b", "c"}},
        {"three quotes", "1,\"\"\"", kImportTextComma, "", {"#1.000000", "\""}},
        {"a custom delimiter", "p::q::r", kImportTextCustom, "::", {"p", "q", "r"}},
        {"an empty custom delimiter places nothing", "p::q", kImportTextCustom, "", {""}},
        {"tabs in comma text are spaces", "a\tb,c", kImportTextComma, "", {"a b", "c"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto r = Import(k.text, k.kind, k.custom);
        ASSERT_EQ(r->status, noErr);
        // Just the columns listed in row0 are compared, so a case that wants a column proved empty
        // has to list "" for it.
        for (size_t c = 0; c < k.row0.size(); ++c)
            EXPECT_EQ(r->Text(0, int16_t(c)), k.row0[c]) << "column " << c;
        EXPECT_EQ(CellSanity(r->cells), noErr);
    }
}

TEST(TextImport, LineEndsGiveOneRowEachAndTheLastLineNeedsNone)
{
    auto crlf = Import("a\r\nb\r\nc", kImportTextTab);
    ASSERT_EQ(crlf->status, noErr);
    EXPECT_EQ(crlf->Text(0, 0), "a");
    EXPECT_EQ(crlf->Text(1, 0), "b");
    EXPECT_EQ(crlf->Text(2, 0), "c");
    EXPECT_EQ(crlf->LastRow(), 2);

    // Three styles of line end in one text: a lone carriage return, lone line feeds and a pair. If
    // the final pair counted as two ends, or as the start of a new row, LastRow would go past 3.
    auto mixed = Import("a\rb\n\nd\r\n", kImportTextTab);
    ASSERT_EQ(mixed->status, noErr);
    EXPECT_EQ(mixed->Text(1, 0), "b");
    EXPECT_EQ(mixed->Text(2, 0), "");   // the empty line keeps its row
    EXPECT_EQ(mixed->Text(3, 0), "d");
    EXPECT_EQ(mixed->LastRow(), 3);      // a closing line end makes no row

    // A carriage return at the end of the stream's first window still pairs with the line feed after it.
    std::string big(32 * 1024 - 1, 'x');
    // 32,767 letters and the carriage return fill exactly 32,768 bytes, which leaves the line feed
    // as the first byte after them. Were the pair taken as two line ends, "next" would land in row
    // 2.
    big += "\r\nnext";
    auto split = Import(big, kImportTextTab);
    ASSERT_EQ(split->status, noErr);
    EXPECT_EQ(split->Text(1, 0), "next");
    EXPECT_EQ(split->LastRow(), 1);
}

TEST(TextImport, EncodingsAndLimitsOfLinesAndFields)
{
    auto latin = Import("caf\xE9\tna\xEFve", kImportTextTab);   // not UTF-8: the bytes suggest a code page
    ASSERT_EQ(latin->status, noErr);
    // Three plain letters and a two-byte character make the 5 bytes; the decoding below then
    // confirms that they form valid UTF-8.
    EXPECT_EQ(latin->Text(0, 0).size(), 5u);   // one accented character, two UTF-8 bytes
    std::u16string units;
    const std::string first = latin->Text(0, 0);
    EXPECT_TRUE(toolbox_intl::DecodeText(kTextEncodingUTF8, reinterpret_cast<const uint8_t*>(first.data()), first.size(), units));

    auto utf8 = Import("\xC3\xA9t\xC3\xA9", kImportTextTab);
    EXPECT_EQ(utf8->Text(0, 0), "\xC3\xA9t\xC3\xA9");

    // A 6,000-byte line: 5,120 bytes kept, of which each field keeps 255; the next line is its own row.
    std::string line;
    // Each turn adds 199 letters and a tab, 200 bytes, so column k starts at byte 200 * k and 30
    // turns give the 6,000 bytes.
    for (int k = 0; k < 30; ++k)
        line.append(199, char('a' + k % 26)).push_back('\t');
    line.resize(6000, 'z');
    auto longLine = Import(line + "\nafter", kImportTextTab);
    ASSERT_EQ(longLine->status, noErr);
    EXPECT_EQ(longLine->Text(0, 0), std::string(199, 'a'));
    // Column 25 starts at byte 5,000, so 120 of its letters fit below 5,120, and its letter is 'a'
    // + 25, which is 'z'.
    EXPECT_EQ(longLine->Text(0, 25), std::string(120, 'z'));   // 5,120 bytes end inside column 25
    EXPECT_EQ(longLine->Text(0, 26), "");
    EXPECT_EQ(longLine->Text(1, 0), "after");
    auto wideField = Import(std::string(300, 'w'), kImportTextComma);
    EXPECT_EQ(wideField->Text(0, 0), std::string(255, 'w'));

    // Fields past the sheet's last column are left out.
    std::string many;
    // Each field holds its own column index, so a shifted column would show up as a wrong number.
    // Fields 256 to 299 are the ones that must be dropped.
    for (int k = 0; k < 300; ++k)
        many += std::to_string(k) + "\t";
    auto columns = Import(many, kImportTextTab);
    ASSERT_EQ(columns->status, noErr);
    EXPECT_EQ(columns->Text(0, 255), "#255.000000");
    EXPECT_EQ(int16_t(CellGetSize(columns->cells) >> 16), 255);
}

TEST(TextImport, TheLimitRectangleKeepsItsCellsAtTheBlocksOrigin)
{
    ImportRec base{};
    base.limitFlag = 1;
    // Both ends of the rectangle are included: rows 1 to 2 and columns 1 to 2 of the four by four
    // text. The cell at row 1, column 1, "f", moves to 0,0, and the outer rows and columns leave
    // no empty cells behind.
    base.limit = {1, 1, 2, 2};
    auto r = Import("a\tb\tc\td\ne\tf\tg\th\ni\tj\tk\tl\nm\tn\to\tp", kImportTextTab, "", &base);
    ASSERT_EQ(r->status, noErr);
    EXPECT_EQ(r->Text(0, 0), "f");
    EXPECT_EQ(r->Text(0, 1), "g");
    EXPECT_EQ(r->Text(1, 0), "j");
    EXPECT_EQ(r->Text(1, 1), "k");
    EXPECT_EQ(CellGetSize(r->cells), (1 << 16) | 1);
}

TEST(TextImport, LabelRoomIsMadeOnlyForNumbersWithoutTitles)
{
    auto numbers = Import("1\t2\n3\t4", kImportTextTab);
    // The two checks change the cells in place, so their order shows in the positions: the row
    // check moves the 1 from 0,0 to 1,0, and the column check then moves it to 1,1.
    ASSERT_TRUE(RowOneCheck(numbers->cells));
    EXPECT_EQ(numbers->Text(0, 0), "");
    EXPECT_EQ(numbers->Text(1, 0), "#1.000000");
    ASSERT_TRUE(ColOneCheck(numbers->cells));
    EXPECT_EQ(numbers->Text(1, 1), "#1.000000");

    auto titled = Import("x\ty\n3\t4", kImportTextTab);
    // A text cell in the first row counts as a title, so the check returns false and "x" stays at
    // 0,0.
    EXPECT_FALSE(RowOneCheck(titled->cells));
    EXPECT_EQ(titled->Text(0, 0), "x");
}

}  // namespace

namespace {

TEST(TextImport, DatesAndTimesBecomeDateCellsOneDigitTimePartsIncluded)
{
    auto r = Import("1/2/2003\t1/2/2003 0:0:0\t1/2/2003 0:00:00\t7:5\t1:2:3:4", kImportTextTab);
    ASSERT_EQ(r->status, noErr);
    CellValueRec plain{}, unpadded{}, padded{};
    CellGet(r->cells, &plain, 0, 0);
    CellGet(r->cells, &unpadded, 0, 1);
    CellGet(r->cells, &padded, 0, 2);
    EXPECT_EQ(plain.flags & kCellDate, kCellDate);
    EXPECT_EQ(CellFormat(plain.n.format), CellFormat(0x8100)) << "a date alone shows as the date alone";
    EXPECT_EQ(CellFormat(unpadded.n.format), CellFormat(0x8100)) << "so does a workbook's date at midnight";
    EXPECT_EQ(unpadded.flags & kCellDate, kCellDate);
    // The unary plus yields a plain value, so the assertion does not bind a reference to the
    // record's member.
    EXPECT_EQ(+unpadded.n.number, +padded.n.number);
    EXPECT_EQ(+unpadded.n.number, +plain.n.number);
    EXPECT_EQ(r->Text(0, 4), "1:2:3:4");   // not a time: its text
}

}  // namespace

namespace {

TEST(TextImport, NumbersAsAWorkbookWritesThemKeepTheirExactValues)
{
    // The first and sixth entries differ only in their last digit, so a reading that drops digits
    // would fail one of them.
    const char* fields[] = {"0.607835008345193", "-3.166396405103e-05", "88867", "8.02558281932703e-14",
                            "718243366.160946", "0.607835008345194", "0.000568910648124169",
                            "-0.00000000000000000123456789012345"};
    constexpr int16_t kFields = int16_t(sizeof fields / sizeof fields[0]);
    std::string line;
    for (const char* f : fields)
        line.append(f).push_back('\t');
    // The same fields fill two rows, so a value must come out the same on the first line and on a
    // later one.
    auto r = Import(line + "\n" + line, kImportTextTab);
    ASSERT_EQ(r->status, noErr);
    for (int16_t row = 0; row < 2; ++row)
        for (int16_t c = 0; c < kFields; ++c) {
            CellValueRec v{};
            ASSERT_EQ(CellGet(r->cells, &v, row, c), noErr);
            // Masking with both flags proves two things at once: the number flag is set and the
            // text flag is not.
            EXPECT_EQ(v.flags & (kCellNumber | kCellText), kCellNumber) << fields[c];
            EXPECT_EQ(+v.n.number, std::strtod(fields[c], nullptr)) << fields[c];
        }
}

}  // namespace

namespace {

// The locale for one test, put back afterwards.
struct LocaleForTest {
    std::string was;
    bool had;
    explicit LocaleForTest(const char* id) : had(std::getenv("LC_ALL") != nullptr)
    {
        // The old value is copied into a string before setenv runs, since setenv may invalidate
        // the pointer that getenv returned.
        if (had)
            was = std::getenv("LC_ALL");
        setenv("LC_ALL", id, 1);
    }
    // A variable that was absent is removed again, not set to an empty string. Two of these in one
    // scope unwind in reverse order: the inner one restores the outer one's locale, then the outer
    // one restores the original.
    ~LocaleForTest()
    {
        if (had)
            setenv("LC_ALL", was.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
};

// The workbook helper writes its dates "M/D/YYYY H:M:S" (it runs in the US locale); read as its text, they
// give the cells the US locale's reading gives them, in any locale, and what that reading refuses stays
// its own.
TEST(TextImport, TheHelpersDatesGiveTheCellsTheLocalesReadingGives)
{
    LocaleForTest us("en_US.UTF-8");
    // Order matters here: the first eight entries must be dates, because the checks at the end of
    // the test rely on those positions. The later ones are edge cases such as month 13, day 0,
    // hour 24, 29 February in a common year and trailing text, for which both readings merely have
    // to agree.
    const char* fields[] = {"5/9/2005 6:38:0", "2/27/2016 12:35:53", "3/6/2013 0:33:58", "1/2/2003 0:0:0",
                            "2/29/2000 23:59:59", "12/31/1999 12:0:0", "1/1/1904 0:0:1", "7/4/1776 9:5:7",
                            "1/1/1904 0:0:0", "2/29/2001 0:0:0", "1/0/1900 0:0:0", "13/1/2005 0:0:0",
                            "1/1/1599 0:0:0", "1/2/03 0:0:0", "1/2/2003 24:0:0", "1/2/2003", "1/2/2003 0:0:0 x"};
    constexpr int16_t kFields = int16_t(sizeof fields / sizeof fields[0]);
    std::string line;
    for (const char* f : fields)
        line.append(f).push_back('\t');
    ImportRec helper{};
    helper.helperText = 1;
    auto fromLocale = Import(line, kImportTextTab);
    auto fromHelper = Import(line, kImportTextTab, "", &helper);
    ASSERT_EQ(fromLocale->status, noErr);
    ASSERT_EQ(fromHelper->status, noErr);
    int16_t dates = 0;
    for (int16_t c = 0; c < kFields; ++c) {
        SCOPED_TRACE(fields[c]);
        CellValueRec a{}, b{};
        CellGet(fromLocale->cells, &a, 0, c);
        CellGet(fromHelper->cells, &b, 0, c);
        // The flags must match before anything else is compared, because the branch below looks at
        // a's flags alone and applies the result to both records.
        ASSERT_EQ(a.flags, b.flags);
        if (a.flags & kCellText) {
            EXPECT_STREQ(a.text, b.text);
        } else {
            EXPECT_EQ(+a.n.number, +b.n.number);
            EXPECT_EQ(CellFormat(a.n.format), CellFormat(b.n.format));
            // Counting the dates keeps the test from passing when both readings turn every field
            // into text.
            dates += (a.flags & kCellDate) != 0;
        }
    }
    EXPECT_GE(dates, 8);   // the first eight at least are dates

    // Month first whatever the user's locale: a German reading of the same text does not change them,
    // nor the helper's numbers (where the point separates thousands).
    LocaleForTest german("de_DE.UTF-8");
    // fromHelper was read while the US locale was set, so comparing it with this import shows
    // whether the locale has any effect on helper text.
    auto inGerman = Import(line, kImportTextTab, "", &helper);
    auto numbers = Import("0.607835008345193\t-1234.5\t1.5e-05", kImportTextTab, "", &helper);
    // Both sides go through std::to_string, so this compares six decimals: 1.5e-05 becomes
    // "#0.000015". A point taken as a thousands separator would still give a very different
    // number.
    EXPECT_EQ(numbers->Text(0, 0), "#" + std::to_string(0.607835008345193));
    EXPECT_EQ(numbers->Text(0, 1), "#" + std::to_string(-1234.5));
    EXPECT_EQ(numbers->Text(0, 2), "#" + std::to_string(1.5e-05));
    for (int16_t c = 0; c < 8; ++c) {
        SCOPED_TRACE(fields[c]);
        CellValueRec a{}, b{};
        CellGet(fromHelper->cells, &a, 0, c);
        CellGet(inGerman->cells, &b, 0, c);
        EXPECT_EQ(a.flags, b.flags);
        EXPECT_EQ(+a.n.number, +b.n.number);
    }
}

TEST(TextImport, ALongFileKeepsExactlyItsRows)
{
    // Past the first growth steps and not on one of their ends.
    for (int rows : {1, 100, 101, 250, 1234}) {
        SCOPED_TRACE(rows);
        std::string text;
        for (int r = 0; r < rows; ++r)
            text += "r" + std::to_string(r) + "\t" + std::to_string(r) + "\n";
        auto r = Import(text, kImportTextTab);
        ASSERT_EQ(r->status, noErr);
        // Each text ends with a line feed, which must not add a row, and no spare rows from
        // growing the block may remain: 250 lines give a last row of 249.
        EXPECT_EQ(r->LastRow(), rows - 1);
        // Reading the last row's label shows that the final line was kept whole, which the size
        // alone would not prove.
        EXPECT_EQ(r->Text(int16_t(rows - 1), 0), "r" + std::to_string(rows - 1));
        EXPECT_EQ(CellSanity(r->cells), noErr);
    }
}

}  // namespace
