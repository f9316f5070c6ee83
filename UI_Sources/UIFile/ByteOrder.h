// ByteOrder.h - the file layer's byte-order conversion as the drawing core uses it: opening and closing a
// conversion scope, reversing scalars, and converting one stored record by its structure template.
// Stored data of the other platform are big-endian; conversion runs from stored to host order.
//
// | function       | status                                    | built by                               |
// |----------------|-------------------------------------------|----------------------------------------|
// | SwapBytes      | built                                     |                                        |
// | FlipRect       | built                                     |                                        |
// | SwapIt         | least slice: the scope codes (36 to 39),  | file handling, byte order and import   |
// |                | no section converters                     |                                        |
// | SwapStructType | least slice: template -4 (GraphicElement) | file handling, byte order and import   |
#pragma once

#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// Conversion-scope codes of SwapIt.
enum : int16_t {
    kSwapOpenScope = 36,    // prepare the structure-template index; non-zero on success, 0 without memory
    kSwapQuery = 37,        // begin a conversion: must stored data be converted on this host? always 1
    kSwapCloseScope = 38,   // release the index; 1
    kSwapRectPoints = 39,   // prepare rectangles and points of a structure set; non-zero on success
};
constexpr int16_t kSwapTemplateGraphicElement = -4;   // GraphicElement, 30 bytes
constexpr int16_t kSwapVersionStored = 70;            // version of library, layout and picture-table data

// (code, handle, auxiliary record, count, version) -> non-zero on success. Codes other than the scope
// codes (the section converters) answer 0 and leave the data alone.
int16_t SwapIt(int16_t code, Handle handle, void* auxiliary, int16_t count, int16_t version);
// Reverses each of count values of size bytes in place; size 1 leaves the data alone.
void SwapBytes(void* data, int16_t size, int32_t count);
// Reverses the byte order of the rectangle's four 16-bit coordinates in place (a picture's frame is stored
// big-endian); the direction is the same either way. A null rectangle is left alone.
void FlipRect(Rect* rect, int16_t direction);
// Converts one record of template id (negative) in place, not past length bytes; non-zero on success.
// Only the GraphicElement template converts; any other fails (0) and leaves the data alone.
int16_t SwapStructType(void* data, int32_t length, int16_t id, int16_t version);
