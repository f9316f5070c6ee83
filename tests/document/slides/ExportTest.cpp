// ExportTest.cpp - exports of a drawing window: the exported area, zoom and scroll, nothing to export, the
// conversion to PNG and PICT at the export resolution, and the data exports through private temporary files.
#include "document/slides/Export.h"

#include "document/windows/DocumentWindows.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using render_support::PdfPage;
using render_support::Picture;

// A path that cannot be opened gives an empty string, not an error, so a test comparing two
// results must first check that one is not empty. Binary mode keeps each byte as it was written.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Turns a path into the file record an export request points to. The name is a Pascal string with
// its length in byte 0, so the path may be at most 255 bytes long. The record is returned by
// value, and the caller keeps it alive while a request holds its address.
FileParamRec FileAt(const std::string& path, OSType type = 0)
{
    FileParamRec file;
    Str255 name;
    name[0] = uint8_t(path.size());
    std::copy(path.begin(), path.end(), name + 1);
    // fnfErr is accepted because most exports here name a file that does not exist yet.
    const OSErr err = FSMakeFSSpec(0, 0, name, &file.spec);
    EXPECT_TRUE(err == noErr || err == fnfErr) << path << ": " << err;
    file.fileType = type;
    return file;
}

// The pixels per metre of a PNG's pHYs chunk (x); 0 when it has none.
uint32_t PngPixelsPerMetre(const std::string& png)
{
    // The search finds the chunk's four type letters, and the x density is the four bytes after
    // them. The size test makes sure all eight bytes are there before any is read.
    const size_t at = png.find("pHYs");
    if (at == std::string::npos || at + 8 > png.size())
        return 0;
    // PNG integers are stored high byte first, so each step shifts the earlier bytes up: 00 00 2E
    // 23 gives 0x2E23, which is 11811.
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | uint8_t(png[at + 4 + i]);
    return v;
}

// Runs the exports with results going to one scratch folder and temporary files to another, so
// that TempFiles() counts only what an export left behind and not the files a test asked for.
class Export : public test_support::SceneFixture {
protected:
    void SetUp() override
    {
        // The private temporary folder goes under this test's own folder, so that what is left there shows.
        tmpWas_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("TMPDIR", temp.Path().c_str(), 1);
        SceneFixture::SetUp();
        window.State().classProc = ProcedureID(DrawWindClass);
        HeadlessResetInput();
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        HeadlessResetInput();
        // An empty saved value stands for a variable that was not set, so it is removed again and
        // not set to nothing.
        if (tmpWas_.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", tmpWas_.c_str(), 1);
    }
    // A black filled box over (top, left, bottom, right) points, without a frame or pen.
    ElementRec* Box(int t, int l, int b, int r)
    {
        // The vertical coordinate comes first in each pair: Box(20, 30, 40, 80) is 50 points wide
        // and 20 high, with its left edge at 30.
        ElementRec* e = AddShape(kDrawingTypeRect, t, l, b, r);
        e->attr.graphic.fillPattern = 3;
        e->attr.graphic.linePattern = 1;
        e->attr.graphic.penWidth = 0;   // no pen: the box's bounds are all it covers
        return e;
    }
    // Files left anywhere under the temporary folder.
    long TempFiles() const
    {
        long n = 0;
        // The walk goes into subfolders, so files inside a private folder count too. Only regular
        // files add to the total; an empty folder left behind does not.
        for (const auto& entry : fs::recursive_directory_iterator(temp.Path()))
            n += entry.is_regular_file();
        return n;
    }

    // As members, both folders exist before SetUp() puts the path of temp into TMPDIR, and they
    // outlive TearDown().
    test_support::ScratchFolder out{"export-out"};
    test_support::ScratchFolder temp{"export-tmp"};
    test_support::PrefsFixture prefs;

private:
    std::string tmpWas_;
};

TEST_F(Export, TheSelectionGrownByTwoPointsIsThePage)
{
    // If this box were wrongly included, the joined bounds would run from 10 to 130 across and 20
    // to 230 down, giving a page of 124 x 214 in place of 104 x 54.
    Box(200, 10, 230, 40);                                   // not selected
    Box(20, 30, 40, 80)->flags |= kElemFlagSelected;         // together 100 x 50 points
    Box(50, 60, 70, 130)->flags |= kElemFlagSelected;
    const std::string path = out.Path("selection.pdf");
    FileParamRec file = FileAt(path);
    ExportRequest request;
    request.file = &file;
    request.selectedOnly = 1;
    EXPECT_EQ(ExportToPDF(window.window, &request, 0, 0), 1);
    std::vector<PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(path, &pages));
    ASSERT_EQ(pages.size(), 1u);
    // The selected boxes span 30 to 130 across and 20 to 70 down, 100 x 50 points. Two points on
    // each side make 104 x 54.
    EXPECT_DOUBLE_EQ(pages[0].width, 104);
    EXPECT_DOUBLE_EQ(pages[0].height, 54);
    const Picture p = render_support::RenderPdfPage(path);
    // The first box covers 2 to 52 across and 2 to 22 down on the page, so (5, 5) lies inside it
    // and (1, 1) in the margin.
    EXPECT_EQ(p.RGB(5, 5), 0x000000u) << "the first box begins 2 points into the page";
    EXPECT_EQ(p.RGB(1, 1), 0xFFFFFFu);
}

TEST_F(Export, WithPageBoundsAPageWithABackgroundExportsItsWholePages)
{
    // A 1 x 3 grid of 200 x 100 point pages; the page's own elements on pages 1 and 2, a background drawing
    // behind them with one element at the top-left of the page.
    WStateRec& s = window.State();
    s.pageHeight = 100 * kPt;
    s.pageWidth = 200 * kPt;
    s.pagesDown = 1;
    s.pagesAcross = 3;
    Box(20, 30, 40, 60);
    Box(30, 250, 50, 270);
    ElementTableHandle background = nullptr;
    ASSERT_EQ(MakeNewElemTable(&background, 0), 1);
    WStateHandle backgroundState(NewHandleClear(sizeof(WStateRec)));
    (**backgroundState).classData = background;
    // This comes before the next line, which writes through the window's other-info handle.
    InitOtherInfo(window.window, 1);
    (**WindowOtherInfo(window.window)).backgroundState = backgroundState;
    std::swap(table, background);   // the helpers build into `table`
    Box(0, 0, 10, 10);
    // Swapping back makes `table` the window's own elements again, which the bounds calls below
    // expect, and leaves the background's elements in `background` for the clean-up.
    std::swap(table, background);

    LargeRectRec pages{};
    EXPECT_EQ(GetBkGrndBounds(window.window, table, &pages, 0), 1);
    // The elements reach pages 1 and 2 but not page 3, so the bounds are two whole pages: 2 x 200
    // points across and 100 down, without the two-point margin.
    const LargeRectRec want = {0, 0, 100 * kPt, 400 * kPt};
    EXPECT_TRUE(EqualLargeRect(&pages, &want));
    // The last argument limits the search to selected elements. `pages` still holds the earlier
    // answer here, so the check after this one shows that a failed call empties the rectangle.
    EXPECT_EQ(GetBkGrndBounds(window.window, table, &pages, 1), 0) << "nothing selected";
    EXPECT_TRUE(EqualLargeRect(&pages, &LargeEmptyRect));

    struct Case {
        uint32_t options;
        int16_t slide;
        double width, height;
        bool backgroundDrawn;   // the background's box at the top-left of page 1
    };
    // Whole pages give 400 x 100 points, and the margin makes 404 x 104. The two boxes alone span
    // 30 to 270 across and 20 to 50 down, 240 x 30, which becomes 244 x 34. The middle case shows
    // that a slide picture overrides the page-bounds option.
    const Case cases[] = {
        {kPrefsExportPageBounds, 0, 404, 104, true},
        {kPrefsExportPageBounds, 1, 244, 34, false},   // a slide picture: the elements' bounds
        {0, 0, 244, 34, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        (**prefs.prefs).optionFlags = c.options;
        Slide_Pict = c.slide;
        const std::string path = out.Path("pages.pdf");
        FileParamRec file = FileAt(path);
        ExportRequest request;
        request.file = &file;
        EXPECT_EQ(ExportToPDF(window.window, &request, 0, 0), 1);
        // Slide_Pict is a global, so it is cleared straight after the export, ahead of the
        // assertions that can leave the test early and carry it into the next one.
        Slide_Pict = 0;
        std::vector<PdfPage> read;
        ASSERT_TRUE(render_support::ReadPdf(path, &read));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_DOUBLE_EQ(read[0].width, c.width);
        EXPECT_DOUBLE_EQ(read[0].height, c.height);
        if (c.backgroundDrawn) {
            const Picture p = render_support::RenderPdfPage(path);
            // With the margin, the background's box covers 2 to 12 both ways and the page's own
            // first box 32 to 62 across and 22 to 42 down. The third point, (30, 15), lies between
            // them and must stay white.
            EXPECT_EQ(p.RGB(7, 7), 0x000000u) << "the background behind the page";
            EXPECT_EQ(p.RGB(40, 30), 0x000000u) << "the page's own element";
            EXPECT_EQ(p.RGB(30, 15), 0xFFFFFFu);
        }
    }
    (**WindowOtherInfo(window.window)).backgroundState = nullptr;
    // The window's reference is cleared first, so that it does not keep a handle to the state
    // freed here.
    DeleteATable(window.window, background, 0);
    DisposeHandle(backgroundState);
}

TEST_F(Export, ZoomAndScrollDoNotChangeTheFile)
{
    Box(20, 30, 40, 80);
    Box(50, 60, 70, 130);
    struct View {
        int32_t scale, originV, originH;
    };
    std::vector<std::string> files;
    // The second view differs from the first in both zoom and scroll, and each view writes to a
    // file of its own, view0.pdf and view1.pdf.
    for (const View& v : {View{0x00010001, 0, 0}, View{0x00020001, 600 * kPt, 250 * kPt}}) {
        window.State().scale = v.scale;
        window.State().originV = v.originV;
        window.State().originH = v.originH;
        const std::string path = out.Path("view" + std::to_string(files.size()) + ".pdf");
        FileParamRec file = FileAt(path);
        ExportRequest request;
        request.file = &file;
        EXPECT_EQ(ExportToPDF(window.window, &request, 0, 0), 1);
        EXPECT_EQ(window.State().scale, v.scale) << "the window's zoom comes back";
        files.push_back(ReadFile(path));
    }
    // Two missing files would both read as empty and compare equal, so the first must have
    // content.
    ASSERT_FALSE(files[0].empty());
    // The comparison is byte for byte, so the PDF must not contain anything that varies between
    // exports, such as its own file name.
    EXPECT_EQ(files[0], files[1]);
}

TEST_F(Export, NothingToExportAnswersOneAndWritesNoFile)
{
    const std::string pdf = out.Path("none.pdf"), eps = out.Path("none.eps");
    FileParamRec pdfFile = FileAt(pdf), epsFile = FileAt(eps);
    ExportRequest request;
    request.file = &pdfFile;
    // An answer of 1 here means that nothing failed, not that a file was written; the existence
    // checks below tell the two apart.
    EXPECT_EQ(ExportToPDF(window.window, &request, 0, 0), 1) << "empty drawing";
    Box(20, 30, 40, 80);
    request.selectedOnly = 1;
    EXPECT_EQ(ExportToPDF(window.window, &request, 0, 0), 1) << "nothing selected";
    request.file = &epsFile;
    EXPECT_EQ(ExportPS(window.window, &request, 0), 1);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(eps));
    // The data exports have no such code to return: with nothing selected they give a null handle.
    EXPECT_FALSE(MakePSData(window.window, 1));
    EXPECT_FALSE(MakePICTData(window.window, 1));
    EXPECT_TRUE(HeadlessModalLog().empty()) << "no alert";
    EXPECT_EQ(TempFiles(), 0);
}

TEST_F(Export, ConversionRendersAtTheExportResolution)
{
    (**prefs.prefs).exportResolution = 4;   // 300 dots per inch
    Box(10, 20, 40, 60);
    struct Case {
        OSType type;
        const char* name;
    };
    for (const Case& c : {Case{FOUR_CHAR_CODE("PNG "), "image.png"}, Case{FOUR_CHAR_CODE("PICT"), "image.pict"}}) {
        SCOPED_TRACE(c.name);
        const std::string pdf = out.Path("intermediate.pdf"), image = out.Path(c.name);
        FileParamRec file = FileAt(pdf, c.type);
        ExportRequest request;
        request.file = &file;
        request.useBounds = 1;
        // The order is top, left, bottom, right. Two points on each side turn 68 x 140 into 72 x
        // 144 points, exactly one inch by two, so the pixel sizes below come out whole.
        request.bounds = {2 * kPt, 2 * kPt, 70 * kPt, 142 * kPt};   // grown: the natural bounds (0, 0, 72, 144)
        // Two files are in play: `file` names the intermediate PDF and carries the wanted type,
        // while imageFile is where the converted picture goes.
        request.imageFile = FileAt(image).spec;
        // The first 1 asks for the conversion; the second says that the image file is already
        // given, so no dialog opens. The dialog test passes 0 there.
        EXPECT_EQ(ExportToPDF(window.window, &request, 1, 1), 1);
        EXPECT_FALSE(fs::exists(pdf)) << "the intermediate PDF is deleted";
        const std::string bytes = ReadFile(image);
        if (c.type == FOUR_CHAR_CODE("PNG ")) {
            Picture p;
            ASSERT_TRUE(render_support::ReadPNG(image, &p));
            // 144 points at 300 dots per inch are 144 / 72 x 300 = 600 pixels, and 72 points are
            // 300.
            EXPECT_EQ(p.width, 600);
            EXPECT_EQ(p.height, 300);
            // 300 dots per inch divided by 0.0254 metres per inch is 11811.02, stored as a whole
            // number.
            EXPECT_EQ(PngPixelsPerMetre(bytes), 11811u);   // 300 dots per inch
            EXPECT_EQ(p.RGB(100, 80), 0x000000u);          // inside the box: (22, 19) points
            EXPECT_EQ(p.RGB(300, 250), 0xFFFFFFu);
        } else {
            // A PICT file has a 512-byte header before the picture itself. This check must come
            // first, because the unsigned subtraction below would wrap round for a shorter file.
            ASSERT_GT(bytes.size(), 512u);
            PicHandle pic(NewHandle(Size(bytes.size() - 512)));
            std::memcpy(*Handle(pic), bytes.data() + 512, bytes.size() - 512);
            PictInfo info{};
            ASSERT_EQ(GetPictInfo(pic, &info, 0, 0, 0, 0), noErr);
            EXPECT_EQ(info.version, 2);
            // The resolution is a 16.16 fixed-point number, hence the shift.
            EXPECT_EQ(info.hRes, 300 << 16);
            EXPECT_EQ(info.vRes, 300 << 16);
            const Rect frame = QDGetPictureFrame(pic);
            EXPECT_EQ(frame.right - frame.left, 600);
            EXPECT_EQ(frame.bottom - frame.top, 300);
            KillPicture(pic);
        }
    }
}

TEST_F(Export, TheExportDialogAsksForTheFileAndItsFormat)
{
    Box(10, 20, 40, 60);
    struct Case {
        const char* name;
        MenuItemIndex format;   // 0: the dialog is cancelled
        const char* head;       // the file's first bytes past any picture file header
    };
    const Case cases[] = {{"chosen.png", 1, "\x89PNG"}, {"chosen.pict", 2, ""}, {"cancelled.png", 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = out.Path("Export"), image = out.Path(c.name);
        FileParamRec file = FileAt(pdf);
        // The prompt is a Pascal string: octal 032 is 26, the number of characters that follow.
        // The 27 bytes copied are the length and the text, without the C terminator.
        std::memcpy(file.prompt, "\032Export Graphics Selection:", 27);
        ExportRequest request;
        request.file = &file;
        if (c.format) {
            // A click on the format pop-up in the chooser's custom area, the format chosen from its menu.
            HeadlessScriptPopupChoice(c.format);
            // The script is queued before the export because the dialog runs inside ExportToPDF
            // and takes its answers from there.
            HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("EOTR"), 1).Reply({image}));
        } else
            HeadlessScriptModal(HeadlessModal().Cancel());
        // Cancelling answers 0, unlike an export with nothing to draw, which answers 1.
        EXPECT_EQ(ExportToPDF(window.window, &request, 1, 0), c.format ? 1 : 0);
        EXPECT_FALSE(fs::exists(pdf)) << "the intermediate PDF is deleted";
        const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
        ASSERT_FALSE(log.empty());
        EXPECT_NE(log.back().text.find("Export Graphics Selection:"), std::string::npos) << log.back().text;
        if (!c.head) {
            EXPECT_FALSE(fs::exists(image));
            continue;
        }
        const std::string bytes = ReadFile(image);
        if (c.format == 1) {
            EXPECT_EQ(bytes.rfind(c.head, 0), 0u);
        } else {
            ASSERT_GT(bytes.size(), 512u);
            EXPECT_EQ(bytes.substr(0, 512), std::string(512, '\0')) << "a picture file: 512 zero bytes first";
        }
        // Clears this case's input before the next one. The cancelled case skips this line, but it
        // is the last, and TearDown() resets again.
        HeadlessResetInput();
    }
}

TEST_F(Export, DataExportsGiveEpsAndThePicturePixelsOfThePng)
{
    Box(10, 20, 40, 60);
    Box(15, 70, 30, 90)->flags |= kElemFlagSelected;
    Handle eps = MakePSData(window.window, 0);
    ASSERT_TRUE(eps);
    const std::string epsText(*eps, size_t(GetHandleSize(eps)));
    EXPECT_EQ(epsText.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    // Both boxes span 20 to 90 across and 10 to 40 down, 70 x 30 points, and the margin makes 74 x
    // 34.
    EXPECT_NE(epsText.find("%%BoundingBox: 0 0 74 34"), std::string::npos) << epsText.substr(0, 300);
    DisposeHandle(eps);

    ExportRequest request;
    // Success is 0 here, as it is for ExportPostscript below, while ExportToPDF answers 1.
    EXPECT_EQ(ExportAPICT(window.window, &request), 0);
    PicHandle pic(request.pictResult);
    ASSERT_TRUE(pic);
    EXPECT_FALSE(request.psResult);
    const Rect frame = QDGetPictureFrame(pic);
    ASSERT_EQ(frame.right - frame.left, 74);
    ASSERT_EQ(frame.bottom - frame.top, 34);

    // The same drawing as a PNG, and the picture played back into a world of its size: the same pixels.
    const std::string png = out.Path("same.png");
    FileParamRec file = FileAt(out.Path("same.pdf"), FOUR_CHAR_CODE("PNG "));
    ExportRequest toPng;
    toPng.file = &file;
    toPng.imageFile = FileAt(png).spec;
    ASSERT_EQ(ExportToPDF(window.window, &toPng, 1, 1), 1);
    Picture want;
    ASSERT_TRUE(render_support::ReadPNG(png, &want));
    GWorldPtr world = nullptr;
    ASSERT_EQ(NewGWorld(&world, 32, &frame, nullptr, nullptr, 0), noErr);
    GrafPtr was = nullptr;
    // The current port is saved and put back after drawing, so that the world is not the current
    // port when it is disposed.
    GetPort(&was);
    SetPort(world);
    DrawPicture(pic, &frame);
    SetPort(was);
    int differ = 0;
    const PixMapHandle pm = GetGWorldPixMap(world);
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            // Rows are found by the pixel map's own row length, which may be more than the width
            // times four. The mask drops the top byte, which is not part of the colour.
            const auto* row = reinterpret_cast<const uint32_t*>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm));
            differ += (row[x] & 0xFFFFFF) != want.RGB(x, y);
        }
    EXPECT_EQ(differ, 0);
    DisposeGWorld(world);
    KillPicture(pic);

    // A fresh request drops the picture handle that was just killed and the settings of the
    // earlier call.
    request = ExportRequest{};
    request.selectedOnly = 1;
    EXPECT_EQ(ExportPostscript(window.window, &request, 0), 0);
    ASSERT_TRUE(request.psResult);
    const std::string selected(*request.psResult, size_t(GetHandleSize(request.psResult)));
    // Only the second box is selected: 20 x 15 points, or 24 x 19 with the margin.
    EXPECT_NE(selected.find("%%BoundingBox: 0 0 24 19"), std::string::npos);
    DisposeHandle(request.psResult);
    EXPECT_EQ(TempFiles(), 0) << "temporary files are deleted once read";
}

}  // namespace
