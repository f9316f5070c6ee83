// PlacedImportsTest.cpp - files imported onto a drawing page: pictures through the graphics importers (at
// the size their resolution gives, the services they leave to others, the pending service, damaged
// pictures), and the import command's own PICT, EPS and PDF readers.
#include "drawing/elements/placed/PlacedImports.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/PictureImport.h"
#include "UI_Sources/UIFile/TypeLists.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "shell/Shell.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "tests/support/PictureFixtures.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/movies/GraphicsImport.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using test_support::SceneFixture;

// Each test writes its own files and imports them through a FileParamRec. The importers also
// depend on global state, namely QuickTimeAvail, the pending service and the modal script, which
// is set to known values before every test.
struct PlacedImports : SceneFixture {
    test_support::ScratchFolder folder{"placed-imports"};
    // Read when the fixture is constructed, which is before SetUp overwrites the global, so
    // TearDown can put the old value back.
    uint8_t quickTimeWas = QuickTimeAvail;

    void SetUp() override
    {
        SceneFixture::SetUp();
        ProtoChartToUse = -1;
        HeadlessResetInput();
        QuickTimeAvail = 1;
        // A pending service would be used up by the next import, so one left over from an earlier
        // test would change the first call here.
        SetImExService(0);
    }
    void TearDown() override
    {
        QuickTimeAvail = quickTimeWas;
        HeadlessResetInput();
        SceneFixture::TearDown();
    }
    // Writes the bytes under the name, replacing any earlier file, and returns a record naming it.
    // The full path travels as a Pascal string, so it can be at most 255 bytes long.
    FileParamRec Record(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.Path(name);
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before anything opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        FileParamRec record{};
        Str255 full{};
        full[0] = uint8_t(path.size());
        std::memcpy(full + 1, path.data(), path.size());
        EXPECT_EQ(FSMakeFSSpec(0, 0, full, &record.spec), noErr);
        return record;
    }
    // Null for an empty table, so a test can assert that an import placed something before it
    // reads the element.
    const ElementRec* Last() { return (*table)->count ? ElementAt(table, (*table)->last) : nullptr; }
};

// A 40 x 20 pixel PNG, stating 144 dots per inch (5669 pixels a metre) when asked.
std::string Png(bool resolution)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
    std::string png;
    // Cairo may deliver the PNG in several pieces, so the callback appends each one to the string
    // behind the closure.
    cairo_surface_write_to_png_stream(
        image,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(image);
    if (resolution) {
        // A pHYs chunk: data length 9, type, pixels per unit across and down (0x1625 = 5669), then
        // 1 for metres. The length 17 is passed explicitly because the zero bytes would otherwise
        // end the string.
        std::string chunk("\0\0\0\x09pHYs\0\0\x16\x25\0\0\x16\x25\x01", 17);
        // A PNG checksum covers the type and the data but not the length field: 4 + 9 = 13 bytes
        // from offset 4, stored high byte first.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), 13);
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.push_back(char(crc >> shift & 0xFF));
        // Offset 33 is just past the 8-byte signature and the 25-byte IHDR chunk. pHYs has to come
        // before the image data.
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
    // Destroying the surface finishes the file, so it must happen before the file is read back.
    cairo_surface_destroy(surface);
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(PlacedImports, PicturesComeInAtTheSizeTheirResolutionGives)
{
    const struct {
        bool resolution;
        // Without a stated resolution a pixel counts as a point, giving 40 x 20. At 144 dots per
        // inch 40 pixels are 40 / 144 x 72 = 20 points.
        int32_t height, width;   // points
    } cases[] = {{false, 20, 40}, {true, 10, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolution);
        // Empties the table so that Last() cannot return the element of the previous pass.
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
    // Numbers this entry does not serve come back as kImportNotHandled even though the file is a
    // good picture, and they leave the table alone.
    for (int32_t service : {2, 11, 13, 30}) {
        EXPECT_EQ(QTImportEntry(service, window.window, &record), kImportNotHandled) << service;
        EXPECT_EQ(+(*table)->count, 0);
    }
    EXPECT_EQ(QTImportEntry(12, window.window, nullptr), kImportNotHandled) << "no file";
    QuickTimeAvail = 0;
    // Only the movie service depends on QuickTimeAvail; the next call imports a picture while it
    // is still 0.
    EXPECT_EQ(QTImportEntry(14, window.window, &record), kImportNotHandled) << "no movie toolbox for movies";
    EXPECT_EQ(QTImportEntry(12, window.window, &record), 0) << "pictures need none";
    EXPECT_EQ(+(*table)->count, 1);
    QuickTimeAvail = 1;
    // The pending number takes the place of the one passed in: the next call asks for 12 but is
    // treated as 2, which was passed on above. That call uses it up, so the same call made again
    // imports the picture.
    EXPECT_EQ(SetImExService(2), 0);
    EXPECT_EQ(QTImportEntry(12, window.window, &record), kImportNotHandled) << "the pending text service";
    EXPECT_EQ(QTImportEntry(12, window.window, &record), 0) << "used once";
    EXPECT_EQ(+(*table)->count, 2);
}

TEST_F(PlacedImports, ADamagedPictureIsReportedAndPlacesNothing)
{
    std::string png = Png(false);
    // The closing IEND chunk takes 12 bytes, so cutting 30 reaches into the chunk before it. The
    // signature and header stay whole, and the file is still recognised as a PNG and reported as
    // damaged rather than unknown.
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

// A picture whose size in points at its resolution passes what a page's coordinates reach is refused, saying
// so, before any element is made.
TEST_F(PlacedImports, APicturePastThePagesReachAtItsResolutionIsRefusedWithTheReason)
{
    // At 79 pixels a metre, 1000 pixels are about 12.7 metres, or some 35,900 points, past the
    // limit of 32,767. The pixel count alone is far below it, so only the stated resolution can
    // cause the refusal.
    std::string png = test_support::PngFixture(1000, 2);
    std::string chunk("\0\0\0\x09pHYs", 8);
    test_support::PutBig32(chunk, 79);   // 2 dots per inch: 36,000 points wide
    test_support::PutBig32(chunk, 79);
    chunk.push_back(1);
    // Computed once all 17 bytes are in place, then appended as the chunk's last field.
    test_support::PutBig32(chunk, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), 13)));
    png.insert(33, chunk);
    FileParamRec record = Record("banner.png", png);
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(QTImportEntry(12, window.window, &record), codecBadDataErr);
    EXPECT_EQ(+(*table)->count, 0);
    ASSERT_EQ(HeadlessModalLog().size(), 1u);
    EXPECT_NE(HeadlessModalLog()[0].text.find("more than the 32,767 a page reaches"), std::string::npos)
        << HeadlessModalLog()[0].text;
}

// A PICT file: 512 header bytes, then a picture whose frame is 30 x 50.
std::string PictFile()
{
    const Rect frame{0, 0, 30, 50};
    // Nothing is drawn between opening and closing; the frame alone gives the picture its size, 30
    // high and 50 wide.
    PicHandle pic = OpenPicture(&frame);
    ClosePicture();
    std::string pict(512, '\0');
    // The bytes are copied out of the handle before KillPicture frees it.
    pict.append(reinterpret_cast<const char*>(*Handle(pic)), size_t(GetHandleSize(pic)));
    KillPicture(pic);
    return pict;
}

TEST_F(PlacedImports, TheOwnReadersPlacePictEpsAndPdf)
{
    FileParamRec record = Record("figure.pict", PictFile());
    // The readers are called directly here, not through QTImportEntry, and answer 1 when they have
    // placed an element.
    EXPECT_EQ(ImportPicture(window.window, &record), 1);
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(+Last()->type, kDrawingTypePict);
    EXPECT_EQ(Last()->bounds.right - Last()->bounds.left, 50 * kPt);
    ResetTable();

    const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 60 40\n%%EndComments\n%%EOF\n";
    record = Record("figure.eps", eps);
    EXPECT_EQ(ImportEPS(window.window, &record), 1);
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(+Last()->type, kDrawingTypeEPS);
    ASSERT_TRUE(Last()->data);
    // Compares every byte, comments included: the element keeps the file itself, not just what was
    // read from it.
    EXPECT_EQ(std::string(*Last()->data, size_t(GetHandleSize(Last()->data))), eps) << "kept whole";
    ResetTable();

    // A page of 144 x 72 points, then two larger ones: the element takes the first page's size.
    const std::string path = folder.Path("page.pdf");
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 144, 72);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, 5, 5, 20, 10);
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i) {
        // Showing the page closes it at its present size, so the new size applies only to what
        // follows. Set the other way round, the first page would lose its 144 x 72.
        cairo_show_page(cr);
        cairo_pdf_surface_set_size(surface, 600, 800);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    std::ifstream in(path, std::ios::binary);
    record = Record("pages.pdf", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    EXPECT_EQ(ImportAsPDF(window.window, &record), 1);
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(+Last()->type, kDrawingTypePDF);
    EXPECT_EQ(Last()->bounds.bottom - Last()->bounds.top, 72 * kPt);
    EXPECT_EQ(Last()->bounds.right - Last()->bounds.left, 144 * kPt);
    // polyOffset is the length of the preview stored with the PDF, so a value above 0 shows that
    // one was made.
    EXPECT_GT(+Last()->polyOffset, 0) << "the page drawn as its preview";
    EXPECT_TRUE(HeadlessModalLog().empty());
}

TEST_F(PlacedImports, AFileThatCannotBeImportedIsReportedWithItsReasonAndPlacesNothing)
{
    using Reader = int16_t (*)(DocWindow, const FileParamRec*);
    // One row per refusal: the reader, the bytes it gets and a fragment the alert must contain, so
    // each failure is matched to its own reason and not just to the return value 0.
    struct Case {
        const char* name;
        Reader read;
        std::string bytes;
        const char* said;   // a part of the alert's text
    };
    std::string damaged = PictFile();
    damaged.resize(damaged.size() - 4);   // the end of the picture cut off
    // A PICT of 300 bytes is shorter than its header and one of 512 is exactly the header with no
    // picture after it; both are refused alike. The fragment "ounding" matches with either a
    // capital or a small b. The last page is too wide at 40,000 points, though its height of 72 is
    // fine.
    const Case cases[] = {
        {"short.pict", ImportPicture, std::string(300, '\0'), "no longer than the 512-byte header"},
        {"header.pict", ImportPicture, std::string(512, '\0'), "no longer than the 512-byte header"},
        {"damaged.pict", ImportPicture, damaged, "damaged"},
        {"empty.eps", ImportEPS, "", "empty"},
        {"nobox.eps", ImportEPS, "%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n", "ounding"},
        {"fake.pdf", ImportAsPDF, "%PDF-1.4 nothing more", "not a PDF document"},
        {"huge.pdf", ImportAsPDF, Pdf(folder.Path("huge-page.pdf"), 40000, 72), "larger than 32,767 points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTable();
        // Clears the log as well, so the size of 1 checked below counts this case's alert alone.
        HeadlessResetModalScripts();
        FileParamRec record = Record(c.name, c.bytes);
        HeadlessScriptModal(HeadlessModal().Answer(1));
        EXPECT_EQ(c.read(window.window, &record), 0);
        EXPECT_EQ(+(*table)->count, 0);
        ASSERT_EQ(HeadlessModalLog().size(), 1u);
        EXPECT_NE(HeadlessModalLog()[0].text.find(c.said), std::string::npos) << HeadlessModalLog()[0].text;
    }
    EXPECT_EQ(LoadPict(nullptr), PicHandle());

    // Past the import limit nothing of the file is read: a sparse file says so at once.
    const std::string big = folder.Path("big.pict");
    std::ofstream(big, std::ios::binary) << "x";
    // Extends the one-byte file to a single byte past kImportLimit, the smallest size that must be
    // refused, without writing the data.
    std::filesystem::resize_file(big, std::uintmax_t(kImportLimit) + 1);
    FileParamRec record{};
    Str255 full{};
    full[0] = uint8_t(big.size());
    std::memcpy(full + 1, big.data(), big.size());
    ASSERT_EQ(FSMakeFSSpec(0, 0, full, &record.spec), noErr);
    // The limit holds for all three readers, and the alert names the size although the content is
    // no valid file of any kind.
    for (Reader read : {Reader(ImportPicture), Reader(ImportEPS), Reader(ImportAsPDF)}) {
        HeadlessResetModalScripts();
        HeadlessScriptModal(HeadlessModal().Answer(1));
        EXPECT_EQ(read(window.window, &record), 0);
        ASSERT_EQ(HeadlessModalLog().size(), 1u);
        EXPECT_NE(HeadlessModalLog()[0].text.find("larger than 64 MB"), std::string::npos);
    }
    EXPECT_EQ(+(*table)->count, 0);
}

// What goes on a page is told by the first bytes, whatever the name: pictures (a damaged one too), PDF, EPS,
// PICT files and movies; text and workbooks are none of them.
TEST_F(PlacedImports, TheServiceThatPlacesAFileIsToldByItsBytes)
{
    // The literal is split after \x18 because the f of ftyp is a hex digit and would be taken into
    // the escape. The size 0x18 = 24 is that of the whole box, which is also the length passed
    // here.
    std::string mp4("\0\0\0\x18" "ftypisom\0\0\x02\0isomiso2", 24);
    // The names mislead on purpose, such as a PNG called picture.txt and a PDF called page.png.
    // The words free and skip in notes.txt are also movie atom types, yet the text stays text, and
    // PostScript without the EPSF mark and a bounding box is not taken as EPS.
    const struct {
        const char* name;
        std::string bytes;
        int32_t service;
    } cases[] = {
        {"picture.txt", Png(true), kImportPicture},
        {"cut.gif", test_support::GifFixture(4, 2, {0, 0xFFFFFF}, {0, 1, 0, 1, 1, 0, 1, 0}).substr(0, 30), kImportPicture},
        {"figure.dat", PictFile(), kImportPicture},
        {"page.png", Pdf(folder.Path("made.pdf"), 40, 30), kImportPDF},
        {"figure.ps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n", kImportEPS},
        {"clip.dat", mp4, kImportMovie},
        {"clip.webm", std::string("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01", 9), kImportMovie},
        {"notes.txt", "Name\tfree\tskip\n1\t2\t3\n", 0},
        {"numbers.csv", "1,2,3\n4,5,6\n", 0},
        {"script.ps", "%!PS-Adobe-3.0\n/x 1 def\n", 0},
    };
    for (const auto& c : cases) {
        const FileParamRec record = Record(c.name, c.bytes);
        EXPECT_EQ(PlacedServiceOfContent(record.spec), c.service) << c.name;
    }
}

}  // namespace
