// FormulaStack.h - the values the formula engine's functions exchange: an evaluation-stack entry (a cell
// block and a column, plus flags), and the reading of a single number out of one.
//
// | function / record                    | status  | built by                         |
// |--------------------------------------|---------|----------------------------------|
// | FormulaStackEntry, FEGetOneNumber    | built   |                                  |
// | the evaluator and its stack          | built, in formula/FormulaEvaluator.h |                 |
//
// A function's parameter array holds count + 1 entries: entry 0 is the list-end marker, whose column is the
// parameter count; entries 1 to count are the parameters as popped, so the parameter written k-th of n sits
// at index n + 1 - k. A column value's data are rows 1 down of its column; a scalar value (kValueScalar) is
// the one cell at row 0.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

enum FormulaStackFlags : int16_t {
    kValueOwned = 0x0001,       // the block was made by this evaluation and goes with the entry
    kValueScalar = 0x0004,      // a single value at row 0
    kValueListStart = 0x0100,   // parameter-list markers: never values
    kValueListEnd = 0x0200,
};

struct FormulaStackEntry {
    int16_t flags;
    Handle block;      // cell block (none for markers)
    int16_t column;    // column in the block; the parameter count for a kValueListEnd marker
};

// The status codes of the column functions.
enum : OSErr {
    kFormulaErrScalarGiven = 2853,      // a column was expected and a scalar given
    kFormulaErrParameterCount = 2854,   // wrong number of parameters
    kFormulaErrNoNumber = 2856,         // a single-number parameter holds none; bounds missing or not rising
};

// The first number of the column, reading from row 0 down; false when the block's rows run out first.
bool FEGetOneNumber(Handle block, int16_t column, double* number);
