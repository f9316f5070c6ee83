// QDContext.cpp - contexts on QuickDraw ports, over the port's Cairo surface.
#include "toolbox/quartz/QDContext.h"
#include "toolbox/quartz/QuartzPrivate.h"
#include "toolbox/quickdraw/PortSurface.h"

namespace {

void ClipToPort(void* port, cairo_t* cr)
{
    QDPortClipCairo(static_cast<CGrafPtr>(port), cr);
}

}  // namespace

OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* contextPtr)
{
    if (!contextPtr)
        return paramErr;
    *contextPtr = nullptr;
    cairo_surface_t* surface = port ? QDPortBeginCairo(port) : nullptr;
    if (!surface)
        return paramErr;
    double width = QDPortPixelWidth(port), height = QDPortPixelHeight(port);
    cairo_matrix_t base;
    cairo_matrix_init(&base, 1, 0, 0, -1, 0, height);
    CGContextRef c = NewContext(NewCairoBackend(surface, base, CGRectMake(0, 0, width, height), ClipToPort, port));
    c->port = port;
    *contextPtr = c;
    return noErr;
}

OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* contextPtr)
{
    if (!contextPtr || !*contextPtr || (*contextPtr)->port != port)
        return paramErr;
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
        CGPathAddRect(&path, nullptr, CGRectMake(b.x1 - portRect->left, portRect->bottom - b.y2, b.x2 - b.x1,
                                                 b.y2 - b.y1));
    }
    context->backend->Clip(path, false);
    return noErr;
}
