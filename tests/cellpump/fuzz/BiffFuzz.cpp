// BiffFuzz.cpp - fuzz target: a binary workbook. Input that is a compound file is read as it is;
// any other input is taken as the workbook stream itself and wrapped in a compound file first, so
// mutations reach the record reader without having to keep the container intact.
#include "cellpump/BiffWorkbook.h"
#include "cellpump/GsfSupport.h"
#include "tests/cellpump/fuzz/FuzzConvert.h"

#include <gsf/gsf.h>

#include <cstring>

namespace {

cellpump::GsfPtr<GsfInput> WrapAsCompoundFile(const uint8_t* data, size_t size)
{
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(memory);
    GsfOutput* stream = gsf_outfile_new_child(ole, "Workbook", FALSE);
    gsf_output_write(stream, size, data);
    gsf_output_close(stream);
    g_object_unref(stream);
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    gsf_output_close(memory);
    GsfOutputMemory* bytes = GSF_OUTPUT_MEMORY(memory);
    GsfInput* input = gsf_input_memory_new_clone(gsf_output_memory_get_bytes(bytes), gsf_output_size(memory));
    g_object_unref(memory);
    return cellpump::GsfPtr<GsfInput>(input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cellpump::EnsureGsf();
    static const uint8_t kCompoundFileMagic[] = {0xD0, 0xCF, 0x11, 0xE0};
    bool compound = size >= 4 && std::memcmp(data, kCompoundFileMagic, 4) == 0;
    cellpump::GsfPtr<GsfInput> input(compound ? gsf_input_memory_new(data, gsf_off_t(size), FALSE)
                                              : WrapAsCompoundFile(data, size).release());
    std::string error;
    if (auto book = cellpump::OpenBiff(input.get(), error))
        cellpump::fuzz::ListAndConvert(*book);
    return 0;
}
