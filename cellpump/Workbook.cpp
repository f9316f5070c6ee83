// Workbook.cpp - number texts for sinks, large blocks of memory, and the shared-string table.
#include "cellpump/Workbook.h"

#include "cellpump/CellText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace cellpump {

// Turns number texts into sink calls and provides the memory that cells and shared strings live
// in. SharedStrings keeps string bytes in one ReservedArena and 32-bit end offsets in another,
// adding to both in step so that At finds a string between two neighbouring ends. An arena maps
// its whole limit at the first Grow and never moves, so pointers into it last until it is
// destroyed or assigned over.
void CellSink::NumberText(uint32_t row, uint32_t col, std::string_view text, bool isDate)
{
    if (!isDate && IsNumberTextAsFormatted(text))   // the usual short number: copied as it stands
        return Text(row, col, text);
    double number;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars accepts a number followed by other characters, so the end is checked too: "12abc"
    // stops after 12 and becomes an empty cell, as does a value out of double's range.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return NoText(row, col);
    Number(row, col, number, isDate);
}

void BlockFree::operator()(char* block) const
{
    std::free(block);
}

Block NewBlock(size_t bytes, size_t& allocated)
{
    // aligned_alloc wants a multiple of the alignment: 3 MiB becomes 4 MiB, while exactly 2 MiB
    // stays.
    allocated = (bytes + kBlockAlign - 1) / kBlockAlign * kBlockAlign;
    void* block = std::aligned_alloc(kBlockAlign, allocated);
    if (!block)
        throw std::bad_alloc();
    ::madvise(block, allocated, MADV_HUGEPAGE);   // a hint: without huge pages it works the same
    return Block(static_cast<char*>(block));
}

ReservedArena::~ReservedArena()
{
    if (base_)
        ::munmap(base_, limit_);
}

// The source loses its mapping but keeps its limit, so it can Grow again from empty.
ReservedArena::ReservedArena(ReservedArena&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)), size_(std::exchange(other.size_, 0)),
      populated_(std::exchange(other.populated_, 0)), limit_(other.limit_), hugePages_(other.hugePages_)
{
}

ReservedArena& ReservedArena::operator=(ReservedArena&& other) noexcept
{
    if (this != &other) {
        if (base_)
            ::munmap(base_, limit_);
        base_ = std::exchange(other.base_, nullptr);
        size_ = std::exchange(other.size_, 0);
        populated_ = std::exchange(other.populated_, 0);
        limit_ = other.limit_;
        hugePages_ = other.hugePages_;
    }
    return *this;
}

char* ReservedArena::Grow(size_t bytes)
{
    // size_ never exceeds limit_, so this subtraction cannot wrap, whereas size_ + bytes could.
    if (bytes > limit_ - size_)
        throw std::bad_alloc();
    if (!base_) {
        void* base = ::mmap(nullptr, limit_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base == MAP_FAILED)
            throw std::bad_alloc();
        base_ = static_cast<char*>(base);
        if (hugePages_)   // a hint: where the kernel gives none, pages are made resident as usual
            ::madvise(base_, limit_, MADV_HUGEPAGE);
    }
    char* at = base_ + size_;
    size_ += bytes;
    if (size_ > populated_) {
        // Page faults one by one cost far more than this; where the kernel cannot, they happen anyway.
        constexpr size_t kStep = size_t(64) << 10;
        // Rounds up to whole 64 KiB steps: a size of 70,000 gives 131,072, so small Grows that
        // follow need no further call.
        size_t end = std::min(limit_, (size_ + kStep - 1) / kStep * kStep);
#ifdef MADV_POPULATE_WRITE
        ::madvise(base_ + populated_, end - populated_, MADV_POPULATE_WRITE);
#endif
        populated_ = end;
    }
    return at;
}

bool SharedStrings::Add(std::string_view text)
{
    if (text.size() > kMaxSharedStringBytes)
        return false;
    char* at = bytes_.Grow(text.size());
    // An empty view may have a null pointer, which memcpy must not get. The string still gets its
    // own end, equal to the one before.
    if (!text.empty())
        std::memcpy(at, text.data(), text.size());
    uint32_t end = uint32_t(bytes_.Size());
    std::memcpy(ends_.Grow(sizeof end), &end, sizeof end);
    return true;
}

bool SharedStrings::AddMany(std::string_view bytes, const uint32_t* ends, size_t count)
{
    uint32_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        // Ends must not go back; testing that first keeps the subtraction from wrapping. All are
        // checked before anything grows, so a refusal leaves the table as it was.
        if (ends[i] < start || ends[i] > bytes.size() || ends[i] - start > kMaxSharedStringBytes)
            return false;
        start = ends[i];
    }
    uint32_t base = uint32_t(bytes_.Size());
    char* at = bytes_.Grow(bytes.size());
    if (!bytes.empty())
        std::memcpy(at, bytes.data(), bytes.size());
    uint32_t* out = reinterpret_cast<uint32_t*>(ends_.Grow(count * sizeof(uint32_t)));
    // Ends count from the start of bytes and are shifted to the table's: with 10 bytes held, 3 and
    // 5 become 13 and 15.
    for (size_t i = 0; i < count; ++i)
        out[i] = base + ends[i];
    return true;
}

void SharedStrings::Clear()
{
    // Assigning a new table unmaps both arenas, ending every view At gave out, and would reset the
    // limit to its default.
    size_t limit = limit_;
    *this = SharedStrings();
    limit_ = limit;
}

}  // namespace cellpump
