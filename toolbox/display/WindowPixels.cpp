// WindowPixels.cpp - a window's frame and content ports composed as the screen shows them.
#include "toolbox/display/WindowPixels.h"

#include "toolbox/windows/Windows.h"

// Wraps the port's own pixel memory in a cairo surface without copying it, so the pixels must stay
// in place until the caller has destroyed the surface. Null when the depth is not 32 or the bounds
// are empty; GetPortBounds has been asked for bounds even then.
cairo_surface_t* DisplayPortImage(CGrafPtr port, Rect* bounds)
{
    PixMapHandle pm = GetPortPixMap(port);
    GetPortBounds(port, bounds);
    const int width = bounds->right - bounds->left, height = bounds->bottom - bounds->top;
    if (!pm || GetPixDepth(pm) != 32 || width <= 0 || height <= 0)
        return nullptr;
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(GetPixBaseAddr(pm)),
                                               CAIRO_FORMAT_RGB24, width, height, GetPixRowBytes(pm));
}

// Paints with the structure rectangle's top left corner as the origin of cr. Returns false before
// touching cr when the window has no port or its structure is empty.
bool DisplayPaintWindow(cairo_t* cr, WindowRef window)
{
    Rect structure{}, content{};
    if (!GetWindowPort(window) || GetWindowBounds(window, kWindowStructureRgn, &structure) != noErr
        || EmptyRect(&structure))
        return false;
    GetWindowBounds(window, kWindowContentRgn, &content);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 1, 1, 1);   // where nothing draws: the window background
    cairo_rectangle(cr, 0, 0, structure.right - structure.left, structure.bottom - structure.top);
    cairo_fill(cr);
    // Each port's pixels at its global position; the frame port is global, the content port local.
    auto paintPort = [&](CGrafPtr from, int globalLeft, int globalTop, const Rect* clip) {
        Rect bounds{};
        cairo_surface_t* image = from ? DisplayPortImage(from, &bounds) : nullptr;
        if (!image)
            return;
        cairo_save(cr);
        if (clip) {
            // Global to window coordinates: with structure.left 100, a clip from 106 starts at x
            // 6.
            cairo_rectangle(cr, clip->left - structure.left, clip->top - structure.top, clip->right - clip->left,
                            clip->bottom - clip->top);
            cairo_clip(cr);
        }
        cairo_set_source_surface(cr, image, globalLeft - structure.left, globalTop - structure.top);
        // The filter belongs to the source pattern just set, so this must follow that call;
        // nearest keeps pixel edges hard when cr is scaled.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(image);
    };
    if (CGrafPtr frame = GetWindowFramePort(window)) {
        Rect bounds{};
        GetPortBounds(frame, &bounds);
        paintPort(frame, bounds.left, bounds.top, nullptr);
    }
    if (!EmptyRect(&content)) {
        Rect port{};
        GetWindowBounds(window, kWindowGlobalPortRgn, &port);
        // Painted after the frame and clipped to content, so a port reaching past that rectangle
        // does not cover the frame.
        paintPort(GetWindowPort(window), port.left, port.top, &content);
    }
    cairo_restore(cr);
    return true;
}
