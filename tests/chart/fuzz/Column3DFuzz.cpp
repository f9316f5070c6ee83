// Column3DFuzz.cpp - 3-D column chart builds over damaged view, projection, column, grid, axis-line, axis,
// general and face records (the input format is Column3DInput.h's).
#include "tests/chart/fuzz/Column3DInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (fuzz_chart::BuildColumn3DInput(data, size, fuzz_chart::RunDocument()) < 0)
        __builtin_trap();   // a negative status escaped the build
    return 0;
}
