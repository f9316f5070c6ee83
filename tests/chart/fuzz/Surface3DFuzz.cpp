// Surface3DFuzz.cpp - wire-frame, 3-D scatter, scatter-line and surface chart builds over damaged network,
// option, ramp, symbol and view records and hostile data (the input format is Surface3DInput.h's).
#include "tests/chart/fuzz/Surface3DInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (fuzz_chart::BuildSurface3DInput(data, size, &fuzz_chart::RunBareDocument()) < 0)
        __builtin_trap();   // a negative status escaped a build
    return 0;
}
