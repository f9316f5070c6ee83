// FormulaText.h - appending to a formula text: a byte sequence in a fill handle, ended by one zero byte,
// whose numbers come from the cell number formatter. The appenders also build other short texts (spider
// category names).
//
// | function                                              | status  | built by     |
// |-------------------------------------------------------|---------|--------------|
// | TackOnFormulaString, TackOnFormulaChar,               | built   |              |
// | TackOnFormulaValue, TackOnFormulaNull, TackOnCurveValue|        |              |
// | CalcLinearFormula, CalcPolynomialFormula,             | built   |              |
// | CalcExponentialFormula, CalcLogarithmicFormula,       |         |              |
// | CalcPowerFormula, CalcSplineFormula                   |         |              |
//
// A fitted curve's text states its equation with the fitted numbers and its goodness values on a second line
// (lines end with a carriage return, 13). Its words are 'STR#' 3100's; where two items serve one role, the
// first is taken when the curve gives y as a function of x (the record's direction non-zero), the second for
// x as a function of y. Numbers are written in the scientific format with the record's digits after the
// point (0: the general format); polynomial powers as whole numbers. Signs are not folded: "+ -2.5".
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

// The formula texts of the fit families, built into the context's text buffer and ended by a zero byte; block
// is the family's parameter block (null, or not read, for the texts of a fit the data do not allow: an ordinate
// or abscissa not above zero). The first append that fails ends a builder with its status.
struct CurveContextRec;
OSErr CalcLinearFormula(CurveContextRec* context, const double* block);
// coefficients c0 .. c[degree]; goodness r0 (overall) .. r[degree] (of each power).
OSErr CalcPolynomialFormula(CurveContextRec* context, const double* coefficients, const double* goodness);
OSErr CalcExponentialFormula(CurveContextRec* context, const double* block);
OSErr CalcLogarithmicFormula(CurveContextRec* context, const double* block);
OSErr CalcPowerFormula(CurveContextRec* context, const double* block);
OSErr CalcSplineFormula(CurveContextRec* context, const double* block);
