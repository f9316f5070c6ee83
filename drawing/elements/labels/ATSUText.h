// ATSUText.h - plain procedures over the toolbox's ATSUI layer, called by label layout and drawing, the label
// word wrapper, the UTF-8 text drawing of the drawing core and the text engine's font instances: setters
// and getters of one style attribute, layout control or line control, the style of a QuickDraw port, the
// flush factor of a TextEdit alignment, rotated text measurement, copying part of a layout, and drawing at
// the pen or in a box.
//
// Every style and layout passed in stays the caller's; atsuDrawText and atsuTextBox dispose of what they
// make. Units: Fixed 16.16, Fract 2.30 (0x40000000 = 1.0), one-byte Booleans, RGBColor. Statuses are
// ATSUI's, passed back unchanged except where said.
#pragma once

#include "toolbox/fonts/ATSUI.h"
#include "toolbox/quickdraw/QuickDraw.h"

// ---- Setters: one attribute or control each ---------------------------------------------------------------
OSStatus atsuSetBooleanAttribute(ATSUStyle style, Boolean value, ATSUAttributeTag tag);
OSStatus atsuSetFixedAttribute(ATSUStyle style, Fixed value, ATSUAttributeTag tag);
OSStatus atsuSetFractAttribute(ATSUStyle style, Fract value, ATSUAttributeTag tag);
OSStatus atsuSetIntAttribute(ATSUStyle style, int32_t value, ATSUAttributeTag tag);
OSStatus atsuSetShortAttribute(ATSUStyle style, int16_t value, ATSUAttributeTag tag);
OSStatus atsuSetPtrAttribute(ATSUStyle style, void* value, ATSUAttributeTag tag);
OSStatus atsuSetColor(ATSUStyle style, RGBColor color);
OSStatus atsuSetBaselineClass(ATSUStyle style, uint32_t baselineClass);
// record: 80 bytes.
OSStatus atsuSetPriorityJustOverride(ATSUStyle style, const void* record);

OSStatus atsuSetBooleanLayoutControl(ATSUTextLayout layout, Boolean value, ATSUAttributeTag tag);
OSStatus atsuSetFixedLayoutControl(ATSUTextLayout layout, Fixed value, ATSUAttributeTag tag);
OSStatus atsuSetFractLayoutControl(ATSUTextLayout layout, Fract value, ATSUAttributeTag tag);
OSStatus atsuSetShortLayoutControl(ATSUTextLayout layout, int16_t value, ATSUAttributeTag tag);
OSStatus atsuSetPtrLayoutControl(ATSUTextLayout layout, void* value, ATSUAttributeTag tag);
// baselines: 32 Fixed values (128 bytes).
OSStatus atsuSetLayoutBaselineValues(ATSUTextLayout layout, const Fixed* baselines);
OSStatus atsuSetLayoutOptions(ATSUTextLayout layout, uint32_t options);
OSStatus atsuSetLayoutLineSpan(ATSUTextLayout layout, Fixed ascent, Fixed descent);

OSStatus atsuSetFixedLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fixed value,
                                 ATSUAttributeTag tag);
OSStatus atsuSetFractLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fract value,
                                 ATSUAttributeTag tag);
OSStatus atsuSetLineBaselineValues(ATSUTextLayout layout, UniCharArrayOffset lineStart, const Fixed* baselines);
OSStatus atsuSetLineOptions(ATSUTextLayout layout, UniCharArrayOffset lineStart, uint32_t options);
OSStatus atsuSetLineSpan(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fixed ascent, Fixed descent);

// ---- Getters: an unset value reads its default with status 0 --------------------------------------------
OSStatus atsuGetOneAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount size, void* value);
OSStatus atsuGetOneLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag, ByteCount size, void* value);
// A line without its own value reads the layout's.
OSStatus atsuGetOneLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUAttributeTag tag,
                               ByteCount size, void* value);
// Descent is read only when the ascent was.
OSStatus atsuGetLayoutLineSpan(ATSUTextLayout layout, Fixed* ascent, Fixed* descent);
OSStatus atsuGetLineSpan(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fixed* ascent, Fixed* descent);
// The style's value, 0 when it cannot be read.
Fixed GetATSUFontAscent(ATSUStyle style);
Fixed GetATSUFontDescent(ATSUStyle style);
Fixed GetATSUFontLeading(ATSUStyle style);
Fixed GetATSUShift(ATSUStyle style);

// ---- Procedures that decide ------------------------------------------------------------------------------

// The port's (null: the current port's) font, size, face and fore colour on style; outline and shadow are
// not carried, nor face bits the font's instance has by itself; size 0 is the script's preferred size. The
// current port is the same afterwards.
OSStatus atsuSetStyleFromGrafPtr(ATSUStyle style, GrafPtr port, Boolean clearFirst);
// TextEdit alignment (-2 left, 1 centre, -1 right, 0 the system direction's) to a flush factor.
Fract atsuFlushFactorFromTEAlignment(int16_t alignment);
// The four corners of the line's image drawn at (x, y), turned with the layout's rotation; the layout
// keeps its rotation.
OSStatus atsuMeasureRotatedTextImage(ATSUTextLayout layout, UniCharArrayOffset lineStart, UniCharCount lineLength,
                                     Fixed x, Fixed y, FixedPoint* upperLeft, FixedPoint* upperRight,
                                     FixedPoint* lowerRight, FixedPoint* lowerLeft);
// out = (x cos + y sin + dx, y cos - x sin + dy), the products FixMul.
void RotateAndTranslate(Fixed x, Fixed y, Fixed cosine, Fixed sine, Fixed dx, Fixed dy, FixedPoint* out);
// A new layout of text[start, start + length) (-1: the layout's text offset or length) with its runs, soft
// breaks, line controls and layout controls; with wholeLines the range grows to whole lines. The new layout
// is null after a failure.
OSStatus atsuCloneTextLayout(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                             Boolean wholeLines, ATSUTextLayout* clone);
// text[offset, offset + length) at the pen in the current port's text style; the pen moves past it.
OSStatus atsuDrawText(const UniChar* text, UniCharArrayOffset offset, UniCharCount length);
// The layout's lines in rect, broken to its width with wrap, else one line truncated at the end. Draws
// into the layout's CG context when it has one (rect in that context's user space, y up). A rotation other
// than 0 or -90 degrees draws nothing.
OSStatus atsuDrawTextInBox(ATSUTextLayout layout, const Rect* rect, Boolean wrap);
// text in rect in the current port's text style; orientation 1 is vertical (turned -90 degrees). out (may
// be null) gets the bounds of the text placed at the rect's top left, top above bottom.
OSStatus atsuTextBox(const UniChar* text, UniCharCount length, const Rect* rect, int16_t alignment,
                     Fract justification, int16_t orientation, Boolean fontFallback, Boolean wrap, Rect* out);
