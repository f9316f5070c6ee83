// ATSUI.cpp - styles and layouts over Pango.
//
// A layout keeps the caller's text pointer (as the platform does) and copies of its styles, so a style may
// be changed or disposed after the layout is made. Every measurement and drawing of a range makes a Pango
// layout of that range alone: a line is always laid out as a line of its own.
#include "toolbox/fonts/ATSUI.h"

#include "toolbox/fonts/FontsPrivate.h"
#include "toolbox/fonts/TextPango.h"

#include <pango/pangocairo.h>

#include <cstring>
#include <set>
#include <vector>

struct ATSUTextLayoutRec {
    const UniChar* text = nullptr;
    UniCharArrayOffset offset = 0;
    UniCharCount length = 0;
    std::vector<ATSUStyleRec> styles;
    std::vector<UniCharCount> runLengths;
    Fixed lineWidth = 0;
    Fract flush = 0;
    std::set<UniCharArrayOffset> softBreaks;
};

namespace {

template <typename T>
bool ReadValue(ByteCount size, ConstATSUAttributeValuePtr value, T* out)
{
    if (size != sizeof(T) || value == nullptr)
        return false;
    std::memcpy(out, value, sizeof(T));
    return true;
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
        if (form != 0)
            return kATSUInvalidAttributeValueErr;   // only horizontal text is drawn
        break;
    }
    default:
        return kATSUInvalidAttributeTagErr;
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

// A Pango layout of text[start, start + length) with the layout's runs.
PangoLayout* RangeLayout(const ATSUTextLayoutRec& l, UniCharArrayOffset start, UniCharCount length, Utf8Text* utf8)
{
    *utf8 = ToUtf8(l.text + start, length);
    std::vector<StyledRun> runs;
    UniCharArrayOffset runStart = l.offset;
    for (size_t i = 0; i < l.styles.size(); ++i) {
        UniCharArrayOffset runEnd = runStart + l.runLengths[i];
        UniCharArrayOffset from = std::max(runStart, start), to = std::min(runEnd, start + length);
        if (to > from)
            runs.push_back({to - from, &l.styles[i]});
        runStart = runEnd;
    }
    return NewStyledLayout(*utf8, runs, true);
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
    uint16_t horizontal = 0;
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
    case kATSUVerticalCharacterTag: src = &horizontal; n = sizeof horizontal; break;
    default: return kATSUInvalidAttributeTagErr;
    }
    if (actualSize)
        *actualSize = n;
    if (value != nullptr) {
        if (size < n)
            return kATSUInvalidAttributeSizeErr;
        std::memcpy(value, src, n);
    }
    return (s.setTags & (1u << (tag - 256))) ? OSStatus{noErr} : OSStatus{kATSUNotSetErr};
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
    l->text = text;
    l->offset = offset;
    l->length = length;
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

OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, ItemCount count, const ATSUAttributeTag tags[],
                               const ByteCount sizes[], const ATSUAttributeValuePtr values[])
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    for (ItemCount i = 0; i < count; ++i) {
        Fixed v = 0;
        if (tags[i] != kATSULineWidthTag && tags[i] != kATSULineFlushFactorTag)
            return kATSUInvalidAttributeTagErr;
        if (!ReadValue(sizes[i], values[i], &v))
            return kATSUInvalidAttributeSizeErr;
        (tags[i] == kATSULineWidthTag ? layout->lineWidth : layout->flush) = v;
    }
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
    Utf8Text utf8;
    PangoLayout* pl = RangeLayout(*layout, lineStart, lineLength, &utf8);
    PangoRectangle logical;
    pango_layout_get_extents(pl, nullptr, &logical);
    int baseline = pango_layout_get_baseline(pl);
    g_object_unref(pl);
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

OSStatus ATSUDrawText(ATSUTextLayout layout, UniCharArrayOffset lineOffset, UniCharCount lineLength,
                      ATSUTextMeasurement x, ATSUTextMeasurement y)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    if (!ResolveRange(*layout, &lineOffset, &lineLength))
        return kATSUInvalidTextRangeErr;
    PortTextState port;
    if (!GetPortTextState(&port, true) || port.cr == nullptr) {
        ReleasePortTextState(&port);
        return noErr;   // no port to draw into: nothing to do
    }
    double px = x == kATSUUseGrafPortPenLoc ? port.penH : FixedToDouble(x);
    double py = y == kATSUUseGrafPortPenLoc ? port.penV : FixedToDouble(y);
    Utf8Text utf8;
    PangoLayout* pl = RangeLayout(*layout, lineOffset, lineLength, &utf8);
    if (layout->lineWidth > 0 && layout->flush != 0) {
        PangoRectangle logical;
        pango_layout_get_extents(pl, nullptr, &logical);
        double slack = FixedToDouble(layout->lineWidth) - static_cast<double>(logical.width) / PANGO_SCALE;
        px += slack * (layout->flush / 1073741824.0);   // flush is a Fract (2.30)
    }
    cairo_save(port.cr);
    cairo_move_to(port.cr, px, py - static_cast<double>(pango_layout_get_baseline(pl)) / PANGO_SCALE);
    pango_cairo_show_layout(port.cr, pl);
    cairo_restore(port.cr);
    ReleasePortTextState(&port);
    g_object_unref(pl);
    return noErr;
}

OSStatus ATSUBreakLine(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUTextMeasurement lineWidth,
                       Boolean useAsSoftLineBreak, UniCharArrayOffset* lineBreak)
{
    if (layout == nullptr)
        return kATSUInvalidTextLayoutErr;
    UniCharCount rest = kATSUToTextEnd;
    if (!ResolveRange(*layout, &lineStart, &rest))
        return kATSUInvalidTextRangeErr;
    if (lineWidth <= 0)
        lineWidth = layout->lineWidth;
    UniCharArrayOffset end = lineStart + rest;
    OSStatus result = noErr;
    UniCharArrayOffset at = end;
    if (rest > 0) {
        Utf8Text utf8;
        PangoLayout* pl = RangeLayout(*layout, lineStart, rest, &utf8);
        if (lineWidth > 0) {
            pango_layout_set_width(pl, static_cast<int>(FixedToDouble(lineWidth) * PANGO_SCALE));
            pango_layout_set_wrap(pl, PANGO_WRAP_WORD_CHAR);
        }
        if (pango_layout_get_line_count(pl) > 1) {
            PangoLayoutLine* second = pango_layout_get_line_readonly(pl, 1);
            PangoLayoutLine* first = pango_layout_get_line_readonly(pl, 0);
            at = lineStart + utf8.UnitAt(second->start_index);
            // A break with no line end and no break opportunity before it falls inside a word.
            int nAttrs = 0;
            const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(pl, &nAttrs);
            long chars = g_utf8_pointer_to_offset(utf8.bytes.data(), utf8.bytes.data() + second->start_index);
            bool hardEnd = first->start_index + first->length < second->start_index;
            if (!hardEnd && chars < nAttrs && !attrs[chars].is_line_break)
                result = kATSULineBreakInWord;
        }
        g_object_unref(pl);
    }
    if (lineBreak)
        *lineBreak = at;
    if (useAsSoftLineBreak && at < end)
        layout->softBreaks.insert(at);
    return result;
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
