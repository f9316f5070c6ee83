// Naturalize.h - conversion of stored real fields between the 10-byte extended form of older documents and
// the host's doubles.
//
// | function            | status | built by |
// |---------------------|--------|----------|
// | NaturalizeAxisFormat | built |          |
// | NaturalizePreferences | built |         |
// | the other naturalizers (cells, chart formats, drawings, windows ...) | not yet | file handling (naturalization) |
#pragma once

#include <cstdint>

// Converts the nine real fields of a 166-byte axis record (at 48, 38, 58, 70, 96, 106, 120, 146 and 156, in
// that order) from the extended form to doubles rounded to 13 significant digits (toHost set), or from
// doubles back to the extended form. Always succeeds.
void NaturalizeAxisFormat(void* axisRecord, int16_t toHost);

// Converts the two grid spacings of a preferences record (the drawing-grid reals at 1794 and 1804) between
// the file's form, 80-bit extended reals in big-endian order, and doubles in the first 8 bytes of their
// 10-byte slots (toHost set), or back. The conversions are exact both ways: a spacing read back equals
// the one written. record must hold at least 1,814 bytes.
void NaturalizePreferences(void* record, int16_t toHost);
