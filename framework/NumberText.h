// NumberText.h - a cell value's number or date turned into its display text, in place, and a double
// formatted with an explicit format.
//
// Both write zero-terminated UTF-8 of at most 255 bytes and never fail: when the formatter gives no text
// (a text that would need more than 255 bytes), the general format is written instead.
#pragma once

#include "core/CellBlock.h"
#include "core/CellFormat.h"

// Formats the double of value's value field with the record's CellFormat (offset 12) and format extra
// (offset 14); the text then replaces the value (it overlays the number's bytes). The flag byte is left
// as it was: callers that go on treating the record as a text mark it themselves.
void FormatNumber(CellValueRec* value);
// The same for a double with an explicit format and a format extra of 0; out holds 256 bytes.
void FormatValue(const double* value, CellFormat format, char* out);
