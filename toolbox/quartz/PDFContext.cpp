// PDFContext.cpp - the PDF context: turns the 2D context's painting into PDF content-stream operators
// (paths, DeviceGray/RGB/CMYK, ICCBased, Separation/DeviceN and pattern colours, shadings, images,
// transparency groups, text in embedded fonts). Shadows are rasterised (as blurred soft masks).
#include "toolbox/quartz/PDFWriter.h"
#include "toolbox/quartz/ShapedText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// A coordinate in whole ten-thousandths of a point (what a content stream keeps of it), and that count
// written as a number ("12.5", "-0.0003", "7").
int64_t TenThousandths(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int64_t(std::llround(std::clamp(v, -1e14, 1e14) * 10000.0));
}

char* PutTenThousandths(char* to, int64_t n)
{
    if (n < 0) {
        *to++ = '-';
        n = -n;
    }
    to = std::to_chars(to, to + 24, n / 10000).ptr;
    int64_t decimals = n % 10000;
    if (decimals == 0)
        return to;
    int digits = 4;
    while (decimals % 10 == 0) {
        decimals /= 10;
        --digits;
    }
    *to++ = '.';
    for (int k = digits - 1; k >= 0; --k) {
        to[k] = char('0' + decimals % 10);
        decimals /= 10;
    }
    return to + digits;
}

// The glyphs of one text object, a line each. The first is placed by its text matrix ("1 0 0 1 x y Tm
// <gggg> Tj"), each later one by its step from the one before ("dx dy Td <gggg> Tj"), in whole
// ten-thousandths of a point: the steps add up exactly to the positions rounded as Tm would have them, and
// a glyph takes two numbers to write and read instead of six. A coordinate that moves onto a sixteenth of
// a point is placed whole: there a rasteriser's rounding to its sub-pixel grid could tip either way on the
// last bit of a sum of steps (a step of 0 keeps the sum as it was). Tf between runs leaves the line matrix,
// so the steps carry on across fonts.
// The size from which a page's content is handed on as a part before it grows again.
constexpr size_t kContentPartBytes = 4u << 20;

struct GlyphPlacement {
    bool placed = false;
    int64_t lastX = 0, lastY = 0;

    void Put(std::string& s, double px, double py, CGGlyph g)
    {
        static constexpr char kHex[] = "0123456789ABCDEF";
        char line[96];   // two numbers of at most 25 characters and the rest
        char* at = line;
        const int64_t x = TenThousandths(px), y = TenThousandths(py);
        if (!placed || (x % 625 == 0 && x != lastX) || (y % 625 == 0 && y != lastY)) {
            std::memcpy(at, "1 0 0 1 ", 8);
            at = PutTenThousandths(at + 8, x);
            *at++ = ' ';
            at = PutTenThousandths(at, y);
            std::memcpy(at, " Tm <", 5);
        } else {
            at = PutTenThousandths(at, x - lastX);
            *at++ = ' ';
            at = PutTenThousandths(at, y - lastY);
            std::memcpy(at, " Td <", 5);
        }
        at += 5;
        placed = true;
        lastX = x;
        lastY = y;
        for (int shift = 12; shift >= 0; shift -= 4)
            *at++ = kHex[g >> shift & 0xF];
        std::memcpy(at, "> Tj\n", 5);
        s.append(line, size_t(at + 5 - line));
    }
};

constexpr double kShadowPixelsPerPoint = 2;

using pdf::Num;

class PDFBackend : public ContextBackend {
public:
    PDFBackend(std::unique_ptr<pdf::Document> owned, pdf::Document* doc, pdf::Canvas* cell, CGRect box)
        : owned_(std::move(owned)), doc_(owned_ ? owned_.get() : doc), cell_(cell), box_(box), clips_{box}
    {
    }
    ~PDFBackend() override { Close(); }

    void Save() override
    {
        if (!Active())
            return;
        C().content += "q\n";
        clips_.push_back(clips_.back());
        for (Layer& l : layers_)
            if (l.cr)
                cairo_save(l.cr);
    }
    void Restore() override
    {
        if (!Active())
            return;
        C().content += "Q\n";
        if (clips_.size() > 1)
            clips_.pop_back();
        for (Layer& l : layers_)
            if (l.cr)
                cairo_restore(l.cr);
    }

    void DrawPath(const CGPath& path, CGPathDrawingMode mode, const GState& gs) override;
    void Clip(const CGPath& path, bool evenOdd) override;
    CGRect ClipBounds() override { return clips_.back(); }
    void DrawShading(const CGShading& shading, const GState& gs) override;
    void DrawImage(CGRect rect, const CGImage& image, const GState& gs) override;
    void ShowText(const TextRun& run, const GState& gs) override;
    void ShowGlyphs(const GlyphRun& run, const GState& gs) override;
    void BeginSpan(const std::u16string* actualText) override;
    void EndSpan() override;
    void ClearRect(CGRect rect, const GState& gs) override;
    void BeginLayer(const GState& gs) override;
    void EndLayer(const GState& gs) override;
    void BeginPage(const CGRect* mediaBox) override;
    void EndPage() override;
    OSStatus Close() override
    {
        if (!owned_)
            return noErr;
        EndPage();
        return owned_->Close();
    }
    OSStatus WriteError() override { return doc_->Error(); }

private:
    bool Active() const { return cell_ || pageOpen_; }
    pdf::Canvas& C() { return !layers_.empty() ? layers_.back().canvas : cell_ ? *cell_ : page_; }

    void SetAlpha(double fill, double stroke)
    {
        if (fill >= 1 && stroke >= 1)
            return;
        int obj = doc_->ExtGState(fill, stroke);
        std::string name = "GS" + std::to_string(obj);
        C().extGStates[name] = obj;
        C().content += "/" + name + " gs\n";
    }
    void Concat(const CGAffineTransform& t)
    {
        if (CGAffineTransformIsIdentity(t))
            return;
        std::string& s = C().content;
        for (double v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) {
            Num(s, v);
            s += ' ';
        }
        s += "cm\n";
    }
    void SetColor(const Paint& paint, bool stroke);
    void SetLineState(const GState& gs);
    // Opens a text object in the state's transform, alpha, colours and text mode ("q ... BT n Tr").
    void BeginText(const GState& gs)
    {
        bool fill = gs.textMode == kCGTextFill || gs.textMode == kCGTextFillStroke;
        bool stroke = gs.textMode == kCGTextStroke || gs.textMode == kCGTextFillStroke;
        std::string& s = C().content;
        s += "q\n";
        Concat(gs.ctm);
        SetAlpha(fill ? gs.fill.Alpha() * gs.alpha : 1, stroke ? gs.stroke.Alpha() * gs.alpha : 1);
        if (fill)
            SetColor(gs.fill, false);
        if (stroke) {
            SetColor(gs.stroke, true);
            SetLineState(gs);
        }
        s += "BT " + std::to_string(static_cast<int>(gs.textMode)) + " Tr\n";
    }
    void AppendPath(const CGPath& path, const CGAffineTransform* inverse);
    template <typename F>
    void Shadow(const GState& gs, F paint);
    void EmitShadow(ShadowMask m, const GState& gs);

    std::unique_ptr<pdf::Document> owned_;
    pdf::Document* doc_;
    pdf::Canvas* cell_;            // a pattern cell: drawing goes there, no pages
    pdf::Canvas page_;
    bool pageOpen_ = false;
    CGRect box_;                   // default media box
    CGRect pageBox_ = {};
    std::vector<CGRect> clips_;    // bounding box of the clip per saved state (base space)
    // A transparency layer: its own form; with a shadow, its painting is also recorded (coverage only)
    // so that the shadow of the whole layer can be made when it ends.
    struct Layer {
        pdf::Canvas canvas;
        cairo_surface_t* recording = nullptr;
        cairo_t* cr = nullptr;
    };
    std::vector<Layer> layers_;
    // Open marked-content spans, innermost last: the layer depth each began at (its BDC is in that canvas),
    // whether its EMC is still to be written (a layer or page that ends closes the spans begun in it), and
    // whether it carries ActualText (the glyphs inside then record no text of their own).
    struct Span {
        size_t depth;
        bool open;
        bool actualText;
    };
    std::vector<Span> spans_;
    void CloseSpansAt(size_t depth);
    bool InActualText() const
    {
        for (const Span& span : spans_)
            if (span.open && span.actualText)
                return true;
        return false;
    }
};

void PDFBackend::SetColor(const Paint& paint, bool stroke)
{
    std::string& s = C().content;
    const CGColorSpace* space = paint.space.get();
    if (!space)
        return;
    auto comps = [&](size_t n) {
        for (size_t i = 0; i < n; ++i) {
            Num(s, std::clamp(paint.components[i], 0.0, 1.0));
            s += ' ';
        }
    };
    switch (space->kind) {
    case SpaceKind::Gray: comps(1); s += stroke ? "G\n" : "g\n"; return;
    case SpaceKind::RGB: comps(3); s += stroke ? "RG\n" : "rg\n"; return;
    case SpaceKind::CMYK: comps(4); s += stroke ? "K\n" : "k\n"; return;
    case SpaceKind::ICC:
    case SpaceKind::DeviceN: {
        int obj = doc_->ColorSpace(space);
        std::string name = "CS" + std::to_string(obj);
        C().colorSpaces[name] = obj;
        s += "/" + name + (stroke ? " CS " : " cs ");
        comps(space->components);
        s += stroke ? "SCN\n" : "scn\n";
        return;
    }
    case SpaceKind::Pattern: {
        if (!paint.pattern)
            return;
        int obj = doc_->Pattern(*paint.pattern.get());
        std::string name = "P" + std::to_string(obj);
        C().patterns[name] = obj;
        s += stroke ? "/Pattern CS /" + name + " SCN\n" : "/Pattern cs /" + name + " scn\n";
        return;
    }
    }
}

void PDFBackend::SetLineState(const GState& gs)
{
    std::string& s = C().content;
    Num(s, gs.lineWidth);
    s += " w " + std::to_string(int(gs.cap)) + " J " + std::to_string(int(gs.join)) + " j ";
    Num(s, gs.miterLimit);
    s += " M";
    if (!gs.dash.empty()) {
        s += " [";
        for (double d : gs.dash) {
            Num(s, d);
            s += ' ';
        }
        s += "] ";
        Num(s, gs.dashPhase);
        s += " d";
    }
    s += '\n';
}

void PDFBackend::AppendPath(const CGPath& path, const CGAffineTransform* inverse)
{
    std::string& s = C().content;
    size_t k = 0;
    CGPoint last = {0, 0};
    auto pt = [&](CGPoint p) {
        if (inverse)
            p = CGPointApplyAffineTransform(p, *inverse);
        Num(s, p.x);
        s += ' ';
        Num(s, p.y);
        s += ' ';
    };
    for (uint8_t t : path.types) {
        const CGPoint* p = path.points.data() + k;
        switch (t) {
        case kCGPathElementMoveToPoint: pt(p[0]); s += "m\n"; last = p[0]; break;
        case kCGPathElementAddLineToPoint: pt(p[0]); s += "l\n"; last = p[0]; break;
        case kCGPathElementAddQuadCurveToPoint:
            pt({last.x + 2.0 / 3 * (p[0].x - last.x), last.y + 2.0 / 3 * (p[0].y - last.y)});
            pt({p[1].x + 2.0 / 3 * (p[0].x - p[1].x), p[1].y + 2.0 / 3 * (p[0].y - p[1].y)});
            pt(p[1]);
            s += "c\n";
            last = p[1];
            break;
        case kCGPathElementAddCurveToPoint: pt(p[0]); pt(p[1]); pt(p[2]); s += "c\n"; last = p[2]; break;
        case kCGPathElementCloseSubpath: s += "h\n"; last = path.subpathStart; break;
        }
        k += static_cast<size_t>(CGPath::PointCount(static_cast<CGPathElementType>(t)));
    }
}

// A shadow is the painting's coverage, blurred, as the soft mask of a one-pixel image in the shadow
// colour stretched over it.
template <typename F>
void PDFBackend::Shadow(const GState& gs, F paint)
{
    for (Layer& l : layers_)   // layers with a shadow record what is painted in them
        if (l.cr)
            paint(l.cr);
    if (!gs.HasShadow())
        return;
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    EmitShadow(RecordShadow(identity, gs, kShadowPixelsPerPoint, paint), gs);
}

void PDFBackend::EmitShadow(ShadowMask m, const GState& gs)
{
    if (!m.mask)
        return;
    int w = cairo_image_surface_get_width(m.mask), h = cairo_image_surface_get_height(m.mask);
    int stride = cairo_image_surface_get_stride(m.mask);
    const uint8_t* data = cairo_image_surface_get_data(m.mask);
    std::string gray;
    gray.reserve(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        gray.append(reinterpret_cast<const char*>(data + y * stride), size_t(w));
    cairo_surface_destroy(m.mask);
    std::string dims = "/Type /XObject /Subtype /Image /BitsPerComponent 8 /Width ";
    int mask = doc_->NewObject();
    doc_->WriteStreamObject(mask, dims + std::to_string(w) + " /Height " + std::to_string(h)
                            + " /ColorSpace /DeviceGray", gray);
    CGColorRef color = gs.shadowColor.get();
    CGFloat rgb[3];
    ColorToRGB(color->space, color->components.data(), rgb);
    std::string pixel;
    for (CGFloat v : rgb)
        pixel += static_cast<char>(std::lround(v * 255));
    int image = doc_->NewObject();
    doc_->WriteStreamObject(image, dims + "1 /Height 1 /ColorSpace /DeviceRGB /SMask " + std::to_string(mask)
                            + " 0 R", pixel);
    std::string name = "X" + std::to_string(image);
    C().xObjects[name] = image;
    C().content += "q\n";
    double alpha = color->components.back() * gs.alpha;
    SetAlpha(alpha, alpha);
    double pw = w / m.scale, ph = h / m.scale;
    Concat({pw, 0, 0, -ph, m.x + gs.shadowOffset.width, m.y + ph + gs.shadowOffset.height});
    C().content += "/" + name + " Do\nQ\n";
}

void PDFBackend::DrawPath(const CGPath& path, CGPathDrawingMode mode, const GState& gs)
{
    if (!Active())
        return;
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    Shadow(gs, [&](cairo_t* cr) { CairoPaint::Path(cr, identity, path, mode, gs); });
    bool fill = mode != kCGPathStroke, stroke = mode == kCGPathStroke || mode >= kCGPathFillStroke;
    C().content += "q\n";
    SetAlpha(fill ? gs.fill.Alpha() * gs.alpha : 1, stroke ? gs.stroke.Alpha() * gs.alpha : 1);
    if (fill)
        SetColor(gs.fill, false);
    CGAffineTransform inverse = CGAffineTransformInvert(gs.ctm);
    bool userSpace = false;
    if (stroke) {
        SetColor(gs.stroke, true);
        // Line width and dashes are in user space: stroke under the transform, the path mapped back.
        double det = gs.ctm.a * gs.ctm.d - gs.ctm.b * gs.ctm.c;
        userSpace = !CGAffineTransformIsIdentity(gs.ctm) && det != 0 && std::isfinite(det);
        if (userSpace)
            Concat(gs.ctm);
        SetLineState(gs);
    }
    AppendPath(path, userSpace ? &inverse : nullptr);
    static constexpr const char* kOps[] = {"f", "f*", "S", "B", "B*"};
    C().content += kOps[mode];
    C().content += "\nQ\n";
}

void PDFBackend::Clip(const CGPath& path, bool evenOdd)
{
    if (!Active())
        return;
    AppendPath(path, nullptr);
    C().content += evenOdd ? "W* n\n" : "W n\n";
    CGRect box = CGPathGetBoundingBox(&path);
    clips_.back() = CGRectIsNull(box) ? CGRectZero : CGRectIntersection(clips_.back(), box);
    for (Layer& l : layers_) {
        if (!l.cr)
            continue;
        cairo_new_path(l.cr);
        CairoPaint::AppendPath(l.cr, path);
        cairo_set_fill_rule(l.cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_clip(l.cr);
    }
}

void PDFBackend::DrawShading(const CGShading& shading, const GState& gs)
{
    if (!Active())
        return;
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    Shadow(gs, [&](cairo_t* cr) { CairoPaint::Shading(cr, identity, shading, gs); });
    int mask = 0;
    double alpha = 1;
    int obj = doc_->Shading(shading, &mask, &alpha);
    std::string name = "Sh" + std::to_string(obj);
    C().shadings[name] = obj;
    C().content += "q\n";
    Concat(gs.ctm);
    SetAlpha(alpha * gs.alpha, 1);
    if (mask) {
        std::string gsName = "GS" + std::to_string(mask);
        C().extGStates[gsName] = mask;
        C().content += "/" + gsName + " gs\n";
    }
    C().content += "/" + name + " sh\nQ\n";
}

void PDFBackend::DrawImage(CGRect rect, const CGImage& image, const GState& gs)
{
    if (!Active())
        return;
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    Shadow(gs, [&](cairo_t* cr) { CairoPaint::Image(cr, identity, rect, image, gs); });
    int obj = doc_->Image(image);
    std::string name = "X" + std::to_string(obj);
    C().xObjects[name] = obj;
    C().content += "q\n";
    Concat(gs.ctm);
    SetAlpha(gs.alpha, 1);
    Concat({rect.size.width, 0, 0, rect.size.height, rect.origin.x, rect.origin.y});
    C().content += "/" + name + " Do\nQ\n";
}

void PDFBackend::ClearRect(CGRect rect, const GState& gs)
{
    if (!Active())
        return;
    C().content += "q\n";
    Concat(gs.ctm);
    C().content += "1 g ";
    for (double v : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}) {
        Num(C().content, v);
        C().content += ' ';
    }
    C().content += "re f\nQ\n";
}

void PDFBackend::BeginLayer(const GState& gs)
{
    if (!Active())
        return;
    layers_.emplace_back();
    clips_.push_back(clips_.back());   // a clip set inside the layer ends with its form
    if (gs.HasShadow()) {
        layers_.back().recording = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
        layers_.back().cr = cairo_create(layers_.back().recording);
    }
}

void PDFBackend::EndLayer(const GState& gs)
{
    if (!Active() || layers_.empty())
        return;
    CloseSpansAt(layers_.size());
    pdf::Canvas layer = std::move(layers_.back().canvas);
    cairo_surface_t* recording = layers_.back().recording;
    if (layers_.back().cr)
        cairo_destroy(layers_.back().cr);
    layers_.pop_back();
    if (clips_.size() > 1)
        clips_.pop_back();
    if (recording) {
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        EmitShadow(BlurRecording(recording, gs, identity, kShadowPixelsPerPoint), gs);
        cairo_surface_destroy(recording);
    }
    CGRect b = cell_ ? box_ : pageBox_;
    std::string bbox = "[" + Num(b.origin.x) + " " + Num(b.origin.y) + " " + Num(b.origin.x + b.size.width) + " "
                     + Num(b.origin.y + b.size.height) + "]";
    int form = doc_->NewObject();
    doc_->WriteStreamObject(form, "/Type /XObject /Subtype /Form /BBox " + bbox
                            + " /Group << /S /Transparency >> /Resources " + layer.Resources(), layer.content);
    std::string name = "X" + std::to_string(form);
    C().xObjects[name] = form;
    C().content += "q\n";
    SetAlpha(gs.alpha, gs.alpha);
    C().content += "/" + name + " Do\nQ\n";
}

void PDFBackend::BeginPage(const CGRect* mediaBox)
{
    if (cell_)
        return;
    EndPage();
    pageBox_ = mediaBox ? CGRectStandardize(*mediaBox) : box_;
    page_ = pdf::Canvas();
    pageOpen_ = true;
    clips_ = {pageBox_};
}

void PDFBackend::EndPage()
{
    if (!pageOpen_)
        return;
    while (!layers_.empty())   // a layer left open ends with its page
        EndLayer(GState());
    CloseSpansAt(0);
    spans_.clear();
    doc_->AddPage(pageBox_, page_);
    pageOpen_ = false;
}

// ---- Marked content -----------------------------------------------------------------------------------------
void PDFBackend::BeginSpan(const std::u16string* actualText)
{
    if (!Active())
        return;
    std::string& s = C().content;
    s += "/Span ";
    if (actualText) {
        // A text string in UTF-16BE with its byte-order mark, as a hex string.
        static constexpr char kHex[] = "0123456789ABCDEF";
        s += "<< /ActualText <FEFF";
        for (char16_t unit : *actualText)
            for (int shift = 12; shift >= 0; shift -= 4)
                s += kHex[unit >> shift & 0xF];
        s += "> >> BDC\n";
    } else {
        s += "<< >> BDC\n";
    }
    spans_.push_back({layers_.size(), true, actualText != nullptr});
}

void PDFBackend::EndSpan()
{
    if (spans_.empty())
        return;
    const Span span = spans_.back();
    spans_.pop_back();
    if (span.open && span.depth == layers_.size() && Active())
        C().content += "EMC\n";
}

void PDFBackend::CloseSpansAt(size_t depth)
{
    for (auto span = spans_.rbegin(); span != spans_.rend(); ++span)
        if (span->open && span->depth == depth) {
            C().content += "EMC\n";
            span->open = false;
        }
}

// ---- Text ------------------------------------------------------------------------------------------------
// Records that glyph stands for text [start, end) (UTF-8) unless it already stands for some text.
void NoteClusterText(pdf::FontEntry* font, uint32_t glyph, const char* text, int start, int end)
{
    const auto entry = font->used.try_emplace(glyph).first;
    if (!entry->second.empty() || end <= start)
        return;
    glong n = 0;
    gunichar2* utf16 = g_utf8_to_utf16(text + start, end - start, nullptr, &n, nullptr);
    entry->second = utf16 ? std::u16string(reinterpret_cast<char16_t*>(utf16), static_cast<size_t>(n))
                          : std::u16string();
    g_free(utf16);
}

// Records which text glyph i of a run stands for (the first glyph of a cluster takes the cluster): text is the
// run's (length bytes), clusters the byte offset in it of each of the count glyphs' cluster.
void NoteGlyphText(pdf::FontEntry* font, const char* text, int length, const int* clusters, int count,
                   uint32_t glyph, int i)
{
    const int start = clusters[i];
    if (i > 0 && clusters[i - 1] == start) {
        font->used.try_emplace(glyph);
        return;
    }
    int end = length;
    for (int k = 0; k < count; ++k)
        if (clusters[k] > start)
            end = std::min(end, clusters[k]);
    NoteClusterText(font, glyph, text, start, end);
}

void PDFBackend::ShowText(const TextRun& run, const GState& gs)
{
    if (!Active())
        return;
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    Shadow(gs, [&](cairo_t* cr) { CairoPaint::Text(cr, identity, run, gs); });
    // Inside a span with ActualText the glyphs stand for that text, not their own: none is recorded for the
    // ToUnicode map (a glyph drawn as text elsewhere records it there).
    const bool standsForItself = !InActualText();
    std::string& s = C().content;
    if (run.shaped) {   // shaped in the state's font: the glyphs the layout below would give
        PangoFont* pango = StateFont(gs);
        hb_font_t* hb = pango ? pango_font_get_hb_font(pango) : nullptr;
        if (!hb)
            return;
        BeginText(gs);
        pdf::FontEntry* font = doc_->Font(hb_font_get_face(hb));
        C().fonts[font->resourceName] = font->type0;
        PangoFontDescription* desc = pango_font_describe_with_absolute_size(pango);
        const double size = double(pango_font_description_get_size(desc)) / PANGO_SCALE;
        pango_font_description_free(desc);
        s += "/" + font->resourceName + " " + Num(size) + " Tf\n";
        const std::vector<PangoGlyphInfo>& glyphs = run.shaped->glyphs;
        const int count = static_cast<int>(glyphs.size());
        GlyphPlacement place;
        int x = 0;
        for (int i = 0; i < count; ++i) {
            const PangoGlyphInfo& g = glyphs[size_t(i)];
            if (standsForItself)
                NoteGlyphText(font, run.utf8.data(), static_cast<int>(run.utf8.size()), run.shaped->clusters.data(),
                              count, g.glyph, i);
            else
                font->used.try_emplace(g.glyph);
            place.Put(s, run.position.x + double(x + g.geometry.x_offset) / PANGO_SCALE,
                      run.position.y - double(g.geometry.y_offset) / PANGO_SCALE, CGGlyph(g.glyph));
            x += g.geometry.width;
        }
        s += "ET\nQ\n";
        return;
    }
    PangoLayout* layout = NewTextLayout(run, gs);
    const char* text = pango_layout_get_text(layout);
    BeginText(gs);
    int firstBaseline = pango_layout_get_baseline(layout);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    GlyphPlacement place;
    do {
        PangoLayoutRun* r = pango_layout_iter_get_run_readonly(iter);
        if (!r)
            continue;
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(iter, nullptr, &logical);
        double baseline = double(pango_layout_iter_get_baseline(iter) - firstBaseline) / PANGO_SCALE;
        hb_font_t* hb = pango_font_get_hb_font(r->item->analysis.font);
        pdf::FontEntry* font = doc_->Font(hb_font_get_face(hb));
        C().fonts[font->resourceName] = font->type0;
        PangoFontDescription* desc = pango_font_describe_with_absolute_size(r->item->analysis.font);
        double size = double(pango_font_description_get_size(desc)) / PANGO_SCALE;
        pango_font_description_free(desc);
        s += "/" + font->resourceName + " " + Num(size) + " Tf\n";
        int x = logical.x;
        for (int i = 0; i < r->glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& g = r->glyphs->glyphs[i];
            if (g.glyph != PANGO_GLYPH_EMPTY && !(g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) && g.glyph <= 0xFFFF) {
                if (standsForItself)
                    NoteGlyphText(font, text + r->item->offset, r->item->length, r->glyphs->log_clusters,
                                  r->glyphs->num_glyphs, g.glyph, i);
                else
                    font->used.try_emplace(g.glyph);
                place.Put(s, run.position.x + double(x + g.geometry.x_offset) / PANGO_SCALE,
                          run.position.y - baseline - double(g.geometry.y_offset) / PANGO_SCALE, CGGlyph(g.glyph));
            }
            x += g.geometry.width;
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    s += "ET\nQ\n";
}

// One text object: the state's font once, then every glyph in its place.
void PDFBackend::ShowGlyphs(const GlyphRun& run, const GState& gs)
{
    if (!Active())
        return;
    PangoFont* pango = StateFont(gs);
    hb_font_t* hb = pango ? pango_font_get_hb_font(pango) : nullptr;
    if (!hb)
        return;
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    Shadow(gs, [&](cairo_t* cr) { CairoPaint::Glyphs(cr, identity, run, gs); });
    pdf::FontEntry* font = doc_->Font(hb_font_get_face(hb));
    C().fonts[font->resourceName] = font->type0;
    if (!run.clusters.empty() && !InActualText()) {
        // A cluster's text goes with its first glyph; its clusters ascend, so it ends where the next begins.
        const int length = static_cast<int>(run.utf8.size());
        for (size_t i = 0; i < run.glyphs.size(); ++i) {
            const int start = run.clusters[i];
            if (i > 0 && run.clusters[i - 1] == start) {
                font->used.try_emplace(run.glyphs[i]);
                continue;
            }
            size_t next = i + 1;
            while (next < run.glyphs.size() && run.clusters[next] == start)
                ++next;
            NoteClusterText(font, run.glyphs[i], run.utf8.data(), start,
                            next < run.glyphs.size() ? run.clusters[next] : length);
        }
    } else {
        // Runs are often one glyph many times over (a chart's symbols): the set is looked up once per change.
        for (size_t i = 0; i < run.glyphs.size(); ++i)
            if (i == 0 || run.glyphs[i] != run.glyphs[i - 1])
                font->used.try_emplace(run.glyphs[i]);
    }
    std::string& s = C().content;
    // A page's content that has grown large is handed on as a part first: a page of many runs (a series
    // each) is then never copied whole into a larger string, nor held twice while it is. A placed glyph
    // takes about 25 characters: room for all of them at once, so that a long run grows the content once
    // rather than every time the string's own doubling falls behind.
    if (&C() == &page_ && s.size() >= kContentPartBytes) {
        page_.parts.push_back(std::move(s));
        page_.parts.back().shrink_to_fit();   // a part is never appended to again
        s = std::string();
    }
    if (const size_t more = s.size() + run.glyphs.size() * 28 + 96; more > s.capacity())
        s.reserve(std::max(more, s.capacity() + s.capacity() / 2));
    BeginText(gs);
    s += "/" + font->resourceName + " " + Num(gs.fontSize) + " Tf\n";
    GlyphPlacement place;
    for (size_t i = 0; i < run.glyphs.size(); ++i)
        place.Put(s, run.positions[i].x, run.positions[i].y, run.glyphs[i]);
    s += "ET\nQ\n";
}

}  // namespace

std::unique_ptr<ContextBackend> NewPDFBackend(pdf::Document* doc, pdf::Canvas* cell, CGRect box)
{
    return std::make_unique<PDFBackend>(nullptr, doc, cell, box);
}

CGContextRef CGPDFContextCreate(CGDataConsumerRef consumer, const CGRect* mediaBox, CFDictionaryRef auxiliaryInfo)
{
    (void)auxiliaryInfo;
    if (!consumer)
        return nullptr;
    CGRect box = mediaBox ? CGRectStandardize(*mediaBox) : CGRectMake(0, 0, 612, 792);
    if (CGRectIsEmpty(box))
        return nullptr;
    auto doc = std::make_unique<pdf::Document>(consumer);
    return NewContext(std::make_unique<PDFBackend>(std::move(doc), nullptr, nullptr, box));
}

CGContextRef CGPDFContextCreateWithPath(const char* path, const CGRect* mediaBox)
{
    CGDataConsumerRef consumer = CGDataConsumerCreateWithPath(path);
    CGContextRef c = CGPDFContextCreate(consumer, mediaBox);
    CGDataConsumerRelease(consumer);
    return c;
}

CGContextRef CGPDFContextCreateWithURL(CFURLRef url, const CGRect* mediaBox, CFDictionaryRef auxiliaryInfo)
{
    (void)auxiliaryInfo;
    CGDataConsumerRef consumer = CGDataConsumerCreateWithURL(url);
    CGContextRef c = CGPDFContextCreate(consumer, mediaBox);
    CGDataConsumerRelease(consumer);
    return c;
}
