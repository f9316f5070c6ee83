// PixbufReaders.cpp - GIF, Windows bitmap, Windows icon, XPM, XBM and Targa pictures through gdk-pixbuf's
// loaders, which need no display and are read the first time a picture asks for one.
//
// Each format is told by its bytes here and handed to its own loader by name, never to the loader that
// gdk-pixbuf would guess: no other loader ever sees the bytes. Before a loader sees them, the header is read
// here and its sizes checked (the sides and pixels allowed, and what the data can hold where the format
// bounds it), and every length of it against the bytes left:
//  - GIF: the blocks are walked to the end of the first image, and only that much (with the trailer) goes to
//    the loader: the first frame is the picture, and no later frame is decoded; its coded data can hold its
//    pixels (each code at most one pixel longer than the one before);
//  - Windows bitmap: its info header is of a size bitmaps have, that header, its palette and the start of its
//    pixels lie in the file, and uncoded rows fit it; its resolution is read here;
//  - Windows icon: each image of the directory lies inside the file, and its own header's size is allowed;
//  - XPM: the pixels' characters (and the colours') fit the file;
//  - XBM: the bits' bytes, two characters each at the least, fit the file;
//  - Targa, which has no mark of its own: a header that is one in every field, its uncoded pixels in the
//    file, a coded run covering at most 128 pixels.
#include "toolbox/movies/GraphicsImportPrivate.h"
#include "toolbox/movies/PictureLibraries.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The pixels of the bytes through the loader of that name: Read or Refused (with why). The size the loader
// reports is checked again before its pixels are taken.
PictureRead Load(const char* loaderName, const char* format, OSType kind, const unsigned char* bytes, size_t length,
                 DecodedPicture* picture, std::string* why)
{
    const PixbufLibraryRec* pixbufs = PixbufLibrary();
    GError* error = nullptr;
    GdkPixbufLoader* loader = pixbufs ? pixbufs->gdk_pixbuf_loader_new_with_type(loaderName, &error) : nullptr;
    if (!loader) {
        g_clear_error(&error);
        *why = std::string("no reader of ") + format + " pictures is installed";
        return PictureRead::Refused;
    }
    struct Size {
        int width = 0, height = 0;
    } size;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(+[](GdkPixbufLoader*, int width, int height, gpointer data) {
        auto* s = static_cast<Size*>(data);
        s->width = width;
        s->height = height;
    }), &size);
    bool ok = pixbufs->gdk_pixbuf_loader_write(loader, bytes, length, &error) != FALSE;
    g_clear_error(&error);
    ok = pixbufs->gdk_pixbuf_loader_close(loader, ok ? &error : nullptr) != FALSE && ok;
    g_clear_error(&error);
    GdkPixbuf* pixbuf = ok ? pixbufs->gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf && !PictureSizeAllowed(uint64_t(std::max(size.width, 0)), uint64_t(std::max(size.height, 0)))) {
        *why = TooLarge(uint64_t(std::max(size.width, 0)), uint64_t(std::max(size.height, 0)));
        g_object_unref(loader);
        return PictureRead::Refused;
    }
    const int width = pixbuf ? pixbufs->gdk_pixbuf_get_width(pixbuf) : 0, height = pixbuf ? pixbufs->gdk_pixbuf_get_height(pixbuf) : 0;
    const int channels = pixbuf ? pixbufs->gdk_pixbuf_get_n_channels(pixbuf) : 0;
    if (!pixbuf || pixbufs->gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3 ||
        pixbufs->gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB) {
        g_object_unref(loader);
        *why = Damaged(format);
        return PictureRead::Refused;
    }
    const bool alpha = pixbufs->gdk_pixbuf_get_has_alpha(pixbuf) && channels == 4;
    cairo_surface_t* image = NewPictureSurface(width, height, alpha);
    if (!image) {
        g_object_unref(loader);
        *why = TooLarge(uint64_t(width), uint64_t(height));
        return PictureRead::Refused;
    }
    const guchar* from = pixbufs->gdk_pixbuf_read_pixels(pixbuf);
    const size_t fromStride = size_t(pixbufs->gdk_pixbuf_get_rowstride(pixbuf));
    unsigned char* to = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const guchar* p = from + size_t(y) * fromStride + size_t(x) * size_t(channels);
            PutPixel(to, stride, x, y, p[0], p[1], p[2], alpha ? p[3] : 255u);
        }
    cairo_surface_mark_dirty(image);
    g_object_unref(loader);
    picture->image = image;
    picture->kind = kind;
    return PictureRead::Read;
}

PictureRead Refuse(std::string* why, std::string reason)
{
    *why = std::move(reason);
    return PictureRead::Refused;
}

// A decimal number of at most nine digits at text[at], after blanks; false for none.
bool NumberAt(const std::string& text, size_t* at, uint64_t* value)
{
    while (*at < text.size() && (text[*at] == ' ' || text[*at] == '\t'))
        ++*at;
    size_t digits = 0;
    uint64_t n = 0;
    while (*at < text.size() && std::isdigit(static_cast<unsigned char>(text[*at])) && digits < 9) {
        n = n * 10 + uint64_t(text[*at] - '0');
        ++*at;
        ++digits;
    }
    *value = n;
    return digits > 0 && !(*at < text.size() && std::isdigit(static_cast<unsigned char>(text[*at])));
}

}  // namespace

PictureRead ReadGIF(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 6 || (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0))
        return PictureRead::None;
    if (n < 13)
        return Refuse(why, Damaged("GIF"));
    const uint32_t screenWidth = Little16(p + 6), screenHeight = Little16(p + 8);
    if ((screenWidth || screenHeight) && !PictureSizeAllowed(screenWidth, screenHeight))
        return Refuse(why, TooLarge(screenWidth, screenHeight));
    size_t at = 13;
    if (p[10] & 0x80)
        at += 3u << ((p[10] & 7) + 1);   // the global colour table
    // The data sub-blocks from at: false when they run past the end.
    const auto skipBlocks = [&](size_t* from) {
        while (*from < n) {
            const size_t length = p[*from];
            ++*from;
            if (length == 0)
                return true;
            if (length > n - *from)
                return false;
            *from += length;
        }
        return false;
    };
    while (at < n) {
        const unsigned char block = p[at++];
        if (block == 0x21) {   // an extension: its label, then its data
            if (at >= n)
                break;
            ++at;
            if (!skipBlocks(&at))
                break;
        } else if (block == 0x2C) {   // the first image: its descriptor, colours and coded data
            if (n - at < 9)
                break;
            const uint32_t width = Little16(p + at + 4), height = Little16(p + at + 6);
            if (!PictureSizeAllowed(width, height))
                return Refuse(why, width && height ? TooLarge(width, height) : Damaged("GIF"));
            const unsigned char flags = p[at + 8];
            at += 9;
            if (flags & 0x80)
                at += 3u << ((flags & 7) + 1);
            if (at >= n)
                break;
            ++at;   // the code size
            const size_t data = at;
            if (!skipBlocks(&at))
                break;
            // Each code of the image's data takes at least 2 bits and stands for at most one pixel more than
            // the code before it (and never more than 4,096): bytes that cannot hold the frame's pixels.
            const uint64_t codes = uint64_t(at - data) * 4, most = std::min(codes * (codes + 1) / 2, codes * 4096);
            if (uint64_t(width) * height > most)
                return Refuse(why, Damaged("GIF"));
            // The bytes to here and the trailer: one frame, whatever followed.
            std::string first(bytes.data(), at);
            first.push_back(char(0x3B));
            return Load("gif", "GIF", FOUR_CHAR_CODE("GIFf"), reinterpret_cast<const unsigned char*>(first.data()),
                        first.size(), picture, why);
        } else {
            break;   // the trailer before any image, or a block of no kind
        }
    }
    return Refuse(why, Damaged("GIF"));
}

PictureRead ReadBMP(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 2 || p[0] != 'B' || p[1] != 'M')
        return PictureRead::None;
    if (n < 26)
        return Refuse(why, Damaged("bitmap"));
    // The info header is one of the sizes bitmaps have, and it and the start of the pixels lie in the file:
    // the loader makes room for the header and skips to the pixels by these two numbers, before it reads
    // what follows.
    const uint32_t header = Little32(p + 14), pixelsAt = Little32(p + 10);
    const bool knownHeader = header == 12 || header == 40 || header == 52 || header == 56 || header == 64 ||
                             header == 108 || header == 124;
    if (!knownHeader || header > n - 14 || pixelsAt > n)
        return Refuse(why, Damaged("bitmap"));
    int64_t width = 0, height = 0;
    uint32_t bits = 0, coding = 0;
    if (header == 12) {
        width = Little16(p + 18);
        height = Little16(p + 20);
        bits = Little16(p + 24);
    } else if (header >= 40 && n >= 34) {
        width = int32_t(Little32(p + 18));
        height = int32_t(Little32(p + 22));
        bits = Little16(p + 28);
        coding = Little32(p + 30);
    } else {
        return Refuse(why, Damaged("bitmap"));
    }
    height = height < 0 ? -height : height;   // negative: the rows run top down
    if (width <= 0 || height <= 0)
        return Refuse(why, Damaged("bitmap"));
    if (!PictureSizeAllowed(uint64_t(width), uint64_t(height)))
        return Refuse(why, TooLarge(uint64_t(width), uint64_t(height)));
    // Uncoded rows (and those of bit fields) are padded to four bytes, and all of them are in the file.
    if ((coding == 0 || coding == 3) && bits > 0 && bits <= 32) {
        const uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
        if (rowBytes * uint64_t(height) > n)
            return Refuse(why, Damaged("bitmap"));
    }
    // The colours a palette of a longer header counts (0: all its depth has): no more than the depth has, and
    // their table, four bytes each, in the file; the loader makes room for the count before it reads them.
    if (header >= 40 && bits >= 1 && bits <= 8) {
        const uint64_t counted = Little32(p + 46), colours = counted ? counted : uint64_t(1) << bits;
        if (colours > uint64_t(1) << bits || 14 + uint64_t(header) + 4 * colours > n)
            return Refuse(why, Damaged("bitmap"));
    }
    // The resolution, in pixels a metre, of the longer headers (none, or 0: 72 dots per inch).
    if (header >= 40 && n >= 46) {
        if (const uint32_t x = Little32(p + 38))
            picture->hRes = FixedOfDotsPerInch(x * 0.0254);
        if (const uint32_t y = Little32(p + 42))
            picture->vRes = FixedOfDotsPerInch(y * 0.0254);
    }
    return Load("bmp", "bitmap", FOUR_CHAR_CODE("BMP "), p, n, picture, why);
}

PictureRead ReadICO(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 6 || Little16(p) != 0 || Little16(p + 2) != 1 || Little16(p + 4) == 0)
        return PictureRead::None;
    const size_t count = Little16(p + 4);
    if (n < 6 + 16 * count)
        return Refuse(why, Damaged("icon"));
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* entry = p + 6 + 16 * i;
        const uint32_t size = Little32(entry + 8), offset = Little32(entry + 12);
        if (offset > n || size > n - offset || size < 16)
            return Refuse(why, Damaged("icon"));
        const unsigned char* image = p + offset;
        uint64_t width = 0, height = 0;
        if (std::memcmp(image, "\x89PNG", 4) == 0) {
            if (size < 24)
                return Refuse(why, Damaged("icon"));
            width = Big32(image + 16);
            height = Big32(image + 20);
        } else {
            width = Little32(image + 4);
            height = Little32(image + 8) / 2;   // the colours above the mask
        }
        if (!PictureSizeAllowed(width, height))
            return Refuse(why, width && height ? TooLarge(width, height) : Damaged("icon"));
    }
    return Load("ico", "icon", FOUR_CHAR_CODE("ICO "), p, n, picture, why);
}

PictureRead ReadXPM(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    if (bytes.compare(0, 9, "/* XPM */") != 0)
        return PictureRead::None;
    // The first string holds "width height colours characters-a-pixel".
    const size_t brace = bytes.find('{', 9);
    size_t at = brace == std::string::npos ? brace : bytes.find('"', brace);
    if (at == std::string::npos)
        return Refuse(why, Damaged("XPM"));
    ++at;
    uint64_t width = 0, height = 0, colours = 0, perPixel = 0;
    if (!NumberAt(bytes, &at, &width) || !NumberAt(bytes, &at, &height) || !NumberAt(bytes, &at, &colours) ||
        !NumberAt(bytes, &at, &perPixel) || colours == 0 || perPixel == 0 || perPixel > 31)
        return Refuse(why, Damaged("XPM"));
    if (!PictureSizeAllowed(width, height))
        return Refuse(why, width && height ? TooLarge(width, height) : Damaged("XPM"));
    if (width * height * perPixel > bytes.size() || colours * (perPixel + 4) > bytes.size())
        return Refuse(why, Damaged("XPM"));
    return Load("xpm", "XPM", FOUR_CHAR_CODE("XPM "), reinterpret_cast<const unsigned char*>(bytes.data()),
                bytes.size(), picture, why);
}

PictureRead ReadXBM(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    if (!IsXbmHeader(bytes))
        return PictureRead::None;   // C text that is no bitmap
    // "#define NAME_width W" and "#define NAME_height H", the first two definitions.
    const auto side = [&](const char* suffix, uint64_t* value) {
        const size_t found = bytes.find(suffix);
        if (found == std::string::npos || found > 4096)
            return false;
        size_t at = found + std::strlen(suffix);
        return NumberAt(bytes, &at, value);
    };
    uint64_t width = 0, height = 0;
    if (!side("_width ", &width) || !side("_height ", &height))
        return Refuse(why, Damaged("XBM"));
    if (!PictureSizeAllowed(width, height))
        return Refuse(why, width && height ? TooLarge(width, height) : Damaged("XBM"));
    if ((width + 7) / 8 * height * 2 > bytes.size())
        return Refuse(why, Damaged("XBM"));
    return Load("xbm", "XBM", FOUR_CHAR_CODE("XBM "), reinterpret_cast<const unsigned char*>(bytes.data()),
                bytes.size(), picture, why);
}

bool IsTargaHeader(const unsigned char* p, size_t n)
{
    if (n < 18)
        return false;
    const unsigned char mapType = p[1], type = p[2], mapBits = p[7], depth = p[16];
    const bool mapped = type == 1 || type == 9, grey = type == 3 || type == 11, colour = type == 2 || type == 10;
    // Every field must be one a Targa header holds: with no mark of its own, that is what tells it.
    return (mapped || grey || colour) && mapType <= 1 && (!mapped || mapType == 1) &&
           (mapType == 0 || mapBits == 15 || mapBits == 16 || mapBits == 24 || mapBits == 32) &&
           (!mapped || depth == 8) && (!grey || depth == 8 || depth == 16) &&
           (!colour || depth == 15 || depth == 16 || depth == 24 || depth == 32) && (p[17] & 0xC0) == 0;
}

bool IsXbmHeader(const std::string& bytes)
{
    if (bytes.compare(0, 8, "#define ") != 0)
        return false;
    const size_t width = bytes.find("_width "), height = bytes.find("_height ");
    return width != std::string::npos && width <= 4096 && height != std::string::npos && height <= 4096;
}

PictureRead ReadTGA(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (!IsTargaHeader(p, n))
        return PictureRead::None;
    const unsigned char idLength = p[0], mapType = p[1], type = p[2], mapBits = p[7], depth = p[16];
    const uint32_t mapLength = Little16(p + 5), width = Little16(p + 12), height = Little16(p + 14);
    if (!PictureSizeAllowed(width, height))
        return Refuse(why, width && height ? TooLarge(width, height) : Damaged("Targa"));
    const uint64_t before = 18 + uint64_t(idLength) + (mapType ? uint64_t(mapLength) * ((mapBits + 7) / 8) : 0);
    if (before > n)
        return Refuse(why, Damaged("Targa"));
    const uint64_t pixelBytes = uint64_t(width) * height * ((depth + 7) / 8);
    const bool coded = type >= 9;
    if (coded ? uint64_t(width) * height > (n - before) * 128 : pixelBytes > n - before)
        return Refuse(why, Damaged("Targa"));
    return Load("tga", "Targa", FOUR_CHAR_CODE("TPIC"), p, n, picture, why);
}
