// RichLayout.cpp - rich text laid out with Pango, one layout per paragraph, drawn to Cairo and to PDF bytes.
#include "text/richtext/RichText.h"

#include "toolbox/fonts/TextPango.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quartz/ShapedText.h"

#include <pango/pangocairo.h>

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The family Pango draws a run's font name with: an installed family's own, else the name (fontconfig
// substitutes).
std::string DrawingFamily(const RichAttributes& a)
{
    // A name that matches no installed family, or whose family has no drawing name, falls through
    // to the run's own name, so the result is empty only when the run's family is.
    RichFace face = RichFaceOf(a.family);
    if (face.family != kInvalidFontFamily) {
        std::string name = FontFamilyDrawingName(face.family);
        if (!name.empty())
            return name;
    }
    return a.family;
}

// Builds the font description of one run. The caller owns the result and frees it with
// pango_font_description_free.
PangoFontDescription* NewDescription(const RichAttributes& a)
{
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, DrawingFamily(a).c_str());
    // The family set above no longer says which face the run named, so the traits must include
    // those of the name itself. A run named "LiberationSans-Bold" is drawn bold even when its own
    // bold trait is off.
    uint8_t traits = RichRunTraits(a);
    pango_font_description_set_weight(d, traits & kRichBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // A real italic wins over obliqueness. Any nonzero obliqueness gives the same oblique style,
    // whatever its amount.
    pango_font_description_set_style(d, traits & kRichItalic ? PANGO_STYLE_ITALIC
                                        : a.obliqueness != 0  ? PANGO_STYLE_OBLIQUE
                                                              : PANGO_STYLE_NORMAL);
    pango_font_description_set_stretch(d, traits & kRichCondensed  ? PANGO_STRETCH_CONDENSED
                                          : traits & kRichExpanded ? PANGO_STRETCH_EXPANDED
                                                                   : PANGO_STRETCH_NORMAL);
    // Pango sizes are in 1/PANGO_SCALE (1/1024) of a point, so 12 points become 12288. Sizes below
    // one point, zero and negative ones included, are raised to one point.
    pango_font_description_set_size(d, int(std::lround(std::max(a.size, 1.0) * PANGO_SCALE)));
    return d;
}

// Turns a 0 to 1 colour component into Pango's 16-bit one, clamping first so that the cast cannot
// wrap: 0.5 becomes 32768 and 1.2 becomes 65535.
guint16 Component(float v) { return guint16(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f)); }

// Gives the attribute its byte range and hands it to the list, which owns it from then on. The
// range must be set before the insertion, because the list keeps its attributes ordered by start
// index.
void Insert(PangoAttrList* list, PangoAttribute* attribute, guint start, guint end)
{
    attribute->start_index = start;
    attribute->end_index = end;
    pango_attr_list_insert(list, attribute);
}

// Points a script level raises (or lowers) the baseline by.
double RiseOf(const RichAttributes& a) { return a.scriptLevel * a.size / 3.0; }

}  // namespace

// Cuts the runs to [start, end) and turns each piece into Pango attributes whose indexes are bytes
// from start. byteOffsets needs an entry for end as well, so end - start + 1 of them. The caller
// releases the list with pango_attr_list_unref.
PangoAttrList* NewRichAttributes(const AttributedText& text, uint32_t start, uint32_t end,
                                 const std::vector<int>& byteOffsets)
{
    PangoAttrList* list = pango_attr_list_new();
    for (size_t r = 0; r < text.runs.size(); r++) {
        uint32_t from = std::max(text.runs[r].start, start);
        // A run stores only its start and lasts until the next run's start, or the end of the text
        // for the last one. With runs at 0 and 15 and the range [10, 20), the pieces are [10, 15)
        // and [15, 20).
        uint32_t to = std::min(r + 1 < text.runs.size() ? text.runs[r + 1].start : uint32_t(text.text.size()), end);
        if (from >= to)
            continue;
        const RichAttributes& a = text.runs[r].attributes;
        guint b0 = guint(byteOffsets[from - start]), b1 = guint(byteOffsets[to - start]);
        PangoFontDescription* d = NewDescription(a);
        Insert(list, pango_attr_font_desc_new(d), b0, b1);
        // The attribute holds its own copy of the description, so this one is freed here.
        pango_font_description_free(d);
        if (a.hasColor)
            Insert(list, pango_attr_foreground_new(Component(a.color.red), Component(a.color.green),
                                                   Component(a.color.blue)), b0, b1);
        if (a.underline) {
            Insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), b0, b1);
            if (a.hasUnderlineColor)
                Insert(list, pango_attr_underline_color_new(Component(a.underlineColor.red),
                                                            Component(a.underlineColor.green),
                                                            Component(a.underlineColor.blue)), b0, b1);
        }
        // Level 1 at 12 points raises the run by 4 points, or 4096 Pango units; a negative level
        // lowers it. The font size itself does not change here.
        if (a.scriptLevel != 0)
            Insert(list, pango_attr_rise_new(int(std::lround(RiseOf(a) * PANGO_SCALE))), b0, b1);
        if (a.expansion != 0)
            Insert(list, pango_attr_letter_spacing_new(int(std::lround(a.expansion * PANGO_SCALE))), b0, b1);
    }
    return list;
}

// One paragraph as laid out. Pango counts in UTF-8 bytes from the paragraph's start, while the
// class's callers count in UTF-16 units from the start of the text; utf8 holds the table between
// the two. The layout reference is released by RichTextLayout's destructor, not by this record.
struct RichTextLayout::Paragraph {
    uint32_t start = 0, end = 0;   // UTF-16 offsets, the paragraph's line feed not included
    Utf8Text utf8;
    PangoLayout* layout = nullptr;
    // Points from the top of the whole text, growing downwards.
    double top = 0, height = 0;

    // The byte index of a text offset. Offsets outside the paragraph are clamped to its ends,
    // which lets SelectionRects pass a whole selection to each paragraph it touches: in a
    // paragraph [10, 15), offset 20 gives the byte of unit 5.
    int ByteOf(uint32_t offset) const
    {
        uint32_t i = std::clamp(offset, start, end) - start;
        return utf8.offsets[i];
    }
};

// Splits the text at line feeds and stacks one layout per piece. The loop runs at least once, so
// even an empty text has one paragraph, and the other methods rely on that when they call
// paragraphs.back(). A final line feed adds an empty paragraph: "a\n" gives [0, 1) and [2, 2).
RichTextLayout::RichTextLayout(const AttributedText& text, double width) : width(width)
{
    PangoContext* context = SharedPangoContext();
    double y = 0;
    uint32_t start = 0;
    const uint32_t length = uint32_t(text.text.size());
    while (true) {
        uint32_t end = start;
        while (end < length && text.text[end] != u'\n')
            end++;
        auto p = std::make_unique<Paragraph>();
        p->start = start;
        p->end = end;
        p->utf8 = ToUtf8(reinterpret_cast<const UniChar*>(text.text.data()) + start, end - start);
        p->layout = pango_layout_new(context);
        pango_layout_set_text(p->layout, p->utf8.bytes.data(), int(p->utf8.bytes.size()));
        // The attributes at the paragraph's start decide its alignment as a whole. They also give
        // the layout's base font, from which an empty paragraph gets its height, since
        // NewRichAttributes adds nothing for an empty range.
        const RichAttributes& first = text.AttributesAt(start);
        PangoFontDescription* d = NewDescription(first);
        pango_layout_set_font_description(p->layout, d);
        pango_font_description_free(d);
        PangoAttrList* attributes = NewRichAttributes(text, start, end, p->utf8.offsets);
        pango_layout_set_attributes(p->layout, attributes);
        // The layout keeps its own reference to the list, as it keeps its own copy of the
        // description above.
        pango_attr_list_unref(attributes);
        // With a width of zero or less the layout is left without one, and Pango then does not
        // wrap: each paragraph stays on one line unless its text holds another break.
        if (width > 0) {
            pango_layout_set_width(p->layout, int(std::lround(width * PANGO_SCALE)));
            // Lines break between words, and inside a word only when it does not fit on a line by
            // itself.
            pango_layout_set_wrap(p->layout, PANGO_WRAP_WORD_CHAR);
        }
        switch (first.alignment) {
        case kRichCenter: pango_layout_set_alignment(p->layout, PANGO_ALIGN_CENTER); break;
        case kRichRight: pango_layout_set_alignment(p->layout, PANGO_ALIGN_RIGHT); break;
        case kRichJustified: pango_layout_set_justify(p->layout, TRUE); break;
        default: pango_layout_set_alignment(p->layout, PANGO_ALIGN_LEFT); break;
        }
        int w = 0, h = 0;
        // The size is asked for only after text, font, attributes, width and alignment are set,
        // since wrapping and font sizes decide the height on which the next paragraph's top
        // depends.
        pango_layout_get_size(p->layout, &w, &h);
        p->top = y;
        p->height = double(h) / PANGO_SCALE;
        y += p->height;
        paragraphs.push_back(std::move(p));
        // The loop ends at the end of the text, not at a line feed. When end stands on a line
        // feed, the next paragraph starts after it, so the line feed belongs to no paragraph.
        if (end >= length)
            break;
        start = end + 1;
    }
}

RichTextLayout::~RichTextLayout()
{
    for (auto& p : paragraphs)
        g_object_unref(p->layout);
}

// The paragraphs are stacked without gaps, so the bottom of the last one is the height of the
// whole text.
double RichTextLayout::Height() const
{
    return paragraphs.empty() ? 0 : paragraphs.back()->top + paragraphs.back()->height;
}

void RichTextLayout::Draw(cairo_t* cr) const
{
    cairo_save(cr);
    // Black is the colour of runs without a foreground attribute; Pango sets the others from their
    // attributes.
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const auto& p : paragraphs) {
        cairo_move_to(cr, 0, p->top);
        pango_cairo_show_layout(cr, p->layout);
    }
    cairo_restore(cr);
}

// Walks the laid-out runs and shows each through the context's text calls. Layout positions grow
// downwards and the context's y grows upwards, so each baseline is negated on the way out.
void RichTextLayout::DrawInContext(CGContextRef c, const RichColor* colour) const
{
    for (const auto& p : paragraphs) {
        PangoLayoutIter* it = pango_layout_get_iter(p->layout);
        do {
            PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
            // Pango reports a null run at the end of each line. In a do-while loop, continue goes
            // to the condition, so the iterator still moves on to the next run.
            if (!run || !run->item->analysis.font)
                continue;
            PangoRectangle logical;
            pango_layout_iter_get_run_extents(it, nullptr, &logical);
            // The iterator gives the line's baseline; y_offset is the run's rise, positive
            // upwards. With the line's baseline at 20 and a rise of 4, the run is shown at y =
            // -16.
            const double baseline = p->top + double(pango_layout_iter_get_baseline(it) - run->y_offset) / PANGO_SCALE;
            PangoFont* font = run->item->analysis.font;
            PangoFontDescription* d = pango_font_describe(font);
            const char* family = pango_font_description_get_family(d);
            double size = double(pango_font_description_get_size(d)) / PANGO_SCALE;
            CGContextSaveGState(c);
            CGContextSelectFont(c, family ? family : "sans", size > 0 ? size : 12, kCGEncodingFontSpecific);
            CGContextSetFontFace(c, int(pango_font_description_get_weight(d)), int(pango_font_description_get_style(d)),
                                 int(pango_font_description_get_stretch(d)));
            pango_font_description_free(d);
            bool underline = false;
            RichColor fill = colour ? *colour : RichColor{};
            // Pango uses up the font attributes while splitting the text into items and leaves the
            // others, colour and underline among them, in extra_attrs. A colour given by the
            // caller wins over the run's foreground.
            for (GSList* l = run->item->analysis.extra_attrs; l; l = l->next) {
                const PangoAttribute* a = static_cast<const PangoAttribute*>(l->data);
                if (a->klass->type == PANGO_ATTR_FOREGROUND && !colour) {
                    const PangoColor& pc = reinterpret_cast<const PangoAttrColor*>(a)->color;
                    fill = RichColor{pc.red / 65535.0f, pc.green / 65535.0f, pc.blue / 65535.0f, 1};
                } else if (a->klass->type == PANGO_ATTR_UNDERLINE) {
                    underline = reinterpret_cast<const PangoAttrInt*>(a)->value != PANGO_UNDERLINE_NONE;
                }
            }
            CGContextSetRGBFillColor(c, fill.red, fill.green, fill.blue, fill.alpha);
            // The run's characters go with its glyphs (a PDF keeps them as text); the glyphs are shown as
            // shaped unless one is not a real glyph of the font, when the context shapes the characters.
            ShapedText shaped;
            shaped.font = FontIdentity(font);
            bool real = shaped.font != nullptr;
            // One glyph that is empty, marked unknown or above 16 bits is enough to send the whole
            // run to the character path. The log_clusters entries are byte offsets from the item's
            // start, matching chars below.
            for (int g = 0; g < run->glyphs->num_glyphs; ++g) {
                const PangoGlyphInfo& info = run->glyphs->glyphs[g];
                real = real && info.glyph != PANGO_GLYPH_EMPTY && !(info.glyph & PANGO_GLYPH_UNKNOWN_FLAG)
                       && info.glyph <= 0xFFFF;
                shaped.glyphs.push_back(info);
                shaped.clusters.push_back(run->glyphs->log_clusters[g]);
            }
            const char* chars = p->utf8.bytes.data() + run->item->offset;
            const double x = double(logical.x) / PANGO_SCALE;
            if (real)
                CGContextShowShapedTextAtPoint(c, x, -baseline, chars, size_t(run->item->length), shaped);
            else
                CGContextShowTextAtPoint(c, x, -baseline, chars, size_t(run->item->length));
            if (underline) {
                PangoFontMetrics* m = pango_font_get_metrics(font, nullptr);
                const double position = double(pango_font_metrics_get_underline_position(m)) / PANGO_SCALE;
                const double thickness = std::max(double(pango_font_metrics_get_underline_thickness(m)) / PANGO_SCALE, 0.5);
                pango_font_metrics_unref(m);
                // Pango gives the underline's top as a height above the baseline, mostly negative.
                // With the baseline at 20, position -1.5 and thickness 1, the rectangle covers y
                // from -22.5 to -21.5. The minimum thickness of 0.5 keeps very thin lines visible.
                CGContextFillRect(c, CGRectMake(double(logical.x) / PANGO_SCALE, -baseline + position - thickness,
                                                double(logical.width) / PANGO_SCALE, thickness));
            }
            CGContextRestoreGState(c);
        } while (pango_layout_iter_next_run(it));
        pango_layout_iter_free(it);
    }
}

// An offset equal to a paragraph's end, just before its line feed, still belongs to that
// paragraph: in "ab\ncd", offset 2 is in the first and 3 in the second. Offsets past the text give
// the last paragraph.
const RichTextLayout::Paragraph* RichTextLayout::ParagraphOf(uint32_t offset) const
{
    for (const auto& p : paragraphs)
        if (offset <= p->end)
            return p.get();
    return paragraphs.back().get();
}

uint32_t RichTextLayout::OffsetAt(double x, double y) const
{
    // A point below the text falls to the last paragraph; one above it falls to the first, whose
    // bottom it is also above.
    const Paragraph* p = paragraphs.back().get();
    for (const auto& q : paragraphs)
        if (y < q->top + q->height) {
            p = q.get();
            break;
        }
    int index = 0, trailing = 0;
    // Pango takes y from the paragraph's own top and picks the nearest position for a point
    // outside the layout. trailing is the number of characters to step over when the point lies in
    // the later half of a cluster, so the loop below moves whole UTF-8 characters, never single
    // bytes.
    pango_layout_xy_to_index(p->layout, int(std::lround(x * PANGO_SCALE)),
                             int(std::lround((y - p->top) * PANGO_SCALE)), &index, &trailing);
    const char* bytes = p->utf8.bytes.c_str();
    while (trailing-- > 0 && size_t(index) < p->utf8.bytes.size())
        index = int(g_utf8_next_char(bytes + index) - bytes);
    return std::min(p->start + p->utf8.UnitAt(index), p->end);
}

void RichTextLayout::CaretAt(uint32_t offset, double* x, double* top, double* height) const
{
    const Paragraph* p = ParagraphOf(offset);
    PangoRectangle strong;
    // The strong cursor is where text of the paragraph's base direction would be inserted; the
    // weak one, which differs only in mixed-direction text, is not asked for.
    pango_layout_get_cursor_pos(p->layout, p->ByteOf(offset), &strong, nullptr);
    *x = double(strong.x) / PANGO_SCALE;
    *top = p->top + double(strong.y) / PANGO_SCALE;
    *height = double(strong.height) / PANGO_SCALE;
}

std::vector<std::array<double, 4>> RichTextLayout::SelectionRects(uint32_t from, uint32_t to) const
{
    std::vector<std::array<double, 4>> rects;
    if (from >= to)
        return rects;
    for (const auto& p : paragraphs) {
        // A paragraph whose end equals from is kept, because its line feed may be the first thing
        // selected. For [1, 4) of "ab\ncd", the first paragraph gives bytes 1 to 2 plus its line
        // end, the second bytes 0 to 1.
        if (p->end < from || p->start >= to)
            continue;
        int b0 = p->ByteOf(from), b1 = p->ByteOf(to);
        bool throughEnd = to > p->end;   // the line feed is selected: to the right edge
        PangoLayoutIter* it = pango_layout_get_iter(p->layout);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
            int lineStart = line->start_index, lineEnd = line->start_index + line->length;
            if (b1 < lineStart || b0 > lineEnd || (b0 == b1 && !throughEnd))
                continue;
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            int* ranges = nullptr;
            int count = 0;
            // Both indexes are cut to the line, since Pango stretches a range that passes the
            // line's ends out to the layout's edge. Mixed-direction text can give several ranges
            // for one line, and the array is the caller's to free.
            pango_layout_line_get_x_ranges(line, std::max(b0, lineStart), std::min(b1, lineEnd), &ranges, &count);
            double lineTop = p->top + double(logical.y) / PANGO_SCALE;
            double lineHeight = double(logical.height) / PANGO_SCALE;
            for (int i = 0; i < count; i++) {
                double x0 = double(ranges[2 * i]) / PANGO_SCALE, x1 = double(ranges[2 * i + 1]) / PANGO_SCALE;
                if (x1 > x0)
                    rects.push_back({x0, lineTop, x1 - x0, lineHeight});
            }
            g_free(ranges);
            // The line feed sits after the last wrapped line only, so just that line gets the
            // extra rectangle. Without a layout width it is 4 points wide, which also makes a
            // selected empty paragraph visible.
            if (throughEnd && pango_layout_iter_at_last_line(it)) {
                double x = double(logical.x + logical.width) / PANGO_SCALE;
                double right = width > 0 ? width : x + 4;
                if (right > x)
                    rects.push_back({x, lineTop, right - x, lineHeight});
            }
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
    }
    return rects;
}

// Searches from the offset back to a word start and on to a word end, stopping at the paragraph's
// ends. In "foo bar", offset 5 gives [4, 7), and offset 3, right after the first word, gives [0,
// 3).
void RichTextLayout::WordAt(uint32_t offset, uint32_t* from, uint32_t* to) const
{
    const Paragraph* p = ParagraphOf(offset);
    int n = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(p->layout, &n);
    // Character positions of the paragraph (log attrs are per character, one more for the end).
    const char* bytes = p->utf8.bytes.c_str();
    int byte = p->ByteOf(offset);
    int chars = int(g_utf8_pointer_to_offset(bytes, bytes + byte));
    int a = chars, b = chars;
    while (a > 0 && !attrs[a].is_word_start)
        a--;
    while (b < n - 1 && !attrs[b].is_word_end)
        b++;
    if (a == chars && b == chars && b < n - 1)
        b++;   // between words: the character after
    // Goes from character to byte to UTF-16 unit, because the three counts differ: an emoji
    // outside the 16-bit range is one character, four bytes and two units.
    auto unitOf = [&](int ch) {
        return p->start + p->utf8.UnitAt(int(g_utf8_offset_to_pointer(bytes, ch) - bytes));
    };
    *from = unitOf(a);
    *to = unitOf(b);
}

// ---- PDF -----------------------------------------------------------------------------------------------

namespace {

// Cairo calls this with successive pieces of the PDF; closure is the string they are joined in.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Copies the bytes into a new handle that the caller owns. Empty bytes, which is how RichTextPDF
// reports a failure, and a failed allocation both give null.
Handle HandleOf(const std::string& bytes)
{
    if (bytes.empty())
        return nullptr;
    Handle h = NewHandle(Size(bytes.size()));
    if (!h)
        return nullptr;
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

}  // namespace

std::string RichTextPDF(const AttributedText& text, double width, double height)
{
    std::string bytes;
    // A 200 x 100 box gives a 199 x 99 page. The lower limit of 1 keeps the page from having a
    // zero or negative side.
    double pageWidth = std::max(width - 1, 1.0), pageHeight = std::max(height - 1, 1.0);
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, pageWidth, pageHeight);
    cairo_t* cr = cairo_create(surface);
    // Moves the text's point (1, 1) to the page's corner. The layout below still uses the full
    // width, so lines break as they do in the box.
    cairo_translate(cr, -1, -1);
    {
        RichTextLayout layout(text, width);
        layout.Draw(cr);
    }
    cairo_destroy(cr);
    // Finishing writes what Cairo still holds through AppendBytes, so bytes is complete, and the
    // status final, only after this call. The status has to be read before the surface is
    // destroyed.
    cairo_surface_finish(surface);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    // Part of a PDF is dropped, so the result is either a whole document or empty.
    if (!ok)
        bytes.clear();
    return bytes;
}

Handle GetPDFDataForRTF(Handle rtf, Point size)
{
    AttributedText text;
    if (!ReadRTFHandle(rtf, &text))
        return nullptr;
    return HandleOf(RichTextPDF(text, size.h, size.v));
}

Handle GetPDFDataForRTFShadow(Handle rtf, Point size, int16_t colorIndex)
{
    AttributedText text;
    if (!ReadRTFHandle(rtf, &text))
        return nullptr;
    // The mask names only the text colour, so the zeroed fields of the record are not applied. The
    // change is made to the attributed text read above, and the caller's handle keeps its colours.
    TextElement element{};
    element.color = uint8_t(colorIndex);
    ChangeIndividualFormat(&text, element, nullptr, kAttrTextColor);
    return HandleOf(RichTextPDF(text, size.h, size.v));
}
