// ATSUI.cpp - styles and layouts over Pango.
//
// A layout keeps the caller's text pointer (as the platform does) and copies of its styles, so a style may
// be changed or disposed after the layout is made. Every measurement and drawing of a range lays out that
// range alone: a line is always laid out as a line of its own. Plain (unwrapped) Pango layouts of recent
// ranges are kept by their text and run styles, so measuring and then drawing the same text shapes it once.
// What measuring and drawing into a context read of a plain line is kept for many more texts, with its glyphs
// when it is one run in one font; the common line of one style is measured from its one item, shaped, without
// a Pango layout at all.
#include "toolbox/fonts/ATSUI.h"

#include "toolbox/fonts/FontsPrivate.h"
#include "toolbox/fonts/TextPango.h"

#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/ShapedText.h"
#include "toolbox/memory/KeptTexts.h"
#include "toolbox/memory/NeverDestroyed.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

// The slot of a layout control's value in a ControlMap; -1 for a tag that is not a control.
int ControlSlot(ATSUAttributeTag tag)
{
    switch (tag) {
    case kATSULineWidthTag: return 0;
    case kATSULineRotationTag: return 1;
    case kATSULineDirectionTag: return 2;
    case kATSULineJustificationFactorTag: return 3;
    case kATSULineFlushFactorTag: return 4;
    case kATSULineLayoutOptionsTag: return 5;
    case kATSULineAscentTag: return 6;
    case kATSULineDescentTag: return 7;
    case kATSULineTruncationTag: return 8;
    case kATSUCGContextTag: return 9;
    case kATSULineBaselineValuesTag: return 10;
    default: return -1;
    }
}

// Raw control values by tag, in place: a layout is made, given its few controls and let go for each label
// drawn, and a map of vectors cost an allocation a control. Every value but the 128-byte baseline values
// fits in 8 bytes.
class ControlMap {
public:
    // The value of tag, of its size (ControlSize); null when unset.
    const uint8_t* Find(ATSUAttributeTag tag) const
    {
        const int slot = ControlSlot(tag);
        if (slot < 0 || !(set_ & (1u << slot)))
            return nullptr;
        return slot == kBaselineSlot ? baseline_.data() : small_[slot];
    }
    void Set(ATSUAttributeTag tag, const uint8_t* bytes, size_t n)
    {
        const int slot = ControlSlot(tag);
        if (slot < 0)
            return;
        if (slot == kBaselineSlot)
            baseline_.assign(bytes, bytes + std::min<size_t>(n, 128));
        else
            std::memcpy(small_[slot], bytes, std::min<size_t>(n, 8));
        set_ |= 1u << slot;
    }

private:
    static constexpr int kBaselineSlot = 10;
    uint32_t set_ = 0;                // bit per slot
    uint8_t small_[10][8] = {};
    std::vector<uint8_t> baseline_;
};

}  // namespace

struct ATSUTextLayoutRec {
    const UniChar* text = nullptr;
    UniCharArrayOffset offset = 0;
    UniCharCount length = 0;
    UniCharCount totalLength = 0;
    std::vector<ATSUStyleRec> styles;
    std::vector<UniCharCount> runLengths;
    ControlMap controls;
    std::map<UniCharArrayOffset, ControlMap> lineControls;   // by line start
    bool fallback = true;
    std::set<UniCharArrayOffset> softBreaks;
    // The length of the last line ATSUBreakLine ended in this layout: the lines of one text are alike, so the
    // next line is looked for in a window sized from it.
    UniCharCount lastLineLength = 0;
    // The breaks after the one asked for that ATSUBreakLine's last window settled (the lines that follow are
    // asked for next): each line's start, the next line's start and whether that break is inside a word.
    // They hold while the serial, the width and the window's characters are as they were, and the text ends
    // where it did when the window reached its end.
    struct KeptBreak {
        UniCharArrayOffset start, next;
        bool inWord;
    };
    std::vector<KeptBreak> keptBreaks;
    std::vector<UniChar> keptWindow;
    UniCharArrayOffset keptFrom = 0;
    ATSUTextMeasurement keptWidth = 0;
    uint64_t keptSerial = 0;
    bool keptToTheEnd = false;
    // Issued anew when the layout is made and whenever its runs or fallback change: a line's facts are the
    // same for the same serial, range and text.
    uint64_t serial = 0;
};

namespace {

uint64_t NewLayoutSerial()
{
    static uint64_t last = 0;
    return ++last;
}

template <typename T>
bool ReadValue(ByteCount size, ConstATSUAttributeValuePtr value, T* out)
{
    if (size != sizeof(T) || value == nullptr)
        return false;
    std::memcpy(out, value, sizeof(T));
    return true;
}

// The value size of a layout control; 0 for a tag that is not a control.
ByteCount ControlSize(ATSUAttributeTag tag)
{
    switch (tag) {
    case kATSULineDirectionTag: return 1;
    case kATSULineBaselineValuesTag: return 128;
    case kATSUCGContextTag: return sizeof(CGContextRef);
    case kATSULineWidthTag: case kATSULineRotationTag: case kATSULineJustificationFactorTag:
    case kATSULineFlushFactorTag: case kATSULineLayoutOptionsTag: case kATSULineAscentTag:
    case kATSULineDescentTag: case kATSULineTruncationTag: return 4;
    default: return 0;
    }
}

OSStatus SetControls(ControlMap& map, bool lineOnly, ItemCount count, const ATSUAttributeTag tags[],
                     const ByteCount sizes[], const ATSUAttributeValuePtr values[])
{
    if (count > 0 && (tags == nullptr || sizes == nullptr || values == nullptr))
        return paramErr;
    for (ItemCount i = 0; i < count; ++i) {
        ByteCount n = ControlSize(tags[i]);
        if (n == 0 || (lineOnly && (tags[i] == kATSULineRotationTag || tags[i] == kATSUCGContextTag)))
            return kATSUInvalidAttributeTagErr;
        if (sizes[i] != n || values[i] == nullptr)
            return kATSUInvalidAttributeSizeErr;
        map.Set(tags[i], static_cast<const uint8_t*>(values[i]), n);
    }
    return noErr;
}

// Reads a control from map; unset gives zeros and kATSUNotSetErr.
OSStatus GetControl(const ControlMap* map, ATSUAttributeTag tag, ByteCount size, ATSUAttributeValuePtr value,
                    ByteCount* actualSize)
{
    ByteCount n = ControlSize(tag);
    if (n == 0)
        return kATSUInvalidAttributeTagErr;
    if (actualSize)
        *actualSize = n;
    const uint8_t* kept = map ? map->Find(tag) : nullptr;
    bool set = kept != nullptr;
    if (value != nullptr) {
        if (size < n)
            return kATSUInvalidAttributeSizeErr;
        if (set)
            std::memcpy(value, kept, n);
        else
            std::memset(value, 0, n);
    }
    return set ? OSStatus{noErr} : OSStatus{kATSUNotSetErr};
}

template <typename T>
T Control(const ATSUTextLayoutRec& l, ATSUAttributeTag tag)
{
    T v{};
    GetControl(&l.controls, tag, sizeof v, &v, nullptr);
    return v;
}

// Attributes kept for readers only, with their sizes; 0 for any other tag.
ByteCount KeptSize(ATSUAttributeTag tag)
{
    switch (tag) {
    case kATSUNoCaretAngleTag: return 1;
    case kATSUPriorityJustOverrideTag: return 80;
    case kATSUCrossStreamShiftTag: case kATSUHangingInhibitFactorTag: case kATSUBaselineClassTag:
    case kATSUAscentTag: case kATSUDescentTag: case kATSULeadingTag: return 4;
    default: return 0;
    }
}

// The ascent, descent and line gap of a style's font at its size, in Fixed points. The shared context and
// its fonts never change once loaded, so they are kept per font, size, bold and italic: all that the
// style's description is made of.
void StyleMetrics(const ATSUStyleRec& s, Fixed* ascent, Fixed* descent, Fixed* leading)
{
    struct Metrics {
        Fixed ascent, descent, leading;
    };
    static std::map<std::tuple<ATSUFontID, Fixed, bool, bool>, Metrics> known;
    const auto key = std::make_tuple(s.font, s.size, s.bold, s.italic);
    auto it = known.find(key);
    if (it == known.end()) {
        PangoFontDescription* desc = NewStyleDescription(s);
        LineMetrics m;
        ContextLineMetrics(SharedPangoContext(), desc, &m);
        pango_font_description_free(desc);
        double a = static_cast<double>(m.ascent) / PANGO_SCALE;
        double d = static_cast<double>(m.descent) / PANGO_SCALE;
        double h = static_cast<double>(m.height) / PANGO_SCALE;
        it = known.emplace(key, Metrics{DoubleToFixed(a), DoubleToFixed(d), DoubleToFixed(h > a + d ? h - a - d : 0)})
                 .first;
    }
    *ascent = it->second.ascent;
    *descent = it->second.descent;
    *leading = it->second.leading;
}

OSStatus SetOne(ATSUStyleRec& s, ATSUAttributeTag tag, ByteCount size, ConstATSUAttributeValuePtr value)
{
    Boolean flag = 0;
    switch (tag) {
    case kATSUQDBoldfaceTag:
    case kATSUQDItalicTag:
    case kATSUQDUnderlineTag:
    case kATSUQDCondensedTag:
    case kATSUQDExtendedTag:
        if (!ReadValue(size, value, &flag))
            return kATSUInvalidAttributeSizeErr;
        (tag == kATSUQDBoldfaceTag ? s.bold : tag == kATSUQDItalicTag ? s.italic
         : tag == kATSUQDUnderlineTag ? s.underline : tag == kATSUQDCondensedTag ? s.condensed : s.extended)
            = flag != 0;
        break;
    case kATSUFontTag: {
        ATSUFontID font = 0;
        if (!ReadValue(size, value, &font))
            return kATSUInvalidAttributeSizeErr;
        if (FMGetFontFamilyInstanceFromFont(font, nullptr, nullptr) != noErr)
            return kATSUInvalidFontErr;
        s.font = font;
        break;
    }
    case kATSUSizeTag: {
        Fixed points = 0;
        if (!ReadValue(size, value, &points))
            return kATSUInvalidAttributeSizeErr;
        if (points <= 0)
            return kATSUInvalidAttributeValueErr;
        s.size = points;
        break;
    }
    case kATSUColorTag: {
        uint16_t rgb[3];
        if (!ReadValue(size, value, &rgb))
            return kATSUInvalidAttributeSizeErr;
        s.red = rgb[0];
        s.green = rgb[1];
        s.blue = rgb[2];
        break;
    }
    case kATSUVerticalCharacterTag: {
        uint16_t form = 0;
        if (!ReadValue(size, value, &form))
            return kATSUInvalidAttributeSizeErr;
        if (form > 1)
            return kATSUInvalidAttributeValueErr;
        s.vertical = form;
        break;
    }
    default: {
        ByteCount n = KeptSize(tag);
        if (n == 0)
            return kATSUInvalidAttributeTagErr;
        if (size != n || value == nullptr)
            return kATSUInvalidAttributeSizeErr;
        const auto* bytes = static_cast<const uint8_t*>(value);
        s.kept[tag].assign(bytes, bytes + n);
        break;
    }
    }
    s.setTags |= 1u << (tag - 256);
    return noErr;
}

// Resolves the platform's range conventions against the layout's text; false when outside it.
bool ResolveRange(const ATSUTextLayoutRec& l, UniCharArrayOffset* start, UniCharCount* length)
{
    if (*start == kATSUFromTextBeginning)
        *start = l.offset;
    if (*start < l.offset || *start > l.offset + l.length)
        return false;
    UniCharCount rest = l.offset + l.length - *start;
    if (*length == kATSUToTextEnd)
        *length = rest;
    return *length <= rest;
}

// The runs of text[start, start + length).
std::vector<StyledRun> RangeRuns(const ATSUTextLayoutRec& l, UniCharArrayOffset start, UniCharCount length)
{
    std::vector<StyledRun> runs;
    UniCharArrayOffset runStart = l.offset;
    for (size_t i = 0; i < l.styles.size(); ++i) {
        UniCharArrayOffset runEnd = runStart + l.runLengths[i];
        UniCharArrayOffset from = std::max(runStart, start), to = std::min(runEnd, start + length);
        if (to > from)
            runs.push_back({to - from, &l.styles[i]});
        runStart = runEnd;
    }
    return runs;
}

// A new Pango layout of text[start, start + length) with the layout's runs, for the caller to change.
PangoLayout* RangeLayout(const ATSUTextLayoutRec& l, UniCharArrayOffset start, UniCharCount length, Utf8Text* utf8)
{
    *utf8 = ToUtf8(l.text + start, length);
    return NewStyledLayout(*utf8, RangeRuns(l, start, length), l.fallback);
}

template <typename T>
void AppendBytes(std::string* key, const T& value)
{
    key->append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything NewStyledLayout makes a layout from: the fallback switch, per run its length and the style
// fields it reads (the colour left out when not withColour), then the text.
std::string PlainLayoutKey(const Utf8Text& utf8, const std::vector<StyledRun>& runs, bool fallback,
                           bool withColour = true)
{
    std::string key;
    key.reserve(8 + runs.size() * 24 + utf8.bytes.size());
    AppendBytes(&key, uint8_t(fallback));
    AppendBytes(&key, uint32_t(runs.size()));
    for (const StyledRun& run : runs) {
        const ATSUStyleRec& s = *run.style;
        AppendBytes(&key, uint32_t(run.length));
        AppendBytes(&key, s.font);
        AppendBytes(&key, s.size);
        AppendBytes(&key, uint8_t(s.bold | s.italic << 1 | s.underline << 2 | s.condensed << 3 | s.extended << 4));
        if (withColour) {
            AppendBytes(&key, s.red);
            AppendBytes(&key, s.green);
            AppendBytes(&key, s.blue);
        }
    }
    key += utf8.bytes;
    return key;
}

// The plain layout made for key (of utf8 in runs), shared: the caller gets a reference to unref and must not
// change the layout. Layouts are built on the one shared context, whose fonts never change, so one made for a
// key stays right for it.
PangoLayout* KeptPlainLayout(std::string key, const Utf8Text& utf8, const std::vector<StyledRun>& runs, bool fallback)
{
    struct Kept {
        std::string key;
        PangoLayout* layout;
    };
    constexpr size_t kKept = 64;   // most recent first
    // Stays to the very end: the layouts kept at exit are not lost.
    static toolbox_memory::NeverDestroyed<std::vector<Kept>> keptLayouts;
    std::vector<Kept>& kept = *keptLayouts;
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i].key == key) {
            std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i),
                        kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return static_cast<PangoLayout*>(g_object_ref(kept.front().layout));
        }
    PangoLayout* made = NewStyledLayout(utf8, runs, fallback);
    if (kept.size() == kKept) {
        g_object_unref(kept.back().layout);
        kept.pop_back();
    }
    kept.insert(kept.begin(), Kept{std::move(key), made});
    return static_cast<PangoLayout*>(g_object_ref(made));
}

// The plain layout of text[start, start + length), shared (see KeptPlainLayout).
PangoLayout* PlainLayout(const ATSUTextLayoutRec& l, UniCharArrayOffset start, UniCharCount length, Utf8Text* utf8)
{
    *utf8 = ToUtf8(l.text + start, length);
    const std::vector<StyledRun> runs = RangeRuns(l, start, length);
    return KeptPlainLayout(PlainLayoutKey(*utf8, runs, l.fallback), *utf8, runs, l.fallback);
}

// What drawing into a context reads of one run of a plain layout.
struct RunFacts {
    const std::string* family;   // the family of the run's font, interned; null when it names none
    double points;               // the font's size
    int x;                       // the run's logical left, Pango units
    int byteOffset, byteLength;  // the run's item in the range's UTF-8
    int width;                   // the run's logical width, Pango units
    // An underlined run's line, from its font's metrics (Pango units, the position up from the baseline:
    // negative below it); thickness 0 when the run is not underlined.
    int underlinePosition, underlineThickness;
};

// What measuring, breaking and drawing into a context read of a plain layout: its logical extents, its first
// baseline, its line count and its runs; about a hundred bytes where the layout takes kilobytes.
struct LineFacts {
    PangoRectangle logical;
    int baseline;
    int lineCount;
    std::vector<RunFacts> runs;
    // A line of one run in one font whose glyphs are all real ones, in place (no offsets): its glyphs as
    // shaped, which a context in that font shows without laying the text out again; font null otherwise.
    // Eight bytes a glyph, as thousands of labels keep theirs.
    struct Glyph {
        uint16_t glyph;
        uint16_t cluster;   // the byte offset of its cluster in the text
        int32_t width;      // its advance, Pango units
    };
    std::vector<Glyph> glyphs;
    const std::string* font = nullptr;

    ShapedText Shaped() const
    {
        ShapedText shaped;
        shaped.font = font;
        shaped.glyphs.resize(glyphs.size());
        shaped.clusters.resize(glyphs.size());
        for (size_t i = 0; i < glyphs.size(); ++i) {
            shaped.glyphs[i].glyph = glyphs[i].glyph;
            shaped.glyphs[i].geometry.width = glyphs[i].width;
            shaped.clusters[i] = glyphs[i].cluster;
        }
        return shaped;
    }
};

const std::string* InternFamily(const char* family)
{
    static std::set<std::string> families;   // a handful: the installed fonts' families
    return family ? &*families.emplace(family).first : nullptr;
}

// The glyphs of run into *f; false when one is empty, missing from its font, beyond 16 bits or moved off its
// place, or a cluster lies beyond 16 bits (a context would not show the line from them).
bool ShapedGlyphs(const PangoLayoutRun* run, LineFacts* f)
{
    const PangoGlyphString* glyphs = run->glyphs;
    f->glyphs.clear();
    f->glyphs.reserve(size_t(glyphs->num_glyphs));
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& g = glyphs->glyphs[i];
        if (g.glyph == PANGO_GLYPH_EMPTY || (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) || g.glyph > 0xFFFF
            || g.geometry.x_offset != 0 || g.geometry.y_offset != 0 || glyphs->log_clusters[i] < 0
            || glyphs->log_clusters[i] > 0xFFFF)
            return false;
        f->glyphs.push_back({uint16_t(g.glyph), uint16_t(glyphs->log_clusters[i]), g.geometry.width});
    }
    return true;
}

// The facts of a run of item whose logical extents start at x, width wide.
RunFacts RunFactsOf(const PangoItem* item, int x, int width)
{
    // The family and size of the item's font, kept by font: a chart's thousands of labels are in a few. Each
    // font kept is held, so that no other font takes its address.
    struct Described {
        PangoFont* font;
        const std::string* family;
        double points;
    };
    static toolbox_memory::NeverDestroyed<std::vector<Described>> keptFonts;   // the fonts held to the very end
    std::vector<Described>& described = *keptFonts;
    auto it = std::find_if(described.begin(), described.end(),
                           [&](const Described& d) { return d.font == item->analysis.font; });
    if (it == described.end()) {
        constexpr size_t kDescribed = 64;
        if (described.size() == kDescribed) {
            g_object_unref(described.front().font);
            described.erase(described.begin());
        }
        PangoFontDescription* desc = pango_font_describe(item->analysis.font);
        described.push_back({static_cast<PangoFont*>(g_object_ref(item->analysis.font)),
                             InternFamily(pango_font_description_get_family(desc)),
                             static_cast<double>(pango_font_description_get_size(desc)) / PANGO_SCALE});
        pango_font_description_free(desc);
        it = described.end() - 1;
    }
    RunFacts facts{it->family, it->points, x, item->offset, item->length, width, 0, 0};
    for (GSList* a = item->analysis.extra_attrs; a != nullptr; a = a->next) {
        const auto* attr = static_cast<const PangoAttribute*>(a->data);
        if (attr->klass->type != PANGO_ATTR_UNDERLINE
            || reinterpret_cast<const PangoAttrInt*>(attr)->value == PANGO_UNDERLINE_NONE)
            continue;
        PangoFontMetrics* metrics = pango_font_get_metrics(item->analysis.font, item->analysis.language);
        facts.underlinePosition = pango_font_metrics_get_underline_position(metrics);
        facts.underlineThickness = std::max(pango_font_metrics_get_underline_thickness(metrics), 1);
        pango_font_metrics_unref(metrics);
        break;
    }
    return facts;
}

LineFacts FactsOfLayout(PangoLayout* pl)
{
    LineFacts f{};
    const int textLength = static_cast<int>(std::strlen(pango_layout_get_text(pl)));
    pango_layout_get_extents(pl, nullptr, &f.logical);
    f.baseline = pango_layout_get_baseline(pl);
    f.lineCount = pango_layout_get_line_count(pl);
    PangoLayoutIter* iter = pango_layout_get_iter(pl);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (run == nullptr)
            continue;
        PangoRectangle extents;
        pango_layout_iter_get_run_extents(iter, nullptr, &extents);
        f.runs.push_back(RunFactsOf(run->item, extents.x, extents.width));
        if (f.lineCount == 1 && run->item->offset == 0 && run->item->length == textLength)
            f.font = ShapedGlyphs(run, &f) ? FontIdentity(run->item->analysis.font) : nullptr;
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    if (f.runs.size() != 1 || f.font == nullptr) {
        f.font = nullptr;
        f.glyphs = {};
    }
    return f;
}

// A line holds nothing a layout treats apart from its characters' glyphs and nothing of a right-to-left
// script: no control character (a tab, a line or paragraph break among them), no line or paragraph
// separator, no direction mark or embedding, no Hebrew, Arabic or other right-to-left letter or digit. Its
// characters are all left-to-right or neutral, so the bidirectional levels are all 0 whatever the
// paragraph's direction.
bool PlainCharacters(const std::string& bytes)
{
    for (const char* p = bytes.data(); p < bytes.data() + bytes.size(); p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x0590 && c <= 0x08FF) || c == 0x200E || c == 0x200F
            || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || (c >= 0xFB1D && c <= 0xFDFF)
            || (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF))
            return false;
    }
    return true;
}

// Whether the style gets letter spacing for a condensed or extended face it lacks, kept for the few styles
// of a chart's texts (by what the face and that spacing are made of).
bool Spaced(const ATSUStyleRec& s)
{
    struct Known {
        ATSUFontID font;
        Fixed size;
        uint8_t bits;
        bool spaced;
    };
    static std::vector<Known> known;
    const uint8_t bits = uint8_t(s.bold | s.italic << 1 | s.condensed << 2 | s.extended << 3);
    for (const Known& k : known)
        if (k.font == s.font && k.size == s.size && k.bits == bits)
            return k.spaced;
    PangoFontDescription* desc = NewStyleDescription(s);
    const bool spaced = SynthesizedSpacing(s, desc) != 0;
    pango_font_description_free(desc);
    constexpr size_t kKnown = 64;
    if (known.size() == kKnown)
        known.erase(known.begin());
    known.push_back({s.font, s.size, bits, spaced});
    return spaced;
}

// The facts of the plain layout of utf8 in one style run, found as the layout finds them but without one, for
// the common line: no letter spacing, only plain characters, itemized as one left-to-right item. The layout
// itemizes such a line the same way, shapes that one item (with nothing its breaking information changes:
// no hyphen, no capitalizing), takes the item's glyph extents for the line's and places it at 0 with the
// baseline at the line's ascent. False for any other line, which the caller lays out.
bool DirectFacts(const Utf8Text& utf8, const std::vector<StyledRun>& runs, bool fallback, LineFacts* f)
{
    const std::string& text = utf8.bytes;
    if (runs.size() != 1 || text.empty() || text.size() > size_t(INT32_MAX) || !PlainCharacters(text))
        return false;
    if (Spaced(*runs[0].style))
        return false;
    PangoContext* context = SharedPangoContext();
    const int length = static_cast<int>(text.size());
    // The layout takes the direction of the first strong character, else the context's: left to right
    // either way for these characters.
    const PangoDirection direction = pango_context_get_base_dir(context);
    if (direction != PANGO_DIRECTION_LTR && direction != PANGO_DIRECTION_WEAK_LTR)
        return false;
    const PangoItem* item = PlainLineItem(utf8, runs, fallback, direction);
    const bool one = item != nullptr;
    if (one) {
        static PangoGlyphString* glyphs = pango_glyph_string_new();   // shaped into afresh each time
        pango_shape_with_flags(text.data(), length, text.data(), length, &item->analysis, glyphs,
                               pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS
                                                                                : PANGO_SHAPE_NONE);
        // The line's logical extents: the run's, grown from the empty rectangle at the origin.
        PangoRectangle run;
        pango_glyph_string_extents(glyphs, item->analysis.font, nullptr, &run);
        PangoRectangle line{0, 0, 0, 0};
        line.x = std::min(0, run.x);
        line.width = std::max(0, run.x + run.width) - line.x;
        line.y = std::min(0, run.y);
        line.height = std::max(0, run.y + run.height) - line.y;
        *f = LineFacts{};
        f->logical = {line.x, 0, line.width, line.height};
        f->baseline = -line.y;
        f->lineCount = 1;
        f->runs.push_back(RunFactsOf(item, run.x, run.width));
        PangoGlyphItem glyphItem{const_cast<PangoItem*>(item), glyphs, 0, 0, 0};
        f->font = ShapedGlyphs(&glyphItem, f) ? FontIdentity(item->analysis.font) : nullptr;
        if (f->font == nullptr)
            f->glyphs = {};
    }
    return one;
}

// The key the kept facts of text[start, start + length) are found by, into *key: the range's UTF-16 units,
// then the fallback switch and per run its length and the style fields NewStyledLayout reads (the colour
// left out when the range is one run: a colour over the whole text changes none of the facts, while between
// runs it may divide Pango's items), as 16-bit units. The units stand for the UTF-8 the layout is made of
// (two texts may give the same UTF-8, an unpaired surrogate and U+FFFD, and then keep the same facts
// twice), so a look-up converts nothing; the caller's string is reused, so it allocates nothing either.
void FactsKeyOf(const ATSUTextLayoutRec& l, UniCharArrayOffset start, UniCharCount length, std::u16string* key)
{
    constexpr size_t kRunUnits = 10;
    key->resize(length + 1 + l.styles.size() * kRunUnits);
    char16_t* out = key->data();
    std::memcpy(out, l.text + start, length * sizeof(char16_t));
    out += length;
    *out++ = char16_t(l.fallback);
    char16_t* firstColour = out + 7;
    size_t runs = 0;
    UniCharArrayOffset runStart = l.offset;
    for (size_t i = 0; i < l.styles.size(); ++i) {
        const UniCharArrayOffset runEnd = runStart + l.runLengths[i];
        const UniCharArrayOffset from = std::max(runStart, start), to = std::min(runEnd, start + length);
        if (to > from) {
            const ATSUStyleRec& s = l.styles[i];
            for (uint32_t v : {uint32_t(to - from), uint32_t(s.font), uint32_t(s.size)}) {
                *out++ = char16_t(v & 0xFFFF);
                *out++ = char16_t(v >> 16);
            }
            *out++ = char16_t(s.bold | s.italic << 1 | s.underline << 2 | s.condensed << 3 | s.extended << 4);
            *out++ = char16_t(s.red);
            *out++ = char16_t(s.green);
            *out++ = char16_t(s.blue);
            ++runs;
        }
        runStart = runEnd;
    }
    if (runs == 1)
        firstColour[0] = firstColour[1] = firstColour[2] = 0;
    key->resize(size_t(out - key->data()));
}

// The kept facts of lines by their key (FactsKeyOf): thousands of labels are measured at each of a chart's
// passes, in the same order each time.
using KeptFacts = toolbox_memory::KeptTexts<char16_t, LineFacts, 32768>;

// The facts of the plain layout of text[start, start + length), kept for many more texts than the layouts
// are: a chart measures each of thousands of labels when it builds them, again when it turns and re-wraps
// them, and again when it draws them in their colour. The reference holds until the next call. utf8 (may
// be null) receives the range's UTF-8.
const LineFacts& PlainFacts(const ATSUTextLayoutRec& l, UniCharArrayOffset start, UniCharCount length, Utf8Text* utf8)
{
    static KeptFacts& kept = *new KeptFacts;   // never destroyed: no walk over every entry at exit
    static std::u16string key;   // the present look-up's
    FactsKeyOf(l, start, length, &key);
    if (utf8)
        *utf8 = ToUtf8(l.text + start, length);
    if (const LineFacts* found = kept.Find(key))
        return *found;
    Utf8Text made;
    const Utf8Text& text = utf8 ? *utf8 : (made = ToUtf8(l.text + start, length));
    const std::vector<StyledRun> styled = RangeRuns(l, start, length);
    LineFacts facts;
    if (!DirectFacts(text, styled, l.fallback, &facts)) {
        PangoLayout* pl = KeptPlainLayout(PlainLayoutKey(text, styled, l.fallback), text, styled, l.fallback);
        facts = FactsOfLayout(pl);
        g_object_unref(pl);
    }
    return kept.Add(key, std::move(facts));
}

// The layout's lines within [start, start + length): starts and lengths, divided at its soft breaks.
std::vector<std::pair<UniCharArrayOffset, UniCharCount>> LinesOf(const ATSUTextLayoutRec& l, UniCharArrayOffset start,
                                                                  UniCharCount length)
{
    std::vector<std::pair<UniCharArrayOffset, UniCharCount>> lines;
    UniCharArrayOffset at = start, end = start + length;
    for (UniCharArrayOffset b : l.softBreaks)
        if (b > at && b < end) {
            lines.emplace_back(at, b - at);
            at = b;
        }
    lines.emplace_back(at, end - at);
    return lines;
}

// (dx, dy) (y down) turned counter-clockwise on the screen by degrees.
void Turn(double degrees, double* dx, double* dy)
{
    double r = degrees * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    double x = *dx, y = *dy;
    *dx = x * c + y * s;
    *dy = -x * s + y * c;
}

}  // namespace

OSStatus ATSUCreateStyle(ATSUStyle* style)
{
    if (style == nullptr)
        return paramErr;
    *style = new ATSUStyleRec;
    return noErr;
}

OSStatus ATSUDisposeStyle(ATSUStyle style)
{
    if (style == nullptr)
        return kATSUInvalidStyleErr;
    delete style;
    return noErr;
}

OSStatus ATSUClearStyle(ATSUStyle style)
{
    if (style == nullptr)
        return kATSUInvalidStyleErr;
    *style = ATSUStyleRec{};
    return noErr;
}

OSStatus ATSUSetAttributes(ATSUStyle style, ItemCount count, const ATSUAttributeTag tags[], const ByteCount sizes[],
                           const ATSUAttributeValuePtr values[])
{
    if (style == nullptr)
        return kATSUInvalidStyleErr;
    if (count > 0 && (tags == nullptr || sizes == nullptr || values == nullptr))
        return paramErr;
    for (ItemCount i = 0; i < count; ++i)
        if (OSStatus err = SetOne(*style, tags[i], sizes[i], values[i]); err != noErr)
            return err;
    return noErr;
}

OSStatus ATSUGetAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount size, ATSUAttributeValuePtr value,
                          ByteCount* actualSize)
{
    if (style == nullptr)
        return kATSUInvalidStyleErr;
    const ATSUStyleRec& s = *style;
    Boolean flag = 0;
    uint16_t rgb[3] = {s.red, s.green, s.blue};
    Fixed metrics[3] = {0, 0, 0};
    static const uint8_t zeros[80] = {};
    ATSUFontID font = s.font;
    if (font == kInvalidFont)
        FMGetFontFromFontFamilyInstance(kFontFamilySystem, 0, &font, nullptr);
    const void* src = nullptr;
    ByteCount n = 0;
    switch (tag) {
    case kATSUQDBoldfaceTag: flag = s.bold; src = &flag; n = 1; break;
    case kATSUQDItalicTag: flag = s.italic; src = &flag; n = 1; break;
    case kATSUQDUnderlineTag: flag = s.underline; src = &flag; n = 1; break;
    case kATSUQDCondensedTag: flag = s.condensed; src = &flag; n = 1; break;
    case kATSUQDExtendedTag: flag = s.extended; src = &flag; n = 1; break;
    case kATSUFontTag: src = &font; n = sizeof font; break;
    case kATSUSizeTag: src = &s.size; n = sizeof s.size; break;
    case kATSUColorTag: src = rgb; n = sizeof rgb; break;
    case kATSUVerticalCharacterTag: src = &s.vertical; n = sizeof s.vertical; break;
    default: {
        n = KeptSize(tag);
        if (n == 0)
            return kATSUInvalidAttributeTagErr;
        auto it = s.kept.find(tag);
        if (it != s.kept.end()) {
            src = it->second.data();
        } else if (tag == kATSUAscentTag || tag == kATSUDescentTag || tag == kATSULeadingTag) {
            StyleMetrics(s, &metrics[0], &metrics[1], &metrics[2]);
            src = &metrics[tag - kATSUAscentTag];
        } else {
            src = zeros;
        }
        break;
    }
    }
    if (actualSize)
        *actualSize = n;
    if (value != nullptr) {
        if (size < n)
            return kATSUInvalidAttributeSizeErr;
        std::memcpy(value, src, n);
    }
    bool set = KeptSize(tag) != 0 && tag != kATSUVerticalCharacterTag ? s.kept.count(tag) != 0
                                                                       : (s.setTags & (1u << (tag - 256))) != 0;
    return set ? OSStatus{noErr} : OSStatus{kATSUNotSetErr};
}

OSStatus ATSUCreateTextLayoutWithTextPtr(const UniChar* text, UniCharArrayOffset offset, UniCharCount length,
                                         UniCharCount totalLength, ItemCount numberOfRuns,
                                         const UniCharCount runLengths[], const ATSUStyle styles[],
                                         ATSUTextLayout* layout)
{
    if (layout == nullptr || (text == nullptr && totalLength > 0) || offset > totalLength
        || length > totalLength - offset)
        return paramErr;
    auto* l = new ATSUTextLayoutRec;
    l->serial = NewLayoutSerial();
    l->text = text;
    l->offset = offset;
    l->length = length;
    l->totalLength = totalLength;
    UniCharCount covered = 0;
    for (ItemCount i = 0; i < numberOfRuns; ++i) {
        if (styles == nullptr || runLengths == nullptr || styles[i] == nullptr) {
            delete l;
            return kATSUInvalidStyleErr;
        }
        UniCharCount n = runLengths[i] == kATSUToTextEnd ? length - covered : runLengths[i];
        n = std::min(n, length - covered);
        l->styles.push_back(*styles[i]);
        l->runLengths.push_back(n);
        covered += n;
    }
    if (covered < length) {   // text past the last run takes the last style (or the default one)
        l->styles.push_back(l->styles.empty() ? ATSUStyleRec{} : l->styles.back());
        l->runLengths.push_back(length - covered);
    }
    *layout = l;
    return noErr;
}

OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    delete layout;
    return noErr;
}

OSStatus ATSUCreateAndCopyTextLayout(ATSUTextLayout source, ATSUTextLayout* copy)
{
    if (copy == nullptr)
        return paramErr;
    *copy = nullptr;
    if (source == nullptr)
        return kATSUInvalidTextLayoutErr;
    *copy = new ATSUTextLayoutRec(*source);
    return noErr;
}

OSStatus ATSUGetTextLocation(ATSUTextLayout layout, void** text, Boolean* textIsHandle, UniCharArrayOffset* offset,
                             UniCharCount* length, UniCharCount* totalLength)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (text) *text = const_cast<UniChar*>(layout->text);
    if (textIsHandle) *textIsHandle = false;
    if (offset) *offset = layout->offset;
    if (length) *length = layout->length;
    if (totalLength) *totalLength = layout->totalLength;
    return noErr;
}

OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, ItemCount count, const ATSUAttributeTag tags[],
                               const ByteCount sizes[], const ATSUAttributeValuePtr values[])
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    return SetControls(layout->controls, false, count, tags, sizes, values);
}

OSStatus ATSUGetLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag, ByteCount size,
                              ATSUAttributeValuePtr value, ByteCount* actualSize)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    return GetControl(&layout->controls, tag, size, value, actualSize);
}

OSStatus ATSUCopyLayoutControls(ATSUTextLayout source, ATSUTextLayout dest)
{
    if (source == nullptr || dest == nullptr)
        return kATSUInvalidTextLayoutErr;
    dest->controls = source->controls;
    return noErr;
}

OSStatus ATSUSetLineControls(ATSUTextLayout layout, UniCharArrayOffset lineStart, ItemCount count,
                             const ATSUAttributeTag tags[], const ByteCount sizes[],
                             const ATSUAttributeValuePtr values[])
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    UniCharCount rest = kATSUToTextEnd;
    if (!ResolveRange(*layout, &lineStart, &rest))
        return kATSUInvalidTextRangeErr;
    return SetControls(layout->lineControls[lineStart], true, count, tags, sizes, values);
}

OSStatus ATSUGetLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUAttributeTag tag,
                            ByteCount size, ATSUAttributeValuePtr value, ByteCount* actualSize)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    UniCharCount rest = kATSUToTextEnd;
    if (!ResolveRange(*layout, &lineStart, &rest))
        return kATSUInvalidTextRangeErr;
    if (tag == kATSULineRotationTag || tag == kATSUCGContextTag)
        return kATSUInvalidAttributeTagErr;
    auto it = layout->lineControls.find(lineStart);
    return GetControl(it == layout->lineControls.end() ? nullptr : &it->second, tag, size, value, actualSize);
}

OSStatus ATSUCopyLineControls(ATSUTextLayout source, UniCharArrayOffset sourceLine, ATSUTextLayout dest,
                              UniCharArrayOffset destLine)
{
    if (source == nullptr || dest == nullptr)
        return kATSUInvalidTextLayoutErr;
    UniCharCount rest = kATSUToTextEnd, destRest = kATSUToTextEnd;
    if (!ResolveRange(*source, &sourceLine, &rest) || !ResolveRange(*dest, &destLine, &destRest))
        return kATSUInvalidTextRangeErr;
    auto it = source->lineControls.find(sourceLine);
    if (it == source->lineControls.end())
        dest->lineControls.erase(destLine);
    else
        dest->lineControls[destLine] = it->second;
    return noErr;
}

OSStatus ATSUGetRunStyle(ATSUTextLayout layout, UniCharArrayOffset offset, ATSUStyle* style,
                         UniCharArrayOffset* runStart, UniCharCount* runLength)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (offset == kATSUFromTextBeginning)
        offset = layout->offset;
    UniCharArrayOffset at = layout->offset;
    for (size_t i = 0; i < layout->styles.size(); ++i) {
        UniCharArrayOffset end = at + layout->runLengths[i];
        bool last = i + 1 == layout->styles.size();
        if (offset >= at && (offset < end || (last && offset == end))) {
            if (style) *style = &layout->styles[i];
            if (runStart) *runStart = at;
            if (runLength) *runLength = layout->runLengths[i];
            return noErr;
        }
        at = end;
    }
    return kATSUInvalidTextRangeErr;
}

OSStatus ATSUSetRunStyle(ATSUTextLayout layout, ATSUStyle style, UniCharArrayOffset start, UniCharCount length)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (style == nullptr)
        return kATSUInvalidStyleErr;
    if (!ResolveRange(*layout, &start, &length))
        return kATSUInvalidTextRangeErr;
    if (length == 0)
        return noErr;
    std::vector<ATSUStyleRec> styles;
    std::vector<UniCharCount> lengths;
    auto add = [&](const ATSUStyleRec& s, UniCharCount n) {
        if (n > 0) {
            styles.push_back(s);
            lengths.push_back(n);
        }
    };
    UniCharArrayOffset at = layout->offset, end = start + length;
    bool placed = false;
    for (size_t i = 0; i < layout->styles.size(); ++i) {
        UniCharArrayOffset runEnd = at + layout->runLengths[i];
        add(layout->styles[i], std::min(runEnd, start) > at ? std::min(runEnd, start) - at : 0);
        if (!placed && runEnd > start) {
            add(*style, length);
            placed = true;
        }
        add(layout->styles[i], runEnd > std::max(at, end) ? runEnd - std::max(at, end) : 0);
        at = runEnd;
    }
    layout->styles = std::move(styles);
    layout->runLengths = std::move(lengths);
    layout->serial = NewLayoutSerial();
    return noErr;
}

OSStatus ATSUSetTransientFontMatching(ATSUTextLayout layout, Boolean on)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (layout->fallback != (on != 0))
        layout->serial = NewLayoutSerial();
    layout->fallback = on != 0;
    return noErr;
}

OSStatus ATSUGetTransientFontMatching(ATSUTextLayout layout, Boolean* on)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (on)
        *on = layout->fallback;
    return noErr;
}

OSStatus ATSUGetUnjustifiedBounds(ATSUTextLayout layout, UniCharArrayOffset lineStart, UniCharCount lineLength,
                                  ATSUTextMeasurement* before, ATSUTextMeasurement* after,
                                  ATSUTextMeasurement* ascent, ATSUTextMeasurement* descent)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (!ResolveRange(*layout, &lineStart, &lineLength))
        return kATSUInvalidTextRangeErr;
    const LineFacts& facts = PlainFacts(*layout, lineStart, lineLength, nullptr);
    const PangoRectangle logical = facts.logical;
    const int baseline = facts.baseline;
    auto fx = [](int pangoUnits) { return DoubleToFixed(static_cast<double>(pangoUnits) / PANGO_SCALE); };
    if (before) *before = fx(logical.x);
    if (after) *after = fx(logical.x + logical.width);
    if (ascent) *ascent = fx(baseline - logical.y);
    if (descent) *descent = fx(logical.y + logical.height - baseline);
    return noErr;
}

OSStatus ATSUMeasureText(ATSUTextLayout layout, UniCharArrayOffset lineStart, UniCharCount lineLength,
                         ATSUTextMeasurement* before, ATSUTextMeasurement* after, ATSUTextMeasurement* ascent,
                         ATSUTextMeasurement* descent)
{
    return ATSUGetUnjustifiedBounds(layout, lineStart, lineLength, before, after, ascent, descent);
}

namespace {

// The facts of the last line asked for by breaking, bounding or drawing: drawing a label breaks its line,
// takes its bounds and shows it in turn, and each would look the line up among the kept facts again (its
// key of text and styles, a hash). Kept for the same layout as it stood then (its serial), the same
// range and the same characters in it (the caller's buffer may change under the layout); a copy, which no
// other text's facts let go. The reference holds until the next call.
struct DrawnLine {
    uint64_t serial = 0;
    UniCharArrayOffset start = 0;
    std::vector<UniChar> text;
    LineFacts facts;
};

const DrawnLine& DrawnFacts(const ATSUTextLayoutRec& l, UniCharArrayOffset start, UniCharCount length)
{
    static DrawnLine& line = *new DrawnLine;   // never destroyed: used while the process's texts go at exit
    const UniChar* text = l.text + start;
    if (line.serial == l.serial && line.start == start && line.text.size() == length
        && std::equal(line.text.begin(), line.text.end(), text))
        return line;
    line.serial = 0;   // not valid until filled
    line.facts = PlainFacts(l, start, length, nullptr);
    line.text.assign(text, text + length);
    line.start = start;
    line.serial = l.serial;
    return line;
}

// The runs of the line text[lineOffset, ...) (utf8: its UTF-8) shown into a context with the line's origin at
// (px, py), turned by degrees, its start shift from the origin. User space runs y up: each run shows at its
// baseline in the face, spacing and colour it was measured with, and an underlined run gets its line as the
// port's drawing gives it (the run's logical width, from the font's metrics).
void ShowRunsInContext(CGContextRef context, const ATSUTextLayoutRec& l, UniCharArrayOffset lineOffset,
                       const Utf8Text& utf8, const std::vector<RunFacts>& runs, double shift, double degrees,
                       double px, double py, const ShapedText* shaped = nullptr)
{
    CGContextSaveGState(context);
    CGContextTranslateCTM(context, px, py);
    CGContextRotateCTM(context, degrees * M_PI / 180.0);
    for (const RunFacts& run : runs) {
        const ATSUStyleRec* style = &l.styles.back();
        UniCharArrayOffset unit = lineOffset + utf8.UnitAt(run.byteOffset), at = l.offset;
        for (size_t i = 0; i < l.styles.size(); at += l.runLengths[i], ++i)
            if (unit >= at && unit < at + l.runLengths[i]) {
                style = &l.styles[i];
                break;
            }
        // A run whose style has no colour of its own paints in the context's present fill, which the caller
        // may have set to a colour, a shade or a pattern.
        CGContextSaveGState(context);
        // The run's family is its font's (a fallback font's for characters the style's lacks); the face is
        // the one the style asked for, so that a synthesized bold or slant is shown as it was measured.
        CGContextSelectFont(context, run.family ? run.family->c_str() : "sans", run.points, kCGEncodingFontSpecific);
        PangoFontDescription* desc = NewStyleDescription(*style);
        CGContextSetFontFace(context, pango_font_description_get_weight(desc), pango_font_description_get_style(desc),
                             pango_font_description_get_stretch(desc));
        CGContextSetCharacterSpacing(context, SynthesizedSpacing(*style, desc));
        pango_font_description_free(desc);
        if (style->setTags & (1u << (kATSUColorTag - 256)))
            CGContextSetRGBFillColor(context, style->red / 65535.0, style->green / 65535.0, style->blue / 65535.0, 1);
        const double x = shift + static_cast<double>(run.x) / PANGO_SCALE, y = CrossStreamShift(*style);
        if (shaped && shaped->font)
            CGContextShowShapedTextAtPoint(context, x, y, utf8.bytes.data() + run.byteOffset,
                                           static_cast<size_t>(run.byteLength), *shaped);
        else
            CGContextShowTextAtPoint(context, x, y, utf8.bytes.data() + run.byteOffset,
                                     static_cast<size_t>(run.byteLength));
        if (run.underlineThickness > 0) {
            const double thickness = static_cast<double>(run.underlineThickness) / PANGO_SCALE;
            const double top = y + static_cast<double>(run.underlinePosition) / PANGO_SCALE;
            CGContextFillRect(context, CGRectMake(x, top - thickness, static_cast<double>(run.width) / PANGO_SCALE,
                                                  thickness));
        }
        CGContextRestoreGState(context);
    }
    CGContextRestoreGState(context);
}

}  // namespace

OSStatus ATSUDrawText(ATSUTextLayout layout, UniCharArrayOffset lineOffset, UniCharCount lineLength,
                      ATSUTextMeasurement x, ATSUTextMeasurement y)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (!ResolveRange(*layout, &lineOffset, &lineLength))
        return kATSUInvalidTextRangeErr;
    const ATSUTextLayoutRec& l = *layout;
    auto context = Control<CGContextRef>(l, kATSUCGContextTag);
    PortTextState port;
    if (context == nullptr && (!GetPortTextState(&port, true) || port.cr == nullptr)) {
        ReleasePortTextState(&port);
        return noErr;   // no port to draw into: nothing to do
    }
    double px = x == kATSUUseGrafPortPenLoc ? (context ? 0 : port.penH) : FixedToDouble(x);
    double py = y == kATSUUseGrafPortPenLoc ? (context ? 0 : port.penV) : FixedToDouble(y);
    Utf8Text utf8;
    double width = FixedToDouble(Control<Fixed>(l, kATSULineWidthTag));
    UniCharArrayOffset end = lineOffset + lineLength;
    bool lastLine = end == l.offset + l.length || (lineLength > 0 && (l.text[end - 1] == 13 || l.text[end - 1] == 10));
    bool noLastJustify = (Control<uint32_t>(l, kATSULineLayoutOptionsTag) & kATSLineLastNoJustification) != 0;
    bool truncate = width > 0 && Control<uint32_t>(l, kATSULineTruncationTag) == kATSUTruncateEnd;
    bool justify = width > 0 && !truncate && Control<Fract>(l, kATSULineJustificationFactorTag) > 0
                   && !(lastLine && noLastJustify);
    double degrees = FixedToDouble(Control<Fixed>(l, kATSULineRotationTag));
    // Flush: the slack at the width times the flush factor (a Fract, 2.30).
    auto shiftOf = [&](int logicalWidth) {
        double slack = width - static_cast<double>(logicalWidth) / PANGO_SCALE;
        return slack * (Control<Fract>(l, kATSULineFlushFactorTag) / 1073741824.0);
    };
    if (context != nullptr && !truncate && !justify) {
        // Into a context, a plain line is shown from its kept facts: no layout of its own. The runs are
        // copied: what the context draws (a pattern's cell, say) may lay text out and let the facts go.
        const LineFacts& facts = DrawnFacts(l, lineOffset, lineLength).facts;
        utf8 = ToUtf8(l.text + lineOffset, lineLength);
        const double shift = width > 0 ? shiftOf(facts.logical.width) : 0;
        const std::vector<RunFacts> runs = facts.runs;
        const ShapedText shaped = facts.Shaped();
        ShowRunsInContext(context, l, lineOffset, utf8, runs, shift, degrees, px, py, &shaped);
        return noErr;
    }
    // A line truncated or justified to the width gets a layout of its own; any other is the plain one.
    PangoLayout* pl = truncate || justify ? RangeLayout(l, lineOffset, lineLength, &utf8)
                                          : PlainLayout(l, lineOffset, lineLength, &utf8);
    double shift = 0;   // the line's start from its origin
    if (width > 0) {
        if (truncate) {
            pango_layout_set_width(pl, static_cast<int>(width * PANGO_SCALE));
            pango_layout_set_ellipsize(pl, PANGO_ELLIPSIZE_END);
        } else if (justify) {
            pango_layout_set_width(pl, static_cast<int>(width * PANGO_SCALE));
            pango_layout_set_justify(pl, TRUE);
            pango_layout_set_justify_last_line(pl, TRUE);
        }
        PangoRectangle logical;
        pango_layout_get_extents(pl, nullptr, &logical);
        shift = shiftOf(logical.width);
    }
    if (context != nullptr) {
        ShowRunsInContext(context, l, lineOffset, utf8, FactsOfLayout(pl).runs, shift, degrees, px, py);
    } else {
        double baseline = static_cast<double>(pango_layout_get_baseline(pl)) / PANGO_SCALE;
        cairo_save(port.cr);
        cairo_translate(port.cr, px, py);
        cairo_rotate(port.cr, -degrees * M_PI / 180.0);   // y runs down: counter-clockwise is negative
        cairo_move_to(port.cr, shift, -baseline);
        pango_cairo_show_layout(port.cr, pl);
        cairo_restore(port.cr);
        ReleasePortTextState(&port);
    }
    g_object_unref(pl);
    return noErr;
}

namespace {

struct Break {
    UniCharArrayOffset next;   // the next line's start
    bool inWord;               // the break falls inside a word
};

// The breaks of text[lineStart, lineStart + length) laid out as a whole at lineWidth (0: no width), in
// *breaks one per line but the last, for at most |lines| lines: false when the text makes one line. Lines
// past |lines| go on one ellipsized last line, never broken.
bool LineBreaks(const ATSUTextLayoutRec& l, UniCharArrayOffset lineStart, UniCharCount length,
                ATSUTextMeasurement lineWidth, int lines, std::vector<Break>* breaks)
{
    breaks->clear();
    // The plain layout answers unless the width is set and its one line is longer: a line within the
    // width is never wrapped, and one line within it (most labels) is answered from its kept facts.
    Utf8Text utf8;
    const int width = lineWidth > 0 ? static_cast<int>(FixedToDouble(lineWidth) * PANGO_SCALE) : 0;
    if (const LineFacts& facts = DrawnFacts(l, lineStart, length).facts;
        facts.lineCount == 1 && (lineWidth <= 0 || facts.logical.width <= width))
        return false;
    PangoLayout* pl = nullptr;
    if (lineWidth > 0) {
        pl = RangeLayout(l, lineStart, length, &utf8);
        pango_layout_set_width(pl, width);
        pango_layout_set_wrap(pl, PANGO_WRAP_WORD_CHAR);
        // Only the first lines' ends are wanted: the rest goes on one ellipsized line, not broken line by line.
        pango_layout_set_height(pl, -std::max(lines, 2));
        pango_layout_set_ellipsize(pl, PANGO_ELLIPSIZE_END);
    } else {
        pl = PlainLayout(l, lineStart, length, &utf8);
    }
    int nAttrs = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(pl, &nAttrs);
    const PangoLayoutLine* line = nullptr;
    for (GSList* item = pango_layout_get_lines_readonly(pl); item; item = item->next) {
        const auto* next = static_cast<const PangoLayoutLine*>(item->data);
        if (line) {
            // A break with no line end and no break opportunity before it falls inside a word.
            const long chars = g_utf8_pointer_to_offset(utf8.bytes.data(), utf8.bytes.data() + next->start_index);
            const bool hardEnd = line->start_index + line->length < next->start_index;
            breaks->push_back({lineStart + utf8.UnitAt(next->start_index),
                               !hardEnd && chars < nAttrs && !attrs[chars].is_line_break});
        }
        line = next;
    }
    g_object_unref(pl);
    return !breaks->empty();
}

// The break after the line at lineStart settled by the last window laid out, or null.
const ATSUTextLayoutRec::KeptBreak* KeptBreakAt(const ATSUTextLayoutRec& l, UniCharArrayOffset lineStart,
                                                UniCharArrayOffset end, ATSUTextMeasurement lineWidth)
{
    if (l.keptBreaks.empty() || l.keptSerial != l.serial || l.keptWidth != lineWidth || lineStart < l.keptFrom)
        return nullptr;
    const UniCharArrayOffset windowEnd = l.keptFrom + l.keptWindow.size();
    if (windowEnd > end || (l.keptToTheEnd && windowEnd != end))
        return nullptr;
    const auto kept = std::find_if(l.keptBreaks.begin(), l.keptBreaks.end(),
                                   [&](const ATSUTextLayoutRec::KeptBreak& k) { return k.start == lineStart; });
    if (kept == l.keptBreaks.end() ||
        !std::equal(l.keptWindow.begin(), l.keptWindow.end(), l.text + l.keptFrom))
        return nullptr;
    return &*kept;
}

// The first line is looked for in a window of the text that grows until the line ends well inside it:
// the break depends on the line's text and on a few characters after it, never on the text further on.
// Breaking a text into lines then lays out each line's length (and the margin) a few times over, not
// the whole rest of the text for every line. The lines after the first that end well inside the window are
// settled too, and kept for the calls that ask for them next.
// The first window holds kWindowLines lines as long as the last line broken in the layout and the margin (a
// narrow column of text breaks every few characters), or 64 characters for a layout's first line.
constexpr UniCharCount kFirstBreakWindow = 64;
constexpr UniCharCount kBreakMargin = 16;
constexpr int kWindowLines = 8;

}  // namespace

OSStatus ATSUBreakLine(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUTextMeasurement lineWidth,
                       Boolean useAsSoftLineBreak, UniCharArrayOffset* lineBreak)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    UniCharCount rest = kATSUToTextEnd;
    if (!ResolveRange(*layout, &lineStart, &rest))
        return kATSUInvalidTextRangeErr;
    if (lineWidth <= 0)
        lineWidth = Control<Fixed>(*layout, kATSULineWidthTag);
    UniCharArrayOffset end = lineStart + rest;
    OSStatus result = noErr;
    UniCharArrayOffset at = end;
    if (const ATSUTextLayoutRec::KeptBreak* kept = KeptBreakAt(*layout, lineStart, end, lineWidth)) {
        at = kept->next;
        layout->lastLineLength = at - lineStart;
        result = kept->inWord ? OSStatus{kATSULineBreakInWord} : OSStatus{noErr};
    } else {
        const UniCharCount last = layout->lastLineLength;
        const UniCharCount first =
            last > 0 && last < rest ? kWindowLines * last + kBreakMargin : kFirstBreakWindow;
        std::vector<Break> breaks;
        for (UniCharCount window = std::min(rest, first); window > 0;) {
            // As many lines as the window settles (those ending a margin before its end), and the next.
            const int lines =
                last > 0 ? int(std::min<UniCharCount>((window > kBreakMargin ? window - kBreakMargin : 0) / last + 2, 64))
                         : kWindowLines;
            const bool broken = LineBreaks(*layout, lineStart, window, lineWidth, lines, &breaks);
            const bool whole = window == rest;
            const auto settled = [&](const Break& b) { return whole || b.next + kBreakMargin <= lineStart + window; };
            if (whole || (broken && settled(breaks[0]))) {
                if (broken) {
                    at = breaks[0].next;
                    layout->lastLineLength = at - lineStart;
                    result = breaks[0].inWord ? OSStatus{kATSULineBreakInWord} : OSStatus{noErr};
                    // The lines after it: the last one of an ellipsized layout holds the rest, unbroken.
                    layout->keptBreaks.clear();
                    for (size_t k = 1; k < breaks.size() && settled(breaks[k]); ++k)
                        layout->keptBreaks.push_back({breaks[k - 1].next, breaks[k].next, breaks[k].inWord});
                    layout->keptWindow.assign(layout->text + lineStart, layout->text + lineStart + window);
                    layout->keptFrom = lineStart;
                    layout->keptWidth = lineWidth;
                    layout->keptSerial = layout->serial;
                    layout->keptToTheEnd = whole;
                }
                break;
            }
            window = rest - window <= window ? rest : window * 2;
        }
    }
    if (lineBreak)
        *lineBreak = at;
    if (useAsSoftLineBreak && at < end)
        layout->softBreaks.insert(at);
    return result;
}

OSStatus ATSUBatchBreakLines(ATSUTextLayout layout, UniCharArrayOffset rangeStart, UniCharCount rangeLength,
                             ATSUTextMeasurement lineWidth, ItemCount* numberOfSoftBreaks)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (!ResolveRange(*layout, &rangeStart, &rangeLength))
        return kATSUInvalidTextRangeErr;
    std::erase_if(layout->softBreaks,
                  [&](UniCharArrayOffset b) { return b > rangeStart && b < rangeStart + rangeLength; });
    // Lines break within the range only: a copy of the layout ending there does the breaking.
    ATSUTextLayoutRec range = *layout;
    range.length = rangeStart + rangeLength - range.offset;
    ItemCount n = 0;
    for (UniCharArrayOffset at = rangeStart; at < rangeStart + rangeLength;) {
        UniCharArrayOffset next = at;
        OSStatus err = ATSUBreakLine(&range, at, lineWidth, false, &next);
        if (err != noErr && err != kATSULineBreakInWord)
            return err;
        if (next <= at || next >= rangeStart + rangeLength)
            break;
        layout->softBreaks.insert(next);
        ++n;
        at = next;
    }
    if (numberOfSoftBreaks)
        *numberOfSoftBreaks = n;
    return noErr;
}

OSStatus ATSUSetSoftLineBreak(ATSUTextLayout layout, UniCharArrayOffset lineBreak)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (lineBreak < layout->offset || lineBreak > layout->offset + layout->length)
        return kATSUInvalidTextRangeErr;
    layout->softBreaks.insert(lineBreak);
    return noErr;
}

OSStatus ATSUGetSoftLineBreaks(ATSUTextLayout layout, UniCharArrayOffset rangeStart, UniCharCount rangeLength,
                               ItemCount maximumBreaks, UniCharArrayOffset breaks[], ItemCount* actualNumberOfBreaks)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (!ResolveRange(*layout, &rangeStart, &rangeLength))
        return kATSUInvalidTextRangeErr;
    ItemCount n = 0;
    for (UniCharArrayOffset b : layout->softBreaks) {
        if (b < rangeStart || b > rangeStart + rangeLength)
            continue;
        if (breaks != nullptr && n < maximumBreaks)
            breaks[n] = b;
        ++n;
    }
    if (actualNumberOfBreaks)
        *actualNumberOfBreaks = n;
    return noErr;
}

OSStatus ATSUClearSoftLineBreaks(ATSUTextLayout layout, UniCharArrayOffset rangeStart, UniCharCount rangeLength)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (!ResolveRange(*layout, &rangeStart, &rangeLength))
        return kATSUInvalidTextRangeErr;
    std::erase_if(layout->softBreaks,
                  [&](UniCharArrayOffset b) { return b >= rangeStart && b <= rangeStart + rangeLength; });
    return noErr;
}

OSStatus ATSUMeasureTextImage(ATSUTextLayout layout, UniCharArrayOffset lineStart, UniCharCount lineLength,
                              ATSUTextMeasurement x, ATSUTextMeasurement y, Rect* imageRect)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (imageRect == nullptr)
        return paramErr;
    if (!ResolveRange(*layout, &lineStart, &lineLength))
        return kATSUInvalidTextRangeErr;
    Utf8Text utf8;
    PangoLayout* pl = PlainLayout(*layout, lineStart, lineLength, &utf8);
    PangoRectangle ink;
    pango_layout_get_extents(pl, &ink, nullptr);
    double baseline = static_cast<double>(pango_layout_get_baseline(pl)) / PANGO_SCALE;
    g_object_unref(pl);
    double ox = FixedToDouble(x), oy = FixedToDouble(y);
    if (ink.width <= 0 || ink.height <= 0) {
        SetRect(imageRect, static_cast<int16_t>(std::lround(ox)), static_cast<int16_t>(std::lround(oy)),
                static_cast<int16_t>(std::lround(ox)), static_cast<int16_t>(std::lround(oy)));
        return noErr;
    }
    double left = static_cast<double>(ink.x) / PANGO_SCALE, top = static_cast<double>(ink.y) / PANGO_SCALE - baseline;
    double right = left + static_cast<double>(ink.width) / PANGO_SCALE;
    double bottom = top + static_cast<double>(ink.height) / PANGO_SCALE;
    double degrees = FixedToDouble(Control<Fixed>(*layout, kATSULineRotationTag));
    double xs[4] = {left, right, right, left}, ys[4] = {top, top, bottom, bottom};
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (int i = 0; i < 4; ++i) {
        Turn(degrees, &xs[i], &ys[i]);
        minX = std::min(minX, xs[i]), maxX = std::max(maxX, xs[i]);
        minY = std::min(minY, ys[i]), maxY = std::max(maxY, ys[i]);
    }
    auto clamp16 = [](double v) { return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0)); };
    SetRect(imageRect, clamp16(std::floor(ox + minX)), clamp16(std::floor(oy + minY)), clamp16(std::ceil(ox + maxX)),
            clamp16(std::ceil(oy + maxY)));
    return noErr;
}

OSStatus ATSUGetGlyphBounds(ATSUTextLayout layout, ATSUTextMeasurement x, ATSUTextMeasurement y,
                            UniCharArrayOffset start, UniCharCount length, uint16_t /*typeOfBounds*/,
                            ItemCount maxBounds, ATSTrapezoid bounds[], ItemCount* actualBounds)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (!ResolveRange(*layout, &start, &length))
        return kATSUInvalidTextRangeErr;
    double degrees = FixedToDouble(Control<Fixed>(*layout, kATSULineRotationTag));
    double ox = FixedToDouble(x), oy = FixedToDouble(y);
    double baseline = 0;   // of the present line, below the first
    ItemCount n = 0;
    Fixed lastDescent = 0;
    for (auto [lineStart, lineLength] : LinesOf(*layout, start, length)) {
        // The line's unjustified bounds (as ATSUGetUnjustifiedBounds gives them) from its facts.
        const LineFacts& facts = DrawnFacts(*layout, lineStart, lineLength).facts;
        auto fx = [](int pangoUnits) { return DoubleToFixed(static_cast<double>(pangoUnits) / PANGO_SCALE); };
        const Fixed before = fx(facts.logical.x), after = fx(facts.logical.x + facts.logical.width);
        const Fixed ascent = fx(facts.baseline - facts.logical.y);
        const Fixed descent = fx(facts.logical.y + facts.logical.height - facts.baseline);
        if (n > 0)
            baseline += FixedToDouble(lastDescent) + FixedToDouble(ascent);
        lastDescent = descent;
        if (bounds != nullptr && n < maxBounds) {
            double xs[4] = {FixedToDouble(before), FixedToDouble(after), FixedToDouble(after), FixedToDouble(before)};
            double ys[4] = {baseline - FixedToDouble(ascent), baseline - FixedToDouble(ascent),
                            baseline + FixedToDouble(descent), baseline + FixedToDouble(descent)};
            FixedPoint* corners[4] = {&bounds[n].upperLeft, &bounds[n].upperRight, &bounds[n].lowerRight,
                                      &bounds[n].lowerLeft};
            for (int i = 0; i < 4; ++i) {
                if (degrees != 0)   // turned by 0 degrees, a corner stays where it is
                    Turn(degrees, &xs[i], &ys[i]);
                *corners[i] = {DoubleToFixed(ox + xs[i]), DoubleToFixed(oy + ys[i])};
            }
        }
        ++n;
    }
    if (actualBounds)
        *actualBounds = n;
    return noErr;
}

OSStatus ATSUOffsetToPosition(ATSUTextLayout layout, UniCharArrayOffset offset, Boolean isLeading,
                              ATSUCaret* mainCaret, ATSUCaret* secondCaret, Boolean* isSplit)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    UniCharCount rest = 0;
    if (!ResolveRange(*layout, &offset, &rest))
        return kATSUInvalidTextRangeErr;
    double baseline = 0;
    ATSUCaret caret{};
    Fixed lastDescent = 0;
    bool first = true;
    const auto lines = LinesOf(*layout, layout->offset, layout->length);
    for (size_t i = 0; i < lines.size(); ++i) {
        auto [lineStart, lineLength] = lines[i];
        Fixed ascent = 0, descent = 0;
        ATSUGetUnjustifiedBounds(layout, lineStart, lineLength, nullptr, nullptr, &ascent, &descent);
        if (!first)
            baseline += FixedToDouble(lastDescent) + FixedToDouble(ascent);
        first = false;
        lastDescent = descent;
        // An offset at a soft break is the start of the next line.
        if (offset > lineStart + lineLength || (offset == lineStart + lineLength && i + 1 < lines.size()))
            continue;
        Utf8Text utf8;
        PangoLayout* pl = PlainLayout(*layout, lineStart, lineLength, &utf8);
        PangoRectangle pos;
        auto index = static_cast<size_t>(offset - lineStart);
        pango_layout_index_to_pos(pl, utf8.offsets[index], &pos);
        double cx = static_cast<double>(pos.x) / PANGO_SCALE;
        if (!isLeading && index == lineLength && lineLength > 0) {   // the trailing edge of the last character
            PangoRectangle logical;
            pango_layout_get_extents(pl, nullptr, &logical);
            cx = static_cast<double>(logical.x + logical.width) / PANGO_SCALE;
        }
        g_object_unref(pl);
        caret = {DoubleToFixed(cx), DoubleToFixed(baseline + FixedToDouble(descent)), DoubleToFixed(cx),
                 DoubleToFixed(baseline - FixedToDouble(ascent))};
        break;
    }
    if (mainCaret) *mainCaret = caret;
    if (secondCaret) *secondCaret = caret;
    if (isSplit) *isSplit = false;
    return noErr;
}

bool GetPortTextState(PortTextState* state, bool forDrawing)
{
    *state = PortTextState{};
    return CurrentPortTextState(state, forDrawing);
}

void ReleasePortTextState(PortTextState* state)
{
    if (state->done != nullptr)
        state->done(state);
    state->done = nullptr;
    state->cr = nullptr;
}
