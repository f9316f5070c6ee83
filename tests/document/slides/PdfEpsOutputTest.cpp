// PdfEpsOutputTest.cpp - one area of a drawing window written as a PDF or EPS file: file kind, type and
// creator, the page's size and where the elements land on it, and what happens to the destination when the
// run fails.
#include "document/slides/PdfEpsOutput.h"

#include "document/windows/DocumentWindows.h"
#include "framework/Alerts.h"
#include "chart/objects/ChartObjects.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using render_support::PdfPage;
using render_support::Picture;

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty
    // string, so comparisons with expected contents fail rather than crash.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file record naming path (which need not exist).
FileParamRec FileAt(const std::string& path)
{
    FileParamRec file;
    Str255 name;
    // The length has to fit in one byte, so paths are limited to 255 bytes.
    name[0] = uint8_t(path.size());
    std::copy(path.begin(), path.end(), name + 1);
    const OSErr err = FSMakeFSSpec(0, 0, name, &file.spec);
    EXPECT_TRUE(err == noErr || err == fnfErr) << path << ": " << err;
    return file;
}

// Looks at the low byte of the pixel only, which is enough to tell the black squares from a white
// page.
bool Dark(const Picture& p, int x, int y) { return (p.RGB(x, y) & 0xFF) < 80; }

// Fixture that puts black squares in a drawing window and runs the driver over one area of it,
// with a scratch folder for the files.
class PdfEpsOutput : public test_support::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        window.State().classProc = ProcedureID(DrawWindClass);
        // Starts from zero because Output checks that the driver leaves the origin at zero.
        PrintingOrigin = LargeZero;
        HeadlessResetInput();
    }
    void TearDown() override
    {
        HeadlessResetInput();
        SceneFixture::TearDown();
    }
    // A black filled square of side points with its top-left at (v, h) large units.
    void Square(int32_t v, int32_t h, int side)
    {
        // The position is in large units but the side is in points, so callers multiply only the
        // first two arguments by kPt.
        ElementRec* e = Add(kDrawingTypeRect);
        SetLRect(&e->defRect, v, h, v + side * kPt, h + side * kPt);
        e->bounds = e->defRect;
        e->attr.graphic.fillPattern = 3;
        e->attr.graphic.linePattern = 1;   // no frame: the square is exactly its bounds
    }
    // Runs the driver over area to file; its answer.
    int16_t Output(FileParamRec* file, CFStringRef format, const LargeRectRec& area)
    {
        // A new record for each run, so nothing carries over. The area is given twice, in large
        // units as pageFrame and converted for the window as bounds.
        OutputRec out;
        out.destFile = file;
        out.docFormat = format;
        out.pageFrame = area;
        LargeRectToRect(window.window, &area, &out.bounds);
        const int16_t answer = OutputPDFOrEPS(window.window, &out);
        // Checked after failed runs as well as successful ones: the driver must put the printing
        // globals back on both paths.
        EXPECT_EQ(IAmPrinting, 0);
        EXPECT_EQ(PrintingOrigin.v, 0);
        EXPECT_EQ(XPrintOffset.h, 0);
        return answer;
    }
    test_support::ScratchFolder folder{"pdfeps-output"};
};

TEST_F(PdfEpsOutput, FormatGivesTheKindTypeAndCreatorOfTheFile)
{
    Square(20 * kPt, 20 * kPt, 10);
    struct Case {
        CFStringRef format;
        const char* name;
        OSType type;
        const char* head;
    };
    const Case cases[] = {
        {CFSTR("application/pdf"), "out.pdf", FOUR_CHAR_CODE("PDF "), "%PDF-"},
        {CFSTR("application/postscript"), "out.eps", FOUR_CHAR_CODE("EPSF"), "%!PS-Adobe-3.0 EPSF-3.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(c.name);
        FileParamRec file = FileAt(path);
        EXPECT_EQ(Output(&file, c.format, {0, 0, 100 * kPt, 200 * kPt}), 0);
        EXPECT_EQ(file.fileType, c.type);
        EXPECT_EQ(file.fileCreator, FOUR_CHAR_CODE("????"));
        // rfind with position 0 can match only at the start, so this tests that the file begins
        // with the expected header.
        EXPECT_EQ(ReadFile(path).rfind(c.head, 0), 0u);
        FInfo info{};
        const FileParamRec written = FileAt(path);
        // The type and creator on disk are compared only where the file system hands back a
        // creator; the record's own fields were checked above in either case.
        if (FSpGetFInfo(&written.spec, &info) == noErr && info.fdCreator) {
            EXPECT_EQ(info.fdType, c.type);
            EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("????"));
        }
    }
    // The EPS bounding box is the whole area, not the square that was drawn.
    const std::string eps = ReadFile(folder.Path("out.eps"));
    // The area is 100 points high and 200 wide, and the box lists left, bottom, right, top, so the
    // width comes before the height.
    EXPECT_NE(eps.find("%%BoundingBox: 0 0 200 100\n"), std::string::npos) << eps.substr(0, 400);
    EXPECT_EQ(eps.find("%%BoundingBox: 19"), std::string::npos);
}

TEST_F(PdfEpsOutput, ThePageIsTheAreaWhateverTheScrollPosition)
{
    Square(60 * kPt, 40 * kPt, 10);
    const LargeRectRec area = {50 * kPt, 30 * kPt, 150 * kPt, 230 * kPt};   // 200 x 100 points
    // The second round scrolls the window 3000 points down and 1500 across, which must change
    // neither the page size nor where the square lands.
    for (int32_t scroll : {0, 3000}) {
        SCOPED_TRACE(scroll);
        window.State().originV = scroll * kPt;
        window.State().originH = scroll * kPt / 2;
        const std::string path = folder.Path("scrolled" + std::to_string(scroll) + ".pdf");
        FileParamRec file = FileAt(path);
        ASSERT_EQ(Output(&file, CFSTR("application/pdf"), area), 0);
        std::vector<PdfPage> pages;
        ASSERT_TRUE(render_support::ReadPdf(path, &pages));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_DOUBLE_EQ(pages[0].width, 200);
        EXPECT_DOUBLE_EQ(pages[0].height, 100);
        const Picture p = render_support::RenderPdfPage(path);
        // The square lies at (60, 40) and the area starts at (50, 30), so it covers 10 to 20
        // points each way on the page: (15, 15) is inside and (5, 5) outside.
        EXPECT_TRUE(Dark(p, 15, 15)) << "the square at (10, 10) points into the area";
        EXPECT_FALSE(Dark(p, 5, 5));
    }
}

TEST_F(PdfEpsOutput, AnElementLandsAtItsOffsetFromTheAreaInPoints)
{
    const LargeRectRec area = {10 * kPt, 20 * kPt, 60 * kPt, 120 * kPt};
    Square(area.top + 256, area.left + 512, 10);   // 1 point down, 2 points right
    const std::string path = folder.Path("offset.pdf");
    FileParamRec file = FileAt(path);
    ASSERT_EQ(Output(&file, CFSTR("application/pdf"), area), 0);
    const Picture p = render_support::RenderPdfPage(path);
    ASSERT_EQ(p.width, 100);
    ASSERT_EQ(p.height, 50);
    // At one pixel a point the square fills columns 2 to 11 and rows 1 to 10. These two samples
    // are its opposite corners, and the four after them lie just outside its left, top, right and
    // bottom edges, so a shift of one point in any direction fails.
    EXPECT_TRUE(Dark(p, 2, 1));
    EXPECT_TRUE(Dark(p, 11, 10));
    EXPECT_FALSE(Dark(p, 1, 5));
    EXPECT_FALSE(Dark(p, 5, 0));
    EXPECT_FALSE(Dark(p, 12, 5));
    EXPECT_FALSE(Dark(p, 5, 11));
}

TEST_F(PdfEpsOutput, AFolderThatTakesNoFileShowsAlert121OnceAndWritesNothing)
{
    Square(0, 0, 10);
    const std::string sub = folder.Path("gone");
    // The folder must exist while the file record is made, as FileAt accepts only noErr and
    // fnfErr. Removing it afterwards makes the later write fail.
    std::filesystem::create_directory(sub);
    FileParamRec file = FileAt(sub + "/out.pdf");
    std::filesystem::remove(sub);
    const int16_t showWas = ShowNoWindows;
    ShowNoWindows = 0;
    // The answer has to be queued before the run, because the alert comes up inside the driver
    // call.
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(Output(&file, CFSTR("application/pdf"), {0, 0, 50 * kPt, 50 * kPt}), 1);
    // Put back before the remaining checks, since the setting is global and would reach other
    // tests.
    ShowNoWindows = showWas;
    EXPECT_EQ(HeadlessModalLog().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(sub));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(PdfEpsOutput, AFailedWriteKeepsTheFileThatWasThere)
{
    const std::string path = folder.Path("kept.pdf");
    // The temporary stream closes at the end of this statement, so the old contents are on disk
    // before the driver runs.
    std::ofstream(path) << "old contents";
    FileParamRec file = FileAt(path);
    OutputRec out;
    out.destFile = &file;
    out.docFormat = CFSTR("application/pdf");
    out.pageFrame = {0, 0, 0, 0};   // an empty area makes no page
    // This failure comes back as ioErr, unlike the missing folder, which shows an alert and
    // answers 1.
    EXPECT_EQ(OutputPDFOrEPS(window.window, &out), ioErr);
    EXPECT_EQ(ReadFile(path), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no scratch file left";
}

}  // namespace
