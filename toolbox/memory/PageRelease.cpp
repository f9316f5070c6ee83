// PageRelease.cpp - dropping a big block's pages in pieces on helper threads (see the header).
#include "toolbox/memory/PageRelease.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>
#include <thread>

namespace toolbox_memory {

namespace {

constexpr size_t kMostPieces = 4;                    // past four the kernel's page lists are the bottleneck
constexpr size_t kLeastPieceBytes = size_t(16) << 20;

size_t UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return size_t(CPU_COUNT(&set));
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? size_t(online) : 1;
}

void Drop(char* from, size_t bytes)
{
    // A failure (memory the system will not drop) leaves the pages to the unmap.
    madvise(from, bytes, MADV_DONTNEED);
}

}  // namespace

size_t DropBlockPages(void* block, size_t bytes)
{
    if (!block || bytes < kReleaseInPiecesBytes)
        return 0;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(block) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(block) + bytes) & ~(page - 1);
    if (end <= first)
        return 0;
    const size_t span = size_t(end - first);
    size_t pieces = span / kLeastPieceBytes;
    if (pieces > kMostPieces)
        pieces = kMostPieces;
    if (const size_t processors = UsableProcessors(); pieces > processors)
        pieces = processors;
    if (pieces < 1)
        pieces = 1;
    const size_t pieceBytes = ((span / pieces) + page - 1) & ~(page - 1);
    char* const start = reinterpret_cast<char*>(first);
    auto piece = [&](size_t i, char** at, size_t* n) {
        const size_t offset = i * pieceBytes;
        *at = start + offset;
        *n = offset >= span ? 0 : (span - offset < pieceBytes ? span - offset : pieceBytes);
    };

    // The helpers inherit a mask that blocks every signal: a signal meant for the program is taken by the
    // calling thread, whose handlers expect it.
    std::thread helpers[kMostPieces - 1];
    size_t started = 0;
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    for (size_t i = 1; i < pieces; ++i) {
        char* at = nullptr;
        size_t n = 0;
        piece(i, &at, &n);
        if (n == 0)
            break;
        try {
            helpers[started] = std::thread(Drop, at, n);
            ++started;
        } catch (const std::system_error&) {
            break;   // the pieces not handed out are this thread's
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    // This thread's share: the first piece and every piece no helper took.
    for (size_t i = 0; i < pieces; ++i) {
        if (i >= 1 && i <= started)
            continue;
        char* at = nullptr;
        size_t n = 0;
        piece(i, &at, &n);
        if (n > 0)
            Drop(at, n);
    }
    for (size_t i = 0; i < started; ++i)
        helpers[i].join();
    return span;
}

}  // namespace toolbox_memory
