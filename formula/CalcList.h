// CalcList.h - the column formulas of a document's data sheets, kept in the notebook's calc list, and their
// recalculation.
//
// List: item 1 of the top level holds the sheet id that sheet id 0 of formulas stands for; each sheet with
// formulas has a BS sub-list of ID -1 - sheet id whose item c + 1 is the formula of column c (0-255): a token
// stream (first word 0xFFFF) or, in older documents, an old calculation settings record. Items are copied in
// and out.
//
// | function                                                              | status                        |
// |-----------------------------------------------------------------------|-------------------------------|
// | Get/SetColumnFormula(InCalcList), ColumnsAdded, ColumnsDeleted,       | built                         |
// | DoASheetOfFormulas, ApplyColumnFormulaText                            |                               |
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// A new handle with the column's token stream, or null (no list, no formula, or a record not readable).
Handle GetColumnFormulaInCalcList(int16_t sheetID, int16_t column, Handle calcList);
Handle GetColumnFormula(int16_t sheetID, int16_t column);   // on the current document's list
// Stores a copy of stream as the column's formula; null removes it. 0, 2805 without a list, 2898 for a column
// outside 0-255, or the list's error.
OSErr SetColumnFormulaInCalcList(int16_t sheetID, int16_t column, Handle stream, Handle calcList);
OSErr SetColumnFormula(int16_t sheetID, int16_t column, Handle stream);
// Moves the sheet's formulas after columns first to last were inserted or deleted. The list changes only
// when the whole move succeeds; otherwise it stays as it was and the status is answered.
OSErr ColumnsAdded(int16_t sheetID, int16_t first, int16_t last);
OSErr ColumnsDeleted(int16_t sheetID, int16_t first, int16_t last);
// Recalculates the sheet's column formulas in column order (0-255), marking each column changed for the
// charts drawn from it. An error is shown and does not stop the following columns. 0.
OSErr DoASheetOfFormulas(int16_t sheetID);
// Compiles a UTF-8 formula text, runs it into (sheetID, column), stores it as the column's formula and marks
// the column changed. 0, or the compiler's, evaluator's or list's status (the message was shown); an empty
// text answers -1 and changes nothing.
OSErr ApplyColumnFormulaText(int16_t sheetID, int16_t column, const char* text, int32_t length);
