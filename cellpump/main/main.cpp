// main.cpp - the cellpump program: converts workbooks for the application's import.
#include "cellpump/Cellpump.h"
#include "cellpump/Log.h"
#include "cellpump/OutputFile.h"

#include <malloc.h>
#include <new>

int main(int argc, char** argv)
{
    // Buffers of a few hundred kilobytes come and go by the thousand while a sheet converts: keep
    // them in the heap for reuse, not mapped and unmapped (and faulted in) each time.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    // The parsing threads share two heaps rather than one each: less memory held apart, and they
    // allocate little once their buffers are reused.
    mallopt(M_ARENA_MAX, 2);
    cellpump::RemoveTemporaryFilesOnSignals();
    try {
        return cellpump::RunCellpump(argc, argv);
    } catch (const std::bad_alloc&) {
        cellpump::Log("error: out of memory");
        return cellpump::kExitFailure;
    }
}
