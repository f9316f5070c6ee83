// CellBlockBatch.cpp - values packed ahead of their block and stored into it in one growth.
#include "core/CellBlock.h"

#include "core/CellBlockPrivate.h"
#include "core/MemReserve.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <vector>

#include <sys/mman.h>

using namespace cell_block;

namespace {

constexpr size_t kLargePage = size_t(2) << 20;

char* AllocateLarge(size_t* capacity)
{
    if (*capacity < 4 * kLargePage)
        return static_cast<char*>(std::malloc(*capacity));   // small: ordinary pages
    // Whole large pages, so that the system can back the buffer with them.
    *capacity = (*capacity + kLargePage - 1) / kLargePage * kLargePage;
    void* p = std::aligned_alloc(kLargePage, *capacity);
#ifdef MADV_HUGEPAGE
    if (p)
        madvise(p, *capacity, MADV_HUGEPAGE);
#endif
    return static_cast<char*>(p);
}

}   // namespace

CellLargeBuffer::~CellLargeBuffer() { std::free(data_); }

bool CellLargeBuffer::Reserve(size_t bytes)
{
    if (bytes <= capacity_)
        return true;
    size_t capacity = bytes;
    char* grown = AllocateLarge(&capacity);
    if (!grown)
        return false;
    if (size_)
        std::memcpy(grown, data_, size_);
    std::free(data_);
    data_ = grown;
    capacity_ = capacity;
    return true;
}

char* CellLargeBuffer::Extend(size_t bytes)
{
    if (size_ + bytes > capacity_ && !Reserve(std::max(capacity_ * 2, size_ + bytes)))
        return nullptr;
    char* at = data_ + size_;
    size_ += bytes;
    return at;
}

constexpr int32_t kBatchRowSpan = 32768;   // the rows a batch record's cell number holds per column
constexpr int32_t kBatchColumns = 512;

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
    if (row < 0 || column < 0 || column >= kBatchColumns)
        return kCellOutside;
    char* record = records_.Extend(size_t(size));
    if (!record)
        return kCellNoMemory;
    ++count_;
    const uint32_t cell = uint32_t(row) + uint32_t(column) * kBatchRowSpan;
    if (formattedNumber) {
        // A formatted number without justification, as CDMoveIn packs it: the flag byte, the number, two
        // unused bytes, the format and its extra.
        SetRecordHead(record, uint32_t(f & 0xF8) << 24 | cell);
        std::memcpy(record + 4, &value.n.number, 8);
        std::memset(record + 12, 0, 2);
        std::memcpy(record + 14, &value.n.format, 2);
        std::memcpy(record + 16, &value.n.formatExtra, 4);
        return noErr;
    }
    std::memset(record, 0, size_t(size));
    SetRecordHead(record, cell);
    CDMoveIn(&value, record);
    return noErr;
}

OSErr CellStoreBatch(Handle block, const CellBatch& batch)
{
    if (batch.Count() == 0)
        return noErr;
    const CellBlockHeaderRec* h = Header(block);
    const int32_t rows = Rows(h);
    const int64_t bytes = batch.Bytes();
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
    const char* records = batch.records_.Data();
    auto cellOf = [&](const char* record, int32_t* row, int32_t* column) {
        const int32_t cell = BackRef(record);
        *row = cell % kBatchRowSpan;
        *column = cell / kBatchRowSpan;
    };
    std::vector<int64_t> columnStart(size_t(hw->lastColumn) + 2, 0);
    bool refused = false;
    for (int64_t at = 0; at < bytes;) {
        const char* record = records + at;
        const int32_t size = RecordSize(record, int32_t(std::min<int64_t>(bytes - at, kCellMaxRecord)));
        int32_t row, column;
        cellOf(record, &row, &column);
        if (!Inside(hw, row, column) || Entry(block, row + column * rows) != 0) {
            refused = true;
            break;
        }
        columnStart[size_t(column) + 1] += size;
        at += size;
    }
    for (size_t c = 1; c < columnStart.size(); ++c)
        columnStart[c] += columnStart[c - 1];
    // Record offsets are at least 2 (the data area's reserved bytes), so a set entry is never 0: a cell
    // named twice is found by its entry when the second comes.
    char* area = DataArea(block);
    int64_t placedEnd = 0;
    for (int64_t at = 0; at < bytes && !refused;) {
        const char* from = records + at;
        const int32_t size = RecordSize(from, int32_t(std::min<int64_t>(bytes - at, kCellMaxRecord)));
        int32_t row, column;
        cellOf(from, &row, &column);
        const int32_t index = row + column * rows;
        if (Entry(block, index) != 0) {
            refused = true;
            break;
        }
        const int32_t to = start + int32_t(columnStart[size_t(column)]);
        columnStart[size_t(column)] += size;
        char* record = area + to;
        std::memcpy(record, from, size_t(size));
        SetRecordHead(record, (RecordHead(record) & 0xFF000000u) | uint32_t(index));
        SetEntry(block, index, to);
        at += size;
        placedEnd = at;
    }
    if (refused) {
        for (int64_t at = 0; at < placedEnd;) {
            const char* from = records + at;
            int32_t row, column;
            cellOf(from, &row, &column);
            SetEntry(block, row + column * rows, 0);
            at += RecordSize(from, int32_t(std::min<int64_t>(bytes - at, kCellMaxRecord)));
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
