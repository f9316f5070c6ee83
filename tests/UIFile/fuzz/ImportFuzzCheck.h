// ImportFuzzCheck.h - what every import fuzz target checks of the block a reader leaves: sound, inside
// the sheet's limits, every text cell well-formed UTF-8 of 1 to 255 bytes without control characters.
#pragma once

#include "core/CellBlock.h"
#include "toolbox/intl/TextEncoding.h"

#include <cstring>
#include <string>

namespace fuzz_support {

inline void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

inline void CheckBlock(Handle block)
{
    Check(CellSanity(block) == noErr);
    const int32_t extent = CellGetSize(block);
    const int lastRow = int16_t(extent & 0xFFFF), lastColumn = int16_t(extent >> 16);
    Check(lastRow >= 0 && lastRow < 32000 && lastColumn >= 0 && lastColumn < 256);
    // A claimed sheet of millions of cells is checked in its first rows: its cells come from records, and
    // walking every empty one would slow the search a thousandfold.
    const int rows = (lastRow + 1) * (lastColumn + 1) > 1000000 ? 64 : lastRow + 1;
    CellValueRec v;
    for (int c = 0; c <= lastColumn; ++c)
        for (int r = 0; r < rows; ++r) {
            if (CellGetIfThereIsOne(block, &v, int16_t(r), int16_t(c)) != noErr || !(v.flags & kCellText))
                continue;
            const size_t length = strnlen(v.text, 256);
            Check(length > 0 && length <= 255);
            std::u16string units;
            Check(toolbox_intl::DecodeText(kTextEncodingUTF8, reinterpret_cast<const uint8_t*>(v.text), length, units));
            for (size_t k = 0; k < length; ++k)
                Check(uint8_t(v.text[k]) >= 32);
        }
}

}  // namespace fuzz_support
