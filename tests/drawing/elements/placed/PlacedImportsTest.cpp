// PlacedImportsTest.cpp - files imported onto a drawing page: pictures through the graphics importers (at
// the size their resolution gives, the services they leave to others, the pending service, damaged
// pictures), and the import command's own PICT, EPS and PDF readers.
#include "drawing/elements/placed/PlacedImports.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/PictureImport.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "shell/Shell.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/movies/GraphicsImport.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

using test_support::SceneFixture;

struct PlacedImports : SceneFixture {
    test_support::ScratchFolder folder{"placed-imports"};
    uint8_t quickTimeWas = QuickTimeAvail;

    void SetUp() override
    {
        SceneFixture::SetUp();
        ProtoChartToUse = -1;
        HeadlessResetInput();
        QuickTimeAvail = 1;
        SetImExService(0);
    }
    void TearDown() override
    {
        QuickTimeAvail = quickTimeWas;
        HeadlessResetInput();
        SceneFixture::TearDown();
    }
    FileParamRec Record(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.Path(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        FileParamRec record{};
        Str255 full{};
        full[0] = uint8_t(path.size());
        std::memcpy(full + 1, path.data(), path.size());
        EXPECT_EQ(FSMakeFSSpec(0, 0, full, &record.spec), noErr);
        return record;
    }
    const ElementRec* Last() { return (*table)->count ? ElementAt(table, (*table)->last) : nullptr; }
};

// A 40 x 20 pixel PNG, stating 144 dots per inch (5669 pixels a metre) when asked.
std::string Png(bool resolution)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
    std::string png;
    cairo_surface_write_to_png_stream(
        image,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(image);
    if (resolution) {
        std::string chunk("\0\0\0\x09pHYs\0\0\x16\x25\0\0\x16\x25\x01", 17);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), 13);
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.push_back(char(crc >> shift & 0xFF));
        png.insert(33, chunk);
    }
    return png;
}

std::string Pdf(const std::string& path, double width, double height)
{
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, 5, 5, 20, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(PlacedImports, PicturesComeInAtTheSizeTheirResolutionGives)
{
    const struct {
        bool resolution;
        int32_t height, width;   // points
    } cases[] = {{false, 20, 40}, {true, 10, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolution);
        ResetTable();
        FileParamRec record = Record("chart.png", Png(c.resolution));
        EXPECT_EQ(QTImportEntry(12, window.window, &record), 0);
        const ElementRec* e = Last();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(+e->type, kDrawingTypePict);
        EXPECT_EQ(e->bounds.bottom - e->bounds.top, c.height * kPt);
        EXPECT_EQ(e->bounds.right - e->bounds.left, c.width * kPt);
    }
    EXPECT_TRUE(HeadlessModalLog().empty()) << "no alert";
}

TEST_F(PlacedImports, OtherServicesArePassedOnAndAPendingServiceServesOneImport)
{
    FileParamRec record = Record("chart.png", Png(false));
    for (int32_t service : {2, 11, 13, 30}) {
        EXPECT_EQ(QTImportEntry(service, window.window, &record), kImportNotHandled) << service;
        EXPECT_EQ(+(*table)->count, 0);
    }
    EXPECT_EQ(QTImportEntry(12, window.window, nullptr), kImportNotHandled) << "no file";
    QuickTimeAvail = 0;
    EXPECT_EQ(QTImportEntry(12, window.window, &record), kImportNotHandled) << "no graphics importers";
    QuickTimeAvail = 1;
    EXPECT_EQ(SetImExService(2), 0);
    EXPECT_EQ(QTImportEntry(12, window.window, &record), kImportNotHandled) << "the pending text service";
    EXPECT_EQ(QTImportEntry(12, window.window, &record), 0) << "used once";
    EXPECT_EQ(+(*table)->count, 1);
}

TEST_F(PlacedImports, ADamagedPictureIsReportedAndPlacesNothing)
{
    std::string png = Png(false);
    png.resize(png.size() - 30);   // the image data cut
    FileParamRec record = Record("broken.png", png);
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(QTImportEntry(12, window.window, &record), codecBadDataErr);
    EXPECT_EQ(+(*table)->count, 0);
    ASSERT_EQ(HeadlessModalLog().size(), 1u);
    EXPECT_NE(HeadlessModalLog()[0].text.find("damaged"), std::string::npos) << HeadlessModalLog()[0].text;
    FileParamRec text = Record("notes.txt", "no picture here");
    EXPECT_EQ(QTImportEntry(12, window.window, &text), cantFindHandler) << "not a picture: the other readers try";
}

TEST_F(PlacedImports, TheOwnReadersPlacePictEpsAndPdf)
{
    // A PICT file: 512 header bytes, then a picture whose frame is 30 x 50.
    const Rect frame{0, 0, 30, 50};
    PicHandle pic = OpenPicture(&frame);
    ClosePicture();
    ASSERT_TRUE(pic);
    std::string pict(512, '\0');
    pict.append(reinterpret_cast<const char*>(*Handle(pic)), size_t(GetHandleSize(pic)));
    KillPicture(pic);
    FileParamRec record = Record("figure.pict", pict);
    EXPECT_EQ(ImportPicture(window.window, &record), 1);
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(+Last()->type, kDrawingTypePict);
    EXPECT_EQ(Last()->bounds.right - Last()->bounds.left, 50 * kPt);
    ResetTable();
    record = Record("short.pict", std::string(300, '\0'));
    EXPECT_EQ(ImportPicture(window.window, &record), 1);
    EXPECT_EQ(+(*table)->count, 0) << "no longer than its header";

    record = Record("figure.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 60 40\n%%EndComments\n%%EOF\n");
    EXPECT_EQ(ImportEPS(window.window, &record), 1);
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(+Last()->type, kDrawingTypeEPS);
    ResetTable();

    record = Record("page.pdf", Pdf(folder.Path("page.pdf"), 144, 72));
    EXPECT_EQ(ImportAsPDF(window.window, &record), 1);
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(+Last()->type, kDrawingTypePDF);
    EXPECT_EQ(Last()->bounds.bottom - Last()->bounds.top, 72 * kPt);
    EXPECT_EQ(Last()->bounds.right - Last()->bounds.left, 144 * kPt);
    EXPECT_GT(+Last()->polyOffset, 0) << "the page drawn as its preview";
    ResetTable();
    record = Record("fake.pdf", "%PDF-1.4 nothing more");
    EXPECT_EQ(ImportAsPDF(window.window, &record), 1);
    EXPECT_EQ(+(*table)->count, 0) << "not a PDF document";
    EXPECT_TRUE(HeadlessModalLog().empty());
}

}  // namespace
