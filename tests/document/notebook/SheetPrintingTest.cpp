// SheetPrintingTest.cpp - printing a data sheet: whole columns across each page (a column wider than the page
// alone), rows down, pages across first and then down, the page range, labels on every page, the pages
// written as a PDF file, and a run that cannot begin shown as an error with the window left as it was.
#include "document/notebook/sheetwindow/SheetPrinting.h"

#include "document/notebook/PageSetup.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/ColumnWidths.h"
#include "drawing/core/DrawingSetup.h"
#include "framework/ClassMessages.h"
#include "shell/Printing.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/quartz/CGImage.h"
#include "toolbox/quartz/CGPDFDocument.h"
#include "toolbox/quickdraw/PortSurface.h"

#include <gtest/gtest.h>

#include <cairo.h>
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
    cairo_surface_t* paper = nullptr;
    CGrafPtr port = nullptr;
    int32_t keptOptions = 0;

    void SetUp() override
    {
        HeadlessResetModalScripts();
        keptOptions = printOptions;
        printOptions = 0;
        paper = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
        port = QDNewPortOnSurface(paper);
    }
    void TearDown() override
    {
        DisposePort(port);
        cairo_surface_destroy(paper);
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
    PrintRec Record(int16_t first = 1, int16_t last = 0x7FFF, const char* pdf = nullptr)
    {
        PrintRec r{};
        r.port = port;
        r.pageRect = Rect{0, 0, kPageHeight, kPageWidth};
        r.firstPage = first;
        r.lastPage = last;
        r.pdfPath = pdf;
        return r;
    }
    std::vector<int16_t> Breaks(int16_t right, int32_t options = 0)
    {
        const CellRect range{0, 0, 10, right};
        const Rect page{0, 0, kPageHeight, 250};
        int16_t breaks[kSheetEdges] = {};
        const int16_t across = SetHPageBreaks(doc.window, &range, &page, options, breaks, kSheetEdges);
        return std::vector<int16_t>(breaks, breaks + across + 1);
    }
    // Whether anything but white was drawn on the page last printed into the port.
    bool Inked()
    {
        cairo_surface_flush(paper);
        const unsigned char* data = cairo_image_surface_get_data(paper);
        const int stride = cairo_image_surface_get_stride(paper);
        for (int y = 0; y < kPageHeight; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < kPageWidth; ++x)
                if ((row[x] & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        }
        return false;
    }
    // Whether anything but white was drawn inside r on the page last printed.
    bool InkedIn(const Rect& r)
    {
        cairo_surface_flush(paper);
        const unsigned char* data = cairo_image_surface_get_data(paper);
        const int stride = cairo_image_surface_get_stride(paper);
        for (int y = r.top; y < r.bottom; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = r.left; x < r.right; ++x)
                if ((row[x] & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        }
        return false;
    }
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
        nb->options = show ? (nb->options | 0x4u) : (nb->options & ~0x4u);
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
        PrintRec record = Record(c.page, c.page);
        EXPECT_EQ(DataWindClass(kMsgPrint, doc.window, &record), 1) << c.page;
        EXPECT_EQ(record.pagesClosed, 1);
        EXPECT_EQ(Inked(), c.inked) << "page " << c.page;
    }
    EXPECT_EQ(IAmPrinting, 0);
    EXPECT_EQ(std::memcmp(&doc.State().activeRect, &active, sizeof active), 0);

    // Labels printed: every page shows its column and row labels, values or not.
    printOptions = 0x4;
    PrintRec labelled = Record(5, 5);
    EXPECT_TRUE(PrintProc(doc.window, &labelled));
    EXPECT_TRUE(Inked());
}

TEST_F(SheetPrinting, TheSheetsPagesAreWrittenAsAPdfAndARangePastThemPrintsOnlyThoseThereAre)
{
    Widths({100, 100, 100, 100, 100, 100});
    doc.SetCells(int16_t(RowsPerPage() + 2), 5, {{1.0}});
    test_support::ScratchFile pdf("sheet-print", ".pdf");
    PrintRec record = Record(1, 100, pdf.Path().c_str());
    EXPECT_TRUE(PrintProc(doc.window, &record));
    EXPECT_EQ(record.pagesClosed, 6);

    std::ifstream in(pdf.Path(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, bytes.data(), bytes.size(), nullptr);
    CGPDFDocumentRef document = CGPDFDocumentCreateWithProvider(provider);
    ASSERT_TRUE(document);
    EXPECT_EQ(CGPDFDocumentGetNumberOfPages(document), 6u);
    const CGRect box = CGPDFPageGetBoxRect(CGPDFDocumentGetPage(document, 1), kCGPDFMediaBox);
    EXPECT_EQ(box.size.width, kPageWidth);
    CGPDFDocumentRelease(document);
    CGDataProviderRelease(provider);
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
    PrintRec record = Record(1, 1);
    EXPECT_TRUE(PrintProc(doc.window, &record));
    EXPECT_FALSE(InkedIn(footer)) << "the first page is left without it";
    HeaderFooter(0x01 | 0x100 | 0x80000 | 0x40, true);
    record = Record(1, 1);
    EXPECT_TRUE(PrintProc(doc.window, &record));
    EXPECT_TRUE(InkedIn(footer));
    EXPECT_FALSE(InkedIn(betweenThem));
    // At the top right instead: the header above the sheet, nothing at the bottom.
    HeaderFooter(0x01 | 0x100 | 0x4000 | 0x40, true);
    record = Record(1, 1);
    EXPECT_TRUE(PrintProc(doc.window, &record));
    EXPECT_TRUE(InkedIn(Rect{0, kPageWidth - 40, 22, kPageWidth}));
    EXPECT_FALSE(InkedIn(footer));
}

TEST_F(SheetPrinting, ARunThatCannotBeginIsShownAsAnErrorAndLeavesTheWindowAsItWas)
{
    doc.SetCells(1, 1, {{1.0}});
    const Rect active = doc.State().activeRect;
    PrintRec record = Record(1, 10, "/nonexistent-folder/sheet.pdf");
    EXPECT_FALSE(PrintProc(doc.window, &record));
    EXPECT_EQ(record.pagesClosed, 0);
    ASSERT_EQ(HeadlessModalLog().size(), 1u);
    EXPECT_NE(HeadlessModalLog()[0].text.find("could not be printed"), std::string::npos);
    EXPECT_EQ(IAmPrinting, 0);
    EXPECT_EQ(std::memcmp(&doc.State().activeRect, &active, sizeof active), 0);

    // A session that fails part way stops at the next page and is reported.
    HeadlessResetModalScripts();
    PrintRec failing = Record();
    failing.sessionError = -27;
    EXPECT_FALSE(PrintProc(doc.window, &failing));
    EXPECT_EQ(failing.pagesClosed, 0);
}

}   // namespace
