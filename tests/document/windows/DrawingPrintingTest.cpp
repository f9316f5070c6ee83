// DrawingPrintingTest.cpp - printing drawing pages into a PDF file: every page with its footer at 1:1, the
// page range counted in drawing pages (a page never shown counts but is not printed, backgrounds and layouts
// do not count), print-only-current, the page in front, its zoom and the print marks as they were after the
// job, and a job that cannot end shown as an error while a cancelled one is not.
#include "document/windows/DrawingPrinting.h"

#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "framework/ClassMessages.h"
#include "framework/WindowScaling.h"
#include "tests/document/windows/ChartPageFixture.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PaperPrintRecord.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
constexpr int32_t kPt = 256;
constexpr int16_t kPaperWidth = 300, kPaperHeight = 400;   // points, no margins

struct DrawingPrinting : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    test_support::ScratchFolder folder{"drawing-print"};
    QVPrintInfo info;
    std::string pdf;
    int printed = 0;
    int32_t keptOptions = printOptions;
    std::vector<int16_t> pages;   // the drawing pages made, in notebook order

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        HeadlessResetModalScripts();
        printOptions = 0;
        (**prefs.prefs).pagesDown = (**prefs.prefs).pagesAcross = 1;
        PageSetupRec& setup = NotebookHeader(doc.Notebook())->pageSetup;
        setup.pageOptions |= 0x4;   // the default footer: number, names
        setup.pageHeight = kPaperHeight * kPt;   // the pages are the paper's size
        setup.pageWidth = kPaperWidth * kPt;
    }
    void TearDown() override
    {
        ReleasePrintInfo(&info);
        printOptions = keptOptions;
        HeadlessResetModalScripts();
        CloseResFile(resources);
    }
    DocWindow Window() const { return doc.window; }
    // A drawing page of the given kind holding one rectangle, shown; its id.
    int16_t AddPage(int16_t kind = kPageKindDrawing)
    {
        EXPECT_EQ(MakeNewDrawingWindow(doc.Notebook(), 0, kind), 1);
        const int16_t id = NotebookHeader(doc.Notebook())->lastDrawingMade.id;
        EXPECT_EQ(DisplaySheet(doc.window, id, -1), 1);
        test_support::chart_page::ChartPage::AddRect(doc.window, 40, 40, 120, 200);
        if (kind == kPageKindDrawing)
            pages.push_back(id);
        return id;
    }
    // A print record on a paper of kPaperWidth x kPaperHeight for pages first to last, into a new file (or
    // path).
    QVPrintInfo* Record(uint32_t first = 1, uint32_t last = kPMPrintAllPages, const std::string& path = "")
    {
        pdf = path.empty() ? folder.Path("print-" + std::to_string(++printed) + ".pdf") : path;
        test_support::OpenPaperRecord(&info, kPaperWidth, kPaperHeight, first, last, pdf);
        info.printFlag = 1;
        return &info;
    }
    // The page names in the printed file's footers, page by page ("?" for a page without one).
    std::vector<std::string> PrintedNames()
    {
        std::vector<std::string> names;
        for (const test_support::PdfPageFacts& page : test_support::ReadPdf(pdf).pages) {
            std::string found = "?";
            for (size_t n = 1; n <= pages.size() + 3; ++n)
                if (page.text.find("Page " + std::to_string(n)) != std::string::npos)
                    found = "Page " + std::to_string(n);
            names.push_back(found);
        }
        return names;
    }
    bool AnyMarked() const
    {
        for (int16_t i = 0; i < NotebookHeader(doc.Notebook())->drawingCount; ++i)
            if (NotebookDrawingAt(doc.Notebook(), i)->flags & kDrawRecMarkedForOutput)
                return true;
        return false;
    }
    SheetRef Front() const
    {
        SheetRef front{};
        GetFrontSheet(doc.window, &front);
        return front;
    }
};

TEST_F(DrawingPrinting, EveryPagePrintsAtFullSizeWithItsFooterAndTheWindowIsAsItWas)
{
    for (int i = 0; i < 3; ++i)
        AddPage();
    ASSERT_EQ(DisplaySheet(doc.window, pages[1], -1), 1);
    ScaleWindow(doc.window, 3 << 16 | 2);
    ASSERT_EQ(DrawWindClass(kMsgPrint, doc.window, Record(1, 99999)), 1) << "a last page past 32767 is all";
    const test_support::PdfFacts facts = test_support::ReadPdf(pdf);
    ASSERT_EQ(facts.pages.size(), 3u);
    for (const test_support::PdfPageFacts& page : facts.pages) {
        EXPECT_EQ(page.width, kPaperWidth);
        EXPECT_EQ(page.height, kPaperHeight);
    }
    EXPECT_EQ(PrintedNames(), (std::vector<std::string>{"Page 1", "Page 2", "Page 3"}));
    EXPECT_EQ(Front().id, pages[1]);
    EXPECT_EQ(Front().kind, kSheetDrawing);
    EXPECT_EQ((**GetWindowState(doc.window)).scale, 3 << 16 | 2) << "the zoom comes back";
    EXPECT_FALSE(AnyMarked());
    EXPECT_TRUE(HeadlessModalLog().empty());
}

TEST_F(DrawingPrinting, TheRangeCountsDrawingPagesAndPrintOnlyCurrentPrintsTheFrontPage)
{
    AddPage();                                                  // Page 1
    AddPage(kPageKindBackground);                               // not counted
    ASSERT_TRUE(MakeNewEmptyDrawingWindow(doc.Notebook(), 0, kPageKindDrawing));   // Page 2, never shown
    AddPage();                                                  // Page 3
    AddPage(kPageKindLayout);                                   // not counted
    AddPage();                                                  // Page 4
    ASSERT_EQ(DisplaySheet(doc.window, pages[0], -1), 1);
    struct Case {
        uint32_t first, last;
        int16_t mode;          // the record's printFlag
        bool keySet;           // the print-dialog extension's print-only-current key
        uint32_t options;      // printOptions
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {2, 3, 1, false, 0, {"Page 3"}},            // the page never shown counts, prints nothing
        {3, 3, 1, false, 0, {"Page 3"}},
        {4, 4, 1, false, 0, {"Page 4"}},
        {3, 4, 1, true, 0, {"Page 1"}},             // exactly the front page, whatever the range
        {3, 4, 1, false, 0x40, {"Page 1"}},
        {3, 4, 2, false, 0, {"Page 1"}},
    };
    for (const Case& c : cases) {
        printOptions = int32_t(c.options);
        QVPrintInfo* record = Record(c.first, c.last);
        record->printFlag = c.mode;
        if (c.keySet) {
            CFStringRef key = CFStringCreateWithUTF8(kPrintOnlyCurrentKey);
            PMPrintSettingsSetValue(record->printSettings, key, kCFBooleanTrue, false);
            CFRelease(key);
        }
        EXPECT_EQ(DrawWindClass(kMsgPrint, doc.window, record), 1) << c.first << "-" << c.last;
        EXPECT_EQ(PrintedNames(), c.names) << c.first << "-" << c.last << " mode " << c.mode;
        EXPECT_EQ(Front().id, pages[0]);
        EXPECT_FALSE(AnyMarked());
    }
}

TEST_F(DrawingPrinting, PagesTheCallerMarkedPrintAndTheMarksAreCleared)
{
    for (int i = 0; i < 3; ++i)
        AddPage();
    MarkPagesForPrinting(kSheetDrawing, pages[2], 0, 0);
    MarkPagesForPrinting(kSheetDrawing, 0, 0, 0);
    QVPrintInfo* record = Record(2, 2);
    record->printFlag = 0;
    ASSERT_EQ(DrawWindClass(kMsgPrint, doc.window, record), 1);
    EXPECT_EQ(PrintedNames(), (std::vector<std::string>{"Page 1", "Page 3"}));
    EXPECT_FALSE(AnyMarked());
}

TEST_F(DrawingPrinting, APagesBackgroundPrintsBehindIt)
{
    const int16_t background = AddPage(kPageKindBackground);
    test_support::chart_page::ChartPage::AddRect(doc.window, 300, 20, 340, 280);
    DrawRec backgroundRecord{};
    ASSERT_TRUE(IDtoDrawHandle(doc.Notebook(), background, &backgroundRecord));
    const int16_t page = AddPage();
    DrawRec pageRecord{};
    ASSERT_TRUE(IDtoDrawHandle(doc.Notebook(), page, &pageRecord));
    auto* other = reinterpret_cast<OtherInfoRec*>(*pageRecord.drawInfo);
    other->backgroundState = backgroundRecord.windowState;
    other->backgroundId = background;
    ASSERT_EQ(DrawWindClass(kMsgPrint, doc.window, Record()), 1);
    cairo_surface_t* image = test_support::RenderPdfPage(pdf, 0);
    ASSERT_TRUE(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    int inked = 0;
    for (int y = 290; y < 350; ++y)
        for (int x = 0; x < kPaperWidth; ++x)
            inked += (reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) != 0xFFFFFF;
    cairo_surface_destroy(image);
    EXPECT_GT(inked, 300) << "the background's band";
}

TEST_F(DrawingPrinting, AJobThatCannotEndIsShownACancelledOneIsNot)
{
    for (int i = 0; i < 2; ++i)
        AddPage();
    EXPECT_EQ(DrawWindClass(kMsgPrint, doc.window, Record(1, 9, folder.Path("missing/pages.pdf"))), 0);
    ASSERT_EQ(HeadlessModalLog().size(), 1u);
    EXPECT_NE(HeadlessModalLog()[0].text.find("could not be printed"), std::string::npos);
    EXPECT_FALSE(AnyMarked());
    EXPECT_EQ(IAmPrinting, 0);

    // The user's command-period: the job stops at its next sheet, nothing is written, nothing is said.
    HeadlessResetModalScripts();
    const uint32_t keys[] = {kVK_Command, kVK_ANSI_Period};
    HeadlessHoldKeys(keys, 2);
    HeadlessAdvanceClock(1);
    EXPECT_EQ(DrawWindClass(kMsgPrint, doc.window, Record()), 0);
    HeadlessHoldKeys(nullptr, 0);
    HeadlessAdvanceClock(1);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(HeadlessModalLog().empty());
    EXPECT_EQ(Front().id, pages[1]);
    EXPECT_FALSE(AnyMarked());
}

}  // namespace
