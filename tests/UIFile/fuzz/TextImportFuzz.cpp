// TextImportFuzz.cpp - any bytes read as a delimited text file: the reader answers 0 or a memory status,
// and the block it leaves is sound, inside the sheet's limits, with well-formed text cells.
//
// Input: the first byte chooses the text kind (1 to 5 by its value modulo 5; kind 4 takes the custom
// delimiter from the next byte up to the first newline, at most 10 bytes), the rest is the file.
#include "UI_Sources/UIFile/TextImport.h"
#include "tests/UIFile/ImportBytes.h"
#include "tests/UIFile/fuzz/ImportFuzzCheck.h"

#include <cstdint>
#include <cstring>

using fuzz_support::Check;
using fuzz_support::CheckBlock;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    ImportRec request{};
    request.textKind = int16_t(1 + data[0] % 5);
    ++data;
    --size;
    if (request.textKind == kImportTextCustom) {
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, '\n', std::min<size_t>(size, 11)));
        const size_t n = end ? size_t(end - data) : std::min<size_t>(size, 10);
        std::memcpy(request.customDelimiter, data, std::min<size_t>(n, 10));
        const size_t skip = std::min(size, n + (end ? 1 : 0));
        data += skip;
        size -= skip;
    }
    if (size >= 2 && data[0] == 'L' && data[1] == '=') {
        // A limit rectangle: four bytes after "L=".
        if (size >= 6) {
            request.limitFlag = 1;
            request.limit = {int16_t(data[2] * 4), int16_t(data[3] % 64), int16_t(data[2] * 4 + data[4]), int16_t(data[3] % 64 + data[5])};
            data += 6;
            size -= 6;
        }
    }
    const OSErr status = test_support::ImportFromBytes(data, size, TextImport, &request);
    Check(request.cells != nullptr);
    Check(status == noErr || status == kCellNoMemory);
    CheckBlock(request.cells);
    DisposeHandle(request.cells);
    return 0;
}
