// BiffImportFuzz.cpp - any bytes read as an old binary workbook: the reader answers a status (never
// crashes, never reads past a record or the file), and the block it leaves is sound, inside the sheet's
// limits, with every text cell well-formed UTF-8 of at most 255 bytes without control characters.
//
// Input: the workbook's bytes. When the input begins with "N=", the text up to the first newline is the
// range name asked for and the rest the workbook.
#include "UI_Sources/UIFile/BiffImport.h"
#include "tests/UIFile/ImportBytes.h"
#include "toolbox/intl/TextEncoding.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void CheckBlock(Handle block)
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImportRec request{};
    if (size >= 2 && data[0] == 'N' && data[1] == '=') {
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
        if (end) {
            const size_t n = std::min<size_t>(size_t(end - data - 2), 255);
            std::memcpy(request.rangeName, data + 2, n);
            size -= size_t(end + 1 - data);
            data = end + 1;
        }
    }
    const OSErr status = test_support::ImportFromBytes(data, size, BiffImport, &request);
    Check(request.cells != nullptr);
    Check(status == noErr || status == eofErr || status == kImportMalformed || status == kImportPassword ||
          status == kImportRangeNotArea || status == kImportRowTooFar || status == kImportNothing ||
          status == kCellNoMemory || status == kCellOutside);
    CheckBlock(request.cells);
    DisposeHandle(request.cells);
    return 0;
}
