// GraphicsImportTest.cpp - a PDF page drawn into a world and exported as PNG: the PNG holds the world's
// pixels exactly (colours with every byte distinct, smooth ramps, edges), its physical pixel size, and black
// where the bounds reach past the world; PNG and JPEG pictures read with their size and resolution, and
// damaged or oversized ones refused; the other picture formats read back by their own readers.
#include "toolbox/movies/GraphicsImport.h"

#include "tests/support/ScratchFiles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <openjpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>
#include <jpeglib.h>
#include <zlib.h>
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

namespace pictures {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A 12 x 8 picture: left half orange, right half blue.
uint32_t Expected(int x) { return x < 6 ? 0xFF8C1A : 0x0D33E6; }

cairo_surface_t* Source()
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 12, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image))[x] =
                Expected(x);
    cairo_surface_mark_dirty(image);
    return image;
}

// The PNG of Source, with a pHYs chunk of 5669 pixels a metre (144 dots per inch) after its IHDR.
std::string PngWithResolution()
{
    std::string png;
    cairo_surface_t* image = Source();
    cairo_surface_write_to_png_stream(
        image,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(image);
    std::string chunk("\0\0\0\x09pHYs\0\0\x16\x25\0\0\x16\x25\x01", 17);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), 13);
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk.push_back(char(crc >> shift & 0xFF));
    png.insert(8 + 25, chunk);   // after the signature and IHDR
    return png;
}

// Source as a baseline JPEG at 150 dots per inch, best quality.
std::string Jpeg()
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 12;
    info.image_height = 8;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;   // no colour subsampling
    info.density_unit = 1;
    info.X_density = info.Y_density = 150;
    jpeg_start_compress(&info, TRUE);
    unsigned char row[36];
    for (int x = 0; x < 12; ++x)
        for (int k = 0; k < 3; ++k)
            row[3 * x + k] = uint8_t(Expected(x) >> (16 - 8 * k));
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    free(out);
    return bytes;
}

// The picture drawn at its natural size, exported as PNG and read back: the pixels that stray from Source by
// more than tolerance in a channel.
int StrayPixels(GraphicsImportComponent importer, test_support::ScratchFolder& folder, int tolerance)
{
    Rect natural{};
    EXPECT_EQ(GraphicsImportGetNaturalBounds(importer, &natural), noErr);
    GWorldPtr world = nullptr;
    EXPECT_EQ(NewGWorld(&world, 32, &natural, nullptr, nullptr, 0), noErr);
    GraphicsImportSetGWorld(importer, world, nullptr);
    GraphicsImportSetDestRect(importer, &natural);
    GraphicsImportSetBoundsRect(importer, &natural);
    FSSpec out = SpecOf(folder.Path("drawn.png"));
    EXPECT_EQ(GraphicsImportExportImageFile(importer, FOUR_CHAR_CODE("PNG "), FOUR_CHAR_CODE("test"), &out, 0), noErr);
    DisposeGWorld(world);
    cairo_surface_t* read = cairo_image_surface_create_from_png(folder.Path("drawn.png").c_str());
    int stray = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            uint32_t got = 0;
            std::memcpy(&got, cairo_image_surface_get_data(read) + y * cairo_image_surface_get_stride(read) + 4 * x, 4);
            for (int shift : {0, 8, 16})
                stray += std::abs(int(got >> shift & 0xFF) - int(Expected(x) >> shift & 0xFF)) > tolerance;
        }
    cairo_surface_destroy(read);
    return stray;
}

TEST(GraphicsImport, PngAndJpegPicturesGiveTheirPixelsSizeAndResolution)
{
    test_support::ScratchFolder folder;
    const struct {
        const char* name;   // the name says nothing: the first bytes decide
        std::string bytes;
        OSType kind;
        Fixed resolution;
        int tolerance;
    } cases[] = {
        {"picture.dat", PngWithResolution(), FOUR_CHAR_CODE("PNG "), 144 << 16, 0},
        {"photo.png", Jpeg(), FOUR_CHAR_CODE("JPEG"), 150 << 16, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(folder.Path(c.name), c.bytes);
        FSSpec spec = SpecOf(folder.Path(c.name));
        GraphicsImportComponent importer = nullptr;
        ASSERT_EQ(GetGraphicsImporterForFile(&spec, &importer), noErr);
        Rect natural{};
        EXPECT_EQ(GraphicsImportGetNaturalBounds(importer, &natural), noErr);
        EXPECT_EQ(natural.bottom, 8);
        EXPECT_EQ(natural.right, 12);
        ImageDescriptionHandle description;
        ASSERT_EQ(GraphicsImportGetImageDescription(importer, &description), noErr);
        EXPECT_EQ((**description).cType, c.kind);
        EXPECT_NEAR((**description).hRes / 65536.0, c.resolution / 65536.0, 0.01);
        EXPECT_NEAR((**description).vRes / 65536.0, c.resolution / 65536.0, 0.01);
        EXPECT_EQ((**description).dataSize, int32_t(c.bytes.size()));
        DisposeHandle(description);
        PicHandle picture;
        ASSERT_EQ(GraphicsImportGetAsPicture(importer, &picture), noErr);
        ASSERT_TRUE(picture);
        const auto* header = reinterpret_cast<const unsigned char*>(*Handle(picture));
        EXPECT_EQ(header[6] << 8 | header[7], 8) << "the picture's frame: bottom";
        EXPECT_EQ(header[8] << 8 | header[9], 12) << "right";
        KillPicture(picture);
        EXPECT_EQ(StrayPixels(importer, folder, c.tolerance), 0);
        CloseComponent(importer);
    }
}

// A damaged or oversized picture is refused before its pixels are decoded; other bytes are no picture.
TEST(GraphicsImport, DamagedAndOversizedPicturesAreRefused)
{
    test_support::ScratchFolder folder;
    const std::string png = PngWithResolution(), jpeg = Jpeg();
    auto setBig32 = [](std::string s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s[at + size_t(i)] = char(v >> (24 - 8 * i));
        return s;
    };
    // The JPEG's frame header: FF C0, length, precision, then height and width.
    const size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    std::string jpegBomb = jpeg;
    for (size_t i : {frame + 5, frame + 7}) {
        jpegBomb[i] = char(0x0F);   // 4,000 a side (allowed sides and pixels) in a few hundred bytes
        jpegBomb[i + 1] = char(0xA0);
    }
    const struct {
        const char* what;
        std::string bytes;
        OSErr answer;
    } cases[] = {
        {"a PNG claiming 30,000 x 30,000 pixels", setBig32(setBig32(png, 16, 30000), 20, 30000), codecBadDataErr},
        {"a PNG claiming 4,000 x 4,000 pixels in a few bytes", setBig32(setBig32(png, 16, 4000), 20, 4000), codecBadDataErr},
        {"a PNG claiming 40,000 pixels a side", setBig32(setBig32(png, 16, 40000), 20, 1), codecBadDataErr},
        {"a PNG chunk longer than the file", setBig32(png, 33, 0x7FFFFFF0), codecBadDataErr},
        {"a PNG cut short", png.substr(0, png.size() / 2), codecBadDataErr},
        {"a JPEG claiming 4,000 x 4,000 pixels", jpegBomb, codecBadDataErr},
        {"a JPEG cut in its header", jpeg.substr(0, 40), codecBadDataErr},
        {"text", "plain text, no picture", cantFindHandler},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(folder.Path("bad.png"), c.bytes);
        FSSpec spec = SpecOf(folder.Path("bad.png"));
        GraphicsImportComponent importer = nullptr;
        EXPECT_EQ(GetGraphicsImporterForFile(&spec, &importer), c.answer);
        EXPECT_EQ(importer, nullptr);
    }
}

}  // namespace pictures

namespace {

// Pixel (x, y) of the exported pictures' world: every pixel its own colour in the lossless formats, large
// flat blocks for the lossy one, meeting where its colour blocks do.
uint32_t TestColour(int x, int y, bool blocks)
{
    if (blocks)
        return (x < 32 ? 0xD04010u : 0x2060C0u) ^ (y < 32 ? 0u : 0x00A000u);   // edges on the 16-pixel blocks
    return uint32_t(x * 4 & 0xFF) << 16 | uint32_t(y * 3 & 0xFF) << 8 | uint32_t((x * 7 + y * 11) & 0xFF);
}

GWorldPtr TestWorld(int width, int height, bool blocks)
{
    const Rect bounds{0, 0, int16_t(height), int16_t(width)};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr)
        return nullptr;
    const PixMapHandle pm = GetGWorldPixMap(world);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm))[x] =
                0xFF000000u | TestColour(x, y, blocks);
    return world;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t BE32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint8_t(b[at + 3]);
}
uint32_t LE32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

// How far a decoded picture (rows of 3 or 4 bytes a pixel, RGB first) lies from the world: the largest
// difference of one byte, and whether its size is the world's.
struct Difference {
    bool sameSize = false;
    int largest = 0;
};
Difference Compare(const unsigned char* pixels, int width, int height, size_t stride, int channels, int wantWidth,
                   int wantHeight, bool blocks)
{
    Difference d;
    d.sameSize = width == wantWidth && height == wantHeight;
    if (!d.sameSize)
        return d;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + size_t(y) * stride + size_t(x) * size_t(channels);
            const uint32_t want = TestColour(x, y, blocks);
            const int wanted[3] = {int(want >> 16), int(want >> 8 & 0xFF), int(want & 0xFF)};
            for (int c = 0; c < 3; ++c)
                d.largest = std::max(d.largest, std::abs(int(p[c]) - wanted[c]));
        }
    return d;
}

}  // namespace

// Each picture format reads back, in an independent reader, as the world's pixels at its size (exactly for
// the lossless ones), with the resolution where the reader tells it.
TEST(GraphicsExport, EveryPictureFormatReadsBackAsTheWorld)
{
    constexpr int kWidth = 53, kHeight = 70;   // odd rows for the bitmap's padding, three TIFF strips
    test_support::ScratchFolder folder("corvantine-picture-formats");
    const struct {
        OSType type;
        const char* name;
        bool lossy;
    } formats[] = {
        {FOUR_CHAR_CODE("JPEG"), "out.jpg", true},
        {FOUR_CHAR_CODE("TIFF"), "out.tif", false},
        {FOUR_CHAR_CODE("BMP "), "out.bmp", false},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.name);
        GWorldPtr world = TestWorld(kWidth, kHeight, f.lossy);
        ASSERT_NE(world, nullptr);
        const Rect bounds{0, 0, kHeight, kWidth};
        const std::string path = folder.Path(f.name);
        FSSpec spec = SpecOf(path);
        ASSERT_EQ(GraphicsExportWorldToFile(world, &bounds, 144 << 16, 144 << 16, f.type, FOUR_CHAR_CODE("test"), &spec),
                  noErr);
        DisposeGWorld(world);
        GError* error = nullptr;
        GdkPixbuf* read = gdk_pixbuf_new_from_file(path.c_str(), &error);
        ASSERT_NE(read, nullptr) << (error ? error->message : "");
        const Difference d = Compare(gdk_pixbuf_get_pixels(read), gdk_pixbuf_get_width(read),
                                     gdk_pixbuf_get_height(read), size_t(gdk_pixbuf_get_rowstride(read)),
                                     gdk_pixbuf_get_n_channels(read), kWidth, kHeight, f.lossy);
        EXPECT_TRUE(d.sameSize);
        EXPECT_LE(d.largest, f.lossy ? 24 : 0);
        if (const char* dpi = gdk_pixbuf_get_option(read, "x-dpi")) {
            EXPECT_STREQ(dpi, "144");
        }
        g_object_unref(read);
    }
}

// The JPEG 2000 file is lossless: the codec's own decoder gives every pixel back.
TEST(GraphicsExport, AJpeg2000FileIsLossless)
{
    constexpr int kWidth = 53, kHeight = 70;
    test_support::ScratchFolder folder("corvantine-picture-jp2");
    GWorldPtr world = TestWorld(kWidth, kHeight, false);
    ASSERT_NE(world, nullptr);
    const Rect bounds{0, 0, kHeight, kWidth};
    const std::string path = folder.Path("out.jp2");
    FSSpec spec = SpecOf(path);
    ASSERT_EQ(GraphicsExportWorldToFile(world, &bounds, 72 << 16, 72 << 16, FOUR_CHAR_CODE("jp2 "),
                                        FOUR_CHAR_CODE("test"), &spec),
              noErr);
    DisposeGWorld(world);
    opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_TRUE);
    ASSERT_NE(stream, nullptr);
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_JP2);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    ASSERT_TRUE(opj_setup_decoder(codec, &parameters));
    opj_image_t* image = nullptr;
    ASSERT_TRUE(opj_read_header(stream, codec, &image));
    ASSERT_TRUE(opj_decode(codec, stream, image) && opj_end_decompress(codec, stream));
    ASSERT_EQ(image->numcomps, 3u);
    std::vector<unsigned char> rgb(size_t(kWidth) * kHeight * 3);
    const bool sameSize = int(image->comps[0].w) == kWidth && int(image->comps[0].h) == kHeight;
    EXPECT_TRUE(sameSize);
    if (sameSize)
        for (size_t i = 0; i < size_t(kWidth) * kHeight; ++i)
            for (int c = 0; c < 3; ++c)
                rgb[3 * i + size_t(c)] = uint8_t(image->comps[c].data[i]);
    const Difference d = Compare(rgb.data(), kWidth, kHeight, size_t(kWidth) * 3, 3, kWidth, kHeight, false);
    EXPECT_EQ(d.largest, 0);
    opj_image_destroy(image);
    opj_destroy_codec(codec);
    opj_stream_destroy(stream);
}

// The layered-image file, field by field: the 26-byte header, no colour-mode data, the resolution resource
// (1005: 16.16 dots per inch, shown in pixels per inch and inches), no layers, raw planes R, G, B.
TEST(GraphicsExport, ALayeredImageFileHoldsItsHeaderResolutionAndPlanes)
{
    constexpr int kWidth = 5, kHeight = 3;
    test_support::ScratchFolder folder("corvantine-picture-psd");
    GWorldPtr world = TestWorld(kWidth, kHeight, false);
    ASSERT_NE(world, nullptr);
    const Rect bounds{0, 0, kHeight, kWidth};
    const std::string path = folder.Path("out.psd");
    FSSpec spec = SpecOf(path);
    ASSERT_EQ(GraphicsExportWorldToFile(world, &bounds, 300 << 16, 150 << 16, FOUR_CHAR_CODE("8BPS"),
                                        FOUR_CHAR_CODE("test"), &spec),
              noErr);
    DisposeGWorld(world);
    const std::string b = ReadAll(path);
    const std::string header("8BPS\0\1\0\0\0\0\0\0\0\3\0\0\0\3\0\0\0\5\0\x08\0\3", 26);
    ASSERT_GE(b.size(), 26u + 4 + 4 + 28 + 4 + 2 + 3 * kWidth * kHeight);
    EXPECT_EQ(b.substr(0, 26), header);
    EXPECT_EQ(BE32(b, 26), 0u);    // colour-mode data
    EXPECT_EQ(BE32(b, 30), 28u);   // image resources
    EXPECT_EQ(b.substr(34, 12), std::string("8BIM\x03\xED\0\0\0\0\0\x10", 12));
    EXPECT_EQ(BE32(b, 46), 300u << 16);
    EXPECT_EQ(b.substr(50, 4), std::string("\0\1\0\1", 4));
    EXPECT_EQ(BE32(b, 54), 150u << 16);
    EXPECT_EQ(BE32(b, 62), 0u);    // layers and masks
    EXPECT_EQ(b.substr(66, 2), std::string("\0\0", 2));
    ASSERT_EQ(b.size(), 68u + 3 * kWidth * kHeight);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(uint8_t(b[68 + size_t(c * kWidth * kHeight + y * kWidth + x)]),
                          uint8_t(TestColour(x, y, false) >> (16 - 8 * c)));
}

// The bitmap's headers, field by field: file size, pixel offset 54, 40-byte header, bottom-up 24 bits,
// pixels per metre; each row padded to four bytes.
TEST(GraphicsExport, ABitmapStatesItsSizeResolutionAndPaddedRows)
{
    constexpr int kWidth = 5, kHeight = 2;   // 15 bytes a row, padded to 16
    test_support::ScratchFolder folder("corvantine-picture-bmp");
    GWorldPtr world = TestWorld(kWidth, kHeight, false);
    ASSERT_NE(world, nullptr);
    const Rect bounds{0, 0, kHeight, kWidth};
    const std::string path = folder.Path("out.bmp");
    FSSpec spec = SpecOf(path);
    ASSERT_EQ(GraphicsExportWorldToFile(world, &bounds, 144 << 16, 72 << 16, FOUR_CHAR_CODE("BMPf"),
                                        FOUR_CHAR_CODE("test"), &spec),
              noErr);
    DisposeGWorld(world);
    const std::string b = ReadAll(path);
    ASSERT_EQ(b.size(), 54u + 2 * 16);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(LE32(b, 2), 86u);
    EXPECT_EQ(LE32(b, 10), 54u);
    EXPECT_EQ(LE32(b, 14), 40u);
    EXPECT_EQ(LE32(b, 18), 5u);
    EXPECT_EQ(LE32(b, 22), 2u);
    EXPECT_EQ(LE32(b, 26), 1u | 24u << 16);
    EXPECT_EQ(LE32(b, 38), 5669u);
    EXPECT_EQ(LE32(b, 42), 2835u);
    // The first row stored is the bottom one, blue first.
    const uint32_t bottomLeft = TestColour(0, 1, false);
    EXPECT_EQ(uint8_t(b[54]), uint8_t(bottomLeft));
    EXPECT_EQ(uint8_t(b[56]), uint8_t(bottomLeft >> 16));
    EXPECT_EQ(b[54 + 15], '\0');
}

// A type no writer knows is refused and leaves no file; an area larger than a format states is refused.
TEST(GraphicsExport, UnknownTypesAndOversizedAreasAreRefused)
{
    test_support::ScratchFolder folder("corvantine-picture-refused");
    GWorldPtr world = TestWorld(8, 8, false);
    ASSERT_NE(world, nullptr);
    const Rect bounds{0, 0, 8, 8};
    const std::string path = folder.Path("out.gif");
    FSSpec spec = SpecOf(path);
    EXPECT_EQ(GraphicsExportWorldToFile(world, &bounds, 72 << 16, 72 << 16, FOUR_CHAR_CODE("GIFf"),
                                        FOUR_CHAR_CODE("test"), &spec),
              cantFindHandler);
    EXPECT_FALSE(std::filesystem::exists(path));
    const Rect wide{0, 0, 8, 31000};   // past the layered-image file's 30,000 pixels a side
    const std::string psd = folder.Path("out.psd");
    FSSpec psdSpec = SpecOf(psd);
    EXPECT_EQ(GraphicsExportWorldToFile(world, &wide, 72 << 16, 72 << 16, FOUR_CHAR_CODE("8BPS"),
                                        FOUR_CHAR_CODE("test"), &psdSpec),
              paramErr);
    EXPECT_FALSE(std::filesystem::exists(psd));
    DisposeGWorld(world);
}
