// GraphicsImportPrivate.h - what the graphics importers, the exporters and the picture readers of this folder
// share: the importer record, the drawing of its page or picture, and the readers that turn a picture file's
// bytes into pixels.
//
// A reader answers for the bytes it knows by their first bytes (never by a name): None when they are not its
// format, Read with the pixels, or Refused with the reason in words. Every reader checks a picture's size
// before it decodes a pixel: at most kMaxSide pixels a side and kMaxPixels in all, and no more than the
// bytes can hold where the format bounds that; every length read from the bytes is checked against what is
// left. Main thread only.
#pragma once

#include "toolbox/movies/GraphicsImport.h"

#include <cairo.h>

#include <cstdint>
#include <string>

struct _PopplerDocument;
struct _PopplerPage;

struct GraphicsImporterRec {
    _PopplerDocument* document = nullptr;
    _PopplerPage* page = nullptr;
    cairo_surface_t* image = nullptr;   // a picture file's pixels (ARGB32 premultiplied or RGB24), in place of a page
    OSType kind = 0;                    // 'PDF ' or the picture's format (PictureReaders)
    double width = 0, height = 0;       // points of a page; pixels of a picture
    Fixed fileHRes = 0x00480000, fileVRes = 0x00480000;   // what the file states, 72 dots per inch if nothing
    int32_t dataSize = 0;               // the file's bytes (saturated)
    GWorldPtr world = nullptr;
    Rect bounds{};
    Rect dest{};
    Fixed hRes = 0x00480000, vRes = 0x00480000;
};

// Draws the importer's page or picture onto white, scaled to its destination rectangle, into its world.
// memFullErr when the world's pixels cannot be had.
OSErr DrawPage(GraphicsImportComponent gi);

// ---- Picture readers ----

// A picture is at most this many pixels a side (what a rectangle holds) and in all (a 256 MB image).
constexpr uint32_t kMaxSide = 32767;
#ifdef CORVANTINE_FUZZ_LIMITS
// The fuzz build's readers take at most 4 million pixels: a lossless WebP of sixty bytes may claim 55
// million, whose pixels each run would clear and decode for seconds; the code is the same at any size.
constexpr uint64_t kMaxPixels = uint64_t(4) << 20;
#else
constexpr uint64_t kMaxPixels = uint64_t(64) << 20;
#endif
// A picture file is read whole: at most this many bytes.
constexpr size_t kMaxPictureFile = size_t(256) << 20;
constexpr Fixed kDefaultResolution = 0x00480000;   // 72 dots per inch

struct DecodedPicture {
    cairo_surface_t* image = nullptr;   // owned by whoever takes it from the reader
    OSType kind = 0;                    // 'PNG ', 'JPEG', 'TIFF', 'GIFf', 'BMP ', 'TPIC', 'ICO ', 'XPM ',
                                        // 'XBM ', 'WEBP', 'jp2 ' or '8BPS'
    Fixed hRes = kDefaultResolution, vRes = kDefaultResolution;   // 16.16 dots per inch the file states
};

enum class PictureRead { None, Refused, Read };

// The first reader that knows the bytes: Read with *picture filled, Refused with *why, or None.
PictureRead ReadPicture(const std::string& bytes, DecodedPicture* picture, std::string* why);

// One reader each (PictureReaders.cpp, TiffReader.cpp, PixbufReaders.cpp, WebPReader.cpp, Jpeg2000Reader.cpp,
// PhotoshopReader.cpp).
PictureRead ReadPNG(const std::string& bytes, DecodedPicture* picture, std::string* why);
PictureRead ReadJPEG(const std::string& bytes, DecodedPicture* picture, std::string* why);
PictureRead ReadTIFF(const std::string& bytes, DecodedPicture* picture, std::string* why);
PictureRead ReadGIF(const std::string& bytes, DecodedPicture* picture, std::string* why);
PictureRead ReadBMP(const std::string& bytes, DecodedPicture* picture, std::string* why);
PictureRead ReadICO(const std::string& bytes, DecodedPicture* picture, std::string* why);
PictureRead ReadXPM(const std::string& bytes, DecodedPicture* picture, std::string* why);
PictureRead ReadXBM(const std::string& bytes, DecodedPicture* picture, std::string* why);
PictureRead ReadTGA(const std::string& bytes, DecodedPicture* picture, std::string* why);
PictureRead ReadWebP(const std::string& bytes, DecodedPicture* picture, std::string* why);
PictureRead ReadJPEG2000(const std::string& bytes, DecodedPicture* picture, std::string* why);
PictureRead ReadPhotoshop(const std::string& bytes, DecodedPicture* picture, std::string* why);

// The two formats without a mark at a fixed place: a Targa header whose every field is one Targa holds, and
// C text defining a bitmap's _width and _height.
bool IsTargaHeader(const unsigned char* p, size_t n);
bool IsXbmHeader(const std::string& bytes);

// Helpers of the readers.
// Whether a picture of width x height pixels is allowed (both at least 1).
bool PictureSizeAllowed(uint64_t width, uint64_t height);
// "the picture is W x H pixels, more than 32,767 a side or 64 million in all".
std::string TooLarge(uint64_t width, uint64_t height);
// "its NAME data are cut short or damaged".
std::string Damaged(const char* format);
// 16.16 dots per inch, or 72 for a resolution outside 1 to 32,767.
Fixed FixedOfDotsPerInch(double dpi);
// A new image surface of the size (ARGB32 when alpha, else RGB24); null when it cannot be had.
cairo_surface_t* NewPictureSurface(int width, int height, bool alpha);
// Puts pixel x of row y: straight (not premultiplied) 8-bit channels, premultiplied as cairo keeps them.
inline void PutPixel(unsigned char* pixels, int stride, int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    if (a < 255) {
        r = (r * a + 127) / 255;
        g = (g * a + 127) / 255;
        b = (b * a + 127) / 255;
    }
    reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(stride))[x] = a << 24 | r << 16 | g << 8 | b;
}
uint32_t Big32(const unsigned char* p);
uint16_t Big16(const unsigned char* p);
uint32_t Little32(const unsigned char* p);
uint16_t Little16(const unsigned char* p);
