// PopplerRender.h - test helper: a PDF page rendered by poppler onto white, to read back its pixels.
#pragma once

#include <cairo.h>
#include <poppler.h>

#include <cstdint>

namespace poppler_test {

// The page drawn at 1 pixel per point onto a white width x height RGB24 image; the caller destroys it.
inline cairo_surface_t* RenderOnWhite(PopplerPage* page, int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    poppler_page_render(page, cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

// The 0xRRGGBB pixel at (x, y) of a surface from RenderOnWhite, y counted from the top.
inline uint32_t PixelOf(cairo_surface_t* s, int x, int y)
{
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x]
        & 0xFFFFFF;
}

}  // namespace poppler_test
