// BiffImportFuzz.cpp - any bytes read as an old binary workbook: the reader answers a status (never
// crashes, never reads past a record or the file), and the block it leaves is sound, inside the sheet's
// limits, with every text cell well-formed UTF-8 of at most 255 bytes without control characters.
//
// Input: the workbook's bytes. When the input begins with "N=", the text up to the first newline is the
// range name asked for and the rest the workbook.
#include "UI_Sources/UIFile/BiffImport.h"
#include "tests/UIFile/ImportBytes.h"
#include "tests/UIFile/fuzz/ImportFuzzCheck.h"

#include <cstdint>
#include <cstring>
#include <string>

using fuzz_support::Check;
using fuzz_support::CheckBlock;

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
