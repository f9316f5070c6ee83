// ColumnFunctions.h - the built-in functions of the formula language, over whole columns. Each handler
// takes the call's parameter array (entry 0 the list-end marker whose column is the count n; the parameter
// written k-th at index n + 1 - k), the destination entry (an owned empty block, column 0) and sourceMax
// (the last row, over all parameters, that holds a number); it writes the result cells and sets
// kValueScalar for a single value at row 0. Only number cells take part; other rows give no result.
//
// | function                                                         | status                       |
// |------------------------------------------------------------------|------------------------------|
// | FEUnaryFunctions, FEModFunction, FEAvgFunction, FEStdFunction,   | built                        |
// | FETAvgFunction, FETStdFunction, FETMaxFunction, FETMinFunction,  |                              |
// | FEZScoreFunction, FEDiffFunction, FESmoothFunction,              |                              |
// | FEFilterFunction, FESquashFunction, FEMedFunction, FETMedFunction,|                             |
// | FEFillFunction, FECallColumnFunction                             |                              |
#pragma once

#include "formula/FormulaStack.h"
#include "toolbox/Types.h"

#include <cstddef>
#include <cstdint>

enum : OSErr {
    kFormulaErrWindow = 2855,     // smoothing window missing or out of range
    kFormulaErrFillCount = 2857,       // a fill count outside 0 to 32,000
    kFormulaErrMedianTooMany = 2864,   // more than 32,767 numbers for a total median
    kFormulaErrNoStatistic = 2865,   // z-scores without an average or a standard deviation
};

constexpr size_t kFormulaMaxMedianValues = 32767;
constexpr double kFormulaMaxFillRows = 32000;
constexpr double kFillRandomUnit = 101;   // fill unit: random values spread over start to end

OSErr FEUnaryFunctions(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t code, int16_t sourceMax);
OSErr FEModFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
OSErr FEAvgFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
OSErr FEStdFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
OSErr FETAvgFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
OSErr FETStdFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
OSErr FETMaxFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
OSErr FETMinFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
OSErr FEZScoreFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
OSErr FEDiffFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
OSErr FESmoothFunction(const FormulaStackEntry* params, FormulaStackEntry* dest);
OSErr FEFilterFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
OSErr FESquashFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
// fill(start, step, count [, unit]): a linear series, a date series of the unit (1-8), or with unit 101 random
// values from start to the second number.
OSErr FEFillFunction(const FormulaStackEntry* params, FormulaStackEntry* dest);
OSErr FEMedFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
// The median of every number pooled, written at row 1 without the scalar flag.
OSErr FETMedFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);

// The function of one number behind an elementwise code (10-15, 41-62, 69), as FEUnaryFunctions applies it to
// each row and a user fit's formulas to each point; null for any other code (the running sum, 17, carries a
// total from row to row and is no function of one number).
using ElementwiseProc = double (*)(double x);
ElementwiseProc ElementwiseFunction(int16_t code);

// Runs the built-in function of code (the evaluator's dispatch); 2898 for a code without a handler.
OSErr FECallColumnFunction(int16_t code, const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax);
