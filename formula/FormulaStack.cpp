// FormulaStack.cpp - single numbers out of formula values.
#include "formula/FormulaStack.h"

#include "core/CellBlock.h"

// One scan serves both value shapes, since a scalar sits at row 0 and a column's data start at row
// 1; *number is written only on success.
bool FEGetOneNumber(Handle block, int16_t column, double* number)
{
    if (!block)
        return false;
    const int32_t lastRow = int16_t(CellGetSize(block) & 0xFFFF);
    // The 32-bit counter can step past row 32767 without wrapping.
    for (int32_t row = 0; row <= lastRow; ++row) {
        CellValueRec cell;
        if (CellGet(block, &cell, int16_t(row), column) != noErr)
            return false;
        if (cell.flags & kCellNumber) {
            *number = cell.n.number;
            return true;
        }
    }
    return false;
}
