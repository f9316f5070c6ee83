// FitFormulas.h - the formulas of a user-formula fit run over its points as arrays of doubles. The fit
// evaluates its model and every partial derivative at each step; the formula evaluator does the same work
// through cell blocks, a cell written per row and operation. A ColumnProgram runs the compiled stream of
// such a formula directly: the same operations in the same order on the same doubles (so the same results,
// bit for bit), empty rows kept apart from numbers as the evaluator keeps empty cells.
//
// | function      | status | built by |
// |---------------|--------|----------|
// | ColumnProgram | built  |          |
//
// Runs only what a curve's formulas are made of: numbers, dates, '#' constants, identifiers, columns of the
// data sheet, the arithmetic, comparison and logical operators, the functions of one number (logarithms,
// exponential, roots, the circular and hyperbolic functions and their inverses) and the row filter. A
// stream with anything else (an assignment to a column, another function, a user function) does not
// compile, and its formula runs through the evaluator instead.
#pragma once

#include "core/FillHandle.h"
#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>
#include <map>
#include <vector>

class ColumnProgram {
public:
    // Reads the stream: false when it holds anything the program does not run.
    bool Compile(Handle stream);
    bool Compiled() const { return compiled_; }
    // Runs it over rows 1 ... count with the table's values; the data variable (dataIndex, -1 for none)
    // takes x. The value of resultIndex (an assignment of the stream) or, for -1, the returned value, one a
    // row into out: a single value (not a column) serves every row. 0; notNumber when a row is empty or not
    // a usable number; 2859 for an identifier without a value; 2851 or 2898 for a damaged stream.
    OSErr Run(const FillHandleRec* table, int16_t sheetId, int32_t count, int16_t dataIndex, const double* x,
              int16_t resultIndex, double* out, OSErr notNumber);

private:
    struct Op {
        int16_t kind;      // OpKind
        int16_t code;      // operator, function, identifier index, parameter count
        double number;
        int16_t sheet, column;
    };
    struct Value {
        bool scalar = true;
        double number = 0;
        bool present = false;               // a scalar's
        std::vector<double> rows;           // a column's, rows 1 ... count
        std::vector<uint8_t> has;           // 1 where the row holds a number
    };
    bool LoadColumn(int16_t sheet, int16_t column, int32_t count, Value* out);

    std::vector<Op> ops_;
    bool compiled_ = false;
    std::map<int32_t, Value> sheetColumns_;   // (sheet, column) read once
};
