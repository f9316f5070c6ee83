// CGPDFDocument.cpp - PDF documents through poppler, and their pages drawn into contexts.
//
// poppler reads the provider's bytes in place: the GBytes it gets holds a reference to the provider,
// dropped when poppler lets go of the bytes. Pages are made on first request and kept with the document.
#include "toolbox/quartz/CGPDFDocument.h"

#include "toolbox/quartz/PopplerLibrary.h"
#include "toolbox/quartz/QuartzPrivate.h"


#include <algorithm>
#include <cmath>
#include <vector>

struct CGPDFPage {
    PopplerPage* page = nullptr;
    double width = 0, height = 0;   // the box poppler renders, in points
};

struct CGPDFDocument {
    int32_t refCount = 1;
    PopplerDocument* document = nullptr;
    std::vector<CGPDFPage> pages;   // one per page; page null until asked for
};

namespace {

// Pixels per point of a page drawn as an image (contexts that cannot take the page itself); 300 dpi.
constexpr double kPDFPagePixelsPerPoint = 300.0 / 72.0;
constexpr double kPDFPageMaxPixels = 4096;   // per side of that image

void ReleaseProviderBytes(gpointer provider)
{
    CGDataProviderRelease(static_cast<CGDataProviderRef>(provider));
}

// Paints the page at one unit per point, y down from its top-left corner, clipped to its box.
void RenderPage(cairo_t* cr, const CGPDFPage& page)
{
    cairo_rectangle(cr, 0, 0, page.width, page.height);
    cairo_clip(cr);
    PopplerLibrary()->page_render(page.page, cr);   // loaded: the page's document was made through it
}

}  // namespace

CGPDFDocumentRef CGPDFDocumentCreateWithProvider(CGDataProviderRef provider)
{
    const PopplerLibraryRec* poppler = PopplerLibrary();
    if (!provider || !provider->data || provider->size == 0 || !poppler)
        return nullptr;
    GBytes* bytes = g_bytes_new_with_free_func(provider->data, provider->size, ReleaseProviderBytes,
                                               CGDataProviderRetain(provider));
    GError* error = nullptr;
    PopplerDocument* document = poppler->document_new_from_bytes(bytes, nullptr, &error);
    g_bytes_unref(bytes);   // the document holds its own reference when it was made
    if (error)
        g_error_free(error);
    if (!document)
        return nullptr;
    auto* d = new CGPDFDocument;
    d->document = document;
    d->pages.resize(size_t(std::max(0, poppler->document_get_n_pages(document))));
    return d;
}

CGPDFDocumentRef CGPDFDocumentRetain(CGPDFDocumentRef document)
{
    return RetainRef(document);
}

void CGPDFDocumentRelease(CGPDFDocumentRef document)
{
    if (!DropRef(document))
        return;
    for (CGPDFPage& p : document->pages)
        if (p.page)
            g_object_unref(p.page);
    g_object_unref(document->document);
    delete document;
}

size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document)
{
    return document ? document->pages.size() : 0;
}

CGPDFPageRef CGPDFDocumentGetPage(CGPDFDocumentRef document, size_t pageNumber)
{
    if (!document || pageNumber < 1 || pageNumber > document->pages.size())
        return nullptr;
    CGPDFPage& p = document->pages[pageNumber - 1];
    if (!p.page) {
        const PopplerLibraryRec* poppler = PopplerLibrary();   // loaded: the document was made through it
        p.page = poppler->document_get_page(document->document, int(pageNumber - 1));
        if (!p.page)
            return nullptr;
        PopplerRectangle crop{};
        poppler->page_get_crop_box(p.page, &crop);
        p.width = std::fabs(crop.x2 - crop.x1);
        p.height = std::fabs(crop.y2 - crop.y1);
        if (!std::isfinite(p.width) || !std::isfinite(p.height))
            p.width = p.height = 0;   // corners past a double's range: no size to draw at
    }
    return &p;
}

CGRect CGPDFPageGetBoxRect(CGPDFPageRef page, CGPDFBox)
{
    return page ? CGRectMake(0, 0, page->width, page->height) : CGRectZero;
}

void CGContextDrawPDFPageInRect(CGContextRef c, CGRect rect, CGPDFPageRef page)
{
    if (!c || c->closed || !page || page->width <= 0 || page->height <= 0)
        return;
    rect = CGRectStandardize(rect);
    if (CGRectIsEmpty(rect))
        return;
    c->backend->DrawPDFPage(rect, *page, c->gs());
}

void CGContextDrawPDFDocument(CGContextRef c, CGRect rect, CGPDFDocumentRef document, int pageNumber)
{
    if (pageNumber >= 1)
        CGContextDrawPDFPageInRect(c, rect, CGPDFDocumentGetPage(document, size_t(pageNumber)));
}

void ContextBackend::DrawPDFPage(CGRect rect, const CGPDFPage& page, const GState& gs)
{
    const double scale = std::min({kPDFPagePixelsPerPoint, kPDFPageMaxPixels / page.width,
                                   kPDFPageMaxPixels / page.height});
    const int width = std::max(1, int(std::ceil(page.width * scale)));
    const int height = std::max(1, int(std::ceil(page.height * scale)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    RenderPage(cr, page);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    // A counted image: a document context may keep it until the document is written.
    auto* image = new CGImage;
    image->width = size_t(width);
    image->height = size_t(height);
    image->surface = s;   // the image's now
    image->hasAlpha = true;
    DrawImage(rect, *image, gs);
    CGImageRelease(image);
}

namespace CairoPaint {

void PDFPage(cairo_t* cr, const cairo_matrix_t& base, CGRect rect, const CGPDFPage& page, const GState& gs)
{
    cairo_save(cr);
    cairo_matrix_t ctm, user;
    cairo_matrix_init(&ctm, gs.ctm.a, gs.ctm.b, gs.ctm.c, gs.ctm.d, gs.ctm.tx, gs.ctm.ty);
    cairo_matrix_multiply(&user, &ctm, &base);
    cairo_set_matrix(cr, &user);
    // The page's top-left corner lands at the rect's maximum y: poppler paints y down.
    cairo_translate(cr, rect.origin.x, rect.origin.y + rect.size.height);
    cairo_scale(cr, rect.size.width / page.width, -rect.size.height / page.height);
    if (gs.alpha < 1) {
        cairo_push_group(cr);
        RenderPage(cr, page);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, gs.alpha);
    } else {
        RenderPage(cr, page);
    }
    cairo_restore(cr);
}

}  // namespace CairoPaint
