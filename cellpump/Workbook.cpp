// Workbook.cpp - the shared-string table.
#include "cellpump/Workbook.h"

#include <algorithm>
#include <cstring>

namespace cellpump {

namespace {
// Bytes of one block of string text; a longer string gets a block of its own size.
constexpr size_t kStringBlockBytes = size_t(1) << 20;
}  // namespace

void SharedStrings::Add(std::string_view text)
{
    if (text.size() > freeBytes_) {
        size_t blockBytes = std::max(kStringBlockBytes, text.size());
        blocks_.push_back(std::unique_ptr<char[]>(new char[blockBytes]));
        free_ = blocks_.back().get();
        freeBytes_ = blockBytes;
        heldBytes_ += blockBytes;
    }
    if (!text.empty())
        std::memcpy(free_, text.data(), text.size());
    views_.emplace_back(free_, text.size());
    free_ += text.size();
    freeBytes_ -= text.size();
}

void SharedStrings::Clear()
{
    blocks_.clear();
    views_.clear();
    free_ = nullptr;
    freeBytes_ = 0;
    heldBytes_ = 0;
}

}  // namespace cellpump
