// ByteOrder.h - what the drawing core needs of the file layer's byte-order conversion: opening and
// closing a conversion scope, reversing scalars, and converting one stored record by its structure
// template. Stored data of the other platform are big-endian; conversion runs from stored to host order.
//
// The file layer installs its template engine with SetByteSwapServices. Until it does, the built-in
// procedures below stand in, with the least the drawing core uses: scopes open and close (codes 36 to 39),
// scalars of any even width reverse, and template -4 (the 30-byte GraphicElement) converts; any other
// template fails (0) and leaves the data alone.
#pragma once

#include "toolbox/memory/Handles.h"

#include <cstdint>

// Conversion-scope codes of SwapIt.
enum : int16_t {
    kSwapOpenScope = 36,    // prepare the structure-template index; non-zero on success
    kSwapQuery = 37,        // must stored data be converted on this host? always 1
    kSwapCloseScope = 38,   // release the index; 1
    kSwapRectPoints = 39,   // reset the point and rectangle mode; 1
};
constexpr int16_t kSwapTemplateGraphicElement = -4;   // GraphicElement, 30 bytes
constexpr int16_t kSwapVersionStored = 70;            // version of library, layout and picture-table data

struct ByteSwapServicesRec {
    // (code, handle, auxiliary record, count, version) -> non-zero on success.
    int16_t (*SwapIt)(int16_t code, Handle handle, void* auxiliary, int16_t count, int16_t version);
    // Reverses each of count values of size bytes in place; size 1 leaves the data alone.
    void (*SwapBytes)(void* data, int16_t size, int32_t count);
    // Converts one record of template id (negative) in place, not past length bytes; non-zero on success.
    int16_t (*SwapStructType)(void* data, int32_t length, int16_t id, int16_t version);
};

// Installs the file layer's procedures; a null slot keeps the built-in one.
void SetByteSwapServices(const ByteSwapServicesRec& services);
const ByteSwapServicesRec& GetByteSwapServices();
