// PopplerLibrary.cpp - loading poppler's GLib interface by its shared-object name, as the build found it.
#include "toolbox/quartz/PopplerLibrary.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool Resolve(void* library, const char* name, Function* function)
{
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}

const PopplerLibraryRec* Load()
{
    // Kept loaded for the process's life: documents and pages made through it may live as long.
    void* library = dlopen(CORVANTINE_POPPLER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static PopplerLibraryRec calls;
    const bool all = Resolve(library, "poppler_document_new_from_bytes", &calls.document_new_from_bytes) &&
                     Resolve(library, "poppler_document_new_from_file", &calls.document_new_from_file) &&
                     Resolve(library, "poppler_document_get_n_pages", &calls.document_get_n_pages) &&
                     Resolve(library, "poppler_document_get_page", &calls.document_get_page) &&
                     Resolve(library, "poppler_page_get_crop_box", &calls.page_get_crop_box) &&
                     Resolve(library, "poppler_page_get_size", &calls.page_get_size) &&
                     Resolve(library, "poppler_page_render", &calls.page_render) &&
                     Resolve(library, "poppler_page_render_for_printing_with_options",
                             &calls.page_render_for_printing_with_options);
    return all ? &calls : nullptr;
}

}   // namespace

const PopplerLibraryRec* PopplerLibrary()
{
    static const PopplerLibraryRec* const calls = Load();
    return calls;
}
