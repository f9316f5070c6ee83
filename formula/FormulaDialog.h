// FormulaDialog.h - the formula dialog of the data menu's Formula command: the formula of one column of
// the current data sheet, written, applied and stored in the calc list.
//
// | function                                  | status |
// |-------------------------------------------|--------|
// | FuncDialog, CalcFormulaText, SetUpEditText | built  |
//
// The dialog offers the columns of every data sheet and the functions as double-click aids, buttons that
// insert operators, Calculate (apply now and stay) and arrows to the previous and next column (applying
// the formula first). A formula is compiled, evaluated into the column and stored each time it is applied;
// only a changed text is compiled, except by Calculate. The caller keeps an undo copy of the sheet and of
// the calc list and puts both back when the dialog ends with Cancel.
#pragma once

#include "toolbox/memory/Handles.h"

#include <cstdint>

// Runs the formula dialog for column of the notebook's current sheet (sheetId is not read): 1 when it
// was closed with OK, 0 with Cancel.
int16_t FuncDialog(int16_t sheetId, int16_t column);
// Applies the field's text to the target column: 0 done (or nothing changed; an empty text with store
// removes the column's formula), 1 when it does not compile (the compiler's alert was shown), else the
// status of evaluation or storage. With store 0 the formula is evaluated but not stored.
int16_t CalcFormulaText(int16_t store);
// Shows stream's formula in the field, or with null the target column's stored formula; 0.
int16_t SetUpEditText(Handle stream);
