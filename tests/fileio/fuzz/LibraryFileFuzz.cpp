// LibraryFileFuzz.cpp - any bytes read as a version-7 chart-library file on their own: the reader answers 0 or
// a code (never crashes, overruns or allocates past what the file can fill), a library that reads is written
// to a file of its own and reads back with the same item count, and every block a read hands out is released.
//
// Input: the library file as it stands.
#include "fileio/library/LibraryFiles.h"
#include "fileio/streams/LException.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/files/Files.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

FSSpec SpecOf(const std::string& path)
{
    FSSpec spec{};
    Check(FSPathMakeFSSpec(path.c_str(), &spec) == noErr);
    return spec;
}

// A library header naming the file at path, as the library window makes one before a read.
Handle Header(const FSSpec& spec)
{
    Handle library = NewHandleClear(kLibHeaderSize);
    const int16_t fork = 91;
    std::memcpy(*library + 8, &fork, 2);
    std::memcpy(*library + 14, &spec, sizeof spec);
    return library;
}

int16_t StoredItemCount(Handle library)
{
    int16_t count = 0;
    std::memcpy(&count, *library + 6, 2);
    return count;
}

// Releases what a successful read handed out: every part of every bag, the bag array, the header.
void Release(Handle library)
{
    Handle bags;
    std::memcpy(&bags, *library + kLibHeaderBagsOffset, 4);
    if (bags) {
        const int32_t items = int32_t(GetHandleSize(bags) / kLibItemBagSize);
        for (int32_t i = 0; i < items; ++i)
            for (int tag = 1; tag <= kLibTagCount; ++tag) {
                Handle part;
                std::memcpy(&part, *bags + kLibItemBagSize * i + LibBagFieldOfTag(tag), 4);
                if (part)
                    DisposeHandle(part);
            }
        DisposeHandle(bags);
    }
    DisposeHandle(library);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static const test_support::ScratchFolder folder("library-fuzz");
    const std::string path = folder.Path("in.lb7"), again = folder.Path("again.lb7");
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        Check(file != nullptr);
        Check(size == 0 || std::fwrite(data, 1, size, file) == size);
        std::fclose(file);
    }
    Handle library = Header(SpecOf(path));
    const int32_t status = ReadV7LibraryFile(library);
    if (status != 0) {
        Check(status < 0);
        DisposeHandle(library);   // a failed read hands out nothing but leaves the header the caller's
        return 0;
    }
    // What reads also writes, and reads back as the same library.
    {
        std::FILE* file = std::fopen(again.c_str(), "wb");
        Check(file != nullptr);
        std::fclose(file);
    }
    const FSSpec out = SpecOf(again);
    std::memcpy(*library + 14, &out, sizeof out);
    Check(WriteV7LibraryFile(91, library) == 0);
    Handle back = Header(out);
    Check(ReadV7LibraryFile(back) == 0);
    Check(StoredItemCount(back) == StoredItemCount(library));
    Release(back);
    Release(library);
    return 0;
}
