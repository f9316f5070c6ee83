// Cricket3Import.h - data files of the Cricket Graph III charting program (file kind 'CGDW') read into the
// request's cell block: each column's title in row 0, its values from row 1.
//
// | function                            | status | built by |
// |-------------------------------------|--------|----------|
// | Cricket3Import, GetCorrectFormat,   | built  |          |
// | IsCricketGraphData                  |        |          |
//
// File (big-endian; numbers 80-bit extended):
// OFFSET                         SIZE  FIELD
//   0                            128   head block: ten 32-bit values H0..H9 (H2 at 8, H3 12, H4 16, H5 20,
//                                      H7 28), the rest unused
//   128 + H2 + H3                H7    format records, 304 bytes each: 16-bit id at 0, 16-bit display code
//                                      at 44 (its high byte chooses the digits)
//   128 + H2 + H3 + H7 + H4      H5    directory: 32-bit D0 (156), then D1..Dn the column blocks' sizes
//   directory end + D0           sum   the column blocks back to back
// Column block: 36-byte head (16-bit value count at 4, flags at 8: 0x1 numeric, 0x10 titled; format id at
// 34, its high byte the kind: 0 decimal, 1 scientific, 3 percent, 4 currency), a 64-byte C-string title at
// 37; numeric columns: the values at 166, 10 bytes each; text columns: at 160 the values' 32-bit offsets
// (from the end of the offset table), then the texts as C strings to the end of the block.
//
// Every size, count and offset the file gives is checked against the bytes the file, the region or the
// column block has left. Statuses: 0; 2502 when the directory does not begin with 156 or a region lies
// past the end of the file; 2000 memory; a read error as it comes. A column whose values do not fit its
// block is left as far as it was read; the other columns are still read. Plus and minus infinity become
// the texts of 'STR#' 2081 items 5 and 6; a NaN leaves its cell empty.
#pragma once

#include "UI_Sources/UIFile/ImportRec.h"
#include "core/CellFormat.h"

#include <cstdint>

OSErr Cricket3Import(ImportRec* request);

// Whether the open file (refNum, size bytes long) holds a Cricket Graph III data file by its leading bytes,
// whatever its name or type says: a head block whose sizes place a format block of whole 304-byte records
// and a directory of at least two entries inside the file, the directory beginning with 156. Reads the head
// block and that first entry only; a file too short or of another kind answers false, and the mark goes
// back to the start either way.
bool IsCricketGraphData(FSIORefNum refNum, int64_t size);

// The cell format of a numeric column: its format id's kind (high byte) and the display code of the
// format record with that id (C: the code's high byte; -1 when no record has the id); region is the
// system's region code (0 United States, 1 France, 2 Britain, 3 Germany, 14 Japan).
CellFormat GetCorrectFormat(uint16_t formatId, int16_t displayHigh, int16_t region);
