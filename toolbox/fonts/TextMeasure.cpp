// TextMeasure.cpp - character tables of styled byte text over Pango (see the header for the rules).
//
// A style holds its Pango description, the fonts its characters were shaped in (the family's face first, then
// the fallbacks Pango chose), and one record per character seen: its advance in 1/256 point, the font it is
// drawn in, its glyphs and their offsets (Pango units) and its UTF-8. Single bytes have a 256-entry table;
// double-byte characters a hash map by their two bytes.
#include "toolbox/fonts/TextMeasure.h"

#include "toolbox/fonts/TextPango.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/intl/UTF8.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kMostGlyphs = 3;   // glyphs kept for one character; a Mac character shapes to one or two

struct GlyphRec {
    PangoGlyph glyph;
    int32_t width, xOffset, yOffset;   // Pango units
};

struct CharRec {
    int32_t width = -1;        // 1/256 point; -1 not measured yet
    uint16_t font = 0;         // index into TextStyleRec::fonts
    uint8_t glyphCount = 0;    // 0: draws nothing
    uint8_t utf8Length = 0;
    char utf8[4] = {};
    GlyphRec glyphs[kMostGlyphs] = {};
};

struct FontSlot {
    PangoFont* font;           // referenced for the process's life
    std::string family;        // what a 2D context selects it by
};

}  // namespace

struct TextStyleRec {
    TextPieceStyle style;
    PangoFontDescription* desc = nullptr;
    int weight = PANGO_WEIGHT_NORMAL, slant = PANGO_STYLE_NORMAL, stretch = PANGO_STRETCH_NORMAL;
    int32_t spacing = 0;       // 1/256 point after each character (condense -256, extend +256)
    bool twoByte = false;
    FontInfo metrics{};
    double underlinePosition = 1, underlineThickness = 1;
    std::vector<FontSlot> fonts;
    CharRec singles[256];
    std::unordered_map<uint16_t, CharRec> doubles;
};

namespace {

constexpr uint8_t kWidthFaceBits = 0x01 | 0x02 | 0x20 | 0x40;   // bold, italic, condense, extend

uint64_t StyleKey(const TextPieceStyle& s)
{
    return uint64_t(uint16_t(s.family)) << 32 | uint64_t(uint16_t(s.size)) << 8 | (s.face & kWidthFaceBits);
}

uint16_t FontSlotOf(TextStyleRec& s, PangoFont* font)
{
    for (size_t i = 0; i < s.fonts.size(); ++i)
        if (s.fonts[i].font == font)
            return uint16_t(i);
    FontSlot slot{PANGO_FONT(g_object_ref(font)), {}};
    PangoFontDescription* d = pango_font_describe(font);
    if (const char* family = pango_font_description_get_family(d))
        slot.family = family;
    pango_font_description_free(d);
    s.fonts.push_back(std::move(slot));
    return uint16_t(s.fonts.size() - 1);
}

void ReadMetrics(TextStyleRec& s)
{
    PangoFont* font = pango_context_load_font(SharedPangoContext(), s.desc);
    if (!font)
        return;
    FontSlotOf(s, font);   // the family's own face is slot 0
    PangoFontMetrics* m = pango_font_get_metrics(font, nullptr);
    const int ascent = (pango_font_metrics_get_ascent(m) + PANGO_SCALE - 1) / PANGO_SCALE;
    const int descent = (pango_font_metrics_get_descent(m) + PANGO_SCALE - 1) / PANGO_SCALE;
    const int height = pango_font_metrics_get_height(m) / PANGO_SCALE;
    s.metrics.ascent = int16_t(ascent);
    s.metrics.descent = int16_t(descent);
    s.metrics.leading = int16_t(std::max(0, height - ascent - descent));
    s.underlinePosition = -double(pango_font_metrics_get_underline_position(m)) / PANGO_SCALE;
    s.underlineThickness = std::max(double(pango_font_metrics_get_underline_thickness(m)) / PANGO_SCALE, 0.5);
    pango_font_metrics_unref(m);
    g_object_unref(font);
}

// The style's record of the character whose Unicode value is code, shaped now: its glyphs in the font Pango
// gives it (the style's face, or a fallback), its advance, its UTF-8.
void ShapeChar(TextStyleRec& s, char32_t code, bool drawn, CharRec* rec)
{
    std::string utf8;
    toolbox_intl::AppendUTF8(code, utf8);
    rec->utf8Length = uint8_t(std::min<size_t>(utf8.size(), sizeof rec->utf8));
    std::copy_n(utf8.data(), rec->utf8Length, rec->utf8);
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_font_desc_new(s.desc));
    GList* items = pango_itemize(SharedPangoContext(), utf8.data(), 0, int(utf8.size()), attrs, nullptr);
    pango_attr_list_unref(attrs);
    int32_t width = 0;
    PangoGlyphString* glyphs = pango_glyph_string_new();
    bool first = true;
    for (GList* l = items; l; l = l->next) {
        auto* item = static_cast<PangoItem*>(l->data);
        pango_shape_with_flags(utf8.data() + item->offset, item->length, utf8.data(), int(utf8.size()),
                               &item->analysis, glyphs, PANGO_SHAPE_NONE);
        for (int g = 0; g < glyphs->num_glyphs; ++g) {
            const PangoGlyphInfo& info = glyphs->glyphs[g];
            width += info.geometry.width;
            // Glyphs of the first item's font are drawn; a character split across fonts is drawn in the first.
            if (!first || !drawn || rec->glyphCount >= kMostGlyphs || info.glyph == PANGO_GLYPH_EMPTY)
                continue;
            rec->glyphs[rec->glyphCount++] = {info.glyph, info.geometry.width, info.geometry.x_offset,
                                              info.geometry.y_offset};
        }
        if (first && item->analysis.font)
            rec->font = FontSlotOf(s, item->analysis.font);
        first = false;
    }
    pango_glyph_string_free(glyphs);
    g_list_free_full(items, [](gpointer p) { pango_item_free(static_cast<PangoItem*>(p)); });
    rec->width = std::max(0, width) / (PANGO_SCALE / 256) + s.spacing;
}

// Unicode of a single byte in the style's script; 0 for bytes that neither measure nor draw.
char32_t SingleByteChar(const TextStyleRec& s, uint8_t byte)
{
    if (byte < 0x20 || byte == 0x7F)
        return 0;
    if (!s.twoByte)
        return toolbox_intl::MacRomanToUnicode(byte);
    std::u16string out;
    if (!toolbox_intl::DecodeText(kTextEncodingMacJapanese, &byte, 1, out) || out.size() != 1)
        return 0xFFFD;
    return out[0];
}

const CharRec& SingleRec(TextStyleRec& s, uint8_t byte)
{
    CharRec& rec = s.singles[byte];
    if (rec.width >= 0)
        return rec;
    if (byte == 9) {   // a tab measures as a space and draws nothing
        ShapeChar(s, U' ', false, &rec);
        rec.glyphCount = 0;
        rec.utf8Length = 0;
    } else if (const char32_t code = SingleByteChar(s, byte)) {
        ShapeChar(s, code, true, &rec);
    } else {
        rec.width = 0;
    }
    return rec;
}

const CharRec& DoubleRec(TextStyleRec& s, uint8_t lead, uint8_t trail)
{
    CharRec& rec = s.doubles[uint16_t(lead << 8 | trail)];
    if (rec.width >= 0)
        return rec;
    const uint8_t bytes[2] = {lead, trail};
    std::u16string out;
    char32_t code = 0xFFFD;
    if (toolbox_intl::DecodeText(kTextEncodingMacJapanese, bytes, 2, out) && !out.empty()) {
        code = out[0];
        if (toolbox_intl::IsLeadSurrogate(code) && out.size() > 1)
            code = toolbox_intl::CombineSurrogates(code, out[1]);
    }
    ShapeChar(s, code, true, &rec);
    return rec;
}

bool IsLead(const TextStyleRec& s, uint8_t byte)
{
    return s.twoByte && ((byte >= 129 && byte <= 159) || (byte >= 224 && byte <= 252));
}

// The record of the character at bytes[0..available), and its byte count.
const CharRec& CharAt(TextStyleRec& s, const uint8_t* bytes, int32_t available, int32_t* length)
{
    if (available >= 2 && IsLead(s, bytes[0])) {
        *length = 2;
        return DoubleRec(s, bytes[0], bytes[1]);
    }
    *length = 1;
    return SingleRec(s, bytes[0]);
}

}  // namespace

TextStyleRef TextStyleFor(const TextPieceStyle& wanted)
{
    // The last style asked for first: a line asks for one run's style many times in a row.
    static std::unordered_map<uint64_t, std::unique_ptr<TextStyleRec>> kept;
    static uint64_t lastKey = ~uint64_t(0);
    static TextStyleRec* last = nullptr;
    TextPieceStyle style = wanted;
    style.size = std::max<int16_t>(style.size, 1);
    const uint64_t key = StyleKey(style);
    if (key == lastKey && last)
        return last;
    auto& slot = kept[key];
    if (!slot) {
        auto s = std::make_unique<TextStyleRec>();
        s->style = style;
        s->style.face &= kWidthFaceBits;
        ATSUStyleRec a;
        FMFont font = kInvalidFont;
        if (FMGetFontFromFontFamilyInstance(style.family, FMFontStyle(style.face & kWidthFaceBits), &font, nullptr)
            != noErr)
            FMGetFontFromFontFamilyInstance(kFontFamilySystem, FMFontStyle(style.face & kWidthFaceBits), &font, nullptr);
        a.font = font;
        a.size = IntToFixed(style.size);
        a.bold = style.face & 0x01;
        a.italic = style.face & 0x02;
        a.condensed = style.face & 0x20;
        a.extended = style.face & 0x40;
        s->desc = NewStyleDescription(a);
        s->weight = pango_font_description_get_weight(s->desc);
        s->slant = pango_font_description_get_style(s->desc);
        s->stretch = pango_font_description_get_stretch(s->desc);
        s->spacing = SynthesizedSpacing(a, s->desc) * 256;
        s->twoByte = font != kInvalidFont && FontCoversJapanese(font);
        ReadMetrics(*s);
        int32_t widest = 0;
        for (uint8_t c : {uint8_t('W'), uint8_t('M')})
            widest = std::max(widest, SingleRec(*s, c).width);
        s->metrics.widMax = int16_t((widest + 255) / 256);
        slot = std::move(s);
    }
    lastKey = key;
    last = slot.get();
    return last;
}

void TextStyleMetrics(TextStyleRef style, FontInfo* info)
{
    *info = style->metrics;
}

bool TextStyleIsTwoByte(TextStyleRef style)
{
    return style->twoByte;
}

void TextStyleUnderline(TextStyleRef style, double* position, double* thickness)
{
    *position = style->underlinePosition;
    *thickness = style->underlineThickness;
}

int32_t TextCharBytes(TextStyleRef style, uint8_t byte)
{
    return IsLead(*style, byte) ? 2 : 1;
}

int32_t TextCharWidth(TextStyleRef style, const uint8_t* bytes, int32_t available, int32_t* length)
{
    int32_t n = 1;
    const int32_t width = available > 0 ? CharAt(*style, bytes, available, &n).width : 0;
    if (length)
        *length = available > 0 ? n : 0;
    return width;
}

void MeasureTextPiece(TextStyleRef style, const uint8_t* bytes, int32_t count, int32_t* widths)
{
    for (int32_t i = 0; i < count;) {
        int32_t n = 1;
        widths[i] = CharAt(*style, bytes + i, count - i, &n).width;
        if (n == 2)
            widths[i + 1] = 0;
        i += n;
    }
}

void DrawTextPiece(CGContextRef c, TextStyleRef style, const uint8_t* bytes, int32_t count, const double* lefts,
                   double x, double y)
{
    TextStyleRec& s = *style;
    // Glyphs go out in groups of one font, each glyph at its character's own left edge (a character of several
    // glyphs spaces them by their advances), so that drawing and the caller's positions agree exactly. Each
    // group carries the characters its glyphs stand for, so that a PDF page's text reads as it was typed.
    std::vector<CGGlyph> glyphs;
    std::vector<CGPoint> positions;
    std::string text;
    std::vector<int> clusters;
    // Sized once for the piece: most of its bytes are a character of one glyph.
    const size_t expected = size_t(std::max(count, 0));
    glyphs.reserve(expected);
    positions.reserve(expected);
    clusters.reserve(expected);
    text.reserve(2 * expected);
    int groupFont = -1;
    auto flush = [&] {
        if (groupFont >= 0 && !glyphs.empty()) {
            const FontSlot& slot = s.fonts[size_t(groupFont)];
            CGContextSelectFont(c, slot.family.empty() ? "sans" : slot.family.c_str(), s.style.size,
                                kCGEncodingFontSpecific);
            CGContextSetFontFace(c, s.weight, s.slant, s.stretch);
            CGContextShowGlyphsWithText(c, glyphs.data(), positions.data(), glyphs.size(), text.data(), text.size(),
                                        clusters.data());
        }
        glyphs.clear();
        positions.clear();
        text.clear();
        clusters.clear();
        groupFont = -1;
    };
    for (int32_t i = 0; i < count;) {
        int32_t n = 1;
        const CharRec& rec = CharAt(s, bytes + i, count - i, &n);
        if (rec.glyphCount > 0) {
            if (rec.font != groupFont)
                flush();
            groupFont = rec.font;
            const int cluster = static_cast<int>(text.size());
            double advance = 0;
            for (int g = 0; g < rec.glyphCount; ++g) {
                const GlyphRec& glyph = rec.glyphs[g];
                if (glyph.glyph > 0xFFFF || (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG))
                    continue;   // no glyph of its own in any font: nothing to show
                glyphs.push_back(CGGlyph(glyph.glyph));
                positions.push_back(CGPointMake(x + lefts[i] + (advance + glyph.xOffset) / PANGO_SCALE,
                                                y - double(glyph.yOffset) / PANGO_SCALE));
                clusters.push_back(cluster);
                advance += glyph.width;
            }
            if (!clusters.empty() && clusters.back() == cluster)
                text.append(rec.utf8, rec.utf8Length);
        }
        i += n;
    }
    flush();
}
