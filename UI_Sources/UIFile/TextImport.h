// TextImport.h - delimited text files read into the request's cell block, line by line, and the label
// room made after an import.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | TextImport, NextLine, UTF8RecordFromRecord | built  |          |
// | TabRowImport, UserRowImport, RecToStr,     | built  |          |
// | DelimComp, RowOneCheck, ColOneCheck        |        |          |
//
// Lines end at a carriage return, a line feed or CR LF; a line keeps at most 5,120 bytes (the rest is
// read and dropped); the last line needs no line end. A line that is not UTF-8 is read in the encoding its
// bytes suggest (Windows-1252 when none fits). Text kinds: 1 tab, 2 comma and 3 space (tabs read as
// spaces), 4 the request's own delimiter text, 5 runs of spaces (every space a field boundary). Source
// rows 0 to 32,000 and fields 0 to 255 are kept, each field at most 255 bytes (cut on a character
// boundary); a field becomes a number, a date (format 0x8000) or a text. Fields outside the request's
// limit rectangle are passed over; the others land at (row - limit top, field - limit left).
#pragma once

#include "UI_Sources/UIFile/ImportRec.h"

#include <cstdint>
#include <functional>

constexpr int32_t kTextLineBytes = 5120;

OSErr TextImport(ImportRec* request);

// Where a text import's bytes come from, in order: fills at most count bytes at into and sets count to the
// bytes given; answers noErr with count above 0, eofErr at the end (count then 0 or more), or an error,
// which ends the import with that status. TextImport's source is the request's file.
using TextImportSource = std::function<int16_t(int32_t& count, uint8_t* into)>;
// TextImport over the bytes read gives (the request's source file is not opened).
OSErr TextImportFrom(ImportRec* request, const TextImportSource& read);

// One line of the bytes from *position (length of them) into line (kTextLineBytes + 1 bytes, given a
// terminator); *position moves past the line end. eofErr at the end with nothing read.
OSErr NextLine(const uint8_t* bytes, int32_t length, int32_t* position, char* line);
// The line as UTF-8 (at most 10,240 bytes) into out.
void UTF8RecordFromRecord(const char* line, std::string* out);
// True when text begins with the whole delimiter (never for an empty one).
bool DelimComp(const char* text, const char* delimiter);
// The next field from *cursor into field (256 bytes); 1 when the line has no more fields, else 0.
int16_t RecToStr(const char** cursor, char* field, const char* delimiter);

// When row 0 holds no text but a number, an empty row is put above; when column 0 below row 0 holds no
// text but a number, an empty column is put before. True when one was inserted.
bool RowOneCheck(Handle block);
bool ColOneCheck(Handle block);
