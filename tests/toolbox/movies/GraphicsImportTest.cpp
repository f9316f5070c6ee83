// GraphicsImportTest.cpp - a PDF page drawn into a world and exported as PNG: the PNG holds the world's
// pixels exactly (colours with every byte distinct, smooth ramps, edges), its physical pixel size, and black
// where the bounds reach past the world.
#include "toolbox/movies/GraphicsImport.h"

#include "tests/support/ScratchFiles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

FSSpec SpecOf(const std::string& path)
{
    Str255 name;
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec where{};
    FSMakeFSSpec(0, 0, name, &where);
    return where;
}

// A 100 x 60-point page: a ramp from orange to blue across, a half-transparent green bar over it, and
// small squares of colours whose three bytes all differ.
void WritePage(const std::string& path)
{
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 100, 60);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 100, 0);
    cairo_pattern_add_color_stop_rgb(ramp, 0, 1.0, 0.55, 0.1);
    cairo_pattern_add_color_stop_rgb(ramp, 1, 0.05, 0.2, 0.9);
    cairo_set_source(cr, ramp);
    cairo_rectangle(cr, 0, 0, 100, 30);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
    cairo_set_source_rgba(cr, 0.1, 0.8, 0.3, 0.5);
    cairo_rectangle(cr, 10.5, 5.25, 60, 35);
    cairo_fill(cr);
    const double colours[][3] = {{0.1, 0.4, 0.7}, {0.9, 0.2, 0.6}, {0.3, 0.95, 0.05}, {0.5, 0.01, 0.99}};
    for (int i = 0; i < 4; ++i) {
        cairo_set_source_rgb(cr, colours[i][0], colours[i][1], colours[i][2]);
        cairo_arc(cr, 15 + 22 * i, 48, 7.3, 0, 6.2832);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// The pixels per metre of a PNG's pHYs chunk (x); 0 when it has none.
uint32_t PixelsPerMetre(const std::string& png)
{
    const size_t at = png.find("pHYs");
    if (at == std::string::npos || at + 8 > png.size())
        return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | uint8_t(png[at + 4 + size_t(i)]);
    return v;
}

TEST(GraphicsImport, APngHoldsTheWorldsPixelsAndBlackPastIt)
{
    test_support::ScratchFolder folder;
    const std::string pdf = folder.Path("page.pdf");
    WritePage(pdf);
    FSSpec pdfSpec = SpecOf(pdf);
    GraphicsImportComponent importer = nullptr;
    ASSERT_EQ(GetGraphicsImporterForFile(&pdfSpec, &importer), noErr);
    // The page at 2 pixels a point, in a world whose local coordinates start at (7, 3).
    const Rect world{3, 7, 3 + 120, 7 + 200};
    GWorldPtr gworld = nullptr;
    ASSERT_EQ(NewGWorld(&gworld, 32, &world, nullptr, nullptr, 0), noErr);
    ASSERT_EQ(GraphicsImportSetGWorld(importer, gworld, nullptr), noErr);
    ASSERT_EQ(GraphicsImportSetDestRect(importer, &world), noErr);
    ASSERT_EQ(GraphicsImportSetExportResolution(importer, 144 << 16, 144 << 16), noErr);

    struct Case {
        Rect bounds;
        const char* what;
    };
    const Case cases[] = {
        {world, "the whole world"},
        {Rect{13, 27, 83, 127}, "a part inside it"},
        {Rect{-2, 0, 130, 215}, "past every edge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string png = folder.Path("out.png");
        FSSpec pngSpec = SpecOf(png);
        ASSERT_EQ(GraphicsImportSetBoundsRect(importer, &c.bounds), noErr);
        ASSERT_EQ(GraphicsImportExportImageFile(importer, FOUR_CHAR_CODE("PNG "), FOUR_CHAR_CODE("test"), &pngSpec, 0),
                  noErr);
        std::ifstream in(png, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(PixelsPerMetre(bytes), 5669u);   // 144 dots per inch

        cairo_surface_t* read = cairo_image_surface_create_from_png(png.c_str());
        ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
        const int width = c.bounds.right - c.bounds.left, height = c.bounds.bottom - c.bounds.top;
        ASSERT_EQ(cairo_image_surface_get_width(read), width);
        ASSERT_EQ(cairo_image_surface_get_height(read), height);
        const PixMapHandle pm = GetGWorldPixMap(gworld);
        int differ = 0, coloured = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int wx = c.bounds.left + x - world.left, wy = c.bounds.top + y - world.top;
                uint32_t want = 0;   // black past the world
                if (wx >= 0 && wx < world.right - world.left && wy >= 0 && wy < world.bottom - world.top)
                    want = reinterpret_cast<const uint32_t*>(GetPixBaseAddr(pm) + wy * GetPixRowBytes(pm))[wx] & 0xFFFFFF;
                uint32_t got = 0;
                std::memcpy(&got, cairo_image_surface_get_data(read) + y * cairo_image_surface_get_stride(read) + 4 * x, 4);
                got &= 0xFFFFFF;
                differ += got != want;
                coloured += (got >> 16) != (got & 0xFF) && (got >> 8 & 0xFF) != (got & 0xFF);
            }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(coloured, width * height / 4) << "the page is drawn, in colour";
        cairo_surface_destroy(read);
    }
    CloseComponent(importer);
    DisposeGWorld(gworld);
}

// A page's natural bounds are whole points of at least 1 on each side; a side past the 32,767 points a
// rectangle holds is refused rather than wrapped round to a wrong (or negative) size.
TEST(GraphicsImport, NaturalBoundsHoldThePageOrAreRefused)
{
    struct Case {
        double width, height;
        OSErr answer;
        Rect bounds;
    };
    const Case cases[] = {
        {100, 60, noErr, Rect{0, 0, 60, 100}},
        {0.4, 10.6, noErr, Rect{0, 0, 11, 1}},
        {32767, 20, noErr, Rect{0, 0, 20, 32767}},
        {40000, 20, paramErr, Rect{}},
        {20, 70000, paramErr, Rect{}},
    };
    test_support::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const std::string pdf = folder.Path("page.pdf");
        cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), c.width, c.height);
        cairo_surface_destroy(surface);
        FSSpec spec = SpecOf(pdf);
        GraphicsImportComponent importer = nullptr;
        ASSERT_EQ(GetGraphicsImporterForFile(&spec, &importer), noErr);
        Rect natural = {1, 2, 3, 4};
        EXPECT_EQ(GraphicsImportGetNaturalBounds(importer, &natural), c.answer);
        EXPECT_EQ(natural.top, c.bounds.top);
        EXPECT_EQ(natural.left, c.bounds.left);
        EXPECT_EQ(natural.bottom, c.bounds.bottom);
        EXPECT_EQ(natural.right, c.bounds.right);
        CloseComponent(importer);
    }
}

}  // namespace
