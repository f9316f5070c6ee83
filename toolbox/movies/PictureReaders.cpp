// PictureReaders.cpp - picture files known by their first bytes: the readers' table, their shared helpers,
// and the PNG (through cairo) and JPEG (through libjpeg) readers.
#include "toolbox/movies/GraphicsImportPrivate.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// The bytes are widened before shifting, since a first byte of 128 or more shifted by 24 would not
// fit a signed int. The caller must know that four bytes are there.
uint32_t Big32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t Big16(const unsigned char* p) { return uint16_t(p[0] << 8 | p[1]); }
uint32_t Little32(const unsigned char* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }
uint16_t Little16(const unsigned char* p) { return uint16_t(p[1] << 8 | p[0]); }

bool PictureSizeAllowed(uint64_t width, uint64_t height)
{
    // The sides are tested before the product, so width * height is reached with small values and
    // cannot wrap.
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

std::string TooLarge(uint64_t width, uint64_t height)
{
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than 32,767 a side or 64 million in all";
}

std::string Damaged(const char* format)
{
    return std::string("its ") + format + " data are cut short or damaged";
}

Fixed FixedOfDotsPerInch(double dpi)
{
    // The result is 16.16 fixed point: 72 gives 72 * 65536 = 4,718,592. Zero, negative, too large
    // and NaN values fail the range test and take the default.
    return dpi >= 1 && dpi <= 32767 ? Fixed(std::lround(dpi * 65536.0)) : kDefaultResolution;
}

cairo_surface_t* NewPictureSurface(int width, int height, bool alpha)
{
    // Negative sides become 0, which the size check refuses.
    if (!PictureSizeAllowed(uint64_t(std::max(width, 0)), uint64_t(std::max(height, 0))))
        return nullptr;
    cairo_surface_t* image = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    // Cairo reports failure through an error surface, not a null pointer, so the status is tested
    // and callers get null instead.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    return image;
}

OSType GraphicsImportKindOfBytes(const void* bytes, size_t length)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    // A bounded copy of the start is enough for the marks and keeps the cost independent of the
    // file's size.
    const std::string head(static_cast<const char*>(bytes), std::min<size_t>(length, 4200));
    const auto at = [&](size_t offset, std::string_view mark) { return head.compare(offset, mark.size(), mark) == 0; };
    using namespace std::string_view_literals;
    if (at(0, "\x89PNG\r\n\x1A\n"sv))
        return FOUR_CHAR_CODE("PNG ");
    if (at(0, "\xFF\xD8\xFF"sv))
        return FOUR_CHAR_CODE("JPEG");
    // The marks hold zero bytes, so they are string views with their full length; a plain C string
    // would end at the zero. The two letters give the byte order, and + in place of * marks
    // BigTIFF.
    if (at(0, "II*\0"sv) || at(0, "MM\0*"sv) || at(0, "II+\0"sv) || at(0, "MM\0+"sv))
        return FOUR_CHAR_CODE("TIFF");
    if (at(0, "GIF87a"sv) || at(0, "GIF89a"sv))
        return FOUR_CHAR_CODE("GIFf");
    if (at(0, "BM"sv))
        return FOUR_CHAR_CODE("BMP ");
    // The first four bytes are too weak a mark alone, so the image count after them must also be
    // non-zero.
    if (length >= 6 && at(0, "\0\0\1\0"sv) && Little16(p + 4) != 0)
        return FOUR_CHAR_CODE("ICO ");
    if (at(0, "/* XPM */"sv))
        return FOUR_CHAR_CODE("XPM ");
    if (IsXbmHeader(head))
        return FOUR_CHAR_CODE("XBM ");
    if (at(0, "RIFF"sv) && at(8, "WEBP"sv))
        return FOUR_CHAR_CODE("WEBP");
    if (at(0, "\0\0\0\x0CjP  \r\n\x87\n"sv) || at(0, "\xFF\x4F\xFF\x51"sv))
        return FOUR_CHAR_CODE("jp2 ");
    if (at(0, "8BPS"sv))
        return FOUR_CHAR_CODE("8BPS");
    if (IsTargaHeader(p, length))
        return FOUR_CHAR_CODE("TPIC");
    return 0;
}

PictureRead ReadPicture(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    // Formats with a mark of their own first; Targa, which has none, last.
    using Reader = PictureRead (*)(const std::string&, DecodedPicture*, std::string*);
    static constexpr Reader kReaders[] = {ReadPNG, ReadJPEG, ReadTIFF, ReadGIF, ReadBMP, ReadICO, ReadXPM, ReadXBM,
                                          ReadWebP, ReadJPEG2000, ReadPhotoshop, ReadTGA};
    why->clear();
    // A reader answers None when the bytes are not its kind, and the next is tried; Read or
    // Refused ends the search. The picture is reset before each try so that nothing set by one
    // reader reaches the next.
    for (Reader read : kReaders) {
        *picture = DecodedPicture{};
        const PictureRead result = read(bytes, picture, why);
        if (result == PictureRead::Read && !picture->image) {
            *why = "no memory for its pixels";
            return PictureRead::Refused;
        }
        if (result != PictureRead::None)
            return result;
    }
    return PictureRead::None;
}

namespace {

// The most a deflate stream can expand: 1032 bytes out for each byte in.
constexpr uint64_t kDeflateRatio = 1032;

struct JPEGError {
    // The manager must stay the first member: the error exit gets a pointer to it and casts that
    // back to the whole struct to find the jump.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// What a JPEG decode changes lives here, outside the frame that calls setjmp, so that a jump back from
// libjpeg's error exit finds it as it was left.
struct JPEGJob {
    jpeg_decompress_struct info{};
    JPEGError error{};
    std::vector<unsigned char> row;
    cairo_surface_t* image = nullptr;
    bool created = false;
};

// On false, whatever was made stays in the job for ReadJPEG to release, and why keeps the general
// message set there unless a more exact one replaced it.
bool DecodeJPEG(const std::string& bytes, DecodedPicture* picture, std::string* why, JPEGJob* job)
{
    jpeg_decompress_struct& info = job->info;
    info.err = jpeg_std_error(&job->error.manager);
    // The library's default handler ends the process. This must come after jpeg_std_error, which
    // fills in the whole manager and would put the default back.
    job->error.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JPEGError*>(common->err)->jump, 1);
    };
    job->error.manager.output_message = [](j_common_ptr) {};   // warnings are not the user's business
    // The jump target is set before the decompressor is created, because creation can itself raise
    // an error.
    if (setjmp(job->error.jump))
        return false;
    jpeg_create_decompress(&info);
    job->created = true;
    info.mem->max_memory_to_use = long(kMaxPixels) * 8;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    const uint64_t width = info.image_width, height = info.image_height;
    // Partial blocks are rounded up: 100 x 50 with 3 components counts 13 * 7 * 3 = 273 blocks, so
    // the test below wants at least 69 bytes. Progressive files are exempt, as one short code
    // there can cover a long run of empty blocks.
    const uint64_t blocks = ((width + 7) / 8) * ((height + 7) / 8) * uint64_t(std::max(info.num_components, 1));
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        *why = TooLarge(width, height);
        return false;
    }
    if (width == 0 || height == 0 || (!info.progressive_mode && blocks > 4 * uint64_t(bytes.size())))
        return false;
    // Unit 1 is dots an inch and 2 dots a centimetre, so 100 a centimetre becomes 254 an inch.
    // Otherwise the densities give just an aspect ratio, and the resolution is left alone.
    if (info.density_unit == 1 || info.density_unit == 2) {
        const double perInch = info.density_unit == 1 ? 1.0 : 2.54;
        picture->hRes = FixedOfDotsPerInch(info.X_density * perInch);
        picture->vRes = FixedOfDotsPerInch(info.Y_density * perInch);
    }
    // libjpeg turns YCCK into CMYK but not into RGB, so both ink kinds are taken as CMYK and
    // folded into RGB in the row loop.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    // The surface goes into the job at once, so that a later failure or jump still leaves it where
    // ReadJPEG can destroy it.
    job->image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(width), int(height));
    if (cairo_surface_status(job->image) != CAIRO_STATUS_SUCCESS)
        return false;
    unsigned char* pixels = cairo_image_surface_get_data(job->image);
    const int stride = cairo_image_surface_get_stride(job->image);
    // output_components is known once decompression has started, so the row cannot be sized
    // earlier.
    job->row.assign(size_t(width) * size_t(info.output_components), 0);
    // Files that say so (an Adobe marker) store CMYK inverted.
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {job->row.data()};
        // The row number is taken before the read, which advances output_scanline.
        const JDIMENSION y = info.output_scanline;
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            return false;
        auto* out = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(stride));
        for (uint64_t x = 0; x < width; ++x) {
            const unsigned char* in = job->row.data() + x * size_t(info.output_components);
            uint32_t r = in[0], g = in[1], b = in[2];
            if (cmyk) {
                // Ink and black are both brought to "paper left" and multiplied: stored inverted,
                // 200 and 128 give 200 * 128 / 255 = 100; stored plainly, the same colour is 55
                // and 127.
                const uint32_t k = inverted ? in[3] : 255u - in[3];
                const auto ink = [&](uint32_t c) { return (inverted ? c : 255u - c) * k / 255u; };
                r = ink(in[0]), g = ink(in[1]), b = ink(in[2]);
            }
            out[x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(job->image);
    // An error raised here still jumps back and fails the decode, although the rows are all
    // written.
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

// A PNG file: every chunk's length is checked against the bytes left, the size against what the image
// data can hold once inflated, before anything is decoded.
PictureRead ReadPNG(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 8 || std::memcmp(p, "\x89PNG\r\n\x1A\n", 8) != 0)
        return PictureRead::None;
    const auto damaged = [why] {
        *why = Damaged("PNG");
        return PictureRead::Refused;
    };
    size_t at = 8;
    uint32_t width = 0, height = 0, bitsPerPixel = 0;
    uint64_t imageBytes = 0;
    bool header = false, end = false;
    while (!end) {
        // A chunk takes 12 bytes besides its data: length, type and checksum. The position never
        // passes the end, so the subtraction cannot wrap, and a file without IEND ends here as
        // damaged.
        if (bytes.size() - at < 12)
            return damaged();
        const uint32_t length = Big32(p + at);
        if (length > bytes.size() - at - 12)
            return damaged();
        const unsigned char* type = p + at + 4;
        const unsigned char* data = p + at + 8;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (header || length != 13)
                return damaged();
            width = Big32(data);
            height = Big32(data + 4);
            // Zero marks the undefined colour types 1 and 5. A palette image (type 3) counts one
            // channel, its index.
            static const uint8_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};   // by colour type
            const uint8_t depth = data[8], colourType = data[9];
            if (colourType > 6 || kChannels[colourType] == 0 || depth == 0 || depth > 16)
                return damaged();
            bitsPerPixel = uint32_t(kChannels[colourType]) * depth;
            header = true;
        } else if (!header) {
            return damaged();   // IHDR comes first
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            imageBytes += length;
        } else if (std::memcmp(type, "pHYs", 4) == 0 && length == 9 && data[8] == 1) {
            // Unit 1 is pixels a metre: 2835 * 0.0254 is about 72 an inch.
            picture->hRes = FixedOfDotsPerInch(Big32(data) * 0.0254);
            picture->vRes = FixedOfDotsPerInch(Big32(data + 4) * 0.0254);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            end = true;
        }
        at += 12 + size_t(length);
    }
    if (!header || width == 0 || height == 0)
        return damaged();
    if (width > kMaxSide || height > kMaxSide || uint64_t(width) * height > kMaxPixels)
    {
        *why = TooLarge(width, height);
        return PictureRead::Refused;
    }
    // Each row is a filter byte and its pixels (an interlaced image has a little more: allow a row a pass).
    const uint64_t rowBytes = 1 + (uint64_t(width) * bitsPerPixel + 7) / 8;
    // For example, 1000 x 1000 at 24 bits has rows of 3001 bytes, and passes with 2,880 bytes of
    // image data or more.
    if (rowBytes * height > (imageBytes + 8) * kDeflateRatio + 7 * rowBytes)
        return damaged();   // more pixels than its image data can hold
    struct Reader {
        const std::string* bytes;
        // Reading restarts at 0 because the decoder expects the signature too.
        size_t at;
    } reader{&bytes, 0};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) -> cairo_status_t {
            auto* r = static_cast<Reader*>(closure);
            // A request beyond the bytes left fails whole, with no partial copy.
            if (length > r->bytes->size() - r->at)
                return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, r->bytes->data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return damaged();
    }
    picture->image = image;
    picture->kind = FOUR_CHAR_CODE("PNG ");
    return PictureRead::Read;
}

// A JPEG file through libjpeg: its size is checked before its pixels are decoded, against the sides and
// pixels allowed and, for a sequential file, against its bytes (every 8 x 8 block of every component
// takes at least 2 bits).
PictureRead ReadJPEG(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 4 || p[0] != 0xFF || p[1] != 0xD8 || p[2] != 0xFF)
        return PictureRead::None;
    *why = Damaged("JPEG");
    JPEGJob job;
    const bool decoded = DecodeJPEG(bytes, picture, why, &job);
    // The decompressor is released after success and failure alike; the surface is separate and
    // survives it.
    if (job.created)
        jpeg_destroy_decompress(&job.info);
    if (!decoded) {
        if (job.image)
            cairo_surface_destroy(job.image);
        return PictureRead::Refused;
    }
    // From here the surface belongs to the picture.
    picture->image = job.image;
    picture->kind = FOUR_CHAR_CODE("JPEG");
    return PictureRead::Read;
}
