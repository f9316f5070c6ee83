// FileRef.h - a reference to a file by its POSIX path, standing in for the platform's file
// references inside the document file library until the toolbox's file layer provides them.
//
// The library only copies a FileRef, opens the file it names, and makes a sibling file in the same
// folder for safe saving (unless the file is the caller's own new one); nothing else depends on its form,
// so a later file layer can replace it.
#pragma once

#include <cstdint>
#include <string>

namespace QVIO {

struct FileRef {
    std::string path;   // absolute or relative POSIX path
    // For writing: the file is one the caller made empty for this write (a save's temporary file) and
    // removes should the write fail, so it is written into as it stands, with no file beside it.
    bool inPlace = false;
};

}  // namespace QVIO
