// PopplerLibrary.h - the PDF reader (poppler) loaded the first time a PDF is read, not at start-up.
//
// poppler and what it pulls in (NSS, TIFF, OpenJPEG, WebP: a dozen shared objects, 3 MB resident) serve
// only the reading of PDF pictures and pages; a command that reads none never maps them. The calls keep
// poppler's own signatures (taken from its header), so a mismatch is a compile error here.
#pragma once

#include <poppler.h>

struct PopplerLibraryRec {
    decltype(&poppler_document_new_from_bytes) document_new_from_bytes;
    decltype(&poppler_document_new_from_file) document_new_from_file;
    decltype(&poppler_document_get_n_pages) document_get_n_pages;
    decltype(&poppler_document_get_page) document_get_page;
    decltype(&poppler_page_get_crop_box) page_get_crop_box;
    decltype(&poppler_page_get_size) page_get_size;
    decltype(&poppler_page_render) page_render;
    decltype(&poppler_page_render_for_printing_with_options) page_render_for_printing_with_options;
};

// poppler's calls, loaded on the first call (once for the process, from any thread); null when the library
// cannot be loaded or lacks one of them, which a caller treats as bytes it cannot read as a PDF.
const PopplerLibraryRec* PopplerLibrary();
