// CellFuzz.cpp - a cell block read from outside: CellUpdate and CellSanity answer every block without
// overrun, and a block they accept can be read, changed, and have a row and a column deleted with CellSanity
// still 0 afterwards.
#include "core/CellBlock.h"

#include "framework/Utilities.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    Handle block = NewHandle(static_cast<Size>(size));
    std::memcpy(*block, data, size);
    if (CellUpdate(block) == block) {
        if (CellSanity(block) != 0)
            __builtin_trap();
        int32_t dims = CellGetSize(block);
        int32_t rows = (dims & 0xFFFF) + 1, cols = (dims >> 16) + 1;
        CellValueRec v;
        for (int32_t c = 0; c < cols && c < 64; ++c)
            for (int32_t r = 0; r < rows && r < 64; ++r)
                CellGet(block, &v, int16_t(r), int16_t(c));
        CellValueRec n = {};
        n.flags = kCellNumber;
        n.n.number = 1.5;
        CellSet(block, &n, 0, 0);
        CellClearData(block, 0, int16_t(rows - 1), 0, int16_t(cols - 1), kCellFormatted);
        if (rows < 200)
            CellRowInsert(block, 0, 1);
        if (CellSanity(block) != 0)
            __builtin_trap();
        dims = CellGetSize(block);
        if ((dims & 0xFFFF) > 0)
            CellRowDelete(block, 0, 0);
        if ((dims >> 16) > 0)
            CellColDelete(block, 0, 0);
        if (CellSanity(block) != 0)
            __builtin_trap();
    }
    DeleteHandle(block);
    return 0;
}
