// GraphicsImport.cpp - PDF pages drawn into off-screen worlds through poppler, and exported as PNG or PICT.
#include "toolbox/movies/GraphicsImport.h"

#include "toolbox/cf/CFURL.h"
#include "toolbox/quickdraw/PortSurface.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <poppler.h>
#include <zlib.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

struct GraphicsImporterRec {
    PopplerDocument* document = nullptr;
    PopplerPage* page = nullptr;
    double width = 0, height = 0;   // points
    GWorldPtr world = nullptr;
    Rect bounds{};
    Rect dest{};
    Fixed hRes = 0x00480000, vRes = 0x00480000;
};

namespace {

std::string PathOf(const FSSpec* file)
{
    FSRef ref{};
    UInt8 path[4096];
    if (!file || FSpMakeFSRef(file, &ref) != noErr || FSRefMakePath(&ref, path, sizeof path) != noErr)
        return {};
    return reinterpret_cast<const char*>(path);
}

// The document at path. A file of up to kReadWholeBytes is read at once and parsed from memory: poppler's
// file stream reads 256 bytes a system call, which for the large pages of charts with many points costs
// more than the rest of reading the file. Larger files (and any that cannot be read so) are parsed from
// the file, so memory stays bounded whatever the file's size.
constexpr gsize kReadWholeBytes = 64u << 20;

PopplerDocument* OpenDocument(const std::string& path)
{
    GStatBuf info;
    if (g_stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && gsize(info.st_size) <= kReadWholeBytes) {
        gchar* contents = nullptr;
        gsize length = 0;
        if (g_file_get_contents(path.c_str(), &contents, &length, nullptr)) {
            GBytes* bytes = g_bytes_new_take(contents, length);
            PopplerDocument* document = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
            g_bytes_unref(bytes);   // the document holds its own reference
            return document;
        }
    }
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    PopplerDocument* document = uri ? poppler_document_new_from_file(uri, nullptr, nullptr) : nullptr;
    g_free(uri);
    return document;
}

// Draws the page onto white, scaled to dest, into the world's pixels.
OSErr DrawPage(GraphicsImportComponent gi)
{
    cairo_surface_t* surface = QDPortBeginCairo(gi->world);
    if (!surface)
        return memFullErr;
    cairo_t* cr = cairo_create(surface);
    const Point origin = QDPortOrigin(gi->world);
    const Rect& d = gi->dest;
    cairo_translate(cr, d.left - origin.h, d.top - origin.v);
    cairo_rectangle(cr, 0, 0, d.right - d.left, d.bottom - d.top);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_scale(cr, (d.right - d.left) / gi->width, (d.bottom - d.top) / gi->height);
    // The printing path draws the page without collecting its text (which the screen path does, at a
    // cost that grows faster than the number of glyphs).
    poppler_page_render_for_printing_with_options(gi->page, cr, POPPLER_PRINT_ALL);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    QDPortEndCairo(gi->world);
    return ok ? OSErr(noErr) : OSErr(memFullErr);
}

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
        uint8_t left[3] = {0, 0, 0};
        for (int x = 0; x < width; ++x, to += 3) {
            const int sx = x0 + x;
            uint32_t p = 0;
            if (sy >= 0 && sy < sourceHeight && sx >= 0 && sx < sourceWidth)
                std::memcpy(&p, pixels + size_t(sy) * size_t(stride) + 4 * size_t(sx), 4);
            const uint8_t rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
            for (int k = 0; k < 3; ++k) {
                to[k] = uint8_t(rgb[k] - left[k]);
                left[k] = rgb[k];
            }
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
        if (!WriteFileAtomically(reinterpret_cast<const char*>(path), bytes.data(), bytes.size()))
            err = errno == ENOSPC ? OSErr{dskFulErr} : errno == EACCES || errno == EPERM ? OSErr{permErr} : OSErr{ioErr};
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

// A page side in whole points, at least 1; 0 when it is past what a 16-bit rectangle holds.
int16_t WholePoints(double points)
{
    const double rounded = std::max(1.0, std::round(points));
    return rounded <= 32767 ? int16_t(rounded) : int16_t(0);
}

}  // namespace

OSErr GetGraphicsImporterForFile(const FSSpec* file, GraphicsImportComponent* importer)
{
    if (!importer)
        return paramErr;
    *importer = nullptr;
    const std::string path = PathOf(file);
    if (path.empty())
        return fnfErr;
    PopplerDocument* document = OpenDocument(path);
    PopplerPage* page = document && poppler_document_get_n_pages(document) > 0 ? poppler_document_get_page(document, 0)
                                                                               : nullptr;
    if (!page) {
        if (document)
            g_object_unref(document);
        return cantFindHandler;
    }
    auto* gi = new GraphicsImporterRec;
    gi->document = document;
    gi->page = page;
    poppler_page_get_size(page, &gi->width, &gi->height);
    if (!(gi->width > 0 && gi->height > 0)) {
        CloseComponent(gi);
        return cantFindHandler;
    }
    // Until the caller sets them: the page at one pixel a point, as much of it as a rectangle holds.
    const int16_t height = WholePoints(gi->height), width = WholePoints(gi->width);
    gi->dest = gi->bounds = {0, 0, height ? height : int16_t(32767), width ? width : int16_t(32767)};
    *importer = gi;
    return noErr;
}

OSErr GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* naturalBounds)
{
    if (!importer || !naturalBounds)
        return paramErr;
    const int16_t height = WholePoints(importer->height), width = WholePoints(importer->width);
    if (!height || !width) {
        *naturalBounds = {0, 0, 0, 0};
        return paramErr;
    }
    *naturalBounds = {0, 0, height, width};
    return noErr;
}

OSErr GraphicsImportSetGWorld(GraphicsImportComponent importer, GWorldPtr world, void*)
{
    if (!importer)
        return paramErr;
    importer->world = world;
    return noErr;
}

OSErr GraphicsImportSetBoundsRect(GraphicsImportComponent importer, const Rect* bounds)
{
    if (!importer || !bounds)
        return paramErr;
    importer->bounds = *bounds;
    return noErr;
}

OSErr GraphicsImportSetDestRect(GraphicsImportComponent importer, const Rect* destRect)
{
    if (!importer || !destRect)
        return paramErr;
    importer->dest = *destRect;
    return noErr;
}

OSErr GraphicsImportSetQuality(GraphicsImportComponent importer, CodecQ)
{
    return importer ? noErr : paramErr;   // rendering is always at full quality
}

OSErr GraphicsImportSetExportResolution(GraphicsImportComponent importer, Fixed hRes, Fixed vRes)
{
    if (!importer || hRes < 0x10000 || vRes < 0x10000)
        return paramErr;
    importer->hRes = hRes;
    importer->vRes = vRes;
    return noErr;
}

OSErr GraphicsImportExportImageFile(GraphicsImportComponent importer, OSType fileType, OSType fileCreator,
                                    const FSSpec* file, ScriptCode)
{
    if (!importer || !importer->world || !file || EmptyRect(&importer->bounds) || EmptyRect(&importer->dest))
        return paramErr;
    if (fileType != FOUR_CHAR_CODE("PNG ") && fileType != FOUR_CHAR_CODE("PICT"))
        return cantFindHandler;
    OSErr err = DrawPage(importer);
    std::string bytes;
    if (err == noErr)
        err = fileType == FOUR_CHAR_CODE("PNG ") ? MakePNG(importer, &bytes) : MakePICTFile(importer, &bytes);
    if (err == noErr)
        err = WriteNewFile(file, fileType, fileCreator, bytes);
    return err;
}

OSErr GraphicsExportWorldToFile(GWorldPtr world, const Rect* bounds, Fixed hRes, Fixed vRes, OSType fileType,
                                OSType fileCreator, const FSSpec* file)
{
    if (!world || !bounds || !file || EmptyRect(bounds) || hRes < 0x10000 || vRes < 0x10000)
        return paramErr;
    if (fileType != FOUR_CHAR_CODE("PNG ") && fileType != FOUR_CHAR_CODE("PICT"))
        return cantFindHandler;
    GraphicsImporterRec exporter;   // no page: only the world, its bounds and the resolution are read
    exporter.world = world;
    exporter.bounds = exporter.dest = *bounds;
    exporter.hRes = hRes;
    exporter.vRes = vRes;
    std::string bytes;
    OSErr err = fileType == FOUR_CHAR_CODE("PNG ") ? MakePNG(&exporter, &bytes) : MakePICTFile(&exporter, &bytes);
    if (err == noErr)
        err = WriteNewFile(file, fileType, fileCreator, bytes);
    return err;
}

OSErr CloseComponent(GraphicsImportComponent importer)
{
    if (!importer)
        return paramErr;
    if (importer->page)
        g_object_unref(importer->page);
    if (importer->document)
        g_object_unref(importer->document);
    delete importer;
    return noErr;
}

PicHandle PictureOfWorld(GWorldPtr world, const Rect* rect, Fixed hRes, Fixed vRes)
{
    if (!world || !rect || EmptyRect(rect))
        return PicHandle();
    GrafPtr portWas = nullptr;
    GetPort(&portWas);
    SetPort(world);
    ForeColor(blackColor);
    BackColor(whiteColor);
    Rect frame = *rect;
    OffsetRect(&frame, int16_t(-frame.left), int16_t(-frame.top));
    PicHandle pic = OpenPicture(&frame);
    if (pic) {
        const BitMap* bits = GetPortBitMapForCopyBits(world);
        CopyBits(bits, bits, rect, &frame, srcCopy, nullptr);
        ClosePicture();
    }
    SetPort(portWas);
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
