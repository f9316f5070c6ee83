// GLibQuarks.cpp - keeps every array of GLib's quark table that the program has seen, for the leak checker.
//
// GLib keeps the strings of its quarks in an array that grows by blocks of 2,048: it copies the array into a
// larger one and never frees the one it outgrew, since a reader may still hold it without a lock. GStreamer's
// plug-ins (the demuxers a movie's streams find, the audio outputs its sound probes) name quarks by the
// thousand, so a process that opens a movie outgrows the first array, and the leak checker of a sanitized run
// sees that array, which nothing points to any more, as lost; a desktop session of many windows and dialogs
// can outgrow it too. Under the checker the program, and the movie module with its own copy of this file,
// keep a pointer to each array they have seen, in a table of their own that is never freed: an outgrown array
// stays reachable from it, and every other block GLib or the program loses is still reported. Without the
// checker's run-time library (its calls are weak) nothing is done.
//
// The current array is found where GLib keeps it, among the words of libglib's writable data: a word that
// points into the process's readable memory at an array whose first entry is empty (quark 0) and whose second
// is the string of quark 1, and that the checker's allocator owns as the start of a block of a whole number of
// 2,048 pointers. (The allocator is asked only about that word: the leak checker's own one stops the process
// when asked about an address outside its heap.) The candidates are read where they point without the
// address checker, which would take a block shorter than the two entries for an overrun.
#include "toolbox/memory/GLibQuarks.h"

#include <glib.h>

#include <limits.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

extern "C" {
int __sanitizer_get_ownership(const volatile void* p) __attribute__((weak));
size_t __sanitizer_get_allocated_size(const volatile void* p) __attribute__((weak));
}

namespace {

constexpr size_t kQuarkBlock = 2048;   // GLib's QUARK_BLOCK_SIZE
constexpr size_t kMaxKept = 64;        // arrays: 131,072 quarks, far beyond what any process names

std::mutex gKeptLock;   // movies may open on any thread
const void* gKept[kMaxKept];   // never freed, never cleared: what it holds stays reachable to the end
size_t gKeptCount = 0;

struct Search {
    const char* quarkOne;
    std::vector<std::pair<uintptr_t, uintptr_t>> readable;   // the process's readable mappings, in order
    const void* found;
};

// The readable mappings of /proc/self/maps; empty when it cannot be read.
std::vector<std::pair<uintptr_t, uintptr_t>> ReadableMappings()
{
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return ranges;
    char line[PATH_MAX + 128];   // a whole line: the range, permissions, offset, device, inode and path
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long begin = 0, end = 0;
        char perms[5] = {};
        if (std::sscanf(line, "%lx-%lx %4s", &begin, &end, perms) == 3 && perms[0] == 'r')
            ranges.emplace_back(begin, end);
    }
    std::fclose(maps);
    return ranges;
}

bool Readable(const Search& search, uintptr_t begin, size_t length)
{
    for (const auto& [from, to] : search.readable)
        if (begin >= from && begin < to)
            return length <= to - begin;
    return false;
}

// Read without the address checker: the words are of another library's data, and a candidate may point into
// a block of the heap shorter than the two entries read (its mapping is readable all the same).
__attribute__((no_sanitize_address)) bool IsQuarkArray(const Search& search, uintptr_t word)
{
    if (word == 0 || word % alignof(const char*) != 0 || !Readable(search, word, 2 * sizeof(const char*)))
        return false;
    const auto* strings = reinterpret_cast<const char* const*>(word);
    if (strings[0] != nullptr || strings[1] != search.quarkOne)
        return false;
    const auto* p = reinterpret_cast<const void*>(word);
    if (!__sanitizer_get_ownership(p))
        return false;
    const size_t size = __sanitizer_get_allocated_size(p);
    return size != 0 && size % (kQuarkBlock * sizeof(const char*)) == 0;
}

__attribute__((no_sanitize_address)) int SearchLibrary(struct dl_phdr_info* info, size_t, void* data)
{
    auto* search = static_cast<Search*>(data);
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libglib-2.0.so"))
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_W))
            continue;
        const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        const uintptr_t end = begin + segment.p_memsz;
        for (uintptr_t at = (begin + sizeof(uintptr_t) - 1) & ~(sizeof(uintptr_t) - 1); at + sizeof(uintptr_t) <= end;
             at += sizeof(uintptr_t)) {
            if (IsQuarkArray(*search, *reinterpret_cast<const uintptr_t*>(at))) {
                search->found = reinterpret_cast<const void*>(*reinterpret_cast<const uintptr_t*>(at));
                return 1;
            }
        }
    }
    return 1;   // libglib searched: no other object holds the table
}

}  // namespace

void KeepQuarkArrays()
{
    if (!__sanitizer_get_ownership || !__sanitizer_get_allocated_size)
        return;
    Search search{g_quark_to_string(1), ReadableMappings(), nullptr};
    if (!search.quarkOne || search.readable.empty())
        return;
    dl_iterate_phdr(SearchLibrary, &search);
    if (!search.found)
        return;
    const std::lock_guard<std::mutex> hold(gKeptLock);
    for (size_t i = 0; i < gKeptCount; ++i)
        if (gKept[i] == search.found)
            return;
    if (gKeptCount < kMaxKept)
        gKept[gKeptCount++] = search.found;
}

void KeepQuarkArraysWhenGrown()
{
    if (!__sanitizer_get_ownership || !__sanitizer_get_allocated_size)
        return;
    // Quark n has its string while the table holds more than n: the arrays so far are the first and one for
    // each first quark of a later block that has its string. (0 seen: not looked at yet.)
    static std::atomic<size_t> seenArrays{0};
    size_t arrays = std::max<size_t>(seenArrays.load(std::memory_order_relaxed), 1);
    while (g_quark_to_string(GQuark(arrays * kQuarkBlock)))
        ++arrays;
    if (arrays == seenArrays.load(std::memory_order_relaxed))
        return;
    seenArrays.store(arrays, std::memory_order_relaxed);
    KeepQuarkArrays();
}

namespace {

// The first array, made by GLib's own start before anything of the program ran, kept before anything can
// outgrow it.
[[maybe_unused]] const bool gFirstKept = (KeepQuarkArraysWhenGrown(), true);

}  // namespace
