// DscReader.h - the document structuring comments of an Encapsulated PostScript file: its bounding box
// (AnalyzeEPS and the line routines under it) and the fonts its "%%DocumentFonts:" comment names.
//
// The text is outside input. Every routine stays inside the handle's bytes, copies at most a line of 255
// characters and names of at most 63, and reads numbers without the process locale.
#pragma once

#include "drawing/core/LargeCoords.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

constexpr int32_t kEPSMaxLineEnds = 256;      // lines past the 256th are not read
constexpr int16_t kEPSKeyWordSize = 64;       // keyword buffer: 63 characters and a zero byte
constexpr int16_t kEPSMaxDocumentFonts = 12;
constexpr int16_t kEPSFontNameSize = 64;      // one font name: 63 characters and a zero byte

// The working record of AnalyzeEPS (memory only).
struct EPSAnalysisRec {
    Handle eps = nullptr;                 // the EPS text (a DOS EPS file is cut to its PostScript part)
    const char* text = nullptr;           // the locked text while AnalyzeEPS runs
    int32_t lineEnds[kEPSMaxLineEnds] = {};   // text index of the character ending line k + 1 (CR, LF, or
                                              // the LF of a CR LF pair)
    int32_t lastIndex = 0;                // handle size - 1
    int32_t lineCount = 0;                // entries of lineEnds in use
    LargeRectRec placedRect = {};         // 0, 0, box height, box width (LCS)
    LargeRectRec boundingBox = {};        // top = upper y, left = lower x, bottom = lower y, right = upper x
};

// 1 when a "BoundingBox" comment before "EndComments" gives a box of positive width and height (the last
// such comment counts); 0 for text that does not begin with "%!", a DOS EPS header whose PostScript
// section lies outside the handle, a box deferred to the trailer, or none. Fills placedRect and
// boundingBox. record->eps must be set; the handle may be cut (DOS EPS) but is otherwise unchanged.
int16_t AnalyzeEPS(EPSAnalysisRec* record);
// Fills the line-end table from record->text (lastIndex set) and returns the count.
int32_t GetLineEnds(EPSAnalysisRec* record);
// Copies line's keyword into buffer (kEPSKeyWordSize bytes) and returns the position in the line where
// the scan stopped (the ":" after the keyword, or the first character after it). line: 1 to lineCount-1.
int16_t KeyWord(EPSAnalysisRec* record, int16_t line, char* buffer);
// 1 when keyword begins with name, letters compared without case.
int16_t CompareWord(const char* name, const char* keyword);
// Reads four numbers after position in line into the record; 1 when four were read and the box has a
// positive width and height.
int16_t GetBoundRect(EPSAnalysisRec* record, int16_t line, int16_t position);

// The names of a "%%DocumentFonts:" comment and of the "%%+" lines continuing it, at most 12, in text of
// length bytes (lines end with CR, LF or CR LF). Returns the number of names written to names.
int16_t ReadDocumentFonts(const char* text, int32_t length, char names[][kEPSFontNameSize]);
