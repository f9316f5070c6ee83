// ImportRec.h - one import request: what the import command and the refresh of a data link ask for, and
// what the readers (delimited text, workbooks, old binary workbooks, Cricket data files) fill.
//
// | type / constant                       | status | built by |
// |---------------------------------------|--------|----------|
// | ImportRec, ImportTextKind, statuses   | built  |          |
//
// The caller zero-fills the request, sets what it knows (source, service, sheet id, link flag, text kind,
// limit) and hands it to the import driver; the reader fills the cell block. The block passes to the caller
// when the import succeeds.
#pragma once

#include "toolbox/files/Files.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>
#include <string>

enum ImportTextKind : int16_t {
    kImportTextDetect = 0,
    kImportTextTab = 1,
    kImportTextComma = 2,
    kImportTextSpace = 3,
    kImportTextCustom = 4,
    kImportTextMultiSpace = 5,
    kImportTextSylk = 10,       // the data begin with "ID;": no reader
    kImportTextBinary = 11,     // the data begin with a zero byte: no reader
    kImportTextExcel = 100,
};

// Import statuses beside the File Manager's and the cell block's.
enum : int16_t {
    kImportMalformed = 2502,     // a malformed or unsupported workbook or data file
    kImportNoReader = 2508,      // a file kind without a reader, or the workbook helper missing
    kImportPassword = 2510,      // a password-protected workbook
    kImportRangeNotArea = 2512,  // the named range is no area
    kImportRowTooFar = 2514,     // a row past 32,767
    kImportNothing = 2599,       // nothing to import (an empty area) or the user cancelled: no alert
};

// The sheet's last row and column (0-based): 32,000 rows, 256 columns.
constexpr int16_t kImportLastRow = 31999;
constexpr int16_t kImportLastColumn = 255;

// What an import could not place: how far the data reached past the sheet's last row and column, in rows
// and columns (0: nothing). Readers and the cleanup raise them; the driver reports them.
struct ImportLeftOut {
    int32_t rows;
    int32_t columns;
};

struct ImportRec {
    Handle cells;                 // destination cell block, made empty by the caller
    int16_t link;                 // nonzero: a data link is recorded after a successful import
    FSSpec source;
    int16_t limitFlag;            // nonzero: limit is valid
    struct {
        int16_t top, left, bottom, right;
    } limit;                      // source rows and columns to keep
    int16_t textKind;             // ImportTextKind
    char customDelimiter[11];
    char rangeName[256];          // a defined range of an old binary workbook; empty for the whole sheet
    int16_t sheetId;              // the sheet the data go to
    FInfo finderInfo;             // filled by the driver: type first, then creator
    FSIORefNum refNum;            // the open data fork
    uint32_t fileSize;
    Handle biff5ExtendedFormats;  // carried-in tables of later workbooks: never provided here
    Handle biff5Formats;
    uint8_t readerClosed;         // the reader closed (or will close) the file
    uint8_t dates1904;
    uint8_t newSheet;             // the data go into a new sheet
    int32_t dialogResult;         // 0 when the link dialog was confirmed, -128 cancelled
    Handle sharedStrings;
    int16_t codePage;
    int16_t countryCode;
    int16_t service;              // the import format the user chose
    uint8_t helperText;           // the text is the workbook helper's: its dates are read in its own form
    uint8_t labelRoom;            // filled by the driver: 1 an empty top row, 2 an empty left column was added
    // Set by a caller that writes the imported cells out as text: a road that has time to spare while a helper
    // runs puts there CellRangeToUTF8's text of the cells without the label room; else it stays empty.
    std::string* cellsText;
    ImportLeftOut leftOut;        // filled by the readers and the cleanup
};

// Raises leftOut for data found at block row and column (0-based, past the sheet or not).
inline void NoteDataAt(ImportLeftOut* leftOut, int32_t row, int32_t column)
{
    if (!leftOut)
        return;
    if (row > kImportLastRow && row - kImportLastRow > leftOut->rows)
        leftOut->rows = row - kImportLastRow;
    if (column > kImportLastColumn && column - kImportLastColumn > leftOut->columns)
        leftOut->columns = column - kImportLastColumn;
}
