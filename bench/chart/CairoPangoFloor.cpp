// CairoPangoFloor.cpp - the least a drawing process of this kind costs: load Cairo, Pango and fontconfig,
// lay out one line of text in an 800 x 600 image or on an 800 x 600-point PDF page, and write the file.
//
//   cairo_pango_floor png|pdf OUTPUT
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "png") != 0 && std::strcmp(argv[1], "pdf") != 0)) {
        std::fprintf(stderr, "usage: cairo_pango_floor png|pdf OUTPUT\n");
        return 2;
    }
    const bool png = std::strcmp(argv[1], "png") == 0;
    cairo_surface_t* surface = png ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600)
                                   : cairo_pdf_surface_create(argv[2], 800, 600);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 12");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Measured values, 2026", -1);
    cairo_move_to(cr, 60, 60);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    int status = 0;
    if (png)
        status = cairo_surface_write_to_png(surface, argv[2]) == CAIRO_STATUS_SUCCESS ? 0 : 1;
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        status = 1;
    cairo_surface_destroy(surface);
    return status;
}
