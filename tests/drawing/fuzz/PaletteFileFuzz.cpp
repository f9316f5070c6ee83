// PaletteFileFuzz.cpp - colour palette files from outside: LoadColors answers every file without overrun,
// accepts exactly those of at least 256 bytes, and changes only the sections the file reaches.
#include "drawing/dialogs/ColorData.h"

#include "toolbox/files/Files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// One scratch file for the whole run, rewritten for every input and removed at exit.
const std::string& ScratchPath()
{
    // The lambda runs only on the first call, so the process makes one file and later inputs reuse
    // its path.
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvantine-palette-fuzz-XXXXXX.qpl";
        // The 4 is the length of the ".qpl" suffix, which tells mkstemps to replace the six X's
        // before it. It writes the final name into pattern.
        const int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0)
            __builtin_trap();
        ::close(fd);
        // atexit takes a plain function pointer, so its lambda can't capture the path and reads
        // this static. The string is constructed before the handler is registered, hence destroyed
        // only after the handler has run.
        static std::string removeAtExit;
        removeAtExit = pattern;
        std::atexit([] { ::unlink(removeAtExit.c_str()); });
        return pattern;
    }();
    return path;
}

template <typename T>
bool Unchanged(const T* a, const T* b)
{
    return std::memcmp(a, b, sizeof(T) * kPaletteColorCount) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = ScratchPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        __builtin_trap();
    if (size && std::fwrite(data, 1, size, f) != size)
        __builtin_trap();
    // Closing flushes the buffered bytes; LoadColors opens the file by path and would otherwise
    // see a short one.
    std::fclose(f);

    ColorEntryRec entries[kPaletteColorCount], entriesBefore[kPaletteColorCount];
    CMColor extended[kPaletteColorCount], extendedBefore[kPaletteColorCount];
    ExtendedPantoneColor spots[kPaletteColorCount], spotsBefore[kPaletteColorCount];
    // The fill covers padding bytes too, so the memcmp in Unchanged compares known bytes
    // throughout.
    std::memset(entries, 0xA5, sizeof entries);
    std::memset(extended, 0xA5, sizeof extended);
    std::memset(spots, 0xA5, sizeof spots);
    std::memcpy(entriesBefore, entries, sizeof entries);
    std::memcpy(extendedBefore, extended, sizeof extended);
    std::memcpy(spotsBefore, spots, sizeof spots);

    FileParamRec pb{};
    if (FSPathMakeFSSpec(path.c_str(), &pb.spec) != noErr)
        __builtin_trap();
    const OSErr err = LoadColors(&pb, entries, extended, spots);
    // Length alone decides: exactly kPaletteEntriesSize bytes must load, one byte fewer must give
    // an error.
    if ((err == noErr) != (size >= size_t(kPaletteEntriesSize)))
        __builtin_trap();
    if (err != noErr && !(Unchanged(entries, entriesBefore) && Unchanged(extended, extendedBefore) &&
                          Unchanged(spots, spotsBefore)))
        __builtin_trap();
    // This holds for accepted files too: one that ends inside the extended section must not change
    // even part of that array.
    if (size < size_t(kPaletteExtendedEnd) && !Unchanged(extended, extendedBefore))
        __builtin_trap();
    if (size < size_t(kPaletteFileSize) && !Unchanged(spots, spotsBefore))
        __builtin_trap();
    return 0;
}
