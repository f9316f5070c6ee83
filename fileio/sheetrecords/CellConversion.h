// CellConversion.h - one cell between the Macintosh form (a packed cell record of a cell block) and the
// Windows form of common and Windows documents.
//
// Macintosh to Windows, first matching case: a date (flag 0x20, or 0x40 with a date format) is cell type
// 4 with the style byte; a number (0x40) is type 5 for currency styles (1, 7-11) with its decimals, type 3
// for style 5 (value only), else type 2 with style, decimals and the style copy; a text (0x80) is type 1.
// Every cell also carries its format extra and the property bits 0x8 and 0x10000.
// Windows to Macintosh: flags from the cell type (1 0x80, 2 and 5 0x50, 3 0x40, 4 0x70); format = style
// byte x 256 + decimals, the style 1 for currency and with bit 7 for dates; justification 0.
// The Windows form keeps less than a cell holds (only currency style 1 returns, style 5 loses its format,
// a date's digits and a text's justification are lost): a document of this system keeps its exact cells
// beside the Windows ones.
#pragma once

#include "fileio/sheetrecords/CellDataClasses.h"

namespace QVIO {

int16_t MacAlignmentToWinAlignment(uint8_t justification);
bool IsCurrencyFormat(uint8_t style);
uint8_t UGCellTypeToMacCellType(uint16_t cellType);

// Adds the Macintosh cell's content to win, whose other fields the caller has set.
void CopyMacCellToWinCell(const tInsideCellClass::data& mac, QVWinCell::data& win);
// The Macintosh cell of win for the offset-table slot backRef.
tInsideCellClass::data MakeMacCell(const QVWinCell::data& win, int32_t backRef);

}  // namespace QVIO
