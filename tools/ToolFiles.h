// ToolFiles.h - reading whole input files, for the build-time tools' main programs.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace tools {

// The bytes of the file at path; false when it cannot be opened or read.
inline bool ReadWholeFile(const std::string& path, std::string* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *bytes = buffer.str();
    return !in.bad();
}

}  // namespace tools
