// GsfLibrary.h - the compound-file library (libgsf) loaded the first time a compound file is opened, not at
// start-up.
//
// libgsf and what only it pulls in (libxml2, bzip2, lzma) serve only the documents kept as compound files;
// a command that opens or saves none never maps them. The calls keep libgsf's own signatures (taken from
// its headers), so a mismatch is a compile error here.
#pragma once

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

struct GsfLibraryRec {
    decltype(&gsf_init) init;
    decltype(&gsf_infile_get_type) infile_get_type;
    decltype(&gsf_output_get_type) output_get_type;
    decltype(&gsf_input_stdio_new) input_stdio_new;
    decltype(&gsf_input_stdio_new_FILE) input_stdio_new_FILE;
    decltype(&gsf_input_size) input_size;
    decltype(&gsf_input_seek) input_seek;
    decltype(&gsf_input_read) input_read;
    decltype(&gsf_infile_msole_new) infile_msole_new;
    decltype(&gsf_infile_num_children) infile_num_children;
    decltype(&gsf_infile_name_by_index) infile_name_by_index;
    decltype(&gsf_infile_child_by_index) infile_child_by_index;
    decltype(&gsf_output_stdio_new_FILE) output_stdio_new_FILE;
    decltype(&gsf_outfile_msole_new) outfile_msole_new;
    decltype(&gsf_outfile_new_child) outfile_new_child;
    decltype(&gsf_output_seek) output_seek;
    decltype(&gsf_output_write) output_write;
    decltype(&gsf_output_close) output_close;
    decltype(&gsf_output_is_closed) output_is_closed;
};

// libgsf's calls, loaded and initialised (gsf_init) on the first call, once for the process, from any
// thread; null when the library cannot be loaded or lacks one of them.
const GsfLibraryRec* GsfLibrary();
