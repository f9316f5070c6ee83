// FileRef.h - a reference to a file by its POSIX path, standing in for the platform's file
// references inside the document file library until the toolbox's file layer provides them.
//
// The library only copies a FileRef, opens the file it names, and makes a sibling path in the same
// folder for safe saving; nothing else depends on its form, so a later file layer can replace it.
#pragma once

#include <cstdint>
#include <string>

namespace QVIO {

// File Manager result codes the file streams answer.
enum : int16_t {
    kFileErrOpenWrite = -23,   // the file cannot be opened for writing
    kFileErrIO = -36,          // an I/O error
    kFileErrEOF = -39,         // at or beyond the end of the file
    kFileErrPosition = -40,    // a position before the start
    kFileErrNotFound = -43,    // no such file
    kFileErrParam = -50,       // a missing fork record or a bad argument
    kFileErrPermission = -54,  // a permission other than read (1) or write (2)
};

struct FileRef {
    std::string path;   // absolute or relative POSIX path
};

}  // namespace QVIO
