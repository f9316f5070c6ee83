// FormulaDialog.h - the formula dialog of the data menu's Formula command: the formula of one column of
// the current data sheet, written, applied and stored in the calc list.
//
// | function   | status                                                         | built by                    |
// |------------|----------------------------------------------------------------|-----------------------------|
// | FuncDialog | least slice: no dialog is shown; answers 0, as a Cancel does,  | formula engine (the formula |
// |            | with the sheet and the calc list as they were                  | dialog)                     |
#pragma once

#include <cstdint>

// Runs the formula dialog for column of the notebook's current sheet (sheetId is not read): 1 when it
// was closed with OK, 0 with Cancel.
int16_t FuncDialog(int16_t sheetId, int16_t column);
