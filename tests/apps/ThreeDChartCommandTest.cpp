// ThreeDChartCommandTest.cpp - the chart command making a 3-D column chart: a PNG and a one-page PDF of the
// chart in its walls, the same picture in both, and the document saved with it opening to the same chart;
// 3-D line and ribbon charts whose PDFs hold their tick labels as text; wire-frame, scatter and surface charts.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <poppler.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using test_support::RunCorvantine;
using test_support::RunResult;
using test_support::ScratchFolder;

constexpr const char* kSheet =
    "\tNorth\tSouth\tWest\n"
    "2001\t10\t12\t5\n"
    "2002\t14\t9\t6\n"
    "2003\t18\t15\t7\n"
    "2004\t11\t20\t8\n";

// The first page of the PDF at path rendered for printing onto white at one pixel a point.
render_support::Picture PrintedPage(const std::string& path, int width, int height)
{
    render_support::Picture out;
    const std::string uri = "file://" + path;
    PopplerDocument* doc = poppler_document_new_from_file(uri.c_str(), nullptr, nullptr);
    PopplerPage* page = doc && poppler_document_get_n_pages(doc) > 0 ? poppler_document_get_page(doc, 0) : nullptr;
    if (page) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        poppler_page_render_for_printing(page, cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        out.width = width, out.height = height;
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                                y * cairo_image_surface_get_stride(s));
            out.pixels.insert(out.pixels.end(), row, row + width);
        }
        cairo_surface_destroy(s);
        g_object_unref(page);
    }
    if (doc)
        g_object_unref(doc);
    return out;
}

// Pixels of a and b that differ by more than tolerance in a channel.
long Unlike(const render_support::Picture& a, const render_support::Picture& b, int tolerance)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    long n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(int(a.pixels[i] >> shift & 0xFF) - int(b.pixels[i] >> shift & 0xFF)) > tolerance) {
                ++n;
                break;
            }
    return n;
}

TEST(ThreeDChartCommand, DrawsAColumnChartToPngAndPdfAndSavesIt)
{
    ScratchFolder folder("three-d-chart-command");
    const std::string cells = folder.Path("sheet.txt");
    std::ofstream(cells, std::ios::binary) << kSheet;
    const std::string png = folder.Path("chart.png"), pdf = folder.Path("chart.pdf"), doc = folder.Path("chart.qv7");
    const RunResult made = RunCorvantine({"--headless", "--chart", "3-D column", "--cells", cells, "--out", png,
                                          "--save", doc});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    const RunResult byNumber = RunCorvantine({"--headless", "--chart", "5", "--cells", cells, "--out", pdf});
    ASSERT_EQ(byNumber.status, 0) << byNumber.err;

    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(png, &picture));
    EXPECT_GT(picture.width, 150);
    EXPECT_GT(picture.height, 150);
    long inked = 0, coloured = 0;
    for (uint32_t p : picture.pixels) {
        const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        inked += (p & 0xFFFFFF) != 0xFFFFFF;
        coloured += std::max({r, g, b}) - std::min({r, g, b}) > 60;
    }
    EXPECT_GT(inked, long(picture.pixels.size()) / 5) << "walls and columns cover the page";
    EXPECT_GT(coloured, long(picture.pixels.size()) / 20) << "the columns in their series' colours";

    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Unlike(PrintedPage(pdf, picture.width, picture.height), picture, 0), 0)
        << "the PDF page shows the PNG's chart";

    // The saved document opens to the same chart.
    const std::string again = folder.Path("again.png");
    const RunResult opened = RunCorvantine({"--headless", "--open", doc, "--out", again});
    ASSERT_EQ(opened.status, 0) << opened.err;
    render_support::Picture reopened;
    ASSERT_TRUE(render_support::ReadPNG(again, &reopened));
    EXPECT_EQ(Unlike(reopened, picture, 0), 0);
}

// The labels of a 3-D line chart and of a 3-D ribbon chart are text in their PDFs: every category, series
// and value label.
TEST(ThreeDChartCommand, DrawsLineAndRibbonChartsWhosePdfsHoldTheirLabels)
{
    ScratchFolder folder("three-d-line-command");
    const std::string cells = folder.Path("sheet.txt");
    std::ofstream(cells, std::ios::binary) << kSheet;
    for (const std::string type : {"3-D line", "3-D ribbon"}) {
        const std::string name = type.substr(4);
        const std::string png = folder.Path(name + ".png"), pdf = folder.Path(name + ".pdf");
        for (const std::string& out : {png, pdf}) {
            const RunResult made = RunCorvantine({"--headless", "--chart", type, "--cells", cells, "--out", out});
            ASSERT_EQ(made.status, 0) << type << ": " << made.err;
            EXPECT_EQ(made.err, "") << type;
        }
        // In the order the page draws them: a projected label's glyphs lie on a slant, which the layout
        // order of the text would interleave with its neighbours'.
        const std::string text = folder.Path(name + ".txt");
        ASSERT_EQ(std::system(("pdftotext -raw '" + pdf + "' '" + text + "'").c_str()), 0);
        std::ifstream in(text, std::ios::binary);
        std::set<std::string> found;
        for (std::string word; in >> word;)
            found.insert(word);
        for (const char* label : {"2001", "2002", "2003", "2004", "North", "South", "West", "0", "4", "10", "16", "20"})
            EXPECT_TRUE(found.count(label)) << type << ": " << label;
    }
}

// The wire frame and surfaces of a grid and the scatter charts and surfaces of triples (x, y, z a series) draw
// through the command: a page with the chart's lines, symbols or bands on it, nothing said on standard error.
TEST(ThreeDChartCommand, DrawsWireFrameScatterAndSurfaceCharts)
{
    ScratchFolder folder("three-d-wire-scatter-command");
    const std::string grid = folder.Path("grid.txt"), triples = folder.Path("triples.txt");
    std::ofstream(grid, std::ios::binary) << kSheet;
    std::ofstream(triples, std::ios::binary) << "\tx\ty\tz\tx\ty\tz\n"
                                                "a\t1\t2\t3\t4\t1\t2\n"
                                                "b\t2\t4\t1\t3\t2\t5\n"
                                                "c\t3\t1\t4\t2\t4\t3\n"
                                                "d\t5\t3\t2\t1\t5\t4\n";
    const struct {
        const char* type;
        const std::string& cells;
    } cases[] = {{"3-D wire frame", grid},     {"3-D scatter", triples},  {"3-D scatter line", triples},
                 {"surface line", grid},       {"surface fill", grid},    {"xyz surface line", triples},
                 {"xyz surface fill", triples}};
    for (const auto& c : cases) {
        std::string name = c.type;
        std::replace(name.begin(), name.end(), ' ', '-');
        const std::string png = folder.Path(name + ".png");
        const RunResult made = RunCorvantine({"--headless", "--chart", c.type, "--cells", c.cells, "--out", png});
        ASSERT_EQ(made.status, 0) << c.type << ": " << made.err;
        EXPECT_EQ(made.err, "") << c.type;
        render_support::Picture picture;
        ASSERT_TRUE(render_support::ReadPNG(png, &picture)) << c.type;
        // Besides the grey walls and white: the series' lines, symbols or cells in their colours.
        long coloured = 0;
        for (uint32_t p : picture.pixels) {
            const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 60 || std::max({r, g, b}) < 60;
        }
        EXPECT_GT(coloured, 100) << c.type;
    }
}

}  // namespace
