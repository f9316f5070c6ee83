// PageSetup.h - a notebook's printing set-up (print objects, drawing page size, header and footer record)
// and the font routines of sheet creation.
//
// | function              | status      | built by                                                   |
// |-----------------------|-------------|------------------------------------------------------------|
// | GetLastSheetFontStuff | built       |                                                            |
// | GetFontHeight         | built       |                                                            |
// | InitPrintRecords      | built       |                                                            |
// | InitDefaultPageStuff  | built       |                                                            |
#pragma once

#include "core/DocList.h"
#include "document/notebook/Notebook.h"

// Size of the header-and-footer record a notebook's printHeader holds.
constexpr Size kPrintHeaderSize = 356;

// Completes the notebook's printing set-up: print-object fields holding 1 or 0xBBBBBBBB count as empty
// and are cleared; a missing pair of print objects (drawings, data sheets) is made from the legacy print
// record, else from the printer's defaults with the Windows paper description when there is one; the
// legacy print records are disposed of; an unset drawing page gets the preferences' page set-up or the
// printable area of the drawings' page format, with the 3:2 scale; a missing header-and-footer record is
// made with its defaults. The notebook holds one reference to each print object.
void InitDefaultPageStuff(DocWindow window, Handle notebook);
// Disposes of each of the five legacy print handles that is valid and clears all five; 1.
int16_t InitPrintRecords(Handle notebook);
// Copies font, size, face and text colour into sheet from the other sheet with the highest id of the
// family (0: data sheets; else text sheets and the outliner); nothing when there is none.
void GetLastSheetFontStuff(Handle notebook, int16_t family, SheetRec* sheet);
// The line height in pixels of the sheet's font (ascent + descent + leading + 2); stores ascent, descent
// and leading into the sheet. No port's text state changes.
int16_t GetFontHeight(SheetRec* sheet);
