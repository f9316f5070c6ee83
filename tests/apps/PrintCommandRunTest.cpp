// PrintCommandRunTest.cpp - corvantine --headless --open DOC --print OUT.pdf as a user runs it: the data
// sheet's pages with their text on the document's paper, the paper and orientation kept through a save and
// an open, a page range, drawing pages with their footers and backgrounds, the outline's items with their
// symbols, views that cannot print yet, and bad arguments, each answered with one line and a status, the
// files named left as they were.
#include "tests/apps/RunProgram.h"
#include "tests/document/windows/ChartPageFixture.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/ScratchFiles.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DrawingPages.h"
#include "drawing/core/ElementTable.h"
#include "shell/DocumentCommand.h"
#include "shell/printing/Printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using test_support::ReadPdf;
using test_support::RunCorvantine;
using test_support::RunResult;
using test_support::ScratchFolder;

// Counts newline characters, so a message is one line only when it ends with its newline; the same
// words without it count as 0.
int LineCount(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// Each test builds its document in this process, saves it into the scratch folder, and has a
// separate run of the program open and print it. What the PDF shows has therefore passed through
// the saved file, and nothing in the test's memory can stand in for something the file failed to
// keep.
class PrintCommandRun : public ::testing::Test {
protected:
    ScratchFolder folder{"print-command-run"};
    // A document of one data sheet: a row of labels and rows numbered 1 to rows, saved at path; its page
    // set-up changed by adjust first.
    std::string Document(int rows, const std::function<void(Handle notebook)>& adjust = {})
    {
        // Must stay alive until the save below, which is given only a path and takes whichever
        // document is in front.
        test_support::DataDocumentFixture doc;
        doc.SetCells(1, 1, {{std::string("Month"), std::string("Sales")}});
        // Sheet row 1 holds the labels, so numbered row r stands in sheet row r + 1: with rows =
        // 120 the last is "row 120" with 1200, in sheet row 121.
        for (int r = 1; r <= rows; ++r)
            doc.SetCells(int16_t(r + 1), 1, {{std::string("row " + std::to_string(r)), double(r * 10)}});
        if (adjust)
            adjust(doc.Notebook());
        // The name comes from the row count alone, so a second call with the same count in one
        // test writes to the same path. A test that does so has to be done with the first document
        // before it makes the second.
        const std::string path = folder.Path("sheet-" + std::to_string(rows) + ".qv7");
        // An empty string means the save succeeded. EXPECT is used because ASSERT returns without
        // a value, which a function returning a string does not allow.
        EXPECT_EQ(SaveFrontDocumentTo(path), "");
        return path;
    }
};

TEST_F(PrintCommandRun, TheSheetPrintsItsCellsOnTheDocumentsPaperAndAPageRange)
{
    // Enough rows to spill over several pages, which the page range below needs.
    const std::string doc = Document(120);
    const std::string out = folder.Path("sheet.pdf");
    RunResult r = RunCorvantine({"--headless", "--open", doc, "--print", out, "--view", "sheet"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const test_support::PdfFacts all = ReadPdf(out);
    ASSERT_TRUE(all.opened) << all.error;
    // Asserted rather than expected, since the checks below index pages 0 and 1 and take the last
    // page.
    ASSERT_GE(all.pages.size(), 3u) << "120 rows take pages";
    // US Letter in points: 8.5 x 72 = 612 and 11 x 72 = 792.
    EXPECT_EQ(all.pages[0].width, 612);
    EXPECT_EQ(all.pages[0].height, 792);
    EXPECT_NE(all.pages[0].text.find("Month"), std::string::npos) << all.pages[0].text;
    EXPECT_NE(all.pages.back().text.find("row 120"), std::string::npos);
    EXPECT_NE(all.title.find("Data"), std::string::npos) << "the job's name is the window's: " << all.title;

    const std::string some = folder.Path("some.pdf");
    // Both ends of the range count and pages are numbered from 1, so 2-3 is two pages, at indexes
    // 1 and 2 of the whole run.
    r = RunCorvantine({"--headless", "--open", doc, "--print", some, "--view", "sheet", "--pages", "2-3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const test_support::PdfFacts two = ReadPdf(some);
    ASSERT_EQ(two.pages.size(), 2u);
    // The same cells as pages 2 and 3 of the whole (the footers count the pages of each run).
    for (const char* row : {"row 47", "row 94"})
        EXPECT_NE(two.pages[0].text.find(row), std::string::npos) << row;
    EXPECT_NE(two.pages[1].text.find("row 120"), std::string::npos);
    // Ties the two runs together: row 47 is on the whole's second page and on the first page of
    // the range.
    EXPECT_NE(all.pages[1].text.find("row 47"), std::string::npos);

    // Pages past the last: nothing is written, and a file that was there stays.
    std::ofstream(some) << "kept";
    // An open range starting past the last page is well formed, so it ends with status 1, not the
    // 2 of a malformed range. The stream above is a temporary closed at the end of its statement,
    // so its bytes are in the file before the program starts.
    r = RunCorvantine({"--headless", "--open", doc, "--print", some, "--view", "sheet", "--pages", "90-"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_EQ(test_support::ReadAll(some), "kept");
}

TEST_F(PrintCommandRun, ThePaperAndOrientationKeptWithTheDocumentAreUsedAndANonsenseOneIsTold)
{
    const std::string a4 = Document(3, [](Handle notebook) {
        // The notebook's own page format, changed in place, so the notebook goes on holding the
        // same object.
        PMPageFormat format = NotebookHeader(notebook)->dataPageFormat;
        PMPrinter printer;
        PMCreateGenericPrinter(&printer);
        CFArrayRef papers = nullptr;
        PMPrinterGetPaperList(printer, &papers);
        for (CFIndex i = 0; i < CFArrayGetCount(papers); ++i) {
            const PMPaper paper = PMPaperFromArrayValue(CFArrayGetValueAtIndex(papers, i));
            CFStringRef id = nullptr;
            PMPaperGetID(paper, &id);
            // If no paper has this id, the format keeps the paper it had and the size checks below
            // fail.
            if (CFStringToUTF8(id) == "iso_a4") {
                PMPageFormat made;
                PMCreatePageFormatWithPMPaper(&made, paper);
                // Copies the contents into the notebook's format; the one made here is then
                // released, as nothing else holds it.
                PMCopyPageFormat(made, format);
                PMRelease(made);
            }
        }
        // Released only after the loop, because the papers looked at come from this printer's
        // list.
        PMRelease(printer);
        // Has to follow the copy above, which overwrites the whole format and would put the
        // orientation back to that of the new paper.
        PMSetOrientation(format, kPMLandscape, false);
    });
    const std::string out = folder.Path("a4.pdf");
    RunResult r = RunCorvantine({"--headless", "--open", a4, "--print", out, "--view", "sheet"});
    ASSERT_EQ(r.status, 0) << r.err;
    test_support::PdfFacts facts = ReadPdf(out);
    ASSERT_EQ(facts.pages.size(), 1u);
    // A4 is 210 by 297 mm: 297 / 25.4 x 72 = 841.89 and 210 / 25.4 x 72 = 595.28. Landscape makes
    // the long side the width.
    EXPECT_NEAR(facts.pages[0].width, 841.89, 0.01) << "A4, landscape, as the document keeps it";
    EXPECT_NEAR(facts.pages[0].height, 595.28, 0.01);

    // A document whose only paper is a nonsense record (no page format stored): the default paper, and a
    // line says why.
    const std::string broken = Document(3, [](Handle notebook) {
        NoteBookRec* nb = NotebookHeader(notebook);
        // Released before the pointer is cleared, so the save finds neither a stale format nor a
        // usable one and only the record below is left.
        PMRelease(nb->dataPageFormat);
        nb->dataPageFormat = nullptr;
        const PaperRecordRec nonsense = {792, -612, 18, 18, 594, 774, {0, 0}, 0, 0};
        std::memcpy(nb->winDataPageFormat, &nonsense, sizeof nonsense);
    });
    r = RunCorvantine({"--headless", "--open", broken, "--print", out, "--view", "sheet"});
    // A paper that cannot be used is reported but is no failure: the pages still print and the
    // status stays 0.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("default paper"), std::string::npos) << r.err;
    // The same output path as the A4 run. Had this run left the file alone, the width would still
    // be 841.89.
    facts = ReadPdf(out);
    ASSERT_EQ(facts.pages.size(), 1u);
    EXPECT_EQ(facts.pages[0].width, 612);
    EXPECT_EQ(facts.pages[0].height, 792);
}

TEST_F(PrintCommandRun, EveryDrawingPagePrintsOnThePaperWithItsFooter)
{
    using test_support::chart_page::ChartPage;
    const std::string doc = folder.Path("pages.qv7");
    {
        test_support::DataDocumentFixture pages;
        // Or-ed in, so the notebook's other page options keep their values.
        NotebookHeader(pages.Notebook())->pageSetup.pageOptions |= 0x4;   // the footer: number and names
        for (int i = 0; i < 3; ++i) {
            ChartPage::NewPage(pages.window, pages.Notebook());
            // The numbers are top, left, bottom, right. The tops are 40, 60 and 80, all above the
            // bottom at 120, so each page has a rectangle of its own height.
            ChartPage::AddRect(pages.window, 40 + 20 * i, 40, 120, 200);
        }
        ASSERT_EQ(SaveFrontDocumentTo(doc), "");
    }
    const std::string out = folder.Path("pages.pdf");
    const RunResult r = RunCorvantine({"--headless", "--open", doc, "--print", out, "--view", "page"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const test_support::PdfFacts facts = ReadPdf(out);
    ASSERT_TRUE(facts.opened) << facts.error;
    ASSERT_EQ(facts.pages.size(), 3u);
    for (size_t i = 0; i < facts.pages.size(); ++i) {
        EXPECT_EQ(facts.pages[i].width, 612);
        EXPECT_EQ(facts.pages[i].height, 792);
        // The footers count from 1 while the index counts from 0; finding each number on its own
        // page also shows that the pages come out in order.
        EXPECT_NE(facts.pages[i].text.find("Page " + std::to_string(i + 1)), std::string::npos) << facts.pages[i].text;
    }
}

// The inked pixels of rows top to bottom (points) of page index of the PDF at path, at 1:1.
int InkedRows(const std::string& path, int index, int top, int bottom)
{
    cairo_surface_t* image = test_support::RenderPdfPage(path, index);
    // A page that cannot be rendered gives -1, which is below any threshold the callers ask for,
    // so their checks fail.
    if (!image)
        return -1;
    const unsigned char* data = cairo_image_surface_get_data(image);
    // The stride is in bytes and may exceed four times the width, so a row is found on the byte
    // pointer before the cast to 32-bit pixels. The mask drops the top byte; whatever is not pure
    // white counts, including the grey edges of smoothed lines.
    const int stride = cairo_image_surface_get_stride(image);
    const int width = cairo_image_surface_get_width(image);
    int inked = 0;
    for (int y = top; y < bottom && y < cairo_image_surface_get_height(image); ++y)
        for (int x = 0; x < width; ++x)
            inked += (reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) != 0xFFFFFF;
    // The pixel data belongs to the surface, so it is released only after the counting.
    cairo_surface_destroy(image);
    return inked;
}

TEST_F(PrintCommandRun, APageOpenedLinkedToABackgroundOfItsOwnPrintsItsBand)
{
    using test_support::chart_page::ChartPage;
    const std::string doc = folder.Path("own-background.qv7");
    {
        test_support::DataDocumentFixture pages;
        const Handle notebook = pages.Notebook();
        ASSERT_EQ(MakeNewDrawingWindow(notebook, 0, kPageKindBackground), 1);
        // Read at once, before NewPage below makes another drawing.
        const int16_t own = NotebookHeader(notebook)->lastDrawingMade.id;
        // AddRect is given only a window, so the background has to be the sheet on show before the
        // band is drawn.
        ASSERT_EQ(DisplaySheet(pages.window, own, -1), 1);
        ChartPage::AddRect(pages.window, 300, 20, 400, 580);   // a band across the paper
        const int16_t page = ChartPage::NewPage(pages.window, notebook);
        ChartPage::AddRect(pages.window, 40, 40, 120, 200);
        DrawRec *background = nullptr, *linked = nullptr;
        // Asserted because both records are dereferenced just below.
        ASSERT_TRUE(IDtoPDrawHandle(notebook, own, &background));
        ASSERT_TRUE(IDtoPDrawHandle(notebook, page, &linked));
        auto* info = reinterpret_cast<OtherInfoRec*>(*linked->drawInfo);
        // The link is written straight into the page's record, so the program meets it for the
        // first time when it opens the file.
        info->backgroundId = own;
        info->backgroundState = background->windowState;
        ASSERT_EQ(SaveFrontDocumentTo(doc), "");
    }
    const std::string out = folder.Path("own-background.pdf");
    const RunResult r = RunCorvantine({"--headless", "--open", doc, "--print", out, "--view", "page"});
    ASSERT_EQ(r.status, 0) << r.err;
    const test_support::PdfFacts facts = ReadPdf(out);
    ASSERT_TRUE(facts.opened) << facts.error;
    ASSERT_EQ(facts.pages.size(), 1u) << "the background is printed behind the page, not as a page";
    // The rectangles' top edges: the band's across the paper, the page's own at its top left.
    EXPECT_GT(InkedRows(out, 0, 280, 330), 400) << "the background's band";
    // At one pixel a point, this rectangle's top edge is 200 - 40 = 160 pixels and the band's 580
    // - 20 = 560, so the limits of 120 and 400 leave room for small losses. The rectangles span
    // rows 40 to 120 and 300 to 400, so neither reaches the rows counted for the other.
    EXPECT_GT(InkedRows(out, 0, 20, 70), 120) << "the page's own rectangle";
}

// Where text first stands on page index of the PDF at path: left, top, right, bottom in points from the page's
// top-left; false when it is not there.
bool FindText(const std::string& path, int index, const char* text, double box[4])
{
    // Poppler opens a URI, and GLib makes one only from an absolute path. A failure leaves uri
    // null, and the function then answers false.
    gchar* uri = g_filename_to_uri(std::filesystem::absolute(path).c_str(), nullptr, nullptr);
    PopplerDocument* doc = uri ? poppler_document_new_from_file(uri, nullptr, nullptr) : nullptr;
    g_free(uri);
    if (!doc)
        return false;
    bool found = false;
    if (PopplerPage* page = poppler_document_get_page(doc, index)) {
        double width = 0, height = 0;
        poppler_page_get_size(page, &width, &height);
        GList* hits = poppler_page_find_text(page, text);
        if (hits) {
            // Only the first hit is used. On a page 792 high, a hit with y1 = 700 and y2 = 712
            // becomes top 80 and bottom 92.
            const auto* r = static_cast<const PopplerRectangle*>(hits->data);
            // Found rectangles count from the page's bottom.
            box[0] = r->x1, box[1] = height - r->y2, box[2] = r->x2, box[3] = height - r->y1;
            found = true;
        }
        // The caller owns the rectangles as well as the list, so each is freed before the list
        // itself.
        for (GList* l = hits; l; l = l->next)
            poppler_rectangle_free(static_cast<PopplerRectangle*>(l->data));
        g_list_free(hits);
        g_object_unref(page);
    }
    g_object_unref(doc);
    return found;
}

TEST_F(PrintCommandRun, TheOutlinePrintsItsItemsInOrderWithTheirSymbols)
{
    std::string path;
    {
        test_support::DataDocumentFixture doc;
        ASSERT_EQ(DisplaySheet(doc.window, NotebookHeader(doc.Notebook())->outlinerId, 1), 1);
        // Typed as a user types them: a page, two bullets under it, a second page.
        for (const char* line : {"Opening\r", "\tFirst point\r", "Second point\r", "\x19" "Closing"}) {
            // Control characters stand for keys: \x19 is sent as Shift-Tab, which moves Closing
            // back out to the level of Opening. It is a separate literal because C is a hex digit
            // and would otherwise be read as part of the escape.
            for (const char* c = line; *c; ++c) {
                if (*c == '\t')
                    HeadlessPostKey(doc.window, test_support::DataDocumentFixture::kTab, '\t');
                else if (*c == '\x19')
                    HeadlessPostKey(doc.window, test_support::DataDocumentFixture::kTab, '\t', shiftKey);
                else if (*c == '\r')
                    HeadlessPostKey(doc.window, test_support::DataDocumentFixture::kReturn, '\r');
                else
                    HeadlessPostKey(doc.window, 0, *c);
            }
            test_support::DataDocumentFixture::Pump();
        }
        // The document is saved with its sheet on show, so the outline in the PDF comes from the
        // --view argument and not from the view left open.
        ASSERT_EQ(DisplaySheet(doc.window, FirstSheet(doc.Notebook()), 1), 1);
        path = folder.Path("outline.qv7");
        ASSERT_EQ(SaveFrontDocumentTo(path), "");
    }
    const std::string out = folder.Path("outline.pdf");
    RunResult r = RunCorvantine({"--headless", "--open", path, "--print", out, "--view", "outline"});
    ASSERT_EQ(r.status, 0) << r.err;
    const test_support::PdfFacts facts = ReadPdf(out);
    ASSERT_TRUE(facts.opened) << facts.error;
    ASSERT_EQ(facts.pages.size(), 1u);
    const std::string& text = facts.pages[0].text;
    // Each search starts where the last item was found, which is what checks the order. A missing
    // item leaves the position alone, so the later ones are still looked for.
    size_t at = 0;
    for (const char* item : {"Opening", "First point", "Second point", "Closing"}) {
        const size_t found = text.find(item, at);
        EXPECT_NE(found, std::string::npos) << item << " after the items before it in: " << text;
        at = found == std::string::npos ? at : found;
    }
    // Each item is printed with its symbol just left of its text.
    cairo_surface_t* image = test_support::RenderPdfPage(out, 0);
    ASSERT_TRUE(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (const char* item : {"Opening", "First point", "Closing"}) {
        double box[4] = {};
        ASSERT_TRUE(FindText(out, 0, item, box)) << item;
        int inked = 0;
        // Counts a strip left of the text that stops short of its first letter, trimmed above and
        // below. For a box with left 100.6, top 80.4 and bottom 92.7 it covers x 80 to 98 and y 82
        // to 90. The max keeps x from going negative for text near the paper's edge.
        for (int y = int(box[1]) + 2; y < int(box[3]) - 1; ++y)
            for (int x = std::max(0, int(box[0]) - 20); x < int(box[0]) - 1; ++x)
                inked += (reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_GT(inked, 6) << "the symbol of " << item;
    }
    cairo_surface_destroy(image);
}

TEST_F(PrintCommandRun, AViewThatCannotPrintOrABadArgumentIsOneLineAndStatusTwo)
{
    const std::string doc = Document(3);
    const std::string out = folder.Path("none.pdf");
    struct Case {
        const std::string* document;
        std::vector<std::string> args;
        int status;
        const char* said;
    };
    // Status 2 is for arguments that are wrong in themselves, whatever the document; status 1 is
    // for well-formed ones that this document cannot satisfy. The text is a fragment to be found
    // in the message, not the whole of it.
    const Case cases[] = {
        {&doc, {"--view", "sorter"}, 1, "the pages asked for are not there"},   // a sheet, no slides
        {&doc, {"--view", "page"}, 1, "the document has no page view"},
        {&doc, {"--view", "chart"}, 2, "--view takes"},
        {&doc, {"--view", "sheet", "--pages", "3-2"}, 2, "--pages takes"},
        {&doc, {"--view", "sheet", "--pages", "0"}, 2, "--pages takes"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--open", *c.document, "--print", out};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = RunCorvantine(args);
        // args[1] is the view's name, so every case must begin with --view and a value.
        EXPECT_EQ(r.status, c.status) << c.args[1] << ": " << r.err;
        EXPECT_EQ(LineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        // The cases share one output path, so a file left by one would also fail those after it.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    EXPECT_EQ(RunCorvantine({"--headless", "--print", out}).status, 2) << "--print goes with --open";
    EXPECT_EQ(RunCorvantine({"--headless", "--open", doc, "--pages", "1"}).status, 2) << "--pages goes with --print";
    // A missing output folder is a failure of the run, not of the arguments, hence status 1; the
    // program must not create the folder either.
    const RunResult r = RunCorvantine({"--headless", "--open", doc, "--print", folder.Path("missing/out.pdf"),
                                       "--view", "sheet"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing")));
}

}   // namespace
