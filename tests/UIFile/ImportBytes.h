// ImportBytes.h - runs a file reader of the import road over bytes: they are written to a fresh temporary
// file, opened as the import driver opens its source, read by the reader into a new cell block, and the
// file is closed and removed. Shared by the reader tests and their fuzz targets.
#pragma once

#include "UI_Sources/UIFile/ImportRec.h"
#include "core/CellBlock.h"
#include "toolbox/files/Files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace test_support {

// The reader's status; request->cells holds the block (the caller disposes of it). Setup failures answer
// ioErr with no block.
inline OSErr ImportFromBytes(const uint8_t* bytes, size_t size, OSErr (*reader)(ImportRec*), ImportRec* request)
{
    std::string path = (std::filesystem::temp_directory_path() / "corvantine-import-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return ioErr;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    ::close(fd);
    OSErr status = ioErr;
    Str255 name{};
    name[0] = uint8_t(std::min<size_t>(path.size(), 255));
    std::memcpy(name + 1, path.data(), name[0]);
    FSSpec spec{};
    FSIORefNum ref = 0;
    if (done == size && FSMakeFSSpec(0, 0, name, &spec) == noErr && FSpOpenDF(&spec, fsRdPerm, &ref) == noErr) {
        request->source = spec;
        request->refNum = ref;
        request->fileSize = uint32_t(size);
        request->cells = CellNewHandle();
        status = request->cells ? reader(request) : OSErr(memFullErr);
        FSClose(ref);
    }
    ::unlink(path.c_str());
    return status;
}

}  // namespace test_support
