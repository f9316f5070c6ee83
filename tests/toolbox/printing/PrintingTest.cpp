// PrintingTest.cpp - the printing framework: objects by id, page geometry, print settings and their stored
// forms, documents drawn into a file or sent to the headless printer (cancelled ones leaving nothing), and the
// page-setup and print dialogs with their appended buttons and extension panels.
#include "toolbox/printing/Printing.h"

#include "tests/support/PdfFacts.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/display/headless/HeadlessPrint.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// Runs the printing calls against a headless display, so a test can script a dialog's answers
// beforehand and afterwards read back what was shown, printed or stored. The fixture gives each
// test a session, settings and a Letter page format of its own. ToFile points the session at a PDF
// path, and without it a document goes to the headless printer. PrintPages then runs the whole
// order of begin document, pages and end document, and returns the closing status. Tests compare
// that status with the files, jobs and settings left behind.
struct Printing : ::testing::Test {
    PMPrintSession session;
    PMPrintSettings settings;
    PMPageFormat format;
    void SetUp() override
    {
        // The headless input is reached through free functions and not through the fixture, so it
        // is reset here and again in TearDown.
        HeadlessResetInput();
        // A fatal failure in SetUp makes GoogleTest skip the test body, though TearDown still
        // runs, so no test works with a handle that was never made.
        ASSERT_EQ(PMCreateSession(&session), noErr);
        ASSERT_EQ(PMCreatePrintSettings(&settings), noErr);
        ASSERT_EQ(PMCreatePageFormat(&format), noErr);
        SetPaper("na_letter");
    }
    void TearDown() override
    {
        PMRelease(format);
        PMRelease(settings);
        PMRelease(session);
        HeadlessResetInput();
    }
    // Looks the id up in the current printer's paper list and gives the fixture's format that
    // paper. An id the list does not hold fails the test.
    void SetPaper(const char* id)
    {
        CFArrayRef papers = nullptr;
        PMPrinter printer;
        PMSessionGetCurrentPrinter(session, &printer);
        PMPrinterGetPaperList(printer, &papers);
        for (CFIndex i = 0; i < CFArrayGetCount(papers); ++i) {
            PMPaper paper = PMPaperFromArrayValue(CFArrayGetValueAtIndex(papers, i));
            CFStringRef name = nullptr;
            PMPaperGetID(paper, &name);
            if (CFStringToUTF8(name) == id) {
                PMPageFormat made;
                ASSERT_EQ(PMCreatePageFormatWithPMPaper(&made, paper), noErr);
                // The contents are copied over instead of the handle being replaced: format keeps
                // its id, and TearDown releases the same object SetUp created.
                PMCopyPageFormat(made, format);
                PMRelease(made);
                return;
            }
        }
        FAIL() << "no paper " << id;
    }
    // Prints pages, each showing its number, into the session's destination: the end's answer.
    OSStatus PrintPages(int pages)
    {
        // A document that cannot be begun is answered at once, with no page begun and no end call
        // made for it.
        if (OSStatus err = PMSessionBeginCGDocumentNoDialog(session, settings, format))
            return err;
        for (int i = 1; i <= pages; ++i) {
            // These are EXPECTs because GoogleTest's fatal assertions need a function returning
            // void, and this one returns a status.
            EXPECT_EQ(PMSessionBeginPageNoDialog(session, nullptr, nullptr), noErr);
            void* context = nullptr;
            EXPECT_EQ(PMSessionGetGraphicsContext(session, kPMGraphicsContextQuickDraw, &context), noErr);
            GrafPtr saved = nullptr;
            // QuickDraw draws into the current port, which is global. The page's port is made
            // current for the text alone, and the caller's is put back before the page ends.
            GetPort(&saved);
            SetPort(static_cast<CGrafPtr>(context));
            // The number counts the pages begun by this call, from 1, whatever page range the
            // settings hold. Tests read it back to tell which of the begun pages reached the file.
            const std::string text = "page " + std::to_string(i);
            MoveTo(10, 20);
            DrawText(text.data(), 0, int16_t(text.size()));
            SetPort(saved);
            PMSessionEndPageNoDialog(session);
        }
        return PMSessionEndDocumentNoDialog(session);
    }
    // Sends the session's later documents to path as PDF. The destination stays set, so one call
    // serves several PrintPages calls in a row.
    void ToFile(const std::string& path)
    {
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                               CFIndex(path.size()), false);
        ASSERT_EQ(PMSessionSetDestination(session, settings, kPMDestinationFile, CFSTR("application/pdf"), url), noErr);
        CFRelease(url);
    }
};

// Takes a snapshot of the folder's top level. A set makes two snapshots compare equal whatever
// order the directory is walked in, which the standard leaves open. Names alone are compared, so a
// change inside an existing file would not show.
std::set<std::string> TemporaryFolderNames()
{
    std::string folder;
    EXPECT_EQ(GetPrivateTemporaryFolder(&folder), noErr);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST_F(Printing, AnIdOfAReleasedObjectOrOfAnotherKindNamesNothing)
{
    PMPageFormat extra;
    ASSERT_EQ(PMCreatePageFormat(&extra), noErr);
    // The count goes from 1 to 2 here, then to 1 and to 0 with the two releases. From then on the
    // handle still holds its old id, which both a reader and a further release must refuse.
    EXPECT_EQ(PMRetain(extra), noErr);
    EXPECT_EQ(PMRelease(extra), noErr);
    EXPECT_EQ(PMRelease(extra), noErr);   // the last reference
    double scale = 0;
    EXPECT_EQ(PMGetScale(extra, &scale), kPMInvalidParameter);
    EXPECT_EQ(PMRelease(extra), kPMInvalidParameter);
    // Wraps the id of a live settings object in a page format handle. The id does name something,
    // so only a check of the object's kind can refuse it.
    EXPECT_EQ(PMGetScale(PMPageFormat::FromId(settings.Id()), &scale), kPMInvalidParameter) << "a settings id";
    // An object made right after a release is a likely taker of the freed slot. If it got the old
    // id too, the stale handle in extra would silently name it.
    PMPageFormat reused;
    ASSERT_EQ(PMCreatePageFormat(&reused), noErr);
    EXPECT_NE(reused.Id(), extra.Id()) << "a reused slot gets a new id";
    PMRelease(reused);
}

// Every PDF a document writes makes a printer of its own: releasing it releases its name, its paper list
// and, with the list, the papers.
TEST_F(Printing, AReleasedPrinterLetsGoOfItsNameAndPapers)
{
    PMPrinter printer;
    ASSERT_EQ(PMCreateGenericPrinter(&printer), noErr);
    CFArrayRef papers = nullptr;
    ASSERT_EQ(PMPrinterGetPaperList(printer, &papers), noErr);
    ASSERT_GT(CFArrayGetCount(papers), 0);
    // Kept as a bare handle with no retain, so that the last check can see whether the paper went
    // when its list did.
    const PMPaper paper = PMPaperFromArrayValue(CFArrayGetValueAtIndex(papers, 0));
    const CFStringRef name = PMPrinterGetName(printer);
    // The test's own references are taken before the release, so the counts can still be read
    // after it. A printer that kept its reference would leave each count at 2 instead of 1.
    CFRetain(papers);
    CFRetain(name);
    PMRelease(printer);
    EXPECT_EQ(CFGetRetainCount(papers), 1) << "the list is held by this test alone";
    EXPECT_EQ(CFGetRetainCount(name), 1) << "the name is held by this test alone";
    CFRelease(papers);
    CFRelease(name);
    EXPECT_EQ(PMRetain(paper), kPMInvalidParameter) << "the papers went with their list";
}

TEST_F(Printing, PageAndPaperRectanglesFollowOrientationScaleAndResolution)
{
    // PMRect runs top, left, bottom, right. Portrait at 100 and 72 dpi gives a page of 792 - 36 =
    // 756 by 612 - 36 = 576, and a paper starting at -18 because the origin is the page's corner.
    // Scale divides: at 50 the page is 756 / 0.5 = 1512 high and the margin 36. Resolution
    // multiplies: 144 dpi gives 756 * 144 / 72 = 1512 as well.
    struct Case {
        PMOrientation orientation;
        double scale, dpi;
        PMRect page, paper;
    };
    // US Letter, 612 x 792 with quarter-inch margins.
    const Case cases[] = {
        {kPMPortrait, 100, 72, {0, 0, 756, 576}, {-18, -18, 774, 594}},
        {kPMLandscape, 100, 72, {0, 0, 576, 756}, {-18, -18, 594, 774}},
        {kPMPortrait, 50, 72, {0, 0, 1512, 1152}, {-36, -36, 1548, 1188}},
        {kPMPortrait, 100, 144, {0, 0, 1512, 1152}, {-36, -36, 1548, 1188}},
    };
    for (const Case& c : cases) {
        // All three values are set for each case because the format carries over from one to the
        // next: the third must leave landscape again, and the fourth must leave the scale of 50.
        PMSetOrientation(format, c.orientation, false);
        PMSetScale(format, c.scale);
        const PMResolution res{c.dpi, c.dpi};
        PMSetResolution(format, &res);
        PMRect page, paper;
        PMGetAdjustedPageRect(format, &page);
        PMGetAdjustedPaperRect(format, &paper);
        EXPECT_DOUBLE_EQ(page.bottom, c.page.bottom) << c.orientation << " " << c.scale << " " << c.dpi;
        EXPECT_DOUBLE_EQ(page.right, c.page.right);
        EXPECT_DOUBLE_EQ(paper.top, c.paper.top);
        EXPECT_DOUBLE_EQ(paper.bottom, c.paper.bottom);
        EXPECT_DOUBLE_EQ(paper.right, c.paper.right);
    }
    // The adjusted rectangles grow by 100 / scale, so a scale of 0 has no rectangle to give.
    EXPECT_EQ(PMSetScale(format, 0), kPMValueOutOfRange);
}

TEST_F(Printing, PageRangesAndValuesKeepTheirKinds)
{
    uint32_t first = 0, last = 0;
    // Fresh settings run from page 1 to an open end, which is a constant of its own and not a page
    // count.
    PMGetFirstPage(settings, &first);
    PMGetLastPage(settings, &last);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(last, kPMPrintAllPages);
    PMSetFirstPage(settings, 3, false);
    PMSetLastPage(settings, 7, false);
    CFTypeRef ranges = nullptr;
    // First and last are kept together as one string: 3 and 7 are each lowered by one and joined,
    // giving 2-6.
    ASSERT_EQ(PMPrintSettingsGetValue(settings, CFSTR("page-ranges"), &ranges), noErr);
    EXPECT_EQ(CFStringToUTF8(static_cast<CFStringRef>(ranges)), "2-6") << "pages from 0, as the desktop keeps them";
    // The open end has to come back as the same constant, not as a page number that went through
    // the shift by one.
    PMSetLastPage(settings, kPMPrintAllPages, false);
    PMGetLastPage(settings, &last);
    EXPECT_EQ(last, kPMPrintAllPages);

    PMPrintSettingsSetValue(settings, CFSTR("com.example.flag"), kCFBooleanTrue, false);
    CFDataRef data = nullptr;
    ASSERT_EQ(PMPrintSettingsCreateDataRepresentation(settings, &data), noErr);
    PMPrintSettings back;
    ASSERT_EQ(PMPrintSettingsCreateWithDataRepresentation(data, &back), noErr);
    CFRelease(data);
    CFTypeRef flag = nullptr;
    ASSERT_EQ(PMPrintSettingsGetValue(back, CFSTR("com.example.flag"), &flag), noErr);
    // The kind is checked as well as the truth: a stored form that wrote the flag as text would
    // bring back a string, which is no CFBoolean.
    EXPECT_EQ(CFGetTypeID(flag), CFBooleanGetTypeID());
    EXPECT_TRUE(CFBooleanGetValue(static_cast<CFBooleanRef>(flag)));
    // Still 3, so opening the end again left the first page alone, and the range went through the
    // stored form too.
    PMGetFirstPage(back, &first);
    EXPECT_EQ(first, 3u);
    PMRelease(back);
}

// The caller owns the result and releases it. CFDataCreate copies the bytes, so a temporary string
// may be passed.
CFDataRef DataOf(const std::string& text)
{
    return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()), CFIndex(text.size()));
}

// Builds the stored form of a custom paper 400 high. The four varying values are passed as text,
// so a case can put in a number no real format would hold.
std::string PageFormatPlist(const std::string& width, const std::string& marginLeft, const std::string& scale,
                            const std::string& orientation)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>paper-name</key><string>custom</string><key>paper-display-name</key><string>Custom</string>"
           "<key>paper-width</key><real>" + width + "</real><key>paper-height</key><real>400</real>"
           "<key>margin-top</key><real>10</real><key>margin-left</key><real>" + marginLeft + "</real>"
           "<key>margin-bottom</key><real>10</real><key>margin-right</key><real>10</real>"
           "<key>orientation</key><integer>" + orientation + "</integer><key>scale</key><real>" + scale + "</real>"
           "<key>resolution-h</key><real>72</real><key>resolution-v</key><real>72</real></dict></plist>";
}

TEST_F(Printing, StoredFormsAreReadBackOrRefused)
{
    CFDataRef data = nullptr;
    // Landscape and 80 differ from the format's starting values, so a reader falling back on those
    // would be noticed: the right edge is 774 / 0.8 = 967.5, against 594 for portrait at 100.
    PMSetOrientation(format, kPMLandscape, false);
    PMSetScale(format, 80);
    ASSERT_EQ(PMPageFormatCreateDataRepresentation(format, &data), noErr);
    PMPageFormat back;
    ASSERT_EQ(PMPageFormatCreateWithDataRepresentation(data, &back), noErr);
    CFRelease(data);
    PMRect a, b;
    PMGetAdjustedPaperRect(format, &a);
    PMGetAdjustedPaperRect(back, &b);
    EXPECT_DOUBLE_EQ(a.right, b.right);
    EXPECT_DOUBLE_EQ(a.bottom, b.bottom);
    PMRelease(back);

    struct Case {
        std::string text;
        bool pageFormat;
        const char* why;
    };
    // Each refused paper departs from the accepted one in a single value. A left margin of 295
    // with the fixed right margin of 10 makes 305, more than the width of 300.
    const Case cases[] = {
        {PageFormatPlist("300", "10", "100", "1"), true, "a custom paper is kept"},
        {PageFormatPlist("0", "10", "100", "1"), false, "a paper of no width"},
        {PageFormatPlist("-300", "10", "100", "1"), false, "a negative width"},
        {PageFormatPlist("300", "295", "100", "1"), false, "margins past the paper"},
        {PageFormatPlist("300", "10", "0", "1"), false, "a scale of 0"},
        {PageFormatPlist("300", "10", "100", "5"), false, "no such orientation"},
        {"not a property list", false, "not a property list"},
        {"<plist version=\"1.0\"><array/></plist>", false, "not a dictionary"},
    };
    for (const Case& c : cases) {
        CFDataRef bytes = DataOf(c.text);
        // Declared inside the loop, so each case starts with an empty handle. A refusal must leave
        // it empty, and the release below depends on that.
        PMPageFormat read;
        const OSStatus err = PMPageFormatCreateWithDataRepresentation(bytes, &read);
        EXPECT_EQ(err == noErr, c.pageFormat) << c.why;
        EXPECT_EQ(bool(read), c.pageFormat) << c.why;
        if (read)
            PMRelease(read);
        CFRelease(bytes);
    }
    // A well-formed property list with a dictionary outside, as settings should have, but another
    // dictionary as a value. It is refused for what it holds and not for its syntax.
    CFDataRef nested = DataOf("<plist version=\"1.0\"><dict><key>a</key><dict/></dict></plist>");
    PMPrintSettings read;
    EXPECT_EQ(PMPrintSettingsCreateWithDataRepresentation(nested, &read), kPMInvalidPrintSettings);
    CFRelease(nested);
    // 70000 blanks hold no property list at all, and are refused with the same code as the nested
    // one.
    CFDataRef huge = DataOf(std::string(70000, ' '));
    EXPECT_EQ(PMPrintSettingsCreateWithDataRepresentation(huge, &read), kPMInvalidPrintSettings);
    CFRelease(huge);
}

TEST_F(Printing, ADocumentGoesIntoItsFileWithItsPagesSizesAndText)
{
    // Every process of the user shares the private temporary folder, and other test processes make files
    // in it meanwhile: the comparison looks at a folder of this test's own.
    test_support::ScratchFolder temporary("printing-temporary");
    // TMPDIR is changed before the first snapshot and before anything is printed, so both
    // snapshots and the document look at the same folder. Destruction runs in reverse order, so
    // this ends before the folder it points to.
    test_support::ScopedEnv place("TMPDIR", temporary.Path());
    const std::set<std::string> before = TemporaryFolderNames();
    test_support::ScratchFolder folder("printing");
    const std::string path = folder.Path("out.pdf");
    ToFile(path);
    PMPrintSettingsSetJobName(settings, CFSTR("Report - Data"));
    // Turns the 612 x 792 paper on its side, which is why the file's pages are expected to be 792
    // wide and 612 high.
    PMSetOrientation(format, kPMLandscape, false);
    ASSERT_EQ(PrintPages(3), noErr);
    const test_support::PdfFacts facts = test_support::ReadPdf(path);
    ASSERT_TRUE(facts.opened) << facts.error;
    // Fatal, because the checks below index the pages.
    ASSERT_EQ(facts.pages.size(), 3u);
    EXPECT_DOUBLE_EQ(facts.pages[0].width, 792);
    EXPECT_DOUBLE_EQ(facts.pages[0].height, 612);
    EXPECT_NE(facts.pages[2].text.find("page 3"), std::string::npos);
    EXPECT_EQ(facts.title, "Report - Data");
    EXPECT_EQ(TemporaryFolderNames(), before) << "the document's own file never had a name";

    // Pages 2 and 4 of "1-2,4" (the caller begins pages 1 to 4): page 3 is drawn into nothing.
    PMPrintSettingsSetValue(settings, CFSTR("print-pages"), CFSTR("ranges"), false);
    PMPrintSettingsSetValue(settings, CFSTR("page-ranges"), CFSTR("1,3"), false);
    uint32_t first = 0;
    PMGetFirstPage(settings, &first);
    EXPECT_EQ(first, 2u);
    // The stored "1,3" counts from 0 and means pages 2 and 4, so the first page to print is 2 and
    // the first begin stands for it. The three begins are then pages 2, 3 and 4. The middle one is
    // outside the ranges and dropped, which leaves the texts "page 1" and "page 3". The
    // destination is unchanged, so this document replaces the three pages written before.
    ASSERT_EQ(PrintPages(3), noErr);
    const test_support::PdfFacts some = test_support::ReadPdf(path);
    ASSERT_EQ(some.pages.size(), 2u);
    EXPECT_NE(some.pages[0].text.find("page 1"), std::string::npos) << "the first page begun is page 2";
    EXPECT_NE(some.pages[1].text.find("page 3"), std::string::npos) << "the third is page 4";
}

TEST_F(Printing, ACancelledFailedOrEmptyDocumentLeavesTheFileAsItWas)
{
    test_support::ScratchFolder folder("printing");
    const std::string path = folder.Path("kept.pdf");
    // The stream is a temporary, destroyed at the end of the statement, so the text is written and
    // the file closed before any printing starts.
    std::ofstream(path) << "the user's own";
    // A private temporary folder of this test's own, as above.
    test_support::ScratchFolder temporary("printing-temporary");
    test_support::ScopedEnv place("TMPDIR", temporary.Path());
    const std::set<std::string> before = TemporaryFolderNames();
    ToFile(path);

    ASSERT_EQ(PMSessionBeginCGDocumentNoDialog(session, settings, format), noErr);
    ASSERT_EQ(PMSessionBeginPageNoDialog(session, nullptr, nullptr), noErr);
    // The error is set while a page is open and then sticks: ending that page, beginning another
    // and ending the document each answer it. The calls are still made in their usual order to
    // close the document.
    PMSessionSetError(session, kPMCancel);
    EXPECT_EQ(PMSessionEndPageNoDialog(session), kPMCancel);
    EXPECT_EQ(PMSessionBeginPageNoDialog(session, nullptr, nullptr), kPMCancel);
    EXPECT_EQ(PMSessionEndDocumentNoDialog(session), kPMCancel);
    // Cleared by hand, so that the next answer can come only from the empty document and not from
    // the cancel before it.
    PMSessionSetError(session, noErr);
    EXPECT_EQ(PrintPages(0), kPMNoPages);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's own");
    // kept.pdf is the one entry expected. A partly written output left beside it would make the
    // count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "nothing beside it";
    EXPECT_EQ(TemporaryFolderNames(), before);

    // The folder named here is never created, so the document cannot be put in place and the error
    // says the directory was not found.
    ToFile(folder.Path("missing/out.pdf"));
    EXPECT_EQ(PrintPages(1), dirNFErr);
    EXPECT_EQ(PMSessionBeginPageNoDialog(session, nullptr, nullptr), kPMOutOfScope) << "no document is open";
}

TEST_F(Printing, APrinterJobIsSentWholeWithItsNameOrItsErrorComesBack)
{
    PMPrintSettingsSetJobName(settings, CFSTR("Sheet"));
    PMPrintSettingsSetValue(settings, CFSTR("printer"), CFSTR("Office"), false);
    // ToFile was not called, so this relies on a new session's destination being the printer.
    ASSERT_EQ(PrintPages(2), noErr);
    std::vector<HeadlessPrintJob> jobs = HeadlessPrintJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Sheet");
    EXPECT_EQ(*DisplayPrintSetting(jobs[0].settings, "printer"), "Office");
    // The job carries the finished document as bytes, and a PDF begins with these five characters.
    EXPECT_EQ(std::string(jobs[0].pdf.begin(), jobs[0].pdf.begin() + 5), "%PDF-");
    // The number serves as a marker: it has to come back unchanged through PrintPages. The list
    // then still holds one job, since the failed one is not added.
    HeadlessFailNextPrintJob(-30880);
    EXPECT_EQ(PrintPages(1), -30880);
    EXPECT_EQ(HeadlessPrintJobs().size(), 1u);
}

TEST_F(Printing, ThePageSetupDialogTakesTheChoiceAndItsButtonsRunTheirProcedure)
{
    // The answers are scripted before the call, because the dialog is modal and returns once it
    // has been answered.
    HeadlessScriptModal(HeadlessModal().SetValue("paper", "iso_a4").SetValue("orientation", "landscape")
                            .SetValue("scale", "50").Return());
    Boolean accepted = false;
    ASSERT_EQ(PMSessionPageSetupDialog(session, format, &accepted), noErr);
    EXPECT_TRUE(accepted);
    PMRect paper;
    // Unadjusted, so the scale of 50 just set does not enter. The long side of A4 is 297 mm, and
    // 297 / 25.4 * 72 = 841.89 points. The adjusted width would be twice that.
    PMGetUnadjustedPaperRect(format, &paper);
    EXPECT_NEAR(paper.right - paper.left, 841.89, 0.01);
    double scale = 0;
    PMGetScale(format, &scale);
    EXPECT_EQ(scale, 50);

    // A button appended by the init procedure: its click runs the item procedure, and the dialog comes up
    // again until it is confirmed; Cancel then changes nothing.
    static int16_t clicked = 0, appended = 0;
    // Both are static so that lambdas capturing nothing can reach them. A static is initialised
    // once, so they are set to 0 here for a repeated run in the same process.
    clicked = appended = 0;
    // Two scripts for one call: the first changes the orientation and clicks the button, the
    // second confirms the dialog when it comes up again.
    HeadlessScriptModal(HeadlessModal().SetValue("orientation", "portrait").ClickItem(1));
    HeadlessScriptModal(HeadlessModal().Return());
    ASSERT_EQ(PMSessionPageSetupDialogMain(session, settings, format, &accepted,
                                           [](PMPrintSettings, PMDialog dialog) {
                                               appended = PMDialogAppendButtons(dialog, {"Handouts..."});
                                               // The new button is numbered directly after the
                                               // dialog's own items. The count is taken after the
                                               // append and still leaves the button out, hence the
                                               // + 1.
                                               EXPECT_EQ(appended, PMDialogCountItems(dialog) + 1);
                                               PMDialogSetItemProc(dialog, [](PMDialog, int16_t item) { clicked = item; });
                                           }),
              noErr);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(clicked, appended);
    EXPECT_EQ(HeadlessLastPageSetupDialog().buttons, std::vector<std::string>{"Handouts..."});
    PMOrientation orientation{};
    PMGetOrientation(format, &orientation);
    EXPECT_EQ(orientation, kPMPortrait) << "kept from before the button";
    // The script changes the orientation before cancelling, so a dialog that wrote its values back
    // regardless would leave landscape here.
    HeadlessScriptModal(HeadlessModal().SetValue("orientation", "landscape").Cancel());
    ASSERT_EQ(PMSessionPageSetupDialog(session, format, &accepted), noErr);
    EXPECT_FALSE(accepted);
    PMGetOrientation(format, &orientation);
    EXPECT_EQ(orientation, kPMPortrait);
}

TEST_F(Printing, AnExtensionShowsItsPanelAndKeepsItsBooleans)
{
    PMPrintDialogExtensionRec extension;
    extension.tabLabel = "Options";
    // Answers false to stay out of a print job, or true to have its panel shown with the boxes it
    // pushed. It may change the settings first, and the dialog then shows the changed job name.
    extension.Prepare = [](void*, PMPrintSettings s, std::vector<PMPrintCheckBox>* boxes) {
        CFStringRef name = nullptr;
        PMPrintSettingsGetJobName(s, &name);
        // rfind with position 0 looks at the start alone, so this asks whether the name begins
        // with the prefix.
        if (CFStringToUTF8(name).rfind("ours::", 0) != 0)
            return false;
        // The prefix is 6 characters long: "ours::Page 1" becomes "Page 1".
        CFStringRef stripped = CFStringCreateWithUTF8(CFStringToUTF8(name).substr(6));
        PMPrintSettingsSetJobName(s, stripped);
        CFRelease(stripped);
        // The key given here is also the name the script uses to tick the box, and the one Finish
        // stores the answer under.
        boxes->push_back({"com.example.current", "Current page only", false});
        return true;
    };
    // Gets the boxes as the user left them. After a cancel it writes nothing. boxes[0] exists
    // because Prepare pushed one box before answering true.
    extension.Finish = [](void*, PMPrintSettings s, const std::vector<PMPrintCheckBox>& boxes, Boolean accepted) {
        if (accepted)
            PMPrintSettingsSetValue(s, CFSTR("com.example.current"), boxes[0].value ? kCFBooleanTrue : kCFBooleanFalse,
                                    false);
    };
    const uint32_t id = PMAddPrintDialogExtension(extension);
    PMPrintSettingsSetJobName(settings, CFSTR("ours::Page 1"));
    // Neither the extension nor the script touches this key. It checks that a value foreign to the
    // dialog passes through and keeps its kind.
    PMPrintSettingsSetValue(settings, CFSTR("com.example.kept"), kCFBooleanTrue, false);
    HeadlessScriptModal(HeadlessModal().SetValue("com.example.current", "true").SetValue("n-copies", "2").Return());
    Boolean accepted = false;
    ASSERT_EQ(PMSessionPrintDialog(session, settings, format, &accepted), noErr);
    // The extension was added without naming a session, so it would outlast this dialog. It is
    // taken out before the second dialog, which must show no panel.
    PMRemovePrintDialogExtension(id);
    EXPECT_TRUE(accepted);
    const DisplayPrintDialogRec shown = HeadlessLastPrintDialog();
    EXPECT_EQ(shown.jobName, "Page 1");
    ASSERT_EQ(shown.tabs.size(), 1u);
    EXPECT_EQ(shown.tabs[0].label, "Options");
    CFTypeRef value = nullptr;
    ASSERT_EQ(PMPrintSettingsGetValue(settings, CFSTR("com.example.current"), &value), noErr);
    // There is a single true object in CoreFoundation, so comparing the references checks kind and
    // value at once.
    EXPECT_EQ(value, CFTypeRef(kCFBooleanTrue));
    ASSERT_EQ(PMPrintSettingsGetValue(settings, CFSTR("com.example.kept"), &value), noErr);
    EXPECT_EQ(value, CFTypeRef(kCFBooleanTrue)) << "a boolean through the dialog stays one";
    uint32_t copies = 0;
    PMGetCopies(settings, &copies);
    EXPECT_EQ(copies, 2u);

    // No extension, a job of another prefix, cancelled: no panel, nothing taken.
    PMPrintSettingsSetJobName(settings, CFSTR("ours::again"));
    // The job name still begins with the prefix Prepare accepts, so the missing panel shows that
    // the removal took effect. The copies must stay at the 2 accepted earlier.
    HeadlessScriptModal(HeadlessModal().SetValue("n-copies", "5").Cancel());
    ASSERT_EQ(PMSessionPrintDialog(session, settings, format, &accepted), noErr);
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(HeadlessLastPrintDialog().tabs.empty());
    PMGetCopies(settings, &copies);
    EXPECT_EQ(copies, 2u);
}

}   // namespace
