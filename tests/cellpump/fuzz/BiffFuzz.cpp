// BiffFuzz.cpp - fuzz target: arbitrary bytes as a binary workbook (compound file with a BIFF stream).
#include "cellpump/BiffWorkbook.h"
#include "cellpump/GsfSupport.h"
#include "tests/cellpump/fuzz/FuzzConvert.h"

#include <gsf/gsf.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cellpump::EnsureGsf();
    cellpump::GsfPtr<GsfInput> input(gsf_input_memory_new(data, gsf_off_t(size), FALSE));
    std::string error;
    if (auto book = cellpump::OpenBiff(input.get(), error))
        cellpump::fuzz::ListAndConvert(*book);
    return 0;
}
