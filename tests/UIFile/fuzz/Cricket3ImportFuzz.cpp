// Cricket3ImportFuzz.cpp - any bytes recognised, then read, as a Cricket Graph III data file: recognition by
// the leading bytes answers without reading past the file and puts the mark back at the start; the reader
// answers a status (never crashes, never reads past the file, a region or a column block) and leaves a sound
// block inside the sheet's limits with well-formed text cells.
#include "UI_Sources/UIFile/Cricket3Import.h"
#include "tests/UIFile/ImportBytes.h"
#include "tests/UIFile/fuzz/ImportFuzzCheck.h"

#include <cstdint>

using fuzz_support::Check;
using fuzz_support::CheckBlock;

namespace {

OSErr RecogniseThenRead(ImportRec* request)
{
    IsCricketGraphData(request->refNum, int64_t(request->fileSize));
    int32_t mark = -1;
    Check(GetFPos(request->refNum, &mark) == noErr && mark == 0);
    return Cricket3Import(request);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImportRec request{};
    const OSErr status = test_support::ImportFromBytes(data, size, RecogniseThenRead, &request);
    Check(request.cells != nullptr);
    Check(status == noErr || status == eofErr || status == kImportMalformed || status == kCellNoMemory);
    CheckBlock(request.cells);
    DisposeHandle(request.cells);
    return 0;
}
