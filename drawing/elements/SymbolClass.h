// SymbolClass.h - symbol elements (kDrawingTypeNSymbol): one symbol centred on the element's anchor point,
// either a character of a font (drawn through ATSUI into the window's Quartz context) or a small picture
// drawn into a square (a built-in 'OBJT' symbol, the element's own picture table or a chart pictograph).
//
// | function                                   | status                                                   |
// |--------------------------------------------|----------------------------------------------------------|
// | NSymbolClass, DrawSymbol, DrawPictoSym,    | built                                                    |
// | DrawSymbolRun, PictoSymbolImage,           |                                                          |
// | SymbolCharacterUnit                        |                                                          |
// | SymbolClass (type 11)                      | built                                                    |
//
// The symbol record is the element's TextElement. Bytes read here (offsets in the 30-byte record):
//   0-1 font (-1 built-in, -2 picture, -3 the default symbol font), 2 size in points, 3 face, 5 colour
//   index, 8-9 the symbol (its low byte: the character code in the font's own encoding, or the built-in
//   symbol number), 14 shade number (intensity charts), 16 shadow colour, 17/18 shadow offsets (points),
//   19 shadow kind (0 none, 1 drop, 3 soft), 24 symbol flags (kSymbol*), 25 shade end colour, 26
//   pictograph number, 27 pictograph flags, 28 pictograph kind, 29 transparency in percent (the number of
//   shades in intensity charts).
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

enum : int16_t { kSymbolFontBuiltIn = -1, kSymbolFontPicture = -2, kSymbolFontDefault = -3 };

// Symbol flags, byte 24 of the symbol record (kSymbolDrawAsPicture is in FastSymbols.h).
enum : uint8_t {
    kSymbolFlagToggle = 0x02,      // toggled by attribute changes, not read when drawing
    kSymbolPictograph = 0x08,      // the chart's pictograph of byte 26
    kSymbolPictureTable = 0x10,    // the element's own picture table (its sub-table)
    kSymbolKeepRect = 0x20,        // a built-in symbol fills its bounds as they are (not squared)
};

// Byte offsets of the symbol record.
enum : int {
    kSymbolByteColor = 5,
    kSymbolByteCode = 8,
    kSymbolByteShade = 14,
    kSymbolByteShadowColor = 16,
    kSymbolByteShadowH = 17,
    kSymbolByteShadowV = 18,
    kSymbolByteShadowKind = 19,
    kSymbolByteFlags = 24,
    kSymbolByteShadeEnd = 25,
    kSymbolBytePictoNumber = 26,
    kSymbolBytePictoFlags = 27,
    kSymbolBytePictoKind = 28,
    kSymbolByteTransparency = 29,
};

inline uint8_t SymbolByte(const TextElement& symbol, int offset)
{
    return reinterpret_cast<const uint8_t*>(&symbol)[offset];
}
inline void SetSymbolByte(TextElement* symbol, int offset, uint8_t value)
{
    reinterpret_cast<uint8_t*>(symbol)[offset] = value;
}

int16_t NSymbolClass(int16_t message, DocWindow window, void* data);
// The character symbol (kDrawingTypeSymbol): a label of one character that takes only text, drop-shadow
// and colour changes and no graphic changes; everything else is the label's.
int16_t SymbolClass(int16_t message, DocWindow window, void* data);

// Draws one character centred on the large point (v, h) in the window's Quartz context (or a context on
// the current port when the window has none), in the symbol record's font, size and face and in the
// context's fill colour. A character the font's encoding cannot convert draws nothing.
void DrawSymbol(DocWindow window, uint8_t character, int32_t v, int32_t h, TextElement* symbol);
// Draws the font character of one symbol record centred on every point, as DrawSymbol would one by one,
// in one glyph run of the context (the colour set from the record, as a symbol element's drawing sets
// it). False, drawing nothing, when the record is not one plain character: a picture, a shadow, a face,
// an intensity chart, or a character its font lacks.
bool DrawSymbolRun(DocWindow window, TextElement* symbol, const LargePointRec centres[], int32_t count);
// Draws a symbol drawn as a picture (built-in, picture table or chart pictograph) through DrawPicto.
void DrawPictoSym(DocWindow window, const ElementRec* element, int32_t ignored);
// The element image DrawPictoSym hands to DrawPicto, before its bounds are inset by one point: the
// attributes of a pictograph fill of kind 52, a built-in symbol squared and inset in its bounds.
void PictoSymbolImage(const ElementRec* element, ElementRec* image);

// The UTF-16 unit a character byte of the font stands for, converted through the font's encoding (the
// script of the font, ASCII for the fonts of 'STR#' 20000); false when the byte does not convert.
bool SymbolCharacterUnit(int16_t font, uint8_t character, UniChar* unit);

// The intensity-chart blend of a symbol record: fill and line pattern 3, fill colours bytes 5 and 25,
// shade count byte 29, shaded fill, shade number byte 14.
GraphicElement SymbolShadeBlend(const TextElement& symbol);
// True while the chart being drawn is an intensity chart (chart types 75 and 76).
bool DrawingIntensityChart();
