// NumberText.cpp - a cell value's display text.
#include "framework/NumberText.h"

#include "core/NumberFormat.h"

#include <cstring>

namespace {

// Writes value in format into out (256 bytes); the general writer when the formatter left out empty.
void FormatWithFallback(double value, CellFormat format, FormatExtra extra, char* out)
{
    out[0] = 0;
    if (NewFormatANumber(&value, out, format, extra, nullptr) != 0 || out[0] == 0) {
        out[0] = 0;
        GetGeneralString(out, &value);
    }
}

}  // namespace

void FormatNumber(CellValueRec* value)
{
    // The number and its format are read before the text is written over them.
    const double number = value->n.number;
    const CellFormat format = static_cast<CellFormat>(value->n.format);
    const FormatExtra extra = static_cast<FormatExtra>(value->n.formatExtra);
    char text[256];
    FormatWithFallback(number, format, extra, text);
    text[255] = 0;
    std::memcpy(value->text, text, std::strlen(text) + 1);
}

void FormatValue(const double* value, CellFormat format, char* out)
{
    FormatWithFallback(*value, format, 0, out);
    out[255] = 0;
}
