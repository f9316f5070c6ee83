// TextPango.h - what the ATSUI layouts and the text box share: style attributes, UTF-16 to UTF-8 with an
// offset map, and Pango layouts of styled runs in one Pango context (72 dpi, metrics unhinted, so that
// widths are the same whatever surface the text is drawn on).
#pragma once

#include "toolbox/fonts/ATSUI.h"

#include <pango/pango.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ATSUStyleRec {
    ATSUFontID font = kInvalidFont;   // none: the system font's plain face
    Fixed size = IntToFixed(12);
    bool bold = false, italic = false, underline = false, condensed = false, extended = false;
    uint16_t red = 0, green = 0, blue = 0;
    uint16_t vertical = 0;            // 1: vertical forms asked for
    uint32_t setTags = 0;             // bit (tag - 256) for each attribute set
    std::map<ATSUAttributeTag, std::vector<uint8_t>> kept;   // set attributes text drawing does not use
};

// The style's cross-stream shift (kATSUCrossStreamShiftTag) in points, positive raising the text; 0 unset.
double CrossStreamShift(const ATSUStyleRec& style);

struct Utf8Text {
    std::string bytes;
    std::vector<int> offsets;   // offsets[i]: byte offset of UTF-16 unit i; one extra entry for the end
    // The UTF-16 index of a byte offset (the first unit of the character that starts there).
    uint32_t UnitAt(int byteOffset) const;
};
// Unpaired surrogates become U+FFFD.
Utf8Text ToUtf8(const UniChar* text, size_t count);

struct StyledRun {
    size_t length;                    // UTF-16 units
    const ATSUStyleRec* style;
};

PangoContext* SharedPangoContext();
// A layout of text in runs; fallback off restricts drawing to each run's own font.
PangoLayout* NewStyledLayout(const Utf8Text& text, const std::vector<StyledRun>& runs, bool fallback);
// The attributes NewStyledLayout gives its layout, for the caller to unref.
PangoAttrList* NewStyledAttributes(const Utf8Text& text, const std::vector<StyledRun>& runs, bool fallback);
// The face and Pango description of a style (size included).
PangoFontDescription* NewStyleDescription(const ATSUStyleRec& style);
// Points added between characters for the style's condensed or extended bit when its face (desc, from
// NewStyleDescription) is not of that width: -1, 0 or 1.
int SynthesizedSpacing(const ATSUStyleRec& style, const PangoFontDescription* desc);

// The one item Pango itemizes utf8 in one style run into (base direction direction), valid until the next
// call; null when it gives more than one item, or one that is not at level 0, upright and in a font. A line
// of printable ASCII is given the item of an earlier line of its style and script whose characters cover
// its own, over its own length, without itemizing it again (Pango's own answer).
const PangoItem* PlainLineItem(const Utf8Text& utf8, const std::vector<StyledRun>& runs, bool fallback,
                               PangoDirection direction);
