// Text.cpp - QuickDraw text through Pango: font, face, size and mode of the port; drawing at the pen
// with the pen advancing by the text's width; measuring; the text and measuring bottlenecks.
//
// Text bytes are Mac Roman, converted to UTF-8 for Pango. Sizes are pixels (72 dpi). The font family
// comes from the font registry; number 0 and 1 and any number it does not know use the default family. Glyphs are rendered by Pango/Cairo into an 8-bit coverage mask and then
// applied to the port: on a 32-bit port in srcOr or srcCopy the coverage blends the fore colour
// (antialiased); everywhere else a pixel is ink when its coverage is at least one half, painted through
// the transfer mode (so one-bit worlds hold crisp glyph ink).
#include "toolbox/quickdraw/QuickDraw.h"

#include "toolbox/quickdraw/PortSurface.h"
#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include "toolbox/fonts/Fonts.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/intl/UTF8.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// `offsets`, when given, receives the UTF-8 offset of each byte's character.
std::string MacRomanToUTF8(const uint8_t* text, int32_t count, std::vector<int32_t>* offsets = nullptr)
{
    std::string out;
    out.reserve(static_cast<size_t>(count) + 8);
    for (int32_t i = 0; i < count; ++i) {
        if (offsets)
            offsets->push_back(static_cast<int32_t>(out.size()));
        toolbox_intl::AppendUTF8(toolbox_intl::MacRomanToUnicode(text[i]), out);
    }
    return out;
}

PangoContext* Context()
{
    static PangoContext* context = NewApplicationContext(true);
    return context;
}

// The installed family that draws a font number: the registry's, or the default family for 0, 1 and
// numbers the registry does not know.
std::string FamilyFor(int16_t font)
{
    if (font == systemFont || font == applFont)
        return kQDDefaultFontFamily;
    std::string family = FontFamilyDrawingName(font);
    return family.empty() ? std::string(kQDDefaultFontFamily) : family;
}

int32_t SizeOf(const GrafPort* port, double scale = 1.0)
{
    int32_t size = port->txSize > 0 ? port->txSize : 12;
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(size * scale)));
}

// The shared layout, set to the port's font and the text.
PangoLayout* LayoutFor(const GrafPort* port, const uint8_t* text, int32_t count, double scale = 1.0)
{
    static PangoLayout* layout = pango_layout_new(Context());
    PangoFontDescription* desc = pango_font_description_new();
    std::string family = FamilyFor(port->txFont);
    pango_font_description_set_family(desc, family.c_str());
    pango_font_description_set_absolute_size(desc, SizeOf(port, scale) * PANGO_SCALE);
    pango_font_description_set_weight(desc, (port->txFace & bold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, (port->txFace & italic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_stretch(desc, (port->txFace & condense) ? PANGO_STRETCH_CONDENSED
                                             : (port->txFace & extend) ? PANGO_STRETCH_EXPANDED
                                                                       : PANGO_STRETCH_NORMAL);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    PangoAttrList* attrs = pango_attr_list_new();
    if (port->txFace & underline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    std::string utf8 = MacRomanToUTF8(text, count);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

// The scaling a caller asks of the text bottlenecks: the font size follows the vertical factor, and
// glyphs are stretched horizontally by the horizontal factor over the vertical one.
struct TextScale {
    double v = 1.0;
    double stretch = 1.0;
};

TextScale ScaleOf(Point numer, Point denom)
{
    TextScale s;
    if (numer.v > 0 && denom.v > 0)
        s.v = static_cast<double>(numer.v) / denom.v;
    if (numer.h > 0 && denom.h > 0)
        s.stretch = (static_cast<double>(numer.h) / denom.h) / s.v;
    return s;
}

int32_t LayoutWidth(PangoLayout* layout, double stretch = 1.0)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<int32_t>(std::lround(static_cast<double>(logical.width) * stretch / PANGO_SCALE));
}

// Draws the layout, stretched horizontally by `stretch`, with its baseline's left end at local (h, v).
void RenderLayout(GrafPort* port, PangoLayout* layout, int32_t h, int32_t v, double stretch)
{
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    auto sx = [stretch](int32_t x) { return static_cast<int32_t>(std::floor(x * stretch)); };
    ink.width = sx(ink.x + ink.width) + 1 - sx(ink.x);
    ink.x = sx(ink.x);
    logical.width = LayoutWidth(layout, stretch);
    logical.x = sx(logical.x);
    int32_t baseline = pango_layout_get_baseline(layout) / PANGO_SCALE;
    int32_t x0 = std::min(ink.x, logical.x), y0 = std::min(ink.y, logical.y);
    int32_t x1 = std::max(ink.x + ink.width, logical.x + logical.width);
    int32_t y1 = std::max(ink.y + ink.height, logical.y + logical.height);
    int32_t w = x1 - x0, ht = y1 - y0;
    if (w <= 0 || ht <= 0)
        return;
    int32_t left = h + x0, top = v - baseline + y0;   // local position of the mask's top-left pixel
    if (port->txMode == srcCopy) {
        Rect box = {static_cast<int16_t>(v - baseline + logical.y), static_cast<int16_t>(h + logical.x),
                    static_cast<int16_t>(v - baseline + logical.y + logical.height),
                    static_cast<int16_t>(h + logical.x + logical.width)};
        SpanList spans;
        RectSpans(box, kAllRows, &spans);
        PaintSpec bg = PenSpec(port);
        GetQDGlobalsWhite(&bg.pat);
        bg.mode = patCopy;
        PaintSpans(port, spans, bg);
    }
    if (port->vector) {
        VectorShowLayout(port, layout, h, v, baseline, stretch);
        return;
    }
    RasterRef ras;
    bool blend = RasterOfPort(port, &ras) && ras.depth == 32 && port->surface
        && (port->txMode == srcOr || port->txMode == srcCopy);
    if (blend) {
        cairo_t* cr = cairo_create(port->surface);
        QDPortClipCairo(port, cr);
        Point origin = QDPortOrigin(port);
        cairo_set_source_rgb(cr, port->fore.red / 65535.0, port->fore.green / 65535.0, port->fore.blue / 65535.0);
        cairo_translate(cr, h - origin.h, v - origin.v - baseline);
        cairo_scale(cr, stretch, 1.0);
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, layout);
        cairo_destroy(cr);
        const pixman_box32_t touched = {left, top, left + w, top + ht};
        PortPixelsChanged(port, &touched);
        return;
    }
    // Only the part of the text inside the clip is rendered: huge sizes cost no more than the port.
    bool isRect = false;
    const pixman_box32_t* clip = pixman_region32_extents(const_cast<pixman_region32_t*>(EffectiveClip(port, &isRect)));
    int32_t cl = std::max(left, clip->x1), ct = std::max(top, clip->y1);
    int32_t cr_ = std::min(left + w, clip->x2), cb = std::min(top + ht, clip->y2);
    if (cl >= cr_ || ct >= cb)
        return;
    x0 += cl - left;
    y0 += ct - top;
    left = cl;
    top = ct;
    w = cr_ - cl;
    ht = cb - ct;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, ht);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mask);
        return;
    }
    cairo_t* cr = cairo_create(mask);
    cairo_translate(cr, -x0, -y0);
    cairo_scale(cr, stretch, 1.0);
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    const uint8_t* data = cairo_image_surface_get_data(mask);
    int32_t stride = cairo_image_surface_get_stride(mask);
    SpanList spans;
    for (int32_t y = 0; y < ht; ++y) {
        const uint8_t* row = data + static_cast<size_t>(y) * stride;
        int32_t x = 0;
        while (x < w) {
            while (x < w && row[x] < 128)
                ++x;
            int32_t start = x;
            while (x < w && row[x] >= 128)
                ++x;
            if (x > start)
                spans.push_back({top + y, left + start, left + x});
        }
    }
    cairo_surface_destroy(mask);
    PaintSpec spec = PenSpec(port);
    GetQDGlobalsBlack(&spec.pat);
    // Source modes act on the glyph ink as their pattern forms with a black pattern; srcCopy has already
    // painted the background, so its ink is or-ed.
    int16_t mode = port->txMode;
    if (mode == srcCopy)
        spec.mode = patOr;
    else if (mode >= 0 && mode <= 15)
        spec.mode = static_cast<int16_t>((mode & 7) | 8);
    else
        spec.mode = mode;
    GetHiliteColor(&spec.hilite);
    PaintSpans(port, spans, spec);
}

}  // namespace

void TextFont(int16_t font) { CurrentPort()->txFont = font; }
void TextFace(Style face) { CurrentPort()->txFace = face; }
void TextMode(int16_t mode) { CurrentPort()->txMode = mode; }
void TextSize(int16_t size) { CurrentPort()->txSize = size; }
void SetFractEnable(Boolean) {}   // widths are whole pixels either way

int32_t MeasureTextWidth(GrafPort* port, const uint8_t* text, int32_t count)
{
    if (count <= 0)
        return 0;
    return LayoutWidth(LayoutFor(port, text, count));
}

void StdText(int16_t byteCount, const void* textAddr, Point numer, Point denom)
{
    GrafPort* port = CurrentPort();
    if (byteCount <= 0 || !textAddr)
        return;
    const uint8_t* text = static_cast<const uint8_t*>(textAddr);
    if (RecordingPicture(port))
        PictRecordText(port, text, byteCount);
    TextScale scale = ScaleOf(numer, denom);
    PangoLayout* layout = LayoutFor(port, text, byteCount, scale.v);
    int32_t width = LayoutWidth(layout, scale.stretch);
    if (port->pnVis >= 0)
        RenderLayout(port, layout, port->pnLoc.h, port->pnLoc.v, scale.stretch);
    port->pnLoc.h = static_cast<int16_t>(port->pnLoc.h + width);
}

int16_t StdTxMeas(int16_t byteCount, const void* textAddr, Point* numer, Point* denom, FontInfo* info)
{
    // The width comes back already scaled by numer / denom, which are then set to 1:1: nothing is
    // left for the caller to apply.
    GrafPort* port = CurrentPort();
    TextScale scale = (numer && denom) ? ScaleOf(*numer, *denom) : TextScale{};
    if (info)
        GetFontInfo(info);
    if (numer && denom)
        *numer = *denom = {1, 1};
    if (byteCount <= 0 || !textAddr)
        return 0;
    PangoLayout* layout = LayoutFor(port, static_cast<const uint8_t*>(textAddr), byteCount, scale.v);
    return static_cast<int16_t>(std::min<int32_t>(INT16_MAX, LayoutWidth(layout, scale.stretch)));
}

void DrawText(const void* textBuf, int16_t firstByte, int16_t byteCount)
{
    GrafPort* port = CurrentPort();
    if (byteCount <= 0 || !textBuf)
        return;
    const uint8_t* text = static_cast<const uint8_t*>(textBuf) + firstByte;
    Point one = {1, 1};
    if (port->procs && port->procs->textProc)
        port->procs->textProc(byteCount, text, one, one);
    else
        StdText(byteCount, text, one, one);
}

void DrawString(ConstStr255Param s)
{
    if (s)
        DrawText(s + 1, 0, s[0]);
}

void DrawChar(int16_t ch)
{
    uint8_t c = static_cast<uint8_t>(ch);
    DrawText(&c, 0, 1);
}

int16_t TextWidth(const void* textBuf, int16_t firstByte, int16_t byteCount)
{
    GrafPort* port = CurrentPort();
    if (byteCount <= 0 || !textBuf)
        return 0;
    const uint8_t* text = static_cast<const uint8_t*>(textBuf) + firstByte;
    Point numer = {1, 1}, denom = {1, 1};
    if (port->procs && port->procs->txMeasProc)
        return port->procs->txMeasProc(byteCount, text, &numer, &denom, nullptr);
    return StdTxMeas(byteCount, text, &numer, &denom, nullptr);
}

int16_t StringWidth(ConstStr255Param s)
{
    return s ? TextWidth(s + 1, 0, s[0]) : 0;
}

void MeasureText(int16_t count, const void* textAddr, void* charLocs)
{
    if (count <= 0 || !textAddr || !charLocs)
        return;
    GrafPort* port = CurrentPort();
    const uint8_t* text = static_cast<const uint8_t*>(textAddr);
    PangoLayout* layout = LayoutFor(port, text, count);
    std::vector<int32_t> offsets;
    MacRomanToUTF8(text, count, &offsets);
    auto* locs = static_cast<int16_t*>(charLocs);
    for (int16_t i = 0; i < count; ++i) {
        PangoRectangle pos;
        pango_layout_index_to_pos(layout, offsets[static_cast<size_t>(i)], &pos);
        locs[i] = static_cast<int16_t>(std::lround(static_cast<double>(pos.x) / PANGO_SCALE));
    }
    locs[count] = static_cast<int16_t>(LayoutWidth(layout));
}

int16_t CharWidth(int16_t ch)
{
    uint8_t c = static_cast<uint8_t>(ch);
    return TextWidth(&c, 0, 1);
}

// The port's context and fonts never change once loaded: each family, size and face is measured once.
void GetFontInfo(FontInfo* info)
{
    GrafPort* port = CurrentPort();
    static std::map<std::tuple<std::string, int32_t, int16_t>, FontInfo> known;
    const auto key = std::make_tuple(FamilyFor(port->txFont), SizeOf(port),
                                     int16_t(port->txFace & (bold | italic | condense | extend)));
    if (auto it = known.find(key); it != known.end()) {
        *info = it->second;
        return;
    }
    PangoLayout* layout = LayoutFor(port, reinterpret_cast<const uint8_t*>("W"), 1);
    const PangoFontDescription* desc = pango_layout_get_font_description(layout);
    LineMetrics metrics;
    ContextLineMetrics(Context(), desc, &metrics);
    int32_t ascent = (metrics.ascent + PANGO_SCALE - 1) / PANGO_SCALE;
    int32_t descent = (metrics.descent + PANGO_SCALE - 1) / PANGO_SCALE;
    int32_t height = metrics.height / PANGO_SCALE;
    info->ascent = static_cast<int16_t>(ascent);
    info->descent = static_cast<int16_t>(descent);
    info->leading = static_cast<int16_t>(std::max(0, height - ascent - descent));
    info->widMax = static_cast<int16_t>(LayoutWidth(layout));
    known.emplace(key, *info);
}
