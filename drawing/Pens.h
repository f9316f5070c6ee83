// Pens.h - pen widths of elements scaled to the window, the frame-centring corrections of QuickDraw
// pens, the drawing flags of a fill, the hilite fill and polygons painted or framed through Quartz.
#pragma once

#include "drawing/ElementTable.h"
#include "drawing/WindowState.h"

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
