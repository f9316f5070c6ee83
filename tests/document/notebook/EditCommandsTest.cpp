// EditCommandsTest.cpp - the Edit menu on a data sheet as a user meets it: cut, copy and paste inside the
// program keep values and formats, text from other programs becomes cells (and what does not fit is told),
// every change undoes and redoes, the clipboard follows the program's suspend and resume, and the commands
// leave typed text to the edit field.
#include "document/notebook/CellCommands.h"

#include "UI_Sources/UIFile/CellText.h"
#include "chart/engine/Dirt.h"
#include "chart/objects/Gather.h"
#include "document/notebook/CellUndo.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/DragHandlers.h"
#include "shell/EditCommands.h"
#include "shell/EditItems.h"
#include "tests/support/DataDocumentFixture.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/scrap/Scrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

constexpr uint32_t kCut = FOUR_CHAR_CODE("cut ");
constexpr uint32_t kCopy = FOUR_CHAR_CODE("copy");
constexpr uint32_t kPaste = FOUR_CHAR_CODE("past");
constexpr uint32_t kPasteDelimited = FOUR_CHAR_CODE("PSTD");
constexpr uint32_t kClear = FOUR_CHAR_CODE("clea");
constexpr uint32_t kSelectAll = FOUR_CHAR_CODE("sall");

struct EditCommands : ::testing::Test {
    DataDocumentFixture doc;

    void SetUp() override
    {
        KillScraps();
        HeadlessResetModalScripts();
    }
    void TearDown() override
    {
        KillScraps();
        HeadlessResetModalScripts();
    }
    // The command as the Edit menu sends it to the window's class.
    int16_t Command(uint32_t command) { return GenericMenuDo(command); }
    bool Enabled(uint32_t command) { return GenericMenuCheck(command) != 0; }

    // Another program puts text on the clipboard: a new scrap generation holding it.
    static void ForeignText(const std::string& utf8, bool asUnicode = true)
    {
        ScrapTakeDesktopClipboard();
        ScrapRef scrap = 0;
        GetCurrentScrap(&scrap);
        if (asUnicode) {
            const std::u16string units = toolbox_intl::UTF16FromUTF8(utf8);
            PutScrapFlavor(scrap, FOUR_CHAR_CODE("utxt"), 0, Size(units.size() * 2), units.data());
        } else
            PutScrapFlavor(scrap, FOUR_CHAR_CODE("TEXT"), 0, Size(utf8.size()), utf8.data());
    }
    static std::vector<std::string> AlertTexts()
    {
        std::vector<std::string> out;
        for (const HeadlessModalOpening& o : HeadlessModalLog())
            out.push_back(o.text);
        return out;
    }
    bool Dirty() const { return CheckIfDirty() != 0; }
};

TEST_F(EditCommands, CopyAndPasteInsideTheProgramKeepValuesFormatsAndTexts)
{
    doc.SetCells(1, 1, {{1.25, std::string("name")}, {std::monostate{}, 3.0}});
    CellValueRec dated{};
    dated.flags = kCellNumber | kCellDate | kCellFormatted;
    dated.n.number = 3124310400.0;
    dated.n.format = int16_t(0x8100);
    ASSERT_EQ(CellSet(doc.Cells(), &dated, 2, 1), noErr);
    doc.Select(1, 1, 2, 2);
    EXPECT_TRUE(Enabled(kCopy));
    EXPECT_EQ(Command(kCopy), 1);
    EXPECT_EQ(ourClipBoard.kind, kClipCells);
    // The copy emptied the system clipboard: nothing of the cells is there until the program is left.
    EXPECT_FALSE(QVHasScrapFlavor(FOUR_CHAR_CODE("TEXT")));

    doc.Select(10, 5, 10, 5);
    EXPECT_TRUE(Enabled(kPaste));
    EXPECT_EQ(Command(kPaste), 1);
    EXPECT_TRUE(Dirty());
    EXPECT_EQ(doc.Show(10, 5), "1.250000");
    EXPECT_EQ(doc.Show(10, 6), "name");
    EXPECT_EQ(doc.Show(11, 6), "3.000000");
    const CellValueRec pastedDate = doc.Cell(11, 5);
    EXPECT_EQ(pastedDate.flags, dated.flags);
    EXPECT_EQ(pastedDate.n.format, dated.n.format);
    EXPECT_EQ(+pastedDate.n.number, +dated.n.number);   // packed doubles: compared as copies

    // Undo takes the paste back; redo repeats it.
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(10, 5), "");
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(10, 6), "name");
}

TEST_F(EditCommands, ARedoRepeatsThePasteWhateverTheClipboardHoldsSince)
{
    doc.SetCells(1, 1, {{1.0, 2.0}});
    doc.Select(1, 1, 1, 2);
    EXPECT_EQ(Command(kCopy), 1);
    doc.Select(5, 1, 5, 1);
    EXPECT_EQ(Command(kPaste), 1);
    EXPECT_EQ(doc.Show(5, 2), "2.000000");
    // Undone, then another program writes the clipboard (ours is dropped on resume): the paste's record
    // keeps what it pasted, and a redo repeats it.
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(5, 2), "");
    ForeignText("other\tcells");
    ScrapToClip();
    EXPECT_NE(ourClipBoard.kind, kClipCells);
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(5, 1), "1.000000");
    EXPECT_EQ(doc.Show(5, 2), "2.000000");
}

TEST_F(EditCommands, CutClearsUndoRestoresRedoClearsAgain)
{
    doc.SetCells(1, 1, {{5.0, 6.0}});
    doc.Select(1, 1, 1, 2);
    EXPECT_EQ(Command(kCut), 1);
    EXPECT_EQ(doc.Show(1, 1), "");
    EXPECT_EQ(ourClipBoard.kind, kClipCells);
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(1, 2), "6.000000");
    EXPECT_TRUE(UndoItemDo(doc.window));
    EXPECT_EQ(doc.Show(1, 2), "");
    // The cut cells paste back.
    doc.Select(3, 1, 3, 1);
    EXPECT_EQ(Command(kPaste), 1);
    EXPECT_EQ(doc.Show(3, 2), "6.000000");
}

TEST_F(EditCommands, CutAndClearOfColumnsAChartUsesAskFirst)
{
    doc.SetCells(0, 1, {{std::string("a")}, {1.0}, {2.0}, {3.0}});
    doc.Select(0, 1, 3, 1);
    // A chart's gather over those cells (chart 1, a line chart).
    ASSERT_EQ(SelectToGather(1, 1, 0), 0);
    ASSERT_GT(ChartColumnCheck(doc.Sheet().id, 1, 1), 0);
    doc.Select(1, 1, 1, 1);
    for (uint32_t command : {kCut, kClear}) {
        HeadlessResetModalScripts();
        HeadlessScriptModal(HeadlessModal().Answer(2));   // No
        EXPECT_EQ(Command(command), 1);
        EXPECT_EQ(doc.Show(1, 1), "1.000000") << "nothing changes on No";
        ASSERT_EQ(AlertTexts().size(), 1u);
    }
    HeadlessScriptModal(HeadlessModal().Answer(1));   // Yes
    EXPECT_EQ(Command(kClear), 1);
    EXPECT_EQ(doc.Show(1, 1), "");
}

TEST_F(EditCommands, AnotherProgramsTextBecomesCellsOnce)
{
    ForeignText("\xEF\xBB\xBFname\tvalue\r\n\"a\tb\"\t1.5\r\nc\t2\r\n");
    doc.Select(1, 1, 1, 1);
    EXPECT_TRUE(Enabled(kPaste));
    EXPECT_TRUE(Enabled(kPasteDelimited));
    EXPECT_EQ(Command(kPaste), 1);
    EXPECT_EQ(doc.Show(1, 1), "name");
    EXPECT_EQ(doc.Show(2, 1), "a b");
    EXPECT_EQ(doc.Show(2, 2), "1.500000");
    EXPECT_EQ(doc.Show(3, 2), "2.000000");
    EXPECT_EQ(doc.Show(4, 1), "");
    // Converted once: the system clipboard is empty and the internal one holds the cells.
    EXPECT_FALSE(QVHasScrapFlavor(FOUR_CHAR_CODE("TEXT")));
    EXPECT_EQ(ourClipBoard.kind, kClipCells);
    doc.Select(10, 1, 10, 1);
    EXPECT_EQ(Command(kPaste), 1);
    EXPECT_EQ(doc.Show(11, 1), "a b");
    EXPECT_TRUE(AlertTexts().empty());
}

TEST_F(EditCommands, UnicodeTextAfterPlainLettersKeepsEveryCharacter)
{
    // ASCII first, then an accent, a symbol and a character outside the basic plane.
    ForeignText("abc\tcaf\xC3\xA9 \xE2\x98\x95\t\xF0\x9D\x84\x9Ex\r\nz");
    doc.Select(1, 1, 1, 1);
    EXPECT_EQ(Command(kPaste), 1);
    EXPECT_EQ(doc.Show(1, 1), "abc");
    EXPECT_EQ(doc.Show(1, 2), "caf\xC3\xA9 \xE2\x98\x95");
    EXPECT_EQ(doc.Show(1, 3), "\xF0\x9D\x84\x9Ex");
    EXPECT_EQ(doc.Show(2, 1), "z");
}

TEST_F(EditCommands, PlainTextIsReadAsUTF8ElseWindows1252)
{
    ForeignText("caf\xE9\t\x80", false);
    doc.Select(1, 1, 1, 1);
    EXPECT_EQ(Command(kPaste), 1);
    EXPECT_EQ(doc.Show(1, 1), "caf\xC3\xA9");
    EXPECT_EQ(doc.Show(1, 2), "\xE2\x82\xAC");
}

TEST_F(EditCommands, WhatTheSheetsEdgesCutFromAPasteIsTold)
{
    // 258 values in a row: 256 fit a block, and a paste at column 253 reaches column 254 only.
    std::string row;
    for (int c = 0; c < 258; ++c)
        row += (c ? "\t" : "") + std::to_string(c);
    ForeignText(row);
    doc.Select(1, 1, 1, 1);
    HeadlessScriptModal(HeadlessModal().Return());
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(Command(kPaste), 1);
    const std::vector<std::string> told = AlertTexts();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find("0 rows past row 32,000 and 2 values past column IV"), std::string::npos) << told[0];
    EXPECT_NE(told[1].find("0 rows and 2 columns were left out"), std::string::npos) << told[1];
    EXPECT_EQ(doc.Show(1, 254), "253.000000");
    EXPECT_EQ(doc.Show(1, 255), "");

    // A 2 x 3 block pasted at column 253: two columns go in, one is told.
    HeadlessResetModalScripts();
    KillScraps();
    doc.SetCells(20, 1, {{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}});
    doc.Select(20, 1, 21, 3);
    EXPECT_EQ(Command(kCopy), 1);
    doc.Select(30, 253, 30, 253);
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(Command(kPaste), 1);
    EXPECT_EQ(doc.Show(31, 254), "5.000000");
    ASSERT_EQ(AlertTexts().size(), 1u);
    EXPECT_NE(AlertTexts()[0].find("0 rows and 1 columns"), std::string::npos);
}

TEST_F(EditCommands, PasteWithADelimiterChosenInTheDialog)
{
    ForeignText("1,2,,4\n");
    doc.Select(1, 1, 1, 1);
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("dlim"), 4).ClickControl(FOUR_CHAR_CODE("dlim"), 1));
    EXPECT_EQ(Command(kPasteDelimited), 1);
    EXPECT_EQ(doc.Show(1, 2), "2.000000");
    EXPECT_EQ(doc.Show(1, 3), "");
    EXPECT_EQ(doc.Show(1, 4), "4.000000");

    // Cancelled: nothing is pasted and the document is not marked changed.
    SetDirty(0);
    ForeignText("9\n");
    doc.Select(5, 1, 5, 1);
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("dlim"), 2));
    EXPECT_EQ(Command(kPasteDelimited), 0);
    EXPECT_EQ(doc.Show(5, 1), "");
    EXPECT_FALSE(Dirty());
}

TEST_F(EditCommands, SuspendPutsCellsOutAsTextAndResumeDropsThemWhenAnotherProgramWrote)
{
    doc.SetCells(1, 1, {{std::string("x"), 2.0}, {3.0}});
    doc.Select(1, 1, 2, 2);
    EXPECT_EQ(Command(kCopy), 1);
    Handle copied = ourClipBoard.data;
    ClipToScrap(1);   // the program is left
    EXPECT_EQ(ourClipBoard.kind, kClipCells);
    Handle text = NewHandle(0);
    ASSERT_GT(QVGetScrap(text, FOUR_CHAR_CODE("TEXT"), nullptr), 0);
    Handle back = TextToCell(text, '\t');
    DisposeHandle(text);
    ASSERT_TRUE(back);
    CellValueRec a{}, b{};
    for (int16_t r = 0; r <= 1; ++r)
        for (int16_t c = 0; c <= 1; ++c) {
            CellGet(copied, &a, r, c);
            CellGet(back, &b, r, c);
            EXPECT_EQ(a.flags & (kCellText | kCellNumber), b.flags & (kCellText | kCellNumber)) << r << "," << c;
        }
    DisposeHandle(back);

    // Back with the clipboard unchanged: the cells stay.
    ScrapToClip();
    EXPECT_EQ(ourClipBoard.kind, kClipCells);
    // Another program copied text meanwhile: the cells go, the scrap is noted as seen.
    ForeignText("plain");
    ScrapToClip();
    EXPECT_EQ(ourClipBoard.kind, kClipNone);
    ScrapRef now = 0;
    GetCurrentScrap(&now);
    EXPECT_EQ(globalScrapRef, now);
    EXPECT_TRUE(CheckScrap(kClipText));
}

TEST_F(EditCommands, WithCellsOnTheClipboardOtherTextWaitsForTheResume)
{
    doc.SetCells(1, 1, {{1.0}});
    doc.Select(1, 1, 1, 1);
    EXPECT_EQ(Command(kCopy), 1);
    ForeignText("other");
    EXPECT_FALSE(CheckScrap(kClipText));
    EXPECT_TRUE(CheckScrap(kClipCells));
}

TEST_F(EditCommands, ChecksFollowTheSelectionAndTheClipboard)
{
    doc.Select(5, 5, 6, 6);
    EXPECT_FALSE(Enabled(kCopy));
    EXPECT_FALSE(Enabled(kCut));
    EXPECT_FALSE(Enabled(kClear));
    EXPECT_FALSE(Enabled(kPaste));
    EXPECT_FALSE(Enabled(kPasteDelimited));
    EXPECT_TRUE(Enabled(kSelectAll));
    doc.SetCells(6, 6, {{1.0}});
    EXPECT_TRUE(Enabled(kCopy));
}

TEST_F(EditCommands, SelectAllReachesTheLastValue)
{
    doc.SetCells(12, 3, {{1.0}});
    doc.SetCells(4, 2, {{std::string("t")}});
    EXPECT_EQ(Command(kSelectAll), 1);
    const CellRect s = doc.Sheet().selection;
    EXPECT_EQ(s.top, 0);
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(s.bottom, 12);
    EXPECT_EQ(s.right, 3);
}

TEST_F(EditCommands, TypedTextIsLeftToTheEditField)
{
    doc.SetCells(1, 1, {{7.0}});
    doc.Select(1, 1, 1, 1);
    doc.Type("12", false);
    ASSERT_TRUE(doc.Sheet().flags & kSheetFlagPendingEdit);
    ForeignText("text");
    EXPECT_EQ(Command(kPaste), 0);
    EXPECT_EQ(doc.Show(1, 1), "7.000000");
    EXPECT_EQ(Command(kSelectAll), 0);
}

TEST_F(EditCommands, AMultipleSelectionIsRefused)
{
    doc.SetCells(1, 1, {{1.0}});
    doc.Select(1, 1, 1, 1);
    doc.Sheet().extra = NewHandle(8);
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(Command(kCopy), 1);
    EXPECT_EQ(ourClipBoard.kind, kClipNone);
    ASSERT_EQ(AlertTexts().size(), 1u);
    DisposeHandle(doc.Sheet().extra);
    doc.Sheet().extra = NewHandle(0);
}

}  // namespace

namespace {

// A paste into empty cells stores what storing each cell would: a number without a format gets format 0,
// whether its column is copied in bulk or cell by cell.
TEST_F(EditCommands, PastedNumbersGetTheFormatStoringThemGives)
{
    doc.SetCells(1, 1, {{1.5}});   // stored without a format
    CellValueRec formatted{};
    formatted.flags = kCellNumber | kCellFormatted;
    formatted.n.number = 2.5;
    formatted.n.format = 0x020C;
    ASSERT_EQ(CellSet(doc.Cells(), &formatted, 1, 2), noErr);
    doc.Select(1, 1, 1, 2);
    EXPECT_EQ(Command(kCopy), 1);
    doc.Select(40, 1, 40, 1);
    EXPECT_EQ(Command(kPaste), 1);
    const CellValueRec plain = doc.Cell(40, 1), kept = doc.Cell(40, 2);
    EXPECT_EQ(plain.flags & 0xF8, kCellNumber | kCellFormatted);
    EXPECT_EQ(plain.n.format, 0);
    EXPECT_EQ(kept.flags & 0xF8, kCellNumber | kCellFormatted);
    EXPECT_EQ(kept.n.format, 0x020C);
}

// Text that makes a sheet, pasted or dropped at cell (1, 1), at the sheet's reachable edge (row 31998,
// column 254) and one past it: what fits goes in without a word, what does not is told, never dropped unseen.
TEST(TextIntoASheet, PastedOrDroppedAtTheEdgeFitsAndOnePastItIsTold)
{
    struct Case {
        bool drop;
        int rows, columns;        // of the text
        const char* told;         // in the alert; null for none
    };
    const Case cases[] = {
        {false, 31998, 1, nullptr}, {false, 31999, 1, "1 rows and 0 columns were left out"},
        {false, 1, 254, nullptr},   {false, 1, 255, "0 rows and 1 columns were left out"},
        {true, 31998, 1, nullptr},  {true, 31999, 1, "1 rows and 0 columns were left out"},
        {true, 1, 254, nullptr},    {true, 1, 255, "0 rows and 1 columns were left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.drop ? "drop, " : "paste, ") + std::to_string(c.rows) + " x " +
                     std::to_string(c.columns));
        DataDocumentFixture doc;
        KillScraps();
        HeadlessResetModalScripts();
        std::string text;
        for (int r = 0; r < c.rows; ++r) {
            for (int k = 0; k < c.columns; ++k)
                text += (k ? "\t" : "") + std::to_string(r * c.columns + k + 1);
            text += "\r";
        }
        if (c.told)
            HeadlessScriptModal(HeadlessModal().Return());
        if (c.drop) {
            DataViewDropText(doc.window, text.data(), int32_t(text.size()), doc.CellCentre(1, 1), false, nullptr);
        } else {
            EditCommands::ForeignText(text);
            doc.Select(1, 1, 1, 1);
            EXPECT_EQ(GenericMenuDo(kPaste), 1);
        }
        const std::vector<std::string> told = EditCommands::AlertTexts();
        ASSERT_EQ(told.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
        }
        // The last value that fits is in its cell at the edge; nothing lies past the edge.
        const int16_t lastRow = int16_t(std::min(c.rows, 31998)), lastColumn = int16_t(std::min(c.columns, 254));
        EXPECT_NE(doc.Show(lastRow, lastColumn), "");
        EXPECT_EQ(doc.Show(int16_t(lastRow + 1), lastColumn), "");
        EXPECT_EQ(doc.Show(lastRow, int16_t(lastColumn + 1)), "");
        KillScraps();
    }
}

}  // namespace
