// ImportPlacement.h - placing cells read from a file into a data sheet, and the worksheet name the last
// workbook import read.
//
// | function / global                          | status | built by |
// |--------------------------------------------|--------|----------|
// | ReplaceCellData, ImportPlacementRec        | built  |          |
// | SetXL5Info, GetXL5Info, gNewXL5, gWorksheet| built  |          |
//
// Each sheet that received imported data keeps one placement record in the notebook's importLinks list,
// keyed by the sheet id; a new import writes it from the preferences' placement mode, a link refresh reads
// it back so refreshed data lands where the first import put it.
//
// Placement record (38 bytes, packed 2):
// OFFSET SIZE FIELD
//    0     2  placement mode (1 to 4)
//    2     2  origin row
//    4     2  origin column
//    6    32  name of the worksheet the data came from (C string; empty after a new import)
//
// Modes: 1 origin (0, 0), the block copied from its cell (0, 0); 2 origin at the selection's top-left
// cell; 4 origin (0, 0); 3 and any other value origin (1, 1). Except in mode 1 a block whose row 0 (column
// 0) holds nothing is copied from its row 1 (column 1).
#pragma once

#include "toolbox/memory/Handles.h"

#include <cstdint>

#pragma pack(push, 2)
struct ImportPlacementRec {
    int16_t mode;
    int16_t originRow;
    int16_t originColumn;
    char worksheet[32];
};
#pragma pack(pop)
static_assert(sizeof(ImportPlacementRec) == 38);

enum : int16_t {
    kImportPlaceCopyAll = 1,     // origin (0, 0), row 0 and column 0 of the block copied
    kImportPlaceAtSelection = 2,
    kImportPlaceAfterLabels = 3, // origin (1, 1)
    kImportPlaceAtOrigin = 4,
};

enum : int16_t {
    kReplaceCopyFailed = 1002,
    kReplaceNoCells = 1003,
};

// Copies the imported block into the data sheet sheetId of the current notebook at the sheet's placement,
// growing the sheet when needed, reports the changed columns to the charts and redraws the sheet when its
// window shows it; a new import stores the placement first and selects the cells placed. 0, 1003 for a
// sheet without a cell store (nothing touched), CellExpandSize's error when the sheet cannot grow, 1002
// when the copy fails (the cells before it stay). The caller keeps the block. What lies past the sheet's
// last row or column is left out.
int16_t ReplaceCellData(int16_t sheetId, Handle imported, bool newImport);

// The placement record of the sheet (false when it has none).
bool GetImportPlacement(Handle notebook, int16_t sheetId, ImportPlacementRec* out);

// Flag and worksheet name given by the last workbook import.
extern int16_t gNewXL5;
extern char gWorksheet[32];   // C string, at most 31 characters

// Remembers the flag and the name (a length-prefixed string; at most 31 characters are kept, null or empty
// leaves an empty name).
void SetXL5Info(int16_t flag, const unsigned char* name);
// The remembered flag and name (name: a 32-byte buffer, given a C string).
void GetXL5Info(int16_t* flag, char* name);
