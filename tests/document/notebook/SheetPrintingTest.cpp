// SheetPrintingTest.cpp - printing a data sheet: whole columns across each page (a column wider than the page
// alone), rows down, pages across first and then down, the page range, labels on every page, the pages
// written as a PDF file, and a run that cannot begin shown as an error with the window left as it was.
#include "document/notebook/sheetwindow/SheetPrinting.h"

#include "document/notebook/PageSetup.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/ColumnWidths.h"
#include "drawing/core/DrawingSetup.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "shell/printing/Printing.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PaperPrintRecord.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/events/Events.h"
#include "toolbox/quartz/CGImage.h"
#include "toolbox/quartz/CGPDFDocument.h"
#include "toolbox/quickdraw/PortSurface.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

constexpr int16_t kPageWidth = 300, kPageHeight = 400;   // points: 1 pixel each
constexpr int32_t kPoint = 256;

struct SheetPrinting : ::testing::Test {
    DataDocumentFixture doc;
    test_support::ScratchFolder folder{"sheet-print"};
    int32_t keptOptions = 0;
    QVPrintInfo info;
    std::string pdf;
    int printed = 0;   // the number of prints made: each writes a file of its own

    void SetUp() override
    {
        HeadlessResetModalScripts();
        keptOptions = printOptions;
        printOptions = 0;
        HeaderFooter(0, false);   // a new document's footer is off for these pages
    }
    void TearDown() override
    {
        ReleasePrintInfo(&info);
        printOptions = keptOptions;
        HeadlessResetModalScripts();
    }
    // Columns 1.. (from 1) get these widths in points.
    void Widths(std::initializer_list<int32_t> points)
    {
        int16_t column = 1;
        for (int32_t w : points)
            ChangeColWidth(doc.window, column++, w * kPoint);
    }
    // A print record on a paper of kPageWidth x kPageHeight without margins, for pages first to last,
    // into a new file (path: that one instead).
    QVPrintInfo* Record(uint32_t first = 1, uint32_t last = kPMPrintAllPages, const std::string& path = "")
    {
        pdf = path.empty() ? folder.Path("print-" + std::to_string(++printed) + ".pdf") : path;
        test_support::OpenPaperRecord(&info, kPageWidth, kPageHeight, first, last, pdf);
        return &info;
    }
    std::vector<int16_t> Breaks(int16_t right, int32_t options = 0)
    {
        const CellRect range{0, 0, 10, right};
        const Rect page{0, 0, kPageHeight, 250};
        int16_t breaks[kSheetEdges] = {};
        const int16_t across = SetHPageBreaks(doc.window, &range, &page, options, breaks, kSheetEdges);
        return std::vector<int16_t>(breaks, breaks + across + 1);
    }
    size_t PagesWritten() { return test_support::ReadPdf(pdf).pages.size(); }
    // Whether anything but white was drawn inside r (the whole page by default) on the page index printed
    // last.
    bool InkedIn(const Rect& r, int index = 0)
    {
        cairo_surface_t* page = test_support::RenderPdfPage(pdf, index);
        if (!page)
            return false;
        const unsigned char* data = cairo_image_surface_get_data(page);
        const int stride = cairo_image_surface_get_stride(page);
        bool inked = false;
        for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, kPageHeight) && !inked; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, kPageWidth) && !inked; ++x)
                inked = (row[x] & 0xFFFFFF) != 0xFFFFFF;
        }
        cairo_surface_destroy(page);
        return inked;
    }
    bool Inked() { return InkedIn(Rect{0, 0, kPageHeight, kPageWidth}); }
    // The notebook's header-and-footer record: flags, a 12-point text in colour 1 (black); shown when show
    // is set.
    void HeaderFooter(uint32_t flags, bool show)
    {
        NoteBookRec* nb = NotebookHeader(doc.Notebook());
        if (!nb->printHeader)
            nb->printHeader = NewHandleClear(kPrintHeaderSize);
        std::memset(*nb->printHeader, 0, kPrintHeaderSize);
        std::memcpy(*nb->printHeader, &flags, 4);
        (*nb->printHeader)[264] = 12;
        (*nb->printHeader)[267] = 1;
        nb->pageSetup.pageOptions = uint16_t(show ? (nb->pageSetup.pageOptions | 0x4) : (nb->pageSetup.pageOptions & ~0x4));
    }
    int16_t RowsPerPage()
    {
        const CellRect range{0, 0, 0, 0};
        const Rect page{0, 0, kPageHeight, kPageWidth};
        int16_t rows = 0;
        SetVPageBreaks(doc.window, &range, &page, 0, &rows);
        return rows;
    }
};

TEST_F(SheetPrinting, ColumnsGoAcrossPagesWholeAndAColumnWiderThanThePageAlone)
{
    Widths({100, 100, 100, 100, 100, 100});
    EXPECT_EQ(Breaks(5), (std::vector<int16_t>{0, 2, 4, 6}));
    Widths({100, 100, 400, 100, 100, 100});
    EXPECT_EQ(Breaks(5), (std::vector<int16_t>{0, 2, 3, 5, 6})) << "column 2 alone";
    // The last column wider than the page: its own page, and no empty page after it.
    EXPECT_EQ(Breaks(2), (std::vector<int16_t>{0, 2, 3}));
    // Labels take their width off every page: 60 of the 250 points leave one column a page.
    Widths({100, 100, 100, 100, 100, 100});
    const int16_t labelWidth = doc.State().labelWidth;
    doc.State().labelWidth = 60;
    EXPECT_EQ(Breaks(5, 0x4), (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Breaks(5, 0), (std::vector<int16_t>{0, 2, 4, 6})) << "without labels they take nothing";
    doc.State().labelWidth = labelWidth;
}

TEST_F(SheetPrinting, RowsGoDownPagesAndAPageShorterThanARowStillHoldsOne)
{
    const int32_t rowPoints = doc.Sheet().rowHeight / kPoint;
    ASSERT_GT(rowPoints, 0);
    const CellRect range{0, 0, 99, 0};
    const Rect page{0, 0, int16_t(rowPoints * 10), kPageWidth};
    int16_t rows = 0;
    EXPECT_EQ(SetVPageBreaks(doc.window, &range, &page, 0, &rows), 10);
    EXPECT_EQ(rows, 10);
    const Rect sliver{0, 0, int16_t(rowPoints / 2), kPageWidth};
    EXPECT_EQ(SetVPageBreaks(doc.window, &range, &sliver, 0, &rows), 100);
    EXPECT_EQ(rows, 1);

    // Page (column 2, row 3) of 10 rows a page: its cells start at row 20 and the second break's column.
    Widths({100, 100, 100, 100});
    const int16_t breaks[] = {0, 2, 4};
    LargeRectRec large{};
    SetLUpdateRect(doc.window, &large, 0, 2, 3, breaks, 10, 25);
    EXPECT_EQ(PrintingOrigin.v, 20 * doc.Sheet().rowHeight);
    EXPECT_EQ(PrintingOrigin.h, 200 * kPoint);
    EXPECT_EQ(large.bottom, 25 * doc.Sheet().rowHeight + 1280) << "the last page ends at the last row";
    EXPECT_EQ(updateRect.right, 200);
    PrintingOrigin = LargePointRec{0, 0};
}

TEST_F(SheetPrinting, PagesRunAcrossFirstAndEachShowsItsOwnCells)
{
    Widths({100, 100, 100, 100, 100, 100});
    const int16_t rows = RowsPerPage();
    ASSERT_GT(rows, 2);
    // Three pages across, two down. Page 4 (row group 2, columns 0-1) and page 3 (row group 1, columns
    // 4-5) hold values; pages 5 and 6 (row group 2, columns 2-5) hold none. (The first row group's pages
    // also show the title row's label cells.)
    doc.SetCells(int16_t(rows + 2), 1, {{123.0}});
    doc.SetCells(1, 5, {{std::string("end")}});
    const Rect active = doc.State().activeRect;
    struct Case {
        int16_t page;
        bool inked;
    };
    for (const Case c : {Case{4, true}, Case{3, true}, Case{5, false}, Case{6, false}}) {
        EXPECT_EQ(DataWindClass(kMsgPrint, doc.window, Record(uint32_t(c.page), uint32_t(c.page))), 1) << c.page;
        EXPECT_EQ(PagesWritten(), 1u);
        EXPECT_EQ(Inked(), c.inked) << "page " << c.page;
    }
    EXPECT_EQ(IAmPrinting, 0);
    EXPECT_EQ(std::memcmp(&doc.State().activeRect, &active, sizeof active), 0);

    // Labels printed: every page shows its column and row labels, values or not.
    printOptions = 0x4;
    EXPECT_TRUE(PrintProc(doc.window, Record(5, 5)));
    EXPECT_TRUE(Inked());
}

TEST_F(SheetPrinting, TheSheetsPagesAreWrittenAsAPdfWithTheirTextAndARangePastThemPrintsOnlyThoseThereAre)
{
    Widths({100, 100, 100, 100, 100, 100});
    doc.SetCells(int16_t(RowsPerPage() + 2), 5, {{std::string("far corner")}});
    EXPECT_TRUE(PrintProc(doc.window, Record(1, 100)));
    const test_support::PdfFacts facts = test_support::ReadPdf(pdf);
    ASSERT_EQ(facts.pages.size(), 6u);
    EXPECT_EQ(facts.pages[0].width, kPageWidth);
    EXPECT_EQ(facts.pages[0].height, kPageHeight);
    EXPECT_NE(facts.pages[5].text.find("far corner"), std::string::npos) << "text stays text: " << facts.pages[5].text;
    EXPECT_EQ(facts.pages[0].text.find("far corner"), std::string::npos);
}

// The header or footer: its position from the record (none while the document shows none), the height it
// takes, and its text drawn at that place, on the first page only when the record says so.
TEST_F(SheetPrinting, AFooterIsDrawnWhereTheRecordPlacesItAndSkipsTheFirstPageUnlessAsked)
{
    constexpr int16_t kPositions[8] = {1, 2, 3, 4, 6, 7, 8, 9};
    for (int k = 0; k < 8; ++k) {
        HeaderFooter(0x1000u << k, true);
        EXPECT_EQ(GetHeaderFooterLocation(doc.window), kPositions[k]) << k;
        EXPECT_EQ(GetHeaderFooterHeight(doc.window), 17);
    }
    HeaderFooter(0x80000, false);
    EXPECT_FALSE(ShouldShowHeaderFooter(doc.window));
    EXPECT_EQ(GetHeaderFooterLocation(doc.window), -1);
    EXPECT_EQ(GetHeaderFooterHeight(doc.window), 0);
    HeaderFooter(0x01 | 0x100, true);   // shown, but placed nowhere
    EXPECT_EQ(GetHeaderFooterLocation(doc.window), -1);

    // Bottom right, the page number and the document's title: nothing on the first page, then the
    // footer in the page's last 17 points, right of the middle (the empty sheet's label cells lie at the
    // top left).
    const Rect footer{kPageHeight - 17, kPageWidth / 2, kPageHeight, kPageWidth};
    const Rect betweenThem{60, 0, kPageHeight - 17, kPageWidth};
    HeaderFooter(0x01 | 0x100 | 0x80000, true);
    EXPECT_TRUE(PrintProc(doc.window, Record(1, 1)));
    EXPECT_FALSE(InkedIn(footer)) << "the first page is left without it";
    HeaderFooter(0x01 | 0x100 | 0x80000 | 0x40, true);
    EXPECT_TRUE(PrintProc(doc.window, Record(1, 1)));
    EXPECT_TRUE(InkedIn(footer));
    EXPECT_FALSE(InkedIn(betweenThem));
    // At the top right instead: the header above the sheet, nothing at the bottom.
    HeaderFooter(0x01 | 0x100 | 0x4000 | 0x40, true);
    EXPECT_TRUE(PrintProc(doc.window, Record(1, 1)));
    EXPECT_TRUE(InkedIn(Rect{0, kPageWidth - 40, 22, kPageWidth}));
    EXPECT_FALSE(InkedIn(footer));
}

TEST_F(SheetPrinting, ARunThatCannotEndIsShownAsAnErrorACancelledOneIsNotAndBothLeaveTheWindowAsItWas)
{
    doc.SetCells(1, 1, {{1.0}});
    const Rect active = doc.State().activeRect;
    EXPECT_FALSE(PrintProc(doc.window, Record(1, 10, folder.Path("missing/sheet.pdf"))));
    ASSERT_EQ(HeadlessModalLog().size(), 1u);
    EXPECT_NE(HeadlessModalLog()[0].text.find("could not be printed"), std::string::npos);
    EXPECT_EQ(IAmPrinting, 0);
    EXPECT_EQ(std::memcmp(&doc.State().activeRect, &active, sizeof active), 0);

    // The user's command-period: the run stops at its next page, nothing is written, nothing is said.
    HeadlessResetModalScripts();
    const uint32_t keys[] = {kVK_Command, kVK_ANSI_Period};
    HeadlessHoldKeys(keys, 2);
    HeadlessAdvanceClock(1);   // the keyboard is looked at again once a quarter second has passed
    EXPECT_FALSE(PrintProc(doc.window, Record()));
    HeadlessHoldKeys(nullptr, 0);
    HeadlessAdvanceClock(1);
    EXPECT_FALSE(CommandPeriod()) << "the keys are up again for the tests after";
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(HeadlessModalLog().empty());
    EXPECT_EQ(std::memcmp(&doc.State().activeRect, &active, sizeof active), 0);
}

}   // namespace
