// TextBox.cpp - text boxes over Pango.
//
// Frame coordinates: the text is laid out in a frame as wide as the box (as high, when turned by about a
// quarter turn), whose centre is the box's centre; lines start at the frame's top and each is shifted by
// flushness × (frame width − line width). Rotation turns the frame about the box's centre.
#include "toolbox/fonts/TextBox.h"

#include "toolbox/fonts/TextPango.h"
#include "toolbox/quickdraw/PortSurface.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kFractOne = 1073741824.0;   // 1.0 in 2.30

ATSUStyleRec StyleFromPort(const PortTextState& port)
{
    ATSUStyleRec s;
    FMFont font = kInvalidFont;
    FMFontStyle intrinsic = 0;
    if (FMGetFontFromFontFamilyInstance(port.font, port.face, &font, &intrinsic) != noErr)
        FMGetFontFromFontFamilyInstance(kFontFamilySystem, port.face, &font, &intrinsic);
    s.font = font;
    s.size = IntToFixed(port.size > 0 ? port.size : 12);
    s.bold = port.face & 0x01;
    s.italic = port.face & 0x02;
    s.underline = port.face & 0x04;
    s.condensed = port.face & 0x20;
    s.extended = port.face & 0x40;
    s.red = port.red;
    s.green = port.green;
    s.blue = port.blue;
    return s;
}

struct PlacedLine {
    PangoLayoutLine* line;
    double x;          // frame coordinates of the line's origin
    double baseline;
    double width;
};

// A box's text that is one line of one plain style, shaped without a layout: the item Pango itemizes it
// into, its glyphs and the line's logical extents as the layout finds them (the run's, grown from the empty
// rectangle at the origin; the baseline at its ascent).
struct OneLine {
    const PangoItem* item = nullptr;
    PangoGlyphString* glyphs = nullptr;   // shaped into afresh each time
    PangoRectangle logical{0, 0, 0, 0};
};

// True when glyphs already hold text shaped with analysis and flags, as the text last shaped here: a box's
// text is usually measured and then drawn, one shaping for the two. Otherwise notes these as the last ones.
// Shaping depends on the characters, the font and the item's level, gravity, script and language (the
// plain styles shaped here carry no letter spacing); the last font is held, so that its address cannot
// come back as another font's.
bool SameShaping(const std::string& text, const PangoAnalysis& analysis, PangoShapeFlags flags)
{
    static std::string lastText;
    static PangoAnalysis last{};
    static PangoShapeFlags lastFlags = PANGO_SHAPE_NONE;
    if (last.font != nullptr && analysis.font == last.font && flags == lastFlags && analysis.level == last.level
        && analysis.gravity == last.gravity && analysis.flags == last.flags && analysis.script == last.script
        && analysis.language == last.language && text == lastText)
        return true;
    if (analysis.font != nullptr)
        g_object_ref(analysis.font);
    if (last.font != nullptr)
        g_object_unref(last.font);
    last = analysis;
    lastText = text;
    lastFlags = flags;
    return false;
}

// Short texts of printable ASCII, not underlined and with no letter spacing, left to right, that fit the
// frame's width (a wider one would wrap): most names and labels of a box. False for any other text, which
// the caller lays out.
bool ShapeOneLine(const Utf8Text& utf8, const ATSUStyleRec& s, bool fallback, double frameW, bool wraps,
                  OneLine* out)
{
    const std::string& text = utf8.bytes;
    if (text.empty() || text.size() > 255 || text.front() == ' ' || text.back() == ' ' || s.underline
        || s.condensed || s.extended)
        return false;
    for (char ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7E)
            return false;
    PangoContext* context = SharedPangoContext();
    const PangoDirection direction = pango_context_get_base_dir(context);
    if (direction != PANGO_DIRECTION_LTR && direction != PANGO_DIRECTION_WEAK_LTR)
        return false;
    const std::vector<StyledRun> runs{{utf8.offsets.size() - 1, &s}};
    const PangoItem* item = PlainLineItem(utf8, runs, fallback, direction);
    if (item == nullptr)
        return false;
    static PangoGlyphString* glyphs = pango_glyph_string_new();
    const PangoShapeFlags flags =
        pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
    if (!SameShaping(text, item->analysis, flags)) {
        const int length = static_cast<int>(text.size());
        pango_shape_with_flags(text.data(), length, text.data(), length, &item->analysis, glyphs, flags);
    }
    PangoRectangle run;
    pango_glyph_string_extents(glyphs, item->analysis.font, nullptr, &run);
    PangoRectangle line{0, 0, 0, 0};
    line.x = std::min(0, run.x);
    line.width = std::max(0, run.x + run.width) - line.x;
    line.y = std::min(0, run.y);
    line.height = std::max(0, run.y + run.height) - line.y;
    if (wraps && static_cast<double>(line.width) >= frameW * PANGO_SCALE)
        return false;
    out->item = item;
    out->glyphs = glyphs;
    out->logical = line;
    return true;
}

// Shows a one-line text's glyph run at (x, baseline) of the frame (frame to port: m) straight into the
// current port's pixels, at the device positions Cairo gives the glyphs when the run is drawn as below
// through a context (translated to the port's origin, then by m, the run's start moved to and read back
// from the path in Cairo's fixed point): the same pixels without the context. False when it cannot (a
// turned frame, a glyph Pango did not find, a port or font QDPortShowGlyphs leaves to Cairo): nothing is
// drawn, and the caller draws through Cairo.
bool ShowOneLineInPort(const OneLine& one, const ATSUStyleRec& s, const cairo_matrix_t& m, double x,
                       double baseline, const Rect* within)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    if (port == nullptr || !IsValidPort(port) || one.item == nullptr || one.glyphs == nullptr)
        return false;
    PangoFont* font = one.item->analysis.font;
    if (font == nullptr || !PANGO_IS_CAIRO_FONT(font))
        return false;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (scaled == nullptr)
        return false;
    const Point origin = QDPortOrigin(port);
    cairo_matrix_t ctm, inverse, step;
    cairo_matrix_init_identity(&ctm);
    cairo_matrix_init_identity(&inverse);
    cairo_matrix_init_translate(&step, -origin.h, -origin.v);
    cairo_matrix_multiply(&ctm, &step, &ctm);
    cairo_matrix_init_translate(&step, origin.h, origin.v);
    cairo_matrix_multiply(&inverse, &inverse, &step);
    if (!(m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == 0 && m.y0 == 0)) {
        step = m;
        if (cairo_matrix_invert(&step) != CAIRO_STATUS_SUCCESS)
            return false;
        cairo_matrix_multiply(&ctm, &m, &ctm);
        cairo_matrix_multiply(&inverse, &inverse, &step);
    }
    if (!(ctm.xx == 1 && ctm.yy == 1 && ctm.xy == 0 && ctm.yx == 0))
        return false;
    // The run's start: to device space, to Cairo's fixed point (1/256, halves to even), and back.
    double baseX = x, baseY = baseline;
    cairo_matrix_transform_point(&ctm, &baseX, &baseY);
    if (!std::isfinite(baseX) || !std::isfinite(baseY) || std::fabs(baseX) > 1e6 || std::fabs(baseY) > 1e6)
        return false;
    baseX = std::nearbyint(baseX * 256.0) / 256.0;
    baseY = std::nearbyint(baseY * 256.0) / 256.0;
    cairo_matrix_transform_point(&inverse, &baseX, &baseY);
    const double tx = 0.0 + ctm.x0 + 0.0, ty = 0.0 + ctm.y0 + 0.0;
    const PangoGlyphString* glyphs = one.glyphs;
    std::vector<cairo_glyph_t> run;
    run.reserve(static_cast<size_t>(glyphs->num_glyphs));
    int position = 0;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& g = glyphs->glyphs[i];
        if (g.glyph != PANGO_GLYPH_EMPTY) {
            if (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG)
                return false;   // Pango draws a box for it
            const double cx = baseX + static_cast<double>(position + g.geometry.x_offset) / PANGO_SCALE;
            const double cy = g.geometry.y_offset == 0 ? baseY
                                                       : baseY + static_cast<double>(g.geometry.y_offset) / PANGO_SCALE;
            run.push_back({g.glyph, cx + tx, cy + ty});
        }
        position += g.geometry.width;
    }
    return QDPortShowGlyphs(port, scaled, run.data(), static_cast<int>(run.size()), RGBColor{s.red, s.green, s.blue},
                            within);
}

}  // namespace

OSStatus TXNDrawUnicodeTextBox(const UniChar* text, UniCharCount length, Rect* box, ATSUStyle style,
                               const TXNTextBoxOptionsData* options)
{
    if (box == nullptr || (text == nullptr && length > 0))
        return paramErr;
    const TXNTextBoxOptionsData opt = options ? *options : TXNTextBoxOptionsData{};
    const OptionBits mask = opt.optionTags;
    // The port's text state; a context on its pixels only when the text is drawn through Cairo.
    PortTextState port;
    const bool havePort = GetPortTextState(&port, false);
    const ATSUStyleRec s = style ? *style : StyleFromPort(port);

    Utf8Text utf8 = ToUtf8(text, length);
    const double radians = (mask & kTXNRotateTextMask) ? FixedToDouble(opt.rotation) * M_PI / 180.0 : 0.0;
    const double boxW = box->right - box->left, boxH = box->bottom - box->top;
    const bool quarter = std::fabs(std::sin(radians)) > std::fabs(std::cos(radians));
    const double frameW = std::max(0.0, quarter ? boxH : boxW), frameH = std::max(0.0, quarter ? boxW : boxH);
    const bool wraps = !(mask & kTXNDontWrapTextMask) && frameW > 0;
    const bool fallback = (mask & kTXNUseFontFallBackMask) != 0;
    const double flush = (mask & kTXNSetFlushnessMask) ? std::clamp(opt.flushness / kFractOne, 0.0, 1.0) : 0.0;

    std::vector<PlacedLine> lines;
    double minX = 0, maxX = 0, textH = 0;
    PangoLayout* pl = nullptr;
    OneLine one;
    if (ShapeOneLine(utf8, s, fallback, frameW, wraps, &one)) {
        const double width = static_cast<double>(one.logical.width) / PANGO_SCALE;
        const double x = frameW > 0 ? (frameW - width) * flush : 0.0;
        lines.push_back({nullptr, x, static_cast<double>(-one.logical.y) / PANGO_SCALE, width});
        minX = x;
        maxX = x + width;
        textH = static_cast<double>(one.logical.height) / PANGO_SCALE;
    } else {
        pl = NewStyledLayout(utf8, {{length, &s}}, fallback);
        if (wraps) {
            pango_layout_set_width(pl, static_cast<int>(frameW * PANGO_SCALE));
            pango_layout_set_wrap(pl, PANGO_WRAP_WORD_CHAR);
            if ((mask & kTXNSetJustificationMask) && opt.justification > 0)
                pango_layout_set_justify(pl, TRUE);
        }
        pango_layout_set_alignment(pl, PANGO_ALIGN_LEFT);
        PangoLayoutIter* it = pango_layout_get_iter(pl);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
            PangoRectangle logical;
            pango_layout_line_get_extents(line, nullptr, &logical);
            double width = static_cast<double>(logical.width) / PANGO_SCALE;
            double x = frameW > 0 ? (frameW - width) * flush : 0.0;
            double baseline = static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
            minX = lines.empty() ? x : std::min(minX, x);
            maxX = lines.empty() ? x + width : std::max(maxX, x + width);
            lines.push_back({line, x, baseline, width});
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        PangoRectangle whole;
        pango_layout_get_extents(pl, nullptr, &whole);
        textH = static_cast<double>(whole.height) / PANGO_SCALE;
    }

    // Frame to port: about the box's centre.
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, box->left + boxW / 2, box->top + boxH / 2);
    cairo_matrix_rotate(&m, -radians);
    cairo_matrix_translate(&m, -frameW / 2, -frameH / 2);

    const bool clipped = boxW > 0 && boxH > 0;
    bool shown = (mask & kTXNDontDrawTextMask) || !havePort;
    if (!shown && lines.size() == 1 && lines[0].line == nullptr)
        shown = ShowOneLineInPort(one, s, m, lines[0].x, lines[0].baseline, clipped ? box : nullptr);
    if (!shown) {
        ReleasePortTextState(&port);
        GetPortTextState(&port, true);
    }
    if (!shown && port.cr != nullptr) {
        cairo_t* cr = port.cr;
        cairo_save(cr);
        if (clipped) {
            cairo_rectangle(cr, box->left, box->top, boxW, boxH);
            cairo_clip(cr);
        }
        cairo_transform(cr, &m);
        for (const PlacedLine& l : lines) {
            cairo_move_to(cr, l.x, l.baseline);
            if (l.line != nullptr) {
                pango_cairo_show_layout_line(cr, l.line);
                continue;
            }
            // In the style's colour, as the layout's renderer sets it from the run's foreground.
            cairo_set_source_rgb(cr, s.red / 65535.0, s.green / 65535.0, s.blue / 65535.0);
            PangoGlyphItem run{};
            run.item = const_cast<PangoItem*>(one.item);
            run.glyphs = one.glyphs;
            pango_cairo_show_glyph_item(cr, utf8.bytes.c_str(), &run);
        }
        cairo_restore(cr);
    }
    ReleasePortTextState(&port);

    // The text's bounds in port coordinates, rounded outwards.
    double xs[4] = {minX, maxX, minX, maxX}, ys[4] = {0, 0, textH, textH};
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (int i = 0; i < 4; ++i) {
        cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
        left = std::min(left, xs[i]);
        right = std::max(right, xs[i]);
        top = std::min(top, ys[i]);
        bottom = std::max(bottom, ys[i]);
    }
    auto clamp16 = [](double v) { return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0)); };
    constexpr double kSlop = 1e-6;   // lines of whole-point widths stay whole after the transform
    box->left = clamp16(std::floor(left + kSlop));
    box->top = clamp16(std::floor(top + kSlop));
    box->right = clamp16(std::ceil(right - kSlop));
    box->bottom = clamp16(std::ceil(bottom - kSlop));
    if (pl != nullptr)
        g_object_unref(pl);
    return noErr;
}

OSStatus TXNDrawCFStringTextBox(CFStringRef text, Rect* box, ATSUStyle style, const TXNTextBoxOptionsData* options)
{
    if (box == nullptr)
        return paramErr;
    if (text == nullptr) {
        box->right = box->left;
        box->bottom = box->top;
        return paramErr;
    }
    CFIndex length = CFStringGetLength(text);
    std::vector<UniChar> chars(static_cast<size_t>(length));
    if (length > 0)
        CFStringGetCharacters(text, CFRangeMake(0, length), chars.data());
    return TXNDrawUnicodeTextBox(chars.data(), static_cast<UniCharCount>(length), box, style, options);
}
