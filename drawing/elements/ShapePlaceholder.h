// ShapePlaceholder.h - the text of an empty page background's placeholder. Its drawing reads the text
// layer's declarations, which cannot sit beside the window-state headers of the shape classes.
#pragma once

#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

// 'STR#' 6060 item 13 centred in the rectangle (window pixels) in the small interface font, 18 points.
void DrawPlaceholderText(const Rect* rect);
// The same text bold and red, 18 points, centred across the rectangle (port coordinates, y up) with its
// baseline 22 points above the rectangle's bottom; nothing when the text cannot be had.
void CGDrawPlaceholderText(CGContextRef context, CGRect rect);
