// FormulaDialog.cpp - the formula dialog (see the header).
#include "formula/FormulaDialog.h"

// Until the dialog exists nothing is written, and the caller keeps the sheet as it was.
int16_t FuncDialog(int16_t, int16_t) { return 0; }
