// Cricket3ImportFuzz.cpp - any bytes read as a Cricket Graph III data file: the reader answers a status
// (never crashes, never reads past the file, a region or a column block) and leaves a sound block inside
// the sheet's limits with well-formed text cells.
#include "UI_Sources/UIFile/Cricket3Import.h"
#include "tests/UIFile/ImportBytes.h"
#include "tests/UIFile/fuzz/ImportFuzzCheck.h"

#include <cstdint>

using fuzz_support::Check;
using fuzz_support::CheckBlock;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImportRec request{};
    const OSErr status = test_support::ImportFromBytes(data, size, Cricket3Import, &request);
    Check(request.cells != nullptr);
    Check(status == noErr || status == eofErr || status == kImportMalformed || status == kCellNoMemory);
    CheckBlock(request.cells);
    DisposeHandle(request.cells);
    return 0;
}
