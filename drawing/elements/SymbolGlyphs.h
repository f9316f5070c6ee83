// SymbolGlyphs.h - the one symbol layout kept for drawing: the character of the last symbol drawn, laid out
// for its Quartz context, font, size, face and scale, and the middle of its glyph box.
#pragma once

#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"

#include <cstdint>

// Makes the layout current for the symbol (rebuilt only when the character, context, scale, font, size or
// face changed) and gives the middle of its glyph box relative to the text origin (large coordinates, y
// down). False when the character cannot be laid out: nothing is drawn then.
bool PrepareSymbolGlyph(uint8_t character, const TextElement& symbol, CGContextRef context, double scale,
                        int32_t* centreV, int32_t* centreH);
// Draws the current layout with its origin at the origin of the context's user space.
void ShowSymbolGlyph();
