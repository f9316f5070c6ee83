// Workbook.cpp - number texts for sinks, large blocks of memory, and the shared-string table.
#include "cellpump/Workbook.h"

#include "cellpump/CellText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace cellpump {

void CellSink::NumberText(uint32_t row, uint32_t col, std::string_view text, bool isDate)
{
    if (!isDate && IsNumberTextAsFormatted(text))   // the usual short number: copied as it stands
        return Text(row, col, text);
    double number;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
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
    allocated = (bytes + kBlockAlign - 1) / kBlockAlign * kBlockAlign;
    void* block = std::aligned_alloc(kBlockAlign, allocated);
    if (!block)
        throw std::bad_alloc();
    ::madvise(block, allocated, MADV_HUGEPAGE);   // a hint: without huge pages it works the same
    return Block(static_cast<char*>(block));
}

bool SharedStrings::Add(std::string_view text)
{
    if (text.size() > kMaxSharedStringBytes)
        return false;
    size_t allocated;
    if (blocks_.empty() || text.size() > capacity_ - used_) {
        blocks_.push_back(NewBlock(std::max(kBlockAlign, text.size()), allocated));
        used_ = 0;
        capacity_ = allocated;
        heldBytes_ += allocated;
    }
    if (count_ % kRefsPerBlock == 0) {
        refBlocks_.push_back(NewBlock(kBlockAlign, allocated));
        refs_.push_back(reinterpret_cast<uint64_t*>(refBlocks_.back().get()));
        heldBytes_ += allocated;
    }
    char* at = blocks_.back().get() + used_;
    if (!text.empty())
        std::memcpy(at, text.data(), text.size());
    // A block of its own starts at offset 0, so the offset always fits its 21 bits.
    refs_.back()[count_ % kRefsPerBlock] = uint64_t(blocks_.size() - 1) << 42 | uint64_t(used_) << 21 | text.size();
    ++count_;
    used_ += text.size();
    return true;
}

void SharedStrings::Clear()
{
    *this = SharedStrings();
}

}  // namespace cellpump
