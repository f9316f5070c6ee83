// Pens.h - pen widths of elements scaled to the window, the frame-centring corrections of QuickDraw
// pens, line patterns and fills (pattern, colour and fractional fills) set up from an element's graphic
// attributes, the drawing flags of a fill, the hilite fill, the drawing editor's selection handles and
// polygons painted or framed through Quartz.
//
// Every set-up works on the current QuickDraw port or, given a context, on the context: the fore colour
// is the port's foreground or the context's stroke colour, the back colour the background or the
// context's fill colour (drawing/core/color/ColorEntries.h). Pattern numbers are those of
// drawing/core/graphics/Patterns.h:
// 1 = nothing drawn, 2 = solid background, 3 = solid foreground, 33-64 grey levels.
#pragma once

#include "drawing/core/ElementTable.h"
#include "framework/WindowState.h"

// Fill drawing flags of GetFillBits.
enum : uint8_t { kFillNone = 1, kFillSimple = 2, kFillPattern = 4, kFillBlend = 8, kFillBlendHigh = 0x10 };

// A width (1/256 point) scaled by the pictograph being drawn in the window: the smaller of the target /
// source ratios across and down; unchanged when the target has no width or height.
int32_t PictoScalePen(DocWindow window, int32_t width);
// The pen of an element: the window's QuickDraw pen (at least 1 pixel for a non-zero width; widened by
// 8 pixels), or with a context the line width in points at the window's zoom (+ 4 when widened).
void SetPen(DocWindow window, const ElementRec* element, bool widen, CGContextRef context);
uint8_t GetFillBits(const GraphicElement* graphic, bool simple);
// Grow a rectangle, move a line (top/left = first point, bottom/right = second) or a point so that a
// QuickDraw pen of the width (1/256 point, + 8 points when widened) lies centred on it.
void RectAndPen(DocWindow window, Rect* rect, int32_t width, bool widen);
void LineAndPen(DocWindow window, Rect* line, int32_t width, bool widen);
void PointAndPen(DocWindow window, Point* point, int32_t width, bool widen);
void SetHiliteFill(CGContextRef context);
// Fill or stroke a QuickDraw polygon's closed path in a context; points taken as they stand (no flip).
void CGPaintPoly(CGContextRef context, PolyHandle polygon);
void CGFramePoly(CGContextRef context, PolyHandle polygon);
// Sets the pen pattern to the grey levels of two colours combined through a mask: fore grey where the
// mask is set, back grey elsewhere.
void ColorToPattern(const RGBColor* fore, const RGBColor* back, const Pattern* mask);

// ---- Line patterns and fills ---------------------------------------------------------------------------
// The fill of graphic attributes: 0 when they have no fill (fill pattern 1), else 1 with the colours and
// pattern set. With Quartz on, the fill is a solid colour (pattern 2: the back colour; others: the fill
// colour) and no pattern is set.
int16_t SetFillPat(const GraphicElement* graphic, CGContextRef context);
// Fore and back colours and a pattern (negative: 3); 0 for pattern 1. With a context the context's fill
// becomes the pattern (SetCGPattern), without one the pen pattern. In shaded-symbol mode
// (ReplaceBlackColor -10) the shaded-symbol fill follows.
int16_t SetPatAndColor(int16_t pattern, int16_t fore, int16_t back, CGContextRef context);
// The line of an element: 1 when a line is to be drawn, else 0. hilite: the black pattern-or pen of
// selection feedback. With Quartz on, line pattern 2 swaps the line colours.
int16_t SetLinePat(const ElementRec* element, int16_t hilite, CGContextRef context);
// A fractional fill: step shade level (1-based) of shade levels between the fill colour and the fill back
// colour. At 4 bits or fewer (PixelDepth) a grey-level pattern of the two colours, else the step's own
// colour solid. With a context: stroke = the step colour, fill = the second colour of the pair. Without
// one: black on white with the grey pattern at 4 bits or fewer, the step's colour solid otherwise.
void SetFractRGBFill(const GraphicElement* graphic, CGContextRef context);
// True when SetFillPat makes the context's fill one opaque plain colour: a fractional fill drawn with
// Quartz at more than 4 bits.
bool FillsInOpaqueStep(const GraphicElement* graphic);

// The context's fill (target kCGPatternTargetFill) or stroke (kCGPatternTargetStroke) becomes a coloured
// pattern of 8 x 8 one-unit cells from the bits of a pattern number: set bits in the context's current
// fore (stroke) colour, clear bits in colour index back. A pattern number outside the table paints the
// back colour only.
enum : int16_t { kCGPatternTargetFill = 0, kCGPatternTargetStroke = 2 };
void SetCGPattern(CGContextRef context, int16_t back, int16_t pattern, int16_t target);

// ---- Selection handles ---------------------------------------------------------------------------------
// Handle kinds: 3 and 6 round; 7 grows the 8 x 8 square by 2 pixels on each side, 8 by 1; others square.
// point is in the local coordinates of the current document window. Nothing is drawn or erased while a
// picture or an image of the drawing is being made.
void DrawHandle(Point point, int16_t kind);
// Invalidates the 24 x 24 square around point in the current document window (drawing the handle first
// during a hilite hit test, so that the test sees it).
void EraseHandle(Point point, int16_t kind);
