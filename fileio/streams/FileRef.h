// FileRef.h - a reference to a file by its POSIX path, standing in for the platform's file
// references inside the document file library until the toolbox's file layer provides them.
//
// The library only copies a FileRef, opens the file it names, and makes a sibling path in the same
// folder for safe saving; nothing else depends on its form, so a later file layer can replace it.
#pragma once

#include <cstdint>
#include <string>

namespace QVIO {

struct FileRef {
    std::string path;   // absolute or relative POSIX path
};

}  // namespace QVIO
