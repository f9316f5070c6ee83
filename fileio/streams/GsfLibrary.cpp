// GsfLibrary.cpp - loading libgsf by its shared-object name, as the build found it.
#include "fileio/streams/GsfLibrary.h"

#include "toolbox/SharedObjects.h"

#include <dlfcn.h>

namespace {

// Opens libgsf at run time and gathers the addresses of its functions into one table that callers
// use in place of linked calls. GsfLibrary is the way in: its first call runs Load, and later
// calls return the same pointer. The table is handed out only when complete and after gsf_init has
// run, so a caller needs just one null test before using any entry.
const GsfLibraryRec* Load()
{
    // Kept loaded for the process's life: its types stay registered with GObject once initialised.
    void* library = dlopen(CORVANTINE_GSF_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    // Static, because the pointer returned to callers must outlive this function.
    static GsfLibraryRec calls;
    // The chain stops at the first symbol that cannot be resolved, and the partly filled table is
    // then withheld.
    const bool all = ResolveSymbol(library, "gsf_init", &calls.init) &&
                     ResolveSymbol(library, "gsf_infile_get_type", &calls.infile_get_type) &&
                     ResolveSymbol(library, "gsf_output_get_type", &calls.output_get_type) &&
                     ResolveSymbol(library, "gsf_input_stdio_new", &calls.input_stdio_new) &&
                     ResolveSymbol(library, "gsf_input_stdio_new_FILE", &calls.input_stdio_new_FILE) &&
                     ResolveSymbol(library, "gsf_input_size", &calls.input_size) &&
                     ResolveSymbol(library, "gsf_input_seek", &calls.input_seek) &&
                     ResolveSymbol(library, "gsf_input_read", &calls.input_read) &&
                     ResolveSymbol(library, "gsf_infile_msole_new", &calls.infile_msole_new) &&
                     ResolveSymbol(library, "gsf_infile_num_children", &calls.infile_num_children) &&
                     ResolveSymbol(library, "gsf_infile_name_by_index", &calls.infile_name_by_index) &&
                     ResolveSymbol(library, "gsf_infile_child_by_index", &calls.infile_child_by_index) &&
                     ResolveSymbol(library, "gsf_output_stdio_new_FILE", &calls.output_stdio_new_FILE) &&
                     ResolveSymbol(library, "gsf_outfile_msole_new", &calls.outfile_msole_new) &&
                     ResolveSymbol(library, "gsf_outfile_new_child", &calls.outfile_new_child) &&
                     ResolveSymbol(library, "gsf_output_seek", &calls.output_seek) &&
                     ResolveSymbol(library, "gsf_output_write", &calls.output_write) &&
                     ResolveSymbol(library, "gsf_output_close", &calls.output_close) &&
                     ResolveSymbol(library, "gsf_output_is_closed", &calls.output_is_closed);
    if (!all)
        return nullptr;
    calls.init();
    return &calls;
}

}   // namespace

const GsfLibraryRec* GsfLibrary()
{
    // The language runs this initialiser once even when threads arrive together; the others wait
    // for it. A null result is kept as well, so a failed load is not tried again.
    static const GsfLibraryRec* const calls = Load();
    return calls;
}
