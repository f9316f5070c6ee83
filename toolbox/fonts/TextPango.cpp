// TextPango.cpp - Pango layouts of styled UTF-16 runs.
#include "toolbox/fonts/TextPango.h"

#include "toolbox/fonts/FontsPrivate.h"
#include "toolbox/intl/UTF8.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>

uint32_t Utf8Text::UnitAt(int byteOffset) const
{
    auto it = std::lower_bound(offsets.begin(), offsets.end(), byteOffset);
    return static_cast<uint32_t>(it - offsets.begin());
}

Utf8Text ToUtf8(const UniChar* text, size_t count)
{
    using namespace toolbox_intl;
    Utf8Text out;
    out.offsets.reserve(count + 1);
    for (size_t i = 0; i < count; ++i) {
        out.offsets.push_back(static_cast<int>(out.bytes.size()));
        char32_t c = text[i];
        if (IsLeadSurrogate(c) && i + 1 < count && IsTrailSurrogate(text[i + 1])) {
            // Both units of a pair map to the character's first byte.
            AppendUTF8(CombineSurrogates(c, text[i + 1]), out.bytes);
            out.offsets.push_back(out.offsets.back());
            ++i;
            continue;
        }
        // An unpaired surrogate becomes U+FFFD. A line feed, carriage return or tab is drawn by Pango as a
        // break or a gap; other controls as is.
        AppendUTF8(c, out.bytes);
    }
    out.offsets.push_back(static_cast<int>(out.bytes.size()));
    return out;
}

PangoContext* SharedPangoContext()
{
    static PangoContext* context = [] {
        UseApplicationFonts();
        PangoFontMap* map = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
        PangoContext* ctx = pango_font_map_create_context(map);
        g_object_unref(map);   // the context keeps the map
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(ctx, 72.0);
        return ctx;
    }();
    return context;
}

PangoFontDescription* NewStyleDescription(const ATSUStyleRec& style)
{
    const FaceRec* face = FindFace(style.font);
    if (face == nullptr) {
        FMFont plain = kInvalidFont;
        if (FMGetFontFromFontFamilyInstance(kFontFamilySystem, 0, &plain, nullptr) == noErr)
            face = FindFace(plain);
    }
    double points = std::max(FixedToDouble(style.size), 0.0);
    PangoFontDescription* desc = face ? NewFaceDescription(*face, points) : pango_font_description_new();
    if (face == nullptr) {
        pango_font_description_set_family(desc, "DejaVu Sans");
        pango_font_description_set_size(desc, static_cast<int>(points * PANGO_SCALE + 0.5));
    }
    // The QuickDraw bits add to what the face has; a missing bold or italic face is synthesized.
    if (style.bold && pango_font_description_get_weight(desc) < PANGO_WEIGHT_BOLD)
        pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
    if (style.italic && pango_font_description_get_style(desc) == PANGO_STYLE_NORMAL)
        pango_font_description_set_style(desc, PANGO_STYLE_ITALIC);
    return desc;
}

int SynthesizedSpacing(const ATSUStyleRec& style, const PangoFontDescription* desc)
{
    // Condensed and extended without a face of that width: one point less or more between characters, as
    // QuickDraw spaces them.
    int spacing = 0;
    if (style.condensed && pango_font_description_get_stretch(desc) >= PANGO_STRETCH_NORMAL)
        --spacing;
    if (style.extended && pango_font_description_get_stretch(desc) <= PANGO_STRETCH_NORMAL)
        ++spacing;
    return spacing;
}

double CrossStreamShift(const ATSUStyleRec& style)
{
    auto it = style.kept.find(269);   // kATSUCrossStreamShiftTag: a Fixed
    if (it == style.kept.end() || it->second.size() != sizeof(Fixed))
        return 0;
    Fixed shift = 0;
    std::memcpy(&shift, it->second.data(), sizeof shift);
    return FixedToDouble(shift);
}

PangoAttrList* NewStyledAttributes(const Utf8Text& text, const std::vector<StyledRun>& runs, bool fallback)
{
    PangoAttrList* attrs = pango_attr_list_new();
    size_t unit = 0;
    const size_t units = text.offsets.size() - 1;
    for (const StyledRun& run : runs) {
        if (unit >= units)
            break;
        size_t end = std::min(units, unit + run.length);
        auto start = static_cast<guint>(text.offsets[unit]);
        auto stop = static_cast<guint>(text.offsets[end]);
        auto add = [&](PangoAttribute* a) {
            a->start_index = start;
            a->end_index = stop;
            pango_attr_list_insert(attrs, a);
        };
        const ATSUStyleRec& s = *run.style;
        PangoFontDescription* desc = NewStyleDescription(s);
        add(pango_attr_font_desc_new(desc));
        if (const int spacing = SynthesizedSpacing(s, desc); spacing != 0)
            add(pango_attr_letter_spacing_new(spacing * PANGO_SCALE));
        pango_font_description_free(desc);
        if (s.underline)
            add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        add(pango_attr_foreground_new(s.red, s.green, s.blue));
        unit = end;
    }
    if (!fallback) {
        PangoAttribute* a = pango_attr_fallback_new(FALSE);
        pango_attr_list_insert(attrs, a);   // whole text by default
    }
    return attrs;
}

PangoLayout* NewStyledLayout(const Utf8Text& text, const std::vector<StyledRun>& runs, bool fallback)
{
    PangoLayout* layout = pango_layout_new(SharedPangoContext());
    pango_layout_set_text(layout, text.bytes.data(), static_cast<int>(text.bytes.size()));
    PangoAttrList* attrs = NewStyledAttributes(text, runs, fallback);
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    return layout;
}
