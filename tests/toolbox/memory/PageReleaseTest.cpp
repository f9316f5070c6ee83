// PageReleaseTest.cpp - a big block's pages go back to the system before the block is freed, and only the
// whole pages inside it.
#include "toolbox/memory/PageRelease.h"

#include "toolbox/memory/Handles.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

using toolbox_memory::DropBlockPages;
using toolbox_memory::kReleaseInPiecesBytes;

namespace {

const size_t kPage = size_t(sysconf(_SC_PAGESIZE));

// The whole pages inside [block, block + bytes).
void WholePages(const void* block, size_t bytes, char** first, size_t* span)
{
    const uintptr_t from = (uintptr_t(block) + kPage - 1) & ~uintptr_t(kPage - 1);
    const uintptr_t end = (uintptr_t(block) + bytes) & ~uintptr_t(kPage - 1);
    *first = reinterpret_cast<char*>(from);
    *span = end > from ? size_t(end - from) : 0;
}

// Resident pages of the range, or -1 when some of it is not mapped at all.
long ResidentPages(const char* from, size_t span)
{
    std::vector<unsigned char> resident(span / kPage);
    if (mincore(const_cast<char*>(from), span, resident.data()) != 0)
        return errno == ENOMEM ? -1 : -2;
    long count = 0;
    for (unsigned char r : resident)
        count += r & 1;
    return count;
}

// A private mapping of the given size, filled with fill; unmapped at the end of the test.
struct Mapping {
    explicit Mapping(size_t size, unsigned char fill) : bytes(size)
    {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base = p == MAP_FAILED ? nullptr : static_cast<unsigned char*>(p);
        if (base)
            memset(base, fill, size);
    }
    ~Mapping()
    {
        if (base)
            munmap(base, bytes);
    }
    unsigned char* base = nullptr;
    size_t bytes;
};

}  // namespace

// A block that starts and ends inside pages, as the allocator hands them out (its own records in front):
// the pages wholly inside go and read as zero, the partial pages at either end keep every byte.
TEST(PageRelease, ABigBlockLosesItsWholePagesAndNothingAroundThem)
{
    Mapping map(kReleaseInPiecesBytes + 4 * kPage, 0xAB);
    ASSERT_NE(map.base, nullptr);
    unsigned char* block = map.base + 16;
    const size_t bytes = map.bytes - 32;
    char* first = nullptr;
    size_t span = 0;
    WholePages(block, bytes, &first, &span);
    ASSERT_EQ(span, map.bytes - 2 * kPage);
    ASSERT_EQ(ResidentPages(first, span), long(span / kPage));

    EXPECT_EQ(DropBlockPages(block, bytes), span);
    EXPECT_EQ(ResidentPages(first, span), 0) << "the pages are given back";
    for (size_t at = 0; at < span; at += kPage * 997)
        EXPECT_EQ(first[at], 0) << "a dropped page reads as zero, at " << at;
    EXPECT_EQ(first[span - 1], 0);
    for (size_t at = 0; at < kPage; ++at) {
        ASSERT_EQ(map.base[at], 0xAB) << "the first partial page keeps byte " << at;
        ASSERT_EQ(map.base[map.bytes - 1 - at], 0xAB) << "the last partial page keeps byte " << at;
    }
}

TEST(PageRelease, BlocksBelowTheSizeWhereItPaysAreLeftAsTheyAre)
{
    Mapping map(kReleaseInPiecesBytes, 0x5A);
    ASSERT_NE(map.base, nullptr);
    for (size_t bytes : {size_t(0), kPage, kReleaseInPiecesBytes - 1}) {
        EXPECT_EQ(DropBlockPages(map.base, bytes), 0u) << bytes;
        EXPECT_EQ(ResidentPages(reinterpret_cast<char*>(map.base), map.bytes), long(map.bytes / kPage));
    }
    EXPECT_EQ(DropBlockPages(nullptr, kReleaseInPiecesBytes), 0u);
    EXPECT_EQ(map.base[0], 0x5A);
    EXPECT_EQ(map.base[map.bytes - 1], 0x5A);
}

// Disposing of a big handle or pointer leaves none of its pages behind: the block is unmapped, or (when the allocator
// keeps the address range for reuse, as with moving handles on) mapped with next to no page resident, and a
// block made again there reads as zero.
TEST(PageRelease, ABigHandleOrPointerDisposedIsReallyGone)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks itself";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks itself";
#endif
#endif
    struct Case {
        const char* what;
        std::function<char*(Size)> make;
        std::function<void(char*)> dispose;
    };
    Handle h;
    const Case cases[] = {
        {"handle",
         [&](Size n) { h = NewHandle(n); return h ? *h : nullptr; },
         [&](char*) { DisposeHandle(h); }},
        {"pointer", [](Size n) { return static_cast<char*>(NewPtr(n)); }, [](char* p) { DisposePtr(p); }},
    };
    const Size size = Size(kReleaseInPiecesBytes + (1 << 20));
    for (const Case& c : cases) {
        char* block = c.make(size);
        ASSERT_NE(block, nullptr) << c.what;
        memset(block, 0xC3, size_t(size));
        char* first = nullptr;
        size_t span = 0;
        WholePages(block, size_t(size), &first, &span);
        c.dispose(block);
        ASSERT_EQ(MemError(), noErr) << c.what;
        // The allocator may write its records of the free space into the first few pages again.
        const long resident = ResidentPages(first, span);
        EXPECT_TRUE(resident == -1 || (resident >= 0 && resident <= 16))
            << c.what << ": " << resident << " of " << span / kPage << " pages still resident";

        char* again = c.make(size);
        ASSERT_NE(again, nullptr) << c.what;
        char* overlapFrom = std::max(again + kPage, first);   // past the allocator's own records
        char* overlapEnd = std::min(again + size, first + span);
        for (char* p = overlapFrom; p < overlapEnd; p += kPage * 389)
            ASSERT_EQ(*p, 0) << c.what << ": a page of the old block reads as it was left, at " << (p - first);
        c.dispose(again);
    }
}
