// GlyphStamps.cpp - a run of one glyph drawn over and over (a chart's symbols) stamped from the glyph's image.
//
// Cairo composites each glyph shown on an image on its own as the glyph's cached image (an 8-bit coverage
// mask whose origin is the glyph origin rounded to the pixel) under the source, OVER what lies below, inside
// the clip: on a chart of a million points each call costs thousands of instructions around a composite of
// a few dozen pixels. Here the glyph's image is made once, by Cairo drawing that glyph onto empty coverage,
// and each glyph is composited with it by pixman as Cairo's image compositor composites it: the positions
// found as Cairo finds them (the same matrices, multiplied and applied by Cairo's own calls), rounded
// half up to the pixel, the colour in Cairo's 16-bit channels, the clip's whole-pixel rectangles. A glyph
// whose position lies on a half pixel (where the rounding is Cairo's business) is shown by Cairo itself,
// in its turn. The first glyph is shown by Cairo and checked against its stamp before any is stamped.
#include "toolbox/quartz/QuartzPrivate.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kFewestStamps = 16;   // a shorter run is shown by Cairo: the image costs more than it saves

// Cairo's own rounding of a glyph position to the pixel: half up.
int32_t RoundHalfUp(double v)
{
    const double whole = std::floor(v);
    return int32_t(whole) + (v - whole >= 0.5 ? 1 : 0);
}

bool NearHalf(double v)
{
    return std::fabs(v - std::floor(v) - 0.5) < 1e-6;
}

// The 16-bit channel Cairo keeps of a colour component (premultiplied by alpha).
uint16_t CairoShort(double v)
{
    return uint16_t(v * (65536.0 - 1e-5));
}

// The glyphs' device positions as Cairo computes them before compositing: the glyph's user position
// through the font matrix's offset, the context's matrix and the target's device transform.
struct Placer {
    enum Kind { kIdentity, kTranslation, kGeneral } kind;
    double tx, ty;
    cairo_matrix_t aggregate;

    Placer(cairo_t* cr, double ox, double oy)
    {
        cairo_matrix_t ctm, font, device;
        cairo_get_matrix(cr, &ctm);
        cairo_get_font_matrix(cr, &font);
        cairo_matrix_init_translate(&device, ox, oy);
        auto identity = [](const cairo_matrix_t& m) {
            return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1 && m.x0 == 0 && m.y0 == 0;
        };
        auto translation = [](const cairo_matrix_t& m) { return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1; };
        tx = ty = 0;
        if (identity(ctm) && identity(device) && font.x0 == 0 && font.y0 == 0) {
            kind = kIdentity;
        } else if (translation(ctm) && translation(device)) {
            kind = kTranslation;
            tx = font.x0 + ctm.x0 + device.x0;
            ty = font.y0 + ctm.y0 + device.y0;
        } else {
            kind = kGeneral;
            cairo_matrix_init_translate(&aggregate, font.x0, font.y0);
            cairo_matrix_multiply(&aggregate, &aggregate, &ctm);
            cairo_matrix_multiply(&aggregate, &aggregate, &device);
        }
    }
    void Place(const cairo_glyph_t& g, double* x, double* y) const
    {
        *x = g.x;
        *y = g.y;
        if (kind == kTranslation) {
            *x = g.x + tx;
            *y = g.y + ty;
        } else if (kind == kGeneral) {
            cairo_matrix_transform_point(&aggregate, x, y);
        }
    }
};

// The clip as whole-pixel rectangles of the target's pixels; false where it is not such rectangles (an
// antialiased edge, a turned or scaled frame that leaves a fraction).
bool ClipRegion(cairo_t* cr, double ox, double oy, int width, int height, pixman_region32_t* region)
{
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    if (ctm.xy != 0 || ctm.yx != 0)
        return false;
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    bool ok = list->status == CAIRO_STATUS_SUCCESS;
    std::vector<pixman_box32_t> boxes;
    for (int i = 0; ok && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
        cairo_matrix_transform_point(&ctm, &x0, &y0);
        cairo_matrix_transform_point(&ctm, &x1, &y1);
        const double edges[4] = {std::min(x0, x1) + ox, std::min(y0, y1) + oy, std::max(x0, x1) + ox,
                                 std::max(y0, y1) + oy};
        int32_t whole[4];
        for (int k = 0; k < 4; ++k) {
            const double e = std::clamp(edges[k], -1e7, 1e7);   // an unbounded clip is the whole target
            if (std::fabs(e - std::nearbyint(e)) > 1e-7) {
                ok = false;
                break;
            }
            whole[k] = int32_t(std::nearbyint(e));
        }
        if (ok)
            boxes.push_back({std::max(whole[0], 0), std::max(whole[1], 0), std::min(whole[2], width),
                             std::min(whole[3], height)});
    }
    cairo_rectangle_list_destroy(list);
    if (!ok)
        return false;
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const pixman_box32_t& b) { return b.x1 >= b.x2 || b.y1 >= b.y2; }),
                boxes.end());
    pixman_region32_init(region);
    for (const pixman_box32_t& b : boxes)
        pixman_region32_union_rect(region, region, b.x1, b.y1, uint32_t(b.x2 - b.x1), uint32_t(b.y2 - b.y1));
    return true;
}

// The glyph's image as Cairo composites it: its coverage drawn by Cairo, origin at (originX, originY).
struct GlyphImage {
    std::vector<uint32_t> bits;   // a8, pixman's stride: rows of whole 32-bit words
    int width = 0, height = 0, stride = 0;
    int originX = 0, originY = 0;
    pixman_image_t* image = nullptr;
    ~GlyphImage()
    {
        if (image)
            pixman_image_unref(image);
    }
};

bool MakeGlyphImage(cairo_t* cr, unsigned long index, GlyphImage* out)
{
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_get_font_options(font, options);
    const cairo_antialias_t antialias = cairo_font_options_get_antialias(options);
    cairo_font_options_destroy(options);
    if (antialias != CAIRO_ANTIALIAS_DEFAULT && antialias != CAIRO_ANTIALIAS_GRAY)
        return false;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    cairo_glyph_t glyph = {index, 0, 0};
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(font, &glyph, 1, &e);
    if (!(e.width > 0 && e.height > 0))
        return false;
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    for (double cx : {e.x_bearing, e.x_bearing + e.width})
        for (double cy : {e.y_bearing, e.y_bearing + e.height}) {
            double dx = cx, dy = cy;
            cairo_matrix_transform_distance(&ctm, &dx, &dy);
            lo[0] = std::min(lo[0], dx), lo[1] = std::min(lo[1], dy);
            hi[0] = std::max(hi[0], dx), hi[1] = std::max(hi[1], dy);
        }
    constexpr int kMargin = 3;   // pixels beyond the ink box: the image is the box rounded out
    const double span = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    if (!(span < 1024))
        return false;
    out->originX = kMargin - int(std::floor(lo[0]));
    out->originY = kMargin - int(std::floor(lo[1]));
    out->width = int(std::ceil(hi[0])) + out->originX + kMargin;
    out->height = int(std::ceil(hi[1])) + out->originY + kMargin;
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, out->width, out->height);
    cairo_t* m = cairo_create(coverage);
    cairo_matrix_t at = ctm;
    at.x0 = out->originX;
    at.y0 = out->originY;
    cairo_set_matrix(m, &at);
    cairo_set_scaled_font(m, font);
    bool same = cairo_get_scaled_font(m) == font;   // the font Cairo caches its glyph images with
    if (same) {
        cairo_set_source_rgba(m, 1, 1, 1, 1);
        cairo_show_glyphs(m, &glyph, 1);
    }
    cairo_destroy(m);
    cairo_surface_flush(coverage);
    same = same && cairo_surface_status(coverage) == CAIRO_STATUS_SUCCESS;
    if (same) {
        // Cut to the pixels that hold coverage: the rest leave what lies below as it is, and cost time.
        const uint8_t* from = cairo_image_surface_get_data(coverage);
        const int fromStride = cairo_image_surface_get_stride(coverage);
        int x0 = out->width, y0 = out->height, x1 = 0, y1 = 0;
        for (int y = 0; y < out->height; ++y)
            for (int x = 0; x < out->width; ++x)
                if (from[size_t(y) * size_t(fromStride) + size_t(x)] != 0)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
        same = x0 < x1 && y0 < y1;
        if (same) {
            from += size_t(y0) * size_t(fromStride) + size_t(x0);
            out->originX -= x0;
            out->originY -= y0;
            out->width = x1 - x0;
            out->height = y1 - y0;
            out->stride = (out->width + 3) / 4 * 4;
            out->bits.assign(size_t(out->stride / 4) * size_t(out->height), 0);
            for (int y = 0; y < out->height; ++y)
                std::memcpy(reinterpret_cast<uint8_t*>(out->bits.data()) + size_t(y) * size_t(out->stride),
                            from + size_t(y) * size_t(fromStride), size_t(out->width));
            out->image = pixman_image_create_bits(PIXMAN_a8, out->width, out->height, out->bits.data(), out->stride);
            same = out->image != nullptr;
        }
    }
    cairo_surface_destroy(coverage);
    return same;
}

// The glyph's image, the paint and the clip of one run, and the stamping of them onto the target's pixels.
struct Stamper {
    GlyphImage glyph;
    pixman_image_t* paint = nullptr;
    pixman_image_t* canvas = nullptr;
    pixman_region32_t clip;
    bool clipped = false;
    bool failed = false;   // a stamp and Cairo's drawing differed
    pixman_format_code_t format = PIXMAN_a8r8g8b8;
    cairo_surface_t* target = nullptr;
    pixman_glyph_cache_t* cache = nullptr;
    const void* entry = nullptr;   // the glyph's image in cache
    static constexpr size_t kBatch = 4096;
    std::vector<pixman_glyph_t> batch;

    ~Stamper()
    {
        if (cache)
            pixman_glyph_cache_destroy(cache);
        if (canvas)
            pixman_image_unref(canvas);
        if (paint)
            pixman_image_unref(paint);
        if (clipped)
            pixman_region32_fini(&clip);
    }
    uint8_t* Row(int y, int x) const
    {
        return cairo_image_surface_get_data(target) + size_t(y) * size_t(cairo_image_surface_get_stride(target)) +
               size_t(x) * 4;
    }
    // The glyph with its origin at pixel (x, y), gathered and composited in batches by the call Cairo's image
    // compositor makes for glyphs (each over what the ones before it left); Flush before anything else draws.
    void Stamp(int x, int y)
    {
        if (!canvas) {
            canvas = pixman_image_create_bits(format, cairo_image_surface_get_width(target),
                                              cairo_image_surface_get_height(target),
                                              reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target)),
                                              cairo_image_surface_get_stride(target));
            pixman_image_set_clip_region32(canvas, &clip);
            cache = pixman_glyph_cache_create();
            pixman_glyph_cache_freeze(cache);
            entry = pixman_glyph_cache_insert(cache, this, nullptr, glyph.originX, glyph.originY, glyph.image);
            pixman_glyph_cache_thaw(cache);
        }
        if (entry == nullptr)
            return;
        batch.push_back({x, y, entry});
        if (batch.size() >= kBatch)
            Flush();
    }
    void Flush()
    {
        if (!batch.empty())
            pixman_composite_glyphs_no_mask(PIXMAN_OP_OVER, paint, canvas, 0, 0, 0, 0, cache, int(batch.size()),
                                            batch.data());
        batch.clear();
    }
    // Cairo draws the glyph (origin at pixel (x, y)); where any of it shows, its stamp onto a copy of what lay
    // below is compared with that, and *checked set when they agree (failed when not). False when the glyph
    // showed nothing to compare: the caller then has Cairo draw it as any other.
    bool CheckedByCairo(cairo_t* cr, const cairo_glyph_t& g, int x, int y, bool* checked)
    {
        const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
        const int left = x - glyph.originX, top = y - glyph.originY;
        pixman_box32_t box = {std::clamp(left, 0, width), std::clamp(top, 0, height),
                              std::clamp(left + glyph.width, 0, width), std::clamp(top + glyph.height, 0, height)};
        if (pixman_region32_contains_rectangle(&clip, &box) == PIXMAN_REGION_OUT || box.x1 >= box.x2 || box.y1 >= box.y2)
            return false;
        const int w = box.x2 - box.x1, h = box.y2 - box.y1;
        std::vector<uint32_t> below(size_t(w) * size_t(h));
        for (int yy = box.y1; yy < box.y2; ++yy)
            std::memcpy(below.data() + size_t(yy - box.y1) * size_t(w), Row(yy, box.x1), size_t(w) * 4);
        cairo_show_glyphs(cr, &g, 1);
        cairo_surface_flush(target);
        pixman_image_t* copy = pixman_image_create_bits(format, w, h, below.data(), w * 4);
        pixman_region32_t local;
        pixman_region32_init(&local);
        pixman_region32_copy(&local, &clip);
        pixman_region32_translate(&local, -box.x1, -box.y1);
        pixman_image_set_clip_region32(copy, &local);
        pixman_image_composite32(PIXMAN_OP_OVER, paint, glyph.image, copy, 0, 0, box.x1 - left, box.y1 - top, 0, 0, w,
                                 h);
        pixman_image_unref(copy);
        pixman_region32_fini(&local);
        bool same = true;
        for (int yy = box.y1; yy < box.y2 && same; ++yy)
            same = std::memcmp(below.data() + size_t(yy - box.y1) * size_t(w), Row(yy, box.x1), size_t(w) * 4) == 0;
        *checked = same;
        failed = !same;
        return true;
    }
};

}  // namespace

size_t StampGlyphRun(cairo_t* cr, const cairo_glyph_t* glyphs, size_t count)
{
    if (count < kFewestStamps || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return 0;
    for (size_t i = 1; i < count; ++i)
        if (glyphs[i].index != glyphs[0].index)
            return 0;
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return 0;
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return 0;
    double sx, sy, ox, oy;
    cairo_surface_get_device_scale(target, &sx, &sy);
    cairo_surface_get_device_offset(target, &ox, &oy);
    if (sx != 1 || sy != 1 || ox != std::floor(ox) || oy != std::floor(oy))
        return 0;
    cairo_pattern_t* source = CairoPaint::Source(cr);
    double red, green, blue, alpha;
    if (!source || cairo_pattern_get_type(source) != CAIRO_PATTERN_TYPE_SOLID ||
        cairo_pattern_get_rgba(source, &red, &green, &blue, &alpha) != CAIRO_STATUS_SUCCESS)
        return 0;
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    Stamper stamper;
    if (!ClipRegion(cr, ox, oy, width, height, &stamper.clip))
        return 0;
    stamper.clipped = true;
    if (!MakeGlyphImage(cr, glyphs[0].index, &stamper.glyph))
        return 0;
    const pixman_color_t colour = {CairoShort(red * alpha), CairoShort(green * alpha), CairoShort(blue * alpha),
                                   CairoShort(alpha)};
    stamper.paint = pixman_image_create_solid_fill(&colour);
    stamper.format = format == CAIRO_FORMAT_ARGB32 ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
    stamper.target = target;
    if (stamper.paint == nullptr)
        return 0;
    const Placer placer(cr, ox, oy);
    // Cairo shows the first glyphs until one lands where it can be checked: the stamp of that one onto a copy
    // of what lay below it must be what Cairo drew. Until then, and for any glyph on a half pixel, Cairo draws.
    bool checked = false;
    cairo_surface_flush(target);
    for (size_t i = 0; i < count; ++i) {
        double x = 0, y = 0;
        placer.Place(glyphs[i], &x, &y);
        const bool placed = std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e7 && std::fabs(y) < 1e7 &&
                            !NearHalf(x) && !NearHalf(y);
        if (checked && placed) {
            stamper.Stamp(RoundHalfUp(x), RoundHalfUp(y));
            continue;
        }
        if (!placed || !stamper.CheckedByCairo(cr, glyphs[i], RoundHalfUp(x), RoundHalfUp(y), &checked)) {
            if (checked) {
                stamper.Flush();
                cairo_surface_mark_dirty(target);   // what was stamped, before Cairo draws again
            }
            cairo_show_glyphs(cr, glyphs + i, 1);
            cairo_surface_flush(target);
        }
        if (!checked && stamper.failed)
            return i + 1;   // the rest go to Cairo
    }
    stamper.Flush();
    cairo_surface_mark_dirty(target);
    return count;
}
