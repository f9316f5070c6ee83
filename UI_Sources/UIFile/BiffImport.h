// BiffImport.h - the first worksheet of an old binary workbook (record versions 2 to 4: file kinds 'XLS ',
// 'XLS3', 'XLS4') read from its open data fork into the request's cell block.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | BiffImport, xlsrk, BiffSetFormat           | built  |          |
// | SylkPAnalyze, CountDigits, BiffNameDef     | built  |          |
// | ANSIWinToMac                               | built  |          |
//
// A record is a 16-bit number and a 16-bit data length (little-endian), then the data; each record is read
// whole with one read after its length was checked against the bytes the file has left, and every field a
// handler takes is checked against the record's length. Cells land at (row - top, column - left) of the
// used area the dimensions record gives (clipped to the request's limit or its named range); cells outside
// it are skipped. Dates become seconds since 1 January 1904. Texts are Windows-1252 and become the cells'
// UTF-8 (control characters dropped, at most 255 bytes cut on a character boundary).
//
// Statuses: 0; 2502 a record of a wrong length or in the wrong place, one running past the end of the
// file, a beginning-of-file record that is no worksheet; 2510 a password; 2512 a named range that is no
// area; 2514 a row past 32,767; 2599 an empty area or the user's cancel; 2000 memory; eofErr when the file
// ends before its end-of-file record; another read error as it comes. Cells stored before an error stay.
#pragma once

#include "UI_Sources/UIFile/ImportRec.h"
#include "core/CellFormat.h"

#include <cstdint>

OSErr BiffImport(ImportRec* request);

// The double a 32-bit RK value encodes.
double xlsrk(int32_t rk);
// The cell format of a workbook number-format string (C text).
OSErr SylkPAnalyze(const char* text, CellFormat* format);
// The count of digit placeholders ("0" and "#") right after the first period of text; 0 without one.
int16_t CountDigits(const char* text, int32_t length);
// Windows-1252 bytes (length of them) as a cell's text: UTF-8 in dest (256 bytes), NUL-terminated, control
// characters dropped and cut at 255 bytes on a character boundary. Answers the bytes of src handled.
int16_t ANSIWinToMac(const uint8_t* src, char* dest, int16_t length);

// The area a name's definition (length bytes) names, into *area (top, left, bottom, right): 0; for a
// single cell nothing set; 2512 for any other definition.
struct BiffAreaRec {
    int16_t top, left, bottom, right;
};
OSErr BiffNameDef(const uint8_t* definition, int32_t length, BiffAreaRec* area);
