// PrintingTest.cpp - printing as the application does it: the Print dialog's job names and the print options
// read back from the settings' keys, the Print and Page Setup commands on a data sheet (its pages printed to
// the file printer, the choice of paper kept), the paper records of a notebook, old print records, the
// numbered destinations and the header or footer of a new document.
#include "shell/printing/Printing.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/PageSetup.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/LargeCoords.h"
#include "framework/ClassMessages.h"
#include "shell/preferences/Preferences.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/display/headless/HeadlessPrint.h"
#include "toolbox/memory/Procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using test_support::DataDocumentFixture;

// Opens a print record for the length of a scope and releases it at the end, also when an ASSERT
// leaves the test early. The constructor uses EXPECT because an ASSERT returns from the function,
// which a constructor does not allow.
struct PrintRecord {
    QVPrintInfo info;
    PrintRecord() { EXPECT_EQ(OpenPrinter(&info), noErr); }
    ~PrintRecord() { ReleasePrintInfo(&info); }
    // Only the key string is created here, so only it is released. The value stays the caller's;
    // the tests pass constants, which need no release.
    void SetKey(const char* key, CFTypeRef value)
    {
        CFStringRef k = CFStringCreateWithUTF8(key);
        PMPrintSettingsSetValue(info.printSettings, k, value, false);
        CFRelease(k);
    }
    std::string JobName()
    {
        CFStringRef name = nullptr;
        PMPrintSettingsGetJobName(info.printSettings, &name);
        return CFStringToUTF8(name);
    }
};

TEST(PrintJobDialog, TheJobIsNamedForItsContextAndTheOptionsComeBackFromTheKeys)
{
    HeadlessResetInput();
    // The print options are a global that outlives the test, so the value found here is put back
    // at the end.
    const int32_t kept = printOptions;
    struct Case {
        ProcPtr windowClass;
        const char* name;           // the job name the dialog shows
        const char* key;            // a key set true in the settings, or null
        int32_t before, after;      // print options
    };
    // Each window class rewrites only its own bits. A drawing has 0x40 for the current page: 0x4C
    // without the key becomes 0x0C. A data sheet has 0x8 for grid lines and 0x4 for labels: 0x4C
    // with the grid-lines key becomes 0x48, the 0x40 left as it was. The sorter changes none. The
    // class also picks the prefix of the job name, and the sorter has no prefix.
    const Case cases[] = {
        {ProcedureID(DrawWindClass), "fenholtsw.DrawingContext::Title-part", kPrintOnlyCurrentKey, 0, 0x40},
        {ProcedureID(DrawWindClass), "fenholtsw.DrawingContext::Title-part", nullptr, 0x4C, 0x0C},
        {ProcedureID(DataWindClass), "fenholtsw.DataContext::Title-part", kPrintGridLinesKey, 0x4C, 0x48},
        {ProcedureID(DataWindClass), "fenholtsw.DataContext::Title-part", nullptr, 0x0C, 0x00},
        {ProcedureID(SorterClass), "Title-part", kPrintGridLinesKey, 0x0C, 0x0C},
    };
    for (const Case& c : cases) {
        PrintRecord record;
        // The colon must come out as a dash in the job name.
        record.info.jobTitle = CFSTR("Title:part");
        if (c.key)
            record.SetKey(c.key, kCFBooleanTrue);
        record.SetKey(kPrintGridLabelsKey, CFSTR("true"));   // not the boolean true: it counts as false
        // Three copies are asked for beforehand, so that the 1 read back shows the dialog reset
        // the number.
        PMSetCopies(record.info.printSettings, 3, false);
        printOptions = c.before;
        // Cleared for each case, so that the 1 expected after the sorter's dialog must come from
        // that dialog.
        handOutFlags = 0;
        HeadlessScriptModal(HeadlessModal().Return());
        EXPECT_TRUE(PrintJobDialog(&record.info, c.windowClass)) << c.name;
        EXPECT_EQ(HeadlessLastPrintDialog().jobName, c.name);
        EXPECT_EQ(printOptions, c.after) << c.name;
        EXPECT_EQ(handOutFlags, c.windowClass == ProcedureID(SorterClass) ? 1 : 0);
        uint32_t copies = 0, last = 0;
        PMGetCopies(record.info.printSettings, &copies);
        PMGetLastPage(record.info.printSettings, &last);
        EXPECT_EQ(copies, 1u) << "a print starts with one copy";
        EXPECT_EQ(last, kPMPrintAllPages);
    }
    // Cancelled: false, the options as they were.
    PrintRecord record;
    // The same key turned 0 into 0x40 in the first case above, so options that stay 0 show that a
    // cancelled dialog does not read the keys back.
    record.SetKey(kPrintOnlyCurrentKey, kCFBooleanTrue);
    printOptions = 0;
    HeadlessScriptModal(HeadlessModal().Cancel());
    EXPECT_FALSE(PrintJobDialog(&record.info, ProcedureID(DrawWindClass)));
    EXPECT_EQ(printOptions, 0);
    printOptions = kept;
}

// The key of the n-th appended check box of a print dialog.
std::string AppendedItem(int n) { return "item:" + std::to_string(kPMOwnPrintItems + n); }

TEST(PrintJobItems, TheAppendedItemsShowAndToggleTheOptionsTheyStandFor)
{
    HeadlessResetInput();
    const int32_t kept = printOptions;
    const auto shown = [] {
        // The record is a copy: held here, since a loop over a part of the temporary would outlive it.
        const DisplayPrintDialogRec dialog = HeadlessLastPrintDialog();
        std::vector<bool> values;
        // The appended check boxes stand on the last tab. Their values are those the dialog opened
        // with, not those the script left: the first case below expects labels shown as on
        // although the script switches them off.
        for (const DisplayPrintCheckRec& check : dialog.tabs.back().checks)
            values.push_back(check.value);
        return values;
    };
    struct Case {
        const char* name;
        PMPrintDialogInitUPP init;
        int32_t before;
        HeadlessModal script;
        std::vector<bool> showing;
        int32_t after;
    };
    // Item 1 of a data sheet's dialog is the labels (0x4) and item 2 the grid lines (0x8), so
    // switching the first off and the second on turns 0x4 into 0x8. A drawing's init sets 0x40 by
    // itself, which makes 0x48 of 0x8 before the user does anything; unchecking item 1 takes it
    // away again.
    const Case cases[] = {
        {"data: labels off, grid lines on", DataWinJobDlgInit, 0x4,
         HeadlessModal().SetValue(AppendedItem(1), "false").SetValue(AppendedItem(2), "true").Return(), {true, false},
         0x8},
        {"data: a cancelled dialog toggles nothing", DataWinJobDlgInit, 0x4,
         HeadlessModal().SetValue(AppendedItem(1), "false").Cancel(), {true, false}, 0x4},
        {"drawing: the init turns on the current page", DrawWinJobDlgInit, 0x8, HeadlessModal().Return(), {true},
         0x48},
        {"drawing: unchecked again", DrawWinJobDlgInit, 0x8,
         HeadlessModal().SetValue(AppendedItem(1), "false").Return(), {true}, 0x8},
    };
    for (const Case& c : cases) {
        PrintRecord record;
        printOptions = c.before;
        HeadlessScriptModal(c.script);
        Boolean accepted = false;
        // The dialog is called directly, not through PrintJobDialog, so the options can change
        // only through the init procedure and the appended items, not through keys in the
        // settings.
        ASSERT_EQ(PMSessionPrintDialogMain(record.info.session, record.info.printSettings, record.info.pageFormat,
                                           &accepted, c.init),
                  noErr);
        EXPECT_EQ(shown(), c.showing) << c.name;
        EXPECT_EQ(printOptions, c.after) << c.name;
    }
    printOptions = kept;

    // Slides: the fifth item (a button) opens the handout set-up (cancelled here) and the dialog comes back
    // as the user left it; a check box changed before the click counts.
    PrintRecord record;
    handOutFlags = 1;
    // Three scripts are queued and used in order: the first showing, the handout set-up opened by
    // its button, then the second showing. The flags go from 1 to 5 with the speaker notes and to
    // 4 without the slides. The count of pending scripts at the end must be 0, which shows that
    // all three dialogs really ran.
    HeadlessScriptModal(HeadlessModal().SetValue(AppendedItem(3), "true").ClickItem(1));
    HeadlessScriptModal(HeadlessModal().Escape());
    HeadlessScriptModal(HeadlessModal().SetValue(AppendedItem(1), "false").Return());
    Boolean accepted = false;
    ASSERT_EQ(PMSessionPrintDialogMain(record.info.session, record.info.printSettings, record.info.pageFormat,
                                       &accepted, SlideWinJobDlgInit),
              noErr);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(handOutFlags, 0x4) << "speaker notes on, slides off";
    EXPECT_EQ(HeadlessLastPrintDialog().buttons, std::vector<std::string>{"Handout Setup\xE2\x80\xA6"});
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true})) << "the second showing keeps the first's boxes";
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    handOutFlags = 0;
}

TEST(PrintRecords, OpenReleaseAndCloseKeepTheCallersObjects)
{
    PMPageFormat mine;
    ASSERT_EQ(PMCreatePageFormat(&mine), noErr);
    QVPrintInfo info;
    // OpenPrinter fills in only what is missing: the page format given here is kept, while the
    // settings are made new.
    info.pageFormat = mine;
    ASSERT_EQ(OpenPrinter(&info), noErr);
    EXPECT_EQ(info.pageFormat, mine);
    ASSERT_TRUE(info.printSettings) << "settings were made";
    // Kept apart because ClosePrinter empties the record without releasing the settings; without
    // this copy the test could not release them below.
    const PMPrintSettings made = info.printSettings;
    ClosePrinter(&info);
    EXPECT_FALSE(info.session || info.pageFormat || info.printSettings);
    double scale = 0;
    EXPECT_EQ(PMGetScale(mine, &scale), noErr) << "the caller's page format stays";
    EXPECT_EQ(PMRelease(made), noErr) << "and the settings made for it are the caller's";
    PMRelease(mine);
    EXPECT_FALSE(GetInPrintingLoop());
}

// A 120-byte old print record (memory order) for a page of the paper given, 72 dpi.
Handle OldRecord(Rect page, Rect paper, int16_t first, int16_t last)
{
    // Cleared memory, so the fields not set below read as 0. The two values at 4 and 6 are the
    // resolution, the page rectangle starts at 8 and the paper rectangle at 16, and the page range
    // and the number of copies follow from 62.
    Handle h = NewHandleClear(120);
    auto put = [&](int offset, int16_t v) { std::memcpy(*h + offset, &v, 2); };
    put(4, 72);
    put(6, 72);
    for (int i = 0; i < 4; ++i) {
        // Walks the four 16-bit fields of a Rect from top on, in the order top, left, bottom,
        // right.
        put(8 + 2 * i, (&page.top)[i]);
        put(16 + 2 * i, (&paper.top)[i]);
    }
    put(62, first);
    put(64, last);
    put(66, 2);
    return h;
}

TEST(PrintRecords, AnOldRecordBecomesTheFormatAndSettingsItDescribes)
{
    struct Case {
        Rect page, paper;
        int16_t last;
        PMOrientation orientation;
        double width, height;   // the upright paper
        uint32_t lastPage;
    };
    // The size comes from the paper rectangle: 774 + 18 is 792 high and 594 + 18 is 612 wide, in
    // points at 72 dpi. In the second case the paper is 612 high and 792 wide; being wider than
    // high it counts as landscape, and the paper is still reported upright as 612 by 792.
    const Case cases[] = {
        {{0, 0, 756, 576}, {-18, -18, 774, 594}, 9999, kPMPortrait, 612, 792, kPMPrintAllPages},
        {{0, 0, 576, 756}, {-18, -18, 594, 774}, 32767, kPMLandscape, 612, 792, kPMPrintAllPages},
        {{0, 0, 756, 576}, {-18, -18, 774, 594}, 4, kPMPortrait, 612, 792, 4},
    };
    for (const Case& c : cases) {
        QVPrintInfo info;
        ASSERT_EQ(OpenPrinter(&info), noErr);
        Handle old = OldRecord(c.page, c.paper, 2, c.last);
        SetPrintInfoWithTHPrint(&info, old);
        ASSERT_TRUE(info.pageFormat) << c.last;
        PMOrientation orientation{};
        PMGetOrientation(info.pageFormat, &orientation);
        EXPECT_EQ(orientation, c.orientation);
        PMPaper paper;
        PMGetPageFormatPaper(info.pageFormat, &paper);
        double width = 0, height = 0;
        PMPaperGetWidth(paper, &width);
        PMPaperGetHeight(paper, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        CFStringRef id = nullptr;
        PMPaperGetID(paper, &id);
        EXPECT_EQ(CFStringToUTF8(id), "na_letter");
        uint32_t first = 0, last = 0, copies = 0;
        PMGetFirstPage(info.printSettings, &first);
        PMGetLastPage(info.printSettings, &last);
        PMGetCopies(info.printSettings, &copies);
        EXPECT_EQ(first, 2u);
        EXPECT_EQ(last, c.lastPage) << "9999 and 32767 print every page";
        EXPECT_EQ(copies, 2u);
        // The conversion leaves the old record to its owner, so the test frees it in each round.
        DisposeHandle(old);
        ReleasePrintInfo(&info);
    }
    // Rectangles that make no paper: the record is left without format and settings.
    QVPrintInfo info;
    ASSERT_EQ(OpenPrinter(&info), noErr);
    // Top 774 and bottom -18 give a height of -792, and the width is -612 in the same way.
    Handle inverted = OldRecord({0, 0, 756, 576}, {774, 594, -18, -18}, 1, 1);
    SetPrintInfoWithTHPrint(&info, inverted);
    EXPECT_FALSE(info.pageFormat);
    EXPECT_FALSE(info.printSettings);
    DisposeHandle(inverted);
    ReleasePrintInfo(&info);
}

TEST(PrintDestinations, NumberedAndAppendedNamesGoBeforeTheLastDot)
{
    CFURLRef url = CFURLCreateWithString(nullptr, CFSTR("file:///tmp/out.pdf"), nullptr);
    int16_t counter = 0;
    // Starting from 0, the first numbered name gets 2, as the plain name stands for the first
    // file; the counter is left at the number used.
    CFURLRef second = CopyIncrementedPrintDest(url, &counter);
    EXPECT_EQ(CFURLPathUTF8(second), "/tmp/out 2.pdf");
    EXPECT_EQ(counter, 2);
    CFRelease(second);
    // No dot in the file name itself, so the word goes at the very end; splitting at the dot in
    // a.b would have changed the folder.
    CFURLRef dotless = CFURLCreateWithString(nullptr, CFSTR("file:///tmp/a.b/out"), nullptr);
    CFURLRef slides = CopyAppendedPrintDest(dotless, CFSTR("Slides"));
    EXPECT_EQ(CFURLPathUTF8(slides), "/tmp/a.b/out Slides") << "a dot of a folder is not the name's";
    CFRelease(slides);
    // One more than -1 is 0, which is no usable number, so the answer is null and there is nothing
    // to release.
    counter = -1;
    EXPECT_EQ(CopyIncrementedPrintDest(url, &counter), nullptr) << "the counter wraps to 0";
    CFRelease(dotless);
    CFRelease(url);
}

TEST(PrintDestinations, LengthPrefixedStringsCompareByteByByte)
{
    struct Case {
        const char* a;
        const char* b;
        int16_t want;
    };
    // The first byte is the length. It is written in octal because such an escape ends after three
    // digits, whereas a hexadecimal one would swallow the letters a, b and c as further digits.
    // The results are exactly -1, 0 and 1, and a string that is the beginning of the other sorts
    // before it.
    const Case cases[] = {{"\003abc", "\003abd", -1}, {"\002ab", "\003abc", -1}, {"", "", 0},
                          {"\003abd", "\003abc", 1}, {"\003abc", "\003abc", 0}};
    for (const Case& c : cases) {
        const unsigned char empty[1] = {0};
        const auto* a = *c.a ? reinterpret_cast<const unsigned char*>(c.a) : empty;
        const auto* b = *c.b ? reinterpret_cast<const unsigned char*>(c.b) : empty;
        EXPECT_EQ(pstrcmp(a, b), c.want) << c.a << " " << c.b;
    }
    EXPECT_EQ(PrintPicFile(), -9072);
}

// The members are made in the order written and destroyed in reverse after TearDown, so the
// document goes before the preferences. The options are noted last, when preferences and document
// are already in place.
struct PrintCommands : ::testing::Test {
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    test_support::ScratchFolder folder{"print-command"};
    int32_t keptOptions = printOptions;
    void TearDown() override
    {
        printOptions = keptOptions;
        HeadlessResetInput();
    }
    // The path must be absolute, as its own leading slash completes the three of a file URI.
    // Nothing is escaped, so it must not hold characters that a URI reserves.
    std::string FileUri(const std::string& path) { return "file://" + path; }
};

TEST_F(PrintCommands, PrintSendsTheSheetsPagesToTheChosenPrinterWithItsOptions)
{
    doc.SetCells(1, 1, {{std::string("Alpha"), 12.5}, {std::string("Beta"), 7.0}});
    EXPECT_EQ(PrintItemCheck(nullptr, FOUR_CHAR_CODE("prnt")), 1);
    EXPECT_EQ(PageSetupItemCheck(nullptr, FOUR_CHAR_CODE("page")), 1);
    const std::string out = folder.Path("sheet.pdf");
    // The user picks the file printer and its file; the grid-lines key is set as the extension would.
    CFStringRef gridLines = CFStringCreateWithUTF8(kPrintGridLinesKey);
    // Put into the settings kept for the sheet before the command runs; the command must carry
    // them into the dialog for the key to count.
    PMPrintSettingsSetValue(doc.State().printSettings, gridLines, kCFBooleanTrue, false);
    CFRelease(gridLines);
    HeadlessScriptModal(HeadlessModal().SetValue("printer", "Print to File").SetValue("output-uri", FileUri(out))
                            .Return());
    // The command answers 0 whether the job is printed or cancelled, as the second call below
    // shows, so only the list of jobs and the file tell the two apart.
    EXPECT_EQ(PrintItemDo(FOUR_CHAR_CODE("prnt")), 0);
    const std::vector<HeadlessPrintJob> jobs = HeadlessPrintJobs();
    ASSERT_EQ(jobs.size(), 1u);
    std::string title = WindowTitleUTF8(WindowRef(doc.window));
    // The job name has dashes where the window title has colons, so the title is changed in the
    // same way before comparing.
    std::replace(title.begin(), title.end(), ':', '-');
    EXPECT_EQ(jobs[0].title, "fenholtsw.DataContext::" + title);
    EXPECT_EQ(printOptions & 0x8, 0x8) << "grid lines, from the key";
    EXPECT_EQ(printOptions & 0x4, 0) << "no labels: the key is missing";
    const test_support::PdfFacts facts = test_support::ReadPdf(out);
    ASSERT_TRUE(facts.opened) << facts.error;
    ASSERT_EQ(facts.pages.size(), 1u);
    EXPECT_EQ(facts.pages[0].width, 612);
    EXPECT_NE(facts.pages[0].text.find("Alpha"), std::string::npos) << facts.pages[0].text;
    EXPECT_NE(facts.pages[0].text.find("12.5"), std::string::npos);
    EXPECT_EQ((**currentPrefs).printOptions & 0x8, 0x8u) << "a changed option is kept in the preferences";

    // Cancelled in the dialog: no job, no file.
    HeadlessScriptModal(HeadlessModal().SetValue("output-uri", FileUri(folder.Path("none.pdf"))).Cancel());
    EXPECT_EQ(PrintItemDo(FOUR_CHAR_CODE("prnt")), 0);
    // Still the one job from the first half of the test.
    EXPECT_EQ(HeadlessPrintJobs().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("none.pdf")));
}

TEST_F(PrintCommands, PageSetupKeepsThePaperForTheSheetAndTheDocument)
{
    HeadlessScriptModal(HeadlessModal().SetValue("paper", "iso_a4").SetValue("orientation", "landscape").Return());
    EXPECT_EQ(PageSetupItemDo(FOUR_CHAR_CODE("page")), 1);
    PMRect paper{};
    // The adjusted rectangle is the paper as turned, so in landscape the long side of A4, 841.89
    // points, is its width.
    PMGetAdjustedPaperRect(NotebookHeader(doc.Notebook())->dataPageFormat, &paper);
    EXPECT_NEAR(paper.right - paper.left, 841.89, 0.01) << "the notebook's own page format took the choice";
    HeadlessScriptModal(HeadlessModal().Cancel());
    // Unlike the Print command, this one tells the outcomes apart: 1 when confirmed, 0 when
    // cancelled.
    EXPECT_EQ(PageSetupItemDo(FOUR_CHAR_CODE("page")), 0);

    // The paper records the document keeps: the data sheets' second.
    UpdatePageFormat(doc.Notebook(), NotebookHeader(doc.Notebook())->dataPageFormat, false);
    PaperRecordRec record{};
    std::memcpy(&record, NotebookHeader(doc.Notebook())->winDataPageFormat, sizeof record);
    // The record describes the upright paper and marks landscape with a 1. Fractions are dropped,
    // not rounded: 841.89 becomes 841 and 595.28 becomes 595. The far edges lie 18 inside the
    // paper, at 577 and 823. The comparison takes in all bytes, so the spare ones must be 0.
    const PaperRecordRec want = {841, 595, 18, 18, 595 - 18, 841 - 18, {0, 0}, 1, 0};
    EXPECT_EQ(std::memcmp(&record, &want, sizeof record), 0)
        << record.paperHeight << " " << record.paperWidth << " " << record.rightEdge << " " << record.landscape;
}

TEST_F(PrintCommands, AStoredPaperRecordIsUsedAndANonsenseOneGivesTheDefaultAndALine)
{
    struct Case {
        PaperRecordRec record;
        double width;   // of the paper used
        bool told;
    };
    // Height comes before width, then the near margins and the far edges; for US Legal 612 - 18 is
    // 594 and 1008 - 18 is 990. In the last case the near margin of 400 lies beyond the far edge
    // of 300, which leaves no room to print. Each bad record falls back to a paper 612 wide.
    const Case cases[] = {
        {{1008, 612, 18, 18, 594, 990, {0, 0}, 0, 0}, 612, false},     // US Legal
        {{500, 400, 10, 10, 390, 490, {0, 0}, 0, 0}, 400, false},      // a paper of its own
        {{0, 612, 18, 18, 594, 774, {0, 0}, 0, 0}, 612, true},         // no height
        {{792, -612, 18, 18, 594, 774, {0, 0}, 0, 0}, 612, true},      // a negative width
        {{792, 612, 400, 18, 300, 774, {0, 0}, 0, 0}, 612, true},      // margins past each other
    };
    for (const Case& c : cases) {
        std::memcpy(NotebookHeader(doc.Notebook())->winDataPageFormat, &c.record, sizeof c.record);
        QVPrintInfo info;
        ASSERT_EQ(OpenPrinter(&info), noErr);
        // Each capture must be ended by reading it before the next round starts another, and it
        // surrounds just the one call whose message is wanted.
        testing::internal::CaptureStderr();
        TrySettingPaperWithWindowsPageFormat(doc.Notebook(), &info, false);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(!said.empty(), c.told) << said;
        PMRect paper{};
        PMGetUnadjustedPaperRect(info.pageFormat, &paper);
        EXPECT_GT(paper.bottom - paper.top, 0);
        EXPECT_EQ(paper.right - paper.left, c.width) << c.record.paperHeight;
        ReleasePrintInfo(&info);
    }
}

TEST_F(PrintCommands, ANewDocumentPrintsItsPageNumberTitleAndDateAtTheBottomRightOfEveryPage)
{
    NoteBookRec* nb = NotebookHeader(doc.Notebook());
    ASSERT_TRUE(nb->printHeader);
    uint32_t flags = 0;
    std::memcpy(&flags, *nb->printHeader, 4);
    // Date choice 1, bottom right, the names, the first page too and the page number, one bit for
    // each.
    EXPECT_EQ(flags, 0x00180141u);
    uint16_t format = 0;
    std::memcpy(&format, *nb->printHeader + 16, 2);
    EXPECT_EQ(format, 0xEE00);
    EXPECT_EQ(GetHeaderFooterLocation(doc.window), 9);

    doc.SetCells(1, 1, {{std::string("cell")}});
    const std::string out = folder.Path("footer.pdf");
    HeadlessScriptModal(HeadlessModal().SetValue("output-uri", FileUri(out)).Return());
    PrintItemDo(FOUR_CHAR_CODE("prnt"));
    const test_support::PdfFacts facts = test_support::ReadPdf(out);
    ASSERT_EQ(facts.pages.size(), 1u);
    // The page number, then the sheet's name and the document's title, then the date (the three blanks
    // between them read as gaps of the text).
    const std::string& text = facts.pages[0].text;
    // The title keeps its length in the first byte and its characters after it, so the string is
    // built with an explicit length and does not rely on a closing zero.
    const std::string title(reinterpret_cast<const char*>(nb->title + 1), nb->title[0]);
    // The line break after the digit matters: the 1 in the sheet's own name is followed by a colon
    // and so cannot be taken for the page number.
    const size_t number = text.find("1\n"), names = text.find("Data 1:" + title);
    EXPECT_NE(number, std::string::npos) << text;
    EXPECT_NE(names, std::string::npos) << text;
    EXPECT_LT(number, names);
    EXPECT_NE(text.find('/', names), std::string::npos) << "the date after them: " << text;
    // At the bottom right: ink in the last 24 points of the page's right half, none in its left 250 points.
    cairo_surface_t* page = test_support::RenderPdfPage(out, 0);
    ASSERT_NE(page, nullptr);
    // True when some pixel of the last 24 rows between the two columns is not white. The stride
    // counts bytes, so it is added before the cast to 32-bit pixels, and the mask leaves out the
    // top byte, which holds no colour.
    auto inked = [&](int left, int right) {
        const int height = cairo_image_surface_get_height(page), stride = cairo_image_surface_get_stride(page);
        for (int y = height - 24; y < height; ++y)
            for (int x = left; x < right; ++x)
                if ((reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(page) + y * stride)[x] & 0xFFFFFF) !=
                    0xFFFFFF)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(306, 612));
    EXPECT_FALSE(inked(0, 250));
    cairo_surface_destroy(page);

    std::string composed = "date";
    // The byte 5 is the length of Sheet, so 5 + 1 characters with the colon come before the title.
    // The text already in the string moves behind the names, after three blanks.
    ConcatFileNDate(doc.window, &composed, reinterpret_cast<const unsigned char*>("\005Sheet"));
    EXPECT_EQ(composed, "Sheet:" + title + "   date") << "a name of n characters adds n + 1 before the title";
    // With true the number goes after the text, again separated by three blanks.
    ConcatPageNum(12, &composed, true);
    EXPECT_EQ(composed, "Sheet:" + title + "   date   12");
}

}   // namespace
