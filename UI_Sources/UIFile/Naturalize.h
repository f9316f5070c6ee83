// Naturalize.h - conversion of stored real fields between the 10-byte extended form of older documents and
// the host's doubles.
//
// | function            | status | built by |
// |---------------------|--------|----------|
// | NaturalizeAxisFormat | built |          |
// | the other naturalizers (cells, chart formats, drawings, windows ...) | not yet | file handling (naturalization) |
#pragma once

#include <cstdint>

// Converts the nine real fields of a 166-byte axis record (at 48, 38, 58, 70, 96, 106, 120, 146 and 156, in
// that order) from the extended form to doubles rounded to 13 significant digits (toHost set), or from
// doubles back to the extended form. Always succeeds.
void NaturalizeAxisFormat(void* axisRecord, int16_t toHost);
