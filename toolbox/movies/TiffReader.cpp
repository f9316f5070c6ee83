// TiffReader.cpp - TIFF pictures through libtiff, read from memory: the first image of the file (a file of
// several pages gives its first page).
//
// libtiff's RGBA reader takes every kind it knows (1 to 16 bits a sample; bilevel, grey, palette, RGB,
// YCbCr, 8-bit CMYK, CIE Lab; strips or tiles; every coding libtiff decodes) and gives premultiplied pixels.
// What it leaves (CMYK of 16 bits a sample, or in separate planes) is read here scanline by scanline, from
// strips, and its inks taken off white as they stand (no colour profile). The size is checked before a
// pixel is read: the sides and pixels allowed, and an uncoded image no larger than the file. libtiff's own
// allocations are held to the largest picture's, and its messages kept from the terminal.
#include "toolbox/movies/GraphicsImportPrivate.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The bytes libtiff reads from, as its client procedures see them.
struct MemoryFile {
    const std::string* bytes;
    uint64_t at = 0;
};

tsize_t ReadProc(thandle_t handle, tdata_t buffer, tsize_t size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    const uint64_t length = file->bytes->size();
    if (size <= 0 || file->at >= length)
        return 0;
    const uint64_t n = std::min<uint64_t>(uint64_t(size), length - file->at);
    std::memcpy(buffer, file->bytes->data() + file->at, size_t(n));
    file->at += n;
    return tsize_t(n);
}

tsize_t WriteProc(thandle_t, tdata_t, tsize_t) { return 0; }

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    const uint64_t length = file->bytes->size();
    uint64_t base = whence == SEEK_CUR ? file->at : whence == SEEK_END ? length : 0;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
        return toff_t(-1);
    if (offset > UINT64_MAX - base)
        return toff_t(-1);
    file->at = base + offset;   // past the end reads give nothing
    return file->at;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes->size(); }

int MapProc(thandle_t handle, tdata_t* base, toff_t* size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    *base = const_cast<char*>(file->bytes->data());
    *size = file->bytes->size();
    return 1;
}

void UnmapProc(thandle_t, tdata_t, toff_t) {}

// libtiff's errors and warnings: the reader says in its own words what went wrong.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The open file and the options it was opened with, closed together.
class OpenTiff {
public:
    explicit OpenTiff(const std::string& bytes) : file_{&bytes}
    {
        options_ = TIFFOpenOptionsAlloc();
        if (!options_)
            return;
        // No one allocation past the largest picture's pixels at 16 bits a sample, five samples.
        TIFFOpenOptionsSetMaxSingleMemAlloc(options_, tmsize_t(kMaxPixels * 10));
        TIFFOpenOptionsSetErrorHandlerExtR(options_, Quiet, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options_, Quiet, nullptr);
        tiff_ = TIFFClientOpenExt("picture", "rm", &file_, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                  MapProc, UnmapProc, options_);
    }
    ~OpenTiff()
    {
        if (tiff_)
            TIFFClose(tiff_);
        if (options_)
            TIFFOpenOptionsFree(options_);
    }
    OpenTiff(const OpenTiff&) = delete;
    OpenTiff& operator=(const OpenTiff&) = delete;
    TIFF* get() const { return tiff_; }

private:
    MemoryFile file_;
    TIFFOpenOptions* options_ = nullptr;
    TIFF* tiff_ = nullptr;
};

// The resolution the image states, in dots per inch (72 without one, or with no unit).
void ReadResolution(TIFF* tiff, DecodedPicture* picture)
{
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit != RESUNIT_INCH && unit != RESUNIT_CENTIMETER)
        return;
    const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
    if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) == 1)
        picture->hRes = FixedOfDotsPerInch(x * perInch);
    if (TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y) == 1)
        picture->vRes = FixedOfDotsPerInch(y * perInch);
    else
        picture->vRes = picture->hRes;
}

// Through libtiff's RGBA reader: true with the pixels in image; false (image untouched) when it cannot
// take this kind, *reached set when it took the kind but the data failed.
bool ReadRGBA(TIFF* tiff, uint32_t width, uint32_t height, bool alpha, cairo_surface_t* image, bool* reached)
{
    char message[1024] = "";
    *reached = false;
    if (!TIFFRGBAImageOK(tiff, message))
        return false;
    TIFFRGBAImage reader{};
    if (!TIFFRGBAImageBegin(&reader, tiff, 0, message))
        return false;
    *reached = true;
    reader.req_orientation = ORIENTATION_TOPLEFT;
    std::vector<uint32_t> raster;
    raster.resize(size_t(width) * height);
    const bool ok = TIFFRGBAImageGet(&reader, raster.data(), width, height) == 1;
    TIFFRGBAImageEnd(&reader);
    if (!ok)
        return false;
    unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (uint32_t y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(stride));
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t p = raster[size_t(y) * width + x];   // already premultiplied
            const uint32_t a = alpha ? TIFFGetA(p) : 255u;
            row[x] = a << 24 | TIFFGetR(p) << 16 | TIFFGetG(p) << 8 | TIFFGetB(p);
        }
    }
    return true;
}

// CMYK of 8 or 16 bits a sample from strips, contiguous or in planes, with an alpha sample after the inks
// when extraAlpha: false when a scanline does not read. The inks go into each pixel's four bytes first, the
// colour they leave on white after the last plane.
bool ReadCMYKStrips(TIFF* tiff, uint32_t width, uint32_t height, uint16_t samples, uint16_t bits, bool planes,
                    bool extraAlpha, cairo_surface_t* image)
{
    std::vector<uint8_t> line(size_t(TIFFScanlineSize64(tiff)));
    std::vector<uint8_t> alpha(extraAlpha ? size_t(width) * height : 0, 255);
    const size_t bytes = bits / 8;
    unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const uint16_t passes = planes ? samples : 1;
    for (uint16_t pass = 0; pass < passes; ++pass) {
        if (pass >= 5)
            break;   // samples past the inks and their alpha are read no further
        for (uint32_t y = 0; y < height; ++y) {
            if (TIFFReadScanline(tiff, line.data(), y, pass) != 1)
                return false;
            uint8_t* out = pixels + size_t(y) * size_t(stride);
            for (uint32_t x = 0; x < width; ++x) {
                for (uint16_t s = 0; s < (planes ? 1 : std::min<uint16_t>(samples, 5)); ++s) {
                    const uint16_t sample = planes ? pass : s;
                    const size_t at = (planes ? size_t(x) : size_t(x) * samples + s) * bytes;
                    if (at + bytes > line.size())
                        return false;
                    // The high byte of a 16-bit sample (in the machine's order: libtiff has swapped it).
                    uint8_t value = line[at];
                    if (bytes == 2) {
                        uint16_t v16 = 0;
                        std::memcpy(&v16, &line[at], 2);
                        value = uint8_t(v16 >> 8);
                    }
                    if (sample < 4)
                        out[4 * size_t(x) + sample] = value;
                    else if (extraAlpha)
                        alpha[size_t(y) * width + x] = value;
                }
            }
        }
    }
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = pixels + size_t(y) * size_t(stride);
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = row + 4 * size_t(x);
            const uint32_t k = 255u - p[3];
            const uint32_t r = (255u - p[0]) * k / 255u, g = (255u - p[1]) * k / 255u, b = (255u - p[2]) * k / 255u;
            PutPixel(pixels, stride, int(x), int(y), r, g, b, extraAlpha ? alpha[size_t(y) * width + x] : 255u);
        }
    }
    return true;
}

}  // namespace

PictureRead ReadTIFF(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool little = bytes.size() >= 4 && p[0] == 'I' && p[1] == 'I' && (p[2] == 42 || p[2] == 43) && p[3] == 0;
    const bool big = bytes.size() >= 4 && p[0] == 'M' && p[1] == 'M' && p[2] == 0 && (p[3] == 42 || p[3] == 43);
    if (!little && !big)
        return PictureRead::None;
    const auto refuse = [why](std::string reason) {
        *why = std::move(reason);
        return PictureRead::Refused;
    };
    const OpenTiff tiff(bytes);
    if (!tiff.get())
        return refuse(Damaged("TIFF"));
    uint32_t width = 0, height = 0;
    uint16_t samples = 1, bits = 1, photometric = 0, planar = PLANARCONFIG_CONTIG, compression = COMPRESSION_NONE;
    if (TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 ||
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) != 1 || width == 0 || height == 0)
        return refuse(Damaged("TIFF"));
    if (!PictureSizeAllowed(width, height))
        return refuse(TooLarge(width, height));
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
    const bool hasPhotometric = TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric) == 1;
    // Uncoded samples take their bytes: an image larger than the file holds is damaged before it is read.
    const uint64_t sampleBits = uint64_t(width) * height * samples * bits;
    if (compression == COMPRESSION_NONE && sampleBits / 8 > bytes.size())
        return refuse(Damaged("TIFF"));
    uint16_t extraCount = 0;
    uint16_t* extraKinds = nullptr;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds);
    const bool alpha = extraCount > 0 && extraKinds &&
                       (extraKinds[0] == EXTRASAMPLE_ASSOCALPHA || extraKinds[0] == EXTRASAMPLE_UNASSALPHA);
    ReadResolution(tiff.get(), picture);

    cairo_surface_t* image = NewPictureSurface(int(width), int(height), alpha);
    if (!image)
        return refuse("no memory for its " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    bool reached = false;
    bool read = ReadRGBA(tiff.get(), width, height, alpha, image, &reached);
    if (!read && !reached) {
        // CMYK that the RGBA reader leaves: 16 bits a sample, or the inks in planes of their own.
        uint16_t inks = INKSET_CMYK;
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_INKSET, &inks);
        const bool cmyk = hasPhotometric && photometric == PHOTOMETRIC_SEPARATED && inks == INKSET_CMYK &&
                          samples >= 4 && samples - extraCount == 4 && (bits == 8 || bits == 16);
        if (!cmyk) {
            cairo_surface_destroy(image);
            return refuse("its TIFF image is of a kind not read here (" + std::to_string(samples) + " samples of " +
                          std::to_string(bits) + " bits, photometric " +
                          (hasPhotometric ? std::to_string(photometric) : std::string("missing")) + ")");
        }
        if (TIFFIsTiled(tiff.get())) {
            cairo_surface_destroy(image);
            return refuse("its CMYK TIFF image is stored in tiles, which are not read for " + std::to_string(bits) +
                          "-bit inks");
        }
        read = ReadCMYKStrips(tiff.get(), width, height, samples, bits, planar == PLANARCONFIG_SEPARATE, alpha, image);
    }
    if (!read) {
        cairo_surface_destroy(image);
        return refuse(Damaged("TIFF"));
    }
    cairo_surface_mark_dirty(image);
    picture->image = image;
    picture->kind = FOUR_CHAR_CODE("TIFF");
    return PictureRead::Read;
}
