// PrintOutputTest.cpp - the printing output drivers: a drawing's pages through a print record's session
// (skipped pages begin no printer page; the elements land on their pages as vector drawing), and one area
// printed as a page of its own size to a PDF file through the generic printer.
#include "document/slides/OutputDrivers.h"

#include "chart/objects/ChartObjects.h"
#include "document/windows/DocumentWindows.h"
#include "shell/printing/Printing.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <filesystem>

namespace {

FileParamRec FileAt(const std::string& path)
{
    FileParamRec file;
    Str255 name;
    name[0] = uint8_t(path.size());
    std::copy(path.begin(), path.end(), name + 1);
    // Most tests name a file that is still to be written, so fnfErr is as good as noErr here.
    const OSErr err = FSMakeFSSpec(0, 0, name, &file.spec);
    EXPECT_TRUE(err == noErr || err == fnfErr) << path << ": " << err;
    return file;
}

// Fixture with black squares in a drawing window, printed to PDF files in a scratch folder that
// are then read back and rendered.
class PrintOutput : public test_support::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        window.State().classProc = ProcedureID(DrawWindClass);
        PrintingOrigin = LargeZero;
        HeadlessResetInput();
    }
    void TearDown() override
    {
        HeadlessResetInput();
        SceneFixture::TearDown();
    }
    void Square(int32_t v, int32_t h, int side)
    {
        ElementRec* e = Add(kDrawingTypeRect);
        SetLRect(&e->defRect, v, h, v + side * kPt, h + side * kPt);
        e->bounds = e->defRect;
        e->attr.graphic.fillPattern = 3;
        e->attr.graphic.linePattern = 1;
    }
    // Ink (dark) in the rendered page at (x, y) points.
    static bool Dark(cairo_surface_t* page, int x, int y)
    {
        // The stride is in bytes, so the row is found with byte arithmetic before the cast to
        // 32-bit pixels. The low byte of such a cairo pixel is blue: near 0 in a black square and
        // 255 on white paper.
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(page) +
                                                            y * cairo_image_surface_get_stride(page));
        return (row[x] & 0xFF) < 80;
    }
    test_support::ScratchFolder folder{"print-output"};
};

TEST_F(PrintOutput, ADrawingsPagesPrintThroughTheSessionAndAnEmptyPageBeginsNone)
{
    // Three pages across: squares on the first and third, nothing on the second.
    const int32_t page = 200 * kPt;
    window.State().pageHeight = page;
    window.State().pageWidth = page;
    window.State().pagesDown = 1;
    window.State().pagesAcross = 3;
    Square(10 * kPt, 10 * kPt, 20);
    // The square starts 450 points across. The third page begins at 400, so it lies 50 to 70
    // points into that page.
    Square(10 * kPt, 2 * page + 50 * kPt, 20);
    QVPrintInfo info;
    ASSERT_EQ(OpenPrinter(&info), noErr);
    const std::string path = folder.Path("drawing.pdf");
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                           CFIndex(path.size()), false);
    // The session is pointed at a PDF file before kOutOpenDoc, so the document that is opened
    // there goes to the file.
    PMSessionSetDestination(info.session, info.printSettings, kPMDestinationFile, CFSTR("application/pdf"), url);
    // The Create call gave the test its own reference, which it has to release.
    CFRelease(url);

    OutputRec out;
    EXPECT_EQ(OutputQDClass(kOutInitDoc, window.window, &out), 1);
    // Filled in between init, which resets the record, and open, which needs the session to print
    // to.
    out.printInfo = &info;
    ASSERT_EQ(OutputQDClass(kOutOpenDoc, 0, &out), 1);
    int opened = 0;
    for (;;) {
        const bool needed = OutputQDClass(kOutOpenPage, 0, &out) != 0;
        opened += needed;
        if (needed)
            OutputQDClass(kOutImagePage, 0, &out);
        // A page that was not needed began no printer page, so it is closed through the base
        // driver, which only advances the walk and the count. Page 1 opens, page 2 is skipped and
        // page 3 opens, after which the close answers 0 and the loop ends.
        if (!(needed ? OutputQDClass(kOutClosePage, 0, &out) : OutputClass(kOutClosePage, 0, &out)))
            break;
    }
    EXPECT_EQ(OutputQDClass(kOutCloseDoc, 0, &out), 1);
    OutputQDClass(kOutDisposeDoc, 0, &out);
    // Comes after the dispose message because the output record points at info until then.
    ReleasePrintInfo(&info);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(out.pagesDone, 3) << "the empty page is counted";
    EXPECT_EQ(IAmPrinting, 0);

    const test_support::PdfFacts facts = test_support::ReadPdf(path);
    ASSERT_EQ(facts.pages.size(), 2u);
    // The index counts from 0 over the PDF's pages. The empty page left none, so index 1 is the
    // drawing's third page.
    cairo_surface_t* third = test_support::RenderPdfPage(path, 1);
    ASSERT_NE(third, nullptr);
    // The page's port starts at the printable area's top-left, 18 points in from the paper's corner.
    EXPECT_TRUE(Dark(third, 18 + 55, 18 + 15)) << "the third page's square, 50 points in";
    // The first page's square would be dark at this spot, so a light pixel shows that the right
    // page was rendered.
    EXPECT_FALSE(Dark(third, 18 + 15, 18 + 15));
    cairo_surface_destroy(third);
}

TEST_F(PrintOutput, OneAreaPrintsAsAPageOfItsOwnSizeOrNotAtAll)
{
    const LargeRectRec area = {10 * kPt, 20 * kPt, 60 * kPt, 120 * kPt};   // 100 x 50 points
    Square(area.top + 256, area.left + 512, 10);
    const std::string path = folder.Path("area.pdf");
    FileParamRec file = FileAt(path);
    OutputRec out;
    out.destFile = &file;
    out.docFormat = CFSTR("application/pdf");
    out.pageFrame = area;
    LargeRectToRect(window.window, &area, &out.bounds);
    ASSERT_EQ(OutputPDF(window.window, &out), 0);
    EXPECT_EQ(file.fileType, FOUR_CHAR_CODE("PDF "));
    const test_support::PdfFacts facts = test_support::ReadPdf(path);
    ASSERT_EQ(facts.pages.size(), 1u);
    // The sheet takes the size of the area, 120 - 20 by 60 - 10 points, and not that of a paper
    // format.
    EXPECT_EQ(facts.pages[0].width, 100);
    EXPECT_EQ(facts.pages[0].height, 50);
    cairo_surface_t* page = test_support::RenderPdfPage(path, 0);
    // The square covers 2 to 12 points across and 1 to 11 down. No printable margin is added here,
    // unlike the 18 points of the session's pages.
    EXPECT_TRUE(Dark(page, 3, 2)) << "1 point down and 2 right of the area's corner";
    EXPECT_FALSE(Dark(page, 1, 5));
    cairo_surface_destroy(page);
    EXPECT_EQ(PrintingOrigin.v, 0);
    EXPECT_EQ(XPrintOffset.h, 0);

    // A folder that takes no file: alert 121, nothing made.
    const std::string gone = folder.Path("gone");
    // The folder exists only while the file record is made; once it is removed the driver has
    // nowhere to write.
    std::filesystem::create_directory(gone);
    FileParamRec missing = FileAt(gone + "/out.pdf");
    std::filesystem::remove(gone);
    const int16_t showWas = ShowNoWindows;
    ShowNoWindows = 0;
    // Queued beforehand, because the alert waits for its answer inside OutputPDF.
    HeadlessScriptModal(HeadlessModal().Return());
    // A fresh record, so the failing run inherits nothing from the successful one except the
    // bounds copied below, which fit because the area is the same.
    OutputRec failed;
    failed.destFile = &missing;
    failed.docFormat = CFSTR("application/pdf");
    failed.pageFrame = area;
    failed.bounds = out.bounds;
    // The answer is 1 where the successful run gave 0, and the log must show exactly one alert.
    EXPECT_EQ(OutputPDF(window.window, &failed), 1);
    ShowNoWindows = showWas;
    EXPECT_EQ(HeadlessModalLog().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(gone));
}

}  // namespace
