// QuartzPrivate.h - the records behind the 2D context's counted objects, the graphics state, and the
// backend interface that each kind of context (Cairo surface, our PDF writer) implements.
//
// Spaces: "user space" is what the caller draws in (the current transform applies); "base space" is
// the context's default space (y up, one unit per point or pixel): paths are stored there. A backend
// maps base space to its device.
#pragma once

#include "toolbox/quartz/CGContext.h"

#include <cairo.h>
#include <pango/pango.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A vector of a trivially copyable type that keeps up to N elements in itself and only more on the heap: a
// colour's components and a dash pattern are a handful of numbers, copied with every saved graphics state.
template <typename T, size_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    InlineVector() = default;
    InlineVector(size_t count, const T& value) { resize(count, value); }
    InlineVector(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    InlineVector(const InlineVector& o)
    {
        if (o.heap_) {
            assign(o.begin(), o.end());
        } else {   // the whole inline room, in one fixed-size copy
            std::memcpy(inline_, o.inline_, sizeof inline_);
            size_ = o.size_;
        }
    }
    InlineVector(InlineVector&& o) noexcept { MoveFrom(o); }
    InlineVector& operator=(const InlineVector& o)
    {
        if (this != &o)
            assign(o.begin(), o.end());
        return *this;
    }
    InlineVector& operator=(InlineVector&& o) noexcept
    {
        if (this != &o) {
            if (heap_)
                Free(heap_);
            heap_ = nullptr;
            capacity_ = N;
            MoveFrom(o);
        }
        return *this;
    }
    InlineVector& operator=(std::initializer_list<T> values)
    {
        assign(values.begin(), values.end());
        return *this;
    }
    ~InlineVector()
    {
        if (heap_)
            Free(heap_);
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return heap_ ? heap_ : inline_; }
    const T* data() const { return heap_ ? heap_ : inline_; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return data()[size_ - 1]; }

    void clear() { size_ = 0; }
    void push_back(const T& value)
    {
        if (size_ == capacity_) {
            const T copy = value;   // value may lie in the storage being replaced
            Reserve(capacity_ * 2);
            data()[size_++] = copy;
            return;
        }
        data()[size_++] = value;
    }
    void assign(const T* first, const T* last)
    {
        const size_t count = static_cast<size_t>(last - first);
        if (count > capacity_) {
            T* grown = Allocate(count);
            std::memcpy(grown, first, count * sizeof(T));
            if (heap_)
                Free(heap_);
            heap_ = grown;
            capacity_ = count;
        } else if (count) {
            std::memmove(data(), first, count * sizeof(T));
        }
        size_ = count;
    }
    void assign(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    // Appends [first, last), which must not lie in this vector's storage.
    void append(const T* first, const T* last)
    {
        const size_t count = static_cast<size_t>(last - first);
        if (count == 0)
            return;
        if (size_ + count > capacity_)
            Reserve(std::max(capacity_ * 2, size_ + count));
        std::memcpy(data() + size_, first, count * sizeof(T));
        size_ += count;
    }
    friend bool operator==(const InlineVector& a, const InlineVector& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    void resize(size_t count, const T& value = T())
    {
        if (count > capacity_)
            Reserve(count);
        for (size_t i = size_; i < count; ++i)
            data()[i] = value;
        size_ = count;
    }

private:
    // The heap's storage comes as a std::vector's does (and runs short as one's does).
    static T* Allocate(size_t count) { return static_cast<T*>(::operator new(count * sizeof(T))); }
    static void Free(T* p) { ::operator delete(p); }
    void Reserve(size_t count)
    {
        T* grown = Allocate(count);
        if (size_)
            std::memcpy(grown, data(), size_ * sizeof(T));
        if (heap_)
            Free(heap_);
        heap_ = grown;
        capacity_ = count;
    }
    void MoveFrom(InlineVector& o)
    {
        size_ = o.size_;
        if (o.heap_) {
            heap_ = o.heap_;
            capacity_ = o.capacity_;
            o.heap_ = nullptr;
            o.capacity_ = N;
        } else if (size_) {
            std::memcpy(inline_, o.inline_, size_ * sizeof(T));
        }
        o.size_ = 0;
    }

    T* heap_ = nullptr;   // null: the elements are inline_
    size_t size_ = 0;
    size_t capacity_ = N;
    T inline_[N] = {};
};

// A colour's components then alpha: up to CMYK and alpha inline.
using Components = InlineVector<CGFloat, 5>;

// Counted objects start with one reference. RetainRef adds one; DropRef takes one away and tells whether
// it was the last, when the caller frees the object. Both accept null.
template <typename T>
T* RetainRef(T* object)
{
    if (object)
        object->refCount += 1;
    return object;
}

template <typename T>
bool DropRef(T* object)
{
    return object && --object->refCount <= 0;
}

struct CGPath {
    int32_t refCount = 1;
    // Most paths a page draws are a line, a box or a few curves: those keep their elements in themselves.
    InlineVector<uint8_t, 16> types;     // CGPathElementType per element
    InlineVector<CGPoint, 8> points;     // 1, 1, 2, 3 or 0 per element, in order
    CGPoint current = {0, 0};
    CGPoint subpathStart = {0, 0};

    bool HasCurrentPoint() const { return !types.empty(); }
    void Add(CGPathElementType type, const CGPoint* pts, int count);
    void Clear() { types.clear(); points.clear(); }
    static int PointCount(CGPathElementType t)
    {
        static constexpr int kCounts[] = {1, 1, 2, 3, 0};
        return kCounts[t];
    }
};

enum class SpaceKind { Gray, RGB, CMYK, ICC, DeviceN, Pattern };

struct CGColorSpace {
    int32_t refCount = 1;
    SpaceKind kind = SpaceKind::RGB;
    size_t components = 3;
    CMProfileRef profile = nullptr;          // ICC
    CGColorSpaceRef alternate = nullptr;     // ICC (may be null), DeviceN, Pattern base (may be null)
    CGFunctionRef tint = nullptr;            // DeviceN
    std::vector<std::string> colorants;      // DeviceN
    void* iccToSRGB = nullptr;               // ICC: LittleCMS transform to sRGB, made on first use
    // ICC: the last few colours transformed and their sRGB (a pure function of the input): a page paints
    // a few colours again and again, in turns (a column's fill and frame, its grid line, its tick).
    struct RecentColor {
        double in[4], out[3];
    };
    static constexpr int kRecentColors = 4;
    RecentColor recent[kRecentColors] = {};
    int recentCount = 0, recentNext = 0;     // entries filled; the one replaced next
};

struct CGFunction {
    int32_t refCount = 1;
    void* info = nullptr;
    std::vector<CGFloat> domain, range;      // min/max pairs
    size_t domainDimension = 0, rangeDimension = 0;
    CGFunctionCallbacks callbacks = {};

    // Evaluates with the input clamped to the domain and the outputs to the range.
    void Evaluate(const CGFloat* in, CGFloat* out) const;
};

struct CGPattern {
    int32_t refCount = 1;
    void* info = nullptr;
    CGRect bounds = {};
    CGAffineTransform matrix = {};
    CGFloat xStep = 0, yStep = 0;
    bool colored = true;
    CGPatternCallbacks callbacks = {};
};

struct CGColor {
    int32_t refCount = 1;
    CGColorSpaceRef space = nullptr;
    Components components;                   // the space's, then alpha
    CGPatternRef pattern = nullptr;
};

struct CGShading {
    int32_t refCount = 1;
    bool radial = false;
    CGColorSpaceRef space = nullptr;
    CGPoint start = {}, end = {};
    CGFloat startRadius = 0, endRadius = 0;
    CGFunctionRef function = nullptr;
    bool extendStart = false, extendEnd = false;
};

struct CGDataProvider {
    int32_t refCount = 1;
    void* info = nullptr;
    const void* data = nullptr;
    size_t size = 0;
    CGDataProviderReleaseDataCallback releaseData = nullptr;
};

struct CGDataConsumer {
    int32_t refCount = 1;
    void* info = nullptr;
    CGDataConsumerCallbacks callbacks = {};
};

struct CGImage {
    int32_t refCount = 1;
    size_t width = 0, height = 0;
    cairo_surface_t* surface = nullptr;      // ARGB32 premultiplied (or RGB24 without alpha)
    bool hasAlpha = false;
    bool interpolate = true;
};

// ---- Counted references in records --------------------------------------------------------------------
// (Retaining is what CGColorSpaceRetain, CGColorRetain and CGPatternRetain do, here in line: every saved
// state retains its colours.)
inline void QuartzRetain(CGColorSpace* p) { RetainRef(p); }
inline void QuartzRelease(CGColorSpace* p) { CGColorSpaceRelease(p); }
inline void QuartzRetain(CGColor* p) { RetainRef(p); }
inline void QuartzRelease(CGColor* p) { CGColorRelease(p); }
inline void QuartzRetain(CGPattern* p) { RetainRef(p); }
inline void QuartzRelease(CGPattern* p) { CGPatternRelease(p); }

template <typename T>
class QuartzRef {
public:
    QuartzRef() = default;
    explicit QuartzRef(T* p, bool adopt = false) : p_(p) { if (p_ && !adopt) QuartzRetain(p_); }
    QuartzRef(const QuartzRef& o) : p_(o.p_) { if (p_) QuartzRetain(p_); }
    QuartzRef& operator=(QuartzRef o) { std::swap(p_, o.p_); return *this; }
    ~QuartzRef() { if (p_) QuartzRelease(p_); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// What fills or strokes: a space, its components and alpha, or a pattern.
struct Paint {
    QuartzRef<CGColorSpace> space;
    Components components;                   // the space's, then alpha (pattern spaces: alpha only)
    QuartzRef<CGPattern> pattern;
    CGFloat Alpha() const { return components.empty() ? 1 : components.back(); }
};

struct GState {
    CGAffineTransform ctm = {1, 0, 0, 1, 0, 0};
    Paint fill, stroke;
    CGFloat lineWidth = 1;
    CGLineCap cap = kCGLineCapButt;
    CGLineJoin join = kCGLineJoinMiter;
    CGFloat miterLimit = 10;
    InlineVector<CGFloat, 6> dash;
    CGFloat dashPhase = 0;
    CGFloat flatness = 0.5;
    CGFloat alpha = 1;
    bool antialias = true;
    CGSize shadowOffset = {0, 0};
    CGFloat shadowBlur = 0;
    QuartzRef<CGColor> shadowColor;          // null: no shadow
    std::string fontFamily = "Sans";
    CGFloat fontSize = 12;
    int fontWeight = 400;                    // the face within the family (see CGContextSetFontFace)
    int fontSlant = 0;
    int fontWidth = 4;
    CGFloat characterSpacing = 0;            // text space units between characters
    CGTextDrawingMode textMode = kCGTextFill;

    bool HasShadow() const;
};

struct CGPDFPage;
struct ShapedText;

// One run of text to show: the baseline's start in user space. shaped, when set, holds the text's glyphs as
// the text layer shaped them in the state's font (one line, one font): a backend that shows glyphs may take
// them in place of its own layout of the text, which would give the same ones.
struct TextRun {
    std::string utf8;
    CGPoint position;
    const ShapedText* shaped = nullptr;
};

// Glyphs of the state's font at their origins in user space, and the text they stand for when the caller
// gave it: utf8, and for each glyph the byte offset in it of the cluster the glyph starts or continues
// (ascending with the glyphs; clusters empty when the glyphs came without text, utf8 empty with clusters
// when they stand for no text at all).
struct GlyphRun {
    std::vector<CGGlyph> glyphs;
    std::vector<CGPoint> positions;
    std::string utf8;
    std::vector<int> clusters;
};

// The font the state's family, face and size select (Pango's choice for them), kept for the run; null
// when none loads. Not referenced for the caller.
PangoFont* StateFont(const GState& gs);

// The Pango layout of a run in the state's font, shared with other callers of the same run: the caller
// unrefs it and must not change it. Metrics are unhinted so that every backend lays out text the same way.
PangoLayout* NewTextLayout(const TextRun& run, const GState& gs);

// ---- Colour --------------------------------------------------------------------------------------------
// sRGB of a colour given in space (components without alpha); DeviceN goes through its tint transform.
void ColorToRGB(const CGColorSpace* space, const CGFloat* components, CGFloat rgb[3]);
// Default colour of a space: black in device spaces, no ink in DeviceN (tints 0), components then alpha.
Components InitialComponents(const CGColorSpace* space);

// ---- Backends ------------------------------------------------------------------------------------------
class ContextBackend {
public:
    virtual ~ContextBackend() = default;
    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void DrawPath(const CGPath& path, CGPathDrawingMode mode, const GState& gs) = 0;
    virtual void Clip(const CGPath& path, bool evenOdd) = 0;
    virtual CGRect ClipBounds() = 0;   // base space
    virtual void DrawShading(const CGShading& shading, const GState& gs) = 0;
    virtual void DrawImage(CGRect rect, const CGImage& image, const GState& gs) = 0;
    virtual void ShowText(const TextRun& run, const GState& gs) = 0;
    virtual void ShowGlyphs(const GlyphRun& run, const GState& gs) = 0;
    virtual void ClearRect(CGRect rect, const GState& gs) = 0;
    virtual void BeginLayer(const GState& gs) = 0;
    virtual void EndLayer(const GState& gs) = 0;
    // Marked content (PDF only): a span standing for actualText (UTF-16; none: no ActualText entry).
    virtual void BeginSpan(const std::u16string* actualText) { (void)actualText; }
    virtual void EndSpan() {}
    virtual void BeginPage(const CGRect* mediaBox) { (void)mediaBox; }
    virtual void EndPage() {}
    virtual void Flush() {}
    virtual OSStatus Close() { return noErr; }
    virtual OSStatus WriteError() { return noErr; }
    // Contexts on a QuickDraw port: replaces the clip by the port's clip as it is now.
    virtual void ResetDeviceClip() {}
    // Bitmap contexts: draw as the drawing's PDF page is shown (CGContextSetDrawsAsPDFPage).
    virtual void SetDrawsAsPDFPage(bool asPage) { (void)asPage; }
    // True when painting sets pixels of a raster (not a page description or a printer's stream) inside a
    // clip of whole pixels.
    virtual bool PaintsWholePixels() { return false; }
    // A PDF page with its box mapped onto rect (user space). By default the page is rendered into an image
    // (kPDFPagePixelsPerPoint) and drawn with DrawImage; Cairo contexts draw it as it is.
    virtual void DrawPDFPage(CGRect rect, const CGPDFPage& page, const GState& gs);
};

// A context drawing into a Cairo surface; base maps base space to the surface's device space.
// deviceClip, when given, clips a context whose matrix is the identity in device pixels: it is applied
// at once and again by ResetDeviceClip. With textAsText, filled text is shown as glyphs (a printed page's
// PDF keeps it searchable) instead of being filled as its outline path.
using DeviceClipProc = void (*)(void* info, cairo_t* cr);
std::unique_ptr<ContextBackend> NewCairoBackend(cairo_surface_t* surface, const cairo_matrix_t& base,
                                                CGRect box, DeviceClipProc deviceClip = nullptr,
                                                void* clipInfo = nullptr, bool textAsText = false);
// A context around a backend (one reference). The bitmap fields are set by CGBitmapContextCreate.
CGContextRef NewContext(std::unique_ptr<ContextBackend> backend);

// Shadows: records the painting drawn by paint (on a context whose matrix is base), blurs its coverage
// and returns it as an A8 image with its place in base-space-of-the-recording units; null when
// nothing was painted. pixelsPerUnit sets the mask's resolution.
struct ShadowMask {
    cairo_surface_t* mask = nullptr;   // A8, the caller destroys it
    double x = 0, y = 0;               // top-left of the mask in the recording's coordinates
    double scale = 1;                  // mask pixels per recording unit
};
template <typename F>
ShadowMask RecordShadow(const cairo_matrix_t& base, const GState& gs, double pixelsPerUnit, F paint);
ShadowMask BlurRecording(cairo_surface_t* recording, const GState& gs, const cairo_matrix_t& base,
                         double pixelsPerUnit);

template <typename F>
ShadowMask RecordShadow(const cairo_matrix_t& base, const GState& gs, double pixelsPerUnit, F paint)
{
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    cairo_set_matrix(cr, &base);
    paint(cr);
    cairo_destroy(cr);
    ShadowMask m = BlurRecording(rec, gs, base, pixelsPerUnit);
    cairo_surface_destroy(rec);
    return m;
}

// A run of one glyph (a chart's symbols, most often: kFewestStamps or more) drawn as Cairo draws each of them
// shown on its own, stamped from the glyph's image where the target takes stamps (GlyphStamps.cpp): answers
// how many of the glyphs from the first it drew, all of them, none (the caller shows them through Cairo), or
// the first few when a stamp did not match Cairo's own drawing (the caller shows the rest).
size_t StampGlyphRun(cairo_t* cr, const cairo_glyph_t* glyphs, size_t count);

// Painting on any cairo_t whose matrix maps base space to device (used by the Cairo backend, by the
// shadow recorder and by pattern cells).
namespace CairoPaint {
// The context's source, or null when the context is in an error state (a font FreeType refused, a matrix that
// cannot be inverted): Cairo answers the source of such a context with a new pattern that nothing releases.
cairo_pattern_t* Source(cairo_t* cr);
// Base-space points; quads become cubics. Stated: each point as a PDF page of the same drawing states
// it, to four decimals (the cubic's control points from the unstated ends).
void AppendPath(cairo_t* cr, const CGPath& path, bool stated = false);
// restores: the context's state is saved before and restored after; otherwise what the painting sets is left
// set (the matrix, antialiasing, fill rule, source and line style), for the caller to put back.
void Path(cairo_t* cr, const cairo_matrix_t& base, const CGPath& path, CGPathDrawingMode mode, const GState& gs,
          bool stated = false, bool restores = true);
void Shading(cairo_t* cr, const cairo_matrix_t& base, const CGShading& shading, const GState& gs);
void Image(cairo_t* cr, const cairo_matrix_t& base, CGRect rect, const CGImage& image, const GState& gs);
void Text(cairo_t* cr, const cairo_matrix_t& base, const TextRun& run, const GState& gs);
// Filled text as text (glyphs a PDF or PostScript document keeps searchable), at Text's place and size;
// other text modes as Text.
void PrintedText(cairo_t* cr, const cairo_matrix_t& base, const TextRun& run, const GState& gs);
void Glyphs(cairo_t* cr, const cairo_matrix_t& base, const GlyphRun& run, const GState& gs);
// Text as a PDF page of the same drawing shows it when rendered: each glyph (unhinted) on its own at its
// origin in whole ten-thousandths of a point, in the state's transform to four decimals. Outlined text
// is painted as Text paints it.
void PageText(cairo_t* cr, const cairo_matrix_t& base, const TextRun& run, const GState& gs);
// Glyphs as such a page shows them: each composited on its own, at its origin in whole ten-thousandths of
// a point.
void PageGlyphs(cairo_t* cr, const cairo_matrix_t& base, const GlyphRun& run, const GState& gs);
void PDFPage(cairo_t* cr, const cairo_matrix_t& base, CGRect rect, const CGPDFPage& page, const GState& gs);
}  // namespace CairoPaint

struct CGContext {
    int32_t refCount = 1;
    std::unique_ptr<ContextBackend> backend;
    std::vector<GState> states;        // back() is the current state; never empty
    std::vector<int> layerMarks;       // states.size() at each open transparency layer
    CGPath path;                       // base space
    CGPoint textPosition = {0, 0};     // user space
    bool closed = false;
    // Bitmap contexts: the pixels (owned when the context allocated them) and their layout.
    void* data = nullptr;
    bool ownsData = false;
    size_t width = 0, height = 0, bytesPerRow = 0;
    cairo_surface_t* surface = nullptr;   // the bitmap's image surface (a reference)
    void* port = nullptr;                 // the QuickDraw port of a context from QDBeginCGContext

    GState& gs() { return states.back(); }
};
