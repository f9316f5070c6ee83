// Jpeg2000Reader.cpp - JPEG 2000 pictures through openjpeg: a JP2 file or a bare code stream, read from
// memory. The header is read first and the picture's size checked before anything is decoded; at most the
// first four components are decoded (grey, grey and alpha, RGB or sYCC, RGB and alpha), each of up to 16
// bits and sampled at its own spacing, and brought to 8 bits.
#include "toolbox/movies/GraphicsImportPrivate.h"
#include "toolbox/movies/PictureLibraries.h"


#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct Source {
    const std::string* bytes;
    size_t at = 0;
};

OPJ_SIZE_T ReadStream(void* buffer, OPJ_SIZE_T size, void* data)
{
    auto* s = static_cast<Source*>(data);
    if (s->at >= s->bytes->size())
        return OPJ_SIZE_T(-1);
    const size_t n = std::min<size_t>(size, s->bytes->size() - s->at);
    std::memcpy(buffer, s->bytes->data() + s->at, n);
    s->at += n;
    return n;
}

OPJ_OFF_T SkipStream(OPJ_OFF_T count, void* data)
{
    auto* s = static_cast<Source*>(data);
    if (count < 0) {
        const size_t back = std::min<size_t>(size_t(-count), s->at);
        s->at -= back;
        return -OPJ_OFF_T(back);
    }
    const size_t ahead = std::min<size_t>(size_t(count), s->bytes->size() - std::min(s->at, s->bytes->size()));
    s->at += ahead;
    return OPJ_OFF_T(ahead);
}

OPJ_BOOL SeekStream(OPJ_OFF_T to, void* data)
{
    auto* s = static_cast<Source*>(data);
    if (to < 0 || uint64_t(to) > s->bytes->size())
        return OPJ_FALSE;
    s->at = size_t(to);
    return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

// The 8-bit value of component c at the picture's pixel (x, y).
uint32_t Sample(const opj_image_t* image, uint32_t c, uint32_t x, uint32_t y)
{
    const opj_image_comp_t& comp = image->comps[c];
    const uint32_t px = (image->x0 + x) / comp.dx, py = (image->y0 + y) / comp.dy;
    const uint32_t cx = std::min(px > comp.x0 ? px - comp.x0 : 0u, comp.w - 1);
    const uint32_t cy = std::min(py > comp.y0 ? py - comp.y0 : 0u, comp.h - 1);
    int64_t v = comp.data[size_t(cy) * comp.w + cx];
    if (comp.sgnd)
        v += int64_t(1) << (comp.prec - 1);
    v = comp.prec > 8 ? v >> (comp.prec - 8) : v << (8 - comp.prec);
    return uint32_t(std::clamp<int64_t>(v, 0, 255));
}

uint32_t Clamp255(double v) { return uint32_t(std::clamp(v + 0.5, 0.0, 255.0)); }

// The decoded image's pixels into a new surface; null when its components do not make a picture.
cairo_surface_t* PixelsOf(const opj_image_t* image, uint32_t width, uint32_t height, uint32_t components)
{
    for (uint32_t c = 0; c < components; ++c) {
        const opj_image_comp_t& comp = image->comps[c];
        if (!comp.data || comp.w == 0 || comp.h == 0 || comp.dx == 0 || comp.dy == 0 || comp.prec == 0 || comp.prec > 16)
            return nullptr;
    }
    const bool colour = components >= 3;
    const uint32_t alphaAt = colour ? 3 : 1;
    const bool alpha = components > alphaAt && image->comps[alphaAt].alpha;
    const bool ycc = colour && image->color_space == OPJ_CLRSPC_SYCC;
    cairo_surface_t* surface = NewPictureSurface(int(width), int(height), alpha);
    if (!surface)
        return nullptr;
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t r = Sample(image, 0, x, y), g = r, b = r;
            if (colour) {
                g = Sample(image, 1, x, y);
                b = Sample(image, 2, x, y);
                if (ycc) {
                    const double luma = r, cb = double(g) - 128, cr = double(b) - 128;
                    r = Clamp255(luma + 1.402 * cr);
                    g = Clamp255(luma - 0.344136 * cb - 0.714136 * cr);
                    b = Clamp255(luma + 1.772 * cb);
                }
            }
            PutPixel(pixels, stride, int(x), int(y), r, g, b, alpha ? Sample(image, alphaAt, x, y) : 255u);
        }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Whether the fuzz build reads a picture of the tiles its header declares: openjpeg makes some 15 KB of
// records for every tile of the grid as it reads the header, so a hundred bytes declaring tens of thousands
// of tiles have each run spend a second and most of a gigabyte before the data are found missing. The
// program reads every grid the format allows.
bool TileCountAllowed([[maybe_unused]] const std::string& bytes, [[maybe_unused]] bool file)
{
#ifdef CORVANTINE_FUZZ_LIMITS
    constexpr uint64_t kMaxTiles = 1024;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t stream = 0;
    if (file) {
        // The codestream is the content of the file's 'jp2c' box.
        size_t box = 0;
        stream = bytes.size();
        while (box + 8 <= bytes.size()) {
            uint64_t length = Big32(at + box), header = 8;
            if (length == 1 && box + 16 <= bytes.size()) {
                length = uint64_t(Big32(at + box + 8)) << 32 | Big32(at + box + 12);
                header = 16;
            } else if (length == 0) {
                length = bytes.size() - box;
            }
            if (std::memcmp(at + box + 4, "jp2c", 4) == 0) {
                stream = box + size_t(header);
                break;
            }
            if (length < header || length > bytes.size() - box)
                break;
            box += size_t(length);
        }
    }
    // SOC, SIZ, its length and capabilities, then the image's and the tiles' sizes and offsets.
    if (stream + 40 > bytes.size() || Big32(at + stream) != 0xFF4FFF51u)
        return true;   // no grid to count: the decoder says what is wrong
    const unsigned char* siz = at + stream + 8;
    const uint64_t width = Big32(siz), height = Big32(siz + 4);
    const uint64_t tileWidth = Big32(siz + 16), tileHeight = Big32(siz + 20);
    const uint64_t tileLeft = Big32(siz + 24), tileTop = Big32(siz + 28);
    if (tileWidth == 0 || tileHeight == 0 || tileLeft >= width || tileTop >= height)
        return true;
    const uint64_t across = (width - tileLeft + tileWidth - 1) / tileWidth;
    const uint64_t down = (height - tileTop + tileHeight - 1) / tileHeight;
    return across * down <= kMaxTiles;
#else
    return true;
#endif
}

}  // namespace

PictureRead ReadJPEG2000(const std::string& bytes, DecodedPicture* picture, std::string* why)
{
    static const unsigned char kFile[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
    static const unsigned char kStream[4] = {0xFF, 0x4F, 0xFF, 0x51};
    const bool file = bytes.size() >= 12 && std::memcmp(bytes.data(), kFile, 12) == 0;
    const bool stream = bytes.size() >= 4 && std::memcmp(bytes.data(), kStream, 4) == 0;
    if (!file && !stream)
        return PictureRead::None;
    if (!TileCountAllowed(bytes, file)) {
        *why = "it is cut into more tiles than the fuzz build reads";
        return PictureRead::Refused;
    }
    const OpenJpegLibraryRec* openjpeg = OpenJpegLibrary();
    if (!openjpeg) {
        *why = "no reader of JPEG 2000 pictures is installed";
        return PictureRead::Refused;
    }
    *why = Damaged("JPEG 2000");
    Source source{&bytes};
    opj_stream_t* input = openjpeg->opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    opj_codec_t* codec = openjpeg->opj_create_decompress(file ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_image_t* image = nullptr;
    cairo_surface_t* surface = nullptr;
    opj_dparameters_t parameters;
    openjpeg->opj_set_default_decoder_parameters(&parameters);
    if (input && codec) {
        openjpeg->opj_stream_set_user_data(input, &source, nullptr);
        openjpeg->opj_stream_set_user_data_length(input, bytes.size());
        openjpeg->opj_stream_set_read_function(input, ReadStream);
        openjpeg->opj_stream_set_skip_function(input, SkipStream);
        openjpeg->opj_stream_set_seek_function(input, SeekStream);
        openjpeg->opj_set_info_handler(codec, Quiet, nullptr);
        openjpeg->opj_set_warning_handler(codec, Quiet, nullptr);
        openjpeg->opj_set_error_handler(codec, Quiet, nullptr);
    }
    if (input && codec && openjpeg->opj_setup_decoder(codec, &parameters) && openjpeg->opj_read_header(input, codec, &image) && image &&
        image->numcomps > 0 && image->x1 > image->x0 && image->y1 > image->y0) {
        const uint32_t width = image->x1 - image->x0, height = image->y1 - image->y0;
        const uint32_t components = std::min<uint32_t>(image->numcomps, 4);
        if (!PictureSizeAllowed(width, height)) {
            *why = TooLarge(width, height);
        } else {
            // Components past the fourth (extra channels) are never decoded.
            const OPJ_UINT32 first[4] = {0, 1, 2, 3};
            const bool chosen = image->numcomps <= 4 || openjpeg->opj_set_decoded_components(codec, components, first, OPJ_FALSE);
            if (chosen && openjpeg->opj_decode(codec, input, image) && openjpeg->opj_end_decompress(codec, input) &&
                image->numcomps >= components)
                surface = PixelsOf(image, width, height, components);
        }
    }
    if (image)
        openjpeg->opj_image_destroy(image);
    if (codec)
        openjpeg->opj_destroy_codec(codec);
    if (input)
        openjpeg->opj_stream_destroy(input);
    if (!surface)
        return PictureRead::Refused;
    why->clear();
    picture->image = surface;
    picture->kind = FOUR_CHAR_CODE("jp2 ");
    return PictureRead::Read;
}
