// CairoPaint.cpp - painting paths, shadings, images and text on a Cairo context whose matrix maps the
// 2D context's base space to the device; blurred shadow masks. Used by the Cairo backend, by pattern
// cells and by the PDF writer's shadows.
#include "toolbox/quartz/QuartzPrivate.h"
#include "toolbox/quartz/PDFWriter.h"
#include "toolbox/quartz/ShapedText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kShadingStops = 64;        // samples of a shading's function per gradient
constexpr double kFar = 1e6;             // "infinite" in base-space units, for half-plane clips
constexpr int kMaxMaskSide = 8192;       // pixels; larger shadows are made at a lower resolution

cairo_matrix_t ToCairo(const CGAffineTransform& t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

// user -> base (the state's transform) then base -> device.
cairo_matrix_t UserMatrix(const cairo_matrix_t& base, const GState& gs)
{
    cairo_matrix_t ctm = ToCairo(gs.ctm), m;
    cairo_matrix_multiply(&m, &ctm, &base);
    return m;
}

// A pattern's cell, recorded once per use and repeated; the matrix maps the pattern space to base space.
cairo_pattern_t* PatternSource(const CGPattern& pattern)
{
    cairo_rectangle_t cell = {pattern.bounds.origin.x, pattern.bounds.origin.y, pattern.xStep, pattern.yStep};
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &cell);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    CGContextRef cellContext = NewContext(NewCairoBackend(rec, identity, pattern.bounds));
    pattern.callbacks.drawPattern(pattern.info, cellContext);
    CGContextRelease(cellContext);
    cairo_pattern_t* source = cairo_pattern_create_for_surface(rec);
    cairo_surface_destroy(rec);
    cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m = ToCairo(pattern.matrix);
    if (cairo_matrix_invert(&m) == CAIRO_STATUS_SUCCESS)
        cairo_pattern_set_matrix(source, &m);
    return source;
}

// Sets the paint as source while the context's matrix is base (patterns lock to that space). Returns
// the alpha still to apply (patterns: their alpha and the state's; colours carry theirs).
double SetSource(cairo_t* cr, const Paint& paint, const GState& gs)
{
    if (paint.pattern) {
        cairo_pattern_t* p = PatternSource(*paint.pattern.get());
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        return paint.Alpha() * gs.alpha;
    }
    CGFloat rgb[3];
    ColorToRGB(paint.space.get(), paint.components.data(), rgb);
    cairo_set_source_rgba(cr, rgb[0], rgb[1], rgb[2], paint.Alpha() * gs.alpha);
    return 1;
}

void SetStrokeState(cairo_t* cr, const GState& gs)
{
    static constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    static constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                                   CAIRO_LINE_JOIN_BEVEL};
    cairo_set_line_width(cr, gs.lineWidth);
    cairo_set_line_cap(cr, kCaps[gs.cap]);
    cairo_set_line_join(cr, kJoins[gs.join]);
    cairo_set_miter_limit(cr, gs.miterLimit);
    cairo_set_dash(cr, gs.dash.data(), static_cast<int>(gs.dash.size()), gs.dashPhase);
}

// Fills (preserving the path when keep) or strokes with a source that may need a group for its alpha.
void PaintWith(cairo_t* cr, double alpha, bool stroke, bool keep)
{
    if (alpha < 1) {
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_push_group(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        stroke ? cairo_stroke(cr) : cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
        if (keep)
            cairo_append_path(cr, path);
        cairo_path_destroy(path);
        return;
    }
    if (stroke)
        keep ? cairo_stroke_preserve(cr) : cairo_stroke(cr);
    else
        keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
}

void ClipHalfPlane(cairo_t* cr, CGPoint at, CGFloat dx, CGFloat dy)
{
    CGFloat len = std::hypot(dx, dy);
    if (len == 0)
        return;
    dx /= len;
    dy /= len;
    cairo_move_to(cr, at.x - dy * kFar, at.y + dx * kFar);
    cairo_line_to(cr, at.x - dy * kFar + dx * kFar, at.y + dx * kFar + dy * kFar);
    cairo_line_to(cr, at.x + dy * kFar + dx * kFar, at.y - dx * kFar + dy * kFar);
    cairo_line_to(cr, at.x + dy * kFar, at.y - dx * kFar);
    cairo_close_path(cr);
    cairo_clip(cr);
}

void BoxBlur(uint8_t* data, int width, int height, int stride, int radius, bool vertical)
{
    int n = vertical ? height : width, lines = vertical ? width : height;
    std::vector<int> line(static_cast<size_t>(n));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> uint8_t& {
            return vertical ? data[i * stride + l] : data[l * stride + i];
        };
        for (int i = 0; i < n; ++i)
            line[static_cast<size_t>(i)] = at(i);
        int sum = 0, window = 2 * radius + 1;
        for (int i = -radius; i <= radius; ++i)
            sum += i >= 0 && i < n ? line[static_cast<size_t>(i)] : 0;
        for (int i = 0; i < n; ++i) {
            at(i) = static_cast<uint8_t>(sum / window);
            int out = i - radius, in = i + radius + 1;
            sum += (in < n ? line[static_cast<size_t>(in)] : 0) - (out >= 0 ? line[static_cast<size_t>(out)] : 0);
        }
    }
}

}  // namespace

namespace {

// A number as a PDF page states it: to four decimals.
double Stated(double v) { return pdf::NumValue(v); }

// A glyph's origin as a page places it: in whole ten-thousandths of a point.
double Placed(double v)
{
    return std::isfinite(v) ? double(std::llround(std::clamp(v, -1e14, 1e14) * 10000.0)) / 10000.0 : 0.0;
}

// Glyphs as a page shows them: unhinted outlines at unhinted advances. Made once; Cairo copies them.
const cairo_font_options_t* PageFontOptions()
{
    static cairo_font_options_t* const options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        return o;
    }();
    return options;
}

// The font's absolute size in points as a page states it. The last font asked about is held, so that its
// address stays its own while its size is kept: a page shows label after label in one font.
double StatedFontSize(PangoFont* font)
{
    thread_local struct Last {
        PangoFont* font = nullptr;
        double size = 0;
        ~Last()
        {
            if (font)
                g_object_unref(font);
        }
    } last;
    if (font != last.font) {
        PangoFontDescription* desc = pango_font_describe_with_absolute_size(font);
        const double size = Stated(double(pango_font_description_get_size(desc)) / PANGO_SCALE);
        pango_font_description_free(desc);
        g_object_ref(font);
        if (last.font)
            g_object_unref(last.font);
        last.font = font;
        last.size = size;
    }
    return last.size;
}

// user -> base through the state's transform as a page states it.
cairo_matrix_t StatedUserMatrix(const cairo_matrix_t& base, const GState& gs)
{
    cairo_matrix_t ctm, user;
    cairo_matrix_init(&ctm, Stated(gs.ctm.a), Stated(gs.ctm.b), Stated(gs.ctm.c), Stated(gs.ctm.d), Stated(gs.ctm.tx),
                      Stated(gs.ctm.ty));
    cairo_matrix_multiply(&user, &ctm, &base);
    return user;
}

// The device pixels a glyph's image may cover, as half-open ranges: an image target places the glyph's
// image (its ink box rounded out to whole pixels about the origin) at its origin rounded to the pixel.
struct PixelBox {
    double x0, y0, x1, y1;
    bool Meets(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Whether the context draws straight into pixels on the device's grid (an image, or a group over one at a
// whole-pixel offset, at one pixel a unit): there a glyph's footprint is known before it is drawn.
bool DrawsOnPixelGrid(cairo_t* cr)
{
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    double sx, sy, ox, oy;
    cairo_surface_get_device_scale(target, &sx, &sy);
    cairo_surface_get_device_offset(target, &ox, &oy);
    return sx == 1 && sy == 1 && ox == std::floor(ox) && oy == std::floor(oy);
}

// Whether the font's glyph images are known to lie within their ink boxes rounded out: not in error, not
// subpixel (those images are filtered beyond the box), and not so large that they are filled as outlines.
bool FootprintsKnown(cairo_scaled_font_t* font)
{
    constexpr double kMostPixelsAnEm = 4096;
    cairo_matrix_t scale;
    cairo_scaled_font_get_scale_matrix(font, &scale);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_get_font_options(font, options);
    const bool subpixel = cairo_font_options_get_antialias(options) == CAIRO_ANTIALIAS_SUBPIXEL;
    cairo_font_options_destroy(options);
    return !subpixel &&
           std::max({std::fabs(scale.xx), std::fabs(scale.xy), std::fabs(scale.yx), std::fabs(scale.yy)}) <=
               kMostPixelsAnEm;
}

// The ink boxes of the last scaled font's glyphs (a page shows label after label in one font): in user
// space, and in device pixels about the origin for the last transform they were drawn with; and the
// footprints of the stretch being gathered. One a thread; the font is held while its boxes are kept.
struct GlyphInks {
    static constexpr size_t kMostGlyphs = 512;
    struct Ink {
        unsigned long index;
        cairo_text_extents_t extents;   // user space, about the origin
        double linear[4];               // the transform's xx, yx, xy, yy the pixel box is for
        PixelBox pixels;                // rounded out with the margin; empty: no ink
        bool inked;
    };
    cairo_scaled_font_t* font = nullptr;
    int footprintsKnown = -1;   // FootprintsKnown(font) once asked (its scale and options never change)
    std::vector<Ink> known;     // sorted by glyph
    std::vector<PixelBox> stretch;

    ~GlyphInks() { Reset(nullptr); }
    void Reset(cairo_scaled_font_t* f)
    {
        if (font)
            cairo_scaled_font_destroy(font);
        font = f ? cairo_scaled_font_reference(f) : nullptr;
        footprintsKnown = -1;
        known.clear();
    }
    bool FootprintsKnown()
    {
        if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS)
            return false;
        if (footprintsKnown < 0)
            footprintsKnown = ::FootprintsKnown(font) ? 1 : 0;
        return footprintsKnown == 1;
    }
    static GlyphInks& ForFont(cairo_scaled_font_t* f)
    {
        thread_local GlyphInks inks;
        if (inks.font != f)
            inks.Reset(f);
        return inks;
    }
    // The glyph's ink box in device pixels about its origin under user (user space -> device); false when
    // it has no ink.
    bool PixelsOf(unsigned long index, const cairo_matrix_t& user, double margin, PixelBox& pixels)
    {
        auto at = std::lower_bound(known.begin(), known.end(), index,
                                   [](const Ink& k, unsigned long i) { return k.index < i; });
        if (at == known.end() || at->index != index) {
            if (known.size() >= kMostGlyphs)
                known.clear(), at = known.begin();
            Ink ink = {index, {}, {0, 0, 0, 0}, {0, 0, 0, 0}, false};
            cairo_glyph_t glyph = {index, 0, 0};
            cairo_scaled_font_glyph_extents(font, &glyph, 1, &ink.extents);
            ink.linear[0] = std::nan("");   // no pixel box yet
            at = known.insert(at, ink);
        }
        Ink& k = *at;
        const double linear[4] = {user.xx, user.yx, user.xy, user.yy};
        if (std::memcmp(linear, k.linear, sizeof linear) != 0) {
            const cairo_text_extents_t& e = k.extents;
            k.inked = e.width > 0 && e.height > 0;
            PixelBox box = {0, 0, 0, 0};
            bool first = true;
            for (double cx : {e.x_bearing, e.x_bearing + e.width})
                for (double cy : {e.y_bearing, e.y_bearing + e.height}) {
                    double dx = cx, dy = cy;
                    cairo_matrix_transform_distance(&user, &dx, &dy);
                    box = first ? PixelBox{dx, dy, dx, dy}
                                : PixelBox{std::min(box.x0, dx), std::min(box.y0, dy), std::max(box.x1, dx),
                                           std::max(box.y1, dy)};
                    first = false;
                }
            k.pixels = {std::floor(box.x0 - margin), std::floor(box.y0 - margin), std::ceil(box.x1 + margin),
                        std::ceil(box.y1 + margin)};
            std::memcpy(k.linear, linear, sizeof linear);
        }
        pixels = k.pixels;
        return k.inked;
    }
};

// Each glyph composited on its own, as a page shows one placed glyph after another: where antialiased
// glyphs overlap, each is composited over what the ones before left (one call for the run would add
// their coverage first). Glyphs whose footprints share no pixel give the same pixels either way, so a
// stretch of glyphs none of which meets a pixel of the ones before it in the stretch is shown in one call.
void ShowEachGlyph(cairo_t* cr, const std::vector<cairo_glyph_t>& glyphs)
{
    constexpr double kMargin = 1.0 / 16;   // pixels added about each ink box, beyond rounding
    const size_t stamped = StampGlyphRun(cr, glyphs.data(), glyphs.size());
    if (stamped == glyphs.size())
        return;
    if (stamped > 0) {
        for (size_t i = stamped; i < glyphs.size(); ++i)
            cairo_show_glyphs(cr, &glyphs[i], 1);
        return;
    }
    const size_t n = glyphs.size();
    cairo_scaled_font_t* font = n >= 2 && DrawsOnPixelGrid(cr) ? cairo_get_scaled_font(cr) : nullptr;
    GlyphInks* known = font ? &GlyphInks::ForFont(font) : nullptr;
    if (!known || !known->FootprintsKnown()) {
        for (const cairo_glyph_t& glyph : glyphs)
            cairo_show_glyphs(cr, &glyph, 1);
        return;
    }
    cairo_matrix_t user;   // user space -> device
    cairo_get_matrix(cr, &user);
    GlyphInks& inks = *known;
    PixelBox ink = {0, 0, 0, 0};   // the glyph's ink box in device pixels about its origin
    unsigned long lastIndex = 0;   // the glyph ink is for (a symbol run repeats one)
    bool haveLast = false, hasInk = false;
    // The origin may round either way when it lies on a half pixel: both are taken.
    auto footprint = [&user, &ink](const cairo_glyph_t& g) {
        const double x = user.xx * g.x + user.xy * g.y + user.x0, y = user.yx * g.x + user.yy * g.y + user.y0;
        constexpr double kTie = 1e-6;
        return PixelBox{std::floor(x + 0.5 - kTie) + ink.x0, std::floor(y + 0.5 - kTie) + ink.y0,
                        std::floor(x + 0.5 + kTie) + ink.x1, std::floor(y + 0.5 + kTie) + ink.y1};
    };
    constexpr size_t kLongestStretch = 256;   // bounds the footprints each glyph is checked against
    // Bounds the box of a stretch's footprints, in pixels: Cairo may gather a call's glyphs in a mask that
    // size (where their boxes interleave), which must not grow to a page for glyphs strewn across it.
    constexpr double kMostStretchPixels = 256.0 * 256.0;
    auto show = [cr, &glyphs](size_t from, size_t to) {
        if (to > from)
            cairo_show_glyphs(cr, glyphs.data() + from, static_cast<int>(to - from));
    };
    size_t start = 0;
    std::vector<PixelBox>& inked = inks.stretch;   // the stretch's footprints, and all of them in one box
    inked.clear();
    PixelBox all = {0, 0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        if (!haveLast || glyphs[i].index != lastIndex) {
            hasInk = inks.PixelsOf(glyphs[i].index, user, kMargin, ink);
            lastIndex = glyphs[i].index;
            haveLast = true;
        }
        if (!hasInk)
            continue;   // no ink: meets nothing
        const PixelBox box = footprint(glyphs[i]);
        if (!(std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) && std::isfinite(box.y1))) {
            show(start, i);   // a glyph at no pixel: shown as it comes, on its own
            show(i, i + 1);
            start = i + 1;
            inked.clear();
            continue;
        }
        const PixelBox grown = {std::min(all.x0, box.x0), std::min(all.y0, box.y0), std::max(all.x1, box.x1),
                                std::max(all.y1, box.y1)};
        if (!inked.empty() &&
            (inked.size() >= kLongestStretch ||
             (grown.x1 - grown.x0) * (grown.y1 - grown.y0) > kMostStretchPixels ||
             (box.Meets(all) &&
              std::any_of(inked.begin(), inked.end(), [&box](const PixelBox& b) { return b.Meets(box); })))) {
            show(start, i);
            start = i;
            inked.clear();
        }
        all = inked.empty() ? box : grown;
        inked.push_back(box);
    }
    show(start, n);
}

}  // namespace

namespace CairoPaint {

cairo_pattern_t* Source(cairo_t* cr)
{
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS ? cairo_get_source(cr) : nullptr;
}

void AppendPath(cairo_t* cr, const CGPath& path, bool stated)
{
    auto at = [stated](CGFloat v) { return stated ? Stated(v) : v; };
    size_t k = 0;
    CGPoint last = {0, 0};
    for (uint8_t t : path.types) {
        const CGPoint* p = path.points.data() + k;
        switch (t) {
        case kCGPathElementMoveToPoint: cairo_move_to(cr, at(p[0].x), at(p[0].y)); last = p[0]; break;
        case kCGPathElementAddLineToPoint: cairo_line_to(cr, at(p[0].x), at(p[0].y)); last = p[0]; break;
        case kCGPathElementAddQuadCurveToPoint:   // the cubic with the same curve
            cairo_curve_to(cr, at(last.x + 2.0 / 3 * (p[0].x - last.x)), at(last.y + 2.0 / 3 * (p[0].y - last.y)),
                           at(p[1].x + 2.0 / 3 * (p[0].x - p[1].x)), at(p[1].y + 2.0 / 3 * (p[0].y - p[1].y)),
                           at(p[1].x), at(p[1].y));
            last = p[1];
            break;
        case kCGPathElementAddCurveToPoint:
            cairo_curve_to(cr, at(p[0].x), at(p[0].y), at(p[1].x), at(p[1].y), at(p[2].x), at(p[2].y));
            last = p[2];
            break;
        case kCGPathElementCloseSubpath: cairo_close_path(cr); last = path.subpathStart; break;
        }
        k += static_cast<size_t>(CGPath::PointCount(static_cast<CGPathElementType>(t)));
    }
}

void Path(cairo_t* cr, const cairo_matrix_t& base, const CGPath& path, CGPathDrawingMode mode, const GState& gs,
          bool stated, bool restores)
{
    if (restores)
        cairo_save(cr);
    cairo_set_matrix(cr, &base);
    cairo_set_antialias(cr, gs.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_new_path(cr);
    CairoPaint::AppendPath(cr, path, stated);
    bool fill = mode != kCGPathStroke, stroke = mode == kCGPathStroke || mode >= kCGPathFillStroke;
    if (fill) {
        bool eo = mode == kCGPathEOFill || mode == kCGPathEOFillStroke;
        cairo_set_fill_rule(cr, eo ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        PaintWith(cr, SetSource(cr, gs.fill, gs), false, stroke);
    }
    if (stroke) {
        double alpha = SetSource(cr, gs.stroke, gs);
        cairo_matrix_t user = UserMatrix(base, gs);
        cairo_set_matrix(cr, &user);
        SetStrokeState(cr, gs);
        if (gs.lineWidth == 0) {   // the thinnest line the device shows
            cairo_identity_matrix(cr);
            cairo_set_line_width(cr, 1);
        }
        PaintWith(cr, alpha, true, false);
    }
    cairo_new_path(cr);
    if (restores)
        cairo_restore(cr);
}

void Shading(cairo_t* cr, const cairo_matrix_t& base, const CGShading& sh, const GState& gs)
{
    cairo_pattern_t* p = sh.radial
        ? cairo_pattern_create_radial(sh.start.x, sh.start.y, sh.startRadius, sh.end.x, sh.end.y, sh.endRadius)
        : cairo_pattern_create_linear(sh.start.x, sh.start.y, sh.end.x, sh.end.y);
    size_t n = sh.space->components;
    for (int i = 0; i < kShadingStops; ++i) {
        CGFloat t = static_cast<CGFloat>(i) / (kShadingStops - 1), out[33] = {}, rgb[3];
        sh.function->Evaluate(&t, out);
        ColorToRGB(sh.space, out, rgb);
        CGFloat alpha = sh.function->rangeDimension > n ? out[n] : 1;
        cairo_pattern_add_color_stop_rgba(p, t, rgb[0], rgb[1], rgb[2], alpha);
    }
    bool any = sh.extendStart || sh.extendEnd;
    cairo_pattern_set_extend(p, any ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_save(cr);
    cairo_matrix_t user = UserMatrix(base, gs);
    cairo_set_matrix(cr, &user);
    if (any && !sh.radial && !(sh.extendStart && sh.extendEnd)) {
        // One end extended: the other end's side of the axis is cut away.
        CGFloat dx = sh.end.x - sh.start.x, dy = sh.end.y - sh.start.y;
        if (!sh.extendStart)
            ClipHalfPlane(cr, sh.start, dx, dy);
        else
            ClipHalfPlane(cr, sh.end, -dx, -dy);
    }
    cairo_set_antialias(cr, gs.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_source(cr, p);
    cairo_paint_with_alpha(cr, gs.alpha);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

void Image(cairo_t* cr, const cairo_matrix_t& base, CGRect rect, const CGImage& image, const GState& gs)
{
    cairo_save(cr);
    cairo_matrix_t user = UserMatrix(base, gs);
    cairo_set_matrix(cr, &user);
    // The image's first row is its top: it lands at the rect's maximum y.
    cairo_translate(cr, rect.origin.x, rect.origin.y + rect.size.height);
    cairo_scale(cr, rect.size.width / static_cast<double>(image.width),
                -rect.size.height / static_cast<double>(image.height));
    cairo_rectangle(cr, 0, 0, static_cast<double>(image.width), static_cast<double>(image.height));
    cairo_clip(cr);
    cairo_set_source_surface(cr, image.surface, 0, 0);
    if (cairo_pattern_t* source = Source(cr)) {
        cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(source, image.interpolate ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    }
    cairo_paint_with_alpha(cr, gs.alpha);
    cairo_restore(cr);
}

void Text(cairo_t* cr, const cairo_matrix_t& base, const TextRun& run, const GState& gs)
{
    PangoLayout* layout = NewTextLayout(run, gs);
    cairo_save(cr);
    cairo_set_matrix(cr, &base);
    bool fill = gs.textMode == kCGTextFill || gs.textMode == kCGTextFillStroke;
    bool stroke = gs.textMode == kCGTextStroke || gs.textMode == kCGTextFillStroke;
    double fillAlpha = fill ? SetSource(cr, gs.fill, gs) : 1;
    cairo_pattern_t* fillSource = cairo_pattern_reference(Source(cr));   // (null stays null)
    cairo_matrix_t user = UserMatrix(base, gs);
    cairo_set_matrix(cr, &user);
    cairo_translate(cr, run.position.x, run.position.y);
    cairo_scale(cr, 1, -1);   // Pango lays out downwards
    cairo_move_to(cr, 0, -static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE);
    pango_cairo_layout_path(cr, layout);
    if (fill && fillSource) {
        cairo_set_source(cr, fillSource);
        PaintWith(cr, fillAlpha, false, stroke);
    }
    if (stroke) {
        cairo_save(cr);   // the path is not part of the saved state: it survives the restore
        cairo_set_matrix(cr, &base);
        double alpha = SetSource(cr, gs.stroke, gs);
        cairo_pattern_t* strokeSource = cairo_pattern_reference(Source(cr));
        cairo_restore(cr);
        if (strokeSource)
            cairo_set_source(cr, strokeSource);
        cairo_pattern_destroy(strokeSource);
        SetStrokeState(cr, gs);
        PaintWith(cr, alpha, true, false);
    }
    cairo_pattern_destroy(fillSource);
    cairo_new_path(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

void PrintedText(cairo_t* cr, const cairo_matrix_t& base, const TextRun& run, const GState& gs)
{
    if (gs.textMode != kCGTextFill) {
        Text(cr, base, run, gs);   // stroked or clipping text has only its outline path
        return;
    }
    PangoLayout* layout = NewTextLayout(run, gs);
    cairo_save(cr);
    cairo_set_matrix(cr, &base);
    const double alpha = SetSource(cr, gs.fill, gs);
    cairo_matrix_t user = UserMatrix(base, gs);
    cairo_set_matrix(cr, &user);
    cairo_translate(cr, run.position.x, run.position.y);
    cairo_scale(cr, 1, -1);   // Pango lays out downwards
    cairo_move_to(cr, 0, -static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE);
    if (alpha < 1)
        cairo_push_group(cr);
    pango_cairo_show_layout(cr, layout);
    if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

void PageText(cairo_t* cr, const cairo_matrix_t& base, const TextRun& run, const GState& gs)
{
    const bool fill = gs.textMode == kCGTextFill || gs.textMode == kCGTextFillStroke;
    if (!fill || gs.textMode != kCGTextFill) {
        if (fill || gs.textMode == kCGTextStroke)
            Text(cr, base, run, gs);   // outlined text is painted as its outline path
        return;
    }
    // Glyphs the text layer shaped in the state's font are the ones the page's own layout would give.
    PangoLayout* layout = run.shaped ? nullptr : NewTextLayout(run, gs);
    cairo_save(cr);
    cairo_set_matrix(cr, &base);
    const double alpha = SetSource(cr, gs.fill, gs);
    const cairo_matrix_t user = StatedUserMatrix(base, gs);   // the text object's transform
    cairo_set_matrix(cr, &user);
    cairo_scale(cr, 1, -1);   // glyphs are drawn y down
    cairo_set_font_options(cr, PageFontOptions());
    if (alpha < 1)
        cairo_push_group(cr);
    thread_local std::vector<cairo_glyph_t> runGlyphs;   // kept for its storage
    std::vector<cairo_glyph_t>& glyphs = runGlyphs;
    glyphs.clear();
    if (run.shaped) {
        PangoFont* font = StateFont(gs);
        cairo_scaled_font_t* scaled = font ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
        if (scaled) {
            const double size = StatedFontSize(font);
            int x = 0;
            for (const PangoGlyphInfo& g : run.shaped->glyphs) {
                glyphs.push_back({g.glyph, Placed(run.position.x + double(x + g.geometry.x_offset) / PANGO_SCALE),
                                  -Placed(run.position.y - double(g.geometry.y_offset) / PANGO_SCALE)});
                x += g.geometry.width;
            }
            cairo_set_font_face(cr, cairo_scaled_font_get_font_face(scaled));
            cairo_set_font_size(cr, size);
            ShowEachGlyph(cr, glyphs);
        }
    }
    const int firstBaseline = layout ? pango_layout_get_baseline(layout) : 0;
    PangoLayoutIter* iter = layout ? pango_layout_get_iter(layout) : nullptr;
    for (bool more = iter != nullptr; more; more = pango_layout_iter_next_run(iter)) {
        PangoLayoutRun* r = pango_layout_iter_get_run_readonly(iter);
        if (!r)
            continue;
        cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(r->item->analysis.font));
        if (!scaled)
            continue;
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(iter, nullptr, &logical);
        const double baseline = double(pango_layout_iter_get_baseline(iter) - firstBaseline) / PANGO_SCALE;
        const double size = StatedFontSize(r->item->analysis.font);
        glyphs.clear();
        int x = logical.x;
        for (int i = 0; i < r->glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& g = r->glyphs->glyphs[i];
            if (g.glyph != PANGO_GLYPH_EMPTY && !(g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) && g.glyph <= 0xFFFF)
                glyphs.push_back({g.glyph, Placed(run.position.x + double(x + g.geometry.x_offset) / PANGO_SCALE),
                                  -Placed(run.position.y - baseline - double(g.geometry.y_offset) / PANGO_SCALE)});
            x += g.geometry.width;
        }
        if (glyphs.empty())
            continue;
        cairo_set_font_face(cr, cairo_scaled_font_get_font_face(scaled));
        cairo_set_font_size(cr, size);
        ShowEachGlyph(cr, glyphs);
    }
    if (iter)
        pango_layout_iter_free(iter);
    if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
    if (layout)
        g_object_unref(layout);
}

void PageGlyphs(cairo_t* cr, const cairo_matrix_t& base, const GlyphRun& run, const GState& gs)
{
    PangoFont* font = StateFont(gs);
    if (!font || run.glyphs.empty())
        return;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!scaled)
        return;
    cairo_save(cr);
    cairo_set_matrix(cr, &base);
    const double alpha = SetSource(cr, gs.fill, gs);
    const cairo_matrix_t user = StatedUserMatrix(base, gs);
    cairo_set_matrix(cr, &user);
    cairo_scale(cr, 1, -1);   // glyphs are drawn y down
    cairo_set_font_face(cr, cairo_scaled_font_get_font_face(scaled));
    cairo_set_font_size(cr, Stated(gs.fontSize));
    cairo_set_font_options(cr, PageFontOptions());
    std::vector<cairo_glyph_t> glyphs(run.glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i)
        glyphs[i] = {run.glyphs[i], Placed(run.positions[i].x), -Placed(run.positions[i].y)};
    if (alpha < 1)
        cairo_push_group(cr);
    ShowEachGlyph(cr, glyphs);
    if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

void Glyphs(cairo_t* cr, const cairo_matrix_t& base, const GlyphRun& run, const GState& gs)
{
    PangoFont* font = StateFont(gs);
    if (!font || run.glyphs.empty())
        return;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!scaled)
        return;
    cairo_save(cr);
    cairo_set_matrix(cr, &base);
    const double alpha = SetSource(cr, gs.fill, gs);
    cairo_matrix_t user = UserMatrix(base, gs);
    cairo_set_matrix(cr, &user);
    cairo_scale(cr, 1, -1);   // glyphs are drawn y down
    cairo_set_font_face(cr, cairo_scaled_font_get_font_face(scaled));
    cairo_set_font_size(cr, gs.fontSize);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    std::vector<cairo_glyph_t> glyphs(run.glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i)
        glyphs[i] = {run.glyphs[i], run.positions[i].x, -run.positions[i].y};
    if (alpha < 1)
        cairo_push_group(cr);
    if (run.clusters.empty()) {
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    } else {
        // A PDF or PostScript surface keeps the text with the glyphs: Cairo takes clusters as counts of bytes and
        // glyphs, in order, covering the whole text (the bytes before the first glyph's cluster start one of no
        // glyphs).
        std::vector<cairo_text_cluster_t> clusters;
        if (run.utf8.empty())
            clusters.push_back({0, static_cast<int>(glyphs.size())});   // glyphs standing for no text
        else if (run.clusters[0] > 0)
            clusters.push_back({run.clusters[0], 0});
        for (size_t i = 0; !run.utf8.empty() && i < run.clusters.size();) {
            size_t next = i + 1;
            while (next < run.clusters.size() && run.clusters[next] == run.clusters[i])
                ++next;
            const int end = next < run.clusters.size() ? run.clusters[next] : static_cast<int>(run.utf8.size());
            clusters.push_back({end - run.clusters[i], static_cast<int>(next - i)});
            i = next;
        }
        cairo_show_text_glyphs(cr, run.utf8.data(), static_cast<int>(run.utf8.size()), glyphs.data(),
                               static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                               cairo_text_cluster_flags_t(0));
    }
    if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

}  // namespace CairoPaint

ShadowMask BlurRecording(cairo_surface_t* recording, const GState& gs, const cairo_matrix_t& base,
                         double pixelsPerUnit)
{
    ShadowMask result;
    double x, y, w, h;
    cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
    if (w <= 0 || h <= 0)
        return result;
    // The blur is given in base-space units: its size on the recording follows base's scale.
    double scale = std::sqrt(std::fabs(base.xx * base.yy - base.xy * base.yx));
    double blur = gs.shadowBlur * scale;
    double margin = std::ceil(blur) + 2;
    double side = std::max(w, h) + 2 * margin;
    double ppu = std::min(pixelsPerUnit, kMaxMaskSide / side);
    int width = static_cast<int>(std::ceil((w + 2 * margin) * ppu)), height = static_cast<int>(std::ceil((h + 2 * margin) * ppu));
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(mask);
    cairo_scale(cr, ppu, ppu);
    cairo_translate(cr, margin - x, margin - y);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    int radius = static_cast<int>(std::lround(blur * ppu / 2));
    if (radius > 0) {
        uint8_t* data = cairo_image_surface_get_data(mask);
        int stride = cairo_image_surface_get_stride(mask);
        for (int pass = 0; pass < 3; ++pass) {   // three box passes approach a Gaussian
            BoxBlur(data, width, height, stride, radius, false);
            BoxBlur(data, width, height, stride, radius, true);
        }
    }
    cairo_surface_mark_dirty(mask);
    result.mask = mask;
    result.x = x - margin;
    result.y = y - margin;
    result.scale = ppu;
    return result;
}
