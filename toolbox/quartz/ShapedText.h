// ShapedText.h - text the text layer has already shaped, handed to a context to show without laying it out
// again. The text layer and the contexts lay text out in Pango contexts of their own; a line shaped by the
// one is shown by the other only when both resolve it to the same font (FontIdentity).
#pragma once

#include "toolbox/quartz/CGContext.h"

#include <pango/pango.h>

#include <cstddef>
#include <string>
#include <vector>

// One line of text in one font, as Pango shaped it: its glyphs in visual order (widths and offsets in Pango
// units, from the line's logical left), for each the byte offset in the text of the cluster it starts or
// continues, and the identity of the font they are glyphs of. Every glyph is a real one of that font (none
// empty, none missing, all below 0x10000), so the context's own layout would find them all in it too.
struct ShapedText {
    std::vector<PangoGlyphInfo> glyphs;
    std::vector<int> clusters;
    const std::string* font = nullptr;   // FontIdentity of the font shaped in
};

// What makes two Pango fonts, of the same font map or not, shape and draw a text alike: the font file and
// face index, the pixel size, the synthesized emboldening and slant, and any variations. Interned: equal
// identities are the same pointer, kept for the run. Null for a null font or one without a fontconfig pattern.
// The font is referenced while it is known (up to 256 fonts), so that its address stays its own.
const std::string* FontIdentity(PangoFont* font);

// CGContextShowTextAtPoint of text (UTF-8, length bytes), with the glyphs the text layer shaped for it.
// When the context's present font is the one they were shaped in, they are shown as they are; otherwise
// (another family, face or size) the text is laid out again, as CGContextShowTextAtPoint does.
void CGContextShowShapedTextAtPoint(CGContextRef c, CGFloat x, CGFloat y, const char* text, size_t length,
                                    const ShapedText& shaped);
