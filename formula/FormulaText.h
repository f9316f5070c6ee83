// FormulaText.h - a formula's text rebuilt from its token stream: the display tokens and blanks the compiler
// kept give the text as typed; numbers, dates, sheet names and keywords print in their current form.
//
// | function                                  | status |
// |-------------------------------------------|--------|
// | ReconstructFormulaText, GetDataPageIDName | built  |
#pragma once

#include "core/CellFormat.h"
#include "core/FillHandle.h"
#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// A new handle with the UTF-8 text (no terminator), or null after an error (a damaged stream: 2850, 2898),
// which is shown. identTable names identifiers (null: they print as nothing); with showValues, a number-valued
// identifier of kind 3 prints as its value in format. When the formula message record holds a stream offset
// of this formula, it is turned into the text offset of the same token.
Handle ReconstructFormulaText(Handle stream, FillHandleRec* identTable, int16_t showValues, CellFormat format);
// The same without showing an error; the status in *error (0 on success).
Handle ReconstructFormulaTextQuietly(Handle stream, FillHandleRec* identTable, int16_t showValues,
                                     CellFormat format, OSErr* error);

// The name (UTF-8, length-prefixed) of the current notebook's data sheet with that id; id 0 stands for the
// sheet the calc list names as its item 1. Empty when there is none.
void GetDataPageIDName(int16_t sheetID, unsigned char* name);
