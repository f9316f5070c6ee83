// XlsxFuzz.cpp - fuzz target: arbitrary bytes as an XML workbook package.
#include "cellpump/GsfSupport.h"
#include "cellpump/XlsxWorkbook.h"
#include "tests/cellpump/fuzz/FuzzConvert.h"

#include <gsf/gsf.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cellpump::EnsureGsf();
    cellpump::GsfPtr<GsfInput> input(gsf_input_memory_new(data, gsf_off_t(size), FALSE));
    std::string error;
    if (auto book = cellpump::OpenXlsx(input.get(), error))
        cellpump::fuzz::ListAndConvert(*book);
    return 0;
}
