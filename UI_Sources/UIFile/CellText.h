// CellText.h - delimited text in memory turned into cells and cells back into text: what a paste of another
// program's text, a drop of text and the text export use.
//
// | function                        | status  | built by                                |
// |---------------------------------|---------|-----------------------------------------|
// | TextToCell, NextString          | built   |                                         |
// | CellToText, CellToUTF8, CellToFile | built |                                        |
// | CellRangeToUTF8                 | built   |                                         |
// | StripOutLiteral                 | built   |                                         |
//
// A chart request's text (a keyword line, then cells): ChartRequestHeader.h.
//
// Text in: UTF-8; a text that is not valid UTF-8 is read as Windows-1252, and UTF-8 byte-order marks (at
// the start or where pieces of text were joined) are dropped. Rows end at a carriage return, a line feed or either pair of them; fields end at the
// delimiter. A field whose first character (after spaces) is a double quote runs to its closing quote, as
// spreadsheet programs write cells holding delimiters, line ends or quotes: the quotes and the spaces
// around them are not the field's, a doubled quote inside is one quote, and a tab or a line end inside
// becomes a space; a quote with no closing quote is an ordinary character. A field then becomes a number,
// a formatted date or time, or a text cell. Control characters other than the delimiter and line ends (NUL
// included) are dropped.
//
// What does not fit is cut and counted, never dropped unseen: a field keeps at most 255 bytes (cut on a
// character boundary), the block at most the sheet's rows 0-32000 and columns 0-255.
//
// Text out (CellToText: UTF-16 in host order for the scrap's 'utxt'; CellToFile: UTF-8): tabs between
// the cells of a row, a carriage return between rows, none after the last; numbers and dates formatted
// with their cell formats. A text cell that begins (after spaces) with a double quote is written quoted (its quotes
// doubled), so reading the text back gives the same cell.
#pragma once

#include "core/CellBlock.h"
#include "toolbox/files/Files.h"

#include <cstdint>
#include <string>

// What a conversion had to leave out, for the caller to tell the user.
struct TextCutRec {
    int32_t fieldsShortened = 0;   // fields longer than 255 bytes, kept to their first 255
    int32_t rowsDropped = 0;       // non-empty rows past the sheet's last row (32000), left out
    int32_t fieldsDropped = 0;     // non-empty fields past the sheet's last column (255), left out
    int16_t lastRowKept = 0;       // the last row and column the block could hold, as numbered in it
    int16_t lastColumnKept = 0;
    bool fromWindows1252 = false;  // the text was not UTF-8 and was read as Windows-1252

    bool AnythingCut() const { return fieldsShortened > 0 || rowsDropped > 0 || fieldsDropped > 0; }
};

// A new cell block of the text's fields, the first field at (0, 0); delimiter tab (9), comma (44) or space
// (32). Null when memory runs out (nothing is left allocated) or the delimiter is none of these; an empty
// text gives an empty block. The text handle stays the caller's. With cut, what was left out is counted.
// With labelColumn, the first column is read as the sheet's label column reads what is typed into it: a
// word with no digit that would read as a date ("Jan", "Monday") stays text.
Handle TextToCell(Handle text, char delimiter, TextCutRec* cut = nullptr, bool labelColumn = false);

// Copies the field at *position of the text's first length bytes, unquoted, into value's text
// (zero-terminated, at most 255 bytes) and moves *position past the character that ended it; answers that character (the
// delimiter, or the carriage return or line feed ending the line; of a CR LF or LF CR pair the second),
// the delimiter for a field the text's end ended, or 0 at the end of the text with no field. *cut is set
// when the field held more than 255 bytes (the rest of it was skipped), *quoted when it was a quoted
// field (its quotes already taken off).
char NextString(Handle text, CellValueRec* value, int32_t* position, int32_t length, char delimiter,
                bool* cut = nullptr, bool* quoted = nullptr);
// The same over bytes in memory.
char NextStringOf(const char* text, CellValueRec* value, int32_t* position, int32_t length, char delimiter,
                  bool* cut = nullptr, bool* quoted = nullptr);

// Ignoring leading and trailing spaces: when text begins and ends with a double quote, replaces it by what
// lies between them with each doubled quote made one; true then. Otherwise (spaces only included) false
// and text unchanged.
bool StripOutLiteral(char* text);

// The shape of a plain decimal number as spreadsheets write them ("-12.5", "0.6078", "1.5E+07"): an optional
// minus, digits, optionally a point and at least one digit, optionally an exponent (E or e, a sign, 1 to 3
// digits) after at least one digit. digits is every digit before the exponent as one whole number (exact
// while there are at most 19 of them).
struct PlainNumberShape {
    bool negative = false;
    int before = 0, after = 0;   // digits before and after the point
    bool exponent = false;
    uint64_t digits = 0;
    const char* end = nullptr;   // where the number ends: the text's zero
};
// False when text (zero-ended) is not a plain number as a whole.
bool ScanPlainNumber(const char* text, PlainNumberShape* shape);

// The block's text and number cells as UTF-16 text (host order, no byte-order mark, no terminator) in a
// new handle; null when the block holds none or memory runs out.
Handle CellToText(Handle block);
// The same text as UTF-8 into *text, the cells' bytes as they stand; false (text empty) when the block
// holds no text or number cells or memory runs out. A large block's rows are formatted on several threads,
// so nothing may change the block meanwhile.
bool CellToUTF8(Handle block, std::string* text);
// The text CellToUTF8 gives for the block once its rows above top and its columns left of left are
// deleted: the cells from (top, left) on, that cell first.
bool CellRangeToUTF8(Handle block, int16_t top, int16_t left, std::string* text);
// The same text as UTF-8 written to the open file at its mark: 0, the first write or read error, or 2000
// when memory runs out; a block without text or number cells writes nothing.
OSErr CellToFile(Handle block, FSIORefNum refNum);
