// MovieRunTest.cpp - movies through the program: the headless import places a movie file (told by its
// bytes) on a new page with its poster, saves it and opens it again; a movie that cannot play ends with one
// line saying why; a program without its movie module says that no movie engine runs; and a command that
// opens no movie never loads the movie module or GStreamer (the dynamic loader's own account of the objects
// it maps says so), while one that opens a document with a movie does.
#include "tests/apps/RunProgram.h"
#include "tests/support/movies/MovieFixtures.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using test_support::FinishCorvantine;
using test_support::RunCorvantine;
using test_support::RunResult;
using test_support::ScratchFolder;
using test_support::StartCorvantine;

// The objects the dynamic loader maps for the run, as LD_DEBUG=files lists them on standard error.
RunResult RunListingObjects(std::vector<std::string> args)
{
    test_support::StartedRun run = StartCorvantine(std::move(args), "", {"LD_DEBUG=files"});
    return FinishCorvantine(run);
}

std::string Tail(const std::string& text) { return text.substr(text.size() > 2000 ? text.size() - 2000 : 0); }

// The pixel (x, y) of a PNG file as 0xRRGGBB; 0 outside it or for no picture.
uint32_t PixelOf(const std::string& png, int x, int y)
{
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    uint32_t rgb = 0;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(image) &&
        y < cairo_image_surface_get_height(image)) {
        cairo_surface_flush(image);
        const auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        rgb = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    cairo_surface_destroy(image);
    return rgb;
}

std::string MakeMovie(ScratchFolder& folder, const std::string& name, test_support::MovieSpec spec = {})
{
    const std::string path = folder.Path(name);
    std::string why;
    EXPECT_TRUE(test_support::MakeMovieFile(path, spec, &why)) << why;
    return path;
}

// The colour bars' poster: white at the top left, blue at the top right.
void ExpectPoster(const std::string& png)
{
    const uint32_t left = PixelOf(png, 10, 10), right = PixelOf(png, 150, 10);
    EXPECT_GT(left >> 8 & 0xFF, 200u) << std::hex << left << ": white";
    EXPECT_GT(right & 0xFF, 150u) << std::hex << right << ": blue";
    EXPECT_LT(right >> 8 & 0xFF, 60u) << std::hex << right;
}

// A movie whose name says nothing (told by its bytes) is placed with its poster; the document saved with it
// opens again with the movie found through its alias, which loads GStreamer, and draws the same page.
TEST(MovieRun, TheImportPlacesAMovieWithItsPosterAndTheDocumentFindsItAgain)
{
    ScratchFolder folder{"movie-run"};
    const std::string movie = MakeMovie(folder, "clip.dat");
    const std::string doc = folder.Path("clip.qv7"), direct = folder.Path("direct.png");
    const std::string reopened = folder.Path("reopened.png");
    const RunResult r = RunCorvantine({"--headless", "--import", movie, "--save", doc, "--out", direct});
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectPoster(direct);
    const RunResult again = RunListingObjects({"--headless", "--open", doc, "--out", reopened});
    ASSERT_EQ(again.status, 0) << Tail(again.err);
    EXPECT_NE(again.err.find("corvantine-gstreamer"), std::string::npos) << "the movie was opened";
    EXPECT_NE(again.err.find("libgstreamer-1.0"), std::string::npos);
    ExpectPoster(reopened);
}

// What cannot play ends with status 1 and one line that says why; nothing is written.
TEST(MovieRun, AMovieThatCannotPlayEndsWithOneLineSayingWhy)
{
    ScratchFolder folder{"movie-run"};
    const std::string movie = MakeMovie(folder, "clip.mov", {.kind = test_support::MovieKind::kQuickTime});
    test_support::WriteBytes(movie, test_support::WithUnknownCodec(test_support::FileBytes(movie)));
    const std::string cut = folder.Path("cut.webm");
    test_support::WriteBytes(cut, test_support::FileBytes(MakeMovie(folder, "whole.webm")).substr(0, 200));
    struct Case {
        std::string file;
        const char* says;
    };
    for (const Case& c : {Case{movie, "which is not installed"}, Case{cut, "damaged or cut short"}}) {
        const std::string page = folder.Path("page.png");
        const RunResult r = RunCorvantine({"--headless", "--import", c.file, "--out", page});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(page)) << c.file;
    }
}

// A program installed without its movie module has no movie engine: the import says so in one line.
TEST(MovieRun, WithoutItsMovieModuleTheProgramSaysNoMovieEngineRuns)
{
    ScratchFolder folder{"movie-run"};
    std::filesystem::create_directory(folder.Path("bin"));
    const std::string program = folder.Path("bin/corvantine");
    std::filesystem::copy_file(test_support::kCorvantineProgram, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    const std::string movie = MakeMovie(folder, "clip.webm");
    test_support::StartedRun run =
        StartCorvantine({"--headless", "--import", movie, "--out", folder.Path("page.png")},
                        std::string(CORVANTINE_BINARY_DIR) + "/share/corvantine", {}, program);
    const RunResult r = FinishCorvantine(run);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("no movie engine"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(MovieRun, AChartCommandLoadsNeitherTheMovieModuleNorGStreamer)
{
    ScratchFolder folder{"movie-run"};
    const std::string cells = folder.Path("cells.txt");
    std::ofstream(cells) << "\tA\tB\nx\t1\t2\ny\t3\t4\n";
    const RunResult r = RunListingObjects({"--headless", "--chart", "column", "--cells", cells, "--out",
                                           folder.Path("chart.png")});
    ASSERT_EQ(r.status, 0) << Tail(r.err);
    ASSERT_NE(r.err.find("file=libcairo"), std::string::npos) << "the loader lists what it maps";
    EXPECT_EQ(r.err.find("corvantine-gstreamer"), std::string::npos);
    EXPECT_EQ(r.err.find("libgstreamer-1.0"), std::string::npos);
}

}  // namespace
