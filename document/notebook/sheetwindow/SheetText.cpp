// SheetText.cpp - a sheet's text drawn into a window rectangle.
#include "document/notebook/sheetwindow/SheetText.h"

#include "core/UnicodeText.h"

void DrawSheetText(const char* text, int16_t length, const Rect* rect, int16_t justification)
{
    DrawUTF8TextInQDRect(text, length, rect, justification, 0, false, nullptr);
}
