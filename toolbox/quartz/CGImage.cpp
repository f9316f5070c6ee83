// CGImage.cpp - data providers and consumers; images decoded once into Cairo ARGB32 surfaces.
#include "toolbox/quartz/CGImage.h"
#include "toolbox/quartz/QuartzPrivate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Moves bytes between callers and the 2D layer through reference-counted providers and consumers,
// and turns raw pixel data into Cairo surfaces. A provider only points at its bytes and hands them
// back through a callback on the last release. A consumer pairs an opaque info pointer with a
// callback table, so files and CFData sit behind one interface. Image creation checks the layout
// against the provider's size before it reads, then converts pixel by pixel to premultiplied
// ARGB32. The finished image holds just the surface, so the provider is not needed afterwards.
CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData)
{
    // A null pointer with size 0 is accepted as an empty provider.
    if (!data && size)
        return nullptr;
    auto* p = new CGDataProvider;
    p->info = info;
    p->data = data;
    p->size = size;
    p->releaseData = releaseData;
    return p;
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider) { return RetainRef(provider); }

void CGDataProviderRelease(CGDataProviderRef provider)
{
    if (!DropRef(provider))
        return;
    // Runs before the delete, because the callback's arguments are read from the provider.
    if (provider->releaseData)
        provider->releaseData(provider->info, provider->data, provider->size);
    delete provider;
}

CGDataConsumerRef CGDataConsumerCreate(void* info, const CGDataConsumerCallbacks* callbacks)
{
    if (!callbacks || !callbacks->putBytes)
        return nullptr;
    auto* c = new CGDataConsumer;
    c->info = info;
    // The table is copied, so a caller may pass a local one, as the file and CFData variants below
    // do.
    c->callbacks = *callbacks;
    return c;
}

namespace {

// A short count from fwrite goes straight back to the caller, which is how a failed write shows.
size_t FilePut(void* info, const void* buffer, size_t count)
{
    return fwrite(buffer, 1, count, static_cast<FILE*>(info));
}

void FileClose(void* info)
{
    fclose(static_cast<FILE*>(info));
}

}  // namespace

CGDataConsumerRef CGDataConsumerCreateWithPath(const char* path)
{
    FILE* f = path ? fopen(path, "wb") : nullptr;
    if (!f)
        return nullptr;
    CGDataConsumerCallbacks cb = {FilePut, FileClose};
    return CGDataConsumerCreate(f, &cb);
}

CGDataConsumerRef CGDataConsumerCreateWithURL(CFURLRef url)
{
    std::string path = url ? CFURLPathUTF8(url) : std::string();
    return path.empty() ? nullptr : CGDataConsumerCreateWithPath(path.c_str());
}

namespace {

size_t DataPut(void* info, const void* buffer, size_t count)
{
    // CFIndex takes the count by a narrowing cast, so larger blocks are refused whole; returning 0
    // reports the failure.
    if (count > static_cast<size_t>(INT32_MAX))
        return 0;
    CFDataAppendBytes(static_cast<CFMutableDataRef>(info), static_cast<const UInt8*>(buffer),
                      static_cast<CFIndex>(count));
    return count;
}

void DataRelease(void* info)
{
    CFRelease(static_cast<CFMutableDataRef>(info));
}

}  // namespace

CGDataConsumerRef CGDataConsumerCreateWithCFData(CFMutableDataRef data)
{
    if (!data)
        return nullptr;
    // This reference belongs to the consumer and is given back by DataRelease on the last release.
    CFRetain(data);
    CGDataConsumerCallbacks cb = {DataPut, DataRelease};
    return CGDataConsumerCreate(data, &cb);
}

CGDataConsumerRef CGDataConsumerRetain(CGDataConsumerRef consumer) { return RetainRef(consumer); }

void CGDataConsumerRelease(CGDataConsumerRef consumer)
{
    if (!DropRef(consumer))
        return;
    if (consumer->callbacks.releaseConsumer)
        consumer->callbacks.releaseConsumer(consumer->info);
    delete consumer;
}

// ---- Images --------------------------------------------------------------------------------------------
namespace {

// Byte positions of one pixel, counted after any reversal, so ConvertPixel can use the same
// indexes for both byte orders.
struct PixelLayout {
    size_t channels = 0;      // colour channels: 1, 3 or 4
    size_t bytesPerPixel = 0;
    int alphaAt = -1;         // byte index of alpha within a pixel, -1 none
    int firstColour = 0;      // byte index of the first colour channel
    bool premultiplied = false;
    bool reversed = false;    // 32-bit little-endian order: the pixel's bytes are reversed
};

// Translates the bitmap flags into a PixelLayout, writing out only on success.
bool DescribeLayout(size_t bpc, size_t bpp, CGColorSpaceRef space, CGBitmapInfo info, PixelLayout* out)
{
    if (bpc != 8 || !space || space->kind == SpaceKind::Pattern || space->kind == SpaceKind::DeviceN)
        return false;
    PixelLayout l;
    l.channels = space->components;
    l.bytesPerPixel = bpp / 8;
    uint32_t alpha = info & kCGBitmapAlphaInfoMask;
    uint32_t order = info & kCGBitmapByteOrderMask;
    bool hasAlphaByte = alpha != kCGImageAlphaNone;
    // The pixel must be exactly its colour channels plus one byte for any alpha kind but none: RGB
    // fits 24 bits without alpha, or 32 bits with an alpha or skipped byte.
    if (bpp % 8 || l.bytesPerPixel != l.channels + (hasAlphaByte ? 1 : 0) || alpha == kCGImageAlphaOnly)
        return false;
    bool first = alpha == kCGImageAlphaPremultipliedFirst || alpha == kCGImageAlphaFirst
              || alpha == kCGImageAlphaNoneSkipFirst;
    l.firstColour = first ? 1 : 0;
    // Skipped-byte kinds match neither branch, so alphaAt stays -1 and their pixels come out
    // opaque.
    if (alpha == kCGImageAlphaPremultipliedFirst || alpha == kCGImageAlphaFirst)
        l.alphaAt = 0;
    else if (alpha == kCGImageAlphaPremultipliedLast || alpha == kCGImageAlphaLast)
        l.alphaAt = static_cast<int>(l.channels);
    l.premultiplied = alpha == kCGImageAlphaPremultipliedFirst || alpha == kCGImageAlphaPremultipliedLast;
    // With alpha first and little-endian order, memory holds B, G, R, A; reversal gives A, R, G,
    // B, matching alphaAt 0 and firstColour 1.
    l.reversed = order == kCGBitmapByteOrder32Little && l.bytesPerPixel == 4;
    if (order != kCGBitmapByteOrderDefault && order != kCGBitmapByteOrder32Little && order != kCGBitmapByteOrder32Big)
        return false;
    *out = l;
    return true;
}

uint32_t ConvertPixel(const uint8_t* src, const PixelLayout& l, CGColorSpaceRef space)
{
    uint8_t px[4];
    for (size_t i = 0; i < l.bytesPerPixel; ++i)
        px[i] = l.reversed ? src[l.bytesPerPixel - 1 - i] : src[i];
    uint32_t a = l.alphaAt >= 0 ? px[l.alphaAt] : 255;
    CGFloat comps[4], rgb[3];
    for (size_t i = 0; i < l.channels; ++i) {
        CGFloat v = px[static_cast<size_t>(l.firstColour) + i];
        // Colour conversion needs plain components, so premultiplication is undone: 64 under alpha
        // 128 becomes 127.5, or 0.5 after scaling. Zero alpha gives 0 and avoids dividing by zero.
        if (l.premultiplied)
            v = a ? v * 255.0 / a : 0;
        comps[i] = v / 255.0;
    }
    if (space->kind == SpaceKind::RGB) {
        std::copy_n(comps, 3, rgb);
    } else {
        ColorToRGB(space, comps, rgb);
    }
    // Multiplies alpha back in and rounds to nearest: 0.5 at alpha 128 gives 64.
    uint32_t r = static_cast<uint32_t>(rgb[0] * a + 0.5), g = static_cast<uint32_t>(rgb[1] * a + 0.5),
             b = static_cast<uint32_t>(rgb[2] * a + 0.5);
    return (a << 24) | (r << 16) | (g << 8) | b;   // premultiplied, as Cairo keeps it
}

}  // namespace

CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                         CGColorRenderingIntent intent)
{
    (void)intent;
    PixelLayout l;
    // Dividing the size by the row length avoids overflow in height times bytesPerRow: 1000 bytes
    // in rows of 400 hold 2 full rows, so height 3 is refused. The last row must be complete too.
    if (!provider || decode || width == 0 || height == 0 || width > 32767 || height > 32767
        || !DescribeLayout(bitsPerComponent, bitsPerPixel, space, bitmapInfo, &l)
        || bytesPerRow < width * l.bytesPerPixel || provider->size / bytesPerRow < height)
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                    static_cast<int>(height));
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure through an error surface, not null, so it is still destroyed.
        cairo_surface_destroy(s);
        return nullptr;
    }
    // Direct pixel access must sit between this flush and the mark_dirty call below, or Cairo may
    // work from stale contents.
    cairo_surface_flush(s);
    auto* dst = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    const auto* src = static_cast<const uint8_t*>(provider->data);
    for (size_t y = 0; y < height; ++y) {
        // Destination rows step by Cairo's stride and source rows by bytesPerRow, so padding on
        // either side is skipped.
        auto* row = reinterpret_cast<uint32_t*>(dst + y * static_cast<size_t>(stride));
        for (size_t x = 0; x < width; ++x)
            row[x] = ConvertPixel(src + y * bytesPerRow + x * l.bytesPerPixel, l, space);
    }
    cairo_surface_mark_dirty(s);
    auto* image = new CGImage;
    image->width = width;
    image->height = height;
    // The image takes over the creation reference, which CGImageRelease drops.
    image->surface = s;
    image->hasAlpha = l.alphaAt >= 0;
    image->interpolate = shouldInterpolate;
    return image;
}

CGImageRef CGImageRetain(CGImageRef image) { return RetainRef(image); }

void CGImageRelease(CGImageRef image)
{
    if (!DropRef(image))
        return;
    cairo_surface_destroy(image->surface);
    delete image;
}

size_t CGImageGetWidth(CGImageRef image) { return image ? image->width : 0; }
size_t CGImageGetHeight(CGImageRef image) { return image ? image->height : 0; }
