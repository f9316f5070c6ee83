// ByteOrder.h - byte-order conversion of stored data of the older big-endian platform: conversion scopes,
// reversing scalars, converting one stored record by its structure template, and the stored file and block
// headers. All conversion runs from stored (big-endian) order to host order.
//
// | function                                    | status                                                      |
// |---------------------------------------------|-------------------------------------------------------------|
// | SwapBytes, SwapWordBytes, SwapLongBytes,    | built                                                       |
// | SwapString, FlipRect                        |                                                             |
// | SpecialSwapID, StructTypeSize,              | built                                                       |
// | SwapStructType, SwapStructure               |                                                             |
// | InitTypeSwapping, CleanUpTypeSwap,          | built (scopes are counted: an inner close keeps the outer   |
// | InitRectPointSwapping                       | scope's index)                                              |
// | SwapIt 34 (file header), 35 (block header), | built                                                       |
// | 36 to 40 and above                          |                                                             |
// | SwapIt below 34 (the section converters)    | built in SwapSections (see its table for the sections that  |
// |                                             | do not convert: no stored layout of theirs is known)        |
// | the template table                          | the records of the old notebook, packed-text bullets,       |
// |                                             | library descriptions, layout parts, chart lists and data,   |
// |                                             | and the chart parts of the two-dimensional types, the axes, |
// |                                             | legends, value labels, pies, bubbles, breaks, bins and      |
// |                                             | quality-control options; templates whose stored layout is   |
// |                                             | not known here (3-D, contour, table, tree and candle        |
// |                                             | records among them) are not listed and fail (0, data left   |
// |                                             | alone). The table is checked when compiled: every member is |
// |                                             | listed and no template covers more than its size (-48 aside)|
//
// Template table: each template is its stored size in bytes, then (member code, count) pairs, then the end
// mark -162. Member codes: 0 text (count = its length; left alone), 1 byte, 2/4/10 a scalar of that many
// bytes (reversed), 1000 a point (two 16-bit halves), 1001 a rectangle (four 16-bit values), -1 to -161 a
// nested template. Bytes after the last member up to the stated size are left alone.
#pragma once

#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// SwapIt codes.
enum : int16_t {
    kSwapFileHeader = 34,   // the 100-byte stored file header in the handle's block
    kSwapFileBlock = 35,    // a 14-byte stored block header in the handle's block
    kSwapOpenScope = 36,    // open a conversion scope (builds the template index); 0 without memory
    kSwapQuery = 37,        // must stored data be converted on this host? always 1
    kSwapCloseScope = 38,   // close the scope (the index goes with the last open scope); 1
    kSwapRectPoints = 39,   // reset the point and rectangle mode; 1
};
constexpr int16_t kSwapTemplateGraphicElement = -4;   // GraphicElement, 30 bytes
constexpr int16_t kSwapTemplateTextElement = -6;      // TextElement, 30 bytes
constexpr int16_t kSwapTemplateCount = 161;           // template ids -1 to -161
constexpr int16_t kSwapVersionStored = 70;            // version of library, layout and picture-table data
constexpr int32_t kStoredFileHeaderSize = 100;
constexpr int32_t kStoredBlockHeaderSize = 14;
constexpr uint32_t kStoredFileMark = 0x54434854;      // 'TCHT'

// (code, handle, auxiliary record, count, version) -> non-zero on success: below 34 one document section of
// that type (SwapFileSection), then the codes above; 40 and above answer 0.
int16_t SwapIt(int16_t code, Handle handle, void* auxiliary, int16_t count, int16_t version);

// Reverses each of count values of size bytes in place; size 1 (and any size below 1) leaves the data
// alone. An odd size above 1 is a caller's error; the values are still reversed.
void SwapBytes(void* data, int16_t size, int32_t count);
int32_t SwapWordBytes(void* data, int32_t count);   // count 16-bit values; answers count
int32_t SwapLongBytes(void* data, int32_t count);   // count 32-bit values; answers count
// Stored texts stay as they are: the C-string conversion the flag would ask for is never used here.
void SwapString(void* text, int32_t length, int16_t flag);
// Reverses the byte order of the rectangle's four 16-bit coordinates in place (a picture's frame is stored
// big-endian); the direction is the same either way. A null rectangle is left alone.
void FlipRect(Rect* rect, int16_t direction);

// Resolves a variable id (1002 to 1017: records stored in an older and a newer layout) by the data's length;
// any other id is left as it is. 1004 and 1008 stay unresolved for lengths their layouts do not have.
void SpecialSwapID(int16_t* id, uint32_t length);
// The resolved id itself when 0 or more; the template's size for -1 to -161 while a scope is open and the
// template is listed; 0 otherwise.
int32_t StructTypeSize(int16_t id, uint32_t length);
// Converts one record of template id in place, not past length bytes; non-zero on success. A resolved id of
// 0 or more is one scalar of that many bytes, refused (0) when it would reach past length. Templates need an
// open scope; an unlisted template or an id outside -1 to -161 fails and leaves the data alone.
int16_t SwapStructType(void* data, int32_t length, int16_t id, int16_t version);
// Walks template id over length bytes; a member that would end past length ends the walk successfully,
// leaving it and every later member as stored.
int16_t SwapStructure(void* data, int32_t length, int16_t id, int16_t version);

int16_t InitTypeSwapping();        // opens a scope (counted); 0 when the index cannot be made
int16_t CleanUpTypeSwap();         // closes one scope; 1 (also when none is open)
int16_t InitRectPointSwapping(int16_t flag, int16_t version);   // points in 2 parts, rectangles in 4; 1
bool TypeSwappingOpen();           // true while a scope is open

// The stored headers, in place: the file header (100 bytes; its mark must read 'TCHT' once converted, else 0
// and nothing else is converted) and a block header (14 bytes: mark, 16-bit type, block number, size).
int16_t SwapFileHeader(void* header, int32_t length, int16_t version);
int16_t SwapFileBlock(void* block, int32_t length, int16_t version);
