// CellBlockBatch.cpp - values packed ahead of their block and stored into it in one growth.
#include "core/CellBlock.h"

#include "core/CellBlockPrivate.h"
#include "core/MemReserve.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>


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

void CellBatch::Clear()
{
    records_.Shrink(records_.Size());
    std::fill(columnBytes_, columnBytes_ + (lastColumn_ + 1), 0);
    count_ = 0;
    lastRow_ = lastColumn_ = -1;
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
    if (row < 0 || column < 0 || column >= kColumns)
        return kCellOutside;
    char* record = records_.Extend(size_t(size));
    if (!record)
        return kCellNoMemory;
    ++count_;
    columnBytes_[column] += size;
    if (row > lastRow_) lastRow_ = row;
    if (column > lastColumn_) lastColumn_ = column;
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

namespace {

// The size of a record Add made: its text's terminator lies within the record.
inline int32_t BatchRecordSize(const char* record)
{
    const uint8_t f = RecordFlags(record);
    if (f & kCellText)
        return int32_t((4 + std::strlen(record + 4) + 1 + 1) & ~size_t(1));
    if (f & kCellFormatted)
        return 20;
    return f & kCellNumber ? 14 : 4;
}

}   // namespace

OSErr CellStoreBatch(Handle block, const CellBatch& batch)
{
    if (batch.Count() == 0)
        return noErr;
    const CellBlockHeaderRec* h = Header(block);
    // Every cell inside the block: the furthest named decides (Add refuses negative rows and columns).
    if (batch.lastRow_ > h->lastRow || batch.lastColumn_ > h->lastColumn)
        return kCellOutside;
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
    // whoever reads the block a column at a time (a paste, a copy) then reads its records in order. Nothing
    // below changes the handle's size, so the table and the data area stay where they are.
    int32_t columnStart[CellBatch::kColumns];
    int32_t next = start;
    for (int32_t c = 0; c <= batch.lastColumn_; ++c) {
        columnStart[c] = next;
        next += batch.columnBytes_[c];
    }
    char* const table = TableBase(block);
    char* const area = DataArea(block);
    const char* const records = batch.records_.Data();
    // Record offsets are at least 2 (the data area's reserved bytes), so a set entry is never 0: a cell
    // occupied before, or named twice, is found by its entry.
    int64_t at = 0;
    bool refused = false;
    while (at < bytes) {
        const char* from = records + at;
        const int32_t size = BatchRecordSize(from);
        const int32_t cell = BackRef(from);
        const int32_t index = cell % kBatchRowSpan + cell / kBatchRowSpan * rows;
        int32_t entry;
        std::memcpy(&entry, table + 4 * int64_t(index), 4);
        if (entry != 0) {
            refused = true;
            break;
        }
        const int32_t to = columnStart[cell / kBatchRowSpan];
        columnStart[cell / kBatchRowSpan] += size;
        char* record = area + to;
        if (size == 20)
            std::memcpy(record, from, 20);   // a formatted number: most records, copied without a call
        else
            std::memcpy(record, from, size_t(size));
        SetRecordHead(record, (RecordHead(record) & 0xFF000000u) | uint32_t(index));
        std::memcpy(table + 4 * int64_t(index), &to, 4);
        at += size;
    }
    if (refused) {
        for (int64_t back = 0; back < at;) {
            const char* from = records + back;
            const int32_t cell = BackRef(from);
            SetEntry(block, cell % kBatchRowSpan + cell / kBatchRowSpan * rows, 0);
            back += BatchRecordSize(from);
        }
        // The free room written (a block's free bytes are zero) is cleared again and any growth given back.
        std::memset(area + start, 0, size_t(std::min<int64_t>(bytes, Header(block)->freeBytes)));
        SetHandleSize(block, Size(handleBefore));   // smaller: cannot fail
        Header(block)->freeBytes = freeBefore;
        return kCellOutside;
    }
    // The free bytes the block had are zero; of the growth, what the records did not fill is cleared.
    hw = Header(block);
    const int64_t freeAfter = hw->freeBytes;
    const int64_t clearFrom = std::max<int64_t>(bytes, freeBefore);
    if (freeAfter > clearFrom)
        std::memset(area + start + clearFrom, 0, size_t(freeAfter - clearFrom));
    hw->usedEnd += int32_t(bytes);
    hw->freeBytes -= int32_t(bytes);
    return noErr;
}
