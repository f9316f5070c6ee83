// ContourFuzz.cpp - grid contour charts over damaged network, option and ramp records, and networks of
// arbitrary scattered point sets (the input format is ContourInput.h's).
#include "tests/chart/fuzz/ContourInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (fuzz_chart::BuildContourInput(data, size, &fuzz_chart::RunBareDocument()) < 0)
        __builtin_trap();   // a negative status escaped a build
    return 0;
}
