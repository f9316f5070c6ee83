// SheetText.h - a sheet's text drawn into a window rectangle (kept apart from the window-state headers:
// the text layout's declarations and the file system's do not share one translation unit).
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// UTF-8 text in rect with a QuickDraw justification (-2 left, -1 right, 1 centred), on one line.
void DrawSheetText(const char* text, int16_t length, const Rect* rect, int16_t justification);
