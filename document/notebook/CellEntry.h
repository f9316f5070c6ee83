// CellEntry.h - typing into a data sheet: the edit field's text turned into a cell value and stored in the
// current cell, the current cell shown in the edit field, and the justification and formats of the
// selected cells.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | MoveEditToCell, MoveCellToEdit             | built  |          |
// | SetInitialFormat, GetDisplayFormat         | built  |          |
// | ChangeCellJust, ChangeCellFormat           | built  |          |
// | MakeEditDirty                              | built  |          |
// (SetDirty and CheckIfDirty are in DocumentState.h.)
//
// Typed text is classified with the user's locale as a date, a time or a number (scanner kinds
// 0x100-0x106 of the date and number scanners); anything else, "=A+B" included, is text. The sheet's
// flag 0x01 is set while the field holds typing not yet stored.
#pragma once

#include "core/CellBlock.h"
#include "core/CellFormat.h"
#include "core/DocList.h"

// Scanner kinds (FindDateInString, FindNumberInString, StrData).
enum : int16_t {
    kScanNumber = 0x100,
    kScanDecimal = 0x101,
    kScanScientific = 0x102,
    kScanPercent = 0x103,
    kScanDate = 0x104,
    kScanTime = 0x105,
    kScanDateTime = 0x106,
};

// What MoveEditToCell answers besides 0 (stored, or nothing to store).
enum : int16_t {
    kEntryTooLong = 1000,      // more than 255 UTF-8 bytes: nothing stored, no message
    kEntryStoreFailed = 1001,  // the cell store (or the text buffer) failed: alert 7 shown
};

// The longest text a cell holds, in UTF-8 bytes.
constexpr int16_t kCellTextMax = 255;

// Stores the edit field's text in the current cell of the window's current sheet, with an undo record
// (action 2), the changed column reported to the charts. 0, kEntryTooLong or kEntryStoreFailed.
int16_t MoveEditToCell(DocWindow window);
// Sets the flags and, where needed, the format code of a value a scanner recognised as kind.
void SetInitialFormat(CellValueRec* value, int16_t kind);
// Shows the current cell in the edit field with all its text selected; clears the pending flag.
void MoveCellToEdit(DocWindow window);
// The format a value of the scanner kind is shown with for editing.
CellFormat GetDisplayFormat(int16_t kind);
// Every selected cell gets the justification (low 3 bits): 1.
int16_t ChangeCellJust(DocWindow window, int16_t justification);
// Every selected cell gets the format and extra, its value kept: 1, or the error of growing the block.
int16_t ChangeCellFormat(DocWindow window, CellFormat format, int32_t extra);
// The user typed into the edit field: the sheet's pending flag is set and the window's undo committed.
void MakeEditDirty();
