// GraphicsImport.cpp - the graphics importers: a PDF document's first page (through poppler) or a picture
// file's pixels (PictureReaders), drawn into off-screen worlds and made pictures of.
#include "toolbox/movies/GraphicsImport.h"

#include "toolbox/movies/GraphicsImportPrivate.h"
#include "toolbox/quickdraw/PortSurface.h"
#include "toolbox/quartz/PopplerLibrary.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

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
    const PopplerLibraryRec* poppler = PopplerLibrary();
    if (!poppler)
        return nullptr;
    GStatBuf info;
    if (g_stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && gsize(info.st_size) <= kReadWholeBytes) {
        gchar* contents = nullptr;
        gsize length = 0;
        if (g_file_get_contents(path.c_str(), &contents, &length, nullptr)) {
            GBytes* bytes = g_bytes_new_take(contents, length);
            PopplerDocument* document = poppler->document_new_from_bytes(bytes, nullptr, nullptr);
            g_bytes_unref(bytes);   // the document holds its own reference
            return document;
        }
    }
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    PopplerDocument* document = uri ? poppler->document_new_from_file(uri, nullptr, nullptr) : nullptr;
    g_free(uri);
    return document;
}

// A file read whole into bytes: false when it is no regular file or larger than a picture file may be.
bool ReadWhole(const std::string& path, std::string* bytes)
{
    GStatBuf info;
    if (g_stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || size_t(info.st_size) > kMaxPictureFile)
        return false;
    gchar* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr))
        return false;
    bytes->assign(contents, length);
    g_free(contents);
    return true;
}

// Why the last importer asked for was refused, in words.
std::string gRefusal;

// A page side in whole points, at least 1; 0 when it is past what a 16-bit rectangle holds.
int16_t WholePoints(double points)
{
    const double rounded = std::max(1.0, std::round(points));
    return rounded <= 32767 ? int16_t(rounded) : int16_t(0);
}

// An importer of the picture in bytes: noErr, codecBadDataErr (the reason in gRefusal) or cantFindHandler
// when the bytes are no picture read here.
OSErr PictureImporter(const std::string& bytes, GraphicsImportComponent* importer)
{
    DecodedPicture picture;
    const PictureRead read = ReadPicture(bytes, &picture, &gRefusal);
    if (read == PictureRead::None)
        return cantFindHandler;
    if (read == PictureRead::Refused)
        return codecBadDataErr;
    gRefusal.clear();
    auto* gi = new GraphicsImporterRec;
    gi->image = picture.image;
    gi->kind = picture.kind;
    gi->fileHRes = picture.hRes;
    gi->fileVRes = picture.vRes;
    gi->dataSize = int32_t(std::min<size_t>(bytes.size(), INT32_MAX));
    gi->width = cairo_image_surface_get_width(picture.image);
    gi->height = cairo_image_surface_get_height(picture.image);
    gi->dest = gi->bounds = {0, 0, int16_t(gi->height), int16_t(gi->width)};
    *importer = gi;
    return noErr;
}

// An importer of the first page of document (taken over: released when there is no page); cantFindHandler
// for no document or no page that has a size.
OSErr PageImporter(PopplerDocument* document, int64_t dataSize, GraphicsImportComponent* importer)
{
    const PopplerLibraryRec* poppler = document ? PopplerLibrary() : nullptr;
    PopplerPage* page = poppler && poppler->document_get_n_pages(document) > 0 ? poppler->document_get_page(document, 0)
                                                                                : nullptr;
    if (!page) {
        if (document)
            g_object_unref(document);
        return cantFindHandler;
    }
    auto* gi = new GraphicsImporterRec;
    gi->document = document;
    gi->page = page;
    gi->kind = FOUR_CHAR_CODE("PDF ");
    gi->dataSize = int32_t(std::clamp<int64_t>(dataSize, 0, INT32_MAX));
    poppler->page_get_size(page, &gi->width, &gi->height);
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

}  // namespace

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
    if (gi->image) {
        cairo_set_source_surface(cr, gi->image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
    } else {
        // The printing path draws the page without collecting its text (which the screen path does, at a
        // cost that grows faster than the number of glyphs).
        PopplerLibrary()->page_render_for_printing_with_options(gi->page, cr, POPPLER_PRINT_ALL);
    }
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    QDPortEndCairo(gi->world);
    return ok ? OSErr(noErr) : OSErr(memFullErr);
}


OSErr GetGraphicsImporterForFile(const FSSpec* file, GraphicsImportComponent* importer)
{
    if (!importer)
        return paramErr;
    *importer = nullptr;
    gRefusal.clear();
    const std::string path = PathOf(file);
    if (path.empty())
        return fnfErr;
    // A picture file is known by its first bytes, whatever its name says.
    std::string bytes;
    if (!ReadWhole(path, &bytes)) {
        GStatBuf info;
        if (g_stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return fnfErr;
        return PageImporter(OpenDocument(path), info.st_size, importer);   // too large a file for a picture
    }
    if (const OSErr err = PictureImporter(bytes, importer); err != cantFindHandler)
        return err;
    return PageImporter(OpenDocument(path), int64_t(bytes.size()), importer);
}

OSErr GetGraphicsImporterForBytes(const void* bytes, size_t length, GraphicsImportComponent* importer)
{
    if (!importer || (!bytes && length))
        return paramErr;
    *importer = nullptr;
    gRefusal.clear();
    if (length > kMaxPictureFile)
        return cantFindHandler;
    std::string data(static_cast<const char*>(bytes), length);
    if (const OSErr err = PictureImporter(data, importer); err != cantFindHandler)
        return err;
    const PopplerLibraryRec* poppler = length >= 5 && std::memcmp(bytes, "%PDF-", 5) == 0 ? PopplerLibrary() : nullptr;
    if (!poppler)
        return cantFindHandler;
    GBytes* held = g_bytes_new(bytes, length);
    PopplerDocument* document = poppler->document_new_from_bytes(held, nullptr, nullptr);
    g_bytes_unref(held);   // the document holds its own reference
    return PageImporter(document, int64_t(length), importer);
}

std::string GraphicsImportRefusal()
{
    return gRefusal;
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

OSErr GraphicsImportGetImageDescription(GraphicsImportComponent importer, ImageDescriptionHandle* description)
{
    if (!importer || !description)
        return paramErr;
    *description = ImageDescriptionHandle(NewHandleClear(Size(sizeof(ImageDescription))));
    if (!*description)
        return memFullErr;
    Rect natural{};
    GraphicsImportGetNaturalBounds(importer, &natural);
    ImageDescription& d = ***description;
    d.idSize = int32_t(sizeof(ImageDescription));
    d.cType = importer->kind;
    d.width = natural.right;
    d.height = natural.bottom;
    d.hRes = importer->image ? importer->fileHRes : Fixed(0x00480000);
    d.vRes = importer->image ? importer->fileVRes : Fixed(0x00480000);
    d.dataSize = importer->dataSize;
    d.depth = 32;
    return noErr;
}

namespace {

// The importer's image at its natural bounds as a picture of frame (null: the natural bounds), stating
// 72 dots per inch.
OSErr PictureOfImage(GraphicsImportComponent importer, const Rect* frame, PicHandle* picture)
{
    *picture = PicHandle();
    Rect natural{};
    if (OSErr err = GraphicsImportGetNaturalBounds(importer, &natural))
        return err;
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &natural, nullptr, nullptr, 0) != noErr || !world)
        return memFullErr;
    GWorldPtr worldWas = importer->world;
    const Rect destWas = importer->dest;
    importer->world = world;
    importer->dest = natural;
    OSErr err = DrawPage(importer);
    importer->world = worldWas;
    importer->dest = destWas;
    if (err == noErr) {
        *picture = PictureOfWorld(world, &natural, kDefaultResolution, kDefaultResolution, frame);
        if (!*picture)
            err = memFullErr;
    }
    DisposeGWorld(world);
    return err;
}

// A side of pixels at dots per inch (16.16) in whole points, at least 1; 0 past 32,767.
int16_t PointsOfPixels(double pixels, Fixed resolution)
{
    const double dpi = resolution > 0 ? resolution / 65536.0 : 72.0;
    return WholePoints(pixels * 72.0 / dpi);
}

}  // namespace

OSErr GraphicsImportGetAsPicture(GraphicsImportComponent importer, PicHandle* picture)
{
    if (!importer || !picture)
        return paramErr;
    // A pixel a point: the description's resolution tells how large the picture is meant to be.
    return PictureOfImage(importer, nullptr, picture);
}

OSErr GraphicsImportGetAsPictureInPoints(GraphicsImportComponent importer, PicHandle* picture)
{
    if (!importer || !picture)
        return paramErr;
    *picture = PicHandle();
    const Fixed hRes = importer->image ? importer->fileHRes : kDefaultResolution;
    const Fixed vRes = importer->image ? importer->fileVRes : kDefaultResolution;
    const int16_t width = PointsOfPixels(importer->width, hRes), height = PointsOfPixels(importer->height, vRes);
    if (!width || !height)
        return paramErr;
    const Rect frame = {0, 0, height, width};
    return PictureOfImage(importer, &frame, picture);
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

OSErr GraphicsImportDraw(GraphicsImportComponent importer)
{
    if (!importer || !importer->world || EmptyRect(&importer->dest))
        return paramErr;
    return DrawPage(importer);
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

OSErr CloseComponent(GraphicsImportComponent importer)
{
    if (!importer)
        return paramErr;
    if (importer->page)
        g_object_unref(importer->page);
    if (importer->document)
        g_object_unref(importer->document);
    if (importer->image)
        cairo_surface_destroy(importer->image);
    delete importer;
    return noErr;
}

