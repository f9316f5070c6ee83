// SwapSections.h - byte-order conversion of the sections of older big-endian documents, read through the
// old block stream (SwapIt codes below 34), and of the keyed sparse lists, cell values, packed texts and
// formula-token streams they hold. Everything converts from stored order to host order, in place; a count
// or offset is read after it is converted, and checked against the section's bytes before it drives a loop.
//
// | section (type)                                        | status                                          |
// |-------------------------------------------------------|-------------------------------------------------|
// | none to convert (0, 6, 8, 11, 17, 20)                 | built                                           |
// | cells 2, gather list 3, print record 7, drawing       | built                                           |
// | defaults 9, element table and element data 10, point  |                                                 |
// | lists 12, calculation list 13, label list 15, colour  |                                                 |
// | list 16, window 18, sorter and transitions 21,        |                                                 |
// | drawing records 22, import list 28, font table 14     |                                                 |
// | notebook 1, chart list 4, chart formats and data 5,   | built; a format item whose part's template is   |
// | outline 19                                            | not listed fails the section                    |
// | SwapData, SwapFormatTypes, SwapProcessData,           | built                                           |
// | SwapChartScript, SpecialLevel1/3Format                |                                                 |
// | SwapLibraryType: every type                           | built                                           |
// | SwapTemplatePart: parts 0 to 6                        | built                                           |
// | not convertible (23 to 27, negative, above 28)        | fail                                            |
//
// A failed section is shown (ShowError 51, code 0) and answers 0.
#pragma once

#include "toolbox/memory/Handles.h"

#include <cstdint>

// (item, length, id, index, depth, version) -> non-zero to go on.
using SwapListProc = int16_t (*)(uint8_t* item, int32_t length, int16_t id, int16_t index, int16_t depth,
                                 int16_t version);

int16_t SwapFileSection(int16_t type, Handle section, void* auxiliary, int16_t count, int16_t version);
// The sparse list at offset in list's block, its header and offset table converted (inbound: before they
// are read) and each item given to proc; sub-lists at most 5 deep.
int16_t SwapListInOut(Handle list, int32_t offset, int16_t depth, SwapListProc proc, bool inbound, int16_t version);
// A cell value by its flag byte: text nothing; formatted the 10-byte value and the 16-bit format; number the
// value. end bounds the value.
int16_t SwapFormatedText(uint8_t* value, uint8_t flags, const uint8_t* end);
// A chart-library item of that type, or a layout-file part, each in its own conversion scope: non-zero on
// success; a failure is shown (ShowError 51).
uint8_t SwapLibraryType(Handle item, OSType type);
uint8_t SwapTemplatePart(int16_t partType, void* part, int32_t length);
// One stored item of a chart format list or a similar list by id: a template or variable id (as many whole
// records as the length holds), a scalar code, or a special id from -163 to -173 (records converted by code).
// Counts are checked against the length; an unlisted template fails and converts nothing.
int16_t SwapData(uint8_t* data, int32_t length, int16_t id, int16_t version);
// A chart script (id -173): length / 4 32-bit values.
int16_t SwapChartScript(uint8_t* data, int32_t length, int16_t id, int16_t version);
// The item callbacks of chart format lists (the part id comes as the index) and of process-data lists.
int16_t SwapFormatTypes(uint8_t* item, int32_t length, int16_t id, int16_t part, int16_t depth, int16_t version);
int16_t SwapProcessData(uint8_t* item, int32_t length, int16_t id, int16_t index, int16_t depth, int16_t version);
// Whether a part's depth-1 items are by-value exception entries, and its depth-3 items per-point
// attribute entries.
bool SpecialLevel1Format(int16_t part);
bool SpecialLevel3Format(int16_t part);
// One token stream from *cursor, not past end; *cursor is left after it.
int16_t SwapFormulaTokens(uint8_t** cursor, const uint8_t* end);
// A packed text object of length bytes; every block checked against them.
int16_t SwapPackedText(uint8_t* text, int32_t length);
