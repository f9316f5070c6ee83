// GlyphRuns.cpp - runs of glyphs composited straight into a 32-bit port's pixels (see PortSurface.h).
//
// Cairo shows glyphs on an image surface by handing pixman its glyph images, the glyphs' device positions
// rounded to whole pixels and the clip as a region: pixman composites each glyph's 8-bit coverage OVER the
// pixels in the source colour, or, where glyphs overlap, their summed coverage at once. Doing the same
// pixman calls here, on the port's own pixels, draws the same pixels without a Cairo context, its clip
// and its font and glyph lookups for each run: a library window's names are short runs, and making the
// context cost more than compositing them.
//
// A glyph's image is the coverage Cairo itself draws for it (OVER an empty 8-bit surface, which leaves
// exactly the coverage), kept in one pixman glyph cache for all fonts. When a glyph is first met, Cairo's
// own drawing of it on white in a colour is compared with the composite of that coverage: a font whose
// glyphs are not plain coverage (colour glyphs, subpixel rendering) differs, and its runs are left to
// Cairo from then on.
#include "toolbox/quickdraw/PortSurface.h"

#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kMaxGlyphSide = 1024;   // larger glyphs are left to Cairo
constexpr int kMargin = 2;            // pixels round a glyph's ink extents, for its antialiased edge
// The colour of the first comparison: every channel different, none 0 or 255.
constexpr uint16_t kCheckRed = 0x2000, kCheckGreen = 0x9000, kCheckBlue = 0xE000;

// A glyph's ink box relative to its origin in Cairo's fixed point (1/256 pixel), as Cairo keeps it.
struct InkBox {
    int32_t x1, y1, x2, y2;
};

// A font as a context on an image surface uses it: the font Cairo makes of it with the surface's options
// (what its glyph images and boxes are), and what its runs need of that.
struct FontEntry {
    cairo_scaled_font_t* used = nullptr;   // referenced while here
    bool plain = false;                    // glyphs drawn as plain coverage at the identity matrix
    bool antialiased = true;
    double dropMargin = 0;                 // glyphs this far outside the clip are dropped
    std::unordered_map<unsigned long, InkBox> boxes;
};

constexpr size_t kMostFonts = 256;   // fonts (a face at a size) kept at once; then all are let go

struct GlyphStore {
    std::mutex lock;
    pixman_glyph_cache_t* cache = nullptr;
    // Every font met (referenced while it is here).
    std::unordered_map<cairo_scaled_font_t*, FontEntry> fonts;

    // Lets every font and glyph go (the cache's glyphs are known by their fonts' addresses).
    void Clear()
    {
        if (cache)
            pixman_glyph_cache_destroy(cache);
        cache = nullptr;
        for (auto& [font, entry] : fonts) {
            if (entry.used)
                cairo_scaled_font_destroy(entry.used);
            cairo_scaled_font_destroy(font);
        }
        fonts.clear();
    }
};

GlyphStore& Store()
{
    static GlyphStore* store = new GlyphStore;   // outlives every port; never torn down
    return *store;
}

// Cairo's rounding of a device position to a pixel: halves upwards.
int32_t RoundAsCairo(double d)
{
    const double down = std::floor(d);
    return static_cast<int32_t>(down) + (d - down >= 0.5 ? 1 : 0);
}

// Where a glyph is drawn to capture it: the surface's size and the glyph origin's pixel.
struct Coverage {
    int width = 0, height = 0;
    int originX = 0, originY = 0;
};

// The glyph drawn by Cairo OVER surface (cleared to `fill` first) at the origin pixel of the coverage box.
cairo_surface_t* CairoGlyph(cairo_scaled_font_t* font, unsigned long index, cairo_format_t format,
                            const Coverage& box, uint8_t fill, const pixman_color_t& colour)
{
    cairo_surface_t* surface = cairo_image_surface_create(format, box.width, box.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return surface;
    cairo_surface_flush(surface);
    std::memset(cairo_image_surface_get_data(surface), fill,
                static_cast<size_t>(cairo_image_surface_get_stride(surface)) * static_cast<size_t>(box.height));
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, colour.red / 65535.0, colour.green / 65535.0, colour.blue / 65535.0);
    cairo_set_scaled_font(cr, font);
    const cairo_glyph_t at{index, static_cast<double>(box.originX), static_cast<double>(box.originY)};
    cairo_show_glyphs(cr, &at, 1);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

// Cairo's fixed point of a device position: 1/256 pixel, halves to even.
int32_t FixedAsCairo(double d)
{
    return static_cast<int32_t>(std::nearbyint(d * 256.0));
}

// Captures a glyph's coverage and checks it against Cairo's drawing; inserts it into the cache and its ink
// box into *ink. Null when the glyph cannot be drawn here (the font is then marked not plain by the caller).
const void* CaptureGlyph(pixman_glyph_cache_t* cache, cairo_scaled_font_t* font, unsigned long index, InkBox* ink)
{
    const cairo_glyph_t g{index, 0, 0};
    cairo_text_extents_t e{};
    cairo_scaled_font_glyph_extents(font, &g, 1, &e);
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS || !std::isfinite(e.x_bearing)
        || !std::isfinite(e.y_bearing) || !std::isfinite(e.width) || !std::isfinite(e.height)
        || std::fabs(e.x_bearing) > kMaxGlyphSide || std::fabs(e.y_bearing) > kMaxGlyphSide
        || e.width > kMaxGlyphSide || e.height > kMaxGlyphSide)
        return nullptr;
    *ink = InkBox{FixedAsCairo(e.x_bearing), FixedAsCairo(e.y_bearing), FixedAsCairo(e.x_bearing + e.width),
                  FixedAsCairo(e.y_bearing + e.height)};
    Coverage box;
    const int left = static_cast<int>(std::floor(e.x_bearing)) - kMargin;
    const int top = static_cast<int>(std::floor(e.y_bearing)) - kMargin;
    box.width = static_cast<int>(std::ceil(e.x_bearing + e.width)) + kMargin - left;
    box.height = static_cast<int>(std::ceil(e.y_bearing + e.height)) + kMargin - top;
    box.originX = -left;
    box.originY = -top;
    const pixman_color_t opaque{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    cairo_surface_t* a8 = CairoGlyph(font, index, CAIRO_FORMAT_A8, box, 0, opaque);
    const pixman_color_t check{kCheckRed, kCheckGreen, kCheckBlue, 0xFFFF};
    cairo_surface_t* shown = CairoGlyph(font, index, CAIRO_FORMAT_RGB24, box, 0xFF, check);
    const void* glyph = nullptr;
    if (cairo_surface_status(a8) == CAIRO_STATUS_SUCCESS && cairo_surface_status(shown) == CAIRO_STATUS_SUCCESS) {
        const uint8_t* coverage = cairo_image_surface_get_data(a8);
        const int stride = cairo_image_surface_get_stride(a8);
        // The coverage's own bounds; none on the margin's outer pixels (else the extents were short of it).
        int x1 = box.width, y1 = box.height, x2 = 0, y2 = 0;
        bool edge = false;
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x)
                if (coverage[y * stride + x]) {
                    x1 = std::min(x1, x);
                    y1 = std::min(y1, y);
                    x2 = std::max(x2, x + 1);
                    y2 = std::max(y2, y + 1);
                    edge = edge || x == 0 || y == 0 || x == box.width - 1 || y == box.height - 1;
                }
        // Cairo's drawing on white against the coverage composited on white.
        const int shownStride = cairo_image_surface_get_stride(shown);
        std::vector<uint32_t> white(static_cast<size_t>(box.width) * static_cast<size_t>(box.height), 0xFFFFFFFFu);
        pixman_image_t* dest = pixman_image_create_bits(PIXMAN_x8r8g8b8, box.width, box.height, white.data(),
                                                        box.width * 4);
        pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, box.width, box.height,
                                                        reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(coverage)),
                                                        stride);
        pixman_image_t* source = pixman_image_create_solid_fill(&check);
        bool same = dest && mask && source && !edge;
        if (same) {
            pixman_image_composite32(PIXMAN_OP_OVER, source, mask, dest, 0, 0, 0, 0, 0, 0, box.width, box.height);
            const uint8_t* drawn = cairo_image_surface_get_data(shown);
            for (int y = 0; same && y < box.height; ++y)
                same = std::memcmp(drawn + y * shownStride, white.data() + static_cast<size_t>(y) * box.width,
                                   static_cast<size_t>(box.width) * 4) == 0;
        }
        if (same) {
            // Kept trimmed to the coverage (one empty pixel at the origin for a glyph with none), so that
            // the boxes of glyphs side by side do not overlap.
            if (x1 >= x2) {
                x1 = box.originX;
                y1 = box.originY;
                x2 = x1 + 1;
                y2 = y1 + 1;
            }
            // Copied into rows of whole words, as pixman wants an image's rows.
            const int trimmedStride = (x2 - x1 + 3) / 4 * 4;
            std::vector<uint32_t> rows(static_cast<size_t>(trimmedStride / 4) * static_cast<size_t>(y2 - y1));
            for (int y = y1; y < y2; ++y)
                std::memcpy(reinterpret_cast<uint8_t*>(rows.data()) + static_cast<size_t>(y - y1) * trimmedStride,
                            coverage + y * stride + x1, static_cast<size_t>(x2 - x1));
            pixman_image_t* trimmed =
                pixman_image_create_bits(PIXMAN_a8, x2 - x1, y2 - y1, rows.data(), trimmedStride);
            if (trimmed) {
                glyph = pixman_glyph_cache_insert(cache, font, reinterpret_cast<void*>(index), box.originX - x1,
                                                  box.originY - y1, trimmed);
                pixman_image_unref(trimmed);
            }
        }
        for (pixman_image_t* image : {dest, mask, source})
            if (image)
                pixman_image_unref(image);
    }
    cairo_surface_destroy(a8);
    cairo_surface_destroy(shown);
    return glyph;
}

// The entry of a font first met: the font a context on an image surface makes of it, when it draws in
// device pixels at the identity matrix (its glyph images are then the ones a context at a translation
// uses).
FontEntry NewFontEntry(cairo_scaled_font_t* font)
{
    FontEntry entry;
    cairo_matrix_t ctm;
    cairo_scaled_font_get_ctm(font, &ctm);
    if (!(ctm.xx == 1 && ctm.yy == 1 && ctm.xy == 0 && ctm.yx == 0))
        return entry;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_scaled_font(cr, font);
    cairo_scaled_font_t* used = cairo_get_scaled_font(cr);
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS && used && cairo_scaled_font_status(used) == CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_get_ctm(used, &ctm);
        cairo_matrix_t scale;
        cairo_scaled_font_get_scale_matrix(used, &scale);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_scaled_font_get_font_options(used, options);
        entry.used = cairo_scaled_font_reference(used);
        entry.plain = ctm.xx == 1 && ctm.yy == 1 && ctm.xy == 0 && ctm.yx == 0;
        entry.antialiased = cairo_font_options_get_antialias(options) != CAIRO_ANTIALIAS_NONE;
        entry.dropMargin = 10 * std::max(std::fabs(scale.xx) + std::fabs(scale.xy),
                                         std::fabs(scale.yx) + std::fabs(scale.yy));
        cairo_font_options_destroy(options);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return entry;
}

}  // namespace

bool QDPortShowGlyphs(CGrafPtr port, cairo_scaled_font_t* font, const cairo_glyph_t* glyphs, int count,
                      const RGBColor& color, const Rect* within)
{
    if (!font || count < 0 || (count > 0 && !glyphs) || !IsLivePort(port) || port->vector || !port->surface)
        return false;
    RasterRef raster;
    if (!RasterOfPort(port, &raster) || raster.depth != 32)
        return false;
    const cairo_format_t format = cairo_image_surface_get_format(port->surface);
    if ((format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS)
        return false;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(glyphs[i].x) || !std::isfinite(glyphs[i].y) || std::fabs(glyphs[i].x) > 1e6
            || std::fabs(glyphs[i].y) > 1e6)
            return false;

    GlyphStore& store = Store();
    std::lock_guard<std::mutex> guard(store.lock);
    auto known = store.fonts.find(font);
    if (known == store.fonts.end()) {
        if (store.fonts.size() >= kMostFonts)
            store.Clear();
        known = store.fonts.emplace(cairo_scaled_font_reference(font), NewFontEntry(font)).first;
    }
    FontEntry& entry = known->second;
    if (!entry.plain)
        return false;
    if (!store.cache && !(store.cache = pixman_glyph_cache_create()))
        return false;

    // The clip in device pixels: the port's clip and the rectangle.
    bool isRect = false;
    const Point origin = QDPortOrigin(port);
    pixman_region32_t clip;
    pixman_region32_init(&clip);
    pixman_region32_copy(&clip, const_cast<pixman_region32_t*>(EffectiveClip(port, &isRect)));
    pixman_region32_translate(&clip, -origin.h, -origin.v);
    cairo_surface_t* surface = port->surface;
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    pixman_region32_intersect_rect(&clip, &clip, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (within)
        pixman_region32_intersect_rect(&clip, &clip, within->left - origin.h, within->top - origin.v,
                                       static_cast<unsigned>(std::max(0, within->right - within->left)),
                                       static_cast<unsigned>(std::max(0, within->bottom - within->top)));
    // Cairo drops glyphs far outside the clip before it looks at the rest; such runs are left to it.
    const pixman_box32_t* reach = pixman_region32_extents(&clip);
    bool kept = pixman_region32_not_empty(&clip);
    for (int i = 0; kept && i < count; ++i)
        kept = reach->x1 - entry.dropMargin <= glyphs[i].x && glyphs[i].x <= reach->x2 + entry.dropMargin
            && reach->y1 - entry.dropMargin <= glyphs[i].y && glyphs[i].y <= reach->y2 + entry.dropMargin;
    if (!kept) {
        pixman_region32_fini(&clip);
        return false;
    }

    // Each glyph's image, and Cairo's judgement of the run: whether a glyph's ink box meets the box of those
    // before it (the run is then composited through the glyphs' summed coverage), and the boxes' extent,
    // outside which nothing is drawn.
    std::vector<pixman_glyph_t> run(static_cast<size_t>(count));
    pixman_glyph_cache_freeze(store.cache);
    bool overlap = false;
    int32_t ux1 = INT32_MAX, uy1 = INT32_MAX, ux2 = INT32_MIN, uy2 = INT32_MIN;
    for (int i = 0; i < count; ++i) {
        const unsigned long index = glyphs[i].index;
        const void* glyph = pixman_glyph_cache_lookup(store.cache, entry.used, reinterpret_cast<void*>(index));
        auto box = entry.boxes.find(index);
        if (!glyph || box == entry.boxes.end()) {
            InkBox ink{};
            glyph = CaptureGlyph(store.cache, entry.used, index, &ink);
            if (!glyph) {
                entry.plain = false;
                pixman_glyph_cache_thaw(store.cache);
                pixman_region32_fini(&clip);
                return false;
            }
            box = entry.boxes.insert_or_assign(index, ink).first;
        }
        const int32_t x = RoundAsCairo(glyphs[i].x), y = RoundAsCairo(glyphs[i].y);
        run[static_cast<size_t>(i)] = {x, y, glyph};
        const int32_t x1 = x * 256 + box->second.x1, x2 = x * 256 + box->second.x2;
        const int32_t y1 = y * 256 + box->second.y1, y2 = y * 256 + box->second.y2;
        if (!overlap && x1 != x2 && y1 != y2)
            overlap = x2 > ux1 && x1 < ux2 && y2 > uy1 && y1 < uy2;
        ux1 = std::min(ux1, x1);
        ux2 = std::max(ux2, x2);
        uy1 = std::min(uy1, y1);
        uy2 = std::max(uy2, y2);
    }
    if (!entry.antialiased)
        overlap = false;   // opaque glyphs of whole pixels: overlapping or not, the same pixels
    bool drawn = true;
    if (count > 0) {
        // The boxes' extent in whole pixels (rounded outwards), and the clip within it.
        const int32_t ex1 = ux1 >> 8, ey1 = uy1 >> 8, ex2 = (ux2 + 255) >> 8, ey2 = (uy2 + 255) >> 8;
        pixman_region32_intersect_rect(&clip, &clip, ex1, ey1, static_cast<unsigned>(std::max(0, ex2 - ex1)),
                                       static_cast<unsigned>(std::max(0, ey2 - ey1)));
        const pixman_box32_t* bounded = pixman_region32_extents(&clip);
        if (pixman_region32_not_empty(&clip)) {
            cairo_surface_flush(surface);
            pixman_image_t* dest = pixman_image_create_bits(
                format == CAIRO_FORMAT_RGB24 ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, width, height,
                reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
                cairo_image_surface_get_stride(surface));
            const pixman_color_t colour{color.red, color.green, color.blue, 0xFFFF};
            pixman_image_t* source = pixman_image_create_solid_fill(&colour);
            drawn = dest && source;
            if (drawn) {
                pixman_image_set_clip_region32(dest, &clip);
                if (overlap) {
                    const int32_t bx = bounded->x1, by = bounded->y1;
                    pixman_composite_glyphs(PIXMAN_OP_OVER, source, dest,
                                            pixman_glyph_get_mask_format(store.cache, count, run.data()), bx, by, bx,
                                            by, bx, by, bounded->x2 - bx, bounded->y2 - by, store.cache, count,
                                            run.data());
                } else {
                    pixman_composite_glyphs_no_mask(PIXMAN_OP_OVER, source, dest, 0, 0, 0, 0, store.cache, count,
                                                    run.data());
                }
            }
            if (dest)
                pixman_image_unref(dest);
            if (source)
                pixman_image_unref(source);
        }
    }
    pixman_glyph_cache_thaw(store.cache);
    pixman_region32_fini(&clip);
    if (drawn)
        PortPixelsChanged(port);   // as a Cairo context's drawing is: the whole clip
    return drawn;
}
