// FormulaEvaluator.h - runs a token stream as a postfix program over whole columns. Every value is a column
// of a cell block (rows 1 down) or a scalar (row 0 of a one-cell block); operators work cell by cell, numbers
// only: an empty or text cell gives an empty result row.
//
// | function / record                                             | status                               |
// |---------------------------------------------------------------|--------------------------------------|
// | ExecuteFormula, operators, operands, constants, identifiers,  | built                                |
// | assignment, return, parameter lists, the error record         |                                      |
// | calls of the column functions                                 | built, as formula/ColumnFunctions.h  |
// | user-function calls (class 20, code 255)                      | built, as formula/UserFunctions.h    |
#pragma once

#include "formula/FormulaStack.h"
#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

struct FillHandleRec;

enum : OSErr {
    kFormulaErrNoTargetSheet = 2801,
    kFormulaErrMissingOperand = 2851,
    kFormulaErrBadParamList = 2852,
    kFormulaErrNoIdentValue = 2859,
    kFormulaErrIdentNoNumber = 2860,
    kFormulaErrSubscript = 2861,
    kFormulaErrNoResultAddress = 2899,
    kFormulaErrUserFunctionMissing = 2868,
};

constexpr int16_t kFormulaLastStoredRow = 32000;   // label row 0 + 32,000 data rows
constexpr int16_t kFormulaLastStoredColumn = 255;

// Function being called (its code), -1 between calls; names the function in an error message.
extern int16_t theLastFunctionID;
extern FormulaStackEntry* pFunctionSpecArray;   // parameters of the running call, null outside one
extern int16_t sourceMax;

// Runs stream: column formulas store into (sheetID, column) of the current notebook; a return token hands
// its value to *result (a new block, column 0). 0 or a status; hFormulaMessage holds this run's error record.
OSErr ExecuteFormula(Handle stream, Handle* result, FillHandleRec* identTable, int16_t sheetID, int16_t column);

// The operator kernels, writing into dest's block (which may get kValueScalar).
OSErr FEBinaryMathOps(const FormulaStackEntry* left, const FormulaStackEntry* right, FormulaStackEntry* dest,
                      int16_t op);
OSErr FEUnaryMathOps(const FormulaStackEntry* operand, FormulaStackEntry* dest, int16_t op);
OSErr FEUnarySubScript(const FormulaStackEntry* left, const FormulaStackEntry* right, FormulaStackEntry* dest,
                       int16_t op);

// The operators on one number, as the kernels apply them to each row (a user fit's formulas apply them to each
// point). IsBinaryMathOp and IsUnaryMathOp name the codes the kernels accept (any other is 2898); the Op
// procedures are defined for those codes only.
bool IsBinaryMathOp(int16_t op);
double BinaryMathOp(int16_t op, double l, double r);
bool IsUnaryMathOp(int16_t op);
double UnaryMathOp(int16_t op, double x);

// Clears the number and text of the column's cells from firstRow to its last filled row; formats stay. 0.
OSErr CalcClearColumn(Handle block, int16_t column, int16_t firstRow);
