// QDPict.cpp - pictures played into an off-screen port and painted as images.
#include "toolbox/quartz/QDPict.h"

#include "toolbox/memory/Handles.h"
#include "toolbox/quartz/QuartzPrivate.h"
#include "toolbox/quickdraw/PortSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Keeps PICT bytes with their frame and draws them by way of an off-screen image. Creation
// validates a temporary handle copy and then retains only the provider; each drawing copies the
// bytes into a new handle, plays them into a port on an ARGB32 surface and paints that surface
// through CGContextDrawImage. The current port is switched during playback and restored
// afterwards.
struct QDPict {
    int32_t refCount = 1;
    CGDataProviderRef provider = nullptr;
    // Read once at creation, so the bounds need no further parsing.
    Rect frame = {0, 0, 0, 0};
};

namespace {

// The largest side of the off-screen image, in pixels: a picture drawn larger is drawn at this
// resolution and scaled up.
constexpr double kMaxSide = 4096;

// A handle holding a copy of the provider's bytes (the player reads handles), or null.
PicHandle PictureHandle(CGDataProviderRef provider)
{
    // Anything shorter than the Picture header is refused before a handle is made, as is a size
    // beyond a signed 32-bit count.
    if (!provider || !provider->data || provider->size < sizeof(Picture) || provider->size > 0x7FFFFFFF)
        return PicHandle();
    Handle h = NewHandle(Size(provider->size));
    if (!h)
        return PicHandle();
    std::memcpy(*h, provider->data, provider->size);
    return PicHandle(h);
}

}  // namespace

QDPictRef QDPictCreateWithProvider(CGDataProviderRef provider)
{
    PicHandle pic = PictureHandle(provider);
    if (!pic)
        return nullptr;
    const bool ok = QDValidatePicture(pic) == noErr;
    // Has to be read before the handle goes; it is used only if validation succeeded.
    const Rect frame = QDGetPictureFrame(pic);
    DisposeHandle(pic);
    if (!ok)
        return nullptr;
    auto* picture = new QDPict;
    picture->provider = CGDataProviderRetain(provider);
    picture->frame = frame;
    return picture;
}

QDPictRef QDPictRetain(QDPictRef picture) { return RetainRef(picture); }

void QDPictRelease(QDPictRef picture)
{
    // True only for the last reference, so a null picture or one still held elsewhere stops here.
    if (!DropRef(picture))
        return;
    CGDataProviderRelease(picture->provider);
    delete picture;
}

CGRect QDPictGetBounds(QDPictRef picture)
{
    if (!picture)
        return CGRectMake(0, 0, 0, 0);
    return CGRectMake(0, 0, picture->frame.right - picture->frame.left, picture->frame.bottom - picture->frame.top);
}

OSStatus QDPictDrawToCGContext(CGContextRef context, CGRect rect, QDPictRef picture)
{
    // Written as !(x > 0) so that NaN is refused along with zero. Negative sizes pass, and the
    // rect reaches CGContextDrawImage with its signs intact.
    if (!context || !picture || !(std::fabs(rect.size.width) > 0) || !(std::fabs(rect.size.height) > 0))
        return paramErr;
    // Pixels per user unit: the transform's area scale, at least one pixel per unit.
    const CGAffineTransform m = CGContextGetCTM(context);
    // The root of the determinant is unaffected by rotation: doubling both axes gives 2 at any
    // angle. The cap of 8 limits the pixels spent on strong magnification.
    const double scale = std::clamp(std::sqrt(std::fabs(m.a * m.d - m.b * m.c)), 1.0, 8.0);
    double w = std::fabs(rect.size.width) * scale, h = std::fabs(rect.size.height) * scale;
    // One factor shrinks both sides, keeping the proportions: 2048 by 1024 units at scale 4 want
    // 8192 by 4096 pixels, fit is 0.5, and the image is 4096 by 2048.
    const double fit = std::min(1.0, kMaxSide / std::max(w, h));
    // A very thin rect still gets one pixel. The side limit also keeps both values within the
    // int16_t fields of dst.
    const int width = std::max(1, int(std::ceil(w * fit))), height = std::max(1, int(std::ceil(h * fit)));

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return memFullErr;
    }
    CGrafPtr port = QDNewPortOnSurface(surface);
    PicHandle pic = PictureHandle(picture->provider);
    // Either one may have failed alone, so each is released only if it exists.
    if (!port || !pic) {
        if (port)
            DisposePort(port);
        if (pic)
            DisposeHandle(pic);
        cairo_surface_destroy(surface);
        return memFullErr;
    }
    GrafPtr was = nullptr;
    GetPort(&was);
    SetPort(port);
    const Rect dst = {0, 0, int16_t(height), int16_t(width)};
    DrawPicture(pic, &dst);
    SetPort(was);
    // The port goes first; the surface outlives it and holds the finished pixels.
    DisposePort(port);
    DisposeHandle(pic);
    cairo_surface_flush(surface);

    auto* image = new CGImage;
    image->width = size_t(width);
    image->height = size_t(height);
    // The surface's reference passes to the image, so CGImageRelease below stands in for
    // destroying it here.
    image->surface = surface;
    image->hasAlpha = true;
    image->interpolate = true;
    CGContextDrawImage(context, rect, image);
    CGImageRelease(image);
    return noErr;
}
