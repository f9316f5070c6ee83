// ImportPictureRunTest.cpp - the program's headless import of a picture, told by its bytes: it is placed on
// the drawing page of a new document at its resolution's size, the page written and the document saved
// (and opened again, the same page); a picture that needs an output and has none, an output over the input,
// a FIFO or a folder, and a damaged picture end with one line, a non-zero status and no file written over.
#include "tests/apps/RunProgram.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/PictureFixtures.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using test_support::ReadAll;
using test_support::RunCorvantine;
using test_support::ScratchFolder;

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The PNG fixture stating dpi (a pHYs chunk after its header).
std::string PngAt(int width, int height, int dpi)
{
    std::string png = test_support::PngFixture(width, height);
    std::string chunk("\0\0\0\x09pHYs", 8);
    const uint32_t perMetre = uint32_t(dpi / 0.0254 + 0.5);
    test_support::PutBig32(chunk, perMetre);
    test_support::PutBig32(chunk, perMetre);
    chunk.push_back(1);
    test_support::PutBig32(chunk, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), 13)));
    return png.insert(33, chunk);
}

// The size of the first page of a PDF the program wrote.
std::pair<double, double> PageSize(const std::string& path)
{
    const test_support::PdfFacts facts = test_support::ReadPdf(path);
    EXPECT_TRUE(facts.opened) << facts.error;
    return facts.pages.empty() ? std::pair{0.0, 0.0} : std::pair{facts.pages[0].width, facts.pages[0].height};
}

// Each format, whatever its name says, is placed at its size in points: the page around it is the same for
// a 72-dpi picture and one of twice the pixels at 144 dpi.
TEST(ImportPictureRun, APictureOfEveryFormatIsPlacedAtItsResolutionsSize)
{
    ScratchFolder folder("import-picture-run");
    const auto plain = [&](const std::string& name, const std::string& bytes) {
        Write(folder.Path(name), bytes);
        const std::string page = folder.Path(name + ".pdf");
        const auto r = RunCorvantine({"--headless", "--import", folder.Path(name), "--out", page});
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        return PageSize(page);
    };
    const auto reference = plain("reference.png", PngAt(80, 40, 72));
    EXPECT_NEAR(reference.first, 80 + 4, 1) << "the picture's points and the page's border";
    EXPECT_NEAR(reference.second, 40 + 4, 1);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"twice-the-pixels.dat", PngAt(160, 80, 144)},
        {"pages.tif", test_support::TiffFixture(folder.Path("t.tif"), 240, 120, {.bits = 16, .cmyk = true, .pages = 2, .dpi = 216})},
        {"figure.gif", test_support::GifFixture(80, 40, {0xFF0000, 0x00FF00}, std::vector<uint8_t>(80 * 40, 1))},
        {"figure.bmp", test_support::PixbufFixture(80, 40, "bmp")},
        {"figure.tga", test_support::TargaFixture(80, 40)},
        {"figure.webp", test_support::WebPFixture(80, 40)},
        {"figure.psd", test_support::PhotoshopFixture(160, 80, {.mode = 4, .packed = true, .dpi = 144})},
    };
    for (const auto& c : cases) {
        const auto size = plain(c.name, c.bytes);
        EXPECT_NEAR(size.first, reference.first, 0.5) << c.name;
        EXPECT_NEAR(size.second, reference.second, 0.5) << c.name;
    }
}

// The document saved with the picture opens again and writes the same page.
TEST(ImportPictureRun, TheSavedDocumentKeepsThePicture)
{
    ScratchFolder folder("import-picture-run");
    const std::string picture = folder.Path("figure.tif"), doc = folder.Path("figure.qv7");
    test_support::TiffFixture(picture, 60, 30, {.dpi = 72});
    const std::string direct = folder.Path("direct.png"), reopened = folder.Path("reopened.png");
    const auto r = RunCorvantine({"--headless", "--import", picture, "--save", doc, "--out", direct});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto again = RunCorvantine({"--headless", "--open", doc, "--out", reopened});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(ReadAll(direct).empty());
    EXPECT_EQ(ReadAll(reopened), ReadAll(direct));
}

TEST(ImportPictureRun, BadRequestsEndWithOneLineAndWriteNothing)
{
    ScratchFolder folder("import-picture-run");
    const std::string picture = folder.Path("figure.png"), damaged = folder.Path("damaged.gif");
    Write(picture, PngAt(20, 10, 72));
    const std::string gif = test_support::GifFixture(4, 2, {0xFF0000, 0x00FF00}, {0, 1, 0, 1, 1, 0, 1, 0});
    Write(damaged, gif.substr(0, gif.size() - 6));
    const std::string existing = folder.Path("existing.pdf");
    Write(existing, "what was there");
    const std::string fifo = folder.Path("fifo.pdf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Path("folder.qv7"));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"no output", {"--headless", "--import", picture}, 2, "give --out PAGE or --save DOC.qv7"},
        {"a chart of a picture", {"--headless", "--import", picture, "--chart", "line", "--out", existing}, 2,
         "--chart and --sheet go with workbooks"},
        {"the page over the picture", {"--headless", "--import", picture, "--out", picture}, 2,
         "--out names the imported file"},
        {"the document over the picture", {"--headless", "--import", picture, "--save", picture}, 2,
         "--save names the imported file"},
        {"the page and the document in one file", {"--headless", "--import", picture, "--save", existing, "--out", existing},
         2, "name the same file"},
        {"the page into a FIFO", {"--headless", "--import", picture, "--out", fifo}, 1, "is not a regular file"},
        {"the document into a folder", {"--headless", "--import", picture, "--save", folder.Path("folder.qv7")}, 1,
         "is a folder"},
        {"the page into no folder", {"--headless", "--import", picture, "--out", folder.Path("none/page.pdf")}, 1,
         "does not exist"},
        {"a damaged picture", {"--headless", "--import", damaged, "--out", existing}, 1, "GIF data are cut short"},
    };
    for (const Case& c : cases) {
        const auto r = RunCorvantine(c.args);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
    }
    EXPECT_EQ(ReadAll(existing), "what was there");
    EXPECT_EQ(ReadAll(picture), PngAt(20, 10, 72));
}

}  // namespace
