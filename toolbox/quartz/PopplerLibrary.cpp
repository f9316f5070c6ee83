// PopplerLibrary.cpp - loading poppler's GLib interface by its shared-object name, as the build found it.
#include "toolbox/quartz/PopplerLibrary.h"
#include "toolbox/SharedObjects.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

// poppler makes its global parameters (its font configuration among them) with the first document that is
// alive and drops them with the last: a program that reads one PDF after another (pictures pasted or
// imported, pages drawn) built them anew for every file, most of the time a small PDF takes to read. One
// document of a single empty page, kept for the process's life, keeps them made once.
void KeepGlobalParameters(const PopplerLibraryRec& calls)
{
    static const std::string bytes = [] {
        const char* const objects[] = {"<< /Type /Catalog /Pages 2 0 R >>",
                                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1 1] >>"};
        std::string pdf = "%PDF-1.4\n";
        std::string xref = "xref\n0 4\n0000000000 65535 f \n";
        char line[32];
        for (int i = 0; i < 3; ++i) {
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", pdf.size());
            xref += line;
            pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const size_t start = pdf.size();
        return pdf + xref + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
    }();
    GBytes* data = g_bytes_new_static(bytes.data(), bytes.size());
    static PopplerDocument* const kept = calls.document_new_from_bytes(data, nullptr, nullptr);
    (void)kept;
    g_bytes_unref(data);
}

const PopplerLibraryRec* Load()
{
    // Kept loaded for the process's life: documents and pages made through it may live as long.
    void* library = dlopen(CORVANTINE_POPPLER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static PopplerLibraryRec calls;
    const bool all = ResolveSymbol(library, "poppler_document_new_from_bytes", &calls.document_new_from_bytes) &&
                     ResolveSymbol(library, "poppler_document_new_from_file", &calls.document_new_from_file) &&
                     ResolveSymbol(library, "poppler_document_get_n_pages", &calls.document_get_n_pages) &&
                     ResolveSymbol(library, "poppler_document_get_page", &calls.document_get_page) &&
                     ResolveSymbol(library, "poppler_page_get_crop_box", &calls.page_get_crop_box) &&
                     ResolveSymbol(library, "poppler_page_get_size", &calls.page_get_size) &&
                     ResolveSymbol(library, "poppler_page_render", &calls.page_render) &&
                     ResolveSymbol(library, "poppler_page_render_for_printing_with_options",
                             &calls.page_render_for_printing_with_options);
    if (!all)
        return nullptr;
    KeepGlobalParameters(calls);
    return &calls;
}

}   // namespace

const PopplerLibraryRec* PopplerLibrary()
{
    static const PopplerLibraryRec* const calls = Load();
    return calls;
}
