// FormulaText.cpp - the formula text appenders.
#include "chart/derived/FormulaText.h"

#include "core/NumberFormat.h"

#include <algorithm>
#include <cstring>

OSErr TackOnFormulaString(FillHandleRec* buffer, const char* text)
{
    return FillHandle(buffer, text, int32_t(std::strlen(text)));
}

OSErr TackOnFormulaChar(FillHandleRec* buffer, char character)
{
    return FillHandle(buffer, &character, 1);
}

OSErr TackOnFormulaNull(FillHandleRec* buffer)
{
    return TackOnFormulaChar(buffer, '\0');
}

void TackOnCurveValue(char* area, int16_t* length, double value, int16_t format)
{
    const int16_t at = *length < 0 ? 0 : *length > 255 ? 255 : *length;
    char text[256] = {};
    NewFormatANumber(&value, text, CellFormat(format), 0, nullptr);
    // The number's text goes in only as far as the 256-byte area holds it with its zero.
    const size_t n = std::min<size_t>(std::strlen(text), size_t(255 - at));
    std::memcpy(area + at, text, n);
    area[at + n] = '\0';
    *length = int16_t(at + n);
}

OSErr TackOnFormulaValue(FillHandleRec* buffer, double value, int16_t format, int16_t digits)
{
    if (format != kFormulaPowerFormat)
        format = digits != 0 ? int16_t(kFormulaScientificFormat + (digits & 0xFF)) : 0;
    char area[256] = {};
    int16_t length = 0;
    TackOnCurveValue(area, &length, value, format);
    return FillHandle(buffer, area, length);
}
