// VectorPort.cpp - ports that draw into a vector surface: a printed page.
//
// A vector port is an ordinary 32-bit port (its pixels white and never drawn, mapped so that they take no
// memory) with a Cairo context on a vector target. What the port's drawing would paint goes to that
// context instead: the spans of shapes and lines become filled rectangles (runs of equal spans merged into
// one), patterns an 8 x 8 repeating image aligned to the port's pixels, text Pango glyphs (text stays text),
// copied bits an image. One port pixel is one unit of the target's user space at the identity matrix, so
// the target's device offset and scale place and size the page. Transfer modes that read what lies below
// (xor, hilite) have no vector form and draw nothing.
#include "toolbox/quickdraw/QuickDraw.h"

#include "toolbox/quickdraw/PortSurface.h"
#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include "toolbox/memory/NeverDestroyed.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <vector>

namespace {

void SetSourceColor(cairo_t* cr, const RGBColor& c)
{
    cairo_set_source_rgb(cr, c.red / 65535.0, c.green / 65535.0, c.blue / 65535.0);
}

// The 8 x 8 pattern as an image: bits that are ink in `ink`, the others in `paper`, or clear without one.
// Images are kept and shared by every port (main thread only): a document's PDF then holds each pattern of
// each colour once, where an image of its own for every fill made a page of dotted grid lines hundreds of
// objects. At most kKeptPatterns are kept; a pattern past them starts the set afresh (a document being
// written keeps its own references).
cairo_pattern_t* PatternSource(const Pattern& pat, bool notPat, const RGBColor& ink, const RGBColor* paper)
{
    auto word = [](const RGBColor& c) {
        return 0xFF000000u | uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
    };
    struct Kept {
        uint8_t bits[8];
        uint32_t ink, paper;
        cairo_surface_t* image;
    };
    constexpr size_t kKeptPatterns = 64;
    // Stays to the very end: the images kept at exit are not lost.
    static toolbox_memory::NeverDestroyed<std::vector<Kept>> keptImages;
    std::vector<Kept>& kept = *keptImages;
    Kept key{};
    for (int y = 0; y < 8; ++y)
        key.bits[y] = notPat ? uint8_t(~pat.pat[y]) : pat.pat[y];
    key.ink = word(ink);
    key.paper = paper ? word(*paper) : 0u;
    cairo_surface_t* image = nullptr;
    for (const Kept& k : kept)
        if (std::equal(k.bits, k.bits + 8, key.bits) && k.ink == key.ink && k.paper == key.paper)
            image = k.image;
    if (!image) {
        image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(image);
            return nullptr;
        }
        cairo_surface_flush(image);
        uint8_t* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (int y = 0; y < 8; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
            for (int x = 0; x < 8; ++x)
                row[x] = (key.bits[y] >> (7 - x)) & 1 ? key.ink : key.paper;
        }
        cairo_surface_mark_dirty(image);
        if (kept.size() >= kKeptPatterns) {
            for (const Kept& k : kept)
                cairo_surface_destroy(k.image);
            kept.clear();
        }
        key.image = image;
        kept.push_back(key);
    }
    cairo_pattern_t* source = cairo_pattern_create_for_surface(image);
    cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(source, CAIRO_FILTER_NEAREST);
    return source;
}

// Sets the source that spec paints with; false when the mode has no vector form or paints nothing.
bool SetPaintSource(cairo_t* cr, const PaintSpec& spec)
{
    int16_t mode = spec.mode;
    if (spec.useHilite || mode == hilite)
        return false;
    if (mode == grayishTextOr || mode == transparent)
        mode = patOr;
    if (mode < 0 || mode > 15)
        mode = patCopy;
    const int op = mode & 3;
    if (op == 2)
        return false;   // xor
    const bool notPat = (mode & 4) != 0;
    bool allOnes = true, allZeros = true;
    for (uint8_t row : spec.pat.pat) {
        const uint8_t bits = notPat ? uint8_t(~row) : row;
        allOnes = allOnes && bits == 0xFF;
        allZeros = allZeros && bits == 0x00;
    }
    const RGBColor& ink = op == 3 ? spec.back : spec.fore;   // bic paints the background colour
    if (op == 0) {
        if (allOnes || allZeros) {
            SetSourceColor(cr, allOnes ? spec.fore : spec.back);
            return true;
        }
    } else {
        if (allZeros)
            return false;
        if (allOnes) {
            SetSourceColor(cr, ink);
            return true;
        }
    }
    cairo_pattern_t* source = PatternSource(spec.pat, notPat, ink, op == 0 ? &spec.back : nullptr);
    if (!source)
        return false;
    cairo_set_source(cr, source);
    cairo_pattern_destroy(source);
    return true;
}

// A rectangle of whole pixels, rows [top, bottom), columns [left, right), in device pixels.
struct PixelRect {
    int32_t top, bottom, left, right;
};

// Spans (sorted by row, disjoint) as rectangles: a span that repeats the columns of one in the row above
// lengthens that one's rectangle.
void MergeSpans(const SpanList& spans, std::vector<PixelRect>* out)
{
    std::vector<size_t> open, next;   // indexes in *out of the rectangles the last row reached
    size_t i = 0;
    while (i < spans.size()) {
        const int32_t y = spans[i].y;
        next.clear();
        size_t o = 0;
        for (; i < spans.size() && spans[i].y == y; ++i) {
            const Span& s = spans[i];
            while (o < open.size() && (*out)[open[o]].left < s.x1)
                ++o;
            if (o < open.size()) {
                PixelRect& above = (*out)[open[o]];
                if (above.bottom == y && above.left == s.x1 && above.right == s.x2) {
                    above.bottom = y + 1;
                    next.push_back(open[o++]);
                    continue;
                }
            }
            out->push_back({y, y + 1, s.x1, s.x2});
            next.push_back(out->size() - 1);
        }
        open.swap(next);
    }
}

// Fills waiting to be made as one: consecutive fills of one port with the same source (pattern, mode and
// colours) and origin. A sheet's grid is hundreds of lines of a few patterns, and a fill is an operation of
// its own in the page's PDF, each with a pattern object of its own, each analysed by the page's writer
// against all before it. Rectangles of one source cover what their fills one by one covered (every source
// here is opaque or clear pixel by pixel), and nothing is drawn between them: the page looks the same.
// Anything else that draws into the port's target makes the waiting fill first (VectorFlushFills). A plain
// colour's rectangles are then filled one by one (the PDF's shortest form of each, and no pattern to repeat);
// a pattern's in one fill.
struct PendingFill {
    GrafPort* port = nullptr;
    PaintSpec spec{};
    Point origin{};
    std::vector<PixelRect> rects;
};

PendingFill& Pending()
{
    static PendingFill pending;   // main thread only, as all drawing
    return pending;
}

bool SameSource(const PaintSpec& a, const PaintSpec& b)
{
    auto same = [](const RGBColor& x, const RGBColor& y) { return x.red == y.red && x.green == y.green && x.blue == y.blue; };
    return a.mode == b.mode && a.useHilite == b.useHilite && std::equal(a.pat.pat, a.pat.pat + 8, b.pat.pat)
        && same(a.fore, b.fore) && same(a.back, b.back);
}

}  // namespace

void VectorFlushFills(GrafPort* port)
{
    PendingFill& p = Pending();
    if (p.port == nullptr || (port != nullptr && p.port != port))
        return;
    GrafPort* owner = p.port;
    p.port = nullptr;
    if (p.rects.empty() || !IsLivePort(owner) || owner->vector == nullptr)
        return;
    cairo_t* cr = owner->vector;
    cairo_save(cr);
    if (SetPaintSource(cr, p.spec)) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        const bool solid = cairo_pattern_get_type(cairo_get_source(cr)) == CAIRO_PATTERN_TYPE_SOLID;
        cairo_new_path(cr);
        for (const PixelRect& r : p.rects) {
            cairo_rectangle(cr, r.left - p.origin.h, r.top - p.origin.v, r.right - r.left, r.bottom - r.top);
            if (solid)
                cairo_fill(cr);
        }
        if (!solid)
            cairo_fill(cr);
    }
    cairo_restore(cr);
    p.rects.clear();
}

void VectorPaintSpans(GrafPort* port, const SpanList& spans, const PaintSpec& spec)
{
    if (spans.empty())
        return;
    bool isRect = false;
    const pixman_region32_t* clip = EffectiveClip(port, &isRect);
    int nBoxes = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(clip), &nBoxes);
    if (nBoxes == 0)
        return;
    // The spans inside the clip, as the raster painter cuts them.
    ScratchSpans clipped;
    for (const Span& s : spans) {
        const pixman_box32_t* b = std::lower_bound(boxes, boxes + nBoxes, s.y,
                                                   [](const pixman_box32_t& box, int32_t y) { return box.y2 <= y; });
        for (; b < boxes + nBoxes && b->y1 <= s.y; ++b) {
            const int32_t x1 = std::max(s.x1, b->x1), x2 = std::min(s.x2, b->x2);
            if (x1 < x2)
                clipped->push_back({s.y, x1, x2});
        }
    }
    if (clipped->empty())
        return;
    const auto byRow = [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x1 < b.x1; };
    if (!std::is_sorted(clipped->begin(), clipped->end(), byRow))   // a shape's spans come in order
        std::sort(clipped->begin(), clipped->end(), byRow);
    PendingFill& p = Pending();
    const Point origin = QDPortOrigin(port);
    if (p.port != port || !SameSource(p.spec, spec) || p.origin.h != origin.h || p.origin.v != origin.v) {
        VectorFlushFills(nullptr);
        p.port = port;
        p.spec = spec;
        p.origin = origin;
    }
    MergeSpans(*clipped, &p.rects);
}

void VectorShowLayout(GrafPort* port, PangoLayout* layout, int32_t h, int32_t v, int32_t baseline, double stretch)
{
    VectorFlushFills(nullptr);
    RGBColor ink = port->fore;
    switch (port->txMode) {
    case srcXor: case notSrcXor: case patXor: case notPatXor: case hilite:
        return;
    case srcBic: case patBic:
        ink = port->back;
        break;
    default:
        break;
    }
    cairo_t* cr = port->vector;
    cairo_save(cr);
    QDPortClipCairo(port, cr);
    const Point origin = QDPortOrigin(port);
    SetSourceColor(cr, ink);
    if (port->txMode == grayishTextOr)
        cairo_set_source_rgba(cr, ink.red / 65535.0, ink.green / 65535.0, ink.blue / 65535.0, 0.5);
    cairo_translate(cr, h - origin.h, v - origin.v - baseline);
    cairo_scale(cr, stretch, 1.0);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

void VectorCopyBits(GrafPort* port, const RasterRef& src, const Rect& srcRect, const Rect& dstRect, int16_t mode,
                    const pixman_region32_t* clip)
{
    VectorFlushFills(nullptr);
    Rect from = srcRect;
    if (!SectRect(&from, &src.bounds, &from))
        return;
    const int32_t w = from.right - from.left, h = from.bottom - from.top;
    const double dw = dstRect.right - dstRect.left, dh = dstRect.bottom - dstRect.top;
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0 || srcRect.right <= srcRect.left || srcRect.bottom <= srcRect.top)
        return;
    const int op = (mode >= 0 && mode <= 15) ? (mode & 3) : 0;
    if (op == 2 || mode == hilite)
        return;   // xor
    // Or and bic leave the destination where the source is white: white becomes clear.
    const bool whiteClear = op == 1 || op == 3 || mode == transparent;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return;
    }
    cairo_surface_flush(image);
    uint8_t* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int32_t y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int32_t x = 0; x < w; ++x) {
            RGBColor c = PixelToColor(src, ReadPixel(src, from.left - src.bounds.left + x, from.top - src.bounds.top + y));
            const bool white = c.red >= 0xFF00 && c.green >= 0xFF00 && c.blue >= 0xFF00;
            if (src.depth == 1)   // a bitmap's ones take the fore colour, its zeros the back
                c = white ? port->back : port->fore;
            if (op == 3)
                c = port->back;
            row[x] = whiteClear && white ? 0u
                                         : 0xFF000000u | uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8
                                               | uint32_t(c.blue >> 8);
        }
    }
    cairo_surface_mark_dirty(image);
    cairo_t* cr = port->vector;
    cairo_save(cr);
    const Point origin = QDPortOrigin(port);
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(clip), &n);
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i)
        cairo_rectangle(cr, boxes[i].x1 - origin.h, boxes[i].y1 - origin.v, boxes[i].x2 - boxes[i].x1,
                        boxes[i].y2 - boxes[i].y1);
    cairo_clip(cr);
    // The part of the source kept maps onto the same part of the destination.
    const double sx = dw / (srcRect.right - srcRect.left), sy = dh / (srcRect.bottom - srcRect.top);
    cairo_translate(cr, dstRect.left - origin.h + (from.left - srcRect.left) * sx,
                    dstRect.top - origin.v + (from.top - srcRect.top) * sy);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), sx >= 1 && sy >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}
