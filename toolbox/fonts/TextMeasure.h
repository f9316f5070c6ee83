// TextMeasure.h - styled byte text measured character by character and drawn glyph by glyph, for a text
// layout that breaks its own lines and places every character itself: a style (family number, size, QuickDraw
// face) resolved once to its Pango font, the font's metrics, each character's advance in 1/256 point, and
// the glyphs of a piece of text drawn into a 2D context at the positions the caller gives.
//
// Text is bytes in the script of the style's family: Mac Roman, or Mac Japanese (Shift-JIS double bytes, lead
// bytes 129-159 and 224-252) when the family's plain face covers Japanese. A character is measured alone, as
// the byte layouts of older systems measured it: no kerning between characters and no ligatures, so a
// character's advance is the same wherever it stands and a line measured from any of its characters gives the
// same positions. A double-byte character's advance is its lead byte's; its trailing byte measures 0. Tab
// measures as a space; return (13), the other control bytes and DEL measure 0 and draw nothing. Condensed and
// extended faces without a face of that width add the synthesized spacing of one point less or more after each
// character (as the styled layouts do). Characters the family's face lacks are shaped, measured and drawn in
// the face Pango falls back to.
//
// Styles and their character tables are kept for the life of the process (one per family, size and face seen:
// a document has a few dozen); measuring a character the first time shapes it once with Pango in the shared
// context (SharedPangoContext, 72 dpi, metrics unhinted), every later time is a table look-up.
#pragma once

#include "toolbox/fonts/Fonts.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

struct TextPieceStyle {
    FMFontFamily family = 0;   // unknown numbers measure and draw in the system font
    int16_t size = 12;         // points; below 1 is taken as 1
    uint8_t face = 0;          // QuickDraw bits: 1 bold, 2 italic, 4 underline, 8 outline, 0x10 shadow, 0x20 condense, 0x40 extend
};

struct TextStyleRec;
using TextStyleRef = TextStyleRec*;   // kept by the table; callers never dispose of it

// The kept style for family, size and face (underline, outline and shadow do not change the advances: styles that
// differ only in them share their tables but draw differently).
TextStyleRef TextStyleFor(const TextPieceStyle& style);
// The style's font metrics in whole points, as QuickDraw's GetFontInfo gives them: ascent and descent rounded
// up, leading the rest of the font's line height (never negative), widMax the widest advance of "W" and "M".
void TextStyleMetrics(TextStyleRef style, FontInfo* info);
// True when the style's text is Mac Japanese (double-byte characters).
bool TextStyleIsTwoByte(TextStyleRef style);
// The underline of the style's font: its top below the baseline and its thickness, in points.
void TextStyleUnderline(TextStyleRef style, double* position, double* thickness);

// Bytes in the character that starts with byte in this style: 2 for a lead byte of two-byte text, else 1.
int32_t TextCharBytes(TextStyleRef style, uint8_t byte);
// The advance of the character at bytes (available bytes there, at least 1) in 1/256 point; *length (optional)
// receives its bytes (a lead byte with no byte after it counts as a character of one byte).
int32_t TextCharWidth(TextStyleRef style, const uint8_t* bytes, int32_t available, int32_t* length = nullptr);
// widths[i] for each of count bytes from bytes, whose first byte starts a character: the advance of the
// character a byte starts, 0 for a trailing byte.
void MeasureTextPiece(TextStyleRef style, const uint8_t* bytes, int32_t count, int32_t* widths);

// Draws the glyphs of count bytes from bytes (the first byte starts a character) in context c, in the fill
// colour and text drawing mode the context has: the character a byte starts has its origin (baseline start)
// lefts[i] points right of (x, y), in the context's user space (y up, one unit a point). Characters that draw
// nothing are skipped. The context's font and face are left set to the last glyphs'.
void DrawTextPiece(CGContextRef c, TextStyleRef style, const uint8_t* bytes, int32_t count, const double* lefts,
                   double x, double y);
