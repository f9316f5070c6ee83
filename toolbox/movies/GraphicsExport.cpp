// GraphicsExport.cpp - the graphics exporters: the pixels of a world written as PNG, PICT, JPEG, Windows
// bitmap, layered-image, TIFF or JPEG 2000 files, and pictures made of a world's pixels.
#include "toolbox/movies/GraphicsImport.h"

#include "toolbox/cf/CFURL.h"
#include "toolbox/movies/GraphicsImportPrivate.h"
#include "toolbox/movies/PictureLibraries.h"
#include "toolbox/quickdraw/PortSurface.h"

#include <zlib.h>

#include <csetjmp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

void PutU32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char(v >> shift & 0xFF));
}

// Appends a PNG chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::string& out, const char type[4], const std::string& data)
{
    PutU32(out, uint32_t(data.size()));
    const size_t at = out.size();
    out.append(type, 4);
    out += data;
    PutU32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.data() + at), uInt(out.size() - at))));
}

// The PNG of the world's pixels inside bounds: 8-bit RGB, a pHYs chunk (pixels per metre) right after IHDR,
// a white bKGD, then the pixels in one IDAT. A pixel of bounds outside the world is black.
//
// The rows are compressed straight from the world's pixels (no copy of the picture first), each row
// filtered with Sub and deflated at level 1 with the run-length strategy: pictures of pages are mostly
// runs of one colour, which that finds as well as the slower settings do, at a fraction of their time.
// A 32-bit world stores each pixel as a native 0xAARRGGBB word whose colour bytes are already
// premultiplied: the PNG takes the colour bytes as they stand (as a paint of the world onto an opaque
// picture would).
OSErr MakePNG(GraphicsImportComponent gi, std::string* png)
{
    const Rect& b = gi->bounds;
    const int width = b.right - b.left, height = b.bottom - b.top;
    if (width <= 0 || height <= 0)
        return paramErr;
    cairo_surface_t* source = QDPortBeginCairo(gi->world);
    if (!source)
        return memFullErr;
    cairo_surface_flush(source);
    const cairo_format_t format = cairo_image_surface_get_format(source);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) {
        QDPortEndCairo(gi->world);
        return paramErr;
    }
    const unsigned char* pixels = cairo_image_surface_get_data(source);
    const int stride = cairo_image_surface_get_stride(source);
    const int sourceWidth = cairo_image_surface_get_width(source), sourceHeight = cairo_image_surface_get_height(source);
    // Pixel (0, 0) of the world is the local point origin: bounds' top-left is at (left, top) - origin.
    const Point origin = QDPortOrigin(gi->world);
    const int x0 = b.left - origin.h, y0 = b.top - origin.v;

    std::string out("\x89PNG\r\n\x1A\n", 8);
    std::string header;
    PutU32(header, uint32_t(width));
    PutU32(header, uint32_t(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);   // 8 bits, RGB, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);
    auto perMetre = [](Fixed res) { return uint32_t(std::lround(res / 65536.0 / 0.0254)); };
    std::string phys;
    PutU32(phys, perMetre(gi->hRes));
    PutU32(phys, perMetre(gi->vRes));
    phys.push_back(1);   // unit: the metre
    PutChunk(out, "pHYs", phys);
    PutChunk(out, "bKGD", std::string("\x00\xFF\x00\xFF\x00\xFF", 6));

    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
        QDPortEndCairo(gi->world);
        return memFullErr;
    }
    // The IDAT chunk's data is deflated straight into out after its length and type; the length is set
    // once the stream is finished.
    const size_t idat = out.size();
    out.append("\0\0\0\0IDAT", 8);
    size_t used = out.size();
    out.resize(used + (64 << 10));
    std::vector<unsigned char> row(1 + 3 * size_t(width));
    row[0] = 1;   // the Sub filter: each byte less the same byte of the pixel to its left
    int status = Z_OK;
    for (int y = 0; y < height && status == Z_OK; ++y) {
        const int sy = y0 + y;
        unsigned char* to = row.data() + 1;
        // The columns of the row inside the world: [inFrom, inTo); pixels outside it are black.
        const bool rowInside = sy >= 0 && sy < sourceHeight;
        const int inFrom = rowInside ? std::clamp(-x0, 0, width) : width;
        const int inTo = rowInside ? std::clamp(sourceWidth - x0, inFrom, width) : width;
        const unsigned char* from = rowInside ? pixels + size_t(sy) * size_t(stride) : nullptr;
        uint32_t leftPixel = 0;
        for (int x = 0; x < width; ++x, to += 3) {
            uint32_t p = 0;
            if (x >= inFrom && x < inTo)
                std::memcpy(&p, from + 4 * size_t(x0 + x), 4);
            to[0] = uint8_t((p >> 16) - (leftPixel >> 16));
            to[1] = uint8_t((p >> 8) - (leftPixel >> 8));
            to[2] = uint8_t(p - leftPixel);
            leftPixel = p;
        }
        z.next_in = row.data();
        z.avail_in = uInt(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            if (used == out.size())
                out.resize(out.size() + out.size() / 2);   // pages compress to a small share of their pixels
            z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
            z.avail_out = uInt(std::min<size_t>(out.size() - used, UINT32_MAX));
            status = deflate(&z, flush);
            used = out.size() - z.avail_out;
        } while (status == Z_OK && (z.avail_in > 0 || z.avail_out == 0 || flush == Z_FINISH));
    }
    deflateEnd(&z);
    QDPortEndCairo(gi->world);
    if (status != Z_STREAM_END)
        return memFullErr;
    out.resize(used);
    const size_t length = used - idat - 8;
    for (int i = 0; i < 4; ++i)
        out[idat + size_t(i)] = char(length >> (24 - 8 * i) & 0xFF);
    PutU32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.data() + idat + 4), uInt(length + 4))));
    PutChunk(out, "IEND", std::string());
    *png = std::move(out);
    return noErr;
}

OSErr MakePICTFile(GraphicsImportComponent gi, std::string* bytes)
{
    PicHandle pic = PictureOfWorld(gi->world, &gi->bounds, gi->hRes, gi->vRes);
    if (!pic)
        return memFullErr;
    bytes->assign(512, '\0');
    bytes->append(reinterpret_cast<const char*>(*Handle(pic)), size_t(GetHandleSize(pic)));
    KillPicture(pic);
    return noErr;
}

// The world's pixels inside bounds, a row at a time, as 8-bit RGB (black past the world), for the
// writers below; the world's drawing surface is held from construction to destruction.
class WorldRows {
public:
    explicit WorldRows(GraphicsImportComponent gi) : world_(gi->world)
    {
        const Rect& b = gi->bounds;
        width_ = b.right - b.left;
        height_ = b.bottom - b.top;
        source_ = QDPortBeginCairo(world_);
        if (!source_)
            return;
        cairo_surface_flush(source_);
        const cairo_format_t format = cairo_image_surface_get_format(source_);
        if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
            return;
        pixels_ = cairo_image_surface_get_data(source_);
        stride_ = cairo_image_surface_get_stride(source_);
        sourceWidth_ = cairo_image_surface_get_width(source_);
        sourceHeight_ = cairo_image_surface_get_height(source_);
        const Point origin = QDPortOrigin(world_);
        x0_ = b.left - origin.h;
        y0_ = b.top - origin.v;
    }
    ~WorldRows()
    {
        if (source_)
            QDPortEndCairo(world_);
    }
    WorldRows(const WorldRows&) = delete;
    WorldRows& operator=(const WorldRows&) = delete;

    // noErr when rows can be read; memFullErr without a surface, paramErr for an empty area or a world
    // of another depth.
    OSErr Status() const
    {
        if (width_ <= 0 || height_ <= 0)
            return paramErr;
        return !source_ ? OSErr(memFullErr) : !pixels_ ? OSErr(paramErr) : OSErr(noErr);
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The colour of pixel (x, y) of the area as 0x00RRGGBB.
    uint32_t At(int x, int y) const
    {
        const int sx = x0_ + x, sy = y0_ + y;
        uint32_t p = 0;
        if (sy >= 0 && sy < sourceHeight_ && sx >= 0 && sx < sourceWidth_)
            std::memcpy(&p, pixels_ + size_t(sy) * size_t(stride_) + 4 * size_t(sx), 4);
        return p & 0xFFFFFF;
    }
    // Row y as width * 3 bytes in the order R, G, B (or B, G, R when bgr).
    void Row(int y, unsigned char* to, bool bgr = false) const
    {
        for (int x = 0; x < width_; ++x, to += 3) {
            const uint32_t p = At(x, y);
            const uint8_t r = uint8_t(p >> 16), g = uint8_t(p >> 8), b = uint8_t(p);
            to[0] = bgr ? b : r;
            to[1] = g;
            to[2] = bgr ? r : b;
        }
    }

private:
    GWorldPtr world_;
    cairo_surface_t* source_ = nullptr;
    const unsigned char* pixels_ = nullptr;
    int stride_ = 0, sourceWidth_ = 0, sourceHeight_ = 0;
    int width_ = 0, height_ = 0, x0_ = 0, y0_ = 0;
};

void PutLE16(std::string& out, uint32_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8 & 0xFF));
}
void PutLE32(std::string& out, uint32_t v)
{
    PutLE16(out, v & 0xFFFF);
    PutLE16(out, v >> 16);
}
void PutU16(std::string& out, uint32_t v)
{
    out.push_back(char(v >> 8 & 0xFF));
    out.push_back(char(v & 0xFF));
}
double DotsPerInch(Fixed res)
{
    return res / 65536.0;
}

struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};
void JpegWriteFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

// A baseline JFIF file of the area at quality 90 with colour unsubsampled, its density in dots per inch.
OSErr MakeJPEG(GraphicsImportComponent gi, std::string* bytes)
{
    const JpegLibraryRec* jpeg = JpegLibrary();
    if (!jpeg)
        return cantFindHandler;   // no JPEG coder installed
    WorldRows rows(gi);
    if (OSErr err = rows.Status())
        return err;
    if (rows.Width() > 65500 || rows.Height() > 65500)
        return paramErr;   // past the largest side a JPEG states
    jpeg_compress_struct info{};
    JpegFailure failure{};
    info.err = jpeg->jpeg_std_error(&failure.manager);
    failure.manager.error_exit = JpegWriteFailed;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<unsigned char> row(3 * size_t(rows.Width()));
    if (setjmp(failure.jump)) {
        jpeg->jpeg_destroy_compress(&info);
        std::free(buffer);
        return memFullErr;
    }
    jpeg->jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof info);   // jpeg_create_compress
    jpeg->jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rows.Width());
    info.image_height = JDIMENSION(rows.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg->jpeg_set_defaults(&info);
    jpeg->jpeg_set_quality(&info, 90, TRUE);
    // Colour at full resolution: charts are thin coloured lines and text, which halved colour smears.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    info.density_unit = 1;   // dots per inch
    info.X_density = UINT16(std::clamp<long>(std::lround(DotsPerInch(gi->hRes)), 1, 65535));
    info.Y_density = UINT16(std::clamp<long>(std::lround(DotsPerInch(gi->vRes)), 1, 65535));
    jpeg->jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < rows.Height(); ++y) {
        rows.Row(y, row.data());
        JSAMPROW line = row.data();
        jpeg->jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg->jpeg_finish_compress(&info);
    jpeg->jpeg_destroy_compress(&info);
    bytes->assign(reinterpret_cast<const char*>(buffer), size_t(size));
    std::free(buffer);
    return noErr;
}

// A Windows bitmap of the area: the 14-byte file header, a 40-byte information header (24 bits, no
// compression, the resolution in pixels per metre), then the rows bottom up, each padded to 4 bytes.
OSErr MakeBMP(GraphicsImportComponent gi, std::string* bytes)
{
    WorldRows rows(gi);
    if (OSErr err = rows.Status())
        return err;
    const size_t rowBytes = (3 * size_t(rows.Width()) + 3) & ~size_t(3);
    const uint64_t total = 54 + uint64_t(rowBytes) * uint64_t(rows.Height());
    if (total > UINT32_MAX)
        return paramErr;   // a bitmap file states its size in 32 bits
    auto perMetre = [](Fixed res) { return uint32_t(std::lround(DotsPerInch(res) / 0.0254)); };
    std::string out;
    out.reserve(size_t(total));
    out += "BM";
    PutLE32(out, uint32_t(total));
    PutLE32(out, 0);
    PutLE32(out, 54);
    PutLE32(out, 40);
    PutLE32(out, uint32_t(rows.Width()));
    PutLE32(out, uint32_t(rows.Height()));   // positive: bottom-up
    PutLE16(out, 1);
    PutLE16(out, 24);
    PutLE32(out, 0);   // no compression
    PutLE32(out, uint32_t(rowBytes * size_t(rows.Height())));
    PutLE32(out, perMetre(gi->hRes));
    PutLE32(out, perMetre(gi->vRes));
    PutLE32(out, 0);
    PutLE32(out, 0);
    std::vector<unsigned char> row(rowBytes, 0);
    for (int y = rows.Height() - 1; y >= 0; --y) {
        rows.Row(y, row.data(), true);
        out.append(reinterpret_cast<const char*>(row.data()), rowBytes);
    }
    *bytes = std::move(out);
    return noErr;
}

// A layered-image file of version 1 holding the area as one RGB image of 8-bit channels: the 26-byte
// header, no colour-mode data, one image resource (1005, the resolution as 16.16 dots per inch with
// inches as the unit), no layers, then the raw channel planes R, G and B, each row after row.
OSErr MakePSD(GraphicsImportComponent gi, std::string* bytes)
{
    WorldRows rows(gi);
    if (OSErr err = rows.Status())
        return err;
    if (rows.Width() > 30000 || rows.Height() > 30000)
        return paramErr;   // the largest side this version of the format holds
    std::string out("8BPS", 4);
    PutU16(out, 1);                     // version
    out.append(6, '\0');                // reserved
    PutU16(out, 3);                     // channels
    PutU32(out, uint32_t(rows.Height()));
    PutU32(out, uint32_t(rows.Width()));
    PutU16(out, 8);                     // bits a channel
    PutU16(out, 3);                     // colour mode: RGB
    PutU32(out, 0);                     // colour-mode data
    std::string resolution;
    PutU32(resolution, uint32_t(gi->hRes));
    PutU16(resolution, 1);              // shown in pixels per inch
    PutU16(resolution, 1);              // the width shown in inches
    PutU32(resolution, uint32_t(gi->vRes));
    PutU16(resolution, 1);
    PutU16(resolution, 1);
    std::string resources("8BIM", 4);
    PutU16(resources, 1005);
    PutU16(resources, 0);               // an empty Pascal name, padded to even
    PutU32(resources, uint32_t(resolution.size()));
    resources += resolution;
    PutU32(out, uint32_t(resources.size()));
    out += resources;
    PutU32(out, 0);                     // layer and mask information
    PutU16(out, 0);                     // raw image data
    const size_t plane = size_t(rows.Width()) * size_t(rows.Height());
    const size_t at = out.size();
    out.resize(at + 3 * plane);
    std::vector<unsigned char> row(3 * size_t(rows.Width()));
    for (int y = 0; y < rows.Height(); ++y) {
        rows.Row(y, row.data());
        const size_t line = size_t(y) * size_t(rows.Width());
        for (int x = 0; x < rows.Width(); ++x)
            for (size_t c = 0; c < 3; ++c)
                out[at + c * plane + line + size_t(x)] = char(row[3 * size_t(x) + c]);
    }
    *bytes = std::move(out);
    return noErr;
}

// A baseline TIFF (little-endian) of the area: 8-bit RGB, chunky, in strips of 32 rows each compressed
// with deflate (compression 8), the resolution in dots per inch.
OSErr MakeTIFF(GraphicsImportComponent gi, std::string* bytes)
{
    WorldRows rows(gi);
    if (OSErr err = rows.Status())
        return err;
    constexpr int kRowsPerStrip = 32;
    const int strips = (rows.Height() + kRowsPerStrip - 1) / kRowsPerStrip;
    std::string out("II*\0\0\0\0\0", 8);   // the directory's offset is set at the end
    std::vector<uint32_t> offsets, counts;
    std::vector<unsigned char> strip, row(3 * size_t(rows.Width()));
    for (int s = 0; s < strips; ++s) {
        const int first = s * kRowsPerStrip, last = std::min(rows.Height(), first + kRowsPerStrip);
        strip.clear();
        for (int y = first; y < last; ++y) {
            rows.Row(y, row.data());
            strip.insert(strip.end(), row.begin(), row.end());
        }
        uLongf size = compressBound(uLong(strip.size()));
        std::string packed(size_t(size), '\0');
        if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, strip.data(), uLong(strip.size()), 6) != Z_OK)
            return memFullErr;
        if (out.size() + size_t(size) > UINT32_MAX - 4096)
            return paramErr;   // a classic TIFF addresses 32 bits
        offsets.push_back(uint32_t(out.size()));
        counts.push_back(uint32_t(size));
        out.append(packed.data(), size_t(size));
        if (out.size() & 1)
            out.push_back('\0');
    }
    // The values that do not fit in an entry: bits per sample, the strips' offsets and byte counts (when
    // more than one), and the two resolutions.
    auto place = [&](const std::string& data) {
        const uint32_t at = uint32_t(out.size());
        out += data;
        if (out.size() & 1)
            out.push_back('\0');
        return at;
    };
    std::string bits;
    for (int i = 0; i < 3; ++i)
        PutLE16(bits, 8);
    const uint32_t bitsAt = place(bits);
    std::string offsetData, countData;
    for (size_t i = 0; i < offsets.size(); ++i) {
        PutLE32(offsetData, offsets[i]);
        PutLE32(countData, counts[i]);
    }
    const uint32_t offsetsAt = strips > 1 ? place(offsetData) : offsets[0];
    const uint32_t countsAt = strips > 1 ? place(countData) : counts[0];
    auto rational = [&](Fixed res) {
        std::string r;
        PutLE32(r, uint32_t(res));
        PutLE32(r, 65536);
        return place(r);
    };
    const uint32_t xAt = rational(gi->hRes), yAt = rational(gi->vRes);
    struct Entry {
        uint16_t tag, type;
        uint32_t count, value;
    };
    const Entry entries[] = {
        {256, 4, 1, uint32_t(rows.Width())},  {257, 4, 1, uint32_t(rows.Height())}, {258, 3, 3, bitsAt},
        {259, 3, 1, 8},                       {262, 3, 1, 2},                        {273, 4, uint32_t(strips), offsetsAt},
        {277, 3, 1, 3},                       {278, 4, 1, kRowsPerStrip},            {279, 4, uint32_t(strips), countsAt},
        {282, 5, 1, xAt},                     {283, 5, 1, yAt},                      {284, 3, 1, 1},
        {296, 3, 1, 2},
    };
    const uint32_t directory = uint32_t(out.size());
    PutLE16(out, uint32_t(std::size(entries)));
    for (const Entry& e : entries) {
        PutLE16(out, e.tag);
        PutLE16(out, e.type);
        PutLE32(out, e.count);
        PutLE32(out, e.value);   // a SHORT value sits in the low half: little-endian keeps it first
    }
    PutLE32(out, 0);
    for (int i = 0; i < 4; ++i)
        out[4 + size_t(i)] = char(directory >> (8 * i) & 0xFF);
    *bytes = std::move(out);
    return noErr;
}

// A JPEG 2000 file (the JP2 container) of the area, losslessly coded, 8-bit RGB.
OSErr MakeJP2(GraphicsImportComponent gi, std::string* bytes)
{
    const OpenJpegLibraryRec* openjpeg = OpenJpegLibrary();
    if (!openjpeg)
        return cantFindHandler;   // no JPEG 2000 coder installed
    WorldRows rows(gi);
    if (OSErr err = rows.Status())
        return err;
    const uint64_t pixels = uint64_t(rows.Width()) * uint64_t(rows.Height());
    if (pixels > (uint64_t(1) << 26))
        return memFullErr;   // the coder holds every sample as 32 bits: 64 M pixels at most
    opj_image_cmptparm_t parts[3]{};
    for (opj_image_cmptparm_t& part : parts) {
        part.dx = part.dy = 1;
        part.w = OPJ_UINT32(rows.Width());
        part.h = OPJ_UINT32(rows.Height());
        part.prec = 8;
        part.sgnd = 0;
    }
    opj_image_t* image = openjpeg->opj_image_create(3, parts, OPJ_CLRSPC_SRGB);
    if (!image)
        return memFullErr;
    image->x1 = OPJ_UINT32(rows.Width());
    image->y1 = OPJ_UINT32(rows.Height());
    std::vector<unsigned char> row(3 * size_t(rows.Width()));
    for (int y = 0; y < rows.Height(); ++y) {
        rows.Row(y, row.data());
        const size_t line = size_t(y) * size_t(rows.Width());
        for (int x = 0; x < rows.Width(); ++x)
            for (int c = 0; c < 3; ++c)
                image->comps[c].data[line + size_t(x)] = row[3 * size_t(x) + size_t(c)];
    }
    opj_cparameters_t parameters;
    openjpeg->opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0;   // lossless
    parameters.cp_disto_alloc = 1;
    parameters.tcp_mct = 1;
    // Fewer resolution levels than the default for small pictures, whose sides must reach 2^(levels-1).
    int levels = 6;
    while (levels > 1 && ((rows.Width() >> (levels - 1)) == 0 || (rows.Height() >> (levels - 1)) == 0))
        --levels;
    parameters.numresolution = levels;
    struct Sink {
        std::string data;
        size_t at = 0;
    } sink;
    opj_stream_t* stream = openjpeg->opj_stream_default_create(OPJ_FALSE);
    opj_codec_t* codec = openjpeg->opj_create_compress(OPJ_CODEC_JP2);
    bool ok = stream && codec && openjpeg->opj_setup_encoder(codec, &parameters, image);
    if (ok) {
        openjpeg->opj_stream_set_user_data(stream, &sink, nullptr);
        openjpeg->opj_stream_set_write_function(stream, [](void* buffer, OPJ_SIZE_T n, void* data) -> OPJ_SIZE_T {
            auto* s = static_cast<Sink*>(data);
            if (s->at + n > s->data.size())
                s->data.resize(s->at + n);
            std::memcpy(s->data.data() + s->at, buffer, n);
            s->at += n;
            return n;
        });
        openjpeg->opj_stream_set_skip_function(stream, [](OPJ_OFF_T n, void* data) -> OPJ_OFF_T {
            auto* s = static_cast<Sink*>(data);
            if (n < 0 && OPJ_OFF_T(s->at) + n < 0)
                return -1;
            s->at = size_t(OPJ_OFF_T(s->at) + n);
            if (s->at > s->data.size())
                s->data.resize(s->at);
            return n;
        });
        openjpeg->opj_stream_set_seek_function(stream, [](OPJ_OFF_T n, void* data) -> OPJ_BOOL {
            auto* s = static_cast<Sink*>(data);
            if (n < 0)
                return OPJ_FALSE;
            s->at = size_t(n);
            if (s->at > s->data.size())
                s->data.resize(s->at);
            return OPJ_TRUE;
        });
        ok = openjpeg->opj_start_compress(codec, image, stream) && openjpeg->opj_encode(codec, stream) && openjpeg->opj_end_compress(codec, stream);
    }
    if (stream)
        openjpeg->opj_stream_destroy(stream);
    if (codec)
        openjpeg->opj_destroy_codec(codec);
    openjpeg->opj_image_destroy(image);
    if (!ok)
        return memFullErr;
    *bytes = std::move(sink.data);
    return noErr;
}

// The file of type for the area of the world: PNG, PICT, JPEG, a Windows bitmap, a layered-image file,
// TIFF or JPEG 2000; cantFindHandler for any other type.
OSErr MakeImageFile(GraphicsImportComponent gi, OSType type, std::string* bytes)
{
    switch (type) {
    case FOUR_CHAR_CODE("PNG "): case FOUR_CHAR_CODE("PNGf"): return MakePNG(gi, bytes);
    case FOUR_CHAR_CODE("PICT"): return MakePICTFile(gi, bytes);
    case FOUR_CHAR_CODE("JPEG"): return MakeJPEG(gi, bytes);
    case FOUR_CHAR_CODE("BMP "): case FOUR_CHAR_CODE("BMPf"): return MakeBMP(gi, bytes);
    case FOUR_CHAR_CODE("8BPS"): return MakePSD(gi, bytes);
    case FOUR_CHAR_CODE("TIFF"): return MakeTIFF(gi, bytes);
    case FOUR_CHAR_CODE("jp2 "): return MakeJP2(gi, bytes);
    default: return cantFindHandler;
    }
}

bool IsImageFileType(OSType type)
{
    switch (type) {
    case FOUR_CHAR_CODE("PNG "): case FOUR_CHAR_CODE("PNGf"): case FOUR_CHAR_CODE("PICT"):
    case FOUR_CHAR_CODE("JPEG"): case FOUR_CHAR_CODE("BMP "): case FOUR_CHAR_CODE("BMPf"):
    case FOUR_CHAR_CODE("8BPS"): case FOUR_CHAR_CODE("TIFF"): case FOUR_CHAR_CODE("jp2 "):
        return true;
    default:
        return false;
    }
}


// Writes bytes over the file at once (a new file renamed over it, keeping the permissions of what
// was there) with the type and creator given. A file made here and not written is removed again.
OSErr WriteNewFile(const FSSpec* file, OSType type, OSType creator, const std::string& bytes)
{
    FSRef ref{};
    bool made = false;
    OSErr err = FSpMakeFSRef(file, &ref);
    if (err == fnfErr) {
        err = FSpCreate(file, creator, type, 0);
        made = err == noErr;
        if (made)
            err = FSpMakeFSRef(file, &ref);
    }
    UInt8 path[4096];
    if (err == noErr)
        err = FSRefMakePath(&ref, path, sizeof path);
    if (err == noErr) {
        errno = 0;
        // An exported picture is made again from its document at will: the disk is not waited for.
        if (!WriteFileAtomically(reinterpret_cast<const char*>(path), bytes.data(), bytes.size(),
                                 WriteDurability::kToCache))
            err = FSNoteWriteErrno(errno);   // kept for the words of the reason
    }
    if (err != noErr) {
        if (made)
            FSpDelete(file);
        return err;
    }
    FInfo info{};
    info.fdType = type;
    info.fdCreator = creator;
    FSpSetFInfo(file, &info);   // a volume that keeps no Finder information still has the file
    return noErr;
}

}  // namespace

OSErr GraphicsImportExportImageFile(GraphicsImportComponent importer, OSType fileType, OSType fileCreator,
                                    const FSSpec* file, ScriptCode)
{
    if (!importer || !importer->world || !file || EmptyRect(&importer->bounds) || EmptyRect(&importer->dest))
        return paramErr;
    if (!IsImageFileType(fileType))
        return cantFindHandler;
    OSErr err = DrawPage(importer);
    std::string bytes;
    if (err == noErr)
        err = MakeImageFile(importer, fileType, &bytes);
    if (err == noErr)
        err = WriteNewFile(file, fileType, fileCreator, bytes);
    return err;
}

OSErr GraphicsExportWorldToFile(GWorldPtr world, const Rect* bounds, Fixed hRes, Fixed vRes, OSType fileType,
                                OSType fileCreator, const FSSpec* file)
{
    if (!world || !bounds || !file || EmptyRect(bounds) || hRes < 0x10000 || vRes < 0x10000)
        return paramErr;
    if (!IsImageFileType(fileType))
        return cantFindHandler;
    GraphicsImporterRec exporter;   // no page: only the world, its bounds and the resolution are read
    exporter.world = world;
    exporter.bounds = exporter.dest = *bounds;
    exporter.hRes = hRes;
    exporter.vRes = vRes;
    std::string bytes;
    OSErr err = MakeImageFile(&exporter, fileType, &bytes);
    if (err == noErr)
        err = WriteNewFile(file, fileType, fileCreator, bytes);
    return err;
}


PicHandle PictureOfWorld(GWorldPtr world, const Rect* rect, Fixed hRes, Fixed vRes, const Rect* frame)
{
    if (!world || !rect || EmptyRect(rect) || (frame && EmptyRect(frame)))
        return PicHandle();
    Rect picFrame = *rect;
    OffsetRect(&picFrame, int16_t(-picFrame.left), int16_t(-picFrame.top));
    if (frame)
        picFrame = *frame;
    // A frame of another size is recorded on a port of its own: the scaled copy of the pixels would
    // otherwise be drawn over the very pixels it copies.
    const bool scaled = picFrame.right - picFrame.left != rect->right - rect->left ||
                        picFrame.bottom - picFrame.top != rect->bottom - rect->top;
    GWorldPtr scratch = nullptr;
    if (scaled) {
        const Rect one = {0, 0, 1, 1};
        if (NewGWorld(&scratch, 32, &one, nullptr, nullptr, 0) != noErr || !scratch)
            return PicHandle();
    }
    GrafPtr portWas = nullptr;
    GetPort(&portWas);
    SetPort(scaled ? scratch : world);
    ForeColor(blackColor);
    BackColor(whiteColor);
    PicHandle pic = OpenPicture(&picFrame);
    if (pic) {
        const BitMap* bits = GetPortBitMapForCopyBits(world);
        const BitMap* to = scaled ? GetPortBitMapForCopyBits(scratch) : bits;
        CopyBits(bits, to, rect, &picFrame, srcCopy, nullptr);
        ClosePicture();
    }
    SetPort(portWas);
    if (scratch)
        DisposeGWorld(scratch);
    if (!pic || GetHandleSize(pic) < 40)
        return pic;
    // The extended version 2 header: hRes at 20, vRes at 24 (big-endian 16.16).
    auto* bytes = reinterpret_cast<unsigned char*>(*Handle(pic));
    for (int i = 0; i < 4; ++i) {
        bytes[20 + i] = uint8_t(uint32_t(hRes) >> (24 - 8 * i));
        bytes[24 + i] = uint8_t(uint32_t(vRes) >> (24 - 8 * i));
    }
    return pic;
}

