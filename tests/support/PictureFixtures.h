// PictureFixtures.h - small picture files of every format the graphics importers read, made for a test:
// written byte by byte from the formats' own layouts (GIF, Targa, XPM, XBM, layered-image files), or by the
// formats' own libraries (TIFF through libtiff, WebP through libwebp, PNG through cairo, icons and bitmaps
// through gdk-pixbuf). A test that includes this header links those libraries.
//
// Most fixtures show FixtureColour: every pixel its own colour, so a picture read wrongly (a row swapped,
// a channel shifted) shows at once.
#pragma once

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

// 0xRRGGBB of pixel (x, y) of the fixtures.
inline uint32_t FixtureColour(int x, int y)
{
    return uint32_t((x * 53 + 20) & 0xFF) << 16 | uint32_t((y * 71 + 10) & 0xFF) << 8 | uint32_t((200 - x * 29 - y * 17) & 0xFF);
}

inline void PutLittle16(std::string& out, uint32_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8 & 0xFF));
}
inline void PutLittle32(std::string& out, uint32_t v)
{
    PutLittle16(out, v & 0xFFFF);
    PutLittle16(out, v >> 16);
}
inline void PutBig16(std::string& out, uint32_t v)
{
    out.push_back(char(v >> 8 & 0xFF));
    out.push_back(char(v & 0xFF));
}
inline void PutBig32(std::string& out, uint32_t v)
{
    PutBig16(out, v >> 16);
    PutBig16(out, v & 0xFFFF);
}

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A PNG of FixtureColour, width x height, no stated resolution.
inline std::string PngFixture(int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x] =
                0xFF000000u | FixtureColour(x, y);
    cairo_surface_mark_dirty(s);
    std::string png;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(s);
    return png;
}

// A GIF of palette colours (at most 4) with one index a pixel, rows top down; with secondFrame, a second
// frame of colour 1 everywhere follows the first. Its codes are written 3 bits each, a clear code every
// two pixels, so the code width never grows.
inline std::string GifFixture(int width, int height, const std::vector<uint32_t>& palette,
                              const std::vector<uint8_t>& indices, bool secondFrame = false)
{
    std::string out("GIF89a", 6);
    PutLittle16(out, uint32_t(width));
    PutLittle16(out, uint32_t(height));
    out.push_back(char(0x80 | 0x01));   // a global table of 4 colours
    out.push_back(0);
    out.push_back(0);
    for (int i = 0; i < 4; ++i) {
        const uint32_t c = i < int(palette.size()) ? palette[size_t(i)] : 0;
        out.push_back(char(c >> 16));
        out.push_back(char(c >> 8));
        out.push_back(char(c));
    }
    const auto frame = [&](const std::vector<uint8_t>& pixels) {
        out.push_back(0x2C);
        PutLittle16(out, 0);
        PutLittle16(out, 0);
        PutLittle16(out, uint32_t(width));
        PutLittle16(out, uint32_t(height));
        out.push_back(0);
        out.push_back(2);   // the minimum code size: clear is 4, end 5
        std::string data;
        uint32_t bits = 0, count = 0;
        const auto code = [&](uint32_t c) {
            bits |= c << count;
            count += 3;
            while (count >= 8) {
                data.push_back(char(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (i % 2 == 0)
                code(4);
            code(pixels[i]);
        }
        code(5);
        if (count)
            data.push_back(char(bits & 0xFF));
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data.size() - at);
            out.push_back(char(n));
            out.append(data, at, n);
        }
        out.push_back(0);
    };
    frame(indices);
    if (secondFrame)
        frame(std::vector<uint8_t>(indices.size(), 1));
    out.push_back(0x3B);
    return out;
}

// An uncoded 24-bit Targa of FixtureColour, its rows top down.
inline std::string TargaFixture(int width, int height)
{
    std::string out(18, '\0');
    out[2] = 2;
    out[12] = char(width & 0xFF);
    out[13] = char(width >> 8);
    out[14] = char(height & 0xFF);
    out[15] = char(height >> 8);
    out[16] = 24;
    out[17] = 0x20;   // the first row is the top one
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = FixtureColour(x, y);
            out.push_back(char(c));
            out.push_back(char(c >> 8));
            out.push_back(char(c >> 16));
        }
    return out;
}

// An XPM of two colours: 'a' black, 'b' #FF8000, the pixels as the rows' texts say.
inline std::string XpmFixture(const std::vector<std::string>& rows)
{
    std::string out = "/* XPM */\nstatic char *fixture[] = {\n\"" + std::to_string(rows.front().size()) + " " +
                      std::to_string(rows.size()) + " 2 1\",\n\"a c #000000\",\n\"b c #FF8000\",\n";
    for (const std::string& row : rows)
        out += "\"" + row + "\",\n";
    return out + "};\n";
}

// An XBM of the rows' texts: 'x' a set (black) bit, anything else a clear (white) one.
inline std::string XbmFixture(const std::vector<std::string>& rows)
{
    const size_t width = rows.front().size();
    std::string out = "#define fixture_width " + std::to_string(width) + "\n#define fixture_height " +
                      std::to_string(rows.size()) + "\nstatic unsigned char fixture_bits[] = {\n";
    char hex[8];
    for (const std::string& row : rows)
        for (size_t byte = 0; byte < (width + 7) / 8; ++byte) {
            unsigned value = 0;
            for (size_t bit = 0; bit < 8 && byte * 8 + bit < width; ++bit)
                if (row[byte * 8 + bit] == 'x')
                    value |= 1u << bit;   // the first pixel is the lowest bit
            std::snprintf(hex, sizeof hex, "0x%02x, ", value);
            out += hex;
        }
    return out + "};\n";
}

// A lossless WebP of FixtureColour.
inline std::string WebPFixture(int width, int height)
{
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k)
                rgb[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(k)] = uint8_t(FixtureColour(x, y) >> (16 - 8 * k));
    uint8_t* out = nullptr;
    const size_t size = WebPEncodeLosslessRGB(rgb.data(), width, height, width * 3, &out);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    WebPFree(out);
    return bytes;
}

// The kind of TIFF TiffFixture writes.
struct TiffKind {
    uint16_t bits = 8;           // a sample: 8 or 16
    bool cmyk = false;           // the inks of FixtureColour (no black: k = 0) in place of its RGB
    bool planes = false;         // each sample in a plane of its own
    bool alpha = false;          // an unassociated alpha sample after the colour, 128 everywhere
    int pages = 1;               // later pages are 3 x 3, of another colour
    float dpi = 0;               // 0: no resolution stated
};

// A TIFF of FixtureColour written at path by libtiff (LZW-coded strips of 2 rows); its bytes.
inline std::string TiffFixture(const std::string& path, int width, int height, TiffKind kind)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        return {};
    for (int page = 0; page < kind.pages; ++page) {
        const int w = page == 0 ? width : 3, h = page == 0 ? height : 3;
        const uint16_t colours = kind.cmyk ? 4 : 3, samples = uint16_t(colours + (kind.alpha ? 1 : 0));
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(w));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(h));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, kind.bits);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind.cmyk ? PHOTOMETRIC_SEPARATED : PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, kind.planes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2u);
        if (kind.alpha) {
            const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
        }
        if (kind.dpi > 0) {
            TIFFSetField(tiff, TIFFTAG_XRESOLUTION, kind.dpi);
            TIFFSetField(tiff, TIFFTAG_YRESOLUTION, kind.dpi);
            TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        }
        if (kind.pages > 1)
            TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        const size_t bytes = kind.bits / 8;
        std::vector<uint8_t> row(size_t(w) * samples * bytes);
        const auto value = [&](int x, int y, int sample) -> uint32_t {
            const uint32_t c = page == 0 ? FixtureColour(x, y) : 0x2040E0u;
            if (sample == colours)
                return 128;
            const uint32_t rgb[3] = {c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF};
            if (!kind.cmyk)
                return rgb[sample];
            return sample == 3 ? 0 : 255 - rgb[sample];
        };
        const auto put = [&](size_t at, uint32_t v8) {
            if (bytes == 1) {
                row[at] = uint8_t(v8);
            } else {
                const uint16_t v16 = uint16_t(v8 * 257);
                std::memcpy(&row[at * 2], &v16, 2);   // libtiff takes samples in the machine's order
            }
        };
        for (uint16_t plane = 0; plane < (kind.planes ? samples : 1); ++plane)
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    if (kind.planes)
                        put(size_t(x), value(x, y, plane));
                    else
                        for (int s = 0; s < samples; ++s)
                            put(size_t(x) * samples + size_t(s), value(x, y, s));
                }
                TIFFWriteScanline(tiff, row.data(), uint32_t(y), plane);
            }
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
    return FileBytes(path);
}

// The kind of layered-image file PhotoshopFixture writes.
struct PsdKind {
    uint16_t version = 1;   // 2: the large kind
    uint16_t mode = 3;      // 1 grey, 3 RGB, 4 CMYK, 9 Lab ...
    uint16_t bits = 8;      // 8 or 16
    bool packed = false;    // run-length coded rows
    uint16_t coding = 0xFFFF;   // a coding to state in place of raw or run-length (0xFFFF: none)
    uint32_t dpi = 0;       // 0: no resolution resource
    uint16_t extra = 0;     // channels after the colour ones (their planes all 0)
};

// A layered-image file of FixtureColour (grey: its green), no layers.
inline std::string PhotoshopFixture(int width, int height, PsdKind kind)
{
    const uint16_t colours = kind.mode == 4 ? 4 : kind.mode == 3 || kind.mode == 9 ? 3 : 1;
    const uint16_t channels = uint16_t(colours + kind.extra);
    std::string out("8BPS", 4);
    PutBig16(out, kind.version);
    out.append(6, '\0');
    PutBig16(out, channels);
    PutBig32(out, uint32_t(height));
    PutBig32(out, uint32_t(width));
    PutBig16(out, kind.bits);
    PutBig16(out, kind.mode);
    PutBig32(out, 0);   // no colour-mode data
    std::string resources;
    if (kind.dpi) {
        resources = std::string("8BIM\x03\xED\0\0", 8);
        PutBig32(resources, 16);
        PutBig32(resources, kind.dpi << 16);
        PutBig32(resources, 0x00010001);
        PutBig32(resources, kind.dpi << 16);
        PutBig32(resources, 0x00010001);
    }
    PutBig32(out, uint32_t(resources.size()));
    out += resources;
    if (kind.version == 2)
        PutBig32(out, 0);
    PutBig32(out, 0);   // no layers
    PutBig16(out, kind.coding != 0xFFFF ? kind.coding : kind.packed ? 1 : 0);
    const auto sample = [&](int x, int y, int channel) -> uint8_t {
        if (channel >= colours)
            return 0;
        const uint32_t c = FixtureColour(x, y);
        const uint8_t rgb[3] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
        if (kind.mode == 1)
            return rgb[1];
        if (kind.mode == 4)
            return channel == 3 ? 255 : rgb[channel];   // stored inverted: the paper each ink leaves
        return rgb[channel];
    };
    std::vector<std::string> rows;
    for (int channel = 0; channel < channels; ++channel)
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                row.push_back(char(sample(x, y, channel)));
                if (kind.bits == 16)
                    row.push_back(char(0x5A));   // the low byte, which the picture drops
            }
            if (kind.packed) {
                // Literal runs of at most 128 bytes.
                std::string coded;
                for (size_t at = 0; at < row.size(); at += 128) {
                    const size_t n = std::min<size_t>(128, row.size() - at);
                    coded.push_back(char(n - 1));
                    coded.append(row, at, n);
                }
                row = coded;
            }
            rows.push_back(row);
        }
    if (kind.packed)
        for (const std::string& row : rows) {
            if (kind.version == 2)
                PutBig32(out, uint32_t(row.size()));
            else
                PutBig16(out, uint32_t(row.size()));
        }
    for (const std::string& row : rows)
        out += row;
    return out;
}

// The picture of FixtureColour saved by gdk-pixbuf as type ("ico", "bmp", "jpeg" ...).
inline std::string PixbufFixture(int width, int height, const char* type)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            guchar* p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * 3;
            const uint32_t c = FixtureColour(x, y);
            p[0] = guchar(c >> 16);
            p[1] = guchar(c >> 8);
            p[2] = guchar(c);
        }
    gchar* buffer = nullptr;
    gsize size = 0;
    std::string bytes;
    if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, nullptr, nullptr))
        bytes.assign(buffer, size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

}  // namespace test_support
