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

void SharedStrings::Add(std::string_view text)
{
    size_t allocated;
    if (text.size() > freeBytes_) {
        blocks_.push_back(NewBlock(std::max(kBlockAlign, text.size()), allocated));
        free_ = blocks_.back().get();
        freeBytes_ = allocated;
        heldBytes_ += allocated;
    }
    if (count_ % kViewsPerBlock == 0) {
        viewBlocks_.push_back(NewBlock(kBlockAlign, allocated));
        views_.push_back(reinterpret_cast<std::string_view*>(viewBlocks_.back().get()));
        heldBytes_ += allocated;
    }
    if (!text.empty())
        std::memcpy(free_, text.data(), text.size());
    new (&views_.back()[count_ % kViewsPerBlock]) std::string_view(free_, text.size());
    ++count_;
    free_ += text.size();
    freeBytes_ -= text.size();
}

void SharedStrings::Clear()
{
    *this = SharedStrings();
}

}  // namespace cellpump
