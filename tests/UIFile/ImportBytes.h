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
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace test_support {

// The reader's status; request->cells holds the block (the caller disposes of it). Setup failures answer
// ioErr with no block.
inline OSErr ImportFromBytes(const uint8_t* bytes, size_t size, OSErr (*reader)(ImportRec*), ImportRec* request)
{
    // One name for every call of the process, made on the first and taken again afresh each time: the file
    // layer keeps an id for every item it opened for the life of the process, and a new name a call grew
    // that table by an entry for each (a fuzz run's every input). When the name is taken by then, a new one
    // is made.
    static std::string path;
    int fd = path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        path = (std::filesystem::temp_directory_path() / "corvantine-import-XXXXXX").string();
        fd = ::mkstemp(path.data());
    }
    if (fd < 0) {
        path.clear();
        return ioErr;
    }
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
