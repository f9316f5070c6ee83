// CairoContext.cpp - the 2D context over a Cairo surface: bitmaps (image surfaces), PostScript
// documents, pattern cells. Owns the layer stack and the shadow compositing for such contexts.
#include "toolbox/quartz/QuartzPrivate.h"

#include "toolbox/intl/TextEncoding.h"

#include <cairo-ps.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

class CairoBackend : public ContextBackend {
public:
    CairoBackend(cairo_surface_t* surface, const cairo_matrix_t& base, CGRect box, DeviceClipProc deviceClip,
                 void* clipInfo, bool textAsText)
        : surface_(cairo_surface_reference(surface)), cr_(cairo_create(surface)), base_(base), box_(box),
          deviceClip_(deviceClip), clipInfo_(clipInfo), textAsText_(textAsText)
    {
        if (deviceClip_)
            deviceClip_(clipInfo_, cr_);
    }
    ~CairoBackend() override
    {
        ForgetPathState();
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    // A save is given to Cairo only when something would change what it keeps beyond the state a path sets
    // (a clip, the matrix outside a painting, a group): until then restoring it is putting the paths' state
    // back. Saves not yet given are the innermost.
    void Save() override
    {
        PutBackPathState();
        ++pendingSaves_;
    }
    void Restore() override
    {
        if (pendingSaves_ > 0) {
            --pendingSaves_;
            PutBackPathState();   // the state at the save: nothing else has changed since
            return;
        }
        ForgetPathState();   // the state saved is the one before any path
        cairo_restore(cr_);
    }

    void DrawPath(const CGPath& path, CGPathDrawingMode mode, const GState& gs) override
    {
        if (gs.HasShadow()) {
            PutBackPathState();
            Shadowed(gs, [&](cairo_t* cr) { CairoPaint::Path(cr, base_, path, mode, gs, asPage_); });
            return;
        }
        // Paths in a row leave their state set for the next, which sets all that its painting uses.
        TakePathState();
        CairoPaint::Path(cr_, base_, path, mode, gs, asPage_, false);
    }
    void DrawShading(const CGShading& shading, const GState& gs) override
    {
        PutBackPathState();
        Shadowed(gs, [&](cairo_t* cr) { CairoPaint::Shading(cr, base_, shading, gs); });
    }
    void DrawImage(CGRect rect, const CGImage& image, const GState& gs) override
    {
        PutBackPathState();
        Shadowed(gs, [&](cairo_t* cr) { CairoPaint::Image(cr, base_, rect, image, gs); });
    }
    void DrawPDFPage(CGRect rect, const CGPDFPage& page, const GState& gs) override
    {
        GiveSaves();   // the page is drawn by code of its own
        Shadowed(gs, [&](cairo_t* cr) { CairoPaint::PDFPage(cr, base_, rect, page, gs); });
    }
    void ShowText(const TextRun& run, const GState& gs) override
    {
        PutBackPathState();
        if (asPage_)
            Shadowed(gs, [&](cairo_t* cr) { CairoPaint::PageText(cr, base_, run, gs); });
        else if (textAsText_)
            Shadowed(gs, [&](cairo_t* cr) { CairoPaint::PrintedText(cr, base_, run, gs); });
        else
            Shadowed(gs, [&](cairo_t* cr) { CairoPaint::Text(cr, base_, run, gs); });
    }
    void SetDrawsAsPDFPage(bool asPage) override { asPage_ = asPage; }
    bool PaintsWholePixels() override
    {
        if (cairo_surface_get_type(surface_) != CAIRO_SURFACE_TYPE_IMAGE)
            return false;
        cairo_matrix_t was;
        cairo_get_matrix(cr_, &was);
        cairo_identity_matrix(cr_);
        cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr_);
        cairo_set_matrix(cr_, &was);
        bool whole = clip->status == CAIRO_STATUS_SUCCESS;
        for (int i = 0; whole && i < clip->num_rectangles; ++i) {
            const cairo_rectangle_t& r = clip->rectangles[i];
            whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
                    r.height == std::floor(r.height);
        }
        cairo_rectangle_list_destroy(clip);
        return whole;
    }
    void ShowGlyphs(const GlyphRun& run, const GState& gs) override
    {
        PutBackPathState();
        if (asPage_) {
            Shadowed(gs, [&](cairo_t* cr) { CairoPaint::PageGlyphs(cr, base_, run, gs); });
            return;
        }
        // Inside a span with ActualText the glyphs stand for that text alone (none for ""): one cluster of
        // them all, so that a PDF surface maps them to it rather than to their own characters.
        const std::u16string* actual = ActualText();
        if (!actual) {
            Shadowed(gs, [&](cairo_t* cr) { CairoPaint::Glyphs(cr, base_, run, gs); });
            return;
        }
        GlyphRun standing = run;
        standing.utf8 = toolbox_intl::UTF8FromUTF16(*actual);
        standing.clusters.assign(run.glyphs.size(), 0);
        Shadowed(gs, [&](cairo_t* cr) { CairoPaint::Glyphs(cr, base_, standing, gs); });
    }
    void BeginSpan(const std::u16string* actualText) override
    {
        spans_.push_back(actualText ? std::optional<std::u16string>(*actualText) : std::nullopt);
    }
    void EndSpan() override
    {
        if (!spans_.empty())
            spans_.pop_back();
    }

    void Clip(const CGPath& path, bool evenOdd) override
    {
        GiveSaves();
        cairo_set_matrix(cr_, &base_);
        cairo_new_path(cr_);
        CairoPaint::AppendPath(cr_, path);
        cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr_);
    }

    CGRect ClipBounds() override
    {
        GiveSaves();
        cairo_set_matrix(cr_, &base_);
        double x0, y0, x1, y1;
        cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
        return CGRectMake(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
    }

    void ClearRect(CGRect rect, const GState& gs) override
    {
        PutBackPathState();
        cairo_save(cr_);
        cairo_matrix_t ctm, user;
        cairo_matrix_init(&ctm, gs.ctm.a, gs.ctm.b, gs.ctm.c, gs.ctm.d, gs.ctm.tx, gs.ctm.ty);
        cairo_matrix_multiply(&user, &ctm, &base_);
        cairo_set_matrix(cr_, &user);
        cairo_rectangle(cr_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        if (cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_IMAGE && !asPage_) {
            cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
        } else {
            cairo_set_source_rgb(cr_, 1, 1, 1);   // a page has no transparent state: paper white
        }
        cairo_fill(cr_);
        cairo_restore(cr_);
    }

    void BeginLayer(const GState& gs) override
    {
        (void)gs;
        GiveSaves();
        cairo_push_group(cr_);
    }

    void EndLayer(const GState& gs) override
    {
        GiveSaves();         // (none: the layer's own are restored before it ends)
        ForgetPathState();   // the group was pushed before any path inside it
        cairo_pattern_t* group = cairo_pop_group(cr_);
        cairo_matrix_t groupMatrix;
        cairo_pattern_get_matrix(group, &groupMatrix);
        cairo_matrix_t current;
        cairo_get_matrix(cr_, &current);
        Shadowed(gs, [&](cairo_t* cr) {
            cairo_save(cr);
            cairo_set_matrix(cr, &current);   // the group lines up with the space it was popped in
            cairo_set_source(cr, group);
            cairo_paint_with_alpha(cr, gs.alpha);
            cairo_restore(cr);
        });
        cairo_pattern_destroy(group);
    }

    void BeginPage(const CGRect* mediaBox) override
    {
        GiveSaves();
        if (mediaBox && cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_PS) {
            box_ = CGRectStandardize(*mediaBox);
            cairo_ps_surface_set_size(surface_, box_.size.width, box_.size.height);
            cairo_matrix_init(&base_, 1, 0, 0, -1, -box_.origin.x, box_.origin.y + box_.size.height);
        }
    }
    void EndPage() override
    {
        PutBackPathState();
        cairo_show_page(cr_);
    }
    void ResetDeviceClip() override
    {
        if (!deviceClip_)
            return;
        GiveSaves();
        cairo_identity_matrix(cr_);
        cairo_reset_clip(cr_);
        deviceClip_(clipInfo_, cr_);
    }
    void Flush() override
    {
        PutBackPathState();
        cairo_surface_flush(surface_);
    }
    OSStatus Close() override
    {
        PutBackPathState();
        // Only a document is finished; bitmaps and recorded pattern cells stay usable after their context.
        if (cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_PS)
            cairo_surface_finish(surface_);
        else
            cairo_surface_flush(surface_);
        return WriteError();
    }
    OSStatus WriteError() override
    {
        return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS ? noErr : ioErr;
    }

private:
    // The ActualText of the innermost span that gives one; null when none does.
    const std::u16string* ActualText() const
    {
        for (auto span = spans_.rbegin(); span != spans_.rend(); ++span)
            if (*span)
                return &**span;
        return nullptr;
    }
    std::vector<std::optional<std::u16string>> spans_;   // open marked-content spans, innermost last

    // The state a path's painting sets and leaves set (CairoPaint::Path unrestored): taken as it was before the
    // first path of a row, put back before anything else uses the context. A restore (of a save or a group
    // made before the row) puts back the state saved, which makes it moot.
    struct PathState {
        cairo_matrix_t matrix;
        cairo_antialias_t antialias;
        cairo_fill_rule_t fillRule;
        cairo_pattern_t* source;   // a reference
        double lineWidth, miterLimit, dashOffset;
        cairo_line_cap_t cap;
        cairo_line_join_t join;
        std::vector<double> dash;
    };
    void TakePathState()
    {
        if (pathStateTaken_)
            return;
        PathState& s = pathState_;
        cairo_get_matrix(cr_, &s.matrix);
        s.antialias = cairo_get_antialias(cr_);
        s.fillRule = cairo_get_fill_rule(cr_);
        s.source = cairo_pattern_reference(CairoPaint::Source(cr_));   // null when the context is in error
        s.lineWidth = cairo_get_line_width(cr_);
        s.miterLimit = cairo_get_miter_limit(cr_);
        s.cap = cairo_get_line_cap(cr_);
        s.join = cairo_get_line_join(cr_);
        s.dash.resize(static_cast<size_t>(cairo_get_dash_count(cr_)));
        s.dashOffset = 0;
        cairo_get_dash(cr_, s.dash.data(), &s.dashOffset);
        pathStateTaken_ = true;
    }
    void PutBackPathState()
    {
        if (!pathStateTaken_)
            return;
        const PathState& s = pathState_;
        cairo_set_matrix(cr_, &s.matrix);
        cairo_set_antialias(cr_, s.antialias);
        cairo_set_fill_rule(cr_, s.fillRule);
        if (s.source)
            cairo_set_source(cr_, s.source);
        cairo_set_line_width(cr_, s.lineWidth);
        cairo_set_miter_limit(cr_, s.miterLimit);
        cairo_set_line_cap(cr_, s.cap);
        cairo_set_line_join(cr_, s.join);
        cairo_set_dash(cr_, s.dash.data(), static_cast<int>(s.dash.size()), s.dashOffset);
        ForgetPathState();
    }
    // Gives Cairo the saves not yet given, each of the state as it was at the save (the same for all of them:
    // nothing but paths, whose state is put back first, came between them).
    void GiveSaves()
    {
        PutBackPathState();
        for (; pendingSaves_ > 0; --pendingSaves_)
            cairo_save(cr_);
    }
    void ForgetPathState()
    {
        if (!pathStateTaken_)
            return;
        cairo_pattern_destroy(pathState_.source);
        pathState_.source = nullptr;
        pathStateTaken_ = false;
    }

    // Paints the shadow of what paint draws (when the state has one), then the drawing itself.
    template <typename F>
    void Shadowed(const GState& gs, F paint)
    {
        if (gs.HasShadow()) {
            ShadowMask m = RecordShadow(base_, gs, 1.0, paint);
            if (m.mask) {
                double dx = gs.shadowOffset.width, dy = gs.shadowOffset.height;
                cairo_matrix_transform_distance(&base_, &dx, &dy);
                CGColorRef color = gs.shadowColor.get();
                CGFloat rgb[3];
                ColorToRGB(color->space, color->components.data(), rgb);
                cairo_save(cr_);
                cairo_identity_matrix(cr_);
                cairo_set_source_rgba(cr_, rgb[0], rgb[1], rgb[2], color->components.back() * gs.alpha);
                cairo_translate(cr_, m.x + dx, m.y + dy);
                cairo_scale(cr_, 1 / m.scale, 1 / m.scale);
                cairo_mask_surface(cr_, m.mask, 0, 0);
                cairo_restore(cr_);
                cairo_surface_destroy(m.mask);
            }
        }
        paint(cr_);
    }

    cairo_surface_t* surface_;
    cairo_t* cr_;
    cairo_matrix_t base_;
    CGRect box_;
    DeviceClipProc deviceClip_;
    void* clipInfo_;
    bool textAsText_;
    bool asPage_ = false;   // draws as the PDF page of the drawing is shown: its text, paper-white clears
    PathState pathState_ = {};
    bool pathStateTaken_ = false;
    int pendingSaves_ = 0;   // saves not yet given to Cairo
};

}  // namespace

std::unique_ptr<ContextBackend> NewCairoBackend(cairo_surface_t* surface, const cairo_matrix_t& base, CGRect box,
                                                DeviceClipProc deviceClip, void* clipInfo, bool textAsText)
{
    return std::make_unique<CairoBackend>(surface, base, box, deviceClip, clipInfo, textAsText);
}

// ---- Bitmap contexts ------------------------------------------------------------------------------------
CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo)
{
    uint32_t alpha = bitmapInfo & kCGBitmapAlphaInfoMask, order = bitmapInfo & kCGBitmapByteOrderMask;
    cairo_format_t format;
    if (!space && alpha == kCGImageAlphaOnly)
        format = CAIRO_FORMAT_A8;
    else if (space && space->components == 3 && space->kind != SpaceKind::DeviceN && order == kCGBitmapByteOrder32Host
             && (alpha == kCGImageAlphaPremultipliedFirst || alpha == kCGImageAlphaNoneSkipFirst))
        format = alpha == kCGImageAlphaPremultipliedFirst ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    else
        return nullptr;
    if (bitsPerComponent != 8 || width == 0 || height == 0 || width > 32767 || height > 32767)
        return nullptr;
    size_t minStride = static_cast<size_t>(cairo_format_stride_for_width(format, static_cast<int>(width)));
    if (bytesPerRow == 0 && !data)
        bytesPerRow = minStride;
    if (bytesPerRow < minStride || bytesPerRow % 4 || bytesPerRow > INT32_MAX)
        return nullptr;
    bool owns = !data;
    if (owns && !(data = calloc(height, bytesPerRow)))
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), format,
                                                             static_cast<int>(width), static_cast<int>(height),
                                                             static_cast<int>(bytesPerRow));
    cairo_matrix_t base;
    cairo_matrix_init(&base, 1, 0, 0, -1, 0, static_cast<double>(height));
    CGContextRef c = NewContext(NewCairoBackend(s, base, CGRectMake(0, 0, double(width), double(height))));
    c->data = data;
    c->ownsData = owns;
    c->width = width;
    c->height = height;
    c->bytesPerRow = bytesPerRow;
    c->surface = s;
    return c;
}

void* CGBitmapContextGetData(CGContextRef c)
{
    if (!c || !c->surface)
        return nullptr;
    cairo_surface_flush(c->surface);
    return c->data;
}

size_t CGBitmapContextGetWidth(CGContextRef c) { return c ? c->width : 0; }
size_t CGBitmapContextGetHeight(CGContextRef c) { return c ? c->height : 0; }
size_t CGBitmapContextGetBytesPerRow(CGContextRef c) { return c ? c->bytesPerRow : 0; }

CGImageRef CGBitmapContextCreateImage(CGContextRef c)
{
    if (!c || !c->surface || cairo_image_surface_get_format(c->surface) == CAIRO_FORMAT_A8)
        return nullptr;
    cairo_surface_flush(c->surface);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(c->width), int(c->height));
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, c->surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto* image = new CGImage;
    image->width = c->width;
    image->height = c->height;
    image->surface = copy;
    image->hasAlpha = cairo_image_surface_get_format(c->surface) == CAIRO_FORMAT_ARGB32;
    return image;
}

// ---- PostScript contexts ----------------------------------------------------------------------------------
namespace {

cairo_status_t PutToConsumer(void* closure, const unsigned char* data, unsigned int length)
{
    auto* consumer = static_cast<CGDataConsumer*>(closure);
    size_t written = consumer->callbacks.putBytes(consumer->info, data, length);
    return written == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Keeps the consumer alive as long as the surface writes to it.
void ReleaseConsumer(void* consumer)
{
    CGDataConsumerRelease(static_cast<CGDataConsumer*>(consumer));
}

const cairo_user_data_key_t kConsumerKey = {};

}  // namespace

namespace {

CGContextRef MakePSContext(CGDataConsumerRef consumer, const CGRect& box, bool eps)
{
    cairo_surface_t* s = cairo_ps_surface_create_for_stream(PutToConsumer, consumer, box.size.width,
                                                            box.size.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_ps_surface_restrict_to_level(s, CAIRO_PS_LEVEL_3);
    if (eps)
        cairo_ps_surface_set_eps(s, 1);
    cairo_surface_set_user_data(s, &kConsumerKey, CGDataConsumerRetain(consumer), ReleaseConsumer);
    cairo_matrix_t base;
    cairo_matrix_init(&base, 1, 0, 0, -1, -box.origin.x, box.origin.y + box.size.height);
    CGContextRef c = NewContext(NewCairoBackend(s, base, box));
    cairo_surface_destroy(s);
    return c;
}

// Cairo gives an EPS file the bounding box of what was drawn; an EPS of an area must have the area's. The
// filter holds the output back until the page set-up has passed (the header's bounding boxes and the
// page's come before it), puts the area's box in every bounding-box comment there, then passes the rest
// through.
struct EPSBoxFilter {
    CGDataConsumerRef target;
    std::string held;
    bool passing = false;
    bool failed = false;
    std::string box, hiResBox;

    static constexpr size_t kMostHeld = 1 << 20;

    bool Put(const void* data, size_t count)
    {
        if (passing)
            return Send(data, count);
        held.append(static_cast<const char*>(data), count);
        if (held.find("%%EndPageSetup") == std::string::npos && held.size() < kMostHeld)
            return true;
        return Release();
    }
    bool Release()
    {
        passing = true;
        std::string out;
        out.reserve(held.size());
        size_t at = 0;
        while (at < held.size()) {
            size_t end = held.find('\n', at);
            end = end == std::string::npos ? held.size() : end + 1;
            const std::string_view line(held.data() + at, end - at);
            if (line.starts_with("%%BoundingBox:") || line.starts_with("%%PageBoundingBox:"))
                out += (line.starts_with("%%Page") ? "%%PageBoundingBox: " : "%%BoundingBox: ") + box + "\n";
            else if (line.starts_with("%%HiResBoundingBox:"))
                out += "%%HiResBoundingBox: " + hiResBox + "\n";
            else
                out += line;
            at = end;
        }
        held.clear();
        return Send(out.data(), out.size());
    }
    bool Send(const void* data, size_t count)
    {
        if (failed)
            return false;
        failed = target->callbacks.putBytes(target->info, data, count) != count;
        return !failed;
    }
};

size_t EPSFilterPut(void* info, const void* data, size_t count)
{
    return static_cast<EPSBoxFilter*>(info)->Put(data, count) ? count : 0;
}

void EPSFilterRelease(void* info)
{
    auto* filter = static_cast<EPSBoxFilter*>(info);
    if (!filter->passing)
        filter->Release();
    CGDataConsumerRelease(filter->target);
    delete filter;
}

}  // namespace

CGContextRef CGPSContextCreate(CGDataConsumerRef consumer, const CGRect* mediaBox)
{
    if (!consumer)
        return nullptr;
    return MakePSContext(consumer, mediaBox ? CGRectStandardize(*mediaBox) : CGRectMake(0, 0, 612, 792), false);
}

CGContextRef CGEPSContextCreate(CGDataConsumerRef consumer, const CGRect* mediaBox)
{
    if (!consumer)
        return nullptr;
    const CGRect box = mediaBox ? CGRectStandardize(*mediaBox) : CGRectMake(0, 0, 612, 792);
    auto* filter = new EPSBoxFilter;
    filter->target = CGDataConsumerRetain(consumer);
    char text[160];
    std::snprintf(text, sizeof text, "0 0 %ld %ld", long(std::ceil(box.size.width)), long(std::ceil(box.size.height)));
    filter->box = text;
    std::snprintf(text, sizeof text, "0 0 %.6f %.6f", double(box.size.width), double(box.size.height));
    filter->hiResBox = text;
    const CGDataConsumerCallbacks callbacks = {EPSFilterPut, EPSFilterRelease};
    CGDataConsumerRef filtered = CGDataConsumerCreate(filter, &callbacks);
    if (!filtered) {
        EPSFilterRelease(filter);
        return nullptr;
    }
    CGContextRef c = MakePSContext(filtered, box, true);
    CGDataConsumerRelease(filtered);   // the context's surface keeps it
    return c;
}
