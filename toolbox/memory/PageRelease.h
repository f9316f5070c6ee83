// PageRelease.h - giving a big block's pages back to the system before the block is freed.
//
// Freeing a block of hundreds of megabytes unmaps it, and the kernel clears its page tables and frees its
// pages on the calling thread: tens of milliseconds when a big document closes. Dropping the pages first
// (MADV_DONTNEED), in pieces on helper threads, does the same work a few times faster; the unmap that
// follows finds nothing left to free. Blocks under kReleaseInPiecesBytes are left to free() alone: below
// that the helper threads cost about what they save.
//
// Only the whole pages inside [block, block + bytes) are dropped, so the allocator's own records just before
// and after a block (in the same pages as its first and last bytes) are never touched. A dropped page of
// private memory reads as zero if it is used again. Helper threads run with every signal blocked and are
// joined before the call returns; a helper that cannot start leaves its piece to the calling thread.
#pragma once

#include <cstddef>

namespace toolbox_memory {

constexpr size_t kReleaseInPiecesBytes = size_t(64) << 20;

// Drops the whole pages of the block's bytes (its contents are lost) when bytes is at least
// kReleaseInPiecesBytes; does nothing for smaller blocks. Answers the bytes dropped.
size_t DropBlockPages(void* block, size_t bytes);

}  // namespace toolbox_memory
