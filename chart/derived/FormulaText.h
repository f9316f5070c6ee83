// FormulaText.h - appending to a formula text: a byte sequence in a fill handle, ended by one zero byte,
// whose numbers come from the cell number formatter. The appenders also build other short texts (spider
// category names).
//
// | function                                              | status  | built by     |
// |-------------------------------------------------------|---------|--------------|
// | TackOnFormulaString, TackOnFormulaChar,               | built   |              |
// | TackOnFormulaValue, TackOnFormulaNull, TackOnCurveValue|        |              |
// | the curve formula texts (CalcLinearFormula ...)       | not yet | curve fitting|
#pragma once

#include "core/FillHandle.h"
#include "toolbox/Types.h"

#include <cstdint>

// The number format kept as it stands by TackOnFormulaValue: fixed, no fraction digits (powers).
constexpr int16_t kFormulaPowerFormat = 0x0600;
// Scientific with one integer digit; the fraction digits are added to it.
constexpr int16_t kFormulaScientificFormat = 0x0300;

// Each answers the append status: 0, or kFillNoMemory when the buffer cannot grow.
// The bytes of a zero-terminated string, without its zero.
OSErr TackOnFormulaString(FillHandleRec* buffer, const char* text);
// One byte.
OSErr TackOnFormulaChar(FillHandleRec* buffer, char character);
// The value's text, without a zero: format 0x0600 is kept; any other becomes 0x0300 + (digits & 0xFF) when
// digits is non-zero, else 0 (general).
OSErr TackOnFormulaValue(FillHandleRec* buffer, double value, int16_t format, int16_t digits);
// One zero byte (the end of a text).
OSErr TackOnFormulaNull(FillHandleRec* buffer);
// Formats value into area (256 bytes) at *length, terminates it and advances *length by its characters.
void TackOnCurveValue(char* area, int16_t* length, double value, int16_t format);
