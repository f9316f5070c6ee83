// Naturalize.h - conversion of stored real fields between the 80-bit extended form of older documents,
// libraries and layouts (10 bytes, little-endian once byte-swapped) and the host's doubles (the first 8
// bytes of the same 10-byte field; its last 2 bytes are left as they were). Conversions are exact both ways:
// NaN and the infinities are kept, and a double converted to the stored form and back is the same double.
//
// | function                                                  | status                                      |
// |-----------------------------------------------------------|---------------------------------------------|
// | Naturalization, LockNaturalization, NaturalDataSize,      | built                                       |
// | NaturalizeData, NaturalizeStructure, NaturalizeStructType, |                                             |
// | NaturalizeDouble, NaturalizeFormatedText,                 |                                             |
// | NaturalizeFormulaTokens, NaturalList, NaturalFormatTypes,  |                                             |
// | NaturalDataTypes, NaturalCalcTypes                        |                                             |
// | NaturalizeFileHandle, NaturalizeFileSection (cells, chart | built                                       |
// | formats and data, element data, calculation list, window) |                                             |
// | NaturalizeLibraryType ('CHDA' and the types without reals)| built                                       |
// | NaturalizeTemplatePart                                    | built                                       |
// | NaturalizePreferences, NaturalizeAxisFormat               | built                                       |
// | the structure table                                       | -101, -102, -104 to -130, -132 to -136,     |
// |                                                           | -138, -139, -141 listed                     |
// |                                                           | (the records whose reals are known here);   |
// |                                                           | a part whose structure is not listed fails  |
// |                                                           | its conversion. Checked when compiled: each |
// |                                                           | structure adds up to its size (-124 aside)  |
//
// Every conversion but the preferences, the axis record and NaturalizeDouble needs the index set up
// (Naturalization(true)) and locked (LockNaturalization(true)); the section, library and layout entry points
// lock it themselves. Every count, offset and length read from the data is checked against the bytes given:
// a record that would reach past them fails (0), converted up to the failing element.
#pragma once

#include "toolbox/memory/Handles.h"

#include <cstdint>

constexpr int16_t kNaturalField = -1;            // one 10-byte real
constexpr int16_t kNaturalCurveParams = -143;    // 2,858-byte curve parameters (part 101)
constexpr int16_t kNaturalContourTable = -144;   // count and 2-byte entries (part 107)
constexpr int16_t kNaturalTickList = -145;       // count and 12-byte entries (part 231)
constexpr int16_t kNaturalFormula = -146;        // one compiled formula-token stream
constexpr int16_t kNaturalCurveDefine = -147;    // curve definition with three token streams (part 213)
constexpr int16_t kNaturalPackedText = -148;     // a packed text object
constexpr int32_t kCurveParamsSize = 2858;

// Counts one user more (true) or less (false); the first builds the index, the last frees it. 0 when the count
// would fall below zero (it stays at zero), when the index cannot be made, or when the first user finds an
// index already there; else 1.
uint8_t Naturalization(bool setUp);
// Locks (true) or unlocks (false) the index; 0 without an index, or when it is already in that state.
uint8_t LockNaturalization(bool lock);

// The id itself when 0 or more; 10 for -1; a listed structure's size; 0 for any other id; -1 while the
// index is not locked.
int32_t NaturalDataSize(int16_t id);
// length bytes as elements of id (structures, fields or the special ids below -142).
uint8_t NaturalizeData(void* data, int32_t length, int16_t id, uint8_t toHost);
uint8_t NaturalizeStructure(void* data, int32_t length, int16_t id, uint8_t toHost);
uint8_t NaturalizeStructType(void* data, int32_t length, int16_t code, uint8_t toHost);
// One 10-byte field; always succeeds.
uint8_t NaturalizeDouble(void* field, uint8_t toHost);
// A cell value's field when the flag byte has 0x10 (formatted) or 0x40 (number), not past end.
uint8_t NaturalizeFormatedText(void* value, uint8_t flags, uint8_t toHost, const void* end);
// One token stream from *cursor, not past end; *cursor is left after it (on the closing class byte).
uint8_t NaturalizeFormulaTokens(uint8_t** cursor, const uint8_t* end, uint8_t toHost);

// (item, length, item id, index, depth, to host) -> non-zero to go on.
using NaturalListProc = uint8_t (*)(uint8_t* item, int32_t length, int16_t id, int16_t index, int16_t depth,
                                    uint8_t toHost);
// Walks the sparse list at offset in list's block (host order), sub-lists at most 5 levels deep, and calls
// proc for every item.
uint8_t NaturalList(Handle list, int32_t offset, int16_t depth, NaturalListProc proc, uint8_t toHost);
uint8_t NaturalFormatTypes(uint8_t* item, int32_t length, int16_t id, int16_t part, int16_t depth, uint8_t toHost);
uint8_t NaturalDataTypes(uint8_t* item, int32_t length, int16_t id, int16_t index, int16_t depth, uint8_t toHost);
uint8_t NaturalCalcTypes(uint8_t* item, int32_t length, int16_t id, int16_t index, int16_t depth, uint8_t toHost);

// Section types 2, 5, 10, 13 and 18: a converted copy (the caller disposes of it), null when the conversion
// failed or no copy could be made. Any other type: the handle itself, untouched.
Handle NaturalizeFileHandle(int16_t sectionType, Handle section, int16_t elementTypeOrCount, uint8_t toHost);
// Converts a section in place: 2 cells (count 0 a cell block, else a list of packed texts), 5 chart formats
// (count not 0) or chart data, 10 element data by element type, 13 the calculation list, 18 the window
// record; any other type succeeds untouched. A failure is shown (ShowError 51, code 0) and answers 0.
uint8_t NaturalizeFileSection(int16_t sectionType, Handle section, int16_t elementTypeOrCount, uint8_t toHost);
// A library item of that four-character type; 'CHDA' is converted, the types without reals succeed, any other
// fails (shown as above).
uint8_t NaturalizeLibraryType(uint32_t itemType, Handle item, uint8_t toHost);
// A layout part: 0 to 3 and 5 hold no reals; 4 (the page record) has two; any other type fails (shown as
// above).
uint8_t NaturalizeTemplatePart(int16_t partType, void* part, int32_t length, uint8_t toHost);

// Converts the nine real fields of a 166-byte axis record (at 48, 38, 58, 70, 96, 106, 120, 146 and 156, in
// that order) from the extended form to doubles (toHost set) or back. Always succeeds.
void NaturalizeAxisFormat(void* axisRecord, int16_t toHost);

// Converts the two grid spacings of a preferences record of version 22 or later (the drawing-grid reals at
// 1794 and 1804) between the file's form, 80-bit extended reals in big-endian order, and doubles in the
// first 8 bytes of their 10-byte slots (toHost set), or back. The record's version (its first 16-bit value,
// host order) is read before anything is converted; records of version 21 and earlier are left alone.
// record must hold at least 1,814 bytes.
void NaturalizePreferences(void* record, int16_t toHost);
