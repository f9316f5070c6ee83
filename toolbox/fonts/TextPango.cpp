// TextPango.cpp - Pango layouts of styled UTF-16 runs.
#include "toolbox/fonts/TextPango.h"

#include "toolbox/fonts/FontsPrivate.h"
#include "toolbox/intl/UTF8.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <bitset>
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
    out.bytes.reserve(count);   // one byte a unit at least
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
        // An unpaired surrogate becomes U+FFFD. So does a NUL: Pango ends a layout's text at its first zero
        // byte, and everything after it would be lost to the layout while its offsets still count it. A line
        // feed, carriage return or tab is drawn by Pango as a break or a gap; other controls as is.
        AppendUTF8(c == 0 ? char32_t(0xFFFD) : c, out.bytes);
    }
    out.offsets.push_back(static_cast<int>(out.bytes.size()));
    return out;
}

PangoContext* SharedPangoContext()
{
    static PangoContext* context = NewApplicationContext(false);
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

namespace {

// Whether two analyses are the same in everything shaping and measuring read of them.
bool SameAnalysis(const PangoAnalysis& a, const PangoAnalysis& b)
{
    if (a.shape_engine != b.shape_engine || a.lang_engine != b.lang_engine || a.font != b.font || a.level != b.level
        || a.gravity != b.gravity || a.flags != b.flags || a.script != b.script || a.language != b.language)
        return false;
    const GSList *x = a.extra_attrs, *y = b.extra_attrs;
    for (; x != nullptr && y != nullptr; x = x->next, y = y->next)
        if (!pango_attribute_equal(static_cast<const PangoAttribute*>(x->data),
                                   static_cast<const PangoAttribute*>(y->data)))
            return false;
    return x == nullptr && y == nullptr;
}

// A line of printable ASCII (blanks and at least one other character): its characters' bits, and whether
// it holds a letter (a Latin-script line; without one, digits and signs are of the common script).
bool AsciiLine(const std::string& text, std::bitset<128>* chars, bool* letters)
{
    chars->reset();
    *letters = false;
    bool graphic = false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c > 0x7E)
            return false;
        chars->set(c);
        graphic |= c != 0x20;
        *letters |= (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    }
    return graphic;
}

// The item Pango gave a line of printable ASCII in one style and base direction, and the characters of the
// lines it gave that same item. Pango picks a line's items by its characters alone: the script (Latin with a
// letter, common without), the font that covers each character (the same for a character wherever it
// stands; a blank takes its neighbours'), one bidirectional level. A line of the same style and script
// whose characters were all seen in that item is itemized into the same one, so its item is this one over
// its own length.
struct ItemTemplate {
    ATSUFontID font;
    Fixed size;
    uint8_t face;   // bold, italic, underline, condensed, extended: bits 0 to 4
    uint16_t red, green, blue;
    bool fallback;
    bool letters;
    PangoDirection direction;
    PangoItem* item;
    std::bitset<128> chars;
};

uint8_t FaceBits(const ATSUStyleRec& s)
{
    return uint8_t(s.bold | s.italic << 1 | s.underline << 2 | s.condensed << 3 | s.extended << 4);
}

ItemTemplate* FindTemplate(const ATSUStyleRec& s, bool fallback, bool letters, PangoDirection direction)
{
    // Kept for the process's life (a handful: the styles of a chart's texts), never freed.
    static auto& kept = *new std::vector<ItemTemplate>;
    for (ItemTemplate& t : kept)
        if (t.font == s.font && t.size == s.size && t.face == FaceBits(s) && t.red == s.red && t.green == s.green
            && t.blue == s.blue && t.fallback == fallback && t.letters == letters && t.direction == direction)
            return &t;
    constexpr size_t kKept = 64;
    if (kept.size() >= kKept)
        return nullptr;
    kept.push_back({s.font, s.size, FaceBits(s), s.red, s.green, s.blue, fallback, letters, direction, nullptr, {}});
    return &kept.back();
}

}  // namespace

const PangoItem* PlainLineItem(const Utf8Text& text, const std::vector<StyledRun>& runs, bool fallback,
                               PangoDirection direction)
{
    // The answer: a kept item over this line's length (sharing the kept item's font and attributes), or the
    // one Pango gave, freed at the next call.
    static PangoItem over{};
    static PangoItem* given = nullptr;
    if (given != nullptr) {
        pango_item_free(given);
        given = nullptr;
    }
    const std::string& bytes = text.bytes;
    if (runs.size() != 1 || bytes.empty() || bytes.size() > size_t(INT32_MAX))
        return nullptr;
    const int length = static_cast<int>(bytes.size());
    std::bitset<128> chars;
    bool letters = false;
    ItemTemplate* kept =
        AsciiLine(bytes, &chars, &letters) ? FindTemplate(*runs[0].style, fallback, letters, direction) : nullptr;
    if (kept != nullptr && kept->item != nullptr && (chars & ~kept->chars).none()) {
        over = *kept->item;
        over.offset = 0;
        over.length = length;
        over.num_chars = length;
        return &over;
    }

    PangoAttrList* attrs = NewStyledAttributes(text, runs, fallback);
    GList* items =
        pango_itemize_with_base_dir(SharedPangoContext(), direction, bytes.data(), 0, length, attrs, nullptr);
    pango_attr_list_unref(attrs);
    auto* item = items != nullptr && items->next == nullptr ? static_cast<PangoItem*>(items->data) : nullptr;
    const bool one = item != nullptr && item->offset == 0 && item->length == length && item->analysis.level == 0
                     && item->analysis.font != nullptr && item->analysis.gravity == PANGO_GRAVITY_SOUTH
                     && (item->analysis.flags & (PANGO_ANALYSIS_FLAG_CENTERED_BASELINE | PANGO_ANALYSIS_FLAG_IS_ELLIPSIS
                                                 | PANGO_ANALYSIS_FLAG_NEED_HYPHEN)) == 0;
    if (one) {
        items->data = nullptr;
        if (kept != nullptr && kept->item == nullptr) {
            kept->item = pango_item_copy(item);
            kept->chars = chars;
        } else if (kept != nullptr && SameAnalysis(kept->item->analysis, item->analysis)) {
            kept->chars |= chars;
        }
    } else {
        item = nullptr;
    }
    g_list_free_full(items, [](gpointer p) {
        if (p != nullptr)
            pango_item_free(static_cast<PangoItem*>(p));
    });
    given = item;
    return item;
}
