// TextContrast.h - whether the texts of a drawn element table can be read: each text label and value label
// of the table, its text colour and the colour it lies on in the picture drawn from the table, and the
// contrast ratio of the two (relative luminance of sRGB, ratio (lighter + 0.05) / (darker + 0.05): 1 for
// the same colour, 21 for black on white; 4.5 is the least that reads as body text).
//
// The colour a text lies on is the one most of its box shows once the pixels of the text's own colour are
// left out: the plot area, a legend frame, a slice or the page, or the label's own box. A text whose box
// shows nothing but its own colour lies on its own colour (ratio 1).
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "tests/support/render/ElementRender.h"

#include <cstdint>
#include <string>
#include <vector>

namespace render_support {

// Relative luminance (0 black to 1 white) of a 0xRRGGBB colour.
double RelativeLuminance(uint32_t rgb);
// Contrast ratio of two 0xRRGGBB colours, 1 to 21, whichever is the lighter.
double ContrastRatio(uint32_t a, uint32_t b);

struct TextContrast {
    int16_t index = -1;                           // the element's slot
    int16_t partId = 0, series = 0, category = 0;  // its chart info
    std::string text;                             // the label's text, "" when it has none
    uint32_t textColor = 0;                       // 0xRRGGBB of its colour index in the current document
    uint32_t ground = 0;                          // 0xRRGGBB it lies on
    double ratio = 1;
};

// The texts of table (labels and value labels, in display order) as they lie on picture, which was drawn
// from the table in window at 1:1. Texts whose box lies wholly outside the picture are left out.
std::vector<TextContrast> TextContrasts(DocWindow window, ElementTableHandle table, const Picture& picture);

// One line per text of table whose contrast ratio on picture is below minimum (its part, series, category,
// text, colours and ratio); "" when every text can be read.
std::string UnreadableTexts(DocWindow window, ElementTableHandle table, const Picture& picture,
                            double minimum = 4.5);

}  // namespace render_support
