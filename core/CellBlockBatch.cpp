// CellBlockBatch.cpp - values packed ahead of their block and stored into it in one growth.
#include "core/CellBlock.h"

#include "core/CellBlockPrivate.h"
#include "core/MemReserve.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace cell_block;

char* CellBatch::Room(size_t bytes)
{
    if (used_ + bytes > capacity_) {
        const size_t capacity = std::max(capacity_ * 2, used_ + bytes + 4096);
        std::unique_ptr<char[]> grown(new (std::nothrow) char[capacity]);
        if (!grown)
            return nullptr;
        if (used_)
            std::memcpy(grown.get(), records_.get(), used_);
        records_ = std::move(grown);
        capacity_ = capacity;
    }
    char* at = records_.get() + used_;
    used_ += bytes;
    return at;
}

bool CellBatch::Reserve(size_t cells, size_t bytes)
{
    try {
        places_.reserve(cells);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (bytes <= capacity_)
        return true;
    const size_t used = used_;
    if (!Room(bytes - used))
        return false;
    used_ = used;
    return true;
}

OSErr CellBatch::Add(int16_t row, int16_t column, const CellValueRec& value)
{
    const uint8_t f = value.flags;
    int32_t size;
    // Numbers and dates with their format and no justification, the most of any text read, are packed
    // here directly; the rest as CellSet packs them.
    const bool formattedNumber = (f & (kCellText | kCellNumber | kCellFormatted | kCellJustSet)) ==
                                     (kCellNumber | kCellFormatted) &&
                                 !(value.justification & kCellJustMask);
    if (formattedNumber) {
        size = 20;
    } else {
        CellValueRec v = value;
        size = CDOutSize(&v, nullptr);
        if (size < 0)
            return OSErr(-size);
        if (size > kCellMaxRecord)
            return kCellTooLong;
        if (size < 2)
            return noErr;   // nothing an empty cell would keep
    }
    try {
        places_.push_back(Place{row, column, int32_t(used_)});
    } catch (const std::bad_alloc&) {
        return kCellNoMemory;
    }
    char* record = Room(size_t(size));
    if (!record) {
        places_.pop_back();
        return kCellNoMemory;
    }
    if (formattedNumber) {
        // A formatted number without justification, as CDMoveIn packs it: the flag byte, the number, two
        // unused bytes, the format and its extra.
        SetRecordHead(record, uint32_t(f & 0xF8) << 24);
        std::memcpy(record + 4, &value.n.number, 8);
        std::memset(record + 12, 0, 2);
        std::memcpy(record + 14, &value.n.format, 2);
        std::memcpy(record + 16, &value.n.formatExtra, 4);
        return noErr;
    }
    std::memset(record, 0, size_t(size));
    CDMoveIn(&value, record);
    return noErr;
}

OSErr CellStoreBatch(Handle block, const CellBatch& batch)
{
    if (batch.places_.empty())
        return noErr;
    const CellBlockHeaderRec* h = Header(block);
    const int32_t rows = Rows(h);
    const int64_t bytes = int64_t(batch.used_);
    const int32_t freeBefore = h->freeBytes;
    const int64_t handleBefore = int64_t(HeaderOffset(block)) + h->usedEnd + h->freeBytes;
    if (handleBefore + bytes + 1 > INT32_MAX)
        return kCellNoMemory;
    // One growth, not cleared: the records fill it; what is left over is cleared below.
    if (bytes + 1 > freeBefore) {
        if (MemStatus() > 1)
            return kCellNoMemory;
        const int64_t extra = (bytes + 1 - freeBefore + kCellGrowStep - 1) / kCellGrowStep * kCellGrowStep;
        SetHandleSize(block, Size(handleBefore + extra));
        if (MemError() != noErr)
            return kCellNoMemory;
        Header(block)->freeBytes = int32_t(freeBefore + extra);
    }
    CellBlockHeaderRec* hw = Header(block);
    const int32_t start = hw->usedEnd - hw->dataOffset;
    // The records are laid down column by column, rows in order within each column, as the table is:
    // whoever reads the block a column at a time (a paste, a copy) then reads its records in order.
    const size_t count = batch.places_.size();
    auto sizeOf = [&](size_t k) {
        return int32_t((k + 1 < count ? size_t(batch.places_[k + 1].offset) : batch.used_) -
                       size_t(batch.places_[k].offset));
    };
    std::vector<int64_t> columnStart(size_t(hw->lastColumn) + 2, 0);
    bool refused = false;
    for (size_t k = 0; k < count; ++k) {
        const CellBatch::Place& p = batch.places_[k];
        if (!Inside(hw, p.row, p.column) || Entry(block, p.row + p.column * rows) != 0) {
            refused = true;
            break;
        }
        columnStart[size_t(p.column) + 1] += sizeOf(k);
    }
    for (size_t c = 1; c < columnStart.size(); ++c)
        columnStart[c] += columnStart[c - 1];
    // Record offsets are at least 2 (the data area's reserved bytes), so a set entry is never 0: a cell
    // named twice is found by its entry when the second comes.
    size_t placed = 0;
    char* area = DataArea(block);
    const char* records = batch.records_.get();
    for (size_t k = 0; k < count && !refused; ++k) {
        const CellBatch::Place& p = batch.places_[k];
        const int32_t index = p.row + p.column * rows;
        if (Entry(block, index) != 0) {
            refused = true;
            break;
        }
        const int32_t size = sizeOf(k);
        const int32_t at = start + int32_t(columnStart[size_t(p.column)]);
        columnStart[size_t(p.column)] += size;
        char* record = area + at;
        std::memcpy(record, records + p.offset, size_t(size));
        SetRecordHead(record, (RecordHead(record) & 0xFF000000u) | uint32_t(index));
        SetEntry(block, index, at);
        ++placed;
    }
    if (refused) {
        for (size_t k = 0; k < placed; ++k) {
            const CellBatch::Place& p = batch.places_[k];
            SetEntry(block, p.row + p.column * rows, 0);
        }
        // The free room written (a block's free bytes are zero) is cleared again and any growth given back.
        std::memset(area + start, 0, size_t(std::min<int64_t>(bytes, Header(block)->freeBytes)));
        SetHandleSize(block, Size(handleBefore));   // smaller: cannot fail
        Header(block)->freeBytes = freeBefore;
        return kCellOutside;
    }
    hw = Header(block);
    hw->usedEnd += int32_t(bytes);
    hw->freeBytes -= int32_t(bytes);
    std::memset(area + start + bytes, 0, size_t(hw->freeBytes));
    return noErr;
}
