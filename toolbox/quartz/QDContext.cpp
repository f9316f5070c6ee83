// QDContext.cpp - contexts on QuickDraw ports, over the port's Cairo surface.
#include "toolbox/quartz/QDContext.h"
#include "toolbox/quartz/QuartzPrivate.h"
#include "toolbox/quickdraw/PortSurface.h"

#include <vector>

namespace {

// Puts a 2D context over the Cairo surface that a QuickDraw port lends out between
// QDBeginCGContext and QDEndCGContext. The port pointer stored in the context ties the calls
// together: ending and syncing are refused for any other port. The backend is handed ClipToPort
// with that port, so a sync can take the port's clip afresh, while a region clip goes to the
// backend as a path of rectangles. Apart from this, pixel maps are turned into images by reading
// them through a 32-bit world and premultiplying the result.
void ClipToPort(void* port, cairo_t* cr)
{
    QDPortClipCairo(static_cast<CGrafPtr>(port), cr);
}


// The pixels of a map of any depth as 0xRRGGBB words, through CopyBits into a 32-bit world (under a
// black-on-white port, so that colours are copied as they stand).
OSStatus ReadPixels(PixMapHandle pm, int width, int height, std::vector<uint32_t>* out)
{
    // The destination starts at (0, 0) whatever the map's bounds are, so a map with bounds from
    // (20, 10) to (50, 40) fills a 30 by 30 world without scaling.
    Rect src = (**pm).bounds, local = {0, 0, int16_t(height), int16_t(width)};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &local, nullptr, nullptr, 0) != noErr || !world)
        return memFullErr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    // The current world is global state: it is saved here and put back before the temporary world
    // is disposed of.
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    PixMapHandle dst = GetGWorldPixMap(world);
    LockPixels(dst);
    CopyBits(reinterpret_cast<const BitMap*>(*pm), reinterpret_cast<const BitMap*>(*dst), &src, &local, srcCopy,
             nullptr);
    const auto* base = reinterpret_cast<const uint8_t*>(GetPixBaseAddr(dst));
    size_t rowBytes = static_cast<size_t>(GetPixRowBytes(dst));
    // The world's 32-bit pixels lie in memory either as B, G, R, A or as A, R, G, B, which decides
    // the byte offsets read below.
    bool nativeWords = (**dst).pixelFormat == k32BGRAPixelFormat;
    // The output is packed with no row padding, unlike the world, whose rows are rowBytes apart.
    out->resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = base + size_t(y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + 4 * x;
            uint32_t rgb = nativeWords ? (uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0])
                                       : (uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
            (*out)[size_t(y) * size_t(width) + size_t(x)] = rgb;
        }
    }
    UnlockPixels(dst);
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
    return noErr;
}

}  // namespace

OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* contextPtr)
{
    // The out-pointer is nulled before anything can fail, so QDEndCGContext after a failed begin
    // answers paramErr and leaves the port alone.
    if (!contextPtr)
        return paramErr;
    *contextPtr = nullptr;
    cairo_surface_t* surface = port ? QDPortBeginCairo(port) : nullptr;
    if (!surface)
        return paramErr;
    double width = QDPortPixelWidth(port), height = QDPortPixelHeight(port);
    cairo_matrix_t base;
    // Maps y to height - y: with a height of 100, base y = 0 lands on device y = 100, the bottom
    // edge.
    cairo_matrix_init(&base, 1, 0, 0, -1, 0, height);
    // A port drawing into a document (a printed page) keeps the text it is given as text.
    const bool document = cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE;
    CGContextRef c = NewContext(NewCairoBackend(surface, base, CGRectMake(0, 0, width, height), ClipToPort, port,
                                                document));
    // QDEndCGContext and SyncCGContextOriginWithPort compare against this.
    c->port = port;
    *contextPtr = c;
    return noErr;
}

OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* contextPtr)
{
    if (!contextPtr || !*contextPtr || (*contextPtr)->port != port)
        return paramErr;
    // Drawing is flushed and the reference dropped while the port's surface is still on loan; only
    // then is the port told that Cairo is done.
    CGContextFlush(*contextPtr);
    CGContextRelease(*contextPtr);
    *contextPtr = nullptr;
    QDPortEndCairo(port);
    return noErr;
}

OSStatus SyncCGContextOriginWithPort(CGContextRef context, CGrafPtr port)
{
    if (!context || context->port != port)
        return paramErr;
    // Replaces the whole clip, so clips added through the context are not kept.
    context->backend->ResetDeviceClip();
    return noErr;
}

OSStatus ClipCGContextToRegion(CGContextRef context, const Rect* portRect, RgnHandle region)
{
    pixman_region32_t* rgn = region ? QDRegionPixman(region) : nullptr;
    if (!context || !portRect || !rgn)
        return paramErr;
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(rgn, &count);
    CGPath path;   // base space; an empty region clips everything away
    for (int i = 0; i < count; ++i) {
        const pixman_box32_t& b = boxes[i];
        // Flips each box, whose y2 is its lower edge. With portRect left 10 and bottom 100, a box
        // from (30, 20) to (50, 60) becomes origin (20, 40), size 20 by 40.
        CGPathAddRect(&path, nullptr, CGRectMake(b.x1 - portRect->left, portRect->bottom - b.y2, b.x2 - b.x1,
                                                 b.y2 - b.y1));
    }
    context->backend->Clip(path, false);
    return noErr;
}

OSStatus CreateCGImageFromPixMaps(PixMapHandle image, PixMapHandle mask, CGImageRef* outImage)
{
    if (!outImage)
        return paramErr;
    *outImage = nullptr;
    if (!image || !*image)
        return paramErr;
    const Rect& b = (**image).bounds;
    int width = b.right - b.left, height = b.bottom - b.top;
    if (width <= 0 || height <= 0)
        return paramErr;
    // Only the sizes must agree; the two maps may have different origins, since ReadPixels moves
    // both to (0, 0).
    if (mask && (!*mask || (**mask).bounds.right - (**mask).bounds.left != width
                 || (**mask).bounds.bottom - (**mask).bounds.top != height))
        return paramErr;
    std::vector<uint32_t> colours, coverage;
    if (OSStatus err = ReadPixels(image, width, height, &colours); err != noErr)
        return err;
    if (mask)
        if (OSStatus err = ReadPixels(mask, width, height, &coverage); err != noErr)
            return err;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return memFullErr;
    }
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            size_t i = size_t(y) * size_t(width) + size_t(x);
            uint32_t c = colours[i], a = 255;
            if (mask) {   // dark is opaque: alpha from the mask's mean level
                uint32_t m = coverage[i];
                // A mask pixel of 0x404040 has mean 64 and gives alpha 191.
                a = 255 - ((m >> 16 & 0xFF) + (m >> 8 & 0xFF) + (m & 0xFF)) / 3;
            }
            // Cairo's ARGB32 wants premultiplied colour. Adding 127 rounds to nearest: 200 at
            // alpha 191 gives 38327 / 255 = 150. At alpha 255 the value is unchanged.
            auto pre = [&](uint32_t v) { return (v * a + 127) / 255; };
            row[x] = a << 24 | pre(c >> 16 & 0xFF) << 16 | pre(c >> 8 & 0xFF) << 8 | pre(c & 0xFF);
        }
    }
    // Cairo must be told that the pixels were written behind its back.
    cairo_surface_mark_dirty(s);
    auto* result = new CGImage;
    result->width = size_t(width);
    result->height = size_t(height);
    // The image takes over the surface's only reference, so it is not destroyed here.
    result->surface = s;
    result->hasAlpha = mask != nullptr;
    *outImage = result;
    return noErr;
}
