// PdfFacts.h - what a test reads of a PDF file through poppler: its pages, their sizes and text, its title,
// and a page rendered to pixels. Test executables that include it link poppler-glib.
#pragma once

#include <cairo.h>
#include <poppler.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct PdfPageFacts {
    double width = 0, height = 0;   // points
    std::string text;
};

struct PdfFacts {
    bool opened = false;
    std::string error;
    std::string title;
    std::vector<PdfPageFacts> pages;
};

inline PdfFacts ReadPdf(const std::string& path)
{
    PdfFacts facts;
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(std::filesystem::absolute(path).c_str(), nullptr, &error);
    PopplerDocument* doc = uri ? poppler_document_new_from_file(uri, nullptr, &error) : nullptr;
    g_free(uri);
    if (!doc) {
        facts.error = error ? error->message : "cannot open";
        if (error)
            g_error_free(error);
        return facts;
    }
    facts.opened = true;
    if (gchar* title = poppler_document_get_title(doc)) {
        facts.title = title;
        g_free(title);
    }
    for (int i = 0; i < poppler_document_get_n_pages(doc); ++i) {
        PopplerPage* page = poppler_document_get_page(doc, i);
        PdfPageFacts p;
        poppler_page_get_size(page, &p.width, &p.height);
        if (gchar* text = poppler_page_get_text(page)) {
            p.text = text;
            g_free(text);
        }
        facts.pages.push_back(p);
        g_object_unref(page);
    }
    g_object_unref(doc);
    return facts;
}

// Page index (from 0) of the file rendered on white at scale pixels a point; null when it cannot be.
inline cairo_surface_t* RenderPdfPage(const std::string& path, int index, double scale = 1.0)
{
    gchar* uri = g_filename_to_uri(std::filesystem::absolute(path).c_str(), nullptr, nullptr);
    PopplerDocument* doc = uri ? poppler_document_new_from_file(uri, nullptr, nullptr) : nullptr;
    g_free(uri);
    if (!doc)
        return nullptr;
    PopplerPage* page = poppler_document_get_page(doc, index);
    cairo_surface_t* image = nullptr;
    if (page) {
        double w = 0, h = 0;
        poppler_page_get_size(page, &w, &h);
        image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(w * scale + 0.5), int(h * scale + 0.5));
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, scale, scale);
        poppler_page_render_for_printing(page, cr);
        cairo_destroy(cr);
        cairo_surface_flush(image);
        g_object_unref(page);
    }
    g_object_unref(doc);
    return image;
}

}  // namespace test_support
