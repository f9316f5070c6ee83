// GraphicsImport.cpp - PDF pages drawn into off-screen worlds through poppler, and exported as PNG or PICT.
#include "toolbox/movies/GraphicsImport.h"

#include "toolbox/cf/CFURL.h"
#include "toolbox/quickdraw/PortSurface.h"

#include <glib.h>
#include <poppler.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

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
    return ok ? noErr : memFullErr;
}

uint32_t Crc32(const unsigned char* data, size_t size, uint32_t crc = 0)
{
    static uint32_t table[256];
    if (!table[1])
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutU32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char(v >> shift & 0xFF));
}

cairo_status_t AppendPNG(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The PNG of the world's pixels inside bounds, with a pHYs chunk (pixels per metre) right after IHDR.
OSErr MakePNG(GraphicsImportComponent gi, std::string* png)
{
    const Rect& b = gi->bounds;
    cairo_surface_t* source = QDPortBeginCairo(gi->world);
    if (!source)
        return memFullErr;
    const Point origin = QDPortOrigin(gi->world);
    cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.right - b.left, b.bottom - b.top);
    cairo_t* cr = cairo_create(part);
    cairo_set_source_surface(cr, source, origin.h - b.left, origin.v - b.top);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    QDPortEndCairo(gi->world);
    std::string raw;
    const cairo_status_t status = cairo_surface_write_to_png_stream(part, AppendPNG, &raw);
    cairo_surface_destroy(part);
    constexpr size_t kAfterIHDR = 8 + 4 + 4 + 13 + 4;
    if (status != CAIRO_STATUS_SUCCESS || raw.size() < kAfterIHDR)
        return memFullErr;
    auto perMetre = [](Fixed res) { return uint32_t(std::lround(res / 65536.0 / 0.0254)); };
    std::string chunk = "pHYs";
    PutU32(chunk, perMetre(gi->hRes));
    PutU32(chunk, perMetre(gi->vRes));
    chunk.push_back(1);   // unit: the metre
    std::string phys;
    PutU32(phys, 9);
    phys += chunk;
    PutU32(phys, Crc32(reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size()));
    *png = raw.substr(0, kAfterIHDR) + phys + raw.substr(kAfterIHDR);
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

}  // namespace

OSErr GetGraphicsImporterForFile(const FSSpec* file, GraphicsImportComponent* importer)
{
    if (!importer)
        return paramErr;
    *importer = nullptr;
    const std::string path = PathOf(file);
    if (path.empty())
        return fnfErr;
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    PopplerDocument* document = uri ? poppler_document_new_from_file(uri, nullptr, nullptr) : nullptr;
    g_free(uri);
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
    gi->dest = gi->bounds = {0, 0, int16_t(std::lround(gi->height)), int16_t(std::lround(gi->width))};
    *importer = gi;
    return noErr;
}

OSErr GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* naturalBounds)
{
    if (!importer || !naturalBounds)
        return paramErr;
    *naturalBounds = {0, 0, int16_t(std::lround(importer->height)), int16_t(std::lround(importer->width))};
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
