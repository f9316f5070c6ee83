// ImageFiles.h - small picture files another program might hand over, written for a test.
#pragma once

#include <cairo.h>

#include <string>

namespace test_support {

// A PNG file of width x height pixels filled with one colour (no stated resolution: 72 dots per inch);
// whether it was written.
inline bool WritePNG(const std::string& path, int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return written;
}

}  // namespace test_support
