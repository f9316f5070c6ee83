// TableChartFuzz.cpp - table, whisker, candle and box chart builds over damaged table, size, cell, rule,
// whisker and derived-data records and cell texts of any bytes (the input format is TableInput.h's).
#include "tests/chart/fuzz/TableInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (fuzz_chart::BuildTableInput(data, size, fuzz_chart::RunDocument()) < 0)
        __builtin_trap();   // a negative status escaped the build
    return 0;
}
